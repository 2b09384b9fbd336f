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
--              Accounting_Code.Bedeh, Bestan of every account touched and of all its
--              ancestors, which are its code's prefixes at the level lengths
--              (Accounting_Lvl), so that general and subsidiary accounts show their turnover;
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
-- them.

-- Whether the light form is on.
CREATE OR REPLACE FUNCTION dbo._LightVoucherTriggers()
RETURNS boolean
LANGUAGE sql STABLE
AS $$ SELECT coalesce((SELECT f.Light FROM dbo.VoucherTriggerForm f WHERE f.rowID = 1), false) $$;

-- Adds Debit and Credit to the vouchers Vouchers (parallel arrays) and sets their Balance;
-- refuses when one of them is final.
CREATE OR REPLACE FUNCTION dbo._AddVoucherTotals(Vouchers integer[], Debit numeric[], Credit numeric[])
RETURNS void
LANGUAGE plpgsql
AS $$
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

-- Adds Debit and Credit to the accounts Codes (parallel arrays) and to their ancestors.
CREATE OR REPLACE FUNCTION dbo._AddAccountTotals(Codes text[], Debit numeric[], Credit numeric[])
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    up record;
BEGIN
    IF coalesce(cardinality(Codes), 0) = 0 THEN
        RETURN;
    END IF;
    SELECT array_agg(t.code ORDER BY t.code) AS codes, array_agg(t.d ORDER BY t.code) AS d, array_agg(t.c ORDER BY t.code) AS c
    INTO up
    FROM (SELECT left(x.code, l.Lvl_Len) AS code, sum(x.d) AS d, sum(x.c) AS c
          FROM unnest(Codes, Debit, Credit) AS x(code, d, c)
          JOIN dbo.Accounting_Lvl l ON l.Lvl_Len <= length(x.code)
          GROUP BY 1) t
    WHERE t.d <> 0 OR t.c <> 0;
    IF up.codes IS NULL THEN
        RETURN;
    END IF;
    FOR i IN 1 .. cardinality(up.codes) LOOP
        UPDATE dbo.Accounting_Code a SET Bedeh = a.Bedeh + up.d[i], Bestan = a.Bestan + up.c[i]
        WHERE a.Acc_Code = up.codes[i];
    END LOOP;
END $$;

-- The body of the three triggers. The rows a statement moved are the old rows taken off
-- (negative) and the new rows put on; an update leaves out the rows whose voucher,
-- account, side and amounts it did not change. Their sums by voucher and by account go to
-- the two routines above. The transition tables are read by the statement run here (they
-- are the trigger's: the routines above cannot see them).
CREATE OR REPLACE FUNCTION dbo.TX_Voucher()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    moves text := CASE TG_OP
        WHEN 'INSERT' THEN 'SELECT r.Num, r.Acc_Code, r.BEDEH AS d, r.BESTAN AS c FROM new_rows r'
        WHEN 'DELETE' THEN 'SELECT r.Num, r.Acc_Code, -r.BEDEH AS d, -r.BESTAN AS c FROM old_rows r'
        ELSE 'SELECT g.Num, g.Acc_Code, -g.BEDEH AS d, -g.BESTAN AS c FROM ('
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM old_rows r EXCEPT ALL '
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM new_rows r) g '
             'UNION ALL '
             'SELECT n.Num, n.Acc_Code, n.BEDEH, n.BESTAN FROM ('
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM new_rows r EXCEPT ALL '
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM old_rows r) n'
    END;
    t record;
BEGIN
    EXECUTE format(
        'SELECT array_agg(g.Num ORDER BY g.Num) FILTER (WHERE g.Acc_Code IS NULL) AS nums, '
        '       array_agg(g.d ORDER BY g.Num) FILTER (WHERE g.Acc_Code IS NULL) AS nd, '
        '       array_agg(g.c ORDER BY g.Num) FILTER (WHERE g.Acc_Code IS NULL) AS nc, '
        '       array_agg(g.Acc_Code ORDER BY g.Acc_Code) FILTER (WHERE g.Num IS NULL) AS codes, '
        '       array_agg(g.d ORDER BY g.Acc_Code) FILTER (WHERE g.Num IS NULL) AS ad, '
        '       array_agg(g.c ORDER BY g.Acc_Code) FILTER (WHERE g.Num IS NULL) AS ac '
        'FROM (SELECT m.Num, m.Acc_Code, sum(m.d) AS d, sum(m.c) AS c FROM (%s) m '
        '      GROUP BY GROUPING SETS ((m.Num), (m.Acc_Code))) g', moves)
    INTO t;
    PERFORM dbo._AddVoucherTotals(t.nums, t.nd, t.nc);
    IF NOT dbo._LightVoucherTriggers() THEN
        PERFORM dbo._AddAccountTotals(t.codes, t.ad, t.ac);
    END IF;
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

-- Every voucher's totals and every account's turnover (with its ancestors) as the articles
-- give them: the rows that differ from what is kept. Empty when the totals hold.
CREATE OR REPLACE FUNCTION dbo._CheckLedgerTotals()
RETURNS TABLE (Kind text, Code text, Kept_Bedeh numeric, Kept_Bestan numeric, Real_Bedeh numeric, Real_Bestan numeric)
LANGUAGE sql STABLE
AS $$
    WITH v AS (
        SELECT s.Num, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s GROUP BY s.Num
    ), leaf AS (
        SELECT s.Acc_Code, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s GROUP BY s.Acc_Code
    ), acc AS (
        SELECT left(f.Acc_Code, l.Lvl_Len) AS code, sum(f.d) AS d, sum(f.c) AS c
        FROM leaf f JOIN dbo.Accounting_Lvl l ON l.Lvl_Len <= length(f.Acc_Code) GROUP BY 1
    )
    SELECT 'HeadS', h.A_Num::text, h.T_BEDEH, h.T_BESTAN, coalesce(v.d, 0), coalesce(v.c, 0)
    FROM dbo.HeadS h LEFT JOIN v ON v.Num = h.A_Num
    WHERE h.T_BEDEH <> coalesce(v.d, 0) OR h.T_BESTAN <> coalesce(v.c, 0)
       OR coalesce(h.Balance, false) <> (coalesce(v.d, 0) = coalesce(v.c, 0))
    UNION ALL
    SELECT 'Accounting_Code', a.Acc_Code, a.Bedeh, a.Bestan, coalesce(acc.d, 0), coalesce(acc.c, 0)
    FROM dbo.Accounting_Code a LEFT JOIN acc ON acc.code = a.Acc_Code
    WHERE a.Bedeh <> coalesce(acc.d, 0) OR a.Bestan <> coalesce(acc.c, 0)
$$;

-- Recomputes every total the full form keeps from the articles, set-based, with the
-- articles held still meanwhile. Returns the number of vouchers and accounts corrected.
-- The group of managers only (the maintenance screen).
CREATE OR REPLACE FUNCTION dbo._RebuildLedgerTotals()
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    nv integer;
    na integer;
BEGIN
    PERFORM dbo.RequireRight('IsAdminGroup');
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
    LEFT JOIN (SELECT left(f.Acc_Code, l.Lvl_Len) AS code, sum(f.d) AS d, sum(f.c) AS c
               FROM (SELECT s.Acc_Code, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s GROUP BY s.Acc_Code) f
               JOIN dbo.Accounting_Lvl l ON l.Lvl_Len <= length(f.Acc_Code) GROUP BY 1) t
         ON t.code = k.Acc_Code
    WHERE k.Acc_Code = a.Acc_Code AND (a.Bedeh <> coalesce(t.d, 0) OR a.Bestan <> coalesce(t.c, 0));
    GET DIAGNOSTICS na = ROW_COUNT;
    RETURN nv + na;
END $$;

-- Switches the totals triggers: FullForm true the full form, with every total rebuilt in the
-- same transaction (so that none is left stale by what the light form let pass); false the
-- light form, for a bulk import that switches back when it has loaded. The group of
-- managers only (the maintenance screen).
CREATE OR REPLACE FUNCTION dbo._SetVoucherTriggers(FullForm boolean)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM dbo.RequireRight('IsAdminGroup');
    PERFORM 1 FROM dbo.VoucherTriggerForm f WHERE f.rowID = 1 FOR UPDATE;
    IF coalesce(FullForm, true) THEN
        LOCK TABLE dbo.Sanad IN SHARE MODE;
        UPDATE dbo.VoucherTriggerForm f SET Light = false WHERE f.rowID = 1;
        PERFORM dbo._RebuildLedgerTotals();
    ELSE
        UPDATE dbo.VoucherTriggerForm f SET Light = true WHERE f.rowID = 1;
    END IF;
END $$;
