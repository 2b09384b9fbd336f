#pragma once
// The declared commands of a screen over a dataset, which the list base (TListForm) and its
// tree variant (TTreeListForm) share. New, Edit and Delete are declared (SetCommand): the
// operation, the confirm text, the dialog and the checks; a screen's own command (a second
// kind of new, a membership window) is declared the same way under a number from CmdOwn
// on, or as an action (SetAction). The base then carries the flow: the guard (a row, the
// right), the check that the row is still there (the list is read again; a row gone
// meanwhile is told), the checks, the confirm, the dialog, the operation (a refused save
// shows the dialog again with what was typed, the focus on the box the refusal is about),
// the list read again and the row found. One place (UpdateActions) turns each command's
// buttons and keys on and off by the selection and the right. A screen may still write a
// command itself (override NewRecord, EditRecord, DeleteRecord) and hand its record to
// Run. The list watches the tables its operations change (core/UChanges.h) and reads
// itself again when another screen announces one.
//
// Rights: each command may take a predicate (SetRight); while it is false the command's
// buttons and keys are off, and the command, however it is reached, is refused with the
// operation refusal (or the screen refusal).

#include "core/UAccess.h"
#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <functional>

class QKeyEvent;
class QKeySequence;
class QPushButton;
class QShortcut;
class TEditDialog;

// What happens after a dialog's OK, before the operation runs.
enum class TAfterDialog { Go, Again, Stop };

// A declared list command: what New, Edit or Delete (or a screen's own command) does.
struct TListCommand {
    const TOperation* op = nullptr;
    // The dialog that edits the record (none: the record goes to the operation as it is).
    std::function<TEditDialog*(QWidget* owner)> dialog{};
    QString title{};    // the dialog's title
    QString confirm{};  // asked before the work (a delete)
    // The current record's checks before the confirm (edit, delete); false stops silently
    // or after the check's own message.
    std::function<bool(const TRecord&)> guard{};
    // The checks after the confirm; false stops (the check showed its message).
    std::function<bool(const TRecord&)> check{};
    // Makes the dialog ready (its lookups, a proposed code) and completes the record; a
    // database error stops the command, logged and shown.
    std::function<void(TRecord&, TEditDialog&)> prepare{};
    // After the dialog's OK: go on, show the dialog again, or stop.
    std::function<TAfterDialog(TRecord&, TEditDialog&)> confirmed{};
    // Runs when the command ends, whichever way.
    std::function<void()> after{};
    // A refused save shows the dialog again with what was typed; with againOnField only a
    // refusal about one of its boxes does (a name already taken), and any other refusal
    // ends the command after its message.
    bool againOnField = false;
    // A screen's own command that works on the current row (edit and delete always do):
    // off without one, and the row is looked for again before it runs.
    bool needsRow = false;
    // Starts from the current row's record (edit and delete always do; a new row starts
    // empty otherwise).
    bool fromRow = false;
    // The record the command starts from in place of the list's current row (a row of a
    // details grid under the list); its guard says when there is none.
    std::function<TRecord()> record{};
    // After the dialog's OK the list is read again and, when the row is gone (another user
    // deleted it while the dialog was open), this text is shown and nothing is written (a
    // change by a statement, which would find no row and still succeed).
    QString goneAfterDialog{};
    // Runs when the dialog is left without its OK (the shared lists read again, say).
    std::function<void()> cancelled{};
    // Runs after a successful run, once the list was read again (a row found by its name).
    std::function<void(const TRecord&, const TOpResult&)> succeeded{};
};

class TCommandForm : public TQxForm {
    Q_OBJECT
public:
    // A screen's own commands take the numbers from CmdOwn on (CmdOwn, CmdOwn << 1, ...).
    enum Command { CmdNew = 1, CmdEdit = 2, CmdDelete = 4, CmdPrint = 8, CmdRefresh = 16, CmdExport = 32, CmdOwn = 64 };

    explicit TCommandForm(QWidget* parent = nullptr);

    // The list's dataset. With a key field the list is read again on a refresh and comes
    // back to the row of the same key.
    void SetListDataSet(db::DataSet* ds, const QString& keyField = {});
    db::DataSet* ListDataSet() const { return ds_; }
    const QString& KeyField() const { return keyField_; }

    // A button that runs the command (and follows its right and row); a key that does.
    QPushButton* CommandButton(int c, const QString& caption, const char* name);
    QShortcut* CommandKey(int c, const QKeySequence& key);
    // The command keys pressed in the widget (a tree, a grid) run their commands even while
    // the window is not the active one (a message box just closed), as its shortcuts do.
    void TakeKeysFrom(QWidget* w);
    // An existing button or key (QPushButton, QShortcut) of the command.
    void AddTrigger(int c, QObject* trigger);
    // The command's first button (null without one), and whether it says a text without a
    // row (SetEmptyText): for the checks that walk every list screen.
    QPushButton* ButtonOf(int c) const;
    bool SaysWhenEmpty(int c) const { return emptyTexts_.contains(c); }

    // The right a command needs: its buttons and keys follow it, and the command refuses
    // with the refusal's message while it does not hold.
    void SetRight(int c, std::function<bool()> allowed, TRefusal refusal = TRefusal::Operation);
    // New, edit and delete by a screen's create, edit and delete rights (and `also`, a
    // condition of the company: the data come from the centre, say).
    template <class Set>
    void SetRights(const Set& rights, std::function<bool()> also = {}, TRefusal refusal = TRefusal::Operation)
    {
        const auto right = [&rights, also](auto member) {
            return [&rights, also, member] { return (!also || also()) && rights.Has(member); };
        };
        SetRight(CmdNew, right(TI_Create), refusal);
        SetRight(CmdEdit, right(TI_Edit), refusal);
        SetRight(CmdDelete, right(TI_Delete), refusal);
    }
    // A command that wants a row stays on without one and says this text instead (an
    // empty list's "داده اي براي حذف وجود ندارد.").
    void SetEmptyText(int c, const QString& text);
    // Runs the command as its button and key do: refused without its right.
    void RunCommand(int c);
    // Turns each command's buttons and keys on and off by the selection (edit, delete and
    // the commands that need a row want one) and the right; done on every showing and
    // after each move of the row.
    void UpdateActions();
    void ApplyRights() { UpdateActions(); }
    // Declares a command's flow (see above).
    void SetCommand(int c, TListCommand cmd);
    // A command that runs a routine of its own (after the right and, with `needsRow`, the
    // row and the check that it is still there): a screen's own, or a new, edit or delete
    // whose flow the screen writes.
    void SetAction(int c, std::function<void()> run, bool needsRow = false);
    // The usual three: new and edit in the dialog (titled by its SetTitles), delete after
    // the question.
    template <class Dialog>
    void SetRecordCommands(const TOperation& create, const TOperation& change, const TOperation& remove, const QString& confirm)
    {
        const auto dialog = [](QWidget* owner) -> TEditDialog* { return new Dialog(owner); };
        SetCommand(CmdNew, {.op = &create, .dialog = dialog});
        SetCommand(CmdEdit, {.op = &change, .dialog = dialog});
        SetCommand(CmdDelete, {.op = &remove, .confirm = confirm});
    }
    // Reads the list again when one of the tables is announced changed.
    void WatchTables(const QStringList& tables);

    // The current row as a record (empty without one), and its key field's value (empty
    // text without one).
    TRecord CurrentRecord() const;
    QString CurrentKey() const;
    // Runs the operation, then reads the list again, comes back to the current row (after
    // a success, to the `locate` field of the operation's outputs or of the record),
    // redisplays what shows the row and shows the operation's closing message after a
    // success.
    TOpResult Run(const TOperation& op, const TRecord& rec);

    // The commands: the declared flow (SetCommand), or the screen's own.
    virtual void NewRecord() { runDeclared(CmdNew); }
    virtual void EditRecord() { runDeclared(CmdEdit); }
    virtual void DeleteRecord() { runDeclared(CmdDelete); }
    virtual void RefreshList();
    // Reads the list again from its first row; a database error is logged and shown.
    void OpenList();
    virtual void PrintList() {}

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // A command key that reaches the window itself runs its command: one from a box that
    // does not use it, or one pressed while the window's shortcuts are not live (not shown,
    // not the active window).
    void keyPressEvent(QKeyEvent* e) override;
    // Moves to the row of the key (a tree also shows it); whether it is there.
    virtual bool LocateKey(const QVariant& key);
    // After a command's run: what shows the current row is shown again (a details page).
    virtual void RowChanged() {}
    bool HasRow() const;
    void runDeclared(int c);
    // Runs the command whose key was pressed (as its shortcut would, when it is on); whether
    // the key is a command's. A key whose shortcut belongs to a part of the window counts
    // only when pressed within that part (`from`, else the focus).
    bool RunKey(const QKeyEvent* k, const QWidget* from = nullptr);

private:
    void reread(const QString& key);
    // Reads the list again and says whether the row of the key is still there (told when
    // it is not).
    bool stillThere();
    bool needsRow(int c) const;
    struct Right {
        std::function<bool()> allowed;
        TRefusal refusal = TRefusal::Operation;
    };
    struct Action {
        std::function<void()> run;
        bool needsRow = false;
    };
    bool allowed(int c) const;
    QHash<int, Right> rights_;
    QHash<int, TListCommand> commands_;
    QHash<int, Action> actions_;
    QHash<int, QString> emptyTexts_;
    bool running_ = false;  // an operation of this list runs: its own announcements are not read
    QHash<int, QList<QObject*>> triggers_;  // the buttons and the keys of each command
    QList<QObject*> keyed_;                 // the widgets whose keys run the commands
    db::DataSet* ds_ = nullptr;
    QString keyField_;
};
