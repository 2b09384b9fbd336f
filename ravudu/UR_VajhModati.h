#pragma once
// TFR_VajhModati ("دريافت چک مدتي"): the term cheques with which a customer pays part of a
// retail invoice. Each cheque is written at once as a cheque line (V_kind "1") of the
// invoice's temporary money document, credited to the party's account and debited to the
// received-cheque account the label L_CheqeAcc shows; the list shows the document's cheque
// lines, and a wrong one is deleted without a question. The payment form opens it:
//
//   TFR_VajhModati d(this);
//   d.FR_TmpVajhID = tmpVajh;
//   d.FR_BestanCodeTarafHesab = partyAccount;
//   d.L_CheqeAcc->setText(chequeAccount);
//   d.ShowModal();          // Esc closes it with OK
//   count = d.Count();      // then the form reads the cheque total from the money header

#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDefinedValueCompletion;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class SolarDateEdit;
}

inline const QString kMsgRVMNoAccount = QStringLiteral("حساب وجه مدتي را انتخاب نماييد");
inline const QString kMsgRVMNoNumber = QStringLiteral("شماره چک را حتما\" بايد وارد کنيد.");
inline const QString kMsgRVMNegative =
    QStringLiteral("خدايا ، به اين برنامه نويسهاي بيچاره صبر بيشتري عنايت فرما\r\rمبلغ نمي تونه مقدار منفي داشته باشه!!!");
inline const QString kMsgRVMNoAmount = QStringLiteral("لطفا\" مبلغ وجه نقد را مشخص فرماييد");
inline const QString kMsgRVMBadDue = QStringLiteral("تاريخ سررسيد چک را بصورت صحيح وارد");
inline const QString kMsgRVMNoDescription = QStringLiteral("لطفا\" توضيح لازم براي چک را وارد نماييد");
inline const QString kMsgRVMNoJary = QStringLiteral("جاري چک دريافتي را مشخص نماييد.");
inline const QString kMsgRVMLineFailed = QStringLiteral("خطا در ثبت وجه چک");
inline const QString kMsgRVMNothingToDelete = QStringLiteral("موردي براي حذف وجود ندارد.");
inline const QString kMsgRVMBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد");

class TFR_VajhModati : public QDialog {
    Q_OBJECT
public:
    explicit TFR_VajhModati(QWidget* owner = nullptr);

    int FR_TmpVajhID = 0;
    QString FR_BestanCodeTarafHesab;
    QLabel* L_CheqeAcc;

    int ShowModal();
    QString Count() const;

    QLineEdit* CxCheqeNo;
    ui::CurrencyEdit* CxPrice;
    ui::SolarDateEdit* EdTarikh;
    QLineEdit* CxBankName;
    QToolButton* B_BankName;
    QLineEdit *CxCheqeUserCode, *CxJary, *cxCheqeDesk;
    ui::SolarDateEdit* cxMaskEdit1;
    QLineEdit *cxTextEdit1, *cxTextEdit2;   // the count and the sum
    grid::GridView* Grid;
    QPushButton *B_Save, *B_Clear, *B_Return;
    db::Query MsCheqe;
    TDefinedValueCompletion* BankCompletion;

    void FormShow();
    void Save();
    void DeleteLine();
    void ClearEntry();
    QString BuiltDescription() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refresh();
    bool shown_ = false;
};
