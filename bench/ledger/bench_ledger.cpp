// The voucher store over a year of vouchers: a fiscal-year database built by the program's
// own scripts, 2,000 detail accounts, and a year of vouchers of twenty articles each.
// It measures
//   - loading the articles in bulk with the full totals triggers, and with the light form
//     followed by the switch back (which rebuilds every turnover);
//   - posting operations one by one through the posting layer (dbo._NewLink and
//     dbo._PostArticles), with the full and with the light triggers;
//   - reading every account's turnover from Accounting_Code against one sum over Sanad;
//   - the trial balance of the detail accounts (dbo.usp_TarazJari under each of the two
//     headings, opened into a db::Query with the columns the trial balance screen reads)
//     beside the bare GROUP BY over Sanad and beside `ledger bal --flat` over the same
//     year written as a ledger-cli journal: their times, their ratios and the peak memory
//     of each (the reading process's and its server backend's; ledger's own);
// and checks that the totals kept equal a recomputation, and that the trial balance's
// totals equal the sum over the articles, at the end.
//
//   build/bin/bench_ledger [--articles N] [--operations K] [--keep]
//
// The server is the test cluster's superuser (QX_TEST_PGSOCKET, QX_TEST_PGPORT, QX_TEST_PGSUPERUSER, as
// `qx_dbtool start` prints them); the database qx_bench_ledger is made again at each run.
// The dataset reads run in a child process of their own (bench_ledger --read KIND), so that
// each peak is that read's alone; the backend's peak is its VmHWM in /proc, read when the
// server runs on this machine (shared pages it touched included). The program `ledger` is
// installed by `scripts/setup --bench`; without it that line says it was left out. Build it
// Release for figures worth comparing:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/build   (or --target bench_ledger)

#include "ChildRun.h"
#include "platform/db/Currency.h"
#include "BenchDb.h"
#include "platform/db/Query.h"
#include "platform/db/Scripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_ledger");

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

// Articles first..last (numbered from 0): pairs of a debit and a credit of one amount
// (articles 2k and 2k + 1), the voucher of article n its (n / 20 + 1)th, so that every
// voucher balances.
QString articleInsert(qint64 first, qint64 last)
{
    return QStringLiteral(
               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
               "SELECT h.A_Num, CASE WHEN n % 2 = 0 THEN '10010002' ELSE '30010001' END || lpad(((n / 2) % 1000 + 1)::text, 5, '0'), "
               "       n % 2 = 1, CASE WHEN n % 2 = 0 THEN (n / 2) % 997 + 1 ELSE 0 END, "
               "       CASE WHEN n % 2 = 1 THEN (n / 2) % 997 + 1 ELSE 0 END, 'آرتیکل ' || n "
               "FROM generate_series(%1, %2) n JOIN dbo.HeadS h ON h.M_Num = n / 20 + 1")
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
    return bench::Seconds(t);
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
    return bench::Seconds(t);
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
        best = qMin(best, bench::Seconds(t));
        if (rows)
            *rows = q.RecordCount();
    }
    return best;
}

// The detail accounts' headings: the trial balance screen reads one heading at a time.
const QStringList kHeadings = {QStringLiteral("10010002"), QStringLiteral("30010001")};

// What the trial balance screen opens for a heading (its grid's dataset).
const QString kTrialBalance = QStringLiteral(
    "SELECT t.Acc_Code, t.Acc_Name, t.Bedeh, t.Bestan, "
    "       CASE WHEN t.Bedeh > t.Bestan THEN t.Bedeh - t.Bestan ELSE 0 END::dbo.money4 AS M_Bedeh, "
    "       CASE WHEN t.Bestan > t.Bedeh THEN t.Bestan - t.Bedeh ELSE 0 END::dbo.money4 AS M_Bestan "
    "FROM dbo.usp_TarazJari(:Acc_Code, :RepKind) t");

const QString kGroupBy = QStringLiteral("SELECT Acc_Code, sum(BEDEH) AS Bedeh, sum(BESTAN) AS Bestan, "
                                        "sum(BEDEH) - sum(BESTAN) AS Mandeh FROM dbo.Sanad "
                                        "GROUP BY Acc_Code ORDER BY Acc_Code");

// The peak resident memory of a server process in kB, -1 when it cannot be read here.
qint64 processPeakKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The child side of a dataset read: a connection of its own, the best of three opens of
// the kind's dataset (the trial balance: both headings one after the other), walking
// the debit column as the grid's footer would. Prints "rows seconds backend-peak-kB debit-total".
int readChild(const QString& kind)
{
    db::Connection c;
    bench::Superuser(c, kDatabase);
    c.Connect();
    const qint64 backend = c.ExecScalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    double best = 1e9;
    int rows = 0;
    Currency debit;
    for (int run = 0; kind != u"connect" && run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        rows = 0;
        debit = Currency();
        const QStringList headings = kind == u"taraz" ? kHeadings : QStringList{QString()};
        for (const QString& heading : headings) {
            db::Query q;
            q.SetConnection(&c);
            if (kind == u"taraz") {
                q.SetSQL(kTrialBalance);
                q.ParamByName(u"Acc_Code").SetAsString(heading);
                q.ParamByName(u"RepKind").SetAsInteger(0);
            } else {
                q.SetSQL(kGroupBy);
            }
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                debit += q.FieldByName(u"Bedeh").AsCurrency();
            rows += q.RecordCount();
        }
        best = qMin(best, bench::Seconds(t));
    }
    std::printf("%d %.6f %lld %s\n", rows, kind == u"connect" ? 0.0 : best, processPeakKb(backend),
                qPrintable(debit.ToString()));
    return 0;
}

struct Read {
    bool ok = false;
    int rows = 0;
    double seconds = 0, clientMb = 0, backendMb = -1;
    QString debit;
};

Read readInChild(const QString& kind)
{
    const bench::ChildRun r = bench::runChild({QCoreApplication::applicationFilePath(), QStringLiteral("--read"), kind});
    const QList<QByteArray> f = r.out.trimmed().split(' ');
    Read out;
    if (r.status != 0 || f.size() != 4)
        return out;
    out.ok = true;
    out.rows = f[0].toInt();
    out.seconds = f[1].toDouble();
    const qint64 kb = f[2].toLongLong();
    out.backendMb = kb < 0 ? -1 : double(kb) / 1024.0;
    out.clientMb = r.peakMb;
    out.debit = QString::fromLatin1(f[3]);
    return out;
}

QString backendText(const Read& r)
{
    return r.backendMb < 0 ? QStringLiteral("not readable here") : QString::number(r.backendMb, 'f', 1) + QStringLiteral(" MB");
}

// The year as a ledger-cli journal: one transaction a voucher, one posting an article
// (the account its code, the amount debit minus credit).
bool writeJournal(db::Connection& c, const QString& path)
{
    QFile journal(path);
    if (!journal.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&journal);
    db::Query q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("SELECT to_char(h.User_Date, 'YYYY/MM/DD') AS d, h.M_Num, s.Acc_Code, s.BEDEH - s.BESTAN AS amount "
                            "FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num ORDER BY h.M_Num, s.ID"));
    q.Open();
    int last = -1;
    for (q.First(); !q.Eof(); q.Next()) {
        const int m = q.FieldByName(u"M_Num").AsInteger();
        if (m != last) {
            out << '\n' << q.FieldByName(u"d").AsString() << " voucher " << m << '\n';
            last = m;
        }
        out << "    a" << q.FieldByName(u"Acc_Code").AsString() << "  " << q.FieldByName(u"amount").AsString() << '\n';
    }
    out.flush();
    return journal.error() == QFileDevice::NoError;
}

// ledger bal --flat over the journal: the best of three, with its peak memory.
struct LedgerRun {
    QString leftOut;  // why it was not measured, when it was not
    double seconds = 0, peakMb = 0;
    int accounts = 0;
};

LedgerRun ledgerCli(db::Connection& c)
{
    LedgerRun run;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (program.isEmpty()) {
        run.leftOut = QStringLiteral("the program ledger is not installed (scripts/setup --bench)");
        return run;
    }
    QTemporaryDir tmp;
    const QString journal = tmp.filePath(QStringLiteral("year.ledger"));
    if (!tmp.isValid() || !writeJournal(c, journal)) {
        run.leftOut = QStringLiteral("the journal could not be written");
        return run;
    }
    run.seconds = 1e9;
    for (int i = 0; i < 3; ++i) {
        const bench::ChildRun r = bench::runChild({program, QStringLiteral("-f"), journal, QStringLiteral("bal"), QStringLiteral("--flat")});
        if (r.status != 0) {
            run.leftOut = QStringLiteral("ledger failed (status %1)").arg(r.status);
            return run;
        }
        run.seconds = qMin(run.seconds, r.seconds);
        run.peakMb = qMax(run.peakMb, r.peakMb);
        // An account a line, then the rule and the total.
        run.accounts = int(r.out.count('\n')) - 2;
    }
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 articles = 1000000;
    int operations = 2000;
    QString readKind;
    const QStringList a = app.arguments();
    const bool keep = a.contains(u"--keep");
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--read")
            readKind = a[i + 1];
        else if (a[i] == u"--articles")
            articles = a[i + 1].toLongLong();
        else if (a[i] == u"--operations")
            operations = a[i + 1].toInt();
    }
    articles -= articles % 2;
    if (!qEnvironmentVariableIsSet("QX_TEST_PGSOCKET")) {
        std::fprintf(stderr, "bench_ledger: start a cluster with qx_dbtool and export what it prints\n");
        return 2;
    }
    if (!readKind.isEmpty()) {
        try {
            return readChild(readKind);
        } catch (const db::Error& e) {
            std::fprintf(stderr, "bench_ledger --read %s: %s\n", qPrintable(readKind), qPrintable(e.Message()));
            return 1;
        }
    }
    try {
        db::Connection admin;
        bench::Superuser(admin, QStringLiteral("postgres"));
        admin.Connect();
        bench::BuildCompanyDatabase(admin, kDatabase);
        db::Connection c;
        bench::Superuser(c, kDatabase);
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
        const double rebuild = bench::Seconds(back);
        std::printf("bulk load, light triggers: %.2f s, switching back (rebuild): %.2f s, together %.2f s\n", light, rebuild,
                    bench::Seconds(t));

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

        // The trial balance against the bare sum and ledger-cli. The connection's own
        // figures are the floor of both peaks.
        c.ExecSQL(QStringLiteral("VACUUM ANALYZE dbo.Sanad"));
        const Read idle = readInChild(QStringLiteral("connect"));
        const Read taraz = readInChild(QStringLiteral("taraz"));
        const Read group = readInChild(QStringLiteral("groupby"));
        bool agree = taraz.ok && group.ok;
        if (idle.ok)
            std::printf("a connection alone: client peak %.1f MB, backend peak %s\n", idle.clientMb, qPrintable(backendText(idle)));
        for (const auto& [name, r] : {std::pair{"usp_TarazJari (the two headings) into the screen's dataset", &taraz},
                                      std::pair{"GROUP BY over Sanad into a dataset", &group}}) {
            if (r->ok)
                std::printf("%s: %.4f s, %d rows, client peak %.1f MB, backend peak %s\n", name, r->seconds, r->rows, r->clientMb,
                            qPrintable(backendText(*r)));
            else
                std::printf("%s: failed\n", name);
        }
        if (agree) {
            agree = taraz.debit == group.debit;
            std::printf("trial balance / GROUP BY: %.2f× the time; debit totals %s (%s)\n", taraz.seconds / qMax(group.seconds, 1e-9),
                        agree ? "agree" : "DIFFER", qPrintable(taraz.debit));
        }
        const LedgerRun ledger = ledgerCli(c);
        if (!ledger.leftOut.isEmpty()) {
            std::printf("ledger bal --flat: left out (%s)\n", qPrintable(ledger.leftOut));
        } else {
            std::printf("ledger bal --flat: %.3f s, %d accounts, peak %.1f MB", ledger.seconds, ledger.accounts, ledger.peakMb);
            if (agree)
                std::printf(": %.1f× the trial balance's time, %.1f× the GROUP BY's", ledger.seconds / qMax(taraz.seconds, 1e-9),
                            ledger.seconds / qMax(group.seconds, 1e-9));
            std::printf("\n");
        }

        const QString off = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")).toString();
        std::printf("totals differing from a recomputation: %s\n", qPrintable(off));
        c.Disconnect();
        if (!keep)
            db::DropDatabase(admin, kDatabase);
        return off == u"0" && agree ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_ledger: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
