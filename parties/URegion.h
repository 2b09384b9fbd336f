#pragma once
// Customer regions (routes), a tree in Guy_Region under the top regions (PGR_Id 0):
//   TFRegion              the region window (MDI child "FRegion"): new (F2), delete (F3),
//                         edit (F4) through the capillary dialog's region page
//                         (TFCapillary_NE, opened through the form registry), the
//                         assignment window (F5) and the region reports;
//   TFAssignRegionToGuys  places parties in the current region and takes them out (the
//                         shared assignment window of UPartyAssign.h);
//   TFFindRegion          the region picker. Its callers use one function:
//
//     if (const auto r = FindRegion(this)) {   // modal; nothing after cancel
//         regionId = r->GR_Id;                 // the region's own name, not its full name
//         E_Region->setText(r->GR_Name);
//     }
//
// The database side (db/company/layer/043_parties_share.sql): New_GuyRegion,
// Del_GuyRegion, dbo.RegionFullName; the edit and the assignment are statements of the
// screens, which the server's triggers hold to the user's rights.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UOperation.h"
#include "core/UTreeListForm.h"
#include "parties/UPartyAssign.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <optional>

namespace grid {
} // namespace grid
namespace report {
class Report;
}

// What the region screens write.
extern const TOperation kNewGuyRegion;    // GR_Name, PGR_Id, GR_Desc, GR_ManageOfVisit, GR_Visitor, GR_VisitSchID
extern const TOperation kEditGuyRegion;   // GR_Id, GR_Name, GR_Desc, GR_Visitor, GR_ManageOfVisit, GR_VisitSchID
extern const TOperation kDelGuyRegion;    // GR_Id

// On the tree base: new (F2), edit (F4), delete (F3), each by its right while the year takes
// changes, and the assignment window (CmdAssign, F5).
class TFRegion : public TTreeListForm {
    Q_OBJECT
public:
    enum { CmdAssign = CmdOwn };
    explicit TFRegion(QWidget* owner = nullptr);

    db::StoredProc MSRegion;  // GR_Id, FullName, GR_Name, GR_Desc, PGR_Id, GR_VisitSchID, GR_VisitPointID,
                         // GR_Visitor, GR_ManageOfVisit, P_Name, V_Name
    QLineEdit* E_Search;     // "نام ناحیه :", filters the tree
    QLineEdit* DB_Name;      // the current region's name, full name and visitor (read only)
    QLineEdit* DB_FullName;
    QLineEdit* DB_Visitor;
    QPushButton* B_New;
    QPushButton* B_Edit;
    QPushButton* B_Delete;
    QPushButton* B_Assign;
    QPushButton* B_Reports;
    QPushButton* B_Back;
    QMenu* M_Reports;
    QAction* A_Debtors;
    QAction* A_Creditors;
    QAction* A_AllCustomers;
    QAction* A_Sales;

    // The list read again, back to the same region when it is still there.
    void RefreshList() override;
    // The current region's id; 0 without one.
    int CurrentId() const;
    bool LocateId(int id);

    // The commands as their buttons and keys run them (the right, the row).
    void NewRecord() override { RunCommand(CmdNew); }
    void EditRecord() override { RunCommand(CmdEdit); }
    void DeleteRecord() override { RunCommand(CmdDelete); }
    void OpenAssignment() { RunCommand(CmdAssign); }
    // The debtors (0) or creditors (1) of the current region (report group "RepList_Guy").
    void PrintRegionPartyList(int kind);
    // All customers of the current region (report group "Guy_Region").
    void PrintRegionCustomers();
    // What the two templates take of the current region (the report's data sets and
    // variables; the party visibility list of the session).
    void SetUpPartyList(report::Report& r, int kind) const;
    void SetUpCustomers(report::Report& r) const;
    // The sales-by-region report, when the trade reports have registered it.
    void OpenSalesReport();

protected:
    void FormShow() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void newRecord();
    void editRecord();
    void deleteRecord();
    void applyFilter();
    void showCurrent();
    // The region dialog made through the registry with its region page; null (and said)
    // while it is not there.
    QDialog* regionDialog(QWidget* owner, const QString& caption);
};

class TFAssignRegionToGuys : public TPartyAssignWindow {
    Q_OBJECT
public:
    explicit TFAssignRegionToGuys(QWidget* owner = nullptr);

    // The shared window's parts under the region names: the regions (GR_Id, GR_Name,
    // P_Name the parent's name, GR_Desc); the candidates are the parties without a region.
    db::Query& MSRegion = MSGroups;
    grid::GridView*& G_Region = G_Groups;
    QLineEdit*& E_RCode = E_Code;   // "کد منطقه :"
    QLineEdit*& E_RName = E_Name;   // "نام منطقه:"

    // Limits the region grid to the regions whose own name contains the text.
    void FilterRegions(const QString& text) { FilterGroups(text); }
    // One party into the current region, or out of its region: false after a database
    // error (logged and shown).
    bool AssignPartyToRegion(const QString& guyCode) { return runFor({guyCode}, true, true); }
    bool RemovePartyFromRegion(const QString& guyCode) { return runFor({guyCode}, false, true); }

protected:
    int moveParty(db::Connection& c, const QString& guyCode, bool assign) override;
    void keyPressEvent(QKeyEvent* e) override;
};

struct TRegionChoice {
    int GR_Id = 0;
    QString GR_Name;   // trimmed: the region's own name
};

class TFFindRegion : public TQxDialog {
    Q_OBJECT
public:
    explicit TFFindRegion(QWidget* owner = nullptr);

    db::StoredProc MSRegion;  // GR_Name, GR_Id, PGR_Id, FullName
    grid::TreeGridView* Tree;
    QLineEdit* E_Code;   // " جستجو در کد :"
    QLineEdit* E_Name;   // " جستجو در نام :"
    QPushButton* B_Find;
    QPushButton* B_Ok;
    QPushButton* B_Cancel;
    bool NewSearch = true;

    // F6: the next region whose name contains the name box's text.
    void FindNext();
    void Confirm();
    TRegionChoice Choice() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Shows the picker modally over the owner; the region chosen, or nothing.
std::optional<TRegionChoice> FindRegion(QWidget* owner);

void RegisterRegionScreens();
