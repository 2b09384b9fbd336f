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
namespace sys {
class Timer;
}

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

    // Whole seconds since the last keyboard or mouse input to the program.
    static int IdleSeconds();
    // Notes input now (the idle clock starts again).
    static void NoteInput();

    // The main window's exception handler: memory faults get their Persian message and a
    // log line; true when it handled the exception.
    static bool ApplicationEvents1Exception(const std::exception& e);

    // Hooks filled by the folders that own them (backup at exit, the updater).
    std::function<void()> RunBackup;
    std::function<void()> StartUpdater;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void addOwnActions();
    void wireLogin();
    std::unique_ptr<TActionDispatcher> actions_;
    TIdleLock idleLock_;
    bool quitting_ = false;
    bool shownOnce_ = false;
    bool activating_ = false;
};

extern TMainForm* MainForm;
