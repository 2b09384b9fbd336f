/*
 * Shows four stock and value reports for goods on the hidden-tab pages of one form: stock at a
 * date, value at a date, a comparison of valuation methods, and a cost list. A registered action
 * picks the page index and then runs PAGE_KOLChange, and that index selects the captions, grid,
 * query and report group everywhere else. Each calculation brings the cost states up to date,
 * fills its query's parameters from the page's fields and opens it into the grid. TEST_MOD, shared
 * by the pages, marks inputs changed since the last calculation, so that printing calculates again
 * first.
 */
#include "reports/inventory/URepArzeshKala.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/UWarehouseReportParts.h"

#include <QFrame>
#include <QGridLayout>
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

// Read through a function so that FDM1 is looked up at the moment of use. FDM1 has to exist before
// a form of this class is constructed, because the constructor hands this connection to the
// queries.
db::Connection& valueDb() { return FDM1->MSConnection1; }

// Indexed by the page number, so the order must match the addTab calls in the constructor: 0
// stock, 1 value, 2 comparison, 3 cost list.
const char* const kPageCaptions[] = {"گزارش موجودي کالا در يک تاريخ خاص", "گزارش ارزش ريالي کالا در يک تاريخ خاص",
                                     "مقايسه ارزش کالاهاي موجود در تمام انبارها", "گزارش بهاي تمام شده كالاهاي موجود"};
// The report group offered for printing, indexed by page number like the captions.
const char* const kReportGroups[] = {"RepKala_Mojody", "RepKala_Arzesh", "RepKala_Moghaese", "RepKalaCostList"};
// Indexed by the chosen item of RadioGroup1, so both lists must keep one order: average is A, FIFO
// is F, LIFO is L and last purchase is P.
const char* const kArzeshCodes[] = {"A", "F", "L", "P"};

// The stock rows at a date with their warehouse, goods and shelf; the count in boxes to two
// decimals, empty without a box size. An empty filter is no filter.
const QString kStockSql = QStringLiteral(
    "SELECT s.A_Code, s.A_Name, s.K_Code, s.K_Name1, s.Mojodi_Qty, s.K_NuInBox, s.AP_Name, s.NuBox\n"
    "FROM dbo.Rep_MojodiOnDate(CAST(:A_Code AS text), CAST(:K_Code AS text), CAST(:Requested_Date AS date),\n"
    "                          CAST(:Today AS date), CAST(:K_Group AS text), CAST(:K_GroupItem AS text),\n"
    "                          CAST(:K_Sazandeh AS text), NULL, NULL, NULL, NULL, CAST(:ProKind AS text),\n"
    "                          CAST(:ProCode AS integer)) s");

} // namespace

// Stands outside the unnamed namespace so that other units can link to it. It returns a reference
// to a namespace-scope constant, so it must not be called from another unit's static
// initialisation, where the constant may not be constructed yet.
const QString& StockAtDateStatement() { return kStockSql; }

namespace {

// The function supplies code, quantity and value, and the join adds the name; being an inner join,
// it drops a code without a KalaId row. The code as second sort key keeps goods of equal name in a
// fixed order.
const QString kValueSql = QStringLiteral(
    "SELECT a.K_Code, k.K_Name1, a.Mojodi, a.Arzesh\n"
    "FROM dbo.Arzesh_Kala(CAST(:A_Code AS text), CAST(:K_Code AS text), CAST(:InDate AS date), CAST(:Arzesh_Kind AS text),\n"
    "                     CAST(:Today AS date), CAST(:K_Group AS text), CAST(:K_GroupItem AS text), CAST(:K_Sazandeh AS text),\n"
    "                     NULL, NULL, NULL, NULL) a\n"
    "JOIN dbo.KalaId k ON k.K_Code = a.K_Code\n"
    "ORDER BY k.K_Name1, a.K_Code");

// Takes a single parameter and no filters: the page compares the average, FIFO and LIFO values of
// each goods item side by side.
const QString kCompareSql = QStringLiteral(
    "SELECT l.K_Code, k.K_Name1, l.Mojodi, l.Ave, l.Fifo, l.Lifo\n"
    "FROM dbo.Arzesh_List(CAST(:ArzeshKind AS text)) l JOIN dbo.KalaId k ON k.K_Code = l.K_Code\n"
    "ORDER BY k.K_Name1, l.K_Code");

// Has no parameters, which is why dxButton8Click can simply reopen it.
const QString kCostSql = QStringLiteral("SELECT c.K_Code, c.K_Name1, c.FixInventory, c.arzesh FROM dbo.usp_KalaCostList() c "
                                        "ORDER BY c.K_Name1, c.K_Code");

// The active goods the session's user sees by the company's display code and name; on the
// stock page those the chosen warehouse holds.
const QString kValueGoodsSql = QStringLiteral(
    "SELECT k.K_Code,\n"
    "       CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode\n"
    "            ELSE k.K_Code END AS K_UserCode,\n"
    "       CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END AS K_Name1\n"
    "FROM dbo.KalaId k\n"
    "WHERE k.Active AND dbo.SessionSeesGoods(k.K_Code)\n"
    "  AND (CAST(:A_Code AS text) IS NULL OR EXISTS (SELECT 1 FROM dbo.Inventory i\n"
    "                                                WHERE i.K_Code = k.K_Code AND i.A_Code = CAST(:A_Code AS text)))\n"
    "ORDER BY 3, 1");

// AlignLeading follows the layout direction, so in this right-to-left form the captions stand at
// the right edge.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

// Builds a chooser with one visible column that yields the key column as its value. It is
// clearable because an empty chooser means "no filter", and the user must be able to return to
// that. The warehouse choosers are built by hand instead, since they list two columns.
ui::LookupBox* lookup(QWidget* parent, const char* name, db::Query& q, const QString& key, const QString& shown,
                      const QString& title)
{
    auto* b = ui::Named(new ui::LookupBox(parent), name);
    b->SetListSource(&q, key, shown, {{shown, title}});
    b->SetClearable(true);
    b->setMinimumWidth(b->fontMetrics().averageCharWidth() * 24);
    return b;
}

// Common setup for the four result grids: read-only, bound to its query, with a filter row and the
// grid menu. Footers are switched on by the pages that have column sums.
grid::GridView* resultGrid(QWidget* parent, const char* name, db::Query& q, const QList<grid::GridColumn>& columns)
{
    auto* g = ui::Named(new grid::GridView(parent), name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->SetDataSet(&q);
    g->SetColumns(columns);
    g->SetFilterRowVisible(true);
    grid::InstallGridMenu(*g);
    return g;
}

// A lookup's key, or null for none (the server's own default: no filter).
QVariant keyOf(const ui::LookupBox* b) { return b->HasChoice() ? b->KeyValue() : QVariant(); }
// Turns the text of a goods label into a filter value: blank or only spaces gives null, which the
// SQL takes as no filter, and " 105 " gives "105".
QVariant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

} // namespace

// Queries get their connection and SQL before the pages are built, because the page builders pass
// them on to choosers and grids. Nothing is read from the database here; the lists are opened at
// the first show.
TFRepArzeshKala::TFRepArzeshKala(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepArzeshKala"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    // Level 1 rows of GI_Kala are the groups, and level 2 rows with the group's code in GI_PCode
    // are its sections. The section query exists twice, MsItem for the stock page and MsItem1 for
    // the value page, so that a group chosen on one page leaves the other page's sections alone.
    // The group and maker lists depend on no choice and are shared.
    for (auto [q, sql] : {std::pair{&MsGroup, "SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Name"},
                          std::pair{&MsItem, "SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :GI_PCode ORDER BY GI_Name"},
                          std::pair{&MsItem1, "SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :GI_PCode ORDER BY GI_Name"},
                          std::pair{&MSMaker, "SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY SZ_Name"},
                          std::pair{&MsBoExh, "SELECT ExhRID, ExhName FROM dbo.BoExhibitors ORDER BY ExhName"}}) {
        q->SetConnection(&valueDb());
        q->SetSQL(QString::fromUtf8(sql));
    }
    PAGE_KOL = ui::Named(new QTabWidget(this), "PAGE_KOL");
    // Without the tab bar the user cannot switch pages; the page comes from the action that opened
    // the screen.
    PAGE_KOL->tabBar()->hide();
    // The order of these four calls fixes the page numbers used in every switch and in the caption
    // and report arrays. A new page belongs at the end, with those places extended.
    PAGE_KOL->addTab(stockPage(), QStringLiteral("PAGE_KALA_MOJODY"));
    PAGE_KOL->addTab(valuePage(), QStringLiteral("PAGE_KALA_ARZESH"));
    PAGE_KOL->addTab(comparisonPage(), QStringLiteral("PAGE_KALA_MOGHAESE"));
    PAGE_KOL->addTab(costPage(), QStringLiteral("Page_KalaCostList"));
    root->addWidget(PAGE_KOL);

    // The goods panel.
    PKala = new TGoodsChooser(this);
    PKala->PatternSearch = true;
    PKala->EmptyMessage = kMsgArzeshNoGoods;
    // The panel's query is set up once; OpenGoodsPanel changes its A_Code parameter before each
    // opening.
    PKala->MsKalaId.SetConnection(&valueDb());
    PKala->MsKalaId.SetSQL(kValueGoodsSql);
    // The page is read when the choice arrives, not when the connection is made. The panel opens
    // on pages 0 and 1 alone, so anything other than 0 means the value page here.
    connect(PKala, &TGoodsChooser::Chosen, this, [this](const QString& code, const QString& name) {
        const int page = PAGE_KOL->currentIndex();
        (page == 0 ? L_CODE_KALA_DATE : L_CODE_KALA_ARZESH)->setText(code);
        (page == 0 ? L_NAME_KALA_DATE : L_NAME_KALA_ARZESH)->setText(name);
        (page == 0 ? DATE_DATE : DATE_ARZESH)->setFocus();
        // The calculation comes after the labels are filled, since it reads the goods code from
        // them, and after the focus is set, since a refused check moves the focus to the field
        // that needs correction.
        if (page == 0)
            B_PISH_DATEClick();
        else
            B_PISH_ARZESHClick();
    });
    connect(PKala, &TGoodsChooser::Closed, this, [this] { currentGrid()->setFocus(); });
    resize(900, 640);
}

// Builds page 0 and connects its inputs. The filters are read from the widgets when
// B_PISH_DATEClick runs, so most handlers here only move the focus, enable a box or mark a change.
QWidget* TFRepArzeshKala::stockPage()
{
    auto* page = ui::Named(new QWidget(this), "PAGE_KALA_MOJODY");
    auto* v = new QVBoxLayout(page);
    auto* g = new QGridLayout;
    L_DATE_NOW_DATE = ui::Named(new QLabel(page), "L_DATE_NOW_DATE");
    DATE_DATE = ui::Named(new ui::SolarDateEdit(page), "DATE_DATE");
    // The form is right-to-left, but a date of digits and separators must read left to right.
    DATE_DATE->setLayoutDirection(Qt::LeftToRight);
    LOOKUP_DATE = ui::Named(new ui::LookupBox(page), "LOOKUP_DATE");
    // The warehouse list belongs to FDM1 and also feeds Co_Anbar on the value page; showEvent
    // reopens it.
    LOOKUP_DATE->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                               {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")}, {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    LOOKUP_DATE->SetClearable(true);
    LOOKUP_DATE->setMinimumWidth(LOOKUP_DATE->fontMetrics().averageCharWidth() * 30);
    // These labels are more than display: their text is the goods filter that calculation and
    // printing read back. A double-click on either opens the goods panel through eventFilter.
    L_CODE_KALA_DATE = NewGoodsLabel(page, "L_CODE_KALA_DATE", this);
    L_NAME_KALA_DATE = NewGoodsLabel(page, "L_NAME_KALA_DATE", this);
    CxGroup = lookup(page, "CxGroup", MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), QStringLiteral("گروه"));
    CxItem = lookup(page, "CxItem", MsItem, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), QStringLiteral("بخش"));
    CxSazande = lookup(page, "CxSazande", MSMaker, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"), QStringLiteral("سازنده"));
    // Stays disabled until groupChosen has loaded the sections of a chosen group.
    CxItem->setEnabled(false);
    // Item 0 is the inside supplier and item 1 the outside one; B_PISH_DATEClick turns them into
    // "I" and "E", so the order matters.
    RzRadioGroup1 = new ui::RadioGroup(QStringLiteral(" تامین کننده "), {QStringLiteral("داخلی"), QStringLiteral("خارجی")}, page,
                                       Qt::Horizontal);
    RzRadioGroup1->setObjectName(QStringLiteral("RzRadioGroup1"));
    RzRadioGroup1->SetItemIndex(0);
    CxBoExh = lookup(page, "CxBoExh", MsBoExh, QStringLiteral("ExhRID"), QStringLiteral("ExhName"), QStringLiteral("تامین کننده"));
    CxBoExh->setEnabled(false);
    g->addWidget(caption(QStringLiteral("تاريخ روز :"), page), 0, 0);
    g->addWidget(L_DATE_NOW_DATE, 0, 1);
    g->addWidget(caption(QStringLiteral("نام انبار :"), page), 0, 2);
    g->addWidget(LOOKUP_DATE, 0, 3);
    g->addWidget(caption(QStringLiteral("موجودي در تاريخ :"), page), 0, 4);
    g->addWidget(DATE_DATE, 0, 5);
    g->addWidget(caption(QStringLiteral("کد کالا :"), page), 1, 0);
    g->addWidget(L_CODE_KALA_DATE, 1, 1);
    g->addWidget(caption(QStringLiteral("نام کالا :"), page), 1, 2);
    g->addWidget(L_NAME_KALA_DATE, 1, 3, 1, 3);
    g->addWidget(caption(QStringLiteral("گروه :"), page), 2, 0);
    g->addWidget(CxGroup, 2, 1);
    g->addWidget(caption(QStringLiteral("بخش :"), page), 2, 2);
    g->addWidget(CxItem, 2, 3);
    g->addWidget(caption(QStringLiteral("سازنده :"), page), 2, 4);
    g->addWidget(CxSazande, 2, 5);
    g->addWidget(RzRadioGroup1, 3, 0, 1, 2);
    g->addWidget(caption(QStringLiteral("تامین کننده :"), page), 3, 2);
    g->addWidget(CxBoExh, 3, 3);
    v->addLayout(g);
    auto* buttons = new QHBoxLayout;
    B_PISH_DATE = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادير   F5"), page), "B_PISH_DATE");
    B_JAP_DATE = NewPrintButton(page, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                                QStringLiteral("چاپ گزارش Ctrl+P"));
    B_JAP_DATE->setObjectName(QStringLiteral("B_JAP_DATE"));
    // The chart entry is added only if the print button came with a menu. The comparison and cost
    // pages do not add it, and ExportToChartClick returns at once for them.
    if (QMenu* m = B_JAP_DATE->menu())
        m->addAction(QStringLiteral("نمايش نموداري گزارش"), this, &TFRepArzeshKala::ExportToChartClick);
    buttons->addStretch(1);
    buttons->addWidget(B_PISH_DATE);
    buttons->addWidget(B_JAP_DATE);
    v->addLayout(buttons);
    MsRep.SetConnection(&valueDb());
    MsRep.SetSQL(kStockSql);
    MsRep.SetWholeRead(true);   // every goods item of every warehouse: 600,000 rows at most
    // Whether NuBox is shown is settled in PAGE_KOLChange, from the company options.
    cxGrid1 = resultGrid(page, "cxGrid1", MsRep,
                         {{QStringLiteral("NuBox"), QStringLiteral("تعداد در بسته"), 90, false, true},
                          {QStringLiteral("Mojodi_Qty"), QStringLiteral("موجودي"), 110, true, true},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                          {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 100, true, true},
                          {QStringLiteral("AP_Name"), QStringLiteral("نام قفسه"), 110, true, true},
                          {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 160, true, true}});
    v->addWidget(cxGrid1, 1);
    auto* keys = new QHBoxLayout;
    auto* kAnbar = NewHeaderKey(QStringLiteral("F3 = انتخاب انبار"), page, "K_Anbar_Date");
    auto* kKala = NewHeaderKey(QStringLiteral(" F2 = انتخاب كالا"), page, "K_Kala_Date");
    keys->addWidget(kAnbar, 1);
    keys->addWidget(kKala, 1);
    v->addLayout(keys);

    connect(B_PISH_DATE, &QPushButton::clicked, this, &TFRepArzeshKala::B_PISH_DATEClick);
    connect(kKala, &QPushButton::clicked, this, &TFRepArzeshKala::OpenGoodsPanel);
    connect(kAnbar, &QPushButton::clicked, this, [this] {
        LOOKUP_DATE->setFocus();
        LOOKUP_DATE->DropDown();
    });
    // Qt emits textEdited for typing by the user, not for text set by code, so putting today's
    // date into the field with setText would not count as a change.
    connect(DATE_DATE, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    connect(LOOKUP_DATE, &ui::LookupBox::Chosen, this, [this] { TEST_MOD = true; });
    // Each page passes its own group, section, section query and maker; the four must belong to
    // the same page, or the wrong section list would be reloaded.
    connect(CxGroup, &ui::LookupBox::Chosen, this, [this] { groupChosen(CxGroup, CxItem, MsItem, CxSazande); });
    // The supplier can be chosen only for outside supply. Going back to item 0 disables the box
    // but keeps its choice, which does no harm because the calculation then sends null for
    // ProCode.
    connect(RzRadioGroup1, &ui::RadioGroup::Changed, this, [this](int i) {
        CxBoExh->setEnabled(i == 1);
        if (i == 1)
            CxBoExh->setFocus();
    });
    // eventFilter needs to see the keys of these widgets before they do, to move the focus on.
    for (QWidget* w : {static_cast<QWidget*>(LOOKUP_DATE), static_cast<QWidget*>(DATE_DATE), static_cast<QWidget*>(CxGroup),
                       static_cast<QWidget*>(CxItem)})
        w->installEventFilter(this);
    return page;
}

// Builds page 1, parallel to the stock page but with a valuation method in place of the supplier
// and with sums in the grid.
QWidget* TFRepArzeshKala::valuePage()
{
    auto* page = ui::Named(new QWidget(this), "PAGE_KALA_ARZESH");
    auto* v = new QVBoxLayout(page);
    auto* g = new QGridLayout;
    L_DATE_NOW_ARZESH = ui::Named(new QLabel(page), "L_DATE_NOW_ARZESH");
    DATE_ARZESH = ui::Named(new ui::SolarDateEdit(page), "DATE_ARZESH");
    DATE_ARZESH->setLayoutDirection(Qt::LeftToRight);
    Co_Anbar = ui::Named(new ui::LookupBox(page), "Co_Anbar");
    Co_Anbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                            {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")}, {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    Co_Anbar->SetClearable(true);
    Co_Anbar->setMinimumWidth(Co_Anbar->fontMetrics().averageCharWidth() * 30);
    L_CODE_KALA_ARZESH = NewGoodsLabel(page, "L_CODE_KALA_ARZESH", this);
    L_NAME_KALA_ARZESH = NewGoodsLabel(page, "L_NAME_KALA_ARZESH", this);
    CO_Group = lookup(page, "CO_Group", MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), QStringLiteral("گروه"));
    // Uses MsItem1, not MsItem, so its sections follow CO_Group alone.
    CO_Item = lookup(page, "CO_Item", MsItem1, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), QStringLiteral("بخش"));
    CO_Maker = lookup(page, "CO_Maker", MSMaker, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"), QStringLiteral("سازنده"));
    CO_Item->setEnabled(false);
    // The order of the items must match kArzeshCodes, since arzeshCode uses the item's index to
    // pick the code. "FIFO" at index 1, for example, becomes F.
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("نحوه ارزش گذاري : "),
                                     {QStringLiteral("ميانگين"), QStringLiteral("FIFO"), QStringLiteral("LIFO"), QStringLiteral("آخرین خرید")},
                                     page, Qt::Horizontal);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItemIndex(0);
    g->addWidget(caption(QStringLiteral("تاريخ روز :"), page), 0, 0);
    g->addWidget(L_DATE_NOW_ARZESH, 0, 1);
    g->addWidget(caption(QStringLiteral("نام انبار :"), page), 0, 2);
    g->addWidget(Co_Anbar, 0, 3);
    g->addWidget(caption(QStringLiteral("ارزش در تاريخ :"), page), 0, 4);
    g->addWidget(DATE_ARZESH, 0, 5);
    g->addWidget(caption(QStringLiteral("کد کالا :"), page), 1, 0);
    g->addWidget(L_CODE_KALA_ARZESH, 1, 1);
    g->addWidget(caption(QStringLiteral("نام کالا :"), page), 1, 2);
    g->addWidget(L_NAME_KALA_ARZESH, 1, 3, 1, 3);
    g->addWidget(caption(QStringLiteral("گروه :"), page), 2, 0);
    g->addWidget(CO_Group, 2, 1);
    g->addWidget(caption(QStringLiteral("بخش :"), page), 2, 2);
    g->addWidget(CO_Item, 2, 3);
    g->addWidget(caption(QStringLiteral("سازنده :"), page), 2, 4);
    g->addWidget(CO_Maker, 2, 5);
    g->addWidget(RadioGroup1, 3, 0, 1, 6);
    v->addLayout(g);
    auto* note = new QLabel(QStringLiteral("توجه: اين گزارش براي کالاهايي که موجودي آنها به واسطه ثبت رسيد يا حواله انبار با موجودي "
                                           "واقعي برابري ندارند، مقادير صحيحي باز نمي گرداند"),
                            page);
    note->setWordWrap(true);
    v->addWidget(note);
    auto* buttons = new QHBoxLayout;
    B_PISH_ARZESH = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادير   F5"), page), "B_PISH_ARZESH");
    B_JAP_ARZESH = NewPrintButton(page, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                                  QStringLiteral("چاپ گزارش Ctrl+P"));
    B_JAP_ARZESH->setObjectName(QStringLiteral("B_JAP_ARZESH"));
    if (QMenu* m = B_JAP_ARZESH->menu())
        m->addAction(QStringLiteral("نمايش نموداري گزارش"), this, &TFRepArzeshKala::ExportToChartClick);
    buttons->addStretch(1);
    buttons->addWidget(B_PISH_ARZESH);
    buttons->addWidget(B_JAP_ARZESH);
    v->addLayout(buttons);
    MsRepArzesh.SetConnection(&valueDb());
    MsRepArzesh.SetSQL(kValueSql);
    MsRepArzesh.SetWholeRead(true);
    // Value and quantity carry a Sum, which the footer switched on below displays.
    cxGrid2 = resultGrid(page, "cxGrid2", MsRepArzesh,
                         {{QStringLiteral("Arzesh"), QStringLiteral("ارزش ريالي"), 160, true, true, grid::SummaryKind::Sum,
                           QStringLiteral("###,###,###,###,###,###,###.ريال")},
                          {QStringLiteral("Mojodi"), QStringLiteral("تعداد موجودي"), 110, true, true, grid::SummaryKind::Sum},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true},
                          {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 100, true, true}});
    cxGrid2->SetFooterVisible(true);
    v->addWidget(cxGrid2, 1);
    auto* keys = new QHBoxLayout;
    auto* kSearch = NewHeaderKey(QStringLiteral("Shift+F = جستجوي کالا"), page, "K_Search_Arzesh");
    auto* kKala = NewHeaderKey(QStringLiteral("F2 = انتخاب کالا"), page, "K_Kala_Arzesh");
    keys->addWidget(kSearch, 1);
    keys->addWidget(kKala, 1);
    v->addLayout(keys);

    connect(B_PISH_ARZESH, &QPushButton::clicked, this, &TFRepArzeshKala::B_PISH_ARZESHClick);
    connect(kKala, &QPushButton::clicked, this, &TFRepArzeshKala::OpenGoodsPanel);
    connect(kSearch, &QPushButton::clicked, this, &TFRepArzeshKala::AskSearch);
    connect(DATE_ARZESH, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    // Another method changes every value, so the next print has to calculate again.
    connect(RadioGroup1, &ui::RadioGroup::Changed, this, [this] { TEST_MOD = true; });
    connect(CO_Group, &ui::LookupBox::Chosen, this, [this] { groupChosen(CO_Group, CO_Item, MsItem1, CO_Maker); });
    // CO_Maker is watched here although the stock page's maker box is not: a key in it starts the
    // value calculation.
    for (QWidget* w : {static_cast<QWidget*>(DATE_ARZESH), static_cast<QWidget*>(CO_Group), static_cast<QWidget*>(CO_Item),
                       static_cast<QWidget*>(CO_Maker)})
        w->installEventFilter(this);
    return page;
}

// Builds page 2, which has no input fields. Its one parameter, ArzeshKind, is taken from the
// company options when the page is selected.
QWidget* TFRepArzeshKala::comparisonPage()
{
    auto* page = ui::Named(new QWidget(this), "PAGE_KALA_MOGHAESE");
    auto* v = new QVBoxLayout(page);
    auto* note = new QLabel(QStringLiteral("اين گزارش مقايسه ارزش ريالي بين روشهاي ( ميانگين - LIFO - FIFO )  از کالاهاي موجود در "
                                           "تمام انبار ها را نمايش مي دهد."),
                            page);
    note->setWordWrap(true);
    v->addWidget(note);
    auto* buttons = new QHBoxLayout;
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادير   F5"), page), "dxButton1");
    B_JAP_MOGHAESE = NewPrintButton(page, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                                    QStringLiteral("چاپ گزارش Ctrl+P"));
    B_JAP_MOGHAESE->setObjectName(QStringLiteral("B_JAP_MOGHAESE"));
    buttons->addStretch(1);
    buttons->addWidget(dxButton1);
    buttons->addWidget(B_JAP_MOGHAESE);
    v->addLayout(buttons);
    MsRepMoghaese.SetConnection(&valueDb());
    MsRepMoghaese.SetSQL(kCompareSql);
    const QString sum = QStringLiteral("###,###,###,###,###,###,###");
    // The three value columns are summed in the footer; the quantity column is not.
    cxGrid3 = resultGrid(page, "cxGrid3", MsRepMoghaese,
                         {{QStringLiteral("Lifo"), QStringLiteral("LIFO"), 140, true, true, grid::SummaryKind::Sum, sum},
                          {QStringLiteral("Fifo"), QStringLiteral("FIFO"), 140, true, true, grid::SummaryKind::Sum, sum},
                          {QStringLiteral("Ave"), QStringLiteral("ميانگين"), 140, true, true, grid::SummaryKind::Sum, sum},
                          {QStringLiteral("Mojodi"), QStringLiteral("کل موجودي"), 100, true, true},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                          {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 100, true, true}});
    cxGrid3->SetFooterVisible(true);
    v->addWidget(cxGrid3, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(new QLabel(QStringLiteral(" : جمع ارزش کالاها"), page));
    v->addLayout(footer);
    connect(dxButton1, &QPushButton::clicked, this, &TFRepArzeshKala::dxButton1Click);
    return page;
}

// Builds page 3, where the name box narrows the rows already calculated and is no parameter of the
// query.
QWidget* TFRepArzeshKala::costPage()
{
    auto* page = ui::Named(new QWidget(this), "Page_KalaCostList");
    auto* v = new QVBoxLayout(page);
    for (const char* text : {"در اين گزارش براي محاسبه بهاي تمام شده كالا،از جمع ارزش ريالي كالاي موجود با هزينه خريد هر كالا و كسر "
                             "مبلغ تخفيف خريد كالا از مبلغ بدست آمده استفاده شده است.",
                             "جهت محاسبه ارزش كالا ، فقط موجودي واقعي در نظر گرفته مي شود و رسيد و يا حواله هاي كالا در اين محاسبه "
                             "مدنظر قرار نمي گيرند."}) {
        auto* note = new QLabel(QString::fromUtf8(text), page);
        note->setWordWrap(true);
        v->addWidget(note);
    }
    auto* bar = new QHBoxLayout;
    E_CostName = ui::Named(new QLineEdit(page), "E_CostName");
    // Lets eventFilter handle Enter, Down and Delete in the name box.
    E_CostName->installEventFilter(this);
    bar->addWidget(caption(QStringLiteral("نام كالا :"), page));
    bar->addWidget(E_CostName, 1);
    dxButton8 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادير   F5"), page), "dxButton8");
    AdvGlowButton1 = NewPrintButton(page, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                                    QStringLiteral("چاپ گزارش Ctrl+P"));
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    bar->addWidget(dxButton8);
    bar->addWidget(AdvGlowButton1);
    v->addLayout(bar);
    MSCostList.SetConnection(&valueDb());
    MSCostList.SetSQL(kCostSql);
    cxGrid5 = resultGrid(page, "cxGrid5", MSCostList,
                         {{QStringLiteral("arzesh"), QStringLiteral("ارزش ريالي"), 160, true, true},
                          {QStringLiteral("FixInventory"), QStringLiteral("موجودي"), 110, true, true},
                          {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 260, true, true},
                          {QStringLiteral("K_Code"), QStringLiteral("كد كالا"), 100, true, true}});
    v->addWidget(cxGrid5, 1);
    connect(dxButton8, &QPushButton::clicked, this, &TFRepArzeshKala::dxButton8Click);
    // Filters at each change of the text, including the clear done by the Delete key. The grid's
    // selection is brought back in line afterwards because the row it stood on may have been
    // filtered out.
    connect(E_CostName, &QLineEdit::textChanged, this, [this](const QString& t) {
        ApplySearchFilter(t, &MSCostList, QStringLiteral("K_Name1"));
        cxGrid5->SyncSelection();
    });
    return page;
}

// Opens the lists at the first show only; shown_ keeps later shows from reopening them and wiping
// the user's choices. The section queries are left out, as they need a group and are opened by
// groupChosen.
void TFRepArzeshKala::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    TryDatabase(objectName(), {}, [this] {
        for (db::Query* q : {&MsGroup, &MSMaker, &MsBoExh})
            q->Reopen();
        FDM1->TAnbarID.Reopen();
    });
    // The choosers are refilled after their queries have been reopened; in the other order they
    // would still hold the earlier, empty list.
    for (ui::LookupBox* b : {LOOKUP_DATE, Co_Anbar, CxGroup, CO_Group, CxSazande, CO_Maker, CxBoExh})
        b->Reload();
    // No row may stay selected after the refill, because keyOf would send it as a filter the user
    // never chose.
    for (ui::LookupBox* b : {LOOKUP_DATE, Co_Anbar, CxGroup, CO_Group, CxSazande, CO_Maker, CxBoExh})
        b->setCurrentIndex(-1);
    currentGrid()->RestoreLayout();
}


// Maps the page number to its grid; the default covers page 3. Focus, layout and export go through
// here, so a new page needs its case.
grid::GridView* TFRepArzeshKala::currentGrid() const
{
    switch (PAGE_KOL->currentIndex()) {
    case 0: return cxGrid1;
    case 1: return cxGrid2;
    case 2: return cxGrid3;
    default: return cxGrid5;
    }
}

// Prepares the page that has just been selected: window title, today's date, saved grid layout and
// starting values. It reads the current index, so the index must be set before the call.
void TFRepArzeshKala::PAGE_KOLChange()
{
    const int page = PAGE_KOL->currentIndex();
    setWindowTitle(QString::fromUtf8(kPageCaptions[qBound(0, page, 3)]));
    // The date shown in the "today" label is also data: the calculations read it back from the
    // label as the Today parameter. It therefore keeps the day on which the page was selected.
    const QString today = DateToFarsiStr(sys::Clock::Today());
    grid::GridView* g = currentGrid();
    // The layout name has to be in place before RestoreLayout, which looks the saved layout up for
    // this grid.
    g->SetLayoutName(objectName(), page == 3 ? QStringLiteral("cxGrid5") : g->objectName());
    g->RestoreLayout();
    if (page == 0) {
        L_DATE_NOW_DATE->setText(today);
        DATE_DATE->SetDate(today);
        LOOKUP_DATE->setCurrentIndex(-1);
        // The count in boxes only with the second unit.
        cxGrid1->SetColumnVisible(QStringLiteral("NuBox"), CompanyOptions().P_WithR2);
        LOOKUP_DATE->setFocus();
    } else if (page == 1) {
        L_DATE_NOW_ARZESH->setText(today);
        DATE_ARZESH->SetDate(today);
    } else if (page == 2) {
        // The company's kind as the options loaded at login hold it.
        ArzeshKind = CompanyOptions().Arzesh_Kind;
    }
}

// Reloads the sections after a group was chosen or cleared. With a cleared group GI_PCode is null,
// the SQL comparison matches no row, the list comes out empty and the section box is disabled.
void TFRepArzeshKala::groupChosen(ui::LookupBox* group, ui::LookupBox* item, db::Query& items, ui::LookupBox* maker)
{
    TryDatabase(objectName(), {}, [&] {
        items.Close();
        items.ParamByName(u"GI_PCode").SetValue(keyOf(group));
        items.Open();
    });
    item->Reload();
    // Drops the former section, which belonged to another group and would otherwise contradict the
    // new one as a filter.
    item->setCurrentIndex(-1);
    item->setEnabled(group->HasChoice());
    if (group->HasChoice())
        item->setFocus();
    else
        maker->setFocus();
}

// Each of the four calculations calls this before it opens its query, so the figures rest on
// states that have just been caught up.
void TFRepArzeshKala::catchUp()
{
    CatchUpCostStates(objectName());
}

// Index 2 gives "L". The bounds keep the array access valid: an index below 0 gives "A" and one
// above 3 gives "P".
QString TFRepArzeshKala::arzeshCode() const
{
    return QString::fromLatin1(kArzeshCodes[qBound(0, RadioGroup1->ItemIndex(), 3)]);
}

// Calculates the stock page. Both checks come before anything is changed, so a refusal leaves the
// former rows in the grid and TEST_MOD as it was.
void TFRepArzeshKala::B_PISH_DATEClick()
{
    if (!IsValidFarsiDate(DATE_DATE->text().trimmed())) {
        ShowMsg(kMsgArzeshBadDate);
        DATE_DATE->setFocus();
        return;
    }
    const bool outside = RzRadioGroup1->ItemIndex() == 1;
    // Outside supply needs a named supplier; without this check ProCode would go out as null next
    // to the kind "E".
    if (outside && !CxBoExh->HasChoice()) {
        ShowMsg(kMsgArzeshNoSupplier);
        CxBoExh->setFocus();
        return;
    }
    // Cleared only after the checks have passed; printPage reads a value still true as "the
    // calculation was refused".
    TEST_MOD = false;
    catchUp();
    TryDatabase(objectName(), {}, [&] {
        // The query is closed before its parameters change and opened again with the full set.
        // Every parameter is assigned each time, so a filter the user has cleared goes back to
        // null and no old value lingers.
        MsRep.Close();
        MsRep.ParamByName(u"A_Code").SetValue(keyOf(LOOKUP_DATE));
        MsRep.ParamByName(u"K_Code").SetValue(textOrNull(L_CODE_KALA_DATE->text()));
        MsRep.ParamByName(u"Requested_Date").SetValue(FarsiStrToDate(DATE_DATE->text().trimmed()));
        MsRep.ParamByName(u"Today").SetValue(FarsiStrToDate(L_DATE_NOW_DATE->text().trimmed()));
        MsRep.ParamByName(u"K_Group").SetValue(keyOf(CxGroup));
        MsRep.ParamByName(u"K_GroupItem").SetValue(keyOf(CxItem));
        MsRep.ParamByName(u"K_Sazandeh").SetValue(keyOf(CxSazande));
        MsRep.ParamByName(u"ProKind").SetValue(outside ? QStringLiteral("E") : QStringLiteral("I"));
        // With inside supply the code is null even if the disabled supplier box still holds a
        // choice.
        MsRep.ParamByName(u"ProCode").SetValue(outside ? keyOf(CxBoExh) : QVariant());
        MsRep.Open();
    });
}

// Calculates the value page in the same order as the stock page: check the date, clear the mark,
// catch up, then refill all parameters. With no warehouse chosen A_Code is null.
void TFRepArzeshKala::B_PISH_ARZESHClick()
{
    if (!IsValidFarsiDate(DATE_ARZESH->text().trimmed())) {
        ShowMsg(kMsgArzeshBadDate);
        DATE_ARZESH->setFocus();
        return;
    }
    TEST_MOD = false;
    catchUp();
    TryDatabase(objectName(), {}, [&] {
        MsRepArzesh.Close();
        MsRepArzesh.ParamByName(u"A_Code").SetValue(keyOf(Co_Anbar));
        MsRepArzesh.ParamByName(u"K_Code").SetValue(textOrNull(L_CODE_KALA_ARZESH->text()));
        MsRepArzesh.ParamByName(u"InDate").SetValue(FarsiStrToDate(DATE_ARZESH->text().trimmed()));
        MsRepArzesh.ParamByName(u"Arzesh_Kind").SetValue(arzeshCode());
        MsRepArzesh.ParamByName(u"Today").SetValue(FarsiStrToDate(L_DATE_NOW_ARZESH->text().trimmed()));
        MsRepArzesh.ParamByName(u"K_Group").SetValue(keyOf(CO_Group));
        MsRepArzesh.ParamByName(u"K_GroupItem").SetValue(keyOf(CO_Item));
        MsRepArzesh.ParamByName(u"K_Sazandeh").SetValue(keyOf(CO_Maker));
        MsRepArzesh.Open();
    });
}

// There is nothing to check on this page, so the mark can be cleared at the end.
void TFRepArzeshKala::dxButton1Click()
{
    catchUp();
    TryDatabase(objectName(), {}, [&] {
        MsRepMoghaese.Close();
        // ArzeshKind was stored by PAGE_KOLChange, so that must have run for page 2 before a
        // calculation.
        MsRepMoghaese.ParamByName(u"ArzeshKind").SetValue(ArzeshKind);
        MsRepMoghaese.Open();
    });
    TEST_MOD = false;
}

void TFRepArzeshKala::dxButton8Click()
{
    catchUp();
    TryDatabase(objectName(), {}, [&] { MSCostList.Reopen(); });
    // Reopening reads the whole list again, so the name typed earlier is applied once more to keep
    // the rows in step with the box.
    ApplySearchFilter(E_CostName->text(), &MSCostList, QStringLiteral("K_Name1"));
    TEST_MOD = false;
}

// Opens the goods panel for the current page. The comparison and cost pages have no goods filter,
// so it does nothing there.
void TFRepArzeshKala::OpenGoodsPanel()
{
    const int page = PAGE_KOL->currentIndex();
    if (page > 1)
        return;
    QLabel* code = page == 0 ? L_CODE_KALA_DATE : L_CODE_KALA_ARZESH;
    QLabel* name = page == 0 ? L_NAME_KALA_DATE : L_NAME_KALA_ARZESH;
    // Clearing the labels first removes the goods filter at once: if the panel is closed without a
    // choice, the next calculation runs over all goods. F2 followed by Escape is thus the way to
    // drop a chosen item.
    code->clear();
    name->clear();
    // The goods filter has just changed, even if nothing is chosen afterwards.
    TEST_MOD = true;
    // On the stock page the chosen warehouse narrows the list; on the value page nothing does.
    const QVariant a = page == 0 ? keyOf(LOOKUP_DATE) : QVariant();
    // A null warehouse gives the plain title; otherwise the warehouse name is appended, which can
    // happen only on the stock page.
    PKala->Title->setText(a.isNull() ? QStringLiteral("انتخاب کالا") : QStringLiteral("انتخاب کالا از ") + LOOKUP_DATE->currentText());
    PKala->MsKalaId.ParamByName(u"A_Code").SetValue(a);
    PKala->Open();
}

// Searches the value grid only. FindKCode and NewSearch hold the state that this step shares with
// AskSearch, so a search begun in the dialog can be continued with F6.
void TFRepArzeshKala::SearchStep() { GoodsNameSearchStep(MsRepArzesh, *cxGrid2, FindKCode, NewSearch); }

void TFRepArzeshKala::AskSearch() { AskGoodsNameSearch(this, MsRepArzesh, *cxGrid2, FindKCode, NewSearch); }

void TFRepArzeshKala::Print() { printPage(PAGE_KOL->currentIndex()); }

// Prints the given page. Changed inputs are calculated first, so that the paper matches the
// fields; then rows must be present, and only then is the user asked to select a report.
void TFRepArzeshKala::printPage(int page)
{
    // The calculations clear TEST_MOD once their checks pass. After a wrong date, for example, the
    // message has been shown and the mark is still true, so printing stops below.
    if (TEST_MOD) {
        switch (page) {
        case 0: B_PISH_DATEClick(); break;
        case 1: B_PISH_ARZESHClick(); break;
        case 2: dxButton1Click(); break;
        default: dxButton8Click(); break;
        }
        if (TEST_MOD)   // a check refused
            return;
    }
    db::Query& q = page == 0 ? MsRep : page == 1 ? MsRepArzesh : page == 2 ? MsRepMoghaese : MSCostList;
    // A query is also inactive when its page has not been calculated yet, so both cases end in the
    // same message.
    if (!q.Active() || q.IsEmpty()) {
        ShowMsg(kMsgArzeshNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QString::fromLatin1(kReportGroups[qBound(0, page, 3)]));
    // An empty name means there is no report to load, and a failed load ends the printing as well.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The stock and value reports run their own query "Kala" and need the filters handed over. The
    // comparison and cost reports get no parameters here.
    if (page <= 1) {
        report::Report& r = FDM1->frxReport1;
        const bool stock = page == 0;
        // Writes a parameter only when the loaded report has a data set "Kala" with a parameter of
        // that name. A report without one of them is still printed, and the value is simply passed
        // over.
        auto set = [&r](const QString& n, const QVariant& v) {
            if (r.DataSetNames().contains(QStringLiteral("Kala"), Qt::CaseInsensitive))
                if (db::Param* p = r.Params(QStringLiteral("Kala")).Find(n))
                    p->SetValue(v);
        };
        // Only the filters that are set.
        const QVariant a = keyOf(stock ? LOOKUP_DATE : Co_Anbar);
        if (!a.isNull())
            set(QStringLiteral("A_Code"), a);
        const QString k = (stock ? L_CODE_KALA_DATE : L_CODE_KALA_ARZESH)->text().trimmed();
        if (!k.isEmpty())
            set(QStringLiteral("K_Code"), k);
        const QString at = (stock ? DATE_DATE : DATE_ARZESH)->text().trimmed();
        set(stock ? QStringLiteral("Requested_Date") : QStringLiteral("InDate"), FarsiStrToDate(at));
        // Puts the date as the user typed it into the report's text, beside the converted date
        // passed as a parameter.
        r.SetObjectText(QStringLiteral("AzDate"), at);
        set(QStringLiteral("Today"), FarsiStrToDate((stock ? L_DATE_NOW_DATE : L_DATE_NOW_ARZESH)->text().trimmed()));
        ui::LookupBox* group = stock ? CxGroup : CO_Group;
        ui::LookupBox* item = stock ? CxItem : CO_Item;
        ui::LookupBox* maker = stock ? CxSazande : CO_Maker;
        // For group, section and maker the key goes to the query and the visible name to a text of
        // the report. Without a choice neither is touched, and the report keeps what its own
        // definition holds.
        if (group->HasChoice()) {
            set(QStringLiteral("K_Group"), group->KeyValue());
            r.SetObjectText(QStringLiteral("GName"), group->currentText());
        }
        if (item->HasChoice()) {
            set(QStringLiteral("K_GroupItem"), item->KeyValue());
            r.SetObjectText(QStringLiteral("IName"), item->currentText());
        }
        if (maker->HasChoice()) {
            set(QStringLiteral("K_Sazandeh"), maker->KeyValue());
            r.SetObjectText(QStringLiteral("SName"), maker->currentText());
        }
        // The inner quotes are part of the value handed to the variable.
        if (stock)
            r.SetVariable(QStringLiteral("PriceStatus"), QStringLiteral("'EQ'"));
        else
            set(QStringLiteral("Arzesh_Kind"), arzeshCode());
    }
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Shows the chart report of the stock or value page, loaded by a fixed name without asking for a
// selection. It takes the dates and filters straight from the fields, so it does not need a
// calculated grid and does not look at TEST_MOD.
void TFRepArzeshKala::ExportToChartClick()
{
    const int page = PAGE_KOL->currentIndex();
    if (page > 1)
        return;
    const bool stock = page == 0;
    if (!FDM1->LoadReport(stock ? QStringLiteral("CH_KalaMojodi.fr3") : QStringLiteral("CH_kalaArzesh.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    auto set = [&r](const QString& n, const QVariant& v) {
        if (r.DataSetNames().contains(QStringLiteral("Kala"), Qt::CaseInsensitive))
            if (db::Param* p = r.Params(QStringLiteral("Kala")).Find(n))
                p->SetValue(v);
    };
    // Unlike printPage, the keys are assigned even when they are null, which clears the parameter
    // explicitly.
    if (stock)
        set(QStringLiteral("A_Code"), keyOf(LOOKUP_DATE));
    set(QStringLiteral("K_Code"), textOrNull((stock ? L_CODE_KALA_DATE : L_CODE_KALA_ARZESH)->text()));
    const QString at = (stock ? DATE_DATE : DATE_ARZESH)->text().trimmed();
    set(stock ? QStringLiteral("Requested_Date") : QStringLiteral("InDate"), FarsiStrToDate(at));
    r.SetObjectText(QStringLiteral("AzDate"), at);
    set(QStringLiteral("Today"), FarsiStrToDate((stock ? L_DATE_NOW_DATE : L_DATE_NOW_ARZESH)->text().trimmed()));
    if (!stock)
        set(QStringLiteral("Arzesh_Kind"), arzeshCode());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepArzeshKala::exportTo(grid::ExportFormat f)
{
    grid::GridView* g = currentGrid();
    // The name is supplied by a function, so the export gets the window title at that moment,
    // which PAGE_KOLChange sets to the page's caption.
    g->SetExportName([this] { return windowTitle(); });
    ExportUnderSwitch(*g, f, this);
}

// Handles double-clicks on the goods labels and keys in the watched fields before the widgets see
// them. Returning true swallows the event; whatever is not handled goes on to the base class.
bool TFRepArzeshKala::eventFilter(QObject* o, QEvent* e)
{
    if ((o == L_CODE_KALA_DATE || o == L_NAME_KALA_DATE || o == L_CODE_KALA_ARZESH || o == L_NAME_KALA_ARZESH)
        && e->type() == QEvent::MouseButtonDblClick) {
        OpenGoodsPanel();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter or Down leaves the name box for the filtered rows.
    if (o == E_CostName && (enter || k->key() == Qt::Key_Down)) {
        cxGrid5->setFocus();
        return true;
    }
    // Delete empties the whole box instead of removing one character, and the textChanged handler
    // then lifts the filter.
    if (o == E_CostName && k->key() == Qt::Key_Delete) {
        static_cast<QLineEdit*>(o)->clear();
        return true;
    }
    // These Enter cases stand before the general chooser rules below and lead from warehouse to
    // date to the calculate button; a second Enter can then press it.
    if (enter && o == LOOKUP_DATE) {
        DATE_DATE->setFocus();
        return true;
    }
    if (enter && o == DATE_DATE) {
        B_PISH_DATE->setFocus();
        return true;
    }
    if (enter && o == DATE_ARZESH) {
        B_PISH_ARZESH->setFocus();
        return true;
    }
    // A key in a closed group or section list moves on; on the value page a key in the
    // closed producer list computes.
    auto* box = qobject_cast<ui::LookupBox*>(o);
    // Qt numbers Tab, Enter and the arrow keys below Key_F1 as well, so they count as plain along
    // with letters and digits. Function keys are left out so that F2 or F5 still reach
    // keyPressEvent, and Delete, Backspace and Escape keep their own effect.
    const bool plain = k->key() != Qt::Key_Delete && k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Escape
                       && k->key() < Qt::Key_F1;
    // While the list is open its keys must stay with it, or the user could not pick a row by
    // keyboard.
    if (box && plain && !box->view()->isVisible()) {
        // A disabled section box cannot take the focus, so without a chosen group the step goes
        // straight to the maker.
        if (box == CxGroup || box == CO_Group) {
            ui::LookupBox* item = box == CxGroup ? CxItem : CO_Item;
            (item->isEnabled() ? item : (box == CxGroup ? CxSazande : CO_Maker))->setFocus();
            return true;
        }
        if (box == CxItem || box == CO_Item) {
            (box == CxItem ? CxSazande : CO_Maker)->setFocus();
            return true;
        }
        if (box == CO_Maker) {
            B_PISH_ARZESHClick();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// Receives the keys the focused widget did not take. The order matters: Escape first, then the
// open goods panel, then the shortcuts of the page.
void TFRepArzeshKala::keyPressEvent(QKeyEvent* e)
{
    const int page = PAGE_KOL->currentIndex();
    if (e->key() == Qt::Key_Escape) {
        // The first Escape closes the goods panel, and only the next one the screen.
        if (PKala->isVisible())
            PKala->Close();
        else
            CloseScreen();
        return;
    }
    // While the panel is open the page's shortcuts are off, so F5 or Ctrl+P cannot act on a page
    // whose goods labels have just been cleared.
    if (PKala->isVisible()) {
        TQxForm::keyPressEvent(e);
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    // The name search exists on the value page alone; elsewhere Shift+F falls through to the base
    // class.
    if (page == 1 && (e->modifiers() & Qt::ShiftModifier) && e->key() == Qt::Key_F) {
        AskSearch();
        return;
    }
    switch (e->key()) {
    // The key is consumed on every page, though only the stock and value pages have a goods panel
    // to open.
    case Qt::Key_F2:
        if (page <= 1)
            OpenGoodsPanel();
        return;
    case Qt::Key_F3:
        if (page == 0) {
            LOOKUP_DATE->setFocus();
            LOOKUP_DATE->DropDown();
        }
        return;
    case Qt::Key_F5:
        // The same mapping from page to calculation as in printPage; the two must be changed
        // together.
        switch (page) {
        case 0: B_PISH_DATEClick(); break;
        case 1: B_PISH_ARZESHClick(); break;
        case 2: dxButton1Click(); break;
        default: dxButton8Click(); break;
        }
        return;
    case Qt::Key_F6:
        // Continues the name search without asking again; on other pages the key has no effect.
        if (page == 1)
            SearchStep();
        return;
    default:
        TQxForm::keyPressEvent(e);
    }
}

// Registers one form class under four actions, which differ only in the page and help number they
// apply to the form.
void RegisterValueReportScreens()
{
    // Each action shows one page, with its help.
    const auto page = [](int index, int help) {
        // Index and help are captured by value because the returned function is called long after
        // this one has ended. The index is set before PAGE_KOLChange, which reads it to choose
        // title, layout and starting values.
        return [index, help](TFRepArzeshKala& f) {
            f.PAGE_KOL->setCurrentIndex(index);
            f.HelpContext = help;
            f.PAGE_KOLChange();
        };
    };
    RegisterScreen<TFRepArzeshKala>(QStringLiteral("TFRepArzeshKala"), {{"RepMojodiOnDate", page(0, 181312)},
                                                                         {"RepArzeshOnDate", page(1, 181318)},
                                                                         {"RepCompareArzesh", page(2, 181319)},
                                                                         {"Rep_KalaCostList", page(3, 181320)}});
}
