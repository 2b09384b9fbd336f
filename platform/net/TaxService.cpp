/*
 * Looks up an economic code at a web service and turns the JSON answer into lines of text for
 * display. The constructor brings the base address into shape once; GetEconomicinformation checks
 * it, adds the query, sends a GET through SendAndWait and hands the body to AnswerText. Errors
 * come back in the same text parameter as results, so only the returned bool tells them apart.
 */
#include "platform/net/TaxService.h"

#include "platform/net/HttpCall.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace net {

namespace {

// Lets fields be compared as text whether they came as numbers or strings. The 17 digits keep a
// number such as 1234567890 in plain digits, where the default precision would give 1.23457e+09.
// Null, missing, array and object values become empty.
QString jsonText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString kindText(const QString& type)
{
    if (type == u"LEGAL")
        return QStringLiteral("حقوقی");
    if (type == u"REAL")
        return QStringLiteral("حقیقی");
    return {};
}

} // namespace

TTaxMmemory::TTaxMmemory(const QString& url, const QString& port, const QString& yearDbName, int timeoutMs)
    : yearDb_(yearDbName), timeoutMs_(timeoutMs)
{
    QString u = url.trimmed();
    // Without a scheme QUrl would take a bare host name for a path.
    if (!u.isEmpty() && !u.contains(QStringLiteral("://")))
        u.prepend(QStringLiteral("http://"));
    base_ = QUrl(u);
    bool ok = false;
    const int p = port.trimmed().toInt(&ok);
    // An empty, non-numeric or out-of-range port leaves whatever port the address itself carries.
    if (ok && p > 0 && p < 65536)
        base_.setPort(p);
    // resolved() replaces what follows the last slash: from /tax the request would go to /api/...,
    // from /tax/ it goes to /tax/api/....
    QString path = base_.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    base_.setPath(path);
}

QString TTaxMmemory::AnswerText(const QByteArray& body, bool* found)
{
    if (found)
        *found = false;
    if (body.trimmed().isEmpty())
        return {};
    // A body that is not a JSON object gives an empty object here and ends in the general error
    // text below.
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    // This value alone decides found; fields absent from the model leave their labels with nothing
    // after them.
    if (jsonText(o.value(u"resultKind")) == u"1") {
        if (found)
            *found = true;
        const QJsonObject m = o.value(u"model").toObject();
        const QString status = jsonText(m.value(u"taxpayerStatus")) == u"ENABLED" ? QStringLiteral("فعال") : QString();
        return QStringLiteral(" نام :") + jsonText(m.value(u"nameTrade")) + u'\r' + QStringLiteral(" نوع :")
            + kindText(jsonText(m.value(u"taxpayerType"))) + u'\r' + QStringLiteral(" وضعیت :") + status + u'\r'
            + QStringLiteral(" کد پستی :") + jsonText(m.value(u"postalcodeTaxpayer")) + u'\r'
            + QStringLiteral(" آدرس :") + jsonText(m.value(u"addressTaxpayer"));
    }
    const QString desc = jsonText(o.value(u"resultDesc"));
    QString cause;
    // Matched literally, with case and the trailing space; other descriptions add no cause.
    if (desc.contains(u"unKown Error"))
        cause = desc;
    else if (desc.contains(u"This Fisical ID "))
        cause = QStringLiteral("کد اقتصادی وارد شده صحیح نمی باشد");
    return QStringLiteral("خطای عدم ارتباط") + cause;
}

bool TTaxMmemory::GetEconomicinformation(const QString& economicCode, QString& text)
{
    text.clear();
    if (!IsServiceAddress(base_)) {
        text = QStringLiteral("Error: ") + QStringLiteral(" Error: Invalid service address: ") + base_.toString();
        return false;
    }
    QUrl url = base_.resolved(QUrl(QStringLiteral("api/Tools/get-Economic-information")));
    QUrlQuery q;
    // Bound as values: the code as typed never changes the address's path.
    q.addQueryItem(QStringLiteral("yearDBName"), QString::fromLatin1(QUrl::toPercentEncoding(yearDb_)));
    // addQueryItem expects encoded text: a typed 12&34 becomes 12%2634 and stays one value.
    q.addQueryItem(QStringLiteral("economicCode"), QString::fromLatin1(QUrl::toPercentEncoding(economicCode)));
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);

    QNetworkRequest req(url);
    req.setRawHeader("Accept", "application/json");
    req.setTransferTimeout(timeoutMs_);
    const HttpAnswer a = SendAndWait(req);
    if (a.error != QNetworkReply::NoError) {
        // The service's own words when it gave any, then the transport's.
        const QString message = a.body.trimmed().isEmpty() ? a.reason : QString::fromUtf8(a.body).trimmed();
        text = QStringLiteral("Error: ") + message + QStringLiteral(" Error: ") + a.errorText;
        return false;
    }
    bool found = false;
    // When found stays false, text holds the error wording, or nothing if the body was blank.
    text = AnswerText(a.body, &found);
    return found;
}

} // namespace net
