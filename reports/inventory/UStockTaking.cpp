/*
 * Guides a warehouse count through its tag: opening it, printing the list of goods to count,
 * entering the counts and going on to the closing page. The current row of MsTags is the active
 * tag; tagChanged copies it into Core and rereads the goods and the count lines from there, so a
 * change of tag has to pass through that method. Counts arrive by dialog, by the barcode panel or
 * from a workbook, and all three end in Core.SetCount followed by readLines. The workbook import
 * fills the same panel a user fills by hand, while flags in Core tell the shared steps who is
 * feeding them. Whether counting is allowed is kept in the enabled state of the widgets, which the
 * action methods test before they work.
 */
#include "reports/inventory/UStockTaking.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/USysUtils.h"
#include "core/UTextUtils.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/xlsx/Workbook.h"
#include "reports/inventory/UStockTakingSerial.h"
#include "reports/inventory/UStockTakingVariants.h"
#include "reports/inventory/UStockTakingTag.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// The name under which this screen makes its database calls, operations and log entries.
const QString kWho = QStringLiteral("F_StockTaking");

// The left join keeps a tag in the list even when its warehouse has no row in AnbarID. FDate stays
// NULL while the tag is open. NewTag relies on the order by ST_Id: after an insert it takes the
// last row as the new tag.
const QString kTagsSql = QStringLiteral(
    "SELECT h.ST_Id, h.ST_Num, h.Stock_ACode, a.A_Name, h.BeginDate, dbo.PDate(h.BeginDate) AS BDate, h.FinishDate,\n"
    "       CASE WHEN h.FinishDate IS NOT NULL THEN dbo.PDate(h.FinishDate) END AS FDate, h.Finished, h.NuFactorMiss,\n"
    "       h.NuFactorAdd, h.NuSanad, h.SumOfMissing, h.SumOfAdd, h.WareHouseman1, h.WareHouseman2\n"
    "FROM dbo.H_StockTaking h LEFT JOIN dbo.AnbarID a ON a.A_Code = h.Stock_ACode\n"
    "ORDER BY h.ST_Id");
// Ten parameters, which readGoods sets afresh on each run; a parameter added here needs its line
// there.
const QString kTagGoodsSql = QStringLiteral(
    "SELECT * FROM dbo.StockTakingGoods(:A_Code, :Moving, :AboveZero, :GroupCode, :PartCode, :Maker, :Prop1, :Prop2, :Prop3, :Prop4)");
// The last argument stays NULL: the search text is not sent to the server but applied to the
// loaded rows by MsLines.OnFilterRecord, so typing needs no new query.
const QString kLinesSql = QStringLiteral("SELECT * FROM dbo.StockTakingLines(:ST_Id, :GroupCode, :PartCode, :Maker, NULL)");
// The variant stock of the warehouse's goods as tree rows (Node under Parent, "" at the
// top): a branch per kind the goods item has in the warehouse, then its models with their
// colours, its batches, its serials.
const QString kLevelsSql = QStringLiteral(
    "SELECT x.K_Code, x.Node, x.Parent, x.Caption, x.Detail, x.Mojodi FROM (\n"
    "  SELECT mi.K_Code, mi.K_Code || '|M' AS Node, '' AS Parent, 'طرح و رنگ' AS Caption, NULL::text AS Detail,\n"
    "         NULL::numeric AS Mojodi, 0 AS Ord, ''::text AS Sort\n"
    "  FROM dbo.Model_Inventory mi WHERE mi.A_Code = :A_Code GROUP BY mi.K_Code\n"
    "  UNION ALL SELECT mi.K_Code, mi.K_Code || '|M|' || mi.M_Code, mi.K_Code || '|M', m.M_Name, NULL, mi.Mojodi, 1, m.M_Name\n"
    "  FROM dbo.Model_Inventory mi JOIN dbo.Model m ON m.M_Code = mi.M_Code WHERE mi.A_Code = :A_Code\n"
    "  UNION ALL SELECT cm.K_Code, cm.K_Code || '|M|' || cm.M_Code || '|' || cm.C_Code, cm.K_Code || '|M|' || cm.M_Code, c.C_Name,\n"
    "         NULL, cm.Mojodi, 2, c.C_Name\n"
    "  FROM dbo.Color_Model_Inventory cm JOIN dbo.Color c ON c.C_Code = cm.C_Code WHERE cm.A_Code = :A_Code\n"
    "  UNION ALL SELECT e.K_Code, e.K_Code || '|E', '', 'تاريخ انقضا', NULL, NULL, 3, ''\n"
    "  FROM dbo.Exp_Inventory e WHERE e.A_Code = :A_Code GROUP BY e.K_Code\n"
    "  UNION ALL SELECT e.K_Code, e.K_Code || '|E|' || e.BatchNo, e.K_Code || '|E', e.BatchNo, e.Exp_ShDate, e.Mojodi, 4,\n"
    "         coalesce(to_char(e.Exp_Date, 'YYYYMMDD'), '') || e.BatchNo\n"
    "  FROM dbo.Exp_Inventory e WHERE e.A_Code = :A_Code\n"
    "  UNION ALL SELECT s.K_Code, s.K_Code || '|S', '', 'سريال', NULL, NULL, 5, ''\n"
    "  FROM dbo.S_Inventory s WHERE s.A_Code = :A_Code GROUP BY s.K_Code\n"
    "  UNION ALL SELECT s.K_Code, s.K_Code || '|S|' || s.SerialNu, s.K_Code || '|S', s.SerialNu, concat_ws(' - ', s.BWar, s.EWar),\n"
    "         s.Mojodi, 6, s.SerialNu\n"
    "  FROM dbo.S_Inventory s WHERE s.A_Code = :A_Code) x\n"
    "ORDER BY x.Ord, x.Sort");

const QString kMsgNoOpenTag = QStringLiteral("امکان حذف تگ انبار گرداني فقط براي انبارگرداني هاي نيمه تمام وجود دارد\r\n"
                                             "در سيستم شما تگ انبارگرداني نيمه تمام براي حذف کردن وجود ندارد");
const QString kMsgNoTag = QStringLiteral("تگ انبارگرداني جديدي وجود ندارد");
const QString kMsgEnterGoods = QStringLiteral("کالاي مورد نظر را وارد نمائيد");
const QString kMsgNegative = QStringLiteral("تعداد شمارش نمي تواند منفي باشد.");
const QString kMsgRepeat = QStringLiteral("تعداد شمارش و تکرار آن يکسان نيست.");
const QString kMsgExcelDone = QStringLiteral("عملیات فراخوانی بدرستی انجام شد.");
const QString kExportName = QStringLiteral("ليست کالاها ");

QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    return e;
}

// The field named by key is what KeyValue returns, the one named by list is what the user sees.
// The boxes are clearable because they serve as optional filters.
ui::LookupBox* lookupBox(QWidget* parent, const char* name, db::Query& q, const QString& key, const QString& list,
                         const QString& caption)
{
    auto* b = ui::Named(new ui::LookupBox(parent), name);
    b->SetListSource(&q, key, list, {{list, caption}});
    b->SetClearable(true);
    b->setMinimumWidth(140);
    return b;
}

// Without a choice this gives an empty text, while keyInt gives an invalid QVariant. The codes of
// group, section and producer go through this one, the four property ids through keyInt.
QString keyText(const ui::LookupBox* b) { return b->HasChoice() ? b->KeyValue().toString().trimmed() : QString(); }
QVariant keyInt(const ui::LookupBox* b) { return b->HasChoice() ? b->KeyValue() : QVariant(); }

// Checkable and auto-exclusive buttons of one parent act like radio buttons, so the bar marks one
// task at a time. The Show methods set the mark themselves, which keeps it right when code and not
// a click changes the page.
QPushButton* taskItem(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = ui::Named(new QPushButton(caption, parent), name);
    b->setFlat(true);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    return b;
}

QLabel* pageHeader(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

} // namespace

// The order matters: queries get connection and text first, then the pages are built over them,
// then signals and dataset events are connected, and only at the end are the lists and tags read,
// because reading the tags fills widgets from several pages.
TF_StockTaking::TF_StockTaking(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("F_StockTaking"));
    setWindowTitle(QStringLiteral("عمليات انبارگرداني"));
    setLayoutDirection(Qt::RightToLeft);
    // 800 by 600 with its frame, as a child window of the work area.
    setMinimumSize(800, 570);
    Core.who = kWho;
    db::Connection* co = &FDM1->MSConnection1;
    // MsNotFound is absent on purpose: it is a table in memory with fields of its own and needs no
    // connection.
    for (db::Query* q : {&MsTags, &MsGoods, &MsLevels, &MsLines, &groups_, &parts_, &makers_,
                         &props_[0], &props_[1], &props_[2], &props_[3], &cGroups_, &cParts_})
        q->SetConnection(co);
    MsTags.SetSQL(kTagsSql);
    MsGoods.SetSQL(kTagGoodsSql);
    MsLines.SetSQL(kLinesSql);
    MsLevels.SetSQL(kLevelsSql);
    groups_.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Name"));
    cGroups_.SetSQL(groups_.SQL());
    parts_.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :P ORDER BY GI_Name"));
    // The counting page has its own section query because :P holds the group chosen on that page.
    // With one query for both, a group chosen on one page would change the sections offered on the
    // other.
    cParts_.SetSQL(parts_.SQL());
    makers_.SetSQL(QStringLiteral("SELECT M_Code, Sz_Name FROM dbo.Sazandeh ORDER BY Sz_Name"));
    // Both %1 take the number, so i = 0 gives KPr1_ID from dbo.Kala_Prop1 and i = 3 gives KPr4_ID
    // from dbo.Kala_Prop4. The alias Id lets the four lookup boxes use one key field name.
    for (int i = 0; i < 4; ++i)
        props_[i].SetSQL(QStringLiteral("SELECT KPr%1_ID AS Id, KPr_Name FROM dbo.Kala_Prop%1 ORDER BY KPr_Name").arg(i + 1));

    auto* root = new QHBoxLayout(this);

    // The task bar (on the right).
    auto* bar = new QVBoxLayout;
    auto* tasks = ui::Named(new QGroupBox(QStringLiteral("عمليات انبار گرداني"), this), "RzGroup1");
    auto* tl = new QVBoxLayout(tasks);
    Act_SetInventoryNumber = taskItem(tasks, "Act_SetInventoryNumber", QStringLiteral("تخصيص شماره به انبار"));
    Act_PrintList = taskItem(tasks, "Act_PrintList", QStringLiteral("چاپ ليست"));
    Act_SaveTacking = taskItem(tasks, "Act_SaveTacking", QStringLiteral("ثبت شمارش نهايي"));
    RzGroup1Items3 = taskItem(tasks, "RzGroup1Items3", QStringLiteral("ثبت  پايان انبار گرداني"));
    for (QPushButton* b : {Act_SetInventoryNumber, Act_PrintList, Act_SaveTacking, RzGroup1Items3})
        tl->addWidget(b);
    bar->addWidget(tasks);
    auto* tag = ui::Named(new QGroupBox(this), "RzGroup2");
    auto* gl = new QVBoxLayout(tag);
    L_TagNum = ui::Named(new QLabel(tag), "L_TagNum");
    L_TagDate = ui::Named(new QLabel(tag), "L_TagDate");
    gl->addWidget(L_TagNum);
    gl->addWidget(L_TagDate);
    bar->addWidget(tag);
    auto* docs = ui::Named(new QGroupBox(QStringLiteral(" اسناد انبار گردانی "), this), "GB_Docs");
    auto* dl = new QVBoxLayout(docs);
    L_FinishDate = ui::Named(new QLabel(docs), "L_FinishDate");
    L_NuAdd = ui::Named(new QLabel(docs), "L_NuAdd");
    L_NuMiss = ui::Named(new QLabel(docs), "L_NuMiss");
    for (QLabel* l : {L_FinishDate, L_NuAdd, L_NuMiss}) {
        l->setWordWrap(true);
        dl->addWidget(l);
    }
    bar->addWidget(docs);
    bar->addStretch(1);
    cxButton1 = ui::Named(new QPushButton(QStringLiteral("خروج از انبار گرداني  Esc"), this), "cxButton1");
    bar->addWidget(cxButton1);
    root->addLayout(bar);

    Pages = ui::Named(new QStackedWidget(this), "cxPageControl1");
    root->addWidget(Pages, 1);

    // ---- The tag list.
    Tb_SetInventoryNumber = ui::Named(new QWidget(Pages), "Tb_SetInventoryNumber");
    {
        auto* v = new QVBoxLayout(Tb_SetInventoryNumber);
        v->addWidget(pageHeader(Tb_SetInventoryNumber, QStringLiteral("تخصيص شماره انبار گرداني به يک انبار و شروع انبار گرداني")));
        G_Tags = grid::NewBoundGrid(Tb_SetInventoryNumber, "G_Tags", &MsTags,
                                    {{QStringLiteral("ST_Num"), QStringLiteral("شماره انبارگرداني"), 110, true, true},
                                     {QStringLiteral("BDate"), QStringLiteral("تاريخ شروع"), 100, true, true},
                                     {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 180, true, true},
                                     {QStringLiteral("Finished"), QStringLiteral("اتمام شمارش؟"), 80, true, true},
                                     {QStringLiteral("FDate"), QStringLiteral("تاريخ پايان"), 100, true, true}});
        G_Tags->SetLayoutName(objectName(), QStringLiteral("G_Tags"));
        v->addWidget(G_Tags, 1);
        auto* f = new QGridLayout;
        E_NuFactorMiss = readOnlyBox(Tb_SetInventoryNumber, "E_NuFactorMiss");
        E_NuFactorAdd = readOnlyBox(Tb_SetInventoryNumber, "E_NuFactorAdd");
        E_NuSanad = readOnlyBox(Tb_SetInventoryNumber, "E_NuSanad");
        E_SumOfMissing = readOnlyBox(Tb_SetInventoryNumber, "E_SumOfMissing");
        E_SumOfAdd = readOnlyBox(Tb_SetInventoryNumber, "E_SumOfAdd");
        E_WareHouseman1 = readOnlyBox(Tb_SetInventoryNumber, "E_WareHouseman1");
        E_WareHouseman2 = readOnlyBox(Tb_SetInventoryNumber, "E_WareHouseman2");
        const QList<std::pair<QString, QLineEdit*>> rows = {
            {QStringLiteral("ش حواله کسري:"), E_NuFactorMiss}, {QStringLiteral("ش رسيد اضافي:"), E_NuFactorAdd},
            {QStringLiteral("ش سند:"), E_NuSanad},             {QStringLiteral("مجموع کسري:"), E_SumOfMissing},
            {QStringLiteral("مجموع اضافي:"), E_SumOfAdd},      {QStringLiteral("انبار گردان 1:"), E_WareHouseman1},
            {QStringLiteral("انبارگردان2:"), E_WareHouseman2}};
        // Three label and box pairs to a line: i = 4 lands on grid row 1, with its label in column
        // 2 and its box in column 3.
        for (int i = 0; i < rows.size(); ++i) {
            f->addWidget(new QLabel(rows[i].first, Tb_SetInventoryNumber), i / 3, (i % 3) * 2);
            f->addWidget(rows[i].second, i / 3, (i % 3) * 2 + 1);
        }
        v->addLayout(f);
        auto* b = new QHBoxLayout;
        dxButton2 = ui::Named(new QPushButton(QStringLiteral("ايجاد تگ انبار گرداني  F2"), Tb_SetInventoryNumber), "dxButton2");
        dxButton10 = ui::Named(new QPushButton(QStringLiteral("حذف تگ انبار گرداتي  F3"), Tb_SetInventoryNumber), "dxButton10");
        b->addWidget(dxButton2);
        b->addWidget(dxButton10);
        b->addStretch(1);
        v->addLayout(b);
    }
    Pages->addWidget(Tb_SetInventoryNumber);

    // ---- The count list.
    Tb_PrintList = ui::Named(new QWidget(Pages), "Tb_PrintList");
    {
        auto* v = new QVBoxLayout(Tb_PrintList);
        v->addWidget(pageHeader(Tb_PrintList, QStringLiteral("چاپ ليست کالاها جهت شمارش موجودي")));
        auto* h = new QHBoxLayout;
        L_PrintNum = ui::Named(new QLabel(Tb_PrintList), "L_PrintNum");
        L_PrintAnbar = ui::Named(new QLabel(Tb_PrintList), "L_PrintAnbar");
        h->addWidget(L_PrintNum);
        h->addWidget(L_PrintAnbar, 1);
        v->addLayout(h);
        auto* filters = new QGridLayout;
        P_Prop1 = lookupBox(Tb_PrintList, "P_Prop1", props_[0], QStringLiteral("Id"), QStringLiteral("KPr_Name"), Installation().KalaPropCaption1);
        P_Prop2 = lookupBox(Tb_PrintList, "P_Prop2", props_[1], QStringLiteral("Id"), QStringLiteral("KPr_Name"), Installation().KalaPropCaption2);
        P_Prop3 = lookupBox(Tb_PrintList, "P_Prop3", props_[2], QStringLiteral("Id"), QStringLiteral("KPr_Name"), Installation().KalaPropCaption3);
        P_Prop4 = lookupBox(Tb_PrintList, "P_Prop4", props_[3], QStringLiteral("Id"), QStringLiteral("KPr_Name"), Installation().KalaPropCaption4);
        P_Group = lookupBox(Tb_PrintList, "P_Group", groups_, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), QStringLiteral("گروه کالا"));
        P_Part = lookupBox(Tb_PrintList, "P_Part", parts_, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), QStringLiteral("بخش کالا"));
        P_Maker = lookupBox(Tb_PrintList, "P_Maker", makers_, QStringLiteral("M_Code"), QStringLiteral("Sz_Name"), QStringLiteral("سازنده"));
        // Sections depend on a group, so this box stays closed until the handler of P_Group sees a
        // choice.
        P_Part->setEnabled(false);
        const QList<std::pair<QString, ui::LookupBox*>> boxes = {
            {Installation().KalaPropCaption1 + QStringLiteral(" :"), P_Prop1}, {Installation().KalaPropCaption2 + QStringLiteral(" :"), P_Prop2},
            {Installation().KalaPropCaption3 + QStringLiteral(" :"), P_Prop3}, {Installation().KalaPropCaption4 + QStringLiteral(" :"), P_Prop4},
            {QStringLiteral("گروه کالا :"), P_Group},          {QStringLiteral("بخش کالا :"), P_Part},
            {QStringLiteral("سازنده :"), P_Maker}};
        // A property the company gave no title is one it does not use.
        const QString titles[] = {Installation().KalaPropCaption1, Installation().KalaPropCaption2, Installation().KalaPropCaption3, Installation().KalaPropCaption4};
        // Counts the boxes really placed, so a hidden property leaves no gap. If only the second
        // title is blank, the third property takes position 1 and the producer, i = 6, takes
        // position 5, which is row 1, column 2.
        int at = 0;
        for (int i = 0; i < boxes.size(); ++i) {
            // The test on i comes first because titles has four entries and boxes has seven. A
            // hidden box is still read by readGoods, where it counts as no choice.
            if (i < 4 && titles[i].trimmed().isEmpty()) {
                boxes[i].second->setVisible(false);
                continue;
            }
            filters->addWidget(new QLabel(boxes[i].first, Tb_PrintList), at / 4, (at % 4) * 2);
            filters->addWidget(boxes[i].second, at / 4, (at % 4) * 2 + 1);
            ++at;
        }
        v->addLayout(filters);
        auto* checks = new QHBoxLayout;
        Ch_Moving = ui::Named(new QCheckBox(QStringLiteral("کالاهاي گردش دار"), Tb_PrintList), "Ch_Moving");
        Ch_AboveZero = ui::Named(new QCheckBox(QStringLiteral("کالاهايي با موجودي بيشتر از صفر"), Tb_PrintList), "Ch_AboveZero");
        B_PFilter = ui::Named(new QPushButton(QStringLiteral("فيلتر"), Tb_PrintList), "B_PFilter");
        B_PFilter->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
        B_PClear = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر"), Tb_PrintList), "B_PClear");
        B_PClear->setToolTip(QStringLiteral("حذف فيلتر = Delete"));
        checks->addWidget(Ch_Moving);
        checks->addWidget(Ch_AboveZero);
        checks->addStretch(1);
        checks->addWidget(B_PFilter);
        checks->addWidget(B_PClear);
        v->addLayout(checks);
        G_Goods = grid::NewBoundGrid(Tb_PrintList, "G_Goods", &MsGoods,
                                     {{QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 110, true, true},
                                      {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                                      {QStringLiteral("Barcode"), QStringLiteral("بارکد"), 120, true, true},
                                      {QStringLiteral("Mojodi"), QStringLiteral("موجودي "), 90, true, true}});
        G_Goods->SetLayoutName(objectName(), QStringLiteral("G_Goods"));
        G_Goods->SetExportName([] { return kExportName; });
        v->addWidget(G_Goods, 3);
        // Lets through the variant rows of the goods item under the cursor, and none when the
        // goods list is closed or empty. The test runs only while the filter is on, which
        // followGoods sees to.
        MsLevels.OnFilterRecord = [this](db::DataSet& ds) {
            return MsGoods.Active() && !MsGoods.IsEmpty()
                   && ds.FieldByName(u"K_Code").AsString() == MsGoods.FieldByName(u"K_Code").AsString();
        };
        GoodsLevels = ui::Named(new grid::TreeGridView(Tb_PrintList), "GoodsLevels");
        // The names must be the aliases in kLevelsSql, whose keys grow along the tree: for goods
        // 12, model 3 and colour 5 they are 12|M, 12|M|3 and 12|M|3|5, each naming the one before
        // as its parent. The letters M, E and S keep models, batches and serials of one goods item
        // apart.
        GoodsLevels->SetTreeFields(QStringLiteral("Node"), QStringLiteral("Parent"));
        GoodsLevels->SetColumns({{QStringLiteral("Caption"), QStringLiteral("طرح، رنگ، شماره توليد و سريال"), 220, true, true},
                                 {QStringLiteral("Detail"), QStringLiteral("تاريخ انقضا / گارانتي"), 160, true, true},
                                 {QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 90, true, true},
                                 {QStringLiteral("Node"), QString(), 0, false, true},
                                 {QStringLiteral("Parent"), QString(), 0, false, true},
                                 {QStringLiteral("K_Code"), QString(), 0, false, true}});
        GoodsLevels->SetDataSet(&MsLevels);
        // Hidden until readGoods finds variant rows for the warehouse.
        GoodsLevels->setVisible(false);
        GoodsLevels->setMinimumHeight(130);
        v->addWidget(GoodsLevels, 1);
        auto* b = new QHBoxLayout;
        // The callbacks reach the grid through this when they run, so they act on the goods rows
        // loaded at that moment.
        dxButton1 = NewPrintButton(Tb_PrintList, [this] { PrintList(); }, [this](grid::ExportFormat f) { exportGrid(G_Goods, f); },
                                   QStringLiteral("چاپ ليست مورد نظر  Ctrl+P"));
        dxButton1->setObjectName(QStringLiteral("dxButton1"));
        b->addWidget(dxButton1);
        b->addStretch(1);
        v->addLayout(b);
    }
    Pages->addWidget(Tb_PrintList);

    // ---- The counting page.
    Tb_SaveTacking = ui::Named(new QWidget(Pages), "Tb_SaveTacking");
    {
        auto* v = new QVBoxLayout(Tb_SaveTacking);
        L_SaveHeader = pageHeader(Tb_SaveTacking, QStringLiteral("ثبت شمارش کالاهاي مورد نظر"));
        v->addWidget(L_SaveHeader);
        // setCountingEnabled finds this frame by its object name, as there is no member for it;
        // renaming it here alone would break that lookup.
        auto* filter = ui::Named(new QFrame(Tb_SaveTacking), "PFilter");
        auto* fh = new QHBoxLayout(filter);
        fh->setContentsMargins(0, 0, 0, 0);
        E_Search = ui::Named(new QLineEdit(filter), "E_Search");
        C_Group = lookupBox(filter, "C_Group", cGroups_, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), QStringLiteral("گروه کالا"));
        C_Part = lookupBox(filter, "C_Part", cParts_, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), QStringLiteral("بخش کالا"));
        C_Maker = lookupBox(filter, "C_Maker", makers_, QStringLiteral("M_Code"), QStringLiteral("Sz_Name"), QStringLiteral("سازنده"));
        C_Part->setEnabled(false);
        B_CFilter = ui::Named(new QPushButton(QStringLiteral("اعمال فيلتر"), filter), "B_CFilter");
        B_CClear = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر"), filter), "B_CClear");
        fh->addWidget(new QLabel(QStringLiteral("جستجوي کالا:"), filter));
        fh->addWidget(E_Search, 1);
        fh->addWidget(new QLabel(QStringLiteral("گروه :"), filter));
        fh->addWidget(C_Group);
        fh->addWidget(new QLabel(QStringLiteral("بخش :"), filter));
        fh->addWidget(C_Part);
        fh->addWidget(new QLabel(QStringLiteral("سازنده :"), filter));
        fh->addWidget(C_Maker);
        fh->addWidget(B_CFilter);
        fh->addWidget(B_CClear);
        v->addWidget(filter);

        auto* cmds = new QHBoxLayout;
        Ch_PrintedList = ui::Named(new QCheckBox(QStringLiteral("شمارش کالاهاي چاپ شده"), Tb_SaveTacking), "Ch_PrintedList");
        cxButton2 = ui::Named(new QPushButton(QStringLiteral("بروز رساني موجودي کالاها در تگ انبارگرداني"), Tb_SaveTacking), "cxButton2");
        cxButton3 = ui::Named(new QPushButton(QStringLiteral("جايگزين موجودي سيستم براي اقلام شمارش نشده"), Tb_SaveTacking), "cxButton3");
        cxButton4 = ui::Named(new QPushButton(QStringLiteral("جايگزين مقدار صفر براي اقلام شمارش نشده"), Tb_SaveTacking), "cxButton4");
        cxButton8 = ui::Named(new QToolButton(Tb_SaveTacking), "cxButton8");
        cxButton8->setText(QStringLiteral("Excel"));
        cxButton8->setToolTip(QStringLiteral("فراخواني ليست کالاها از فايل اکسل"));
        // With this mode the button itself still sends clicked, which starts the import, and only
        // its arrow opens the menu with the help. The export button below uses InstantPopup, where
        // the whole button opens the menu.
        cxButton8->setPopupMode(QToolButton::MenuButtonPopup);
        auto* excelMenu = new QMenu(cxButton8);
        // PExcelHelp and its button are created further down. That works because the lambda
        // captures this and reads the members only when the menu item is used.
        excelMenu->addAction(QStringLiteral("راهنمای فرمت فایل Excel"), this, [this] {
            PExcelHelp->show();
            PExcelHelp->raise();
            B_ExcelHelpOk->setFocus();
        });
        cxButton8->setMenu(excelMenu);
        B_CExport = ui::Named(new QToolButton(Tb_SaveTacking), "B_CExport");
        B_CExport->setText(QStringLiteral("استخراج"));
        B_CExport->setToolTip(QStringLiteral("استخراج داده ها"));
        B_CExport->setPopupMode(QToolButton::InstantPopup);
        // G2 does not exist yet at this point; the lambda reads the member when an export is
        // chosen, so it must not be changed to capture the pointer by value.
        B_CExport->setMenu(NewExportMenu(B_CExport, [this](grid::ExportFormat f) { exportGrid(G2, f); }));
        cmds->addWidget(Ch_PrintedList);
        cmds->addStretch(1);
        cmds->addWidget(cxButton8);
        cmds->addWidget(B_CExport);
        v->addLayout(cmds);
        auto* fills = new QHBoxLayout;
        for (QPushButton* b : {cxButton2, cxButton3, cxButton4})
            fills->addWidget(b, 1);
        v->addLayout(fills);

        PKala = ui::Named(new QFrame(Tb_SaveTacking), "PKala");
        PKala->setFrameShape(QFrame::StyledPanel);
        auto* pk = new QGridLayout(PKala);
        CxBarcode = ui::Named(new QLineEdit(PKala), "CxBarcode");
        // The form runs from right to left, but codes are read from left to right.
        CxBarcode->setLayoutDirection(Qt::LeftToRight);
        L_KCode = ui::Named(new QLabel(PKala), "L_KCode");
        L_KName = ui::Named(new QLabel(PKala), "L_KName");
        L_Real = ui::Named(new QLabel(PKala), "L_Real");
        for (QLabel* l : {L_KCode, L_KName, L_Real}) {
            l->setFrameShape(QFrame::StyledPanel);
            l->setMinimumWidth(90);
        }
        CxNum = ui::Named(new ui::CurrencyEdit(PKala), "CxNum");
        CxRNum = ui::Named(new ui::CurrencyEdit(PKala), "CxRNum");
        R_Replace = ui::Named(new QRadioButton(QStringLiteral("جايگزيني مقدار با قبلي"), PKala), "R_Replace");
        R_Add = ui::Named(new QRadioButton(QStringLiteral("جمع با مقدار قبلي"), PKala), "R_Add");
        // Adding is the preset, so counting the same goods in several places sums up unless the
        // user switches to replacing. The workbook import obeys the same two buttons.
        R_Add->setChecked(true);
        B_Confirm = ui::Named(new QPushButton(QStringLiteral("تائید"), PKala), "B_Confirm");
        pk->addWidget(new QLabel(QStringLiteral("بارکد کالا :"), PKala), 0, 0);
        pk->addWidget(CxBarcode, 0, 1);
        pk->addWidget(new QLabel(QStringLiteral("کد کالا :"), PKala), 0, 2);
        pk->addWidget(L_KCode, 0, 3);
        pk->addWidget(new QLabel(QStringLiteral("نام کالا :"), PKala), 0, 4);
        pk->addWidget(L_KName, 0, 5);
        pk->addWidget(new QLabel(QStringLiteral("موجودي در سيستم :"), PKala), 0, 6);
        pk->addWidget(L_Real, 0, 7);
        pk->addWidget(new QLabel(QStringLiteral("شمارش :"), PKala), 1, 0);
        pk->addWidget(CxNum, 1, 1);
        pk->addWidget(new QLabel(QStringLiteral("تکرار تعداد شمارش:"), PKala), 1, 2);
        pk->addWidget(CxRNum, 1, 3);
        auto* modes = new QHBoxLayout;
        modes->addWidget(R_Replace);
        modes->addWidget(R_Add);
        modes->addStretch(1);
        pk->addLayout(modes, 1, 4, 1, 3);
        pk->addWidget(B_Confirm, 1, 7);
        pk->setColumnStretch(5, 1);
        // The panel appears with Ch_PrintedList, through setBarcodeMode.
        PKala->setVisible(false);
        v->addWidget(PKala);

        L_CountHeader = ui::Named(new QPushButton(QStringLiteral("F4 = اصلاح شمارش "), Tb_SaveTacking), "L_CountHeader");
        L_CountHeader->setFlat(true);
        // A click on this button leaves the keyboard focus where it was, normally in the grid.
        L_CountHeader->setFocusPolicy(Qt::NoFocus);
        v->addWidget(L_CountHeader);
        auto* gridRow = new QHBoxLayout;
        G2 = grid::NewBoundGrid(Tb_SaveTacking, "G2", &MsLines,
                                {{QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110, true, true},
                                 {QStringLiteral("K_userCode"), QStringLiteral("کد کاربر"), 110, true, true},
                                 {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                                 {QStringLiteral("RealMojodi"), QStringLiteral("موجودي سيستم"), 100, true, true},
                                 {QStringLiteral("Count1"), QStringLiteral("شمارش"), 90, true, true}});
        G2->SetLayoutName(objectName(), QStringLiteral("G2"));
        G2->SetExportName([] { return kExportName; });
        gridRow->addWidget(G2, 1);
        PNotFound = ui::Named(new QFrame(Tb_SaveTacking), "PNotFound");
        PNotFound->setFrameShape(QFrame::StyledPanel);
        auto* nf = new QVBoxLayout(PNotFound);
        nf->addWidget(new QLabel(QStringLiteral("لیست کالاهای یافت نشده"), PNotFound));
        // The fields must be declared before CreateTable, and addNotFound passes its values in
        // this order.
        MsNotFound.AddField(QStringLiteral("Row"), db::FieldKind::Integer);
        MsNotFound.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
        MsNotFound.CreateTable();
        G_NotFound = grid::NewBoundGrid(PNotFound, "G_NotFound", &MsNotFound,
                                        {{QStringLiteral("Row"), QStringLiteral("رديف"), 50, true, true},
                                         {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 140, true, true}});
        G_NotFound->SetExportName([] { return kExportName; });
        nf->addWidget(G_NotFound, 1);
        auto* nfb = new QHBoxLayout;
        B_NotFoundClear = ui::Named(new QPushButton(QStringLiteral("پاک کردن"), PNotFound), "B_NotFoundClear");
        B_NotFoundExport = ui::Named(new QPushButton(QStringLiteral("Excel"), PNotFound), "B_NotFoundExport");
        nfb->addWidget(B_NotFoundClear);
        nfb->addWidget(B_NotFoundExport);
        nf->addLayout(nfb);
        PNotFound->setMinimumWidth(220);
        PNotFound->setVisible(false);
        gridRow->addWidget(PNotFound);
        v->addLayout(gridRow, 1);

        PExcelHelp = ui::Named(new QFrame(Tb_SaveTacking), "PExcelHelp");
        PExcelHelp->setFrameShape(QFrame::Box);
        PExcelHelp->setAutoFillBackground(true);
        auto* eh = new QVBoxLayout(PExcelHelp);
        eh->addWidget(new QLabel(QStringLiteral("فرمت و ترتيب فايل اکسل :"), PExcelHelp));
        // The picture states the layout ImportExcel expects: column 1 is looked up as the goods,
        // column 2 is taken as the count. Changing one means changing the other.
        auto* layoutPicture = new QLabel(QStringLiteral("A: بارکد کالا        B: تعداد شمارش"), PExcelHelp);
        layoutPicture->setFrameShape(QFrame::Box);
        layoutPicture->setAlignment(Qt::AlignCenter);
        layoutPicture->setLayoutDirection(Qt::LeftToRight);
        eh->addWidget(layoutPicture);
        // The text marks its line ends with carriage returns, which are turned into line feeds for
        // the label.
        auto* helpText = new QLabel(QStringLiteral("لطفا فرمت ستون هاي مورد نظر را تغيير ندهيد .\r از وارد کردن کاراکترهاي غير عددي در ستون "
                                                   "شمارش خودداري کنيد.\rتصوير بالا فقط براي تعيين ستون هاست ،در فايل اکسل نياز به ايجاد "
                                                   "سطر عنوان ها نمي باشد.")
                                        .replace(u'\r', u'\n'),
                                    PExcelHelp);
        helpText->setWordWrap(true);
        eh->addWidget(helpText);
        B_ExcelHelpOk = ui::Named(new QPushButton(QStringLiteral("تائید"), PExcelHelp), "B_ExcelHelpOk");
        eh->addWidget(B_ExcelHelpOk, 0, Qt::AlignCenter);
        PExcelHelp->setVisible(false);
        v->addWidget(PExcelHelp);
    }
    Pages->addWidget(Tb_SaveTacking);
    buildClosingPage();

    // ---- Behaviour.
    connect(Act_SetInventoryNumber, &QPushButton::clicked, this, &TF_StockTaking::ShowTagList);
    connect(Act_PrintList, &QPushButton::clicked, this, &TF_StockTaking::ShowPrintList);
    connect(Act_SaveTacking, &QPushButton::clicked, this, &TF_StockTaking::ShowCounting);
    connect(RzGroup1Items3, &QPushButton::clicked, this, &TF_StockTaking::ShowClosing);
    connect(cxButton1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(dxButton2, &QPushButton::clicked, this, &TF_StockTaking::NewTag);
    connect(dxButton10, &QPushButton::clicked, this, &TF_StockTaking::DeleteTag);
    connect(B_PFilter, &QPushButton::clicked, this, &TF_StockTaking::ApplyPrintFilter);
    connect(B_PClear, &QPushButton::clicked, this, &TF_StockTaking::ClearPrintFilter);
    // A new group makes the chosen section meaningless, so the section list is read again for this
    // group and left without a choice. Choosing a group waits for the filter button, but clearing
    // it applies the filter at once.
    connect(P_Group, &ui::LookupBox::currentIndexChanged, this, [this] {
        const QString g = keyText(P_Group);
        P_Part->setEnabled(!g.isEmpty());
        // Closing, binding, opening and reloading have to follow in this order: the box can only
        // show the sections of the new group after the query has been opened with it.
        parts_.Close();
        parts_.ParamByName(u"P").SetAsString(g);
        TryDatabase(kWho, {}, [this] { parts_.Open(); });
        P_Part->Reload();
        P_Part->setCurrentIndex(-1);
        if (g.isEmpty())
            ApplyPrintFilter();
    });
    // The same dependence as on the print page, except that clearing the group reads nothing: the
    // lines follow at the next readLines.
    connect(C_Group, &ui::LookupBox::currentIndexChanged, this, [this] {
        const QString g = keyText(C_Group);
        C_Part->setEnabled(!g.isEmpty());
        cParts_.Close();
        cParts_.ParamByName(u"P").SetAsString(g);
        TryDatabase(kWho, {}, [this] { cParts_.Open(); });
        C_Part->Reload();
        C_Part->setCurrentIndex(-1);
    });
    connect(B_CFilter, &QPushButton::clicked, this, &TF_StockTaking::ApplyCountFilter);
    connect(B_CClear, &QPushButton::clicked, this, &TF_StockTaking::ClearCountFilter);
    // The filter is switched off before it is switched on again, so that the rows are tested
    // against the changed text. A blank text leaves it off and shows the loaded lines unfiltered.
    connect(E_Search, &QLineEdit::textChanged, this, [this] {
        MsLines.SetFiltered(false);
        MsLines.SetFiltered(!E_Search->text().trimmed().isEmpty());
    });
    // Both sides are folded before comparing, so spelling variants that FarsiFold unifies match
    // each other. The text may stand anywhere in the goods name; codes are not searched.
    MsLines.OnFilterRecord = [this](db::DataSet& ds) {
        const QString t = db::FarsiFold(E_Search->text().trimmed());
        return t.isEmpty() || db::FarsiFold(ds.FieldByName(u"K_Name1").AsString()).contains(t, Qt::CaseInsensitive);
    };
    connect(Ch_PrintedList, &QCheckBox::toggled, this, &TF_StockTaking::setBarcodeMode);
    connect(cxButton2, &QPushButton::clicked, this, &TF_StockTaking::RefreshStock);
    connect(cxButton3, &QPushButton::clicked, this, &TF_StockTaking::FillWithSystem);
    connect(cxButton4, &QPushButton::clicked, this, &TF_StockTaking::FillWithZero);
    // The lambda drops the bool that clicked sends and calls the import without a path, which
    // makes it ask for the file.
    connect(cxButton8, &QToolButton::clicked, this, [this] { ImportExcel(); });
    connect(L_CountHeader, &QPushButton::clicked, this, &TF_StockTaking::EditCount);
    // In barcode mode a double click does nothing, since counts then come through the panel.
    connect(G2, &QAbstractItemView::doubleClicked, this, [this] {
        if (!Ch_PrintedList->isChecked())
            EditCount();
    });
    connect(B_Confirm, &QPushButton::clicked, this, &TF_StockTaking::ConfirmCount);
    connect(B_NotFoundClear, &QPushButton::clicked, this, &TF_StockTaking::ClearNotFound);
    connect(B_NotFoundExport, &QPushButton::clicked, this, [this] { exportGrid(G_NotFound, grid::ExportFormat::Excel); });
    connect(B_ExcelHelpOk, &QPushButton::clicked, PExcelHelp, &QWidget::hide);
    // The barcode and count fields and the search box need their Enter key caught, the grids the
    // function keys; eventFilter tells them apart by object.
    for (QObject* o : std::initializer_list<QObject*>{CxBarcode, CxNum, CxRNum, E_Search, G_Tags, G_Goods, G2})
        o->installEventFilter(this);
    // Set before the first ReadTags, so moving through the tag list switches the whole screen to
    // the new row. ReadTags also calls tagChanged itself and does not depend on a scroll event.
    MsTags.AfterScroll = [this](db::DataSet&) { tagChanged(); };
    MsGoods.AfterScroll = [this](db::DataSet&) { followGoods(); };
    grid::InstallGridMenu(*G_Goods);
    grid::InstallGridMenu(*G2);
    G_Goods->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    G2->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    G_NotFound->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });

    TryDatabase(kWho, {}, [this] {
        groups_.Open();
        cGroups_.Open();
        makers_.Open();
        for (db::Query& q : props_)
            q.Open();
    });
    // P_Part and C_Part are left out because their queries cannot run before a group is known; the
    // group handlers load them.
    for (ui::LookupBox* b : {P_Group, P_Maker, P_Prop1, P_Prop2, P_Prop3, P_Prop4, C_Group, C_Maker}) {
        b->Reload();
        b->setCurrentIndex(-1);
    }
    // Comes after everything is built and connected, since it leads through tagChanged into
    // labels, both grids and the enabled states.
    ReadTags();
    ShowTagList();
}

// ---- Pages ---------------------------------------------------------------------------

void TF_StockTaking::ShowTagList()
{
    // The mark is set here as well as by the click, because DeleteTag and the constructor come to
    // this page without one.
    Act_SetInventoryNumber->setChecked(true);
    Pages->setCurrentWidget(Tb_SetInventoryNumber);
    G_Tags->setFocus();
}

void TF_StockTaking::ShowPrintList()
{
    Act_PrintList->setChecked(true);
    Pages->setCurrentWidget(Tb_PrintList);
    G_Goods->setFocus();
}

void TF_StockTaking::ShowCounting()
{
    Act_SaveTacking->setChecked(true);
    Pages->setCurrentWidget(Tb_SaveTacking);
    // The group, section and producer lists as they are now.
    TryDatabase(kWho, {}, [this] {
        cGroups_.Reopen();
        makers_.Reopen();
    });
    // A reopened query does not by itself renew the list of a box, so both boxes are reloaded
    // after the reading above.
    C_Group->Reload();
    C_Maker->Reload();
    setCountingEnabled();
    if (Ch_PrintedList->isChecked())
        CxBarcode->setFocus();
    else
        G2->setFocus();
}

void TF_StockTaking::setCountingEnabled()
{
    // Counting needs a tag whose count is not finished. This state also guards the actions:
    // EditCount, ImportExcel, RefreshStock and the two fills ask their widget whether it is
    // enabled, so a widget dropped from the list below would let its action run on a finished tag.
    const bool on = Core.HasTag() && !Core.Finished;
    // Disabling PKala disables its fields with it, so no barcode can be typed. The export button
    // is not in the list, so the lines of a finished tag can still be exported.
    for (QWidget* w : std::initializer_list<QWidget*>{Ch_PrintedList, cxButton2, cxButton3, cxButton4, cxButton8,
                                                      findChild<QFrame*>(QStringLiteral("PFilter")), L_CountHeader, PKala})
        w->setEnabled(on);
}

// ---- The tag list ----------------------------------------------------------------------

void TF_StockTaking::ReadTags()
{
    // The id is remembered so that a reread keeps the user's tag. With a closed or empty list the
    // value is invalid and no search is made.
    const QVariant at = MsTags.Active() && !MsTags.IsEmpty() ? MsTags.FieldByName(u"ST_Id").Value() : QVariant();
    TryDatabase(kWho, {}, [&] {
        MsTags.Reopen();
        if (at.isValid())
            MsTags.Locate(u"ST_Id", at);
    });
    // Runs even when the reading failed or the list is empty, so that the screen matches whatever
    // row there is.
    tagChanged();
}

void TF_StockTaking::tagChanged()
{
    // Must come first: the goods, the lines and the enabled states further down are all taken from
    // Core, not from the row.
    Core.SetActive(MsTags);
    const bool row = Core.HasTag();
    // Without a row this yields an empty text, which clears the boxes of the tag shown before.
    const auto text = [&](const char16_t* f) { return row ? MsTags.FieldByName(f).AsString().trimmed() : QString(); };
    E_NuFactorMiss->setText(text(u"NuFactorMiss"));
    E_NuFactorAdd->setText(text(u"NuFactorAdd"));
    E_NuSanad->setText(text(u"NuSanad"));
    E_SumOfMissing->setText(row ? CurrToGroupedStr(MsTags.FieldByName(u"SumOfMissing").AsCurrency()) : QString());
    E_SumOfAdd->setText(row ? CurrToGroupedStr(MsTags.FieldByName(u"SumOfAdd").AsCurrency()) : QString());
    E_WareHouseman1->setText(text(u"WareHouseman1"));
    E_WareHouseman2->setText(text(u"WareHouseman2"));
    L_TagNum->setText(QStringLiteral("تگ انبارگردانی شماره ") + (row ? QString::number(Core.Active_StockNum) : QString()));
    L_TagDate->setText(QStringLiteral("تاریخ شروع ") + text(u"BDate"));
    // Here the end date decides, not the Finished flag that is a column of its own: the lines
    // about the closing documents stay empty until the tag has a FinishDate.
    const bool finished = row && !MsTags.FieldByName(u"FinishDate").IsNull();
    L_FinishDate->setText(finished ? QStringLiteral("تاریخ پایان : ") + text(u"FDate") : QString());
    L_NuAdd->setText(finished ? QStringLiteral("شماره رسید اضافه شدن کالا:") + text(u"NuFactorAdd") : QString());
    L_NuMiss->setText(finished ? QStringLiteral("شماره حواله کسر شدن کالا :") + text(u"NuFactorMiss") : QString());
    L_PrintNum->setText(QStringLiteral("شماره انبارگرداني ") + (row ? QString::number(Core.Active_StockNum) : QString()));
    L_PrintAnbar->setText(QStringLiteral("نـام انبــار ") + Core.Active_AName);
    // Both lists depend on the tag, the goods through its warehouse and the lines through its id,
    // so both are read on each change, whichever page is in front.
    readGoods();
    readLines();
    setCountingEnabled();
}

// Opens a tag in steps: refuse if one is still open, propose a number, ask for the data, store it
// through kNewStockTag, then make the new row current. F2 comes here without the button, which
// explains the test of its enabled state.
void TF_StockTaking::NewTag()
{
    if (!dxButton2->isEnabled())
        return;
    bool open = false;
    // A failed check ends the method too; going on would mean not knowing whether another tag is
    // open.
    if (!TryDatabase(kWho, {}, [&] {
            open = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.H_StockTaking WHERE FinishDate IS NULL)"))
                       .toBool();
        }))
        return;
    // Only one tag may be open at a time over all warehouses, as the query has no condition on the
    // warehouse. Open means without a FinishDate.
    if (open) {
        ShowMsg(kMsgStockTagOpen);
        return;
    }
    // The value stands if the query fails. Otherwise an empty table gives 999 + 1 = 1000, and a
    // highest number of 1004 gives 1005. It is a proposal for the dialog; the number that comes
    // back from there is what is stored.
    int proposed = 1000;
    TryDatabase(kWho, {}, [&] {
        proposed = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT coalesce(max(ST_Num), 999) + 1 FROM dbo.H_StockTaking")).toInt();
    });
    const std::optional<TRecord> tag = AskNewStockTag(this, proposed);
    // The list is reread even when the dialog was cancelled, and only then is the answer tested.
    ReadTags();
    if (!tag)
        return;
    // The dialog's texts are turned into typed values: the number into an integer, the solar date
    // into the start of that day, and the codes and names are trimmed.
    const TRecord rec{{QStringLiteral("ST_Num"), tag->Value(u"ST_Num").toString().toInt()},
                      {QStringLiteral("BeginDate"), FarsiStrToDate(tag->Value(u"BeginDate").toString()).startOfDay()},
                      {QStringLiteral("Stock_ACode"), tag->Value(u"Stock_ACode").toString().trimmed()},
                      {QStringLiteral("WareHouseman1"), tag->Value(u"WareHouseman1").toString().trimmed()},
                      {QStringLiteral("WareHouseman2"), tag->Value(u"WareHouseman2").toString().trimmed()},
                      {QStringLiteral("VisibilityUSer"), Session().UserCode}};
    const TOpResult r = PerformOperation(kNewStockTag, rec, {FDM1->MSConnection1, Session().UserCode, kWho});
    if (r.Ok()) {
        // The new tag is the last row, and so the active tag.
        TryDatabase(kWho, {}, [this] {
            MsTags.Reopen();
            MsTags.Last();
        });
        tagChanged();
    }
    // The outcome is shown after the list has been reread, so behind a success message the new tag
    // is already active.
    ShowOutcome(r);
    if (r.Ok())
        ShowMsg(kNewStockTag.done);
}

// Deletes the active tag after looking for it once more and asking the user. Other checks are left
// to the operation, whose refusal is shown through ShowOutcome.
void TF_StockTaking::DeleteTag()
{
    if (!dxButton10->isEnabled())
        return;
    if (!Core.HasTag()) {
        ShowMsg(kMsgNoOpenTag);
        return;
    }
    // Both are copied before ReadTags, which goes through tagChanged and may set Core to another
    // row.
    const int id = Core.Active_StockID;
    const int num = Core.Active_StockNum;
    ReadTags();
    // After the reread the tag may be gone, for example deleted at another station. Then the
    // screen is brought in line with the row that is current now, and nothing is deleted.
    if (!MsTags.Locate(u"ST_Id", id)) {
        ShowMsg(QStringLiteral("شماره انبارگرداني مورد نظر در سيستم وجود ندارد."));
        tagChanged();
        return;
    }
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف تگ انبارگرداني هستيد؟")))
        return;
    // Read before the operation, while the tag's row is certainly current; the refusal with code
    // -4 has a %s that takes this number.
    const QString shortage = MsTags.FieldByName(u"NuFactorMiss").AsString().trimmed();
    TOpResult r = PerformOperation(kDelStockTag, {{QStringLiteral("ST_Num"), num}}, {FDM1->MSConnection1, Session().UserCode, kWho});
    if (r.Ok()) {
        ReadTags();
        ShowTagList();
    }
    // The shortage document's number in its refusal.
    if (r.code == -4)
        r.text.replace(QStringLiteral("%s"), shortage);
    ShowOutcome(r);
    if (r.Ok())
        ShowMsg(kDelStockTag.done);
}

// ---- The count list ----------------------------------------------------------------------

void TF_StockTaking::readGoods()
{
    // Closes, binds the whole set of parameters and opens again, so nothing of an earlier filter
    // remains. The variant stock is then read for the entire warehouse at once, and moving through
    // the goods only filters it.
    TryDatabase(kWho, {}, [this] {
        MsGoods.Close();
        MsGoods.ParamByName(u"A_Code").SetAsString(Core.Active_ACode);
        MsGoods.ParamByName(u"Moving").SetValue(Ch_Moving->isChecked());
        MsGoods.ParamByName(u"AboveZero").SetValue(Ch_AboveZero->isChecked());
        MsGoods.ParamByName(u"GroupCode").SetValue(keyText(P_Group));
        MsGoods.ParamByName(u"PartCode").SetValue(keyText(P_Part));
        MsGoods.ParamByName(u"Maker").SetValue(keyText(P_Maker));
        MsGoods.ParamByName(u"Prop1").SetValue(keyInt(P_Prop1));
        MsGoods.ParamByName(u"Prop2").SetValue(keyInt(P_Prop2));
        MsGoods.ParamByName(u"Prop3").SetValue(keyInt(P_Prop3));
        MsGoods.ParamByName(u"Prop4").SetValue(keyInt(P_Prop4));
        MsGoods.Open();
        MsLevels.Close();
        // A_Code occurs several times in kLevelsSql but is one named parameter, so it is set once.
        MsLevels.ParamByName(u"A_Code").SetAsString(Core.Active_ACode);
        // The filter has to be off before the IsEmpty test that follows. With it on, the test
        // would speak of the current goods item only, and the tree would vanish for the warehouse
        // whenever the first item had no variants.
        MsLevels.SetFiltered(false);
        MsLevels.Open();
        // Offered only where the warehouse has rows of a kind.
        GoodsLevels->setVisible(!MsLevels.IsEmpty());
    });
    followGoods();
}

// Called on each move in the goods list. That can happen while MsGoods is being opened and the
// variant query is still closed, hence the test.
void TF_StockTaking::followGoods()
{
    if (!MsLevels.Active())
        return;
    // Off and on again makes the dataset test its rows anew, this time against the goods item now
    // current.
    MsLevels.SetFiltered(false);
    MsLevels.SetFiltered(true);
}

void TF_StockTaking::ApplyPrintFilter() { readGoods(); }

void TF_StockTaking::ClearPrintFilter()
{
    Ch_Moving->setChecked(false);
    Ch_AboveZero->setChecked(false);
    // Clearing P_Group starts its own handler, which may already read the goods while later boxes
    // in this list still have their choice.
    for (ui::LookupBox* b : {P_Group, P_Part, P_Maker, P_Prop1, P_Prop2, P_Prop3, P_Prop4})
        b->setCurrentIndex(-1);
    // This read counts, because only now are all the conditions gone.
    readGoods();
}

void TF_StockTaking::PrintList()
{
    // No warehouse code means there is no active tag, so there is no list to print.
    if (Core.Active_ACode.isEmpty()) {
        ShowMsg(kMsgNoTag);
        return;
    }
    // Without a chosen template, or when it cannot be loaded, the method ends quietly.
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Rep_KalasForStockTaking"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The template's "Kala" is the list's own rows: the same goods, filters and visibility.
    report::Report& r = FDM1->frxReport1;
    r.SetDataSet(QStringLiteral("Kala"), &MsGoods);
    r.SetObjectText(QStringLiteral("AName"), Core.Active_AName);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    // frxReport1 belongs to the data module and outlives this window, so the pointer to MsGoods is
    // taken out again as soon as the report has been shown.
    r.SetDataSet(QStringLiteral("Kala"), nullptr);
}

void TF_StockTaking::exportGrid(grid::GridView* g, grid::ExportFormat f) { ExportUnderSwitch(*g, f, this); }

// ---- The counting page -------------------------------------------------------------------

TStockTakingFilter TF_StockTaking::CountFilter() const
{
    // The conditions of the counting page as one value for Core.FillUncounted. The search text is
    // included here, although readLines applies it locally and does not send it.
    return {keyText(C_Group), keyText(C_Part), keyText(C_Maker), E_Search->text().trimmed()};
}

// Reads the lines of the active tag and returns to a row: the code given, else the row current
// before, else none. The filter boxes are read on each call, so a choice not yet applied by the
// button takes effect with the next reread, such as the one after a count.
void TF_StockTaking::readLines(const QString& atKCode)
{
    const QString at = !atKCode.isEmpty()                         ? atKCode
                       : MsLines.Active() && !MsLines.IsEmpty() ? MsLines.FieldByName(u"K_Code").AsString()
                                                                 : QString();
    TryDatabase(kWho, {}, [&] {
        MsLines.Close();
        MsLines.ParamByName(u"ST_Id").SetAsInteger(Core.Active_StockID);
        MsLines.ParamByName(u"GroupCode").SetValue(keyText(C_Group));
        MsLines.ParamByName(u"PartCode").SetValue(keyText(C_Part));
        MsLines.ParamByName(u"Maker").SetValue(keyText(C_Maker));
        MsLines.Open();
        // The new rows get the search filter before the position is looked for, so that Locate
        // works on the rows the grid will show.
        MsLines.SetFiltered(!E_Search->text().trimmed().isEmpty());
        if (!at.isEmpty())
            MsLines.Locate(u"K_Code", at);
    });
}

void TF_StockTaking::ApplyCountFilter() { readLines(); }

// Clears the three boxes only; the text in E_Search stays and goes on filtering.
void TF_StockTaking::ClearCountFilter()
{
    for (ui::LookupBox* b : {C_Group, C_Part, C_Maker})
        b->setCurrentIndex(-1);
    readLines();
}

void TF_StockTaking::EditCount()
{
    // F4 reaches this method without the button, so the enabled state of the button is asked here:
    // it tells whether the tag still takes counts. Barcode mode and an empty list end the method
    // too.
    if (!L_CountHeader->isEnabled() || Ch_PrintedList->isChecked() || !MsLines.Active() || MsLines.IsEmpty())
        return;
    // Taken before the write, because readLines closes MsLines and the line is still needed for
    // AfterCount.
    const TStockTakingLine line = TStockTakingLine::FromRow(MsLines);
    const bool point = MsLines.FieldByName(u"Point_Flag").AsBoolean();
    // A line not counted yet has NULL here, and the dialog then starts from 0.
    const double old = MsLines.FieldByName(u"Count1").IsNull() ? 0.0 : MsLines.FieldByName(u"Count1").AsFloat();
    double v = 0;
    // The dialog accepts no negative count, and countDecimals sets the decimals according to the
    // goods item's Point_Flag. Cancelling returns false and changes nothing.
    if (!InputQueryFloat(font(), QStringLiteral("تعيين تعداد شمارش کالاي ") + line.kName,
                         QStringLiteral("تعداد شمارش کالا را وارد نمائيد:\r\n\r\nنام کالا : ") + line.kName, old,
                         countDecimals(point), 0, std::numeric_limits<double>::max(), v))
        return;
    // The last argument is false because the user edited the whole count and not an amount to add.
    // The value is rounded to the same decimals the dialog allowed.
    const TOpResult r = Core.SetCount(line.kCode, Quantity::FromDouble(v).Rounded(countDecimals(point)), false);
    // Done after a refusal as well, so the grid shows what is really stored, and the cursor stays
    // on the same goods item.
    readLines(line.kCode);
    if (r.Ok())
        Core.AfterCount(this, line, Quantity::FromValue(r.out.Value(u"New_Count")));
    G2->setFocus();
}

// Panel and edit button exclude each other, and the focus goes to the place where this mode takes
// its input.
void TF_StockTaking::setBarcodeMode(bool on)
{
    PKala->setVisible(on);
    L_CountHeader->setVisible(!on);
    if (on)
        CxBarcode->setFocus();
    else
        G2->setFocus();
}

void TF_StockTaking::clearPanel()
{
    for (QLabel* l : {L_KCode, L_KName, L_Real})
        l->clear();
    CxBarcode->clear();
    CxNum->SetValue(Currency());
    CxRNum->SetValue(Currency());
    // An empty code means that no goods item is chosen. ConfirmCount refuses then, so pressing
    // Enter or the button again after a count cannot store it twice.
    panelKCode_.clear();
    CxBarcode->setFocus();
}

// Finds the goods in two steps: LookUpKala turns the typed text into a goods code for the
// warehouse, then that code must have a line in the tag. Only when both succeed are panelKCode_
// and the panel set and true returned.
bool TF_StockTaking::lookUp(const QString& text)
{
    QString k;
    bool found = false;
    // If the database call fails, found stays false and the text is treated like an unknown one.
    TryDatabase(kWho, {}, [&] { found = LookUpKala(Core.Active_ACode, text, k); });
    if (!found) {
        PlayBeep(3300, 50);
        // In quiet mode the text is collected in the list beside the grid, so that a long run is
        // not stopped by a message; otherwise the user is told at once and the panel is reset.
        if (Core.Quiet()) {
            addNotFound(text);
        } else {
            ShowMsg(kMsgStockGoodsNotFound);
            for (QLabel* l : {L_KCode, L_KName})
                l->clear();
            CxBarcode->clear();
            L_Real->setText(QStringLiteral("0"));
            CxBarcode->setFocus();
        }
        return false;
    }
    // MsLines holds only the lines of the chosen group, section and producer, so goods outside
    // that choice end here as well.
    if (!MsLines.Locate(u"K_Code", k)) {
        // The goods item is known but has no line (listed) in the tag.
        if (!Core.Quiet())
            ShowMsg(kMsgStockGoodsNotFound);
        CxBarcode->clear();
        CxBarcode->setFocus();
        return false;
    }
    // The code is kept apart from the grid's row, because the user can move in the grid before
    // confirming.
    panelKCode_ = k;
    panelPoint_ = MsLines.FieldByName(u"Point_Flag").AsBoolean();
    L_KCode->setText(k);
    // When the count came with the barcode it is confirmed immediately, so name and stock would
    // never be read on the panel.
    if (!Core.ReadFromBarcodeReader) {
        L_KName->setText(MsLines.FieldByName(u"K_Name1").AsString().trimmed());
        L_Real->setText(QString::number(Quantity::FromValue(MsLines.FieldByName(u"RealMojodi").Value()).ToDouble()));
    }
    // The decimals are set here, before a count is put into the fields, and anew for each goods
    // item.
    CxNum->SetDecimals(panelPoint_ ? 3 : -1);
    CxRNum->SetDecimals(panelPoint_ ? 3 : -1);
    return true;
}

// Takes one entry of the barcode field. A text with # carries its count along: 1234#5 is looked up
// as 1234 and confirmed with 5 without another key. A text without # only chooses the goods and
// leaves the count to the user.
void TF_StockTaking::BarcodeEntered()
{
    // Cleared first, so each entry is judged by its own text and not by the one before.
    Core.ReadFromBarcodeReader = false;
    QString text = CxBarcode->text().trimmed();
    QString count;
    const int hash = text.indexOf(u'#');
    // Searching for the first # means that later ones would stay in the count part.
    if (hash >= 0 && !Core.ReadFromExcel) {
        count = text.mid(hash + 1).trimmed();
        text = text.left(hash).trimmed();
        Core.ReadFromBarcodeReader = true;
    }
    if (!lookUp(text))
        return;
    if (Core.ReadFromBarcodeReader) {
        // ConfirmCount demands that both fields agree, so the one count is written into both.
        const Currency c = Currency::FromString(count);
        CxNum->SetValue(c);
        CxRNum->SetValue(c);
        ConfirmCount();
        Core.ReadFromBarcodeReader = false;
        return;
    }
    // By hand the way goes on with Enter: from here to the count, then to its repetition, then to
    // ConfirmCount, as eventFilter arranges.
    if (!Core.ReadFromExcel)
        CxNum->setFocus();
}

// Checks the panel and stores the count. It works from panelKCode_ and the two fields, so the
// caller must have had a successful lookUp and filled both, whether that is the user, the barcode
// reader or the import.
void TF_StockTaking::ConfirmCount()
{
    if (panelKCode_.isEmpty()) {
        if (!Core.Quiet())
            ShowMsg(kMsgEnterGoods);
        CxBarcode->setFocus();
        return;
    }
    const Currency n = CxNum->Value();
    // Zero is a valid count, meaning that none were found; only values below it are refused.
    if (n < Currency()) {
        ShowMsg(kMsgNegative);
        CxNum->setFocus();
        return;
    }
    // The count is typed twice to catch slips of the hand. On a difference the panel keeps its
    // goods item, and the user returns to the first field.
    if (CxRNum->Value() != n) {
        ShowMsg(kMsgRepeat);
        CxNum->setFocus();
        return;
    }
    // Searched again because the grid may have moved, or been read with other filters, since the
    // goods item was looked up.
    if (!MsLines.Locate(u"K_Code", panelKCode_)) {
        if (!Core.Quiet())
            ShowMsg(QStringLiteral("کالاي مورد نظر يافت نشد."));
        clearPanel();
        return;
    }
    // A copy, for the same reason as in EditCount: the reread below closes the dataset the line
    // comes from.
    const TStockTakingLine line = TStockTakingLine::FromRow(MsLines);
    const QString at = MsLines.Active() ? line.kCode : QString();
    // The raw value is passed on directly, which avoids a detour through floating point and relies
    // on both types using the same scale. The last argument carries the choice between adding and
    // replacing.
    const TOpResult r = Core.SetCount(panelKCode_, Quantity::FromRaw(n.Raw()), R_Add->isChecked());
    readLines(at);
    if (r.Ok())
        Core.AfterCount(this, line, Quantity::FromValue(r.out.Value(u"New_Count")));
    // Happens after a refusal too, so the panel is ready for the next barcode in either case. The
    // stored count shown afterwards comes from New_Count, since with adding it differs from the
    // number typed.
    clearPanel();
}

void TF_StockTaking::addNotFound(const QString& text)
{
    // Rows are numbered by the records already there, so the first gets 1 and the third 3. A text
    // that fails twice is listed twice.
    MsNotFound.AppendRecord({MsNotFound.RecordCount() + 1, text});
    CxBarcode->clear();
    PNotFound->setVisible(true);
}

void TF_StockTaking::ClearNotFound()
{
    // The list exists in memory only, so the user is asked before it is dropped; numbering then
    // starts again at 1.
    if (!AskYesNo(QStringLiteral("با بستن این جدول، اطلاعات آن از بین می رود .\rمطمئن به حذف هستید ؟")))
        return;
    MsNotFound.EmptyTable();
    PNotFound->setVisible(false);
}

// Feeds the rows of a workbook's first sheet through the barcode panel, one lookUp and one
// ConfirmCount for each. A given path skips the file dialog.
void TF_StockTaking::ImportExcel(const QString& path)
{
    if (!cxButton8->isEnabled())
        return;
    QString file = path;
    if (file.isEmpty()) {
        QFileDialog d(this);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setNameFilters({QStringLiteral("Excel files (*.xlsx *.xls)"), QStringLiteral("* (*)")});
        d.setOption(QFileDialog::DontUseNativeDialog);
        if (ui::ExecModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
            return;
        file = d.selectedFiles().first();
    }
    xlsx::Workbook book;
    std::optional<xlsx::Sheet> sheet;
    // The sheet is counted from 0, while rows and columns in Text start at 1. If opening or
    // reading fails, the optional stays empty and the branch below logs the reason.
    if (book.Open(file))
        sheet = book.ReadSheet(0);
    if (!sheet) {
        // Nothing read: the file is no workbook this program reads.
        LogText(kWho, file + QStringLiteral(" : ") + book.Error());
        ShowMsg(QStringLiteral("موتور دیتابیس Excel در سیستم شما نصب نشده است"));
        return;
    }
    // The sheet keeps its own data, so the workbook can be closed before the rows are gone
    // through.
    book.Close();
    // No title row; read from the last used row up.
    for (int row = sheet->LastRow(); row >= 1 && !sheet->IsEmpty(); --row) {
        const QString count = sheet->Text(row, 2).trimmed();
        // A row without a count is skipped, so goods listed without a number stay as they are and
        // are not set to 0.
        if (count.isEmpty())
            continue;
        // Set for the look-up and the confirmation of this row alone and taken back after it, so
        // that later typing is not mistaken for an import.
        Core.ReadFromExcel = true;
        CxBarcode->setText(sheet->Text(row, 1).trimmed());
        if (lookUp(CxBarcode->text())) {
            const Currency c = Currency::FromString(count);
            CxNum->SetValue(c);
            CxRNum->SetValue(c);
            // The two radio buttons apply here as well. With adding, goods that occur in rows 2
            // and 5 get the sum of both; with replacing, row 2 wins, because the sheet is read
            // upwards. Each row is stored on its own, so earlier rows remain if a later one fails.
            ConfirmCount();
        }
        Core.ReadFromExcel = false;
    }
    Core.ReadFromExcel = false;
    // Removes what the last row left in the panel and puts the focus back on the barcode field.
    clearPanel();
    ShowMsg(kMsgExcelDone);
}

// Brings the system stock kept in the tag up to date after a question, as counts entered before
// may then no longer fit.
void TF_StockTaking::RefreshStock()
{
    if (!cxButton2->isEnabled())
        return;
    if (!AskYesNo(QStringLiteral("با انجام اين عمل مقادير موجودي کالا به موجودي فعلي کالاها در سيستم بروز مي شود\r\n"
                              "ممکن است مقادير شمارش شده شما ارزش صحيح نداشته باشد لذا آنها را چک نماييد")))
        return;
    const TOpResult r = Core.Refresh();
    // Lines and tags are reread whatever the outcome was, which is why the result is not tested
    // here.
    readLines();
    ReadTags();
    Q_UNUSED(r);
}

// Gives the lines not yet counted the system stock as their count. The figures come from the tag,
// so after sales or transfers RefreshStock should run first, as the question tells the user.
void TF_StockTaking::FillWithSystem()
{
    if (!cxButton3->isEnabled())
        return;
    if (!AskYesNo(QStringLiteral("با انجام این عمل،برای کالاهایی که شمارش نشده اند موجودی فعلی در تگ انبارگردانی در نظر گرفته میشود\r"
                              " اگر عملیات خرید و فروش یا انتقال کالا انجام داده اید.بهتر است قبل از این کار\r"
                              "گزینه بروزرسانی موجودی در تگ انبارگردانی در همین فرم را اجرا نمایید.\rآیا مطمئن به این کار هستید؟")))
        return;
    // true asks for the system stock. The filter is built from the boxes and the search text as
    // they stand now, even if the lines were last read with other choices.
    Core.FillUncounted(true, CountFilter());
    readLines();
}

void TF_StockTaking::FillWithZero()
{
    if (!cxButton4->isEnabled())
        return;
    if (!AskYesNo(QStringLiteral("با انجام این عمل،برای کالاهایی که شمارش نشده اند، مقدار صفر در نظر گرفته میشود\rآیا مطمئن به این کار هستید؟")))
        return;
    // The same call as in FillWithSystem, but false asks for 0 instead of the system stock.
    Core.FillUncounted(false, CountFilter());
    readLines();
}

// ---- Keys ----------------------------------------------------------------------------------

void TF_StockTaking::keyPressEvent(QKeyEvent* e)
{
    // The page in front decides what a key means: F2 opens a tag on the tag list but presses
    // btnFixStockTacking on Tb_Rep, and F3 likewise has two meanings. The methods called directly
    // test their own button, as no click has done it for them.
    QWidget* page = Pages->currentWidget();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (page == Tb_SetInventoryNumber && e->key() == Qt::Key_F2)
        return NewTag();
    if (page == Tb_SetInventoryNumber && e->key() == Qt::Key_F3)
        return DeleteTag();
    if (page == Tb_PrintList && ctrl && e->key() == Qt::Key_P)
        return PrintList();
    if (page == Tb_PrintList && e->key() == Qt::Key_F6)
        return ApplyPrintFilter();
    if (page == Tb_SaveTacking && e->key() == Qt::Key_F4)
        return EditCount();
    // While PZeroLines is visible, the keys of this page are not acted on and fall through to the
    // tests below.
    if (page == Tb_Rep && !PZeroLines->isVisible()) {
        // Each key works only while its button is enabled.
        const auto press = [](QPushButton* b) {
            if (b->isEnabled())
                b->click();
        };
        if (e->key() == Qt::Key_F5)
            return press(btnCalcArzeshKala);
        if (e->key() == Qt::Key_F2)
            return press(btnFixStockTacking);
        if (ctrl && e->key() == Qt::Key_S)
            return press(btnSabteResidHavaleh);
        if (e->key() == Qt::Key_F3)
            return press(btnSetFinishStockTacking);
    }
    // Stands after the page tests, so Escape closes the screen from whichever page is in front.
    if (e->key() == Qt::Key_Escape)
        return CloseScreen();
    TQxForm::keyPressEvent(e);
}

bool TF_StockTaking::eventFilter(QObject* o, QEvent* e)
{
    // Only key presses matter here; other events go on unchanged.
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Returning true ends the event here, so Enter does not travel on to the form after the
    // barcode has been handled.
    if (o == CxBarcode && enter) {
        BarcodeEntered();
        return true;
    }
    if (o == CxNum && enter) {
        CxRNum->setFocus();
        return true;
    }
    if (o == CxRNum && enter) {
        ConfirmCount();
        return true;
    }
    if (o == E_Search && enter) {
        G2->setFocus();
        return true;
    }
    // Delete clears the filter only when pressed in the goods grid; in a text field the key keeps
    // its normal meaning.
    if (o == G_Goods && k->key() == Qt::Key_Delete) {
        ClearPrintFilter();
        return true;
    }
    // The window's keys reach it from its grids.
    if (o == E_RepSearch && enter) {
        G_Rep->setFocus();
        return true;
    }
    if ((o == G_Tags || o == G_Goods || o == G2 || o == G_Rep)
        && (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4 || k->key() == Qt::Key_F5
            || k->key() == Qt::Key_F6
            || ((k->key() == Qt::Key_P || k->key() == Qt::Key_S) && (k->modifiers() & Qt::ControlModifier)))) {
        // Passes the key straight to the form's handler. Returning true afterwards keeps the grid
        // from using it too, and the key from being handled a second time on its way up.
        keyPressEvent(k);
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

// Registers this screen under its class name, together with the variant and serial dialogs, so one
// call makes the whole counting work available.
void RegisterStockTakingScreens()
{
    RegisterScreen<TF_StockTaking>(QStringLiteral("TF_StockTaking"));
    RegisterStockTakingVariantDialogs();
    RegisterStockTakingSerialDialog();
}
