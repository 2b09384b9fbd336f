#include "core/UOperation.h"

#include "core/ErrorLog.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace {

QVariant argValue(const TArg& a, const TRecord& rec)
{
    const QVariant v = rec.Value(a.field);
    if (a.nullIfEmpty && v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    return v;
}

int execute(const TOperation& op, const TRecord& rec, db::Connection& conn, TRecord& out)
{
    if (!op.procedure.isEmpty()) {
        db::StoredProc sp(&conn);
        sp.SetStoredProcName(op.procedure);
        sp.Prepare();
        for (const TArg& a : op.args)
            sp.ParamByName(a.param).SetValue(argValue(a, rec));
        if (!op.readBack.IsEmpty())
            sp.SetReadBack(op.readBack);
        sp.ExecProc();
        for (const QString& name : op.outputs)
            out.Set(name, sp.ParamByName(name).Value());
        return (op.status.isEmpty() ? sp.ReturnValue() : sp.ParamByName(op.status).Value()).toInt();
    }
    db::Query q(&conn);
    q.SetSQL(op.statement);
    for (db::Param& p : q.Params()) {
        const auto it = std::find_if(op.args.begin(), op.args.end(),
                                     [&](const TArg& a) { return a.param.compare(p.Name(), Qt::CaseInsensitive) == 0; });
        p.SetValue(it != op.args.end() ? argValue(*it, rec) : rec.Value(p.Name()));
    }
    if (!op.readBack.IsEmpty())
        q.SetReadBack(op.readBack);
    q.ExecSQL();
    return 1;
}

const TOutcome* listed(const TOperation& op, int code)
{
    for (const TOutcome& o : op.outcomes)
        if (o.code == code)
            return &o;
    return nullptr;
}

QString errorText(const TOperation& op, const db::Error& e)
{
    if (op.errorMessage)
        return op.errorMessage(e);
    for (const TKeyMessage& k : op.keys)
        if (e.IsKeyViolation(k.constraint))
            return k.text;
    QString text = op.error.isEmpty() ? op.failure : op.error;
    if (op.errorDetail)
        text += QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message();
    return text;
}

} // namespace

int ExecuteOperation(const TOperation& op, const TRecord& rec, db::Connection& conn, TRecord& out)
{
    return execute(op, rec, conn, out);
}

QString OperationErrorText(const TOperation& op, const db::Error& e) { return errorText(op, e); }

bool IsSuccess(const TOperation& op, int code) { return op.success == TSuccess::Positive ? code > 0 : code >= 0; }

QString OutcomeText(const TOperation& op, int code)
{
    if (const TOutcome* o = listed(op, code))
        return o->text;
    if (IsSuccess(op, code))
        return op.done;
    return op.failureCode ? op.failure + QString::number(code) : op.failure;
}

TOpResult RunOperation(const TOperation& op, const TRecord& rec, const QString& who)
{
    return RunOperation(op, rec, who, FDM1->MSConnection1);
}

TOpResult RunOperation(const TOperation& op, const TRecord& rec, const QString& who, db::Connection& conn)
{
    TOpResult r;
    try {
        db::Transaction work(conn);
        r.code = execute(op, rec, conn, r.out);
        if (IsSuccess(op, r.code)) {
            work.Commit();
            r.kind = TOpResult::Done;
        } else {
            r.kind = TOpResult::Refused;
        }
    } catch (const db::Error& e) {
        LogException(who, e);
        ShowMsg(errorText(op, e));
        return {TOpResult::Failed, 0};
    }
    // A success's own text comes now; its closing text once the screen was refreshed.
    const TOutcome* own = listed(op, r.code);
    const QString text = r.Ok() ? (own ? own->text : QString()) : OutcomeText(op, r.code);
    if (!text.isEmpty())
        ShowMsg(text);
    if (r.Ok() && op.activity.kind && !UserCode.trimmed().isEmpty())
        SabteUserActivity(UserCode.trimmed().toInt(), op.activity.kind, op.activity.text, rec.Text(op.activity.refField));
    return r;
}

QList<TOpResult> RunOperationBatch(const TOperation& op, const QList<TRecord>& records, const QString& who, bool successTexts)
{
    db::Connection& conn = FDM1->MSConnection1;
    QList<TOpResult> results;
    QStringList texts;
    try {
        db::Transaction work(conn);
        for (const TRecord& rec : records) {
            TOpResult r;
            try {
                db::Transaction one(conn);
                r.code = execute(op, rec, conn, r.out);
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
                LogException(who, e);
                texts << errorText(op, e);
                results << TOpResult{TOpResult::Failed, 0};
                continue;
            }
            const TOutcome* own = listed(op, r.code);
            texts << (r.Ok() ? (successTexts && own ? own->text : QString()) : OutcomeText(op, r.code));
            results << r;
        }
        work.Commit();
    } catch (const db::Error& e) {
        LogException(who, e);
        ShowMsg(errorText(op, e));
        return QList<TOpResult>(records.size(), TOpResult{TOpResult::Failed, 0});
    }
    for (const QString& text : std::as_const(texts))
        if (!text.isEmpty())
            ShowMsg(text);
    for (int i = 0; i < results.size(); ++i)
        if (results[i].Ok() && op.activity.kind && !UserCode.trimmed().isEmpty())
            SabteUserActivity(UserCode.trimmed().toInt(), op.activity.kind, op.activity.text,
                              records[i].Text(op.activity.refField));
    return results;
}

bool TryDatabase(const QString& who, const QString& message, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const db::Error& e) {
        LogException(who, e);
        ShowMsg(message.isEmpty() ? e.Message() : message);
        return false;
    }
}

void RefreshShared(std::initializer_list<db::DataSet*> dataSets, const QString& who)
{
    for (db::DataSet* d : dataSets) {
        if (!d || !d->Active())
            continue;
        try {
            d->Refresh();
        } catch (const db::Error& e) {
            LogException(who, e);
        }
    }
}
