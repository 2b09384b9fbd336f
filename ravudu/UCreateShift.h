#pragma once
// The shop's shifts (TFCreateShift, "ليست شيفت کاري"): every shift, the open ones or the
// closed ones, within a range of days applied by F6 or Enter in its last day and removed by
// F5; F2 makes shifts in TFCreateShift_NE, F3 deletes an unused open one (Del_PosShift).

#include "core/UListForm.h"
#include "platform/db/Query.h"

class TDayRangeBar;
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

class TFCreateShift : public TListForm {
    Q_OBJECT
public:
    explicit TFCreateShift(QWidget* owner = nullptr);
    db::Query MsShift;
    ui::RadioGroup* Rg_Kind;  // 0 all, 1 open, 2 closed
    ui::SolarDateEdit* E_AzDate;
    ui::SolarDateEdit* E_TaDate;
    // The range of days applied, after both days are checked; and dropped.
    void ApplyDates();
    void DropDates();
    void NewRecord() override;

protected:
    void FormShow() override;
    void changeEvent(QEvent* e) override;

private:
    void readList();
    TDayRangeBar* Bar;
};

void RegisterCreateShiftScreens();
