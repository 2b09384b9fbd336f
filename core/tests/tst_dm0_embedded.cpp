// A fresh server-side installation: no settings beyond the role and port, no database
// server. The master data module starts its own server, makes the installation login and
// keeps it in the settings file, builds QX_MDB from the shipped scripts and connects; a
// second start finds everything in place; the server stops with the module.

#include "core/UDM0.h"
#include "core/UServerIni.h"
#include "platform/system/Paths.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

int freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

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
        ini->setValue(QStringLiteral("Server/ServerPort"), QString::number(freePort()));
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
};

QX_TEST_CLASS(TstDM0Embedded)
#include "tst_dm0_embedded.moc"
