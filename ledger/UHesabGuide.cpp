/*
 * Lists the chart of accounts by level, prints it and exports it. A change of level or scope runs
 * FillList, which reads the procedure AccountGuide again into the data set the grid shows. Export
 * works on that grid, while Print only uses the data set to see whether there is anything to
 * print: the report gets the level, the scope and the user's account filter as its own parameters
 * in SetUpReport.
 */
#include "ledger/UHesabGuide.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QRadioButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFHesabGuide::TFHesabGuide(QWidget* owner) : TQxDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FHesabGuide"));
    setWindowTitle(QStringLiteral("گزارش راهنماي حسابها"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("سطح حساب :"), this));
    Cb_Level = ui::Named(new QComboBox(this), "Cb_Level");
    // The place of an item is the level number sent to the procedure and to the report, so the
    // order must stay: 0 is every level, 3 is the third level.
    Cb_Level->addItems({QStringLiteral("همه سطوح"), QStringLiteral("گروه"), QStringLiteral("کل"), QStringLiteral("معين"),
                        QStringLiteral("تفضيلي")});
    Cb_Level->setToolTip(QStringLiteral("Ctrl+F2"));
    top->addWidget(Cb_Level);
    Rg_Scope = new ui::RadioGroup(QStringLiteral(" انتخاب سطح "),
                                  {QStringLiteral("با سطوح بالاتر"), QStringLiteral("فقط اين سطح")}, this, Qt::Horizontal);
    Rg_Scope->setObjectName(QStringLiteral("Rg_Scope"));
    // Set before the signals are connected, so the list is not read until the explicit FillList at
    // the end of the constructor.
    Rg_Scope->SetItemIndex(0);
    top->addWidget(Rg_Scope);
    top->addStretch();
    root->addLayout(top);

    MsHesab.SetConnection(&FDM1->MSConnection1);
    MsHesab.SetStoredProcName(QStringLiteral("AccountGuide"));
    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 130, true, true},
                      {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 320, true, true},
                      {QStringLiteral("Acc_Level"), QStringLiteral("سطح"), 60, true, true}});
    Grid->SetDataSet(&MsHesab);
    Grid->SetExportName([] { return QStringLiteral("راهنمای حسابها "); });
    root->addWidget(Grid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    B_Print = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { Export(f); });
    bottom->addWidget(B_Print);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت Esc"), this), "B_Back");
    B_Back->setAutoDefault(false);
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
    ui::SetButtonResult(*B_Back, QDialog::Rejected);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(Cb_Level, &QComboBox::currentIndexChanged, this, &TFHesabGuide::FillList);
    // The two radio buttons exclude each other, so the first one toggles at each change of scope.
    // Watching both would read the list twice.
    connect(Rg_Scope->Button(0), &QAbstractButton::toggled, this, [this] { FillList(); });
    FillList();
    resize(620, 560);
}

void TFHesabGuide::FillList()
{
    // The combo box gives -1 when nothing is chosen; that counts as every level.
    const int n = std::max(0, Cb_Level->currentIndex());
    // Level 1 has no level above it, so it is trimmed whatever the scope says, and level 0 never
    // is. With level 3 the scope decides: item 1 gives true, item 0 gives false.
    const bool trimmed = n == 1 || (n > 1 && Rg_Scope->ItemIndex() == 1);
    TryDatabase(objectName(), kMsgDbError, [&] {
        // Closed first, so that Open runs the procedure with the values just bound.
        MsHesab.Close();
        BindParams(MsHesab, {{"N", qint64(n)}, {"Trimmed", trimmed}, {"ViAcc", Session().VisAcc}});
        MsHesab.Open();
    });
}

QString TFHesabGuide::HeadingText(int level, bool onlyThisLevel)
{
    // The scope means nothing when every level is listed, so it is ignored here. Otherwise level 3
    // gives "only level 3" or "level 3 and the levels above".
    if (level <= 0)
        return QStringLiteral(" همه سطوح");
    if (onlyThisLevel)
        return QStringLiteral(" فقط سطح %1 ").arg(level);
    return level <= 2 ? QStringLiteral(" سطح %1 و سطوح بالاتر ").arg(level) : QStringLiteral(" سطح %1 و سطوح بالاتر").arg(level);
}

void TFHesabGuide::Print()
{
    if (!MsHesab.Active() || MsHesab.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Rep_HesabGuide"));
    // An empty name or a template that does not load ends the print before the report is given its
    // data.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    SetUpReport(FDM1->frxReport1);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFHesabGuide::SetUpReport(report::Report& r) const
{
    const int n = std::max(0, Cb_Level->currentIndex());
    const bool only = Rg_Scope->ItemIndex() == 1;
    db::ParamList& p = r.Params(QStringLiteral("hesab"));
    p.ByName(QStringLiteral("num")).SetAsInteger(n);
    p.ByName(QStringLiteral("only")).SetAsInteger(only ? 1 : 0);
    p.ByName(QStringLiteral("ViAcc")).SetAsString(Session().VisAcc);
    r.SetObjectText(QStringLiteral("memo9"), HeadingText(n, only));
}

void TFHesabGuide::Export(grid::ExportFormat format) { ExportUnderSwitch(*Grid, format, this); }

void TFHesabGuide::keyPressEvent(QKeyEvent* e)
{
    // The modifiers must be Ctrl exactly: Ctrl+Shift+P goes on to QDialog, which also handles Esc.
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_P) {
        Print();
        return;
    }
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_F2) {
        Cb_Level->setFocus();
        Cb_Level->showPopup();
        return;
    }
    QDialog::keyPressEvent(e);
}

void RegisterHesabGuideScreen() { RegisterScreen<TFHesabGuide>(QStringLiteral("TFHesabGuide")); }
