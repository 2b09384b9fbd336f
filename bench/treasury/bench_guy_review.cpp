// A party's summary (usp_Guy_ReView;1: its debit and credit totals and its cheque sums),
// which the invoice and voucher forms call on every party choice and the status popup
// shows, over a company-shaped year (bench/common/CompanyYear: 20,000 detail accounts,
// 1,000,000 voucher lines) with 100,000 cheque rows. The party measured is the one whose
// account carries about 5,000 articles; 2,000 of the cheque rows are its own: received
// cheques it paid us (half of them moved on once: a first row and its successor) and paid
// cheques to it not yet cleared. As an ordinary user's login (right 120101 only; the
// summary is a read) it times the call, median and 95th percentile of R runs (goal:
// <= 20 ms, a figure of our judgement), and checks the cheque sums against the data made.
//
//   build/bin/bench_guy_review [--cheques N] [--party-rows M] [--runs R]
//
// Run it through scripts/bench guy_review (a private cluster), Release for figures:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/bench guy_review

#include "BenchDb.h"
#include "CompanyYear.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_guy_review");

struct Party {
    QString code, account;
    qint64 articles = 0;
};

// The party whose account has the fewest articles that are still at least `want`.
Party busyParty(db::Connection& c, int want)
{
    const auto rows = c.Execute(QStringLiteral("SELECT g.G_Code, g.Acc_Code, count(*) AS n FROM dbo.Guys_Acc g "
                                               "JOIN dbo.Sanad s ON s.Acc_Code = g.Acc_Code GROUP BY g.G_Code, g.Acc_Code "
                                               "HAVING count(*) >= $1 ORDER BY count(*) LIMIT 1"),
                                {want})
                          .rows;
    if (rows.isEmpty())
        return {};
    return {rows.first().value(0).toString(), rows.first().value(1).toString(), rows.first().value(2).toLongLong()};
}

// `cheques` cheque rows: the party's own `partyRows` (received: a quarter of them first
// rows still on hand, a quarter moved on to collection or bounced, each with its first row;
// paid to it: the rest, in state 7), the others received from the other parties on hand.
void cheques(db::Connection& c, const Party& p, int cheques, int partyRows)
{
    const int moved = partyRows / 4;          // chains of two rows
    const int onHand = partyRows / 4;         // chains of one row
    const int paid = partyRows - 2 * moved - onHand;
    const int others = cheques - partyRows;
    c.ExecSQL(QStringLiteral(
                  "CREATE TABLE bench_other AS SELECT row_number() OVER (ORDER BY Acc_Code) AS r, Acc_Code FROM dbo.Guys_Acc "
                  "WHERE G_Code <> '%1';"
                  "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate, Ch_Price, Ch_SeAcc, "
                  "                       PS_AutoId, FS_AutoId) "
                  "SELECT '0', 0, true, 'O' || i, d, dbo.pdate(d), (i % 97 + 1) * 100000, o.Acc_Code, 0, 0 "
                  "FROM generate_series(1, %3) i "
                  "CROSS JOIN LATERAL (SELECT '2024-04-01'::timestamp + (i % 300) * interval '1 day' AS d) x "
                  "JOIN bench_other o ON o.r = i % (SELECT count(*) FROM bench_other) + 1;"
                  // The party's received cheques: first rows, on hand and to be moved.
                  "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate, Ch_Price, Ch_SeAcc, "
                  "                       PS_AutoId, FS_AutoId) "
                  "SELECT '0', 0, true, 'G' || i, d, dbo.pdate(d), 100000, '%2', 0, 0 "
                  "FROM generate_series(1, %4 + %5) i "
                  "CROSS JOIN LATERAL (SELECT '2024-04-01'::timestamp + (i % 300) * interval '1 day' AS d) x;"
                  // Those moved on: the first row no longer current, a successor in collection
                  // (odd) or bounced (even).
                  "CREATE TABLE bench_moved AS SELECT Ch_AutoId, Ch_No, Ch_Date, Ch_ShDate, Ch_Price FROM dbo.Cheqe "
                  "WHERE Ch_No LIKE 'G%%' AND substr(Ch_No, 2)::integer <= %4;"
                  "UPDATE dbo.Cheqe c SET Ch_IsLastStatus = false FROM bench_moved m WHERE c.Ch_AutoId = m.Ch_AutoId;"
                  "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate, Ch_Price, Ch_SeAcc, "
                  "                       PS_AutoId, FS_AutoId) "
                  "SELECT '0', CASE WHEN substr(m.Ch_No, 2)::integer % 2 = 1 THEN 1 ELSE 2 END, true, m.Ch_No, m.Ch_Date, "
                  "       m.Ch_ShDate, m.Ch_Price, NULL, m.Ch_AutoId, m.Ch_AutoId FROM bench_moved m;"
                  // The paid cheques to it, not yet cleared.
                  "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate, Ch_Price, Ch_DtAcc, "
                  "                       PS_AutoId, FS_AutoId) "
                  "SELECT '1', 7, true, 'P' || i, d, dbo.pdate(d), 200000, '%2', 0, 0 "
                  "FROM generate_series(1, %6) i "
                  "CROSS JOIN LATERAL (SELECT '2024-04-01'::timestamp + (i % 300) * interval '1 day' AS d) x;"
                  "DROP TABLE bench_moved; DROP TABLE bench_other;")
                  .arg(p.code, p.account)
                  .arg(others)
                  .arg(moved)
                  .arg(onHand)
                  .arg(paid));
    c.ExecSQL(QStringLiteral("VACUUM ANALYZE dbo.Cheqe"));
}

double percentile(std::vector<double> ms, double q)
{
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int total = 100000, partyRows = 2000, runs = 200;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--cheques")
            total = a[i + 1].toInt();
        else if (a[i] == u"--party-rows")
            partyRows = a[i + 1].toInt();
        else if (a[i] == u"--runs")
            runs = std::max(1, a[i + 1].toInt());
    }
    if (!bench::ClusterGiven("bench_guy_review"))
        return 2;
    try {
        bench::NewCompanyDatabase(kDatabase);
        db::Connection c;
        bench::Superuser(c, kDatabase);
        c.Connect();
        const bench::UserLogin user = bench::MakeUser(c, QStringLiteral("7103"), {QStringLiteral("120101")});
        QElapsedTimer t;
        t.start();
        bench::CompanyYear(c);
        const Party p = busyParty(c, 5000);
        if (p.code.isEmpty()) {
            std::fprintf(stderr, "no party's account has 5,000 articles\n");
            return 1;
        }
        cheques(c, p, total, partyRows);
        std::printf("company-shaped year (%s voucher lines), %s cheque rows; party %s with %lld articles and %s cheque rows; "
                    "built in %.1f s\n",
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad")).toString()),
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Cheqe")).toString()), qPrintable(p.code),
                    p.articles,
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_No ~ '^[GP]'")).toString()),
                    bench::Seconds(t));

        db::Connection u;
        bench::AsUser(u, kDatabase, user);
        u.Connect();
        const QString call = QStringLiteral(
            "SELECT return_value, _SumBedeh::numeric(19,0), _SumBestan::numeric(19,0), _SumCh_Dar::numeric(19,0), "
            "_SumCh_Par::numeric(19,0), _SumRCheqe::numeric(19,0), _CountRCheqe FROM dbo.usp_Guy_ReView($1)");
        std::vector<double> ms;
        QVariantList last;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer one;
            one.start();
            const auto rows = u.Execute(call, {p.code}).rows;
            ms.push_back(bench::Seconds(one) * 1000);
            if (!rows.isEmpty())
                last = rows.first();
        }
        // The sums the data was made with: on hand and in collection 100,000 each, the
        // bounced half of the moved ones, the paid ones 200,000 each.
        const int moved = partyRows / 4, onHand = partyRows / 4, paid = partyRows - 2 * moved - onHand;
        const qint64 dar = qint64(onHand + (moved + 1) / 2) * 100000, par = qint64(paid) * 200000,
                     bounced = moved / 2;
        const bool right = last.value(0).toInt() == 0 && last.value(3).toLongLong() == dar &&
                           last.value(4).toLongLong() == par && last.value(5).toLongLong() == bounced * 100000 &&
                           last.value(6).toLongLong() == bounced;
        const double median = percentile(ms, 0.5), p95 = percentile(ms, 0.95);
        std::printf("usp_Guy_ReView, %d calls: median %.2f ms, p95 %.2f ms, worst %.2f ms  %s\n", runs, median, p95,
                    *std::max_element(ms.begin(), ms.end()), p95 <= 20 ? "ok (<= 20 ms)" : "MISSED (> 20 ms)");
        std::printf("  debit %s, credit %s, received not collected %s, paid not cleared %s, bounced %s (%s)  %s\n",
                    qPrintable(last.value(1).toString()), qPrintable(last.value(2).toString()),
                    qPrintable(last.value(3).toString()), qPrintable(last.value(4).toString()),
                    qPrintable(last.value(5).toString()), qPrintable(last.value(6).toString()),
                    right ? "sums right" : "SUMS WRONG");
        return right && p95 <= 20 ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
