#pragma once
// TFVajhModati ("دريافت وجه مدتي - چک" / "پرداخت وجه مدتي - چک"): the modal dialog in which
// the user types cheques: received from the counter-party in a receipt, written on one of
// the company's bank accounts in a payment, and the cheques on hand or not yet cleared when
// the books are opened. Like the cash dialog it stores nothing itself: ValidateCheque
// checks the cheque (the mode's look-ups bound, the questions of a repeated cheque, of a
// black-listed drawer account, of another open cheque that day) and hands it to its parent
// (treasury/UVajhParent.h) by the mode's save. Once the parent stored it the dialog
// prepares the next cheque of the series: the due date one Solar month on, the next free
// leaf of the bank's cheque books or the next number (NextChequeNumber), the endorsement
// number plus one; amount and description start empty. It closes by Esc only.
//
//   ShowVajhModati(this, this, {.mode = TVajhModatiMode::Voucher, .payment = IsPayment(),
//                               .ResidVajhID = TmpVajhID});

#include "platform/db/Query.h"
#include "treasury/UVajhParent.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDefinedValueCompletion;
namespace ui {
class CurrencyEdit;
class DigitEdit;
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

// The voucher-mode parents, in this order (TFVajhModati.KindMainForm).
enum class MMF_Kind { MMF_ResidVajh, MMF_GetVajh, MMF_BrResidVajh, MMF_CapDVajh };

// The three modes, each with its save button: a voucher form's (BtnSaveInResidVajh), the
// issued voucher editor's (BtnSaveInEditResidVajh), the opening cheques' (BtnSaveInBYearCheqe).
enum class TVajhModatiMode { Voucher, Edit, Opening };

inline const QString kMsgChequeNoHeading = QStringLiteral("سرفصل اسناد مدتي را انتخاب نماييد");
inline const QString kMsgChequeNoAccount = QStringLiteral("حساب وجه مدتي را انتخاب نماييد");
inline const QString kMsgChequeNoNumber = QStringLiteral("شماره چک را حتما\" بايد وارد کنيد.");
inline const QString kMsgChequeNegative =
    QStringLiteral("خدايا ، به اين برنامه نويسهاي بيچاره صبر بيشتري عنايت فرما\r\rمبلغ نمي تونه مقدار منفي داشته باشه!!!");
inline const QString kMsgChequeNoAmount = QStringLiteral("لطفا\" مبلغ وجه نقد را مشخص فرماييد");
inline const QString kMsgChequeBadDue = QStringLiteral("تاريخ سررسيد چک را بصورت صحيح وارد کنيد");
inline const QString kMsgChequeNoDescription = QStringLiteral("لطفا\" توضيح لازم براي چک را وارد نماييد");
inline const QString kMsgChequeNoBankName = QStringLiteral("نام بانک را وارد نمائيد.");
inline const QString kMsgChequeNoBank = QStringLiteral("بانکي را که چک پرداختي از آن صادر شده انتخاب نماييد");
inline const QString kMsgChequeNumberUsed = QStringLiteral(
    "قبلاً چکي با اين شماره در کامپيوتر ثبت شده است.\r\nاز يک بانک امکان داشتن 2 شماره چک يکسان وجود ندارد");
inline const QString kMsgChequeAskRepeated = QStringLiteral(
    "اخطار : قبلاً چکي با اين شماره در کامپيوتر ثبت شده است.\r\n\r\nآيا مايل به ثبت دوباره چک هستيد ؟");
inline const QString kMsgChequeSayadUsed = QStringLiteral("قبلا چکی با این شناسه صیاد در سیستم ثبت شده است .");
inline const QString kMsgChequeAskSameDay = QStringLiteral(
    "اخطار: از اين بانک و در اين تاريخ، چک پرداختي وصول نشده ديگري نيز داريد.\r\n\r\nآيا مايل به تعويض تاريخ چک پرداختي هستيد؟");
inline const QString kMsgChequeNoJary = QStringLiteral("جاري چک دريافتي را مشخص نماييد.");
inline const QString kMsgChequeAskUserCode = QStringLiteral(
    "اخطار: شماره پشت نويس چک تکراري مي باشد\r\n\r\nآيا مايل به ادامه ثبت چک مي باشيد؟");
inline const QString kMsgChequeAskBlackList = QStringLiteral(
    "اخطار : شماره جاري وارد شده مربوط به اين بانک در ليست  جاري هاي بد حساب مي باشد.\r\n\r\nآيا مايل به ادامه کار هستيد؟");
inline const QString kMsgChequeNoBanks = QStringLiteral(
    "هيچ بانکي براي سيستم تعريف نشده است\r\r ابتدا بايد بانکي را که ميخواهيد چک از آن پرداخت کنيد تعريف نماييد.");
inline const QString kMsgChequeBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد");

// How the dialog opens: the mode, the side (paid for a payment), the voucher-mode parent
// and the parent's temporary document (whose lines the look-ups and the leaf list count).
struct TVajhModatiOpen {
    TVajhModatiMode mode = TVajhModatiMode::Voucher;
    bool payment = false;
    MMF_Kind kind = MMF_Kind::MMF_ResidVajh;
    int ResidVajhID = 0;
};

class TFVajhModati : public QDialog {
    Q_OBJECT
public:
    TFVajhModati(QWidget* owner, TVajhLineParent* parent, const TVajhModatiOpen& open);

    int ResidVajhID;
    MMF_Kind KindMainForm;

    ui::RadioGroup* cxRadioGroup1;     // the notes heading, one item
    ui::LookupBox* L_AccSelected;      // over MsAccCode
    QLabel* Label4;                    // the chosen account's code
    QLabel* Label5;                    // and name
    QLineEdit* CxCheqeNo;
    QLineEdit* Cx_SayadNu;
    ui::CurrencyEdit* CxPrice;
    ui::SolarDateEdit* EdTarikh;       // the due date
    ui::DigitEdit* CxCheqeUserCode;    // the endorsement number
    QToolButton* SpeedButton2;         // its proposal (F2)
    QLineEdit* cxCheqeDesk;
    QWidget* P_D_Check;                // the received side
    QComboBox* CxBankName;
    QToolButton* SpeedButton1;         // the bank-name picker
    QLineEdit* CxJary;
    QLineEdit* Cx_City;
    QLineEdit* Cx_BrCode;
    QLineEdit* Cx_BrName;
    QCheckBox* Ch_Input;               // consecutive entry
    QWidget* P_P_Check;                // the paid side
    ui::LookupBox* cxExtLookupComboBox1;   // over MsAccBank
    QLabel* Label13;                   // the chosen bank account's code
    ui::LookupBox* Co_Cheqe;           // the free leaves, over MSDCheqe
    QPushButton* BtnSaveInResidVajh;
    QPushButton* BtnSaveInEditResidVajh;
    QPushButton* BtnSaveInBYearCheqe;
    QPushButton* BtnReturn;
    db::Query MsAccCode, MsAccBank, MSDCheqe;

    bool IsPaid() const { return payment_; }
    TVajhModatiMode Mode() const { return mode_; }

    // The accounts under the notes heading (the radio item's click).
    void cxRadioGroup1Click();
    // The endorsement number proposed: the greatest of the side's cheques plus one.
    void SpeedButton2Click();
    // The bank-name picker.
    void SpeedButton1Click();
    // The save of the visible button (Enter in the description).
    void Save();
    bool ValidateCheque();
    void ResetChequeLine();
    QString GeneratedDescription() const;
    TChequeLine Line() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void chooseAccount();
    void chooseBank();
    void readLeaves();
    bool ask(const QString& text, QWidget* focus, bool stopOnYes);

    TVajhLineParent* parent_;
    TVajhModatiMode mode_;
    bool payment_;
    QString Sarfasl_Modati, Sarfasl_Bank, Selected_Sarfasl;
    TDefinedValueCompletion* bankCompletion_ = nullptr;   // the bank name's, over the defined values
    QString leavesBank_;    // the bank account whose leaves MSDCheqe lists
    bool shown_ = false;
};

// Opens the dialog for the parent, modally; when it closes the parent reads its lines
// again.
void ShowVajhModati(QWidget* owner, TVajhLineParent* parent, const TVajhModatiOpen& open);
