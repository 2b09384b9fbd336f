// The end of a shift over the stock reference year (bench/common/StockYear: 60,000 goods, 10
// warehouses, 3,000,000 movements by default). The retail fixture (qxtest::RetailWorld)
// issues, as the sale stations do, 2,000 invoices of 1 to 6 lines for one station and
// cashier in one shift, their money on three store cash boxes, every tenth paid by a cheque
// line, with 100 returns paid out (5 %); and a second shift of 20 stations and cashiers, ten
// invoices each. As an ordinary user's login (the shift-closing right, 8005) it measures:
//   - Close_Cash of the station of 2,000 invoices (the closing row and the money rows);
//   - the settlement's server work: UpdatePos_ShiftVajh, Set_PosShiftCounted with the
//     counted amounts of every account and GetPosVajh posting the 2,000 invoices, the
//     returns and the money, together;
//   - the closing screen's station table (TFCloseShift) of the shift of 20 stations, read
//     and drawn, on the offscreen platform.
// The closing and the settlement are each run in a transaction rolled back, `runs` times,
// then once for good; the median is reported.
//
//   build/bin/bench_retail [--goods N] [--moves M] [--invoices K] [--runs R]
//
// Run it through scripts/bench retail (a private cluster with the reference settings);
// Release for figures worth comparing:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/bench retail

#include "BenchDb.h"
#include "BenchScreens.h"
#include "StockYear.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UCloseShift.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Settings {
    bench::StockYearSize year;
    int invoices = 2000, runs = 5, stations = 20;
};

void line(const char* what, const QString& figure, const char* target = nullptr)
{
    std::printf("%-62s %s%s%s\n", what, qPrintable(figure), target ? "   target " : "", target ? target : "");
    std::fflush(stdout);
}

QString ms(double s) { return QStringLiteral("%1 ms").arg(s * 1000, 0, 'f', 1); }

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const QDate kDay(2024, 5, 10);
const QString kBox3 = QStringLiteral("10100004");

// The station's invoices: 1 to 6 lines, every tenth paid by a cheque line, the others in
// cash on one of the three store cash boxes; every twentieth has a return paid out.
void station(qxtest::RetailWorld& r, int shift, int count, const QString& ch, const QString& chr, int salt)
{
    const QString boxes[] = {qxtest::RetailWorld::kCashAccount, qxtest::RetailWorld::kCashAccount2, kBox3};
    const char* goods[] = {"R1", "R2", "R3"};
    for (int i = 0; i < count; ++i) {
        const int n = i + salt;
        qxtest::RetailWorld::Invoice inv{.shift = shift, .station = ch, .cashier = chr, .date = kDay};
        double total = 0;
        for (int l = 0; l <= n % 6; ++l) {
            const double qty = 1 + (n + l) % 3, price = 1000 * (1 + (n * 7 + l) % 9);
            inv.lines.append({QString::fromLatin1(goods[(n + l) % 3]), qty, price});
            total += qty * price;
        }
        if (n % 10 == 0)
            inv.cheque = total;
        else {
            inv.cash = total;
            inv.cashAccount = boxes[n % 3];
        }
        r.Issue(inv);
        if (n % 20 == 7)
            r.PayReturn(shift, QStringLiteral("R1"), 1, 1000, ch, chr);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The world's files go to a folder of the run, never the user's own.
    const bench::RunFolders files;
    QApplication app(argc, argv);
    Settings s;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        auto next = [&] { return i + 1 < a.size() ? a[++i].toLongLong() : 0; };
        if (a[i] == u"--goods")
            s.year.goods = int(next());
        else if (a[i] == u"--moves")
            s.year.moves = next();
        else if (a[i] == u"--invoices")
            s.invoices = int(next());
        else if (a[i] == u"--runs")
            s.runs = std::max(1, int(next()));
        else {
            std::fprintf(stderr, "usage: bench_retail [--goods N] [--moves M] [--invoices K] [--runs R]\n");
            return 2;
        }
    }
    if (s.year.goods < 100 || s.year.moves < 1000 || s.invoices < 20) {
        std::fprintf(stderr, "bench_retail: at least 100 goods, 1000 movements and 20 invoices\n");
        return 2;
    }
    if (!bench::ClusterGiven("bench_retail"))
        return 2;
    bench::AnswerDialogs dialogs;
    ui::SetModalInterceptor(&dialogs);
    int failures = 0;
    try {
        qxtest::CompanyWorld w(QStringLiteral("bench_retail"));
        QElapsedTimer t;
        t.start();
        w.co().ExecSQL(QStringLiteral("SET work_mem = '256MB'; SET maintenance_work_mem = '1GB'"));
        w.co().ExecSQL(bench::StockYearMovements(s.year));
        w.co().ExecSQL(bench::StockYearTotals());
        line("generating the stock year", QStringLiteral("%1 s").arg(bench::Seconds(t), 0, 'f', 1));
        t.restart();
        qxtest::RetailWorld r(w);
        r.Money();
        r.Postings();
        // The world's three goods do not control stock: 2,000 invoices sell far more than its
        // receipt brought in.
        w.year(QStringLiteral(
            "UPDATE dbo.KalaId SET CtrMojodi = false WHERE K_Code IN ('R1', 'R2', 'R3');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'صندوق سوم');"
            "INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('803', 'صندوق سوم', '%1');"
            "INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('%1', 'صندوق سوم');"
            "INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Defult_A_Code) SELECT 'T' || lpad(n::text, 2, '0'), 'ايستگاه ' || n, '101' "
            "  FROM generate_series(1, %2) n;"
            "INSERT INTO dbo.Cashier (Chr_Code, Chr_Name, Chr_Famil) SELECT 'D' || lpad(n::text, 2, '0'), 'صندوقدار', "
            "  'شماره ' || n FROM generate_series(1, %2) n;")
                   .arg(kBox3)
                   .arg(s.stations));
        const int slot = r.Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
        const int slot2 = r.Slot(QStringLiteral("16:00:00"), QStringLiteral("23:00:00"), QDate(2024, 3, 21), QDate(2025, 3, 19));
        const int shift = r.Shift(slot, kDay);
        station(r, shift, s.invoices, QStringLiteral("S1"), QStringLiteral("C1"), 0);
        // A manual payment to the cashier from the second box.
        w.year(QStringLiteral("SELECT dbo.Sabte_CashierPayment(%1, 'S1', 'C1', 'P', 'پول خرد', 50000, '%2', 0)")
                   .arg(shift)
                   .arg(qxtest::RetailWorld::kCashAccount2));
        const int wide = r.Shift(slot2, kDay);
        for (int n = 1; n <= s.stations; ++n) {
            const QString code = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            station(r, wide, 10, QStringLiteral("T") + code, QStringLiteral("D") + code, n);
        }
        w.co().ExecSQL(QStringLiteral("VACUUM ANALYZE"));
        line(qPrintable(QStringLiteral("issuing %1 + %2 invoices through the fixture").arg(s.invoices).arg(s.stations * 10)),
             QStringLiteral("%1 s").arg(bench::Seconds(t), 0, 'f', 1));

        // The supervisor: an ordinary login with the shift-closing right.
        const bench::UserLogin login = bench::MakeUser(w.co(), QStringLiteral("7020"), {QStringLiteral("8005")});
        w.LoggedIn(QStringLiteral("7020"), {"F_CloseShift"});
        db::Connection& c = w.co();
        c.Disconnect();
        bench::AsUser(c, w.yearDb, login);
        c.Connect();
        const QString who = c.ExecScalar(QStringLiteral("SELECT current_user")).toString();
        line("connected as", who);

        const QString closeCash = QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift);
        const auto settle = [&](double& update, double& counted, double& post) {
            QElapsedTimer x;
            x.start();
            c.ExecScalar(QStringLiteral("SELECT dbo.UpdatePos_ShiftVajh('S1', 'C1', %1)").arg(shift));
            update = bench::Seconds(x);
            x.restart();
            const int set = c.ExecScalar(
                                 QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C1', array_agg(Cs_AccCode ORDER BY Cs_AccCode), "
                                                "array_agg(greatest(SysFinalValue - 100, 0) ORDER BY Cs_AccCode)) FROM dbo.Pos_ShiftVajh "
                                                "WHERE PSh_HID = %1 AND Ch_Code = 'S1' AND Chr_Code = 'C1'")
                                     .arg(shift))
                                .toInt();
            counted = bench::Seconds(x);
            x.restart();
            const int code =
                c.ExecScalar(QStringLiteral("SELECT return_value FROM dbo.GetPosVajh('S1', 'C1', %1, 0)").arg(shift)).toInt();
            post = bench::Seconds(x);
            return set == 1 && code == 1;
        };
        std::vector<double> closes, updates, counts, posts, wholes;
        for (int i = 0; i <= s.runs; ++i) {
            const bool keep = i == s.runs;
            c.StartTransaction();
            QElapsedTimer x;
            x.start();
            const int closed = c.ExecScalar(closeCash).toInt();
            const double close = bench::Seconds(x);
            double update = 0, counted = 0, post = 0;
            const bool ok = closed == 123 && settle(update, counted, post);
            if (keep)
                c.Commit();
            else
                c.Rollback();
            if (!ok) {
                std::fprintf(stderr, "bench_retail: the closing or the settlement failed (Close_Cash %d)\n", closed);
                ++failures;
                break;
            }
            closes.push_back(close);
            updates.push_back(update);
            counts.push_back(counted);
            posts.push_back(post);
            wholes.push_back(update + counted + post);
        }
        line(qPrintable(QStringLiteral("Close_Cash, a station of %1 invoices").arg(s.invoices)),
             QStringLiteral("median %1").arg(ms(median(closes))), "<= 200 ms");
        line("UpdatePos_ShiftVajh + Set_PosShiftCounted + GetPosVajh",
             QStringLiteral("median %1 (%2 + %3 + %4)")
                 .arg(ms(median(wholes)), ms(median(updates)), ms(median(counts)), ms(median(posts))),
             "<= 1 s");
        const QString posted = c.ExecScalar(QStringLiteral("SELECT count(*) FILTER (WHERE WithSaveSanadForosh) || ' of ' || count(*) "
                                                           "FROM dbo.H_Ravudu WHERE PSh_ID = %1")
                                                .arg(shift))
                                   .toString();
        line("invoices posted by the settlement", posted);

        // The closing screen on the shift of 20 stations.
        TFCloseShift f;
        f.resize(1100, 720);
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            std::fprintf(stderr, "bench_retail: the screen was not shown\n");
        f.E_Date->SetDate(DateToFarsiStr(kDay));
        QTest::mouseClick(f.B_Filter, Qt::LeftButton);
        if (!f.MsShift.Locate(QStringLiteral("PSh_ID"), wide)) {
            std::fprintf(stderr, "bench_retail: the shift of %d stations not listed\n", s.stations);
            ++failures;
        }
        std::vector<double> table;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer x;
            x.start();
            f.LoadStations();
            f.repaint();
            QCoreApplication::processEvents();
            table.push_back(bench::Seconds(x));
        }
        line(qPrintable(QStringLiteral("closing screen, the station table (%1 rows)").arg(f.MsStations.RecordCount())),
             QStringLiteral("median %1, worst %2").arg(ms(median(table)), ms(*std::max_element(table.begin(), table.end()))),
             "<= 500 ms");
        if (f.MsStations.RecordCount() != s.stations)
            ++failures;
        if (!dialogs.texts.isEmpty())
            line("dialogs shown", dialogs.texts.join(u" | "));
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_retail: %s\n", qPrintable(e.FullText()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_retail: %s\n", e.what());
        return 1;
    }
    ui::SetModalInterceptor(nullptr);
    return failures ? 1 : 0;
}
