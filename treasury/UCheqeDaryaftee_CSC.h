#pragma once
// TFCheqeDaryaftee_CSC ("تغيير در اسناد دريافتي"): one status change of one received
// cheque, as a cheque list prepares it before staging it in its batch. The operation
// (FormKind 1 to 7) chooses the page: a party, an account, the cheque's details (bounce, or
// back to its owner), a bank, a cash box; the dialog composes the voucher's description
// and hands back the target account, the new state and the description. It writes
// nothing.
//
//   TFCheqeDaryaftee_CSC dlg(this);
//   dlg.DateOfSabt = changeDate;
//   if (dlg.ShowFrom(this, 3, id, no, dueDate, DaryafteeBargashtShode) == mrOk) {
//       TCSCFormValue v;
//       dlg.GetCSC_Value(v);   // stage v.NewCheqeStatus, v.DestAccCode, v.NoteInSanad
//   }
//
// Given back to its owner (5), a cheque on hand or bounced goes to the account its first
// row was credited from (the first row's Ch_SeAcc), where a payment's give-back sends it
// too; an assigned one comes back to the holder it was assigned from.

#include "platform/db/Currency.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class RadioGroup;
}

// The list the cheque comes from; its ordinal is sent as the CscD_Kind.
enum TSelectedCheqeKind { Daryaftee_Mojod, DaryafteeVagozarShode, DaryafteeBargashtShode };

// A status dialog's result, as the cheque lists stage it: every status dialog of the cheque
// screens returns it (a field the dialog does not fill stays empty or 0). The collection
// dialogs add the bank's form number and date, the place, the bank, and an action's date,
// charge and its description.
struct TCSCFormValue {
    QString DestAccCode;
    qint16 NewCheqeStatus = 0;
    QString CodeDest;
    QString NoteInSanad;
    QString NameDest;
    Currency TransExpense;
    QString IF_NuResid;
    QDate IF_Date;
    bool IF_chPlace = false;
    QString IF_BankCode;
    QDate ActionDate;
    Currency ActionExpense;
    QString ExpenseDesc;
};

inline const QString kMsgCscNoDescription = QStringLiteral("لطفاً شرح سند عمليات جديد بر روي چک را وارد نماييد");
inline const QString kMsgCscNoTarget = QStringLiteral("لطقاً حساب مقصد چک را انتخاب نماييد");
inline const QString kMsgCscNoBounceAccount = QStringLiteral("حساب مورد نظر براي برگشت چک وجود ندارد");
inline const QString kMsgCscNoInFlowBanks = QStringLiteral("براي هيچيک از بانکهاي شما حساب در جريان وصول ايجاد نشده است");
inline const QString kMsgCscNoBanks = QStringLiteral("هيچ بانکي به سيستم معرفي نشده است");
inline const QString kMsgCscNoBoxes = QStringLiteral("هيچ صندوقي به سيستم معرفي نشده است");
inline const QString kMsgCscPartyNoAccount = QStringLiteral(
    "براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. لطفاً شخص ديگري را انتخاب نماييد.");
// The missing heading's message, both places filled with the heading's words.
QString CscHeadingMessage(const QString& first, const QString& second);

class TFCheqeDaryaftee_CSC : public QDialog {
    Q_OBJECT
public:
    explicit TFCheqeDaryaftee_CSC(QWidget* owner);

    QString DateOfSabt;   // the change date (Solar), set by the caller before ShowFrom
    int HelpContext = 0;  // the help topic of the page shown

    // Prepares the page of the operation for the cheque and shows the dialog modally.
    int ShowFrom(QWidget* AComponent, qint16 FormKind, double CheqeId, const QString& ChNo, const QString& ChDate,
                 TSelectedCheqeKind MySelectedCheqeKind);
    void GetCSC_Value(TCSCFormValue& value) const;

    // The pages and their boxes.
    QLabel* LTitle;
    QStackedWidget* Pages;
    QLineEdit* EdGuySearch;
    grid::GridView* GridGuys;
    QLineEdit *EdAccName, *EdAccCode;
    grid::GridView* GridAccounts;
    QPushButton* BTree;   // "انتخاب بصورت درختي Ctrl+T"
    QLabel *LDetailsCaption, *LNo, *LDate, *LDesc, *LPrice, *LNuVajh, *LUserCode, *LHolderCode, *LHolderName, *LPayer,
        *LDestCode, *LDestName;
    ui::RadioGroup* RgBounce;   // keep it with us / give it back to its owner
    ui::LookupBox* LkBank;
    QLabel* LBankInfo;
    ui::LookupBox* LkBox;
    QLabel* LBoxInfo;
    QLineEdit* EdDesc;          // "شرح در سند:"
    QPushButton *BOk, *BCancel;

    // Takes the current row (or the chosen bank or cash box) as the target and composes
    // the description.
    void ChooseTarget();
    // The confirm: the checks, then OK.
    void Confirm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void activate();
    void loadCheque();
    void compose();
    void disableConfirm(const QString& message);
    void filterGuys();
    void filterAccounts();
    QString bankInfo() const;

    qint16 FFormKind = 0;
    TSelectedCheqeKind FSelectedCheqeKind = Daryaftee_Mojod;
    QString FSelectedCheqeNo, FSelectedCheqeDate;
    double SelectedCheqeAutoID = 0;
    QString FselectedDestAccCode, FselectedDestName;
    bool chequeFound_ = false;
    bool activated_ = false;
    db::Query MsGuys, MsAccounts, MsBanks, MsBoxes;
};
