// The treasury reports over a company-shaped year (bench/common/CompanyYear) with a year of
// cheques moved through the cheque engine: 50,000 received cheques brought by 1,000
// receipts of 50 (Sodore_vajh_Daryaftee), then moved in documents of 500
// (Sodore_Csc_Daryaftee): into collection, collected, bounced, bounced and given back,
// cashed and assigned, the rest left on hand; 20,000 paid cheques brought by 400 payments
// of 50 (Sodore_vajh_Pardakhtee) over our bank; and cash lines to 200,000 receipt and
// payment lines in all. As an ordinary user's login it measures, best of five, the
// received cheques report (dbo.Rep_DCHeqe) of every state over the year (goal <= 1 s) and
// of the on-hand ones (goal <= 300 ms), the money received and paid (dbo.Rep_Vajh, every
// kind over the year, goal <= 1 s each direction) and the payable cheque analysis of a
// month per bank (dbo.usp_PCheqeAnalyze, goal <= 200 ms), each read to its last row.
//
//   build/bin/bench_treasury_reports
//
// Run it through scripts/bench treasury_reports (a private cluster). The database
// qx_bench_treasury_reports is made again at each run. Build it Release for figures worth
// comparing.

#include "BenchDb.h"
#include "CompanyYear.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <cstdio>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_treasury_reports");
const QString kNotes = QStringLiteral("1002000200001");
const QString kPayable = QStringLiteral("3001000200001");
const QString kBounced = QStringLiteral("10020003");

void treasury(db::Connection& c)
{
    c.ExecSQL(QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'اسناد دريافتني'), ('%2', 'اسناد پرداختني') "
        "  ON CONFLICT DO NOTHING;"
        "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_InFlow = '10010003', "
        "  Acc_Bank_Hazineh = '80020003', Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002'; "
        "UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = '%3';"
        "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true;"
        "UPDATE dbo.Guys SET mobile = '0912' || lpad(Guy_Code, 7, '0');")
                  .arg(kNotes, kPayable, kBounced));
    c.ExecSQL(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق مرکزي')"));
    c.ExecSQL(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')"));
}

// One issued receipt (dir 0) or payment (1) of `lines` lines staged set-based into the
// temporary document, issued through its procedure: the cheque rows by the engine.
void document(db::Connection& c, int dir, int number, const QString& party, const QString& lineSql)
{
    const int tmp = c.ExecScalar(dir == 0 ? QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")
                                          : QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()"))
                        .toInt();
    c.Execute(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = $1, Tarikh_Vajh = '2024-04-01' WHERE Id_Vajh = $2"),
              {party, tmp});
    c.ExecSQL(lineSql.arg(tmp).arg(number));
    const int r = c.Execute(QStringLiteral("SELECT return_value FROM dbo.%1(TmpId => $1, Nu_Vajh => $2, Sg_Nu_Sanad => 0)")
                                .arg(dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee") : QStringLiteral("Sodore_vajh_Pardakhtee")),
                            {tmp, number})
                      .rows.value(0).value(0).toInt();
    if (r != 1)
        throw db::Error(QStringLiteral("document %1 was refused: %2").arg(number).arg(r));
}

// One status-change document of the received cheques `ids` (their current rows) to state
// `status` on `target`, from the list of `kind`.
void move(db::Connection& c, const QList<qint64>& ids, int status, const QString& target, int kind)
{
    if (ids.isEmpty())
        return;
    const int tmp = c.ExecScalar(QStringLiteral("SELECT dbo.NewHeadTemp(KindofTmp => 4, TypeTemp => 1)")).toInt();
    QStringList list;
    for (qint64 id : ids)
        list << QString::number(id);
    c.Execute(QStringLiteral("INSERT INTO dbo.TmpDCsc (CscID, ch_AutoId, New_Status, Ch_DtAccCode) "
                             "SELECT $1, x, $2, $3 FROM unnest($4::bigint[]) x"),
              {tmp, status, target, QStringLiteral("{") + list.join(u',') + u'}'});
    const int r = c.Execute(QStringLiteral("SELECT return_value FROM dbo.Sodore_Csc_Daryaftee($1, 0, 0, $2)"), {tmp, kind})
                      .rows.value(0).value(0).toInt();
    if (r != 1)
        throw db::Error(QStringLiteral("a status change to %1 was refused: %2").arg(status).arg(r));
}

QList<qint64> current(db::Connection& c, const QString& where)
{
    QList<qint64> out;
    for (const auto& row : c.Execute(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_Type = '0' AND Ch_IsLastStatus AND ") +
                                     where + QStringLiteral(" ORDER BY Ch_AutoId"))
                               .rows)
        out << row.at(0).toLongLong();
    return out;
}

void moveAll(db::Connection& c, const QList<qint64>& ids, int status, const QString& target, int kind)
{
    for (qsizetype i = 0; i < ids.size(); i += 500)
        move(c, ids.mid(i, 500), status, target, kind);
}

struct Figure {
    double best = 1e9;
    int rows = 0;
};

Figure bestOfFive(db::Connection& u, const QString& sql)
{
    Figure f;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const auto r = u.Execute(sql);
        f.best = qMin(f.best, bench::Seconds(t));
        f.rows = int(r.rows.size());
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!bench::ClusterGiven("bench_treasury_reports"))
        return 2;
    try {
        bench::NewCompanyDatabase(kDatabase);
        db::Connection c;
        bench::Superuser(c, kDatabase);
        c.Connect();
        const bench::UserLogin user = bench::MakeUser(c, QStringLiteral("7201"), {});
        QElapsedTimer t;
        t.start();
        bench::CompanyYear(c);
        treasury(c);
        const QString box = c.ExecScalar(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'")).toString();
        const QString bank = c.ExecScalar(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'")).toString();
        const QString inflow =
            c.ExecScalar(QStringLiteral("SELECT Acc_Code FROM dbo.Bank_Acc WHERE B_Code = '1001' AND P_Code = '10010003'")).toString();
        const auto parties = c.Execute(QStringLiteral("SELECT Acc_Code FROM dbo.Guys_Acc ORDER BY Acc_Code")).rows;
        std::printf("company-shaped year built in %.1f s\n", bench::Seconds(t));
        t.restart();
        int number = 0;
        // 1,000 receipts of 50 received cheques, due over the year.
        for (int i = 0; i < 1000; ++i) {
            const QString party = parties.at((i * 7) % parties.size()).at(0).toString();
            document(c, 0, ++number, party,
                     QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Date, Se_Acc, Dt_Acc, Ch_Jary, Ch_Place, "
                                    "Ch_UserCode) SELECT %1, '1', 'D' || (%2 * 100 + k), ((%2 * 50 + k) % 97 + 1) * 100000, "
                                    "'2024-03-25'::timestamp + ((%2 * 50 + k) % 360) * interval '1 day', '") +
                         party + QStringLiteral("', '") + kNotes +
                         QStringLiteral("', '44' || k, CASE WHEN k % 3 = 0 THEN 'ملت' ELSE 'صادرات' END, 'B' || k "
                                        "FROM generate_series(1, 50) k"));
        }
        std::printf("50,000 received cheques in 1,000 receipts: %.1f s\n", bench::Seconds(t));
        t.restart();
        // Their moves: of every 20 cheques 3 into collection, 4 collected, 1 bounced, 1 bounced
        // and given back, 1 bounced and collected, 2 cashed, 1 assigned; 7 stay on hand.
        const auto slice = [&](int from, int to) {
            return current(c, QStringLiteral("Ch_Status = 0 AND Ch_AutoId % 20 BETWEEN %1 AND %2").arg(from).arg(to));
        };
        moveAll(c, slice(0, 2), 1, inflow, 0);
        moveAll(c, slice(3, 6), 3, bank, 0);
        moveAll(c, slice(7, 9), 2, kBounced, 0);
        moveAll(c, slice(10, 11), 5, box, 0);
        moveAll(c, slice(12, 12), 6, parties.first().at(0).toString(), 0);
        // The bounced: one in three given back to its payer, one in three collected.
        QMap<QString, QList<qint64>> back;
        QList<qint64> collected;
        for (const auto& row : c.Execute(QStringLiteral("SELECT c.Ch_AutoId, f.Ch_SeAcc, c.Ch_AutoId % 3 FROM dbo.Cheqe c "
                                                        "JOIN dbo.Cheqe f ON f.Ch_AutoId = c.FS_AutoId WHERE c.Ch_Type = '0' "
                                                        "AND c.Ch_IsLastStatus AND c.Ch_Status = 2 ORDER BY c.Ch_AutoId"))
                                   .rows) {
            if (row.at(2).toInt() == 0)
                back[row.at(1).toString()] << row.at(0).toLongLong();
            else if (row.at(2).toInt() == 1)
                collected << row.at(0).toLongLong();
        }
        for (auto it = back.cbegin(); it != back.cend(); ++it)
            moveAll(c, it.value(), 4, it.key(), 2);
        moveAll(c, collected, 3, bank, 2);
        std::printf("their status changes: %.1f s\n", bench::Seconds(t));
        t.restart();
        // 400 payments of 50 paid cheques on our bank, due over the year.
        for (int i = 0; i < 400; ++i) {
            const QString party = parties.at((i * 11 + 3) % parties.size()).at(0).toString();
            document(c, 1, ++number, party,
                     QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Date, Se_Acc, Dt_Acc, Ch_P_AccBank) "
                                    "SELECT %1, '1', 'P' || (%2 * 100 + k), ((%2 * 50 + k) % 89 + 1) * 100000, "
                                    "'2024-03-25'::timestamp + ((%2 * 50 + k) % 360) * interval '1 day', '") +
                         kPayable + QStringLiteral("', '") + party + QStringLiteral("', '") + bank +
                         QStringLiteral("' FROM generate_series(1, 50) k"));
        }
        std::printf("20,000 paid cheques in 400 payments: %.1f s\n", bench::Seconds(t));
        t.restart();
        c.ExecSQL(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = false, AlertOnNegativeBank = false"));
        // Cash lines to 200,000 lines in all: receipts and payments of 100 cash lines.
        for (int i = 0; i < 1300; ++i) {
            const int dir = i % 2;
            const QString party = parties.at((i * 13 + 5) % parties.size()).at(0).toString();
            document(c, dir, ++number, party,
                     QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_Price, V_Date, Se_Acc, Dt_Acc) "
                                    "SELECT %1, '0', 10000 + k, '2024-03-25'::timestamp + ((%2 + k) % 360) * interval '1 day', '") +
                         (dir == 0 ? party : box) + QStringLiteral("', '") + (dir == 0 ? box : party) +
                         QStringLiteral("' FROM generate_series(1, 100) k"));
        }
        std::printf("130,000 cash lines in 1,300 receipts and payments: %.1f s; D_Vajh %s lines, Cheqe %s rows\n",
                    bench::Seconds(t), qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.D_Vajh")).toString()),
                    qPrintable(c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Cheqe")).toString()));
        c.ExecSQL(QStringLiteral("VACUUM ANALYZE"));

        db::Connection u;
        bench::AsUser(u, kDatabase, user);
        u.Connect();
        const QString cols = QStringLiteral("Ch_AutoId, Ch_No, Ch_UserCode, Pardakht_Be, F_status, shdate, BrName, BrCode, BCity, "
                                            "Ch_Place, Ch_Jary, Ch_Price, Ch_Sayad, Ch_Desc, Daryaft_Az, TarafMob, HV_Date");
        const struct {
            const char* name;
            QString sql;
            double goal;
        } reads[] = {
            {"received cheques report, every state over the year",
             QStringLiteral("SELECT %1 FROM dbo.Rep_DCHeqe(Ch_Price_Status => 5)").arg(cols), 1.0},
            {"received cheques report, on hand",
             QStringLiteral("SELECT %1 FROM dbo.Rep_DCHeqe(Ch_Status => 0, Ch_Price_Status => 5)").arg(cols), 0.3},
            {"money received over the year, every kind",
             QStringLiteral("SELECT * FROM dbo.Rep_Vajh(0, '2024-03-20', '2025-03-20', NULL, -1, 0, 5, 0)"), 1.0},
            {"money paid over the year, every kind",
             QStringLiteral("SELECT * FROM dbo.Rep_Vajh(1, '2024-03-20', '2025-03-20', NULL, -1, 0, 5, 1)"), 1.0},
            {"payable cheque analysis of a month per bank",
             QStringLiteral("SELECT * FROM dbo.usp_PCheqeAnalyze('B', 'A', '2024-06-21', '2024-07-21')"), 0.2},
        };
        bool ok = true;
        for (const auto& r : reads) {
            const Figure f = bestOfFive(u, r.sql);
            const bool met = f.best <= r.goal;
            std::printf("%s: %.1f ms, %d rows   goal <= %.0f ms%s\n", r.name, f.best * 1000, f.rows, r.goal * 1000,
                        met ? "" : "   MISSED");
            ok = ok && f.rows > 0;
        }
        return ok ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_treasury_reports: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
