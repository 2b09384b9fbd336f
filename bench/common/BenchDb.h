#pragma once
// The benchmarks' own databases on the test cluster, reached as its superuser through the
// socket `qx_dbtool start` names (QX_TEST_PGSOCKET, QX_TEST_PGPORT, QX_TEST_PGSUPERUSER).

#include <QElapsedTimer>
#include <QString>

namespace db {
class Connection;
}

namespace bench {

// Points c at database as the cluster's superuser (not yet connected).
void Superuser(db::Connection& c, const QString& database);

// Makes database anew from the program's company scripts (dropping an old one first);
// admin is connected to another database of the cluster.
void BuildCompanyDatabase(db::Connection& admin, const QString& database);

inline double Seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

} // namespace bench
