/*
 * Shows the shifts of a day with the totals of their stations and cashiers, and closes first a
 * station and then the whole shift. The day in E_Date fills MsShift, its current row gives the
 * shift id, and that id fills MsStations, which feeds the grid, the chart and the closing steps.
 * Those steps read the current rows of both queries, so codes are taken before a reload and the
 * row is sought again after it. Closing runs through database procedures that answer with a
 * number, and the number decides whether settlement is offered or the open station is named.
 */
#include "ravudu/UCloseShift.h"

#include "core/UBranchSync.h"
#include "core/UCompanyOptions.h"
#include "core/UDocumentIssue.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UPosReps.h"
#include "ravudu/UPos_ShiftVajh.h"
#include "ravudu/UShiftTexts.h"
#include "ravudu/UTasvie.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// One row per station and cashier that sold or took returns in the shift, read from the
// shift functions; the true columns are the row's buttons.
const QString kStations = QStringLiteral(
    "WITH f AS MATERIALIZED (SELECT * FROM dbo.Pos_FO(CAST(:ShID AS integer))), "
    "b AS MATERIALIZED (SELECT * FROM dbo.Pos_BFO(CAST(:ShID AS integer))), "
    "n AS MATERIALIZED (SELECT * FROM dbo.Pos_VNaghd(CAST(:ShID AS integer))), "
    "q AS MATERIALIZED (SELECT * FROM dbo.Pos_VCheqe(CAST(:ShID AS integer))), "
    "k AS (SELECT Cash_Code, Cashier_Code FROM f UNION SELECT Cash_Code, Cashier_Code FROM b) "
    "SELECT k.Cash_Code, btrim(c.Ch_Name) AS Ch_Name, k.Cashier_Code, btrim(x.Chr_Famil) AS Chr_Famil, "
    "coalesce(f._Count, 0) AS _FoCount, coalesce(f.Tot_Fo, 0) AS Tot_Fo, coalesce(b._Count, 0) AS _BFOCount, "
    "coalesce(b.Tot_BFo, 0) AS Tot_Bfo, coalesce(n._Count, 0) AS _NaghdCount, coalesce(n.Tot_Naghd, 0) AS Tot_Naghd, "
    "coalesce(q._Count, 0) AS _CheqeCount, coalesce(q.Tot_Cheqe, 0) AS Tot_Cheqe, "
    "coalesce(f.Tot_Fo, 0) - (coalesce(n.Tot_Naghd, 0) + coalesce(q.Tot_Cheqe, 0)) AS Bedeh, "
    "dbo.PosStationState(CAST(:ShID AS integer), k.Cash_Code, k.Cashier_Code) AS _Close, "
    "true AS B_Close, true AS B_Fo, true AS B_Bfo, true AS B_Naghd, true AS B_Cheqe, true AS B_Bedeh "
    "FROM k LEFT JOIN f ON f.Cash_Code = k.Cash_Code AND f.Cashier_Code = k.Cashier_Code "
    "LEFT JOIN b ON b.Cash_Code = k.Cash_Code AND b.Cashier_Code = k.Cashier_Code "
    "LEFT JOIN n ON n.Cash_Code = k.Cash_Code AND n.Cashier_Code = k.Cashier_Code "
    "LEFT JOIN q ON q.Cash_Code = k.Cash_Code AND q.Cashier_Code = k.Cashier_Code "
    "LEFT JOIN dbo.Cash c ON c.Ch_Code = k.Cash_Code LEFT JOIN dbo.Cashier x ON x.Chr_Code = k.Cashier_Code "
    "ORDER BY k.Cash_Code, k.Cashier_Code");

// CloseStationShift compares the codes as bare numbers: 123 for a closing just made, -1 for one
// issued before. A code changed here has to be changed there too. The text for 123 is empty
// because that method follows with its own question.
const TOperation kCloseCash{
    .procedure = QStringLiteral("Close_Cash;1"),
    .args = {"PSh_ID", "Chr_Code", "Ch_Code", "SayByCashier"},
    .outcomes = {{123, QString()},
                 {-1, QStringLiteral("برای این صندوق قبلاً اختتامیه صادر شده است")},
                 {-123, QStringLiteral("اختتامیه ایستگاه فروش با مشکل مواجه شد.")}},
    .failure = QStringLiteral("اختتامیه ایستگاه فروش با مشکل مواجه شد.\r\nRETURN_VALUE : "),
    .failureCode = true,
    .errorMessage = [](const db::Error& e) { return QStringLiteral("DB__err in Close_Cash : ") + e.Message(); },
    .changes = {QStringLiteral("Pos_ShiftD"), QStringLiteral("Pos_ShiftVajh")},
};

const QString kMsgShiftClosedBefore = QStringLiteral("اين شيفت قبلا بسته شده است.");
// The text for -2 is empty because CloseWholeShift builds that message itself, with the station
// and cashier that are still open. The text for -1 is shared with the check made there before the
// procedure runs.
const TOperation kClosePosShift{
    .procedure = QStringLiteral("Close_PosShift;1"),
    .args = {"PSh_ID"},
    .status = QStringLiteral("return_value"),
    .outcomes = {{1, QStringLiteral("بستن شيفت با موفقيت انجام شد.")}, {-1, kMsgShiftClosedBefore}, {-2, QString()}},
    .failure = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("Pos_ShiftH")},
};

const QString kMsgNothingToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
const QString kMsgAskSettle = QStringLiteral(
    "عملیات اختتام صندوق به درستی انجام شد\r\nآیا مایل هستید هماکنون عملیات مربوط به دریافت وجه صندوقدار و صدور سند "
    "حسابداری را انجام دهید؟");
const QString kMsgAskSettleAgain =
    QStringLiteral("آیا مایل هستید هماکنون عملیات مربوط به دریافت وجه صندوقدار و صدور سند حسابداری را انجام دهید؟");

// The rows' colours by their state.
const QColor kNotClose(213, 219, 191), kNotSanad(175, 193, 235), kGhatee(233, 177, 214);

// The captions of the whole shift's five views, their pages and the captions set on them.
struct DetailView {
    // The button's caption, with the shortcut written into it. The shortcut itself is made in the
    // constructor from the row's number, so moving a row means correcting the digit in this text.
    const char* key;
    TFPosReps::Page page;
    const char* caption;
};
// The index is the Detail value as well as the button number: ShowDetail reads kViews[d], and
// button i passes Detail(i). The rows must therefore stay in the order of that enumeration.
const DetailView kViews[] = {
    {"Ctrl+1    کل فروش", TFPosReps::PSales, "جزئيات فروش"},
    {"Ctrl+2   کل برگشتي ها", TFPosReps::PReturns, "جزئيات برگشت از فروش"},
    {"Ctrl+3   کل وجوه نقدي", TFPosReps::PCash, "جزئيات دريافت نقدي"},
    {"Ctrl+4   کل وجوه مدتي", TFPosReps::PDeferred, "جزئيات دريافت مدتي"},
    {"Ctrl+5  کل فاکتورهای تسویه نشده", TFPosReps::PUnpaid, "لیست فاکتورهای تسویه نشده"},
};

// One row of a statement about a station and cashier in a shift (:ShID, :Ch, :Chr), handed
// to `read`; false after a database error (shown and logged).
bool readStationRow(const QString& who, const QString& sql, int shift, const QString& ch, const QString& chr,
                    const std::function<void(const db::Query&)>& read)
{
    // The query lives only inside this call, so `read` has to copy out what it needs. Both
    // statements passed in give exactly one row, one being a SELECT without FROM and the other an
    // aggregate without GROUP BY, which is why no test for an empty result is made.
    return TryDatabase(who, {}, [&] {
        db::Query q;
        q.SetConnection(&FDM1->MSConnection1);
        q.SetSQL(sql);
        q.ParamByName(u"ShID").SetAsInteger(shift);
        q.ParamByName(u"Ch").SetAsString(ch);
        q.ParamByName(u"Chr").SetAsString(chr);
        q.Open();
        read(q);
    });
}

}  // namespace

// Builds the widgets and connects them, but opens neither query; the first data comes with
// FormShow. Both statements are set before the grids are bound to their queries.
TFCloseShift::TFCloseShift(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FCloseShift"));
    setWindowTitle(QStringLiteral("بستن شيفت"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);
    MsShift.SetConnection(&FDM1->MSConnection1);
    MsStations.SetConnection(&FDM1->MSConnection1);
    // CloseAtDate is fetched as stored, not turned into text like the other two dates, because the
    // code just asks whether it is null, which means that the shift is still open. The order by
    // PSh_Code decides which shift LoadShifts shows first.
    MsShift.SetSQL(QStringLiteral(
        "SELECT h.PSh_ID, h.PSh_Code, d.PS_DName, dbo.pdate(h.OpentAtDate) AS OpentAtDate, h.CloseAtDate, dbo.pdate(h.ShiftDate) AS Sh_Date "
        "FROM dbo.Pos_ShiftH h JOIN dbo.D_Pos_Schedule d ON d.Row_Id = h.PS_DRowID "
        "WHERE h.ShiftDate = CAST(:Day AS date) ORDER BY h.PSh_Code"));
    MsStations.SetSQL(kStations);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* day = new QHBoxLayout;
    B_PrevDay = ui::Named(new QToolButton(this), "B_PrevDay");
    B_PrevDay->setText(QStringLiteral("‹"));
    E_Date = ui::Named(new ui::SolarDateEdit(this), "E_Date");
    B_NextDay = ui::Named(new QToolButton(this), "B_NextDay");
    B_NextDay->setText(QStringLiteral("›"));
    B_Filter = ui::Named(new QPushButton(QStringLiteral("نمايش"), this), "B_Filter");
    day->addWidget(new QLabel(QStringLiteral("تاریخ :"), this));
    day->addWidget(B_PrevDay);
    day->addWidget(E_Date);
    day->addWidget(B_NextDay);
    day->addWidget(B_Filter);
    day->addStretch();
    left->addLayout(day);
    auto* shifts = new QGroupBox(QStringLiteral("ليست شيفت هاي موجود "), this);
    auto* shiftsBox = new QVBoxLayout(shifts);
    G_Shift = grid::NewBoundGrid(shifts, "G_Shift", &MsShift,
                                 {{"PSh_Code", "کد", 50, true, true},
                                  {"PS_DName", "نام نوبت", 140, true, true},
                                  {"OpentAtDate", "تاريخ ايجاد", 90, true, true}});
    G_Shift->setMaximumHeight(130);
    shiftsBox->addWidget(G_Shift);
    left->addWidget(shifts);
    top->addLayout(left, 1);

    auto* refresh = new QGroupBox(this);
    auto* refreshBox = new QVBoxLayout(refresh);
    Cb_Auto = ui::Named(new QCheckBox(QStringLiteral("بروزرساني خودکار"), refresh), "Cb_Auto");
    Cb_Interval = ui::Named(new QComboBox(refresh), "Cb_Interval");
    Cb_Interval->addItems({QStringLiteral("يک دقيقه"), QStringLiteral("نيم دقيقه")});
    // SetAutoRefresh enables the choice of interval together with the automatic refresh.
    Cb_Interval->setEnabled(false);
    E_Countdown = ui::Named(new QLineEdit(refresh), "E_Countdown");
    E_Countdown->setReadOnly(true);
    E_Countdown->setMaximumWidth(60);
    E_Countdown->setAlignment(Qt::AlignCenter);
    refreshBox->addWidget(Cb_Auto);
    refreshBox->addWidget(Cb_Interval);
    refreshBox->addWidget(E_Countdown);
    refreshBox->addStretch();
    top->addWidget(refresh);
    root->addLayout(top);

    Pages = ui::Named(new QTabWidget(this), "Pages");
    auto* tablePage = new QWidget(Pages);
    auto* tableBox = new QVBoxLayout(tablePage);
    tableBox->setContentsMargins(0, 0, 0, 0);
    tableBox->setSpacing(0);
    using grid::SummaryKind;
    // The columns without a caption are hidden but still needed: the two codes identify the row
    // for closing and for finding it again, and _Close gives the row's colour.
    G_Stations = grid::NewBoundGrid(tablePage, "G_Stations", &MsStations,
                                    {{"B_Close", "اختتام و تسویه ", 100, true, true},
                                     {"Ch_Name", "ايستگاه", 100, true, true},
                                     {"Chr_Famil", "صندوقدار", 100, true, true},
                                     {"Tot_Fo", "جمع فروش", 95, true, true, SummaryKind::Sum},
                                     {"B_Fo", " ", 24, true, true},
                                     {"_FoCount", "تعداد", 42, true, true},
                                     {"Tot_Bfo", "جمع برگشتي", 90, true, true, SummaryKind::Sum},
                                     {"B_Bfo", " ", 24, true, true},
                                     {"_BFOCount", "تعداد", 42, true, true},
                                     {"Tot_Naghd", "دريافت نقدي", 95, true, true, SummaryKind::Sum},
                                     {"B_Naghd", " ", 24, true, true},
                                     {"Tot_Cheqe", "دريافت مدتي", 90, true, true, SummaryKind::Sum},
                                     {"B_Cheqe", " ", 24, true, true},
                                     {"Bedeh", "بدهکاران", 90, true, true},
                                     {"B_Bedeh", " ", 24, true, true},
                                     {"Cash_Code", {}, -1, false, true},
                                     {"Cashier_Code", {}, -1, false, true},
                                     {"_NaghdCount", {}, -1, false, true},
                                     {"_CheqeCount", {}, -1, false, true},
                                     {"_Close", {}, -1, false, true}});
    G_Stations->SetFooterVisible(true);
    G_Stations->SetExportName([] { return QStringLiteral("گزارش فروش صندوقداران "); });
    // Each row by its own state (the row drawn, not the current one).
    G_Stations->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& background, QColor& text) {
        const QString s = ds.ViewValue(viewRow, ds.FieldByName(u"_Close").Index()).toString();
        // A state other than Ghatee and NotSanad falls through to the colour of an open station,
        // so an empty or new state looks like NotClose.
        background = s == u"Ghatee" ? kGhatee : s == u"NotSanad" ? kNotSanad : kNotClose;
        text = Qt::black;
        return true;
    });
    // The handler gets no row. CloseStationShift and ShowDetail work on the current row of
    // MsStations.
    G_Stations->SetButtonColumn(QStringLiteral("B_Close"), QStringLiteral("اختتام و تسویه "), [this] { CloseStationShift(); });
    const std::pair<const char*, Detail> rowViews[] = {
        {"B_Fo", DSales}, {"B_Bfo", DReturns}, {"B_Naghd", DCash}, {"B_Cheqe", DDeferred}, {"B_Bedeh", DUnpaid}};
    // The view is copied into the lambda, because the array it comes from is gone once the
    // constructor ends and the click comes later.
    for (const auto& [field, view] : rowViews)
        G_Stations->SetButtonColumn(QString::fromLatin1(field), QStringLiteral("…"), [this, v = view] { ShowDetail(v, true); });
    G_Stations->SetBands({{QStringLiteral("اطلاعات صندوق"), {"B_Close", "Ch_Name", "Chr_Famil"}},
                          {QStringLiteral("فروش"), {"Tot_Fo", "B_Fo", "_FoCount"}},
                          {QStringLiteral("برگشت از فروش"), {"Tot_Bfo", "B_Bfo", "_BFOCount"}},
                          {QStringLiteral("وجوه دريافتي"), {"Tot_Naghd", "B_Naghd", "Tot_Cheqe", "B_Cheqe"}},
                          {QStringLiteral("بدهکاران"), {"Bedeh", "B_Bedeh"}}});
    tableBox->addWidget(G_Stations, 1);
    auto* whole = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kViews[i].key), tablePage);
        b->setObjectName(QStringLiteral("B_Whole%1").arg(i + 1));
        // Without focus of its own, the button leaves the keyboard where it was when it is
        // clicked.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { ShowDetail(Detail(i), false); });
        whole->addWidget(b);
        B_Whole << b;
        // Qt marks digits of the numeric keypad with a modifier of their own, so Ctrl+3 there is a
        // different key sequence from Ctrl+3 on the main row. Two shortcuts per button cover both:
        // for i = 2 they are Ctrl+3 and Ctrl+keypad 3, and both open the cash view.
        for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier}) {
            auto* s = new QShortcut(QKeySequence(QKeyCombination(m, Qt::Key(Qt::Key_1 + i))), this);
            connect(s, &QShortcut::activated, this, [this, i] { ShowDetail(Detail(i), false); });
        }
    }
    tableBox->addLayout(whole);
    Pages->addTab(tablePage, QStringLiteral("ليست صندوقها"));
    Chart = new QChartView(Pages);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setLayoutDirection(Qt::LeftToRight);
    Pages->addTab(Chart, QStringLiteral("نمودار فروش"));
    root->addWidget(Pages, 1);

    auto* buttons = new QHBoxLayout;
    B_CloseShift = ui::Named(new QPushButton(QStringLiteral("بستن شيفت بصورت کامل"), this), "B_CloseShift");
    B_Send = ui::Named(new QPushButton(QStringLiteral("ارسال اطلاعات به مرکز     "), this), "B_Send");
    // The button is seen in branch mode alone. It starts disabled and is enabled once the shift is
    // known to be closed, by showSendState or CloseWholeShift.
    B_Send->setVisible(Installation().BranchMode);
    B_Send->setEnabled(false);
    B_Print = ui::Named(new QToolButton(this), "B_Print");
    B_Print->setText(QStringLiteral("چاپ گزارش Ctrl+P"));
    B_Print->setPopupMode(QToolButton::MenuButtonPopup);
    auto* printMenu = new QMenu(B_Print);
    A_PrintDaily = printMenu->addAction(QStringLiteral("چاپ گزارش کارکرد روز"));
    A_PrintSummary = printMenu->addAction(QStringLiteral("چاپ گزارش خلاصه کارکرد روز"));
    A_PrintSummary->setVisible(false);
    A_PrintVajh = printMenu->addAction(QStringLiteral("چاپ گزارش دريافتي هاي صندوقداران"));
    B_Print->setMenu(printMenu);
    B_Export = ui::Named(new QPushButton(QStringLiteral("استخراج داده ها"), this), "B_Export");
    B_Export->setMenu(NewExportMenu(this, [this](grid::ExportFormat f) { Export(f); }));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت Esc"), this), "B_Back");
    buttons->addWidget(B_CloseShift);
    buttons->addWidget(B_Send);
    buttons->addStretch();
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Export);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);

    // The period of 1000 milliseconds is what makes Countdown a number of seconds; another period
    // would need other start values in SetAutoRefresh and Tick.
    Timer = new sys::Timer(this, 1000);
    connect(Timer, &sys::Timer::Timeout, this, &TFCloseShift::Tick);
    connect(Cb_Auto, &QCheckBox::toggled, this, &TFCloseShift::SetAutoRefresh);
    // A new interval restarts the countdown from its full length. With the refresh off, the same
    // call leaves the timer stopped and the countdown field empty.
    connect(Cb_Interval, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { SetAutoRefresh(Cb_Auto->isChecked()); });
    connect(B_PrevDay, &QToolButton::clicked, this, [this] {
        // If the field holds no valid date, the step is counted from the current date, so this
        // arrow then gives yesterday. Stepping on a QDate leaves month and year ends to the date
        // conversion. The result is written back first, because LoadShifts reads the field.
        const QDate d = E_Date->IsValid() ? FarsiStrToDate(E_Date->Date()) : QDate::currentDate();
        E_Date->SetDate(DateToFarsiStr(d.addDays(-1)));
        LoadShifts();
    });
    connect(B_NextDay, &QToolButton::clicked, this, [this] {
        const QDate d = E_Date->IsValid() ? FarsiStrToDate(E_Date->Date()) : QDate::currentDate();
        E_Date->SetDate(DateToFarsiStr(d.addDays(1)));
        LoadShifts();
    });
    connect(B_Filter, &QPushButton::clicked, this, &TFCloseShift::LoadShifts);
    connect(E_Date, &QLineEdit::returnPressed, this, &TFCloseShift::LoadShifts);
    connect(G_Shift, &QAbstractItemView::doubleClicked, this, &TFCloseShift::PickShift);
    connect(B_CloseShift, &QPushButton::clicked, this, &TFCloseShift::CloseWholeShift);
    connect(B_Send, &QPushButton::clicked, this, &TFCloseShift::SendShift);
    connect(B_Print, &QToolButton::clicked, this, &TFCloseShift::Print);
    connect(A_PrintDaily, &QAction::triggered, this, &TFCloseShift::PrintDaily);
    connect(A_PrintSummary, &QAction::triggered, this, &TFCloseShift::PrintSummary);
    connect(A_PrintVajh, &QAction::triggered, this, &TFCloseShift::PrintVajh);
    connect(B_Back, &QPushButton::clicked, this, &TQxForm::CloseScreen);
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TFCloseShift::Print);
    resize(1100, 660);
}

void TFCloseShift::FormShow()
{
    // The date has to be in the field before LoadShifts, which would otherwise complain of an
    // invalid date.
    E_Date->SetDate(DateToFarsiStr(sys::Clock::Today()));
    LoadShifts();
}

// The day as it stands in the field now, in solar text; ShiftText takes the date from the shift's
// row instead.
QString TFCloseShift::dayText() const { return E_Date->Date(); }

// 0 stands for no shift, whether the query is closed or empty. Callers test for it before they
// read other fields of MsShift, and LoadStations passes it on as the parameter.
int TFCloseShift::ShiftId() const
{
    return MsShift.Active() && !MsShift.IsEmpty() ? MsShift.FieldByName(u"PSh_ID").AsInteger() : 0;
}

QString TFCloseShift::ShiftText() const
{
    return QStringLiteral("شيفت ") + MsShift.FieldByName(u"PS_DName").AsString().trimmed() + QStringLiteral(" در تاريخ ") +
           MsShift.FieldByName(u"Sh_Date").AsString();
}

// Reads the current row, so MsStations must be open and have one. Trimming removes padding from
// codes and names. The value changes with the cursor, so a caller that reloads the table has to
// keep the codes first, as RunCloseCash does.
QString TFCloseShift::rowText(const char* field) const
{
    return MsStations.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
}

void TFCloseShift::showSendState()
{
    // The id is tested first, so CloseAtDate is not read when there is no shift row.
    B_Send->setEnabled(ShiftId() > 0 && !MsShift.FieldByName(u"CloseAtDate").IsNull());
}

void TFCloseShift::LoadShifts()
{
    if (!E_Date->IsValid()) {
        ShowMsg(QStringLiteral("تاريخ را بدرستي انتخاب نمائيد."));
        // An invalid date is replaced by today and the load goes on with it; it does not stop
        // after the message.
        E_Date->SetDate(DateToFarsiStr(sys::Clock::Today()));
    }
    MsShift.ParamByName(u"Day").SetAsDate(FarsiStrToDate(E_Date->Date()));
    if (!TryDatabase(objectName(), {}, [this] { MsShift.Reopen(); }))
        return;
    // A day without shifts leaves the station table as it was.
    if (MsShift.IsEmpty())
        return;
    MsShift.First();
    // The shift shown is about to change, so the automatic refresh is switched off first. Clearing
    // the box runs SetAutoRefresh through its signal, which stops the timer and empties the
    // countdown.
    Cb_Auto->setChecked(false);
    LoadStations();
    showSendState();
}

// The chart is redrawn even when the read failed, as fillChart copes with a closed query by
// drawing no bars. The current row is not put back here; callers that need it use reloadStations.
void TFCloseShift::LoadStations()
{
    MsStations.ParamByName(u"ShID").SetAsInteger(ShiftId());
    TryDatabase(objectName(), {}, [this] { MsStations.Reopen(); });
    fillChart();
}

// Same steps as at the end of LoadShifts, but the list of shifts is not read again, so the send
// button follows the CloseAtDate read last.
void TFCloseShift::PickShift()
{
    Cb_Auto->setChecked(false);
    LoadStations();
    showSendState();
}

void TFCloseShift::fillChart()
{
    auto* set = new QBarSet(QStringLiteral("جمع فروش"));
    QStringList names;
    double top = 0;
    if (MsStations.Active()) {
        // The loop below moves the cursor that the grid and the row buttons share. Without the
        // bookmark a refresh of the chart would leave another station as the current one.
        const db::DataSet::Bookmark at = MsStations.GetBookmark();
        for (MsStations.First(); !MsStations.Eof(); MsStations.Next()) {
            const double v = MsStations.FieldByName(u"Tot_Fo").AsCurrency().ToDouble();
            set->insert(0, v);   // the first station at the right edge
            top = std::max(top, v);
            // Names are put in front just as the amounts are, so that bar and name keep the same
            // index. Stations A with 100 and B with 300 give the amounts 300, 100 and the names B,
            // A.
            names.prepend(rowText("Ch_Name"));
        }
        MsStations.GotoBookmark(at);
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("نمودار فروش"));
    chart->legend()->hide();
    // A chart's edges are not mirrored with the window: the stations run from the right (they
    // were put in from the right) and the amounts stand at the right edge.
    auto* x = new QBarCategoryAxis;
    x->append(names);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // A tenth of free space above the highest bar leaves room for its label: 300 gives an axis up
    // to 330. With no sales the axis runs to 1, since a range from 0 to 0 would have no height.
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignRight);
    series->attachAxis(y);
    // setChart takes over the new chart and releases the old one to the caller, so it has to be
    // deleted here. Without that, each automatic refresh would leave a chart with its series and
    // axes in memory. The delete comes after the swap, when the view no longer uses the old chart.
    QChart* old = Chart->chart();
    Chart->setChart(chart);
    delete old;
}

void TFCloseShift::SetAutoRefresh(bool on)
{
    Cb_Interval->setEnabled(on);
    // Entry 1 of the list is the half minute, so the order of the items in Cb_Interval matters
    // here and in Tick. Switching on loads nothing at once: the first read comes when the
    // countdown has run out.
    Countdown = Cb_Interval->currentIndex() == 1 ? 30 : 60;
    E_Countdown->setText(on ? QString::number(Countdown) : QString());
    // Stopping before starting makes the first second a full one when the interval is changed
    // while the timer runs.
    Timer->Stop();
    if (on)
        Timer->Start();
}

void TFCloseShift::Tick()
{
    // The count is reset before it is displayed, so the field goes from 1 straight back to the
    // full value and does not show 0. With 30 seconds, the thirtieth tick brings the count to 0,
    // reloads the stations and shows 30 again.
    if (--Countdown <= 0) {
        Countdown = Cb_Interval->currentIndex() == 1 ? 30 : 60;
        LoadStations();
    }
    E_Countdown->setText(QString::number(Countdown));
}

// Chooses between viewing, closing and settling by the state of the current row's station. The
// state and the cashier's declaration, meaning a row in Pos_ShiftVajh, are read afresh from the
// database, because the table may be older than a closing made elsewhere. Shift and codes are
// taken before any question is asked.
void TFCloseShift::CloseStationShift()
{
    if (MsStations.IsEmpty())
        return;
    const int shift = ShiftId();
    const QString station = rowText("Cash_Code"), cashier = rowText("Cashier_Code");
    QString state;
    bool declared = false;
    if (!readStationRow(objectName(),
                        QStringLiteral("SELECT dbo.PosStationState(CAST(:ShID AS integer), CAST(:Ch AS text), CAST(:Chr AS text)) "
                                       "AS s, EXISTS (SELECT 1 FROM dbo.Pos_ShiftVajh v WHERE v.PSh_HID = CAST(:ShID AS integer) "
                                       "AND v.Ch_Code = CAST(:Ch AS text) AND v.Chr_Code = CAST(:Chr AS text)) AS d"),
                        shift, station, cashier, [&](const db::Query& q) {
                            state = q.FieldByName(u"s").AsString();
                            declared = q.FieldByName(u"d").AsBoolean();
                        }))
        return;
    // Nothing is left to close in this state. The details are shown on request, and the sending to
    // the centre is offered whichever way that question is answered.
    if (state == u"Ghatee") {
        if (AskYesNo(QStringLiteral("براي اين صندوق و صندوقدار در شيفت مورد نظر تاريخ اختتاميه صادر شده است.\rآیا مایل به "
                                    "مشاهده جزییات شیفت بسته شده هستید ؟")))
            ShowStationVajh();
        OfferSendStationToCenter();
        return;
    }
    // Returns count as well as sales: 0 invoices and 2 returns make this true. The counts come
    // from the table as last loaded, unlike the state above.
    const bool sold = MsStations.FieldByName(u"_FoCount").AsInteger() + MsStations.FieldByName(u"_BFOCount").AsInteger() > 0;
    // Stays 0 until the procedure has run. An undeclared station in state NotSanad that gets -1 is
    // still offered its settlement at the end, whereas -1 for a station that was open when its
    // state was read asks nothing further. A declared station with sales is closed without a
    // question.
    int code = 0;
    if (declared && sold)
        code = RunCloseCash();
    else if (declared) {
        // A declaration without sales or returns needs a confirmation first. After a successful
        // closing the settlement then opens directly, and the return skips the question asked at
        // the end for the other cases.
        if (!AskYesNo(QStringLiteral("صندوق دارای هیچ فروش و یا برگشت از فروشی نمی باشد")))
            return;
        if (RunCloseCash() == 123)
            OpenSettlement();
        return;
    } else if (state == u"NotSanad")
        code = RunCloseCash();
    else if (AskYesNo(QStringLiteral("اختتامیه ایستگاه فروش، توسط صندوقدار صادر نشده است\rدر صورت ادامه کار ٍ صندوقدار دیگر "
                                     "قادر به ادامه صدور فاکتور نخواهد بود.\r آیا مایل به  ادامه کار هستید؟")))
        code = RunCloseCash();
    else
        return;
    // A station closed before but not settled yet is offered its settlement again.
    if ((code == 123 && AskYesNo(kMsgAskSettle)) || (code == -1 && state == u"NotSanad" && AskYesNo(kMsgAskSettleAgain)))
        OpenSettlement();
}

int TFCloseShift::RunCloseCash()
{
    // Both codes are copied before the operation, because reloadStations needs them to find the
    // row after the table has been read anew.
    const QString station = rowText("Cash_Code"), cashier = rowText("Cashier_Code");
    const TRecord rec{{QStringLiteral("PSh_ID"), ShiftId()},
                      {QStringLiteral("Chr_Code"), cashier},
                      {QStringLiteral("Ch_Code"), station},
                      {QStringLiteral("SayByCashier"), QVariant()}};
    const TOpResult r = RunOperation(kCloseCash, rec, objectName());
    // Reloads whatever the result, so the colour shows the present state and the row is current
    // again for OpenSettlement, which the caller may start next.
    reloadStations(station, cashier);
    return r.code;
}

void TFCloseShift::OpenSettlement()
{
    // The dialog takes the cashier before the station, the reverse of reloadStations. Both are
    // strings, so the compiler would not notice a swap.
    TF_Tasvie f(this, ShiftId(), rowText("Cashier_Code"), rowText("Cash_Code"));
    // The totals are those of the current row and are put in before InitForm, so that it finds
    // them there.
    f.E_Total->SetValue(MsStations.FieldByName(u"Tot_Fo").AsCurrency());
    f.E_Unpaid->SetValue(MsStations.FieldByName(u"Bedeh").AsCurrency());
    f.InitForm();
    ui::ExecModal(f);
    // The row is sought by the codes the dialog holds, not by the row that is current after it
    // closes. The reload shows a state that the settlement may have changed.
    reloadStations(f.FChCode, f.FChrCode);
}

void TFCloseShift::reloadStations(const QString& station, const QString& cashier)
{
    LoadStations();
    // Both codes are needed: one station has a row for each cashier who worked at it in the shift.
    MsStations.Locate(QStringLiteral("Cash_Code;Cashier_Code"), {station, cashier});
}

void TFCloseShift::ShowStationVajh()
{
    TFPos_ShiftVajh f(this);
    f.ShiftId = ShiftId();
    f.E_ChCode->setText(rowText("Cash_Code"));
    f.E_ChName->setText(rowText("Ch_Name"));
    f.E_ChrCode->setText(rowText("Cashier_Code"));
    f.E_ChrName->setText(rowText("Chr_Famil"));
    f.E_Shift->setText(MsShift.FieldByName(u"PS_DName").AsString().trimmed() + QStringLiteral(" کد : ") +
                       MsShift.FieldByName(u"PSh_Code").AsString());
    // Runs after the shift id and the texts have been handed over, so they are in place when the
    // window prepares itself.
    f.FormInit();
    ui::ExecModal(f);
}

void TFCloseShift::OfferSendStationToCenter()
{
    // Outside branch mode there is no sending, so neither the query nor the question is made.
    if (!Installation().BranchMode)
        return;
    const int shift = ShiftId();
    const QString station = rowText("Cash_Code"), cashier = rowText("Cashier_Code");
    bool sent = false;
    // bool_or is true as soon as one row of the station is marked as sent, and coalesce turns the
    // null of an empty set into false. A station without a row thus counts as not sent.
    if (!readStationRow(objectName(),
                        QStringLiteral("SELECT coalesce(bool_or(SToCnt), false) AS s FROM dbo.Pos_ShiftD WHERE PSh_HID = "
                                       "CAST(:ShID AS integer) AND Ch_Code = CAST(:Ch AS text) AND Chr_Code = CAST(:Chr AS text)"),
                        shift, station, cashier, [&](const db::Query& q) { sent = q.FieldByName(u"s").AsBoolean(); }))
        return;
    // A station already sent ends here without a question.
    if (sent || !AskYesNo(QStringLiteral("آیا مایل به ارسال داده های بسته شدن شیفت برای مرکز می باشید؟")))
        return;
    // The date passed along is today's, as text, not the day of the shift.
    ShowMsg(SendClosedShiftDataToCenter(shift, station, cashier, sys::Clock::Today().toString(u"yyyy/MM/dd"))
                ? kMsgSentToCentre
                : kMsgSendFailed);
}

void TFCloseShift::CloseWholeShift()
{
    if (!MsStations.Active() || MsStations.IsEmpty())
        return;
    const int shift = ShiftId();
    bool closed = false;
    if (!TryDatabase(objectName(), {}, [&] {
            // The shift may have been closed elsewhere since the list was read, so its row is
            // refreshed before the user is asked. This spares a needless warning; the procedure
            // still has the last word.
            MsShift.Refresh();
            closed = !MsShift.FieldByName(u"CloseAtDate").IsNull();
        }))
        return;
    if (closed) {
        ShowMsg(kMsgShiftClosedBefore);
        // The list was read before the closing, so showSendState may have left the button
        // disabled.
        B_Send->setEnabled(true);
        return;
    }
    if (!AskYesNo(QStringLiteral("توجه نمایید پس از بسته شدن شیفت دیگر هیچکدام از صندوقهای فروش شما در این شیفت کاری تمی "
                                 "توانند عملیات فروش را انجام دهند\r\nآيا مطمئن به بستن شيفت مي باشيد ؟")))
        return;
    // The station the server names as not closed (it decides, in one step with the close).
    const TOpResult r = RunOperation(kClosePosShift, {{QStringLiteral("PSh_ID"), shift}}, objectName());
    // Comes before the result is examined, because the search for the open station below relies on
    // fresh states.
    LoadStations();
    if (r.code == -2) {
        // The loop stops with the cursor on the first row in state NotClose, and rowText reads the
        // names for the message from there. The user also finds that station selected afterwards.
        for (MsStations.First(); !MsStations.Eof(); MsStations.Next())
            if (MsStations.FieldByName(u"_Close").AsString() == u"NotClose")
                break;
        ShowMsg(QStringLiteral("سند اختتاميه کارکرد مربوط به \r\r\n صندوق: ") + rowText("Ch_Name") + QStringLiteral("\r") +
                QStringLiteral("صندوقدار: ") + rowText("Chr_Famil") + QStringLiteral("\r") + QStringLiteral("\r\n") +
                QStringLiteral("صادر نشده است. امکان بستن شيفت وجود ندارد"));
        return;
    }
    if (!r.Ok())
        return;
    // Reading the list again brings in the new CloseAtDate. The shift is then sought by the id
    // kept from before, since ShiftId and the texts depend on the current row.
    TryDatabase(objectName(), {}, [this, shift] {
        MsShift.Reopen();
        MsShift.Locate(QStringLiteral("PSh_ID"), shift);
    });
    B_Send->setEnabled(true);
}

void TFCloseShift::SendShift()
{
    const int shift = ShiftId();
    if (shift <= 0)
        return;
    // True if at least one station of the shift has no CloseTime. The whole shift is sent in one
    // go, so a single open station holds it back. A shift without rows in Pos_ShiftD passes this
    // test.
    bool open = false;
    if (!TryDatabase(objectName(), {}, [&] {
            db::Query q;
            q.SetConnection(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.Pos_ShiftD WHERE PSh_HID = CAST(:ShID AS integer) "
                                    "AND CloseTime IS NULL) AS o"));
            q.ParamByName(u"ShID").SetAsInteger(shift);
            q.Open();
            open = q.FieldByName(u"o").AsBoolean();
        }))
        return;
    if (open) {
        ShowMsg(QStringLiteral("در شیفت مورد نظر برای یک و یا چند صندوق  اختتام ثبت نشده است"));
        return;
    }
    // Tells apart two kinds of success: the call can return true and leave this false, in which
    // case no message appears. A message of success is shown when both are true, one of failure
    // when the call returns false.
    bool sendShift = false;
    if (!SendCloseOneShiftDataToCenter(shift, sendShift))
        ShowMsg(kMsgSendFailed);
    else if (sendShift)
        ShowMsg(kMsgSentToCentre);
}

// With `row` the window is narrowed to the current station and cashier; without it the codes and
// names keep their defaults and the whole shift is meant. The whole view therefore needs just a
// shift, the narrowed one also a row in the table.
void TFCloseShift::ShowDetail(Detail d, bool row)
{
    if (ShiftId() <= 0 || (row && MsStations.IsEmpty()))
        return;
    TFPosReps f(this);
    // Designated initialisers must follow the order in which TOpen declares its members, so a
    // reordering there breaks this line.
    TFPosReps::TOpen o{.ShiftId = ShiftId(), .Caption = QString::fromUtf8(kViews[d].caption), .Page = kViews[d].page};
    if (row) {
        o.ChCode = rowText("Cash_Code");
        o.ChrCode = rowText("Cashier_Code");
        o.Cash = rowText("Ch_Name");
        o.Cashier = rowText("Chr_Famil");
        o.Shift = QStringLiteral("شيفت ") + MsShift.FieldByName(u"PS_DName").AsString().trimmed() + QStringLiteral(" در تاريخ ") +
                  dayText();
    } else
        o.Shift = QStringLiteral(" شيفت ") + MsShift.FieldByName(u"PS_DName").AsString().trimmed() + QStringLiteral("در تاريخ ") +
                  dayText();
    f.Open(o);
    ui::ExecModal(f);
}

// Shows the message itself, so a caller just returns when it gets true.
bool TFCloseShift::nothingToPrint() const
{
    if (MsStations.Active() && !MsStations.IsEmpty())
        return false;
    ShowMsg(kMsgNothingToPrint);
    return true;
}

void TFCloseShift::Print()
{
    if (nothingToPrint())
        return;
    const QString name = FDM1->CreateSelectReport(QStringLiteral("RepDetailShiftPos"));
    // An empty name means that no report was chosen, and printing ends quietly.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // frxReport1 is shared by the print methods here, so the parameters are set after LoadReport
    // has put the wanted report into it. The day is passed as solar text.
    SetPrintParam(r, QStringLiteral("MsRep"), u"SHDate", dayText());
    SetPrintParam(r, QStringLiteral("MsRep"), u"ShID", ShiftId());
    r.SetObjectText(QStringLiteral("MShift"), QStringLiteral("شيفت ") + MsShift.FieldByName(u"PS_DName").AsString().trimmed() +
                                                  QStringLiteral("در تاريخ ") + dayText());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFCloseShift::PrintDaily()
{
    if (nothingToPrint() || !FDM1->LoadReport(QStringLiteral("RepDetailPosDaily.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    // The parameter has the same name as in Print, but here it receives a converted date and not
    // the text.
    SetPrintParam(r, QStringLiteral("MsRep"), u"SHDate", FarsiStrToDate(dayText()));
    r.SetObjectText(QStringLiteral("MShift"), QStringLiteral(" تاريخ ") + dayText());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFCloseShift::PrintSummary()
{
    if (nothingToPrint() || !FDM1->LoadReport(QStringLiteral("RepForoshKoll.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    r.SetObjectText(QStringLiteral("MDate"), dayText());
    // Both ends of the range get the same day, which limits the report to that day.
    SetPrintParam(r, QStringLiteral("MsRep"), u"AzDate", dayText());
    SetPrintParam(r, QStringLiteral("MsRep"), u"TaDate", dayText());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFCloseShift::PrintVajh()
{
    // The station table is not checked here, unlike in the other print methods; without a shift
    // the report gets the id 0.
    if (!FDM1->LoadReport(QStringLiteral("Pos_ShiftAllVajh.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    // The report has two data sets with a ShiftID of their own, and both must get the same shift
    // for its parts to agree.
    SetPrintParam(r, QStringLiteral("PosVajh"), u"ShiftID", ShiftId());
    SetPrintParam(r, QStringLiteral("Shift"), u"ShiftID", ShiftId());
    FDM1->ShowMyReport(true, false);
}

// Exports the station grid even while the chart page is in front.
void TFCloseShift::Export(grid::ExportFormat f) { ExportUnderSwitch(*G_Stations, f, this); }

void TFCloseShift::keyPressEvent(QKeyEvent* e)
{
    // Escape ends here and is not passed on, so the base class does not act on it a second time.
    // Other keys go to the base class.
    if (e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterCloseShiftScreens() { RegisterScreen<TFCloseShift>(QStringLiteral("TFCloseShift")); }
