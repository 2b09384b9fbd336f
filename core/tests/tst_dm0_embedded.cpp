// A fresh server-side installation: no settings beyond the role and port, no database
// server. The master data module starts its own server, makes the installation login and
// keeps it in the settings file, builds QX_MDB from the shipped scripts and connects; a
// second start finds everything in place; the server stops with the module.

#include "core/UDM0.h"
#include "core/UPropertis.h"
#include "core/UServerIni.h"
#include "core/UMessages.h"
#include "platform/localserver/LocalServer.h"
#include "platform/system/Paths.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FreePort.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

class TstDM0Embedded : public QObject {
    Q_OBJECT
    QTemporaryDir tmp{QStringLiteral("/tmp/qx-embedded-XXXXXX")};
    QByteArray savedServerDir;

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // Under root the server runs as the postgres account, which must reach the folder.
        QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther);
        savedServerDir = qgetenv("QX_SERVER_DIR");
        qputenv("QX_SERVER_DIR", tmp.filePath(QStringLiteral("server")).toLocal8Bit());
        QFile::remove(ServerIniPath());
        auto ini = OpenServerIni();
        ini->setValue(QStringLiteral("Install/Role"), QStringLiteral("Standalone"));
        ini->setValue(QStringLiteral("Server/ServerPort"), QString::number(qxtest::FreePort()));
        ini->sync();
        TFDM0::MasterDbName = QStringLiteral("QX_MDB");
    }
    void cleanupTestCase()
    {
        QFile::remove(ServerIniPath());
        qputenv("QX_SERVER_DIR", savedServerDir);
    }

    void freshInstallationStartsItsOwnServer()
    {
        QString login;
        {
            qxtest::DialogScript script;
            TFDM0 m;
            m.DataModuleCreate();
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
            QVERIFY(m.UsesEmbeddedServer);
            QVERIFY(m.MDB_Connection.Connected());
            QCOMPARE(m.MDB_Connection.Database(), QStringLiteral("qx_mdb"));
            // Built from the shipped scripts: its update level is there.
            QCOMPARE(m.MDB_Connection.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.UpdH")).toInt() > 0, true);
            // The installation login is made and kept; it is no superuser.
            auto ini = OpenServerIni();
            login = ini->value(QStringLiteral("Server/UserName")).toString();
            QVERIFY(!login.isEmpty());
            QVERIFY(ini->value(QStringLiteral("Server/Password")).toString().size() >= 16);
            QCOMPARE(m.MDB_Connection.ExecScalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool(),
                     false);
            QVERIFY(QFileInfo::exists(tmp.filePath(QStringLiteral("server/data/PG_VERSION"))));
        }
        // Stopped with the module: the server's pid file is gone.
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("server/data/postmaster.pid"))));

        // The next start reuses the cluster, the login and QX_MDB.
        qxtest::DialogScript script;
        TFDM0 m;
        m.DataModuleCreate();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        QVERIFY(m.MDB_Connection.Connected());
        QCOMPARE(OpenServerIni()->value(QStringLiteral("Server/UserName")).toString(), login);
    }

    void misspeltRoleStartsAsStandAlone()
    {
        // Asked for a network server in a word the program does not know, it opens
        // nothing to the network.
        {
            auto ini = OpenServerIniForWriting();
            ini->setValue(QStringLiteral("Install/Role"), QStringLiteral("NetworkServr"));
            ini->setValue(QStringLiteral("Install/ListenAddresses"), QStringLiteral("127.0.0.1"));
        }
        qxtest::DialogScript script;
        TFDM0 m;
        m.DataModuleCreate();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        QVERIFY(m.MDB_Connection.Connected());
        QCOMPARE(Installation().InstallRole, TInstallRole::Standalone);
        QVERIFY(m.EmbeddedServer()->Settings().listenAddresses.isEmpty());
        QVERIFY(!m.EmbeddedServer()->Settings().networkServer);
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(m.MDB_Port.toInt()));
        QVERIFY(!probe.waitForConnected(2000));
    }

    void takenPortSaysWhyAndOffersTheSettings()
    {
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
        const QString takenPort = QString::number(taken.serverPort());
        const QString freshPort = QString::number(qxtest::FreePort());
        {
            auto ini = OpenServerIniForWriting();
            ini->setValue(QStringLiteral("Install/Role"), QStringLiteral("NetworkServer"));
            ini->setValue(QStringLiteral("Install/ListenAddresses"), QStringLiteral("127.0.0.1"));
            ini->setValue(QStringLiteral("Server/ServerPort"), takenPort);
        }
        const QString embedded = QSysInfo::machineHostName() + QStringLiteral("\\VOSK_PG");
        QString shownServer, shownPort;
        qxtest::DialogScript script;
        script.Do([](QDialog& d) {
                  qxtest::SaveScreenshot(d, QStringLiteral("startup-server-did-not-start"));
                  d.done(mrYes);   // the settings, please
              })
            .Do([&](QDialog& d) {
                auto& f = static_cast<TFPropertis&>(d);
                qxtest::SaveScreenshot(f, QStringLiteral("server-settings-after-failed-start"));
                shownServer = f.Cx_ServerName->text();
                shownPort = f.Cx_Port->text();
                f.Cx_Port->setText(freshPort);
                f.B_Save->click();
            })
            .Answer(mrClose)   // saved
            .Reject();
        {
            TFDM0 m;
            m.DataModuleCreate();
            QVERIFY(!m.MDB_Connection.Connected());
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        QCOMPARE(script.ShownDialogs().size(), 3);
        // The cause from the server's log, whole, in a Persian question.
        const QString question = script.ShownDialogs().first().text;
        QVERIFY2(question.startsWith(QStringLiteral("سرور پایگاه داده این رایانه راه اندازی نشد.")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("could not bind IPv4 address \"127.0.0.1\": Address already in use")),
                 qPrintable(question));
        QVERIFY(question.contains(QStringLiteral("FATAL:  could not create any TCP/IP sockets")));
        QVERIFY(question.endsWith(QStringLiteral("آیا مایل به انجام تنظیمات اتصال به سرور هستید؟")));
        // The dialog showed the server and port the program uses, and kept the new port.
        QCOMPARE(script.ShownDialogs().at(1).className, QStringLiteral("TFPropertis"));
        QCOMPARE(shownServer, embedded);
        QCOMPARE(shownPort, takenPort);
        QCOMPARE(script.ShownDialogs().at(2).text, QStringLiteral("عملیات بدرستی انجام شد."));
        QCOMPARE(OpenServerIni()->value(QStringLiteral("Server/ServerPort")).toString(), freshPort);

        // The next start takes the new port.
        qxtest::DialogScript quiet;
        TFDM0 m;
        m.DataModuleCreate();
        QVERIFY2(quiet.Unexpected().isEmpty(), qPrintable(quiet.Unexpected().join(u'\n')));
        QVERIFY(m.MDB_Connection.Connected());
        QCOMPARE(m.EmbeddedServer()->Settings().port, freshPort.toInt());
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(freshPort.toInt()));
        QVERIFY(probe.waitForConnected(5000));
    }
};

QX_TEST_CLASS(TstDM0Embedded)
#include "tst_dm0_embedded.moc"
