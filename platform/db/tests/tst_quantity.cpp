// Exact quantities: text, rounding, products with money, overflow, and a round trip
// through a numeric(19,4) column.

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Quantity.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <stdexcept>

// Pins down exact four-decimal quantities: how text and variants turn into them, how results round
// half to even, and what happens past the range. Qt Test calls each slot on its own; a slot with a
// `_data` partner runs once per row of it, fetching the columns by name. Expected values are
// compared as text, so trailing zeros count. Only the last test needs a database, and it relies on
// the same `ToValue`/`FromValue` pair that the text test checks in memory.
class TstQuantity : public QObject {
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<QString>("plain");
        QTest::newRow("whole") << "12" << "12.0000" << "12";
        QTest::newRow("fraction") << "-1,234.5" << "-1234.5000" << "-1234.5";
        // 0.00015 is 1.5 ten-thousandths, halfway between 1 and 2; the even neighbour is 2, so
        // 0.0002.
        QTest::newRow("fifth decimal, half to even") << "0.00015" << "0.0002" << "0.0002";
        // 20000.5 ten-thousandths goes down to the even 20000, where rounding halves up would give
        // 2.0001.
        QTest::newRow("fifth decimal, half to even down") << "2.00005" << "2.0000" << "2";
        QTest::newRow("0.1 stays 0.1") << "0.1" << "0.1000" << "0.1";
    }
    void text()
    {
        QFETCH(QString, text);
        QFETCH(QString, exact);
        QFETCH(QString, plain);
        const Quantity q = Quantity::FromString(text);
        QCOMPARE(q.ToString(), exact);
        QCOMPARE(q.ToPlainString(), plain);
        QCOMPARE(Quantity::FromValue(q.ToValue()), q);
    }

    void refusals()
    {
        // `Parse` reports bad text by an empty result, not an exception. Exponents are refused,
        // and the last entry is one ten-thousandth above the highest value, 922337203685477.5807.
        for (const char* bad : {"", "1.2.3", "12e3", "abc", "922337203685477.5808"})
            QVERIFY2(!Quantity::Parse(QString::fromLatin1(bad)), bad);
        QVERIFY_THROWS_EXCEPTION(db::Error, Quantity::FromValue(QStringLiteral("x")));
        // The raw number is a `qint64` count of ten-thousandths, so one more than its maximum must
        // throw and not wrap to a negative quantity.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Quantity::FromRaw(std::numeric_limits<qint64>::max()) + Quantity::FromRaw(1));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Quantity(1) / Quantity());
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Currency(1) / Quantity());
    }

    void values()
    {
        // An invalid variant, as a NULL column gives, reads as zero, although empty text is
        // refused by `Parse`.
        QCOMPARE(Quantity::FromValue(QVariant()), Quantity());
        QCOMPARE(Quantity::FromValue(QVariant(qint64(7))), Quantity(7));
        // As doubles, 0.1 + 0.2 is slightly more than 0.3; rounding to four decimals removes the
        // excess.
        QCOMPARE(Quantity::FromValue(QVariant(0.1 + 0.2)).ToString(), QStringLiteral("0.3000"));
        QCOMPARE(Quantity::FromValue(QStringLiteral("25.5000")), Quantity::FromString(u"25.5"));
    }

    void rounding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("three decimals, up") << "1.2346" << 3 << "1.2350";
        // 1234.5 thousandths goes to the even 1234, while 1235.5 in the next row goes to 1236. The
        // result still prints four decimals.
        QTest::newRow("three decimals, half to even down") << "1.2345" << 3 << "1.2340";
        QTest::newRow("three decimals, half to even up") << "1.2355" << 3 << "1.2360";
        QTest::newRow("whole, negative half") << "-2.5" << 0 << "-2.0000";
        QTest::newRow("whole, negative") << "-2.6" << 0 << "-3.0000";
        QTest::newRow("four decimals: unchanged") << "1.2345" << 4 << "1.2345";
    }
    void rounding()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, rounded);
        QCOMPARE(Quantity::FromString(value).Rounded(decimals).ToString(), rounded);
    }

    void arithmetic()
    {
        const Quantity a = Quantity::FromString(u"2.5"), b = Quantity::FromString(u"0.0003");
        QCOMPARE((a + b).ToString(), QStringLiteral("2.5003"));
        QCOMPARE((a - b).ToString(), QStringLiteral("2.4997"));
        QCOMPARE((a * 3).ToString(), QStringLiteral("7.5000"));
        QCOMPARE((b * Quantity::FromString(u"0.5")).ToString(), QStringLiteral("0.0002"));  // 0.00015, half to even
        QCOMPARE((Quantity(10) / Quantity(3)).ToString(), QStringLiteral("3.3333"));
        QVERIFY(b < a && -a < Quantity() && Quantity().IsZero());
        // Money for a quantity, and a unit price from an amount.
        QCOMPARE((Currency::FromString(u"1000.5") * Quantity(3)).ToString(), QStringLiteral("3001.5000"));
        QCOMPARE((Quantity::FromString(u"1.5") * Currency(999)).ToString(), QStringLiteral("1498.5000"));
        // The exact product is 0.00005, half of the smallest unit, and the even neighbour is zero.
        QCOMPARE((Currency::FromString(u"0.0001") * Quantity::FromString(u"0.5")).ToString(), QStringLiteral("0.0000"));
        QCOMPARE((Currency(1000) / Quantity(3)).ToString(), QStringLiteral("333.3333"));
    }

    // A product of several factors (a sheet's length × width × count × thickness): each
    // step rounded as the operator rounds, then to the decimals asked; out of range, none.
    void product_data()
    {
        QTest::addColumn<QStringList>("factors");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("product");   // empty: none
        QTest::newRow("whole units") << QStringList{"2", "3", "4", "1"} << 0 << "24.0000";
        QTest::newRow("three decimals") << QStringList{"1.25", "0.5", "3", "1"} << 3 << "1.8750";
        QTest::newRow("to whole units, half to even") << QStringList{"2.5", "1", "1", "1"} << 0 << "2.0000";
        // 0.0003 × 0.5 is 0.00015, rounded to 0.0002 before the 10 is applied, hence 0.0020.
        // Rounding only at the end would give 0.0015.
        QTest::newRow("each step rounded") << QStringList{"0.0003", "0.5", "10", "1"} << 4 << "0.0020";
        QTest::newRow("one factor") << QStringList{"7.25"} << 4 << "7.2500";
        // The first step already gives 810000000000000000, beyond the highest quantity.
        QTest::newRow("a step leaves the range") << QStringList{"900000000", "900000000", "900000000", "1"} << 3 << "";
        // The product itself fits; rounding it up to 922337203685478 is what passes the highest
        // value.
        QTest::newRow("the rounding leaves the range") << QStringList{"922337203685477.5807", "1"} << 0 << "";
        // No factors give no value, neither 0 nor 1.
        QTest::newRow("none") << QStringList{} << 0 << "";
    }
    void product()
    {
        QFETCH(QStringList, factors);
        QFETCH(int, decimals);
        QFETCH(QString, product);
        QList<Quantity> q;
        for (const QString& f : std::as_const(factors))
            q << Quantity::FromString(f);
        std::optional<Quantity> p;
        // The factors are spelled out in a braced list for each size. The default case reads
        // `q[3]`, so a row needs none, one, two or four factors.
        switch (q.size()) {
        case 0: p = Quantity::Product({}, decimals); break;
        case 1: p = Quantity::Product({q[0]}, decimals); break;
        case 2: p = Quantity::Product({q[0], q[1]}, decimals); break;
        default: p = Quantity::Product({q[0], q[1], q[2], q[3]}, decimals); break;
        }
        // A missing product becomes a null `QString`, which compares equal to the empty text in
        // the rows expecting none.
        QCOMPARE(p ? p->ToString() : QString(), product);
        // The same as the operators where they give a value.
        if (p && q.size() == 4)
            QCOMPARE(p->ToString(), (q[0] * q[1] * q[2] * q[3]).Rounded(decimals).ToString());
    }

    void throughTheServer()
    {
        qxtest::TestDatabases dbs(QStringLiteral("qty"));
        db::Query q(&dbs.Company());
        // `:Q` appears twice but is set once below. The second column has the server do the
        // multiplication, to be compared with `big * 3`, 370370367037.0368.
        q.SetSQL(QStringLiteral("SELECT CAST(:Q AS numeric(19,4)) AS q, CAST(:Q AS numeric(19,4)) * 3 AS t"));
        const Quantity big = Quantity::FromString(u"123456789012.3456");
        q.ParamByName(u"Q").SetValue(big.ToValue());
        q.Open();
        QCOMPARE(Quantity::FromValue(q.FieldByName(u"q").Value()), big);
        QCOMPARE(Quantity::FromValue(q.FieldByName(u"t").Value()), big * 3);
    }
};

QX_TEST_CLASS(TstQuantity)
#include "tst_quantity.moc"
