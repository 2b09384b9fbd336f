/*
 * Lists paid cheques under a set of optional filters, and searches, prints and exports that list.
 * Arguments turns the controls into one map of parameters, and dxButton3Click binds it to both
 * MsList and MsTotals, which call the same database function. Two flags tie the methods together:
 * TEST_MOD says that a filter was touched since the last run, so that Print runs the list again
 * first, and NewSearch goes to the cheque number search after new text or a new result. Keys reach
 * the screen through an event filter on the child widgets before those widgets see them.
 */
#include "treasury/URepCHaqePardakhty.h"

#include "core/GeneralUnit.h"
#include "core/UOperation.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "ledger/UAccountReport.h"
#include "platform/widgets/Modal.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "treasury/UAlert.h"
#include "treasury/UChequeList.h"
#include "treasury/UResidVajh.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FRepCHaqePardakhty");
// The list's and the totals' query over one call of the function with the filters bound.
const QString kCall = QStringLiteral(
    "dbo.Rep_PCHeqe(Ch_Status => CAST(:Ch_Status AS integer), AzDAte => CAST(:AzDAte AS timestamp), "
    "TaDate => CAST(:TaDate AS timestamp), BankCode => CAST(:BankCode AS text), "
    "Ch_Price_Money => CAST(:Ch_Price_Money AS numeric), Ch_Price_Status => CAST(:Ch_Price_Status AS integer), "
    "AccCodeTaraf => CAST(:AccCodeTaraf AS text))");

// Pairs captions and values by position and preselects the first, which is also the state Reset
// returns to. Whatever stands first in a list is therefore the default filter.
ui::RadioGroup* choice(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                       const QVariantList& values, Qt::Orientation orientation = Qt::Vertical)
{
    auto* g = ui::Named(new ui::RadioGroup(caption, items, parent, orientation), name);
    g->SetValues(values);
    g->SetItemIndex(0);
    return g;
}

} // namespace

// Builds the filters, the grid and the key handling, and opens only the bank list. The cheques are
// first read by FormShow, once the layout of the grid is restored.
TFRepCHaqePardakhty::TFRepCHaqePardakhty(QWidget* owner)
    : TQxForm(owner), MsList(&FDM1->MSConnection1), MsTotals(&FDM1->MSConnection1), MsBanks(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FRepCHaqePardakhty"));
    setWindowTitle(QStringLiteral("گزارش چکهاي پرداختي"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 560);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    // The first option carries a null value, meaning no restriction by state: Arguments binds it
    // as null and Print leaves the parameter out. The other three send 7, 8 and 9.
    RgKind = choice(this, "RgKind", QStringLiteral("انتخاب نوع چک "),
                    {QStringLiteral("تمام چـــــــکها"), QStringLiteral("چکهاي مـوجود"), QStringLiteral("پـــــــاس شده"),
                     QStringLiteral("عـــــودت شده")},
                    {QVariant(), 7, 8, 9});
    top->addWidget(RgKind);

    auto* filters = new QGroupBox(QStringLiteral("محدوده"), this);
    auto* fg = new QGridLayout(filters);
    LkBank = ui::Named(new ui::LookupBox(filters), "LkBank");
    LkBank->SetClearable(true);
    LkBank->setMinimumWidth(200);
    LPayee = ui::Named(new QLabel(filters), "LPayee");
    LPayee->setFrameShape(QFrame::StyledPanel);
    LPayee->setMinimumWidth(200);
    BPayee = ui::Named(new QPushButton(QStringLiteral("F3 = انتخاب گيرنده چك"), filters), "BPayee");
    EdFrom = ui::Named(new ui::SolarDateEdit(filters, ui::SolarDateEdit::Entry::AfterCentury), "EdFrom");
    EdTo = ui::Named(new ui::SolarDateEdit(filters, ui::SolarDateEdit::Entry::AfterCentury), "EdTo");
    EdFrom->setMaximumWidth(100);
    EdTo->setMaximumWidth(100);
    EdPrice = ui::Named(new ui::CurrencyEdit(filters), "EdPrice");
    EdPrice->setMaximumWidth(160);
    // The numbers don't follow the order of the captions: equal sends 5, greater 6 and less 4.
    // Moving a caption means moving its number too.
    RgCompare = choice(filters, "RgCompare", QString(),
                       {QStringLiteral("مساوي"), QStringLiteral("بزرگتر"), QStringLiteral("کوچکتر")}, {5, 6, 4}, Qt::Horizontal);
    fg->addWidget(new QLabel(QStringLiteral("نام بانک:"), filters), 0, 0);
    fg->addWidget(LkBank, 0, 1, 1, 3);
    auto* payeeCaption = ui::Named(new QLabel(QStringLiteral("نام حساب :"), filters), "LPayeeCaption");
    fg->addWidget(payeeCaption, 1, 0);
    fg->addWidget(LPayee, 1, 1, 1, 2);
    fg->addWidget(BPayee, 1, 3);
    fg->addWidget(new QLabel(QStringLiteral("از:"), filters), 2, 0);
    fg->addWidget(EdFrom, 2, 1);
    fg->addWidget(new QLabel(QStringLiteral("تا :"), filters), 2, 2);
    fg->addWidget(EdTo, 2, 3);
    fg->addWidget(new QLabel(QStringLiteral("مبلغ:"), filters), 3, 0);
    fg->addWidget(EdPrice, 3, 1);
    fg->addWidget(RgCompare, 3, 2, 1, 2);
    fg->setColumnStretch(4, 1);
    top->addWidget(filters, 1);

    auto* commands = new QVBoxLayout;
    BCompute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "dxButton3");
    BReset = ui::Named(new QPushButton(QStringLiteral("مشاهده تمام موارد - حذف محدوده ها"), this), "BReset");
    BStatus = ui::Named(new QPushButton(QStringLiteral("F6= مشاهده وضعيت چک"), this), "BStatus");
    BPrint = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { Export(f); });
    BPrint->setObjectName(QStringLiteral("BPrint"));
    BBack = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BBack");
    for (QWidget* w : {static_cast<QWidget*>(BCompute), static_cast<QWidget*>(BReset), static_cast<QWidget*>(BStatus),
                       static_cast<QWidget*>(BPrint), static_cast<QWidget*>(BBack)}) {
        w->setMinimumWidth(200);
        commands->addWidget(w);
    }
    commands->addStretch(1);
    top->addLayout(commands);
    root->addLayout(top);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجوي شماره چک:"), this));
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    cxTextEdit1->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit1->setMaximumWidth(200);
    search->addWidget(cxTextEdit1);
    BSearch = ui::Named(new QPushButton(QStringLiteral("شروع به جستجو از محل فعلي"), this), "SpeedButton1");
    search->addWidget(BSearch);
    search->addStretch(1);
    root->addLayout(search);

    // Both queries are built on kCall, so one map of arguments fits both and the totals cover the
    // same rows as the list. With no matching cheque S_Count is 0 and S_Price is null.
    MsList.SetSQL(QStringLiteral("SELECT Ch_AutoId, CH_NO, Ch_UserCode, F_status, shdate, Ch_Price, Ch_Desc, Ch_Sayad, B_Name, "
                                 "Taraf_Na, HV_Date FROM ") + kCall);
    MsTotals.SetSQL(QStringLiteral("SELECT sum(ch_price) AS S_Price, count(ch_price) AS S_Count FROM ") + kCall);
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetDataSet(&MsList);
    Grid->SetColumns({{QStringLiteral("CH_NO"), QStringLiteral("شماره چک"), 110, true, true, grid::SummaryKind::Count,
                       QStringLiteral("تعداد ردیف ها : ############")},
                      {QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نويس"), 60, true, true},
                      {QStringLiteral("F_status"), QStringLiteral("وضعيت"), 65, true, true},
                      {QStringLiteral("shdate"), QStringLiteral("تاريخ سررسید"), 80, true, true},
                      {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ"), 105, true, true, grid::SummaryKind::Sum,
                       QStringLiteral("###,###,###,###,###,###,###.ريال")},
                      {QStringLiteral("Ch_Desc"), QStringLiteral("شرح"), 90, true, true},
                      {QStringLiteral("Ch_Sayad"), QStringLiteral("شناسه صیاد"), 100, true, true},
                      {QStringLiteral("B_Name"), QStringLiteral("نام بانک"), 85, true, true},
                      {QStringLiteral("Taraf_Na"), QStringLiteral("پرداخت شده به"), 110, true, true},
                      {QStringLiteral("HV_Date"), QStringLiteral("تاریخ پرداخت"), 80, true, true}});
    Grid->SetFooterVisible(true);
    Grid->SetFilterRowVisible(true);
    Grid->SetExportName([] { return QStringLiteral("گزارش چک هاي پرداختي "); });
    // The right is asked for inside the function given to the grid, not read once while the form
    // is built.
    Grid->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 1);

    // The banks we pay from: leaf accounts under the bank current-account heading, within
    // the user's bank list (the function applies the list again).
    MsBanks.SetSQL(QStringLiteral(
        "SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name FROM dbo.Bank b JOIN dbo.Accounting_Code a ON a.Acc_Code = b.B_Acc_Code "
        "WHERE a.P_Code = (SELECT btrim(Acc_Bank_Jary) FROM dbo.AutoCode ORDER BY R_ID LIMIT 1) AND NOT a.Has_Child "
        "AND a.Acc_Level >= 3 AND dbo.SessionSees('Vi_Bank', :ViBank, b.B_Code) ORDER BY a.Acc_Code"));
    // The list is limited by the bank list of the session and read once per form, so a bank added
    // later appears when the screen is opened anew.
    TryDatabase(kWho, {}, [this] {
        MsBanks.ParamByName(u"ViBank").SetAsString(Session().VisBank);
        MsBanks.Open();
    });
    LkBank->SetListSource(&MsBanks, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                          {{QStringLiteral("Acc_Name"), QStringLiteral("نام بانک")}, {QStringLiteral("Acc_Code"), QStringLiteral("کد بانک")}});
    // kRpcNoDate is the text of an unset date. dateOf turns it into an empty string, and Reset
    // puts it back.
    EdFrom->SetDate(kRpcNoDate);
    EdTo->SetDate(kRpcNoDate);

    connect(BCompute, &QPushButton::clicked, this, &TFRepCHaqePardakhty::dxButton3Click);
    connect(BReset, &QPushButton::clicked, this, &TFRepCHaqePardakhty::Reset);
    connect(BStatus, &QPushButton::clicked, this, &TFRepCHaqePardakhty::ShowStatus);
    connect(BSearch, &QPushButton::clicked, this, &TFRepCHaqePardakhty::SpeedButton1Click);
    connect(BPayee, &QPushButton::clicked, this, &TFRepCHaqePardakhty::ChoosePayee);
    connect(BBack, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // The textEdited signal comes from typing only. Clearing the box in code doesn't raise
    // NewSearch, which is why Reset raises it itself.
    connect(cxTextEdit1, &QLineEdit::textEdited, this, [this] { NewSearch = true; });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { ShowStatus(); });
    // Marks the result as older than the filters. It only sets a flag: the list stays as it is
    // until the next run or print.
    const auto changed = [this] { TEST_MOD = true; };
    // The toggled signal also comes when code changes the choice, so a state chosen by key counts
    // as a change as well. One change toggles two buttons, which only sets the same flag twice.
    for (ui::RadioGroup* g : {RgKind, RgCompare})
        for (int i = 0; i < g->Count(); ++i)
            connect(g->Button(i), &QAbstractButton::toggled, this, changed);
    connect(LkBank, &ui::LookupBox::Chosen, this, changed);
    // These edits report typed changes only; code that fills them has to set TEST_MOD itself, as
    // Reset does.
    for (QLineEdit* e : {static_cast<QLineEdit*>(EdFrom), static_cast<QLineEdit*>(EdTo), static_cast<QLineEdit*>(EdPrice)})
        connect(e, &QLineEdit::textEdited, this, changed);
    // Moves on to the dates only after a bank was really chosen; when the choice is cleared the
    // focus stays in the box.
    connect(LkBank, &ui::LookupBox::Chosen, this, [this] {
        if (LkBank->HasChoice())
            EdFrom->setFocus();
    });

    // Keys that act wherever the focus is within the screen. F5 isn't among them: its action is
    // handed to ChequeReportKey in eventFilter, together with the reset.
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); }},
        {QKeySequence(Qt::Key_F2), [this] { LkBank->setFocus(); LkBank->DropDown(); }},
        {QKeySequence(Qt::Key_F3), [this] { ChoosePayee(); }},
        {QKeySequence(Qt::Key_F4), [this] { EdFrom->setFocus(); EdFrom->selectAll(); }},
        {QKeySequence(Qt::Key_F6), [this] { ShowStatus(); }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    // The form sees the keys first: Delete resets even in a text box, Enter moves on.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(1100, 640);
}

// Only the first showing restores the layout and runs the query, so a screen shown again keeps its
// filters and rows. That first run has no filter set and lists the cheques of all states and
// dates.
void TFRepCHaqePardakhty::FormShow()
{
    if (shown_)
        return;
    shown_ = true;
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
    dxButton3Click();
}

QString TFRepCHaqePardakhty::dateOf(const ui::SolarDateEdit* e) const
{
    const QString t = e->Date().trimmed();
    return t == kRpcNoDate ? QString() : t;
}

// The keys must match the parameter names in kCall. A null value stands for a filter that isn't
// set, and the map holds an entry for each parameter, so no value of an earlier run is left behind
// in the queries.
QVariantMap TFRepCHaqePardakhty::Arguments() const
{
    QVariantMap a;
    a.insert(QStringLiteral("Ch_Status"), RgKind->Value());
    a.insert(QStringLiteral("AzDAte"), ReportDateArgument(EdFrom));
    a.insert(QStringLiteral("TaDate"), ReportDateArgument(EdTo));
    a.insert(QStringLiteral("BankCode"), LkBank->HasChoice() ? LkBank->KeyValue() : QVariant());
    const auto price = EdPrice->TryValue();
    // An empty box must count as no price at all, not as a price of zero. A typed 0 does count and
    // is sent as a value.
    const bool hasPrice = price && !EdPrice->text().trimmed().isEmpty();
    // Sent as text and cast to numeric in kCall, so a large amount doesn't pass through a
    // floating-point number on the way.
    a.insert(QStringLiteral("Ch_Price_Money"), hasPrice ? QVariant(price->ToString()) : QVariant());
    a.insert(QStringLiteral("Ch_Price_Status"), RgCompare->Value());
    a.insert(QStringLiteral("AccCodeTaraf"), PayeeCode.isEmpty() ? QVariant() : QVariant(PayeeCode));
    return a;
}

void TFRepCHaqePardakhty::dxButton3Click()
{
    // A wrong range ends the run before anything is touched: the former rows stay, and TEST_MOD
    // keeps its value.
    if (!CheckReportRange(EdFrom, EdTo, {kMsgRpcBadFrom, kMsgRpcBadTo, kMsgRpcToBeforeFrom}))
        return;
    TEST_MOD = false;
    // The controls are read once, and both queries get this one map, so the list and the totals
    // can't differ in their filters.
    const QVariantMap args = Arguments();
    // Qt stacks override cursors, so this call needs its one restore below; a return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TryDatabase(kWho, {}, [&] {
        for (db::Query* q : {&MsList, &MsTotals})
            OpenWithArguments(*q, args);
    });
    QApplication::restoreOverrideCursor();
    // Puts the current record on the first row, then the grid selection is brought in line with
    // it. An empty result has no record to go to.
    if (MsList.Active() && !MsList.IsEmpty())
        MsList.SetRecNo(1);
    Grid->SyncSelection();
    // The place of an earlier hit means nothing in the new rows, so the next search is marked as a
    // new one.
    NewSearch = true;
    cxTextEdit1->setFocus();
}

void TFRepCHaqePardakhty::SpeedButton1Click()
{
    // Looks in the opened list by CH_NO, so a cheque that the filters leave out can't be found
    // here. Two messages are passed on, to be told apart with the help of NewSearch.
    SearchChequeList(MsList, Grid, cxTextEdit1, QStringLiteral("CH_NO"), NewSearch, kMsgRpcNotFound, kMsgRpcNotFoundAgain);
}

// Has three outcomes. Leaving the dialog without a result keeps the former payee; a selected party
// replaces code and name; a result without a selected party tells so and clears both. The list
// isn't run again in any of them, the new payee counts from the next run.
void TFRepCHaqePardakhty::ChoosePayee()
{
    // Set before the dialog opens, so even a cancelled choice makes the next print read the list
    // again, which costs a query but changes nothing.
    TEST_MOD = true;
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = CompanyOptions().Acc_Bedeh;
    o.kindIndex = 1;
    const auto th = SelectTarafHesab(this, o);
    if (!th)
        return;
    if (th->TH_SelectedKind != SK_NonSelected) {
        PayeeCode = th->TH_Dem_AccCode;
        LPayee->setText(th->TH_Name);
        return;
    }
    ShowMsg(kMsgVajhNoSuitableParty);
    PayeeCode.clear();
    LPayee->clear();
}

void TFRepCHaqePardakhty::Reset()
{
    // Set by hand because clearing the edits in code sends no textEdited signal. The list isn't
    // run here, so the old rows stay until the next run, and Print knows from this flag that it
    // must run first.
    TEST_MOD = true;
    RgKind->SetItemIndex(0);
    RgCompare->SetItemIndex(0);
    LkBank->setCurrentIndex(-1);
    PayeeCode.clear();
    LPayee->clear();
    cxTextEdit1->clear();
    EdPrice->clear();
    EdFrom->SetDate(kRpcNoDate);
    EdTo->SetDate(kRpcNoDate);
    NewSearch = true;
    cxTextEdit1->setFocus();
}

void TFRepCHaqePardakhty::ShowStatus()
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    // The dialog lives on the stack for the length of the modal call. Its page is chosen and its
    // data loaded before it is shown.
    TFAlert a(this);
    a.Page_Asly->setCurrentWidget(a.TAB_Havale);
    // The key is a 64-bit integer passed as a double, which is exact up to 9,007,199,254,740,992.
    a.Cala_Status_Cheqe(FDM1->MSConnection1, double(MsList.FieldByName(u"Ch_AutoId").AsLargeInt()));
    ui::ExecModal(a);
}

void TFRepCHaqePardakhty::Print()
{
    // The run comes before the test for an empty list because that test reads MsList.
    if (TEST_MOD)
        dxButton3Click();
    TEST_MOD = false;
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("P_CHeqe"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    const QString from = dateOf(EdFrom), to = dateOf(EdTo);
    {
        // The report has its own parameter names, such as Ch_Price where kCall has Ch_Price_Money,
        // so this block is kept apart from Arguments. State, bank, payee and dates are set only
        // when they restrict something; a new filter has to be added in both places.
        const auto set = ReportQueryParams(r, QStringLiteral("CHeqe"));
        if (const QVariant k = RgKind->Value(); !k.isNull())
            set(QStringLiteral("Ch_Status"), k.toString());
        if (LkBank->HasChoice())
            set(QStringLiteral("BankCode"), LkBank->KeyValue().toString());
        // Unlike in Arguments, an empty price isn't left open here but sent as the text "0", and
        // the comparison goes with it in each case.
        const auto price = EdPrice->TryValue();
        set(QStringLiteral("Ch_Price"), price && !EdPrice->text().trimmed().isEmpty() ? price->ToString() : QStringLiteral("0"));
        set(QStringLiteral("Ch_Price_Status"), RgCompare->Value().toString());
        if (!PayeeCode.isEmpty())
            set(QStringLiteral("AccCodeTaraf"), PayeeCode);
        // The parameters take the Gregorian date, while the texts set on the page below keep the
        // Solar date as the user entered it.
        if (IsValidFarsiDate(from))
            set(QStringLiteral("AzDate"), FarsiStrToDate(from).toString(QStringLiteral("yyyy/MM/dd")));
        if (IsValidFarsiDate(to))
            set(QStringLiteral("taDate"), FarsiStrToDate(to).toString(QStringLiteral("yyyy/MM/dd")));
    }
    r.SetObjectText(QStringLiteral("azDate"), from);
    r.SetObjectText(QStringLiteral("taDate"), to);
    // Each memo shows only when its end of the period is a valid date. With only a start date
    // given, memo34 is visible, memo35 is hidden and the text of taDate is empty.
    r.SetObjectVisible(QStringLiteral("memo34"), IsValidFarsiDate(from));
    r.SetObjectVisible(QStringLiteral("memo35"), IsValidFarsiDate(to));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepCHaqePardakhty::Export(grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }

// Sees events before the child widgets do. The constructor installs it on the children that exist
// at its end, so a widget created later has to install it for itself. Returning true keeps the
// event from the widget.
bool TFRepCHaqePardakhty::eventFilter(QObject* o, QEvent* e)
{
    // A QLabel has no click signal, so the double click is caught here. The caption label isn't
    // kept in a member and is known by its object name.
    if (e->type() == QEvent::MouseButtonDblClick && (o == LPayee || o->objectName() == QLatin1String("LPayeeCaption"))) {
        ChoosePayee();
        return true;
    }
    // Only key presses of widgets inside this window go further. A child that is a window of its
    // own, like the popup of a combo box, fails isAncestorOf and keeps its usual keys.
    if (e->type() != QEvent::KeyPress || !o->isWidgetType() || !isAncestorOf(static_cast<QWidget*>(o)))
        return TQxForm::eventFilter(o, e);
    // Makes an Enter action that moves the focus to the given widget and reports the key as used.
    const auto focus = [](QWidget* w) {
        return [w] {
            w->setFocus();
            return true;
        };
    };
    // Describes this screen to the shared key handler. The value of states must equal the number
    // of options in RgKind, since chooseState uses the number it gets as an index there. Enter
    // leads from the start date to the end date, the price and then the compute button, while in
    // the search box it searches.
    const TChequeReportKeys keys{
        .reset = [this] { Reset(); },
        .compute = [this] { dxButton3Click(); },
        .status = [this] { ShowStatus(); },
        .chooseState = [this](int i) { RgKind->SetItemIndex(i); },
        .states = 4,
        .grid = Grid,
        .enter = {{cxTextEdit1, [this] {
                       SpeedButton1Click();
                       return true;
                   }},
                  {EdFrom, focus(EdTo)},
                  {EdTo, focus(EdPrice)},
                  {EdPrice, focus(BCompute)},
                  {LkBank, [this] {
                       // Without a chosen bank Enter isn't claimed here, and the focus doesn't
                       // jump past an open choice.
                       if (!LkBank->HasChoice())
                           return false;
                       EdFrom->setFocus();
                       return true;
                   }}},
    };
    // The base filter gets the key only if the shared handler didn't use it, so one key press
    // isn't acted on twice.
    return ChequeReportKey(keys, o, static_cast<QKeyEvent*>(e)) || TQxForm::eventFilter(o, e);
}

void TFRepCHaqePardakhty::keyPressEvent(QKeyEvent* e)
{
    // Masking the keypad flag leaves only real modifiers in the test: plain Escape closes the
    // screen, Shift+Escape goes to the base form.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterRepCHaqePardakhtyScreen()
{
    RegisterScreen<TFRepCHaqePardakhty>(QStringLiteral("TFRepCHaqePardakhty"));
}
