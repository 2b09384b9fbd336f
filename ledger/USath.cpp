/*
 * Lists the levels held in the shared table FDM1->TSath and mirrors its current row in four labels
 * under the grid. The constructor does the whole setup: widgets first, then the table is reopened,
 * bound to the grid and wired to showCurrent. From then on the table's own signals refill the
 * labels, so the dialog keeps no copy of the current level.
 */
#include "ledger/USath.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFSath::TFSath(QWidget* owner) : TQxDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FSath"));
    setWindowTitle(QStringLiteral("تعريف سطوح و نوع کدهاي حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->SetColumns({{QStringLiteral("Acc_Lvl"), QStringLiteral("شماره سطح"), 80},
                      {QStringLiteral("Lvl_Name"), QStringLiteral("نام سطح"), 170},
                      {QStringLiteral("Len"), QStringLiteral("طول سطح"), 80},
                      {QStringLiteral("Parent_len"), QStringLiteral("طول والد"), 80},
                      {QStringLiteral("Lvl_Len"), QStringLiteral("طول نهايي سطح"), 100}});
    root->addWidget(Grid, 1);

    auto* details = new QFormLayout;
    // Returns the framed label it adds as a captioned row, so the four member pointers below are
    // set before showCurrent first writes to them.
    auto value = [this, details](const QString& caption, const char* name) {
        auto* l = ui::Named(new QLabel(this), name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(200);
        details->addRow(caption, l);
        return l;
    };
    L_Name = value(QStringLiteral("نام سطح :"), "L_Name");
    L_Len = value(QStringLiteral("طول سطح :"), "L_Len");
    L_ParentLen = value(QStringLiteral("طول والد :"), "L_ParentLen");
    L_LvlLen = value(QStringLiteral("طول نهايي سطح :"), "L_LvlLen");
    root->addLayout(details);

    auto* buttons = new QHBoxLayout;
    B_New = ui::Named(new QPushButton(QStringLiteral("ايجاد"), this), "B_New");
    B_Edit = ui::Named(new QPushButton(QStringLiteral("اصلاح"), this), "B_Edit");
    B_Delete = ui::Named(new QPushButton(QStringLiteral("حذف"), this), "B_Delete");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    for (QPushButton* b : {B_New, B_Edit, B_Delete}) {
        b->setEnabled(false);  // the levels come with the company database
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(B_Back);
    // QDialog makes its buttons auto-default, so without this Enter could press the close button.
    B_Back->setAutoDefault(false);
    ui::SetButtonResult(*B_Back, QDialog::Rejected);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    root->addLayout(buttons);

    db::Table& levels = FDM1->TSath;
    TryDatabase(objectName(), kMsgDbError, [&] { levels.Reopen(); });
    Grid->SetDataSet(&levels);
    // With this as the receiver, Qt drops both connections when the dialog is destroyed, while the
    // table lives on in FDM1.
    connect(&levels, &db::DataSet::CurrentChanged, this, &TFSath::showCurrent);
    connect(&levels, &db::DataSet::Reset, this, &TFSath::showCurrent);
    if (levels.Active())
        levels.First();
    // Called directly because the table was reopened before the signals were connected.
    showCurrent();
    resize(600, 420);
}

void TFSath::showCurrent()
{
    const db::Table& levels = FDM1->TSath;
    // A closed or empty table has no row to read; the empty strings then wipe the values of the
    // level shown before.
    const bool any = levels.Active() && !levels.IsEmpty();
    auto text = [&](const char16_t* field) { return any ? levels.FieldByName(field).AsString() : QString(); };
    L_Name->setText(text(u"Lvl_Name"));
    L_Len->setText(text(u"Len"));
    L_ParentLen->setText(text(u"Parent_len"));
    L_LvlLen->setText(text(u"Lvl_Len"));
}
