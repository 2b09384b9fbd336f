#pragma once
// The client of the update and advertisement service: SOAP 1.1 over HTTP, document/literal,
// as a WCF service with the basic HTTP binding exposes it. Every operation takes its
// request and returns its response; transport errors and SOAP faults are raised as
// net::SoapError. The calls wait for their answer (the window is blocked meanwhile, user
// input is held back).
//
// On the wire: the request body is one element named after the operation, in the service
// namespace, holding its members in order (every member is written, empty ones as empty
// elements); the answer is "<operation>Response" holding "<operation>Result", an array
// ("ArrayOf<item>") of item elements in the data-contract namespace, one child element per
// member.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <stdexcept>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace net {

// The service's contract namespace, and the namespace of its data types.
extern const QString kUpdateServiceNs;      // "http://tempuri.org/"
extern const QString kUpdateDataContractNs; // "http://schemas.datacontract.org/2004/07/"
extern const QString kSoapEnvelopeNs;       // SOAP 1.1
extern const QString kXsiNs;                // XML Schema instances (the nil attribute)
// The service address is an endpoint followed by "/Vl7Reg.svc", its description the same
// followed by "?wsdl". There is no built-in endpoint: with the setting empty there is no
// update service, and a call fails as one to an invalid address.
QString UpdateServiceAddressOf(const QString& endpoint);  // endpoint + "/Vl7Reg.svc"

// A transport failure (no answer, HTTP error) or a SOAP fault; what() is its text.
class SoapError : public std::runtime_error {
public:
    explicit SoapError(const QString& text, bool fault = false)
        : std::runtime_error(text.toStdString()), isFault(fault) {}
    bool isFault;
};

namespace updsvc {

// One offered program version.
struct CorvaNewVer {
    QString DescUrl;
    QString Description;
    bool HaveNewDll = false, HaveNewExe = false, HaveNewReport = false, HaveNewScript = false;
    int ParentID = 0;
    int Priority = 0;
    QString VerID;  // a decimal, kept as its text
    QString VerName;
    QDateTime rDate;
    int rID = 0;
};

// One build of the updater program.
struct YqdNewVer {
    QString DownPath;
    QString FileVer;
    QString VerID;
    int rID = 0;
};

// One advertisement: its picture (the file's bytes), its link and texts.
struct CorvaAds {
    QString AComment;
    int AdsKind_ID = 0;
    QString AkComment;
    QDateTime FromDate;
    int ID = 0;
    QByteArray Image;
    QString ImageFormatGuid;
    QString Link;
    QString LinkCaption;
    QString LinkUrl;
    QString Title;
    QDateTime ToDate;
};

struct GetLasVer {
    QString CurVer;
    QString DonVer;
    QString rDate;
    int PatchNu = 0;
};
struct GetLasVerResponse {
    QList<CorvaNewVer> GetLasVerResult;
};

struct GetLstYQD {
    QString CurYqdVer;
};
struct GetLstYQDResponse {
    QList<YqdNewVer> GetLstYQDResult;
};

struct GetAdsList {
    int Ads_Kind = 4;
    QString ExcludeIDs;
};
struct GetAdsListResponse {
    QList<CorvaAds> GetAdsListResult;
};

} // namespace updsvc

// The service interface.
class IService {
public:
    explicit IService(const QUrl& address, int timeoutMs = 30000);
    QUrl Address() const { return address_; }

    updsvc::GetLasVerResponse GetLasVer(const updsvc::GetLasVer& request);
    updsvc::GetLstYQDResponse GetLstYQD(const updsvc::GetLstYQD& request);
    updsvc::GetAdsListResponse GetAdsList(const updsvc::GetAdsList& request);

    // One call: the operation's name and its request body's members, in order; the items
    // of its result, each as its members' texts by name (a nil member is left out).
    struct Member {
        QString name;
        QString value;
    };
    using Item = QList<Member>;
    QList<Item> Call(const QString& operation, const QList<Member>& members);

private:
    QUrl address_;
    int timeoutMs_;
};

// The service proxy. With `useDescription` the address is the service description's
// ("…/Vl7Reg.svc?wsdl") and the service is reached at the same address without the query;
// otherwise it is the service address itself. There is no built-in address: with an empty
// one a call fails as one to an invalid address.
std::unique_ptr<IService> GetUpdateService(bool useDescription, const QString& address = {}, int timeoutMs = 30000);

// An advertisement's link as the desktop's browser may open it: only an absolute http or
// https address; anything else (files, other schemes, relative or malformed text) gives an
// empty address and is not opened.
QUrl AdvertisementWebAddress(const QString& link);

// The SOAP action header's value for an operation: the namespace, "IService/", the name.
QString UpdateServiceSoapAction(const QString& operation);

// The wire format, written and read alike by the client and the stand-in service.
// A SOAP envelope: the document, its Envelope and Body, with what `writeBody` writes in the
// body; whatever it leaves open is closed.
QByteArray SoapEnvelope(const std::function<void(QXmlStreamWriter&)>& writeBody);
// One member as an element in `ns` holding its text; with `nilIfNull` a null value is
// written as a nil element, otherwise as an empty one.
void WriteSoapMember(QXmlStreamWriter& w, const QString& ns, const IService::Member& member, bool nilIfNull = false);
// The members of the element the reader stands on, one per child element by its name, up
// to the element's end (a nil member is left out). With `ns`, a member in another
// namespace is named "{its namespace}name", so that it matches no member's name.
IService::Item ReadSoapMembers(QXmlStreamReader& r, const QString& ns = {});

} // namespace net
