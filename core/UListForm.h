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
// Writes: the declared commands of core/UCommandForm.h (New, Edit and Delete, and the
// screen's own), with their buttons and keys here.

#include "core/UCommandForm.h"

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

// The row an edit looks for again: its table and key column (program text, never a
// user's), the key compared as an integer or as text.
struct TRowKey {
    const char* table;
    const char* column;
    bool integer = false;
};
// FindAgain by the row's key: counts the rows of `row.table` whose `row.column` is `key`.
bool FindAgain(const QString& who, const TRowKey& row, const QString& key, const QString& goneMessage);


class TListForm : public TCommandForm {
    Q_OBJECT
public:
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
    // A caption-and-value row of the details page, filled from the current row when the
    // page is shown (the field's text, or what `shown` makes of its value).
    void AddDetail(const QString& caption, const QString& field, std::function<QString(const QVariant&)> shown = {});
    // The details page's own layout area.
    QWidget* DetailArea() const { return Tb_Detail; }

    void ShowListPage();
    void ShowDetailPage();
    bool OnDetailPage() const;

    // The right a command needs (TCommandForm::SetRight); the export right governs the
    // grid's export commands.
    void SetRight(int c, std::function<bool()> allowed, TRefusal refusal = TRefusal::Operation);
    // Empties the search box and gives it the focus.
    void FocusSearch();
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
    void RowChanged() override;

private:
    struct Detail {
        QLabel* label;
        QString field;
        std::function<QString(const QVariant&)> shown;
    };
    QList<Detail> details_;
    QHBoxLayout* buttons_;
    QString searchField_;
    bool fitted_ = false;
};
