// The label scales over a goods list of 60,000 items of which 10,000 are weighed (every
// third with a barcode, the first 100 technical codes of the Radin range taken by counted
// goods, two branches to be told of each change), as an ordinary user's login:
//   - Gen_ScaleCodes for all weighed goods, five characters (the Radin scales), then six
//     (the Dibal export), each one transaction (target 5 s);
//   - the PLU file of a scale of 1,000 slots (the slots read through dbo.ScaleSlots, the
//     file's bytes, written to a file), best and median of seven (target 300 ms).
//
//   scripts/bench scales [--goods N] [--weighed W] [--keep]

#include "BenchDb.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "ravudu/UScaleLink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kDatabase = QStringLiteral("qx_bench_scales");

void line(const char* what, const QString& figure, const char* target = nullptr)
{
    std::printf("%-62s %s%s%s\n", what, qPrintable(figure), target ? "   target " : "", target ? target : "");
    std::fflush(stdout);
}

double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return bench::Seconds(t);
}

QString ms(double s) { return QStringLiteral("%1 ms").arg(s * 1000, 0, 'f', 1); }

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int goods = 60000, weighed = 10000;
    bool keep = false;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == u"--goods" && i + 1 < a.size())
            goods = a[++i].toInt();
        else if (a[i] == u"--weighed" && i + 1 < a.size())
            weighed = a[++i].toInt();
        else if (a[i] == u"--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: bench_scales [--goods N] [--weighed W] [--keep]\n");
            return 2;
        }
    }
    if (goods < 2000 || weighed < 1000 || weighed > goods / 2) {
        std::fprintf(stderr, "bench_scales: at least 2000 goods, 1000 weighed, at most half of them\n");
        return 2;
    }
    try {
        db::Connection admin;
        bench::Superuser(admin, QStringLiteral("postgres"));
        admin.Connect();
        line("building the year database", QStringLiteral("%1 s").arg(timed([&] { bench::BuildCompanyDatabase(admin, kDatabase); }), 0, 'f', 2));
        db::Connection c;
        bench::Superuser(c, kDatabase);
        c.Connect();
        // Weighed goods are spread evenly over the list (every goods/weighed-th item).
        const int step = goods / weighed;
        c.Execute(QStringLiteral(
                      "INSERT INTO dbo.KalaId (K_Code, K_Name1, Barcode, K_CodeFani, K_PrRe, Point_Flag) "
                      "SELECT 'K' || lpad(n::text, 6, '0'), 'کالای ' || n, "
                      "CASE WHEN n % 3 = 0 THEN '62' || lpad(n::text, 11, '0') END, "
                      "CASE WHEN n % $2 <> 0 AND n <= 300 AND n % 3 <> 0 THEN (10000 + n)::text END, "
                      "1000 + n % 5000, n % $2 = 0 FROM generate_series(1, $1) n ORDER BY n"),
                  {goods, step});
        c.Execute(QStringLiteral("INSERT INTO branch.Branch (BrCode, BrName) VALUES (1, 'B1'), (2, 'B2')"));
        c.Execute(QStringLiteral("ANALYZE dbo.KalaId"));
        const bench::UserLogin login = bench::MakeUser(c, QStringLiteral("7010"), {QStringLiteral("211402"), QStringLiteral("211410")});
        db::Connection u;
        bench::AsUser(u, kDatabase, login);
        u.Connect();
        const int n = c.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE Point_Flag")).toInt();
        line("weighed goods", QString::number(n));
        const double five = timed([&] { u.ExecScalar(QStringLiteral("SELECT dbo.Gen_ScaleCodes(5)")); });
        line("Gen_ScaleCodes(5), all weighed goods", QStringLiteral("%1 s").arg(five, 0, 'f', 2), "5 s");
        const double six = timed([&] { u.ExecScalar(QStringLiteral("SELECT dbo.Gen_ScaleCodes(6)")); });
        line("Gen_ScaleCodes(6), weighed goods again", QStringLiteral("%1 s").arg(six, 0, 'f', 2), "5 s");

        // A scale of 1,000 slots holding weighed goods (by barcode or technical code).
        c.Execute(QStringLiteral("SELECT dbo.New_Scale('bench', '192.168.001.020', NULL, 5001)"));
        const int scale = c.ExecScalar(QStringLiteral("SELECT Scale_ID FROM dbo.Scale WHERE Scale_Name = 'bench'")).toInt();
        c.Execute(QStringLiteral("INSERT INTO dbo.Scale_PluList (Scale_ID, Plu_Num) SELECT $1, n FROM generate_series(101, 1000) n"),
                  {scale});
        c.Execute(QStringLiteral(
                      "UPDATE dbo.Scale_PluList p SET ItemCode = g.code FROM ("
                      "SELECT row_number() OVER (ORDER BY K_Code) AS plu, coalesce(Barcode, K_CodeFani) AS code "
                      "FROM dbo.KalaId WHERE Point_Flag ORDER BY K_Code LIMIT 1000) g "
                      "WHERE p.Scale_ID = $1 AND p.Plu_Num = g.plu"),
                  {scale});
        QTemporaryDir tmp;
        std::vector<double> runs;
        qsizetype bytes = 0;
        for (int i = 0; i < 7; ++i)
            runs.push_back(timed([&] {
                const QByteArray file = BuildPluFile(QStringLiteral("192.168.001.020"), ReadScaleSlots(scale, std::nullopt, &u));
                QFile f(tmp.filePath(QStringLiteral("plu.txt")));
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
                    throw std::runtime_error("the file cannot be written");
                bytes = file.size();
            }));
        std::sort(runs.begin(), runs.end());
        line("PLU file of 1,000 slots, best", ms(runs.front()), "300 ms");
        line("PLU file of 1,000 slots, median", ms(runs[runs.size() / 2]), "300 ms");
        line("PLU file size", QStringLiteral("%1 bytes").arg(bytes));
        u.Disconnect();
        c.Disconnect();
        if (!keep)
            admin.Execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(kDatabase));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_scales: %s\n", e.what());
        return 1;
    }
    return 0;
}
