#pragma once
// The blocking TCP link the terminal protocols share: a connection made within a wait, and
// reads against one deadline. Errors are DeviceErrors with the socket's own message.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QTcpSocket>

namespace dev {

// Connects `socket` over IPv4 to `host`:`port`; raises kSocketError with the socket's
// message when no connection is made within `waitMs`.
void ConnectTerminalSocket(QTcpSocket& socket, const QString& host, int port, int waitMs);
// Writes all of `bytes`; raises kSocketError when they do not go out within `waitMs`.
void WriteTerminalSocket(QTcpSocket& socket, const QByteArray& bytes, int waitMs);
// Exactly `n` bytes, however the peer splits them; raises kReadTimeout when the deadline
// passes first and kConnectionClosed when the peer closes first.
QByteArray ReadTerminalSocketExactly(QTcpSocket& socket, qsizetype n, const QDeadlineTimer& deadline);

} // namespace dev
