#pragma once
// The money of a settled station and cashier in a shift, read only (TFPos_ShiftVajh,
// "تائيديه دريافت وجه صندوقداران"): its Pos_ShiftVajh rows per account with what the
// system expected and what was counted; Ctrl+P prints them (Pos_ShiftVajh.fr3). The closing
// screen fills the fields, calls FormInit and shows it modally.

#include "platform/db/Query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}

class TFPos_ShiftVajh : public QDialog {
    Q_OBJECT
public:
    explicit TFPos_ShiftVajh(QWidget* owner = nullptr);

    int ShiftId = 0;
    QLineEdit* E_ChCode;    // "کد صندوق :"
    QLineEdit* E_ChName;    // "نام صندوق :"
    QLineEdit* E_ChrCode;   // "کد صندوقدار :"
    QLineEdit* E_ChrName;   // "نام صندوقدار :"
    QLineEdit* E_Shift;     // "شيفت :"
    db::Query MsVajh;
    grid::GridView* Grid;
    QPushButton* B_Print;
    QPushButton* B_Back;

    void FormInit();
    // The rows printed on Pos_ShiftVajh.fr3 (the shift, the codes and the names as variables).
    void Print();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool shown_ = false;
};

// The same print from another screen (the settlement's PrintShiftVajh).
void PrintShiftVajh(int shiftId, const QString& chCode, const QString& chrCode, const QString& chName, const QString& chrName);
