-- Fiscal-year database: the current trial balance.
--
-- dbo.usp_TarazJari gives, for a heading Acc_Code, one row per account directly under it
-- (its code, its trimmed name, and the debit and credit totals of the voucher lines on it
-- and under it), ordered by code:
--   RepKind           1: only the accounts whose totals differ (a balance); else all;
--   S_Type            1: the first voucher set (HeadS, Sanad); 2: the second (HeadS2,
--                     Sanad2);
--   WithCloseVoucher  false leaves out the closing vouchers (Special_Voucher "CloseAcc");
--   SanadNums         the vouchers (A_Num) to take; empty: every voucher of the set.
-- The totals of a report are the sums over its rows.
CREATE OR REPLACE FUNCTION dbo.usp_TarazJari(Acc_Code text, RepKind integer DEFAULT 0, S_Type integer DEFAULT 1,
                                             WithCloseVoucher boolean DEFAULT true, SanadNums integer[] DEFAULT '{}')
RETURNS SETOF dbo.TarazJariRow
LANGUAGE sql STABLE
AS $$
    -- The lines are summed by their account, those sums by the code of the account under
    -- the heading they fall in (cut to that account's length), and only then matched to
    -- the accounts, by that key: matching each line against each account by prefix costs
    -- accounts × lines.
    WITH accounts AS (
        SELECT c.Acc_Code, c.Acc_Name FROM dbo.Accounting_Code c WHERE c.P_Code = btrim(usp_TarazJari.Acc_Code)
    ), lengths AS (
        SELECT DISTINCT length(a.Acc_Code) AS len FROM accounts a
    ), lines AS (
        SELECT s.Acc_Code AS code, s.BEDEH AS debit, s.BESTAN AS credit
        FROM dbo.Sanad s
        WHERE usp_TarazJari.S_Type = 1
          AND (cardinality(coalesce(usp_TarazJari.SanadNums, '{}')) = 0 OR s.Num = ANY (usp_TarazJari.SanadNums))
          AND (coalesce(usp_TarazJari.WithCloseVoucher, true)
               OR NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = s.Num AND v.S_Type = 'CloseAcc'))
        UNION ALL
        SELECT s.Acc_Code, s.BEDEH, s.BESTAN
        FROM dbo.Sanad2 s
        WHERE usp_TarazJari.S_Type = 2
          AND (cardinality(coalesce(usp_TarazJari.SanadNums, '{}')) = 0 OR s.Num = ANY (usp_TarazJari.SanadNums))
    ), leaves AS (
        SELECT l.code, sum(l.debit) AS debit, sum(l.credit) AS credit FROM lines l GROUP BY l.code
    ), totals AS (
        SELECT left(l.code, n.len) AS code, sum(l.debit) AS debit, sum(l.credit) AS credit
        FROM leaves l CROSS JOIN lengths n
        GROUP BY 1
    )
    SELECT a.Acc_Code::varchar(20), ltrim(a.Acc_Name)::varchar(120),
           coalesce(t.debit, 0)::dbo.money4, coalesce(t.credit, 0)::dbo.money4
    FROM accounts a
    LEFT JOIN totals t ON t.code = a.Acc_Code
    WHERE coalesce(usp_TarazJari.RepKind, 0) <> 1 OR coalesce(t.debit, 0) <> coalesce(t.credit, 0)
    ORDER BY a.Acc_Code
$$;
