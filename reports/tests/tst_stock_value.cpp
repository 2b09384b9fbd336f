// Stock and value at a date over a year of movements written straight into the ledger:
// purchases, sales and consumption in two warehouses with back-dated rows, transfers
// between them, sale and purchase returns, stretches of negative stock, notes not yet
// invoiced, a warehouse the clerk may not see and warehouse "900". Every figure read from
// the month-end states (checkpoints) equals the same read from the year's opening, for
// every method and at a mid-year date, a month end and the year's end, also after a
// back-dated purchase before a checkpoint and after the catch-up that builds its goods'
// states again; the stock at a date equals the ledger's sum up to it; the filters give
// their subsets; a second catch-up started beside a running one builds nothing and a
// reader is not held up by it.

#include "platform/db/Connection.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

class TstStockValue : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    QString text(db::Connection& c, const QString& sql) { return c.Execute(sql).rows.value(0).value(0).toString(); }
    QString text(const QString& sql) { return text(w->co(), sql); }
    int number(const QString& sql) { return w->co().Execute(sql).rows.value(0).value(0).toInt(); }

    // The methods with the company's average window each is read with.
    static QList<std::pair<QString, QString>> methods()
    {
        return {{QStringLiteral("A"), QStringLiteral("FY")}, {QStringLiteral("A"), QStringLiteral("LZ")},
                {QStringLiteral("F"), QStringLiteral("FY")}, {QStringLiteral("L"), QStringLiteral("FY")},
                {QStringLiteral("P"), QStringLiteral("FY")}};
    }
    // A mid-year date, a month end (the last day of the seventh Solar month, a checkpoint),
    // the day after it, and the year's end.
    static constexpr const char* kDates = "('2024-09-15'::date), ('2024-10-21'), ('2024-10-22'), ('2025-03-19')";

    // Every figure the readers give, by each method: the value of all goods (Arzesh_Kala,
    // the engine for all goods and for each one), the cost of 7 units of each
    // (usp_SK_Arzesh, F and L from the layers), the FIFO and LIFO layers, and the stock at
    // each date (D_Mojodi_OnDate).
    QStringList figures()
    {
        QStringList out;
        for (const auto& [kind, base] : methods()) {
            exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = '%1', BaseOfCalcKalaArzesh = '%2'").arg(kind, base));
            out << kind + base + u'\n' + text(QStringLiteral(R"(
                WITH d (d) AS (VALUES %1), g AS (SELECT K_Code FROM dbo.KalaId)
                SELECT string_agg(x, ' ' ORDER BY x) FROM (
                    SELECT concat_ws(':', 'AK', d.d, a.K_Code, trim_scale(a.Mojodi), round(a.Arzesh, 3)) AS x
                    FROM d, dbo.Arzesh_Kala(NULL, NULL, d.d, '%2') a
                    UNION ALL
                    SELECT concat_ws(':', 'CV', d.d, c.K_Code, trim_scale(c.Mojodi), round(c.Unit, 6), trim_scale(c.Arzesh))
                    FROM d, dbo._CostValueAt(d.d) c
                    UNION ALL
                    SELECT concat_ws(':', 'C1', d.d, c.K_Code, trim_scale(c.Mojodi), round(c.Unit, 6), trim_scale(c.Arzesh))
                    FROM d, g, dbo._CostValueAt(d.d, NULL, ARRAY[g.K_Code]) c
                    UNION ALL
                    SELECT concat_ws(':', 'SK', d.d, g.K_Code, trim_scale(dbo.usp_SK_Arzesh(g.K_Code, 7, d.d + interval '12 hours')))
                    FROM d, g
                    UNION ALL
                    SELECT concat_ws(':', 'LY', d.d, g.K_Code, l.Layer_No, l.Move_ID, trim_scale(l.Qty))
                    FROM d, g, dbo._CostLayers(g.K_Code, d.d + 1, CASE WHEN '%2' = 'L' THEN 'L' ELSE 'F' END) l
                    UNION ALL
                    SELECT concat_ws(':', 'MQ', d.d, s.A_Code, s.K_Code, trim_scale(s.Mojodi_Qty))
                    FROM d, dbo.D_Mojodi_OnDate(NULL, NULL, d.d) s) f)")
                                                  .arg(QLatin1String(kDates), kind));
        }
        return out;
    }
    // The same figures read from the year's opening: the states left out in a transaction
    // that is rolled back.
    QStringList figuresFromOpening()
    {
        w->co().StartTransaction();
        exec(QStringLiteral("DELETE FROM dbo.Cost_Checkpoint_Layer; DELETE FROM dbo.Cost_Checkpoint; DELETE FROM dbo.Stock_Checkpoint;"));
        const QStringList f = figures();
        w->co().Rollback();
        return f;
    }
    int catchUp(db::Connection& c) { return c.Execute(QStringLiteral("SELECT dbo.Cost_Checkpoint_CatchUp()")).rows.value(0).value(0).toInt(); }
    // The month ends built, per kind: "FY 12 LZ 12 …".
    QString monthsBuilt()
    {
        return text(QStringLiteral("SELECT string_agg(m || ' ' || n, ' ' ORDER BY m) FROM ("
                                   "SELECT Method AS m, count(DISTINCT CP_Date) AS n FROM dbo.Cost_Checkpoint GROUP BY 1 "
                                   "UNION ALL SELECT 'Q', count(DISTINCT CP_Date) FROM dbo.Stock_Checkpoint) x"));
    }

    // The FIFO and LIFO states whose value is not the sum of their layers, and the layers
    // whose running sums are not those of the layers below them: "0 0".
    QString sumsOff()
    {
        return text(QStringLiteral(R"(
            SELECT (SELECT count(*) FROM dbo.Cost_Checkpoint c WHERE c.Method IN ('F', 'L') AND c.Arzesh IS DISTINCT FROM
                        (SELECT coalesce(sum(l.Qty * l.Unit_Cost), 0) FROM dbo.Cost_Checkpoint_Layer l
                         WHERE l.Method = c.Method AND l.K_Code = c.K_Code AND l.CP_Date = c.CP_Date))
                   || ' ' ||
                   (SELECT count(*) FROM (SELECT l.Qty_Before, l.Value_Before,
                                                 coalesce(sum(l.Qty) OVER w, 0) AS q, coalesce(sum(l.Qty * l.Unit_Cost) OVER w, 0) AS v
                                          FROM dbo.Cost_Checkpoint_Layer l
                                          WINDOW w AS (PARTITION BY l.Method, l.K_Code, l.CP_Date ORDER BY l.Layer_No
                                                       ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)) x
                    WHERE x.Qty_Before <> x.q OR x.Value_Before <> x.v))"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("stockvalue"));
        exec(QStringLiteral(R"(
            UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20', CalcCostOnZeroKala = 'LK';
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار یک'), ('102', 'انبار دو'), ('103', 'انبار سه'),
                ('900', 'انبار مجازی');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'گروه یک', NULL, 1), ('20', 'گروه دو', NULL, 1),
                ('11', 'بخش یک', '10', 2), ('12', 'بخش دو', '10', 2);
            INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('7', 'سازنده');
            INSERT INTO dbo.BoExhibitors (ExhRID, ExhCode, ExhName) VALUES (41, 1, 'تامین یک'), (42, 2, 'تامین دو');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_PrKH, K_GI, M_Code, K_ProviderKind, K_ProviderCode)
            SELECT 'G' || lpad(i::text, 2, '0'), 'کالا ' || i, 5,
                   CASE WHEN i <= 4 THEN '11' WHEN i <= 6 THEN '12' WHEN i <= 8 THEN '20' END,
                   CASE WHEN i % 3 = 0 THEN '7' END,
                   CASE WHEN i >= 11 THEN 'E' ELSE 'I' END, CASE WHEN i = 11 THEN 41 WHEN i = 12 THEN 42 END
            FROM generate_series(1, 12) i;
            INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT a.A_Code, k.K_Code FROM dbo.AnbarID a, dbo.KalaId k;
            -- One ledger row, its own warehouse document.
            CREATE FUNCTION pg_temp.row(k text, a text, dir integer, q numeric, d timestamp, kind text, c numeric, pool text)
            RETURNS bigint LANGUAGE sql AS $$
                WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                           SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d)
                           FROM dbo.H_Ghabz RETURNING Id_Ghabz)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                            Unit_Price, Unit_Cost, Ctrl, Ord0)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, a, dir, q, d, pool,
                       CASE WHEN pool = 'V' THEN d END, kind, c, CASE WHEN dir = 1 OR kind = 'BKH' THEN c END, false,
                       CASE WHEN kind = 'BYM' THEN 0 ELSE 1 END
                FROM h RETURNING Move_ID $$;
            SELECT pg_temp.row(K_Code, '101', 1, 20, '2024-03-20', 'BYM', 40, 'V') FROM dbo.KalaId WHERE K_Code <= 'G06';
            -- A year of rows in date order, then a hundredth of them back-dated: goods 1 to 8
            -- only in 101 and 102 valued; 9 to 12 also notes, warehouse 103 and "900".
            SELECT count(pg_temp.row(k, a, dir, q, d, kind, c, pool)) FROM (
                SELECT 'G' || lpad(g::text, 2, '0') AS k,
                       CASE WHEN g >= 9 AND r2 < 0.15 THEN '103' WHEN g >= 9 AND r2 < 0.25 THEN '900'
                            WHEN r2 < 0.6 THEN '101' ELSE '102' END AS a,
                       CASE WHEN r1 < 0.45 THEN 1 ELSE -1 END AS dir, (1 + (n * 7) % 13)::numeric AS q,
                       '2024-03-21'::timestamp + ((n * 73) % 360) * interval '1 day' + (n % 11) * interval '1 hour' AS d,
                       CASE WHEN r1 < 0.30 THEN 'KH' WHEN r1 < 0.36 THEN 'BFO' WHEN r1 < 0.40 THEN 'MFR' WHEN r1 < 0.45 THEN 'KH'
                            WHEN r1 < 0.85 THEN 'FO' WHEN r1 < 0.92 THEN 'BKH' ELSE 'FZ1' END AS kind,
                       (10 + (n * 37) % 90)::numeric AS c,
                       CASE WHEN g >= 9 AND r2 >= 0.9 THEN 'U' ELSE 'V' END AS pool
                FROM (SELECT n, 1 + (n * 5) % 12 AS g, ((n * 7919) % 1000) / 1000.0 AS r1, ((n * 104729) % 1000) / 1000.0 AS r2
                      FROM generate_series(1, 900) n) x
                ORDER BY d, n) y;
            -- Transfers from 101 to 102 (pool N, out before in).
            SELECT pg_temp.row(k.K_Code, x.a, x.dir, 3, '2024-03-21'::timestamp + (k.i * 17 + 40) * interval '1 day', x.kind, NULL, 'N')
            FROM (SELECT K_Code, row_number() OVER (ORDER BY K_Code) AS i FROM dbo.KalaId) k,
                 (VALUES ('101', -1, 'TRH'), ('102', 1, 'TRR')) x (a, dir, kind);)"));
    }
    void cleanupTestCase() { w.reset(); }

    // Read from the states as from the opening, for every method at every date; a
    // back-dated purchase before a checkpoint removes its goods item's states from its
    // date on (and only its), the figures stay those from the opening, and the next
    // catch-up builds them again.
    void checkpointsChangeNoFigure()
    {
        QCOMPARE(monthsBuilt(), QStringLiteral("Q 0"));
        const QStringList opening = figures();
        QCOMPARE(catchUp(w->co()), 5 * 12);
        QCOMPARE(monthsBuilt(), QStringLiteral("F 12 FY 12 L 12 LZ 12 Q 12"));
        QCOMPARE(sumsOff(), QStringLiteral("0 0"));
        // The fixture reaches into a FIFO state's layers: goods issued since the state at
        // the end of the fifth month less than it held by the mid-year date.
        QVERIFY(number(QStringLiteral(R"(
            SELECT count(*) FROM dbo.Cost_Checkpoint c
            CROSS JOIN LATERAL (SELECT sum(m.K_Qty1) AS i FROM dbo.Stock_Move m
                                WHERE m.K_Code = c.K_Code AND m.Pool = 'V' AND m.Dir = -1
                                  AND m.Value_Date >= '2024-08-22' AND m.Value_Date < '2024-09-16') x
            WHERE c.Method = 'F' AND c.CP_Date = '2024-08-21' AND x.i > 0 AND x.i < c.Qty)")) > 0);
        // And into a LIFO state's: goods whose stack went below the state's stock since, but
        // not to 0, by the mid-year date (the one layer cut is looked up on its own).
        QVERIFY(number(QStringLiteral(R"(
            SELECT count(*) FROM dbo.Cost_Checkpoint c
            CROSS JOIN LATERAL (SELECT min(c.Qty + r.s) AS m
                                FROM (SELECT sum(v.s_qty) OVER (ORDER BY v.Value_Date, v.Ord0, v.Move_ID) AS s
                                      FROM dbo.Stock_Move_Val v
                                      WHERE v.K_Code = c.K_Code AND v.Value_Date >= '2024-08-22' AND v.Value_Date < '2024-09-16') r) x
            WHERE c.Method = 'L' AND c.CP_Date = '2024-08-21' AND x.m > 0 AND x.m < c.Qty)")) > 0);
        QCOMPARE(catchUp(w->co()), 0);
        const QStringList withStates = figures();
        for (int i = 0; i < opening.size(); ++i)
            QCOMPARE(withStates.at(i), opening.at(i));

        const int others = number(QStringLiteral("SELECT count(*) FROM dbo.Cost_Checkpoint WHERE K_Code <> 'G03'"));
        exec(QStringLiteral("SELECT pg_temp.row('G03', '102', 1, 40, '2024-05-10 09:00', 'KH', 99, 'V')"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cost_Checkpoint WHERE K_Code = 'G03' AND CP_Date >= '2024-05-10'")), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Stock_Checkpoint WHERE K_Code = 'G03' AND CP_Date >= '2024-05-10'")), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cost_Checkpoint WHERE K_Code = 'G03'")), 4 * 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cost_Checkpoint WHERE K_Code <> 'G03'")), others);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Method || ' ' || From_Date, ', ' ORDER BY Method) FROM dbo.Checkpoint_Stale")),
                 QStringLiteral("F 2024-05-10, FY 2024-05-10, L 2024-05-10, LZ 2024-05-10, Q 2024-05-10"));
        // A later row of the goods item leaves its marks as they are, not even written again
        // (every sale of a busy goods item after a back-dated one would otherwise queue on
        // them); an earlier one moves them back and takes away the states from its date.
        const QString marks = QStringLiteral("SELECT string_agg(Method || ' ' || From_Date || ' ' || xmin::text, ', ' "
                                             "ORDER BY Method) FROM dbo.Checkpoint_Stale");
        const QString before = text(marks);
        exec(QStringLiteral("SELECT pg_temp.row('G03', '101', -1, 1, '2024-06-01 09:00', 'FO', 70, 'V')"));
        QCOMPARE(text(marks), before);
        exec(QStringLiteral("SELECT pg_temp.row('G03', '102', 1, 5, '2024-04-10 09:00', 'KH', 38, 'V')"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Method || ' ' || From_Date, ', ' ORDER BY Method) FROM dbo.Checkpoint_Stale")),
                 QStringLiteral("F 2024-04-10, FY 2024-04-10, L 2024-04-10, LZ 2024-04-10, Q 2024-04-10"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cost_Checkpoint WHERE K_Code = 'G03'")), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Stock_Checkpoint WHERE K_Code = 'G03'")), 0);
        const QStringList stale = figures();
        const QStringList reference = figuresFromOpening();
        QVERIFY(reference != opening);
        for (int i = 0; i < reference.size(); ++i)
            QCOMPARE(stale.at(i), reference.at(i));
        QCOMPARE(catchUp(w->co()), 5 * 12);
        QCOMPARE(sumsOff(), QStringLiteral("0 0"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Checkpoint_Stale")), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cost_Checkpoint WHERE K_Code = 'G03'")), 4 * 12);
        const QStringList rebuilt = figures();
        for (int i = 0; i < reference.size(); ++i)
            QCOMPARE(rebuilt.at(i), reference.at(i));
    }

    // The stock at a date is the sum of the ledger up to its end for every warehouse below
    // "900" and goods item, by either reading (the month-end states and the rows after, or
    // today's stock less the rows after the date); the value of the goods without notes,
    // warehouse 103 or "900" is the engine's valued stock and value.
    void stockIsTheLedgersSum()
    {
        catchUp(w->co());
        // Besides the dates above (2024-09-15 and 2025-03-19 read back from the month end
        // after them): the day before a month end, a day in the middle of a month, the
        // year's first day, and days near today (today's stock less the rows after).
        auto offTheLedger = [this] {
            return text(QStringLiteral(R"(
                WITH d (d) AS (VALUES %1, ('2024-03-19'), ('2024-03-20'), ('2024-09-20'), ('2024-06-05'), ('2026-01-01'),
                                      (current_date - 10)),
                s AS (SELECT d.d, s.* FROM d, dbo.D_Mojodi_OnDate(NULL, NULL, d.d) s),
                l AS (SELECT d.d, m.A_Code, m.K_Code, sum(CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END) AS q
                      FROM d JOIN dbo.Stock_Move m ON m.Move_Date < d.d + 1 GROUP BY 1, 2, 3)
                SELECT count(*) || ' ' || count(*) FILTER (WHERE s.Mojodi_Qty <> coalesce(l.q, 0))
                       || ' ' || count(DISTINCT s.A_Code) FROM s LEFT JOIN l USING (d, A_Code, K_Code))")
                            .arg(QLatin1String(kDates)));
        };
        const QString all = QStringLiteral("360 0 3");   // 10 dates × 3 warehouses below "900" × 12 goods
        QCOMPARE(offTheLedger(), all);
        // Back-dated rows (one on a month end's own day): their goods items read from the
        // month end before the first date they lost, whichever end the others read from.
        w->co().StartTransaction();
        exec(QStringLiteral("SELECT pg_temp.row('G05', '101', 1, 6, '2024-07-01 10:00', 'KH', 50, 'V'), "
                            "pg_temp.row('G09', '103', -1, 2, '2024-09-21 08:00', 'FO', NULL, 'U')"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ' ' || From_Date, ', ' ORDER BY K_Code) FROM dbo.Checkpoint_Stale "
                                     "WHERE Method = 'Q'")),
                 QStringLiteral("G05 2024-07-01, G09 2024-09-21"));
        QCOMPARE(offTheLedger(), all);
        w->co().Rollback();
        for (const auto& [kind, base] : methods()) {
            exec(QStringLiteral("UPDATE dbo.Options SET BaseOfCalcKalaArzesh = '%1'").arg(base));
            QCOMPARE(text(QStringLiteral(R"(
                WITH d (d) AS (VALUES %1)
                SELECT count(*) || ' ' || count(*) FILTER (WHERE a.Mojodi <> c.Mojodi OR abs(a.Arzesh - c.Arzesh) > 0.001)
                FROM d, dbo.Arzesh_Kala(NULL, NULL, d.d, '%2') a JOIN dbo._CostValueAt(d.d, '%2') c ON c.K_Code = a.K_Code
                WHERE a.K_Code <= 'G08')").arg(QLatin1String(kDates), kind)),
                     QStringLiteral("32 0"));
        }
    }

    // The filters give their subsets, of the stock and of the value; warehouse "900" and a
    // warehouse the clerk may not see are left out when no warehouse is chosen, and a
    // goods item the clerk may not see is left out without changing any other figure.
    void filtersAndVisibility_data()
    {
        QTest::addColumn<QString>("args");     // goods, group, section, producer
        QTest::addColumn<QString>("supplier"); // ProKind, ProCode
        QTest::addColumn<QString>("goods");
        QTest::newRow("a goods item") << "'G05', NULL, NULL, NULL" << "NULL, NULL" << "G05";
        QTest::newRow("a group") << "NULL, '10', NULL, NULL" << "NULL, NULL" << "G01 G02 G03 G04 G05 G06";
        QTest::newRow("a group of no sections") << "NULL, '20', NULL, NULL" << "NULL, NULL" << "G07 G08";
        QTest::newRow("a section") << "NULL, NULL, '12', NULL" << "NULL, NULL" << "G05 G06";
        QTest::newRow("a producer") << "NULL, NULL, NULL, '7'" << "NULL, NULL" << "G03 G06 G09 G12";
        QTest::newRow("a section and a producer") << "NULL, '10', '11', '7'" << "NULL, NULL" << "G03";
        QTest::newRow("own goods") << "NULL, NULL, NULL, NULL" << "'I', NULL" << "G01 G02 G03 G04 G05 G06 G07 G08 G09 G10";
        QTest::newRow("an outside supplier") << "NULL, NULL, NULL, NULL" << "'E', 41" << "G11";
        QTest::newRow("the other supplier") << "NULL, NULL, NULL, NULL" << "'E', 42" << "G12";
    }
    void filtersAndVisibility()
    {
        QFETCH(QString, args);
        QFETCH(QString, supplier);
        QFETCH(QString, goods);
        const QString stock = QStringLiteral("SELECT string_agg(DISTINCT K_Code, ' ') FROM dbo.D_Mojodi_OnDate(NULL, %1, '2024-10-21', "
                                             "NULL, %2, NULL, NULL, NULL, NULL, %3)");
        const QStringList a = args.split(QStringLiteral(", "));
        QCOMPARE(text(stock.arg(a[0], a.mid(1).join(QStringLiteral(", ")), supplier)), goods);
        if (supplier == u"NULL, NULL")
            QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code, ' ' ORDER BY K_Code) FROM dbo.Arzesh_Kala(NULL, %1, '2024-10-21', 'F', NULL, %2)")
                              .arg(a[0], a.mid(1).join(QStringLiteral(", ")))),
                     goods);

        static bool once = false;
        if (once)
            return;
        once = true;
        auto clerk = w->UserSession(QStringLiteral("5792"));
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = '101,102,900', Vi_Kala = 'G01,G09,G10,G11' WHERE User_code = '5792'"));
        const QString perWarehouse = QStringLiteral(
            "SELECT string_agg(concat_ws(':', A_Code, K_Code, trim_scale(Mojodi_Qty)), ' ' ORDER BY A_Code, K_Code) "
            "FROM dbo.D_Mojodi_OnDate(NULL, NULL, '2024-10-21') WHERE %1");
        QCOMPARE(text(*clerk, perWarehouse.arg(QStringLiteral("true"))),
                 text(perWarehouse.arg(QStringLiteral("A_Code IN ('101', '102') AND K_Code IN ('G01', 'G09', 'G10', 'G11')"))));
        // The clerk's value: the quantity of 101 and 102 times the pool's unit.
        QCOMPARE(text(*clerk, QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(Mojodi), round(Arzesh, 3)), ' ' ORDER BY K_Code) "
                                             "FROM dbo.Arzesh_Kala(NULL, NULL, '2024-10-21', 'L')")),
                 text(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', s.K_Code, trim_scale(s.q), round(CASE WHEN s.q > 0 THEN s.q * "
                     "CASE WHEN c.Mojodi > 0 THEN c.Arzesh / c.Mojodi ELSE c.Unit END ELSE 0 END, 3)), ' ' ORDER BY s.K_Code) "
                     "FROM (SELECT K_Code, sum(Mojodi_Qty) AS q FROM dbo.D_Mojodi_OnDate(NULL, NULL, '2024-10-21') "
                     "      WHERE A_Code IN ('101', '102') AND K_Code IN ('G01', 'G09', 'G10', 'G11') GROUP BY 1) s "
                     "JOIN dbo._CostValueAt('2024-10-21', 'L') c USING (K_Code)")));
        QCOMPARE(text(*clerk, QStringLiteral("SELECT count(*) FROM dbo.D_Mojodi_OnDate('103', NULL, '2024-10-21')")), QStringLiteral("0"));
        QCOMPARE(text(*clerk, QStringLiteral("SELECT string_agg(K_Code, ' ' ORDER BY K_Code) FROM dbo.Arzesh_List('A')")),
                 QStringLiteral("G01 G09 G10 G11"));
        QCOMPARE(text(*clerk, QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(Ave), trim_scale(Fifo), trim_scale(Lifo)), ' ' ORDER BY K_Code) "
                                             "FROM dbo.Arzesh_List('A')")),
                 text(QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(Ave), trim_scale(Fifo), trim_scale(Lifo)), ' ' ORDER BY K_Code) "
                                     "FROM dbo.Arzesh_List('A') WHERE K_Code IN ('G01', 'G09', 'G10', 'G11')")));
        QCOMPARE(text(*clerk, QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(FixInventory), trim_scale(arzesh)), ' ' ORDER BY K_Code) "
                                             "FROM dbo.usp_KalaCostList()")),
                 text(QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(FixInventory), trim_scale(arzesh)), ' ' ORDER BY K_Code) "
                                     "FROM dbo.usp_KalaCostList() WHERE K_Code IN ('G01', 'G09', 'G10', 'G11')")));
    }

    // The comparison and the cost list at today's end: the three methods' values and the
    // company's method's over the valued stock.
    void comparisonAndCostList()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = 'L', BaseOfCalcKalaArzesh = 'LZ'"));
        QCOMPARE(text(QStringLiteral(
                     "SELECT count(*) || ' ' || count(*) FILTER (WHERE l.Mojodi <> k.All_Inventory OR l.Ave <> a.Arzesh "
                     "OR l.Fifo <> f.Arzesh OR l.Lifo <> c.Arzesh) FROM dbo.Arzesh_List(NULL) l JOIN dbo.KalaId k USING (K_Code) "
                     "JOIN dbo._CostValueAt(current_date, 'A') a USING (K_Code) JOIN dbo._CostValueAt(current_date, 'F') f USING (K_Code) "
                     "JOIN dbo._CostValueAt(current_date, 'L') c USING (K_Code)")),
                 QStringLiteral("12 0"));
        QCOMPARE(text(QStringLiteral(
                     "SELECT count(*) || ' ' || count(*) FILTER (WHERE l.FixInventory <> k.FixInventory OR l.arzesh <> c.Arzesh "
                     "OR l.K_Name1 <> k.K_Name1) FROM dbo.usp_KalaCostList() l JOIN dbo.KalaId k USING (K_Code) "
                     "JOIN dbo._CostValueAt(current_date, 'L') c USING (K_Code)")),
                 text(QStringLiteral("SELECT count(*) || ' 0' FROM dbo.KalaId WHERE FixInventory <> 0")));
    }

    // Two catch-ups together: the second returns at once without building, a reader gets
    // its figures while the first is still open, and each month is built once.
    void oneBuilderAtATime()
    {
        exec(QStringLiteral("DELETE FROM dbo.Cost_Checkpoint_Layer; DELETE FROM dbo.Cost_Checkpoint; DELETE FROM dbo.Stock_Checkpoint;"));
        const QString value = QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(Mojodi), trim_scale(Arzesh)), ' ' ORDER BY K_Code) "
                                             "FROM dbo.Arzesh_Kala(NULL, NULL, '2024-12-01', 'F')");
        const QString before = text(value);
        auto first = w->UserSession(QStringLiteral("5793"));
        auto second = w->UserSession(QStringLiteral("5794"));
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = 'ALL', Vi_Kala = 'ALL' WHERE User_code IN ('5793', '5794')"));
        first->StartTransaction();
        QCOMPARE(catchUp(*first), 5 * 12);
        QCOMPARE(catchUp(*second), 0);
        QCOMPARE(text(*second, value), before);
        first->Commit();
        QCOMPARE(catchUp(*second), 0);
        QCOMPARE(monthsBuilt(), QStringLiteral("F 12 FY 12 L 12 LZ 12 Q 12"));
        QCOMPARE(text(*second, value), before);
        // Not for a session that is no active user.
        exec(QStringLiteral("UPDATE dbo.Users SET Gw_Code = NULL WHERE User_code = '5794'"));
        QVERIFY_THROWS_EXCEPTION(std::exception, catchUp(*second));
    }
};

QX_TEST_CLASS(TstStockValue)
#include "tst_stock_value.moc"
