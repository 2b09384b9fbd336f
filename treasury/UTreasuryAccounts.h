#pragma once
// The treasury's account look-ups: the leaf accounts (no children, level 3 or below) under
// a heading that belong to cash boxes or to bank accounts (only active ones when asked),
// limited by the user's list of cash boxes or banks. The cash and cheque line dialogs, the
// line editor, the automatic operations, the posted-operation editor, the expense entry
// and the transfers list their accounts through it; heading and list are bound.

#include <QString>

namespace db {
class Query;
}
class QLabel;
namespace ui {
class LookupBox;
}

enum class TTreasuryAccounts { Sandogh, Bank };

// Columns: Acc_Code, Acc_Name (left-trimmed), Owner_Code (S_Code or B_Code), Owner_Name;
// sorted by the account's code. `list` is the user's visibility list (VisSandogh or
// VisBank when empty). Opens the query; a database error is the caller's.
void OpenTreasuryAccounts(db::Query& q, TTreasuryAccounts kind, const QString& heading, bool activeOnly,
                          const QString& list = {});

// The message when a heading has no account the user may list.
inline const QString kMsgTreasuryNoAccounts = QStringLiteral(
    "هيچ حسابي در سرفصل انتخاب شده وجود ندارد\r\rدر ابتدا بايد حسابهاي اين سرفصل را در قسمت تعريف کدهاي حسابداري تعريف نماييد.");

// Lists the accounts into a look-up over q, none chosen, as the treasury's dialogs do: with
// no account the message, with one it is chosen, with more the look-up takes the focus and
// drops down. A database error is logged under `who` and shown.
enum class TTreasuryListed { Failed, None, One, Many };
TTreasuryListed ListTreasuryAccounts(ui::LookupBox* box, db::Query& q, TTreasuryAccounts kind, const QString& heading,
                                     bool activeOnly, const QString& who);
// The look-up's choice into the code and name labels beside it (both cleared without one).
void ShowTreasuryChoice(const ui::LookupBox* box, QLabel* code, QLabel* name);
