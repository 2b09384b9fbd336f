#pragma once
// Stand-in card terminals for the tests of the terminal protocols and the card-terminal
// link: one on loopback TCP, one on a pseudo-terminal pair that a serial port opens. Each
// runs on a thread of its own (the sends block the thread they run on), records the exact
// bytes of every request and answers from a script: chunks of bytes with pauses between
// them, then a close, or silence.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace dev {

struct StandInAnswer {
    struct Chunk {
        QByteArray bytes;
        int pauseMs = 0;   // before the next chunk
    };
    QList<Chunk> chunks;
    bool close = true;     // TCP: close the connection after the chunks; false: keep it open and silent
    static StandInAnswer Bytes(const QByteArray& b) { return StandInAnswer{{{b, 0}}, true}; }
    static StandInAnswer Silent() { return StandInAnswer{{}, false}; }
    static StandInAnswer CloseAtOnce() { return StandInAnswer{{}, true}; }
};

// Tells when a request is whole; without one a request ends 150 ms after its last byte.
using RequestComplete = std::function<bool(const QByteArray&)>;
// The tag protocol's request: the four-digit length, that many characters and, over TCP,
// CR LF.
RequestComplete TagRequestComplete(bool crlf);

class StandInBase {
public:
    virtual ~StandInBase();
    void SetRequestComplete(RequestComplete f) { complete_ = std::move(f); }
    // The answers, one for each request in turn; a request beyond them: TCP closes, the
    // pseudo-terminal stays silent.
    void Answer(QList<StandInAnswer> answers);
    QList<QByteArray> Requests() const;
    void Stop();

protected:
    bool requestDone(const QByteArray& data) const { return complete_ && complete_(data); }
    StandInAnswer nextAnswer(bool fallbackClose);
    void record(const QByteArray& request);
    std::thread thread_;
    std::atomic<bool> stop_{false};
    int wakeFd_[2] = {-1, -1};
    mutable std::mutex mutex_;

private:
    RequestComplete complete_;
    QList<StandInAnswer> answers_;
    QList<QByteArray> requests_;
};

class TcpTerminalStandIn : public StandInBase {
public:
    TcpTerminalStandIn();
    ~TcpTerminalStandIn() override;
    // Listens on 127.0.0.1 on a free port.
    bool Start();
    int Port() const { return port_; }
    int Connections() const { return connections_; }
    // A loopback port on which nobody listens (a refused connection).
    static int ClosedPort();

private:
    void run();
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
};

class PtyTerminalStandIn : public StandInBase {
public:
    struct LineSettings {
        bool seen = false;
        int baud = 0;
        int dataBits = 0;
        bool parity = true;
        int stopBits = 0;
    };
    PtyTerminalStandIn();
    ~PtyTerminalStandIn() override;
    bool Start();
    // The device path a serial port opens.
    QString DevicePath() const { return path_; }
    // The line settings the port had when the last request was whole.
    LineSettings Line() const;

private:
    void run();
    int masterFd_ = -1;
    int slaveFd_ = -1;
    QString path_;
    LineSettings line_;
};

} // namespace dev

Q_DECLARE_METATYPE(dev::StandInAnswer)
