#include "platform/system/Signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace sys {

namespace {

int g_fds[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_fds[0], &c, 1);
}

// Ends the event loop that runs now and, posted again each time, every one that starts
// later: a dialog the start-up shows after the signal, and the main loop after it (whose
// start forgets an earlier request to leave).
void endEveryLoop()
{
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(QCoreApplication::instance(), endEveryLoop, Qt::QueuedConnection);
}

} // namespace

void QuitOnTerminationSignals()
{
    if (g_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char c;
        [[maybe_unused]] const auto n = ::read(g_fds[1], &c, 1);
        // Every event loop ends, a dialog's too: a window that would ask before closing
        // (the exit question) does not keep the program from ending.
        endEveryLoop();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

} // namespace sys
