#include "platform/net/HttpStandIn.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace net {

HttpStandIn::HttpStandIn(QObject* parent) : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

bool HttpStandIn::Start() { return listen(QHostAddress::LocalHost, 0); }

QString HttpStandIn::BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

void HttpStandIn::serve(QTcpSocket* s)
{
    // The request is answered once it is whole; what came so far waits on the socket.
    QByteArray data = s->property("qx_pending").toByteArray() + s->readAll();
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        s->setProperty("qx_pending", data);
        return;
    }
    Request req;
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    req.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = req.headers.value("content-length").toLongLong();
    if (data.size() - headEnd - 4 < length) {
        s->setProperty("qx_pending", data);
        return;
    }
    s->setProperty("qx_pending", QByteArray());
    req.body = data.mid(headEnd + 4, length);
    requests_.append(req);
    Reply rep = handler_ ? handler_(req) : Reply{404, "text/plain", "not found"};
    QByteArray out = "HTTP/1.1 " + QByteArray::number(rep.status) + (rep.status == 200 ? " OK" : " Error") + "\r\n";
    out += "Content-Type: " + rep.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(rep.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += rep.body;
    s->write(out);
    s->disconnectFromHost();
}

} // namespace net
