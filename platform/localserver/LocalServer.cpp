#include "platform/localserver/LocalServer.h"

#include "platform/db/Connection.h"
#include "platform/db/Scripts.h"
#include "platform/system/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>

#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace localsrv {

namespace {

bool asRoot() { return sys::RunningAsRoot(); }

void chownToPostgres(const QString& path)
{
    if (!asRoot())
        return;
    const passwd* pw = getpwnam("postgres");
    if (!pw)
        throw ServerError(QStringLiteral("The postgres account does not exist; the database server cannot run as root."));
    if (::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
        throw ServerError(QStringLiteral("Cannot give %1 to the postgres account").arg(path));
}

// Writes a file that only its owner may read, from before its first byte.
void writePrivateFile(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw ServerError(QStringLiteral("Cannot write %1").arg(path));
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    if (!ok)
        throw ServerError(QStringLiteral("Cannot write %1").arg(path));
}

// The lines of a start attempt in the server's log that say why it failed, each whole,
// from its severity on (the time and process id before it dropped).
QString causeFromLog(const QString& logText)
{
    static const QRegularExpression severity(QStringLiteral("\\b(LOG|FATAL|PANIC|ERROR|WARNING|HINT|DETAIL):\\s"));
    QStringList lines, all;
    bool follows = false;
    for (const QString& raw : logText.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = severity.match(raw);
        const QString line = (m.hasMatch() ? raw.mid(m.capturedStart()) : raw).trimmed();
        all.append(line);
        const QString level = m.captured(1);
        const bool telling = level == u"FATAL" || level == u"PANIC" || level == u"ERROR" || level == u"WARNING"
            || (level == u"LOG" && line.contains(QStringLiteral("could not")));
        if (telling || (follows && (level == u"HINT" || level == u"DETAIL" || level.isEmpty())))
            lines.append(line);
        follows = telling || (follows && (level == u"HINT" || level == u"DETAIL" || level.isEmpty()));
    }
    return (lines.isEmpty() ? all : lines).join(u'\n');
}

} // namespace

LocalServer::LocalServer(Options o) : opt_(std::move(o)) {}

// Holds a lock file open until it goes out of scope (the lock ends with it).
struct FileLock {
    int fd = -1;
    ~FileLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

LocalServer::~LocalServer()
{
    if (!owned_) {
        Detach();
        return;
    }
    try {
        // Another program that uses the server holds its shared lock on users.lock; this
        // one stops the server only when it can have that lock alone. Starts wait on
        // start.lock meanwhile, so none can begin to use the server between the check
        // and the stop.
        FileLock start{lockFile(QStringLiteral("start.lock"))};
        if (start.fd >= 0)
            ::flock(start.fd, LOCK_EX);
        const bool last = usersFd_ < 0 || ::flock(usersFd_, LOCK_EX | LOCK_NB) == 0;
        if (last)
            Stop();
        Detach();
    } catch (...) {
    }
}

int LocalServer::lockFile(const QString& name) const
{
    return ::open(QFile::encodeName(sys::JoinPath(opt_.dir, name)).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                  0644);
}

void LocalServer::Detach()
{
    owned_ = false;
    if (usersFd_ >= 0)
        ::close(usersFd_);
    usersFd_ = -1;
}

QString LocalServer::DataDir() const { return sys::JoinPath(opt_.dir, QStringLiteral("data")); }
QString LocalServer::SocketDir() const { return sys::JoinPath(opt_.dir, QStringLiteral("socket")); }
QString LocalServer::CertificateFile() const { return sys::JoinPath(DataDir(), QStringLiteral("server.crt")); }
QString LocalServer::KeyFile() const { return sys::JoinPath(DataDir(), QStringLiteral("server.key")); }

QString LocalServer::PgBinDir()
{
    const QString env = qEnvironmentVariable("QX_PG_BIN");
    if (!env.isEmpty())
        return env;
    QDir base(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions)
        if (QFileInfo::exists(base.filePath(v + QStringLiteral("/bin/pg_ctl"))))
            return base.filePath(v + QStringLiteral("/bin"));
    return {};
}

QString LocalServer::GeneratePassword(int length)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < length; ++i)
        s += QChar(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return s;
}

// ---------------------------------------------------------------------------------------
// Settings checked before they reach pg_ctl, which hands them to a shell

QString LocalServer::CheckListenAddresses(const QString& list)
{
    static const QRegularExpression hostName(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9.:,*-]+$"));
    bool ok = allowed.match(list).hasMatch();
    for (const QString& item : list.split(u',')) {
        QHostAddress a;
        const bool address = a.setAddress(item) && a.scopeId().isEmpty();
        ok = ok && (item == u"*" || address || hostName.match(item).hasMatch());
    }
    if (ok)
        return {};
    return QStringLiteral("نشانی های شنود سرور پایگاه داده (ListenAddresses) پذیرفته نیست: «%1»\r\n"
                          "نشانی ها را بدون فاصله و با «,» از هم جدا بنویسید، مانند * یا 192.168.1.10,127.0.0.1")
        .arg(list);
}

QString LocalServer::CheckFolder(const QString& path)
{
    bool ok = path.startsWith(u'/');
    for (const QChar c : path)
        ok = ok && c.unicode() >= 0x20 && c.unicode() != 0x7f && !QStringView(u"'\"\\$`").contains(c);
    if (ok)
        return {};
    return QStringLiteral("مسیر پوشه سرور پایگاه داده پذیرفته نیست: «%1»\r\n"
                          "مسیر باید کامل باشد (از / آغاز شود) و نویسه های ' \" \\ $ ` را نداشته باشد.")
        .arg(path);
}

QString LocalServer::CheckClientNetworks(const QStringList& networks, QStringList* normalized)
{
    QStringList out, bad;
    for (const QString& raw : networks) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(item);
        if (subnet.first.isNull() && !item.contains(u'/')) {
            const QHostAddress host(item);
            if (!host.isNull())
                subnet = {host, host.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32};
        }
        if (subnet.first.isNull() || !subnet.first.scopeId().isEmpty())
            bad.append(item);
        else
            out.append(subnet.first.toString() + u'/' + QString::number(subnet.second));
    }
    if (normalized)
        *normalized = out;
    if (bad.isEmpty())
        return {};
    return QStringLiteral("شبکه های مجاز سرویس گیرنده ها (ClientNetworks) پذیرفته نیست: «%1»\r\n"
                          "شبکه ها را به شکل 192.168.1.0/24 بنویسید و با «,» از هم جدا کنید.")
        .arg(bad.join(u','));
}

QStringList LocalServer::OwnSubnets()
{
    QStringList out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            QHostAddress ip = e.ip();
            const int prefix = e.prefixLength();
            if (ip.isNull() || prefix < 0)
                continue;
            ip.setScopeId(QString());
            // The network's own address: the host's with the host bits cleared.
            const QString net = QHostAddress::parseSubnet(ip.toString() + u'/' + QString::number(prefix)).first.toString();
            const QString entry = net + u'/' + QString::number(prefix);
            if (!net.isEmpty() && !out.contains(entry))
                out.append(entry);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------

int LocalServer::runTool(const QString& tool, const QStringList& args, QString* output) const
{
    const QString bin = PgBinDir();
    if (bin.isEmpty())
        throw ServerError(QStringLiteral("PostgreSQL's programs were not found (/usr/lib/postgresql/<version>/bin)."));
    QProcess p;
    QString program = sys::JoinPath(bin, tool);
    QStringList arguments = args;
    if (asRoot()) {
        arguments.prepend(program);
        arguments = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + arguments;
        program = QStringLiteral("runuser");
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(opt_.dir);
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        throw ServerError(QStringLiteral("Cannot start %1").arg(program));
    if (!p.waitForFinished(opt_.toolTimeoutMs)) {
        // Not finished in time is a failure, never a success: end it and say so.
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
        const QString so_far = QString::fromLocal8Bit(p.readAll()).trimmed();
        throw ServerError(QStringLiteral("%1 در %2 ثانیه به پایان نرسید و متوقف شد.%3")
                              .arg(tool)
                              .arg(opt_.toolTimeoutMs / 1000.0)
                              .arg(so_far.isEmpty() ? QString() : QStringLiteral("\n") + so_far));
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool LocalServer::Initialized() const { return QFileInfo::exists(sys::JoinPath(DataDir(), QStringLiteral("PG_VERSION"))); }

bool LocalServer::Running() const
{
    if (!Initialized())
        return false;
    return runTool(QStringLiteral("pg_ctl"), {QStringLiteral("status"), QStringLiteral("-D"), DataDir()}, nullptr) == 0;
}

void LocalServer::makeCluster() const
{
    // initdb works in a folder of its own, which becomes the cluster only once initdb has
    // finished: a failed or interrupted run leaves nothing that a later start would take
    // for a cluster.
    const QString staging = sys::JoinPath(opt_.dir, QStringLiteral("data.new"));
    QDir(staging).removeRecursively();
    if (QFileInfo::exists(DataDir()))
        QDir(DataDir()).removeRecursively();   // not a cluster (no PG_VERSION): a leftover
    QString out;
    int rc = -1;
    try {
        rc = runTool(QStringLiteral("initdb"),
                     {QStringLiteral("-D"), staging, QStringLiteral("-U"), opt_.superuser, QStringLiteral("--auth-local=trust"),
                      QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                      QStringLiteral("--locale=C.UTF-8")},
                     &out);
    } catch (const ServerError&) {
        QDir(staging).removeRecursively();
        throw;
    }
    if (rc != 0) {
        QDir(staging).removeRecursively();
        throw ServerError(QStringLiteral("initdb failed:\n%1").arg(out));
    }
    if (!QDir().rename(staging, DataDir())) {
        QDir(staging).removeRecursively();
        throw ServerError(QStringLiteral("Cannot create %1").arg(DataDir()));
    }
}

void LocalServer::MakeCertificate(const QString& certFile, const QString& keyFile, const QString& commonName)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    BIGNUM* serial = BN_new();
    bool ok = key && x && serial && BN_rand(serial, 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1
        && BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(x)) && X509_set_version(x, 2) == 1
        && X509_gmtime_adj(X509_getm_notBefore(x), -24 * 3600) && X509_time_adj_ex(X509_getm_notAfter(x), 36500, 0, nullptr)
        && X509_set_pubkey(x, key) == 1;
    if (ok) {
        X509_NAME* name = X509_get_subject_name(x);
        const QByteArray cn = commonName.toUtf8();
        ok = X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()),
                                        int(cn.size()), -1, 0)
                == 1
            && X509_set_issuer_name(x, name) == 1;
    }
    // Its own root: the clients keep this certificate and check the server against it.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                     std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"},
                                     std::pair{NID_subject_key_identifier, "hash"}}) {
        X509_EXTENSION* ext = ok ? X509V3_EXT_conf_nid(nullptr, &ctx, nid, value) : nullptr;
        ok = ext && X509_add_ext(x, ext, -1) == 1;
        X509_EXTENSION_free(ext);
    }
    ok = ok && X509_sign(x, key, EVP_sha256()) > 0;
    QByteArray certPem, keyPem;
    if (ok) {
        BIO* c = BIO_new(BIO_s_mem());
        BIO* k = BIO_new(BIO_s_mem());
        ok = c && k && PEM_write_bio_X509(c, x) == 1 && PEM_write_bio_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (ok) {
            char* data = nullptr;
            long n = BIO_get_mem_data(c, &data);
            certPem = QByteArray(data, int(n));
            n = BIO_get_mem_data(k, &data);
            keyPem = QByteArray(data, int(n));
        }
        BIO_free(c);
        BIO_free(k);
    }
    BN_free(serial);
    X509_free(x);
    EVP_PKEY_free(key);
    if (!ok)
        throw ServerError(QStringLiteral("The server's certificate could not be made."));
    writePrivateFile(keyFile, keyPem);
    QFile cert(certFile);
    if (!cert.open(QIODevice::WriteOnly | QIODevice::Truncate) || cert.write(certPem) != certPem.size())
        throw ServerError(QStringLiteral("Cannot write %1").arg(certFile));
}

void LocalServer::ensureCertificate() const
{
    // Made with the cluster; a cluster of an earlier version of the program gets one too.
    if (QFileInfo::exists(CertificateFile()) && QFileInfo::exists(KeyFile()))
        return;
    MakeCertificate(CertificateFile(), KeyFile(), QStringLiteral("Corvantisen database server ") + QSysInfo::machineHostName());
    chownToPostgres(CertificateFile());
    chownToPostgres(KeyFile());
}

void LocalServer::writeHba() const
{
    // Local socket: trust, guarded by the socket folder that only the server's account
    // may enter. TCP: password (scram). A network server admits from the network only the
    // program's logins to the program's databases, over TLS, from the client networks;
    // otherwise TCP is for this computer's own programs.
    QFile f(sys::JoinPath(DataDir(), QStringLiteral("pg_hba.conf")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ServerError(QStringLiteral("Cannot write %1").arg(f.fileName()));
    QTextStream out(&f);
    out << "# Written by the program at each start.\n"
        << "local all all trust\n";
    if (!opt_.networkServer) {
        out << "host all all 127.0.0.1/32 scram-sha-256\n"
            << "host all all ::1/128 scram-sha-256\n";
        return;
    }
    QStringList networks;
    CheckClientNetworks(opt_.clientNetworks.isEmpty() ? OwnSubnets() : opt_.clientNetworks, &networks);
    out << "host postgres,template0,template1 all all reject\n"
        << "host replication all all reject\n";
    for (const QString& n : networks)
        out << "hostssl all +" << kLoginGroup << ' ' << n << " scram-sha-256\n";
}

QString LocalServer::startFailure(qint64 logOffset, const QString& pgCtlOutput) const
{
    QFile log(sys::JoinPath(opt_.dir, QStringLiteral("server.log")));
    QString text;
    if (log.open(QIODevice::ReadOnly) && log.seek(qMin(logOffset, log.size())))
        text = QString::fromLocal8Bit(log.readAll());
    const QString cause = causeFromLog(text);
    return cause.isEmpty() ? pgCtlOutput.trimmed() : cause;
}

void LocalServer::Start()
{
    if (opt_.dir.isEmpty())
        throw ServerError(QStringLiteral("No folder for the database server."));
    for (const QString& reason : {CheckFolder(opt_.dir),
                                  opt_.listenAddresses.isEmpty() ? QString() : CheckListenAddresses(opt_.listenAddresses),
                                  CheckClientNetworks(opt_.clientNetworks)})
        if (!reason.isEmpty())
            throw ServerError(reason);
    if (opt_.port < 1 || opt_.port > 65535)
        throw ServerError(QStringLiteral("درگاه سرور پایگاه داده (ServerPort) باید عددی از 1 تا 65535 باشد: %1").arg(opt_.port));
    if (!sys::ForceDirectories(opt_.dir))
        throw ServerError(QStringLiteral("Cannot create %1").arg(opt_.dir));
    QFile::setPermissions(opt_.dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    chownToPostgres(opt_.dir);
    if (!Initialized())
        makeCluster();
    ensureCertificate();
    const QString sock = SocketDir();
    if (!QFileInfo::exists(sock)) {
        if (!sys::ForceDirectories(sock))
            throw ServerError(QStringLiteral("Cannot create %1").arg(sock));
        chownToPostgres(sock);
    }
    QFile::setPermissions(sock, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // One start at a time, and none while the last user is stopping the server.
    FileLock start{lockFile(QStringLiteral("start.lock"))};
    if (start.fd < 0 || ::flock(start.fd, LOCK_EX) != 0)
        throw ServerError(QStringLiteral("Cannot lock %1").arg(sys::JoinPath(opt_.dir, QStringLiteral("start.lock"))));
    Detach();
    usersFd_ = lockFile(QStringLiteral("users.lock"));
    if (usersFd_ < 0 || ::flock(usersFd_, LOCK_SH) != 0) {
        Detach();
        throw ServerError(QStringLiteral("Cannot lock %1").arg(sys::JoinPath(opt_.dir, QStringLiteral("users.lock"))));
    }
    if (Running()) {
        owned_ = true;
        return;
    }
    writeHba();
    const QString opts = QStringLiteral("-c port=%1 -c unix_socket_directories='%2' -c listen_addresses='%3' "
                                        "-c lc_messages=C -c password_encryption=scram-sha-256 -c ssl=on")
                             .arg(opt_.port)
                             .arg(sock, opt_.listenAddresses);
    const QString logFile = sys::JoinPath(opt_.dir, QStringLiteral("server.log"));
    const qint64 logOffset = QFileInfo(logFile).size();
    QString out;
    int rc = -1;
    try {
        rc = runTool(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), DataDir(), QStringLiteral("-w"), QStringLiteral("-t"),
                      QString::number(qMax(1, opt_.toolTimeoutMs / 2000)), QStringLiteral("-l"), logFile,
                      QStringLiteral("-o"), opts, QStringLiteral("start")},
                     &out);
    } catch (const ServerError&) {
        Stop();   // a server still starting after the time-out is not left behind
        throw;
    }
    if (rc != 0) {
        const QString cause = startFailure(logOffset, out);
        Stop();
        throw ServerError(cause);
    }
    owned_ = true;
}

void LocalServer::Stop()
{
    owned_ = false;
    if (!Initialized())
        return;
    try {
        runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), DataDir(), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                 QStringLiteral("stop")},
                nullptr);
    } catch (const ServerError&) {
        // Stopping is best effort: a server that does not stop in time is left to its account.
    }
}

void LocalServer::ConfigureSuperuser(db::Connection& c, const QString& database) const
{
    c.SetServer(SocketDir());
    c.SetPort(opt_.port);
    c.SetUsername(opt_.superuser);
    c.SetPassword(QString());
    c.SetDatabase(database);
}

void LocalServer::ConnectSuperuser(db::Connection& c) const
{
    ConfigureSuperuser(c);
    c.Connect();
}

void LocalServer::EnsureInstallLogin(const QString& login, const QString& password) const
{
    db::Connection c;
    ConnectSuperuser(c);
    Bootstrap(c, login, password);
}

namespace {

bool roleExists(db::Connection& su, const QString& name)
{
    return !su.Execute(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = $1"), {name}).rows.isEmpty();
}

// CREATE ROLE takes no parameters: the server quotes the names and the verifier itself.
void executeFormatted(db::Connection& su, const QString& fmt, const QVariantList& args)
{
    su.Execute(su.Execute(fmt, args).rows.first().first().toString());
}

} // namespace

void EnsureProgramRoles(db::Connection& su)
{
    const std::pair<QString, const char*> roles[] = {
        {db::kOwnerRole, "NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS"},
        {kSecurityRole, "NOLOGIN NOSUPERUSER NOCREATEDB CREATEROLE NOREPLICATION NOBYPASSRLS INHERIT"},
        {kLoginGroup, "NOLOGIN"},
        {kUsersGroup, "NOLOGIN"},
        {kEntryGroup, "NOLOGIN"}};
    for (const auto& [name, attributes] : roles)
        executeFormatted(su, QStringLiteral("SELECT format('%s ROLE %I WITH %s', $1::text, $2::text, $3::text)"),
                         {roleExists(su, name) ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), name,
                          QString::fromLatin1(attributes)});
    executeFormatted(su, QStringLiteral("SELECT format('GRANT pg_signal_backend TO %I', $1::text)"), {kSecurityRole});
}

void Bootstrap(db::Connection& su, const QString& login, const QString& password)
{
    const QString role = login.trimmed().toLower();
    EnsureProgramRoles(su);
    // The password goes to the server only as its SCRAM verifier, made here.
    const QString verifier = su.PasswordVerifier(role, password);
    executeFormatted(su,
                     QStringLiteral("SELECT format('%s ROLE %I WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION "
                                    "NOBYPASSRLS INHERIT PASSWORD %L', $1::text, $2::text, $3::text)"),
                     {roleExists(su, role) ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), role, verifier});
    executeFormatted(su, QStringLiteral("SELECT format('GRANT %I, %I TO %I', $1::text, $2::text, $3::text)"),
                     {kLoginGroup, kEntryGroup, role});
    // What the earlier releases gave the installation login goes: no server role, no
    // membership of the program's other roles.
    const db::Result memberships = su.Execute(
        QStringLiteral("SELECT g.rolname FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid "
                       "JOIN pg_roles m ON m.oid = a.member WHERE m.rolname = $1 AND g.rolname <> ALL ($2::text[])"),
        {role, QStringLiteral("{%1,%2}").arg(kLoginGroup, kEntryGroup)});
    for (const auto& row : memberships.rows)
        executeFormatted(su, QStringLiteral("SELECT format('REVOKE %I FROM %I', $1::text, $2::text)"), {row.first(), role});
    db::Connection t1;
    t1.CopySettingsFrom(su);
    t1.SetDatabase(QStringLiteral("template1"));
    t1.Connect();
    t1.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pgcrypto"));
    // The server's own databases: nobody connects to them but the superuser; nobody makes
    // temporary tables.
    su.Execute(QStringLiteral("REVOKE ALL ON DATABASE template1, postgres FROM PUBLIC"));
    executeFormatted(su, QStringLiteral("SELECT format('REVOKE ALL ON DATABASE template1, postgres FROM %I', $1::text)"), {role});
}

} // namespace localsrv
