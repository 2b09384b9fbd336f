-- Fiscal-year database: the monthly comparisons of accounts. Both read the month totals
-- through their reader (dbo._AccPeriodTotals, 037_ledger_totals.sql): no line of the year is
-- summed on an opening. The first voucher set, the closing vouchers left out (a closing
-- voucher would fill the last month with the year's reversal).

-- The first day of the fiscal year: Options.Year_BeginDate, else the first day of the Solar
-- year of the first voucher, else of today.
CREATE OR REPLACE FUNCTION dbo._FiscalYearStart()
RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT o.Year_BeginDate FROM dbo.Options o ORDER BY o.rowID LIMIT 1),
                    dbo.GDate(dbo.SolarStartOfYear(dbo.pdate(coalesce((SELECT min(h.User_Date) FROM dbo.HeadS h),
                                                                      localtimestamp(0))))))
$$;

-- Acc_Rep: one row per account of levels 2 to 4 with its debit and credit in each of the
-- twelve Solar months from the fiscal year's start ("01Deb" … "12Cre"), the accounts under
-- it rolled up by the reader; every voucher state. By code.
CREATE OR REPLACE FUNCTION dbo._AccMonths()
RETURNS TABLE (Acc_Code text, Month smallint, Bedeh numeric, Bestan numeric)
LANGUAGE sql STABLE AS $$
    WITH RECURSIVE m (k, s) AS (
        SELECT 1, dbo._SolarMonthStart(dbo._FiscalYearStart()::timestamp)
        UNION ALL
        SELECT m.k + 1, dbo._SolarNextMonth(m.s) FROM m WHERE m.k < 12
    )
    SELECT p.Acc_Code, m.k::smallint, p.Bedeh, p.Bestan
    FROM m
    CROSS JOIN LATERAL dbo._AccPeriodTotals(1, NULL, m.s::timestamp, (dbo._SolarNextMonth(m.s) - 1)::timestamp, 0, false) p
$$;

DROP VIEW IF EXISTS dbo.Acc_Rep;
CREATE VIEW dbo.Acc_Rep AS
    SELECT a.Acc_Code::text AS Acc_Code,
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 1), 0)::dbo.money4 AS "01Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 1), 0)::dbo.money4 AS "01Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 2), 0)::dbo.money4 AS "02Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 2), 0)::dbo.money4 AS "02Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 3), 0)::dbo.money4 AS "03Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 3), 0)::dbo.money4 AS "03Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 4), 0)::dbo.money4 AS "04Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 4), 0)::dbo.money4 AS "04Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 5), 0)::dbo.money4 AS "05Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 5), 0)::dbo.money4 AS "05Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 6), 0)::dbo.money4 AS "06Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 6), 0)::dbo.money4 AS "06Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 7), 0)::dbo.money4 AS "07Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 7), 0)::dbo.money4 AS "07Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 8), 0)::dbo.money4 AS "08Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 8), 0)::dbo.money4 AS "08Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 9), 0)::dbo.money4 AS "09Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 9), 0)::dbo.money4 AS "09Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 10), 0)::dbo.money4 AS "10Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 10), 0)::dbo.money4 AS "10Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 11), 0)::dbo.money4 AS "11Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 11), 0)::dbo.money4 AS "11Cre",
           coalesce(sum(t.Bedeh) FILTER (WHERE t.Month = 12), 0)::dbo.money4 AS "12Deb",
           coalesce(sum(t.Bestan) FILTER (WHERE t.Month = 12), 0)::dbo.money4 AS "12Cre"
    FROM dbo.Accounting_Code a
    LEFT JOIN dbo._AccMonths() t ON t.Acc_Code = a.Acc_Code
    WHERE a.Acc_Level BETWEEN 2 AND 4
    GROUP BY a.Acc_Code
    ORDER BY a.Acc_Code;

-- MonthLy_AccCode;1: the balance of a detail account (SpecialAccCodeCode) or of each account
-- directly under a subsidiary (ParentAccCodeCode) at the end of each Solar month the period
-- AzDate..TaDate ('yyyy/MM/dd', Gregorian; the fiscal year's bounds when empty) touches: at
-- the month's last day, at TaDate for the last month, counted from the year's start (the
-- opening voucher included), debit positive. S_Kind 0 every voucher, 1 final vouchers only,
-- 2 balanced ones (final ones included). In the long form, one row per account and month
-- (Month_Key "yyyy/mm", Solar), by code and month; the screen makes one column per key.
CREATE OR REPLACE FUNCTION dbo.MonthLy_AccCode(SpecialAccCodeCode text DEFAULT NULL, ParentAccCodeCode text DEFAULT NULL,
                                               AzDate text DEFAULT NULL, TaDate text DEFAULT NULL, S_Kind integer DEFAULT 0)
RETURNS TABLE (Acc_Code text, Acc_Name text, Month_Key text, Balance dbo.money4)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
    f      date := coalesce(to_date(nullif(btrim(AzDate), ''), 'YYYY/MM/DD'), dbo._FiscalYearStart());
    t      date := coalesce(to_date(nullif(btrim(TaDate), ''), 'YYYY/MM/DD'),
                            (SELECT o.Year_LastDate FROM dbo.Options o ORDER BY o.rowID LIMIT 1), localtimestamp(0)::date);
    accs   text[];
BEGIN
    IF nullif(btrim(SpecialAccCodeCode), '') IS NOT NULL THEN
        accs := ARRAY[btrim(SpecialAccCodeCode)];
    ELSIF nullif(btrim(ParentAccCodeCode), '') IS NOT NULL THEN
        accs := ARRAY(SELECT a.Acc_Code::text FROM dbo.Accounting_Code a WHERE a.P_Code = btrim(ParentAccCodeCode)
                      ORDER BY a.Acc_Code);
    ELSE
        RETURN;
    END IF;
    IF t < f THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH RECURSIVE m (s) AS (
        SELECT dbo._SolarMonthStart(f::timestamp)
        UNION ALL
        SELECT dbo._SolarNextMonth(m.s) FROM m WHERE dbo._SolarNextMonth(m.s) <= t
    ), e AS (
        SELECT m.s, least(dbo._SolarNextMonth(m.s) - 1, t) AS last FROM m
    ), b AS (
        -- One reading per month for all the accounts.
        SELECT e.s, p.Acc_Code AS code, p.Bedeh - p.Bestan AS bal
        FROM e CROSS JOIN LATERAL dbo._AccPeriodTotals(1, accs, NULL, e.last::timestamp, coalesce(S_Kind, 0), false) p
    )
    SELECT a.Acc_Code::text, ltrim(a.Acc_Name)::text, left(dbo.pdate(e.s), 7), coalesce(b.bal, 0)::dbo.money4
    FROM e
    CROSS JOIN dbo.Accounting_Code a
    LEFT JOIN b ON b.s = e.s AND b.code = a.Acc_Code
    WHERE a.Acc_Code = ANY (accs)
    ORDER BY 1, 3;
END $$;
