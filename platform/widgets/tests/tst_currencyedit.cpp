// The amount box as a person types into it: Persian digits and signs, keys it refuses, and
// text it cannot read, which it never takes as 0.

#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QFocusEvent>
#include <QTest>

// Types keys one by one into a CurrencyEdit and checks what comes of them at each stage.
// typing_data() lists the cases, and Qt Test runs typing() once for each row: it prepares the box,
// sends the keys through type(), then compares the text shown, the messages said, the amount read
// and the text after the focus leaves. The order matters, since losing the focus rewrites a
// readable amount in Latin digits with thousands commas.
class TstCurrencyEdit : public QObject {
    Q_OBJECT

    static void type(QWidget* w, const QString& keys)
    {
        // One key event a character ("⌫" for backspace): QTest::keyClicks refuses Persian letters.
        for (QChar ch : keys) {
            // The erase sign is a single QChar, so the loop meets it like a letter. Other
            // characters travel as the event's text under Key_unknown, which leaves the box only
            // the text to judge them by.
            if (ch == u'⌫')
                QTest::keyClick(w, Qt::Key_Backspace);
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

private slots:
    void typing_data()
    {
        // The values streamed into a row must follow the order of these columns; typing() fetches
        // them by name.
        QTest::addColumn<QString>("setup");   // "", "decimals 0", "suffix", "text <t>"
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");   // the text after typing
        QTest::addColumn<QString>("value");   // the amount read, or "none"
        QTest::addColumn<QString>("after");   // the text once the box loses the focus
        QTest::newRow("latin digits") << "" << "1234.5" << "1234.5" << "1234.5" << "1,234.5";
        QTest::newRow("persian digits") << "" << "۱۲۳۴" << "۱۲۳۴" << "1234" << "1,234";
        QTest::newRow("arabic-indic digits") << "" << "١٢٣" << "١٢٣" << "123" << "123";
        QTest::newRow("persian decimal sign") << "" << "۱۲٫۵" << "۱۲٫۵" << "12.5" << "12.5";
        QTest::newRow("persian thousands sign") << "" << "۱٬۲۵۰٬۰۰۰" << "۱٬۲۵۰٬۰۰۰" << "1250000" << "1,250,000";
        QTest::newRow("a letter is refused") << "" << "12a3" << "123" << "123" << "123";
        QTest::newRow("a second point is refused") << "" << "1.2.3" << "1.23" << "1.23" << "1.23";
        QTest::newRow("a fifth decimal is refused") << "" << "1.23456" << "1.2345" << "1.2345" << "1.2345";
        QTest::newRow("beyond 14 digits is refused") << "" << "9999999999999999" << "99999999999999" << "99999999999999"
                                                      << "99,999,999,999,999";
        QTest::newRow("a 15th digit is refused") << "" << "100000000000000" << "10000000000000" << "10000000000000"
                                                  << "10,000,000,000,000";
        QTest::newRow("no point without decimals") << "decimals 0" << "12.5" << "125" << "125" << "125";
        QTest::newRow("a lone minus is no amount") << "" << "-" << "-" << "none" << "-";
        QTest::newRow("negative") << "" << "-۵" << "-۵" << "-5" << "-5";
        QTest::newRow("empty is 0") << "" << "" << "" << "0" << "0";
        // The box holds "1,000ريال": four presses take the suffix's letters and the fifth takes a
        // zero. Reading ignores the comma, so "1,00" is 100, and the suffix returns once the focus
        // is gone.
        QTest::newRow("suffix taken back while correcting") << "suffix" << "⌫⌫⌫⌫⌫" << "1,00" << "100" << "100ريال";
        QTest::newRow("text it cannot read stays") << "text abc" << "" << "abc" << "none" << "abc";
        QTest::newRow("too long text stays") << "text 99999999999999999999" << "" << "99999999999999999999" << "none"
                                             << "99999999999999999999";
    }
    void typing()
    {
        QFETCH(QString, setup);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        QFETCH(QString, after);
        QStringList said;
        ui::SetAmountMessageHandler([&](const QString& m) { said << m; });
        ui::CurrencyEdit e;
        if (setup == u"decimals 0") {
            e.SetDecimals(0);
            e.clear();
        }
        if (setup == u"suffix") {
            e.SetSuffix(QStringLiteral("ريال"));
            e.SetValue(Currency(1000));
            QCOMPARE(e.text(), QStringLiteral("1,000ريال"));
        }
        if (setup.startsWith(u"text "))
            e.setText(setup.mid(5));  // put there by the program, past the keys' check
        // Backspace erases before the cursor, so the suffix case needs it at the end of the text.
        e.setCursorPosition(int(e.text().size()));
        type(&e, keys);
        QCOMPARE(e.text(), shown);
        // Only a digit beyond the length is said, once a digit refused; other refused keys are not.
        const int tooLong = QString(QTest::currentDataTag()).contains(u"digit") ? int(keys.size() - shown.size()) : 0;
        // Sixteen nines typed and fourteen shown make 16 - 14 = 2, so the message must have come
        // exactly twice. Rows of accepted digits show all their keys and expect none.
        QCOMPARE(said, QStringList(tooLong, ui::kMsgAmountTooLong));
        ui::SetAmountMessageHandler(nullptr);
        const std::optional<Currency> v = e.TryValue();
        QCOMPARE(v ? v->ToPlainString() : QStringLiteral("none"), value);
        // TryValue() answers unreadable text with an empty optional where Value() throws; an empty
        // box is no such case and reads as 0.
        if (!v)
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, e.Value());
        // Sent straight to the box, the event needs no shown window and no real change of focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&e, &out);
        QCOMPARE(e.text(), after);
        if (QByteArray(QTest::currentDataTag()) == "persian thousands sign") {
            e.SetSuffix(QStringLiteral(" ريال"));
            e.resize(220, e.sizeHint().height());
            qxtest::SaveScreenshot(e, QStringLiteral("currency-edit"));
        }
    }
};

QX_TEST_CLASS(TstCurrencyEdit)
#include "tst_currencyedit.moc"
