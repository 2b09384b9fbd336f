// Queries that may only read (the report templates' SQL): one statement, a read-only
// transaction or savepoint, a time limit; whatever the SQL tries, nothing stays.

#include "platform/db/Query.h"
#include "platform/db/SqlParse.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

class TstReadOnly : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    db::Connection& c() { return dbs->Company(); }

    // What a template could change: rows, a sequence, the tables of the schema.
    QString state()
    {
        return c().ExecScalar(QStringLiteral(
                       "SELECT (SELECT string_agg(a::text, ',' ORDER BY a) FROM dbo.RoT) || '|' || "
                       "(SELECT last_value FROM dbo.RoSeq) || '|' || "
                       "(SELECT count(*) FROM pg_class WHERE relnamespace = 'dbo'::regnamespace)"))
            .toString();
    }

private slots:
    void initTestCase()
    {
        dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("ro"));
        c().ExecSQL(QStringLiteral(R"SQL(
            CREATE TABLE dbo.RoT (a integer PRIMARY KEY);
            INSERT INTO dbo.RoT VALUES (1), (2);
            CREATE SEQUENCE dbo.RoSeq;
            CREATE FUNCTION dbo.RoWrite() RETURNS integer LANGUAGE sql AS $$ INSERT INTO dbo.RoT VALUES (99) RETURNING a $$;
        )SQL"));
    }
    void cleanupTestCase() { dbs.reset(); }

    void firstKeyword()
    {
        using db::sqlparse::FirstKeyword;
        QCOMPARE(FirstKeyword(u"  select 1"), QStringLiteral("select"));
        QCOMPARE(FirstKeyword(u"/* a /* nested */ note */ -- line\n ((WITH x AS (SELECT 1) TABLE x))"), QStringLiteral("with"));
        QCOMPARE(FirstKeyword(u"Delete from t"), QStringLiteral("delete"));
        QCOMPARE(FirstKeyword(u"'select'"), QString());
        QCOMPARE(FirstKeyword(u""), QString());
    }

    void whatWritesFailsAndChangesNothing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlState");
        QTest::newRow("insert") << "INSERT INTO dbo.RoT VALUES (3)" << "25006";
        QTest::newRow("delete in a query") << "WITH d AS (DELETE FROM dbo.RoT RETURNING a) SELECT * FROM d" << "25006";
        QTest::newRow("two statements") << "SELECT 1; DELETE FROM dbo.RoT" << "42601";
        QTest::newRow("two statements after a comment") << "-- list\nSELECT a FROM dbo.RoT; TRUNCATE dbo.RoT" << "42601";
        QTest::newRow("writing function") << "SELECT dbo.RoWrite()" << "25006";
        QTest::newRow("sequence") << "SELECT nextval('dbo.RoSeq')" << "25006";
        QTest::newRow("new table") << "CREATE TABLE dbo.RoNew (a int)" << "25006";
        QTest::newRow("select into") << "SELECT a INTO dbo.RoNew FROM dbo.RoT" << "25006";
        QTest::newRow("drop") << "DROP TABLE dbo.RoT" << "25006";
        QTest::newRow("locking") << "SELECT a FROM dbo.RoT FOR UPDATE" << "25006";
        QTest::newRow("commit") << "COMMIT" << "25006";
        QTest::newRow("time limit") << "SELECT pg_sleep(30)" << "57014";
    }
    void whatWritesFailsAndChangesNothing()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlState);
        const QString before = state();
        // Alone, and inside a unit of work of the caller's, which goes on unharmed.
        for (const bool nested : {false, true}) {
            std::unique_ptr<db::Transaction> outer;
            if (nested) {
                outer = std::make_unique<db::Transaction>(c());
                c().ExecSQL(QStringLiteral("INSERT INTO dbo.RoT VALUES (50)"));
            }
            db::Query q(&c());
            q.SetReadOnly(true, 300);
            q.SetSQL(sql);
            try {
                q.Open();
                QFAIL("the query ran");
            } catch (const db::Error& e) {
                QCOMPARE(e.SqlState(), sqlState);
            }
            QVERIFY(!q.Active());
            QCOMPARE(c().InTransaction(), nested);
            if (nested) {
                // The caller's transaction reads and writes again as before, without a limit.
                QCOMPARE(c().ExecScalar(QStringLiteral("SHOW transaction_read_only")).toString(), QStringLiteral("off"));
                QCOMPARE(c().ExecScalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("0"));
                c().ExecSQL(QStringLiteral("DELETE FROM dbo.RoT WHERE a = 50"));
                outer->Commit();
            }
            QCOMPARE(state(), before);
        }
    }

    // A template that takes a session's advisory lock and sets what it can: nothing of it
    // stays on the connection, and another session takes the same lock at once. A lock it
    // would wait for refuses it after the lock time limit.
    void aTemplateLeavesNoLockNorSettingBehind()
    {
        const QString path = c().ExecScalar(QStringLiteral("SHOW search_path")).toString();
        const db::Result r = c().ExecuteReadOnly(QStringLiteral("SELECT pg_advisory_lock(4242), pg_advisory_lock_shared(17), "
                                                            "set_config('search_path', 'pg_catalog', false)"),
                                             db::ParamList(), 5000);
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' "
                                               "AND pid = pg_backend_pid()")).toInt(),
                 0);
        QCOMPARE(c().ExecScalar(QStringLiteral("SHOW search_path")).toString(), path);
        QCOMPARE(c().ExecScalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("0"));
        db::Connection other;
        qxtest::Configure(other, dbs->CompanyName());
        other.Connect();
        other.ExecSQL(QStringLiteral("SET lock_timeout = 100; BEGIN; SELECT pg_advisory_xact_lock(4242); COMMIT"));
        // The other session holds the table; a template that would wait for it is refused.
        other.ExecSQL(QStringLiteral("BEGIN; LOCK TABLE dbo.RoT IN ACCESS EXCLUSIVE MODE"));
        QElapsedTimer t;
        t.start();
        try {
            c().ExecuteReadOnly(QStringLiteral("SELECT count(*) FROM dbo.RoT"), db::ParamList(), 0);
            QFAIL("not refused");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("55P03"));
        }
        QVERIFY(t.elapsed() < 30000);
        other.ExecSQL(QStringLiteral("ROLLBACK"));
    }

    void aQueryReadsWithItsParameters()
    {
        db::Query q(&c());
        q.SetReadOnly(true, 5000);
        q.SetSQL(QStringLiteral("/* the list */ SELECT a FROM dbo.RoT WHERE a >= :Least ORDER BY a"));
        q.ParamByName(u"Least").SetAsInteger(2);
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName(u"a").AsInteger(), 2);
        QVERIFY(!c().InTransaction());
        QCOMPARE(c().ExecScalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("0"));
        // It cannot be run as a statement either.
        QVERIFY_THROWS_EXCEPTION(db::Error, q.ExecSQL());
    }
};

QX_TEST_CLASS(TstReadOnly)
#include "tst_readonly.moc"
