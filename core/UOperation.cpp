/*
 * Turns a declared operation and a record into a database call and a TOpResult. The execute helper
 * binds the arguments and returns a status, IsSuccess decides on the commit, and outcomeOf or
 * failed puts the answer into words. The single run, the batch and the chain share these helpers
 * and differ in how their transactions are laid out. Result messages, activity records and change
 * announcements come after the transaction has closed, so no message box holds it open. The Try
 * functions give other database work the same logging.
 */
#include "core/UOperation.h"

#include "core/ErrorLog.h"
#include "core/UChanges.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Error.h"

namespace {

// The list is a function-local static built on first use, so operations defined at namespace scope
// in other source files can register in whatever order those files initialise. It is complete
// before the TOpListed that registers is, hence destroyed after it, and the removal in the
// destructor still finds it.
QList<const TOperation*>& declared()
{
    static QList<const TOperation*> list;
    return list;
}

// The record's value for an argument; a field the record lacks is the program's error.
QVariant argValue(const TOperation& op, const TArg& a, const TRecord& rec)
{
    if (a.constant)
        return a.value;
    if (!rec.Has(a.field))
        throw db::Error(QStringLiteral("%1: the record has no field %2 for the argument %3")
                            .arg(op.procedure.isEmpty() ? QStringLiteral("statement") : op.procedure, a.field, a.param));
    const QVariant v = rec.Value(a.field);
    // Emptiness is tested on text alone: a blank string becomes NULL, while a number 0 is bound as
    // it stands.
    if (a.nullIfEmpty && v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    return v;
}

int execute(const TOperation& op, const TRecord& rec, db::Connection& conn, TRecord& out)
{
    if (!op.procedure.isEmpty()) {
        db::StoredProc sp(&conn);
        sp.SetStoredProcName(op.procedure);
        QList<QVariant> values;
        // Gathering the values in a loop of their own lets argValue throw before Prepare; folded
        // into the binding loop below, a missing field would surface half way through.
        for (const TArg& a : op.args)
            values << argValue(op, a, rec);
        sp.Prepare();
        for (qsizetype i = 0; i < op.args.size(); ++i)
            sp.ParamByName(op.args[i].param).SetValue(values[i]);
        if (!op.readBack.IsEmpty())
            sp.SetReadBack(op.readBack);
        sp.ExecProc();
        for (const QString& name : op.outputs)
            out.Set(name, sp.ParamByName(name).Value());
        // A status that does not convert to a number reads as 0, which Positive takes as a refusal
        // but Zero and NonNegative take as a success.
        return (op.status.isEmpty() ? sp.ReturnValue() : sp.ParamByName(op.status).Value()).toInt();
    }
    db::Query q(&conn);
    q.SetSQL(op.statement);
    for (db::Param& p : q.Params()) {
        // Parameters are walked as the SQL text names them. One without a declared argument takes
        // the record's field of the same name, so args need list just the exceptions: renamed
        // fields, constants and empty text as NULL.
        const auto it = std::find_if(op.args.begin(), op.args.end(),
                                     [&](const TArg& a) { return a.param.compare(p.Name(), Qt::CaseInsensitive) == 0; });
        p.SetValue(argValue(op, it != op.args.end() ? *it : TArg(p.Name().toLatin1().constData()), rec));
    }
    if (!op.readBack.IsEmpty())
        q.SetReadBack(op.readBack);
    q.ExecSQL();
    // The status is 1 even when the statement touched no row, and the Zero rule would refuse it,
    // so a statement needs Positive or NonNegative.
    return 1;
}

const TOutcome* listed(const TOperation& op, int code)
{
    for (const TOutcome& o : op.outcomes)
        if (o.code == code)
            return &o;
    return nullptr;
}

QString presetText(TOpPreset p)
{
    switch (p) {
    case TOpPreset::Create:
        return kMsgInsertFailed;
    case TOpPreset::Change:
        return kMsgChangeFailed;
    case TOpPreset::Delete:
        return kMsgDeleteFailed;
    case TOpPreset::None:
        break;
    }
    return {};
}

QString failureText(const TOperation& op) { return op.failure.isEmpty() ? presetText(op.preset) : op.failure; }

const TKeyMessage* brokenKey(const TOperation& op, const db::Error& e)
{
    // When the error carries a constraint name, that name alone decides; IsKeyViolation is asked
    // only when there is none. The first match wins, and the pointer returned points into op.keys,
    // so it lives as long as the operation.
    for (const TKeyMessage& k : op.keys)
        if (!e.Constraint().isEmpty() ? e.Constraint().compare(k.constraint, Qt::CaseInsensitive) == 0
                                      : e.IsKeyViolation(k.constraint))
            return &k;
    return nullptr;
}

QString errorText(const TOperation& op, const db::Error& e)
{
    if (op.errorMessage)
        return op.errorMessage(e);
    if (const TKeyMessage* k = brokenKey(op, e))
        return k->text;
    // Here the preset comes before `failure`, the reverse of failureText. With preset Create, a
    // `failure` of its own and no `error`, a database error shows kMsgInsertFailed while an
    // unlisted refusal shows the operation's `failure`.
    QString text = !op.error.isEmpty() ? op.error : !presetText(op.preset).isEmpty() ? presetText(op.preset) : op.failure;
    if (op.errorDetail)
        text += QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message();
    return text;
}

// The user's activity after a success, on the run's connection; a failure is only logged.
void recordActivity(const TOperation& op, const TRecord& rec, const TOpContext& ctx)
{
    if (!op.activity.kind || ctx.user.trimmed().isEmpty())
        return;
    // The work is already committed at this point, so an error escaping from here would make saved
    // work look failed to the calling screen.
    try {
        db::StoredProc sp(&ctx.conn);
        sp.SetStoredProcName(QStringLiteral("N_UserActivity;1"));
        sp.Prepare();
        sp.ParamByName(u"UserID").SetAsInteger(ctx.user.trimmed().toInt());
        sp.ParamByName(u"Ac_Kind").SetAsInteger(op.activity.kind);
        sp.ParamByName(u"Ac_Desc").SetAsString(op.activity.text);
        sp.ParamByName(u"Ref_Nu").SetAsString(rec.Text(op.activity.refField));
        sp.ExecProc();
    } catch (const db::Error& e) {
        LogException(QStringLiteral("UserActivity"), e);
    }
}

TOpResult failed(const TOperation& op, const db::Error& e, const QString& who)
{
    LogException(who, e);
    TOpResult r{TOpResult::Failed, 0};
    r.text = errorText(op, e);
    if (const TKeyMessage* k = brokenKey(op, e))
        r.field = k->field;
    // SQLSTATE 42501 is a missing privilege. Like a broken link, it would meet the next record
    // too.
    r.lost = e.IsConnectionFailure() || e.SqlState() == u"42501";
    return r;
}

// The run's text for its status: a refusal's or failure's; a success's own listed text.
void outcomeOf(const TOperation& op, TOpResult& r, bool successTexts = true)
{
    const TOutcome* own = listed(op, r.code);
    if (own && !r.Ok())
        r.field = own->field;
    // An unlisted success gets no text here, not even `done`, which OutcomeText would return; that
    // one is left for the screen to show after its refresh.
    r.text = r.Ok() ? (successTexts && own ? own->text : QString()) : OutcomeText(op, r.code);
}

void announce(const TOperation& op)
{
    if (!op.changes.isEmpty())
        changes::Announce(op.changes);
}

} // namespace

TOpListed::TOpListed(const TOperation* op) : op_(op) { declared() << op; }
TOpListed::~TOpListed()
{
    // A copy holds a null op_, so destroying a copied operation leaves the original's entry in the
    // list.
    if (op_)
        declared().removeOne(op_);
}

QList<const TOperation*> DeclaredOperations() { return declared(); }

QString OperationFailureText(const TOperation& op) { return failureText(op); }

int ExecuteOperation(const TOperation& op, const TRecord& rec, db::Connection& conn, TRecord& out)
{
    return execute(op, rec, conn, out);
}

QString OperationErrorText(const TOperation& op, const db::Error& e) { return errorText(op, e); }

bool IsSuccess(const TOperation& op, int code)
{
    switch (op.success) {
    case TSuccess::Positive: return code > 0;
    case TSuccess::NonNegative: return code >= 0;
    case TSuccess::Zero: return code == 0;
    }
    return false;
}

QString OutcomeText(const TOperation& op, int code)
{
    if (const TOutcome* o = listed(op, code))
        return o->text;
    if (IsSuccess(op, code))
        return op.done;
    // With failureCode, an unlisted -7 gives the failure text directly followed by "-7".
    return op.failureCode ? failureText(op) + QString::number(code) : failureText(op);
}

TOpResult PerformOperation(const TOperation& op, const TRecord& rec, const TOpContext& ctx)
{
    TOpResult r;
    try {
        // Leaving this block without Commit, by a refusal or a throw, undoes the call before the
        // handler below runs. A success closes it as well, which is why recordActivity can work
        // outside it.
        db::Transaction work(ctx.conn);
        r.code = execute(op, rec, ctx.conn, r.out);
        if (IsSuccess(op, r.code)) {
            work.Commit();
            r.kind = TOpResult::Done;
        } else {
            r.kind = TOpResult::Refused;
        }
    } catch (const db::Error& e) {
        return failed(op, e, ctx.who);
    }
    // A success's own text comes now; its closing text once the screen was refreshed.
    outcomeOf(op, r);
    if (r.Ok())
        recordActivity(op, rec, ctx);
    return r;
}

void ShowOutcome(const TOpResult& r)
{
    if (!r.text.isEmpty())
        ShowMsg(r.text);
}

TOpResult RunOperation(const TOperation& op, const TRecord& rec, const QString& who)
{
    return RunOperation(op, rec, who, FDM1->MSConnection1);
}

TOpResult RunOperation(const TOperation& op, const TRecord& rec, const QString& who, db::Connection& conn)
{
    const TOpResult r = PerformOperation(op, rec, {conn, Session().UserCode, who});
    ShowOutcome(r);
    if (r.Ok())
        announce(op);
    return r;
}

QList<TOpResult> RunOperationBatch(const TOperation& op, const QList<TRecord>& records, const QString& who, bool successTexts)
{
    const TOpContext ctx{FDM1->MSConnection1, Session().UserCode, who};
    QList<TOpResult> results;
    try {
        db::Transaction work(ctx.conn);
        for (const TRecord& rec : records) {
            TOpResult r;
            try {
                // The inner transaction is the record's savepoint. Without a Commit it undoes this
                // record alone, and the work of the earlier ones stays pending in the outer
                // transaction.
                db::Transaction one(ctx.conn);
                r.code = execute(op, rec, ctx.conn, r.out);
                if (IsSuccess(op, r.code)) {
                    one.Commit();
                    r.kind = TOpResult::Done;
                } else {
                    r.kind = TOpResult::Refused;
                }
            } catch (const db::Error& e) {
                // What is not the record's own ends the run: the link, the user's right.
                if (e.IsConnectionFailure() || e.SqlState() == u"42501")
                    throw;
                // The error is logged now, but its text waits in the result until the outer
                // transaction has ended.
                results << failed(op, e, who);
                continue;
            }
            outcomeOf(op, r, successTexts);
            results << r;
        }
        work.Commit();
    } catch (const db::Error& e) {
        const TOpResult f = failed(op, e, who);
        ShowOutcome(f);
        // Results gathered so far are dropped, since the outer rollback undid even the records
        // that had succeeded; three records give three Failed entries.
        return QList<TOpResult>(records.size(), TOpResult{TOpResult::Failed, 0});
    }
    for (const TOpResult& r : std::as_const(results))
        ShowOutcome(r);
    bool any = false;
    // Each record added exactly one result, refused and failed ones included, so index i names the
    // same record in both lists. The changes are announced once for the whole batch.
    for (int i = 0; i < results.size(); ++i)
        if (results[i].Ok()) {
            recordActivity(op, records[i], ctx);
            any = true;
        }
    if (any)
        announce(op);
    return results;
}

namespace {

// Runs the work; a database error is logged under `who` and told as `tell` says.
bool tryWork(const QString& who, const std::function<void()>& work, const std::function<void(const db::Error&)>& tell)
{
    try {
        work();
        // Only db::Error is turned into false; another kind of exception passes through to the
        // caller.
        return true;
    } catch (const db::Error& e) {
        LogException(who, e);
        if (tell)
            tell(e);
        return false;
    }
}

} // namespace

bool TryDatabase(const QString& who, const QString& message, const std::function<void()>& work)
{
    return tryWork(who, work, [&](const db::Error& e) { ShowMsg(message.isEmpty() ? e.Message() : message); });
}

bool TryDatabaseFull(const QString& who, const std::function<void()>& work)
{
    return tryWork(who, work, [](const db::Error& e) { ShowMsg(ExceptionMessage(e)); });
}

// The empty function tests false in tryWork, so nothing is shown.
bool TryDatabaseLogged(const QString& who, const std::function<void()>& work) { return tryWork(who, work, {}); }

bool TryDatabaseTold(const QString& who, const std::function<void()>& work, const std::function<void(const db::Error&)>& tell)
{
    return tryWork(who, work, tell);
}

void RefreshShared(std::initializer_list<db::DataSet*> dataSets, const QString& who)
{
    for (db::DataSet* d : dataSets) {
        // Null and closed datasets are skipped, so a caller can pass shared ones without checking
        // whether they are open.
        if (!d || !d->Active())
            continue;
        try {
            d->Refresh();
        } catch (const db::Error& e) {
            LogException(who, e);
        }
    }
}

#include "core/UOperationChain.h"

// The steps are taken by value because `before` may change a step's record, for instance filling
// it from the outputs of earlier steps, and the caller's list must not change with it.
QList<TOpResult> RunOperationChain(QList<TOpStep> steps, const QString& who, const std::function<void()>& last)
{
    const TOpContext ctx{FDM1->MSConnection1, Session().UserCode, who};
    db::Connection& conn = ctx.conn;
    QList<TOpResult> results;
    QString failureText;
    try {
        db::Transaction work(conn);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            TOpStep& s = steps[i];
            if (s.before)
                s.before(s.rec, results);
            TOpResult r;
            r.code = execute(*s.op, s.rec, conn, r.out);
            r.kind = IsSuccess(*s.op, r.code) ? TOpResult::Done : TOpResult::Refused;
            // The result is stored before it is checked, so a refused step is the last entry and
            // later steps have none.
            results << r;
            if (!r.Ok()) {
                failureText = OutcomeText(*s.op, r.code);
                break;
            }
        }
        if (failureText.isEmpty() && results.size() == steps.size()) {
            // Runs inside the transaction, so a database error it raises undoes all the steps.
            if (last)
                last();
            work.Commit();
        }
    } catch (const db::Error& e) {
        LogException(who, e);
        // Finds the step to blame. With three steps, an error in the third comes with two results,
        // so at is 2 and a Failed entry is added; an error in `last` or Commit comes with three,
        // so at is again 2 and that entry is replaced. With no steps at is -1 and the server's
        // message is shown.
        const qsizetype at = std::min<qsizetype>(results.size(), steps.size() - 1);
        if (at >= 0 && at < results.size())
            results[at] = TOpResult{TOpResult::Failed, 0};
        else
            results << TOpResult{TOpResult::Failed, 0};
        ShowMsg(at >= 0 ? errorText(*steps[at].op, e) : e.Message());
        return results;
    }
    if (!failureText.isEmpty()) {
        ShowMsg(failureText);
        return results;
    }
    for (qsizetype i = 0; i < results.size(); ++i)
        if (const TOutcome* own = listed(*steps[i].op, results[i].code); own && !own->text.isEmpty())
            ShowMsg(own->text);
    changes::Hold hold;
    for (qsizetype i = 0; i < results.size(); ++i) {
        recordActivity(*steps[i].op, steps[i].rec, ctx);
        announce(*steps[i].op);
    }
    return results;
}

// After an error the earlier entries keep their Done although their work was rolled back, so a
// chain is judged as a whole here and not by single entries. Both tests are needed: the count
// catches a chain that stopped early, Ok a last step that failed.
bool ChainDone(const QList<TOpResult>& results, qsizetype steps)
{
    return results.size() == steps && std::all_of(results.begin(), results.end(), [](const TOpResult& r) { return r.Ok(); });
}
