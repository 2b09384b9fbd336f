#include "platform/db/Connection.h"

#include "platform/db/Field.h"
#include "platform/db/SqlParse.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <libpq-fe.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

namespace db {

namespace {

// Server type ids (pg_type.oid) that need a conversion of their own.
enum : Oid {
    BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26,
    Float4Oid = 700, Float8Oid = 701, MoneyOid = 790, DateOid = 1082, TimeOid = 1083,
    TimestampOid = 1114, TimestampTzOid = 1184, NumericOid = 1700,
};

FieldKind kindOf(Oid t)
{
    switch (t) {
    case BoolOid: return FieldKind::Boolean;
    case ByteaOid: return FieldKind::Bytes;
    case Int8Oid: return FieldKind::LargeInt;
    case Int2Oid:
    case Int4Oid:
    case OidOid: return FieldKind::Integer;
    case Float4Oid:
    case Float8Oid: return FieldKind::Float;
    case NumericOid:
    case MoneyOid: return FieldKind::Numeric;
    case DateOid: return FieldKind::Date;
    case TimeOid: return FieldKind::Time;
    case TimestampOid:
    case TimestampTzOid: return FieldKind::DateTime;
    default: return FieldKind::String;
    }
}

QTime parseTime(QStringView s, int* consumed)
{
    // hh:mm:ss[.ffffff]
    if (s.size() < 8) {
        *consumed = 0;
        return {};
    }
    const int h = s.mid(0, 2).toInt(), m = s.mid(3, 2).toInt(), sec = s.mid(6, 2).toInt();
    int i = 8, ms = 0;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        int digits = 0;
        while (i < s.size() && s[i].isDigit()) {
            if (digits < 3)
                ms = ms * 10 + (s[i].unicode() - '0');
            ++digits;
            ++i;
        }
        for (; digits < 3; ++digits)
            ms *= 10;
    }
    *consumed = i;
    return QTime(h, m, sec, ms);
}

QVariant convert(const char* raw, int len, Oid type)
{
    switch (type) {
    case BoolOid:
        return raw[0] == 't';
    case Int2Oid:
    case Int4Oid:
        return QByteArray::fromRawData(raw, len).toInt();
    case OidOid:
    case Int8Oid:
        return QByteArray::fromRawData(raw, len).toLongLong();
    case Float4Oid:
    case Float8Oid:
        return QByteArray::fromRawData(raw, len).toDouble();
    case NumericOid:
        return QString::fromLatin1(raw, len);
    case ByteaOid: {
        size_t n = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &n);
        QByteArray b(reinterpret_cast<const char*>(bytes), qsizetype(n));
        PQfreemem(bytes);
        return b;
    }
    case DateOid: {
        const QDate d = QDate::fromString(QString::fromLatin1(raw, len), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case TimeOid: {
        const QString s = QString::fromLatin1(raw, len);
        int used = 0;
        return parseTime(s, &used);
    }
    case TimestampOid:
    case TimestampTzOid: {
        const QString s = QString::fromLatin1(raw, len);
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (!d.isValid() || s.size() < 19)
            return QVariant(QMetaType(QMetaType::QDateTime));  // infinity and the like
        int used = 0;
        const QTime t = parseTime(QStringView(s).mid(11), &used);
        if (type == TimestampOid)
            return QDateTime(d, t);
        // "+03:30", "+05", "-08"
        const QStringView zone = QStringView(s).mid(11 + used);
        int offset = 0;
        if (!zone.isEmpty()) {
            const int sign = zone[0] == u'-' ? -1 : 1;
            const int zh = zone.mid(1, 2).toInt();
            const int zm = zone.size() >= 6 ? zone.mid(4, 2).toInt() : 0;
            offset = sign * (zh * 3600 + zm * 60);
        }
        return QDateTime(d, t, Qt::OffsetFromUTC, offset).toLocalTime();
    }
    default:
        return QString::fromUtf8(raw, len);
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
    return run(sql, values, cause, component, true);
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
    QVariantList values;
    const QString positional = positionalWithValues(sql, params, &values);
    if (values.isEmpty())
        return run(sql, {}, cause, component, true);
    return run(positional, values, cause, component, true);
}

QVariant Connection::ExecScalar(const QString& sqlNamed, const ParamList* params)
{
    const Result r = params ? ExecuteNamed(sqlNamed, *params) : Execute(sqlNamed);
    if (r.rows.isEmpty() || r.rows.first().isEmpty())
        return {};
    return r.rows.first().first();
}

Result Connection::run(const QString& sql, const QVariantList& values, LostCause cause, QObject* component,
                       bool allowRetry)
{
    if (!Connected()) {
        if (!conn_)
            Connect();  // never connected, or closed on purpose: connect as a dataset would
        else            // the link broke before this statement
            return failed(Error::Server(QString(), QString::fromUtf8(PQerrorMessage(conn_)).trimmed()), true, false,
                          sql, values, cause, component, allowRetry);
    }
    const bool wasInTransaction = InTransaction();
    PGresult* res = nullptr;
    const QByteArray text = sql.toUtf8();
    if (values.isEmpty() && !singleStatement_) {
        res = PQexec(conn_, text.constData());
    } else {
        const int n = int(values.size());
        QList<QByteArray> buffers(n);
        std::vector<const char*> ptrs(n);
        std::vector<int> lengths(n), formats(n);
        for (int i = 0; i < n; ++i) {
            if (values[i].isNull()) {
                ptrs[i] = nullptr;
                continue;
            }
            bool binary = false;
            buffers[i] = toText(values[i], &binary);
            ptrs[i] = buffers[i].constData();
            lengths[i] = int(buffers[i].size());
            formats[i] = binary ? 1 : 0;
        }
        res = PQexecParams(conn_, text.constData(), n, nullptr, ptrs.data(), lengths.data(), formats.data(), 0);
    }
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK || st == PGRES_EMPTY_QUERY) {
        Result out;
        const int nf = PQnfields(res), nr = PQntuples(res);
        std::vector<Oid> types(nf);
        for (int f = 0; f < nf; ++f) {
            types[f] = PQftype(res, f);
            out.columns.append({QString::fromUtf8(PQfname(res, f)), kindOf(types[f])});
        }
        out.rows.reserve(nr);
        for (int r = 0; r < nr; ++r) {
            DataSet::Row row(nf);
            for (int f = 0; f < nf; ++f)
                if (!PQgetisnull(res, r, f))
                    row[f] = convert(PQgetvalue(res, r, f), PQgetlength(res, r, f), types[f]);
            out.rows.append(std::move(row));
        }
        const char* affected = PQcmdTuples(res);
        out.rowsAffected = (affected && *affected) ? QByteArray(affected).toLongLong() : nr;
        PQclear(res);
        return out;
    }
    Error e;
    if (res && PQresultErrorField(res, PG_DIAG_SQLSTATE)) {
        e = Error::Server(field(res, PG_DIAG_SQLSTATE), field(res, PG_DIAG_MESSAGE_PRIMARY),
                          field(res, PG_DIAG_MESSAGE_DETAIL), field(res, PG_DIAG_MESSAGE_HINT),
                          field(res, PG_DIAG_CONSTRAINT_NAME), QString::fromUtf8(PQresultErrorMessage(res)));
    } else {
        const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        e = Error::Server(QString(), msg.section(u'\n', 0, 0), msg.section(u'\n', 1), {}, {}, msg);
    }
    if (res)
        PQclear(res);
    return failed(std::move(e), linkBroken(), wasInTransaction, sql, values, cause, component, allowRetry);
}

Result Connection::failed(Error e, bool lost, bool wasInTransaction, const QString& sql, const QVariantList& values,
                          LostCause cause, QObject* component, bool allowRetry)
{
    if (lost) {
        e.MarkConnectionLost();
        savepointDepth_ = 0;
        if (OnConnectionLost && allowRetry) {
            RetryMode mode = RetryMode::Raise;
            OnConnectionLost(*this, cause, component, mode);
            if (mode != RetryMode::Raise && !Connected())
                Connect();
            // A transaction died with the link: running its last statement alone would be wrong.
            if (mode == RetryMode::ReconnectExecute && !wasInTransaction)
                return run(sql, values, cause, component, false);
        }
    }
    bool fail = true;
    if (OnError)
        OnError(*this, e, fail);
    if (!fail) {
        Result r;
        r.swallowed = true;
        return r;
    }
    throw e;
}

void Connection::StartTransaction()
{
    Execute(QStringLiteral("BEGIN"), {}, LostCause::TransactionStart);
}

void Connection::Commit() { Execute(QStringLiteral("COMMIT")); }
void Connection::Rollback() { Execute(QStringLiteral("ROLLBACK")); }

bool Connection::InTransaction() const
{
    if (!conn_)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

Result Connection::ExecuteReadOnly(const QString& sqlNamed, const ParamList& params, int timeLimitMs, QObject* component)
{
    static const QStringList queries = {QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("values"),
                                        QStringLiteral("table")};
    if (!queries.contains(sqlparse::FirstKeyword(sqlNamed)))   // refused as the server refuses a write
        return failed(Error::Server(QStringLiteral("25006"),
                                    QStringLiteral("only a query that reads (SELECT, WITH, VALUES or TABLE) may run here")),
                      false, InTransaction(), sqlNamed, {}, LostCause::Open, component, false);
    QVariantList values;
    const QString positional = positionalWithValues(sqlNamed, params, &values);
    Transaction work(*this);
    Execute(QStringLiteral("SET TRANSACTION READ ONLY; SET LOCAL statement_timeout = %1").arg(qMax(0, timeLimitMs)), {},
            LostCause::Open, component);
    singleStatement_ = true;
    Result r;
    try {
        r = run(positional, values, LostCause::Open, component, true);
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

Transaction::Transaction(Connection& c) : c_(c)
{
    if (c_.InTransaction()) {
        savepoint_ = QStringLiteral("qx_sp_%1").arg(++c_.savepointDepth_);
        c_.Execute(QStringLiteral("SAVEPOINT ") + savepoint_, {}, LostCause::TransactionStart);
    } else {
        c_.StartTransaction();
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
    if (!open_)
        return;
    open_ = false;
    if (savepoint_.isEmpty()) {
        c_.Commit();
    } else {
        c_.Execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        --c_.savepointDepth_;
    }
}

void Transaction::Rollback()
{
    if (!open_)
        return;
    open_ = false;
    if (!c_.Connected())
        return;
    if (savepoint_.isEmpty()) {
        c_.Rollback();
    } else {
        --c_.savepointDepth_;
        c_.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_ + QStringLiteral("; RELEASE SAVEPOINT ") + savepoint_);
    }
}

} // namespace db
