// The program's own database scripts: a database of the previous release, brought up to
// date, equals one made now, and a second upgrade changes nothing; the company data module
// refuses the older database until it is upgraded; names that the new unique keys would
// join stop the upgrade; the tool upgrades an installation's databases. And what the
// procedures do with faults: named conditions give their documented codes, any other fault
// is raised; the activity-log purge takes whole dates only.

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "tests/company/CompanyWorld.h"
#include "platform/db/Scripts.h"
#include "platform/db/StoredProc.h"
#include "platform/localserver/LocalServer.h"
#include "platform/system/Paths.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QString dbFolder() { return sys::JoinPath(sys::AppDir(), QStringLiteral("db")); }
QString pgTool(const char* name) { return localsrv::LocalServer::PgBinDir() + u'/' + QString::fromLatin1(name); }

db::UpgradeOptions options(const QString& backups)
{
    return {AppVersion, backups, pgTool("pg_dump")};
}

std::unique_ptr<db::Connection> open(const QString& database)
{
    auto c = std::make_unique<db::Connection>();
    qxtest::Configure(*c, database);
    c->Connect();
    return c;
}

// The schema of a database as pg_dump writes it, without its comments, blank lines and the
// session's random restrict key.
QStringList schema(const QString& database)
{
    const auto e = qxtest::ServerEnv::FromEnvironment();
    QProcess p;
    p.start(pgTool("pg_dump"), {QStringLiteral("--schema-only"), QStringLiteral("--host=") + e.socket,
                                QStringLiteral("--port=") + QString::number(e.port),
                                QStringLiteral("--username=") + e.superuser, QStringLiteral("--"), database});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {QStringLiteral("pg_dump failed: ") + QString::fromLocal8Bit(p.readAllStandardError())};
    static const QRegularExpression skipped(QStringLiteral("^(--.*|\\s*|\\\\(un)?restrict .*)$"));
    QStringList out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!skipped.match(line).hasMatch())
            out << line;
    return out;
}

// The first lines where two schemas differ, for the failure message.
QString difference(const QStringList& a, const QStringList& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return QStringLiteral("line %1:\n  made now:  %2\n  upgraded:  %3")
        .arg(i)
        .arg(a.value(i, QStringLiteral("(end)")), b.value(i, QStringLiteral("(end)")));
}

} // namespace

class TstDbUpgrade : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    QTemporaryDir backups;
    const QString oldCo = QStringLiteral("t_test_core_old_co");
    const QString oldMdb = QStringLiteral("t_test_core_old_mdb");

    void dropOld()
    {
        for (const QString& n : {oldCo, oldMdb, oldCo + QStringLiteral("_1403"), oldCo + QStringLiteral("_1402")})
            db::DropDatabase(dbs->Admin(), n);
    }

private slots:
    void initTestCase() { dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("upg")); }
    void cleanupTestCase()
    {
        dropOld();
        dbs.reset();
    }
    void cleanup() { dropOld(); }

    void theProgramExpectsTheLevelsOfItsScripts()
    {
        QCOMPARE(db::Scripts(dbFolder(), QStringLiteral("company")).Level(), AppDbPatchNumber);
        QCOMPARE(db::Scripts(dbFolder(), QStringLiteral("master")).Level(), AppPatchNumber);
        // The previous release's databases are the first migrations' levels.
        QCOMPARE(db::Scripts(dbFolder(), QStringLiteral("company")).BaseLevel(), 315);
        QCOMPARE(db::Scripts(dbFolder(), QStringLiteral("master")).BaseLevel(), 1);
    }

    // A function an index, a check or a domain uses is made by a migration and changed only
    // by one (which rebuilds what uses it): never by the layer, which would change it under
    // the rows it has already judged.
    void keysAndChecksUseNoFunctionOfTheLayer()
    {
        static const QRegularExpression made(QStringLiteral("CREATE OR REPLACE FUNCTION dbo\\.(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (const auto& [kind, c] : {std::pair<QString, db::Connection*>{QStringLiteral("company"), &dbs->Company()},
                                      std::pair<QString, db::Connection*>{QStringLiteral("master"), &dbs->Master()}}) {
            QStringList layer;
            for (const QString& f : db::Scripts(dbFolder(), kind).LayerFiles()) {
                QFile file(f);
                QVERIFY(file.open(QIODevice::ReadOnly));
                for (const auto& m : made.globalMatch(QString::fromUtf8(file.readAll())))
                    layer << m.captured(1).toLower();
            }
            QVERIFY(layer.size() > 10);
            const db::Result used = c->Execute(QStringLiteral(
                "SELECT DISTINCT p.proname FROM pg_depend d JOIN pg_proc p ON p.oid = d.refobjid "
                "JOIN pg_namespace n ON n.oid = p.pronamespace AND n.nspname = 'dbo' "
                "WHERE d.refclassid = 'pg_proc'::regclass "
                "  AND (d.classid = 'pg_constraint'::regclass "
                "       OR (d.classid = 'pg_class'::regclass AND (SELECT relkind FROM pg_class WHERE oid = d.objid) = 'i'))"));
            QStringList keyFunctions;
            for (const auto& row : used.rows)
                keyFunctions << row.value(0).toString();
            if (kind == u"company")
                QCOMPARE(keyFunctions, QStringList{QStringLiteral("farsifold")});
            for (const QString& f : keyFunctions)
                QVERIFY2(!layer.contains(f), qPrintable(kind + QStringLiteral(": the layer makes ") + f));
        }
    }

    void anUpgradedDatabaseEqualsOneMadeNow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("oldLevel");
        QTest::newRow("company") << "company" << 315;
        QTest::newRow("master") << "master" << 1;
    }
    void anUpgradedDatabaseEqualsOneMadeNow()
    {
        QFETCH(QString, kind);
        QFETCH(int, oldLevel);
        const QString old = kind == u"company" ? oldCo : oldMdb;
        const QString fresh = kind == u"company" ? dbs->CompanyName() : dbs->MasterName();
        qxtest::BuildPreviousRelease(dbs->Admin(), old, kind);
        const db::Scripts s(dbFolder(), kind);
        auto c = open(old);
        QCOMPARE(s.DatabaseLevel(*c), oldLevel);
        QVERIFY(!s.IsCurrent(*c, AppVersion));

        const db::UpgradeResult r = s.Upgrade(*c, options(backups.path()));
        QCOMPARE(r.fromLevel, oldLevel);
        QCOMPARE(r.toLevel, s.Level());
        QVERIFY(QFileInfo(r.backupFile).size() > 0);
        QVERIFY(s.IsCurrent(*c, AppVersion));
        const QStringList made = schema(fresh), upgraded = schema(old);
        QVERIFY2(made.size() > 100, qPrintable(made.join(u'\n')));
        QVERIFY2(made == upgraded, qPrintable(difference(made, upgraded)));
        // The installation login that made it handed it over: the database is the owner
        // role's, and the login holds no server role of its earlier powers.
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()"))
                     .toString(),
                 QStringLiteral("qx_owner"));
        QCOMPARE(c->Execute(QStringLiteral("SELECT rolcreatedb OR rolcreaterole OR pg_has_role(oid, 'pg_signal_backend', 'MEMBER') "
                                           "FROM pg_roles WHERE rolname = $1"),
                            {qxtest::ServerEnv::FromEnvironment().user})
                     .rows.first().first().toBool(),
                 false);

        // A second upgrade changes nothing: not the schema, not the recorded levels.
        const QVariant levels = c->ExecScalar(kind == u"company" ? QStringLiteral("SELECT string_agg(PatchNu, ',' ORDER BY RID) FROM dbo.VerUpdD")
                                                                 : QStringLiteral("SELECT string_agg(PatchNu, ',' ORDER BY PatchID) FROM dbo.UpdD"));
        s.Upgrade(*c, options(backups.path()));
        QVERIFY2(schema(old) == upgraded, qPrintable(difference(upgraded, schema(old))));
        QCOMPARE(c->ExecScalar(kind == u"company" ? QStringLiteral("SELECT string_agg(PatchNu, ',' ORDER BY RID) FROM dbo.VerUpdD")
                                                  : QStringLiteral("SELECT string_agg(PatchNu, ',' ORDER BY PatchID) FROM dbo.UpdD")),
                 levels);
    }

    void theCompanyModuleRefusesAnOlderDatabaseUntilUpgraded()
    {
        qxtest::CompanyWorld w(QStringLiteral("upgmod"), qxtest::Registered);
        qxtest::BuildPreviousRelease(w.dbs.Admin(), w.yearDb, QStringLiteral("company"));
        {
            qxtest::DialogScript script;
            script.Answer(mrClose);
            TFDM1 d;
            d.DataModuleCreate();
            QVERIFY(!d.MSConnection1.Connected());
            QCOMPARE(script.Texts(), QStringList{kDM1MsgVersion});
        }
        auto c = w.yearConnection();
        db::Scripts(dbFolder(), QStringLiteral("company")).Upgrade(*c, options(backups.path()));
        c.reset();
        qxtest::DialogScript script;
        TFDM1 d;
        d.DataModuleCreate();
        QVERIFY(d.MSConnection1.Connected());
        QVERIFY2(script.Texts().isEmpty(), qPrintable(script.Texts().join(u'\n')));
    }

    void namesTheNewKeysWouldJoinStopTheUpgrade()
    {
        qxtest::BuildPreviousRelease(dbs->Admin(), oldCo, QStringLiteral("company"));
        auto c = open(oldCo);
        c->ExecSQL(QStringLiteral("INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ) VALUES (1, 'كيك', 6, 2), (2, 'کیک', 6, 2)"));
        const db::Scripts s(dbFolder(), QStringLiteral("company"));
        try {
            s.Upgrade(*c, options(backups.path()));
            QFAIL("upgraded");
        } catch (const db::Error& e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("company/migrations/0316_farsi_fold.sql: ")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("ix_defined_value")), qPrintable(e.Message()));
            QVERIFY2(e.Detail().contains(QStringLiteral("کیک")), qPrintable(e.Detail()));
        }
        QCOMPARE(s.DatabaseLevel(*c), 315);
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Defined_Value")).toInt(), 2);
        // Once one of them is renamed, the upgrade goes through.
        c->ExecSQL(QStringLiteral("UPDATE dbo.Defined_Value SET Note = 'کیک ۲' WHERE Num = 2"));
        s.Upgrade(*c, options(backups.path()));
        QCOMPARE(s.DatabaseLevel(*c), s.Level());
    }

    void theToolUpgradesAnInstallation()
    {
        // A master database of the previous release naming a company of that release, its
        // year made by this program, and a year whose database is not on the server.
        qxtest::BuildPreviousRelease(dbs->Admin(), oldMdb, QStringLiteral("master"));
        qxtest::BuildPreviousRelease(dbs->Admin(), oldCo, QStringLiteral("company"));
        db::CreateDatabase(dbs->Admin(), oldCo + QStringLiteral("_1403"), qxtest::kCompanyTemplate);
        open(oldMdb)->ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Company (Co_Id, Co_Name, Co_DbName) VALUES (1, 'آزمایشی', '%1');"
            "INSERT INTO dbo.Years (Co_Id, Year_Sall, Year_DbNAme) VALUES (1, 1403, '%1_1403'), (1, 1402, '%1_1402');")
                                  .arg(oldCo));
        // Passwords for peers that release kept in clear.
        open(oldCo)->ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Options_SMS (R_ID, G_Pass) VALUES (1, 'gw-old') ON CONFLICT (R_ID) DO UPDATE SET G_Pass = 'gw-old';"
            "INSERT INTO branch.Br_Option (RID, BrPass) VALUES (1, 'br-old')"));
        // The tool's exit status and what it printed.
        // The upgrading workstation's server settings file names its business kind.
        const QString ini = backups.filePath(QStringLiteral("workstation.ini"));
        {
            QSettings w(ini, QSettings::IniFormat);
            w.setValue(QStringLiteral("Install/BusinessKind"), 4);
        }
        auto runTool = [&] {
            QProcess tool;
            tool.setProcessChannelMode(QProcess::MergedChannels);
            tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qx_dbtool"),
                       {QStringLiteral("upgrade"), backups.filePath(QStringLiteral("install")), oldMdb, QStringLiteral("--ini"), ini});
            tool.waitForFinished(300000);
            return std::pair{tool.exitCode(), QString::fromUtf8(tool.readAll())};
        };
        const auto [status, out] = runTool();
        QCOMPARE(status, 0);
        QVERIFY2(out.contains(QStringLiteral("%1: level 1 -> %2 (backup ").arg(oldMdb).arg(AppPatchNumber)), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("%1: level 315 -> %2 (backup ").arg(oldCo).arg(AppDbPatchNumber)), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("%1_1403: up to date (level %2)").arg(oldCo).arg(AppDbPatchNumber)), qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("_1402")), qPrintable(out));
        QCOMPARE(QDir(backups.filePath(QStringLiteral("install"))).entryList(QDir::Files).size(), 2);
        const db::Scripts company(dbFolder(), QStringLiteral("company"));
        QVERIFY(company.IsCurrent(*open(oldCo), AppVersion));
        QVERIFY(db::Scripts(dbFolder(), QStringLiteral("master")).IsCurrent(*open(oldMdb), AppVersion));
        // Every database of the installation keeps its key, and the passwords kept in clear
        // are enciphered with it.
        const QString key =
            open(oldMdb)->ExecScalar(QStringLiteral("SELECT encode(Key_Bytes, 'hex') FROM dbo.InstallationKey")).toString();
        for (const QString& n : {oldCo, oldCo + QStringLiteral("_1403")})
            QCOMPARE(open(n)->ExecScalar(QStringLiteral("SELECT encode(Key_Bytes, 'hex') FROM dbo.SecretKey")).toString(), key);
        QCOMPARE(open(oldCo)
                     ->ExecScalar(QStringLiteral(
                         "SELECT concat_ws('|', left(s.G_Pass, 4), dbo._OpenSealed('dbo.options_sms', 'g_pass', s.G_Pass), "
                         "left(b.BrPass, 4), dbo._OpenSealed('branch.br_option', 'brpass', b.BrPass), "
                         "strpos(s.G_Pass || b.BrPass, 'old')) FROM dbo.Options_SMS s, branch.Br_Option b"))
                     .toString(),
                 QStringLiteral("SK3:|gw-old|SK3:|br-old|0"));
        // QX_MDB held no business kind: it takes the workstation's, and every company and
        // year database keeps it; a kind the server holds stays at the next upgrade.
        QVERIFY2(out.contains(QStringLiteral("%1: business kind 4").arg(oldMdb)), qPrintable(out));
        QCOMPARE(open(oldMdb)->ExecScalar(QStringLiteral("SELECT BusinessKind FROM dbo.Options")).toInt(), 4);
        for (const QString& n : {oldCo, oldCo + QStringLiteral("_1403")})
            QCOMPARE(open(n)->ExecScalar(QStringLiteral("SELECT dbo.SessionBusinessKind()")).toInt(), 4);
        {
            QSettings w(ini, QSettings::IniFormat);
            w.setValue(QStringLiteral("Install/BusinessKind"), 0);
        }

        // A database that cannot be upgraded is reported, the others go on, the status says so.
        open(oldCo)->ExecSQL(QStringLiteral("DROP TABLE dbo.VerUpdD CASCADE"));
        const auto [status2, out2] = runTool();
        QCOMPARE(status2, 1);
        QVERIFY2(!out2.contains(QStringLiteral("business kind")), qPrintable(out2));
        QCOMPARE(open(oldMdb)->ExecScalar(QStringLiteral("SELECT BusinessKind FROM dbo.Options")).toInt(), 4);
        QCOMPARE(open(oldCo + QStringLiteral("_1403"))->ExecScalar(QStringLiteral("SELECT dbo.SessionBusinessKind()")).toInt(), 4);
        QVERIFY2(out2.contains(QStringLiteral("%1: %1 is not a company database of this program").arg(oldCo)), qPrintable(out2));
        QVERIFY2(out2.contains(QStringLiteral("%1_1403: up to date").arg(oldCo)), qPrintable(out2));
    }
};

class TstDbProcedures : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;

private slots:
    void initTestCase() { dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("procs")); }
    void cleanupTestCase() { dbs.reset(); }

    // A fault of another kind than the procedure's documented ones (here a lock that cannot
    // be had, raised by a trigger) reaches the caller as the error it is; the documented
    // faults still give their codes.
    void onlyNamedConditionsBecomeCodes_data()
    {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("table");     // a trigger there raises lock_not_available; empty: none
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("result");    // the code, or the SQLSTATE raised
        QTest::newRow("SetFirstUserLogin, a fault") << false << "Users" << "SELECT dbo.SetFirstUserLogin('41', 'x')" << "55P03";
        QTest::newRow("Create_Anbar, a fault") << false << "AnbarID" << "SELECT return_value FROM dbo.Create_Anbar('مرکزی')" << "55P03";
        QTest::newRow("Create_Anbar, no name") << false << "" << "SELECT return_value FROM dbo.Create_Anbar(NULL)" << "-5";
        QTest::newRow("Create_Anbar, too long a code") << false << "" << "SELECT return_value FROM dbo.Create_Anbar('x', '1234567')" << "-5";
        QTest::newRow("RegisterNewCompany, a fault")
            << true << "Company" << "SELECT dbo.RegisterNewCompany('%1', '%2', 'x', '4.0.4.6', false, 'f')" << "55P03";
        QTest::newRow("RegisterNewCompany, no name")
            << true << "" << "SELECT dbo.RegisterNewCompany('%1', '%2', NULL, '4.0.4.6', false, 'f')" << "-15";
    }
    void onlyNamedConditionsBecomeCodes()
    {
        QFETCH(bool, master);
        QFETCH(QString, table);
        QFETCH(QString, call);
        QFETCH(QString, result);
        db::Connection& c = master ? dbs->Master() : dbs->Company();
        c.ExecSQL(QStringLiteral(
            "CREATE OR REPLACE FUNCTION dbo.TestLockFault() RETURNS trigger LANGUAGE plpgsql AS $$ "
            "BEGIN RAISE EXCEPTION 'busy' USING ERRCODE = 'lock_not_available'; END $$"));
        if (!table.isEmpty())
            c.ExecSQL(QStringLiteral("CREATE TRIGGER TestLockFault BEFORE INSERT OR UPDATE ON dbo.%1 "
                                     "FOR EACH ROW EXECUTE FUNCTION dbo.TestLockFault()").arg(table));
        QString got;
        try {
            // The company's databases of RegisterNewCompany must be on the server: the test's own.
            got = c.ExecScalar(master ? call.arg(dbs->CompanyName(), dbs->MasterName()) : call).toString();
        } catch (const db::Error& e) {
            got = e.SqlState();
        }
        if (!table.isEmpty())
            c.ExecSQL(QStringLiteral("DROP TRIGGER TestLockFault ON dbo.%1").arg(table));
        QCOMPARE(got, result);
    }

    void theGoodsLookUpTakesDigitsAsTyped()
    {
        db::Connection& c = dbs->Company();
        c.ExecSQL(QStringLiteral("DELETE FROM dbo.KalaId;"
                                 "INSERT INTO dbo.KalaId (K_Code, K_Name1, Barcode) VALUES ('K1', 'کاشی', '111'), ('۲۲', 'سنگ', NULL)"));
        const std::pair<const char*, const char*> cases[] = {
            {"111", "K1"}, {"۱۱۱", "K1"}, {"١١١", "K1"}, {" K1 ", "K1"}, {"۲۲", "۲۲"}, {"22", ""}, {"999", ""}};
        for (const auto& [typed, found] : cases) {
            const db::Result r = c.Execute(QStringLiteral("SELECT return_value, K_Code FROM dbo.uspLockUpKala(NULL, $1)"),
                                           {QString::fromUtf8(typed)});
            QCOMPARE(r.rows.first().value(1).toString(), QString::fromUtf8(found));
            QCOMPARE(r.rows.first().value(0).toInt(), *found ? 1 : -1);
        }
    }

    void thePurgeTakesWholeDatesOnly()
    {
        db::Connection& c = dbs->Company();
        c.ExecSQL(QStringLiteral("DELETE FROM dbo.UsersActivity;"
                                 "INSERT INTO dbo.UsersActivity (Db_UserID, Ac_Kind, Ref_Nu, Ac_Date) VALUES "
                                 "('5000', 1, 'a', '1403/01/15'), ('5000', 1, 'b', '1403/05/10'), ('5000', 1, 'c', '1403/12/20')"));
        struct Case {
            const char* from;
            const char* to;
            const char* refused;   // the argument named in the refusal; empty: taken
        };
        const Case cases[] = {
            {"1403/01/01", "1403/2/1", "ToDate"},   // as text it would take in 1403/05/10 and 1403/12/20
            {"1403/1/1", "1403/12/29", "FromDate"},
            {"1403/01/01", "1403/13/01", "ToDate"},
            {nullptr, "1403/12/29", "FromDate"},
            {"1403/01/01", "۱۴۰۳/۰۲/۰۱", "ToDate"},
            {"1403/01/01", "1403/02/01", ""},
        };
        for (const Case& k : cases) {
            db::StoredProc sp(&c);
            sp.SetStoredProcName(QStringLiteral("Del_UsersActivity"));
            sp.ParamByName(u"FromDate").SetValue(k.from ? QVariant(QString::fromUtf8(k.from)) : QVariant());
            sp.ParamByName(u"ToDate").SetAsString(QString::fromUtf8(k.to));
            try {
                sp.ExecProc();
                QVERIFY2(!*k.refused, k.to);
                QCOMPARE(sp.ReturnValue().toInt(), 1);
            } catch (const db::Error& e) {
                QVERIFY2(e.IsInvalidDate(), qPrintable(e.FullText()));
                QVERIFY2(e.Message().startsWith(QString::fromLatin1(k.refused) + u':'), qPrintable(e.Message()));
                QCOMPARE(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity")).toInt(), 3);
            }
        }
        QCOMPARE(c.ExecScalar(QStringLiteral("SELECT string_agg(Ref_Nu, ',' ORDER BY Ref_Nu) FROM dbo.UsersActivity")).toString(),
                 QStringLiteral("b,c"));
    }
};

QX_TEST_CLASS(TstDbUpgrade)
QX_TEST_CLASS(TstDbProcedures)
#include "tst_dbscripts.moc"
