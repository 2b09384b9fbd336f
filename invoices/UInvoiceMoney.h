#pragma once
// The money steps that the goods invoice (TFFactor) and the service invoice (TFFactor_S)
// share: the party's credit before a sale's issue, the payment-at-issue dialog run for one
// direction, and the temporary receipt or payment issued after the invoice into the
// invoice's voucher.
//
//   if (!PartyCreditAllows(objectName(), partyCode, creditText, payable)) return;
//   ... GetInvoiceVajh(this, call) ...
//   TInvoiceMoneyIssue m{.owner = this, .who = objectName(), .tmpId = TmpFactorVajhID, ...};
//   IssueInvoiceMoney(m);

#include "core/UGetVajh.h"
#include "core/UOperation.h"
#include "documents/UDocumentParty.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// dbo.G_HaveCredit of the party for today and the payable: 1 enough, 0 short, 2 not known
// (also after a database error, which is logged under `who`).
int PartyHasCredit(const QString& who, const QString& partyCode, const Currency& payable);
// The credit test of a party of record whose credit (the picker's text) is not empty or
// zero, answered as CreditAnswerAllows does; true for any other party.
bool PartyCreditAllows(const QString& who, const QString& partyCode, const QString& creditText, const Currency& payable);

// The payment-at-issue dialog for the call (its direction is the call's GV_VajhKind).
TGetVajhAnswer GetInvoiceVajh(QWidget* owner, TGetVajhCall& call);

// The next receipt or payment number (one series for both): the largest plus one, 1 for
// the first.
qint64 NextVajhNumber(const QString& who);
// The temporary receipt's description: the one kept from the dialog, else "وجه مربوط به
// فاكتور <word> شماره <number> - <joiner> <party>".
QString InvoiceMoneyNote(const QString& kept, const QString& word, const QString& number, const QString& joiner,
                         const QString& party);

// The receipt or payment issued after an invoice.
struct TInvoiceMoneyIssue {
    QWidget* owner = nullptr;
    QString who{};
    int tmpId = 0;                      // TmpHVajh.Id_Vajh
    bool pay = false;                   // a payment (Sodore_vajh_Pardakhtee;1), else a receipt
    QString date{};                     // the invoice's Solar date
    QString note{};                     // the temporary document's description
    QString number{};                   // the invoice's number
    int voucher = 0;                    // the invoice's voucher
    QList<TOperation> prepare{};        // after the date and note (a sale's settlement row)
    QList<TOperation> finish{};         // the invoice keeping the receipt's number (Nu_Vajh)
    TRecord values{};                   // the record's further fields for prepare and finish
    QString activity{};                 // the activity's text; empty: VajhActivityText
};
// The temporary document (none: false, nothing shown) dated and described, then issued by
// the direction's procedure with the next number into the invoice's voucher, `finish` in
// the same unit of work; the message and the activity. -5 removes the empty temporary
// document silently; any other refusal shows its text (an unlisted one kMsgVajhIssueError)
// and keeps the document, released from this session's hold so that the receipt form's
// unfinished documents offer it. True when issued.
bool IssueInvoiceMoney(const TInvoiceMoneyIssue& m);
