#pragma once
// The base of every list screen: a list page (search box over a grid) and a details page,
// and the commands F2 new, F3 delete, F4 edit, F5 refresh, Ctrl+P print, Esc back (from the
// details page to the list, from the list out of the screen). The search box moves the grid
// to the first row whose search field begins with the text typed; Enter and Down move on
// into the grid. Ctrl+S on the details page confirms what it shows (ConfirmDetails).
// Deleted rows can be drawn apart; the grid's menu offers exports and layouts. A list
// screen shown as a window of its own opens wide enough for its grid's designed columns and
// tall enough for a page of rows, within the screen (ui::ShowWhole).
//
// Rights: each command may take a predicate (SetRight); while it is false the command's
// button and key are off, and the command, however it is reached, is refused with the
// operation refusal (or the screen refusal). The export predicate governs the grid's
// export commands.
//
// Writes: New, Edit and Delete are declared (SetCommand): the operation, the confirm
// text, the dialog and the checks. The base then carries the flow: the guard (a row,
// the right), the check that the row is still there (the list is read again; a row gone
// meanwhile is told), the checks, the confirm, the dialog, the operation (a refused save
// shows the dialog again with what was typed, the focus on the box the refusal is about),
// the list read again and the row found. One place (UpdateActions) turns each command's
// button and key on and off by the selection and the right. A screen may still write a
// command itself (override NewRecord, EditRecord, DeleteRecord) and hand its record to
// Run. The list watches the tables its operations change (core/UChanges.h) and reads
// itself again when another screen announces one.

#include "core/UAccess.h"
#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QHBoxLayout;
namespace grid {
class GridView;
}

class TEditDialog;

// A name or code box that filters the loaded rows of a dataset by the search pattern of
// its text (ApplyPatternFilter) as it changes; Enter or Down moves to the grid, Del empties
// the box. The field may change (the picker's boxes filter other columns on each page).
class TPatternBox : public QObject {
    Q_OBJECT
public:
    TPatternBox(QLineEdit* box, QWidget* grid, QObject* parent);
    void SetTarget(db::DataSet* ds, const QString& field);
    void SetGrid(QWidget* grid) { grid_ = grid; }
    void Apply();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* box_;
    QWidget* grid_;
    db::DataSet* ds_ = nullptr;
    QString field_;
};

// An edit's second look: whether the row is still there (`countSql` counts it by the key
// bound as $1); when it is gone, `goneMessage` is shown. False too after a database error
// (logged and shown under `who`).
bool FindAgain(const QString& who, const QString& countSql, const QString& key, const QString& goneMessage);


// What happens after a dialog's OK, before the operation runs.
enum class TAfterDialog { Go, Again, Stop };

// A declared list command: what New, Edit or Delete does.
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
};

class TListForm : public TQxForm {
    Q_OBJECT
public:
    enum Command { CmdNew = 1, CmdEdit = 2, CmdDelete = 4, CmdPrint = 8, CmdRefresh = 16, CmdExport = 32 };

    explicit TListForm(QWidget* parent = nullptr, int commands = CmdNew | CmdEdit | CmdDelete | CmdRefresh);

    QTabWidget* PageControl;
    QWidget* Tb_List;
    QWidget* Tb_Detail;
    QLabel* L_Search;
    QLineEdit* E_Search;
    grid::GridView* Grid;
    QPushButton* B_New;
    QPushButton* B_Edit;
    QPushButton* B_Delete;
    QPushButton* B_Print;
    QPushButton* B_Back;

    // The list's dataset and the field the search box looks in. With a key field the list
    // is read again on a refresh and comes back to the row of the same key.
    void SetListDataSet(db::DataSet* ds, const QString& keyField = {});
    void SetSearchField(const QString& field, const QString& caption);
    db::DataSet* ListDataSet() const { return ds_; }
    const QString& KeyField() const { return keyField_; }
    // Rows for which the test holds are drawn on the deleted colours.
    void SetDeletedRowTest(std::function<bool(const db::DataSet& ds, int viewRow)> test);
    // Another command button beside the standard ones.
    QPushButton* AddButton(const QString& caption);
    // A caption-and-value row of the details page, filled from the current row when the
    // page is shown (the field's text, or what `shown` makes of its value).
    void AddDetail(const QString& caption, const QString& field, std::function<QString(const QVariant&)> shown = {});
    // The details page's own layout area.
    QWidget* DetailArea() const { return Tb_Detail; }

    void ShowListPage();
    void ShowDetailPage();
    bool OnDetailPage() const;

    // The right a command needs: its button and key follow it, and the command refuses
    // with the refusal's message while it does not hold.
    void SetRight(Command c, std::function<bool()> allowed, TRefusal refusal = TRefusal::Operation);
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
    // Edit or delete stays on without a row and says this text instead (an empty list's
    // "داده اي براي حذف وجود ندارد.").
    void SetEmptyText(Command c, const QString& text);
    // Runs the command as its button and key do: refused without its right.
    void RunCommand(Command c);
    // Turns each command's button and key on and off by the selection (edit and delete
    // want a row) and the right; done on every showing and after each move of the row.
    void UpdateActions();
    void ApplyRights() { UpdateActions(); }
    // Declares a command's flow (see above).
    void SetCommand(Command c, TListCommand cmd);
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
    // Empties the search box and gives it the focus.
    void FocusSearch();
    // Runs the operation, then reads the list again, comes back to the current row (after
    // a success, to the record's `locate` field), runs the operation's refresh, redisplays
    // the details page and shows its closing message after a success.
    TOpResult Run(const TOperation& op, const TRecord& rec);

    // The commands: the declared flow (SetCommand), or the screen's own.
    virtual void NewRecord() { runDeclared(CmdNew); }
    virtual void EditRecord() { runDeclared(CmdEdit); }
    virtual void DeleteRecord() { runDeclared(CmdDelete); }
    virtual void RefreshList();
    // Reads the list again from its first row; a database error is logged and shown.
    void OpenList();
    virtual void PrintList() {}
    // Fills the details page from the current row (called when it is shown).
    virtual void ShowDetails();
    // Ctrl+S on the details page: the screens whose details page edits confirm here.
    virtual void ConfirmDetails() {}
    virtual void Back();

    static QColor DeletedBackground() { return QColor(255, 202, 228); }
    static QColor DeletedText() { return QColor(128, 0, 0); }

protected:
    // On the first showing: the list page with an empty, focused search box.
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void runDeclared(Command c);
    void reread(const QString& key);
    // Reads the list again and says whether the row of the key is still there (told when
    // it is not).
    bool stillThere();
    bool hasRow() const;
    struct Right {
        std::function<bool()> allowed;
        TRefusal refusal = TRefusal::Operation;
    };
    bool allowed(Command c) const;
    QHash<int, Right> rights_;
    QHash<int, TListCommand> commands_;
    QHash<int, QString> emptyTexts_;
    bool running_ = false;
    struct Detail {
        QLabel* label;
        QString field;
        std::function<QString(const QVariant&)> shown;
    };
    QList<Detail> details_;  // an operation of this list runs: its own announcements are not read
    QHash<int, QList<QObject*>> triggers_;  // the button and the key of each command
    QHBoxLayout* buttons_;
    QString searchField_;
    db::DataSet* ds_ = nullptr;
    QString keyField_;
    bool fitted_ = false;
};
