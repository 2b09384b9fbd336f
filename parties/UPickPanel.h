#pragma once
// A picking panel laid over a window: a caption, search boxes above a grid of the rows to
// choose from, and the buttons "انتخاب" and "بازگشت". While it is open the window's other
// parts are disabled. Each box filters the grid as its text changes, without regard to
// case, by the shared search pattern (MakeSearchPattern with "*" before and after); the
// boxes' filters hold together. Enter in a box (and Down, unless it was given another
// box) moves to the grid, Delete clears the box and its filter; Enter or a double click in
// the grid chooses, Esc closes.
//
//   P_Party = new TPickPanel(this, "انتخاب شخص", &MSCandidates, columns, "P_Party");
//   E_PName = P_Party->AddSearch("نام :", "G_Name", "E_PName");
//   connect(P_Party, &TPickPanel::Chosen, this, &TF_GuyGroup::assignChosen);
//   P_Party->Open({Header, Buttons});

#include "platform/grid/GridBase.h"
#include "platform/widgets/Forward.h"

#include <QFrame>
#include <QHash>
#include <QList>

namespace db {
class DataSet;
}

class TPickPanel : public QFrame {
    Q_OBJECT
public:
    TPickPanel(QWidget* over, const QString& caption, db::DataSet* rows, const QList<grid::GridColumn>& columns,
               const char* name);

    grid::GridView* Grid;
    QPushButton* B_Choose;
    QPushButton* B_Back;

    // A search box on the field; latin: left to right (codes, numbers).
    QLineEdit* AddSearch(const QString& caption, const QString& field, const char* name, bool latin = false);
    // Where Down or Up in the box moves the focus (Down: the grid unless given).
    void SetKeyMove(QLineEdit* box, int key, QWidget* target);
    // A line under the grid (a key's hint).
    QLabel* AddHint(const QString& text);

    // Shows the panel in the middle of the window, the widgets given disabled until it
    // closes, the first box focused.
    void Open(const QList<QWidget*>& covered);
    void Close();
    bool IsOpen() const;
    // The boxes' filters again (after the rows were read again).
    void Refilter();
    // The rows the filters let through; false when none.
    bool HasRows() const;

signals:
    void Chosen();
    void Closed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Search {
        QLineEdit* box;
        QString field;
    };
    void centre();
    QWidget* over_;
    db::DataSet* rows_;
    QVBoxLayout* boxes_;
    QList<Search> searches_;
    QHash<QLineEdit*, QHash<int, QWidget*>> moves_;
    QList<std::pair<QWidget*, bool>> covered_;   // and whether it was enabled of itself
};
