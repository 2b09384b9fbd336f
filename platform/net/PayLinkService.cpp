/*
 * Writes the payment-link request as JSON text, posts it through SendAndWait and reads the outcome
 * from the reply object. The body is put together by hand because QJsonObject would sort its keys.
 * SendPayLinkRequest checks the amount and the address before it builds or sends anything, and its
 * failures after that leave through one helper that fills the error text.
 */
#include "platform/net/PayLinkService.h"

#include "platform/net/HttpCall.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace net {

namespace {

// A JSON string literal of the text (quotes and escapes by the JSON writer).
QByteArray jsonText(const QString& s)
{
    // The text is wrapped in a one-element array because a JSON document needs an array or object
    // at its top; ["ab"] then loses its brackets and leaves "ab" with its quotes.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

// The digits go out as a quoted JSON string, not as a bare number: 1500 becomes "1500".
QByteArray amountText(Currency c)
{
    // Digits, "." before a fraction only (ToPlainString never groups nor localises).
    return jsonText(c.ToPlainString());
}

// Appends "key":value to an object being written, in the order of the calls.
void member(QByteArray& out, const char* key, const QByteArray& value)
{
    // The buffer must already hold its opening brace: a size of 1 means no member yet, so no
    // comma. The caller adds the closing brace.
    if (out.size() > 1)
        out += ',';
    out += jsonText(QString::fromLatin1(key)) + ':' + value;
}

} // namespace

// Debt goes before credit and the two are never netted: amount 100 with debt 30 and credit 20
// gives 130, and without the debt 80. A credit above the amount gives a negative result, which
// SendPayLinkRequest does not send.
Currency PayLinkAmount(const TPayLinkRequest& r)
{
    if (r.PreviousDebtBalance > Currency())
        return r.Amount + r.PreviousDebtBalance;
    if (r.PerviousCreditBalance > Currency())
        return r.Amount - r.PerviousCreditBalance;
    return r.Amount;
}

QByteArray PayLinkRequestBody(const TPayLinkRequest& r)
{
    QByteArray o = "{";
    member(o, "op", jsonText(QStringLiteral("POST")));
    member(o, "UserName", jsonText(r.UserName));
    member(o, "Password", jsonText(r.Password));
    member(o, "PayLinkName", jsonText(r.PayLinkName));
    member(o, "Amount", amountText(PayLinkAmount(r)));
    member(o, "MobileNo", jsonText(r.MobileNo));
    member(o, "InvoiceNo", jsonText(r.InvoiceNo));
    member(o, "CustomerName", jsonText(r.CustomerName.left(50)));
    member(o, "Description", jsonText(QString()));
    // The flag decides, not the list: with no items the object still goes out with an empty array
    // and the sums.
    if (r.WithItems) {
        QByteArray items = "[";
        for (const TPayLinkItem& i : r.Items) {
            QByteArray line = "{";
            member(line, "Amnt", amountText(i.Amnt));
            member(line, "Value", amountText(i.Value));
            member(line, "PrdDesc", jsonText(i.PrdDesc));
            member(line, "Unit", jsonText(QStringLiteral("4")));
            member(line, "TotalDiscnt", amountText(i.UnDiscnt));
            items += (items.size() > 1 ? "," : "") + line + '}';
        }
        items += ']';
        QByteArray f = "{";
        member(f, "FactorDetailItems", items);
        member(f, "Cost", amountText(r.Cost));
        member(f, "Tax", amountText(r.Tax));
        member(f, "Discount", amountText(r.Discount));
        member(f, "PreviousDebtBalance", amountText(r.PreviousDebtBalance));
        member(f, "PerviousCreditBalance", amountText(r.PerviousCreditBalance));
        member(o, "FactorItem", f + '}');
    }
    return o + '}';
}

bool SendPayLinkRequest(const TPayLinkTransport& transport, const TPayLinkRequest& request, QString& ResCod,
                        QString& Message, QString* errorText)
{
    auto fail = [&](const QString& text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    // Cleared first, so that a text left from an earlier call cannot pass for an error at the
    // silent exit below.
    if (errorText)
        errorText->clear();
    if (PayLinkAmount(request) <= Currency())
        return false;
    QString base = transport.baseUrl.trimmed();
    // kPayLinkPath begins with a slash, so those at the end of the base would be doubled.
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base + kPayLinkPath);
    // IsServiceAddress also accepts http, but the body carries the password, so the scheme is
    // checked again.
    if (!IsServiceAddress(url) || url.scheme() != u"https")
        return fail(QStringLiteral("The payment-link service's address is not an https address: ") + base);
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    req.setRawHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    req.setRawHeader("Accept-Charset", "utf-8");
    req.setTransferTimeout(transport.timeoutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!transport.extraTrusted.isEmpty())
        tls.addCaCertificates(transport.extraTrusted);
    req.setSslConfiguration(tls);
    const QByteArray body = PayLinkRequestBody(request);
    const HttpAnswer a = SendAndWait(req, &body);
    // Qt reports HTTP statuses of 400 and above as errors too, so the body of such a reply is not
    // parsed.
    if (a.error != QNetworkReply::NoError)
        return fail(a.errorText);
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(a.body, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return fail(kPayLinkBadJson);
    const QJsonObject o = doc.object();
    // Going through QVariant lets the number 1 and the string "1" both read as "1". A missing key
    // gives an empty string, so the result is false with no error text.
    ResCod = o.value(QStringLiteral("ResCod")).toVariant().toString();
    Message = o.value(QStringLiteral("Message")).toVariant().toString();
    return ResCod == QStringLiteral("1");
}

} // namespace net
