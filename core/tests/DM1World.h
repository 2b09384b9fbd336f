#pragma once
// The company data module's test world: a master database with one company whose active
// year database is a fresh copy of the company template (named like a real one, company
// name "_" year), the server INI pointing at the test server and FDM0 connected.

#include "core/UDM0.h"
#include "core/UServerIni.h"
#include "platform/db/Scripts.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <memory>

namespace dm1test {

// The year database of the tests is named like a real one: company name, "_", year.
inline QString yearDbName(const QString& tag) { return QStringLiteral("t_test_core_%1_1403").arg(tag); }

inline void pointIniAtTestServer(const QString& role, const QString& branchKind = {})
{
    const auto e = qxtest::ServerEnv::FromEnvironment();
    QFile::remove(ServerIniPath());
    auto ini = OpenServerIni();
    ini->setValue(QStringLiteral("Install/Role"), role);
    if (!branchKind.isEmpty())
        ini->setValue(QStringLiteral("Install/BranchKind"), branchKind);
    ini->setValue(QStringLiteral("Server/ServerName"), e.host);
    ini->setValue(QStringLiteral("Server/ServerPort"), QString::number(e.port));
    ini->setValue(QStringLiteral("Server/UserName"), e.user);
    ini->setValue(QStringLiteral("Server/Password"), e.password);
    ini->sync();
}

// A master database with one company whose active year is a fresh copy of the company
// template, and the master module connected to it.
struct World {
    qxtest::TestDatabases dbs;
    QString yearDb;
    std::unique_ptr<TFDM0> dm0;

    explicit World(const QString& tag, const QString& role = QStringLiteral("NetworkServer"))
        : dbs(tag), yearDb(yearDbName(tag))
    {
        // The test's company copy becomes the year database; the module is to be alone on it.
        dbs.Company().Disconnect();
        db::DropDatabase(dbs.Admin(), yearDb);
        dbs.Admin().ExecSQL(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(dbs.CompanyName(), yearDb));
        dbs.Master().Execute(QStringLiteral(
            "INSERT INTO Company (Co_Id, Co_Name) VALUES (1, 'شرکت آزمایشی');"
            "INSERT INTO Years (Year_Id, Co_Id, Year_Name, Year_DbNAme, Year_BeginDate, Year_LastDate) "
            "  VALUES (11, 1, '1403', '%1', date_trunc('day', localtimestamp) - interval '300 days', "
            "          date_trunc('day', localtimestamp) + interval '60 days');"
            "INSERT INTO Active_Co (Co_Id) VALUES (1);"
            "INSERT INTO Active_Year (Co_Id, A_Year, L_Year) VALUES (1, 11, 11);"
            "INSERT INTO Co_Options (Co_Id) VALUES (1);").arg(yearDb));
        TFDM0::MasterDbName = dbs.MasterName();
        pointIniAtTestServer(role);
        dm0 = std::make_unique<TFDM0>();
        dm0->DataModuleCreate();
        FDM0 = dm0.get();
        TFDM0::MasterDbName = QStringLiteral("QX_MDB");
    }
    ~World()
    {
        FDM0 = nullptr;
        dm0.reset();
        db::DropDatabase(dbs.Admin(), yearDb);
        QFile::remove(ServerIniPath());
    }

    // A connection of the test's own to the year database (a second session there).
    std::unique_ptr<db::Connection> yearConnection()
    {
        auto c = std::make_unique<db::Connection>();
        qxtest::Configure(*c, yearDb);
        c->Connect();
        return c;
    }
    void year(const QString& sql)
    {
        auto c = yearConnection();
        c->ExecSQL(sql);
    }
    QVariant yearValue(const QString& sql)
    {
        auto c = yearConnection();
        return c->ExecScalar(sql);
    }
    void master(const QString& sql) { dbs.Master().ExecSQL(sql); }
    QVariant masterValue(const QString& sql) { return dbs.Master().ExecScalar(sql); }
};

inline QStringList column(db::DataSet& d, const char16_t* field)
{
    QStringList out;
    for (d.First(); !d.Eof(); d.Next())
        out << d.FieldByName(field).AsString();
    return out;
}

} // namespace dm1test
