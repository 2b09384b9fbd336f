/*
 * Shows each goods item's total stock over the warehouses and prints it, either as totals or split
 * by warehouse. Compute reads the whole list with no name condition, and the search box then
 * narrows the loaded rows on the client. A print cannot use that client filter, so print binds the
 * box's words to the statement and the server does the narrowing. Both statements therefore take
 * the same NameSearch parameter.
 */
#include "reports/inventory/URepAlInventory.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UKardexView.h"
#include "reports/inventory/UWarehouseReportParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The screen's statement: the box's words are filtered on the client, so NameSearch is null
// here and the words in print.
const QString kAllSql = QStringLiteral(
    "SELECT r.K_Code, r.K_UserCode, r.K_Name1, r.K_NuInBox, r.Mojodi FROM dbo.Rep_AllInventory(CAST(:NameSearch AS text)) r");
// Used for printing only: one row for an item in each warehouse, where kAllSql gives one row for
// the item.
const QString kByWarehouseSql = QStringLiteral(
    "SELECT r.K_Code, r.K_UserCode, r.K_Name1, r.K_NuInBox, r.A_Code, r.A_Name, r.Mojodi\n"
    "FROM dbo.Rep_AllInventoryByAnbar(CAST(:NameSearch AS text)) r");

} // namespace

// Only builds the window; the rows are read in FormShow.
TFRepAlInventory::TFRepAlInventory(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepAlInventory"));
    setWindowTitle(QStringLiteral("گزارش جمع موجودي كالا در تمامي انبارها"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    E_Search = ui::Named(new QLineEdit(this), "E_Search");
    search->addWidget(new QLabel(QStringLiteral("جستجوي نام كالا :"), this));
    search->addWidget(E_Search, 1);
    root->addLayout(search);

    MsKala.SetConnection(&FDM1->MSConnection1);
    MsKala.SetSQL(kAllSql);
    cxGrid1 = NewResultGrid(this, "cxGrid1", &MsKala,
                            {{QStringLiteral("K_UserCode"), QStringLiteral("كد كالا"), 120, true, true},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 320, true, true},
                             {QStringLiteral("Mojodi"), QStringLiteral("موجودي كالا"), 110, true, true, grid::SummaryKind::Sum},
                             {QStringLiteral("K_NuInBox"), QStringLiteral("تعداد در بسته"), 90, CompanyOptions().P_WithR2, true},
                             {QStringLiteral("K_Code"), QStringLiteral("K_Code"), 80, false, true}},
                            QStringLiteral(" گزارش جمع موجودي كالاها در تمامي انبارها"));
    cxGrid1->SetFooterVisible(true);
    root->addWidget(cxGrid1, 1);

    const TReportButtons b = AddReportButtons(this, root, cxGrid1, QStringLiteral("بازخواني اطلاعات  F5"),
                                              QStringLiteral("چاپ گزارش   Ctrl+P"), [this] { Compute(); }, [this] { Print(); });
    B_Calc = b.calc;
    B_Print = b.print;
    B_Back = b.back;
    // The extra print is added below the entries the button's menu already has; a button without a
    // menu simply goes without it.
    if (QMenu* m = B_Print->menu()) {
        m->addSeparator();
        QAction* a = m->addAction(QStringLiteral("چاپ گزارش به تفکيک انبار"));
        a->setObjectName(QStringLiteral("N_ByWarehouse"));
        connect(a, &QAction::triggered, this, &TFRepAlInventory::PrintByWarehouse);
    }
    // Ties the box to the column K_Name1, so the grid and MsKala must exist by now.
    ConnectSearchBoxes({{E_Search, QStringLiteral("K_Name1"), cxGrid1}}, &MsKala);
    resize(860, 600);
}

// The layout is restored first, because it could bring back a column that the company's options
// rule out.
void TFRepAlInventory::FormShow()
{
    if (!cxGrid1->RestoreLayout())
        cxGrid1->ResetLayout();
    // The count in boxes only with the second unit, whatever the saved layout says.
    if (!CompanyOptions().P_WithR2)
        cxGrid1->SetColumnVisible(QStringLiteral("K_NuInBox"), false);
    // Reading here gives fresh stock when the window is shown.
    Compute();
    E_Search->setFocus();
}

void TFRepAlInventory::Compute()
{
    TryDatabase(objectName(), {}, [this] {
        MsKala.Close();
        // Null asks for all names. Binding the box's words here would drop rows that the client
        // filter needs again once the words are changed or deleted.
        MsKala.ParamByName(u"NameSearch").SetValue(QVariant());
        MsKala.Open();
    });
}

void TFRepAlInventory::Print() { print(QStringLiteral("RepAllInventory"), kAllSql); }

void TFRepAlInventory::PrintByWarehouse() { print(QStringLiteral("RepDAllInventory"), kByWarehouseSql); }

// Shared by both prints, which differ in template group and statement. Nothing is changed in the
// report unless the template has loaded.
void TFRepAlInventory::print(const QString& group, const QString& statement)
{
    if (!LoadReportTemplate(MsKala, group))
        return;
    report::Report& r = FDM1->frxReport1;
    // The statement is replaced only where the template has a query of this name, compared without
    // regard to case.
    if (r.DataSetNames().contains(QStringLiteral("Kala"), Qt::CaseInsensitive))
        r.SetDataSetSQL(QStringLiteral("Kala"), statement);
    // The box's words, as the grid filters them, bound (quotes and all).
    const QString look = E_Search->text().trimmed();
    // A box holding only blanks trims to an empty text and is bound as null, so it prints the full
    // list just as an empty box does.
    SetTemplateParam(QStringLiteral("Kala"), QStringLiteral("NameSearch"), look.isEmpty() ? QVariant() : QVariant(look));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// Keys that KardexKeyPress does not take, F2 and F3 among them since they get no routine here, go
// on to the base form.
void TFRepAlInventory::keyPressEvent(QKeyEvent* e)
{
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); }}))
        TQxForm::keyPressEvent(e);
}

void RegisterAllInventoryScreen() { RegisterScreen<TFRepAlInventory>(QStringLiteral("TFRepAlInventory")); }
