/*
 * Runs two loopback servers, plain and TLS, that pass each accepted socket to the shared
 * ServeStandInRequest. That function is called anew as data arrives, gathers the pieces in the
 * socket's qx_pending property, and once the request is whole records it, asks the handler and
 * writes the reply. Both servers listen on port 0, so BaseUrl names a usable port only after Start
 * has succeeded.
 */
#include "platform/net/HttpStandIn.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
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

void HttpStandIn::serve(QTcpSocket* s) { ServeStandInRequest(s, handler_, requests_); }

bool ServeStandInRequest(QTcpSocket* s, const HttpStandIn::Handler& handler, QList<HttpStandIn::Request>& requests)
{
    using Request = HttpStandIn::Request;
    using Reply = HttpStandIn::Reply;
    // readAll empties the socket, so the pieces kept earlier are put in front and parsing starts
    // over from the first byte.
    QByteArray data = s->property("qx_pending").toByteArray() + s->readAll();
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        s->setProperty("qx_pending", data);
        return false;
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
    // With headEnd 100 and a length of 20, 124 bytes are needed: 123 still wait. Without a
    // Content-Length the length is 0 and the request is whole at the blank line.
    if (data.size() - headEnd - 4 < length) {
        s->setProperty("qx_pending", data);
        return false;
    }
    s->setProperty("qx_pending", QByteArray());
    req.body = data.mid(headEnd + 4, length);
    requests.append(req);
    Reply rep = handler ? handler(req) : Reply{404, "text/plain", "not found"};
    // The request is already recorded; the socket stays open with nothing written, so the client
    // runs into its own time-out.
    if (!rep.answer)
        return true;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(rep.status) + (rep.status == 200 ? " OK" : " Error") + "\r\n";
    out += "Content-Type: " + rep.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(rep.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += rep.body;
    s->write(out);
    // Closes only after the bytes queued by write have gone out.
    s->disconnectFromHost();
    return true;
}

HttpsStandIn::HttpsStandIn(QObject* parent) : QSslServer(parent)
{
    connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { ServeStandInRequest(s, handler_, requests_); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            // Data that arrived before readyRead was connected raises no new signal by itself, so
            // it is served here.
            if (s->bytesAvailable() > 0)
                ServeStandInRequest(s, handler_, requests_);
        }
    });
}

bool HttpsStandIn::Start(const QByteArray& certificatePem, const QByteArray& keyPem)
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(certificatePem, QSsl::Pem));
    // QSslKey must be told the algorithm and is null when the PEM does not match it, hence the
    // second try as an EC key.
    QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    conf.setPrivateKey(key);
    conf.setProtocol(QSsl::TlsV1_2OrLater);
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    setSslConfiguration(conf);
    return listen(QHostAddress::LocalHost, 0);
}

QString HttpsStandIn::BaseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

} // namespace net
