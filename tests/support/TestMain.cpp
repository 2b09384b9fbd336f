#include "tests/support/TestMain.h"

#include "platform/widgets/InputGuards.h"
#include "platform/widgets/Translations.h"

#include <QApplication>
#include <QList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

namespace qxtest {

namespace {
struct Entry {
    const char* name;
    const char* file;
    Factory make;
};
QList<Entry>& registry()
{
    static QList<Entry> r;
    return r;
}
} // namespace

int Register(const char* name, const char* file, Factory f)
{
    registry().append({name, file, std::move(f)});
    return int(registry().size());
}

void ClearQuitRequest()
{
    // QCoreApplication::exec starts and ends by clearing the request.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace qxtest

int main(int argc, char** argv)
{
    // An exception that escapes a test (QtTest rethrows it) ends the binary at once with
    // its message, rather than through an abort that the crash handler may hang on.
    std::set_terminate([] {
        if (const std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                std::fprintf(stderr, "uncaught exception: %s\n", x.what());
            } catch (...) {
                std::fprintf(stderr, "uncaught exception\n");
            }
        }
        std::fflush(stdout);
        std::_Exit(3);
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // Each test program keeps its per-user settings (saved grid layouts, remembered paths)
    // apart: the programs of one run work at the same time, and one's saved layout must not
    // become another's.
    if (const QByteArray name = qgetenv("QX_TEST_NAME"), home = qgetenv("XDG_CONFIG_HOME");
        !name.isEmpty() && !home.isEmpty())
        qputenv("XDG_CONFIG_HOME", home + '/' + name);
    // A unity build links its batches in an order of its own: the classes run in the order
    // of their source files, as each file's own object would have registered them.
    std::stable_sort(qxtest::registry().begin(), qxtest::registry().end(),
                     [](const auto& a, const auto& b) { return std::strcmp(a.file, b.file) < 0; });
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Voskarin"));
    app.setApplicationName(QStringLiteral("Accounting system"));
    // The program's own input rules, as main() installs them.
    ui::InstallInputGuards(app);
    ui::InstallQtTranslations(app);
    // "test_x TstName [QtTest arguments]" runs only that class.
    QString only;
    if (argc > 1)
        for (const auto& e : qxtest::registry())
            if (QLatin1String(e.name) == QLatin1String(argv[1])) {
                only = QString::fromLatin1(argv[1]);
                argv[1] = argv[0];
                ++argv;
                --argc;
                break;
            }
    // QtTest's own crash handler is left out: on a signal (a crash, or the SIGTERM of a
    // time limit) it could print its notice in a loop for ever. A crash now ends the binary
    // at once, and the lines printed before show how far the tests got.
    QList<char*> args(argv, argv + argc);
    static char noCrashHandler[] = "-nocrashhandler";
    args.insert(1, noCrashHandler);
    int failures = 0;
    for (const auto& e : qxtest::registry()) {
        if (!only.isEmpty() && only != QLatin1String(e.name))
            continue;
        std::unique_ptr<QObject> test(e.make());
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
        qxtest::ClearQuitRequest();
    }
    return failures == 0 ? 0 : 1;
}
