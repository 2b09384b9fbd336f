// Prices, tax and duty, profit, stock value and visitor commission of document lines:
// the arithmetic with its cutting and rounding, and the prices the server procedures give
// back for invoices, branches and price groups.

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "tests/company/CompanyWorld.h"
#include "platform/db/MemTable.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QTest>

using qxtest::CompanyWorld;

namespace {

// Amounts are written as decimal text, so a fraction such as 1111.1111 reaches Currency without
// first passing through a binary floating-point number.
Currency money(QStringView s) { return Currency::FromString(s); }

// Sets the edition for one test.
struct EditionAs {
    // The default member initializer runs before the constructor body, so this holds the edition
    // as it was before the new one is set.
    QString previous = Installation().AppExeName;
    explicit EditionAs(const QString& e) { SetInstallationValue(&TInstallation::AppExeName, e); }
    // Restoring in the destructor also covers a failed QCOMPARE, which returns from the test
    // function early; otherwise the following tests would run under the wrong edition.
    ~EditionAs() { SetInstallationValue(&TInstallation::AppExeName, previous); }
};

} // namespace

// The slots share one company database and Qt Test runs them in the order they are declared, so
// rows that one test adds stay visible to the later ones. Tests that add data therefore either use
// codes of their own, such as T9, 201 or PR, or delete their rows again. Goods 101 to 104 are the
// fixed points that most expected values rest on and must keep their prices.
class TstPrices : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("prices"));
        // The documents are dated so that number and date disagree: invoice 3 has the highest
        // number, but invoice 2 is the latest by date. Invoice 2 also carries an award line of
        // kind 'A' at price 0, which must not be taken for the party's last price. For goods 101
        // the list purchase price is 800 while the last purchase, on 24 March, cost 820, so a
        // result shows which of the two was used.
        w->year(QStringLiteral(R"(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('01', 'لبنیات', NULL, 1),
                ('0101', 'شیر', '01', 2), ('0102', 'ماست', '01', 2), ('02', 'نان', NULL, 1);
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5) VALUES
                ('101', 'شیر', '0101', 800, 1000, 1100, 1200, 1300, 1400, 1500),
                ('102', 'ماست', '0102', 700, 900, 950, 990, 0, 0, 0),
                ('103', 'نان', '02', 50, 60, 70, 80, 90, 100, 110),
                ('104', 'پنیر', '0101', 0, 500, 600, 0, 0, 0, 0);
            -- The parties' accounts.
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES
                ('A', 'الف', 4, '1'), ('B', 'ب', 4, '1'), ('S1', 'فروشنده ۱', 4, '3'), ('S2', 'فروشنده ۲', 4, '3');
            -- Sales: party A twice (the later one counts), party B once.
            INSERT INTO H_FO (NuFO, Id_FO, FO_Date, Debit_AccCode) VALUES (1, 1, '2024-03-21', 'A'),
                (2, 2, '2024-03-25', 'A'), (3, 3, '2024-03-22', 'B');
            INSERT INTO D_FO (Id_FO, K_Code, K_Qty1, Price_FO, K_Kind) VALUES (1, '101', 1, 1000, 'F'),
                (2, '101', 1, 1100, 'F'), (2, '101', 1, 0, 'A'), (3, '101', 1, 1200, 'F');
            INSERT INTO H_KH (NuKH, Id_KH, KH_Date, Credit_AccCode) VALUES (1, 1, '2024-03-20', 'S1'),
                (2, 2, '2024-03-24', 'S2');
            INSERT INTO D_KH (Id_KH, K_Code, K_Qty1, Price_KH) VALUES (1, '101', 10, 800), (2, '101', 10, 820);
            INSERT INTO H_BFO (NuBFO, Id_BFO, BFO_Date, Credit_AccCode) VALUES (1, 1, '2024-03-26', 'A');
            INSERT INTO D_BFO (Id_BFO, K_Code, K_Qty1, Price_BFO) VALUES (1, '101', 1, 950);
            INSERT INTO H_BKH (NuBKH, Id_BKH, BKH_Date, Debit_AccCode) VALUES (1, 1, '2024-03-26', 'S1');
            INSERT INTO D_BKH (Id_BKH, K_Code, K_Qty1, Price_BKH) VALUES (1, '101', 1, 780);
            -- Branch 1: goods sent twice, returned once; branch 2 never.
            INSERT INTO branch.Branch (BrCode, BrName) VALUES (1, 'شعبه یک'), (2, 'شعبه دو');
            INSERT INTO branch.Br_HResid (Br_IdR, Br_NuR, Br_RKind, BrCode, Br_RDate) VALUES
                (1, 1, 'KH', 1, '2024-03-21'), (2, 2, 'KH', 1, '2024-03-23');
            INSERT INTO branch.BR_DResid (Id_HR, K_Code, K_Qty, K_Price) VALUES (1, '101', 5, 880), (2, '101', 5, 900);
            INSERT INTO branch.Br_HHavaleh (Br_IdH, Br_NuH, Br_HKind, BrCode, Br_HDate) VALUES (1, 1, 'BKH', 1, '2024-03-24');
            INSERT INTO branch.BR_DHavaleh (Id_HH, K_Code, K_Qty, K_Price) VALUES (1, '101', 1, 870);
        )"));
        // The ledger rows give V3 three units at 333.3333, V2 four at 2.5, V7 two at 3.5, and VA
        // two at 100 plus one at 400. VF is entered with a date two days ahead, and VL and VN have
        // no purchase at all. In the commission data, invoice 20 has an award line of 5 units that
        // must earn nothing, and invoice 21 has a header without lines. Wage kind 1 has a zero row
        // beside its 2.5 percent row, and the zero row must not decide the result.
        w->year(QStringLiteral(R"(
                INSERT INTO KalaId (K_Code, K_Name1, K_PrKH) VALUES ('V3', 'الف', 0), ('V2', 'ب', 0), ('V7', 'پ', 0),
                    ('VA', 'ت', 0), ('VL', 'ث', 50), ('VF', 'ج', 50), ('VN', 'چ', 0);
                -- Stock value: purchases entered into the ledger at their frozen unit cost, one
                -- after today; where there is no valued stock the list purchase price counts.
                INSERT INTO AnbarID (A_Code, A_Name) VALUES ('160', 'انبار ارزش');
                INSERT INTO Inventory (A_Code, K_Code) SELECT '160', k FROM unnest(ARRAY['V3', 'V2', 'V7', 'VA', 'VF']) k;
                INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES
                    (60, 60, 0, 8, localtimestamp - interval '2 days', '1403/01/01'),
                    (61, 61, 0, 8, localtimestamp + interval '2 days', '1403/01/05');
                INSERT INTO Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                        Unit_Price, Unit_Cost, Ctrl)
                    SELECT h.Id_Ghabz, 6000 + n, k, '160', 1, q, h.GH_Date, 'V', h.GH_Date, 'KH', c, c, false
                    FROM (VALUES (1, 60, 'V3', 3, 333.3333), (2, 60, 'V2', 4, 2.5), (3, 60, 'V7', 2, 3.5), (4, 60, 'VA', 2, 100),
                                 (5, 60, 'VA', 1, 400), (6, 61, 'VF', 1, 9000)) v (n, g, k, q, c)
                    JOIN H_Ghabz h ON h.Id_Ghabz = v.g;
                UPDATE Options SET CalcCostOnZeroKala = 'PL';

                INSERT INTO Guy_Group (GG_Id, GG_Name, GG_Formula, RndAfterCalcValue, RndKind, RndDigit) VALUES
                    (1, 'عمده', '(({PFO1}+({PFO1}%10)))', true, 'D', 1),
                    (2, 'خرده', '({PFO1}+({PFO1}%10))', true, 'U', 2);
                INSERT INTO Guy_Group_Detail (GGD_Id, GGD_DecisionBase, GGD_K_Code, GGD_K_G, GGD_K_I, GGD_Formula) VALUES
                    (1, 'KG', NULL, '01', NULL, '({PRE}-1)'),
                    (1, 'KI', NULL, '01', '0102', '((({PFO2}%1.6)$0))'),
                    (1, 'KC', '101', NULL, NULL, '({PKH}*2)');
                INSERT INTO Guys (Guy_Code, G_Name, G_Group) VALUES ('P1', 'عمده فروش', 1), ('P2', 'مشتری', NULL),
                    ('P3', 'خرده فروش', 2);

                INSERT INTO WageKind (WK_ID, WK_BaseOfDecision, WK_ShapeOfCalc, WK_KindOfCalc, WK_TimeOfCalc) VALUES
                    (1, 'F', 'D', 'Y', 'O'), (2, 'F', 'P', 'Y', 'O'), (3, 'F', 'D', 'P', 'O'), (4, 'F', 'P', 'P', 'O'),
                    (5, 'K', 'D', 'Y', 'O'), (6, 'K', 'P', 'P', 'O');
                INSERT INTO WageFactor (WkID, PricePercent, ST1, PP1, ST2, PP2) VALUES
                    (1, 0, 0, 0, 0, 0), (1, 2.5, 0, 0, 0, 0), (2, 12345.5, 0, 0, 0, 0),
                    (3, 0, 1000000, 1, 5000000, 2), (4, 0, 1000000, 10000, 5000000, 20000.5),
                    (5, 10, 0, 0, 0, 0), (6, 0, 100, 5, 0, 9);
                INSERT INTO Visitor_Agreement (AgreeID, V_Code, V_KindOfWageID, CalcType, AzDate, TaDate) VALUES
                    (1, 'V1', 1, 'OT', '2024-01-01', '2024-12-31'), (2, 'V2', 2, 'OT', '2024-01-01', '2024-12-31'),
                    (3, 'V3', 3, 'OT', '2024-01-01', '2024-12-31'), (4, 'V4', 4, 'OT', '2024-01-01', '2024-12-31'),
                    (5, 'V5', 5, 'OT', '2024-01-01', '2024-12-31'), (6, 'V6', 6, 'OT', '2024-01-01', '2024-12-31'),
                    (8, 'V8', 1, 'OC', '2024-01-01', '2024-12-31');
                INSERT INTO TmpHFactor (Id, Sum_Price, Tot_Takhfif) VALUES (10, 3000000, 0), (11, 9000100, 100),
                    (12, 1000001, 0), (13, 500000, 0), (20, 2500, 100), (21, 0, 0);
                INSERT INTO TmpDFactor (Id, K_Code, K_Qty1, Price, Takhfif, K_Kind) VALUES
                    (20, '101', 2, 1000, 0, 'F'), (20, '102', 1, 500, 100, 'F'), (20, '103', 5, 10, 0, 'A');)"));
    }
    void cleanupTestCase() { w.reset(); }
    // Qt Test calls this after every test function and every data row, also after a failed one.
    // The session user and the two price options are set by tests that do not put them back
    // themselves, so clearing them here keeps one row from steering the next.
    void cleanup()
    {
        SetSessionValue(&TSession::UserCode, {});
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, {});
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, {});
    }

    // ---------------------------------------------------------------------------------
    // Tax and duty

    void taxAndDuty_data()
    {
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("hasTax");
        QTest::addColumn<QString>("taxRate");
        QTest::addColumn<QString>("dutyRate");
        QTest::addColumn<Quantity>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("duty");
        // 3 × 1000.5 = 3001.5, and 9% of it is 270.135, of which 270 remains.
        QTest::newRow("goods: 270.135 cut down") << false << true << "9" << "0" << Quantity(3) << "1000.5" << "0" << "270" << "0";
        // A service has its base cut to whole rials first: 3001 × 9% = 270.09, again 270. The rows
        // with price 1.9 below are the ones where the two ways part.
        QTest::newRow("service: base 3001") << true << true << "9" << "0" << Quantity(3) << "1000.5" << "0" << "270" << "0";
        QTest::newRow("no tax flag, rates stored") << false << false << "9" << "3" << Quantity(3) << "1000.5" << "0" << "0" << "0";
        QTest::newRow("service without tax flag") << true << false << "9" << "3" << Quantity(3) << "1000.5" << "0" << "0" << "0";
        // The duty rate of 3 alone would give 90 on a base of 3001.5; the zero tax rate switches
        // the duty off as well.
        QTest::newRow("tax rate 0: duty 0 too") << false << true << "0" << "3" << Quantity(3) << "1000.5" << "0" << "0" << "0";
        QTest::newRow("after the discount") << false << true << "9" << "3" << Quantity(2) << "1000.75" << "1.5" << "180" << "60";
        // 9% of 1107 is 99.63 and 3.5% is 38.745. Rounding to the nearest would give 100 and 39.
        QTest::newRow("cut, not rounded") << false << true << "9" << "3.5" << Quantity(1) << "1107" << "0" << "99" << "38";
        // 9% of 1111.1111 is 99.999999. If the product were first rounded to four decimals it
        // would become 100.0000 and the cut would yield 100, so the cut has to work on the exact
        // product.
        QTest::newRow("99.999999 stays 99") << false << true << "9" << "0" << Quantity(1) << "1111.1111" << "0" << "99" << "0";
        // 60% of 1.9 is 1.14, cut to 1.
        QTest::newRow("goods base keeps its fraction") << false << true << "60" << "0" << Quantity(1) << "1.9" << "0" << "1" << "0";
        // The base 1.9 is cut to 1 before the rate is applied; 60% of 1 is 0.6, which is cut to 0.
        QTest::newRow("service base cut first") << true << true << "60" << "0" << Quantity(1) << "1.9" << "0" << "0" << "0";
        // 2.5 × 1000 = 2500; 9% is 225 exactly, and 3.5% is 87.5, cut to 87.
        QTest::newRow("fractional quantity") << false << true << "9" << "3.5" << Quantity::FromString(u"2.5") << "1000" << "0" << "225" << "87";
    }
    void taxAndDuty()
    {
        QFETCH(bool, service);
        QFETCH(bool, hasTax);
        QFETCH(QString, taxRate);
        QFETCH(QString, dutyRate);
        QFETCH(Quantity, qty);
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, tax);
        QFETCH(QString, duty);
        db::Query q(&w->co());
        // Services and goods live in different tables with differently named columns, but both
        // statements take the same three parameters. The rates are bound as text and cast to
        // numeric on the server, so 3.5 is stored as the exact decimal.
        q.SetSQL(service ? QStringLiteral("INSERT INTO KalaS (Ks_Code, Ks_Name, Ks_HasTax, Ks_TaxRate, Ks_DutyRate) "
                                          "VALUES ('T1', 'نصب', :HasTax, :TaxRate::numeric, :DutyRate::numeric)")
                         : QStringLiteral("INSERT INTO KalaId (K_Code, K_Name1, HasTax, TaxRate, DutyRate) "
                                          "VALUES ('T1', 'مالیات', :HasTax, :TaxRate::numeric, :DutyRate::numeric)"));
        q.ParamByName(u"HasTax").SetAsBoolean(hasTax);
        q.ParamByName(u"TaxRate").SetAsString(taxRate);
        q.ParamByName(u"DutyRate").SetAsString(dutyRate);
        q.ExecSQL();
        // Both results start at a value no row expects, so an expected 0 passes only if the
        // routine really writes it.
        Currency t = 77, d = 77;
        if (service)
            CalcKalaSTaxDuty(QStringLiteral("T1"), qty, money(price), money(discount), t, d);
        else
            CalcKalaTaxDuty(QStringLiteral("T1"), qty, money(price), money(discount), t, d);
        // The row is deleted before the comparisons, because a failing QCOMPARE leaves the
        // function at once and the next data row would then insert T1 a second time.
        w->year(QStringLiteral("DELETE FROM KalaS WHERE Ks_Code = 'T1'; DELETE FROM KalaId WHERE K_Code = 'T1'"));
        QCOMPARE(t, money(tax));
        QCOMPARE(d, money(duty));
    }

    // The temporary invoice's goods lines get their tax, duty and profit; award lines are
    // left alone.
    void temporaryInvoiceTaxAndProfit()
    {
        // The purchase is dated one day back so that it counts as the last purchase for the
        // profit, at 800 a unit.
        w->year(QStringLiteral(R"(
            INSERT INTO KalaId (K_Code, K_Name1, HasTax, TaxRate, DutyRate) VALUES ('T9', 'نوشابه', true, 9, 3);
            INSERT INTO H_KH (NuKH, Id_KH, KH_Date) VALUES (50, 50, localtimestamp - interval '1 day');
            INSERT INTO D_KH (Id_KH, K_Code, K_Qty1, Price_KH) VALUES (50, 'T9', 10, 800);
            INSERT INTO TmpHFactor (Id) VALUES (1);
            INSERT INTO TmpDFactor (Id, K_Code, K_Qty1, Price, Takhfif, K_Kind) VALUES
                (1, 'T9', 3, 1000.5, 0, 'F'), (1, 'T9', 1, 1000, 100.7, 'F'), (1, 'T9', 1, 1000, 0, 'A');)"));
        UpdateTmpFactorTax(1);
        UpdateTmpFactorProfit(1);
        db::Query q(&w->co());
        // One decimal is kept in the text so that a lost or wrongly kept fraction, as in 99.3,
        // would show. Sorting by RowID puts the results in the order of the inserted lines.
        q.SetSQL(QStringLiteral("SELECT K_Tax::numeric(19,1) || '/' || K_Duty::numeric(19,1) || '/' || "
                                "K_Profit::numeric(19,1) AS r FROM TmpDFactor WHERE Id = 1 ORDER BY RowID"));
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.FieldByName(u"r").AsString();
        // Line 2: the discount in whole rials (100) for tax; the whole discount for profit.
        QCOMPARE(rows, (QStringList{"270.0/90.0/602.0", "81.0/27.0/99.3", "0.0/0.0/0.0"}));
    }

    // In each row the sales amount is rounded to whole rials, then the quantity times the last
    // purchase price before the given date is taken off, and then the discount.
    void profit_data()
    {
        QTest::addColumn<Quantity>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("profit");
        // Goods 101 were bought on 20 March at 800 and on 24 March at 820. The 30th lies after
        // both purchases, the 22nd between them.
        const QDateTime afterBoth(QDate(2024, 3, 30), QTime(9, 0));
        const QDateTime afterFirst(QDate(2024, 3, 22), QTime(9, 0));
        // 3 × 1000.5 = 3001.5 becomes 3002; less 3 × 820 = 2460 and the discount of 10, this
        // leaves 532.
        QTest::newRow("3001.5 rounds away from zero") << Quantity(3) << "1000.5" << afterBoth << "10" << "532";
        // On 22 March the cost is still 800: 3002 - 2400 - 10 = 592.
        QTest::newRow("the purchase before that date") << Quantity(3) << "1000.5" << afterFirst << "10" << "592";
        // 1.5 × 999 = 1498.5 becomes 1499; less 1.5 × 820 = 1230 this leaves 269. Ties to even
        // would give 1498 and so 268, which is what tells the two rounding rules apart; for 3001.5
        // both rules give 3002.
        QTest::newRow("1498.5 rounds up") << Quantity::FromString(u"1.5") << "999" << afterBoth << "0" << "269";
        // 1400 - 1640 = -240: a loss is returned as a negative amount and is not held at 0.
        QTest::newRow("a loss") << Quantity(2) << "700" << afterBoth << "0" << "-240";
        // Without a known cost the profit is 0, not the full sales amount of 15000.
        QTest::newRow("no purchase before the date") << Quantity(3) << "5000" << QDateTime(QDate(2024, 3, 1), QTime(9, 0)) << "0"
                                                     << "0";
    }
    void profit()
    {
        QFETCH(Quantity, qty);
        QFETCH(QString, price);
        QFETCH(QDateTime, date);
        QFETCH(QString, discount);
        QFETCH(QString, profit);
        QCOMPARE(CalcKalaProfit(QStringLiteral("101"), qty, money(price), date, money(discount)), money(profit));
    }

    // ---------------------------------------------------------------------------------
    // Stock value

    void stockValue_data()
    {
        // The value expected is that of one unit, in whole rials, whatever the quantity asked for.
        QTest::addColumn<QString>("code");
        QTest::addColumn<Quantity>("qty");
        QTest::addColumn<QString>("value");
        // 3 × 333.3333 = 999.9999, divided by 3 units and rounded to 333.
        QTest::newRow("3 units of 999.9999 in all") << "V3" << Quantity(3) << "333";
        // Two units are worth 2 × 2.5 = 5, so one is worth 2.5, which goes to the even 2. Rounding
        // half up would give 3.
        QTest::newRow("2 units of 5 in all: ties to even") << "V2" << Quantity(2) << "2";
        // 7 / 2 = 3.5 goes to the even 4, so ties to even is not the same as cutting.
        QTest::newRow("2 units of 7 in all: ties to even") << "V7" << Quantity(2) << "4";
        // (2 × 100 + 1 × 400) / 3 = 200, although the one unit asked for could have come from the
        // purchase at 100.
        QTest::newRow("weighted average of the purchases") << "VA" << Quantity(1) << "200";
        // The list price 50 comes back for a quantity of 4, not 200.
        QTest::newRow("no purchase: list purchase price") << "VL" << Quantity(4) << "50";
        // The purchase at 9000 is dated two days ahead and is left out, so the list purchase price
        // of 50 steps in.
        QTest::newRow("a later purchase does not count") << "VF" << Quantity(1) << "50";
        QTest::newRow("no value at all") << "VN" << Quantity(2) << "0";
        QTest::newRow("no goods code") << "" << Quantity(2) << "0";
    }
    void stockValue()
    {
        QFETCH(QString, code);
        QFETCH(Quantity, qty);
        QFETCH(QString, value);
        QCOMPARE(GetKalaArzesh(code, qty), money(value));
    }

    // ---------------------------------------------------------------------------------
    // Prices

    void rates_data()
    {
        // The column "kind" depends on the routine: it is cast to Type_Factors for "rate" and to
        // Type_Draft for "draft", and is passed as a plain direction number for "branch". In the
        // branch rows "party" holds the branch code.
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("party");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("price");
        // Party A paid 1000 on 21 March and 1100 on 25 March. The award line at price 0 in the
        // later invoice is passed over.
        QTest::newRow("sale: the party's latest invoice") << "rate" << "A" << 0 << "CORVANTISEN" << "1100";
        QTest::newRow("sale: another party") << "rate" << "B" << 0 << "CORVANTISEN" << "1200";
        // The latest is decided by the date: invoice 2 of 25 March gives 1100, while invoice 3 has
        // a higher number but is dated 22 March and would give 1200.
        QTest::newRow("sale: no party, latest of all") << "rate" << "" << 0 << "CORVANTISEN" << "1100";
        // A party without sales gets 0; the price paid by others is not used in its place, unlike
        // the call with an empty party.
        QTest::newRow("sale: a party that never bought") << "rate" << "C" << 0 << "CORVANTISEN" << "0";
        QTest::newRow("purchase") << "rate" << "S2" << 1 << "CORVANTISEN" << "820";
        QTest::newRow("sale return") << "rate" << "A" << 2 << "CORVANTISEN" << "950";
        QTest::newRow("purchase return") << "rate" << "S1" << 3 << "CORVANTISEN" << "780";
        // Kind 1 is a purchase, and A has never supplied these goods, so 1100 can only be the list
        // price K_PrRe.
        QTest::newRow("retail edition: retail list price") << "rate" << "A" << 1 << "RAVUDU" << "1100";
        QTest::newRow("proforma of sale") << "draft" << "A" << 1 << "CORVANTISEN" << "1100";
        QTest::newRow("sales order") << "draft" << "B" << 3 << "CORVANTISEN" << "1200";
        // S1 last supplied at 800, although S2 later supplied at 820; without a party, as in the
        // next row, the later 820 is taken.
        QTest::newRow("proforma of purchase") << "draft" << "S1" << 2 << "CORVANTISEN" << "800";
        QTest::newRow("purchase enquiry") << "draft" << "" << 4 << "CORVANTISEN" << "820";
        QTest::newRow("purchase request: no kind") << "draft" << "A" << 5 << "CORVANTISEN" << "0";
        // In this edition the draft kind plays no part: kind 5 gives 0 in the row above, but here
        // the list price is returned.
        QTest::newRow("draft in the retail edition") << "draft" << "" << 5 << "RAVUDU" << "1100";
        // Goods were sent at 880 and two days later at 900; the later price counts.
        QTest::newRow("sent to branch 1") << "branch" << "1" << 1 << "CORVANTISEN" << "900";
        QTest::newRow("got from branch 1") << "branch" << "1" << 2 << "CORVANTISEN" << "870";
        // Branch code 0 stands for any branch.
        QTest::newRow("sent to any branch") << "branch" << "0" << 1 << "CORVANTISEN" << "900";
        QTest::newRow("branch 2 has none") << "branch" << "2" << 1 << "CORVANTISEN" << "0";
        QTest::newRow("no direction") << "branch" << "1" << 3 << "CORVANTISEN" << "0";
    }
    void rates()
    {
        QFETCH(QString, routine);
        QFETCH(QString, party);
        QFETCH(int, kind);
        QFETCH(QString, edition);
        QFETCH(QString, price);
        // This must live until after the call, since the edition in force decides whether list
        // prices or documents are read.
        EditionAs as(edition);
        const QString k = QStringLiteral("101");
        const Currency got = routine == u"rate"    ? GetKalaRate(k, party, Type_Factors(kind))
                           : routine == u"draft"   ? GetKalaRateForDraft(k, party, Type_Draft(kind))
                                                   : GetBrKalaRate(k, qint16(party.toInt()), kind);
        QCOMPARE(got, money(price));
    }

    void ratesGiveZeroOnAnyError()
    {
        // The procedures are away: every rate is 0, silently.
        qxtest::DialogScript script;
        // Renaming makes the calls fail inside the database while the connection itself stays
        // usable. The two procedures serve all three rate routines tested here.
        w->year(QStringLiteral("ALTER FUNCTION dbo.Usp_KalaRate RENAME TO usp_kalarate_away;"
                               "ALTER FUNCTION dbo.Usp_BrKalaRate RENAME TO usp_brkalarate_away"));
        // The results are only collected here and compared after the procedures have their names
        // back. A comparison that failed earlier would return from the function and leave the
        // database broken for every later test.
        const Currency a = GetKalaRate(QStringLiteral("101"), QStringLiteral("A"), Type_Factors::F_Fo);
        const Currency b = GetKalaRateForDraft(QStringLiteral("101"), QStringLiteral("A"), Type_Draft::SDK_PishFactorForosh);
        const Currency c = GetBrKalaRate(QStringLiteral("101"), 1, 1);
        w->year(QStringLiteral("ALTER FUNCTION dbo.usp_kalarate_away RENAME TO Usp_KalaRate;"
                               "ALTER FUNCTION dbo.usp_brkalarate_away RENAME TO Usp_BrKalaRate"));
        QCOMPARE(a, Currency());
        QCOMPARE(b, Currency());
        QCOMPARE(c, Currency());
        QVERIFY(script.ShownDialogs().isEmpty());
        // The normal price shows that the renaming was undone and that a failed call does not
        // spoil the next one.
        QCOMPARE(GetKalaRate(QStringLiteral("101"), QStringLiteral("A"), Type_Factors::F_Fo), Currency(1100));
    }

    // The price groups: the goods row, then the section row, then the group row, then the
    // formula for all goods; the rounding after the calculation.
    void priceGroups_data()
    {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("price");
        // Goods 103 lie in group 02, for which there is no detail row, so the group's own formula
        // counts: 60 + 6 = 66, rounded down to 60.
        QTest::newRow("all goods: wholesale + 10%, rounded down to tens") << "P1" << "103" << "60";
        // {PKH} is the last purchase price of 820, not the list price of 800, so the result is
        // 1640 rather than 1600. Goods 101 also lie in group 01, whose formula would give 1099;
        // the goods row wins.
        QTest::newRow("goods row: last purchase × 2") << "P1" << "101" << "1640";
        // 990 × 1.6% = 15.84, rounded to 16 by the marker in the formula. The group row would give
        // 949.
        QTest::newRow("section row: 1.6% of the second price, no decimals") << "P1" << "102" << "16";
        // Section 0101 has no row, so the row of group 01 is used: 600 - 1 = 599. The rounding
        // down to tens set on the price group does not touch it, since it belongs to the price
        // group's own formula.
        QTest::newRow("group row: retail - 1") << "P1" << "104" << "599";
        QTest::newRow("party without a price group") << "P2" << "101" << "0";
        QTest::newRow("unknown party") << "P9" << "101" << "0";
        // 900 + 90 = 990, rounded up to 1000.
        QTest::newRow("group with one formula, rounded up to hundreds") << "P3" << "102" << "1000";
    }
    void priceGroups()
    {
        QFETCH(QString, party);
        QFETCH(QString, goods);
        QFETCH(QString, price);
        qxtest::DialogScript script;
        QCOMPARE(GetPriceForGuy(party, goods), money(price));
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    // The formula grammar, on the prices 800 (purchase), 1000 (wholesale), 1100 (retail),
    // 1200 .. 1500 (the further sale prices). Empty: no price (NULL).
    void formulaGrammar_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("value");
        // The rounding markers: "$" n is Round(x, n), "^" n Round(x, -n).
        QTest::newRow("Round(150.754,-1)") << "(150.754^1)" << "150";
        QTest::newRow("Round(150.754,-2)") << "(150.754^2)" << "200";
        // 150.754 is less than half of 1000, so it rounds to 0. This is a real result and differs
        // from the empty value that stands for no price.
        QTest::newRow("Round(150.754,-3)") << "(150.754^3)" << "0";
        QTest::newRow("Round(150.754,0)") << "(150.754$0)" << "151";
        QTest::newRow("Round(150.754,1)") << "(150.754$1)" << "150.8";
        QTest::newRow("Round(150.754,2)") << "(150.754$2)" << "150.75";
        QTest::newRow("Round(154561,-3)") << "(154561^3)" << "155000";
        QTest::newRow("Round(154561,-4)") << "(154561^4)" << "150000";
        // 154561 is more than half of 100000 above 100000, so it goes up to 200000, while rounding
        // to millions in the next row gives 0.
        QTest::newRow("Round(154561,-5)") << "(154561^5)" << "200000";
        QTest::newRow("Round(154561,-6)") << "(154561^6)" << "0";
        // Ties to even would give 2 here; formulas round differently from the stock value.
        QTest::newRow("half away from zero") << "(2.5$0)" << "3";
        // "%": b percent of a, as strong as "*" and "/".
        QTest::newRow("percent") << "({PKH}%10)" << "80";
        QTest::newRow("plus ten percent") << "({PKH}+({PKH}%10))" << "880";
        QTest::newRow("plus ten percent, written out") << "({PKH}+{PKH}*10/100)" << "880";
        // 3%50 = 1.5 is worked out first. From left to right it would be 5%50 = 2.5.
        QTest::newRow("percent before plus") << "(2+3%50)" << "3.5";
        // Operators of equal strength run from the left: 100/4 = 25, and 50% of it is 12.5. Taking
        // 4%50 = 2 first would give 50.
        QTest::newRow("percent after a quotient") << "(100/4%50)" << "12.5";
        // Precedence and order.
        QTest::newRow("product before sum") << "(2+3*4)" << "14";
        QTest::newRow("parentheses first") << "((2+3)*4)" << "20";
        // (10-4)-3 = 3; grouping from the right would give 9.
        QTest::newRow("differences from the left") << "(10-4-3)" << "3";
        QTest::newRow("quotients from the left") << "(100/4/5)" << "5";
        QTest::newRow("every price") << "({PFO1}+{PRE}+{PFO2}+{PFO3}+{PFO4}+{PFO5})" << "7500";
        // A marker rounds the pair it closes, wherever that pair lies.
        QTest::newRow("marker on an inner pair") << "((({PFO2}%1.6)$0))" << "19";
        // 1000/3 is rounded to 333.33 before it is multiplied. Without the inner rounding the
        // product would come out at 1000.
        QTest::newRow("inner rounding, then the product") << "(({PFO1}/3$2)*3)" << "999.99";
        // 333.33… + 0.5 = 333.83…, rounded to 334.
        QTest::newRow("outer rounding of a sum") << "(({PFO1}/3+0.5)$0)" << "334";
        QTest::newRow("a pair that only holds a price") << "({PKH})" << "800";
        // What the editor's check lets through but no price is.
        QTest::newRow("ending with an operator") << "({PKH}+)" << "";
        // There are three opening and three closing parentheses, so counting them finds nothing
        // wrong, but the second closing one has no partner at its place.
        QTest::newRow("unpaired parentheses, an even number") << "({PKH}+1))(()" << "";
        QTest::newRow("a closing before its opening") << "()({PKH}()" << "";
        QTest::newRow("a number after a pair") << "(({PKH})2)" << "";
        // A division by zero must end as NULL and not as a database error, because the callers
        // treat an error differently: they show a message.
        QTest::newRow("division by zero") << "({PKH}/(1-1))" << "";
        QTest::newRow("empty") << "" << "";
        // Text after a complete pair makes the whole formula invalid, instead of the pair's value
        // of 1 being returned.
        QTest::newRow("not a formula") << "(1);SELECT 1" << "";
        QTest::newRow("an unknown token") << "({PXX}+1)" << "";
        QTest::newRow("a marker without digits") << "(5$)" << "";
        // 150 nested pairs around a plain 1 would be correct arithmetic; the evaluator refuses
        // them because of their depth.
        QTest::newRow("nested too deep") << QString(150, u'(') + u'1' + QString(150, u')') << "";
    }
    void formulaGrammar()
    {
        QFETCH(QString, formula);
        QFETCH(QString, value);
        // The seven numbers follow the order {PKH}, {PFO1}, {PRE}, {PFO2} to {PFO5}. trim_scale
        // removes trailing zeros, so the text does not depend on the scale that the arithmetic
        // happens to produce.
        const db::Result r = w->co().Execute(
            QStringLiteral("SELECT trim_scale(dbo.EvalPriceFormula($1, 800, 1000, 1100, 1200, 1300, 1400, 1500))::text"),
            {formula});
        const QVariant got = r.rows.first().first();
        // An empty expectation demands NULL. A result of 0 would not pass, which keeps "no price"
        // apart from "price 0".
        if (value.isEmpty())
            QVERIFY2(got.isNull(), qPrintable(got.toString()));
        else
            QCOMPARE(got.toString(), value);
    }

    // The rounding after the calculation, of the group's formula or of the row's: to a
    // multiple of 10^n, upwards or downwards.
    void afterRounding_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<QString>("price");
        QTest::newRow("up") << "U" << 1 << "(1666)" << false << "1670";
        QTest::newRow("down") << "D" << 1 << "(1666)" << false << "1660";
        // Rounding up leaves an exact multiple alone instead of moving on to 1680.
        QTest::newRow("a multiple stays") << "U" << 1 << "(1670)" << false << "1670";
        // 1601 goes to 1700; rounding to the nearest hundred would give 1600.
        QTest::newRow("up to hundreds") << "U" << 2 << "(1601)" << false << "1700";
        // With 0 digits the step is skipped altogether: the half stays, and the price does not
        // become 1667.
        QTest::newRow("no digits: as it is") << "U" << 0 << "(1666.5)" << false << "1666.5";
        QTest::newRow("the row's own, up") << "U" << 1 << "(1666)" << true << "1670";
        QTest::newRow("the row's own, down") << "D" << 1 << "(1666)" << true << "1660";
    }
    void afterRounding()
    {
        QFETCH(QString, kind);
        QFETCH(int, digits);
        QFETCH(QString, formula);
        QFETCH(bool, onRow);
        QFETCH(QString, price);
        // Every data row builds price group 20 and party PR anew. Clearing them at the start
        // rather than at the end means that a row that failed leaves nothing in the way of the
        // next.
        w->year(QStringLiteral("DELETE FROM Guys WHERE Guy_Code = 'PR'; DELETE FROM Guy_Group_Detail WHERE GGD_Id = 20;"
                               "DELETE FROM Guy_Group WHERE GG_Id = 20;"));
        // Only one side carries the rounding. When the row is tested, the group's flag is off and
        // its formula is a mere "(1)", so a price wrongly taken from the group would show up as 1.
        w->co().Execute(QStringLiteral("INSERT INTO Guy_Group (GG_Id, GG_Name, GG_Formula, RndAfterCalcValue, RndKind, "
                                       "RndDigit) VALUES (20, 'رند', $1, NOT $2::boolean, $3, $4::integer)"),
                        {onRow ? QStringLiteral("(1)") : formula, onRow, kind, digits});
        if (onRow)
            w->co().Execute(QStringLiteral("INSERT INTO Guy_Group_Detail (GGD_Id, GGD_DecisionBase, GGD_K_Code, GGD_Formula, "
                                           "RndAfterCalcValue, RndKind, RndDigit) VALUES (20, 'KC', '103', $1, true, $2, "
                                           "$3::integer)"),
                            {formula, kind, digits});
        w->year(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name, G_Group) VALUES ('PR', 'رند', 20)"));
        // Goods 103 have a detail row in group 20 only when onRow is set; otherwise the group's
        // formula applies.
        QCOMPARE(GetPriceForGuy(QStringLiteral("PR"), QStringLiteral("103")), money(price));
    }

    // A formula the editor's check lets through but that is no price gives 0 without a
    // message, and the list price is taken; a database error still says so.
    void priceGroupWithoutAPrice()
    {
        // The three formulas fail in different ways: dividing by zero, ending with an operator,
        // and closing a parenthesis that was not opened.
        w->year(QStringLiteral(
            "INSERT INTO Guy_Group (GG_Id, GG_Name, GG_Formula) VALUES (9, 'صفر', '({PFO1}/(1-1))'), "
            "(10, 'باز', '({PFO1}+)'), (11, 'جفت نشده', '({PFO1}+1))(()');"
            "INSERT INTO Guys (Guy_Code, G_Name, G_Group) VALUES ('P9X', 'صفر', 9), ('P10', 'باز', 10), "
            "('P11', 'جفت نشده', 11)"));
        qxtest::DialogScript script;
        for (const char* party : {"P9X", "P10", "P11"}) {
            QCOMPARE(GetPriceForGuy(QString::fromLatin1(party), QStringLiteral("101")), Currency());
            // The server function is asked directly as well, to show that the 0 already comes from
            // the database and is not the client's substitute for NULL or for an error.
            QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT RetValue::text FROM dbo.CalcPriceForGuy('%1', '101')")
                                            .arg(QString::fromLatin1(party)))
                         .toString(),
                     QStringLiteral("0.0000"));
        }
        QVERIFY(script.ShownDialogs().isEmpty());
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("FO"));
        db::MemTable t;
        t.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
        t.AddField(QStringLiteral("Price"), db::FieldKind::Numeric);
        t.CreateTable();
        t.AppendRecord({QStringLiteral("101"), QStringLiteral("5")});
        // Price groups are switched on, but that of P9X yields 0, so the list named by the options
        // is used: "FO" gives 1000 for goods 101. The record starts at 5, which shows that the
        // price was overwritten.
        FillKalaPricesForGuy(t, QStringLiteral("P9X"), QString(), true, Type_Factors::F_Fo);
        t.First();
        QCOMPARE(t.FieldByName(u"Price").AsCurrency(), money(u"1000"));
        QVERIFY(script.ShownDialogs().isEmpty());

        // Now the function itself is missing, which is a real database error and not an unusable
        // formula.
        w->year(QStringLiteral("ALTER FUNCTION dbo.CalcPriceForGuy(text, text) RENAME TO CalcPriceForGuy_away"));
        // The answer has to be queued before the call, because the message is shown while
        // GetPriceForGuy is still running.
        script.Answer(mrClose);
        const Currency got = GetPriceForGuy(QStringLiteral("P1"), QStringLiteral("101"));
        // The name is put back before the first comparison, so that a failure below cannot leave
        // the function missing for later tests.
        w->year(QStringLiteral("ALTER FUNCTION dbo.CalcPriceForGuy_away(text, text) RENAME TO CalcPriceForGuy"));
        QCOMPARE(got, Currency());
        QCOMPARE(script.Texts(), QStringList{kMsgDbError});
        QCOMPARE(GetPriceForGuy(QStringLiteral("P1"), QStringLiteral("101")), money(u"1640"));
    }

    void fillPricesForParty_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("partyPrice");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("prices");  // of goods 101, 102, 999
        // Goods 999 do not exist. Their price is still set to 0 and does not keep the 5 it started
        // with.
        QTest::newRow("list price 02") << "CORVANTISEN" << "LI" << "02" << "" << false << "A" << "1200,990,0";
        QTest::newRow("list price FO") << "CORVANTISEN" << "LI" << "FO" << "" << false << "A" << "1000,900,0";
        QTest::newRow("list price RE") << "CORVANTISEN" << "LI" << "RE" << "" << false << "A" << "1100,950,0";
        QTest::newRow("unknown list") << "CORVANTISEN" << "LI" << "07" << "" << false << "A" << "0,0,0";
        QTest::newRow("zero") << "CORVANTISEN" << "ZE" << "02" << "" << false << "A" << "0,0,0";
        QTest::newRow("unknown kind") << "CORVANTISEN" << "XX" << "02" << "" << false << "A" << "0,0,0";
        // Goods 102 were never sold to A and get 0; this kind does not fall back to the list price
        // of 900.
        QTest::newRow("the party's last price") << "CORVANTISEN" << "LA" << "" << "" << false << "A" << "1100,0,0";
        // 1640 and 16 come from P1's goods row and section row, as in priceGroups, although the
        // options name a list that holds 1000 and 900.
        QTest::newRow("price group first, list after") << "CORVANTISEN" << "LI" << "FO" << "" << true << "P1"
                                                       << "1640,16,0";
        // The option "ZE", which gives 0 elsewhere, is ignored in this edition and K_PrRe is
        // taken.
        QTest::newRow("retail edition: retail price") << "RAVUDU" << "ZE" << "" << "" << false << "A" << "1100,950,0";
        QTest::newRow("point of sale: the named column") << "QXPOS" << "ZE" << "" << "P_Fo3" << false << "A"
                                                         << "1300,0,0";
        // This column name yields the K_PrRe values, 1100 and 950.
        QTest::newRow("point of sale: L_P_Omdeh") << "QXPOS" << "ZE" << "" << "L_P_Omdeh" << false << "A"
                                                  << "1100,950,0";
        // Without a column the result is 0, even though the options name list 02, which holds 1200
        // and 990: the options are not consulted in this edition.
        QTest::newRow("point of sale without a column") << "QXPOS" << "LI" << "02" << "" << false << "A" << "0,0,0";
    }
    void fillPricesForParty()
    {
        QFETCH(QString, edition);
        QFETCH(QString, kind);
        QFETCH(QString, list);
        QFETCH(QString, column);
        QFETCH(bool, partyPrice);
        QFETCH(QString, party);
        QFETCH(QString, prices);
        EditionAs as(edition);
        // Both options are global; cleanup() clears them after each data row.
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, kind);
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, list);
        db::MemTable t;
        t.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
        t.AddField(QStringLiteral("Price"), db::FieldKind::Numeric);
        t.CreateTable();
        // Each record starts with price 5, which no row expects, so an untouched record cannot
        // pass unnoticed.
        for (const char* code : {"101", "102", "999"})
            t.AppendRecord({QString::fromLatin1(code), QStringLiteral("5")});
        FillKalaPricesForGuy(t, party, column, partyPrice, Type_Factors::F_Fo);
        QStringList got;
        // The loop goes back to the first record itself and does not rely on where the fill left
        // the cursor.
        for (t.First(); !t.Eof(); t.Next())
            got << t.FieldByName(u"Price").AsCurrency().ToPlainString();
        QCOMPARE(got.join(u','), prices);
    }

    void changingListPrices()
    {
        // The test works on goods of its own, as the prices of 101 to 104 are needed unchanged
        // elsewhere. The history and activity tables are emptied so that the row counts below
        // start from zero.
        w->year(QStringLiteral("INSERT INTO KalaId (K_Code, K_Name1, K_PrKH, K_PrFo, K_PrRe, P_Fo2) "
                               "VALUES ('201', 'کره', 800, 1000, 1100, 1200);"
                               "DELETE FROM UsersActivity; DELETE FROM PHistory_H"));
        SetSessionValue(&TSession::UserCode, QStringLiteral("5002"));
        qxtest::DialogScript script;
        // -1 means "leave this price as it is". Here the wholesale, retail and second sale prices
        // change, while the purchase price and the further sale prices stay.
        QVERIFY(UpdateKalaPrices(QStringLiteral("201"), -1, 2000, money(u"2100.5"), 1250, -1, -1, -1));
        QVERIFY(script.ShownDialogs().isEmpty());
        QCOMPARE(w->yearValue(QStringLiteral("SELECT concat_ws('/', K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3) FROM KalaId "
                                             "WHERE K_Code = '201'")).toString(),
                 QStringLiteral("800.0000/2000.0000/2100.5000/1250.0000/0.0000"));
        // The history keeps the old values, with one detail row for each price that changed. The
        // prices passed as -1 leave no row.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(PrKind || ':' || OldPr::numeric(19,0), ',' ORDER BY phd_rID) "
                                             "FROM PHistory_D")).toString(),
                 QStringLiteral("FO:1000,RE:1100,F2:1200"));
        // The activity text names the new retail and wholesale prices, but not the second sale
        // price of 1250, and the goods code is kept as the reference.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT concat_ws('|', Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu) FROM UsersActivity"))
                     .toString(),
                 QStringLiteral("5002|2|اصلاح کالاNewPF=2100.5,NewPO=2000|201"));

        // An unknown goods item: the procedure refuses; the message, no history, no
        // activity, and false, so that no caller reports a change.
        script.Answer(mrClose);
        QVERIFY(!UpdateKalaPrices(QStringLiteral("999"), -1, 1, 1, 1, 1, 1, 1));
        QCOMPARE(script.Texts(), QStringList{kMsgKalaPriceError});
        // The single row is the one from the first, successful call; the refused change added
        // nothing.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM PHistory_H")).toInt(), 1);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM UsersActivity")).toInt(), 1);

        // Nobody logged in: no activity.
        SetSessionValue(&TSession::UserCode, {});
        // The price change itself still succeeds and its history is written, with an empty user;
        // just the activity entry is left out.
        QVERIFY(UpdateKalaPrices(QStringLiteral("201"), -1, 3000, -1, -1, -1, -1, -1));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM UsersActivity")).toInt(), 1);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT PrH_User IS NULL OR PrH_User = '' FROM PHistory_H "
                                             "ORDER BY PrH_ID DESC LIMIT 1")).toBool(), true);

        // A failure on the way: the error log, the message, false.
        script.Clear();
        script.Answer(mrClose);
        // The log only grows, so its length now marks where the entries of this failure begin.
        const QString before = w->log();
        w->year(QStringLiteral("ALTER FUNCTION dbo.UpdateKPriceByOne RENAME TO updatekpricebyone_away"));
        // The outcome is kept in a variable until the procedure is renamed back, for the same
        // reason as in the tests above.
        const bool ok = UpdateKalaPrices(QStringLiteral("201"), -1, 4000, -1, -1, -1, -1, -1);
        w->year(QStringLiteral("ALTER FUNCTION dbo.updatekpricebyone_away RENAME TO UpdateKPriceByOne"));
        QVERIFY(!ok);
        // The text is compared letter by letter, including its spelling, so a change to the logged
        // wording has to be made here too.
        QVERIFY(w->log().mid(before.size()).contains(QStringLiteral("Occure an error in :(General Unit)")));
        QCOMPARE(script.Texts().size(), 1);
        // After a database failure more text follows the message on a new line, whereas the
        // refusal above showed the bare message.
        QVERIFY(script.Texts().first().startsWith(kMsgKalaPriceError + QStringLiteral("\r\n")));
    }

    // ---------------------------------------------------------------------------------
    // Visitor commission

    void visitorWage_data()
    {
        QTest::addColumn<QString>("visitor");
        QTest::addColumn<int>("invoice");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("wage");
        QTest::addColumn<bool>("described");
        QTest::addColumn<QString>("message");
        const QDate june(2024, 6, 1);
        // 1,000,001 × 2.5% = 25000.025, which becomes 25000.
        QTest::newRow("single percent of 1,000,001") << "V1" << 12 << june << "25000" << true << "";
        // The fixed amount 12345.5 goes to the even 12346; the size of the invoice plays no part.
        QTest::newRow("single amount, ties to even") << "V2" << 10 << june << "12346" << true << "";
        // The first step ends at 1,000,000 with 1%; above it the second step's 2% applies to the
        // whole amount: 3,000,000 × 2% = 60000.
        QTest::newRow("stepped: 3,000,000 takes step 2") << "V3" << 10 << june << "60000" << true << "";
        // The discount is taken off first: 9,000,100 - 100 = 9,000,000. That lies beyond the
        // second limit of 5,000,000, yet the second step's 2% still holds, giving 180000.
        QTest::newRow("stepped: 9,000,000 takes step 2") << "V3" << 11 << june << "180000" << true << "";
        QTest::newRow("stepped: 500,000 takes step 1") << "V3" << 13 << june << "5000" << true << "";
        // 20000.5 goes to the even 20000. Rounding half up would give 20001, so this row settles
        // the rule that 12345.5 leaves open.
        QTest::newRow("stepped amount, ties to even") << "V4" << 10 << june << "20000" << true << "";
        // Without an agreement the description is left untouched, while an agreement that merely
        // does not apply, as in the next two rows, still has it written.
        QTest::newRow("no agreement") << "VX" << 10 << june << "0" << false << "";
        QTest::newRow("date outside the agreement") << "V1" << 12 << QDate(2025, 2, 1) << "0" << true << "";
        // V8 has the same wage kind as V1, but its agreement has CalcType 'OC' instead of 'OT', so
        // a single invoice earns nothing.
        QTest::newRow("end-of-period agreement only") << "V8" << 12 << june << "0" << true << "";
        // (2 × 1000) × 10% = 200 and (500 - 100) × 10% = 40, together 240. The award line would
        // add another 5 if it counted.
        QTest::newRow("goods base: 10% of each line") << "V5" << 20 << june << "240" << true << "";
        // 5 for each of the 2 + 1 units sold makes 15; the 5 award units are left out.
        QTest::newRow("goods base: an amount per unit") << "V6" << 20 << june << "15" << true << "";
        // Invoice 21 has a header but no lines, which is reported with a message besides the wage
        // of 0.
        QTest::newRow("goods base: no lines") << "V5" << 21 << june << "0" << true << kMsgNoFactorLines;
    }
    void visitorWage()
    {
        QFETCH(QString, visitor);
        QFETCH(int, invoice);
        QFETCH(QDate, date);
        QFETCH(QString, wage);
        QFETCH(bool, described);
        QFETCH(QString, message);
        qxtest::DialogScript script;
        if (!message.isEmpty())
            script.Answer(mrClose);
        // The starting text makes it visible whether the call replaced the description or left it
        // alone.
        QString description = QStringLiteral("before");
        QCOMPARE(CalcVisitorWage(invoice, visitor, description, QDateTime(date, QTime(10, 0))), money(wage));
        QCOMPARE(description, described ? kVisitorWageDesc : QStringLiteral("before"));
        QCOMPARE(script.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The traced results show the two kinds of RD_FreeKind: 1 is a percentage of the line and 0 an
    // amount per unit. For goods 101, rule 3 has the highest priority but has expired, so rule 2
    // beats rule 1: 30 × 3 = 90 instead of 50% of 3000. Goods 102 appear only in rule 1 and get
    // its 12.5%, which is 178.21875 before rounding. The dates are set relative to the server's
    // clock, so the rules keep their state whenever the test runs.
    void retailDiscount()
    {
        w->year(QStringLiteral(R"(
            INSERT INTO RavuduDiscount_H (RD_ID, Dis_Note, Dis_FromDate, Dis_ToDate, Dis_FromTime, Dis_ToTime, Dis_KindOfKala, Dis_Priority) VALUES
                (1, 'کم', localtimestamp - interval '1 day', localtimestamp + interval '1 day', '00:00:00', '23:59:59', 'L', 1),
                (2, 'زیاد', localtimestamp - interval '1 day', localtimestamp + interval '1 day', '00:00:00', '23:59:59', 'L', 5),
                (3, 'گذشته', localtimestamp - interval '9 days', localtimestamp - interval '2 days', '00:00:00', '23:59:59', 'L', 9);
            INSERT INTO RavuduDiscount_D (RD_ID, RD_KCode, RD_FreeKind, RD_FreeQty) VALUES
                (1, '101', 1, 50), (2, '101', 0, 30), (3, '101', 1, 90), (1, '102', 1, 12.5), (2, '103', 0, 500);)"));
        // (The hours given whole: a rule without hours is out of force from 23:59:30 to 00:00:30.)
        // The rule of highest priority in force: 30 rials off each of 3 units.
        QCOMPARE(GetRavuduTakhfif(QStringLiteral("101"), 3, 1000), Currency(90));
        // 12.5% of 1425.75, to four decimals.
        QCOMPARE(GetRavuduTakhfif(QStringLiteral("102"), Quantity::FromString(u"1.5"), money(u"950.5")), money(u"178.2188"));
        // 500 off one unit would exceed the line's 60, so the discount stops at 60.
        QCOMPARE(GetRavuduTakhfif(QStringLiteral("103"), 1, 60), Currency(60));  // never more than the line
        // Goods that no rule names get no discount.
        QCOMPARE(GetRavuduTakhfif(QStringLiteral("104"), 1, 500), Currency());
    }
};

// The moc include below belongs to this: a Q_OBJECT class declared in a .cpp file needs its
// generated meta-object code included there, or the test slots cannot be found and linking fails.
QX_TEST_CLASS(TstPrices)
#include "tst_prices.moc"
