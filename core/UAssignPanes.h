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
//   panes_ = new TAssignPanes(this, {G_Free, &MsFree, B_Link, B_LinkAll, [this] { LinkSelected(); },
//                                    [this] { LinkAll(); }},
//                             {G_Linked, &MsLinked, ...}, TAssignPanes::CtrlAll | TAssignPanes::Arrows);

#include <QObject>
#include <QVariantList>
#include <functional>

class QPushButton;
namespace db {
class DataSet;
}
namespace grid {
class GridView;
}

class TAssignPanes : public QObject {
    Q_OBJECT
public:
    enum Option { CtrlAll = 1, Arrows = 2 };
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
