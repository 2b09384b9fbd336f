-- Fiscal-year database: the ledgers of the four account levels (detail, subsidiary, general
-- and group) and their brought-forward and period sums.
--
-- An account of any level stands for itself and every account under it: the lines whose
-- Acc_Code begins with its code (the code is as long as its level's Accounting_Lvl length,
-- so the match follows the chart's own lengths). The lines are read by the account index
-- over the code's range, then checked by prefix; the sums come from the month totals
-- (dbo._AccPeriodTotals), never from a year of lines.
--
-- Common parameters:
--   AzDate, TaDate     the period, both days included (NULL: no bound);
--   S_Kind             0 every voucher, 1 final vouchers only, 2 balanced vouchers only
--                      (final ones included);
--   S_Type             1 the first voucher set (HeadS, Sanad), 2 the second (HeadS2, Sanad2);
--   WithCloseVoucher   false leaves out the closing vouchers (Special_Voucher 'CloseAcc',
--                      of the first set).

-- The lines of an account and the accounts under it, in ledger order (voucher date,
-- voucher number, line). Search_Text keeps the lines whose description holds the text
-- (in the Persian comparison form), Search_Price those whose debit or credit is the amount
-- (0 or NULL: no filter). The screens read the columns by position:
--   0 M_Num, 1 A_Num, 2 ShDate (the voucher's Solar date), 3 Acc_Code, 4 Type (the side),
--   5 Bedeh, 6 Bestan, 7 Note, 8 RecVerify (the reconciliation tick of the line, in its
--   own set), 9 SRecID (the line's ID as text). VerifyKind '1' keeps the ticked lines only,
--   '0' the unticked ones, anything else every line.
DROP FUNCTION IF EXISTS dbo.usp_RepTafzil(text, timestamp, timestamp, integer, text, numeric, integer, boolean);
DROP FUNCTION IF EXISTS dbo._RepLedger(text, timestamp, timestamp, integer, text, numeric, integer, boolean);
CREATE OR REPLACE FUNCTION dbo._RepLedger(Code text, AzDate timestamp, TaDate timestamp, S_Kind integer,
                                          Search_Text text, Search_Price numeric, S_Type integer,
                                          WithCloseVoucher boolean, VerifyKind text)
RETURNS TABLE (M_Num integer, A_Num integer, ShDate text, Acc_Code text, Type boolean, Bedeh dbo.money4,
               Bestan dbo.money4, Note text, RecVerify boolean, SRecID text)
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
DECLARE
    c      text := btrim(coalesce(Code, ''));
    hi     text := btrim(coalesce(Code, '')) || repeat('9', 20);
    st     integer := coalesce(S_Type, 1);
    f      timestamp := date_trunc('day', AzDate);
    t      timestamp := date_trunc('day', TaDate) + interval '1 day';
    states text[] := CASE coalesce(S_Kind, 0) WHEN 1 THEN '{F}' WHEN 2 THEN '{F,B}' ELSE '{F,B,N}' END;
    txt    text := nullif(dbo.FarsiFold(btrim(coalesce(Search_Text, ''))), '');
    price  numeric := nullif(coalesce(Search_Price, 0), 0);
    closing boolean := coalesce(WithCloseVoucher, true);
    ticks  boolean := CASE btrim(coalesce(VerifyKind, '2')) WHEN '1' THEN true WHEN '0' THEN false END;
BEGIN
    IF c = '' THEN
        RETURN;
    END IF;
    -- The account's lines first, by the account index, which carries them
    -- (IX_Sanad_Acc_Lines; never the year's vouchers first), then their vouchers; the Solar
    -- date is worked out once a voucher date, not once a line. The prefix is tested by
    -- starts_with, which the planner estimates from the code's statistics (left(...) = c
    -- it takes for a handful of lines, and then looks a busy account's vouchers up one a
    -- line instead of joining them by a hash); the lines go straight into that join, not
    -- through a copy of their own.
    RETURN QUERY
        WITH s1 AS NOT MATERIALIZED (
            SELECT s.Num, s.Acc_Code, s.Type, s.BEDEH, s.BESTAN, s.NOTE, s.RecVerify, s.ID
            FROM dbo.Sanad s
            WHERE st = 1 AND s.Acc_Code BETWEEN c AND hi AND starts_with(s.Acc_Code, c)
              AND (txt IS NULL OR strpos(dbo.FarsiFold(coalesce(s.NOTE, '')), txt) > 0)
              AND (price IS NULL OR s.BEDEH = price OR s.BESTAN = price)
              AND (ticks IS NULL OR s.RecVerify = ticks)
        ), s2 AS NOT MATERIALIZED (
            SELECT s.Num, s.Acc_Code, s.Type, s.BEDEH, s.BESTAN, s.NOTE, s.RecVerify, s.ID
            FROM dbo.Sanad2 s
            WHERE st = 2 AND s.Acc_Code BETWEEN c AND hi AND starts_with(s.Acc_Code, c)
              AND (txt IS NULL OR strpos(dbo.FarsiFold(coalesce(s.NOTE, '')), txt) > 0)
              AND (price IS NULL OR s.BEDEH = price OR s.BESTAN = price)
              AND (ticks IS NULL OR s.RecVerify = ticks)
        ), l AS MATERIALIZED (
            SELECT h.M_Num AS mn, h.A_Num AS an, h.User_Date AS ud, x.Acc_Code::text AS ac, x.Type AS tp, x.BEDEH AS bd,
                   x.BESTAN AS bs, x.NOTE::text AS nt, x.RecVerify AS rv, x.ID AS id
            FROM s1 x
            JOIN dbo.HeadS h ON h.A_Num = x.Num
            WHERE (f IS NULL OR h.User_Date >= f) AND (t IS NULL OR h.User_Date < t)
              AND dbo._VoucherState(h.Fiexd, h.Balance) = ANY (states)
              AND (closing OR NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc'))
            UNION ALL
            SELECT h.M_Num, h.A_Num, h.User_Date, x.Acc_Code::text, x.Type, x.BEDEH, x.BESTAN, x.NOTE::text, x.RecVerify, x.ID
            FROM s2 x
            JOIN dbo.HeadS2 h ON h.A_Num = x.Num
            WHERE (f IS NULL OR h.User_Date >= f) AND (t IS NULL OR h.User_Date < t)
              AND dbo._VoucherState(h.Fiexd, h.Balance) = ANY (states)
        ), days AS MATERIALIZED (
            SELECT d.ud, dbo.pdate(d.ud) AS sd FROM (SELECT DISTINCT l.ud FROM l WHERE l.ud IS NOT NULL) d
        )
        SELECT l.mn, l.an, days.sd, l.ac, l.tp, l.bd, l.bs, l.nt, l.rv, l.id::text
        FROM l LEFT JOIN days ON days.ud = l.ud
        ORDER BY l.ud, l.mn, l.id;
END $$;

-- The four ledgers, each over its own level's account; the detail one also by the tick
-- (VerifyKind, every line by default).
CREATE OR REPLACE FUNCTION dbo.usp_RepTafzil(TafzilCode text, AzDate timestamp, TaDate timestamp, S_Kind integer DEFAULT 0,
                                             Search_Text text DEFAULT '', Search_Price numeric DEFAULT 0,
                                             S_Type integer DEFAULT 1, WithCloseVoucher boolean DEFAULT true,
                                             VerifyKind text DEFAULT '2')
RETURNS TABLE (M_Num integer, A_Num integer, ShDate text, Acc_Code text, Type boolean, Bedeh dbo.money4,
               Bestan dbo.money4, Note text, RecVerify boolean, SRecID text)
LANGUAGE sql STABLE
AS $$ SELECT * FROM dbo._RepLedger(TafzilCode, AzDate, TaDate, S_Kind, Search_Text, Search_Price, S_Type, WithCloseVoucher,
                                   VerifyKind) $$;

CREATE OR REPLACE FUNCTION dbo.usp_RepMoein(MoeinCode text, AzDate timestamp, TaDate timestamp, S_Kind integer DEFAULT 0,
                                            Search_Text text DEFAULT '', Search_Price numeric DEFAULT 0,
                                            S_Type integer DEFAULT 1, WithCloseVoucher boolean DEFAULT true)
RETURNS TABLE (M_Num integer, A_Num integer, ShDate text, Acc_Code text, Type boolean, Bedeh dbo.money4,
               Bestan dbo.money4, Note text, RecVerify boolean, SRecID text)
LANGUAGE sql STABLE
AS $$ SELECT * FROM dbo._RepLedger(MoeinCode, AzDate, TaDate, S_Kind, Search_Text, Search_Price, S_Type, WithCloseVoucher,
                                   '2') $$;

CREATE OR REPLACE FUNCTION dbo.usp_RepKoll(KollCode text, AzDate timestamp, TaDate timestamp, S_Kind integer DEFAULT 0,
                                           Search_Text text DEFAULT '', Search_Price numeric DEFAULT 0,
                                           S_Type integer DEFAULT 1, WithCloseVoucher boolean DEFAULT true)
RETURNS TABLE (M_Num integer, A_Num integer, ShDate text, Acc_Code text, Type boolean, Bedeh dbo.money4,
               Bestan dbo.money4, Note text, RecVerify boolean, SRecID text)
LANGUAGE sql STABLE
AS $$ SELECT * FROM dbo._RepLedger(KollCode, AzDate, TaDate, S_Kind, Search_Text, Search_Price, S_Type, WithCloseVoucher,
                                   '2') $$;

CREATE OR REPLACE FUNCTION dbo.usp_RepGoroh(GorohCode text, AzDate timestamp, TaDate timestamp, S_Kind integer DEFAULT 0,
                                            Search_Text text DEFAULT '', Search_Price numeric DEFAULT 0,
                                            S_Type integer DEFAULT 1, WithCloseVoucher boolean DEFAULT true)
RETURNS TABLE (M_Num integer, A_Num integer, ShDate text, Acc_Code text, Type boolean, Bedeh dbo.money4,
               Bestan dbo.money4, Note text, RecVerify boolean, SRecID text)
LANGUAGE sql STABLE
AS $$ SELECT * FROM dbo._RepLedger(GorohCode, AzDate, TaDate, S_Kind, Search_Text, Search_Price, S_Type, WithCloseVoucher,
                                   '2') $$;

-- The brought-forward and period sums of an account (with the accounts under it): the
-- debit and credit of the lines dated before AzDate, and of those within the period. The
-- report mode applies to both; the closing vouchers leave only the period sums (when
-- WithCloseVoucher is false), never the brought-forward (dbo._AccPeriodTotals counts them
-- so). AzDate NULL: nothing brought forward.
CREATE OR REPLACE FUNCTION dbo.AccLedgerSums(Code text, AzDate timestamp, TaDate timestamp, S_Kind integer DEFAULT 0,
                                             S_Type integer DEFAULT 1, WithCloseVoucher boolean DEFAULT true,
                                             OUT Before_Bedeh dbo.money4, OUT Before_Bestan dbo.money4,
                                             OUT Bedeh dbo.money4, OUT Bestan dbo.money4)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
DECLARE
    c text := btrim(coalesce(Code, ''));
BEGIN
    SELECT coalesce(sum(p.Before_Bedeh), 0), coalesce(sum(p.Before_Bestan), 0),
           coalesce(sum(p.Bedeh), 0), coalesce(sum(p.Bestan), 0)
    INTO Before_Bedeh, Before_Bestan, Bedeh, Bestan
    FROM dbo._AccPeriodTotals(coalesce(S_Type, 1), ARRAY[c], AzDate, TaDate, coalesce(S_Kind, 0),
                              coalesce(WithCloseVoucher, true)) p
    WHERE p.Acc_Code = c;
END $$;

-- The account's debit and credit brought forward to FromDate (the statements of cash boxes,
-- banks, headings and shareholders, first set, every voucher): by voucher date the lines
-- dated before that day (dbo.AccLedgerSums); ByEntryDate (the company's report-date option,
-- which the month totals do not follow) the lines whose entry day (Sanad.tarikh) is
-- before it (the lines of FromDate are the statement's own), read by the account's
-- entry-date index. 0 when there are none.
DROP FUNCTION IF EXISTS dbo.AccBroughtForward(text, timestamp);
CREATE OR REPLACE FUNCTION dbo.AccBroughtForward(AccCode text, FromDate timestamp, ByEntryDate boolean DEFAULT false,
                                                 OUT Bedeh dbo.money4, OUT Bestan dbo.money4)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(ByEntryDate, false) THEN
        SELECT coalesce(sum(s.BEDEH), 0), coalesce(sum(s.BESTAN), 0) INTO Bedeh, Bestan
        FROM dbo.Sanad s
        WHERE s.Acc_Code = btrim(AccCode) AND s.tarikh < date_trunc('day', FromDate);
    ELSE
        SELECT x.Before_Bedeh, x.Before_Bestan INTO Bedeh, Bestan
        FROM dbo.AccLedgerSums(AccCode, FromDate, FromDate) x;
    END IF;
END $$;

-- The accounts of one level a ledger's picker lists (1 group, 2 general, 3 subsidiary, 4
-- detail; below the top level only the children of Parent), as far as the session user
-- may see them (his Vi_Acc, read here), by code or, Ordered false, in the order they were
-- made.
DROP FUNCTION IF EXISTS dbo.LedgerPickList(integer, text);
CREATE OR REPLACE FUNCTION dbo.LedgerPickList(Lvl integer, Parent text DEFAULT NULL, Ordered boolean DEFAULT true)
RETURNS TABLE (Acc_Code text, Acc_Name text, Acc_Level integer, Status text)
LANGUAGE sql STABLE
AS $$
    SELECT a.Acc_Code::text, ltrim(a.Acc_Name)::text, a.Acc_Level::integer, a.Status::text
    FROM dbo.Accounting_Code a
    WHERE a.Acc_Level = Lvl
      AND (Parent IS NULL OR a.P_Code = btrim(Parent))
      AND dbo.IsVisible((SELECT dbo.UserAccList(coalesce(dbo.QX_SessionUserCode(), 'ALL'))), a.Acc_Code)
    ORDER BY CASE WHEN coalesce(Ordered, true) THEN ltrim(a.Acc_Code) END, a.A_ID
$$;

-- The account book's picker: every account of every level the session user may see (his
-- Vi_Acc, read here), by code, with its parent's name, its level's word and whether it is
-- a subsidiary or deeper account without children (true_code '1').
CREATE OR REPLACE FUNCTION dbo.AccountBookPickList()
RETURNS TABLE (Acc_Code text, Acc_Name text, Acc_Level integer, P_Name text, true_code text, Lvl text, Status text)
LANGUAGE sql STABLE
AS $$
    SELECT a.Acc_Code::text, ltrim(a.Acc_Name)::text, a.Acc_Level::integer, btrim(p.Acc_Name)::text,
           CASE WHEN a.Acc_Level >= 3 AND NOT a.Has_Child THEN '1' ELSE '0' END,
           CASE a.Acc_Level WHEN 1 THEN 'گروه' WHEN 2 THEN 'کــل' WHEN 3 THEN 'معين' WHEN 4 THEN 'تفصيل' END,
           a.Status::text
    FROM dbo.Accounting_Code a
    LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = a.P_Code
    WHERE dbo.IsVisible((SELECT dbo.UserAccList(coalesce(dbo.QX_SessionUserCode(), 'ALL'))), a.Acc_Code)
    ORDER BY a.Acc_Code
$$;

-- The accounts above an account, one for each level above Lvl whose code is the account's
-- code cut to that level's length (the chart's Accounting_Lvl lengths).
CREATE OR REPLACE FUNCTION dbo.AccountsAbove(Code text, Lvl integer)
RETURNS TABLE (Acc_Level integer, Acc_Code text, Acc_Name text)
LANGUAGE sql STABLE
AS $$
    SELECT l.Acc_Lvl::integer, a.Acc_Code::text, ltrim(a.Acc_Name)::text
    FROM dbo.Accounting_Lvl l
    JOIN dbo.Accounting_Code a ON a.Acc_Code = left(btrim(Code), l.Lvl_Len)
    WHERE l.Acc_Lvl < Lvl
    ORDER BY l.Acc_Lvl
$$;

-- The journal of a period: every voucher of the set S_Type dated in the period, by mode
-- (S_Kind), summarised by Kind:
--   'k', 'm'  per voucher and general ('k') or subsidiary ('m') account (the line's code cut
--             to the level's Accounting_Lvl length), 't' per voucher and the line's own
--             account: the debit total and the credit total of its lines on separate rows,
--             debit rows first, by code; the description when the lines share one;
--   'e'       each voucher's standard layout (dbo._StandardLayout): the general rows'
--             totals in Bedeh/Bestan, the subsidiary and detail rows' amounts in
--             Moein/Tafzil, so that the sums of Bedeh and Bestan stay the vouchers' totals;
--   'a'       the lines as the vouchers hold them, in line order.
-- The searches (the description in the Persian comparison form, the amount on debit or
-- credit; NULL, empty or 0: none) keep lines before they are summarised; the standard form
-- always shows the whole voucher. Rows in voucher date, M_Num order. The vouchers are read
-- by their date index, their lines by the voucher index: never the year's lines; the
-- general level without a search (the light form off) reads no line at all but the rows
-- kept per voucher, general account and side (dbo.Acc_JournalRows, by their key).
-- The journal's vouchers: those of the set SType dated in [FromDate, ToDate) (NULL: no
-- bound) whose state is one of States, by the set's date index; an the key, mn the number,
-- ud the date.
CREATE OR REPLACE FUNCTION dbo._JournalVouchers(SType integer, FromDate timestamp, ToDate timestamp, States text[])
RETURNS TABLE (an integer, mn integer, ud timestamp)
LANGUAGE sql STABLE
AS $$
    SELECT x.A_Num, x.M_Num, x.User_Date
    FROM dbo.HeadS x
    WHERE SType = 1 AND (FromDate IS NULL OR x.User_Date >= FromDate) AND (ToDate IS NULL OR x.User_Date < ToDate)
      AND dbo._VoucherState(x.Fiexd, x.Balance) = ANY (States)
    UNION ALL
    SELECT x.A_Num, x.M_Num, x.User_Date
    FROM dbo.HeadS2 x
    WHERE SType = 2 AND (FromDate IS NULL OR x.User_Date >= FromDate) AND (ToDate IS NULL OR x.User_Date < ToDate)
      AND dbo._VoucherState(x.Fiexd, x.Balance) = ANY (States)
$$;

CREATE OR REPLACE FUNCTION dbo.usp_RepRozname(Kind text, AzDate timestamp, TaDate timestamp, S_Kind integer,
                                              Search_Text text, Search_Price numeric, S_Type integer)
RETURNS TABLE (M_Num integer, User_Date text, Acc_Code text, Acc_Name text, Note text, Bedeh dbo.money4,
               Bestan dbo.money4, Moein dbo.money4, Tafzil dbo.money4)
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
DECLARE
    k      text := lower(btrim(coalesce(Kind, 'a')));
    st     integer := coalesce(S_Type, 1);
    f      timestamp := date_trunc('day', AzDate);
    t      timestamp := date_trunc('day', TaDate) + interval '1 day';
    states text[] := CASE coalesce(S_Kind, 0) WHEN 1 THEN '{F}' WHEN 2 THEN '{F,B}' ELSE '{F,B,N}' END;
    txt    text := nullif(dbo.FarsiFold(btrim(coalesce(Search_Text, ''))), '');
    price  numeric := nullif(coalesce(Search_Price, 0), 0);
    len    integer;
    kept   boolean;
BEGIN
    IF k NOT IN ('k', 'm', 't', 'e', 'a') THEN
        RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
            MESSAGE = format('Unknown journal kind %L.', Kind);
    END IF;
    SELECT l.Lvl_Len INTO len FROM dbo.Accounting_Lvl l WHERE l.Acc_Lvl = CASE k WHEN 'k' THEN 2 ELSE 3 END;
    -- The general level without a search reads the rows the lines' triggers keep per
    -- voucher, general account and side (dbo.Acc_JournalRows), not the period's lines.
    kept := k = 'k' AND txt IS NULL AND price IS NULL AND len IS NOT NULL AND NOT dbo._LightVoucherTriggers();
    IF kept THEN
        -- The vouchers in the journal's order with their days' Solar dates, each voucher's
        -- rows by its key (the names of the general accounts hashed): only each voucher's
        -- few rows are sorted, not the period's.
        RETURN QUERY
            WITH h AS MATERIALIZED (
                SELECT * FROM dbo._JournalVouchers(st, f, t, states)
            ), days AS MATERIALIZED (
                SELECT d.ud, dbo.pdate(d.ud) AS sd FROM (SELECT DISTINCT h.ud FROM h WHERE h.ud IS NOT NULL) d
            ), names AS MATERIALIZED (
                SELECT a.Acc_Code::text COLLATE "C" AS code, ltrim(a.Acc_Name)::text AS name
                FROM dbo.Accounting_Code a WHERE length(a.Acc_Code) <= len
            )
            SELECT v.mn, v.sd, j.Acc_Code::text COLLATE "default", j.name, j.Note, j.Bedeh::dbo.money4,
                   j.Bestan::dbo.money4, 0::dbo.money4, 0::dbo.money4
            FROM (SELECT h.an, h.mn, h.ud, days.sd FROM h LEFT JOIN days ON days.ud = h.ud ORDER BY h.ud, h.mn) v
            CROSS JOIN LATERAL (SELECT y.Type, y.Acc_Code, y.Note, y.Bedeh, y.Bestan, n.name
                                FROM dbo.Acc_JournalRows y LEFT JOIN names n ON n.code = y.Acc_Code::text
                                WHERE y.S_Type = st AND y.Num = v.an) j
            ORDER BY v.ud, v.mn, j.Type, j.Acc_Code;
        RETURN;
    END IF;
    RETURN QUERY
        WITH h AS MATERIALIZED (
            SELECT * FROM dbo._JournalVouchers(st, f, t, states)
        ), l AS NOT MATERIALIZED (
            SELECT h.an, s.ID AS id, s.Acc_Code::text AS ac, s.Type AS tp, s.BEDEH AS bd, s.BESTAN AS bs, s.NOTE::text AS nt
            FROM h JOIN dbo.Sanad s ON s.Num = h.an
            WHERE st = 1 AND k <> 'e'
              AND (txt IS NULL OR strpos(dbo.FarsiFold(coalesce(s.NOTE, '')), txt) > 0)
              AND (price IS NULL OR s.BEDEH = price OR s.BESTAN = price)
            UNION ALL
            SELECT h.an, s.ID, s.Acc_Code::text, s.Type, s.BEDEH, s.BESTAN, s.NOTE::text
            FROM h JOIN dbo.Sanad2 s ON s.Num = h.an
            WHERE st = 2 AND k <> 'e'
              AND (txt IS NULL OR strpos(dbo.FarsiFold(coalesce(s.NOTE, '')), txt) > 0)
              AND (price IS NULL OR s.BEDEH = price OR s.BESTAN = price)
        ), r AS (
            -- Each row with its place in its voucher: grouped rows by side, then code (codes
            -- are digits: compared bytewise); lines by id; the standard form by RADIF.
            SELECT g.an, g.code, g.nt, g.bd, g.bs, 0::numeric AS mo, 0::numeric AS tf, g.tp AS o1, g.code AS o2,
                   0::bigint AS o3
            FROM (SELECT l.an, CASE WHEN k = 't' THEN l.ac ELSE left(l.ac, len) END COLLATE "C" AS code, l.tp,
                         sum(l.bd) AS bd, sum(l.bs) AS bs,
                         CASE WHEN min(l.nt COLLATE "C") = max(l.nt COLLATE "C") AND count(l.nt) = count(*)
                              THEN min(l.nt COLLATE "C") END::text COLLATE "default" AS nt
                  FROM l WHERE k IN ('k', 'm', 't')
                  GROUP BY 1, 2, 3) g
            UNION ALL
            SELECT l.an, l.ac COLLATE "C", l.nt, l.bd, l.bs, 0, 0, false, ''::text COLLATE "C", l.id FROM l WHERE k = 'a'
            UNION ALL
            SELECT h.an, sl.Acc_Code::text COLLATE "C", sl.NOTE::text, sl.BEDEH, sl.BESTAN, sl.Moein, sl.Tafzil, false,
                   ''::text COLLATE "C", sl.RADIF
            FROM h CROSS JOIN LATERAL dbo._StandardLayout(ARRAY[h.an], st) sl WHERE k = 'e'
        ), days AS MATERIALIZED (
            SELECT d.ud, dbo.pdate(d.ud) AS sd FROM (SELECT DISTINCT h.ud FROM h WHERE h.ud IS NOT NULL) d
        ), names AS MATERIALIZED (
            -- The names of the accounts the rows may name (at 'k' and 'm' none below the level),
            -- looked up by a hash of them, not once a row.
            SELECT a.Acc_Code::text COLLATE "C" AS code, ltrim(a.Acc_Name)::text AS name
            FROM dbo.Accounting_Code a
            WHERE k NOT IN ('k', 'm') OR length(a.Acc_Code) <= len
        )
        SELECT h.mn, days.sd, (r.code COLLATE "default"), names.name, r.nt, r.bd::dbo.money4, r.bs::dbo.money4,
               r.mo::dbo.money4, r.tf::dbo.money4
        FROM r
        JOIN h ON h.an = r.an
        LEFT JOIN days ON days.ud = h.ud
        LEFT JOIN names ON names.code = r.code
        ORDER BY h.ud, h.mn, r.o1, r.o2 COLLATE "C", r.o3;
END $$;

-- The comprehensive journal: the debit and credit totals of every account of the level
-- RepKind ('k' general, 'm' subsidiary, 't' detail; a line counts for the account of that
-- level its code begins with) per day ('D'), week ('W', Saturday to Friday) or Solar month
-- ('M') of the period AzDate..TaDate (texts 'yyyy/mm/dd', both days included; a text that
-- is no date: no bound). GroupBy of a row is its day's Solar date, its week's Saturday's
-- or its month 'yyyy/mm' (the month at characters 6 and 7); S_Date the same for days and
-- weeks, the month's first day for months. S_Filter keeps 'ALL' every voucher, 'EFT' the
-- opening voucher only, 'EKH' the closing ones only, 'AML' all but those. S_Kind, the
-- searches and S_Type (0 or 1 the first set, 2 the second) as in the journal. Rows by
-- period, then code.
-- Months without a search take their whole months from the month totals
-- (dbo.Acc_MonthTotals, which keep the opening and closing vouchers apart), read once
-- grouped by month, and the part-months at the period's two ends from their lines, as
-- dbo._AccPeriodTotals reads a period (one call of it a month costs a year's twelve
-- readers); while the light form is on, everything from the lines. Days, weeks and
-- searched months read the lines of the period's vouchers by the voucher date index.
CREATE OR REPLACE FUNCTION dbo.usp_RepRozname(RepKind text, AzDate text, TaDate text, S_Kind integer, Search_Text text,
                                              Search_Price numeric, S_Type integer, S_Filter text, GroupBy text)
RETURNS SETOF dbo.RepRozname_Period
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
DECLARE
    k      text := lower(btrim(coalesce(RepKind, 'k')));
    g      text := upper(btrim(coalesce(GroupBy, 'D')));
    sf     text := upper(btrim(coalesce(S_Filter, 'ALL')));
    st     integer := CASE WHEN coalesce(usp_RepRozname.S_Type, 1) = 2 THEN 2 ELSE 1 END;
    f      timestamp;
    t      timestamp;
    states text[] := CASE coalesce(S_Kind, 0) WHEN 1 THEN '{F}' WHEN 2 THEN '{F,B}' ELSE '{F,B,N}' END;
    txt    text := nullif(dbo.FarsiFold(btrim(coalesce(Search_Text, ''))), '');
    price  numeric := nullif(coalesce(Search_Price, 0), 0);
    specials text[];
    len    integer;
    -- The whole months [wa, wb) read from the month totals (none when wa >= wb).
    wa     timestamp := 'infinity';
    wb     timestamp := '-infinity';
    mf     date;
    mt     date;
BEGIN
    IF k NOT IN ('k', 'm', 't') OR g NOT IN ('D', 'W', 'M') OR sf NOT IN ('ALL', 'EFT', 'EKH', 'AML') THEN
        RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
            MESSAGE = format('Unknown journal choice %L, %L, %L.', RepKind, GroupBy, S_Filter);
    END IF;
    IF btrim(coalesce(AzDate, '')) ~ '^\d{4}[/-]\d{1,2}[/-]\d{1,2}$' THEN
        f := date_trunc('day', btrim(AzDate)::timestamp);
    END IF;
    IF btrim(coalesce(TaDate, '')) ~ '^\d{4}[/-]\d{1,2}[/-]\d{1,2}$' THEN
        t := date_trunc('day', btrim(TaDate)::timestamp) + interval '1 day';
    END IF;
    specials := CASE sf WHEN 'EFT' THEN '{O}' WHEN 'EKH' THEN '{C}' WHEN 'AML' THEN '{""}' ELSE '{"",O,C}' END;
    SELECT l.Lvl_Len INTO len FROM dbo.Accounting_Lvl l WHERE l.Acc_Lvl = CASE k WHEN 'k' THEN 2 WHEN 'm' THEN 3 ELSE 4 END;

    IF g = 'M' AND txt IS NULL AND price IS NULL AND NOT dbo._LightVoucherTriggers() THEN
        wa := '-infinity';
        wb := 'infinity';
        IF f IS NOT NULL THEN
            mf := dbo._SolarMonthStart(f);
            wa := CASE WHEN f::date = mf THEN mf ELSE dbo._SolarNextMonth(mf) END;
        END IF;
        IF t IS NOT NULL THEN
            mt := dbo._SolarMonthStart(t - interval '1 day');
            wb := CASE WHEN t::date = dbo._SolarNextMonth(mt) THEN t ELSE mt END;
        END IF;
    END IF;

    RETURN QUERY
        WITH h AS MATERIALIZED (
            -- The vouchers whose lines are read: the period's, less the whole months.
            SELECT x.A_Num AS an, date_trunc('day', x.User_Date)::date AS ud
            FROM dbo.HeadS x
            LEFT JOIN dbo.Special_Voucher v ON v.A_Num = x.A_Num
            WHERE st = 1 AND (f IS NULL OR x.User_Date >= f) AND (t IS NULL OR x.User_Date < t)
              AND (wa >= wb OR x.User_Date < wa OR x.User_Date >= wb)
              AND dbo._VoucherState(x.Fiexd, x.Balance) = ANY (states)
              AND dbo._SpecialKind(v.S_Type) = ANY (specials)
            UNION ALL
            SELECT x.A_Num, date_trunc('day', x.User_Date)::date
            FROM dbo.HeadS2 x
            WHERE st = 2 AND (f IS NULL OR x.User_Date >= f) AND (t IS NULL OR x.User_Date < t)
              AND (wa >= wb OR x.User_Date < wa OR x.User_Date >= wb)
              AND dbo._VoucherState(x.Fiexd, x.Balance) = ANY (states)
              AND '' = ANY (specials)
        ), days AS MATERIALIZED (
            -- A day's period key, worked out once a day.
            SELECT d.ud,
                   CASE g WHEN 'W' THEN dbo.pdate(d.ud - ((extract(dow FROM d.ud)::integer + 1) % 7))
                          WHEN 'M' THEN left(dbo.pdate(d.ud), 7)
                          ELSE dbo.pdate(d.ud) END AS gb,
                   CASE g WHEN 'W' THEN dbo.pdate(d.ud - ((extract(dow FROM d.ud)::integer + 1) % 7))
                          WHEN 'M' THEN dbo.pdate(dbo._SolarMonthStart(d.ud))
                          ELSE dbo.pdate(d.ud) END AS sd
            FROM (SELECT DISTINCT h.ud FROM h WHERE h.ud IS NOT NULL) d
        ), l AS (
            SELECT h.ud, left(s.Acc_Code, len)::text AS code, s.BEDEH AS bd, s.BESTAN AS bs
            FROM h JOIN dbo.Sanad s ON s.Num = h.an
            WHERE st = 1 AND length(s.Acc_Code) >= len
              AND (txt IS NULL OR strpos(dbo.FarsiFold(coalesce(s.NOTE, '')), txt) > 0)
              AND (price IS NULL OR s.BEDEH = price OR s.BESTAN = price)
            UNION ALL
            SELECT h.ud, left(s.Acc_Code, len)::text, s.BEDEH, s.BESTAN
            FROM h JOIN dbo.Sanad2 s ON s.Num = h.an
            WHERE st = 2 AND length(s.Acc_Code) >= len
              AND (txt IS NULL OR strpos(dbo.FarsiFold(coalesce(s.NOTE, '')), txt) > 0)
              AND (price IS NULL OR s.BEDEH = price OR s.BESTAN = price)
        ), m AS (
            -- The whole months, from their rows.
            SELECT x.Month_Start AS ms, left(x.Acc_Code, len)::text AS code, sum(x.Bedeh) AS bd, sum(x.Bestan) AS bs
            FROM dbo.Acc_MonthTotals x
            WHERE wa < wb AND x.S_Type = st AND x.Month_Start >= wa AND x.Month_Start < wb
              AND x.State = ANY (states) AND x.Special = ANY (specials) AND length(x.Acc_Code) >= len
            GROUP BY 1, 2
        ), r AS (
            SELECT y.gb, y.sd, y.code, sum(y.bd) AS bd, sum(y.bs) AS bs
            FROM (SELECT days.gb, days.sd, l.code, l.bd, l.bs FROM l JOIN days ON days.ud = l.ud
                  UNION ALL
                  SELECT left(dbo.pdate(m.ms), 7), dbo.pdate(m.ms), m.code, m.bd, m.bs FROM m) y
            GROUP BY 1, 2, 3
            HAVING sum(y.bd) <> 0 OR sum(y.bs) <> 0
        )
        SELECT row_number() OVER (ORDER BY r.gb, r.code), st = 2, r.sd, r.gb, r.code, r.bd::dbo.money4, r.bs::dbo.money4,
               ltrim(a.Acc_Name)::text
        FROM r LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = r.code
        ORDER BY r.gb, r.code;
END $$;

-- The free detail accounts against the cost centres. Both read the kept turnover of each
-- posting account (Accounting_Code.Bedeh/Bestan of the account and the accounts under it:
-- the whole year of the first set, every voucher state, the closing vouchers included),
-- which is what the statement of one of them shows over the whole year; no line is summed.
-- The accounts under a code are read by the chart's key over the code's range.
CREATE OR REPLACE FUNCTION dbo._AccKeptTurnover(Code text, OUT Bedeh numeric, OUT Bestan numeric)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT coalesce(sum(k.Bedeh), 0), coalesce(sum(k.Bestan), 0)
    FROM dbo.Accounting_Code k
    WHERE k.Acc_Code BETWEEN Code AND Code || repeat('9', 20) AND k.Acc_Code LIKE Code || '%'
$$;

-- One free detail account in every cost centre it is assigned to, in the centres' order:
--   0 AccName_Koll (the posting account's full name), 1 Acc_Code, 2 AccName (its own
--   name), 3 Bedeh, 4 Bestan.
CREATE OR REPLACE FUNCTION dbo.usp_RepFTafzillInAllCenter(FT_Code text)
RETURNS TABLE (AccName_Koll text, Acc_Code text, AccName text, Bedeh dbo.money4, Bestan dbo.money4)
LANGUAGE sql STABLE
AS $$
    SELECT dbo.AccFullName(x.Acc_Code), x.Acc_Code::text, btrim(a.Acc_Name), t.Bedeh::dbo.money4, t.Bestan::dbo.money4
    FROM dbo.Expense_AccCode x
    JOIN dbo.Accounting_Code a ON a.Acc_Code = x.Acc_Code
    CROSS JOIN LATERAL dbo._AccKeptTurnover(x.Acc_Code::text) t
    WHERE x.FT_Code = btrim(usp_RepFTafzillInAllCenter.FT_Code)
    ORDER BY x.ExC_Code, x.Acc_Code
$$;

-- The posting accounts of a comma list (blanks around a code are dropped; a code that is
-- no account gives no row), in the order of the list, each once: Acc_Code, AccName,
-- Bedeh, Bestan.
CREATE OR REPLACE FUNCTION dbo.usp_RepSelectedFreeTafzil(TmpAccCodeF text)
RETURNS TABLE (Acc_Code text, AccName text, Bedeh dbo.money4, Bestan dbo.money4)
LANGUAGE sql STABLE
AS $$
    WITH l AS (
        SELECT btrim(c) AS code, min(o) AS o
        FROM unnest(string_to_array(coalesce(TmpAccCodeF, ''), ',')) WITH ORDINALITY AS s(c, o)
        WHERE btrim(c) <> ''
        GROUP BY btrim(c)
    )
    SELECT a.Acc_Code::text, btrim(a.Acc_Name), t.Bedeh::dbo.money4, t.Bestan::dbo.money4
    FROM l
    JOIN dbo.Accounting_Code a ON a.Acc_Code = l.code
    CROSS JOIN LATERAL dbo._AccKeptTurnover(l.code) t
    ORDER BY l.o
$$;
