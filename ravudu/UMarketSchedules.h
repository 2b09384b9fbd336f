#pragma once
// The set-up screen's work schedules (H_Pos_Schedule) with the slots of the one selected
// (D_Pos_Schedule), and the cashiers' work shifts (Pos_WorkShift). Schedules are made and
// changed on page 4 of TFPos_NE (its kinds 1 to 4), work shifts in TF_WorkShift_NE.

#include "ravudu/UMarket.h"

// The slots of the selected schedule, under the schedules: "نوبت جدید  Ctrl+F2",
// "حذف نوبت   Ctrl+F3", "اصلاح       Ctrl+F4" (the keys are the schedule page's).
class TFMarketSlots : public TMarketPage {
    Q_OBJECT
public:
    explicit TFMarketSlots(QWidget* parent, TListForm& schedules);
    db::Query MsSlot;  // Row_Id, P_RowId, PS_DName, PS_AzTime, Ps_TaTime
    // The slots of schedule `id` (none for 0).
    void ShowSchedule(int id);

private:
    TListForm& schedules_;
};

class TFMarketSchedules : public TMarketPage {
    Q_OBJECT
public:
    explicit TFMarketSchedules(QWidget* parent = nullptr);
    db::Query MsSchedule;  // Row_Id, PS_HName, PS_Desc, PS_AzDate, PS_TaDate, AzDate, TaDate (Solar)
    TFMarketSlots* Slots;
};

// The work shifts, each with its cashier, station, slot and schedule; "تعريف شيفت كاري    F2"
// opens TF_WorkShift_NE (not while no slot exists), the list read again after it.
class TFMarketShifts : public TMarketPage {
    Q_OBJECT
public:
    explicit TFMarketShifts(QWidget* parent = nullptr);
    db::Query MsShift;
    void NewRecord() override;
};
