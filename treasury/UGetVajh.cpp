/*
 * Settles the last details of a temporary invoice before it is issued: tax, overall discount,
 * additions and deductions, commission, reference, expenses and money lines. RegisterGetVajh
 * installs the entry point, which builds the window from a TGetVajhCall, runs FormInit and then
 * the modal loop; the decisions go back in call_.back and call_.result. Tax, discount and
 * commission are written to the temporary invoice at once, and LoadFactorHead reads the header
 * back into the boxes, so the database holds the true figures. While loading_ is set, filling
 * those boxes writes nothing. FormInit must come before the window is shown.
 */
#include "treasury/UGetVajh.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "invoices/USearchOu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/NumberText.h"
#include "shell/UDefined_Value.h"
#include "treasury/UExistingCheques.h"
#include "treasury/UFraction_Card.h"
#include "treasury/UVajhChecks.h"
#include "treasury/UVajhModati.h"
#include "treasury/UVajhNaghd.h"
#include "treasury/UVajhVosoli.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Goes with the operations and database reads as their caller, and is the window's object name
// too.
const QString kWho = QStringLiteral("FGetVajh");

// The temporary invoice's header columns each opener's table names.
struct TFactorTable {
    // These names are pasted into the SELECT text that FormInit builds, where a parameter cannot
    // stand, so they have to remain constants of the program and not values from outside.
    const char* table;
    const char* key;
    const char* total;
    const char* tax;
    const char* discount;
};
// FormInit takes this row for a goods invoice and the next for a service invoice, according to
// IsService().
const TFactorTable kFactorTable{"TmpHFactor", "Id", "Tot_Price", "Sum_Tax", "Un_Takhfif"};
const TFactorTable kServiceTable{"TmpH_FS", "FS_Id", "FS_TotPrice", "Fs_Sum_Tax", "FS_Takhfif"};

// Writes the discount and nothing else. The caller reads the header again afterwards to show the
// figures that follow from it.
const TOperation kGetVajhDiscount{
    .statement = "UPDATE dbo.TmpHFactor SET Un_Takhfif = CAST(:Takhfif AS numeric) WHERE Id = :Id",
    .args = {"Takhfif", "Id"},
    .changes = {QStringLiteral("TmpHFactor")},
};
// The same write for a service invoice; WriteTakhfif picks between the two, which take the same
// argument names so that one record serves both.
const TOperation kGetVajhDiscountS{
    .statement = "UPDATE dbo.TmpH_FS SET FS_Takhfif = CAST(:Takhfif AS numeric) WHERE FS_Id = :Id",
    .args = {"Takhfif", "Id"},
    .changes = {QStringLiteral("TmpH_FS")},
};
// Price, marketer and description go in one statement, so the header never holds a new commission
// beside the former marketer's name.
const TOperation kGetVajhMarketer{
    .statement = "UPDATE dbo.TmpHFactor SET MarketManPrice = CAST(:Price AS numeric), PCode_MarketMan = :PCode, "
                 "MarketManDesc = :MDesc WHERE Id = :Id",
    .args = {"Price", OrNull("PCode"), OrNull("MDesc"), "Id"},
    .changes = {QStringLiteral("TmpHFactor")},
};
const TOperation kGetVajhMarketerS{
    .statement = "UPDATE dbo.TmpH_FS SET MarketManPrice = CAST(:Price AS numeric), PCode_MarketMan = :PCode, "
                 "MarketManDesc = :MDesc WHERE FS_Id = :Id",
    .args = {"Price", OrNull("PCode"), OrNull("MDesc"), "Id"},
    .changes = {QStringLiteral("TmpH_FS")},
};
// The tax and duty of the lines: goods lines by their goods' rates (award lines and goods
// without tax at 0), service lines by the item's; both truncated to whole rials, no duty
// without a tax rate. The goods header's sum follows from its lines' trigger; the service
// header's is written with them.
const TOperation kGetVajhTax{
    .statement = "UPDATE dbo.TmpDFactor d SET "
                 "K_Tax = coalesce((SELECT trunc((d.Sum_Price - d.Takhfif) * k.TaxRate / 100) FROM dbo.KalaId k "
                 "  WHERE k.K_Code = d.K_Code AND k.HasTax AND k.TaxRate <> 0 AND d.K_Kind <> 'A' AND CAST(:On AS boolean)), 0), "
                 "K_Duty = coalesce((SELECT trunc((d.Sum_Price - d.Takhfif) * k.DutyRate / 100) FROM dbo.KalaId k "
                 "  WHERE k.K_Code = d.K_Code AND k.HasTax AND k.TaxRate <> 0 AND d.K_Kind <> 'A' AND CAST(:On AS boolean)), 0) "
                 "WHERE d.Id = :Id",
    .args = {"On", "Id"},
    .changes = {QStringLiteral("TmpDFactor"), QStringLiteral("TmpHFactor")},
};
// Every line and the header, in one statement.
const TOperation kGetVajhDeleteAll{
    .preset = TOpPreset::Delete,
    .statement = "WITH l AS (DELETE FROM dbo.TmpDVajh WHERE V_Id = :TmpId) DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = :TmpId",
    .args = {"TmpId"},
    .changes = {QStringLiteral("TmpDVajh"), QStringLiteral("TmpHVajh")},
};

QString money(Currency c) { return VajhMoneyText(c); }

QLabel* valueLabel(QWidget* parent, const char* name, int width = 110) { return VajhValueLabel(parent, name, true, width); }

ui::CurrencyEdit* amountEdit(QWidget* parent, const char* name, int decimals)
{
    auto* e = ui::Named(new ui::CurrencyEdit(parent), name);
    e->SetDecimals(decimals);
    e->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute keeps the amount at the right edge whatever the layout direction; without it
    // Qt mirrors AlignRight in a right-to-left layout.
    e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return e;
}

// Gives zero when the query is closed or has no row, so a missing header looks like a zero amount.
// Callers that must tell the two apart, such as ShowFinalMande and WritePorsant, test Active and
// IsEmpty themselves first.
Currency field(const db::Query& q, const char16_t* name)
{
    return q.Active() && !q.IsEmpty() ? q.FieldByName(name).AsCurrency() : Currency();
}

// The visibility of the panels by the opener and the invoice kind: overall discount,
// expenses, additions and deductions, reference, tax (absent: hidden; the rows' flags
// otherwise), settlement date.
struct TPanelFlags {
    // The fields are pointers to members of TAccess, so the table holds which right to ask for and
    // not its value; SetupPanels reads the right from UserAccess when the window opens.
    bool TAccess::*takhfif;
    // Null hides the expenses panel for that kind, whatever the user's rights.
    bool TAccess::*hazine;
    // Null means that no right governs the panel, and ouShown decides instead.
    bool TAccess::*ou;
    // Read when ou is null; beside a right it has no effect, which is why the first two rows can
    // hold false here and still show the panel.
    bool ouShown;
    bool TAccess::*ref;
    bool TAccess::*tax;
    bool tasvieh;
};
// The rows stand in the order of KindRow's numbers: sale, purchase, sale return, purchase return,
// service purchase, service sale. A new kind needs its row here and its number there. For example,
// a sale return takes row 2: expenses hidden, additions and deductions shown to everybody, the
// settlement date hidden.
const TPanelFlags kPanels[6] = {
    {&TAccess::User_CanSeeTakhfifKolli_InFo, &TAccess::User_CanSeeFactorHazineh_InFo, &TAccess::User_CanSeeOU_InFo, false,
     &TAccess::User_CanSeeSource_InFo, &TAccess::User_CanSeeTax_InFo, true},
    {&TAccess::User_CanSeeTakhfifKolli_InKH, &TAccess::User_CanSeeFactorHazineh_InKH, &TAccess::User_CanSeeOU_InKH, false,
     &TAccess::User_CanSeeSource_InKh, &TAccess::User_CanSeeTax_InKh, false},
    {&TAccess::User_CanSeeTakhfifKolli_InBFO, nullptr, nullptr, true, &TAccess::User_CanSeeSource_InBFo,
     &TAccess::User_CanSeeTax_InBFo, false},
    {&TAccess::User_CanSeeTakhfifKolli_InBKH, nullptr, nullptr, true, &TAccess::User_CanSeeSource_InBKh,
     &TAccess::User_CanSeeTax_InBKh, false},
    {&TAccess::User_CanSeeTakhfifKolli_InKhS, nullptr, nullptr, false, &TAccess::User_CanSeeSource_InKhS,
     &TAccess::User_CanSeeTax_InKhS, false},
    {&TAccess::User_CanSeeTakhfifKolli_InFoS, nullptr, nullptr, false, &TAccess::User_CanSeeSource_InFoS,
     &TAccess::User_CanSeeTax_InFoS, false},
};

// The additions and deductions picker's captions, OU_Type and table code by invoice kind
// (sale, purchase, sale return, purchase return).
struct TOUKind {
    // The captions are UTF-8 bytes and have to pass through QString::fromUtf8, as OpenOU does.
    const char* addCaption;
    int addTable;
    const char* subCaption;
    int subTable;
};
// Indexed by KindRow as well, but with the four goods kinds alone. A service invoice has row 4 or
// 5 and would read past the end, so OpenOU turns it away before it looks here.
const TOUKind kOUKinds[4] = {
    {"موارد اضافه شونده بر مبلغ فاکتور فروش", 111, "مواردِ کسر شونده از مبلغ فاکتور فروش", 110},
    {"موارد اضافه شونده بر مبلغ فاکتور خريد", 101, "مواردِ کسر شونده از مبلغ فاکتور خريد", 100},
    {"برگشت موارد اضافه شونده بر مبلغ فاکتور فروش", 131, "برگشتِ مواردِ کسر شونده از مبلغ فاکتور فروش", 130},
    {"برگشت موارد اضافه شونده بر مبلغ فاکتور خريد", 121, "برگشتِ مواردِ کسر شونده از مبلغ فاکتور خريد", 120},
};

} // namespace

// Just builds the widgets and connects them; nothing is read from the database until FormInit. The
// direction handed to the base is a payment for VK_R_PV and a receipt for any other kind. The
// values copied from the call are the window's own, so a changed TmpVajhID reaches the opener
// through fillBack and not by itself.
TFGetVajh::TFGetVajh(QWidget* owner, TGetVajhCall& call)
    : TVajhWindow(owner, kWho, call.GV_VajhKind == GetVajh_VajhKind::VK_R_PV ? TDocKind::Payment : TDocKind::Receipt),
      GV_CFK(call.GV_CFK), GV_VajhKind(call.GV_VajhKind),
      TmpVajhID(call.TmpVajhID), TmpFactorId(call.TmpFactorId), FactorNu(call.FactorNu), RegionID(call.RegionID),
      SumPrice(call.SumPrice), TakhfifKala(call.TakhfifKala), AccCode_TarafHesab(call.AccCode_TarafHesab),
      Tarikh(call.Tarikh), call_(call)
{
    setObjectName(kWho);
    // The queries receive their connection here and their SQL later, in FormInit, SetupPanels and
    // OpenVisitors.
    for (db::Query* q : {&MsNaghd, &MsCheqe, &MsVosol, &MsCredit, &MsFactor, &MsVisitor, &MsPersonnel})
        q->SetConnection(&FDM1->MSConnection1);
    // The money document is the invoice form's: made here when it has none, handed back
    // whatever way the window closes.
    KeepTemporaryDocument({.id = &TmpVajhID,
                           .beforeClose = [this] {
                               // Covers a close that came through none of the buttons: the typed
                               // values are still handed back. After Confirm or answer this must
                               // not run again, since fillBack(false) would put back the
                               // percentages that a confirmed invoice has just cleared.
                               if (!answered_)
                                   fillBack(false);
                               return true;
                           },
                           .store = TTmpStore::Money,
                           .handedOver = [] { return true; }});
    SetVajhDialogs({.cash = NMF_Kind::NMF_GetVajh, .cheque = MMF_Kind::MMF_GetVajh, .lists = TChequeListParent::GetVajh,
                    .assign = VMF_GetVajh});
    auto* root = new QVBoxLayout(this);

    // The party, its balances and the invoice's amount.
    auto* top = new QGridLayout;
    L_TarafCaption = new QLabel(this);
    L_TarafHesab = ui::Named(new QLabel(call.L_TarafHesab, this), "L_TarafHesab");
    L_TarafHesab->setFrameShape(QFrame::Panel);
    L_TarafHesab->setFrameShadow(QFrame::Sunken);
    L_TarafHesab->setMinimumWidth(220);
    L_SH_MANDE = valueLabel(this, "L_SH_MANDE");
    // The earlier balance arrives as a plain amount with its side in Tashkhis; ShowFinalMande
    // gives it its sign.
    L_SH_MANDE->setText(money(call.L_SH_MANDE));
    L_Tashkhis = ui::Named(new QLabel(call.Tashkhis, this), "L_Tashkhis");
    Ed_FactorPrice = valueLabel(this, "Ed_FactorPrice", 130);
    // A first value from the opener; LoadFactorHead replaces it with the total of the stored
    // header.
    Ed_FactorPrice->setText(money(call.Ed_FactorPrice));
    L_TotVajhCaption = new QLabel(this);
    L_TotVajh = valueLabel(this, "L_TotVajh", 130);
    L_FinalMande = valueLabel(this, "L_FinalMande", 130);
    L_FinalSide = ui::Named(new QLabel(this), "L_FinalSide");
    L_FinalSide->setMinimumWidth(24);
    top->addWidget(L_TarafCaption, 0, 0);
    top->addWidget(L_TarafHesab, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("مانده قبلي :"), this), 1, 0);
    top->addWidget(L_SH_MANDE, 1, 1);
    top->addWidget(L_Tashkhis, 1, 2);
    top->setColumnMinimumWidth(2, 40);
    top->addWidget(new QLabel(QStringLiteral("مبلغ فاکتور :"), this), 1, 3);
    top->addWidget(Ed_FactorPrice, 1, 4);
    top->addWidget(L_TotVajhCaption, 2, 0);
    top->addWidget(L_TotVajh, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("مانده نهايي :"), this), 2, 3);
    top->addWidget(L_FinalMande, 2, 4);
    top->addWidget(L_FinalSide, 2, 5);
    top->setColumnStretch(6, 1);
    root->addLayout(top);

    // The closing details.
    auto* details = new QGridLayout;
    PTax = ui::Named(new QGroupBox(QStringLiteral("ماليات و عوارض"), this), "PTax");
    auto* tl = new QHBoxLayout(PTax);
    Cb_Tax = ui::Named(new QCheckBox(QStringLiteral("محاسبه ماليات و عوارض  Shift+3"), PTax), "Cb_Tax");
    L_SumTax = valueLabel(PTax, "L_SumTax");
    tl->addWidget(Cb_Tax);
    tl->addWidget(L_SumTax);
    details->addWidget(PTax, 0, 0);

    PTakhfif = ui::Named(new QGroupBox(QStringLiteral("تخفيف کلي فاکتور  Shift+4"), this), "PTakhfif");
    auto* kl = new QHBoxLayout(PTakhfif);
    Ed_TakhfifPercent = amountEdit(PTakhfif, "Ed_TakhfifPercent", 2);
    Ed_TakhfifPercent->setMaximumWidth(70);
    B_TakhfifPercent = ui::Named(new QPushButton(QStringLiteral("%"), PTakhfif), "B_TakhfifPercent");
    // A button that takes no focus leaves the cursor where it is. Otherwise a click while
    // Ed_Takhfif is being edited would end that editing and write the old amount just before the
    // percentage gives a new one.
    B_TakhfifPercent->setFocusPolicy(Qt::NoFocus);
    Ed_Takhfif = amountEdit(PTakhfif, "Ed_Takhfif", 0);
    kl->addWidget(new QLabel(QStringLiteral("درصد :"), PTakhfif));
    kl->addWidget(Ed_TakhfifPercent);
    kl->addWidget(B_TakhfifPercent);
    kl->addWidget(new QLabel(QStringLiteral("مبلغ :"), PTakhfif));
    kl->addWidget(Ed_Takhfif, 1);
    details->addWidget(PTakhfif, 0, 1);

    POU = ui::Named(new QGroupBox(QStringLiteral("اضافات و کسورات فاکتور  Shift+5"), this), "POU");
    auto* ol = new QGridLayout(POU);
    Ed_Afzayandeh = ui::Named(new QLineEdit(POU), "Ed_Afzayandeh");
    Ed_Kahandeh = ui::Named(new QLineEdit(POU), "Ed_Kahandeh");
    for (QLineEdit* e : {Ed_Afzayandeh, Ed_Kahandeh}) {
        // These boxes show sums from the invoice header. They take the focus for their keys, but
        // the amounts change through the picker.
        e->setReadOnly(true);
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    }
    B_Afzayandeh = ui::Named(new QPushButton(QStringLiteral("+"), POU), "B_Afzayandeh");
    B_Kahandeh = ui::Named(new QPushButton(QStringLiteral("+"), POU), "B_Kahandeh");
    ol->addWidget(new QLabel(QStringLiteral("اضافات :"), POU), 0, 0);
    ol->addWidget(Ed_Afzayandeh, 0, 1);
    ol->addWidget(B_Afzayandeh, 0, 2);
    ol->addWidget(new QLabel(QStringLiteral("کسورات :"), POU), 1, 0);
    ol->addWidget(Ed_Kahandeh, 1, 1);
    ol->addWidget(B_Kahandeh, 1, 2);
    details->addWidget(POU, 1, 0);

    PMarketer = ui::Named(new QGroupBox(QStringLiteral("بازارياب و پورسانت  Shift+6"), this), "PMarketer");
    auto* ml = new QGridLayout(PMarketer);
    MarketerPages = new QStackedWidget(PMarketer);
    auto* vp = new QWidget(MarketerPages);
    auto* vl = new QHBoxLayout(vp);
    vl->setContentsMargins(0, 0, 0, 0);
    Cb_Visitor = ui::Named(new QComboBox(vp), "Cb_Visitor");
    Cb_Visitor->setMinimumWidth(180);
    Chk_AllVisitors = ui::Named(new QCheckBox(QStringLiteral("نمايش همه بازاريابان تعريف شده"), vp), "Chk_AllVisitors");
    vl->addWidget(Cb_Visitor, 1);
    vl->addWidget(Chk_AllVisitors);
    auto* pp = new QWidget(MarketerPages);
    auto* pl = new QHBoxLayout(pp);
    pl->setContentsMargins(0, 0, 0, 0);
    Cb_Personnel = ui::Named(new QComboBox(pp), "Cb_Personnel");
    Cb_Personnel->setMinimumWidth(180);
    pl->addWidget(Cb_Personnel, 1);
    // The order is fixed: page 0 is the visitors' and page 1 the personnel's. The rest of the
    // class asks currentIndex() to learn which kind of marketer is in use.
    MarketerPages->addWidget(vp);
    MarketerPages->addWidget(pp);
    Ed_PorsantPercent = amountEdit(PMarketer, "Ed_PorsantPercent", 2);
    Ed_PorsantPercent->setMaximumWidth(70);
    B_PorsantPercent = ui::Named(new QPushButton(QStringLiteral("%"), PMarketer), "B_PorsantPercent");
    // As with the discount's button, a click must not end the editing of Ed_PorsantPrice and write
    // its old amount first.
    B_PorsantPercent->setFocusPolicy(Qt::NoFocus);
    Ed_PorsantPrice = amountEdit(PMarketer, "Ed_PorsantPrice", 0);
    Ed_PorsantDesc = ui::Named(new QLineEdit(PMarketer), "Ed_PorsantDesc");
    ml->addWidget(new QLabel(QStringLiteral("بازارياب :"), PMarketer), 0, 0);
    ml->addWidget(MarketerPages, 0, 1, 1, 4);
    ml->addWidget(new QLabel(QStringLiteral("درصد :"), PMarketer), 1, 0);
    ml->addWidget(Ed_PorsantPercent, 1, 1);
    ml->addWidget(B_PorsantPercent, 1, 2);
    ml->addWidget(new QLabel(QStringLiteral("مبلغ :"), PMarketer), 1, 3);
    ml->addWidget(Ed_PorsantPrice, 1, 4);
    ml->addWidget(new QLabel(QStringLiteral("شرح :"), PMarketer), 2, 0);
    ml->addWidget(Ed_PorsantDesc, 2, 1, 1, 4);
    details->addWidget(PMarketer, 1, 1);

    PRef = ui::Named(new QGroupBox(QStringLiteral("مشخصات مرجع  Shift+7"), this), "PRef");
    auto* rl = new QGridLayout(PRef);
    Ed_RefNu = ui::Named(new QLineEdit(PRef), "Ed_RefNu");
    L_RefBillNu = new QLabel(QStringLiteral("شماره صورت حساب اصلی :"), PRef);
    Ed_RefBillNu = ui::Named(new QLineEdit(PRef), "Ed_RefBillNu");
    Ed_RefDate = ui::Named(new ui::SolarDateEdit(PRef), "Ed_RefDate");
    PTasvieh = new QWidget(PRef);
    auto* sl = new QHBoxLayout(PTasvieh);
    sl->setContentsMargins(0, 0, 0, 0);
    Ed_TasviehDate = ui::Named(new ui::SolarDateEdit(PTasvieh), "Ed_TasviehDate");
    sl->addWidget(new QLabel(QStringLiteral("تاريخ تسويه :"), PTasvieh));
    sl->addWidget(Ed_TasviehDate);
    Ed_RefNote = ui::Named(new QLineEdit(PRef), "Ed_RefNote");
    B_RefNote = ui::Named(new QToolButton(PRef), "B_RefNote");
    B_RefNote->setText(QStringLiteral("..."));
    B_RefNote->setFocusPolicy(Qt::NoFocus);
    Cb_TaxInvoiceType = ui::Named(new QComboBox(PRef), "Cb_TaxInvoiceType");
    Cb_TaxInvoiceType->addItems({QStringLiteral(" نوع اول(با مشخصات خریدار)"), QStringLiteral("نوع دوم(بدون مشخصات خریدار)")});
    // Index 1 is the type without the buyer's particulars. Confirm turns the index into the number
    // it returns, so index 0 goes back as 1 and index 1 as 2.
    Cb_TaxInvoiceType->setCurrentIndex(1);
    rl->addWidget(new QLabel(QStringLiteral("شماره مرجع :"), PRef), 0, 0);
    rl->addWidget(Ed_RefNu, 0, 1);
    rl->addWidget(new QLabel(QStringLiteral("تاريخ مرجع :"), PRef), 0, 2);
    rl->addWidget(Ed_RefDate, 0, 3);
    rl->addWidget(L_RefBillNu, 1, 0);
    rl->addWidget(Ed_RefBillNu, 1, 1);
    rl->addWidget(PTasvieh, 1, 2, 1, 2);
    rl->addWidget(new QLabel(QStringLiteral("نوع صورتحساب :"), PRef), 2, 0);
    rl->addWidget(Cb_TaxInvoiceType, 2, 1, 1, 3);
    rl->addWidget(new QLabel(QStringLiteral("شرح مرجع :"), PRef), 3, 0);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(Ed_RefNote, 1);
    noteRow->addWidget(B_RefNote);
    rl->addLayout(noteRow, 3, 1, 1, 3);
    details->addWidget(PRef, 2, 1);

    PHazine = ui::Named(new QGroupBox(QStringLiteral("هزينه هاي فاکتور  Shift+8"), this), "PHazine");
    auto* hl = new QGridLayout(PHazine);
    Ed_Hazine = amountEdit(PHazine, "Ed_Hazine", 0);
    Rg_HazineKind = ui::Named(new ui::RadioGroup(QStringLiteral("تسهيم بر اساس"),
                                                 {QStringLiteral("مقدار کالا"), QStringLiteral("قيمت کالا")}, PHazine),
                              "Rg_HazineKind");
    // Expenses are shared by the goods' price unless the user picks quantity, which is index 0.
    Rg_HazineKind->SetItemIndex(1);
    L_HazinePayer = ui::Named(new QLabel(PHazine), "L_HazinePayer");
    L_HazinePayer->setFrameShape(QFrame::Panel);
    L_HazinePayer->setFrameShadow(QFrame::Sunken);
    L_HazinePayer->setMinimumWidth(180);
    B_HazinePayer = ui::Named(new QPushButton(QStringLiteral("پرداخت کننده هزينه"), PHazine), "B_HazinePayer");
    hl->addWidget(new QLabel(QStringLiteral("مبلغ هزينه :"), PHazine), 0, 0);
    hl->addWidget(Ed_Hazine, 0, 1);
    hl->addWidget(Rg_HazineKind, 0, 2, 2, 1);
    hl->addWidget(B_HazinePayer, 1, 0);
    hl->addWidget(L_HazinePayer, 1, 1);
    details->addWidget(PHazine, 2, 0);
    root->addLayout(details);

    // The money area.
    PMoney = ui::Named(new QWidget(this), "PMoney");
    auto* mv = new QVBoxLayout(PMoney);
    mv->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    // Makes a button with its sum label beside it and stores the label through sum, because
    // SetTotals needs the labels later to fill them.
    auto moneyButton = [&](const QString& caption, const char* name, const char* sumName, QLabel** sum) {
        auto* b = ui::Named(new QPushButton(caption, PMoney), name);
        *sum = valueLabel(PMoney, sumName);
        buttons->addWidget(b);
        buttons->addWidget(*sum);
        return b;
    };
    B_Naghd = moneyButton(QStringLiteral("وجــه نقدي   F2"), "B_Naghd", "L_SumNaghd", &L_SumNaghd);
    B_Modati = moneyButton(QStringLiteral("وجــه مدتي   F3"), "B_Modati", "L_SumCheqe", &L_SumCheqe);
    B_Vagozari = moneyButton(QStringLiteral("واگذاري اسناد    F4"), "B_Vagozari", "L_SumVosol", &L_SumVosol);
    B_Credit = moneyButton(QStringLiteral("وجه اعتباري  F7"), "B_Credit", "L_SumCredit", &L_SumCredit);
    buttons->addStretch(1);
    mv->addLayout(buttons);
    // A bare tab bar: the pages live in LinePages and follow it through currentChanged. Tab and
    // page numbers must therefore agree: 0 cash, 1 cheques, 2 assigned cheques, 3 card. Hiding a
    // tab does not renumber the others.
    Tabs = ui::Named(new QTabBar(PMoney), "Tabs");
    Tabs->addTab(QStringLiteral("Ctrl+1  نقدي"));
    Tabs->addTab(QStringLiteral("Ctrl+2  مدتي"));
    Tabs->addTab(QStringLiteral("Ctrl+3  واگذاري"));
    Tabs->addTab(QStringLiteral("Ctrl+4  اعتباري"));
    Tabs->setFocusPolicy(Qt::NoFocus);
    mv->addWidget(Tabs);
    LinePages = new QStackedWidget(PMoney);
    // Each call appends a page, so the order of the calls below is the order of the tabs. With a
    // null del the page gets no delete button.
    auto page = [&](grid::GridView** g, const char* name, db::Query& q, QList<grid::GridColumn> columns,
                    QPushButton** del, const char* delName) {
        auto* w = new QWidget(LinePages);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        *g = ui::Named(new grid::GridView(w), name);
        (*g)->SetColumns(columns);
        (*g)->SetDataSet(&q);
        l->addWidget(*g, 1);
        if (del) {
            *del = ui::Named(new QPushButton(QStringLiteral("حذف"), w), delName);
            (*del)->setFocusPolicy(Qt::NoFocus);
            l->addWidget(*del, 0, Qt::AlignTop);
        }
        LinePages->addWidget(w);
    };
    const grid::GridColumn date{.field = QStringLiteral("V_ShDate"), .caption = QStringLiteral("تاريخ"), .width = 90};
    const grid::GridColumn price{.field = QStringLiteral("V_Price"), .caption = QStringLiteral("مبلغ"), .width = 120};
    const grid::GridColumn desc{.field = QStringLiteral("V_Desc"), .caption = QStringLiteral("توضيحات"), .width = 260};
    page(&G_Naghd, "G_Naghd", MsNaghd, {date, price, desc}, &B_DelNaghd, "B_DelNaghd");
    page(&G_Cheqe, "G_Cheqe", MsCheqe,
         {{.field = QStringLiteral("V_ShDate"), .caption = QStringLiteral("تاريخ سررسيد"), .width = 90},
          {.field = QStringLiteral("Ch_Jary"), .caption = QStringLiteral("شماره حساب"), .width = 110},
          {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره چک"), .width = 100}, price, desc},
         &B_DelCheqe, "B_DelCheqe");
    page(&G_Vosol, "G_Vosol", MsVosol,
         {{.field = QStringLiteral("Ch_Place"), .caption = QStringLiteral("بانک"), .width = 110},
          {.field = QStringLiteral("V_ShDate"), .caption = QStringLiteral("تاريخ سررسيد"), .width = 90},
          {.field = QStringLiteral("Ch_Jary"), .caption = QStringLiteral("شماره حساب"), .width = 110},
          {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره چک"), .width = 100}, price, desc},
         &B_DelVosol, "B_DelVosol");
    // Card deductions are not taken back one by one: the card keeps its transaction.
    page(&G_Credit, "G_Credit", MsCredit, {date, price, desc}, nullptr, nullptr);
    mv->addWidget(LinePages, 1);
    auto* note = new QHBoxLayout;
    Cx_VajhDesc = ui::Named(new QLineEdit(call.Cx_VajhDesc, PMoney), "Cx_VajhDesc");
    note->addWidget(new QLabel(QStringLiteral("توضيحات وجه :  F6"), PMoney));
    note->addWidget(Cx_VajhDesc, 1);
    mv->addLayout(note);
    root->addWidget(PMoney, 1);

    auto* bottom = new QHBoxLayout;
    B_Confirm = ui::Named(new QPushButton(QStringLiteral("تاييد و صدور فاکتور   Ctrl+S"), this), "B_Confirm");
    B_Back = ui::Named(new QPushButton(QStringLiteral("برگشت به فاکتور   Esc"), this), "B_Back");
    B_DeleteAll = ui::Named(new QPushButton(QStringLiteral("حذف تمام وجوه و برگشت به فاكتور Del "), this), "B_DeleteAll");
    for (QPushButton* b : {B_Confirm, B_Back, B_DeleteAll}) {
        // Qt lets Enter press an auto-default button of a dialog. Here Enter walks through the
        // closing details and must not issue the invoice or delete its money on the way.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    bottom->addStretch(1);
    root->addLayout(bottom);

    // toggled is sent for a change made by code too, so SetTaxChecked also rewrites the tax of the
    // lines when it changes the state of the box.
    connect(Cb_Tax, &QCheckBox::toggled, this, [this](bool on) { ApplyTax(on); });
    connect(B_TakhfifPercent, &QPushButton::clicked, this, &TFGetVajh::CalcTakhfif);
    // editingFinished comes on Enter and again when the box loses the focus, often with nothing
    // changed; WriteTakhfif compares before it writes.
    connect(Ed_Takhfif, &QLineEdit::editingFinished, this, &TFGetVajh::WriteTakhfif);
    connect(B_Afzayandeh, &QPushButton::clicked, this, [this] { OpenOU(true); });
    connect(B_Kahandeh, &QPushButton::clicked, this, [this] { OpenOU(false); });
    connect(B_PorsantPercent, &QPushButton::clicked, this, [this] {
        CalcPorsant(true);
        // The button is also clicked from the Enter steps, which is how Enter in the percentage
        // box reaches the price.
        if (isVisible() && PMarketer->isVisible())
            Ed_PorsantPrice->setFocus();
    });
    connect(Ed_PorsantPrice, &QLineEdit::editingFinished, this, &TFGetVajh::WritePorsant);
    // activated comes from the user's choice alone. With currentIndexChanged, the selection that
    // LoadFactorHead makes would count as a new choice and replace the stored commission by the
    // marketer's default.
    connect(Cb_Personnel, &QComboBox::activated, this, [this] { personnelChosen(); });
    connect(Chk_AllVisitors, &QCheckBox::toggled, this, [this] { OpenVisitors(); });
    connect(B_HazinePayer, &QPushButton::clicked, this, &TFGetVajh::SelectHazinePayer);
    // On a sale return the note box is read-only, so its text comes from this list of reasons.
    connect(B_RefNote, &QToolButton::clicked, this, [this] {
        TFDefined_Value f(this);
        f.Defined_Value_Type = DFT_ReasonOfReturn;
        if (f.ShowModal() != mrOk)
            return;
        QString v;
        f.GetValue(v);
        Ed_RefNote->setText(v);
        // Puts the cursor after the text without selecting it.
        Ed_RefNote->end(false);
    });
    connect(B_Naghd, &QPushButton::clicked, this, &TFGetVajh::NaghdClick);
    connect(B_Modati, &QPushButton::clicked, this, &TFGetVajh::ModatiClick);
    connect(B_Vagozari, &QPushButton::clicked, this, &TFGetVajh::VagozariClick);
    connect(B_Credit, &QPushButton::clicked, this, &TFGetVajh::CreditClick);
    connect(B_DelNaghd, &QPushButton::clicked, this, [this] { DeleteVajhLine(0); });
    connect(B_DelCheqe, &QPushButton::clicked, this, [this] { DeleteVajhLine(1); });
    connect(B_DelVosol, &QPushButton::clicked, this, [this] { DeleteVajhLine(2); });
    connect(Tabs, &QTabBar::currentChanged, LinePages, &QStackedWidget::setCurrentIndex);
    connect(B_Confirm, &QPushButton::clicked, this, &TFGetVajh::Confirm);
    connect(B_Back, &QPushButton::clicked, this, &TFGetVajh::BackToFactor);
    connect(B_DeleteAll, &QPushButton::clicked, this, &TFGetVajh::DeleteAllAndBack);
    // The names are columns of the MsHeader query set in FormInit; a column renamed there has to
    // be renamed here.
    SetTotals({{L_SumNaghd, QStringLiteral("Sum_Naghd")}, {L_SumCheqe, QStringLiteral("Sum_Cheqe")},
               {L_SumVosol, QStringLiteral("Sum_Vosol")}, {L_SumCredit, QStringLiteral("Sum_Credit")},
               {L_TotVajh, QStringLiteral("Tot_Vajh")}});
    WatchDate(Ed_RefDate, kMsgGetVajhBadDate);
    WatchDate(Ed_TasviehDate, kMsgGetVajhBadDate);
    // Comes last because the key and Enter tables copy the widget pointers, which must exist by
    // then.
    declareKeys();
}

// Gives the row for kPanels and, for goods kinds, kOUKinds. SetupPanels and CheckBeforeIssue also
// test these numbers directly, so renumbering touches them all.
int TFGetVajh::KindRow() const
{
    // A service invoice is judged by ServiceKind alone; FactorKind is not looked at.
    if (IsService())
        return call_.ServiceKind == Type_FS::S_FS_KH ? 4 : 5;
    switch (call_.FactorKind) {
    case Type_Factors::F_Fo: return 0;
    case Type_Factors::F_KH: return 1;
    case Type_Factors::F_BFO: return 2;
    case Type_Factors::F_BKH: return 3;
    }
    // A kind outside the four is treated as a sale, which keeps the index inside the tables.
    return 0;
}

// Loads the window once, after the constructor. The order matters: the temporary money document
// first, then the queries' SQL, the kept values, the lists and the panels, and last the opener's
// own restrictions, which must have the final word over what the panels allow.
void TFGetVajh::FormInit()
{
    // Setting the boxes below may fire their signals; while this is set WriteTakhfif and
    // WritePorsant return at once, so half-loaded values are not written over the header. ApplyTax
    // does not look at it.
    loading_ = true;
    const bool pay = IsPayment();
    setWindowTitle(pay ? QStringLiteral("ثبت پرداخت وجه") : QStringLiteral("ثبت دريافت وجه"));
    L_TarafCaption->setText(pay ? QStringLiteral("دريافت کننده :") : QStringLiteral("پرداخت کننده :"));
    L_TotVajhCaption->setText(pay ? QStringLiteral("اضافه مي شود :") : QStringLiteral("کسر مي شود :"));
    // Assigning cheques belongs to a payment and a card deduction to a receipt, so one of the two
    // buttons is hidden together with its sum and its tab.
    for (QWidget* w : {static_cast<QWidget*>(B_Vagozari), static_cast<QWidget*>(L_SumVosol)})
        w->setVisible(pay);
    Tabs->setTabVisible(2, pay);
    for (QWidget* w : {static_cast<QWidget*>(B_Credit), static_cast<QWidget*>(L_SumCredit)})
        w->setVisible(!pay);
    Tabs->setTabVisible(3, !pay);

    // A number kept from an earlier visit means that the document and its lines are still there,
    // and the user continues with them; zero starts a new one.
    if (TmpVajhID == 0)
        StartTemporaryDocument();
    // Needs the document's number, and runs for a kept document too, since the party may have
    // changed on the invoice in between.
    WriteVajhParty(AccCode_TarafHesab);

    // The four lists share one statement; SetMoneyLists below tells which kind of line each of
    // them shows.
    for (db::Query* q : {&MsNaghd, &MsCheqe, &MsVosol, &MsCredit})
        q->SetSQL(VajhLinesSql(pay));
    SetMoneyLists({{TMoneyLine::Cash, &MsNaghd, true}, {TMoneyLine::Cheque, &MsCheqe, true},
                   {TMoneyLine::Assignment, &MsVosol, true}, {TMoneyLine::Card, &MsCredit, true}});
    MsHeader.SetSQL(QStringLiteral(
        "SELECT Sum_Naghd, Sum_Cheqe, Sum_Vosol, Sum_Credit, Tot_Vajh FROM dbo.TmpHVajh WHERE Id_Vajh = :Id"));
    const TFactorTable& t = IsService() ? kServiceTable : kFactorTable;
    // The aliases let the rest of the class read goods and service headers by the same names. For
    // a service invoice the text becomes "FS_TotPrice AS TotPrice ... FROM dbo.TmpH_FS WHERE FS_Id
    // = :Id", and constant zeros take the place of the additions and deductions, so that both
    // columns exist in either case.
    MsFactor.SetSQL(QStringLiteral("SELECT %1 AS TotPrice, %2 AS SumTax, %3 AS Takhfif, %4, PCode_MarketMan, MarketManDesc, "
                                   "MarketManPrice FROM dbo.%5 WHERE %6 = :Id")
                        .arg(QString::fromLatin1(t.total), QString::fromLatin1(t.tax), QString::fromLatin1(t.discount),
                             IsService() ? QStringLiteral("0::numeric AS Sum_Afzayandeh, 0::numeric AS Sum_Kahandeh")
                                         : QStringLiteral("Sum_Afzayandeh, Sum_Kahandeh"),
                             QString::fromLatin1(t.table), QString::fromLatin1(t.key)));

    // The kept values of an earlier attempt.
    Ed_TakhfifPercent->SetValue(call_.TakhfifPercent);
    // Set before the header is loaded: CalcPorsant(false) works out a percentage only while this
    // box is zero, so a kept one survives.
    Ed_PorsantPercent->SetValue(call_.PorsantPercent);
    Ed_Hazine->SetValue(call_.Hazine);
    hazineAcc_ = call_.HazineAccCode.trimmed();
    // Service invoices have no expenses panel in kPanels, so they need no payer.
    if (!IsService()) {
        if (hazineAcc_.isEmpty()) {
            // The default payer's account depends on the side: a purchase and a sale return take
            // Acc_Tarafe_H_KH, a sale and a purchase return take Acc_Tarafe_H_FO. It is looked up
            // just when no payer was kept from before. If nothing is found the payer stays empty,
            // and Enter on the payer's button opens the picker.
            const bool purchaseSide = call_.FactorKind == Type_Factors::F_KH || call_.FactorKind == Type_Factors::F_BFO;
            TryDatabase(kWho, {}, [&] {
                hazineAcc_ = FDM1->MSConnection1
                                 .ExecuteValue(purchaseSide ? QStringLiteral("SELECT Acc_Tarafe_H_KH FROM dbo.AutoHesab ORDER BY R_ID LIMIT 1")
                                                            : QStringLiteral("SELECT Acc_Tarafe_H_FO FROM dbo.AutoHesab ORDER BY R_ID LIMIT 1"),
                                               {})
                                 .toString()
                                 .trimmed();
            });
        }
        if (!hazineAcc_.isEmpty())
            TryDatabase(kWho, {}, [&] {
                // Only the name is looked up here; hazineAcc_ keeps the code, which is what goes
                // back to the opener.
                L_HazinePayer->setText(FDM1->MSConnection1
                                           .ExecuteValue(QStringLiteral("SELECT Acc_Name FROM dbo.Accounting_Code WHERE Acc_Code = $1"),
                                                         {hazineAcc_})
                                           .toString());
            });
    }
    // Read before SetupPanels, whose LoadFactorHead ends by computing the final balance and needs
    // the money total for it.
    RefreshVajhLines();
    SetupPanels();
    loading_ = false;

    // What the opener sets after FormInit.
    SetTaxChecked(call_.CalcTaxEnable);
    // The old state is part of the condition, so the opener can take a button away but not give
    // back one that is already off. isEnabled is also false under a disabled PMoney, so the button
    // is then switched off in its own right.
    B_Naghd->setEnabled(B_Naghd->isEnabled() && !call_.DisableNaghd);
    B_Modati->setEnabled(B_Modati->isEnabled() && !call_.DisableModati);
    B_Vagozari->setEnabled(B_Vagozari->isEnabled() && !call_.DisableVagozari);
    // For a split issue the amounts are settled elsewhere: these panels stay in view but closed,
    // while tax, marketer and reference remain open. Closing PMoney also stops the money keys,
    // which ask for its state.
    if (call_.SplitIssue)
        for (QWidget* w : {static_cast<QWidget*>(PHazine), static_cast<QWidget*>(PTakhfif), static_cast<QWidget*>(POU),
                           static_cast<QWidget*>(PMoney)})
            w->setEnabled(false);
}

// Decides what the invoice kind and the user's rights let the window show, and fills the marketer
// list that applies. It runs while the window is still hidden.
void TFGetVajh::SetupPanels()
{
    const int row = KindRow();
    const bool saleSide = row == 0 || row == 2;
    // The marketer: visitors for the invoice form's sales and sale returns, the personnel
    // marketers for a sale service invoice.
    PMarketer->setVisible(IsService() ? row == 5 : saleSide);
    // isVisible would be false for each child now, because the window itself is not shown yet.
    // isVisibleTo asks whether the panel will be seen once it is.
    if (PMarketer->isVisibleTo(this)) {
        MarketerPages->setCurrentIndex(IsService() ? 1 : 0);
        if (IsService()) {
            TryDatabase(kWho, {}, [&] {
                MsPersonnel.SetSQL(QStringLiteral("SELECT P_Code, P_Name, P_MarketManDefValue FROM dbo.Personnel "
                                                  "WHERE P_IsActice AND P_IsMarketMan ORDER BY P_Name"));
                MsPersonnel.Open();
                Cb_Personnel->clear();
                // The item's data is a list read by position: 0 the marketer's code, 1 the default
                // percentage. LoadFactorHead, personnelChosen, WritePorsant and Confirm count on
                // it.
                for (MsPersonnel.First(); !MsPersonnel.Eof(); MsPersonnel.Next())
                    Cb_Personnel->addItem(MsPersonnel.FieldByName(u"P_Name").AsString(),
                                          QVariantList{MsPersonnel.FieldByName(u"P_Code").AsString(),
                                                       QVariant::fromValue(MsPersonnel.FieldByName(u"P_MarketManDefValue").AsCurrency())});
                // Qt selects the first entry added to an empty box. Without this line the first
                // marketer by name would count as chosen, although the user picked nobody.
                Cb_Personnel->setCurrentIndex(-1);
            });
        } else {
            OpenVisitors();
        }
    }
    const TPanelFlags& f = kPanels[row];
    PTakhfif->setVisible(UserAccess.*f.takhfif);
    // The pointer is tested first, because applying a null member pointer is undefined.
    PHazine->setVisible(f.hazine && UserAccess.*f.hazine);
    POU->setVisible(f.ou ? bool(UserAccess.*f.ou) : f.ouShown);
    PRef->setVisible(UserAccess.*f.ref);
    PTax->setVisible(UserAccess.*f.tax);
    PTasvieh->setVisible(f.tasvieh);
    const bool saleReturn = row == 2;
    // The original bill's number and the list of reasons belong to a sale return; there the note
    // is picked from the list, elsewhere it is typed.
    L_RefBillNu->setVisible(saleReturn);
    Ed_RefBillNu->setVisible(saleReturn);
    B_RefNote->setVisible(saleReturn);
    Ed_RefNote->setReadOnly(saleReturn);
    // Money is taken or paid only with the direction's right to make a new document.
    const bool receiptKind = row == 0 || row == 3 || row == 5;
    // Rows 0, 3 and 5 bring money in, and the others pay it out. A sale return (row 2) gives money
    // back to the customer, for instance, and so asks for the payment right although it belongs to
    // the sales side.
    PMoney->setEnabled(receiptKind ? UserAccess.F_ResidVajh_D.Has(FA_New) : UserAccess.F_ResidVajh_P.Has(FA_New));
    // Comes after the lists are filled, since it selects the stored marketer among the entries of
    // Cb_Personnel.
    LoadFactorHead();
    // The company's setting is only the first of three: FormInit then applies the opener's
    // CalcTaxEnable, and FormShow switches the tax on for goods sales and sale returns.
    SetTaxChecked(CompanyOptions().TaxIsActive);
}

// Fills the visitors whose agreement covers the invoice's date, both end days included. Unless the
// box for all visitors is ticked, they must also belong to the invoice's region. A visitor with
// several valid agreements appears once for each, because the agreement is part of the row and is
// returned with the choice.
void TFGetVajh::OpenVisitors()
{
    const bool all = Chk_AllVisitors->isChecked();
    // sender() is the check box when its toggle led here, and not when SetupPanels calls. After a
    // toggle in either direction the list is narrowed by CalcType and the opener's visitor is not
    // selected again.
    const bool limited = sender() == Chk_AllVisitors;
    TryDatabase(kWho, {}, [&] {
        MsVisitor.Close();
        // The pieces put in for %2 and %3 end in a blank of their own, because WHERE and ORDER BY
        // follow the markers directly.
        MsVisitor.SetSQL(QStringLiteral("SELECT DISTINCT v.V_Code, v.V_Name, %1 AS GR_Id, a.AgreeID, a.CalcType FROM dbo.Visitor v "
                                        "JOIN dbo.Visitor_Agreement a ON a.V_Code = v.V_Code %2"
                                        "WHERE v.V_IsActive AND dbo.pdate(a.AzDate) <= :Tarikh AND dbo.pdate(a.TaDate) >= :Tarikh %3"
                                        "ORDER BY v.V_Name")
                             .arg(all ? QStringLiteral("0") : QStringLiteral("r.GR_Id"),
                                  all ? QString()
                                      : QStringLiteral("JOIN dbo.Guy_Region r ON r.GR_Visitor = v.V_Code AND r.GR_Id = :Region "),
                                  limited ? QStringLiteral("AND (a.CalcType = 'OC' OR (a.CalcType = 'OT' AND a.V_KindOfWageID IS NOT NULL)) ")
                                          : QString()));
        // Region is bound only when the statement contains it, that is, when the join to
        // Guy_Region is there.
        TRecord args{{QStringLiteral("Tarikh"), Tarikh}};
        if (!all)
            args.Set(QStringLiteral("Region"), RegionID);
        BindParams(MsVisitor, args);
        MsVisitor.Open();
        // Cleared after Open, so a read that fails leaves the former entries in place.
        Cb_Visitor->clear();
        // By position: 0 the visitor's code, 1 the agreement, 2 its CalcType; Confirm returns the
        // three. The text is the name, then " - " and the code, and marketerName depends on that
        // separator.
        for (MsVisitor.First(); !MsVisitor.Eof(); MsVisitor.Next())
            Cb_Visitor->addItem(MsVisitor.FieldByName(u"V_Name").AsString() + QStringLiteral(" - ")
                                    + MsVisitor.FieldByName(u"V_Code").AsString(),
                                QVariantList{MsVisitor.FieldByName(u"V_Code").AsString(), MsVisitor.FieldByName(u"AgreeID").AsInteger(),
                                             MsVisitor.FieldByName(u"CalcType").AsString()});
    });
    // Undoes Qt's selection of the first entry, so that no visitor counts as chosen by accident.
    Cb_Visitor->setCurrentIndex(-1);
    // The opener's visitor is found by code; with several agreements the first of his entries is
    // taken.
    if (!limited && !call_.VisitorCode.isEmpty())
        for (int i = 0; i < Cb_Visitor->count(); ++i)
            if (Cb_Visitor->itemData(i).toList().value(0).toString() == call_.VisitorCode) {
                Cb_Visitor->setCurrentIndex(i);
                break;
            }
}

// Brings the boxes in line with the stored header. It follows each write and each visit to the
// picker, so it also undoes on screen a discount or commission whose write failed. When the header
// cannot be read the sums show zero, while the commission boxes keep what they had.
void TFGetVajh::LoadFactorHead()
{
    TryDatabase(kWho, {}, [&] {
        MsFactor.Close();
        BindParams(MsFactor, {{QStringLiteral("Id"), TmpFactorId}});
        MsFactor.Open();
    });
    Ed_FactorPrice->setText(money(field(MsFactor, u"TotPrice")));
    Ed_Afzayandeh->setText(money(field(MsFactor, u"Sum_Afzayandeh")));
    Ed_Kahandeh->setText(money(field(MsFactor, u"Sum_Kahandeh")));
    L_SumTax->setText(money(field(MsFactor, u"SumTax")));
    // Without a row the marketer, description and price are left alone, so an unreadable header
    // does not wipe what the user typed.
    if (MsFactor.Active() && !MsFactor.IsEmpty()) {
        const QString pcode = MsFactor.FieldByName(u"PCode_MarketMan").AsString().trimmed();
        if (!pcode.isEmpty())
            for (int i = 0; i < Cb_Personnel->count(); ++i)
                if (Cb_Personnel->itemData(i).toList().value(0).toString() == pcode)
                    Cb_Personnel->setCurrentIndex(i);
        Ed_PorsantDesc->setText(MsFactor.FieldByName(u"MarketManDesc").AsString());
        Ed_PorsantPrice->SetValue(MsFactor.FieldByName(u"MarketManPrice").AsCurrency());
    }
    // With false this can fill in the percentage but writes nothing, so loading the header does
    // not lead back to WritePorsant.
    CalcPorsant(false);
    Ed_Takhfif->SetValue(field(MsFactor, u"Takhfif"));
    ShowFinalMande();
}

// Computes with a signed balance, a debt of the party being positive, and shows the result as a
// plain amount with its side. Take an earlier debt of 300,000, an invoice of 1,000,000 and money
// of 400,000. A receipt gives 300,000 + 1,000,000 - 400,000 = 900,000 on the debtor side; a
// payment gives 300,000 - 1,000,000 + 400,000 = -300,000, shown as 300,000 on the creditor side.
void TFGetVajh::ShowFinalMande()
{
    Currency s = call_.L_SH_MANDE;
    if (call_.Tashkhis.trimmed() == QStringLiteral("بس"))
        s = -s;
    // The opener's price stands in when the header was not read; field alone would give zero and
    // make the invoice vanish from the balance.
    const Currency invoice = MsFactor.Active() && !MsFactor.IsEmpty() ? field(MsFactor, u"TotPrice") : call_.Ed_FactorPrice;
    const Currency moneyTotal = HeaderMoney(u"Tot_Vajh");
    const Currency rest = IsPayment() ? s - invoice + moneyTotal : s + invoice - moneyTotal;
    L_FinalMande->setText(money(rest < Currency() ? -rest : rest));
    // A balance of exactly zero has no side, and the label is emptied.
    L_FinalSide->setText(rest > Currency() ? QStringLiteral("بد") : rest < Currency() ? QStringLiteral("بس") : QString());
}

// Turns the percentage into an amount of whole rials, taken from the goods' total less the
// discounts already given on the lines. With SumPrice 1,000,000, line discounts of 100,000 and 5
// percent, the discount is 45,000. A zero percentage clears the discount; a percentage that cannot
// be applied, as when SumPrice is zero, leaves the amount as it is.
void TFGetVajh::CalcTakhfif()
{
    const Currency percent = Ed_TakhfifPercent->Value();
    if (SumPrice > Currency() && percent > Currency())
        Ed_Takhfif->SetValue(((SumPrice - TakhfifKala) * percent / 100).RoundedToRial());
    else if (percent.IsZero())
        Ed_Takhfif->SetValue(Currency());
    WriteTakhfif();
    Ed_Takhfif->setFocus();
}

// Stores the amount in the box as the invoice's discount, whether it was typed or computed from
// the percentage.
void TFGetVajh::WriteTakhfif()
{
    if (loading_)
        return;
    // Text that is not a number counts as zero.
    const Currency amount = Ed_Takhfif->TryValue().value_or(Currency());
    // Skips the write when the header already has this amount, since Enter and the loss of focus
    // both lead here.
    if (amount == field(MsFactor, u"Takhfif"))
        return;
    RunOperation(IsService() ? kGetVajhDiscountS : kGetVajhDiscount,
                 {{QStringLiteral("Takhfif"), QVariant::fromValue(amount)}, {QStringLiteral("Id"), TmpFactorId}}, kWho);
    // Reads the header even if the write failed, so the box returns to the stored discount.
    LoadFactorHead();
}

void TFGetVajh::SetTaxChecked(bool on)
{
    // Setting the box to the state it has runs nothing; a change runs ApplyTax.
    Cb_Tax->setChecked(on);
}

// Recomputes tax and duty on the invoice's lines, or sets them to zero when the box is off. For
// goods the result is cut, not rounded: 1,000,555 at 9 percent is 90,049.95 and becomes 90,049.
void TFGetVajh::ApplyTax(bool on)
{
    // A toggle that arrives while the write is still running is dropped, so that two
    // recalculations do not nest.
    if (taxBusy_)
        return;
    taxBusy_ = true;
    RunOperation(IsService() ? ServiceLinesTaxOperation() : kGetVajhTax, {{QStringLiteral("On"), on}, {QStringLiteral("Id"), TmpFactorId}}, kWho);
    LoadFactorHead();
    taxBusy_ = false;
}

// Opens the picker of additions or deductions for this kind of invoice. The picker gets the goods'
// total after line discounts and the sum chosen so far; its choices reach the boxes through the
// header, not through the picker's own fields.
void TFGetVajh::OpenOU(bool additions)
{
    if (IsService())
        return;
    const TOUKind& k = kOUKinds[KindRow()];
    TFSearchOu f(ui::MainWindow() ? ui::MainWindow() : this);
    f.setWindowTitle(QString::fromUtf8(additions ? k.addCaption : k.subCaption));
    f.N_JADVAL = additions ? k.addTable : k.subTable;
    f.TMP_FACTOR_ID = TmpFactorId;
    f.GoodsTotal = (SumPrice - TakhfifKala).ToDouble();
    f.ChosenTotal = field(MsFactor, additions ? u"Sum_Afzayandeh" : u"Sum_Kahandeh").ToDouble();
    f.OpenLists();
    ui::ExecModal(f);
    // Read again however the picker was closed.
    LoadFactorHead();
}

// The name used in the default description; empty while nobody is chosen on the page in use.
QString TFGetVajh::marketerName() const
{
    if (MarketerPages->currentIndex() == 1)
        return Cb_Personnel->currentIndex() >= 0 ? Cb_Personnel->currentText() : QString();
    // A visitor's entry shows its name, then its code.
    return Cb_Visitor->currentIndex() >= 0 ? Cb_Visitor->currentText().section(QStringLiteral(" - "), 0, 0) : QString();
}

// Fills in for a description left empty, both in WritePorsant and in the result that Confirm
// returns.
QString TFGetVajh::defaultPorsantDesc() const
{
    return QStringLiteral("حق العمل ") + marketerName() + QStringLiteral(" بابت بازاريابي فاکتور ") + QString::number(FactorNu);
}

// Links commission and percentage in both directions, on the goods' total less the overall and the
// line discounts. With a base of 900,000, 2 percent gives 18,000, which is written at once; the
// other way, 18,000 gives 2 percent. The second direction runs only while the percentage is zero,
// so a typed one is not replaced, and needs a positive base, which also rules out a division by
// zero.
void TFGetVajh::CalcPorsant(bool fromPercent)
{
    const Currency base = SumPrice - (Ed_Takhfif->TryValue().value_or(Currency()) + TakhfifKala);
    const Currency percent = Ed_PorsantPercent->Value();
    const Currency amount = Ed_PorsantPrice->TryValue().value_or(Currency());
    if (SumPrice > Currency() && percent > Currency() && fromPercent) {
        Ed_PorsantPrice->SetValue((base * percent / 100).RoundedToRial());
        WritePorsant();
    } else if (percent.IsZero() && amount > Currency() && base > Currency()) {
        Ed_PorsantPercent->SetValue(amount * 100 / base);
    }
}

// Applies the default percentage of the marketer just picked. A marketer without one leaves the
// boxes as they are, and the choice is stored with the next write of the commission.
void TFGetVajh::personnelChosen()
{
    const QVariantList d = Cb_Personnel->currentData().toList();
    const Currency def = d.value(1).value<Currency>();
    if (def > Currency()) {
        Ed_PorsantPercent->SetValue(def);
        CalcPorsant(true);
        if (Ed_PorsantPrice->Value() > Currency()) {
            // CalcPorsant has already written the price, but with the description that was in the
            // box, which may name the previous marketer. The default text for the new one is put
            // in and written a second time.
            Ed_PorsantDesc->setText(defaultPorsantDesc());
            WritePorsant();
        }
    }
}

// Stores commission, personnel marketer and description together in the header. It is reached from
// the price box, the percentage, the choice of a marketer and the Enter steps.
void TFGetVajh::WritePorsant()
{
    if (loading_)
        return;
    const Currency amount = Ed_PorsantPrice->TryValue().value_or(Currency());
    // A visitor has no code to store here; his choice goes back to the opener in Confirm.
    const QString pcode = MarketerPages->currentIndex() == 1 && Cb_Personnel->currentIndex() >= 0
                              ? Cb_Personnel->currentData().toList().value(0).toString()
                              : QString();
    QString desc = Ed_PorsantDesc->text().trimmed();
    if (desc.isEmpty())
        desc = defaultPorsantDesc();
    // Nothing is written when all three values are already stored, because leaving the price box
    // calls this each time.
    if (MsFactor.Active() && !MsFactor.IsEmpty() && amount == field(MsFactor, u"MarketManPrice")
        && pcode == MsFactor.FieldByName(u"PCode_MarketMan").AsString().trimmed()
        && desc == MsFactor.FieldByName(u"MarketManDesc").AsString())
        return;
    RunOperation(IsService() ? kGetVajhMarketerS : kGetVajhMarketer,
                 {{QStringLiteral("Price"), QVariant::fromValue(amount)}, {QStringLiteral("PCode"), pcode},
                  {QStringLiteral("MDesc"), desc}, {QStringLiteral("Id"), TmpFactorId}},
                 kWho);
    // Keeps the boxes refilled by LoadFactorHead from starting another write. Setting it back to
    // false is correct because the method does not get this far while loading_ is set.
    loading_ = true;
    LoadFactorHead();
    loading_ = false;
}

// ---------------------------------------------------------------------------------------
// The money lines

void TFGetVajh::NaghdClick()
{
    // F2 calls this without going through the button, so a button the opener has switched off must
    // be checked here as well.
    if (!PMoney->isEnabled() || !B_Naghd->isEnabled())
        return;
    // A false answer is reported as a missing cash heading. The focus goes to the way back, since
    // no cash line can be entered without one.
    if (!OpenVajhLine(TMoneyLine::Cash, {.date = Tarikh, .partyName = L_TarafHesab->text()})) {
        ShowMsg(kMsgGetVajhNoCashHeading);
        B_Back->setFocus();
        return;
    }
    ShowPage(0);
}

void TFGetVajh::ModatiClick()
{
    if (!PMoney->isEnabled() || !B_Modati->isEnabled())
        return;
    // Works like the cash line, but the message names the heading for notes.
    if (!OpenVajhLine(TMoneyLine::Cheque, {})) {
        ShowMsg(kMsgGetVajhNoNotesHeading);
        B_Back->setFocus();
        return;
    }
    ShowPage(1);
}

void TFGetVajh::VagozariClick()
{
    // The direction is checked as well, because F4 stays declared for a receipt, where the button
    // is hidden.
    if (!IsPayment() || !PMoney->isEnabled() || !B_Vagozari->isEnabled())
        return;
    OpenVajhLine(TMoneyLine::Assignment, {});
    ShowPage(2);
}

void TFGetVajh::CreditClick()
{
    if (IsPayment() || !PMoney->isEnabled() || !B_Credit->isEnabled())
        return;
    QString guy;
    TryDatabase(kWho, {}, [&] {
        // The card dialog wants the party's own code, while the window knows its account, so the
        // code is looked up by account. It stays empty for an account that belongs to no such
        // party.
        guy = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT G_Code FROM dbo.Guys_Acc WHERE Acc_Code = $1"),
                                               {AccCode_TarafHesab.trimmed()})
                  .toString();
    });
    OpenVajhLine(TMoneyLine::Card, {.partyName = L_TarafHesab->text(), .partyCode = guy});
    ShowPage(3);
}

// Ignores a page whose tab is hidden, so Ctrl+3 does nothing on a receipt and Ctrl+4 nothing on a
// payment. Changing the tab brings LinePages along.
void TFGetVajh::ShowPage(int page)
{
    if (!Tabs->isTabVisible(page))
        return;
    Tabs->setCurrentIndex(page);
}

// Takes the page number of the delete button, 0 to 2. The lists and sums are read again only if a
// line was really removed.
void TFGetVajh::DeleteVajhLine(int page)
{
    db::Query* q = page == 0 ? &MsNaghd : page == 1 ? &MsCheqe : &MsVosol;
    if (DeleteMoneyLine(TmpVajhID, *q, page == 0 ? kMsgGetVajhAskDeleteCash : kMsgGetVajhAskDeleteOther))
        RefreshVajhLines();
}

// Removes the whole money document after a question, then closes. If the deletion fails the window
// stays open with the document still in use.
void TFGetVajh::DeleteAllAndBack()
{
    if (!AskYesNo(kMsgGetVajhAskDeleteAll))
        return;
    if (!RunOperation(kGetVajhDeleteAll, {{QStringLiteral("TmpId"), TmpVajhID}}, kWho).Ok())
        return;
    // Cleared before answer, because fillBack copies the number to the opener. A number left here
    // would make the next opening continue a document that no longer exists.
    TmpVajhID = 0;
    answer(TGetVajhAnswer::DeleteAll);
}

// Offers accounting headings alone, with customers and personnel switched off, and starts from the
// creditors heading. Cancelling keeps the present payer; an answer with nothing selected clears
// it.
void TFGetVajh::SelectHazinePayer()
{
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_AccCode;
    o.demandCode = CompanyOptions().Acc_Bestan;
    o.kindIndex = 2;
    o.guysEnabled = false;
    o.personnelEnabled = false;
    const auto th = SelectTarafHesab(this, o);
    if (!th)
        return;
    if (th->TH_SelectedKind == SK_NonSelected) {
        ShowMsg(kMsgGetVajhNoParties);
        hazineAcc_.clear();
        L_HazinePayer->clear();
        return;
    }
    // What is stored must be an account code: a selected heading is one itself, and for another
    // kind the account that goes with it is taken.
    hazineAcc_ = th->TH_SelectedKind == SK_AccCode ? th->TH_Code : th->TH_Dem_AccCode;
    L_HazinePayer->setText(th->TH_Name);
}

// Lets an empty date pass, including the zero mask, since both dates are optional. A date that was
// filled in wrongly gets a message and the focus, and false holds the Enter walk or the issue.
bool TFGetVajh::checkDate(ui::SolarDateEdit* e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty() || t == QStringLiteral("0000/00/00") || e->IsEmpty() || e->IsValid())
        return true;
    ShowMsg(kMsgGetVajhBadDate);
    e->setFocus();
    return false;
}

// Runs the checks in order and stops at the first that fails, with a message or question and
// mostly with the focus where the user has to act. The check of the money document comes last,
// after what can be settled in this window.
bool TFGetVajh::CheckBeforeIssue()
{
    const int row = KindRow();
    // Here Yes means going back to fill in the reference, and No issues the return without the
    // original bill's number.
    if (!IsService() && row == 2 && Ed_RefBillNu->text().trimmed().isEmpty() && AskYesNo(kMsgGetVajhAskRefBill)) {
        Ed_RefNu->setFocus();
        return false;
    }
    // The answers are the other way round: No goes back to the discount, Yes confirms it. It is
    // asked for a goods sale alone.
    if (!IsService() && row == 0 && !Ed_Takhfif->TryValue().value_or(Currency()).IsZero() && !AskYesNo(kMsgGetVajhAskDiscount)) {
        Ed_Takhfif->setFocus();
        return false;
    }
    // A commission needs somebody to receive it. For a personnel marketer his accounts are checked
    // too; with a visitor or no commission that check is skipped.
    const bool porsant = !Ed_PorsantPrice->TryValue().value_or(Currency()).IsZero();
    const bool personnel = MarketerPages->currentIndex() == 1 && Cb_Personnel->currentIndex() >= 0;
    const bool visitor = MarketerPages->currentIndex() == 0 && Cb_Visitor->currentIndex() >= 0;
    if (porsant && personnel && !CheckPersonnelAccounts())
        return false;
    if (porsant && !personnel && !visitor) {
        ShowMsg(kMsgGetVajhNoMarketer);
        // The list is opened only when the panel is in view; a hidden one could not take the
        // focus.
        if (PMarketer->isVisible()) {
            QComboBox* c = MarketerPages->currentIndex() == 1 ? Cb_Personnel : Cb_Visitor;
            c->setFocus();
            c->showPopup();
        }
        return false;
    }
    if (!checkDate(Ed_RefDate) || !checkDate(Ed_TasviehDate))
        return false;
    // A named cheque moved on meanwhile; a payment's cash box or bank it would overdraw.
    return VajhReadyToIssue(this, TmpVajhID, IsPayment(), kWho);
}

// Hands back what a later opening of the window should start from. After a confirmation the
// percentages and the expense are cleared, because they have been used; otherwise they are kept
// for the next attempt.
void TFGetVajh::fillBack(bool ok)
{
    TGetVajhBack& b = call_.back;
    b.TmpFactorVajhID = TmpVajhID;
    b.HazineAccCode = hazineAcc_;
    b.NoteVajh = Cx_VajhDesc->text();
    if (ok) {
        b.TakhfifPercent = b.PorsantPercent = b.Hazine = Currency();
        b.CalcTaxEnable = call_.CalcTaxEnable;
        return;
    }
    const Currency tp = Ed_TakhfifPercent->Value(), pp = Ed_PorsantPercent->Value(), h = Ed_Hazine->Value();
    // A box at zero does not erase the value kept from before, so the earlier percentage returns
    // on the next opening.
    b.TakhfifPercent = tp > Currency() ? tp : call_.TakhfifPercent;
    b.PorsantPercent = pp > Currency() ? pp : call_.PorsantPercent;
    // An expense replaces the kept one only above 5,000: with 5,000 in the box the earlier value
    // stays, with 5,001 the new one is taken.
    b.Hazine = h > Currency(5000) ? h : call_.Hazine;
    b.CalcTaxEnable = Cb_Tax->isChecked();
}

// Gathers the result and closes; issuing the invoice is left to the opener, which acts on the Ok
// answer.
void TFGetVajh::Confirm()
{
    if (!CheckBeforeIssue())
        return;
    fillBack(true);
    TGetVajhResult& r = call_.result;
    // Emptied first, so that a field not set below does not carry a value from an earlier attempt.
    r = {};
    r.Hazine = Ed_Hazine->Value();
    // No selection counts as 1, the sharing by price.
    r.HazineKind = Rg_HazineKind->ItemIndex() == 0 ? 0 : 1;
    r.TaxInvoiceType = Cb_TaxInvoiceType->currentIndex() == 0 ? 1 : 2;
    r.RefNu = Ed_RefNu->text().trimmed();
    r.RefBillNu = Ed_RefBillNu->text().trimmed();
    r.RefNote = Ed_RefNote->text().trimmed();
    // An empty date leaves the result's field at its default instead of passing on the zero mask.
    if (!Ed_RefDate->IsEmpty() && Ed_RefDate->IsValid())
        r.RefShDate = Ed_RefDate->Date();
    if (!Ed_TasviehDate->IsEmpty() && Ed_TasviehDate->IsValid())
        r.TasviehShDate = Ed_TasviehDate->Date();
    const Currency porsant = Ed_PorsantPrice->Value();
    // A personnel marketer is returned only together with a positive commission; the stored header
    // has the same three values from WritePorsant.
    if (PMarketer->isVisible() && MarketerPages->currentIndex() == 1 && Cb_Personnel->currentIndex() >= 0 && porsant > Currency()) {
        r.PCode_MarketMan = Cb_Personnel->currentData().toList().value(0).toString();
        r.MarketManDesc = Ed_PorsantDesc->text().trimmed().isEmpty() ? defaultPorsantDesc() : Ed_PorsantDesc->text().trimmed();
        r.MarketManPrice = porsant;
    }
    // A visitor is returned with or without a commission, along with his agreement. No test of the
    // panel is needed: while it is hidden the list was never filled and its index is -1.
    if (MarketerPages->currentIndex() == 0 && Cb_Visitor->currentIndex() >= 0) {
        const QVariantList d = Cb_Visitor->currentData().toList();
        r.VisitorCode = d.value(0).toString();
        r.AgreeID = d.value(1).toInt();
        r.CalcType = d.value(2).toString();
    }
    answer_ = TGetVajhAnswer::Ok;
    // Set before closing, so that the close handler does not fill the answers a second time.
    answered_ = true;
    CloseScreen();
}

// The money document stays as it is, and its number goes back for the next opening.
void TFGetVajh::BackToFactor() { answer(TGetVajhAnswer::Back); }

// The common end of going back and of deleting everything; both keep the typed values for another
// attempt.
void TFGetVajh::answer(TGetVajhAnswer a)
{
    fillBack(false);
    answer_ = a;
    answered_ = true;
    CloseScreen();
}

// Goes to the first open panel in the order of the closing details, then to the money, and to the
// confirm button when nothing else is open.
void TFGetVajh::focusFirst()
{
    if (PTax->isVisible() && Cb_Tax->isEnabled())
        Cb_Tax->setFocus();
    else if (PTakhfif->isVisible() && PTakhfif->isEnabled())
        Ed_Takhfif->setFocus();
    else if (POU->isVisible() && POU->isEnabled())
        Ed_Afzayandeh->setFocus();
    else if (PMarketer->isVisible()) {
        QComboBox* c = MarketerPages->currentIndex() == 1 ? Cb_Personnel : Cb_Visitor;
        c->setFocus();
    } else if (PRef->isVisible())
        Ed_RefNu->setFocus();
    else if (PHazine->isVisible() && PHazine->isEnabled())
        Ed_Hazine->setFocus();
    else if (B_Naghd->isEnabled() && PMoney->isEnabled())
        B_Naghd->setFocus();
    else
        B_Confirm->setFocus();
}

// Runs when the window is up, since focusFirst relies on isVisible. The tax is switched on last
// for goods sales and sale returns, even if the opener's CalcTaxEnable was off; if the box was
// already on, nothing is recalculated.
void TFGetVajh::FormShow()
{
    ShowFinalMande();
    ShowPage(0);
    focusFirst();
    // The invoice form's sales and sale returns are taxed from the start.
    if (!IsService() && (call_.FactorKind == Type_Factors::F_Fo || call_.FactorKind == Type_Factors::F_BFO))
        SetTaxChecked(true);
}

// Moves to the first open panel from the given step on: 1 discount, 2 additions, 3 marketer, 4
// reference, 5 expenses, and beyond that the money or the confirm button. Closed panels are passed
// over: EnterKey(2) without additions and deductions goes to the marketer and opens the list. The
// callers pass the step after their own, so renumbering a panel changes them too.
void TFGetVajh::EnterKey(int step)
{
    if (step <= 1 && PTakhfif->isVisible() && PTakhfif->isEnabled()) {
        Ed_TakhfifPercent->setFocus();
        return;
    }
    if (step <= 2 && POU->isVisible() && POU->isEnabled()) {
        Ed_Afzayandeh->setFocus();
        return;
    }
    if (step <= 3 && PMarketer->isVisible()) {
        QComboBox* c = MarketerPages->currentIndex() == 1 ? Cb_Personnel : Cb_Visitor;
        c->setFocus();
        c->showPopup();
        return;
    }
    if (step <= 4 && PRef->isVisible()) {
        Ed_RefNu->setFocus();
        return;
    }
    if (step <= 5 && PHazine->isVisible() && PHazine->isEnabled()) {
        Ed_Hazine->setFocus();
        return;
    }
    if (B_Naghd->isEnabled() && PMoney->isEnabled())
        B_Naghd->setFocus();
    else
        B_Confirm->setFocus();
}

void TFGetVajh::declareKeys()
{
    // The keys are the window's before any of its boxes sees them; the money keys only while
    // the money area is open.
    const auto money = [this] { return PMoney->isEnabled(); };
    // Chosen when the key is pressed, because the page is not known yet when the constructor
    // declares the keys.
    const auto marketer = [this] { return MarketerPages->currentIndex() == 1 ? static_cast<QWidget*>(Cb_Personnel) : Cb_Visitor; };
    // Shift with a digit of the main row (the digit or its sign, as the layout gives it) goes
    // to the closing details' panel of that digit, when it is shown.
    const struct {
        int digit, sign;
        // Returns null for a hidden panel, and the key then moves nothing.
        std::function<QWidget*()> target;
    } panels[] = {
        {Qt::Key_3, Qt::Key_NumberSign, [this] { return PTax->isVisible() ? static_cast<QWidget*>(Cb_Tax) : nullptr; }},
        {Qt::Key_4, Qt::Key_Dollar, [this] { return PTakhfif->isVisible() ? static_cast<QWidget*>(Ed_TakhfifPercent) : nullptr; }},
        {Qt::Key_5, Qt::Key_Percent, [this] { return POU->isVisible() ? static_cast<QWidget*>(Ed_Afzayandeh) : nullptr; }},
        {Qt::Key_6, Qt::Key_AsciiCircum, [this, marketer] { return PMarketer->isVisible() ? marketer() : nullptr; }},
        {Qt::Key_7, Qt::Key_Ampersand, [this] { return PRef->isVisible() ? static_cast<QWidget*>(Ed_RefNu) : nullptr; }},
        {Qt::Key_8, Qt::Key_Asterisk, [this] { return PHazine->isVisible() ? static_cast<QWidget*>(Ed_Hazine) : nullptr; }},
    };
    using M = TKeyMods;
    // F6 stands twice: with the focus in the reference note it opens the list of reasons,
    // otherwise it goes to the money's note. The entry with the condition stands first.
    QList<TDocumentKey> keys{
        {Qt::Key_S, M::OnlyCtrl, [this] { Confirm(); }},
        {Qt::Key_F5, M::None, [this] { Confirm(); }},
        {Qt::Key_Escape, M::Any, [this] { BackToFactor(); }},
        {Qt::Key_Delete, M::None, [this] { DeleteAllAndBack(); }},
        {Qt::Key_F2, M::None, [this, money] { if (money()) NaghdClick(); }},
        {Qt::Key_F3, M::None, [this, money] { if (money()) ModatiClick(); }},
        {Qt::Key_F4, M::None, [this, money] { if (money()) VagozariClick(); }},
        {Qt::Key_F7, M::None, [this, money] { if (money()) CreditClick(); }},
        {Qt::Key_F6, M::None, [this] { B_RefNote->click(); }, [this] { return Ed_RefNote->hasFocus(); }},
        {Qt::Key_F6, M::None, [this, money] { if (money()) Cx_VajhDesc->setFocus(); }},
    };
    // Qt numbers the digit keys in sequence, so page 0 gets Ctrl+1 and page 3 gets Ctrl+4, as the
    // tabs say. The page is captured by value, since the loop variable is gone when a key is
    // pressed.
    for (int page = 0; page < 4; ++page)
        keys.append({Qt::Key_1 + page, M::OnlyCtrl, [this, money, page] { if (money()) ShowPage(page); }});
    // target is copied into the key's function for the same reason: panels is local to this
    // method.
    for (const auto& p : panels)
        for (int key : {p.digit, p.sign})
            keys.append({key, M::OnlyShift, [target = p.target] {
                             if (QWidget* w = target())
                                 w->setFocus();
                         }});
    SetKeys(keys, TKeyOrder::BeforeEveryBox);

    // Enter walks through the closing details in their order.
    SetEnterSteps({
        {Cb_Tax, [this] { EnterKey(1); }},
        {Ed_TakhfifPercent, [this] { CalcTakhfif(); }},
        {Ed_Takhfif, [this] {
             // Stores the typed amount before the next step, because the commission's base is
             // computed from it.
             WriteTakhfif();
             EnterKey(2);
         }},
        {Ed_Afzayandeh, [this] {
             // When additions have been chosen already, Enter goes on to the deductions; otherwise
             // it opens the picker for them.
             if (field(MsFactor, u"Sum_Afzayandeh") > Currency())
                 Ed_Kahandeh->setFocus();
             else
                 OpenOU(true);
         }},
        {Ed_Kahandeh, [this] { EnterKey(3); }},
        FocusOnEnter(Cb_Personnel, Ed_PorsantPercent),
        FocusOnEnter(Cb_Visitor, Ed_PorsantPercent),
        {Ed_PorsantPercent, [this] { B_PorsantPercent->click(); }},
        {Ed_PorsantPrice, [this] {
             const Currency a = Ed_PorsantPrice->Value();
             const Currency base = SumPrice - (Ed_Takhfif->Value() + TakhfifKala);
             if (a > Currency()) {
                 // Here a typed price replaces the percentage even if one is set, unlike
                 // CalcPorsant(false), so the two boxes agree after the user's own amount. The
                 // test avoids a division by zero when the discounts use up the whole total.
                 if (base > Currency())
                     Ed_PorsantPercent->SetValue(a * 100 / base);
                 Ed_PorsantDesc->setText(defaultPorsantDesc());
                 WritePorsant();
                 Ed_PorsantDesc->setFocus();
             } else {
                 // Zero is written as well, to remove a commission stored before, and the
                 // description is passed over.
                 WritePorsant();
                 EnterKey(4);
             }
         }},
        {Ed_PorsantDesc, [this] {
             WritePorsant();
             EnterKey(4);
         }},
        FocusOnEnter(Ed_RefNu, Ed_RefDate),
        {Ed_RefDate, [this] {
             // The settlement date is shown for a goods sale; for the other kinds the walk goes
             // straight to the note.
             if (checkDate(Ed_RefDate))
                 (PTasvieh->isVisible() ? static_cast<QWidget*>(Ed_TasviehDate) : Ed_RefNote)->setFocus();
         }},
        {Ed_TasviehDate, [this] {
             if (checkDate(Ed_TasviehDate))
                 Ed_RefNote->setFocus();
         }},
        {Ed_RefNote, [this] { EnterKey(5); }},
        FocusOnEnter(Ed_Hazine, B_HazinePayer),
        {B_HazinePayer, [this] {
             // The first Enter asks for a missing payer and stays on the button; with a payer
             // known, Enter goes on to the money.
             if (hazineAcc_.isEmpty())
                 SelectHazinePayer();
             else
                 EnterKey(6);
         }},
    });
    // The additions and deductions: "+" opens their picker, Down goes from one to the other.
    for (QLineEdit* box : {Ed_Afzayandeh, Ed_Kahandeh})
        SetWidgetKeys(box, {{Qt::Key_Plus, M::Any, [this, box] { OpenOU(box == Ed_Afzayandeh); }}});
    SetWidgetKeys(Ed_Afzayandeh, {{Qt::Key_Down, M::Any, [this] { Ed_Kahandeh->setFocus(); }}});
}

// Puts the window behind GetVajhPeer, so openers reach it without knowing the class. It has to run
// before the first of them asks for it.
void RegisterGetVajh()
{
    // The direction goes to the line dialogs in their openings, not through the data module.
    GetVajhPeer() = [](QWidget* owner, TGetVajhCall& call) {
        // The window gets no Qt parent; the opener's window is handed to ExecScreenModal instead.
        // Being a local, the window is gone on return, so what outlives it is the answer and what
        // was written into the call.
        TFGetVajh f(nullptr, call);
        f.FormInit();
        ui::ExecScreenModal(&f, owner);
        // Makes sure the opener's window can be used again once this one has closed.
        if (owner)
            owner->setEnabled(true);
        return f.Answer();
    };
}
