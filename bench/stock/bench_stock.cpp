// The stock ledger and the costing engine over a year of movements: a fiscal-year database
// built by the program's own scripts, 60,000 goods, 10 warehouses and 3,000,000 movements
// (seed 1), one fiscal year, the goods drawn by a Zipf law (exponent 0.75: the busiest
// goods item has some 37,000 rows, the median a few dozen), documents of five lines in the
// mix 70 % sales and retail, 15 % purchases, 5 % returns, 5 % transfers, 3 % consumption,
// 2 % production, 1 % of them back-dated up to 60 days, plus the opening rows of a third
// of the stock rows. The data are generated set-based in SQL straight into the ledger
// tables (indexes built after the load), the stock tables are then brought in line with
// the ledger in one pass each, and the run measures
//   - the stock of all goods and warehouses at a date from the ledger (the sum up to the
//     date, and from the nearer end: today's stock less the rows after it);
//   - usp_SK_Arzesh for one goods item, by each method, at random moments (p50, p95) on
//     the busiest goods item and on goods items of about 5,000 and 500 valued rows;
//   - the value of all goods at a date by each method (dbo._CostValue, read whole);
//   - the valuation of a stock-taking tag of one warehouse's 60,000 goods (a shortage on
//     one line in twenty, a surplus on another) by each method, as an ordinary user's login;
//   - the stock checks dbo._CheckStock() and dbo._CheckNegativeStock(), when the database
//     has them;
//   - the writer, when the database has it (dbo._StockIssue): an outgoing document of L
//     lines alone and from C connections at once (closed loop: throughput, p95,
//     deadlocks; and paced at 50 documents a second together: p95), a back-dated incoming
//     document of one line, and a shortage function after a refusal (--writer-only: these
//     alone, with the stock checks after them);
//   - the goods kardex of one goods item over the year in its own warehouse as an ordinary
//     user's login (the busiest goods item, one of about 5,000 rows; the busiest item's
//     valued kardex also by its parts: costing pass, values, rows) and the goods tree
//     picker's lists of the busiest warehouse, and the goods kardex in all warehouses of
//     the busiest goods item (--kardex-only: these alone);
//   - the stock reports as an ordinary user's login (--reports-only: these alone): the
//     dispatch report of the busiest goods item over the year and of all goods and parties
//     summed, the stock with a condition for one warehouse and for every warehouse, the
//     sales behind the busiest negative stock, the below-minimum list with its price;
//   - the warehouse reports as an ordinary user's login after the catch-up of the month-end
//     states (--warehouses-only: these alone): the value of the busiest warehouse by each
//     method at mid-year and the year's end (dbo.Arzesh_Anbar with the names, into the
//     screen's dataset), the stock in all warehouses ticked (dbo.Rep_MojodiInAnbars) and the
//     cross-tab of all goods (dbo.CrossAnbarMojodi read and made into its columns);
//   - the total stock in all warehouses (TFRepAlInventory) as an ordinary user's login who
//     sees all but one warehouse: from opening the window to its filled grid, and the
//     server's part (dbo.Rep_AllInventory read whole) (--allinventory-only: these alone);
//   - sale invoices through Sodore_F_FO;1 as an ordinary user's login, when the database
//     has it, alone and from C connections, into the one open voucher and a voucher each,
//     committed as the document issue commits (--commit-flushed: the way before); and in
//     detail mode, each sale making its goods' accounts under a heading of 50,000 (also
//     --detail-only: these alone);
// and fails when the one-goods form of a method differs from its all-goods form on a
// sample of goods, or when a stock check finds a difference.
//
//   build/bin/bench_stock [--goods N] [--warehouses W] [--moves M] [--seed S] [--seconds T]
//                         [--sessions C] [--lines L] [--reuse] [--keep] [--kardex-only]
//                         [--value-only] [--stocktaking-only] [--reports-only] [--warehouses-only]
//                         [--writer-only] [--invoices-only [--bank] [--commit-flushed]] [--corrections-only]
//                         [--detail-only]
// The writer's documents have L lines (10 by default) and its concurrent runs C sessions
// (8 by default), the figures the goals name; the design's reference case is --lines 50
// --sessions 20.
//
// Run it through scripts/bench stock (a private cluster with the reference settings). The
// database qx_bench_stock is made again at each run unless --reuse finds it complete;
// --keep leaves it. Build it Release for figures worth comparing:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/bench stock

#include "BenchDb.h"
#include "StockYear.h"
#include "core/UDM1.h"
#include "platform/widgets/Boxes.h"
#include "platform/db/ArrayText.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "reports/inventory/UMinMaxMojodi.h"
#include "reports/inventory/UWarehouseReportParts.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/URepAlInventory.h"
#include "reports/inventory/URepArzeshKala.h"
#include "platform/db/RowStore.h"
#include "reports/inventory/URep_KalaVarous.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Scripts.h"

#include <QApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <latch>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_stock");

struct Settings {
    int goods = 60000, warehouses = 10, seed = 1, seconds = 60, sessions = 8, lines = 10;
    qint64 moves = 3000000;
    bool reuse = false, keep = false, kardexOnly = false, valueOnly = false, stockTakingOnly = false, reportsOnly = false;
    bool warehousesOnly = false, allInventoryOnly = false, writerOnly = false, invoicesOnly = false;
    // The sale's correction alone (the invoice cases' setting up, no issue figures).
    bool correctionsOnly = false;
    // The sale's debit on a bank account's detail account, so that each voucher holds a
    // line the bank operations (D_VB) keep.
    bool bank = false;
    // The sale committed as one statement that waits for the disk under its locks (the
    // way before the document issue deferred the flush), for comparison.
    bool commitFlushed = false;
    // The detail-mode sales alone (see detailSales).
    bool detailOnly = false;
};

int failures = 0;

void line(const char* what, const QString& figure, const char* target = nullptr)
{
    std::printf("%-62s %s%s%s\n", what, qPrintable(figure), target ? "   target " : "", target ? target : "");
    std::fflush(stdout);
}

QString seconds(double s) { return QStringLiteral("%1 s").arg(s, 0, 'f', 2); }
QString ms(double s) { return QStringLiteral("%1 ms").arg(s * 1000, 0, 'f', 1); }

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return bench::Seconds(t);
}

bool hasFunction(db::Connection& c, const char* name)
{
    return c.ExecScalar(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                       "WHERE n.nspname = 'dbo' AND p.proname = lower('%1')")
                            .arg(QLatin1String(name)))
               .toInt() > 0;
}

// The reference runs are measured warm: before the writers' cases the tables a document
// writes or reads by key (the ledger, the stock rows and goods, the documents, the voucher,
// the accounts and their totals, the temporary documents) and their indexes are read into
// the server's cache (pg_prewarm), as a server that has been taking documents holds them;
// left out where the server has no pg_prewarm. The month-end states are not read in: a
// document that takes them away reads its goods' states as it finds them.
void warmWriters(db::Connection& c)
{
    if (c.ExecScalar(QStringLiteral("SELECT count(*) FROM pg_available_extensions WHERE name = 'pg_prewarm'")).toInt() == 0) {
        line("cache warmed before the documents", QStringLiteral("left out: the server has no pg_prewarm"));
        return;
    }
    c.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_prewarm"));
    qint64 blocks = 0;
    const double took = timed([&] {
        blocks = c.ExecScalar(QStringLiteral(
                                  "WITH t AS (SELECT unnest('{dbo.Stock_Move, dbo.Inventory, dbo.KalaId, dbo.Checkpoint_Stale, "
                                  "dbo.H_Ghabz, dbo.H_FO, dbo.D_FO, dbo.H_FO_Liqui, dbo.Sanad, dbo.HeadS, dbo.Accounting_Code, "
                                  "dbo.Kala_Acc, dbo.LinkNumber, dbo.Acc_JournalRows, dbo.Acc_DayTotals, dbo.Acc_MonthTotals, "
                                  "dbo.Acc_YearMonths, dbo.Ledger_PendingTotals, dbo.TmpHFactor, dbo.TmpDFactor}'::regclass[]) AS r) "
                                  "SELECT coalesce(sum(pg_prewarm(x.r)), 0) FROM (SELECT t.r FROM t UNION ALL "
                                  "SELECT i.indexrelid::regclass FROM pg_index i JOIN t ON i.indrelid = t.r) x"))
                     .toLongLong();
    });
    line("cache warmed before the documents",
         QStringLiteral("%1 MB in %2 of %3 shared buffers")
             .arg(blocks * 8 / 1024)
             .arg(seconds(took), c.ExecScalar(QStringLiteral("SELECT current_setting('shared_buffers')")).toString()));
}

// The best of two reads of a statement, read whole.
double readWhole(db::Connection& c, const QString& sql, const QVariantList& values = {}, qint64* rows = nullptr)
{
    double best = 1e9;
    for (int i = 0; i < 2; ++i) {
        QElapsedTimer t;
        t.start();
        const db::Result r = c.Execute(sql, values);
        best = std::min(best, bench::Seconds(t));
        if (rows)
            *rows = r.rows.size();
    }
    return best;
}

// The best of two reads of a statement into a dataset's store, the result taken in one
// piece as the report windows read theirs.
double readIntoStore(db::Connection& c, const QString& sql, const QVariantList& values, qint64* rows)
{
    double best = 1e9;
    for (int i = 0; i < 2; ++i) {
        db::RowStore store;
        db::RunOptions o;
        o.into = &store;
        o.whole = true;
        QElapsedTimer t;
        t.start();
        c.Run(sql, values, o);
        best = std::min(best, bench::Seconds(t));
        *rows = store.RowCount();
    }
    return best;
}

const char* const kMethods[][3] = {{"A", "FY", "average over the year (A, FY)"},
                                   {"A", "LZ", "average since stock was zero (A, LZ)"},
                                   {"F", "FY", "FIFO"},
                                   {"L", "FY", "LIFO"},
                                   {"P", "FY", "last purchase price (P)"}};

void costing(db::Connection& c)
{
    // The raised goal: every method of all goods at a date within 3 s.
    const char* const targets[] = {"<= 3 s", "<= 3 s", "<= 3 s", "<= 3 s", "<= 3 s"};
    for (int m = 0; m < 5; ++m) {
        qint64 rows = 0;
        const double t = readWhole(c, QStringLiteral("SELECT * FROM dbo._CostValue('2025-01-01', $1, $2, 'LK', NULL)"),
                                   {QString::fromLatin1(kMethods[m][0]), QString::fromLatin1(kMethods[m][1])}, &rows);
        line(qPrintable(QStringLiteral("value of all goods at a date: %1").arg(QLatin1String(kMethods[m][2]))),
             seconds(t) + QStringLiteral(" (%1 goods)").arg(rows), targets[m]);
    }
    // The one-goods form against the all-goods form on a sample, every method.
    const db::Result mismatch = c.Execute(QStringLiteral(
        "SELECT m.k, m.b, s.K_Code FROM (VALUES ('A', 'FY'), ('A', 'LZ'), ('F', 'FY'), ('L', 'FY'), ('P', 'FY')) m (k, b), "
        "LATERAL (SELECT K_Code, Mojodi, Arzesh FROM dbo._CostValue('2024-11-01', m.k, m.b, 'LK', NULL) "
        "         WHERE K_Code IN (SELECT bench.code(g) FROM unnest(ARRAY[1, 2, 3, 10, 50, 200, 1000, 5000, 20000, 59999]) g)) s "
        "CROSS JOIN LATERAL dbo._CostValue('2024-11-01', m.k, m.b, 'LK', ARRAY[s.K_Code]) o "
        "WHERE (s.Mojodi, s.Arzesh) IS DISTINCT FROM (o.Mojodi, o.Arzesh)"));
    if (!mismatch.rows.isEmpty()) {
        ++failures;
        line("one goods item against all goods", QStringLiteral("DIFFERENT for %1 rows").arg(mismatch.rows.size()));
    } else {
        line("one goods item against all goods (10 goods x 5 methods)", QStringLiteral("equal"));
    }
}

void oneGoods(db::Connection& c)
{
    struct Pick {
        const char* what;
        QString sql;
    };
    const Pick picks[] = {
        {"busiest", QStringLiteral("SELECT K_Code, count(*) FROM dbo.Stock_Move WHERE Pool = 'V' GROUP BY K_Code ORDER BY 2 DESC LIMIT 1")},
        {"about 5k rows", QStringLiteral("SELECT K_Code, count(*) FROM dbo.Stock_Move WHERE Pool = 'V' GROUP BY K_Code "
                                         "ORDER BY abs(count(*) - 5000) LIMIT 1")},
        {"about 500 rows", QStringLiteral("SELECT K_Code, count(*) FROM dbo.Stock_Move WHERE Pool = 'V' GROUP BY K_Code "
                                          "ORDER BY abs(count(*) - 500) LIMIT 1")}};
    QRandomGenerator rnd(1);
    for (const Pick& p : picks) {
        const db::Result g = c.Execute(p.sql);
        const QString code = g.rows[0][0].toString();
        const qint64 rows = g.rows[0][1].toLongLong();
        for (const auto& m : kMethods) {
            c.Execute(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = $1, BaseOfCalcKalaArzesh = $2, CalcCostOnZeroKala = 'LK'"),
                      {QString::fromLatin1(m[0]), QString::fromLatin1(m[1])});
            std::vector<double> times;
            for (int i = 0; i < 60; ++i) {
                const QString at = QStringLiteral("2024-03-20");
                const int day = rnd.bounded(0, 365);
                QElapsedTimer t;
                t.start();
                c.Execute(QStringLiteral("SELECT dbo.usp_SK_Arzesh($1, $2, $3::timestamp + $4 * interval '1 day')"),
                          {code, rnd.bounded(1, 50), at, day});
                if (i >= 10)  // the first calls warm the goods item's pages
                    times.push_back(bench::Seconds(t));
            }
            line(qPrintable(QStringLiteral("usp_SK_Arzesh, %1 (%2 rows), %3").arg(QLatin1String(p.what)).arg(rows).arg(QLatin1String(m[2]))),
                 QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95))),
                 rows > 20000 ? "p95 <= 60 ms at 50k rows" : "p95 <= 15 ms at <= 5k rows");
        }
    }
    c.Execute(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = NULL, BaseOfCalcKalaArzesh = NULL, CalcCostOnZeroKala = NULL"));
}

void stockAtDate(db::Connection& c)
{
    qint64 rows = 0;
    double t = readWhole(c, QStringLiteral("SELECT A_Code, K_Code, sum(CASE WHEN Dir = 1 THEN K_Qty1 ELSE -K_Qty1 END) AS Mojodi_Qty "
                                           "FROM dbo.Stock_Move WHERE Move_Date < '2024-09-20'::date + 1 GROUP BY A_Code, K_Code"),
                         {}, &rows);
    line("stock of all goods and warehouses at mid-year, sum up to it", seconds(t) + QStringLiteral(" (%1 rows)").arg(rows), "<= 3 s");
    t = readWhole(c, QStringLiteral("SELECT i.A_Code, i.K_Code, i.Mojodi - coalesce(a.s, 0) AS Mojodi_Qty FROM dbo.Inventory i "
                                    "LEFT JOIN (SELECT A_Code, K_Code, sum(CASE WHEN Dir = 1 THEN K_Qty1 ELSE -K_Qty1 END) AS s "
                                    "           FROM dbo.Stock_Move WHERE Move_Date >= '2025-01-20'::date + 1 GROUP BY A_Code, K_Code) a "
                                    "  ON a.A_Code = i.A_Code AND a.K_Code = i.K_Code"),
                  {}, &rows);
    line("stock of all goods and warehouses at day 306, from today back", seconds(t) + QStringLiteral(" (%1 rows)").arg(rows), "<= 3 s");
}

// The valuation of a stock-taking tag (dbo.CalcArzesh_DStocking) as an ordinary user's
// login with the stock-taking right: a tag of warehouse 101 with a line for each of its
// goods, counted one unit short on one line in twenty and one over on another in twenty,
// valued by each method.
void stockTaking(db::Connection& c)
{
    if (!hasFunction(c, "CalcArzesh_DStocking")) {
        line("the stock-taking valuation", QStringLiteral("left out: the database has no dbo.CalcArzesh_DStocking"));
        return;
    }
    c.Execute(QStringLiteral("UPDATE dbo.H_StockTaking SET FinishDate = localtimestamp WHERE FinishDate IS NULL"));
    const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7005"), {QStringLiteral("1114")});
    c.Execute(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = 'ALL', Vi_Kala = 'ALL' WHERE User_code = '7005'"));
    db::Connection u;
    bench::AsUser(u, kDatabase, login);
    u.Connect();
    const int number = c.ExecScalar(QStringLiteral("SELECT coalesce(max(ST_Num), 999) + 1 FROM dbo.H_StockTaking")).toInt();
    const double made = timed([&] {
        u.Execute(QStringLiteral("SELECT dbo.New_StockTacking($1, '2025-03-19', '101')"), {number});
    });
    const int tag = c.ExecScalar(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = %1").arg(number)).toInt();
    c.Execute(QStringLiteral("UPDATE dbo.D_StockTaking SET Count1 = CASE WHEN RowID % 20 = 0 THEN greatest(RealMojodi, 1) - 1 "
                             "WHEN RowID % 20 = 10 THEN greatest(RealMojodi, 0) + 1 ELSE RealMojodi END WHERE St_ID = %1").arg(tag));
    const db::Result size = c.Execute(QStringLiteral(
        "SELECT count(*), count(*) FILTER (WHERE Count1 < RealMojodi), count(*) FILTER (WHERE Count1 > RealMojodi) "
        "FROM dbo.D_StockTaking WHERE St_ID = %1").arg(tag));
    line("a tag of warehouse 101 made (lines, short, over)",
         seconds(made) + QStringLiteral(" (%1, %2, %3)").arg(size.rows[0][0].toString(), size.rows[0][1].toString(),
                                                          size.rows[0][2].toString()));
    for (const auto& m : kMethods) {
        c.Execute(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = $1, BaseOfCalcKalaArzesh = $2"),
                  {QString::fromLatin1(m[0]), QString::fromLatin1(m[1])});
        int rc = 0;
        const double t = timed([&] {
            rc = u.Execute(QStringLiteral("SELECT dbo.CalcArzesh_DStocking($1, '2025-03-19 12:00')"), {tag}).rows[0][0].toInt();
        });
        line(qPrintable(QStringLiteral("CalcArzesh_DStocking, %1").arg(QLatin1String(m[2]))),
             seconds(t) + (rc == 1 ? QString() : QStringLiteral(" (refused: %1)").arg(rc)), "<= 10 s");
        if (rc != 1)
            ++failures;
    }
    c.Execute(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = NULL, BaseOfCalcKalaArzesh = NULL"));
    c.Execute(QStringLiteral("DELETE FROM dbo.H_StockTaking WHERE ST_Id = %1").arg(tag));
}

// Stock and value at a date as the report window reads them, as an ordinary user's login
// who sees every warehouse and goods item: the month-end states built by the catch-up
// first (their build time per kind), then each method's value of all goods
// (dbo.Arzesh_Kala read whole) and the stock of all goods and warehouses
// (dbo.D_Mojodi_OnDate) at mid-year, at day 306 and at the year's end; again after 1,000
// back-dated documents, before and after the catch-up that builds their goods' states
// again; the comparison of the methods (dbo.Arzesh_List) and the cost list.
void valueAtDate(db::Connection& c)
{
    if (!hasFunction(c, "Cost_Checkpoint_CatchUp") || !hasFunction(c, "Arzesh_Kala")) {
        line("the stock and value at a date", QStringLiteral("left out: the database has no dbo.Arzesh_Kala"));
        return;
    }
    c.Execute(QStringLiteral("UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20', "
                             "Arzesh_Kind = NULL, BaseOfCalcKalaArzesh = NULL, CalcCostOnZeroKala = 'LK'"));
    c.Execute(QStringLiteral("TRUNCATE dbo.Cost_Checkpoint, dbo.Cost_Checkpoint_Layer, dbo.Stock_Checkpoint, dbo.Checkpoint_Stale"));
    const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7004"),
                                                   {QStringLiteral("301403"), QStringLiteral("301404"), QStringLiteral("301405"),
                                                    QStringLiteral("301427")});
    c.Execute(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = 'ALL', Vi_Kala = 'ALL' WHERE User_code = '7004'"));
    db::Connection u;
    bench::AsUser(u, kDatabase, login);
    u.Connect();
    u.ExecSQL(QStringLiteral("SET work_mem = '64MB'"));
    auto catchUp = [&](const char* what) {
        for (const char* k : {"Q", "FY", "LZ", "F", "L"}) {
            int months = 0;
            const double t = timed([&] {
                months = u.Execute(QStringLiteral("SELECT dbo.Cost_Checkpoint_CatchUp($1)"), {QString::fromLatin1(k)}).rows[0][0].toInt();
            });
            line(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(what), QLatin1String(k))),
                 seconds(t) + QStringLiteral(" (%1 month ends)").arg(months));
        }
    };
    catchUp("month-end states built by the catch-up");
    const db::Result sizes = c.Execute(QStringLiteral(
        "SELECT (SELECT count(*) FROM dbo.Cost_Checkpoint), (SELECT count(*) FROM dbo.Cost_Checkpoint_Layer), "
        "(SELECT count(*) FROM dbo.Stock_Checkpoint), pg_size_pretty(pg_total_relation_size('dbo.cost_checkpoint') + "
        "pg_total_relation_size('dbo.cost_checkpoint_layer') + pg_total_relation_size('dbo.stock_checkpoint'))"));
    line("the states: cost rows, layers, stock rows, size",
         QStringLiteral("%1, %2, %3, %4").arg(sizes.rows[0][0].toString(), sizes.rows[0][1].toString(), sizes.rows[0][2].toString(),
                                              sizes.rows[0][3].toString()));
    if (hasFunction(c, "usp_Calc_Profit")) {
        // The trading profit and loss over the whole year (the two stock values by the
        // company's method and the document sums), without a goods filter and with one
        // goods group of about a tenth of the goods.
        c.ExecSQL(QStringLiteral("INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('B1', 'bench', NULL, 1) "
                                 "ON CONFLICT DO NOTHING; UPDATE dbo.KalaId SET K_GI = 'B1' WHERE hashtext(K_Code) % 10 = 0"));
        for (const auto& [what, filter] : {std::pair{"usp_Calc_Profit, the whole year, no goods filter", ""},
                                           std::pair{"usp_Calc_Profit, the whole year, one goods group", ", K_Group => 'B1'"}}) {
            const double t = readWhole(u, QStringLiteral("SELECT * FROM dbo.usp_Calc_Profit('2024-03-20', '2025-03-20'%1)")
                                              .arg(QLatin1String(filter)));
            line(what, seconds(t), "<= 20 s");
        }
    }
    const char* const dates[][2] = {{"2024-09-20", "mid-year"}, {"2025-01-20", "day 306"}, {"2025-03-19", "the year's end"}};
    auto read = [&](const char* when) {
        for (const auto& d : dates) {
            for (const auto& m : kMethods) {
                c.Execute(QStringLiteral("UPDATE dbo.Options SET BaseOfCalcKalaArzesh = $1"), {QString::fromLatin1(m[1])});
                qint64 rows = 0;
                const double t = readIntoStore(u, QStringLiteral("SELECT * FROM dbo.Arzesh_Kala(NULL, NULL, $1::date, $2)"),
                                               {QString::fromLatin1(d[0]), QString::fromLatin1(m[0])}, &rows);
                line(qPrintable(QStringLiteral("Arzesh_Kala %1, %2%3").arg(QLatin1String(m[2]), QLatin1String(d[1]), QLatin1String(when))),
                     seconds(t) + QStringLiteral(" (%1 goods)").arg(rows), "<= 3 s");
            }
            qint64 rows = 0;
            double t = readIntoStore(u, QStringLiteral("SELECT * FROM dbo.D_Mojodi_OnDate(NULL, NULL, $1::date)"),
                                     {QString::fromLatin1(d[0])}, &rows);
            line(qPrintable(QStringLiteral("D_Mojodi_OnDate, %1%2").arg(QLatin1String(d[1]), QLatin1String(when))),
                 seconds(t) + QStringLiteral(" (%1 rows)").arg(rows), "<= 1.5 s");
            // The window's own statement: the same with the warehouse, goods and shelf
            // names, in order, into its dataset.
            t = 1e9;
            for (int i = 0; i < 2; ++i) {
                db::Query q;
                q.SetConnection(&u);
                q.SetSQL(StockAtDateStatement());
                q.SetWholeRead(true);
                q.ParamByName(u"Requested_Date").SetValue(QDate::fromString(QString::fromLatin1(d[0]), Qt::ISODate));
                q.ParamByName(u"Today").SetValue(QDate::currentDate());
                q.ParamByName(u"ProKind").SetValue(QStringLiteral("I"));
                QElapsedTimer timer;
                timer.start();
                q.Open();
                t = std::min(t, bench::Seconds(timer));
                rows = q.RecordCount();
            }
            line(qPrintable(QStringLiteral("the stock window's read (names, order), %1%2").arg(QLatin1String(d[1]), QLatin1String(when))),
                 seconds(t) + QStringLiteral(" (%1 rows)").arg(rows));
        }
        c.Execute(QStringLiteral("UPDATE dbo.Options SET BaseOfCalcKalaArzesh = NULL"));
    };
    read("");
    // 1,000 back-dated purchases of three lines each, up to 200 days back from the year's end.
    const double back = timed([&] {
        c.ExecSQL(QStringLiteral(R"(
            DO $$
            DECLARE
                i integer;
                h integer;
                d timestamp;
                n0 constant integer := (SELECT coalesce(max(NuGhabz), 0) FROM dbo.H_Ghabz);
            BEGIN
                FOR i IN 1 .. 1000 LOOP
                    d := '2025-03-19'::timestamp - (1 + floor(bench.u(i, 77) * 200)) * interval '1 day';
                    INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                    VALUES (n0 + i, 0, 2, d, dbo.pdate(d)) RETURNING Id_Ghabz INTO h;
                    INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                                Doc_Kind, Unit_Price, Unit_Cost, Ctrl)
                    SELECT h, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), bench.code(bench.zipf(bench.u(i * 3 + l, 78))),
                           '101', 1, 5, d, 'V', d, 'KH', 'KH', 2000, 2000, false
                    FROM generate_series(1, 3) l;
                END LOOP;
            END $$;)"));
    });
    line("1,000 back-dated documents written", seconds(back) + QStringLiteral(" (%1 goods marked stale)")
                                                   .arg(c.ExecScalar(QStringLiteral("SELECT count(DISTINCT K_Code) FROM dbo.Checkpoint_Stale")).toInt()));
    read(", after 1,000 back-dated documents");
    catchUp("catch-up after 1,000 back-dated documents");
    read(", after them and the catch-up");
    qint64 rows = 0;
    double t = readIntoStore(u, QStringLiteral("SELECT * FROM dbo.Arzesh_List('A')"), {}, &rows);
    line("Arzesh_List (average, FIFO and LIFO of all goods, now)", seconds(t) + QStringLiteral(" (%1 goods)").arg(rows), "<= 9 s");
    t = readIntoStore(u, QStringLiteral("SELECT * FROM dbo.usp_KalaCostList()"), {}, &rows);
    line("usp_KalaCostList", seconds(t) + QStringLiteral(" (%1 goods)").arg(rows), "<= 3 s");
}

void checks(db::Connection& c)
{
    for (const char* f : {"_CheckStock", "_CheckNegativeStock"}) {
        if (!hasFunction(c, f)) {
            line(qPrintable(QStringLiteral("%1()").arg(QLatin1String(f))), QStringLiteral("left out: the database has no such function"));
            continue;
        }
        qint64 rows = 0;
        QElapsedTimer t;
        t.start();
        rows = c.Execute(QStringLiteral("SELECT * FROM dbo.%1()").arg(QLatin1String(f))).rows.size();
        line(qPrintable(QStringLiteral("%1() over the year").arg(QLatin1String(f))),
             seconds(bench::Seconds(t)) + QStringLiteral(" (%1 rows)").arg(rows), std::strcmp(f, "_CheckStock") == 0 ? "<= 60 s" : nullptr);
        if (rows > 0 && std::strcmp(f, "_CheckStock") == 0)
            ++failures;
    }
}

// The writer's codes, as every caller passes them.
const QString kCodes = QStringLiteral(
    R"({"count_M": -5, "count_C": -6, "count_E": -7, "count_S": -8, "serial_known": -9, "serial_out": -10, )"
    R"("short_K": -11, "short_M": -12, "short_C": -13, "short_E": -14, "short_S": -15, "no_inventory": -16})");

// A temporary document of n lines in warehouse 101 dated day (from the year's start):
// distinct goods items drawn from the busy ones, in random order.
// A temporary document dated Day days into the year, a line of Qty at 1000 for each goods
// code in warehouse 101.
int tempDocumentOf(db::Connection& c, int day, const QStringList& codes, double qty = 1)
{
    const int t = c.Execute(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-03-20'::timestamp + $1 * interval '1 day') "
                                           "RETURNING Id"),
                            {day})
                      .rows[0][0]
                      .toInt();
    QStringList values;
    for (const QString& k : codes)
        values << QStringLiteral("(%1, '101', '%2', %3, 1000)").arg(t).arg(k).arg(qty);
    c.Execute(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES ") + values.join(u','));
    return t;
}

int tempDocument(db::Connection& c, int lines, int day, int goods, QRandomGenerator& rnd, double qty = 1)
{
    QList<int> picked;
    while (picked.size() < lines) {
        const int g = 1 + int(std::pow(rnd.generateDouble() * (std::pow(double(goods), 0.25) - 1) + 1, 4)) % goods;
        if (!picked.contains(g))
            picked << g;
    }
    QStringList codes;
    for (int g : picked)
        codes << QStringLiteral("K%1").arg(g, 6, 10, QLatin1Char('0'));
    return tempDocumentOf(c, day, codes, qty);
}

std::atomic<int> nextNumber{5000000};

// Issues a temporary document in its own transaction; the time of the issue and commit.
double issue(db::Connection& c, int t, int type, const char* kind, int* answer = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    c.StartTransaction();
    const int r = c.Execute(QStringLiteral("SELECT dbo._StockIssue($1, $2::smallint, $3::smallint, $4, 'V', $5, $6::jsonb)"),
                            {t, type, type == 1 ? 1 : 2, nextNumber++, QString::fromLatin1(kind), kCodes})
                      .rows[0][0]
                      .toInt();
    c.Commit();
    if (answer)
        *answer = r;
    return bench::Seconds(clock);
}

// C sessions at once for T seconds, in a closed loop or paced at 50 documents a second
// together. Each session connects by open() and draws its goods from its own generator
// (seed + its number); enter() writes the temporary document of one issue, as the clerk's
// entry does, and run() issues it and gives its time, or a negative time when it was
// refused. A run that throws counts as a deadlock or a failure. With ahead, every session
// first enters as many documents as it could issue at 200 a second, all start together
// once they have, and a session that runs out enters its next ones inside the time: the
// rate is then the issue's own, as when the clerks enter their documents while others
// issue theirs; without it each session enters its next document between its issues
// (their time apart in entries). Documents entered and not issued are deleted after.
struct Sessions {
    std::vector<double> times, entries;
    int done = 0, deadlocks = 0, failed = 0, seconds = 0;
};

using EnterDocument = std::function<int(db::Connection&, QRandomGenerator&)>;
using IssueDocument = std::function<double(db::Connection&, int)>;

Sessions concurrently(int sessions, int seconds, bool paced, uint seed, const std::function<void(db::Connection&)>& open,
                      const EnterDocument& enter, const IssueDocument& run, bool ahead = false)
{
    std::mutex lock;
    Sessions r;
    r.seconds = seconds;
    std::atomic<int> done{0}, deadlocks{0}, failed{0};
    std::latch ready(sessions);
    std::vector<std::thread> workers;
    for (int w = 0; w < sessions; ++w) {
        workers.emplace_back([&, w] {
            db::Connection wc;
            open(wc);
            wc.Connect();
            QRandomGenerator wr(seed + uint(w));
            std::deque<int> entered;
            try {
                if (ahead)
                    for (int i = 0; i < seconds * 200; ++i)
                        entered.push_back(enter(wc, wr));
            } catch (const db::Error&) {
                ++failed;
            }
            ready.arrive_and_wait();
            std::vector<double> mine, entries;
            QElapsedTimer clock;
            clock.start();
            const double interval = double(sessions) / 50.0;
            int sent = 0;
            while (bench::Seconds(clock) < seconds) {
                if (paced) {
                    const double due = sent * interval + w * interval / sessions;
                    if (due > bench::Seconds(clock))
                        std::this_thread::sleep_for(std::chrono::microseconds(qint64((due - bench::Seconds(clock)) * 1e6)));
                }
                ++sent;
                try {
                    int document = 0;
                    if (entered.empty()) {
                        QElapsedTimer e;
                        e.start();
                        document = enter(wc, wr);
                        entries.push_back(bench::Seconds(e));
                    } else {
                        document = entered.front();
                        entered.pop_front();
                    }
                    const double t = run(wc, document);
                    if (t >= 0) {
                        mine.push_back(t);
                        ++done;
                    } else {
                        ++failed;
                    }
                } catch (const db::Error& e) {
                    if (wc.InTransaction())
                        wc.Rollback();
                    (e.SqlState() == u"40P01" ? deadlocks : failed)++;
                }
            }
            if (!entered.empty()) {
                QStringList left;
                for (int id : entered)
                    left << QString::number(id);
                try {
                    wc.Execute(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = ANY($1::integer[])"), {db::ArrayText(left)});
                } catch (const db::Error&) {
                    ++failed;
                }
            }
            std::lock_guard g(lock);
            r.times.insert(r.times.end(), mine.begin(), mine.end());
            r.entries.insert(r.entries.end(), entries.begin(), entries.end());
        });
    }
    for (auto& w : workers)
        w.join();
    r.done = done;
    r.deadlocks = deadlocks;
    r.failed = failed;
    return r;
}

// One line for a run of concurrently(); true when it had no deadlock or failure.
bool report(const QString& what, const Sessions& r, bool paced, const char* closedTarget)
{
    QString figures = QStringLiteral("%1/s, p50 %2, p95 %3, %4 deadlocks, %5 failures")
                          .arg(double(r.done) / r.seconds, 0, 'f', 1)
                          .arg(ms(percentile(r.times, 0.5)), ms(percentile(r.times, 0.95)))
                          .arg(r.deadlocks)
                          .arg(r.failed);
    if (!r.entries.empty())
        figures += QStringLiteral("; %1 entries inside the time, p50 %2").arg(r.entries.size()).arg(ms(percentile(r.entries, 0.5)));
    line(qPrintable(what), figures, paced ? "p95 <= 200 ms, no deadlock or failure" : closedTarget);
    return r.deadlocks == 0 && r.failed == 0;
}

// The forms a run on C sessions takes: a closed loop entering between issues, the same
// with the documents entered before (for the targets' case only, 10 lines on 8 sessions),
// and paced at 50 a second; the closed loops run half the time, at least 10 s.
struct SessionsForm {
    bool paced = false, ahead = false;
};

bool targetsCase(const Settings& s) { return s.lines == 10 && s.sessions == 8; }

std::vector<SessionsForm> sessionsForms(const Settings& s)
{
    std::vector<SessionsForm> forms{{false, false}};
    if (targetsCase(s))
        forms.push_back({false, true});
    forms.push_back({true, false});
    return forms;
}

int formSeconds(const Settings& s, SessionsForm f) { return f.paced ? s.seconds : std::max(10, s.seconds / 2); }

// "closed loop", "entered before" or "paced": a form's short name.
QString formTag(SessionsForm f)
{
    return f.paced ? QStringLiteral("paced") : f.ahead ? QStringLiteral("entered before") : QStringLiteral("closed loop");
}

// "closed loop", "closed loop, the <what> entered before" or "50 a second together".
QString formName(SessionsForm f, const QString& what)
{
    return f.paced ? QStringLiteral("50 a second together")
           : f.ahead ? QStringLiteral("closed loop, the %1 entered before").arg(what)
                     : QStringLiteral("closed loop");
}

void writer(const Settings& s)
{
    db::Connection c;
    bench::Superuser(c, kDatabase);
    c.Connect();
    if (!hasFunction(c, "_StockIssue")) {
        line("the writer's cases", QStringLiteral("left out: the database has no dbo._StockIssue"));
        return;
    }
    warmWriters(c);
    QRandomGenerator rnd(uint(s.seed));
    // Document numbers after those of an earlier run on the same database.
    nextNumber = std::max(5000000, c.ExecScalar(QStringLiteral("SELECT max(NuGhabz) + 1 FROM dbo.H_Ghabz")).toInt());
    // Alone.
    std::vector<double> times;
    for (int i = 0; i < 120; ++i) {
        const int t = tempDocument(c, s.lines, 300, s.goods, rnd);
        times.push_back(issue(c, t, 1, "FO"));
    }
    line(qPrintable(QStringLiteral("outgoing document of %1 lines, one connection").arg(s.lines)),
         QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95))),
         s.lines == 10 ? "p50 <= 8 ms" : nullptr);

    // From many connections at once, in each of the forms.
    for (const SessionsForm f : sessionsForms(s)) {
        const Sessions r = concurrently(
            s.sessions, formSeconds(s, f), f.paced, uint(s.seed * 100 + (f.ahead ? 1 : 0)),
            [](db::Connection& wc) { bench::Superuser(wc, kDatabase); },
            [&](db::Connection& wc, QRandomGenerator& wr) { return tempDocument(wc, s.lines, 300, s.goods, wr); },
            [&](db::Connection& wc, int t) { return issue(wc, t, 1, "FO"); }, f.ahead);
        if (!report(QStringLiteral("outgoing documents of %1 lines, %2 connections, %3").arg(s.lines).arg(s.sessions)
                        .arg(formName(f, QStringLiteral("documents"))),
                    r, f.paced, targetsCase(s) ? ">= 800/s, no deadlock or failure" : "reported"))
            ++failures;
    }

    // A back-dated incoming document of one line: 60 days before the last rows.
    times.clear();
    for (int i = 0; i < 30; ++i) {
        const int t = tempDocument(c, 1, 306, s.goods, rnd, 5);
        times.push_back(issue(c, t, 0, "KH"));
    }
    line("back-dated incoming document, one goods item", QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95))),
         "<= 50 ms");

    // A shortage function after a refusal: a controlled busy goods item asked for more than
    // it has.
    c.Execute(QStringLiteral("UPDATE dbo.KalaId SET CtrMojodi = true WHERE K_Code IN ('K000001', 'K000002', 'K000003')"));
    times.clear();
    int refused = 0;
    for (int i = 0; i < 20; ++i) {
        const int t = c.Execute(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-12-01') RETURNING Id")).rows[0][0].toInt();
        c.Execute(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) "
                                 "SELECT $1, '101', 'K00000' || g, 1000000, 1000 FROM generate_series(1, 3) g"),
                  {t});
        int answer = 0;
        issue(c, t, 1, "FO", &answer);
        if (answer < 0)
            ++refused;
        QElapsedTimer clock;
        clock.start();
        c.Execute(QStringLiteral("SELECT * FROM dbo.Less_Mojodi($1)"), {t});
        times.push_back(bench::Seconds(clock));
    }
    c.Execute(QStringLiteral("UPDATE dbo.KalaId SET CtrMojodi = false WHERE K_Code IN ('K000001', 'K000002', 'K000003')"));
    line(qPrintable(QStringLiteral("shortage function after a refusal (%1 of 20 refused)").arg(refused)),
         QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95))), "<= 100 ms");
    if (refused != 20)
        ++failures;
}

// The correction of a sale of 50 lines through Create_View_FO;1 and Correction_F_FO;1 as a
// user's login with the sale's edit right: the copy made, one line's quantity changed and
// one line added, the correction written (the time of the three); alone, then while the
// sales' sessions issue at 50 a second together.
void corrections(const Settings& s, db::Connection& c, const bench::UserLogin& seller, std::atomic<int>& number)
{
    const bench::UserLogin editor = bench::MakeUser(c, QStringLiteral("7004"), {QStringLiteral("101001"), QStringLiteral("101003")});
    db::Connection u;
    bench::AsUser(u, kDatabase, editor);
    u.Connect();
    QRandomGenerator rnd(uint(s.seed + 11));
    const int invoice = number++;
    const int t = tempDocument(u, 50, 300, s.goods, rnd);
    if (u.Execute(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => $1, NuFO => $2, Debit_Acc => '1002000100001')"),
                  {t, invoice})
            .rows[0][0]
            .toInt() <= 0) {
        line("invoice correction", QStringLiteral("left out: the 50-line sale was refused"));
        ++failures;
        return;
    }
    int refused = 0;
    const auto correct = [&](db::Connection& k, QRandomGenerator& r) {
        QElapsedTimer clock;
        clock.start();
        const int copy = k.Execute(QStringLiteral("SELECT dbo.Create_View_FO($1)"), {invoice}).rows[0][0].toInt();
        if (copy <= 0)
            return -1.0;
        k.Execute(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = K_Qty1 + 1 WHERE RowID = (SELECT min(RowID) FROM "
                                 "dbo.TmpDFactor WHERE Id = $1)"),
                  {copy});
        // The line added by the round before goes, so that each round corrects 50 lines.
        k.Execute(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE RowID = (SELECT max(RowID) FROM dbo.TmpDFactor WHERE Id = $1) "
                                 "AND (SELECT count(*) FROM dbo.TmpDFactor WHERE Id = $1) > 50"),
                  {copy});
        k.Execute(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES ($1, '101', $2, 1, 1000)"),
                  {copy, QStringLiteral("K%1").arg(1 + r.bounded(s.goods), 6, 10, QLatin1Char('0'))});
        const int answer = k.Execute(QStringLiteral("SELECT dbo.Correction_F_FO($1, $2, '1002000100001')"), {copy, invoice})
                               .rows[0][0]
                               .toInt();
        return answer > 0 ? bench::Seconds(clock) : -1.0;
    };
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        const double d = correct(u, rnd);
        if (d < 0)
            ++refused;
        else
            times.push_back(d);
    }
    line("invoice correction of 50 lines (one changed, one added), one connection",
         QStringLiteral("p50 %1, p95 %2, %3 refused").arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95))).arg(refused),
         "p95 <= 200 ms");
    if (refused)
        ++failures;
    // One session correcting while the sales' sessions issue at 50 a second together.
    std::atomic<bool> stop{false};
    std::vector<double> busy;
    int busyRefused = 0, busyErrors = 0;
    std::thread corrector([&] {
        QRandomGenerator r(uint(s.seed + 13));
        while (!stop) {
            try {
                const double d = correct(u, r);
                if (d < 0)
                    ++busyRefused;
                else
                    busy.push_back(d);
            } catch (const db::Error&) {
                if (u.InTransaction())
                    u.Rollback();
                ++busyErrors;
            }
        }
    });
    const Sessions r = concurrently(
        20, s.seconds, true, uint(s.seed * 100 + 77), [&](db::Connection& wc) { bench::AsUser(wc, kDatabase, seller); },
        [&](db::Connection& wc, QRandomGenerator& wr) { return tempDocument(wc, s.lines, 300, s.goods, wr); },
        [&](db::Connection& wc, int tmp) {
            QElapsedTimer clock;
            clock.start();
            const int answer = wc.Execute(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => $1, NuFO => $2, "
                                                         "Debit_Acc => '1002000100001')"),
                                          {tmp, number++})
                                   .rows[0][0]
                                   .toInt();
            return answer > 0 ? bench::Seconds(clock) : -1.0;
        });
    stop = true;
    corrector.join();
    if (!report(QStringLiteral("sale invoices of %1 lines, 20 connections, 50 a second together, one correcting").arg(s.lines), r,
                true, nullptr))
        ++failures;
    line("invoice correction of 50 lines beside them",
         QStringLiteral("%1 done, p50 %2, p95 %3, %4 refused, %5 failures")
             .arg(busy.size())
             .arg(ms(percentile(busy, 0.5)), ms(percentile(busy, 0.95)))
             .arg(busyRefused)
             .arg(busyErrors),
         "no deadlock or failure");
    if (busyRefused || busyErrors)
        ++failures;
}

// Sale invoices in detail mode (each goods item on accounts of its own), every line a goods
// item sold for the first time, so that each sale makes its lines' detail accounts under
// the sale heading: 100 sales of 10 lines on one session into the one open voucher, the
// heading already holding the accounts of the 50,000 goods sold before (made here on a
// fresh year, coded as the sales would have coded them). Issue(u, codes, &answer) issues
// a temporary document of those goods.
void detailSales(const Settings& s, db::Connection& c, const bench::UserLogin& user,
                 const std::function<double(db::Connection&, const QStringList&, int*)>& issue)
{
    const QString head = c.ExecScalar(QStringLiteral("SELECT btrim(Acc_FO) FROM dbo.AutoCode ORDER BY R_ID LIMIT 1")).toString();
    const int sold = std::min(50000, s.goods * 5 / 6), sales = 100, lines = 10;
    c.Execute(QStringLiteral(
                  "WITH a AS (INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Can_Child, ReadOnly, "
                  "Acc_Type, Status) "
                  "SELECT $1 || lpad(g::text, 5, '0'), dbo.AccIndentedName(k.K_Name1, 4), 4, p.Acc_Code, false, false, "
                  "p.Acc_Type, p.Status "
                  "FROM generate_series(1, $2) g JOIN dbo.KalaId k ON k.K_Code = 'K' || lpad(g::text, 6, '0') "
                  "JOIN dbo.Accounting_Code p ON p.Acc_Code = $1 "
                  "WHERE NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code x WHERE x.P_Code = $1) "
                  "RETURNING Acc_Code, P_Code) "
                  "INSERT INTO dbo.Kala_Acc (K_Code, Acc_Code, P_Code) "
                  "SELECT 'K' || lpad(right(a.Acc_Code, 5)::integer::text, 6, '0'), a.Acc_Code, a.P_Code FROM a"),
              {head, sold});
    c.ExecSQL(QStringLiteral("ANALYZE dbo.Accounting_Code; ANALYZE dbo.Kala_Acc; UPDATE dbo.Options SET Collaps = false, "
                             "SaveEachActionAtSelfSanad = false"));
    // The goods without an account under the heading, in an order of the seed's.
    const db::Result fresh = c.Execute(QStringLiteral("SELECT k.K_Code FROM dbo.KalaId k WHERE NOT EXISTS "
                                                      "(SELECT 1 FROM dbo.Kala_Acc x WHERE x.K_Code = k.K_Code AND x.P_Code = $1) "
                                                      "ORDER BY hashtext(k.K_Code || $2::text) LIMIT $3"),
                                       {head, s.seed, sales * lines});
    const qint64 accounts = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code")).toLongLong();
    db::Connection u;
    bench::AsUser(u, kDatabase, user);
    u.Connect();
    std::vector<double> times;
    int refused = 0;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i + lines <= int(fresh.rows.size()); i += lines) {
        QStringList codes;
        for (int j = i; j < i + lines; ++j)
            codes << fresh.rows[j][0].toString();
        int answer = 0;
        times.push_back(issue(u, codes, &answer));
        refused += answer <= 0;
    }
    const double took = bench::Seconds(all);
    const qint64 made = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code")).toLongLong() - accounts;
    line(qPrintable(QStringLiteral("sale invoice of %1 new goods, detail mode, one connection").arg(lines)),
         QStringLiteral("%1/s, p50 %2, p95 %3, %4 accounts made, %5 refused")
             .arg(double(times.size()) / took, 0, 'f', 1)
             .arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95)))
             .arg(made)
             .arg(refused),
         "reported");
    if (refused || times.empty())
        ++failures;
    c.ExecSQL(QStringLiteral("UPDATE dbo.Options SET Collaps = true"));
}

// Sale invoices of L lines through Sodore_F_FO;1 as an ordinary user's login (the sale's
// right only), each with its dispatch note, voucher articles (summary mode) and settlement
// row: alone, then from C sessions over the shared busy goods in a closed loop and paced at
// 50 a second together; with the own-voucher option off (every invoice into the one open
// voucher) and on (a voucher each). The invoice and voucher checks must stay empty.
void invoices(const Settings& s)
{
    db::Connection c;
    bench::Superuser(c, kDatabase);
    c.Connect();
    if (!hasFunction(c, "Sodore_F_FO")) {
        line("the invoice cases", QStringLiteral("left out: the database has no dbo.Sodore_F_FO"));
        return;
    }
    c.ExecSQL(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'خريدار') "
                             "ON CONFLICT DO NOTHING; UPDATE dbo.Options SET Collaps = true"));
    // The debit side: the buyer's account, or (--bank) a bank account's own detail account.
    const QString debit = s.bank ? QStringLiteral("1002000100002") : QStringLiteral("1002000100001");
    if (s.bank)
        c.ExecSQL(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100002', 'بانک') "
                                 "ON CONFLICT DO NOTHING; INSERT INTO dbo.Bank (B_Code, B_Name, B_Acc_Code) "
                                 "VALUES ('990001', 'بانک', '1002000100002') ON CONFLICT DO NOTHING"));
    warmWriters(c);
    const bench::UserLogin user = bench::MakeUser(c, QStringLiteral("7002"), {QStringLiteral("101001")});
    std::atomic<int> number{std::max(1, c.ExecScalar(QStringLiteral("SELECT dbo.NextInvoiceNumber('FO')")).toInt())};
    // As the document issue commits (core/UDocumentIssue): a unit of work whose commit does
    // not wait for the disk under its locks, then waits for it before the sale counts;
    // with --commit-flushed one statement committed with its flush.
    const auto issueTmp = [&](db::Connection& u, int t, int* answer) {
        const QString call = QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => $1, NuFO => $2, Debit_Acc => $3)");
        QElapsedTimer clock;
        clock.start();
        if (s.commitFlushed) {
            *answer = u.Execute(call, {t, number++, debit}).rows[0][0].toInt();
        } else {
            db::Transaction work(u, db::CommitFlush::AfterLocks);
            *answer = u.Execute(call, {t, number++, debit}).rows[0][0].toInt();
            if (*answer > 0)
                work.Commit();
        }
        return bench::Seconds(clock);
    };
    const auto sale = [&](db::Connection& u, QRandomGenerator& rnd, int* answer) {
        return issueTmp(u, tempDocument(u, s.lines, 300, s.goods, rnd), answer);
    };
    // The server's next multixact: what a run of sales made of them, the rows several
    // transactions lock at once (or one locks and its sub-transaction changes), whose
    // shared store every session queues on.
    const auto nextMultixact = [&] {
        return c.ExecScalar(QStringLiteral("SELECT datminmxid::text::bigint + mxid_age(datminmxid) FROM pg_database "
                                           "WHERE datname = current_database()"))
            .toLongLong();
    };
    const auto multixacts = [&](const QString& what, qint64 from, int sales) {
        line(qPrintable(QStringLiteral("multixacts a sale, %1").arg(what)),
             QStringLiteral("%1").arg(double(nextMultixact() - from) / std::max(sales, 1), 0, 'f', 2));
    };
    for (const bool own : {false, true}) {
        if (s.detailOnly)
            break;
        if (s.correctionsOnly) {
            // As after the issue cases: a voucher each for the sales beside the correction.
            c.Execute(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true"));
            break;
        }
        c.Execute(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = $1"), {own});
        const QString option = own ? QStringLiteral("a voucher each") : QStringLiteral("one open voucher");
        db::Connection u;
        bench::AsUser(u, kDatabase, user);
        u.Connect();
        QRandomGenerator rnd(uint(s.seed + 7));
        std::vector<double> times;
        int refused = 0;
        QElapsedTimer all;
        qint64 mx = nextMultixact();
        all.start();
        for (int i = 0; i < 200; ++i) {
            int answer = 0;
            times.push_back(sale(u, rnd, &answer));
            refused += answer <= 0;
        }
        // One connection's line: its rate over the whole time, the issues' own times.
        const auto oneConnection = [&](const QString& form, const std::vector<double>& issued, int refusedHere) {
            line(qPrintable(QStringLiteral("sale invoice of %1 lines, one connection, %2%3").arg(s.lines).arg(form, option)),
                 QStringLiteral("%1/s, p50 %2, p95 %3, %4 refused").arg(200 / bench::Seconds(all), 0, 'f', 1)
                     .arg(ms(percentile(issued, 0.5)), ms(percentile(issued, 0.95))).arg(refusedHere),
                 s.lines == 10 ? ">= 100/s" : nullptr);
        };
        oneConnection(QString(), times, refused);
        multixacts(QStringLiteral("one connection, %1").arg(option), mx, 200);
        // The same with the 200 sales entered first, as the 8 sessions' targets case runs
        // too: the rate of the issues alone, without the clerk's entry between them.
        if (targetsCase(s)) {
            std::vector<int> entered;
            for (int i = 0; i < 200; ++i)
                entered.push_back(tempDocument(u, s.lines, 300, s.goods, rnd));
            std::vector<double> issued;
            int refusedAhead = 0;
            all.restart();
            for (const int t : entered) {
                int answer = 0;
                issued.push_back(issueTmp(u, t, &answer));
                refusedAhead += answer <= 0;
            }
            oneConnection(QStringLiteral("the sales entered before, "), issued, refusedAhead);
            refused += refusedAhead;
        }
        if (refused)
            ++failures;
        // From many connections at once, in each of the forms.
        for (const SessionsForm f : sessionsForms(s)) {
            mx = nextMultixact();
            const Sessions r = concurrently(
                s.sessions, formSeconds(s, f), f.paced, uint(s.seed * 100 + (own ? 50 : 0) + (f.ahead ? 1 : 0)),
                [&](db::Connection& wc) { bench::AsUser(wc, kDatabase, user); },
                [&](db::Connection& wc, QRandomGenerator& wr) { return tempDocument(wc, s.lines, 300, s.goods, wr); },
                [&](db::Connection& wc, int t) {
                    int answer = 0;
                    const double d = issueTmp(wc, t, &answer);
                    return answer > 0 ? d : -1.0;
                },
                f.ahead);
            if (!report(QStringLiteral("sale invoices of %1 lines, %2 connections, %3, %4").arg(s.lines).arg(s.sessions)
                            .arg(formName(f, QStringLiteral("sales")), option),
                        r, f.paced, targetsCase(s) ? ">= 600/s, no deadlock or failure" : "reported"))
                ++failures;
            multixacts(QStringLiteral("%1 connections, %2, %3").arg(s.sessions)
                           .arg(formTag(f), option),
                       mx, r.done);
        }
    }
    if (!s.correctionsOnly)
        detailSales(s, c, user, [&](db::Connection& u, const QStringList& codes, int* answer) {
            return issueTmp(u, tempDocumentOf(u, 300, codes), answer);
        });
    if (s.bank) {
        // Every line on the bank's account has its bank operation, and no other.
        const db::Result b = c.Execute(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.Sanad x WHERE x.Acc_Code = '1002000100002'), "
            "(SELECT count(*) FROM dbo.D_VB v JOIN dbo.Sanad x ON x.ID = v.Sanad_RowID WHERE x.Acc_Code = '1002000100002')"));
        const qint64 lines = b.rows[0][0].toLongLong(), kept = b.rows[0][1].toLongLong();
        line("voucher lines on the bank account, their bank operations", QStringLiteral("%1, %2").arg(lines).arg(kept), "equal");
        if (lines != kept || lines == 0)
            ++failures;
    }
    if (hasFunction(c, "Correction_F_FO") && !s.invoicesOnly)
        corrections(s, c, user, number);
    for (const char* check : {"_CheckDocumentArticles", "_CheckVoucherBalance", "_CheckAutoArticles"}) {
        const int bad = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.%1()").arg(QLatin1String(check))).toInt();
        line(check, bad == 0 ? QStringLiteral("empty") : QStringLiteral("%1 rows").arg(bad));
        if (bad)
            ++failures;
    }
    c.ExecSQL(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = NULL, Collaps = NULL"));
}

} // namespace

// The kardex readers as an ordinary user's login (the screens' server part): the goods
// kardex of one goods item over the year in its own warehouse, its rows and the balance
// brought forward, for the busiest goods item and one of about 5,000 rows; the goods tree
// picker's lists of the busiest warehouse.
void kardex()
{
    db::Connection c;
    bench::Superuser(c, kDatabase);
    c.Connect();
    if (!hasFunction(c, "Kardex_Kala") || !hasFunction(c, "TreeListOfKala")) {
        line("the kardex cases", QStringLiteral("left out: the database has no dbo.Kardex_Kala"));
        return;
    }
    const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7003"), {QStringLiteral("301406")});
    c.Execute(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = 'ALL', Vi_Kala = 'ALL' WHERE User_code = '7003'"));
    db::Connection u;
    bench::AsUser(u, kDatabase, login);
    u.Connect();
    struct Pick {
        const char* what;
        const char* order;
        const char* target;
    };
    const Pick picks[] = {{"busiest goods item in its warehouse", "count(*) DESC", nullptr},
                          {"about 5,000 rows", "abs(count(*) - 5000)", "<= 50 ms (server), <= 200 ms (screen)"}};
    for (const Pick& p : picks) {
        const db::Result g = c.Execute(QStringLiteral("SELECT A_Code, K_Code, count(*) FROM dbo.Stock_Move WHERE Ord0 <> 0 "
                                                      "GROUP BY A_Code, K_Code ORDER BY %1 LIMIT 1")
                                           .arg(QLatin1String(p.order)));
        const QVariantList args{g.rows[0][0], g.rows[0][1], QStringLiteral("2024-03-20"), QStringLiteral("2025-03-20")};
        std::vector<double> times;
        qint64 rows = 0;
        for (int i = 0; i < 12; ++i) {
            QElapsedTimer t;
            t.start();
            u.Execute(QStringLiteral("SELECT MandehAzGhabl, Sum_Enter, Sum_Exit FROM dbo.MandehKala($1, $2, NULL, NULL, NULL, $3, $4)"),
                      args);
            rows = u.Execute(QStringLiteral("SELECT Khoroji, Vorodi, NOTE, ShDate, NubFO, NuBKH, NuFO, NuKH, NuGhabz, Type, "
                                            "round(Mandeh, 3), Id_Ghabz FROM dbo.Kardex_Kala($1, $2, $3, $4, Valued => false) "
                                            "ORDER BY RowID"),
                             args)
                       .rows.size();
            if (i >= 2)   // the first calls warm the goods item's pages
                times.push_back(bench::Seconds(t));
        }
        // The valued kardex of the same goods item and warehouse under each method: the
        // balance brought forward and the rows with their values, as the valued window reads
        // them.
        for (const auto& [kind, base] : {std::pair{"A", "FY"}, std::pair{"A", "LZ"}, std::pair{"F", "FY"}, std::pair{"L", "FY"},
                                         std::pair{"P", "FY"}}) {
            c.Execute(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = $1, BaseOfCalcKalaArzesh = $2"),
                      {QString::fromLatin1(kind), QString::fromLatin1(base)});
            std::vector<double> valued;
            qint64 n = 0;
            for (int i = 0; i < 8; ++i) {
                QElapsedTimer t;
                t.start();
                u.Execute(QStringLiteral("SELECT MandehAzGhabl, Sum_Enter, Sum_Exit FROM dbo.MandehKala($1, $2, NULL, NULL, NULL, $3, $4)"),
                          args);
                n = u.Execute(QStringLiteral("SELECT Khoroji, Vorodi, P_Khoroji, P_Vorodi, NOTE, ShDate, NubFO, NuBKH, NuFO, NuKH, "
                                             "NuRavudu, NuGhabz, NuManF_H, NuManF_R, Type, round(Mandeh, 3), Taraf_AccCode, "
                                             "Taraf_AccName FROM dbo.Kardex_Kala($1, $2, $3, $4) ORDER BY RowID"),
                              args)
                        .rows.size();
                if (i >= 2)
                    valued.push_back(bench::Seconds(t));
            }
            line(qPrintable(QStringLiteral("valued kardex over the year, %1 (%2 rows), %3 %4")
                                .arg(QLatin1String(p.what))
                                .arg(n)
                                .arg(QLatin1String(kind), QLatin1String(base))),
                 QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(valued, 0.5)), ms(percentile(valued, 0.95))),
                 p.target ? "<= 150 ms (LIFO)" : "<= 200 ms");
            // Where the busiest goods item's valued kardex spends its time: the costing pass
            // over the goods item's valued rows, the values the kardex joins (that pass and
            // the transfers), the rows with their document columns, and the whole, each
            // counted on the server (no row sent).
            if (!p.target) {
                const auto p50 = [&](const QString& sql, const QVariantList& values) {
                    std::vector<double> v;
                    for (int i = 0; i < 6; ++i) {
                        QElapsedTimer t;
                        t.start();
                        u.Execute(sql, values);
                        if (i >= 1)
                            v.push_back(bench::Seconds(t));
                    }
                    return ms(percentile(v, 0.5));
                };
                const QVariantList cost{g.rows[0][1], args[3]};
                line(qPrintable(QStringLiteral("valued kardex's parts, %1, %2 %3")
                                    .arg(QLatin1String(p.what), QLatin1String(kind), QLatin1String(base))),
                     QStringLiteral("costing pass %1, values %2, rows %3, whole %4")
                         .arg(p50(QStringLiteral("SELECT count(*) FROM dbo._CostOptions() o, "
                                                 "dbo._CostOfRows($1, $2::date + 1, o.Kind, o.Base, o.Zero)"),
                                  cost),
                              p50(QStringLiteral("SELECT count(*) FROM dbo._KardexValues($1, $2, $3, $4)"), args),
                              p50(QStringLiteral("SELECT count(*) FROM dbo._KardexRows('K', $1, $2, NULL, NULL, NULL, NULL, $3, $4)"),
                                  args),
                              p50(QStringLiteral("SELECT count(*) FROM dbo.Kardex_Kala($1, $2, $3, $4)"), args)));
            }
        }
        c.Execute(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = 'A', BaseOfCalcKalaArzesh = 'FY'"));
        // The window: F5 to the filled grid, on the offscreen platform, through the data
        // module's connection as the same login.
        std::vector<double> screen;
        // A kardex window on the goods item and warehouse over the year, F5 eight times (the
        // first two warm it).
        const auto timeF5 = [&](TFRepKardexKala& f, bool shown, std::vector<double>& into) {
            f.L_CODE_ANBAR_K->setText(g.rows[0][0].toString());
            f.L_CODE_KALA_K->setText(g.rows[0][1].toString());
            f.K_Code = g.rows[0][1].toString();
            f.AzEdit_K->SetDate(QStringLiteral("1403/01/01"));
            f.TaEdit_K->SetDate(QStringLiteral("1403/12/29"));
            if (shown) {
                f.show();
                QCoreApplication::processEvents();
            }
            for (int i = 0; i < 8; ++i) {
                QElapsedTimer t;
                t.start();
                f.B_PISH_KClick();
                QCoreApplication::processEvents();
                if (i >= 2)
                    into.push_back(bench::Seconds(t));
            }
        };
        {
            TFDM1 dm;
            FDM1 = &dm;
            bench::AsUser(dm.MSConnection1, kDatabase, login);
            dm.MSConnection1.AfterConnect = nullptr;   // the module's own start needs the master module
            dm.MSConnection1.Connect();
            // The valued kardex window under each method: F5 to its filled result table
            // (brought forward, rows with values, running balance). The window is not shown:
            // on show it asks for its warehouse itself.
            for (const auto& [kind, base] : {std::pair{"A", "FY"}, std::pair{"A", "LZ"}, std::pair{"F", "FY"},
                                             std::pair{"L", "FY"}, std::pair{"P", "FY"}}) {
                c.Execute(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = $1, BaseOfCalcKalaArzesh = $2"),
                          {QString::fromLatin1(kind), QString::fromLatin1(base)});
                std::vector<double> valued;
                TFRepRialKardexKala f;
                timeF5(f, false, valued);
                line(qPrintable(QStringLiteral("valued kardex window, F5 to the filled table, %1, %2 %3")
                                    .arg(QLatin1String(p.what), QLatin1String(kind), QLatin1String(base))),
                     QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(valued, 0.5)), ms(percentile(valued, 0.95))),
                     p.target ? "<= 150 ms (LIFO)" : "<= 200 ms");
            }
            c.Execute(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = 'A', BaseOfCalcKalaArzesh = 'FY'"));
            {
                TFRepKardexKala f;
                timeF5(f, true, screen);
            }
            dm.MSConnection1.Disconnect();
            FDM1 = nullptr;
        }
        line(qPrintable(QStringLiteral("goods kardex window, F5 to the filled grid, %1").arg(QLatin1String(p.what))),
             QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(screen, 0.5)), ms(percentile(screen, 0.95))), "<= 200 ms");
        line(qPrintable(QStringLiteral("goods kardex over the year, %1 (%2 rows of %3 in all warehouses)")
                            .arg(QLatin1String(p.what))
                            .arg(rows)
                            .arg(c.Execute(QStringLiteral("SELECT count(*) FROM dbo.Stock_Move WHERE K_Code = $1"), {g.rows[0][1]})
                                     .rows[0][0]
                                     .toLongLong())),
             QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95))), p.target);
    }
    // The goods kardex in all warehouses (the various goods reports window) of the goods item
    // with the most rows in the warehouses below "900": F5 to the filled grid and the server's
    // part.
    {
        const db::Result g = c.Execute(QStringLiteral("SELECT K_Code, count(*) FROM dbo.Stock_Move WHERE Ord0 <> 0 AND A_Code < '900' "
                                                      "GROUP BY K_Code ORDER BY 2 DESC LIMIT 1"));
        const QVariantList args{g.rows[0][0], QStringLiteral("2024-03-20"), QStringLiteral("2025-03-20")};
        std::vector<double> times, screen;
        qint64 rows = 0;
        for (int i = 0; i < 12; ++i) {
            QElapsedTimer t;
            t.start();
            u.Execute(QStringLiteral("SELECT MandehAzGhabl, Sum_Enter, Sum_Exit FROM dbo.MandehKala(NULL, $1, NULL, NULL, NULL, $2, $3)"),
                      args);
            rows = u.Execute(QStringLiteral("SELECT Khoroji, Vorodi, NOTE, ShDate, NubFO, NuBKH, NuFO, NuKH, NuGhabz, Type, "
                                            "round(Mandeh, 3), Id_Ghabz FROM dbo.Kardex_Kala(NULL, $1, $2, $3, Valued => false) "
                                            "ORDER BY RowID"),
                             args)
                       .rows.size();
            if (i >= 2)
                times.push_back(bench::Seconds(t));
        }
        {
            TFDM1 dm;
            FDM1 = &dm;
            bench::AsUser(dm.MSConnection1, kDatabase, login);
            dm.MSConnection1.AfterConnect = nullptr;
            dm.MSConnection1.Connect();
            {
                TFRep_KalaVaroius f;
                f.show();
                f.Choose(13);   // the goods kardex; its chooser left without a pick
                f.CloseChooser();
                f.KKala.labels.at(0)->setText(g.rows[0][0].toString());
                f.KKala.period.from->SetDate(QStringLiteral("1403/01/01"));
                f.KKala.period.to->SetDate(QStringLiteral("1403/12/29"));
                QCoreApplication::processEvents();
                for (int i = 0; i < 8; ++i) {
                    QElapsedTimer t;
                    t.start();
                    f.Compute();
                    QCoreApplication::processEvents();
                    if (i >= 2)
                        screen.push_back(bench::Seconds(t));
                }
            }
            dm.MSConnection1.Disconnect();
            FDM1 = nullptr;
        }
        line(qPrintable(QStringLiteral("goods kardex in all warehouses, F5 to the filled grid, busiest goods item (%1 rows)").arg(rows)),
             QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(screen, 0.5)), ms(percentile(screen, 0.95))), "<= 200 ms");
        line("goods kardex in all warehouses, the server's part",
             QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95))));
    }
    const QString busiest = c.ExecScalar(QStringLiteral("SELECT A_Code FROM dbo.Inventory GROUP BY A_Code "
                                                        "ORDER BY count(*) FILTER (WHERE Mojodi <> 0) DESC LIMIT 1"))
                                .toString();
    for (const char* kind : {"Kala_Only", "Kala_Model"}) {
        qint64 rows = 0;
        const double t = readWhole(u, QStringLiteral("SELECT * FROM dbo.TreeListOfKala($1, $2, NULL, 1, NULL)"),
                                   {QString::fromLatin1(kind), busiest}, &rows);
        line(qPrintable(QStringLiteral("goods tree picker's list %1, warehouse %2").arg(QLatin1String(kind), busiest)),
             ms(t) + QStringLiteral(" (%1 rows)").arg(rows));
    }
}

// The stock reports' server parts as an ordinary user's login, each read whole: p50 of ten
// runs after two that warm the pages.
void reports()
{
    db::Connection c;
    bench::Superuser(c, kDatabase);
    c.Connect();
    if (!hasFunction(c, "Rep_HavalehAnbar") || !hasFunction(c, "RPT_Mojodi")) {
        line("the stock reports", QStringLiteral("left out: the database has no dbo.Rep_HavalehAnbar"));
        return;
    }
    const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7004"), {QStringLiteral("301410")});
    c.Execute(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = 'ALL', Vi_Kala = 'ALL' WHERE User_code = '7004'"));
    db::Connection u;
    bench::AsUser(u, kDatabase, login);
    u.Connect();
    // Read whole over the user's connection, and the server's part alone (the rows counted
    // on the server).
    auto measure = [&](const char* what, const QString& sql, const QVariantList& args, const char* target) {
        std::vector<double> times, server;
        qint64 rows = 0;
        for (int i = 0; i < 12; ++i) {
            QElapsedTimer t;
            t.start();
            rows = u.Execute(sql, args).rows.size();
            if (i >= 2)
                times.push_back(bench::Seconds(t));
            QElapsedTimer t2;
            t2.start();
            u.Execute(QStringLiteral("SELECT count(*) FROM (%1) x").arg(sql), args);
            if (i >= 2)
                server.push_back(bench::Seconds(t2));
        }
        line(what, QStringLiteral("%1 rows, read p50 %2 (p95 %3), server p50 %4 (p95 %5)")
                       .arg(rows)
                       .arg(ms(percentile(times, 0.5)), ms(percentile(times, 0.95)), ms(percentile(server, 0.5)),
                            ms(percentile(server, 0.95))),
             target);
    };
    const QString year = QStringLiteral("AzDate => '2024-03-20', TaDate => '2025-03-19'");
    const QVariant busiest = c.ExecScalar(QStringLiteral("SELECT K_Code FROM dbo.Stock_Move WHERE Dir = -1 AND Ord0 <> 0 "
                                                         "GROUP BY K_Code ORDER BY count(*) DESC LIMIT 1"));
    measure("Rep_HavalehAnbar, busiest goods item, lines, the year",
            QStringLiteral("SELECT * FROM dbo.Rep_HavalehAnbar('0', KCode => $1, %1)").arg(year), {busiest}, "<= 200 ms");
    measure("Rep_HavalehAnbar, all goods and parties summed, the year",
            QStringLiteral("SELECT * FROM dbo.Rep_HavalehAnbar('1', %1)").arg(year), {}, "<= 3 s");
    const QVariant warehouse = c.ExecScalar(QStringLiteral("SELECT A_Code FROM dbo.Inventory GROUP BY A_Code ORDER BY count(*) DESC LIMIT 1"));
    measure("RPT_Mojodi, one warehouse", QStringLiteral("SELECT * FROM dbo.RPT_Mojodi($1)"), {warehouse}, "<= 500 ms");
    measure("RPT_Mojodi, every warehouse, less than 0",
            QStringLiteral("SELECT * FROM dbo.RPT_Mojodi(MeghdarKind => 'L', Meghdar => 0)"), {}, "<= 1 s");
    const db::Result neg = c.Execute(QStringLiteral(
        "SELECT i.A_Code, i.K_Code, i.Mojodi FROM dbo.Inventory i WHERE i.Mojodi < 0 ORDER BY "
        "(SELECT count(*) FROM dbo.Stock_Move s WHERE s.K_Code = i.K_Code AND s.A_Code = i.A_Code AND s.Dir = -1) DESC LIMIT 1"));
    if (!neg.rows.empty())
        measure("fn_NegativebalanceSource, busiest negative goods item",
                QStringLiteral("SELECT * FROM dbo.fn_NegativebalanceSource($1, $2, $3)"),
                {neg.rows[0][0], neg.rows[0][1], neg.rows[0][2]}, "<= 50 ms");
    QString list = TFMinMaxMojodi::ListStatement();
    list.replace(QStringLiteral("CAST(:A_Code AS text)"), QStringLiteral("CAST(NULL AS text)"))
        .replace(QStringLiteral("CAST(:WithPrice AS boolean)"), QStringLiteral("true"))
        .replace(QStringLiteral("CAST(:Kind AS integer)"), QStringLiteral("0"));
    measure("below-minimum list, every warehouse, with the price", list, {}, "<= 2 s");
}

// The warehouse reports as an ordinary user's login seeing every warehouse and goods item,
// after the catch-up of the month-end states (timed apart): each read whole into a dataset
// of the data layer as the screens read it, the best of three.
void warehouseReports(db::Connection& c)
{
    if (!hasFunction(c, "Arzesh_Anbar") || !hasFunction(c, "CrossAnbarMojodi")) {
        line("the warehouse reports", QStringLiteral("left out: the database has no dbo.Arzesh_Anbar"));
        return;
    }
    c.Execute(QStringLiteral("UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20', "
                             "Arzesh_Kind = NULL, BaseOfCalcKalaArzesh = NULL, CalcCostOnZeroKala = 'LK'"));
    const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7006"),
                                                   {QStringLiteral("301421"), QStringLiteral("301423"), QStringLiteral("301420"),
                                                    QStringLiteral("301416")});
    c.Execute(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = 'ALL', Vi_Kala = 'ALL' WHERE User_code = '7006'"));
    db::Connection u;
    bench::AsUser(u, kDatabase, login);
    u.Connect();
    u.ExecSQL(QStringLiteral("SET work_mem = '64MB'"));
    int months = 0;
    const double up = timed([&] { months = u.Execute(QStringLiteral("SELECT dbo.Cost_Checkpoint_CatchUp()")).rows[0][0].toInt(); });
    line("warehouse reports: the catch-up of the month-end states first", seconds(up) + QStringLiteral(" (%1 month ends)").arg(months));
    // Into a dataset of the data layer, as the screen's query reads it.
    auto intoDataSet = [&](const QString& sql, const QVariantList& values, qint64* rows) {
        double best = 1e9;
        for (int i = 0; i < 3; ++i) {
            db::Query q;
            q.SetConnection(&u);
            q.SetSQL(sql);
            q.SetWholeRead(true);   // as the screens read
            for (int p = 0; p < values.size(); ++p)
                q.Params()[p].SetValue(values[p]);
            QElapsedTimer t;
            t.start();
            q.Open();
            best = std::min(best, bench::Seconds(t));
            *rows = q.RecordCount();
        }
        return best;
    };
    const QString warehouse = c.ExecScalar(QStringLiteral("SELECT A_Code FROM dbo.Inventory GROUP BY A_Code ORDER BY count(*) DESC, A_Code LIMIT 1"))
                                  .toString();
    const QString valueSql = QStringLiteral(
        "SELECT a.K_Code, k.K_Name1, a.Mojodi, a.Arzesh FROM dbo.Arzesh_Anbar(CAST(:A_Code AS text), NULL, CAST(:InDate AS date), "
        "CAST(:Arzesh_Kind AS text)) a JOIN dbo.KalaId k ON k.K_Code = a.K_Code ORDER BY k.K_Name1, a.K_Code");
    for (const auto& d : {std::pair{"2024-09-20", "mid-year"}, std::pair{"2025-03-19", "the year's end"}})
        for (const auto& m : kMethods) {
            c.Execute(QStringLiteral("UPDATE dbo.Options SET BaseOfCalcKalaArzesh = $1"), {QString::fromLatin1(m[1])});
            qint64 rows = 0;
            const double t = intoDataSet(valueSql, {warehouse, QString::fromLatin1(d.first), QString::fromLatin1(m[0])}, &rows);
            line(qPrintable(QStringLiteral("Arzesh_Anbar, warehouse %1, %2, %3").arg(warehouse, QLatin1String(m[2]), QLatin1String(d.second))),
                 seconds(t) + QStringLiteral(" (%1 goods)").arg(rows), "<= 3 s");
        }
    c.Execute(QStringLiteral("UPDATE dbo.Options SET BaseOfCalcKalaArzesh = NULL"));
    QStringList all;
    for (const auto& r : c.Execute(QStringLiteral("SELECT A_Code FROM dbo.AnbarID WHERE A_Code < '900' ORDER BY 1")).rows)
        all << r[0].toString();
    qint64 rows = 0;
    double t = intoDataSet(QStringLiteral("SELECT * FROM dbo.Rep_MojodiInAnbars(CAST(:W AS text[]), CAST(:P AS boolean))"),
                           {db::ArrayText(all), false}, &rows);
    line(qPrintable(QStringLiteral("Rep_MojodiInAnbars, all %1 warehouses ticked").arg(all.size())),
         seconds(t) + QStringLiteral(" (%1 goods)").arg(rows), "<= 1 s");
    // The cross-tab: the long form read, then made into one column per warehouse.
    double best = 1e9;
    qint64 longRows = 0, goods = 0;
    for (int i = 0; i < 3; ++i) {
        db::Query q;
        q.SetConnection(&u);
        q.SetSQL(QStringLiteral("SELECT * FROM dbo.CrossAnbarMojodi(NULL, NULL)"));
        q.SetWholeRead(true);
        db::MemTable table;
        grid::GridView grid;
        QStringList fields;
        QElapsedTimer timer;
        timer.start();
        q.Open();
        QList<std::pair<QString, QString>> warehouses;
        const QList<TCrossRow> crossRows = ReadCrossRows(q, warehouses);
        BuildCrossTable(table, grid, crossRows, warehouses, fields);
        best = std::min(best, bench::Seconds(timer));
        longRows = q.RecordCount();
        goods = table.RecordCount();
    }
    line("CrossAnbarMojodi, all goods, made into its columns",
         seconds(best) + QStringLiteral(" (%1 stock rows, %2 goods)").arg(longRows).arg(goods), "<= 2 s");
}

// The total stock in all warehouses as an ordinary user's login who sees every goods item
// and all the warehouses but the last below "900": the server's part (dbo.Rep_AllInventory
// read whole, p50 of ten after two) and the window from its opening to the filled grid on
// the offscreen platform (p50 of six after two).
void allInventory(db::Connection& c)
{
    if (!hasFunction(c, "Rep_AllInventory")) {
        line("the total stock in all warehouses", QStringLiteral("left out: the database has no dbo.Rep_AllInventory"));
        return;
    }
    const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7008"), {QStringLiteral("301413")});
    c.Execute(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = 'ALL', Vi_Anbar = (SELECT string_agg(A_Code, ',' ORDER BY A_Code) "
                             "FROM dbo.AnbarID WHERE A_Code < (SELECT max(A_Code) FROM dbo.AnbarID WHERE A_Code < '900')) "
                             "WHERE User_code = '7008'"));
    db::Connection u;
    bench::AsUser(u, kDatabase, login);
    u.Connect();
    std::vector<double> server, screen;
    qint64 rows = 0;
    for (int i = 0; i < 12; ++i) {
        QElapsedTimer t;
        t.start();
        rows = u.Execute(QStringLiteral("SELECT r.K_Code, r.K_UserCode, r.K_Name1, r.K_NuInBox, r.Mojodi "
                                        "FROM dbo.Rep_AllInventory(NULL) r"))
                   .rows.size();
        if (i >= 2)
            server.push_back(bench::Seconds(t));
    }
    qint64 shown = 0;
    {
        TFDM1 dm;
        FDM1 = &dm;
        bench::AsUser(dm.MSConnection1, kDatabase, login);
        dm.MSConnection1.AfterConnect = nullptr;   // the module's own start needs the master module
        dm.MSConnection1.Connect();
        for (int i = 0; i < 8; ++i) {
            QElapsedTimer t;
            t.start();
            {
                TFRepAlInventory f;
                f.show();
                QCoreApplication::processEvents();
                shown = f.MsKala.RecordCount();
                if (i >= 2)
                    screen.push_back(bench::Seconds(t));
            }
            QCoreApplication::processEvents();
        }
        dm.MSConnection1.Disconnect();
        FDM1 = nullptr;
    }
    if (shown != rows) {
        line("total stock in all warehouses: the window's rows differ from the server's", QStringLiteral("%1 / %2").arg(shown).arg(rows));
        ++failures;
    }
    line(qPrintable(QStringLiteral("total stock in all warehouses, opening to the filled grid (%1 goods)").arg(shown)),
         QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(screen, 0.5)), ms(percentile(screen, 0.95))), "<= 1 s");
    line("total stock in all warehouses, the server's part (dbo.Rep_AllInventory)",
         QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(server, 0.5)), ms(percentile(server, 0.95))));
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Settings s;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        auto next = [&] { return i + 1 < a.size() ? a[++i].toLongLong() : 0; };
        if (a[i] == u"--goods")
            s.goods = int(next());
        else if (a[i] == u"--warehouses")
            s.warehouses = int(next());
        else if (a[i] == u"--moves")
            s.moves = next();
        else if (a[i] == u"--seed")
            s.seed = int(next());
        else if (a[i] == u"--seconds")
            s.seconds = int(next());
        else if (a[i] == u"--sessions")
            s.sessions = int(next());
        else if (a[i] == u"--lines")
            s.lines = std::max(1, int(next()));
        else if (a[i] == u"--reuse")
            s.reuse = true;
        else if (a[i] == u"--keep")
            s.keep = true;
        else if (a[i] == u"--kardex-only")
            s.kardexOnly = true;
        else if (a[i] == u"--value-only")
            s.valueOnly = true;
        else if (a[i] == u"--stocktaking-only")
            s.stockTakingOnly = true;
        else if (a[i] == u"--reports-only")
            s.reportsOnly = true;
        else if (a[i] == u"--warehouses-only")
            s.warehousesOnly = true;
        else if (a[i] == u"--allinventory-only")
            s.allInventoryOnly = true;
        else if (a[i] == u"--writer-only")
            s.writerOnly = true;
        else if (a[i] == u"--invoices-only")
            s.invoicesOnly = true;
        else if (a[i] == u"--corrections-only")
            s.correctionsOnly = true;
        else if (a[i] == u"--detail-only")
            s.detailOnly = s.invoicesOnly = true;
        else if (a[i] == u"--bank")
            s.bank = true;
        else if (a[i] == u"--commit-flushed")
            s.commitFlushed = true;
        else {
            std::fprintf(stderr, "usage: bench_stock [--goods N] [--warehouses W] [--moves M] [--seed S] [--seconds T] "
                                 "[--sessions C] [--lines L] [--reuse] [--keep] [--kardex-only] [--value-only] "
                                 "[--stocktaking-only] [--reports-only] [--warehouses-only] [--allinventory-only] "
                                 "[--writer-only] [--invoices-only] [--bank] [--commit-flushed] [--corrections-only] [--detail-only]\n");
            return 2;
        }
    }
    if (s.goods < 10 || s.warehouses < 2 || s.moves < 1000) {
        std::fprintf(stderr, "bench_stock: at least 10 goods, 2 warehouses and 1000 movements\n");
        return 2;
    }
    try {
        db::Connection admin;
        bench::Superuser(admin, QStringLiteral("postgres"));
        admin.Connect();
        bool built = false;
        if (s.reuse) {
            db::Connection probe;
            bench::Superuser(probe, kDatabase);
            try {
                probe.Connect();
                built = probe.ExecScalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'bench'")).toInt() > 0 &&
                        probe.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.KalaId")).toInt() == s.goods;
            } catch (const db::Error&) {
            }
        }
        if (!built) {
            line("building the year database", seconds(timed([&] { bench::BuildCompanyDatabase(admin, kDatabase); })));
            db::Connection c;
            bench::Superuser(c, kDatabase);
            c.Connect();
            c.ExecSQL(QStringLiteral("SET work_mem = '256MB'; SET maintenance_work_mem = '1GB'"));
            const bench::StockYearSize size{s.goods, s.warehouses, s.seed, s.moves};
            line("generating the movements", seconds(timed([&] { c.ExecSQL(bench::StockYearMovements(size)); })));
            line("the stock tables from the ledger", seconds(timed([&] { c.ExecSQL(bench::StockYearTotals()); })));
            line("vacuum and analyze", seconds(timed([&] { c.ExecSQL(QStringLiteral("VACUUM ANALYZE")); })));
        }
        db::Connection c;
        bench::Superuser(c, kDatabase);
        c.Connect();
        c.ExecSQL(QStringLiteral("SET work_mem = '64MB'"));
        const db::Result size = c.Execute(QStringLiteral(
            "SELECT count(*), count(*) FILTER (WHERE Ord0 = 0), count(*) FILTER (WHERE Pool = 'V'), 0, "
            "(SELECT count(*) FROM dbo.Inventory WHERE Mojodi < 0) FROM dbo.Stock_Move"));
        line("ledger rows (opening rows, valued rows)",
             QStringLiteral("%1 (%2, %3); negative stock rows %4")
                 .arg(size.rows[0][0].toLongLong())
                 .arg(size.rows[0][1].toLongLong())
                 .arg(size.rows[0][2].toLongLong())
                 .arg(size.rows[0][4].toLongLong()));
        if (s.stockTakingOnly) {
            stockTaking(c);
            if (!s.keep && !s.reuse)
                db::DropDatabase(admin, kDatabase);
            return failures ? 1 : 0;
        }
        if (s.valueOnly) {
            valueAtDate(c);
            if (!s.keep && !s.reuse)
                db::DropDatabase(admin, kDatabase);
            return failures ? 1 : 0;
        }
        if (s.warehousesOnly) {
            warehouseReports(c);
            if (!s.keep && !s.reuse)
                db::DropDatabase(admin, kDatabase);
            return failures ? 1 : 0;
        }
        if (s.allInventoryOnly) {
            allInventory(c);
            if (!s.keep && !s.reuse)
                db::DropDatabase(admin, kDatabase);
            return failures ? 1 : 0;
        }
        if (s.reportsOnly) {
            reports();
            if (!s.keep && !s.reuse)
                db::DropDatabase(admin, kDatabase);
            return failures ? 1 : 0;
        }
        if (s.writerOnly) {
            writer(s);
            checks(c);
            if (!s.keep && !s.reuse)
                db::DropDatabase(admin, kDatabase);
            return failures ? 1 : 0;
        }
        if (s.invoicesOnly || s.correctionsOnly) {
            invoices(s);
            checks(c);
            if (!s.keep && !s.reuse)
                db::DropDatabase(admin, kDatabase);
            return failures ? 1 : 0;
        }
        if (s.kardexOnly) {
            kardex();
            if (!s.keep && !s.reuse)
                db::DropDatabase(admin, kDatabase);
            return failures ? 1 : 0;
        }
        stockAtDate(c);
        oneGoods(c);
        costing(c);
        valueAtDate(c);
        stockTaking(c);
        checks(c);
        kardex();
        reports();
        warehouseReports(c);
        allInventory(c);
        writer(s);
        invoices(s);
        checks(c);
        if (!s.keep && !s.reuse)
            db::DropDatabase(admin, kDatabase);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_stock: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return failures ? 1 : 0;
}
