// The voucher store over a year of vouchers: a fiscal-year database built by the program's
// own scripts, 2,000 detail accounts, and a year of vouchers of about twenty articles each.
// It measures
//   - loading the articles in bulk with the full totals triggers, and with the light form
//     followed by the switch back (which rebuilds every turnover);
//   - posting operations one by one through the posting layer (dbo._NewLink and
//     dbo._PostArticles), with the full and with the light triggers;
//   - reading every account's turnover from Accounting_Code against one sum over Sanad;
// and checks that the totals kept equal a recomputation at the end.
//
//   build/bin/bench_ledger [--articles N] [--operations K]
//
// The server is the test cluster's superuser (QX_TEST_PGSOCKET, QX_TEST_PGPORT, QX_TEST_PGSUPERUSER, as
// `qx_dbtool start` prints them); the database qx_bench_ledger is made again at each run.
// The trial balance of the reports (usp_TarazJari) and a ledger-cli journal of the same
// year are measured when they are there: the procedure is another area's, the program
// `ledger` a package of its own; each line says when it was left out. Build it Release for
// figures worth comparing.

#include "platform/db/Query.h"
#include "platform/db/Scripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_ledger");

void superuser(db::Connection& c, const QString& database)
{
    c.SetServer(qEnvironmentVariable("QX_TEST_PGSOCKET"));
    c.SetPort(qEnvironmentVariableIntValue("QX_TEST_PGPORT"));
    c.SetUsername(qEnvironmentVariable("QX_TEST_PGSUPERUSER", QStringLiteral("postgres")));
    c.SetDatabase(database);
}

double seconds(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// The chart's 2,000 detail accounts: 1,000 under the banks' heading (debit side), 1,000
// under the payables' (credit side).
void chart(db::Connection& c)
{
    c.ExecSQL(QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) SELECT '10010002' || lpad(n::text, 5, '0'), 'بانک ' || n "
        "FROM generate_series(1, 1000) n;"
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) SELECT '30010001' || lpad(n::text, 5, '0'), 'بستانکار ' || n "
        "FROM generate_series(1, 1000) n;"));
}

// Vouchers of the year (20 articles each), one after another from 2024-03-20.
void vouchers(db::Connection& c, qint64 articles)
{
    c.ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date) SELECT n, '2024-03-20'::timestamp + (n * 365 / %1) * interval '1 day' "
                             "FROM generate_series(1, %1) n")
                  .arg(qMax<qint64>(1, articles / 20)));
}

// Articles first..last (numbered from 1): pairs of a debit and a credit of one amount, the
// voucher of article n its (n / 20 + 1)th.
QString articleInsert(qint64 first, qint64 last)
{
    return QStringLiteral(
               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
               "SELECT h.A_Num, CASE WHEN n % 2 = 0 THEN '10010002' ELSE '30010001' END || lpad(((n / 2) % 1000 + 1)::text, 5, '0'), "
               "       n % 2 = 1, CASE WHEN n % 2 = 0 THEN (n / 2) % 997 + 1 ELSE 0 END, "
               "       CASE WHEN n % 2 = 1 THEN (n / 2) % 997 + 1 ELSE 0 END, 'آرتیکل ' || n "
               "FROM generate_series(%1, %2) n JOIN dbo.HeadS h ON h.M_Num = (n - 1) / 20 + 1")
        .arg(first)
        .arg(last);
}

double bulkLoad(db::Connection& c, qint64 articles)
{
    QElapsedTimer t;
    t.start();
    const qint64 batch = 50000;
    for (qint64 first = 0; first < articles; first += batch)
        c.ExecSQL(articleInsert(first, qMin(articles, first + batch) - 1));
    return seconds(t);
}

// K operations of two articles each through the posting layer, into the last open voucher:
// each its own transaction (as the issue procedures run), or all in one (the layer's own
// cost, without a commit each).
double postOperations(db::Connection& c, int operations, int firstDoc, bool oneTransaction)
{
    QElapsedTimer t;
    t.start();
    std::unique_ptr<db::Transaction> unit;
    if (oneTransaction)
        unit = std::make_unique<db::Transaction>(c);
    for (int i = 0; i < operations; ++i) {
        const int doc = firstDoc + i;
        c.ExecSQL(QStringLiteral(
                      "SELECT dbo._PostArticles(dbo._NewLink('DS', %1), 0, NULL, ARRAY["
                      "ROW('10010002' || lpad((%1 % 1000 + 1)::text, 5, '0'), 0, %2, 'سند آزمون', NULL, 'line')::dbo.PostLine, "
                      "ROW('30010001' || lpad((%1 % 1000 + 1)::text, 5, '0'), 1, %2, 'سند آزمون', NULL, 'party')::dbo.PostLine])")
                      .arg(doc)
                      .arg(doc % 500 + 1));
    }
    if (unit)
        unit->Commit();
    return seconds(t);
}

// The best of three: one statement read whole into a dataset.
double readWhole(db::Connection& c, const QString& sql, int* rows = nullptr)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        db::Query q;
        q.SetConnection(&c);
        q.SetSQL(sql);
        QElapsedTimer t;
        t.start();
        q.Open();
        best = qMin(best, seconds(t));
        if (rows)
            *rows = q.RecordCount();
    }
    return best;
}

// ledger-cli over the same year, when the program is installed.
void ledgerCli(db::Connection& c)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (program.isEmpty()) {
        std::printf("ledger bal --flat: left out (the program ledger is not installed)\n");
        return;
    }
    QTemporaryDir tmp;
    QFile journal(tmp.filePath(QStringLiteral("year.ledger")));
    if (!journal.open(QIODevice::WriteOnly))
        return;
    db::Query q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("SELECT to_char(h.User_Date, 'YYYY/MM/DD') AS d, h.M_Num, s.Acc_Code, s.BEDEH - s.BESTAN AS amount "
                            "FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num ORDER BY h.M_Num, s.ID"));
    q.Open();
    int last = -1;
    for (q.First(); !q.Eof(); q.Next()) {
        const int m = q.FieldByName(u"M_Num").AsInteger();
        if (m != last) {
            journal.write(QStringLiteral("\n%1 voucher %2\n").arg(q.FieldByName(u"d").AsString()).arg(m).toUtf8());
            last = m;
        }
        journal.write(QStringLiteral("    a%1  %2\n").arg(q.FieldByName(u"Acc_Code").AsString(), q.FieldByName(u"amount").AsString()).toUtf8());
    }
    journal.close();
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(program, {QStringLiteral("-f"), journal.fileName(), QStringLiteral("bal"), QStringLiteral("--flat")});
    p.waitForFinished(-1);
    std::printf("ledger bal --flat: %.3f s\n", seconds(t));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 articles = 1000000;
    int operations = 2000;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--articles")
            articles = a[i + 1].toLongLong();
        else if (a[i] == u"--operations")
            operations = a[i + 1].toInt();
    }
    articles -= articles % 2;
    if (!qEnvironmentVariableIsSet("QX_TEST_PGSOCKET")) {
        std::fprintf(stderr, "bench_ledger: start a cluster with qx_dbtool and export what it prints\n");
        return 2;
    }
    try {
        db::Connection admin;
        superuser(admin, QStringLiteral("postgres"));
        admin.Connect();
        db::DropDatabase(admin, kDatabase);
        db::Scripts(QCoreApplication::applicationDirPath() + QStringLiteral("/db"), QStringLiteral("company"))
            .Build(admin, kDatabase, QStringLiteral("bench"));
        db::Connection c;
        superuser(c, kDatabase);
        c.Connect();
        chart(c);
        vouchers(c, articles);
        std::printf("articles %lld over 2000 detail accounts, %lld vouchers\n", articles, qMax<qint64>(1, articles / 20));

        const double full = bulkLoad(c, articles);
        std::printf("bulk load, full triggers: %.2f s (%.1f µs an article)\n", full, full * 1e6 / double(articles));
        c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(false); DELETE FROM dbo.Sanad; SELECT dbo._SetVoucherTriggers(true)"));
        QElapsedTimer t;
        t.start();
        c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(false)"));
        const double light = bulkLoad(c, articles);
        QElapsedTimer back;
        back.start();
        c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(true)"));
        const double rebuild = seconds(back);
        std::printf("bulk load, light triggers: %.2f s, switching back (rebuild): %.2f s, together %.2f s\n", light, rebuild,
                    seconds(t));

        for (bool one : {false, true}) {
            const int first = one ? 2 * operations + 1 : 1;
            const double postFull = postOperations(c, operations, first, one);
            c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(false)"));
            const double postLight = postOperations(c, operations, first + operations, one);
            c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(true)"));
            std::printf("posting %d operations of 2 articles%s: full %.3f ms, light %.3f ms an operation\n", operations,
                        one ? " in one transaction" : ", each committed", postFull * 1e3 / operations,
                        postLight * 1e3 / operations);
        }

        int kept = 0, summed = 0;
        const double fromChart = readWhole(c, QStringLiteral("SELECT Acc_Code, Bedeh, Bestan, Bedeh - Bestan AS Mandeh "
                                                             "FROM dbo.Accounting_Code ORDER BY Acc_Code"), &kept);
        const double fromSanad = readWhole(c, QStringLiteral("SELECT Acc_Code, sum(BEDEH) AS Bedeh, sum(BESTAN) AS Bestan, "
                                                             "sum(BEDEH) - sum(BESTAN) AS Mandeh FROM dbo.Sanad "
                                                             "GROUP BY Acc_Code ORDER BY Acc_Code"), &summed);
        std::printf("turnovers and balances: Accounting_Code %.4f s (%d accounts, all levels), sum over Sanad %.4f s "
                    "(%d leaves): %.0f×\n", fromChart, kept, fromSanad, summed, fromSanad / qMax(fromChart, 1e-9));

        if (c.ExecScalar(QStringLiteral("SELECT to_regproc('dbo.usp_TarazJari') IS NOT NULL")).toBool())
            std::printf("usp_TarazJari: %.4f s\n", readWhole(c, QStringLiteral("SELECT * FROM dbo.usp_TarazJari()")));
        else
            std::printf("usp_TarazJari: left out (the trial balance is not in this database yet)\n");
        ledgerCli(c);

        const QString off = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")).toString();
        std::printf("totals differing from a recomputation: %s\n", qPrintable(off));
        c.Disconnect();
        db::DropDatabase(admin, kDatabase);
        return off == u"0" ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_ledger: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
