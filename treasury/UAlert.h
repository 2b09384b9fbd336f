#pragma once
// TFAlert: the status popup, a small modal window whose page control (Page_Asly) shows one
// summary at a glance. Built so far: the paid cheque's page (TAB_Havale, "خلاصه وضعيت چک
// پرداختي"), filled by Cala_Status_Cheqe from the connection given (the fiscal year that
// holds the cheque): number, Sayad number, amount, due date, endorser, our bank and its
// account number, the current state, the payment's date and number, the voucher of the
// last status change and the recipient; and the received cheque's page (TAB_CHECK). The
// party and bank pages and the drill-downs on the numbers are not built yet.
//
//   TFAlert a(this);
//   a.Page_Asly->setCurrentWidget(a.TAB_Havale);
//   a.Cala_Status_Cheqe(FDM1->MSConnection1, id);
//   a.exec();

#include <QDialog>

class QLabel;
class QStackedWidget;
namespace db {
class Connection;
}

class TFAlert : public QDialog {
    Q_OBJECT
public:
    explicit TFAlert(QWidget* owner);

    QStackedWidget* Page_Asly;
    QWidget* TAB_Havale;
    QLabel *L_H_No, *L_H_Sayad, *L_H_Price, *L_H_Date, *L_H_UserCode, *L_H_Bank, *L_H_Jary, *L_H_Status, *L_H_VajhDate,
        *L_H_NuVajh, *L_H_Sanad, *L_H_Receiver;
    // The received cheque's page ("خلاصه وضعيت چک دريافتي :  "): the same particulars with
    // the receipt, the last status-change document with the state before it, the first
    // payer and the final holder.
    QWidget* TAB_CHECK;
    QLabel *L_C_No, *L_C_Sayad, *L_C_Price, *L_C_Date, *L_C_UserCode, *L_C_Bank, *L_C_Jary, *L_C_Status, *L_C_VajhDate,
        *L_C_NuVajh, *L_C_Sanad, *L_C_LastCsc, *L_C_PrevState, *L_C_Payer, *L_C_Holder;

    // Fills the page shown with the cheque row ch_AutoId as read through the connection;
    // nothing is filled when there is no such row.
    void Cala_Status_Cheqe(db::Connection& ActiveYearsConnection, double ch_AutoId);

private:
    void receivedCheque(db::Connection& connection, qint64 id);
};
