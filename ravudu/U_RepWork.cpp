/*
 * Builds one screen that serves three invoice reports, told apart by kind_: a cashier's day, a
 * station's day, or a cashier at a station over a range of days. Compute checks the boxes, copies
 * their values into cashier_, cash_, az_ and ta_, and run() then puts together the SQL, binds
 * those copies and refills the grids and totals. Changing the settlement filter runs the queries
 * again with the copies already taken. Print hands the same two statements and values to a report
 * template, so it needs a computed, non-empty list first. The cashier's report also has a second
 * page with the returns paid out that day.
 */
#include "ravudu/U_RepWork.h"

#include "ravudu/UCapability.h"
#include "ravudu/UPosCashierContext.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "ravudu/URavudu_NE.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Compute and a change of settlement both go through check(), which shows one of the first five
// messages at the first box that fails; the other two belong to Print and OpenInvoice.
const QString kMsgChooseCashier = QStringLiteral("لطفا صندوقدار مورد نظر را انتخاب كنيد");
const QString kMsgChooseCash = QStringLiteral("لطفا صندوق مورد نظر را انتخاب كنيد");
const QString kMsgDayDate = QStringLiteral("لطفا تاريخ روز كاركرد را وارد كنيد");
const QString kMsgFromDate = QStringLiteral("لطفا تاريخ شروع را وارد كنيد");
const QString kMsgToDate = QStringLiteral("لطفا تاريخ پايان را وارد كنيد");
const QString kMsgNothingToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
const QString kMsgNoViewRight = QStringLiteral("كاربر محترم شما مجوز مشاهده فاكتورها را دارا نمي باشيد");
// What a date box reads before a date is typed.
const QString kNoDate = QStringLiteral("1300/00/00");
// The mask for every money total, also for the zeros shown while there is no result; the invoice
// counts are shown without it.
const QString kRial = QStringLiteral("###,###,###,###,###.ريال");

// What the three reports differ in.
struct TWorkReportRow {
    // Serves twice: as the name the form is registered under and as the base of the window's
    // object name, which in turn keys the saved grid layouts.
    const char* className;
    // May end in a space, as the range report's does, so the heading label trims it. It is not the
    // same string as exportName, which spells some words with a different kaf.
    QString caption;
    QString exportName;
    QString templateFile;
    int type;   // the templates' variable Type
};

// The enum's number is the index, so the rows must stand in the order of the enum's values: Range
// has to be 2 to reach the third row. That index is not the template's Type, which is 3 for the
// same row.
const TWorkReportRow& rowOf(TWorkReport k)
{
    // Static, so the reference handed out stays valid for as long as the program runs; it is
    // filled on the first call.
    static const TWorkReportRow rows[] = {
        {"TF_RepCashierWork", QStringLiteral("گزارش عملكرد هر صندوقدار"), QStringLiteral("گزارش عملکرد هر صندوقدار"),
         QStringLiteral("Rep_cashierWork.fr3"), 0},
        {"TF_RepCashWork", QStringLiteral("گزارش عملكرد هر صندوق"), QStringLiteral("گزارش عملکرد هر صندوق"),
         QStringLiteral("Rep_POsDailyWork.fr3"), 1},
        {"TFRep_FWork", QStringLiteral("گزارش كاركرد در محدوده تاريخي "), QStringLiteral("گزارش کارکرد در محدوده تاريخي"),
         QStringLiteral("Rep_PosDailyWork.fr3"), 3},
    };
    return rows[int(k)];
}

// An SQL expression, not a value. It names its columns through the alias h, so a statement that
// uses it must call dbo.H_Ravudu h.
const QString kTotal = QStringLiteral("dbo._RavuduTotal(h.SumPrice, h.UnTakhfif, h.SumTakhfif, h.Sum_Tax, h.Tot_Af, h.Tot_Ka)");

// The invoices the filters choose: a day of a cashier or of a station, or a range of days
// of a cashier at a station; the day by the invoice's moment, so the index reads it.
QString whereOf(TWorkReport k)
{
    // Each condition starts at the first day and ends before the day after the last. For
    // 2024-03-20 it takes moments from 2024-03-20 00:00 up to, but not including, 2024-03-21
    // 00:00, so an invoice of 23:59:59 is still in. Comparing with the plain end date would drop
    // everything after its midnight.
    switch (k) {
    case TWorkReport::Cashier:
        return QStringLiteral("h.Cashier_Code = CAST(:Cashier AS text) AND h.R_Date >= CAST(:Date AS date) "
                              "AND h.R_Date < CAST(:Date AS date) + 1");
    case TWorkReport::Station:
        return QStringLiteral("h.Cash_Code = CAST(:Cash AS text) AND h.R_Date >= CAST(:Date AS date) "
                              "AND h.R_Date < CAST(:Date AS date) + 1");
    // Range leaves the switch and takes the return below it, which also gives the function a
    // result on every path.
    case TWorkReport::Range:
        break;
    }
    // The same day in both boxes covers that one whole day; a start later than the end matches no
    // invoice.
    return QStringLiteral("h.Cashier_Code = CAST(:Cashier AS text) AND h.Cash_Code = CAST(:Cash AS text) "
                          "AND h.R_Date >= CAST(:AzDate AS date) AND h.R_Date < CAST(:TaDate AS date) + 1");
}

// Reads the current row, so the query must be open and hold one; showTotals tests this before
// calling. The amount goes to the formatter as text, not as a floating-point number.
QString footerText(const db::Query& q, const char16_t* field)
{
    return grid::FormatNumber(kRial, q.FieldByName(QStringView(field)).AsCurrency().ToPlainString());
}

QLabel* totalLabel(QWidget* parent, const char* name)
{
    // Right to left, so that "ريال" follows the amount as a Persian reader reads it; the
    // amount at the box's left edge.
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(120);
    // Without AlignAbsolute Qt mirrors AlignLeft in a right-to-left widget, and the amount would
    // move to the right edge.
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
    return l;
}

// Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; both must
// count.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The grid's menu: the layout saved under the window's and the grid's names.
void addLayoutMenu(grid::GridView* g)
{
    // The grid is the action's parent and the context of its connection, so both go when the grid
    // goes.
    auto* save = new QAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), g);
    save->setObjectName(QStringLiteral("A_SaveLayout"));
    QObject::connect(save, &QAction::triggered, g, [g] { g->SaveLayout(); });
    g->addAction(save);
    // With this policy Qt builds the context menu from the widget's own actions, so an action
    // added to the grid later would appear in it too.
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace

// Creates only the boxes the kind needs. Code shared by the kinds therefore tests L_Cashier,
// L_Cash and L_BCount for null before using them, and code that uses E_date, E_Azdate or E_TaDate
// directly first looks at the kind.
TFRepWork::TFRepWork(QWidget* owner, TWorkReport kind) : TQxForm(owner), kind_(kind)
{
    const TWorkReportRow& row = rowOf(kind);
    // Has to come before the grids are set up: their layout names and the TryDatabase calls take
    // objectName().
    setObjectName(FormComponentName(QString::fromLatin1(row.className)));
    setWindowTitle(row.caption);
    // All six queries get the connection whatever the kind, though the two for returns are opened
    // only in the cashier's report.
    for (db::Query* q : {&MsCashier, &MsCash, &MsList, &MsSum, &MsBList, &MsBSum})
        q->SetConnection(&FDM1->MSConnection1);
    // Only the text is set here. The lists are opened at the end of the constructor, inside
    // TryDatabase, and only for the boxes that exist.
    MsCashier.SetSQL(QStringLiteral("SELECT Chr_Code, Chr_Name, Chr_Famil FROM dbo.Cashier ORDER BY Chr_Famil, Chr_Code"));
    MsCash.SetSQL(QStringLiteral("SELECT Ch_Code, Ch_Name FROM dbo.Cash ORDER BY Ch_Name, Ch_Code"));

    auto* root = new QVBoxLayout(this);
    RzPanel1 = ui::Named(new QLabel(row.caption.trimmed(), this), "RzPanel1");
    // RzPanel1 is declared as a more general type than QLabel; the cast holds because the line
    // above has just created a QLabel.
    static_cast<QLabel*>(RzPanel1)->setAlignment(Qt::AlignCenter);
    RzPanel1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    root->addWidget(RzPanel1);

    auto* top = new QHBoxLayout;
    auto* f = new QGridLayout;
    // These three lambdas create and wire a box but do not place it; the switch further down calls
    // those the kind needs and lays them out.
    const auto cashierList = [this] {
        L_Cashier = ui::Named(new ui::LookupBox(this), "L_Cashier");
        // Chr_Code is the key and Chr_Famil the text shown. The key is what Compute reads and what
        // the statements compare with h.Cashier_Code, so it must stay the code.
        L_Cashier->SetListSource(&MsCashier, QStringLiteral("Chr_Code"), QStringLiteral("Chr_Famil"),
                                 {{QStringLiteral("Chr_Famil"), QStringLiteral("نام خانوادگي صندوقدار")},
                                  {QStringLiteral("Chr_Name"), QStringLiteral("نام صندوقدار")},
                                  {QStringLiteral("Chr_Code"), QStringLiteral("كد صندوقدار")}});
        L_Cashier->setMinimumWidth(200);
        L_Cashier->installEventFilter(this);
        // In the range report L_Cash is created after this connection is made. That works because
        // the lambda reads the member when the signal arrives, not now.
        connect(L_Cashier, &ui::LookupBox::Chosen, this, [this] {
            if (kind_ == TWorkReport::Range) {
                L_Cash->setFocus();
                L_Cash->DropDown();
                return;
            }
            // A cashier chosen computes once the day is set.
            const QString d = E_date->text().trimmed();
            // The date box starts with today's date, so choosing a cashier normally computes at
            // once. This test only holds back an untouched or emptied date without a message;
            // whether the date is valid is left to check().
            if (!d.isEmpty() && d != kNoDate)
                Compute();
        });
    };
    // Has no handler for a chosen entry, unlike the cashier list: in the station report Enter
    // leads on to the date, and Enter there or F5 computes.
    const auto cashList = [this] {
        L_Cash = ui::Named(new ui::LookupBox(this), "L_Cash");
        L_Cash->SetListSource(&MsCash, QStringLiteral("Ch_Code"), QStringLiteral("Ch_Name"),
                              {{QStringLiteral("Ch_Name"), QStringLiteral("نام صندوق")}, {QStringLiteral("Ch_Code"), QStringLiteral("كد صندوق")}});
        L_Cash->setMinimumWidth(200);
        L_Cash->installEventFilter(this);
    };
    const auto dateBox = [this](const char* name) {
        auto* e = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::AfterCentury), name);
        // Keeps year, month and day in reading order from left to right inside a right-to-left
        // window.
        e->setLayoutDirection(Qt::LeftToRight);
        e->setFixedWidth(100);
        e->SetDate(DateToFarsiStr(sys::Clock::Today()));
        // The filter is what gives Enter its meaning in these boxes; see eventFilter, which
        // handles each of them by its pointer.
        e->installEventFilter(this);
        return e;
    };
    switch (kind) {
    case TWorkReport::Cashier:
        cashierList();
        E_date = dateBox("E_date");
        f->addWidget(new QLabel(QStringLiteral("نام صندوقدار :"), this), 0, 0);
        f->addWidget(L_Cashier, 0, 1);
        f->addWidget(new QLabel(QStringLiteral("گزارش كاركرد در تاريخ :"), this), 1, 0);
        f->addWidget(E_date, 1, 1, Qt::AlignLeading);
        break;
    case TWorkReport::Station:
        cashList();
        E_date = dateBox("E_date");
        f->addWidget(new QLabel(QStringLiteral("نـــام صندوق :"), this), 0, 0);
        f->addWidget(L_Cash, 0, 1);
        f->addWidget(new QLabel(QStringLiteral("گزارش كاركرد در تاريخ :"), this), 1, 0);
        f->addWidget(E_date, 1, 1, Qt::AlignLeading);
        break;
    // The only kind with both lists and two dates, laid out as two rows of two label and box
    // pairs. E_date is not created here.
    case TWorkReport::Range:
        cashierList();
        cashList();
        E_Azdate = dateBox("E_Azdate");
        E_TaDate = dateBox("E_TaDate");
        f->addWidget(new QLabel(QStringLiteral("نام صندوقدار :"), this), 0, 0);
        f->addWidget(L_Cashier, 0, 1);
        f->addWidget(new QLabel(QStringLiteral("نـــام صندوق :"), this), 0, 2);
        f->addWidget(L_Cash, 0, 3);
        f->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this), 1, 0);
        f->addWidget(E_Azdate, 1, 1, Qt::AlignLeading);
        f->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this), 1, 2);
        f->addWidget(E_TaDate, 1, 3, Qt::AlignLeading);
        break;
    }
    top->addLayout(f);
    // The order of the captions is a contract with SetSettlement: index 1 means settled, 2
    // unsettled, and any other index all.
    Rg_Settlement = ui::Named(new ui::RadioGroup({}, {QStringLiteral("تمام فاکتورها"), QStringLiteral("فاکتورهاي تسويه شده با صندوقدار"),
                                                      QStringLiteral("فاکتورهاي تسويه نشده با صندوقدار")},
                                                 this),
                              "Rg_Settlement");
    // Set before the signal is connected, so the starting choice cannot set off a check, and its
    // message, while the window is still being built.
    Rg_Settlement->SetItemIndex(0);
    connect(Rg_Settlement, &ui::RadioGroup::Changed, this, &TFRepWork::SetSettlement);
    top->addWidget(Rg_Settlement);
    top->addStretch();
    auto* side = new QVBoxLayout;
    B_Compute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "B_Compute");
    // Print without an argument picks the kind's own template; the export callback passes on the
    // format chosen in the button's menu.
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat fmt) { Export(fmt); },
                             QStringLiteral("چاپ گزارش   Ctrl+P"));
    if (kind == TWorkReport::Range) {
        // The range report's two further prints lead the drop-down.
        QMenu* menu = B_Print->menu();
        // value(0) gives null for an empty menu instead of failing, and insertAction with a null
        // position appends, so the new entries land in either case.
        QAction* first = menu->actions().value(0);
        auto* detail = new QAction(QStringLiteral("چاپ گزارش با جزئيات"), menu);
        detail->setObjectName(QStringLiteral("A_PrintDetail"));
        connect(detail, &QAction::triggered, this, [this] { Print(QStringLiteral("Rep_PosDetailWork.fr3")); });
        auto* goods = new QAction(QStringLiteral("چاپ گزارش همراه با ليست کالاها"), menu);
        goods->setObjectName(QStringLiteral("A_PrintGoods"));
        connect(goods, &QAction::triggered, this, [this] { Print(QStringLiteral("Rep_FoPos_Kala.fr3")); });
        // Each insert goes directly before the former first entry, so the calls read in menu
        // order: detail, goods, separator, then the entries that were there.
        menu->insertAction(first, detail);
        menu->insertAction(first, goods);
        menu->insertSeparator(first);
    }
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    side->addWidget(B_Compute);
    side->addWidget(B_Print);
    side->addWidget(B_Back);
    side->addStretch();
    top->addLayout(side);
    root->addLayout(top);

    Pages = ui::Named(new QTabWidget(this), "Pages");
    auto* sales = new QWidget(Pages);
    auto* sl = new QVBoxLayout(sales);
    cxGrid1 = ui::Named(new grid::GridView(sales), "cxGrid1");
    QList<grid::GridColumn> cols = {
        {.field = QStringLiteral("R_NuOnDAte"), .caption = QStringLiteral("ش.فاکتور"), .width = 55},
        {.field = QStringLiteral("R_Nu"), .caption = QStringLiteral("ش.توالي"), .width = 55},
        {.field = QStringLiteral("R_FDate"), .caption = QStringLiteral("تاريخ"), .width = 75},
    };
    // A report shows the side its filter leaves open: the cashier's day lists the station of each
    // invoice, the station's day the cashier. The range report fixes both and shows neither
    // column.
    if (kind == TWorkReport::Cashier)
        cols << grid::GridColumn{.field = QStringLiteral("Ch_Name"), .caption = QStringLiteral("صندوق"), .width = 90};
    if (kind == TWorkReport::Station)
        cols << grid::GridColumn{.field = QStringLiteral("Chr_Name"), .caption = QStringLiteral("نام صندوقدار"), .width = 90};
    const bool range = kind == TWorkReport::Range;
    cols << grid::GridColumn{.field = QStringLiteral("Acc_Name"), .caption = QStringLiteral("نام خريدار"), .width = 130}
         << grid::GridColumn{.field = QStringLiteral("SumPrice"),
                             .caption = kind == TWorkReport::Station ? QStringLiteral("مبلغ کالاها") : QStringLiteral("مبلغ"),
                             .width = 90}
         << grid::GridColumn{.field = QStringLiteral("Tot_Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 70}
         << grid::GridColumn{.field = QStringLiteral("Sum_Tax"), .caption = QStringLiteral("ماليات"), .width = 70}
         << grid::GridColumn{.field = QStringLiteral("Tot_Af"), .caption = range ? QStringLiteral("افزاينده") : QStringLiteral("اضافات"),
                             .width = 70}
         << grid::GridColumn{.field = QStringLiteral("Tot_Ka"), .caption = range ? QStringLiteral("کاهنده") : QStringLiteral("کسورات"),
                             .width = 70}
         << grid::GridColumn{.field = QStringLiteral("Tot_Price"), .caption = QStringLiteral("جمع مبلغ"), .width = 100};
    // The field names must match the column aliases in ListStatement; a column renamed there has
    // to be renamed here as well.
    cxGrid1->SetColumns(cols);
    cxGrid1->SetDataSet(&MsList);
    cxGrid1->SetFilterRowVisible(true);
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    cxGrid1->SetExportName([this] { return ExportName(); });
    addLayoutMenu(cxGrid1);
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TFRepWork::OpenInvoice);
    sl->addWidget(cxGrid1, 1);
    auto* totals = new QGridLayout;
    // Each caption and amount pair takes two grid columns, so pair c lies in columns c * 2 and c *
    // 2 + 1: the fourth pair, c = 3, in 6 and 7. The lambda captures by reference and is only used
    // while the constructor runs.
    const auto total = [&](QGridLayout* into, int r, int c, const char* name, const QString& caption) {
        into->addWidget(new QLabel(caption, this), r, c * 2);
        QLabel* l = totalLabel(this, name);
        into->addWidget(l, r, c * 2 + 1);
        return l;
    };
    L_Count = total(totals, 0, 0, "L_Count", QStringLiteral("جمع اقلام :"));
    L_Takhfif = total(totals, 0, 1, "L_Takhfif", QStringLiteral("جمع تخفيف :"));
    L_Tax = total(totals, 0, 2, "L_Tax", QStringLiteral("جمع ماليات :"));
    L_Ka = total(totals, 0, 3, "L_Ka", QStringLiteral("جمع کسورات :"));
    L_Af = total(totals, 1, 0, "L_Af", QStringLiteral("جمع اضافات :"));
    L_SumPrice = total(totals, 1, 1, "L_SumPrice", QStringLiteral("جمع مبلغ کالاها:"));
    L_Total = total(totals, 1, 2, "L_Total", QStringLiteral("جمع کل فاکتورها :"));
    L_Count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
    sl->addLayout(totals);
    Pages->addTab(sales, QStringLiteral("فروش"));

    // cxGrid2 and the L_B labels exist only for this kind, which is why showTotals stops early
    // when L_BCount is null.
    if (kind == TWorkReport::Cashier) {
        auto* returns = new QWidget(Pages);
        auto* rl = new QVBoxLayout(returns);
        cxGrid2 = ui::Named(new grid::GridView(returns), "cxGrid2");
        // Three columns start hidden; the statement still supplies their fields, so they can be
        // shown without touching the SQL.
        cxGrid2->SetColumns({
            {.field = QStringLiteral("NuBFO"), .caption = QStringLiteral("ش.فاکتور"), .width = 60},
            {.field = QStringLiteral("BFO_ShDate"), .caption = QStringLiteral("تاريخ"), .width = 80},
            {.field = QStringLiteral("PBV_Cash_Code"), .caption = QStringLiteral("صندوق"), .width = 80},
            {.field = QStringLiteral("Acc_Name"), .caption = QStringLiteral("نام خريدار"), .width = 150},
            {.field = QStringLiteral("SumPrice"), .caption = QStringLiteral("مبلغ"), .width = 100},
            {.field = QStringLiteral("Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 80, .visible = false},
            {.field = QStringLiteral("Sum_Tax"), .caption = QStringLiteral("ماليات"), .width = 80},
            {.field = QStringLiteral("Tot_Af"), .caption = QStringLiteral("اضافات"), .width = 80, .visible = false},
            {.field = QStringLiteral("Tot_Ka"), .caption = QStringLiteral("کسورات"), .width = 80, .visible = false},
            {.field = QStringLiteral("Tot_price"), .caption = QStringLiteral("جمع مبلغ"), .width = 110},
        });
        cxGrid2->SetDataSet(&MsBList);
        cxGrid2->SetFilterRowVisible(true);
        cxGrid2->SetLayoutName(objectName(), QStringLiteral("cxGrid2"));
        addLayoutMenu(cxGrid2);
        // The returns have no invoice of their own in the viewer: the sales row's opens.
        connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &TFRepWork::OpenInvoice);
        rl->addWidget(cxGrid2, 1);
        auto* bt = new QGridLayout;
        L_BCount = total(bt, 0, 0, "L_BCount", QStringLiteral("جمع اقلام :"));
        L_BTax = total(bt, 0, 1, "L_BTax", QStringLiteral("جمع ماليات :"));
        L_BSumPrice = total(bt, 0, 2, "L_BSumPrice", QStringLiteral("جمع مبلغ کالاها:"));
        L_BTotal = total(bt, 0, 3, "L_BTotal", QStringLiteral("جمع کل فاکتورها :"));
        rl->addLayout(bt);
        Pages->addTab(returns, QStringLiteral("برگشت از فروش"));
    } else {
        // Only the sales page exists here, so a bar with a single tab would offer no choice.
        Pages->tabBar()->hide();
    }
    // Connected after the pages are added, because QTabWidget already signals a current page when
    // it gets its first tab. The first grid's layout is therefore restored by the constructor
    // itself.
    connect(Pages, &QTabWidget::currentChanged, this, &TFRepWork::pageShown);
    root->addWidget(Pages, 1);

    connect(B_Compute, &QPushButton::clicked, this, &TFRepWork::Compute);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // The table is local, but connect stores a copy of each function, so the shortcuts outlive it.
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::Key_F5), [this] { Compute(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); }},
        {QKeySequence(Qt::Key_Escape), [this] { CloseScreen(); }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        // The keys work only while the focus is in this window or one of its children, so another
        // open screen can use F5 or Esc for itself.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    // No query is open yet, so this fills every total with zero instead of leaving the boxes
    // blank.
    showTotals();
    ApplyDefaultGridStyle(this);
    // Each query is opened before its list reloads from it. Index -1 then leaves nothing chosen,
    // so the user has to pick an entry before check() lets a report run.
    TryDatabase(objectName(), {}, [this] {
        if (L_Cashier) {
            MsCashier.Open();
            L_Cashier->Reload();
            L_Cashier->setCurrentIndex(-1);
        }
        if (L_Cash) {
            MsCash.Open();
            L_Cash->Reload();
            L_Cash->setCurrentIndex(-1);
        }
    });
    // Runs after the columns and the default style are set, so that the saved layout has the last
    // word.
    cxGrid1->RestoreLayout();
    resize(1000, 640);
}

// Qt sends a show event each time the window is shown again; shown_ limits the focus and the
// opened list to the first time.
void TFRepWork::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    // The first list takes the keyboard; the station and range reports open it dropped down.
    ui::LookupBox* first = L_Cashier ? L_Cashier : L_Cash;
    first->setFocus();
    // Queued, so the list drops down only once the show event has been handled and control is back
    // in the event loop.
    if (kind_ != TWorkReport::Cashier)
        QMetaObject::invokeMethod(first, [first] { first->DropDown(); }, Qt::QueuedConnection);
}

// Index 1 can occur only in the cashier's report, the one kind that has a second page and so a
// cxGrid2.
void TFRepWork::pageShown(int index)
{
    (index == 0 ? cxGrid1 : cxGrid2)->RestoreLayout();
}

// Tests the boxes in the order they are filled in and stops at the first that fails, so the user
// sees one message and the focus lands where it applies. The kinds are kept apart because each
// touches boxes that are null in the others.
bool TFRepWork::check()
{
    // Returns false in every case, so that a caller can show, focus and leave in a single return.
    const auto refuse = [](QWidget* box, const QString& message) {
        ShowMsg(message);
        box->setFocus();
        return false;
    };
    switch (kind_) {
    case TWorkReport::Cashier:
        if (!L_Cashier->HasChoice())
            return refuse(L_Cashier, kMsgChooseCashier);
        if (!IsValidFarsiDate(E_date->text().trimmed()))
            return refuse(E_date, kMsgDayDate);
        return true;
    case TWorkReport::Station:
        if (!L_Cash->HasChoice())
            return refuse(L_Cash, kMsgChooseCash);
        if (!IsValidFarsiDate(E_date->text().trimmed()))
            return refuse(E_date, kMsgDayDate);
        return true;
    case TWorkReport::Range:
        break;
    }
    if (!L_Cashier->HasChoice())
        return refuse(L_Cashier, kMsgChooseCashier);
    if (!L_Cash->HasChoice())
        return refuse(L_Cash, kMsgChooseCash);
    if (!IsValidFarsiDate(E_Azdate->text().trimmed()))
        return refuse(E_Azdate, kMsgFromDate);
    if (!IsValidFarsiDate(E_TaDate->text().trimmed()))
        return refuse(E_TaDate, kMsgToDate);
    return true;
}

// Takes the copies that run() and Print work with. Typing in a box afterwards does not alter the
// listed report until Compute is called again. False means either a box was refused or the
// database work failed.
bool TFRepWork::Compute()
{
    if (!check())
        return false;
    // A list the kind does not have gives an empty string; that kind's condition has no parameter
    // for it.
    cashier_ = L_Cashier ? L_Cashier->KeyValue().toString() : QString();
    cash_ = L_Cash ? L_Cash->KeyValue().toString() : QString();
    if (kind_ == TWorkReport::Range) {
        az_ = FarsiStrToDate(E_Azdate->text().trimmed());
        ta_ = FarsiStrToDate(E_TaDate->text().trimmed());
    } else {
        // For a single day both ends are equal, so bind can fill Date from az_ just as it fills
        // AzDate.
        az_ = ta_ = FarsiStrToDate(E_date->text().trimmed());
    }
    // Says that the copies have been taken, not that the queries succeeded; SetSettlement relies
    // on it in that sense.
    computed_ = true;
    return run();
}

void TFRepWork::SetSettlement(int which)
{
    // Stored before the check, so a filter chosen while the boxes are still empty is kept and
    // applies to the next Compute.
    settlement_ = which == 1 ? Settled : which == 2 ? Unsettled : All;
    if (!check())
        return;
    // Before the first Compute there are no copies to query with, so this goes the whole way;
    // afterwards only the condition changes and run() is enough.
    if (!computed_) {
        Compute();
        return;
    }
    run();
}

// The text is appended directly to whereOf's condition, so it needs its leading space and AND. For
// All it is empty and the WHERE clause stays as it was.
QString TFRepWork::SettlementCondition() const
{
    switch (settlement_) {
    case Settled: return QStringLiteral(" AND h.Is_Paid");
    case Unsettled: return QStringLiteral(" AND NOT h.Is_Paid");
    case All: break;
    }
    return {};
}

// Feeds both the grid and the template's DailyWork set, so screen and paper show the same rows.
// OpenInvoice needs R_Nu from it. The three texts go in through one arg call, which replaces the
// markers in a single pass: a range of settled invoices ends in "... + 1 AND h.Is_Paid ORDER BY
// h.R_Date, h.R_Nu".
QString TFRepWork::ListStatement() const
{
    // The buyer's account joined outer: an invoice whose account is gone is listed with its
    // code, as the totals count it. The station's and the cashier's names come with every
    // report, so one template serves them all.
    return QStringLiteral("SELECT h.R_Nu, coalesce(btrim(a.Acc_Name), h.Debit_AccCode) AS Acc_Name, h.R_NuOnDate AS R_NuOnDAte, "
                          "h.R_FDate, h.SumPrice, h.UnTakhfif + h.SumTakhfif AS Tot_Takhfif, h.UnTakhfif + h.SumTakhfif AS Takhfif, "
                          "h.Sum_Tax, h.Tot_Af, h.Tot_Ka, %1 AS Tot_Price, h.R_ID, h.Debit_AccCode, h.TransAction_Code, "
                          "h.Cashier_Code, h.Cash_Code, c.Ch_Name, r.Chr_Name FROM dbo.H_Ravudu h "
                          "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = h.Debit_AccCode "
                          "LEFT JOIN dbo.Cash c ON c.Ch_Code = h.Cash_Code LEFT JOIN dbo.Cashier r ON r.Chr_Code = h.Cashier_Code "
                          "WHERE %2%3 ORDER BY h.R_Date, h.R_Nu")
        .arg(kTotal, whereOf(kind_), SettlementCondition());
}

// Uses the same condition and total expression as ListStatement; a filter changed in one alone
// would make the totals disagree with the rows. With no invoices SQL's sum gives NULL, which
// coalesce turns into 0, while count gives 0 by itself, so there is still one row to show.
QString TFRepWork::SumStatement() const
{
    return QStringLiteral("SELECT count(*)::integer AS num, coalesce(sum(h.SumPrice), 0) AS sumprice, "
                          "coalesce(sum(h.UnTakhfif + h.SumTakhfif), 0) AS sumtakhfif, coalesce(sum(h.Sum_Tax), 0) AS SumTax, "
                          "coalesce(sum(h.Tot_Af), 0) AS SumAf, coalesce(sum(h.Tot_Ka), 0) AS SumKa, "
                          "coalesce(sum(%1), 0) AS TotPrice FROM dbo.H_Ravudu h WHERE %2%3")
        .arg(kTotal, whereOf(kind_), SettlementCondition());
}

// Fills whichever parameters the statement has, by name and without regard to case, so one
// function serves all four queries. Whole names are compared, so Cash does not also catch Cashier.
// A name not listed here is left unset.
void TFRepWork::bind(db::Query& q) const
{
    for (int i = 0; i < q.Params().Count(); ++i) {
        db::Param& p = q.Params()[i];
        const QString n = p.Name();
        if (n.compare(u"Cashier", Qt::CaseInsensitive) == 0)
            p.SetAsString(cashier_);
        else if (n.compare(u"Cash", Qt::CaseInsensitive) == 0)
            p.SetAsString(cash_);
        else if (n.compare(u"Date", Qt::CaseInsensitive) == 0 || n.compare(u"AzDate", Qt::CaseInsensitive) == 0)
            p.SetAsDate(az_);
        else if (n.compare(u"TaDate", Qt::CaseInsensitive) == 0)
            p.SetAsDate(ta_);
    }
}

bool TFRepWork::run()
{
    // The result tells Compute's caller whether the database work went through.
    return TryDatabase(objectName(), {}, [this] {
        MsList.Close();
        MsSum.Close();
        // The new text must be in place before bind, which walks the parameters of the current
        // statement, and the values must be bound before Open.
        MsList.SetSQL(ListStatement());
        MsSum.SetSQL(SumStatement());
        bind(MsList);
        bind(MsSum);
        MsList.Open();
        MsSum.Open();
        if (kind_ == TWorkReport::Cashier) {
            // The returns the cashier paid out that day, whatever the settlement.
            MsBList.Close();
            MsBSum.Close();
            // Shared by the list and the sums of the returns, so both cover the same set. The day
            // is cut as in whereOf, but by the date of the return.
            const QString returns = QStringLiteral(
                "FROM dbo.Pos_BVajh p JOIN dbo.H_BFO b ON b.Id_BFO = p.HBFO_Id "
                "WHERE p.PBV_Cashier_Code = CAST(:Cashier AS text) AND b.BFO_Date >= CAST(:Date AS date) "
                "AND b.BFO_Date < CAST(:Date AS date) + 1");
            // The same database function as in kTotal, written out again because the columns here
            // come from dbo.H_BFO under the alias b.
            const QString total =
                QStringLiteral("dbo._RavuduTotal(b.Sum_Price, b.UnTakhfif, b.Sum_Takhfif, b.Sum_Tax, b.Tot_Af, b.Tot_Ka)");
            // One row a return, its payment lines summed.
            MsBList.SetSQL(QStringLiteral(
                "SELECT x.*, coalesce(btrim(a.Acc_Name), x.Credit_AccCode) AS Acc_Name FROM ("
                "SELECT b.Id_BFO, b.NuBFO, b.BFO_ShDate, b.Credit_AccCode, b.Sum_Takhfif AS SumTakhfif, b.Sum_Price AS SumPrice, "
                "b.UnTakhfif, b.UnTakhfif + b.Sum_Takhfif AS Takhfif, b.Sum_Tax, b.Tot_Af, b.Tot_Ka, %1 AS Tot_price, "
                "sum(p.PBV_Price) AS PBV_Price, min(p.PBV_Date) AS PBV_Date, min(p.PBV_Cash_Code) AS PBV_Cash_Code "
                "%2 GROUP BY b.NuBFO) x LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = x.Credit_AccCode ORDER BY x.NuBFO")
                               .arg(total, returns));
            // The join repeats a return for each of its payment lines, so the inner query first
            // brings it back to one row. A return of 100 paid in lines of 60 and 40 joins to two
            // rows of 100; grouped, it adds 100 to sumprice and 1 to num, where a direct sum would
            // give 200 and 2.
            MsBSum.SetSQL(QStringLiteral("SELECT count(*)::integer AS num, coalesce(sum(y.Sum_Price), 0) AS sumprice, "
                                         "coalesce(sum(y.Sum_Tax), 0) AS SumTax, coalesce(sum(y.Tot), 0) AS TotPrice FROM ("
                                         "SELECT b.Sum_Price, b.Sum_Tax, %1 AS Tot %2 GROUP BY b.NuBFO) y")
                              .arg(total, returns));
            bind(MsBList);
            bind(MsBSum);
            MsBList.Open();
            MsBSum.Open();
        }
        // Comes last, when every query it reads has been opened with the new values.
        showTotals();
    });
}

void TFRepWork::showTotals()
{
    // Active is asked first, so a query that was never opened is not asked for its rows; the
    // constructor calls this in that state.
    const bool has = MsSum.Active() && !MsSum.IsEmpty();
    const auto money = [&](QLabel* l, const char16_t* f) { l->setText(has ? footerText(MsSum, f) : grid::FormatNumber(kRial, QStringLiteral("0"))); };
    L_Count->setText(has ? MsSum.FieldByName(u"num").AsString() : QStringLiteral("0"));
    money(L_Takhfif, u"sumtakhfif");
    money(L_Tax, u"SumTax");
    money(L_Ka, u"SumKa");
    money(L_Af, u"SumAf");
    money(L_SumPrice, u"sumprice");
    money(L_Total, u"TotPrice");
    // The labels for returns are created together, so testing one of them stands for all.
    if (!L_BCount)
        return;
    const bool bhas = MsBSum.Active() && !MsBSum.IsEmpty();
    const auto bmoney = [&](QLabel* l, const char16_t* f) {
        l->setText(bhas ? footerText(MsBSum, f) : grid::FormatNumber(kRial, QStringLiteral("0")));
    };
    L_BCount->setText(bhas ? MsBSum.FieldByName(u"num").AsString() : QStringLiteral("0"));
    bmoney(L_BTax, u"SumTax");
    bmoney(L_BSumPrice, u"sumprice");
    bmoney(L_BTotal, u"TotPrice");
}

// Opens the invoice of the sales list's current row, whichever grid was double-clicked; an
// unopened or empty list makes it do nothing.
void TFRepWork::OpenInvoice()
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    // At a station, the cashier's own capability; the back office's context is a
    // supervisor's, and there the viewer's rights decide.
    const TPosCashierContext& ctx = PosCashierContext;
    // Refuses only when all four conditions hold: the QXPOS edition, a cashier signed in, not a
    // supervisor, and without the capability. If any one fails, for instance because the context
    // is empty, the viewer is opened.
    if (Edition().compare(u"QXPOS", Qt::CaseInsensitive) == 0 && !ctx.IsEmpty() && !ctx.Supervisor
        && !ctx.Can(TCapability::P_SeeAllInvoices)) {
        ShowMsg(kMsgNoViewRight);
        return;
    }
    const int number = MsList.FieldByName(u"R_Nu").AsInteger();
    // An open viewer is freed and a new one shows this invoice.
    if (TScreenOpener* opener = ScreenOpener())
        OpenRetailInvoice(*opener, number);
}

QString TFRepWork::ExportName() const { return rowOf(kind_).exportName; }

// cxGrid1 exists in every kind, so the export needs no case distinction.
void TFRepWork::Export(grid::ExportFormat format) { ExportUnderSwitch(*cxGrid1, format, this); }

// Prints what was last computed and returns false when there is nothing to print or the template
// does not load. An empty templateFile stands for the kind's own template; the range report's
// extra menu entries pass another.
bool TFRepWork::Print(const QString& templateFile)
{
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgNothingToPrint);
        return false;
    }
    const QString file = templateFile.isEmpty() ? rowOf(kind_).templateFile : templateFile;
    if (!FDM1->LoadReport(file))
        return false;
    report::Report& r = FDM1->frxReport1;
    // Templates differ in the data sets they hold, so each one is looked up before it is filled
    // and a missing one is passed over.
    const QStringList sets = r.DataSetNames();
    const auto has = [&](const QString& name) { return sets.contains(name, Qt::CaseInsensitive); };
    const auto fill = [&](const QString& name) {
        db::ParamList& p = r.Params(name);
        // Sets a parameter only if the data set has it, so the same five calls suit the day
        // reports and the range report alike.
        const auto set = [&](QStringView param, const QVariant& v) {
            if (db::Param* x = p.Find(param))
                x->SetValue(v);
        };
        set(u"Cashier", cashier_);
        set(u"Cash", cash_);
        set(u"Date", az_);
        set(u"AzDate", az_);
        set(u"TaDate", ta_);
    };
    if (has(QStringLiteral("DailyWork"))) {
        // The statement is replaced first and fill follows, so that the values go to the
        // parameters of the new text.
        r.SetDataSetSQL(QStringLiteral("DailyWork"), ListStatement());
        fill(QStringLiteral("DailyWork"));
    }
    if (has(QStringLiteral("DailySum"))) {
        r.SetDataSetSQL(QStringLiteral("DailySum"), SumStatement());
        fill(QStringLiteral("DailySum"));
    }
    r.SetObjectText(QStringLiteral("MDate"), DateToFarsiStr(az_));
    // A single day has no end date to print, so this text is set only for a range.
    if (kind_ == TWorkReport::Range)
        r.SetObjectText(QStringLiteral("MTaDate"), DateToFarsiStr(ta_));
    r.SetObjectText(QStringLiteral("MCash"), L_Cash ? L_Cash->currentText() : QString());
    r.SetObjectText(QStringLiteral("MCashier"), L_Cashier ? L_Cashier->currentText() : QString());
    r.SetVariable(QStringLiteral("Type"), rowOf(kind_).type);
    // Here the template keeps its own SQL and only receives the day and the cashier, under the
    // name ChrCode instead of Cashier. ShowBFO is set only in this branch.
    if (kind_ == TWorkReport::Cashier && has(QStringLiteral("BFO"))) {
        db::ParamList& p = r.Params(QStringLiteral("BFO"));
        if (db::Param* x = p.Find(u"Date"))
            x->SetValue(az_);
        if (db::Param* x = p.Find(u"ChrCode"))
            x->SetValue(cashier_);
        r.SetVariable(QStringLiteral("ShowBFO"), 1);
    }
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    return true;
}

// Gives Enter the role of a next-field key and, at the last box, of computing. Returning true uses
// the key up, so neither the box nor the dialog acts on it as well; all other keys and events go
// to the base class. A box the kind lacks is null and never equals o.
bool TFRepWork::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (!isEnter(k))
        return TQxForm::eventFilter(o, e);
    // Without a choice the key is still used up and the focus stays, so the user cannot pass the
    // list by with Enter.
    if (o == L_Cashier) {
        // The cast is needed because the two branches are pointers to different widget classes;
        // QWidget is their common base.
        if (L_Cashier->HasChoice())
            (kind_ == TWorkReport::Range ? static_cast<QWidget*>(L_Cash) : E_date)->setFocus();
        return true;
    }
    if (o == L_Cash) {
        if (L_Cash->HasChoice())
            (kind_ == TWorkReport::Range ? E_Azdate : E_date)->setFocus();
        return true;
    }
    // A date never typed is passed over silently here, while F5 on the same box reaches check()
    // and brings up its message.
    if (o == E_date) {
        if (E_date->text().trimmed() != kNoDate)
            Compute();
        return true;
    }
    if (o == E_Azdate) {
        E_TaDate->setFocus();
        return true;
    }
    // The last box of the range report; Compute checks all four boxes, so a list skipped with the
    // mouse is caught here.
    if (o == E_TaDate) {
        Compute();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterWorkReportScreens()
{
    // One class stands behind three registered names. Each factory captures k by value, since it
    // is called long after the loop variable is gone, and the kind it holds decides which report
    // the new window becomes.
    for (TWorkReport k : {TWorkReport::Cashier, TWorkReport::Station, TWorkReport::Range})
        RegisterForm(QString::fromLatin1(rowOf(k).className), [k](QWidget* owner) -> QWidget* { return new TFRepWork(owner, k); },
                     &TFRepWork::staticMetaObject);
}
