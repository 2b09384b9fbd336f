#include "platform/devices/TerminalStandIn.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace dev {

namespace {

constexpr int kQuietMs = 150;

qint64 nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Waits up to `ms` (-1: for ever) for `fd` to be readable or the stop pipe to be written;
// 1 readable, 0 time out, -1 stop.
int waitFor(int fd, int wakeFd, int ms)
{
    pollfd p[2] = {{wakeFd, POLLIN, 0}, {fd, POLLIN, 0}};
    for (;;) {
        const int n = poll(p, fd >= 0 ? 2 : 1, ms);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        if (p[0].revents)
            return -1;
        return 1;
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

RequestComplete TagRequestComplete(bool crlf)
{
    return [crlf](const QByteArray& d) {
        if (d.size() < 4)
            return false;
        bool ok = false;
        const int n = d.left(4).toInt(&ok);
        return ok && d.size() >= 4 + n + (crlf ? 2 : 0);
    };
}

StandInBase::~StandInBase() = default;

void StandInBase::Answer(QList<StandInAnswer> answers)
{
    std::lock_guard lock(mutex_);
    answers_ = std::move(answers);
}

QList<QByteArray> StandInBase::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void StandInBase::Stop()
{
    if (!thread_.joinable())
        return;
    stop_ = true;
    const char b = 1;
    (void)!::write(wakeFd_[1], &b, 1);
    thread_.join();
}

StandInAnswer StandInBase::nextAnswer(bool fallbackClose)
{
    std::lock_guard lock(mutex_);
    if (answers_.isEmpty())
        return fallbackClose ? StandInAnswer::CloseAtOnce() : StandInAnswer::Silent();
    return answers_.takeFirst();
}

void StandInBase::record(const QByteArray& request)
{
    std::lock_guard lock(mutex_);
    requests_.append(request);
}

// ---------------------------------------------------------------------------------------

TcpTerminalStandIn::TcpTerminalStandIn() = default;

TcpTerminalStandIn::~TcpTerminalStandIn()
{
    Stop();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    for (int fd : wakeFd_)
        if (fd >= 0)
            ::close(fd);
}

bool TcpTerminalStandIn::Start()
{
    if (pipe2(wakeFd_, O_CLOEXEC) != 0)
        return false;
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listenFd_, 4) != 0
        || getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return false;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
    return true;
}

int TcpTerminalStandIn::ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);   // bound, never listened on: a connection to it is refused
    return ntohs(a.sin_port);
}

void TcpTerminalStandIn::run()
{
    while (!stop_) {
        if (waitFor(listenFd_, wakeFd_[0], -1) != 1)
            return;
        const int c = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0)
            continue;
        ++connections_;
        // The request: until it is whole, the peer closes, or it has been quiet a while.
        QByteArray data;
        qint64 last = nowMs();
        bool peerClosed = false;
        while (!stop_ && !requestDone(data)) {
            const int w = waitFor(c, wakeFd_[0], kQuietMs);
            if (w < 0)
                break;
            if (w == 0) {
                if (!data.isEmpty() && nowMs() - last >= kQuietMs)
                    break;
                continue;
            }
            char buf[4096];
            const ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) {
                peerClosed = true;
                break;
            }
            data.append(buf, n);
            last = nowMs();
        }
        record(data);
        const StandInAnswer answer = nextAnswer(true);
        for (const auto& chunk : answer.chunks) {
            if (stop_ || peerClosed || !writeAll(c, chunk.bytes))
                break;
            if (chunk.pauseMs > 0 && waitFor(-1, wakeFd_[0], chunk.pauseMs) < 0)
                break;
        }
        if (!answer.close) {
            // Silent: hold the connection until the client leaves or the stand-in stops.
            while (!stop_ && !peerClosed) {
                const int w = waitFor(c, wakeFd_[0], -1);
                char buf[512];
                if (w < 0 || ::read(c, buf, sizeof buf) <= 0)
                    break;
            }
        }
        ::close(c);
    }
}

// ---------------------------------------------------------------------------------------

PtyTerminalStandIn::PtyTerminalStandIn() = default;

PtyTerminalStandIn::~PtyTerminalStandIn()
{
    Stop();
    for (int fd : {masterFd_, slaveFd_, wakeFd_[0], wakeFd_[1]})
        if (fd >= 0)
            ::close(fd);
}

bool PtyTerminalStandIn::Start()
{
    if (pipe2(wakeFd_, O_CLOEXEC) != 0)
        return false;
    masterFd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (masterFd_ < 0 || grantpt(masterFd_) != 0 || unlockpt(masterFd_) != 0)
        return false;
    char name[128];
    if (ptsname_r(masterFd_, name, sizeof name) != 0)
        return false;
    path_ = QString::fromLocal8Bit(name);
    // The stand-in keeps the terminal side open too, so that the pair lives between the
    // port's opens, and reads the port's line settings from it; raw from the start, so
    // nothing is echoed back.
    slaveFd_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveFd_ < 0)
        return false;
    termios t{};
    tcgetattr(slaveFd_, &t);
    cfmakeraw(&t);
    tcsetattr(slaveFd_, TCSANOW, &t);
    thread_ = std::thread([this] { run(); });
    return true;
}

PtyTerminalStandIn::LineSettings PtyTerminalStandIn::Line() const
{
    std::lock_guard lock(mutex_);
    return line_;
}

void PtyTerminalStandIn::run()
{
    QByteArray data;
    qint64 last = 0;
    auto finish = [&] {
        termios t{};
        LineSettings s;
        if (tcgetattr(slaveFd_, &t) == 0) {
            s.seen = true;
            switch (cfgetospeed(&t)) {
            case B9600: s.baud = 9600; break;
            case B19200: s.baud = 19200; break;
            case B38400: s.baud = 38400; break;
            case B115200: s.baud = 115200; break;
            default: s.baud = -1; break;
            }
            const tcflag_t size = t.c_cflag & CSIZE;
            s.dataBits = size == CS8 ? 8 : size == CS7 ? 7 : size == CS6 ? 6 : 5;
            s.parity = (t.c_cflag & PARENB) != 0;
            s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
        }
        {
            std::lock_guard lock(mutex_);
            line_ = s;
        }
        record(data);
        data.clear();
        const StandInAnswer answer = nextAnswer(false);
        for (const auto& chunk : answer.chunks) {
            if (stop_ || !writeAll(masterFd_, chunk.bytes))
                break;
            if (chunk.pauseMs > 0 && waitFor(-1, wakeFd_[0], chunk.pauseMs) < 0)
                break;
        }
    };
    while (!stop_) {
        const int w = waitFor(masterFd_, wakeFd_[0], data.isEmpty() ? -1 : kQuietMs);
        if (w < 0)
            return;
        if (w == 0) {
            if (!data.isEmpty() && nowMs() - last >= kQuietMs)
                finish();
            continue;
        }
        char buf[1024];
        const ssize_t n = ::read(masterFd_, buf, sizeof buf);
        if (n <= 0) {
            // No one has the terminal side open for a moment: wait and look again.
            waitFor(-1, wakeFd_[0], 20);
            continue;
        }
        data.append(buf, n);
        last = nowMs();
        if (requestDone(data))
            finish();
    }
}

} // namespace dev
