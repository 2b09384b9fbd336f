/*
 * Shows the account statement of one trading party for a period, and lets the user reconcile its
 * lines, follow commitments and returned cheques, print, export and text the balance. The path
 * runs from the chooser panel to the header labels, then the period panel, then the computation.
 * The labels for party, start and end are themselves the query parameters, so they must be filled
 * before a computation step runs. The brought-forward step must come before the lines, which start
 * their running balance from it. The year selected decides which connection the statement is read
 * from, and several actions do nothing unless it is the active year. The functions at the end open
 * the same window from other screens as a list of named steps.
 */
#include "reports/accounting/URepSoratHesabGuys.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDueDateAveraging.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/UStatusPopup.h"
#include "ledger/UAccStatement.h"
#include "reports/accounting/UFutureCommiment_NE.h"
#include "parties/URepGuys.h"
#include "ravudu/UPosCashierContext.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridModels.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fills the description that the base account report is built from. The numbers 1 to 4 in the key
// list must match the cases of OwnCommand: 1 opens the chooser, 2 and 3 average the selected
// debits or credits, and 4 shows the status popup. A number changed on one side alone makes a key
// run another command.
TLedgerKind statementKind()
{
    TLedgerKind k{.name = QStringLiteral("FRepSoratHesabGugs"), .caption = QStringLiteral("نمايش صورتحساب  اشخاص تجاري"),
                  .level = 4, .chain = {4}, .resultTable = QStringLiteral("RepBill")};
    k.searchEdits = k.selectedSums = true;
    k.keys = {{Qt::Key_F2, QStringLiteral(" F2 = انتخاب شخص"), TLedgerKey::Own, 1},
              {Qt::Key_F7, QStringLiteral("Ctrl+F7 رأس گيري مبالغ بدهکار "), TLedgerKey::Own, 2, Qt::ControlModifier},
              {Qt::Key_F8, QStringLiteral("Ctrl+F8 رأس گيري مبالغ بستانکار "), TLedgerKey::Own, 3, Qt::ControlModifier},
              {Qt::Key_F10, QStringLiteral("Ctrl+F10   مشاهده خلاصه صورتحساب "), TLedgerKey::Own, 4, Qt::ControlModifier}};
    k.modeCaptions = {QStringLiteral("تمامي اسناد"), QStringLiteral("فقط سندهاي تراز"), QStringLiteral("فقط سند هاي قطعي")};
    k.report = QStringLiteral("Bill_Guy");
    k.exportWord = QStringLiteral("صورت حساب ");
    // These two names are fields of the RepBill table and also columns of the grid. The averaging,
    // the SMS text and the grid totals look the same fields up by name, so a rename has to reach
    // them all.
    k.debitField = QStringLiteral("Bedeh");
    k.creditField = QStringLiteral("Bestan");
    return k;
}

// A period label as the server takes it: the date, or NULL for a label that is no date.
QVariant dateOf(const QString& solar)
{
    // The fallback is a null variant that still carries the date type, so the statement queries
    // receive a typed NULL for an empty or half-typed label instead of an invalid date. CHeck_Con
    // refuses such a start date beforehand, so on that path only the end date can arrive as NULL.
    const QString t = solar.trimmed();
    return IsValidFarsiDate(t) ? QVariant(FarsiStrToDate(t)) : QVariant(QMetaType::fromType<QDate>());
}

// A period label as the templates' queries take it: the date, or "Default".
QVariant periodValue(const QString& solar)
{
    // It makes the same test as dateOf, but the fallback here is a text, so the variant's type
    // changes with the input. Only the two print methods use it, for the parameters of the
    // report's own data sets; the queries behind the grid go through dateOf.
    const QString t = solar.trimmed();
    return IsValidFarsiDate(t) ? QVariant(FarsiStrToDate(t)) : QVariant(QStringLiteral("Default"));
}

// The queries here return their sums cast to text, and this parses them straight into Currency
// without passing through a floating-point number. A NULL or unreadable sum gives a default
// Currency, so a party with no entries counts as zero.
Currency money(const QVariant& v) { return Currency::Parse(v.toString()).value_or(Currency()); }

// Used for the guarantor's boxes, which ChooseGuy fills from the chosen row. Being read-only, they
// still let the user select and copy the text.
QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    return e;
}

// The position in this list is the value that is sent: the combo's index becomes
// SelectedFieldKind, which goes to the statement query and to the printed report. Picking the
// third entry, for example, sends 2. Reordering or inserting entries therefore changes what the
// filter means to the server.
const char* const kFieldKinds[] = {"تمام موارد", "خريد", "فروش", "برگشت از خريد", "برگشت از فروش",
                                   "خريد خدمات", "فروش خدمات", "خرده فروشي", "دريافت و پرداخت"};

} // namespace

// Builds on the window the base class has already made: it hides or moves some of the base's
// parts, replaces two of its signal connections and adds the tabs and the chooser. Many start
// values are set before their handlers are connected, so that building the window runs no query or
// save through them; keep that order when adding controls.
TFRepSoratHesabGugs::TFRepSoratHesabGugs(QWidget* owner) : TFAccountReport(statementKind(), owner)
{
    HelpContext = 1810141130;
    AccountsBox->hide();
    // The box is cleared as well as hidden, because a hidden check box keeps its state and the
    // user could no longer change it.
    chkWithCloseSanad->setChecked(false);
    chkWithCloseSanad->hide();

    // The party's header.
    auto* party = new QGroupBox(QStringLiteral("  مشخصات شخص  "), this);
    auto* pg = new QGridLayout(party);
    Label2 = ui::FramedLabel(party, "Label2", 80);
    Label4 = ui::FramedLabel(party, "Label4", 220);
    LbTel = ui::FramedLabel(party, "LbTel", 110);
    LbMobile = ui::FramedLabel(party, "LbMobile", 110);
    LbAddr = ui::FramedLabel(party, "LbAddr", 300);
    pg->addWidget(new QLabel(QStringLiteral("کد :"), party), 0, 0);
    pg->addWidget(Label2, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("نام :"), party), 0, 2);
    pg->addWidget(Label4, 0, 3);
    pg->addWidget(new QLabel(QStringLiteral("تلفن :"), party), 1, 0);
    pg->addWidget(LbTel, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("موبايل :"), party), 1, 2);
    pg->addWidget(LbMobile, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("آدرس :"), party), 2, 0);
    pg->addWidget(LbAddr, 2, 1, 1, 3);
    pg->setColumnStretch(3, 1);
    // A plain QLabel has no double-click signal, so the header labels are watched through
    // eventFilter, which reopens the chooser or shows the party's note.
    for (QLabel* l : {Label2, Label4, LbTel, LbMobile, LbAddr})
        l->installEventFilter(this);
    TopBar->insertWidget(0, party, 1);

    // The statement table RepBill and its grid.
    CreateRepBill(Result);
    const QString sumFormat = QStringLiteral("###,###,###,###,###.ريال");
    // The column names are field names of RepBill and are used as keys elsewhere: setVerifyMode
    // shows RecVerify, which starts hidden, the text colour applies to Mandeh, and ViewCell picks
    // the document from the name of the current column. Captions and widths can change freely, the
    // names cannot.
    Grid1->SetColumns({{QStringLiteral("RecVerify"), QStringLiteral("چك"), 30, false},
                       {QStringLiteral("RefShDate"), QStringLiteral("تاريخ فاكتور مرجع"), 80, false, true},
                       {QStringLiteral("RefNote"), QStringLiteral("شرح فاكتور مرجع"), 150, false, true},
                       {QStringLiteral("RefNu"), QStringLiteral("شماره فاكتور مرجع"), 90, false, true},
                       {QStringLiteral("Mandeh"), QStringLiteral("مانده حساب"), 110, true, true},
                       {QStringLiteral("Tashkis"), QStringLiteral("تشخيص"), 45, true, true},
                       {QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 110, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 110, true, true, grid::SummaryKind::Sum, sumFormat},
                       {QStringLiteral("NOTE"), QStringLiteral("شرح سند"), 260, true, true},
                       {QStringLiteral("ShDate"), QStringLiteral("تاريخ سند"), 80, true, true},
                       {QStringLiteral("M_Num"), QStringLiteral("شماره سند"), 60, true, true},
                       {QStringLiteral("NuBFO"), QStringLiteral("ب فروش"), 50, true, true},
                       {QStringLiteral("NuBKH"), QStringLiteral("ب خريد"), 50, true, true},
                       {QStringLiteral("NuFO"), QStringLiteral("فروش"), 50, true, true},
                       {QStringLiteral("NuKH"), QStringLiteral("خريد"), 50, true, true},
                       {QStringLiteral("NuRavudu"), QStringLiteral("خرده فروشي"), 60, true, true},
                       {QStringLiteral("NuMoney"), QStringLiteral("وجه"), 50, true, true},
                       {QStringLiteral("Nucsc"), QStringLiteral("ت.چک"), 50, true, true},
                       {QStringLiteral("NuKhS"), QStringLiteral("خ.خدمات"), 55, true, true},
                       {QStringLiteral("NuFoS"), QStringLiteral("ف.خدمات"), 55, true, true}});
    // The name is built by a function and not stored, so an export made after another party is
    // chosen carries the new party's name.
    Grid1->SetExportName([this] { return Kind.exportWord + Label4->text().trimmed(); });

    // The totals and the guarantor on the bottom tabs.
    if (auto* l = findChild<QLabel*>(QStringLiteral("LbBrought")))
        l->setText(QStringLiteral("نقل حساب از قبل :"));
    PageControl = ui::Named(new QTabWidget(this), "PageControl");
    // The base's root layout has to be a QVBoxLayout, since the cast does not check it. The tab
    // control is inserted while TotalsPanel is still in that layout. Once addTab has taken the
    // panel, indexOf would return -1 and the tabs would land at the bottom of the window.
    auto* root = static_cast<QVBoxLayout*>(layout());
    root->insertWidget(root->indexOf(TotalsPanel), PageControl);
    PageControl->addTab(TotalsPanel, QStringLiteral("نمايش مانده Ctrl+1"));
    auto* gurant = new QWidget(PageControl);
    // The object names of the tab pages are looked up by keyPressEvent for Ctrl+2 to Ctrl+5. The
    // shortcuts therefore do not depend on the order of the tabs, but renaming a page makes its
    // shortcut do nothing.
    gurant->setObjectName(QStringLiteral("TabGurant"));
    auto* gg = new QGridLayout(gurant);
    E_GurantName = readOnlyBox(gurant, "E_GurantName");
    E_GurantName->setMaxLength(62);
    E_GurantTel = readOnlyBox(gurant, "E_GurantTel");
    E_GurantMobile = readOnlyBox(gurant, "E_GurantMobile");
    E_GurantAddr = readOnlyBox(gurant, "E_GurantAddr");
    E_GurantDesc = readOnlyBox(gurant, "E_GurantDesc");
    gg->addWidget(new QLabel(QStringLiteral("نام ضامن :"), gurant), 0, 0);
    gg->addWidget(E_GurantName, 0, 1);
    gg->addWidget(new QLabel(QStringLiteral("تلفن :"), gurant), 0, 2);
    gg->addWidget(E_GurantTel, 0, 3);
    gg->addWidget(new QLabel(QStringLiteral("موبايل :"), gurant), 0, 4);
    gg->addWidget(E_GurantMobile, 0, 5);
    gg->addWidget(new QLabel(QStringLiteral("آدرس :"), gurant), 1, 0);
    gg->addWidget(E_GurantAddr, 1, 1, 1, 5);
    gg->addWidget(new QLabel(QStringLiteral("توضيحات :"), gurant), 2, 0);
    gg->addWidget(E_GurantDesc, 2, 1, 1, 5);
    gg->setColumnStretch(1, 1);
    auto* commitments = new QWidget(PageControl);
    commitments->setObjectName(QStringLiteral("TabCommiment"));
    auto* cl = new QHBoxLayout(commitments);
    MsCommiment.setObjectName(QStringLiteral("MsCommiment"));
    // The commitments are bound to the active year's connection for good; choosing another fiscal
    // year does not redirect them. That is why loading, adding, editing and deleting them all
    // check activeYear first.
    MsCommiment.SetConnection(&FDM1->MSConnection1);
    // The casts fix the type of each parameter, so PostgreSQL can resolve the function call
    // whatever value is bound. The dates travel as the text of the period labels and not as date
    // values.
    MsCommiment.SetSQL(QStringLiteral("SELECT * FROM dbo.GuyFutureCommiments(CAST(:GCode AS text), CAST(:AzDate AS text), "
                                      "CAST(:TaDate AS text))"));
    G_Commiment = ui::Named(new grid::GridView(commitments), "G_Commiment");
    G_Commiment->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Commiment->SetDataSet(&MsCommiment);
    G_Commiment->SetColumns({{QStringLiteral("DoDesc"), QStringLiteral("شرح زمان اجرا"), 120, false, true},
                             {QStringLiteral("DoDate"), QStringLiteral("تاريخ انجام تعهد"), 90, true, true},
                             {QStringLiteral("State"), QStringLiteral("وضعيت"), 80, true, true},
                             {QStringLiteral("CKind"), QStringLiteral("ماهيت تعهد"), 100, true, true},
                             {QStringLiteral("Note"), QStringLiteral("نوع تعهد"), 110, true, true},
                             {QStringLiteral("CommimentDate"), QStringLiteral("تاريخ اجرا"), 90, true, true},
                             {QStringLiteral("CommimentPrice"), QStringLiteral("مبلغ"), 110, true, true},
                             {QStringLiteral("CommimentDesc"), QStringLiteral("شرح"), 220, true, true}});
    auto* ops = new QVBoxLayout;
    B_CEdit = ui::Named(new QPushButton(QStringLiteral("اصلاح"), commitments), "B_CEdit");
    B_CDel = ui::Named(new QPushButton(QStringLiteral("-"), commitments), "B_CDel");
    B_CDel->setToolTip(QStringLiteral("حذف"));
    B_CAdd = ui::Named(new QPushButton(QStringLiteral("+"), commitments), "B_CAdd");
    B_CAdd->setToolTip(QStringLiteral("اضافه"));
    ops->addWidget(new QLabel(QStringLiteral("عمليات"), commitments));
    for (QPushButton* b : {B_CEdit, B_CDel, B_CAdd})
        ops->addWidget(b);
    ops->addStretch(1);
    cl->addLayout(ops);
    cl->addWidget(G_Commiment, 1);
    PageControl->addTab(commitments, QStringLiteral("تعهدات  Ctrl+2"));
    connect(B_CAdd, &QPushButton::clicked, this, &TFRepSoratHesabGugs::AddCommitment);
    connect(B_CEdit, &QPushButton::clicked, this, &TFRepSoratHesabGugs::EditCommitment);
    connect(B_CDel, &QPushButton::clicked, this, &TFRepSoratHesabGugs::DeleteCommitment);

    // The returned cheques of the party, always of the active year.
    auto* returned = new QWidget(PageControl);
    returned->setObjectName(QStringLiteral("TabReturnCheqe"));
    auto* rl = new QVBoxLayout(returned);
    MsReturnCheqe.setObjectName(QStringLiteral("MsReturnCheqe"));
    MsReturnCheqe.SetConnection(&FDM1->MSConnection1);
    // Place is derived from Chr_Place for display: 'U' reads as being with us, and any other
    // value, NULL included, falls to the ELSE branch and reads as being with the cheque's owner.
    // Only the party's code is a parameter, so the statement's period does not narrow this list.
    MsReturnCheqe.SetSQL(QStringLiteral(
        "SELECT r.Ch_AutoId, r.Nu_Vajh, r.Ch_No, r.Ch_UserCode, r.Ch_ShDate, r.Ch_Desc, r.Ch_Price, r.Ch_SeAcc, r.T_Name, "
        "r.RCheqeState, r.Chr_Place, CASE WHEN r.Chr_Place = 'U' THEN 'نزد ما' ELSE 'نزد صاحب چک' END AS Place "
        "FROM dbo.Rep_ReturnCheqe(CAST(:GCode AS text), NULL, NULL, 0) r"));
    G_ReturnCheqe = ui::Named(new grid::GridView(returned), "G_ReturnCheqe");
    G_ReturnCheqe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_ReturnCheqe->SetDataSet(&MsReturnCheqe);
    G_ReturnCheqe->SetColumns({{QStringLiteral("Ch_AutoId"), QStringLiteral("Ch_AutoId"), 60, false},
                               {QStringLiteral("Ch_SeAcc"), QStringLiteral("کد حساب"), 100, false},
                               {QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نمره"), 90, true, true},
                               {QStringLiteral("Ch_Desc"), QStringLiteral("شرح"), 160, false, true},
                               {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 120, true, true},
                               {QStringLiteral("Ch_ShDate"), QStringLiteral("تاريخ چک"), 90, true, true},
                               {QStringLiteral("Ch_No"), QStringLiteral("شماره چک"), 100, true, true},
                               {QStringLiteral("Nu_Vajh"), QStringLiteral("ش وجه"), 60, true, true},
                               {QStringLiteral("RCheqeState"), QStringLiteral("وصول شده "), 70, false, true},
                               {QStringLiteral("Place"), QStringLiteral("محل چک"), 90, false, true}});
    grid::InstallGridMenu(*G_ReturnCheqe);
    rl->addWidget(G_ReturnCheqe, 1);
    PageControl->addTab(returned, QStringLiteral(" چک هاي برگشتيCtrl+3"));

    auto* verify = new QWidget(PageControl);
    verify->setObjectName(QStringLiteral("TabVerify"));
    auto* vg = new QGridLayout(verify);
    Ch_Verify = ui::Named(new QCheckBox(QStringLiteral("مغايرت گيري"), verify), "Ch_Verify");
    Rg_ViewKind = new ui::RadioGroup(QStringLiteral(" نوع نمايش "),
                                     {QStringLiteral("تمام آيتم ها"), QStringLiteral("آيتم هاي مغايرت گيري نشده"),
                                      QStringLiteral("آيتم هاي مغايرت گيري شده")},
                                     verify);
    Rg_ViewKind->setObjectName(QStringLiteral("Rg_ViewKind"));
    Rg_ViewKind->SetItemIndex(0);
    Ch_Color = ui::Named(new QCheckBox(QStringLiteral("نمايش آيتمهاي چك نشده با رنگ ديگر"), verify), "Ch_Color");
    Rg_MarkAll = new ui::RadioGroup(QString(),
                                    {QStringLiteral("انتخاب تمام آيتمها به عنوان بدون مغايرت"),
                                     QStringLiteral("انتخاب تمام آيتمها به عنوان مغايـــــــــــر")},
                                    verify);
    Rg_MarkAll->setObjectName(QStringLiteral("Rg_MarkAll"));
    // Index -1 leaves neither item chosen, because this group works as a pair of buttons and not
    // as a setting. Its handler puts it back to -1 after each use.
    Rg_MarkAll->SetItemIndex(-1);
    B_RefreshView = ui::Named(new QPushButton(QStringLiteral("بروز رساني نمايش"), verify), "B_RefreshView");
    B_SaveVerify = ui::Named(new QPushButton(QStringLiteral("ذخيره رفع مغايرت جاري"), verify), "B_SaveVerify");
    vg->addWidget(Ch_Verify, 0, 0);
    vg->addWidget(Ch_Color, 1, 0);
    vg->addWidget(Rg_ViewKind, 0, 1, 2, 1);
    vg->addWidget(Rg_MarkAll, 0, 2, 2, 1);
    vg->addWidget(B_RefreshView, 0, 3);
    vg->addWidget(B_SaveVerify, 1, 3);
    vg->setColumnStretch(4, 1);
    PageControl->addTab(verify, QStringLiteral("مغايرت گيري  Ctrl+4"));
    PageControl->addTab(gurant, QStringLiteral("مشخصات ضامن Ctrl+5"));
    // The handler listens to clicked and not to toggled, so only the user's own click reaches it.
    // The setChecked calls inside it, in the constructor and in chooseYear therefore do not run it
    // again. With another year selected, the click is undone by restoring the opposite of the new
    // state.
    connect(Ch_Verify, &QCheckBox::clicked, this, [this](bool on) {
        if (SelectedYearsForReport != (FDM0 ? FDM0->Active_Year_Id : 0)) {
            Ch_Verify->setChecked(!on);
            return;
        }
        // The right is needed only to switch reconciliation on; switching it off is open to
        // everyone.
        if (on && !UserAccess.F_VerifyHesab) {
            Ch_Verify->setChecked(false);
            ShowMsg(kMsgBillGuyNoDetailRight);
            return;
        }
        setVerifyMode(on);
    });
    // The order of the items differs from the values kept: items 0, 1 and 2 become ViewVerifyKind
    // 0, 2 and 1. The statement query then turns these into "2", "0" and "1". Choosing the
    // unreconciled lines, for example, is item 1, kept as 2 and sent as "0". The colour option
    // appears only when all lines are listed, as only then are ticked and unticked lines mixed.
    // The grid changes at the next computation.
    connect(Rg_ViewKind, &ui::RadioGroup::Changed, this, [this](int i) {
        ViewVerifyKind = i == 1 ? 2 : i == 2 ? 1 : 0;
        Ch_Color->setVisible(i == 0);
        Ch_Color->setChecked(false);
    });
    connect(Ch_Color, &QCheckBox::toggled, this, &TFRepSoratHesabGugs::SetCheckItemColor);
    connect(Rg_MarkAll, &ui::RadioGroup::Changed, this, [this](int i) {
        if (i < 0)
            return;
        // The first argument makes every line take the same state and the second gives that state:
        // item 0 ticks all lines and item 1 clears them.
        SaveVerifyStatus(true, i == 0);
        // Clearing the choice lets the user pick the same item twice in a row. The blocker keeps
        // this reset from reaching the handler again.
        const QSignalBlocker quiet(Rg_MarkAll);
        Rg_MarkAll->SetItemIndex(-1);
    });
    connect(B_SaveVerify, &QPushButton::clicked, this, [this] {
        // The flag is dropped before saving because the save ends in statementCompute, whose first
        // act is to ask about unsaved ticks.
        TicksChanged = false;
        SaveVerifyStatus(false, false);
    });
    connect(B_RefreshView, &QPushButton::clicked, this, &TFRepSoratHesabGugs::RefreshView);
    // The tick is the one cell a user changes; a change is kept until saved or dropped.
    Grid1->SetEditable(true);
    // Filling the statement also posts rows, so filling_ tells those posts from a user's tick.
    // Without it every computation would be followed by the question about unsaved changes.
    Result.AfterPost = [this](db::DataSet&) {
        if (!filling_)
            TicksChanged = true;
    };
    // Only the balance cell of an unticked line gets a colour, and only while CheckItemColor is
    // on. An invalid QColor is returned for the other cells, meaning no colour of its own. The
    // function reads the flag each time, so SetCheckItemColor needs only to repaint.
    Grid1->SetCellTextColour([this](const db::DataSet& ds, int row, const db::Field& f) {
        if (!CheckItemColor || f.FieldName().compare(u"Mandeh", Qt::CaseInsensitive) != 0
            || ds.ViewValue(row, ds.FieldByName(u"RecVerify").Index()).toBool())
            return QColor();
        return QColor(128, 0, 0);
    });
    // The switch is on from the start for a user who may reconcile.
    Ch_Verify->setChecked(UserAccess.F_VerifyHesab);
    // Called explicitly because setChecked on the line above emits no clicked signal, so the check
    // box's handler does not run and the column and buttons would stay out of step with it.
    setVerifyMode(UserAccess.F_VerifyHesab);

    // The options panel's own boxes, above its buttons.
    auto* og = new QGridLayout;
    Cx_FieldKind = ui::Named(new QComboBox(PSearchOption), "Cx_FieldKind");
    for (const char* k : kFieldKinds)
        Cx_FieldKind->addItem(QString::fromUtf8(k));
    Cx_Years = ui::Named(new QComboBox(PSearchOption), "Cx_Years");
    og->addWidget(new QLabel(QStringLiteral("نوع فعاليت :"), PSearchOption), 0, 0);
    og->addWidget(Cx_FieldKind, 0, 1);
    og->addWidget(new QLabel(QStringLiteral("سال مالي :"), PSearchOption), 1, 0);
    og->addWidget(Cx_Years, 1, 1);
    // Inserting at count() - 1 places an item just above the last one, the row of buttons. The
    // three inserts that follow this pattern thus appear in the order they are written: the
    // combos, the account choice, the instalment box.
    PeriodLayout->insertLayout(PeriodLayout->count() - 1, og);
    RG_AccKind = new ui::RadioGroup(QStringLiteral("انتخاب کد حساب "),
                                    {QStringLiteral("حساب بدهکار و بستانکار"), QStringLiteral("همه حساب های شخص")}, PSearchOption);
    RG_AccKind->setObjectName(QStringLiteral("RG_AccKind"));
    RG_AccKind->SetItemIndex(0);
    PeriodLayout->insertWidget(PeriodLayout->count() - 1, RG_AccKind);
    Chk_Aghsat = ui::Named(new QCheckBox(QStringLiteral("اعمال اقساط در صورتحساب"), PSearchOption), "Chk_Aghsat");
    PeriodLayout->insertWidget(PeriodLayout->count() - 1, Chk_Aghsat);
    PSearchOption->resize(380, 500);
    // These three are watched so that Enter moves through the panel; eventFilter holds the order.
    for (QWidget* w : std::initializer_list<QWidget*>{Cx_FieldKind, Cx_Years, Chk_Aghsat})
        w->installEventFilter(this);
    // Qt reports -1 when a combo loses its current item; qMax turns that into 0, the entry for all
    // kinds.
    connect(Cx_FieldKind, &QComboBox::currentIndexChanged, this, [this](int i) { SelectedFieldKind = qMax(0, i); });

    // The fiscal years of the company, newest first; reports run on the active one.
    SelectedYearsForReport = FDM0 ? FDM0->Active_Year_Id : 0;
    // A failure is logged and the window still opens: the combo then stays empty and disabled, and
    // the report runs on the active year already set above.
    TryDatabaseLogged(objectName(), [&] {
        if (!FDM0 || !FDM0->MDB_Connection.Connected())
            return;
        const auto years = FDM0->MDB_Connection
                               .Execute(QStringLiteral("SELECT Year_Id, Year_Name FROM dbo.Years WHERE Co_Id = $1 "
                                                       "ORDER BY Year_Sall DESC NULLS LAST, Year_Id DESC"),
                                        {FDM0->Active_Co_Id})
                               .rows;
        for (const auto& y : years)
            Cx_Years->addItem(QStringLiteral("      ") + y.at(1).toString(), y.at(0).toInt());
    });
    Cx_Years->setCurrentIndex(Cx_Years->findData(SelectedYearsForReport));
    // With a single year there is nothing to choose. The Enter key's path through the panel tests
    // this same state and skips the combo when it is disabled.
    Cx_Years->setEnabled(Cx_Years->count() > 1);
    // The activated signal comes only from the user's own choice, so the setCurrentIndex calls
    // that put the combo back after a refused year do not start another switch.
    connect(Cx_Years, &QComboBox::activated, this, [this](int i) { chooseYear(Cx_Years->itemData(i).toInt()); });

    // The default period: from the year's first day ("BY") or so many days ago.
    AzEdit->SetDate(DateToFarsiStr(CompanyOptions().RepFinance_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                       ? YearBeginDate.date()
                                       : sys::Clock::Today().addDays(-CompanyOptions().RepFinance_DayAgo)));

    // Compute (F5 and its button): the computation over the labels, after the checks.
    disconnect(Grid1, &QAbstractItemView::doubleClicked, this, nullptr);
    // Disconnecting with a null slot removes every connection from that signal to this window, so
    // the connect must come after it. If the base's handler stayed, one double click would run
    // both. The compute button below is treated the same way.
    connect(Grid1, &QAbstractItemView::doubleClicked, this, &TFRepSoratHesabGugs::ViewCell);
    disconnect(BitBtn3, &QPushButton::clicked, this, nullptr);
    connect(BitBtn3, &QPushButton::clicked, this, &TFRepSoratHesabGugs::statementCompute);
    // The extra print actions exist only if the base has given the button a menu; otherwise
    // N_SendFax and N_SendSms are not assigned here.
    if (QMenu* m = BitBtn4->menu()) {
        m->addSeparator();
        QAction* detail = m->addAction(QStringLiteral("چاپ گزارش با جزئيات"));
        detail->setObjectName(QStringLiteral("N_PrintDetail"));
        connect(detail, &QAction::triggered, this, &TFRepSoratHesabGugs::PrintWithDetails);
        N_SendFax = m->addAction(QStringLiteral("ارسال فکس گزارش"));
        N_SendFax->setObjectName(QStringLiteral("N_SendFax"));
        connect(N_SendFax, &QAction::triggered, this, [this] {
            if (Result.Active() && !Result.IsEmpty())
                PrintReport(true);
        });
        N_SendSms = m->addAction(QStringLiteral("ارسال پيامک"));
        N_SendSms->setObjectName(QStringLiteral("N_SendSms"));
        connect(N_SendSms, &QAction::triggered, this, &TFRepSoratHesabGugs::SendBalanceSms);
        // Offered while the SMS service has registered its sender.
        connect(m, &QMenu::aboutToShow, this, [this] { N_SendSms->setEnabled(bool(SendSingleSmsPeer())); });
    }

    // The party chooser.
    P_Guys = ui::Named(new QFrame(this), "P_Guys");
    // The chooser is a child of the window but stands in none of its layouts, so it floats above
    // the grid and centreChooser has to place it whenever the window's size changes.
    P_Guys->setFrameShape(QFrame::Box);
    P_Guys->setAutoFillBackground(true);
    auto* cv = new QVBoxLayout(P_Guys);
    auto* caption = new QLabel(QStringLiteral("انتخاب شخص"), P_Guys);
    QFont strong = caption->font();
    strong.setBold(true);
    caption->setFont(strong);
    caption->setAlignment(Qt::AlignCenter);
    cv->addWidget(caption);
    auto* filters = new QHBoxLayout;
    RG_Kind = new ui::RadioGroup(QStringLiteral(" نوع شخص "),
                                 {QStringLiteral("&خريــــدار"), QStringLiteral("&فروشنده"), QStringLiteral("&هــمه"),
                                  QStringLiteral("ه&مکار")},
                                 P_Guys);
    RG_Kind->setObjectName(QStringLiteral("RG_Kind"));
    RG_Kind->SetItems({QStringLiteral("&خريــــدار"), QStringLiteral("&فروشنده"), QStringLiteral("&هــمه"),
                       QStringLiteral("ه&مکار")},
                      4);
    // Index 2 stands for all parties. applyChooserFilters sends this index to the server unchanged
    // as GKind, so the order of the items is part of the query's contract.
    RG_Kind->SetItemIndex(2);
    RG_BuyerKind = new ui::RadioGroup(QStringLiteral(" نوع خريدار "),
                                      {QStringLiteral("همــه"), QStringLiteral("خریــدار عمــده"), QStringLiteral("خریــدار خــرده")},
                                      P_Guys);
    RG_BuyerKind->setObjectName(QStringLiteral("RG_BuyerKind"));
    RG_BuyerKind->SetItems({QStringLiteral("همــه"), QStringLiteral("خریــدار عمــده"), QStringLiteral("خریــدار خــرده")}, 3);
    RG_BuyerKind->SetItemIndex(0);
    // The buyer kind only narrows buyers, and the start choice is all parties. applyChooserFilters
    // enables it again when the party kind becomes 0.
    RG_BuyerKind->setEnabled(false);
    filters->addWidget(RG_Kind, 2);
    filters->addWidget(RG_BuyerKind, 2);
    auto* groupBox = new QGroupBox(QStringLiteral(" گروه تبلیغاتی "), P_Guys);
    auto* gl = new QVBoxLayout(groupBox);
    Cx_Group = ui::Named(new ui::LookupBox(groupBox), "Cx_Group");
    Cx_Group->SetClearable(true);
    Cx_Group->setMinimumWidth(180);
    gl->addWidget(Cx_Group);
    filters->addWidget(groupBox, 1);
    cv->addLayout(filters);
    auto* searches = new QHBoxLayout;
    E_Name = ui::Named(new QLineEdit(P_Guys), "E_Name");
    E_Code = ui::Named(new ui::LatinEdit(P_Guys), "E_Code");
    E_Mobile = ui::Named(new ui::LatinEdit(P_Guys), "E_Mobile");
    E_Code->setLayoutDirection(Qt::LeftToRight);
    E_Mobile->setLayoutDirection(Qt::LeftToRight);
    B_Card = ui::Named(new QPushButton(QStringLiteral("خواندن از  RFID"), P_Guys), "B_Card");
    B_Card->setFocusPolicy(Qt::NoFocus);
    searches->addWidget(new QLabel(QStringLiteral("نام :"), P_Guys));
    searches->addWidget(E_Name, 3);
    searches->addWidget(B_Card);
    searches->addWidget(new QLabel(QStringLiteral("کد :"), P_Guys));
    searches->addWidget(E_Code, 1);
    searches->addWidget(new QLabel(QStringLiteral("موبايل :"), P_Guys));
    searches->addWidget(E_Mobile, 1);
    cv->addLayout(searches);
    TGuys.setObjectName(QStringLiteral("TGuys"));
    TGuys.SetConnection(&FDM1->MSConnection1);
    TGuys.SetSQL(QStringLiteral("SELECT * FROM dbo.BillGuyList(CAST(:GKind AS integer), CAST(:BuyerKind AS text), "
                                "CAST(:GroupId AS integer))"));
    cxGrid2 = ui::Named(new grid::GridView(P_Guys), "cxGrid2");
    cxGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid2->SetDataSet(&TGuys);
    cxGrid2->SetColumns({{QStringLiteral("Guy_Code"), QStringLiteral("کد"), 60, true, true},
                         {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 220, true, true},
                         {QStringLiteral("GyuKind"), QStringLiteral("نوع"), 100, true, true},
                         {QStringLiteral("Tel"), QStringLiteral("تلفن"), 100, true, true},
                         {QStringLiteral("Mobile"), QStringLiteral("موبايل"), 100, true, true},
                         {QStringLiteral("Addr"), QStringLiteral("آدرس"), 250, false, true}});
    cxGrid2->SetLayoutName(objectName(), QStringLiteral("cxGrid2"));
    cxGrid2->setToolTip(QStringLiteral("مشاهده آدرس = کلید F7"));
    grid::InstallGridMenu(*cxGrid2);
    cxGrid2->installEventFilter(this);
    cv->addWidget(cxGrid2, 1);
    auto* cb = new QHBoxLayout;
    B_Choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), P_Guys), "B_Choose");
    B_ChooserBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), P_Guys), "B_ChooserBack");
    cb->addStretch(1);
    cb->addWidget(B_Choose);
    cb->addWidget(B_ChooserBack);
    cv->addLayout(cb);
    P_Guys->resize(720, 460);
    P_Guys->hide();
    for (QLineEdit* e : {E_Name, E_Code, E_Mobile})
        e->installEventFilter(this);
    // The three text boxes put a filter on the rows already in TGuys, while the two radio groups
    // and the advertising group run the query again through applyChooserFilters. Typing therefore
    // does not go back to the server for a new list.
    connect(E_Name, &QLineEdit::textChanged, this, [this](const QString& t) { ApplySearchFilter(t.trimmed(), &TGuys, QStringLiteral("G_Name")); });
    connect(E_Code, &QLineEdit::textChanged, this, [this](const QString& t) { ApplyPatternFilter(t, &TGuys, QStringLiteral("Guy_Code")); });
    connect(E_Mobile, &QLineEdit::textChanged, this, [this](const QString& t) { ApplyPatternFilter(t, &TGuys, QStringLiteral("Mobile")); });
    connect(RG_Kind, &ui::RadioGroup::Changed, this, [this] { applyChooserFilters(); });
    connect(RG_BuyerKind, &ui::RadioGroup::Changed, this, [this] { applyChooserFilters(); });
    connect(Cx_Group, &ui::LookupBox::Chosen, this, [this] { applyChooserFilters(); });
    connect(B_Card, &QPushButton::clicked, this, &TFRepSoratHesabGugs::ReadCard);
    connect(B_Choose, &QPushButton::clicked, this, &TFRepSoratHesabGugs::ChooseGuy);
    connect(B_ChooserBack, &QPushButton::clicked, this, &TFRepSoratHesabGugs::hideChooser);
    connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &TFRepSoratHesabGugs::ChooseGuy);

    // The advertising groups.
    MSGroup.setObjectName(QStringLiteral("MSGroup"));
    MSGroup.SetConnection(&FDM1->MSConnection1);
    MSGroup.SetSQL(QStringLiteral("SELECT GG_Id, GG_Name, GG_Desc FROM dbo.Guy_Group WHERE NOT GG_IsPriceGroup AND GGP_Id <> 0 "
                                  "ORDER BY GG_Name"));
    // If the groups cannot be read the window still opens; the parties can then be listed without
    // a group.
    TryDatabase(objectName(), {}, [this] { MSGroup.Open(); });
    Cx_Group->SetListSource(&MSGroup, QStringLiteral("GG_Id"), QStringLiteral("GG_Name"),
                            {{QStringLiteral("GG_Name"), QStringLiteral("گروه تبلیغاتی")}});

    resize(1100, 680);
}

// ownsSpare_ is set by chooseYear before it tries to connect, so the spare connection is also
// reset after a failed attempt. A window that never tried another year leaves it alone, since
// something else may be using it.
TFRepSoratHesabGugs::~TFRepSoratHesabGugs()
{
    delete FactorAssist;
    // The spare connection on another year's database goes with the window that made it.
    if (ownsSpare_ && FDM2)
        FDM2->ResetTmpConnection();
}

// A null activeYears_ means the active year's main connection. The brought-forward amounts, the
// lines, the closing totals and the saving of ticks go through here, so they work on the same
// database; the party list, commitments and returned cheques do not.
db::Connection* TFRepSoratHesabGugs::ActiveYearsConnection() const { return activeYears_ ? activeYears_ : &FDM1->MSConnection1; }

// Moves the statement to another fiscal year. The active year needs no new connection, only its
// own dates. Another year is looked up by id, its period is put into the date boxes, and its
// database is opened on the shared spare connection. SelectedYearsForReport takes the new year
// only after that has succeeded.
void TFRepSoratHesabGugs::chooseYear(int year)
{
    const int active = FDM0 ? FDM0->Active_Year_Id : 0;
    if (year == active) {
        SelectedYearsForReport = active;
        activeYears_ = nullptr;
        AzEdit->SetDate(DateToFarsiStr(YearBeginDate.date()));
        TaEdit->SetDate(DateToFarsiStr(YearEndDate.date()));
        return;
    }
    QString database;
    TryDatabase(objectName(), {}, [&] {
        const auto r = FDM0->MDB_Connection
                           .Execute(QStringLiteral("SELECT Year_DbNAme, Year_BeginDate, Year_LastDate FROM dbo.Years WHERE Year_Id = $1"),
                                    {year})
                           .rows;
        if (r.isEmpty())
            return;
        database = r.first().at(0).toString().trimmed();
        // Each date is taken over only if the year's record holds a valid one, so a missing begin
        // or end date leaves its box unchanged.
        if (r.first().at(1).toDateTime().isValid())
            AzEdit->SetDate(DateToFarsiStr(r.first().at(1).toDateTime().date()));
        if (r.first().at(2).toDateTime().isValid())
            TaEdit->SetDate(DateToFarsiStr(r.first().at(2).toDateTime().date()));
    });
    // The database name comes from a stored record, so it is checked against the server's
    // catalogue before connecting. On refusal the combo returns to the year still in use.
    if (database.isEmpty() || !FDM2 || !FDM0->Is_DB_InDbCatalog(database)) {
        ShowMsg(kMsgBillGuyNoYear);
        Cx_Years->setCurrentIndex(Cx_Years->findData(SelectedYearsForReport));
        return;
    }
    // There is one spare connection and it is about to be redirected, so the pointer is cleared
    // first. If connecting fails, the report then falls back to the active year, and
    // SelectedYearsForReport is set to match. Without this the pointer could refer to a connection
    // that is no longer on the year shown.
    activeYears_ = nullptr;
    ownsSpare_ = true;
    if (!TryDatabase(objectName(), {}, [&] { FDM2->ConnectTmpConnection(database); })) {
        SelectedYearsForReport = active;
        Cx_Years->setCurrentIndex(Cx_Years->findData(active));
        return;
    }
    activeYears_ = &FDM2->TmpConnection;
    SelectedYearsForReport = year;
    // Another year's lines are not ticked from here.
    Ch_Verify->setChecked(false);
    // Called directly, because setChecked above does not trigger the check box's clicked handler.
    setVerifyMode(false);
}

// Chooses between the party's debtor and creditor accounts and all its accounts. The same value
// goes to the brought-forward amounts, the lines, the totals, the print and the saving of ticks,
// so they cover the same accounts. An unset choice counts as "ACC".
QString TFRepSoratHesabGugs::RepKind() const { return RG_AccKind->ItemIndex() == 1 ? QStringLiteral("All") : QStringLiteral("ACC"); }

void TFRepSoratHesabGugs::OpenStart() { SelectGuys(); }

// Opens the chooser with a freshly loaded list. The question about ticks comes first, because the
// lines it would save still belong to the party now in the header.
void TFRepSoratHesabGugs::SelectGuys()
{
    AskSaveTicks();
    entered_ = true;
    delete FactorAssist;
    FilterGuyList(0);
    hidePanel(PSearchOption, false);
    showPanel(P_Guys);
    centreChooser();
    {
        // Clearing a box fires textChanged, and each would apply its own filter. The blockers hold
        // those signals back, and the filter is switched off once below. They last only for this
        // block, so later typing works.
        const QSignalBlocker b1(E_Name), b2(E_Code), b3(E_Mobile);
        E_Name->clear();
        E_Code->clear();
        E_Mobile->clear();
    }
    TGuys.SetFiltered(false);
    E_Name->setFocus();
    // The activity filter returns to all kinds each time the chooser opens, so a filter set for
    // one party is not carried over to the next unnoticed.
    Cx_FieldKind->setCurrentIndex(0);
}

// Resets the buyer kind to its default and reloads the list. An argument other than 0 does
// nothing.
void TFRepSoratHesabGugs::FilterGuyList(int doFilter)
{
    if (doFilter != 0)
        return;
    // The buyer kind's default from the options: "A" all, "M" wholesale, else retail.
    const QString buyer = FDM2 ? FDM2->BuyerKind_DefShow.trimmed().toUpper() : QString();
    {
        // The blocker keeps the Changed handler from running the query here, as
        // applyChooserFilters runs it just below. When the option is empty or FDM2 is absent, the
        // choice falls to retail.
        const QSignalBlocker b(RG_BuyerKind);
        RG_BuyerKind->SetItemIndex(buyer == u"A" ? 0 : buyer == u"M" ? 1 : 2);
    }
    applyChooserFilters();
}

// Runs the party query again with the chooser's current filters and keeps the user on the same
// party where it is still listed. The current code has to be read before Close, since the rows are
// gone afterwards.
void TFRepSoratHesabGugs::applyChooserFilters()
{
    const int kind = RG_Kind->ItemIndex() < 0 ? 2 : RG_Kind->ItemIndex();
    RG_BuyerKind->setEnabled(kind == 0);
    const int bk = RG_BuyerKind->ItemIndex();
    // The buyer kind counts only for buyers. Party kind 0 with the second item sends "M" and with
    // the third "S"; with party kind 1 the same choice is ignored and no buyer kind is sent.
    const QString buyer = kind != 0 || bk <= 0 ? QString() : bk == 1 ? QStringLiteral("M") : QStringLiteral("S");
    const QString code = TGuys.Active() && !TGuys.IsEmpty() ? TGuys.FieldByName(u"Guy_Code").AsString() : QString();
    TryDatabase(objectName(), {}, [&] {
        TGuys.Close();
        TGuys.ParamByName(u"GKind").SetAsInteger(kind);
        TGuys.ParamByName(u"BuyerKind").SetAsString(buyer);
        // Without a chosen group the parameter is cleared to NULL instead of being left alone, or
        // the group of the previous query would still apply.
        if (Cx_Group->HasChoice())
            TGuys.ParamByName(u"GroupId").SetAsInteger(Cx_Group->KeyValue().toInt());
        else
            TGuys.ParamByName(u"GroupId").Clear();
        TGuys.Open();
    });
    if (TGuys.Active() && !code.isEmpty())
        TGuys.Locate(u"Guy_Code", code);
    cxGrid2->SyncSelection();
    // The name column takes the spare width. The bounds are tested because the column may be
    // missing from the model or the header, for example when the query failed.
    const int name = cxGrid2->ModelColumn(QStringLiteral("G_Name"));
    if (name >= 0 && name < cxGrid2->horizontalHeader()->count())
        cxGrid2->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
}

void TFRepSoratHesabGugs::hideChooser()
{
    hidePanel(P_Guys, true);
    BitBtn5->setFocus();
}

// The position is held at 0 or above, so the top left corner stays visible in a small window. At a
// width of 1100 the chooser, 720 wide, stands at (1100 - 720) / 2 = 190; at 600 the result is -60
// and becomes 0.
void TFRepSoratHesabGugs::centreChooser()
{
    P_Guys->move(qMax(0, (width() - P_Guys->width()) / 2), qMax(0, (height() - P_Guys->height()) / 2));
}

void TFRepSoratHesabGugs::resizeEvent(QResizeEvent* e)
{
    TFAccountReport::resizeEvent(e);
    centreChooser();
}

// Copies the chooser's current row into the header and moves on to the period panel. Label2 is
// more than display: its text is the party code that the queries, the saving of ticks and the
// prints use afterwards.
void TFRepSoratHesabGugs::ChooseGuy()
{
    if (!TGuys.Active() || TGuys.IsEmpty()) {
        ShowMsg(kMsgBillGuyEmptyList);
        hideChooser();
        return;
    }
    auto text = [this](const char16_t* f) { return TGuys.FieldByName(QStringView(f)).AsString().trimmed(); };
    Label2->setText(text(u"Guy_Code"));
    Label4->setText(text(u"G_Name"));
    GuyEtebar = TGuys.FieldByName(u"G_Credit").AsCurrency();
    LbTel->setText(text(u"Tel"));
    GMobile = text(u"Mobile");
    LbMobile->setText(GMobile);
    GPrintName = text(u"Print_Title");
    E_GurantName->setText(text(u"GurantName"));
    E_GurantTel->setText(text(u"GurantTel"));
    E_GurantAddr->setText(text(u"GurantAddr"));
    E_GurantMobile->setText(text(u"GurantMobile"));
    E_GurantDesc->setText(text(u"GurantDesc"));
    // The address is cut to 70 characters for the header. The status popup reads it back from this
    // label, so it shows the shortened text too.
    LbAddr->setText(text(u"Addr").left(70));
    // A party with a note gets an underlined name and a hand cursor, to show that a double click
    // on it opens the note. Both are set in either case, so the look of the previous party does
    // not remain.
    DescGuy = text(u"Note");
    QFont f = Label4->font();
    f.setUnderline(!DescGuy.isEmpty());
    Label4->setFont(f);
    Label4->setCursor(DescGuy.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    hidePanel(P_Guys, false);
    SearchOption();
}

// Finds the card's holder in the list and selects the row without choosing it; the user still
// confirms with Enter or the button. With no card reader the method ends silently.
void TFRepSoratHesabGugs::ReadCard()
{
    if (!FDM1 || !FDM1->MyCreditCard)
        return;
    const QString id = FDM1->MyCreditCard->GetCardID().trimmed();
    if (id.isEmpty()) {
        ShowMsg(kMsgBillGuyNoCard);
        return;
    }
    // A name, code or mobile typed earlier could hide the card's holder, so the filter is lifted
    // before searching. The search covers only the loaded list, so the party kind and group still
    // limit it.
    TGuys.SetFiltered(false);
    if (!TGuys.Active() || !TGuys.Locate(u"G_RFIDCode", id)) {
        ShowMsg(kMsgBillGuyBadCard);
        return;
    }
    cxGrid2->SyncSelection();
    cxGrid2->setFocus();
}

void TFRepSoratHesabGugs::SearchOption()
{
    entered_ = true;
    hidePanel(P_Guys, false);
    OpenPeriod();
}

// Shows the year really in use each time the panel opens, whatever the combo was left on.
void TFRepSoratHesabGugs::OpenPeriod()
{
    Cx_Years->setCurrentIndex(Cx_Years->findData(SelectedYearsForReport));
    TFAccountReport::OpenPeriod();
}

// Each failed check opens the panel where the missing value is entered, so the user can go
// straight on. An end date that is no date passes here and reaches the queries as NULL through
// dateOf.
bool TFRepSoratHesabGugs::CHeck_Con()
{
    if (Label2->text().trimmed().isEmpty()) {
        ShowMsg(kMsgBillGuyNoGuy);
        SelectGuys();
        return false;
    }
    if (!IsValidFarsiDate(AzLb->text().trimmed())) {
        ShowMsg(kMsgBillGuyNoStart);
        SearchOption();
        return false;
    }
    return true;
}

// The order matters for the first two steps: Compute_Mandeh_az_Ghabl stores the two
// brought-forward amounts, and CreateRepSoratHesabGugs begins its balance from them. Swapped, the
// lines would start from the amounts of the previous computation.
void TFRepSoratHesabGugs::Compute()
{
    Compute_Mandeh_az_Ghabl();
    CreateRepSoratHesabGugs();
    CalcSummery();
    LoadCommitments();
    LoadReturnedCheques();
    updateSelected();
}

bool TFRepSoratHesabGugs::activeYear() const { return SelectedYearsForReport == (FDM0 ? FDM0->Active_Year_Id : 0); }

void TFRepSoratHesabGugs::LoadCommitments()
{
    if (!activeYear())
        return;
    TryDatabase(objectName(), {}, [this] {
        MsCommiment.Close();
        MsCommiment.ParamByName(u"GCode").SetAsString(Label2->text().trimmed());
        MsCommiment.ParamByName(u"AzDate").SetAsString(AzLb->text().trimmed());
        MsCommiment.ParamByName(u"TaDate").SetAsString(TaLb->text().trimmed());
        MsCommiment.Open();
    });
}

void TFRepSoratHesabGugs::LoadReturnedCheques()
{
    TryDatabase(objectName(), {}, [this] {
        MsReturnCheqe.Close();
        MsReturnCheqe.ParamByName(u"GCode").SetAsString(Label2->text().trimmed());
        MsReturnCheqe.Open();
    });
}

// Sends the party's balance and up to three statement lines by SMS, using the text template stored
// in the options. It gives up at the first thing missing: the active year, the SMS service, the
// template, the statement's rows or a usable mobile number.
void TFRepSoratHesabGugs::SendBalanceSms()
{
    if (!activeYear() || !SendSingleSmsPeer())
        return;
    QString pattern;
    if (!TryDatabase(objectName(), {}, [&] {
            pattern = FDM1->MSConnection1
                          .ExecScalar(QStringLiteral("SELECT Rpt_BillGuys_SmsText FROM dbo.Options_SMS_AutoSend ORDER BY R_ID LIMIT 1"))
                          .toString();
        }))
        return;
    if (pattern.trimmed().isEmpty()) {
        ShowMsg(kMsgBillGuyNoSmsTemplate);
        return;
    }
    Result.CheckBrowseMode();
    if (!Result.Active() || Result.IsEmpty()) {
        ShowMsg(kMsgBillGuyNoSmsRows);
        return;
    }
    // Three lines from the current row upwards (fewer when the statement has fewer rows
    // above it): "n- (amount sign date)".
    const int bed = Result.FieldByName(u"Bedeh").Index(), bes = Result.FieldByName(u"Bestan").Index(),
              date = Result.FieldByName(u"ShDate").Index();
    QString lines;
    // With the cursor on row 5 this takes rows 5, 4 and 3 and numbers them 1 to 3; on row 1 it
    // takes rows 1 and 0 and stops. A missing current row, reported as a negative index, counts as
    // row 0.
    for (int n = 1, row = qMax(0, Result.CurrentViewRow()); n <= 3 && row >= 0; ++n, --row) {
        const Currency d = db::ValueConv::AsCurrency(Result.ViewValue(row, bed));
        const Currency c = db::ValueConv::AsCurrency(Result.ViewValue(row, bes));
        // The larger side decides: a line with debit 500 and credit 0 is written with 500 and a
        // plus, a line with credit 300 and debit 0 with 300 and a minus. Equal amounts take the
        // credit branch.
        const QString amount = c < d ? d.ToPlainString() + QStringLiteral("+ ") : c.ToPlainString() + QStringLiteral("- ");
        lines += QString::number(n) + QStringLiteral("- (") + amount + Result.ViewValue(row, date).toString().trimmed()
                 + QStringLiteral(")\r");
    }
    if (!CheckMobileNumber(GMobile))
        return;
    // The party's print title is preferred; the plain name from the header stands in when there is
    // none.
    const QString name = GPrintName.trimmed().isEmpty() ? Label4->text().trimmed() : GPrintName.trimmed();
    // The balance is sent without its sign: credit 300 less debit 500 gives -200, and the text
    // carries 200.
    const Currency balance = SumBestan - SumBedeh;
    const QString text = ExpandSmsKeys(pattern,
                                       {{QStringLiteral("GName"), name},
                                        {QStringLiteral("Tarikh"), DateToFarsiStr(sys::Clock::Today())},
                                        {QStringLiteral("Note"), QStringLiteral("\r") + lines},
                                        {QStringLiteral("Mandeh"), (balance < Currency() ? -balance : balance).ToPlainString()},
                                        {QStringLiteral("Tash"), QString()},
                                        {QStringLiteral("CoName"), QStringLiteral("\r") + (FDM0 ? FDM0->Co_Name : QString())},
                                        {QStringLiteral("CoTel"), QStringLiteral("\r") + (FDM0 ? FDM0->Co_Tel : QString())}},
                                       false);
    if (SendSingleSmS(GMobile, text))
        ShowMsg(kMsgBillGuySmsSent);
}

// Collects date and amount of the selected lines, on the debit or the credit side, and passes them
// to the due-date averaging window. Nothing is changed in the statement.
void TFRepSoratHesabGugs::AverageSelected(bool debit)
{
    if (!activeYear() || !Result.Active() || Result.IsEmpty())
        return;
    const int amount = Result.FieldByName(debit ? u"Bedeh" : u"Bestan").Index(), date = Result.FieldByName(u"ShDate").Index();
    TDueDateAveraging call{.page = TDueAveragingPage::Cheques};
    QList<int> seen;
    for (const QModelIndex& i : Grid1->selectionModel()->selectedIndexes()) {
        // The selection holds one index for each cell, so a fully selected line appears many
        // times. The seen list lets each row in once; otherwise its amount would count once for
        // every selected column. Lines with a zero amount on the chosen side are left out.
        const int row = Grid1->Model()->ViewRowOf(i);
        if (row < 0 || seen.contains(row))
            continue;
        seen << row;
        const Currency v = db::ValueConv::AsCurrency(Result.ViewValue(row, amount));
        if (v != Currency())
            call.rows.append({Result.ViewValue(row, date).toString().trimmed(), v});
    }
    OpenDueDateAveraging(this, call);
}

// The commitment is stored only when the dialog is accepted, and the list is read again only after
// the server has taken it. The dialog's Values must give exactly eight entries in the order of the
// placeholders $1 to $8.
void TFRepSoratHesabGugs::AddCommitment()
{
    if (!activeYear() || Label2->text().trimmed().isEmpty())
        return;
    TFFutureCommiment_NE dlg(this);
    dlg.SetParty(Label2->text(), Label4->text(), true);
    if (ui::ExecModal(dlg) != mrOk)
        return;
    const bool ok = TryDatabase(objectName(), {}, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.new_FutureCommiment($1, $2, $3, $4, $5, $6, $7, $8, 0)"), dlg.Values());
    });
    if (!ok)
        return;
    ShowMsg(kMsgCommimentSaved);
    LoadCommitments();
}

void TFRepSoratHesabGugs::EditCommitment()
{
    if (!activeYear())
        return;
    if (!MsCommiment.Active() || MsCommiment.IsEmpty()) {
        ShowMsg(kMsgCommimentNoEdit);
        return;
    }
    // The id is taken before the dialog opens, so the change goes to the commitment the user
    // started from. In the call it is put in front of the dialog's eight values, making the nine
    // parameters $1 to $9.
    const int id = MsCommiment.FieldByName(u"FC_RowID").AsInteger();
    TFFutureCommiment_NE dlg(this);
    dlg.FillFrom(MsCommiment, true);
    if (ui::ExecModal(dlg) != mrOk)
        return;
    const bool ok = TryDatabase(objectName(), {}, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.Edit_FutureCommiment($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
                                    QVariantList{id} + dlg.Values());
    });
    if (!ok)
        return;
    ShowMsg(kMsgCommimentEdited);
    LoadCommitments();
}

void TFRepSoratHesabGugs::DeleteCommitment()
{
    if (!activeYear())
        return;
    if (!MsCommiment.Active() || MsCommiment.IsEmpty()) {
        ShowMsg(kMsgCommimentNoDelete);
        return;
    }
    if (!AskYesNo(kMsgCommimentAskDelete))
        return;
    const int id = MsCommiment.FieldByName(u"FC_RowID").AsInteger();
    int status = 0;
    // The function answers with a status and not an error when it declines: 1 means deleted, and
    // anything else leads to the failure message. A database error ends the method here, before
    // either message.
    if (!TryDatabase(objectName(), {}, [&] {
            status = FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.Del_FutureCommiment($1)"), {id}).rows.first().first().toInt();
        }))
        return;
    LoadCommitments();
    // A done commitment stays: the failure, not the deletion, is told.
    ShowMsg(status == 1 ? kMsgCommimentDeleted : kMsgCommimentDeleteFailed);
}

// The full computation behind F5, the compute button and the refresh after saving. The question
// about ticks has to come before Compute, because filling the statement replaces the rows that
// hold them.
void TFRepSoratHesabGugs::statementCompute()
{
    AskSaveTicks();
    if (!CHeck_Con())
        return;
    Compute();
    hidePanel(PSearchOption, true);
    Grid1->setFocus();
}

// Last step when another screen opens the statement with its party and period already set: neither
// panel is needed, so both are closed and the lines take the keyboard.
void TFRepSoratHesabGugs::FocusStatement()
{
    entered_ = true;
    hidePanel(P_Guys, true);
    hidePanel(PSearchOption, true);
    Grid1->setFocus();
}

// Does for a given code what the user would do by hand: opens the chooser, selects the party and
// accepts the period. If the code is not in the list, the method stops with the chooser open, and
// the user can pick someone.
void TFRepSoratHesabGugs::ChooseAndAccept(const QString& code)
{
    SelectGuys();
    if (!TGuys.Active() || !TGuys.Locate(u"Guy_Code", code.trimmed()))
        return;
    cxGrid2->SyncSelection();
    ChooseGuy();
    BitBtn1Click();
}

void TFRepSoratHesabGugs::Compute_Mandeh_az_Ghabl()
{
    entered_ = true;
    // Both amounts start at zero and are stored whatever happens, so a failed query gives a
    // brought-forward of zero and not the amounts of the party shown before.
    Currency d, c;
    TryDatabase(objectName(), {}, [&] {
        const auto rows = ActiveYearsConnection()
                              ->Execute(QStringLiteral("SELECT S_Bedeh::text, S_Bestan::text "
                                                       "FROM dbo.GuysBroughtForward($1, $2, $3, 0, $4)"),
                                        {Label2->text().trimmed(), RepKind(), dateOf(AzLb->text()), Chk_Aghsat->isChecked() ? 1 : 0})
                              .rows;
        if (!rows.isEmpty()) {
            d = money(rows.first().at(0));
            c = money(rows.first().at(1));
        }
    });
    broughtBedeh_ = d;
    broughtBestan_ = c;
    ShowStatementBroughtForward(d, c);
}

// Refills the statement from the header and the options panel. It relies on broughtBedeh_ and
// broughtBestan_ being set just before for the same party and start date.
void TFRepSoratHesabGugs::CreateRepSoratHesabGugs()
{
    const Currency d = broughtBedeh_, c = broughtBestan_;
    StartStatementBalance(d, c);
    CreateRepBill(Result);
    const QString search = Edit1->text().trimmed();
    // An empty or unreadable amount in the search box becomes zero instead of stopping the
    // computation.
    const Currency price = SEdit1->TryValue().value_or(Currency());
    // The stored kind is translated for the server: 1 gives "1" for ticked lines, 2 gives "0" for
    // unticked ones, and 0 gives "2" for all lines. PrintReport repeats this mapping, and the two
    // must agree or the print lists other lines than the grid.
    const QString verify = ViewVerifyKind == 1 ? QStringLiteral("1") : ViewVerifyKind == 2 ? QStringLiteral("0") : QStringLiteral("2");
    TryDatabase(objectName(), {}, [&] {
        filling_ = true;
        // The values are given by position, so their order must follow the fields of the parameter
        // type. The last argument is the opening balance as debit less credit: 500 brought forward
        // on the debit side and 200 on the credit side start the lines from 300.
        FillPartyStatement(*ActiveYearsConnection(), Result,
                           {Label2->text().trimmed(), dateOf(AzLb->text()), dateOf(TaLb->text()), qMax(0, RadioGroup1->ItemIndex()),
                            search, QVariant::fromValue(price), SelectedFieldKind, Chk_Aghsat->isChecked() ? 1 : 0, verify, RepKind()},
                           d - c);
    });
    // This stands outside the guarded call, so the flag is cleared after a failed fill too. If it
    // stayed set, later ticks would go unnoticed and be lost without a question.
    filling_ = false;
    if (!Result.IsEmpty())
        Result.Last();
    Grid1->SyncSelection();
    // The description takes the width the other columns leave.
    const int note = Grid1->ModelColumn(QStringLiteral("NOTE"));
    if (note >= 0 && note < Grid1->horizontalHeader()->count())
        Grid1->horizontalHeader()->setSectionResizeMode(note, QHeaderView::Stretch);
}

// Reads the party's totals up to the end date from the server instead of adding up the grid, so
// the search text, activity kind and reconciliation filter do not alter the closing balance.
void TFRepSoratHesabGugs::CalcSummery()
{
    // A database error is logged and the totals keep what they showed.
    TryDatabaseLogged(objectName(), [&] {
        const auto rows = ActiveYearsConnection()
                              ->Execute(QStringLiteral("SELECT S_Bedeh::text, S_Bestan::text "
                                                       "FROM dbo.CalcGuyMandeForBillGuy($1, $2, $3, 0, $4)"),
                                        {Label2->text().trimmed(), RepKind(), dateOf(TaLb->text()), Chk_Aghsat->isChecked() ? 1 : 0})
                              .rows;
        if (rows.isEmpty())
            return;
        ShowStatementClosing(money(rows.first().at(0)), money(rows.first().at(1)));
        QPalette p = EdMandeh->palette();
        // Red stands for a debit balance and dark blue for a credit one. Equal totals, such as 500
        // against 500, also come out red, because the comparison includes equality.
        p.setColor(QPalette::Text, SumBedeh >= SumBestan ? QColor(Qt::red) : QColor(0, 0, 128));
        EdMandeh->setPalette(p);
    });
}

void TFRepSoratHesabGugs::Print()
{
    AskSaveTicks();
    if (!Result.Active() || Result.IsEmpty())
        return;
    PrintReport(false);
}

// Prints the statement through a template that runs its own queries, so the options behind the
// grid are passed on one by one. An option added to the grid's query has to be added here as well,
// or paper and screen will differ.
void TFRepSoratHesabGugs::PrintReport(bool sendFax)
{
    const QString group = Edition() == u"RAVUDU" ? QStringLiteral("RavuduBill_Guy") : QStringLiteral("Bill_Guy");
    // An empty name means there is no template to print with, so nothing is loaded or shown.
    const QString name = FDM1->CreateSelectReport(group);
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    const QString verify = ViewVerifyKind == 1 ? QStringLiteral("1") : ViewVerifyKind == 2 ? QStringLiteral("0") : QStringLiteral("2");
    const Currency price = SEdit1->TryValue().value_or(Currency());
    r.SetVariable(QStringLiteral("GCode"), Label2->text().trimmed());
    r.SetVariable(QStringLiteral("SText"), QStringLiteral("'") + Edit1->text().trimmed() + QStringLiteral("'"));
    r.SetVariable(QStringLiteral("SPrice"), price.ToString());
    r.SetVariable(QStringLiteral("SKind"), QString::number(qMax(0, RadioGroup1->ItemIndex())));
    r.SetVariable(QStringLiteral("FieldKind"), SelectedFieldKind);
    const QStringList sets = r.DataSetNames();
    // Sets parameters on a data set found by name without regard to case. A data set or parameter
    // the template does not have is skipped, so templates that use only some of these values still
    // print.
    auto params = [&](const QString& set, const QList<std::pair<QString, QVariant>>& values) {
        for (const QString& s : sets)
            if (s.compare(set, Qt::CaseInsensitive) == 0) {
                db::ParamList& p = r.Params(s);
                for (const auto& [n, v] : values)
                    if (db::Param* x = p.Find(n))
                        x->SetValue(v);
            }
    };
    const QString code = Label2->text().trimmed();
    const int aghsat = Chk_Aghsat->isChecked() ? 1 : 0;
    // The two brought-forward sets receive the statement's start date as their end parameter,
    // because they sum what lies before the period. Only the Karkard set, which lists the lines,
    // gets both ends.
    for (const char* set : {"BedehAzGHabl", "BestanAZGHabl"})
        params(QString::fromLatin1(set), {{QStringLiteral("GCode"), code},
                                          {QStringLiteral("RepKind"), RepKind()},
                                          {QStringLiteral("TaDAte"), periodValue(AzLb->text())},
                                          {QStringLiteral("BillWithAghsat"), aghsat}});
    params(QStringLiteral("Karkard"), {{QStringLiteral("GCode"), code},
                                       {QStringLiteral("RepKind"), RepKind()},
                                       {QStringLiteral("AzDate"), periodValue(AzLb->text())},
                                       {QStringLiteral("taDate"), periodValue(TaLb->text())},
                                       {QStringLiteral("SKind"), qMax(0, RadioGroup1->ItemIndex())},
                                       {QStringLiteral("SearchText"), Edit1->text().trimmed()},
                                       {QStringLiteral("SearchPrice"), price.ToString()},
                                       {QStringLiteral("FieldKind"), SelectedFieldKind},
                                       {QStringLiteral("BillWithAghsat"), aghsat},
                                       {QStringLiteral("VerifyKind"), verify}});
    // The printed date is replaced only by a valid one; otherwise the text object keeps what the
    // template holds.
    if (IsValidFarsiDate(AzLb->text().trimmed()))
        r.SetObjectText(QStringLiteral("Azdate"), AzLb->text().trimmed());
    if (IsValidFarsiDate(TaLb->text().trimmed()))
        r.SetObjectText(QStringLiteral("TAdate"), TaLb->text().trimmed());
    // For a fax the first argument is true whatever the company option says; on paper the option
    // decides.
    FDM1->ShowMyReport(sendFax || CompanyOptions().Co_HeaderV, sendFax);
}

// Prints the variant with details, which needs its own right. Only the party and the period are
// passed on, so the search text, amount, activity kind and reconciliation filter of the panel do
// not affect it.
void TFRepSoratHesabGugs::PrintWithDetails()
{
    if (!UserAccess.FR_BillGuyDetail) {
        ShowMsg(kMsgBillGuyNoDetailRight);
        return;
    }
    if (!Result.Active() || Result.IsEmpty())
        return;
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Bill_Guy_Detail"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    r.SetVariable(QStringLiteral("GCode"), Label2->text().trimmed());
    for (const QString& s : r.DataSetNames()) {
        // The template may hold other data sets, which are left untouched. Each of the three known
        // ones gets the party and the start date, but the end date goes to Karkard alone.
        const bool karkard = s.compare(u"Karkard", Qt::CaseInsensitive) == 0;
        if (!karkard && s.compare(u"BedehAzGHabl", Qt::CaseInsensitive) != 0 && s.compare(u"BestanAZGHabl", Qt::CaseInsensitive) != 0)
            continue;
        db::ParamList& p = r.Params(s);
        if (db::Param* x = p.Find(QStringLiteral("GCode")))
            x->SetValue(Label2->text().trimmed());
        if (db::Param* x = p.Find(QStringLiteral("AzDate")))
            x->SetValue(periodValue(AzLb->text()));
        if (karkard)
            if (db::Param* x = p.Find(QStringLiteral("taDate")))
                x->SetValue(periodValue(TaLb->text()));
    }
    if (IsValidFarsiDate(AzLb->text().trimmed()))
        r.SetObjectText(QStringLiteral("Azdate"), AzLb->text().trimmed());
    if (IsValidFarsiDate(TaLb->text().trimmed()))
        r.SetObjectText(QStringLiteral("TAdate"), TaLb->text().trimmed());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Opens the document behind the current cell; the column decides which kind it is. It works only
// for the active year, since a document number from another year's database would be looked up in
// the wrong one.
void TFRepSoratHesabGugs::ViewCell()
{
    if (SelectedYearsForReport != (FDM0 ? FDM0->Active_Year_Id : 0) || !Result.Active() || Result.IsEmpty())
        return;
    const QString field = Grid1->CurrentField();
    // The retail edition knows only the retail invoices.
    if (Edition() == u"RAVUDU" && field.compare(u"NuRavudu", Qt::CaseInsensitive) != 0)
        return;
    show_Details(StatementCellDocs(Result, field));
}

// A dispatcher set on this window takes precedence over the program's general screen opener. With
// neither present, nothing opens.
void TFRepSoratHesabGugs::show_Details(const TStatementDocs& docs)
{
    if (TScreenOpener* d = Dispatcher ? Dispatcher : ScreenOpener())
        ShowStatementDocument(*d, docs, TStatementKind::Party, this);
}

// Switches reconciliation as a whole: the tick column is shown and made writable, and the buttons
// around it are enabled. Ch_Verify itself is not among them, so the user can switch back. Code
// that sets Ch_Verify must call this too.
void TFRepSoratHesabGugs::setVerifyMode(bool on)
{
    Grid1->SetColumnVisible(QStringLiteral("RecVerify"), on);
    Grid1->SetColumnReadOnly(QStringLiteral("RecVerify"), !on);
    for (QWidget* b : std::initializer_list<QWidget*>{Rg_ViewKind, Ch_Color, Rg_MarkAll, B_SaveVerify, B_RefreshView})
        b->setEnabled(on);
}

void TFRepSoratHesabGugs::SetCheckItemColor(bool doneColor)
{
    CheckItemColor = doneColor;
    // The cell colours are worked out while painting, so a repaint is enough; the data does not
    // have to be read again.
    Grid1->viewport()->update();
}

// Offers to save changed ticks before something replaces or leaves the lines. The flag is cleared
// before the question, because saving recomputes the statement and would come back here and ask
// again. Answering no gives the changes up.
void TFRepSoratHesabGugs::AskSaveTicks()
{
    if (!TicksChanged)
        return;
    TicksChanged = false;
    if (AskYesNo(kMsgBillGuyUnsavedTicks))
        SaveVerifyStatus(false, false);
}

// Closing is never refused: a no to the question about ticks drops them, and the window still
// closes.
bool TFRepSoratHesabGugs::AskToClose()
{
    AskSaveTicks();
    return true;
}

void TFRepSoratHesabGugs::RefreshView()
{
    AskSaveTicks();
    const int i = Rg_ViewKind->ItemIndex();
    // The same mapping as in the radio group's own handler; change both together.
    ViewVerifyKind = i == 1 ? 2 : i == 2 ? 1 : 0;
    statementCompute();
}

void TFRepSoratHesabGugs::SaveVerifyStatus(bool forceDone, bool forceKind)
{
    // A tick still being edited is settled first, so the last cell the user touched is part of the
    // save.
    Result.CheckBrowseMode();
    if (!activeYear() || !Result.Active() || Result.IsEmpty())
        return;
    const int id = Result.FieldByName(u"SRecID").Index();
    const int tick = Result.FieldByName(u"RecVerify").Index();
    // The line's RID is remembered because the computation at the end refills the table and moves
    // to its last row.
    const int current = Result.FieldByName(u"RID").AsInteger();
    QStringList on, off;
    for (int r = 0; r < Result.AllRowCount(); ++r) {
        const db::DataSet::Row row = Result.AllRow(r);
        (forceDone ? forceKind : row.at(tick).toBool()) ? on << row.at(id).toString().trimmed() : off << row.at(id).toString().trimmed();
    }
    // The lines of each of the party's accounts, in one transaction; the server checks the
    // reconciliation right.
    db::Connection& c = *ActiveYearsConnection();
    TryDatabase(objectName(), {}, [&] {
        db::Transaction work(c);
        // The accounts are found with the same party and RepKind as the statement, so the ticks go
        // to the accounts whose lines are listed.
        const auto accounts =
            c.Execute(QStringLiteral("SELECT unnest(dbo._PartyStatementAccounts($1, $2))"), {Label2->text().trimmed(), RepKind()}).rows;
        for (const auto& a : accounts)
            for (auto [ids, v] : {std::pair{&on, true}, std::pair{&off, false}})
                if (!ids->isEmpty())
                    c.Execute(QStringLiteral("SELECT dbo.Set_RecVerify($1, $2::bigint[], $3)"),
                              {a.at(0).toString(), QStringLiteral("{") + ids->join(u',') + u'}', v});
        work.Commit();
    });
    // Must come before statementCompute, which would otherwise ask about the ticks just handled.
    // Settling the open edit at the top can have raised the flag again.
    TicksChanged = false;
    statementCompute();
    // With only ticked or only unticked lines shown, the line may have left the view after the
    // save; the cursor then stays where the computation put it.
    if (Result.Active() && Result.Locate(u"RID", current))
        Grid1->SyncSelection();
}

// The retail edition decides by the cashier's export right and exports directly; the other
// editions follow the base report's rules.
void TFRepSoratHesabGugs::exportTo(grid::ExportFormat f)
{
    if (Edition() != u"RAVUDU") {
        TFAccountReport::exportTo(f);
        return;
    }
    if (!PosCashierContext.Can(TCapability::R_ExportExcel)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    grid::ExportGridWithDialog(*Grid1, f, this);
}

void TFRepSoratHesabGugs::ShowGuyDesc(const QString& desc, const QString& title, QWidget* com)
{
    // At most one balloon is open: the previous one is removed before a new one is made. The
    // position is the middle of the widget's lower edge, so a label 220 wide and 24 high gives
    // (110, 24).
    delete FactorAssist;
    FactorAssist = new TNoteBalloon(this);
    FactorAssist->setFont(EdMandeh->font());
    FactorAssist->ShowBalloon(title, desc, com, QPoint(com->width() / 2, com->height()));
}

void TFRepSoratHesabGugs::OwnCommand(int id)
{
    switch (id) {
    case 1:
        SelectGuys();
        break;
    case 4:
        // The status popup on the party's page; without a party the chooser's current row
        // is chosen.
        if (Label2->text().trimmed().isEmpty()) {
            ShowMsg(QStringLiteral("لطفا") + u'"' + QStringLiteral(" طرف حساب  را انتخاب نماييد"));
            // ChooseGuy takes the row the chooser's list stands on and goes on to the period
            // panel. The popup is not shown this time; the key has to be pressed again once a
            // party is set.
            ChooseGuy();
            break;
        }
        ShowPartyStatus(this, {.code = Label2->text(), .name = Label4->text(), .account = {},
                               .credit = ui::GroupDigits(ui::DropZeroFraction(GuyEtebar.ToPlainString())),
                               .address = LbAddr->text()});
        break;
    case 2:
    case 3:
        AverageSelected(id == 2);
        break;
    default:
        break;
    }
}

// What a key does depends on the panel that is open. With the chooser open, keys skip the account
// report's handler and go to the general form, so the report's shortcuts do not act behind it.
// With the period panel open, they go to the account report. F5 and Ctrl+1 to Ctrl+5 are handled
// here only when both are closed.
void TFRepSoratHesabGugs::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (P_Guys->isVisible()) {
        if (e->key() == Qt::Key_Escape) {
            hideChooser();
            return;
        }
        TQxForm::keyPressEvent(e);
        return;
    }
    if (!PSearchOption->isVisible()) {
        if (e->key() == Qt::Key_F5) {
            statementCompute();
            return;
        }
        if (ctrl && e->key() >= Qt::Key_1 && e->key() <= Qt::Key_5) {
            // Ctrl+1 the balances, Ctrl+2 the commitments, Ctrl+3 the returned cheques, Ctrl+4
            // the reconciliation, Ctrl+5 the guarantor.
            QWidget* page = e->key() == Qt::Key_1   ? TotalsPanel
                            : e->key() == Qt::Key_2 ? PageControl->findChild<QWidget*>(QStringLiteral("TabCommiment"))
                            : e->key() == Qt::Key_3 ? PageControl->findChild<QWidget*>(QStringLiteral("TabReturnCheqe"))
                            : e->key() == Qt::Key_4 ? PageControl->findChild<QWidget*>(QStringLiteral("TabVerify"))
                            : e->key() == Qt::Key_5 ? PageControl->findChild<QWidget*>(QStringLiteral("TabGurant"))
                                                    : nullptr;
            if (page && PageControl->indexOf(page) >= 0)
                PageControl->setCurrentWidget(page);
            return;
        }
    }
    TFAccountReport::keyPressEvent(e);
}

// Gives the watched controls their double clicks and keys. Returning true ends the event here, so
// the control does not handle it as well; whatever is not matched goes to the base class.
bool TFRepSoratHesabGugs::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        // The note is tested before the general rule for the header: a double click on the name of
        // a party with a note shows the note, and the other labels still open the chooser.
        if (o == Label4 && !DescGuy.isEmpty()) {
            ShowGuyDesc(DescGuy, QStringLiteral("يادآوري :"), Label4);
            return true;
        }
        if (o == Label2 || o == Label4 || o == LbTel || o == LbMobile || o == LbAddr) {
            SelectGuys();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == E_Name || o == E_Code || o == E_Mobile) {
            auto* box = static_cast<QLineEdit*>(o);
            // Delete empties the whole search box instead of one character, which also removes
            // that box's filter text.
            if (k->key() == Qt::Key_Delete) {
                box->clear();
                return true;
            }
            // Enter goes to the list from any of the three boxes, and so does Down from the code
            // or the mobile. Down from the name goes to the code first, and Up from the code leads
            // back. The name is excluded here so that its own rule below is reached.
            if (enter || (o != E_Name && k->key() == Qt::Key_Down)) {
                cxGrid2->setFocus();
                return true;
            }
            if (o == E_Name && k->key() == Qt::Key_Down) {
                E_Code->setFocus();
                return true;
            }
            if (o == E_Code && k->key() == Qt::Key_Up) {
                E_Name->setFocus();
                return true;
            }
            if (o == E_Name && k->key() == Qt::Key_F6 && B_Card->isVisible()) {
                ReadCard();
                return true;
            }
        } else if (o == cxGrid2) {
            if (enter) {
                ChooseGuy();
                return true;
            }
            if (k->key() == Qt::Key_F6) {
                E_Name->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_F7) {
                // The address column starts hidden, and F7 switches it on and off.
                cxGrid2->SetColumnVisible(QStringLiteral("Addr"), !cxGrid2->IsColumnShown(QStringLiteral("Addr")));
                return true;
            }
        } else if (o == Grid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            // Only the plus of the numeric keypad opens the document; the keypad modifier tells it
            // from the plus of the main keys.
            ViewCell();
            return true;
        } else if (enter && o == SEdit1) {
            // Enter walks through the options panel: amount, activity kind, fiscal year,
            // instalments, and on the last one it accepts. The year is left out when its combo is
            // disabled, since a disabled control cannot take the focus.
            Cx_FieldKind->setFocus();
            return true;
        } else if (enter && o == Cx_FieldKind) {
            Cx_Years->isEnabled() ? Cx_Years->setFocus() : Chk_Aghsat->setFocus();
            return true;
        } else if (enter && o == Cx_Years) {
            Chk_Aghsat->setFocus();
            return true;
        } else if (enter && o == Chk_Aghsat) {
            BitBtn1Click();
            return true;
        }
    }
    return TFAccountReport::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------

TActionDef PartyStatementOpening(const TPartyStatementCall& call)
{
    // Describes how to open the statement without opening it: the steps name the window's children
    // and routines as text. A renamed label or method is therefore not noticed by the compiler and
    // shows only when the steps run.
    TActionDef def;
    def.formClass = kPartyStatementScreen;
    def.findName = QStringLiteral("FRepSoratHesabGugs");
    def.find = TFindKind::Replace;
    // The right is given as a function, so it is read when it is asked for and not when the
    // description is built.
    def.right = [] { return bool(UserAccess.FR_Bill_G); };
    auto text = [](const char* child, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Text, .target = QString::fromLatin1(child), .value = value};
    };
    auto routine = [](const char* name) { return TScreenStep{.kind = TScreenStep::Call, .target = QString::fromLatin1(name)}; };
    // There are two ways in. With choose, the party is looked up through the chooser, which also
    // fills phone, credit and guarantor. Otherwise the labels are set directly, and they must come
    // first, since the three routines after them read party and period from there; the
    // brought-forward amounts again precede the lines.
    if (call.choose) {
        def.steps = {{.kind = TScreenStep::CallWith, .target = QStringLiteral("ChooseAndAccept"), .value = QVariantList{call.code}}};
    } else {
        def.steps = {text("Label2", call.code.trimmed()), text("Label4", call.name.trimmed()), text("AzLb", call.from.trimmed()),
                     text("TaLb", call.to.trimmed()), routine("Compute_Mandeh_az_Ghabl"), routine("CreateRepSoratHesabGugs"),
                     routine("CalcSummery"), routine("FocusStatement")};
    }
    def.steps.push_back({.kind = TScreenStep::Place});
    return def;
}

// Opens the statement for a party from anywhere in the program. An empty code is ignored without a
// message, while a missing right is told to the user. The caller may pass its own opener; null
// means the program's general one.
void OpenPartyStatement(const TPartyStatementCall& call, TScreenOpener* opener)
{
    if (call.code.trimmed().isEmpty())
        return;
    if (!UserAccess.FR_Bill_G) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    if (!opener)
        opener = ScreenOpener();
    // Nothing happens until RegisterPartyStatement has registered the screen, so that call belongs
    // in the start-up sequence before the first use.
    if (!opener || !IsFormRegistered(kPartyStatementScreen))
        return;
    opener->OpenScreen(PartyStatementOpening(call));
}

void RegisterPartyStatement() { RegisterScreen<TFRepSoratHesabGugs>(kPartyStatementScreen); }
