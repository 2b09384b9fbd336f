// The goods management screen over many goods: a fiscal-year database built by the
// program's own scripts, 100,000 goods in 100 sections of 10 groups, a tenth of them from
// an outside supplier, every one held in warehouse 101 (stock 0 to 49). It measures
// opening the screen's list (TFKala: the goods with their unit, section, group and
// supplier), its local name search for each keystroke of a word typed into the name box,
// opening the shared goods list of one warehouse (TFDM1::OpenKalaList on MsKalaExits, the
// invoices' list), and the goods choice over that list (TFSearchKala): the side panel's
// filter reading it again (F6 with a group, with a stock comparison, F5 clearing), the two
// filter boxes and the name box per keystroke, and the two sorting keys on the rows read.
//
//   build/bin/bench_goods [--goods N]
//
// The server is the test cluster's superuser (QX_TEST_PGSOCKET, QX_TEST_PGPORT,
// QX_TEST_PGSUPERUSER, as `qx_dbtool start` prints them); the database qx_bench_goods is
// made again at each run. Build it Release for figures worth comparing.

#include "BenchDb.h"
#include "core/UDM1.h"
#include "core/USession.h"
#include "goods/UKala.h"
#include "goods/search/USearchKala.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/db/Query.h"
#include "platform/db/Scripts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdio>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_goods");

void goods(db::Connection& c, int n)
{
    c.ExecSQL(QStringLiteral(
                  "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد'), (2, 'کیلوگرم');"
                  "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) SELECT g::text, 'گروه ' || g, 1 FROM generate_series(10, 19) g;"
                  "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) "
                  "SELECT g::text || lpad(s::text, 3, '0'), 'بخش ' || g || '-' || s, g::text, 2 "
                  "FROM generate_series(10, 19) g CROSS JOIN generate_series(1, 10) s;"
                  "INSERT INTO dbo.BoExhibitors (ExhCode, ExhName) SELECT e, 'تامین کننده ' || e FROM generate_series(1, 20) e;"
                  "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار مرکزی') ON CONFLICT DO NOTHING;"
                  "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode, K_ProviderKind, K_ProviderCode, K_PrRe) "
                  "SELECT x.sec || '-' || lpad(k::text, 8, '0'), "
                  "       (ARRAY['پیچ', 'مهره', 'لامپ', 'کابل', 'کلید', 'پریز', 'قابلمه', 'بشقاب'])[k % 8 + 1] || ' مدل ' || k, "
                  "       x.sec, 1 + k % 2, 'U' || k, (6260000000000 + k)::text, "
                  "       CASE WHEN k % 10 = 0 THEN 'E' ELSE 'I' END, CASE WHEN k % 10 = 0 THEN k % 20 + 1 END, k % 997 * 1000 "
                  "FROM generate_series(1, %1) k CROSS JOIN LATERAL (SELECT (10 + k % 10)::text || lpad((k / 10 % 10 + 1)::text, 3, '0') AS sec) x;"
                  "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) SELECT '101', K_Code, right(K_Code, 2)::integer % 50 FROM dbo.KalaId;")
                  .arg(n));
}

template <class F>
double best(F f, int times = 3)
{
    double b = 1e9;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        b = qMin(b, bench::Seconds(t));
    }
    return b;
}

// A word typed letter by letter into a box of the goods choice: the mean and the worst
// keystroke, in milliseconds.
void typed(QLineEdit* box, const QString& word, const char* what, db::DataSet& ds)
{
    double worst = 0, sum = 0;
    for (int i = 1; i <= word.size(); ++i) {
        QElapsedTimer k;
        k.start();
        box->setText(word.left(i));
        if (box->objectName() == u"Edit1")   // the name box moves on each key's text
            emit box->textEdited(box->text());
        const double s = bench::Seconds(k);
        worst = qMax(worst, s);
        sum += s;
    }
    std::printf("  %s per keystroke (\"%s\", %lld keys): mean %.1f ms, worst %.1f ms, %d rows shown\n", what,
                qPrintable(word), qlonglong(word.size()), sum * 1000 / word.size(), worst * 1000, ds.RecordCount());
    box->clear();
}

void searchDialog(TFDM1& dm)
{
    db::Query& list = dm.MsKalaExits;
    dm.OpenKalaList(list, QStringLiteral("101"));
    TFSearchKala f;
    f.Factor_Kind = quint8(F_kind::FK_FO);
    f.DsKala = &list;
    f.show();
    QCoreApplication::processEvents();
    std::printf("goods choice over the shared list (%d rows):\n", list.RecordCount());
    f.CxGroup->SetKeyValue(QStringLiteral("12"));
    int rows = 0;
    const double group = best([&] {
        f.SB_FilterClick();
        rows = list.RecordCount();
    });
    std::printf("  side panel F6, one group: %.3f s (%d rows)\n", group, rows);
    f.CxGroup->SetKeyValue(QVariant());
    f.RbGreater->setChecked(true);
    f.ED_Mojodi->SetValue(Currency::FromRials(40));
    const double stock = best([&] {
        f.SB_FilterClick();
        rows = list.RecordCount();
    });
    std::printf("  side panel F6, stock > 40: %.3f s (%d rows)\n", stock, rows);
    const double cleared = best([&] {
        f.SB_DelClick();
        rows = list.RecordCount();
    });
    std::printf("  side panel F5, cleared: %.3f s (%d rows)\n", cleared, rows);
    typed(f.Ed_Filter, QStringLiteral("لامپ مدل 12"), "name filter box", list);
    typed(f.ED_CodeFilter, QStringLiteral("13005-00001"), "code filter box", list);
    typed(f.Edit1, QStringLiteral("لامپ مدل 12"), "name box", list);
    const double byCode = best([&] {
        f.SortByName();
        f.SortByCode();
    });
    std::printf("  Ctrl+2 then Ctrl+1 on the rows read: %.3f s\n", byCode);
    f.close();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int count = 100000;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i)
        if (a[i] == u"--goods")
            count = qBound(1, a[i + 1].toInt(), 9999999);
    if (!qEnvironmentVariableIsSet("QX_TEST_PGSOCKET")) {
        std::fprintf(stderr, "bench_goods: start a cluster with qx_dbtool and export what it prints\n");
        return 2;
    }
    try {
        db::Connection admin;
        bench::Superuser(admin, QStringLiteral("postgres"));
        admin.Connect();
        bench::BuildCompanyDatabase(admin, kDatabase);
        TFDM1 dm;
        FDM1 = &dm;
        bench::Superuser(dm.MSConnection1, kDatabase);
        dm.MSConnection1.AfterConnect = nullptr;   // the module's own start needs the master module
        dm.MSConnection1.Connect();
        QElapsedTimer t;
        t.start();
        goods(dm.MSConnection1, count);
        dm.MSConnection1.ExecSQL(QStringLiteral("ANALYZE"));
        std::printf("%d goods in 100 sections, one warehouse holding them all (made in %.1f s)\n", count, bench::Seconds(t));
        SetSessionValue(&TSession::VisKala, QStringLiteral("bench"));   // no such user: every goods item

        double first = 0;
        {
            QElapsedTimer o;
            o.start();
            TFKala f;
            first = bench::Seconds(o);
            const double again = best([&] { f.RefreshList(); });
            std::printf("management list: screen made and list opened %.3f s, read again %.3f s (%d rows)\n", first, again,
                        f.TKalaId.RecordCount());
            // A word typed letter by letter: each keystroke filters the rows read.
            const QString word = QStringLiteral("لامپ مدل 12");
            double worst = 0, sum = 0;
            for (int i = 1; i <= word.size(); ++i) {
                QElapsedTimer k;
                k.start();
                f.E_Name->setText(word.left(i));
                const double s = bench::Seconds(k);
                worst = qMax(worst, s);
                sum += s;
            }
            std::printf("name search per keystroke (\"%s\", %lld keys): mean %.1f ms, worst %.1f ms, %d rows left\n",
                        qPrintable(word), qlonglong(word.size()), sum * 1000 / word.size(), worst * 1000, f.TKalaId.RecordCount());
            f.E_Name->clear();
            const double code = best([&] {
                f.E_Code->setText(QStringLiteral("U4242"));
                f.E_Code->clear();
            });
            std::printf("code search and clearing it: %.1f ms\n", code * 1000);
        }
        dm.BuildGoodsLookupSql();
        int rows = 0;
        const double shared = best([&] {
            dm.OpenKalaList(dm.MsKalaExits, QStringLiteral("101"));
            rows = dm.MsKalaExits.RecordCount();
        });
        std::printf("shared goods list of one warehouse (MsKalaExits): %.3f s (%d rows)\n", shared, rows);
        searchDialog(dm);
        dm.MsKalaExits.Close();
        dm.MSConnection1.Disconnect();
        FDM1 = nullptr;
        db::DropDatabase(admin, kDatabase);
        return 0;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_goods: %s\n", qPrintable(e.Message()));
        return 1;
    }
}
