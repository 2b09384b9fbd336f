#pragma once
// One HTTP request of a web-service client, sent and waited for: through the system's
// proxy (none for a loopback host), user input held back while it runs, the request's own
// transfer time-out.
//
//   QNetworkRequest req(url);
//   req.setTransferTimeout(timeoutMs);
//   const net::HttpAnswer a = net::SendAndWait(req, &body);   // POST; nullptr: GET

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

class QNetworkRequest;

namespace net {

struct HttpAnswer {
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;   // the transport's words
    int status = 0;      // the HTTP status, 0 without an answer
    QString reason;      // the HTTP reason phrase
};

// An address a client may call: http or https with a host.
bool IsServiceAddress(const QUrl& url);
bool IsLoopbackHost(const QString& host);
HttpAnswer SendAndWait(const QNetworkRequest& request, const QByteArray* postBody = nullptr);

} // namespace net
