#pragma once
// A small HTTP/1.1 server on loopback for the tests of the web-service clients: it reads
// each request (head and Content-Length body), records it, answers with what its handler
// gives, and closes the connection. HttpsStandIn is the same over TLS, with a certificate
// and key the test gives (one that only the tests trust).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QSslServer>
#include <QTcpServer>
#include <functional>

namespace net {

class HttpStandIn : public QTcpServer {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;                    // with its query
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray contentType = "text/xml; charset=utf-8";
        QByteArray body;
        bool answer = true;   // false: the request is kept waiting (a service that never answers)
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit HttpStandIn(QObject* parent = nullptr);
    // Listens on 127.0.0.1 on a free port.
    bool Start();
    void SetHandler(Handler h) { handler_ = std::move(h); }
    QString BaseUrl() const;  // "http://127.0.0.1:<port>"
    const QList<Request>& Requests() const { return requests_; }

private:
    void serve(class QTcpSocket* s);
    Handler handler_;
    QList<Request> requests_;
};

class HttpsStandIn : public QSslServer {
    Q_OBJECT
public:
    using Request = HttpStandIn::Request;
    using Reply = HttpStandIn::Reply;
    using Handler = HttpStandIn::Handler;

    explicit HttpsStandIn(QObject* parent = nullptr);
    // Listens on 127.0.0.1 on a free port with the PEM certificate and key.
    bool Start(const QByteArray& certificatePem, const QByteArray& keyPem);
    void SetHandler(Handler h) { handler_ = std::move(h); }
    QString BaseUrl() const;  // "https://127.0.0.1:<port>"
    const QList<Request>& Requests() const { return requests_; }

private:
    Handler handler_;
    QList<Request> requests_;
};

// Reads a request from the socket once it is whole (what came so far waits on the socket),
// records it and answers it with the handler's reply; false while it is not whole yet.
bool ServeStandInRequest(class QTcpSocket* s, const HttpStandIn::Handler& handler, QList<HttpStandIn::Request>& requests);

} // namespace net
