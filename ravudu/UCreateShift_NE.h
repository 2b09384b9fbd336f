#pragma once
// Shifts made ahead (TFCreateShift_NE, "ايجاد شيفت کاري"): a schedule, one of its slots
// ticked (a tick unticks the others) and a range of days within the schedule's; one shift
// of the slot a day (new_PosShift), the days that had one counted and told. The dialog
// stays open, cleared, for another run.

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class SolarDateEdit;
}

class TFCreateShift_NE : public QDialog {
    Q_OBJECT
public:
    explicit TFCreateShift_NE(QWidget* owner = nullptr);
    ui::LookupBox* Cb_Schedule;
    QLabel* L_AzDate;
    QLabel* L_TaDate;
    grid::GridView* G_Slots;
    ui::SolarDateEdit* E_FirstDate;
    ui::SolarDateEdit* E_LastDate;
    QPushButton* B_Save;
    QPushButton* B_Back;
    db::Query MsSchedule;  // Row_Id, PS_HName, PS_AzDate, PS_TaDate (dates), AzDate, TaDate (Solar)
    db::MemTable MsSlots;  // Sel, Row_Id, PS_DName, PS_AzTime, Ps_TaTime

    // Ticks slot row `row` of the grid (the others unticked).
    void Tick(int row);
    void ScheduleChosen();
    // The checks in order, then one shift a day.
    void Save();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void clear();
};
