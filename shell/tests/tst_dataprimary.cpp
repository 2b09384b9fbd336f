// The first-steps screen and the contact window: the automatic-opening setting written on
// closing, each task button running its action (rights tested by the action, none for the
// barcode pages), help and videos opened only when their files exist, F4 and Esc.

#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "shell/UActionDispatch.h"
#include "shell/UContact.h"
#include "shell/UDataPrimary.h"
#include "platform/widgets/Lines.h"
#include "shell/UMainActions.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every call opens a new QSettings on the same per-user key, so tests can write through one object
// and read the result back through another.
QSettings programKey()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Voskarin"),
                     QStringLiteral("Accounting system"));
}

// Keeps the per-user settings as they were before the test.
class SettingsBackup {
public:
    // Only reads. The test that holds the backup does its own clearing afterwards. allKeys() also
    // gives keys in subgroups with their full path, so one flat map is enough.
    SettingsBackup()
    {
        QSettings s = programKey();
        for (const QString& k : s.allKeys())
            values_.insert(k, s.value(k));
    }
    // Clearing first removes the values a test added, which writing the old ones back would leave
    // behind. As this is a destructor, it also runs when a failed QVERIFY or QCOMPARE returns from
    // the test early.
    ~SettingsBackup()
    {
        QSettings s = programKey();
        s.clear();
        for (auto it = values_.cbegin(); it != values_.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.sync();
    }

private:
    QMap<QString, QVariant> values_;
};

// Creates the parent folder as well, since Help does not exist in a new temporary directory. The
// QFile closes on return, so the file is on disk when the caller goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

// The tests share one main window, one MDI area and one dispatcher, built in initTestCase().
// Actions append their names to ran and opened files go to opened, so a test clicks a button and
// then compares these lists; init() empties them before each test.
class TstDataPrimary : public QObject {
    Q_OBJECT
    QMainWindow* mw = nullptr;
    // Owned by mw as its central widget, so it is not deleted separately.
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> d;
    QStringList ran;
    // The answer of every registered right. The lambdas read it through this at each call, so a
    // test can change it after the actions are registered.
    bool allowed = true;
    // Serves as the application folder while the tests run, so help and video files can be created
    // and removed freely.
    QTemporaryDir dir;
    QString savedAppPath;
    QStringList opened;
    std::function<bool(const QString&)> savedOpener;

    // The screen as the main window opens it: an MDI child freed when it closes.
    TFDataPrimary* openScreen()
    {
        // addSubWindow() puts the screen inside a QMdiSubWindow, and it is that window which gets
        // WA_DeleteOnClose and takes the screen with it. Callers hold the result in a QPointer,
        // because closing frees it.
        auto* f = new TFDataPrimary(nullptr, d.get());
        area->addSubWindow(f)->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        return f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        savedAppPath = AppPaths().AppPath;
        // The final slash is needed: paths are made by plain joining, as in AppPath +
        // "Help/anbar.mp4".
        SetAppPath(&TAppPaths::AppPath, dir.path() + QStringLiteral("/"));
        savedOpener = THelpRouter::Opener();
        // Replaces the opener for the whole class, so a file is noted in opened instead of being
        // started in another program.
        THelpRouter::Opener() = [this](const QString& f) { opened << f; return true; };
        mw = new QMainWindow;
        area = new QMdiArea;
        mw->setCentralWidget(area);
        mw->resize(1200, 800);
        mw->show();
        d = std::make_unique<TActionDispatcher>(area, mw);
        // Stand-ins of the main window's actions: each records that it ran, after its right.
        for (const TFDataPrimary::TTask& t : TFDataPrimary::Tasks()) {
            TActionDef a;
            a.name = QString::fromLatin1(t.action);
            a.right = [this] { return allowed; };
            // The name is copied into the lambda because a ends with each pass of the loop, while
            // the dispatcher calls the lambda later.
            a.custom = [this, n = a.name] { ran << n; };
            d->Add(a);
        }
    }
    void cleanupTestCase()
    {
        // The dispatcher was built on area and mw, so it goes before the window that owns them.
        d.reset();
        delete mw;
        THelpRouter::Opener() = savedOpener;
        SetAppPath(&TAppPaths::AppPath, savedAppPath);
    }
    void init()
    {
        ran.clear();
        opened.clear();
        allowed = true;
        // Closing only schedules the deletion. No event loop runs between tests, so the deferred
        // deletes are sent by hand; otherwise the last test's screen could still be in the area.
        area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Both values are QVariant so that an invalid one can mean "absent", which a bool could not.
    // The stored value is the opposite of the tick: ticked gives false, unticked gives true,
    // whatever was there before, provided the key exists.
    void closingWritesTheAutomaticOpening_data()
    {
        QTest::addColumn<bool>("keyExists");
        QTest::addColumn<QVariant>("before");  // invalid: the value is missing
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QVariant>("after");   // invalid: not written
        QTest::newRow("ticked switches it off") << true << QVariant(true) << true << QVariant(false);
        QTest::newRow("unticked switches it on again") << true << QVariant(false) << false << QVariant(true);
        QTest::newRow("missing value, ticked") << true << QVariant() << true << QVariant(false);
        QTest::newRow("missing value, unticked") << true << QVariant() << false << QVariant(true);
        QTest::newRow("no key: nothing written") << false << QVariant() << true << QVariant();
    }
    void closingWritesTheAutomaticOpening()
    {
        QFETCH(bool, keyExists);
        QFETCH(QVariant, before);
        QFETCH(bool, ticked);
        QFETCH(QVariant, after);
        // Declared before anything is cleared, and destroyed after the QSettings objects below, so
        // its restoring is the last write.
        SettingsBackup keep;
        {
            QSettings s = programKey();
            s.clear();
            // One other value makes the key exist, which separates "key present, ShowTutorail
            // missing" (written on closing) from "no key at all" (left alone).
            if (keyExists)
                s.setValue(QStringLiteral("Version"), QString());
            if (before.isValid())
                s.setValue(QStringLiteral("ShowTutorail"), before);
            s.sync();
        }
        qxtest::DialogScript script;
        QPointer<TFDataPrimary> f = openScreen();
        QVERIFY(!f->ChB_NotAuto->isChecked());  // unticked whenever the screen is created
        f->ChB_NotAuto->setChecked(ticked);
        f->B_Exit->click();
        // The click only schedules the freeing; without this call f would not be null yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
        QVERIFY(area->subWindowList().isEmpty());
        QSettings s = programKey();
        // Presence is compared before the value, since toBool() on a missing value gives false and
        // would look like a written false.
        QCOMPARE(s.contains(QStringLiteral("ShowTutorail")), after.isValid());
        if (after.isValid())
            QCOMPARE(s.value(QStringLiteral("ShowTutorail")).toBool(), after.toBool());
        else
            QVERIFY(s.allKeys().isEmpty());  // the key was not created
        QCOMPARE(script.ShownDialogs().size(), 0);
    }

    void taskButtonsRunTheirActions()
    {
        QPointer<TFDataPrimary> f = openScreen();
        QStringList expected;
        for (int i = 0; i < TFDataPrimary::kTaskCount; ++i) {
            // PageButtons, Pages and Tasks() go by the same index: button i shows page i, whose
            // task button runs action i.
            f->PageButtons[size_t(i)]->click();
            QCOMPARE(f->PageControl1->currentWidget(), f->Pages[size_t(i)].page);
            QCOMPARE(f->PageControl1->currentWidget()->objectName(),
                     QString::fromLatin1(TFDataPrimary::Tasks()[size_t(i)].page));
            f->Pages[size_t(i)].B_Task->click();
            expected << QString::fromLatin1(TFDataPrimary::Tasks()[size_t(i)].action);
        }
        QCOMPARE(ran, expected);
        // expected comes from the same table as the screen, so a changed order there would pass
        // unnoticed; these fixed names tie three positions down.
        QCOMPARE(ran.at(0), QStringLiteral("NewGuys"));
        QCOMPARE(ran.at(9), QStringLiteral("NewF_KH"));
        QCOMPARE(ran.at(12), QStringLiteral("NewPardakhteVajh"));
    }

    void theActionTestsTheRightExceptForBarcodePages()
    {
        allowed = false;
        qxtest::DialogScript script;
        QPointer<TFDataPrimary> f = openScreen();
        // The answer is queued before the click, because the refusal is modal and click() does not
        // return until it is closed.
        script.Answer(mrClose);
        f->Pages[10].B_Task->click();  // sale invoice
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QVERIFY(ran.isEmpty());
        // BarCodePrint was registered with the same right, which is false here, so its running
        // shows that this page's button does not depend on it.
        f->Pages[4].B_Task->click();  // barcode pages: no right asked for
        QCOMPARE(ran, QStringList{QStringLiteral("BarCodePrint")});
        QCOMPARE(script.ShownDialogs().size(), 1);
    }

    void helpOpensOnlyAnExistingFile()
    {
        QPointer<TFDataPrimary> f = openScreen();
        qxtest::DialogScript script;
        const QString help = TFDataPrimary::HelpFilePath();
        QFile::remove(help);
        // Showing a page is what looks for the file and sets the help button.
        f->PageButtons[0]->click();
        QVERIFY(!f->Pages[0].B_Help->isEnabled());  // a missing help file: nothing to open
        // Called directly because click() does nothing on a disabled button; the routine must
        // check for the file itself.
        f->HelpClick(0);
        QVERIFY(opened.isEmpty());
        QCOMPARE(script.ShownDialogs().size(), 0);
        touch(help);
        f->PageButtons[0]->click();  // a page shown looks again
        QVERIFY(f->Pages[0].B_Help->isEnabled());
        f->Pages[0].B_Help->click();
        QCOMPARE(opened, QStringList{help});
        QFile::remove(help);
    }

    // A task whose screen is not built has its button off; F4 on its page does nothing.
    void taskWithoutItsScreenIsDisabled()
    {
        // A copy of the definition is changed and added again under the same name, which replaces
        // the registered one.
        TActionDef kala = *d->Find(QStringLiteral("NewKala"));
        kala.formClass = QStringLiteral("TFKalaNotBuiltYet");
        d->Add(kala);
        QPointer<TFDataPrimary> f = openScreen();
        f->PageButtons[3]->click();
        QVERIFY(!f->Pages[3].B_Task->isEnabled());
        QVERIFY(f->Pages[0].B_Task->isEnabled());
        f->CurrentTaskClick();  // F4
        QVERIFY(ran.isEmpty());
        // The dispatcher is shared by the whole class, so the usual definition is put back;
        // keysAndTheHomePage() needs NewKala to run.
        kala.formClass.clear();
        d->Add(kala);
        f->PageButtons[3]->click();
        f->CurrentTaskClick();  // F4
        QCOMPARE(ran, QStringList{QStringLiteral("NewKala")});
    }

    void videoOpensOnlyAnExistingFile()
    {
        QPointer<TFDataPrimary> f = openScreen();
        const QString anbar = AppPaths().AppPath + QStringLiteral("Help/anbar.mp4");
        // With the file absent, the click must give the message and leave opened empty.
        QFile::remove(anbar);
        {
            qxtest::DialogScript script;
            script.Answer(mrClose);
            f->Pages[1].B_Video->click();
            QVERIFY(opened.isEmpty());
            // The path reads left to right, as written, inside the Persian message.
            QCOMPARE(script.Texts(), QStringList{TFDataPrimary::kVideoMissing + ui::LeftToRight(anbar)});
            QVERIFY(script.LastText().contains(QStringLiteral("/Help/anbar.mp4")));
        }
        // Incomes and expenses share one video; the barcode pages have none.
        const QString shared = AppPaths().AppPath + QStringLiteral("Help/daramad_hazine.mp4");
        touch(shared);
        qxtest::DialogScript script;
        f->Pages[7].B_Video->click();
        // Pages 7 and 8 lead to the same file, so it is expected twice in opened.
        f->Pages[8].B_Video->click();
        QCOMPARE(opened, (QStringList{shared, shared}));
        QCOMPARE(script.ShownDialogs().size(), 0);
        QVERIFY(!f->Pages[4].B_Video->isEnabled());
        QFile::remove(shared);
    }

    void keysAndTheHomePage()
    {
        // Esc closes the screen at the end, and closing writes the automatic-opening setting.
        SettingsBackup keep;
        QPointer<TFDataPrimary> f = openScreen();
        QCOMPARE(f->PageControl1->currentWidget(), f->Tb_Home);
        mw->activateWindow();
        // Key handling depends on the active window, so the test stops here if activation fails.
        QVERIFY(QTest::qWaitForWindowActive(mw));
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
        // F4 on the home page: no task.
        QTest::keyClick(f->PageControl1, Qt::Key_F4);
        QVERIFY(ran.isEmpty());
        f->PageButtons[3]->click();
        f->PageButtons[3]->setFocus();
        QTest::keyClick(f->PageButtons[3], Qt::Key_F4);
        QCOMPARE(ran, QStringList{QStringLiteral("NewKala")});
        // Shown again: the home page.
        f->parentWidget()->hide();
        // Hiding and showing the sub-window shows the same screen again without creating a new
        // one; page 3 was current until then.
        f->parentWidget()->show();
        QCOMPARE(f->PageControl1->currentWidget(), f->Tb_Home);
        // Sent to the check box, so the key has to work from a child control and not only from the
        // screen itself.
        QTest::keyClick(f->ChB_NotAuto, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
        QVERIFY(area->subWindowList().isEmpty());
    }

    void contactClosesWithBackAndEsc()
    {
        for (const bool byKey : {false, true}) {
            TFContact c(mw);
            QVERIFY(c.windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(c.size(), QSize(688, 463));
            // The script is set before ExecModal(), which blocks until the window closes. Both
            // ways out must give Rejected.
            qxtest::DialogScript script;
            if (byKey)
                script.Key(Qt::Key_Escape);
            else
                script.Do([](QDialog& dlg) { static_cast<TFContact&>(dlg).B_Back->click(); });
            QCOMPARE(ui::ExecModal(c), int(QDialog::Rejected));
            QVERIFY(script.Unexpected().isEmpty());
            // Two pixels are allowed for halving odd sizes: with a height of 463 in 800, the
            // margin is 168.5 and has to be rounded.
            QVERIFY((c.geometry().center() - mw->geometry().center()).manhattanLength() <= 2);  // centred
        }
    }
};

QX_TEST_CLASS(TstDataPrimary)
#include "tst_dataprimary.moc"
