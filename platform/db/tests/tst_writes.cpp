// Writes happen once: the link to the server broken before a write, on the way to the
// server, or after the server has committed it and before its reply arrives, for each
// kind of write (a procedure call, a table's post, ExecSQL, a unit of work of several
// rows); and reads, which may run again. Each case says how many rows the server holds
// afterwards and what the caller was told.

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "tests/support/LinkCutter.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

namespace {

// Units of work: Unit of scripts (the simple protocol); UnitBound of bound statements, whose
// BEGIN rides with the first and the transaction's id is asked after each in the same round
// trip (UnitBoundFirst: the link broken at that first statement); UnitReadThenScript a bound
// read (the id then: none yet) followed by a script that writes.
enum Kind { Proc, ProcReadBack, TableInsert, TableEdit, TableDelete, Exec, ExecReadBack, Unit, UnitBound, UnitBoundFirst,
            UnitReadThenScript, Read, StableProc, ViewThatWrites };
enum When { Killed, CutBefore, CutAfterReply };

} // namespace

class TstWrites : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    db::Connection& c() { return dbs->Company(); }
    int count(const QString& where) { return c().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Once WHERE ") + where).toInt(); }

    // A connection that reconnects and asks for the statement again, as the program's data
    // modules do, with an error hook that would let any failure pass.
    void configure(db::Connection& w, int* lost)
    {
        qxtest::Configure(w, dbs->CompanyName());
        w.OnConnectionLost = [lost](db::Connection& conn, db::LostCause, QObject*, db::RetryMode& mode) {
            ++*lost;
            conn.Disconnect();
            conn.Connect();
            mode = db::RetryMode::ReconnectExecute;
        };
        w.OnError = [](db::Connection&, db::Error&, bool& fail) { fail = false; };
    }
    // Such a connection through the relay, which breaks the link at the next wait for the
    // disk (the wait's own log message).
    void throughCutterAtTheWait(db::Connection& w, qxtest::LinkCutter& cutter, int* lost)
    {
        configure(w, lost);
        w.SetServer(cutter.Host());
        w.SetPort(cutter.Port());
        w.Connect();
        cutter.Arm(QByteArrayLiteral("qx.durable"), qxtest::LinkCutter::When::Before);
    }

private slots:
    void initTestCase()
    {
        dbs = std::make_unique<qxtest::TestDatabases>();
        c().ExecSQL(QStringLiteral(R"SQL(
            CREATE TABLE dbo.Once (Code text PRIMARY KEY, Name text NOT NULL, Amount dbo.money4 NOT NULL DEFAULT 0);
            -- Creates a row with a known key; a second call for the same key says it exists.
            CREATE FUNCTION dbo.New_Once(Code text, Name text, OUT return_value integer) LANGUAGE plpgsql AS $$
            BEGIN
                IF EXISTS (SELECT 1 FROM dbo.Once o WHERE o.Code = New_Once.Code) THEN
                    return_value := -2;
                    RETURN;
                END IF;
                INSERT INTO dbo.Once (Code, Name) VALUES (New_Once.Code, New_Once.Name);
                return_value := 1;
            END $$;
            CREATE FUNCTION dbo.OnceCount() RETURNS integer STABLE LANGUAGE sql AS $$ SELECT count(*)::int FROM dbo.Once $$;
            -- A view that writes whenever it is read: its text shows no call.
            CREATE FUNCTION dbo.Bump() RETURNS integer LANGUAGE plpgsql AS $$
            BEGIN
                INSERT INTO dbo.Once (Code, Name) VALUES ('b' || (SELECT count(*) FROM dbo.Once), 'bumped');
                RETURN 1;
            END $$;
            CREATE VIEW dbo.BumpView AS SELECT dbo.Bump() AS n;
        )SQL"));
    }
    void cleanupTestCase() { dbs.reset(); }
    void init() { c().ExecSQL(QStringLiteral("TRUNCATE dbo.Once")); }

    void writesHappenOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("when");
        QTest::addColumn<QString>("told");     // saved, not saved, unknown
        QTest::addColumn<int>("rows");         // rows of the write's kind on the server afterwards
        QTest::addColumn<int>("returned");     // what the call returned, when it returned
        // Killed while idle: found before the write is sent, so it runs once after the reconnect.
        QTest::newRow("procedure, killed before") << int(Proc) << int(Killed) << "saved" << 1 << 1;
        QTest::newRow("table insert, killed before") << int(TableInsert) << int(Killed) << "saved" << 1 << 0;
        QTest::newRow("table edit, killed before") << int(TableEdit) << int(Killed) << "saved" << 1 << 0;
        QTest::newRow("table delete, killed before") << int(TableDelete) << int(Killed) << "saved" << 0 << 0;
        QTest::newRow("ExecSQL, killed before") << int(Exec) << int(Killed) << "saved" << 1 << 1;
        QTest::newRow("unit of work, killed before") << int(Unit) << int(Killed) << "saved" << 2 << 0;
        QTest::newRow("unit of bound statements, killed before") << int(UnitBound) << int(Killed) << "saved" << 2 << 0;
        QTest::newRow("view that writes, killed before") << int(ViewThatWrites) << int(Killed) << "saved" << 1 << 1;
        // Lost on the way: never run on the server, never repeated by the program.
        QTest::newRow("procedure, cut before") << int(Proc) << int(CutBefore) << "unknown" << 0 << 0;
        QTest::newRow("procedure with read-back, cut before") << int(ProcReadBack) << int(CutBefore) << "not saved" << 0 << 0;
        QTest::newRow("table insert, cut before") << int(TableInsert) << int(CutBefore) << "not saved" << 0 << 0;
        QTest::newRow("table edit, cut before") << int(TableEdit) << int(CutBefore) << "not saved" << 0 << 0;
        QTest::newRow("table delete, cut before") << int(TableDelete) << int(CutBefore) << "not saved" << 1 << 0;
        QTest::newRow("ExecSQL, cut before") << int(Exec) << int(CutBefore) << "unknown" << 0 << 0;
        QTest::newRow("ExecSQL with read-back, cut before") << int(ExecReadBack) << int(CutBefore) << "not saved" << 0 << 0;
        QTest::newRow("unit of work, commit cut before") << int(Unit) << int(CutBefore) << "not saved" << 0 << 0;
        QTest::newRow("unit of bound statements, commit cut before") << int(UnitBound) << int(CutBefore) << "not saved" << 0 << 0;
        QTest::newRow("unit of bound statements, its first cut before") << int(UnitBoundFirst) << int(CutBefore) << "not saved" << 0 << 0;
        QTest::newRow("unit reading, then a script, commit cut before") << int(UnitReadThenScript) << int(CutBefore) << "not saved" << 0 << 0;
        QTest::newRow("view that writes, cut before") << int(ViewThatWrites) << int(CutBefore) << "unknown" << 0 << 0;
        // Committed on the server, the reply lost: saved once; told so where it can be read back.
        QTest::newRow("procedure, cut after the reply") << int(Proc) << int(CutAfterReply) << "unknown" << 1 << 0;
        QTest::newRow("procedure with read-back, cut after the reply") << int(ProcReadBack) << int(CutAfterReply) << "saved" << 1 << 1;
        QTest::newRow("table insert, cut after the reply") << int(TableInsert) << int(CutAfterReply) << "saved" << 1 << 0;
        QTest::newRow("table edit, cut after the reply") << int(TableEdit) << int(CutAfterReply) << "saved" << 1 << 0;
        QTest::newRow("table delete, cut after the reply") << int(TableDelete) << int(CutAfterReply) << "saved" << 0 << 0;
        QTest::newRow("ExecSQL, cut after the reply") << int(Exec) << int(CutAfterReply) << "unknown" << 1 << 0;
        QTest::newRow("ExecSQL with read-back, cut after the reply") << int(ExecReadBack) << int(CutAfterReply) << "saved" << 1 << 1;
        QTest::newRow("unit of work, commit cut after the reply") << int(Unit) << int(CutAfterReply) << "saved" << 2 << 0;
        QTest::newRow("unit of bound statements, commit cut after the reply") << int(UnitBound) << int(CutAfterReply) << "saved" << 2 << 0;
        QTest::newRow("unit of bound statements, its first cut after the reply") << int(UnitBoundFirst) << int(CutAfterReply) << "not saved" << 0 << 0;
        QTest::newRow("unit reading, then a script, commit cut after the reply") << int(UnitReadThenScript) << int(CutAfterReply) << "saved" << 1 << 0;
        QTest::newRow("view that writes, cut after the reply") << int(ViewThatWrites) << int(CutAfterReply) << "unknown" << 1 << 0;
        // Reads run again.
        QTest::newRow("read, cut after the reply") << int(Read) << int(CutAfterReply) << "saved" << 1 << 1;
        QTest::newRow("stable function, cut after the reply") << int(StableProc) << int(CutAfterReply) << "saved" << 1 << 1;
    }
    void writesHappenOnce()
    {
        QFETCH(int, kind);
        QFETCH(int, when);
        QFETCH(QString, told);
        QFETCH(int, rows);
        QFETCH(int, returned);
        if (kind == TableEdit || kind == TableDelete || kind == Read || kind == StableProc)
            c().ExecSQL(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'old')"));

        // Killed: the session ended by the server; cut: the link broken by a stand-in network.
        qxtest::LinkCutter cutter(qxtest::LinkCutter::Via::Socket);  // the superuser's own path, relayed
        db::Connection w;
        int lost = 0;
        configure(w, &lost);
        if (when != Killed) {
            w.SetServer(cutter.Host());
            w.SetPort(cutter.Port());
        }
        w.Connect();

        // What each kind does, made ready before the link breaks.
        db::StoredProc sp(&w);
        db::Table t(&w);
        db::Query q(&w);
        QByteArray marker;
        const auto newRow = [](auto& call) {
            call.ParamByName(u"Code").SetAsString(QStringLiteral("k1"));
            call.ParamByName(u"Name").SetAsString(QStringLiteral("new"));
        };
        switch (kind) {
        case Proc:
        case ProcReadBack:
            sp.SetStoredProcName(QStringLiteral("New_Once"));
            newRow(sp);
            if (kind == ProcReadBack)
                sp.SetReadBack(db::SqlText("SELECT 1 AS return_value FROM dbo.Once WHERE Code = :Code"));
            marker = "\"new_once\"(";
            break;
        case StableProc:
            sp.SetStoredProcName(QStringLiteral("OnceCount"));
            sp.Prepare();
            marker = "\"oncecount\"(";
            break;
        case TableInsert:
        case TableEdit:
        case TableDelete:
            t.SetTableName(QStringLiteral("Once"));
            t.Open();
            marker = kind == TableInsert ? "INSERT INTO" : kind == TableEdit ? "UPDATE " : "DELETE FROM";
            break;
        case Exec:
        case ExecReadBack:
            q.SetSQL(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES (:Code, :Name)"));
            newRow(q);
            if (kind == ExecReadBack)
                q.SetReadBack(db::SqlText("SELECT 1 FROM dbo.Once WHERE Code = :Code AND Name = :Name"));
            marker = "INSERT INTO";
            break;
        case Unit:
        case UnitBound:
        case UnitReadThenScript:
            marker = "COMMIT";
            break;
        case UnitBoundFirst:
            marker = "VALUES ($1, $2)";
            break;
        case Read:
            q.SetSQL(QStringLiteral("SELECT Code FROM dbo.Once ORDER BY Code"));
            marker = "ORDER BY Code";
            break;
        case ViewThatWrites:
            q.SetSQL(QStringLiteral("SELECT n FROM dbo.BumpView"));
            marker = "BumpView";
            break;
        }
        if (kind == Proc || kind == ProcReadBack)
            sp.Prepare();

        if (when == Killed)
            dbs->Admin().Execute(QStringLiteral("SELECT pg_terminate_backend($1, 5000)"), {w.ServerPid()});
        else
            cutter.Arm(marker, when == CutBefore ? qxtest::LinkCutter::When::Before : qxtest::LinkCutter::When::AfterReply);

        QString got = QStringLiteral("saved");
        int value = 0;
        try {
            switch (kind) {
            case Proc:
            case ProcReadBack:
            case StableProc:
                sp.ExecProc();
                value = sp.ReturnValue().toInt();
                break;
            case TableInsert:
                t.Append();
                t.FieldByName(u"Code").SetAsString(QStringLiteral("k1"));
                t.FieldByName(u"Name").SetAsString(QStringLiteral("new"));
                t.Post();
                QCOMPARE(t.FieldByName(u"Amount").AsCurrency(), Currency(0));  // the server's default, read back
                break;
            case TableEdit:
                t.Edit();
                t.FieldByName(u"Name").SetAsString(QStringLiteral("new"));
                t.Post();
                break;
            case TableDelete:
                t.Delete();
                break;
            case Exec:
            case ExecReadBack:
                q.ExecSQL();
                value = int(q.RowsAffected());
                break;
            case Unit: {
                db::Transaction unit(w);
                w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'new')"));
                w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k2', 'new')"));
                unit.Commit();
                break;
            }
            case UnitBound:
            case UnitBoundFirst: {
                db::Transaction unit(w);
                w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ($1, $2)"), {QStringLiteral("k1"), QStringLiteral("new")});
                w.Execute(QStringLiteral("INSERT INTO dbo.Once (Name, Code) VALUES ($1, $2)"), {QStringLiteral("new"), QStringLiteral("k2")});
                unit.Commit();
                break;
            }
            case UnitReadThenScript: {
                db::Transaction unit(w);
                QCOMPARE(w.ExecuteValue(QStringLiteral("SELECT count(*)::int FROM dbo.Once WHERE Code = $1"), {QStringLiteral("k1")}).toInt(), 0);
                w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'new')"));
                unit.Commit();
                break;
            }
            case Read:
            case ViewThatWrites:
                q.Open();
                value = q.RecordCount();
                break;
            }
        } catch (const db::Error& e) {
            got = e.IsOutcomeUnknown() ? QStringLiteral("unknown")
                : e.IsWriteNotDone()   ? QStringLiteral("not saved")
                                       : QStringLiteral("error %1: %2").arg(e.SqlState(), e.Message());
            QVERIFY(e.IsConnectionFailure());
        }
        QCOMPARE(got, told);
        QCOMPARE(lost, 1);
        if (when != Killed)
            QCOMPARE(cutter.Cuts(), 1);
        if (got == u"saved" && returned != 0)
            QCOMPARE(value, returned);
        // The rows of the write's kind.
        switch (kind) {
        case TableEdit:
            QCOMPARE(count(QStringLiteral("Name = 'new'")), rows);
            break;
        case TableDelete:
        case Read:
        case StableProc:
            QCOMPARE(count(QStringLiteral("Code = 'k1'")), rows);
            break;
        case ViewThatWrites:
            QCOMPARE(count(QStringLiteral("Name = 'bumped'")), rows);
            break;
        default:
            QCOMPARE(count(QStringLiteral("Name = 'new'")), rows);
            break;
        }
        // The connection works on.
        QCOMPARE(w.ExecScalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }

    // A unit of work whose session ends between its statements: nothing of it is saved, and
    // what the unit goes on to do is refused rather than run outside it.
    void unitDiesWithItsLink()
    {
        db::Connection w;
        int lost = 0;
        configure(w, &lost);
        w.Connect();
        QString told;
        try {
            db::Transaction unit(w);
            w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'new')"));
            dbs->Admin().Execute(QStringLiteral("SELECT pg_terminate_backend($1, 5000)"), {w.ServerPid()});
            try {
                w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k2', 'new')"));
            } catch (const db::Error& e) {
                told = e.IsWriteNotDone() ? QStringLiteral("not saved") : e.Message();
            }
            // A caller that goes on regardless: refused, not run on the new session.
            QVERIFY_THROWS_EXCEPTION(db::Error, w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k3', 'new')")));
            QVERIFY_THROWS_EXCEPTION(db::Error, db::Transaction inner(w));
            unit.Commit();
            QFAIL("the unit committed");
        } catch (const db::Error& e) {
            QVERIFY(e.IsWriteNotDone());
        }
        QCOMPARE(told, QStringLiteral("not saved"));
        QCOMPARE(lost, 1);
        QCOMPARE(count(QStringLiteral("true")), 0);
        // Once the unit is over the connection works on.
        db::Transaction next(w);
        w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k4', 'new')"));
        next.Commit();
        QCOMPARE(count(QStringLiteral("true")), 1);
    }

    // A unit whose commit does not wait for the disk (CommitFlush::AfterLocks): the setting
    // is its transaction's alone, given back when it commits, rolls back or fails, and left
    // alone by a nested unit; Commit() returns once the server's log is flushed through the
    // commit; a wait that cannot tell raises (the rows are there, the caller is not told
    // they are saved) and is not run again on the new link.
    void commitAfterTheLocksWaitsForTheDisk()
    {
        const auto setting = [](db::Connection& k) { return k.ExecScalar(QStringLiteral("SELECT current_setting('synchronous_commit')")).toString(); };
        const auto flushedThrough = [](db::Connection& k, const QString& lsn) {
            return k.ExecuteValue(QStringLiteral("SELECT pg_current_wal_flush_lsn() >= $1::pg_lsn"), {lsn}).toBool();
        };
        QString written;
        {
            db::Transaction unit(c(), db::CommitFlush::AfterLocks);
            QCOMPARE(setting(c()), QStringLiteral("off"));
            {
                db::Transaction inner(c(), db::CommitFlush::AfterLocks);
                c().Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'new')"));
                inner.Commit();
            }
            QCOMPARE(setting(c()), QStringLiteral("off"));
            written = c().ExecScalar(QStringLiteral("SELECT pg_current_wal_insert_lsn()::text")).toString();
            unit.Commit();
        }
        // The log was on disk through the unit's rows when Commit() returned (the server's
        // own writer flushes an unwaited commit only within its delay, 200 ms).
        QVERIFY(flushedThrough(c(), written));
        QCOMPARE(setting(c()), QStringLiteral("on"));
        QCOMPARE(count(QStringLiteral("Code = 'k1'")), 1);
        {
            db::Transaction unit(c(), db::CommitFlush::AfterLocks);
            c().Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k2', 'new')"));
        }   // left without Commit: rolled back
        QCOMPARE(setting(c()), QStringLiteral("on"));
        try {
            db::Transaction unit(c(), db::CommitFlush::AfterLocks);
            c().Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'again')"));
            QFAIL("a duplicate key passed");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("23505"));
        }
        QCOMPARE(setting(c()), QStringLiteral("on"));
        QCOMPARE(count(QStringLiteral("true")), 1);

        // The link broken on the way to the wait: told as a failure whose outcome is unknown.
        qxtest::LinkCutter cutter(qxtest::LinkCutter::Via::Socket);
        db::Connection w;
        int lost = 0;
        throughCutterAtTheWait(w, cutter, &lost);
        QString told = QStringLiteral("told saved");
        try {
            db::Transaction unit(w, db::CommitFlush::AfterLocks);
            w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k3', 'new')"));
            unit.Commit();
        } catch (const db::Error& e) {
            QVERIFY(e.IsConnectionFailure());
            told = e.IsOutcomeUnknown() ? QStringLiteral("unknown") : e.Message();
        }
        QCOMPARE(told, QStringLiteral("unknown"));
        QTRY_COMPARE(cutter.Cuts(), 1);   // counted just after the relay closed the link
        QCOMPARE(lost, 0);   // no new link asked for to run the wait again
        QCOMPARE(count(QStringLiteral("Code = 'k3'")), 1);   // committed, though not told so
    }

    // A unit committed with a write of its own after it (the action's activity row): the
    // write runs after the unit's COMMIT, and with the flush deferred its own flush is the
    // wait (no further wait asked for); a write that reports no commit leaves the wait to
    // run as before; in a nested unit the write runs inside the outer transaction.
    void commitWithAWriteOfItsOwn()
    {
        qxtest::LinkCutter cutter(qxtest::LinkCutter::Via::Socket);
        db::Connection w;
        int lost = 0;
        throughCutterAtTheWait(w, cutter, &lost);   // any wait of its own breaks the link
        QString written;
        QString seen;
        {
            db::Transaction unit(w, db::CommitFlush::AfterLocks);
            w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('w1', 'unit')"));
            unit.Commit([&] {
                seen = w.ExecScalar(QStringLiteral("SELECT current_setting('synchronous_commit') || '/' || "
                                                   "(SELECT count(*) FROM dbo.Once WHERE Code = 'w1')")).toString();
                db::Transaction own(w);
                w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('w2', 'activity')"));
                written = w.ExecScalar(QStringLiteral("SELECT pg_current_wal_insert_lsn()::text")).toString();
                own.Commit();
                return true;
            });
        }
        QCOMPARE(seen, QStringLiteral("on/1"));   // after the unit's commit, its setting given back
        QVERIFY(c().ExecuteValue(QStringLiteral("SELECT pg_current_wal_flush_lsn() >= $1::pg_lsn"), {written}).toBool());
        QCOMPARE(cutter.Cuts(), 0);
        QCOMPARE(count(QStringLiteral("Code IN ('w1', 'w2')")), 2);
        // Nested: the write inside the outer unit, undone with it.
        {
            db::Transaction outer(w);
            {
                db::Transaction unit(w, db::CommitFlush::AfterLocks);
                w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('w3', 'unit')"));
                unit.Commit([&] {
                    seen = w.InTransaction() ? QStringLiteral("inside") : QStringLiteral("outside");
                    w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('w4', 'activity')"));
                    return true;
                });
            }
        }   // rolled back
        QCOMPARE(seen, QStringLiteral("inside"));
        QCOMPARE(count(QStringLiteral("Code IN ('w3', 'w4')")), 0);
        // A write that did not commit: the wait runs (and here breaks the link, told as unknown).
        QString told = QStringLiteral("told saved");
        try {
            db::Transaction unit(w, db::CommitFlush::AfterLocks);
            w.Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('w5', 'unit')"));
            unit.Commit([] { return false; });
        } catch (const db::Error& e) {
            told = e.IsOutcomeUnknown() ? QStringLiteral("unknown") : e.Message();
        }
        QCOMPARE(told, QStringLiteral("unknown"));
        QTRY_COMPARE(cutter.Cuts(), 1);
        QCOMPARE(lost, 0);
    }

    // A commit that fails on a live link: the work deferred to the commit cancelled by the
    // session's own cancel or stopped by a lock timeout on a row another session holds, or
    // a cancel landing on the commit's own question for the transaction's id (asked when
    // the unit's statements were scripts; here the question's function is shadowed by one
    // that cancels). The error reaches the caller as the server's, nothing is saved, and
    // the connection takes the next statement and unit at once, in both forms of commit.
    void commitCancelledLeavesTheConnectionUsable_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("flushAfter");
        QTest::addColumn<QString>("state");
        QTest::newRow("deferred work cancelled") << "cancel" << false << "57014";
        QTest::newRow("deferred work cancelled, flush after the locks") << "cancel" << true << "57014";
        QTest::newRow("lock timeout at the commit") << "lock" << false << "55P03";
        QTest::newRow("lock timeout at the commit, flush after the locks") << "lock" << true << "55P03";
        QTest::newRow("the commit's question cancelled") << "question" << false << "57014";
    }
    void commitCancelledLeavesTheConnectionUsable()
    {
        QFETCH(QString, cause);
        QFETCH(bool, flushAfter);
        QFETCH(QString, state);
        c().ExecSQL(QStringLiteral(R"SQL(
            CREATE TABLE IF NOT EXISTS dbo.AtCommit (Code text PRIMARY KEY);
            INSERT INTO dbo.AtCommit VALUES ('held') ON CONFLICT DO NOTHING;
            -- At the commit: a cancel of the session's own statement, or an update of the
            -- row another session holds.
            CREATE OR REPLACE FUNCTION dbo.AtCommitWork() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
                IF NEW.Name = 'cancel' THEN
                    PERFORM pg_cancel_backend(pg_backend_pid());
                    PERFORM pg_sleep(5);
                ELSE
                    UPDATE dbo.AtCommit SET Code = Code WHERE Code = 'held';
                END IF;
                RETURN NULL;
            END $$;
            DROP TRIGGER IF EXISTS AtCommit ON dbo.Once;
            CREATE CONSTRAINT TRIGGER AtCommit AFTER INSERT ON dbo.Once DEFERRABLE INITIALLY DEFERRED
                FOR EACH ROW WHEN (NEW.Code LIKE 'c%' AND NEW.Name IN ('cancel', 'lock')) EXECUTE FUNCTION dbo.AtCommitWork();
            CREATE OR REPLACE FUNCTION dbo.pg_current_xact_id_if_assigned() RETURNS text LANGUAGE plpgsql AS $$
            BEGIN
                PERFORM pg_cancel_backend(pg_backend_pid());
                PERFORM pg_sleep(5);
                RETURN NULL;
            END $$;
        )SQL"));
        db::Connection holder;
        qxtest::Configure(holder, dbs->CompanyName());
        holder.Connect();
        holder.Execute(QStringLiteral("BEGIN"));
        holder.Execute(QStringLiteral("SELECT 1 FROM dbo.AtCommit WHERE Code = 'held' FOR UPDATE"));
        QString got;
        try {
            db::Transaction unit(c(), flushAfter ? db::CommitFlush::AfterLocks : db::CommitFlush::Flushed);
            if (cause == u"question") {
                c().Execute(QStringLiteral("SET LOCAL search_path = dbo, pg_catalog"));
                c().Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('c1', 'question')"));
            } else {
                c().Execute(QStringLiteral("SET LOCAL lock_timeout = '200ms'"));
                c().Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('c1', $1)"), {cause});
            }
            unit.Commit();
            QFAIL("committed");
        } catch (const db::Error& e) {
            got = e.SqlState();
        }
        holder.Execute(QStringLiteral("ROLLBACK"));
        QCOMPARE(got, state);
        QVERIFY(!c().InTransaction());
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT 1")).toInt(), 1);
        QCOMPARE(count(QStringLiteral("true")), 0);
        {
            db::Transaction next(c());
            c().Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'next')"));
            next.Commit();
        }
        QCOMPARE(count(QStringLiteral("Code = 'k1'")), 1);
        c().ExecSQL(QStringLiteral("DROP TRIGGER AtCommit ON dbo.Once; DROP FUNCTION dbo.pg_current_xact_id_if_assigned()"));
    }

    // COMMIT after a failed statement would roll back and report success.
    void commitAfterAFailureRaises()
    {
        db::Transaction unit(c());
        c().Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'new')"));
        QVERIFY_THROWS_EXCEPTION(db::Error, c().Execute(QStringLiteral("INSERT INTO dbo.Once (Code, Name) VALUES ('k1', 'again')")));
        try {
            unit.Commit();
            QFAIL("committed");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("25P02"));
        }
        QVERIFY(!c().InTransaction());
        QCOMPARE(count(QStringLiteral("true")), 0);
    }
};

QX_TEST_CLASS(TstWrites)
#include "tst_writes.moc"
