#pragma once
// The chart of accounts as its screens use it: the code rules of the levels and what the
// chart window and the account editor write (db/company/layer/030_ledger_chart.sql holds
// the procedures and what the database keeps).
//
// Creating (the editor's value as a record; the create cycle shows the editor again on a
// refusal, and on -2 for a detail account offers a new subsidiary account):
//
//   TRecord r{{"Acc_Code", v.SelectedAccCode}, {"Acc_Name", v.SelectedAccName}, {"L_Bedeh", "0"},
//             {"L_Bestan", "0"}, {"Can_Child", v.SelectedCan_Child}, {"ReadOnly", false}};
//   const TOpResult res = Run(kNewAccCode, r);      // or RunOperation(kNewAccCode, r, objectName())
//   if (res.Ok()) GrantNewCode(TVisList::Acc, v.SelectedAccCode);
//   else if (res.code == kNewAccParentHasLines && detailPage) ...
//
// Renaming: Run(kRenameAccount, {{"Acc_Code", code}, {"Acc_Name", name}, {"Can_Child", may}})
// (Can_Child only for a subsidiary account; NULL or absent keeps it). Deleting:
// Run(kDelAccCode, {{"Acc_Code", code}}); a foreign key it breaks is named by
// AccDeleteErrorText.

#include "core/UOperation.h"

#include <QString>
#include <QStringList>

namespace db {
class Error;
}

// The final code length of a level (LvlLen1 .. LvlLen5, read from Accounting_Lvl when the
// company connection connects); 0 for a level without one.
int AccLevelLength(int level);
// The level's own digits: its final length less its parent level's (a group: its length).
int AccOwnWidth(int level);

// The editor's proposal of a new code under a parent: the last child's own part (the
// characters after the parent's code) plus one, left-padded with zeros to its width and
// never cut ("009" gives "010", "099" "100", "999" "1000", one digit too many, which the
// length checks refuse); without a last child, 1 zero-padded to the level's own width.
QString NextAccCode(const QString& parentCode, const QString& lastChildCode, int level);
// The last code made under a parent: the largest Acc_Code whose P_Code is the parent's
// (empty when none), on the company connection.
QString LastChildAccCode(const QString& parentCode);

// Statuses of New_Acc_Code;1's Message.
enum : int {
    kNewAccCreated = 0,
    kNewAccWrongLength = -1,
    kNewAccParentHasLines = -2,
    kNewAccRefused = -3,
    kNewAccNoParent = -4,
    kNewAccNoChildren = -5,
};
// Del_Acc_Code;1's Message for a deleted account.
inline constexpr int kDelAccDeleted = 123;

// New_Acc_Code;1 with the record's Acc_Code, Acc_Name, L_Bedeh, L_Bestan, Can_Child and
// ReadOnly: its texts for 0 and -1 to -5, the duplicate code by PK_Accounting_Code, the
// activity "create" after a success.
extern const TOperation kNewAccCode;
// Del_Acc_Code;1 with the record's Acc_Code: 123 and -1 to -12 with their texts, a
// database error by AccDeleteErrorText, the activity "delete" after a success.
extern const TOperation kDelAccCode;
// The rename: the record's Acc_Name (stored trimmed after its level's blanks) and, for a
// subsidiary account, its Can_Child, of the account Acc_Code; then "changes applied".
extern const TOperation kRenameAccount;

// The text of a database error of a delete: for a foreign key the chart names (its whole
// name, without regard to case), that key's reason and " شما نمي توانيد آن را حذف نماييد .";
// for anything else the general delete text, the server's error code and its message, each
// on a line of its own.
QString AccDeleteErrorText(const db::Error& e);
// The keys on accounts whose refused deletion AccDeleteErrorText tells by its reason.
QStringList AccDeleteReasonConstraints();
