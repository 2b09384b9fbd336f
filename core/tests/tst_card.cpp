// The club card reader over the simulated Mifare reader: the card's serial number as
// text, the message when no card lies on it, and the random site passwords.

#include "core/UCard.h"
#include "core/UMessages.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TstCard : public QObject {
    Q_OBJECT

private slots:
    void cardIdOrTheMessage()
    {
        auto st = std::make_shared<dev::SimulatedMifareReader::State>();
        dev::SetMifareReaderFactory([st] { return std::make_unique<dev::SimulatedMifareReader>(st); });
        int ok = 0;
        TCard card("USB", ok, 0, 0);
        dev::SetMifareReaderFactory(nullptr);
        QCOMPARE(ok, 1);
        qxtest::DialogScript script;
        st->cardSerial = QByteArray::fromHex("04a1b2c3");
        QCOMPARE(card.GetCardID(), QStringLiteral("04A1B2C3"));
        QVERIFY(script.Texts().isEmpty());
        st->cardSerial.clear();
        script.Answer(mrClose);
        QCOMPARE(card.GetCardID(), QString());
        QCOMPARE(script.Texts(), QStringList{kCardMsgNoCard});
    }

    void randomStrings()
    {
        const QRegularExpression alphabet(QStringLiteral("^[a-zA-Z0-9]*$"));
        QSet<QString> seen;
        QSet<QChar> letters;
        for (int i = 0; i < 200; ++i) {
            const QString s = TCard::GetRandomstring(9);
            QCOMPARE(s.size(), 9);
            QVERIFY2(alphabet.match(s).hasMatch(), qPrintable(s));
            seen << s;
            for (QChar c : s)
                letters << c;
        }
        QCOMPARE(seen.size(), 200);     // 62^9 texts: a repeat means a broken generator
        QVERIFY(letters.size() > 55);   // every kind of character comes up
        QCOMPARE(TCard::GetRandomstring(0), QString());
    }
};

QX_TEST_CLASS(TstCard)
#include "tst_card.moc"
