/*
 * Starts a program with its standard output on a pipe, reads the pipe to its end, then reaps the
 * child for its exit code and memory.
 */
#include "ChildRun.h"

#include <QElapsedTimer>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

ChildRun runChild(const QStringList& argv, const QList<QByteArray>& extraEnv)
{
    std::vector<QByteArray> args;
    for (const QString& a : argv)
        args.push_back(a.toLocal8Bit());
    // av holds pointers into args, and ev into envs, so both owners must outlive posix_spawn.
    std::vector<char*> av;
    for (QByteArray& a : args)
        av.push_back(a.data());
    av.push_back(nullptr);
    std::vector<QByteArray> envs;
    for (char** e = environ; *e; ++e)
        envs.emplace_back(*e);
    for (const QByteArray& e : extraEnv)
        envs.push_back(e);
    std::vector<char*> ev;
    for (QByteArray& e : envs)
        ev.push_back(e.data());
    ev.push_back(nullptr);

    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
    ChildRun r;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int started = posix_spawn(&pid, av[0], &fa, nullptr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&fa);
    // The parent's copy of the write end has to go, or the read loop would never see the end of
    // the output.
    close(pipeFd[1]);
    if (started != 0) {
        close(pipeFd[0]);
        std::fprintf(stderr, "cannot start %s\n", av[0]);
        return r;
    }
    char buf[4096];
    // Reading comes before wait4: a child that fills the pipe would block, and waiting for it
    // first would hang both.
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, n);
    close(pipeFd[0]);
    rusage ru{};
    int status = 0;
    wait4(pid, &status, 0, &ru);
    r.seconds = t.nsecsElapsed() / 1e9;
    // Linux counts ru_maxrss in kilobytes: 204800 becomes 200 MB.
    r.peakMb = ru.ru_maxrss / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace bench
