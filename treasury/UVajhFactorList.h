#pragma once
// The settlement list's statement (TFVajhFactor, and the benchmark that times it): the
// issued sale invoices' settlement headers with the invoice, the customer, his group, the
// visitor, the settlement kind and, when asked, each listed customer's balance over his
// debtors' and creditors' accounts from one pass over the month totals. Fixed pieces; every
// value of the filter is bound.

#include "platform/db/Query.h"

#include <QString>

// What the list shows.
enum class TVajhFactorKind { All = 0, Settled = 1, Unsettled = 2 };
// How the settled invoices were settled.
enum class TVajhFactorHow { Any = 0, WithMoney = 1, WithoutMoney = 2 };

// The filters of one load; each optional condition only when given.
struct TVajhFactorFilter {
    TVajhFactorKind kind = TVajhFactorKind::All;
    TVajhFactorHow how = TVajhFactorHow::Any;
    QString visitor;                   // Visitor.V_Code
    QString fromDate, toDate;          // the invoice dates (both valid Solar texts)
    QString fromDue, toDue;            // the due dates (both valid)
    QString exitNumber;                // AnbarExit_H.AeH_Nu
};
// The list's statement for the filter (balances when asked) and its bound values into `q`.
void PrepareVajhFactorList(db::Query& q, const TVajhFactorFilter& f, bool balances);


