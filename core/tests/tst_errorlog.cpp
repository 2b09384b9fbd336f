// The error log's entries as they land in the file.

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "platform/db/Error.h"
#include "platform/system/Clock.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Drives the error log through its public calls against one file in a temporary folder and
// compares the text that lands there. init() points the log at that path and removes the file
// before each test, so each one starts with no log at all. The clock is fixed wherever the
// expected text holds a date, and cleanup() puts the real clock back even after a failed check.
// contents() reads the file back in binary mode, so the \r\n line ends are compared as they were
// written.
class TstErrorLog : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;

    QString contents()
    {
        QFile f(path);
        // A file that cannot be opened reads as an empty string, so a missing log and an empty one
        // look alike here. Tests that need the difference ask QFile::exists() as well.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void init()
    {
        path = dir.filePath(QStringLiteral("corvantisen.log"));
        QFile::remove(path);
        SetErrorLogPath(path);
    }
    void cleanup() { sys::Clock::SetReal(); }

    void entriesAppendInTwoLines()
    {
        sys::Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(14, 5, 9)));
        QVERIFY(!QFile::exists(path));
        LogException(QStringLiteral("FGuys"), db::Error(QStringLiteral("خطای کلید تکراری")));
        QVERIFY(QFile::exists(path));
        LogText(QStringLiteral("FDM1.MsConnection1"), QStringLiteral("your connectin lost.\r\nReason is : x"));
        const QString dashes = QString(83, u'-');
        QCOMPARE(contents(), QStringLiteral("Occure an error in Form :(FGuys) On:2024/03/20 14:05:09:خطای کلید تکراری\r\n")
                                 + dashes + QStringLiteral("\r\n")
                                 + QStringLiteral("Occure an error in :(FDM1.MsConnection1) On:2024/03/20 14:05:09:your connectin lost.\r\nReason is : x\r\n")
                                 + dashes + QStringLiteral("\r\n"));
    }

    void midnightShowsTheDateOnly()
    {
        // At exactly 00:00 the time is left out together with the blank before it, so the entry
        // reads 2025/01/01:boom.
        sys::Clock::SetFixed(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        LogFormError(QStringLiteral("FDM0"), std::runtime_error("boom"));
        QVERIFY(contents().startsWith(QStringLiteral("Occure an error in Form :(FDM0) On:2025/01/01:boom\r\n")));
    }

    // Work at the program's edge: done, nothing logged or told; failed, the failure logged
    // under the name given (none without one) and told, of whatever kind it was.
    void edgeWorkLogsAndTellsItsFailure()
    {
        sys::Clock::SetFixed(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        QStringList told;
        const auto tell = [&](const std::exception& e) { told << QString::fromUtf8(e.what()); };
        int ran = 0;
        QVERIFY(TryEdge(QStringLiteral("MainForm"), [&] { ++ran; }, tell));
        QCOMPARE(ran, 1);
        QVERIFY(told.isEmpty() && !QFile::exists(path));
        QVERIFY(!TryEdge(QStringLiteral("MainForm"), [] { throw std::runtime_error("No update service"); }, tell));
        // With an empty name the failure is told but not logged. So three failures leave two
        // entries in the file, and two texts in told, because the third call passes no tell
        // function.
        QVERIFY(!TryEdge(QString(), [] { throw db::Error(QStringLiteral("unlogged")); }, tell));
        QVERIFY(!TryEdge(QStringLiteral("MainForm"), [] { throw std::overflow_error("untold"); }));
        QCOMPARE(told, (QStringList{"No update service", "unlogged"}));
        QCOMPARE(contents(), QStringLiteral("Occure an error in Form :(MainForm) On:2025/01/01:No update service\r\n") + QString(83, u'-')
                                 + QStringLiteral("\r\nOccure an error in Form :(MainForm) On:2025/01/01:untold\r\n")
                                 + QString(83, u'-') + QStringLiteral("\r\n"));
    }

    void unwritableLogRaises()
    {
        SetErrorLogPath(dir.filePath(QStringLiteral("no/such/folder/x.log")));
        QVERIFY_THROWS_EXCEPTION(EInOutError, LogText(QStringLiteral("a"), QStringLiteral("b")));
    }
};

QX_TEST_CLASS(TstErrorLog)
#include "tst_errorlog.moc"
