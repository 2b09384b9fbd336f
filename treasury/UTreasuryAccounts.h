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

enum class TTreasuryAccounts { Sandogh, Bank };

// Columns: Acc_Code, Acc_Name (left-trimmed), Owner_Code (S_Code or B_Code), Owner_Name;
// sorted by the account's code. `list` is the user's visibility list (VisSandogh or
// VisBank when empty). Opens the query; a database error is the caller's.
void OpenTreasuryAccounts(db::Query& q, TTreasuryAccounts kind, const QString& heading, bool activeOnly,
                          const QString& list = {});
