// The keyboard layout switch on a real X display (tests/support/with-xvfb): the person's
// own list of layouts is the same after the program has run and ended, and the first keys
// typed after a switch come in the new layout's letters.

#include "core/UTextUtils.h"
#include "platform/system/Keyboard.h"
#include "platform/system/Paths.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace kbd {
std::optional<int> XkbLockedGroup(int lockTo);
}

namespace {

QString setxkbmap(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("setxkbmap"), args);
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return QStringLiteral("<setxkbmap failed>");
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The display's layout list, as setxkbmap reports it ("us,de").
QString layouts()
{
    for (const QString& line : setxkbmap({QStringLiteral("-query")}).split(u'\n'))
        if (line.startsWith(QStringLiteral("layout:")))
            return line.mid(7).trimmed();
    return {};
}

// Keys pressed on the keyboard itself, by key code, through the X server's test extension:
// what they give depends on the group the server has locked, as a person's keys do.
// (xdotool chooses a group of its own for each key, so it cannot show this.)
void pressKeys(const QList<unsigned>& keycodes)
{
    using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
    static void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    QVERIFY(xtst);
    const auto fake = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
    QVERIFY(fake);
    Display* d = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    for (unsigned k : keycodes) {
        fake(d, k, 1, 0);
        fake(d, k, 0, 0);
    }
    XFlush(d);
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    // The person's layouts: English and German, the first active; Persian is not among them.
    void init()
    {
        kbd::RestoreLayouts();  // what an earlier switch of this process left
        setxkbmap({QStringLiteral("-layout"), QStringLiteral("us,de")});
        QCOMPARE(layouts(), QStringLiteral("us,de"));
        QCOMPARE(kbd::XkbLockedGroup(0), std::optional<int>(0));
    }

    // The program switches to Persian as it starts (the layout is added after the person's
    // own) and, ended as a desktop ends it, puts the list and the active layout back.
    void layoutsBackAfterTheProgramEnds()
    {
        QTemporaryDir data;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QX_DATA_DIR"), data.path());  // a running copy of its own
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(sys::JoinPath(sys::AppDir(), QStringLiteral("corvantisen")));
        QVERIFY(program.waitForStarted());
        // The layout is added first and its group locked after: wait for both.
        QVERIFY2(QTest::qWaitFor([] { return layouts() == u"us,de,ir" && kbd::XkbLockedGroup(-1) == 2; }, 30000),
                 qPrintable(layouts()));
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(layouts(), QStringLiteral("us,de"));
        QCOMPARE(kbd::XkbLockedGroup(-1), std::optional<int>(0));
    }

    // The first keys after each switch: Persian letters after the switch to Persian, Latin
    // ones after the switch back, none lost or left from the layout before.
    void firstKeysAfterASwitch()
    {
        QLineEdit box;
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        const QList<unsigned> keys{38, 39, 40};  // a s d on an English keyboard
        SetFarsiKeyboard();
        pressKeys(keys);
        QVERIFY2(QTest::qWaitFor([&] { return box.text().size() >= 3; }, 5000), qPrintable(box.text()));
        QCOMPARE(box.text(), QStringLiteral("شسی"));
        box.clear();
        SetEnglishKeyboard();
        pressKeys(keys);
        QVERIFY2(QTest::qWaitFor([&] { return box.text().size() >= 3; }, 5000), qPrintable(box.text()));
        QCOMPARE(box.text(), QStringLiteral("asd"));
        kbd::RestoreLayouts();
        QCOMPARE(layouts(), QStringLiteral("us,de"));
    }
};

QX_TEST_CLASS(TstKeyboard)
#include "tst_keyboard.moc"
