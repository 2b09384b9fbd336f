/*
 * Lists the sale plans with their goods and recorded sales, and edits one plan in a dialog. The
 * operation constants name the database procedures, the record fields they take and the text for
 * each result code; the list screen ties them to its commands or runs them itself. Moving through
 * the plans rereads the goods below, while the report page reads the sales in ShowDetails. The
 * dialog holds the goods in a memory table and saves them as two parallel arrays, with the old
 * plan's number when it replaces one.
 */
#include "drafts/USaleCondition.h"

#include "core/GeneralUnit.h"
#include "core/UAssignPanes.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridView.h"
#include "platform/report/GridPrint.h"
#include "platform/report/Objects.h"
#include "platform/report/PreviewWindow.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These constants stand above the operations because objects at namespace scope in one file are
// initialised from top to bottom, and the operations are built from them. The screen watches the
// same two tables that the operations list as changed.
const QStringList kPlanTables{QStringLiteral("SaleCondition_H"), QStringLiteral("SaleCondition_D")};
const QString kSaveFailed = QStringLiteral("عمل ثبت طرح فروش با مشكل مواجه شد");
const QString kDelFailed = QStringLiteral("عمل حذف با مشكل مواجه شد");
const QString kUsedInInvoices = QStringLiteral("این طرح در فاکتورها استفاده شده است . امکان اصلاح وجود ندارد.");

// One list for the new and the edit operation, which call the same procedure. The names are record
// fields: Store of the dialog sets them, except SCH_Name, which is bound to its box by Row. The
// last one goes through OrNull because a new plan stores an empty text there.
#define QX_PLAN_ARGS                                                                                         \
    "SCH_Name", "SCH_AzDate", "SCh_Active", "SCH_Period", "K_Codes", "K_Qtys", OrNull("Replaces_SCH_ID")

// Each outcome pairs a result code with its text. The duplicate name also carries the field
// SCH_Name, since that refusal belongs to one box of the dialog.
const TOperation kNewSaleCondition{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("NewSaleCondition;1"),
    .args = {QX_PLAN_ARGS},
    .outcomes = {{-3, "نام وارد شده تکراری می باشد", "SCH_Name"}, {-123, kSaveFailed}},
    .failure = kSaveFailed,
    .errorDetail = true,
    .done = QStringLiteral("عمل ثبت طرح فروش با موفقيت انجام شد"),
    .changes = kPlanTables,
};

// The old plan replaced by the new one in the one call: the new plan has a new number.
const TOperation kEditSaleCondition{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("NewSaleCondition;1"),
    .args = {QX_PLAN_ARGS},
    .outcomes = {{-3, "نام وارد شده تکراری می باشد", "SCH_Name"},
                 {-4, "داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"},
                 {-5, kUsedInInvoices},
                 {-123, kSaveFailed}},
    .failure = kSaveFailed,
    .errorDetail = true,
    .done = QStringLiteral("عمل ثبت طرح فروش با موفقيت انجام شد"),
    .changes = kPlanTables,
};
#undef QX_PLAN_ARGS

// The delete command has no guard of its own, unlike edit: a plan used in invoices is found out by
// the procedure, which answers -3.
const TOperation kDelSaleCondition{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("DelSaleCondition;1"),
    .args = {"SCH_ID"},
    .outcomes = {{-3, "این طرح در فاکتورها استفاده شده است"}, {-123, kDelFailed}},
    .failure = kDelFailed,
    .errorDetail = true,
    .done = QStringLiteral("عمل حذف با موفقيت انجام شد"),
    .changes = kPlanTables,
};

// Here -123 has its own text, that the plan to change does not exist, where the other operations
// use that code for a general failure.
const TOperation kDeactivateSaleCondition{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("DeactivateSaleCondition;1"),
    .args = {"SCH_ID"},
    .outcomes = {{-123, "داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"}},
    .errorDetail = true,
    .done = QStringLiteral("طرح غیر فعال شد"),
    .changes = kPlanTables,
};

// The goods code and name the company shows.
const char* const kShownCode = "CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
                               "WHEN 'BC' THEN k.Barcode ELSE k.K_Code END";
// Both expressions refer to the goods table by the alias k, so a query that takes them in must
// join dbo.KalaId under that name.
const char* const kShownName = "CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END";

// Tells whether any sale was recorded under the plan. The answer starts as false and stays so if
// the query does not complete; the edit procedure then still has its own refusal, -5, with the
// same text as the guard.
bool planHasSales(int plan)
{
    bool used = false;
    TryDatabase(QStringLiteral("FSaleCondition"), {}, [&] {
        used = FDM1->MSConnection1.ExecuteValue(
                   QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.D_Ravudu_SC WHERE SC_HID = $1::integer)"), {plan})
                   .toBool();
    });
    return used;
}

bool canExport() { return HasGroupWorkFlag(GW_CanExporteport); }

} // namespace

// Sets up the datasets, grids, signals, commands and rights first and opens the list as the very
// last step, so that the first rows already meet the connected followPlan and the finished rights.
TFSaleCondition::TFSaleCondition(QWidget* parent) : TListForm(parent, CmdNew | CmdEdit | CmdDelete | CmdRefresh | CmdPrint)
{
    setObjectName(QStringLiteral("FSaleCondition"));
    setWindowTitle(QStringLiteral("طرح فروش کالا"));
    PageControl->setTabText(0, QStringLiteral("طرح فروش"));
    PageControl->setTabText(1, QStringLiteral("گزارش"));
    B_New->setText(QStringLiteral("جديد    F2"));
    B_Delete->setText(QStringLiteral("حذف   F3"));
    B_Edit->setText(QStringLiteral("اصلاح   F4"));
    B_Print->setText(QStringLiteral(" چاپ گزارش   Ctrl+P"));

    MsPlans.setObjectName(QStringLiteral("MsPlans"));
    MsPlans.SetConnection(&FDM1->MSConnection1);
    // SCh_Active is selected twice because one column shows the state and the other, Deactivate,
    // carries the button. A period below 2 comes back as NULL and leaves its cell blank: 30 shows
    // as 30, -1 as nothing.
    MsPlans.SetSQL(QStringLiteral("SELECT h.SCH_ID, h.SCH_Name, dbo.pdate(h.SCH_AzDate) AS AzFDate, "
                                  "CASE WHEN h.SCH_Period >= 2 THEN h.SCH_Period END AS SCH_Period, h.SCh_Active, h.SCh_Active AS Deactivate "
                                  "FROM dbo.SaleCondition_H h ORDER BY h.SCH_ID"));
    SetListDataSet(&MsPlans, QStringLiteral("SCH_ID"));
    SetSearchField(QStringLiteral("SCH_Name"), QStringLiteral("نام :"));
    Grid->SetColumns({{QStringLiteral("SCH_ID"), QStringLiteral("شماره"), 60, true, true},
                      {QStringLiteral("SCH_Name"), QStringLiteral("نام "), 220, true, true},
                      {QStringLiteral("AzFDate"), QStringLiteral("تاریخ شروع"), 90, true, true},
                      {QStringLiteral("SCH_Period"), QStringLiteral("بازه زمانی (روز)"), 100, true, true},
                      {QStringLiteral("SCh_Active"), QStringLiteral("فعال"), 50, true, true},
                      {QStringLiteral("Deactivate"), QStringLiteral(" "), 100, true, true}});
    // An active plan's row carries the button that makes it inactive.
    Grid->SetButtonColumn(QStringLiteral("Deactivate"), QStringLiteral("غیرفعال کردن"), [this] { DeactivatePlan(); });
    Grid->SetFilterRowVisible(true);
    Grid->SetExportName([] { return QStringLiteral(" لیست طرح فروش"); });
    MsGoods.setObjectName(QStringLiteral("MsGoods"));
    MsGoods.SetConnection(&FDM1->MSConnection1);
    MsGoods.SetSQL(QStringLiteral("SELECT d.K_Code, %1 AS ShownCode, %2 AS ShownName, d.Cs_Qty FROM dbo.SaleCondition_D d "
                                  "JOIN dbo.KalaId k ON k.K_Code = d.K_Code WHERE d.HID = :SCH_ID "
                                  "AND dbo.SessionSeesGoods(d.K_Code) ORDER BY d.RowID")
                       .arg(QLatin1String(kShownCode), QLatin1String(kShownName)));
    // Number 0 stands in until a plan is current; followPlan then binds the real number. MsReport
    // starts the same way and gets its number in ShowDetails.
    BindParams(MsGoods, {{QStringLiteral("SCH_ID"), 0}});
    G_Goods = grid::NewBoundGrid(Tb_List, "G_Goods", &MsGoods,
                                 {{QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 100, true, true},
                                  {QStringLiteral("ShownCode"), QStringLiteral("کد کاربر"), 100, true, true},
                                  {QStringLiteral("ShownName"), QStringLiteral("نام کالا"), 240, true, true},
                                  {QStringLiteral("Cs_Qty"), QStringLiteral("تعداد"), 70, true, true}});
    G_Goods->SetExportRight(canExport);
    // The goods grid shares the list page's own layout. If that layout were of another type the
    // cast would give null and the grid would not be placed in it.
    if (auto* list = qobject_cast<QVBoxLayout*>(Tb_List->layout()))
        list->addWidget(G_Goods, 1);

    // The report page: the current plan's recorded sales.
    auto* report = new QVBoxLayout(Tb_Detail);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("نام طرح فروش :"), Tb_Detail));
    L_PlanName = ui::Named(new QLabel(Tb_Detail), "L_PlanName");
    nameRow->addWidget(L_PlanName, 1);
    report->addLayout(nameRow);
    MsReport.setObjectName(QStringLiteral("MsReport"));
    MsReport.SetConnection(&FDM1->MSConnection1);
    // The joins are inner ones, so a recorded sale shows only while its invoice header and its
    // goods row both exist. Unlike the goods query, this one has no SessionSeesGoods condition.
    MsReport.SetSQL(QStringLiteral("SELECT s.RowID, h.R_Nu, h.R_FDate, h.R_Date, k.K_Name1, k.K_GI, s.K_Code, s.NationalCode, "
                                   "h.B_Name, h.B_Tel2, h.B_Tel1, h.B_Addr FROM dbo.D_Ravudu_SC s "
                                   "JOIN dbo.H_Ravudu h ON h.R_ID = s.R_HID JOIN dbo.KalaId k ON k.K_Code = s.K_Code "
                                   "WHERE s.SC_HID = :SCH_ID ORDER BY s.RowID"));
    BindParams(MsReport, {{QStringLiteral("SCH_ID"), 0}});
    G_Report = grid::NewBoundGrid(Tb_Detail, "G_Report", &MsReport,
                                  {{QStringLiteral("RowID"), QStringLiteral("شماره"), 60, true, true},
                                   {QStringLiteral("R_Nu"), QStringLiteral("ش.فاکتور"), 70, true, true},
                                   {QStringLiteral("R_FDate"), QStringLiteral("تاریخ فاکتور"), 85, true, true},
                                   {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 200, true, true},
                                   {QStringLiteral("NationalCode"), QStringLiteral("کد ملی"), 95, true, true},
                                   {QStringLiteral("B_Name"), QStringLiteral("نام خریدار"), 160, true, true},
                                   {QStringLiteral("B_Tel2"), QStringLiteral("موبایل"), 95, true, true},
                                   {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 90, false, true},
                                   {QStringLiteral("B_Tel1"), QStringLiteral("تلفن"), 95, false, true},
                                   {QStringLiteral("B_Addr"), QStringLiteral("آدرس"), 220, false, true}});
    G_Report->SetFilterRowVisible(true);
    G_Report->SetExportRight(canExport);
    G_Report->SetExportName([] { return QStringLiteral(" گزارش طرح فروش"); });
    report->addWidget(G_Report, 1);
    // The report's print, its drop-down the report grid's exports; the plans page's exports.
    B_Print->hide();
    auto* reportButtons = new QHBoxLayout;
    B_PrintReport = NewPrintButton(Tb_Detail, [this] { RunCommand(CmdPrint); },
                                   [this](grid::ExportFormat f) { ExportUnderSwitch(*G_Report, f, this); },
                                   QStringLiteral(" چاپ گزارش   Ctrl+P"));
    B_PrintReport->setObjectName(QStringLiteral("B_PrintReport"));
    reportButtons->addWidget(B_PrintReport);
    reportButtons->addStretch();
    report->addLayout(reportButtons);
    B_Export = AddButton(QStringLiteral("استخراج داده ها"));
    B_Export->setObjectName(QStringLiteral("B_Export"));
    B_Export->setMenu(NewExportMenu(this, [this](grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }));

    // Both signals are needed: one tells of a move to another row, the other of a dataset that was
    // reset, where the row under the cursor may be a different plan.
    connect(&MsPlans, &db::DataSet::CurrentChanged, this, &TFSaleCondition::followPlan);
    connect(&MsPlans, &db::DataSet::Reset, this, &TFSaleCondition::followPlan);
    // The rights of the commands depend on the page in view, so they must be worked out again at
    // each change of page. B_Export serves the plans grid and is switched here by hand.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        UpdateActions();
        B_Export->setEnabled(!OnReportPage());
    });

    // The plan number is read when the dialog is built, not when the command is set up, so an edit
    // gets the row current at that moment. A new plan gets -1.
    const auto dialog = [this](bool edit) {
        return [this, edit](QWidget* o) -> TEditDialog* { return new TFSaleCondition_NE(o, edit ? CurrentKey().toInt() : -1); };
    };
    SetCommand(CmdNew, {.op = &kNewSaleCondition, .dialog = dialog(false),
                        .title = QStringLiteral(" ايجاد و اصلاح طرح فروش کالا")});
    // The guard refuses a plan with sales before the user starts typing. It does not replace the
    // procedure's check: a sale recorded while the dialog is open is met only by the outcome -5 on
    // saving.
    SetCommand(CmdEdit, {.op = &kEditSaleCondition, .dialog = dialog(true),
                         .title = QStringLiteral(" ايجاد و اصلاح طرح فروش کالا"),
                         .guard = [](const TRecord& r) {
                             if (!planHasSales(r.Value(u"SCH_ID").toInt()))
                                 return true;
                             ShowMsg(kUsedInInvoices);
                             return false;
                         }});
    SetCommand(CmdDelete, {.op = &kDelSaleCondition, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد ؟")});
    // New, edit and delete are off while the report page is in view; printing is the
    // report's.
    const auto right = [this](TypeItem a) {
        return [this, a] { return !OnReportPage() && UserAccess.F_SaleCondition.Has(a); };
    };
    SetRight(CmdNew, right(TI_Create));
    SetRight(CmdEdit, right(TI_Edit));
    SetRight(CmdDelete, right(TI_Delete));
    // PrintList tests the page again for itself, so a call that does not come through the command
    // prints nothing from the plans page either.
    SetRight(CmdPrint, [this] { return OnReportPage(); });
    SetRight(CmdExport, canExport);
    WatchTables(kPlanTables);
    OpenList();
}

// Rereads the goods for the plan under the cursor. The query is closed before it is opened so that
// it runs again with the new number; a null key reads as 0.
void TFSaleCondition::followPlan()
{
    TryDatabase(objectName(), {}, [this] {
        BindParams(MsGoods, {{QStringLiteral("SCH_ID"), CurrentKey().toInt()}});
        MsGoods.Close();
        MsGoods.Open();
    });
}

// Tests the row, then the right, then asks. The right is checked here because the grid's button
// calls this method directly and does not pass through the commands that SetRight governs. The
// record needs no more than SCH_ID, the operation's single argument.
void TFSaleCondition::DeactivatePlan()
{
    if (!MsPlans.Active() || MsPlans.IsEmpty() || !MsPlans.FieldByName(u"SCh_Active").AsBoolean())
        return;
    if (!UserAccess.F_SaleCondition.Has(TI_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!AskYesNo(QStringLiteral("آیا مطمئن هستید ؟")))
        return;
    TRecord rec;
    rec.Set(QStringLiteral("SCH_ID"), CurrentKey().toInt());
    Run(kDeactivateSaleCondition, rec);
}

// Shows the current plan's name, or nothing for an empty list, and reads its sales afresh.
// RefreshList also comes here while the report page is in view.
void TFSaleCondition::ShowDetails()
{
    L_PlanName->setText(MsPlans.Active() && !MsPlans.IsEmpty() ? MsPlans.FieldByName(u"SCH_Name").AsString() : QString());
    TryDatabase(objectName(), {}, [this] {
        BindParams(MsReport, {{QStringLiteral("SCH_ID"), CurrentKey().toInt()}});
        MsReport.Close();
        MsReport.Open();
    });
}

// On the report page a refresh rereads the sales alone and leaves the plans list as it is, so the
// current plan stays the one whose name is shown.
void TFSaleCondition::RefreshList()
{
    if (OnReportPage()) {
        ShowDetails();
        return;
    }
    TListForm::RefreshList();
}

void TFSaleCondition::BuildReportPrint(report::Report& r) const
{
    report::GridPrintOptions o;
    o.title = ReportTitle();
    o.orientation = report::Orientation::Landscape;
    report::BuildGridReport(r, *G_Report, o);
    // Beside the page of pages: the moment of printing and the user.
    auto* footer = r.FindObject<report::Band>(QStringLiteral("GridFooter"));
    // Without a band of this name the report keeps the grid's plain print, and the time and the
    // user are left out.
    if (!footer)
        return;
    // The options keep the measures of the upright sheet, so its height is the width here. For
    // example, a height of 297 with side margins of 10 gives 277: the user's box takes 0 to about
    // 92 and the time's box starts at about 185. The middle third stays free for the page number.
    const double width = o.paperHeight - o.leftMargin - o.rightMargin;   // the landscape sheet's width
    // The clock is read once, so the date and the time printed belong to the same moment even
    // around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    auto* when = r.Model().Add<report::TextObject>(footer, QStringLiteral("GridPrinted"));
    when->SetRect(width * 2 / 3, footer->height - 5, width / 3, 5);
    when->text = DateToFarsiStr(now) + QLatin1Char(' ') + now.toString(QStringLiteral("HH:mm:ss"));
    when->fontSize = 8;
    auto* who = r.Model().Add<report::TextObject>(footer, QStringLiteral("GridUser"));
    who->SetRect(0, footer->height - 5, width / 3, 5);
    who->text = UserAccess.UserName;
    who->fontSize = 8;
}

void TFSaleCondition::PrintList()
{
    if (!OnReportPage())
        return;
    report::Report r;
    BuildReportPrint(r);
    if (!r.Prepare()) {
        ShowMsg(r.Errors().join(u'\n'));
        return;
    }
    report::PreviewWindow::ShowModal(r, this);
}

TFSaleCondition_NE::TFSaleCondition_NE(QWidget* owner, int plan) : TEditDialog(owner), plan_(plan)
{
    setObjectName(QStringLiteral("FSaleCondition_NE"));
    setWindowTitle(QStringLiteral(" ايجاد و اصلاح طرح فروش کالا"));
    B_Ok->setText(QStringLiteral("ثبت كالاها    Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف    Esc"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    RowsInto(form);
    E_Name = Row(QStringLiteral("نــــــام طـرح :"), QStringLiteral("SCH_Name"), ui::Named(new QLineEdit(this), "E_Name"),
                 TFieldKind::Text);
    E_Name->setMaxLength(100);
    E_AzDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::AfterCentury), "E_AzDate");
    E_AzDate->SetDate(QStringLiteral("14"));
    AddRow(QStringLiteral("تاریخ شروع طرح :"), E_AzDate);
    Ch_Active = ui::Named(new QCheckBox(QStringLiteral("این طرح فعال است"), this), "Ch_Active");
    Ch_Active->setChecked(true);
    AddRow({}, Ch_Active);
    auto* period = new QHBoxLayout;
    Ch_Period = ui::Named(new QCheckBox(QStringLiteral("دارای بازه زمانی تکرار شونده"), this), "Ch_Period");
    E_Period = ui::Named(new QSpinBox(this), "E_Period");
    E_Period->setRange(0, 50);
    // Matches the unticked Ch_Period: its toggled signal comes only with a change, so the starting
    // state has to be set by hand.
    E_Period->setEnabled(false);
    period->addWidget(Ch_Period);
    period->addWidget(E_Period);
    period->addWidget(new QLabel(QStringLiteral("روز"), this));
    period->addStretch();
    auto* periodBox = new QWidget(this);
    periodBox->setLayout(period);
    period->setContentsMargins(0, 0, 0, 0);
    AddRow({}, periodBox);
    root->addLayout(form);
    // Ticking puts 1 in the box, so code that ticks it must set the real period afterwards, as
    // Load does. Unticking leaves the number standing, but Store then ignores it.
    connect(Ch_Period, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            E_Period->setValue(1);
        E_Period->setEnabled(on);
    });

    MsKala.SetConnection(&FDM1->MSConnection1);
    // Offers active goods that carry none of the three flags, are visible to the user, are not in
    // the working list (Taken) and belong to no other active plan. Editing plan 7, a good held by
    // plan 7 itself can be offered again once removed from the list, while one held by active plan
    // 9 cannot. For a new plan the -1 exempts no positive plan number.
    MsKala.SetSQL(QStringLiteral("SELECT k.K_Code, %1 AS ShownCode, %2 AS ShownName, k.K_PrRe, k.Point_Flag FROM dbo.KalaId k "
                                 "WHERE k.Active AND NOT k.Serial_flag AND NOT k.Exp_Flag AND NOT k.Model_Flag "
                                 "AND dbo.SessionSeesGoods(k.K_Code) AND NOT (k.K_Code = ANY (:Taken::text[])) "
                                 "AND NOT EXISTS (SELECT 1 FROM dbo.SaleCondition_D d JOIN dbo.SaleCondition_H h ON h.SCH_ID = d.HID "
                                 "WHERE d.K_Code = k.K_Code AND h.SCh_Active AND h.SCH_ID <> :Plan) "
                                 "ORDER BY k.K_Name1, k.K_Code")
                      .arg(QLatin1String(kShownCode), QLatin1String(kShownName)));
    // The order of these four fields is a contract. The take function, the lines read in Load and
    // the positions 0 and 3 used in Store all rely on it, so a field added or moved here must be
    // changed there too.
    MsPlan.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    MsPlan.AddField(QStringLiteral("K_UserCode"), db::FieldKind::String);
    MsPlan.AddField(QStringLiteral("K_Name"), db::FieldKind::String);
    MsPlan.AddField(QStringLiteral("K_Qty"), db::FieldKind::Float);
    MsPlan.CreateTable();

    // The goods offered beside the plan's goods, each taken with its quantity.
    goods_ = new TWorkingList(this, {.free = &MsKala,
                                     .freeParams = {{QStringLiteral("Plan"), plan}},
                                     .freeColumns = {{QStringLiteral("ShownName"), QStringLiteral("نام كالا"), 200, true, true},
                                                     {QStringLiteral("ShownCode"), QStringLiteral("كد كالا"), 90, true, true}},
                                     .working = &MsPlan,
                                     .workingColumns = {{QStringLiteral("K_Qty"), QStringLiteral("تعداد كالا"), 70, true, true},
                                                        {QStringLiteral("K_Name"), QStringLiteral("نام كالا"), 160, true, true},
                                                        {QStringLiteral("K_UserCode"), QStringLiteral("كد كالا"), 80, true, true}},
                                     .workingTitle = QStringLiteral("کالاهاي تعريف شده براي طرح"),
                                     .add = QStringLiteral("<<"),
                                     .remove = QStringLiteral(">>"),
                                     .workingGrid = "G_Plan",
                                     .workingSearch = "E_SearchPlan",
                                     .panel = "P_Qty",
                                     .ok = "B_QtyOk",
                                     .cancel = "B_QtyCancel"});
    // Builds one row for the working list from the current offered good and the quantity typed.
    // E_Qty gets its value only further down, which works because it is read when the function is
    // called, not when it is set.
    goods_->take = [this]() -> std::optional<QVariantList> {
        return QVariantList{MsKala.FieldByName(u"K_Code").AsString(), MsKala.FieldByName(u"ShownCode").AsString(),
                            MsKala.FieldByName(u"ShownName").AsString(), E_Qty->value()};
    };
    // These members point at the widgets the working list made; they are second names for them,
    // not further widgets.
    E_SearchKala = goods_->FreeSearch;
    E_SearchPlan = goods_->WorkingSearch;
    G_Kala = goods_->FreeGrid;
    G_Plan = goods_->WorkingGrid;
    B_AddKala = goods_->Add;
    B_RemoveKala = goods_->Remove;
    P_Qty = goods_->Panel;
    E_Qty = goods_->Qty;
    B_QtyOk = goods_->Ok;
    B_QtyCancel = goods_->Cancel;
    root->addLayout(goods_->Lists(), 1);
    root->addWidget(P_Qty);
    root->addWidget(ButtonRow());

    ui::EnterMovesTo(E_Name, E_AzDate);
    // From the start date on to the period, while it is open; else Enter stays.
    ui::OnEnterKey(E_AzDate, [this] {
        if (E_Period->isEnabled())
            E_Period->setFocus();
    });
    SetFirstBox(E_Name);
    AskOnLeave(E_Name);
    // A new plan is always active.
    if (plan < 0)
        Ch_Active->setEnabled(false);
    // For a new plan this is the reading that fills the offered goods, since Load returns early
    // when the record has no SCH_ID.
    goods_->ReadFree();
    resize(760, 540);
}

void TFSaleCondition_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    if (!r.Has(u"SCH_ID"))
        return;
    E_AzDate->SetDate(r.Text(u"AzFDate"));
    const bool active = r.Value(u"SCh_Active").toBool();
    Ch_Active->setChecked(active);
    // An active plan can be made inactive here, but an inactive one has its box locked, so it
    // cannot be made active again.
    Ch_Active->setEnabled(active);
    // A stored period below 2 is no period.
    const int period = r.Value(u"SCH_Period").toInt();
    // The tick comes before the value because ticking writes 1 into E_Period. With a stored 30 the
    // box is ticked, shows 1 for an instant and then 30; with a null or -1 it stays unticked and
    // closed.
    Ch_Period->setChecked(period >= 2);
    if (period >= 2)
        E_Period->setValue(period);
    QList<QVariantList> lines;
    TryDatabase(objectName(), {}, [&] {
        // Unlike MsGoods, this reads all goods of the plan without asking whether the user may see
        // them. Saving replaces the whole plan by the list in the dialog, so goods left out here
        // would be lost from it.
        const db::Result rows = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT d.K_Code, %1, k.K_Name1, d.Cs_Qty FROM dbo.SaleCondition_D d JOIN dbo.KalaId k ON k.K_Code = d.K_Code "
                           "WHERE d.HID = $1 ORDER BY d.RowID")
                .arg(QLatin1String(kShownCode)),
            {r.Value(u"SCH_ID").toInt()});
        for (const auto& row : rows.rows)
            lines.append({row.at(0), row.at(1), row.at(2), row.at(3)});
    });
    // The rows go in before the offered goods are read again, because that query leaves out the
    // goods already taken.
    goods_->SetRows(lines);
    goods_->ReadFree();
}

void TFSaleCondition_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    r.Set(QStringLiteral("SCH_AzDate"), FarsiStrToDate(E_AzDate->text()));
    r.Set(QStringLiteral("SCh_Active"), Ch_Active->isChecked());
    r.Set(QStringLiteral("SCH_Period"), Ch_Period->isChecked() ? E_Period->value() : -1);
    QStringList codes, qtys;
    // One pass fills both arrays, so code and quantity keep the same position. Quantities are
    // written with a point and three decimals whatever the locale: 2 and 1.5 become {2.000,1.500}.
    // They need no quoting, while the codes are free text and go through db::ArrayText.
    for (const QVariantList& row : goods_->Rows()) {
        codes << row.value(0).toString();
        qtys << QString::number(row.value(3).toDouble(), 'f', 3);
    }
    r.Set(QStringLiteral("K_Codes"), db::ArrayText(codes));
    r.Set(QStringLiteral("K_Qtys"), QStringLiteral("{%1}").arg(qtys.join(u',')));
    // The number of the plan being edited makes the procedure replace it; for a new plan plan_ is
    // -1 and the field is left empty.
    r.Set(QStringLiteral("Replaces_SCH_ID"), plan_ > 0 ? QString::number(plan_) : QString());
}

bool TFSaleCondition_NE::Validate()
{
    // The working list as shown: one filtered to nothing counts as empty.
    if (MsPlan.IsEmpty())
        return Refuse(G_Plan, QStringLiteral("هیچ کالایی انتخاب نشده است."));
    // A name of blanks counts as empty. Whether the name is already taken is not tested here; the
    // procedure answers that with -3.
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, QStringLiteral("نام طرح را وارد نمایید"));
    if (!E_AzDate->IsValid())
        return Refuse(E_AzDate, QStringLiteral("تاریخ شروع طرح را درست وارد نمایید"));
    return true;
}

void RegisterSaleConditionScreens() { RegisterScreen<TFSaleCondition>(QStringLiteral("TFSaleCondition")); }
