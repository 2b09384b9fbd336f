#pragma once
// The tree variant of the list base: a tree of rows that carry a key and a parent key (groups
// at the roots, their sections under them) with the declared commands of TCommandForm. The
// screen lays out the tree (Tree), its command buttons (CommandButton) and keys
// (CommandKey) as it shows them; the base carries each command's flow, turns its buttons
// and keys on and off by the selection and the right, reads the tree again after a write
// and shows the row it comes back to. Esc closes the screen. The command keys pressed in the
// tree run their commands even while the window is not the active one (TakeKeysFrom).
//
//   Tree = ...;  // made by the base, placed by the screen
//   SetTreeDataSet(&MSGroups, "GG_Id", "GGP_Id");
//   layout->addWidget(CommandButton(CmdNew, "ايجاد    F2", "B_New"));
//   CommandKey(CmdNew, Qt::Key_F2);
//   SetCommand(CmdNew, {.op = &kNewGroup, .dialog = ...});

#include "core/UCommandForm.h"

namespace grid {
class TreeGridView;
}

class TTreeListForm : public TCommandForm {
    Q_OBJECT
public:
    explicit TTreeListForm(QWidget* parent = nullptr);

    grid::TreeGridView* Tree;

    // The tree's dataset: each row's key and its parent's key (a root's parent is no row).
    void SetTreeDataSet(db::DataSet* ds, const QString& keyField, const QString& parentField);
    // Moves to the row of the key and shows it in the tree; whether it is there.
    bool LocateKey(const QVariant& key) override;

};
