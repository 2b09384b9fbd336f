// The weighed-item barcode of a label scale: recognition by prefix and length, the weight
// joined from its two parts, the price in tomans or rials, the discount and tax parts,
// and texts that are no scale barcode.

#include "core/UScaleBarcode.h"
#include "tests/support/TestMain.h"

#include <QLocale>
#include <QTest>

namespace {

// Prefix 2, 13 characters: 2, the goods code at 2..6, the weight's whole part at 8..9 and
// its decimals at 10..12.
TScaleBarcodeLayout WeightLayout()
{
    // Positions count from 1. In 2123450012503 the goods code is 12345, the seventh character
    // belongs to no part, 01 and 250 make the weight, and the last 3 is not read.
    TScaleBarcodeLayout l;
    l.IsActive = true;
    l.ScalePerfix = QStringLiteral("2");
    l.BarLen = 13;
    l.KCodeSP = 2;
    l.KCodeLen = 5;
    // The sum of the two parts' lengths. The weight test changes those lengths and leaves this at
    // 5.
    l.WeightLen = 5;
    l.IntSP = 8;
    l.IntLen = 2;
    l.DecSP = 10;
    l.DecLen = 3;
    return l;
}

}  // namespace

// Each test builds its layout by value and hands it with a text to the scale functions, so the
// rows share nothing but the process's default locale.
class TstScaleBarcode : public QObject {
    Q_OBJECT
private slots:
    // The weight test changes the default locale for the whole process; this puts it back after
    // each row, also after a failed one.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void recognition_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("recognised");
        QTest::newRow("prefix and length") << "2" << true << "2123450012503" << true;
        QTest::newRow("another prefix") << "2" << true << "1123450012503" << false;
        QTest::newRow("one character short") << "2" << true << "212345001250" << false;
        QTest::newRow("one character long") << "2" << true << "21234500125033" << false;
        // The code's place is counted from the start of the text, not from the end of the prefix,
        // so a longer prefix still gives 12345.
        QTest::newRow("a prefix of two digits") << "21" << true << "2123450012503" << true;
        QTest::newRow("255: any start") << "255" << true << "9123450012503" << true;
        QTest::newRow("layout off") << "2" << false << "2123450012503" << false;
        QTest::newRow("no prefix stored") << "" << true << "2123450012503" << false;
        QTest::newRow("prefix -1") << "-1" << true << "2123450012503" << false;
    }
    // The three functions must agree on each row: a text that is no candidate is not decoded
    // either, and its goods code is empty.
    void recognition()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, active);
        QFETCH(QString, text);
        QFETCH(bool, recognised);
        TScaleBarcodeLayout l = WeightLayout();
        l.ScalePerfix = prefix;
        l.IsActive = active;
        QCOMPARE(IsScaleBarcodeCandidate(text, l), recognised);
        QCOMPARE(DecodeScaleBarcode(text, l).has_value(), recognised);
        QCOMPARE(GetScaleKalaCode(text, l), recognised ? QStringLiteral("12345") : QString());
    }

    // The weight is read with "." whatever the workstation's decimal separator.
    void weight_data()
    {
        QTest::addColumn<int>("intLen");
        QTest::addColumn<int>("decLen");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("weight");
        // 01 and 250 join to 1.250, which is written without the closing zero.
        QTest::newRow("01 and 250") << 2 << 3 << "C" << "1.25";
        QTest::newRow("01 and 250, Persian number format") << 2 << 3 << "fa_IR" << "1.25";
        QTest::newRow("01 and 250, German number format") << 2 << 3 << "de_DE" << "1.25";
        QTest::newRow("no whole part: a fraction") << 0 << 3 << "C" << "0.25";
        QTest::newRow("no decimals") << 2 << 0 << "C" << "1";
        // With both lengths 0 the weight is 1, and weight() still expects HasWeight to be set,
        // unlike the price layout below, which has no weight fields at all.
        QTest::newRow("no weight part: 1") << 0 << 0 << "C" << "1";
    }
    void weight()
    {
        QFETCH(int, intLen);
        QFETCH(int, decLen);
        QFETCH(QString, locale);
        QFETCH(QString, weight);
        // Set before decoding: German writes the decimal sign as a comma, so a parser that
        // followed the locale would misread 01.250.
        QLocale::setDefault(QLocale(locale));
        TScaleBarcodeLayout l = WeightLayout();
        l.IntLen = intLen;
        l.DecLen = decLen;
        const auto b = DecodeScaleBarcode(QStringLiteral("2123450012503"), l);
        // The result is optional; this leaves the test before an empty one is dereferenced.
        QVERIFY(b);
        QCOMPARE(b->KCode, QStringLiteral("12345"));
        QCOMPARE(b->Weight.ToPlainString(), weight);
        QVERIFY(b->HasWeight);
        QVERIFY(!b->HasUnitPrice);
    }

    // A price of 4500 in tomans is 45,000 rials; discount and tax are read as printed.
    void prices_data()
    {
        QTest::addColumn<bool>("rial");
        QTest::addColumn<QString>("price");
        // The price part is 04500: in tomans it is multiplied by 10, in rials it is taken as it
        // stands.
        QTest::newRow("tomans") << false << "45000";
        QTest::newRow("rials") << true << "4500";
    }
    void prices()
    {
        QFETCH(bool, rial);
        QFETCH(QString, price);
        // Starts from the default layout, so no weight part is defined.
        TScaleBarcodeLayout l;
        l.IsActive = true;
        l.ScalePerfix = QStringLiteral("27");
        l.BarLen = 18;
        l.KCodeSP = 3;
        l.KCodeLen = 4;
        l.KPriceIsRial = rial;
        l.KPriceSP = 7;
        l.KPriceLen = 5;
        l.DiscountPriceSP = 12;
        l.DiscountPriceLen = 3;
        l.TaxPriceSP = 15;
        l.TaxPriceLen = 4;
        // The 18 characters split into 27, 0042, 04500, 120 and 0090.
        const auto b = DecodeScaleBarcode(QStringLiteral("270042045001200090"), l);
        QVERIFY(b);
        // The code is text and keeps its leading zeros, while the tax 0090 is a number and reads
        // as 90.
        QCOMPARE(b->KCode, QStringLiteral("0042"));
        QVERIFY(b->HasUnitPrice);
        QCOMPARE(b->UnitPrice.ToPlainString(), price);
        // The same in both rows, so the toman factor touches only the unit price.
        QCOMPARE(b->Discount.ToPlainString(), QStringLiteral("120"));
        QCOMPARE(b->Tax.ToPlainString(), QStringLiteral("90"));
        QVERIFY(!b->HasWeight);
        // Without a weight part the quantity is 1, and HasWeight tells this apart from a printed
        // weight of 1.
        QCOMPARE(b->Weight.ToPlainString(), QStringLiteral("1"));
    }

    // A numeric part that is not digits, or a part beyond the text: an ordinary code.
    void unreadable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decSP");
        QTest::newRow("a letter in the weight") << "21234500A2503" << 10;
        QTest::newRow("a blank in the decimals") << "2123450012 03" << 10;
        // The whole part reads -1 here, which an ordinary number parser would accept, so the
        // digits have to be checked one by one.
        QTest::newRow("a sign in the weight") << "2123450-12503" << 10;
        // Three characters from position 12 would end at 14, one past the text's 13.
        QTest::newRow("decimals beyond the text") << "2123450012503" << 12;
    }
    void unreadable()
    {
        QFETCH(QString, text);
        QFETCH(int, decSP);
        TScaleBarcodeLayout l = WeightLayout();
        l.DecSP = decSP;
        // Prefix and length still fit, so the refusal in the next line comes from the parts alone.
        // It covers the whole text, even though the goods code could be read.
        QVERIFY(IsScaleBarcodeCandidate(text, l));
        QVERIFY(!DecodeScaleBarcode(text, l));
    }
};

QX_TEST_CLASS(TstScaleBarcode)
#include "tst_scalebarcode.moc"
