// The counter-party picker's party list: a fiscal-year database built by the program's own
// scripts, 20,000 parties with their detail accounts under the debtors and creditors
// headings, and a year of vouchers on their accounts (pairs of a party article and a cash
// article, twenty articles a voucher, loaded with the light totals triggers and switched
// back). It measures opening the picker's own statement (TFSelectTarafHesab::GuysListSql)
// for every party without the balance column and with it (CalcMandeInSelectTaraf: two
// balance functions a listed party), and the two party reports over every party
// (dbo.usp_List_Guys with its last-activity day, dbo.usp_RepGuysCredit).
//
//   build/bin/bench_parties [--parties N] [--articles M]
//
// The server is the test cluster's superuser (QX_TEST_PGSOCKET, QX_TEST_PGPORT,
// QX_TEST_PGSUPERUSER, as `qx_dbtool start` prints them); the database qx_bench_parties is
// made again at each run. Build it Release for figures worth comparing.

#include "parties/UselectTarafHesab.h"
#include "BenchDb.h"
#include "platform/db/Query.h"
#include "platform/db/Scripts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_parties");

// Parties 1..n: two of three buyers (accounts under 10020001), the rest sellers (under
// 30010001), each with its account as New_Guy makes it.
void parties(db::Connection& c, int n)
{
    c.ExecSQL(QStringLiteral(
                  "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, BuyerKind) "
                  "SELECT lpad(g::text, 5, '0'), 'طرف حساب ' || g, CASE WHEN g % 3 = 0 THEN 1 ELSE 0 END, 'M' "
                  "FROM generate_series(1, %1) g;"
                  "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) "
                  "SELECT CASE WHEN g % 3 = 0 THEN '30010001' ELSE '10020001' END || lpad(g::text, 5, '0'), 'طرف حساب ' || g "
                  "FROM generate_series(1, %1) g;"
                  "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) "
                  "SELECT lpad(g::text, 5, '0'), CASE WHEN g % 3 = 0 THEN '30010001' ELSE '10020001' END || lpad(g::text, 5, '0'), "
                  "       CASE WHEN g % 3 = 0 THEN '30010001' ELSE '10020001' END FROM generate_series(1, %1) g;")
                  .arg(n));
}

// M articles: pairs of a party article (its side by its nature) and a cash article, on
// vouchers of twenty articles through the year.
void vouchers(db::Connection& c, int n, qint64 articles)
{
    const qint64 heads = qMax<qint64>(1, articles / 20);
    c.ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date) SELECT v, '2024-03-20'::timestamp + (v * 365 / %1) * interval '1 day' "
                             "FROM generate_series(1, %1) v")
                  .arg(heads));
    c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(false)"));
    const qint64 batch = 50000;
    for (qint64 first = 0; first < articles; first += batch)
        c.ExecSQL(QStringLiteral(
                      "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
                      "SELECT h.A_Num, CASE WHEN a % 2 = 0 THEN CASE WHEN p % 3 = 0 THEN '30010001' ELSE '10020001' END || lpad(p::text, 5, '0') "
                      "                     ELSE '1001000100001' END, "
                      "       (a % 2 = 0) = (p % 3 = 0), CASE WHEN (a % 2 = 0) <> (p % 3 = 0) THEN a % 991 + 1 ELSE 0 END, "
                      "       CASE WHEN (a % 2 = 0) = (p % 3 = 0) THEN a % 991 + 1 ELSE 0 END, 'آرتیکل ' || a "
                      "FROM generate_series(%1, %2) a CROSS JOIN LATERAL (SELECT (a / 2) % %3 + 1 AS p) x "
                      "JOIN dbo.HeadS h ON h.M_Num = a / 20 + 1")
                      .arg(first)
                      .arg(qMin(articles, first + batch) - 1)
                      .arg(n));
    c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(true)"));
}

// The best of three openings of a statement, its parameters bound by `bind`.
double bestOpening(db::Connection& c, const QString& sql, const std::function<void(db::Query&)>& bind, int& rows)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        db::Query q;
        q.SetConnection(&c);
        q.SetSQL(sql);
        bind(q);
        QElapsedTimer t;
        t.start();
        q.Open();
        best = qMin(best, bench::Seconds(t));
        rows = q.RecordCount();
    }
    return best;
}

// The party list, every kind, nobody's list but "ALL".
double openList(db::Connection& c, bool withBalance, int& rows)
{
    return bestOpening(c, TFSelectTarafHesab::GuysListSql(withBalance), [](db::Query& q) {
        q.ParamByName(u"ViGuys").SetAsString(QStringLiteral("ALL"));
        q.ParamByName(u"Kinds").SetAsString(QStringLiteral("{0,1,2}"));
        q.ParamByName(u"Buyer").SetAsString(QString());
        q.ParamByName(u"GroupId").SetAsInteger(0);
    }, rows);
}

// A report's statement over every party.
double openReport(db::Connection& c, const QString& sql, int& rows)
{
    return bestOpening(c, sql, [](db::Query&) {}, rows);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int count = 20000;
    qint64 articles = 400000;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--parties")
            count = qBound(1, a[i + 1].toInt(), 99998);
        else if (a[i] == u"--articles")
            articles = a[i + 1].toLongLong();
    }
    articles -= articles % 2;
    if (!qEnvironmentVariableIsSet("QX_TEST_PGSOCKET")) {
        std::fprintf(stderr, "bench_parties: start a cluster with qx_dbtool and export what it prints\n");
        return 2;
    }
    try {
        db::Connection admin;
        bench::Superuser(admin, QStringLiteral("postgres"));
        admin.Connect();
        bench::BuildCompanyDatabase(admin, kDatabase);
        db::Connection c;
        bench::Superuser(c, kDatabase);
        c.Connect();
        QElapsedTimer t;
        t.start();
        parties(c, count);
        vouchers(c, count, articles);
        c.ExecSQL(QStringLiteral("ANALYZE"));
        std::printf("%d parties, %lld articles on their accounts and the cash box (made in %.1f s)\n", count, articles,
                    bench::Seconds(t));
        int rows = 0;
        const double plain = openList(c, false, rows);
        std::printf("party list without the balance: %.3f s (%d rows)\n", plain, rows);
        const double balanced = openList(c, true, rows);
        std::printf("party list with the balance (CalcMandeInSelectTaraf): %.3f s (%d rows), %.1f µs a party, %.0f×\n",
                    balanced, rows, balanced * 1e6 / qMax(rows, 1), balanced / qMax(plain, 1e-9));
        const double last = openReport(c, QStringLiteral("SELECT * FROM dbo.usp_List_Guys(2, '', 0, 0, 0, 'ACC', 'ALL')"), rows);
        std::printf("last-activity report (usp_List_Guys), every party: %.3f s (%d rows)\n", last, rows);
        const double credit = openReport(c, QStringLiteral("SELECT * FROM dbo.usp_RepGuysCredit('', 'ACC', 0, 'ALL')"), rows);
        std::printf("credit report (usp_RepGuysCredit), every party: %.3f s (%d rows)\n", credit, rows);
        c.Disconnect();
        db::DropDatabase(admin, kDatabase);
        return 0;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_parties: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
