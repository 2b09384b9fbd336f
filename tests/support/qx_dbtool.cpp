// The project's database tool: starts and stops the private PostgreSQL cluster of a test
// run (through the program's own embedded-server code), builds the template databases the
// tests clone, and brings an installation's databases up to date.
//
//   qx_dbtool start <dir> <port>   initdb when needed, start on 127.0.0.1, make the
//                                  installation login; prints shell lines to eval
//   qx_dbtool stop <dir>
//   qx_dbtool templates            (as the superuser named in QX_TEST_*)
//   qx_dbtool upgrade <backup folder> [<master database>]
//                                  the master database (QX_MDB unless named) and every
//                                  company and fiscal-year database it names, each backed
//                                  up first; as the cluster's superuser: the one named in
//                                  QX_TEST_*, or else in libpq's PGHOST, PGPORT, PGUSER,
//                                  PGPASSWORD (the embedded cluster's socket folder and
//                                  postgres, on the server computer). The program's roles
//                                  are made first when missing. Exit status 1 when a
//                                  database could not be upgraded.
//                                  With --ini <file> (the upgrading workstation's server
//                                  settings file), a master database that holds no
//                                  business kind yet takes its [Install] BusinessKind.

#include "core/UGlobals.h"
#include "platform/db/Scripts.h"
#include "platform/localserver/LocalServer.h"
#include "tests/support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <cstdio>

namespace {

int start(const QString& dir, int port)
{
    localsrv::Options o;
    o.dir = dir;
    o.port = port;
    o.listenAddresses = QStringLiteral("127.0.0.1");
    localsrv::LocalServer s(o);
    s.Start();
    const QString login = QStringLiteral("qx_install");
    const QString password = localsrv::LocalServer::GeneratePassword();
    s.EnsureInstallLogin(login, password);
    s.Detach();
    std::printf("export QX_TEST_PGHOST=127.0.0.1 QX_TEST_PGPORT=%d QX_TEST_PGUSER=%s QX_TEST_PGPASSWORD=%s "
                "QX_TEST_PGSOCKET=%s QX_TEST_PGSUPERUSER=%s\n",
                port, qPrintable(login), qPrintable(password), qPrintable(s.SocketDir()), qPrintable(o.superuser));
    return 0;
}

int stop(const QString& dir)
{
    localsrv::Options o;
    o.dir = dir;
    localsrv::LocalServer(o).Stop();
    return 0;
}

QString dbFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/db"); }

int templates()
{
    db::Connection admin;
    qxtest::Configure(admin, QStringLiteral("postgres"));
    admin.Connect();
    for (const auto& [name, kind] : {std::pair{qxtest::kMasterTemplate, QStringLiteral("master")},
                                     std::pair{qxtest::kCompanyTemplate, QStringLiteral("company")}}) {
        db::DropDatabase(admin, name);
        db::Scripts(dbFolder(), kind).Build(admin, name, AppVersion);
        // A template is no database of a company: nobody but the superuser connects to it.
        db::CloseDatabase(admin, name);
    }
    return 0;
}

// The superuser: the test server's, or libpq's usual variables.
void configureSuperuser(db::Connection& c)
{
    if (qxtest::ServerEnv::FromEnvironment().valid) {
        qxtest::Configure(c, QStringLiteral("postgres"));
        return;
    }
    c.SetServer(qEnvironmentVariable("PGHOST"));  // none: libpq's default socket
    if (qEnvironmentVariableIsSet("PGPORT"))
        c.SetPort(qEnvironmentVariableIntValue("PGPORT"));
    c.SetUsername(qEnvironmentVariable("PGUSER"));
    c.SetPassword(qEnvironmentVariable("PGPASSWORD"));
    c.SetDatabase(QStringLiteral("postgres"));
}

int upgrade(const QString& backupFolder, const QString& master, const QString& ini)
{
    db::Connection admin;  // its settings: every database gets a connection of its own
    configureSuperuser(admin);
    admin.Connect();
    localsrv::EnsureProgramRoles(admin);
    admin.Disconnect();
    db::UpgradeOptions o;
    o.appVersion = AppVersion;
    o.backupFolder = backupFolder;
    if (!ini.isEmpty()) {
        bool ok = false;
        const int kind = QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Install/BusinessKind"), 8).toInt(&ok);
        o.businessKind = ok && kind >= 0 && kind <= 12 ? kind : 8;
    }
    const QString bin = localsrv::LocalServer::PgBinDir();
    if (!bin.isEmpty())
        o.pgDump = bin + QStringLiteral("/pg_dump");
    const db::InstallationUpgrade r = db::UpgradeInstallation(
        admin, dbFolder(), master, o, [](const QString& line) { std::printf("%s\n", qPrintable(line)); });
    return r.failed.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() >= 4 && a[1] == u"start")
            return start(QDir(a[2]).absolutePath(), a[3].toInt());
        if (a.size() >= 3 && a[1] == u"stop")
            return stop(QDir(a[2]).absolutePath());
        if (a.size() >= 2 && a[1] == u"templates")
            return templates();
        if (a.size() >= 3 && a[1] == u"upgrade") {
            QStringList rest = a.mid(3);
            QString ini;
            if (const qsizetype i = rest.indexOf(QStringLiteral("--ini")); i >= 0 && i + 1 < rest.size()) {
                ini = rest[i + 1];
                rest.remove(i, 2);
            }
            return upgrade(QDir(a[2]).absolutePath(), rest.isEmpty() ? QStringLiteral("QX_MDB") : rest.first(), ini);
        }
    } catch (const localsrv::ServerError& e) {
        std::fprintf(stderr, "qx_dbtool: %s\n", qPrintable(e.message));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qx_dbtool: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: qx_dbtool start <dir> <port> | stop <dir> | templates | upgrade <backup folder> [<master database>] [--ini <file>]\n");
    return 2;
}
