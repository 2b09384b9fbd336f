#pragma once
// The test databases. scripts/test starts a PostgreSQL cluster and names it in the
// environment: QX_TEST_PGHOST, QX_TEST_PGPORT, QX_TEST_PGUSER and QX_TEST_PGPASSWORD, the
// installation login a workstation keeps in its INI, reached by TCP; QX_TEST_PGSOCKET and
// QX_TEST_PGSUPERUSER, the cluster's superuser over its private socket, the path of the
// server computer, through which the harness does its own work. qx_dbtool builds the
// templates qx_tpl_master and qx_tpl_company from db/. Each test executable clones its own
// copies and drops them afterwards.

#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace qxtest {

inline const QString kMasterTemplate = QStringLiteral("qx_tpl_master");
inline const QString kCompanyTemplate = QStringLiteral("qx_tpl_company");

struct ServerEnv {
    QString host;
    int port = 0;
    QString user, password;       // the installation login
    QString socket, superuser;    // the superuser's path
    bool valid = false;
    static ServerEnv FromEnvironment();
};

// Points a connection at the test server as its superuser, over the private socket: the
// harness's own work (making and dropping databases, filling and reading them).
void Configure(db::Connection& c, const QString& database);
// Points a connection at the test server as the installation login, by TCP: what a
// workstation may do.
void ConfigureInstallation(db::Connection& c, const QString& database);

// The scripts of the release before this one (tests/fixtures/db-<version>.tar.gz, unpacked
// beside the test programs): db/common, db/master and db/company as they were shipped, which
// built a database by running common's and then the kind's files in name order.
QString PreviousReleaseScripts();
// Creates `name` as that release built a database of `kind` ("master", "company"): made
// and owned by the installation login, whose objects are all.
void BuildPreviousRelease(db::Connection& admin, const QString& name, const QString& kind);

class TestDatabases {
public:
    // Clones both templates into t_<test executable>_<tag>_mdb and …_co, with their rights
    // as a creation gives them.
    explicit TestDatabases(const QString& tag = QStringLiteral("a"));
    ~TestDatabases();

    const QString& MasterName() const { return master_; }
    const QString& CompanyName() const { return company_; }
    // The superuser's connections: on database "postgres", on the master and company copies.
    db::Connection& Admin() { return *admin_; }
    db::Connection& Master() { return *masterConn_; }
    db::Connection& Company() { return *companyConn_; }
    // Drops and clones again: a fresh pair for a test that spoils its data.
    void Recreate();

private:
    void create();
    void drop();
    QString master_, company_;
    std::unique_ptr<db::Connection> admin_, masterConn_, companyConn_;
};

} // namespace qxtest
