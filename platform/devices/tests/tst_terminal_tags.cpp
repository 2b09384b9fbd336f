// The tag protocol: the request's framing, and whole exchanges with stand-in terminals on a
// pseudo-terminal (the serial port) and on loopback TCP.

#include "platform/devices/DeviceError.h"
#include "platform/devices/TerminalStandIn.h"
#include "platform/devices/TerminalTags.h"
#include "tests/support/TestMain.h"

#include <QElapsedTimer>
#include <QTest>

using namespace dev;


namespace {

const QString kBody150000 =
    QStringLiteral("PR006000000AM006150000CU003364R1000R2000T1000T2000SV000SG000AD000PD0011");

// A serial reply: fourteen characters, the code, and the byte the read drops.
QByteArray serialReply(const QByteArray& code) { return "00160000000000" + code + "\x03"; }

// A TCP reply with the four-digit length in front.
QByteArray withLength(const QByteArray& rest) { return QByteArray::number(rest.size()).rightJustified(4, '0') + rest; }

struct Shown {
    QStringList texts;
    TerminalNotice notice() { return [this](const QString& t) { texts << t; }; }
};

} // namespace

class TstTerminalTags : public QObject {
    Q_OBJECT
private slots:
    void framing_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("want");
        QTest::newRow("pad") << PadLeftChars(QStringLiteral("7"), u'0', 3) << QStringLiteral("007");
        QTest::newRow("pad never cuts") << PadLeftChars(QStringLiteral("12345"), u'0', 3) << QStringLiteral("12345");
        QTest::newRow("empty value") << BuildTerminalTag(QStringLiteral("SV"), {}) << QStringLiteral("SV000");
        const QString big(1000, u'x');
        QTest::newRow("long value") << BuildTerminalTag(QStringLiteral("AD"), big) << QStringLiteral("AD1000") + big;
        QTest::newRow("serial body") << BuildTerminalBody(QStringLiteral("150000"), TerminalTransport::Serial)
                                     << kBody150000;
        QTest::newRow("serial message") << BuildTerminalRequest(QStringLiteral("150000"), TerminalTransport::Serial)
                                        << QStringLiteral("0076RQ071") + kBody150000;
        const QString tcpBody = QStringLiteral(
            "PR006000000AM006150000CU003364R1024Voskarinn: Waht you wantR2000T1000T2000SV000SG000AD000PD0011");
        QTest::newRow("tcp message") << BuildTerminalRequest(QStringLiteral("150000"), TerminalTransport::Tcp)
                                     << QStringLiteral("0100RQ095") + tcpBody;
        QTest::newRow("long inner frame") << BuildTerminalInnerFrame(big) << QStringLiteral("RQ1000") + big;
    }
    void framing()
    {
        QFETCH(QString, got);
        QFETCH(QString, want);
        QCOMPARE(got, want);
    }

    // What the pseudo-terminal's peer receives, and what each reply shows.
    void serialReplies_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");   // the reply as the terminal sends it
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("raises");
        QTest::newRow("51") << QList<QByteArray>{serialReply("51")} << qint64(51)
                            << QStringList{QStringLiteral("موجودی کافی نمی باشد")} << false;
        QTest::newRow("05 not in the table") << QList<QByteArray>{serialReply("05")} << qint64(5) << QStringList{} << false;
        QTest::newRow("00") << QList<QByteArray>{serialReply("00")} << qint64(0)
                            << QStringList{QStringLiteral("عملیات با موفقیت انجام شد.")} << false;
        QTest::newRow("in two pieces") << QList<QByteArray>{"0016000000", "0000" "61" "\x03"} << qint64(61)
                                       << QStringList{QStringLiteral("مبلغ تراکنش بیش از حد مجاز می باشد")} << false;
        QTest::newRow("16 bytes: one-character code") << QList<QByteArray>{"001600000000005\x03"} << qint64(5)
                                                      << QStringList{} << false;
        QTest::newRow("15 bytes: no code") << QList<QByteArray>{"00160000000000\x03"} << qint64(-1) << QStringList{}
                                           << true;
        QTest::newRow("letters for a code") << QList<QByteArray>{serialReply("OK")} << qint64(-1) << QStringList{}
                                            << true;
    }
    void serialReplies()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(qint64, code);
        QFETCH(QStringList, shown);
        QFETCH(bool, raises);
        PtyTerminalStandIn peer;
        QVERIFY(peer.Start());
        peer.SetRequestComplete(TagRequestComplete(false));
        StandInAnswer answer;
        for (const QByteArray& c : chunks)
            answer.chunks.append({c, 60});   // a pause well inside the gap that ends a read
        peer.Answer({answer});
        SerialReadLimits limits;
        limits.intervalMs = 200;

        Shown s;
        TerminalTagOutcome out;
        bool raised = false;
        try {
            out = SendAmountToSerialTerminal(peer.DevicePath(), QStringLiteral("150000"), s.notice(), limits);
        } catch (const DeviceError& e) {
            raised = true;
            QCOMPARE(QString::fromLatin1(e.ClassName()), QStringLiteral("EConvertError"));
        }
        QCOMPARE(raised, raises);
        QCOMPARE(s.texts, shown);
        if (!raises) {
            QCOMPARE(out.code, code);
            QVERIFY(out.opened && out.written);
        }
        QCOMPARE(peer.Requests(), QList<QByteArray>{"0076RQ071" + kBody150000.toLatin1()});
        const auto line = peer.Line();
        QVERIFY(line.seen);
        QCOMPARE(line.baud, 19200);
        QCOMPARE(line.dataBits, 8);
        QCOMPARE(line.parity, false);
        QCOMPARE(line.stopBits, 1);

        // Closed in every case: the port opens again at once.
        peer.Answer({StandInAnswer::Bytes(serialReply("12"))});
        const auto again = SendAmountToSerialTerminal(peer.DevicePath(), QStringLiteral("2"), {}, limits);
        QCOMPARE(again.code, qint64(12));
    }

    // A terminal that never answers: the read ends within its limits, says so, and the port
    // is free for the next send.
    void serialSilence()
    {
        PtyTerminalStandIn peer;
        QVERIFY(peer.Start());
        peer.SetRequestComplete(TagRequestComplete(false));
        peer.Answer({StandInAnswer::Silent(), StandInAnswer::Bytes(serialReply("00"))});
        SerialReadLimits limits;
        limits.intervalMs = 100;
        limits.perByteMs = 0;
        limits.totalMs = 300;
        Shown s;
        QElapsedTimer t;
        t.start();
        const auto out = SendAmountToSerialTerminal(peer.DevicePath(), QStringLiteral("150000"), s.notice(), limits);
        QVERIFY(t.elapsed() < 3000);
        QCOMPARE(out.code, qint64(-1));
        QCOMPARE(s.texts, QStringList{kTerminalSendFailed + QStringLiteral("\r\n") + peer.DevicePath()});

        const auto next = SendAmountToSerialTerminal(peer.DevicePath(), QStringLiteral("150000"), {}, limits);
        QCOMPARE(next.code, qint64(0));
        QCOMPARE(peer.Requests().size(), 2);
    }

    void serialPortThatDoesNotOpen()
    {
        const QString name = QStringLiteral("/dev/qx-no-such-terminal");
        Shown s;
        const auto out = SendAmountToSerialTerminal(name, QStringLiteral("150000"), s.notice());
        QVERIFY(!out.opened);
        QCOMPARE(s.texts, QStringList{kTerminalSendFailed + QStringLiteral("\r\n") + name});
    }

    void tcpReplies_data()
    {
        QTest::addColumn<StandInAnswer>("answer");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("shown");
        const QByteArray shortReply = withLength("RP00000000" "51" "PD0011");
        QTest::newRow("22 characters") << StandInAnswer::Bytes(shortReply) << qint64(51)
                                       << QStringLiteral("RS = 51\r\nPD = 1\r\n")
                                       << QStringList{QStringLiteral("موجودی کافی نمی باشد")};
        const QByteArray tags = "TR003123RN00245TM006123000AM006150000AF0010PN0046037TI00811223344SR003777PD0011";
        QTest::newRow("longer") << StandInAnswer::Bytes(withLength("RP00000000" "00" + tags)) << qint64(0)
                                << QStringLiteral("RS = 00\r\nTR = 123\r\nRN = 45\r\nTM = 123000\r\nAM = 150000\r\n"
                                                  "AF = 0\r\nPN = 6037\r\nTI = 11223344\r\nSR = 777\r\nPD = 1\r\n")
                                << QStringList{QStringLiteral("عملیات با موفقیت انجام شد.")};
        StandInAnswer pieces;
        pieces.chunks = {{shortReply.left(2), 50}, {shortReply.mid(2, 9), 50}, {shortReply.mid(11), 0}};
        QTest::newRow("in pieces") << pieces << qint64(51) << QStringLiteral("RS = 51\r\nPD = 1\r\n")
                                   << QStringList{QStringLiteral("موجودی کافی نمی باشد")};
        QTest::newRow("10 characters: not decoded") << StandInAnswer::Bytes("0006ABCDEF") << qint64(-1) << QString()
                                                    << QStringList{};
        QTest::newRow("closed in the middle") << StandInAnswer::Bytes("0018RP000") << qint64(-1) << QString()
                                              << QStringList{QStringLiteral("Error! EConnClosed||Connection closed by the terminal")};
        QTest::newRow("length not a number") << StandInAnswer::Bytes("00x6ABCDEF") << qint64(-1) << QString()
                                             << QStringList{QStringLiteral("Error! EConvertError||'00x6' is not a valid integer value")};
        QTest::newRow("silent") << StandInAnswer::Silent() << qint64(-1) << QString()
                                << QStringList{QStringLiteral("Error! EReadTimeout||Read timed out")};
    }
    void tcpReplies()
    {
        QFETCH(StandInAnswer, answer);
        QFETCH(qint64, code);
        QFETCH(QString, lines);
        QFETCH(QStringList, shown);
        TcpTerminalStandIn peer;
        QVERIFY(peer.Start());
        peer.SetRequestComplete(TagRequestComplete(true));
        peer.Answer({answer});
        Shown s;
        TPos2PCParian pos(QStringLiteral("127.0.0.1"), peer.Port(), QStringLiteral("150000"), s.notice(), {2000, 400});
        try {
            pos.SendRequest();
        } catch (const std::exception& e) {
            s.texts << ErrorReport(e);
        }
        QCOMPARE(s.texts, shown);
        QCOMPARE(pos.code, code);
        QCOMPARE(pos.resp_txt, lines);
        const QByteArray sent = BuildTerminalRequest(QStringLiteral("150000"), TerminalTransport::Tcp).toLatin1() + "\r\n";
        QCOMPARE(peer.Requests(), QList<QByteArray>{sent});
        QVERIFY(sent.contains("R1024Voskarinn: Waht you want"));
    }

    // The send shows every error itself; a refused connection as the socket reports it.
    void tcpRefused()
    {
        Shown s;
        const auto out = SendAmountToLanTerminal(QStringLiteral("127.0.0.1"), TcpTerminalStandIn::ClosedPort(),
                                                 QStringLiteral("150000"), s.notice());
        QVERIFY(!out.opened);
        QCOMPARE(s.texts.size(), 1);
        QVERIFY2(s.texts[0].startsWith(QStringLiteral("Error! ESocketError||")), qPrintable(s.texts[0]));
        QVERIFY(s.texts[0].size() > QStringLiteral("Error! ESocketError||").size());
        QCOMPARE(out.shown, s.texts);
    }
};

QX_TEST_CLASS(TstTerminalTags)
#include "tst_terminal_tags.moc"
