// Exceptions that reach the application: a log line and the error box, and start-up goes
// on after a data module's creation failed.

#include "app/UStartup.h"
#include "core/ErrorLog.h"
#include "core/UMessages.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

class TstAppException : public QObject {
    Q_OBJECT
private slots:
    void exceptionsAreLoggedAndShown()
    {
        QTemporaryDir tmp;
        const QString previous = ErrorLogPath();
        SetErrorLogPath(tmp.filePath(QStringLiteral("app.log")));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        bool after = false;
        CreateDataModule([] { throw std::runtime_error("module failed"); });
        CreateDataModule([&] { after = true; });
        SetErrorLogPath(previous);
        QVERIFY(after);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("module failed")});
        QFile log(tmp.filePath(QStringLiteral("app.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("module failed"));
    }
};

QX_TEST_CLASS(TstAppException)
#include "tst_appexception.moc"
