/*
 * Shows the stock of one goods item across the warehouses its user sees, with detail grids for
 * models and colours, expiry dates and serial numbers. A choice in the goods chooser fills Label2
 * and Label4; CreateReport then reads the code back from Label2, loads MsMain and after it the
 * three detail queries. The details hold the rows of all those warehouses and are filtered to the
 * current row of MsMain, which followRow keeps in step. kind_ is the kind of the loaded report and
 * RG_Kind the one being chosen; TEST_MOD marks that they may differ, and Print reruns the report
 * when it is set.
 */
#include "reports/inventory/URepKala.h"

#include "reports/inventory/UGoodsChooser.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "invoices/UInvoiceLines.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URepKardexKala.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The visibility functions in the SQL take no user argument, so their answer depends on the
// session of the connection used; every query of this window therefore runs on this one.
db::Connection& stockDb() { return FDM1->MSConnection1; }

// The goods item's stock rows in the warehouses below "900" that the session's user sees;
// the count in boxes rounded half to even to two decimals, empty without a box size.
const QString kMainSql = QStringLiteral(
    "SELECT i.A_Code, a.A_Name, i.Mojodi, i.kala_Min, i.Kala_Max, i.L_P_Kharid, i.L_P_Forosh, k.K_NuInBox, p.AP_Name,\n"
    "       CASE WHEN k.K_NuInBox > 0 THEN\n"
    "            CASE WHEN abs(b.x - trunc(b.x)) = 0.5 AND mod(trunc(b.x), 2) = 0 THEN trunc(b.x) ELSE round(b.x) END / 100\n"
    "       END AS NuBox\n"
    "FROM dbo.Inventory i JOIN dbo.AnbarID a ON a.A_Code = i.A_Code JOIN dbo.KalaId k ON k.K_Code = i.K_Code\n"
    "LEFT JOIN dbo.AnbarPart p ON p.AP_ID = i.AP_ID\n"
    "CROSS JOIN LATERAL (SELECT CASE WHEN k.K_NuInBox > 0 THEN i.Mojodi * 100 / k.K_NuInBox END AS x) b\n"
    "WHERE i.K_Code = :K_Code AND i.A_Code < '900' AND dbo.SessionSeesWarehouse(i.A_Code)\n"
    "  AND (:OnlyStock = 0 OR i.Mojodi > 0)\n"
    "ORDER BY i.A_Code");

// T_Qty is the colour's quantity where the model has colour rows and the model's own otherwise. A
// model with 10 in stock, split into 6 and 4 by colour, gives two rows of 6 and 4; without colour
// rows it gives one row of 10.
const QString kModelSql = QStringLiteral(
    "SELECT mi.A_Code, a.A_Name, mi.K_Code, mi.M_Code, m.M_Name, mi.Mojodi AS M_Mojodi, cm.C_Code, c.C_Name,\n"
    "       coalesce(cm.Mojodi, 0) AS C_Mojodi, coalesce(cm.Mojodi, mi.Mojodi) AS T_Qty\n"
    "FROM dbo.Model_Inventory mi JOIN dbo.Model m ON m.M_Code = mi.M_Code JOIN dbo.AnbarID a ON a.A_Code = mi.A_Code\n"
    "LEFT JOIN dbo.Color_Model_Inventory cm ON cm.A_Code = mi.A_Code AND cm.K_Code = mi.K_Code AND cm.M_Code = mi.M_Code\n"
    "LEFT JOIN dbo.Color c ON c.C_Code = cm.C_Code\n"
    "WHERE mi.K_Code = :K_Code AND mi.A_Code < '900' AND dbo.SessionSeesWarehouse(mi.A_Code)\n"
    "ORDER BY mi.A_Code, m.M_Name, c.C_Name");

// A_Code has no column in the detail grid but must stay in the select list: the warehouse filter
// set in the constructor reads it from each row. The same holds for the model and serial queries.
const QString kExpSql = QStringLiteral(
    "SELECT e.A_Code, a.A_Name, e.K_Code, e.Exp_Date, e.Exp_ShDate, e.Mojodi, e.BatchNo\n"
    "FROM dbo.Exp_Inventory e JOIN dbo.AnbarID a ON a.A_Code = e.A_Code\n"
    "WHERE e.K_Code = :K_Code AND e.A_Code < '900' AND dbo.SessionSeesWarehouse(e.A_Code)\n"
    "ORDER BY e.A_Code, e.Exp_Date, e.BatchNo");

const QString kSerialSql = QStringLiteral(
    "SELECT s.A_Code, s.K_Code, s.SerialNu, s.Mojodi, s.BWar, s.EWar, a.A_Name\n"
    "FROM dbo.S_Inventory s JOIN dbo.AnbarID a ON a.A_Code = s.A_Code\n"
    "WHERE s.K_Code = :K_Code AND s.A_Code < '900' AND dbo.SessionSeesWarehouse(s.A_Code)\n"
    "ORDER BY s.A_Code, s.SerialNu");

// The active goods items the session's user sees, by the code and name the company's
// settings choose.
const QString kGoodsSql = QStringLiteral(
    "SELECT k.K_Code,\n"
    "       CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode\n"
    "            ELSE k.K_Code END AS K_UserCode,\n"
    "       CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END AS K_Name1\n"
    "FROM dbo.KalaId k\n"
    "WHERE coalesce(k.Active, true) AND dbo.SessionSeesGoods(k.K_Code)\n"
    "ORDER BY 3, 1");

grid::GridView* detailGrid(QTabWidget* parent, const char* name, db::Query& q, const QList<grid::GridColumn>& columns)
{
    auto* g = ui::Named(new grid::GridView(parent), name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->SetDataSet(&q);
    g->SetColumns(columns);
    return g;
}

} // namespace

TFRepKala::TFRepKala(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepKala"));
    setWindowTitle(QStringLiteral("گزارش موجودي يک کالا در تمام انبارها"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    Label2 = ui::Named(new QLabel(this), "Label2");
    Label4 = ui::Named(new QLabel(this), "Label4");
    for (QLabel* l : {Label2, Label4}) {
        l->setToolTip(QStringLiteral("F2 = انتخاب کالا"));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(100);
        // QLabel has no double click signal, so the labels' double clicks are caught in
        // eventFilter.
        l->installEventFilter(this);
    }
    top->addWidget(new QLabel(QStringLiteral("کد کالا :"), this));
    top->addWidget(Label2);
    top->addWidget(new QLabel(QStringLiteral("نام کالا :"), this));
    top->addWidget(Label4, 1);
    B_Calc = ui::Named(new QPushButton(QStringLiteral(" محاسبه مقادیر    F5"), this), "B_Calc");
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { exportTo(f); },
                             QStringLiteral("چاپ گزارش Ctrl+P"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    if (QMenu* m = B_Print->menu())
        m->addAction(QStringLiteral("شكل نموداري گزارش"), this, &TFRepKala::PrintChart);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    top->addWidget(B_Calc);
    top->addWidget(B_Print);
    top->addWidget(B_Back);
    root->addLayout(top);
    root->addWidget(new QLabel(QStringLiteral("برای انتخاب یک کالای دیگر بر روی کد یا نام کالای قبلی دابل کلیک کنید."), this));

    MsMain.SetConnection(&stockDb());
    // A worked NuBox: 1 piece with 8 in a box gives x = 12.5, and as 12 is even it stays 12, so
    // 0.12 is shown; 3 pieces give 37.5, and as 37 is odd it is rounded to 38, so 0.38.
    MsMain.SetSQL(kMainSql);
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->SetDataSet(&MsMain);
    cxGrid1->SetColumns({{QStringLiteral("L_P_Forosh"), QStringLiteral("آخرين في فروش"), 100, true, true},
                         {QStringLiteral("L_P_Kharid"), QStringLiteral("آخرين في خريد"), 100, true, true},
                         {QStringLiteral("Kala_Max"), QStringLiteral("حداکثر"), 70, false, true},
                         {QStringLiteral("kala_Min"), QStringLiteral("حداقل"), 70, false, true},
                         {QStringLiteral("NuBox"), QStringLiteral("تعداد در بسته"), 80, true, true},
                         {QStringLiteral("Mojodi"), QStringLiteral("موجودي کالا"), 110, true, true, grid::SummaryKind::Sum,
                          QStringLiteral("جمع کالا ها : #########")},
                         {QStringLiteral("AP_Name"), QStringLiteral("نام قفسه"), 120, true, true},
                         {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 200, true, true},
                         {QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 70, true, true}});
    cxGrid1->SetFilterRowVisible(true);
    cxGrid1->SetFooterVisible(true);
    // The layout is stored under the form's object name, so setObjectName must have run before
    // this line.
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    // The name is built when it is asked for, not here, so it carries the goods item shown at that
    // time; Label4 is still empty at this point.
    cxGrid1->SetExportName([this] { return QStringLiteral("گزارش موجودي کالاي ") + Label4->text() + QStringLiteral("در تمامي انبارها"); });
    cxGrid1->setToolTip(QStringLiteral(" + = کاردکس کالا"));
    grid::InstallGridMenu(*cxGrid1);
    cxGrid1->installEventFilter(this);
    root->addWidget(cxGrid1, 3);

    for (auto [q, sql] : {std::pair{&MsModel, &kModelSql}, std::pair{&MsExp, &kExpSql}, std::pair{&MsSerial, &kSerialSql}}) {
        q->SetConnection(&stockDb());
        q->SetSQL(*sql);
        // The rows of the current warehouse only.
        q->OnFilterRecord = [this](db::DataSet& ds) {
            // With MsMain closed or empty no detail row passes, and the test comes first so that
            // its fields are not read without a current row.
            return MsMain.Active() && !MsMain.IsEmpty()
                   && ds.FieldByName(u"A_Code").AsString() == MsMain.FieldByName(u"A_Code").AsString();
        };
    }
    Details = ui::Named(new QTabWidget(this), "Details");
    G_Model = detailGrid(Details, "G_Model", MsModel,
                         {{QStringLiteral("T_Qty"), QStringLiteral("تعداد"), 90, true, true},
                          {QStringLiteral("C_Name"), QStringLiteral("نام رنگ"), 140, true, true},
                          {QStringLiteral("M_Name"), QStringLiteral("نام طرح"), 160, true, true}});
    G_Exp = detailGrid(Details, "G_Exp", MsExp,
                       {{QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 90, true, true},
                        {QStringLiteral("Exp_ShDate"), QStringLiteral("تاريخ شمسي"), 100, true, true},
                        {QStringLiteral("Exp_Date"), QStringLiteral("تاريخ ميلادي"), 110, true, true},
                        {QStringLiteral("BatchNo"), QStringLiteral("شماره بچ"), 140, true, true}});
    G_Serial = detailGrid(Details, "G_Serial", MsSerial,
                          {{QStringLiteral("EWar"), QStringLiteral("تاريخ پايان پشتيباني"), 130, true, true},
                           {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع پشتيباني"), 130, true, true},
                           {QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 80, true, true},
                           {QStringLiteral("SerialNu"), QStringLiteral("شماره سريال"), 160, true, true}});
    // The order of the tabs is fixed: CreateReport addresses them by number, 0 for models, 1 for
    // expiry dates and 2 for serials. A tab added or moved here needs the same change in its
    // levels table.
    Details->addTab(G_Model, QStringLiteral("طرح و رنگ"));
    Details->addTab(G_Exp, QStringLiteral("تاريخ انقضا"));
    Details->addTab(G_Serial, QStringLiteral("سريال"));
    Details->setVisible(false);
    Details->setMinimumHeight(160);
    root->addWidget(Details, 1);

    auto* keys = new QHBoxLayout;
    auto* kKardex = ui::Named(new QPushButton(QStringLiteral(" + = کاردکس کالا"), this), "K_Kardex");
    auto* kKala = ui::Named(new QPushButton(QStringLiteral(" F2 = انتخاب کالا"), this), "K_Kala");
    for (QPushButton* b : {kKardex, kKala}) {
        b->setFlat(true);
        // Without focus of their own the buttons leave the keyboard in the grid, so the keypad's
        // plus still works after a click.
        b->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(b, 1);
    }
    root->addLayout(keys);

    // The goods choice.
    Pn_Kala = new TGoodsChooser(this);
    Pn_Kala->setObjectName(QStringLiteral("Pn_Kala"));
    Pn_Kala->PatternSearch = true;
    Pn_Kala->StayOpenWhenEmpty = true;
    Pn_Kala->EmptyMessage = kMsgRepKalaNoGoods;
    Pn_Kala->MsKalaId.SetConnection(&stockDb());
    Pn_Kala->MsKalaId.SetSQL(kGoodsSql);
    // The item index goes straight into the SQL as OnlyStock, so the order of the two captions
    // matters: 0 lists every warehouse row of the goods item, 1 only the rows with a stock above
    // 0.
    RG_Kind = new ui::RadioGroup(QStringLiteral("  نحوه گزارش گيري  "),
                                 {QStringLiteral("نمايش کالا در تمام انبارها"),
                                  QStringLiteral("نمايش کالا فقط در انبارهايي که موجودي صفر نيست")},
                                 Pn_Kala);
    RG_Kind->setObjectName(QStringLiteral("RG_Kind"));
    RG_Kind->SetItemIndex(0);
    Pn_Kala->AddExtra(RG_Kind);
    // Down in the name box goes to the list here.
    Pn_Kala->E_Name->installEventFilter(this);
    // The labels must be filled before CreateReport, which takes the goods code from Label2 and
    // not from an argument.
    connect(Pn_Kala, &TGoodsChooser::Chosen, this, [this](const QString& code, const QString& name) {
        Label2->setText(code);
        Label4->setText(name);
        CreateReport();
        cxGrid1->setFocus();
    });
    connect(Pn_Kala, &TGoodsChooser::Closed, this, [this] { cxGrid1->setFocus(); });

    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Calc, &QPushButton::clicked, this, &TFRepKala::Refresh);
    connect(kKala, &QPushButton::clicked, this, &TFRepKala::OpenPanel);
    connect(kKardex, &QPushButton::clicked, this, &TFRepKala::OpenKardex);
    // A change of kind only marks the report stale; the grid keeps its rows until a goods item is
    // chosen or Print reruns the report.
    connect(RG_Kind, &ui::RadioGroup::Changed, this, [this] { TEST_MOD = true; });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TFRepKala::OpenKardex);
    // Both signals are needed: CurrentChanged for a move to another warehouse, Reset for a reload
    // that replaces the rows under the cursor.
    connect(&MsMain, &db::DataSet::CurrentChanged, this, &TFRepKala::followRow);
    connect(&MsMain, &db::DataSet::Reset, this, &TFRepKala::followRow);

    // The last prices only for those who may see them; the count in boxes only with the
    // second unit.
    cxGrid1->SetColumnVisible(QStringLiteral("L_P_Forosh"), UserAccess.DeSodereSanad);
    cxGrid1->SetColumnVisible(QStringLiteral("L_P_Kharid"), UserAccess.DeSodereSanad);
    cxGrid1->SetColumnVisible(QStringLiteral("NuBox"), CompanyOptions().P_WithR2);
    TryDatabase(objectName(), {}, [this] { Pn_Kala->MsKalaId.Open(); });
    resize(900, 620);
}

void TFRepKala::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    // The layout is restored once, at the first show, and before the rights are applied: a saved
    // layout may show a price column from a time when the user had the right to it. The lines
    // below only hide columns, so one that the user has hidden stays hidden.
    cxGrid1->RestoreLayout();
    // The rights as they are now (the rest of the columns' visibility is the user's).
    if (!UserAccess.DeSodereSanad) {
        cxGrid1->SetColumnVisible(QStringLiteral("L_P_Forosh"), false);
        cxGrid1->SetColumnVisible(QStringLiteral("L_P_Kharid"), false);
    }
    if (!CompanyOptions().P_WithR2)
        cxGrid1->SetColumnVisible(QStringLiteral("NuBox"), false);
    if (Pn_Kala->isVisible())
        Pn_Kala->E_Name->setFocus();
}

void TFRepKala::FormInit() { OpenPanel(); }

// Opening the chooser sets the kind back to 0 and marks the report stale, even if it is then
// closed without a choice. After a report of kind 1, F2, Esc and a print therefore rerun the same
// goods item for all warehouses.
void TFRepKala::OpenPanel()
{
    Pn_Kala->Open();
    RG_Kind->SetItemIndex(0);
    TEST_MOD = true;
}

void TFRepKala::ClosePanel() { Pn_Kala->Close(); }

// Uses kind_, not RG_Kind, so the caller decides whether a newly chosen kind counts: CreateReport
// copies it first, Refresh does not. The query is closed before its parameters change and is then
// opened again with the new values.
void TFRepKala::loadMain()
{
    TryDatabase(objectName(), {}, [this] {
        MsMain.Close();
        MsMain.ParamByName(u"K_Code").SetAsString(Label2->text().trimmed());
        MsMain.ParamByName(u"OnlyStock").SetAsInteger(kind_);
        MsMain.Open();
    });
}

void TFRepKala::CreateReport()
{
    // With no item selected a negative index becomes 0, all warehouses. Print later picks its
    // template by this same value, so paper and grid agree on the kind.
    kind_ = qMax(0, RG_Kind->ItemIndex());
    loadMain();
    TEST_MOD = false;
    // Each detail level only when the goods item has rows of it.
    const std::pair<db::Query*, int> levels[] = {{&MsModel, 0}, {&MsExp, 1}, {&MsSerial, 2}};
    bool any = false;
    for (auto [q, tab] : levels) {
        Details->setTabVisible(tab, false);
        // Set to true only after a successful open, so a level whose query breaks off keeps its
        // tab hidden.
        bool rows = false;
        TryDatabase(objectName(), {}, [&] {
            // The filter is off while the rows are counted, so the tab depends on all warehouses
            // and not on the current one. With it on, a goods item that has serials only in
            // warehouse 02 would lose the serial tab whenever the cursor stood on 01.
            q->SetFiltered(false);
            q->Close();
            q->ParamByName(u"K_Code").SetAsString(Label2->text().trimmed());
            q->Open();
            rows = !q->IsEmpty();
            q->SetFiltered(true);
        });
        Details->setTabVisible(tab, rows);
        any = any || rows;
    }
    Details->setVisible(any);
    // The first level with rows comes to the front: with no models but some expiry dates, tab 1 is
    // selected.
    for (auto [q, tab] : levels)
        if (Details->isTabVisible(tab)) {
            Details->setCurrentIndex(tab);
            break;
        }
    followRow();
}

// The filter depends on the current row of MsMain, a change the detail queries do not notice by
// themselves; switching it off and on makes them test their rows again. Queries not yet opened are
// passed over, as this also runs before the first report.
void TFRepKala::followRow()
{
    for (db::Query* q : {&MsModel, &MsExp, &MsSerial})
        if (q->Active()) {
            q->SetFiltered(false);
            q->SetFiltered(true);
        }
}

// Leaves TEST_MOD and kind_ alone: if the user has picked kind 1 over a shown report of kind 0, F5
// reloads kind 0 and the next print still switches to kind 1.
void TFRepKala::Refresh()
{
    if (Label2->text().trimmed().isEmpty()) {
        ShowMsg(kMsgRepKalaChoose);
        OpenPanel();
        return;
    }
    // The goods item shown, in the kind of the shown report (the details are not re-read).
    loadMain();
    followRow();
}

// The stale report is rerun before the test for an empty result, since the new kind may have no
// rows where the old one had some, for instance when the stock is 0 in every warehouse.
void TFRepKala::Print()
{
    // A changed report kind: the report of the goods item shown, in the chosen kind.
    if (TEST_MOD && !Label2->text().trimmed().isEmpty())
        CreateReport();
    TEST_MOD = false;
    if (!MsMain.Active() || MsMain.IsEmpty()) {
        ShowMsg(kMsgRepKalaNothingToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(kind_ == 1 ? QStringLiteral("RepKala_AllAnbar_Moj") : QStringLiteral("RepKala_AllAnbar_Kol"));
    // No template name, or one that does not load, ends the print without a further message here.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // The template gets the goods code for its own query, not the rows of the grid, so a filter
    // typed in the filter row is not passed on. A template without this query or parameter is
    // still shown.
    if (r.DataSetNames().contains(QStringLiteral("Kala"), Qt::CaseInsensitive))
        if (db::Param* p = r.Params(QStringLiteral("Kala")).Find(QStringLiteral("KCode")))
            p->SetValue(Label2->text().trimmed());
    r.SetObjectText(QStringLiteral("Aname"), Label4->text());
    r.SetVariable(QStringLiteral("Basic"), 1);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// One template serves both kinds, so a stale report is not rerun and kind_ is not read; the goods
// code and name are all it is given. The name goes into the object "Kname", where Print uses
// "Aname".
void TFRepKala::PrintChart()
{
    if (!FDM1->LoadReport(QStringLiteral("CH_kala_AllAnbar_Kol.fr3")))
        return;
    report::Report& r = FDM1->frxReport1;
    if (r.DataSetNames().contains(QStringLiteral("Kala"), Qt::CaseInsensitive))
        if (db::Param* p = r.Params(QStringLiteral("Kala")).Find(QStringLiteral("KCode")))
            p->SetValue(Label2->text().trimmed());
    r.SetObjectText(QStringLiteral("Kname"), Label4->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepKala::exportTo(grid::ExportFormat f) { ExportUnderSwitch(*cxGrid1, f, this); }

void TFRepKala::OpenKardex()
{
    // A Dispatcher set on the window takes precedence over the general opener; with neither,
    // nothing happens.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!opener)
        return;
    // An empty list still opens the kardex: without a warehouse it asks for one.
    const bool row = MsMain.Active() && !MsMain.IsEmpty();
    const QString a = row ? MsMain.FieldByName(u"A_Code").AsString().trimmed() : QString();
    const QString an = row ? MsMain.FieldByName(u"A_Name").AsString().trimmed() : QString();
    const QString k = Label2->text().trimmed();
    // The shelf belongs to a pair of warehouse and goods item, so it is looked up only when there
    // is a warehouse code.
    opener->Run(KardexOfRowOpening(a, an, k, Label4->text(), a.isEmpty() ? QString() : KardexShelfName(a, k)));
}

bool TFRepKala::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Label2 || o == Label4) && e->type() == QEvent::MouseButtonDblClick) {
        OpenPanel();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (o == Pn_Kala->E_Name && k->key() == Qt::Key_Down) {
            Pn_Kala->G_Kala->setFocus();
            return true;
        }
        // Only the plus of the keypad opens the kardex; the one on the main keys goes on to the
        // grid.
        if (o == cxGrid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            OpenKardex();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFRepKala::keyPressEvent(QKeyEvent* e)
{
    // While the chooser is open it takes Esc and F5, and the window's own keys, such as F2 and
    // Ctrl+P, are not handled here. A first Esc thus closes the chooser and a second one the
    // window.
    if (Pn_Kala->isVisible()) {
        if (e->key() == Qt::Key_Escape)
            ClosePanel();
        else if (e->key() == Qt::Key_F5)
            Pn_Kala->Take();   // while the choice is open F5 is its "انتخاب"
        else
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
        Refresh();
        return;
    case Qt::Key_F2:
        OpenPanel();
        return;
    default:
        TQxForm::keyPressEvent(e);
    }
}

TActionDef StockInAllWarehousesOpening(const QString& kCode, const QString& kName) { return GoodsStockOpening(kCode, kName); }
