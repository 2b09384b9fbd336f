// The voucher store over a year of vouchers: a fiscal-year database built by the program's
// own scripts, 2,000 detail accounts, and a year of vouchers of twenty articles each (the
// last one a closing voucher). It measures
//   - loading the articles in bulk with the full totals triggers, and with the light form
//     followed by the switch back (which rebuilds every turnover and month total);
//   - posting operations of two articles through the posting layer (dbo._NewLink and
//     dbo._PostArticles) from one and from 8 sessions at once, each session into its own
//     voucher and all into the one shared open voucher (goal: 8 sessions >= 5x one, no
//     deadlock);
//   - the trial balance of the detail accounts (dbo.usp_TarazJari under each of the two
//     headings a screen opens, with and without the closing vouchers, opened into a
//     db::Query with the columns the trial balance screen reads) as an ordinary user's
//     login over TLS, beside psql running the bare GROUP BY over Sanad as that user and
//     beside `ledger bal --flat` over the same year written as a ledger-cli journal (goals:
//     <= 1.5x psql's GROUP BY, >= 20x faster than ledger), whose balances it compares with
//     the trial balance's;
//   - the periodic trial balance of the detail accounts (dbo.usp_TarazDovreHeadings, the
//     screen's statement, with the two headings in one call, into a result table with the
//     closing remainders as the screen reads it, reports/accounting/URepTarazDovree; on
//     the company-shaped year every subsidiary in one call, and beside it the same by a
//     call a subsidiary of dbo.usp_TarazDovre) over the whole year, over the period
//     1403/02/10..1403/11/20 (part-months at both ends) and over 100 ticked vouchers, as
//     that user (goals: each <= 1.5x psql's GROUP BY, >= 20x faster than ledger, <= 200 ms);
//   - the current trial balance of the two headings as its screen reads it, in one call of
//     dbo.usp_TarazJariHeadings (reports/accounting/URepTarazJari: into its result table with the remainders, the
//     totals summed from its rows) with and without the closing vouchers and over 100
//     ticked vouchers, and the six-column and two-column trial balances of the detail level
//     (dbo.usp_RepTarazS, dbo.usp_RepTarazF into their screens' result tables,
//     reports/accounting/URepTarazLevel) over the whole year and over 1403/02/10..1403/11/20,
//     as that user (goals: each <= 1.5x psql's GROUP BY, >= 20x faster than ledger, <= 200 ms);
//   - a cash box's statement over half the year (brought forward, lines, period sums) after
//     50,000 lines of it were added to the year, by the voucher's date and by the entry
//     date, as that user (goal <= 200 ms);
// and checks that the totals kept equal a recomputation at the end.
//
// Beside it, a company-shaped year (database qx_bench_ledger_company): the chart of four
// levels (lengths 1, 4, 8, 13) with 20,000 detail accounts in 40 subsidiaries, half of them
// parties' (Guys with Guys_Acc under the debtors' and creditors' headings), 1,000,000 lines
// in 50,000 vouchers over the Solar year, each line's account drawn by a Zipf law (exponent
// 0.75, rank r to subsidiary r mod 40), a year-end closing voucher in Special_Voucher, one
// voucher in ten final. It measures, as an ordinary user's login, the subsidiary ledger of
// the busiest subsidiary and the detail ledger of the busiest account over the year as the
// ledger screens read them: the sums (dbo.AccLedgerSums) and the rows (dbo.usp_RepMoein,
// dbo.usp_RepTafzil) through db::Query into a result table with the running balance, and
// the party statement of the party owning the busiest account (the brought-forward, the rows
// of dbo.rep_bill_Guy into RepBill, the closing totals), that party's account lines and
// sums per account (dbo.RepGuyTafzilLines, dbo.RepGuyTafzilSums) and its detailed statement
// (dbo.RepBillGuys3) (goal: each <= 200 ms in a Release build), the periodic and the current trial balances of every detail account (its 40
// subsidiaries, and the busiest alone) over the year, over 1403/02/10..1403/11/20 (the
// periodic one) and over 100 ticked vouchers, and the six-column and two-column trial
// balances of the detail level over the year and over that period, beside psql's bare GROUP BY
// over its lines (goals: each <= 200 ms in a Release build, the trial balances <= 1.5x the
// GROUP BY), and the journal of the general level over a month (dbo.usp_RepRozname into
// the grid's dataset, the same 200 ms goal) and the comprehensive journal of the general
// level by month over the year (the same goal; by day over a month for information), and
// the cost-centre lists of a free detail account over 50 centres and of a centre's 20 free
// detail accounts, read from the kept turnovers (goal: each <= 50 ms); last, a bank
// account's statement page (ledger/UAccStatement: brought forward, rows and running
// balance into its table) after 50,000 lines of it were added to that year, over the second
// half and over the whole year, by either date (the same 200 ms goal), and its print to the
// first page (group "Rep_Bank", laid out and its first page drawn, in a child process on the
// offscreen display; goal <= 3 s); and the debtors' and creditors' lists over the year's
// parties (dbo.usp_List_Hesab, the same goal) and every party's totals per account
// (dbo.GuyMandeh_AllCode) beside the parties' list of their last activity
// (dbo.usp_List_Guys), and the monthly comparisons (dbo.Acc_Rep of the detail level,
// dbo.MonthLy_AccCode of the busiest subsidiary over the year). Also there, 100,000 service sale invoice lines and the service sale
// report's rows and totals over them (dbo.Rep_ForoshS, dbo.Summary_Rep_FactorS, every party
// and item over the year; goal: each <= 1 s).
//
//   build/bin/bench_ledger [--articles N] [--operations K] [--keep] [--company-only] [--reconciliation-only]
//                          [--posting-only]          (the loading and the postings alone, then the totals' check)
//                          [--bank-statement-only]   (the bank statement's readings again, over the year
//                                                    a run --company-only --keep left)
//                          [--monthly-only]          (the monthly comparisons' readings again, likewise)
//                          [--trial-balances-only]   (the trial balances' readings again, likewise)
//                          [--ledgers-only [--build]] (the ledgers', the party statement's and the journals'
//                                                    readings again, likewise, with the server's part alone;
//                                                    --build first makes and keeps a fresh company-shaped year)
//                          [--screens SUBSIDIARY]    (the child that times the windows' readings into their grids)
//
// Run it through scripts/bench ledger (a private cluster). The database qx_bench_ledger is
// made again at each run. The dataset reads run in a child process of their own
// (bench_ledger --read KIND), so that each peak is that read's alone; the backend's peak is
// its VmHWM in /proc (shared pages it touched included). The program `ledger` is installed
// by `scripts/setup --bench`; without it that line says it was left out. Build it Release
// for figures worth comparing:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/bench ledger

#include "BenchScreens.h"
#include "ChildRun.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Currency.h"
#include "BenchDb.h"
#include "CompanyYear.h"
#include "ledger/UAccStatement.h"
#include "ledger/UAccountReport.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Scripts.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "core/UDM1.h"
#include "platform/grid/GridView.h"
#include "reports/accounting/UCompareMonthForAcc.h"
#include "reports/accounting/UMonthRep.h"
#include "reports/accounting/URepMandeAllKol.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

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

// K operations of two articles each through the posting layer from `sessions` sessions at
// once, each committed: into each session's own voucher (own), or all into the shared last
// open voucher (NuSanad 0 with the own-voucher option off). Operations a second; deadlocks
// and other failures counted.
struct Posting {
    double perSecond = 0;
    int deadlocks = 0, failures = 0;
};

// The statement of one operation (document doc into voucher voucher, 0 the shared one);
// empty: two articles on the year's accounts.
using PostingSql = std::function<QString(int doc, int voucher)>;

// How each operation commits: alone (the statement's own transaction, its commit waiting
// for the disk with the locks held), or as the program's document issue commits its unit of
// work (core/UDocumentIssue: the flush after the locks, db::CommitFlush::AfterLocks, and the
// operation told only once it is on disk).
enum class PostCommit { Alone, AfterLocks };

Posting postSessions(db::Connection& admin, int sessions, int operations, bool own, int firstDoc,
                     const QString& database = kDatabase, const PostingSql& statement = {},
                     PostCommit commit = PostCommit::Alone)
{
    admin.ExecSQL(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = false"));
    std::vector<int> vouchers(size_t(sessions), 0);
    if (own)
        for (int i = 0; i < sessions; ++i)
            vouchers[size_t(i)] = admin.ExecScalar(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date) "
                                                                  "SELECT max(M_Num) + 1, '2025-03-01' FROM dbo.HeadS RETURNING M_Num"))
                                      .toInt();
    std::atomic<int> deadlocks{0}, failures{0};
    QElapsedTimer t;
    t.start();
    std::vector<std::thread> threads;
    for (int w = 0; w < sessions; ++w) {
        threads.emplace_back([&, w] {
            db::Connection c;
            bench::Superuser(c, database);
            c.Connect();
            for (int i = w; i < operations; i += sessions) {
                const int doc = firstDoc + i;
                try {
                    std::optional<db::Transaction> unit;
                    if (commit == PostCommit::AfterLocks)
                        unit.emplace(c, db::CommitFlush::AfterLocks);
                    c.ExecSQL(statement ? statement(doc, vouchers[size_t(w)])
                                        : QStringLiteral(
                                              "SELECT dbo._PostArticles(dbo._NewLink('DS', %1), %3, NULL, ARRAY["
                                              "ROW('10010002' || lpad((%1 % 1000 + 1)::text, 5, '0'), 0, %2, 'سند آزمون', NULL, 'line')::dbo.PostLine, "
                                              "ROW('30010001' || lpad((%1 % 1000 + 1)::text, 5, '0'), 1, %2, 'سند آزمون', NULL, 'party')::dbo.PostLine])")
                                              .arg(doc)
                                              .arg(doc % 500 + 1)
                                              .arg(vouchers[size_t(w)]));
                    if (unit)
                        unit->Commit();
                } catch (const db::Error& e) {
                    (e.SqlState() == u"40P01" ? deadlocks : failures)++;
                }
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    return Posting{double(operations) / bench::Seconds(t), deadlocks.load(), failures.load()};
}

// The detail accounts' headings: the trial balance screen reads one heading a computation (the
// benchmark reads both in one call of the same statement).
const QStringList kHeadings = {QStringLiteral("10010002"), QStringLiteral("30010001")};

// What the trial balance screen opens for a heading (its grid's dataset).
const QString kTrialBalance = QStringLiteral(
    "SELECT t.Acc_Code, t.Acc_Name, t.Bedeh, t.Bestan, "
    "       CASE WHEN t.Bedeh > t.Bestan THEN t.Bedeh - t.Bestan ELSE 0 END::dbo.money4 AS M_Bedeh, "
    "       CASE WHEN t.Bestan > t.Bedeh THEN t.Bestan - t.Bedeh ELSE 0 END::dbo.money4 AS M_Bestan "
    "FROM dbo.usp_TarazJari(:Acc_Code, :RepKind, 1, CAST(:WithClose AS boolean)) t");

// What a cash box's statement page reads for its account over the year's second half: the brought forward, the lines and the period sums (ledger/UAccStatement), by the
// voucher's date or by the entry date.
const QString kStatementAccount = QStringLiteral("1001000299999");
const QStringList kStatement = {
    QStringLiteral("SELECT Bedeh, Bestan FROM dbo.AccBroughtForward(:Acc, '2024-09-20', CAST(:ByEntry AS boolean))"),
    QStringLiteral("SELECT M_Num, NuMoney, ShDate, Bedeh, Bestan, Note, RecVerify, SRecID "
                   "FROM dbo.usp_RepSpecialAccCode(:Acc, '2024-09-20', '2025-03-19', '2', CAST(:ByEntry AS boolean))"),
    QStringLiteral("SELECT Bedeh, Bestan FROM dbo.AccPeriodSums(:Acc, '2024-09-20', '2025-03-19', CAST(:ByEntry AS boolean))")};

const QString kGroupBy = QStringLiteral("SELECT Acc_Code, sum(BEDEH) AS Bedeh, sum(BESTAN) AS Bestan, "
                                        "sum(BEDEH) - sum(BESTAN) AS Mandeh FROM dbo.Sanad "
                                        "GROUP BY Acc_Code ORDER BY Acc_Code");

// The periodic trial balance's periods: the year 1403, and from the 10th of its second
// month to the 20th of its eleventh.
const QDate kYearFrom(2024, 3, 20), kYearTo(2025, 3, 20), kPartFrom(2024, 4, 29), kPartTo(2025, 2, 8);

// Each heading as a call of its own.
QList<QStringList> eachAlone(const QStringList& headings)
{
    QList<QStringList> out;
    for (const QString& h : headings)
        out << QStringList{h};
    return out;
}

// 100 vouchers spread over the year, as the voucher picker hands them ("{…}").
QString tickedVouchers(db::Connection& c)
{
    return c.ExecScalar(QStringLiteral("SELECT array_agg(A_Num)::text FROM (SELECT A_Num FROM dbo.HeadS "
                                       "WHERE M_Num % greatest((SELECT max(M_Num) FROM dbo.HeadS) / 100, 1) = 0 ORDER BY M_Num LIMIT 100) x"))
        .toString();
}

// The periodic trial balance as its screen reads it: dbo.usp_TarazDovreHeadings, every
// heading in one call (the screen's statement, which its window sends with its one
// heading), through db::Query into a result table with the closing remainders; inTurn
// reads each heading by its own call of the one-heading form dbo.usp_TarazDovre instead
// (what a reading of many headings cost before). The rows and the period's debit total.
std::pair<int, Currency> dovreRead(db::Connection& c, const QStringList& headings, const QDate& from, const QDate& to,
                                   const QString& nums, bool inTurn = false)
{
    db::MemTable result;
    for (const char* f : {"Acc_Code", "AccName"})
        result.AddField(QString::fromLatin1(f), db::FieldKind::String);
    for (const char* f : {"G_Bedeh", "G_Bestan", "D_Bedeh", "D_Bestan", "M_Bedeh", "M_Bestan"})
        result.AddField(QString::fromLatin1(f), db::FieldKind::Numeric);
    result.CreateTable();
    Currency debit;
    for (const QStringList& call : inTurn ? eachAlone(headings) : QList<QStringList>{headings}) {
        db::Query q;
        q.SetConnection(&c);
        if (inTurn) {
            q.SetSQL(QStringLiteral("SELECT Acc_Code, AccName, G_Bedeh, G_Bestan, D_Bedeh, D_Bestan "
                                    "FROM dbo.usp_TarazDovre(CAST(:Acc_Code AS text), CAST(:AzDate AS timestamp), "
                                    "CAST(:TaDate AS timestamp), 0, 1, 1, CAST(:SanadNums AS integer[]))"));
            q.ParamByName(u"Acc_Code").SetAsString(call.value(0));
        } else {
            q.SetSQL(QStringLiteral("SELECT Acc_Code, AccName, G_Bedeh, G_Bestan, D_Bedeh, D_Bestan "
                                    "FROM dbo.usp_TarazDovreHeadings(CAST(:Headings AS text[]), CAST(:AzDate AS timestamp), "
                                    "CAST(:TaDate AS timestamp), CAST(:RepKind AS integer), CAST(:S_Type AS integer), "
                                    "CAST(:WithCloseVoucher AS integer), CAST(:SanadNums AS integer[]))"));
            q.ParamByName(u"Headings").SetAsString(db::ArrayText(call));
            q.ParamByName(u"RepKind").SetAsInteger(0);
            q.ParamByName(u"S_Type").SetAsInteger(1);
            q.ParamByName(u"WithCloseVoucher").SetAsInteger(1);
        }
        q.ParamByName(u"AzDate").SetAsDate(from);
        q.ParamByName(u"TaDate").SetAsDate(to);
        if (nums.isEmpty())
            q.ParamByName(u"SanadNums").Clear();
        else
            q.ParamByName(u"SanadNums").SetAsString(nums);
        q.Open();
        const db::Field &fc = q.FieldByName(u"Acc_Code"), &fn = q.FieldByName(u"AccName"), &gd = q.FieldByName(u"G_Bedeh"),
                        &gc = q.FieldByName(u"G_Bestan"), &dd = q.FieldByName(u"D_Bedeh"), &dc = q.FieldByName(u"D_Bestan");
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency d = gd.AsCurrency() + dd.AsCurrency(), k = gc.AsCurrency() + dc.AsCurrency();
            result.AppendRecord({fc.AsString(), fn.AsString(), QVariant::fromValue(gd.AsCurrency()), QVariant::fromValue(gc.AsCurrency()),
                                 QVariant::fromValue(dd.AsCurrency()), QVariant::fromValue(dc.AsCurrency()),
                                 QVariant::fromValue(d > k ? d - k : Currency()), QVariant::fromValue(k > d ? k - d : Currency())});
            debit += dd.AsCurrency();
        }
    }
    return {result.RecordCount(), debit};
}

// The best of three reads of the periodic trial balance (kind "year", "part" or "ticked").
std::tuple<double, int, Currency> dovreBest(db::Connection& c, const QStringList& headings, const QString& kind, bool inTurn = false)
{
    const QString nums = kind == u"ticked" ? tickedVouchers(c) : QString();
    const bool part = kind == u"part";
    double best = 1e9;
    std::pair<int, Currency> r;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        r = dovreRead(c, headings, part ? kPartFrom : kYearFrom, part ? kPartTo : kYearTo, nums, inTurn);
        best = qMin(best, bench::Seconds(t));
    }
    return {best, r.first, r.second};
}

// The best of three runs of a read: seconds, rows, debit total.
template <typename Read>
std::tuple<double, int, Currency> bestOfThree(Read read)
{
    double best = 1e9;
    std::pair<int, Currency> r;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        r = read();
        best = qMin(best, bench::Seconds(t));
    }
    return {best, r.first, r.second};
}

// The current trial balance as its screen reads it: dbo.usp_TarazJariHeadings, every
// heading in one call, through db::Query into its result table with the remainders, the
// totals summed from the rows; inTurn each heading by its own call of dbo.usp_TarazJari.
// The rows and the debit total.
std::pair<int, Currency> jariRead(db::Connection& c, const QStringList& headings, bool withClose, const QString& nums,
                                  bool inTurn = false)
{
    db::MemTable result;
    for (const char* f : {"Acc_Code", "Acc_Name"})
        result.AddField(QString::fromLatin1(f), db::FieldKind::String);
    for (const char* f : {"Bedeh", "Bestan", "M_Bedeh", "M_Bestan"})
        result.AddField(QString::fromLatin1(f), db::FieldKind::Numeric);
    result.CreateTable();
    Currency debit, credit;
    for (const QStringList& call : inTurn ? eachAlone(headings) : QList<QStringList>{headings}) {
        db::Query q;
        q.SetConnection(&c);
        if (inTurn) {
            q.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name, Bedeh, Bestan FROM dbo.usp_TarazJari(CAST(:Acc_Code AS text), "
                                    "CAST(:RepKind AS integer), CAST(:S_Type AS integer), CAST(:WithCloseVoucher AS boolean), "
                                    "CAST(:SanadNums AS integer[]))"));
            q.ParamByName(u"Acc_Code").SetAsString(call.value(0));
        } else {
            q.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name, Bedeh, Bestan FROM dbo.usp_TarazJariHeadings(CAST(:Headings AS text[]), "
                                    "CAST(:RepKind AS integer), CAST(:S_Type AS integer), CAST(:WithCloseVoucher AS boolean), "
                                    "CAST(:SanadNums AS integer[]))"));
            q.ParamByName(u"Headings").SetAsString(db::ArrayText(call));
        }
        q.ParamByName(u"RepKind").SetAsInteger(0);
        q.ParamByName(u"S_Type").SetAsInteger(1);
        q.ParamByName(u"WithCloseVoucher").SetAsBoolean(withClose && nums.isEmpty());
        if (nums.isEmpty())
            q.ParamByName(u"SanadNums").Clear();
        else
            q.ParamByName(u"SanadNums").SetAsString(nums);
        q.Open();
        const db::Field &fc = q.FieldByName(u"Acc_Code"), &fn = q.FieldByName(u"Acc_Name"), &fd = q.FieldByName(u"Bedeh"),
                        &fb = q.FieldByName(u"Bestan");
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency d = fd.AsCurrency(), k = fb.AsCurrency();
            result.AppendRecord({fc.AsString(), fn.AsString(), QVariant::fromValue(d), QVariant::fromValue(k),
                                 QVariant::fromValue(d > k ? d - k : Currency()), QVariant::fromValue(k > d ? k - d : Currency())});
            debit += d;
            credit += k;
        }
    }
    return {result.RecordCount(), debit};
}

// The trial balance of the detail level as its screen reads it: dbo.usp_RepTarazS (six
// columns) or dbo.usp_RepTarazF (two) through db::Query into its result table with the
// remainders. The rows and the period's debit total.
std::pair<int, Currency> levelRead(db::Connection& c, bool six, const QDate& from, const QDate& to)
{
    db::MemTable result;
    for (const char* f : {"Acc_Code", "AccName"})
        result.AddField(QString::fromLatin1(f), db::FieldKind::String);
    const QStringList amounts = six ? QStringList{"G_Bedeh", "G_Bestan", "D_Bedeh", "D_Bestan", "M_Bedeh", "M_Bestan"}
                                    : QStringList{"Bedeh", "Bestan", "Mandeh_Bedeh", "Mandeh_bestan"};
    for (const QString& f : amounts)
        result.AddField(f, db::FieldKind::Numeric);
    result.CreateTable();
    db::Query q;
    q.SetConnection(&c);
    q.SetSQL(six ? QStringLiteral("SELECT Acc_Code, AccName, G_Bedeh, G_Bestan, D_Bedeh, D_Bestan FROM dbo.usp_RepTarazS("
                                  "CAST(:Level AS integer), CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), 0, 1, 1, NULL)")
                 : QStringLiteral("SELECT Acc_Code, Bedeh, Bestan, AccName FROM dbo.usp_RepTarazF(CAST(:Level AS integer), "
                                  "CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), 0, 1, 1)"));
    q.ParamByName(u"Level").SetAsInteger(4);
    q.ParamByName(u"AzDate").SetAsDate(from);
    q.ParamByName(u"TaDate").SetAsDate(to);
    q.Open();
    Currency debit;
    const db::Field &fc = q.FieldByName(u"Acc_Code"), &fn = q.FieldByName(u"AccName");
    if (six) {
        const db::Field &gd = q.FieldByName(u"G_Bedeh"), &gc = q.FieldByName(u"G_Bestan"), &dd = q.FieldByName(u"D_Bedeh"),
                        &dc = q.FieldByName(u"D_Bestan");
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency d = gd.AsCurrency() + dd.AsCurrency(), k = gc.AsCurrency() + dc.AsCurrency();
            result.AppendRecord({fc.AsString(), fn.AsString(), QVariant::fromValue(gd.AsCurrency()), QVariant::fromValue(gc.AsCurrency()),
                                 QVariant::fromValue(dd.AsCurrency()), QVariant::fromValue(dc.AsCurrency()),
                                 QVariant::fromValue(d > k ? d - k : Currency()), QVariant::fromValue(k > d ? k - d : Currency())});
            debit += dd.AsCurrency();
        }
    } else {
        const db::Field &fd = q.FieldByName(u"Bedeh"), &fb = q.FieldByName(u"Bestan");
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency d = fd.AsCurrency(), k = fb.AsCurrency();
            result.AppendRecord({fc.AsString(), fn.AsString(), QVariant::fromValue(d), QVariant::fromValue(k),
                                 QVariant::fromValue(d > k ? d - k : Currency()), QVariant::fromValue(k > d ? k - d : Currency())});
            debit += d;
        }
    }
    return {result.RecordCount(), debit};
}

// A read of the current trial balance ("jari-with", "jari-without", "jari-ticked") or of the
// detail level ("six-year", "six-part", "two-year", "two-part"), the best of three.
std::tuple<double, int, Currency> screenBest(db::Connection& c, const QStringList& headings, const QString& kind,
                                             bool inTurn = false)
{
    if (kind.startsWith(u"jari-")) {
        const QString nums = kind == u"jari-ticked" ? tickedVouchers(c) : QString();
        return bestOfThree([&] { return jariRead(c, headings, kind == u"jari-with", nums, inTurn); });
    }
    const bool part = kind.endsWith(u"-part");
    return bestOfThree([&] { return levelRead(c, kind.startsWith(u"six"), part ? kPartFrom : kYearFrom, part ? kPartTo : kYearTo); });
}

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
    bench::AsUser(c, kDatabase);
    c.Connect();
    const qint64 backend = c.ExecScalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    if (kind.startsWith(u"dovre-")) {
        const auto [seconds, rows, debit] = dovreBest(c, kHeadings, kind.mid(6));
        std::printf("%d %.6f %lld %s\n", rows, seconds, processPeakKb(backend), qPrintable(debit.ToString()));
        return 0;
    }
    if (kind.startsWith(u"jari-") || kind.startsWith(u"six-") || kind.startsWith(u"two-")) {
        const auto [seconds, rows, debit] = screenBest(c, kHeadings, kind);
        std::printf("%d %.6f %lld %s\n", rows, seconds, processPeakKb(backend), qPrintable(debit.ToString()));
        return 0;
    }
    const bool taraz = kind.startsWith(u"taraz");
    double best = 1e9;
    int rows = 0;
    Currency debit;
    for (int run = 0; kind != u"connect" && run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        rows = 0;
        debit = Currency();
        if (kind.startsWith(u"statement")) {
            for (const QString& sql : kStatement) {
                db::Query q;
                q.SetConnection(&c);
                q.SetSQL(sql);
                q.ParamByName(u"Acc").SetAsString(kStatementAccount);
                q.ParamByName(u"ByEntry").SetAsString(kind == u"statement-entry" ? QStringLiteral("true") : QStringLiteral("false"));
                q.Open();
                if (sql.contains(u"usp_RepSpecialAccCode")) {
                    for (q.First(); !q.Eof(); q.Next())
                        debit += q.FieldByName(u"Bedeh").AsCurrency();
                    rows += q.RecordCount();
                }
            }
            best = qMin(best, bench::Seconds(t));
            continue;
        }
        const QStringList headings = taraz ? kHeadings : QStringList{QString()};
        for (const QString& heading : headings) {
            db::Query q;
            q.SetConnection(&c);
            if (taraz) {
                q.SetSQL(kTrialBalance);
                q.ParamByName(u"Acc_Code").SetAsString(heading);
                q.ParamByName(u"RepKind").SetAsInteger(0);
                q.ParamByName(u"WithClose").SetAsString(kind == u"taraz" ? QStringLiteral("true") : QStringLiteral("false"));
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
    std::map<QString, QString> balances;  // account code → balance (debit minus credit)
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
        // An account a line ("  1234  a1001000200001"), then the rule and the total.
        run.accounts = int(r.out.count('\n')) - 2;
        run.balances.clear();
        for (const QByteArray& l : r.out.split('\n')) {
            const QList<QByteArray> f = l.simplified().split(' ');
            if (f.size() == 2 && f[1].startsWith('a'))
                run.balances[QString::fromLatin1(f[1].mid(1))] =
                    Currency::Parse(QString::fromLatin1(f[0]).remove(u',')).value_or(Currency()).ToString();
        }
    }
    return run;
}

// The trial balance's balances (debit minus credit) of the detail accounts, with the
// closing vouchers, as ledger counts them.
std::map<QString, QString> trialBalances(db::Connection& c)
{
    std::map<QString, QString> out;
    for (const QString& heading : kHeadings) {
        const db::Result r = c.Execute(QStringLiteral("SELECT Acc_Code, (Bedeh - Bestan)::text FROM dbo.usp_TarazJari($1) "
                                                      "WHERE Bedeh <> Bestan"),
                                       {heading});
        for (const auto& row : r.rows)
            out[row.value(0).toString()] = Currency::Parse(row.value(1).toString()).value_or(Currency()).ToString();
    }
    return out;
}

// psql running the bare GROUP BY over Sanad as the benchmark's user over TLS, its output
// thrown away: the best of three.
double psqlGroupBy(const bench::UserLogin& login, const QString& database = kDatabase)
{
    QString psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (psql.isEmpty())
        psql = QStringLiteral("/usr/lib/postgresql/15/bin/psql");
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const bench::ChildRun r = bench::runChild(
            {psql, QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-At"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
             QStringLiteral("-p"), qEnvironmentVariable("QX_TEST_PGPORT"), QStringLiteral("-U"), login.role, QStringLiteral("-d"),
             database, QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-c"), kGroupBy},
            {"PGPASSWORD=" + login.password.toUtf8(), "PGSSLMODE=require"});
        if (r.status != 0)
            return -1;
        best = qMin(best, r.seconds);
    }
    return best;
}


const QString kCompanyDatabase = QStringLiteral("qx_bench_ledger_company");

// One ledger as its screen reads it: the sums, then the rows through the data layer into the
// ledger screens' result table with the running balance (ledger/UAccountReport). The best of three runs; the rows read.
std::pair<double, int> ledgerRead(db::Connection& c, const QString& function, const QString& code)
{
    double best = 1e9;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        const auto sums = c.Execute(QStringLiteral("SELECT Before_Bedeh::text, Before_Bestan::text, Bedeh::text, Bestan::text "
                                                   "FROM dbo.AccLedgerSums($1, $2, $3, 0, 1, true)"),
                                    {code, QDate(2024, 3, 20), QDate(2025, 3, 20)})
                              .rows;
        const Currency s = Currency::Parse(sums.first().at(0).toString()).value_or(Currency())
                     - Currency::Parse(sums.first().at(1).toString()).value_or(Currency());
        db::MemTable result;
        CreateLedgerResult(result);
        FillLedgerResult(result, c, function, {code, QDate(2024, 3, 20), QDate(2025, 3, 20), 0, QString(), 0, 1, true}, s);
        rows = result.RecordCount();
        best = qMin(best, bench::Seconds(t));
    }
    return {best, rows};
}

// The party statement as its screen reads it (reports/accounting/URepSoratHesabGuys): the
// brought-forward, the rows of dbo.rep_bill_Guy through the data layer into RepBill with the
// running balance, the closing totals; every account of the party. The best of three runs;
// the rows read.
std::pair<double, int> statementRead(db::Connection& c, const QString& party)
{
    double best = 1e9;
    int rows = 0;
    const QDate from(2024, 3, 20), to(2025, 3, 20);
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        const auto bf = c.Execute(QStringLiteral("SELECT S_Bedeh::text, S_Bestan::text FROM dbo.GuysBroughtForward($1, 'All', $2, 0, 0)"),
                                  {party, from})
                            .rows;
        const Currency s = Currency::Parse(bf.first().at(0).toString()).value_or(Currency())
                         - Currency::Parse(bf.first().at(1).toString()).value_or(Currency());
        db::MemTable rep;
        CreateRepBill(rep);
        FillPartyStatement(c, rep, {party, from, to, 0, QString(), 0, 0, 0, QStringLiteral("2"), QStringLiteral("All")}, s);
        c.Execute(QStringLiteral("SELECT S_Bedeh::text, S_Bestan::text FROM dbo.CalcGuyMandeForBillGuy($1, 'All', $2, 0, 0)"),
                  {party, to});
        rows = rep.RecordCount();
        best = qMin(best, bench::Seconds(t));
    }
    return {best, rows};
}

// The journal as its screen reads it: dbo.usp_RepRozname through db::Query, the grid's
// dataset (reports/accounting/URepRozname). The best of three runs; the rows read.
std::pair<double, int> journalRead(db::Connection& c, const QString& kind, QDate from, QDate to)
{
    double best = 1e9;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        db::Query q;
        q.SetConnection(&c);
        q.SetSQL(QStringLiteral("SELECT M_Num, User_Date, Acc_Code, Acc_Name, Note, Bedeh, Bestan, Moein, Tafzil "
                                "FROM dbo.usp_RepRozname(CAST(:Kind AS text), CAST(:AzDate AS timestamp), "
                                "CAST(:TaDate AS timestamp), 0, NULL, NULL, 1)"));
        q.ParamByName(u"Kind").SetAsString(kind);
        q.ParamByName(u"AzDate").SetAsDate(from);
        q.ParamByName(u"TaDate").SetAsDate(to);
        q.Open();
        rows = q.RecordCount();
        best = qMin(best, bench::Seconds(t));
    }
    return {best, rows};
}

// The comprehensive journal as its screen reads it: dbo.usp_RepRozname by period through
// db::Query, the grid's dataset (reports/accounting/URepDaftarRozname). The best of three
// runs; the rows read.
std::pair<double, int> comprehensiveRead(db::Connection& c, const QString& level, const QString& groupBy, const QString& from,
                                         const QString& to)
{
    double best = 1e9;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        db::Query q;
        q.SetConnection(&c);
        q.SetSQL(QStringLiteral("SELECT rID, S_Type, S_Date, GroupBy, Acc_Code, S_Bed, S_Bes, Acc_Name, "
                                "CASE WHEN CAST(:GroupBy AS text) = 'M' THEN substr(GroupBy, 6, 2) ELSE '' END AS Month "
                                "FROM dbo.usp_RepRozname(RepKind => CAST(:RepKind AS text), AzDate => CAST(:AzDate AS text), "
                                "TaDate => CAST(:TaDate AS text), S_Kind => 0, Search_Text => NULL, Search_Price => 0, "
                                "S_Type => 0, S_Filter => 'ALL', GroupBy => CAST(:GroupBy AS text))"));
        q.ParamByName(u"RepKind").SetAsString(level);
        q.ParamByName(u"AzDate").SetAsString(from);
        q.ParamByName(u"TaDate").SetAsString(to);
        q.ParamByName(u"GroupBy").SetAsString(groupBy);
        q.Open();
        rows = q.RecordCount();
        best = qMin(best, bench::Seconds(t));
    }
    return {best, rows};
}

// The best of three openings of a read through db::Query, every row visited: its seconds
// and rows. bind sets the parameters.
std::pair<double, int> bestOpen(db::Connection& u, const QString& sql, const std::function<void(db::Query&)>& bind)
{
    double best = 1e9;
    int n = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        db::Query q;
        q.SetConnection(&u);
        q.SetSQL(sql);
        bind(q);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
        }
        n = q.RecordCount();
        best = qMin(best, bench::Seconds(t));
    }
    return {best, n};
}

// The service invoices of the company-shaped year: 200 service items in 20 groups, 20,000 sale
// invoices of five lines (100,000 lines) spread over the year on the parties' accounts, each
// in one of the year's vouchers; then the sale report's rows (dbo.Rep_ForoshS) and its totals
// (dbo.Summary_Rep_FactorS) of every party and item over the year (the report's mode 22) as
// the report window reads them, as the ordinary user (goal: each <= 1 s). False when a read
// gave nothing.
bool serviceReports(db::Connection& c, db::Connection& u)
{
    QElapsedTimer t;
    t.start();
    c.ExecSQL(QStringLiteral(
        "INSERT INTO dbo.Ks_Group (Ks_GName) SELECT 'گروه خدمات ' || g FROM generate_series(1, 20) g;"
        "INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_PrFo, Ks_Kind) "
        "  SELECT lpad(i::text, 6, '0'), 'خدمت ' || i, (SELECT min(Ks_GCode) FROM dbo.Ks_Group) + i % 20, 1000 + i, '2' "
        "  FROM generate_series(1, 200) i;"
        "CREATE TEMP TABLE bench_parties AS SELECT row_number() OVER (ORDER BY Acc_Code) AS n, Acc_Code FROM dbo.Guys_Acc;"
        "CREATE TEMP TABLE bench_vouchers AS SELECT row_number() OVER (ORDER BY A_Num) AS n, A_Num FROM dbo.HeadS;"
        "INSERT INTO dbo.H_FS (H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_AccTarafHesab, H_FS_Note, H_FS_SumPrice, H_FS_S_A_Num) "
        "  SELECT i, '1', timestamp '2024-03-20' + (i % 365) * interval '1 day', p.Acc_Code, 'فاکتور ' || i, 0, v.A_Num "
        "  FROM generate_series(1, 20000) i "
        "  JOIN bench_parties p ON p.n = 1 + i % (SELECT count(*) FROM bench_parties) "
        "  JOIN bench_vouchers v ON v.n = 1 + i % (SELECT count(*) FROM bench_vouchers);"
        "INSERT INTO dbo.D_FS (De_FS_Id, De_FS_KsCode, De_FS_KQty, De_FS_KPrice, De_FS_Takhfif, De_FS_Tax) "
        "  SELECT h.H_FS_Id, lpad((1 + (h.H_FS_Nu * 7 + l * 31) % 200)::text, 6, '0'), 1 + l, 1000 + l * 10, l, 0 "
        "  FROM dbo.H_FS h CROSS JOIN generate_series(1, 5) l WHERE h.H_FS_Kind = '1';"
        "UPDATE dbo.H_FS h SET H_FS_SumPrice = x.s FROM (SELECT De_FS_Id, sum(De_FS_KQty * De_FS_KPrice) AS s FROM dbo.D_FS "
        "  GROUP BY De_FS_Id) x WHERE x.De_FS_Id = h.H_FS_Id;"));
    for (const char* table : {"dbo.H_FS", "dbo.D_FS", "dbo.KalaS"})
        c.ExecSQL(QStringLiteral("VACUUM ANALYZE ") + QLatin1String(table));
    std::printf("service invoices: 20,000 sales of 5 lines (100,000 lines) over the year, made in %.1f s\n", bench::Seconds(t));
    bool ok = true;
    for (const auto& [label, sql] :
         {std::pair{"service sale report rows (Rep_ForoshS), mode 22",
                    "SELECT * FROM dbo.Rep_ForoshS(CAST(:TCode AS text), CAST(:KCode AS text), CAST(:AzDate AS timestamp), "
                    "CAST(:TaDate AS timestamp), CAST(:Ks_GCode AS text))"},
          std::pair{"service sale report totals (Summary_Rep_FactorS), mode 22",
                    "SELECT * FROM dbo.Summary_Rep_FactorS(1, CAST(:TCode AS text), CAST(:KCode AS text), "
                    "CAST(:AzDate AS timestamp), CAST(:TaDate AS timestamp), CAST(:Ks_GCode AS text))"}}) {
        double best = 0;
        int n = 0;
        try {
            std::tie(best, n) = bestOpen(u, QString::fromUtf8(sql), [](db::Query& q) {
                for (const char16_t* p : {u"TCode", u"KCode", u"Ks_GCode"})
                    q.ParamByName(p).SetAsString(QStringLiteral("DEFAULT"));
                q.ParamByName(u"AzDate").SetAsString(QStringLiteral("2024-03-20"));
                q.ParamByName(u"TaDate").SetAsString(QStringLiteral("2025-03-20"));
            });
        } catch (const db::Error& e) {
            std::printf("%s: refused (%s)\n", label, qPrintable(e.Message()));
            ok = false;
            continue;
        }
        std::printf("%s over the year: %.1f ms, %d rows   goal <= 1000 ms\n", label, best * 1000, n);
        ok = ok && n > 0;
    }
    return ok;
}

// The child side of the bank statement's print (a process with a display of its own, the
// offscreen one): what the statement page's print does before the preview shows its first
// page (treasury/UTreasuryList: group "Rep_Bank", the shipped template, its data set's
// parameters and variables), over the company-shaped year as the benchmark user: the
// template loaded, the server's rows read and the pages laid out, the first page drawn at
// the screen's resolution. Prints "pages seconds", the best of three.
int printBankChild(const QString& bank, const QString& from, const QString& to)
{
    db::Connection c;
    bench::AsUser(c, kCompanyDatabase);
    c.Connect();
    QString error;
    [[maybe_unused]] const auto [best, pages, debit] = bestOfThree([&]() -> std::pair<int, Currency> {
        report::Report r;
        if (!r.LoadFromFile(QStringLiteral(QX_REPSOURCE_DIR "/Rep_Bank.fr3"))) {
            error = r.LastError();
            return {0, Currency()};
        }
        r.SetConnection(&c);
        db::ParamList& p = r.Params(QStringLiteral("MsBank"));
        p.ByName(u"TafzilCode").SetAsString(bank);
        p.ByName(u"AzDate").SetAsString(from);
        p.ByName(u"taDate").SetAsString(to);
        p.ByName(u"VerifyKind").SetAsString(QStringLiteral("2"));
        p.ByName(u"ByEntryDate").SetAsInteger(0);
        r.SetObjectText(QStringLiteral("BName"), QStringLiteral("بانک"));
        r.SetObjectText(QStringLiteral("BCode"), bank);
        r.SetVariable(QStringLiteral("AZ_TARIKH"), from);
        r.SetVariable(QStringLiteral("TA_TARIKH"), to);
        if (!r.Prepare() || r.PageCount() == 0 || report::RenderPageImage(r.Prepared().pages.first(), 96).isNull()) {
            error = r.LastError();
            return {0, Currency()};
        }
        return {r.PageCount(), Currency()};
    });
    if (pages == 0) {
        std::fprintf(stderr, "bench_ledger --print-bank: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%d %.6f\n", pages, best);
    return 0;
}

// The bank account's statement page read as its screen reads it, over the year's second
// half and over the year, by either date, best of three each.
bool bankStatementReads(db::Connection& u, const QString& bank)
{
    bool ok = true;
    for (const auto& [name, from] : {std::pair{"the year's second half", QDate(2024, 9, 20)}, std::pair{"the year", kYearFrom}})
        for (bool byEntry : {false, true}) {
            const auto [best, rows, debit] = bestOfThree([&] {
                db::MemTable rep;
                const TAccStatement s = FillAccStatement(u, rep, bank, from, QDate(2025, 3, 19), TVerifyFilter::All, byEntry);
                return std::pair{rep.RecordCount(), s.broughtBedeh};
            });
            std::printf("bank statement (50,000 lines in the year) over %s, by %s date: %.1f ms, %d rows   goal <= 200 ms\n",
                        name, byEntry ? "entry" : "voucher", best * 1000, rows);
            ok = ok && rows > 0;
        }
    return ok;
}

// The benchmark user's login to the company-shaped year (c the superuser's connection).
bench::UserLogin keptYearLogin(db::Connection& c, db::Connection& u)
{
    const bench::UserLogin user = bench::MakeUser(c, QStringLiteral("7001"), {});
    bench::AsUser(u, kCompanyDatabase, user);
    u.Connect();
    return user;
}

// The noting of a missing kept year.
int noKeptYear()
{
    std::fprintf(stderr, "bench_ledger: no kept company-shaped year (run --company-only --keep first)\n");
    return 2;
}

// The bank statement's readings alone, again, over the company-shaped year a run with
// --keep left (its bank account found by its name and code).
int bankStatementAgain()
{
    db::Connection c;
    bench::Superuser(c, kCompanyDatabase);
    c.Connect();
    const QString bank = c.ExecScalar(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code "
                                                     "WHERE Acc_Code LIKE '%99999' AND Acc_Name = 'بانک'")).toString();
    if (bank.isEmpty()) {
        return noKeptYear();
    }
    db::Connection u;
    keptYearLogin(c, u);
    return bankStatementReads(u, bank) ? 0 : 1;
}

// The monthly comparisons as their windows read them, through db::Query to the last row:
// TFMonthRep's query of each level (dbo.Acc_RepOfLevel with the account's name), the view
// dbo.Acc_Rep of every level kept to the detail one for comparison, and the month-end
// balances of the busiest subsidiary's accounts over the year (dbo.MonthLy_AccCode).
bool monthlyReads(db::Connection& u, const QString& subsidiary)
{
    bool ok = true;
    QString months;
    for (int m = 1; m <= 12; ++m)
        months += QStringLiteral(", r.\"%1Deb\", r.\"%1Cre\"").arg(m, 2, 10, QLatin1Char('0'));
    const QString level = QStringLiteral("SELECT r.Acc_Code, r.AccName%1 FROM dbo.Acc_RepOfLevel(%2, NULL) r").arg(months);
    for (const auto& [name, sql] :
         {std::pair{"the monthly comparison of the general level (TFMonthRep, level 2)", level.arg(2)},
          std::pair{"the monthly comparison of the subsidiary level (TFMonthRep, level 3)", level.arg(3)},
          std::pair{"the monthly comparison of the detail level (TFMonthRep, level 4)", level.arg(4)},
          std::pair{"the view Acc_Rep kept to the detail level, for comparison",
                    QStringLiteral("SELECT r.*, ltrim(a.Acc_Name) AS AccName FROM dbo.Acc_Rep r "
                                   "JOIN dbo.Accounting_Code a ON a.Acc_Code = r.Acc_Code WHERE a.Acc_Level = 4")},
          std::pair{"the month-end balances of the busiest subsidiary's accounts over the year (MonthLy_AccCode)",
                    QStringLiteral("SELECT * FROM dbo.MonthLy_AccCode(NULL, '%1', '2024/03/20', '2025/03/20', 0)").arg(subsidiary)}}) {
        const auto [best, rows, unused] = bestOfThree([&] {
            db::Query q;
            q.SetConnection(&u);
            q.SetSQL(sql);
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
            }
            return std::pair{q.RecordCount(), Currency()};
        });
        (void)unused;
        std::printf("%s: %.1f ms, %d rows   goal <= 200 ms\n", name, best * 1000, rows);
        ok = ok && rows > 0;
    }
    return ok;
}

// The child (bench_ledger --screens SUBSIDIARY, on the offscreen display, as the login the
// parent exports): the three readings of the monthly comparisons and the party balances as
// their windows make them, through the data layer into the grid, each window shown and
// its computation timed to the painted grid, best of three: TFMonthRep on the detail level
// (dbo.Acc_RepOfLevel), TFCompareMonthForAcc on the subsidiary over the fiscal year 1403
// (dbo.MonthLy_AccCode, turned into a column a month), TFRep_GMandehAllCode of every party
// in the detailed mode (dbo.GuyMandeh_AllCode 'D'). One line each: name, seconds, count.
int screensChild(const QString& subsidiary)
{
    TFDM1 dm1;
    dm1.FirstTimeExecute = false;
    FDM1 = &dm1;
    bench::AsUser(dm1.MSConnection1, kCompanyDatabase);
    dm1.MSConnection1.Connect();
    const auto timed = [](const char* name, const char* unit, QWidget& w, const std::function<int()>& compute) {
        w.resize(1200, 800);
        w.show();
        QCoreApplication::processEvents();
        const auto [best, rows, unused] = bestOfThree([&] {
            const int n = compute();
            QCoreApplication::processEvents();
            w.repaint();
            return std::pair{n, Currency()};
        });
        (void)unused;
        std::printf("%s\t%.6f\t%d %s\n", name, best, rows, unit);
        w.close();
        return rows > 0;
    };
    bool ok = true;
    {
        TFMonthRep f;
        f.CbLevel->setCurrentIndex(f.CbLevel->findData(4));
        ok = timed("the monthly comparison of the detail level into its grid (TFMonthRep, Acc_RepOfLevel 4)", "rows", f, [&] {
            f.Compute();
            return f.MsRep.RecordCount();
        }) && ok;
    }
    {
        TFCompareMonthForAcc f;
        f.LbCodeAcc->setText(subsidiary);
        f.SelectedAccHasChild = true;
        f.AzLb->setText(QStringLiteral("1403/01/01"));
        f.TaLb->setText(QStringLiteral("1403/12/30"));
        ok = timed("the month-end balances of the busiest subsidiary over the year into the grid (TFCompareMonthForAcc, "
                   "MonthLy_AccCode)",
                   "month cells", f, [&] {
                       f.Compute();
                       return f.Result.RecordCount() * (f.Result.FieldCount() - 2);
                   }) && ok;
    }
    {
        TFRep_GMandehAllCode f;
        ok = timed("every party's totals per account into the grid (TFRep_GMandehAllCode detailed, GuyMandeh_AllCode 'D')", "rows", f, [&] {
            f.Compute();
            return f.MSRep.RecordCount();
        }) && ok;
    }
    FDM1 = nullptr;
    return ok ? 0 : 1;
}

// The windows' readings (the child above) as the login user, twice, the machine's load
// with each run.
bool screenReads(const bench::UserLogin& user, const QString& subsidiary)
{
    bench::ExportUser(user);
    bool ok = true;
    for (int run = 1; run <= 2; ++run) {
        QFile load(QStringLiteral("/proc/loadavg"));
        const QString avg = load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readLine()).section(u' ', 0, 2) : QString();
        const bench::ChildRun r =
            bench::runChild({QCoreApplication::applicationFilePath(), QStringLiteral("--screens"), subsidiary},
                            {QByteArrayLiteral("QT_QPA_PLATFORM=offscreen")});
        for (const QByteArray& l : r.out.split('\n')) {
            const QList<QByteArray> f = l.split('\t');
            if (f.size() == 3)
                std::printf("%s, run %d: %.1f ms, %s   goal <= 200 ms   (load %s)\n", f[0].constData(), run,
                            f[1].toDouble() * 1000, f[2].constData(), qPrintable(avg));
        }
        if (r.status != 0) {
            std::printf("the windows' readings failed (%d)\n", r.status);
            ok = false;
        }
    }
    return ok;
}

// The monthly comparisons' readings alone, again, over the company-shaped year a run with
// --keep left.
int monthlyAgain()
{
    db::Connection c;
    bench::Superuser(c, kCompanyDatabase);
    c.Connect();
    const QString subsidiary =
        c.ExecScalar(QStringLiteral("SELECT left(Acc_Code, 8) FROM dbo.Sanad GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")).toString();
    if (subsidiary.isEmpty()) {
        return noKeptYear();
    }
    db::Connection u;
    const bench::UserLogin user = keptYearLogin(c, u);
    const bool read = monthlyReads(u, subsidiary);
    return screenReads(user, subsidiary) && read ? 0 : 1;
}

// The server's part of a read alone: the best of three counts of its rows (none sent).
double serverBest(db::Connection& u, const QString& sql)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        u.ExecScalar(sql);
        best = qMin(best, bench::Seconds(t));
    }
    return best;
}

// The ledgers, the party statement and the journals again over the company-shaped year a
// run with --keep left, each with the server's part alone beside it.
int ledgersAgain()
{
    db::Connection c;
    bench::Superuser(c, kCompanyDatabase);
    c.Connect();
    const QString subsidiary =
        c.ExecScalar(QStringLiteral("SELECT left(Acc_Code, 8) FROM dbo.Sanad GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")).toString();
    const QString detail =
        c.ExecScalar(QStringLiteral("SELECT Acc_Code FROM dbo.Sanad GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")).toString();
    if (subsidiary.isEmpty()) {
        return noKeptYear();
    }
    const auto owner = c.Execute(QStringLiteral("SELECT G_Code FROM dbo.Guys_Acc WHERE Acc_Code = $1"), {detail}).rows;
    const QString party = owner.isEmpty() ? QString() : owner.first().first().toString();
    db::Connection u;
    keptYearLogin(c, u);
    bool ok = true;
    for (const auto& [name, function, code] :
         {std::tuple{"subsidiary ledger of the busiest subsidiary", "usp_RepMoein", subsidiary},
          std::tuple{"detail ledger of the busiest account", "usp_RepTafzil", detail}}) {
        const auto [seconds, rows] = ledgerRead(u, QString::fromLatin1(function), code);
        const double server = serverBest(
            u, QStringLiteral("SELECT count(*) FROM dbo.%1('%2', '2024-03-20', '2025-03-20', 0, '', 0, 1, true)").arg(QString::fromLatin1(function), code));
        std::printf("%s (%s) over the year: %.1f ms, %d rows, %.1f ms per 10,000 rows (server %.1f ms)   goal <= 200 ms\n", name,
                    qPrintable(code), seconds * 1000, rows, seconds * 1000 * 10000 / qMax(rows, 1), server * 1000);
        ok = ok && rows > 0;
    }
    {
        const auto [seconds, rows] = statementRead(u, party);
        const double server = serverBest(
            u, QStringLiteral("SELECT count(*) FROM dbo.rep_bill_Guy('%1', '2024-03-20', '2025-03-20', 0, '', 0, 0, 0, '2', 'All')").arg(party));
        std::printf("party statement of the busiest party (%s) over the year: %.1f ms, %d rows, %.1f ms per 10,000 rows "
                    "(server %.1f ms)   goal <= 200 ms\n",
                    qPrintable(party), seconds * 1000, rows, seconds * 1000 * 10000 / qMax(rows, 1), server * 1000);
        ok = ok && rows > 0;
    }
    {
        const auto [seconds, rows] = journalRead(u, QStringLiteral("k"), QDate(2024, 6, 21), QDate(2024, 7, 21));
        const double server =
            serverBest(u, QStringLiteral("SELECT count(*) FROM dbo.usp_RepRozname('k', '2024-06-21', '2024-07-21', 0, NULL, NULL, 1)"));
        std::printf("journal of the general level over one month: %.1f ms, %d rows (server %.1f ms)   goal <= 200 ms\n", seconds * 1000,
                    rows, server * 1000);
        ok = ok && rows > 0;
    }
    {
        const auto [seconds, rows] =
            comprehensiveRead(u, QStringLiteral("k"), QStringLiteral("M"), QStringLiteral("2024/03/20"), QStringLiteral("2025/03/20"));
        std::printf("comprehensive journal of the general level by month over the year: %.1f ms, %d rows   goal <= 200 ms\n",
                    seconds * 1000, rows);
        ok = ok && rows > 0;
    }
    return ok ? 0 : 1;
}

// The trial balances over the company-shaped year as the user u reads them (c the
// superuser's connection): the periodic and the current ones of the busiest subsidiary and
// of every subsidiary, the six-column and two-column ones of the detail level, each beside
// psql's GROUP BY (psql, negative when it was not run).
bool companyTrialBalances(db::Connection& c, db::Connection& u, const QString& subsidiary, double psql)
{
    bool ok = true;
    // The periodic trial balance of every detail account (its 40 subsidiaries).
    const QStringList subsidiaries = [&] {
        QStringList out;
        for (const auto& row : c.Execute(QStringLiteral("SELECT Acc_Code FROM dbo.Accounting_Code WHERE Acc_Level = 3 "
                                                        "AND EXISTS (SELECT 1 FROM dbo.Accounting_Code d WHERE d.P_Code = Accounting_Code.Acc_Code) "
                                                        "ORDER BY 1"))
                                   .rows)
            out << row.at(0).toString();
        return out;
    }();
    if (psql > 0)
        std::printf("psql, the bare GROUP BY over the company-shaped year's lines: %.4f s\n", psql);
    // ledger-cli over the same year, for the readings' "faster than the ledger" figure.
    const LedgerRun ledger = ledgerCli(c);
    if (!ledger.leftOut.isEmpty())
        std::printf("ledger bal --flat over the company-shaped year: left out (%s)\n", qPrintable(ledger.leftOut));
    else
        std::printf("ledger bal --flat over the company-shaped year: %.3f s, %d accounts, peak %.1f MB\n", ledger.seconds,
                    ledger.accounts, ledger.peakMb);
    const auto beside = [&](double seconds) {
        if (psql > 0)
            std::printf("  / psql's GROUP BY: %.2fx   goal <= 1.5x\n", seconds / psql);
        if (ledger.leftOut.isEmpty())
            std::printf("  ledger bal --flat / it: %.1fx faster   goal >= 20x\n", ledger.seconds / qMax(seconds, 1e-9));
    };
    for (const auto& [name, kind] : {std::pair{"the whole year", "year"}, std::pair{"1403/02/10..1403/11/20", "part"},
                                     std::pair{"100 ticked vouchers", "ticked"}}) {
        // One window's computation: the busiest subsidiary's detail accounts.
        const auto [one, oneRows, oneDebit] = dovreBest(u, {subsidiary}, QString::fromLatin1(kind));
        std::printf("usp_TarazDovreHeadings, the busiest subsidiary (%s), %s: %.1f ms, %d rows   goal <= 200 ms\n", qPrintable(subsidiary), name,
                    one * 1000, oneRows);
        const auto [seconds, rows, debit] = dovreBest(u, subsidiaries, QString::fromLatin1(kind));
        std::printf("usp_TarazDovreHeadings, the %lld subsidiaries (every detail account) in one call, %s: %.1f ms, %d rows   "
                    "goal <= 200 ms\n",
                    qint64(subsidiaries.size()), name, seconds * 1000, rows);
        beside(seconds);
        const auto [alone, aloneRows, aloneDebit] = dovreBest(u, subsidiaries, QString::fromLatin1(kind), true);
        std::printf("  the same by usp_TarazDovre, a call a subsidiary in turn: %.1f ms, %d rows%s\n", alone * 1000, aloneRows,
                    aloneRows == rows && aloneDebit == debit ? "" : "   DIFFERENT");
        ok = ok && aloneRows == rows && aloneDebit == debit;
        ok = ok && rows > 0;
    }
    // The current trial balance, one window and every subsidiary; the detail level.
    for (const auto& [name, kind] : {std::pair{"with the closing vouchers", "jari-with"},
                                     std::pair{"without the closing vouchers", "jari-without"},
                                     std::pair{"100 ticked vouchers", "jari-ticked"}}) {
        const auto [one, oneRows, oneDebit] = screenBest(u, {subsidiary}, QString::fromLatin1(kind));
        std::printf("current trial balance (screen), the busiest subsidiary (%s), %s: %.1f ms, %d rows   goal <= 200 ms\n",
                    qPrintable(subsidiary), name, one * 1000, oneRows);
        const auto [seconds, rows, debit] = screenBest(u, subsidiaries, QString::fromLatin1(kind));
        std::printf("current trial balance (screen), the %lld subsidiaries in one call, %s: %.1f ms, %d rows   goal <= 200 ms\n",
                    qint64(subsidiaries.size()), name, seconds * 1000, rows);
        beside(seconds);
        const auto [alone, aloneRows, aloneDebit] = screenBest(u, subsidiaries, QString::fromLatin1(kind), true);
        std::printf("  the same by usp_TarazJari, a call a subsidiary in turn: %.1f ms, %d rows%s\n", alone * 1000, aloneRows,
                    aloneRows == rows && aloneDebit == debit ? "" : "   DIFFERENT");
        ok = ok && aloneRows == rows && aloneDebit == debit;
        ok = ok && rows > 0;
    }
    for (const auto& [name, kind] : {std::pair{"usp_RepTarazS, detail level, the whole year", "six-year"},
                                     std::pair{"usp_RepTarazS, detail level, 1403/02/10..1403/11/20", "six-part"},
                                     std::pair{"usp_RepTarazF, detail level, the whole year", "two-year"},
                                     std::pair{"usp_RepTarazF, detail level, 1403/02/10..1403/11/20", "two-part"}}) {
        const auto [seconds, rows, debit] = screenBest(u, {}, QString::fromLatin1(kind));
        std::printf("%s: %.1f ms, %d rows   goal <= 200 ms\n", name, seconds * 1000, rows);
        beside(seconds);
        ok = ok && rows > 0;
    }
    return ok;
}

// The trial balances' readings alone, again, over the company-shaped year a run with --keep
// left.
int trialBalancesAgain()
{
    db::Connection c;
    bench::Superuser(c, kCompanyDatabase);
    c.Connect();
    const QString subsidiary =
        c.ExecScalar(QStringLiteral("SELECT left(Acc_Code, 8) FROM dbo.Sanad GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")).toString();
    if (subsidiary.isEmpty())
        return noKeptYear();
    db::Connection u;
    const bench::UserLogin user = keptYearLogin(c, u);
    return companyTrialBalances(c, u, subsidiary, psqlGroupBy(user, kCompanyDatabase)) ? 0 : 1;
}

int companyBench(db::Connection& admin)
{
    bench::BuildCompanyDatabase(admin, kCompanyDatabase);
    db::Connection c;
    bench::Superuser(c, kCompanyDatabase);
    c.Connect();
    // The reading user, made before the year is loaded.
    bench::UserLogin user;
    QString userError;
    try {
        user = bench::MakeUser(c, QStringLiteral("7001"), {});
    } catch (const db::Error& e) {
        userError = e.Message();
    }
    QElapsedTimer t;
    t.start();
    const auto [subsidiary, detail] = bench::CompanyYear(c);
    std::printf("company-shaped year: 20,000 detail accounts (10,000 parties'), 1,000,000 lines in 50,000 vouchers, "
                "built in %.1f s\n",
                bench::Seconds(t));
    db::Connection u;
    if (userError.isEmpty()) {
        bench::AsUser(u, kCompanyDatabase, user);
    } else {
        std::printf("the user's login was refused (%s): read as the superuser\n", qPrintable(userError));
        bench::Superuser(u, kCompanyDatabase);
    }
    u.Connect();
    bool ok = true;
    for (const auto& [name, function, code] :
         {std::tuple{"subsidiary ledger of the busiest subsidiary", "usp_RepMoein", subsidiary},
          std::tuple{"detail ledger of the busiest account", "usp_RepTafzil", detail}}) {
        const auto [seconds, rows] = ledgerRead(u, QString::fromLatin1(function), code);
        std::printf("%s (%s) over the year: %.1f ms, %d rows, %.1f ms per 10,000 rows   goal <= 200 ms\n", name,
                    qPrintable(code), seconds * 1000, rows, seconds * 1000 * 10000 / qMax(rows, 1));
        ok = ok && rows > 0;
    }
    ok = serviceReports(c, u) && ok;
    {
        const auto owner = c.Execute(QStringLiteral("SELECT G_Code FROM dbo.Guys_Acc WHERE Acc_Code = $1"), {detail}).rows;
        const QString party = owner.isEmpty() ? QString() : owner.first().first().toString();
        const auto [seconds, rows] = statementRead(u, party);
        std::printf("party statement of the busiest party (%s) over the year: %.1f ms, %d rows, %.1f ms per 10,000 rows   "
                    "goal <= 200 ms\n",
                    qPrintable(party), seconds * 1000, rows, seconds * 1000 * 10000 / qMax(rows, 1));
        ok = ok && rows > 0;
        // The party account reports (the lines, the sums per account) and the detailed
        // statement of the same party over the year, through db::Query as their screens read;
        // the detailed statement reads the accounts under the debtors' heading, here the
        // party account's own parent (put back after).
        const QVariant heading = c.ExecScalar(QStringLiteral("SELECT Acc_Bedeh FROM dbo.AutoCode WHERE R_ID = 1"));
        c.Execute(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = (SELECT P_Code FROM dbo.Guys_Acc WHERE Acc_Code = $1) "
                                 "WHERE R_ID = 1"),
                  {detail});
        for (const auto& [label, sql] :
             {std::pair{"party account lines (RepGuyTafzilLines)",
                        "SELECT * FROM dbo.RepGuyTafzilLines(CAST(:G AS text), CAST(:F AS timestamp), CAST(:T AS timestamp))"},
              std::pair{"party account sums (RepGuyTafzilSums)",
                        "SELECT * FROM dbo.RepGuyTafzilSums(CAST(:G AS text), CAST(:F AS timestamp), CAST(:T AS timestamp))"},
              std::pair{"detailed party statement (RepBillGuys3)",
                        "SELECT * FROM dbo.RepBillGuys3(CAST(:G AS text), CAST(:F AS timestamp), CAST(:T AS timestamp))"}}) {
            const auto [best, n] = bestOpen(u, QString::fromUtf8(sql), [&](db::Query& q) {
                q.ParamByName(u"G").SetAsString(party);
                q.ParamByName(u"F").SetAsString(QStringLiteral("2024-03-20"));
                q.ParamByName(u"T").SetAsString(QStringLiteral("2025-03-20"));
            });
            std::printf("%s of the busiest party over the year: %.1f ms, %d rows   goal <= 200 ms\n", label, best * 1000, n);
            ok = ok && n > 0;
        }
        c.Execute(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = $1 WHERE R_ID = 1"), {heading});
    }
    const double psql = userError.isEmpty() ? psqlGroupBy(user, kCompanyDatabase) : -1;
    ok = companyTrialBalances(c, u, subsidiary, psql) && ok;
    {
        const auto [seconds, rows] = journalRead(u, QStringLiteral("k"), QDate(2024, 6, 21), QDate(2024, 7, 21));
        std::printf("journal of the general level over one month: %.1f ms, %d rows   goal <= 200 ms\n", seconds * 1000, rows);
        ok = ok && rows > 0;
        // The server's part alone (the rows counted there, none sent).
        double server = 1e9;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            u.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.usp_RepRozname('k', '2024-06-21', '2024-07-21', 0, NULL, NULL, 1)"));
            server = qMin(server, bench::Seconds(t));
        }
        std::printf("  of which the server's computation: %.1f ms\n", server * 1000);
    }
    {
        const auto [seconds, rows] =
            comprehensiveRead(u, QStringLiteral("k"), QStringLiteral("M"), QStringLiteral("2024/03/20"), QStringLiteral("2025/03/20"));
        std::printf("comprehensive journal of the general level by month over the year: %.1f ms, %d rows   goal <= 200 ms\n",
                    seconds * 1000, rows);
        ok = ok && rows > 0;
    }
    {
        // Not a goal of its own: the daily grouping reads the lines.
        const auto [seconds, rows] =
            comprehensiveRead(u, QStringLiteral("k"), QStringLiteral("D"), QStringLiteral("2024/06/21"), QStringLiteral("2024/07/21"));
        std::printf("comprehensive journal of the general level by day over one month: %.1f ms, %d rows\n", seconds * 1000, rows);
    }
    {
        // The balance sheet's figures on the standard layout (every general account of its
        // lines' groups) as its screen reads them: dbo.usp_Calc_Rpt_Bill through db::Query,
        // the rows into the lines and their totals, at mid-year and at the year's end.
        c.ExecScalar(QStringLiteral("SELECT dbo.Set_Rpt_Bill('T')"));
        for (const auto& [name, date] : {std::pair{"mid-year (1403/06/31)", QDate(2024, 9, 21)},
                                         std::pair{"the year's end", QDate(2025, 3, 20)}}) {
            double best = 1e9;
            int rows = 0;
            for (int run = 0; run < 3; ++run) {
                QElapsedTimer t;
                t.start();
                db::Query q;
                q.SetConnection(&u);
                q.SetSQL(QStringLiteral("SELECT Item_PCode, Item_Code, Acc_Code, Item_Name, Calc_Mandeh, Sum_Mandeh "
                                        "FROM dbo.usp_Calc_Rpt_Bill('T', 0, NULL, CAST(:TaDate AS timestamp), 1)"));
                q.ParamByName(u"TaDate").SetAsDate(date);
                q.Open();
                db::MemTable lines;
                lines.AddField(QStringLiteral("Acc_Code"), db::FieldKind::String);
                lines.AddField(QStringLiteral("Item_Name"), db::FieldKind::String);
                lines.AddField(QStringLiteral("Calc_Mandeh"), db::FieldKind::Numeric);
                lines.CreateTable();
                Currency total;
                const db::Field &fi = q.FieldByName(u"Item_Code"), &fc = q.FieldByName(u"Acc_Code"), &fn = q.FieldByName(u"Item_Name"),
                                &fm = q.FieldByName(u"Calc_Mandeh"), &fs = q.FieldByName(u"Sum_Mandeh");
                for (q.First(); !q.Eof(); q.Next()) {
                    total = fs.AsCurrency();
                    if (!fi.IsNull())
                        lines.AppendRecord({fc.AsString(), fn.AsString(), QVariant::fromValue(fm.AsCurrency())});
                }
                best = qMin(best, bench::Seconds(t));
                rows = lines.RecordCount();
            }
            std::printf("balance sheet figures (usp_Calc_Rpt_Bill), %s: %.1f ms, %d rows   goal <= 200 ms\n", name, best * 1000, rows);
            ok = ok && rows > 0;
        }
    }
    {
        // The cost centres: 50 centres, 20 free detail accounts each assigned to every centre
        // (1,000 posting accounts), one voucher with a line on each; then the list of the
        // first free detail account in every centre and a centre's 20 accounts as their
        // screens read them (db::Query, every row walked).
        c.ExecSQL(QStringLiteral(
            "SELECT dbo.New_ExpenseCenter((7500 + g)::text, 'مرکز ' || g, NULL) FROM generate_series(1, 50) g;"
            "SELECT dbo.New_FreeTafzil((10000 + g)::text, 'تفصیل ' || g) FROM generate_series(1, 20) g;"
            "SELECT dbo.AssignTafzilToExpense((10000 + f)::text, (7500 + e)::text) FROM generate_series(1, 20) f, generate_series(1, 50) e;"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) "
            "  SELECT max(A_Num) + 1, max(M_Num) + 1, '2024-10-01', false FROM dbo.HeadS;"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
            "  SELECT (SELECT max(A_Num) FROM dbo.HeadS), x.Acc_Code, false, 1000 + row_number() OVER (ORDER BY x.Acc_Code), 0, 'هزینه' "
            "  FROM dbo.Expense_AccCode x;"));
        const QString centreCodes =
            c.ExecScalar(QStringLiteral("SELECT string_agg(Acc_Code, ',' ORDER BY FT_Code) FROM dbo.Expense_AccCode WHERE ExC_Code = '7501'"))
                .toString();
        for (const auto& [name, sql, value] :
             {std::tuple{"cost-centre list of a free detail account (usp_RepFTafzillInAllCenter, 50 centres)",
                         "SELECT AccName_Koll, Acc_Code, AccName, Bedeh, Bestan FROM dbo.usp_RepFTafzillInAllCenter(CAST(:V AS text))",
                         QStringLiteral("10001")},
              std::tuple{"a cost centre's chosen free detail accounts (usp_RepSelectedFreeTafzil, 20 accounts)",
                         "SELECT Acc_Code, AccName, Bedeh, Bestan FROM dbo.usp_RepSelectedFreeTafzil(CAST(:V AS text))", centreCodes}}) {
            double best = 1e9;
            int rows = 0;
            Currency debit;
            for (int run = 0; run < 3; ++run) {
                QElapsedTimer t;
                t.start();
                db::Query q;
                q.SetConnection(&u);
                q.SetSQL(QString::fromUtf8(sql));
                q.ParamByName(u"V").SetAsString(value);
                q.Open();
                debit = Currency();
                for (q.First(); !q.Eof(); q.Next())
                    debit += q.FieldByName(u"Bedeh").AsCurrency();
                rows = q.RecordCount();
                best = qMin(best, bench::Seconds(t));
            }
            std::printf("%s: %.1f ms, %d rows   goal <= 50 ms\n", name, best * 1000, rows);
            ok = ok && rows > 0 && debit > Currency();
        }
    }
    // The debtors' and creditors' lists over the year's 10,000 parties as their screen reads
    // them (dbo.usp_List_Hesab through db::Query: every account of the parties, and their
    // debtors' and creditors' accounts with the headings set to the busiest party heading),
    // beside the parties' list of the last activity (dbo.usp_List_Guys, which also reads the
    // year's lines for the day of the last voucher).
    {
        const QVariant bedeh = c.ExecScalar(QStringLiteral("SELECT Acc_Bedeh FROM dbo.AutoCode WHERE R_ID = 1"));
        const QVariant bestan = c.ExecScalar(QStringLiteral("SELECT Acc_Bestan FROM dbo.AutoCode WHERE R_ID = 1"));
        c.Execute(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = (SELECT P_Code FROM dbo.Guys_Acc WHERE Acc_Code = $1), "
                                 "Acc_Bestan = '30010101' WHERE R_ID = 1"),
                  {detail});
        // The user sees every party.
        c.Execute(QStringLiteral("UPDATE dbo.Users SET Vi_Guys = 'ALL' WHERE User_code = '7001'"));
        for (const auto& [name, sql] :
             {std::pair{"debtors' list over every account of the parties (usp_List_Hesab 0, 'All')",
                        "SELECT * FROM dbo.usp_List_Hesab(0, 'All', 0)"},
              std::pair{"creditors' list over every account of the parties (usp_List_Hesab 1, 'All')",
                        "SELECT * FROM dbo.usp_List_Hesab(1, 'All', 0)"},
              std::pair{"debtors' list over the debtors' and creditors' headings (usp_List_Hesab 0, 'ACC')",
                        "SELECT * FROM dbo.usp_List_Hesab(0, 'ACC', 0)"},
              std::pair{"every party's totals per account (GuyMandeh_AllCode 'D')",
                        "SELECT * FROM dbo.GuyMandeh_AllCode('D', NULL)"},
              std::pair{"parties' last activity, for comparison (usp_List_Guys over the year's lines)",
                        "SELECT * FROM dbo.usp_List_Guys(0, '', 0, 0, 0, 'All', 'ALL')"}}) {
            const auto [best, rows, unused] = bestOfThree([&] {
                db::Query q;
                q.SetConnection(&u);
                q.SetSQL(QString::fromUtf8(sql).replace(QStringLiteral("%SUB%"), subsidiary));
                q.Open();
                for (q.First(); !q.Eof(); q.Next()) {
                }
                return std::pair{q.RecordCount(), Currency()};
            });
            (void)unused;
            std::printf("%s: %.1f ms, %d rows   goal <= 200 ms\n", name, best * 1000, rows);
            ok = ok && rows > 0;
        }
        c.Execute(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = $1, Acc_Bestan = $2 WHERE R_ID = 1"), {bedeh, bestan});
    }
    ok = monthlyReads(u, subsidiary) && ok;
    ok = screenReads(user, subsidiary) && ok;
    // A bank account of 50,000 lines over the year (against the busiest account) in the
    // vouchers that are not final, entered on their vouchers' days, then its statement page as the same user: the brought forward,
    // the rows and the running balance into the statement's table, over the year's second
    // half and over the whole year. Last, as its lines change the year's other figures.
    {
        const QString bank = subsidiary.left(8) + QStringLiteral("99999");
        c.ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'بانک') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, tarikh) "
            "SELECT h.A_Num, CASE WHEN n % 2 = 0 THEN '%1' ELSE '%2' END, n % 2 = 1, "
            "       CASE WHEN n % 2 = 0 THEN n % 991 + 1 ELSE 0 END, CASE WHEN n % 2 = 1 THEN (n - 1) % 991 + 1 ELSE 0 END, 'بانک ' || n, "
            "       h.User_Date + interval '9 hours' "
            "FROM generate_series(0, 99999) n "
            "JOIN (SELECT A_Num, User_Date, row_number() OVER (ORDER BY M_Num) AS k FROM dbo.HeadS "
            "      WHERE NOT coalesce(Fiexd, false) AND M_Num < 50001) h "
            "  ON h.k = (n / 2) % (SELECT count(*) FROM dbo.HeadS WHERE NOT coalesce(Fiexd, false) AND M_Num < 50001) + 1; "
            "ANALYZE dbo.Sanad").arg(bank, detail));
        ok = bankStatementReads(u, bank) && ok;
        // Its print to the first page (the preview's), over the second half and the year.
        if (userError.isEmpty())
            bench::ExportUser(user);
        std::fflush(stdout);   // the child's own messages after these lines, not inside one
        for (const auto& [name, from] : {std::pair{"the year's second half", QStringLiteral("2024/09/20")},
                                         std::pair{"the year", QStringLiteral("2024/03/20")}}) {
            const bench::ChildRun r = bench::runChild({QCoreApplication::applicationFilePath(), QStringLiteral("--print-bank"),
                                                       bank, from, QStringLiteral("2025/03/19")});
            const QList<QByteArray> f = r.out.trimmed().split(' ');
            if (r.status != 0 || f.size() != 2) {
                std::printf("bank statement's print over %s: failed\n", name);
                ok = false;
                continue;
            }
            std::printf("bank statement's print over %s, to the first page: %.2f s, %d pages, client peak %.1f MB   goal <= 3 s\n",
                        name, f[1].toDouble(), f[0].toInt(), r.peakMb);
        }
    }
    u.Disconnect();
    const QString off = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")).toString();
    std::printf("company-shaped year, totals differing from a recomputation: %s\n", qPrintable(off));
    c.Disconnect();
    return ok && off == u"0" ? 0 : 1;
}

} // namespace

// The bank reconciliation over a year of its own (database qx_bench_ledger_banks): the
// year's 1,000,000 lines, 50,000 of them on 10 bank accounts (5,000 each, against the
// payables; the banks registered first, so that their operations come with the lines), as
// an ordinary user's login with the reconciliation right: the view of one account's
// operations not reconciled as the reconciliation screen opens it (goal <= 300 ms), and
// marking 2,000 of them (one call) with the finalisation (goal <= 2 s together), beside
// 2,000 marks one call each; and posting operations of 12 articles (ten lines, the party,
// one on a bank's account) through the posting layer from one and from 8 sessions, a
// voucher each, with the bank registered and with none (the bank operations' upkeep).
const QString kBanksDatabase = QStringLiteral("qx_bench_ledger_banks");

const QString kBankView = QStringLiteral(
    "SELECT v.AutoId, v.Verified, v.Type_Sanad, v.Price_Sanad, v.ShDate_Sanad, v.Date_Sanad, v.Bank_ShDate, v.Bank_Sanad_Nu, "
    "       v.Bank_Desc, v.Verify_Desc, h.M_Num, s.NOTE "
    "FROM dbo.D_VB v JOIN dbo.Sanad s ON s.ID = v.Sanad_RowID JOIN dbo.HeadS h ON h.A_Num = v.Nu_A_Sanad "
    "WHERE v.Acc_Bank = :Acc AND NOT v.Verified ORDER BY v.Date_Sanad, h.M_Num, v.AutoId");

// Operations of 12 articles: ten lines, the party, and one on the bank's account.
PostingSql bankPosting(const QString& bankAcc)
{
    return [bankAcc](int doc, int voucher) {
        return QStringLiteral("SELECT dbo._PostArticles(dbo._NewLink('DS', %1), %3, NULL, ARRAY("
                              "SELECT ROW('30010001' || lpad(((%1 + g) % 1000 + 1)::text, 5, '0'), 1, %2, 'کالا', NULL, 'line')::dbo.PostLine "
                              "FROM generate_series(1, 10) g) || ARRAY["
                              "ROW('10010002' || lpad((%1 % 1000 + 1)::text, 5, '0'), 0, %2 * 9, 'طرف حساب', NULL, 'party')::dbo.PostLine, "
                              "ROW('%4', 0, %2, 'بانک', NULL, 'bank')::dbo.PostLine])")
            .arg(doc)
            .arg(doc % 500 + 1)
            .arg(voucher)
            .arg(bankAcc);
    };
}

int reconciliationBench(db::Connection& admin, qint64 articles, int operations)
{
    bench::BuildCompanyDatabase(admin, kBanksDatabase);
    db::Connection c;
    bench::Superuser(c, kBanksDatabase);
    c.Connect();
    chart(c);
    const qint64 base = qMax<qint64>(0, articles - 100000);
    vouchers(c, articles);
    c.ExecSQL(QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) SELECT '10010003' || lpad(n::text, 5, '0'), 'بانک جاری ' || n "
        "FROM generate_series(1, 10) n;"
        "INSERT INTO dbo.Bank (B_Code, B_Name, B_Acc_Code) SELECT (1000 + n)::text, 'بانک ' || n, '10010003' || lpad(n::text, 5, '0') "
        "FROM generate_series(1, 10) n"));
    QElapsedTimer t;
    t.start();
    c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(false)"));
    const qint64 batch = 50000;
    for (qint64 first = 0; first < base; first += batch)
        c.ExecSQL(articleInsert(first, qMin(base, first + batch) - 1));
    // The banks' lines: pairs of a bank line and a payable, in the vouchers after the base's.
    c.ExecSQL(QStringLiteral(
        "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
        "SELECT h.A_Num, CASE WHEN n % 2 = 0 THEN '10010003' || lpad(((n / 2) % 10 + 1)::text, 5, '0') "
        "                     ELSE '30010001' || lpad(((n / 2) % 1000 + 1)::text, 5, '0') END, "
        "       (n % 4 IN (1, 2)), "
        "       CASE WHEN n % 4 IN (0, 3) THEN (n / 2) % 997 + 1 ELSE 0 END, CASE WHEN n % 4 IN (1, 2) THEN (n / 2) % 997 + 1 ELSE 0 END, "
        "       'بانک ' || n "
        "FROM generate_series(%1, %2) n JOIN dbo.HeadS h ON h.M_Num = n / 20 + 1")
                  .arg(base)
                  .arg(articles - 1));
    c.ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(true)"));
    c.ExecSQL(QStringLiteral("VACUUM ANALYZE"));
    const QString bankOps = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.D_VB")).toString();
    std::printf("bank reconciliation year: %lld lines, %s bank operations on 10 accounts, built in %.1f s\n", articles,
                qPrintable(bankOps), bench::Seconds(t));

    const QString account = QStringLiteral("1001000300001");
    const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7002"), {QStringLiteral("1208")});
    db::Connection u;
    bench::AsUser(u, kBanksDatabase, login);
    u.Connect();
    double best = 1e9;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer r;
        r.start();
        db::Query q;
        q.SetConnection(&u);
        q.SetSQL(kBankView);
        q.ParamByName(u"Acc").SetAsString(account);
        q.Open();
        rows = q.RecordCount();
        best = qMin(best, bench::Seconds(r));
    }
    std::printf("the operations not reconciled of one bank account (the screen's view): %.4f s, %d rows   goal <= 0.3 s\n", best,
                rows);

    // 2,000 marked in one call and finalised; then 2,000 marks one call each.
    const QString ids = u.ExecScalar(QStringLiteral("SELECT array_agg(AutoId ORDER BY AutoId)::text FROM (SELECT AutoId FROM dbo.D_VB "
                                                    "WHERE Acc_Bank = '%1' AND NOT Verified ORDER BY AutoId LIMIT 2000) x")
                                         .arg(account))
                            .toString();
    QElapsedTimer m;
    m.start();
    const QString tmp = u.ExecScalar(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)")).toString();
    u.ExecSQL(QStringLiteral("SELECT dbo.N_TmpVB_Record(%1, NULL, '1403/12/01', NULL, NULL, 'رفع مغاير در تاريخ 1403/12/01', '%2')")
                  .arg(tmp, ids));
    const double marked = bench::Seconds(m);
    const QString issued = u.ExecScalar(QStringLiteral("SELECT (dbo.Sodore_VB(%1)).return_value").arg(tmp)).toString();
    const double together = bench::Seconds(m);
    std::printf("2,000 operations marked in one call (%.3f s) and finalised (%s): %.3f s together   goal <= 2 s\n", marked,
                qPrintable(issued), together);
    const QStringList single = u.ExecScalar(QStringLiteral("SELECT array_to_string(array_agg(AutoId ORDER BY AutoId), ',') FROM "
                                                           "(SELECT AutoId FROM dbo.D_VB WHERE Acc_Bank = '%1' AND NOT Verified "
                                                           "ORDER BY AutoId LIMIT 2000) x")
                                                .arg(account))
                                   .toString()
                                   .split(u',');
    m.restart();
    const QString tmp2 = u.ExecScalar(QStringLiteral("SELECT dbo.NewHeadTemp(6, 0)")).toString();
    for (const QString& id : single)
        u.ExecSQL(QStringLiteral("SELECT dbo.N_TmpVB_Record(%1, %2, '1403/12/02', 'واریز', '12', 'رفع')").arg(tmp2, id));
    const double one = bench::Seconds(m);
    const QString issued2 = u.ExecScalar(QStringLiteral("SELECT (dbo.Sodore_VB(%1)).return_value").arg(tmp2)).toString();
    std::printf("2,000 operations marked one call each: %.3f s, then finalised (%s): %.3f s together\n", one, qPrintable(issued2),
                bench::Seconds(m));
    u.Disconnect();

    // Posting with a line on a bank's account, the bank registered and not, in turns (two
    // rounds, the best of each kept: the machine is shared).
    int doc = 1;
    Posting rates[2][2];   // [registered][eight]
    for (int round = 0; round < 2; ++round)
        for (bool registered : {false, true}) {
            c.ExecSQL(registered ? QStringLiteral("UPDATE dbo.Bank SET B_Acc_Code = '1001000300010' WHERE B_Code = '1010'")
                                 : QStringLiteral("UPDATE dbo.Bank SET B_Acc_Code = NULL WHERE B_Code = '1010'"));
            for (int eight = 0; eight < 2; ++eight) {
                const Posting p = postSessions(c, eight ? 8 : 1, operations, true, doc, kBanksDatabase,
                                               bankPosting(QStringLiteral("1001000300010")));
                doc += operations;
                Posting& b = rates[registered][eight];
                b.deadlocks += p.deadlocks;
                b.failures += p.failures;
                b.perSecond = qMax(b.perSecond, p.perSecond);
            }
        }
    for (bool registered : {true, false})
        std::printf("posting operations of 12 articles, one on a bank's account %s, a voucher each: 1 session %.0f/s, "
                    "8 sessions %.0f/s (%d deadlocks, %d failures)\n",
                    registered ? "(its operation kept)" : "(no bank registered on it)", rates[registered][0].perSecond,
                    rates[registered][1].perSecond, rates[registered][0].deadlocks + rates[registered][1].deadlocks,
                    rates[registered][0].failures + rates[registered][1].failures);
    const QString missing = c.ExecScalar(QStringLiteral(
                                             "SELECT count(*) FROM dbo.Sanad s WHERE s.Acc_Code IN (SELECT B_Acc_Code FROM dbo.Bank) "
                                             "AND NOT EXISTS (SELECT 1 FROM dbo.D_VB v WHERE v.Sanad_RowID = s.ID)"))
                                .toString();
    std::printf("bank lines without their operation: %s\n", qPrintable(missing));
    c.Disconnect();
    return missing == u"0" && issued == u"1" && issued2 == u"1" ? 0 : 1;
}

int main(int argc, char** argv)
{
    // The print's child draws pages: a display of its own, the offscreen one.
    const bool print = std::any_of(argv, argv + argc, [](const char* x) { return std::strcmp(x, "--print-bank") == 0; });
    if (print && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' child: widgets on the offscreen display, the files of a folder of its own.
    const bool screens = std::any_of(argv, argv + argc, [](const char* x) { return std::strcmp(x, "--screens") == 0; });
    std::optional<bench::RunFolders> folders;
    if (screens)
        folders.emplace();
    std::unique_ptr<QCoreApplication> app = print     ? std::make_unique<QGuiApplication>(argc, argv)
                                            : screens ? std::make_unique<QApplication>(argc, argv)
                                                      : std::make_unique<QCoreApplication>(argc, argv);
    qint64 articles = 1000000;
    int operations = 2000;
    QString readKind;
    const QStringList a = app->arguments();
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
    if (print) {
        const int at = int(a.indexOf(QStringLiteral("--print-bank")));
        if (at + 3 >= a.size())
            return 2;
        try {
            return printBankChild(a[at + 1], a[at + 2], a[at + 3]);
        } catch (const db::Error& e) {
            std::fprintf(stderr, "bench_ledger --print-bank: %s\n", qPrintable(e.Message()));
            return 1;
        }
    }
    if (screens) {
        const int at = int(a.indexOf(QStringLiteral("--screens")));
        if (at + 1 >= a.size())
            return 2;
        try {
            return screensChild(a[at + 1]);
        } catch (const db::Error& e) {
            std::fprintf(stderr, "bench_ledger --screens: %s\n", qPrintable(e.Message()));
            return 1;
        }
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
        if (a.contains(u"--reconciliation-only")) {
            const int status = reconciliationBench(admin, articles, operations);
            if (!keep)
                db::DropDatabase(admin, kBanksDatabase);
            return status;
        }
        if (a.contains(u"--bank-statement-only"))
            return bankStatementAgain();
        if (a.contains(u"--monthly-only"))
            return monthlyAgain();
        if (a.contains(u"--trial-balances-only"))
            return trialBalancesAgain();
        if (a.contains(u"--ledgers-only")) {
            // --build: a fresh company-shaped year first, kept, with nothing added to it.
            if (a.contains(u"--build")) {
                bench::BuildCompanyDatabase(admin, kCompanyDatabase);
                db::Connection c;
                bench::Superuser(c, kCompanyDatabase);
                c.Connect();
                bench::CompanyYear(c);
            }
            return ledgersAgain();
        }
        if (a.contains(u"--company-only")) {
            const int status = companyBench(admin);
            if (!keep)
                db::DropDatabase(admin, kCompanyDatabase);
            return status;
        }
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

        // The last voucher is a closing voucher: the trial balance is read with and without it.
        c.ExecSQL(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type, S_Type_Kind) "
                                 "SELECT A_Num, M_Num, 'CloseAcc', 'Per' FROM dbo.HeadS ORDER BY M_Num DESC LIMIT 1"));

        // Posting from one and from 8 sessions, into their own vouchers and into the shared one.
        // Each twice: every operation its own statement's transaction, and as the program's
        // document issue commits (the flush after the locks).
        int doc = 1;
        for (PostCommit commit : {PostCommit::Alone, PostCommit::AfterLocks})
            for (bool own : {true, false}) {
                Posting one, eight;
                one = postSessions(c, 1, operations, own, doc, kDatabase, {}, commit);
                doc += operations;
                eight = postSessions(c, 8, operations, own, doc, kDatabase, {}, commit);
                doc += operations;
                std::printf("posting operations of 2 articles%s, %s: 1 session %.0f/s, 8 sessions %.0f/s (%.2fx; %d deadlocks, "
                            "%d failures)   goal 8 sessions >= 5x one, no deadlock\n",
                            commit == PostCommit::AfterLocks ? " as the document issue commits (flush after the locks)" : "",
                            own ? "each session into its own voucher" : "all into the shared open voucher", one.perSecond,
                            eight.perSecond, eight.perSecond / qMax(one.perSecond, 1e-9), one.deadlocks + eight.deadlocks,
                            one.failures + eight.failures);
            }
        // --posting-only: the loading and posting lines alone, then the totals' check.
        if (a.contains(u"--posting-only")) {
            const int wrong = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")).toInt();
            std::printf("ledger totals check after the postings: %d rows differ   goal 0\n", wrong);
            if (!keep)
                db::DropDatabase(admin, kDatabase);
            return wrong == 0 ? 0 : 1;
        }

        // The trial balance as an ordinary user's login over TLS, against psql's bare GROUP
        // BY (as that user) and ledger-cli. The connection's own figures are the floor of both
        // peaks.
        c.ExecSQL(QStringLiteral("VACUUM ANALYZE"));
        const bench::UserLogin user = bench::MakeUser(c, QStringLiteral("7001"), {});
        bench::ExportUser(user);
        const Read idle = readInChild(QStringLiteral("connect"));
        const Read taraz = readInChild(QStringLiteral("taraz"));
        const Read tarazOpen = readInChild(QStringLiteral("taraz-without-closing"));
        const Read group = readInChild(QStringLiteral("groupby"));
        const double psqlGroup = psqlGroupBy(user);
        bool agree = taraz.ok && group.ok && tarazOpen.ok;
        if (idle.ok)
            std::printf("a user's connection alone (TLS): client peak %.1f MB, backend peak %s\n", idle.clientMb,
                        qPrintable(backendText(idle)));
        for (const auto& [name, r] : {std::pair{"usp_TarazJari, both headings, with the closing vouchers", &taraz},
                                      std::pair{"usp_TarazJari, both headings, without the closing vouchers", &tarazOpen},
                                      std::pair{"GROUP BY over Sanad into a dataset", &group}}) {
            if (r->ok)
                std::printf("%s: %.4f s, %d rows, client peak %.1f MB, backend peak %s\n", name, r->seconds, r->rows, r->clientMb,
                            qPrintable(backendText(*r)));
            else
                std::printf("%s: failed\n", name);
        }
        if (psqlGroup > 0)
            std::printf("psql, the bare GROUP BY over Sanad: %.4f s\n", psqlGroup);
        if (agree) {
            agree = taraz.debit == group.debit;
            std::printf("debit totals of the trial balance and the GROUP BY %s (%s)\n", agree ? "agree" : "DIFFER",
                        qPrintable(taraz.debit));
            for (const auto& [name, r] : {std::pair{"with", &taraz}, std::pair{"without", &tarazOpen}})
                if (psqlGroup > 0)
                    std::printf("trial balance %s the closing vouchers / psql's GROUP BY: %.2fx   goal <= 1.5x\n", name,
                                r->seconds / psqlGroup);
        }
        const LedgerRun ledger = ledgerCli(c);
        if (!ledger.leftOut.isEmpty()) {
            std::printf("ledger bal --flat: left out (%s)\n", qPrintable(ledger.leftOut));
        } else {
            std::printf("ledger bal --flat: %.3f s, %d accounts, peak %.1f MB\n", ledger.seconds, ledger.accounts, ledger.peakMb);
            const bool same = ledger.balances == trialBalances(c);
            std::printf("ledger's balances and the trial balance's %s\n", same ? "agree" : "DIFFER");
            agree = agree && same;
            for (const auto& [name, r] : {std::pair{"with", &taraz}, std::pair{"without", &tarazOpen}})
                if (r->ok)
                    std::printf("ledger / trial balance %s the closing vouchers: %.1fx faster   goal >= 20x\n", name,
                                ledger.seconds / qMax(r->seconds, 1e-9));
        }

        // The periodic trial balance of both headings, as the same user.
        for (const auto& [name, kind] : {std::pair{"the whole year", "dovre-year"},
                                         std::pair{"1403/02/10..1403/11/20", "dovre-part"},
                                         std::pair{"100 ticked vouchers", "dovre-ticked"}}) {
            const Read r = readInChild(QString::fromLatin1(kind));
            if (!r.ok) {
                std::printf("usp_TarazDovre, both headings, %s: failed\n", name);
                agree = false;
                continue;
            }
            std::printf("usp_TarazDovreHeadings, both headings in one call, %s: %.4f s, %d rows, client peak %.1f MB, backend peak %s   goal <= 0.2 s\n",
                        name, r.seconds, r.rows, r.clientMb, qPrintable(backendText(r)));
            if (psqlGroup > 0)
                std::printf("  / psql's GROUP BY: %.2fx   goal <= 1.5x\n", r.seconds / psqlGroup);
            if (ledger.leftOut.isEmpty())
                std::printf("  ledger bal --flat / it: %.1fx faster   goal >= 20x\n", ledger.seconds / qMax(r.seconds, 1e-9));
        }

        // The current trial balance of both headings and the trial balances of the detail
        // level, into their screens' result tables, as the same user.
        for (const auto& [name, kind] : {std::pair{"current trial balance (screen), both headings, with the closing vouchers", "jari-with"},
                                         std::pair{"current trial balance (screen), both headings, without the closing vouchers",
                                                   "jari-without"},
                                         std::pair{"current trial balance (screen), both headings, 100 ticked vouchers", "jari-ticked"},
                                         std::pair{"usp_RepTarazS, detail level, the whole year", "six-year"},
                                         std::pair{"usp_RepTarazS, detail level, 1403/02/10..1403/11/20", "six-part"},
                                         std::pair{"usp_RepTarazF, detail level, the whole year", "two-year"},
                                         std::pair{"usp_RepTarazF, detail level, 1403/02/10..1403/11/20", "two-part"}}) {
            const Read r = readInChild(QString::fromLatin1(kind));
            if (!r.ok) {
                std::printf("%s: failed\n", name);
                agree = false;
                continue;
            }
            std::printf("%s: %.4f s, %d rows, client peak %.1f MB, backend peak %s   goal <= 0.2 s\n", name, r.seconds, r.rows,
                        r.clientMb, qPrintable(backendText(r)));
            if (psqlGroup > 0)
                std::printf("  / psql's GROUP BY: %.2fx   goal <= 1.5x\n", r.seconds / psqlGroup);
            if (ledger.leftOut.isEmpty())
                std::printf("  ledger bal --flat / it: %.1fx faster   goal >= 20x\n", ledger.seconds / qMax(r.seconds, 1e-9));
        }
        {
            // The year's debit total, as every whole-year reading must give it.
            const Read six = readInChild(QStringLiteral("six-year")), jari = readInChild(QStringLiteral("jari-with"));
            const bool same = six.ok && jari.ok && six.debit == group.debit && jari.debit == group.debit;
            std::printf("debit totals of the six-column and current trial balances and the GROUP BY %s\n", same ? "agree" : "DIFFER");
            agree = agree && same;
        }

        // A cash box of 50,000 lines over the year (against one payable), entered on their
        // vouchers' days, then its statement
        // as the same user: half a year of lines with the brought forward and the period sums.
        c.ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'صندوق') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, tarikh) "
            "SELECT h.A_Num, CASE WHEN n % 2 = 0 THEN '%1' ELSE '3001000100001' END, n % 2 = 1, "
            "       CASE WHEN n % 2 = 0 THEN n % 991 + 1 ELSE 0 END, CASE WHEN n % 2 = 1 THEN (n - 1) % 991 + 1 ELSE 0 END, 'صندوق ' || n, "
            "       h.User_Date + interval '9 hours' "
            "FROM generate_series(0, 99999) n "
            "JOIN dbo.HeadS h ON h.M_Num = (n / 2) % (SELECT max(M_Num) - 1 FROM dbo.HeadS) + 1; "
            "ANALYZE dbo.Sanad").arg(kStatementAccount));
        for (const auto& [name, kind] : {std::pair{"a cash box's statement (50,000 lines in the year), half a year, by voucher date",
                                                   "statement"},
                                         std::pair{"the same by entry date", "statement-entry"}}) {
            const Read r = readInChild(QString::fromLatin1(kind));
            if (r.ok)
                std::printf("%s: %.4f s, %d rows, client peak %.1f MB, backend peak %s   goal <= 0.2 s\n", name, r.seconds, r.rows,
                            r.clientMb, qPrintable(backendText(r)));
            else
                std::printf("%s: failed\n", name);
        }

        const QString off = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")).toString();
        std::printf("totals differing from a recomputation: %s\n", qPrintable(off));
        c.Disconnect();
        if (!keep)
            db::DropDatabase(admin, kDatabase);
        const int company = companyBench(admin);
        if (!keep)
            db::DropDatabase(admin, kCompanyDatabase);
        const int banks = reconciliationBench(admin, articles, operations);
        if (!keep)
            db::DropDatabase(admin, kBanksDatabase);
        return off == u"0" && agree && company == 0 && banks == 0 ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_ledger: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
