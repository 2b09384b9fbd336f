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
-- it rolled up; every voucher state. By code. Whole months are the month totals' rows (set
-- 1, no closing voucher): each account's twelve months side by side first, then summed into
-- every account above it by the chart's level lengths. While the light form of the totals
-- triggers is on the month totals are stale, and the months come from the reader (from the
-- lines, each account with those under it).
DROP VIEW IF EXISTS dbo.Acc_Rep;
DROP FUNCTION IF EXISTS dbo._AccMonths();
CREATE OR REPLACE FUNCTION dbo._AccRepRows()
RETURNS TABLE (Acc_Code text,
                 "01Deb" dbo.money4, "01Cre" dbo.money4,
                 "02Deb" dbo.money4, "02Cre" dbo.money4,
                 "03Deb" dbo.money4, "03Cre" dbo.money4,
                 "04Deb" dbo.money4, "04Cre" dbo.money4,
                 "05Deb" dbo.money4, "05Cre" dbo.money4,
                 "06Deb" dbo.money4, "06Cre" dbo.money4,
                 "07Deb" dbo.money4, "07Cre" dbo.money4,
                 "08Deb" dbo.money4, "08Cre" dbo.money4,
                 "09Deb" dbo.money4, "09Cre" dbo.money4,
                 "10Deb" dbo.money4, "10Cre" dbo.money4,
                 "11Deb" dbo.money4, "11Cre" dbo.money4,
                 "12Deb" dbo.money4, "12Cre" dbo.money4)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
    s0 date := dbo._SolarMonthStart(dbo._FiscalYearStart()::timestamp);
    light boolean := dbo._LightVoucherTriggers();
BEGIN
    RETURN QUERY
    WITH RECURSIVE m (k, s) AS (
        SELECT 1, s0
        UNION ALL
        SELECT m.k + 1, dbo._SolarNextMonth(m.s) FROM m WHERE m.k < 12
    ), leaf AS (
        SELECT x.Acc_Code::text AS code,
               sum(x.Bedeh) FILTER (WHERE m.k = 1) AS d1, sum(x.Bestan) FILTER (WHERE m.k = 1) AS c1,
               sum(x.Bedeh) FILTER (WHERE m.k = 2) AS d2, sum(x.Bestan) FILTER (WHERE m.k = 2) AS c2,
               sum(x.Bedeh) FILTER (WHERE m.k = 3) AS d3, sum(x.Bestan) FILTER (WHERE m.k = 3) AS c3,
               sum(x.Bedeh) FILTER (WHERE m.k = 4) AS d4, sum(x.Bestan) FILTER (WHERE m.k = 4) AS c4,
               sum(x.Bedeh) FILTER (WHERE m.k = 5) AS d5, sum(x.Bestan) FILTER (WHERE m.k = 5) AS c5,
               sum(x.Bedeh) FILTER (WHERE m.k = 6) AS d6, sum(x.Bestan) FILTER (WHERE m.k = 6) AS c6,
               sum(x.Bedeh) FILTER (WHERE m.k = 7) AS d7, sum(x.Bestan) FILTER (WHERE m.k = 7) AS c7,
               sum(x.Bedeh) FILTER (WHERE m.k = 8) AS d8, sum(x.Bestan) FILTER (WHERE m.k = 8) AS c8,
               sum(x.Bedeh) FILTER (WHERE m.k = 9) AS d9, sum(x.Bestan) FILTER (WHERE m.k = 9) AS c9,
               sum(x.Bedeh) FILTER (WHERE m.k = 10) AS d10, sum(x.Bestan) FILTER (WHERE m.k = 10) AS c10,
               sum(x.Bedeh) FILTER (WHERE m.k = 11) AS d11, sum(x.Bestan) FILTER (WHERE m.k = 11) AS c11,
               sum(x.Bedeh) FILTER (WHERE m.k = 12) AS d12, sum(x.Bestan) FILTER (WHERE m.k = 12) AS c12
        FROM dbo.Acc_MonthTotals x JOIN m ON m.s = x.Month_Start
        WHERE NOT light AND x.S_Type = 1 AND x.Special <> 'C'
        GROUP BY 1
    ), l AS (
        SELECT DISTINCT v.Lvl_Len::integer AS n FROM dbo.Accounting_Lvl v WHERE v.Acc_Lvl BETWEEN 2 AND 4
    ), kept AS (
        SELECT left(q.code, l.n) AS code, sum(q.d1) AS d1, sum(q.c1) AS c1, sum(q.d2) AS d2, sum(q.c2) AS c2, sum(q.d3) AS d3, sum(q.c3) AS c3, sum(q.d4) AS d4, sum(q.c4) AS c4, sum(q.d5) AS d5, sum(q.c5) AS c5, sum(q.d6) AS d6, sum(q.c6) AS c6, sum(q.d7) AS d7, sum(q.c7) AS c7, sum(q.d8) AS d8, sum(q.c8) AS c8, sum(q.d9) AS d9, sum(q.c9) AS c9, sum(q.d10) AS d10, sum(q.c10) AS c10, sum(q.d11) AS d11, sum(q.c11) AS c11, sum(q.d12) AS d12, sum(q.c12) AS c12
        FROM leaf q JOIN l ON length(q.code) >= l.n
        GROUP BY 1
    ), read AS (
        SELECT p.Acc_Code AS code,
                   sum(p.Bedeh) FILTER (WHERE m.k = 1) AS d1, sum(p.Bestan) FILTER (WHERE m.k = 1) AS c1,
                   sum(p.Bedeh) FILTER (WHERE m.k = 2) AS d2, sum(p.Bestan) FILTER (WHERE m.k = 2) AS c2,
                   sum(p.Bedeh) FILTER (WHERE m.k = 3) AS d3, sum(p.Bestan) FILTER (WHERE m.k = 3) AS c3,
                   sum(p.Bedeh) FILTER (WHERE m.k = 4) AS d4, sum(p.Bestan) FILTER (WHERE m.k = 4) AS c4,
                   sum(p.Bedeh) FILTER (WHERE m.k = 5) AS d5, sum(p.Bestan) FILTER (WHERE m.k = 5) AS c5,
                   sum(p.Bedeh) FILTER (WHERE m.k = 6) AS d6, sum(p.Bestan) FILTER (WHERE m.k = 6) AS c6,
                   sum(p.Bedeh) FILTER (WHERE m.k = 7) AS d7, sum(p.Bestan) FILTER (WHERE m.k = 7) AS c7,
                   sum(p.Bedeh) FILTER (WHERE m.k = 8) AS d8, sum(p.Bestan) FILTER (WHERE m.k = 8) AS c8,
                   sum(p.Bedeh) FILTER (WHERE m.k = 9) AS d9, sum(p.Bestan) FILTER (WHERE m.k = 9) AS c9,
                   sum(p.Bedeh) FILTER (WHERE m.k = 10) AS d10, sum(p.Bestan) FILTER (WHERE m.k = 10) AS c10,
                   sum(p.Bedeh) FILTER (WHERE m.k = 11) AS d11, sum(p.Bestan) FILTER (WHERE m.k = 11) AS c11,
                   sum(p.Bedeh) FILTER (WHERE m.k = 12) AS d12, sum(p.Bestan) FILTER (WHERE m.k = 12) AS c12
        FROM m
        CROSS JOIN LATERAL dbo._AccPeriodTotals(1, NULL, m.s::timestamp, (dbo._SolarNextMonth(m.s) - 1)::timestamp, 0, false) p
        WHERE light
        GROUP BY 1
    ), u AS (
        SELECT * FROM kept UNION ALL SELECT * FROM read
    )
    SELECT a.Acc_Code::text,
           coalesce(u.d1, 0)::dbo.money4, coalesce(u.c1, 0)::dbo.money4,
           coalesce(u.d2, 0)::dbo.money4, coalesce(u.c2, 0)::dbo.money4,
           coalesce(u.d3, 0)::dbo.money4, coalesce(u.c3, 0)::dbo.money4,
           coalesce(u.d4, 0)::dbo.money4, coalesce(u.c4, 0)::dbo.money4,
           coalesce(u.d5, 0)::dbo.money4, coalesce(u.c5, 0)::dbo.money4,
           coalesce(u.d6, 0)::dbo.money4, coalesce(u.c6, 0)::dbo.money4,
           coalesce(u.d7, 0)::dbo.money4, coalesce(u.c7, 0)::dbo.money4,
           coalesce(u.d8, 0)::dbo.money4, coalesce(u.c8, 0)::dbo.money4,
           coalesce(u.d9, 0)::dbo.money4, coalesce(u.c9, 0)::dbo.money4,
           coalesce(u.d10, 0)::dbo.money4, coalesce(u.c10, 0)::dbo.money4,
           coalesce(u.d11, 0)::dbo.money4, coalesce(u.c11, 0)::dbo.money4,
           coalesce(u.d12, 0)::dbo.money4, coalesce(u.c12, 0)::dbo.money4
    FROM dbo.Accounting_Code a
    LEFT JOIN u ON u.code = a.Acc_Code
    WHERE a.Acc_Level BETWEEN 2 AND 4
    ORDER BY a.Acc_Code;
END $$;

CREATE VIEW dbo.Acc_Rep AS
    SELECT r.Acc_Code,
           r."01Deb", r."01Cre",
           r."02Deb", r."02Cre",
           r."03Deb", r."03Cre",
           r."04Deb", r."04Cre",
           r."05Deb", r."05Cre",
           r."06Deb", r."06Cre",
           r."07Deb", r."07Cre",
           r."08Deb", r."08Cre",
           r."09Deb", r."09Cre",
           r."10Deb", r."10Cre",
           r."11Deb", r."11Cre",
           r."12Deb", r."12Cre"
    FROM dbo._AccRepRows() r;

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
