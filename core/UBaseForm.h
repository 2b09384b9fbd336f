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
#include <functional>

class QFormLayout;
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
    // Every close of a screen does the same (close() too, Esc in any screen): no empty
    // child window stays behind.
    void CloseScreen();

protected:
    // Runs once, when the screen is first shown (after the grid style was applied).
    virtual void FormShow() {}
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool shown_ = false;
    bool closing_ = false;
};

// The Latin boxes (ui::LatinEdit) switch the keyboard to the English layout while they
// have the focus, from the first screen on: done once, by every screen base.
void InstallLatinLayoutSwitch();

// Gives a window that was just shown the keyboard: it is activated (its child window of
// the main window too) and, when nothing in it has the focus, its first box takes it.
void TakeKeyboard(QWidget* w);

// A dialog of its own layout (no field map): the first time it is shown, after Qt's own
// showing, the company's grid style is applied and FormShow runs.
class TQxDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // Runs once, when the dialog is first shown (after the grid style was applied).
    virtual void FormShow() {}
    bool WasShown() const { return shown_; }
    void showEvent(QShowEvent* e) override;

private:
    bool shown_ = false;
};

// The frame of the "_NE" dialogs: confirm "تأييد    Ctrl+S" runs Validate() and closes with
// OK when it passes; cancel "انصراف    Esc"; Enter moves to the next box. Fields binds
// its boxes to columns (URecord.h); Edit shows a record and gives it back changed:
//
//   Row("نام واحد :", "Name", E_Name, TFieldKind::Text);
//   TRecord r = TRecord::FromRow(MsGroups);
//   if (dlg.Edit(r)) Run(kEditGroup, r);
//
// A list's declared command (TListCommand) shows the dialog again after a refused save,
// with what was typed and the focus on the refused box (FocusField).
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
    // A caption-and-box row of the dialog's form, its box bound to the column: the dialog's
    // rows are declared beside its field map. The first row lays the dialog out: the form
    // and the button row under it.
    template <class Box>
    Box* Row(const QString& caption, const QString& column, Box* box, TFieldKind kind)
    {
        putRow(caption, box);
        Fields.Add(column, box, kind);
        return box;
    }
    // The same across the whole width of the form (a radio group of its own, a note).
    template <class Box>
    Box* WideRow(const QString& column, Box* box, TFieldKind kind)
    {
        putRow({}, box, true);
        Fields.Add(column, box, kind);
        return box;
    }
    // A row of the form that is no column (a check box beside no caption, a note across
    // the form when wide).
    void AddRow(const QString& caption, QWidget* w, bool wide = false) { putRow(caption, w, wide); }
    QFormLayout* Form();
    // Rows go into this form from now on (a page of a dialog with pages).
    void RowsInto(QFormLayout* form) { form_ = form; }
    // The titles a list's new and edit commands show the dialog with.
    void SetTitles(const QString& onNew, const QString& onEdit)
    {
        NewTitle = onNew;
        EditTitle = onEdit;
    }
    QString NewTitle, EditTitle;
    // Esc and cancel ask before leaving while the box holds typed text (No keeps the dialog).
    void AskOnLeave(QWidget* box) { leaveBox_ = box; }
    // The same while the condition holds (a choice made in a drop-down).
    void AskOnLeave(std::function<bool()> entered) { leaveWhen_ = std::move(entered); }
    // Esc and cancel: closes unless the leaving question keeps the dialog.
    void Leave();
    // Esc alone closes the dialog with mrAbort, asking first (a warning, Yes or No) while
    // `typed` holds; No keeps the dialog. The cancel button still closes without asking.
    void AskOnEscape(std::function<bool()> typed) { escapeTyped_ = std::move(typed); }
    // The box the dialog gives the focus on showing (the first box when none is given).
    void SetFirstBox(QWidget* box) { first_ = box; }
    // The focus on the column's box when the dialog is shown again (a refused save).
    void FocusField(const QString& column);
    virtual void Load(const TRecord& r) { Fields.Load(r); }
    virtual void Store(TRecord& r) const { Fields.Store(r); }
    // Loads the record, shows the dialog modally and, when it is confirmed, stores the
    // boxes back into the record: true then.
    bool Edit(TRecord& r);

    // A box that must not be left empty (checked on its page only), refused with the message
    // before Validate runs.
    void Require(QWidget* box, const QString& message) { required_.push_back({box, message}); }
    // The entries' checks; false keeps the dialog open (the check showed its message).
    virtual bool Validate() { return true; }
    void Confirm();
    // A check's refusal: its message, the focus on the box it is about (none when null); false.
    static bool Refuse(QWidget* box, const QString& text);

protected:
    // Runs once, at the end of the dialog's first showing (after its first box took the
    // focus).
    virtual void FormShow() {}
    // From the start of the first showing on (FormShow sees it true).
    bool WasShown() const { return shown_; }
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void putRow(const QString& caption, QWidget* w, bool wide = false);
    QWidget* buttons_;
    QFormLayout* form_ = nullptr;
    QWidget* first_ = nullptr;
    QWidget* again_ = nullptr;  // the box of a refused field, for the next showing
    QList<std::pair<QWidget*, QString>> required_;
    QWidget* leaveBox_ = nullptr;
    std::function<bool()> leaveWhen_;
    std::function<bool()> escapeTyped_;
    bool shown_ = false;
};

// Applies the company's default grid style sheet to every grid of a form (nothing when
// the company has none).
void ApplyDefaultGridStyle(QWidget* form);
