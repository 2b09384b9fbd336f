// Bound statements kept prepared on their session: each runs by the name its session
// prepared it under, and nothing a caller sees differs from a statement sent afresh: rows,
// errors and their texts, units of work, a table changed or dropped between two calls, a
// new session after a lost link, values of other types for the same text.

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

class TstPrepared : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    db::Connection& c() { return dbs->Company(); }

    // The statements the server holds prepared for session s, by their text.
    static QStringList serverStatements(db::Connection& s)
    {
        QStringList out;
        for (const db::DataSet::Row& row : s.Execute(QStringLiteral("SELECT statement FROM pg_prepared_statements ORDER BY 1")).rows)
            out << row.value(0).toString();
        return out;
    }
    static db::Error errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const db::Error& e) {
            return e;
        }
        return db::Error(QStringLiteral("no error"));
    }

private slots:
    void initTestCase()
    {
        dbs = std::make_unique<qxtest::TestDatabases>();
        c().ExecSQL(QStringLiteral("CREATE TABLE dbo.Prep (Id integer PRIMARY KEY, Name text NOT NULL)"));
    }
    void cleanupTestCase() { dbs.reset(); }
    void init()
    {
        c().ExecSQL(QStringLiteral("DROP TABLE IF EXISTS dbo.Prep; CREATE TABLE dbo.Prep (Id integer PRIMARY KEY, Name text NOT NULL);"
                                   "INSERT INTO dbo.Prep VALUES (1, 'one'), (2, 'two')"));
    }

    // One text, one prepared statement, whatever the values; another text, another.
    void aTextIsPreparedOnce()
    {
        db::Connection s;
        qxtest::Configure(s, dbs->CompanyName());
        s.Connect();
        const QString read = QStringLiteral("SELECT Name FROM dbo.Prep WHERE Id = $1");
        QCOMPARE(s.ExecuteValue(read, {1}).toString(), QStringLiteral("one"));
        QCOMPARE(s.ExecuteValue(read, {2}).toString(), QStringLiteral("two"));
        QVERIFY(s.ExecuteValue(read, {3}).isNull());
        QCOMPARE(serverStatements(s), QStringList{read});
        QCOMPARE(s.PreparedStatementCount(), 1);
        s.Execute(QStringLiteral("UPDATE dbo.Prep SET Name = $1 WHERE Id = $2"), {QStringLiteral("uno"), 1});
        QCOMPARE(s.ExecuteValue(read, {1}).toString(), QStringLiteral("uno"));
        QCOMPARE(s.PreparedStatementCount(), 2);
        // A script without values goes as it is: nothing is kept for it.
        s.ExecSQL(QStringLiteral("SELECT 1"));
        QCOMPARE(s.PreparedStatementCount(), 2);
        // A report's query (its text the user's) is never kept, and keeps its time limit.
        db::ParamList none;
        QCOMPARE(s.ExecuteReadOnly(QStringLiteral("SELECT current_setting('statement_timeout')"), none, 1234).rows.value(0).value(0).toString(),
                 QStringLiteral("1234ms"));
        QCOMPARE(s.PreparedStatementCount(), 2);
        QCOMPARE(serverStatements(s).size(), qsizetype(2));
        // Forgotten on purpose (the schema changed under the session): deallocated before
        // the next statement, which is prepared anew.
        s.ForgetPreparedStatements();
        QCOMPARE(s.ExecuteValue(read, {2}).toString(), QStringLiteral("two"));
        QCOMPARE(serverStatements(s), QStringList{read});
    }

    // The same text given values of other types: what the server makes of them is what it
    // made of them the first time the text came, a value at a time.
    void otherValueTypesForOneText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected");   // the value as text, or "!" and the SQLSTATE
        QTest::newRow("integer") << "SELECT $1" << QVariantList{5} << "5";
        QTest::newRow("text") << "SELECT $1" << QVariantList{QStringLiteral("abc")} << "abc";
        QTest::newRow("bytes") << "SELECT $1" << QVariantList{QByteArray("xyz")} << "xyz";
        QTest::newRow("null") << "SELECT $1" << QVariantList{QVariant()} << "";
        QTest::newRow("double") << "SELECT $1" << QVariantList{0.5} << "0.5";
        QTest::newRow("sum of integers") << "SELECT $1::integer + 1" << QVariantList{2} << "3";
        QTest::newRow("sum of a text") << "SELECT $1::integer + 1" << QVariantList{QStringLiteral("x")} << "!22P02";
        QTest::newRow("sum of a number text") << "SELECT $1::integer + 1" << QVariantList{QStringLiteral("41")} << "42";
        QTest::newRow("sum of a fraction") << "SELECT $1::integer + 1" << QVariantList{1.5} << "!22P02";
        QTest::newRow("date") << "SELECT $1::date + 1" << QVariantList{QDate(2024, 2, 28)} << "2024-02-29";
        QTest::newRow("date as text") << "SELECT $1::date + 1" << QVariantList{QStringLiteral("2024-12-31")} << "2025-01-01";
        QTest::newRow("too few values") << "SELECT $1::integer + $2::integer" << QVariantList{1} << "!08P01";
        QTest::newRow("then both") << "SELECT $1::integer + $2::integer" << QVariantList{1, 2} << "3";
    }
    void otherValueTypesForOneText()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, expected);
        // Every row on the one session, so that the rows of a text run one after another
        // on its kept statement.
        if (expected.startsWith(u'!')) {
            const db::Error e = errorOf([&] { c().Execute(sql, values); });
            QCOMPARE(e.SqlState(), expected.mid(1));
        } else {
            QCOMPARE(c().ExecuteValue(sql, values).toString(), expected);
        }
        QVERIFY(!c().InTransaction());
    }

    // A table changed between two calls of one kept statement: outside a unit and as a
    // unit's first statement the statement runs on the new table; later in a unit the
    // server's refusal ends the unit as any error does, and the next unit runs.
    void tableChangedBetweenCalls()
    {
        db::Connection s;
        qxtest::Configure(s, dbs->CompanyName());
        s.Connect();
        const QString all = QStringLiteral("SELECT * FROM dbo.Prep WHERE Id = $1");
        QCOMPARE(s.Execute(all, {1}).columns.size(), 2);

        // Columns added: the rows come with them.
        c().ExecSQL(QStringLiteral("ALTER TABLE dbo.Prep ADD COLUMN Note text DEFAULT 'n'"));
        db::Result r = s.Execute(all, {1});
        QCOMPARE(r.columns.size(), 3);
        QCOMPARE(r.rows.value(0).value(2).toString(), QStringLiteral("n"));

        // As a unit's first statement: its write and the unit's commit stand.
        c().ExecSQL(QStringLiteral("ALTER TABLE dbo.Prep DROP COLUMN Note"));
        const QString write = QStringLiteral("UPDATE dbo.Prep SET Name = $1 WHERE Id = 2 RETURNING *");
        QCOMPARE(s.Execute(write, {QStringLiteral("two")}).columns.size(), 2);
        c().ExecSQL(QStringLiteral("ALTER TABLE dbo.Prep ADD COLUMN Extra integer DEFAULT 7"));
        {
            db::Transaction work(s, db::CommitFlush::AfterLocks);
            r = s.Execute(write, {QStringLiteral("deux")});
            QCOMPARE(r.columns.size(), 3);
            QCOMPARE(r.rows.value(0).value(2).toInt(), 7);
            QCOMPARE(s.ExecuteValue(QStringLiteral("SELECT count(*) FROM dbo.Prep WHERE Id > $1"), {0}).toInt(), 2);
            work.Commit();
        }
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT Name FROM dbo.Prep WHERE Id = 2")).toString(), QStringLiteral("deux"));

        // Later in a unit: the server's refusal, the unit's write gone, then the next unit.
        c().ExecSQL(QStringLiteral("ALTER TABLE dbo.Prep DROP COLUMN Extra"));
        {
            db::Transaction work(s);
            s.Execute(QStringLiteral("UPDATE dbo.Prep SET Name = $1 WHERE Id = 1"), {QStringLiteral("lost")});
            const db::Error e = errorOf([&] { s.Execute(all, {1}); });
            QCOMPARE(e.SqlState(), QStringLiteral("0A000"));
            QVERIFY(!e.IsConnectionFailure());
            QCOMPARE(errorOf([&] { work.Commit(); }).SqlState(), QStringLiteral("25P02"));
        }
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT Name FROM dbo.Prep WHERE Id = 1")).toString(), QStringLiteral("one"));
        {
            db::Transaction work(s);
            s.Execute(QStringLiteral("UPDATE dbo.Prep SET Name = $1 WHERE Id = 1"), {QStringLiteral("kept")});
            QCOMPARE(s.Execute(all, {1}).columns.size(), 2);
            work.Commit();
        }
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT Name FROM dbo.Prep WHERE Id = 1")).toString(), QStringLiteral("kept"));
        // The refused statements' names are given back to the server: one kept a text.
        const QStringList held = serverStatements(s);
        QCOMPARE(held.size(), qsizetype(s.PreparedStatementCount()));
        QCOMPARE(QSet<QString>(held.begin(), held.end()).size(), held.size());

        // Dropped: the server's own error and text, as a fresh session gets them; made
        // again, the kept statement reads the new table.
        c().ExecSQL(QStringLiteral("DROP TABLE dbo.Prep"));
        const db::Error kept = errorOf([&] { s.Execute(all, {1}); });
        db::Connection fresh;
        qxtest::Configure(fresh, dbs->CompanyName());
        fresh.Connect();
        const db::Error first = errorOf([&] { fresh.Execute(all, {1}); });
        QCOMPARE(kept.SqlState(), QStringLiteral("42P01"));
        QCOMPARE(kept.SqlState(), first.SqlState());
        QCOMPARE(kept.Message(), first.Message());
        c().ExecSQL(QStringLiteral("CREATE TABLE dbo.Prep (Id integer PRIMARY KEY, Label text, Name text NOT NULL);"
                                   "INSERT INTO dbo.Prep VALUES (1, 'l', 'again')"));
        r = s.Execute(all, {1});
        QCOMPARE(r.columns.size(), 3);
        QCOMPARE(r.rows.value(0).value(2).toString(), QStringLiteral("again"));
        QCOMPARE(s.ExecuteValue(QStringLiteral("SELECT Name FROM dbo.Prep WHERE Id = $1"), {1}).toString(), QStringLiteral("again"));
    }

    // An error inside a unit of work: every later statement of the unit, kept or new, gets
    // the server's refusal of an aborted transaction; a text first met there is not kept;
    // after the rollback both run.
    void errorInsideAUnit()
    {
        db::Connection s;
        qxtest::Configure(s, dbs->CompanyName());
        s.Connect();
        const QString read = QStringLiteral("SELECT Name FROM dbo.Prep WHERE Id = $1");
        const QString divide = QStringLiteral("SELECT 1 / $1::integer");
        QCOMPARE(s.ExecuteValue(read, {1}).toString(), QStringLiteral("one"));
        QCOMPARE(s.ExecuteValue(divide, {1}).toInt(), 1);
        const int before = s.PreparedStatementCount();
        {
            db::Transaction work(s);
            s.Execute(QStringLiteral("UPDATE dbo.Prep SET Name = $1 WHERE Id = 1"), {QStringLiteral("gone")});
            const db::Error zero = errorOf([&] { s.Execute(divide, {0}); });
            QCOMPARE(zero.SqlState(), QStringLiteral("22012"));
            QVERIFY(zero.Message().contains(u"division by zero"));
            const int afterError = s.PreparedStatementCount();
            for (const QString& sql : {read, QStringLiteral("SELECT Name || $1 FROM dbo.Prep WHERE Id = 1")}) {
                const db::Error e = errorOf([&] { s.Execute(sql, {QStringLiteral("1")}); });
                QCOMPARE(e.SqlState(), QStringLiteral("25P02"));
                QVERIFY(e.Message().contains(u"current transaction is aborted"));
            }
            QCOMPARE(s.PreparedStatementCount(), afterError);   // the text met in the aborted unit is not kept
        }
        QVERIFY(!s.InTransaction());
        QCOMPARE(s.ExecuteValue(read, {1}).toString(), QStringLiteral("one"));
        QCOMPARE(s.ExecuteValue(QStringLiteral("SELECT Name || $1 FROM dbo.Prep WHERE Id = 1"), {QStringLiteral("!")}).toString(),
                 QStringLiteral("one!"));
        QCOMPARE(s.PreparedStatementCount(), before + 2);   // the unit's update and the new text
        // A statement the server refuses to take is not kept; its error is the server's.
        for (int i = 0; i < 2; ++i) {
            const db::Error e = errorOf([&] { s.Execute(QStringLiteral("SELEC Name FROM dbo.Prep WHERE Id = $1"), {1}); });
            QCOMPARE(e.SqlState(), QStringLiteral("42601"));
        }
        QCOMPARE(s.PreparedStatementCount(), before + 2);
        QCOMPARE(serverStatements(s).size(), qsizetype(before + 2));
    }

    // A lost link: the new session knows none of the old one's statements, and they run there.
    void reconnectStartsAfresh()
    {
        db::Connection s;
        qxtest::Configure(s, dbs->CompanyName());
        s.Connect();
        s.OnConnectionLost = [](db::Connection& conn, db::LostCause, QObject*, db::RetryMode& mode) {
            conn.Disconnect();
            conn.Connect();
            mode = db::RetryMode::ReconnectExecute;
        };
        const QString read = QStringLiteral("SELECT Name FROM dbo.Prep WHERE Id = $1");
        QCOMPARE(s.ExecuteValue(read, {1}).toString(), QStringLiteral("one"));
        QCOMPARE(s.ExecuteValue(QStringLiteral("SELECT $1::integer * 2"), {21}).toInt(), 42);
        const int oldPid = s.ServerPid();
        dbs->Admin().Execute(QStringLiteral("SELECT pg_terminate_backend($1)"), {oldPid});
        QCOMPARE(s.ExecuteValue(read, {2}).toString(), QStringLiteral("two"));
        QVERIFY(s.ServerPid() != oldPid);
        QCOMPARE(serverStatements(s), QStringList{read});
        QCOMPARE(s.PreparedStatementCount(), 1);
        // A unit of work on the new session, its first statement kept from before.
        {
            db::Transaction work(s);
            s.Execute(read, {1});
            s.Execute(QStringLiteral("UPDATE dbo.Prep SET Name = $1 WHERE Id = $2"), {QStringLiteral("eins"), 1});
            work.Commit();
        }
        QCOMPARE(s.ExecuteValue(read, {1}).toString(), QStringLiteral("eins"));
        // Disconnected and connected again on purpose: the same.
        s.Disconnect();
        s.Connect();
        QCOMPARE(s.PreparedStatementCount(), 0);
        QCOMPARE(s.ExecuteValue(read, {1}).toString(), QStringLiteral("eins"));
        QCOMPARE(serverStatements(s), QStringList{read});
    }

    // More texts than a session keeps: the list starts again, every statement right.
    void manyTexts()
    {
        db::Connection s;
        qxtest::Configure(s, dbs->CompanyName());
        s.Connect();
        int wrong = 0, most = 0;
        for (int i = 0; i < 900; ++i) {
            if (s.ExecuteValue(QStringLiteral("SELECT $1::integer + %1").arg(i), {i}).toInt() != 2 * i)
                ++wrong;
            most = qMax(most, s.PreparedStatementCount());
        }
        QCOMPARE(wrong, 0);
        QVERIFY(most < 900);
        const qsizetype held = serverStatements(s).size();
        QVERIFY(held <= most);
        QCOMPARE(held, qsizetype(s.PreparedStatementCount()));
    }
};

QX_TEST_CLASS(TstPrepared)
#include "tst_prepared.moc"
