#pragma once
// The user groups: the list TFGroup_User (create, edit, delete; the managers' group "70000"
// is neither edited nor deleted here) and the dialog TFGroupUser_NE with the group's date
// and time windows, its nine switches and the rights tree built from ActionScript. A
// group's row and its rights are written by one call (New_Group, Edit_Group).

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UListForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Forward.h"

#include <QStringList>

class QTreeWidgetItem;

// The rights tree's node states besides the three check states: a node without a box.
constexpr int NodeWithoutBox = -1;

// Fills a rights tree from the visible ActionScript rows (at most four levels, roots in
// Ac_Component order). mode 0 offers every action, mode 1 only the group's; state is the
// state of the nodes whose action the group has (Qt::Checked, Qt::Unchecked or
// NodeWithoutBox); an empty group code gives no group. Each node carries its Ac_Code in
// Qt::UserRole. A parent's box follows its children (ticking it ticks them all).
void TREEVIEW_N_E_V(QTreeWidget* tree, int mode, int state, const QString& groupCode);
// The codes of the ticked and partly ticked nodes, level by level, parents before children.
QStringList TickedActionCodes(const QTreeWidget* tree);
// The node carrying a code, or nullptr.
QTreeWidgetItem* FindActionNode(const QTreeWidget* tree, int code);

// The nine switches of a group, in column order.
struct TGroupSwitch {
    const char* column;
    const char* caption;
};
extern const TGroupSwitch GroupSwitches[9];

class TFGroupUser_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFGroupUser_NE(QWidget* owner = nullptr);

    QLineEdit* E_Code;
    QLineEdit* E_Name;
    QLineEdit* E_STime;
    QLineEdit* E_ETime;
    ui::SolarDateEdit* E_SDate;
    ui::SolarDateEdit* E_EDate;
    QTreeWidget* Tree;
    QCheckBox* Ch_Switch[9];
    QLineEdit* E_Note;

    // The ticked rights travel as AC_Codes (the codes joined by ",").
    void Store(TRecord& r) const override;
    bool Validate() override;

protected:
    void showEvent(QShowEvent* e) override;
};

class TFGroup_User : public TListForm {
    Q_OBJECT
public:
    explicit TFGroup_User(QWidget* owner = nullptr);

    db::StoredProc MsGroups;
    QLineEdit *E_DName, *E_DNote, *E_DSTime, *E_DETime, *E_DSDate, *E_DEDate;
    QTreeWidget* DetailTree;

    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void ShowDetails() override;

    QString CurrentCode() const;
};
