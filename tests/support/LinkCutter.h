#pragma once
// A stand-in for a network that fails: a TCP relay on loopback between the program and the
// test server that can break the link at a chosen moment. Armed with a marker (text the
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

    // Relays to the test server (QX_TEST_PGHOST / QX_TEST_PGPORT).
    LinkCutter();
    ~LinkCutter();
    LinkCutter(const LinkCutter&) = delete;
    LinkCutter& operator=(const LinkCutter&) = delete;

    int Port() const { return port_; }
    void Arm(const QByteArray& marker, When when);
    void Disarm();
    // How many links it has broken.
    int Cuts() const { return cuts_; }

private:
    void loop();
    int listen_ = -1, wake_[2] = {-1, -1};
    int port_ = 0;
    QByteArray targetHost_;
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
