/*
 * Checks a party's credit before an invoice is issued, and afterwards issues the temporary receipt
 * or payment that belongs to it. IssueInvoiceMoney confirms that the temporary document exists,
 * describes the issue in a TDocumentIssue, fills a record with the values its statements name, and
 * passes both to IssueDocument. Statements and record are tied by field names alone, so a name
 * changed on one side must change on the other. Database errors are caught by TryDatabase and
 * turned into plain answers.
 */
#include "invoices/UInvoiceMoney.h"

#include "invoices/UFactor.h"

#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/USolarDate.h"
#include "core/UTemporaryHold.h"
#include "core/UTextUtils.h"
#include "core/UVajhIssue.h"
#include "platform/db/Connection.h"
#include "platform/system/Clock.h"

namespace {

// The temporary document's date and description, written first in the issue's unit of work.
const TOperation kWriteMoneyHeader{
    .statement = "UPDATE dbo.TmpHVajh SET Tarikh_Vajh = COALESCE(CAST(:Tarikh AS timestamp), Tarikh_Vajh), "
                 "Note_Vajh = :Note WHERE Id_Vajh = :TmpId",
    .args = {"Tarikh", "Note", "TmpId"},
};

} // namespace

int PartyHasCredit(const QString& who, const QString& partyCode, const Currency& payable)
{
    // Starts as not known, so an error that ends the query early leaves 2 as the answer.
    int answer = 2;
    TryDatabase(who, {}, [&] {
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT dbo.G_HaveCredit($1, $2::date::timestamp, $3::numeric::dbo.money4)"),
            {partyCode.trimmed(), sys::Clock::Today().toString(Qt::ISODate), payable.ToString()});
        const QVariant v = r.rows.isEmpty() || r.rows.first().isEmpty() ? QVariant() : r.rows.first().first();
        // A missing row and a null both count as not known; only a real true or false gives 1 or
        // 0.
        answer = v.isNull() ? 2 : v.toBool() ? 1 : 0;
    });
    return answer;
}

bool PartyCreditAllows(const QString& who, const QString& partyCode, const QString& creditText, const Currency& payable)
{
    const QString credit = creditText.trimmed();
    // The credit is shown text, so digits are converted and grouping commas removed before it is
    // read: "1,500" becomes 1500 and goes on to the check. Text that does not parse reads as 0
    // and, like an empty credit or party code, returns true without a query.
    if (partyCode.trimmed().isEmpty() || credit.isEmpty() || LatinDigits(credit).remove(u',').toDouble() == 0)
        return true;
    return CreditAnswerAllows(PartyHasCredit(who, partyCode, payable));
}

TGetVajhAnswer GetInvoiceVajh(QWidget* owner, TGetVajhCall& call)
{
    return GetVajh(owner, call);
}

qint64 NextVajhNumber(const QString& who)
{
    const qint64 n = ProposeDocumentNumber(db::SqlText("SELECT dbo.NextVajhNumber() AS NewNum"), who);
    // An answer below 1 is raised to 1, so numbering starts there.
    return n < 1 ? 1 : n;
}

QString InvoiceMoneyNote(const QString& kept, const QString& word, const QString& number, const QString& joiner,
                         const QString& party)
{
    // A kept text that is not blank is returned as it is, spaces included.
    if (!kept.trimmed().isEmpty())
        return kept;
    // All four values go into one arg() call, which replaces them in a single pass. A party name
    // that contains "%1" is therefore left as written.
    return QStringLiteral("وجه مربوط به فاكتور %1 شماره %2 - %3 %4").arg(word, number.trimmed(), joiner, party);
}

bool IssueInvoiceMoney(const TInvoiceMoneyIssue& m)
{
    if (m.tmpId <= 0)
        return false;
    const int tmp = m.tmpId;
    bool there = false;
    if (!TryDatabase(m.who, kMsgIssueDatabaseError, [&] {
            there = !FDM1->MSConnection1.Execute(QStringLiteral("SELECT 1 FROM dbo.TmpHVajh WHERE Id_Vajh = $1"), {tmp})
                         .rows.isEmpty();
        }))
        return false;
    // A failed query has already returned above; this is the case of a query that worked and found
    // no such document.
    if (!there)
        return false;

    TDocumentIssue d;
    d.who = m.who;
    d.owner = m.owner;
    d.tempId = tmp;
    // The header's date and note come first, so the caller's statements follow them in the list.
    d.prepare = {kWriteMoneyHeader};
    d.prepare += m.prepare;
    d.finish = m.finish;
    d.call = {.procedure = m.pay ? QStringLiteral("Sodore_vajh_Pardakhtee;1") : QStringLiteral("Sodore_vajh_Daryaftee;1"),
              .args = {TArg("TmpId", "TmpId"), TArg("Nu_Vajh", "Nu_Vajh"), TArg("Sg_Nu_Sanad", "NuSanad")},
              .outputs = {QStringLiteral("Nu_Vajh"), QStringLiteral("Sg_Nu_Sanad")}};
    // Nothing to issue: the empty temporary document goes, silently.
    const QString who = m.who;
    // The step after -5 captures copies of who and tmp, so it does not depend on m.
    d.outcomes = {{.code = -1525},
                  {.code = -5, .after = [who, tmp] {
                       TryDatabase(who, kMsgIssueDatabaseError, [&] {
                           FDM1->MSConnection1.Execute(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = $1"), {tmp});
                       });
                   }}};
    // Any other refusal keeps the temporary document, to be issued later from the voucher
    // form's unfinished documents.
    for (int code : {-1, -2, -3, -4, -6, -7, -8, -9, -10})
        d.outcomes.append({.code = code, .text = VajhIssueText(code, m.pay)});
    d.failure = kMsgVajhIssueError;
    // The message takes both numbers from the procedure's outputs, not from the number proposed
    // below, so it shows what was really issued.
    d.success = [](const TIssueResult& r) {
        return kMsgVajhIssued + r.out.Text(u"Nu_Vajh") + QStringLiteral("\r") + kMsgVajhIssuedVoucher
            + r.out.Text(u"Sg_Nu_Sanad") + QStringLiteral("\r");
    };
    d.activity = {AcKindCreate, m.activity.isEmpty() ? VajhActivityText(m.pay) : m.activity, QStringLiteral("Nu_Vajh")};

    // Starts from the caller's values, since prepare and finish may name fields unknown here.
    // TmpId, Tarikh and Note feed the header statement; Nu_Vajh and NuSanad go to the procedure.
    TRecord rec = m.values;
    rec.Set(QStringLiteral("TmpId"), tmp);
    // An invalid Solar date becomes null, and the header's COALESCE then keeps the date already
    // stored. The note has no such fallback and replaces the stored one.
    rec.Set(QStringLiteral("Tarikh"),
            IsValidFarsiDate(m.date) ? QVariant(FarsiStrToDate(m.date).toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("Note"), m.note);
    rec.Set(QStringLiteral("Number"), m.number.trimmed());
    rec.Set(QStringLiteral("Nu_Vajh"), NextVajhNumber(m.who));
    rec.Set(QStringLiteral("NuSanad"), m.voucher);
    const TIssueResult r = IssueDocument(std::move(d), std::move(rec));
    // After -5 the document has been deleted, so there is nothing to release. After -3, for
    // example, it still exists and is released, and the function returns false in both cases.
    if (!r.Ok() && !(r.kind == TIssueResult::Refused && r.code == -5))
        // Kept for later: no longer this window's, so that the voucher form's unfinished
        // documents offer it for the party.
        ReleaseTemporaryDocument(TTempDocKind::Money, tmp, m.who);
    return r.Ok();
}
