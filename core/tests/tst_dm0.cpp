// The master data module: settings file and defaults per role, the master connection and
// its refusals, the update-level checks, the active company and year.

#include "core/UDM0.h"
#include "core/UPropertis.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UServerIni.h"
#include "platform/db/Scripts.h"
#include "platform/localserver/LocalServer.h"
#include "platform/system/Paths.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QFile>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the start-up of TFDM0 against a live test server and checks how it ends. A typical test
// writes a settings file, queues answers in a DialogScript, calls DataModuleCreate and then looks
// at the connection state, the dialog texts and the loaded values. The answers are queued first
// because the dialogs appear during that call. The tests share process-wide state: the settings
// file, the static TFDM0::MasterDbName and the Installation() values. A test that points
// MasterDbName at another database has to put it back, or later tests start on the wrong one.
const QString kMsgServerName = QStringLiteral("ناتوانی در یافتن نام سرور از فایل تنظیمات نرم افزار\r\nError in Reading ServerName from Wini");

// Replaces the whole settings file. Pairs are written in list order, so a later pair with the same
// key wins; tests rely on this when they append a different ServerName or ServerPort to the list
// from testServer.
void writeIni(const QList<std::pair<QString, QVariant>>& values)
{
    // Without this, keys from an earlier call would survive and a row that means "key missing"
    // would find an old value.
    QFile::remove(ServerIniPath());
    auto ini = OpenServerIni();
    for (const auto& [k, v] : values)
        ini->setValue(k, v);
    // Puts the values on disk now, because the code under test opens the file by itself.
    ini->sync();
}

// Settings that lead to the test server as an outside (not embedded) server.
QList<std::pair<QString, QVariant>> testServer(const QString& role)
{
    // Host, port and login come from the environment, so the tests hold no fixed server address.
    const auto e = qxtest::ServerEnv::FromEnvironment();
    return {{QStringLiteral("Install/Role"), role},
            {QStringLiteral("Server/ServerName"), e.host},
            {QStringLiteral("Server/ServerPort"), QString::number(e.port)},
            {QStringLiteral("Server/UserName"), e.user},
            {QStringLiteral("Server/Password"), e.password}};
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The databases in dbs are made once and shared,
// so rows written by one test are seen by those that follow.
class TstDM0 : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;

    std::unique_ptr<TFDM0> create(qxtest::DialogScript& script)
    {
        Q_UNUSED(script);
        auto m = std::make_unique<TFDM0>();
        m->DataModuleCreate();
        return m;
    }

private slots:
    void initTestCase()
    {
        dbs = std::make_unique<qxtest::TestDatabases>();
        // The name is static, so it has to be set before any module is created; each later
        // DataModuleCreate then opens the scratch master database instead of QX_MDB.
        TFDM0::MasterDbName = dbs->MasterName();
    }
    void cleanupTestCase()
    {
        TFDM0::MasterDbName = QStringLiteral("QX_MDB");
        dbs.reset();
    }
    // Runs after each test function and each data row, also when a check failed and the function
    // returned early, so settings do not leak into the next one.
    void cleanup() { QFile::remove(ServerIniPath()); }

    // The mere existence of wini.ini in the system settings folder decides the choice: an empty
    // file is enough. Without it the path is the data folder plus the program's own name with
    // .ini.
    void iniChoice()
    {
        const QString etc = SystemSettingsDir();
        QDir().mkpath(etc);
        QFile::remove(etc + QStringLiteral("/wini.ini"));
        QCOMPARE(ServerIniPath(), sys::JoinPath(sys::DataDir(), sys::ExeName() + QStringLiteral(".ini")));
        QFile w(etc + QStringLiteral("/wini.ini"));
        QVERIFY(w.open(QIODevice::WriteOnly));
        w.close();
        QCOMPARE(ServerIniPath(), etc + QStringLiteral("/wini.ini"));
        // If it stayed, ServerIniPath would go on choosing the system-wide file for the tests that
        // follow.
        QFile::remove(etc + QStringLiteral("/wini.ini"));
    }

    // An empty role or kind means that the key is not written. Without a kind the port is 15432
    // and a server-side role gets this computer's VOSK_PG instance, while a client gets no name,
    // since it cannot guess its server. With a kind the port is 1433 and the kind picks the
    // instance, for example 2012 gives VOSK_2012; the unknown kind 7 still gives 1433 but leaves
    // the name empty.
    void defaultsPerRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("port");
        const QString pc = QSysInfo::machineHostName();
        QTest::newRow("standalone") << "Standalone" << "" << pc + QStringLiteral("\\VOSK_PG") << "15432";
        QTest::newRow("network server") << "" << "" << pc + QStringLiteral("\\VOSK_PG") << "15432";
        QTest::newRow("server kind 2000") << "Standalone" << "2000" << pc + QStringLiteral("\\VOSK_TECH") << "1433";
        QTest::newRow("server kind 2012") << "NetworkServer" << "2012" << pc + QStringLiteral("\\VOSK_2012") << "1433";
        QTest::newRow("unknown kind") << "Standalone" << "7" << "" << "1433";
        QTest::newRow("network client") << "NetworkClient" << "" << "" << "15432";
    }
    void defaultsPerRole()
    {
        QFETCH(QString, role);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, port);
        QList<std::pair<QString, QVariant>> v;
        if (!role.isEmpty())
            v.append({QStringLiteral("Install/Role"), role});
        if (!kind.isEmpty())
            v.append({QStringLiteral("Server/ServerKind"), kind});
        writeIni(v);
        const InstallSettings install = InstallSettings::Read();
        // The server defaults depend on the role, so the installation settings are read first and
        // handed in. The expected names are built from the same host name that is passed here.
        const ServerSettings s = ServerSettings::Read(install, QSysInfo::machineHostName());
        QCOMPARE(s.serverName, name);
        QCOMPARE(s.serverPort, port);
        QCOMPARE(s.authentication, QStringLiteral("auServer"));
        QCOMPARE(s.userName, QStringLiteral("qx_admin"));
        QCOMPARE(s.provider, QStringLiteral("0"));
    }

    // A missing or empty role counts as NetworkServer, but a word that is not recognised falls
    // back to Standalone. Case and surrounding blanks are ignored, as " networkserver " shows; a
    // blank inside is not, so "Network Client" is unknown and ends as Standalone.
    void installationRole_data()
    {
        QTest::addColumn<QVariant>("written");   // invalid: no Role key at all
        QTest::addColumn<int>("role");
        QTest::newRow("missing") << QVariant() << int(TInstallRole::NetworkServer);
        QTest::newRow("empty") << QVariant(QString()) << int(TInstallRole::NetworkServer);
        QTest::newRow("network server") << QVariant(QStringLiteral(" networkserver ")) << int(TInstallRole::NetworkServer);
        QTest::newRow("network client") << QVariant(QStringLiteral("NetworkClient")) << int(TInstallRole::NetworkClient);
        QTest::newRow("stand-alone") << QVariant(QStringLiteral("Standalone")) << int(TInstallRole::Standalone);
        QTest::newRow("misspelt server") << QVariant(QStringLiteral("NetworkServr")) << int(TInstallRole::Standalone);
        QTest::newRow("misspelt client") << QVariant(QStringLiteral("Network Client")) << int(TInstallRole::Standalone);
    }
    void installationRole()
    {
        QFETCH(QVariant, written);
        QFETCH(int, role);
        // BusinessKind is written in each row, so the "missing" row tests a file without a Role
        // key and not the absence of the file.
        QList<std::pair<QString, QVariant>> v{{QStringLiteral("Install/BusinessKind"), 8}};
        if (written.isValid())
            v.append({QStringLiteral("Install/Role"), written});
        writeIni(v);
        QCOMPARE(int(InstallSettings::Read().role), role);
    }

    // The branch kind of the installation: BranchRole and BranchMode (the dependent branch)
    // are fixed at start-up from it.
    void branchModeAtStartUp_data()
    {
        QTest::addColumn<QVariant>("written");  // invalid: no BranchKind key
        QTest::addColumn<int>("kind");
        QTest::newRow("missing") << QVariant() << int(TBranchInstallationKind::None);
        QTest::newRow("dependent") << QVariant(QStringLiteral(" Dependent ")) << int(TBranchInstallationKind::Dependent);
        QTest::newRow("independent") << QVariant(QStringLiteral("independent")) << int(TBranchInstallationKind::Independent);
        QTest::newRow("central") << QVariant(QStringLiteral("Central")) << int(TBranchInstallationKind::Central);
        // An unknown word gives the same kind as a missing key; "centre" is not taken as a near
        // match for Central.
        QTest::newRow("anything else") << QVariant(QStringLiteral("centre")) << int(TBranchInstallationKind::None);
    }
    void branchModeAtStartUp()
    {
        QFETCH(QVariant, written);
        QFETCH(int, kind);
        auto v = testServer(QStringLiteral("NetworkServer"));
        if (written.isValid())
            v.append({QStringLiteral("Install/BranchKind"), written});
        writeIni(v);
        QCOMPARE(int(InstallSettings::Read().branchKind), kind);
        qxtest::Kept<bool> kept(&TInstallation::BranchMode);
        qxtest::Kept<TBranchRole> keptRole(&TInstallation::BranchRole);
        // Presets the opposite of the expected result: false for the dependent row, true for the
        // others. The check at the end can then pass only if start-up really wrote the value.
        SetInstallationValue(&TInstallation::BranchMode, kind != int(TBranchInstallationKind::Dependent));
        SetInstallationValue(&TInstallation::BranchRole, TBranchRole::Branch);
        qxtest::DialogScript script;
        TFDM0 m;
        m.DataModuleCreate();
        QVERIFY(script.Unexpected().isEmpty());
        // Indexed by the numeric value of TBranchInstallationKind, so the order has to follow that
        // enum: None, Dependent, Independent, Central. A dependent installation maps to
        // TBranchRole::Branch, and it is also the one kind for which BranchMode is true.
        const TBranchRole role[] = {TBranchRole::None, TBranchRole::Branch, TBranchRole::IndependentBranch,
                                    TBranchRole::CentralOffice};
        QCOMPARE(Installation().BranchRole, role[kind]);
        QCOMPARE(Installation().BranchMode, kind == int(TBranchInstallationKind::Dependent));
    }

    void theServersCertificateIsKeptAndChecked()
    {
        // The test server by another of its names, so that the certificate kept for it
        // is this test's alone.
        auto v = testServer(QStringLiteral("NetworkClient"));
        // Overrides the ServerName already in the list, because writeIni stores the later pair
        // last.
        v.append({QStringLiteral("Server/ServerName"), QStringLiteral("localhost")});
        writeIni(v);
        // The certificate file belongs to a host name and port together, which is why the same
        // server under the name localhost has a file of its own.
        const QString kept = TFDM0::ServerCertificateFile(QStringLiteral("localhost"), qxtest::ServerEnv::FromEnvironment().port);
        // A file left by an interrupted run would turn the first contact below into a check
        // against an old certificate.
        QFile::remove(kept);
        {
            // The first connection requires TLS and keeps the certificate the server shows.
            qxtest::DialogScript script;
            TFDM0 m;
            m.DataModuleCreate();
            QVERIFY(script.Unexpected().isEmpty());
            QVERIFY(m.MDB_Connection.Connected());
            QCOMPARE(m.MDB_Connection.Database(), dbs->MasterName());
            QVERIFY(QFile::exists(kept));
            QCOMPARE(m.MDB_Connection.Tls(), db::TlsMode::VerifyCa);
            // Never connected: ConfigureConnection alone has to pass on the verification mode and
            // the kept certificate, so that company databases are checked like the master.
            db::Connection year;
            m.ConfigureConnection(year, dbs->CompanyName());
            QCOMPARE(year.Tls(), db::TlsMode::VerifyCa);
            QCOMPARE(year.TlsRootCert(), kept);
        }
        // Another server behind the same name and port is refused, with the reason.
        QTemporaryDir other;
        // Overwrites the kept file with an unrelated certificate. The server itself is unchanged,
        // but to the client the mismatch looks the same as a different server answering under that
        // name. The new private key goes to the temporary folder and is not used.
        localsrv::LocalServer::MakeCertificate(kept, other.filePath(QStringLiteral("other.key")), QStringLiteral("another server"));
        {
            qxtest::DialogScript script;
            script.Answer(mrClose);
            TFDM0 m;
            m.DataModuleCreate();
            QVERIFY(!m.MDB_Connection.Connected());
            QCOMPARE(script.Texts().size(), 1);
            QVERIFY2(script.LastText().startsWith(QStringLiteral("گواهی امنیتی سرور پایگاه داده با گواهی ثبت شده در این رایانه یکسان نیست")),
                     qPrintable(script.LastText()));
            QVERIFY(script.LastText().endsWith(kept));
        }
        // The file now holds the wrong certificate, and any later connection to localhost on this
        // port would be refused because of it.
        QFile::remove(kept);
    }

    // The server is embedded only if both parts fit: the computer is this one, by name in any case
    // or as ".", and the instance is VOSK_PG. For another computer the instance part is dropped
    // and the host remains, so OTHER\VOSK_PG gives OTHER.
    void serverNameLeadsToTheEmbeddedServer()
    {
        const QString pc = QStringLiteral("ACC-PC");
        QVERIFY(ResolveServerName(QStringLiteral("acc-pc\\VOSK_PG"), pc).embedded);
        QVERIFY(ResolveServerName(QStringLiteral(".\\vosk_pg"), pc).embedded);
        QVERIFY(!ResolveServerName(QStringLiteral("OTHER\\VOSK_PG"), pc).embedded);
        QCOMPARE(ResolveServerName(QStringLiteral("OTHER\\VOSK_PG"), pc).host, QStringLiteral("OTHER"));
        QVERIFY(!ResolveServerName(QStringLiteral("10.0.0.5"), pc).embedded);
    }

    // A client has no default server name, so start-up stops with this one message; comparing the
    // complete list of texts also proves that no connection error follows it.
    void networkClientWithoutServerName()
    {
        writeIni({{QStringLiteral("Install/Role"), QStringLiteral("NetworkClient")}});
        qxtest::DialogScript script;
        script.Answer(mrClose);
        TFDM0 m;
        m.DataModuleCreate();
        QVERIFY(!m.MDB_Connection.Connected());
        QCOMPARE(script.Texts(), QStringList{kMsgServerName});
    }

    void unreachableServerOffersTheSettings()
    {
        // Lets the system pick a free port and then closes it again, so the connection attempt
        // meets a port without a listener.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const int port = probe.serverPort();
        probe.close();  // nothing listens there now
        auto v = testServer(QStringLiteral("NetworkClient"));
        v.append({QStringLiteral("Server/ServerPort"), QString::number(port)});
        writeIni(v);
        qxtest::DialogScript script;
        // Declines the offer to open the settings, so exactly one dialog is expected; any further
        // one would fail the checks on the count or on unexpected dialogs.
        script.Answer(mrNo);
        TFDM0 m;
        m.DataModuleCreate();
        QVERIFY(!m.MDB_Connection.Connected());
        QCOMPARE(script.Texts().size(), 1);
        QVERIFY(script.Texts().first().startsWith(QStringLiteral("1)خطا در برقراري ارتباط با سرور.")));
        QVERIFY(script.Unexpected().isEmpty());
    }

    void connectsAndLoadsTheActiveCompany()
    {
        db::Connection& mdb = dbs->Master();
        // Year 10 leads to year 11 through Next_Year_Id. Only year 11 names a database that exists
        // (%1 becomes the test company's name); gone_1402 is deliberately absent and serves the
        // last part of the test.
        mdb.ExecSQL(QStringLiteral(R"(
            INSERT INTO Company (Co_Id, Co_Name, Co_Tel1) VALUES (1, 'شرکت نمونه', '021-1');
            INSERT INTO Years (Year_Id, Co_Id, Year_Name, Year_DbNAme, Year_BeginDate, Year_LastDate, Create_Next_Year, Trans_Cheqe)
                VALUES (10, 1, '1402', 'gone_1402', '2023-03-21', '2024-03-19', true, false),
                       (11, 1, '1403', '%1', '2024-03-20', '2025-03-20', false, true);
            UPDATE Years SET Next_Year_Id = 11 WHERE Year_Id = 10;
            INSERT INTO Active_Co (Co_Id) VALUES (1);
            INSERT INTO Active_Year (Co_Id, A_Year, L_Year) VALUES (1, 11, 11);)").arg(dbs->CompanyName()));
        writeIni(testServer(QStringLiteral("NetworkServer")));
        qxtest::DialogScript script;
        TFDM0 m;
        m.DataModuleCreate();
        QVERIFY(script.Unexpected().isEmpty());
        QVERIFY(m.MDB_Connection.Connected());
        QCOMPARE(m.MDB_Connection.Database(), dbs->MasterName());
        QCOMPARE(m.Active_Co_Id, 1);
        QCOMPARE(m.Active_Year_Id, 11);
        QCOMPARE(m.AcitveDbName, dbs->CompanyName());
        QCOMPARE(m.Co_Name, QStringLiteral("شرکت نمونه"));
        QCOMPARE(m.Co_A_Year, QStringLiteral("1403"));
        QCOMPARE(m.BeginYearDate.date(), QDate(2024, 3, 20));
        QVERIFY(m.ThisYearIsActive);
        QVERIFY(!m.ThisYearIsFirst);  // 1402 leads to it
        QCOMPARE(YearStateFlags, quint8(4));  // Trans_Cheqe
        QCOMPARE(m.CurrecntQXUpdateID, 1);

        // An earlier year whose accounts were carried over is not editable.
        mdb.ExecSQL(QStringLiteral("UPDATE Years SET Trans_Hesab = true WHERE Year_Id = 10"));
        // Explicit ids load that company and year, whatever Active_Co and Active_Year say.
        m.ReadActiveCoProp(1, 10);
        QVERIFY(!m.ThisYearIsActive);
        QVERIFY(m.ThisYearIsFirst);
        // 1 + 32 = 33: two bits for the two flags that are true in year 10, Create_Next_Year and
        // Trans_Hesab. Its Trans_Cheqe is false, so the 4 seen for year 11 is missing here.
        QCOMPARE(YearStateFlags, quint8(1 | 32));

        // A year whose database is not on the server: the message, no active database,
        // and the program is asked to end.
        ClearTerminateRequest();
        script.Answer(mrClose);
        mdb.ExecSQL(QStringLiteral("UPDATE Active_Year SET A_Year = 10"));
        // With -1 for both, the ids come from the database, where the active year has just been
        // set to 10.
        m.ReadActiveCoProp(-1, -1);
        QVERIFY(m.AcitveDbName.isEmpty());
        QVERIFY(TerminateRequested());
        QVERIFY(script.LastText().startsWith(QStringLiteral("Cant Find Databse Files")));
        // The request is process-wide and has to be withdrawn, and the active year goes back to 11
        // because later tests start on the same master database.
        ClearTerminateRequest();
        mdb.ExecSQL(QStringLiteral("UPDATE Active_Year SET A_Year = 11"));
    }

    // Each row damages one thing in an otherwise good master database, and start-up has to name
    // exactly that fault. The patch row stores AppPatchNumber + 1, a database newer than the
    // program, which is refused instead of being used by older code.
    void updateLevelChecks_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("newer patch") << QStringLiteral("UPDATE UpdD SET PatchNu = '%1'").arg(AppPatchNumber + 1)
                                     << "ورژن فایل  اجرایی برنامه با ورژن پایگاه داده (QX_MDB) یکسان نمی باشد";
        QTest::newRow("no patch row") << "DELETE FROM UpdD" << "جدول مربوط به Script در بانک QX خالی می باشد.";
        QTest::newRow("no version row") << "UPDATE Options SET AppVer = '1.0'" << "جدول مربوط به ویرایش ها خالی می باشد. - Qx Error In Options";
        QTest::newRow("branch database") << "UPDATE Co_Component SET IsBranchInApp = true"
                                         << "بانک اطلاعاتی نصب شده در سیستم شما مربوط به شعبه می باشد.";
    }
    void updateLevelChecks()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, message);
        // Uses databases of its own, since the damage is permanent and would stop the start-up in
        // all the tests that share dbs.
        qxtest::TestDatabases local(QStringLiteral("upd"));
        local.Master().ExecSQL(spoil);
        TFDM0::MasterDbName = local.MasterName();
        writeIni(testServer(QStringLiteral("NetworkServer")));
        qxtest::DialogScript script;
        script.Answer(mrClose);
        TFDM0 m;
        m.DataModuleCreate();
        // Put back before the checks, because a failing QVERIFY or QCOMPARE returns from the
        // function at once and would skip it.
        TFDM0::MasterDbName = dbs->MasterName();
        // The faults can only be found by reading the database, so the module had been connected;
        // a refusal has to close that connection again.
        QVERIFY(!m.MDB_Connection.Connected());
        QCOMPARE(script.Texts().size(), 1);
        QVERIFY2(script.Texts().first().startsWith(message), qPrintable(script.Texts().first()));
    }

    void missingMasterDatabasePerRole()
    {
        const QString name = QStringLiteral("t_test_core_fresh_mdb");
        // Removes what an interrupted run may have left, so the database is really missing at the
        // start.
        db::DropDatabase(dbs->Admin(), name);
        TFDM0::MasterDbName = name;
        // A network client cannot make it, nor a server-side installation whose server is
        // reached by TCP: only the server computer's own path to its superuser builds a
        // database.
        for (const QString& role : {QStringLiteral("NetworkClient"), QStringLiteral("Standalone")}) {
            writeIni(testServer(role));
            qxtest::DialogScript script;
            script.Answer(mrClose);
            TFDM0 m;
            m.DataModuleCreate();
            QVERIFY(!m.MDB_Connection.Connected());
            QVERIFY2(script.LastText().startsWith(QStringLiteral("فایلهای سیستمی QX_MDB  در مسیر مورد نظر یافت نشد")), qPrintable(role));
        }
        // With that path, a server-side installation makes it from its scripts, and
        // start-up goes on without an active company, as the installation login.
        {
            qxtest::ServerAdminPath onTheServer;
            qxtest::DialogScript script;
            TFDM0 m;
            m.DataModuleCreate();
            QVERIFY(script.Unexpected().isEmpty());
            QVERIFY(m.MDB_Connection.Connected());
            QVERIFY(m.AcitveDbName.isEmpty());
            QCOMPARE(m.MDB_Connection.ExecScalar(QStringLiteral("SELECT session_user")).toString(),
                     qxtest::ServerEnv::FromEnvironment().user);
            // Having no active company is a valid state after a fresh build, and the step before
            // login has to accept it.
            QVERIFY(m.BeforeLogin());
        }
        TFDM0::MasterDbName = dbs->MasterName();
        // The modules above are out of scope by now, so their sessions are closed; PostgreSQL does
        // not drop a database that is in use unless forced.
        db::DropDatabase(dbs->Admin(), name);
    }

    // The installation's business kind is the server's: a workstation without the server
    // computer's path keeps its file's while QX_MDB holds none; the server computer gives
    // QX_MDB its own and every company database keeps it; from then on every workstation
    // takes and shows the server's, whatever its file says; the administrator changes it on
    // the server computer through the server settings dialog.
    void theWorkstationTakesTheServersBusinessKind()
    {
        qxtest::TestDatabases local(QStringLiteral("kind"));
        TFDM0::MasterDbName = local.MasterName();
        qxtest::Kept<int> kind(&TInstallation::BusinessKind);
        qxtest::Kept<TFDM0*> dm0(FDM0);
        // Runs on an early return from a failed check too. It is declared after local and is
        // therefore destroyed first, so the static name never points at databases that are already
        // gone.
        auto back = qScopeGuard([&] { TFDM0::MasterDbName = dbs->MasterName(); });
        local.Master().ExecSQL(
            QStringLiteral("INSERT INTO Company (Co_Id, Co_Name, Co_DbName) VALUES (1, 'شرکت نمونه', '%1')").arg(local.CompanyName()));
        // The two places where the kind is stored: held reads the master's Options, where NULL
        // means that none was given yet, and kept reads what the company database answers.
        const auto held = [&] { return local.Master().ExecScalar(QStringLiteral("SELECT BusinessKind FROM Options")); };
        const auto kept = [&] { return local.Company().ExecScalar(QStringLiteral("SELECT dbo.SessionBusinessKind()")).toInt(); };
        // Simulates one start of a computer whose file holds the given kind. FDM0 points at the
        // module owned by the returned pointer, so the caller has to keep that pointer until the
        // end of its block.
        const auto start = [&](int fileKind) {
            auto v = testServer(QStringLiteral("NetworkServer"));
            v.append({QStringLiteral("Install/BusinessKind"), fileKind});
            writeIni(v);
            auto m = std::make_unique<TFDM0>();
            m->DataModuleCreate();
            FDM0 = m.get();
            return m;
        };
        {
            qxtest::DialogScript script;
            auto m = start(5);
            QVERIFY(m->MDB_Connection.Connected());
            QVERIFY(script.Unexpected().isEmpty());
            QCOMPARE(Installation().BusinessKind, 5);
            // The workstation used 5 for itself but stored nothing: the master still holds NULL
            // and the company database still answers the 8 it was created with.
            QVERIFY(held().isNull());
            QCOMPARE(kept(), 8);
        }
        {
            // The same start with the server computer's path to the superuser does write: 5 from
            // the file reaches both the master and the company database.
            qxtest::ServerAdminPath onTheServer;
            auto m = start(5);
            QCOMPARE(held().toInt(), 5);
            QCOMPARE(kept(), 5);
        }
        {
            // The file now says 2, but the master holds 5, and the stored value wins both in
            // Installation() and in the module's own settings.
            auto m = start(2);
            QCOMPARE(Installation().BusinessKind, 5);
            QCOMPARE(m->Install.businessKind, 5);
            TFPropertis dlg;
            QCOMPARE(dlg.Cx_BusinessKind->currentData().toInt(), 5);
            QCOMPARE(dlg.Cx_BusinessKind->currentText(), QStringLiteral("فروشگاه شيشه"));
            // Without the server computer's path the dialog only shows the kind: the box is
            // disabled and its save button is hidden.
            QVERIFY(!dlg.Cx_BusinessKind->isEnabled());
            QVERIFY(dlg.B_SaveKind->isHidden());
        }
        {
            qxtest::ServerAdminPath onTheServer;
            auto m = start(2);
            TFPropertis dlg;
            dlg.show();
            QVERIFY(dlg.Cx_BusinessKind->isEnabled());
            // Looks the entry up by its stored kind, not by its position in the list.
            dlg.Cx_BusinessKind->setCurrentIndex(dlg.Cx_BusinessKind->findData(1));
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(dlg.B_SaveKind, Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{QStringLiteral("عملیات بدرستی انجام شد.")});
            // Saving updates the master, the company database and the running program together,
            // without a new start.
            QCOMPARE(held().toInt(), 1);
            QCOMPARE(kept(), 1);
            QCOMPARE(Installation().BusinessKind, 1);
        }
    }

    void killActiveDbUser()
    {
        writeIni(testServer(QStringLiteral("NetworkServer")));
        qxtest::DialogScript script;
        TFDM0 m;
        m.DataModuleCreate();
        QVERIFY(m.MDB_Connection.Connected());
        // Set by hand, so the test does not depend on the company rows that
        // connectsAndLoadsTheActiveCompany left behind.
        m.AcitveDbName = dbs->CompanyName();
        // User 5001 logs in on the server as the login does, through the installation login.
        const QString pass = QStringLiteral("Kill-test-5001");
        dbs->Company().Execute(QStringLiteral("UPDATE dbo.Users SET User_Name = 'killtest', User_Pass = crypt('Kill.1', "
                                              "gen_salt('bf', 4)), User_IsDelete = false, User_Active = true WHERE User_code = '5001'"));
        db::Connection entry;
        m.ConfigureConnection(entry, dbs->CompanyName());
        entry.Connect();
        // Two passwords are involved. QX_Login checks the user's own one and receives only a
        // verifier made from pass, not pass itself. It returns the database role of the user, and
        // that role then logs in with pass.
        const db::Result login = entry.Execute(QStringLiteral("SELECT Result, LoginRole FROM dbo.QX_Login('killtest', 'Kill.1', $1)"),
                                               {entry.PasswordVerifier(QString(), pass)});
        QCOMPARE(login.rows.first().at(0).toInt(), 1);
        const QString role = login.rows.first().at(1).toString();
        db::Connection victim;
        qxtest::ConfigureInstallation(victim, dbs->CompanyName());
        victim.SetUsername(role);
        victim.SetPassword(pass);
        victim.Connect();
        // The installation login may not even ask.
        db::Connection installation;
        m.ConfigureConnection(installation, dbs->CompanyName());
        installation.Connect();
        // The refusal is shown twice: by the return value and by the target session still
        // answering a query. The target has to be a live session, or the second half would prove
        // nothing.
        QVERIFY(!m.KillActiveDbUser(installation, victim.ServerPid()));
        QCOMPARE(victim.ExecScalar(QStringLiteral("SELECT 1")).toInt(), 1);
        // A user outside the managers' group is refused.
        dbs->Company().ExecSQL(QStringLiteral("UPDATE dbo.Users SET Gw_Code = '999' WHERE User_code = '5001'"));
        QVERIFY(!m.KillActiveDbUser(victim, -1));
        QCOMPARE(victim.ExecScalar(QStringLiteral("SELECT 1")).toInt(), 1);
        // A manager ends a session of the company's users' logins there, never the
        // superuser's.
        dbs->Company().ExecSQL(QStringLiteral("UPDATE dbo.Users SET Gw_Code = '70000' WHERE User_code = '5001'"));
        // Returns true although the superuser's session survives, so true means that the caller
        // was allowed to ask, not that a session was ended.
        QVERIFY(m.KillActiveDbUser(victim, dbs->Company().ServerPid()));
        QCOMPARE(dbs->Company().ExecScalar(QStringLiteral("SELECT 1")).toInt(), 1);
        // A second session of the same login is the target, because victim is the caller and has
        // to stay alive to show that only the named session ended.
        db::Connection other;
        qxtest::ConfigureInstallation(other, dbs->CompanyName());
        other.SetUsername(role);
        other.SetPassword(pass);
        other.Connect();
        QVERIFY(m.KillActiveDbUser(victim, other.ServerPid()));
        // The client notices the end of its session only when it sends the next statement, so the
        // error is expected here and not from the kill call.
        QVERIFY_THROWS_EXCEPTION(db::Error, other.ExecSQL(QStringLiteral("SELECT 1")));
        QCOMPARE(victim.ExecScalar(QStringLiteral("SELECT 1")).toInt(), 1);
        // The master database ends no session for anybody.
        m.ConnectMasterAs(role, pass);
        QVERIFY_THROWS_EXCEPTION(db::Error, m.MDB_Connection.ExecSQL(QStringLiteral("SELECT dbo.usp_KillUsers('x', NULL)")));
    }

    void screenClassesAndFormats()
    {
        // Each pair is a screen size and the class chosen for it. The upper limits are inclusive:
        // 1024 still gives 800 and 1025 already gives 900. Below the smallest class the result is
        // 0, as for a width of 700 or a height of 599.
        const QList<std::pair<int, int>> widths = {{700, 0}, {800, 800}, {1024, 800}, {1025, 900}, {1366, 900}, {1600, 1000}, {2048, 1200}, {2560, 1400}};
        for (auto [w, expected] : widths)
            QCOMPARE(TFDM0::StdWidthFor(w), expected);
        const QList<std::pair<int, int>> heights = {{599, 0}, {768, 600}, {900, 700}, {1080, 800}, {1100, 900}};
        for (auto [h, expected] : heights)
            QCOMPARE(TFDM0::StdHeightFor(h), expected);
        // The first date letter decides: month gives 0, day 1, year 2, in upper or lower case. The
        // letter e counts as a year, and a pattern with separators alone gives 0.
        QCOMPARE(DateFormatOrder(QStringLiteral("YYYY/MM/DD")), 2);
        QCOMPARE(DateFormatOrder(QStringLiteral("dd/MM/yyyy")), 1);
        QCOMPARE(DateFormatOrder(QStringLiteral("M/d/yy")), 0);
        QCOMPARE(DateFormatOrder(QStringLiteral("eeee")), 2);
        QCOMPARE(DateFormatOrder(QStringLiteral("/-")), 0);
    }

    void goodsPropertyCaptions()
    {
        TFDM0 m;
        // SetAppKitt writes only the captions that belong to the business kind. The marker shows
        // that kind 3 sets the first caption and clears the third but leaves the fifth alone,
        // while kind 7 replaces it. Captions from an earlier kind can therefore remain after a
        // change.
        SetInstallationValue(&TInstallation::KalaPropCaption5, QStringLiteral("kept"));
        SetInstallationValue(&TInstallation::BusinessKind, 3);
        m.SetAppKitt();
        QCOMPARE(Installation().KalaPropCaption1, QStringLiteral("درجــه"));
        QCOMPARE(Installation().KalaPropCaption3, QString());
        QCOMPARE(Installation().KalaPropCaption5, QStringLiteral("kept"));
        SetInstallationValue(&TInstallation::BusinessKind, 7);
        m.SetAppKitt();
        QCOMPARE(Installation().KalaPropCaption1, QStringLiteral("CPU "));
        QCOMPARE(Installation().KalaPropCaption5, QStringLiteral("OS "));
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        m.SetAppKitt();
        QCOMPARE(Installation().KalaPropCaption1, QStringLiteral("CPU "));
    }

    void versionMismatchStopsInitialisation()
    {
        qxtest::DialogScript script;
        script.Answer(mrClose);
        TFDM0::SetExeVersionForTest(QStringLiteral("4.0.4.5"));
        // An earlier module in this process may have filled the path; emptied here, it shows at
        // the end whether DoInitial stopped before preparing folders.
        SetAppPath(&TAppPaths::TmpPath, {});
        TFDM0 m;
        m.DoInitial();
        // The override is static and is cleared before the checks, so a failing one cannot leave
        // it in force for other modules.
        TFDM0::SetExeVersionForTest(QString());
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("Error in Set Build Number at Compile Time")});
        QVERIFY(AppPaths().TmpPath.isEmpty());  // no folders were prepared
    }
};

QX_TEST_CLASS(TstDM0)
#include "tst_dm0.moc"
