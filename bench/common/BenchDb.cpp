/*
 * Sets up company databases on the benchmark cluster and points connections at them, either as the
 * superuser or as an ordinary user. A benchmark asks ClusterGiven first, since the other steps
 * read the same environment variables. NewCompanyDatabase then builds the database, MakeUser adds
 * a user over a superuser connection to it, and AsUser aims a second connection with the login
 * that came back. Superuser and AsUser only fill in settings; the caller connects.
 */
#include "BenchDb.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Scripts.h"

#include <QCoreApplication>
#include <cstdio>

namespace bench {

void Superuser(db::Connection& c, const QString& database)
{
    c.SetServer(qEnvironmentVariable("QX_TEST_PGSOCKET"));
    c.SetPort(qEnvironmentVariableIntValue("QX_TEST_PGPORT"));
    c.SetUsername(qEnvironmentVariable("QX_TEST_PGSUPERUSER", QStringLiteral("postgres")));
    c.SetDatabase(database);
}

void BuildCompanyDatabase(db::Connection& admin, const QString& database)
{
    db::DropDatabase(admin, database);
    db::Scripts(QCoreApplication::applicationDirPath() + QStringLiteral("/db"), QStringLiteral("company"))
        .Build(admin, database, QStringLiteral("bench"));
}

bool ClusterGiven(const char* program)
{
    // Only the socket variable is looked at, and set but empty still counts as given.
    if (qEnvironmentVariableIsSet("QX_TEST_PGSOCKET"))
        return true;
    std::fprintf(stderr, "%s: start a cluster with qx_dbtool and export what it prints\n", program);
    return false;
}

void NewCompanyDatabase(const QString& database)
{
    db::Connection admin;
    Superuser(admin, QStringLiteral("postgres"));
    admin.Connect();
    BuildCompanyDatabase(admin, database);
    admin.Disconnect();
}

UserLogin MakeUser(db::Connection& admin, const QString& code, const QStringList& accessCodes)
{
    // Everything is derived from code: "1" gives group "91" and name "bench1". The inserts skip
    // rows already there, and nothing is deleted, so a second call with the same code adds rights
    // to the group but never takes one away. Use a new code for a narrower set.
    const QString group = QStringLiteral("9") + code, name = QStringLiteral("bench") + code,
                  password = QStringLiteral("Bench.") + code;
    // A group's login is open only between its start and end dates.
    admin.Execute(QStringLiteral("INSERT INTO dbo.GroupWorks (GW_Code, GW_Name, GW_STARTDATE, GW_ENDDATE) "
                                 "VALUES ($1, $1, current_date - 1, current_date + 3650) ON CONFLICT DO NOTHING"),
                  {group});
    for (const QString& right : accessCodes)
        admin.Execute(QStringLiteral("INSERT INTO dbo.Group_Access (GW_Code, AC_Code) VALUES ($1, $2) ON CONFLICT DO NOTHING"),
                      {group, right});
    admin.Execute(QStringLiteral("INSERT INTO dbo.Users (User_code, User_famil, User_Name, User_Pass, Gw_Code) "
                                 "VALUES ($1, $2, $2, public.crypt($3, public.gen_salt('bf', 4)), $4) ON CONFLICT DO NOTHING"),
                  {code, name, password, group});
    UserLogin login;
    // value(0) on an empty result yields a default value, so a missing row leaves role empty
    // instead of failing here.
    login.role = admin.Execute(QStringLiteral("SELECT dbo.QX_UserRole($1)"), {code}).rows.value(0).value(0).toString();
    login.password = QStringLiteral("Srv.Bench.") + code;
    const db::Result r = admin.Execute(QStringLiteral("SELECT Result FROM dbo.QX_Login($1, $2, $3)"),
                                       {name, password, admin.PasswordVerifier(login.role, login.password)});
    // An answer without rows reads as 0, so it throws just as a refusal does.
    if (r.rows.value(0).value(0).toInt() != 1)
        throw db::Error(QStringLiteral("the benchmark user's login was refused (%1)")
                            .arg(r.rows.value(0).value(0).toInt()));
    return login;
}

void AsUser(db::Connection& c, const QString& database, const UserLogin& login)
{
    c.SetServer(QStringLiteral("127.0.0.1"));
    c.SetPort(qEnvironmentVariableIntValue("QX_TEST_PGPORT"));
    // Both this line and the next test role, so name and password come from the same source.
    c.SetUsername(login.role.isEmpty() ? qEnvironmentVariable("QX_BENCH_USER_ROLE") : login.role);
    c.SetPassword(login.role.isEmpty() ? qEnvironmentVariable("QX_BENCH_USER_PASSWORD") : login.password);
    c.SetTls(db::TlsMode::Require);
    c.SetDatabase(database);
}

void ExportUser(const UserLogin& login)
{
    // runChild copies the environment when it starts a program, so only children started after
    // this call see the login.
    qputenv("QX_BENCH_USER_ROLE", login.role.toUtf8());
    qputenv("QX_BENCH_USER_PASSWORD", login.password.toUtf8());
}

} // namespace bench
