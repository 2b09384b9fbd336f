#pragma once
// A small HTTP/1.1 server on loopback for the tests of the web-service clients: it reads
// each request (head and Content-Length body), records it, answers with what its handler
// gives, and closes the connection.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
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

} // namespace net
