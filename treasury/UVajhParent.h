#pragma once
// What the receipt and payment line dialogs need of the form that opened them: the voucher
// form (TFResidVajh), an invoice's payment dialog (TFGetVajh), the issued voucher's editor
// (TFEditResidVajh), the branch and the capillary receipt forms implement it. A dialog
// does not write a line itself: it checks the typed values and hands them to its parent,
// which stores them into its temporary document (StoreCashLine, the one writer they share)
// and re-reads its lists; the edit variant is the issued voucher's editor's own.

#include "core/UOperation.h"
#include "platform/db/Currency.h"

#include <QDateTime>
#include <QString>

class QWidget;

// The cash line dialog's parents, in this order (TFVajhNaghd.KindMainForm).
enum class NMF_Kind { NMF_ResidVajh, NMF_GetVajh, NMF_BrResidVajh, NMF_CapDVajh };

// A cash or bank line as typed: the cash box's or bank's account, the date, the amount,
// the bank fee (payments from a bank only), the deposit slip's or cheque's number and the
// description.
struct TCashLine {
    QString account;
    QDateTime date;
    Currency price;
    Currency fee;
    QString reference;
    QString description;
};

// A cheque line as typed (the cheque line dialog): the notes account (receivable for a
// received cheque, payable for a paid one), the number, the Sayad identifier, the amount,
// the due date, the endorsement number and the description; a received cheque's drawer
// account, bank name, city and branch, a paid cheque's bank account.
struct TChequeLine {
    QString account{};
    QString number{};
    QString sayad{};
    Currency price{};
    QDateTime due{};
    QString userCode{};
    QString description{};
    QString jary{}, bankName{}, city{}, branchCode{}, branchName{};
    QString bankAccount{};
};

class TVajhLineParent {
public:
    virtual ~TVajhLineParent() = default;
    // Stores the line into the parent's document; true when it was stored (the dialog then
    // clears what it typed), false when it was refused (the dialog keeps it).
    virtual bool SaveNewVajhNaghd(const TCashLine& line) = 0;
    // The issued voucher editor's save (the dialog in edit mode).
    virtual bool SaveNewVajhNaghdInEditResid(const TCashLine& line) { return SaveNewVajhNaghd(line); }
    // A cheque line stored into the parent's document, by the cheque dialog's mode: the
    // voucher forms' save, the issued voucher editor's, the opening cheques' form's. A
    // parent that takes no cheques refuses them (false).
    virtual bool SaveNewVajhModati(const TChequeLine&) { return false; }
    virtual bool SaveNewVajhModatiInEditResid(const TChequeLine& line) { return SaveNewVajhModati(line); }
    virtual bool SaveNewVajhModatiInBYearCheqe(const TChequeLine& line) { return SaveNewVajhModati(line); }
    // The parent's line lists and header sums read again (after a dialog closed).
    virtual void RefreshVajhLines() = 0;
};

// The line writer's call of a new cheque line (V_kind 1): -1 "خطا در ثبت وجه چک"; a
// database error as for a cash line.
extern const TOperation kNewChequeLine;

// Stores a cheque line into temporary document `tmpId`, against the counter-party's
// account `party`: a received cheque debits its notes account and credits the party, a
// paid one the other way round, drawn on its bank account. True when stored.
bool StoreChequeLine(int tmpId, bool payment, const QString& party, const TChequeLine& line, const QString& who);

// The line writer's call (N_TmpVajh_Record;1) of a cash line: fields V_Id, V_No, V_Price,
// V_Date, V_Desc, Se_Acc, Dt_Acc, Bank_Cost. -1 "خطا در ثبت وجه نقد"; a database error
// "خطا در درج مقدار جديد در بانک اطلاعاتي" with the server's state and message.
extern const TOperation kNewCashLine;

// Stores a cash line into temporary document `tmpId` of the direction, against the
// counter-party's account `party`: in a receipt the party is credited and the cash
// account debited, in a payment the other way round, with the fee; true when stored (its
// refusal or error shown, logged under `who`).
bool StoreCashLine(int tmpId, bool payment, const QString& party, const TCashLine& line, const QString& who);

// The description a cash line's dialogs make when its reference is left: from or to the
// party `party` (none when empty), through slip `reference` (none when empty), on `date`,
// into or out of the cash account named `account`.
QString CashLineDescription(bool payment, const QString& party, const QString& account, const QString& date,
                            const QString& reference);

// A line dialog's refusal: the text shown, the focus on the box (its text selected); false.
bool RefuseVajhBox(const QString& text, QWidget* box);
