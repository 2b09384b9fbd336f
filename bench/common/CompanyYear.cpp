/*
 * Fills a fresh company database with a fiscal year of vouchers, entirely in SQL on the server,
 * and then measures which accounts turned out busiest. A work table, bench_rank, ties each rank to
 * an account code; the chart, the parties and the voucher lines all draw on it, and it is dropped
 * at the end.
 */
#include "CompanyYear.h"

#include "platform/db/Connection.h"

namespace bench {

std::pair<QString, QString> CompanyYear(db::Connection& c)
{
    c.ExecSQL(QStringLiteral(
        // 40 subsidiaries: 10 under the debtors' heading, 10 under the creditors', 20 others.
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) "
        "SELECT CASE WHEN s < 10 THEN '1002' WHEN s < 20 THEN '3001' WHEN s < 30 THEN '8001' ELSE '6001' END "
        "       || lpad((s % 10 + 101)::text, 4, '0'), 'معین ' || s FROM generate_series(0, 39) s;"
        "CREATE TABLE bench_rank AS "
        "SELECT r, CASE WHEN s < 10 THEN '1002' WHEN s < 20 THEN '3001' WHEN s < 30 THEN '8001' ELSE '6001' END "
        "          || lpad((s % 10 + 101)::text, 4, '0') || lpad(((r - 1) / 40 + 1)::text, 5, '0') AS code, s < 20 AS party "
        "FROM (SELECT r, (r - 1) % 40 AS s FROM generate_series(1, 20000) r) x;"
        "CREATE UNIQUE INDEX ON bench_rank (r);"
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) SELECT code, 'تفصیلی ' || r FROM bench_rank ORDER BY code;"
        "INSERT INTO dbo.Guys (Guy_Code, G_Name) SELECT lpad(r::text, 5, '0'), 'طرف ' || r FROM bench_rank WHERE party;"
        "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) SELECT lpad(r::text, 5, '0'), code, left(code, 8) "
        "FROM bench_rank WHERE party;"
        // 50,000 vouchers over the year 1403 (2024-03-20 .. 2025-03-20), then the closing one.
        "INSERT INTO dbo.HeadS (M_Num, User_Date) SELECT n, '2024-03-20'::timestamp + ((n - 1) * 365 / 50000) * interval '1 day' "
        "FROM generate_series(1, 50000) n;"
        "INSERT INTO dbo.HeadS (M_Num, User_Date) VALUES (50001, '2025-03-20');"
        "SELECT dbo._SetVoucherTriggers(false);"
        "SELECT setseed(0.75);"
        // Pairs of lines of one amount (a debit, a credit), 20 lines a voucher; the rank of
        // each line's account by the inverse of the Zipf law's continuous form.
        "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
        "SELECT h.A_Num, b.code, l.n % 2 = 1, CASE WHEN l.n % 2 = 0 THEN l.amount ELSE 0 END, "
        "       CASE WHEN l.n % 2 = 1 THEN l.amount ELSE 0 END, 'شرح ' || l.n "
        "FROM (SELECT n, ((n / 2) % 997 + 1) * 1000 AS amount, "
        "             least(20000, floor(power(random() * (power(20000, 0.25) - 1) + 1, 4)))::integer AS r "
        "      FROM generate_series(0, 999999) n) l "
        "JOIN bench_rank b ON b.r = l.r JOIN dbo.HeadS h ON h.M_Num = l.n / 20 + 1;"
        // The closing voucher: the busiest accounts' balances closed against one another.
        "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
        "SELECT h.A_Num, b.code, b.r % 2 = 0, CASE WHEN b.r % 2 = 1 THEN 5000 ELSE 0 END, "
        "       CASE WHEN b.r % 2 = 0 THEN 5000 ELSE 0 END, 'بستن حساب' "
        "FROM bench_rank b CROSS JOIN dbo.HeadS h WHERE h.M_Num = 50001 AND b.r <= 20;"
        "SELECT dbo._SetVoucherTriggers(true);"
        "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type, S_Type_Kind) "
        "SELECT A_Num, M_Num, 'CloseAcc', 'Per' FROM dbo.HeadS WHERE M_Num = 50001;"
        "UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num % 10 = 0;"
        "DROP TABLE bench_rank;"));
    // PostgreSQL refuses VACUUM inside a transaction block, so it is a call of its own and c must
    // have no transaction open.
    c.ExecSQL(QStringLiteral("VACUUM ANALYZE"));
    const auto busiest = [&](const QString& sql) { return c.ExecScalar(sql).toString(); };
    // Both are counted from the lines rather than assumed from the ranks, and separately, so the
    // detail account need not belong to the subsidiary returned. Its first eight digits are the
    // subsidiary's code.
    return {busiest(QStringLiteral("SELECT left(Acc_Code, 8) FROM dbo.Sanad GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")),
            busiest(QStringLiteral("SELECT Acc_Code FROM dbo.Sanad GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))};
}

} // namespace bench
