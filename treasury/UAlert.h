#pragma once
// TFAlert: the status popup, a small modal window whose page control (Page_Asly, its tabs
// hidden) shows one summary at a glance. Its pages, in their order:
//   0 TAB_SHAKHS  a party's account: the caller writes the code, name, account code, credit
//                 and address labels, then Cala_Status_Guy (usp_Guy_ReView;1) fills the
//                 cheque sums, the debit and credit totals, the balance and its side;
//   1 TAB_CHECK   a received cheque (Cala_Status_Cheqe);
//   2 TAB_BANK    the banks' estimated position at a date (Cala_Status_Bank on
//                 usp_VajhNaghd_ReView;1), the bank chosen from the current bank accounts
//                 the user sees (none: all banks);
//   3 TAB_TEL     the phone book's search form: "جستچو" composes Filter and closes with OK;
//   4 an empty page;
//   5 TAB_Havale  a paid cheque (Cala_Status_Cheqe).
// On the cheque pages the numbers open what is behind them by a double click (receipt or
// payment, voucher, status-change document) and the popup closes; the caller disables
// Page_Asly for a cheque of another fiscal year. Other folders reach it through
// core/UStatusPopup.h (RegisterAlertScreen fills it).
//
//   TFAlert a(this);
//   a.Page_Asly->setCurrentWidget(a.TAB_Havale);
//   a.Cala_Status_Cheqe(FDM1->MSConnection1, id);
//   a.exec();

#include "core/UStatusPopup.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
namespace db {
class Connection;
}
namespace ui {
class LookupBox;
class SolarDateEdit;
}

class TFAlert : public QDialog {
    Q_OBJECT
public:
    explicit TFAlert(QWidget* owner);

    QStackedWidget* Page_Asly;
    QPushButton* B_Ok;   // "تاييد"

    QWidget* TAB_SHAKHS;
    QLabel *L_SH_NAME, *L_SH_CODE, *L_SH_CODE_HES, *L_SH_ATEBAR, *L_SH_ADRESS, *L_SH_CH_DAR, *L_SH_CH_PAR, *L_SH_CH_R,
        *L_SH_Ch_RQty, *L_SH_BED, *L_SH_BES, *L_SH_MANDE, *L_SH_CHY;

    QWidget* TAB_CHECK;
    QLabel *L_C_No, *L_C_Sayad, *L_C_Price, *L_C_Date, *L_C_UserCode, *L_C_Bank, *L_C_Jary, *L_C_Status, *L_C_VajhDate,
        *L_C_NuVajh, *L_C_Sanad, *L_C_LastCsc, *L_C_PrevState, *L_C_Payer, *L_C_Holder;

    QWidget* TAB_BANK;
    ui::SolarDateEdit* Date_Sar_Resid;
    ui::LookupBox* L_SelectedBank;
    QLabel *L_BankCode, *L_B_Bank, *L_B_InFlow, *L_B_Sandogh, *L_B_Dar, *L_B_Par, *L_B_Estimate;
    QPushButton* B_Recalc;   // "محاسبه مجدد"

    QWidget* TAB_TEL;
    QLineEdit *E_Name, *E_Mail, *E_Tel1, *E_Tel2, *E_Site;
    QCheckBox* Chk_Birth;
    QSpinBox* Sp_Days;
    QPushButton *B_Search, *B_Stop;   // "جستچو", "توقف"

    QWidget* TAB_Havale;
    QLabel *L_H_No, *L_H_Sayad, *L_H_Price, *L_H_Date, *L_H_UserCode, *L_H_Bank, *L_H_Jary, *L_H_Status, *L_H_VajhDate,
        *L_H_NuVajh, *L_H_Sanad, *L_H_Receiver;

    // The kind of the status-change document that wrote the received cheque's current row
    // (0: none); the phone-book search's answer.
    int CscKind = 0;
    TPhoneBookFilter Filter;

    void Cala_Status_Guy();
    void Cala_Status_Bank();
    // Fills the page shown with the cheque row ch_AutoId as read through the connection;
    // nothing is filled when there is no such row.
    void Cala_Status_Cheqe(db::Connection& ActiveYearsConnection, double ch_AutoId);

    // The party page from a caller's values (the labels, then Cala_Status_Guy).
    void ShowParty(const TPartyStatus& party);
    // The bank page: the bank list read and dropped down on showing.
    void PrepareBankPage();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void receivedCheque(db::Connection& connection, qint64 id);
    void drillDown(QLabel* label);
    void search();
    void setAmount(QLabel* label, Currency& held, const Currency& value);

    db::Query banks_;
    bool company_ = true;   // the cheque was read through the company's connection
    qint64 cscId_ = 0;      // the last status-change document's id
    Currency bank_{}, inFlow_{}, box_{}, received_{}, paid_{};
    Currency bed_{}, bes_{}, chDar_{}, chPar_{}, chR_{};
};

// Fills core/UStatusPopup.h with the popup's pages.
void RegisterAlertScreen();
