/*
 * Sixteen goods reports share this window, and a catalogue of rows drives its side tree, pages,
 * computing, printing and charts. Choosing a tree item stores the row's index in Current and shows
 * its page. Rows 0 to 12 take turns with one result query, TmpQuery, while rows 13 to 15 are
 * kardexes with views of their own. TEST_MOD is set when what is shown may no longer match the
 * criteria, and Print recomputes when it finds it set. The chooser panel and the goods tree
 * pickers write their pick into labels, from which the kardex computations read it back.
 */
#include "reports/inventory/URep_KalaVarous.h"

#include "reports/inventory/URepKala.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The position of a heading is the tab number used all through the window: tree heading g, tab
// page g and Tabs[g] are made from the same index, and a catalogue row's tab value picks all
// three. Reordering one of these arrays alone would put reports under another heading.
const char* const kGroups[] = {"گزارشات تاريخ انقضاء",   "گزارشات سازند گان کالا", "گزارشات گروه کالاها",
                               "گزارشات بخش کالاها",     "گزارشات طرح و رنگ کالا", "گزارش كاردكس جامع كالا "};
// The order has to agree with the TAB_ constants too, since Chart compares a row's tab with
// TAB_GROUP and TAB_ITEMS, and the kardex pages are put into Tabs[TAB_Kardexs].
const char* const kTabNames[] = {"TAB_EXP", "TAB_SAZANDE", "TAB_GROUP", "TAB_ITEMS", "TAB_MODEL_COLOR", "TAB_Kardexs"};
const char* const kTabPages[] = {"PAGE_EXP", "PAGE_SAZANDE", "PAGE_GROUP", "PAGE_ITEMS", "PAGE_MODEL_COLOR", "Page_Kardex"};
constexpr int kKardexTab = TFRep_KalaVaroius::TAB_Kardexs;
// Indexed by sub-page: goods, model, colour. The three share the view cxGrid3, so a layout key for
// each keeps the column arrangement of one from being applied to another.
const char* const kSubLayouts[] = {"cxGrid3_K", "cxGrid3_M", "cxGrid3_C"};

// The active goods the session's user sees; with :Batches only those kept by expiry date.
const QString kChooserSql = QStringLiteral(
    "SELECT g.K_Code, g.K_UserCode, g.K_Name1, g.Barcode FROM dbo.VisibleGoods() g\n"
    "WHERE coalesce(g.Active, true) AND (NOT :Batches OR g.Exp_Flag)\n"
    "ORDER BY g.K_Name1, g.K_Code");

// The goods kardex's index in the catalogue and the two pickers' views after it.
constexpr int kGoodsKardex = 13, kModelKardex = 14, kBatchKardex = 15;

} // namespace

// The list is built once, on the first call, and handed out by reference, so the row references
// held by the other methods stay valid. A row's index is the report's identity: Current, ListPages
// and the tree items' data all use it.
const QList<TVariousReport>& VariousReports()
{
    // The number closing each family call repeats the row's own position, 0 to 12. Inserting or
    // moving a row means renumbering these, the constants kGoodsKardex, kModelKardex and
    // kBatchKardex, and the literal 3 in CloseChooser. The last three rows are plain values that
    // set no statement, print or chart function; Compute and Print turn off to the kardex code
    // before asking for one.
    static const QList<TVariousReport> rows = {
        ExpiryReportRow({kGroups[0], "در تاريخ انقضاي خاص", 0, "PAGE_KHAS", "ليست کالاها در يک تاريخ انقضاي خاص", "RepExp_KHas",
                         "Grid_Date_KHas", ""},
                        0),
        ExpiryReportRow({kGroups[0], "تاريخ انقضاي گذشته", 0, "PAGE_LAST", "ليست کالاهايي که تاريخ انقضاي آنها گذشته ", "RepExp_Last",
                         "Grid_Date_Last", ""},
                        1),
        ExpiryReportRow({kGroups[0], "تاريخ انقضاي نزديک", 0, "PAGE_NEAR", "ليست کالاها تا چند روز آينده", "RepExp_Near",
                         "Grid_Date_Near", ""},
                        2),
        ExpiryReportRow({kGroups[0], "تاريخ انقضاهاي موجود", 0, "PAGE_MOJOD", "ليست کالاهاي موجود ", "RepExp_Mojod",
                         "Grid_Date_Mojod", ""},
                        3),
        MakerReportRow({kGroups[1], "ليست کالاهاي سازنده خاص", 1, "PAGE_SAZANDE_ONE", "ليست تمامي کالاهاي يک سارنده خاص", "RepSaz_One",
                        "Grid_SAZANDE", ""},
                       4),
        MakerReportRow({kGroups[1], "يک سازنده با موجودي کالاها", 1, "PAGE_ONE_ANBAR", "ليست تمامي کالاها با موجودي در تمام انبارها ",
                        "RepSaz_One_Anbar", "Grid_ONE_ANBAR", ""},
                       5),
        MakerReportRow({kGroups[1], "يک سازنده با موجودي در هر انبار", 1, "PAGE_ONE_ONE", "ليست تمامي کالاها با موجودي در هر انبارها ",
                        "RepSaz_One_One", "Grid_One_One", "CH_SazOne_One.fr3"},
                       6),
        MakerReportRow({kGroups[1], "يک سازنده با موجودي در يک انبار", 1, "PAGE_ALL_ANBAR",
                        "ليست تمامي کالاها با موجودي در هر انبار از يک سازنده ", "RepSaz_All_Anbar", "Grid_All_Anbar",
                        "CH_Saz_AllAnbar.fr3"},
                       7),
        GroupReportRow({kGroups[2], "يک گروه خاص", 2, "PAGE_G_KHAS", "ليست کالاها در يک گروه خاص", "RepGro_KHas", "Grid_G_KHas", ""}, 8),
        GroupReportRow({kGroups[2], "يک گروه خاص با موجودي کالا", 2, "PAGE_G_MOJODY", "ليست کالاها با موجودي در يک گروه خاص ",
                        "RepGro_Mojodi", "Grid_G_Mojod", "Ch_GroMojodi.fr3"},
                       9),
        GroupReportRow({kGroups[3], "يک بخش خاص", 3, "PAGE_I_KHAS", "ليست کالاها در يک بخش خاص", "Rep_Item_khas", "Grid_I_KHAS", ""}, 10),
        GroupReportRow({kGroups[3], "يک بخش خاص با موجودي کالاها", 3, "PAGE_I_MOJODY", "ليست کالاها با موجودي در يک بخش خاص ",
                        "Rep_Item_Mojodi", "Grid_I_MOJODY", "Ch_ItemMojodi.fr3"},
                       11),
        MakerReportRow({kGroups[4], "کل طرحهاي يک سازنده خاص", 4, "PAGE_M_C_KHAS", "ليست تمامي طرحهاي مربوط به يک سازنده",
                        "Rep_M_C_KHas", "Grid_M_C_KHas", ""},
                       12),
        {kGroups[5], "كاردكس كالا", 5, "Tb_KKala", "كاردكس كالا در تمامي انبارها", "RepKardex_Kala", "cxGrid1", ""},
        {kGroups[5], "كاردكس طرح و رنگ كالا", 5, "Tb_TKala", "كاردكس طرح و رنگ كالا در تمامي انبارها", "RepKardex_ModelColor",
         "cxGrid3", ""},
        {kGroups[5], "كاردكس تاريخ انقضا كالا", 5, "Tb_EKala", "كاردكس تاريخ انقضاي كالا در تمامي انبارها", "RepKardex_Kala_Exp",
         "cxGrid4", ""},
    };
    return rows;
}

// Fills a loaded template before it is shown. The query name is matched without regard to case; a
// template that lacks the query skips the statement and values but still gets its text. An empty
// statement leaves the template's own SQL in place, so that just the values are passed.
void FillVariousTemplate(report::Report& r, const QString& query, const QString& statement,
                         const QList<std::pair<QString, QVariant>>& values, const QString& textObject, const QString& text)
{
    if (r.DataSetNames().contains(query, Qt::CaseInsensitive)) {
        if (!statement.isEmpty())
            r.SetDataSetSQL(query, statement);
        // Values follow the statement, so they are looked up among the parameters the query has by
        // then. A name the template does not declare is skipped, which lets one value list serve
        // templates with different parameters.
        for (const auto& [name, value] : values)
            if (db::Param* x = r.Params(query).Find(name))
                x->SetValue(value);
    }
    r.SetObjectText(textObject, text);
}

// For the list pages: a click prints the current report, while the menu's formats export the grid
// given here. The grid pointer is captured, so the grid must live as long as the button; the
// caller makes both for the same page.
QToolButton* TFRep_KalaVaroius::printButton(QWidget* parent, grid::GridBase* grid)
{
    QToolButton* b = NewPrintButton(parent, [this] { Print(); }, [this, grid](grid::ExportFormat f) { ExportUnderSwitch(*grid, f, this); },
                                    QStringLiteral("چاپ گزارش Ctrl+P"));
    b->setObjectName(QStringLiteral("B_Print"));
    addChartItem(b);
    return b;
}

// The button must already carry its menu. The new item starts hidden and is recorded in
// ChartItems, so that Choose can reveal the items of all pages in one loop.
void TFRep_KalaVaroius::addChartItem(QToolButton* print)
{
    QAction* chart = print->menu()->addAction(QStringLiteral("شكل نموداري گزارش"), this, &TFRep_KalaVaroius::Chart);
    chart->setObjectName(QStringLiteral("ChartItem"));
    chart->setVisible(false);
    ChartItems.append(chart);
}

// Builds all pages up front; the title bar and the page area stay hidden until Choose shows them.
TFRep_KalaVaroius::TFRep_KalaVaroius(QWidget* owner) : TQxForm(owner)
{
    // Set before any page is built, because each list grid registers its saved layout under this
    // name and the kardex views later ask for theirs with it.
    setObjectName(QStringLiteral("FRep_KalaVaroius"));
    setWindowTitle(QStringLiteral("گزراشات متفاوت مربوط به کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QHBoxLayout(this);
    Splitter = ui::Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    root->addWidget(Splitter);

    // The side pane: the menu and the close button.
    auto* side = new QWidget(Splitter);
    auto* sv = new QVBoxLayout(side);
    sv->setContentsMargins(0, 0, 0, 0);
    RzGroupBar1 = ui::Named(new QTreeWidget(side), "RzGroupBar1");
    RzGroupBar1->setHeaderHidden(true);
    RzGroupBar1->setStyleSheet(QStringLiteral("QTreeWidget::item { padding: 3px; }"));
    side->setMinimumWidth(240);
    RzGroupBar1->setRootIsDecorated(true);
    sv->addWidget(RzGroupBar1, 1);
    B_Close = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), side), "B_Close");
    sv->addWidget(B_Close);
    QFont strong = font();
    strong.setBold(true);
    for (int g = 0; g < 6; ++g) {
        auto* group = new QTreeWidgetItem(RzGroupBar1, {QString::fromUtf8(kGroups[g])});
        group->setFont(0, strong);
        // Without the selectable flag a heading is not highlighted like a report, while the
        // enabled flag still lets its clicks through to the itemClicked handler.
        group->setFlags(Qt::ItemIsEnabled);
    }
    for (int i = 0; i < VariousReports().size(); ++i) {
        const TVariousReport& r = VariousReports().at(i);
        auto* item = new QTreeWidgetItem(RzGroupBar1->topLevelItem(r.tab), {QString::fromUtf8(r.item)});
        // Report items carry their catalogue index and headings carry nothing. The click handlers
        // tell the two apart by whether this data is valid, so a heading must not be given any.
        item->setData(0, Qt::UserRole, i);
    }
    RzGroupBar1->topLevelItem(0)->setExpanded(true);
    RzGroupBar1->topLevelItem(1)->setExpanded(true);

    // The main pane: the title bar over the page tree.
    auto* main = new QWidget(Splitter);
    auto* mv = new QVBoxLayout(main);
    mv->setContentsMargins(0, 0, 0, 0);
    P_ASLY = ui::Named(new QLabel(main), "P_ASLY");
    P_ASLY->setFont(strong);
    P_ASLY->setAlignment(Qt::AlignCenter);
    P_ASLY->setFrameShape(QFrame::StyledPanel);
    P_ASLY->setMinimumHeight(28);
    P_ASLY->hide();
    mv->addWidget(P_ASLY);
    PAGE_KOLY = ui::Named(new QStackedWidget(main), "PAGE_KOLY");
    mv->addWidget(PAGE_KOLY, 1);
    for (int t = 0; t < 6; ++t) {
        auto* tab = new QWidget(PAGE_KOLY);
        tab->setObjectName(QString::fromLatin1(kTabNames[t]));
        auto* tv = new QVBoxLayout(tab);
        tv->setContentsMargins(0, 0, 0, 0);
        Tabs[t] = new QStackedWidget(tab);
        Tabs[t]->setObjectName(QString::fromLatin1(kTabPages[t]));
        tv->addWidget(Tabs[t]);
        PAGE_KOLY->addWidget(tab);
    }
    PAGE_KOLY->hide();
    mv->addStretch(0);
    Splitter->addWidget(side);
    Splitter->addWidget(main);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({250, 970});

    // The list reports' pages: their families put their criteria in the criteria row.
    TmpQuery.SetConnection(&FDM1->MSConnection1);
    // Stops at kGoodsKardex, as the kardex pages are built one by one below. Pages are appended in
    // catalogue order, which is what lets Choose and Compute take ListPages.at() with the report's
    // index and no search.
    for (int i = 0; i < kGoodsKardex; ++i) {
        const TVariousReport& r = VariousReports().at(i);
        TListPage p;
        p.page = new QWidget(Tabs[r.tab]);
        // Choose finds the page by this name among the direct children of Tabs[r.tab]. The kardex
        // pages further down repeat their rows' page names as literals, so a name changed in the
        // catalogue has to change there as well.
        p.page->setObjectName(QString::fromLatin1(r.page));
        auto* v = new QVBoxLayout(p.page);
        auto* bar = new QHBoxLayout;
        p.criteria = new QWidget(p.page);
        p.criteria->setObjectName(QStringLiteral("Criteria"));
        bar->addWidget(p.criteria, 1);
        p.grid = ui::Named(new grid::GridView(p.page), r.gridKey);
        p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        p.grid->SetFilterRowVisible(true);
        // The grid key gives each list report a stored layout of its own, although all these grids
        // show the same query in turn.
        p.grid->SetLayoutName(objectName(), QString::fromLatin1(r.gridKey));
        grid::InstallGridMenu(*p.grid);
        p.compute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر F5"), p.page), "B_Compute");
        p.print = printButton(p.page, p.grid);
        bar->addWidget(p.compute);
        bar->addWidget(p.print);
        v->addLayout(bar);
        v->addWidget(p.grid, 1);
        connect(p.compute, &QPushButton::clicked, this, &TFRep_KalaVaroius::Compute);
        Tabs[r.tab]->addWidget(p.page);
        ListPages.append(p);
    }
    // These fill the criteria widgets made in the loop above, so ListPages must be complete by
    // now.
    buildGroupPages();
    buildMakerPages();
    buildExpiryPages();

    using Row = QList<std::pair<QString, const char*>>;
    const QString kala = QStringLiteral("کد کالا :"), kalaName = QStringLiteral("نام کالا :"), model = QStringLiteral("کد طرح :"),
                  modelName = QStringLiteral("نام طرح :");

    // The goods kardex in all warehouses.
    {
        auto* page = new QWidget(Tabs[kKardexTab]);
        page->setObjectName(QStringLiteral("Tb_KKala"));
        auto* v = new QVBoxLayout(page);
        cxGrid1 = new TKardexView(page, QStringLiteral("RepKardex"));
        cxGrid1->Grid->setObjectName(QStringLiteral("cxGrid1"));
        // The labels come back in the order in which the rows list them, and the pickers,
        // computeKardex and printKardex rely on it: on each kardex page label 0 is the goods code
        // and label 1 the goods name.
        KKala = BuildKardexPage(page,
                                {.rows = {Row{{kala, "L_CODE_KALA_K"}, {kalaName, "L_NAME_KALA_K"}}},
                                 .fromCaption = QStringLiteral("گزارش کارکرد کالا از تاريخ:"), .from = "AzEdit_K", .to = "TaEdit_K",
                                 .enterComputes = true},
                                [this] { Print(); }, [this](grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1->Grid, f, this); });
        v->addWidget(KKala.page);
        v->addWidget(cxGrid1, 1);
        Tabs[kKardexTab]->addWidget(page);
    }
    // The model/colour kardex in all warehouses.
    {
        auto* page = new QWidget(Tabs[kKardexTab]);
        page->setObjectName(QStringLiteral("Tb_TKala"));
        auto* v = new QVBoxLayout(page);
        PAGE_KALA = ui::Named(new QStackedWidget(page), "PAGE_KALA");
        cxGrid3 = new TKardexView(page, QStringLiteral("RepKardexModelColor"));
        cxGrid3->Grid->setObjectName(QStringLiteral("cxGrid3"));
        // The view's own opening field is hidden because each of the three sub-pages brings one,
        // which is handed to the view's Compute and Clear.
        cxGrid3->HideOpening();
        cxGrid3->EdInput->setObjectName(QStringLiteral("EDInPut_M"));
        cxGrid3->EdOutPut->setObjectName(QStringLiteral("EDOutPut_M"));
        cxGrid3->EdMandeh->setObjectName(QStringLiteral("EDMandeh_M"));
        // Each spec adds one row of labels to the one before, giving 2, 4 and 6 labels. The model
        // code is therefore label 2 and the colour code label 4 wherever they exist, and
        // computeKardex and printKardex read them by these numbers.
        const TKardexPageSpec specs[3] = {
            {.rows = {Row{{kala, "KCode_K"}, {kalaName, "KName_K"}}}, .fromCaption = QStringLiteral("گزارش کارکرد کالا از تاريخ:"),
             .from = "K_AzEdit", .to = "K_TaEdit", .opening = "E_KMandeAzGhabl"},
            {.rows = {Row{{kala, "KCode_M"}, {kalaName, "KName_M"}}, Row{{model, "MCode_M"}, {modelName, "MName_M"}}},
             .fromCaption = QStringLiteral("گزارش کارکرد طرح کالا از تاريخ:"), .from = "AzEdit_M", .to = "TaEdit_M",
             .opening = "E_MandeAzGhabl_M"},
            {.rows = {Row{{kala, "KCode_C"}, {kalaName, "KName_C"}}, Row{{model, "MCode_C"}, {modelName, "MName_C"}},
                      Row{{QStringLiteral("کد رنگ :"), "CCode_C"}, {QStringLiteral("نام رنگ :"), "CName_C"}}},
             .fromCaption = QStringLiteral("گزارش کارکرد رنگ کالا از تاريخ:"), .from = "AzEdit_C", .to = "TaEdit_c",
             .opening = "E_MandeAzGhabl_C"}};
        for (int i = 0; i < 3; ++i) {
            TKala[i] = BuildKardexPage(PAGE_KALA, specs[i], [this] { Print(); },
                                       [this](grid::ExportFormat f) { ExportUnderSwitch(*cxGrid3->Grid, f, this); });
            TKala[i].page->setObjectName(QString::fromLatin1(i == 0 ? "P_KALA" : i == 1 ? "P_MODEL" : "P_COLOR"));
            PAGE_KALA->addWidget(TKala[i].page);
        }
        v->addWidget(PAGE_KALA);
        v->addWidget(cxGrid3, 1);
        Tabs[kKardexTab]->addWidget(page);
    }
    // The batch kardex in all warehouses.
    {
        auto* page = new QWidget(Tabs[kKardexTab]);
        page->setObjectName(QStringLiteral("Tb_EKala"));
        auto* v = new QVBoxLayout(page);
        cxGrid4 = new TKardexView(page, QStringLiteral("RepKardexKala_Exp"));
        cxGrid4->Grid->setObjectName(QStringLiteral("cxGrid4"));
        cxGrid4->E_MandeAzGhabl->setObjectName(QStringLiteral("E_MandeAzGhabl_E"));
        cxGrid4->EdInput->setObjectName(QStringLiteral("EDInput_E"));
        cxGrid4->EdOutPut->setObjectName(QStringLiteral("EDOutPut_E"));
        cxGrid4->EdMandeh->setObjectName(QStringLiteral("EDMandeh_e"));
        EKala = BuildKardexPage(page,
                                {.rows = {Row{{kala, "KCode_E"}, {kalaName, "KName_E"}},
                                          Row{{QStringLiteral("بچ :"), "LB_BatchNo"}, {QStringLiteral("توليد:"), "Lb_ManuDate"},
                                              {QStringLiteral("انقضاء:"), "Lb_ExpDate"}}},
                                 .fromCaption = QStringLiteral("گزارش کارکرد کالا از تاريخ:"), .from = "AzEdit_E", .to = "TaEdit_E"},
                                [this] { Print(); }, [this](grid::ExportFormat f) { ExportUnderSwitch(*cxGrid4->Grid, f, this); });
        v->addWidget(EKala.page);
        v->addWidget(cxGrid4, 1);
        Tabs[kKardexTab]->addWidget(page);
    }
    for (TKardexView* k : {cxGrid1, cxGrid3, cxGrid4})
        k->SetExportName(windowTitle());
    QList<const TKardexPage*> kardexPages{&KKala, &TKala[0], &TKala[1], &TKala[2], &EKala};
    for (const TKardexPage* p : kardexPages) {
        connect(p->compute, &QPushButton::clicked, this, &TFRep_KalaVaroius::Compute);
        connect(p->back, &QPushButton::clicked, this, [this] { CloseScreen(); });
        // An edit of the period marks the result as out of date, so a print straight after it
        // recomputes first.
        WatchKardexPeriod(p->period, [this] { TEST_MOD = true; });
        // QLabel has no click signal, so the window watches the labels' events itself, and
        // eventFilter turns a double-click into a new pick.
        for (QLabel* l : p->labels)
            l->installEventFilter(this);
    }
    // The print buttons of the kardex pages carry the chart item too.
    for (const TKardexPage* p : kardexPages)
        addChartItem(p->print);

    // The goods chooser.
    Panel9 = ui::Named(new QFrame(this), "Panel9");
    Panel9->setFrameShape(QFrame::Box);
    Panel9->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(Panel9);
    auto* caption = new QLabel(QStringLiteral("انتخاب کالا"), Panel9);
    caption->setFont(strong);
    caption->setAlignment(Qt::AlignCenter);
    pv->addWidget(caption);
    auto* search = new QHBoxLayout;
    E_Name = ui::Named(new QLineEdit(Panel9), "E_Name");
    E_Code = ui::Named(new QLineEdit(Panel9), "E_Code");
    E_Code->setLayoutDirection(Qt::LeftToRight);
    E_Code->setMaximumWidth(130);
    search->addWidget(new QLabel(QStringLiteral("نام کالا :"), Panel9));
    search->addWidget(E_Name, 1);
    search->addWidget(new QLabel(QStringLiteral("کد کالا :"), Panel9));
    search->addWidget(E_Code);
    pv->addLayout(search);
    TKalaID.SetConnection(&FDM1->MSConnection1);
    TKalaID.SetSQL(kChooserSql);
    G_Kala = ui::Named(new grid::GridView(Panel9), "G_Kala");
    G_Kala->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Kala->SetDataSet(&TKalaID);
    G_Kala->SetColumns({{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true},
                        {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120, true, true},
                        {QStringLiteral("Barcode"), QStringLiteral("بارکد"), 120, false, true}});
    G_Kala->installEventFilter(this);
    pv->addWidget(G_Kala, 1);
    auto* pb = new QHBoxLayout;
    B_Select = ui::Named(new QPushButton(QStringLiteral("انتخاب"), Panel9), "B_Select");
    B_PanelBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), Panel9), "B_PanelBack");
    pb->addStretch(1);
    pb->addWidget(B_Select);
    pb->addWidget(B_PanelBack);
    pv->addLayout(pb);
    Panel9->resize(460, 420);
    Panel9->hide();
    for (QLineEdit* e : {E_Name, E_Code}) {
        e->installEventFilter(this);
        // Both search boxes share this handler, and the box that changed decides which column is
        // searched. The selection is synchronised after filtering, since the row selected before
        // may have dropped out of the list.
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            ApplySearchFilter(e->text(), &TKalaID, e == E_Name ? QStringLiteral("K_Name1") : QStringLiteral("K_UserCode"));
            G_Kala->SyncSelection();
        });
    }
    connect(B_Select, &QPushButton::clicked, this, &TFRep_KalaVaroius::TakeChosen);
    connect(B_PanelBack, &QPushButton::clicked, this, [this] { CloseChooser(); });
    connect(G_Kala, &QAbstractItemView::doubleClicked, this, &TFRep_KalaVaroius::TakeChosen);

    // A click on a group opens or closes it, on an item chooses its report.
    connect(RzGroupBar1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant r = item->data(0, Qt::UserRole);
        if (r.isValid())
            Choose(r.toInt());
        else
            item->setExpanded(!item->isExpanded());
    });
    // Activation covers the keyboard, such as Enter on an item. Headings are passed over here, as
    // they have no report to choose.
    connect(RzGroupBar1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant r = item->data(0, Qt::UserRole);
        if (r.isValid())
            Choose(r.toInt());
    });
    connect(B_Close, &QPushButton::clicked, this, [this] { CloseScreen(); });
    resize(1220, 660);
}

// Switches the window to a catalogue row and marks it as not yet computed. A list report then
// waits for its compute button, while a kardex begins with its picker and computes once something
// has been picked.
void TFRep_KalaVaroius::Choose(int report)
{
    const TVariousReport& r = VariousReports().at(report);
    Current = report;
    TEST_MOD = true;
    P_ASLY->setText(QString::fromUtf8(r.title));
    P_ASLY->show();
    PAGE_KOLY->show();
    PAGE_KOLY->setCurrentIndex(r.tab);
    QWidget* page = Tabs[r.tab]->findChild<QWidget*>(QString::fromLatin1(r.page), Qt::FindDirectChildrenOnly);
    Tabs[r.tab]->setCurrentWidget(page);
    // A non-empty template name means the report has a chart. The items then turn visible on all
    // pages and Choose does not hide them again, so Chart decides for itself whether the current
    // page has anything to draw.
    if (*r.chartTemplate)
        for (QAction* a : ChartItems)
            a->setVisible(true);
    if (report < kGoodsKardex) {
        // The one result query takes the report's statement when it is computed.
        TmpQuery.Close();
        const TListPage& p = ListPages.at(report);
        // The grid may still be bound to TmpQuery from an earlier visit. It is detached here and
        // stays so until Compute has fresh rows for it.
        p.grid->SetDataSet(nullptr);
        if (!p.grid->RestoreLayout())
            p.grid->ResetLayout();
        p.compute->setFocus();
        // Called after the focus is set, so a family function that moves the focus itself has the
        // last word.
        if (r.choose)
            r.choose(*this);
        return;
    }
    clearKardexResults();
    // The chooser is a panel and not a modal dialog: OpenChooser returns at once, and the period
    // is set while the panel is still open. The kardex is computed later, from CloseChooser.
    if (report == kGoodsKardex) {
        cxGrid1->UseLayout(objectName(), QStringLiteral("cxGrid1"));
        OpenChooser(false);
        SetKardexPeriod(KKala.period, false);
    } else if (report == kModelKardex) {
        // All three sub-pages are emptied, not just the one in view, because the pick may switch
        // to another. Giving up the pick then leaves no goods of an earlier one behind.
        for (const TKardexPage& p : TKala)
            p.ClearLabels();
        cxGrid3->UseLayout(objectName(), QString::fromLatin1(kSubLayouts[SubPage()]));
        PickModel();
    } else {
        cxGrid4->UseLayout(objectName(), QStringLiteral("cxGrid4"));
        PickBatch();
    }
}

void TFRep_KalaVaroius::clearKardexResults()
{
    cxGrid1->Clear();
    cxGrid3->Clear(TKala[SubPage()].opening);
    cxGrid4->Clear();
}

// Holds as long as PAGE_KALA gets its pages in the order of TSub, which the specs in the
// constructor follow.
TFRep_KalaVaroius::TSub TFRep_KalaVaroius::SubPage() const { return TSub(PAGE_KALA->currentIndex()); }

// Asks for a goods item, model or colour, moves to the sub-page of that depth and computes at
// once. An early return, for no pick or a negative depth, leaves labels and rows untouched, so a
// double-click on a label that ends without a pick keeps the old one.
void TFRep_KalaVaroius::PickModel()
{
    TGoodsTreeRequest request;
    request.ShowFormType.CanSelectedType = TShowFormType::Kala_Model;
    request.Page = QStringLiteral("KALA_MODEL");
    TGoodsTreeResult picked;
    if (!PickFromGoodsTree(this, request, picked))
        return;
    const SKalaModelValue& v = picked.KalaModel;
    TEST_MOD = true;
    const int depth = KardexPickDepth(v.K_code, v.M_code, v.C_code);
    if (depth < 0)
        return;
    const TSub to = TSub(depth);
    const QString values[] = {v.K_code, v.K_Name, v.M_code, v.M_Name, v.C_code, v.C_Name};
    const TKardexPage& p = TKala[to];
    // The number of labels decides how many values are used. At depth 1 the model sub-page has
    // four labels, which take the goods pair and the model pair; the colour pair is dropped.
    for (int i = 0; i < p.labels.size(); ++i)
        p.labels.at(i)->setText(values[i].trimmed());
    PAGE_KALA->setCurrentIndex(to);
    cxGrid3->UseLayout(objectName(), QString::fromLatin1(kSubLayouts[to]));
    // The period is filled in before the computation, which checks it and reads the dates from it.
    SetKardexPeriod(p.period, true);
    computeKardex();
    p.period.from->setFocus();
}

// Follows the same path as PickModel for a single batch. The five values stand in label order:
// goods code, goods name, batch, production date, expiry date. The computation reads back just the
// goods code and the batch; the two dates are for display.
void TFRep_KalaVaroius::PickBatch()
{
    TGoodsTreeRequest request;
    request.ShowFormType.CanSelectedType = TShowFormType::Kala_Exp;
    request.Page = QStringLiteral("KALA_EXP");
    TGoodsTreeResult picked;
    if (!PickFromGoodsTree(this, request, picked))
        return;
    const SKalaExpValue& v = picked.KalaExp;
    TEST_MOD = true;
    const QString values[] = {v.K_code.trimmed(), v.K_Name.trimmed(), v.BatchNO.trimmed(), KardexBatchDate(v.Manu_Date),
                              KardexBatchDate(v.Exp_Date)};
    for (int i = 0; i < EKala.labels.size(); ++i)
        EKala.labels.at(i)->setText(values[i]);
    SetKardexPeriod(EKala.period, true);
    computeKardex();
    EKala.period.from->setFocus();
}

void TFRep_KalaVaroius::Compute()
{
    // Nothing runs without a chosen report, nor while the chooser is open and its goods item
    // undecided.
    if (Current < 0 || Panel9->isVisible())
        return;
    if (Current >= kGoodsKardex) {
        computeKardex();
        return;
    }
    const TVariousReport& r = VariousReports().at(Current);
    const TListPage& p = ListPages.at(Current);
    if (!r.statement)
        return;
    // Stays false when the family's function refuses its criteria or does not finish. The grid is
    // then not bound and TEST_MOD keeps its value, which is how Print learns of a refusal.
    bool done = false;
    TryDatabase(objectName(), {}, [&] { done = r.statement(*this, TmpQuery); });
    if (!done)
        return;
    p.grid->SetDataSet(&TmpQuery);
    TEST_MOD = false;
}

// Takes the criteria from the label texts, so what the page shows is what gets computed. A period
// that fails its check returns early and leaves TEST_MOD as it was.
void TFRep_KalaVaroius::computeKardex()
{
    if (Current == kGoodsKardex) {
        if (!CheckKardexPeriod(KKala.period))
            return;
        cxGrid1->Compute({.kind = TKardexKind::Goods, .kCode = KKala.Text("L_CODE_KALA_K")}, KKala.period);
    } else if (Current == kModelKardex) {
        const TSub s = SubPage();
        const TKardexPage& p = TKala[s];
        if (!CheckKardexPeriod(p.period))
            return;
        TKardexCriteria c{.kind = TKardexKind::ModelColor, .kCode = p.labels.at(0)->text().trimmed()};
        // The goods sub-page has no labels 2 and 4, so they must not be read there. P_KALA passes
        // the goods code alone, P_MODEL adds label 2, and P_COLOR adds labels 2 and 4.
        if (s != P_KALA)
            c.mCode = p.labels.at(2)->text().trimmed();
        if (s == P_COLOR)
            c.cCode = p.labels.at(4)->text().trimmed();
        cxGrid3->Compute(c, p.period, p.opening);
    } else {
        if (!CheckKardexPeriod(EKala.period))
            return;
        cxGrid4->Compute({.kind = TKardexKind::Batch, .kCode = EKala.Text("KCode_E"), .batch = EKala.Text("LB_BatchNo")},
                         EKala.period);
    }
    TEST_MOD = false;
}

void TFRep_KalaVaroius::Print()
{
    if (Current < 0 || Panel9->isVisible())
        return;
    if (Current >= kGoodsKardex) {
        printKardex();
        return;
    }
    const TVariousReport& r = VariousReports().at(Current);
    // A computation its checks refuse prints nothing.
    if (TEST_MOD) {
        Compute();
        // Compute clears the flag when it succeeds, so finding it still set means the run was
        // refused. A row without a statement function goes on and is stopped by the test for an
        // empty query.
        if (TEST_MOD && r.statement)
            return;
    }
    TEST_MOD = false;
    if (!TmpQuery.Active() || TmpQuery.IsEmpty()) {
        ShowMsg(kMsgKardexNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QString::fromUtf8(r.templateGroup));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The family's function fills the template between loading and showing. It works on
    // frxReport1, the report object LoadReport has just filled, so no other report may be loaded
    // in between.
    if (r.print)
        r.print(*this, FDM1->frxReport1);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Picks the page and the view for the same kardex, so that criteria and rows belong together, then
// gathers the query name, parameters and texts into a TKardexTemplate for the view's Print.
void TFRep_KalaVaroius::printKardex()
{
    const TSub s = SubPage();
    const TKardexPage& p = Current == kGoodsKardex ? KKala : Current == kModelKardex ? TKala[s] : EKala;
    TKardexView* view = Current == kGoodsKardex ? cxGrid1 : Current == kModelKardex ? cxGrid3 : cxGrid4;
    const QString az = p.period.from->text().trimmed(), ta = p.period.to->text().trimmed();
    auto datesValid = [&] {
        if (IsValidFarsiDate(az) && IsValidFarsiDate(ta))
            return true;
        ShowMsg(kMsgVariousDates);
        return false;
    };
    // A period that cannot be computed is not printed either.
    if (TEST_MOD) {
        // Tested here so that computeKardex is not started with dates that are not valid. The
        // checks below test them again, as they also serve the case where nothing had to be
        // recomputed.
        if (!datesValid())
            return;
        computeKardex();
    }
    TEST_MOD = false;
    // The goods sub-page of the model/colour kardex checks its dates before its rows, the
    // other pages their rows first.
    if (Current == kModelKardex && s == P_KALA) {
        if (!datesValid() || !view->PrintReady())
            return;
    } else if (!view->PrintReady() || !datesValid()) {
        return;
    }
    TKardexTemplate t;
    t.group = QString::fromUtf8(VariousReports().at(Current).templateGroup);
    const QVariant from = KardexDateParam(az), to = KardexDateParam(ta);
    const QString kCode = p.labels.at(0)->text().trimmed();
    QString fromText = QStringLiteral("AzDate");
    if (Current == kGoodsKardex) {
        t.query = QStringLiteral("Kardex");
        t.params = {{QStringLiteral("KCode"), kCode}, {QStringLiteral("AzDate"), from}, {QStringLiteral("TaDate"), to}};
    } else if (Current == kModelKardex) {
        t.query = QStringLiteral("KardexModel");
        t.params = {{QStringLiteral("KCode"), kCode}, {QStringLiteral("AzDate"), from}, {QStringLiteral("taDate"), to}};
        // Parameters are added to suit the sub-page, as in computeKardex: a goods print gets no
        // MCode, and a model print gets no CCode.
        if (s != P_KALA)
            t.params.append({QStringLiteral("MCode"), p.labels.at(2)->text().trimmed()});
        if (s == P_COLOR)
            t.params.append({QStringLiteral("CCode"), p.labels.at(4)->text().trimmed()});
        // The spelling of this text object's name varies: the goods and colour sub-pages use
        // azDate, the model sub-page and the other two kardexes AzDate. It names an object in the
        // template, so it should be changed only together with the template.
        if (s != P_MODEL)
            fromText = QStringLiteral("azDate");
    } else {
        t.query = QStringLiteral("EXPKardex");
        const QString batch = p.Text("LB_BatchNo");
        // The parameter Exp_Date carries the batch number, the same text that goes to the ExpDate
        // object, and not a date. The batch is also what computeKardex selects by.
        t.params = {{QStringLiteral("KCode"), kCode}, {QStringLiteral("Exp_Date"), batch},
                    {QStringLiteral("AzDate"), from}, {QStringLiteral("taDate"), to}};
        t.texts.append({QStringLiteral("ExpDate"), batch});
    }
    t.texts.append({fromText, az});
    t.texts.append({QStringLiteral("TaDate"), ta});
    t.texts.append({QStringLiteral("NKala"), p.labels.at(1)->text()});
    t.hidden = {QStringLiteral("memo1"), QStringLiteral("memo8")};
    view->Print(t);
}

// Finds the catalogue row whose chart is drawn, which need not be the current one. The loop keeps
// the last match: for a row of tab 2 without its own chart that is row 9, for tab 3 row 11. When
// nothing fits, row stays -1 and nothing opens.
void TFRep_KalaVaroius::Chart()
{
    if (Current < 0)
        return;
    // The group and section tabs chart their with-stock page's criteria, whichever page of
    // the tab is in view; elsewhere only a page with a chart of its own.
    int row = -1;
    const TVariousReport& r = VariousReports().at(Current);
    if (*r.chartTemplate)
        row = Current;
    else if (r.tab == TAB_GROUP || r.tab == TAB_ITEMS)
        for (int i = 0; i < VariousReports().size(); ++i)
            if (VariousReports().at(i).tab == r.tab && *VariousReports().at(i).chartTemplate)
                row = i;
    if (row < 0)
        return;
    const TVariousReport& c = VariousReports().at(row);
    if (!FDM1->LoadReport(QString::fromUtf8(c.chartTemplate)))
        return;
    if (c.chart)
        c.chart(*this, FDM1->frxReport1);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Shows the panel and returns; the pick arrives later through TakeChosen, or CloseChooser ends the
// matter without one. The flag is stored because both need it to know which labels to fill and how
// to go on.
void TFRep_KalaVaroius::OpenChooser(bool batches)
{
    chooserForBatches_ = batches;
    // For the goods kardex the old pick is erased at once, so backing out leaves that page empty.
    // For the batches the labels stay and the result is marked out of date, because closing the
    // chooser does not compute there.
    if (batches)
        TEST_MOD = true;
    else
        KKala.ClearLabels();
    TryDatabase(objectName(), {}, [this, batches] {
        TKalaID.Close();
        TKalaID.ParamByName(u"Batches").SetValue(batches);
        TKalaID.Open();
    });
    // Handle 1 lies between the two panes; Qt keeps handle 0 hidden. With the pages and headings 0
    // to 4 disabled as well, the panel acts as modal towards them, while heading 5, the kardexes,
    // stays enabled. CloseChooser has to release exactly this set.
    Splitter->handle(1)->setEnabled(false);
    PAGE_KOLY->setEnabled(false);
    for (int g = 0; g < 5; ++g)
        RzGroupBar1->topLevelItem(g)->setDisabled(true);
    E_Name->clear();
    E_Code->clear();
    centreChooser();
    Panel9->show();
    Panel9->raise();
    E_Name->setFocus();
}

// With no row to take, the message appears and the panel stays open for another search.
void TFRep_KalaVaroius::TakeChosen()
{
    if (!TKalaID.Active() || TKalaID.IsEmpty()) {
        ShowMsg(kMsgRepKalaNoGoods);
        return;
    }
    QLabel* code = chooserForBatches_ ? L_CODE : KKala.labels.at(0);
    QLabel* name = chooserForBatches_ ? L_NAME : KKala.labels.at(1);
    // The label gets K_Code and not the K_UserCode shown in the grid, because its text doubles as
    // the goods code that the kardex computation uses.
    code->setText(TKalaID.FieldByName(u"K_Code").AsString().trimmed());
    name->setText(TKalaID.FieldByName(u"K_Name1").AsString().trimmed());
    CloseChooser(true);
}

// The back button calls this without a pick, TakeChosen with one. Unlocking comes before the focus
// calls, because a widget inside a disabled area cannot take the focus.
void TFRep_KalaVaroius::CloseChooser(bool took)
{
    Panel9->hide();
    Splitter->handle(1)->setEnabled(true);
    PAGE_KOLY->setEnabled(true);
    for (int g = 0; g < 5; ++g)
        RzGroupBar1->topLevelItem(g)->setDisabled(false);
    // The batches in stock go on to their compute button.
    if (chooserForBatches_) {
        // Index 3 is the catalogue row of PAGE_MOJOD and must follow that row if it moves.
        ListPages.at(3).compute->setFocus();
        return;
    }
    // The goods kardex computes the goods item taken; without one the page stays empty.
    if (took)
        computeKardex();
    else
        cxGrid1->Clear();
    KKala.period.from->setFocus();
}

// With the window at 1220 by 660 and the panel at 460 by 420 the panel lands at 380, 120. The
// floor of 0 matters in a window smaller than the panel: a width of 400 would give -30 and push
// the left edge out of view.
void TFRep_KalaVaroius::centreChooser()
{
    Panel9->move(qMax(0, (width() - Panel9->width()) / 2), qMax(0, (height() - Panel9->height()) / 2));
}

// The panel belongs to no layout, so it has to be centred again by hand whenever the window
// changes size.
void TFRep_KalaVaroius::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    centreChooser();
}

// Handles double-clicks on the labels and the keys of the chooser. Labels are told apart by
// exclusion: one that belongs neither to the batches in stock, the goods kardex nor the batch
// kardex is taken for a model/colour label. Another kind of label given this filter would
// therefore open the model picker.
bool TFRep_KalaVaroius::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(o)) {
        auto* l = static_cast<QLabel*>(o);
        if (l == L_CODE || l == L_NAME)
            OpenChooser(true);
        else if (KKala.labels.contains(l))
            OpenChooser(false);
        else if (EKala.labels.contains(l))
            PickBatch();
        else
            PickModel();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter or Down moves from a search box to the grid, where Enter takes the row, so a pick
        // needs no mouse. Returning true stops the key here, before the window's own key handling
        // sees it.
        if ((o == E_Name || o == E_Code) && (enter || k->key() == Qt::Key_Down)) {
            G_Kala->setFocus();
            return true;
        }
        // Delete empties the whole box instead of removing one character.
        if ((o == E_Name || o == E_Code) && k->key() == Qt::Key_Delete) {
            static_cast<QLineEdit*>(o)->clear();
            return true;
        }
        if (o == G_Kala && enter) {
            TakeChosen();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFRep_KalaVaroius::keyPressEvent(QKeyEvent* e)
{
    // The helper reports whether it used the key; a key it did not use goes to the base class,
    // whose handling would otherwise be lost.
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); }}))
        TQxForm::keyPressEvent(e);
}
