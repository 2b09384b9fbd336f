#include "platform/db/Connection.h"

#include "platform/db/Field.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlParse.h"

#include <QDate>
#include <QDateTime>
#include <QThread>
#include <QTime>
#include <libpq-fe.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

namespace db {

namespace {

// A value that goes as NULL: an empty variant, and a date or time that is not one (Qt 6's
// QVariant no longer counts an invalid QDate as null; it would reach the server as "").
bool sentAsNull(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return v.isNull();
    }
}

QByteArray toText(const QVariant& v, bool* binary)
{
    *binary = false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "t" : "f";
    case QMetaType::Double:
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::Float:
        return QByteArray::number(double(v.toFloat()), 'g', 9);
    case QMetaType::QByteArray:
        *binary = true;
        return v.toByteArray();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(u"HH:mm:ss.zzz").toLatin1();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.toString(u"yyyy-MM-dd HH:mm:ss.zzz").toLatin1();
    }
    default:
        break;
    }
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().ToString().toLatin1();
    return v.toString().toUtf8();
}

QString field(const PGresult* r, int code)
{
    const char* f = r ? PQresultErrorField(r, code) : nullptr;
    return f ? QString::fromUtf8(f) : QString();
}

bool isCommitText(const QString& sql)
{
    if (sql.size() > 32)
        return false;
    QString t = sql.trimmed().toLower();
    if (t.endsWith(u';'))
        t.chop(1);
    t = t.simplified();
    return t == u"commit" || t == u"end" || t == u"commit work" || t == u"commit transaction" || t == u"end transaction";
}

void noticeReceiver(void* arg, const PGresult* r)
{
    auto* c = static_cast<Connection*>(arg);
    if (c->OnNotice)
        c->OnNotice(field(r, PG_DIAG_MESSAGE_PRIMARY));
}

} // namespace

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection()
{
    if (conn_)
        PQfinish(conn_);
}

void Connection::CopySettingsFrom(const Connection& o)
{
    server_ = o.server_;
    port_ = o.port_;
    user_ = o.user_;
    password_ = o.password_;
    connectTimeout_ = o.connectTimeout_;
    appName_ = o.appName_;
    tlsMode_ = o.tlsMode_;
    tlsRootCert_ = o.tlsRootCert_;
}

void Connection::SetTls(TlsMode mode, const QString& rootCertFile)
{
    tlsMode_ = mode;
    tlsRootCert_ = rootCertFile;
}

QString Connection::TlsModeName(TlsMode mode)
{
    switch (mode) {
    case TlsMode::Require: return QStringLiteral("require");
    case TlsMode::VerifyCa: return QStringLiteral("verify-ca");
    default: return {};
    }
}

bool Connection::Connected() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

void Connection::Connect()
{
    if (Connected())
        return;
    if (BeforeConnect)
        BeforeConnect(*this);
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    const QByteArray host = server_.toUtf8(), port = QByteArray::number(port_), user = user_.toUtf8(),
                     pw = password_.toUtf8(), dbname = database_.toUtf8(), timeout = QByteArray::number(connectTimeout_),
                     app = appName_.toUtf8();
    // ISO dates whatever the server says; unqualified names are found in schema dbo.
    std::vector<const char*> keys = {"host", "port", "user", "password", "dbname", "connect_timeout", "application_name",
                                     "client_encoding", "options"};
    std::vector<const char*> vals = {host.constData(), port.constData(), user.constData(), pw.constData(), dbname.constData(),
                                     timeout.constData(), app.constData(), "UTF8",
                                     "-c DateStyle=ISO,YMD -c extra_float_digits=3 -c search_path=dbo,public"};
    const QByteArray sslMode = TlsModeName(tlsMode_).toLatin1(), rootCert = tlsRootCert_.toUtf8();
    if (!sslMode.isEmpty()) {
        keys.push_back("sslmode");
        vals.push_back(sslMode.constData());
        if (!rootCert.isEmpty()) {
            keys.push_back("sslrootcert");
            vals.push_back(rootCert.constData());
        }
    }
    keys.push_back(nullptr);
    vals.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), vals.data(), 0);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQfinish(conn_);
        conn_ = nullptr;
        Error e = Error::Server(QStringLiteral("08001"), msg.section(u'\n', 0, 0), msg.section(u'\n', 1), {}, {}, msg);
        throw e;
    }
    PQsetNoticeReceiver(conn_, noticeReceiver, this);
    savepointDepth_ = 0;
    signatures_.clear();
    volatile_.clear();
    volatileLoaded_ = false;
    emit ConnectedChanged(true);
    if (AfterConnect)
        AfterConnect(*this);
}

void Connection::Disconnect()
{
    if (!conn_)
        return;
    PQfinish(conn_);
    conn_ = nullptr;
    savepointDepth_ = 0;
    emit ConnectedChanged(false);
    if (AfterDisconnect)
        AfterDisconnect(*this);
}

bool Connection::linkBroken() const { return !conn_ || PQstatus(conn_) != CONNECTION_OK; }

void Connection::checkConnected() const
{
    if (!Connected())
        throw Error::Server(QStringLiteral("08003"), QStringLiteral("Not connected to the database %1").arg(database_));
}

Result Connection::Execute(const QString& sql, const QVariantList& values, LostCause cause, QObject* component)
{
    return run(sql, values, RunOptions{cause, component, nullptr, {}}, true);
}

Result Connection::Run(const QString& sql, const QVariantList& values, const RunOptions& options)
{
    return run(sql, values, options, true);
}

namespace {

// SQL written with :Name parameters as $n, and the values of those names in that order.
QString positionalWithValues(const QString& sql, const ParamList& params, QVariantList* values)
{
    QStringList names;
    const QString positional = sqlparse::ToPositional(sql, &names);
    values->reserve(names.size());
    for (const QString& n : names) {
        const Param* p = params.Find(n);
        if (!p)
            throw Error(QStringLiteral("Parameter '%1' not found").arg(n));
        *values << p->BindValue();
    }
    return positional;
}

} // namespace

Result Connection::ExecuteNamed(const QString& sql, const ParamList& params, LostCause cause, QObject* component)
{
    return RunNamed(sql, params, RunOptions{cause, component, nullptr, {}});
}

Result Connection::RunNamed(const QString& sql, const ParamList& params, const RunOptions& options)
{
    QVariantList values;
    const QString positional = positionalWithValues(sql, params, &values);
    if (values.isEmpty())
        return run(sql, {}, options, true);
    return run(positional, values, options, true);
}

ReadBack Connection::ReadBackQuery(const QString& sqlNamed, const ParamList& params)
{
    return [sqlNamed, params](Connection& c) -> std::optional<Result> {
        Result r = c.RunNamed(sqlNamed, params, RunOptions{LostCause::ServiceQuery, nullptr, nullptr, {}});
        if (r.rows.isEmpty())
            return std::nullopt;
        return r;
    };
}

namespace {
QVariant firstValueOf(const Result& r) { return r.rows.isEmpty() || r.rows.first().isEmpty() ? QVariant() : r.rows.first().first(); }
} // namespace

QVariant Connection::ExecScalar(const QString& sqlNamed, const ParamList* params)
{
    return firstValueOf(params ? ExecuteNamed(sqlNamed, *params) : Execute(sqlNamed));
}

QVariant Connection::ExecuteValue(const QString& sql, const QVariantList& values) { return firstValueOf(Execute(sql, values)); }

Result Connection::run(const QString& sql, const QVariantList& values, const RunOptions& o, bool allowRetry)
{
    const bool commit = std::exchange(committing_, false) || isCommitText(sql);
    if (transactionLost_)
        throw lostTransaction();  // a statement now would run outside the transaction
    if (!conn_)
        Connect();  // never connected, or closed on purpose: connect as a dataset would
    const bool extended = !values.isEmpty() || singleStatement_;
    if (!pendingOpening_.isEmpty() && !extended)
        sendOpening(allowRetry);  // a script goes by the simple protocol, which takes no pipeline
    const bool opening = !pendingOpening_.isEmpty();
    const bool serverTransaction = conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE && PQtransactionStatus(conn_) != PQTRANS_UNKNOWN;
    const Attempt a{sql, values, o, allowRetry, serverTransaction, commit, opening};
    RowStore local;
    local.KeepValueRows(true);   // a Result's rows are values: made straight from the server's text
    RowStore& rows = o.into ? *o.into : local;
    // The link may have broken while the connection was idle (a server restart, a session
    // ended by an administrator). Found before anything is sent, the statement can run
    // again once the link is back: it never reached the server.
    // A first read may bring the server's farewell; only the next one sees the link closed.
    if (Connected() && PQconsumeInput(conn_) && Connected())
        PQconsumeInput(conn_);
    Failure f;
    if (!Connected()) {
        const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        f.error = Error::Server(QString(), msg.section(u'\n', 0, 0), msg.section(u'\n', 1), {}, {}, msg);
        f.lost = true;
        f.sent = false;
    } else {
        // Rows that become the Result's are all kept (as values), so they are read in one
        // piece: a row at a time costs a server result each.
        Result r;
        Pipe pipe;
        const bool asking = askXid_ && !(knownXid_ && !knownXid_->isEmpty());
        if (extended && (opening || asking)) {
            pipe.opening = pendingOpening_;
            pipe.openingGivesXid = pendingGivesXid_;
            pipe.askXid = asking;
        }
        const bool ok = exec(sql, values, rows, r, f, o.whole || !o.into, &pipe);
        if (pipe.openingSent)
            pendingOpening_.clear();  // the server has the transaction now (or lost it with the link)
        if (ok || f.sent) {
            if (pipe.began)
                beganXid_ = pipe.began;
            if (pipe.askXid)
                knownXid_ = ok ? pipe.xid : std::nullopt;
            else if (askXid_ && !(knownXid_ && !knownXid_->isEmpty()))
                knownXid_.reset();   // a statement of the unit that did not ask: the id is not known
        }
        if (ok)
            return finish(std::move(r), rows, o);
    }
    return failed(std::move(f), a);
}

// The pending opening of a unit sent alone (before a script, which the pipeline does not
// take): as a unit began before its openings rode with statements.
void Connection::sendOpening(bool allowRetry)
{
    QStringList parts;
    for (const QByteArray& q : std::as_const(pendingOpening_))
        parts << QString::fromUtf8(q);
    const bool givesXid = std::exchange(pendingGivesXid_, false);
    pendingOpening_.clear();
    const Result r = run(parts.join(QStringLiteral("; ")), {}, RunOptions{LostCause::TransactionStart}, allowRetry);
    if (givesXid)
        beganXid_ = r.rows.value(0).value(0).toString();
}

// The unit's state of the data layer gone with its transaction.
void Connection::forgetUnit()
{
    pendingOpening_.clear();
    pendingGivesXid_ = false;
    askXid_ = false;
    knownXid_.reset();
    beganXid_.reset();
}

// One statement (or script) sent and its results read, no hooks. Rows go into `rows` as
// they arrive, one at a time (whole: each statement's rows at once, when all have come); a
// script's rows are its last statement's.
bool Connection::exec(const QString& sql, const QVariantList& values, RowStore& rows, Result& out, Failure& f, bool whole,
                      Pipe* pipe)
{
    const QByteArray text = sql.toUtf8();
    if (text.contains('\0'))
        throw Error(QStringLiteral("The statement's text holds a NUL character"), QStringLiteral("22021"));
    const bool piped = pipe && (!pipe->opening.isEmpty() || pipe->askXid);
    int sent = 0;
    if (values.isEmpty() && !singleStatement_) {
        sent = PQsendQuery(conn_, text.constData());
    } else {
        const int n = int(values.size());
        QList<QByteArray> buffers(n);
        std::vector<const char*> ptrs(n);
        std::vector<int> lengths(n), formats(n);
        for (int i = 0; i < n; ++i) {
            if (sentAsNull(values[i])) {
                ptrs[i] = nullptr;
                continue;
            }
            bool binary = false;
            buffers[i] = toText(values[i], &binary);
            // Text goes as a C string: the server would keep only what comes before a NUL.
            if (!binary && buffers[i].contains('\0'))
                throw Error(QStringLiteral("Text for parameter $%1 holds a NUL character, which the database cannot store").arg(i + 1),
                            QStringLiteral("22021"));
            ptrs[i] = buffers[i].constData();
            lengths[i] = int(buffers[i].size());
            formats[i] = binary ? 1 : 0;
        }
        if (piped) {
            // One round trip: the unit's opening, the statement, the question of the id,
            // then the sync that sends them.
            sent = PQenterPipelineMode(conn_);
            for (const QByteArray& q : std::as_const(pipe->opening))
                sent = sent && PQsendQueryParams(conn_, q.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            sent = sent && PQsendQueryParams(conn_, text.constData(), n, nullptr, ptrs.data(), lengths.data(), formats.data(), 0);
            if (pipe->askXid)
                sent = sent && PQsendQueryParams(conn_, "SELECT pg_catalog.pg_current_xact_id_if_assigned()::text", 0, nullptr,
                                                 nullptr, nullptr, nullptr, 0);
            sent = sent && PQpipelineSync(conn_);
        } else {
            sent = PQsendQueryParams(conn_, text.constData(), n, nullptr, ptrs.data(), lengths.data(), formats.data(), 0);
        }
    }
    if (!sent) {
        const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        f.error = Error::Server(QString(), msg.section(u'\n', 0, 0), msg.section(u'\n', 1), {}, {}, msg);
        f.lost = linkBroken();
        f.sent = false;
        if (piped && PQpipelineStatus(conn_) != PQ_PIPELINE_OFF && !PQexitPipelineMode(conn_) && !f.lost) {
            // Nothing was sent, but the queue holds part of it: the session cannot go on.
            PQfinish(conn_);
            conn_ = nullptr;
            f.lost = true;
        }
        return false;
    }
    bool failedHere = false, inStatement = false;
    qint64 statementRows = 0, affected = 0;
    auto counted = [&](PGresult* res, qint64 fallback) {
        const char* a = PQcmdTuples(res);
        return (a && *a) ? QByteArray(a).toLongLong() : fallback;
    };
    auto serverError = [&](PGresult* res) {
        if (PQresultErrorField(res, PG_DIAG_SQLSTATE)) {
            f.error = Error::Server(field(res, PG_DIAG_SQLSTATE), field(res, PG_DIAG_MESSAGE_PRIMARY),
                                    field(res, PG_DIAG_MESSAGE_DETAIL), field(res, PG_DIAG_MESSAGE_HINT),
                                    field(res, PG_DIAG_CONSTRAINT_NAME), QString::fromUtf8(PQresultErrorMessage(res)));
        } else {
            const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
            f.error = Error::Server(QString(), msg.section(u'\n', 0, 0), msg.section(u'\n', 1), {}, {}, msg);
        }
        failedHere = true;
    };
    // A piped statement of the layer's own (the opening, the id's question): its one value,
    // or none; its error is the statement's.
    auto layerStatement = [&](std::optional<QString>* value) {
        while (PGresult* res = PQgetResult(conn_)) {
            const ExecStatusType st = PQresultStatus(res);
            if (st == PGRES_TUPLES_OK) {
                if (value && !failedHere)
                    *value = PQntuples(res) > 0 && !PQgetisnull(res, 0, 0) ? QString::fromUtf8(PQgetvalue(res, 0, 0)) : QString();
            } else if (st != PGRES_COMMAND_OK && st != PGRES_PIPELINE_ABORTED && !failedHere) {
                serverError(res);
            }
            PQclear(res);
        }
    };
    if (piped) {
        pipe->openingSent = !pipe->opening.isEmpty();
        for (qsizetype i = 0; i < pipe->opening.size() && !linkBroken(); ++i)
            layerStatement(pipe->openingGivesXid && i == pipe->opening.size() - 1 ? &pipe->began : nullptr);
    }
    if (!whole)
        PQsetSingleRowMode(conn_);
    rows.Clear();
    while (PGresult* res = PQgetResult(conn_)) {
        const ExecStatusType st = PQresultStatus(res);
        if (failedHere) {
            // Only the first error counts; the rest is read to the end.
        } else if (st == PGRES_SINGLE_TUPLE || st == PGRES_TUPLES_OK) {
            if (!inStatement) {
                rows.BeginWire(res);
                inStatement = true;
                statementRows = 0;
            }
            for (int r = 0, nr = PQntuples(res); r < nr; ++r, ++statementRows)
                rows.AppendWire(res, r);
            if (st == PGRES_TUPLES_OK) {  // the statement's last rows came
                inStatement = false;
                affected = counted(res, statementRows);
            }
        } else if (st == PGRES_COMMAND_OK || st == PGRES_EMPTY_QUERY) {
            rows.Clear();
            inStatement = false;
            affected = counted(res, 0);
        } else if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH) {
            if (st != PGRES_COPY_OUT)
                PQputCopyEnd(conn_, "COPY is not supported here");
            else
                for (char* buf = nullptr; PQgetCopyData(conn_, &buf, 0) > 0; PQfreemem(buf)) {
                }
            f.error = Error(QStringLiteral("COPY is not supported here"));
            failedHere = true;
        } else {
            serverError(res);
        }
        PQclear(res);
    }
    if (piped) {
        if (pipe->askXid && !linkBroken())
            layerStatement(&pipe->xid);
        // The sync's own result, then the connection leaves the pipeline.
        while (!linkBroken()) {
            PGresult* res = PQgetResult(conn_);
            if (!res)
                break;
            const bool sync = PQresultStatus(res) == PGRES_PIPELINE_SYNC;
            PQclear(res);
            if (sync)
                break;
        }
        if (!PQexitPipelineMode(conn_) && !linkBroken()) {
            while (PGresult* res = PQgetResult(conn_))
                PQclear(res);
        }
        if (!linkBroken() && PQpipelineStatus(conn_) != PQ_PIPELINE_OFF && !PQexitPipelineMode(conn_)) {
            PQfinish(conn_);   // a session left inside a pipeline cannot take a statement
            conn_ = nullptr;
            if (!failedHere)
                f.error = Error(QStringLiteral("The connection could not leave its pipeline"), QStringLiteral("08006"));
            failedHere = true;
        }
        if (linkBroken() && !failedHere) {
            const QString msg = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QString();
            f.error = Error::Server(QString(), msg.section(u'\n', 0, 0), msg.section(u'\n', 1), {}, {}, msg);
            failedHere = true;
        }
    }
    if (failedHere) {
        f.lost = linkBroken();
        f.sent = true;
        return false;
    }
    out.rowsAffected = affected;
    return true;
}

// The rows become the Result's unless a dataset takes them itself.
Result Connection::finish(Result r, RowStore& rows, const RunOptions& o)
{
    if (o.into)
        return r;
    for (int c = 0; c < rows.ColumnCount(); ++c)
        r.columns.append({rows.ColumnName(c), rows.ColumnKind(c)});
    r.rows = rows.TakeValueRows();
    return r;
}

Result Connection::failed(Failure f, const Attempt& a)
{
    Error e = std::move(f.error);
    const RunOptions& o = a.options;
    const sqlparse::Shape shape = sqlparse::ShapeOf(a.sql);
    const bool datasetRead = o.cause == LostCause::Open || o.cause == LostCause::Refresh || o.cause == LostCause::ServiceQuery;
    if (f.lost) {
        e.MarkConnectionLost();
        savepointDepth_ = 0;
        RetryMode mode = RetryMode::Raise;
        if (OnConnectionLost && a.allowRetry) {
            OnConnectionLost(*this, o.cause, o.component, mode);
            if (mode != RetryMode::Raise && !Connected())
                Connect();
        }
        const bool back = mode != RetryMode::Raise && Connected();
        const bool again = back && mode == RetryMode::ReconnectExecute;
        // A read beyond doubt (the catalogue asked once a session), or a dataset reading: not
        // a write to speak of.
        const bool proven = shape.reads && provenRead(a.sql);
        const bool aRead = proven || (shape.reads && datasetRead);
        if (a.commit && f.sent) {
            e.SetWrite(back ? commitOutcome() : Error::WriteState::Unknown);
            if (e.Write() == Error::WriteState::NotAWrite)
                return Result{};  // the server says it committed
        } else if (a.inTransaction || (a.opening && f.sent)) {
            // The open transaction died with the link: nothing of it was saved, and its
            // last statement alone must not run, nor any later one until it is rolled back.
            // (A unit's opening that never reached the server is not one: the unit opens
            // with the statement on the new link.)
            e.SetWrite(Error::WriteState::NotDone);
            transactionLost_ = true;
        } else if (!f.sent) {
            if (again)
                return run(a.sql, a.values, o, false);  // it never reached the server: now it runs, once
            if (!aRead)
                e.SetWrite(Error::WriteState::NotDone);
        } else if (back && proven) {
            if (again) {
                bool refused = false;
                Result r = runReadOnly(a, &refused);
                if (!refused)
                    return r;
                e.SetWrite(Error::WriteState::Unknown);  // it wrote after all
            }
        } else if (!aRead) {
            e.SetWrite(Error::WriteState::Unknown);
            if (back && o.readBack) {
                try {
                    if (std::optional<Result> found = o.readBack(*this)) {
                        if (o.into) {
                            o.into->Clear();
                            for (const DataSet::Column& c : found->columns)
                                o.into->AddColumn(c.name, c.kind);
                            for (const DataSet::Row& row : found->rows)
                                o.into->AppendRow(row);
                            found->rows.clear();
                        }
                        return *found;  // it is there: saved once
                    }
                    e.SetWrite(Error::WriteState::NotDone);
                } catch (const std::exception&) {
                    // The read-back could not tell: the outcome stays unknown.
                }
            }
        }
    }
    bool fail = true;
    if (OnError)
        OnError(*this, e, fail);
    // Only a dataset's read may end quietly with no rows; a write's error always reaches
    // its caller.
    if (!fail && (o.cause == LostCause::Open || o.cause == LostCause::Refresh)
        && e.Write() == Error::WriteState::NotAWrite && shape.reads) {
        if (o.into)
            o.into->ClearRows();
        Result r;
        r.swallowed = true;
        return r;
    }
    throw e;
}

// A read run again after the link came back, in a read-only transaction: should it write
// after all, the server refuses it and nothing is done twice.
Result Connection::runReadOnly(const Attempt& a, bool* refused)
{
    *refused = false;
    RowStore local;
    local.KeepValueRows(true);
    RowStore& rows = a.options.into ? *a.options.into : local;
    RowStore scratch;
    Result r, ignored;
    Failure f;
    if (!exec(QStringLiteral("BEGIN READ ONLY"), {}, scratch, ignored, f))
        return failed(std::move(f), Attempt{a.sql, a.values, a.options, false, false, false, false});
    if (exec(a.sql, a.values, rows, r, f)) {
        Failure fc;
        if (!exec(QStringLiteral("COMMIT"), {}, scratch, ignored, fc))
            return failed(std::move(fc), Attempt{a.sql, a.values, a.options, false, false, false, false});
        return finish(std::move(r), rows, a.options);
    }
    if (!f.lost) {
        Failure fr;
        exec(QStringLiteral("ROLLBACK"), {}, scratch, ignored, fr);
    }
    if (f.error.SqlState() == u"25006") {  // read_only_sql_transaction
        rows.ClearRows();
        *refused = true;
        return {};
    }
    return failed(std::move(f), Attempt{a.sql, a.values, a.options, false, false, false, false});
}

// The statement only reads: its text says so, and none of the functions it calls is
// volatile in this database (the catalogue is asked once per session).
bool Connection::provenRead(const QString& sql)
{
    const sqlparse::Shape shape = sqlparse::ShapeOf(sql);
    if (!shape.reads)
        return false;
    if (shape.calls.isEmpty())
        return true;
    if (!volatileLoaded_) {
        if (!Connected() || PQtransactionStatus(conn_) != PQTRANS_IDLE)
            return false;
        RowStore names;
        Result ignored;
        Failure f;
        if (!exec(QStringLiteral(R"(
                SELECT DISTINCT lower(p.proname) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                WHERE p.provolatile = 'v' AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\_%')"),
                  {}, names, ignored, f))
            return false;
        volatile_.clear();
        for (qsizetype i = 0; i < names.RowCount(); ++i)
            volatile_.insert(names.Value(i, 0).toString());
        // The system's own functions that act outside the transaction.
        for (const char* n : {"pg_terminate_backend", "pg_cancel_backend", "pg_notify", "pg_reload_conf",
                              "pg_rotate_logfile", "pg_switch_wal", "pg_create_restore_point", "lo_import",
                              "lo_export", "lo_unlink", "lo_create", "lo_from_bytea", "lo_put", "nextval", "setval"})
            volatile_.insert(QString::fromLatin1(n));
        volatileLoaded_ = true;
    }
    for (const QString& call : shape.calls)
        if (volatile_.contains(call))
            return false;
    return true;
}

// After the link broke with COMMIT sent: what the server did with the transaction.
Error::WriteState Connection::commitOutcome()
{
    if (!commitXid_)
        return Error::WriteState::Unknown;  // a COMMIT written by the caller: its transaction is not known
    if (commitXid_->isEmpty())
        return Error::WriteState::NotAWrite;  // it wrote nothing: there is nothing to lose
    // The old session may still be ending; a short wait lets the server settle it.
    for (int attempt = 0; attempt < 60; ++attempt) {
        RowStore rows;
        Result ignored;
        Failure f;
        if (!exec(QStringLiteral("SELECT pg_xact_status($1::xid8)"), {*commitXid_}, rows, ignored, f) || rows.RowCount() != 1)
            return Error::WriteState::Unknown;
        const QString status = rows.Value(0, 0).toString();
        if (status == u"committed")
            return Error::WriteState::NotAWrite;
        if (status == u"aborted")
            return Error::WriteState::NotDone;
        QThread::msleep(50);
    }
    return Error::WriteState::Unknown;
}

void Connection::WaitForDurableCommit()
{
    // A transactional log message takes a transaction id and writes a record, so its commit
    // is a synchronous one (a transaction that writes no log commits without a flush).
    // Never retried on a new link: a server that restarted in between may have lost the
    // commit waited for, and a flush there would say nothing of it.
    run(QStringLiteral("SELECT pg_logical_emit_message(true, 'qx.durable', '')"), {}, RunOptions{LostCause::Execute}, false);
}

void Connection::StartTransaction()
{
    forgetUnit();
    Execute(QStringLiteral("BEGIN"), {}, LostCause::TransactionStart);
}

Error Connection::lostTransaction()
{
    Error e(QStringLiteral("The transaction was lost with the link to the server; nothing of it was saved"),
            QStringLiteral("08006"));
    e.MarkConnectionLost();
    e.SetWrite(Error::WriteState::NotDone);
    return e;
}

void Connection::Commit()
{
    const std::optional<QString> began = std::exchange(beganXid_, std::nullopt);
    const std::optional<QString> known = std::exchange(knownXid_, std::nullopt);
    const bool opened = pendingOpening_.isEmpty();
    forgetUnit();
    if (std::exchange(transactionLost_, false))
        throw lostTransaction();
    if (!opened)
        return;  // the unit sent nothing: the server has no transaction to commit
    if (conn_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        // COMMIT would roll back and report success.
        Execute(QStringLiteral("ROLLBACK"));
        savepointDepth_ = 0;
        throw Error(QStringLiteral("A statement of the transaction failed: nothing of it was saved"), QStringLiteral("25P02"));
    }
    try {
        // The transaction's id, to ask the server about it should the reply to COMMIT be lost.
        commitXid_ = !InTransaction() ? QString()
            : began ? *began
            : known ? *known
                    : Execute(QStringLiteral("SELECT pg_current_xact_id_if_assigned()::text"), {}, LostCause::ServiceQuery).rows.value(0).value(0).toString();
        committing_ = true;
        Execute(QStringLiteral("COMMIT"));
    } catch (...) {
        committing_ = false;
        commitXid_.reset();
        // A commit that failed on a live link (a cancel or a timeout landing on it) may leave
        // the session in its aborted transaction, where every later statement would fail:
        // rolled back here, so that the connection takes statements again; the caller is
        // told the commit's own error.
        if (Connected() && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
            try {
                Execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
                // The link went meanwhile: the server rolls back on its own.
            }
            savepointDepth_ = 0;
        }
        throw;
    }
    commitXid_.reset();
}
void Connection::Rollback()
{
    const bool opened = pendingOpening_.isEmpty();
    forgetUnit();
    if (!opened)
        return;  // the unit sent nothing: nothing to roll back
    if (std::exchange(transactionLost_, false))
        return;  // the server rolled it back when the link broke
    Execute(QStringLiteral("ROLLBACK"));
}

bool Connection::InTransaction() const
{
    if (!pendingOpening_.isEmpty())
        return true;  // a unit begun, its opening to ride with its first statement
    if (!conn_)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

Result Connection::ExecuteReadOnly(const QString& sqlNamed, const ParamList& params, int timeLimitMs, QObject* component,
                                   RowStore* into)
{
    static const QStringList queries = {QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("values"),
                                        QStringLiteral("table")};
    const RunOptions o{LostCause::Open, component, into, {}};
    if (!queries.contains(sqlparse::FirstKeyword(sqlNamed))) {  // refused as the server refuses a write
        Failure f;
        f.error = Error::Server(QStringLiteral("25006"),
                                QStringLiteral("only a query that reads (SELECT, WITH, VALUES or TABLE) may run here"));
        return failed(std::move(f), Attempt{sqlNamed, {}, o, false, InTransaction(), false, false});
    }
    QVariantList values;
    const QString positional = positionalWithValues(sqlNamed, params, &values);
    // What outlives a transaction's rollback: the session's advisory locks a template may
    // have taken (pg_advisory_lock), which would hold up every other session's work (voucher
    // making) until this connection ends. They go once the query's transaction is over,
    // however it ended (the guard goes after the transaction). Everything a template SETs
    // (set_config included) goes with the rollback.
    struct ReleaseLocks {
        Connection& c;
        ~ReleaseLocks()
        {
            try {
                if (c.Connected())
                    c.Execute(QStringLiteral("SELECT pg_advisory_unlock_all()"));
            } catch (...) {
                // The link is gone (so are the session and its locks), or the caller's own
                // transaction refuses statements until he rolls it back.
            }
        }
    } release{*this};
    Transaction work(*this);
    // A lock a template waits for longer than this refuses it (55P03), not the others' work.
    const int lockLimit = timeLimitMs > 0 ? qMin(timeLimitMs, kReportLockLimitMs) : kReportLockLimitMs;
    Execute(QStringLiteral("SET TRANSACTION READ ONLY; SET LOCAL statement_timeout = %1; SET LOCAL lock_timeout = %2")
                .arg(qMax(0, timeLimitMs))
                .arg(lockLimit),
            {}, LostCause::Open, component);
    singleStatement_ = true;
    Result r;
    try {
        r = run(positional, values, o, true);
    } catch (...) {
        singleStatement_ = false;
        throw;
    }
    singleStatement_ = false;
    work.Rollback();
    return r;
}

int Connection::ServerPid() const { return conn_ ? PQbackendPID(conn_) : 0; }

QByteArray Connection::PeerCertificatePem() const
{
    auto* ssl = conn_ ? static_cast<SSL*>(PQsslStruct(conn_, "OpenSSL")) : nullptr;
    if (!ssl)
        return {};
    X509* cert = SSL_get1_peer_certificate(ssl);
    if (!cert)
        return {};
    QByteArray pem;
    if (BIO* bio = BIO_new(BIO_s_mem())) {
        if (PEM_write_bio_X509(bio, cert) == 1) {
            char* data = nullptr;
            const long n = BIO_get_mem_data(bio, &data);
            pem = QByteArray(data, int(n));
        }
        BIO_free(bio);
    }
    X509_free(cert);
    return pem;
}

QString Connection::PasswordVerifier(const QString& role, const QString& password)
{
    checkConnected();
    const QByteArray pw = password.toUtf8(), user = role.toUtf8();
    char* v = PQencryptPasswordConn(conn_, pw.constData(), user.constData(), "scram-sha-256");
    if (!v)
        throw Error(QStringLiteral("The password could not be prepared: %1").arg(QString::fromUtf8(PQerrorMessage(conn_)).trimmed()));
    const QString out = QString::fromLatin1(v);
    PQfreemem(v);
    return out;
}
int Connection::ServerVersion() const { return conn_ ? PQserverVersion(conn_) : 0; }

QString Connection::QuoteIdentifier(QStringView name)
{
    QString s = name.toString();
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

const ProcSignature& Connection::Signature(const QString& schema, const QString& name)
{
    const QString key = schema.toLower() + u'.' + name.toLower();
    auto it = signatures_.constFind(key);
    if (it != signatures_.constEnd())
        return *it;
    static const QString sql = QStringLiteral(R"(
        SELECT p.oid, p.pronargdefaults, p.proretset, p.prorettype = 'void'::regtype AS isvoid,
               t.typtype IN ('b', 'd', 'e') AND p.proargmodes IS NULL AS scalar,
               a.ord, a.name, a.mode, format_type(a.typ, NULL) AS typname
        FROM pg_proc p
        JOIN pg_namespace n ON n.oid = p.pronamespace
        JOIN pg_type t ON t.oid = p.prorettype
        LEFT JOIN LATERAL unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]), p.proargnames,
                                 coalesce(p.proargmodes::text[], array_fill('i'::text, ARRAY[p.pronargs::int])))
                  WITH ORDINALITY AS a(typ, name, mode, ord) ON a.typ IS NOT NULL
        WHERE n.nspname = lower($1) AND p.proname = lower($2)
        ORDER BY p.oid, a.ord)");
    const Result r = Execute(sql, {schema, name}, LostCause::ServiceQuery);
    if (r.rows.isEmpty())
        throw Error::Server(QStringLiteral("42883"), QStringLiteral("Procedure %1.%2 not found").arg(schema, name));
    ProcSignature sig;
    sig.schema = schema.toLower();
    sig.name = name.toLower();
    const QVariant firstOid = r.rows.first()[0];
    for (const DataSet::Row& row : r.rows) {
        if (row[0] != firstOid)
            break;  // overloads: the first one counts
        sig.returnsSet = row[2].toBool();
        sig.returnsVoid = row[3].toBool();
        sig.returnsScalar = row[4].toBool() && !sig.returnsSet;
        if (row[5].isNull())
            continue;  // no arguments
        const QString mode = row[7].toString();
        ProcSignature::Arg a;
        a.name = row[6].toString();
        a.type = row[8].toString();
        a.dir = mode == u"o" || mode == u"t" ? ParamDirection::Output
            : mode == u"b"                   ? ParamDirection::InputOutput
                                             : ParamDirection::Input;
        a.hasDefault = false;
        sig.args.append(a);
    }
    // The last pronargdefaults input arguments have defaults.
    int defaults = r.rows.first()[1].toInt();
    for (qsizetype i = sig.args.size() - 1; i >= 0 && defaults > 0; --i) {
        if (sig.args[i].dir == ParamDirection::Output)
            continue;
        sig.args[i].hasDefault = true;
        --defaults;
    }
    return *signatures_.insert(key, sig);
}

Transaction::Transaction(Connection& c, CommitFlush flush) : c_(c)
{
    if (c_.transactionLost_)
        throw Connection::lostTransaction();  // the caller's unit died with its link: nothing opens inside it
    if (c_.InTransaction()) {
        savepoint_ = QStringLiteral("qx_sp_%1").arg(++c_.savepointDepth_);
        c_.Execute(QStringLiteral("SAVEPOINT ") + savepoint_, {}, LostCause::TransactionStart);
    } else if (flush == CommitFlush::AfterLocks) {
        // SET LOCAL: the session's own setting comes back at the transaction's end,
        // committed or not.
        // The transaction's id with it, so that Commit() needs no round trip of its own
        // while the unit's locks are held.
        // (Sent with the unit's first statement.)
        c_.forgetUnit();
        c_.pendingOpening_ = {QByteArrayLiteral("BEGIN"), QByteArrayLiteral("SET LOCAL synchronous_commit = off"),
                              QByteArrayLiteral("SELECT pg_catalog.pg_current_xact_id()::text")};
        c_.pendingGivesXid_ = true;
        deferred_ = true;
    } else {
        // BEGIN sent with the unit's first statement, and the transaction's id asked after
        // each of them until known, so that the commit is one round trip.
        c_.forgetUnit();
        c_.pendingOpening_ = {QByteArrayLiteral("BEGIN")};
        c_.askXid_ = true;
    }
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        Rollback();
    } catch (...) {
        // The link may be gone; the server rolls back on its own then.
    }
}

void Transaction::Commit()
{
    Commit({});
}

void Transaction::Commit(const std::function<bool()>& durableWrite)
{
    if (!open_)
        return;
    open_ = false;
    if (!savepoint_.isEmpty()) {
        c_.Execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        --c_.savepointDepth_;
        if (durableWrite)
            durableWrite();
        return;
    }
    const int session = c_.ServerPid();
    c_.Commit();
    // The write's flush stands for the wait only on the session that committed the unit (a
    // write on a new link says nothing of it).
    const bool wrote = durableWrite && durableWrite() && c_.ServerPid() == session;
    if (deferred_ && !wrote)
        c_.WaitForDurableCommit();
}

void Transaction::Rollback()
{
    if (!open_)
        return;
    open_ = false;
    if (!c_.Connected() || c_.transactionLost_) {
        // The server rolled the transaction back when the link broke.
        if (savepoint_.isEmpty()) {
            c_.transactionLost_ = false;
            c_.forgetUnit();
        }
        return;
    }
    if (savepoint_.isEmpty()) {
        c_.Rollback();
    } else {
        --c_.savepointDepth_;
        c_.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_ + QStringLiteral("; RELEASE SAVEPOINT ") + savepoint_);
    }
}

} // namespace db
