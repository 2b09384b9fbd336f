// Receipts and payments over a company-shaped year (bench/common/CompanyYear: 20,000 detail
// accounts, 1,000,000 voucher lines in 50,000 vouchers) with 200,000 issued receipts and
// payments of five cash and bank lines each (1,000,000 lines of D_Vajh, three in five with
// a deposit slip's number) and 1,000 pending temporary lines. As an ordinary user's login
// over TLS (rights 120101 and 120201 only) it measures
//   - the cash dialog's reference check, dbo.VajhReferenceUsed(number) bound, over numbers
//     used by an issued line, by a pending line, and by none (goal: <= 20 ms each);
//   - the issue of a 10-line payment (six lines from a cash box, four from a bank account
//     with a fee) with the balance test on (Options.AlertOnNegativeChash and
//     AlertOnNegativeBank), as the voucher form makes it: the temporary header, the counter-
//     party and date written, ten calls of N_TmpVajh_Record, then Sodore_vajh_Pardakhtee
//     into the server's voucher (goal: >= 100 a second on one session);
// and checks at the end that every payment it issued was issued (1) and the voucher store
// stayed balanced.
//
//   build/bin/bench_treasury [--documents N] [--payments K]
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
#include <cstdio>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_treasury");

// The treasury's headings, a cash box and a bank account (through the program's own
// procedures), the balance options on; every AutoCode heading the issue needs.
void treasury(db::Connection& c)
{
    c.ExecSQL(QStringLiteral(
        "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003'; "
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int documents = 200000, payments = 1000;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--documents")
            documents = a[i + 1].toInt();
        else if (a[i] == u"--payments")
            payments = a[i + 1].toInt();
    }
    if (!bench::ClusterGiven("bench_treasury"))
        return 2;
    try {
        bench::NewCompanyDatabase(kDatabase);
        db::Connection c;
        bench::Superuser(c, kDatabase);
        c.Connect();
        const bench::UserLogin user = bench::MakeUser(c, QStringLiteral("7101"), {QStringLiteral("120101"), QStringLiteral("120201")});
        QElapsedTimer t;
        t.start();
        bench::CompanyYear(c);
        treasury(c);
        const QString box = c.ExecScalar(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'")).toString();
        const QString bank = c.ExecScalar(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'")).toString();
        issuedVouchers(c, documents, box, bank);
        std::printf("company-shaped year with %d issued receipts and payments (%s lines of D_Vajh), built in %.1f s\n", documents,
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.D_Vajh")).toString()), bench::Seconds(t));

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
        int number = documents;
        double issuing = 0;   // the issue calls' own time
        auto pay = [&](int dir, const QList<std::pair<QString, double>>& lines) {
            const int tmp = u.Execute(dir == 0 ? QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")
                                               : QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()"))
                                .rows.value(0).value(0).toInt();
            u.Execute(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = $1, Tarikh_Vajh = $2 WHERE Id_Vajh = $3"),
                      {party, QDateTime(QDate(2024, 9, 1), QTime(0, 0)), tmp});
            for (const auto& [cash, fee] : lines)
                u.Execute(QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => $1, V_kind => '0', V_Price => $2, V_Date => $3, "
                                         "V_Desc => 'بابت', Se_Acc => $4, Dt_Acc => $5, Bank_Cost => $6)"),
                          {tmp, dir == 0 ? 1e12 : 10000.0, QDateTime(QDate(2024, 9, 1), QTime(0, 0)), dir == 0 ? party : cash,
                           dir == 0 ? cash : party, dir == 0 ? QVariant() : QVariant(fee)});
            QElapsedTimer call;
            call.start();
            const auto r = u.Execute(QStringLiteral("SELECT return_value, Nu_Vajh FROM dbo.%1(TmpId => $1, Nu_Vajh => $2, "
                                                    "Sg_Nu_Sanad => 0)")
                                         .arg(dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee")
                                                       : QStringLiteral("Sodore_vajh_Pardakhtee")),
                                     {tmp, ++number})
                               .rows;
            issuing += bench::Seconds(call);
            return r.value(0).value(0).toInt();
        };
        bool issuedAll = pay(0, {{box, 0.0}}) == 1 && pay(0, {{bank, 0.0}}) == 1;
        QList<std::pair<QString, double>> ten;
        for (int i = 0; i < 10; ++i)
            ten.append(i < 6 ? std::pair{box, 0.0} : std::pair{bank, 1000.0});
        t.restart();
        issuing = 0;
        for (int i = 0; i < payments && issuedAll; ++i)
            issuedAll = pay(1, ten) == 1;
        const double seconds = bench::Seconds(t);
        std::printf("issue of a 10-line payment with its balance test (6 cash, 4 bank lines with a fee), %d on one session: "
                    "%.1f a second, %.2f ms each   goal >= 100 a second\n",
                    payments, payments / seconds, seconds * 1000 / payments);
        std::printf("  of which the issue call (Sodore_vajh_Pardakhtee: checks, balance test under the locks, postings): "
                    "%.2f ms each, %.1f a second\n",
                    issuing * 1000 / payments, payments / issuing);
        u.Disconnect();
        const QString unbalanced = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherBalance()")).toString();
        std::printf("every payment issued: %s; vouchers out of balance: %s; reference answers right: %s\n",
                    issuedAll ? "yes" : "no", qPrintable(unbalanced), right ? "yes" : "no");
        c.Disconnect();
        return issuedAll && right && unbalanced == u"0" ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_treasury: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
