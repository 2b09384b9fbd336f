#include "platform/net/UpdateService.h"
#include "platform/net/HttpCall.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace net {

// Namespaces are compared character by character on reading, closing slash included. The data
// contract one is not checked by Call, which takes an item's members by local name.
const QString kUpdateServiceNs = QStringLiteral("http://tempuri.org/");
const QString kUpdateDataContractNs = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString kSoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

namespace {

// The request envelope of an operation: every member is written, an empty one as an empty
// element.
QByteArray soapRequestEnvelope(const QString& operation, const QList<IService::Member>& members)
{
    return SoapEnvelope([&](QXmlStreamWriter& w) {
        w.writeDefaultNamespace(kUpdateServiceNs);
        w.writeStartElement(kUpdateServiceNs, operation);
        for (const IService::Member& m : members)
            WriteSoapMember(w, kUpdateServiceNs, m);
    });
}

QString textOf(const QList<IService::Member>& item, const char* name)
{
    // The first member of that name wins. A nil or absent one gives a null string, which the
    // converters below turn into 0, false or an invalid date.
    for (const IService::Member& m : item)
        if (m.name == QLatin1String(name))
            return m.value;
    return {};
}
int intOf(const QList<IService::Member>& item, const char* name) { return textOf(item, name).trimmed().toInt(); }
bool boolOf(const QList<IService::Member>& item, const char* name)
{
    const QString t = textOf(item, name).trimmed();
    return t == u"true" || t == u"1";
}
// An xs:dateTime ("2024-03-20T10:11:12.1234567+03:30", with or without the fraction and
// the zone); a time without a zone is local.
QDateTime dateTimeOf(const QList<IService::Member>& item, const char* name)
{
    QString t = textOf(item, name).trimmed();
    if (t.isEmpty())
        return {};
    // The fraction is brought to exactly three digits, as QDateTime works in milliseconds:
    // ".1234567" becomes ".123", cut and not rounded, and ".5" becomes ".500". A dot with no
    // digits after it is dropped, and what follows the digits, such as "+03:30", is kept.
    const qsizetype dot = t.indexOf(u'.');
    if (dot > 0) {
        qsizetype end = dot + 1;
        while (end < t.size() && t.at(end).isDigit())
            ++end;
        const QString frac = t.mid(dot + 1, end - dot - 1).left(3);
        t = t.left(dot) + (frac.isEmpty() ? QString() : u'.' + frac.leftJustified(3, u'0')) + t.mid(end);
    }
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    // An offset in the text changes the clock reading shown, while the moment stays the same.
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

} // namespace

QString UpdateServiceAddressOf(const QString& endpoint)
{
    // Blanks go first, as a slash followed by a blank would not count as the end. "host// "
    // becomes "host/Vl7Reg.svc", and an empty endpoint gives "/Vl7Reg.svc", which names no host.
    QString e = endpoint.trimmed();
    while (e.endsWith(u'/'))
        e.chop(1);
    return e + QStringLiteral("/Vl7Reg.svc");
}

QString UpdateServiceSoapAction(const QString& operation) { return kUpdateServiceNs + QStringLiteral("IService/") + operation; }

QByteArray SoapEnvelope(const std::function<void(QXmlStreamWriter&)>& writeBody)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kSoapEnvelopeNs, QStringLiteral("s"));
    w.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Body"));
    writeBody(w);
    w.writeEndDocument();
    return out;
}

void WriteSoapMember(QXmlStreamWriter& w, const QString& ns, const IService::Member& member, bool nilIfNull)
{
    w.writeStartElement(ns, member.name);
    // Null and empty differ here: QString() becomes a nil element, which ReadSoapMembers leaves
    // out, and QString("") an empty element, which it returns with empty text.
    if (nilIfNull && member.value.isNull())
        w.writeAttribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
    else
        w.writeCharacters(member.value);
    w.writeEndElement();
}

// The reader must stand on the parent's start element and finishes on its end element, so a caller
// can go on with the next sibling. On broken XML the loop stops early with the members read so
// far, and the caller has to ask the reader for an error, as Call does.
IService::Item ReadSoapMembers(QXmlStreamReader& r, const QString& ns)
{
    IService::Item item;
    while (r.readNextStartElement()) {
        const QString name = ns.isEmpty() || r.namespaceUri() == ns
                                 ? r.name().toString()
                                 : u'{' + r.namespaceUri().toString() + u'}' + r.name().toString();
        const bool nil = r.attributes().value(kXsiNs, QStringLiteral("nil")) == u"true";
        // Read for nil members as well, because this is what moves the reader to the element's end
        // and keeps the loop on the level of the siblings.
        const QString value = r.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!nil)
            item.append({name, value});
    }
    return item;
}

IService::IService(const QUrl& address, int timeoutMs) : address_(address), timeoutMs_(timeoutMs) {}

QList<IService::Item> IService::Call(const QString& operation, const QList<Member>& members)
{
    if (!IsServiceAddress(address_))
        throw SoapError(QStringLiteral("Invalid service address: ") + address_.toString());
    QNetworkRequest req(address_);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    req.setRawHeader("SOAPAction", '"' + UpdateServiceSoapAction(operation).toUtf8() + '"');
    req.setTransferTimeout(timeoutMs_);
    const QByteArray envelope = soapRequestEnvelope(operation, members);
    const HttpAnswer answer = SendAndWait(req, &envelope);
    const QByteArray& body = answer.body;
    const QNetworkReply::NetworkError error = answer.error;
    const QString& errorText = answer.errorText;
    const int status = answer.status;

    // The answer: a fault, or the result's items.
    const QString resultName = operation + QStringLiteral("Result");
    // The body is read before the transport error is looked at, because a SOAP fault comes with
    // HTTP status 500: its faultstring tells more than the status text and must win.
    QXmlStreamReader r(body);
    QList<Item> items;
    bool inBody = false, sawResult = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.namespaceUri() == kSoapEnvelopeNs && r.name() == u"Body") {
            inBody = true;
        } else if (inBody && r.name() == u"Fault") {
            QString faultString;
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"faultstring")
                    faultString = r.readElementText(QXmlStreamReader::IncludeChildElements);
                else if (r.isEndElement() && r.name() == u"Fault")
                    break;
            }
            // The second argument sets isFault, which the other throws of this method leave false,
            // so a caller can tell a refusal by the service from a failed exchange.
            throw SoapError(faultString.isEmpty() ? QStringLiteral("SOAP fault") : faultString, true);
        } else if (inBody && r.name() == resultName) {
            sawResult = true;
            // A nil result is a valid empty list, as is an element without children. sawResult is
            // already set, so the check at the end does not take it for a missing result.
            if (r.attributes().value(kXsiNs, QStringLiteral("nil")) == u"true")
                break;
            // One child element per item, one grandchild per member.
            while (r.readNextStartElement())
                items.append(ReadSoapMembers(r));
            break;
        }
    }
    if (error != QNetworkReply::NoError)
        throw SoapError(status ? QStringLiteral("%1 (HTTP %2)").arg(errorText).arg(status) : errorText);
    // An answer broken off or garbled, before its result or inside it, is no answer.
    if (r.hasError())
        throw SoapError(QStringLiteral("Invalid answer of the service: ") + r.errorString());
    if (!sawResult)
        throw SoapError(QStringLiteral("The answer holds no ") + resultName);
    return items;
}

updsvc::GetLasVerResponse IService::GetLasVer(const updsvc::GetLasVer& q)
{
    updsvc::GetLasVerResponse out;
    const QList<Item> items = Call(QStringLiteral("GetLasVer"), {{QStringLiteral("CurVer"), q.CurVer},
                                                                 {QStringLiteral("DonVer"), q.DonVer},
                                                                 {QStringLiteral("rDate"), q.rDate},
                                                                 {QStringLiteral("PatchNu"), QString::number(q.PatchNu)}});
    for (const Item& i : items) {
        updsvc::CorvaNewVer v;
        v.DescUrl = textOf(i, "DescUrl");
        v.Description = textOf(i, "Description");
        v.HaveNewDll = boolOf(i, "HaveNewDll");
        v.HaveNewExe = boolOf(i, "HaveNewExe");
        v.HaveNewReport = boolOf(i, "HaveNewReport");
        v.HaveNewScript = boolOf(i, "HaveNewScript");
        v.ParentID = intOf(i, "ParentID");
        v.Priority = intOf(i, "Priority");
        // VerID stays text, so the decimal keeps the digits it was written with; just the blanks
        // around it go.
        v.VerID = textOf(i, "VerID").trimmed();
        v.VerName = textOf(i, "VerName");
        v.rDate = dateTimeOf(i, "rDate");
        v.rID = intOf(i, "rID");
        out.GetLasVerResult.append(v);
    }
    return out;
}

updsvc::GetLstYQDResponse IService::GetLstYQD(const updsvc::GetLstYQD& q)
{
    updsvc::GetLstYQDResponse out;
    for (const Item& i : Call(QStringLiteral("GetLstYQD"), {{QStringLiteral("CurYqdVer"), q.CurYqdVer}})) {
        updsvc::YqdNewVer v;
        v.DownPath = textOf(i, "DownPath");
        v.FileVer = textOf(i, "FileVer");
        v.VerID = textOf(i, "VerID").trimmed();
        v.rID = intOf(i, "rID");
        out.GetLstYQDResult.append(v);
    }
    return out;
}

updsvc::GetAdsListResponse IService::GetAdsList(const updsvc::GetAdsList& q)
{
    updsvc::GetAdsListResponse out;
    const QList<Item> items = Call(QStringLiteral("GetAdsList"), {{QStringLiteral("Ads_Kind"), QString::number(q.Ads_Kind)},
                                                                  {QStringLiteral("ExcludeIDs"), q.ExcludeIDs}});
    for (const Item& i : items) {
        updsvc::CorvaAds a;
        a.AComment = textOf(i, "AComment");
        a.AdsKind_ID = intOf(i, "AdsKind_ID");
        a.AkComment = textOf(i, "AkComment");
        a.FromDate = dateTimeOf(i, "FromDate");
        a.ID = intOf(i, "ID");
        // The picture travels as base64 text. fromBase64 skips characters outside its alphabet, so
        // line breaks do not change the bytes, and a missing member gives an empty picture.
        a.Image = QByteArray::fromBase64(textOf(i, "Image").toLatin1());
        a.ImageFormatGuid = textOf(i, "ImageFormatGuid");
        a.Link = textOf(i, "Link");
        a.LinkCaption = textOf(i, "LinkCaption");
        a.LinkUrl = textOf(i, "LinkUrl");
        a.Title = textOf(i, "Title");
        a.ToDate = dateTimeOf(i, "ToDate");
        out.GetAdsListResult.append(a);
    }
    return out;
}

QUrl AdvertisementWebAddress(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    // A file address without a host falls here already; one with a host is caught by the scheme
    // test below. StrictMode makes text with illegal characters invalid instead of repairing it.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return {};
    return url;
}

std::unique_ptr<IService> GetUpdateService(bool useDescription, const QString& address, int timeoutMs)
{
    QUrl url(address.trimmed());
    // A null query removes the question mark too, where an empty non-null one would leave it at
    // the end of the address.
    if (useDescription)
        url.setQuery(QString());  // the description's address without "?wsdl" is the service's
    return std::make_unique<IService>(url, timeoutMs);
}

} // namespace net
