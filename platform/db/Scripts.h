#pragma once
// The program's databases, made and kept up to date from the SQL files under db/:
//
//   db/common/layer/*.sql      what every database has (schemas, the Solar calendar, list
//                              helpers); applied first, so that migrations may use it
//   db/<kind>/migrations/      numbered migrations: tables, columns, indexes, data. Each is
//                              NNNN_name.sql, or a folder NNNN_name/ whose *.sql run in name
//                              order; NNNN is the update level it brings the database to.
//                              Each runs once; the level is recorded in the database.
//   db/<kind>/layer/*.sql      functions, procedures, views, triggers and grants, written to
//                              be run again (CREATE OR REPLACE, or dropped and made again);
//                              applied whole after the migrations, at every build and upgrade
//
// <kind> is "master" (QX_MDB) or "company" (a fiscal-year database and its template). A
// database is at the level of its last migration; the levels are written where the
// program's update-level check reads them (company: VerUpdH/VerUpdD, master: UpdH/UpdD and
// Options), one row per migration, under the version of the program that ran it. The
// fingerprint of the layer applied last is the comment of schema dbo, so that a procedure
// mended without a new migration reaches the databases too.
//
// Files hold no transaction control of their own: a build or an upgrade is one transaction.

#include "platform/db/Connection.h"

#include <QStringList>
#include <functional>

namespace db {

struct Migration {
    int level = 0;
    QString name;        // the file or folder name
    QStringList files;   // the *.sql it runs, in order
};

struct UpgradeOptions {
    QString appVersion;                         // the program version the levels are recorded under
    QString backupFolder;                       // where the backup is written before anything changes
    QString pgDump = QStringLiteral("pg_dump"); // the program that writes it
    // The business kind of the workstation that upgrades (its server settings file), taken
    // by an installation's upgrade when QX_MDB holds none yet; -1: none.
    int businessKind = -1;
};

struct UpgradeResult {
    QString database;
    int fromLevel = 0;
    int toLevel = 0;
    QString backupFile;
};

class Scripts {
public:
    // The scripts of a kind of database under the db folder. Raises db::Error when their
    // layout is faulty: a folder missing, an entry of migrations/ not named NNNN_name, two
    // migrations of one level, a level left out.
    Scripts(const QString& dbFolder, const QString& kind);

    const QString& Kind() const { return kind_; }
    // The level of the last migration: the level this program's databases of the kind have.
    int Level() const { return migrations_.last().level; }
    // The level of the first: the oldest database that can be brought up to date.
    int BaseLevel() const { return migrations_.first().level; }
    const QList<Migration>& Migrations() const { return migrations_; }
    // The common layer's files, then the kind's.
    QStringList LayerFiles() const;
    // A fingerprint of every file (names and contents), and of the layer's files alone.
    QString Stamp() const;
    QString LayerStamp() const;

    // The level recorded in the database of `c`; 0 when it holds none of this kind.
    int DatabaseLevel(Connection& c) const;
    // At Level(), the level recorded under `appVersion` (what the program checks), and this
    // layer applied.
    bool IsCurrent(Connection& c, const QString& appVersion) const;

    // Creates the database `name` and brings it to Level() in one transaction. On
    // failure the half-made database is dropped and db::Error (naming the file) raised.
    void Build(Connection& admin, QStringView name, const QString& appVersion) const;

    // Brings the database of `c` up to date: first a backup into o.backupFolder, then, in
    // one transaction, the migrations above its level, the whole layer and the records.
    // Raises db::Error, with nothing changed, when the backup or any file fails, or the
    // database is not of this kind, older than BaseLevel() or newer than Level().
    UpgradeResult Upgrade(Connection& c, const UpgradeOptions& o) const;

private:
    void apply(Connection& c, int fromLevel, const QString& appVersion) const;
    void runFile(Connection& c, const QString& file) const;

    QString dbFolder_, kind_;
    QList<Migration> migrations_;
    QStringList commonLayer_, layer_;
};

// Writes a backup of the database of `c` to `file` in the server's custom format (pg_dump
// `pgDump`, through the connection's login and TLS), readable by its owner only. Raises
// db::Error with the cause (pg_dump's own words) when it fails, and leaves no file then.
void DumpDatabase(const Connection& c, const QString& file, const QString& pgDump);

// Copies the installation's key from the master database of `master` into the company or
// fiscal-year database of `company` (both the cluster's superuser's connections), which then
// enciphers every password for a peer it still holds in clear (dbo.QX_KeepInstallationKey);
// the ones the workstations enciphered with the key before the server kept them ("SK2:")
// are opened here and stored again in the server's form.
// The key travels as a bound value that the server is told, for that statement's
// transaction, not to write to its log.
void KeepInstallationKey(Connection& master, Connection& company);

// The installation's business kind held by the master database of `master` (0..12), -1
// when it holds none yet.
int BusinessKind(Connection& master);
// Sets it (the superuser's connection to the master database; dbo.QX_SetBusinessKind).
void SetBusinessKind(Connection& master, int kind);
// Copies it into the company or fiscal-year database of `company` (the superuser's
// connection; dbo.QX_KeepBusinessKind), where the users' visibility lists read it. Nothing
// when the master database holds none.
void KeepBusinessKind(Connection& master, Connection& company);
// Sets the kind in the master database `masterName` and copies it into every company and
// year database it names (connections of their own with the superuser's settings of
// `admin`). Raises db::Error when one of them refuses.
void SetInstallationBusinessKind(const Connection& admin, const QString& masterName, int kind);

// Brings an installation's databases up to date: the master database `masterName`, then
// every company and fiscal-year database it names that is on the server, each on its own
// (a failure is reported and the others go on), each through a connection of its own with
// the settings of `admin` (the installation login; it need not be connected). `report`
// hears one line per database. Every company and year database then holds the
// installation's key (KeepInstallationKey) and business kind (KeepBusinessKind; a master
// database without a kind takes `o.businessKind` first), also one that was up to date.
struct InstallationUpgrade {
    QList<UpgradeResult> upgraded;
    QStringList current;   // already up to date
    QStringList failed;    // "name: reason"
};
InstallationUpgrade UpgradeInstallation(const Connection& admin, const QString& dbFolder, const QString& masterName,
                                        const UpgradeOptions& o,
                                        const std::function<void(const QString&)>& report = {});

// The role that owns every database of the program and every object in them. Nobody logs
// in as it: builds, upgrades and creations run as the cluster's superuser, and the layer
// hands everything they make to it (db/common/layer/010_grants.sql).
inline const QString kOwnerRole = QStringLiteral("qx_owner");

// Database names are kept in lower case: the program names them as the original server
// did, without regard to case.
QString DatabaseName(QStringView name);
bool DatabaseExists(Connection& admin, QStringView name);
// CREATE DATABASE name [TEMPLATE templ] OWNER kOwnerRole. Runs outside a transaction;
// `admin` is a superuser's connection. Nobody may connect to the new database until its
// rights are given (its layer's grants, or dbo.QX_Secure…Database in it).
void CreateDatabase(Connection& admin, QStringView name, QStringView templ = {});
// Takes every right on the database from everyone but its owner: a template database,
// which nobody but the superuser uses.
void CloseDatabase(Connection& admin, QStringView name);
// Ends the sessions on the database and drops it; nothing when it does not exist.
void DropDatabase(Connection& admin, QStringView name);

// Runs one SQL file in one round trip (its statements form one implicit transaction,
// unless a transaction is open). A failure raises db::Error whose message begins with
// `shownAs` (the file's name by default).
void RunScriptFile(Connection& c, const QString& file, const QString& shownAs = {});

} // namespace db
