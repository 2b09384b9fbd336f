#pragma once
// The statement of one cashier's own account (Cashier.Chr_AccCode) TFRepSoratHesabCashier
// "صورتحساب صندوقدار", on the account report frame (ledger/UAccountReport), the detail
// ledger of that one account:
//   - the picker P_Cashier over the active cashiers of the sale stations (kind "P"), with
//     the name and code searches;
//   - the options panel: the period (the first day after the last refused), the report mode
//     by what it filters (1 final vouchers, 2 balanced ones, as the ledgers number them), the
//     description and amount searches (an amount of 0 searches nothing);
//   - the brought-forward and period sums, the lines (dbo.usp_RepTafzil) into RepBillCashier
//     with the running balance ("بد"/"بس"/"-"), the selected rows' sums;
//   - a row's voucher read-only (none for voucher number 0 or without the voucher right);
//   - the print of the report group "RepBillCashier" (query Tafzil), the exports under the
//     group's switch named "صورت حساب " and the cashier.
// The main window's action runs SelectCashier after placing it.

#include "ledger/UAccountReport.h"
#include "ledger/UStatementChooser.h"

class TFRepSoratHesabCashier : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFRepSoratHesabCashier(QWidget* owner = nullptr);

    QLabel* L_AccCode;           // "کد حساب :"
    QLabel* L_Name;              // "صندوقدارشرکت :"
    QFrame* P_Cashier;           // "انتخاب صندوقدار"
    QLineEdit* E_Name;           // "نام صندوقدار :"
    QLineEdit* E_Code;           // "کد صندوقدار :"
    grid::GridView* cxGrid2;
    db::Query MsCashier;         // Chr_AccCode, Chr_Famil, Chr_Name, Chr_Code
    QPushButton* B_Choose;       // "انتخاب"
    QPushButton* B_ChooserBack;  // "بازگشت"

    Q_INVOKABLE void SelectCashier();
    void ChooseCashier();
    // The options' accept: the frame's checks, then the period's order.
    void Accept();
    // F5: a cashier and a period, then the statement.
    void StatementCompute();
    void ViewVoucher();

protected:
    void OpenStart() override;
    void OwnCommand(int id) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void hideChooser();
    void centreChooser();
    TStatementChooser chooser_;
};

void RegisterCashierStatement();

inline const QString kMsgCashierStatementEmptyList = QStringLiteral("هنوز هيچ صندوقداري براي مشاهده صورتحسابش ساخته نشده است");
inline const QString kMsgCashierStatementNone = QStringLiteral("صندوقدار مورد نظر را انتخاب کنيد");
inline const QString kMsgCashierStatementNoStart = QStringLiteral("تاريخ شروع گزارش راوارد کنيد");
inline const QString kMsgCashierStatementOrder =
    QStringLiteral("تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد");
