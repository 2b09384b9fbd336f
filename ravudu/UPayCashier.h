#pragma once
// The cashiers' money movements by hand (TFPayCashier, "دریافت و پرداخت وجه به صندوقدار"):
// every movement with its cashier, station, shift and account, within a range of days
// applied by the filter button or Enter in its last day and removed by the remove-filter
// button, and by kind; F2 records one in TFPayCashier_NE, F3 deletes one
// (Del_CashierPayment).

#include "core/UListForm.h"
#include "platform/db/Query.h"

class QPushButton;
class TDayRangeBar;
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

class TFPayCashier : public TListForm {
    Q_OBJECT
public:
    explicit TFPayCashier(QWidget* owner = nullptr);
    db::Query MsPay;
    ui::RadioGroup* Rg_Kind;  // 0 all, 1 payments, 2 receipts
    ui::SolarDateEdit* E_AzDate;
    ui::SolarDateEdit* E_TaDate;
    QPushButton* B_Filter;
    QPushButton* B_NoFilter;
    void ApplyDates();
    void DropDates();
    void NewRecord() override;

protected:
    void FormShow() override;

private:
    void readList();
    TDayRangeBar* Bar;
};

void RegisterPayCashierScreens();
