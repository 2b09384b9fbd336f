#include "invoices/UFactor.h"

#include "core/UChanges.h"

#include "invoices/UInvoiceMoney.h"
#include "invoices/UEditBill.h"
#include "invoices/UOU.h"
#include "invoices/UNCAction.h"

#include "core/ErrorLog.h"
#include "core/UActivity.h"
#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UTemporaryHold.h"
#include "core/UTextUtils.h"
#include "goods/labels/UPrintBarcode.h"
#include "goods/search/USearchKala.h"
#include "invoices/UFactorPrintOption.h"
#include "invoices/UInvoiceAwards.h"
#include "invoices/UInvoiceDraft.h"
#include "invoices/UInvoiceLines.h"
#include "invoices/UInvoicePrices.h"
#include "invoices/USearchBasket.h"
#include "invoices/USelectFactor.h"
#include "platform/db/Field.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "platform/db/FarsiFold.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Pages.h"
#include "platform/widgets/Modal.h"
#include "shell/UDefined_Value.h"
#include "warehouse/documents/UDocumentPieces.h"
#include "warehouse/documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCloseEvent>
#include <cmath>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The set-up of each kind, in the order of TInvoiceKind.
struct TKindSetup {
    const char16_t* caption;
    const char16_t* partyButton;
    const char16_t* label;
    int help;
    const int* gridColour;
    const int* headerColour;
    bool TAccess::*note;
    bool TAccess::*handOver;
    F_kind search;
};
const TKindSetup& setupOf(TInvoiceKind k)
{
    static const TKindSetup s[] = {
        {u"ثبت فاکتور فروش", u"انتخاب خريدار", u"ف.فروش", 161011, &CompanyOptions().F_Fo_GridColor, &CompanyOptions().F_Fo_Color,
         &TAccess::User_CanSeeNote_InFo, &TAccess::User_CanSeeAnbarAgent_InFo, F_kind::FK_FO},
        {u"ثبت و صدور فاکتور خريد", u"انتخاب فروشنده", u"ف.خريد", 161010, &CompanyOptions().F_Kh_GridColor, &CompanyOptions().F_Kh_Color,
         &TAccess::User_CanSeeNote_InKH, &TAccess::User_CanSeeAnbarAgent_InKH, F_kind::FK_KH},
        {u"ثبت و صدور فاکتور برگشت از فروش", u"انتخاب خريدار", u"ف.برگشت از فروش", 161014, &CompanyOptions().F_Bfo_GridColor,
         &CompanyOptions().F_Bfo_Color, &TAccess::User_CanSeeNote_InBFO, &TAccess::User_CanSeeAnbarAgent_InBFO, F_kind::FK_BFO},
        {u"ثبت و صدور فاکتور برگشت از خريد", u"انتخاب فروشنده", u"ف.برگشت از خريد", 161013, &CompanyOptions().F_Bkh_GridColor,
         &CompanyOptions().F_Bkh_Color, &TAccess::User_CanSeeNote_InBKH, &TAccess::User_CanSeeAnbarAgent_InBKH, F_kind::FK_BKH},
    };
    return s[int(k)];
}

// An option colour is a stored 0x00BBGGRR value; 0 or below: none.
QString colourSheet(int c)
{
    if (c <= 0 || c > 0xFFFFFF)
        return {};
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

const QString kNormalPartyColour = QStringLiteral("background-color: rgb(255, 255, 242);");
const QString kNotePartyColour = QStringLiteral("background-color: rgb(255, 202, 228);");

// The goods lines with their names, the line amount and the discount percent.
const char* const kLinesSql =
    "SELECT D.RowID, D.Id, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.K_Height, D.K_Width, D.K_Num, D.Price, D.Takhfif,\n"
    "       D.Sum_Price, D.K_Tax, D.K_Duty, D.K_Profit, D.K_Desc,\n"
    "       CASE WHEN D.Sum_Price <> 0 THEN round(D.Takhfif * 100 / D.Sum_Price, 2) ELSE 0 END AS DarsadTakhfif,\n"
    "       K.K_Name1, K.K_Thickness, U.Name, A.A_Name\n"
    "FROM dbo.TmpDFactor D\n"
    "JOIN dbo.KalaId K ON K.K_Code = D.K_Code\n"
    "LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
    "JOIN dbo.AnbarID A ON A.A_Code = D.A_Code\n"
    "WHERE D.Id = :TmpId AND D.K_Kind = 'F'\n"
    "ORDER BY D.RowID";

// The award lines the goods lines earned.
const char* const kAwardLinesSql =
    "SELECT D.RowID, D.KAward_PId, D.A_Code, D.K_Code, D.K_Qty1, D.Price, D.Sum_Price - D.Takhfif + D.K_Tax AS Total,\n"
    "       K.K_Name1, U.Name, A.A_Name\n"
    "FROM dbo.TmpDFactor D\n"
    "JOIN dbo.KalaId K ON K.K_Code = D.K_Code\n"
    "LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
    "JOIN dbo.AnbarID A ON A.A_Code = D.A_Code\n"
    "WHERE D.Id = :TmpId AND D.K_Kind = 'A'\n"
    "ORDER BY D.RowID";

QPushButton* sectionButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = ui::Named(new QPushButton(caption, parent), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}


QString money(const db::Query& q, const char16_t* field)
{
    return q.Active() && !q.IsEmpty() ? CurrToGroupedStr(q.FieldByName(QStringView(field)).AsCurrency()) : QStringLiteral("0");
}

} // namespace

TCapillaryDiscountFn& CapillaryDiscountPeer()
{
    static TCapillaryDiscountFn fn;
    return fn;
}

TFFactor::TFFactor(QWidget* owner, const TFactorOpen& open)
    : TQxForm(owner), Factor_CFAF(open.Factor_CFAF), kind_(invoice_kind::FromTypeFactors(open.Selected_Factor_Kind))
{
    PropertyFactor.Factor_CFAF = open.Factor_CFAF;
    setObjectName(QStringLiteral("FFactor"));
    MsTmpDFactor.SetConnection(&FDM1->MSConnection1);
    MsTmpDFactor.SetSQL(QString::fromLatin1(kLinesSql));
    MsTmpAward.SetConnection(&FDM1->MSConnection1);
    MsTmpAward.SetSQL(QString::fromLatin1(kAwardLinesSql));
    MsTmpHFactor.SetConnection(&FDM1->MSConnection1);
    MsTmpHFactor.SetSQL(QStringLiteral("SELECT Id, Items, Sum_Price, Sum_Takhfif, Tot_Takhfif, Tot_Price, Sum_Tax, Sum_Profit "
                                       "FROM dbo.TmpHFactor WHERE Id = :Id"));

    auto* root = new QVBoxLayout(this);

    // The header.
    auto* head = ui::Named(new QFrame(this), "P_Header");
    head->setFrameShape(QFrame::StyledPanel);
    head->setAutoFillBackground(true);
    auto* g = new QGridLayout(head);
    auto label = [&](const QString& t) { return new QLabel(t, head); };
    Label50 = ui::Named(new QLabel(head), "Label50");
    QFont bold = Label50->font();
    bold.setBold(true);
    Label50->setFont(bold);
    EdTarikh = ui::Named(new ui::SolarDateEdit(head, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    Edit1 = ui::Named(new ui::LatinEdit(head, 12, QStringLiteral("0-9")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    cxLookupAnbar = ui::Named(new ui::LookupBox(head), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل")},
                                  {QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    dxButton6 = ui::Named(new QPushButton(head), "dxButton6");
    dxButton6->setFocusPolicy(Qt::NoFocus);
    Label12 = ui::Named(new QLabel(head), "Label12");
    Label12->setAutoFillBackground(true);
    Label12->setMinimumWidth(220);
    Label12->setFrameShape(QFrame::Panel);
    Label12->installEventFilter(this);
    Tashkhis = ui::Named(new QLabel(head), "Tashkhis");
    L_SH_MANDE = ui::Named(new QLabel(head), "L_SH_MANDE");
    L_SH_MANDE->setLayoutDirection(Qt::LeftToRight);
    L_SH_MANDE->setMinimumWidth(110);
    L_SH_MANDE->setFrameShape(QFrame::Panel);
    L_SH_MANDE->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
    Label19 = ui::Named(new QLabel(head), "Label19");
    Label23 = ui::Named(new QLabel(head), "Label23");
    P_Address = ui::Named(new QFrame(head), "P_Address");
    auto* addr = new QHBoxLayout(P_Address);
    addr->setContentsMargins(0, 0, 0, 0);
    E_WalkInName = ui::Named(new QLineEdit(P_Address), "E_WalkInName");
    E_WalkInName->setMaxLength(60);
    E_WalkInTel = ui::Named(new QLineEdit(P_Address), "E_WalkInTel");
    E_WalkInTel->setMaxLength(30);
    E_WalkInTel->setLayoutDirection(Qt::LeftToRight);
    addr->addWidget(new QLabel(QStringLiteral("نام :"), P_Address));
    addr->addWidget(E_WalkInName, 1);
    addr->addWidget(new QLabel(QStringLiteral("تلفن :"), P_Address));
    addr->addWidget(E_WalkInTel);
    addr->addWidget(new QLabel(QStringLiteral("آدرس :"), P_Address));
    cxTextEdit3 = ui::Named(new QLineEdit(P_Address), "cxTextEdit3");
    addr->addWidget(cxTextEdit3, 2);
    B_PhoneBook = ui::Named(new QPushButton(P_Address), "B_PhoneBook");
    B_PhoneBook->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    B_PhoneBook->setToolTip(QStringLiteral("ثبت مشخصات مشتري در درفترچه تلفن"));
    B_PhoneBook->setFocusPolicy(Qt::NoFocus);
    addr->addWidget(B_PhoneBook);
    P_Address->setVisible(false);
    cxTextEdit2 = ui::Named(new QLineEdit(head), "cxTextEdit2");

    g->addWidget(Label50, 0, 0);
    g->addWidget(label(QStringLiteral("تاريخ :")), 0, 1);
    g->addWidget(EdTarikh, 0, 2);
    g->addWidget(label(QStringLiteral("شماره :")), 0, 3);
    g->addWidget(Edit1, 0, 4);
    g->addWidget(label(QStringLiteral("انبار (Ctrl+F2) :")), 0, 5);
    g->addWidget(cxLookupAnbar, 0, 6);
    auto* party = new QHBoxLayout;
    party->addWidget(dxButton6);
    party->addWidget(Label12, 1);
    party->addWidget(label(QStringLiteral("مانده :")));
    party->addWidget(L_SH_MANDE);
    party->addWidget(Tashkhis);
    party->addWidget(label(QStringLiteral("تلفن :")));
    party->addWidget(Label19);
    party->addWidget(label(QStringLiteral("اعتبار :")));
    party->addWidget(Label23);
    g->addLayout(party, 1, 0, 1, 7);
    g->addWidget(P_Address, 2, 0, 1, 7);
    g->addWidget(label(QStringLiteral("شرح(F6):")), 3, 0);
    g->addWidget(cxTextEdit2, 3, 1, 1, 6);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    g->setColumnStretch(6, 2);
    root->addWidget(head);

    // The pages: the goods search, the details, the expense centre.
    Pages = ui::Named(new QTabWidget(this), "Pages");
    Tb_Search = ui::Named(new QWidget(Pages), "Tb_Search");
    auto* sp = new QHBoxLayout(Tb_Search);
    sp->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), Tb_Search));
    cxTextEdit1 = ui::Named(new QLineEdit(Tb_Search), "cxTextEdit1");
    sp->addWidget(cxTextEdit1, 1);
    L_NotFound = ui::Named(new QLabel(Tb_Search), "L_NotFound");
    L_NotFound->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    L_NotFound->setVisible(false);
    sp->addWidget(L_NotFound);
    Pages->addTab(Tb_Search, QStringLiteral("جستجو (Ctrl+1)"));
    Tb_Detail = ui::Named(new QWidget(Pages), "Tb_Detail");
    auto* dp = new QGridLayout(Tb_Detail);
    CX_Ranande = ui::Named(new QLineEdit(Tb_Detail), "CX_Ranande");
    CX_Anbar = ui::Named(new QLineEdit(Tb_Detail), "CX_Anbar");
    CX_Ranande->setMaxLength(35);
    CX_Anbar->setMaxLength(35);
    cxDesc = ui::Named(new QLineEdit(Tb_Detail), "cxDesc");
    // Each hand-over name with its picker button (F2 in the box).
    const auto withPicker = [&](QLineEdit* box, const char* name) {
        auto* w = new QWidget(Tb_Detail);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(box, 1);
        auto* b = ui::Named(new QPushButton(QStringLiteral("..."), w), name);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("F2"));
        b->setFixedWidth(28);
        l->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, box] { PickHandOverName(box); });
        return w;
    };
    dp->addWidget(new QLabel(QStringLiteral("تحويل دهنده :"), Tb_Detail), 0, 0);
    dp->addWidget(withPicker(CX_Ranande, "B_Ranande"), 0, 1);
    dp->addWidget(new QLabel(QStringLiteral("تحويل گيرنده :"), Tb_Detail), 0, 2);
    dp->addWidget(withPicker(CX_Anbar, "B_Anbar"), 0, 3);
    dp->addWidget(new QLabel(QStringLiteral("توضيحات :"), Tb_Detail), 1, 0);
    dp->addWidget(cxDesc, 1, 1, 1, 3);
    P_Driver = ui::Named(new QWidget(Tb_Detail), "P_Driver");
    auto* drv = new QHBoxLayout(P_Driver);
    drv->setContentsMargins(0, 0, 0, 0);
    drv->addWidget(new QLabel(QStringLiteral("راننده :"), P_Driver));
    cxLookupDrivery = ui::Named(new ui::LookupBox(P_Driver), "cxLookupDrivery");
    cxLookupDrivery->SetClearable(true);
    drv->addWidget(cxLookupDrivery, 1);
    dp->addWidget(P_Driver, 2, 0, 1, 4);
    Pages->addTab(Tb_Detail, QStringLiteral("جزئيات (Ctrl+2)"));
    Tb_Expense = ui::Named(new QWidget(Pages), "Tb_Expense");
    auto* ep = new QHBoxLayout(Tb_Expense);
    ep->addWidget(new QLabel(QStringLiteral("مرکز هزينه :"), Tb_Expense));
    LookupMH = ui::Named(new ui::LookupBox(Tb_Expense), "LookupMH");
    LookupMH->SetClearable(true);
    ep->addWidget(LookupMH, 1);
    Pages->addTab(Tb_Expense, QStringLiteral("مرکز هزينه"));
    ui::FollowCurrentPage(Pages);
    root->addWidget(Pages);

    // The line commands (sections 0 … 7) and the grid.
    cxHeader1 = ui::Named(new QWidget(this), "cxHeader1");
    auto* bar = new QHBoxLayout(cxHeader1);
    bar->setContentsMargins(0, 0, 0, 0);
    B_Details = sectionButton(cxHeader1, "B_Details", QStringLiteral("Shift+F5 = جزئيات"));
    B_Serials = sectionButton(cxHeader1, "B_Serials", QStringLiteral("Shift+F8 = سريال"));
    B_Expiry = sectionButton(cxHeader1, "B_Expiry", QStringLiteral("Shift+F7 = سري ساخت"));
    B_Models = sectionButton(cxHeader1, "B_Models", QStringLiteral("Shift+F6 = طرح"));
    B_Edit = sectionButton(cxHeader1, "B_Edit", QStringLiteral("F4 = اصلاح"));
    B_Delete = sectionButton(cxHeader1, "B_Delete", QStringLiteral("F3 = حذف"));
    B_Basket = sectionButton(cxHeader1, "B_Basket", QStringLiteral("Shift+F2 = سبد کالا"));
    B_Add = sectionButton(cxHeader1, "B_Add", QStringLiteral("F2 = اضافه کردن کالا"));
    for (QPushButton* b : {B_Add, B_Basket, B_Delete, B_Edit, B_Models, B_Expiry, B_Serials, B_Details})
        bar->addWidget(b);
    // The goods baskets come with their own screen.
    B_Basket->setEnabled(false);
    bar->addStretch(1);
    E_FSearch = ui::Named(new QLineEdit(cxHeader1), "E_FSearch");
    E_FSearch->setPlaceholderText(QStringLiteral("جستجو در اقلام فاکتور"));
    But_FSerach = ui::Named(new QPushButton(QStringLiteral("F7"), cxHeader1), "But_FSerach");
    But_FSerach->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(E_FSearch);
    bar->addWidget(But_FSerach);
    root->addWidget(cxHeader1);

    const bool details = (Installation().BusinessKind >= 2 && Installation().BusinessKind <= 6) || Installation().BusinessKind == 12;
    B_Details->setEnabled(details);
    if (!details)
        B_Details->setVisible(false);
    const bool dims = Installation().BusinessKind == 4 || Installation().BusinessKind == 5;
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    // Every amount column fits the standard screen width.
    cxGrid1->horizontalHeader()->setMinimumSectionSize(45);
    cxGrid1->SetColumns({
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 85},
        {.field = QStringLiteral("K_Code"), .caption = QStringLiteral("کد کالا"), .width = 80, .visible = false},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 170},
        {.field = QStringLiteral("K_Thickness"), .caption = QStringLiteral("ضخامت"), .width = 55, .visible = dims},
        {.field = QStringLiteral("K_Width"), .caption = QStringLiteral("طول"), .width = 55, .visible = dims},
        {.field = QStringLiteral("K_Height"), .caption = QStringLiteral("عرض"), .width = 55, .visible = dims},
        {.field = QStringLiteral("K_Num"), .caption = QStringLiteral("تعداد"), .width = 55, .visible = dims},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 60, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 50},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد بسته"), .width = 60, .visible = CompanyOptions().P_WithR2},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("فی"), .width = 90},
        {.field = QStringLiteral("DarsadTakhfif"), .caption = QStringLiteral("٪ تخفيف"), .width = 55},
        {.field = QStringLiteral("Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 75, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("K_Profit"), .caption = QStringLiteral("سود"), .width = 80, .visible = false},
        {.field = QStringLiteral("K_Tax"), .caption = QStringLiteral("ماليات"), .width = 70, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("K_Duty"), .caption = QStringLiteral("عوارض"), .width = 65, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("مبلغ"), .width = 100, .summary = grid::SummaryKind::Sum},
    });
    cxGrid1->SetDataSet(&MsTmpDFactor);
    cxGrid1->SetFooterVisible(true);
    // The lines short in stock after a refused issue, in the warning colours.
    cxGrid1->SetRowColours([this](const db::DataSet& ds, int viewRow, QColor& bg, QColor& fg) {
        if (!CheckItemColor)
            return false;
        const QString a = ds.ViewValue(viewRow, ds.FieldByName(u"A_Code").Index()).toString().trimmed();
        const QString k = ds.ViewValue(viewRow, ds.FieldByName(u"K_Code").Index()).toString().trimmed();
        if (!ShortGoods.contains({a, k}))
            return false;
        bg = QColor(255, 179, 217);
        fg = QColor(145, 0, 0);
        return true;
    });
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    cxGrid1->RestoreLayout();
    cxGrid1->installEventFilter(this);
    // The goods lines, and the award lines on their own tab.
    cxGridLevels = ui::Named(new QTabWidget(this), "cxGridLevels");
    cxGridLevels->addTab(cxGrid1, QStringLiteral("کالاها"));
    cxGridAward = ui::Named(new grid::GridView(cxGridLevels), "cxGridAward");
    cxGridAward->SetColumns({
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 200},
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 110},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 70},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 60},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("فی"), .width = 100},
        {.field = QStringLiteral("Total"), .caption = QStringLiteral("مبلغ"), .width = 110},
    });
    cxGridAward->SetDataSet(&MsTmpAward);
    // The award lines with their change and delete buttons.
    const TAwardPage award = NewAwardPage(cxGridLevels, cxGridAward, [this](TAwardLineCommand c) {
        TvAwardColumn1PropertiesButtonClick(c == TAwardLineCommand::Delete ? 0 : 1);
    });
    B_AwardEdit = award.edit;
    B_AwardDelete = award.remove;
    QWidget* awardPage = award.page;
    cxGridLevels->addTab(awardPage, QStringLiteral("کالاهاي جايزه"));
    // The line commands are the goods lines': off while the award lines are shown.
    connect(cxGridLevels, &QTabWidget::currentChanged, this,
            [this](int i) { cxHeader1->setEnabled(i == 0); });
    root->addWidget(cxGridLevels, 1);

    // The totals and the commands.
    auto* foot = new QHBoxLayout;
    auto total = [&](const char* name, const QString& caption) {
        foot->addWidget(new QLabel(caption, this));
        auto* l = ui::Named(new QLabel(QStringLiteral("0"), this), name);
        l->setFrameShape(QFrame::Panel);
        l->setMinimumWidth(100);
        l->setLayoutDirection(Qt::LeftToRight);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
        foot->addWidget(l);
        return l;
    };
    L_TmpId = ui::Named(new QLabel(this), "L_TmpId");
    L_Items = ui::Named(new QLabel(this), "L_Items");
    foot->addWidget(L_TmpId);
    foot->addWidget(L_Items);
    foot->addStretch(1);
    cxSumPrice = total("cxSumPrice", QStringLiteral("جمع کل :"));
    cxTotTakhfif = total("cxTotTakhfif", QStringLiteral("تخفيف :"));
    CxTax = total("CxTax", QStringLiteral("ماليات و عوارض :"));
    cxTotPrice = total("cxTotPrice", QStringLiteral("قابل پرداخت :"));
    root->addLayout(foot);
    // The commands in a row of their own under the totals, each shown whole.
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    B_Issue = ui::Named(new QPushButton(QStringLiteral("صدور Ctrl+S"), this), "B_Issue");
    B_Issue->setFocusPolicy(Qt::TabFocus);
    commands->addWidget(B_Issue);
    B_IssuePrint = ui::Named(new QPushButton(QStringLiteral("صدور و چاپ Ctrl+P"), this), "B_IssuePrint");
    B_IssuePrint->setFocusPolicy(Qt::TabFocus);
    commands->addWidget(B_IssuePrint);
    buildDraftCommands();
    buildSourceCommands();
    buildKindCommands();
    buildPartyCommands();
    commands->addWidget(B_More);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    B_Back->setFocusPolicy(Qt::TabFocus);
    commands->addWidget(B_Back);
    root->addLayout(commands);

    // The goods-line entry.
    Entry = new TGoodsLineEntry(this, cxTextEdit1, &FDM1->MsKalaExits);
    Entry->amounts = true;
    Entry->grid = cxGrid1;
    Entry->tempId = [this] { return TmpFaktorID; };
    Entry->warehouse = [this] { return cxLookupAnbar->KeyValue().toString(); };
    Entry->askWarehouse = [this] {
        cxLookupAnbar->setFocus();
        cxLookupAnbar->DropDown();
    };
    Entry->reopenList = [this] { EnsureWarehouseGoods(); };
    Entry->searchAllowed = [this] { return cxHeader1->isEnabled(); };
    Entry->lineDialog = [this](TLineDraft& d) { return lineDialog(d); };
    Entry->linesChanged = [this](double row) {
        // A goods line written: its award lines anew for its quantity.
        if (ShowLAward && row > 0)
            TryDatabase(objectName(), kMsgInsertFailed, [&] { TAwardEngine().RebuildAwardsOfRow(awardDocument(), row); });
        refreshLines(row);
        ApplyCapillaryDiscount();
    };
    Entry->notFoundChanged = [this](int n) {
        NotFoundBarcodeCount = n;
        L_NotFound->setText(QStringLiteral("تعداد کالاي يافت نشده : ") + QString::number(n));
        L_NotFound->setVisible(n > 0);
    };
    Entry->beforeLookup = [this](const QString& text) { return ScaleBarcodeEnter(text); };
    buildBarcodeReaderBox();
    Entry->quickPrice = [this](const TLineGoods&) {
        return DefaultKalaPrice(kind_, DefaultPriceGoodsOf(FDM1->MsKalaExits),
                                {GuyCodeTarafHesab, AccCodeTarafHesab, GroupId});
    };

    // Signals.
    connect(dxButton6, &QPushButton::clicked, this, &TFFactor::dxButton6Click);
    connect(B_Add, &QPushButton::clicked, this, [this] { Entry->OpenSearch(); });
    connect(B_Delete, &QPushButton::clicked, this, &TFFactor::DeleteLine);
    connect(B_Edit, &QPushButton::clicked, this, &TFFactor::EditLine);
    connect(B_Details, &QPushButton::clicked, this, [this] { ShowLineDetail(0); });
    connect(B_Serials, &QPushButton::clicked, this, [this] { ShowLineDetail(1); });
    connect(B_Expiry, &QPushButton::clicked, this, [this] { ShowLineDetail(2); });
    connect(B_Models, &QPushButton::clicked, this, [this] { ShowLineDetail(3); });
    connect(But_FSerach, &QPushButton::clicked, this, &TFFactor::But_FSerachClick);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_PhoneBook, &QPushButton::clicked, this, &TFFactor::SaveWalkInToPhoneBook);
    connect(B_Issue, &QPushButton::clicked, this, [this] { IssueCommand(); });
    connect(B_IssuePrint, &QPushButton::clicked, this, [this] { IssuePrintCommand(); });
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] {
        cxTextEdit1->clear();
        goodsStale_ = true;
    });
    connect(cxLookupAnbar, &QComboBox::activated, this, [this] {
        if (cxLookupAnbar->HasChoice())
            focusSearch();
    });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, [this] { ShowLineStock(); });
    connect(E_WalkInName, &QLineEdit::textEdited, this, [this](const QString& t) { Label12->setText(t); });
    connect(cxTextEdit2, &QLineEdit::textEdited, this, &TFFactor::CompleteDescription);
    // The bottom tabs: the goods search, the details' notes, the cost centres read again.
    connect(Pages, &QTabWidget::currentChanged, this, [this] {
        QWidget* page = Pages->currentWidget();
        if (page == Tb_Search) {
            cxTextEdit1->setFocus();
        } else if (page == Tb_Detail) {
            cxDesc->setFocus();
        } else if (page == Tb_Expense) {
            if (LookupMH->ListSource())
                TryDatabase(objectName(), {}, [&] { LookupMH->Reload(); });
            LookupMH->setFocus();
        }
    });
    SetGoodsLayoutMenu(this, cxGrid1);
    connect(E_WalkInTel, &QLineEdit::textEdited, this, [this](const QString& t) { Label19->setText(t); });

    for (QWidget* w : {static_cast<QWidget*>(EdTarikh), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(cxLookupAnbar), static_cast<QWidget*>(cxTextEdit2),
                       static_cast<QWidget*>(E_FSearch), static_cast<QWidget*>(cxTextEdit1),
                       static_cast<QWidget*>(E_WalkInName), static_cast<QWidget*>(E_WalkInTel),
                       static_cast<QWidget*>(cxTextEdit3), static_cast<QWidget*>(cxDesc),
                       static_cast<QWidget*>(CX_Ranande), static_cast<QWidget*>(CX_Anbar)})
        w->installEventFilter(this);
    setTabOrder(EdTarikh, Edit1);
    setTabOrder(Edit1, cxLookupAnbar);
    setTabOrder(cxLookupAnbar, cxTextEdit2);
    setTabOrder(cxTextEdit2, cxTextEdit1);
    setTabOrder(cxTextEdit1, cxGrid1);

    // The keys, previewed before the boxes see them. Print, baskets, the kind menu, the
    // further features and the party statement come with their own commands.
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::Key_Escape), [this] { CloseScreen(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { IssueCommand(); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_S), [this] { IssueIntoChosenVoucher(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { IssuePrintCommand(); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_P), [this] { SodorWithPrintOption(); }},
        {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_S), [this] { SendFax = true; Sodor_ChapExecute(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { dxButton6Click(); }},
        {QKeySequence(Qt::Key_F3), [this] { DeleteLine(); }},
        {QKeySequence(Qt::Key_F4), [this] { EditLine(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { cxLookupAnbar->setFocus(); cxLookupAnbar->DropDown(); }},
        {QKeySequence(Qt::Key_F2), [this] {
             // In a hand-over name box: its picker; elsewhere the goods search.
             QWidget* at = focusWidget();
             if (at == CX_Ranande || at == CX_Anbar)
                 PickHandOverName(static_cast<QLineEdit*>(at));
             else if (cxHeader1->isEnabled())
                 Entry->OpenSearch();
         }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F5), [this] { if (B_Details->isEnabled()) ShowLineDetail(0); else ShowBarcodeReaderBox(); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { if (B_Serials->isEnabled()) ShowLineDetail(1); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F7), [this] { if (B_Expiry->isEnabled()) ShowLineDetail(2); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { if (B_Models->isEnabled()) ShowLineDetail(3); }},
        {QKeySequence(Qt::Key_F6), [this] { cxTextEdit2->setFocus(); }},
        {QKeySequence(Qt::Key_F7), [this] { But_FSerachClick(); }},
        {QKeySequence(Qt::Key_Asterisk), [this] { ShowFactorProfit(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_1), [this] { Pages->setCurrentWidget(Tb_Search); }},
        {QKeySequence(Qt::CTRL | Qt::Key_2), [this] { Pages->setCurrentWidget(Tb_Detail); }},
        {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_1)), [this] { Pages->setCurrentWidget(Tb_Search); }},
        {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_2)), [this] { Pages->setCurrentWidget(Tb_Detail); }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    // The baskets: Shift+F2 the picker, Ctrl+Shift and a letter the basket of that key.
    auto* basket = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2), this);
    basket->setContext(Qt::WidgetWithChildrenShortcut);
    connect(basket, &QShortcut::activated, this, [this] { if (cxHeader1->isEnabled()) SelectBasketToFactor(); });
    for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter) {
        auto* s = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(letter)), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, letter] {
            if (cxHeader1->isEnabled())
                InsertBasketToTmp(QChar(u'a' + (letter - Qt::Key_A)), 0, 1);
        });
    }

    // Creation: the edition, the right-to-left texts, the tax (the award lines and the
    // driver by kind, kindCommands).
    AppName = Installation().AppExeName;
    for (QLineEdit* e : {cxTextEdit2, cxTextEdit3, CX_Ranande, CX_Anbar, cxDesc, E_WalkInName})
        e->setLayoutDirection(Qt::RightToLeft);
    TryDatabase(objectName(), {}, [&] {
        auto* centres = new db::Query(&FDM1->MSConnection1);
        centres->setParent(this);
        centres->SetSQL(QStringLiteral("SELECT ExC_Code, ExC_Name FROM dbo.ExpenseCenter ORDER BY ExC_Code"));
        centres->Open();
        LookupMH->SetListSource(centres, QStringLiteral("ExC_Code"), QStringLiteral("ExC_Name"),
                                {{QStringLiteral("ExC_Name"), QStringLiteral("نام")}, {QStringLiteral("ExC_Code"), QStringLiteral("کد")}});
    });
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    NewTempInvoice();
}

void TFFactor::loadDrivers()
{
    if (cxLookupDrivery->property("loaded").toBool())
        return;
    TryDatabase(objectName(), {}, [&] {
        auto* drivers = new db::Query(&FDM1->MSConnection1);
        drivers->setParent(this);
        drivers->SetSQL(QStringLiteral("SELECT VA_ID, VA_Name, VA_NCode FROM dbo.VisitAgent WHERE VAGK_ID = 1001 ORDER BY VA_Name"));
        drivers->Open();
        cxLookupDrivery->SetListSource(drivers, QStringLiteral("VA_ID"), QStringLiteral("VA_Name"),
                                       {{QStringLiteral("VA_Name"), QStringLiteral("نام")},
                                        {QStringLiteral("VA_NCode"), QStringLiteral("کد ملي")}});
        cxLookupDrivery->setProperty("loaded", true);
    });
}

TFFactor::~TFFactor()
{
    FDM1->MsKalaExits.SetFiltered(false);
}

void TFFactor::applyKind()
{
    const TKindSetup& s = setupOf(kind_);
    setWindowTitle(QString::fromUtf16(s.caption));
    dxButton6->setText(QString::fromUtf16(s.partyButton) + QStringLiteral(" Ctrl+F3"));
    Label50->setText(QString::fromUtf16(s.label));
    HelpContext = s.help;
    if (QWidget* h = findChild<QWidget*>(QStringLiteral("P_Header")))
        h->setStyleSheet(colourSheet(*s.headerColour).isEmpty() ? QString()
                                                                : QStringLiteral("#P_Header { %1 }").arg(colourSheet(*s.headerColour)));
    const QString grid = colourSheet(*s.gridColour);
    cxGrid1->setStyleSheet(grid.isEmpty() ? QString() : QStringLiteral("QAbstractItemView { %1 }").arg(grid));
    // The description and the hand-over names by the user's rights of the kind.
    cxTextEdit2->setEnabled(UserAccess.*(s.note));
    cxDesc->setEnabled(UserAccess.*(s.note));
    CX_Ranande->setEnabled(UserAccess.*(s.handOver));
    CX_Anbar->setEnabled(UserAccess.*(s.handOver));
    Entry->searchKind = s.search;
    PCode_Tarafe_Hesab = invoice_kind::PartyOwes(kind_) ? CompanyOptions().Acc_Bedeh : CompanyOptions().Acc_Bestan;
    // The return kinds carry no line discount.
    const bool discount = kind_ == TInvoiceKind::Sale || kind_ == TInvoiceKind::Purchase;
    cxGrid1->ShowColumn(QStringLiteral("Takhfif"), discount);
    cxGrid1->ShowColumn(QStringLiteral("DarsadTakhfif"), discount);
}

void TFFactor::NewTempInvoice()
{
    Entry->ResetNotFound();
    TmpFactorVajhID = 0;
    NoteVajh.clear();
    TakhfifPercent = PorsantPercent = Hazine = Currency();
    HazineAccCode.clear();
    VisitorAgreeID = 0;
    ResetIssueHeader();
    Sum_Profit = {};
    FindVlaueInRecord = false;
    MsTmpDFactor.Close();
    MsTmpHFactor.Close();
    CodeTarafHesabType = CT_Type::Ct_NonSelected;
    GuyCodeTarafHesab.clear();
    AccCodeTarafHesab.clear();
    NameTarafHesab.clear();
    Source_Kind = TSourceKind::SK_GeneralFactor;
    Source_NU = 0;
    Source_Date = QDateTime::currentDateTime();
    Del_SourceAfterSave = false;
    GroupId = 0;
    InitPrintOption();
    applyKind();
    Edit1->setText(QString::number(nextNumber()));
    TryDatabase(objectName(), {}, [&] {
        TmpFaktorID = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
    });
    ResetInvoiceHeader();
    L_TmpId->setText(QStringLiteral("سري فاکتور : ") + QString::number(TmpFaktorID));
    refreshLines();
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
    }
}

qint64 TFFactor::nextNumber()
{
    const qint64 n = ProposeDocumentNumber(
        db::SqlText("select (coalesce(Max(") + db::SqlText::Identifier(invoice_kind::Tables(kind_).NumberColumn) +
            db::SqlText("),0)::bigint+1) As NewNum From ") + db::SqlText::Identifier(invoice_kind::Tables(kind_).Header),
        objectName());
    return n == 0 ? 1 : n;
}

void TFFactor::ResetInvoiceHeader()
{
    CalcTaxEnable = CompanyOptions().TaxIsActive;
    for (QLabel* l : {Label12, Label19, Label23, Tashkhis, L_SH_MANDE, L_Items})
        l->clear();
    P_Address->setVisible(false);
    for (QLineEdit* e : {cxTextEdit1, cxTextEdit2, cxTextEdit3, cxDesc, CX_Ranande, CX_Anbar, E_WalkInName, E_WalkInTel})
        e->clear();
    if (!P_Driver->isHidden() && cxLookupDrivery->ListSource())
        TryDatabase(objectName(), {}, [&] { cxLookupDrivery->Reload(); });
    cxLookupDrivery->setCurrentIndex(-1);
    for (QLabel* l : {cxSumPrice, cxTotTakhfif, cxTotPrice, CxTax})
        l->setText(QStringLiteral("0"));
    showPartyFace(false);
    DescGuy.clear();
    const QSignalBlocker quiet(cxLookupAnbar);
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    else
        cxLookupAnbar->setCurrentIndex(-1);
    // Read when the first goods item is looked up: a document filled from elsewhere (an
    // order's conversion) and issued at once never needs it.
    goodsStale_ = true;
}

void TFFactor::ShowTarafAddress(bool shown)
{
    // The walk-in buyer's own name, phone and address, typed on the invoice.
    P_Address->setVisible(shown);
    E_WalkInName->setText(shown ? Label12->text() : QString());
    E_WalkInTel->setText(shown ? Label19->text() : QString());
}

void TFFactor::showPartyFace(bool note)
{
    Label12->setStyleSheet(note ? kNotePartyColour : kNormalPartyColour);
    Label12->setCursor(note ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFFactor::OpenWarehouseGoods()
{
    const QString a = cxLookupAnbar->KeyValue().toString();
    if (TryDatabase(objectName(), {}, [&] { FDM1->OpenKalaList(FDM1->MsKalaExits, a); }))
        goodsStale_ = false;
}

void TFFactor::EnsureWarehouseGoods()
{
    // The list is shared with the other document windows: another may have left it on its
    // own warehouse or narrowed it.
    if (goodsStale_) {
        OpenWarehouseGoods();
        return;
    }
    const QString a = cxLookupAnbar->KeyValue().toString();
    TryDatabase(objectName(), {}, [&] { FDM1->EnsureKalaList(FDM1->MsKalaExits, a); });
}

void TFFactor::selectWarehouse(const QString& a)
{
    const QSignalBlocker quiet(cxLookupAnbar);
    cxLookupAnbar->SetKeyValue(a);
    OpenWarehouseGoods();
}

bool TFFactor::HasLines() const { return MsTmpDFactor.Active() && !MsTmpDFactor.IsEmpty(); }

void TFFactor::refreshLines(double rowId)
{
    TryDatabase(objectName(), {}, [&] {
        MsTmpDFactor.Close();
        MsTmpDFactor.ParamByName(u"TmpId").SetAsInteger(TmpFaktorID);
        MsTmpDFactor.Open();
        if (rowId > 0)
            MsTmpDFactor.Locate(u"RowID", QVariant::fromValue(qint64(rowId)));
        else
            MsTmpDFactor.Last();
        if (ShowLAward) {
            MsTmpAward.Close();
            MsTmpAward.ParamByName(u"TmpId").SetAsInteger(TmpFaktorID);
            MsTmpAward.Open();
            MsTmpAward.Last();
        }
    });
    AssighHeadTemp();
}

void TFFactor::AssighHeadTemp()
{
    TryDatabase(objectName(), {}, [&] {
        MsTmpHFactor.Close();
        MsTmpHFactor.ParamByName(u"Id").SetAsInteger(TmpFaktorID);
        MsTmpHFactor.Open();
    });
    const bool row = MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty();
    L_Items->setText(QStringLiteral("تعداد اقلام : ") + QString::number(row ? MsTmpHFactor.FieldByName(u"Items").AsInteger() : 0));
    cxSumPrice->setText(money(MsTmpHFactor, u"Sum_Price"));
    cxTotTakhfif->setText(money(MsTmpHFactor, u"Tot_Takhfif"));
    cxTotPrice->setText(money(MsTmpHFactor, u"Tot_Price"));
    CxTax->setText(money(MsTmpHFactor, u"Sum_Tax"));
    Sum_Profit = row ? MsTmpHFactor.FieldByName(u"Sum_Profit").AsCurrency() : Currency();
    CalcRunningBalance();
    CalcFactorProfit();
}

void TFFactor::focusSearch()
{
    if (cxLookupAnbar->HasChoice()) {
        Pages->setCurrentWidget(Tb_Search);
        cxTextEdit1->setFocus();
    } else {
        cxLookupAnbar->setFocus();
    }
}

void TFFactor::FormShow()
{
    Tb_Expense->setEnabled(UserAccess.F_ExpenseCenter.Any());
    Pages->setTabVisible(Pages->indexOf(Tb_Expense), UserAccess.F_ExpenseCenter.Any());
    if (Factor_CFAF == AnswerCalledResidVajhFromAnotherForm::A_No) {
        dxButton6Click();
    } else {
        // Opened on the user's behalf: the party the opener gives.
        FillTarafFromProperty();
        dxButton6->setEnabled(PropertyFactor.CanChangeGuy);
    }
    if (!CompanyOptions().Def_A_Code.trimmed().isEmpty())
        cxLookupAnbar->SetKeyValue(CompanyOptions().Def_A_Code.trimmed());
    focusSearch();
}

void TFFactor::readBalance()
{
    int status = 0;
    Currency bedeh, bestan;
    if (!TryDatabase(objectName(), {}, [&] {
            db::StoredProc sp(&FDM1->MSConnection1);
            sp.SetStoredProcName(QStringLiteral("usp_Guy_ReView;1"));
            sp.ParamByName(u"Guy_Code").SetAsString(GuyCodeTarafHesab.trimmed());
            sp.ExecProc();
            status = sp.ReturnValue().toInt();
            if (status == 0) {
                bedeh = sp.ParamByName(u"_SumBedeh").AsCurrency();
                bestan = sp.ParamByName(u"_SumBestan").AsCurrency();
            }
        }))
        return;
    if (status != 0) {
        if (status == -1)
            ShowMsg(kMsgFactorBadGuy);
        setPartyBalance(Currency(), QString());
        return;
    }
    if (bedeh < bestan)
        setPartyBalance(bestan - bedeh, kMarkCreditor);
    else if (bedeh > bestan)
        setPartyBalance(bedeh - bestan, kMarkDebtor);
    else
        setPartyBalance(Currency(), QString());
}

void TFFactor::dxButton6Click()
{
    Tashkhis->clear();
    L_SH_MANDE->clear();
    GroupId = 0;
    RefreshShared({&FDM1->TOptions}, objectName());
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = PCode_Tarafe_Hesab;
    o.kindIndex = (kind_ == TInvoiceKind::Purchase || kind_ == TInvoiceKind::PurchaseReturn) ? 1 : 0;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    if (!th)
        return;
    const bool out = invoice_kind::GoodsGoOut(kind_);
    switch (th->TH_SelectedKind) {
    case SK_GuyCode:
    case Sk_Personnel:
        CodeTarafHesabType = th->TH_SelectedKind == SK_GuyCode ? CT_Type::Ct_GuyCode : CT_Type::Ct_PersonnelCode;
        GuyCodeTarafHesab = th->TH_Code;
        AccCodeTarafHesab = th->TH_Dem_AccCode;
        NameTarafHesab = th->TH_Name;
        Label12->setText(th->TH_Name);
        Label19->setText(th->TH_Tell);
        cxTextEdit3->setText(th->TH_Addr);
        Label23->setText(PartyCreditText(th->TH_Credit));
        if (th->TH_SelectedKind == SK_GuyCode) {
            GroupId = th->TH_Group;
            GuyMobile = th->TH_Mobile;
            GuyPrintTitle = th->TH_PrintTiltel.trimmed().isEmpty() ? th->TH_Name : th->TH_PrintTiltel;
            PropertyFactor.G_Region = th->TH_Region;
            readBalance();
        }
        break;
    case SK_AccCode:
        CodeTarafHesabType = CT_Type::Ct_AccCode;
        GuyCodeTarafHesab.clear();
        AccCodeTarafHesab = th->TH_Dem_AccCode.isEmpty() ? th->TH_Code : th->TH_Dem_AccCode;
        NameTarafHesab = th->TH_Name;
        Label12->setText(th->TH_Name);
        Label19->clear();
        Label23->clear();
        cxTextEdit3->clear();
        break;
    default:
        ShowMsg(kMsgFactorNoSuitableParty);
        CodeTarafHesabType = CT_Type::Ct_NonSelected;
        GuyCodeTarafHesab.clear();
        AccCodeTarafHesab.clear();
        NameTarafHesab.clear();
        Label12->clear();
        CX_Ranande->clear();
        CX_Anbar->clear();
        break;
    }
    if (th->TH_SelectedKind != SK_NonSelected)
        (out ? CX_Anbar : CX_Ranande)->setText(th->TH_Name);
    DescGuy = th->TH_SelectedKind == SK_GuyCode ? th->Th_Desc.trimmed() : QString();
    showPartyFace(!DescGuy.isEmpty());
    ShowTarafAddress(kind_ == TInvoiceKind::Sale && th->TH_SelectedKind == SK_GuyCode && !CompanyOptions().Def_G_Code.trimmed().isEmpty() &&
               th->TH_Code.trimmed() == CompanyOptions().Def_G_Code.trimmed());
    focusSearch();
    if (kind_ == TInvoiceKind::Sale && HasLines() && th->TH_SelectedKind != SK_NonSelected &&
        AskMsg(kMsgFactorReprice, mtConfirmation, {mbYes, mbNo}) == mrYes)
        reprice();
}

// Every line at the default price for the new party and its group, one unit of work.
void TFFactor::reprice()
{
    const TInvoiceLineContext c{TmpFaktorID, kind_, QDateTime::currentDateTime(), CalcTaxEnable};
    TryDatabase(objectName(), kMsgChangeFailed, [&] {
        db::Transaction work(FDM1->MSConnection1);
        for (MsTmpDFactor.First(); !MsTmpDFactor.Eof(); MsTmpDFactor.Next()) {
            const double row = MsTmpDFactor.FieldByName(u"RowID").AsFloat();
            const std::optional<TTmpLine> line = tmpdoc::LineByRow(TmpFaktorID, row);
            if (!line)
                continue;
            db::Query goods(&FDM1->MSConnection1);
            goods.SetSQL(QStringLiteral("SELECT K_Code, K_PrKH AS List_PrKh, K_PrFo AS List_PrFo, K_PrRe AS List_PrRe, P_Fo2, P_Fo3, "
                                        "P_Fo4, P_Fo5 FROM dbo.KalaId WHERE K_Code = :K"));
            goods.ParamByName(u"K").SetAsString(line->K_Code);
            goods.Open();
            TSelectKalaLine l;
            l.A_Code = line->A_Code;
            l.K_Code = line->K_Code;
            l.MainQty = line->K_Qty1;
            l.Takhfif = line->amounts.Takhfif;
            l.KalaDesc = line->amounts.K_Desc;
            l.UnitPrice = DefaultKalaPrice(kind_, DefaultPriceGoodsOf(goods), {GuyCodeTarafHesab, AccCodeTarafHesab, GroupId});
            const TLineAmounts a = InvoiceLineAmounts(c, l);
            tmpdoc::UpdateLine(TmpFaktorID, row, line->K_Qty1, line->K_Qty2, line->K_Width, line->K_Height, line->K_Num, &a);
        }
        work.Commit();
    });
    refreshLines();
    ApplyCapillaryDiscount();
}

bool TFFactor::lineDialog(TLineDraft& d)
{
    TSelectKalaOpen o;
    o.Mode = lineMode();
    o.TmpFactorId = TmpFaktorID;
    o.RecordId = qint64(d.RecordId);
    o.TarafeFactorAccCode = AccCodeTarafHesab;
    o.TarafeFactorCode = GuyCodeTarafHesab;
    o.GroupID = GroupId;
    o.A_Code = d.goods.A_Code;
    o.K_Code = d.goods.K_Code;
    o.A_Name = cxLookupAnbar->currentText();
    if (!TryDatabase(objectName(), {}, [&] {
            FillLineFromGoods(o, GuyCodeTarafHesab);
            if (o.A_Name.isEmpty() || cxLookupAnbar->KeyValue().toString() != o.A_Code)
                o.A_Name = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT A_Name FROM dbo.AnbarID WHERE A_Code = $1"), {o.A_Code})
                               .toString();
            if (!d.existing)
                o.UnitPrice = DefaultKalaPrice(kind_, DefaultPriceGoodsOf(FDM1->MsKalaExits),
                                               {GuyCodeTarafHesab, AccCodeTarafHesab, GroupId});
        }))
        return false;
    if (d.existing) {
        // Built on an issued dispatch note, the line's own quantity has left the stock
        // already.
        if (Source_Kind == TSourceKind::SK_OnHavalehFactor)
            o.Mojodi += d.qty;
        o.Qty = d.qty;
        o.UnitPrice = d.amounts.Price;
        o.Takhfif = d.amounts.Takhfif;
        o.KalaDesc = d.amounts.K_Desc;
        o.Length = d.width;
        o.Width = d.height;
        o.Count = d.num;
        o.Correct_Selected_Model = d.Correct_Selected_Model;
        o.Correct_Selected_Exp = d.Correct_Selected_Exp;
        o.Correct_Selected_Serial = d.Correct_Selected_Serial;
    }
    const bool sale = kind_ == TInvoiceKind::Sale || kind_ == TInvoiceKind::SaleReturn;
    o.History1Caption = sale ? QStringLiteral("F2 مشاهده چند فروش آخر") : QStringLiteral("F2 مشاهده چند خريد آخر");
    o.History2Caption = sale ? QStringLiteral("F3 مشاهده چند فروش آخر به ") + NameTarafHesab
                             : QStringLiteral("F3 مشاهده چند خريد آخر از ") + NameTarafHesab;
    o.ShowShipment = kind_ == TInvoiceKind::Sale;
    o.ShowCostPrice = kind_ == TInvoiceKind::Sale || kind_ == TInvoiceKind::Purchase;
    o.ShowDiscount = (kind_ == TInvoiceKind::Sale && AppName.compare(QStringLiteral("Vurorurid"), Qt::CaseInsensitive) != 0) ||
                     kind_ == TInvoiceKind::Purchase;
    FDM1->SelectKalaContext = {o.Mode, false, -1, TmpFaktorID};
    const std::optional<TSelectKalaLine> line = LineDialog ? LineDialog(o) : EditInvoiceLine(this, o);
    if (!line)
        return false;
    const TInvoiceLineContext c{TmpFaktorID, kind_, QDateTime::currentDateTime(), CalcTaxEnable};
    FillDraftFromLine(d, c, *line);
    return true;
}

void TFFactor::EditLine()
{
    if (!HasLines())
        return;
    const double row = MsTmpDFactor.FieldByName(u"RowID").AsFloat();
    // Goods leaving with models, batches or serials need stock to be changed.
    if (invoice_kind::GoodsGoOut(kind_)) {
        bool refused = false;
        TryDatabase(objectName(), {}, [&] {
            refused = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT (k.Model_Flag OR k.Exp_Flag OR k.Serial_flag) AND coalesce(i.Mojodi, 0) < 1 "
                                                     "FROM dbo.KalaId k LEFT JOIN dbo.Inventory i ON i.K_Code = k.K_Code AND i.A_Code = $1 "
                                                     "WHERE k.K_Code = $2"),
                                      {MsTmpDFactor.FieldByName(u"A_Code").AsString(),
                                       MsTmpDFactor.FieldByName(u"K_Code").AsString()})
                          .toBool();
        });
        if (refused) {
            ShowMsg(kMsgFactorTrackedNoStock);
            return;
        }
    }
    Entry->EditLine(row, [this](const QString& a) { selectWarehouse(a); });
}

void TFFactor::DeleteLine()
{
    if (!HasLines())
        return;
    if (AskMsg(kMsgFactorAskDeleteLine, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const double row = MsTmpDFactor.FieldByName(u"RowID").AsFloat();
    TryDatabase(objectName(), kMsgDeleteFailed, [&] { tmpdoc::DeleteLine(TmpFaktorID, row); });
    refreshLines();
    ApplyCapillaryDiscount();
}

void TFFactor::SelectBasketToFactor()
{
    if (cxLookupAnbar->KeyValue().toString().isEmpty()) {
        ShowMsg(kMsgLineEntryNoWarehouse);
        cxLookupAnbar->setFocus();
        cxLookupAnbar->DropDown();
        return;
    }
    TFSearchBasket picker(this);
    if (ui::ExecModal(picker) != 1)
        return;
    const int id = picker.BasketId(), count = picker.DefualtNum();
    InsertBasketToTmp(QChar(), id, count);
}

// A basket's goods into the invoice, each quantity times the multiplier: by the key
// character (lower case) or by the basket's id. A goods item the warehouse lacks is skipped
// and told once at the end.
void TFFactor::InsertBasketToTmp(QChar key, int basketId, int multiplier)
{
    const QString warehouse = chosenWarehouse();
    if (warehouse.isEmpty())
        return;
    bool missing = false;
    TryDatabase(objectName(), kMsgInsertFailed, [&] {
        EnsureWarehouseGoods();
        missing = AddBasketLines({TmpFaktorID, warehouse, GuyCodeTarafHesab, GroupId, CompanyOptions().TaxIsActive,
                                  FarsiStrToDate(EdTarikh->text().trimmed()), &FDM1->MsKalaExits},
                                 key, basketId, multiplier);
    });
    refreshLines();
    ApplyCapillaryDiscount();
    if (missing)
        ShowMsg(kMsgBasketGoodsMissing);
}

TAwardDocument TFFactor::awardDocument() const
{
    return {TmpFaktorID, FarsiStrToDate(EdTarikh->text().trimmed()), cxLookupAnbar->KeyValue().toString()};
}

void TFFactor::CalcAwardKalaFromDraftFactor()
{
    TryDatabase(objectName(), kMsgInsertFailed, [&] { TAwardEngine().CalcAwardKalaFromDraftFactor(awardDocument()); });
    refreshLines();
}

// The award tab's buttons on the current award line: 0 delete, 1 change its quantity.
void TFFactor::TvAwardColumn1PropertiesButtonClick(int button)
{
    if (!MsTmpAward.Active() || MsTmpAward.IsEmpty())
        return;
    RunAwardLineCommand(this, objectName(), button == 0 ? TAwardLineCommand::Delete : TAwardLineCommand::Change, TmpFaktorID,
                        MsTmpAward.FieldByName(u"RowID").AsLargeInt(), MsTmpAward.FieldByName(u"K_Qty1").AsCurrency());
    refreshLines();
}

void TFFactor::ShowLineDetail(int section)
{
    if (!HasLines())
        return;
    using D = TFSeletedKala_Detail;
    // Section 0: the goods' properties.
    const std::optional<D::TSKD_FormKind> kind = section == 3   ? std::optional(D::SKD_TmpModel)
                                               : section == 2 ? std::optional(D::SKD_TmpExp)
                                               : section == 1 ? std::optional(D::SKD_TmpSerial)
                                                              : std::nullopt;
    ShowTmpLineDetail(this, objectName(), kind, MsTmpDFactor, TmpFaktorID);
}

void TFFactor::But_FSerachClick()
{
    const QString text = db::FarsiFold(E_FSearch->text().trimmed());
    if (text.isEmpty() || !HasLines())
        return;
    const int before = MsTmpDFactor.RecNo();
    if (FindVlaueInRecord)
        MsTmpDFactor.Next();
    else
        MsTmpDFactor.First();
    for (; !MsTmpDFactor.Eof(); MsTmpDFactor.Next()) {
        if (db::FarsiFold(MsTmpDFactor.FieldByName(u"K_Name1").AsString()).contains(text, Qt::CaseInsensitive)) {
            FindVlaueInRecord = true;
            cxGrid1->setFocus();
            const int col = cxGrid1->ModelColumn(QStringLiteral("K_Name1"));
            if (col >= 0)
                cxGrid1->setCurrentIndex(cxGrid1->model()->index(MsTmpDFactor.RecNo() - 1, col));
            return;
        }
    }
    FindVlaueInRecord = false;
    ShowMsg(kMsgFactorNotFound);
    MsTmpDFactor.SetRecNo(before);
    E_FSearch->setFocus();
    E_FSearch->selectAll();
}

void TFFactor::ApplyCapillaryDiscount()
{
    if (Installation().BusinessKind != 9 || AppName.compare(QStringLiteral("Vurorurid"), Qt::CaseInsensitive) != 0 ||
        !CapillaryDiscountPeer())
        return;
    if (TryDatabase(objectName(), {}, [&] { CapillaryDiscountPeer()(TmpFaktorID, AccCodeTarafHesab); })) {
        const double row = HasLines() ? MsTmpDFactor.FieldByName(u"RowID").AsFloat() : 0;
        TryDatabase(objectName(), {}, [&] {
            MsTmpDFactor.Close();
            MsTmpDFactor.Open();
            if (row > 0)
                MsTmpDFactor.Locate(u"RowID", QVariant::fromValue(qint64(row)));
        });
        AssighHeadTemp();
    }
}

void TFFactor::DescriptionInsert()
{
    // A number becomes the stored description of that number; any other text, or none,
    // opens the stored descriptions of the kind.
    const QString t = cxTextEdit2->text().trimmed();
    if (!t.isEmpty() && IsNumericText(t) && t.count(u'.') <= 1) {
        if (!FDM2)
            return;
        static const int type[] = {2, 1, 3, 4};   // sale, purchase, sale return, purchase return
        QString found;
        TryDatabase(objectName(), {}, [&] { found = FDM2->Search(t, 6, type[int(kind_)], QStringLiteral("Num")); });
        if (found.isEmpty())
            return;
        cxTextEdit2->setText(found);
        cxTextEdit2->end(false);
        return;
    }
    static const TDefined_Value_Type lists[] = {DFT_Fo_Factor, DFT_Kh_Factor, DFT_BFo_Factor, DFT_BKh_Factor};
    TFDefined_Value f(this);
    f.Defined_Value_Type = lists[int(kind_)];
    f.cxTextEdit1->setText(t);
    if (f.ShowModal() != mrOk)
        return;
    QString v;
    f.GetValue(v);
    cxTextEdit2->setText(v);
    cxTextEdit2->end(false);
}

TTempHeader TFFactor::Header() const
{
    TTempHeader h;
    h.TmpId = TmpFaktorID;
    h.Kind = kind_;
    h.Date = EdTarikh->text().trimmed();
    h.WalkInBuyer = !P_Address->isHidden();
    h.PartyName = h.WalkInBuyer && !E_WalkInName->text().trimmed().isEmpty() ? E_WalkInName->text().trimmed() : NameTarafHesab;
    h.Driver = P_Driver->isHidden() ? 0 : cxLookupDrivery->KeyValue().toInt();
    h.Description = cxTextEdit2->text().trimmed();
    h.LongDescription = cxDesc->text().trimmed();
    h.ExpenseCentre = LookupMH->KeyValue().toString();
    // What the payment-at-issue step settled.
    h.Expense = F_HazHaml_Value;
    h.ExpenseDivided = F_HazHaml_Kind == 1;
    h.ExpenseAccount = HazineAccCode.trimmed();
    h.RefNu = F_RefNu;
    h.RefNote = F_RefNote;
    h.RefShDate = F_RefShdate;
    h.Usance = F_TasvieDate;
    h.TaxRef = F_TaxRef;
    h.CashierCode = Chr_Code;
    h.MarketerCode = F_MarketMan_Pcode;
    h.MarketerDesc = F_MarketManDesc;
    h.MarketerPrice = F_MarketManPrice;
    h.Deliverer = CX_Ranande->text().trimmed();
    h.Receiver = CX_Anbar->text().trimmed();
    return h;
}

void TFFactor::deleteTemporary()
{
    TryDatabase(objectName(), {}, [&] {
        db::Transaction work(FDM1->MSConnection1);
        if (TmpFactorVajhID > 0)
            FDM1->MSConnection1.Execute(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = $1"), {TmpFactorVajhID});
        FDM1->MSConnection1.Execute(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = $1"), {TmpFaktorID});
        work.Commit();
    });
}

void TFFactor::closeEvent(QCloseEvent* e)
{
    if (!HasLines()) {
        deleteTemporary();
    } else if (LockState().AutoLock) {
        // Kept for the unfinished documents list; nobody is there to answer.
        MsTmpDFactor.Close();
        ReleaseTemporaryDocument(TTempDocKind::Invoice, TmpFaktorID, objectName());
        ReleaseTemporaryDocument(TTempDocKind::Money, TmpFactorVajhID, objectName());
    } else {
        const int answer = AskMsg(kMsgFactorAskKeep, mtConfirmation, {mbYes, mbNo, mbCancel});
        if (answer == mrYes) {
            TDraftForm form;
            form.owner = this;
            form.number = Edit1;
            form.grid = cxGrid1;
            form.searchBox = cxTextEdit1;
            form.pickParty = [this] { dxButton6Click(); };
            // The temporary invoice is gone: nothing is left to keep.
            form.close = [this] {
                QTimer::singleShot(0, this, [this] {
                    MsTmpDFactor.Close();
                    CloseScreen();
                });
            };
            if (!KeepInvoiceAsDraft(objectName(), Header(), form)) {
                LockState().CanBeLock = false;
                e->ignore();
                return;
            }
            MsTmpDFactor.Close();
            if (TmpFactorVajhID > 0)
                TryDatabase(objectName(), {}, [&] {
                    FDM1->MSConnection1.Execute(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = $1"), {TmpFactorVajhID});
                });
        } else if (answer == mrNo) {
            MsTmpDFactor.Close();
            deleteTemporary();
        } else {
            LockState().CanBeLock = false;
            e->ignore();
            return;
        }
    }
    closing_ = true;
    FreeFactorAssist();
    cxGrid1->SaveLayout();
    FDM1->MsKalaExits.Close();
    QWidget::closeEvent(e);
    // Opened by another screen (an order list): it hears that the invoice window is gone,
    // whatever became of its document (issued, kept, abandoned).
    if (Factor_CFAF == AnswerCalledResidVajhFromAnotherForm::A_Yes)
        changes::Announce({kInvoiceWindowClosed});
}

bool TFFactor::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdTarikh && e->type() == QEvent::FocusOut && !closing_ && isVisible()) {
        QWidget* asking = ui::DialogParent();
        if (!IsValidFarsiDate(EdTarikh->text().trimmed()) && !(asking && asking->inherits("TMsgDlgForm"))) {
            QTimer::singleShot(0, this, [this] {
                if (closing_ || IsValidFarsiDate(EdTarikh->text().trimmed()))
                    return;
                ShowMsg(kMsgFactorBadDate);
                EdTarikh->setFocus();
            });
        }
        return false;
    }
    if (o == Label12 && e->type() == QEvent::MouseButtonDblClick && !DescGuy.isEmpty()) {
        ShowFactorHint(DescGuy, QStringLiteral("يادآوري :"), Label12);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
    if (o == cxGrid1) {
        if (enter) {
            EditLine();
            return true;
        }
        if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            ShowLineStock();
            return true;
        }
        if (k->key() == Qt::Key_Asterisk) {
            ShowFactorProfit();
            return true;
        }
        return false;
    }
    if (o == cxTextEdit2)
        descDeleting_ = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
    if (o == cxTextEdit2 && k->key() == Qt::Key_Insert) {
        DescriptionInsert();
        return true;
    }
    if (o == cxTextEdit1 && k->key() == Qt::Key_Space && (k->modifiers() & Qt::ControlModifier)) {
        cxTextEdit1->selectAll();
        dxButton6Click();
        return true;
    }
    if ((o == E_WalkInName || o == E_WalkInTel || o == cxTextEdit3) && k->key() == Qt::Key_Insert) {
        SaveWalkInToPhoneBook();
        return true;
    }
    if (!enter)
        return false;
    if (o == EdTarikh) {
        Edit1->setFocus();
        return true;
    }
    if (o == Edit1) {
        cxLookupAnbar->setFocus();
        return true;
    }
    if (o == cxLookupAnbar) {
        if (cxLookupAnbar->HasChoice()) {
            focusSearch();
            return true;
        }
        return false;
    }
    if (o == cxTextEdit2) {
        focusSearch();
        return true;
    }
    if (o == E_FSearch) {
        But_FSerachClick();
        return true;
    }
    // The walk-in buyer: name, phone, address, then the goods search.
    if (o == E_WalkInName) {
        if (E_WalkInTel->isEnabled())
            E_WalkInTel->setFocus();
        else
            focusSearch();
        return true;
    }
    if (o == E_WalkInTel) {
        cxTextEdit3->setFocus();
        return true;
    }
    if (o == cxTextEdit3) {
        focusSearch();
        return true;
    }
    // The hand-over names and the notes, then the driver or the search page.
    if (o == CX_Ranande) {
        CX_Anbar->setFocus();
        return true;
    }
    if (o == CX_Anbar) {
        cxDesc->setFocus();
        return true;
    }
    if (o == cxDesc) {
        if (!P_Driver->isHidden())
            cxLookupDrivery->setFocus();
        else
            focusSearch();
        return true;
    }
    return false;
}

QList<TIssueCheck> TFFactor::HeaderChecks()
{
    const QString date = EdTarikh->text().trimmed();
    const QString number = Edit1->text().trimmed();
    const int items = HasLines() ? MsTmpDFactor.RecordCount() : 0;
    const bool noParty = CodeTarafHesabType == CT_Type::Ct_NonSelected || AccCodeTarafHesab.trimmed().isEmpty();
    return {
        issue::FutureDate(date, EdTarikh),
        issue::BeforeYear(date, EdTarikh, kMsgFactorBeforeYear),
        issue::AfterYear(date, EdTarikh, kMsgFactorAfterYear),
        TIssueCheck{.fails = [items] { return items <= 0; }, .message = kMsgIssueNoLines, .focus = cxTextEdit1,
                    .after = [this] { Pages->setCurrentWidget(Tb_Search); }},
        TIssueCheck{.fails = [noParty] { return noParty; }, .message = kMsgFactorNoParty,
                    .after = [this] { dxButton6Click(); }},
        issue::Blank(number, Edit1, kMsgFactorNoNumber),
        issue::NotInt32(number, Edit1, kMsgFactorNotInt32),
        issue::NotPositive(number, Edit1, kMsgFactorNotPositive),
    };
}

bool TFFactor::ValidateInvoiceHeader() { return PassIssueChecks(HeaderChecks()); }

int TFFactor::HaveCredit()
{
    return PartyHasCredit(objectName(), GuyCodeTarafHesab,
                          MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty() ? MsTmpHFactor.FieldByName(u"Tot_Price").AsCurrency()
                                                                           : Currency());
}

bool TFFactor::CheckPartyCredit()
{
    if (!invoice_kind::PartyOwes(kind_) || CodeTarafHesabType != CT_Type::Ct_GuyCode)
        return true;
    return PartyCreditAllows(objectName(), GuyCodeTarafHesab, Label23->text(),
                             MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty() ? MsTmpHFactor.FieldByName(u"Tot_Price").AsCurrency()
                                                                              : Currency());
}

bool CreditAnswerAllows(int answer)
{
    switch (answer) {
    case 2:
        ShowMsg(kMsgFactorCreditUnknown);
        return true;
    case 0:
        if (CompanyOptions().ActionOnIllegalCreadit.trimmed().toUpper() == QLatin1String("S")) {
            ShowMsg(kMsgFactorCreditStop);
            return false;
        }
        return AskMsg(kMsgFactorCreditAsk, mtConfirmation, {mbYes, mbNo}) == mrYes;
    default:
        return true;
    }
}

void TFFactor::Sodor_FactorExecute()
{
    if (!ValidateInvoiceHeader() || !VisitOrderAllowsIssue() || !CheckPartyCredit())
        return;
    IssueInvoice(false, TVoucherChoice::ByDate);
}

void TFFactor::IssueIntoChosenVoucher()
{
    if (!ValidateInvoiceHeader() || !CheckPartyCredit())
        return;
    IssueInvoice(false, TVoucherChoice::Ask);
}

void TFFactor::Sodor_ChapExecute()
{
    if (!ValidateInvoiceHeader() || !VisitOrderAllowsIssue() || !CheckPartyCredit())
        return;
    const QString date = EdTarikh->text().trimmed();
    if (IsValidFarsiDate(date) && FarsiStrToDate(date) != sys::Clock::Today() && !CompanyOptions().SaveEachActionAtSelfSanad
        && AskMsg(kMsgFactorAskVoucherByDate, mtConfirmation, {mbYes, mbNo}) == mrYes) {
        IssueInvoice(false, TVoucherChoice::Ask);
        return;
    }
    IssueInvoice(true, TVoucherChoice::Server);
}

void TFFactor::SodorWithPrintOption()
{
    PrintOption.DoPrintHeader = CompanyOptions().Co_HeaderV;
    const std::optional<TRecord> o = AskFactorPrintOption(this, kind_ == TInvoiceKind::Purchase);
    if (!o)
        return;
    PrintOption.HavePrintOption = true;
    PrintOption.DoPrintHeader = o->Value(u"Print_PHeader").toBool();
    PrintOption.DoPrintSummery = o->Value(u"Print_PMandeh").toBool();
    PrintOption.DoPrintBarcode = o->Value(u"Print_PBarcode").toBool();
    PrintOption.PrintNumber = o->Value(u"Print_PNu").toInt();
    const QString kind = o->Text(u"Print_PKind");
    PrintOption.PrintKind = kind == u"Ghabz" ? TPrintKind::PK_Ghabz
                          : kind == u"Both"  ? TPrintKind::PK_Factor_Ghabz
                                             : TPrintKind::PK_Factor;
    Sodor_ChapExecute();
}

void TFFactor::InitPrintOption()
{
    PrintOption = TPrintOption{.DoPrintHeader = CompanyOptions().Co_HeaderV};
    SendFax = false;
}

bool TFFactor::PrintFactor(int number)
{
    const QString tag = invoice_kind::Tag(kind_);
    TIssuePrint p;
    p.group = QStringLiteral("F_%1_S").arg(tag);
    p.fax = SendFax;
    p.header = PrintOption.DoPrintHeader;
    const bool summary = PrintOption.DoPrintSummery;
    p.fill = [number, summary](report::Report& r) {
        SetPrintParam(r, QStringLiteral("Header"), u"NuFactor", QString::number(number));
        r.SetVariable(QStringLiteral("azghablvisible"), summary ? QStringLiteral("True") : QStringLiteral("False"));
        r.SetVariable(QStringLiteral("ShowMande"), summary);
    };
    if (!PrintIssuedDocument(this, p))
        return false;
    IncFactorPrintNu(number);
    return true;
}

bool TFFactor::PrintGhabzOfFactor(bool receipt, int number)
{
    return PrintStockDocument(this, receipt ? QStringLiteral("Resid_Kala_M") : QStringLiteral("Havaleh_Kala_M"), number,
                              false);
}

void TFFactor::PrintFactorBarcode(int number)
{
    // The label contract's statement over the lines of the form's kind.
    const QString tag = invoice_kind::Tag(kind_);
    PrintDocumentLabels(this, number,
                        QStringLiteral("SELECT D.K_Code, &KalaCode AS usercode, D.K_Qty1 FROM dbo.D_%1 D "
                                       "JOIN dbo.H_%1 H ON H.Id_%1 = D.Id_%1 JOIN dbo.KalaId K ON K.K_Code = D.K_Code "
                                       "WHERE H.Nu%1 = :NuH AND btrim(COALESCE(&KalaCode, '')) <> '' ORDER BY D.RowID")
                            .arg(tag));
}

void TFFactor::IncFactorPrintNu(int number)
{
    TryDatabase(objectName(), {}, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.IncInvoicePrintNu($1, $2)"),
                                    {invoice_kind::Tag(kind_), number});
    });
}

bool TFFactor::IssueInvoiceEntry(bool print, TVoucherChoice choice, int voucher)
{
    return IssueInvoice(print, choice, voucher < -1 ? 0 : voucher, false);
}

bool TFFactor::IssueInvoice(bool print, TVoucherChoice choice, int voucher, bool createOrder)
{
    // The order for missing goods comes with its command.
    (void)createOrder;
    if (!GetFactorVajh(false, true))
        return false;
    const QString tag = invoice_kind::Tag(kind_);
    const QString number = Edit1->text().trimmed();
    qint32 n = 0;
    issue::ReadInt32(number, n);
    const QString date = EdTarikh->text().trimmed();
    const bool sale = kind_ == TInvoiceKind::Sale;
    const bool walkIn = sale && CodeTarafHesabType == CT_Type::Ct_GuyCode && !CompanyOptions().Def_G_Code.trimmed().isEmpty()
        && GuyCodeTarafHesab.trimmed() == CompanyOptions().Def_G_Code.trimmed();

    TDocumentIssue d;
    d.who = objectName();
    d.owner = this;
    d.tempId = TmpFaktorID;
    d.voucher = choice;
    d.voucherField = QStringLiteral("NuSanad");
    d.voucherDate = IsValidFarsiDate(date) ? FarsiStrToDate(date) : QDate();
    d.voucherQuestion = kMsgFactorAskVoucherByDate;
    d.prepare = {kWriteTempHeader};
    const char* numberParam = kind_ == TInvoiceKind::Sale ? "NuFO" : kind_ == TInvoiceKind::Purchase ? "NuKH"
                            : kind_ == TInvoiceKind::SaleReturn ? "NuBFO" : "NuBKH";
    QList<TArg> args = {TArg("TmpId", "TmpId"), TArg(numberParam, "Number"),
                        TArg(invoice_kind::PartyOwes(kind_) ? "Debit_Acc" : "Credit_Acc", "Party"),
                        TArg("NuSanad", "NuSanad")};
    if (sale)
        args += {TArg("T_Name", "T_Name", true), TArg("T_Addr", "T_Addr", true), TArg("T_Tel1", "T_Tel1", true)};
    d.call = {.procedure = QStringLiteral("Sodore_F_%1;1").arg(tag), .args = args, .outputs = {QStringLiteral("NuGhabz")}};
    const auto shortage = [&](TLessMojodiKind k) {
        return TIssueShortage{.kinds = {int(k)}, .date = d.voucherDate};
    };
    const auto closeForm = [this] { QTimer::singleShot(0, this, [this] { CloseScreen(); }); };
    const auto kindName = invoice_kind::Caption(kind_);
    d.outcomes = {
        {.code = -1525},
        {.code = -40, .text = {}, .shortage = TIssueShortage{.kinds = {int(TLessMojodiKind::K_Booth)},
             .question = QStringLiteral("در ليست کالاي شما کالايي وجود دارد که داراي منبع تامين خارجي است ولي قرارداد "
                                        "ندارد.\rآيا مايل به مشاهده اين کالاها هستيد؟")}},
        {.code = -41, .text = QStringLiteral("تعداد حواله هاي ارسال کالايي بيش از تعداد آن در فاکتور است"), .focus = cxGrid1},
        {.code = -31, .text = QStringLiteral("سريال انتخاب شده صحيح نمي باشد . ممکن است سريالي قبلا در سيستم ثبت شده باشد."),
         .focus = cxGrid1},
        {.code = -19, .text = QStringLiteral("برخي از شماره سريالهايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = cxGrid1, .after = [this] { ViewKasriKala(u'S'); }, .shortage = shortage(TLessMojodiKind::LS_OnForosh)},
        {.code = -18, .text = QStringLiteral("تعداد کالاي انتخاب شده با تعداد سريال هاي انتخاب  شده همخواني ندارد "),
         .focus = cxGrid1},
        {.code = -17, .text = QStringLiteral("حساب تخفيف کلي فاکتور تعريف نشده است"), .focus = cxGrid1},
        {.code = -16, .text = QStringLiteral("سرفصل هزينه کارمزد پرسنل در جدول تعاريف کدهاي حسابداري خالي است"),
         .focus = cxGrid1},
        {.code = -15, .text = QStringLiteral("برخي از تاريخ انقضا هايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = cxGrid1, .after = [this] { ViewKasriKala(u'E'); }, .shortage = shortage(TLessMojodiKind::LE_OnForosh)},
        {.code = -14, .text = QStringLiteral("تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "),
         .focus = cxGrid1},
        {.code = -13, .text = QStringLiteral("مبلغ هزينه فاکتور ، بصورتي است که امکان سرشکن کردن آن \rبين اقلام کالاها "
                                             "وجود ندارد.بايد اين مبلغ را بصورت رُندتري در نظر بگيريد"),
         .focus = cxGrid1},
        {.code = -12, .text = QStringLiteral("کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور "
                                             "تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"),
         .focus = cxGrid1},
        {.code = -11, .text = QStringLiteral("حساب مقابل هزينه حمل کالا تعريف نشده است"), .focus = cxGrid1},
        {.code = -10, .text = kMsgFactorIssueError, .focus = Edit1},
        {.code = -9, .text = QStringLiteral("سرفصل هزنه حمل کالا در جدول کدها خالي است"), .focus = cxGrid1},
        {.code = -8, .text = QStringLiteral("برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = cxGrid1, .after = [this] { ViewKasriKala(u'C'); }, .shortage = shortage(TLessMojodiKind::LC_OnForosh)},
        {.code = -7, .text = QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "), .focus = cxGrid1},
        {.code = -6, .text = QStringLiteral("برخي از طرح کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = cxGrid1, .after = [this] { ViewKasriKala(u'M'); }, .shortage = shortage(TLessMojodiKind::LM_OnForosh)},
        {.code = -5,
         .text = QStringLiteral("سرفصل %1 در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات "
                                "برنامه سرفصل %1 را به برنامه معرفي نماييد")
                     .arg(kindName),
         .after = [this, closeForm] {
             ShowMsg(QStringLiteral("شما نمي توانيد فاکتور را صادر نماييد"));
             closeForm();
         }},
        {.code = -4, .text = QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند"), .focus = cxGrid1,
         .shortage = TIssueShortage{.kinds = {int(TLessMojodiKind::LK_OnForosh)}, .date = d.voucherDate, .colourBox = true,
                                    .answered = [this](const TIssueShortageAnswer& a) {
                                        if (a.ok)
                                            ChangeColorOfLessMojodi(a);
                                    }}},
        {.code = -3, .text = QStringLiteral("هيچ موردي براي صدور وجود ندارد"), .focus = cxTextEdit1,
         .before = [this] { Pages->setCurrentWidget(Tb_Search); }},
        {.code = -2, .text = QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"),
         .after = closeForm},
        {.code = -1, .text = kMsgFactorDuplicate, .focus = Edit1, .tail = [this] { return Edit1->text(); },
         .before = [this] { Edit1->setText(QString::number(nextNumber())); }},
    };
    d.failure = kMsgFactorIssueUnhandled;
    d.success = [n](const TIssueResult& r) {
        return kMsgFactorIssued + QString::number(n) + QStringLiteral("\r") + QStringLiteral("شماره سند  = ")
            + QString::number(r.code) + QStringLiteral("\r") + QStringLiteral("شماره قبض انبار  =  ") + r.out.Text(u"NuGhabz");
    };
    if (SodoreWithMultipleFactor && sale)
        asSplitIssue(d);
    d.activity = {AcKindCreate, invoice_kind::ActivityText(kind_), QStringLiteral("Number")};
    if ((kind_ == TInvoiceKind::Sale || kind_ == TInvoiceKind::PurchaseReturn) && CodeTarafHesabType == CT_Type::Ct_GuyCode)
        d.sms = TAutoSmsDoc{.kind = sale ? 1 : 2, .partyCode = GuyCodeTarafHesab, .number = n,
                            .mobile = walkIn ? Label19->text().trimmed() : QString(),
                            .name = walkIn ? NameTarafHesab : QString()};
    // The source draft, then the money taken with the invoice, before the SMS.
    d.recorded = [this, n, number](const TIssueResult& r) {
        if (Source_Kind == TSourceKind::SK_PishFactor || Source_Kind == TSourceKind::SK_Draft
            || Source_Kind == TSourceKind::SK_Sefaresh || Source_Kind == TSourceKind::SK_Deleted) {
            if (Del_SourceAfterSave)
                DeleteSourceDraft();
            else
                MarkSourceDraftConverted(n);
        }
        if (TmpFactorVajhID > 0)
            IssueInvoicePayment(number, r.code);
    };
    d.issued = [this, n, print](const TIssueResult& r) {
        SendSalePayLink(n);
        if (print) {
            const auto kind = PrintOption.HavePrintOption ? PrintOption.PrintKind : TPrintKind::PK_Factor;
            const bool receipt = kind_ == TInvoiceKind::Purchase || kind_ == TInvoiceKind::SaleReturn;
            if (kind != TPrintKind::PK_Ghabz)
                PrintFactor(n);
            if (kind != TPrintKind::PK_Factor)
                PrintGhabzOfFactor(receipt, r.out.Value(u"NuGhabz").toInt());
            if (PrintOption.HavePrintOption && PrintOption.DoPrintBarcode)
                PrintFactorBarcode(n);
        }
        Source_Kind = TSourceKind::SK_GeneralFactor;
        Source_NU = 0;
        if (Factor_CFAF == AnswerCalledResidVajhFromAnotherForm::A_Yes) {
            MsTmpDFactor.Close();
            QTimer::singleShot(0, this, [this] { CloseScreen(); });
            return;
        }
        NewTempInvoice();
        if (CodeTarafHesabType == CT_Type::Ct_NonSelected && isVisible())
            QTimer::singleShot(0, this, [this] { dxButton6Click(); });
    };

    if (Source_Kind == TSourceKind::SK_OnHavalehFactor || Source_Kind == TSourceKind::SK_OnResidFactor)
        asWarehouseDocumentIssue(d, n, print);

    TRecord rec = TempHeaderRecord(Header());
    rec.Set(QStringLiteral("Number"), n);
    rec.Set(QStringLiteral("SourceNu"), Source_NU);
    rec.Set(QStringLiteral("Party"), AccCodeTarafHesab.trimmed());
    rec.Set(QStringLiteral("NuSanad"), voucher < -1 ? QVariant() : QVariant(voucher));
    rec.Set(QStringLiteral("T_Name"), walkIn ? NameTarafHesab.trimmed() : QString());
    rec.Set(QStringLiteral("T_Addr"), walkIn ? cxTextEdit3->text().trimmed() : QString());
    rec.Set(QStringLiteral("T_Tel1"), walkIn ? Label19->text().trimmed() : QString());
    return IssueDocument(std::move(d), std::move(rec)).Ok();
}

namespace {

const TOperation kDelSourceDraft{
    .procedure = QStringLiteral("Del_Draft;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type")},
    .outcomes = {{-10, QStringLiteral("خطا در حذف پيش فاکتور")},
                 {-3, QStringLiteral("براي اين درخواست قبلا خروجي از انبار صادر شده است")},
                 {-2, QStringLiteral("اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد")},
                 {-1, QStringLiteral("شماره پيش فاکتور اشتباه مي باشد")}},
    .failure = QStringLiteral("خطا در حذف پيش فاکتور"),
    .error = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي"),
};
const TOperation kMarkSourceDraftConverted{
    .procedure = QStringLiteral("Set_Draft_Converted;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type"), TArg("Kind"), TArg("Number"), OrNull("V_Code")},
    .failure = QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي"),
    .error = QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي"),
};

// The draft kind and type of a source (D_Kind, D_Type as the draft procedures take them).
std::pair<int, int> sourceDraft(TSourceKind source, TInvoiceKind kind)
{
    const int type = invoice_kind::DraftDType(kind).toInt();
    switch (source) {
    case TSourceKind::SK_PishFactor:
        return {1, type};
    case TSourceKind::SK_Sefaresh:
        return {2, 0};
    case TSourceKind::SK_Deleted:
        return {4, type};
    default:
        return {0, type};
    }
}

} // namespace

void TFFactor::DeleteSourceDraft()
{
    const auto [kind, type] = sourceDraft(Source_Kind, kind_);
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), Source_NU);
    rec.Set(QStringLiteral("D_Kind"), kind);
    rec.Set(QStringLiteral("D_Type"), type);
    RunOperation(kDelSourceDraft, rec, objectName());
}

void TFFactor::MarkSourceDraftConverted(int number)
{
    const auto [kind, type] = sourceDraft(Source_Kind, kind_);
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), Source_NU);
    rec.Set(QStringLiteral("D_Kind"), kind);
    rec.Set(QStringLiteral("D_Type"), type);
    rec.Set(QStringLiteral("Kind"), invoice_kind::Tag(kind_));
    rec.Set(QStringLiteral("Number"), number);
    rec.Set(QStringLiteral("V_Code"), VisitorCode.trimmed());
    RunOperation(kMarkSourceDraftConverted, rec, objectName());
}

void TFFactor::ViewKasriKala(QChar kind)
{
    static const QHash<QChar, QString> functions = {
        {u'S', QStringLiteral("Less_SerialMojodi")}, {u'M', QStringLiteral("Less_ModelMojodi")},
        {u'C', QStringLiteral("Less_ColorMojodi")}, {u'E', QStringLiteral("Less_ExpMojodi")},
        {u'K', QStringLiteral("Less_Mojodi")}};
    const QString f = functions.value(kind);
    if (f.isEmpty())
        return;
    const QString date = EdTarikh->text().trimmed();
    ShortGoods.clear();
    TryDatabase(objectName(), {}, [&] {
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT DISTINCT A_Code, K_Code FROM dbo.%1($1, $2::date)").arg(f),
            {TmpFaktorID, IsValidFarsiDate(date) ? QVariant(FarsiStrToDate(date).toString(Qt::ISODate)) : QVariant()});
        for (const QVariantList& row : r.rows)
            ShortGoods << QPair<QString, QString>(row.value(0).toString(), row.value(1).toString());
    });
    CheckItemColor = true;
    cxGrid1->viewport()->update();
}

void TFFactor::ChangeColorOfLessMojodi(const TIssueShortageAnswer& answer)
{
    ShortGoods.clear();
    CheckItemColor = answer.changeColour;
    if (answer.changeColour)
        ShortGoods = answer.goods;
    cxGrid1->viewport()->update();
}

void RegisterInvoiceScreens()
{
    using TF = Type_Factors;
    RegisterScreen<TFFactor, TFactorOpen>(QStringLiteral("TFFactor"),
                                          {{"NewF_FO", {.Selected_Factor_Kind = TF::F_Fo}},
                                           {"NewF_KH", {.Selected_Factor_Kind = TF::F_KH}},
                                           {"NewF_BFO", {.Selected_Factor_Kind = TF::F_BFO}},
                                           {"NewF_BKH", {.Selected_Factor_Kind = TF::F_BKH}}});
    RegisterOUScreens();
    RegisterUnfinishedDocumentsChooser();
    RegisterEditBillScreens();
    RegisterInvoiceKindChoosers();
}
