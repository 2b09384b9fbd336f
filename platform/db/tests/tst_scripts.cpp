// The database builder and upgrade runner on small layouts of their own: the layout's
// faults, the levels recorded, what an upgrade runs and what it never runs twice, its
// backup, and an upgrade that fails leaving the database as it was.

#include "platform/db/Scripts.h"
#include "platform/localserver/LocalServer.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Missing parent folders are made first, so a caller may name a path such as
// company/migrations/0002_names/1_column.sql before its folder exists. Truncate makes a second
// call on one path replace the file, which is how the tests below "release" a changed layer. The
// file is closed as f leaves scope, so the text is on disk before the caller reads the layout.
void write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Taken from the server's own program folder, the same one the upgrade test takes pg_restore from,
// so the archive is written and read by programs of one installation.
QString pgDump() { return localsrv::LocalServer::PgBinDir() + QStringLiteral("/pg_dump"); }

// A company layout of the fewest files: the level tables, one table of data, a function of
// the common layer and one of the company's.
void baseLayout(const QString& root)
{
    // Layer files are written so that they can run again: IF NOT EXISTS and OR REPLACE let an
    // upgrade repeat them on a database that already has these objects. The migration below puts
    // its tables into dbo without creating the schema itself.
    write(root + QStringLiteral("/common/layer/000_base.sql"),
          QStringLiteral("CREATE SCHEMA IF NOT EXISTS dbo;\n"
                         "CREATE OR REPLACE FUNCTION dbo.Twice(n integer) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 2 * n';\n"));
    // Plain CREATE TABLE and INSERT, unlike the layer: a second run on the same database would
    // fail on the existing tables. The single row 'a' is what the tests count from, so ItemCount()
    // is 1 after a build.
    write(root + QStringLiteral("/company/migrations/0001_base.sql"),
          QStringLiteral("CREATE TABLE dbo.VerUpdH (UpdID serial PRIMARY KEY, AppVer text NOT NULL, DBVer varchar(20),\n"
                         "                         UpdDate timestamp NOT NULL DEFAULT now());\n"
                         "CREATE TABLE dbo.VerUpdD (RID serial PRIMARY KEY, UpdHID integer NOT NULL REFERENCES dbo.VerUpdH (UpdID),\n"
                         "                         LastPatchID integer NOT NULL, PatchNu text);\n"
                         "CREATE TABLE dbo.Item (Code text PRIMARY KEY);\n"
                         "INSERT INTO dbo.Item VALUES ('a');\n"));
    // The function reads dbo.Item, and PostgreSQL by default checks an SQL function's body when it
    // is created, so the migration has to come first. Later replacements must keep the bigint
    // result, because CREATE OR REPLACE refuses to change a return type.
    write(root + QStringLiteral("/company/layer/010_items.sql"),
          QStringLiteral("CREATE OR REPLACE FUNCTION dbo.ItemCount() RETURNS bigint LANGUAGE sql AS 'SELECT count(*) FROM dbo.Item';\n"));
}

} // namespace

// Each test writes a layout into a temporary folder, reads it with db::Scripts and, where one is
// needed, builds a database under the one shared name. The tests that upgrade then change the
// layout's files and read it again with a new db::Scripts, as a later release would. Since the
// name is shared, the tests cannot run side by side, and cleanup() has to free it between them.
class TstScripts : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    // The row "the backup fails" in aFailedUpgradeChangesNothing_data spells this name out again,
    // so the two must be changed together.
    const QString name = QStringLiteral("t_test_platform_db_scripts");

    // Usable only between initTestCase() and the reset in cleanupTestCase(), as it dereferences
    // dbs.
    db::Connection& admin() { return dbs->Admin(); }
    // Gives the caller a new session of its own on the built database. PostgreSQL does not drop a
    // database that has sessions on it unless forced, so the session should end before the drop:
    // at the end of the test, or by reset() when the test itself drops.
    std::unique_ptr<db::Connection> open()
    {
        auto c = std::make_unique<db::Connection>();
        qxtest::Configure(*c, name);
        c->Connect();
        return c;
    }
    // Puts the recorded history into one comparable text, in the order the rows were added: level
    // 1 recorded by 9.1 and level 2 by 9.2 read "9.1:1,9.2:2". A level recorded twice would show
    // up as a further entry.
    QString levels(db::Connection& c)
    {
        return c.ExecScalar(QStringLiteral("SELECT string_agg(h.AppVer || ':' || d.PatchNu, ',' ORDER BY d.RID) "
                                           "FROM dbo.VerUpdD d JOIN dbo.VerUpdH h ON h.UpdID = d.UpdHID"))
            .toString();
    }

private slots:
    void initTestCase() { dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("scripts")); }
    void cleanupTestCase()
    {
        // The drop goes through admin(), so it has to come before dbs is released.
        db::DropDatabase(admin(), name);
        dbs.reset();
    }
    // Qt Test calls this after every test function and every data row, also when a check failed
    // and the test returned early. It therefore runs after tests that built nothing too, such as
    // the refused layouts, and relies on the drop accepting an absent database.
    void cleanup() { db::DropDatabase(admin(), name); }

    void faultyLayoutsAreRefused_data()
    {
        QTest::addColumn<QStringList>("entries");   // under company/migrations; a trailing "/" is a folder
        QTest::addColumn<QString>("error");
        QTest::newRow("no migrations") << QStringList{} << "no migrations";
        QTest::newRow("three digits") << QStringList{"0001_a.sql", "002_b.sql"} << "is named NNNN_name";
        QTest::newRow("not sql") << QStringList{"0001_a.sql", "0002_b.txt"} << "is named NNNN_name";
        // Here write() makes a folder called 0001_a.sql with x.sql inside: the name has the form
        // of a file, but the entry is a folder.
        QTest::newRow("folder named as a file") << QStringList{"0001_a.sql/x.sql"} << "is named NNNN_name";
        QTest::newRow("empty folder") << QStringList{"0001_a/"} << "has no *.sql";
        QTest::newRow("two of one level") << QStringList{"0001_a.sql", "0002_b.sql", "0002_c.sql"}
                                          << "two migrations of level 2: 0002_b.sql and 0002_c.sql";
        // Levels 1 and 3 leave a gap at 2. The message names the last level before the gap and its
        // file.
        QTest::newRow("a level left out") << QStringList{"0001_a.sql", "0003_c.sql"} << "the level after 1 (0001_a.sql) is missing";
    }
    void faultyLayoutsAreRefused()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, error);
        QTemporaryDir root;
        baseLayout(root.path());
        // The base migration goes, so that the row's entries are the only migrations; left in, it
        // would be a second level 1 beside 0001_a.sql. The folder itself stays, which gives the
        // row "no migrations" an empty one.
        QFile::remove(root.filePath(QStringLiteral("company/migrations/0001_base.sql")));
        for (const QString& e : entries) {
            if (e.endsWith(u'/'))
                QDir().mkpath(root.filePath(QStringLiteral("company/migrations/") + e));
            else
                write(root.filePath(QStringLiteral("company/migrations/") + e), QStringLiteral("SELECT 1;"));
        }
        try {
            // The constructor alone has to refuse the layout. No database is involved, so a faulty
            // release is found before anything is touched.
            db::Scripts s(root.path(), QStringLiteral("company"));
            QFAIL("the layout was taken");
        } catch (const db::Error& e) {
            QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        }
    }

    void buildRecordsEveryLevel()
    {
        QTemporaryDir root;
        baseLayout(root.path());
        // A migration may be a folder of files, run in name order.
        write(root.filePath(QStringLiteral("company/migrations/0002_names/1_column.sql")),
              QStringLiteral("ALTER TABLE dbo.Item ADD COLUMN Name text;"));
        // This file fills the column that 1_column.sql adds, so it would fail if the two ran in
        // the other order. Row 'a' gets the name 'xa', which is checked below.
        write(root.filePath(QStringLiteral("company/migrations/0002_names/2_data.sql")),
              QStringLiteral("UPDATE dbo.Item SET Name = 'x' || Code;"));
        const db::Scripts s(root.path(), QStringLiteral("company"));
        // Both levels are read from the file names before any database exists.
        QCOMPARE(s.BaseLevel(), 1);
        QCOMPARE(s.Level(), 2);
        s.Build(admin(), name, QStringLiteral("9.1"));
        auto c = open();
        QCOMPARE(s.DatabaseLevel(*c), 2);
        // A build records every migration it ran, not just the last, and all of them under the
        // version passed to Build.
        QCOMPARE(levels(*c), QStringLiteral("9.1:1,9.1:2"));
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT Name FROM dbo.Item")).toString(), QStringLiteral("xa"));
        // Calls both layers at once: ItemCount() of the company layer gives 1, and Twice() of the
        // common layer makes it 2. The cast is needed because count(*) is bigint and Twice takes
        // integer.
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT dbo.Twice(dbo.ItemCount()::integer)")).toInt(), 2);
        QVERIFY(s.IsCurrent(*c, QStringLiteral("9.1")));
        QVERIFY(!s.IsCurrent(*c, QStringLiteral("9.2")));   // another program version has no row yet

        // A faulty file, or one that ends the transaction, leaves no database behind.
        c.reset();
        const std::pair<const char*, const char*> faults[] = {
            {"SELECT nosuchfunction();", "company/layer/020_bad.sql: function nosuchfunction() does not exist"},
            {"COMMIT;", "company/layer/020_bad.sql: a script may not end the transaction it runs in"}};
        // Both passes write the same 020_bad.sql, so the second fault replaces the first. The drop
        // inside the loop removes the good database on the first pass; without it the name would
        // be taken, and the final check could not tell a leftover from the earlier build.
        for (const auto& [text, error] : faults) {
            write(root.filePath(QStringLiteral("company/layer/020_bad.sql")), QString::fromLatin1(text));
            db::DropDatabase(admin(), name);
            try {
                db::Scripts(root.path(), QStringLiteral("company")).Build(admin(), name, QStringLiteral("9.1"));
                QFAIL("built");
            } catch (const db::Error& e) {
                // startsWith holds the message to its form: the file's path within the layout
                // first, then the reason.
                QVERIFY2(e.Message().startsWith(QString::fromLatin1(error)), qPrintable(e.Message()));
            }
            QVERIFY(!db::DatabaseExists(admin(), name));
        }
    }

    void upgradeRunsWhatIsDueOnce()
    {
        QTemporaryDir root, backups;
        baseLayout(root.path());
        db::Scripts(root.path(), QStringLiteral("company")).Build(admin(), name, QStringLiteral("9.1"));
        auto c = open();
        c->ExecSQL(QStringLiteral("INSERT INTO dbo.Item VALUES ('b')"));   // the customer's data

        // The next release: a migration, and a mended function of the layer.
        write(root.filePath(QStringLiteral("company/migrations/0002_more.sql")),
              QStringLiteral("ALTER TABLE dbo.Item ADD COLUMN Qty integer NOT NULL DEFAULT 1;\n"
                             "INSERT INTO dbo.Item (Code, Qty) VALUES ('c', 5);\n"));
        // The new body reads Qty, which exists only after migration 2, so the upgrade has to run
        // its migrations before the layer.
        write(root.filePath(QStringLiteral("company/layer/010_items.sql")),
              QStringLiteral("CREATE OR REPLACE FUNCTION dbo.ItemCount() RETURNS bigint LANGUAGE sql AS 'SELECT sum(Qty) FROM dbo.Item';\n"));
        const db::Scripts s(root.path(), QStringLiteral("company"));
        // Out of date on more than one count: level 2 is not in the database yet, the layer
        // differs, and 9.2 has no row.
        QVERIFY(!s.IsCurrent(*c, QStringLiteral("9.2")));
        db::UpgradeOptions o{QStringLiteral("9.2"), backups.path(), pgDump()};
        const db::UpgradeResult r = s.Upgrade(*c, o);
        QCOMPARE(r.database, name);
        QCOMPARE(r.fromLevel, 1);
        QCOMPARE(r.toLevel, 2);
        // The old entry keeps its version 9.1; only the level this upgrade ran is recorded under
        // 9.2.
        QCOMPARE(levels(*c), QStringLiteral("9.1:1,9.2:2"));
        // Rows 'a' and 'b' take the default quantity 1 and 'c' brings 5, so the sum is 7. The old
        // function would have counted 3.
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT dbo.ItemCount()")).toInt(), 7);
        QVERIFY(s.IsCurrent(*c, QStringLiteral("9.2")));

        // The backup was written first, for its owner only, and holds the data before.
        QVERIFY(QFileInfo(r.backupFile).absolutePath() == QDir(backups.path()).absolutePath());
        // Masks out the owner's bits, leaving the read and write bits of group and others, which
        // must all be off.
        QCOMPARE(QFileInfo(r.backupFile).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFileDevice::Permissions());
        QProcess list;
        // With --file=- pg_restore writes the archive's contents to standard output as a script
        // and needs no database. The table is asked for as "item" because PostgreSQL folds
        // unquoted names to lower case.
        list.start(localsrv::LocalServer::PgBinDir() + QStringLiteral("/pg_restore"),
                   {QStringLiteral("--data-only"), QStringLiteral("--table=item"), QStringLiteral("--file=-"), r.backupFile});
        QVERIFY(list.waitForFinished(60000));
        const QString data = QString::fromUtf8(list.readAllStandardOutput());
        // The column list proves the moment of the backup: it has code alone, while a dump taken
        // after migration 2 would list qty as well.
        QVERIFY2(data.contains(QStringLiteral("COPY dbo.item (code) FROM stdin")), qPrintable(data));

        // Again: nothing is run twice, and the layer changes nothing.
        const db::UpgradeResult again = s.Upgrade(*c, o);
        QCOMPARE(again.fromLevel, 2);
        QCOMPARE(levels(*c), QStringLiteral("9.1:1,9.2:2"));
        // Still 'a', 'b' and 'c'. Migration 2 run again would have failed on its ADD COLUMN.
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Item")).toInt(), 3);
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT dbo.ItemCount()")).toInt(), 7);
        // Two upgrades with the same options must not share a backup file, or the second would
        // overwrite the state saved by the first.
        QVERIFY(again.backupFile != r.backupFile);

        // A layer mended without a migration makes the database out of date until upgraded.
        write(root.filePath(QStringLiteral("company/layer/010_items.sql")),
              QStringLiteral("CREATE OR REPLACE FUNCTION dbo.ItemCount() RETURNS bigint LANGUAGE sql AS 'SELECT 10 * sum(Qty) FROM dbo.Item';\n"));
        const db::Scripts mended(root.path(), QStringLiteral("company"));
        // Level 2 and version 9.2 are both recorded already, so the layer's changed text is the
        // only thing that can make the answer false.
        QVERIFY(!mended.IsCurrent(*c, QStringLiteral("9.2")));
        mended.Upgrade(*c, o);
        QVERIFY(mended.IsCurrent(*c, QStringLiteral("9.2")));
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT dbo.ItemCount()")).toInt(), 70);
    }

    void aFailedUpgradeChangesNothing_data()
    {
        QTest::addColumn<QString>("file");     // written into the layout (relative path)
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");    // the beginning of the error's message
        // The CREATE TABLE succeeds before the division fails, so dbo.Half would remain if the
        // upgrade did not undo the whole file.
        QTest::newRow("a migration fails halfway")
            << "company/migrations/0002_bad.sql" << "CREATE TABLE dbo.Half (x integer);\nSELECT 1 / 0;"
            << "company/migrations/0002_bad.sql: division by zero";
        QTest::newRow("the layer fails") << "company/layer/020_bad.sql" << "SELECT nosuchfunction();"
                                         << "company/layer/020_bad.sql: function nosuchfunction() does not exist";
        // An empty file name adds no faulty script; the test then passes a pg_dump path that does
        // not exist, so the backup is what fails.
        QTest::newRow("the backup fails") << "" << "" << "The backup of " + QStringLiteral("t_test_platform_db_scripts");
    }
    void aFailedUpgradeChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QTemporaryDir root, backups;
        baseLayout(root.path());
        db::Scripts(root.path(), QStringLiteral("company")).Build(admin(), name, QStringLiteral("9.1"));
        auto c = open();
        // Both a migration and a changed layer are due; the fault is one of the files.
        write(root.filePath(QStringLiteral("company/migrations/0002_half.sql")), QStringLiteral("CREATE TABLE dbo.Two (x integer);"));
        // The cast keeps the bigint result; a bare 99 is an integer and the replacement itself
        // would be refused, hiding the fault under test.
        write(root.filePath(QStringLiteral("company/layer/010_items.sql")),
              QStringLiteral("CREATE OR REPLACE FUNCTION dbo.ItemCount() RETURNS bigint LANGUAGE sql AS 'SELECT 99::bigint';\n"));
        if (!file.isEmpty()) {
            // A faulty migration takes level 2, so the good one moves up to 3. Left at 2, the
            // layout would have two migrations of one level and the constructor below would throw
            // outside the try.
            if (file.contains(u"/migrations/"))
                QFile::rename(root.filePath(QStringLiteral("company/migrations/0002_half.sql")),
                              root.filePath(QStringLiteral("company/migrations/0003_half.sql")));
            write(root.filePath(file), text);
        }
        const db::Scripts s(root.path(), QStringLiteral("company"));
        db::UpgradeOptions o{QStringLiteral("9.2"), backups.path(), file.isEmpty() ? QStringLiteral("/nonexistent/pg_dump") : pgDump()};
        try {
            s.Upgrade(*c, o);
            QFAIL("upgraded");
        } catch (const db::Error& e) {
            QVERIFY2(e.Message().startsWith(error), qPrintable(e.Message()));
        }
        // These checks use the session the upgrade failed on, so they also show that it was not
        // left inside an aborted transaction, where PostgreSQL refuses further statements.
        QCOMPARE(s.DatabaseLevel(*c), 1);
        QCOMPARE(levels(*c), QStringLiteral("9.1:1"));
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'dbo' "
                                              "AND tablename IN ('two', 'half')")).toInt(), 0);
        // The old body counts the one row 'a'; 99 would mean that the new layer had stayed.
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT dbo.ItemCount()")).toInt(), 1);
        // The backup is there when it could be written; a failed one leaves no file.
        QCOMPARE(QDir(backups.path()).entryList(QDir::Files).size(), file.isEmpty() ? 0 : 1);
    }

    void databasesItCannotUpgradeAreRefused_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("error");
        // Adds a level 5 under the version row the build made, while the layout has level 1 only.
        QTest::newRow("a later program's") << "INSERT INTO dbo.VerUpdD (UpdHID, LastPatchID, PatchNu) SELECT UpdID, 5, '5' FROM dbo.VerUpdH"
                                           << "is at level 5, made by a later program (this one is at level 1)";
        QTest::newRow("not of this kind") << "DROP TABLE dbo.VerUpdD" << "is not a company database of this program";
    }
    void databasesItCannotUpgradeAreRefused()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, error);
        QTemporaryDir root, backups;
        baseLayout(root.path());
        const db::Scripts s(root.path(), QStringLiteral("company"));
        s.Build(admin(), name, QStringLiteral("9.1"));
        auto c = open();
        c->ExecSQL(spoil);
        try {
            // pg_dump is a working one here, so the empty backup folder checked below means the
            // refusal came before any backup was begun.
            s.Upgrade(*c, {QStringLiteral("9.1"), backups.path(), pgDump()});
            QFAIL("upgraded");
        } catch (const db::Error& e) {
            QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        }
        QVERIFY(QDir(backups.path()).entryList(QDir::Files).isEmpty());
    }

    void aNameReadAsConnectionSettingsIsNotBackedUp()
    {
        QTemporaryDir backups;
        db::Connection c;
        // PostgreSQL's client library reads a database name containing "=" as a connection string,
        // so pg_dump given this name would look for database x on another host. The connection is
        // never opened: the name alone has to be enough for the refusal.
        qxtest::Configure(c, QStringLiteral("host=elsewhere dbname=x"));
        try {
            db::DumpDatabase(c, backups.filePath(QStringLiteral("x.backup")), pgDump());
            QFAIL("dumped");
        } catch (const db::Error& e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Cannot back up a database named")), qPrintable(e.Message()));
        }
        QVERIFY(QDir(backups.path()).entryList(QDir::Files).isEmpty());
    }
};

QX_TEST_CLASS(TstScripts)
#include "tst_scripts.moc"
