#pragma once
// A stand-in for the update and advertisement service, for the tests: it answers GET on
// "/Vl7Reg.svc" (the availability probe) and the SOAP operations GetLasVer, GetLstYQD and
// GetAdsList posted there with the items it holds, in the service's wire format, or with a
// SOAP fault. Each call is recorded: its SOAP action and its request members by name.

#include "platform/net/HttpStandIn.h"
#include "platform/net/UpdateService.h"

#include <QHash>

namespace net {

class UpdateServiceStandIn : public QObject {
    Q_OBJECT
public:
    explicit UpdateServiceStandIn(QObject* parent = nullptr);
    bool Start() { return http_.Start(); }
    QString Endpoint() const { return http_.BaseUrl(); }
    QString ServiceAddress() const { return UpdateServiceAddressOf(Endpoint()); }
    QString DescriptionAddress() const { return ServiceAddress() + QStringLiteral("?wsdl"); }

    QList<updsvc::CorvaNewVer> versions;
    QList<updsvc::YqdNewVer> updaters;
    QList<updsvc::CorvaAds> ads;
    QString faultText;  // not empty: every operation answers with this fault

    struct Call {
        QString soapAction;
        QString operation;
        // As they came, in order (an empty element as an empty value); one in another
        // namespace than the service's is named "{its namespace}name".
        QList<IService::Member> members;
        QByteArray body;
    };
    QList<Call> calls;
    HttpStandIn& Http() { return http_; }

    // The answer envelope of an operation with its items (each a list of members in wire
    // order; a null value is written as nil).
    static QByteArray ResponseEnvelope(const QString& operation, const QString& itemType,
                                       const QList<IService::Item>& items);
    static QByteArray FaultEnvelope(const QString& text);

private:
    HttpStandIn::Reply answer(const HttpStandIn::Request& r);
    HttpStandIn http_;
};

} // namespace net
