-- Fiscal-year database: the two list reports over the parties (their last activity, and
-- their balance beside their credit). Both read the balances of every party in one pass:
-- the last activity the year balances of dbo._PartyYearBalances (the kept turnover less
-- the closing vouchers' part), the credit report dbo._GuysTotals (the first voucher set,
-- every voucher, the closing vouchers left out, as dbo.GuysBedeh/GuysBestan count them,
-- the same figures), and are limited to the parties the user may see
-- (ViGuys: the user's code, or 'ALL'; dbo.UserGuyList).

-- usp_List_Guys: each party's balance with its mark and the day of its last activity.
--   List_Kind    0 the debtors (balance above 0), 1 the creditors (below 0), 2 every party;
--   CompareKind  'L' the balance (as a positive amount) at least CompareBy, 'E' equal to
--                it, 'S' at most it; empty or any other text: no comparison;
--   Guy_Region   0 or NULL: every region; else the parties of that region and of the
--                regions under it;
--   Guy_Group    0 or NULL: every price group; else the parties of that group;
--   Rep_Kind     'ACC' the party's debtor and creditor accounts, 'All' all its accounts:
--                kept for the callers, every kind reads all the party's accounts (as
--                dbo.GuysBedeh does).
-- Columns: mandeh the balance as a positive amount, tash its mark ('بد' debit, 'بس'
-- credit, '-' none), L_ActDate the Solar day of the last dated voucher on the party's
-- accounts (from the day totals; NULL when none), in code order.
DROP FUNCTION IF EXISTS dbo.usp_List_Guys(integer, text, numeric, integer, integer, text, text);
CREATE OR REPLACE FUNCTION dbo.usp_List_Guys(List_Kind integer, CompareKind text, CompareBy numeric, Guy_Region integer,
                                             Guy_Group integer, Rep_Kind text, ViGuys text DEFAULT 'ALL')
RETURNS TABLE (Guy_Code text, G_Name text, Tel text, mobile text, Addr text, Note text, mandeh dbo.money4, tash text,
               L_ActDate text)
-- (PL/pgSQL: the year balances' reader comes later in the layer.)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    RETURN QUERY
    WITH RECURSIVE regions (id) AS (
        SELECT r.GR_Id FROM dbo.Guy_Region r WHERE r.GR_Id = usp_List_Guys.Guy_Region
        UNION
        SELECT r.GR_Id FROM dbo.Guy_Region r JOIN regions ON r.PGR_Id = regions.id
    ),
    -- The session's list once; "ALL" lets every party through without a test a row.
    v AS MATERIALIZED (
        SELECT l.list, upper(btrim(coalesce(l.list, ''))) = 'ALL' AS everyone FROM (SELECT dbo.UserGuyList(ViGuys) AS list) l
    ),
    b AS (
        SELECT g.Guy_Code::text AS Guy_Code, g.G_Name::text AS G_Name, g.Tel::text AS Tel, g.mobile::text AS mobile,
               g.Addr, g.Note, coalesce(t.Bedeh, 0) - coalesce(t.Bestan, 0) AS d
        FROM dbo.Guys g
        CROSS JOIN v
        LEFT JOIN dbo._PartyYearBalances('All') t ON t.Guy_Code = g.Guy_Code
        WHERE (v.everyone OR dbo.IsVisible(v.list, g.Guy_Code))
          AND (coalesce(usp_List_Guys.Guy_Group, 0) = 0 OR g.G_Group = usp_List_Guys.Guy_Group)
          AND (coalesce(usp_List_Guys.Guy_Region, 0) = 0 OR g.G_Region IN (SELECT id FROM regions))
    )
    SELECT b.Guy_Code, b.G_Name, b.Tel, b.mobile, b.Addr, b.Note, abs(b.d)::dbo.money4,
           CASE WHEN b.d > 0 THEN 'بد' WHEN b.d < 0 THEN 'بس' ELSE '-' END,
           -- The last day with articles of a listed party's accounts: each account's latest
           -- day row of the first set with a sum, one probe of the rows by account and day
           -- (no line of the year read).
           (SELECT dbo.pdate(max(x.Day))
            FROM dbo.Guys_Acc a
            CROSS JOIN LATERAL (SELECT y.Day FROM dbo.Acc_DayTotals y
                                WHERE y.S_Type = 1 AND y.Acc_Code = a.Acc_Code AND isfinite(y.Day)
                                  AND (y.Bedeh <> 0 OR y.Bestan <> 0)
                                ORDER BY y.Day DESC LIMIT 1) x
            WHERE a.G_Code = b.Guy_Code)
    FROM b
    WHERE CASE coalesce(List_Kind, 2) WHEN 0 THEN b.d > 0 WHEN 1 THEN b.d < 0 ELSE true END
      AND CASE upper(btrim(coalesce(CompareKind, '')))
              WHEN 'L' THEN abs(b.d) >= coalesce(CompareBy, 0)
              WHEN 'E' THEN abs(b.d) = coalesce(CompareBy, 0)
              WHEN 'S' THEN abs(b.d) <= coalesce(CompareBy, 0)
              ELSE true END
    ORDER BY b.Guy_Code;
END $$;

-- usp_RepGuysCredit: each party's balance (debit positive, credit negative) beside its
-- credit limit (G_Credit) and its cheques on hand and in collection.
--   List_Kind       'L' the parties with a credit limit whose balance is above it, 'S'
--                   those whose balance is below it; empty: every party;
--   RepKind         'ACC' or 'ALL', as Rep_Kind of usp_List_Guys;
--   BillWithAghsat  1 the instalment bills counted in the balance: they are not kept in
--                   this database yet, so it changes nothing (as in dbo.GuysBedeh).
-- ExistsCheqe and InFlowCheqe: the received cheques the party paid us (its account the
-- source of the cheque's first row, through Guys_Acc) whose current row is on hand (0) or
-- sent for collection (1), their amounts summed. In code order.
DROP FUNCTION IF EXISTS dbo.usp_RepGuysCredit(text, text, integer, text);
CREATE OR REPLACE FUNCTION dbo.usp_RepGuysCredit(List_Kind text, RepKind text, BillWithAghsat integer,
                                                 ViGuys text DEFAULT 'ALL')
RETURNS TABLE (Guy_Code text, G_Name text, Tel text, mobile text, Addr text, Note text, mandeh dbo.money4,
               Credit dbo.money4, ExistsCheqe dbo.money4, InFlowCheqe dbo.money4)
LANGUAGE sql STABLE
AS $$
    WITH chq AS (
        SELECT a.G_Code::text AS Guy_Code,
               sum(c.Ch_Price) FILTER (WHERE c.Ch_Status = 0) AS OnHand,
               sum(c.Ch_Price) FILTER (WHERE c.Ch_Status = 1) AS InFlow
        FROM dbo.Cheqe c
        JOIN dbo.Cheqe f ON f.Ch_AutoId = coalesce(nullif(c.FS_AutoId, 0), c.Ch_AutoId)
        JOIN dbo.Guys_Acc a ON a.Acc_Code = f.Ch_SeAcc
        WHERE c.Ch_IsLastStatus AND c.Ch_Type = '0' AND c.Ch_Status IN (0, 1)
        GROUP BY a.G_Code
    )
    SELECT b.Guy_Code, b.G_Name, b.Tel, b.mobile, b.Addr, b.Note, b.d::dbo.money4, b.Credit,
           coalesce(b.OnHand, 0)::dbo.money4, coalesce(b.InFlow, 0)::dbo.money4
    FROM (SELECT g.Guy_Code::text AS Guy_Code, g.G_Name::text AS G_Name, g.Tel::text AS Tel, g.mobile::text AS mobile,
                 g.Addr, g.Note, coalesce(t.Bedeh, 0) - coalesce(t.Bestan, 0) AS d, g.G_Credit AS Credit,
                 q.OnHand, q.InFlow
          FROM dbo.Guys g
          LEFT JOIN dbo._GuysTotals(NULL, NULL, false) t ON t.Guy_Code = g.Guy_Code
          LEFT JOIN chq q ON q.Guy_Code = g.Guy_Code
          WHERE dbo.IsVisible((SELECT dbo.UserGuyList(ViGuys)), g.Guy_Code)) b
    WHERE CASE upper(btrim(coalesce(List_Kind, '')))
              WHEN 'L' THEN b.Credit > 0 AND b.d > b.Credit
              WHEN 'S' THEN b.Credit > 0 AND b.d < b.Credit
              ELSE true END
    ORDER BY b.Guy_Code
$$;
