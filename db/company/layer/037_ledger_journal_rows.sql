-- Fiscal-year database: the general level's journal rows (dbo.Acc_JournalRows, migration
-- 0408), kept by the voucher lines' statement triggers of both sets, as the month totals
-- are (037_ledger_totals.sql): one row per set, voucher, general account and side, with the
-- totals of its lines and their shared description. The journal of the general level
-- (dbo.usp_RepRozname 'k', 113_reports_ledgers.sql) reads a period's rows here instead of
-- grouping the period's lines.
--   An insert adds its lines' sums to their rows (a row's description stays only when the
--   new lines carry the same one); a change or a delete rebuilds the rows it touched from
--   their voucher's lines (a description is not taken off by subtraction). A change that
--   leaves voucher, account, side, amounts and description as they were (a tick, a
--   comment) touches nothing.
--   Lock order: the vouchers first (HeadS or HeadS2 by A_Num, in key order, as the totals
--   triggers lock them; the triggers are named to fire after those), then these rows.
--   While the light form is on nothing is kept; switching back to the full form rebuilds
--   them with the other totals (dbo._RebuildLedgerTotals).

-- The general level's code length (Accounting_Lvl), the rows' code.
-- (PL/pgSQL: its plan kept for the session, where an SQL function reading a table is
-- planned again at every statement of the triggers.)
CREATE OR REPLACE FUNCTION dbo._JournalCodeLen()
RETURNS integer
LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$ #variable_conflict use_variable
BEGIN RETURN (SELECT l.Lvl_Len::integer FROM dbo.Accounting_Lvl l WHERE l.Acc_Lvl = 2); END $$;

-- The body of the triggers on dbo.Sanad (set 1) and dbo.Sanad2 (set 2).
CREATE OR REPLACE FUNCTION dbo.TX_JournalRows()
RETURNS trigger
LANGUAGE plpgsql
-- Planned once for the session: the statements read the transition tables and rows by key.
SET plan_cache_mode = force_generic_plan
SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    st    smallint := CASE WHEN TG_TABLE_NAME = 'sanad2' THEN 2 ELSE 1 END;
    light boolean;
    len   integer;
    nums  integer[];
    knum  integer[];
    ktype boolean[];
    kcode text[];
BEGIN
    SELECT coalesce((SELECT f.Light FROM dbo.VoucherTriggerForm f WHERE f.rowID = 1), false), dbo._JournalCodeLen()
    INTO light, len;
    IF light OR len IS NULL THEN
        RETURN NULL;
    END IF;
    -- An insert: its lines' sums added to their rows. The totals triggers, fired before this
    -- one, hold the vouchers already (every inserted line is a move to them).
    -- (new_rows is named only in statements an insert reaches: a delete has none.)
    IF TG_OP = 'INSERT' AND st = 1 AND dbo._TotalsAtCommit() THEN
        -- Left to the commit with the other totals (dbo._ApplyPendingTotals): the rows of
        -- the one open voucher are every sale's. The totals trigger, fired before this one,
        -- kept the lines with their sides and descriptions already. (A voucher of the
        -- transaction's own is written at once, as its row is.)
        IF NOT dbo._InUnnumberedVoucher(ARRAY(SELECT DISTINCT r.Num FROM new_rows r)) THEN
            RETURN NULL;
        END IF;
    END IF;
    IF TG_OP = 'INSERT' THEN
        INSERT INTO dbo.Acc_JournalRows AS t (S_Type, Num, Type, Acc_Code, Bedeh, Bestan, Note)
        SELECT st, r.Num, r.Type, left(r.Acc_Code, len), sum(r.BEDEH), sum(r.BESTAN),
               CASE WHEN min(r.NOTE::text COLLATE "C") = max(r.NOTE::text COLLATE "C") AND count(r.NOTE) = count(*)
                    THEN min(r.NOTE::text COLLATE "C") END
        FROM new_rows r
        GROUP BY r.Num, r.Type, left(r.Acc_Code, len)
        ORDER BY r.Num, r.Type, left(r.Acc_Code, len)
        ON CONFLICT (S_Type, Num, Type, Acc_Code) DO UPDATE
        SET Bedeh = t.Bedeh + excluded.Bedeh, Bestan = t.Bestan + excluded.Bestan,
            Note = CASE WHEN t.Note = excluded.Note THEN t.Note END;
        RETURN NULL;
    END IF;
    -- A change or a delete: the rows (voucher, side, general code) it touched, a change's
    -- from the lines whose voucher, account, side, amounts or description changed, as they
    -- were and as they are; rebuilt with their vouchers held (a description's change alone
    -- moves no total, so the totals triggers may not have taken them).
    IF TG_OP = 'DELETE' THEN
        SELECT array_agg(DISTINCT g.Num ORDER BY g.Num), array_agg(g.Num), array_agg(g.Type), array_agg(g.code)
        INTO nums, knum, ktype, kcode
        FROM (SELECT DISTINCT r.Num, r.Type, left(r.Acc_Code, len) AS code FROM old_rows r) g;
    ELSE
        SELECT array_agg(DISTINCT g.Num ORDER BY g.Num), array_agg(g.Num), array_agg(g.Type), array_agg(g.code)
        INTO nums, knum, ktype, kcode
        FROM (SELECT DISTINCT c.Num, c.Type, left(c.Acc_Code, len) AS code
              FROM ((SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN, r.NOTE FROM old_rows r
                     EXCEPT ALL
                     SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN, r.NOTE FROM new_rows r)
                    UNION ALL
                    (SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN, r.NOTE FROM new_rows r
                     EXCEPT ALL
                     SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN, r.NOTE FROM old_rows r)) c) g;
    END IF;
    IF nums IS NULL THEN
        RETURN NULL;
    END IF;
    IF st = 1 THEN
        -- The rows are rebuilt from the lines: what this transaction left to its commit is
        -- applied first (a change or a delete of articles within a sale's transaction).
        PERFORM dbo._ApplyPendingTotals() WHERE dbo._TotalsAtCommit();
        PERFORM 1 FROM dbo.HeadS h WHERE h.A_Num = ANY (nums) ORDER BY h.A_Num FOR NO KEY UPDATE;
    ELSE
        PERFORM 1 FROM dbo.HeadS2 h WHERE h.A_Num = ANY (nums) ORDER BY h.A_Num FOR NO KEY UPDATE;
    END IF;
    PERFORM dbo._RebuildJournalRows(st, nums, knum, ktype, kcode);
    RETURN NULL;
END $$;

-- The rows of the set SType's vouchers Nums again from their lines: with the keys KNum,
-- KType, KCode (parallel arrays: voucher, side, general code) only those rows, else the
-- vouchers' every row; Nums NULL every row of both sets, only those that differ written.
-- Returns the number of rows written or taken away. The caller holds the vouchers (or the
-- lines) still.
CREATE OR REPLACE FUNCTION dbo._RebuildJournalRows(SType integer DEFAULT NULL, Nums integer[] DEFAULT NULL,
                                                   KNum integer[] DEFAULT NULL, KType boolean[] DEFAULT NULL,
                                                   KCode text[] DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql
-- Planned for its arguments: a few vouchers by the voucher index, or every line.
SET plan_cache_mode = force_custom_plan
SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    len integer := dbo._JournalCodeLen();
    n integer;
    m integer;
BEGIN
    IF Nums IS NOT NULL THEN
        DELETE FROM dbo.Acc_JournalRows t
        WHERE t.S_Type = SType AND t.Num = ANY (Nums)
          AND (KNum IS NULL OR (t.Num, t.Type, t.Acc_Code) IN (SELECT k.n, k.t, k.c COLLATE "C"
                                                              FROM unnest(KNum, KType, KCode) AS k(n, t, c)));
        GET DIAGNOSTICS n = ROW_COUNT;
        INSERT INTO dbo.Acc_JournalRows (S_Type, Num, Type, Acc_Code, Bedeh, Bestan, Note)
        SELECT r.S_Type, r.Num, r.Type, r.Acc_Code, r.Bedeh, r.Bestan, r.Note
        FROM dbo._JournalRowsFromLines(SType, Nums, len) r
        WHERE KNum IS NULL OR (r.Num, r.Type, r.Acc_Code COLLATE "C") IN (SELECT k.n, k.t, k.c COLLATE "C"
                                                                         FROM unnest(KNum, KType, KCode) AS k(n, t, c))
        ORDER BY 1, 2, 3, 4;
        GET DIAGNOSTICS m = ROW_COUNT;
        RETURN n + m;
    END IF;
    -- Every row: the kept rows against the lines' (a full join: hashed or merged, never a
    -- row's search), the ones that differ taken away or written.
    WITH d AS MATERIALIZED (
        SELECT coalesce(k.S_Type, r.S_Type) AS st, coalesce(k.Num, r.Num) AS num, coalesce(k.Type, r.Type) AS tp,
               coalesce(k.Acc_Code, r.Acc_Code COLLATE "C") AS code, r.Num IS NULL AS gone,
               r.Bedeh, r.Bestan, r.Note
        FROM dbo.Acc_JournalRows k
        FULL JOIN dbo._JournalRowsFromLines(NULL, NULL, len) r
               ON (r.S_Type, r.Num, r.Type, r.Acc_Code COLLATE "C") = (k.S_Type, k.Num, k.Type, k.Acc_Code)
        WHERE k.Num IS NULL OR r.Num IS NULL OR (k.Bedeh, k.Bestan, k.Note) IS DISTINCT FROM (r.Bedeh, r.Bestan, r.Note)
    ), gone AS (
        DELETE FROM dbo.Acc_JournalRows t USING d
        WHERE d.gone AND (t.S_Type, t.Num, t.Type, t.Acc_Code) = (d.st, d.num, d.tp, d.code)
    ), put AS (
        INSERT INTO dbo.Acc_JournalRows AS t (S_Type, Num, Type, Acc_Code, Bedeh, Bestan, Note)
        SELECT d.st, d.num, d.tp, d.code, d.Bedeh, d.Bestan, d.Note FROM d WHERE NOT d.gone
        ORDER BY 1, 2, 3, 4
        ON CONFLICT (S_Type, Num, Type, Acc_Code) DO UPDATE
        SET Bedeh = excluded.Bedeh, Bestan = excluded.Bestan, Note = excluded.Note
    )
    SELECT count(*) INTO n FROM d;
    ANALYZE dbo.Acc_JournalRows;
    RETURN n;
END $$;

-- The rows as the lines give them: of the vouchers Nums of the set SType, or (Nums NULL)
-- of every voucher of both sets; Len the general level's code length.
CREATE OR REPLACE FUNCTION dbo._JournalRowsFromLines(SType integer, Nums integer[], Len integer)
RETURNS TABLE (S_Type smallint, Num integer, Type boolean, Acc_Code text, Bedeh numeric, Bestan numeric, Note text)
LANGUAGE sql STABLE
AS $$
    SELECT 1::smallint, s.Num, s.Type, left(s.Acc_Code, Len) COLLATE "C", sum(s.BEDEH), sum(s.BESTAN),
           CASE WHEN min(s.NOTE::text COLLATE "C") = max(s.NOTE::text COLLATE "C") AND count(s.NOTE) = count(*)
                THEN min(s.NOTE::text COLLATE "C") END
    FROM dbo.Sanad s
    WHERE Len IS NOT NULL AND (Nums IS NULL OR (SType = 1 AND s.Num = ANY (Nums)))
    GROUP BY s.Num, s.Type, left(s.Acc_Code, Len)
    UNION ALL
    SELECT 2::smallint, s.Num, s.Type, left(s.Acc_Code, Len) COLLATE "C", sum(s.BEDEH), sum(s.BESTAN),
           CASE WHEN min(s.NOTE::text COLLATE "C") = max(s.NOTE::text COLLATE "C") AND count(s.NOTE) = count(*)
                THEN min(s.NOTE::text COLLATE "C") END
    FROM dbo.Sanad2 s
    WHERE Len IS NOT NULL AND (Nums IS NULL OR (SType = 2 AND s.Num = ANY (Nums)))
    GROUP BY s.Num, s.Type, left(s.Acc_Code, Len)
$$;

-- The kept rows that differ from the lines' (the light form leaves them stale, as the
-- other totals), in the form of dbo._CheckLedgerTotals: the code names the set, voucher,
-- side and general account, and "note" where the description differs; a row missing on
-- either side shows 0 there. Empty when they hold.
CREATE OR REPLACE FUNCTION dbo._CheckJournalRows()
RETURNS TABLE (Kind text, Code text, Kept_Bedeh numeric, Kept_Bestan numeric, Real_Bedeh numeric, Real_Bestan numeric)
LANGUAGE sql STABLE
AS $$
    SELECT 'Acc_JournalRows', concat_ws(' ', coalesce(k.S_Type, r.S_Type), coalesce(k.Num, r.Num),
                                        coalesce(k.Type, r.Type), coalesce(k.Acc_Code, r.Acc_Code COLLATE "C"),
                                        CASE WHEN k.Note IS DISTINCT FROM r.Note THEN 'note' END),
           coalesce(k.Bedeh, 0), coalesce(k.Bestan, 0), coalesce(r.Bedeh, 0), coalesce(r.Bestan, 0)
    FROM dbo.Acc_JournalRows k
    FULL JOIN dbo._JournalRowsFromLines(NULL, NULL, dbo._JournalCodeLen()) r
           ON (r.S_Type, r.Num, r.Type, r.Acc_Code COLLATE "C") = (k.S_Type, k.Num, k.Type, k.Acc_Code)
    WHERE k.Num IS NULL OR r.Num IS NULL OR (k.Bedeh, k.Bestan, k.Note) IS DISTINCT FROM (r.Bedeh, r.Bestan, r.Note)
$$;

-- Named to fire after the totals triggers of each table (TI_Voucher, TI_Voucher2, ...),
-- which take the vouchers' rows first.
CREATE OR REPLACE TRIGGER TI_VoucherJournal
    AFTER INSERT ON dbo.Sanad REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_JournalRows();
CREATE OR REPLACE TRIGGER TU_VoucherJournal
    AFTER UPDATE ON dbo.Sanad REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_JournalRows();
CREATE OR REPLACE TRIGGER TD_VoucherJournal
    AFTER DELETE ON dbo.Sanad REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_JournalRows();
CREATE OR REPLACE TRIGGER TI_VoucherJournal2
    AFTER INSERT ON dbo.Sanad2 REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_JournalRows();
CREATE OR REPLACE TRIGGER TU_VoucherJournal2
    AFTER UPDATE ON dbo.Sanad2 REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_JournalRows();
CREATE OR REPLACE TRIGGER TD_VoucherJournal2
    AFTER DELETE ON dbo.Sanad2 REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_JournalRows();

-- A database whose rows were never built (the update that brought the table) has them
-- built here, once (not while the light form is on: switching back builds them).
SELECT dbo._RebuildJournalRows()
WHERE NOT EXISTS (SELECT 1 FROM dbo.Acc_JournalRows)
  AND (EXISTS (SELECT 1 FROM dbo.Sanad) OR EXISTS (SELECT 1 FROM dbo.Sanad2))
  AND NOT coalesce((SELECT f.Light FROM dbo.VoucherTriggerForm f WHERE f.rowID = 1), false);
