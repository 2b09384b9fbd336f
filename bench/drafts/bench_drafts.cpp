// Sales orders over the stock reference year (bench/common/StockYear: 60,000 goods, 10
// warehouses, 3,000,000 movements by default) with 2,000 parties and 30,000 sales orders of
// five lines each, 10,000 of them open and 20,000 converted, dated over the last 300 days,
// plus a few open orders of 20 lines. As an ordinary user's login (the sale's and the
// order list's rights) it measures, on the offscreen platform:
//   - the order list (TFListCDF) from F5 to the filled grid, with the default filters (open
//     orders of the year: every open order), median and worst of ten;
//   - converting a 20-line order and issuing it as a sale invoice: F2 in the list to the
//     invoice window filled (CDF_Draft with the party's balance and the shortage offer),
//     then Ctrl+S to the issue's message (profit, tax and awards, the shortage check,
//     Sodore_F_FO with its voucher and dispatch note, the order marked converted); every
//     dialog answered at once; each step's share, and the server functions' own times from
//     pg_stat_user_functions.
//
//   build/bin/bench_drafts [--goods N] [--moves M] [--orders K] [--runs R]
//
// Run it through scripts/bench drafts (a private cluster with the reference settings);
// Release for figures worth comparing:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/bench drafts

#include "BenchDb.h"
#include "BenchScreens.h"
#include "StockYear.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "drafts/UListCDF.h"
#include "invoices/UFactor.h"
#include "invoices/UInvoiceKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "tests/company/CompanyWorld.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Settings {
    bench::StockYearSize year;
    int orders = 30000, runs = 10, big = 5;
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

// Parties, their accounts under a heading of the small chart, and the orders: the first
// third of every three open, dated over the last 300 days up to today; five lines of goods
// held in the order's warehouse; and `big` open orders of 20 lines, the newest numbers.
void orders(qxtest::CompanyWorld& w, const Settings& s)
{
    w.year(QStringLiteral(
               "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1020', 'بدهکاران') ON CONFLICT DO NOTHING;"
               "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) "
               "SELECT '1020' || lpad(p::text, 4, '0'), 'مشتری ' || p FROM generate_series(1, 2000) p;"
               "INSERT INTO dbo.Guys (Guy_Code, G_Name, Tel) SELECT 'P' || lpad(p::text, 4, '0'), 'مشتری ' || p, '021-' || p "
               "FROM generate_series(1, 2000) p;"
               "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) SELECT 'P' || lpad(p::text, 4, '0'), '1020' || lpad(p::text, 4, '0'), "
               "'1020' FROM generate_series(1, 2000) p;"
               "INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Tarikh_Draft, D_Tarikh, Draft_ShDate, Draftt_AccCode, Exporter, "
               "                         Items, Sum_Price, Tot_Price, NextStatusKind, NuLastStatus) "
               "SELECT 2, 0, n, d, d, dbo.pdate(d), '1020' || lpad((1 + n % 2000)::text, 4, '0'), "
               "       (ARRAY['APP', 'WEB', 'APK'])[1 + n % 3], 5, 0, 0, "
               "       CASE WHEN n % 3 = 0 THEN NULL ELSE 'FO' END, CASE WHEN n % 3 = 0 THEN NULL ELSE n END "
               "FROM (SELECT n, date_trunc('day', localtimestamp) - ((%1 - n) * 300 / %1) * interval '1 day' "
               "             + (n % 600) * interval '1 minute' AS d FROM generate_series(1, %1) n) x;"
               "INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price, Takhfif, Hazineh, Tax, K_Duty, K_Profit) "
               "SELECT h.Id, '101', 'K' || lpad((1 + (h.NuDraft * 37 + j * 7919) % %2)::text, 6, '0'), 1 + j, 0, 0, 1000 * (1 + j), "
               "       0, 0, 0, 0, 0 "
               "FROM dbo.H_Draft h, generate_series(0, 4) j WHERE h.D_Kind = 2;"
               "UPDATE dbo.H_Draft h SET Sum_Price = x.s, Tot_Price = x.s "
               "FROM (SELECT Id, sum(K_Qty1 * Price) AS s FROM dbo.D_Draft GROUP BY Id) x WHERE x.Id = h.Id;")
               .arg(s.orders)
               .arg(s.year.goods));
    // The 20-line orders: goods held in warehouse 101, one party each.
    w.year(QStringLiteral(
               "WITH h AS (INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Tarikh_Draft, D_Tarikh, Draft_ShDate, Draftt_AccCode, "
               "                                    Exporter, Items, Sum_Price, Tot_Price) "
               "           SELECT 2, 0, %1 + b, localtimestamp, localtimestamp, dbo.pdate(localtimestamp), "
               "                  '1020' || lpad((100 + b)::text, 4, '0'), 'APP', 20, 0, 0 FROM generate_series(1, %2) b "
               "           RETURNING Id, NuDraft) "
               "INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price, Takhfif, Hazineh, Tax, K_Duty, K_Profit) "
               "SELECT h.Id, '101', 'K' || lpad((1 + (h.NuDraft * 101 + j * 211) % 5000)::text, 6, '0'), 1, 0, 0, 5000, 0, 0, 0, 0, 0 "
               "FROM h, generate_series(0, 19) j;"
               "UPDATE dbo.H_Draft h SET Sum_Price = x.s, Tot_Price = x.s "
               "FROM (SELECT Id, sum(K_Qty1 * Price) AS s FROM dbo.D_Draft GROUP BY Id) x WHERE x.Id = h.Id AND h.NuDraft > %1;")
               .arg(s.orders)
               .arg(s.big));
}

// The program's error log of the run (the world keeps it in its folder).
QString worldLog(qxtest::CompanyWorld& w)
{
    QFile f(w.tmp.filePath(QStringLiteral("world.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).right(3000) : QString();
}

} // namespace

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
        else if (a[i] == u"--orders")
            s.orders = int(next());
        else if (a[i] == u"--runs")
            s.runs = std::max(1, int(next()));
        else {
            std::fprintf(stderr, "usage: bench_drafts [--goods N] [--moves M] [--orders K] [--runs R]\n");
            return 2;
        }
    }
    if (s.year.goods < 5000 || s.year.moves < 1000 || s.orders < 300) {
        std::fprintf(stderr, "bench_drafts: at least 5000 goods, 1000 movements and 300 orders\n");
        return 2;
    }
    if (!bench::ClusterGiven("bench_drafts"))
        return 2;
    bench::AnswerDialogs dialogs;
    dialogs.answer = mrNo;
    ui::SetModalInterceptor(&dialogs);
    int failures = 0;
    try {
        qxtest::CompanyWorld w(QStringLiteral("bench_drafts"));
        w.Chart();
        QElapsedTimer t;
        t.start();
        w.co().ExecSQL(QStringLiteral("SET work_mem = '256MB'; SET maintenance_work_mem = '1GB'"));
        w.co().ExecSQL(bench::StockYearMovements(s.year));
        w.co().ExecSQL(bench::StockYearTotals());
        orders(w, s);
        // Invoices post in summary: the kinds' general accounts of the small chart.
        w.Option(QStringLiteral("Collaps = true"));
        w.co().ExecSQL(QStringLiteral("VACUUM ANALYZE"));
        line("generating the year and the orders", QStringLiteral("%1 s").arg(bench::Seconds(t), 0, 'f', 1));
        w.co().ExecSQL(QStringLiteral("ALTER DATABASE %1 SET track_functions = 'pl'").arg(w.yearDb));

        // The clerk: an ordinary login with the sale's right, the list's and the invoice
        // kinds' rights in the program.
        const bench::UserLogin login = bench::MakeUser(w.co(), QStringLiteral("7010"), {QStringLiteral("101001")});
        w.LoggedIn(QStringLiteral("7010"), {"F_ConvertOrderToFactor", "F_FoOrder"});
        for (TInvoiceKind k : invoice_kind::kAll)
            invoice_kind::Rights(k, UserAccess) = AccessToAmaliat::All();
        db::Connection& c = w.co();
        c.Disconnect();
        bench::AsUser(c, w.yearDb, login);
        c.Connect();
        // The station's default warehouse, which the orders' goods are held in (without one
        // the invoice window reads the goods of every warehouse).
        SetCompanyOption(&TCompanyOptions::Def_A_Code, QStringLiteral("101"));
        SetCompanyOption(&TCompanyOptions::RepBuySale_BdateKind, QStringLiteral("DA"));
        SetCompanyOption(&TCompanyOptions::RepBuySale_DayAgo, 365);
        FDM1->BuildGoodsLookupSql();
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();

        TFListCDF f(nullptr);
        f.resize(1100, 720);
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            std::fprintf(stderr, "bench_drafts: the list was not shown\n");
        std::vector<double> list;
        for (int i = 0; i < s.runs; ++i) {
            QApplication::setActiveWindow(&f);
            f.cxGrid7->setFocus();
            QElapsedTimer r;
            r.start();
            QTest::keyClick(f.cxGrid7, Qt::Key_F5);
            QCoreApplication::processEvents();
            list.push_back(bench::Seconds(r));
        }
        line(qPrintable(QStringLiteral("order list, F5 to the filled grid (%1 orders listed)").arg(f.MsOrders.RecordCount())),
             QStringLiteral("median %1, worst %2").arg(ms(median(list)), ms(*std::max_element(list.begin(), list.end()))),
             "<= 100 ms");

        // What the conversion spends on the invoice window itself: one opened empty, with
        // the default warehouse and without one; and the goods list its first look-up reads
        // (the default warehouse's).
        std::vector<double> firstLookUp;
        int listed = 0;
        for (const QString& warehouse : {QStringLiteral("101"), QString()}) {
            SetCompanyOption(&TCompanyOptions::Def_A_Code, warehouse);
            std::vector<double> open;
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer r;
                r.start();
                auto* inv = new TFFactor(nullptr, TFactorOpen{Type_Factors::F_Fo, AnswerCalledResidVajhFromAnotherForm::A_Yes});
                inv->show();
                QCoreApplication::processEvents();
                open.push_back(bench::Seconds(r));
                if (!warehouse.isEmpty()) {
                    QElapsedTimer l;
                    l.start();
                    inv->EnsureWarehouseGoods();
                    firstLookUp.push_back(bench::Seconds(l));
                    listed = FDM1->MsKalaExits.RecordCount();
                }
                dialogs.answer = mrNo;
                inv->close();
                delete inv;
                QCoreApplication::processEvents();
            }
            line(warehouse.isEmpty() ? "the sale invoice window opened empty, no default warehouse"
                                     : "the sale invoice window opened empty, default warehouse",
                 QStringLiteral("median %1").arg(ms(median(open))));
        }
        line("the goods list of the first look-up, default warehouse",
             QStringLiteral("median %1 (%2 goods rows read)").arg(ms(median(firstLookUp))).arg(listed));
        SetCompanyOption(&TCompanyOptions::Def_A_Code, QStringLiteral("101"));

        // Conversion and issue of the 20-line orders, the newest first.
        std::vector<double> convert, issue, whole;
        db::Connection admin;
        bench::Superuser(admin, w.yearDb);
        admin.Connect();
        admin.ExecSQL(QStringLiteral("SELECT pg_stat_reset()"));
        int issued = 0;
        for (int b = 0; b < s.big; ++b) {
            const int number = s.orders + s.big - b;
            if (!f.MsOrders.Locate(QStringLiteral("NuDraft"), number)) {
                std::fprintf(stderr, "bench_drafts: order %d not listed\n", number);
                ++failures;
                break;
            }
            dialogs.answer = mrNo;
            QApplication::setActiveWindow(&f);
            f.cxGrid7->setFocus();
            QElapsedTimer r;
            r.start();
            QTest::keyClick(f.cxGrid7, Qt::Key_F2);
            QCoreApplication::processEvents();
            const double converted = bench::Seconds(r);
            TFFactor* inv = f.Invoice;
            if (!inv) {
                std::fprintf(stderr, "bench_drafts: no invoice window (%s)\n%s\n", qPrintable(dialogs.texts.join(u" | ")),
                             qPrintable(worldLog(w)));
                ++failures;
                break;
            }
            inv->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
            dialogs.answer = mrOk;
            const qsizetype before = dialogs.texts.size();
            QApplication::setActiveWindow(inv);
            inv->cxTextEdit1->setFocus();
            QElapsedTimer r2;
            r2.start();
            QTest::keyClick(inv->cxTextEdit1, Qt::Key_S, Qt::ControlModifier);
            QCoreApplication::processEvents();
            const double issuing = bench::Seconds(r2);
            const bool done = admin.ExecScalar(QStringLiteral("SELECT NextStatusKind = 'FO' FROM dbo.H_Draft WHERE D_Kind = 2 AND NuDraft = %1")
                                                   .arg(number))
                                  .toBool();
            if (b == 0)
                line("dialogs of the issue", dialogs.texts.mid(before).join(u" | "));
            if (!done) {
                std::fprintf(stderr, "bench_drafts: order %d not converted (%s)\n%s\n", number,
                             qPrintable(dialogs.texts.join(u" | ")), qPrintable(worldLog(w)));
                ++failures;
                if (f.Invoice)
                    f.Invoice->close();
                QCoreApplication::processEvents();
                continue;
            }
            ++issued;
            convert.push_back(converted);
            issue.push_back(issuing);
            whole.push_back(converted + issuing);
            QTest::qWait(20);
        }
        line(qPrintable(QStringLiteral("20-line order converted and issued (%1 of %2)").arg(issued).arg(s.big)),
             QStringLiteral("median %1 (F2 to the filled invoice %2, Ctrl+S to the issue %3)")
                 .arg(ms(median(whole)), ms(median(convert)), ms(median(issue))),
             "<= 300 ms");
        // The server functions' own shares, per conversion and issue.
        c.Disconnect();
        QThread::msleep(1200);
        admin.ExecSQL(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        const db::Result fns = admin.Execute(
            QStringLiteral("SELECT funcname, calls, total_time, self_time FROM pg_stat_user_functions "
                           "ORDER BY total_time DESC LIMIT 12"));
        for (const auto& r : fns.rows) {
            const double n = std::max(1, issued);
            line(qPrintable(QStringLiteral("  server: %1 (%2 calls a document)").arg(r[0].toString()).arg(r[1].toDouble() / n, 0, 'f', 1)),
                 QStringLiteral("total %1, own %2").arg(ms(r[2].toDouble() / 1000 / n), ms(r[3].toDouble() / 1000 / n)));
        }
        if (issued < s.big)
            ++failures;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_drafts: %s\n", qPrintable(e.FullText()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_drafts: %s\n", e.what());
        return 1;
    }
    ui::SetModalInterceptor(nullptr);
    return failures ? 1 : 0;
}
