#pragma once
// The template party picker's calling contract (the dialog TFPGS_Code lives in parties/,
// which registers it). A person entered under a second role (party, shareholder, member
// of the personnel) may share the accounting codes of the entry he already has: the
// opener shows the picker with the levels of the other roles, copies what was picked
// into a kind and code of its own, fills its name and contact boxes from the row, and
// passes the code to its create procedure.
//
//   if (const auto t = PickTemplateParty(this, TPL_Guys | TPL_Saham)) {
//       myTemplateKind = t->kind;      // "GUYS", "SAHAM" or "PERSONNEL"
//       myTemplateCode = t->code;
//       ... t->name, t->mobile ...
//   }

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The levels (tabs) the picker offers; the opener hides its own role's level.
enum TTemplateLevel { TPL_Saham = 1, TPL_Guys = 2, TPL_Personnel = 4, TPL_All = 7 };

// The confirmed row: its kind and code, and the boxes an opener copies from it (the
// columns the row's level has; the others stay empty).
struct TTemplateParty {
    QString kind;          // "SAHAM", "GUYS" or "PERSONNEL"
    QString code;          // SahamDaran.SH_CODE, Guys.GUY_CODE or Personnel.P_CODE
    QString name;
    QString mobile;
    QString tel;
    QString addr;
    QString nationalCode;
    QString salaryRate;    // PERSONNEL: P_SalaryRate, which becomes a new party's credit
};

// Shows the picker modally with the given levels: the confirmed row, or nothing after
// cancel or while no picker is registered.
std::optional<TTemplateParty> PickTemplateParty(QWidget* owner, int levels);

// The picker parties/ registers; tests may put a stand-in here.
using TPickTemplatePartyFn = std::function<std::optional<TTemplateParty>(QWidget*, int)>;
TPickTemplatePartyFn& PickTemplatePartyPeer();
