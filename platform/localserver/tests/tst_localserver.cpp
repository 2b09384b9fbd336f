// The embedded server: made on first use, started, reached by the installation login
// over its private socket and by password over TCP, adopted when already running, stopped
// by the last program that uses it.

#include "platform/db/Connection.h"
#include "platform/localserver/LocalServer.h"
#include "tests/support/FreePort.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Outside any home folder: under root the server runs as the postgres account, which must
// reach it.
bool serverFolder(const QTemporaryDir& tmp)
{
    return tmp.isValid()
        && QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                                 | QFile::ExeOther | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

class TstLocalServer : public QObject {
    Q_OBJECT
private slots:
    void firstUseStartAndStop()
    {
        QTemporaryDir tmp(QStringLiteral("/tmp/qx-ls-XXXXXX"));
        QVERIFY(serverFolder(tmp));
        const int port = qxtest::FreePort();

        localsrv::Options o;
        o.dir = tmp.filePath(QStringLiteral("server"));
        o.port = port;
        o.listenAddresses = QStringLiteral("127.0.0.1");
        {
            localsrv::LocalServer s(o);
            QVERIFY(!s.Initialized());
            s.Start();
            QVERIFY(s.Initialized());
            QVERIFY(s.Running());
            // Only the server's account may enter the socket folder.
            QCOMPARE(QFileInfo(s.SocketDir()).permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup), QFile::Permissions());

            const QString pw = localsrv::LocalServer::GeneratePassword();
            QCOMPARE(pw.size(), 24);
            s.EnsureInstallLogin(QStringLiteral("QX_Admin"), pw);

            // The installation login may log in, and may do nothing of a server's
            // administrator: it is LOGIN and a member of the program's logins and of the
            // installation logins, nothing more, and it reaches none of the server's own
            // databases.
            db::Connection su;
            s.ConnectSuperuser(su);
            const auto rights = su.Execute(QStringLiteral(
                "SELECT rolcanlogin, rolcreatedb, rolcreaterole, rolsuper, rolreplication, rolbypassrls, "
                "       (SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members a "
                "        JOIN pg_roles g ON g.oid = a.roleid WHERE a.member = r.oid) "
                "FROM pg_roles r WHERE rolname = 'qx_admin'"));
            QCOMPARE(rights.rows.first(),
                     (QVector<QVariant>{true, false, false, false, false, false, QStringLiteral("qx_entry,qx_logins")}));
            // The roles the databases of the program name: the objects' owner and the owner
            // of the role functions log in nowhere; only the latter makes roles and ends
            // sessions.
            const auto roles = su.Execute(QStringLiteral(
                "SELECT string_agg(format('%s:%s%s%s', rolname, rolcanlogin, rolcreaterole, "
                "                  pg_has_role(rolname, 'pg_signal_backend', 'USAGE')), ' ' ORDER BY rolname) "
                "FROM pg_roles WHERE rolname IN ('qx_owner', 'qx_security', 'qx_entry', 'qx_logins', 'qx_users')"));
            QCOMPARE(roles.rows.first().first().toString(),
                     QStringLiteral("qx_entry:fff qx_logins:fff qx_owner:fff qx_security:ftt qx_users:fff"));
            db::Connection tcp;
            tcp.SetServer(QStringLiteral("127.0.0.1"));
            tcp.SetPort(port);
            tcp.SetUsername(QStringLiteral("qx_admin"));
            tcp.SetPassword(pw);
            for (const char* own : {"postgres", "template1"}) {
                tcp.SetDatabase(QString::fromLatin1(own));
                try {
                    tcp.Connect();
                    QFAIL(own);
                } catch (const db::Error& e) {
                    QVERIFY2(e.FullText().contains(QStringLiteral("permission denied for database")), qPrintable(e.FullText()));
                }
            }
            // New databases have pgcrypto from template1, and the login connects to one
            // that lets it.
            su.ExecSQL(QStringLiteral("CREATE DATABASE probe"));
            su.ExecSQL(QStringLiteral("GRANT CONNECT ON DATABASE probe TO qx_entry"));
            tcp.SetDatabase(QStringLiteral("probe"));
            tcp.Connect();
            QVERIFY(tcp.ExecScalar(QStringLiteral("SELECT crypt('x', gen_salt('bf', 4)) IS NOT NULL")).toBool());
            su.Disconnect();

            // A wrong password is refused over TCP.
            db::Connection bad;
            bad.CopySettingsFrom(tcp);
            bad.SetPassword(QStringLiteral("nope"));
            QVERIFY_THROWS_EXCEPTION(db::Error, bad.Connect());
            tcp.Disconnect();

            // A second start on the running cluster adopts it.
            localsrv::LocalServer again(o);
            again.Start();
            again.Detach();
        }  // the first object stops the server
        localsrv::LocalServer after(o);
        QVERIFY(!after.Running());
        // The next start reuses the cluster, logins and all.
        after.Start();
        db::Connection su;
        after.ConnectSuperuser(su);
        QCOMPARE(su.ExecScalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'qx_admin'")).toInt(), 1);
        su.Disconnect();
        after.Stop();
    }

    // Two programs of one installation use one server (the main program and the retail
    // program started from it): the server runs until the last of them ends, whichever
    // ends first.
    void lastUserStopsTheServer_data()
    {
        QTest::addColumn<bool>("starterEndsFirst");
        QTest::newRow("the program that started it ends first") << true;
        QTest::newRow("the program that found it running ends first") << false;
    }
    void lastUserStopsTheServer()
    {
        QFETCH(bool, starterEndsFirst);
        QTemporaryDir tmp(QStringLiteral("/tmp/qx-ls-XXXXXX"));
        QVERIFY(serverFolder(tmp));
        localsrv::Options o;
        o.dir = tmp.filePath(QStringLiteral("server"));
        o.port = qxtest::FreePort();

        auto starter = std::make_unique<localsrv::LocalServer>(o);
        starter->Start();
        auto finder = std::make_unique<localsrv::LocalServer>(o);
        finder->Start();
        localsrv::LocalServer probeOnly(o);   // only asks; it never starts or uses the server
        QVERIFY(probeOnly.Running());

        (starterEndsFirst ? starter : finder).reset();
        QVERIFY2(probeOnly.Running(), "the server stopped under the program still using it");
        db::Connection su;
        (starterEndsFirst ? finder : starter)->ConnectSuperuser(su);
        QCOMPARE(su.ExecScalar(QStringLiteral("SELECT 1")).toInt(), 1);
        su.Disconnect();

        (starterEndsFirst ? finder : starter).reset();
        QVERIFY2(!probeOnly.Running(), "the last program left the server running");
    }
};

QX_TEST_CLASS(TstLocalServer)
#include "tst_localserver.moc"
