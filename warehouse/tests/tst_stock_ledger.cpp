// The stock ledger's writers: temporary documents issued, corrected and deleted as warehouse
// documents (incoming and outgoing, with models, colours, batches and serials, back-dated,
// a transfer's two sides), the stock tables the database keeps from the ledger, checked by
// _CheckStock and _CheckNegativeStock after each; every refusal in its order answering the
// caller's code and writing nothing; the stored-document shortage members after a refused
// deletion and correction; two sessions on the same stock.

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"
#include "warehouse/tests/StockTests.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The caller's codes: every condition a distinct number.
const char* const kCodes = R"({"count_M": -11, "count_C": -12, "count_E": -13, "count_S": -14, "serial_known": -21,
    "serial_out": -22, "short_K": -31, "short_M": -32, "short_C": -33, "short_E": -34, "short_S": -35,
    "no_inventory": -41, "gone": -51})";

// Everything a writer may change, as one text: a refusal must leave it as it was.
const char* const kEverything = R"(
SELECT md5(concat_ws('|',
    (SELECT string_agg(concat_ws(':', Id_Ghabz, NuGhabz, Type_ghabz, GH_Date, Items, Note), ',' ORDER BY Id_Ghabz) FROM dbo.H_Ghabz),
    (SELECT string_agg(concat_ws(':', Move_ID, RowID, K_Code, A_Code, Dir, K_Qty1, Pool), ',' ORDER BY Move_ID) FROM dbo.Stock_Move),
    (SELECT count(*) FROM dbo.Stock_Move_MC), (SELECT count(*) FROM dbo.Stock_Move_Exp), (SELECT count(*) FROM dbo.Stock_Move_Serial),
    (SELECT string_agg(concat_ws(':', A_Code, K_Code, Mojodi, Receive_Fa, Exit_Fa), ',' ORDER BY A_Code, K_Code) FROM dbo.Inventory),
    (SELECT string_agg(concat_ws(':', K_Code, All_Inventory, FixInventory, Q_KH, Q_FO), ',' ORDER BY K_Code) FROM dbo.KalaId),
    (SELECT string_agg(concat_ws(':', A_Code, K_Code, M_Code, Mojodi), ',' ORDER BY A_Code, K_Code, M_Code) FROM dbo.Model_Inventory),
    (SELECT string_agg(concat_ws(':', A_Code, K_Code, M_Code, C_Code, Mojodi), ',' ORDER BY 1) FROM dbo.Color_Model_Inventory),
    (SELECT string_agg(concat_ws(':', A_Code, K_Code, BatchNo, Mojodi), ',' ORDER BY 1) FROM dbo.Exp_Inventory),
    (SELECT string_agg(concat_ws(':', A_Code, K_Code, SerialNu, Mojodi), ',' ORDER BY 1) FROM dbo.S_Inventory),
    (SELECT string_agg(SerialNu, ',' ORDER BY 1) FROM dbo.Kala_Serial),
    (SELECT string_agg(BatchNo, ',' ORDER BY 1) FROM dbo.Kala_Batch))))";

} // namespace

class TstStockLedger : public stocktests::StockTest {
    Q_OBJECT

    static QString codes() { return QStringLiteral("'%1'::jsonb").arg(QString::fromLatin1(kCodes)); }

    // Issues temporary document t: type 0 receipt, 1 dispatch (receipts and dispatch notes
    // are one number series: dispatch note n is numbered 1000 + n).
    static QString issueCall(int t, int type, int number, const char* pool, const char* kind, const QString& more = {})
    {
        return QStringLiteral("SELECT dbo._StockIssue(%1, %2::smallint, %3::smallint, %4, '%5', '%6', %7%8)")
            .arg(t)
            .arg(type)
            .arg(type == 0 ? 8 : 7)
            .arg(type == 1 && number > 0 ? number + 1000 : number)
            .arg(QString::fromLatin1(pool), QString::fromLatin1(kind), codes(), more);
    }
    int issue(int t, int type, int nu, const char* pool = "U", const char* kind = nullptr, const QString& more = {})
    {
        return number(issueCall(t, type, nu, pool, kind ? kind : (type == 0 ? "GH8" : "GH7"), more));
    }
    int correct(int id, int t, const QString& more = {})
    {
        return number(QStringLiteral("SELECT dbo._StockCorrect(%1, %2, %3%4)").arg(id).arg(t).arg(codes(), more));
    }
    int remove(int id, const QString& more = {})
    {
        return number(QStringLiteral("SELECT dbo._StockDelete(%1, %2%3)").arg(id).arg(codes(), more));
    }
    // What the stock checks find: empty while the stock tables are what the ledger says.
    QString checks()
    {
        return rows(QStringLiteral("Check_Name, A_Code, K_Code, Item, trim_scale(Expected), trim_scale(Stored)"),
                    QStringLiteral("dbo._CheckStock()")) +
               rows(QStringLiteral("Check_Name, A_Code, K_Code, trim_scale(Mojodi), Day"), QStringLiteral("dbo._CheckNegativeStock()"));
    }
    // Stock of the fixture's goods: (a,k) rows, then the models, colours, batches, serials.
    QString stock()
    {
        return rows(QStringLiteral("A_Code || K_Code, trim_scale(Mojodi)"),
                    QStringLiteral("(SELECT * FROM dbo.Inventory WHERE Mojodi <> 0 ORDER BY A_Code, K_Code) i")) +
               u'/' + rows(QStringLiteral("A_Code || K_Code, M_Code, trim_scale(Mojodi)"),
                           QStringLiteral("(SELECT * FROM dbo.Model_Inventory WHERE Mojodi <> 0 ORDER BY 1, 2, 3) m")) +
               u'/' + rows(QStringLiteral("M_Code, C_Code, trim_scale(Mojodi)"),
                           QStringLiteral("(SELECT * FROM dbo.Color_Model_Inventory WHERE Mojodi <> 0 ORDER BY 1, 2, 3, 4) c")) +
               u'/' + rows(QStringLiteral("A_Code, BatchNo, trim_scale(Mojodi), Exp_Date::date"),
                           QStringLiteral("(SELECT * FROM dbo.Exp_Inventory WHERE Mojodi <> 0 ORDER BY 1, 2, 3) e")) +
               u'/' + rows(QStringLiteral("A_Code, SerialNu, trim_scale(Mojodi)"),
                           QStringLiteral("(SELECT * FROM dbo.S_Inventory ORDER BY 1, 3) s"));
    }
    void timelineMode(const char* mode)
    {
        exec(QStringLiteral("UPDATE dbo.Options SET CtrlMojodiKind = %1").arg(QString::fromLatin1(mode)));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("stockledger"));
        exec(QString::fromUtf8(stocktests::kTemporaryDocument));
        // 101 controls its stock, 102 does not. KM by model and colour, KE by batch, KS by
        // serial, KP plain and controlled everywhere, KX an outside supplier's; KP is not
        // held by 102.
        exec(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار اصلی', true), ('102', 'انبار دوم', false);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, CtrMojodi, Model_Flag, Color_Flag, Exp_Flag, Serial_flag) VALUES
                ('KM', 'پیراهن', 'I', false, true, true, false, false), ('KE', 'دارو', 'I', false, false, false, true, false),
                ('KS', 'دوربین', 'I', false, false, false, false, true), ('KP', 'پیچ', 'I', true, false, false, false, false),
                ('KX', 'کالای امانی', 'E', true, false, false, false, true);
            INSERT INTO dbo.Inventory (A_Code, K_Code)
                SELECT a, k FROM unnest(ARRAY['101', '102']) a, unnest(ARRAY['KM', 'KE', 'KS', 'KP', 'KX']) k
                WHERE (a, k) <> ('102', 'KP');
            INSERT INTO dbo.Model (M_Code, M_Name, Has_Color) VALUES (1, 'ساده', false), (2, 'راه راه', true);
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز'), (2, 'آبی');)"));
    }
    void cleanupTestCase() { w.reset(); }
    // Each test from an empty ledger: the triggers take the stock tables back to nothing.
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.Stock_Move_Serial; DELETE FROM dbo.Stock_Move_Exp; DELETE FROM dbo.Stock_Move_MC;"
                            "DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.TmpHFactor;"
                            "UPDATE dbo.Options SET CtrlMojodiKind = NULL;"
                            // (the flags some tests take off while the ledger is empty of those goods)
                            "UPDATE dbo.KalaId SET Model_Flag = K_Code = 'KM', Exp_Flag = K_Code = 'KE' WHERE K_Code IN ('KM', 'KE')"));
        QCOMPARE(checks(), QString());
        QCOMPARE(stock(), QStringLiteral("////"));
    }

    // A receipt with every kind of variant, a dispatch note out of it, a back-dated receipt,
    // a correction and deletions: after each the stock tables are what the ledger says.
    void issueCorrectDeleteKeepTheStock()
    {
        // Receipt 1, valued: the overall discount 30 shared by line amount (KP 800, KE 200).
        const int t1 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01', 30)"));
        exec(QStringLiteral(R"(
            SELECT pg_temp.tmodel(r, 1, 4), pg_temp.tcolour(pg_temp.tmodel(r, 2, 6), 1, 2)
                FROM pg_temp.tline(%1, '101', 'KM', 10) r;
            SELECT pg_temp.tcolour(AutoId, 2, 4) FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND M_Code = '2';
            SELECT pg_temp.tbatch(r, 'X', 3, '2024-01-01', '2025-01-01'), pg_temp.tbatch(r, 'Y', 2, '2024-02-01', '2025-02-01')
                FROM pg_temp.tline(%1, '101', 'KE', 5, 40) r;
            SELECT pg_temp.tserial(r, 'S1'), pg_temp.tserial(r, 'S2') FROM pg_temp.tline(%1, '101', 'KS', 2) r;
            SELECT pg_temp.tline(%1, '101', 'KP', 8, 100, 10, 20);)").arg(t1));
        const int r1 = issue(t1, 0, 1, "V", "KH");
        QVERIFY(r1 > 0);
        QCOMPARE(checks(), QString());
        QCOMPARE(stock(), QStringLiteral("101KE:5 | 101KM:10 | 101KP:8 | 101KS:2/101KM:1:4 | 101KM:2:6/2:1:2 | 2:2:4/"
                                         "101:X:3:2025-01-01 | 101:Y:2:2025-02-01/101:S1:1 | 101:S2:1"));
        // Landed costs: (8 × 100 − 10 − 24 + 20) / 8 and (200 − 6) / 5; the rows keep their lines' RowIDs.
        QCOMPARE(rows(QStringLiteral("K_Code, trim_scale(Unit_Cost), trim_scale(Unit_DisCount), trim_scale(Unit_Expense)"),
                      QStringLiteral("(SELECT * FROM dbo.Stock_Move WHERE K_Code IN ('KP', 'KE') ORDER BY K_Code) m")),
                 QStringLiteral("KE:38.8:1.2:0 | KP:98.25:4.25:2.5"));
        QCOMPARE(text(QStringLiteral("SELECT bool_and(m.RowID = d.RowID) FROM dbo.Stock_Move m JOIN dbo.TmpDFactor d "
                                     "ON d.Id = %1 AND d.K_Code = m.K_Code").arg(t1)),
                 QStringLiteral("true"));
        QCOMPARE(rows(QStringLiteral("trim_scale(FixInventory), trim_scale(Q_KH), trim_scale(All_Inventory)"),
                      QStringLiteral("dbo.KalaId WHERE K_Code = 'KP'")),
                 QStringLiteral("8:8:8"));

        // Dispatch note 1 (pending): out of each.
        const int t2 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-10')"));
        exec(QStringLiteral(R"(
            SELECT pg_temp.tcolour(pg_temp.tmodel(r, 2, 3), 2, 3) FROM pg_temp.tline(%1, '101', 'KM', 3) r;
            SELECT pg_temp.tbatch(r, 'X', 2) FROM pg_temp.tline(%1, '101', 'KE', 2) r;
            SELECT pg_temp.tserial(r, 'S1') FROM pg_temp.tline(%1, '101', 'KS', 1) r;
            SELECT pg_temp.tline(%1, '101', 'KP', 5);)").arg(t2));
        const int h1 = issue(t2, 1, 1);
        QVERIFY(h1 > 0);
        QCOMPARE(checks(), QString());
        QCOMPARE(stock(), QStringLiteral("101KE:3 | 101KM:7 | 101KP:3 | 101KS:1/101KM:1:4 | 101KM:2:3/2:1:2 | 2:2:1/"
                                         "101:X:1:2025-01-01 | 101:Y:2:2025-02-01/101:S1:0 | 101:S2:1"));
        QCOMPARE(rows(QStringLiteral("trim_scale(FixInventory), trim_scale(All_Inventory), trim_scale(RealInventory)"),
                      QStringLiteral("dbo.KalaId WHERE K_Code = 'KP'")),
                 QStringLiteral("8:3:3"));

        // A back-dated receipt (before receipt 1) of the serial that left, and of KP.
        const int t3 = number(QStringLiteral("SELECT pg_temp.tmp('2024-03-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '102', 'KP', 2); "
                            "SELECT pg_temp.tserial(r, 'S1') FROM pg_temp.tline(%1, '102', 'KS', 1) r;").arg(t3));
        QCOMPARE(issue(t3, 0, 2), -41);  // 102 does not hold KP
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET A_Code = '101' WHERE Id = %1 AND K_Code = 'KP'").arg(t3));
        const int r2 = issue(t3, 0, 2);
        QVERIFY(r2 > 0);
        QCOMPARE(checks(), QString());
        QCOMPARE(rows(QStringLiteral("A_Code, trim_scale(Mojodi)"), QStringLiteral("dbo.S_Inventory WHERE SerialNu = 'S1'")),
                 QStringLiteral("101:0 | 102:1"));

        // The dispatch corrected: KP 5 → 7, KS kept, KM and KE dropped (they come back). Had
        // it dropped S1 too, S1 would be back in 101 while the back-dated receipt holds it
        // in 102: refused, nothing written.
        const int t4 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-10')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 7)").arg(t4));
        const QString before = text(QString::fromLatin1(kEverything));
        QCOMPARE(correct(h1, t4), -21);
        QCOMPARE(text(QString::fromLatin1(kEverything)), before);
        exec(QStringLiteral("SELECT pg_temp.tserial(r, 'S1') FROM pg_temp.tline(%1, '101', 'KS', 1) r").arg(t4));
        QCOMPARE(correct(h1, t4, QStringLiteral(", Note => 'corrected'")), h1);
        QCOMPARE(checks(), QString());
        QCOMPARE(stock(), QStringLiteral("101KE:5 | 101KM:10 | 101KP:3 | 101KS:1 | 102KS:1/101KM:1:4 | 101KM:2:6/2:1:2 | 2:2:4/"
                                         "101:X:3:2025-01-01 | 101:Y:2:2025-02-01/101:S1:0 | 101:S2:1 | 102:S1:1"));
        QCOMPARE(rows(QStringLiteral("Items, Note, HG_ShDate"), QStringLiteral("dbo.H_Ghabz WHERE Id_Ghabz = %1").arg(h1)),
                 QStringLiteral("2:corrected:1403/01/22"));

        // Deleting the back-dated receipt, the dispatch (S1 comes back) and the first receipt.
        QCOMPARE(remove(r2), 1);
        QCOMPARE(checks(), QString());
        QCOMPARE(remove(h1), 1);
        QCOMPARE(checks(), QString());
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.S_Inventory WHERE SerialNu = 'S1'")), QStringLiteral("1"));
        QCOMPARE(remove(r1), 1);
        QCOMPARE(checks(), QString());
        QCOMPARE(stock(), QStringLiteral("////"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Kala_Batch")) + text(QStringLiteral("SELECT count(*) FROM dbo.Kala_Serial")) +
                     text(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz")),
                 QStringLiteral("000"));
        QCOMPARE(remove(r1), -51);
        QCOMPARE(correct(r1, t4), -51);
    }

    // A transfer's two sides from one temporary document: the dispatch keeps the lines'
    // RowIDs, the receipt into the other warehouse draws fresh ones, and each side's model
    // rows hang on its own rows.
    void transferKeepsAndDrawsRowIds()
    {
        const int t1 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tmodel(pg_temp.tline(%1, '101', 'KM', 4), 1, 4)").arg(t1));
        QVERIFY(issue(t1, 0, 1) > 0);
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        const qint64 line = w->co().ExecScalar(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KM', 3)").arg(t)).toLongLong();
        exec(QStringLiteral("SELECT pg_temp.tmodel(%1, 1, 3)").arg(line));
        const int out = issue(t, 1, 1, "N", "TRH");
        const int in = issue(t, 0, 2, "N", "TRR", QStringLiteral(", Into_A_Code => '102'"));
        QVERIFY(out > 0 && in > 0);
        QCOMPARE(checks(), QString());
        QCOMPARE(stock(), QStringLiteral("101KM:1 | 102KM:3/101KM:1:1 | 102KM:1:3///"));
        QCOMPARE(text(QStringLiteral("SELECT RowID FROM dbo.D_Havaleh WHERE Id_Havaleh = %1").arg(out)), QString::number(line));
        const qint64 fresh = text(QStringLiteral("SELECT RowID FROM dbo.D_Resid WHERE Id_Resid = %1").arg(in)).toLongLong();
        QVERIFY(fresh > line);
        QCOMPARE(rows(QStringLiteral("A_Code, Resid_RowID = %1").arg(fresh), QStringLiteral("dbo.M_Resid WHERE ID_Resid = %1").arg(in)),
                 QStringLiteral("102:t"));
        QCOMPARE(rows(QStringLiteral("A_Code, Havaleh_RowID = %1").arg(line), QStringLiteral("dbo.M_Havaleh WHERE ID_Havaleh = %1").arg(out)),
                 QStringLiteral("101:t"));
        // Neutral rows move no valued stock.
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(FixInventory) || ':' || trim_scale(All_Inventory) FROM dbo.KalaId WHERE K_Code = 'KM'")),
                 QStringLiteral("0:4"));
    }

    // Each check refuses with the caller's code, in the order of the checks, and writes
    // nothing: on a stock of KM 10 (models 1: 4, 2: 6 in red 2 and blue 4), KE X 3 and Y 2,
    // KS S1 (S2 came and left), KP 3 (8 received 2024-04-01, 5 dispatched 2024-04-10), in 101.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("code");
        // A line's sub-rows are written by pg_temp helpers on r, the line's RowID.
        QTest::newRow("model sum") << "SELECT pg_temp.tmodel(r, 1, 2), pg_temp.tmodel(r, 2, 2) FROM pg_temp.tline(%1, '101', 'KM', 5) r"
                                   << 1 << "2024-05-01" << -11;
        QTest::newRow("model sum before shortage")
            << "SELECT pg_temp.tmodel(r, 1, 20) FROM pg_temp.tline(%1, '101', 'KM', 50) r" << 1 << "2024-05-01" << -11;
        QTest::newRow("colour sum")
            << "SELECT pg_temp.tmodel(r, 1, 1), pg_temp.tcolour(pg_temp.tmodel(r, 2, 4), 1, 3) FROM pg_temp.tline(%1, '101', 'KM', 5) r"
            << 1 << "2024-05-01" << -12;
        QTest::newRow("batch sum") << "SELECT pg_temp.tbatch(r, 'X', 2) FROM pg_temp.tline(%1, '101', 'KE', 3) r" << 1 << "2024-05-01"
                                   << -13;
        QTest::newRow("serial count") << "SELECT pg_temp.tserial(r, 'S1') FROM pg_temp.tline(%1, '101', 'KS', 2) r" << 1
                                      << "2024-05-01" << -14;
        QTest::newRow("serial known") << "SELECT pg_temp.tserial(r, 'S1') FROM pg_temp.tline(%1, '102', 'KS', 1) r" << 0
                                      << "2024-05-01" << -21;
        QTest::newRow("serial twice in") << "SELECT pg_temp.tserial(pg_temp.tline(%1, '101', 'KS', 1), 'S8'); "
                                            "SELECT pg_temp.tserial(pg_temp.tline(%1, '102', 'KS', 1), 'S8')"
                                         << 0 << "2024-05-01" << -21;
        QTest::newRow("serial of other goods") << "SELECT pg_temp.tserial(r, 'S2') FROM pg_temp.tline(%1, '101', 'KX', 1) r" << 0
                                               << "2024-05-01" << -21;
        QTest::newRow("serial that left") << "SELECT pg_temp.tserial(r, 'S2') FROM pg_temp.tline(%1, '101', 'KS', 1) r" << 1
                                          << "2024-05-01" << -22;
        QTest::newRow("serial out") << "SELECT pg_temp.tserial(r, 'S9') FROM pg_temp.tline(%1, '101', 'KS', 1) r" << 1 << "2024-05-01"
                                    << -22;
        QTest::newRow("serial out elsewhere") << "SELECT pg_temp.tserial(r, 'S1') FROM pg_temp.tline(%1, '102', 'KS', 1) r" << 1
                                              << "2024-05-01" << -22;
        QTest::newRow("short now") << "SELECT pg_temp.tline(%1, '101', 'KP', 4)" << 1 << "2024-05-01" << -31;
        QTest::newRow("short on the timeline") << "SELECT pg_temp.tline(%1, '101', 'KP', 2)" << 1 << "2024-03-15" << -31;
        QTest::newRow("short model") << "SELECT pg_temp.tmodel(r, 1, 5) FROM pg_temp.tline(%1, '101', 'KM', 5) r" << 1 << "2024-05-01"
                                     << -32;
        QTest::newRow("short colour")
            << "SELECT pg_temp.tcolour(pg_temp.tmodel(r, 2, 3), 1, 3) FROM pg_temp.tline(%1, '101', 'KM', 3) r" << 1 << "2024-05-01"
            << -33;
        QTest::newRow("short batch") << "SELECT pg_temp.tbatch(r, 'Y', 3) FROM pg_temp.tline(%1, '101', 'KE', 3) r" << 1 << "2024-05-01"
                                     << -34;
        QTest::newRow("not held") << "SELECT pg_temp.tline(%1, '102', 'KP', 1)" << 0 << "2024-05-01" << -41;
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, lines);
        QFETCH(int, type);
        QFETCH(QString, date);
        QFETCH(int, code);
        const int t1 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral(R"(
            SELECT pg_temp.tmodel(r, 1, 4), pg_temp.tcolour(pg_temp.tmodel(r, 2, 6), 1, 2) FROM pg_temp.tline(%1, '101', 'KM', 10) r;
            SELECT pg_temp.tcolour(AutoId, 2, 4) FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND M_Code = '2';
            SELECT pg_temp.tbatch(r, 'X', 3, '2024-01-01', '2025-01-01'), pg_temp.tbatch(r, 'Y', 2, '2024-02-01', '2025-02-01')
                FROM pg_temp.tline(%1, '101', 'KE', 5) r;
            SELECT pg_temp.tserial(r, 'S1'), pg_temp.tserial(r, 'S2') FROM pg_temp.tline(%1, '101', 'KS', 2) r;
            SELECT pg_temp.tline(%1, '101', 'KP', 8);)").arg(t1));
        QVERIFY(issue(t1, 0, 1) > 0);
        const int t2 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-10')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 5); "
                            "SELECT pg_temp.tserial(pg_temp.tline(%1, '101', 'KS', 1), 'S2')").arg(t2));
        QVERIFY(issue(t2, 1, 1) > 0);
        QCOMPARE(checks(), QString());

        const int t = number(QStringLiteral("SELECT pg_temp.tmp('%1')").arg(date));
        exec(lines.arg(t));
        const QString before = text(QString::fromLatin1(kEverything));
        QCOMPARE(issue(t, type, 5), code);
        QCOMPARE(text(QString::fromLatin1(kEverything)), before);
        // Today's stock alone lets the back-dated dispatches through.
        if (QByteArray(QTest::currentDataTag()) == "short on the timeline") {
            timelineMode("'NW'");
            QVERIFY(issue(t, type, 5) > 0);
            QCOMPARE(rows(QStringLiteral("Check_Name, A_Code, K_Code"), QStringLiteral("dbo._CheckNegativeStock()")), QString());
            timelineMode("NULL");
            QCOMPARE(rows(QStringLiteral("Check_Name, A_Code, K_Code"), QStringLiteral("dbo._CheckNegativeStock()")),
                     QStringLiteral("I9:101:KP"));
        }
    }

    // Without control, and with the caller's Check_Stock false, goods go short; serials never.
    void controlDecidesButSerialsAlwaysHold()
    {
        const int t1 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '102', 'KM', 2), pg_temp.tline(%1, '101', 'KP', 1); "
                            "SELECT pg_temp.tmodel(RowID, 1, 2) FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'KM';").arg(t1));
        QCOMPARE(issue(t1, 1, 1), -31);  // KP in 101 is controlled
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'KP'").arg(t1));
        QVERIFY(issue(t1, 1, 1) > 0);    // 102 is free: KM and its model go below zero
        const int t2 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 1)").arg(t2));
        QVERIFY(issue(t2, 1, 2, "U", nullptr, QStringLiteral(", Check_Stock => false")) > 0);
        QCOMPARE(checks(), QStringLiteral("I10:101:KP:-1 | I9:101:KP:-1"));
        const int t3 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tserial(pg_temp.tline(%1, '102', 'KS', 1), 'S5')").arg(t3));
        QCOMPARE(issue(t3, 1, 3, "U", nullptr, QStringLiteral(", Check_Stock => false")), -22);
        // An outside supplier's goods are never refused for stock, serials included.
        const int t4 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tserial(pg_temp.tline(%1, '101', 'KX', 1), 'X1')").arg(t4));
        QVERIFY(issue(t4, 1, 4) > 0);
        QCOMPARE(checks(), QStringLiteral("I10:101:KP:-1 | I9:101:KP:-1"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '102' AND K_Code = 'KM'")),
                 QStringLiteral("-2"));
        // A condition the caller gave no code for is the caller's fault.
        const int t5 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 1)").arg(t5));
        QString state;
        try {
            exec(QStringLiteral("SELECT dbo._StockIssue(%1, 1::smallint, 7::smallint, 9, 'U', 'GH7', '{\"count_M\": -5}')").arg(t5));
        } catch (const db::Error& e) {
            state = e.SqlState();
        }
        QCOMPARE(state, QStringLiteral("22023"));
    }

    // The stored-document members list what refused: a receipt partly dispatched cannot be
    // deleted; a dispatch of 10 with stock 4 may be corrected to 14, not 15.
    void storedDocumentShortages()
    {
        const int t1 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 10); "
                            "SELECT pg_temp.tserial(r, 'S1', '1403/01/01', '1404/01/01'), pg_temp.tserial(r, 'S2') "
                            "FROM pg_temp.tline(%1, '101', 'KS', 2) r;").arg(t1));
        const int r1 = issue(t1, 0, 1);
        const int t2 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 6); "
                            "SELECT pg_temp.tserial(pg_temp.tline(%1, '101', 'KS', 1), 'S1');").arg(t2));
        const int h1 = issue(t2, 1, 1);
        QVERIFY(r1 > 0 && h1 > 0);
        const QString before = text(QString::fromLatin1(kEverything));
        QCOMPARE(remove(r1), -31);
        QCOMPARE(rows(QStringLiteral("A_Code, K_Code, trim_scale(Less), trim_scale(requestToDel), trim_scale(Mojodi), KName1, A_Name"),
                      QStringLiteral("dbo.LessK_OD_ResidAnbar(1)")),
                 QStringLiteral("101:KP:6:10:4:پیچ:انبار اصلی | 101:KS:1:2:1:دوربین:انبار اصلی"));
        // Without the goods' check the serial that left still holds the receipt.
        QCOMPARE(remove(r1, QStringLiteral(", Check_Stock => false")), -35);
        QCOMPARE(rows(QStringLiteral("SerialNu, trim_scale(Less), trim_scale(requestToDel), trim_scale(Mojodi), K_Name, BWar, EWar"),
                      QStringLiteral("dbo.LessS_OD_ResidAnbar(1)")),
                 QStringLiteral("S1:1:1:0:دوربین:1403/01/01:1404/01/01"));
        // Moving the receipt after the dispatch that took from it falls short on the timeline
        // (goods, and the serial that left), though today's stock would not change.
        const int tm = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 10); "
                            "SELECT pg_temp.tserial(r, 'S1', '1403/01/01', '1404/01/01'), pg_temp.tserial(r, 'S2') "
                            "FROM pg_temp.tline(%1, '101', 'KS', 2) r;").arg(tm));
        QCOMPARE(correct(r1, tm, QStringLiteral(", GH_Date => '2024-04-05'")), -31);
        QCOMPARE(correct(r1, tm, QStringLiteral(", GH_Date => '2024-04-05', Check_Stock => false")), -35);
        QCOMPARE(text(QString::fromLatin1(kEverything)), before);
        QCOMPARE(correct(r1, tm, QStringLiteral(", GH_Date => '2024-04-02'")), r1);  // the same day still covers it
        QCOMPARE(checks(), QString());

        // Dispatch 2 of 10 leaves 4 (14 received more).
        const int t3 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-03')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 10)").arg(t3));
        QVERIFY(issue(t3, 0, 2) > 0);
        const int t4 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-04')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 10)").arg(t4));
        const int h2 = issue(t4, 1, 2);
        QVERIFY(h2 > 0);
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'KP'")),
                 QStringLiteral("4"));
        const int t5 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-04')"));
        const qint64 l5 = w->co().ExecScalar(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 15)").arg(t5)).toLongLong();
        const QString stored = text(QString::fromLatin1(kEverything));
        QCOMPARE(correct(h2, t5), -31);
        QCOMPARE(text(QString::fromLatin1(kEverything)), stored);
        QCOMPARE(rows(QStringLiteral("A_Code, K_Code, trim_scale(Kasry), trim_scale(New_Factor), trim_scale(Koll_Mojodi), "
                                     "trim_scale(Del_Factor), trim_scale(Mojodi), K_Name"),
                      QStringLiteral("dbo.LessK_OC_H(%1, 1002)").arg(t5)),
                 QStringLiteral("101:KP:1:15:-1:10:4:پیچ"));
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 14 WHERE RowID = %1").arg(l5));
        QCOMPARE(correct(h2, t5), h2);
        QCOMPARE(checks(), QString());
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'KP'")),
                 QStringLiteral("0"));
        // A receipt's correction is its reduction: receipt 2 cannot go below what left.
        const int t6 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-03')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 9)").arg(t6));
        QCOMPARE(correct(number(QStringLiteral("SELECT Id_Ghabz FROM dbo.H_Ghabz WHERE Type_ghabz = 0 AND NuGhabz = 2")), t6), -31);
        QCOMPARE(rows(QStringLiteral("trim_scale(Kasry), trim_scale(New_Factor), trim_scale(Del_Factor)"),
                      QStringLiteral("dbo.LessK_OC_R(%1, 2)").arg(t6)),
                 QStringLiteral("1:9:10"));
    }

    // The opening receipt holds every goods item's opening stock; one item's is deleted
    // alone, refused while it would leave stock short.
    void oneGoodsItemOfTheOpeningStock()
    {
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-03-20')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 5, 10); "
                            "SELECT pg_temp.tmodel(pg_temp.tline(%1, '101', 'KM', 3, 20), 1, 3);").arg(t));
        const int opening = issue(t, 0, -1, "V", "BYM", QStringLiteral(", Ord0 => 0::smallint"));
        QVERIFY(opening > 0);
        QCOMPARE(checks(), QString());
        QCOMPARE(rows(QStringLiteral("K_Code, trim_scale(BYearMojodi), trim_scale(BYearArzesh)"),
                      QStringLiteral("(SELECT * FROM dbo.Inventory WHERE BYearMojodi <> 0 ORDER BY K_Code) i")),
                 QStringLiteral("KM:3:20 | KP:5:10"));
        const int t2 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 2)").arg(t2));
        QVERIFY(issue(t2, 1, 1) > 0);
        QCOMPARE(remove(opening, QStringLiteral(", Only_A_Code => '101', Only_K_Code => 'KP'")), -31);
        QCOMPARE(remove(opening, QStringLiteral(", Only_A_Code => '102', Only_K_Code => 'KP'")), -51);
        QCOMPARE(remove(opening, QStringLiteral(", Only_A_Code => '101', Only_K_Code => 'KM'")), 1);
        QCOMPARE(checks(), QString());
        QCOMPARE(rows(QStringLiteral("NuGhabz, Items"), QStringLiteral("dbo.H_Ghabz WHERE Id_Ghabz = %1").arg(opening)),
                 QStringLiteral("-1:1"));
        QCOMPARE(rows(QStringLiteral("K_Code, trim_scale(Q_BYM), trim_scale(FixInventory)"),
                      QStringLiteral("(SELECT * FROM dbo.KalaId WHERE K_Code IN ('KM', 'KP') ORDER BY K_Code) k")),
                 QStringLiteral("KM:0:0 | KP:5:5"));
    }

    // Two sessions dispatch the last units of one goods item at once: the second waits for
    // the first, then is refused; stock ends at 0.
    void lastUnitsAtOnce()
    {
        const int t1 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 5)").arg(t1));
        QVERIFY(issue(t1, 0, 1) > 0);
        const int ta = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        const int tb = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 5), pg_temp.tline(%2, '101', 'KP', 5)").arg(ta).arg(tb));

        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QVERIFY(a->ExecScalar(issueCall(ta, 1, 1, "U", "GH7")).toInt() > 0);
        qxtest::SecondSession second(*w, issueCall(tb, 1, 2, "U", "GH7"));
        const bool waiting = second.WaitsForLock(w->co());
        a->Commit();
        second.Finish();
        a.reset();
        QVERIFY(waiting);
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toInt(), -31);
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'KP'")),
                 QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE Type_ghabz = 1")), QStringLiteral("1"));
        QCOMPARE(checks(), QString());
    }

    // Two sessions receive one new serial at once, as two goods items: no goods or stock row
    // in common, but the serial's own lock makes the second wait, and then refuses it.
    void oneSerialAsTwoGoodsItemsAtOnce()
    {
        const int ta = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        const int tb = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        exec(QStringLiteral("SELECT pg_temp.tserial(pg_temp.tline(%1, '101', 'KS', 1), 'S77'), "
                            "pg_temp.tserial(pg_temp.tline(%2, '102', 'KX', 1), 'S77')").arg(ta).arg(tb));
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QVERIFY(a->ExecScalar(issueCall(ta, 0, 1, "U", "GH8")).toInt() > 0);
        qxtest::SecondSession second(*w, issueCall(tb, 0, 2, "U", "GH8"));
        const bool waiting = second.WaitsForLock(w->co());
        a->Commit();
        second.Finish();
        a.reset();
        QVERIFY(waiting);
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toInt(), -21);
        QCOMPARE(rows(QStringLiteral("A_Code, trim_scale(Mojodi)"), QStringLiteral("dbo.S_Inventory WHERE SerialNu = 'S77'")),
                 QStringLiteral("101:1"));
        QCOMPARE(checks(), QString());
    }

    // The one number series of receipts and dispatch notes is the last lock a note takes:
    // a note waiting for goods another session holds holds no number meanwhile, so that
    // session may still number a note of its own (no deadlock); a number another session
    // took while the note was written refuses it (-7) and leaves nothing of it.
    void theNoteSeriesIsTakenLast_data()
    {
        QTest::addColumn<QString>("before");      // the first session's, uncommitted
        QTest::addColumn<QString>("meanwhile");   // the first session's, while the second waits
        QTest::addColumn<bool>("onSeries");       // whether the second waits for the series
        QTest::addColumn<int>("second");          // the second note's answer
        QTest::addColumn<QString>("notes");       // the numbers at the end
        QTest::newRow("goods held, then a note of the holder's")
            << "SELECT 1 FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'KQ' FOR NO KEY UPDATE"
            << "SELECT dbo.Sodore_GhabzKala(501, %1)" << false << 1 << "500 | 501";
        QTest::newRow("the number taken meanwhile") << "SELECT dbo.Sodore_GhabzKala(500, %1)" << QString() << true << -7
                                                    << "500";
    }
    void theNoteSeriesIsTakenLast()
    {
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(bool, onSeries);
        QFETCH(int, second);
        QFETCH(QString, notes);
        // Receipts of two plain goods items, KP and KQ, into 101.
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, CtrMojodi, Model_Flag, Color_Flag, "
                            "Exp_Flag, Serial_flag) VALUES ('KQ', 'مهره', 'I', false, false, false, false, false) "
                            "ON CONFLICT DO NOTHING; "
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'KQ') ON CONFLICT DO NOTHING"));
        const int ta = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        const int tb = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 1); SELECT pg_temp.tline(%2, '101', 'KQ', 1)").arg(ta).arg(tb));
        const auto withTemp = [ta](const QString& sql) { return sql.contains(u"%1") ? sql.arg(ta) : sql; };
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QVERIFY(a->ExecScalar(withTemp(before)).toInt() > 0);
        qxtest::SecondSession other(*w, QStringLiteral("SELECT dbo.Sodore_GhabzKala(500, %1)").arg(tb));
        const bool waiting = other.WaitsForLock(w->co());
        const QString event = text(QStringLiteral("SELECT string_agg(wait_event, ',') FROM pg_stat_activity "
                                                  "WHERE wait_event_type = 'Lock' AND query LIKE 'SELECT dbo.Sodore_GhabzKala(500, %1)'")
                                       .arg(tb));
        int mine = 1;
        QString error;
        try {
            if (!meanwhile.isEmpty())
                mine = a->ExecScalar(withTemp(meanwhile)).toInt();
            a->Commit();
        } catch (const db::Error& e) {
            error = e.SqlState() + u' ' + e.Message();
        }
        other.Finish();
        a.reset();
        QVERIFY(waiting);
        QCOMPARE(event == QStringLiteral("advisory"), onSeries);
        QCOMPARE(error, QString());
        QCOMPARE(mine, 1);
        QCOMPARE(other.Error(), QString());
        QCOMPARE(other.Result().toInt(), second);
        QCOMPARE(rows(QStringLiteral("NuGhabz"), QStringLiteral("(SELECT NuGhabz FROM dbo.H_Ghabz ORDER BY 1) g")), notes);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tb)), second > 0 ? 0 : 1);
        QCOMPARE(checks(), QString());
    }

    // Two documents holding the same goods in opposite line orders, issued over and over
    // from two sessions at once: no deadlock, no lost update; whether the writer locks
    // before its checks (a controlled stock row goes out) or leaves the locks to the
    // ledger's statement (stock rows without control only).
    void oppositeOrdersNeverDeadlock_data()
    {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("after");
        QTest::newRow("a controlled stock row among them")
            << "('102', 'KM'), ('101', 'KP'), ('102', 'KE')" << "('102', 'KE'), ('101', 'KP'), ('102', 'KM')"
            << "KE:920 | KM:920 | KP:920";
        QTest::newRow("stock rows without control") << "('102', 'KM'), ('102', 'KE')" << "('102', 'KE'), ('102', 'KM')"
                                                    << "KE:920 | KM:920 | KP:1000";
    }
    void oppositeOrdersNeverDeadlock()
    {
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(QString, after);
        const int t0 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '102', 'KM', 1000), pg_temp.tline(%1, '102', 'KE', 1000), "
                            "pg_temp.tline(%1, '101', 'KP', 1000)").arg(t0));
        exec(QStringLiteral("UPDATE dbo.KalaId SET Model_Flag = false, Exp_Flag = false WHERE K_Code IN ('KM', 'KE')"));
        QVERIFY(issue(t0, 0, 1) > 0);
        const int ta = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        const int tb = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        const QString lines = QStringLiteral("SELECT pg_temp.tline(%1, l.a, l.k, 1) FROM (VALUES %2) l (a, k)");
        exec(lines.arg(ta).arg(one));
        exec(lines.arg(tb).arg(other));
        constexpr int rounds = 40;
        QString errors[2];
        int issued[2] = {0, 0};
        auto run = [&](int side, int t) {
            try {
                std::unique_ptr<db::Connection> c = w->yearConnection();
                for (int i = 0; i < rounds; ++i) {
                    c->StartTransaction();
                    const int id = c->ExecScalar(issueCall(t, 1, 100 + side * rounds + i, "U", "GH7")).toInt();
                    if (id > 0)
                        ++issued[side];
                    c->Commit();
                }
            } catch (const db::Error& e) {
                errors[side] = e.SqlState() + u' ' + e.Message();
            }
        };
        std::thread first(run, 0, ta), second(run, 1, tb);
        first.join();
        second.join();
        QCOMPARE(errors[0], QString());
        QCOMPARE(errors[1], QString());
        QCOMPARE(issued[0] + issued[1], 2 * rounds);
        QCOMPARE(rows(QStringLiteral("K_Code, trim_scale(Mojodi)"),
                      QStringLiteral("(SELECT * FROM dbo.Inventory WHERE Mojodi <> 0 ORDER BY K_Code) i")),
                 after);
        QCOMPARE(checks(), QString());
    }

    // A document that no check can refuse for stock writes its rows before it waits for
    // goods another session holds (it takes them in its ledger statement); one going out
    // of a controlled stock row waits for them before its checks.
    void theGoodsAreTakenAfterTheRows_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("rowsFirst");
        QTest::newRow("out of a stock row without control") << "'102', 'KE'" << 1 << true;
        QTest::newRow("into a controlled stock row") << "'101', 'KP'" << 0 << true;
        QTest::newRow("out of a controlled stock row") << "'101', 'KP'" << 1 << false;
    }
    void theGoodsAreTakenAfterTheRows()
    {
        QFETCH(QString, line);
        QFETCH(int, type);
        QFETCH(bool, rowsFirst);
        exec(QStringLiteral("UPDATE dbo.KalaId SET Exp_Flag = false WHERE K_Code = 'KE'"));
        const int t0 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 5), pg_temp.tline(%1, '102', 'KE', 5)").arg(t0));
        QVERIFY(issue(t0, 0, 1) > 0);
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, %2, 1)").arg(t).arg(line));
        const QString key = QString(line).replace(QStringLiteral(", "), QStringLiteral(" AND K_Code = "));
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        a->ExecSQL(QStringLiteral("SELECT 1 FROM dbo.Inventory WHERE A_Code = %1 FOR NO KEY UPDATE").arg(key));
        qxtest::SecondSession second(*w, issueCall(t, type, 2, "U", type ? "GH7" : "GH8"));
        const bool waiting = second.WaitsForLock(w->co());
        const bool wrote = number(QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity s ON s.pid = l.pid "
                                                 "WHERE s.wait_event_type = 'Lock' AND l.relation = 'dbo.stock_move'::regclass "
                                                 "AND l.mode = 'RowExclusiveLock'")) == 1;
        a->Commit();
        second.Finish();
        a.reset();
        QVERIFY(waiting);
        QCOMPARE(wrote, rowsFirst);
        QCOMPARE(second.Error(), QString());
        QVERIFY(second.Result().toInt() > 0);
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = %1").arg(key)),
                 type ? QStringLiteral("4") : QStringLiteral("6"));
        QCOMPARE(checks(), QString());
    }

    // A dispatch that wrote out of a warehouse without control, unlocked on the control it
    // read, holds that control to its commit: switching the control on waits for it and
    // then finds its negative stock, the warehouse's deletion is refused at once, and an
    // edit that keeps the control goes on.
    void theControlAsReadHoldsToTheCommit_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<int>("answer");
        QTest::newRow("switching the control on") << "SELECT dbo.Edit_Anbar('102', 'انبار دوم', true)" << true << -2;
        QTest::newRow("deleting the warehouse") << "SELECT dbo.Del_AnberID('102')" << false << -7;
        QTest::newRow("an edit keeping the control") << "SELECT dbo.Edit_Anbar('102', 'انبار دوم', false)" << false << 1;
    }
    void theControlAsReadHoldsToTheCommit()
    {
        QFETCH(QString, call);
        QFETCH(bool, waits);
        QFETCH(int, answer);
        exec(QStringLiteral("UPDATE dbo.KalaId SET Exp_Flag = false WHERE K_Code = 'KE'"));
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '102', 'KE', 1)").arg(t));
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QVERIFY(a->ExecScalar(issueCall(t, 1, 1, "U", "GH7")).toInt() > 0);
        qxtest::SecondSession second(*w, call);
        const bool waiting = second.WaitsForLock(w->co());
        a->Commit();
        second.Finish();
        a.reset();
        QCOMPARE(waiting, waits);
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toInt(), answer);
        QCOMPARE(text(QStringLiteral("SELECT CtrlMojodi::text || ':' || trim_scale(i.Mojodi) FROM dbo.AnbarID a "
                                     "JOIN dbo.Inventory i ON i.A_Code = a.A_Code AND i.K_Code = 'KE' WHERE a.A_Code = '102'")),
                 QStringLiteral("false:-1"));
        QCOMPARE(rows(QStringLiteral("Check_Name, A_Code, K_Code, Item"), QStringLiteral("dbo._CheckStock()")), QString());
    }

    // A dispatch of one unit from an empty stock row is refused only where the warehouse or
    // the goods item (one of our own) controls the stock, whichever line of the document it
    // is on; a stock row the warehouse does not hold is refused as such.
    void eachWayOfControlDecides_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("answer");   // 0: issued
        QTest::newRow("the warehouse controls") << "'101', 'KE'" << -31;
        QTest::newRow("neither controls") << "'102', 'KE'" << 0;
        QTest::newRow("the goods item controls in a free warehouse") << "'102', 'KC'" << -31;
        QTest::newRow("an outside supplier's goods item is never short") << "'101', 'KY'" << 0;
        QTest::newRow("a stock row the warehouse does not hold") << "'102', 'KP'" << -41;
        QTest::newRow("a free line beside a controlled one") << "'102', 'KE'|'101', 'KC'" << -31;
        QTest::newRow("two free lines") << "'102', 'KE'|'102', 'KY'" << 0;
    }
    void eachWayOfControlDecides()
    {
        QFETCH(QString, lines);
        QFETCH(int, answer);
        exec(QStringLiteral(
            "UPDATE dbo.KalaId SET Exp_Flag = false WHERE K_Code = 'KE';"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, CtrMojodi) VALUES ('KC', 'واشر', 'I', true), "
            "('KY', 'کالای امانی ساده', 'E', true) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT a, k FROM unnest(ARRAY['101', '102']) a, "
            "unnest(ARRAY['KC', 'KY']) k ON CONFLICT DO NOTHING;"));
        const QString before = text(QString::fromLatin1(kEverything));
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        for (const QString& l : lines.split(u'|'))
            exec(QStringLiteral("SELECT pg_temp.tline(%1, %2, 1)").arg(t).arg(l));
        const int got = issue(t, 1, 1);
        if (answer == 0) {
            QVERIFY(got > 0);
            QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Inventory WHERE Mojodi = -1")), int(lines.count(u'|') + 1));
        } else {
            QCOMPARE(got, answer);
            QCOMPARE(text(QString::fromLatin1(kEverything)), before);
        }
        QCOMPARE(rows(QStringLiteral("Check_Name, A_Code, K_Code, Item"), QStringLiteral("dbo._CheckStock()")), QString());
    }

    // Eight sessions sell the last units of a controlled stock row at once, alone or with a
    // line of a stock row without control, while one of them also receives units: no sale
    // takes more than the stock it sees under its lock, none fails or deadlocks, and the
    // stock ends at what the committed documents say, never below 0.
    void eightSessionsSellTheLastUnits()
    {
        const int t0 = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 20), pg_temp.tline(%1, '102', 'KE', 100)").arg(t0));
        exec(QStringLiteral("UPDATE dbo.KalaId SET Exp_Flag = false WHERE K_Code = 'KE'"));
        QVERIFY(issue(t0, 0, 1) > 0);
        constexpr int sessions = 8;
        constexpr int rounds = 6;
        // Each session's own documents, as each user issues his own.
        int alone[sessions], mixed[sessions];
        for (int side = 0; side < sessions; ++side) {
            alone[side] = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
            mixed[side] = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
            exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 1); SELECT pg_temp.tline(%2, '102', 'KE', 1), "
                                "pg_temp.tline(%2, '101', 'KP', 1)")
                     .arg(alone[side])
                     .arg(mixed[side]));
        }
        const int receipt = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-02')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 1)").arg(receipt));
        QString errors[sessions];
        int sold[sessions] = {}, refused[sessions] = {}, received[sessions] = {}, other[sessions] = {};
        auto run = [&](int side) {
            try {
                std::unique_ptr<db::Connection> c = w->yearConnection();
                for (int i = 0; i < rounds; ++i) {
                    const bool in = side == 0 && i % 2 == 1;
                    const int t = in ? receipt : (side + i) % 2 ? mixed[side] : alone[side];
                    c->StartTransaction();
                    const int id = c->ExecScalar(issueCall(t, in ? 0 : 1, 100 + side * rounds + i, "U", in ? "GH8" : "GH7"))
                                       .toInt();
                    c->Commit();
                    if (id > 0)
                        ++(in ? received : sold)[side];
                    else if (id == -31 && !in)
                        ++refused[side];
                    else
                        ++other[side];
                }
            } catch (const db::Error& e) {
                errors[side] = e.SqlState() + u' ' + e.Message();
            }
        };
        std::vector<std::thread> threads;
        for (int side = 0; side < sessions; ++side)
            threads.emplace_back(run, side);
        for (std::thread& t : threads)
            t.join();
        int totalSold = 0, totalRefused = 0, totalReceived = 0;
        for (int side = 0; side < sessions; ++side) {
            QCOMPARE(errors[side], QString());
            QCOMPARE(other[side], 0);
            totalSold += sold[side];
            totalRefused += refused[side];
            totalReceived += received[side];
        }
        QCOMPARE(totalReceived, rounds / 2);
        QCOMPARE(totalSold + totalRefused, sessions * rounds - rounds / 2);
        QVERIFY(totalRefused > 0);
        const int left = number(QStringLiteral("SELECT Mojodi::integer FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'KP'"));
        QVERIFY(left >= 0);
        QCOMPARE(left, 20 + totalReceived - totalSold);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE Type_ghabz = 1")), totalSold);
        QCOMPARE(checks(), QString());
    }

    // The checks find each aggregate that differs from the ledger (here spoilt by hand), and
    // a ledger row's quantity cannot be changed in place.
    void checksFindEveryDifference_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("found");
        QTest::newRow("stock") << "UPDATE dbo.Inventory SET Mojodi = Mojodi + 1, Receive_Fa = Receive_Fa + 1 "
                                  "WHERE K_Code = 'KP' AND A_Code = '101'"
                               << "I1:101:KP:Mojodi:8:9";
        QTest::newRow("goods total") << "UPDATE dbo.KalaId SET All_Inventory = 7, RealInventory = 7 WHERE K_Code = 'KP'"
                                     << "I2:KP:All_Inventory:8:7";
        QTest::newRow("valued") << "UPDATE dbo.KalaId SET FixInventory = 1 WHERE K_Code = 'KP'" << "I3:KP:FixInventory:8:1";
        QTest::newRow("model") << "UPDATE dbo.Model_Inventory SET Mojodi = 5, Receive_M = 5 WHERE M_Code = 1" << "I5:101:KM:1:4:5";
        QTest::newRow("colour") << "UPDATE dbo.Color_Model_Inventory SET Mojodi = 3 WHERE C_Code = 1" << "I5:101:KM:2/1:2:3";
        QTest::newRow("batch") << "UPDATE dbo.Exp_Inventory SET Mojodi = 4 WHERE BatchNo = 'X'" << "I6:101:KE:X:3:4";
        QTest::newRow("batch dates") << "UPDATE dbo.Kala_Batch SET Exp_Date = '2026-01-01' WHERE BatchNo = 'X'" << "I6:101:KE:X dates";
        QTest::newRow("serial") << "UPDATE dbo.S_Inventory SET Mojodi = 0 WHERE SerialNu = 'S1'" << "I7:101:KS:S1:1:0";
        QTest::newRow("serial's goods") << "UPDATE dbo.Kala_Serial SET K_Code = 'KX' WHERE SerialNu = 'S2'" << "I7:KS:S2 Kala_Serial";
        QTest::newRow("counter") << "UPDATE dbo.KalaId SET Q_KH = 0 WHERE K_Code = 'KP'" << "I8:KP:Q_KH:8:0";
        QTest::newRow("received") << "UPDATE dbo.Inventory SET Exit_Fa = 2 WHERE K_Code = 'KE' AND A_Code = '101'"
                                  << "I8:101:KE:Exit_Fa:0:2";
        QTest::newRow("purchase price") << "UPDATE dbo.Inventory SET L_P_Kharid = 1 WHERE K_Code = 'KP' AND A_Code = '101'"
                                        << "I8:101:KP:L_P_Kharid:100:1";
    }
    void checksFindEveryDifference()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, found);
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral(R"(
            SELECT pg_temp.tmodel(r, 1, 4), pg_temp.tcolour(pg_temp.tmodel(r, 2, 6), 1, 2) FROM pg_temp.tline(%1, '101', 'KM', 10) r;
            SELECT pg_temp.tcolour(AutoId, 2, 4) FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND M_Code = '2';
            SELECT pg_temp.tbatch(r, 'X', 3, '2024-01-01', '2025-01-01') FROM pg_temp.tline(%1, '101', 'KE', 3) r;
            SELECT pg_temp.tserial(r, 'S1'), pg_temp.tserial(r, 'S2') FROM pg_temp.tline(%1, '101', 'KS', 2) r;
            SELECT pg_temp.tline(%1, '101', 'KP', 8, 100);)").arg(t));
        QVERIFY(issue(t, 0, 1, "V", "KH") > 0);
        QCOMPARE(checks(), QString());
        w->co().StartTransaction();
        exec(spoil);
        const QString listed = rows(QStringLiteral("Check_Name, A_Code, K_Code, Item, trim_scale(Expected), trim_scale(Stored)"),
                                    QStringLiteral("dbo._CheckStock()"));
        w->co().Rollback();
        QVERIFY2(listed.split(QStringLiteral(" | ")).contains(found), qPrintable(listed));
    }
    void ledgerRowsKeepTheirQuantities()
    {
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 8, 100)").arg(t));
        QVERIFY(issue(t, 0, 1, "V", "KH") > 0);
        QString state;
        try {
            exec(QStringLiteral("UPDATE dbo.Stock_Move SET K_Qty1 = 9"));
        } catch (const db::Error& e) {
            state = e.SqlState();
        }
        QCOMPARE(state, QStringLiteral("P0001"));
        // The change of pool an invoice on a note makes keeps the valued stock.
        exec(QStringLiteral("UPDATE dbo.Stock_Move SET Pool = 'U', Value_Date = NULL, Unit_Cost = NULL"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(FixInventory) FROM dbo.KalaId WHERE K_Code = 'KP'")), QStringLiteral("0"));
        QCOMPARE(checks(), QString());
    }

    // The last sale price of a stock row is the price of its latest valued sale: a sale of a
    // later date, of the same day and a later row, or the later of two rows of one document
    // sets it; a back-dated sale and a note not yet valued leave it; valuing the note's rows
    // and deleting them again take it to the latest sale then.
    void theLastSalePriceFollowsTheLatestSale()
    {
        const auto sale = [&](const char* date, QList<int> prices, const char* pool = "V") {
            const int t = number(QStringLiteral("SELECT pg_temp.tmp('%1')").arg(QLatin1String(date)));
            for (int p : prices)
                exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 1, %2)").arg(t).arg(p));
            static int nu = 100;
            return issue(t, 1, ++nu, pool, "FO");
        };
        const auto price = [&] {
            return text(QStringLiteral("SELECT trim_scale(L_P_Forosh) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'KP'"));
        };
        const int in = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 50, 100)").arg(in));
        QVERIFY(issue(in, 0, 1, "V", "KH") > 0);
        QVERIFY(sale("2024-05-01", {300}) > 0);
        QCOMPARE(price(), QStringLiteral("300"));
        QVERIFY(sale("2024-05-01", {310}) > 0);
        QCOMPARE(price(), QStringLiteral("310"));
        QVERIFY(sale("2024-04-20", {200}) > 0);
        QCOMPARE(price(), QStringLiteral("310"));
        QVERIFY(sale("2024-05-02", {400, 410}) > 0);
        QCOMPARE(price(), QStringLiteral("410"));
        const int note = sale("2024-05-03", {500}, "U");
        QVERIFY(note > 0);
        QCOMPARE(price(), QStringLiteral("410"));
        QCOMPARE(checks(), QString());
        exec(QStringLiteral("UPDATE dbo.Stock_Move SET Pool = 'V', Value_Date = Move_Date, Unit_Price = 520 WHERE Id_Ghabz = %1").arg(note));
        QCOMPARE(price(), QStringLiteral("520"));
        QCOMPARE(remove(note), 1);
        QCOMPARE(price(), QStringLiteral("410"));
        QCOMPARE(checks(), QString());
    }

    // A ledger row stands on its stock row and its warehouse document: a row naming one that
    // is not there is refused, and neither parent goes nor changes its key while rows name
    // it, each as a foreign key refuses (the deleters answer their codes on that state).
    void parentsHoldTheirLedgerRows_data()
    {
        QTest::addColumn<QString>("statement");
        const QString row = QStringLiteral(
            "INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl, Taraf_AccCode) "
            "SELECT %1, 990001, '%2', '%3', 1, 1, '2024-04-02', 'U', 'GH8', false, '%4' FROM dbo.H_Ghabz LIMIT 1");
        const QString party = QStringLiteral("9990001");
        QTest::newRow("a row of no stock row") << row.arg(QStringLiteral("Id_Ghabz"), QStringLiteral("KP"), QStringLiteral("102"), party);
        QTest::newRow("a row of no document") << row.arg(QStringLiteral("Id_Ghabz + 1000"), QStringLiteral("KP"), QStringLiteral("101"), party);
        QTest::newRow("a row of no party account")
            << row.arg(QStringLiteral("Id_Ghabz"), QStringLiteral("KP"), QStringLiteral("101"), QStringLiteral("9990002"));
        // The document's own key on the account is taken off first: only the ledger rows hold it.
        QTest::newRow("the party account deleted")
            << QStringLiteral("UPDATE dbo.H_Ghabz SET Taraf_AccCode = NULL; DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '9990001'");
        QTest::newRow("the stock row deleted") << QStringLiteral("DELETE FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'KP'");
        QTest::newRow("the stock row moved") << QStringLiteral("UPDATE dbo.Inventory SET A_Code = '102' WHERE A_Code = '101' AND K_Code = 'KP'");
        QTest::newRow("the document deleted") << QStringLiteral("DELETE FROM dbo.H_Ghabz");
        QTest::newRow("the document renumbered") << QStringLiteral("UPDATE dbo.H_Ghabz SET Id_Ghabz = Id_Ghabz + 1000");
    }
    void parentsHoldTheirLedgerRows()
    {
        QFETCH(QString, statement);
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('2024-04-01')"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'KP', 8, 100);"
                            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) "
                            "SELECT '9990001', 'طرف', 5, min(Acc_Code) FROM dbo.Accounting_Code WHERE Acc_Level = 4 "
                            "ON CONFLICT DO NOTHING")
                 .arg(t));
        QVERIFY(issue(t, 0, 1, "V", "KH", QStringLiteral(", Taraf_AccCode => '9990001'")) > 0);
        const QString before = text(QString::fromLatin1(kEverything));
        QString state;
        w->co().StartTransaction();
        try {
            exec(statement);
        } catch (const db::Error& e) {
            state = e.SqlState();
        }
        w->co().Rollback();
        QCOMPARE(state, QStringLiteral("23503"));
        QCOMPARE(text(QString::fromLatin1(kEverything)), before);
        // A stock row no ledger row names still goes.
        w->co().StartTransaction();
        exec(QStringLiteral("DELETE FROM dbo.Inventory WHERE A_Code = '102' AND K_Code = 'KE'"));
        w->co().Rollback();
    }

    // The writers are the stock documents' inner routines: a user cannot call them.
    void usersCannotCallTheWriters()
    {
        std::unique_ptr<db::Connection> user = w->UserSession(QStringLiteral("5002"));
        for (const QString& call : {QStringLiteral("SELECT dbo._StockIssue(1, 0::smallint, 8::smallint, 1, 'U', 'GH8', '{}')"),
                                    QStringLiteral("SELECT dbo._StockCorrect(1, 1, '{}')"),
                                    QStringLiteral("SELECT dbo._StockDelete(1, '{}')")}) {
            QString state;
            try {
                user->ExecSQL(call);
            } catch (const db::Error& e) {
                state = e.SqlState();
            }
            QCOMPARE(state, QStringLiteral("42501"));
        }
        QCOMPARE(user->ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")).toInt(), 0);
        user.reset();
    }
};

QX_TEST_CLASS(TstStockLedger)
#include "tst_stock_ledger.moc"
