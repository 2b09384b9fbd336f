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
// Writes: a command opens its dialog and hands the record to Run with a declared
// operation (UOperation.h); Run reads the list again, comes back to the row, refreshes
// the shared copies and shows the operation's closing message.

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
    // Rows for which the test holds are drawn on the deleted colours.
    void SetDeletedRowTest(std::function<bool(const db::DataSet& ds, int viewRow)> test);
    // Another command button beside the standard ones.
    QPushButton* AddButton(const QString& caption);
    // The details page's own layout area.
    QWidget* DetailArea() const { return Tb_Detail; }

    void ShowListPage();
    void ShowDetailPage();
    bool OnDetailPage() const;

    // The right a command needs: its button and key follow it, and the command refuses
    // with the refusal's message while it does not hold.
    void SetRight(Command c, std::function<bool()> allowed, TRefusal refusal = TRefusal::Operation);
    // Runs the command as its button and key do: refused without its right.
    void RunCommand(Command c);
    // Turns the buttons and keys on and off by the rights (also done on every showing).
    void ApplyRights();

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

    // The commands; each list screen implements the ones it offers.
    virtual void NewRecord() {}
    virtual void EditRecord() {}
    virtual void DeleteRecord() {}
    virtual void RefreshList();
    // Reads the list again from its first row; a database error is logged and shown.
    void OpenList();
    virtual void PrintList() {}
    // Fills the details page from the current row (called when it is shown).
    virtual void ShowDetails() {}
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
    struct Right {
        std::function<bool()> allowed;
        TRefusal refusal = TRefusal::Operation;
    };
    bool allowed(Command c) const;
    QHash<int, Right> rights_;
    QHash<int, QList<QObject*>> triggers_;  // the button and the key of each command
    QHBoxLayout* buttons_;
    QString searchField_;
    db::DataSet* ds_ = nullptr;
    QString keyField_;
    bool fitted_ = false;
};
