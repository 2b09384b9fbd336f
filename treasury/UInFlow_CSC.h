#pragma once
// TFInFlow_CSC ("تغيير حالت اسناد در جريان وصول"): one change of a received cheque in or
// into collection, as the collection screens prepare it before staging it. In mode
// SetToInFlow (operation 1) the cheque on hand is handed to a bank: the bank (those with an
// in-collection account under Acc_Bank_InFlow that the user sees), the bank's form number,
// the date and the place (city centre or a provincial town). In mode ActionOnInFlow the
// cheque the bank holds is collected (2) into the bank's current account, bounced (3) onto
// its first payer's debtor account, or taken back (4) to a received-notes account; a
// collection or a bounce may carry the bank's charge. The dialog writes nothing.
//
//   TFInFlow_CSC dlg(this);
//   if (dlg.ShowFrom(this, 2, id, no, ActionOnInFlow) == mrOk) {
//       const TCSCFormValue v = dlg.CSC_Value();   // stage the line, then its collection line
//   }
//
// Every proposed note ends with " در (" and today's date; a valid date typed in any of the
// dialog's date boxes replaces the ten characters after the note's " در (" (a note the user
// rewrote without it stays as typed).

#include "platform/db/Query.h"
#include "treasury/UCheqeDaryaftee_CSC.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace ui {
class CurrencyEdit;
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

enum TInFlowAction { SetToInFlow, ActionOnInFlow };

// The bank lists' display name of a bank row `b`: name, branch, "(ج" and the account
// number, closed by a right-to-left mark (the old code page's character 254), in round or
// (`brackets`) square brackets. Program text for a select list.
QString BankDisplayNameSql(bool brackets = false);

inline const QString kMsgIfBadDate = QStringLiteral("تاريخ را صحيح وارد نماييد!");
inline const QString kMsgIfNoBank =
    QStringLiteral("لطفاً بانکي را که مي خواهيد چک را جهت در جريان وصول نزد آن قرار دهيد انتخاب نماييد");
inline const QString kMsgIfBadPutDate = QStringLiteral("لطفاً تاريخ در جريان وصول قرار دادن چک را درست وارد نماييد");
inline const QString kMsgIfNoCollectCost =
    QStringLiteral("لطفاً هزينه وصول چک را وارد نماييد ، اين هزينه بايد بزرگتر از صفر باشد");
inline const QString kMsgIfNoCollectCostNote = QStringLiteral("لطفاً شرح سند هزينه وصول چک را وارد نماييد");
inline const QString kMsgIfNoBounceCost =
    QStringLiteral("لطفاً هزينه برگشت چک را وارد نماييد ، اين هزينه بايد بزرگتر از صفر باشد");
inline const QString kMsgIfNoBounceCostNote = QStringLiteral("لطفاً شرح سند هزينه برگشت چک را وارد نماييد");
inline const QString kMsgIfNoTarget = QStringLiteral("حساب مقصد براي انتقال چک مشخص نشده است");
inline const QString kMsgIfNoNotesAccounts = QStringLiteral(
    "هيچ حسابي در سرفصل اسناد دريافتني وجود ندارد\r\rدر ابتدا بايد حسابهاي اين سرفصل را در قسمت تعريف کدهاي حسابداري تعريف نماييد.");

class TFInFlow_CSC : public QDialog {
    Q_OBJECT
public:
    explicit TFInFlow_CSC(QWidget* AOwner);

    // Keeps the operation (1 to 4), the mode, the cheque's number and row (0 ignored),
    // loads the cheque, shows the operation's page and the dialog modally.
    int ShowFrom(QWidget* AComponent, qint16 FormKind, double CheqeID, const QString& ChNo, TInFlowAction CalledInFlowAction);
    TCSCFormValue CSC_Value() const;
    int HelpContext = 0;   // the help topic of the page shown

    // The page of a collection or a bounce: the account shown (code, and name for the
    // bounce's owner), the date, the charge's tick box, amount and note.
    struct TCostPage {
        QWidget* page = nullptr;
        QLabel *heading = nullptr, *code = nullptr, *name = nullptr;
        ui::SolarDateEdit* date = nullptr;
        QCheckBox* cost = nullptr;
        ui::CurrencyEdit* amount = nullptr;
        QLineEdit* costNote = nullptr;
    };

    QLabel* LBanner;
    QGroupBox* GbCheque;   // the cheque: number, due date, amount and the mode's two rows
    QLabel *LNo, *LDate, *LPrice, *LNuVajh, *LPayer, *LHolder, *LNuResid;
    QStackedWidget* Pages;
    // Put in collection.
    QLabel* LHead1;
    ui::LookupBox* LkBank;
    QLabel *LBankJary, *LBankInFlow, *LBankCount;
    QLineEdit* EdFormNo;
    ui::SolarDateEdit* EdInFlowDate;
    ui::RadioGroup* RgPlace;   // "مرکز شهر" / "شهرستان"
    TCostPage Collect, Bounce;
    // Taken back.
    QLabel *LHead4, *LNotesCode;
    ui::SolarDateEdit* EdReturnDate;
    ui::LookupBox* LkNotes;
    QLineEdit* EdNote;   // "شرح در سند :"
    QPushButton *BOk, *BCancel;

    // OK: the checks in order, then the dialog closes with OK.
    void Confirm();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void activate();
    void loadCheque();
    void bankLeft();
    void notesLeft();
    void costToggled(TCostPage& p, bool on);
    void propose(const QString& note);
    void dateLeft(ui::SolarDateEdit* box);
    void disableConfirm(const QString& message);
    const TCostPage* costPage() const;

    qint16 FFormKind = 1;
    TInFlowAction FInFlowAction = SetToInFlow;
    QString FSelectedCheqeNo;
    double SelectedCheqeAutoID = 0;
    QString FselectedDestAccCode, FselectedDestName;
    QString inflowHeading_, jaryHeading_, notesHeading_;
    QString holderName_, ownerCode_, ownerName_, jaryCode_, jaryName_;
    bool activated_ = false;
    bool checkingDate_ = false;
    db::Query MsBanks, MsNotes;
};
