#pragma once
// Advertising groups: groups (GGP_Id 0) and their sections, rows of Guy_Group that are no
// price groups; parties are members of sections (Guy_Group_Member).
//   TF_TGuyGroup     the list window (MDI child "F_TGuyGroup"): the tree of groups and
//                    sections beside the members of the focused node; new group (F2), new
//                    section (the button only), edit (F4), delete (F3), membership (F5);
//   TF_TGuyGroup_NE  the dialog of a group (G_Group) or a section (G_Item, with its parent
//                    group);
//   TFGuy_TGroup     the membership window: the sections above the parties outside the
//                    focused one and its members (the shared window of UPartyAssign.h).
// Every party list shows only the parties of the user's party visibility list.
//
// The database side (db/company/layer/046_parties_groups.sql): New_GuyGroup,
// Del_GuyGroup, New_GuyGroup_Member, RemoveGuyGroupMember; the edit is a statement of the
// screen, which the server's trigger holds to the user's rights.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UOperation.h"
#include "core/UTreeListForm.h"
#include "parties/UPartyAssign.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

// What the advertising screens write.
extern const TOperation kNewTGuyGroup;    // GG_Name, GG_Desc, GGP_Id
extern const TOperation kEditTGuyGroup;   // GG_Id, GG_Name, GG_Desc
extern const TOperation kDelTGuyGroup;    // GG_Id

class TF_TGuyGroup_NE : public TEditDialog {
    Q_OBJECT
public:
    // The dialog's mode: a group, or a section with its parent chooser.
    enum class TFormTypes { G_Group = 0, G_Item = 1 };
    explicit TF_TGuyGroup_NE(QWidget* owner = nullptr);

    TFormTypes FormType = TFormTypes::G_Group;
    db::StoredProc MSParents;   // GG_Id, GG_Name: the groups (level 1)
    QLabel* L_Name;        // "نام گروه :" or "نام بخش :"
    QLineEdit* EG_Name;
    QLineEdit* E_Desc;
    QGroupBox* GB_Parent;  // "انتخاب گروه اشخاص :", shown for a section
    ui::LookupBox* Cx_Parent;

    // The chosen parent group; 0 without one. PresetParent chooses it once the list is read.
    int ParentId() const;
    void PresetParent(int id) { pendingParent_ = id; }
    bool Validate() override;
    // The name and description trimmed; a new node's parent (0 for a group).
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int pendingParent_ = 0;
};

// On the tree base: new group (F2, Ctrl+F2), new section (CmdSection, the button only),
// edit (F4), delete (F3), membership (CmdMembers, F5); each by its right and the open year.
class TF_TGuyGroup : public TTreeListForm {
    Q_OBJECT
public:
    enum { CmdSection = CmdOwn, CmdMembers = CmdOwn << 1 };
    explicit TF_TGuyGroup(QWidget* owner = nullptr);

    db::StoredProc MSGroups;    // GG_Id, GG_Name, GG_Desc, GGP_Id, level
    db::StoredProc MSMembers;   // Guy_Code, G_Name, Tel, Mobile, Office_name of the focused node's members
    grid::GridView* G_Members;
    QPushButton* B_New;
    QPushButton* B_NewItem;
    QPushButton* B_Edit;
    QPushButton* B_Delete;
    QPushButton* B_Assign;
    QPushButton* B_Back;

    // The focused node's id; 0 without one.
    int CurrentId() const;
    bool LocateId(int id);
    void RefreshMembers();

    void NewGroup() { RunCommand(CmdNew); }
    void NewSection() { RunCommand(CmdSection); }
    void OpenMembership() { RunCommand(CmdMembers); }

protected:
    void FormShow() override;

private:
    int shownNode_ = -1;
};

class TFGuy_TGroup : public TPartyAssignWindow {
    Q_OBJECT
public:
    explicit TFGuy_TGroup(QWidget* owner = nullptr);

    // The shared window's parts under their names here: the sections (GG_Id, GG_Name,
    // GG_Desc) and the section boxes.
    db::Query& MSTGroup = MSGroups;
    QLineEdit*& E_GCode = E_Code;   // "کد گروه:"
    QLineEdit*& E_GName = E_Name;   // "نام گروه:"

protected:
    int moveParty(db::Connection& c, const QString& guyCode, bool assign) override;
    QString statusText(int status, bool assign) const override;
};

void RegisterAdvertisingGroupScreens();
