// Receipts and payments over a company-shaped year (bench/common/CompanyYear: 20,000 detail
// accounts, 1,000,000 voucher lines in 50,000 vouchers) with 200,000 issued receipts and
// payments of five cash and bank lines each (1,000,000 lines of D_Vajh, three in five with
// a deposit slip's number), 1,000 pending temporary lines and 100,000 received cheques on
// hand (brought by 20,000 issued receipts of five, with their vouchers). As an ordinary
// user's login over TLS (rights 120101 and 120201 only: the cheque rows are written by the
// issue procedures alone) it measures
//   - the cash dialog's reference check, dbo.VajhReferenceUsed(number) bound, over numbers
//     used by an issued line, by a pending line, and by none (goal: <= 20 ms each);
//   - the issue of a 10-line payment (six lines from a cash box, four from a bank account
//     with a fee) with the balance test on (Options.AlertOnNegativeChash and
//     AlertOnNegativeBank), as the voucher form makes it: the temporary header, the counter-
//     party and date written, ten calls of N_TmpVajh_Record, then Sodore_vajh_Pardakhtee
//     into the server's voucher (goal: >= 100 a second on one session); the same payments
//     issued as the voucher form issues them (one unit of work: the header's own fields,
//     the procedure, the commit), the commit's disk flush inside the balance locks or after
//     them (db::CommitFlush::AfterLocks), on one session and on C sessions at once paying from
//     the same cash box and bank account for S/2 seconds each; and (last of all, after the
//     cheque figures) on one session with each line a unit of work of its own, as the form
//     stores a confirmed line;
//   - a 10-line receipt (2 cash, 2 bank, 6 new received cheques) issued with a voucher of
//     its own, as the form makes it (header, lines, dbo.VajhReadiness, the issue), R on one
//     session (goal: <= 150 ms each), then payments assigning 5 cheques on hand each, and
//     where their server time goes (track_functions);
//   - a status change of 100 received cheques on hand staged (one N_TmpCsc_Record each) and
//     issued as one document, and its cancellation (goals: <= 300 ms each);
//   - receipts and payments of that shape in turn from C sessions at once for S seconds,
//     each assigning cheques no other session takes (goal with 8: >= 30 documents a
//     second, no deadlock); deadlocks, refusals and failures counted;
// and checks at the end that every document it issued was issued (1), every assigned
// cheque moved, the cheque holders' articles agree (dbo._CheckChequeHolders), the voucher
// store stayed balanced (dbo._CheckVoucherBalance), every document issued here has its link
// and party articles (dbo._CheckDocumentArticles) and the automatic articles are in step
// (dbo._CheckAutoArticles).
//
//   build/bin/bench_treasury [--documents N] [--payments K] [--cheques M] [--receipts R]
//                            [--clients C] [--seconds S]
//
// Run it through scripts/bench treasury (a private cluster). The database
// qx_bench_treasury is made again at each run. Build it Release for figures worth
// comparing:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/bench treasury

#include "BenchDb.h"
#include "CompanyYear.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_treasury");
// The notes-receivable leaf every received cheque is held on (under Acc_AsnadDaryafty).
const QString kNotes = QStringLiteral("1002000200001");
// The benchmark's login's user code.
const int kUserCode = 7101;

// The treasury's headings, a cash box and a bank account (through the program's own
// procedures), the balance options on; every AutoCode heading the issue needs, the notes
// headings with them.
void treasury(db::Connection& c)
{
    c.ExecSQL(QStringLiteral(
        "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003', "
        "  Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002'; "
        "UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = '80020014', Acc_Takh_PVajh = '60020006'; "
        "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true, AlertOnNegativeChash = true, AlertOnNegativeBank = true;"));
    c.ExecSQL(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق مرکزي')"));
    c.ExecSQL(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')"));
}

// 200,000 issued receipts and payments in turn, five lines each against the parties'
// accounts, set-based straight into H_Vajh and D_Vajh (no postings: the year's vouchers are
// the generator's); 1,000 pending temporary lines.
void issuedVouchers(db::Connection& c, int documents, const QString& box, const QString& bank)
{
    c.ExecSQL(QStringLiteral(
                  "CREATE TABLE bench_party AS SELECT row_number() OVER (ORDER BY Acc_Code) AS r, Acc_Code FROM dbo.Guys_Acc;"
                  "INSERT INTO dbo.H_Vajh (Id_Vajh, Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, Sum_Naghd, Tot_Vajh, Items_Vajh) "
                  "SELECT n, n, (n % 2)::smallint, p.Acc_Code, '2024-03-20'::timestamp + ((n - 1) * 365 / %1) * interval '1 day', "
                  "       5000000, 5000000, 5 "
                  "FROM generate_series(1, %1) n JOIN bench_party p ON p.r = n % 10000 + 1;"
                  "SELECT setval(pg_get_serial_sequence('dbo.h_vajh', 'id_vajh'), %1);"
                  "INSERT INTO dbo.D_Vajh (Id_Vajh, V_kind, Ch_NO, V_Price, V_Date, V_ShDate, V_Desc, Se_Acc, Dt_Acc) "
                  "SELECT h.Id_Vajh, '0', CASE WHEN l % 5 < 3 THEN 'F' || (h.Id_Vajh * 5 + l) END, 1000000, h.Tarikh_Vajh, "
                  "       dbo.pdate(h.Tarikh_Vajh), 'شرح', "
                  "       CASE WHEN h.Type_Vajh = 0 THEN h.Acc_TarafHesab ELSE CASE WHEN l % 2 = 0 THEN '%2' ELSE '%3' END END, "
                  "       CASE WHEN h.Type_Vajh = 1 THEN h.Acc_TarafHesab ELSE CASE WHEN l % 2 = 0 THEN '%2' ELSE '%3' END END "
                  "FROM dbo.H_Vajh h CROSS JOIN generate_series(0, 4) l;"
                  "DROP TABLE bench_party;")
                  .arg(documents)
                  .arg(box, bank));
    c.ExecSQL(QStringLiteral(
        "DO $$ DECLARE t integer; BEGIN "
        "  FOR i IN 1..100 LOOP "
        "    t := dbo.New_TmpH_Daryaft_Vajh(); "
        "    INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Date, Se_Acc, Dt_Acc) "
        "    SELECT t, '0', 'T' || (i * 10 + k), 1000, now(), NULL, NULL FROM generate_series(0, 9) k; "
        "  END LOOP; END $$;"));
    c.ExecSQL(QStringLiteral("VACUUM ANALYZE"));
}

// The received cheques on hand a year of trading leaves: `cheques` of them brought by
// receipts of five cheques each, numbered from firstNumber on, written set-based as the
// receipt's issue writes them: the receipt (H_Vajh, its cheque lines in D_Vajh), its VAJH
// link, its own voucher with an article pair per cheque (Dr the notes leaf / Cr the payer)
// and each cheque's first row (state 0 on the notes leaf from the payer, the receipt, the
// voucher and the link on it). The ledger's totals are made again after (as the year's).
void existingCheques(db::Connection& c, int cheques, int firstNumber, const QString& notes)
{
    const int receipts = cheques / 5;
    c.ExecSQL(QStringLiteral(
                  "CREATE TABLE bench_party AS SELECT row_number() OVER (ORDER BY Acc_Code) AS r, Acc_Code FROM dbo.Guys_Acc;"
                  "CREATE TABLE bench_receipt AS "
                  "SELECT %2 + i AS n, p.Acc_Code AS party, "
                  "       '2024-03-20'::timestamp + ((i - 1) * 160 / %1) * interval '1 day' AS day "
                  "FROM generate_series(1, %1) i JOIN bench_party p ON p.r = (i * 7) % 10000 + 1;"
                  "CREATE TABLE bench_cheque AS "
                  "SELECT r.n, k, r.party, r.day, r.day + (30 + (r.n * 5 + k) % 120) * interval '1 day' AS due, "
                  "       ((r.n * 5 + k) % 97 + 1) * 100000 AS price "
                  "FROM bench_receipt r CROSS JOIN generate_series(1, 5) k;"
                  "SELECT dbo._SetVoucherTriggers(false);"
                  "INSERT INTO dbo.LinkNumber (DocKind, DocId, NuMoney) SELECT 'VAJH', n, n FROM bench_receipt;"
                  "INSERT INTO dbo.HeadS (M_Num, User_Date) SELECT 50001 + n - %2, day FROM bench_receipt;"
                  "CREATE TABLE bench_keys AS "
                  "SELECT r.n, l.LinkId AS link, h.A_Num AS a_num FROM bench_receipt r "
                  "JOIN dbo.LinkNumber l ON l.DocKind = 'VAJH' AND l.DocId = r.n JOIN dbo.HeadS h ON h.M_Num = 50001 + r.n - %2;"
                  "INSERT INTO dbo.H_Vajh (Id_Vajh, Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, Sum_Cheqe, Tot_Vajh, "
                  "                        Items_Vajh, IdLinkNumber, S_A_Num) "
                  "SELECT r.n, r.n, 0, r.party, r.day, s.total, s.total, 5, k.link, k.a_num "
                  "FROM bench_receipt r JOIN bench_keys k ON k.n = r.n "
                  "JOIN (SELECT n, sum(price) AS total FROM bench_cheque GROUP BY n) s ON s.n = r.n;"
                  "SELECT setval(pg_get_serial_sequence('dbo.h_vajh', 'id_vajh'), %2 + %1);"
                  "INSERT INTO dbo.D_Vajh (Id_Vajh, V_kind, Ch_NO, V_Price, V_Date, V_ShDate, V_Desc, Se_Acc, Dt_Acc, Ch_Jary, "
                  "                        Ch_Place) "
                  "SELECT n, '1', 'B' || (n * 5 + k), price, due, dbo.pdate(due), 'چک', party, '%3', '44' || (n % 1000), 'ملت' "
                  "FROM bench_cheque ORDER BY n, k;"
                  "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Auto_Create, Edit_FLag, Act_Code) "
                  "SELECT k.a_num, x.acc, x.side, CASE WHEN x.side THEN 0 ELSE c.price END, CASE WHEN x.side THEN c.price ELSE 0 END, "
                  "       'دريافت وجه شماره ' || c.n, true, false, k.link "
                  "FROM bench_cheque c JOIN bench_keys k ON k.n = c.n "
                  "CROSS JOIN LATERAL (VALUES ('%3'::varchar, false), (c.party, true)) x(acc, side) ORDER BY c.n, c.k, x.side;"
                  "SELECT dbo._SetVoucherTriggers(true);"
                  "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_CanChangeStatus, Ch_SysNo, Ch_No, Ch_Date, "
                  "                       Ch_ShDate, Ch_Price, Ch_Desc, Ch_SeAcc, Ch_DtAcc, Ch_Jary, Ch_Place, PS_AutoId, "
                  "                       FS_AutoId, Vajh_Id, CSC_S_A_Num, IdLinkNumber) "
                  "SELECT '0', 0, true, true, c.k, 'B' || (c.n * 5 + c.k), c.due, dbo.pdate(c.due), c.price, 'چک', c.party, '%3', "
                  "       '44' || (c.n % 1000), 'ملت', 0, 0, c.n, k.a_num, k.link "
                  "FROM bench_cheque c JOIN bench_keys k ON k.n = c.n ORDER BY c.n, c.k;"
                  "DROP TABLE bench_keys; DROP TABLE bench_cheque; DROP TABLE bench_receipt; DROP TABLE bench_party;")
                  .arg(receipts)
                  .arg(firstNumber - 1)
                  .arg(notes));
    c.ExecSQL(QStringLiteral("VACUUM ANALYZE"));
}

// A received cheque the payments may assign: its current row and amount.
struct OnHand {
    qint64 id = 0;
    double price = 0;
};

// The documents of the cheque figures as the voucher form makes them, on the user's
// session: the temporary header, its counter-party and date, the lines (N_TmpVajh_Record
// each), the form's readiness check (dbo.VajhReadiness) and the issue into a voucher of
// its own. Each gives the issue's result (1 issued) and adds the time of its issue call.
struct ChequeDesk {
    db::Connection& u;
    QString box, bank, notes;
    double issuing = 0;

    int open(int dir, const QString& party)
    {
        const int tmp = u.Execute(dir == 0 ? QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")
                                           : QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()"))
                            .rows.value(0).value(0).toInt();
        u.Execute(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = $1, Tarikh_Vajh = $2 WHERE Id_Vajh = $3"),
                  {party, QDateTime(QDate(2024, 9, 1), QTime(0, 0)), tmp});
        return tmp;
    }
    int line(const QString& sql, const QList<QVariant>& values)
    {
        return u.Execute(QStringLiteral("SELECT dbo.N_TmpVajh_Record(") + sql + QStringLiteral(")"), values)
            .rows.value(0).value(0).toInt();
    }
    int issue(int dir, int tmp, int number)
    {
        if (u.Execute(QStringLiteral("SELECT dbo.VajhReadiness($1)"), {tmp}).rows.value(0).value(0).toInt() != 0)
            return 0;
        QElapsedTimer call;
        call.start();
        const int r = u.Execute(QStringLiteral("SELECT return_value FROM dbo.%1(TmpId => $1, Nu_Vajh => $2, Sg_Nu_Sanad => 0)")
                                    .arg(dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee") : QStringLiteral("Sodore_vajh_Pardakhtee")),
                                {tmp, number})
                          .rows.value(0).value(0).toInt();
        issuing += bench::Seconds(call);
        return r;
    }

    // A receipt of 10 lines from party: 2 into the cash box, 2 into the bank account, 6
    // new received cheques on the notes leaf (numbers from serial on, due in turn).
    int receipt(const QString& party, int number, const QString& serial)
    {
        const int tmp = open(0, party);
        int written = 0;
        for (int i = 0; i < 4; ++i)
            written += line(QStringLiteral("V_Id => $1, V_kind => '0', V_Price => $2, V_Date => $3, V_Desc => 'بابت', "
                                           "Se_Acc => $4, Dt_Acc => $5"),
                            {tmp, 1000000.0 + i * 10000, QDateTime(QDate(2024, 9, 1), QTime(0, 0)), party, i < 2 ? box : bank});
        for (int i = 0; i < 6; ++i)
            written += line(QStringLiteral("V_Id => $1, V_kind => '1', V_No => $2, V_Price => $3, V_Date => $4, V_Desc => 'چک', "
                                           "Se_Acc => $5, Dt_Acc => $6, Ch_Jary => $7, Ch_Place => 'ملت', Ch_UserCode => $8"),
                            {tmp, serial + QString::number(i), 500000.0 + i * 100000,
                             QDateTime(QDate(2024, 10 + i % 3, 1 + i), QTime(0, 0)), party, notes, QStringLiteral("5566"),
                             serial + QString::number(i)});
        return written == 10 ? issue(0, tmp, number) : 0;
    }
    // A payment to payee assigning five cheques on hand to him.
    int payment(const QString& payee, int number, const OnHand* five)
    {
        const int tmp = open(1, payee);
        int written = 0;
        for (int i = 0; i < 5; ++i)
            written += line(QStringLiteral("V_Id => $1, V_kind => '3', V_No => 'x', V_Price => $2, Se_Acc => $3, Dt_Acc => $4, "
                                           "AutoId_SelectedExistsCheqe => $5"),
                            {tmp, five[i].price, notes, payee, five[i].id});
        return written == 5 ? issue(1, tmp, number) : 0;
    }
};

// How a cash payment's issue is sent: the procedure alone (its own transaction), or as the
// voucher form's issue runs it (core/UDocumentIssue: one unit of work of the header's own
// fields and the procedure, committed, then the success's activity row in a unit of its
// own), its commit waiting for the disk inside the locks or, as the form does, after them
// (db::CommitFlush::AfterLocks: the activity row's flush is that wait).
enum class CashIssue { Alone, FormInLocks, FormAfterLocks };

// A cash receipt or payment of the party as the voucher form makes it on session u: the
// temporary header, its counter-party and date, one N_TmpVajh_Record a line (a payment's
// lines from the line's cash box or bank account with its fee, a receipt's into it), then
// the issue; its result (1 issued), the time of the issue added to `issuing`.
struct CashDesk {
    db::Connection& u;
    QString party;
    int user = 0;   // the login's user code, for the activity row of a form's issue
    double issuing = 0;
    // A form's issue in its steps (seconds in all): the lines before it, the unit's start,
    // its header write and the procedure, its commit, then the activity row.
    struct Steps {
        double lines = 0, begin = 0, work = 0, commit = 0, activity = 0;
    } steps{};
    // Each line stored as the form stores a confirmed line: a unit of work of its own (the
    // operation runner's), rather than the statement alone.
    bool lineUnits = false;

    int pay(int dir, const QList<std::pair<QString, double>>& lines, int number, CashIssue how = CashIssue::Alone)
    {
        const QDateTime day(QDate(2024, 9, 1), QTime(0, 0));
        const int tmp = u.Execute(dir == 0 ? QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")
                                           : QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()"))
                            .rows.value(0).value(0).toInt();
        u.Execute(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = $1, Tarikh_Vajh = $2 WHERE Id_Vajh = $3"),
                  {party, day, tmp});
        QElapsedTimer step;
        step.start();
        for (const auto& [account, fee] : lines) {
            std::optional<db::Transaction> unit;
            if (lineUnits)
                unit.emplace(u);
            u.Execute(QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => $1, V_kind => '0', V_Price => $2, V_Date => $3, "
                                     "V_Desc => 'بابت', Se_Acc => $4, Dt_Acc => $5, Bank_Cost => $6)"),
                      {tmp, dir == 0 ? 1e12 : 10000.0, day, dir == 0 ? party : account, dir == 0 ? account : party,
                       dir == 0 ? QVariant() : QVariant(fee)});
            if (unit)
                unit->Commit();
        }
        steps.lines += bench::Seconds(step);
        const QString call = QStringLiteral("SELECT return_value, Nu_Vajh FROM dbo.%1(TmpId => $1, Nu_Vajh => $2, Sg_Nu_Sanad => 0)")
                                 .arg(dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee") : QStringLiteral("Sodore_vajh_Pardakhtee"));
        QElapsedTimer t;
        t.start();
        int r = 0;
        if (how == CashIssue::Alone) {
            r = u.Execute(call, {tmp, number}).rows.value(0).value(0).toInt();
        } else {
            step.restart();
            db::Transaction work(u, how == CashIssue::FormAfterLocks ? db::CommitFlush::AfterLocks : db::CommitFlush::Flushed);
            steps.begin += bench::Seconds(step);
            step.restart();
            u.Execute(QStringLiteral("UPDATE dbo.TmpHVajh SET Tarikh_Vajh = COALESCE(CAST($1 AS timestamp), Tarikh_Vajh), "
                                     "Note_Vajh = $2, RefNu = $3, RefShDate = $4, RefNote = $5, Acc_TarafHesab = $6 "
                                     "WHERE Id_Vajh = $7"),
                      {day, QVariant(), QVariant(), QVariant(), QVariant(), party, tmp});
            r = u.Execute(call, {tmp, number}).rows.value(0).value(0).toInt();
            steps.work += bench::Seconds(step);
            step.restart();
            if (r == 1)
                // The activity row of the success, a statement of its own right after the
                // commit: with the flush after the locks its flush is the wait for the
                // payment's.
                work.Commit([&] {
                    steps.commit += bench::Seconds(step);
                    step.restart();
                    u.Execute(QStringLiteral("SELECT dbo.N_UserActivity($1, 1, 'پرداخت وجه', $2)"), {user, QString::number(number)});
                    steps.activity += bench::Seconds(step);
                    return true;
                });
        }
        issuing += bench::Seconds(t);
        return r;
    }
};

struct Figures {
    double median = 0, worst = 0;
};
Figures spread(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// The reference check as the cash dialog runs it, for each number; milliseconds.
Figures referenceCheck(db::Connection& u, const QStringList& numbers, int expectUsed, bool& right)
{
    std::vector<double> ms;
    int used = 0;
    for (const QString& n : numbers) {
        QElapsedTimer t;
        t.start();
        used += u.Execute(QStringLiteral("SELECT dbo.VajhReferenceUsed($1)"), {n}).rows.value(0).value(0).toBool() ? 1 : 0;
        ms.push_back(bench::Seconds(t) * 1000);
    }
    right = right && used == expectUsed;
    return spread(ms);
}

double percentile(std::vector<double> ms, double q)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
}

// The user's session hands its functions' counts over to the statistics at once (rather
// than when it has been idle a while).
void flushCounts(db::Connection& u)
{
    u.ExecSQL(QStringLiteral("SELECT pg_stat_force_next_flush()"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// The server functions that took the most time of their own since the last reset (the
// user's session u runs with track_functions), per document; the counts reset after.
void profile(db::Connection& c, db::Connection& u, const char* what, int documents)
{
    flushCounts(u);
    const db::Result r = c.Execute(QStringLiteral("SELECT schemaname || '.' || funcname, calls, self_time, total_time "
                                                  "FROM pg_stat_user_functions ORDER BY self_time DESC LIMIT 20"));
    std::printf("  where the time of %s goes on the server (track_functions; ms of its own a document, calls a document, "
                "ms in all a document):\n",
                what);
    for (const auto& row : r.rows)
        std::printf("    %-36s %7.2f ms %6.1f calls %8.2f ms\n", qPrintable(row.value(0).toString()),
                    row.value(2).toDouble() / documents, row.value(1).toDouble() / documents, row.value(3).toDouble() / documents);
    c.ExecSQL(QStringLiteral("SELECT pg_stat_reset()"));
}

// What the clients at once did: documents issued, refused (by code), deadlocks and other
// failures, and each document's time.
struct Together {
    std::mutex lock;
    std::vector<double> ms;
    std::map<int, int> refused;
    std::atomic<int> receipts{0}, payments{0}, deadlocks{0}, failures{0};
    QString firstFailure;

    void failed(const db::Error& e)
    {
        std::lock_guard g(lock);
        if (firstFailure.isEmpty())
            firstFailure = e.Message();
    }
};

// One document of a session: its result (1 issued), whether it was a payment, or the end
// of that session's documents.
struct Doc {
    int result = 0;
    bool payment = false;
    bool stop = false;
};

// `clients` sessions at once as the user, for `seconds`: each session makes its documents
// one after the other through the callable that perSession(connection, w) gives it (called
// with the document's index), until the time is up or it says stop. A database error rolls
// the document back and is counted (a deadlock apart). Returns the seconds taken.
template <class PerSession>
double runTogether(Together& all, const bench::UserLogin& user, int clients, double seconds, PerSession perSession)
{
    std::vector<std::thread> workers;
    QElapsedTimer clock;
    clock.start();
    for (int w = 0; w < clients; ++w) {
        workers.emplace_back([&, w] {
            std::vector<double> mine;
            try {
                db::Connection wc;
                bench::AsUser(wc, kDatabase, user);
                wc.Connect();
                auto next = perSession(wc, w);
                for (int i = 0; bench::Seconds(clock) < seconds; ++i) {
                    QElapsedTimer one;
                    one.start();
                    try {
                        const Doc d = next(i);
                        if (d.stop)
                            break;
                        if (d.result == 1) {
                            mine.push_back(bench::Seconds(one) * 1000);
                            ++(d.payment ? all.payments : all.receipts);
                        } else {
                            std::lock_guard g(all.lock);
                            ++all.refused[d.result];
                        }
                    } catch (const db::Error& e) {
                        if (wc.InTransaction())
                            wc.Rollback();
                        if (e.SqlState() == u"40P01") {
                            ++all.deadlocks;
                        } else {
                            ++all.failures;
                            all.failed(e);
                        }
                    }
                }
            } catch (const db::Error& e) {
                ++all.failures;
                all.failed(e);
            }
            std::lock_guard g(all.lock);
            all.ms.insert(all.ms.end(), mine.begin(), mine.end());
        });
    }
    for (auto& w : workers)
        w.join();
    return bench::Seconds(clock);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int documents = 200000, payments = 1000, cheques = 100000, receipts = 200, clients = 8, span = 30;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--documents")
            documents = a[i + 1].toInt();
        else if (a[i] == u"--payments")
            payments = a[i + 1].toInt();
        else if (a[i] == u"--cheques")
            cheques = a[i + 1].toInt();
        else if (a[i] == u"--receipts")
            receipts = a[i + 1].toInt();
        else if (a[i] == u"--clients")
            clients = a[i + 1].toInt();
        else if (a[i] == u"--seconds")
            span = a[i + 1].toInt();
    }
    if (!bench::ClusterGiven("bench_treasury"))
        return 2;
    try {
        bench::NewCompanyDatabase(kDatabase);
        db::Connection c;
        bench::Superuser(c, kDatabase);
        c.Connect();
        const bench::UserLogin user = bench::MakeUser(c, QString::number(kUserCode), {QStringLiteral("120101"), QStringLiteral("120201"),
                                                                                     QStringLiteral("1204"), QStringLiteral("120901")});
        QElapsedTimer t;
        t.start();
        bench::CompanyYear(c);
        treasury(c);
        const QString box = c.ExecScalar(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'")).toString();
        const QString bank = c.ExecScalar(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'")).toString();
        issuedVouchers(c, documents, box, bank);
        existingCheques(c, cheques, documents + 1, kNotes);
        std::printf("company-shaped year with %d issued receipts and payments and %d received cheques on hand in %d more "
                    "receipts (%s lines of D_Vajh, %s voucher lines), built in %.1f s\n",
                    documents, cheques, cheques / 5,
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.D_Vajh")).toString()),
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad")).toString()), bench::Seconds(t));
        // The user's sessions count their server functions' time (for the cheque figures).
        c.ExecSQL(QStringLiteral("ALTER DATABASE %1 SET track_functions = 'pl'").arg(kDatabase));

        db::Connection u;
        bench::AsUser(u, kDatabase, user);
        u.Connect();

        // The reference check: numbers of issued lines spread over the year, of pending
        // lines, and unused ones.
        bool right = true;
        QStringList issued, pending, unused;
        for (int i = 0; i < 200; ++i) {
            const int doc = 1 + (i * 7919) % documents;
            issued << QStringLiteral("F%1").arg(qint64(doc) * 5 + i % 3);
            pending << QStringLiteral("T%1").arg(10 + (i * 37) % 1000);
            unused << QStringLiteral("X%1").arg(i * 131);
        }
        for (const auto& [name, numbers, expect] : {std::tuple{"used by an issued line", issued, 200},
                                                    std::tuple{"used by a pending line", pending, 200},
                                                    std::tuple{"used by none", unused, 0}}) {
            const Figures f = referenceCheck(u, numbers, expect, right);
            std::printf("reference check, a number %s: median %.2f ms, worst %.2f ms of 200   goal <= 20 ms\n", name, f.median,
                        f.worst);
        }

        // The login's own round trip, for scale: a bound statement that does nothing.
        {
            std::vector<double> ms;
            for (int i = 0; i < 200; ++i) {
                QElapsedTimer r;
                r.start();
                u.Execute(QStringLiteral("SELECT $1::integer"), {i});
                ms.push_back(bench::Seconds(r) * 1000);
            }
            const Figures f = spread(ms);
            std::printf("round trip of a bound statement that does nothing: median %.2f ms\n", f.median);
        }

        // Money for the payments: one receipt into each of the two accounts.
        const QString party = c.ExecScalar(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Guys_Acc")).toString();
        int number = documents + cheques / 5;
        CashDesk cash{u, party, kUserCode};
        bool issuedAll = cash.pay(0, {{box, 0.0}}, ++number) == 1 && cash.pay(0, {{bank, 0.0}}, ++number) == 1;
        QList<std::pair<QString, double>> ten;
        for (int i = 0; i < 10; ++i)
            ten.append(i < 6 ? std::pair{box, 0.0} : std::pair{bank, 1000.0});
        flushCounts(u);
        c.ExecSQL(QStringLiteral("SELECT pg_stat_reset()"));
        t.restart();
        cash.issuing = 0;
        for (int i = 0; i < payments && issuedAll; ++i)
            issuedAll = cash.pay(1, ten, ++number) == 1;
        const double seconds = bench::Seconds(t);
        std::printf("issue of a 10-line payment with its balance test (6 cash, 4 bank lines with a fee), %d on one session: "
                    "%.1f a second, %.2f ms each   goal >= 100 a second\n",
                    payments, payments / seconds, seconds * 1000 / payments);
        std::printf("  of which the issue call (Sodore_vajh_Pardakhtee: checks, balance test under the locks, postings): "
                    "%.2f ms each, %.1f a second\n",
                    cash.issuing * 1000 / payments, payments / cash.issuing);
        profile(c, u, "a 10-line cash payment (its lines and its issue)", qMax(payments, 1));

        // The same payments issued as the voucher form issues them (one unit of work: the
        // header's fields, the procedure, the commit), the commit's disk flush inside the
        // balance locks or after them (db::CommitFlush::AfterLocks), on one session and on
        // `clients` sessions at once paying from the same cash box and bank account.
        for (const CashIssue how : {CashIssue::FormInLocks, CashIssue::FormAfterLocks}) {
            const char* way = how == CashIssue::FormInLocks ? "the disk flush inside the locks" : "the disk flush after the locks";
            t.restart();
            cash.issuing = 0;
            cash.steps = {};
            for (int i = 0; i < payments && issuedAll; ++i)
                issuedAll = cash.pay(1, ten, ++number, how) == 1;
            const double one = bench::Seconds(t);
            std::printf("the same, issued as the form issues it, %s, %d on one session: %.1f a second, %.2f ms each "
                        "(the issue %.2f ms)   goal >= 100 a second\n",
                        way, payments, payments / one, one * 1000 / payments, cash.issuing * 1000 / payments);
            const double per = 1000.0 / qMax(payments, 1);
            std::printf("  its steps, ms each: the ten lines %.2f; the issue's unit begun %.2f, its header and procedure %.2f, "
                        "its commit %.2f, the activity row %.2f\n",
                        cash.steps.lines * per, cash.steps.begin * per, cash.steps.work * per, cash.steps.commit * per,
                        cash.steps.activity * per);
            Together all;
            const double elapsed = runTogether(all, user, clients, span / 2.0, [&](db::Connection& wc, int w) {
                int next = 5000000 + int(how) * 1000000 + w * 100000;   // a range of each session's own
                return [&wc, &party, &ten, how, next](int) mutable {
                    CashDesk d{wc, party, kUserCode};
                    return Doc{.result = d.pay(1, ten, ++next, how), .payment = true};
                };
            });
            int refusals = 0;
            for (const auto& [code, n] : all.refused)
                refusals += n;
            std::printf("the same, %s, %d sessions at once from one cash box and bank account for %.0f s: %.1f a second "
                        "(p50 %.1f ms, p95 %.1f ms); %d deadlocks, %d refusals, %d failures\n",
                        way, clients, elapsed, all.payments / elapsed, percentile(all.ms, 0.5), percentile(all.ms, 0.95),
                        all.deadlocks.load(), refusals, all.failures.load());
            if (!all.firstFailure.isEmpty())
                std::printf("  first failure: %s\n", qPrintable(all.firstFailure));
            issuedAll = issuedAll && all.deadlocks == 0 && refusals == 0 && all.failures == 0;
        }

        // Cheques: 10-line receipts (2 cash, 2 bank, 6 new received cheques), then payments
        // assigning five cheques on hand each, on one session; then both in turn from
        // `clients` sessions at once, each assigning cheques no other session takes.
        std::vector<OnHand> onHand;
        for (const auto& row : c.Execute(QStringLiteral("SELECT Ch_AutoId, Ch_Price FROM dbo.Cheqe WHERE Ch_IsLastStatus "
                                                        "AND Ch_Type = '0' AND Ch_Status = 0 AND Ch_No LIKE 'B%' ORDER BY Ch_AutoId"))
                                   .rows)
            onHand.push_back({row.value(0).toLongLong(), row.value(1).toDouble()});
        QStringList parties;
        for (const auto& row : c.Execute(QStringLiteral("SELECT Acc_Code FROM dbo.Guys_Acc ORDER BY Acc_Code")).rows)
            parties << row.value(0).toString();
        bool chequesRight = true;
        int issuedPayments = 0;
        const int firstChequeReceipt = number + 1;
        flushCounts(u);
        c.ExecSQL(QStringLiteral("SELECT pg_stat_reset()"));
        {
            ChequeDesk d{u, box, bank, kNotes};
            std::vector<double> ms;
            for (int i = 0; i < receipts && chequesRight; ++i) {
                QElapsedTimer one;
                one.start();
                chequesRight = d.receipt(parties[(i * 31) % parties.size()], ++number, QStringLiteral("S%1-").arg(i)) == 1;
                ms.push_back(bench::Seconds(one) * 1000);
            }
            double sum = 0;
            for (double m : ms)
                sum += m;
            std::printf("a 10-line receipt with its voucher (2 cash, 2 bank, 6 new received cheques), %d on one session: "
                        "median %.1f ms, p95 %.1f ms, mean %.1f ms (%.1f a second)   goal <= 150 ms\n",
                        receipts, percentile(ms, 0.5), percentile(ms, 0.95), sum / qMax<size_t>(ms.size(), 1),
                        1000.0 * double(ms.size()) / qMax(sum, 1e-9));
            std::printf("  of which the issue call (Sodore_vajh_Daryaftee): %.1f ms each\n", d.issuing * 1000 / qMax(receipts, 1));
            profile(c, u, "a receipt", receipts);

            d.issuing = 0;
            ms.clear();
            sum = 0;
            const int alone = std::min(receipts, int(onHand.size() / 5) / 2);
            for (int i = 0; i < alone && chequesRight; ++i) {
                QElapsedTimer one;
                one.start();
                chequesRight = d.payment(parties[(i * 37 + 11) % parties.size()], ++number, &onHand[size_t(i) * 5]) == 1;
                ms.push_back(bench::Seconds(one) * 1000);
                sum += ms.back();
                ++issuedPayments;
            }
            std::printf("a payment assigning 5 cheques on hand with its voucher, %d on one session: median %.1f ms, p95 %.1f ms, "
                        "mean %.1f ms\n",
                        alone, percentile(ms, 0.5), percentile(ms, 0.95), sum / qMax<size_t>(ms.size(), 1));
            std::printf("  of which the issue call (Sodore_vajh_Pardakhtee): %.1f ms each\n", d.issuing * 1000 / qMax(alone, 1));
            profile(c, u, "a payment", qMax(alone, 1));
            onHand.erase(onHand.begin(), onHand.begin() + alone * 5);
        }
        // Cheque status changes: 100 cheques on hand staged as the screen stages them (one
        // N_TmpCsc_Record each), issued as one document (assigned to a party), and that
        // document cancelled; five rounds on other cheques, the medians.
        bool statusRight = chequesRight && onHand.size() >= 500 + size_t(clients) * 50;
        if (statusRight) {
            std::vector<double> staging, issue, cancel;
            for (int round = 0; round < 5 && statusRight; ++round) {
                const QString target = parties[(round * 101 + 7) % parties.size()];
                const int tmp = u.Execute(QStringLiteral("SELECT dbo.NewHeadTemp(4, 1)")).rows.value(0).value(0).toInt();
                QElapsedTimer one;
                one.start();
                for (int k = 0; k < 100 && statusRight; ++k)
                    statusRight = u.Execute(QStringLiteral("SELECT dbo.N_TmpCsc_Record($1, $2, 6, $3, 'واگذاري چک')"),
                                            {tmp, onHand[onHand.size() - 1 - size_t(round * 100 + k)].id, target})
                                      .rows.value(0).value(0).toInt() == 1;
                staging.push_back(bench::Seconds(one) * 1000);
                one.restart();
                const auto r = u.Execute(QStringLiteral("SELECT return_value, Nu_Csc FROM dbo.Sodore_Csc_Daryaftee($1, 0, 0, 0)"), {tmp})
                                   .rows;
                issue.push_back(bench::Seconds(one) * 1000);
                statusRight = statusRight && r.value(0).value(0).toInt() == 1;
                one.restart();
                statusRight = statusRight && u.Execute(QStringLiteral("SELECT dbo.Del_Csc($1)"), {r.value(0).value(1)})
                                                     .rows.value(0).value(0).toInt() == 1;
                cancel.push_back(bench::Seconds(one) * 1000);
            }
            std::printf("a status change of 100 received cheques on hand as one document: staging the 100 lines %.1f ms, "
                        "the issue %.1f ms (goal <= 300 ms), its cancellation %.1f ms (goal <= 300 ms); medians of %d\n",
                        percentile(staging, 0.5), percentile(issue, 0.5), percentile(cancel, 0.5), int(issue.size()));
            onHand.erase(onHand.end() - 500, onHand.end());
        }
        std::printf("every status change issued and cancelled: %s\n", statusRight ? "yes" : "no");
        chequesRight = chequesRight && statusRight;

        Together all;
        if (chequesRight) {
            const double elapsed = runTogether(all, user, clients, span, [&](db::Connection& wc, int w) {
                int next = number + 1000 + w * 100000;   // each session numbers in a range of its own
                size_t mineAt = size_t(w);               // its share: every clients-th cheque on hand
                return [&, next, mineAt, w, desk = ChequeDesk{wc, box, bank, kNotes}](int i) mutable {
                    const bool pays = i % 2 == 1;
                    std::vector<OnHand> five;
                    for (; pays && five.size() < 5 && mineAt < onHand.size(); mineAt += size_t(clients))
                        five.push_back(onHand[mineAt]);
                    if (pays && five.size() < 5)
                        return Doc{.stop = true};
                    return Doc{.result = pays ? desk.payment(parties[(w * 977 + i * 13) % parties.size()], ++next, five.data())
                                              : desk.receipt(parties[(w * 499 + i * 7) % parties.size()], ++next,
                                                             QStringLiteral("C%1-%2-").arg(w).arg(i)),
                               .payment = pays};
                };
            });
            int refusals = 0;
            QString codes;
            for (const auto& [code, n] : all.refused) {
                refusals += n;
                codes += QStringLiteral(" %1 x%2").arg(code).arg(n);
            }
            std::printf("receipts and payments of cheques in turn, %d sessions at once for %.0f s: %.1f documents a second "
                        "(%d receipts, %d payments), p50 %.1f ms, p95 %.1f ms; %d deadlocks, %d refusals%s, %d failures   "
                        "goal >= 30 a second, no deadlock\n",
                        clients, elapsed, (all.receipts + all.payments) / elapsed, all.receipts.load(), all.payments.load(),
                        percentile(all.ms, 0.5), percentile(all.ms, 0.95), all.deadlocks.load(), refusals, qPrintable(codes),
                        all.failures.load());
            if (!all.firstFailure.isEmpty())
                std::printf("  first failure: %s\n", qPrintable(all.firstFailure));
            chequesRight = all.deadlocks == 0 && refusals == 0 && all.failures == 0;
            issuedPayments += all.payments;
        }
        // The same payments with each line stored as the voucher form stores a confirmed
        // line (a unit of work of its own), the issue as the form issues it (the flush after
        // the locks), on one session; numbered past every range the sessions above took, and
        // made after the documents whose rows are compared below, which keep their numbers.
        if (issuedAll) {
            int next = number + 900000;
            t.restart();
            cash.issuing = 0;
            cash.steps = {};
            cash.lineUnits = true;
            for (int i = 0; i < payments && issuedAll; ++i)
                issuedAll = cash.pay(1, ten, ++next, CashIssue::FormAfterLocks) == 1;
            cash.lineUnits = false;
            const double one = bench::Seconds(t);
            const double per = 1000.0 / qMax(payments, 1);
            std::printf("the same, each line a unit of work of its own as the form stores a confirmed line, the disk flush "
                        "after the locks, %d on one session: %.1f a second, %.2f ms each   goal >= 100 a second\n",
                        payments, payments / one, one * 1000 / payments);
            std::printf("  its steps, ms each: the ten lines %.2f; the issue's unit begun %.2f, its header and procedure %.2f, "
                        "its commit %.2f, the activity row %.2f\n",
                        cash.steps.lines * per, cash.steps.begin * per, cash.steps.work * per, cash.steps.commit * per,
                        cash.steps.activity * per);
        }

        u.Disconnect();
        const QString assigned = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_IsLastStatus AND "
                                                             "Ch_Type = '0' AND Ch_Status = 6")).toString();
        const QString holders = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckChequeHolders()")).toString();
        std::printf("every cheque document issued: %s; cheques assigned: %s (payments issued x 5: %d); cheque holders "
                    "out of step: %s\n",
                    chequesRight ? "yes" : "no", qPrintable(assigned), issuedPayments * 5, qPrintable(holders));
        chequesRight = chequesRight && assigned.toInt() == issuedPayments * 5 && holders == u"0";
        const QString unbalanced = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherBalance()")).toString();
        // The generated documents (numbers 1 .. documents) are written without links or
        // articles (the year's vouchers are the generator's): the check is of the others.
        const QString articles = c.Execute(QStringLiteral("SELECT count(*) FROM dbo._CheckDocumentArticles() "
                                                          "WHERE split_part(Code, ' ', 1) <> 'VAJH' "
                                                          "OR split_part(Code, ' ', 2)::bigint > $1"),
                                           {documents})
                                     .rows.value(0).value(0).toString();
        const QString automatic = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckAutoArticles()")).toString();
        const QString totals = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckLedgerTotals()")).toString();
        // What one document committed, less its ids, moments and voucher numbers (which the
        // runs at once before it move), to compare two builds' runs: its header, lines,
        // articles and cheque rows, a hash of each.
        const auto rows = [&](int nu) {
            const db::Result r = c.Execute(
                QStringLiteral(
                    "SELECT md5(coalesce((SELECT string_agg((to_jsonb(h) - '{id_vajh,idlinknumber,sabt_date,vajh_stamp,s_a_num}'::text[])::text, ';') "
                    "FROM dbo.H_Vajh h WHERE h.Nu_Vajh = $1), '')), "
                    "md5(coalesce((SELECT string_agg((to_jsonb(d) - '{v_sysno,id_vajh,autoid_selectedexistscheqe,t_ps_autoid,t_fs_autoid}'::text[])::text, ';' "
                    "ORDER BY d.V_SysNo) FROM dbo.D_Vajh d JOIN dbo.H_Vajh h ON h.Id_Vajh = d.Id_Vajh WHERE h.Nu_Vajh = $1), '')), "
                    "md5(coalesce((SELECT string_agg((to_jsonb(s) - '{id,act_code,num,tarikh}'::text[])::text, ';' ORDER BY s.ID) "
                    "FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code WHERE l.DocKind = 'VAJH' AND l.DocId = $1), '')), "
                    "md5(coalesce((SELECT string_agg((to_jsonb(q) - '{ch_autoid,ch_sysno,ps_autoid,fs_autoid,vajh_id,idlinknumber,csc_s_a_num}'::text[])::text, ';' "
                    "ORDER BY q.Ch_AutoId) FROM dbo.Cheqe q JOIN dbo.H_Vajh h ON h.Id_Vajh = q.Vajh_Id WHERE h.Nu_Vajh = $1), ''))"),
                {nu});
            QStringList parts;
            for (int i = 0; i < 4; ++i)
                parts << r.rows.value(0).value(i).toString();
            return parts.join(u'/');
        };
        const int firstCash = documents + cheques / 5 + 1;
        std::printf("ledger totals out of step: %s; rows committed (md5 of the header/lines/articles/cheques):\n"
                    "  the cash receipt %s\n  the 10-line payment %s\n  the cheque receipt %s\n",
                    qPrintable(totals), qPrintable(rows(firstCash)), qPrintable(rows(firstCash + 2)),
                    qPrintable(rows(firstChequeReceipt)));
        std::printf("every payment issued: %s; vouchers out of balance: %s; documents issued here whose link or articles "
                    "disagree: %s; automatic articles out of step: %s; reference answers right: %s\n",
                    issuedAll ? "yes" : "no", qPrintable(unbalanced), qPrintable(articles), qPrintable(automatic),
                    right ? "yes" : "no");
        c.Disconnect();
        return issuedAll && right && chequesRight && unbalanced == u"0" && articles == u"0" && automatic == u"0" && totals == u"0"
                   ? 0
                   : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_treasury: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
