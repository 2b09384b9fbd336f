// The payment-link request against the stand-in service over TLS on loopback (a
// certificate made for the run, trusted by these tests only): the amount by the earlier debt or credit, the
// name cut to 50 characters, the body's keys in order with the goods lines only when asked,
// amounts with "." whatever the locale, the reply's code and message, a reply that is no
// JSON object, a time-out, an untrusted certificate, and a non-positive amount that sends
// nothing.

#include "platform/net/HttpStandIn.h"
#include "platform/net/PayLinkService.h"
#include "platform/localserver/LocalServer.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace net;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys of a JSON object's text in the order they are written.
QStringList keysInOrder(const QByteArray& objectText)
{
    QStringList keys;
    int depth = 0;
    bool inString = false, key = true;
    QByteArray current;
    for (int i = 0; i < objectText.size(); ++i) {
        const char c = objectText[i];
        if (inString) {
            if (c == '\\') {
                current += objectText[++i];
                continue;
            }
            if (c == '"') {
                inString = false;
                if (depth == 1 && key)
                    keys << QString::fromUtf8(current);
                continue;
            }
            current += c;
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
            key = true;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ':') {
            key = false;
        } else if (c == ',') {
            key = true;
        }
    }
    return keys;
}

} // namespace

class TstPayLink : public QObject {
    Q_OBJECT
    QByteArray cert_, key_;
    std::unique_ptr<HttpsStandIn> svc_;
    QByteArray reply_ = R"({"ResCod":"1","Message":"ok"})";
    bool answer_ = true;

    TPayLinkTransport transport() const
    {
        return {.baseUrl = svc_->BaseUrl() + QStringLiteral("/"), .timeoutMs = 10000,
                .extraTrusted = QSslCertificate::fromData(cert_, QSsl::Pem)};
    }
    TPayLinkRequest request() const
    {
        return {.PayLinkName = QStringLiteral("link1"), .UserName = QStringLiteral("shop"), .Password = QStringLiteral("p@ss"),
                .Amount = Currency(1000), .MobileNo = QStringLiteral("09121234567"), .CustomerName = QStringLiteral("علی"),
                .InvoiceNo = QStringLiteral("12")};
    }
    QJsonObject lastBody() const
    {
        return svc_->Requests().isEmpty() ? QJsonObject() : QJsonDocument::fromJson(svc_->Requests().last().body).object();
    }

private slots:
    void initTestCase()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        localsrv::LocalServer::MakeCertificate(dir.filePath(QStringLiteral("svc.crt")), dir.filePath(QStringLiteral("svc.key")),
                                               QStringLiteral("127.0.0.1"));
        cert_ = readFile(dir.filePath(QStringLiteral("svc.crt")));
        key_ = readFile(dir.filePath(QStringLiteral("svc.key")));
        QVERIFY(!cert_.isEmpty() && !key_.isEmpty());
        svc_ = std::make_unique<HttpsStandIn>();
        QVERIFY(svc_->Start(cert_, key_));
        svc_->SetHandler([this](const HttpStandIn::Request&) {
            HttpStandIn::Reply r;
            r.contentType = "application/json; charset=utf-8";
            r.body = reply_;
            r.answer = answer_;
            return r;
        });
    }
    void init()
    {
        reply_ = R"({"ResCod":"1","Message":"ok"})";
        answer_ = true;
    }

    // The amount: the debt added, the credit taken off, or the amount alone; the request on
    // the wire: the path, the headers, the keys in order without "FactorItem".
    void amountsAndTheRequest_data()
    {
        QTest::addColumn<int>("debt");
        QTest::addColumn<int>("credit");
        QTest::addColumn<QString>("amount");
        QTest::newRow("earlier debt") << 200 << 0 << "1200";
        QTest::newRow("earlier credit") << 0 << 300 << "700";
        QTest::newRow("neither") << 0 << 0 << "1000";
    }
    void amountsAndTheRequest()
    {
        QFETCH(int, debt);
        QFETCH(int, credit);
        QFETCH(QString, amount);
        TPayLinkRequest r = request();
        r.PreviousDebtBalance = Currency(debt);
        r.PerviousCreditBalance = Currency(credit);
        QString code, message, error;
        QVERIFY2(SendPayLinkRequest(transport(), r, code, message, &error), qPrintable(error));
        QCOMPARE(code, QStringLiteral("1"));
        QCOMPARE(message, QStringLiteral("ok"));
        const HttpStandIn::Request& q = svc_->Requests().last();
        QCOMPARE(q.method, QByteArray("POST"));
        QCOMPARE(q.path, QByteArray("/api/PayLinkSend/PayLinkSend"));
        QCOMPARE(q.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(q.headers.value("accept"), QByteArray("application/json, text/plain; q=0.9, text/html;q=0.8,"));
        QCOMPARE(lastBody().value(QStringLiteral("Amount")).toString(), amount);
        QCOMPARE(keysInOrder(q.body), (QStringList{"op", "UserName", "Password", "PayLinkName", "Amount", "MobileNo",
                                                   "InvoiceNo", "CustomerName", "Description"}));
        QCOMPARE(lastBody().value(QStringLiteral("Password")).toString(), QStringLiteral("p@ss"));
    }

    // A name of 60 characters goes cut to 50; with the goods lines asked and none given,
    // an empty array and the sums in order; a line's amounts with "." under a locale whose
    // separator is another.
    void nameItemsAndFractions()
    {
        const QLocale kept;
        QLocale::setDefault(QLocale(QLocale::German));
        TPayLinkRequest r = request();
        r.CustomerName = QString(60, u'ب');
        r.WithItems = true;
        QString code, message;
        QVERIFY(SendPayLinkRequest(transport(), r, code, message));
        QJsonObject body = lastBody();
        QCOMPARE(body.value(QStringLiteral("CustomerName")).toString(), QString(50, u'ب'));
        const QByteArray text = svc_->Requests().last().body;
        QVERIFY(text.contains(R"("FactorItem":{"FactorDetailItems":[],"Cost":"0","Tax":"0","Discount":"0","PreviousDebtBalance":"0","PerviousCreditBalance":"0"})"));

        r.Amount = Currency::FromString(u"1000.5");
        r.Items = {{.PrdDesc = QStringLiteral("پیچ"), .KUnit = 2, .Value = Currency::FromString(u"2.25"), .UnDiscnt = Currency(10),
                    .Amnt = Currency::FromString(u"150.75")}};
        QVERIFY(SendPayLinkRequest(transport(), r, code, message));
        QLocale::setDefault(kept);
        const QByteArray withLine = svc_->Requests().last().body;
        QVERIFY(withLine.contains(R"("Amount":"1000.5")"));
        QVERIFY2(withLine.contains(R"([{"Amnt":"150.75","Value":"2.25","PrdDesc":"پیچ","Unit":"4","TotalDiscnt":"10"}])"),
                 withLine.constData());
    }

    // The reply: "0" false with its message; a reply that is not a JSON object gives the
    // parse error and keeps the out values.
    void replies()
    {
        reply_ = R"({"ResCod":"0","Message":"no credit"})";
        QString code, message, error;
        QVERIFY(!SendPayLinkRequest(transport(), request(), code, message, &error));
        QCOMPARE(code, QStringLiteral("0"));
        QCOMPARE(message, QStringLiteral("no credit"));
        QVERIFY(error.isEmpty());
        reply_ = "<html>busy</html>";
        QVERIFY(!SendPayLinkRequest(transport(), request(), code, message, &error));
        QCOMPARE(error, kPayLinkBadJson);
        QCOMPARE(code, QStringLiteral("0"));
        QCOMPARE(PayLinkErrorText(error), QStringLiteral("Error on request: \r\nError parsing JSON"));
    }

    // A service that does not answer within the time-out, and one whose certificate the
    // system does not trust: the error's text and false.
    void timeoutAndUntrusted()
    {
        answer_ = false;
        TPayLinkTransport t = transport();
        t.timeoutMs = 300;
        QString code = QStringLiteral("kept"), message, error;
        QVERIFY(!SendPayLinkRequest(t, request(), code, message, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(code, QStringLiteral("kept"));
        answer_ = true;
        t = transport();
        t.extraTrusted.clear();
        const qsizetype before = svc_->Requests().size();
        QVERIFY(!SendPayLinkRequest(t, request(), code, message, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(svc_->Requests().size(), before);
    }

    // An amount to collect of 0 or less sends nothing.
    void nonPositiveSendsNothing()
    {
        const qsizetype before = svc_->Requests().size();
        TPayLinkRequest r = request();
        r.PerviousCreditBalance = Currency(1000);
        QString code, message, error;
        QVERIFY(!SendPayLinkRequest(transport(), r, code, message, &error));
        r.PerviousCreditBalance = Currency(1500);
        QVERIFY(!SendPayLinkRequest(transport(), r, code, message, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(svc_->Requests().size(), before);
    }
};

QX_TEST_CLASS(TstPayLink)
#include "tst_paylink.moc"
