/*
 * Drives the entry form for one receipt or payment voucher, from choosing the counter-party to
 * issuing the document. Money lines are kept in a temporary document in the database, known here
 * by TmpVajhID; the line dialogs change that document, and the lists, sums and final balance are
 * then read again from it. The form works alone or for a calling screen: alone it issues the
 * voucher and starts the next one, for a caller it either issues and closes or hands the temporary
 * document back. CloseFromType decides whether closing may drop that document, so it has to be set
 * before the close.
 */
#include "treasury/UResidVajh.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenOpener.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "core/UStatusPopup.h"
#include "core/UTarafHesab.h"
#include "documents/UDocumentPieces.h"
#include "parties/URepGuys.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "shell/UDefined_Value.h"
#include "treasury/UEditVajh.h"
#include "treasury/UPrintCheqe.h"
#include "treasury/UResidPrintOptions.h"
#include "treasury/UResidVajhCaller.h"
#include "treasury/USelectFactorForVajh.h"
#include "treasury/UVajhChecks.h"
#include "treasury/UVajhOdati.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNormalPartyColour = QStringLiteral("background-color: rgb(255, 255, 242);");
const QString kWho = QStringLiteral("FResidVajh");

// The one voucher form (one at a time, whoever opened it).
QPointer<TFResidVajh> liveForm;

// The invoice link row of a document that settles a sale invoice: the part of the money
// that settles it, against the invoice's temporary document or its number; written in the
// issue's unit of work.
const TOperation kWriteInvoiceLink{
    .statement = "WITH gone AS (DELETE FROM dbo.TmpFo_Vajh WHERE Id_Vajh = :TmpId) "
                 "INSERT INTO dbo.TmpFo_Vajh (Id_Vajh, TmpFo_ID, Nu_Fo, HowMoney) "
                 "VALUES (:TmpId, CAST(:TmpFo AS integer), CAST(:NuFo AS integer), CAST(:HowMoney AS numeric))",
    .args = {"TmpId", OrNull("TmpFo"), OrNull("NuFo"), "HowMoney"},
    .error = QStringLiteral("Error_in_Insert"),
};
// What the issue marks for its caller, in its unit of work: the settled invoice, the branch
// money row received.
const TOperation kMarkInvoiceMoney{.statement = "SELECT dbo.Set_FO_NuMoney(CAST(:CalledForm AS integer), CAST(:Nu_Vajh AS integer))",
                                   .args = {"CalledForm", "Nu_Vajh"},
                                   .changes = {QStringLiteral("H_FO")}};
// The record of the issue has no Nu_Vajh value; it is named as an output of the issue procedure.
// That is why this statement is listed under finish, after the call, and not with the prepared
// ones.
const TOperation kMarkBranchMoney{
    .statement = "SELECT dbo.Set_BrPVajh_Received(CAST(:CalledForm AS integer), CAST(:Nu_Vajh AS integer))",
    .args = {"CalledForm", "Nu_Vajh"},
    .changes = {QStringLiteral("BrPVajh")}};

// The header's own fields the issue writes first, in its unit of work.
const TOperation kWriteVajhHeader{
    .statement = "UPDATE dbo.TmpHVajh SET Tarikh_Vajh = COALESCE(CAST(:Tarikh AS timestamp), Tarikh_Vajh), "
                 "Note_Vajh = :Note, RefNu = :RefNu, RefShDate = :RefShDate, RefNote = :RefNote, "
                 "Acc_TarafHesab = :Taraf WHERE Id_Vajh = :TmpId",
    .args = {"Tarikh", OrNull("Note"), OrNull("RefNu"), OrNull("RefShDate"), OrNull("RefNote"), "Taraf", "TmpId"},
};

// The counter-party a calling screen hands over, read as the pickers read it: by its
// account, by the party's code (its account by the party's nature) or by the employee's
// code (its account under the voucher's heading).
const QString kCallerAccount = QStringLiteral(
    "SELECT btrim(Acc_Name) AS Name, Acc_Code AS Account, '' AS Code, '' AS Tel, coalesce(L_Bedeh, 0)::text AS Credit "
    "FROM dbo.Accounting_Code WHERE Acc_Code = :Code");
// A credit limit of zero or less comes back as an empty text, so the form shows no limit instead
// of a 0.
const QString kCallerGuy = QStringLiteral(
    "SELECT g.G_Name AS Name, dbo.Guy_AccCode(g.Guy_Code, g.G_Kind) AS Account, g.Guy_Code AS Code, coalesce(g.Tel, '') AS Tel, "
    "CASE WHEN g.G_Credit > 0 THEN g.G_Credit::text ELSE '' END AS Credit FROM dbo.Guys g WHERE g.Guy_Code = :Code");
// The employee can have several accounts under one heading; the one with the lowest code is taken.
// The left join keeps the employee's row even when there is no account, which lets takeCallerTaraf
// tell a missing account from an unknown employee.
const QString kCallerPersonnel = QStringLiteral(
    "SELECT p.P_Name AS Name, a.Acc_Code AS Account, p.P_Code AS Code, coalesce(p.P_Tel, '') AS Tel, '' AS Credit "
    "FROM dbo.Personnel p LEFT JOIN LATERAL (SELECT Acc_Code FROM dbo.Personnel_Acc x WHERE x.Personnel_Code = p.P_Code "
    "AND x.P_Code = :Heading ORDER BY Acc_Code LIMIT 1) a ON true WHERE p.P_Code = :Code");

// The figures of the header the form shows.
const QString kHeaderSql = QStringLiteral("SELECT Id_Vajh, Items_Vajh, Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol, Sum_Credit, "
                                          "Takhfif, Tot_Vajh, Note_Vajh, Acc_TarafHesab FROM dbo.TmpHVajh WHERE Id_Vajh = :Id");

QLabel* valueLabel(QWidget* parent, const char* name, bool latin = false)
{
    QLabel* l = VajhValueLabel(parent, name, latin);
    l->setAutoFillBackground(true);
    l->setStyleSheet(kNormalPartyColour);
    return l;
}

// The line kind of a tab: cash, cheques, given back, and the fourth a payment's
// assignments or a receipt's card deductions.
TMoneyLine tabKind(int tab, bool payment)
{
    // The tab number is the line kind. Only the fourth tab depends on the direction: index 3 is an
    // assignment in a payment and a card deduction in a receipt. showTabLines, the combo's items
    // and the kind buttons make the same split, so a change of the order here has to be made there
    // too.
    switch (tab) {
    case 0: return TMoneyLine::Cash;
    case 1: return TMoneyLine::Cheque;
    case 2: return TMoneyLine::GiveBack;
    default: return payment ? TMoneyLine::Assignment : TMoneyLine::Card;
    }
}

} // namespace

// Builds the whole window in code, connects it and ends with a blank or handed-over document. The
// direction, receipt or payment, is read once into a local flag that picks captions, columns and
// visible parts, so what is built here does not follow a later change of kind.
TFResidVajh::TFResidVajh(QWidget* owner, const TResidVajhOpen& open)
    : TVajhWindow(owner, kWho, DocKindOf(open.Selected_ResidVajh_Kind)), caller_(open.PropertyResidVajh),
      callerScreen_(open.caller)
{
    // Set here and not in OpenResidVajhFor, so a form opened straight from its registered screen
    // counts as the live one too. The guarded pointer turns null when the form is destroyed, so
    // nothing has to reset it.
    liveForm = this;
    setObjectName(kWho);
    const bool pay = IsPayment();
    setWindowTitle(DocKind().caption);
    for (db::Query* q : {&MsNaghd, &MsModati, &MsOdat, &MsVosol, &MsCredit}) {
        q->SetConnection(&FDM1->MSConnection1);
        q->SetSQL(VajhLinesSql(pay));
    }
    MsHeader.SetSQL(kHeaderSql);
    QList<TMoneyList> lists{{TMoneyLine::Cash, &MsNaghd}, {TMoneyLine::Cheque, &MsModati}, {TMoneyLine::GiveBack, &MsOdat},
                            {TMoneyLine::Assignment, &MsVosol}};
    // The card list exists for receipts only, while the assignment list is registered for both
    // directions. A payment's fourth tab therefore never looks for card lines.
    if (!pay)
        lists.append({TMoneyLine::Card, &MsCredit, true});
    SetMoneyLists(lists);
    SetVajhDialogs({.giveBackTitle = pay ? kGiveBackTitlePayment : kGiveBackTitleReceipt,
                    .cardCaption = QStringLiteral("کسر وجه از کارت اعتباري يا هديه")});
    // The document stays for later during the automatic lock when it has lines; it is the
    // caller's once issued for it or handed over.
    KeepTemporaryDocument({.id = &TmpVajhID, .question = kMsgVajhAskClose, .icon = mtWarning, .lockKeeps = true,
                           .lockKeepsEmpty = false, .store = TTmpStore::Money,
                           .handedOver = [this] { return CloseFromType == CF_DontDelTemp; }});

    auto* root = new QVBoxLayout(this);

    // The counter-party.
    GB_Taraf = ui::Named(new QGroupBox(DocKind().partyPanel, this), "GB_Taraf");
    auto* tg = new QGridLayout(GB_Taraf);
    L_Name = valueLabel(GB_Taraf, "L_Name");
    L_Name->setMinimumWidth(220);
    // A label has no double-click signal; eventFilter watches for the click and opens the party's
    // reminder.
    L_Name->installEventFilter(this);
    L_Code = valueLabel(GB_Taraf, "L_Code", true);
    L_Tel = valueLabel(GB_Taraf, "L_Tel", true);
    L_Credit = valueLabel(GB_Taraf, "L_Credit", true);
    L_AccCode = valueLabel(GB_Taraf, "L_AccCode", true);
    L_Mandeh = valueLabel(GB_Taraf, "L_Mandeh", true);
    L_MandehSide = valueLabel(GB_Taraf, "L_MandehSide");
    L_MandehSide->setMinimumWidth(30);
    B_Taraf = ui::Named(new QPushButton(DocKind().partyButton + QStringLiteral("  Ctrl+F3"), GB_Taraf), "B_Taraf");
    B_Taraf->setFocusPolicy(Qt::NoFocus);
    B_Other = ui::Named(new QToolButton(GB_Taraf), "B_Other");
    B_Other->setText(QStringLiteral("سایر امکاناتShift+F4        "));
    B_Other->setPopupMode(QToolButton::InstantPopup);
    B_Other->setFocusPolicy(Qt::NoFocus);
    auto* other = new QMenu(B_Other);
    A_Summary = other->addAction(QStringLiteral("مشاهده خلاصه صورتحساب طرف رسيد وجه"));
    other->addSeparator();
    A_BankEstimate = other->addAction(QStringLiteral("محاسبه موجودي تخميني بانک"));
    other->addSeparator();
    A_Ras = other->addAction(QStringLiteral("راس گيري موارد موجود در رسيد وجه"));
    other->addSeparator();
    A_Ref = other->addAction(QStringLiteral("مشخصات سند مرجع"));
    other->addSeparator();
    A_Invoices = other->addAction(QStringLiteral("تعيين فاکتورهاي مرتبط با وجه"));
    other->addSeparator();
    A_Resume = other->addAction(QStringLiteral("فراخواني اطلاعات از رسيدهاي وجوه ناتمام"));
    A_Summary->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10));
    A_Summary->setShortcutContext(Qt::WindowShortcut);
    // The action lives in a popup menu; adding it to the form as well ties its shortcut to this
    // window, even while the menu's button is disabled. The handler has to cope with having no
    // party for that reason.
    addAction(A_Summary);
    A_Invoices->setVisible(!pay && !CalledByForm());
    B_Other->setMenu(other);
    auto cap = [&](const QString& t) { return new QLabel(t, GB_Taraf); };
    tg->addWidget(B_Taraf, 0, 0);
    tg->addWidget(L_Name, 0, 1, 1, 3);
    tg->addWidget(cap(QStringLiteral("کد :")), 0, 4);
    tg->addWidget(L_Code, 0, 5);
    tg->addWidget(cap(QStringLiteral("تلفن :")), 0, 6);
    tg->addWidget(L_Tel, 0, 7);
    tg->addWidget(B_Other, 1, 0);
    tg->addWidget(cap(QStringLiteral("کد حساب :")), 1, 1);
    tg->addWidget(L_AccCode, 1, 2);
    tg->addWidget(cap(QStringLiteral("سقف اعتبار :")), 1, 4);
    tg->addWidget(L_Credit, 1, 5);
    tg->addWidget(cap(QStringLiteral("مانده حساب :")), 1, 6);
    auto* bal = new QHBoxLayout;
    bal->addWidget(L_Mandeh, 1);
    bal->addWidget(L_MandehSide);
    tg->addLayout(bal, 1, 7);
    tg->setColumnStretch(3, 1);
    root->addWidget(GB_Taraf);

    // The header.
    auto* head = new QHBoxLayout;
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    // The accepted characters include the signs, so something like -5 can be typed. Whether the
    // text is a positive 32-bit number is tested only when the voucher is issued.
    EdNumber = ui::Named(new ui::LatinEdit(this, 12, QStringLiteral("0-9+\\-")), "EdNumber");
    EdNumber->setLayoutDirection(Qt::LeftToRight);
    L_KindTitle = ui::Named(new QLabel(pay ? QStringLiteral("انتخاب نوع وجه پرداختي :") : QStringLiteral("انتخاب نوع وجه دريافتي :"),
                                       this),
                            "L_KindTitle");
    CbKind = ui::Named(new QComboBox(this), "CbKind");
    // The items stand in the order of the tabs below, and the index goes from one to the other
    // unchanged: item 2 is tab 2, the given-back cheques. Reordering one list alone would open the
    // wrong kind of line.
    CbKind->addItems({QStringLiteral("وجــــه نـــــقد"), QStringLiteral("وجه مدتي (چک) "),
                      pay ? QStringLiteral("عودت اسناد دريافتي") : QStringLiteral("عودت اسناد پرداختي"),
                      pay ? QStringLiteral("واگذاري اسناد دريافتي") : QStringLiteral("کسر از کارت")});
    CbKind->setMinimumWidth(170);
    head->addWidget(new QLabel(QStringLiteral("تاريخ :"), this));
    head->addWidget(EdTarikh);
    head->addWidget(new QLabel(QStringLiteral("شماره رسيد :"), this));
    head->addWidget(EdNumber);
    head->addSpacing(20);
    head->addWidget(L_KindTitle);
    head->addWidget(CbKind);
    head->addStretch(1);
    root->addLayout(head);

    // The line commands, the lists and the grid.
    HeaderBar = ui::Named(new QWidget(this), "HeaderBar");
    auto* bar = new QHBoxLayout(HeaderBar);
    bar->setContentsMargins(0, 0, 0, 0);
    B_Ras = DocumentSection(HeaderBar, QStringLiteral("راس گيري =F5"), "B_Ras");
    B_Edit = DocumentSection(HeaderBar, QStringLiteral(" اصلاح وجه = F4"), "B_Edit");
    B_Delete = DocumentSection(HeaderBar, QStringLiteral("حذف وجه =  F3 "), "B_Delete");
    B_New = DocumentSection(HeaderBar, QStringLiteral("ثبت وجه جديد = F2"), "B_New");
    for (QPushButton* b : {B_Ras, B_Edit, B_Delete, B_New})
        bar->addWidget(b);
    bar->addStretch(1);
    root->addWidget(HeaderBar);
    Tabs = ui::Named(new QTabBar(this), "Tabs");
    Tabs->addTab(QStringLiteral("Ctrl+1  نقدي"));
    Tabs->addTab(QStringLiteral("Ctrl+2  مدتي"));
    Tabs->addTab(QStringLiteral("Ctrl+3  عودت"));
    Tabs->addTab(pay ? QStringLiteral("Ctrl+4  واگذاري") : QStringLiteral("Ctrl+4 کسر از کارت "));
    // The fourth tab: a payment's assignments, a receipt's card deductions (TFFraction_Card).
    Tabs->setFocusPolicy(Qt::NoFocus);
    root->addWidget(Tabs);
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->SetColumns({
        {.field = QStringLiteral("V_ShDate"), .caption = QStringLiteral("تاريخ"), .width = 90},
        {.field = QStringLiteral("V_Price"), .caption = QStringLiteral("مبلغ"), .width = 130},
        {.field = QStringLiteral("Bank_Cost"), .caption = QStringLiteral("کارمزد"), .width = 90, .visible = pay},
        {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره فيش"), .width = 100},
        {.field = QStringLiteral("V_Desc"), .caption = QStringLiteral("توضيحات"), .width = 300},
        {.field = QStringLiteral("AccName"), .caption = pay ? QStringLiteral("پرداخت از") : QStringLiteral("دريافت به"), .width = 180},
        {.field = QStringLiteral("AccCode"), .caption = QStringLiteral("کد حساب"), .width = 110, .visible = false},
        {.field = QStringLiteral("V_SysNo"), .caption = QStringLiteral("V_SysNo"), .visible = false},
    });
    cxGrid1->SetDataSet(&MsNaghd);
    root->addWidget(cxGrid1, 1);
    cxGrid2 = ui::Named(new grid::GridView(this), "cxGrid2");
    cxGrid2->SetColumns({
        {.field = QStringLiteral("V_ShDate"), .caption = QStringLiteral("تاريخ سررسيد"), .width = 90},
        {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره چک"), .width = 100},
        {.field = QStringLiteral("Ch_Sayad"), .caption = QStringLiteral("شناسه صیاد"), .width = 130},
        {.field = QStringLiteral("V_Price"), .caption = QStringLiteral("مبلغ"), .width = 130},
        {.field = QStringLiteral("Ch_Place"), .caption = QStringLiteral("نام بانک"), .width = 100, .visible = !pay},
        {.field = QStringLiteral("Ch_Jary"), .caption = QStringLiteral("جاري چک"), .width = 110, .visible = !pay},
        {.field = QStringLiteral("BankName"), .caption = QStringLiteral("بانک"), .width = 150, .visible = pay},
        {.field = QStringLiteral("V_Desc"), .caption = QStringLiteral("شرح"), .width = 260},
        {.field = QStringLiteral("AccName"), .caption = pay ? QStringLiteral("پرداخت از") : QStringLiteral("دريافت به"), .width = 160},
        {.field = QStringLiteral("PrintCheqe"), .caption = QStringLiteral("چاپ چك"), .width = 60, .visible = pay},
        {.field = QStringLiteral("V_SysNo"), .caption = QStringLiteral("V_SysNo"), .visible = false},
    });
    cxGrid2->SetDataSet(&MsModati);
    // Hidden by hand because the form starts on the cash tab: setting a tab bar to the index it
    // already has sends no currentChanged, so showTabLines would not run at the first display. The
    // two grids below are hidden for the same reason.
    cxGrid2->hide();
    root->addWidget(cxGrid2, 1);
    GridOdat = ui::Named(new grid::GridView(this), "GridOdat");
    GridOdat->SetColumns({
        {.field = QStringLiteral("V_ShDate"), .caption = QStringLiteral("تاريخ سررسيد"), .width = 90},
        {.field = QStringLiteral("V_Price"), .caption = QStringLiteral("مبلغ"), .width = 130},
        {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره چک"), .width = 110},
        {.field = QStringLiteral("V_Desc"), .caption = QStringLiteral("توضيحات"), .width = 300},
        {.field = QStringLiteral("Se_Acc"), .caption = QStringLiteral("Se_Acc"), .visible = false},
        {.field = QStringLiteral("Dt_Acc"), .caption = QStringLiteral("Dt_Acc"), .visible = false},
        {.field = QStringLiteral("Ch_Jary"), .caption = QStringLiteral("Ch_Jary"), .visible = false},
        {.field = QStringLiteral("Ch_UserCode"), .caption = QStringLiteral("Ch_UserCode"), .visible = false},
        {.field = QStringLiteral("Ch_Place"), .caption = QStringLiteral("Ch_Place"), .visible = false},
        {.field = QStringLiteral("V_SysNo"), .caption = QStringLiteral("V_SysNo"), .visible = false},
    });
    GridOdat->SetDataSet(&MsOdat);
    GridVosol = ui::Named(new grid::GridView(this), "GridVosol");
    GridVosol->SetColumns({
        {.field = QStringLiteral("V_ShDate"), .caption = QStringLiteral("تاريخ"), .width = 90},
        {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره چک"), .width = 110},
        {.field = QStringLiteral("V_Price"), .caption = QStringLiteral("مبلغ"), .width = 130},
        {.field = QStringLiteral("V_Desc"), .caption = QStringLiteral("توضيحات"), .width = 300},
        {.field = QStringLiteral("Ch_Place"), .caption = QStringLiteral("محل چک"), .width = 150},
        {.field = QStringLiteral("V_SysNo"), .caption = QStringLiteral("V_SysNo"), .visible = false},
    });
    GridVosol->SetDataSet(&MsVosol);
    for (grid::GridView* g : {GridOdat, GridVosol}) {
        g->hide();
        root->addWidget(g, 1);
    }

    // The five sums.
    auto* sums = new QHBoxLayout;
    // Adds a caption and its value label to the row and returns the value label. The optional last
    // argument also hands out the caption, needed where both must be hidden together, as with the
    // assignment and the card sum.
    auto sumLabel = [&](const QString& caption, const char* name, QLabel** captionOut = nullptr) {
        auto* c = new QLabel(caption, this);
        if (captionOut)
            *captionOut = c;
        auto* v = valueLabel(this, name, true);
        sums->addWidget(c);
        sums->addWidget(v);
        return v;
    };
    L_SumNaghd = sumLabel(QStringLiteral("نقدي :"), "L_SumNaghd");
    L_SumCheqe = sumLabel(QStringLiteral("مدتي :"), "L_SumCheqe");
    L_SumOdat = sumLabel(QStringLiteral("عودت :"), "L_SumOdat");
    QLabel* vosolCaption = nullptr;
    L_SumVosol = sumLabel(QStringLiteral("واگذاري :"), "L_SumVosol", &vosolCaption);
    L_SumCredit = sumLabel(QStringLiteral("اعتبار:"), "L_SumCredit", &L_SumCreditCaption);
    vosolCaption->setVisible(pay);
    L_SumVosol->setVisible(pay);
    L_SumCreditCaption->setVisible(!pay);
    L_SumCredit->setVisible(!pay);
    sums->addStretch(1);
    root->addLayout(sums);

    // The description.
    auto* desc = new QHBoxLayout;
    EdDesc = ui::Named(new QLineEdit(this), "EdDesc");
    B_Desc = ui::Named(new QToolButton(this), "B_Desc");
    B_Desc->setText(QStringLiteral("..."));
    B_Desc->setFocusPolicy(Qt::NoFocus);
    desc->addWidget(new QLabel(QStringLiteral("شرح (F6) :"), this));
    desc->addWidget(EdDesc, 1);
    desc->addWidget(B_Desc);
    root->addLayout(desc);

    // The footer.
    auto* foot = new QGridLayout;
    L_TotCaption = new QLabel(pay ? QStringLiteral("مبلغ نهايي که به حساب شخص اضافه مي شود :")
                                  : QStringLiteral("مبلغ نهايي که از حساب شخص کسر مي شود :"),
                              this);
    L_Tot = valueLabel(this, "L_Tot", true);
    L_TakhfifCaption = new QLabel(pay ? QStringLiteral("تخفيف در هنگام پرداخت وجه (F7):") : QStringLiteral("تخفيف در هنگام دريافت وجه (F7):"),
                                  this);
    EdTakhfif = ui::Named(new ui::CurrencyEdit(this), "EdTakhfif");
    L_NetCaption = new QLabel(pay ? QStringLiteral("مبلغ خالص وجه پرداختي :") : QStringLiteral("مبلغ خالص وجه دريافتي :"), this);
    L_Net = valueLabel(this, "L_Net", true);
    L_Final = valueLabel(this, "L_Final", true);
    L_FinalSide = valueLabel(this, "L_FinalSide");
    L_FinalSide->setMinimumWidth(30);
    L_Items = ui::Named(new QLabel(this), "L_Items");
    L_TmpId = ui::Named(new QLabel(this), "L_TmpId");
    foot->addWidget(L_TotCaption, 0, 0);
    foot->addWidget(L_Tot, 0, 1);
    foot->addWidget(L_TakhfifCaption, 0, 2);
    foot->addWidget(EdTakhfif, 0, 3);
    foot->addWidget(L_NetCaption, 1, 0);
    foot->addWidget(L_Net, 1, 1);
    foot->addWidget(new QLabel(QStringLiteral("مانده حساب نهايي شخص :"), this), 1, 2);
    auto* fin = new QHBoxLayout;
    fin->addWidget(L_Final, 1);
    fin->addWidget(L_FinalSide);
    foot->addLayout(fin, 1, 3);
    foot->addWidget(L_Items, 0, 4);
    foot->addWidget(L_TmpId, 1, 4);
    foot->setColumnStretch(5, 1);
    root->addLayout(foot);

    // The issuing page.
    PIssue = ui::Named(new QWidget(this), "PIssue");
    auto* page = new QHBoxLayout(PIssue);
    page->setContentsMargins(0, 0, 0, 0);
    page->addStretch(1);
    B_Sodor = ui::Named(new QToolButton(PIssue), "B_Sodor");
    B_Sodor->setText(QStringLiteral("صدور Ctrl+S"));
    B_Sodor->setPopupMode(QToolButton::MenuButtonPopup);
    auto* sodorMenu = new QMenu(B_Sodor);
    A_SodorInVoucher = sodorMenu->addAction(QStringLiteral("صدور رسيد وجه در سند مورد نظر"));
    A_SodorInVoucher->setObjectName(QStringLiteral("A_SodorInVoucher"));
    A_SodorInVoucher->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_S));
    B_Sodor->setMenu(sodorMenu);
    B_SodorPrint = ui::Named(new QToolButton(PIssue), "B_SodorPrint");
    B_SodorPrint->setText(QStringLiteral("صدور و چاپ Ctrl+P"));
    B_SodorPrint->setPopupMode(QToolButton::MenuButtonPopup);
    auto* printMenu = new QMenu(B_SodorPrint);
    A_SodorPrintOptions = printMenu->addAction(QStringLiteral("صدور و چاپ با تنظيمات"));
    A_SodorPrintOptions->setObjectName(QStringLiteral("A_SodorPrintOptions"));
    A_SodorPrintOptions->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    B_SodorPrint->setMenu(printMenu);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), PIssue), "B_Back");
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{B_Sodor, B_SodorPrint, B_Back}) {
        // Tab focus only: a click on one of these buttons does not take the focus from the box
        // being edited. The discount box may therefore not have sent editingFinished when an issue
        // begins, which is why IssueReceiptVoucher writes the discount itself first.
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(130);
        page->addWidget(b);
    }
    root->addWidget(PIssue);

    // The confirm page: the caller's amount, what remains of it, and the hand-back.
    PConfirm = ui::Named(new QWidget(this), "PConfirm");
    auto* cpage = new QHBoxLayout(PConfirm);
    cpage->setContentsMargins(0, 0, 0, 0);
    L_CallerPrice = ui::Named(new QLabel(PConfirm), "L_CallerPrice");
    L_CallerRest = ui::Named(new QLabel(PConfirm), "L_CallerRest");
    B_Confirm = ui::Named(new QPushButton(QStringLiteral("تائيد"), PConfirm), "B_Confirm");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), PConfirm), "B_Cancel");
    cpage->addWidget(L_CallerPrice);
    cpage->addSpacing(20);
    cpage->addWidget(L_CallerRest);
    cpage->addStretch(1);
    for (QPushButton* b : {B_Confirm, B_Cancel}) {
        // As on the issuing page, a click leaves the focus where it was, so Confirm writes a
        // discount still being typed before it reads the totals.
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(130);
        cpage->addWidget(b);
    }
    PConfirm->hide();
    root->addWidget(PConfirm);

    // The kind panel, centred over the form while shown.
    PKind = ui::Named(new QFrame(this), "PKind");
    static_cast<QFrame*>(PKind)->setFrameShape(QFrame::Box);
    // The panel is in no layout and floats above the other widgets, so it needs a filled
    // background to be readable. Its size and place are worked out each time showKindPanel shows
    // it.
    PKind->setAutoFillBackground(true);
    auto* kl = new QVBoxLayout(PKind);
    B_KindNaghd = ui::Named(new QPushButton(QStringLiteral("وجــــــه نقد"), PKind), "B_KindNaghd");
    B_KindCheqe = ui::Named(new QPushButton(QStringLiteral("وجـــــه مدتي (چک)"), PKind), "B_KindCheqe");
    B_KindOdat = ui::Named(new QPushButton(pay ? QStringLiteral("عودت اسناد دريافتي") : QStringLiteral("عودت اسناد پرداختي"), PKind),
                           "B_KindOdat");
    B_KindVosol = ui::Named(new QPushButton(QStringLiteral("واگذاري اسناد دريافتي"), PKind), "B_KindVosol");
    B_KindCredit = ui::Named(new QPushButton(QStringLiteral("کسر از کارت اعتباري"), PKind), "B_KindCredit");
    for (QPushButton* b : {B_KindNaghd, B_KindCheqe, B_KindOdat, B_KindVosol, B_KindCredit}) {
        b->setMinimumSize(200, 32);
        kl->addWidget(b);
    }
    B_KindVosol->setVisible(pay);
    B_KindCredit->setVisible(!pay);
    B_KindVosol->setEnabled(pay);
    B_KindCredit->setEnabled(!pay);
    PKind->hide();

    // The reference document panel.
    PRef = ui::Named(new QGroupBox(QStringLiteral("مشخصات سند مرجع"), this), "PRef");
    PRef->setAutoFillBackground(true);
    auto* rl = new QGridLayout(PRef);
    EdRefNu = ui::Named(new QLineEdit(PRef), "EdRefNu");
    EdRefNu->setMaxLength(30);
    EdRefDate = ui::Named(new ui::SolarDateEdit(PRef, ui::SolarDateEdit::Entry::MonthAndDay), "EdRefDate");
    EdRefNote = ui::Named(new QLineEdit(PRef), "EdRefNote");
    EdRefNote->setMaxLength(200);
    B_RefOk = ui::Named(new QPushButton(QStringLiteral("تائيد"), PRef), "B_RefOk");
    rl->addWidget(new QLabel(QStringLiteral("شماره :"), PRef), 0, 0);
    rl->addWidget(EdRefNu, 0, 1);
    rl->addWidget(new QLabel(QStringLiteral("تاريخ :"), PRef), 1, 0);
    rl->addWidget(EdRefDate, 1, 1);
    rl->addWidget(new QLabel(QStringLiteral("توضيحات :"), PRef), 2, 0);
    rl->addWidget(EdRefNote, 2, 1);
    rl->addWidget(B_RefOk, 3, 1, Qt::AlignLeading);
    PRef->setMinimumWidth(360);
    PRef->hide();

    // Signals.
    connect(B_Taraf, &QPushButton::clicked, this, &TFResidVajh::SelectTaraf);
    connect(A_Ref, &QAction::triggered, this, &TFResidVajh::ShowReference);
    connect(A_Invoices, &QAction::triggered, this, &TFResidVajh::ChooseInvoices);
    connect(A_Resume, &QAction::triggered, this, &TFResidVajh::Resume);
    connect(B_New, &QPushButton::clicked, this, &TFResidVajh::NewLine);
    connect(B_Ras, &QPushButton::clicked, this, &TFResidVajh::Averaging);
    connect(A_Ras, &QAction::triggered, this, &TFResidVajh::Averaging);
    // The status popup: the counter-party's account summary, the banks' estimated position.
    connect(A_Summary, &QAction::triggered, this, [this] {
        // A party picked as a plain account has no party code, because showParty clears it.
        // Ctrl+F10 then ends here as if nobody had been chosen.
        if (GuyCodeTarafResidVajh.trimmed().isEmpty()) {
            ShowMsg(QStringLiteral("لطفا\" طرف حساب فاکتور را انتخاب نماييد"));
            SelectTaraf();
            return;
        }
        ShowPartyStatus(this, {.code = GuyCodeTarafResidVajh, .name = L_Name->text(), .account = AccCodeTarafResidVajh,
                               .credit = L_Credit->text()});
    });
    connect(A_BankEstimate, &QAction::triggered, this, [this] { ShowBankStatus(this); });
    connect(B_Edit, &QPushButton::clicked, this, &TFResidVajh::EditLine);
    connect(B_Delete, &QPushButton::clicked, this, &TFResidVajh::DeleteLine);
    // The assignment and the card button both stand for index 3; only one of them is visible and
    // enabled in a given direction.
    for (auto [b, item] : {std::pair{B_KindNaghd, 0}, std::pair{B_KindCheqe, 1}, std::pair{B_KindOdat, 2}, std::pair{B_KindVosol, 3},
                           std::pair{B_KindCredit, 3}})
        connect(b, &QPushButton::clicked, this, [this, item] {
            // Setting the index from code does not send the combo's activated signal, so the tab
            // stays where it is until openKindDialog has really added a line.
            CbKind->setCurrentIndex(item);
            showKindPanel(false);
            openKindDialog(item);
        });
    // The print column of a payment's cheque list.
    connect(cxGrid2->View(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // The column is recognised by its field name, not its position, so adding or moving
        // columns in the list above does not break the click.
        if (IsPayment() && i.isValid() && cxGrid2->Model()->ColumnField(i.column()).compare(QLatin1String("PrintCheqe"), Qt::CaseInsensitive) == 0)
            PrintCheque();
    });
    connect(B_RefOk, &QPushButton::clicked, this, &TFResidVajh::HideReference);
    connect(B_Sodor, &QToolButton::clicked, this, [this] { Sodor(false); });
    connect(B_SodorPrint, &QToolButton::clicked, this, [this] { Sodor(true); });
    connect(A_SodorInVoucher, &QAction::triggered, this, &TFResidVajh::SodorInVoucher);
    connect(A_SodorPrintOptions, &QAction::triggered, this, &TFResidVajh::SodorWithPrintOptions);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Confirm, &QPushButton::clicked, this, &TFResidVajh::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &TFResidVajh::CancelConfirm);
    new TDescriptionBox(EdDesc, B_Desc, [this] { return IsPayment() ? DFT_PVajhResid : DFT_GVajhResid; }, kWho);
    // The same discount can arrive twice, once through Enter and once when the focus leaves the
    // box. writeDiscount compares it with the stored one, so the second call writes nothing.
    connect(EdTakhfif, &QLineEdit::editingFinished, this, &TFResidVajh::writeDiscount);
    connect(Tabs, &QTabBar::currentChanged, this, [this](int i) {
        // The card page lists the card deductions in the same grid.
        cxGrid1->SetDataSet(i == 3 && !IsPayment() ? &MsCredit : &MsNaghd);
        // The combo follows the tab without a loop: its own handler is connected to activated,
        // which only a choice by the user sends.
        CbKind->setCurrentIndex(std::min(i, 3));
        showKindPanel(false);
        showTabLines(i);
    });
    connect(CbKind, &QComboBox::activated, this, [this](int i) {
        // Changing the tab does the rest, since its handler swaps the grids. A disabled tab is
        // left alone.
        if (Tabs->isTabEnabled(std::min(i, 3)))
            Tabs->setCurrentIndex(std::min(i, 3));
        EdDesc->setFocus();
    });

    // The totals of the footer, the date, Enter and Tab through the header, the keys.
    SetTotals({{L_SumNaghd, QStringLiteral("Sum_Naghd")}, {L_SumCheqe, QStringLiteral("Sum_Cheqe")},
               {L_SumOdat, QStringLiteral("Sum_Odat")}, {L_SumVosol, QStringLiteral("Sum_Vosol")},
               {L_SumCredit, QStringLiteral("Sum_Credit")}, {L_Tot, QStringLiteral("Tot_Vajh")},
               {L_Items, QStringLiteral("Items_Vajh"), true, QStringLiteral("تعداد اقلام : ")}});
    // The date is watched while it is typed here, and the issue tests it again against the future
    // and the limits of the year.
    WatchDate(EdTarikh, kMsgVajhBadDate, TDateCheck::Required);
    SetEnterSteps({FocusOnEnter(EdTarikh, EdNumber), FocusOnEnter(EdNumber, CbKind),
                   {CbKind, [this] {
                        if (CbKind->currentIndex() < 0)
                            CbKind->showPopup();
                        else
                            EdDesc->setFocus();
                    }},
                   {EdTakhfif, [this] {
                        // Written before the focus moves on, so the totals are already right on
                        // the button the user lands on. That button is the one of the page now
                        // shown: Confirm for a caller's temporary document, otherwise the issue
                        // button.
                        writeDiscount();
                        (OnConfirmPage() ? static_cast<QWidget*>(B_Confirm) : B_Sodor)->setFocus();
                    }},
                   {EdRefNu, [this] {
                        EdRefDate->setFocus();
                        EdRefDate->setCursorPosition(2);
                    }},
                   FocusOnEnter(EdRefDate, EdRefNote), FocusOnEnter(EdRefNote, B_RefOk)});
    // The discount takes digits only: the signs and separators an amount box knows are
    // refused here.
    const auto refused = [] {};
    SetWidgetKeys(EdTakhfif, {{Qt::Key_Minus, TKeyMods::Any, refused}, {Qt::Key_Plus, TKeyMods::Any, refused},
                              {Qt::Key_Period, TKeyMods::Any, refused}, {Qt::Key_Comma, TKeyMods::Any, refused},
                              {0x066B, TKeyMods::Any, refused}, {0x066C, TKeyMods::Any, refused}});
    SetTabSteps({EdTarikh, EdNumber, CbKind, EdDesc, cxGrid1, EdTakhfif});
    // Switches off deleting, averaging and issuing with print while the confirm page is shown. F2
    // and F4 carry no such condition, so lines can still be added or changed before the money is
    // handed back.
    const auto free = [this] { return !OnConfirmPage(); };
    SetKeys({DocumentShortcut(Qt::CTRL | Qt::Key_F3, [this] { SelectTaraf(); }, [this] { return B_Taraf->isEnabled() && !OnConfirmPage(); }),
             DocumentShortcut(Qt::Key_F2, [this] { NewLine(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_F2, [this] {
                 // Clearing the kind first makes NewLine show the kind panel. Plain F2 keeps a
                 // kind already chosen and goes straight to its dialog.
                 CbKind->setCurrentIndex(-1);
                 CbKind->setFocus();
                 NewLine();
             }),
             DocumentShortcut(Qt::Key_F3, [this] { DeleteLine(); }, free),
             DocumentShortcut(Qt::Key_F4, [this] { EditLine(); }),
             DocumentShortcut(Qt::Key_F5, [this] { Averaging(); }, free),
             DocumentShortcut(Qt::SHIFT | Qt::Key_F4, [this] { B_Other->showMenu(); }, [this] { return B_Other->isEnabled(); }),
             DocumentShortcut(Qt::Key_F6, [this] {
                 EdDesc->setFocus();
                 EdDesc->end(false);
             }),
             DocumentShortcut(Qt::Key_F7, [this] { EdTakhfif->setFocus(); }, [this] { return EdTakhfif->isEnabled(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_1, [this] { Tabs->setCurrentIndex(0); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_2, [this] { Tabs->setCurrentIndex(1); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_3, [this] { Tabs->setCurrentIndex(2); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_4, [this] { Tabs->setCurrentIndex(3); }, [this] { return Tabs->isTabEnabled(3); }),
             DocumentShortcut(Qt::SHIFT | Qt::Key_M, [this] { ShowReference(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_S, [this] { issueOrConfirm(); }),
             DocumentShortcut(Qt::CTRL | Qt::Key_P, [this] { Sodor(true); }, free),
             DocumentShortcut(Qt::Key_Escape, [this] { escape(); })},
            TKeyOrder::BeforeBoxes);
    addAction(A_SodorInVoucher);
    addAction(A_SodorPrintOptions);
    // These two shortcuts work only while the focus is inside this form. ShowConfirmPage disables
    // the actions, because hiding the buttons would not stop the keys.
    A_SodorInVoucher->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    A_SodorPrintOptions->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    resize(900, 620);
    // Has to come last: it clears widgets, fills the totals and may switch to the confirm page, so
    // every label, list and connection must exist by now.
    NewVajh();
}

TFResidVajh::~TFResidVajh()
{
    freeAssist();
    // Covers a form that is destroyed without an accepted close, which would leave the caller
    // disabled. After a normal close the caller pointer is already cleared and this does nothing.
    closeForCaller();
}

// Asks whether the page was hidden, not whether it is visible. A child of a window not yet shown
// is never visible, and NewVajh can switch to this page while the form is still being constructed.
bool TFResidVajh::OnConfirmPage() const { return !PConfirm->isHidden(); }

// Swaps the issuing page for the confirm page, where the money is handed back instead of being
// issued here. Nothing in this form switches back, so the choice holds until it closes.
void TFResidVajh::ShowConfirmPage()
{
    PIssue->hide();
    PConfirm->show();
    A_SodorInVoucher->setEnabled(false);
    A_SodorPrintOptions->setEnabled(false);
    showCallerAmounts();
}

// Removes the reminder balloon if there is one. It runs before a new balloon, before another party
// is chosen and at the close, so a reminder never stays on screen for a party that is being
// replaced.
void TFResidVajh::freeAssist()
{
    if (note_)
        delete note_.data();
}

// Back to no chosen options: the header as the company options have it, and no due-date average.
// This runs for a new document, before a new line is entered and after a print, so options ticked
// for one voucher do not carry over to the next.
void TFResidVajh::resetPrintOption() { PrintOption = {false, CompanyOptions().Co_HeaderV, false}; }

// Puts the form back to an empty document: at construction, after an issue on its own, and when
// Resume ends without a choice. For a caller it then takes over the party and, if there is one,
// the temporary document.
void TFResidVajh::NewVajh()
{
    // Closed first, so that nothing below can still read lines or sums of the previous document.
    for (db::Query* q : {&MsNaghd, &MsModati, &MsOdat, &MsVosol, &MsCredit, &MsHeader})
        q->Close();
    showKindPanel(false);
    PRef->hide();
    for (QLabel* l : {L_Name, L_Code, L_Tel, L_Credit, L_AccCode, L_Mandeh, L_MandehSide, L_SumNaghd, L_SumCheqe, L_SumOdat,
                      L_SumVosol, L_SumCredit, L_Tot, L_Net, L_Final, L_FinalSide, L_Items, L_TmpId})
        l->clear();
    for (QLabel* l : {L_Name, L_Code})
        ShowPartyFace(l, false);
    EdDesc->clear();
    EdTakhfif->SetValue(Currency());
    EdRefNu->clear();
    EdRefDate->clear();
    EdRefNote->clear();
    Party = {};
    Mandeh = Currency();
    MandehSide.clear();
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    // Ct_NonSelected together with an empty account is the state in which NewLine and the issue
    // ask for a party.
    CodeTarafHesabResidVajh = Ct_NonSelected;
    GuyCodeTarafResidVajh.clear();
    AccCodeTarafResidVajh.clear();
    B_Other->setEnabled(false);
    resetPrintOption();
    ProposeNumber();
    // A document the caller hands over is continued.
    TmpVajhID = CalledByForm() && caller_.TRV_TmpVajhId > 0 ? caller_.TRV_TmpVajhId : 0;
    // Only a document handed over skips this. The label and the line lists below work with
    // TmpVajhID, so it must be settled before them.
    if (TmpVajhID == 0)
        StartTemporaryDocument();
    L_TmpId->setText(QStringLiteral("سري رسيد وجه : ") + QString::number(TmpVajhID));
    Tabs->setCurrentIndex(0);
    CbKind->setCurrentIndex(-1);
    RefreshVajhLines();
    if (CalledByForm()) {
        // The caller has fixed the party, so it cannot be changed here. The shortcut for choosing
        // one tests this same button and goes off with it.
        B_Taraf->setEnabled(false);
        EdTakhfif->setEnabled(caller_.RV_CFK != CalledResidVajhFormKind::CF_BRVajh);
        // A value of -1 means that the caller's document already has its number, and the voucher
        // is issued from this form. With any other value the caller is still temporary itself: the
        // money is only confirmed and its temporary id handed back.
        if (caller_.TmpSerry_CallForm != -1)
            ShowConfirmPage();
        // Must run before the description is made up, since that text quotes the party's name from
        // L_Name.
        takeCallerTaraf();
        if (caller_.RV_CFK == CalledResidVajhFormKind::CF_VajhFactor)
            EdDesc->setText(QStringLiteral("وجه بابت فاکتور فروش شماره ") + QString::number(caller_.Nu_CalledForm)
                            + QStringLiteral(" از ") + L_Name->text());
        // Read once more now that the party is known: the final balance needs the balance taken
        // with the party, which was still missing when the lines were first loaded.
        ReadTotals();
    }
}

// Runs for each new document and again when the issue procedure answers -2, so the box then holds
// a fresh proposal for the next try.
void TFResidVajh::ProposeNumber()
{
    EdNumber->setText(QString::number(ProposeDocumentNumber(kVajhNumberProposal, kWho)));
}

void TFResidVajh::FormShow()
{
    // On its own the form starts by asking for the party. For a caller the party was already taken
    // during construction, and its button is disabled.
    if (!CalledByForm())
        SelectTaraf();
    CbKind->setFocus();
}

// Loads the party a caller names by account, party code or employee code and shows it as if it had
// been picked by hand. Whatever is neither of the first two kinds is read as an employee. If the
// row is missing or the database fails, the form stays without a party.
void TFResidVajh::takeCallerTaraf()
{
    const bool guy = caller_.RV_TK == CalledResidVajhTarafKind::CRT_GuyCode;
    const bool account = caller_.RV_TK == CalledResidVajhTarafKind::CRT_AccCode;
    TRecord row;
    bool found = false;
    TryDatabase(kWho, kMsgIssueDatabaseError, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(account ? kCallerAccount : guy ? kCallerGuy : kCallerPersonnel);
        TRecord args{{QStringLiteral("Code"), (account ? caller_.TRV_AccCode : guy ? caller_.TRV_GuyCode : caller_.TRV_PerCode).trimmed()}};
        // Only the employee query has the :Heading parameter; it selects the account that belongs
        // to this kind of voucher.
        if (!account && !guy)
            args.Set(QStringLiteral("Heading"), DocKind().partyHeading());
        BindParams(q, args);
        q.Open();
        found = !q.IsEmpty();
        if (found)
            row = TRecord::FromRow(q);
    });
    if (!found)
        return;
    TDocumentParty p;
    p.kind = account ? TPartyKind::Account : guy ? TPartyKind::Guy : TPartyKind::Personnel;
    p.account = row.Text(u"Account");
    p.name = row.Text(u"Name");
    p.code = row.Text(u"Code");
    p.tel = row.Text(u"Tel");
    p.credit = PartyCreditText(row.Text(u"Credit"));
    // A person without an account cannot carry the voucher. The method leaves before Party is set,
    // so the form does not end up with a name it cannot book to.
    if (!account && p.account.isEmpty()) {
        ShowMsg(guy ? QStringLiteral("براي شخص يا شرکت انتخاب شده کد حسابداري مناسب ايجاد نشده است. لطفا\" شخص ديگري را انتخاب نماييد")
                    : QStringLiteral("براي پرسنل انتخاب شده کد حسابداري مناسب ايجاد نشده است. لطفا\" پرسنل ديگري را انتخاب نماييد"));
        return;
    }
    Party = p;
    // This order matters: the first call fills the labels and passes the balance to the callback
    // in partyLabels, and showParty then works out the final balance from it.
    ShowDocumentParty(partyLabels(), Party, kWho);
    // An account handed over shows its credit limit too.
    if (account)
        L_Credit->setText(p.credit);
    showParty();
}

// The same set of labels serves the picker and a party handed over, so both ways fill the same
// places. The balance callback also keeps the amount and its side as values, since showFinal
// calculates with them and the labels hold only text. It captures this and must not outlive the
// form.
TPartyLabels TFResidVajh::partyLabels()
{
    // A party's balance before the voucher, kept for the final balance.
    return {.name = L_Name, .tel = L_Tel, .credit = L_Credit, .account = L_AccCode, .code = L_Code, .balance = L_Mandeh,
            .mark = L_MandehSide, .balanceTo = [this](const TBalanceMark& b) {
                Mandeh = b.amount;
                MandehSide = b.mark;
                L_Mandeh->setText(VajhMoneyText(Mandeh));
                L_MandehSide->setText(MandehSide);
            }};
}

// Carries the chosen party over into the fields the rest of the form tests, stores its account in
// the temporary document and refreshes the final balance. Every change of party has to pass
// through here, or the stored document and the screen would disagree.
void TFResidVajh::showParty()
{
    switch (Party.kind) {
    case TPartyKind::Guy: CodeTarafHesabResidVajh = Ct_GuyCode; break;
    case TPartyKind::Account: CodeTarafHesabResidVajh = Ct_AccCode; break;
    case TPartyKind::Personnel: CodeTarafHesabResidVajh = Ct_PersonnelCode; break;
    case TPartyKind::None: CodeTarafHesabResidVajh = Ct_NonSelected; break;
    }
    // A plain account has no party code, so the field is emptied and not left with the code of the
    // party before it.
    GuyCodeTarafResidVajh = Party.kind == TPartyKind::Account ? QString() : Party.code;
    AccCodeTarafResidVajh = Party.account;
    B_Other->setEnabled(Party.kind == TPartyKind::Guy || Party.kind == TPartyKind::Personnel);
    // Only a party with the kind Guy keeps a balance. For the others it is cleared, so that an
    // earlier party's balance cannot enter the calculation.
    if (Party.kind != TPartyKind::Guy) {
        Mandeh = Currency();
        MandehSide.clear();
    }
    // Both labels change their look when the party has a reminder; a double click on the name then
    // shows its text.
    for (QLabel* l : {L_Name, L_Code})
        ShowPartyFace(l, !Party.reminder.isEmpty());
    WriteVajhParty(AccCodeTarafResidVajh);
    showFinal();
}

void TFResidVajh::SelectTaraf()
{
    freeAssist();
    // Lines already entered belong to the present party, so a change is asked about once the total
    // is not zero. Answering no leaves everything as it was.
    if (sum(u"Tot_Vajh") != Currency() && !AskYesNo(kMsgVajhAskChangeParty))
        return;
    // Giving up the choice keeps an earlier party as long as the account label still has a value.
    // With an empty label the form falls back to no party, and new lines and the issue are refused
    // until one is chosen.
    if (!ChooseDocumentParty(partyLabels())) {
        if (L_AccCode->text().trimmed().isEmpty()) {
            CodeTarafHesabResidVajh = Ct_NonSelected;
            B_Other->setEnabled(false);
        }
        showFinal();
        return;
    }
    showParty();
    if (Party.kind != TPartyKind::None)
        EdDesc->setFocus();
}

// Opens the invoice chooser with the voucher's total, its party and its temporary id. Without
// money or a temporary document it returns without a message.
void TFResidVajh::ChooseInvoices()
{
    // The invoices a receipt pays are named only once there is money in it.
    const Currency total = sum(u"Tot_Vajh");
    if (total == Currency() || TmpVajhID <= 0)
        return;
    TSelectFactorForVajhOpen open;
    open.KindForm = CalledByForm() ? TSelectFactorKind::K_Factor : TSelectFactorKind::K_Resid;
    open.TmpVajhId = TmpVajhID;
    open.AccCode = AccCodeTarafResidVajh;
    open.FactorPrice = caller_.TRV_Price;
    open.TmpFoId = qint32(caller_.TmpSerry_CallForm);
    open.Received = total;
    ShowSelectFactorForVajh(this, open);
}

void TFResidVajh::showFinal()
{
    const Currency total = sum(u"Tot_Vajh");
    // Uses the discount in the box, not the stored one. With a total of 900 and a discount of 50
    // the net shows 850.
    L_Net->setText(VajhMoneyText(total - EdTakhfif->Value()));
    // No balance is kept for accounts and employees, so there is nothing to add the total to.
    if (CodeTarafHesabResidVajh != Ct_GuyCode) {
        L_Final->clear();
        L_FinalSide->clear();
        return;
    }
    // Any mark other than the creditor one counts as debit, including the empty mark of a party
    // with no balance.
    const bool creditor = MandehSide == QStringLiteral("بس");
    // A receipt takes the total off the party's debit, a payment adds it.
    const Currency d = IsPayment() == creditor ? Mandeh - total : Mandeh + total;
    // The amount is shown without a sign and the side carries the direction. A receipt of 700 from
    // a debtor of 500 gives 500 - 700 = -200, shown as 200 creditor; a receipt of 500 gives zero
    // and no side. From a creditor of 500 the receipt adds up to 1200 and stays creditor. A
    // payment mirrors this: 700 paid to a creditor of 500 gives 200 debtor.
    QString side;
    if (!IsPayment())
        side = creditor ? QStringLiteral("بس") : d > Currency() ? QStringLiteral("بد") : d < Currency() ? QStringLiteral("بس") : QString();
    else
        side = !creditor ? QStringLiteral("بد") : d > Currency() ? QStringLiteral("بس") : d < Currency() ? QStringLiteral("بد") : QString();
    L_Final->setText(VajhMoneyText(d < Currency() ? -d : d));
    L_FinalSide->setText(side);
}

void TFResidVajh::TotalsShown()
{
    showCallerAmounts();
    {
        // The box is filled from the stored discount; its signals are held back so that this is
        // not taken for an entry by the user.
        const QSignalBlocker quiet(EdTakhfif);
        EdTakhfif->SetValue(sum(u"Takhfif"));
    }
    // After the discount box is filled, because the net amount is worked out from its value.
    showFinal();
}

void TFResidVajh::showCallerAmounts()
{
    // The caller's amount and what the lines leave of it.
    const Currency taken = sum(u"Sum_Naghd") + sum(u"Sum_Cheqe") + sum(u"Sum_Vosol") + sum(u"Sum_Odat") + sum(u"Sum_Credit");
    // All five kinds of line count, the discount does not. For an amount of 1000 with 300 in cash
    // and a cheque of 500 the rest is 200; more money than asked for gives a negative rest.
    L_CallerPrice->setText(QStringLiteral("مبلغ فاکتور : ") + VajhMoneyText(caller_.TRV_Price));
    L_CallerRest->setText(QStringLiteral("مبلغ مانده : ") + VajhMoneyText(caller_.TRV_Price - taken));
}

// Prints the cheque in the current row of the cheque list, so a closed or empty list has nothing
// to print. The line is still part of the temporary document, which the temporary flag tells the
// printing.
void TFResidVajh::PrintCheque()
{
    if (!IsPayment() || !MsModati.Active() || MsModati.IsEmpty())
        return;
    PrintPaidCheque(this, {.sysNo = MsModati.FieldByName(u"V_SysNo").AsLargeInt(),
                           .temporary = true,
                           .bankAccount = MsModati.FieldByName(u"Ch_P_AccBank").AsString(),
                           .payee = Party.printTitle,
                           .party = L_Name->text(),
                           .due = MsModati.FieldByName(u"V_ShDate").AsString()});
}

// Stores the discount and reads the totals again. Text that cannot be read as an amount counts as
// zero, so a stored discount is then removed.
void TFResidVajh::writeDiscount()
{
    const Currency t = EdTakhfif->TryValue().value_or(Currency());
    // An unchanged value ends here, which makes it cheap for the Enter key, the loss of focus, the
    // issue and the confirmation each to call this without knowing about the others.
    if (t == sum(u"Takhfif"))
        return;
    WriteVajhDiscount(t);
    ReadTotals();
}

// Shows or hides the choice of line kind. While it is open the party, the line commands and the
// cash grid are disabled, so each way out must call this with false or they stay locked.
void TFResidVajh::showKindPanel(bool on)
{
    PKind->setVisible(on);
    for (QWidget* w : {static_cast<QWidget*>(GB_Taraf), static_cast<QWidget*>(HeaderBar), static_cast<QWidget*>(cxGrid1)})
        w->setEnabled(!on);
    if (on) {
        // Sized first, because the position is worked out from the size: in a form 900 wide, a
        // panel 220 wide goes to x = (900 - 220) / 2 = 340.
        PKind->adjustSize();
        PKind->move((width() - PKind->width()) / 2, (height() - PKind->height()) / 2);
        PKind->raise();
        B_KindNaghd->setFocus();
    }
}

// Starts a new line in up to three stages: without a party it asks for one and stops, without a
// kind it shows the kind panel, and only with both does it open the entry dialog. After choosing
// the party the user has to ask for the line again.
void TFResidVajh::NewLine()
{
    if (PKind->isVisible())
        showKindPanel(false);
    if (CodeTarafHesabResidVajh == Ct_NonSelected || AccCodeTarafResidVajh.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("لطفا\" طرف ") + (IsPayment() ? QStringLiteral("دريافت کننده") : QStringLiteral("پرداخت کننده"))
                + QStringLiteral(" وجه را انتخاب نماييد"));
        SelectTaraf();
        return;
    }
    if (CbKind->currentIndex() < 0) {
        showKindPanel(true);
        return;
    }
    // The tab is used, not the combo: a kind picked in the combo has already moved the tab, and
    // both count the kinds the same way.
    openKindDialog(Tabs->currentIndex());
}

// Opens the entry dialog for one kind and, if a line was added, turns to its tab. The F2 path and
// the buttons of the kind panel both end here.
void TFResidVajh::openKindDialog(int item)
{
    resetPrintOption();
    if (!OpenVajhLine(tabKind(item, IsPayment()),
                      {.date = EdTarikh->text().trimmed(), .partyName = L_Name->text(), .partyCode = GuyCodeTarafResidVajh})) {
        // Nothing was added: the kind is cleared, so the next F2 asks for it again, and the tab
        // stays as it was.
        CbKind->setCurrentIndex(-1);
        B_Back->setFocus();
        return;
    }
    Tabs->setCurrentIndex(item);
    // After the tab change, not before: the tab's handler sets the combo to the same index, which
    // would undo the clearing.
    CbKind->setCurrentIndex(-1);
}

void TFResidVajh::showTabLines(int tab)
{
    // The grid of the tab's lines in place of the others; a receipt's card deductions are
    // listed in the cash grid.
    cxGrid1->setVisible(tab == 0 || (tab == 3 && !IsPayment()));
    cxGrid2->setVisible(tab == 1);
    GridOdat->setVisible(tab == 2);
    GridVosol->setVisible(tab == 3 && IsPayment());
}

// The lines EditLine can work on: cash and cheques only, and only when the list is open and has a
// row. A null result means there is nothing to edit, as on a receipt's card tab.
db::Query* TFResidVajh::currentLines()
{
    db::Query* q = Tabs->currentIndex() <= 1 ? MoneyList(tabKind(Tabs->currentIndex(), IsPayment())) : nullptr;
    return q && q->Active() && !q->IsEmpty() ? q : nullptr;
}

// Refuses given-back and assigned cheques with a message. For the other kinds it opens the line in
// its editor and reloads the lists only if something was changed.
void TFResidVajh::EditLine()
{
    // Given-back and assigned cheques are added or removed, never changed.
    if (Tabs->currentIndex() == 2 || (Tabs->currentIndex() == 3 && IsPayment())) {
        ShowMsg(kMsgVajhNotEditable);
        return;
    }
    db::Query* lines = currentLines();
    if (!lines)
        return;
    TEditVajhOpen o{.EditVajhKind = EditVajh::EV_Resid, .payment = IsPayment(),
                    .SelectedEditRecordNumber = lines->FieldByName(u"V_SysNo").AsLargeInt(), .AccName_Taraf = L_Name->text()};
    if (EditVajhLine(this, o))
        RefreshVajhLines();
}

// Removes the current line of the shown tab after asking. A receipt's card deductions are left out
// here and return without a message; cash, cheques, given-back and assigned lines can be deleted.
void TFResidVajh::DeleteLine()
{
    db::Query* lines = Tabs->currentIndex() == 3 && !IsPayment() ? nullptr : MoneyList(tabKind(Tabs->currentIndex(), IsPayment()));
    if (!lines)
        return;
    // The current row kept across the read.
    const qint64 current = lines->Active() && !lines->IsEmpty() ? lines->FieldByName(u"V_SysNo").AsLargeInt() : 0;
    // Reading again moves the current row, so its V_SysNo is remembered and found again. Without
    // that, the question could be about a different line from the one the user had marked. Zero
    // stands for no row.
    RefreshVajhLines();
    if (current)
        lines->Locate(u"V_SysNo", current);
    if (DeleteMoneyLine(TmpVajhID, *lines, kMsgVajhAskDeleteLine))
        RefreshVajhLines();
}

// Opens the panel for the reference document's number, date and note, and locks the party and the
// line commands behind it. HideReference unlocks them, so the panel has to be closed through that
// method.
void TFResidVajh::ShowReference()
{
    showKindPanel(false);
    for (QWidget* w : {static_cast<QWidget*>(GB_Taraf), static_cast<QWidget*>(HeaderBar)})
        w->setEnabled(false);
    PRef->adjustSize();
    PRef->move((width() - PRef->width()) / 2, (height() - PRef->height()) / 2);
    PRef->show();
    PRef->raise();
    EdRefNu->setFocus();
}

void TFResidVajh::HideReference()
{
    // Nothing is saved at this point: the three boxes keep their text, and the issue writes it
    // into the header.
    PRef->hide();
    for (QWidget* w : {static_cast<QWidget*>(GB_Taraf), static_cast<QWidget*>(HeaderBar)})
        w->setEnabled(true);
    cxGrid1->setFocus();
}

void TFResidVajh::Resume()
{
    // The unfinished documents' chooser is a screen of its own, opened by its registered name
    // with the kind, the counter-party and the direction as properties; it answers the chosen
    // document's id in "Action_Id".
    if (!IsFormRegistered(QStringLiteral("TFNCAction")))
        return;
    // Asked only when there are lines, since the present document is dropped in the next step.
    if (HasLine() && !AskYesNo(kMsgVajhAskResume))
        return;
    // From here on the form has no document of its own. Each way out without a choice therefore
    // has to call NewVajh, which starts a new one and clears the party as well. The check for a
    // registered chooser comes earlier, so nothing is dropped when there is none.
    DropTemporaryDocument();
    std::unique_ptr<QWidget> w(CreateRegisteredForm(QStringLiteral("TFNCAction"), this));
    auto* chooser = qobject_cast<QDialog*>(w.get());
    if (!chooser) {
        NewVajh();
        return;
    }
    chooser->setProperty("TypeNCA", QStringLiteral("NCA_Resid"));
    chooser->setProperty("Taraf_AccCode", AccCodeTarafResidVajh);
    chooser->setProperty("TVajh", IsPayment() ? 1 : 0);
    if (ui::ExecModal(*chooser) != QDialog::Accepted || chooser->property("Action_Id").toInt() <= 0) {
        NewVajh();
        return;
    }
    // The chosen document takes the place of the dropped one. TmpVajhID must be set before the
    // lines are read, and the lines before the description, which comes from the header.
    TmpVajhID = chooser->property("Action_Id").toInt();
    L_TmpId->setText(QStringLiteral("سري رسيد وجه : ") + QString::number(TmpVajhID));
    RefreshVajhLines();
    ShowMsg(kMsgVajhResumed);
    cxGrid1->setFocus();
    EdDesc->setText(HasHeader() ? MsHeader.FieldByName(u"Note_Vajh").AsString() : QString());
}

// Shows the party's reminder in a balloon below the middle of the name label. A party without a
// reminder gets none, and an earlier balloon is removed first so that two never overlap.
void TFResidVajh::showPartyNote()
{
    if (Party.reminder.isEmpty())
        return;
    freeAssist();
    auto* balloon = new TNoteBalloon(this);
    balloon->ShowBalloon(QStringLiteral("يادآوري :"), Party.reminder, L_Name, QPoint(L_Name->width() / 2, L_Name->height()));
    note_ = balloon;
}

// ---------------------------------------------------------------------------------------
// The issue.

void TFResidVajh::Sodor(bool print)
{
    // An unreadable date is passed on as an invalid QDate; the checks in IssueReceiptVoucher still
    // look at the typed text itself.
    const QString date = EdTarikh->text().trimmed();
    const QDate when = IsValidFarsiDate(date) ? FarsiStrToDate(date) : QDate();
    bool chosen = false;
    const std::optional<int> voucher = ChooseIssueVoucher(TVoucherChoice::ByDate, this, when,
                                                          print ? kMsgVajhAskVoucherByDatePrint : kMsgVajhAskVoucherByDate, &chosen);
    // An empty result means the user gave up; the document and its lines stay as they are.
    if (!voucher)
        return;
    // Into a voucher chosen after the question the voucher is issued without printing.
    IssueReceiptVoucher(print && !chosen, *voucher);
}

// Asks directly for the accounting voucher to use and never prints. An empty answer ends it
// without an issue.
void TFResidVajh::SodorInVoucher()
{
    const std::optional<int> voucher = ChooseIssueVoucher(TVoucherChoice::Ask, this, {}, {});
    if (voucher)
        IssueReceiptVoucher(false, *voucher);
}

// Asks for the print settings and then issues with printing. Cancelling the dialog leaves both the
// document and the former settings unchanged.
void TFResidVajh::SodorWithPrintOptions()
{
    // The header tick starts from the company options, the average tick from the last setting
    // still held in PrintOption.
    TPrintOption o{false, CompanyOptions().Co_HeaderV, PrintOption.DoPrintRaas};
    // PrintOptionsDialog, when set, answers in place of the real dialog and receives the same
    // options to change.
    const bool ok = PrintOptionsDialog ? PrintOptionsDialog(o) : EditResidPrintOptions(this, o.DoPrintHeader, o.DoPrintRaas);
    if (!ok)
        return;
    // PrintVoucher adds the due-date average only when this flag is set together with the average
    // tick.
    o.HavePrintOption = true;
    PrintOption = o;
    IssueReceiptVoucher(true, 0);
}

// Gathers everything one issue needs, the checks, the statements before and after, the procedure
// call and the answers to its codes, and passes it to IssueDocument. Returns whether that
// succeeded; what follows a success happens in the issued callback, not in the callers.
bool TFResidVajh::IssueReceiptVoucher(bool print, int voucher)
{
    // The shortcuts can start an issue while the discount is still being typed, so it is written
    // and the totals are read before any figure is taken from them.
    writeDiscount();
    ReadTotals();
    const bool pay = IsPayment();
    const QString date = EdTarikh->text().trimmed();
    const QString number = EdNumber->text().trimmed();
    qint32 n = 0;
    issue::ReadInt32(number, n);
    const QDate when = IsValidFarsiDate(date) ? FarsiStrToDate(date) : QDate();
    const bool nothing = !HoldsMoney();
    const bool noParty = CodeTarafHesabResidVajh == Ct_NonSelected || AccCodeTarafResidVajh.trimmed().isEmpty();
    const QString noPartyText = QStringLiteral("لطفا\" طرف ") + (pay ? QStringLiteral("دريافت کننده") : QStringLiteral("پرداخت کننده"))
        + QStringLiteral(" وجه را انتخاب نماييد");
    const Currency discount = sum(u"Takhfif");

    TDocumentIssue d = DocumentIssue();
    // The discount check is a question the user may answer with yes; the others refuse. Money for
    // a branch must match the caller's amount exactly: when 1000 is expected, 999 and 1001 both
    // fail. VajhReadyToIssue stands last and puts the focus on the cash grid when it fails.
    d.checks = {
        issue::FutureDate(date, EdTarikh),
        issue::BeforeYear(date, EdTarikh, kMsgVajhBeforeYear),
        issue::AfterYear(date, EdTarikh, kMsgVajhAfterYear),
        issue::NoLines(nothing ? 0 : 1, B_Back),
        TIssueCheck{.fails = [noParty] { return noParty; }, .message = noPartyText, .after = [this] { SelectTaraf(); }},
        issue::Blank(number, EdNumber, kMsgVajhNoNumber),
        issue::NotInt32(number, EdNumber),
        issue::NotPositive(number, EdNumber, kMsgVajhNotPositive),
        TIssueCheck{.fails = [discount] { return discount > Currency(); }, .message = kMsgVajhAskDiscount,
                    .kind = TIssueCheck::AskToGo},
        TIssueCheck{.fails = [this] {
                        return CalledByForm() && caller_.RV_CFK == CalledResidVajhFormKind::CF_BRVajh
                            && sum(u"Tot_Vajh") != caller_.TRV_Price;
                    },
                    .message = kMsgVajhBranchTotal + VajhMoneyText(caller_.TRV_Price) + QStringLiteral(" میباشد")},
        // The changed cheques, the discount account and the balances, each with its own text.
        TIssueCheck{.fails = [this, pay] { return !VajhReadyToIssue(this, TmpVajhID, pay, kWho); }, .focus = cxGrid1},
    };
    d.prepare = {kWriteVajhHeader};
    // This flag decides both whether the link statement runs and whether its values are put into
    // the record below. The two have to stay together, since the statement needs those values.
    const bool settles = CalledByForm() && caller_.RV_CFK == CalledResidVajhFormKind::CF_VajhFactor && caller_.CalledFromFFo;
    if (settles)
        d.prepare.prepend(kWriteInvoiceLink);
    if (CalledByForm() && caller_.RV_CFK == CalledResidVajhFormKind::CF_VajhFactor)
        d.finish = {kMarkInvoiceMoney};
    else if (CalledByForm() && caller_.RV_CFK == CalledResidVajhFormKind::CF_BRVajh)
        d.finish = {kMarkBranchMoney};
    // The second name in each pair is the field of the record: the typed number goes in under
    // Number and comes back as the output Nu_Vajh, which the success text and the marking
    // statement use.
    d.call = {.procedure = DocKind().issueProcedure,
              .args = {TArg("TmpId", "TmpId"), TArg("Nu_Vajh", "Number"), TArg("Sg_Nu_Sanad", "NuSanad")},
              .outputs = {QStringLiteral("Nu_Vajh"), QStringLiteral("Sg_Nu_Sanad")}};
    d.outcomes = {{.code = -1525},
                  {.code = -2, .text = VajhIssueText(-2, pay), .focus = EdNumber, .tail = [this] { return EdNumber->text(); },
                   .before = [this] { ProposeNumber(); }},
                  {.code = -9, .text = VajhIssueText(-9, pay), .focus = cxGrid1, .shortage = VajhShortage()}};
    // These codes differ only in their text and send the user to the Back button. The ones above
    // need more: -2 proposes a new number and quotes it, -9 points to the lines and names the
    // shortage.
    for (int code : {-1, -3, -4, -5, -6, -7, -8, -10})
        d.outcomes.append({.code = code, .text = VajhIssueText(code, pay), .focus = B_Back});
    d.failure = kMsgVajhIssueError;
    d.success = [](const TIssueResult& r) {
        return kMsgVajhIssued + r.out.Text(u"Nu_Vajh") + QStringLiteral("\r") + kMsgVajhIssuedVoucher + r.out.Text(u"Sg_Nu_Sanad")
            + QStringLiteral("\r");
    };
    d.activity = {AcKindCreate, DocKind().activity, QStringLiteral("Number")};
    // Only a party with the kind Guy gets a message; for accounts and employees no SMS is set up.
    if (CodeTarafHesabResidVajh == Ct_GuyCode)
        d.sms = TAutoSmsDoc{.kind = pay ? 4 : 3, .partyCode = GuyCodeTarafResidVajh.trimmed(), .number = n};
    // Printing comes first because it needs the options, the date and the lists of the issued
    // document, all of which NewVajh clears.
    d.issued = [this, print, n](const TIssueResult&) {
        if (print)
            PrintVoucher(n);
        if (CalledByForm()) {
            // The temporary document has been issued, so closing must neither ask about it nor
            // drop it.
            CloseFromType = CF_DontDelTemp;
            // Closed from the event loop, after IssueDocument has returned, because this callback
            // still runs inside it. With this as the context, the call is dropped if the form is
            // gone by then.
            QTimer::singleShot(0, this, [this] { CloseScreen(); });
            return;
        }
        NewVajh();
    };

    TRecord rec;
    // An unreadable date goes in as null, and the header statement then keeps the date the
    // document already has.
    rec.Set(QStringLiteral("Tarikh"), when.isValid() ? QVariant(when.toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("Note"), EdDesc->text().trimmed());
    rec.Set(QStringLiteral("RefNu"), EdRefNu->text().trimmed());
    // An incomplete or wrong reference date is left out without a message and reaches the database
    // as null.
    rec.Set(QStringLiteral("RefShDate"), IsValidFarsiDate(EdRefDate->text().trimmed()) ? EdRefDate->text().trimmed() : QString());
    rec.Set(QStringLiteral("RefNote"), EdRefNote->text().trimmed());
    rec.Set(QStringLiteral("Taraf"), AccCodeTarafResidVajh.trimmed());
    rec.Set(QStringLiteral("TmpId"), TmpVajhID);
    rec.Set(QStringLiteral("Number"), n);
    rec.Set(QStringLiteral("NuSanad"), voucher);
    rec.Set(QStringLiteral("CalledForm"), caller_.Nu_CalledForm);
    if (settles) {
        // The part of the money that settles the invoice: the smaller of the total and its amount.
        const bool temporary = caller_.TmpSerry_CallForm != -1;
        // Exactly one of the two is filled: the temporary id while the invoice has no number yet,
        // otherwise its number. The empty one is written as null.
        rec.Set(QStringLiteral("TmpFo"), temporary ? QString::number(qint64(caller_.TmpSerry_CallForm)) : QString());
        rec.Set(QStringLiteral("NuFo"), temporary ? QString() : QString::number(caller_.Nu_CalledForm));
        // With 700 received for an invoice of 500, the link takes 500; with 300 received it takes
        // 300. More than the invoice's amount is never counted as settling it.
        rec.Set(QStringLiteral("HowMoney"), QVariant::fromValue(std::min(sum(u"Tot_Vajh"), caller_.TRV_Price)));
    }
    return IssueDocument(std::move(d), std::move(rec)).Ok();
}

// Opens the due-date averaging with the lines now listed. The kind panel is closed first, because
// it keeps parts of the form disabled.
void TFResidVajh::Averaging()
{
    if (PKind->isVisible())
        showKindPanel(false);
    OpenDueDateAveraging(this, {.page = TDueAveragingPage::Cheques, .rows = ListedDueRows()});
}

void TFResidVajh::PrintVoucher(int number)
{
    // The due-date average of the lines the lists still hold (the card lines left out).
    const bool raas = PrintOption.HavePrintOption && PrintOption.DoPrintRaas;
    PrintVajhVoucher(number, PrintOption, raas ? ListedDueRows() : QList<TDueAveragingRow>{}, EdTarikh->text().trimmed(), true);
    // The chosen options serve one print; the next voucher starts again from the company's
    // setting.
    resetPrintOption();
}

// ---------------------------------------------------------------------------------------
// Closing.

void TFResidVajh::closeEvent(QCloseEvent* e)
{
    freeAssist();
    TVajhWindow::closeEvent(e);
    // A refused close, for instance when the user wants to keep working on the lines, must leave
    // the caller disabled, because the form is still open.
    if (e->isAccepted())
        closeForCaller();
}

// Gives the caller back to the user and tells it that the form is closed. It is reached from the
// accepted close and again from the destructor.
void TFResidVajh::closeForCaller()
{
    // The caller waits disabled while the form is open: enabled again, then told.
    QWidget* caller = callerScreen_.data();
    // Cleared before the caller is told, so the second call finds no caller and the message is
    // sent only once.
    callerScreen_.clear();
    if (!CalledByForm() || !caller)
        return;
    caller->setEnabled(true);
    // A caller that does not implement TResidVajhCaller is simply enabled again.
    if (auto* c = dynamic_cast<TResidVajhCaller*>(caller))
        c->ResidVajhClosed(caller_.RV_CFK);
}

// Hands the temporary document to the caller without issuing it. The caller receives the id first
// and the closing message afterwards, when the form closes.
void TFResidVajh::Confirm()
{
    writeDiscount();
    ReadTotals();
    // Without any money there is nothing to hand over, so this ends like a cancel.
    if (sum(u"Tot_Vajh") == Currency()) {
        CancelConfirm();
        return;
    }
    if (!VajhReadyToIssue(this, TmpVajhID, IsPayment(), kWho)) {
        cxGrid1->setFocus();
        return;
    }
    // Set before the close: the id now belongs to the caller, and dropping the document here would
    // leave the caller with an id that leads nowhere.
    CloseFromType = CF_DontDelTemp;
    if (auto* c = dynamic_cast<TResidVajhCaller*>(callerScreen_.data())) {
        callerScreen_->setEnabled(true);
        c->TakeResidVajh(caller_.RV_CFK, TmpVajhID);
    }
    CloseScreen();
}

// Leaves without handing anything over. CloseFromType is not touched, so the usual rules for an
// unfinished document apply at the close.
void TFResidVajh::CancelConfirm()
{
    if (callerScreen_)
        callerScreen_->setEnabled(true);
    CloseScreen();
}

void TFResidVajh::issueOrConfirm()
{
    if (OnConfirmPage())
        Confirm();
    else
        Sodor(false);
}

// Undoes one layer at a time: first the reference panel, then the kind panel, and only with
// neither open does it cancel the confirmation or close the form.
void TFResidVajh::escape()
{
    if (PRef->isVisible())
        HideReference();
    else if (PKind->isVisible()) {
        showKindPanel(false);
        cxGrid1->setFocus();
    } else if (OnConfirmPage())
        CancelConfirm();
    else
        CloseScreen();
}

// Opens the form for a calling screen and returns it. If one is already open it is brought to the
// front, the user is told, and the result is null, so a caller must test it. The form deletes
// itself when closed; the pointer is not to be kept beyond that.
TFResidVajh* OpenResidVajhFor(QWidget* caller, TResidVajhOpen open)
{
    if (liveForm) {
        if (TScreenOpener* opener = ScreenOpener())
            opener->BringToFront(liveForm);
        else {
            liveForm->raise();
            liveForm->activateWindow();
        }
        ShowMsg(kMsgVajhOneAtATimeCaller);
        return nullptr;
    }
    // Filled before the form is built, because its constructor already chooses the page and takes
    // the party from these values.
    open.caller = caller;
    open.PropertyResidVajh.RV_CFAF = AnswerCalledResidVajhFromAnotherForm::A_Yes;
    open.PropertyResidVajh.Nu_SavedVajh = 0;
    auto* f = new TFResidVajh(nullptr, open);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowFlag(Qt::Window);
    // The caller stays disabled until closeForCaller, Confirm or CancelConfirm enables it; a
    // caller of kind CF_Another is left usable.
    if (caller && open.PropertyResidVajh.RV_CFK != CalledResidVajhFormKind::CF_Another)
        caller->setEnabled(false);
    f->show();
    return f;
}

bool TFResidVajh::eventFilter(QObject* o, QEvent* e)
{
    if (o == L_Name && e->type() == QEvent::MouseButtonDblClick) {
        showPartyNote();
        // The event is not consumed, so the label still handles the double click itself.
        return false;
    }
    return TVajhWindow::eventFilter(o, e);
}

void RegisterResidVajhScreen()
{
    // Screens of later folders open it for their own purpose by its name, with the contract.
    RegisterScreenWith<TResidVajhOpen>(QStringLiteral("TFResidVajh"), [](QWidget* owner, const TResidVajhOpen& o) -> QWidget* {
        // When the request names no caller, the owner takes that role and is the one disabled and
        // told.
        return OpenResidVajhFor(o.caller ? o.caller : owner, o);
    });
    RegisterScreen<TFResidVajh, TResidVajhOpen>(
        QStringLiteral("TFResidVajh"), {{"New_DaryafteVajh", {.Selected_ResidVajh_Kind = Type_ResidVajh::R_DV}},
                                        {"NewPardakhteVajh", {.Selected_ResidVajh_Kind = Type_ResidVajh::R_PV}}});
}
