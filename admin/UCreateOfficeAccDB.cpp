/*
 * Carries out a company creation as one run of steps that either completes or takes back what it
 * made. ExecProc calls run(), which reads the parameters by name, checks the template database,
 * copies it twice, prepares each copy over a connection of its own and then registers both through
 * the master connection. From the first copy on, the list `made` holds what must be dropped again.
 * Most failures become a negative result code, but some errors are rethrown, so callers need both
 * a check of ReturnValue() and a handler for db::Error.
 */
#include "admin/UCreateOfficeAccDB.h"

#include "core/ErrorLog.h"
#include "core/UGlobals.h"
#include "core/UOperation.h"
#include "platform/db/Scripts.h"
#include "platform/db/StoredProc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// These spellings are lookup keys: run() asks for them again by name and passes many of them to
// RegisterNewCompany under the same name, so a change here must be made there too.
const char* const kParams[] = {
    "Base_Db_Path", "NewDb_Name", "Co_Name", "NewDb_Ver", "LastQXPatch", "lastDBPatch", "AccountingKind", "Arzesh_Kind",
    "Co_NCode", "Co_PostalCode", "Co_TAx", "Co_Tel1", "Co_Tel2", "Co_Fax", "Co_ProvinceName", "Co_RegionName",
    "Co_CityNAme", "IsModelInApp", "IsExpInApp", "IsSerialInApp", "IsBranchInApp", "Co_Add1", "Co_www", "Co_Email",
    "Co_Logo", "Co_Sal", "Sal_BDate", "Sal_EDate", "Sal_Name", "AdminUName", "AdminUPass"};

// The kind of database a template file names (its one line that is not blank or a "#"
// comment); empty when the file cannot be read or names no single kind.
QString templateKind(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList kinds;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Trimming also removes the "\r" of Windows line ends, so a template file saved either way
        // gives the same kind.
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            kinds << line;
    }
    return kinds.size() == 1 ? kinds.first() : QString();
}

const QString kWho = QStringLiteral("_CreateOfficeAccDB");

// Drops what a failed creation made; a drop that fails is logged and the others still run.
void dropQuietly(db::Connection& admin, const QStringList& names)
{
    for (const QString& n : names)
        TryDatabaseLogged(kWho, [&] { db::DropDatabase(admin, n); });
}

} // namespace

TCreateOfficeAccDB::TCreateOfficeAccDB()
{
    for (const char* p : kParams)
        params_.Add(db::Param(QString::fromLatin1(p)));
}

QString& TCreateOfficeAccDB::TemplateDbPrefix()
{
    // One value for the whole process, handed out by reference. Set it before a creation starts,
    // since the template's name is worked out afresh at each use.
    static QString prefix;
    return prefix;
}

QString TCreateOfficeAccDB::TemplateDatabaseName(const QString& templateFile)
{
    // Only the file name counts, not its folder: two template files of the same name in different
    // folders stand for the same template database.
    return db::DatabaseName(TemplateDbPrefix() + QFileInfo(templateFile).fileName());
}

QString TCreateOfficeAccDB::YearDatabaseName(const QString& newDbName, int year)
{
    return db::DatabaseName(newDbName) + u'_' + QString::number(year);
}

bool TCreateOfficeAccDB::EnsureTemplateDatabase(db::Connection& admin, const QString& templateFile, QString* why)
{
    const QString kind = templateKind(templateFile);
    std::optional<db::Scripts> scripts;
    QString stamp;
    try {
        if (!kind.isEmpty()) {
            scripts.emplace(QFileInfo(templateFile).absolutePath(), kind);
            stamp = scripts->Stamp();
        }
    } catch (const db::Error& e) {
        if (why)
            *why = e.FullText();
        return false;
    }
    // An empty stamp covers a file that cannot be read, one that names no single kind and scripts
    // that give no stamp. Past this point `scripts` holds a value, which the build below relies
    // on.
    if (stamp.isEmpty()) {
        if (why)
            *why = QStringLiteral("template file %1 is not readable or names no kind of database").arg(templateFile);
        return false;
    }
    const QString name = TemplateDatabaseName(templateFile);
    // The stamp of the last build is kept as the database's comment. A missing database gives no
    // row and one without a comment gives an empty text, which cannot equal the stamp, so both are
    // built again.
    const db::Result r = admin.Execute(
        QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = $1"), {name});
    if (!r.rows.isEmpty() && r.rows.first().value(0).toString() == stamp)
        return true;
    try {
        db::DropDatabase(admin, name);
        scripts->Build(admin, name, AppVersion);
        // A template is nobody's company: nobody but the superuser connects to it.
        db::CloseDatabase(admin, name);
        // Written last, so a build that broke off carries no matching stamp and is repeated next
        // time. COMMENT takes no bound parameters, hence the stamp stands in the text as a
        // literal.
        admin.Execute(QStringLiteral("COMMENT ON DATABASE %1 IS %2")
                          .arg(db::Connection::QuoteIdentifier(name), QStringLiteral("'") + stamp + u'\''));
    } catch (const db::Error& e) {
        if (e.IsConnectionFailure())
            throw;
        dropQuietly(admin, {name});
        if (why)
            *why = e.FullText();
        return false;
    }
    return true;
}

// result_ changes only when run() returns; after an exception it still holds its earlier value.
void TCreateOfficeAccDB::ExecProc(db::Connection& master) { result_ = run(master); }

int TCreateOfficeAccDB::run(db::Connection& master)
{
    auto text = [&](const char16_t* n) { return params_.ByName(n).AsString(); };
    const QString file = text(u"Base_Db_Path");
    const QString coDb = db::DatabaseName(text(u"NewDb_Name"));
    const int year = params_.ByName(u"Co_Sal").AsInteger();
    const QString yearDb = YearDatabaseName(coDb, year);

    // 1. The template.
    QString why;
    if (!QFileInfo(file).isFile() || !EnsureTemplateDatabase(master, file, &why)) {
        LogText(kWho, why.isEmpty() ? file : why);
        return -60;
    }
    const QString templ = TemplateDatabaseName(file);

    // 2. The databases.
    try {
        // Both names are tested before anything is created, so a database that was there already
        // cannot get into `made` and be dropped by the cleanup.
        if (db::DatabaseExists(master, coDb) || db::DatabaseExists(master, yearDb))
            return -30;  // a database of these names is there already
    } catch (const db::Error& e) {
        if (e.IsConnectionFailure())
            throw;
        return -7;
    }
    QStringList made;
    try {
        for (const QString& n : {coDb, yearDb}) {
            db::CreateDatabase(master, n, templ);
            // Added only after its creation succeeded: if the year database fails, just the
            // company's database is dropped.
            made << n;
        }
    } catch (const db::Error& e) {
        dropQuietly(master, made);
        if (e.IsConnectionFailure())
            throw;
        LogText(kWho, e.FullText());
        return e.SqlState().startsWith(u"53") ? -120 : -30;  // 53xxx: disk full, out of resources
    }

    // 3. The administrator, and the rights on both databases: the company's group and the
    // installation logins may connect; each keeps the installation's key for the peers'
    // passwords.
    const bool secured = TryDatabaseTold(
        kWho,
        [&] {
            for (const QString& n : {coDb, yearDb}) {
                // A PostgreSQL session belongs to one database, so each new database needs its own
                // connection. On an error it is destroyed before the handler below drops the
                // databases.
                db::Connection y;
                y.CopySettingsFrom(master);
                y.SetDatabase(n);
                y.Connect();
                y.Execute(QStringLiteral("SELECT dbo.QX_SecureCompanyDatabase()"));
                db::KeepInstallationKey(master, y);
                db::KeepBusinessKind(master, y);
                if (n == yearDb) {
                    db::StoredProc sp(&y);
                    sp.SetStoredProcName(QStringLiteral("SetFirstUserLogin;1"));
                    sp.ParamByName(u"UserName").SetAsString(text(u"AdminUName"));
                    sp.ParamByName(u"UserPass").SetAsString(text(u"AdminUPass"));
                    sp.ExecProc();
                }
                y.Disconnect();
            }
        },
        [&](const db::Error&) { dropQuietly(master, made); });
    if (!secured)
        return -30;

    // 4. The master rows.
    int rv = 0;
    try {
        db::StoredProc sp(&master);
        sp.SetStoredProcName(QStringLiteral("RegisterNewCompany;1"));
        sp.ParamByName(u"NewDb_Name").SetAsString(coDb);
        sp.ParamByName(u"Year_DbName").SetAsString(yearDb);
        for (const char16_t* n : {u"Co_Name", u"NewDb_Ver", u"AccountingKind", u"Arzesh_Kind", u"Co_NCode", u"Co_PostalCode",
                                  u"Co_TAx", u"Co_Tel1", u"Co_Tel2", u"Co_Fax", u"Co_ProvinceName", u"Co_RegionName",
                                  u"Co_CityNAme", u"IsModelInApp", u"IsExpInApp", u"IsSerialInApp", u"IsBranchInApp",
                                  u"Co_Add1", u"Co_www", u"Co_Email", u"Co_Logo", u"Co_Sal", u"Sal_BDate", u"Sal_EDate",
                                  u"Sal_Name"})
            sp.ParamByName(n).SetValue(params_.ByName(n).Value());
        sp.ExecProc();
        // A null return value becomes 0 and is then treated like a refusal: the databases are
        // dropped.
        rv = sp.ReturnValue().toInt();
    } catch (const db::Error&) {
        // Unlike the earlier steps, every db::Error is passed on here, after an attempt to drop
        // both databases.
        dropQuietly(master, made);
        throw;
    }
    if (rv <= 0)
        dropQuietly(master, made);
    return rv;
}
