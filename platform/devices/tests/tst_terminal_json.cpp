// The JSON protocol: the request's exact bytes, the answers' result names, the input checks
// (which connect to nothing) and the transport's waits, against a stand-in terminal on
// loopback.

#include "platform/devices/DeviceError.h"
#include "platform/devices/TerminalJson.h"
#include "platform/devices/TerminalStandIn.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace dev;


namespace {

RequestComplete jsonRequestComplete()
{
    return [](const QByteArray& d) { return d.endsWith('}'); };
}

struct Sale {
    Result_Transaction_Table r;
    QString message;
    QList<QByteArray> requests;
    int connections = 0;
};

Sale sell(const StandInAnswer& answer, const QString& amount, const QString& payer = {}, int seconds = 5)
{
    TcpTerminalStandIn peer;
    peer.Start();
    peer.SetRequestComplete(jsonRequestComplete());
    peer.Answer({answer});
    TApplication_Layer app(QStringLiteral("127.0.0.1"), peer.Port(), seconds);
    Sale s;
    s.r = app.POS_PC_Debits_Goods_And_Service(amount, payer, {}, s.message, {});
    peer.Stop();
    s.requests = peer.Requests();
    s.connections = peer.Connections();
    return s;
}

QByteArray answerWithCode(const QByteArray& code) { return R"({"ReturnCode":")" + code + R"("})"; }

} // namespace

class TstTerminalJson : public QObject {
    Q_OBJECT
private slots:
    void requestBytes()
    {
        const Sale s = sell(StandInAnswer::Bytes(answerWithCode("00")), QStringLiteral("150000"));
        const QByteArray want =
            R"({"ServiceCode" :"1","Amount":"150000","PayerId":"","MerchantMsg":"","MerchantadditionalData":"" })";
        QCOMPARE(want.size(), 97);
        QCOMPARE(s.requests, QList<QByteArray>{want});
        QCOMPARE(s.message, QStringLiteral("RET_OK"));
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("returnCode");
        QTest::newRow("00") << answerWithCode("00") << "RET_OK" << "00";
        QTest::newRow("000") << answerWithCode("000") << "RET_OK" << "100";
        QTest::newRow("51") << answerWithCode("51") << "ERR_POS_FAILED_TRANSACTION" << "51";
        QTest::newRow("FU") << answerWithCode("FU") << "ERR_POS_USER_ABORT" << "FU";
        QTest::newRow("FF") << answerWithCode("FF") << "ERR_POS_ResultPONSE_RECEIVED_TOO_LATE" << "FF";
        QTest::newRow("107") << answerWithCode("107") << "ERR_PC_PORT_TIMEOUT_FOR_REC" << "107";
        QTest::newRow("300") << answerWithCode("300") << "ERR_POS_PC_OTHER" << "300";
        QTest::newRow("0") << answerWithCode("0") << "ERR_POS_PC_OTHER" << "0";
        QTest::newRow("empty") << answerWithCode("") << "ERR_POS_PC_OTHER" << "";
        QTest::newRow("no return code") << QByteArray(R"({"PAN":"1234"})") << "ERR_POS_PC_OTHER" << "0";
        QTest::newRow("a number") << QByteArray(R"({"ReturnCode":100})") << "RET_OK" << "100";
        QTest::newRow("not JSON") << QByteArray("<xml/>") << "ERR_POS_INVALID_DATA" << "0";
        QTest::newRow("an array") << QByteArray(R"(["00"])") << "ERR_POS_INVALID_DATA" << "0";
    }
    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QString, returnCode);
        const Sale s = sell(StandInAnswer::Bytes(answer), QStringLiteral("150000"));
        QCOMPARE(s.message, message);
        QCOMPARE(s.r.Result_ReturnCode(), returnCode);
    }

    void membersIntoTheRecord()
    {
        const QByteArray answer = R"({"ReturnCode":"00","SerialTransaction":"123456","TraceNumber":"998877665544",)"
                                  R"("TransactionDate":"1403101010","TransactionTime":"12345","PAN":"6037",)"
                                  R"("BIN":"603799","TerminalNo":"11223344","AccountNo":"12345678901234","ReqID":"7",)"
                                  R"("ReasonCode":"3","PcID":"9","TotalAmount":150000,"DiscountAmount":"0"})";
        const Sale s = sell(StandInAnswer::Bytes(answer), QStringLiteral("150000"));
        QCOMPARE(s.message, QStringLiteral("RET_OK"));
        QCOMPARE(s.r.Result_SerialTransaction(), QStringLiteral("123456"));
        QCOMPARE(s.r.Result_TraceNumber(), QStringLiteral("998877665544"));
        QCOMPARE(s.r.Result_TransactionDate(), QStringLiteral("1403101010"));
        QCOMPARE(s.r.Result_TransactionTime(), QStringLiteral("12345"));
        QCOMPARE(s.r.Result_PAN(), QStringLiteral("6037"));
        QCOMPARE(s.r.Result_BIN(), QStringLiteral("000000"));   // not read
        QCOMPARE(s.r.Result_TerminalNo(), QStringLiteral("11223344"));
        QCOMPARE(s.r.Result_AccountNo(), QStringLiteral("12345678901234"));
        QCOMPARE(s.r.Result_ReqId(), QStringLiteral("7"));
        QCOMPARE(s.r.Result_ReasonCode(), QStringLiteral("3"));
        QCOMPARE(s.r.Result_PcId(), QStringLiteral("9"));
        QCOMPARE(s.r.Result_TotalAmount(), QStringLiteral("150000"));
        QCOMPARE(s.r.Result_DiscountAmount(), QStringLiteral("0"));
    }

    void notJsonKeepsTheInitialValues()
    {
        const Sale s = sell(StandInAnswer::Bytes("garbage"), QStringLiteral("150000"));
        QCOMPARE(s.message, QStringLiteral("ERR_POS_INVALID_DATA"));
        QCOMPARE(s.r.Result_SerialTransaction(), QStringLiteral("000000"));
        QCOMPARE(s.r.Result_TraceNumber(), QStringLiteral("000000000000"));
        QCOMPARE(s.r.Result_AccountNo(), QStringLiteral("00000000000000"));
        QCOMPARE(s.r.Result_ReturnCode(), QStringLiteral("0"));
    }

    void inputChecks_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QString>("message");
        const QString badAmount = QStringLiteral("ERR_PC_INVALID_AMOUNT");
        const QString badPayer = QStringLiteral("ERR_PC_INVALID_INPUT_PAYERID");
        QTest::newRow("amount 0") << "0" << "" << badAmount;
        QTest::newRow("amount empty") << "" << "" << badAmount;
        QTest::newRow("amount 13 digits") << "1234567890123" << "" << badAmount;
        QTest::newRow("amount with a point") << "150000.5" << "" << badAmount;
        QTest::newRow("amount with a separator") << "150,000" << "" << badAmount;
        QTest::newRow("amount with a sign") << "-5" << "" << badAmount;
        QTest::newRow("payer 12") << "150000" << "12" << badPayer;
        QTest::newRow("payer 18 digits") << "150000" << "123456789012345678" << badPayer;
        QTest::newRow("payer with a quote") << "150000" << "123\"" << badPayer;
    }
    void inputChecks()
    {
        QFETCH(QString, amount);
        QFETCH(QString, payer);
        QFETCH(QString, message);
        const Sale s = sell(StandInAnswer::Bytes(answerWithCode("00")), amount, payer);
        QCOMPARE(s.message, message);
        QCOMPARE(s.connections, 0);
    }

    void payerAccepted()
    {
        const Sale s = sell(StandInAnswer::Bytes(answerWithCode("00")), QStringLiteral("12"), QStringLiteral("123"));
        QCOMPARE(s.message, QStringLiteral("RET_OK"));
        QCOMPARE(s.requests.value(0),
                 QByteArray(R"({"ServiceCode" :"1","Amount":"12","PayerId":"123","MerchantMsg":"","MerchantadditionalData":"" })"));
    }

    void transportEnds_data()
    {
        QTest::addColumn<StandInAnswer>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("received");
        QTest::newRow("silent") << StandInAnswer::Silent() << "ERR_PC_PORT_TIMEOUT_FOR_REC" << 0;
        QTest::newRow("closed without data") << StandInAnswer::CloseAtOnce() << "ERR_POS_PC_OTHER" << 0;
        QTest::newRow("600 bytes") << StandInAnswer::Bytes(R"({"ReturnCode":"00","X":")" + QByteArray(574, 'a') + R"("})")
                                   << "ERR_POS_INVALID_DATA" << 512;
    }
    void transportEnds()
    {
        QFETCH(StandInAnswer, answer);
        QFETCH(QString, message);
        QFETCH(int, received);
        TcpTerminalStandIn peer;
        QVERIFY(peer.Start());
        peer.SetRequestComplete(jsonRequestComplete());
        peer.Answer({answer});
        TApplication_Layer app(QStringLiteral("127.0.0.1"), peer.Port(), 1);
        QString result;
        app.POS_PC_Debits_Goods_And_Service(QStringLiteral("150000"), {}, {}, result, {});
        QCOMPARE(result, message);
        QCOMPARE(app.lastReceived.size(), received);
        QCOMPARE(app.MediaTCP.fRecSize, received);
    }

    // A refused connection is raised to the caller, with the socket's message.
    void refusedRaises()
    {
        TApplication_Layer app(QStringLiteral("127.0.0.1"), TcpTerminalStandIn::ClosedPort(), 1);
        QString result;
        try {
            app.POS_PC_Debits_Goods_And_Service(QStringLiteral("150000"), {}, {}, result, {});
            QFAIL("no error raised");
        } catch (const DeviceError& e) {
            QCOMPARE(QString::fromLatin1(e.ClassName()), QStringLiteral("ESocketError"));
            QVERIFY(!QString::fromUtf8(e.what()).isEmpty());
        }
    }
};

QX_TEST_CLASS(TstTerminalJson)
#include "tst_terminal_json.moc"
