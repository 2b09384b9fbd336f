#pragma once
// A connection to one PostgreSQL database, spoken to through libpq: statements run with
// server-side parameters ($1, $2, … bound by the protocol, never spliced into the text),
// errors carry the server's SQLSTATE, message and constraint, and a lost connection is
// offered to the OnConnectionLost hook, which may reconnect.
//
// Writes happen once. After a lost link a statement runs again only when it never reached
// the server (the link was found broken before it was sent) or when it only reads (its
// text reads, the functions it calls are not volatile, and it runs again in a read-only
// transaction, so the server refuses it if it writes after all). A write that was sent
// and lost its reply is never repeated: a commit asks the server what became of its
// transaction, a write given a read-back looks for its row, and anything else raises an
// error whose outcome is unknown (Error::IsOutcomeUnknown).

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

struct pg_conn;

namespace db {

class Connection;
class ParamList;
class RowStore;

enum class LostCause { Unknown, Execute, Open, Refresh, Apply, ServiceQuery, TransactionStart, ConnectionApply, Connect };
enum class RetryMode { Raise, Reconnect, ReconnectExecute };
// TLS on a TCP link. Default: libpq's own choice (TLS when the server offers it, the
// certificate unchecked); Require: TLS or no connection, the certificate unchecked (the
// first contact with a server whose certificate is then kept); VerifyCa: TLS with the
// server's certificate checked against a root certificate file.
enum class TlsMode { Default, Require, VerifyCa };

struct Result {
    QList<DataSet::Column> columns;
    QList<DataSet::Row> rows;
    qint64 rowsAffected = 0;
    bool swallowed = false;  // the error hook let a failure pass
};

// Tells what became of a write whose reply a broken link took with it, once the link is
// back: the rows it finds (the write is there; they stand for what the statement would
// have returned), nothing (the write is not there), or an exception (it cannot tell).
using ReadBack = std::function<std::optional<Result>(Connection&)>;

struct RunOptions {
    LostCause cause = LostCause::Execute;
    QObject* component = nullptr;
    RowStore* into = nullptr;   // the rows go here (a dataset's own) rather than into Result::rows
    ReadBack readBack;
    // The result read in one piece once the server has sent it all, in place of a row at a
    // time as it arrives: for a large read whose every row is kept anyway (a report's
    // tens of thousands of rows), where taking each row apart costs more than holding the
    // server's text until the last one came. A read without `into` is always read whole.
    bool whole = false;
};

// What the catalogue says about a function in a schema (for StoredProc).
struct ProcSignature {
    struct Arg {
        QString name;
        QString type;        // server type name, for the cast in the call
        ParamDirection dir;
        bool hasDefault;
    };
    QString schema, name;
    QList<Arg> args;
    bool returnsSet = false;
    bool returnsScalar = false;   // a plain value (integer, text, …), not a row
    bool returnsVoid = false;
};

// The longest a report's query waits for a lock before it is refused (milliseconds).
inline constexpr int kReportLockLimitMs = 5000;

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    // Server: a host name or address, or the folder of a Unix socket (starts with '/').
    void SetServer(const QString& s) { server_ = s; }
    const QString& Server() const { return server_; }
    void SetPort(int p) { port_ = p; }
    int Port() const { return port_; }
    void SetUsername(const QString& u) { user_ = u; }
    const QString& Username() const { return user_; }
    void SetPassword(const QString& p) { password_ = p; }
    const QString& Password() const { return password_; }
    // Database names are matched without case, as on the server the program was first
    // written for: they are kept in lower case.
    void SetDatabase(const QString& d) { database_ = d.trimmed().toLower(); }
    const QString& Database() const { return database_; }
    void SetConnectTimeout(int seconds) { connectTimeout_ = seconds; }
    void SetApplicationName(const QString& n) { appName_ = n; }
    // TLS of a TCP link; rootCertFile is the file VerifyCa checks the server against.
    void SetTls(TlsMode mode, const QString& rootCertFile = {});
    TlsMode Tls() const { return tlsMode_; }
    const QString& TlsRootCert() const { return tlsRootCert_; }
    // libpq's name of a mode ("require", "verify-ca"; empty for Default), for the
    // server's own tools (PGSSLMODE).
    static QString TlsModeName(TlsMode mode);
    // Copies server, port, login, password, TLS and timeouts (not the database).
    void CopySettingsFrom(const Connection& other);

    void Connect();      // raises db::Error (SQLSTATE 08001 when the server refuses or is away)
    void Disconnect();
    bool Connected() const;
    void SetConnected(bool c) { c ? Connect() : Disconnect(); }

    using Hook = std::function<void(Connection&)>;
    Hook BeforeConnect, AfterConnect, AfterDisconnect;
    // Called for every server error before it is raised; set `fail` to false to let the
    // statement end quietly with no rows.
    std::function<void(Connection&, Error&, bool& fail)> OnError;
    // Called when the link to the server is found broken. The hook may reconnect; with
    // ReconnectExecute the statement is run once more (outside a transaction only).
    std::function<void(Connection&, LostCause, QObject* component, RetryMode&)> OnConnectionLost;
    std::function<void(const QString& message)> OnNotice;

    // Runs one statement with positional parameters ($1 …), or, with no values, any
    // number of statements in one go.
    Result Execute(const QString& sql, const QVariantList& values = {}, LostCause cause = LostCause::Execute,
                   QObject* component = nullptr);
    // Runs SQL written with :Name parameters, taking their values from `params`.
    Result ExecuteNamed(const QString& sql, const ParamList& params, LostCause cause = LostCause::Execute,
                        QObject* component = nullptr);
    // The same with every option.
    Result Run(const QString& sql, const QVariantList& values, const RunOptions& options);
    Result RunNamed(const QString& sqlNamed, const ParamList& params, const RunOptions& options);
    // A read-back that runs `sqlNamed` with `params` (copied now): a row means the write is there.
    static ReadBack ReadBackQuery(const QString& sqlNamed, const ParamList& params);
    // A statement or a script of statements without parameters. A script runs as one
    // implicit transaction unless it holds its own.
    void ExecSQL(const QString& sql) { Execute(sql); }
    // First column of the first row, or null.
    QVariant ExecScalar(const QString& sqlNamed, const ParamList* params = nullptr);
    // The same for a statement with positional values ($1 …).
    QVariant ExecuteValue(const QString& sql, const QVariantList& values);
    // A query that may only read, for SQL the program did not write (a report template's):
    // one statement (sent by the extended protocol, which takes no more than one), a
    // SELECT, WITH, VALUES or TABLE, run in a read-only transaction (a read-only
    // savepoint when a transaction is open) under a time limit (milliseconds, 0 for
    // none) and a lock time limit (the time limit, at most kReportLockLimitMs), and
    // rolled back afterwards, the session's advisory locks released, so that nothing it
    // did stays.
    Result ExecuteReadOnly(const QString& sqlNamed, const ParamList& params, int timeLimitMs,
                           QObject* component = nullptr, RowStore* into = nullptr);

    void StartTransaction();
    // Returns once the server's log is on disk up to this session's last commit, and with
    // it every commit before it: a transaction of its own that writes one log record and
    // commits with the session's synchronous_commit, whose flush takes the log through
    // that point. For a commit made with the flush deferred (CommitFlush::AfterLocks).
    // Raises db::Error when it cannot tell (the link lost: nothing is run again on a new
    // link, since a server that restarted may have lost the commit).
    void WaitForDurableCommit();
    // Commits; a transaction in which a statement failed is rolled back and raises (25P02).
    // A commit that fails on a live link (cancelled, timed out) is rolled back before its
    // error is raised, so that the connection goes on outside any transaction.
    // When the link breaks after COMMIT was sent, the server is asked, once the hook has
    // reconnected, whether the transaction committed.
    void Commit();
    void Rollback();
    bool InTransaction() const;

    int ServerPid() const;
    int ServerVersion() const;     // e.g. 150018
    // The certificate the server showed on this link (PEM); empty without TLS.
    QByteArray PeerCertificatePem() const;
    // A SCRAM-SHA-256 verifier of a role's password, made here on the client: what
    // CREATE/ALTER ROLE … PASSWORD is given, so that the password itself never travels
    // nor appears in a statement or the server's log. Needs a connection.
    QString PasswordVerifier(const QString& role, const QString& password);
    const ProcSignature& Signature(const QString& schema, const QString& name);

    // For tests and diagnostics.
    pg_conn* Handle() const { return conn_; }
    static QString QuoteIdentifier(QStringView name);

signals:
    void ConnectedChanged(bool connected);

private:
    struct Failure {
        Error error;
        bool lost = false;   // the link is broken
        bool sent = false;   // the statement may have reached the server
    };
    struct Attempt {
        const QString& sql;
        const QVariantList& values;
        const RunOptions& options;
        bool allowRetry;
        bool inTransaction;   // the server's transaction was open before the statement
        bool commit;
        bool opening;         // the unit's opening rides with the statement
    };
    // What rides with a statement of the extended protocol in one round trip (libpq's
    // pipeline): a unit's opening before it, the question of the transaction's id after it.
    struct Pipe {
        QList<QByteArray> opening;
        bool openingGivesXid = false;   // the opening's last statement reads the id
        bool askXid = false;
        std::optional<QString> began;   // the opening's id, read
        std::optional<QString> xid;     // the id after the statement: empty when none yet
        bool openingSent = false;
    };
    Result run(const QString& sql, const QVariantList& values, const RunOptions& o, bool allowRetry);
    bool exec(const QString& sql, const QVariantList& values, RowStore& rows, Result& out, Failure& f, bool whole = false,
              Pipe* pipe = nullptr);
    void sendOpening(bool allowRetry);
    void forgetUnit();
    Result finish(Result r, RowStore& rows, const RunOptions& o);
    Result failed(Failure f, const Attempt& a);
    Result runReadOnly(const Attempt& a, bool* refused);
    bool provenRead(const QString& sql);
    Error::WriteState commitOutcome();
    static Error lostTransaction();
    bool linkBroken() const;
    void checkConnected() const;

    QString server_, user_, password_, database_, appName_ = QStringLiteral("corvantisen");
    TlsMode tlsMode_ = TlsMode::Default;
    QString tlsRootCert_;
    bool singleStatement_ = false;   // ExecuteReadOnly: the extended protocol even without values
    int port_ = 5432;
    int connectTimeout_ = 10;
    pg_conn* conn_ = nullptr;
    int savepointDepth_ = 0;
    bool committing_ = false;     // the statement now run is COMMIT
    bool transactionLost_ = false; // the link broke inside a transaction not yet rolled back
    // The committing transaction's id: empty when it wrote nothing, none when not known.
    std::optional<QString> commitXid_;
    // The open transaction's id, taken when it began (a unit whose flush is deferred asks
    // for it with BEGIN, so that its commit needs no question of its own): Commit() uses it.
    std::optional<QString> beganXid_;
    // A unit of work begun and not yet sent (db::Transaction): its opening statements ride
    // with its first statement, so that BEGIN takes no round trip of its own; until then the
    // server has no transaction and a link found broken before the first statement is sent
    // loses nothing (the unit opens on the new link). A unit whose commit wants its id and
    // has none yet (flushed at its commit) asks for it after each of its statements, in the
    // same round trip: once the id is known (the transaction has written) COMMIT needs no
    // question of its own, and a link lost before the answer came lost the transaction with
    // it (COMMIT was not sent yet), so that the outcome of a commit is told as before.
    QList<QByteArray> pendingOpening_;
    bool pendingGivesXid_ = false;
    bool askXid_ = false;
    std::optional<QString> knownXid_;   // after the unit's last statement: empty while it wrote nothing
    QHash<QString, ProcSignature> signatures_;
    QSet<QString> volatile_;      // volatile functions of the database, lower case
    bool volatileLoaded_ = false;
    friend class Transaction;
};

// How a unit's commit reaches the disk. Flushed: the server answers COMMIT once its log is
// on disk (the session's synchronous_commit). AfterLocks: the server answers COMMIT before
// the flush (synchronous_commit off for this transaction only, given back at its end), so
// the unit's row locks are released without waiting for the disk; Commit() then waits
// through WaitForDurableCommit until the log is on disk up to the commit, and raises if it
// cannot tell. Other sessions may see the rows a few milliseconds before the caller is
// told; the caller is told of success only once they are on disk. For writers that hold
// rows every session shares (a number series, the open voucher, shared totals) to the
// commit. A nested unit (a savepoint) takes its outer unit's way.
enum class CommitFlush { Flushed, AfterLocks };

// One unit of work: commits on Commit(), rolls back when left without it (an exception,
// an early return). Nested units become savepoints of the outer transaction.
class Transaction {
public:
    explicit Transaction(Connection& c, CommitFlush flush = CommitFlush::Flushed);
    ~Transaction();
    void Commit();
    // Commit() for a unit followed by a write of its own that commits with the session's
    // synchronous_commit (the user's activity row of the action): with the flush deferred,
    // that write runs right after COMMIT, and its flush, which takes the log through the
    // unit's commit, is the wait; only when it reports no commit (false) is the log waited
    // for as Commit() does. Otherwise (a unit flushed at its commit, or a savepoint) the
    // write runs after the commit. The caller is told of the unit's success only once both
    // are done.
    void Commit(const std::function<bool()>& durableWrite);
    void Rollback();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    QString savepoint_;
    bool open_ = true;
    bool deferred_ = false;   // the top-level unit's flush deferred: Commit() waits for it
};

} // namespace db
