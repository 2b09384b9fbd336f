#pragma once
// Money handed to a cashier during a shift or taken from his drawer, by hand
// (TFPayCashier_NE, "دریافت و پرداخت وجه دستی به صندوقدار"): the day with its open shifts,
// the station, the cashier, the kind, the cash account, the amount and the description;
// saved by Sabte_CashierPayment into a new voucher (Ctrl+S, Enter in the description),
// with the printout (Ctrl+P), or into a voucher the user names and printed (Shift+S).

#include "platform/db/Query.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QAction;
namespace ui {
class CurrencyEdit;
class LookupBox;
class SolarDateEdit;
}

class TFPayCashier_NE : public QDialog {
    Q_OBJECT
public:
    explicit TFPayCashier_NE(QWidget* owner = nullptr);

    db::Query MsShift, MsCash, MsCashier, MsAcc;
    ui::SolarDateEdit* E_Date;
    QToolButton* B_PrevDay;
    QToolButton* B_NextDay;
    ui::LookupBox* Cb_Shift;
    ui::LookupBox* Cb_Cash;
    ui::LookupBox* Cb_Cashier;
    QComboBox* Cb_Kind;           // 0 payment to the cashier, 1 receipt from him
    ui::LookupBox* Cb_Acc;
    QLabel* L_Side;               // "بستانکار" for a payment, "بدهکار" for a receipt
    QLabel* L_AccCode;
    ui::CurrencyEdit* E_Price;
    QLineEdit* E_Desc;
    QToolButton* B_Save;
    QAction* A_SavePrint;
    QAction* A_SaveInto;
    QToolButton* B_Back;

    // The day's open shifts read again (the day box's text; none for a bad day).
    void LoadShifts();
    // The checks in order; false after the first refusal (its message shown, its box focused).
    bool CheckCashierPayment();
    // Sabte_CashierPayment into the voucher asked (0 a new one), then the printout when
    // asked; the dialog closes with OK after a save.
    bool SaveCashierPayment(int voucher, bool print);
    // The three ways to save.
    void Save() { SaveCashierPayment(0, false); }
    void SaveAndPrint() { SaveCashierPayment(0, true); }
    void SaveIntoVoucher();
    // The printout of the movement saved last (RepPayCashier.fr3).
    void Print();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void sideCaption();
    void proposeDescription();
    void moveDay(int days);
    bool shown_ = false;
    bool saving_ = false;
};
