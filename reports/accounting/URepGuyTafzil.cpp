/*
 * Shows one party's account lines, sums or grouped sums for a period on three pages whose tab bar
 * is hidden. The current page of PageControl steers the whole window: Compute opens the page's
 * queries, pageGrid gives the grid to focus and export, and Print picks the template. The party
 * comes from the chooser: SelectGuys opens it, choose copies the row into the labels and DescGuy
 * and calls Compute. On the grouped page two separate queries are tied together by followGroup,
 * which filters the lines to the current master row. Double clicks lead on to the ledger or the
 * voucher.
 */
#include "reports/accounting/URepGuyTafzil.h"

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "ledger/UAccountReport.h"
#include "ledger/USanad.h"
#include "parties/UPickPanel.h"
#include "parties/URepGuys.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kRialTotal = QStringLiteral("جمع کل : ###,###,###,###,### ریال");
const QString kNoParty = QStringLiteral("هنوز هيچ شخص يا شرکتي براي مشاهده صورتحسابش ساخته نشده است");

QLabel* tafzilPartyLabel(QWidget* parent, const char* name, int width)
{
    QLabel* l = ui::FramedLabel(parent, name, width);
    l->setToolTip(QStringLiteral("F2"));
    return l;
}

// The lines' columns of the line detail and of the grouped detail level.
QList<grid::GridColumn> lineColumns(const QString& voucher, const QString& sumFormat)
{
    return {{QStringLiteral("ID"), QStringLiteral("ID"), 60, false, true},
            {QStringLiteral("M_Num"), voucher, 70, true, true},
            {QStringLiteral("Type"), QStringLiteral("Type"), 40, false, true},
            {QStringLiteral("S_Date"), QStringLiteral("تاريخ"), 80, true, true},
            {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true},
            {QStringLiteral("note"), QStringLiteral("شرح"), 260, true, true},
            {QStringLiteral("BEDEH"), QStringLiteral("بدهکار"), 130, true, true, grid::SummaryKind::Sum, sumFormat},
            {QStringLiteral("BESTAN"), QStringLiteral("بستانکار"), 130, true, true, grid::SummaryKind::Sum, sumFormat},
            {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب والد"), 160, true, true}};
}

// Shared set-up of the four grids. The layout is stored under the grid's own name, so renaming a
// grid loses the layouts its users saved. The footer is switched on here, and the constructor
// switches it off again for GRepRep.
grid::GridView* reportGrid(QWidget* parent, const char* name, db::Query& ds, const QList<grid::GridColumn>& columns)
{
    auto* g = grid::NewBoundGrid(parent, name, &ds, columns);
    g->SetFooterVisible(true);
    g->SetLayoutName(QStringLiteral("FRepGuyTafzil"), QString::fromLatin1(name));
    g->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    // The layout is saved by the grid's own item, beside its usual commands.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g, &QWidget::customContextMenuRequested, g, [g](const QPoint& p) {
        QMenu m(g);
        m.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), g, [g] { g->SaveLayout(); });
        m.addSeparator();
        grid::AddGridCommands(m, *g);
        // For a scrolling view the requested point is in viewport coordinates, so it is mapped
        // from the viewport and not from the grid itself.
        m.exec(g->viewport()->mapToGlobal(p));
    });
    return g;
}

// Serves all four report queries, because their SQL uses the same three parameter names. A query
// is closed before its parameters change and then opened anew, so a second call reads fresh rows.
void openQuery(db::Query& q, const QString& code, const QDateTime& from, const QDateTime& to)
{
    q.Close();
    q.ParamByName(u"GCode").SetAsString(code);
    q.ParamByName(u"AzDate").SetAsDateTime(from);
    q.ParamByName(u"TaDate").SetAsDateTime(to);
    q.Open();
}

} // namespace

TFRepGuyTafzil::TFRepGuyTafzil(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepGuyTafzil"));
    setWindowTitle(QStringLiteral("گزارش جزئيات عملکرد تفصيل يگانه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    body_ = new QWidget(this);
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 0, 0, 0);
    root->addWidget(body_, 1);

    auto* top = new QHBoxLayout;
    auto* party = new QGroupBox(QStringLiteral(" F2 = انتخاب شخص"), body_);
    auto* pg = new QGridLayout(party);
    LbCode = tafzilPartyLabel(party, "LbCode", 90);
    LbName = tafzilPartyLabel(party, "LbName", 240);
    pg->addWidget(new QLabel(QStringLiteral("کد شرکت :"), party), 0, 0);
    pg->addWidget(LbCode, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("نام شرکت :"), party), 0, 2);
    pg->addWidget(LbName, 0, 3);
    pg->setColumnStretch(3, 1);
    // eventFilter tells these widgets apart: the labels by pointer, the box by being a QGroupBox.
    // The period box gets no filter, so a press on it does not open the chooser.
    for (QWidget* w : {static_cast<QWidget*>(LbCode), static_cast<QWidget*>(LbName), static_cast<QWidget*>(party)})
        w->installEventFilter(this);
    top->addWidget(party, 1);
    auto* period = new QGroupBox(QStringLiteral(" تاريخ گزارش "), body_);
    auto* pv = new QGridLayout(period);
    // Entering a date selects its month and day.
    AzEdit = ui::Named(new ui::SolarDateEdit(period, ui::SolarDateEdit::Entry::MonthAndDay), "AzEdit");
    TaEdit = ui::Named(new ui::SolarDateEdit(period, ui::SolarDateEdit::Entry::MonthAndDay), "TaEdit");
    for (auto* e : {AzEdit, TaEdit})
        e->setLayoutDirection(Qt::LeftToRight);
    pv->addWidget(new QLabel(QStringLiteral("از تاريخ :"), period), 0, 0);
    pv->addWidget(AzEdit, 0, 1);
    pv->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), period), 0, 2);
    pv->addWidget(TaEdit, 0, 3);
    top->addWidget(period);
    body->addLayout(top);

    PageControl = ui::Named(new QTabWidget(body_), "PageControl");
    PageControl->tabBar()->hide();
    Tb_Amalkard = ui::Named(new QWidget, "Tb_Amalkard");
    Tb_Sum = ui::Named(new QWidget, "Tb_Sum");
    Tb_Group = ui::Named(new QWidget, "Tb_Group");
    PageControl->addTab(Tb_Amalkard, QStringLiteral("جزئيات"));
    PageControl->addTab(Tb_Sum, QStringLiteral("جمع"));
    PageControl->addTab(Tb_Group, QStringLiteral("گروه"));
    body->addWidget(PageControl, 1);

    // %1 takes an optional fourth argument. MsLines fills it with nothing and calls
    // RepGuyTafzilLines with three arguments; MsGroupLines fills it with ", true" and gets the
    // call ending in ":TaDate, true)". MsSums and MsGroup share one text but stay separate data
    // sets, so each page keeps its own rows and current row.
    const QString lines = QStringLiteral("SELECT * FROM dbo.RepGuyTafzilLines(:GCode, :AzDate, :TaDate%1)");
    const QString sums = QStringLiteral("SELECT * FROM dbo.RepGuyTafzilSums(:GCode, :AzDate, :TaDate)");
    for (auto [q, sql, name] : {std::tuple{&MsLines, lines.arg(QString()), "MsLines"}, std::tuple{&MsSums, sums, "MsSums"},
                                std::tuple{&MsGroup, sums, "MsGroup"},
                                std::tuple{&MsGroupLines, lines.arg(QStringLiteral(", true")), "MsGroupLines"}}) {
        q->setObjectName(QLatin1String(name));
        // FDM1 must exist before this window is built, since the queries take the address of its
        // connection here.
        q->SetConnection(&FDM1->MSConnection1);
        q->SetSQL(sql);
    }
    cxGrid1 = reportGrid(Tb_Amalkard, "cxGrid1", MsLines, lineColumns(QStringLiteral("شماره سند"), kRialTotal));
    (new QVBoxLayout(Tb_Amalkard))->addWidget(cxGrid1);
    // The same fields serve the sums page and the grouped master. With grouped true the captions
    // change and the two amount columns get no total, which matches the footer being turned off
    // for GRepRep below.
    const auto sumColumns = [](bool grouped) {
        return QList<grid::GridColumn>{
            {QStringLiteral("P_Code"), QStringLiteral("P_Code"), 90, false, true},
            {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, !grouped, true},
            {QStringLiteral("Acc_Name"), grouped ? QStringLiteral("نام گروه حساب ") : QStringLiteral("نام حساب والد"), 200, true, true},
            {QStringLiteral("S_Bedeh"), grouped ? QStringLiteral("بدهکار") : QStringLiteral("جمع بدهکار"), 140, true, true,
             grouped ? grid::SummaryKind::None : grid::SummaryKind::Sum, kRialTotal},
            {QStringLiteral("S_Bestan"), grouped ? QStringLiteral("بستانکار") : QStringLiteral("جمع بستانکار"), 140, true, true,
             grouped ? grid::SummaryKind::None : grid::SummaryKind::Sum, kRialTotal},
            {QStringLiteral("Mande"), QStringLiteral("مانده (بر اساس ماهيت)"), 140, true, true}};
    };
    cxGrid3 = reportGrid(Tb_Sum, "cxGrid3", MsSums, sumColumns(false));
    (new QVBoxLayout(Tb_Sum))->addWidget(cxGrid3);
    GRepRep = reportGrid(Tb_Group, "GRepRep", MsGroup, sumColumns(true));
    GRepRep->SetFooterVisible(false);
    GRepDetails = reportGrid(Tb_Group, "GRepDetails", MsGroupLines, lineColumns(QStringLiteral("سند"), QStringLiteral("###.###.###.###.###.###")));
    auto* group = new QVBoxLayout(Tb_Group);
    group->addWidget(GRepRep, 2);
    group->addWidget(GRepDetails, 3);
    // Both signals are needed: one tells of a move to another master row, the other of the
    // master's rows being replaced. In either case the lines below must be filtered again.
    connect(&MsGroup, &db::DataSet::CurrentChanged, this, &TFRepGuyTafzil::followGroup);
    connect(&MsGroup, &db::DataSet::Reset, this, &TFRepGuyTafzil::followGroup);
    for (grid::GridView* g : {cxGrid1, cxGrid3, GRepRep})
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] { OpenLedgerOfRow(g); });
    connect(GRepDetails, &QAbstractItemView::doubleClicked, this, &TFRepGuyTafzil::OpenVoucherOfLine);
    // Connected only after the pages and grids exist: a QTabWidget already emits currentChanged
    // when its first page is added, and pageGrid would then return a pointer not yet set. A page
    // change restores the layout but reads no data; that is left to Compute.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { pageGrid()->RestoreLayout(); });

    auto* buttons = new QHBoxLayout;
    B_Compute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), body_), "B_Compute");
    B_Print = NewPrintButton(body_, [this] { Print(); }, [this](grid::ExportFormat f) { ExportUnderSwitch(*pageGrid(), f, this); },
                             QStringLiteral("چاپ گزارش  Ctrl+P"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت Esc"), body_), "B_Back");
    buttons->addWidget(B_Compute);
    buttons->addWidget(B_Print);
    buttons->addStretch();
    buttons->addWidget(B_Back);
    for (QPushButton* b : {B_Compute, B_Back})
        b->setAutoDefault(false);
    body->addLayout(buttons);
    connect(B_Compute, &QPushButton::clicked, this, [this] {
        Compute();
        pageGrid()->setFocus();
    });
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    ui::ChainDateRange(AzEdit, TaEdit, [this] { Compute(); });

    // The chooser: the active parties the user may see, by name.
    TGuys.setObjectName(QStringLiteral("TGuys"));
    TGuys.SetConnection(&FDM1->MSConnection1);
    // An empty :Name turns the name condition off; otherwise it matches anywhere in the name, so
    // "ab" finds "cab" as well as "abc". A G_Kind outside 0 to 3 shows a blank kind. choose relies
    // on Guy_Code, G_Name and Note, so these must stay in the list.
    TGuys.SetSQL(QStringLiteral(
        "SELECT g.Guy_Code, g.G_Kind, CASE g.G_Kind WHEN 0 THEN 'خريدار' WHEN 1 THEN 'فروشنده' WHEN 2 THEN 'خريدار / فروشنده' "
        "WHEN 3 THEN 'همکار' ELSE '' END AS GyuKind, g.G_Name, g.Addr, g.Tel, g.Note FROM dbo.Guys g "
        "WHERE g.G_Active AND dbo.IsVisible((SELECT dbo.UserGuyList(:ViGuys)), g.Guy_Code) "
        "AND (:Name = '' OR g.G_Name LIKE '%' || :Name || '%') ORDER BY g.G_Name, g.Guy_Code"));
    P_Guys = new TPickPanel(this, QStringLiteral("انتخاب اشخاص"), &TGuys,
                            {{QStringLiteral("GyuKind"), QStringLiteral("نوع"), 100, true, true},
                             {QStringLiteral("G_Name"), QStringLiteral("نام شخص / شرکت"), 260, true, true},
                             {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص "), 80, true, true}},
                            "P_Guys");
    E_GName = P_Guys->AddSearch(QStringLiteral("نام شرکت :"), QStringLiteral("G_Name"), "E_GName");
    E_GCode = P_Guys->AddSearch(QStringLiteral("کد شرکت : "), QStringLiteral("Guy_Code"), "E_GCode", true);
    P_Guys->resize(620, 460);
    // The name condition: read again at each non-empty text (an emptied box keeps the last
    // list), dropped by Delete.
    connect(E_GName, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            readGuys(t.trimmed());
    });
    E_GName->installEventFilter(this);
    // choose reads the current row of TGuys itself, so the signal needs to carry nothing.
    connect(P_Guys, &TPickPanel::Chosen, this, &TFRepGuyTafzil::choose);
    connect(P_Guys, &TPickPanel::Closed, this, [this] { AzEdit->setFocus(); });

    // The option "BY", in any letter case, starts the period at the fiscal year's first day. Any
    // other value starts it RepAccount_DayAgo days before today: with 30, thirty days back. The
    // end is the fiscal year's last day in both cases.
    AzEdit->SetDate(DateToFarsiStr(CompanyOptions().RepAccount_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                       ? YearBeginDate.date()
                                       : sys::Clock::Today().addDays(-CompanyOptions().RepAccount_DayAgo)));
    TaEdit->SetDate(DateToFarsiStr(YearEndDate.date()));
    // Must follow the creation of P_Guys, because readGuys ends by refiltering that panel.
    readGuys(QString());
    resize(1000, 620);
}

// FactorAssist is a QPointer, so it reads null once the balloon is gone, and this delete then does
// nothing after the one in closeEvent.
TFRepGuyTafzil::~TFRepGuyTafzil() { delete FactorAssist; }

void TFRepGuyTafzil::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // A window can be shown more than once. Restoring only the first time keeps column changes
    // made since then from being overwritten by the saved layout.
    if (shown_)
        return;
    shown_ = true;
    for (grid::GridView* g : {cxGrid1, cxGrid3, GRepRep, GRepDetails})
        g->RestoreLayout();
}

void TFRepGuyTafzil::closeEvent(QCloseEvent* e)
{
    delete FactorAssist;
    TQxForm::closeEvent(e);
}

// Both parameters are set at each reading, so the list follows the session's visible parties as
// they stand now. The panel is refiltered afterwards because its filter has to be applied to the
// new rows.
void TFRepGuyTafzil::readGuys(const QString& name)
{
    TryDatabase(objectName(), {}, [&] {
        TGuys.Close();
        TGuys.ParamByName(u"ViGuys").SetAsString(Session().VisGuys);
        TGuys.ParamByName(u"Name").SetAsString(name);
        TGuys.Open();
    });
    P_Guys->Refilter();
}

void TFRepGuyTafzil::SelectGuys()
{
    // Through the QPointer this also resets FactorAssist to null, so ShowNote builds a new balloon
    // next time.
    delete FactorAssist;
    {
        // The boxes are cleared with their signals blocked, so listeners do not react to two
        // half-cleared states. The block ends with the braces, before the one full reading below.
        const QSignalBlocker b1(E_GName), b2(E_GCode);
        E_GName->clear();
        E_GCode->clear();
    }
    readGuys(QString());
    P_Guys->Open({body_});
    E_GName->setFocus();
}

void TFRepGuyTafzil::choose()
{
    // With no row to take, the panel closes and the party chosen earlier stays in the labels.
    if (!P_Guys->HasRows()) {
        ShowMsg(kNoParty);
        P_Guys->Close();
        return;
    }
    LbCode->setText(TGuys.FieldByName(u"Guy_Code").AsString().trimmed());
    LbName->setText(TGuys.FieldByName(u"G_Name").AsString().trimmed());
    DescGuy = TGuys.FieldByName(u"Note").AsString().trimmed();
    // The name's colour says whether the party has a note.
    const bool note = !DescGuy.isEmpty();
    LbName->setStyleSheet(note ? QStringLiteral("background-color: #ffcbe4;") : QStringLiteral("background-color: #fffff2;"));
    LbName->setCursor(note ? Qt::PointingHandCursor : Qt::ArrowCursor);
    Compute();
    P_Guys->Close();
}

// The dates are checked before the party, so a wrong date is reported even when no party is
// chosen. With valid dates and no party it ends silently and leaves the queries as they are.
void TFRepGuyTafzil::Compute()
{
    const QString code = LbCode->text().trimmed();
    if (!IsValidFarsiDate(AzEdit->text())) {
        ShowMsg(QStringLiteral("تاريخ شروع را درست وارد نمائيد."));
        AzEdit->setFocus();
        return;
    }
    if (!IsValidFarsiDate(TaEdit->text())) {
        ShowMsg(QStringLiteral("تاريخ پايان را درست وارد نمائيد."));
        AzEdit->setFocus();
        return;
    }
    if (code.isEmpty())
        return;
    // Both bounds are sent as midnight of their day, so a one-day period passes two equal values.
    const QDateTime from(FarsiStrToDate(AzEdit->text()), QTime(0, 0)), to(FarsiStrToDate(TaEdit->text()), QTime(0, 0));
    TryDatabase(objectName(), {}, [&] {
        if (PageControl->currentWidget() == Tb_Amalkard) {
            openQuery(MsLines, code, from, to);
        } else if (PageControl->currentWidget() == Tb_Sum) {
            openQuery(MsSums, code, from, to);
        } else {
            // The lines open before the master. followGroup returns at once while MsGroupLines is
            // closed, so in the other order a signal from the opening master would set no filter
            // and the lines of all accounts would show together.
            openQuery(MsGroupLines, code, from, to);
            openQuery(MsGroup, code, from, to);
        }
    });
}

void TFRepGuyTafzil::followGroup()
{
    // The detail level: the lines of the current master row's parent account.
    if (!MsGroupLines.Active())
        return;
    // With the master on P_Code 1101, only lines with P_Code 1101 stay. Without a master row the
    // value is empty, and lines that have a parent code are filtered out.
    const QString parent = MsGroup.Active() && !MsGroup.IsEmpty() ? MsGroup.FieldByName(u"P_Code").AsString() : QString();
    MsGroupLines.SetFiltered(false);
    // The code is captured by value, so the filter does not follow the master by itself; each move
    // needs another call of this method.
    MsGroupLines.OnFilterRecord = [parent](db::DataSet& d) { return d.FieldByName(u"P_Code").AsString() == parent; };
    MsGroupLines.SetFiltered(true);
}

// On the grouped page this is the master grid, so focus, export and the layout restored on a page
// change concern GRepRep and not GRepDetails.
grid::GridView* TFRepGuyTafzil::pageGrid() const
{
    if (PageControl->currentWidget() == Tb_Amalkard)
        return cxGrid1;
    return PageControl->currentWidget() == Tb_Sum ? cxGrid3 : GRepRep;
}

void TFRepGuyTafzil::Print()
{
    // The rows on screen only decide whether there is something to print. The report itself
    // receives the party and the dates as parameters, not these rows.
    db::Query& rows = PageControl->currentWidget() == Tb_Amalkard ? MsLines
                      : PageControl->currentWidget() == Tb_Sum    ? MsSums
                                                                  : MsGroup;
    if (!rows.Active() || rows.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    const bool grouped = PageControl->currentWidget() == Tb_Group;
    const QString file = PageControl->currentWidget() == Tb_Amalkard ? QStringLiteral("RepAmalkardTafzil.fr3")
                         : grouped                                   ? QStringLiteral("RepAmalkardTafzil_Group.fr3")
                                                                     : QStringLiteral("RepSumAmalkardTafzil.fr3");
    // Texts and parameters below are set on the loaded template, so loading has to come first and
    // a failed load ends the printing.
    if (!FDM1->LoadReport(file))
        return;
    report::Report& r = FDM1->frxReport1;
    // These are the names of the parameter sets to fill. The grouped template has a second one,
    // "Rep", and both need the same party and dates to agree.
    QStringList sets{QStringLiteral("Tafzil")};
    if (grouped)
        sets << QStringLiteral("Rep");
    // Sets a date twice: the template's text object gets the Solar text, the parameters get the
    // Gregorian day in ISO form. For 1403/01/01 the text stays so and the parameter becomes
    // 2024-03-20. An invalid date sets neither.
    const auto put = [&](const QString& name, const QString& solar) {
        if (!IsValidFarsiDate(solar))
            return;
        r.SetObjectText(name, solar);
        for (const QString& s : std::as_const(sets))
            r.Params(s).ByName(name).SetAsString(FarsiStrToDate(solar).toString(Qt::ISODate));
    };
    put(QStringLiteral("AzDate"), AzEdit->text());
    put(QStringLiteral("TaDate"), TaEdit->text());
    for (const QString& s : std::as_const(sets))
        r.Params(s).ByName(u"GCode").SetAsString(LbCode->text().trimmed());
    r.SetObjectText(QStringLiteral("AccCode"), LbCode->text().trimmed());
    r.SetObjectText(QStringLiteral("AccName"), LbName->text().trimmed());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Works for the three grids connected to it because their queries all return Acc_Code and
// Acc_Name. It takes the data set's current row. An empty grid is passed over silently, while a
// missing right to the ledger is reported.
void TFRepGuyTafzil::OpenLedgerOfRow(grid::GridView* g)
{
    db::DataSet* ds = g->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    if (!UserAccess.FR_Tafzil) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    // The detail name is the listed parent's name, as the row shows it.
    OpenLedger({.level = 4, .code = ds->FieldByName(u"Acc_Code").AsString().trimmed(),
                .name = ds->FieldByName(u"Acc_Name").AsString().trimmed(), .set = 1, .from = AzEdit->text(),
                .to = TaEdit->text()},
               Dispatcher);
}

// Unlike the ledger's opening, a missing voucher right is passed over without a message.
void TFRepGuyTafzil::OpenVoucherOfLine()
{
    if (!MsGroupLines.Active() || MsGroupLines.IsEmpty() || UserAccess.FSanad == TAccessForms::NoAccess)
        return;
    ShowSanad(MsGroupLines.FieldByName(u"M_Num").AsInteger());
}

// DescGuy is empty both before a party is chosen and for a party without a note, so either case
// leads to the chooser. The balloon is created at first use and reused until SelectGuys or
// closeEvent deletes it.
void TFRepGuyTafzil::ShowNote()
{
    if (DescGuy.isEmpty()) {
        SelectGuys();
        return;
    }
    if (!FactorAssist)
        FactorAssist = new TNoteBalloon(this);
    FactorAssist->setFont(LbName->font());
    FactorAssist->ShowBalloon(QStringLiteral("يادآوري :"), DescGuy, LbName, LbName->rect().bottomLeft());
}

// Returning true consumes the mouse events handled here; everything else goes on to the base
// class.
bool TFRepGuyTafzil::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == LbCode || o == LbName)) {
        ShowNote();
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress && qobject_cast<QGroupBox*>(o)) {
        SelectGuys();
        return true;
    }
    if (o == E_GName && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // The panel empties the box; the list comes back whole.
        readGuys(QString());
        // False lets the Delete key travel on to the box. The list is read here because the
        // textEdited handler ignores empty text.
        return false;
    }
    return TQxForm::eventFilter(o, e);
}

// Escape works in two steps: it closes the chooser if that is open, and otherwise the window. P
// without Ctrl is not taken and reaches the base class like any other key.
void TFRepGuyTafzil::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        if (P_Guys->IsOpen())
            P_Guys->Close();
        else
            CloseScreen();
        return;
    case Qt::Key_F5:
        Compute();
        return;
    case Qt::Key_F2:
        SelectGuys();
        return;
    case Qt::Key_P:
        if (e->modifiers() & Qt::ControlModifier) {
            Print();
            return;
        }
        break;
    default:
        break;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterPartyAccountReports() { RegisterScreen<TFRepGuyTafzil>(QStringLiteral("TFRepGuyTafzil")); }
