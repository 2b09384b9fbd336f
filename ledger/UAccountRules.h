#pragma once
// The two rules every account list a picker offers applies (the account picker's flat
// list, the counter-party picker's tree and list), as SQL fragments over
// dbo.Accounting_Code a, bound by BindAccountRules:
//   visibility  only what the session's account key lets through (VisAcc, :ViAcc);
//   trade rule  nothing under the purchase and sale accounts: their parents for perpetual
//               inventory, their first character for periodic (Accountingkind,
//               :Periodic; an unset method loads as periodic). A prefix not set excludes
//               nothing.
//
//   "WITH " + QString(kTradePrefixes) + " SELECT ... FROM dbo.Accounting_Code a CROSS JOIN t"
//   " WHERE " + kAccountRules + " AND ..."

namespace db {
class Query;
}

// A common table expression "t(kh, fo)": the excluded prefixes of purchase and sale.
inline constexpr const char* kTradePrefixes = R"(t AS (
    SELECT (SELECT CASE WHEN CAST(:Periodic AS boolean) THEN left(c.Acc_KH, 1)
                        ELSE (SELECT x.P_Code FROM dbo.Accounting_Code x WHERE x.Acc_Code = c.Acc_KH) END
            FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1) AS kh,
           (SELECT CASE WHEN CAST(:Periodic AS boolean) THEN left(c.Acc_FO, 1)
                        ELSE (SELECT x.P_Code FROM dbo.Accounting_Code x WHERE x.Acc_Code = c.Acc_FO) END
            FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1) AS fo))";

// The condition on a (the account) and t: visible and outside the trade prefixes.
inline constexpr const char* kAccountRules = R"(dbo.IsVisible((SELECT dbo.UserAccList(CAST(:ViAcc AS text))), a.Acc_Code)
  AND (coalesce(t.kh, '') = '' OR left(a.Acc_Code, length(t.kh)) <> t.kh)
  AND (coalesce(t.fo, '') = '' OR left(a.Acc_Code, length(t.fo)) <> t.fo))";

// Binds :ViAcc and :Periodic from the session.
void BindAccountRules(db::Query& q);
