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
// With --year N it measures instead the back office's readers over a year of N retail
// invoices (200,000 for the reference figures) of 1 to 6 lines on S stations and cashiers
// (--year-stations, 5), written set-based on the server (no stock year): usp_RepFactor kind
// 1 for a month and for the year, the range work report (TFRepWork) of one cashier at one
// station for a month and for the year, and the retail invoice viewer (TFRavudu_NE) loading
// one invoice, as an ordinary login with the viewer's and the report's rights.
//
//   build/bin/bench_retail [--goods N] [--moves M] [--invoices K] [--runs R]
//   build/bin/bench_retail --year N [--year-stations S] [--runs R]
//
// Run it through scripts/bench retail (a private cluster with the reference settings);
// Release for figures worth comparing:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/bench retail

#include "BenchDb.h"
#include "BenchScreens.h"
#include "StockYear.h"
#include "branch/UDM_Branch.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UCloseShift.h"
#include "ravudu/URavudu_NE.h"
#include "ravudu/U_RepWork.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "core/UDM0.h"

#include <QLineEdit>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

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
    int yearInvoices = 0, yearStations = 5;   // --year: the retail year's figures instead
    int corrections = 0;                      // --correction N: the correction's figures instead
    bool sharedGoods = false;                 // --shared-goods: every station sells the same six goods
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


// ---- The retail year: N invoices over the Solar year 1403 (2024-03-20 .. 2025-03-20), made
// set-based on the server as the stations would have left them, then the readers of the
// back office over it.

const QDate kYearStart(2024, 3, 20);
constexpr int kYearDays = 366;
constexpr int kYearGoods = 300;

QString code(char prefix, const QString& n) { return QStringLiteral("'%1' || lpad((%2)::text, 2, '0')").arg(QChar::fromLatin1(prefix)).arg(n); }

// The invoices after number `base` and dispatch note `notes`: invoice n (0-based) falls on
// day n * 366 / N from 08:00 spread over fifteen hours, at station and cashier n % S + 1
// (each cashier at his own station), with 1 + n % 6 lines of the year's goods, a line
// discount of 100 on every eighth line, tax 9 %, an addition of 500 on every 25th, paid by a
// cheque line every tenth and in cash on one of two store cash boxes otherwise; each with
// its dispatch note's header.
QStringList yearStatements(int invoices, int stations, int slot, int base, int notes)
{
    const QString n = QStringLiteral("(h.R_Nu - %1 - 1)").arg(base);
    const QString ours = QStringLiteral("h.R_Nu > %1").arg(base);
    return {
        QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) SELECT 'Y' || lpad(g::text, 3, '0'), "
                       "'کالاي ' || g, false, 'I' FROM generate_series(1, %1) g")
            .arg(kYearGoods),
        QStringLiteral("INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Defult_A_Code) SELECT %1, 'ايستگاه ' || s, '101' "
                       "FROM generate_series(1, %2) s")
            .arg(code('Y', QStringLiteral("s")))
            .arg(stations),
        QStringLiteral("INSERT INTO dbo.Cashier (Chr_Code, Chr_Name, Chr_Famil) SELECT %1, 'صندوقدار', 'شماره ' || s "
                       "FROM generate_series(1, %2) s")
            .arg(code('Z', QStringLiteral("s")))
            .arg(stations),
        // The buyer of every invoice: the walk-in customer's account, a party's.
        QStringLiteral("INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Credit) VALUES ('G1', 'مشتري گذري', 0);"
                       "INSERT INTO dbo.Guys_Acc (G_Code, P_Code, Acc_Code) VALUES ('G1', '1020', '10200001')"),
        QStringLiteral("INSERT INTO dbo.Pos_ShiftH (PSh_Code, PSh_Desc, PS_DRowID, ShiftDate, OpentAtDate, OpenAtTime) "
                       "SELECT (SELECT coalesce(max(PSh_Code), 0) FROM dbo.Pos_ShiftH) + d + 1, 'شيفت', %1, date '%2' + d, "
                       "date '%2' + d, '08:00:00' FROM generate_series(0, %3) d")
            .arg(slot)
            .arg(kYearStart.toString(u"yyyy-MM-dd"))
            .arg(kYearDays - 1),
        QStringLiteral(
            "WITH days AS (SELECT d, date '%1' + d AS day, dbo.pdate(date '%1' + d) AS fd, s.PSh_ID FROM generate_series(0, %2) d "
            "  JOIN dbo.Pos_ShiftH s ON s.PS_DRowID = %3 AND s.ShiftDate = date '%1' + d), "
            "inv AS (SELECT n, (n::bigint * %4 / %5)::integer AS d, x.s, x.t FROM generate_series(0, %5 - 1) n, "
            "  LATERAL (SELECT sum((1 + (n + l) % 3) * 1000 * (1 + (n * 7 + l) % 9)) AS s, "
            "  sum(CASE WHEN (n + l) % 8 = 0 THEN 100 ELSE 0 END) AS t FROM generate_series(0, n % 6) l) x), "
            "dated AS (SELECT inv.*, row_number() OVER (PARTITION BY inv.d ORDER BY n) AS k FROM inv) "
            "INSERT INTO dbo.H_Ravudu (R_Nu, R_NuOnDate, R_FDate, R_Date, Cash_Code, Cashier_Code, PSh_ID, Debit_AccCode, SumPrice, "
            "  SumTakhfif, Tot_Af, Tot_Ka, Sum_Tax, UnTakhfif, WithSaveSanadForosh, Nu_Havaleh) "
            "SELECT %6 + n + 1, k, days.fd, days.day + interval '8 hours' + (k - 1) * (54000.0 / ceil(%5 / %4.0)) * interval '1 second', "
            "  %7, %8, days.PSh_ID, '10200001', s, t, CASE WHEN n % 25 = 0 THEN 500 ELSE 0 END, 0, round((s - t) * 0.09), 0, "
            "  false, %9 + n + 1 FROM dated JOIN days ON days.d = dated.d")
            .arg(kYearStart.toString(u"yyyy-MM-dd"))
            .arg(kYearDays - 1)
            .arg(slot)
            .arg(kYearDays)
            .arg(invoices)
            .arg(base)
            .arg(code('Y', QStringLiteral("n % %1 + 1").arg(stations)), code('Z', QStringLiteral("n % %1 + 1").arg(stations)))
            .arg(notes),
        QStringLiteral("INSERT INTO dbo.D_Ravudu (Id_R, A_Code, K_Code, K_Qty1, Price_Ravudu, Sum_Price, Sum_Takhfif) "
                       "SELECT h.R_ID, '101', 'Y' || lpad((1 + (%1 * 13 + l * 7) % %2)::text, 3, '0'), 1 + (%1 + l) % 3, "
                       "1000 * (1 + (%1 * 7 + l) % 9), (1 + (%1 + l) % 3) * 1000 * (1 + (%1 * 7 + l) % 9), "
                       "CASE WHEN (%1 + l) % 8 = 0 THEN 100 ELSE 0 END "
                       "FROM dbo.H_Ravudu h, generate_series(0, %1 % 6) l WHERE %3 ORDER BY h.R_ID, l")
            .arg(n)
            .arg(kYearGoods)
            .arg(ours),
        QStringLiteral("INSERT INTO dbo.D_OU_Ravudu (R_ID, OU_Id, OU_Price) SELECT h.R_ID, o.OU_Id, 500 FROM dbo.H_Ravudu h, "
                       "(SELECT OU_Id FROM dbo.OU WHERE OU_Kind AND OU_Use_Type = 0 ORDER BY OU_Id LIMIT 1) o "
                       "WHERE %1 AND h.Tot_Af > 0")
            .arg(ours),
        QStringLiteral("INSERT INTO dbo.Pos_Vajh (R_Id, PV_kind, PV_DtAcc, PV_Price, PV_Desc, PV_Serial, PV_Jary, PV_Place, PV_Date, "
                       "PV_ShDate) SELECT h.R_ID, CASE WHEN %1 % 10 = 0 THEN 1 ELSE 0 END, "
                       "CASE WHEN %1 % 10 = 0 THEN '10100002' WHEN %1 % 2 = 0 THEN '%2' ELSE '%3' END, "
                       "dbo._RavuduTotal(h.SumPrice, h.UnTakhfif, h.SumTakhfif, h.Sum_Tax, h.Tot_Af, h.Tot_Ka), "
                       "CASE WHEN %1 % 10 = 0 THEN 'چک' ELSE 'نقد' END, CASE WHEN %1 % 10 = 0 THEN (100000 + %1)::text END, "
                       "CASE WHEN %1 % 10 = 0 THEN '1001' END, CASE WHEN %1 % 10 = 0 THEN 'ملت' END, date_trunc('day', h.R_Date), "
                       "CASE WHEN %1 % 10 = 0 THEN h.R_FDate END FROM dbo.H_Ravudu h WHERE %4 ORDER BY h.R_ID")
            .arg(n, qxtest::RetailWorld::kCashAccount, qxtest::RetailWorld::kCashAccount2, ours),
        QStringLiteral("INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items, Taraf_AccCode) "
                       "SELECT h.Nu_Havaleh, 1, 1, h.R_Date, h.R_FDate, 1 + %1 % 6, h.Debit_AccCode FROM dbo.H_Ravudu h WHERE %2")
            .arg(n, ours),
    };
}

struct Timing {
    std::vector<double> v;
    void add(double s) { v.push_back(s); }
    QString text() const
    {
        return QStringLiteral("median %1, worst %2").arg(ms(median(v)), ms(v.empty() ? 0 : *std::max_element(v.begin(), v.end())));
    }
};

int retailYear(qxtest::CompanyWorld& w, const Settings& s)
{
    int failures = 0;
    QElapsedTimer t;
    t.start();
    qxtest::RetailWorld r(w);
    r.Money();
    r.Postings();
    const int slot = r.Slot(QStringLiteral("08:00:00"), QStringLiteral("23:00:00"), kYearStart, kYearStart.addDays(kYearDays - 1));
    db::Connection& c = w.co();
    c.ExecSQL(QStringLiteral("SET work_mem = '256MB'; SET maintenance_work_mem = '1GB'"));
    const int base = c.ExecScalar(QStringLiteral("SELECT coalesce(max(R_Nu), 0) FROM dbo.H_Ravudu")).toInt();
    const int notes = c.ExecScalar(QStringLiteral("SELECT coalesce(max(NuGhabz), 0) FROM dbo.H_Ghabz")).toInt();
    c.StartTransaction();
    for (const QString& sql : yearStatements(s.yearInvoices, s.yearStations, slot, base, notes))
        c.ExecSQL(sql);
    c.Commit();
    c.ExecSQL(QStringLiteral("VACUUM ANALYZE"));
    const db::Result made = c.Execute(QStringLiteral(
        "SELECT (SELECT count(*) FROM dbo.H_Ravudu), (SELECT count(*) FROM dbo.D_Ravudu), (SELECT count(*) FROM dbo.Pos_Vajh), "
        "(SELECT count(*) FROM dbo.H_Ravudu WHERE Cashier_Code = 'Z01' AND Cash_Code = 'Y01')"));
    const QVariantList m = made.rows.value(0);
    line(qPrintable(QStringLiteral("generating the year: %1 invoices, %2 lines, %3 money lines").arg(m.value(0).toString(),
                                                                                                     m.value(1).toString(), m.value(2).toString())),
         QStringLiteral("%1 s").arg(bench::Seconds(t), 0, 'f', 1));
    if (m.value(0).toInt() < s.yearInvoices)
        ++failures;

    // The back office's reader: an ordinary login with the viewer's and the work report's rights.
    const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7021"), {QStringLiteral("920104"), QStringLiteral("800705")});
    w.LoggedIn(QStringLiteral("7021"), {"F_RavuduAccess.FAR_View", "FN_RepKarkerd"});
    c.Disconnect();
    bench::AsUser(c, w.yearDb, login);
    c.Connect();
    line("connected as", c.ExecScalar(QStringLiteral("SELECT current_user")).toString());

    // The month: Ordibehesht 1403, 2024-04-20 .. 2024-05-20.
    const QDate monthFrom(2024, 4, 20), monthTo(2024, 5, 20);
    const auto repFactor = [&](const QString& args, const char* what, const char* target) {
        Timing x;
        qsizetype rows = 0;
        for (int i = 0; i <= s.runs; ++i) {
            QElapsedTimer e;
            e.start();
            const db::Result res = c.Execute(QStringLiteral("SELECT * FROM dbo.usp_RepFactor(FactorKind => 1%1)").arg(args));
            if (i > 0)   // the first run warms the cache
                x.add(bench::Seconds(e));
            rows = res.rows.size();
        }
        line(qPrintable(QStringLiteral("%1 (%2 rows)").arg(QLatin1String(what)).arg(rows)), x.text(), target);
        // The same on the server alone, its rows summed there rather than sent.
        Timing server;
        for (int i = 0; i < s.runs; ++i) {
            QElapsedTimer e;
            e.start();
            c.ExecScalar(QStringLiteral("SELECT sum(f.SumPrice) FROM (SELECT * FROM dbo.usp_RepFactor(FactorKind => 1%1)) f").arg(args));
            server.add(bench::Seconds(e));
        }
        line("  of which the server, its rows not sent", server.text());
    };
    repFactor(QStringLiteral(", AzDate => '%1 00:00', TaDate => '%2 23:59:59'")
                  .arg(monthFrom.toString(u"yyyy-MM-dd"), monthTo.toString(u"yyyy-MM-dd")),
              "usp_RepFactor kind 1, one month", "<= 300 ms");
    repFactor(QString(), "usp_RepFactor kind 1, the whole year", "<= 2 s");

    // The range report of cashier Z01 at station Y01.
    {
        TFRepWork f(nullptr, TWorkReport::Range);
        f.resize(1100, 720);
        f.show();
        QCoreApplication::processEvents();
        f.L_Cashier->hidePopup();
        f.L_Cash->hidePopup();
        f.L_Cashier->SetKeyValue(QStringLiteral("Z01"));
        f.L_Cash->SetKeyValue(QStringLiteral("Y01"));
        const auto range = [&](QDate from, QDate to, const char* what, const char* target) {
            f.E_Azdate->SetDate(DateToFarsiStr(from));
            f.E_TaDate->SetDate(DateToFarsiStr(to));
            Timing x;
            for (int i = 0; i <= s.runs; ++i) {
                QElapsedTimer e;
                e.start();
                QTest::mouseClick(f.B_Compute, Qt::LeftButton);
                f.repaint();
                QCoreApplication::processEvents();
                if (i > 0)
                    x.add(bench::Seconds(e));
            }
            line(qPrintable(QStringLiteral("%1 (%2 invoices)").arg(QLatin1String(what)).arg(f.MsList.RecordCount())), x.text(), target);
            if (f.MsList.RecordCount() == 0)
                ++failures;
        };
        range(monthFrom, monthTo, "range report, one cashier at one station, one month", "<= 300 ms");
        range(kYearStart, kYearStart.addDays(kYearDays - 1), "range report, one cashier at one station, the year", "<= 2 s");
    }

    // The viewer: 20 invoices across the year, each typed and Enter.
    {
        TFDM_Branch branch;
        FDM_Branch = &branch;
        SetInstallationValue(&TInstallation::BranchMode, false);
        TFRavudu_NE f;
        f.resize(1100, 720);
        f.show();
        QCoreApplication::processEvents();
        Timing x;
        int shown = 0;
        for (int i = 0; i <= 20; ++i) {
            const int number = base + 1 + int((qint64(s.yearInvoices - 1) * i) / 20);
            f.Edit1->setFocus();
            f.Edit1->selectAll();
            QTest::keyClicks(f.Edit1, QString::number(number));
            QElapsedTimer e;
            e.start();
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            f.repaint();
            QCoreApplication::processEvents();
            const double took = bench::Seconds(e);
            if (f.Showing() && f.R_Nu == number)
                ++shown;
            if (i > 0)
                x.add(took);
        }
        line(qPrintable(QStringLiteral("retail invoice viewer, one invoice loaded (%1 of 21 shown)").arg(shown)), x.text(), "<= 50 ms");
        if (shown != 21)
            ++failures;
        FDM_Branch = nullptr;
    }
    return failures;
}

// ---- The correction of a retail invoice (--correction N): 8 stations, each with N invoices
// of 6 lines issued through the fixture; each corrected as the back office does: the copy
// and its receipt, one line changed, then what is timed: the payment form's writes (the
// receipt's lines emptied, three cash lines on the three store cash boxes, a card
// deduction through its routine and its kind-4 line, the headers dated) and
// Correction_F_Store, one transaction. One session on one station's invoices, then 8
// sessions at once, each on its own station's, counting deadlocks. Then the settlement of
// a station holding one corrected invoice, and one code scanned into the viewer's
// correction to the refreshed line and footer.

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}
QString spread(const std::vector<double>& v)
{
    return QStringLiteral("p50 %1, p95 %2 (%3 corrections)").arg(ms(percentile(v, 0.5)), ms(percentile(v, 0.95))).arg(v.size());
}

// One correction of invoice nu on the session's connection; the seconds of its timed part,
// or -1 when a step refused.
double correctOnce(db::Connection& c, int nu, const QString& ch, const QString& chr, const QString& card)
{
    const int tmp = c.ExecuteValue(QStringLiteral("SELECT dbo.Create_View_Ravudu($1, $2, $3, 0)"), {nu, ch, chr}).toInt();
    if (tmp <= 0)
        return -1;
    const int vajh = c.ExecuteValue(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_VajhPOS($1, $2, $3)"), {tmp, ch, chr}).toInt();
    if (vajh <= 0)
        return -1;
    c.Execute(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = K_Qty1 + 1 WHERE Id = $1 AND RowID = "
                             "(SELECT min(RowID) FROM dbo.TmpDFactor WHERE Id = $1)"),
              {tmp});
    const double payable = c.ExecuteValue(QStringLiteral("SELECT Tot_Price FROM dbo.TmpHFactor WHERE Id = $1"), {tmp}).toDouble();
    const double cardPart = 1000, third = std::floor((payable - cardPart) / 3);
    const QString boxes[] = {qxtest::RetailWorld::kCashAccount, qxtest::RetailWorld::kCashAccount2, kBox3};
    QElapsedTimer x;
    x.start();
    c.StartTransaction();
    c.ExecuteValue(QStringLiteral("SELECT dbo.Clear_RavuduCorrectionMoney($1)"), {vajh});
    for (int i = 0; i < 3; ++i) {
        const double amount = i == 2 ? payable - cardPart - 2 * third : third;
        c.Execute(QStringLiteral("SELECT return_value FROM dbo.N_TmpVajh_Record(V_Id => $1, V_kind => '0', V_Price => $2, "
                                 "V_Date => '2024-05-10', Se_Acc => $3, Dt_Acc => $4)"),
                  {vajh, amount, qxtest::RetailWorld::kCashAccount, boxes[i]});
    }
    const db::Result deduction =
        c.Execute(QStringLiteral("SELECT TA_NU, return_value FROM dbo.GCard_NewAction(CardSN => $1, TA_Value => $2)"), {card, cardPart});
    if (deduction.rows.isEmpty() || deduction.rows[0][1].toInt() != 1) {
        c.Rollback();
        return -1;
    }
    c.Execute(QStringLiteral("SELECT return_value FROM dbo.N_TmpVajh_Record(V_Id => $1, V_kind => '4', V_No => $2, V_Price => $3, "
                             "V_Date => '2024-05-10', Ch_UserCode => $4, Se_Acc => $5, Dt_Acc => $5)"),
              {vajh, card, cardPart, deduction.rows[0][0].toString(), qxtest::RetailWorld::kCashAccount});
    c.Execute(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = '2024-05-10' WHERE Id = $1"), {tmp});
    c.Execute(QStringLiteral("UPDATE dbo.TmpHVajh SET Tarikh_Vajh = '2024-05-10', Note_Vajh = 'وجه فاکتور' WHERE Id_Vajh = $1"), {vajh});
    const int code = c.ExecuteValue(QStringLiteral("SELECT dbo.Correction_F_Store($1, $2, $3)"), {nu, tmp, vajh}).toInt();
    if (code != 0) {
        c.Rollback();
        std::fprintf(stderr, "bench_retail: Correction_F_Store %d\n", code);
        c.ExecuteValue(QStringLiteral("SELECT dbo.Drop_RavuduCorrection($1, $2)"), {tmp, vajh});
        return -1;
    }
    c.Commit();
    return bench::Seconds(x);
}

int correctionBench(qxtest::CompanyWorld& w, const Settings& s)
{
    int failures = 0;
    QElapsedTimer t;
    t.start();
    qxtest::RetailWorld r(w);
    r.Money();
    r.Postings();
    constexpr int kStations = 8;
    w.year(QStringLiteral(
               "UPDATE dbo.KalaId SET CtrMojodi = false, K_PrRe = 1000 WHERE K_Code IN ('R1', 'R2', 'R3');"
               "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_PrRe) VALUES "
               "('R4', 'کالاي چهار', false, 'I', 1000), ('R5', 'کالاي پنج', false, 'I', 1000), ('R6', 'کالاي شش', false, 'I', 1000);"
               "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'R4'), ('101', 'R5'), ('101', 'R6');"
               "UPDATE dbo.AnbarID SET CtrlMojodi = false WHERE A_Code = '101';"
               "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'صندوق سوم');"
               "INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('803', 'صندوق سوم', '%1');"
               "INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('%1', 'صندوق سوم');"
               "INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Defult_A_Code) SELECT 'T' || lpad(n::text, 2, '0'), 'ايستگاه ' || n, '101' "
               "  FROM generate_series(1, %2) n;"
               "INSERT INTO dbo.Cashier (Chr_Code, Chr_Name, Chr_Famil) SELECT 'D' || lpad(n::text, 2, '0'), 'صندوقدار', "
               "  'شماره ' || n FROM generate_series(1, %2) n;"
               "INSERT INTO dbo.GCard (CardSn, LastValue) SELECT 'CARD-T' || lpad(n::text, 2, '0'), 1000000000 "
               "  FROM generate_series(1, %2) n;"
               // Each station's own six goods (the stations sell apart; see --shared-goods).
               "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_PrRe) "
               "  SELECT 'B' || s || l, 'کالاي ' || s || '-' || l, false, 'I', 1000 FROM generate_series(0, %2) s, generate_series(1, 6) l;"
               "INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT '101', 'B' || s || l FROM generate_series(0, %2) s, generate_series(1, 6) l;")
               .arg(kBox3)
               .arg(kStations));
    const int shift = r.Shift(r.Slot(QStringLiteral("08:00:00"), QStringLiteral("23:00:00")), kDay);
    // Each station's invoices (list 0 and list 1 both station T01's): 6 lines of 6 goods, in cash.
    QList<QList<int>> numbers(kStations + 1);
    const char* goods[] = {"R1", "R2", "R3", "R4", "R5", "R6"};
    for (int st = 0; st <= kStations; ++st) {
        const QString code = QStringLiteral("%1").arg(std::max(st, 1), 2, 10, QLatin1Char('0'));
        for (int i = 0; i < s.corrections; ++i) {
            qxtest::RetailWorld::Invoice inv{.shift = shift, .station = QStringLiteral("T") + code,
                                             .cashier = QStringLiteral("D") + code, .date = kDay};
            double total = 0;
            for (int l = 0; l < 6; ++l) {
                const double qty = 1 + (i + l) % 3, price = 1000 * (1 + (i * 7 + l) % 9);
                inv.lines.append({s.sharedGoods ? QString::fromLatin1(goods[l]) : QStringLiteral("B%1%2").arg(st).arg(l + 1), qty, price});
                total += qty * price;
            }
            inv.cash = total;
            const int rId = r.Issue(inv);
            numbers[st] << w.yearValue(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId)).toInt();
        }
    }
    w.co().ExecSQL(QStringLiteral("VACUUM ANALYZE"));
    line(qPrintable(QStringLiteral("issuing %1 invoices of 6 lines through the fixture").arg((kStations + 1) * s.corrections)),
         QStringLiteral("%1 s").arg(bench::Seconds(t), 0, 'f', 1));

    // The back office's clerk: an ordinary login with the correction's right.
    const bench::UserLogin login = bench::MakeUser(w.co(), QStringLiteral("7022"), {QStringLiteral("920102")});
    auto session = [&](db::Connection& c) {
        bench::AsUser(c, w.yearDb, login);
        c.Connect();
    };

    // One session: station T01's invoices (the list 0).
    {
        db::Connection c;
        session(c);
        line("connected as", c.ExecScalar(QStringLiteral("SELECT current_user")).toString());
        std::vector<double> one;
        int refused = 0;
        for (int nu : std::as_const(numbers[0])) {
            const double d = correctOnce(c, nu, QStringLiteral("T01"), QStringLiteral("D01"), QStringLiteral("CARD-T01"));
            if (d < 0)
                ++refused;
            else
                one.push_back(d);
        }
        line("correction, 6 lines, 3 cash boxes and a card, one session", spread(one), "p95 <= 100 ms");
        if (refused) {
            line("corrections refused", QString::number(refused));
            ++failures;
        }
    }
    // Eight sessions at once, each on its own station's invoices.
    {
        std::mutex m;
        std::vector<double> all;
        std::atomic<int> deadlocks{0}, refused{0}, errors{0};
        std::vector<std::thread> workers;
        for (int st = 1; st <= kStations; ++st)
            workers.emplace_back([&, st] {
                db::Connection c;
                session(c);
                const QString code = QStringLiteral("%1").arg(st, 2, 10, QLatin1Char('0'));
                std::vector<double> mine;
                for (int nu : std::as_const(numbers[st])) {
                    try {
                        const double d = correctOnce(c, nu, QStringLiteral("T") + code, QStringLiteral("D") + code,
                                                     QStringLiteral("CARD-T") + code);
                        if (d < 0)
                            ++refused;
                        else
                            mine.push_back(d);
                    } catch (const db::Error& e) {
                        if (c.InTransaction())
                            c.Rollback();
                        if (e.SqlState() == u"40P01")
                            ++deadlocks;
                        else {
                            ++errors;
                            std::fprintf(stderr, "bench_retail: %s\n", qPrintable(e.FullText()));
                        }
                    }
                }
                const std::lock_guard<std::mutex> hold(m);
                all.insert(all.end(), mine.begin(), mine.end());
            });
        for (std::thread& th : workers)
            th.join();
        line("correction, 8 sessions at once on 8 stations", spread(all), "p95 <= 100 ms");
        line("deadlocks / refused / errors",
             QStringLiteral("%1 / %2 / %3").arg(deadlocks.load()).arg(refused.load()).arg(errors.load()), "0");
        if (deadlocks || refused || errors)
            ++failures;
    }
    // The voucher: the settlement of a station holding one corrected invoice (a shift of its
    // own), in a transaction rolled back each run.
    {
        db::Connection& c = w.co();
        const int own = r.Shift(r.Slot(QStringLiteral("08:00:00"), QStringLiteral("23:00:00"), QDate(2024, 5, 11), QDate(2024, 5, 11)),
                                QDate(2024, 5, 11));
        qxtest::RetailWorld::Invoice inv{.shift = own, .date = QDate(2024, 5, 11)};
        for (int l = 0; l < 6; ++l)
            inv.lines.append({QString::fromLatin1(goods[l]), 2, 1500});
        inv.cash = 18000;
        const int nu = w.yearValue(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = %1").arg(r.Issue(inv))).toInt();
        {
            db::Connection u;
            session(u);
            if (correctOnce(u, nu, QStringLiteral("S1"), QStringLiteral("C1"), QStringLiteral("CARD-T01")) < 0)
                ++failures;
        }
        std::vector<double> settle;
        for (int i = 0; i < std::max(s.runs, 20); ++i) {
            c.StartTransaction();
            QElapsedTimer x;
            x.start();
            const int closed = c.ExecScalar(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(own)).toInt();
            c.ExecScalar(QStringLiteral("SELECT dbo.UpdatePos_ShiftVajh('S1', 'C1', %1)").arg(own));
            c.ExecScalar(QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C1', array_agg(Cs_AccCode ORDER BY Cs_AccCode), "
                                        "array_agg(SysFinalValue ORDER BY Cs_AccCode)) FROM dbo.Pos_ShiftVajh "
                                        "WHERE PSh_HID = %1 AND Ch_Code = 'S1' AND Chr_Code = 'C1'")
                             .arg(own));
            const int posted = c.ExecScalar(QStringLiteral("SELECT return_value FROM dbo.GetPosVajh('S1', 'C1', %1, 0)").arg(own)).toInt();
            const double d = bench::Seconds(x);
            c.Rollback();
            if (closed != 123 || posted != 1) {
                std::fprintf(stderr, "bench_retail: the settlement of the corrected invoice failed (%d, %d)\n", closed, posted);
                ++failures;
                break;
            }
            settle.push_back(d);
        }
        line("settlement of a station holding one corrected invoice (its voucher)",
             QStringLiteral("p50 %1, p95 %2").arg(ms(percentile(settle, 0.5)), ms(percentile(settle, 0.95))), "p95 <= 100 ms");
    }
    // One code scanned into the viewer's correction: to the refreshed line and footer.
    {
        db::Connection& c = w.co();
        c.Disconnect();
        bench::AsUser(c, w.yearDb, login);
        c.Connect();
        w.LoggedIn(QStringLiteral("7022"), {"F_RavuduAccess.FAR_Edit"});
        FDM1->BuildGoodsLookupSql();
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
        FDM0->ThisYearIsActive = true;
        TFDM_Branch branch;
        FDM_Branch = &branch;
        SetInstallationValue(&TInstallation::BranchMode, false);
        auto* f = new TFRavudu_NE;
        f->resize(1100, 720);
        f->show();
        QCoreApplication::processEvents();
        f->ViewRetailInvoice(numbers[1].last());
        f->StartCorrection();
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("101"));
        emit f->cxLookupAnbar->Chosen();
        Timing x;
        const int before = f->MsKala.Active() ? f->MsKala.RecordCount() : 0;
        for (int i = 0; i <= 50; ++i) {
            f->Ed_SearchKala->setFocus();
            f->Ed_SearchKala->setText(s.sharedGoods ? QString::fromLatin1(goods[i % 6]) : QStringLiteral("B1%1").arg(i % 6 + 1));
            QElapsedTimer e;
            e.start();
            QTest::keyClick(f->Ed_SearchKala, Qt::Key_Return);
            f->repaint();
            QCoreApplication::processEvents();
            if (i > 0)
                x.add(bench::Seconds(e));
        }
        const bool same = f->Correcting() && before == 6 && f->MsKala.RecordCount() == 6;
        line(qPrintable(QStringLiteral("one code scanned to the refreshed line and footer (%1)").arg(same ? "6 lines grew" : "FAILED")),
             x.text(), "<= 50 ms");
        if (!same)
            ++failures;
        delete f;
        FDM_Branch = nullptr;
    }
    return failures;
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
        else if (a[i] == u"--year")
            s.yearInvoices = int(next());
        else if (a[i] == u"--year-stations")
            s.yearStations = int(next());
        else if (a[i] == u"--correction")
            s.corrections = int(next());
        else if (a[i] == u"--shared-goods")
            s.sharedGoods = true;
        else {
            std::fprintf(stderr, "usage: bench_retail [--goods N] [--moves M] [--invoices K] [--runs R] | [--year N [--year-stations S]] "
                                 "[--runs R] | --correction N [--shared-goods]\n");
            return 2;
        }
    }
    if (s.year.goods < 100 || s.year.moves < 1000 || s.invoices < 20) {
        std::fprintf(stderr, "bench_retail: at least 100 goods, 1000 movements and 20 invoices\n");
        return 2;
    }
    if (s.yearInvoices && (s.yearInvoices < 1000 || s.yearStations < 1 || s.yearStations > 99)) {
        std::fprintf(stderr, "bench_retail: a year of at least 1000 invoices on 1 to 99 stations\n");
        return 2;
    }
    if (!bench::ClusterGiven("bench_retail"))
        return 2;
    bench::AnswerDialogs dialogs;
    ui::SetModalInterceptor(&dialogs);
    int failures = 0;
    try {
        qxtest::CompanyWorld w(QStringLiteral("bench_retail"));
        if (s.corrections > 0) {
            failures = correctionBench(w, s);
            if (!dialogs.texts.isEmpty())
                line("dialogs shown", dialogs.texts.join(u" | "));
            ui::SetModalInterceptor(nullptr);
            return failures ? 1 : 0;
        }
        if (s.yearInvoices) {
            failures = retailYear(w, s);
            if (!dialogs.texts.isEmpty())
                line("dialogs shown", dialogs.texts.join(u" | "));
            ui::SetModalInterceptor(nullptr);
            return failures ? 1 : 0;
        }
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
