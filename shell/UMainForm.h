#pragma once
// TMainForm: the program's only top-level window and the MDI parent of every screen: its
// creation, the placement of new child screens, leaving the program, locking it (by hand
// and after idle time), and the errors no screen handled.

#include "shell/UActionDispatch.h"
#include "shell/UIdleLock.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QMdiArea;
class TNotices;
namespace sys {
class Timer;
}
namespace media {
class SoundPlayer;
}
namespace net {
class IService;
}

// The backup at exit, while the backup screen is not built.
inline const QString kMsgExitBackupDone =
    QStringLiteral("پشتيبان گيري از اطلاعات به درستي انجام شد.\r\nفايل پشتيبان: ");
inline const QString kMsgExitBackupFailed =
    QStringLiteral("پشتيبان گيري از اطلاعات انجام نشد و برنامه بسته نشد.\r\nعلت: ");
inline const QString kMsgExitBackupNoConnection = QStringLiteral("ارتباط با پايگاه داده سال مالي برقرار نيست.");

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    QMdiArea* MdiArea;
    QLabel* StatusPanel[3];
    QLabel* IM_Logo;
    QLabel* RzLabel1;   // company name
    QLabel* RzLabel2;   // fiscal-year name
    QWidget* munRight;  // the right-hand tile panel
    sys::Timer* LockTimer;
    bool CloseForUpdate = false;
    bool FirstActivation = true;

    TActionDispatcher& Actions() { return *actions_; }

    void FormCreate();
    void FormResize();
    void ManageTheDisplayOfForms(QWidget* form) { actions_->ManageTheDisplayOfForms(form); }
    // Leaving: refused outside the active year; the questions by installation role.
    void ExitAppExecute();
    // The last steps of leaving; returns after the event loop was asked to end.
    void QuitProgram();
    // Asks every open MDI child, in order, to close; true when all closed.
    bool CloseAllChildForms();
    void ShowHintInStatusBar(const QString& hint);
    // The first activation: a company to create, or the login and what follows it.
    void FormActivate();
    // Closes every screen and asks for the login again (by hand, or after idle time).
    void LockAppExecute();
    void LockTimerTimer();
    // Asks the update service for newer versions and writes them into the local update
    // table; true when it offered at least one.
    bool CheckForUpdates();
    // The first activation's last checks: the local update file, the internet, the update
    // service (advertisements, then the update offer); a status text when one fails.
    void UpdateCheckOnActivation();

    // Whole seconds since the last keyboard or mouse input to the program.
    static int IdleSeconds();
    // Notes input now (the idle clock starts again).
    static void NoteInput();

    // The main window's exception handler: memory faults get their Persian message and a
    // log line; true when it handled the exception.
    static bool ApplicationEvents1Exception(const std::exception& e);

    // The backup of the exit question's Yes: true when it was made (the program then
    // ends), false when it failed (shown; the program stays open). By default the backup
    // screen when it is built, else BackupBeforeExit.
    std::function<bool()> RunBackup;
    // The automatic backup's dump of the year database into the backup folder; says
    // where it was written, or why it failed.
    bool BackupBeforeExit();
    // Hooks filled by the folders that own them (the updater).
    std::function<void()> StartUpdater;
    // The advertisements of the main window, loaded when the update service answers.
    std::function<void()> LoadAdvertisements;
    // The update service's proxy of the last update check.
    std::unique_ptr<net::IService> UpdService;
    // The notices of the right-hand panel (web invoices, advertisements) and the notice
    // operations.
    TNotices* Notices = nullptr;
    // Plays the reminders' sounds.
    media::SoundPlayer* MediaPlayer = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void addOwnActions();
    void wireLogin();
    void wireAssistants();
    // A new proxy of the update service at its set address (kept in UpdService).
    net::IService* updateService();
    std::unique_ptr<TActionDispatcher> actions_;
    TIdleLock idleLock_;
    bool quitting_ = false;
    bool shownOnce_ = false;
    bool activating_ = false;
};

extern TMainForm* MainForm;
