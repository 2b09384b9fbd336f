-- Fiscal-year database: the totals the voucher articles (Sanad) keep, and the guard of
-- final vouchers.
--
-- TI_Voucher, TU_Voucher and TD_Voucher are statement triggers over the rows inserted,
-- changed and deleted (transition tables): each sums them by voucher and by account and
-- applies one update per table, whoever wrote the rows (the store's procedures, the posting
-- layer, the voucher windows). The old rows are taken off their own voucher and account and
-- the new rows put on theirs, so an article moved to another voucher or account leaves
-- neither its old nor its new totals wrong; rows whose voucher, account, side and amounts
-- did not change (a description edited) are left out.
--   full form  (always, but while a bulk import loads): HeadS.T_BEDEH, T_BESTAN and
--              Balance (T_BEDEH = T_BESTAN) of every voucher touched, and
--              Accounting_Code.Bedeh, Bestan of every account the articles lie on (its own
--              turnover: a heading's own row keeps none). A heading's turnover is rolled up
--              when it is read, by dbo._AccTurnover, from the accounts under it (its code's
--              extensions at the level lengths of Accounting_Lvl), so that clerks posting
--              under one heading never wait on each other's heading and group rows;
--   light form (a bulk import): the voucher totals alone. Going back to the full form
--              rebuilds every total from the articles in the same transaction.
-- The form is dbo.VoucherTriggerForm.Light, switched by dbo._SetVoucherTriggers; the
-- maintenance screen calls it and dbo._RebuildLedgerTotals.
--
-- In both forms no article of a final voucher is inserted, deleted, moved or changed in
-- account, side or amount: the trigger raises check_violation naming TG_Sanad_Fixed.
-- Lock order: the vouchers touched (HeadS by A_Num), then the accounts (Accounting_Code by
-- Acc_Code), each in key order, updated one row at a time (a non-key update, which leaves
-- the foreign-key checks of concurrent postings free), so that postings never deadlock on
-- them. Only the accounts the articles lie on are locked.

-- Whether the light form is on. (The small look-ups the totals triggers make at every
-- statement are PL/pgSQL, whose plans a session keeps: an SQL function with a sub-select is
-- not inlined, and its body is parsed and planned again at each statement that calls it.)
CREATE OR REPLACE FUNCTION dbo._LightVoucherTriggers()
RETURNS boolean
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN RETURN coalesce((SELECT f.Light FROM dbo.VoucherTriggerForm f WHERE f.rowID = 1), false); END $$;

-- Adds Debit and Credit to the vouchers Vouchers (parallel arrays) and sets their Balance;
-- refuses when one of them is final.
CREATE OR REPLACE FUNCTION dbo._AddVoucherTotals(Vouchers integer[], Debit numeric[], Credit numeric[])
RETURNS void
LANGUAGE plpgsql
-- Planned once for the session: rows by key, whatever the arrays hold.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    final_num integer;
BEGIN
    IF coalesce(cardinality(Vouchers), 0) = 0 THEN
        RETURN;
    END IF;
    -- One row at a time in key order (the arrays come sorted): each update locks its row,
    -- so the rows are locked in key order, and each finds its row by the key's index.
    FOR i IN 1 .. cardinality(Vouchers) LOOP
        UPDATE dbo.HeadS h
        SET T_BEDEH = h.T_BEDEH + Debit[i], T_BESTAN = h.T_BESTAN + Credit[i],
            Balance = (h.T_BEDEH + Debit[i]) = (h.T_BESTAN + Credit[i])
        WHERE h.A_Num = Vouchers[i]
        RETURNING CASE WHEN coalesce(h.Fiexd, true) THEN h.M_Num END INTO final_num;
        IF final_num IS NOT NULL THEN
            RAISE EXCEPTION USING ERRCODE = 'check_violation', CONSTRAINT = 'tg_sanad_fixed',
                MESSAGE = 'سند قطعي و غير قابل ويرايش مي باشد',
                DETAIL = format('The voucher %s is final: its articles take no change.', final_num);
        END IF;
    END LOOP;
END $$;

-- Adds Debit and Credit to the accounts Codes (parallel arrays): their own turnover, not
-- their ancestors'.
CREATE OR REPLACE FUNCTION dbo._AddAccountTotals(Codes text[], Debit numeric[], Credit numeric[])
RETURNS void
LANGUAGE plpgsql
-- Planned once for the session: rows by key, whatever the arrays hold.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(cardinality(Codes), 0) = 0 THEN
        RETURN;
    END IF;
    -- One row at a time in key order (the arrays come sorted by code).
    FOR i IN 1 .. cardinality(Codes) LOOP
        CONTINUE WHEN Debit[i] = 0 AND Credit[i] = 0;
        UPDATE dbo.Accounting_Code a SET Bedeh = a.Bedeh + Debit[i], Bestan = a.Bestan + Credit[i]
        WHERE a.Acc_Code = Codes[i];
    END LOOP;
END $$;

-- The totals left to the commit. A transaction that opens it (dbo._DeferLedgerTotals:
-- every posting into a voucher that other sessions may post into too, that is, one the
-- posting layer did not make in this transaction, and the sale's issue) would otherwise
-- hold the rows every such posting shares, the voucher's row, its summary accounts'
-- totals and their month, year, day and journal rows, from its articles to its commit. It
-- keeps its first-set articles in dbo.Ledger_PendingTotals, one row a statement (kind 'V',
-- without keys: an insert's lines with their sides and descriptions, from which the commit
-- makes the general level's journal rows too; a change's or delete's sums by voucher and
-- account), and what its
-- vouchers' moves to another key take from and put on the lines already under the old key
-- (kind 'M'). Until the commit its vouchers are only shared (dbo._ShareVoucher, then the
-- row FOR KEY SHARE): other such postings go on, while finalising, a new date, a deletion
-- and every article written at once into the voucher take it alone (dbo._HoldVoucher) and
-- wait for the commit. The commit's deferred trigger (TC_Ledger_PendingTotals) applies
-- them once (dbo._ApplyPendingTotals), as if the transaction's articles were all written
-- at the commit: the accounts' sums over the whole transaction in code order, the moves in
-- the order written, the kept lines under each voucher's key as it is then (its month,
-- year and day rows), and only then the vouchers' rows, locked in key order, with their
-- totals and journal rows, so that the row every posting shares is held for the last
-- statements of the commit alone. (Rows of kind 'A', lines with the keys they had when
-- written, are applied before the moves as before.) The rows are the transaction's own
-- (its xid), so a rollback to a savepoint takes its part away with it, and two postings in
-- one transaction are applied together. A reader of the kept totals inside such a
-- transaction, and finalising, apply them first (dbo._ApplyPendingTotals).

-- Whether one of the vouchers Nums is still under a provisional number (a voucher of this
-- transaction's own, numbered before its commit: dbo._NumberVoucher).
CREATE OR REPLACE FUNCTION dbo._InUnnumberedVoucher(Nums integer[])
RETURNS boolean
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    RETURN EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = ANY (Nums) AND dbo._IsProvisionalVoucherNumber(h.M_Num));
END $$;

-- Whether this transaction leaves its totals to the commit.
-- (The deferral's row is mirrored in a setting of the transaction, qx.ledger_deferral, its
-- id while the row is there: every statement of articles asks, and the setting answers
-- without a query. A setting made in a savepoint goes with it when it is taken back, as
-- the row does.)
CREATE OR REPLACE FUNCTION dbo._TotalsAtCommit()
RETURNS boolean
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(current_setting('qx.ledger_deferral', true), '') = coalesce(pg_current_xact_id_if_assigned()::text, '-')
$$;

-- Leaves the rest of this transaction's totals to its commit (once a transaction).
CREATE OR REPLACE FUNCTION dbo._DeferLedgerTotals()
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF NOT dbo._TotalsAtCommit() THEN
        INSERT INTO dbo.Ledger_PendingTotals (Kind) VALUES ('D');
        PERFORM set_config('qx.ledger_deferral', pg_current_xact_id()::text, true);
    END IF;
END $$;

-- Applies what this transaction left to its commit, and ends the deferral: from here its
-- articles' totals are written at once.
CREATE OR REPLACE FUNCTION dbo._ApplyPendingTotals()
RETURNS void
LANGUAGE plpgsql
-- Planned once for the session (every commit of a shared posting runs it): the rows by key,
-- whatever the arrays hold.
SET plan_cache_mode = force_generic_plan
SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    x     xid8 := pg_current_xact_id_if_assigned();
    pend  dbo.Ledger_PendingTotals[];
    g     record;
    k     record;
    m     record;
    j     record;
    mv    record;
    b     dbo.Ledger_PendingTotals;
    n     integer;
    len   integer;
BEGIN
    IF x IS NULL THEN
        RETURN;
    END IF;
    -- Stock rows a writer left to its caller and the caller did not apply (a fault of the
    -- caller's): applied before the totals' rows, as the goods come before them.
    PERFORM dbo._StockApplyPending();
    WITH d AS (DELETE FROM dbo.Ledger_PendingTotals p WHERE p.Xact = x RETURNING p.*)
    SELECT array_agg(d ORDER BY d.Seq) INTO pend FROM d;
    IF pend IS NULL THEN
        RETURN;
    END IF;
    PERFORM set_config('qx.ledger_deferral', '', true);
    -- In one pass over the kept lines: the accounts' sums over the whole transaction in
    -- code order (kinds 'A' and 'V'), the vouchers' sums in key order and the sums by
    -- voucher and account (kind 'V').
    SELECT array_agg(s.code ORDER BY s.code) FILTER (WHERE s.k = 2) AS codes,
           array_agg(s.d ORDER BY s.code) FILTER (WHERE s.k = 2) AS ad,
           array_agg(s.c ORDER BY s.code) FILTER (WHERE s.k = 2) AS ac,
           array_agg(s.num ORDER BY s.num) FILTER (WHERE s.k = 1 AND s.num IS NOT NULL) AS nums,
           array_agg(s.d ORDER BY s.num) FILTER (WHERE s.k = 1 AND s.num IS NOT NULL) AS nd,
           array_agg(s.c ORDER BY s.num) FILTER (WHERE s.k = 1 AND s.num IS NOT NULL) AS nc,
           array_agg(s.num) FILTER (WHERE s.k = 0 AND s.num IS NOT NULL) AS lnums,
           array_agg(s.code) FILTER (WHERE s.k = 0 AND s.num IS NOT NULL) AS lcodes,
           array_agg(s.d) FILTER (WHERE s.k = 0 AND s.num IS NOT NULL) AS ld,
           array_agg(s.c) FILTER (WHERE s.k = 0 AND s.num IS NOT NULL) AS lc
    INTO g
    FROM (SELECT l.num, l.code, sum(l.d) AS d, sum(l.c) AS c, GROUPING(l.num, l.code) AS k
          FROM unnest(pend) r, unnest(r.Nums, r.Codes, r.Debit, r.Credit) AS l(num, code, d, c)
          WHERE r.Kind IN ('A', 'V')
          GROUP BY GROUPING SETS ((l.code), (l.num), (l.num, l.code))) s;
    -- What the vouchers' lines need is worked out before the first of the shared rows is
    -- taken: from the accounts' totals on, every other commit of a sale into these accounts
    -- waits for this one.
    IF g.nums IS NOT NULL THEN
        -- The lines under each voucher's key as it is now (its date, state and kind), read
        -- without its row's lock: only a voucher's balance can change under a share (the
        -- commit of another transaction's lines), which is looked at again below.
        SELECT array_agg(y.A_Num ORDER BY y.A_Num) AS nums, array_agg(y.day ORDER BY y.A_Num) AS days,
               array_agg(y.st ORDER BY y.A_Num) AS states, array_agg(y.sp ORDER BY y.A_Num) AS specials
        INTO k
        FROM (SELECT h.A_Num, dbo._VoucherDay(h.day) AS day, h.st, h.sp FROM dbo._VoucherKeys(1, g.nums) h) y;
        SELECT array_agg(l.code) AS codes, array_agg(dbo._SolarMonthStart(y.day)) AS months, array_agg(y.day) AS days,
               array_agg(y.st) AS states, array_agg(y.sp) AS specials, array_agg(l.d) AS d, array_agg(l.c) AS c
        INTO m
        FROM unnest(g.lnums, g.lcodes, g.ld, g.lc) AS l(num, code, d, c)
        JOIN unnest(k.nums, k.days, k.states, k.specials) AS y(num, day, st, sp) ON y.num = l.num;
        -- The general level's journal rows of the lines kept (037_ledger_journal_rows.sql),
        -- by voucher, side and general account (a row's description stays when every line
        -- carries it), worked out here, before the vouchers' queue; written after their
        -- vouchers' rows.
        len := dbo._JournalCodeLen();
        SELECT array_agg(r.num ORDER BY r.num, r.tp, r.code) AS nums, array_agg(r.tp ORDER BY r.num, r.tp, r.code) AS types,
               array_agg(r.code ORDER BY r.num, r.tp, r.code) AS codes, array_agg(r.d ORDER BY r.num, r.tp, r.code) AS d,
               array_agg(r.c ORDER BY r.num, r.tp, r.code) AS c, array_agg(r.note ORDER BY r.num, r.tp, r.code) AS notes
        INTO j
        FROM (SELECT l.num, l.tp, left(l.code, len) AS code, sum(l.d) AS d, sum(l.c) AS c,
                     CASE WHEN min(l.note COLLATE "C") = max(l.note COLLATE "C") AND count(l.note) = count(*)
                          THEN min(l.note COLLATE "C") END AS note
              FROM unnest(pend) p, unnest(p.Nums, p.Types, p.Codes, p.Debit, p.Credit, p.Notes) AS l(num, tp, code, d, c, note)
              WHERE p.Kind = 'V' AND p.Types IS NOT NULL AND len IS NOT NULL
              GROUP BY l.num, l.tp, left(l.code, len)) r;
    END IF;
    PERFORM dbo._AddAccountTotals(g.codes, g.ad, g.ac);
    FOREACH b IN ARRAY pend LOOP
        IF b.Kind = 'A' THEN
            PERFORM dbo._PutMonthTotals(1, b.Codes, b.Months, b.Days, b.States, b.Specials, b.Debit, b.Credit);
        ELSIF b.Kind = 'M' THEN
            PERFORM dbo._PutMoveTotals(1, b.Days[1], b.States[1], b.Specials[1], b.Days[2], b.States[2], b.Specials[2],
                                       b.Codes, b.Debit, b.Credit);
        END IF;
    END LOOP;
    IF g.nums IS NOT NULL THEN
        PERFORM dbo._PutMonthTotals(1, m.codes, m.months, m.days, m.states, m.specials, m.d, m.c);
        -- Then the vouchers, in key order, held for the rest of the commit alone. The
        -- commits into one voucher queue for it by a lock of their own
        -- (dbo._QueueVoucherCommit): a session waiting for the row while it holds the
        -- row's key share, as every posting into it does, would otherwise wait for its
        -- holder's end with every other such session, and all of them wake at once.
        -- Inside the queue only this commit writes the row (what else writes it holds the
        -- voucher alone, dbo._HoldVoucher), so its key read now is the one the totals'
        -- update below meets: a voucher whose key changed since it was read above has
        -- these lines moved to its key as it is now; then the vouchers' totals, once (each
        -- row locked by its update): a balance that turns moves the voucher's lines, these
        -- with them (dbo.TX_HeadSMonth), as if the transaction's articles were all written
        -- now. Only these rows and the journal rows, which every commit into the voucher
        -- shares too, are written inside the queue.
        FOREACH n IN ARRAY g.nums LOOP
            PERFORM dbo._QueueVoucherCommit(n);
        END LOOP;
        FOR m IN
            SELECT y.num, y.day AS old_day, y.st AS old_st, y.sp AS old_sp,
                   dbo._VoucherDay(h.day) AS new_day, h.st AS new_st, h.sp AS new_sp
            FROM unnest(k.nums, k.days, k.states, k.specials) AS y(num, day, st, sp)
            JOIN dbo._VoucherKeys(1, g.nums) h ON h.A_Num = y.num
            WHERE (y.day, y.st, y.sp) IS DISTINCT FROM (dbo._VoucherDay(h.day), h.st, h.sp)
        LOOP
            SELECT array_agg(l.code) AS codes, array_agg(l.d) AS d, array_agg(l.c) AS c INTO mv
            FROM unnest(g.lnums, g.lcodes, g.ld, g.lc) AS l(num, code, d, c)
            WHERE l.num = m.num;
            PERFORM dbo._PutMoveTotals(1, m.old_day, m.old_st, m.old_sp, m.new_day, m.new_st, m.new_sp, mv.codes, mv.d, mv.c);
        END LOOP;
        -- (Not refused when final: each was open when its articles came, and only this
        -- transaction can have made it final since, as a closing that posts into the
        -- voucher it makes and then finalises it does.)
        FOR n IN 1 .. cardinality(g.nums) LOOP
            UPDATE dbo.HeadS h
            SET T_BEDEH = h.T_BEDEH + g.nd[n], T_BESTAN = h.T_BESTAN + g.nc[n],
                Balance = (h.T_BEDEH + g.nd[n]) = (h.T_BESTAN + g.nc[n])
            WHERE h.A_Num = g.nums[n];
        END LOOP;
        IF j.nums IS NOT NULL THEN
            INSERT INTO dbo.Acc_JournalRows AS t (S_Type, Num, Type, Acc_Code, Bedeh, Bestan, Note)
            SELECT 1, r.num, r.tp, r.code, r.d, r.c, r.note
            FROM unnest(j.nums, j.types, j.codes, j.d, j.c, j.notes) WITH ORDINALITY AS r(num, tp, code, d, c, note, i)
            ORDER BY r.i
            ON CONFLICT (S_Type, Num, Type, Acc_Code) DO UPDATE
            SET Bedeh = t.Bedeh + excluded.Bedeh, Bestan = t.Bestan + excluded.Bestan,
                Note = CASE WHEN t.Note = excluded.Note THEN t.Note END;
        END IF;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION dbo.TC_ApplyPendingTotals()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._ApplyPendingTotals();
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS TC_Ledger_PendingTotals ON dbo.Ledger_PendingTotals;   -- a constraint trigger is not replaced in place
CREATE CONSTRAINT TRIGGER TC_Ledger_PendingTotals
    AFTER INSERT ON dbo.Ledger_PendingTotals
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW WHEN (NEW.Kind = 'D')
    EXECUTE FUNCTION dbo.TC_ApplyPendingTotals();

-- The turnover of the accounts Accounts (every account when NULL) from the sums of the
-- accounts the articles lie on (Leaves, with Debit and Credit, parallel arrays): each
-- account's own sum with those of every account under it, which are the codes it begins
-- at the level lengths. Only the accounts with a sum come back; a reader joins the
-- accounts it shows to them. Every reader of a general or subsidiary account's turnover
-- rolls it up here, whatever its sums were taken from (the kept totals, the month totals,
-- the day rows or the lines of a part-month), but the month totals' reader, which rolls its
-- parts up as it sums them, in the same way.
CREATE OR REPLACE FUNCTION dbo._AccTurnover(Accounts text[], Leaves text[], Debit numeric[], Credit numeric[])
RETURNS TABLE (Acc_Code text, Bedeh numeric, Bestan numeric)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    WITH lens AS (
        SELECT DISTINCT l.Lvl_Len AS len FROM dbo.Accounting_Lvl l WHERE Accounts IS NULL
        UNION
        SELECT DISTINCT length(btrim(a)) FROM unnest(Accounts) a WHERE Accounts IS NOT NULL
    ), up AS (
        SELECT left(f.code, n.len) AS code, sum(f.d) AS d, sum(f.c) AS c
        FROM unnest(Leaves, Debit, Credit) AS f(code, d, c)
        JOIN lens n ON n.len <= length(f.code)
        GROUP BY 1
    )
    SELECT u.code, u.d, u.c FROM up u WHERE Accounts IS NULL
    UNION ALL
    -- a join, which the planner hashes: a test of each row against the whole array grows
    -- with the square of a chart's accounts
    SELECT u.code, u.d, u.c
    FROM up u JOIN (SELECT DISTINCT btrim(a) AS code FROM unnest(Accounts) a) s ON s.code = u.code
    WHERE Accounts IS NOT NULL
$$;

-- The kept turnover of the accounts Accounts (every account when NULL), ancestors rolled
-- up: what the chart shows and the trial balance of the whole year reads.
CREATE OR REPLACE FUNCTION dbo._AccTurnover(Accounts text[] DEFAULT NULL)
RETURNS TABLE (Acc_Code text, Bedeh numeric, Bestan numeric)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT t.* FROM (SELECT array_agg(a.Acc_Code::text) AS codes, array_agg(a.Bedeh::numeric) AS d,
                            array_agg(a.Bestan::numeric) AS c
                     FROM dbo.Accounting_Code a WHERE a.Bedeh <> 0 OR a.Bestan <> 0) k,
                    dbo._AccTurnover(Accounts, k.codes, k.d, k.c) t
$$;

-- The accounts of each level, with their turnover rolled up from the accounts under them
-- (dbo._AccTurnover).
CREATE OR REPLACE VIEW dbo.V_Groh AS
    SELECT a.Acc_Code, a.Acc_Name, coalesce(t.Bedeh, 0)::dbo.money4 AS Bedeh, coalesce(t.Bestan, 0)::dbo.money4 AS Bestan,
           a.Acc_Type, a.Status, a.Desc_In_Sanad, a.L_Bedeh, a.L_Bestan, a.Can_Child, a.ReadOnly, a.P_Code
    FROM dbo.Accounting_Code a
    LEFT JOIN dbo._AccTurnover(ARRAY(SELECT c.Acc_Code::text FROM dbo.Accounting_Code c WHERE c.Acc_Level = 1)) t
           ON t.Acc_Code = a.Acc_Code
    WHERE a.Acc_Level = 1;
CREATE OR REPLACE VIEW dbo.V_Koll AS
    SELECT a.Acc_Code, a.Acc_Name, coalesce(t.Bedeh, 0)::dbo.money4 AS Bedeh, coalesce(t.Bestan, 0)::dbo.money4 AS Bestan,
           a.Acc_Type, a.Status, a.Desc_In_Sanad, a.L_Bedeh, a.L_Bestan, a.Can_Child, a.ReadOnly, a.P_Code
    FROM dbo.Accounting_Code a
    LEFT JOIN dbo._AccTurnover(ARRAY(SELECT c.Acc_Code::text FROM dbo.Accounting_Code c WHERE c.Acc_Level = 2)) t
           ON t.Acc_Code = a.Acc_Code
    WHERE a.Acc_Level = 2;
CREATE OR REPLACE VIEW dbo.V_Moein AS
    SELECT a.Acc_Code, a.Acc_Name, coalesce(t.Bedeh, 0)::dbo.money4 AS Bedeh, coalesce(t.Bestan, 0)::dbo.money4 AS Bestan,
           a.Acc_Type, a.Status, a.Desc_In_Sanad, a.L_Bedeh, a.L_Bestan, a.Can_Child, a.ReadOnly, a.P_Code, a.Has_Child
    FROM dbo.Accounting_Code a
    LEFT JOIN dbo._AccTurnover(ARRAY(SELECT c.Acc_Code::text FROM dbo.Accounting_Code c WHERE c.Acc_Level = 3)) t
           ON t.Acc_Code = a.Acc_Code
    WHERE a.Acc_Level = 3;
CREATE OR REPLACE VIEW dbo.V_Tafzil AS
    SELECT a.Acc_Code, a.Acc_Name, coalesce(t.Bedeh, 0)::dbo.money4 AS Bedeh, coalesce(t.Bestan, 0)::dbo.money4 AS Bestan,
           a.Acc_Type, a.Status, a.Desc_In_Sanad, a.L_Bedeh, a.L_Bestan, a.Can_Child, a.ReadOnly, a.P_Code
    FROM dbo.Accounting_Code a
    LEFT JOIN dbo._AccTurnover(ARRAY(SELECT c.Acc_Code::text FROM dbo.Accounting_Code c WHERE c.Acc_Level = 4)) t
           ON t.Acc_Code = a.Acc_Code
    WHERE a.Acc_Level = 4;

-- The month totals (dbo.Acc_MonthTotals). A voucher's lines lie in one row per account
-- under its key: the Solar month of its date, its state and its special kind.

-- The first day of the Solar month of a date; '-infinity' for none. The day count of
-- dbo.pdate taken back to the month's first day in one step (the same calendar: the year,
-- then the month within it), without the texts between; years past 9999, which the Solar
-- texts do not hold, by the texts as before.
CREATE OR REPLACE FUNCTION dbo._SolarMonthStart(d timestamp)
RETURNS date
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$ #variable_conflict use_variable
DECLARE
    n   bigint;
    y   bigint;
    doy integer;
BEGIN
    IF d IS NULL OR NOT isfinite(d) THEN
        RETURN '-infinity'::date;
    END IF;
    n := d::date - date '0621-03-21';
    y := n * 33 / 12053;   -- the year or the one before it
    IF dbo.SolarDaysBeforeYear(y + 1) <= n THEN
        y := y + 1;
    END IF;
    IF y < 1 THEN
        RETURN '-infinity'::date;
    END IF;
    IF y > 9999 THEN
        RETURN coalesce(dbo.GDate(dbo.SolarStartOfMonth(dbo.pdate(d))), '-infinity'::date);
    END IF;
    doy := n - dbo.SolarDaysBeforeYear(y);
    RETURN date '0621-03-21' + (dbo.SolarDaysBeforeYear(y)
                                + dbo.SolarDaysBeforeMonth(CASE WHEN doy < 186 THEN doy / 31 + 1
                                                                ELSE least((doy - 186) / 30 + 7, 12) END))::integer;
END $$;

-- The first day of the Solar month after the one that begins on MonthStart.
CREATE OR REPLACE FUNCTION dbo._SolarNextMonth(MonthStart date)
RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT dbo.GDate(dbo.SolarIncMonth(dbo.pdate(MonthStart), 1)) $$;

-- A voucher's state in the month totals: 'F' final (NULL counts as final), 'B' balanced
-- and open, 'N' neither.
CREATE OR REPLACE FUNCTION dbo._VoucherState(Fiexd boolean, Balance boolean)
RETURNS char
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN coalesce(Fiexd, true) THEN 'F' WHEN coalesce(Balance, false) THEN 'B' ELSE 'N' END::char $$;

-- The special kind of a Special_Voucher row's S_Type.
CREATE OR REPLACE FUNCTION dbo._SpecialKind(S_Type text)
RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT (CASE S_Type WHEN 'OpenAcc' THEN 'O' WHEN 'CloseAcc' THEN 'C' ELSE '' END)::varchar $$;

-- A first-set voucher's special kind in the month totals: 'O' the opening voucher, 'C' a
-- closing voucher, '' any other.
CREATE OR REPLACE FUNCTION dbo._VoucherSpecial(A_Num integer)
RETURNS varchar
LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$ #variable_conflict use_variable
BEGIN
    RETURN dbo._SpecialKind((SELECT v.S_Type FROM dbo.Special_Voucher v WHERE v.A_Num = _VoucherSpecial.A_Num));
END $$;

-- The vouchers Nums of the set SType with what keys their lines in the month and day totals:
-- the date, the state and the special kind.
CREATE OR REPLACE FUNCTION dbo._VoucherKeys(SType integer, Nums integer[])
RETURNS TABLE (A_Num integer, day timestamp, st char, sp varchar)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT h.A_Num, h.User_Date, dbo._VoucherState(h.Fiexd, h.Balance), dbo._VoucherSpecial(h.A_Num)
    FROM dbo.HeadS h WHERE SType = 1 AND h.A_Num = ANY (Nums)
    UNION ALL
    SELECT h.A_Num, h.User_Date, dbo._VoucherState(h.Fiexd, h.Balance), ''
    FROM dbo.HeadS2 h WHERE SType = 2 AND h.A_Num = ANY (Nums)
$$;

-- The day of a voucher date in the day totals; '-infinity' for none.
CREATE OR REPLACE FUNCTION dbo._VoucherDay(d timestamp)
RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT coalesce(d::date, '-infinity'::date) $$;

-- Adds the lines Codes, Debit, Credit (parallel arrays) of the set SType under the keys
-- each carries (Months, Days, States, Specials: its voucher's month start, day, state and
-- special kind) to the month rows, the first set's year rows (dbo.Acc_YearMonths, the
-- closing vouchers left out) and the day rows (dbo.Acc_DayTotals), one statement each, in
-- that order, locking the rows in key order. The year rows are written here, once a
-- statement, rather than by triggers on the month rows (an upsert fires both the insert and
-- the update triggers).
CREATE OR REPLACE FUNCTION dbo._PutMonthTotals(SType integer, Codes text[], Months date[], Days date[], States char[],
                                               Specials varchar[], Debit numeric[], Credit numeric[])
RETURNS void
LANGUAGE plpgsql
-- Planned once for the session: rows by key, whatever the arrays hold.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(cardinality(Codes), 0) = 0 THEN
        RETURN;
    END IF;
    INSERT INTO dbo.Acc_MonthTotals AS t (S_Type, Acc_Code, Month_Start, State, Special, Bedeh, Bestan)
    SELECT SType, x.code, x.ms, x.st, x.sp, sum(x.d), sum(x.c)
    FROM unnest(Codes, Months, States, Specials, Debit, Credit) AS x(code, ms, st, sp, d, c)
    GROUP BY x.code, x.ms, x.st, x.sp
    HAVING sum(x.d) <> 0 OR sum(x.c) <> 0
    ORDER BY x.code, x.ms, x.st, x.sp
    ON CONFLICT (S_Type, Acc_Code, Month_Start, State, Special)
    DO UPDATE SET Bedeh = t.Bedeh + excluded.Bedeh, Bestan = t.Bestan + excluded.Bestan;
    IF SType = 1 THEN
        -- (the closing vouchers' lines left out there: a call of its own, planned once,
        -- rather than a statement that gathers the other lines into arrays first)
        PERFORM dbo._AddAccYearMonths(Codes, Months, Debit, Credit, Specials);
    END IF;
    INSERT INTO dbo.Acc_DayTotals AS t (S_Type, Day, Acc_Code, State, Special, Bedeh, Bestan)
    SELECT SType, x.day, x.code, x.st, x.sp, sum(x.d), sum(x.c)
    FROM unnest(Codes, Days, States, Specials, Debit, Credit) AS x(code, day, st, sp, d, c)
    GROUP BY x.day, x.code, x.st, x.sp
    HAVING sum(x.d) <> 0 OR sum(x.c) <> 0
    ORDER BY x.day, x.code, x.st, x.sp
    ON CONFLICT (S_Type, Day, Acc_Code, State, Special)
    DO UPDATE SET Bedeh = t.Bedeh + excluded.Bedeh, Bestan = t.Bestan + excluded.Bestan;
END $$;

-- Adds the sums of lines by voucher and account (Nums, Codes, Debit, Credit: parallel
-- arrays) of the set SType to the month, year and day rows of each voucher's present key
-- (dbo._PutMonthTotals). Each voucher's key (its month, day, state and kind) is worked out
-- once, not once a line. In a transaction that leaves its totals to the commit
-- (dbo._TotalsAtCommit) the first set's lines are kept with their keys as they are now and
-- applied at the commit (dbo._ApplyPendingTotals).
CREATE OR REPLACE FUNCTION dbo._AddMonthTotals(SType integer, Nums integer[], Codes text[], Debit numeric[], Credit numeric[])
RETURNS void
LANGUAGE plpgsql
-- Planned once for the session: rows by key, whatever the arrays hold.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    k record;
BEGIN
    IF coalesce(cardinality(Nums), 0) = 0 THEN
        RETURN;
    END IF;
    SELECT array_agg(x.code) AS codes, array_agg(v.ms) AS months, array_agg(v.day) AS days, array_agg(v.st) AS states,
           array_agg(v.sp) AS specials, array_agg(x.d) AS d, array_agg(x.c) AS c
    INTO k
    FROM unnest(Nums, Codes, Debit, Credit) AS x(num, code, d, c)
    JOIN (SELECT v.A_Num, dbo._SolarMonthStart(v.day) AS ms, dbo._VoucherDay(v.day) AS day, v.st, v.sp
          FROM dbo._VoucherKeys(SType, Nums) v OFFSET 0) v
      ON v.A_Num = x.num;
    IF SType = 1 AND dbo._TotalsAtCommit() THEN
        INSERT INTO dbo.Ledger_PendingTotals (Kind, Codes, Debit, Credit, Months, Days, States, Specials)
        VALUES ('A', k.codes, k.d, k.c, k.months, k.days, k.states, k.specials);
        RETURN;
    END IF;
    PERFORM dbo._PutMonthTotals(SType, k.codes, k.months, k.days, k.states, k.specials, k.d, k.c);
END $$;

-- Moves the lines Codes, Debit, Credit (a voucher's sums by account, parallel arrays) of
-- the set SType from the key OldDay, OldState, OldSpecial to NewDay, NewState, NewSpecial
-- (the days as dbo._VoucherDay gives them), in key order: the month rows when the month,
-- state or kind changed, the first set's year rows when the month changed or the voucher
-- became or stopped being a closing one (they hold every state, so a voucher made final
-- leaves them alone), and the day rows.
CREATE OR REPLACE FUNCTION dbo._PutMoveTotals(SType integer, OldDay date, OldState char, OldSpecial varchar,
                                              NewDay date, NewState char, NewSpecial varchar,
                                              Codes text[], Debit numeric[], Credit numeric[])
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    old_month date := CASE WHEN isfinite(OldDay) THEN dbo._SolarMonthStart(OldDay) ELSE '-infinity' END;
    new_month date := CASE WHEN isfinite(NewDay) THEN dbo._SolarMonthStart(NewDay) ELSE '-infinity' END;
BEGIN
    IF coalesce(cardinality(Codes), 0) = 0 THEN
        RETURN;
    END IF;
    IF (old_month, OldState, OldSpecial) IS DISTINCT FROM (new_month, NewState, NewSpecial) THEN
        INSERT INTO dbo.Acc_MonthTotals AS t (S_Type, Acc_Code, Month_Start, State, Special, Bedeh, Bestan)
        SELECT SType, x.code, k.m, k.st, k.sp, k.sign * x.d, k.sign * x.c
        FROM unnest(Codes, Debit, Credit) AS x(code, d, c)
        CROSS JOIN (VALUES (old_month, OldState, OldSpecial, -1), (new_month, NewState, NewSpecial, 1)) AS k(m, st, sp, sign)
        ORDER BY x.code, k.m, k.st, k.sp
        ON CONFLICT (S_Type, Acc_Code, Month_Start, State, Special)
        DO UPDATE SET Bedeh = t.Bedeh + excluded.Bedeh, Bestan = t.Bestan + excluded.Bestan;
    END IF;
    IF SType = 1 AND (old_month, coalesce(OldSpecial, '') = 'C') IS DISTINCT FROM (new_month, coalesce(NewSpecial, '') = 'C') THEN
        PERFORM dbo._AddAccYearMonths(array_agg(x.code), array_agg(k.m), array_agg(k.sign * x.d), array_agg(k.sign * x.c))
        FROM unnest(Codes, Debit, Credit) AS x(code, d, c)
        CROSS JOIN (VALUES (old_month, OldSpecial, -1), (new_month, NewSpecial, 1)) AS k(m, sp, sign)
        WHERE coalesce(k.sp, '') <> 'C';
    END IF;
    INSERT INTO dbo.Acc_DayTotals AS t (S_Type, Day, Acc_Code, State, Special, Bedeh, Bestan)
    SELECT SType, k.day, x.code, k.st, k.sp, k.sign * x.d, k.sign * x.c
    FROM unnest(Codes, Debit, Credit) AS x(code, d, c)
    CROSS JOIN (VALUES (OldDay, OldState, OldSpecial, -1), (NewDay, NewState, NewSpecial, 1)) AS k(day, st, sp, sign)
    ORDER BY k.day, x.code, k.st, k.sp
    ON CONFLICT (S_Type, Day, Acc_Code, State, Special)
    DO UPDATE SET Bedeh = t.Bedeh + excluded.Bedeh, Bestan = t.Bestan + excluded.Bestan;
END $$;

-- Moves every line of the voucher ANum of the set SType from its old key to its new one
-- (a changed date, state or special kind; OldDay, NewDay the days of its dates as
-- dbo._VoucherDay gives them): its sums by account as they are now (dbo._PutMoveTotals).
-- In a transaction that leaves its totals to the commit the first set's move is kept with
-- those sums and applied at the commit, after the lines added before it.
DROP FUNCTION IF EXISTS dbo._MoveMonthTotals(integer, integer, date, char, varchar, date, char, varchar);
CREATE OR REPLACE FUNCTION dbo._MoveMonthTotals(SType integer, ANum integer, OldDay date, OldState char,
                                                OldSpecial varchar, NewDay date, NewState char, NewSpecial varchar)
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    k record;
BEGIN
    IF (OldDay, OldState, OldSpecial) IS NOT DISTINCT FROM (NewDay, NewState, NewSpecial) OR dbo._LightVoucherTriggers() THEN
        RETURN;
    END IF;
    IF SType = 1 AND dbo._TotalsAtCommit() THEN
        -- The lines already under the old key: the voucher's less those this transaction
        -- left to its commit, which are put under the key the voucher has then.
        SELECT array_agg(g.code) AS codes, array_agg(g.d) AS d, array_agg(g.c) AS c INTO k
        FROM (SELECT x.code, sum(x.d) AS d, sum(x.c) AS c
              FROM (SELECT l.code::text AS code, l.d, l.c FROM dbo._VoucherLineSums(SType, ANum) l
                    UNION ALL
                    SELECT l.code, -l.d, -l.c
                    FROM dbo.Ledger_PendingTotals p, unnest(p.Nums, p.Codes, p.Debit, p.Credit) AS l(num, code, d, c)
                    WHERE p.Xact = pg_current_xact_id() AND p.Kind = 'V' AND l.num = ANum) x
              GROUP BY x.code HAVING sum(x.d) <> 0 OR sum(x.c) <> 0) g;
        IF k.codes IS NOT NULL THEN
            INSERT INTO dbo.Ledger_PendingTotals (Kind, Codes, Debit, Credit, Days, States, Specials)
            VALUES ('M', k.codes, k.d, k.c, ARRAY[OldDay, NewDay], ARRAY[OldState, NewState], ARRAY[OldSpecial, NewSpecial]);
        END IF;
        RETURN;
    END IF;
    SELECT array_agg(x.code::text) AS codes, array_agg(x.d) AS d, array_agg(x.c) AS c INTO k
    FROM dbo._VoucherLineSums(SType, ANum) x;
    PERFORM dbo._PutMoveTotals(SType, OldDay, OldState, OldSpecial, NewDay, NewState, NewSpecial, k.codes, k.d, k.c);
END $$;

-- The sums of the voucher ANum's lines of the set SType by account (those not both 0).
CREATE OR REPLACE FUNCTION dbo._VoucherLineSums(SType integer, ANum integer)
RETURNS TABLE (code varchar, d numeric, c numeric)
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT x.code, x.d, x.c
    FROM (SELECT s.Acc_Code AS code, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s
          WHERE SType = 1 AND s.Num = ANum GROUP BY s.Acc_Code
          UNION ALL
          SELECT s.Acc_Code, sum(s.BEDEH), sum(s.BESTAN) FROM dbo.Sanad2 s
          WHERE SType = 2 AND s.Num = ANum GROUP BY s.Acc_Code) x
    WHERE x.d <> 0 OR x.c <> 0
$$;

-- The statement over a totals trigger's transition tables (new_rows, old_rows) that gives
-- the lines it moved as (Num, Acc_Code, d, c): the old rows taken off (negative), the new
-- rows put on; an update leaves out the rows whose voucher, account, side and amounts it did
-- not change. The trigger runs it itself (only it sees the transition tables).
CREATE OR REPLACE FUNCTION dbo._ArticleMoves(Op text)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE Op
        WHEN 'INSERT' THEN 'SELECT r.Num, r.Acc_Code, r.BEDEH AS d, r.BESTAN AS c FROM new_rows r'
        WHEN 'DELETE' THEN 'SELECT r.Num, r.Acc_Code, -r.BEDEH AS d, -r.BESTAN AS c FROM old_rows r'
        ELSE 'SELECT g.Num, g.Acc_Code, -g.BEDEH AS d, -g.BESTAN AS c FROM ('
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM old_rows r EXCEPT ALL '
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM new_rows r) g '
             'UNION ALL '
             'SELECT n.Num, n.Acc_Code, n.BEDEH, n.BESTAN FROM ('
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM new_rows r EXCEPT ALL '
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM old_rows r) n'
    END
$$;

-- The body of the three triggers. The rows a statement moved (dbo._ArticleMoves): their
-- sums by voucher, by account and by both go to the routines above, in the lock order:
-- the vouchers held alone and their rows (locked here, in key order), then the accounts',
-- then the month rows under each voucher's present key, and last the vouchers' totals (a
-- voucher whose balance turns then moves its lines, new ones included, to its new state:
-- dbo.TX_HeadSMonth). In a transaction that leaves its totals to the commit the vouchers
-- are only shared and the lines kept (dbo._ApplyPendingTotals).
CREATE OR REPLACE FUNCTION dbo.TX_Voucher()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t record;
    m_num integer[];
    m_acc text[];
    m_d numeric[];
    m_c numeric[];
    m_type boolean[];
    m_note text[];
    final_num integer;
    i integer;
    light boolean;
    deferred boolean;
BEGIN
    -- The rows moved, as arrays: an insert's by a statement the session keeps planned (the
    -- postings' path), a change's or delete's by dbo._ArticleMoves.
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(r.Num), array_agg(r.Acc_Code::text), array_agg(r.BEDEH::numeric), array_agg(r.BESTAN::numeric),
               array_agg(r.Type), array_agg(r.NOTE::text)
        INTO m_num, m_acc, m_d, m_c, m_type, m_note FROM new_rows r;
    ELSE
        EXECUTE format('SELECT array_agg(m.Num), array_agg(m.Acc_Code::text), array_agg(m.d::numeric), array_agg(m.c::numeric) '
                       'FROM (%s) m', dbo._ArticleMoves(TG_OP))
        INTO m_num, m_acc, m_d, m_c;
    END IF;
    SELECT array_agg(g.Num ORDER BY g.Num) FILTER (WHERE g.k = 1) AS nums,
           array_agg(g.d ORDER BY g.Num) FILTER (WHERE g.k = 1) AS nd,
           array_agg(g.c ORDER BY g.Num) FILTER (WHERE g.k = 1) AS nc,
           array_agg(g.Acc_Code ORDER BY g.Acc_Code) FILTER (WHERE g.k = 2) AS codes,
           array_agg(g.d ORDER BY g.Acc_Code) FILTER (WHERE g.k = 2) AS ad,
           array_agg(g.c ORDER BY g.Acc_Code) FILTER (WHERE g.k = 2) AS ac,
           array_agg(g.Num) FILTER (WHERE g.k = 0) AS mnums, array_agg(g.Acc_Code) FILTER (WHERE g.k = 0) AS mcodes,
           array_agg(g.d) FILTER (WHERE g.k = 0) AS md, array_agg(g.c) FILTER (WHERE g.k = 0) AS mc
    INTO t
    FROM (SELECT m.Num, m.Acc_Code, sum(m.d) AS d, sum(m.c) AS c, GROUPING(m.Num, m.Acc_Code) AS k
          FROM unnest(m_num, m_acc, m_d, m_c) AS m(Num, Acc_Code, d, c)
          GROUP BY GROUPING SETS ((m.Num), (m.Acc_Code), (m.Num, m.Acc_Code))) g;
    IF t.nums IS NULL THEN
        RETURN NULL;
    END IF;
    light := dbo._LightVoucherTriggers();
    deferred := NOT light AND dbo._TotalsAtCommit();
    IF deferred AND NOT dbo._InUnnumberedVoucher(t.nums) THEN
        -- Left to the commit: the vouchers are only shared against what would change their
        -- key or take them away and against articles written at once (dbo._ShareVoucher,
        -- then FOR KEY SHARE: finalising, a date, a deletion wait), a final one refused
        -- now, and the lines kept by voucher and account. An insert's rows hold that key
        -- share already: the articles' foreign-key check took it on each new row's voucher
        -- before this statement trigger ran, so its vouchers are read without a lock (a
        -- key share more would only read the row's lockers again, the multixact every
        -- posting into the voucher joins); a change or a delete, whose old vouchers no such
        -- check touched, takes it here.
        FOREACH i IN ARRAY t.nums LOOP
            PERFORM dbo._ShareVoucher(i);
        END LOOP;
        IF TG_OP = 'INSERT' THEN
            SELECT min(h.M_Num) FILTER (WHERE coalesce(h.Fiexd, true)) INTO final_num
            FROM dbo.HeadS h WHERE h.A_Num = ANY (t.nums);
        ELSE
            SELECT min(x.M_Num) FILTER (WHERE coalesce(x.Fiexd, true)) INTO final_num
            FROM (SELECT h.M_Num, h.Fiexd FROM dbo.HeadS h WHERE h.A_Num = ANY (t.nums) ORDER BY h.A_Num FOR KEY SHARE) x;
        END IF;
        IF final_num IS NOT NULL THEN
            RAISE EXCEPTION USING ERRCODE = 'check_violation', CONSTRAINT = 'tg_sanad_fixed',
                MESSAGE = 'سند قطعي و غير قابل ويرايش مي باشد',
                DETAIL = format('The voucher %s is final: its articles take no change.', final_num);
        END IF;
        -- An insert keeps its lines as they are, side and description with them, for the
        -- journal rows as well (dbo.TX_JournalRows leaves them to this row); a change or a
        -- delete its sums by voucher and account (the journal rows it touched are rebuilt at
        -- once from the lines).
        IF TG_OP = 'INSERT' THEN
            INSERT INTO dbo.Ledger_PendingTotals (Kind, Nums, Codes, Debit, Credit, Types, Notes)
            VALUES ('V', m_num, m_acc, m_d, m_c, m_type, m_note);
        ELSE
            INSERT INTO dbo.Ledger_PendingTotals (Kind, Nums, Codes, Debit, Credit)
            VALUES ('V', t.mnums, t.mcodes, t.md, t.mc);
        END IF;
        RETURN NULL;
    ELSIF deferred THEN
        -- A voucher of the transaction's own, not numbered yet (the own-voucher option),
        -- which no other session shares: its row at once, the accounts' and month rows
        -- kept with their keys (kind 'A').
        PERFORM 1 FROM dbo.HeadS h WHERE h.A_Num = ANY (t.nums) ORDER BY h.A_Num FOR NO KEY UPDATE;
        PERFORM dbo._AddMonthTotals(1, t.mnums, t.mcodes, t.md, t.mc);
    ELSE
        -- Written at once: the vouchers held alone first (they wait for the commits of the
        -- postings shared into them), then their rows.
        PERFORM dbo._HoldVouchers(t.nums);
        PERFORM 1 FROM dbo.HeadS h WHERE h.A_Num = ANY (t.nums) ORDER BY h.A_Num FOR NO KEY UPDATE;
        IF NOT light THEN
            PERFORM dbo._AddAccountTotals(t.codes, t.ad, t.ac);
            PERFORM dbo._AddMonthTotals(1, t.mnums, t.mcodes, t.md, t.mc);
        END IF;
    END IF;
    PERFORM dbo._AddVoucherTotals(t.nums, t.nd, t.nc);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TI_Voucher
    AFTER INSERT ON dbo.Sanad REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_Voucher();
CREATE OR REPLACE TRIGGER TU_Voucher
    AFTER UPDATE ON dbo.Sanad REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_Voucher();
CREATE OR REPLACE TRIGGER TD_Voucher
    AFTER DELETE ON dbo.Sanad REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_Voucher();

-- A voucher whose date, state or special kind changes moves its lines between month rows.
CREATE OR REPLACE FUNCTION dbo.TX_HeadSMonth()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    sp varchar := CASE WHEN TG_TABLE_NAME = 'heads' THEN dbo._VoucherSpecial(NEW.A_Num) ELSE '' END;
BEGIN
    PERFORM dbo._MoveMonthTotals(CASE WHEN TG_TABLE_NAME = 'heads' THEN 1 ELSE 2 END, NEW.A_Num,
                                 dbo._VoucherDay(OLD.User_Date), dbo._VoucherState(OLD.Fiexd, OLD.Balance), sp,
                                 dbo._VoucherDay(NEW.User_Date), dbo._VoucherState(NEW.Fiexd, NEW.Balance), sp);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TU_HeadSMonth
    AFTER UPDATE OF User_Date, Fiexd, Balance ON dbo.HeadS
    FOR EACH ROW
    WHEN (OLD.User_Date IS DISTINCT FROM NEW.User_Date OR OLD.Fiexd IS DISTINCT FROM NEW.Fiexd
          OR OLD.Balance IS DISTINCT FROM NEW.Balance)
    EXECUTE FUNCTION dbo.TX_HeadSMonth();
CREATE OR REPLACE TRIGGER TU_HeadS2Month
    AFTER UPDATE OF User_Date, Fiexd, Balance ON dbo.HeadS2
    FOR EACH ROW
    WHEN (OLD.User_Date IS DISTINCT FROM NEW.User_Date OR OLD.Fiexd IS DISTINCT FROM NEW.Fiexd
          OR OLD.Balance IS DISTINCT FROM NEW.Balance)
    EXECUTE FUNCTION dbo.TX_HeadSMonth();

-- A voucher registered as the opening or a closing voucher, or no longer, moves its lines
-- (the row's own kind against the kind its voucher has now).
CREATE OR REPLACE FUNCTION dbo.TX_SpecialMonth()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    h record;
BEGIN
    -- The vouchers concerned held alone before their rows (their lines move at once).
    PERFORM dbo._HoldVouchers(ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD.A_Num END,
                                    CASE WHEN TG_OP <> 'DELETE' THEN NEW.A_Num END]);
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT * INTO h FROM dbo.HeadS x WHERE x.A_Num = OLD.A_Num FOR NO KEY UPDATE;
        IF FOUND THEN
            PERFORM dbo._MoveMonthTotals(1, h.A_Num, dbo._VoucherDay(h.User_Date), dbo._VoucherState(h.Fiexd, h.Balance),
                                         dbo._SpecialKind(OLD.S_Type), dbo._VoucherDay(h.User_Date),
                                         dbo._VoucherState(h.Fiexd, h.Balance), dbo._VoucherSpecial(h.A_Num));
        END IF;
    END IF;
    IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND OLD.A_Num <> NEW.A_Num) THEN
        SELECT * INTO h FROM dbo.HeadS x WHERE x.A_Num = NEW.A_Num FOR NO KEY UPDATE;
        IF FOUND THEN
            PERFORM dbo._MoveMonthTotals(1, h.A_Num, dbo._VoucherDay(h.User_Date), dbo._VoucherState(h.Fiexd, h.Balance),
                                         '', dbo._VoucherDay(h.User_Date),
                                         dbo._VoucherState(h.Fiexd, h.Balance), dbo._VoucherSpecial(h.A_Num));
        END IF;
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TX_SpecialMonth
    AFTER INSERT OR UPDATE OF A_Num, S_Type OR DELETE ON dbo.Special_Voucher
    FOR EACH ROW EXECUTE FUNCTION dbo.TX_SpecialMonth();

-- The second set's month totals, from the lines of Sanad2 a statement moved. These
-- triggers run before the second set's totals triggers (dbo.TX_Voucher2, whose names
-- sort after theirs), so that the lines are put under their voucher's present key and the
-- voucher totals' update then moves them when the balance turns, as in the first set.
CREATE OR REPLACE FUNCTION dbo.TX_MonthTotals2()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    moves text := dbo._ArticleMoves(TG_OP);
    t record;
BEGIN
    IF dbo._LightVoucherTriggers() THEN
        RETURN NULL;
    END IF;
    EXECUTE format(
        'SELECT array_agg(g.Num) AS nums, array_agg(g.Acc_Code) AS codes, array_agg(g.d) AS d, array_agg(g.c) AS c '
        'FROM (SELECT m.Num, m.Acc_Code, sum(m.d) AS d, sum(m.c) AS c FROM (%s) m GROUP BY m.Num, m.Acc_Code) g', moves)
    INTO t;
    IF t.nums IS NULL THEN
        RETURN NULL;
    END IF;
    PERFORM 1 FROM dbo.HeadS2 h WHERE h.A_Num = ANY (t.nums) ORDER BY h.A_Num FOR NO KEY UPDATE;
    PERFORM dbo._AddMonthTotals(2, t.nums, t.codes, t.d, t.c);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TI_MonthTotals2
    AFTER INSERT ON dbo.Sanad2 REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_MonthTotals2();
CREATE OR REPLACE TRIGGER TU_MonthTotals2
    AFTER UPDATE ON dbo.Sanad2 REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_MonthTotals2();
CREATE OR REPLACE TRIGGER TD_MonthTotals2
    AFTER DELETE ON dbo.Sanad2 REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_MonthTotals2();

-- The day totals as the lines of both sets give them (rows of zero sums left out).
CREATE OR REPLACE FUNCTION dbo._DayTotalsFromLines()
RETURNS TABLE (S_Type smallint, Day date, Acc_Code varchar(20), State char(1), Special varchar(1),
               Bedeh numeric, Bestan numeric)
LANGUAGE sql STABLE
AS $$
    SELECT 1::smallint, dbo._VoucherDay(h.User_Date), s.Acc_Code, dbo._VoucherState(h.Fiexd, h.Balance),
           dbo._SpecialKind(v.S_Type)::varchar(1), sum(s.d), sum(s.c)
    FROM (SELECT x.Num, x.Acc_Code, sum(x.BEDEH)::numeric AS d, sum(x.BESTAN)::numeric AS c
          FROM dbo.Sanad x GROUP BY x.Num, x.Acc_Code) s
    JOIN dbo.HeadS h ON h.A_Num = s.Num
    LEFT JOIN dbo.Special_Voucher v ON v.A_Num = h.A_Num
    GROUP BY 1, 2, 3, 4, 5
    HAVING sum(s.d) <> 0 OR sum(s.c) <> 0
    UNION ALL
    SELECT 2::smallint, dbo._VoucherDay(h.User_Date), s.Acc_Code, dbo._VoucherState(h.Fiexd, h.Balance), '',
           sum(s.d), sum(s.c)
    FROM (SELECT x.Num, x.Acc_Code, sum(x.BEDEH)::numeric AS d, sum(x.BESTAN)::numeric AS c
          FROM dbo.Sanad2 x GROUP BY x.Num, x.Acc_Code) s
    JOIN dbo.HeadS2 h ON h.A_Num = s.Num
    GROUP BY 1, 2, 3, 4, 5
    HAVING sum(s.d) <> 0 OR sum(s.c) <> 0
$$;

-- The month totals as the lines of both sets give them (rows of zero sums left out): their
-- days' sums by Solar month.
CREATE OR REPLACE FUNCTION dbo._MonthTotalsFromLines()
RETURNS TABLE (S_Type smallint, Acc_Code varchar(20), Month_Start date, State char(1), Special varchar(1),
               Bedeh numeric, Bestan numeric)
LANGUAGE sql STABLE
AS $$
    SELECT d.S_Type, d.Acc_Code, CASE WHEN isfinite(d.Day) THEN dbo._SolarMonthStart(d.Day) ELSE '-infinity' END,
           d.State, d.Special, sum(d.Bedeh), sum(d.Bestan)
    FROM dbo._DayTotalsFromLines() d
    GROUP BY 1, 2, 3, 4, 5
    HAVING sum(d.Bedeh) <> 0 OR sum(d.Bestan) <> 0
$$;

-- Makes the rows of the totals table Target (keyed by the columns Keys, with Bedeh and
-- Bestan) those the statement Source gives (rows with a sum; the same columns): the rows it
-- does not give taken away, the others written where they differ. Returns the number of
-- rows changed. The rebuilds' inner step; Target, Keys and Source are this layer's own.
CREATE OR REPLACE FUNCTION dbo._PutTotalsRows(Target regclass, Keys text[], Source text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    cols text := array_to_string(Keys, ', ');
    rk   text := (SELECT string_agg('r.' || k, ', ') FROM unnest(Keys) k);
    tk   text := (SELECT string_agg('t.' || k, ', ') FROM unnest(Keys) k);
    n    integer;
BEGIN
    EXECUTE format('WITH real AS MATERIALIZED (%3$s), '
                   'gone AS (DELETE FROM %1$s t WHERE (t.Bedeh <> 0 OR t.Bestan <> 0) '
                   '         AND NOT EXISTS (SELECT 1 FROM real r WHERE (%4$s) = (%5$s)) RETURNING 1), '
                   'put AS (INSERT INTO %1$s AS t (%2$s, Bedeh, Bestan) SELECT %4$s, r.Bedeh, r.Bestan FROM real r '
                   '        ON CONFLICT (%2$s) DO UPDATE SET Bedeh = excluded.Bedeh, Bestan = excluded.Bestan '
                   '        WHERE (t.Bedeh, t.Bestan) IS DISTINCT FROM (excluded.Bedeh, excluded.Bestan) RETURNING 1) '
                   'SELECT (SELECT count(*) FROM gone) + (SELECT count(*) FROM put)',
                   Target, cols, Source, rk, tk)
    INTO n;
    RETURN n;
END $$;

-- Every day row and month row of either set recomputed from the lines, set-based: the
-- rebuild's inner step, also run once by this layer where the month totals were never built.
-- Returns the number of rows corrected.
CREATE OR REPLACE FUNCTION dbo._RebuildMonthTotals()
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    n integer;
    nd integer;
BEGIN
    LOCK TABLE dbo.Sanad, dbo.Sanad2 IN SHARE MODE;
    LOCK TABLE dbo.Acc_MonthTotals, dbo.Acc_DayTotals IN EXCLUSIVE MODE;
    nd := dbo._PutTotalsRows('dbo.Acc_DayTotals', ARRAY['S_Type', 'Day', 'Acc_Code', 'State', 'Special'],
                             'SELECT * FROM dbo._DayTotalsFromLines()');
    -- The month rows, from the day rows now right.
    n := dbo._PutTotalsRows('dbo.Acc_MonthTotals', ARRAY['S_Type', 'Acc_Code', 'Month_Start', 'State', 'Special'],
                            'SELECT d.S_Type, d.Acc_Code, CASE WHEN isfinite(d.Day) THEN dbo._SolarMonthStart(d.Day) '
                            '       ELSE ''-infinity'' END AS Month_Start, d.State, d.Special, '
                            '       sum(d.Bedeh) AS Bedeh, sum(d.Bestan) AS Bestan '
                            'FROM dbo.Acc_DayTotals d GROUP BY 1, 2, 3, 4, 5 HAVING sum(d.Bedeh) <> 0 OR sum(d.Bestan) <> 0');
    -- The year rows, from the month rows now right (where this layer has made their
    -- rebuild: its first load makes them itself), and what they held wrong counted.
    IF to_regprocedure('dbo._RebuildAccYearMonths()') IS NOT NULL THEN
        n := n + dbo._RebuildAccYearMonths();
    END IF;
    RETURN n + nd;
END $$;

DROP FUNCTION IF EXISTS dbo._YearMonthsTo(dbo.Acc_YearMonths, integer, boolean);
DROP FUNCTION IF EXISTS dbo._YearDebitTo(dbo.Acc_YearMonths, integer);
DROP FUNCTION IF EXISTS dbo._YearCreditTo(dbo.Acc_YearMonths, integer);

-- The reader of the month totals: for the voucher set SType, the accounts Accounts (an
-- account, the accounts of a level under a parent or of a whole level, passed as their
-- codes; every account when NULL), the sums before FromDate and within FromDate..ToDate
-- (both whole days; NULL: from the year's start, to its end), each account's with those of
-- the accounts under it (dbo._AccTurnover). Mode 0 every voucher, 1 final vouchers only,
-- 2 balanced vouchers only (final ones included); WithClose false leaves the closing
-- vouchers out of the period's sums (the brought-forward always counts them, as the
-- ledgers do). Nums NULL takes every voucher of the set; an array exactly those vouchers
-- (A_Num; an empty array none), summed from their lines by the vouchers' index. Otherwise
-- the whole months of the period come from dbo.Acc_MonthTotals (for the first set in mode
-- 0 over a bounded period whose months lie in one Solar year, from the year rows
-- dbo.Acc_YearMonths with the closing vouchers' month rows and those dated before that
-- year), the part-months at its two ends from the day rows dbo.Acc_DayTotals of their days
-- (each day's rows of the accounts' code range by one probe), or, where the rest of such a
-- month is the shorter, as its month row less the day rows of that rest; while the light
-- form is on, everything from the lines. Lengths, with Accounts NULL, rolls the sums up to
-- those code lengths alone (every account of a level: no list of its accounts to pass and
-- match); NULL to every level's. Nearest rolls each account's sums up to the longest of
-- those lengths that is not longer than its code alone, not to every one of them (a level
-- with the leaves above it: each line counted once, on its account of the level or on its
-- own leaf above the level). Every part is summed as one row (before, within)
-- and rolled up in the same step. Only accounts with a sum come back. Every
-- report over a date range reads its sums here.
DROP FUNCTION IF EXISTS dbo._AccPeriodTotals(integer, text[], timestamp, timestamp, integer, boolean);
DROP FUNCTION IF EXISTS dbo._AccPeriodTotals(integer, text[], timestamp, timestamp, integer, boolean, integer[]);
DROP FUNCTION IF EXISTS dbo._AccPeriodTotals(integer, text[], timestamp, timestamp, integer, boolean, integer[], integer[]);
CREATE OR REPLACE FUNCTION dbo._AccPeriodTotals(SType integer, Accounts text[], FromDate timestamp, ToDate timestamp,
                                                Mode integer DEFAULT 0, WithClose boolean DEFAULT true,
                                                Nums integer[] DEFAULT NULL, Lengths integer[] DEFAULT NULL,
                                                Nearest boolean DEFAULT false)
RETURNS TABLE (Acc_Code text, Before_Bedeh numeric, Before_Bestan numeric, Bedeh numeric, Bestan numeric)
LANGUAGE plpgsql STABLE PARALLEL SAFE
SET jit = off
SET plan_cache_mode = force_custom_plan
-- A report's few thousand rows: workers cost more to start than they save.
SET max_parallel_workers_per_gather = 0
-- The parts are grouped by sorting them: the planner, which cannot count the rows of the
-- arrays' days and parts, otherwise hashes them when their reads look cheap (the day rows
-- from their key), and a hash of the 60,000 parts of a chart's 20,000 accounts with four
-- sums each costs twice the sort.
SET enable_hashagg = off
AS $$ #variable_conflict use_variable
DECLARE
    light    boolean := dbo._LightVoucherTriggers();
    f        timestamp := date_trunc('day', FromDate);
    t        timestamp := date_trunc('day', ToDate) + interval '1 day';
    states   text[] := CASE coalesce(Mode, 0) WHEN 1 THEN '{F}' WHEN 2 THEN '{F,B}' ELSE '{F,B,N}' END;
    withc    boolean := coalesce(WithClose, true);
    specials text[] := CASE WHEN withc THEN '{"",O,C}' ELSE '{"",O}' END;
    chosen   boolean := Nums IS NOT NULL;
    lo       text;
    hi       text;
    mf       date;
    mt       date;
    wa       timestamp := '-infinity';
    wb       timestamp := 'infinity';
    ma       timestamp;
    mb       timestamp;
    months   tsrange[] := '{}';    -- month ranges [from, to), each with its part below
    mparts   text[] := '{}';
    spans    tsrange[] := '{}';    -- ranges of days (of lines when the light form is on)
    sparts   text[] := '{}';
    -- Whole months from the year rows (dbo.Acc_YearMonths: the first set, every state, no
    -- closing voucher): before the period the months 1..yb_k of the year yb, within it the
    -- months yw_a..yw_b of the year yw; then the month rows dated before yb and the closing
    -- vouchers' month rows from yb on (part 'B' before mf, 'W' within ma..mb).
    ms       date;
    sm       text;
    yb       date;
    yb_k     integer;
    yw       date;
    yw_a     integer;
    yw_b     integer;
    c_to     date;
    vnums    integer[];
    vkinds   text[];
    voks     boolean[];
    lens     integer[];   -- the code lengths the sums are rolled up to
    tops     integer[];   -- Nearest: for each code length the one length it is rolled up to
    days     date[];
    dayb     boolean[];
    dayw     integer[];
BEGIN
    IF Accounts IS NULL THEN
        lens := coalesce(Lengths, ARRAY(SELECT DISTINCT l.Lvl_Len FROM dbo.Accounting_Lvl l));
    ELSE
        SELECT min(btrim(a)), max(btrim(a) || repeat('9', 20)), array_agg(DISTINCT length(btrim(a))) INTO lo, hi, lens
        FROM unnest(Accounts) a;
    END IF;
    IF coalesce(Nearest, false) THEN
        tops := ARRAY(SELECT (SELECT max(x.len) FROM unnest(lens) x(len) WHERE x.len <= i) FROM generate_series(1, 20) i);
    END IF;
    IF f IS NOT NULL THEN
        mf := dbo._SolarMonthStart(f);
        wa := CASE WHEN f::date = mf THEN mf ELSE dbo._SolarNextMonth(mf) END;
    END IF;
    IF f IS NOT NULL AND t IS NOT NULL AND t < f THEN
        t := f;   -- a period that ends before it begins holds nothing
    END IF;
    IF t IS NOT NULL THEN
        mt := dbo._SolarMonthStart(t - interval '1 day');
        wb := CASE WHEN t::date = dbo._SolarNextMonth(mt) THEN t ELSE mt END;
    END IF;
    IF chosen THEN
        -- Chosen vouchers: their lines alone (below), nothing from the month totals.
        NULL;
    ELSIF light THEN
        -- Everything from the lines.
        IF f IS NOT NULL THEN
            spans := spans || tsrange(NULL, f, '[)');
            sparts := sparts || 'B'::text;
        END IF;
        spans := spans || tsrange(f, t, '[)');
        sparts := sparts || 'W'::text;
    ELSE
        IF f IS NOT NULL THEN
            months := months || tsrange(NULL, mf, '[)');
            mparts := mparts || 'B'::text;
            spans := spans || tsrange(mf, f, '[)');
            sparts := sparts || 'B'::text;
        END IF;
        IF wa < wb THEN
            -- A part-month at either end is read from its days or, when the rest of its
            -- month is shorter, as its month row less the days of that rest: kind 'X' days
            -- count before the period and off the period, kind 'Y' days off the period.
            ma := wa;
            mb := wb;
            IF f IS NOT NULL AND mf < f AND f < wa THEN
                IF f - mf < wa - f THEN
                    ma := mf;
                    sparts[cardinality(sparts)] := 'X';
                ELSE
                    spans := spans || tsrange(f, wa, '[)');
                    sparts := sparts || 'W'::text;
                END IF;
            END IF;
            IF t IS NOT NULL AND wb < t THEN
                IF dbo._SolarNextMonth(wb::date) - t < t - wb THEN
                    mb := dbo._SolarNextMonth(wb::date);
                    spans := spans || tsrange(t, mb, '[)');
                    sparts := sparts || 'Y'::text;
                ELSE
                    spans := spans || tsrange(wb, t, '[)');
                    sparts := sparts || 'W'::text;
                END IF;
            END IF;
            months := months || tsrange(CASE WHEN isfinite(ma) THEN ma END, CASE WHEN isfinite(mb) THEN mb END, '[)');
            mparts := mparts || 'W'::text;
        ELSE
            spans := spans || tsrange(f, t, '[)');
            sparts := sparts || 'W'::text;
        END IF;
        -- Every voucher state of the first set over a bounded period: the whole months from
        -- the year rows, when the period's months lie in one Solar year.
        -- (The Solar year and month of a month start by expressions, not queries: each query
        -- here is planned anew at every call.)
        IF SType = 1 AND coalesce(Mode, 0) NOT IN (1, 2) AND f IS NOT NULL AND t IS NOT NULL THEN
            ms := dbo._SolarMonthStart(mf - 1);
            IF ms > '-infinity'::date THEN
                sm := dbo.pdate(ms);
                yb := dbo.GDate(left(sm, 4) || '/01/01');
                yb_k := substr(sm, 6, 2)::integer;
            END IF;
            IF wa < wb THEN
                ms := dbo._SolarMonthStart(mb::date - 1);
                IF ms > '-infinity'::date THEN
                    sm := dbo.pdate(ms);
                    yw := dbo.GDate(left(sm, 4) || '/01/01');
                    yw_b := substr(sm, 6, 2)::integer;
                END IF;
                IF ma::date > '-infinity'::date THEN
                    sm := dbo.pdate(ma::date);
                    IF dbo.GDate(left(sm, 4) || '/01/01') = yw THEN
                        yw_a := substr(sm, 6, 2)::integer;
                    END IF;
                END IF;
            END IF;
            IF yb IS NOT NULL AND (wa >= wb OR yw_a IS NOT NULL) THEN
                months := '{}';
                mparts := '{}';
                c_to := CASE WHEN wa < wb AND coalesce(WithClose, true) THEN mb::date ELSE mf END;
            ELSE
                yb := NULL;
                yw := NULL;
            END IF;
        END IF;
    END IF;
    IF chosen OR light THEN
        -- The vouchers whose lines are read, each once with its kind of range and whether
        -- its special kind counts within the period: those dated within the ranges of
        -- lines, or the chosen ones (before the period 'B', within it 'W').
        SELECT array_agg(x.num), array_agg(x.kind), array_agg(x.ok) INTO vnums, vkinds, voks
        FROM (SELECT h.A_Num AS num, r.kind, dbo._SpecialKind(v.S_Type) = ANY (specials) AS ok
              FROM unnest(spans, sparts) AS r(span, kind)
              JOIN dbo.HeadS h ON h.User_Date >= coalesce(lower(r.span), '-infinity') AND h.User_Date < coalesce(upper(r.span), 'infinity')
              LEFT JOIN dbo.Special_Voucher v ON v.A_Num = h.A_Num
              WHERE SType = 1 AND NOT isempty(r.span) AND dbo._VoucherState(h.Fiexd, h.Balance) = ANY (states)
              UNION ALL
              SELECT h.A_Num, r.kind, true
              FROM unnest(spans, sparts) AS r(span, kind)
              JOIN dbo.HeadS2 h ON h.User_Date >= coalesce(lower(r.span), '-infinity') AND h.User_Date < coalesce(upper(r.span), 'infinity')
              WHERE SType = 2 AND NOT isempty(r.span) AND dbo._VoucherState(h.Fiexd, h.Balance) = ANY (states)
              UNION ALL
              SELECT h.A_Num, CASE WHEN coalesce(h.User_Date, '-infinity') < f THEN 'B' ELSE 'W' END,
                     dbo._SpecialKind(v.S_Type) = ANY (specials)
              FROM dbo.HeadS h
              LEFT JOIN dbo.Special_Voucher v ON v.A_Num = h.A_Num
              WHERE chosen AND SType = 1 AND h.A_Num = ANY (Nums) AND (t IS NULL OR coalesce(h.User_Date, '-infinity') < t)
                AND dbo._VoucherState(h.Fiexd, h.Balance) = ANY (states)
              UNION ALL
              SELECT h.A_Num, CASE WHEN coalesce(h.User_Date, '-infinity') < f THEN 'B' ELSE 'W' END, true
              FROM dbo.HeadS2 h
              WHERE chosen AND SType = 2 AND h.A_Num = ANY (Nums) AND (t IS NULL OR coalesce(h.User_Date, '-infinity') < t)
                AND dbo._VoucherState(h.Fiexd, h.Balance) = ANY (states)) x;
        spans := '{}';
    END IF;
    -- The days of the day ranges, each with its range's kind as whether it counts before the
    -- period and its sign within it (known to the planner as so many constants).
    SELECT array_agg(g.day::date), array_agg(r.kind IN ('B', 'X')), array_agg(CASE r.kind WHEN 'W' THEN 1 WHEN 'B' THEN 0 ELSE -1 END)
    INTO days, dayb, dayw
    FROM unnest(spans, sparts) AS r(span, kind)
    CROSS JOIN LATERAL generate_series(lower(r.span), upper(r.span) - interval '1 day', interval '1 day') AS g(day)
    WHERE NOT isempty(r.span);
    -- Each part as (account, before debit, before credit, within debit, within credit), a
    -- sum that does not count left NULL (skipped by the sums, cheaper than adding zeros): a
    -- line or day row of a kind 'B' range counts before the period, of 'W' within it, of 'X'
    -- before it and off it, of 'Y' off it; within the period only those whose special kind
    -- counts (the rows that count nowhere are left out).
    RETURN QUERY
    WITH leaf AS (
        SELECT m.Acc_Code::text AS code,
               CASE WHEN r.part = 'B' THEN m.Bedeh END AS bd, CASE WHEN r.part = 'B' THEN m.Bestan END AS bc,
               CASE WHEN r.part = 'W' THEN m.Bedeh END AS wd, CASE WHEN r.part = 'W' THEN m.Bestan END AS wc
        FROM unnest(months, mparts) AS r(span, part)
        JOIN dbo.Acc_MonthTotals m ON r.span @> m.Month_Start::timestamp
        WHERE m.S_Type = SType AND m.State = ANY (states)
          AND m.Special = ANY (CASE r.part WHEN 'B' THEN '{"",O,C}' ELSE specials END)
          AND (lo IS NULL OR m.Acc_Code BETWEEN lo AND hi)
        UNION ALL
        -- The year rows' whole months, before and within the period from one read of each
        -- row: months 1..k are the running-total column of month k (DTk, CTk), a span of
        -- months two of them and one subtraction. The month numbers are constants of the
        -- plan, so each CASE folds to its one column when the plan is made; written out
        -- here, not through a function of the row, whose body the planner would parse and
        -- fold anew for each of its uses at every call.
        SELECT y.Acc_Code::text,
               CASE WHEN y.Year_Start = yb THEN CASE yb_k WHEN 1 THEN y.DT01 WHEN 2 THEN y.DT02 WHEN 3 THEN y.DT03 WHEN 4 THEN y.DT04 WHEN 5 THEN y.DT05 WHEN 6 THEN y.DT06 WHEN 7 THEN y.DT07 WHEN 8 THEN y.DT08 WHEN 9 THEN y.DT09 WHEN 10 THEN y.DT10 WHEN 11 THEN y.DT11 WHEN 12 THEN y.DT12 ELSE 0 END END,
               CASE WHEN y.Year_Start = yb THEN CASE yb_k WHEN 1 THEN y.CT01 WHEN 2 THEN y.CT02 WHEN 3 THEN y.CT03 WHEN 4 THEN y.CT04 WHEN 5 THEN y.CT05 WHEN 6 THEN y.CT06 WHEN 7 THEN y.CT07 WHEN 8 THEN y.CT08 WHEN 9 THEN y.CT09 WHEN 10 THEN y.CT10 WHEN 11 THEN y.CT11 WHEN 12 THEN y.CT12 ELSE 0 END END,
               CASE WHEN y.Year_Start = yw THEN CASE yw_b WHEN 1 THEN y.DT01 WHEN 2 THEN y.DT02 WHEN 3 THEN y.DT03 WHEN 4 THEN y.DT04 WHEN 5 THEN y.DT05 WHEN 6 THEN y.DT06 WHEN 7 THEN y.DT07 WHEN 8 THEN y.DT08 WHEN 9 THEN y.DT09 WHEN 10 THEN y.DT10 WHEN 11 THEN y.DT11 WHEN 12 THEN y.DT12 ELSE 0 END
                                                - CASE yw_a - 1 WHEN 1 THEN y.DT01 WHEN 2 THEN y.DT02 WHEN 3 THEN y.DT03 WHEN 4 THEN y.DT04 WHEN 5 THEN y.DT05 WHEN 6 THEN y.DT06 WHEN 7 THEN y.DT07 WHEN 8 THEN y.DT08 WHEN 9 THEN y.DT09 WHEN 10 THEN y.DT10 WHEN 11 THEN y.DT11 WHEN 12 THEN y.DT12 ELSE 0 END END,
               CASE WHEN y.Year_Start = yw THEN CASE yw_b WHEN 1 THEN y.CT01 WHEN 2 THEN y.CT02 WHEN 3 THEN y.CT03 WHEN 4 THEN y.CT04 WHEN 5 THEN y.CT05 WHEN 6 THEN y.CT06 WHEN 7 THEN y.CT07 WHEN 8 THEN y.CT08 WHEN 9 THEN y.CT09 WHEN 10 THEN y.CT10 WHEN 11 THEN y.CT11 WHEN 12 THEN y.CT12 ELSE 0 END
                                                - CASE yw_a - 1 WHEN 1 THEN y.CT01 WHEN 2 THEN y.CT02 WHEN 3 THEN y.CT03 WHEN 4 THEN y.CT04 WHEN 5 THEN y.CT05 WHEN 6 THEN y.CT06 WHEN 7 THEN y.CT07 WHEN 8 THEN y.CT08 WHEN 9 THEN y.CT09 WHEN 10 THEN y.CT10 WHEN 11 THEN y.CT11 WHEN 12 THEN y.CT12 ELSE 0 END END
        FROM dbo.Acc_YearMonths y
        WHERE yb IS NOT NULL AND y.Year_Start IN (yb, yw) AND (lo IS NULL OR y.Acc_Code BETWEEN lo AND hi)
        UNION ALL
        -- Beside the year rows: the month rows dated before their year (undated vouchers
        -- too), and the closing vouchers' month rows.
        SELECT m.Acc_Code::text, m.Bedeh, m.Bestan, NULL, NULL
        FROM dbo.Acc_MonthTotals m
        WHERE yb IS NOT NULL AND m.S_Type = 1 AND m.Month_Start < yb AND (lo IS NULL OR m.Acc_Code BETWEEN lo AND hi)
        UNION ALL
        SELECT m.Acc_Code::text, CASE WHEN m.Month_Start < mf THEN m.Bedeh END, CASE WHEN m.Month_Start < mf THEN m.Bestan END,
               CASE WHEN m.Month_Start >= mf THEN m.Bedeh END, CASE WHEN m.Month_Start >= mf THEN m.Bestan END
        FROM dbo.Acc_MonthTotals m
        WHERE yb IS NOT NULL AND m.S_Type = 1 AND m.Special = 'C' AND m.Month_Start >= yb AND m.Month_Start < c_to
          AND (m.Month_Start < mf OR m.Month_Start >= ma::date)
          AND (lo IS NULL OR m.Acc_Code BETWEEN lo AND hi)
        UNION ALL
        -- The day rows of the part-months' days (days, above, each with whether it counts
        -- before the period, b, and its sign within it, w): each day's rows of the asked code
        -- range by one probe of the key (the fence keeps the planner from sorting every day
        -- row instead); within the period only those whose special kind counts.
        SELECT x.Acc_Code::text, CASE WHEN r.b THEN x.Bedeh END, CASE WHEN r.b THEN x.Bestan END,
               CASE WHEN r.w = 0 OR NOT (withc OR x.Special <> 'C') THEN NULL WHEN r.w > 0 THEN x.Bedeh ELSE -x.Bedeh END,
               CASE WHEN r.w = 0 OR NOT (withc OR x.Special <> 'C') THEN NULL WHEN r.w > 0 THEN x.Bestan ELSE -x.Bestan END
        FROM unnest(days, dayb, dayw) AS r(day, b, w)
        CROSS JOIN LATERAL (SELECT d.Acc_Code, d.Special, d.Bedeh, d.Bestan FROM dbo.Acc_DayTotals d
                            WHERE d.S_Type = SType AND d.Day = r.day AND d.State = ANY (states)
                              AND (lo IS NULL OR d.Acc_Code BETWEEN lo AND hi) OFFSET 0) x
        WHERE r.b OR withc OR x.Special <> 'C'
        UNION ALL
        -- The lines of the vouchers found above (the light form, a selection), each voucher
        -- looked up once for its lines on the asked accounts in the voucher index (the
        -- fences keep the planner from hashing every line of the accounts instead, which for
        -- a heading's range of accounts reads far more).
        SELECT s.Acc_Code, CASE WHEN s.kind = 'B' THEN s.d END, CASE WHEN s.kind = 'B' THEN s.c END,
               CASE WHEN s.kind = 'W' THEN s.d END, CASE WHEN s.kind = 'W' THEN s.c END
        FROM (SELECT r.kind, l.Acc_Code, l.d, l.c
              FROM unnest(vnums, vkinds, voks) AS r(num, kind, ok)
              CROSS JOIN LATERAL (SELECT x.Acc_Code, x.BEDEH AS d, x.BESTAN AS c FROM dbo.Sanad x
                                  WHERE x.Num = r.num AND (lo IS NULL OR x.Acc_Code BETWEEN lo AND hi) OFFSET 0) l
              WHERE SType = 1 AND (r.kind = 'B' OR r.ok) OFFSET 0) s
        UNION ALL
        SELECT s.Acc_Code, CASE WHEN s.kind = 'B' THEN s.d END, CASE WHEN s.kind = 'B' THEN s.c END,
               CASE WHEN s.kind = 'W' THEN s.d END, CASE WHEN s.kind = 'W' THEN s.c END
        FROM (SELECT r.kind, l.Acc_Code, l.d, l.c
              FROM unnest(vnums, vkinds, voks) AS r(num, kind, ok)
              CROSS JOIN LATERAL (SELECT x.Acc_Code, x.BEDEH AS d, x.BESTAN AS c FROM dbo.Sanad2 x
                                  WHERE x.Num = r.num AND (lo IS NULL OR x.Acc_Code BETWEEN lo AND hi) OFFSET 0) l
              WHERE SType = 2 AND (r.kind = 'B' OR r.ok) OFFSET 0) s
    ), up AS (
        -- Summed and rolled up at once (as dbo._AccTurnover rolls up): each part on its own
        -- account and on every account above it at the lengths asked, grouped by the bytes
        -- of the codes (a grouping needs only equality; the database's collation makes each
        -- comparison far dearer).
        SELECT left(l.code, n.len) COLLATE "C" AS code, sum(l.bd) AS bd, sum(l.bc) AS bc, sum(l.wd) AS wd, sum(l.wc) AS wc
        -- (Nearest: the one length by equality, which the plan joins by hashing.)
        FROM leaf l JOIN unnest(lens) AS n(len)
             ON CASE WHEN tops IS NULL THEN n.len <= length(l.code) ELSE n.len = tops[length(l.code)] END
        GROUP BY 1
    )
    SELECT u.code, coalesce(u.bd, 0), coalesce(u.bc, 0), coalesce(u.wd, 0), coalesce(u.wc, 0) FROM up u WHERE Accounts IS NULL
    UNION ALL
    SELECT u.code, coalesce(u.bd, 0), coalesce(u.bc, 0), coalesce(u.wd, 0), coalesce(u.wc, 0)
    FROM up u JOIN (SELECT DISTINCT btrim(a) COLLATE "C" AS code FROM unnest(Accounts) a) s ON s.code = u.code
    WHERE Accounts IS NOT NULL;
END $$;

-- The year rows (dbo.Acc_YearMonths, kept beside the month totals: 11B_reports_monthly.sql)
-- against the first set's lines without the closing vouchers, summed by account and Solar
-- month, month by month ("acc year-start month"; a month of zeros stands for no row), and
-- each row whose running totals are not its months' sums ("acc year-start", with its DT12 /
-- CT12 and the months' sums).
-- (PL/pgSQL: the year rows' functions come later in the layer.)
CREATE OR REPLACE FUNCTION dbo._CheckYearRows()
RETURNS TABLE (Kind text, Code text, Kept_Bedeh numeric, Kept_Bestan numeric, Real_Bedeh numeric, Real_Bestan numeric)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    RETURN QUERY
    WITH k AS (
        SELECT y.Acc_Code::text AS acc, y.Year_Start AS ys, u.i, u.d, u.c
        FROM dbo.Acc_YearMonths y
        CROSS JOIN LATERAL unnest(ARRAY[y.D01, y.D02, y.D03, y.D04, y.D05, y.D06, y.D07, y.D08, y.D09, y.D10, y.D11, y.D12],
                                  ARRAY[y.C01, y.C02, y.C03, y.C04, y.C05, y.C06, y.C07, y.C08, y.C09, y.C10, y.C11, y.C12]) WITH ORDINALITY u(d, c, i)
    ), m AS MATERIALIZED (
        SELECT t.Acc_Code, t.Month_Start, t.Bedeh, t.Bestan
        FROM dbo._MonthTotalsFromLines() t
        WHERE t.S_Type = 1 AND t.Special <> 'C'
    ), r AS (
        SELECT m.Acc_Code::text AS acc, s.y AS ys, s.m::bigint AS i, sum(m.Bedeh) AS d, sum(m.Bestan) AS c
        FROM m JOIN dbo._SolarYearMonths(ARRAY(SELECT DISTINCT m.Month_Start FROM m)) s ON s.ms = m.Month_Start
        GROUP BY 1, 2, 3
    )
    SELECT 'Acc_YearMonths'::text, concat_ws(' ', coalesce(k.acc, r.acc), coalesce(k.ys, r.ys), coalesce(k.i, r.i)),
           coalesce(k.d, 0), coalesce(k.c, 0), coalesce(r.d, 0), coalesce(r.c, 0)
    FROM k FULL JOIN r ON r.acc = k.acc AND r.ys = k.ys AND r.i = k.i
    WHERE coalesce(k.d, 0) <> coalesce(r.d, 0) OR coalesce(k.c, 0) <> coalesce(r.c, 0)
    UNION ALL
    SELECT 'Acc_YearMonths running'::text, concat_ws(' ', y.Acc_Code, y.Year_Start), y.DT12, y.CT12,
           y.D01 + y.D02 + y.D03 + y.D04 + y.D05 + y.D06 + y.D07 + y.D08 + y.D09 + y.D10 + y.D11 + y.D12,
           y.C01 + y.C02 + y.C03 + y.C04 + y.C05 + y.C06 + y.C07 + y.C08 + y.C09 + y.C10 + y.C11 + y.C12
    FROM dbo.Acc_YearMonths y
    WHERE NOT dbo._YearRowRunningHolds(y);
END $$;

-- Every voucher's totals, every account's own turnover, every month row and journal row as
-- the articles give them, and the year rows as the month rows give them: the rows that
-- differ from what is kept (a heading keeps none of its own, so a total forged on one shows
-- here too). Empty when the totals hold.
CREATE OR REPLACE FUNCTION dbo._CheckLedgerTotals()
RETURNS TABLE (Kind text, Code text, Kept_Bedeh numeric, Kept_Bestan numeric, Real_Bedeh numeric, Real_Bestan numeric)
LANGUAGE sql STABLE
AS $$
    WITH v AS (
        SELECT s.Num, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s GROUP BY s.Num
    ), acc AS (
        SELECT s.Acc_Code, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s GROUP BY s.Acc_Code
    )
    SELECT 'HeadS', h.A_Num::text, h.T_BEDEH, h.T_BESTAN, coalesce(v.d, 0), coalesce(v.c, 0)
    FROM dbo.HeadS h LEFT JOIN v ON v.Num = h.A_Num
    WHERE h.T_BEDEH <> coalesce(v.d, 0) OR h.T_BESTAN <> coalesce(v.c, 0)
       OR coalesce(h.Balance, false) <> (coalesce(v.d, 0) = coalesce(v.c, 0))
    UNION ALL
    SELECT 'Accounting_Code', a.Acc_Code, a.Bedeh, a.Bestan, coalesce(acc.d, 0), coalesce(acc.c, 0)
    FROM dbo.Accounting_Code a LEFT JOIN acc ON acc.Acc_Code = a.Acc_Code
    WHERE a.Bedeh <> coalesce(acc.d, 0) OR a.Bestan <> coalesce(acc.c, 0)
    UNION ALL
    -- The month rows (the light form leaves them stale, as the turnovers).
    SELECT 'Acc_MonthTotals', concat_ws(' ', coalesce(k.S_Type, r.S_Type), coalesce(k.Acc_Code, r.Acc_Code),
                                        coalesce(k.Month_Start, r.Month_Start), coalesce(k.State, r.State),
                                        nullif(coalesce(k.Special, r.Special), '')),
           coalesce(k.Bedeh, 0), coalesce(k.Bestan, 0), coalesce(r.Bedeh, 0), coalesce(r.Bestan, 0)
    FROM (SELECT * FROM dbo.Acc_MonthTotals t WHERE t.Bedeh <> 0 OR t.Bestan <> 0) k
    FULL JOIN dbo._MonthTotalsFromLines() r
           ON (r.S_Type, r.Acc_Code, r.Month_Start, r.State, r.Special) = (k.S_Type, k.Acc_Code, k.Month_Start, k.State, k.Special)
    WHERE coalesce(k.Bedeh, 0) <> coalesce(r.Bedeh, 0) OR coalesce(k.Bestan, 0) <> coalesce(r.Bestan, 0)
    UNION ALL
    -- The day rows, likewise.
    SELECT 'Acc_DayTotals', concat_ws(' ', coalesce(k.S_Type, r.S_Type), coalesce(k.Day, r.Day), coalesce(k.Acc_Code, r.Acc_Code),
                                       coalesce(k.State, r.State), nullif(coalesce(k.Special, r.Special), '')),
           coalesce(k.Bedeh, 0), coalesce(k.Bestan, 0), coalesce(r.Bedeh, 0), coalesce(r.Bestan, 0)
    FROM (SELECT * FROM dbo.Acc_DayTotals t WHERE t.Bedeh <> 0 OR t.Bestan <> 0) k
    FULL JOIN dbo._DayTotalsFromLines() r
           ON (r.S_Type, r.Day, r.Acc_Code, r.State, r.Special) = (k.S_Type, k.Day, k.Acc_Code, k.State, k.Special)
    WHERE coalesce(k.Bedeh, 0) <> coalesce(r.Bedeh, 0) OR coalesce(k.Bestan, 0) <> coalesce(r.Bestan, 0)
    UNION ALL
    -- The general level's journal rows (037_ledger_journal_rows.sql).
    SELECT * FROM dbo._CheckJournalRows()
    UNION ALL
    -- The year rows beside the month rows.
    SELECT * FROM dbo._CheckYearRows()
$$;

-- Recomputes every total the full form keeps from the articles, set-based, with the
-- articles held still meanwhile. Returns the number of vouchers and accounts corrected.
-- The group of managers only (the maintenance screen).
CREATE OR REPLACE FUNCTION dbo._RebuildLedgerTotals()
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    nv integer;
    na integer;
BEGIN
    PERFORM dbo.RequireRight('IsAdminGroup');
    PERFORM dbo._ApplyPendingTotals();   -- what this transaction left to its commit, first
    LOCK TABLE dbo.Sanad IN SHARE MODE;
    UPDATE dbo.HeadS h
    SET T_BEDEH = coalesce(t.d, 0), T_BESTAN = coalesce(t.c, 0), Balance = coalesce(t.d, 0) = coalesce(t.c, 0)
    FROM dbo.HeadS k LEFT JOIN (SELECT s.Num, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s GROUP BY s.Num) t
         ON t.Num = k.A_Num
    WHERE k.A_Num = h.A_Num
      AND (h.T_BEDEH <> coalesce(t.d, 0) OR h.T_BESTAN <> coalesce(t.c, 0)
           OR coalesce(h.Balance, false) <> (coalesce(t.d, 0) = coalesce(t.c, 0)));
    GET DIAGNOSTICS nv = ROW_COUNT;
    UPDATE dbo.Accounting_Code a
    SET Bedeh = coalesce(t.d, 0), Bestan = coalesce(t.c, 0)
    FROM dbo.Accounting_Code k
    LEFT JOIN (SELECT s.Acc_Code AS code, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s GROUP BY s.Acc_Code) t
         ON t.code = k.Acc_Code
    WHERE k.Acc_Code = a.Acc_Code AND (a.Bedeh <> coalesce(t.d, 0) OR a.Bestan <> coalesce(t.c, 0));
    GET DIAGNOSTICS na = ROW_COUNT;
    RETURN nv + na + dbo._RebuildMonthTotals() + dbo._RebuildJournalRows();
END $$;

-- Switches the totals triggers: FullForm true the full form, with every total rebuilt in the
-- same transaction (so that none is left stale by what the light form let pass); false the
-- light form, for a bulk import that switches back when it has loaded. The group of
-- managers only (the maintenance screen).
CREATE OR REPLACE FUNCTION dbo._SetVoucherTriggers(FullForm boolean)
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('IsAdminGroup');
    PERFORM dbo._ApplyPendingTotals();   -- what this transaction left to its commit, first
    PERFORM 1 FROM dbo.VoucherTriggerForm f WHERE f.rowID = 1 FOR UPDATE;
    IF coalesce(FullForm, true) THEN
        LOCK TABLE dbo.Sanad IN SHARE MODE;
        UPDATE dbo.VoucherTriggerForm f SET Light = false WHERE f.rowID = 1;
        PERFORM dbo._RebuildLedgerTotals();
    ELSE
        UPDATE dbo.VoucherTriggerForm f SET Light = true WHERE f.rowID = 1;
    END IF;
END $$;

-- A database whose month totals were never built (the update that brought the table) has
-- them built here, once.
SELECT dbo._RebuildMonthTotals()
WHERE NOT EXISTS (SELECT 1 FROM dbo.Acc_MonthTotals)
  AND (EXISTS (SELECT 1 FROM dbo.Sanad) OR EXISTS (SELECT 1 FROM dbo.Sanad2));
