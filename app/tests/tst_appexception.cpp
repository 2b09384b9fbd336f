// Exceptions that reach the application: a log line and the error box, and start-up goes
// on after a data module's creation failed; an exception that escapes an event handler
// goes to the main window's handler (memory faults) and then the shared one, and the
// program goes on.

#include "app/UStartup.h"
#include "core/ErrorLog.h"
#include "core/UMessages.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

// A receiver whose handler of user events does what the test says.
class Receiver : public QObject {
public:
    std::function<void()> handle = [] {};
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        handle();
        return true;
    }
};

// The error log's entries, in order, as "<context>|<message>".
QStringList logEntries(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    static const QRegularExpression line(
        QStringLiteral("^Occure an error in (?:Form )?:\\((.*?)\\) On:\\d{4}/\\d\\d/\\d\\d(?: \\d\\d:\\d\\d:\\d\\d)?:(.*)$"));
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (!l.startsWith(QStringLiteral("Occure")))
            continue;  // the separator line of each entry
        const QRegularExpressionMatch m = line.match(l);
        out << (m.hasMatch() ? m.captured(1) + u'|' + m.captured(2) : QStringLiteral("? ") + l);
    }
    return out;
}

const QString kSharedContext = QStringLiteral("-----------------------------");

} // namespace

class TstAppException : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    std::optional<ErrorLogRedirect> logRedirect;

private slots:
    void init()
    {
        QFile::remove(tmp.filePath(QStringLiteral("app.log")));
        logRedirect.emplace(tmp.filePath(QStringLiteral("app.log")));
    }
    void cleanup() { logRedirect.reset(); }

    void exceptionsAreLoggedAndShown()
    {
        qxtest::DialogScript script;
        script.Answer(mrOk);
        bool after = false;
        CreateDataModule([] { throw std::runtime_error("module failed"); });
        CreateDataModule([&] { after = true; });
        QVERIFY(after);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("module failed")});
        QCOMPARE(logEntries(tmp.filePath(QStringLiteral("app.log"))), QStringList{kSharedContext + QStringLiteral("|module failed")});
    }

    void escapedFromAnEventHandler_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("memory fault")
            << "memory" << QStringList{QStringLiteral("در نرم افزار شما يک خطاي حافظه رخ داده است"), QStringLiteral("std::bad_alloc")}
            << QStringList{QStringLiteral("Application Event|std::bad_alloc"), kSharedContext + QStringLiteral("|std::bad_alloc")};
        QTest::newRow("other exception") << "std" << QStringList{QStringLiteral("handler failed")}
                                         << QStringList{kSharedContext + QStringLiteral("|handler failed")};
        QTest::newRow("not a std exception") << "other" << QStringList{QStringLiteral("Unknown exception")}
                                             << QStringList{kSharedContext + QStringLiteral("|Unknown exception")};
    }
    void escapedFromAnEventHandler()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, log);
        Receiver r;
        r.handle = [kind] {
            if (kind == u"memory")
                throw std::bad_alloc();
            if (kind == u"std")
                throw std::runtime_error("handler failed");
            throw 42;
        };
        qxtest::DialogScript script;
        for (qsizetype i = 0; i < texts.size(); ++i)
            script.Accept();
        // The delivery TApplication::notify makes.
        QEvent failing(QEvent::User);
        QVERIFY(!DeliverGuarded([&] { return qApp->notify(&r, &failing); }));
        QCOMPARE(script.Texts(), texts);
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(logEntries(tmp.filePath(QStringLiteral("app.log"))), log);
        // The program goes on: the next event is handled as usual.
        int handled = 0;
        r.handle = [&] { ++handled; };
        QEvent next(QEvent::User);
        QVERIFY(DeliverGuarded([&] { return qApp->notify(&r, &next); }));
        QCOMPARE(handled, 1);
    }
};

QX_TEST_CLASS(TstAppException)
#include "tst_appexception.moc"
