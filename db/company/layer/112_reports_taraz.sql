-- Fiscal-year database: the trial balances.
--
-- Where each report reads (no report sums every line of the year):
--   - the current trial balance of the first set over every voucher with the closing
--     vouchers: the kept leaf turnovers (Accounting_Code.Bedeh/Bestan: the whole year, every
--     voucher state, the closing vouchers included), rolled up by dbo._AccTurnover; when
--     every account shown is a leaf (no code extends its code: the detail accounts of
--     subsidiaries, say), each one's own kept turnover as its row holds it, no roll-up;
--   - the same without the closing vouchers: those turnovers less the closing vouchers'
--     month rows (dbo.Acc_MonthTotals);
--   - the second set, the periodic trial balance and the trial balances by level: the month
--     totals through the one reader dbo._AccPeriodTotals (whole months from the year rows
--     dbo.Acc_YearMonths or dbo.Acc_MonthTotals, the part-months at the two ends from the
--     day totals dbo.Acc_DayTotals of their days);
--   - a ticked selection of vouchers: those vouchers' lines by the vouchers' index, through
--     the same reader (its Nums).
-- SanadNums of every trial balance: NULL takes every voucher of the set; an array exactly
-- those vouchers (A_Num), so an empty array takes none.
--
-- dbo.usp_TarazJari gives, for a heading Acc_Code, one row per account directly under it
-- (its code, its trimmed name, and the debit and credit totals of the voucher lines on it
-- and under it), ordered by code:
--   RepKind           1: only the accounts whose totals differ (a balance); else all;
--   S_Type            1: the first voucher set (HeadS, Sanad); 2: the second (HeadS2,
--                     Sanad2);
--   WithCloseVoucher  false leaves out the closing vouchers (Special_Voucher "CloseAcc");
--   SanadNums         the vouchers (A_Num) to take; NULL: every voucher of the set.
-- An empty Acc_Code gives no rows. The totals of a report are the sums over its rows.
-- How the trial balances of many headings hand their accounts to the reader: when they are
-- most of the chart's accounts of their code lengths (every detail account, say), as those
-- lengths (every account of them is summed, the rows shown are joined to the asked ones:
-- no list of thousands of codes to range, sort and match); else NULL, as the list itself.
CREATE OR REPLACE FUNCTION dbo._TarazWideLengths(Accounts text[])
RETURNS integer[]
LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$ #variable_conflict use_variable
DECLARE
    lens integer[];
BEGIN
    IF cardinality(Accounts) < 1000 THEN
        RETURN NULL;
    END IF;
    lens := ARRAY(SELECT DISTINCT length(btrim(a)) FROM unnest(Accounts) a);
    IF cardinality(Accounts) * 2 > (SELECT count(*) FROM dbo.Accounting_Code c WHERE length(c.Acc_Code) = ANY (lens)) THEN
        RETURN lens;
    END IF;
    RETURN NULL;
END $$;

-- The headings a trial balance of many headings reads: trimmed, each once at its first
-- place, empty codes left out.
CREATE OR REPLACE FUNCTION dbo._TarazHeadings(Headings text[])
RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT ARRAY(SELECT x.h FROM (SELECT btrim(u.h) AS h, min(u.n) AS n FROM unnest(Headings) WITH ORDINALITY AS u(h, n)
                                  WHERE btrim(u.h) <> '' GROUP BY 1) x ORDER BY x.n)
$$;

-- dbo.usp_TarazJariHeadings: the same for every heading of Headings in one statement (the
-- screen's one heading, or every heading a reading asks at once): the rows of each heading
-- as dbo.usp_TarazJari gives them, the headings in the order given (each once; empty codes
-- skipped), so that a reading of many headings is one plan and one round trip.
CREATE OR REPLACE FUNCTION dbo.usp_TarazJariHeadings(Headings text[], RepKind integer DEFAULT 0, S_Type integer DEFAULT 1,
                                                     WithCloseVoucher boolean DEFAULT true, SanadNums integer[] DEFAULT NULL)
RETURNS SETOF dbo.TarazJariRow
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    heads    text[] := dbo._TarazHeadings(Headings);
    accounts text[];
    -- The asked accounts' code lengths, and whether each one's code begins with its
    -- heading's (the groups' under '0' too).
    shortest integer;
    longest  integer;
    under    boolean;
    -- The code range of each heading: its own code begins every code under it (the groups'
    -- parent '0' is no account: every code); a range inside another's is left to that one.
    prefixes text[];
    nums     integer[] := usp_TarazJariHeadings.SanadNums;
    closing  boolean := coalesce(usp_TarazJariHeadings.WithCloseVoucher, true);
    leaves   text[];
    debit    numeric[];
    credit   numeric[];
    lens     integer[];
BEGIN
    SELECT min(length(c.Acc_Code)), max(length(c.Acc_Code)), bool_and(c.P_Code = '0' OR left(c.Acc_Code, length(c.P_Code)) = c.P_Code)
    INTO shortest, longest, under
    FROM dbo.Accounting_Code c WHERE c.P_Code = ANY (heads);
    IF shortest IS NULL THEN
        RETURN;
    END IF;
    IF nums IS NULL AND S_Type = 1 AND NOT dbo._LightVoucherTriggers() THEN
        prefixes := ARRAY(WITH p AS (SELECT DISTINCT CASE WHEN EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.Acc_Code = h.h)
                                                          THEN h.h ELSE '' END AS code
                                     FROM unnest(heads) AS h(h))
                          SELECT p.code FROM p
                          WHERE NOT EXISTS (SELECT 1 FROM p q WHERE q.code <> p.code AND left(p.code, length(q.code)) = q.code));
        -- When every asked account is a leaf, its turnover is its own kept total: read with
        -- its row, no roll-up, no grouping. They are when they are of one code length, each
        -- lies in its heading's range, and no code in the ranges is longer (every code
        -- extending an asked one lies in its range; one of the same length extends none).
        IF shortest = longest AND under
           AND NOT EXISTS (SELECT 1 FROM unnest(prefixes) AS r(prefix)
                           JOIN dbo.Accounting_Code a ON a.Acc_Code BETWEEN r.prefix AND r.prefix || repeat('9', 20)
                                                     AND left(a.Acc_Code, length(r.prefix)) = r.prefix
                           WHERE length(a.Acc_Code) > longest) THEN
            RETURN QUERY
                SELECT a.Acc_Code::varchar(20), ltrim(a.Acc_Name)::varchar(120),
                       (a.Bedeh - coalesce(k.d, 0))::dbo.money4, (a.Bestan - coalesce(k.c, 0))::dbo.money4
                FROM unnest(heads) WITH ORDINALITY AS h(code, n)
                JOIN dbo.Accounting_Code a ON a.P_Code = h.code
                -- Without the closing vouchers: less their month rows.
                LEFT JOIN (SELECT m.Acc_Code, sum(m.Bedeh) AS d, sum(m.Bestan) AS c
                           FROM unnest(prefixes) AS r(prefix)
                           JOIN dbo.Acc_MonthTotals m ON m.Acc_Code BETWEEN r.prefix AND r.prefix || repeat('9', 20)
                                                     AND left(m.Acc_Code, length(r.prefix)) = r.prefix
                           WHERE NOT closing AND m.S_Type = 1 AND m.Special = 'C'
                           GROUP BY m.Acc_Code) k ON k.Acc_Code = a.Acc_Code
                WHERE a.P_Code = ANY (heads)
                  AND (coalesce(usp_TarazJariHeadings.RepKind, 0) <> 1 OR a.Bedeh - coalesce(k.d, 0) <> a.Bestan - coalesce(k.c, 0))
                ORDER BY h.n, a.Acc_Code COLLATE "C";
            RETURN;
        END IF;
        accounts := ARRAY(SELECT c.Acc_Code::text FROM dbo.Accounting_Code c WHERE c.P_Code = ANY (heads));
        -- The kept turnovers (the whole year, the closing vouchers included); without the
        -- closing vouchers, less their month rows. The code ranges find both by their keys.
        SELECT array_agg(x.code), array_agg(x.d), array_agg(x.c) INTO leaves, debit, credit
        FROM (SELECT a.Acc_Code::text AS code, a.Bedeh::numeric AS d, a.Bestan::numeric AS c
              FROM unnest(prefixes) AS r(prefix)
              JOIN dbo.Accounting_Code a ON a.Acc_Code BETWEEN r.prefix AND r.prefix || repeat('9', 20)
                                        AND left(a.Acc_Code, length(r.prefix)) = r.prefix
              WHERE a.Bedeh <> 0 OR a.Bestan <> 0
              UNION ALL
              SELECT m.Acc_Code::text, -m.Bedeh, -m.Bestan
              FROM unnest(prefixes) AS r(prefix)
              JOIN dbo.Acc_MonthTotals m ON m.Acc_Code BETWEEN r.prefix AND r.prefix || repeat('9', 20)
                                        AND left(m.Acc_Code, length(r.prefix)) = r.prefix
              WHERE NOT closing AND m.S_Type = 1 AND m.Special = 'C') x;
    ELSE
        -- The reader's sums are the accounts' own, rolled up already (to every level asked:
        -- rolled up again, an account under another asked one would count twice).
        accounts := ARRAY(SELECT c.Acc_Code::text FROM dbo.Accounting_Code c WHERE c.P_Code = ANY (heads));
        lens := dbo._TarazWideLengths(accounts);
        RETURN QUERY
            SELECT a.Acc_Code::varchar(20), ltrim(a.Acc_Name)::varchar(120),
                   coalesce(t.Bedeh, 0)::dbo.money4, coalesce(t.Bestan, 0)::dbo.money4
            FROM unnest(heads) WITH ORDINALITY AS h(code, n)
            JOIN dbo.Accounting_Code a ON a.P_Code = h.code
            LEFT JOIN dbo._AccPeriodTotals(S_Type, CASE WHEN lens IS NULL THEN accounts END, NULL, NULL, 0, closing, nums, lens) t
                   ON t.Acc_Code = a.Acc_Code
            WHERE a.P_Code = ANY (heads)
              AND (coalesce(usp_TarazJariHeadings.RepKind, 0) <> 1 OR coalesce(t.Bedeh, 0) <> coalesce(t.Bestan, 0))
            ORDER BY h.n, a.Acc_Code COLLATE "C";
        RETURN;
    END IF;
    RETURN QUERY
        SELECT a.Acc_Code::varchar(20), ltrim(a.Acc_Name)::varchar(120),
               coalesce(t.Bedeh, 0)::dbo.money4, coalesce(t.Bestan, 0)::dbo.money4
        FROM unnest(heads) WITH ORDINALITY AS h(code, n)
        JOIN dbo.Accounting_Code a ON a.P_Code = h.code
        LEFT JOIN dbo._AccTurnover(accounts, leaves, debit, credit) t ON t.Acc_Code = a.Acc_Code
        WHERE a.P_Code = ANY (heads)
          AND (coalesce(usp_TarazJariHeadings.RepKind, 0) <> 1 OR coalesce(t.Bedeh, 0) <> coalesce(t.Bestan, 0))
        ORDER BY h.n, a.Acc_Code COLLATE "C";
END $$;

DROP FUNCTION IF EXISTS dbo.usp_TarazJari(text, integer, integer, boolean, integer[]);
CREATE OR REPLACE FUNCTION dbo.usp_TarazJari(Acc_Code text, RepKind integer DEFAULT 0, S_Type integer DEFAULT 1,
                                             WithCloseVoucher boolean DEFAULT true, SanadNums integer[] DEFAULT NULL)
RETURNS SETOF dbo.TarazJariRow
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT * FROM dbo.usp_TarazJariHeadings(ARRAY[usp_TarazJari.Acc_Code], usp_TarazJari.RepKind, usp_TarazJari.S_Type,
                                            usp_TarazJari.WithCloseVoucher, usp_TarazJari.SanadNums)
$$;

-- dbo.usp_TarazDovre gives the periodic trial balance: for a heading Acc_Code, one row per
-- account directly under it, ordered by code, with its code, its trimmed name and the
-- debit and credit of the lines on it and under it dated before AzDate (G_Bedeh,
-- G_Bestan) and from AzDate to TaDate, both days included (D_Bedeh, D_Bestan):
--   RepKind           1: only the accounts whose closing remainder is not 0; else all;
--   S_Type            the voucher set, as above;
--   WithCloseVoucher  0 leaves the closing vouchers out of the period columns (they always
--                     count before the period, as in the ledgers);
--   SanadNums         as above.
-- An empty Acc_Code gives no rows. Read through dbo._AccPeriodTotals, rolled up to the
-- accounts under the heading there.
-- dbo.usp_TarazDovreHeadings: the same for every heading of Headings in one statement, the
-- headings in the order given (each once; empty codes skipped): one reading of the month
-- totals for the accounts under all of them, one plan and one round trip.
CREATE OR REPLACE FUNCTION dbo.usp_TarazDovreHeadings(Headings text[], AzDate timestamp, TaDate timestamp,
                                                      RepKind integer DEFAULT 0, S_Type integer DEFAULT 1,
                                                      WithCloseVoucher integer DEFAULT 1, SanadNums integer[] DEFAULT NULL)
RETURNS SETOF dbo.TarazDovreRow
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    heads    text[] := dbo._TarazHeadings(Headings);
    accounts text[] := ARRAY(SELECT c.Acc_Code::text FROM dbo.Accounting_Code c WHERE c.P_Code = ANY (heads));
    lens     integer[];
BEGIN
    IF cardinality(accounts) = 0 THEN
        RETURN;
    END IF;
    lens := dbo._TarazWideLengths(accounts);
    RETURN QUERY
        SELECT a.Acc_Code::varchar(20), ltrim(a.Acc_Name)::varchar(120),
               coalesce(p.Before_Bedeh, 0)::dbo.money4, coalesce(p.Before_Bestan, 0)::dbo.money4,
               coalesce(p.Bedeh, 0)::dbo.money4, coalesce(p.Bestan, 0)::dbo.money4
        FROM unnest(heads) WITH ORDINALITY AS h(code, n)
        JOIN dbo.Accounting_Code a ON a.P_Code = h.code
        LEFT JOIN dbo._AccPeriodTotals(coalesce(usp_TarazDovreHeadings.S_Type, 1), CASE WHEN lens IS NULL THEN accounts END,
                                       AzDate, TaDate, 0, coalesce(WithCloseVoucher, 1) <> 0, SanadNums, lens) p
               ON p.Acc_Code = a.Acc_Code
        WHERE a.P_Code = ANY (heads)
          AND (coalesce(usp_TarazDovreHeadings.RepKind, 0) <> 1
               OR coalesce(p.Before_Bedeh, 0) + coalesce(p.Bedeh, 0) <> coalesce(p.Before_Bestan, 0) + coalesce(p.Bestan, 0))
        ORDER BY h.n, a.Acc_Code COLLATE "C";
END $$;

CREATE OR REPLACE FUNCTION dbo.usp_TarazDovre(Acc_Code text, AzDate timestamp, TaDate timestamp, RepKind integer DEFAULT 0,
                                              S_Type integer DEFAULT 1, WithCloseVoucher integer DEFAULT 1,
                                              SanadNums integer[] DEFAULT NULL)
RETURNS SETOF dbo.TarazDovreRow
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT * FROM dbo.usp_TarazDovreHeadings(ARRAY[usp_TarazDovre.Acc_Code], usp_TarazDovre.AzDate, usp_TarazDovre.TaDate,
                                             usp_TarazDovre.RepKind, usp_TarazDovre.S_Type, usp_TarazDovre.WithCloseVoucher,
                                             usp_TarazDovre.SanadNums)
$$;

-- The trial balances by level: every account of one level of the chart (Level 1 groups,
-- 2 general, 3 subsidiary, 4 detail accounts) and every leaf above it (an account of a
-- shorter level with no account under it: a subsidiary that takes the articles itself,
-- say), ordered by code, with the debit and credit of the lines on it and under it, read
-- through dbo._AccPeriodTotals. Each line is counted on one row, so the columns' totals
-- are the ledger's and balance whenever it does:
--   S_Kind            0 every voucher, 1 final vouchers only, 2 balanced vouchers only;
--   WithCloseVoucher  0 leaves the closing vouchers out of the period's columns;
--   S_Type            the voucher set;
--   SanadNums         as above (dbo.usp_RepTarazS only).
-- dbo.usp_RepTarazS, the six-column one: brought forward (G_) and within AzDate..TaDate,
-- both days included (D_). Both are plain statements with no settings of their own, so that
-- the planner opens them into the caller's statement: the reader's rows go straight to the
-- join with the accounts and the caller, not through a stored result of each function.
CREATE OR REPLACE FUNCTION dbo.usp_RepTarazS(Level integer, AzDate timestamp, TaDate timestamp, S_Kind integer DEFAULT 0,
                                             WithCloseVoucher integer DEFAULT 1, S_Type integer DEFAULT 1,
                                             SanadNums integer[] DEFAULT NULL)
RETURNS SETOF dbo.TarazDovreRow
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    -- The reader rolls each account's sums up to the nearest code length of the levels down
    -- to this one (a detail account's to its account of the level, a leaf above the level's
    -- to itself); the rows' own accounts are joined here.
    SELECT a.Acc_Code::varchar(20), ltrim(a.Acc_Name)::varchar(120),
           coalesce(p.Before_Bedeh, 0)::dbo.money4, coalesce(p.Before_Bestan, 0)::dbo.money4,
           coalesce(p.Bedeh, 0)::dbo.money4, coalesce(p.Bestan, 0)::dbo.money4
    FROM dbo.Accounting_Code a
    LEFT JOIN dbo._AccPeriodTotals(coalesce(usp_RepTarazS.S_Type, 1), NULL,
                                   usp_RepTarazS.AzDate, usp_RepTarazS.TaDate,
                                   coalesce(usp_RepTarazS.S_Kind, 0), coalesce(usp_RepTarazS.WithCloseVoucher, 1) <> 0,
                                   usp_RepTarazS.SanadNums,
                                   ARRAY(SELECT l.Lvl_Len FROM dbo.Accounting_Lvl l WHERE l.Acc_Lvl <= usp_RepTarazS.Level),
                                   true) p ON p.Acc_Code = a.Acc_Code
    WHERE a.Acc_Level = usp_RepTarazS.Level
       OR (a.Acc_Level < usp_RepTarazS.Level AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.P_Code = a.Acc_Code))
    -- Codes are digits: their byte order is the collation's, at a fraction of a level's
    -- 20,000 comparisons' cost.
    ORDER BY a.Acc_Code COLLATE "C"
$$;

-- dbo.usp_RepTarazF, the two-column one: within AzDate..TaDate only.
CREATE OR REPLACE FUNCTION dbo.usp_RepTarazF(Level integer, AzDate timestamp, TaDate timestamp, S_Kind integer DEFAULT 0,
                                             WithCloseVoucher integer DEFAULT 1, S_Type integer DEFAULT 1)
RETURNS TABLE (Acc_Code varchar(20), Bedeh dbo.money4, Bestan dbo.money4, AccName varchar(120))
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT t.Acc_Code, t.D_Bedeh, t.D_Bestan, t.AccName
    FROM dbo.usp_RepTarazS(Level, AzDate, TaDate, S_Kind, WithCloseVoucher, S_Type) t
$$;
