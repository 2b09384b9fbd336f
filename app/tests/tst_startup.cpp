// The start-up refusals: the 800 by 600 screen and a second running copy.

#include "app/UStartup.h"
#include "core/UMessages.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QTest>

class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void onlyExactly800By600IsRefused_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("ok");
        QTest::newRow("800x600") << QSize(800, 600) << false;
        QTest::newRow("800x601") << QSize(800, 601) << true;
        QTest::newRow("640x480") << QSize(640, 480) << true;
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
    }
    void onlyExactly800By600IsRefused()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, ok);
        QCOMPARE(CheckScreenResolution(screen), ok);
    }

    // One copy of each edition; the retail edition runs beside the accounting one.
    void secondCopyIsRefused()
    {
        qxtest::DialogScript script;
        QVERIFY(CheckSingleInstance(QStringLiteral("corvantisen")));  // the first takes the lock
        QVERIFY(CheckSingleInstance(QStringLiteral("RAVUDU")));       // another edition beside it
        QVERIFY(script.ShownDialogs().isEmpty());
        script.Answer(mrClose).Answer(mrClose);
        QVERIFY(!CheckSingleInstance(QStringLiteral("corvantisen")));  // the same edition again is taken
        QVERIFY(!CheckSingleInstance(QStringLiteral("RAVUDU")));
        QCOMPARE(script.Texts(), QStringList(2, QStringLiteral("نرم افزار شما يک بار اجرا شده است.")));
    }
};

QX_TEST_CLASS(TstStartup)
#include "tst_startup.moc"
