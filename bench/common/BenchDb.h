#pragma once
// The benchmarks' own databases on the test cluster, reached as its superuser through the
// socket `qx_dbtool start` names (QX_TEST_PGSOCKET, QX_TEST_PGPORT, QX_TEST_PGSUPERUSER).

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace bench {

// Points c at database as the cluster's superuser (not yet connected).
void Superuser(db::Connection& c, const QString& database);

// Makes database anew from the program's company scripts (dropping an old one first);
// admin is connected to another database of the cluster.
void BuildCompanyDatabase(db::Connection& admin, const QString& database);

// Whether a cluster was started for the benchmark (its variables exported); the message
// for `program` otherwise.
bool ClusterGiven(const char* program);
// Makes database anew from the program's company scripts, connected to the cluster's own
// database as its superuser for the time of it.
void NewCompanyDatabase(const QString& database);

// An ordinary user of the company database, as the program's login makes him: a group with
// exactly the access codes given, the user in it, and his own server login through
// dbo.QX_Login (the rights the server checks are his). admin is the superuser's connection
// to that database.
struct UserLogin {
    QString role, password;
};
UserLogin MakeUser(db::Connection& admin, const QString& code, const QStringList& accessCodes);

// Points c at database as that login over TCP with TLS, as a workstation connects (not yet
// connected). The login is named by QX_BENCH_USER_ROLE / QX_BENCH_USER_PASSWORD when login
// is empty (how a benchmark's child processes receive it).
void AsUser(db::Connection& c, const QString& database, const UserLogin& login = {});
// Hands the login to the child processes through the environment.
void ExportUser(const UserLogin& login);

inline double Seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

} // namespace bench
