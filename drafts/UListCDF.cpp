/*
 * Lists the sales orders of parties, with the lines, stock and proforma terms of the current row,
 * and turns an order into a sale or sale return invoice. The filters end in RefreshList, which
 * runs the orders query; scrolling, typing a name or a refresh then leads to openLines, which
 * reads the lines and terms of the current row and fills the labels. FormShow does the first load,
 * and an optional one-second timer repeats it. A conversion goes through convert, which checks the
 * order again, fills the shared PropertyFactor, opens the invoice window and disables this one
 * until the invoice window announces its closing. Deletion is tied to the maker filter through
 * CanDelete, which filtersChanged keeps in step.
 */
#include "drafts/UListCDF.h"

#include "core/UActivity.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UChanges.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/FiscalYear.h"
#include "invoices/UFactor.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/report/GridPrint.h"
#include "core/UYearRule.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The orders of parties (inner joins with the chart and the parties' accounts), every
// filter a parameter. The proforma terms the labels show are read for the current row
// alone (kOrderTermsSql), as its lines are.
const char* const kOrdersSql =
    "SELECT H.NextStatusKind, H.D_Kind, H.D_Type, H.NuDraft, btrim(A.Acc_Name) AS Taraf, H.Draftt_AccCode AS Taraf_AccCode,\n"
    "       H.NuLastStatus, H.Draft_ShDate AS sh_date, H.Note, H.TDesc, H.Items, H.Tot_Price, H.Id, H.V_Code, H.PCode_MarketMan,\n"
    "       H.Exporter, G.G_Code, V.V_Name AS ViName, true AS Del\n"
    "FROM dbo.H_Draft H\n"
    "JOIN dbo.Accounting_Code A ON A.Acc_Code = H.Draftt_AccCode\n"
    "JOIN dbo.Guys_Acc G ON G.Acc_Code = H.Draftt_AccCode\n"
    "LEFT JOIN dbo.Visitor V ON V.V_Code = H.V_Code\n"
    "WHERE H.D_Kind = 2 AND H.D_Type = :DType\n"
    "  AND H.Tarikh_Draft >= CAST(:FromDate AS date) AND H.Tarikh_Draft < CAST(:ToDate AS date) + 1\n"
    "  AND (CAST(:Maker AS text) = '' OR H.Exporter = CAST(:Maker AS text))\n"
    "  AND (CAST(:State AS integer) = 0 OR (CAST(:State AS integer) = 1 AND H.NextStatusKind = 'FO')\n"
    "       OR (CAST(:State AS integer) = 2 AND H.NextStatusKind IS NULL))\n"
    "ORDER BY H.NuDraft";

// The proforma terms of one order (at most one row: D_Id is the key).
const char* const kOrderTermsSql =
    "SELECT P.DescRiption, dbo.pdate(P.Exp_PreFactor_Date) AS Exp_PreFactor_ShDate, P.GarantySharayet,\n"
    "       P.PlaceOfKalaDelivery, P.KindOfBalance, P.Customer_Tel, P.Customer_Addr, P.Customer_Title\n"
    "FROM dbo.H_PreFactor P\n"
    "WHERE P.D_Id = :Id";

// The lines of an order that have a stock row of their warehouse, with that stock.
const char* const kOrderLinesSql =
    "SELECT A.A_Name, K.K_Name1, D.K_Qty1, D.K_Qty2, D.R_Unit1_2, D.Price, D.Takhfif, D.Hazineh,\n"
    "       trunc(D.K_Qty1 * D.Price) - D.Takhfif AS Sum_Price, D.RowID, D.Id AS D_Id, I.Mojodi\n"
    "FROM dbo.D_Draft D\n"
    "JOIN dbo.KalaId K ON K.K_Code = D.K_Code\n"
    "JOIN dbo.AnbarID A ON A.A_Code = D.A_Code\n"
    "JOIN dbo.Inventory I ON I.A_Code = D.A_Code AND I.K_Code = D.K_Code\n"
    "WHERE D.Id = :Id\n"
    "ORDER BY D.RowID";

// The argument names must match the fields DeleteOrder puts in its record: number, kind and type
// together identify the order. Each return code of the procedure that has its own text is listed
// in the outcomes.
const TOperation kDelOrder{
    .procedure = QStringLiteral("Del_Draft;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type")},
    .outcomes = {{1, kMsgOrderDeleted},
                 {-10, QStringLiteral("خطا در حذف سفارش فروش  ")},
                 {-2, QStringLiteral("اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد")},
                 {-1, QStringLiteral("شماره  سفارش فروش اشتباه مي باشد")}},
    .failure = QStringLiteral("خطا در حذف سفارش فروش  "),
    .error = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي"),
    .activity = {AcKindDelete, QStringLiteral("سفارش فروش"), QStringLiteral("NuDraft")},
};

// A framed label, so an empty value still shows as a box. The minimum width of 100 is raised to
// 260 for the labels of the details panel.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(100);
    return l;
}

// Told by convert when the user lacks the right to make a new invoice of the wanted kind.
const QString kMsgNoScreenAccess = QStringLiteral("کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد");

} // namespace

// Builds the window and wires it without reading any orders. Starting values are set before the
// signals are connected, so setting them triggers no refresh; the closing call to filtersChanged
// then puts buttons and columns in line with them.
TFListCDF::TFListCDF(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FListCDF"));
    setWindowTitle(QStringLiteral("لیست سفارشات فروش"));
    // The three queries share one connection and get their SQL once; later refreshes change
    // nothing but the parameters.
    MsOrders.SetConnection(&FDM1->MSConnection1);
    MsOrders.SetSQL(QString::fromLatin1(kOrdersSql));
    MsLines.SetConnection(&FDM1->MSConnection1);
    MsLines.SetSQL(QString::fromLatin1(kOrderLinesSql));
    MsTerms.SetConnection(&FDM1->MSConnection1);
    MsTerms.SetSQL(QString::fromLatin1(kOrderTermsSql));

    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    Rb_Sale = ui::Named(new QRadioButton(QStringLiteral("فروش"), this), "Rb_Sale");
    Rb_Return = ui::Named(new QRadioButton(QStringLiteral("ب.فروش"), this), "Rb_Return");
    Rb_Sale->setChecked(true);
    Cb_Maker = ui::Named(new QComboBox(this), "Cb_Maker");
    // The order of these entries matters: RefreshList uses the index to pick the maker code, and
    // filtersChanged tests for 2 (web) and 3 (Android).
    Cb_Maker->addItems({QStringLiteral("همه موارد"), QStringLiteral("صادر شده از برنامه"), QStringLiteral("صادر شده از وب"),
                        QStringLiteral("صادر شده از اندروید")});
    Cb_State = ui::Named(new QComboBox(this), "Cb_State");
    // The index is passed as the State parameter of the orders query: 0 takes all, 1 those whose
    // next status is FO, 2 those without a next status.
    Cb_State->addItems({QStringLiteral("همه درخواست ها"), QStringLiteral("درخواست هاي فاکتور شده"),
                        QStringLiteral("درخواست هاي فاکتور نشده")});
    // Opens on the orders not yet invoiced, which are the ones convert accepts.
    Cb_State->setCurrentIndex(2);
    EdFrom = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdFrom");
    EdTo = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdTo");
    EdName = ui::Named(new QLineEdit(this), "EdName");
    filters->addWidget(Rb_Sale);
    filters->addWidget(Rb_Return);
    filters->addWidget(new QLabel(QStringLiteral("ایجاد کننده درخواست "), this));
    filters->addWidget(Cb_Maker);
    filters->addWidget(Cb_State);
    filters->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this));
    filters->addWidget(EdFrom);
    filters->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    filters->addWidget(EdTo);
    filters->addWidget(new QLabel(QStringLiteral("جستجوي نام :"), this));
    filters->addWidget(EdName, 1);
    root->addLayout(filters);

    auto* commands = new QHBoxLayout;
    B_Refresh = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر   F5"), this), "B_Refresh");
    B_Print = ui::Named(new QPushButton(QStringLiteral(" چاپ گزارش Ctrl+P"), this), "B_Print");
    B_Details = ui::Named(new QPushButton(QStringLiteral("مشاهده جزییات بیشتر"), this), "B_Details");
    B_Sale = ui::Named(new QPushButton(QStringLiteral("F2 = ثبت فروش"), this), "B_Sale");
    B_Return = ui::Named(new QPushButton(QStringLiteral("F2 = ثبت برگشت از فروش"), this), "B_Return");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    Chk_Refresh = ui::Named(new QCheckBox(QStringLiteral("بروزرساني"), this), "Chk_Refresh");
    B_30 = ui::Named(new QPushButton(QStringLiteral("30 ثانیه"), this), "B_30");
    B_60 = ui::Named(new QPushButton(QStringLiteral("یک دقیقه"), this), "B_60");
    Sp_Seconds = ui::Named(new QSpinBox(this), "Sp_Seconds");
    // The box shows the seconds left and is driven by tick; the user can't type in it. Its upper
    // limit of 60 must cover the longest interval offered, as a larger value would be cut to it.
    Sp_Seconds->setRange(0, 60);
    Sp_Seconds->setReadOnly(true);
    for (QPushButton* b : {B_Sale, B_Return, B_Details, B_Refresh, B_Print})
        commands->addWidget(b);
    commands->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(Chk_Refresh), static_cast<QWidget*>(B_30), static_cast<QWidget*>(B_60),
                       static_cast<QWidget*>(Sp_Seconds), static_cast<QWidget*>(B_Back)})
        commands->addWidget(w);
    root->addLayout(commands);

    cxGrid7 = ui::Named(new grid::GridView(this), "cxGrid7");
    cxGrid7->SetColumns({
        {.field = QStringLiteral("NuDraft"), .caption = QStringLiteral("شماره "), .width = 70},
        {.field = QStringLiteral("Taraf"), .caption = QStringLiteral("نام طرف پيش فاکتور"), .width = 200},
        {.field = QStringLiteral("sh_date"), .caption = QStringLiteral("تاريخ"), .width = 90},
        {.field = QStringLiteral("NuLastStatus"), .caption = QStringLiteral("آخرين عملکرد"), .width = 90},
        {.field = QStringLiteral("ViName"), .caption = QStringLiteral("نام ویزیتور"), .width = 140},
        {.field = QStringLiteral("Tot_Price"), .caption = QStringLiteral("مبلغ پيش فاکتور"), .width = 110, .visible = false},
        {.field = QStringLiteral("Note"), .caption = QStringLiteral("شرح"), .width = 150, .visible = false},
        {.field = QStringLiteral("Del"), .caption = QStringLiteral(" "), .width = 70, .visible = false},
    });
    cxGrid7->SetDataSet(&MsOrders);
    // The delete column of web and Android orders.
    cxGrid7->SetButtonColumn(QStringLiteral("Del"), QStringLiteral("حذف"), [this] { DeleteOrder(); });
    cxGrid7->SetFilterRowVisible(true);
    cxGrid7->SetLayoutName(objectName(), QStringLiteral("cxGrid7"));
    root->addWidget(cxGrid7, 2);

    cxGridLines = ui::Named(new grid::GridView(this), "cxGridLines");
    cxGridLines->SetColumns({
        {.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 90},
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام كالا"), .width = 180},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("تعداد "), .width = 70},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد در جعبه"), .width = 80},
        {.field = QStringLiteral("Price"), .caption = QStringLiteral("قيمت"), .width = 90},
        {.field = QStringLiteral("Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 80},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("جمع مبلغ"), .width = 100},
        {.field = QStringLiteral("Mojodi"), .caption = QStringLiteral("موجودي كالا"), .width = 80},
    });
    cxGridLines->SetDataSet(&MsLines);
    // A line the stock does not cover in the warning style.
    cxGridLines->SetRowColours([](const db::DataSet& ds, int, QColor& background, QColor& text) {
        // Stock equal to the ordered quantity counts as enough. With 8 ordered, a stock of 8 keeps
        // the normal colours and a stock of 5 turns the row red. Returning false leaves the
        // colours alone.
        if (ds.FieldByName(u"Mojodi").AsFloat() >= ds.FieldByName(u"K_Qty1").AsFloat())
            return false;
        background = QColor(255, 205, 205);
        text = QColor(150, 0, 0);
        return true;
    });
    root->addWidget(cxGridLines, 1);

    auto* below = new QGridLayout;
    L_Total = valueLabel(this, "L_Total");
    L_Items = valueLabel(this, "L_Items");
    L_Note = valueLabel(this, "L_Note");
    L_TDesc = valueLabel(this, "L_TDesc");
    L_Description = valueLabel(this, "L_Description");
    below->addWidget(new QLabel(QStringLiteral("جمع فاکتور :"), this), 0, 0);
    below->addWidget(L_Total, 0, 1);
    below->addWidget(new QLabel(QStringLiteral("تعداد کالا ها :"), this), 0, 2);
    below->addWidget(L_Items, 0, 3);
    below->addWidget(new QLabel(QStringLiteral("شـرح فاکتـور :"), this), 1, 0);
    below->addWidget(L_Note, 1, 1, 1, 3);
    below->addWidget(new QLabel(QStringLiteral("توضیحات تکمیلی:"), this), 2, 0);
    below->addWidget(L_TDesc, 2, 1, 1, 3);
    below->addWidget(new QLabel(QStringLiteral("توضیحات فاکتور :"), this), 3, 0);
    below->addWidget(L_Description, 3, 1, 1, 3);
    below->setColumnStretch(3, 1);
    root->addLayout(below);

    // The details panel, over the window.
    P_Details = ui::Named(new QFrame(this), "P_Details");
    // The panel belongs to no layout of the window, so ShowDetails and resizeEvent have to place
    // it by hand.
    P_Details->setFrameShape(QFrame::Box);
    P_Details->setAutoFillBackground(true);
    auto* d = new QGridLayout(P_Details);
    int row = 0;
    // Adds one caption and value pair and moves on to the next grid row. The row counter is
    // captured by reference and raised after the value is placed, so both widgets share a row and
    // the back button lands below the last pair.
    auto detail = [&](const QString& caption, const char* name) {
        d->addWidget(new QLabel(caption, P_Details), row, 0);
        QLabel* l = valueLabel(P_Details, name);
        l->setMinimumWidth(260);
        d->addWidget(l, row++, 1);
        return l;
    };
    L_Title = detail(QStringLiteral("عنوان مشتری :"), "L_Title");
    L_Tel = detail(QStringLiteral("شماره تماس :"), "L_Tel");
    L_Addr = detail(QStringLiteral("ادرس :"), "L_Addr");
    L_Exp = detail(QStringLiteral("تاریخ اعتبار :"), "L_Exp");
    L_Balance = detail(QStringLiteral("نحوه تسویه :"), "L_Balance");
    L_Garanty = detail(QStringLiteral("شرایط ضمانت :"), "L_Garanty");
    L_DetailDesc = detail(QStringLiteral("توضیحات فاکتور :"), "L_DetailDesc");
    B_DetailsBack = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), P_Details), "B_DetailsBack");
    d->addWidget(B_DetailsBack, row, 1, Qt::AlignLeading);
    P_Details->adjustSize();
    // Hidden explicitly, since otherwise the panel would appear together with the window.
    P_Details->hide();

    // Ticks once a second, not once per interval, so that the remaining seconds can be shown. It
    // is started by the refresh check box or SetInterval, not here.
    Countdown = new QTimer(this);
    Countdown->setInterval(1000);
    connect(Countdown, &QTimer::timeout, this, &TFListCDF::tick);

    // Default dates.
    const QDate today = sys::Clock::Today();
    EdTo->SetDate(DateToFarsiStr(today));
    // The start date is the beginning of the year when the option says BY and that date is valid;
    // otherwise it is today less the configured number of days. With 7 days and today the 20th,
    // the list starts on the 13th.
    EdFrom->SetDate(DateToFarsiStr(CompanyOptions().RepBuySale_BdateKind.trimmed() == u"BY" && YearBeginDate.isValid()
                                       ? YearBeginDate.date()
                                       : today.addDays(-CompanyOptions().RepBuySale_DayAgo)));

    connect(B_Refresh, &QPushButton::clicked, this, &TFListCDF::RefreshList);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Sale, &QPushButton::clicked, this, &TFListCDF::ConvertToSale);
    connect(B_Return, &QPushButton::clicked, this, &TFListCDF::ConvertToReturn);
    connect(B_Details, &QPushButton::clicked, this, [this] { ShowDetails(true); });
    connect(B_DetailsBack, &QPushButton::clicked, this, [this] { ShowDetails(false); });
    connect(B_Print, &QPushButton::clicked, this, [this] { printList(); });
    connect(cxGrid7, &QAbstractItemView::doubleClicked, this, [this] { ShowDetails(true); });
    connect(B_30, &QPushButton::clicked, this, [this] { SetInterval(30); });
    connect(B_60, &QPushButton::clicked, this, [this] { SetInterval(60); });
    // Switching on starts a full interval, whatever was left on the counter before; switching off
    // stops the timer and puts the full interval back in the box.
    connect(Chk_Refresh, &QCheckBox::toggled, this, [this](bool on) {
        B_30->setEnabled(on);
        B_60->setEnabled(on);
        Sp_Seconds->setValue(Interval);
        if (on)
            Countdown->start();
        else
            Countdown->stop();
    });
    // Changing the choice makes both buttons emit toggled, one off and one on. Acting on the one
    // switched on gives a single refresh.
    for (QRadioButton* r : {Rb_Sale, Rb_Return})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                filtersChanged();
        });
    connect(Cb_Maker, &QComboBox::currentIndexChanged, this, [this] { filtersChanged(); });
    connect(Cb_State, &QComboBox::currentIndexChanged, this, [this] { filtersChanged(); });
    // The name filter works on the rows already read, without a new query. It can leave another
    // row current or none, so the lines and labels are brought up to date explicitly.
    connect(EdName, &QLineEdit::textChanged, this, [this](const QString& t) {
        ApplyPatternFilter(t, &MsOrders, QStringLiteral("Taraf"));
        openLines();
    });
    // Opening, filtering and locating in RefreshList all can move the current row. The flag keeps
    // those moves from reading lines for rows that are merely passed over.
    MsOrders.AfterScroll = [this](db::DataSet&) {
        if (!refreshing_)
            openLines();
    };
    // Lets eventFilter see Enter in the two date boxes.
    EdFrom->installEventFilter(this);
    EdTo->installEventFilter(this);

    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::Key_F5), [this] { RefreshList(); }},
        {QKeySequence(Qt::Key_Escape), [this] {
             // Escape closes the details panel first; a second press is needed to leave the
             // window.
             if (P_Details->isVisible())
                 ShowDetails(false);
             else
                 CloseScreen();
         }},
        {QKeySequence(Qt::Key_F2), [this] {
             // F2 serves both conversions and follows the same choice that decides which of the
             // two buttons is visible.
             if (Rb_Return->isChecked())
                 ConvertToReturn();
             else
                 ConvertToSale();
         }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printList(); }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        // Limits each key to the time when the focus is in this window or one of its children, so
        // that other open windows can use the same keys.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }

    // The invoice window opened from here announces when it closes.
    changes::Watch(this, {kInvoiceWindowClosed}, [this](const QString&) {
        // Undoes the disabling at the end of convert, then reads the orders again because the
        // invoice may have changed their status. Without this step the window would stay unusable
        // after a conversion.
        setEnabled(true);
        RefreshList();
    });
    // The refresh check box starts unticked and has sent no toggled signal, so its dependent
    // buttons are disabled by hand.
    B_30->setEnabled(false);
    B_60->setEnabled(false);
    // The window isn't visible yet, so this sets the buttons and CanDelete without running a
    // query.
    filtersChanged();
}

TFListCDF::~TFListCDF() = default;

// First load of the list. The delete column is set after the saved layout is restored, so that
// CanDelete and not the layout has the last word on it.
void TFListCDF::FormShow()
{
    cxGrid7->RestoreLayout();
    cxGrid7->ShowColumn(QStringLiteral("Del"), CanDelete);
    RefreshList();
}

// Brings everything that depends on the maker and the sale or return choice in line, then
// refreshes if the window is visible. It must run after each change of these filters, as CanDelete
// and the visible conversion button come from here.
void TFListCDF::filtersChanged()
{
    const bool android = Cb_Maker->currentIndex() == 3;
    // The sale return only with the Android maker.
    Rb_Return->setEnabled(android);
    // Leaving the Android maker while returns are chosen falls back to sales. The blocked signal
    // keeps the button from calling this method again from inside itself, which would read the
    // list twice; the other button's toggled signal reports off and is ignored.
    if (!android && Rb_Return->isChecked()) {
        const QSignalBlocker quiet(Rb_Sale);
        Rb_Sale->setChecked(true);
    }
    B_Sale->setVisible(!Rb_Return->isChecked());
    B_Return->setVisible(Rb_Return->isChecked());
    // Web and Android orders may be deleted here; with all makers or the program's own orders
    // chosen, the column is hidden and DeleteOrder refuses.
    CanDelete = Cb_Maker->currentIndex() == 2 || android;
    cxGrid7->ShowColumn(QStringLiteral("Del"), CanDelete);
    if (isVisible())
        RefreshList();
}

// Stopping and starting the timer again makes the new interval count from a whole second. With
// automatic refresh off, the value is just stored and shown.
void TFListCDF::SetInterval(int seconds)
{
    Interval = seconds;
    Countdown->stop();
    Sp_Seconds->setValue(Interval);
    if (Chk_Refresh->isChecked())
        Countdown->start();
}

// Uses the spin box itself as the counter. From 30, the first 29 ticks show 29 down to 1; the
// thirtieth finds nothing left, puts 30 back and refreshes.
void TFListCDF::tick()
{
    const int left = Sp_Seconds->value() - 1;
    if (left > 0) {
        Sp_Seconds->setValue(left);
        return;
    }
    Sp_Seconds->setValue(Interval);
    RefreshList();
}

// Reads the orders again with the present filters and tries to return to the order that was
// current. An invalid date is told, gets the focus and leaves the old list in place.
void TFListCDF::RefreshList()
{
    if (!EdFrom->IsValid()) {
        ShowMsg(kMsgOrderBadFrom);
        EdFrom->setFocus();
        return;
    }
    if (!EdTo->IsValid()) {
        ShowMsg(kMsgOrderBadTo);
        EdTo->setFocus();
        return;
    }
    // Indexed by the position in the maker box. The empty first entry switches the maker condition
    // off in the query.
    static const char* const makers[] = {"", "APP", "WEB", "APK"};
    const int state = Cb_State->currentIndex();
    // Remembered by order number rather than row position, since rows may come or go between two
    // reads. Zero means there was no current row.
    const int current = MsOrders.Active() && !MsOrders.IsEmpty() ? MsOrders.FieldByName(u"NuDraft").AsInteger() : 0;
    // The current row's lines and terms are read once, after the list.
    refreshing_ = true;
    TryDatabase(objectName(), {}, [&] {
        MsOrders.Close();
        // Order type 0 is a sale and 2 a sale return, the same D_Type that convert and DeleteOrder
        // read back from the row.
        MsOrders.ParamByName(u"DType").SetAsInteger(Rb_Return->isChecked() ? 2 : 0);
        // The boxes hold solar dates, while the query casts its parameters to a date, so they are
        // converted and passed in ISO form. The query compares with the day after the end date,
        // exclusive, so an order made late on the last day is still included.
        MsOrders.ParamByName(u"FromDate").SetValue(FarsiStrToDate(EdFrom->Date()).toString(Qt::ISODate));
        MsOrders.ParamByName(u"ToDate").SetValue(FarsiStrToDate(EdTo->Date()).toString(Qt::ISODate));
        // The bounds keep the array access valid even with nothing selected: index -1 becomes 0,
        // which means all makers.
        MsOrders.ParamByName(u"Maker").SetAsString(QString::fromLatin1(makers[qBound(0, Cb_Maker->currentIndex(), 3)]));
        MsOrders.ParamByName(u"State").SetAsInteger(state < 0 ? 2 : state);
        MsOrders.Open();
        // A fresh read has to be narrowed by the typed name again. Doing it before Locate means
        // the search runs on the filtered list.
        ApplyPatternFilter(EdName->text(), &MsOrders, QStringLiteral("Taraf"));
        if (current > 0)
            MsOrders.Locate(u"NuDraft", current);
    });
    // Cleared before openLines, so later scrolling works again and the lines are read once, for
    // the row the list ended on.
    refreshing_ = false;
    openLines();
}

// Reads lines and terms for the current order and then refreshes the labels. With no current row
// it asks for Id 0, so that the details of the previous order don't stay on screen.
void TFListCDF::openLines()
{
    const bool row = MsOrders.Active() && !MsOrders.IsEmpty();
    TryDatabase(objectName(), {}, [&] {
        MsLines.Close();
        MsLines.ParamByName(u"Id").SetAsInteger(row ? MsOrders.FieldByName(u"Id").AsInteger() : 0);
        MsLines.Open();
        MsTerms.Close();
        MsTerms.ParamByName(u"Id").SetAsInteger(row ? MsOrders.FieldByName(u"Id").AsInteger() : 0);
        MsTerms.Open();
    });
    showLabels();
}

// Labels come from two sources: the order row and its proforma terms. An order without a terms row
// shows its total, item count and notes while the term labels are blank; with no order at all,
// everything is blank.
void TFListCDF::showLabels()
{
    const bool row = MsOrders.Active() && !MsOrders.IsEmpty();
    const bool terms = row && MsTerms.Active() && !MsTerms.IsEmpty();
    auto text = [&](const char16_t* f) { return row ? MsOrders.FieldByName(QStringView(f)).AsString() : QString(); };
    auto term = [&](const char16_t* f) { return terms ? MsTerms.FieldByName(QStringView(f)).AsString() : QString(); };
    L_Total->setText(row ? CurrToGroupedStr(MsOrders.FieldByName(u"Tot_Price").AsCurrency()) : QString());
    L_Items->setText(text(u"Items"));
    L_Note->setText(text(u"Note"));
    L_TDesc->setText(text(u"TDesc"));
    L_Description->setText(term(u"DescRiption"));
    L_Title->setText(term(u"Customer_Title"));
    L_Tel->setText(term(u"Customer_Tel"));
    L_Addr->setText(term(u"Customer_Addr"));
    L_Exp->setText(term(u"Exp_PreFactor_ShDate"));
    L_Balance->setText(term(u"KindOfBalance"));
    L_Garanty->setText(term(u"GarantySharayet"));
    L_DetailDesc->setText(term(u"DescRiption"));
}

// Shows or hides the details panel and disables the window's other child widgets while it is up.
// Its labels need no loading here, because showLabels fills them with each change of row.
void TFListCDF::ShowDetails(bool on)
{
    // The children also include layouts, the timer and shortcuts; the cast skips whatever isn't a
    // widget.
    for (QObject* c : children())
        if (auto* w = qobject_cast<QWidget*>(c); w && w != P_Details)
            w->setEnabled(!on);
    P_Details->setVisible(on);
    if (on) {
        // The texts may have changed since the panel was last shown, so it is sized again before
        // being centred. In a window 1000 wide, a panel of 400 starts at 300.
        P_Details->adjustSize();
        P_Details->move((width() - P_Details->width()) / 2, (height() - P_Details->height()) / 2);
        P_Details->raise();
        B_DetailsBack->setFocus();
    }
}

void TFListCDF::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    // Keeps an open panel centred. A hidden one is left alone, as ShowDetails places it when it
    // opens.
    if (P_Details->isVisible())
        P_Details->move((width() - P_Details->width()) / 2, (height() - P_Details->height()) / 2);
}

// The list as shown.
void TFListCDF::printList()
{
    if (!MsOrders.Active() || MsOrders.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    report::GridPrintOptions o;
    o.title = windowTitle();
    report::PreviewGrid(*cxGrid7, o, this);
}

void TFListCDF::ConvertToSale() { convert(true); }
void TFListCDF::ConvertToReturn() { convert(false); }

// Makes an invoice from the current order: true for a sale, false for a sale return. The order is
// read again, the party's data and balance are collected, rights and accounts are checked, and
// then the invoice window is opened and the order copied into it. Leaving before that point opens
// no window.
void TFListCDF::convert(bool sale)
{
    if (!MsOrders.Active() || MsOrders.IsEmpty())
        return;
    // Number and type together name the order from here on, both in the check below and in the
    // copy to the invoice.
    const int number = MsOrders.FieldByName(u"NuDraft").AsInteger();
    const int dType = MsOrders.FieldByName(u"D_Type").AsInteger();
    const QString guy = MsOrders.FieldByName(u"G_Code").AsString().trimmed();
    const QString account = MsOrders.FieldByName(u"Taraf_AccCode").AsString().trimmed();
    // Read again: converted meanwhile, it is refused.
    bool open = false;
    QVariantList party;
    if (!TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
            open = FDM1->MSConnection1
                       .ExecuteValue(QStringLiteral("SELECT NextStatusKind IS NULL FROM dbo.H_Draft WHERE D_Kind = 2 AND D_Type = $1 "
                                                    "AND NuDraft = $2"),
                                     {dType, number})
                       .toBool();
            // If the party isn't found the list stays empty. Reading from it further down then
            // gives empty texts, and a credit of "0", instead of failing.
            const db::Result r = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT G_Name, Tel, Addr, G_Credit FROM dbo.Guys WHERE Guy_Code = $1"), {guy});
            if (!r.rows.isEmpty())
                party = r.rows.first();
        }))
        return;
    if (!open) {
        ShowMsg(kMsgOrderConverted);
        return;
    }
    // The party's balance.
    int status = 0;
    Currency bedeh, bestan;
    if (!TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
            db::StoredProc sp(&FDM1->MSConnection1);
            // Gives the party's debit and credit sums, which are read when the return value is 0.
            // A -1 is told to the user, but like other non-zero results it doesn't stop the
            // conversion.
            sp.SetStoredProcName(QStringLiteral("usp_Guy_ReView;1"));
            sp.ParamByName(u"Guy_Code").SetAsString(guy);
            sp.ExecProc();
            status = sp.ReturnValue().toInt();
            if (status == 0) {
                bedeh = sp.ParamByName(u"_SumBedeh").AsCurrency();
                bestan = sp.ParamByName(u"_SumBestan").AsCurrency();
            }
        }))
        return;
    if (status == -1)
        ShowMsg(kMsgFactorBadGuy);
    // Without a valid result the party counts as balanced, so neither the debtor nor the creditor
    // mark is set.
    if (status != 0)
        bedeh = bestan = {};

    TPropertyFactor& p = PropertyFactor;
    // The structure is shared, so it is emptied first; otherwise values of an earlier invoice
    // could remain in fields not set below, such as the balance when both sums are equal.
    p = {};
    p.Factor_CFAF = AnswerCalledResidVajhFromAnotherForm::A_Yes;
    p.Factor_CFK = sale ? CalledFactorFormKind::CF_ListDFO : CalledFactorFormKind::CF_ListDBFO;
    p.OrderVisitNu = 0;
    p.VO_TmpSerry = number;
    p.VO_VisitorCode = MsOrders.FieldByName(u"V_Code").AsString().trimmed();
    p.G_Code = guy;
    p.G_Name = party.value(0).toString().trimmed();
    p.G_Tel = party.value(1).toString();
    p.G_Add = party.value(2).toString();
    const QString credit = party.value(3).toString();
    p.G_Credit = credit.isEmpty() ? QStringLiteral("0") : CurrToGroupedStr(Currency::FromString(credit));
    p.G_AccCode = account;
    p.G_Desc = MsOrders.FieldByName(u"Note").AsString();
    // The balance is stored as a positive amount with a mark for its side. Debit 500 and credit
    // 300 give a debtor of 200; debit 300 and credit 500 give a creditor of 200; equal sums leave
    // both fields at their defaults.
    if (bedeh > bestan) {
        p.G_TashKhis = kMarkDebtor;
        p.G_Mandeh = bedeh - bestan;
    } else if (bestan > bedeh) {
        p.G_TashKhis = kMarkCreditor;
        p.G_Mandeh = bestan - bedeh;
    }

    // Sales and sale returns have separate rights, and the one for new entries is needed here.
    if (!(sale ? UserAccess.F_FO_Access : UserAccess.F_BFO_Access).Has(FA_New)) {
        ShowMsg(kMsgNoScreenAccess);
        return;
    }
    if (!CheckFactorAccounts())
        return;
    TScreenOpener* opener = ScreenOpener();
    // An invoice window that is already open is brought forward and the conversion ends, so the
    // order isn't copied into an invoice somebody is still working on.
    if (QWidget* open = opener ? opener->FindScreen(QStringLiteral("FFactor")) : nullptr) {
        opener->BringToFront(open);
        ShowMsg(kMsgOrderInvoiceOpen);
        return;
    }
    // Used when there is no screen opener. With one, the opening name picks a factory from
    // RegisterListCDFScreens that passes the same two values, so both places have to agree.
    const TFactorOpen how{sale ? Type_Factors::F_Fo : Type_Factors::F_BFO, AnswerCalledResidVajhFromAnotherForm::A_Yes};
    TFFactor* f = nullptr;
    if (opener) {
        TActionDef def;
        def.formClass = QStringLiteral("TFFactor");
        def.opening = sale ? QStringLiteral("ListCDF_FO") : QStringLiteral("ListCDF_BFO");
        def.kind = TOpenKind::MdiChild;
        def.placement = TPlacement::Mdi;
        def.find = TFindKind::NoFind;
        f = qobject_cast<TFFactor*>(opener->OpenScreen(def));
    } else {
        f = new TFFactor(nullptr, how);
        // Created without a parent, so the window has to delete itself on closing.
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Also covers an opened screen that isn't a TFFactor, for which the cast gives null.
    if (!f)
        return;
    Invoice = f;
    const std::optional<int> code =
        f->CopySalesOrder(number, QString::number(dType), account, p.G_Name, false);
    // Code 1 is the one success. An absent code ends the conversion too, but without a message
    // from here.
    if (!code || *code != 1) {
        if (code) {
            static const QHash<int, QString> texts = {
                {-6, kMsgOrderConverted},
                {-5, QStringLiteral("خطا در انتقال اطلاعات از پيش فاکتور ")},
                {-4, QStringLiteral("تمپي که به برنامه معرفي شده است ، داراي کالا مي باشد")},
                {-3, QStringLiteral("شماره تمپ برنامه اشتباه است و هيچ تمپي با اين شماره وجود ندارد")},
                {-2, QStringLiteral("پيش فاکتور مورد نظر خالي از داده است")},
                {-1, QStringLiteral("شماره پيش فاکتور انتخابي اشتباه است")}};
            // Codes missing from the table get the general transfer error. Code -6 has the same
            // text as the earlier check, for an order converted by someone else between that check
            // and the copy.
            ShowMsg(texts.value(*code, QStringLiteral("خطا در انتقال اطلاعات از پيش فاکتور ")));
        }
        // Nothing to invoice: the invoice window goes (its empty temporary invoice with it)
        // and this window stays as it was.
        f->Factor_CFAF = AnswerCalledResidVajhFromAnotherForm::A_No;
        f->CloseScreen();
        setEnabled(true);
        RefreshList();
        return;
    }
    // Offered for sales and not for returns, after the copy has succeeded and before the invoice
    // window is shown.
    if (sale)
        f->OfferOrderForShortGoods(QString::number(dType));
    f->show();
    f->raise();
    // Blocks this list while the invoice is open, so no second conversion can start from it. The
    // watch set up in the constructor enables it again when the invoice window closes.
    setEnabled(false);
    // A return doesn't refresh the list here; that happens when its invoice window closes.
    if (sale)
        RefreshList();
}

// Deletes the current order after a confirmation. CanDelete is tested here as well, so the rule
// doesn't rest on the column being hidden.
void TFListCDF::DeleteOrder()
{
    if (!CanDelete || !MsOrders.Active() || MsOrders.IsEmpty())
        return;
    if (AskMsg(kMsgOrderAskDelete, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The key is taken from the row itself and not from the filters, under the names kDelOrder
    // expects.
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), MsOrders.FieldByName(u"NuDraft").AsInteger());
    rec.Set(QStringLiteral("D_Kind"), MsOrders.FieldByName(u"D_Kind").AsInteger());
    rec.Set(QStringLiteral("D_Type"), MsOrders.FieldByName(u"D_Type").AsInteger());
    // A refused or failed deletion leaves the list and its current row as they were.
    if (RunOperation(kDelOrder, rec, objectName()).Ok())
        RefreshList();
}

// The base class decides first whether the window may close. When it refuses, the timer keeps
// running and the layout isn't saved.
void TFListCDF::closeEvent(QCloseEvent* e)
{
    TQxForm::closeEvent(e);
    if (!e->isAccepted())
        return;
    Countdown->stop();
    cxGrid7->SaveLayout();
}

// Enter in the start date moves to the end date, and Enter there runs the list. Returning true
// ends the key's handling, so the date box doesn't see it; other events pass through unchanged.
bool TFListCDF::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == EdFrom && enter) {
            EdTo->setFocus();
            return true;
        }
        if (o == EdTo && enter) {
            RefreshList();
            return true;
        }
    }
    return false;
}

// Registers the list under its class name, with a menu action that needs no extra setup, and the
// two openings that convert asks for by name. Those names must stay equal to the ones in convert,
// or the invoice can't be opened through the screen opener.
void RegisterListCDFScreens()
{
    RegisterScreen<TFListCDF>(QStringLiteral("TFListCDF"), {{"mnuConvertOrders", [](TFListCDF&) {}}});
    // The invoice window of a conversion, opened on the list's behalf.
    RegisterOpening(QStringLiteral("ListCDF_FO"), QStringLiteral("TFFactor"), [](QWidget* owner) -> QWidget* {
        return new TFFactor(owner, {Type_Factors::F_Fo, AnswerCalledResidVajhFromAnotherForm::A_Yes});
    });
    RegisterOpening(QStringLiteral("ListCDF_BFO"), QStringLiteral("TFFactor"), [](QWidget* owner) -> QWidget* {
        return new TFFactor(owner, {Type_Factors::F_BFO, AnswerCalledResidVajhFromAnotherForm::A_Yes});
    });
}
