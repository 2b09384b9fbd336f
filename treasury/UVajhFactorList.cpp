/*
 * Builds the SQL of the settlement list from fixed text pieces and binds the filter's values to
 * it. PrepareVajhFactorList joins kListHead with the pieces conditions() picks, wraps them in a
 * CTE with kBalances when balances are asked for, and then calls bind(). conditions() and bind()
 * test the same filter fields in the same way, so a change to one test needs the same change in
 * the other. The query is set up but not opened here.
 */
#include "treasury/UVajhFactorList.h"

#include "core/USolarDate.h"

namespace {

// The conditions of the filter, appended to the list's statement; every value is bound.
QString conditions(const TVajhFactorFilter& f)
{
    // Every piece starts with AND because kListHead ends in WHERE true.
    QString w;
    switch (f.kind) {
    case TVajhFactorKind::All:
        break;
    case TVajhFactorKind::Settled:
        // An invoice with Fo_Pure 1000 is settled at Fo_Vajh 1000 or more and unsettled at 400,
        // where Remain shows 600. The how field counts only in this case.
        w += QStringLiteral("  AND l.Fo_Pure <= l.Fo_Vajh\n");
        if (f.how == TVajhFactorHow::WithMoney)
            w += QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM dbo.D_Fo_Liqui z WHERE z.Nu_Fo = l.Nu_Fo AND z.Nu_Vajh = 0)\n");
        else if (f.how == TVajhFactorHow::WithoutMoney)
            w += QStringLiteral("  AND EXISTS (SELECT 1 FROM dbo.D_Fo_Liqui z WHERE z.Nu_Fo = l.Nu_Fo AND z.Nu_Vajh = 0)\n");
        break;
    case TVajhFactorKind::Unsettled:
        // A blank due date is no due date.
        w += QStringLiteral("  AND l.Fo_Pure > l.Fo_Vajh\n");
        break;
    }
    if (!f.visitor.trimmed().isEmpty())
        w += QStringLiteral("  AND w.V_Code = :Visitor\n");
    // A range needs both ends valid; otherwise the condition is dropped as a whole. BETWEEN
    // includes both ends.
    if (IsValidFarsiDate(f.fromDate) && IsValidFarsiDate(f.toDate))
        w += QStringLiteral("  AND f.FO_ShDate BETWEEN :AzDate AND :TaDate\n");
    // nullif turns a blank Usance into NULL, which no BETWEEN matches, so invoices without a due
    // date drop out once this range is given.
    if (IsValidFarsiDate(f.fromDue) && IsValidFarsiDate(f.toDue))
        w += QStringLiteral("  AND nullif(btrim(f.Usance), '') BETWEEN :MAzDate AND :MTaDate\n");
    if (!f.exitNumber.trimmed().isEmpty())
        w += QStringLiteral("  AND EXISTS (SELECT 1 FROM dbo.AnbarExit_H eh JOIN dbo.AnbarExit_D ed ON ed.AeD_HID = eh.AeH_ID "
                            "WHERE ed.ID_FO = f.Id_FO AND eh.AeH_Nu = CAST(:ExitNu AS integer))\n");
    return w;
}

void bind(db::Query& q, const TVajhFactorFilter& f)
{
    if (!f.visitor.trimmed().isEmpty())
        q.ParamByName(u"Visitor").SetAsString(f.visitor.trimmed());
    if (IsValidFarsiDate(f.fromDate) && IsValidFarsiDate(f.toDate)) {
        q.ParamByName(u"AzDate").SetAsString(f.fromDate);
        q.ParamByName(u"TaDate").SetAsString(f.toDate);
    }
    if (IsValidFarsiDate(f.fromDue) && IsValidFarsiDate(f.toDue)) {
        q.ParamByName(u"MAzDate").SetAsString(f.fromDue);
        q.ParamByName(u"MTaDate").SetAsString(f.toDue);
    }
    if (!f.exitNumber.trimmed().isEmpty())
        q.ParamByName(u"ExitNu").SetAsString(f.exitNumber.trimmed());
}

// The lateral join takes only the D_Wage row with the lowest RowID, so several wage rows don't
// multiply the invoice, and the visitor condition tests that one row.
const QString kListHead = QStringLiteral(
    "SELECT false AS Sel, l.Nu_Fo, f.FO_ShDate, btrim(a.Acc_Name) AS GName, ga.G_Code, hs.M_Num, f.FO_Desc, f.Note, "
    "f.Sum_Karmozd, w.V_Code AS K_VCode, vi.V_Name, nullif(btrim(f.Usance), '') AS Usance, cb.CB_Name, l.Fo_Pure, l.Fo_Vajh, "
    "l.Fo_Pure - l.Fo_Vajh AS Remain, g.mobile AS Mobile, gg.GG_Name, f.Debit_AccCode, f.CapBalanceKind, g.G_Group, "
    "coalesce(nullif(btrim(g.Print_Title), ''), btrim(a.Acc_Name)) AS PrintTitle\n"
    "FROM dbo.H_Fo_Liqui l\n"
    "JOIN dbo.H_FO f ON f.NuFO = l.Nu_Fo\n"
    "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = f.Debit_AccCode\n"
    "LEFT JOIN dbo.Guys_Acc ga ON ga.Acc_Code = f.Debit_AccCode\n"
    "LEFT JOIN dbo.Guys g ON g.Guy_Code = ga.G_Code\n"
    "LEFT JOIN dbo.Guy_Group gg ON gg.GG_Id = g.G_Group\n"
    "LEFT JOIN dbo.HeadS hs ON hs.A_Num = f.S_A_Num\n"
    "LEFT JOIN LATERAL (SELECT d.V_Code FROM dbo.D_Wage d WHERE d.F_LinkID = f.IdLinkNumber ORDER BY d.RowID LIMIT 1) w ON true\n"
    "LEFT JOIN dbo.Visitor vi ON vi.V_Code = w.V_Code\n"
    "LEFT JOIN dbo.Cap_BalanceKind cb ON cb.CB_ID = f.CapBalanceKind\n"
    "WHERE true\n");

// Each listed customer's balance over its debtors' and creditors' accounts, from one pass
// over the month totals (the closing vouchers left out).
const QString kBalances = QStringLiteral(
    "heads AS (SELECT btrim(c.Acc_Bedeh) AS h FROM dbo.AutoCode c WHERE c.Acc_Bedeh IS NOT NULL\n"
    "          UNION SELECT btrim(c.Acc_Bestan) FROM dbo.AutoCode c WHERE c.Acc_Bestan IS NOT NULL),\n"
    "acc AS (SELECT a.G_Code, a.Acc_Code::text AS code FROM dbo.Guys_Acc a\n"
    "        WHERE a.G_Code IN (SELECT s.G_Code FROM src s WHERE s.G_Code IS NOT NULL) AND a.P_Code IN (SELECT h FROM heads)),\n"
    "bal AS (SELECT a.G_Code, sum(p.Bedeh) - sum(p.Bestan) AS b\n"
    "        FROM dbo._AccPeriodTotals(1, ARRAY(SELECT x.code FROM acc x), NULL, NULL, 0, false) p\n"
    "        JOIN acc a ON a.code = p.Acc_Code GROUP BY a.G_Code)\n");

} // namespace

void PrepareVajhFactorList(db::Query& q, const TVajhFactorFilter& f, bool balances)
{
    q.Close();
    const QString src = kListHead + conditions(f);
    // Sums of 500 and 800 give -300, shown as 300 with the mark for b < 0; no balance shows 0 and
    // an empty mark. The sort stands in the outer SELECT, since a CTE's row order does not carry
    // over.
    if (balances)
        q.SetSQL(QStringLiteral("WITH src AS (\n") + src + QStringLiteral("),\n") + kBalances
                 + QStringLiteral("SELECT s.*, abs(coalesce(b.b, 0))::dbo.money4 AS Mandeh, "
                                  "CASE WHEN b.b > 0 THEN 'بد' WHEN b.b < 0 THEN 'بس' ELSE '' END AS Tashkhis\n"
                                  "FROM src s LEFT JOIN bal b ON b.G_Code = s.G_Code ORDER BY s.Nu_Fo"));
    else
        q.SetSQL(src + QStringLiteral("ORDER BY l.Nu_Fo"));
    // Binding follows SetSQL because the parameters belong to the statement just set.
    bind(q, f);
}

