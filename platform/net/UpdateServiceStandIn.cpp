/*
 * Plays the service's side of the exchange for tests: it decodes a posted envelope, records it and
 * answers with the items a test put into its lists. The itemOf overloads turn typed records into
 * named texts, the reverse of what the client's methods do, and the envelope builders wrap them
 * with the helpers the client uses. The constructor routes each HTTP request to answer, which
 * reads the lists and faultText at that moment, so tests can change them between calls.
 */
#include "platform/net/UpdateServiceStandIn.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace net {

namespace {

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
// ISODate drops the milliseconds and writes no zone for a local time, which dateTimeOf reads back
// as local. An invalid date gives a null string, so it travels as a nil member and arrives as an
// invalid date again.
QString dateText(const QDateTime& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

// The names must match those the client passes to textOf, or the field silently stays empty.
// Members stand in ordinal order, capitals before small letters, which puts rDate and rID after
// VerName.
IService::Item itemOf(const updsvc::CorvaNewVer& v)
{
    return {{"DescUrl", v.DescUrl},         {"Description", v.Description},
            {"HaveNewDll", boolText(v.HaveNewDll)}, {"HaveNewExe", boolText(v.HaveNewExe)},
            {"HaveNewReport", boolText(v.HaveNewReport)}, {"HaveNewScript", boolText(v.HaveNewScript)},
            {"ParentID", QString::number(v.ParentID)}, {"Priority", QString::number(v.Priority)},
            {"VerID", v.VerID},             {"VerName", v.VerName},
            {"rDate", dateText(v.rDate)},   {"rID", QString::number(v.rID)}};
}

IService::Item itemOf(const updsvc::YqdNewVer& v)
{
    return {{"DownPath", v.DownPath}, {"FileVer", v.FileVer}, {"VerID", v.VerID}, {"rID", QString::number(v.rID)}};
}

IService::Item itemOf(const updsvc::CorvaAds& a)
{
    return {{"AComment", a.AComment},   {"AdsKind_ID", QString::number(a.AdsKind_ID)},
            {"AkComment", a.AkComment}, {"FromDate", dateText(a.FromDate)},
            {"ID", QString::number(a.ID)}, {"Image", QString::fromLatin1(a.Image.toBase64())},
            {"ImageFormatGuid", a.ImageFormatGuid}, {"Link", a.Link},
            {"LinkCaption", a.LinkCaption}, {"LinkUrl", a.LinkUrl},
            {"Title", a.Title},         {"ToDate", dateText(a.ToDate)}};
}

// The itemOf overloads have to be declared above this template: their argument types live in
// net::updsvc, so lookup at instantiation would not find one added further down.
template <class T>
QList<IService::Item> itemsOf(const QList<T>& list)
{
    QList<IService::Item> out;
    for (const T& t : list)
        out.append(itemOf(t));
    return out;
}

} // namespace

UpdateServiceStandIn::UpdateServiceStandIn(QObject* parent) : QObject(parent)
{
    http_.SetHandler([this](const HttpStandIn::Request& r) { return answer(r); });
}

QByteArray UpdateServiceStandIn::ResponseEnvelope(const QString& operation, const QString& itemType,
                                                  const QList<IService::Item>& items)
{
    return SoapEnvelope([&](QXmlStreamWriter& w) {
        w.writeDefaultNamespace(kUpdateServiceNs);
        w.writeStartElement(kUpdateServiceNs, operation + QStringLiteral("Response"));
        w.writeNamespace(kUpdateDataContractNs, QStringLiteral("a"));
        w.writeNamespace(kXsiNs, QStringLiteral("i"));
        w.writeStartElement(kUpdateServiceNs, operation + QStringLiteral("Result"));
        // With no items the Result element is still written, and the client reads it as an empty
        // list, not as a missing result.
        for (const IService::Item& item : items) {
            w.writeStartElement(kUpdateDataContractNs, itemType);
            for (const IService::Member& m : item)
                WriteSoapMember(w, kUpdateDataContractNs, m, true);
            w.writeEndElement();
        }
    });
}

QByteArray UpdateServiceStandIn::FaultEnvelope(const QString& text)
{
    return SoapEnvelope([&](QXmlStreamWriter& w) {
        w.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Fault"));
        // The "s" here is plain text that the writer does not check, so it relies on SoapEnvelope
        // declaring that same prefix for the envelope.
        w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("s:Server"));
        w.writeTextElement(QStringLiteral("faultstring"), text);
    });
}

HttpStandIn::Reply UpdateServiceStandIn::answer(const HttpStandIn::Request& r)
{
    // The query is cut off, so the description's address with "?wsdl" is answered like the
    // service's own.
    const QByteArray path = r.path.left(r.path.indexOf('?') < 0 ? r.path.size() : r.path.indexOf('?'));
    if (path != "/Vl7Reg.svc")
        return {404, "text/plain", "not found"};
    if (r.method == "GET")
        return {200, "text/html; charset=utf-8", "<html><body>Vl7RegSvc</body></html>"};
    if (r.method != "POST")
        return {405, "text/plain", "method not allowed"};

    Call call;
    call.soapAction = QString::fromUtf8(r.headers.value("soapaction"));
    call.body = r.body;
    QXmlStreamReader x(r.body);
    bool inBody = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.namespaceUri() == kSoapEnvelopeNs && x.name() == u"Body") {
            inBody = true;
            continue;
        }
        if (inBody && call.operation.isEmpty() && x.namespaceUri() == kUpdateServiceNs) {
            call.operation = x.name().toString();
            call.members = ReadSoapMembers(x, kUpdateServiceNs);
            break;
        }
    }
    // Recorded before the fault and action checks, so refused calls are kept as well; a body that
    // could not be read leaves an entry with an empty operation. GET requests have returned
    // earlier and are not recorded.
    calls.append(call);
    if (!faultText.isEmpty())
        return {500, "text/xml; charset=utf-8", FaultEnvelope(faultText)};
    // The header must name the operation found in the body, quotes included. A GetLasVer body sent
    // with the action of GetAdsList gets a fault, which the client raises as SoapError with
    // isFault set.
    if (call.soapAction != u'"' + UpdateServiceSoapAction(call.operation) + u'"')
        return {500, "text/xml; charset=utf-8", FaultEnvelope(QStringLiteral("The message with Action '%1' cannot be processed at the receiver").arg(call.soapAction))};
    if (call.operation == u"GetLasVer")
        return {200, "text/xml; charset=utf-8", ResponseEnvelope(call.operation, QStringLiteral("CorvaNewVer"), itemsOf(versions))};
    if (call.operation == u"GetLstYQD")
        return {200, "text/xml; charset=utf-8", ResponseEnvelope(call.operation, QStringLiteral("YqdNewVer"), itemsOf(updaters))};
    if (call.operation == u"GetAdsList")
        return {200, "text/xml; charset=utf-8", ResponseEnvelope(call.operation, QStringLiteral("CorvaAds"), itemsOf(ads))};
    return {500, "text/xml; charset=utf-8", FaultEnvelope(QStringLiteral("Unknown operation ") + call.operation)};
}

} // namespace net
