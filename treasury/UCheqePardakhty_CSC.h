#pragma once
// TFCheqePardakhty_CSC ("تغيير در اسناد پرداختي"): one status change of one paid cheque, as
// the paid cheques' list prepares it before staging it in its batch: a pass (1: the money
// leaves the bank the cheque is drawn on) or a take-back (2: the cheque comes back to us).
// The dialog shows the cheque, proposes the target (the cheque's bank; for a take-back the
// account its payment credited, the first row's Ch_DtAcc, so that the take-back reverses
// the payment exactly) and the voucher's note, and refuses a pass the bank's balance, as
// read when the dialog opened, does not cover. The server checks the balance again at the
// issue under the bank's lock. It writes nothing.
//
//   TFCheqePardakhty_CSC dlg(this);
//   dlg.DateOfSabt = changeDate;
//   if (dlg.ShowFrom(this, 1, id, no) == mrOk) {
//       TCSCFormValue v;
//       dlg.GetCSC_Value(v);   // stage v.NewCheqeStatus, v.DestAccCode, v.NoteInSanad
//   }

#include "platform/db/Currency.h"
#include "treasury/UCheqeDaryaftee_CSC.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

inline const QString kMsgCscBankShort = QStringLiteral("موجودي بانک کمتر از مبلغ چک است. شما نمي توانيد چک را پاس نماييد");

class TFCheqePardakhty_CSC : public QDialog {
    Q_OBJECT
public:
    explicit TFCheqePardakhty_CSC(QWidget* owner);

    QString DateOfSabt;   // the change date (Solar), set by the caller before ShowFrom
    int HelpContext = 0;  // 171710 pass, 171711 take-back

    // Loads the cheque for the operation (1 pass, 2 take back) and shows the dialog modally.
    int ShowFrom(QWidget* AComponent, qint16 FormKind, double CheqeID, const QString& ChNo);
    TCSCFormValue CSC_Value() const;
    void GetCSC_Value(TCSCFormValue& value) const { value = CSC_Value(); }

    QLabel *LBanner, *LHeading;
    QLabel *LNo, *LDate, *LDesc, *LPrice, *LUserCode, *LNuVajh, *LReceiver, *LBank;
    QLabel *LAccCaption, *LAccCode, *LAccNameCaption, *LAccName;   // the bank's code and balance, or the holder's
    QLineEdit* EdDesc;   // "شرح در سند :"
    QPushButton *BOk, *BCancel;
    Currency BMandeh;    // the bank account's balance when the dialog opened

    // The confirm: the three refusals in order, then OK.
    void Confirm();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void activate();
    void loadCheque();

    qint16 FFormKind = 0;
    QString FSelectedCheqeNo;
    double SelectedCheqeAutoID = 0;
    QString FselectedDestAccCode, FselectedDestName;
    QString bankCode_, bankName_, receiverCode_, receiverName_;
    Currency price_;
    bool found_ = false;
    bool activated_ = false;
};
