#pragma once
// The work-shift dialog (TF_WorkShift_NE, "تعريف شيفت كاري صندوقداران"): a schedule chosen
// in its drop-down (read again whenever the dialog is activated), its slots, the active
// cashiers of the sale stations, the stations the current cashier is not yet assigned to in
// the current slot, and his assignments in that slot. Every add and remove is stored at
// once (New_Pos_WorkShift, Del_PWorkShift); Esc or "بازگشت    Esc" closes it.

#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
}

// The work shifts with their cashier, station, slot and schedule (Row_Id, Ch_Id, Chr_Id,
// PS_DRowID, PS_IsActive, Ch_Code, Ch_Name, Chr_Code, Chr_Name, Chr_Famil, PS_DName,
// PS_HName), limited by `where` when it is given (its values bound by the caller).
QString WorkShiftListSql(const QString& where);

class TF_WorkShift_NE : public QDialog {
    Q_OBJECT
public:
    explicit TF_WorkShift_NE(QWidget* owner = nullptr);

    ui::LookupBox* Cb_Schedule;
    grid::GridView* G_Slots;
    grid::GridView* G_Cashiers;
    grid::GridView* G_Stations;
    grid::GridView* G_Shifts;
    QLabel* L_Cashier;
    QLabel* L_Station;
    QPushButton* B_Add;
    QPushButton* B_Remove;
    QPushButton* B_Back;
    db::Query MsSlots;     // Row_Id, PS_DName, PS_AzTime, Ps_TaTime of the chosen schedule
    db::Query MsCashiers;  // Chr_Id, Chr_Code, Chr_Name, Chr_Famil: active, kind "P"
    db::Query MsStations;  // Ch_Id, Ch_Code, Ch_Name: not yet the cashier's in the slot
    db::Query MsShifts;    // the cashier's assignments in the slot

    void ScheduleChosen();
    void AddShift();
    void RemoveShift();

protected:
    bool event(QEvent* e) override;

private:
    void readSchedules();
    void readCashiers();
    void readStations();
    void readShifts();
    int slot() const;
    int cashier() const;
};
