#pragma once
// A connection to one PostgreSQL database, spoken to through libpq: statements run with
// server-side parameters ($1, $2, … bound by the protocol, never spliced into the text),
// errors carry the server's SQLSTATE, message and constraint, and a lost connection is
// offered to the OnConnectionLost hook, which may reconnect and have the statement run
// again.

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

struct pg_conn;

namespace db {

class ParamList;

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
    // A statement or a script of statements without parameters. A script runs as one
    // implicit transaction unless it holds its own.
    void ExecSQL(const QString& sql) { Execute(sql); }
    // First column of the first row, or null.
    QVariant ExecScalar(const QString& sqlNamed, const ParamList* params = nullptr);
    // A query that may only read, for SQL the program did not write (a report template's):
    // one statement (sent by the extended protocol, which takes no more than one), a
    // SELECT, WITH, VALUES or TABLE, run in a read-only transaction (a read-only
    // savepoint when a transaction is open) under a time limit (milliseconds, 0 for
    // none), and rolled back afterwards, so that nothing it did stays.
    Result ExecuteReadOnly(const QString& sqlNamed, const ParamList& params, int timeLimitMs,
                           QObject* component = nullptr);

    void StartTransaction();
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
    Result run(const QString& sql, const QVariantList& values, LostCause cause, QObject* component, bool allowRetry);
    Result failed(Error e, bool lost, bool wasInTransaction, const QString& sql, const QVariantList& values,
                  LostCause cause, QObject* component, bool allowRetry);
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
    QHash<QString, ProcSignature> signatures_;
    friend class Transaction;
};

// One unit of work: commits on Commit(), rolls back when left without it (an exception,
// an early return). Nested units become savepoints of the outer transaction.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void Commit();
    void Rollback();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    QString savepoint_;
    bool open_ = true;
};

} // namespace db
