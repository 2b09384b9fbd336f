/*
 * Shows a period's paid cheques in two linked grids: day totals from MsDays above, and the cheques
 * of the current day row from MsCheqe below. A chosen month only fills EdFrom and EdTo; Compute
 * reads those edits and the two radio groups, binds them and reopens MsDays. Opening or scrolling
 * MsDays calls showDay, which rebinds MsCheqe to the day of the current row, so the lower grid is
 * not refreshed by any other path. Print needs a filled MsDays but hands the filters themselves to
 * the report.
 */
#include "treasury/URepAnalyzePCheqe.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "ledger/UAccountReport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FRepAnalyzePCheqe");
// The order carries meaning: a name's place in the list is the zero-based month that the combo box
// hands to ChooseMonth and SolarMonthPeriod.
const QStringList kMonths = {QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"), QStringLiteral("تیر"),
                             QStringLiteral("مرداد"),   QStringLiteral("شهریور"),   QStringLiteral("مهر"),   QStringLiteral("آبان"),
                             QStringLiteral("آذر"),     QStringLiteral("دی"),       QStringLiteral("بهمن"),  QStringLiteral("اسفند")};

// Gives today's Solar year for part 0 and the Solar month, counted from 1, for other values; the
// decoded day is dropped. Callers that need a combo index must subtract 1 from the month.
int solarPart(int part)
{
    quint16 y = 0, m = 0, d = 0;
    DecodeFarsiDate(sys::Clock::Today(), y, m, d);
    return part == 0 ? y : m;
}

} // namespace

QPair<QString, QString> SolarMonthPeriod(int year, int month)
{
    // The parameter counts from 0 while the date text counts from 1. Month 6 becomes 7, so year
    // 1403 gives "1403/07/01" to "1403/07/30".
    const int mm = month + 1;
    // Solar months 1 to 6 have 31 days and 7 to 11 have 30. The twelfth has 29 or 30 depending on
    // the leap year, so its length is asked for by year. The result has two digits in each case,
    // which is why it is appended below without padding.
    const int last = mm <= 6 ? 31 : mm <= 11 ? 30 : CalDaysInMonth(0, quint16(year), 12);
    const QString head = QStringLiteral("%1/%2/").arg(year, 4, 10, QLatin1Char('0')).arg(mm, 2, 10, QLatin1Char('0'));
    return {head + QStringLiteral("01"), head + QString::number(last)};
}

QString PersianDayName(const QString& english)
{
    // Built once, at the first call, and shared by later ones. The lookup ignores surrounding
    // blanks but is case-sensitive, and a text that isn't found comes back untrimmed.
    static const QHash<QString, QString> names = {
        {QStringLiteral("Saturday"), QStringLiteral("شنبه")},     {QStringLiteral("Sunday"), QStringLiteral("يکشنبه")},
        {QStringLiteral("Monday"), QStringLiteral("دوشنبه")},     {QStringLiteral("Tuesday"), QStringLiteral("سه شنبه")},
        {QStringLiteral("Wednesday"), QStringLiteral("چهارشنبه")}, {QStringLiteral("Thursday"), QStringLiteral("پنج شنبه")},
        {QStringLiteral("Friday"), QStringLiteral("جمعه")}};
    return names.value(english.trimmed(), english);
}

// Builds the controls, gives both queries their SQL and links them, but opens neither; the first
// data comes with FormShow. The event handlers of MsDays are in place before that first opening.
TFRepAnalyzePCheqe::TFRepAnalyzePCheqe(QWidget* owner)
    : TQxForm(owner), MsDays(&FDM1->MSConnection1), MsCheqe(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("آنالیز اسناد پرداختی"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(900, 600);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* period = new QGroupBox(this);
    auto* pv = new QVBoxLayout(period);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(QStringLiteral("انتخاب ماه مورد نظر :"), period));
    CbMonth = ui::Named(new QComboBox(period), "CbMonth");
    CbMonth->addItems(kMonths);
    monthRow->addWidget(CbMonth);
    monthRow->addStretch(1);
    pv->addLayout(monthRow);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(QStringLiteral("دوره نمایش گزارش :"), period));
    rangeRow->addWidget(new QLabel(QStringLiteral("از"), period));
    EdFrom = ui::Named(new ui::SolarDateEdit(period), "EdFrom");
    rangeRow->addWidget(EdFrom);
    rangeRow->addWidget(new QLabel(QStringLiteral("تا"), period));
    EdTo = ui::Named(new ui::SolarDateEdit(period), "EdTo");
    rangeRow->addWidget(EdTo);
    rangeRow->addStretch(1);
    pv->addLayout(rangeRow);
    top->addWidget(period, 1);
    RgBank = ui::Named(new ui::RadioGroup(QStringLiteral(" [ نحوه نمایش ] "),
                                          {QStringLiteral("به تفکیک هر روز و تمام بانکها"), QStringLiteral("به تفکیک هر روز و هر بانک")}, this),
                       "RgBank");
    // The values pair with the captions by position. They go to the function as BankKind, and
    // Compute also compares with "B" to decide on the bank column, so a changed letter must change
    // in both places.
    RgBank->SetValues({QStringLiteral("D"), QStringLiteral("B")});
    RgBank->SetItemIndex(0);
    top->addWidget(RgBank);
    RgDays = ui::Named(new ui::RadioGroup(QStringLiteral(" [ نحوه نمایش ] "),
                                          {QStringLiteral("نمایش تمام روزها"), QStringLiteral("فقط روزهایی که چک پرداختی داریم")}, this),
                       "RgDays");
    RgDays->SetValues({QStringLiteral("A"), QStringLiteral("H")});
    RgDays->SetItemIndex(0);
    top->addWidget(RgDays);
    auto* commands = new QVBoxLayout;
    BCompute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر   F5"), this), "BCompute");
    BPrint = ui::Named(new QPushButton(QStringLiteral(" چاپ گزارش Ctrl+P"), this), "BPrint");
    BBack = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BBack");
    for (QWidget* w : std::initializer_list<QWidget*>{BCompute, BPrint, BBack}) {
        w->setMinimumWidth(170);
        commands->addWidget(w);
    }
    top->addLayout(commands);
    root->addLayout(top);

    // The casts give each bound value a definite type, which matters when Compute binds a null for
    // a date that can't be read.
    MsDays.SetSQL(QStringLiteral("SELECT rID, GDate, DName, BName, shDate, chCount, chPrice FROM dbo.usp_PCheqeAnalyze("
                                 "CAST(:BankKind AS text), CAST(:DayKind AS text), CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp))"));
    // DayName exists only on this side and is worked out from DName for each row. DName keeps its
    // English text, on which the row colouring below depends.
    MsDays.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName(u"DayName").SetValue(PersianDayName(ds.FieldByName(u"DName").AsString()));
    };
    MsDays.AddCalculatedField(QStringLiteral("DayName"), db::FieldKind::String);
    GridDays = ui::Named(new grid::GridView(this), "cxGrid1");
    GridDays->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDays->SetDataSet(&MsDays);
    GridDays->SetColumns({{QStringLiteral("rID"), QStringLiteral("ردیف"), 50, true, true},
                          {QStringLiteral("DayName"), QStringLiteral("روز هفته"), 90, true, true},
                          {QStringLiteral("shDate"), QStringLiteral("تاریخ سررسید"), 90, true, true},
                          {QStringLiteral("BName"), QStringLiteral("نام بانک"), 120, false, true},
                          {QStringLiteral("chCount"), QStringLiteral("تعداد چک"), 70, true, true, grid::SummaryKind::Sum},
                          {QStringLiteral("chPrice"), QStringLiteral("مبلغ چک"), 130, true, true, grid::SummaryKind::Sum}});
    GridDays->SetFooterVisible(true);
    GridDays->SetFilterRowVisible(true);
    // Values are read by view row, not from the current record, because the grid asks about rows
    // other than the selected one. Friday is tested first, so a Friday with three cheques gets the
    // holiday colours and not the highlight. A row that is neither returns false with both colours
    // untouched.
    GridDays->SetRowColours([](const db::DataSet& ds, int row, QColor& background, QColor& text) {
        const QString day = ds.ViewValue(row, ds.FieldByName(u"DName").Index()).toString().trimmed();
        if (day == QLatin1String("Friday")) {
            background = kAnalyzeHoliday;
            text = QColor(Qt::darkRed);
            return true;
        }
        if (ds.ViewValue(row, ds.FieldByName(u"chCount").Index()).toInt() > 0) {
            background = kAnalyzeHighlight;
            text = QColor(Qt::black);
            return true;
        }
        return false;
    });
    grid::InstallGridMenu(*GridDays);
    root->addWidget(GridDays, 3);

    root->addWidget(new QLabel(QStringLiteral("ریز لیست چک ها"), this));
    // The one parameter Day serves as both ends of the range, which narrows the result to a single
    // day.
    MsCheqe.SetSQL(QStringLiteral("SELECT Ch_AutoId, Ch_UserCode, F_status, shdate, Ch_Price, Ch_Desc, B_Name, Taraf_Na "
                                  "FROM dbo.Rep_PCHeqe(Ch_Status => 7, AzDAte => CAST(:Day AS timestamp), "
                                  "TaDate => CAST(:Day AS timestamp), Ch_Price_Status => 5)"));
    GridCheqe = ui::Named(new grid::GridView(this), "cxGrid2");
    GridCheqe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCheqe->SetDataSet(&MsCheqe);
    GridCheqe->SetColumns({{QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نويس"), 80, true, true},
                           {QStringLiteral("F_status"), QStringLiteral("وضعيت"), 70, false, true},
                           {QStringLiteral("shdate"), QStringLiteral("تاريخ"), 80, true, true},
                           {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ"), 120, true, true},
                           {QStringLiteral("Ch_Desc"), QStringLiteral("شرح"), 150, true, true},
                           {QStringLiteral("B_Name"), QStringLiteral("نام بانک"), 100, false, true},
                           {QStringLiteral("Taraf_Na"), QStringLiteral("پرداخت شده به"), 130, true, true}});
    GridCheqe->SetFilterRowVisible(true);
    grid::InstallGridMenu(*GridCheqe);
    root->addWidget(GridCheqe, 2);
    // Both events are needed: AfterScroll follows the user from row to row, while AfterOpen
    // refreshes the lower list for a new result, also when that result is empty and has no row to
    // move to.
    MsDays.AfterScroll = [this](db::DataSet&) { showDay(); };
    MsDays.AfterOpen = [this](db::DataSet&) { showDay(); };

    // The month is preset without signals, so ChooseMonth is called by hand to fill the dates.
    // solarPart counts from 1 and the combo from 0: month 7 selects index 6.
    const QSignalBlocker quiet(CbMonth);
    CbMonth->setCurrentIndex(solarPart(1) - 1);
    ChooseMonth(CbMonth->currentIndex());

    // The activated signal comes from the user's choice only, and also when the same month is
    // picked again. Picking it again therefore puts back the full month after the dates were
    // edited by hand.
    connect(CbMonth, &QComboBox::activated, this, [this](int m) {
        ChooseMonth(m);
        Compute();
    });
    connect(RgBank, &ui::RadioGroup::Changed, this, [this] { Compute(); });
    connect(RgDays, &ui::RadioGroup::Changed, this, [this] { Compute(); });
    connect(BCompute, &QPushButton::clicked, this, &TFRepAnalyzePCheqe::Compute);
    connect(BBack, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(BPrint, &QPushButton::clicked, this, &TFRepAnalyzePCheqe::Print);
    for (const auto& [key, run] : std::initializer_list<std::pair<QKeySequence, std::function<void()>>>{
             {QKeySequence(Qt::Key_F5), [this] { Compute(); }}, {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); }}}) {
        auto* s = new QShortcut(key, this);
        // Limits the keys to the time when the focus is in this screen or one of its children, so
        // other open screens can use F5 and Ctrl+P themselves.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, run);
    }
    resize(1000, 680);
}

// Does its work at the first showing only; a later one keeps the period and the rows as they were.
// The layout names must be set before a layout is restored. GridDays isn't restored here because
// Compute begins with that.
void TFRepAnalyzePCheqe::FormShow()
{
    if (shown_)
        return;
    shown_ = true;
    GridDays->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    GridCheqe->SetLayoutName(objectName(), QStringLiteral("cxGrid2"));
    GridCheqe->RestoreLayout();
    Compute();
}

void TFRepAnalyzePCheqe::ChooseMonth(int month)
{
    // The year is read from the clock at each call, so the twelve months are those of the year
    // running at that moment. The edits are filled without a new query; the caller runs Compute if
    // it wants one.
    const auto p = SolarMonthPeriod(solarPart(0), month);
    EdFrom->SetDate(p.first);
    EdTo->SetDate(p.second);
}

QString TFRepAnalyzePCheqe::BankKind() const { return RgBank->Value().toString(); }
QString TFRepAnalyzePCheqe::DayKind() const { return RgDays->Value().toString(); }

void TFRepAnalyzePCheqe::Compute()
{
    GridDays->RestoreLayout();
    const QDate from = FarsiStrToDate(EdFrom->Date()), to = FarsiStrToDate(EdTo->Date());
    TryDatabase(kWho, {}, [&] {
        MsDays.Close();
        MsDays.ParamByName(u"BankKind").SetAsString(BankKind());
        MsDays.ParamByName(u"DayKind").SetAsString(DayKind());
        // The edits hold Solar text, the function takes timestamps. Each date is bound as midnight
        // of its Gregorian day, and one that can't be converted is bound as null.
        MsDays.ParamByName(u"AzDate").SetValue(from.isValid() ? QVariant(QDateTime(from, QTime(0, 0))) : QVariant());
        MsDays.ParamByName(u"TaDate").SetValue(to.isValid() ? QVariant(QDateTime(to, QTime(0, 0))) : QVariant());
        MsDays.Open();
    });
    // Set after RestoreLayout, so that the chosen kind and not the saved layout decides whether
    // the bank column shows.
    GridDays->SetColumnVisible(QStringLiteral("BName"), BankKind() == QLatin1String("B"));
    GridDays->SyncSelection();
}

// Only the date of the current row is passed on, not its bank. In the per-bank view, two rows of
// the same day for two banks therefore show the same list below.
void TFRepAnalyzePCheqe::showDay()
{
    const QDate day = MsDays.Active() && !MsDays.IsEmpty() ? FarsiStrToDate(MsDays.FieldByName(u"shDate").AsString()) : QDate();
    TryDatabase(kWho, {}, [&] {
        MsCheqe.Close();
        // Without a usable day the query still runs, with 0001-01-01 in place of a null, so the
        // rows of the former day don't stay on screen.
        MsCheqe.ParamByName(u"Day").SetValue(day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant(QDateTime(QDate(1, 1, 1), QTime(0, 0))));
        MsCheqe.Open();
    });
}

void TFRepAnalyzePCheqe::Print()
{
    if (!MsDays.Active() || MsDays.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepAnalizPardakhti"));
    // An empty name or a report that doesn't load ends the print here, before any parameter is
    // set.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // The report takes Gregorian text: 1403/01/01 in the edit becomes "2024/03/20". An unreadable
    // date becomes an empty text.
    const QString from = FarsiStrToDate(EdFrom->Date()).toString(QStringLiteral("yyyy/MM/dd")),
                  to = FarsiStrToDate(EdTo->Date()).toString(QStringLiteral("yyyy/MM/dd"));
    {
        const auto set = ReportQueryParams(r, QStringLiteral("Rep"));
        set(QStringLiteral("BankKind"), BankKind());
        set(QStringLiteral("DayKind"), DayKind());
        set(QStringLiteral("AzDate"), from);
        set(QStringLiteral("TaDate"), to);
    }
    {
        // The detail dataset gets the period alone, without the two display kinds. The braces let
        // each dataset have its own setter under the same name.
        const auto set = ReportQueryParams(r, QStringLiteral("Detail"));
        set(QStringLiteral("AzDate"), from);
        set(QStringLiteral("TaDate"), to);
    }
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepAnalyzePCheqe::keyPressEvent(QKeyEvent* e)
{
    // The keypad flag is masked out before the test, so only Ctrl, Shift, Alt and the like make it
    // a different key. Such combinations, and other keys, go on to the base form.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterRepAnalyzePCheqeScreen() { RegisterScreen<TFRepAnalyzePCheqe>(QStringLiteral("TFRepAnalyzePCheqe")); }
