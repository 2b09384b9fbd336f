// The shortage core over ledger rows the tests write themselves: each dimension before an
// issue (goods, model, colour, expiry batch, serial), the timeline against today's stock,
// a correction that counts what the stored document took as available, a deletion of a
// receipt that was partly dispatched, and the control filter (warehouse, goods, outside
// supplier, serials, CHK_Ctrl).

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"
#include "warehouse/tests/StockTests.h"

#include <QTest>

namespace {

// The test's own writers of the ledger, in the session's temporary schema: a warehouse
// document, a line (signed: + into the warehouse), its model, colour, batch and serial
// rows (the temporary document's: StockTests.h); settle() makes the stock tables what the
// ledger says, whoever else keeps them.
const char* const kWriters = R"(
-- (receipts and dispatch notes are one number series: a dispatch note nu is numbered 1000 + nu)
CREATE FUNCTION pg_temp.doc(kind smallint, nu integer, d date) RETURNS integer LANGUAGE sql AS $$
    INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
    VALUES (nu + 1000 * kind, kind, CASE kind WHEN 0 THEN 8 ELSE 7 END, d, dbo.pdate(d)) RETURNING Id_Ghabz $$;
CREATE FUNCTION pg_temp.line(g integer, a text, k text, q numeric, dk text DEFAULT NULL, dn integer DEFAULT NULL)
RETURNS bigint LANGUAGE sql AS $$
    INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl, Doc_Kind, Doc_No)
    SELECT g, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, a, sign(q)::smallint, abs(q), h.GH_Date, 'U',
           CASE WHEN q > 0 THEN 'GH8' ELSE 'GH7' END, false, dk, dn
    FROM dbo.H_Ghabz h WHERE h.Id_Ghabz = g RETURNING Move_ID $$;
CREATE FUNCTION pg_temp.model(mv bigint, m integer, q numeric) RETURNS void LANGUAGE sql AS $$
    INSERT INTO dbo.Stock_Move_MC (Move_ID, K_Code, A_Code, M_Code, Qty, Move_Date, Dir)
    SELECT Move_ID, K_Code, A_Code, m, q, Move_Date, Dir FROM dbo.Stock_Move WHERE Move_ID = mv $$;
CREATE FUNCTION pg_temp.colour(mv bigint, m integer, c integer, q numeric) RETURNS void LANGUAGE sql AS $$
    INSERT INTO dbo.Stock_Move_MC (Move_ID, MRowID, K_Code, A_Code, M_Code, C_Code, Qty, Move_Date, Dir)
    SELECT x.Move_ID, x.MC_RowID, x.K_Code, x.A_Code, m, c, q, x.Move_Date, x.Dir FROM dbo.Stock_Move_MC x
    WHERE x.Move_ID = mv AND x.M_Code = m AND x.C_Code IS NULL $$;
CREATE FUNCTION pg_temp.batch(mv bigint, b text, e date, q numeric) RETURNS void LANGUAGE sql AS $$
    INSERT INTO dbo.Stock_Move_Exp (Move_ID, K_Code, A_Code, BatchNo, Exp_Date, Exp_ShDate, Qty, Move_Date, Dir)
    SELECT Move_ID, K_Code, A_Code, b, e, dbo.pdate(e), q, Move_Date, Dir FROM dbo.Stock_Move WHERE Move_ID = mv $$;
CREATE FUNCTION pg_temp.serial(mv bigint, s text) RETURNS void LANGUAGE sql AS $$
    INSERT INTO dbo.Stock_Move_Serial (Move_ID, K_Code, A_Code, SerialNu, Move_Date, Dir)
    SELECT Move_ID, K_Code, A_Code, s, Move_Date, Dir FROM dbo.Stock_Move WHERE Move_ID = mv $$;
CREATE FUNCTION pg_temp.settle() RETURNS void LANGUAGE sql AS $$
    UPDATE dbo.Inventory i SET Mojodi = coalesce((SELECT sum(m.Dir * m.K_Qty1) FROM dbo.Stock_Move m
                                                  WHERE m.A_Code = i.A_Code AND m.K_Code = i.K_Code), 0);
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi)
    SELECT A_Code, K_Code, M_Code, sum(Dir * Qty) FROM dbo.Stock_Move_MC WHERE C_Code IS NULL GROUP BY 1, 2, 3
    ON CONFLICT (A_Code, K_Code, M_Code) DO UPDATE SET Mojodi = EXCLUDED.Mojodi;
    INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi)
    SELECT A_Code, K_Code, M_Code, C_Code, sum(Dir * Qty) FROM dbo.Stock_Move_MC WHERE C_Code IS NOT NULL GROUP BY 1, 2, 3, 4
    ON CONFLICT (A_Code, K_Code, M_Code, C_Code) DO UPDATE SET Mojodi = EXCLUDED.Mojodi;
    INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi)
    SELECT A_Code, K_Code, BatchNo, max(Exp_Date), max(Exp_ShDate), sum(Dir * Qty) FROM dbo.Stock_Move_Exp GROUP BY 1, 2, 3
    ON CONFLICT (A_Code, K_Code, BatchNo) DO UPDATE SET Mojodi = EXCLUDED.Mojodi;
    INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi)
    SELECT A_Code, K_Code, SerialNu, greatest(0, least(1, sum(Dir))) FROM dbo.Stock_Move_Serial GROUP BY 1, 2, 3
    ON CONFLICT (A_Code, K_Code, SerialNu) DO UPDATE SET Mojodi = EXCLUDED.Mojodi $$;
)";

} // namespace

// The tests share one database session, and init() clears the ledger between them. A test writes
// signed ledger rows, calls settle() so that the stock tables agree with them, builds a temporary
// document and compares the shortage functions with figures worked out by hand. Skipping settle()
// after a ledger write would leave the stock at its former figures while the timeline already saw
// the new rows.
class TstStockShortage : public stocktests::StockTest {
    Q_OBJECT

    void timelineMode(const char* mode)
    {
        // The mode is pasted in as SQL, so the caller brings its own quotes: "'NW'" for a value,
        // "NULL" for the default.
        exec(QStringLiteral("UPDATE dbo.Options SET CtrlMojodiKind = %1").arg(QString::fromLatin1(mode)));
    }

private slots:
    void initTestCase()
    {
        // The world comes first, and the pg_temp functions next: PostgreSQL keeps these for the
        // one session that made them, so every later call must run in that session.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("stockshortage"));
        exec(QString::fromUtf8(kWriters));
        exec(QString::fromUtf8(stocktests::kTemporaryDocument));
        // Warehouse 101 is controlled and 102 is not; K2 and K3 are controlled as goods, K1 and KS
        // are not, and K3 is the outside supplier's. Each warehouse and goods pair gets its
        // Inventory row here because settle() updates that table and never inserts into it: a pair
        // left out would have no stock however much was received.
        exec(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار کنترلی', true), ('102', 'انبار آزاد', false);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, CtrMojodi) VALUES
                ('K1', 'پيچ', 'I', false), ('K2', 'مهره', 'I', true), ('K3', 'واشر امانی', 'E', true), ('KS', 'دوربين', 'I', false);
            INSERT INTO dbo.Inventory (A_Code, K_Code)
                SELECT a, k FROM unnest(ARRAY['101', '102']) a, unnest(ARRAY['K1', 'K2', 'K3', 'KS']) k;
            INSERT INTO dbo.Model (M_Code, M_Name, Has_Color) VALUES (1, 'طرح الف', true), (2, 'طرح ب', false);
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز'), (2, 'آبي');)"));
    }
    void cleanupTestCase() { w.reset(); }
    // Qt Test runs this before each test and each data row; correctionCountsTheStoredQuantity()
    // also calls it halfway to start again from an empty ledger.
    void init()
    {
        // Detail rows go before their moves, and moves before their documents. Inventory is set to
        // zero, not emptied, since settle() needs its rows. The variant stock tables are emptied,
        // because settle() upserts just what the ledger still mentions and would leave an old
        // batch or serial in stock. The NULL mode undoes what the previous test chose.
        exec(QStringLiteral("DELETE FROM dbo.Stock_Move_Serial; DELETE FROM dbo.Stock_Move_Exp; DELETE FROM dbo.Stock_Move_MC;"
                            "DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.TmpHFactor;"
                            "DELETE FROM dbo.S_Inventory; DELETE FROM dbo.Exp_Inventory; DELETE FROM dbo.Color_Model_Inventory;"
                            "DELETE FROM dbo.Model_Inventory; UPDATE dbo.Inventory SET Mojodi = 0;"
                            "UPDATE dbo.Options SET CtrlMojodiKind = NULL"));
    }

    // Goods before an issue: the controlled rows short in their warehouse, by control of
    // the warehouse or of the goods item; an outside supplier's goods and uncontrolled
    // stock never, though the core tells their figures.
    void goodsBeforeIssue()
    {
        // doc() stands in FROM, so it runs once and its three lines share the document id g. Stock
        // becomes 10 of K1 in 101, and 3 of K1 and 2 of K2 in 102.
        exec(QStringLiteral("SELECT pg_temp.line(g, '101', 'K1', 10), pg_temp.line(g, '102', 'K1', 3), pg_temp.line(g, '102', 'K2', 2) "
                            "FROM pg_temp.doc(0::smallint, 1, '2024-03-21') g; SELECT pg_temp.settle()"));
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        // K1 in 101 is asked for on two lines, 12 and 0.5, which must be added up before they are
        // compared: 12.5 against 10 is short by 2.5, while the 12 alone would give 2.
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'K1', 12), pg_temp.tline(%1, '102', 'K1', 5), "
                            "pg_temp.tline(%1, '102', 'K2', 4), pg_temp.tline(%1, '101', 'K3', 1), "
                            "pg_temp.tline(%1, '101', 'K1', 0.5)").arg(t));
        // K2 in 102 is listed through the control on the goods (2 - 4 = -2). K1 in 102 is short by
        // 2 as well, but neither its warehouse nor the item is controlled; K3 is left out as the
        // outside supplier's.
        QCOMPARE(rows(QStringLiteral("A_Code, K_Code, trim_scale(Less), trim_scale(Kasry), trim_scale(request), trim_scale(Mojodi), "
                                     "KName1, K_Name1, A_Name"),
                      QStringLiteral("dbo.Less_Mojodi(%1)").arg(t)),
                 QStringLiteral("101:K1:2.5:2.5:12.5:10:پيچ:پيچ:انبار کنترلی | 102:K2:2:2:4:2:مهره:مهره:انبار آزاد"));
        // With -1 as the direction the new quantity is negative, and Koll is stock plus that
        // quantity: 10 - 12.5 = -2.5, hence a shortage of 2.5. The last argument, false, lets the
        // uncontrolled rows through, marked f.
        QCOMPARE(rows(QStringLiteral("A_Code, K_Code, trim_scale(Mojodi), trim_scale(New_Qty), trim_scale(Koll), trim_scale(Shortage), "
                                     "Controlled"),
                      QStringLiteral("dbo._StockShortage('K', %1, -1::smallint, NULL, NULL, false)").arg(t)),
                 QStringLiteral("101:K1:10:-12.5:-2.5:2.5:t | 101:K3:0:-1:-1:1:f | 102:K1:3:-5:-2:2:f | 102:K2:2:-4:-2:2:t"));
    }

    // Models, colours, expiry batches and serials of the same document: each list its own
    // shortages with its names; the serial list gives codes without names, and a serial is
    // short wherever it is not, control or not, but an outside supplier's.
    void eachVariantBeforeIssue()
    {
        // The parts add up to the line of 10: models 6 + 4, colours 4 + 2 within model 1, batches
        // 7 + 3. colour() copies the model's own ledger row, so model() must come before it;
        // otherwise its INSERT selects nothing and the colour is missing without an error.
        exec(QStringLiteral(R"(
            SELECT pg_temp.model(m, 1, 6), pg_temp.colour(m, 1, 1, 4), pg_temp.colour(m, 1, 2, 2), pg_temp.model(m, 2, 4),
                   pg_temp.batch(m, 'B1', '2025-01-01', 7), pg_temp.batch(m, 'B2', '2025-06-01', 3)
            FROM pg_temp.doc(0::smallint, 1, '2024-03-21') g, pg_temp.line(g, '101', 'K1', 10) m;
            SELECT pg_temp.serial(m, 'S1'), pg_temp.serial(m, 'S2')
            FROM pg_temp.doc(0::smallint, 2, '2024-03-21') g, pg_temp.line(g, '101', 'KS', 2) m;
            SELECT pg_temp.serial(m, 'S7') FROM pg_temp.doc(0::smallint, 3, '2024-03-21') g, pg_temp.line(g, '101', 'K3', 1) m;
            SELECT pg_temp.settle();)"));
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        // One variant of each kind is asked for beyond stock and its neighbour is not: model 1
        // takes 7 of 6 and model 2 takes 2 of 4; colour 1 takes 5 of 4 and colour 2 takes 2 of 2;
        // batch B1 takes 8 of 7 and B2 takes 1 of 3. The unattached row of 50 would push model 2
        // far over its 4 if it were counted.
        exec(QStringLiteral(R"(
            SELECT pg_temp.tcolour(m1, 1, 5), pg_temp.tcolour(m1, 2, 2), pg_temp.tmodel(r, 2, 2),
                   pg_temp.tbatch(r, 'B1', 8), pg_temp.tbatch(r, 'B2', 1)
            FROM pg_temp.tline(%1, '101', 'K1', 9) r, pg_temp.tmodel(r, 1, 7) m1;
            SELECT pg_temp.tserial(r, 'S2'), pg_temp.tserial(r, 'S3') FROM pg_temp.tline(%1, '101', 'KS', 2) r;
            SELECT pg_temp.tserial(r, 'S9') FROM pg_temp.tline(%1, '102', 'KS', 1) r;
            SELECT pg_temp.tserial(r, 'S8') FROM pg_temp.tline(%1, '101', 'K3', 1) r;
            -- Not yet attached to a line: no part of the document.
            INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) VALUES (%1, '101', 'K1', '2', 50);)")
                 .arg(t));
        // The goods list stays empty although variants are short: K1 takes 9 of 10 and KS 2 of 2
        // in 101. KS in 102 has no stock, but nothing controls it.
        QCOMPARE(rows(QStringLiteral("K_Code"), QStringLiteral("dbo.Less_Mojodi(%1)").arg(t)), QString());
        // Model 1 alone, 7 - 6 = 1; the absence of model 2 also proves that the unattached 50 was
        // ignored.
        QCOMPARE(rows(QStringLiteral("A_Code, K_Code, M_Code, trim_scale(Kasry), trim_scale(request), trim_scale(Mojodi), M_Name, K_Name, A_Name"),
                      QStringLiteral("dbo.Less_ModelMojodi(%1)").arg(t)),
                 QStringLiteral("101:K1:1:1:7:6:طرح الف:پيچ:انبار کنترلی"));
        QCOMPARE(rows(QStringLiteral("M_Code, C_Code, trim_scale(Kasry), trim_scale(request), trim_scale(Mojodi), C_Name, M_Name"),
                      QStringLiteral("dbo.Less_ColorMojodi(%1)").arg(t)),
                 QStringLiteral("1:1:1:5:4:قرمز:طرح الف"));
        // The expiry dates come from the stock row, where settle() put what batch() had written;
        // the temporary line named just the batch and its quantity.
        QCOMPARE(rows(QStringLiteral("BatchNo, trim_scale(Kasry), trim_scale(request), trim_scale(Mojodi), Exp_Date::date, Exp_ShDate, K_Name, A_Name"),
                      QStringLiteral("dbo.Less_ExpMojodi(%1)").arg(t)),
                 QStringLiteral("B1:1:8:7:2025-01-01:1403/10/12:پيچ:انبار کنترلی"));
        // S3 and S9 were never received, so they have no stock row, and the list must still give
        // them with stock 0 and zero dates. S9 appears although neither 102 nor KS is controlled;
        // S2 is in stock, and S8 belongs to the outside supplier's K3.
        QCOMPARE(rows(QStringLiteral("A_Code, K_Code, SerialNu, BWar, EWar, trim_scale(Mojodi), trim_scale(request), trim_scale(Kasry)"),
                      QStringLiteral("dbo.Less_SerialMojodi(%1)").arg(t)),
                 QStringLiteral("101:KS:S3:0000/00/00:0000/00/00:0:1:1 | 102:KS:S9:0000/00/00:0000/00/00:0:1:1"));
        // The window names the warehouse and the goods of a serial itself.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM pg_proc p, unnest(p.proargnames) a WHERE p.proname = 'less_serialmojodi' "
                                       "AND lower(a) IN ('a_name', 'k_name1', 'kname1')")),
                 0);
    }

    // On the timeline (the default, or 'TL') stock must hold at the end of every day from
    // the document's date on; 'NW' reads today's stock alone.
    void timelineAgainstToday_data()
    {
        // Each row's issue is for 5 of K1 in 101. The last two columns are the shortage expected
        // on the timeline and against today's stock.
        QTest::addColumn<QString>("ledger");   // date:quantity, signed
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("timeline");
        QTest::addColumn<int>("today");
        // At the end of the 5th stock is 0, so 5 are missing; today's 10 would cover them.
        QTest::newRow("covered only later") << "2024-04-10:10" << "2024-04-05" << 5 << 0;
        // The receipt bears the issue's own date and counts, because the day is judged at its end.
        QTest::newRow("covered the same day") << "2024-04-05:10" << "2024-04-05" << 0 << 0;
        // The 10 on hand cover the issue on its own day, but from the 20th to the 24th stock is 0
        // and would fall to -5. Today's stock is 10 again, so 'NW' finds nothing.
        QTest::newRow("a dip after the date") << "2024-04-01:10 2024-04-20:-10 2024-04-25:10" << "2024-04-10" << 5 << 0;
        QTest::newRow("after the dip") << "2024-04-01:10 2024-04-20:-10 2024-04-25:10" << "2024-04-26" << 0 << 0;
        // After the 20th 2 are left and nothing more arrives, so both ways give 2 - 5 = -3.
        QTest::newRow("short today as well") << "2024-04-01:10 2024-04-20:-8" << "2024-04-10" << 3 << 3;
    }
    void timelineAgainstToday()
    {
        QFETCH(QString, ledger);
        QFETCH(QString, date);
        QFETCH(int, timeline);
        QFETCH(int, today);
        // One counter serves receipts and dispatch notes; doc() adds 1000 to a dispatch note's
        // number, so the two cannot collide.
        int nu = 1;
        for (const QString& m : ledger.split(u' ')) {
            const QStringList p = m.split(u':');
            // The sign picks the document kind, 1 for a dispatch note and 0 for a receipt, while
            // line() takes the signed quantity itself. The two-string arg() fills %1 and %2
            // together, and the later calls fill %3 and %4 in turn.
            exec(QStringLiteral("SELECT pg_temp.line(g, '101', 'K1', %1) FROM pg_temp.doc(%2::smallint, %3, '%4') g")
                     .arg(p[1], p[1].startsWith(u'-') ? QStringLiteral("1") : QStringLiteral("0"))
                     .arg(nu++)
                     .arg(p[0]));
        }
        exec(QStringLiteral("SELECT pg_temp.settle()"));
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('%1')").arg(date));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'K1', 5)").arg(t));
        // A document with no shortage gives no rows, and sum() over none is NULL, so coalesce
        // turns that into the 0 the data rows expect.
        const QString less = QStringLiteral("SELECT coalesce(sum(Less), 0)::integer FROM dbo.Less_Mojodi(%1)").arg(t);
        // init() left the mode NULL, so this first reading tests the default; the same query is
        // then run again under each named mode.
        QCOMPARE(number(less), timeline);
        timelineMode("'TL'");
        QCOMPARE(number(less), timeline);
        timelineMode("'NW'");
        QCOMPARE(number(less), today);
        // The stock shown is today's either way.
        timelineMode("NULL");
        // In "covered only later" the list reports 5 short and yet shows a stock of 10, the
        // Inventory figure, not the 0 of the short day. Where the timeline expects no shortage
        // there is no row, and the text is empty.
        QCOMPARE(text(QStringLiteral("SELECT coalesce(string_agg(trim_scale(Mojodi)::text, ''), '') FROM dbo.Less_Mojodi(%1)").arg(t)),
                 timeline ? text(QStringLiteral("SELECT trim_scale(Mojodi)::text FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'K1'"))
                          : QString());
    }

    // A correction counts what the stored document took as available: a dispatch note of
    // 10 with stock 4 may become 14, not 15; an invoice found by its kind and number the
    // same; a receipt of 10 with 7 dispatched may become 7, not 6, and its model likewise.
    void correctionCountsTheStoredQuantity()
    {
        // 14 received less 10 dispatched leaves 4. The dispatch note is numbered 1005 (5 + 1000)
        // and its line also carries the kind 'FO' and number 77, so the same stored quantity can
        // be found in two ways.
        exec(QStringLiteral(R"(
            SELECT pg_temp.model(m, 1, 14) FROM pg_temp.doc(0::smallint, 1, '2024-03-21') g, pg_temp.line(g, '101', 'K1', 14) m;
            SELECT pg_temp.line(g, '101', 'K1', -10, 'FO', 77) FROM pg_temp.doc(1::smallint, 5, '2024-03-25') g;
            SELECT pg_temp.settle();)"));
        const int t14 = number(QStringLiteral("SELECT pg_temp.tmp('2024-03-25')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'K1', 14)").arg(t14));
        const int t15 = number(QStringLiteral("SELECT pg_temp.tmp('2024-03-25')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'K1', 15)").arg(t15));
        const QString cols = QStringLiteral("A_Code, K_Code, trim_scale(Kasry), trim_scale(New_Factor), trim_scale(Koll_Mojodi), "
                                            "trim_scale(Del_Factor), trim_scale(Mojodi), K_Name, A_Name");
        // 4 in stock + 10 given back - 14 asked = 0, which is the limit and no shortage.
        QCOMPARE(rows(cols, QStringLiteral("dbo.LessK_OC_H(%1, 1005)").arg(t14)), QString());
        // One more gives 4 + 10 - 15 = -1. The stock column still shows 4, without the 10 given
        // back.
        QCOMPARE(rows(cols, QStringLiteral("dbo.LessK_OC_H(%1, 1005)").arg(t15)),
                 QStringLiteral("101:K1:1:15:-1:10:4:پيچ:انبار کنترلی"));
        // Here the stored line is found by 'FO' and 77. Old_Qty keeps the ledger's sign, so a
        // dispatch of 10 reads -10, and taking it away adds 10 to what is available.
        QCOMPARE(rows(QStringLiteral("trim_scale(Old_Qty), trim_scale(Shortage)"),
                      QStringLiteral("dbo._StockShortage('K', %1, -1::smallint, 'FO', 77)").arg(t15)),
                 QStringLiteral("-10:1"));
        // No stored line has number 78, so nothing is given back: 4 - 14 = -10. The quantity is
        // not trimmed here and shows its four decimals.
        QCOMPARE(rows(QStringLiteral("Shortage"), QStringLiteral("dbo._StockShortage('K', %1, -1::smallint, 'FO', 78)").arg(t14)),
                 QStringLiteral("10.0000"));

        // The receipt side, with its model.
        init();
        // 10 in and 7 out leave 3, for the goods and for model 1 alike.
        exec(QStringLiteral(R"(
            SELECT pg_temp.model(m, 1, 10) FROM pg_temp.doc(0::smallint, 3, '2024-03-21') g, pg_temp.line(g, '101', 'K1', 10) m;
            SELECT pg_temp.model(m, 1, 7) FROM pg_temp.doc(1::smallint, 1, '2024-03-22') g, pg_temp.line(g, '101', 'K1', -7) m;
            SELECT pg_temp.settle();)"));
        const int r7 = number(QStringLiteral("SELECT pg_temp.tmp('2024-03-21')"));
        exec(QStringLiteral("SELECT pg_temp.tmodel(pg_temp.tline(%1, '101', 'K1', 7), 1, 7)").arg(r7));
        const int r6 = number(QStringLiteral("SELECT pg_temp.tmp('2024-03-21')"));
        exec(QStringLiteral("SELECT pg_temp.tmodel(pg_temp.tline(%1, '101', 'K1', 6), 1, 6)").arg(r6));
        // A corrected receipt loses its old quantity and gains the new one: 3 - 10 + 7 = 0, so 7
        // is the least it may become.
        QCOMPARE(rows(cols, QStringLiteral("dbo.LessK_OC_R(%1, 3)").arg(r7)), QString());
        // With 6 the sum is 3 - 10 + 6 = -1, one short.
        QCOMPARE(rows(cols, QStringLiteral("dbo.LessK_OC_R(%1, 3)").arg(r6)), QStringLiteral("101:K1:1:6:-1:10:3:پيچ:انبار کنترلی"));
        QCOMPARE(rows(QStringLiteral("M_Code, trim_scale(Kasry), trim_scale(New_Factor), trim_scale(Del_Factor), M_Name"),
                      QStringLiteral("dbo.LessM_OC_R(%1, 3)").arg(r6)),
                 QStringLiteral("1:1:6:10:طرح الف"));
    }

    // Deleting a receipt whose goods were partly dispatched: short by what left; on the
    // timeline also when a later receipt covers it today; a serial that left with it.
    void deletingAReceipt()
    {
        // The select list never reads m, but line() in FROM still runs and writes the K1 row.
        // Afterwards 3 of K1 and 1 of KS remain, and of the serials S2 is still there while S1 has
        // left.
        exec(QStringLiteral(R"(
            SELECT pg_temp.serial(s, 'S1'), pg_temp.serial(s, 'S2')
            FROM pg_temp.doc(0::smallint, 1, '2024-04-01') g, pg_temp.line(g, '101', 'K1', 10) m, pg_temp.line(g, '101', 'KS', 2) s;
            SELECT pg_temp.serial(s, 'S1')
            FROM pg_temp.doc(1::smallint, 1, '2024-04-05') g, pg_temp.line(g, '101', 'K1', -7) m, pg_temp.line(g, '101', 'KS', -1) s;
            SELECT pg_temp.settle();)"));
        const QString cols = QStringLiteral("A_Code, K_Code, trim_scale(Less), trim_scale(requestToDel), trim_scale(Mojodi), KName1, A_Name");
        // The deletion takes back the full receipt: 3 - 10 = -7 for K1 and 1 - 2 = -1 for KS.
        QCOMPARE(rows(cols, QStringLiteral("dbo.LessK_OD_ResidAnbar(1)")),
                 QStringLiteral("101:K1:7:10:3:پيچ:انبار کنترلی | 101:KS:1:2:1:دوربين:انبار کنترلی"));
        // S2 can be taken back, being in stock; S1 cannot, so it alone is listed.
        QCOMPARE(rows(QStringLiteral("SerialNu, trim_scale(Less), trim_scale(requestToDel), trim_scale(Mojodi), K_Name"),
                      QStringLiteral("dbo.LessS_OD_ResidAnbar(1)")),
                 QStringLiteral("S1:1:1:0:دوربين"));
        // A later receipt covers today's stock; the timeline still finds the dispatch of the 5th.
        exec(QStringLiteral("SELECT pg_temp.line(g, '101', 'K1', 7) FROM pg_temp.doc(0::smallint, 2, '2024-04-10') g;"
                            "SELECT pg_temp.settle()"));
        // The filter on K1 is needed because KS got no later receipt and would still be listed.
        const QString k1 = QStringLiteral("dbo.LessK_OD_ResidAnbar(1) WHERE K_Code = 'K1'");
        // Stock today is 3 + 7 = 10, enough for the 10 taken back, but without the first receipt
        // the 5th would end at -7.
        QCOMPARE(rows(cols, k1), QStringLiteral("101:K1:7:10:10:پيچ:انبار کنترلی"));
        timelineMode("'NW'");
        QCOMPARE(rows(cols, k1), QString());
        // The mode is still 'NW' here: taking the second receipt's 7 from 10 leaves 3, so it can
        // go.
        QCOMPARE(rows(cols, QStringLiteral("dbo.LessK_OD_ResidAnbar(2)")), QString());
    }

    // Control: an uncontrolled warehouse's stock is listed only when CHK_Ctrl is false;
    // dbo.IsStockControlled reads the same rule.
    void controlFilter()
    {
        // Of K1, 10 came in and 8 left; of K3, all 4 left. Deleting receipt 4 would therefore
        // leave K1 at 2 - 10 = -8 and K3 at 0 - 4 = -4.
        exec(QStringLiteral(R"(
            SELECT pg_temp.line(g, '102', 'K1', 10), pg_temp.line(g, '102', 'K3', 4) FROM pg_temp.doc(0::smallint, 4, '2024-04-01') g;
            SELECT pg_temp.line(g, '102', 'K1', -8), pg_temp.line(g, '102', 'K3', -4) FROM pg_temp.doc(1::smallint, 1, '2024-04-02') g;
            SELECT pg_temp.settle();)"));
        // CHK_Ctrl is not passed, and the default filters: K1 has no control in 102, and K3 is
        // left out in spite of its own control flag because of its outside supplier.
        QCOMPARE(rows(QStringLiteral("K_Code"), QStringLiteral("dbo.LessK_OD_ResidAnbar(4)")), QString());
        // Passing false lifts the outside supplier's exemption too, so K3 is listed beside K1.
        QCOMPARE(rows(QStringLiteral("K_Code, trim_scale(Less)"), QStringLiteral("dbo.LessK_OD_ResidAnbar(4, false)")),
                 QStringLiteral("K1:8 | K3:4"));
        // K1 follows the warehouse, K2 is controlled in both known warehouses, and K3 in neither.
        // Warehouse 103 does not exist, and there even K2 counts as uncontrolled.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(a || k || ':' || dbo.IsStockControlled(a, k), ' ' ORDER BY a, k) "
                                     "FROM unnest(ARRAY['101', '102', '103']) a, unnest(ARRAY['K1', 'K2', 'K3']) k")),
                 QStringLiteral("101K1:true 101K2:true 101K3:false 102K1:false 102K2:true 102K3:false 103K1:false 103K2:false 103K3:false"));
    }

    // The core refuses a dimension or a stored document kind it does not know.
    void refusesUnknownArguments()
    {
        // The first two calls pass an unknown dimension and an unknown stored kind; the third
        // passes 2 as the direction, where the other tests pass -1.
        for (const char* call : {"dbo._StockShortage('X', NULL, NULL, NULL, NULL)", "dbo._StockShortage('K', NULL, NULL, 'ZZ', 1)",
                                 "dbo._StockShortage('K', 1, 2::smallint, NULL, NULL)"}) {
            // Declared inside the loop so that each call starts empty: a call that raises nothing
            // then fails the comparison and cannot pass on the state of the one before.
            QString state;
            try {
                exec(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(call)));
            } catch (const db::Error& e) {
                state = e.SqlState();
            }
            // 22023 is PostgreSQL's invalid_parameter_value. Checking the exact state keeps an
            // unrelated failure, such as a function that is not found (42883), from passing as a
            // refusal.
            QCOMPARE(state, QStringLiteral("22023"));
        }
    }
};

QX_TEST_CLASS(TstStockShortage)
#include "tst_stock_shortage.moc"
