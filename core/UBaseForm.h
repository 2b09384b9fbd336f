#pragma once
// What every screen shares: the lock protocol on closing, the company's grid style on
// creation, Enter to the next box; and the create-and-edit dialog frame (Ctrl+S confirms,
// Esc cancels) with its field map: the dialog takes a record in and gives a record out,
// and never talks to the database about it (the list screen runs the operation).
//
// The lock protocol: while the main window locks the program after idle time
// (LockState().AutoLock), a screen with unsaved work refuses to close without asking and
// clears LockState().CanBeLock, and the lock is refused; during a lock by hand the screen
// asks its usual question.

#include "core/URecord.h"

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
    // Closes the screen and, when it stands in a child window of the main window, that
    // window too; nothing more when the screen refused to close (work it would lose).
    void CloseScreen();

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
// OK when it passes; cancel "انصراف    Esc"; Enter moves to the next box. Fields binds
// its boxes to columns (URecord.h); Edit shows a record and gives it back changed:
//
//   TRecord r = TRecord::FromRow(MsGroups);
//   if (dlg.Edit(r)) Run(kEditGroup, r);
class TEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TEditDialog(QWidget* parent = nullptr);

    QPushButton* B_Ok;
    QPushButton* B_Cancel;
    // The row of the two buttons, for the dialog's layout.
    QWidget* ButtonRow() const { return buttons_; }

    // The boxes and the columns they show. A dialog with a column that no box shows as it
    // is (a name kept scrambled, the codes a tree ticks) adds it in its own Load and Store.
    TFieldMap Fields;
    virtual void Load(const TRecord& r) { Fields.Load(r); }
    virtual void Store(TRecord& r) const { Fields.Store(r); }
    // Loads the record, shows the dialog modally and, when it is confirmed, stores the
    // boxes back into the record: true then.
    bool Edit(TRecord& r);

    // The entries' checks; false keeps the dialog open (the check showed its message).
    virtual bool Validate() { return true; }
    void Confirm();
    // A check's refusal: its message, the focus on the box it is about (none when null); false.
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
