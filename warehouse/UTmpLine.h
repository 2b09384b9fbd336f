#pragma once
// A new temporary document (New_TmpHFactor) on the company connection: its id. A database
// error is raised.
int NewTmpDocument();

// One goods line of a temporary document as the warehouse screens write it
// (N_TmpBill_Record;1 with no discount, tax, expense, dimensions or award): its status (1
// written, -1 refused) and the new line's row id in rowId.

#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"

#include <QString>

int WriteTmpLine(int tmpId, const QString& A_Code, const QString& K_Code, Quantity qty, Quantity qty2, Currency price,
                 qint64* rowId = nullptr);
