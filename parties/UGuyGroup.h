#pragma once
// Price groups: the price-group window TF_GuyGroup (MDI child "F_GuyGroup", the main
// window's action "NewGuyGroup"), which keeps the groups (Guy_Group rows with
// GG_IsPriceGroup), their formula for all goods or their formula rows (Guy_Group_Detail)
// through the formula editor TF_GuyGroup_NE (UGuyGroup_NE.h), and their members
// (Guys.G_Group): one party at a time through its picking panel, many through the bulk
// party window TFSendSms of the SMS service (opened through the form registry; nothing
// while it is not registered), and the ticked members taken out.
//
// The database side: db/company/layer/046_parties_groups.sql (New_GuyGroup,
// AssignFurmulaToGuyGroup, Del_GuyGroup and the triggers that hold the window's own
// statements to the user's rights); the prices: 041_parties_prices.sql (CalcPriceForGuy).
// Every party list of the window shows only the parties of the user's visibility list.

#include "core/UCommandForm.h"
#include "core/UOperation.h"
#include "parties/UGuyGroup_NE.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QSet>

class TScreenOpener;
class TPickPanel;
struct TActionDef;

// What the party-group screens write (the advertising groups' window shares the first).
extern const TOperation kNewGuyGroup;         // GG_ID (null), GG_Name, GG_PFUrmula, GG_FOrmula, GG_Desc, GGP_Id,
                                              // GG_IsPriceGroup, RndAfterCalcValue, RndKind, RndDigit; gives GG_ID
extern const TOperation kAssignFurmulaToGuyGroup;   // GGD_Id, GGD_DecisionBase, GGD_K_Code, GGD_K_I, GGD_K_G,
                                                    // GG_PFUrmula, GG_FOrmula, RndAfterCalcValue, RndKind, RndDigit
extern const TOperation kDelGuyGroup;         // GG_Id, with the price-group window's texts
extern const TOperation kEditGuyGroup;        // GG_Id, GG_Name, GG_Desc, GG_Formula, GG_PFurmula, Rnd...
extern const TOperation kEditGuyGroupRow;     // GGD_Id, GGD_RowID, GGD_Formula, GGD_PFurmula, GGD_DecisionBase, ...
extern const TOperation kDelGuyGroupRow;      // GGD_Id, GGD_RowID

// On the declared-command base (core/UCommandForm.h) over the group list: new (F2, the
// group and its first formula row as one chain), edit (F4), delete (F3), each by its right
// while the year takes changes and off in branch mode; the formula rows' new (the group
// row's "اضافه کردن فرمول"), edit (F5 or the row's "اصلاح") and delete (F6 or "حذف") are
// the screen's own commands over the current group's rows. Every command is off while the
// party picker covers the window.
class TF_GuyGroup : public TCommandForm {
    Q_OBJECT
public:
    enum { CmdRowNew = CmdOwn, CmdRowEdit = CmdOwn << 1, CmdRowDelete = CmdOwn << 2 };
    explicit TF_GuyGroup(QWidget* owner = nullptr);

    db::StoredProc MSGroups;      // GG_Id, GG_Name, GG_Desc, GG_Formula, GG_PFurmula, RndAfterCalcValue, RndKind, RndDigit
    db::StoredProc MSRows;        // every formula row: GGD_Id, GGD_RowID, GGD_DecisionBase, GGD_K_Code, GGD_K_G, GGD_K_I,
                             // GGD_Formula, GGD_PFurmula, Rnd..., K_Name1, GName, IName, Kind
    db::StoredProc MSMembers;     // guy_code, G_Name, Addr, Tel, Fax, mobile of the current group (visible ones)
    db::StoredProc MSCandidates;  // the active visible parties without a price group
    grid::GridView* G_Groups;
    grid::GridView* G_Rows;
    grid::GridView* G_Members;
    QLineEdit* E_Search;     // "نام گروه :"
    QLabel* L_Members;       // "لیست مشتریان گروه : " and the group's name
    QPushButton* B_AddOne;   // the header strip's three sections
    QPushButton* B_AddMany;
    QPushButton* B_RemoveTicked;
    QCheckBox* Ch_All;       // "انتخاب همه "
    QPushButton* B_New;
    QPushButton* B_Edit;
    QPushButton* B_Delete;
    QPushButton* B_Export;
    QPushButton* B_Back;
    QMenu* ExportMenu;
    TPickPanel* P_Party;     // "انتخاب شخص"
    QLineEdit* E_PName;
    QLineEdit* E_PCode;
    QLineEdit* E_PMobile;
    QSet<QString> Ticked;    // the member rows ticked for removal
    // The opener of the bulk window; the main window's when empty (tests give their own).
    TScreenOpener* Dispatcher = nullptr;

    int CurrentGroupId() const;
    // The group list read again, back to the group of the id when it is still there, and
    // what shows the group (its rows, its members) shown again.
    void RefreshGroups(int locateId = 0);
    // The groups and rows read again, on the same group (the check that a row is still there).
    void RefreshList() override;
    // The members and the candidates read again (also on every activation).
    void RefreshMembership();

    void NewRecord() override { RunCommand(CmdNew); }
    // The group row's "اضافه کردن فرمول".
    void AddFormulaRow() { RunCommand(CmdRowNew); }
    void EditFormulaRow() { RunCommand(CmdRowEdit); }
    void DeleteFormulaRow() { RunCommand(CmdRowDelete); }

    void ShowPartyPicker();
    void AssignChosenParty();
    void OpenBulkAssignment();
    void RemoveTickedMembers();
    void TickAll(bool on);
    void SetTicked(const QString& code, bool on);
    // What the bulk window is opened with for the group.
    static TActionDef BulkAssignmentOpening(int groupId);

protected:
    void FormShow() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool LocateKey(const QVariant& key) override;
    // After each command's run: the rows read again.
    void RowChanged() override { refreshRows(); }

private:
    bool loaded() const;
    void groupChanged();
    void filterGroups();
    void filterRows();
    bool changesAllowed() const;
    void newGroup();
    void reopen(int locateId);
    void refreshRows(int locateRow = 0);
    int currentRowId() const;
    // The current formula row with its group's name and description.
    TRecord rowRecord() const;
    std::unique_ptr<TF_GuyGroup_NE> editor(TGuyGroupEditorUse use, const QString& caption);
    void groupClicked(const QModelIndex& i);
    void rowClicked(const QModelIndex& i);
    void memberClicked(const QModelIndex& i);
    void onKey(int key, Qt::KeyboardModifiers mods);
    int shownGroup_ = -1;
};

void RegisterPriceGroupScreens();
