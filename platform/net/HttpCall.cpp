/*
 * Turns Qt's asynchronous GET or POST into a blocking call by running a local event loop until the
 * reply has finished, then copies the outcome into an HttpAnswer.
 */
#include "platform/net/HttpCall.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>

namespace net {

bool IsServiceAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

HttpAnswer SendAndWait(const QNetworkRequest& request, const QByteArray* postBody)
{
    QNetworkAccessManager nam;
    if (IsLoopbackHost(request.url().host())) {
        nam.setProxy(QNetworkProxy::NoProxy);
    } else {
        const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(request.url()));
        if (!proxies.isEmpty())
            nam.setProxy(proxies.first());
    }
    QNetworkReply* reply = postBody ? nam.post(request, *postBody) : nam.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, so the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The reply belongs to nam, which is destroyed on return, so everything is copied out first.
    HttpAnswer a;
    a.body = reply->readAll();
    a.error = reply->error();
    a.errorText = reply->errorString();
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    reply->deleteLater();
    return a;
}

} // namespace net
