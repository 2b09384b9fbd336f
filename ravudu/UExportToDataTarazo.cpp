/*
 * Leads the user through the goods export in a fixed order: choosing a scale type enables the code
 * generation, and a successful generation enables the transfer button with its menu. The work
 * itself is done by UScaleLink's routines, which get the dialog's object name. Nothing here
 * remembers an earlier run, so each new dialog starts with both buttons disabled.
 */
#include "ravudu/UExportToDataTarazo.h"

#include "core/UMessages.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UScaleLink.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFExportToDataTarazo::TFExportToDataTarazo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FExportToDataTarazo"));
    setWindowTitle(QStringLiteral("انتقال اسامي"));
    auto* root = new QVBoxLayout(this);
    auto* kind = new QGroupBox(QStringLiteral("  نوع ترازو  "), this);
    auto* kindLayout = new QVBoxLayout(kind);
    LB_Kind = ui::Named(new QListWidget(kind), "LB_Kind");
    LB_Kind->addItem(QStringLiteral("     توليد بر مبناي ترازهاي ديبال"));
    kindLayout->addWidget(LB_Kind);
    root->addWidget(kind, 1);

    B_Generate = ui::Named(new QPushButton(QStringLiteral("توليد بارکد کالاهاي وزني"), this), "B_Generate");
    B_Generate->setEnabled(false);
    B_Transfer = ui::Named(new QToolButton(this), "B_Transfer");
    B_Transfer->setText(QStringLiteral("انتقال اسامي کالاها به نرم افزار OnlineSales"));
    // The button has two parts: its face runs the weighed transfer at once, and its arrow opens
    // the menu with all three actions.
    B_Transfer->setPopupMode(QToolButton::MenuButtonPopup);
    B_Transfer->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_Transfer->setEnabled(false);
    TransferMenu = new QMenu(B_Transfer);
    A_Weighed = TransferMenu->addAction(QStringLiteral("انتقال اسامي کالاهاي وزنی به نرم افزار OnlineSales"));
    A_Counted = TransferMenu->addAction(QStringLiteral("انتقال اسامي کالاهاي تعدادي به نرم افزار OnlineSales"));
    A_Wipe = TransferMenu->addAction(QStringLiteral(" Online Sales حذف تمام اطلاعات از پايگاه داده "));
    B_Transfer->setMenu(TransferMenu);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    auto* buttons = new QVBoxLayout;
    // The casts give the braced list one element type, which the compiler can't deduce from three
    // different pointer types.
    for (QWidget* b : {static_cast<QWidget*>(B_Generate), static_cast<QWidget*>(B_Transfer), static_cast<QWidget*>(B_Back)}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(b);
    }
    // Keeps Enter in the list from pressing one of these buttons, as QDialog would otherwise do
    // with an auto-default button.
    B_Generate->setAutoDefault(false);
    B_Back->setAutoDefault(false);
    root->addLayout(buttons);

    // The row is -1 when nothing is current, which disables the generation again.
    connect(LB_Kind, &QListWidget::currentRowChanged, this, [this](int row) { B_Generate->setEnabled(row >= 0); });
    connect(B_Generate, &QPushButton::clicked, this, &TFExportToDataTarazo::Generate);
    connect(B_Transfer, &QToolButton::clicked, this, &TFExportToDataTarazo::TransferWeighed);
    connect(A_Weighed, &QAction::triggered, this, &TFExportToDataTarazo::TransferWeighed);
    connect(A_Counted, &QAction::triggered, this, &TFExportToDataTarazo::TransferCounted);
    connect(A_Wipe, &QAction::triggered, this, &TFExportToDataTarazo::Wipe);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 300);
}

void TFExportToDataTarazo::Generate()
{
    // A failed generation leaves the transfer button as it was, so after one success it stays
    // enabled.
    if (GenerateDibalCodes(objectName()))
        B_Transfer->setEnabled(true);
}

// The flag picks the goods: true for the weighed ones, false for the counted ones.
void TFExportToDataTarazo::TransferWeighed() { TransferDibalGoods(objectName(), true); }

void TFExportToDataTarazo::TransferCounted() { TransferDibalGoods(objectName(), false); }

void TFExportToDataTarazo::Wipe()
{
    // Any answer but Yes, closing the question included, leaves the database alone.
    if (AskMsg(kAskDibalWipe, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    WipeDibalDatabase(objectName());
}
