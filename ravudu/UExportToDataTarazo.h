#pragma once
// The goods export to the Dibal scales' database (TFExportToDataTarazo, "انتقال اسامي",
// modal): the scale type, the six-character technical codes (Gen_ScaleCodes), the
// transfers of the weighed and the counted goods and the wipe of that database
// (UScaleLink's routines). Opened from the goods list under the right 211410.

#include <QDialog>

class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

inline const QString kAskDibalWipe = QStringLiteral("آيا مايل به حذف تمام دادها از جدول Online Sales هستيد؟");

class TFExportToDataTarazo : public QDialog {
    Q_OBJECT
public:
    explicit TFExportToDataTarazo(QWidget* owner = nullptr);
    QListWidget* LB_Kind;
    QPushButton* B_Generate;
    QToolButton* B_Transfer;
    QMenu* TransferMenu;
    QAction* A_Weighed;
    QAction* A_Counted;
    QAction* A_Wipe;
    QPushButton* B_Back;

    void Generate();
    void TransferWeighed();
    void TransferCounted();
    void Wipe();
};
