#pragma once
// Running another program from a benchmark: its wall time, its peak resident memory (the
// kernel's count for the child, from wait4) and what it printed.

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace bench {

struct ChildRun {
    double seconds = 0;
    double peakMb = 0;
    int status = -1;  // the exit code; -1 when it could not start or was killed
    QByteArray out;   // its standard output
};

// Runs argv (argv[0] a path) to its end with the environment plus extraEnv ("NAME=value").
ChildRun runChild(const QStringList& argv, const QList<QByteArray>& extraEnv = {});

} // namespace bench
