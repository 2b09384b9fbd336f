/*
 * Takes a document from its pre-checks to its printout. Screens build TIssueCheck values with the
 * helpers in `issue`; IssueDocument runs them in list order, settles the voucher number, then
 * executes the prepare operations, the main call and the finish operations in one transaction on
 * the company connection. The main call's outcome texts, the callbacks, the SMS and the printing
 * come after that transaction block has ended, so they hold none of its locks. The shortage list
 * and the voucher picker are reached through hooks that start empty and are tested before use.
 */
#include "core/UDocumentIssue.h"

#include "core/ErrorLog.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"

#include <QFileInfo>
#include <QWidget>

namespace {

// Visibility is tested relative to the box's own window, so a box on a hidden tab or panel is
// skipped while one in a window not yet shown still qualifies. A null box is ignored.
void focusBox(QWidget* box)
{
    if (box && box->isEnabled() && box->isVisibleTo(box->window()))
        box->setFocus();
}

// The Solar date of the text, or an invalid date.
QDate solar(const QString& text)
{
    const QString t = text.trimmed();
    return IsValidFarsiDate(t) ? FarsiStrToDate(t) : QDate();
}

} // namespace

namespace issue {

// Writes `value` only on success, so a caller's variable keeps its old content when the text is
// refused.
bool ReadInt32(const QString& text, qint32& value)
{
    const QString t = LatinDigits(text.trimmed());
    // Twelve characters leave room for a sign and leading zeros, yet are few enough that
    // toLongLong cannot overflow; the real 32-bit bound is tested below. "2147483648" passes here
    // and is refused there.
    if (t.isEmpty() || t.size() > 12)
        return false;
    int i = (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    // A lone "+" or "-" has no digits after it.
    if (i == t.size())
        return false;
    for (int j = i; j < t.size(); ++j)
        if (t[j] < u'0' || t[j] > u'9')
            return false;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return false;
    value = qint32(n);
    return true;
}

TIssueCheck FutureDate(const QString& solarDate, QWidget* box)
{
    // The text is parsed when the check is built, but the clock is read when the check runs. An
    // unreadable date passes this check, as it does the two year checks below.
    const QDate d = solar(solarDate);
    // Midnight of the date is compared with this moment plus two days. At 15:00 on the 10th the
    // limit is 15:00 on the 12th, so the 12th passes and the 13th raises the question.
    return {.fails = [d] { return d.isValid() && QDateTime(d, QTime(0, 0)) > sys::Clock::Now().addDays(2); },
            .message = kMsgIssueFutureDate, .focus = box, .kind = TIssueCheck::AskToStop};
}

TIssueCheck BeforeYear(const QString& solarDate, QWidget* box, const QString& message)
{
    const QDate d = solar(solarDate);
    // The first day of the year itself passes, and an unset year start disables the check.
    return {.fails = [d] { return d.isValid() && YearBeginDate.isValid() && d < YearBeginDate.date(); },
            .message = message, .focus = box};
}

TIssueCheck AfterYear(const QString& solarDate, QWidget* box, const QString& message)
{
    const QDate d = solar(solarDate);
    // The end is compared by its date part, so the last day of the year still passes.
    return {.fails = [d] { return d.isValid() && YearEndDate.isValid() && d > YearEndDate.date(); },
            .message = message, .focus = box};
}

TIssueCheck NoLines(int lines, QWidget* box, const QString& message)
{
    return {.fails = [lines] { return lines <= 0; }, .message = message, .focus = box};
}

TIssueCheck Blank(const QString& text, QWidget* box, const QString& message, std::function<void()> after)
{
    // Blankness is captured here, so edits made to the box after the check was built are not seen;
    // a new check is needed for each attempt.
    const bool blank = text.trimmed().isEmpty();
    return {.fails = [blank] { return blank; }, .message = message, .focus = box, .after = std::move(after)};
}

TIssueCheck NotInt32(const QString& text, QWidget* box, const QString& message)
{
    qint32 n = 0;
    const bool bad = !ReadInt32(text, n);
    return {.fails = [bad] { return bad; }, .message = message, .focus = box};
}

TIssueCheck NotPositive(const QString& text, QWidget* box, const QString& message)
{
    qint32 n = 0;
    // Text that is no 32-bit number passes here, so NotInt32 has to be listed as well to catch it:
    // "0" and "-3" fail this check, "abc" does not.
    const bool bad = ReadInt32(text, n) && n <= 0;
    return {.fails = [bad] { return bad; }, .message = message, .focus = box};
}

} // namespace issue

// Stops at the first check that blocks, so list order decides which message the user sees. A check
// without a `fails` function is skipped, and an empty list passes.
bool PassIssueChecks(const QList<TIssueCheck>& checks)
{
    for (const TIssueCheck& c : checks) {
        if (!c.fails || !c.fails())
            continue;
        if (c.kind == TIssueCheck::AskToGo) {
            // Yes is required to go on; any other answer stops the issue.
            if (AskMsg(c.message, mtConfirmation, {mbYes, mbNo}) == mrYes)
                continue;
            focusBox(c.focus);
            return false;
        }
        if (c.kind == TIssueCheck::AskToStop) {
            // The reverse of the case above: Yes stops, and any other answer lets the next check
            // run.
            if (AskMsg(c.message, mtWarning, {mbYes, mbNo}) != mrYes)
                continue;
            focusBox(c.focus);
            return false;
        }
        if (!c.message.isEmpty())
            ShowMsg(c.message);
        // Focus is set before `after` runs, so the callback can still move it elsewhere.
        focusBox(c.focus);
        if (c.after)
            c.after();
        return false;
    }
    return true;
}

TIssueShortagePeer& IssueShortagePeer()
{
    static TIssueShortagePeer peer;
    return peer;
}

TVoucherNumberPeer& VoucherNumberPeer()
{
    static TVoucherNumberPeer peer;
    return peer;
}

bool PrintIssuedDocument(QWidget* form, const TIssuePrint& print)
{
    // repaint() draws at once instead of queuing, so the form is up to date before the report work
    // occupies the thread.
    if (form)
        form->repaint();
    const QString name = FDM1->CreateSelectReport(print.group);
    if (!FDM1->LoadReport(name))
        return false;
    // Filling must sit between loading and showing, because the parameters belong to the template
    // just loaded.
    if (print.fill)
        print.fill(FDM1->frxReport1);
    FDM1->ShowMyReport(print.header.value_or(CompanyOptions().Co_HeaderV), print.fax);
    return true;
}

bool SetPrintParam(report::Report& r, const QString& dataSet, QStringView param, const QVariant& value)
{
    db::Param* p = nullptr;
    try {
        p = r.Params(dataSet).Find(param);
    } catch (const report::Error&) {
        // no such data set: told below as a missing parameter
    }
    if (!p) {
        LogText(QStringLiteral("Print ") + QFileInfo(r.FileName()).fileName(),
                QStringLiteral("the template has no parameter %1.%2").arg(dataSet, param.toString()));
        return false;
    }
    // Outside the try block, so an error raised while setting the value reaches the caller instead
    // of being logged as a missing parameter.
    p->SetValue(value);
    return true;
}

// Returns 0 to leave the number to the server, a number picked by the user, or nullopt when the
// picker gives none or no picker is installed. `asked` tells whether the picker stage was reached,
// even if it gave no number.
std::optional<int> ChooseIssueVoucher(TVoucherChoice choice, QWidget* owner, const QDate& date, const QString& question,
                                      bool* asked)
{
    if (asked)
        *asked = false;
    if (choice == TVoucherChoice::ByDate) {
        // The question comes last, so it appears only for a valid date other than today while
        // SaveEachActionAtSelfSanad is off. Any answer but Yes leaves the choice to the server.
        const bool ask = date.isValid() && date != sys::Clock::Today() && !CompanyOptions().SaveEachActionAtSelfSanad
            && AskMsg(question, mtConfirmation, {mbYes, mbNo}) == mrYes;
        choice = ask ? TVoucherChoice::Ask : TVoucherChoice::Server;
    }
    if (choice != TVoucherChoice::Ask)
        return 0;
    if (asked)
        *asked = true;
    const auto& peer = VoucherNumberPeer();
    return peer ? peer(owner) : std::nullopt;
}

// `rec` is taken by value, so the voucher number set below does not reach the caller's record.
TIssueResult IssueDocument(TDocumentIssue d, TRecord rec)
{
    TIssueResult r;
    if (!PassIssueChecks(d.checks))
        return r;
    if (d.voucher != TVoucherChoice::None) {
        const std::optional<int> n = ChooseIssueVoucher(d.voucher, d.owner, d.voucherDate, d.voucherQuestion);
        if (!n)
            return r;
        // Set before any operation runs, so the prepare, main and finish steps all see the same
        // voucher number.
        rec.Set(d.voucherField, *n);
    }

    TOperation call = d.call;
    call.error = d.error;
    call.errorDetail = true;
    db::Connection& conn = FDM1->MSConnection1;
    try {
        // The issue holds rows every clerk shares (the number series, the open voucher,
        // the shared accounts' totals) to its commit: the commit does not wait for the
        // disk while holding them, and Commit() returns once the document is on disk (a
        // failure of that wait raises, and the issue is told as failed).
        db::Transaction work(conn, db::CommitFlush::AfterLocks);
        // A prepared procedure that refuses (a deletion before the document is posted
        // again) stops the unit of work with its own text; nothing of it is kept.
        for (const TOperation& p : std::as_const(d.prepare)) {
            TRecord ignored;
            const int code = ExecuteOperation(p, rec, conn, ignored);
            if (!IsSuccess(p, code)) {
                // Rolled back before the message box, so no row locks are held while it waits for
                // the user. The early return also skips the outcome table below, which is for the
                // main call's codes.
                work.Rollback();
                ShowMsg(OutcomeText(p, code));
                r.kind = TIssueResult::Refused;
                r.code = code;
                return r;
            }
        }
        r.code = ExecuteOperation(call, rec, conn, r.out);
        if (IsSuccess(call, r.code)) {
            if (!d.finish.isEmpty()) {
                // Finish operations read a copy of the record with the main call's outputs laid
                // over it. An output with the same name as a field replaces it there, so they get
                // a number the server has just chosen.
                TRecord after = rec;
                for (const QString& name : r.out.Names())
                    after.Set(name, r.out.Value(name));
                // Kept only when every one succeeds: a refusal undoes the issue with it.
                for (const TOperation& f : std::as_const(d.finish)) {
                    TRecord ignored;
                    const int code = ExecuteOperation(f, after, conn, ignored);
                    if (!IsSuccess(f, code)) {
                        work.Rollback();
                        ShowMsg(OutcomeText(f, code));
                        r.kind = TIssueResult::Refused;
                        r.code = code;
                        return r;
                    }
                }
            }
            // The success's activity row commits right after the document, and its flush is
            // the wait for the document's (one flush an issue instead of two).
            work.Commit([&] {
                // Returning false here writes no activity row: either the issue has no activity
                // kind or no user is signed in.
                if (!d.activity.kind || Session().UserCode.trimmed().isEmpty())
                    return false;
                // The reference is the call's output of that name when it gives one (the
                // number the server chose), else the record's.
                return SabteUserActivity(Session().UserCode.trimmed().toInt(), d.activity.kind, d.activity.text,
                                         r.out.Has(d.activity.refField) ? r.out.Text(d.activity.refField)
                                                                        : rec.Text(d.activity.refField));
            });
            r.kind = TIssueResult::Issued;
        } else {
            // Nothing is committed on this path. The message waits until the try block is left and
            // `work` is destroyed.
            r.kind = TIssueResult::Refused;
        }
    } catch (const db::Error& e) {
        LogException(d.who, e);
        ShowMsg(OperationErrorText(call, e));
        r.kind = TIssueResult::Failed;
        // The main call may already have stored its success code when a finish operation or the
        // commit raised, so the code is cleared.
        r.code = 0;
        return r;
    }

    if (!r.Ok()) {
        // The first entry with the code wins; a later duplicate is ignored.
        const auto it = std::find_if(d.outcomes.cbegin(), d.outcomes.cend(),
                                     [&](const TIssueOutcome& o) { return o.code == r.code; });
        if (it == d.outcomes.cend()) {
            // With failureCode set, a refusal with code 7 shows the failure text followed by " 7".
            // An empty failure text leaves the refusal to the caller, who gets it in the result.
            if (!d.failure.isEmpty())
                ShowMsg(d.failureCode ? d.failure + QStringLiteral(" ") + QString::number(r.code) : d.failure);
            return r;
        }
        // Runs before the text is built, so `tail` can use what it prepared.
        if (it->before)
            it->before();
        if (!it->text.isEmpty())
            ShowMsg(it->text + (it->tail ? it->tail() : QString()));
        if (it->shortage) {
            // An empty question opens the shortage list without asking.
            const bool show = it->shortage->question.isEmpty()
                || AskMsg(it->shortage->question, mtConfirmation, {mbYes, mbNo}) == mrYes;
            if (show && IssueShortagePeer())
                IssueShortagePeer()(d.owner, *it->shortage, d.tempId);
        }
        focusBox(it->focus);
        if (it->after)
            it->after();
        return r;
    }

    // The document is already committed here, so nothing below can undo it. `recorded` runs before
    // the SMS and the printout, `issued` after both, and a template that fails to load does not
    // change the result.
    if (d.success) {
        const QString text = d.success(r);
        if (!text.isEmpty())
            ShowMsg(text);
    }
    if (d.recorded)
        d.recorded(r);
    if (d.sms)
        SendAutoSmsDoc(*d.sms);
    if (d.print)
        PrintIssuedDocument(d.owner, *d.print);
    if (d.issued)
        d.issued(r);
    return r;
}

qint64 ProposeDocumentNumber(const db::SqlText& sql, const QString& who)
{
    // Zero means no proposal and is what remains if the query raises before the assignment below.
    qint64 proposal = 0;
    TryDatabase(who, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(sql.Text());
        q.Open();
        const qint64 n = q.IsEmpty() ? 1 : q.Fields(0).AsLargeInt();
        // Beyond a series at its bound the proposal is the number after it, which the
        // issue then refuses as too large, rather than the last number taken again.
        proposal = n == 0 ? 1 : n > 0 ? n : 0;
    });
    return proposal;
}
