#pragma once
// A stand-in for a network that fails: a TCP relay on loopback between the program and the
// test server that can break the link at a chosen moment. It declines TLS on the server's
// behalf (the link it relays is plain text), so that it can read the statements. Armed with a marker (text the
// statement holds), it breaks the next link whose client sends that text:
//   - Before: the statement never reaches the server;
//   - AfterReply: the statement reaches the server, which runs it to the end (a single
//     statement commits), and the link breaks before the reply reaches the program.
// Then it disarms itself. Connections are relayed on a thread of their own.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace qxtest {

class LinkCutter {
public:
    enum class When { Before, AfterReply };
    // Tcp: on 127.0.0.1 to the server's TCP port; Socket: a Unix socket in a folder of its
    // own to the server's socket (QX_TEST_PGSOCKET), for programs that insist on TLS over TCP.
    enum class Via { Tcp, Socket };

    // Relays to the test server (QX_TEST_PGHOST / QX_TEST_PGPORT).
    explicit LinkCutter(Via via = Via::Tcp);
    ~LinkCutter();
    LinkCutter(const LinkCutter&) = delete;
    LinkCutter& operator=(const LinkCutter&) = delete;

    // Where a connection goes to pass through it: a host, or a socket folder, and a port.
    const QString& Host() const { return host_; }
    int Port() const { return port_; }
    void Arm(const QByteArray& marker, When when);
    void Disarm();
    // How many links it has broken.
    int Cuts() const { return cuts_; }

private:
    void loop();
    int connectToServer() const;
    Via via_;
    int listen_ = -1, wake_[2] = {-1, -1};
    QString host_;
    int port_ = 0;
    QByteArray targetHost_, targetSocket_, ownFolder_;
    int targetPort_ = 0;
    std::mutex m_;
    QByteArray marker_;
    When when_ = When::Before;
    int armed_ = 0;  // counts the arms: bytes seen before an arm never trigger it
    std::atomic<int> cuts_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace qxtest
