// The main window: first activation with and without a company, the login, the idle lock
// and its refusal by a screen with unsaved work, leaving in order, hints in the status bar.

#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/ULogin.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UGlobals.h"
#include "platform/widgets/Lines.h"
#include "tests//company/CompanyWorld.h"
#include "platform/system/Clock.h"
#include "shell/UAccess.h"
#include "shell/UMainForm.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class Unsaved : public TQxForm {
public:
    explicit Unsaved(QWidget* p) : TQxForm(p) {}
    int asked = 0;
    bool HasUnsavedWork() const override { return true; }
    bool AskToClose() override { ++asked; return false; }
};

int g_coNeShown = 0;

void login(QDialog& d)
{
    auto& f = static_cast<TFLogin&>(d);
    f.E_Name_Karbar->setText(QStringLiteral("ali"));
    f.E_Pass_Karbar->setText(QStringLiteral("Ali.123"));
    f.B_VorodClick();
}

// Whether the program has been asked to end: an event loop then ends at once.
bool quitRequested()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    return loop.exec() != 1;
}

const QString kMsgTmpFilesStay = QStringLiteral(
    "برنامه قادر به حذف فايلهاي موقت مربوط به گزارشات نمي باشد\r\nلطفا تمامي فايلهاي موقت برنامه را پاک کنيد");

} // namespace

class TstMainForm : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;

private slots:
    void initTestCase()
    {
        RegisterForm(QStringLiteral("TFCo_NE"), [](QWidget* o) {
            ++g_coNeShown;
            auto* d = new QDialog(o);
            d->setObjectName(QStringLiteral("FCo_NE"));
            return static_cast<QWidget*>(d);
        });
        RegisterForm(QStringLiteral("TFUnsaved"), [](QWidget* o) { return new Unsaved(o); });
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("mainform"), qxtest::Registered);
        qxtest::DialogScript quiet;
        dm1 = std::make_unique<TFDM1>();
        FDM1 = dm1.get();
        dm1->DataModuleCreate();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
        w->year(QStringLiteral("INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش');"
                               "UPDATE GroupWorks SET GW_STARTDATE = localtimestamp - interval '30 days', GW_ENDDATE = localtimestamp + interval '30 days';"
                               "INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, User_Active, User_IsDelete, "
                               "  Vi_Anbar, Vi_Guys, Vi_Kala, Vi_Acc, Vi_Bank, Vi_Sandogh, Vi_Hazineh, Vi_Daramad) "
                               "VALUES ('5002', 'علی', '%1', crypt('Ali.123', gen_salt('bf', 4)), '100', true, false, "
                               "  'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL');").arg(ScrambledLoginName(QStringLiteral("ali"))));
    }
    void cleanupTestCase()
    {
        w->dbs.Admin().Execute(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                              "WHERE datname = $1 AND usename LIKE 'qxu\\_%'"), {w->yearDb});
        FDM2 = nullptr;
        FDM1 = nullptr;
        dm2.reset();
        dm1.reset();
        w.reset();
        LoginHooks() = {};
        SetSessionValue(&TSession::UserLoginPassword, {});
        ClearSession();
    }
    void cleanup() { sys::Clock::SetReal(); }

    void noCompanyOffersToCreateOne()
    {
        const QString active = FDM0->AcitveDbName;
        FDM0->AcitveDbName.clear();
        qxtest::DialogScript script;
        script.Answer(mrClose).Accept().Answer(mrNo);
        TMainForm f;
        f.FormActivate();
        FDM0->AcitveDbName = active;
        QCOMPARE(g_coNeShown, 1);
        QCOMPARE(script.ShownDialogs().size(), 3);
        QVERIFY(script.Texts().first().startsWith(QStringLiteral("هيچ شرکتي براي برنامه تعريف نشده است")));
        QVERIFY(script.Texts().last().startsWith(QStringLiteral("اطلاعات شرکت مورد نظر به درستي ايجاد شد")));
        QVERIFY(f.FirstActivation);  // no login was asked
        QVERIFY(script.Unexpected().isEmpty());
    }

    void loginThenIdleLockRefusedByUnsavedWork()
    {
        qxtest::DialogScript script;
        // The login, then the import of the default reports into the empty catalogue.
        script.Do(login).Answer(mrClose);
        TMainForm f;
        f.resize(1200, 800);
        f.FormActivate();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(Session().UserCode, QStringLiteral("5002"));
        QVERIFY(!f.FirstActivation);
        QVERIFY(f.LockTimer->Enabled());
        // A second activation asks nothing.
        QCOMPARE(script.LastText(), QStringLiteral("عملیات بروز رسانی گزارشات به درستی انجام شد"));
        f.FormActivate();
        QCOMPARE(script.ShownDialogs().size(), 2);

        // An open screen with unsaved work refuses the automatic lock without a question.
        QWidget* screen = CreateRegisteredForm(QStringLiteral("TFUnsaved"), nullptr);
        f.MdiArea->addSubWindow(screen)->show();
        sys::Clock::SetFixed(QDateTime(QDate(2025, 1, 1), QTime(10, 0)));
        f.LockTimer->Start();
        TMainForm::NoteInput();
        SetCompanyOption(&TCompanyOptions::TimeToLock, 1);
        script.Answer(mrClose);
        sys::Clock::AdvanceSeconds(61);
        QCOMPARE(script.LastText(), QStringLiteral("براي قفل کردن برنامه ، بايد تمامي فرم ها را ببنديد."));
        QCOMPARE(static_cast<Unsaved*>(screen)->asked, 0);
        QCOMPARE(f.MdiArea->subWindowList().size(), 1);
        QVERIFY(FDM1->MSConnection1.Connected());
        // It is not tried again in the same idle stretch.
        const int shown = int(script.ShownDialogs().size());
        sys::Clock::AdvanceSeconds(120);
        QCOMPARE(int(script.ShownDialogs().size()), shown);
        // A lock by hand asks the screen's own question.
        script.Answer(mrClose);
        f.LockAppExecute();
        QCOMPARE(static_cast<Unsaved*>(screen)->asked, 1);
        QCOMPARE(f.MdiArea->subWindowList().size(), 1);
        SetCompanyOption(&TCompanyOptions::TimeToLock, 0);
        f.MdiArea->closeAllSubWindows();
    }

    // A report update at login that fails says so, with the database's own message, and
    // leaves the catalogue as it was; the login itself goes on.
    void failedReportUpdateAtLoginSaysSo()
    {
        w->master(QStringLiteral("DELETE FROM RepItem; CREATE FUNCTION ck_no_items() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN RAISE EXCEPTION 'ck_no_items'; END $$; CREATE TRIGGER ck_no_items BEFORE DELETE ON RepItem "
                                 "FOR EACH STATEMENT EXECUTE FUNCTION ck_no_items()"));
        qxtest::DialogScript script;
        script.Do(login).Answer(mrClose);
        TMainForm f;
        f.resize(1200, 800);
        f.FormActivate();
        w->master(QStringLiteral("DROP TRIGGER ck_no_items ON RepItem; DROP FUNCTION ck_no_items()"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QVERIFY(!f.FirstActivation);
        QVERIFY2(script.LastText().contains(QStringLiteral("ck_no_items")), qPrintable(script.Texts().join(u'|')));
        QVERIFY(!script.Texts().contains(QStringLiteral("عملیات بروز رسانی گزارشات به درستی انجام شد")));
        QCOMPARE(w->masterValue(QStringLiteral("SELECT count(*) FROM RepItem")).toInt(), 0);
    }

    void leavingInOrder()
    {
        qxtest::DialogScript script;
        TMainForm f;
        int backups = 0;
        f.RunBackup = [&] { ++backups; return true; };
        // Outside the active year leaving is refused.
        YearEditable = false;
        script.Answer(mrClose);
        f.ExitAppExecute();
        QCOMPARE(script.LastText(), QStringLiteral("براي خروج از برنامه ، ابتدا به سال مالي فعال رفته و از محيط برنامه خارج شويد"));
        YearEditable = true;
        // A server-side installation offers the backup; Cancel stays.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        script.Answer(mrCancel);
        f.ExitAppExecute();
        QCOMPARE(script.LastText(), QStringLiteral("آيا مي خواهيد از اطلاعات پشتيبان بگيريد ؟"));
        QCOMPARE(backups, 0);
        script.Answer(mrYes);
        f.ExitAppExecute();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(backups, 1);
        // A network client is only asked whether to leave.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkClient);
        script.Answer(mrNo);
        f.ExitAppExecute();
        QCOMPARE(script.LastText(), QStringLiteral("آيا مي خواهيد از برنامه خارج شويد؟"));
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Yes to the backup question writes the year database's dump into the backup folder
    // and says where; a failed dump is said with its cause and the program stays open.
    void backupOnExit_data()
    {
        QTest::addColumn<bool>("dumpWorks");
        QTest::newRow("dump written") << true;
        QTest::newRow("dump fails") << false;
    }
    void backupOnExit()
    {
        QFETCH(bool, dumpWorks);
        qxtest::ClearQuitRequest();
        QVERIFY(FDM1->MSConnection1.Connected());
        QTemporaryDir tmp;
        const QString savedBack = AppPaths().AutoBackPath, savedProgram = TFDM1::PgDumpProgram();
        SetAppPath(&TAppPaths::AutoBackPath, tmp.filePath(QStringLiteral("AutoBack")) + u'/');
        if (!dumpWorks)
            TFDM1::PgDumpProgram() = tmp.filePath(QStringLiteral("no-pg_dump"));
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        YearEditable = true;
        qxtest::DialogScript script;
        script.Answer(mrYes).Answer(mrClose);
        TMainForm f;
        // The backup screen is not built (other tests here may have registered a stand-in).
        f.RunBackup = [&f] { return f.BackupBeforeExit(); };
        f.ExitAppExecute();
        const bool ended = quitRequested();
        qxtest::ClearQuitRequest();
        TFDM1::PgDumpProgram() = savedProgram;
        SetAppPath(&TAppPaths::AutoBackPath, savedBack);
        const QStringList dumps = QDir(tmp.filePath(QStringLiteral("AutoBack"))).entryList(QDir::Files);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.ShownDialogs().size(), 2);
        if (dumpWorks) {
            QCOMPARE(dumps.size(), 1);
            QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("AutoBack/") + dumps.first())).size() > 0);
            QVERIFY2(script.LastText().startsWith(kMsgExitBackupDone), qPrintable(script.LastText()));
            QVERIFY(script.LastText().contains(ui::LeftToRight(tmp.filePath(QStringLiteral("AutoBack/") + dumps.first()))));
            QVERIFY(ended);
        } else {
            QVERIFY(dumps.isEmpty());
            QVERIFY(script.LastText().startsWith(kMsgExitBackupFailed));
            QVERIFY(script.LastText().size() > kMsgExitBackupFailed.size());  // the cause
            QVERIFY(!ended);
        }
    }

    void quittingInOrder_data()
    {
        QTest::addColumn<bool>("filesStay");  // the temporary files cannot be deleted
        QTest::addColumn<bool>("forUpdate");  // the update screen asked to close for the updater
        QTest::newRow("files deleted") << false << false;
        QTest::newRow("files stay") << true << false;
        QTest::newRow("files stay, for an update") << true << true;
    }
    void quittingInOrder()
    {
        QFETCH(bool, filesStay);
        QFETCH(bool, forUpdate);
        qxtest::ClearQuitRequest();  // the leaving above asked to end already
        QTemporaryDir tmp;
        QFile junk(tmp.filePath(QStringLiteral("Rep1.tmp")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.close();
        const QString savedTmp = AppPaths().TmpPath;
        // Nobody can delete the files of the kernel's settings folders.
        SetAppPath(&TAppPaths::TmpPath, filesStay ? QStringLiteral("/proc/sys/kernel/random/") : tmp.path() + u'/');
        const int undeletable = filesStay ? int(QDir(AppPaths().TmpPath).entryList(QDir::Files | QDir::Hidden | QDir::System).size()) : 0;
        TMainForm f;
        for (int i = 0; i < 2; ++i) {
            QMdiSubWindow* s = f.MdiArea->addSubWindow(new QWidget);
            s->setAttribute(Qt::WA_DeleteOnClose);
            s->show();
        }
        f.CloseForUpdate = forUpdate;
        QStringList steps;
        f.StartUpdater = [&] { steps << (quitRequested() ? QStringLiteral("updater after the end") : QStringLiteral("updater")); };
        qxtest::DialogScript script;
        // The temporary files' own messages, one a file, then the exit's.
        const int messages = filesStay ? undeletable + 1 : 0;
        for (int i = 0; i < messages; ++i)
            script.Do([&](QDialog& d) {
                steps << QStringLiteral("message, %1 screens open").arg(f.MdiArea->subWindowList().size());
                d.accept();
            });
        f.QuitProgram();
        steps << (quitRequested() ? QStringLiteral("end") : QStringLiteral("no end"));
        qxtest::ClearQuitRequest();
        SetAppPath(&TAppPaths::TmpPath, savedTmp);

        QStringList want(messages, QStringLiteral("message, 0 screens open"));
        if (forUpdate)
            want << QStringLiteral("updater");
        want << QStringLiteral("end");
        QCOMPARE(steps, want);
        QVERIFY(script.Unexpected().isEmpty());
        if (filesStay) {
            QVERIFY(undeletable > 0);
            QCOMPARE(script.Texts().last(), kMsgTmpFilesStay);
        } else {
            QVERIFY(!junk.exists());
        }
        // The window now closes without another question.
        QVERIFY(f.close());
        QVERIFY(script.Unexpected().isEmpty());
    }

    void hintsShowInPanelZero()
    {
        qxtest::DialogScript script;  // none expected
        TMainForm f;
        f.FirstActivation = false;  // showing activates the window: no login here
        f.show();
        // An item with a hint, under the mouse in a menu opened from the menu bar.
        QMenu* menu = f.menuBar()->actions().first()->menu();
        QVERIFY(menu);
        QAction* item = menu->addAction(QStringLiteral("پشتيبان گيري"));
        item->setStatusTip(QStringLiteral("پشتيبان گيري از اطلاعات"));
        f.menuBar()->setActiveAction(menu->menuAction());
        QVERIFY(menu->isVisible());
        menu->setActiveAction(item);
        QCOMPARE(f.StatusPanel[0]->text(), QStringLiteral("پشتيبان گيري از اطلاعات"));
        menu->hide();

        // A control with a hint on a screen in the work area: the mouse enters and leaves it.
        auto* screen = new QWidget;
        auto* button = new QPushButton(QStringLiteral("ثبت"), screen);
        button->setStatusTip(QStringLiteral("ثبت سند جاري"));
        f.MdiArea->addSubWindow(screen)->show();
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(f.StatusPanel[0]->text(), QStringLiteral("ثبت سند جاري"));
        QVERIFY(f.statusBar()->currentMessage().isEmpty());  // not the bar's own message over the panels
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QVERIFY(f.StatusPanel[0]->text().isEmpty());
        f.MdiArea->closeAllSubWindows();

        // A control with a hint on a dialog, a window of its own.
        QDialog dialog(&f);
        auto* confirm = new QPushButton(QStringLiteral("تاييد"), &dialog);
        confirm->setStatusTip(QStringLiteral("تاييد و ثبت"));
        QEnterEvent enterDialog(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(confirm, &enterDialog);
        QCOMPARE(f.StatusPanel[0]->text(), QStringLiteral("تاييد و ثبت"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

QX_TEST_CLASS(TstMainForm)
#include "tst_mainform.moc"
