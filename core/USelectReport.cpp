/*
 * Lets the user pick a report variant and a printer in a modal dialog. Init looks up the base
 * item, fills the dataset behind the grid and runs the dialog only when a variant exists.
 * Selecting copies the file name to ReportName and the printer to FDM1, and done closes the
 * dataset, so callers read ReportName and result() afterwards, not the dataset. PickReportFileName
 * stands apart and picks a file from the report folder.
 */
#include "core/USelectReport.h"

#include "core/UBaseForm.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Modal.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>

// Without FDM0 the dataset has no connection; Init returns at once in that case and does not open
// it.
TFSelectReport::TFSelectReport(QWidget* owner) : QDialog(owner), MSReport(FDM0 ? &FDM0->MDB_Connection : nullptr)
{
    setObjectName(QStringLiteral("FSelectReport"));
    setWindowTitle(QStringLiteral("انتخاب گزارش"));
    setLayoutDirection(Qt::RightToLeft);
    MSReport.setObjectName(QStringLiteral("MSReport"));
    // The comparison in ORDER BY is true for the base item alone, and DESC puts true first. A base
    // 40 with variants 12 and 57 is listed as 40, 12, 57.
    MSReport.SetSQL(QStringLiteral(
        "SELECT RepID, RepFileName, RepUserName, RepUserDesc FROM dbo.RepItem "
        "WHERE Co_ID = :Co_Id AND (BaseOnID = :MasterRepId OR RepID = :MasterRepId) ORDER BY (RepID = :MasterRepId) DESC, RepID"));

    Grid = new grid::GridView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColumns({{QStringLiteral("RepUserDesc"), QStringLiteral("توضيح"), 220},
                      {QStringLiteral("RepUserName"), QStringLiteral("نام کاربري گزارش"), 180},
                      {QStringLiteral("RepFileName"), QStringLiteral("نام گزارش"), 180}});
    Grid->SetDataSet(&MSReport);
    Grid->horizontalHeader()->setStretchLastSection(true);
    L_Printer = new QLabel(QStringLiteral("انتخاب چاپگر :"), this);
    E_Printer = new QComboBox(this);
    E_Printer->setObjectName(QStringLiteral("E_Printer"));
    E_Printer->setEditable(true);
    E_Printer->setLayoutDirection(Qt::LeftToRight);
    E_Printer->setMinimumWidth(260);
    B_Select = new QPushButton(QStringLiteral("انتخاب گزارش"), this);
    B_Select->setObjectName(QStringLiteral("B_Select"));
    B_Cancel = new QPushButton(QStringLiteral("انصراف (چاپ پیشفرض)"), this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    ui::SetButtonResult(*B_Select, mrOk);
    ui::SetButtonResult(*B_Cancel, mrCancel);
    // An auto-default button in a QDialog is pressed by Enter; Enter has its own path in
    // eventFilter.
    for (QPushButton* b : {B_Select, B_Cancel})
        b->setAutoDefault(false);

    auto* lay = new QGridLayout(this);
    lay->addWidget(Grid, 0, 0, 1, 3);
    lay->addWidget(L_Printer, 1, 0);
    lay->addWidget(E_Printer, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Select);
    buttons->addWidget(B_Cancel);
    lay->addLayout(buttons, 2, 0, 1, 3);
    lay->setColumnStretch(2, 1);
    resize(640, 360);

    connect(B_Select, &QPushButton::clicked, this, &TFSelectReport::B_SelectClick);
    connect(B_Cancel, &QPushButton::clicked, this, &TFSelectReport::B_CancelClick);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFSelectReport::B_SelectClick);
    Grid->installEventFilter(this);
    E_Printer->installEventFilter(this);
    // The line edit inside an editable combo box is a separate object, so the filter on the box
    // does not see events sent to it.
    if (E_Printer->lineEdit())
        E_Printer->lineEdit()->installEventFilter(this);
    ApplyDefaultGridStyle(this);
}

TFSelectReport::~TFSelectReport() = default;

void TFSelectReport::Init(const QString& RepName)
{
    if (!FDM0)
        return;
    const QVariant master = ReportItemId(RepName);
    // A name with no catalogue item is itself the answer: it is handed back in ReportName and no
    // dialog runs.
    if (master.isNull()) {
        ReportName = RepName;
        return;
    }
    MasterRepId = master.toInt();
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("SELECT count(*) FROM dbo.RepItem WHERE Co_ID = :Co_Id AND BaseOnID = :Id"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Id").SetAsInteger(MasterRepId);
    q.Open();
    // The count takes derived items only, so one variant is enough to go on. With none,
    // MasterRepId is set but ReportName keeps its earlier value and the dialog is not run.
    if (q.Fields(0).AsInteger() < 1)
        return;
    MSReport.Close();
    MSReport.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    MSReport.ParamByName(u"MasterRepId").SetAsInteger(MasterRepId);
    MSReport.Open();
    ui::CentreOnMainWindow(*this);
    ui::ExecModal(*this);
}

void TFSelectReport::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFSelectReport::FormShow()
{
    // Filled at show time, so the list is current; without clear() a second show would list the
    // printers twice. The default printer also replaces a name typed earlier.
    E_Printer->clear();
    E_Printer->addItems(QPrinterInfo::availablePrinterNames());
    E_Printer->setCurrentText(QPrinterInfo::defaultPrinterName());
    Grid->setFocus();
}

void TFSelectReport::B_SelectClick()
{
    // The field has to be read before done() closes the dataset. With no row, ReportName stays as
    // it was.
    if (MSReport.Active() && !MSReport.IsEmpty())
        ReportName = MSReport.FieldByName(u"RepFileName").AsString();
    // The box is editable, so a typed name is taken without a check against the list; an empty one
    // leaves FDM1's printer unchanged.
    const QString printer = E_Printer->currentText().trimmed();
    if (!printer.isEmpty() && FDM1)
        FDM1->PrinterName = printer;
    done(mrOk);
}

void TFSelectReport::B_CancelClick() { done(mrCancel); }

void TFSelectReport::done(int r)
{
    MSReport.Close();
    QDialog::done(r);
}

// Gives the keyboard route: Enter in the grid moves to the printer box and drops its list, and
// Enter on the box accepts. The dropped list is not filtered here, so Enter in it just picks a
// printer. Returning true keeps the key from the widget and from QDialog.
bool TFSelectReport::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == Grid) {
            if (enter) {
                E_Printer->setFocus();
                E_Printer->showPopup();
                return true;
            }
            if (key == Qt::Key_Escape) {
                B_CancelClick();
                return true;
            }
        } else if (enter) {
            B_SelectClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

QString PickReportFileName(QWidget* parent)
{
    QFileDialog d(parent);
    d.setObjectName(QStringLiteral("OpenDialog1"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDirectory(AppPaths().ReportPath);
    d.setNameFilter(QStringLiteral("Report(*.fr3 *.Fr3)"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    if (ui::ExecModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    // Only the folder is dropped; the extension stays, so a pick of /reports/sale.fr3 gives
    // "sale.fr3".
    return QFileInfo(d.selectedFiles().first()).fileName();
}
