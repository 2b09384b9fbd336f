#pragma once
// The company data module's two audit records in the active year database: the user
// activity log (who created, edited, deleted or viewed what) and the price history of a
// goods item (its prices before a change). Both go through FDM1->SP_Temp; a server error
// is written to the error log under the module's name and the call is given up, so a
// failed record never undoes or stops the user's work.

#include "platform/db/Currency.h"

#include <QString>
#include <array>

namespace db {
class StoredProc;
}

inline const QString kMsgPriceHistoryError = QStringLiteral("خطا در ثبت تغییر در قیمتها : ");

// Activity kinds.
enum : int { AcKindCreate = 1, AcKindEdit = 2, AcKindDelete = 3, AcKindView = 4 };

// N_UserActivity: shows nothing when it fails. Callers record only while a user is
// logged in (UserCode not empty), passing his code as a number. True when the row was
// written (outside a transaction: committed, as the session commits).
bool SabteUserActivity(int UserID, int Ac_Kind, const QString& Ac_Desc, const QString& Ref_Nu);
// Pr_HistoryLog: a failure also shows kMsgPriceHistoryError with the server's message.
void SabtePrHistory(const QString& K_Code, const QString& UserId, Currency oldPrKh, Currency oldPrFo, Currency oldPrRe,
                    Currency oldPrF2, Currency oldPrF3, Currency oldPrF4, Currency oldPrF5);

// A goods item's seven list prices in their usual order: purchase, wholesale, retail,
// further sale prices 2 to 5; and the procedure parameters that carry them, named by a
// prefix and "PrKh", "PrFo", "PrRe", "PrF2" .. "PrF5" ("OldPrKh", "NewPrF5" ...).
using TKalaPrices = std::array<Currency, 7>;
void SetKalaPriceParams(db::StoredProc& sp, QStringView prefix, const TKalaPrices& prices);
