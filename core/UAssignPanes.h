#pragma once
// The two-pane assignment base: a list of what is still free (the warehouses without the
// goods item, the parties outside the group) beside the list of what is assigned, and the
// buttons that move the selected rows or every row from one to the other. The screen lays
// out both lists and the buttons and says what a move does; the base carries the rest:
//  - each button runs its move; the free side's buttons are on while the free list has
//    rows, the assigned side's (and the buttons that work on an assigned row) while it has;
//  - numeric keypad "+" on the free list moves its selected rows (or the current one),
//    keypad "-" on the assigned list likewise; with Ctrl every row, where the screen says
//    so (CtrlAll); Right on the free list and Left on the assigned list (alone) go to the
//    other (Arrows);
//  - the keys of the rows a move takes (Keys): every row shown, the rows selected from the
//    last to the first when several are, else the current row.
//
//
//   panes_ = new TAssignPanes(this, {G_Free, &MsFree, B_Link, B_LinkAll, [this] { LinkSelected(); },
//                                    [this] { LinkAll(); }},
//                             {G_Linked, &MsLinked, ...}, TAssignPanes::CtrlAll | TAssignPanes::Arrows);
//
// TWorkingList is the same two panes where the assigned side is a working list that an edit
// dialog keeps in memory until its save (a sale plan's goods, a basket's goods, each with a
// quantity): see below.

#include "core/URecord.h"
#include "platform/grid/GridBase.h"

#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>

class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TPatternBox;
namespace db {
class DataSet;
class MemTable;
class Query;
}
namespace grid {
class GridView;
}

class TAssignPanes : public QObject {
    Q_OBJECT
public:
    // MovesSayWhy: the move buttons stay on whatever the lists hold, and a move on an empty
    // list says why itself.
    enum Option { CtrlAll = 1, Arrows = 2, MovesSayWhy = 4 };
    struct Side {
        grid::GridView* grid;
        db::DataSet* ds;
        QPushButton* one;            // the selected rows (or the current one)
        QPushButton* all;            // every row
        std::function<void()> moveOne;
        std::function<void()> moveAll;
        // The keypad key moves only while the list has rows (else the move says why).
        bool keyWantsRows = true;
    };
    TAssignPanes(QObject* parent, Side free, Side assigned, int options = 0);

    // A button that works on the assigned list's current row: on while it has rows.
    void FollowAssigned(QPushButton* b);
    // Each button on or off by its list's rows (done after each reading of either list).
    void UpdateButtons();
    static bool HasRows(const db::DataSet& ds);
    // The keys (field) of the rows a move of the side takes.
    static QVariantList Keys(const Side& side, const QString& field, bool all);
    QVariantList FreeKeys(const QString& field, bool all) const { return Keys(free_, field, all); }
    QVariantList AssignedKeys(const QString& field, bool all) const { return Keys(assigned_, field, all); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void wire(const Side& s);
    Side free_, assigned_;
    int options_;
    QList<QPushButton*> followers_;
};

// The two panes over a working list held in memory: the free list (a query whose :Taken
// takes the working list's keys as a text array, so that what is in the list is not offered
// again) beside the working list (a memory table the rows are shown in), a search box over
// each (TPatternBox: the rows whose name holds the text), the add and remove buttons between
// them, and under them the panel that asks a chosen row's quantity (whole numbers, or three
// decimals for a goods item sold by weight) and what the dialog adds to it.
//  - add (its button, Enter or a double click on the free list, keypad "+") opens the panel
//    for the free list's current row, or says "داده اي براي انتخاب وجود ندارد";
//  - the panel's confirm (its button, Enter in its last box) refuses a quantity of 0, then
//    the dialog's own checks (take) give the row, which joins the working list; the free
//    list is read again and takes the focus;
//  - remove (its button, a double click on the working list, keypad "-") takes the working
//    list's current row out (by its key), or says "داده اي براي حذف وجود ندارد".
// The dialog lays out Lists() and Panel, and keeps Rows() until its save.
struct TWorkingListSpec {
    db::Query* free = nullptr;            // the rows offered; its :Taken the working list's keys
    TRecord freeParams{};                 // its other parameters
    QList<grid::GridColumn> freeColumns{};
    db::MemTable* working = nullptr;      // its fields made by the dialog, in the order of a row's values
    QList<grid::GridColumn> workingColumns{};
    QString workingTitle{};               // the working list's frame
    QString add{}, remove{};              // the buttons' captions
    const char* workingGrid = "";         // object names: the working list's grid and search box,
    const char* workingSearch = "";       // the panel and its two buttons
    const char* panel = "";
    const char* ok = "";
    const char* cancel = "";
    QString key = QStringLiteral("K_Code");            // both lists' key (a row's first value)
    QString freeName = QStringLiteral("ShownName");    // what the free list's search looks in, the panel's title
    QString workingName = QStringLiteral("K_Name");    // what the working list's search looks in
    QString weighed = QStringLiteral("Point_Flag");    // a free row sold by weight
};

class TWorkingList : public QObject {
    Q_OBJECT
public:
    TWorkingList(QWidget* owner, TWorkingListSpec spec);

    QLineEdit* FreeSearch;      // "E_SearchKala"
    QLineEdit* WorkingSearch;
    grid::GridView* FreeGrid;   // "G_Kala"
    grid::GridView* WorkingGrid;
    QPushButton* Add;           // "B_AddKala"
    QPushButton* Remove;        // "B_RemoveKala"
    QGroupBox* Panel;
    QDoubleSpinBox* Qty;        // "E_Qty"
    QPushButton* Ok;
    QPushButton* Cancel;

    // The two panes and the buttons between them, for the dialog's layout.
    QHBoxLayout* Lists() const { return lists_; }
    // A caption and a box of the dialog's own in the panel, after the quantity; the last box
    // given is the one whose Enter confirms (the quantity's while there is none).
    void AddToPanel(const QString& caption, QWidget* box, int stretch = 0);
    // What the panel's confirm takes: the row for the working list, or nothing (the check
    // said why); the quantity is above 0 by then.
    std::function<std::optional<QVariantList>()> take;
    // What the panel shows besides the quantity when it opens for the free list's current row.
    std::function<void()> prepare;

    const QList<QVariantList>& Rows() const { return rows_; }
    void SetRows(QList<QVariantList> rows);
    // Reads the free list again without the working list's keys.
    void ReadFree();
    void Choose();
    void Confirm();
    void RemoveCurrent();

private:
    void showRows();
    TWorkingListSpec spec_;
    QWidget* owner_;
    QHBoxLayout* lists_;
    QHBoxLayout* panelRow_;
    QList<QWidget*> own_;   // the dialog's boxes in the panel that take the focus
    QList<QVariantList> rows_;
    TPatternBox* freeFilter_;
    TPatternBox* workingFilter_;
};
