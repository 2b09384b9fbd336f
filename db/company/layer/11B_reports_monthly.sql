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

-- The month rows side by side (dbo.Acc_YearMonths, migration 0403): one row per account and
-- Solar year of the first set's month totals, the closing vouchers left out, every state.
-- The writers of dbo.Acc_MonthTotals keep it (037_ledger_totals.sql): the postings' month
-- totals (dbo._AddMonthTotals) add their change once a statement, a voucher's move to
-- another month or into or out of the closing vouchers (dbo._MoveMonthTotals) moves its
-- lines, both in key order after the month rows; the month totals' rebuild rebuilds them.
-- While the light form is on neither is written; switching back rebuilds both.

-- The Solar year (its first day) and month number (1 Farvardin … 12 Esfand) of each month
-- start given: the day count of dbo.pdate in one step (the year, then the month within it),
-- without the texts between; years outside 1000 … 9999, whose texts are not four digits
-- or not held, by the texts as before.
CREATE OR REPLACE FUNCTION dbo._SolarYearMonth(ms date, OUT y date, OUT m integer)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$ #variable_conflict use_variable
DECLARE
    n   bigint;
    yr  bigint;
    doy integer;
BEGIN
    IF ms IS NULL OR NOT isfinite(ms) THEN
        RETURN;
    END IF;
    n := ms - date '0621-03-21';
    yr := n * 33 / 12053;   -- the year or the one before it
    IF dbo.SolarDaysBeforeYear(yr + 1) <= n THEN
        yr := yr + 1;
    END IF;
    IF yr < 1000 OR yr > 9999 THEN
        y := dbo.GDate(left(dbo.pdate(ms), 4) || '/01/01');
        m := substr(dbo.pdate(ms), 6, 2)::integer;
        RETURN;
    END IF;
    doy := n - dbo.SolarDaysBeforeYear(yr);
    y := date '0621-03-21' + dbo.SolarDaysBeforeYear(yr)::integer;
    m := CASE WHEN doy < 186 THEN doy / 31 + 1 ELSE least((doy - 186) / 30 + 7, 12) END;
END $$;

CREATE OR REPLACE FUNCTION dbo._SolarYearMonths(Starts date[])
RETURNS TABLE (ms date, y date, m integer)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT s, k.y, k.m
    FROM unnest(Starts) s, dbo._SolarYearMonth(s) k
    WHERE s > '-infinity'::date
$$;

-- Adds the month rows' changes (Codes, Starts the month starts, Debit, Credit: parallel
-- arrays; with Specials, the lines' special kinds, the closing vouchers' lines left out) to
-- the year rows, one row per account and year in key order.
DROP FUNCTION IF EXISTS dbo._AddAccYearMonths(text[], date[], numeric[], numeric[]);
DROP FUNCTION IF EXISTS dbo._AccYearMonthsAdd(text);
CREATE OR REPLACE FUNCTION dbo._AddAccYearMonths(Codes text[], Starts date[], Debit numeric[], Credit numeric[],
                                                 Specials varchar[] DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(cardinality(Codes), 0) = 0 THEN
        RETURN;
    END IF;
    INSERT INTO dbo.Acc_YearMonths AS t (Acc_Code, Year_Start, D01, C01, D02, C02, D03, C03, D04, C04, D05, C05, D06, C06, D07, C07, D08, C08, D09, C09, D10, C10, D11, C11, D12, C12)
    SELECT g.code, g.y,
           coalesce(sum(g.d) FILTER (WHERE g.m = 1), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 1), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 2), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 2), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 3), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 3), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 4), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 4), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 5), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 5), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 6), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 6), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 7), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 7), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 8), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 8), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 9), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 9), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 10), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 10), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 11), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 11), 0),
           coalesce(sum(g.d) FILTER (WHERE g.m = 12), 0), coalesce(sum(g.c) FILTER (WHERE g.m = 12), 0)
    FROM (SELECT r.code, k.y, k.m, sum(r.d) AS d, sum(r.c) AS c
          FROM unnest(Codes, Starts, Debit, Credit, Specials) AS r(code, ms, d, c, sp)
          -- (the month starts passed as they are, each once after: a sub-select in the
          -- arguments would keep the function from being inlined, its body parsed and
          -- planned again at every statement)
          JOIN (SELECT DISTINCT y.ms, y.y, y.m FROM dbo._SolarYearMonths(Starts) y) k ON k.ms = r.ms
          WHERE Specials IS NULL OR r.sp <> 'C'
          GROUP BY 1, 2, 3
          HAVING sum(r.d) <> 0 OR sum(r.c) <> 0) g
    GROUP BY g.code, g.y
    ORDER BY g.code, g.y
    ON CONFLICT (Acc_Code, Year_Start) DO UPDATE SET
        D01 = t.D01 + excluded.D01, C01 = t.C01 + excluded.C01,
        D02 = t.D02 + excluded.D02, C02 = t.C02 + excluded.C02,
        D03 = t.D03 + excluded.D03, C03 = t.C03 + excluded.C03,
        D04 = t.D04 + excluded.D04, C04 = t.C04 + excluded.C04,
        D05 = t.D05 + excluded.D05, C05 = t.C05 + excluded.C05,
        D06 = t.D06 + excluded.D06, C06 = t.C06 + excluded.C06,
        D07 = t.D07 + excluded.D07, C07 = t.C07 + excluded.C07,
        D08 = t.D08 + excluded.D08, C08 = t.C08 + excluded.C08,
        D09 = t.D09 + excluded.D09, C09 = t.C09 + excluded.C09,
        D10 = t.D10 + excluded.D10, C10 = t.C10 + excluded.C10,
        D11 = t.D11 + excluded.D11, C11 = t.C11 + excluded.C11,
        D12 = t.D12 + excluded.D12, C12 = t.C12 + excluded.C12;
END $$;

-- (The month totals' insert, update and delete triggers that kept them before: the writers
-- add their change themselves.)
DROP TRIGGER IF EXISTS TI_AccYearMonths ON dbo.Acc_MonthTotals;
DROP TRIGGER IF EXISTS TU_AccYearMonths ON dbo.Acc_MonthTotals;
DROP TRIGGER IF EXISTS TD_AccYearMonths ON dbo.Acc_MonthTotals;
DROP FUNCTION IF EXISTS dbo.TX_AccYearMonths();

-- Each year row's running totals from the year's first month (DTk, CTk: the debit and the
-- credit of months 1 … k, summed in that order), set on every row inserted or updated,
-- whoever writes it (the postings' writer above, the rebuild, a hand change): a reader of a
-- span of months takes two columns and one subtraction.
CREATE OR REPLACE FUNCTION dbo.TB_AccYearMonthsRunning()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    NEW.DT01 := NEW.D01;
    NEW.DT02 := NEW.DT01 + NEW.D02;
    NEW.DT03 := NEW.DT02 + NEW.D03;
    NEW.DT04 := NEW.DT03 + NEW.D04;
    NEW.DT05 := NEW.DT04 + NEW.D05;
    NEW.DT06 := NEW.DT05 + NEW.D06;
    NEW.DT07 := NEW.DT06 + NEW.D07;
    NEW.DT08 := NEW.DT07 + NEW.D08;
    NEW.DT09 := NEW.DT08 + NEW.D09;
    NEW.DT10 := NEW.DT09 + NEW.D10;
    NEW.DT11 := NEW.DT10 + NEW.D11;
    NEW.DT12 := NEW.DT11 + NEW.D12;
    NEW.CT01 := NEW.C01;
    NEW.CT02 := NEW.CT01 + NEW.C02;
    NEW.CT03 := NEW.CT02 + NEW.C03;
    NEW.CT04 := NEW.CT03 + NEW.C04;
    NEW.CT05 := NEW.CT04 + NEW.C05;
    NEW.CT06 := NEW.CT05 + NEW.C06;
    NEW.CT07 := NEW.CT06 + NEW.C07;
    NEW.CT08 := NEW.CT07 + NEW.C08;
    NEW.CT09 := NEW.CT08 + NEW.C09;
    NEW.CT10 := NEW.CT09 + NEW.C10;
    NEW.CT11 := NEW.CT10 + NEW.C11;
    NEW.CT12 := NEW.CT11 + NEW.C12;
    RETURN NEW;
END $$;
-- No WHEN on the trigger to skip rows already right: the server prepares a trigger's WHEN
-- again at every statement, which costs more than the calls it would save.
CREATE OR REPLACE TRIGGER TB_AccYearMonths
    BEFORE INSERT OR UPDATE ON dbo.Acc_YearMonths
    FOR EACH ROW EXECUTE FUNCTION dbo.TB_AccYearMonthsRunning();

-- A truncation of the month totals empties the year rows.
CREATE OR REPLACE FUNCTION dbo.TX_AccYearMonthsTruncate()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    DELETE FROM dbo.Acc_YearMonths;
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER TT_AccYearMonths
    AFTER TRUNCATE ON dbo.Acc_MonthTotals
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_AccYearMonthsTruncate();

-- The year rows as the month totals give them (the first set, no closing voucher): one row
-- per account and Solar year with a month whose debit or credit is not 0, its other months
-- 0, as the writer above would make them into an empty table (the running totals, which the
-- table computes, left NULL).
DROP FUNCTION IF EXISTS dbo._AccYearMonthsOfMonths();
CREATE OR REPLACE FUNCTION dbo._AccYearMonthsOfMonths()
RETURNS SETOF dbo.Acc_YearMonths
LANGUAGE sql STABLE
AS $$
    SELECT r.*
    FROM (SELECT g.code, g.y, jsonb_object_agg('d' || to_char(g.m, 'FM00'), g.d) || jsonb_object_agg('c' || to_char(g.m, 'FM00'), g.c) AS months
          FROM (SELECT t.Acc_Code COLLATE "C" AS code, k.y, k.m, sum(t.Bedeh) AS d, sum(t.Bestan) AS c
                FROM dbo.Acc_MonthTotals t
                JOIN dbo._SolarYearMonths(ARRAY(SELECT DISTINCT m.Month_Start FROM dbo.Acc_MonthTotals m
                                                WHERE m.S_Type = 1 AND m.Special <> 'C')) k ON k.ms = t.Month_Start
                WHERE t.S_Type = 1 AND t.Special <> 'C'
                GROUP BY 1, 2, 3
                HAVING sum(t.Bedeh) <> 0 OR sum(t.Bestan) <> 0) g
          GROUP BY g.code, g.y) a
    CROSS JOIN (SELECT jsonb_object_agg(x.k || to_char(i, 'FM00'), 0) AS months
                FROM generate_series(1, 12) i, unnest('{d,c}'::text[]) x(k)) z
    CROSS JOIN LATERAL jsonb_populate_record(NULL::dbo.Acc_YearMonths,
                                             jsonb_build_object('acc_code', a.code, 'year_start', a.y) || z.months || a.months) r
$$;

-- Whether a year row's running totals are its months' sums (DTk the debit of months 1 … k,
-- CTk the credit, each the one before plus its month), as its trigger sets them.
CREATE OR REPLACE FUNCTION dbo._YearRowRunningHolds(y dbo.Acc_YearMonths)
RETURNS boolean
LANGUAGE sql IMMUTABLE
AS $$
    SELECT coalesce(y.DT01 = y.D01 AND y.CT01 = y.C01
                    AND y.DT02 = y.DT01 + y.D02 AND y.CT02 = y.CT01 + y.C02
                    AND y.DT03 = y.DT02 + y.D03 AND y.CT03 = y.CT02 + y.C03
                    AND y.DT04 = y.DT03 + y.D04 AND y.CT04 = y.CT03 + y.C04
                    AND y.DT05 = y.DT04 + y.D05 AND y.CT05 = y.CT04 + y.C05
                    AND y.DT06 = y.DT05 + y.D06 AND y.CT06 = y.CT05 + y.C06
                    AND y.DT07 = y.DT06 + y.D07 AND y.CT07 = y.CT06 + y.C07
                    AND y.DT08 = y.DT07 + y.D08 AND y.CT08 = y.CT07 + y.C08
                    AND y.DT09 = y.DT08 + y.D09 AND y.CT09 = y.CT08 + y.C09
                    AND y.DT10 = y.DT09 + y.D10 AND y.CT10 = y.CT09 + y.C10
                    AND y.DT11 = y.DT10 + y.D11 AND y.CT11 = y.CT10 + y.C11
                    AND y.DT12 = y.DT11 + y.D12 AND y.CT12 = y.CT11 + y.C12, false)
$$;

-- The year rows made again from the month totals, which are held still meanwhile: only the
-- rows that differ are written (an equal row keeps its place and its version: a rebuild of
-- rows that hold already leaves the table as it lies), those no month total gives deleted,
-- and a row whose running totals are not its months' sums written again by its trigger.
-- Returns the number of rows that were wrong: written anew, deleted with a month not 0, or
-- running totals set again (a row of zeros that no month total gives is deleted uncounted).
DROP FUNCTION IF EXISTS dbo._RebuildAccYearMonths();
CREATE FUNCTION dbo._RebuildAccYearMonths()
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    goneCodes text[];
    goneYears date[];
    gone      integer;
    wrong     integer;
    redone    integer;
BEGIN
    LOCK TABLE dbo.Acc_MonthTotals IN SHARE MODE;
    -- (each wanted row's months, its NULL running totals stripped, contained in the row kept:
    -- every month equal)
    WITH g AS (
        DELETE FROM dbo.Acc_YearMonths y
        WHERE NOT EXISTS (SELECT 1 FROM dbo._AccYearMonthsOfMonths() w
                          WHERE w.Acc_Code = y.Acc_Code AND w.Year_Start = y.Year_Start
                            AND jsonb_strip_nulls(to_jsonb(w)) <@ to_jsonb(y))
        RETURNING y.Acc_Code, y.Year_Start, ARRAY[y.D01, y.C01, y.D02, y.C02, y.D03, y.C03, y.D04, y.C04, y.D05, y.C05, y.D06, y.C06, y.D07, y.C07, y.D08, y.C08, y.D09, y.C09, y.D10, y.C10, y.D11, y.C11, y.D12, y.C12] <@ ARRAY[0::numeric] AS zeros
    )
    SELECT count(*), coalesce(array_agg(g.Acc_Code) FILTER (WHERE NOT g.zeros), '{}'),
           coalesce(array_agg(g.Year_Start) FILTER (WHERE NOT g.zeros), '{}')
    INTO gone, goneCodes, goneYears FROM g;
    WITH n AS (
        INSERT INTO dbo.Acc_YearMonths (Acc_Code, Year_Start, D01, C01, D02, C02, D03, C03, D04, C04, D05, C05, D06, C06, D07, C07, D08, C08, D09, C09, D10, C10, D11, C11, D12, C12)
        SELECT w.Acc_Code, w.Year_Start, w.D01, w.C01, w.D02, w.C02, w.D03, w.C03, w.D04, w.C04, w.D05, w.C05, w.D06, w.C06, w.D07, w.C07, w.D08, w.C08, w.D09, w.C09, w.D10, w.C10, w.D11, w.C11, w.D12, w.C12 FROM dbo._AccYearMonthsOfMonths() w
        WHERE NOT EXISTS (SELECT 1 FROM dbo.Acc_YearMonths y WHERE y.Acc_Code = w.Acc_Code AND y.Year_Start = w.Year_Start)
        ORDER BY w.Acc_Code, w.Year_Start
        RETURNING Acc_Code, Year_Start
    )
    SELECT (SELECT count(*) FROM n)
           + (SELECT count(*) FROM unnest(goneCodes, goneYears) x(code, ys)
              WHERE NOT EXISTS (SELECT 1 FROM n WHERE n.Acc_Code = x.code AND n.Year_Start = x.ys))
    INTO wrong;
    UPDATE dbo.Acc_YearMonths y SET D01 = y.D01 WHERE NOT dbo._YearRowRunningHolds(y);
    GET DIAGNOSTICS redone = ROW_COUNT;
    IF gone + wrong + redone > 0 THEN
        ANALYZE dbo.Acc_YearMonths;
    END IF;
    RETURN wrong + redone;
END $$;

-- Once per update: the year rows as the month totals give them.
SELECT dbo._RebuildAccYearMonths();

-- Acc_RepOfLevel(Lvl, Code): the accounts of one level (2 general, 3 subsidiary, 4 detail),
-- or only the account Code when it is given (another level's code: nothing), with the
-- trimmed name (AccName) and the debit and credit in each of the twelve Solar months from
-- the fiscal year's start ("01Deb" … "12Cre"), the accounts under it rolled up; every
-- voucher state, the first set, the closing vouchers left out. By code. A fiscal year that
-- begins with a Solar year reads its year rows (dbo.Acc_YearMonths): the level's own rows
-- where no account lies under its accounts, else the rows under each account summed by the
-- level's code length. One that begins inside a Solar year sums its twelve months of month
-- totals. While the light form of the totals triggers is on both are stale, and the months
-- come from the reader (from the lines, each account of the level with those under it).
DROP VIEW IF EXISTS dbo.Acc_Rep;
DROP FUNCTION IF EXISTS dbo._AccMonths();
DROP FUNCTION IF EXISTS dbo._AccRepRows();
DROP FUNCTION IF EXISTS dbo.Acc_RepOfLevel(integer, text);
CREATE OR REPLACE FUNCTION dbo.Acc_RepOfLevel(Lvl integer, Code text DEFAULT NULL)
RETURNS TABLE (Acc_Code text, AccName text,
               "01Deb" numeric, "01Cre" numeric,
               "02Deb" numeric, "02Cre" numeric,
               "03Deb" numeric, "03Cre" numeric,
               "04Deb" numeric, "04Cre" numeric,
               "05Deb" numeric, "05Cre" numeric,
               "06Deb" numeric, "06Cre" numeric,
               "07Deb" numeric, "07Cre" numeric,
               "08Deb" numeric, "08Cre" numeric,
               "09Deb" numeric, "09Cre" numeric,
               "10Deb" numeric, "10Cre" numeric,
               "11Deb" numeric, "11Cre" numeric,
               "12Deb" numeric, "12Cre" numeric)
LANGUAGE plpgsql STABLE
SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    s0    date := dbo._SolarMonthStart(dbo._FiscalYearStart()::timestamp);
    light boolean := dbo._LightVoucherTriggers();
    one   text := Code;
    -- The code lengths of the level's accounts (those the chart's levels 2 to 4 use).
    lens  integer[] := ARRAY(SELECT DISTINCT v.Lvl_Len::integer FROM dbo.Accounting_Lvl v
                             WHERE v.Acc_Lvl BETWEEN 2 AND 4
                               AND EXISTS (SELECT 1 FROM dbo.Accounting_Code a
                                           WHERE a.Acc_Level = Lvl AND length(a.Acc_Code) = v.Lvl_Len
                                             AND (one IS NULL OR a.Acc_Code = one)));
    accs  text[];
BEGIN
    IF NOT light AND substr(dbo.pdate(s0), 6) = '01/01' THEN
        IF cardinality(lens) = 1
           AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.Acc_Level = Lvl AND length(c.Acc_Code) <> lens[1])
           AND NOT EXISTS (SELECT 1 FROM dbo.Acc_YearMonths x WHERE x.Year_Start = s0 AND length(x.Acc_Code) > lens[1]) THEN
            -- Nothing lies under the level's accounts, all of one length: their own rows,
            -- both read in code order (no sort of the wide rows).
            RETURN QUERY
            SELECT a.Acc_Code::text, ltrim(a.Acc_Name)::text,
                   coalesce(y.D01, 0), coalesce(y.C01, 0),
                   coalesce(y.D02, 0), coalesce(y.C02, 0),
                   coalesce(y.D03, 0), coalesce(y.C03, 0),
                   coalesce(y.D04, 0), coalesce(y.C04, 0),
                   coalesce(y.D05, 0), coalesce(y.C05, 0),
                   coalesce(y.D06, 0), coalesce(y.C06, 0),
                   coalesce(y.D07, 0), coalesce(y.C07, 0),
                   coalesce(y.D08, 0), coalesce(y.C08, 0),
                   coalesce(y.D09, 0), coalesce(y.C09, 0),
                   coalesce(y.D10, 0), coalesce(y.C10, 0),
                   coalesce(y.D11, 0), coalesce(y.C11, 0),
                   coalesce(y.D12, 0), coalesce(y.C12, 0)
            FROM (SELECT c.Acc_Code, c.Acc_Name FROM dbo.Accounting_Code c
                  WHERE c.Acc_Level = Lvl AND (one IS NULL OR c.Acc_Code = one) ORDER BY c.Acc_Code OFFSET 0) a
            LEFT JOIN LATERAL (SELECT * FROM dbo.Acc_YearMonths x WHERE x.Acc_Code = a.Acc_Code AND x.Year_Start = s0) y ON true
            ORDER BY a.Acc_Code;
        ELSE
            RETURN QUERY
            WITH y (acc, D01, C01, D02, C02, D03, C03, D04, C04, D05, C05, D06, C06, D07, C07, D08, C08, D09, C09, D10, C10, D11, C11, D12, C12) AS (
                SELECT left(x.Acc_Code, l.n), sum(x.D01), sum(x.C01), sum(x.D02), sum(x.C02), sum(x.D03), sum(x.C03), sum(x.D04), sum(x.C04), sum(x.D05), sum(x.C05), sum(x.D06), sum(x.C06), sum(x.D07), sum(x.C07), sum(x.D08), sum(x.C08), sum(x.D09), sum(x.C09), sum(x.D10), sum(x.C10), sum(x.D11), sum(x.C11), sum(x.D12), sum(x.C12)
                FROM dbo.Acc_YearMonths x
                JOIN unnest(lens) AS l(n) ON length(x.Acc_Code) >= l.n
                WHERE x.Year_Start = s0 AND (one IS NULL OR left(x.Acc_Code, l.n) = one)
                GROUP BY 1
            )
            SELECT a.Acc_Code::text, ltrim(a.Acc_Name)::text,
                   coalesce(y.D01, 0), coalesce(y.C01, 0),
                   coalesce(y.D02, 0), coalesce(y.C02, 0),
                   coalesce(y.D03, 0), coalesce(y.C03, 0),
                   coalesce(y.D04, 0), coalesce(y.C04, 0),
                   coalesce(y.D05, 0), coalesce(y.C05, 0),
                   coalesce(y.D06, 0), coalesce(y.C06, 0),
                   coalesce(y.D07, 0), coalesce(y.C07, 0),
                   coalesce(y.D08, 0), coalesce(y.C08, 0),
                   coalesce(y.D09, 0), coalesce(y.C09, 0),
                   coalesce(y.D10, 0), coalesce(y.C10, 0),
                   coalesce(y.D11, 0), coalesce(y.C11, 0),
                   coalesce(y.D12, 0), coalesce(y.C12, 0)
            FROM dbo.Accounting_Code a
            LEFT JOIN y ON y.acc = a.Acc_Code
            WHERE a.Acc_Level = Lvl AND (one IS NULL OR a.Acc_Code = one)
            ORDER BY a.Acc_Code;
        END IF;
    ELSE
        IF light THEN
            accs := ARRAY(SELECT a.Acc_Code::text FROM dbo.Accounting_Code a
                          WHERE a.Acc_Level = Lvl AND (one IS NULL OR a.Acc_Code = one));
        END IF;
        RETURN QUERY
        WITH RECURSIVE m (k, s) AS (
            SELECT 1, s0
            UNION ALL
            SELECT m.k + 1, dbo._SolarNextMonth(m.s) FROM m WHERE m.k < 12
        ), q (acc, k, d, c) AS (
            -- While the light form is on, the month totals are stale: the lines give each month.
            SELECT p.Acc_Code, m.k, p.Bedeh, p.Bestan
            FROM m CROSS JOIN LATERAL dbo._AccPeriodTotals(1, accs, m.s::timestamp, (dbo._SolarNextMonth(m.s) - 1)::timestamp, 0, false) p
            WHERE light
            UNION ALL
            SELECT left(x.Acc_Code, l.n), m.k, x.Bedeh, x.Bestan
            FROM dbo.Acc_MonthTotals x
            JOIN m ON m.s = x.Month_Start
            JOIN unnest(lens) AS l(n) ON length(x.Acc_Code) >= l.n
            WHERE NOT light AND x.S_Type = 1 AND x.Special <> 'C' AND (one IS NULL OR left(x.Acc_Code, l.n) = one)
        ), v (acc, d1, c1, d2, c2, d3, c3, d4, c4, d5, c5, d6, c6, d7, c7, d8, c8, d9, c9, d10, c10, d11, c11, d12, c12) AS (
            SELECT q.acc,
                   sum(q.d) FILTER (WHERE q.k = 1), sum(q.c) FILTER (WHERE q.k = 1),
                   sum(q.d) FILTER (WHERE q.k = 2), sum(q.c) FILTER (WHERE q.k = 2),
                   sum(q.d) FILTER (WHERE q.k = 3), sum(q.c) FILTER (WHERE q.k = 3),
                   sum(q.d) FILTER (WHERE q.k = 4), sum(q.c) FILTER (WHERE q.k = 4),
                   sum(q.d) FILTER (WHERE q.k = 5), sum(q.c) FILTER (WHERE q.k = 5),
                   sum(q.d) FILTER (WHERE q.k = 6), sum(q.c) FILTER (WHERE q.k = 6),
                   sum(q.d) FILTER (WHERE q.k = 7), sum(q.c) FILTER (WHERE q.k = 7),
                   sum(q.d) FILTER (WHERE q.k = 8), sum(q.c) FILTER (WHERE q.k = 8),
                   sum(q.d) FILTER (WHERE q.k = 9), sum(q.c) FILTER (WHERE q.k = 9),
                   sum(q.d) FILTER (WHERE q.k = 10), sum(q.c) FILTER (WHERE q.k = 10),
                   sum(q.d) FILTER (WHERE q.k = 11), sum(q.c) FILTER (WHERE q.k = 11),
                   sum(q.d) FILTER (WHERE q.k = 12), sum(q.c) FILTER (WHERE q.k = 12)
            FROM q GROUP BY q.acc
        )
        SELECT a.Acc_Code::text, ltrim(a.Acc_Name)::text,
               coalesce(v.d1, 0), coalesce(v.c1, 0),
               coalesce(v.d2, 0), coalesce(v.c2, 0),
               coalesce(v.d3, 0), coalesce(v.c3, 0),
               coalesce(v.d4, 0), coalesce(v.c4, 0),
               coalesce(v.d5, 0), coalesce(v.c5, 0),
               coalesce(v.d6, 0), coalesce(v.c6, 0),
               coalesce(v.d7, 0), coalesce(v.c7, 0),
               coalesce(v.d8, 0), coalesce(v.c8, 0),
               coalesce(v.d9, 0), coalesce(v.c9, 0),
               coalesce(v.d10, 0), coalesce(v.c10, 0),
               coalesce(v.d11, 0), coalesce(v.c11, 0),
               coalesce(v.d12, 0), coalesce(v.c12, 0)
        FROM dbo.Accounting_Code a
        LEFT JOIN v ON v.acc = a.Acc_Code
        WHERE a.Acc_Level = Lvl AND (one IS NULL OR a.Acc_Code = one)
        ORDER BY a.Acc_Code;
    END IF;
END $$;

-- Acc_Rep: one row per account of levels 2 to 4 with its twelve months, by code: each
-- level's rows as dbo.Acc_RepOfLevel gives them.
CREATE VIEW dbo.Acc_Rep AS
    SELECT r.Acc_Code,
           r."01Deb"::dbo.money4 AS "01Deb", r."01Cre"::dbo.money4 AS "01Cre",
           r."02Deb"::dbo.money4 AS "02Deb", r."02Cre"::dbo.money4 AS "02Cre",
           r."03Deb"::dbo.money4 AS "03Deb", r."03Cre"::dbo.money4 AS "03Cre",
           r."04Deb"::dbo.money4 AS "04Deb", r."04Cre"::dbo.money4 AS "04Cre",
           r."05Deb"::dbo.money4 AS "05Deb", r."05Cre"::dbo.money4 AS "05Cre",
           r."06Deb"::dbo.money4 AS "06Deb", r."06Cre"::dbo.money4 AS "06Cre",
           r."07Deb"::dbo.money4 AS "07Deb", r."07Cre"::dbo.money4 AS "07Cre",
           r."08Deb"::dbo.money4 AS "08Deb", r."08Cre"::dbo.money4 AS "08Cre",
           r."09Deb"::dbo.money4 AS "09Deb", r."09Cre"::dbo.money4 AS "09Cre",
           r."10Deb"::dbo.money4 AS "10Deb", r."10Cre"::dbo.money4 AS "10Cre",
           r."11Deb"::dbo.money4 AS "11Deb", r."11Cre"::dbo.money4 AS "11Cre",
           r."12Deb"::dbo.money4 AS "12Deb", r."12Cre"::dbo.money4 AS "12Cre"
    FROM (SELECT * FROM dbo.Acc_RepOfLevel(2)
          UNION ALL SELECT * FROM dbo.Acc_RepOfLevel(3)
          UNION ALL SELECT * FROM dbo.Acc_RepOfLevel(4)) r
    ORDER BY r.Acc_Code;

-- MonthLy_AccCode;1: the balance of a detail account (SpecialAccCodeCode) or of each account
-- directly under a subsidiary (ParentAccCodeCode) at the end of each Solar month the period
-- AzDate..TaDate ('yyyy/MM/dd', Gregorian; the fiscal year's bounds when empty) touches: at
-- the month's last day, at TaDate for the last month, counted from the year's start (the
-- opening voucher included), debit positive. S_Kind 0 every voucher, 1 final vouchers only,
-- 2 balanced ones (final ones included). In the long form, one row per account and month
-- (Month_Key "yyyy/mm", Solar), by code and month; the screen makes one column per key.
-- A month that ends on its last day has for its balance the running sum of the month
-- totals (dbo.Acc_MonthTotals, the accounts under each one rolled up by code) up to it,
-- read once for all the months; a last month that ends inside the month (at TaDate) has
-- the month totals' reader's (dbo._AccPeriodTotals: the whole months, and the lines of the
-- part-month). While the light form of the totals triggers is on the
-- month totals are stale: each month's end is read by the reader (from the lines).
CREATE OR REPLACE FUNCTION dbo.MonthLy_AccCode(SpecialAccCodeCode text DEFAULT NULL, ParentAccCodeCode text DEFAULT NULL,
                                               AzDate text DEFAULT NULL, TaDate text DEFAULT NULL, S_Kind integer DEFAULT 0)
RETURNS TABLE (Acc_Code text, Acc_Name text, Month_Key text, Balance dbo.money4)
LANGUAGE plpgsql STABLE
SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    f      date := coalesce(to_date(nullif(btrim(AzDate), ''), 'YYYY/MM/DD'), dbo._FiscalYearStart());
    t      date := coalesce(to_date(nullif(btrim(TaDate), ''), 'YYYY/MM/DD'),
                            (SELECT o.Year_LastDate FROM dbo.Options o ORDER BY o.rowID LIMIT 1), localtimestamp(0)::date);
    kind   integer := coalesce(S_Kind, 0);
    -- the voucher states of the report mode, as the reader takes them
    states text[] := CASE kind WHEN 1 THEN '{F}' WHEN 2 THEN '{F,B}' ELSE '{F,B,N}' END;
    accs   text[];
    lens   integer[];
    lo     text;
    hi     text;
    m0     date;   -- the first month's start
    mk     date;   -- the last month's start
    whole  boolean;  -- the last month ends on its last day
BEGIN
    IF nullif(btrim(SpecialAccCodeCode), '') IS NOT NULL THEN
        accs := ARRAY(SELECT a.Acc_Code::text FROM dbo.Accounting_Code a WHERE a.Acc_Code = btrim(SpecialAccCodeCode));
    ELSIF nullif(btrim(ParentAccCodeCode), '') IS NOT NULL THEN
        accs := ARRAY(SELECT a.Acc_Code::text FROM dbo.Accounting_Code a WHERE a.P_Code = btrim(ParentAccCodeCode)
                      ORDER BY a.Acc_Code);
    ELSE
        RETURN;
    END IF;
    IF t < f OR cardinality(accs) = 0 THEN
        RETURN;
    END IF;
    IF dbo._LightVoucherTriggers() THEN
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
            FROM e CROSS JOIN LATERAL dbo._AccPeriodTotals(1, accs, NULL, e.last::timestamp, kind, false) p
        )
        SELECT a.Acc_Code::text, ltrim(a.Acc_Name)::text, left(dbo.pdate(e.s), 7), coalesce(b.bal, 0)::dbo.money4
        FROM unnest(accs) AS u(code)
        JOIN dbo.Accounting_Code a ON a.Acc_Code = u.code
        CROSS JOIN e
        LEFT JOIN b ON b.s = e.s AND b.code = u.code
        ORDER BY 1, 3;
        RETURN;
    END IF;
    m0 := dbo._SolarMonthStart(f::timestamp);
    mk := dbo._SolarMonthStart(t::timestamp);
    whole := t + 1 = dbo._SolarNextMonth(mk);
    lens := ARRAY(SELECT DISTINCT length(x) FROM unnest(accs) x);
    lo := (SELECT min(x) FROM unnest(accs) x);
    hi := (SELECT max(x) || repeat('9', 20) FROM unnest(accs) x);
    RETURN QUERY
    WITH RECURSIVE m (s) AS (
        SELECT m0
        UNION ALL
        SELECT dbo._SolarNextMonth(m.s) FROM m WHERE dbo._SolarNextMonth(m.s) <= mk
    ), k AS MATERIALIZED (
        -- each month's key worked out once
        SELECT m.s, left(dbo.pdate(m.s), 7) AS key FROM m
    ), a AS (
        SELECT c.Acc_Code::text AS code, ltrim(c.Acc_Name)::text AS name
        FROM dbo.Accounting_Code c WHERE c.Acc_Code = ANY (accs)
    ), g AS (
        -- The movement of each account (those under it rolled up) in each whole month, the
        -- months before the first in the first.
        SELECT left(x.Acc_Code, l.n)::text AS code, greatest(x.Month_Start, m0) AS s, sum(x.Bedeh - x.Bestan) AS bal
        FROM dbo.Acc_MonthTotals x
        JOIN unnest(lens) AS l(n) ON length(x.Acc_Code) >= l.n
        WHERE x.S_Type = 1 AND x.Acc_Code BETWEEN lo AND hi AND (x.Month_Start < mk OR whole AND x.Month_Start = mk)
          AND x.State = ANY (states) AND x.Special <> 'C'
        GROUP BY 1, 2
    ), r AS (
        SELECT a.code, a.name, k.s, k.key, sum(coalesce(g.bal, 0)) OVER (PARTITION BY a.code ORDER BY k.s) AS run
        FROM a CROSS JOIN k
        LEFT JOIN g ON g.code = a.code AND g.s = k.s
    ), p AS (
        -- The last month's end inside the month.
        SELECT p.Acc_Code AS code, p.Bedeh - p.Bestan AS bal
        FROM dbo._AccPeriodTotals(1, accs, NULL, t::timestamp, kind, false) p
        WHERE NOT whole
    )
    SELECT r.code, r.name, r.key, (CASE WHEN r.s = mk AND NOT whole THEN coalesce(p.bal, 0) ELSE r.run END)::dbo.money4
    FROM r LEFT JOIN p ON r.s = mk AND p.code = r.code
    ORDER BY 1, 3;
END $$;
