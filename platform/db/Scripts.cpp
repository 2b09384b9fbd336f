/*
 * Builds and upgrades PostgreSQL databases from a folder of SQL scripts, and keeps an
 * installation's master and company databases in step. A Scripts object reads the migrations and
 * layer files of one kind; Build and Upgrade both run them through apply inside one transaction,
 * which also records the level and leaves a fingerprint of the layer files on the schema.
 * IsCurrent compares these records with the scripts to tell whether a database can be left alone.
 * UpgradeInstallation takes the master first, reads the company names from it, upgrades those one
 * by one, and in a second pass gives the ones that did not fail the installation's key and
 * business kind.
 */
#include "platform/db/Scripts.h"
#include "platform/db/SealedText.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <sys/stat.h>

namespace db {

namespace {

// Where a kind of database keeps its update level: the table whose presence marks a
// database of the kind, the level, what the program's level check reads for a version
// ($1), and the statements recording a level ($2) under a version ($1).
struct LevelRecord {
    const char* table;
    const char* level;
    const char* check;
    // Run in list order: the first statement makes the version's header row, and the later ones
    // look that row up by $1.
    QList<const char*> record;
};

// The records are function statics, built once, so the returned reference stays valid for the
// whole run. A kind other than the two throws.
const LevelRecord& levelRecord(const QString& kind)
{
    // The level is the highest patch under whatever version, while the check reads the last patch
    // recorded under one version. A database can thus be at the right level and still have no row
    // for the running version. The NOT EXISTS clauses keep a repeated recording from adding a
    // second row.
    static const LevelRecord company{
        "dbo.verupdd",
        "SELECT coalesce(max(LastPatchID), 0) FROM dbo.VerUpdD",
        "SELECT d.PatchNu FROM dbo.VerUpdH h JOIN dbo.VerUpdD d ON h.UpdID = d.UpdHID "
        "WHERE h.AppVer = $1::text ORDER BY d.RID DESC LIMIT 1",
        {"INSERT INTO dbo.VerUpdH (AppVer, DBVer) SELECT $1::text, left($1::text, 20) "
         "WHERE NOT EXISTS (SELECT 1 FROM dbo.VerUpdH h WHERE h.AppVer = $1::text)",
         "INSERT INTO dbo.VerUpdD (UpdHID, LastPatchID, PatchNu) "
         "SELECT h.UpdID, $2::integer, $2::integer::text FROM dbo.VerUpdH h WHERE h.AppVer = $1::text "
         "AND NOT EXISTS (SELECT 1 FROM dbo.VerUpdD d JOIN dbo.VerUpdH x ON x.UpdID = d.UpdHID "
         "                WHERE x.AppVer = $1::text AND d.LastPatchID = $2::integer) "
         "ORDER BY h.UpdID DESC LIMIT 1"}};
    // Here the check goes through dbo.Options, which points at the current version's header. The
    // UPDATE therefore stands last, when the header it takes max(UpdID) of is in place.
    static const LevelRecord master{
        "dbo.updd",
        "SELECT coalesce(max(PatchID), 0) FROM dbo.UpdD",
        "SELECT d.PatchNu FROM dbo.Options o JOIN dbo.UpdH h ON h.UpdID = o.CurVerID "
        "JOIN dbo.UpdD d ON d.UpdHID = h.UpdID WHERE o.AppVer = $1::text ORDER BY d.PatchID DESC LIMIT 1",
        {"INSERT INTO dbo.UpdH (AppVer) SELECT $1::text WHERE NOT EXISTS (SELECT 1 FROM dbo.UpdH h WHERE h.AppVer = $1::text)",
         "INSERT INTO dbo.UpdD (UpdHID, PatchID, PatchNu) SELECT max(h.UpdID), $2::integer, $2::integer::text "
         "FROM dbo.UpdH h WHERE h.AppVer = $1::text ON CONFLICT DO NOTHING",
         "UPDATE dbo.Options SET AppVer = $1::text, CurrPatchID = $2::integer, "
         "CurVerID = (SELECT max(h.UpdID) FROM dbo.UpdH h WHERE h.AppVer = $1::text)"}};
    if (kind == u"company")
        return company;
    if (kind == u"master")
        return master;
    throw Error(QStringLiteral("Unknown kind of database: %1").arg(kind));
}

// The files come back sorted by name, and that is the order they are run in. The sort is by
// character, so 10_b.sql comes before 2_a.sql: numbers in names need leading zeros. A missing
// folder throws; a folder without scripts gives an empty list.
QStringList sqlFiles(const QString& folder)
{
    QDir d(folder);
    if (!d.exists())
        throw Error(QStringLiteral("Script folder not found: %1").arg(folder));
    QStringList out;
    for (const QString& n : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << d.filePath(n);
    return out;
}

// Reads a kind's migrations in rising level order and refuses a folder with a stray entry, an
// empty migration, a doubled level or a gap, so apply can walk the list without checking it again.
QList<Migration> readMigrations(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^([0-9]{4})_[A-Za-z0-9_]+(\\.sql)?$"));
    QDir d(folder);
    if (!d.exists())
        throw Error(QStringLiteral("Script folder not found: %1").arg(folder));
    QMap<int, Migration> byLevel;
    for (const QFileInfo& e : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QRegularExpressionMatch m = name.match(e.fileName());
        // Group 2 is the ".sql" ending, which a file must have and a folder must not. For the file
        // 0012_add.sql isDir is false and the group true, so it passes; the file 0012_add gives
        // false and false, and the folder 0012_add.sql true and true, and both throw.
        if (!m.hasMatch() || e.isDir() == m.hasCaptured(2))
            throw Error(QStringLiteral("%1: a migration is named NNNN_name.sql, or NNNN_name for a folder of them")
                            .arg(e.filePath()));
        Migration mg;
        mg.level = m.captured(1).toInt();
        mg.name = e.fileName();
        mg.files = e.isDir() ? sqlFiles(e.filePath()) : QStringList{e.filePath()};
        if (mg.files.isEmpty())
            throw Error(QStringLiteral("%1: the migration has no *.sql").arg(e.filePath()));
        // Tested before the insert, which would silently replace the first of two entries such as
        // 0007_a.sql and 0007_b.sql.
        if (byLevel.contains(mg.level))
            throw Error(QStringLiteral("%1: two migrations of level %2: %3 and %4")
                            .arg(folder).arg(mg.level).arg(byLevel[mg.level].name, mg.name));
        byLevel.insert(mg.level, mg);
    }
    if (byLevel.isEmpty())
        throw Error(QStringLiteral("%1: no migrations").arg(folder));
    QList<Migration> out = byLevel.values();
    // The map hands the levels out sorted, so comparing neighbours finds a gap: 5, 6, 8 stops at
    // 8, since 6 + 1 is 7. The first level may be any number, which lets old migrations be dropped
    // from the front.
    for (qsizetype i = 1; i < out.size(); ++i)
        if (out[i].level != out[i - 1].level + 1)
            throw Error(QStringLiteral("%1: the level after %2 (%3) is missing; the next is %4")
                            .arg(folder).arg(out[i - 1].level).arg(out[i - 1].name, out[i].name));
    return out;
}

// A connection of the same login to another database.
void connectTo(Connection& c, const Connection& like, const QString& database)
{
    // The settings are copied before the name is set, so that the name given here is the one
    // connected to.
    c.CopySettingsFrom(like);
    c.SetDatabase(database);
    c.Connect();
}

QString backupFileName(const QString& folder, const QString& database, int level)
{
    const QString stem = QStringLiteral("%1_level%2_%3")
                             .arg(database)
                             .arg(level)
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString file = QDir(folder).filePath(stem + QStringLiteral(".backup"));
    // Two backups within one second would share a name; the later one gets _2, then _3, and so on,
    // so an earlier backup is not overwritten.
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = QDir(folder).filePath(QStringLiteral("%1_%2.backup").arg(stem).arg(n));
    return file;
}

} // namespace

// ---------------------------------------------------------------------------------------

Scripts::Scripts(const QString& dbFolder, const QString& kind) : dbFolder_(dbFolder), kind_(kind)
{
    // Called for its exception alone: an unknown kind is reported as such before its folder is
    // looked for.
    levelRecord(kind);  // a kind the program knows
    const QDir root(dbFolder);
    migrations_ = readMigrations(root.filePath(kind + QStringLiteral("/migrations")));
    commonLayer_ = sqlFiles(root.filePath(QStringLiteral("common/layer")));
    layer_ = sqlFiles(root.filePath(kind + QStringLiteral("/layer")));
}

// The common files come first, as in apply. The order is part of LayerStamp, so changing it makes
// databases already stamped count as out of date.
QStringList Scripts::LayerFiles() const { return commonLayer_ + layer_; }

namespace {
QString fingerprint(const QString& root, const QStringList& files)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& f : files) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Cannot read %1").arg(f));
        // The path goes into the hash too, so renaming a file changes the result even when its
        // text is the same. It is taken relative to the root, so the same scripts installed in
        // another folder give the same fingerprint.
        h.addData(QDir(root).relativeFilePath(f).toUtf8());
        h.addData(file.readAll());
    }
    return QString::fromLatin1(h.result().toHex());
}
} // namespace

// Covers all the scripts, migrations included, whereas LayerStamp covers just the layer files and
// is the one kept in the database.
QString Scripts::Stamp() const
{
    QStringList files = commonLayer_;
    for (const Migration& m : migrations_)
        files << m.files;
    return fingerprint(dbFolder_, files + layer_);
}

QString Scripts::LayerStamp() const { return QStringLiteral("layer ") + fingerprint(dbFolder_, LayerFiles()); }

int Scripts::DatabaseLevel(Connection& c) const
{
    const LevelRecord& r = levelRecord(kind_);
    // to_regclass gives null for a table that does not exist instead of an error, so a foreign or
    // empty database answers 0. A database that has the table but no rows also gives 0, through
    // the coalesce.
    if (c.ExecScalar(QStringLiteral("SELECT to_regclass('%1') IS NOT NULL").arg(QLatin1String(r.table))).toBool())
        return c.ExecScalar(QString::fromLatin1(r.level)).toInt();
    return 0;
}

// True when three things agree: the level, the patch recorded under this program version, and the
// layer stamp. At level 12, a new program version without migrations fails the second test and an
// edited layer file the third; Upgrade then runs the layer again with no migration due.
bool Scripts::IsCurrent(Connection& c, const QString& appVersion) const
{
    if (DatabaseLevel(c) != Level())
        return false;
    const Result r = c.Execute(QString::fromLatin1(levelRecord(kind_).check), {appVersion});
    // The recorded patch is text, so the level is compared as text, 12 as "12". No row for the
    // version means not current, and the stamp is then not read.
    return !r.rows.isEmpty() && r.rows.first().value(0).toString().trimmed() == QString::number(Level())
        && c.ExecScalar(QStringLiteral("SELECT obj_description('dbo'::regnamespace, 'pg_namespace')")).toString() == LayerStamp();
}

void Scripts::runFile(Connection& c, const QString& file) const
{
    RunScriptFile(c, file, QDir(dbFolder_).relativeFilePath(file));
    // A script holding a COMMIT would make its part permanent and let the following files run
    // outside the transaction. The test after each file stops the run before the next one starts.
    if (!c.InTransaction())
        throw Error(QStringLiteral("%1: a script may not end the transaction it runs in")
                        .arg(QDir(dbFolder_).relativeFilePath(file)));
}

// Brings an open transaction's database from fromLevel to this program's level. The caller opens
// the transaction and commits it, so scripts, level rows and stamp become visible together. Layer
// files run on every call, also over a database that already has them, and must therefore be
// written to be repeated.
void Scripts::apply(Connection& c, int fromLevel, const QString& appVersion) const
{
    const LevelRecord& rec = levelRecord(kind_);
    auto record = [&](int level) {
        for (const char* sql : rec.record) {
            const QString text = QString::fromLatin1(sql);
            // PostgreSQL refuses a statement given more parameters than it names, so the level is
            // passed only to the statements that use $2.
            c.Execute(text, text.contains(u"$2") ? QVariantList{appVersion, level} : QVariantList{appVersion});
        }
    };
    // The common layer precedes the migrations, so these can use what it defines; the kind's own
    // layer follows them and finds the tables in their final shape.
    for (const QString& f : commonLayer_)
        runFile(c, f);
    for (const Migration& m : migrations_) {
        // With fromLevel 10 and migrations up to 12, levels 11 and 12 are run. From 0, as Build
        // calls it, none is skipped that has a level above 0.
        if (m.level <= fromLevel)
            continue;
        for (const QString& f : m.files)
            runFile(c, f);
        record(m.level);
    }
    for (const QString& f : layer_)
        runFile(c, f);
    record(Level());  // the program version's row, also when no migration was due
    // The stamp is the word "layer" and hex digits, with no quote in it, so it can stand in the
    // literal as it is. COMMENT takes no parameters.
    c.Execute(QStringLiteral("COMMENT ON SCHEMA dbo IS '%1'").arg(LayerStamp()));
}

void Scripts::Build(Connection& admin, QStringView name, const QString& appVersion) const
{
    // Stands outside the try: when the name is already taken, this throws and the existing
    // database is not dropped by the handler below. PostgreSQL does not create a database inside a
    // transaction, so admin must not have one open.
    CreateDatabase(admin, name);
    try {
        Connection c;
        connectTo(c, admin, DatabaseName(name));
        Transaction t(c);
        apply(c, 0, appVersion);
        t.Commit();
        c.Disconnect();
    } catch (...) {
        // The connection and its transaction are already gone when the handler runs. An error from
        // the drop is swallowed so that the caller gets the one that stopped the build.
        try {
            DropDatabase(admin, name);
        } catch (...) {
        }
        throw;
    }
}

UpgradeResult Scripts::Upgrade(Connection& c, const UpgradeOptions& o) const
{
    UpgradeResult r;
    r.database = c.Database();
    // Used before the backup and again under the lock. Level 0 is tested first, since it would
    // otherwise be reported as merely too old.
    auto check = [&](int level) {
        if (level == 0)
            throw Error(QStringLiteral("%1 is not a %2 database of this program").arg(r.database, kind_));
        if (level < BaseLevel())
            throw Error(QStringLiteral("%1 is at level %2; this program brings databases from level %3 on")
                            .arg(r.database).arg(level).arg(BaseLevel()));
        if (level > Level())
            throw Error(QStringLiteral("%1 is at level %2, made by a later program (this one is at level %3)")
                            .arg(r.database).arg(level).arg(Level()));
    };
    r.fromLevel = DatabaseLevel(c);
    check(r.fromLevel);
    if (o.backupFolder.isEmpty() || !QDir().mkpath(o.backupFolder))
        throw Error(QStringLiteral("No folder for the backup of %1: %2").arg(r.database, o.backupFolder));
    r.backupFile = backupFileName(o.backupFolder, r.database, r.fromLevel);
    // The dump is made before the transaction opens, so a failed backup ends the upgrade with the
    // database unchanged.
    try {
        DumpDatabase(c, r.backupFile, o.pgDump);
    } catch (const Error& e) {
        throw Error(QStringLiteral("The backup of %1 failed: %2").arg(r.database, e.Message()));
    }

    Transaction t(c);
    // One upgrade of a database at a time; the level is read again under the lock.
    c.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('qx.scripts.upgrade'))"));
    // Two upgrades may both have read level 10 above. The second waits for the lock, which lasts
    // until the first one's transaction ends, then reads 12 and runs no migration. The backup's
    // name keeps the level read first.
    r.fromLevel = DatabaseLevel(c);
    check(r.fromLevel);
    apply(c, r.fromLevel, o.appVersion);
    t.Commit();
    r.toLevel = Level();
    return r;
}

// ---------------------------------------------------------------------------------------

void DumpDatabase(const Connection& c, const QString& file, const QString& pgDump)
{
    const QString name = c.Database();
    // pg_dump reads a name holding "=" or beginning like an address as connection settings.
    if (name.contains(u'=') || name.startsWith(u"postgres://") || name.startsWith(u"postgresql://"))
        throw Error(QStringLiteral("Cannot back up a database named %1").arg(name));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through the environment, as command lines can be seen in process listings.
    // With --no-password pg_dump fails rather than waiting for someone to type one.
    env.insert(QStringLiteral("PGPASSWORD"), c.Password());
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    // The same TLS as the connection's own (the server's certificate checked).
    if (const QString mode = Connection::TlsModeName(c.Tls()); !mode.isEmpty()) {
        env.insert(QStringLiteral("PGSSLMODE"), mode);
        if (!c.TlsRootCert().isEmpty())
            env.insert(QStringLiteral("PGSSLROOTCERT"), c.TlsRootCert());
    }
    p.setProcessEnvironment(env);
    // The dump holds the company's books: its file is the owner's alone from the start.
    p.setChildProcessModifier([] { ::umask(077); });
    // "--" ends the options: the database name is never read as one.
    // A company database's copy of the installation's key stays out of its backups, which
    // thus open no password for a peer; the next upgrade puts it back into a restored one.
    p.start(pgDump, {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file=") + file,
                     QStringLiteral("--exclude-table-data=dbo.secretkey"),
                     QStringLiteral("--host=") + c.Server(), QStringLiteral("--port=") + QString::number(c.Port()),
                     QStringLiteral("--username=") + c.Username(), QStringLiteral("--"), name});
    // Waits up to ten seconds for the start and an hour (3600 * 1000 ms) for the end. The exit
    // status and code are looked at only once the process has finished.
    const bool ok = p.waitForStarted(10000) && p.waitForFinished(3600 * 1000) && p.exitStatus() == QProcess::NormalExit
                    && p.exitCode() == 0;
    if (ok)
        return;
    // The reason is read before the kill below, which would put its own error in place of the
    // timeout's.
    QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (why.isEmpty())
        why = p.errorString();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(2000);
    }
    // A part-written dump is removed, so that it is not taken for a usable backup. The process is
    // stopped first, as it could still be writing.
    QFile::remove(file);
    throw Error(why);
}

namespace {

// The company and fiscal-year databases the master database names that are on the server.
QStringList companyDatabases(Connection& master)
{
    QStringList names;
    // Names are trimmed and lowered as DatabaseName does, so "Books " and "books" count once.
    // Names with no database on the server are left out, not reported.
    const Result r = master.Execute(QStringLiteral(
        "SELECT DISTINCT lower(btrim(n)) FROM (SELECT Co_DbName AS n FROM dbo.Company UNION SELECT Year_DbNAme FROM dbo.Years) x "
        "WHERE lower(btrim(n)) IN (SELECT datname FROM pg_database) ORDER BY 1"));
    for (const auto& row : r.rows)
        names << row.value(0).toString();
    return names;
}

} // namespace

InstallationUpgrade UpgradeInstallation(const Connection& admin, const QString& dbFolder, const QString& masterName,
                                        const UpgradeOptions& o, const std::function<void(const QString&)>& report)
{
    InstallationUpgrade out;
    auto say = [&](const QString& line) {
        if (report)
            report(line);
    };
    // An Error is noted under the database's name and goes no further, so one failing database
    // does not hold up the others. A current database returns before Upgrade and gets no backup.
    auto upgradeOne = [&](const Scripts& s, const QString& name) {
        try {
            Connection c;
            connectTo(c, admin, name);
            if (s.IsCurrent(c, o.appVersion)) {
                out.current << c.Database();
                say(QStringLiteral("%1: up to date (level %2)").arg(c.Database()).arg(s.Level()));
                return;
            }
            const UpgradeResult r = s.Upgrade(c, o);
            out.upgraded << r;
            say(QStringLiteral("%1: level %2 -> %3 (backup %4)").arg(r.database).arg(r.fromLevel).arg(r.toLevel).arg(r.backupFile));
        } catch (const Error& e) {
            out.failed << DatabaseName(name) + QStringLiteral(": ") + e.FullText();
            say(out.failed.last());
        }
    };
    const Scripts master(dbFolder, QStringLiteral("master"));
    const Scripts company(dbFolder, QStringLiteral("company"));
    upgradeOne(master, masterName);
    QStringList names;
    try {
        Connection m;
        connectTo(m, admin, DatabaseName(masterName));
        // An already chosen kind is not overwritten: it is set just when the option lies in 0 to
        // 12, the master came through its upgrade and BusinessKind gives -1.
        if (o.businessKind >= 0 && o.businessKind <= 12 && out.failed.isEmpty() && BusinessKind(m) < 0) {
            SetBusinessKind(m, o.businessKind);
            say(QStringLiteral("%1: business kind %2").arg(m.Database()).arg(o.businessKind));
        }
        names = companyDatabases(m);
    } catch (const Error& e) {
        out.failed << DatabaseName(masterName) + QStringLiteral(": ") + e.FullText();
        say(out.failed.last());
    }
    for (const QString& n : names)
        upgradeOne(company, n);
    if (!names.isEmpty()) {
        Connection m;
        try {
            connectTo(m, admin, DatabaseName(masterName));
        } catch (const Error& e) {
            out.failed << DatabaseName(masterName) + QStringLiteral(": ") + e.FullText();
            say(out.failed.last());
            return out;
        }
        for (const QString& n : names) {
            // The same prefix upgradeOne writes. The colon belongs to it: "books1: " does not
            // match the entry "books10: ...", which a bare name would.
            const QString failedAs = DatabaseName(n) + QStringLiteral(": ");
            if (std::any_of(out.failed.cbegin(), out.failed.cend(), [&](const QString& f) { return f.startsWith(failedAs); }))
                continue;  // not at this program's level: its key waits for the next upgrade
            try {
                Connection c;
                connectTo(c, admin, n);
                KeepInstallationKey(m, c);
                KeepBusinessKind(m, c);
            } catch (const Error& e) {
                out.failed << n + QStringLiteral(": ") + e.FullText();
                say(out.failed.last());
            }
        }
    }
    return out;
}

void KeepInstallationKey(Connection& master, Connection& company)
{
    const Result k = master.Execute(QStringLiteral("SELECT Key_Bytes FROM dbo.InstallationKey WHERE Key_Id = 1"));
    // Checked before the company database is touched, so a missing key or one of the wrong length
    // changes nothing there.
    if (k.rows.isEmpty() || k.rows.first().first().toByteArray().size() != 32)
        throw Error(QStringLiteral("%1 holds no installation key").arg(master.Database()));
    // SET LOCAL lasts until the transaction ends, so the transaction must be open before the loop,
    // and the loop must come before the first statement that carries the key or a password;
    // otherwise the server could log them. PostgreSQL restricts some of these settings to
    // privileged roles, so an ordinary login fails here.
    Transaction t(company);
    for (const char* quiet : {"SET LOCAL log_statement = 'none'", "SET LOCAL log_min_duration_statement = -1",
                              "SET LOCAL log_parameter_max_length = 0", "SET LOCAL log_parameter_max_length_on_error = 0"})
        company.Execute(QString::fromLatin1(quiet));
    const QByteArray key = k.rows.first().first().toByteArray();
    company.Execute(QStringLiteral("SELECT dbo.QX_KeepInstallationKey($1)"), {key});
    // The passwords the workstations enciphered with the key before the server kept them
    // ("SK2:"): opened here, which holds the key, and written again in clear for the
    // columns' trigger to encipher in the server's form. A text that does not open with the
    // key (of another installation, or altered) stays; the server says it cannot be read.
    const auto ident = [](const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    const auto qualified = [&](const QString& tbl) {
        const qsizetype dot = tbl.indexOf(u'.');
        return ident(tbl.left(dot)) + u'.' + ident(tbl.mid(dot + 1));
    };
    const Result cols = company.Execute(QStringLiteral(
        "SELECT DISTINCT s.Tbl, s.Col, s.Row_Col FROM dbo.SecretColumns s WHERE to_regclass(s.Tbl) IS NOT NULL ORDER BY 1, 2"));
    for (const auto& col : cols.rows) {
        const QString tbl = qualified(col.value(0).toString()), c = ident(col.value(1).toString()),
                      rowCol = ident(col.value(2).toString());
        // SQL counts characters from 1, so substr from 5 drops the four of "SK2:". The row's key
        // is read as text and compared as text in the UPDATE, whatever type the column has.
        const Result former = company.Execute(QStringLiteral("SELECT %1::text, substr(%2, 5) FROM %3 WHERE left(%2, 4) = 'SK2:'")
                                                  .arg(rowCol, c, tbl));
        for (const auto& row : former.rows) {
            const std::optional<QString> clear = OpenGcmText(row.value(1).toString(), key);
            if (clear)
                company.Execute(QStringLiteral("UPDATE %1 SET %2 = $1 WHERE %3::text = $2").arg(tbl, c, rowCol),
                                {*clear, row.value(0).toString()});
        }
    }
    t.Commit();
}

int BusinessKind(Connection& master)
{
    const Result r = master.Execute(QStringLiteral("SELECT max(BusinessKind) FROM dbo.Options"));
    const QVariant v = r.rows.isEmpty() ? QVariant() : r.rows.first().first();
    // max over an empty table still returns one row, holding null; that and no row at all both
    // become -1, meaning not chosen yet.
    return v.isNull() ? -1 : v.toInt();
}

void SetBusinessKind(Connection& master, int kind)
{
    master.Execute(QStringLiteral("SELECT dbo.QX_SetBusinessKind($1)"), {kind});
}

void KeepBusinessKind(Connection& master, Connection& company)
{
    const int kind = BusinessKind(master);
    // While the master has no kind, the company database is left as it is.
    if (kind >= 0)
        company.Execute(QStringLiteral("SELECT dbo.QX_KeepBusinessKind($1)"), {kind});
}

// Unlike UpgradeInstallation it collects no errors: the first one ends the loop and reaches the
// caller. No transaction spans the databases, so those done before it keep the new kind.
void SetInstallationBusinessKind(const Connection& admin, const QString& masterName, int kind)
{
    Connection m;
    connectTo(m, admin, DatabaseName(masterName));
    SetBusinessKind(m, kind);
    for (const QString& n : companyDatabases(m)) {
        Connection c;
        connectTo(c, admin, n);
        KeepBusinessKind(m, c);
    }
}

// ---------------------------------------------------------------------------------------

void RunScriptFile(Connection& c, const QString& file, const QString& shownAs)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read %1").arg(file));
    const QString text = QString::fromUtf8(f.readAll());
    const QString name = shownAs.isEmpty() ? QFileInfo(file).fileName() : shownAs;
    try {
        c.Execute(text);
    } catch (const Error& e) {
        // The error is built anew to put the script's name before the message; the SQLSTATE,
        // detail, hint and constraint are carried over, so callers can still tell errors apart by
        // them.
        throw Error::Server(e.SqlState(), QStringLiteral("%1: %2").arg(name, e.Message()), e.Detail(), e.Hint(),
                            e.Constraint(), e.FullText());
    }
}

// The one spelling used for names: " Books " becomes "books". The statements below quote the name,
// and a quoted name keeps its case, so without this "Books" and "books" would be two databases.
QString DatabaseName(QStringView name) { return name.trimmed().toString().toLower(); }

bool DatabaseExists(Connection& admin, QStringView name)
{
    const Result r = admin.Execute(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1"), {DatabaseName(name)});
    return !r.rows.isEmpty();
}

void CreateDatabase(Connection& admin, QStringView name, QStringView templ)
{
    QString sql = QStringLiteral("CREATE DATABASE ") + Connection::QuoteIdentifier(DatabaseName(name));
    // Without a template the clause is left out and the server copies its default one. PostgreSQL
    // refuses the copy while other sessions are connected to the template.
    if (!templ.isEmpty())
        sql += QStringLiteral(" TEMPLATE ") + Connection::QuoteIdentifier(DatabaseName(templ));
    sql += QStringLiteral(" ENCODING 'UTF8' OWNER ") + Connection::QuoteIdentifier(kOwnerRole);
    admin.Execute(sql);
    // A new database lets nobody in but its owner until its rights are given.
    admin.Execute(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(Connection::QuoteIdentifier(DatabaseName(name))));
}

// Takes the rights on the database from everyone but its owner. Sessions already open go on, since
// the right to connect is checked when a connection is made.
void CloseDatabase(Connection& admin, QStringView name)
{
    const QString db = DatabaseName(name);
    admin.Execute(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(Connection::QuoteIdentifier(db)));
    // The rights list has an entry for each privilege, hence the DISTINCT. PUBLIC has no row in
    // pg_roles, so the left join gives null and coalesce names it.
    const Result r = admin.Execute(
        QStringLiteral("SELECT DISTINCT coalesce(g.rolname, 'PUBLIC') FROM pg_database d, aclexplode(d.datacl) a "
                       "LEFT JOIN pg_roles g ON g.oid = a.grantee WHERE d.datname = $1 AND a.grantee <> d.datdba"),
        {db});
    for (const auto& row : r.rows) {
        const QString grantee = row.value(0).toString();
        // PUBLIC is a keyword here and stays unquoted; in quotes it would be looked up as a role
        // of that name.
        admin.Execute(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM %2")
                          .arg(Connection::QuoteIdentifier(db),
                               grantee == u"PUBLIC" ? grantee : Connection::QuoteIdentifier(grantee)));
    }
}

void DropDatabase(Connection& admin, QStringView name)
{
    // A database that does not exist is no error, and FORCE ends the sessions still connected to
    // it. Like creation, it cannot run inside a transaction, nor from a connection to that same
    // database.
    admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Connection::QuoteIdentifier(DatabaseName(name))));
}

} // namespace db
