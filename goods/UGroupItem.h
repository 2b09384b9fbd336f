#pragma once
// Goods groups and sections: the tree TFGroupItem (groups at the roots, their sections
// under them) and its create-and-rename dialog TFGroupItem_NE, which the goods editor also
// opens to make a group or a section on the spot. The server makes the codes
// (New_Kala_Group;1 by the installation's branch role: a central office below 95, an
// independent branch 95 to 99; New_Kala_Item;1), renames (Edit_Kala_Group;1) and deletes
// (Del_GI_Kala;1). In branch mode the tree is read only; an independent branch may not add
// sections to, rename or delete the groups below 95, which may be the centre's.

#include "core/UAccess.h"
#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "core/UTreeListForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TPictureBox;

enum TFormTypes { ft_NewGroup, ft_NewItem };

extern const TOperation kNewKalaGroup;   // GI_Name, Readonly, NewCode, GI_Pic, GI_PicType, BranchRole
extern const TOperation kNewKalaItem;    // KG_Code, KI_Name, NewCode, KI_Pic, KI_PicType
extern const TOperation kEditKalaGroup;  // GI_Code, GI_Name, GI_Pic, GI_PicType
extern const TOperation kDelGIKala;      // GI_Code

// New_Kala_Group;1 with the installation's branch role; the new group's code, empty when
// it was not made (the message was shown). The goods editor calls it with no code.
QString CreateGoodsGroup(const QString& name, const QString& suggestedCode, const QByteArray& pic, const QString& picType,
                         const QString& who);
// New_Kala_Item;1; the new section's code, empty when it was not made.
QString CreateGoodsSection(const QString& groupCode, const QString& name, const QByteArray& pic, const QString& picType,
                           const QString& who);

class TFGroupItem_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFGroupItem_NE(QWidget* owner = nullptr);

    TFormTypes FormType = ft_NewGroup;
    QString NewGCode;

    QLabel* L_Name;
    QLabel* L_Kind;      // "گروه کالا" / "بخش کالا"; Ctrl+click suggests a group code
    QLabel* L_Note;
    QLineEdit* cxGIName;
    QWidget* P_Group;
    ui::LookupBox* LookupGroup;
    TPictureBox* Picture;
    db::Query MsGroups;  // GI_Code, GI_Name of the groups

    // Ctrl with a click on L_Kind: asks for a group code (digits, 10 to 99).
    void SuggestCode();
    // The next group code: the largest plus one, 1 when there is none.
    static int NextGroupCode();
    bool Validate() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// On the tree base: new group (F2), new section (Ctrl+F2), delete (F3) and rename (F4),
// each by its right while the installation may change the groups (not in branch mode). The
// group or section chosen is the one the labels show (a click, a search), which rename and
// delete work on.
class TFGroupItem : public TTreeListForm {
    Q_OBJECT
public:
    enum { CmdSection = CmdOwn, CmdRename = CmdOwn << 1, CmdRemove = CmdOwn << 2 };
    explicit TFGroupItem(QWidget* owner = nullptr);

    db::Query MsGroupItem;   // GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_ReadOnly, Lvl_Name, GI_Pic, GI_PicType
    QLineEdit* E_SearchName;
    QLineEdit* E_SearchCode;
    QLabel* L_GroupName;
    QLabel* L_ItemName;
    QPushButton* B_NewGroup;
    QPushButton* B_NewItem;
    QPushButton* B_Delete;
    QPushButton* B_Rename;
    QPushButton* B_Print;
    QPushButton* B_Back;
    QString Selected_Group_Code, Selected_Item_Code;

    // The commands as their buttons run them.
    void NewGroup() { RunCommand(CmdNew); }
    void NewItem() { RunCommand(CmdSection); }
    void Rename() { RunCommand(CmdRename); }
    void Delete() { RunCommand(CmdRemove); }
    void RefreshTree();
    // The chosen codes and the two labels from the current row.
    void FollowCurrent();
    void ClearLabels();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool mayChange() const;
    void newGroup();
    void newItem();
    void rename();
    void remove();
    void showCreated(const QString& code);
    bool refuseCentreGroup(const QString& what);
    void moveTo(const QString& code);
};
