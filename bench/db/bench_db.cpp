// Opening a large result into a db::Query, against psql printing the same rows: the time
// to open, the time to walk every row reading its fields by name, the cost of reading one
// field by name in a loop over the rows, and each process's peak memory. Every figure of
// one run comes from the same rows on the same server.
//
//   build/bin/bench_db [--rows N] [--runs K]
//
// The server is the one named by QX_TEST_PGHOST, QX_TEST_PGPORT, QX_TEST_PGSOCKET and
// QX_TEST_PGSUPERUSER (what `qx_dbtool start` prints; scripts/bench db starts one); without
// them bench_db starts a cluster of its own with qx_dbtool in a temporary folder and stops
// it at the end. The rows are read over TCP with TLS by a login of their own. The rows live in the database qx_bench_db, made again
// when their number changes. Build it Release for figures worth comparing:
//   QX_BUILD_DIR=build-release QX_BUILD_TYPE=Release scripts/build   (or --target bench_db)

#include "ChildRun.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::ChildRun;
using bench::runChild;

const QString kDatabase = QStringLiteral("qx_bench_db");
const QString kSelect = QStringLiteral("SELECT id, k_name, price, qty, tarikh, active FROM public.bench_rows ORDER BY id");

// The rows are made by the cluster's superuser through its socket and read by a login of
// their own over TCP with TLS, as a workstation reads: db::Query and psql alike.
const QString kReader = QStringLiteral("qx_bench_reader");
const QString kReaderPassword = QStringLiteral("Bench.Reader.1");

struct Server {
    QString host, user, password, socket, superuser;
    int port = 0;
};

Server serverFromEnvironment()
{
    Server s;
    s.host = qEnvironmentVariable("QX_TEST_PGHOST");
    s.port = qEnvironmentVariableIntValue("QX_TEST_PGPORT");
    s.user = qEnvironmentVariable("QX_BENCH_READER", kReader);
    s.password = kReaderPassword;
    s.socket = qEnvironmentVariable("QX_TEST_PGSOCKET");
    s.superuser = qEnvironmentVariable("QX_TEST_PGSUPERUSER", QStringLiteral("postgres"));
    return s;
}

// The reader's connection (TCP, TLS).
void configure(db::Connection& c, const Server& s, const QString& database)
{
    c.SetServer(s.host);
    c.SetPort(s.port);
    c.SetUsername(s.user);
    c.SetPassword(s.password);
    c.SetTls(db::TlsMode::Require);
    c.SetDatabase(database);
}

// The superuser's connection (the socket).
void configureAdmin(db::Connection& c, const Server& s, const QString& database)
{
    c.SetServer(s.socket);
    c.SetPort(s.port);
    c.SetUsername(s.superuser);
    c.SetDatabase(database);
}

// The rows: integer, text, two numeric(19,4), date and boolean, as a list of goods.
void generate(const Server& s, int rows)
{
    db::Connection admin;
    configureAdmin(admin, s, QStringLiteral("postgres"));
    admin.Connect();
    if (admin.Execute(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1"), {kDatabase}).rows.isEmpty())
        admin.ExecSQL(QStringLiteral("CREATE DATABASE ") + kDatabase);
    if (admin.Execute(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = $1"), {kReader}).rows.isEmpty())
        admin.ExecSQL(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(kReader, kReaderPassword));
    admin.ExecSQL(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(kDatabase, kReader));
    db::Connection c;
    configureAdmin(c, s, kDatabase);
    c.Connect();
    const bool have = c.ExecScalar(QStringLiteral("SELECT to_regclass('public.bench_rows') IS NOT NULL")).toBool()
        && c.ExecScalar(QStringLiteral("SELECT count(*) FROM public.bench_rows")).toLongLong() == rows;
    if (have)
        return;
    std::fprintf(stderr, "generating %d rows…\n", rows);
    c.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS public.bench_rows"));
    c.Execute(QStringLiteral(R"SQL(
        CREATE TABLE public.bench_rows AS
        SELECT g AS id,
               'کالای شماره ' || g || ' از گروه ' || (g % 97) AS k_name,
               round((g * 1.2345 + 1000)::numeric, 4)::numeric(19,4) AS price,
               ((g % 1000) + 0.5)::numeric(19,4) AS qty,
               date '2024-03-20' + (g % 365) AS tarikh,
               g % 3 = 0 AS active
        FROM generate_series(1, $1::int) g)SQL"),
              {rows});
    c.ExecSQL(QStringLiteral("ALTER TABLE public.bench_rows ADD PRIMARY KEY (id)"));
    c.ExecSQL(QStringLiteral("GRANT SELECT ON public.bench_rows TO %1").arg(kReader));
    c.ExecSQL(QStringLiteral("VACUUM ANALYZE public.bench_rows"));
}

// The child side: open, walk, read one field by name; prints the three figures.
int child(const Server& s)
{
    db::Connection c;
    configure(c, s, kDatabase);
    c.Connect();
    db::Query q(&c);
    q.SetSQL(kSelect);
    QElapsedTimer t;
    t.start();
    q.Open();
    const double openS = t.nsecsElapsed() / 1e9;

    t.restart();
    qint64 ids = 0, chars = 0, active = 0;
    Currency total;
    QDate last;
    for (q.First(); !q.Eof(); q.Next()) {
        ids += q.FieldByName(u"id").AsInteger();
        chars += q.FieldByName(u"k_name").AsString().size();
        total += q.FieldByName(u"price").AsCurrency() * q.FieldByName(u"qty").AsCurrency();
        last = q.FieldByName(u"tarikh").AsDateTime().date();
        active += q.FieldByName(u"active").AsBoolean();
    }
    const double walkS = t.nsecsElapsed() / 1e9;

    t.restart();
    Currency sum;
    for (q.First(); !q.Eof(); q.Next())
        sum += q.FieldByName(u"price").AsCurrency();
    const double oneFieldS = t.nsecsElapsed() / 1e9;
    const int n = q.RecordCount();
    std::printf("%d %.6f %.6f %.6f %lld %s\n", n, openS, walkS, oneFieldS, ids + chars + active,
                qPrintable(sum.ToString() + u' ' + last.toString(Qt::ISODate)));
    return n > 0 ? 0 : 1;
}

QString findPsql()
{
    const QString p = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (!p.isEmpty())
        return p;
    return QStringLiteral("/usr/lib/postgresql/15/bin/psql");
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    Server s = serverFromEnvironment();
    if (a.size() >= 2 && a[1] == u"--child")
        return child(s);

    int rows = 1000000, runs = 3;
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--rows")
            rows = a[++i].toInt();
        else if (a[i] == u"--runs")
            runs = std::max(1, a[++i].toInt());
    }

    // A cluster of our own when none is named.
    QTemporaryDir own(QStringLiteral("/tmp/qx-bench-XXXXXX"));
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/qx_dbtool");
    bool started = false;
    if (s.host.isEmpty()) {
        QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        const ChildRun r = runChild({tool, QStringLiteral("start"), own.path() + QStringLiteral("/server"), QStringLiteral("54329")}, {});
        if (r.status != 0) {
            std::fprintf(stderr, "qx_dbtool start failed\n");
            return 1;
        }
        // "export QX_TEST_PGHOST=… QX_TEST_PGPORT=…"
        for (const QString& kv : QString::fromUtf8(r.out).simplified().remove(QStringLiteral("export ")).split(u' ')) {
            const QString k = kv.section(u'=', 0, 0), v = kv.section(u'=', 1);
            qputenv(k.toLatin1(), v.toUtf8());
        }
        s = serverFromEnvironment();
        started = true;
    }

    int rc = 0;
    try {
        generate(s, rows);
        const QString psql = findPsql();
        const QList<QByteArray> pgEnv = {"PGPASSWORD=" + s.password.toUtf8(), "PGSSLMODE=require"};
        const QStringList psqlArgs = {psql, QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), s.host,
                                      QStringLiteral("-p"), QString::number(s.port), QStringLiteral("-U"), s.user,
                                      QStringLiteral("-d"), kDatabase, QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                      QStringLiteral("-c"), kSelect};
        QStringList psqlUnaligned = psqlArgs;
        psqlUnaligned.insert(1, QStringLiteral("-At"));
        std::vector<double> pT, pM, uT, uM, oT, oM, openT, walkT, oneT;
        for (int i = 0; i < runs; ++i) {
            const ChildRun p = runChild(psqlArgs, pgEnv);
            const ChildRun u = runChild(psqlUnaligned, pgEnv);
            const ChildRun o = runChild({QCoreApplication::applicationFilePath(), QStringLiteral("--child")}, {});
            if (p.status != 0 || u.status != 0 || o.status != 0) {
                std::fprintf(stderr, "a run failed (psql %d, %d; bench_db %d)\n", p.status, u.status, o.status);
                rc = 1;
                break;
            }
            const QStringList f = QString::fromUtf8(o.out).split(u' ');
            pT.push_back(p.seconds);
            pM.push_back(p.peakMb);
            uT.push_back(u.seconds);
            uM.push_back(u.peakMb);
            oT.push_back(o.seconds);
            oM.push_back(o.peakMb);
            openT.push_back(f.value(1).toDouble());
            walkT.push_back(f.value(2).toDouble());
            oneT.push_back(f.value(3).toDouble());
        }
        if (rc == 0) {
            const double psqlT = median(pT), psqlM = median(pM), open = median(openT);
            std::printf("rows: %d, median of %d runs\n", rows, runs);
            std::printf("psql (aligned) print:      %8.3f s  %8.1f MB peak\n", psqlT, psqlM);
            std::printf("psql -At print:            %8.3f s  %8.1f MB peak\n", median(uT), median(uM));
            std::printf("db::Query open:            %8.3f s  (%.2f x psql aligned, %.2f x psql -At)\n", open,
                        open / psqlT, open / median(uT));
            std::printf("db::Query process:         %8.3f s  %8.1f MB peak (%.2f x psql aligned, %.2f x psql -At)\n",
                        median(oT), median(oM), median(oM) / psqlM, median(oM) / median(uM));
            std::printf("db::Query process / psql:  time %.2f x aligned, %.2f x -At   goal <= 1.3x; "
                        "memory %.2f x aligned, %.2f x -At   goal <= 1.5x\n",
                        median(oT) / psqlT, median(oT) / median(uT), median(oM) / psqlM, median(oM) / median(uM));
            std::printf("walk, six fields by name:  %8.3f s  (%.3f us a row)\n", median(walkT), median(walkT) * 1e6 / rows);
            std::printf("one field by name a row:   %8.3f s  (%.3f us a row)\n", median(oneT), median(oneT) * 1e6 / rows);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    if (started)
        runChild({tool, QStringLiteral("stop"), own.path() + QStringLiteral("/server")}, {});
    return rc;
}
