#include "platform/devices/TerminalSocket.h"

#include "platform/devices/DeviceError.h"

namespace dev {

void ConnectTerminalSocket(QTcpSocket& socket, const QString& host, int port, int waitMs)
{
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.abort();
    if (port < 1 || port > 65535)
        throw DeviceError(kSocketError, QStringLiteral("Invalid port %1").arg(port));
    socket.connectToHost(host, quint16(port), QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    if (!socket.waitForConnected(waitMs)) {
        const QString why = socket.errorString();
        socket.abort();
        throw DeviceError(kSocketError, why);
    }
}

void WriteTerminalSocket(QTcpSocket& socket, const QByteArray& bytes, int waitMs)
{
    QDeadlineTimer deadline(waitMs);
    if (socket.write(bytes) != bytes.size())
        throw DeviceError(kSocketError, socket.errorString());
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            throw DeviceError(kSocketError, socket.errorString());
    }
}

QByteArray ReadTerminalSocketExactly(QTcpSocket& socket, qsizetype n, const QDeadlineTimer& deadline)
{
    QByteArray out;
    while (out.size() < n) {
        if (socket.bytesAvailable() > 0) {
            out += socket.read(n - out.size());
            continue;
        }
        if (socket.state() != QAbstractSocket::ConnectedState)
            throw DeviceError(kConnectionClosed, QStringLiteral("Connection closed by the terminal"));
        if (deadline.hasExpired())
            throw DeviceError(kReadTimeout, QStringLiteral("Read timed out"));
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (socket.bytesAvailable() > 0)
                continue;
            if (socket.error() == QAbstractSocket::SocketTimeoutError || deadline.hasExpired())
                throw DeviceError(kReadTimeout, QStringLiteral("Read timed out"));
            throw DeviceError(kConnectionClosed, QStringLiteral("Connection closed by the terminal"));
        }
    }
    return out;
}

} // namespace dev
