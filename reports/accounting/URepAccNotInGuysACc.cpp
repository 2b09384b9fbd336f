/*
 * Lists the accounts that no party holds: Compute turns the three ticks into 1 or 0, opens
 * MsReport with them, and the grid shows the query directly. TEST_MOD says that the rows may not
 * match the ticks. A tick sets it, Compute clears it, and PrintReport computes first while it is
 * set. The printed report is given the same three values for a query of its own.
 */
#include "reports/accounting/URepAccNotInGuysACc.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "ledger/UAccountReport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UListReport.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFRepAccNotInGuysACc::TFRepAccNotInGuysACc(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepAccNotInGuysACc"));
    setWindowTitle(QStringLiteral("ليست کدهاي حسابداري بدهکار و بستانکار منتسب نشده به اشخاص "));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);

    Cx_Visitor = ui::Named(new QCheckBox(QStringLiteral("نمايش کدهاي حسابداري منتسب نشده به بازاريابان"), this), "Cx_Visitor");
    Cx_Per = ui::Named(new QCheckBox(QStringLiteral("نمايش کدهاي حسابداري منتسب نشده به پرسنل"), this), "Cx_Per");
    Cx_saham = ui::Named(new QCheckBox(QStringLiteral("نمايش کدهاي حسابداري منتسب نشده به سهامداران"), this), "Cx_saham");
    // A tick just marks the rows as outdated; the grid keeps the old ones until F5, the button or
    // a print.
    for (QCheckBox* b : {Cx_Visitor, Cx_Per, Cx_saham})
        connect(b, &QCheckBox::toggled, this, [this] { TEST_MOD = true; });

    MsReport.SetConnection(&FDM1->MSConnection1);
    // The function takes its arguments by position: staff, shareholders, marketers. That differs
    // from the order of the boxes in the window, so take care to keep each name in its place.
    MsReport.SetSQL(QStringLiteral("SELECT * FROM dbo.AccBedBesNotInGuysACc(CAST(:WithPerAcc AS integer), "
                                   "CAST(:WithSahAcc AS integer), CAST(:WithVisAcc AS integer))"));
    cxGrid3 = ui::Named(new grid::GridView(this), "cxGrid3");
    cxGrid3->SetLayoutName(objectName(), QStringLiteral("cxGrid3"));
    cxGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid3->SetFilterRowVisible(true);
    cxGrid3->SetDataSet(&MsReport);
    const QString sumFormat = QStringLiteral("###,###,###,###,###.ريال");
    // The two amounts carry a sum in the footer, both in the same rial format.
    cxGrid3->SetColumns({{QStringLiteral("Bestan"), QStringLiteral("بستانکار"), 140, true, true, grid::SummaryKind::Sum, sumFormat},
                         {QStringLiteral("Bedeh"), QStringLiteral("بدهکار"), 140, true, true, grid::SummaryKind::Sum, sumFormat},
                         {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 280, true, true},
                         {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 130, true, true}});
    cxGrid3->SetFooterVisible(true);
    cxGrid3->SetExportName([] { return QStringLiteral("ليست کدهاي حسابداري منتسب نشده به اشخاص"); });
    cxGrid3->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    InstallSaveLayoutMenu(this, cxGrid3);

    // This also installs Esc, F5 and Ctrl+P, so no separate call for the keys is needed.
    const TListReportButtons buttons = NewListReportButtons(
        this, [this] { Compute(); }, [this] { PrintReport(); }, [this] { return cxGrid3; });
    B_Compute = buttons.compute;
    B_Print = buttons.print;
    B_Back = buttons.back;

    auto* root = new QVBoxLayout(this);
    auto* boxes = new QVBoxLayout;
    for (QCheckBox* b : {Cx_Visitor, Cx_Per, Cx_saham})
        boxes->addWidget(b);
    root->addLayout(boxes);
    root->addWidget(cxGrid3, 1);
    // Adding the strip's layout here gives it its owner.
    root->addLayout(buttons.layout);
    resize(760, 560);
}

// Qt sends a show event again whenever the window is hidden and shown, so shown_ limits the layout
// and the first computation to the first one. It is set before Compute, so that a show event
// arriving meanwhile, for instance while an error message is open, doesn't start a second run.
void TFRepAccNotInGuysACc::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    TEST_MOD = true;
    cxGrid3->RestoreLayout();
    Compute();
}

void TFRepAccNotInGuysACc::Compute()
{
    TryDatabase(objectName(), kMsgDbError, [this] {
        // Parameters are set on the closed query and take effect when it opens.
        MsReport.Close();
        MsReport.ParamByName(u"WithPerAcc").SetAsInteger(Cx_Per->isChecked() ? 1 : 0);
        MsReport.ParamByName(u"WithSahAcc").SetAsInteger(Cx_saham->isChecked() ? 1 : 0);
        MsReport.ParamByName(u"WithVisAcc").SetAsInteger(Cx_Visitor->isChecked() ? 1 : 0);
        MsReport.Open();
    });
    TEST_MOD = false;
    cxGrid3->SyncSelection();
    const int name = cxGrid3->ModelColumn(QStringLiteral("Acc_Name"));
    // The name column takes the spare width. The range test matters because Qt asserts on a
    // section that the header doesn't have, and the column may be missing, for example when the
    // grid has no sections.
    if (name >= 0 && name < cxGrid3->horizontalHeader()->count())
        cxGrid3->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
}

void TFRepAccNotInGuysACc::PrintReport()
{
    // Without this, ticks changed since the last run would have the row test below look at rows of
    // the earlier choice.
    if (TEST_MOD)
        Compute();
    // The grid's query is used here just to see whether there is anything to print. A null result
    // has already been dealt with in LoadListReport, so the print ends without another message.
    report::Report* r = LoadListReport(MsReport.Active() && MsReport.ViewRowCount() > 0, QStringLiteral("Rep_AccNotInGuyList"));
    if (!r)
        return;
    // The boxes as they are now, whatever the grid shows.
    const auto set = ReportQueryParams(*r, QStringLiteral("Rep"));
    set(QStringLiteral("WithVisAcc"), Cx_Visitor->isChecked() ? 1 : 0);
    set(QStringLiteral("WithPerAcc"), Cx_Per->isChecked() ? 1 : 0);
    set(QStringLiteral("WithSahAcc"), Cx_saham->isChecked() ? 1 : 0);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void RegisterAccNotInGuysScreen() { RegisterScreen<TFRepAccNotInGuysACc>(QStringLiteral("TFRepAccNotInGuysACc")); }
