#include "BenchDb.h"

#include "platform/db/Connection.h"
#include "platform/db/Scripts.h"

#include <QCoreApplication>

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

} // namespace bench
