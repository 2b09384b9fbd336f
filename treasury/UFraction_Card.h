#pragma once
// TFFraction_Card ("ايجاد و اصلاح"): takes money from a customer's credit or gift card as
// a receipt's line. The user identifies the card on the reader (TFDM1::MyCreditCard),
// types its PIN and the amount; the dialog checks the card and the amount in their order,
// finds the card's account, and then records the card transaction (GCard_NewAction) and
// the kind-4 line of the temporary receipt (N_TmpVajh_Record) in one database
// transaction, so that a customer's card is never debited without a receipt line that
// says so. The receipt's issue commits the transaction. A printout ("ResidGCard.fr3") and
// the SMS of kind 4 follow when the options ask.
//
// The voucher form and the payment-at-issue dialog open it through ShowFractionCard with
// the temporary receipt, the creditors heading and the counter-party's name and code.

#include "core/UOperation.h"
#include "platform/db/Currency.h"

#include <QDateTime>
#include <QDialog>
#include <QVariant>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
namespace ui {
class CurrencyEdit;
}

inline const QString kMsgCardCancelled = QStringLiteral("کارت انتخاب شده . ابطال شده است.");
inline const QString kMsgCardDeactivated = QStringLiteral("کارت انتخاب شده ، غير فعال شده است.");
inline const QString kMsgCardExpired = QStringLiteral("تاريخ انقضاي کارت از تاريخ امروز گذشته است.");
inline const QString kMsgCardOtherOwner =
    QStringLiteral("کارت انتخاب شده متعلق به اين شخص نمي باشد.\rآيا مايل به ادامه عمليات هستيد؟");
inline const QString kMsgCardNotCommitted = QStringLiteral(
    "اين کارت داراي يک تراکنش ثبت نشده است. \r\n براي استفاده در ابتدا بايد تراکنش هاي بدون ثبت را لغو نمائيد");
inline const QString kMsgCardNoAmount = QStringLiteral("مقدار مورد نظر براي کسر از کارت را وارد نماييد");
inline const QString kMsgCardBadPin = QStringLiteral("رمز وارد شده صحيح نمي باشد");
inline const QString kMsgCardShort = QStringLiteral("مقدار اعتبار کارت به اندازه کافي نمي باشد");
inline const QString kMsgCardChanged = QStringLiteral("مشخصات کارت تغيير کرده است");
inline const QString kMsgCardNoAccount = QStringLiteral("خطا در پيدا کردن کد بستانکاري کارت اعتباري");
inline const QString kMsgCardDone = QStringLiteral("مقدار مورد نظر به درستي از کارت کسر شد");
inline const QString kMsgCardLineFailed = QStringLiteral("خطا در ثبت وجه ");

// The card kind written on the card (block 6).
enum TCardType { SCK_None = 0, SCK_Credit = 1, SCK_Gift = 2, SCK_Loyalty = 3 };

// What every card deduction shares (this dialog's and the retail payment form's):
// the card transaction GCard_NewAction (record CardSN, TA_User, TA_Date, TA_Value, TA_Desc;
// TA_NU out) and its kind-4 line N_TmpVajh_Record (V_Id, V_No, V_Price, V_Date, V_Desc,
// Ch_UserCode, Se_Acc, Dt_Acc), run together as one chain.
extern const TOperation kCardNewAction;
extern const TOperation kCardLine;
// The two as one chain; the line takes the transaction's number (Ch_UserCode) and its
// description ("برداشت از کارت اعتباري - تراکنش " or, for a gift card, "... هديه ...").
struct TCardDeduction {
    QString serial, user;      // TA_User: NULL when empty
    QDateTime date;            // of the transaction and the line
    Currency amount;
    QString actionDesc;        // TA_Desc
    int tmpVajhID = 0;
    QString creditAccount;     // Se_Acc: the party's side
    QString debitAccount;      // Dt_Acc: the card's account
    bool gift = false;
};
QList<TOpResult> RunCardDeduction(const TCardDeduction& d, const QString& who);
// The kind written in block 6 of the card on the reader; nothing when the block cannot be
// read (no reader, no card, the key refused), SCK_None for another text.
std::optional<TCardType> ReadCardKind();
// Whether block 2 of the card on the reader holds the typed PIN; the PIN read is compared
// and dropped, never shown, logged or kept.
bool CardPinMatches(const QString& typed);
// The debit account of a deduction line (dbo.GCardLineAccount): a credit card's owner's
// account, a gift card's expense; empty when there is none.
QString CardLineAccount(const QString& serial, bool gift, const QString& who);
// The deduction receipt "ResidGCard.fr3" of transaction `number`, as the options ask.
void PrintCardDeduction(const QString& number);

struct TFractionCardOpen {
    qint32 TmpVajhID = 0;
    QString BestanCodeTarafHesab;   // the creditors heading (Acc_Bestan)
    QString Cx_Name, Cx_Code;       // the counter-party's name and party code
    QString caption{};              // empty: the dialog's own
};

class TFFraction_Card : public QDialog {
    Q_OBJECT
public:
    explicit TFFraction_Card(QWidget* owner = nullptr);

    qint32 TmpVajhID = 0;
    QString BestanCodeTarafHesab;
    QString CardTAction;   // the transaction just recorded

    QLineEdit *Cx_SNCard, *Cx_Code, *Cx_Name, *Cx_PassUser;
    QLabel* Cx_Mande;
    ui::CurrencyEdit* Cx_CValue;
    QPushButton *B_Identify, *B_Deduct, *B_Return;
    QWidget* PProgress;
    QProgressBar* Progress;

    // Identify: the serial from the reader, the kind from block 6, the card's row and its
    // status (cancelled, deactivated, expired refused; the serial cleared).
    void Identify();
    // Deduct: the checks in order, then the transaction and the line in one unit of work.
    void Deduct();
    Currency Balance() const { return MandeOFCard; }
    TCardType CardKind() const { return SCardType; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool pinMatches();
    void print(const QString& number);

    QString AppName;   // the installation kind, upper-cased (read once)
    TCardType SCardType = SCK_None;
    QString SCardPayType, GuyCode;
    Currency MandeOFCard;
};

// Shows the dialog modally for the opening.
void ShowFractionCard(QWidget* owner, const TFractionCardOpen& open);

void RegisterFractionCard();
