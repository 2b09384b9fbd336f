#pragma once
// A loopback port for a server a test starts itself (the embedded PostgreSQL, a stand-in
// peer that another process must reach). Asking the kernel for port 0 hands out a port of
// the ephemeral range, which any outgoing connection of the parallel test run may take
// before the server binds it ("Address already in use"). The port is drawn below that
// range instead, where only another listener can take it, and tried before it is given.

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

namespace qxtest {

inline int FreePort()
{
    constexpr int kFirst = 20000;
    constexpr int kEnd = 32000;   // below Linux's ephemeral range (32768 up)
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = kFirst + int(QRandomGenerator::global()->bounded(kEnd - kFirst));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, quint16(port)))
            return port;
    }
    return 0;
}

} // namespace qxtest
