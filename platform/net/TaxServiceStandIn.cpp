/*
 * Answers the tax service's one GET operation with JSON built from a table the test fills. The
 * constructor installs a handler on http_ that checks method and path, records the year and code,
 * then picks the fixed answer or the table's. The handler reads the public fields when a request
 * arrives, so a test sets them beforehand.
 */
#include "platform/net/TaxServiceStandIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace net {

TaxServiceStandIn::TaxServiceStandIn()
{
    http_.SetHandler([this](const HttpStandIn::Request& r) {
        HttpStandIn::Reply reply;
        reply.contentType = "application/json; charset=utf-8";
        const QUrl url(QString::fromLatin1(r.path));
        if (r.method != "GET" || url.path() != u"/api/Tools/get-Economic-information") {
            reply.status = 404;
            reply.body = "Not Found";
            return reply;
        }
        const QUrlQuery q(url);
        // Recorded before the answer is picked, so requests met by fixedBody are kept too, while
        // those refused with 404 are not.
        askedYears << q.queryItemValue(QStringLiteral("yearDBName"), QUrl::FullyDecoded);
        const QString code = q.queryItemValue(QStringLiteral("economicCode"), QUrl::FullyDecoded);
        askedCodes << code;
        if (fixedBody) {
            reply.status = fixedStatus;
            reply.body = *fixedBody;
            return reply;
        }
        QJsonObject o;
        // The contains test comes first because operator[] on a QHash inserts a missing key, which
        // would turn an unknown code into a known one.
        if (taxpayers.contains(code)) {
            const TEconomicInfo& t = taxpayers[code];
            o.insert(u"resultKind", QStringLiteral("1"));
            o.insert(u"resultDesc", QStringLiteral("OK"));
            QJsonObject m;
            m.insert(u"nameTrade", t.nameTrade);
            m.insert(u"taxpayerType", t.taxpayerType);
            m.insert(u"taxpayerStatus", t.taxpayerStatus);
            m.insert(u"postalcodeTaxpayer", t.postalcodeTaxpayer);
            m.insert(u"addressTaxpayer", t.addressTaxpayer);
            o.insert(u"model", m);
        } else {
            o.insert(u"resultKind", QStringLiteral("0"));
            o.insert(u"resultDesc", QStringLiteral("This Fisical ID is not valid"));
        }
        reply.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
        return reply;
    });
}

} // namespace net
