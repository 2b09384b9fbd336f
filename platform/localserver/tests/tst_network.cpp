// A network server on loopback: only TLS, only the program's logins and databases, only
// from the client networks; its certificate is the one clients keep; passwords reach the
// server only as verifiers. The settings that go to pg_ctl are checked first, a tool that
// does not finish in time is a failure, and a server that does not start says why.

#include "platform/db/Connection.h"
#include "platform/localserver/LocalServer.h"
#include "tests/support/FreePort.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <libpq-fe.h>

namespace {

// A folder the server's account can reach (under root it runs as postgres).
void openToOthers(const QString& path)
{
    // Mode 0755. QTemporaryDir makes its folder for the owner alone, so without this the postgres
    // account could not pass through it to the cluster or the scripts below.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                    | QFile::ReadOther | QFile::ExeOther);
}

// A client of libpq's own, with the TLS mode named as libpq names it; empty when it
// connected, else libpq's reason.
QString tryConnect(int port, const QString& user, const QString& password, const QString& database, const QString& sslmode,
                   const QString& rootCert = {})
{
    // The values go in unquoted, so a user, password or database passed here must hold no blanks,
    // quotes or backslashes; GeneratePassword keeps to letters and digits. The strings are filled
    // in by one arg() call, so a "%1" inside one of them would not be replaced again. The timeout
    // keeps a server that never answers from hanging the test.
    QString info = QStringLiteral("host=127.0.0.1 port=%1 user=%2 password=%3 dbname=%4 sslmode=%5 connect_timeout=10")
                       .arg(port)
                       .arg(user, password, database, sslmode);
    if (!rootCert.isEmpty())
        info += QStringLiteral(" sslrootcert=") + rootCert;
    PGconn* c = PQconnectdb(info.toUtf8().constData());
    // The error text belongs to the connection, so it is copied before PQfinish frees it. A failed
    // PGconn has to be finished too.
    const QString why = PQstatus(c) == CONNECTION_OK ? QString() : QString::fromUtf8(PQerrorMessage(c));
    PQfinish(c);
    return why;
}

// Also written out inside the SQL and the log check of passwordsReachTheServerOnlyAsVerifiers;
// change them together. It is all lower case, so PostgreSQL's folding of unquoted names leaves it
// as it is.
const QString kLogin = QStringLiteral("qx_net_admin");

} // namespace

// The slots run in the order they are declared and share one cluster under tmp. The first makes
// the cluster, the login and the database qx_net_co; the slots after it connect to that database,
// so they cannot run alone or be moved before it. Each slot leaves the server stopped, because the
// next one starts it with options of its own.
class TstNetworkServer : public QObject {
    Q_OBJECT
    QTemporaryDir tmp{QStringLiteral("/tmp/qx-net-XXXXXX")};
    // Filled in by initTestCase; a slot that needs other settings changes a copy, so the later
    // ones still find these.
    localsrv::Options opt;
    // The password kLogin has in the shared cluster at the moment; a slot that changes it on the
    // server must store the new one here.
    QString password = localsrv::LocalServer::GeneratePassword();

private slots:
    // Qt Test runs this once before the other slots. It only prepares the options; the cluster is
    // made by the first Start.
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        openToOthers(tmp.path());
        opt.dir = tmp.filePath(QStringLiteral("server"));
        opt.port = qxtest::FreePort();
        opt.listenAddresses = QStringLiteral("127.0.0.1");
        opt.networkServer = true;
    }

    void onlyTlsOnlyTheProgramsLoginsAndDatabases()
    {
        localsrv::LocalServer s(opt);
        s.Start();
        s.EnsureInstallLogin(kLogin, password);
        // The certificate is made with the cluster; its key is the server account's alone.
        QVERIFY(QFileInfo::exists(s.CertificateFile()));
        // Qt also reports what the current user may do (ReadUser and the like), and that depends
        // on who runs the test. The mask keeps the owner, group and other bits, so the comparison
        // is with plain 0600.
        const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(s.KeyFile()).permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner);
        {
            db::Connection su;
            s.ConnectSuperuser(su);
            su.ExecSQL(QStringLiteral("CREATE DATABASE qx_net_co"));
            // This role has LOGIN and a valid password but is not a member of kLoginGroup, so its
            // refusal below is not a matter of a wrong password.
            su.ExecSQL(QStringLiteral("CREATE ROLE qx_outsider LOGIN PASSWORD 'outsider-pw'"));
        }
        struct Attempt {
            const char* what;
            QString user, password, database, sslmode;
            bool admitted;
        };
        // The first row is the control: it shows that the server can be reached and the login
        // works, so that the refusals mean something. The second, for example, differs from it
        // only in sslmode, "disable" for "require".
        const QList<Attempt> attempts = {
            {"the program's login over TLS", kLogin, password, QStringLiteral("qx_net_co"), QStringLiteral("require"), true},
            {"without TLS", kLogin, password, QStringLiteral("qx_net_co"), QStringLiteral("disable"), false},
            {"the server's own database", kLogin, password, QStringLiteral("postgres"), QStringLiteral("require"), false},
            {"a template", kLogin, password, QStringLiteral("template1"), QStringLiteral("require"), false},
            {"a role of another program", QStringLiteral("qx_outsider"), QStringLiteral("outsider-pw"),
             QStringLiteral("qx_net_co"), QStringLiteral("require"), false},
            {"the superuser", QStringLiteral("postgres"), QString(), QStringLiteral("qx_net_co"), QStringLiteral("require"), false},
            {"a wrong password", kLogin, QStringLiteral("nope"), QStringLiteral("qx_net_co"), QStringLiteral("require"), false},
        };
        for (const Attempt& a : attempts) {
            const QString why = tryConnect(opt.port, a.user, a.password, a.database, a.sslmode);
            // An empty reason means connected. A failure that prints a label with nothing after
            // the colon is therefore a client that was let in against the row; one with libpq's
            // text is a client wrongly refused.
            QVERIFY2(why.isEmpty() == a.admitted, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(a.what), why)));
        }
        // The certificate the program's client sees is the server's, and a client keeping
        // it is let in, while one keeping another certificate is refused.
        db::Connection c;
        c.SetServer(QStringLiteral("127.0.0.1"));
        c.SetPort(opt.port);
        c.SetUsername(kLogin);
        c.SetPassword(password);
        c.SetDatabase(QStringLiteral("qx_net_co"));
        c.SetTls(db::TlsMode::Require);
        c.Connect();
        QFile crt(s.CertificateFile());
        QVERIFY(crt.open(QIODevice::ReadOnly));
        // Compared byte for byte, so PeerCertificatePem must give the same PEM text as the file,
        // line ends included.
        QCOMPARE(c.PeerCertificatePem(), crt.readAll());
        c.Disconnect();
        // A self-signed certificate is its own issuer, so the server's certificate file can serve
        // as the root it is verified against.
        c.SetTls(db::TlsMode::VerifyCa, s.CertificateFile());
        c.Connect();
        c.Disconnect();
        const QString other = tmp.filePath(QStringLiteral("other.crt"));
        localsrv::LocalServer::MakeCertificate(other, tmp.filePath(QStringLiteral("other.key")), QStringLiteral("another server"));
        // Server, login and database stay as they were in the connection that just succeeded; only
        // the kept certificate changes. The text checked below makes sure the refusal comes from
        // the verification and not from something else.
        c.SetTls(db::TlsMode::VerifyCa, other);
        try {
            c.Connect();
            QFAIL("a server with another certificate was accepted");
        } catch (const db::Error& e) {
            QVERIFY2(e.FullText().contains(QStringLiteral("certificate verify failed")), qPrintable(e.FullText()));
        }
        s.Stop();
    }

    void clientsFromOutsideTheClientNetworksAreRefused()
    {
        localsrv::Options narrow = opt;
        narrow.clientNetworks = {QStringLiteral("10.250.0.0/16")};
        {
            // Destroyed at the end of the block, which stops the server as its last user; the
            // second object then makes a start of its own with the wider networks.
            localsrv::LocalServer s(narrow);
            s.Start();
            s.EnsureInstallLogin(kLogin, password);
            const QString why = tryConnect(opt.port, kLogin, password, QStringLiteral("qx_net_co"), QStringLiteral("require"));
            QVERIFY2(why.contains(QStringLiteral("no pg_hba.conf entry")), qPrintable(why));
        }
        // Widened again to the loopback network, the same client is let in.
        narrow.clientNetworks = {QStringLiteral("127.0.0.0/8"), QStringLiteral("::1")};
        localsrv::LocalServer s(narrow);
        s.Start();
        QCOMPARE(tryConnect(opt.port, kLogin, password, QStringLiteral("qx_net_co"), QStringLiteral("require")), QString());
    }

    void passwordsReachTheServerOnlyAsVerifiers()
    {
        localsrv::LocalServer s(opt);
        s.Start();
        db::Connection su;
        s.ConnectSuperuser(su);
        // Makes the server write each statement's text to its log, where a password sent in the
        // clear would show. ALTER SYSTEM outlives a restart, so it is reset below for the slots
        // that follow; both changes need the reload to take effect.
        su.ExecSQL(QStringLiteral("ALTER SYSTEM SET log_statement = 'all'"));
        su.ExecSQL(QStringLiteral("SELECT pg_reload_conf()"));
        const QString fresh = localsrv::LocalServer::GeneratePassword();
        s.EnsureInstallLogin(kLogin, fresh);
        // The stored form alone proves little, as the server would also hash a plain password by
        // itself. The log check below shows what was sent, and the login after this one shows that
        // the verifier fits the password.
        QVERIFY(su.ExecScalar(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = 'qx_net_admin'"))
                    .toString()
                    .startsWith(QStringLiteral("SCRAM-SHA-256$")));
        QCOMPARE(tryConnect(opt.port, kLogin, fresh, QStringLiteral("qx_net_co"), QStringLiteral("require")), QString());
        su.ExecSQL(QStringLiteral("ALTER SYSTEM RESET log_statement"));
        su.ExecSQL(QStringLiteral("SELECT pg_reload_conf()"));
        su.Disconnect();
        s.Stop();
        QFile log(sys_log());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // Without this, the next check would also pass on a log in which the statement was never
        // recorded.
        QVERIFY(text.contains("ALTER ROLE qx_net_admin"));   // the statement was logged
        QVERIFY(!text.contains(fresh.toUtf8()));
        // The cluster now knows only the new password.
        password = fresh;
    }

    // Each refused row breaks exactly one of the three settings; the test relies on it when it
    // compares the reasons. The networks are one string joined by commas, split again in the test.
    void settingsAreCheckedBeforePgCtl_data()
    {
        QTest::addColumn<QString>("listen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("networks");
        QTest::addColumn<bool>("accepted");
        // The blank in the folder is deliberate: a path may hold one, an item of the listen list
        // may not.
        QTest::newRow("every address") << "*" << "/srv/corvantisen server" << "" << true;
        QTest::newRow("a list") << "192.168.1.10,127.0.0.1,::1,db-1.example" << "/srv/x" << "192.168.1.0/24,10.0.0.7" << true;
        QTest::newRow("blank in the list") << "127.0.0.1, 10.0.0.1" << "/srv/x" << "" << false;
        QTest::newRow("quote") << "127.0.0.1' -c ssl=off '" << "/srv/x" << "" << false;
        QTest::newRow("option") << "-h" << "/srv/x" << "" << false;
        QTest::newRow("empty item") << "127.0.0.1,," << "/srv/x" << "" << false;
        QTest::newRow("not an address") << "127.0.0.1;reboot" << "/srv/x" << "" << false;
        QTest::newRow("relative folder") << "*" << "srv/x" << "" << false;
        QTest::newRow("folder with a quote") << "*" << "/srv/a'b" << "" << false;
        QTest::newRow("folder with a dollar") << "*" << "/srv/$(id)" << "" << false;
        QTest::newRow("folder with a new line") << "*" << "/srv/a\nb" << "" << false;
        // Written to pg_hba.conf as it stands, the part after the line break would be a rule of
        // its own that admits everyone without a password.
        QTest::newRow("network with a line of its own") << "*" << "/srv/x" << "10.0.0.0/8\nhost all all 0.0.0.0/0 trust" << false;
        QTest::newRow("not a network") << "*" << "/srv/x" << "office" << false;
    }
    void settingsAreCheckedBeforePgCtl()
    {
        QFETCH(QString, listen);
        QFETCH(QString, folder);
        QFETCH(QString, networks);
        QFETCH(bool, accepted);
        const QStringList nets = networks.split(u',', Qt::SkipEmptyParts);
        // Empty only when all three checks accept. With one bad setting the sum is just that
        // check's reason, the text Start must raise.
        const QString reason = localsrv::LocalServer::CheckListenAddresses(listen) + localsrv::LocalServer::CheckFolder(folder)
            + localsrv::LocalServer::CheckClientNetworks(nets);
        QCOMPARE(reason.isEmpty(), accepted);
        if (accepted)
            return;
        // Refused before any folder is made or any tool runs.
        localsrv::Options o;
        // A good folder is swapped for one under tmp, so that anything Start made there would be
        // seen; a bad folder is itself the case and goes in unchanged. So "/srv/x" becomes
        // "never", while "srv/x" and "/srv/a'b" stay.
        o.dir = folder.startsWith(u'/') && localsrv::LocalServer::CheckFolder(folder).isEmpty() ? tmp.filePath(QStringLiteral("never"))
                                                                                                : folder;
        o.port = qxtest::FreePort();
        o.listenAddresses = listen;
        o.clientNetworks = nets;
        o.networkServer = true;
        localsrv::LocalServer s(o);
        try {
            s.Start();
            QFAIL("started");
        } catch (const localsrv::ServerError& e) {
            QCOMPARE(e.message, reason);
        }
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("never"))));
    }

    void ownSubnetsHoldLoopback()
    {
        const QStringList own = localsrv::LocalServer::OwnSubnets();
        QVERIFY2(own.contains(QStringLiteral("127.0.0.0/8")), qPrintable(own.join(u' ')));
        QStringList normal;
        QCOMPARE(localsrv::LocalServer::CheckClientNetworks(own, &normal), QString());
        // The subnets must already be in the form CheckClientNetworks gives back, item for item
        // and in the same order.
        QCOMPARE(normal, own);
    }

    void aServerThatDoesNotStartSaysWhy()
    {
        QTcpServer taken;
        // Port 0 lets the system choose a free port. The socket stays open until the slot ends, so
        // the server's own bind to that port must fail.
        QVERIFY(taken.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        localsrv::Options o = opt;
        o.port = taken.serverPort();
        localsrv::LocalServer s(o);
        try {
            s.Start();
            QFAIL("started on a taken port");
        } catch (const localsrv::ServerError& e) {
            // The server's own lines, whole.
            QVERIFY2(e.message.contains(QStringLiteral("could not bind IPv4 address \"127.0.0.1\": Address already in use")),
                     qPrintable(e.message));
            QVERIFY2(e.message.contains(QStringLiteral("FATAL:  could not create any TCP/IP sockets")), qPrintable(e.message));
            // The server's opening banner is in its log too; the reason has to leave it out.
            QVERIFY(!e.message.contains(QStringLiteral("starting PostgreSQL")));
        }
        QVERIFY(!s.Running());
    }

    void toolsThatDoNotFinishAreFailures_data()
    {
        QTest::addColumn<QString>("hanging");
        QTest::newRow("initdb") << "initdb";
        QTest::newRow("pg_ctl") << "pg_ctl";
    }
    void toolsThatDoNotFinishAreFailures()
    {
        QFETCH(QString, hanging);
        // Stand-ins for the server's tools: initdb begins a cluster and hangs; pg_ctl says
        // no server runs and hangs when asked to start one.
        const QString bin = tmp.filePath(QStringLiteral("bin-") + hanging);
        QDir().mkpath(bin);
        openToOthers(bin);
        auto script = [&](const QString& name, const QByteArray& body) {
            QFile f(bin + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + body);
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                             | QFile::ReadGroup | QFile::ExeGroup);
        };
        const QString real = localsrv::LocalServer::PgBinDir();
        if (hanging == u"initdb") {
            // The second argument is taken as the data folder. PG_VERSION makes the half-made
            // folder look like a cluster, which is what the clean-up has to deal with. With exec,
            // sleep takes the shell's place, so ending the tool's process leaves no child behind.
            script(QStringLiteral("initdb"), "mkdir -p \"$2\" && echo 15 > \"$2/PG_VERSION\"\nexec sleep 60\n");
        } else {
            script(QStringLiteral("initdb"), "exec " + QFile::encodeName(real) + "/initdb \"$@\"\n");
            // Exit code 3 is pg_ctl's own answer for "no server running". A call of the form "-D
            // folder -m ..." fails at once with 1; any other call, such as a start with something
            // else as its third argument, sleeps past the limit.
            script(QStringLiteral("pg_ctl"), "case \"$1\" in status) exit 3;; -D) [ \"$3\" = -m ] && exit 1;; esac\nexec sleep 60\n");
        }
        localsrv::Options o = opt;
        o.dir = tmp.filePath(QStringLiteral("slow-") + hanging);
        if (hanging == u"pg_ctl") {
            // The cluster is made first by the real tools in their own time, so that only
            // the hanging pg_ctl meets the short limit (a busy machine's initdb may not).
            localsrv::LocalServer made(o);
            made.Start();
            made.Stop();
        }
        // Set only after the real cluster is made; 1500 ms is the "1.5" expected in the message.
        o.toolTimeoutMs = 1500;
        qputenv("QX_PG_BIN", bin.toLocal8Bit());
        localsrv::LocalServer s(o);
        QString message;
        try {
            s.Start();
        } catch (const localsrv::ServerError& e) {
            message = e.message;
        }
        // The variable holds for the whole process, and a failed check returns from the slot at
        // once, so it is removed before the first check. If Start raised nothing, message is still
        // empty and that check fails.
        qunsetenv("QX_PG_BIN");
        QVERIFY2(message.startsWith(hanging + QStringLiteral(" در 1.5 ثانیه به پایان نرسید")), qPrintable(message));
        if (hanging == u"initdb") {
            // Nothing is left that a later start would take for a cluster, and a later
            // start with the real tools makes one.
            QVERIFY(!s.Initialized());
            QVERIFY(!QFileInfo::exists(o.dir + QStringLiteral("/data")));
            QVERIFY(!QFileInfo::exists(o.dir + QStringLiteral("/data.new")));
            localsrv::Options later = o;
            // The real initdb gets the usual limit back, as it may need longer than 1.5 seconds.
            later.toolTimeoutMs = 120000;
            localsrv::LocalServer again(later);
            again.Start();
            QVERIFY(again.Running());
        }
    }

private:
    // The log of the shared cluster only; "server" must match the folder set in initTestCase.
    QString sys_log() const { return tmp.filePath(QStringLiteral("server/server.log")); }
};

QX_TEST_CLASS(TstNetworkServer)
#include "tst_network.moc"
