// The arithmetic of an invoice line: main units and packages, the line sum cut to a whole
// rial, the discount from a percent and back, the unit price from a typed total (the next
// whole rial, its excess), the dimensions' quantity, a previous sale's discount and the
// stock refusal by mode.

#include "invoices/ULineRules.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace line_rules;

// Makes the enums storable in a QVariant, which is how the data tables hand their values to
// QFETCH. The macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(TKalaPacking)
Q_DECLARE_METATYPE(SF_kind)

namespace {
Quantity q(const char* t) { return Quantity::FromString(QString::fromLatin1(t)); }
Currency c(const char* t) { return Currency::FromString(QString::fromLatin1(t)); }
} // namespace

// Needs no fixture, since the rules are free functions that get all they work on as arguments. A
// slot with a _data twin runs once for each row of that table.
class TstLineRules : public QObject {
    Q_OBJECT

private slots:
    void quantities_data()
    {
        QTest::addColumn<TKalaPacking>("packing");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("inBox");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("packages");
        // 10 / 3 is expected with three decimals, while the main quantity stays as typed.
        QTest::newRow("10 units at 3 a pack") << TKalaPacking::SP_Kala << "10" << "3" << "10" << "3.333";
        // Typed in packs, the main quantity is 2 * 12 = 24 and the package count is the typed 2.
        QTest::newRow("2 packs of 12") << TKalaPacking::SP_Pack << "2" << "12" << "24" << "2";
        // A package size of 0 must give 0 packages, not a division by zero.
        QTest::newRow("no package size") << TKalaPacking::SP_Kala << "10" << "0" << "10" << "0";
        // Without a size the packs can't be turned into main units, and the package count is 0
        // too, although 2 was typed.
        QTest::newRow("packs without a size") << TKalaPacking::SP_Pack << "2" << "0" << "0" << "0";
        QTest::newRow("no unit") << TKalaPacking::SP_None << "5" << "12" << "0" << "0";
    }
    void quantities()
    {
        QFETCH(TKalaPacking, packing);
        QFETCH(QString, qty);
        QFETCH(QString, inBox);
        QFETCH(QString, main);
        QFETCH(QString, packages);
        const Quantity n = Quantity::FromString(qty), b = Quantity::FromString(inBox);
        // Comparing the plain text also pins its form: "2", not "2.000".
        QCOMPARE(MainUnitQty(packing, n, b).ToPlainString(), main);
        QCOMPARE(PackageQty(packing, n, b).ToPlainString(), packages);
    }

    void lineSum_data()
    {
        QTest::addColumn<TKalaPacking>("packing");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("inBox");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("sum");
        QTest::newRow("3 at 1,250 less 375") << TKalaPacking::SP_Kala << "3" << "1250" << "0" << "375" << "3375";
        // The price is for a main unit, not a pack: 2 * 12 * 1000 = 24000.
        QTest::newRow("2 packs of 12 at 1,000") << TKalaPacking::SP_Pack << "2" << "1000" << "12" << "0" << "24000";
        // 1.5 * 333.9 = 500.85, which rounding would turn into 501.
        QTest::newRow("cut, not rounded") << TKalaPacking::SP_Kala << "1.5" << "333.9" << "0" << "0" << "500";
        // 10 - 10.6 = -0.6; rounding down would give -1, and the text must not be "-0".
        QTest::newRow("a negative sum cut toward zero") << TKalaPacking::SP_Kala << "1" << "10" << "0" << "10.6" << "0";
        QTest::newRow("discount the whole value") << TKalaPacking::SP_Kala << "2" << "500" << "0" << "1000" << "0";
        QTest::newRow("no unit") << TKalaPacking::SP_None << "3" << "1250" << "0" << "0" << "0";
    }
    void lineSum()
    {
        QFETCH(TKalaPacking, packing);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, inBox);
        QFETCH(QString, discount);
        QFETCH(QString, sum);
        QCOMPARE(LineSum(packing, Quantity::FromString(qty), Currency::FromString(price), Quantity::FromString(inBox),
                         Currency::FromString(discount))
                     .ToPlainString(),
                 sum);
    }

    void discounts()
    {
        // 3 * 1250 = 3750, and 10 percent of it is 375.
        QCOMPARE(DiscountOfPercent(10, c("1250"), q("3")), c("375"));
        QCOMPARE(DiscountOfPercent(12.5, c("100"), q("1")), c("12"));    // 12.5 half to even
        // The tie above goes down to 12 and this one up to 14, so neither half-up nor half-down
        // passes both.
        QCOMPARE(DiscountOfPercent(13.5, c("100"), q("1")), c("14"));
        // The way back: 375 / 3750 = 10 percent. Mind the arguments: quantity comes before price
        // here, but after it in DiscountOfPercent.
        QCOMPARE(PercentOfDiscount(c("375"), q("3"), c("1250")), 10.0);
        // 1 / 3000 is 0.0333 percent, expected with two decimals.
        QCOMPARE(PercentOfDiscount(c("1"), q("3"), c("1000")), 0.03);
        QCOMPARE(PercentOfDiscount(c("50"), q("3"), c("0")), 0.0);     // a price of 0
    }

    void totalEntry_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("excess");
        // 1000 / 3 = 333.33, so the price is 334; 3 * 334 = 1002 exceeds the typed total by 2.
        QTest::newRow("1,000 for 3") << "1000" << "3" << "334" << "2";
        // An exact quotient is not raised to the next rial.
        QTest::newRow("1,000 for 4") << "1000" << "4" << "250" << "0";
        QTest::newRow("10.3 a unit") << "103" << "10" << "11" << "7";
        // Rounding 10.7 to 11 and then adding one would give 12; the right price is 11, with 110 -
        // 107 = 3 over.
        QTest::newRow("10.7 a unit: the next rial, not two") << "107" << "10" << "11" << "3";
        QTest::newRow("no quantity") << "1000" << "0" << "0" << "0";
    }
    void totalEntry()
    {
        QFETCH(QString, total);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, excess);
        const TTotalEntry t = UnitPriceForTotal(Currency::FromString(total), Quantity::FromString(qty));
        QCOMPARE(t.unitPrice.ToPlainString(), price);
        QCOMPARE(t.excess.ToPlainString(), excess);
    }

    void dimensions()
    {
        QCOMPARE(DimensionQty(q("2.5"), q("1.5"), q("2"), q("0"), true), q("7.5"));
        QCOMPARE(DimensionQty(q("2.5"), q("1.5"), q("2"), q("0"), false), q("8"));    // 7.5 half to even
        QCOMPARE(DimensionQty(q("1.25"), q("2"), q("1"), q("0"), false), q("2"));     // 2.5 half to even
        // The fourth argument 0.5 brings 2 * 3 * 1 = 6 to 3, whereas a 0 there leaves the product
        // as it is in the calls above.
        QCOMPARE(DimensionQty(q("2"), q("3"), q("1"), q("0.5"), true), q("3"));
        // A 0 in the first dimension does make the quantity 0.
        QCOMPARE(DimensionQty(q("0"), q("3"), q("1"), q("0"), true), q("0"));
    }

    void lastSaleDiscount()
    {
        // The discount is spread over the quantity: 5000 / 10 = 500 off each unit.
        QCOMPARE(PriceAfterLastDiscount(c("12000"), c("5000"), q("10")), c("11500"));
        QCOMPARE(PriceAfterLastDiscount(c("12000"), c("5000"), q("0")), c("12000"));
    }

    void stock_data()
    {
        QTest::addColumn<SF_kind>("mode");
        QTest::addColumn<bool>("controlled");
        QTest::addColumn<bool>("refused");
        QTest::newRow("sale, controlled") << SF_kind::SF_FO << true << true;
        QTest::newRow("sale, not controlled") << SF_kind::SF_FO << false << false;
        QTest::newRow("purchase") << SF_kind::SF_KH << true << false;
        QTest::newRow("purchase return") << SF_kind::SF_BKH << true << true;
        QTest::newRow("sale return") << SF_kind::SF_BFO << true << false;
        QTest::newRow("sale proforma") << SF_kind::SF_PishFactor_Fo << true << false;
    }
    void stock()
    {
        QFETCH(SF_kind, mode);
        QFETCH(bool, controlled);
        QFETCH(bool, refused);
        QCOMPARE(StockRefuses(mode, q("10"), q("4"), controlled), refused);
        // Equal quantities pass in every row, so the refusal starts above the limit, not at it.
        QVERIFY(!StockRefuses(mode, q("4"), q("4"), controlled));
    }
};

QX_TEST_CLASS(TstLineRules)
#include "tst_line_rules.moc"
