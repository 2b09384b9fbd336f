#pragma once
// The base of every list screen: a list page (search box over a grid) and a details page,
// and the commands F2 new, F3 delete, F4 edit, F5 refresh, Ctrl+P print, Esc back (from the
// details page to the list, from the list out of the screen). The search box moves the grid
// to the first row whose search field begins with the text typed; Enter and Down move on
// into the grid. Ctrl+S on the details page confirms what it shows (ConfirmDetails).
// Deleted rows can be drawn apart; the grid's menu offers exports and layouts.

#include "core/UBaseForm.h"
#include "platform/db/DataSet.h"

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
    enum Command { CmdNew = 1, CmdEdit = 2, CmdDelete = 4, CmdPrint = 8, CmdRefresh = 16 };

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
    void Back();

    static QColor DeletedBackground() { return QColor(255, 202, 228); }
    static QColor DeletedText() { return QColor(128, 0, 0); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QHBoxLayout* buttons_;
    QString searchField_;
    db::DataSet* ds_ = nullptr;
    QString keyField_;
};
