#pragma once
// What every screen shares: the lock protocol on closing, the company's grid style on
// creation, Enter to the next box; and the create-and-edit dialog frame (Ctrl+S confirms,
// Esc cancels).
//
// The lock protocol: while the main window locks the program after idle time
// (LockState().AutoLock), a screen with unsaved work refuses to close without asking and
// clears LockState().CanBeLock, and the lock is refused; during a lock by hand the screen
// asks its usual question.

#include <QDialog>
#include <QWidget>

class QPushButton;

struct TLockState {
    bool AutoLock = false;
    bool CanBeLock = true;
};
TLockState& LockState();

class TQxForm : public QWidget {
    Q_OBJECT
public:
    explicit TQxForm(QWidget* parent = nullptr);

    int HelpContext = 0;
    // Work the screen would lose by closing.
    virtual bool HasUnsavedWork() const { return false; }
    // The screen's own question before losing unsaved work; true lets it close.
    virtual bool AskToClose() { return true; }

protected:
    // Runs once, when the screen is first shown (after the grid style was applied).
    virtual void FormShow() {}
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool shown_ = false;
};

// The frame of the "_NE" dialogs: confirm "تأييد    Ctrl+S" runs Validate() and closes with
// OK when it passes; cancel "انصراف    Esc"; Enter moves to the next box.
class TEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TEditDialog(QWidget* parent = nullptr);

    QPushButton* B_Ok;
    QPushButton* B_Cancel;
    // The row of the two buttons, for the dialog's layout.
    QWidget* ButtonRow() const { return buttons_; }

    // The entries' checks; false keeps the dialog open (the check showed its message).
    virtual bool Validate() { return true; }
    void Confirm();
    // A check's refusal: its message, the focus on the box it is about; false.
    static bool Refuse(QWidget* box, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buttons_;
    bool shown_ = false;
};

// Applies the company's default grid style sheet to every grid of a form (nothing when
// the company has none).
void ApplyDefaultGridStyle(QWidget* form);
