// The settlement list over a company-shaped year (bench/common/CompanyYear: 20,000 detail
// accounts, 1,000,000 voucher lines) with 20,000 issued sale invoices of 2,000 customers,
// their settlement headers and 30,000 settlement rows (a third of the invoices settled, a
// third partly, a third open; due dates NULL, blank or set), and 2,000 goods-exit
// documents. As an ordinary user's login (right 121101 only: the list reads, it writes
// nothing) it times the list's one statement, with each listed customer's balance, as
// TFVajhFactor opens it (PrepareVajhFactorList), for every display kind and with the
// filters (goal: <= 1 s each, a figure of our judgement), median of R runs.
//
//   build/bin/bench_vajh_factor [--invoices N] [--rows M] [--customers C] [--runs R]
//
// Run it through scripts/bench vajh_factor (a private cluster), Release for figures:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/bench vajh_factor

#include "BenchDb.h"
#include "CompanyYear.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "treasury/UVajhFactorList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_vajh_factor");

void settlementData(db::Connection& c, int invoices, int rows, int customers)
{
    c.ExecSQL(QStringLiteral(
                  "CREATE TABLE bench_customer AS SELECT row_number() OVER (ORDER BY Acc_Code) AS r, Acc_Code "
                  "FROM dbo.Guys_Acc ORDER BY Acc_Code LIMIT %2;"
                  "INSERT INTO dbo.H_FO (NuFO, Debit_AccCode, FO_Date, FO_ShDate, Usance, Sum_Price, Tot_Price) "
                  "SELECT n, b.Acc_Code, '2024-03-20'::timestamp + ((n - 1) * 360 / %1) * interval '1 day', "
                  "       dbo.pdate('2024-03-20'::timestamp + ((n - 1) * 360 / %1) * interval '1 day'), "
                  "       CASE n % 3 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE '1403/12/01' END, 1000000 + n % 97 * 10000, "
                  "       1000000 + n % 97 * 10000 "
                  "FROM generate_series(1, %1) n JOIN bench_customer b ON b.r = (n - 1) % %2 + 1;"
                  "INSERT INTO dbo.H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Usance) SELECT NuFO, Sum_Price, nullif(Usance, '') FROM dbo.H_FO;"
                  "INSERT INTO dbo.AnbarExit_H (AeH_ID, AeH_Nu) SELECT e, 5000 + e FROM generate_series(1, %1 / 10) e;"
                  "INSERT INTO dbo.AnbarExit_D (AeD_HID, ID_FO) SELECT (NuFO - 1) / 10 + 1, Id_FO FROM dbo.H_FO;")
                  .arg(invoices)
                  .arg(customers));
    // Settlement rows: the settled third of the invoices in two halves, the partly settled
    // third in fifths (three each), the open third none; one row in ten of receipt 0.
    c.ExecSQL(QStringLiteral(
                  "INSERT INTO dbo.D_Fo_Liqui (Nu_Vajh, Nu_Fo, PureVajh, HowMoney, InAdditionValue) "
                  "SELECT CASE WHEN x.k % 10 = 0 THEN 0 ELSE 100000 + x.k END, x.NuFO, x.m, x.m, 0 "
                  "FROM (SELECT row_number() OVER (ORDER BY y.NuFO, y.g) AS k, y.* FROM ("
                  "        SELECT f.NuFO, f.Sum_Price / 2 AS m, g FROM dbo.H_FO f, generate_series(1, 2) g WHERE f.NuFO % 3 = 0 "
                  "        UNION ALL "
                  "        SELECT f.NuFO, f.Sum_Price / 5, g FROM dbo.H_FO f, generate_series(1, 3) g WHERE f.NuFO % 3 = 1) y) x "
                  "WHERE x.k <= %1;")
                  .arg(rows));
    c.ExecSQL(QStringLiteral("ANALYZE dbo.H_FO; ANALYZE dbo.H_Fo_Liqui; ANALYZE dbo.D_Fo_Liqui; ANALYZE dbo.AnbarExit_D; "
                             "ANALYZE dbo.AnbarExit_H"));
}

struct Figures {
    double median = 0, worst = 0;
    int rows = 0;
};

Figures time(db::Connection& u, const TVajhFactorFilter& f, int runs)
{
    std::vector<double> s;
    Figures out;
    for (int i = 0; i < runs; ++i) {
        db::Query q(&u);
        PrepareVajhFactorList(q, f, true);
        QElapsedTimer t;
        t.start();
        q.Open();
        s.push_back(bench::Seconds(t));
        out.rows = q.RecordCount();
    }
    std::sort(s.begin(), s.end());
    out.median = s[s.size() / 2];
    out.worst = s.back();
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int invoices = 20000, rows = 30000, customers = 2000, runs = 5;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--invoices")
            invoices = a[i + 1].toInt();
        else if (a[i] == u"--rows")
            rows = a[i + 1].toInt();
        else if (a[i] == u"--customers")
            customers = a[i + 1].toInt();
        else if (a[i] == u"--runs")
            runs = std::max(1, a[i + 1].toInt());
    }
    if (!bench::ClusterGiven("bench_vajh_factor"))
        return 2;
    try {
        bench::NewCompanyDatabase(kDatabase);
        db::Connection c;
        bench::Superuser(c, kDatabase);
        c.Connect();
        const bench::UserLogin user = bench::MakeUser(c, QStringLiteral("7102"), {QStringLiteral("121101")});
        QElapsedTimer t;
        t.start();
        bench::CompanyYear(c);
        settlementData(c, invoices, rows, customers);
        std::printf("company-shaped year (%s voucher lines) with %d sale invoices of %d customers and %s settlement rows, "
                    "built in %.1f s\n",
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad")).toString()), invoices, customers,
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.D_Fo_Liqui")).toString()), bench::Seconds(t));
        db::Connection u;
        bench::AsUser(u, kDatabase, user);
        u.Connect();
        const auto kind = [](TVajhFactorKind k, TVajhFactorHow h = TVajhFactorHow::Any) {
            TVajhFactorFilter f;
            f.kind = k;
            f.how = h;
            return f;
        };
        TVajhFactorFilter month = kind(TVajhFactorKind::Unsettled);
        month.fromDate = QStringLiteral("1403/06/01");
        month.toDate = QStringLiteral("1403/06/31");
        TVajhFactorFilter exit = kind(TVajhFactorKind::All);
        exit.exitNumber = QStringLiteral("5100");
        const std::pair<const char*, TVajhFactorFilter> cases[] = {
            {"all invoices", kind(TVajhFactorKind::All)},
            {"unsettled", kind(TVajhFactorKind::Unsettled)},
            {"settled", kind(TVajhFactorKind::Settled)},
            {"settled without money", kind(TVajhFactorKind::Settled, TVajhFactorHow::WithoutMoney)},
            {"unsettled of one month", month},
            {"one exit document", exit},
        };
        bool ok = true;
        for (const auto& [name, f] : cases) {
            const Figures r = time(u, f, runs);
            const bool met = r.worst <= 1.0;
            ok = ok && met;
            std::printf("%-24s %6d rows  median %7.1f ms  worst %7.1f ms  %s\n", name, r.rows, r.median * 1000, r.worst * 1000,
                        met ? "ok (<= 1 s)" : "MISSED (> 1 s)");
        }
        return ok ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
