/*
 * Shows one party's account statement for a period, with the sums brought forward, a running
 * balance on each row and the totals up to the end day. The party is picked in the P_Guys panel:
 * choose copies it into the header labels, and chooserClosed starts Compute, which reads the code
 * back from LbCode and the period from the two date fields. Compute fills the in-memory
 * RepBillGuyDetail table behind the grid, and the sums of the selected rows come from that table.
 * Print passes the code and the dates to the report's own queries instead of the grid's rows.
 */
#include "reports/accounting/UBillGuy_Detail.h"

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "ledger/UAccStatement.h"
#include "ledger/UAccountReport.h"
#include "parties/UPickPanel.h"
#include "reports/accounting/URepSoratHesabGuys.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Reached through FDM1, so the data module has to exist before a form of this class is
// constructed: the constructor already hands this connection to TGuys.
db::Connection& billDetailDb() { return FDM1->MSConnection1; }

// Turns a database value into money by way of its text. Text that doesn't parse counts as zero, so
// one odd cell can't stop the running balance.
Currency billMoney(const QVariant& v) { return Currency::Parse(v.toString()).value_or(Currency()); }

} // namespace

// Builds the widgets in code and makes the connections after the widgets they use exist. No
// statement is loaded here; the first showEvent opens the chooser, and closing that leads to
// Compute.
TFBillGuy_Detail::TFBillGuy_Detail(QWidget* owner)
    : TQxForm(owner)
{
    setObjectName(QStringLiteral("FBillGuy_Detail"));
    setWindowTitle(QStringLiteral("جزئيات صورت حساب اشخاص"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    // Holds the whole visible form except the chooser, which is a child of the form itself. That
    // lets covered() name this one widget without including the panel that opens over it.
    body_ = new QWidget(this);
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 0, 0, 0);
    root->addWidget(body_, 1);

    // The party and the period, the commands.
    auto* top = new QHBoxLayout;
    auto* party = new QGroupBox(QStringLiteral(" F2 = انتخاب شخص"), body_);
    auto* pg = new QGridLayout(party);
    LbCode = ui::FramedLabel(party, "LbCode", 90);
    LbName = ui::FramedLabel(party, "LbName", 220);
    LbTel = ui::FramedLabel(party, "LbTel", 120);
    LbAddr = ui::FramedLabel(party, "LbAddr", 320);
    pg->addWidget(new QLabel(QStringLiteral("کد شرکت :"), party), 0, 0);
    pg->addWidget(LbCode, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("نام شرکت :"), party), 0, 2);
    pg->addWidget(LbName, 0, 3);
    pg->addWidget(new QLabel(QStringLiteral("تلفن :"), party), 1, 0);
    pg->addWidget(LbTel, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("آدرس :"), party), 1, 2);
    pg->addWidget(LbAddr, 1, 3);
    pg->setColumnStretch(3, 1);
    // The labels take no clicks of their own, so the form watches them and eventFilter turns a
    // double click into opening the chooser.
    for (QLabel* l : {LbCode, LbName, LbTel, LbAddr})
        l->installEventFilter(this);
    party->installEventFilter(this);
    top->addWidget(party, 1);

    auto* period = new QGroupBox(QStringLiteral(" تاريخ گزارش "), body_);
    auto* pv = new QGridLayout(period);
    AzEdit = ui::Named(new ui::SolarDateEdit(period, ui::SolarDateEdit::Entry::AfterCentury), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(period, ui::SolarDateEdit::Entry::AfterCentury), "TaEdit");
    for (auto* e : {AzEdit, TaEdit})
        e->setLayoutDirection(Qt::LeftToRight);
    pv->addWidget(new QLabel(QStringLiteral("از تاريخ :"), period), 0, 0);
    pv->addWidget(AzEdit, 0, 1);
    pv->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), period), 1, 0);
    pv->addWidget(TaEdit, 1, 1);
    top->addWidget(period);

    auto* commands = new QVBoxLayout;
    BitBtn3 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), body_), "BitBtn3");
    BitBtn4 = NewPrintButton(body_, [this] { Print(); },
                             [this](grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); });
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    // Only the spreadsheet is offered.
    if (QMenu* m = BitBtn4->menu())
        for (QAction* a : m->actions())
            a->setEnabled(a == m->actions().value(0));
    BitBtn5 = ui::Named(new QPushButton(QStringLiteral("بازگشت"), body_), "BitBtn5");
    commands->addWidget(BitBtn3);
    commands->addWidget(BitBtn4);
    commands->addWidget(BitBtn5);
    top->addLayout(commands);
    body->addLayout(top);

    // The brought-forward.
    auto* bf = new QHBoxLayout;
    EdBedehAzGhabl = ui::FramedLabel(body_, "EdBedehAzGhabl", 130);
    EdBestanAzGHabl = ui::FramedLabel(body_, "EdBestanAzGHabl", 130);
    EdMandeAzGhabl = ui::FramedLabel(body_, "EdMandeAzGhabl", 130);
    LbTashAzGhabl = ui::FramedLabel(body_, "LbTashAzGhabl", 30);
    bf->addWidget(new QLabel(QStringLiteral("نقل حساب از قبل :"), body_));
    bf->addWidget(new QLabel(QStringLiteral("بدهکار :"), body_));
    bf->addWidget(EdBedehAzGhabl);
    bf->addWidget(new QLabel(QStringLiteral("بستانکار :"), body_));
    bf->addWidget(EdBestanAzGHabl);
    bf->addWidget(new QLabel(QStringLiteral("مانده :"), body_));
    bf->addWidget(EdMandeAzGhabl);
    bf->addWidget(LbTashAzGhabl);
    bf->addStretch(1);
    body->addLayout(bf);

    RepBillGuyDetail.setObjectName(QStringLiteral("RepBillGuyDetail"));
    // The order is a contract with Compute, which appends its values by position: first the row
    // counter, then the query's columns 0 to 14 as RowID to RefDate, then Bedeh, Bestan, Mandeh
    // and Tashkis. Moving or adding a field here means changing that list too.
    static const std::pair<const char*, db::FieldKind> fields[] = {
        {"TableRowId", db::FieldKind::Integer}, {"RowID", db::FieldKind::Integer},      {"ArticleDate", db::FieldKind::String},
        {"ArticleKind", db::FieldKind::String}, {"NuSanad", db::FieldKind::Integer},    {"ArticleNu", db::FieldKind::Integer},
        {"ArticleName", db::FieldKind::String}, {"ArticleDesc", db::FieldKind::String}, {"SarResid", db::FieldKind::String},
        {"Qty", db::FieldKind::Float},          {"KPrice", db::FieldKind::Numeric},     {"KTakhfif", db::FieldKind::Numeric},
        {"LinkID", db::FieldKind::Integer},     {"RefNu", db::FieldKind::String},       {"RefNote", db::FieldKind::String},
        {"RefDate", db::FieldKind::String},     {"Bedeh", db::FieldKind::Numeric},      {"Bestan", db::FieldKind::Numeric},
        {"Mandeh", db::FieldKind::Numeric},     {"Tashkis", db::FieldKind::String}};
    for (const auto& [n, k] : fields)
        RepBillGuyDetail.AddField(QString::fromLatin1(n), k);
    RepBillGuyDetail.CreateTable();

    cxGrid1 = ui::Named(new grid::GridView(body_), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->SetFilterRowVisible(true);
    cxGrid1->SetDataSet(&RepBillGuyDetail);
    const QString sum = QStringLiteral("###,###,###,###,###,###");
    // Only Bestan and Bedeh carry a footer sum. Mandeh is a running balance, so adding its rows
    // together would give a meaningless figure.
    cxGrid1->SetColumns({{QStringLiteral("RefDate"), QStringLiteral("تاريخ مرجع"), 80, false, true},
                         {QStringLiteral("RefNote"), QStringLiteral("شرح مرجع"), 150, false, true},
                         {QStringLiteral("RefNu"), QStringLiteral("ش مرجع"), 80, false, true},
                         {QStringLiteral("Mandeh"), QStringLiteral("مانده"), 110, true, true},
                         {QStringLiteral("Tashkis"), QStringLiteral("تشخيص"), 40, true, true},
                         {QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 110, true, true, grid::SummaryKind::Sum, sum},
                         {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 110, true, true, grid::SummaryKind::Sum, sum},
                         {QStringLiteral("ArticleDesc"), QStringLiteral("شرح"), 150, false, true},
                         {QStringLiteral("SarResid"), QStringLiteral("سررسيد"), 75, true, true},
                         {QStringLiteral("KTakhfif"), QStringLiteral("تخفيف"), 90, true, true},
                         {QStringLiteral("KPrice"), QStringLiteral("مبلغ"), 100, true, true},
                         {QStringLiteral("Qty"), QStringLiteral("تعداد"), 60, true, true},
                         {QStringLiteral("ArticleName"), QStringLiteral("نام کالا/عمليات"), 200, true, true},
                         {QStringLiteral("NuSanad"), QStringLiteral("ش سند"), 55, true, true},
                         {QStringLiteral("ArticleNu"), QStringLiteral("ش عمليات"), 60, true, true},
                         {QStringLiteral("ArticleDate"), QStringLiteral("تاريخ"), 75, true, true},
                         {QStringLiteral("ArticleKind"), QStringLiteral("نوع عمليات"), 100, true, true}});
    cxGrid1->SetFooterVisible(true);
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    // The right is looked up when the grid calls the function, not fixed at construction. The
    // export name below is late for the same reason, as it uses the party shown at that moment.
    cxGrid1->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    cxGrid1->SetExportName([this] { return QStringLiteral("صورت حساب ") + LbName->text().trimmed(); });
    grid::InstallGridMenu(*cxGrid1);
    body->addWidget(cxGrid1, 1);

    // The totals up to the end day and the selected rows' sums.
    auto* sums = new QGridLayout;
    LbSumBedeh = ui::FramedLabel(body_, "LbSumBedeh", 130);
    LbSumBestan = ui::FramedLabel(body_, "LbSumBestan", 130);
    LbSumMandeh = ui::FramedLabel(body_, "LbSumMandeh", 130);
    LbSelBedeh = ui::FramedLabel(body_, "LbSelBedeh", 130);
    LbSelBestan = ui::FramedLabel(body_, "LbSelBestan", 130);
    LbSelMandeh = ui::FramedLabel(body_, "LbSelMandeh", 130);
    sums->addWidget(new QLabel(QStringLiteral("تا پايان تاريخ :"), body_), 0, 0);
    sums->addWidget(new QLabel(QStringLiteral("جمع رديف هاي انتخابي "), body_), 1, 0);
    const QStringList captions = {QStringLiteral("بدهکار :"), QStringLiteral("بستانکار :"), QStringLiteral("مانده :")};
    const QList<QLabel*> row0 = {LbSumBedeh, LbSumBestan, LbSumMandeh}, row1 = {LbSelBedeh, LbSelBestan, LbSelMandeh};
    // Each pass places a caption and its value in both rows, after the row title in column 0. For
    // i = 1 the caption goes to column 3 and the value to column 4.
    for (int i = 0; i < 3; ++i) {
        sums->addWidget(new QLabel(captions[i], body_), 0, 1 + 2 * i);
        sums->addWidget(row0[i], 0, 2 + 2 * i);
        sums->addWidget(new QLabel(captions[i], body_), 1, 1 + 2 * i);
        sums->addWidget(row1[i], 1, 2 + 2 * i);
    }
    // Columns 0 to 6 are taken by the loop and the row titles; the empty column 7 absorbs the
    // spare width, so the sums stay together.
    sums->setColumnStretch(7, 1);
    body->addLayout(sums);

    // The chooser.
    TGuys.setObjectName(QStringLiteral("TGuys"));
    TGuys.SetConnection(&billDetailDb());
    // The query isn't opened here. Both parameters get their values in applyKind, which has to run
    // before the panel has rows to show.
    TGuys.SetSQL(QStringLiteral("SELECT * FROM dbo.BillGuyList(CAST(:GKind AS integer), CAST(:BuyerKind AS text), NULL)"));
    P_Guys = new TPickPanel(this, QStringLiteral("انتخاب اشخاص"), &TGuys,
                            {{QStringLiteral("GyuKind"), QStringLiteral("نوع"), 100, true, true},
                             {QStringLiteral("G_Name"), QStringLiteral("نام شخص / شرکت"), 260, true, true},
                             {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص "), 80, true, true}},
                            "P_Guys");
    auto* kinds = new QWidget(P_Guys);
    auto* kh = new QHBoxLayout(kinds);
    kh->setContentsMargins(0, 0, 0, 0);
    RG_Kind = ui::Named(new ui::RadioGroup(QStringLiteral(" نوع شخص "), {}, kinds), "RG_Kind");
    RG_Kind->SetItems({QStringLiteral("&خريــــدار"), QStringLiteral("&فروشنده"), QStringLiteral("&هــمه"), QStringLiteral("ه&مکار")}, 4);
    RG_Kind->SetItemIndex(0);
    RG_BuyerKind = ui::Named(new ui::RadioGroup(QStringLiteral(" نوع خريدار "), {}, kinds), "RG_BuyerKind");
    RG_BuyerKind->SetItems({QStringLiteral("همــه"), QStringLiteral("خریــدار عمــده"), QStringLiteral("خریــدار خــرده")}, 3);
    RG_BuyerKind->SetItemIndex(0);
    kh->addWidget(RG_Kind, 1);
    kh->addWidget(RG_BuyerKind, 1);
    // Puts the two radio groups at position 1 of the panel's own layout. This relies on that
    // layout being a QVBoxLayout, since the cast result is used without a test.
    qobject_cast<QVBoxLayout*>(P_Guys->layout())->insertWidget(1, kinds);
    E_Name = P_Guys->AddSearch(QStringLiteral(" نام شرکت (F6) :"), QStringLiteral("G_Name"), "E_Name");
    E_Code = P_Guys->AddSearch(QStringLiteral("کد شرکت : "), QStringLiteral("Guy_Code"), "E_Code", true);
    P_Guys->SetKeyMove(E_Name, Qt::Key_Down, E_Code);
    P_Guys->SetKeyMove(E_Code, Qt::Key_Up, E_Name);
    P_Guys->Grid->installEventFilter(this);
    P_Guys->resize(620, 460);

    // A change of kind queries the list again, then returns the focus to the name search so that
    // typing can go on.
    connect(RG_Kind, &ui::RadioGroup::Changed, this, [this] {
        applyKind();
        E_Name->setFocus();
    });
    connect(RG_BuyerKind, &ui::RadioGroup::Changed, this, [this] {
        applyKind();
        E_Name->setFocus();
    });
    connect(P_Guys, &TPickPanel::Chosen, this, &TFBillGuy_Detail::choose);
    connect(P_Guys, &TPickPanel::Closed, this, &TFBillGuy_Detail::chooserClosed);
    connect(BitBtn3, &QPushButton::clicked, this, &TFBillGuy_Detail::Compute);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // Tied to the selection model the grid has now. In Qt a view gets a new selection model when
    // its model is set, so this has to follow SetDataSet.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateSelectedSums(); });
    ui::ChainDateRange(AzEdit, TaEdit, [this] { Compute(); });

    // The default period: from the year's first day ("BY") or so many days ago, to the
    // year's last day.
    AzEdit->SetDate(DateToFarsiStr(CompanyOptions().RepFinance_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                       ? YearBeginDate.date()
                                       : sys::Clock::Today().addDays(-CompanyOptions().RepFinance_DayAgo)));
    // The start day above compares the option trimmed and without regard to case, so " by " also
    // means the year's first day. With another value and a RepFinance_DayAgo of 30, the period
    // starts 30 days before today.
    TaEdit->SetDate(DateToFarsiStr(YearEndDate.date()));
    resize(1000, 640);
}

QList<QWidget*> TFBillGuy_Detail::covered() const { return {body_}; }

// Qt sends a show event each time the window is shown again, so shown_ limits the layout restore
// and the opening of the chooser to the first time. Later shows keep the party and the statement
// as they were.
void TFBillGuy_Detail::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    cxGrid1->RestoreLayout();
    OpenChooser();
}

// Runs the party list again for the chosen kinds. Called by both radio groups and by OpenChooser.
void TFBillGuy_Detail::applyKind()
{
    // An index of -1, when nothing is checked, is treated as 0, the buyers.
    const int kind = qMax(0, RG_Kind->ItemIndex());
    RG_BuyerKind->setEnabled(kind == 0);
    const int bk = RG_BuyerKind->ItemIndex();
    // The buyer kind counts only for buyers. With kind 0, index 1 sends "M" and index 2 sends "S";
    // with kind 1 (sellers) an empty text goes out, whatever the disabled group still shows.
    const QString buyer = kind != 0 || bk <= 0 ? QString() : bk == 1 ? QStringLiteral("M") : QStringLiteral("S");
    TryDatabase(objectName(), {}, [&] {
        // The query is closed before its parameters change and opened again afterwards, so the
        // rows belong to the new values.
        TGuys.Close();
        TGuys.ParamByName(u"GKind").SetAsInteger(kind);
        TGuys.ParamByName(u"BuyerKind").SetAsString(buyer);
        TGuys.Open();
    });
    // The search boxes may still hold text, so the filter is applied again to the new rows before
    // the grid's selection is matched to the dataset.
    P_Guys->Refilter();
    P_Guys->Grid->SyncSelection();
}

// Starts the search afresh but leaves RG_Kind alone, so the kind of party chosen last time still
// applies. Calling it while the panel is open does nothing.
void TFBillGuy_Detail::OpenChooser()
{
    if (P_Guys->IsOpen())
        return;
    {
        // Without the blockers, setting the buyer kind would fire Changed and run applyKind with
        // its query a first time, and clearing the boxes would send their signals too. The single
        // call after this block does the work once.
        const QSignalBlocker b1(E_Name), b2(E_Code), b3(RG_BuyerKind);
        E_Name->clear();
        E_Code->clear();
        // The buyer kind's default from the options: "A" all, "M" wholesale, else retail.
        const QString buyer = FDM2 ? FDM2->BuyerKind_DefShow.trimmed().toUpper() : QString();
        // If FDM2 is null the text is empty, matches neither letter and ends at index 2, retail.
        RG_BuyerKind->SetItemIndex(buyer == u"A" ? 0 : buyer == u"M" ? 1 : 2);
    }
    applyKind();
    P_Guys->Open(covered());
    E_Name->setFocus();
}

// Handles the panel's Chosen signal by copying the current TGuys row into the header labels. With
// an empty list it shows a message and leaves the labels as they were.
void TFBillGuy_Detail::choose()
{
    if (!P_Guys->HasRows()) {
        ShowMsg(QStringLiteral("هنوز هيچ شخص يا شرکتي براي مشاهده صورتحسابش ساخته نشده است"));
    } else {
        auto text = [this](const char16_t* f) { return TGuys.FieldByName(QStringView(f)).AsString().trimmed(); };
        LbCode->setText(text(u"Guy_Code"));
        LbName->setText(text(u"G_Name"));
        LbTel->setText(text(u"Tel"));
        // Longer addresses are cut to their first 70 characters for display.
        LbAddr->setText(text(u"Addr").left(70));
        // The name's colour tells whether the party has a note.
        const bool note = !text(u"Note").isEmpty();
        LbName->setStyleSheet(note ? QStringLiteral("background-color: #ffcbe4;") : QStringLiteral("background-color: #fffff2;"));
        LbName->setCursor(note ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // Comes after the labels are filled, because the handler of the panel's Closed signal computes
    // from LbCode.
    P_Guys->Close();
}

// Tied to Closed rather than Chosen, so it recomputes whether or not a new party was picked.
void TFBillGuy_Detail::chooserClosed()
{
    cxGrid1->setFocus();
    Compute();
}

// Checks the party and both dates, then rebuilds the table from three queries: the
// brought-forward, the rows and the totals up to the end day. Each failed check shows a message,
// leads the user to the missing input and returns with the previous statement still in place.
void TFBillGuy_Detail::Compute()
{
    const QString code = LbCode->text().trimmed();
    if (code.isEmpty()) {
        ShowMsg(kMsgBillGuyNoGuy);
        OpenChooser();
        return;
    }
    if (!IsValidFarsiDate(AzEdit->text())) {
        ShowMsg(kMsgBillDetailBadStart);
        AzEdit->setFocus();
        return;
    }
    if (!IsValidFarsiDate(TaEdit->text())) {
        ShowMsg(kMsgBillDetailBadEnd);
        TaEdit->setFocus();
        return;
    }
    // Both texts passed IsValidFarsiDate above, so the conversion works on valid dates.
    const QDate from = FarsiStrToDate(AzEdit->text()), to = FarsiStrToDate(TaEdit->text());
    // The table is set up again before the queries, so the new rows don't mix with those of the
    // previous party or period.
    RepBillGuyDetail.CreateTable();
    TryDatabase(objectName(), {}, [&] {
        db::Connection& c = billDetailDb();
        // A QDateTime given a valid date and a null time stands at midnight, so the function
        // receives the start of the day.
        const auto bf = c.Execute(QStringLiteral("SELECT S_Bedeh, S_Bestan FROM dbo.GuysBroughtForward($1, 'ACC', $2, 0, 0)"),
                                  {code, QDateTime(from, QTime())})
                            .rows;
        const Currency bBed = bf.isEmpty() ? Currency() : billMoney(bf.first().value(0));
        const Currency bBes = bf.isEmpty() ? Currency() : billMoney(bf.first().value(1));
        ShowSums(bBed, bBes, EdBedehAzGhabl, EdBestanAzGHabl, EdMandeAzGhabl);
        // Shows the debit mark when debit is larger, the credit mark when credit is larger, and
        // nothing when they are equal.
        LbTashAzGhabl->setText(bBed > bBes ? QStringLiteral("بد") : bBes > bBed ? QStringLiteral("بس") : QString());

        const auto rows = c.Execute(QStringLiteral("SELECT * FROM dbo.RepBillGuys3($1, $2, $3)"),
                                    {code, QDateTime(from, QTime()), QDateTime(to, QTime())})
                              .rows;
        // Signed balance, debit positive, starting from the brought-forward. With 500 debit and
        // 200 credit it starts at 300, and a row crediting 450 takes it to -150. It follows the
        // order in which the query returns its rows.
        Currency b = bBed - bBes;
        int id = 0;
        for (const auto& r : rows) {
            const Currency bed = billMoney(r.value(15)), bes = billMoney(r.value(16));
            b = b + bed - bes;
            // Starts the record with a counter from 1, which fills TableRowId; the loop then
            // copies the query's first 15 columns unchanged.
            QVariantList v{++id};
            for (int i = 0; i < 15; ++i)
                v << r.value(i);
            // Mandeh is stored without its sign and Tashkis tells the side. A balance of -150 is
            // shown as 150, with BalanceSide given the signed value.
            v << QVariant::fromValue(bed) << QVariant::fromValue(bes) << QVariant::fromValue(b < Currency() ? -b : b)
              << BalanceSide(b);
            RepBillGuyDetail.AppendRecord(v);
        }

        const auto end = c.Execute(QStringLiteral("SELECT S_Bedeh, S_Bestan FROM dbo.CalcGuyMandeForBillGuy($1, 'ACC', $2, 0, 0)"),
                                   {code, QDateTime(to, QTime())})
                             .rows;
        // These totals come from their own query by the end day, not from adding up the grid. No
        // returned row counts as zero on both sides.
        ShowSums(end.isEmpty() ? Currency() : billMoney(end.first().value(0)),
                 end.isEmpty() ? Currency() : billMoney(end.first().value(1)), LbSumBedeh, LbSumBestan, LbSumMandeh);
    });
    // Goes to the latest row, where the running balance ends; a period without rows skips this.
    if (!RepBillGuyDetail.IsEmpty())
        RepBillGuyDetail.Last();
    cxGrid1->SyncSelection();
    fitColumns();
    // Called directly as well, so the sums don't depend on a selection signal arriving after the
    // rows were replaced.
    updateSelectedSums();
    AzEdit->setFocus();
}

// Adds debit and credit over the selected rows only. The view rows are passed, so the sums follow
// what the grid shows under its filter.
void TFBillGuy_Detail::updateSelectedSums()
{
    const auto [bed, bes] =
        SumStatementRows(RepBillGuyDetail, cxGrid1->SelectedViewRows(), QStringLiteral("Bedeh"), QStringLiteral("Bestan"));
    ShowSums(bed, bes, LbSelBedeh, LbSelBestan, LbSelMandeh);
}

void TFBillGuy_Detail::fitColumns()
{
    // The columns fit the width only while the window is wide: each as wide as its
    // contents, the name taking what is left.
    QHeaderView* h = cxGrid1->horizontalHeader();
    // Above 960 pixels the columns are sized automatically; at 960 or less they become interactive
    // and the user can drag them. Runs on each resize and after each Compute.
    const bool fit = width() > 960;
    h->setSectionResizeMode(fit ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
    const int name = cxGrid1->ModelColumn(QStringLiteral("ArticleName"));
    // The index is checked because ModelColumn's result is used as a header section, and a
    // negative or too large one must not reach the header.
    if (fit && name >= 0 && name < h->count())
        h->setSectionResizeMode(name, QHeaderView::Stretch);
}

void TFBillGuy_Detail::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    fitColumns();
}

// Needs a computed statement with rows, but reads the code and the dates from the fields as they
// stand now. It stops quietly if no report is chosen or the report doesn't load.
void TFBillGuy_Detail::Print()
{
    if (!RepBillGuyDetail.Active() || RepBillGuyDetail.IsEmpty()) {
        ShowMsg(kMsgLedgerNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Rep_BillGuyDetail"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    const QString code = LbCode->text().trimmed();
    // The report has one dataset for the rows and two for the brought-forward sides, so the party
    // code must reach all three.
    for (const char* ds : {"BillGuyDetail", "BedehAzGHabl", "BestanAZGHabl"})
        ReportQueryParams(r, QString::fromLatin1(ds))(QStringLiteral("GCode"), code);
    // A date that isn't valid is skipped, leaving the report's parameter and caption untouched.
    // The queries get the date in ISO form, while the caption keeps the text as typed.
    if (IsValidFarsiDate(AzEdit->text())) {
        const QString g = FarsiStrToDate(AzEdit->text()).toString(Qt::ISODate);
        for (const char* ds : {"BillGuyDetail", "BedehAzGHabl", "BestanAZGHabl"})
            ReportQueryParams(r, QString::fromLatin1(ds))(QStringLiteral("AzDate"), g);
        r.SetObjectText(QStringLiteral("Azdate"), AzEdit->text());
    }
    if (IsValidFarsiDate(TaEdit->text())) {
        // Only the detail rows are bounded by the end day; the two brought-forward datasets get
        // just the start.
        ReportQueryParams(r, QStringLiteral("BillGuyDetail"))(QStringLiteral("TaDate"),
                                                               FarsiStrToDate(TaEdit->text()).toString(Qt::ISODate));
        r.SetObjectText(QStringLiteral("Tadate"), TaEdit->text());
    }
    // The variable holds a quoted literal, so quotes inside the code are doubled: A'1 becomes
    // 'A''1'.
    r.SetVariable(QStringLiteral("GCode"), QStringLiteral("'") + QString(code).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'"));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFBillGuy_Detail::keyPressEvent(QKeyEvent* e)
{
    // While the chooser is open the form's shortcuts are off, so Escape doesn't close the whole
    // screen and F5 doesn't compute behind the panel.
    if (P_Guys->IsOpen()) {
        TQxForm::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    switch (e->key()) {
    case Qt::Key_F5:
        Compute();
        return;
    case Qt::Key_F2:
        OpenChooser();
        return;
    // Here F6 goes to the start date; inside the chooser's grid the same key goes to the name
    // search, through eventFilter.
    case Qt::Key_F6:
        AzEdit->setFocus();
        return;
    default:
        break;
    }
    TQxForm::keyPressEvent(e);
}

// Sees the events of the four labels, the party box and the chooser's grid before they do.
// Returning true consumes the event; the rest go on to the base class.
bool TFBillGuy_Detail::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == LbCode || o == LbName || o == LbTel || o == LbAddr)) {
        OpenChooser();
        return true;
    }
    // Only a press in the top 20 pixels of the box, where its title is, opens the chooser: y = 12
    // does, y = 40 doesn't.
    if (e->type() == QEvent::MouseButtonPress && qobject_cast<QGroupBox*>(o) && static_cast<QMouseEvent*>(e)->pos().y() < 20) {
        OpenChooser();
        return true;
    }
    // Caught here because the grid has the focus and would receive the key first.
    if (o == P_Guys->Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F6) {
        E_Name->setFocus();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterBillGuyDetail() { RegisterScreen<TFBillGuy_Detail>(QStringLiteral("TFBillGuy_Detail")); }
