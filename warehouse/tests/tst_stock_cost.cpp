// The costing engine over ledger rows the tests write themselves: the four methods on the
// worked example (buy 10 at 1, 10 at 2, sell 15, buy 10 at 3), the company's options as
// the year database keeps them, the unit cost the documents read (GetKalaArzesh), the
// layers of the price flow page, and every method against a sequential simulator written
// apart from the engine on a random ledger (negative stock, returns, back-dated rows,
// same-moment ties, rows of no value) at random moments, for all goods and for one.

#include "core/GeneralUnit.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <tuple>

namespace {

// A ledger row as the simulator sees it.
struct Row {
    int goods = 0;
    int dir = 1;
    long double qty = 0;
    int day = 0, hour = 0;
    int ord0 = 1;
    QString kind;
    QString origin;
    long double cost = 0;
    bool hasCost = false;
    char pool = 'V';
    qint64 rowId = 0, moveId = 0;
    qint64 moment() const { return qint64(day) * 24 + hour; }
};

// The state of one goods item's pool after its valued rows up to a moment, computed one
// row at a time: FIFO and LIFO as queues of layers with the quantity issued beyond them,
// the average's sums over the year and since valued stock was last not above zero, the
// last purchase and the opening unit.
struct Pool {
    long double s = 0;
    std::deque<std::pair<long double, long double>> fifo, lifo;  // (quantity, unit cost)
    long double fifoDebt = 0, lifoDebt = 0;
    long double fyQ = 0, fyV = 0, lzQ = 0, lzV = 0;
    bool hasPurchase = false;
    long double lastPurchase = 0;
    long double openQ = 0, openV = 0;

    static void receive(std::deque<std::pair<long double, long double>>& layers, long double& debt, long double q, long double c)
    {
        const long double fill = std::min(debt, q);
        debt -= fill;
        if (q - fill > 0)
            layers.emplace_back(q - fill, c);
    }
    static void issue(std::deque<std::pair<long double, long double>>& layers, long double& debt, long double q, bool newest)
    {
        while (q > 0 && !layers.empty()) {
            auto& l = newest ? layers.back() : layers.front();
            const long double take = std::min(q, l.first);
            l.first -= take;
            q -= take;
            if (l.first <= 0) {
                if (newest)
                    layers.pop_back();
                else
                    layers.pop_front();
            }
        }
        debt += q;
    }
    void apply(const Row& r)
    {
        const long double c = r.hasCost ? r.cost : 0;
        if (r.dir == 1) {
            s += r.qty;
            receive(fifo, fifoDebt, r.qty, c);
            receive(lifo, lifoDebt, r.qty, c);
        } else {
            s -= r.qty;
            issue(fifo, fifoDebt, r.qty, false);
            issue(lifo, lifoDebt, r.qty, true);
        }
        static const QStringList averaged = {QStringLiteral("BYM"), QStringLiteral("KH"), QStringLiteral("MFR"),
                                             QStringLiteral("TBR"), QStringLiteral("BRR")};
        long double inQ = 0, inV = 0;
        if (r.dir == 1 && (r.ord0 == 0 || averaged.contains(r.kind))) {
            inQ = r.qty;
            inV = r.qty * c;
        } else if (r.dir == -1 && r.kind == u"BKH" && r.hasCost) {
            inQ = -r.qty;
            inV = -r.qty * c;
        }
        fyQ += inQ;
        fyV += inV;
        lzQ += inQ;
        lzV += inV;
        if (s <= 0)
            lzQ = lzV = 0;
        if (r.kind == u"KH" && r.origin != u"ST") {
            hasPurchase = true;
            lastPurchase = c;
        }
        if (r.ord0 == 0 && r.dir == 1) {
            openQ += r.qty;
            openV += r.qty * c;
        }
    }
    long double fallback(const QString& zero, long double listPrice) const
    {
        if (zero == u"LK")
            return hasPurchase ? lastPurchase : 0;
        return zero == u"PL" ? listPrice : 0;
    }
    static long double sum(const std::deque<std::pair<long double, long double>>& layers)
    {
        long double v = 0;
        for (const auto& [q, c] : layers)
            v += q * c;
        return v;
    }
    // The unit and value by a method: A average FY, Z average LZ, F, L, P.
    std::pair<long double, long double> value(char method, const QString& zero, long double listPrice) const
    {
        const long double fb = fallback(zero, listPrice);
        if (s <= 0)
            return {fb, 0};
        switch (method) {
        case 'F': return {sum(fifo) / s, sum(fifo)};
        case 'L': return {sum(lifo) / s, sum(lifo)};
        case 'A':
        case 'Z': {
            const long double q = method == 'A' ? fyQ : lzQ, v = method == 'A' ? fyV : lzV;
            const long double u = q > 0 ? v / q : fb;
            return {u, s * u};
        }
        default: {
            const long double u = hasPurchase ? lastPurchase : openQ > 0 ? openV / openQ : fb;
            return {u, s * u};
        }
        }
    }
    // The value of quantity q issued at this state (what usp_SK_Arzesh answers).
    long double issueValue(char method, long double q, const QString& zero, long double listPrice) const
    {
        const long double fb = fallback(zero, listPrice);
        if (method == 'F' || method == 'L') {
            long double v = 0;
            auto take = [&](long double lq, long double lc) {
                const long double t = std::min(q, lq);
                v += t * lc;
                q -= t;
            };
            if (method == 'F')
                for (const auto& [lq, lc] : fifo)
                    take(lq, lc);
            else
                for (auto it = lifo.rbegin(); it != lifo.rend(); ++it)
                    take(it->first, it->second);
            return v + q * fb;
        }
        const long double covered = std::min(q, std::max<long double>(s, 0));
        return covered * value(method, zero, listPrice).first + (q - covered) * fb;
    }
};

QString num(long double v) { return QString::number(double(v), 'f', 4); }

} // namespace

class TstStockCost : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void options(const QString& kind, const QString& base, const QString& zero)
    {
        auto lit = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); };
        exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = %1, BaseOfCalcKalaArzesh = %2, CalcCostOnZeroKala = %3")
                 .arg(lit(kind), lit(base), lit(zero)));
    }
    // Valued rows of one goods item in warehouse 101 (or a), each its own receipt or
    // dispatch: "day dir qty kind cost" with the day counted from 2024-04-01.
    void ledger(const QString& goods, const QList<std::tuple<int, int, int, const char*, double>>& rows, const QString& a = {})
    {
        for (const auto& [day, dir, qty, kind, cost] : rows)
            exec(QStringLiteral("SELECT pg_temp.valued('%1', '%2', %3, %4, '2024-04-01'::date + %5, '%6', %7)")
                     .arg(goods, a.isEmpty() ? QStringLiteral("101") : a)
                     .arg(dir)
                     .arg(qty)
                     .arg(day)
                     .arg(QLatin1String(kind))
                     .arg(cost < 0 ? QStringLiteral("NULL") : QString::number(cost, 'f', 4)));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("stockcost"));
        exec(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار یک'), ('102', 'انبار دو');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_PrKH) VALUES ('H1', 'نمونه', 7), ('H2', 'صفر شده', 0),
                ('G3', 'سه واحد', 0), ('G2', 'دو واحد', 0), ('W1', 'لایه ها', 0);
            INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT a, k FROM unnest(ARRAY['101', '102']) a,
                unnest(ARRAY['H1', 'H2', 'G3', 'G2', 'W1']) k;
            -- One valued row, its own warehouse document, numbered in the one series.
            CREATE FUNCTION pg_temp.valued(k text, a text, dir integer, q numeric, d timestamp, kind text, c numeric,
                                           price numeric DEFAULT NULL, disc numeric DEFAULT NULL, exp numeric DEFAULT NULL)
            RETURNS bigint LANGUAGE sql AS $$
                WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                           SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d)
                           FROM dbo.H_Ghabz RETURNING Id_Ghabz)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                            Unit_Price, Unit_DisCount, Unit_Expense, Unit_Cost, Ctrl)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, a, dir, q, d, 'V', d, kind,
                       coalesce(price, c), disc, exp, c, false
                FROM h RETURNING Move_ID $$;)"));
        // The worked example; and a goods item whose valued stock goes to zero between its
        // purchases.
        ledger(QStringLiteral("H1"), {{0, 1, 10, "KH", 1}, {1, 1, 10, "KH", 2}, {2, -1, 15, "FO", -1}, {3, 1, 10, "KH", 3}});
        ledger(QStringLiteral("H2"), {{0, 1, 10, "KH", 1}, {1, -1, 10, "FO", -1}, {2, 1, 10, "KH", 3}});
    }
    void cleanupTestCase() { w.reset(); }
    void cleanup() { options({}, {}, {}); }

    // The four methods on the worked example, by the company's options: LIFO 5 at 1 and 10
    // at 3, FIFO 5 at 2 and 10 at 3; the averages (10 + 20 + 30) / 30 over the year, the
    // window since zero only the last purchase; the last purchase price 3.
    void workedExample_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("values");
        QTest::newRow("LIFO") << "L" << "" << "H1:15:35 | H2:10:30";
        QTest::newRow("FIFO") << "F" << "" << "H1:15:40 | H2:10:30";
        QTest::newRow("average over the year") << "A" << "FY" << "H1:15:30 | H2:10:20";
        QTest::newRow("average, unset window: the year") << "" << "" << "H1:15:30 | H2:10:20";
        QTest::newRow("average since stock was zero") << "A" << "LZ" << "H1:15:30 | H2:10:30";
        QTest::newRow("last purchase price") << "P" << "" << "H1:15:45 | H2:10:30";
    }
    void workedExample()
    {
        QFETCH(QString, kind);
        QFETCH(QString, base);
        QFETCH(QString, values);
        options(kind, base, {});
        QCOMPARE(text(QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(Mojodi), trim_scale(Arzesh)), ' | ' "
                                     "ORDER BY K_Code) FROM dbo._CostValueAt('2024-04-30', NULL, ARRAY['H1', 'H2'])")),
                 values);
        // The same for all goods at once; and at the end of the day of the sale, 5 left: FIFO
        // 5 at 2, LIFO 5 at 1, the last purchase 2, the average 30 / 20.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(Mojodi), trim_scale(Arzesh)), ' | ' "
                                     "ORDER BY K_Code) FROM dbo._CostValueAt('2024-04-30') WHERE K_Code IN ('H1', 'H2')")),
                 values);
        const QString atSale = text(QStringLiteral("SELECT concat_ws(':', trim_scale(Mojodi), trim_scale(Arzesh)) "
                                                   "FROM dbo._CostValueAt('2024-04-03', NULL, ARRAY['H1'])"));
        QCOMPARE(atSale, kind == u"L" ? QStringLiteral("5:5") : kind == u"F" ? QStringLiteral("5:10")
                         : kind == u"P"                     ? QStringLiteral("5:10") : QStringLiteral("5:7.5"));
    }

    // No valued stock: the unit is the fallback, the value nothing; an issue beyond the
    // stock is valued at the fallback for what is not covered, by each choice.
    void fallback_data()
    {
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("beforeAny");
        QTest::addColumn<QString>("beyond");
        QTest::newRow("last purchase") << "LK" << "0:0" << "125";      // 35 + 30 × 3 (FIFO: 40, LIFO: 35)
        QTest::newRow("list purchase price") << "PL" << "7:0" << "245";  // 35 + 30 × 7
        QTest::newRow("zero") << "ZE" << "0:0" << "35";
        QTest::newRow("unset: zero") << "" << "0:0" << "35";
    }
    void fallback()
    {
        QFETCH(QString, zero);
        QFETCH(QString, beforeAny);
        QFETCH(QString, beyond);
        options(QStringLiteral("L"), {}, zero);
        QCOMPARE(text(QStringLiteral("SELECT concat_ws(':', trim_scale(Unit), trim_scale(Arzesh)) "
                                     "FROM dbo._CostValueAt('2024-03-30', NULL, ARRAY['H1'])")),
                 beforeAny);
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(dbo.usp_SK_Arzesh('H1', 45, '2024-04-30'))")), beyond);
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(dbo.usp_SK_Arzesh('H1', 0, '2024-04-30'))")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(dbo.usp_SK_Arzesh('nothing', 3, '2024-04-30'))")), QStringLiteral("0"));
    }

    // The unit cost the documents read: 3 units worth 1,000 give 333, 2 units worth 5 give
    // 2 (ties to even), whatever the method.
    void unitCostOfDocuments_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* k : {"A", "F", "L", "P"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void unitCostOfDocuments()
    {
        QFETCH(QString, kind);
        static bool once = false;
        if (!once) {
            once = true;
            exec(QStringLiteral("SELECT pg_temp.valued('G3', '101', 1, 3, localtimestamp - interval '1 day', 'KH', 333.3333), "
                                "pg_temp.valued('G2', '102', 1, 4, localtimestamp - interval '1 day', 'KH', 2.5)"));
        }
        options(kind, {}, {});
        QCOMPARE(GetKalaArzesh(QStringLiteral("G3"), Quantity(3)), Currency::FromString(u"333"));
        QCOMPARE(GetKalaArzesh(QStringLiteral("G2"), Quantity(2)), Currency::FromString(u"2"));
    }

    // The price flow page's layers: the purchases left by FIFO at the end of a day with
    // their prices, of every warehouse or of one; an unknown kind is refused.
    void layers()
    {
        exec(QStringLiteral("SELECT pg_temp.valued('W1', '101', 1, 10, '2024-05-01', 'KH', 95, 100, 10, 5), "
                            "pg_temp.valued('W1', '102', 1, 10, '2024-05-02', 'KH', 200), "
                            "pg_temp.valued('W1', '101', -1, 12, '2024-05-03', 'FO', NULL), "
                            "pg_temp.valued('W1', '101', 1, 4, '2024-05-04 10:00', 'KH', 300)"));
        auto flow = [&](const char* day, const char* a) {
            return text(QStringLiteral("SELECT string_agg(concat_ws(':', receipt_nbr - (SELECT min(NuGhabz) FROM dbo.H_Ghabz h "
                                       "JOIN dbo.Stock_Move m USING (Id_Ghabz) WHERE m.K_Code = 'W1' AND h.Type_ghabz = 0), purchase_date::date, "
                                       "trim_scale(qty_on_hand), trim_scale(unit_price), trim_scale(unit_DisCount), "
                                       "trim_scale(unit_Expense)), ' | ') FROM dbo.WidgetInventory('W1', '%1', 'BF', %2)")
                            .arg(QLatin1String(day), a ? QStringLiteral("'%1'").arg(QLatin1String(a)) : QStringLiteral("NULL")));
        };
        QCOMPARE(flow("2024-05-02", nullptr), QStringLiteral("0:2024-05-01:10:100:10:5 | 1:2024-05-02:10:200:0:0"));
        QCOMPARE(flow("2024-05-04", nullptr), QStringLiteral("1:2024-05-02:8:200:0:0 | 3:2024-05-04:4:300:0:0"));
        QCOMPARE(flow("2024-05-04", "101"), QStringLiteral("3:2024-05-04:4:300:0:0"));   // the dispatch took 2
        QCOMPARE(text(QStringLiteral("SELECT string_agg(trim_scale(Qty)::text || '@' || trim_scale(Unit_Cost), ' ' ORDER BY Layer_No) "
                                     "FROM dbo._CostLayers('W1', '2024-05-05', 'L')")),
                 QStringLiteral("8@95 4@300"));
        QVERIFY_THROWS_EXCEPTION(db::Error, exec(QStringLiteral("SELECT * FROM dbo.WidgetInventory('W1', '2024-05-04', 'XX', NULL)")));
    }

    // A random ledger of six goods items against the simulator: every method's stock, unit
    // and value at random moments for all goods and for the listed ones, with each
    // fallback, and the value of a random quantity issued (usp_SK_Arzesh) at random moments.
    void randomLedger()
    {
        QRandomGenerator rnd(20240401);
        const int goods = 6;
        QList<long double> listPrice;
        QStringList codes;
        for (int g = 0; g < goods; ++g) {
            codes << QStringLiteral("R%1").arg(g + 1);
            listPrice << rnd.bounded(1, 60);
        }
        QList<Row> rows;
        auto cost = [&]() { return (long double)rnd.bounded(100, 100000) / 100; };
        for (int g = 0; g < goods; ++g) {
            if (rnd.bounded(10) < 7) {
                Row r;
                r.goods = g;
                r.qty = (long double)rnd.bounded(10, 200) / 10;
                r.ord0 = 0;
                r.kind = QStringLiteral("BYM");
                r.cost = cost();
                r.hasCost = true;
                rows << r;
            }
            for (int i = 0; i < 140; ++i) {
                Row r;
                r.goods = g;
                r.day = rnd.bounded(0, 90);
                static const int hours[] = {0, 9, 9, 12, 17};
                r.hour = hours[rnd.bounded(5)];
                r.qty = (long double)rnd.bounded(1, 150) / 10;
                const int pick = rnd.bounded(100);
                auto as = [&](const char* kind, int dir, bool withCost, char pool = 'V') {
                    r.kind = QString::fromLatin1(kind);
                    r.dir = dir;
                    r.hasCost = withCost;
                    r.cost = withCost ? cost() : 0;
                    r.pool = pool;
                };
                if (pick < 38)
                    as("FO", -1, false);
                else if (pick < 66)
                    as("KH", 1, true);
                else if (pick < 69) {
                    as("KH", 1, true);
                    r.origin = QStringLiteral("ST");  // a stock-take surplus: no purchase price
                } else if (pick < 77)
                    as("BFO", 1, true);
                else if (pick < 83)
                    as("BKH", -1, true);
                else if (pick < 87)
                    as("MFR", 1, true);
                else if (pick < 92)
                    as("FZ1", -1, false);
                else if (pick < 96)
                    as("GH7", -1, false, 'U');
                else
                    as(pick % 2 ? "TRH" : "TRR", pick % 2 ? -1 : 1, false, 'N');
                rows << r;
            }
        }
        // Written in shuffled order, so that the ledger's own order (Move_ID) is not the
        // order of the dates: back-dated rows everywhere.
        std::vector<int> order(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_PrKH) SELECT 'R' || g, 'تصادفی ' || g, (ARRAY[%1])[g] "
                            "FROM generate_series(1, %2) g; "
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT '101', 'R' || g FROM generate_series(1, %2) g; "
                            "INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) "
                            "VALUES (900, 900, 0, 8, '2024-03-21', '1403/01/01')")
                 .arg([&] {
                     QStringList l;
                     for (long double p : listPrice)
                         l << num(p);
                     return l.join(u',');
                 }())
                 .arg(goods));
        QStringList values;
        for (int i : order) {
            Row& r = rows[i];
            r.rowId = 900000 + i;
            values << QStringLiteral("(900, %1, '%2', '101', %3, %4, '2024-03-21'::timestamp + interval '%5 hours', '%6', %7, %8, %9, %10, false, %11)")
                          .arg(r.rowId)
                          .arg(codes[r.goods])
                          .arg(r.dir)
                          .arg(num(r.qty))
                          .arg(r.moment())
                          .arg(QChar::fromLatin1(r.pool))
                          .arg(r.pool == 'V' ? QStringLiteral("'2024-03-21'::timestamp + interval '%1 hours'").arg(r.moment())
                                             : QStringLiteral("NULL"))
                          .arg(r.ord0)
                          .arg(QLatin1Char('\'') + r.kind + QLatin1Char('\''))
                          .arg(r.hasCost ? num(r.cost) : QStringLiteral("NULL"))
                          .arg(r.origin.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + r.origin + QLatin1Char('\''));
        }
        exec(QStringLiteral("INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, "
                            "Ord0, Move_Kind, Unit_Cost, Ctrl, Origin) VALUES ") +
             values.join(u','));
        {
            db::Query q(&w->co());
            q.SetSQL(QStringLiteral("SELECT RowID, Move_ID FROM dbo.Stock_Move WHERE RowID >= 900000"));
            q.Open();
            std::map<qint64, qint64> ids;
            for (q.First(); !q.Eof(); q.Next())
                ids[q.FieldByName(u"RowID").AsLargeInt()] = q.FieldByName(u"Move_ID").AsLargeInt();
            for (Row& r : rows)
                r.moveId = ids.at(r.rowId);
        }
        QList<Row> valued;
        for (const Row& r : rows)
            if (r.pool == 'V')
                valued << r;
        std::sort(valued.begin(), valued.end(), [](const Row& a, const Row& b) {
            return std::tuple(a.moment(), a.ord0, a.moveId) < std::tuple(b.moment(), b.ord0, b.moveId);
        });
        // The pools after the rows before a moment (hours from 2024-03-21).
        auto pools = [&](qint64 before) {
            QList<Pool> p(goods);
            for (const Row& r : valued)
                if (r.moment() < before)
                    p[r.goods].apply(r);
            return p;
        };
        const QString zeros[] = {QStringLiteral("LK"), QStringLiteral("PL"), QStringLiteral("ZE")};
        int compared = 0;
        for (int t = 0; t < 12; ++t) {
            // Moments on the hours the rows use and between them, before the first and after the last.
            const qint64 before = t == 0 ? 0 : t == 1 ? 100 * 24 : qint64(rnd.bounded(1, 92)) * 24 + (t % 3 == 0 ? 9 : 0);
            const QList<Pool> p = pools(before);
            for (char method : {'A', 'Z', 'F', 'L', 'P'}) {
                const QString zero = zeros[(t + method) % 3];
                const bool all = (t + method) % 2 == 0;
                db::Query q(&w->co());
                q.SetSQL(QStringLiteral("SELECT K_Code, Mojodi, Unit, Arzesh FROM dbo._CostValue('2024-03-21'::timestamp + interval '%1 hours', "
                                        "'%2', '%3', '%4', %5) WHERE K_Code LIKE 'R%' ORDER BY K_Code")
                             .arg(before)
                             .arg(QChar::fromLatin1(method == 'Z' ? 'A' : method))
                             .arg(method == 'Z' ? QStringLiteral("LZ") : QStringLiteral("FY"), zero,
                                  all ? QStringLiteral("NULL") : QStringLiteral("ARRAY['") + codes.join(QStringLiteral("','")) + QStringLiteral("']")));
                q.Open();
                int g = 0;
                for (q.First(); !q.Eof(); q.Next(), ++g) {
                    const auto [unit, value] = p[g].value(method, zero, listPrice[g]);
                    const QString where = QStringLiteral("%1 %2 %3 before hour %4").arg(QChar::fromLatin1(method)).arg(codes[g], zero).arg(before);
                    QVERIFY2(std::fabs(q.FieldByName(u"Mojodi").AsFloat() - double(p[g].s)) < 1e-6, qPrintable(where));
                    QVERIFY2(std::fabs(q.FieldByName(u"Unit").AsFloat() - double(unit)) < 1e-6 * std::max(1.0, std::fabs(double(unit))),
                             qPrintable(where + QStringLiteral(": unit %1, simulated %2").arg(q.FieldByName(u"Unit").AsString(), num(unit))));
                    QVERIFY2(std::fabs(q.FieldByName(u"Arzesh").AsFloat() - double(value)) < 0.0051,
                             qPrintable(where + QStringLiteral(": value %1, simulated %2").arg(q.FieldByName(u"Arzesh").AsString(), num(value))));
                    ++compared;
                }
                QCOMPARE(g, goods);
            }
        }
        // The value of a quantity issued at a moment (rows up to it), by the company's options.
        for (int t = 0; t < 30; ++t) {
            const char method = "AZFLP"[t % 5];
            const QString zero = zeros[t % 3];
            const int g = rnd.bounded(goods);
            const qint64 at = qint64(rnd.bounded(0, 92)) * 24 + (t % 2 ? 9 : 12);
            const int qty = rnd.bounded(1, 60);
            options(QString(QChar::fromLatin1(method == 'Z' ? 'A' : method)), method == 'Z' ? QStringLiteral("LZ") : QString(), zero);
            const long double expected = std::max<long double>(0, pools(at + 1)[g].issueValue(method, qty, zero, listPrice[g]));
            const double got = w->co().ExecScalar(QStringLiteral("SELECT dbo.usp_SK_Arzesh('%1', %2, '2024-03-21'::timestamp + interval '%3 hours')")
                                                      .arg(codes[g]).arg(qty).arg(at)).toDouble();
            QVERIFY2(std::fabs(got - double(expected)) < 0.0051,
                     qPrintable(QStringLiteral("%1 %2 %3 × %4 at hour %5: %6, simulated %7").arg(QChar::fromLatin1(method)).arg(codes[g], zero)
                                    .arg(qty).arg(at).arg(got, 0, 'f', 4).arg(num(expected))));
        }
        QVERIFY(compared >= 12 * 5 * goods);
    }
};

QX_TEST_CLASS(TstStockCost)
#include "tst_stock_cost.moc"
