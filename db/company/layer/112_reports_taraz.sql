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
--
-- The whole year of the first set with the closing vouchers is what the kept turnovers
-- hold (dbo._AccTurnover); the whole year of a set otherwise is the month totals
-- (dbo._AccPeriodTotals); only chosen vouchers are summed from their lines, by the
-- vouchers' index, over the heading's code range. Every sum is rolled up to the accounts
-- under the heading by dbo._AccTurnover.
CREATE OR REPLACE FUNCTION dbo.usp_TarazJari(Acc_Code text, RepKind integer DEFAULT 0, S_Type integer DEFAULT 1,
                                             WithCloseVoucher boolean DEFAULT true, SanadNums integer[] DEFAULT '{}')
RETURNS SETOF dbo.TarazJariRow
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET jit = off
AS $$
DECLARE
    heading  text := btrim(usp_TarazJari.Acc_Code);
    accounts text[] := ARRAY(SELECT c.Acc_Code::text FROM dbo.Accounting_Code c WHERE c.P_Code = heading);
    -- The code range of the heading: its own code begins every code under it (the groups'
    -- parent '0' is no account: every code).
    prefix   text := CASE WHEN EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.Acc_Code = heading) THEN heading ELSE '' END;
    nums     integer[] := coalesce(usp_TarazJari.SanadNums, '{}');
    closing  boolean := coalesce(usp_TarazJari.WithCloseVoucher, true);
    leaves   text[];
    debit    numeric[];
    credit   numeric[];
BEGIN
    IF cardinality(nums) = 0 AND S_Type = 1 AND closing AND NOT dbo._LightVoucherTriggers() THEN
        SELECT array_agg(a.Acc_Code::text), array_agg(a.Bedeh::numeric), array_agg(a.Bestan::numeric)
        INTO leaves, debit, credit
        FROM dbo.Accounting_Code a
        WHERE (a.Bedeh <> 0 OR a.Bestan <> 0) AND left(a.Acc_Code, length(prefix)) = prefix;
    ELSIF cardinality(nums) = 0 THEN
        SELECT array_agg(p.Acc_Code), array_agg(p.Bedeh), array_agg(p.Bestan) INTO leaves, debit, credit
        FROM dbo._AccPeriodTotals(S_Type, accounts, NULL, NULL, 0, closing) p;
    ELSE
        -- Chosen vouchers: their lines by the vouchers' index, the closing vouchers left out
        -- by an anti-join when asked.
        SELECT array_agg(l.code), array_agg(l.d), array_agg(l.c) INTO leaves, debit, credit
        FROM (SELECT s.Acc_Code::text AS code, sum(s.BEDEH)::numeric AS d, sum(s.BESTAN)::numeric AS c
              FROM dbo.Sanad s
              LEFT JOIN dbo.Special_Voucher v ON v.A_Num = s.Num AND v.S_Type = 'CloseAcc' AND NOT closing
              WHERE usp_TarazJari.S_Type = 1 AND s.Num = ANY (nums) AND v.A_Num IS NULL
                AND left(s.Acc_Code, length(prefix)) = prefix
              GROUP BY s.Acc_Code
              UNION ALL
              SELECT s.Acc_Code::text, sum(s.BEDEH)::numeric, sum(s.BESTAN)::numeric
              FROM dbo.Sanad2 s
              WHERE usp_TarazJari.S_Type = 2 AND s.Num = ANY (nums) AND left(s.Acc_Code, length(prefix)) = prefix
              GROUP BY s.Acc_Code) l;
    END IF;
    RETURN QUERY
        SELECT a.Acc_Code::varchar(20), ltrim(a.Acc_Name)::varchar(120),
               coalesce(t.Bedeh, 0)::dbo.money4, coalesce(t.Bestan, 0)::dbo.money4
        FROM dbo.Accounting_Code a
        LEFT JOIN dbo._AccTurnover(accounts, leaves, debit, credit) t ON t.Acc_Code = a.Acc_Code
        WHERE a.P_Code = heading
          AND (coalesce(usp_TarazJari.RepKind, 0) <> 1 OR coalesce(t.Bedeh, 0) <> coalesce(t.Bestan, 0))
        ORDER BY a.Acc_Code;
END $$;
