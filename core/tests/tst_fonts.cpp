// The design fonts' mapping: the same digit shapes as the fonts the screens and templates
// were designed with.

#include "core/Fonts.h"
#include "tests/support/TestMain.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

// Compares the font mapping with fixed tables and then with the glyphs themselves.
// SetupApplicationFont() runs once before the first test, so the mapping and the drawing both work
// on the prepared fonts. The first pair of functions checks family names for the screen and for
// paper; the second loads the mapped font and compares the outlines of its digits.
class TstFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetupApplicationFont(); }

    void familiesByDigitShapes_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("onPaper");
        QTest::newRow("Tahoma") << "Tahoma" << "Noto Sans Arabic" << "Vazirmatn FD";
        QTest::newRow("Segoe UI") << "Segoe UI" << "Noto Sans Arabic" << "Vazirmatn FD";
        QTest::newRow("Arial") << "Arial" << "Noto Sans Arabic" << "Noto Sans Arabic";
        QTest::newRow("Courier New") << "Courier New" << "Noto Sans Arabic" << "Noto Sans Arabic";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Noto Naskh Arabic" << "Noto Naskh Arabic";
        QTest::newRow("Lotus") << "Lotus" << "Vazirmatn FD" << "Vazirmatn FD";
        QTest::newRow("B Lotus") << "B Lotus" << "Vazirmatn FD" << "Vazirmatn FD";
        QTest::newRow("B Titr") << "B Titr" << "Vazirmatn FD" << "Vazirmatn FD";
        QTest::newRow("B Traffic") << "B Traffic" << "Vazirmatn FD" << "Vazirmatn FD";
        QTest::newRow("B Nazanin in capitals") << "B NAZANIN" << "Vazirmatn FD" << "Vazirmatn FD";
    }
    void familiesByDigitShapes()
    {
        QFETCH(QString, design);
        QFETCH(QString, family);
        QFETCH(QString, onPaper);
        // When a family is missing Qt quietly substitutes another one, so its presence is checked
        // before the names are compared.
        QVERIFY2(QFontDatabase::hasFamily(kPersianDigitFamily), "the digit font is not installed (scripts/setup)");
        QCOMPARE(MapFontFamily(design), family);
        // Printed pages show Persian digits but where a Latin face is named.
        QCOMPARE(MapPrintFontFamily(design), onPaper);
    }

    // The print fonts draw the ASCII digit as the Persian digit; the interface font does not.
    void digitShapes_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<bool>("persianShapes");
        QTest::newRow("B Lotus") << "B Lotus" << true;
        QTest::newRow("Tahoma") << "Tahoma" << false;
    }
    void digitShapes()
    {
        QFETCH(QString, design);
        QFETCH(bool, persianShapes);
        const QRawFont raw = QRawFont::fromFont(MapFont(design, 12));
        QVERIFY(raw.isValid());
        for (int d = 0; d <= 9; ++d) {
            const auto ascii = raw.glyphIndexesForString(QString(QChar(u'0' + d)));
            // 0x06F0 is the Persian zero, so d = 7 sets the glyph of '7' beside the glyph of
            // U+06F7.
            const auto persian = raw.glyphIndexesForString(QString(QChar(char16_t(0x06F0 + d))));
            const QPainterPath a = raw.pathForGlyph(ascii.first()), p = raw.pathForGlyph(persian.first());
            // The outlines are compared, not the glyph numbers, since two glyphs may be drawn
            // alike. With persianShapes false each of the ten digits has to differ.
            QCOMPARE(a == p, persianShapes);
        }
    }
};

QX_TEST_CLASS(TstFonts)
#include "tst_fonts.moc"
