#pragma once
// TFCompareMonthForAcc ("گزارش مقايسه مانده يک حساب در چندين ماه"): the balance of one
// subsidiary or detail account, or of each account under a subsidiary, at the end of every
// month of a period, one column per month, on the account report frame
// (ledger/UAccountReport). The account comes from one flat picker of the whole chart
// (dbo.AccountBookPickList, the session's visibility applied on the server; groups and
// general accounts refused); the period panel's report mode is sent as S_Kind. The figures
// come from dbo.MonthLy_AccCode in the long form (code, name, month key, balance) and are
// turned here into one column per month key, so no statement is made from the keys. Print:
// the grid's own preview, landscape, the columns fitted.

#include "ledger/UAccountReport.h"

// A period label (Solar) as the monthly procedure takes it: its Gregorian date "yyyy/MM/dd".
QString MonthlyPeriodText(const QString& solar);

inline const QString kMsgMonthlyLevel = QStringLiteral("کد انتخابي بايد از سطوح معين و تفضيل باشد.");
inline const QString kMsgMonthlyNoAccount = QStringLiteral("حساب مربوطه را انتخاب نمائيد.");

class TFCompareMonthForAcc : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFCompareMonthForAcc(QWidget* owner = nullptr);

    bool SelectedAccHasChild = false;   // the chosen account has accounts under it
    QLabel* LbCodeAcc;                   // "کد حساب :"
    QLabel* LbNameAcc;                   // "نام حساب :"

    void OpenPicker(int level) override;
    void SelectAccount() override;
    void Compute() override;
    void Print() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

void RegisterCompareMonthForAccScreen();
