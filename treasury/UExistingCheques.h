#pragma once
// The lists of cheques that already exist, which a receipt or payment may give back or
// assign instead of a new cheque: one builder for the four lists of the company data module
// (TFDM1.MsExistsOdat, MsExistOdatForEdit, MsExistVosoli, MsExistsVosoliForEdit). Each form
// that offers existing cheques asks for its variant: the Sayad column for the voucher form
// only, the counter-party's account alone for the issued voucher's editor and the account
// with its pair (dbo.AccBedehOneHesab / dbo.AccBestanOneHesab, dbo._PartyAndPair) for the
// others, the assign dialog's four filters; a cheque a line of the document names already
// is never offered again. The statement is made of fixed pieces; every value is bound.
//
// Give-back list: in a receipt the paid cheques not yet cleared (type 1, state 7) paid to
// the counter-party; in a payment the received cheques on hand (type 0, state 0) it paid
// us; the chain's first row tells who (its Ch_DtAcc, Ch_SeAcc), as the issue checks it.
// Assign list (payments): the received cheques on hand of every payer but the payee (and its
// pair, as for the give-back), with
// the receipt that brought each in, its payer's name and its state's text.
//
// The lines the lists give: a give-back stored by its parent (StoreGiveBackCheque), an
// assignment by the assign dialog (StoreAssignedCheque).

#include "core/UOperation.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace db {
class DataSet;
class Query;
}

// The forms that offer existing cheques (the order of the assign dialog's VMF_Kind first).
enum class TChequeListParent { ResidVajh, GetVajh, BrResidVajh, EditResidVajh };
enum class TChequeListKind { GiveBack, Assign };

// The assign dialog's filters; each off while not given.
struct TChequeListFilter {
    enum Compare { Smaller = 0, Equal = 1, Greater = 2 };
    QDate from{}, to{};          // the due date on or after, on or before
    Currency amount{};           // above 0: the amount compared by `compare`
    Compare compare = Equal;
    QString owner{};             // the payer's account
};

struct TChequeListRequest {
    TChequeListParent parent = TChequeListParent::ResidVajh;
    TChequeListKind kind = TChequeListKind::GiveBack;
    bool payment = false;        // the document's direction
    int tmpId = 0;               // the temporary document
    QString party{};             // the counter-party's account
    TChequeListFilter filter{};
};

// The company data module's query that holds the form's list of the kind.
db::Query& ExistingChequeList(TChequeListParent parent, TChequeListKind kind);
// Whether the form's lists carry the Sayad identifier (the voucher form's only).
bool ExistingChequesCarrySayad(TChequeListParent parent);
// The list's statement and its bound values into `q` (closed first).
void PrepareExistingCheques(db::Query& q, const TChequeListRequest& r);
// Prepares and opens the form's list of the kind; database errors are the caller's.
db::Query& OpenExistingCheques(const TChequeListRequest& r);

// The line of a cheque given back, from the give-back list's current row `row`: kind 2, the
// cheque's values, in a receipt Se_Acc the counter-party and Dt_Acc the cheque's Ch_SeAcc,
// in a payment Se_Acc its Ch_DtAcc and Dt_Acc the counter-party. -1 "خطا در ثبت چک عودتي".
extern const TOperation kNewGiveBackLine;
// The line of an assigned cheque, from an assign list row: kind 3, Se_Acc the account the
// cheque is held on, Dt_Acc the payee. -1 "خطا در ثبت چک وصولي".
extern const TOperation kNewAssignedLine;
inline const QString kMsgGiveBackLineFailed = QStringLiteral("خطا در ثبت چک عودتي");
inline const QString kMsgAssignedLineFailed = QStringLiteral("خطا در ثبت چک وصولي");

// The records of the two lines for temporary document `tmpId` (the Sayad identifier only
// when the row carries it).
TRecord GiveBackLineRecord(int tmpId, bool payment, const QString& party, const db::DataSet& row);
TRecord AssignedLineRecord(int tmpId, const QString& payee, const db::DataSet& row);
// Stores the give-back line of the row; true when stored (its refusal or error shown,
// logged under `who`).
bool StoreGiveBackCheque(int tmpId, bool payment, const QString& party, const db::DataSet& row, const QString& who);
