// Scanning into the invoice form: a fiscal-year database built by the program's own
// scripts, N goods (10,000 by default) held in warehouse 101, the first 100 of them weighed
// goods with a scale key. One sale invoice (TFFactor) takes 200 scans through its goods
// search box, alternately a label-scale barcode of a weighed goods and the plain barcode of
// another goods, each a new line: each scan's time is its whole Enter (the look-up in the
// warehouse's goods list, the line written, its award lines, the lines and the header read
// again; the warehouse's goods list is read at the first look-up only). The line dialog
// of a plain barcode answers at once.
//
//   build/bin/bench_invoices [--goods N]
//
// The server is the test cluster's superuser (QX_TEST_PGSOCKET, QX_TEST_PGPORT,
// QX_TEST_PGSUPERUSER, as `qx_dbtool start` prints them); the database qx_bench_invoices is
// made again at each run. Build it Release for figures worth comparing.

#include "BenchDb.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/USession.h"
#include "invoices/UFactor.h"
#include "invoices/UInvoiceKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/widgets/Modal.h"
#include "documents/UGoodsLineEntry.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_invoices");

void goods(db::Connection& c, int n)
{
    c.ExecSQL(QStringLiteral(
                  "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد') ON CONFLICT DO NOTHING;"
                  "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار مرکزی', false) ON CONFLICT DO NOTHING;"
                  "INSERT INTO dbo.KalaId (K_Code, K_Name1, U_Code1, Barcode, K_CodeFani, K_ProviderKind, K_NuInBox, Point_Flag, "
                  "                        K_PrFo, K_PrKH, K_PrRe) "
                  "SELECT 'K' || lpad(k::text, 7, '0'), 'کالای ' || k, 1, (6260000000000 + k)::text, "
                  "       CASE WHEN k <= 100 THEN lpad(k::text, 5, '0') END, 'I', 0, k <= 100, 1000 + k, 800 + k, 1200 + k "
                  "FROM generate_series(1, %1) k;"
                  "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) SELECT '101', K_Code, 100 FROM dbo.KalaId;")
                  .arg(n));
}

// A dialog shown during the run is told and closed: a run that shows one measured nothing.
class TTellDialogs : public ui::ModalInterceptor {
public:
    int Exec(QDialog& dialog) override
    {
        ++shown;
        std::fprintf(stderr, "dialog: %s %s\n", qPrintable(dialog.windowTitle()), qPrintable(ui::DialogText(dialog)));
        return 0;
    }
    int shown = 0;
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int count = 10000;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i)
        if (a[i] == u"--goods")
            count = qBound(200, a[i + 1].toInt(), 9999999);
    if (!qEnvironmentVariableIsSet("QX_TEST_PGSOCKET")) {
        std::fprintf(stderr, "bench_invoices: start a cluster with qx_dbtool and export what it prints\n");
        return 2;
    }
    TTellDialogs dialogs;
    ui::SetModalInterceptor(&dialogs);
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
        goods(dm.MSConnection1, count);
        dm.MSConnection1.ExecSQL(QStringLiteral("ANALYZE"));
        std::printf("%d goods in warehouse 101, 100 of them weighed goods with a scale key\n", count);

        // A user who may make every kind of invoice; sales outside simple accounting (award
        // lines kept); a new line for each scan; the list price for a plain barcode.
        SetSessionValue(&TSession::VisKala, QStringLiteral("bench"));
        for (TInvoiceKind k : invoice_kind::kAll)
            invoice_kind::Rights(k, UserAccess) = AccessToAmaliat::All();
        SetInstallationValue(&TInstallation::BusinessKind, 1);
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, 0);
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("FO"));
        // "21", the scale key (5), the weight's integer (2) and decimal (3) parts, a check digit.
        SetCompanyOption(&TCompanyOptions::BAB_IsActive, true);
        SetCompanyOption(&TCompanyOptions::BAB_ScalePerfix, QStringLiteral("21"));
        SetCompanyOption(&TCompanyOptions::BAB_BarLen, 13);
        SetCompanyOption(&TCompanyOptions::BAB_KCodeSP, 3);
        SetCompanyOption(&TCompanyOptions::BAB_KCodeLen, 5);
        SetCompanyOption(&TCompanyOptions::BAB_WeightLen, 5);
        SetCompanyOption(&TCompanyOptions::BAB_IntSP, 8);
        SetCompanyOption(&TCompanyOptions::BAB_IntLen, 2);
        SetCompanyOption(&TCompanyOptions::BAB_DecSP, 10);
        SetCompanyOption(&TCompanyOptions::BAB_DecLen, 3);
        dm.BuildGoodsLookupSql();
        dm.TAnbarID.Close();
        dm.TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        dm.TAnbarID.Open();

        TFFactor f(nullptr, TFactorOpen{});
        f.LineDialog = [](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = l.K_Name = o.K_Code;
            l.MainQty = l.Qty = Quantity(1);
            l.UnitPrice = o.UnitPrice;
            return l;
        };
        std::vector<double> ms;
        for (int i = 0; i < 200; ++i) {
            const int k = i / 2 + 1;
            const QString scan = i % 2 == 0 ? QStringLiteral("21") + QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0')) + QStringLiteral("012503")
                                            : QString::number(6260000000000LL + 100 + k);
            QElapsedTimer t;
            t.start();
            f.cxTextEdit1->setText(scan);
            f.Entry->SearchEnter();
            ms.push_back(bench::Seconds(t) * 1000);
        }
        const int lines = dm.MSConnection1.ExecuteValue(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = $1 AND K_Kind = 'F'"),
                                                        {f.TmpFaktorID})
                              .toInt();
        const std::vector<double> last(ms.end() - 50, ms.end());
        const std::vector<double> scale = [&] {
            std::vector<double> v;
            for (size_t i = 0; i < ms.size(); i += 2)
                v.push_back(ms[i]);
            return v;
        }();
        const std::vector<double> plain = [&] {
            std::vector<double> v;
            for (size_t i = 1; i < ms.size(); i += 2)
                v.push_back(ms[i]);
            return v;
        }();
        // The warehouse's goods list read whole: what the first look-up does (and a warehouse
        // change or a narrowing search), not each scan.
        double reopen = 1e9;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            f.OpenWarehouseGoods();
            reopen = std::min(reopen, bench::Seconds(t) * 1000);
        }
        std::printf("200 scans, %d lines on the invoice\n", lines);
        std::printf("the warehouse's goods list read whole (the first look-up only): %.1f ms (%d rows)\n", reopen,
                    dm.MsKalaExits.RecordCount());
        std::printf("per scan: p50 %.1f ms, p95 %.1f ms, worst %.1f ms\n", percentile(ms, 0.5), percentile(ms, 0.95),
                    *std::max_element(ms.begin(), ms.end()));
        std::printf("scale barcodes p95 %.1f ms, plain barcodes p95 %.1f ms\n", percentile(scale, 0.95), percentile(plain, 0.95));
        std::printf("lines 151-200: p95 %.1f ms, the 200th %.1f ms\n", percentile(last, 0.95), ms.back());
        return lines == 200 && dialogs.shown == 0 ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_invoices: %s\n", qPrintable(e.FullText()));
        return 1;
    }
}
