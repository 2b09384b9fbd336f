#pragma once
// A stand-in of the local tax service on loopback, for the tests of its client and of the
// screens that ask it: it answers get-Economic-information from a table of economic codes
// (an unknown code as the tax system refuses it) and keeps each request.

#include "platform/net/HttpStandIn.h"
#include "platform/net/TaxService.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace net {

class TaxServiceStandIn {
public:
    TaxServiceStandIn();
    bool Start() { return http_.Start(); }
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    QString Port() const { return QString::number(http_.serverPort()); }
    HttpStandIn& Http() { return http_; }

    // Known codes and what the service tells of them.
    QHash<QString, TEconomicInfo> taxpayers;
    // When set, every answer is this body (an empty answer, a failure's text).
    std::optional<QByteArray> fixedBody;
    int fixedStatus = 200;
    // The year database names and codes asked for, in order.
    QStringList askedYears, askedCodes;

private:
    HttpStandIn http_;
};

} // namespace net
