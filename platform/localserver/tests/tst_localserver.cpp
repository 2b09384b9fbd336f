// The embedded server: made on first use, started, reached by the installation login
// over its private socket and by password over TCP, adopted when already running, stopped
// by the last program that uses it.

#include "platform/db/Connection.h"
#include "platform/localserver/LocalServer.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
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

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

class TstLocalServer : public QObject {
    Q_OBJECT
private slots:
    void firstUseStartAndStop()
    {
        QTemporaryDir tmp(QStringLiteral("/tmp/qx-ls-XXXXXX"));
        QVERIFY(serverFolder(tmp));
        const int port = freePort();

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

            db::Connection tcp;
            tcp.SetServer(QStringLiteral("127.0.0.1"));
            tcp.SetPort(port);
            tcp.SetUsername(QStringLiteral("qx_admin"));
            tcp.SetPassword(pw);
            tcp.SetDatabase(QStringLiteral("postgres"));
            tcp.Connect();
            const auto rights = tcp.Execute(QStringLiteral(
                "SELECT rolcreatedb, rolcreaterole, rolsuper, pg_has_role('qx_admin', 'pg_signal_backend', 'MEMBER') "
                "FROM pg_roles WHERE rolname = 'qx_admin'"));
            QCOMPARE(rights.rows.first(), (QVector<QVariant>{true, true, false, true}));
            // New databases have pgcrypto from template1.
            tcp.ExecSQL(QStringLiteral("CREATE DATABASE probe"));
            db::Connection probeDb;
            probeDb.CopySettingsFrom(tcp);
            probeDb.SetDatabase(QStringLiteral("probe"));
            probeDb.Connect();
            QVERIFY(probeDb.ExecScalar(QStringLiteral("SELECT crypt('x', gen_salt('bf', 4)) IS NOT NULL")).toBool());
            probeDb.Disconnect();

            // A wrong password is refused over TCP.
            db::Connection bad;
            bad.CopySettingsFrom(tcp);
            bad.SetPassword(QStringLiteral("nope"));
            bad.SetDatabase(QStringLiteral("postgres"));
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
        o.port = freePort();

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
