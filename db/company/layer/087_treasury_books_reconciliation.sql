-- Fiscal-year database: the bank operations kept with their voucher lines, the bank
-- reconciliation documents, and the removal of cheque books and voiding of their leaves.
--
-- Bank operations (D_VB): one row per first-set voucher line whose account is a bank's
-- detail account (Bank.B_Acc_Code). The rows follow the lines whoever writes them (the
-- posting layer, the voucher screens, the imports): statement triggers on Sanad over the
-- transition tables (one statement each, no row loop), the line's delete taking its row by
-- the key's cascade; a voucher's new date and a bank registered on an account that holds
-- lines reach the rows by triggers on HeadS and Bank. A row not yet reconciled follows its
-- line's account, side, amount and date; a reconciled one keeps its figures (the voucher
-- store refuses to delete, or make open again, what holds one: 036_ledger_vouchers.sql).
--
-- A reconciliation document (H_VB, its number its key) is issued from a temporary
-- document (TmpH_VB made by NewHeadTemp kind 6, a line per marked operation in TmpD_VB
-- with the bank's details; the header's count and total are the database's) by
-- Sodore_VB, and voided by Del_VB, which puts its operations back as not reconciled.

-- The bank accounts' detail accounts.
CREATE OR REPLACE FUNCTION dbo._BankAccounts()
RETURNS SETOF text
LANGUAGE sql STABLE AS $$
    SELECT DISTINCT btrim(b.B_Acc_Code) FROM dbo.Bank b WHERE nullif(btrim(b.B_Acc_Code), '') IS NOT NULL
$$;

-- The operations of the lines Ids that lie on a bank's account and have none, made; the
-- ones of lines no longer on a bank's account, not reconciled, removed; the ones not
-- reconciled take their lines' account, side, amount, voucher and date. One statement each.
CREATE OR REPLACE FUNCTION dbo._SyncBankOperations(Ids bigint[])
RETURNS void
LANGUAGE sql AS $$
    DELETE FROM dbo.D_VB v
    USING dbo.Sanad s
    WHERE v.Sanad_RowID = ANY (Ids) AND s.ID = v.Sanad_RowID AND NOT v.Verified
      AND s.Acc_Code NOT IN (SELECT a FROM dbo._BankAccounts() a);
    UPDATE dbo.D_VB v
    SET Acc_Bank = s.Acc_Code, Nu_A_Sanad = s.Num, Type_Sanad = CASE WHEN s.Type THEN 1 ELSE 0 END,
        Price_Sanad = s.BEDEH + s.BESTAN, Date_Sanad = h.User_Date, ShDate_Sanad = dbo.pdate(h.User_Date)
    FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num
    WHERE v.Sanad_RowID = ANY (Ids) AND s.ID = v.Sanad_RowID
      AND (CASE WHEN v.Verified THEN (v.Nu_A_Sanad) IS DISTINCT FROM (s.Num)
                ELSE (v.Acc_Bank, v.Nu_A_Sanad, v.Type_Sanad, v.Price_Sanad, v.Date_Sanad)
                     IS DISTINCT FROM (s.Acc_Code, s.Num, CASE WHEN s.Type THEN 1 ELSE 0 END, s.BEDEH + s.BESTAN, h.User_Date)
           END);
    INSERT INTO dbo.D_VB (Acc_Bank, Nu_A_Sanad, Sanad_RowID, Verified, Type_Sanad, Price_Sanad, Date_Sanad, ShDate_Sanad)
    SELECT s.Acc_Code, s.Num, s.ID, false, CASE WHEN s.Type THEN 1 ELSE 0 END, s.BEDEH + s.BESTAN, h.User_Date,
           dbo.pdate(h.User_Date)
    FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num
    WHERE s.ID = ANY (Ids) AND s.Acc_Code IN (SELECT a FROM dbo._BankAccounts() a)
      AND NOT EXISTS (SELECT 1 FROM dbo.D_VB v WHERE v.Sanad_RowID = s.ID)
    ORDER BY s.ID;
$$;

-- New lines: the ones on a bank's account get their operations in one statement.
CREATE OR REPLACE FUNCTION dbo.TX_BankOperationsNew()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    INSERT INTO dbo.D_VB (Acc_Bank, Nu_A_Sanad, Sanad_RowID, Verified, Type_Sanad, Price_Sanad, Date_Sanad, ShDate_Sanad)
    SELECT r.Acc_Code, r.Num, r.ID, false, CASE WHEN r.Type THEN 1 ELSE 0 END, r.BEDEH + r.BESTAN, h.User_Date,
           dbo.pdate(h.User_Date)
    FROM new_rows r JOIN dbo.HeadS h ON h.A_Num = r.Num
    WHERE r.Acc_Code IN (SELECT a FROM dbo._BankAccounts() a)
    ORDER BY r.ID;
    RETURN NULL;
END $$;

-- Changed lines: the ones whose voucher, account, side or amount changed, and that lie
-- on a bank's account before or after, brought in step (dbo._SyncBankOperations).
CREATE OR REPLACE FUNCTION dbo.TX_BankOperationsChanged()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    ids bigint[];
BEGIN
    SELECT array_agg(n.ID) INTO ids
    FROM new_rows n JOIN old_rows o ON o.ID = n.ID
    WHERE (n.Num, n.Acc_Code, n.Type, n.BEDEH, n.BESTAN) IS DISTINCT FROM (o.Num, o.Acc_Code, o.Type, o.BEDEH, o.BESTAN)
      AND (n.Acc_Code IN (SELECT a FROM dbo._BankAccounts() a) OR o.Acc_Code IN (SELECT a FROM dbo._BankAccounts() a));
    IF ids IS NOT NULL THEN
        PERFORM dbo._SyncBankOperations(ids);
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TI_BankOperations
    AFTER INSERT ON dbo.Sanad REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_BankOperationsNew();
CREATE OR REPLACE TRIGGER TU_BankOperations
    AFTER UPDATE ON dbo.Sanad REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_BankOperationsChanged();

-- A voucher's new date reaches its operations not yet reconciled (a voucher's date
-- changes one voucher at a time; the trigger fires for nothing else).
CREATE OR REPLACE FUNCTION dbo.TX_BankOperationsDate()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.D_VB v SET Date_Sanad = NEW.User_Date, ShDate_Sanad = dbo.pdate(NEW.User_Date)
    WHERE v.Nu_A_Sanad = NEW.A_Num AND NOT v.Verified;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TU_BankOperationsDate
    AFTER UPDATE OF User_Date ON dbo.HeadS
    FOR EACH ROW WHEN (OLD.User_Date IS DISTINCT FROM NEW.User_Date) EXECUTE FUNCTION dbo.TX_BankOperationsDate();

-- A bank registered on an account (or moved to another, or removed) brings the lines of
-- its old and new accounts in step: the new account's lines get their operations at once.
CREATE OR REPLACE FUNCTION dbo.TX_BankOperationsAccount()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    accounts text[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        accounts := ARRAY(SELECT btrim(r.B_Acc_Code) FROM new_rows r);
    ELSIF TG_OP = 'DELETE' THEN
        accounts := ARRAY(SELECT btrim(r.B_Acc_Code) FROM old_rows r);
    ELSE
        accounts := ARRAY(SELECT btrim(n.B_Acc_Code) FROM new_rows n LEFT JOIN old_rows o ON o.B_Code = n.B_Code
                          WHERE btrim(n.B_Acc_Code) IS DISTINCT FROM btrim(o.B_Acc_Code)
                          UNION
                          SELECT btrim(o.B_Acc_Code) FROM old_rows o LEFT JOIN new_rows n ON n.B_Code = o.B_Code
                          WHERE btrim(n.B_Acc_Code) IS DISTINCT FROM btrim(o.B_Acc_Code));
    END IF;
    IF array_position(accounts, NULL) IS NOT NULL THEN
        accounts := array_remove(accounts, NULL);
    END IF;
    IF cardinality(accounts) > 0 THEN
        PERFORM dbo._SyncBankOperations(ARRAY(SELECT s.ID FROM dbo.Sanad s WHERE s.Acc_Code = ANY (accounts)));
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TI_BankOperationsAccount
    AFTER INSERT ON dbo.Bank REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_BankOperationsAccount();
CREATE OR REPLACE TRIGGER TU_BankOperationsAccount
    AFTER UPDATE ON dbo.Bank REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_BankOperationsAccount();
CREATE OR REPLACE TRIGGER TD_BankOperationsAccount
    AFTER DELETE ON dbo.Bank REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_BankOperationsAccount();

-- Operations back to not reconciled, whole: no document, no bank details, no note, and
-- the first set's ones take their lines' figures again (in one statement).
CREATE OR REPLACE FUNCTION dbo._ResetBankOperations(Ids bigint[])
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.D_VB v
    SET Verified = false, H_ID = NULL, Bank_ShDate = NULL, Bank_Sanad_Nu = NULL, Bank_Desc = NULL, Verify_Desc = NULL,
        Acc_Bank = coalesce(l.Acc_Code, v.Acc_Bank), Nu_A_Sanad = coalesce(l.Num, v.Nu_A_Sanad),
        Type_Sanad = coalesce(l.Type_Sanad, v.Type_Sanad), Price_Sanad = coalesce(l.Price, v.Price_Sanad),
        Date_Sanad = coalesce(l.User_Date, v.Date_Sanad), ShDate_Sanad = coalesce(dbo.pdate(l.User_Date), v.ShDate_Sanad)
    FROM dbo.D_VB x
    LEFT JOIN (SELECT s.ID, s.Acc_Code, s.Num, CASE WHEN s.Type THEN 1 ELSE 0 END AS Type_Sanad, s.BEDEH + s.BESTAN AS Price,
                      h.User_Date
               FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num) l ON l.ID = x.Sanad_RowID
    WHERE v.AutoId = ANY (Ids) AND x.AutoId = v.AutoId;
$$;

-- ---- The temporary reconciliation document.

-- The header's count of lines and their operations' total, kept as lines come and go.
CREATE OR REPLACE FUNCTION dbo._TmpDVB_Changed()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    EXECUTE format(
        'UPDATE dbo.TmpH_VB h SET Items_BankVerify = s.n, Price_BankVerify = s.total '
        'FROM (SELECT i.id, count(d.RowID)::integer AS n, coalesce(sum(v.Price_Sanad), 0) AS total '
        '      FROM (SELECT DISTINCT r.H_ID AS id FROM (%s) r) i '
        '      LEFT JOIN dbo.TmpD_VB d ON d.H_ID = i.id LEFT JOIN dbo.D_VB v ON v.AutoId = d.AutoID_ItemVB '
        '      GROUP BY i.id) s '
        'WHERE h.Id_BankVerify = s.id AND (h.Items_BankVerify, h.Price_BankVerify) IS DISTINCT FROM (s.n, s.total)',
        CASE TG_OP WHEN 'INSERT' THEN 'SELECT H_ID FROM new_rows'
                   WHEN 'DELETE' THEN 'SELECT H_ID FROM old_rows'
                   ELSE 'SELECT H_ID FROM new_rows UNION SELECT H_ID FROM old_rows' END);
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS TmpD_VB_Ins ON dbo.TmpD_VB;
DROP TRIGGER IF EXISTS TmpD_VB_Upd ON dbo.TmpD_VB;
DROP TRIGGER IF EXISTS TmpD_VB_Del ON dbo.TmpD_VB;
CREATE TRIGGER TmpD_VB_Ins AFTER INSERT ON dbo.TmpD_VB REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDVB_Changed();
CREATE TRIGGER TmpD_VB_Upd AFTER UPDATE ON dbo.TmpD_VB REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDVB_Changed();
CREATE TRIGGER TmpD_VB_Del AFTER DELETE ON dbo.TmpD_VB REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDVB_Changed();

-- N_TmpVB_Record;1: marks operation AutoID_ItemVB (or every one of AutoIDs, mark-all in one
-- call) in temporary document H_ID with the bank's date, description and document number
-- and the reconciliation's note (texts trimmed, empty ones NULL); an operation marked
-- already takes the new details. Of AutoIDs, operations reconciled or gone are left out.
-- 1 written; -1 no such temporary document, or the one operation is gone or reconciled.
-- The reconciliation right (1208).
CREATE OR REPLACE FUNCTION dbo.N_TmpVB_Record(H_ID integer DEFAULT NULL, AutoID_ItemVB numeric DEFAULT NULL,
                                              Bank_shDate text DEFAULT NULL, Bank_Desc text DEFAULT NULL,
                                              Bank_Sanad_Nu text DEFAULT NULL, Verify_Desc text DEFAULT NULL,
                                              AutoIDs bigint[] DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    ops bigint[] := coalesce(AutoIDs, ARRAY[AutoID_ItemVB::bigint]);
    n   integer;
BEGIN
    PERFORM dbo.RequireRight('1208');
    PERFORM 1 FROM dbo.TmpH_VB h WHERE h.Id_BankVerify = H_ID FOR UPDATE;
    IF NOT FOUND OR ops IS NULL OR array_position(ops, NULL) IS NOT NULL THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.TmpD_VB AS d (H_ID, AutoID_ItemVB, Bank_ShDate, Bank_Sanad_Nu, Bank_Desc, Verify_Desc)
    SELECT H_ID, v.AutoId, left(nullif(btrim(Bank_shDate), ''), 10), left(nullif(btrim(Bank_Sanad_Nu), ''), 50),
           left(nullif(btrim(Bank_Desc), ''), 250), left(nullif(btrim(Verify_Desc), ''), 250)
    FROM dbo.D_VB v
    WHERE v.AutoId = ANY (ops) AND NOT v.Verified
    ORDER BY v.AutoId
    ON CONFLICT ON CONSTRAINT IX_TmpD_VB_Item DO UPDATE
        SET Bank_ShDate = EXCLUDED.Bank_ShDate, Bank_Sanad_Nu = EXCLUDED.Bank_Sanad_Nu, Bank_Desc = EXCLUDED.Bank_Desc,
            Verify_Desc = EXCLUDED.Verify_Desc;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF AutoIDs IS NULL AND n = 0 THEN
        RETURN -1;
    END IF;
    RETURN 1;
END $$;

-- D_TmpVB_Record;1: unmarks operation AutoID_ItemVB (or every one of AutoIDs) in temporary
-- document H_ID, in one statement. 1 done (an operation not marked is no error); -1 no
-- such temporary document. The reconciliation right (1208).
CREATE OR REPLACE FUNCTION dbo.D_TmpVB_Record(H_ID integer DEFAULT NULL, AutoID_ItemVB numeric DEFAULT NULL,
                                              AutoIDs bigint[] DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('1208');
    PERFORM 1 FROM dbo.TmpH_VB h WHERE h.Id_BankVerify = H_ID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.TmpD_VB d
    WHERE d.H_ID = H_ID AND d.AutoID_ItemVB = ANY (coalesce(AutoIDs, ARRAY[AutoID_ItemVB::bigint]));
    RETURN 1;
END $$;

-- Sodore_VB;1: issues temporary document TmpNU_BankVerify (its id) as a reconciliation
-- document: under locks of its operations, a new H_VB numbered the highest + 1 (its date
-- the temporary header's, today when none; its description and user), its operations
-- reconciled (Verified, H_ID) with the bank's details and the note of their lines; the
-- temporary document consumed. Nu_VB out: the new number. return_value 1 issued; -1 no
-- such temporary document; -2 a marked operation was reconciled or removed meanwhile;
-- -3 the number is taken; -4 nothing marked; -10 the document could not be written.
-- Nothing is written on a refusal. The reconciliation right (1208).
CREATE OR REPLACE FUNCTION dbo.Sodore_VB(TmpNU_BankVerify integer DEFAULT NULL, INOUT Nu_VB integer DEFAULT 0,
                                         OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    tmp    dbo.TmpH_VB%ROWTYPE;
    lines  integer;
    locked integer;
    held   boolean;
    num    integer;
BEGIN
    PERFORM dbo.RequireRight('1208');
    SELECT * INTO tmp FROM dbo.TmpH_VB h WHERE h.Id_BankVerify = TmpNU_BankVerify FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    SELECT count(*) INTO lines FROM dbo.TmpD_VB d WHERE d.H_ID = tmp.Id_BankVerify;
    IF lines = 0 THEN
        return_value := -4;
        RETURN;
    END IF;
    PERFORM 1 FROM dbo.D_VB v
    WHERE v.AutoId IN (SELECT d.AutoID_ItemVB FROM dbo.TmpD_VB d WHERE d.H_ID = tmp.Id_BankVerify)
    ORDER BY v.AutoId FOR UPDATE;
    SELECT count(*), coalesce(bool_or(v.Verified), false) INTO locked, held
    FROM dbo.D_VB v WHERE v.AutoId IN (SELECT d.AutoID_ItemVB FROM dbo.TmpD_VB d WHERE d.H_ID = tmp.Id_BankVerify);
    IF locked <> lines OR held THEN
        return_value := -2;
        RETURN;
    END IF;
    PERFORM pg_catalog.pg_advisory_xact_lock(7100120, 1);
    SELECT coalesce(max(h.Nu_VB), 0) + 1 INTO num FROM dbo.H_VB h;
    BEGIN
        INSERT INTO dbo.H_VB (ID_VB, Nu_VB, Date_VB, Desc_VB, User_VB)
        VALUES (num, num, coalesce(tmp.Date_BankVerify, localtimestamp(0)::date::timestamp),
                left(nullif(btrim(tmp.Desc_BankVerify), ''), 250), dbo.QX_SessionUserCode());
    EXCEPTION WHEN unique_violation THEN
        return_value := -3;
        RETURN;
    END;
    BEGIN
        UPDATE dbo.D_VB v
        SET Verified = true, H_ID = num, Bank_ShDate = d.Bank_ShDate, Bank_Sanad_Nu = d.Bank_Sanad_Nu,
            Bank_Desc = d.Bank_Desc, Verify_Desc = d.Verify_Desc
        FROM dbo.TmpD_VB d
        WHERE d.H_ID = tmp.Id_BankVerify AND v.AutoId = d.AutoID_ItemVB;
        DELETE FROM dbo.TmpH_VB h WHERE h.Id_BankVerify = tmp.Id_BankVerify;
    EXCEPTION WHEN check_violation OR foreign_key_violation OR string_data_right_truncation THEN
        RAISE EXCEPTION USING ERRCODE = 'QX910', MESSAGE = 'reconciliation not written';
    END;
    Nu_VB := num;
    return_value := 1;
EXCEPTION WHEN SQLSTATE 'QX910' THEN
    Nu_VB := 0;
    return_value := -10;
END $$;

-- Del_VB;1: voids reconciliation document Nu_VB: its operations back to not reconciled,
-- whole (dbo._ResetBankOperations), and the document deleted, in one transaction. 1 done;
-- -1 no such document; -2 the year is closed (its closing voucher issued). The right to
-- void reconciliations (121002).
CREATE OR REPLACE FUNCTION dbo.Del_VB(Nu_VB integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('121002');
    PERFORM 1 FROM dbo.H_VB h WHERE h.Nu_VB = Nu_VB FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF dbo._YearClosedForVouchers() THEN
        RETURN -2;
    END IF;
    PERFORM dbo._ResetBankOperations(ARRAY(SELECT v.AutoId FROM dbo.D_VB v WHERE v.H_ID = Nu_VB ORDER BY v.AutoId));
    DELETE FROM dbo.H_VB h WHERE h.Nu_VB = Nu_VB;
    RETURN 1;
END $$;

-- ---- Cheque books.

-- Del_DasteCheqe;1: deletes cheque book Row_ID with its leaves, under a lock of the
-- leaves, so that a payment taking a free leaf meanwhile is seen. 1 deleted; -1 a leaf is
-- used or voided; -2 no such book. The right to delete cheque books (20110503).
CREATE OR REPLACE FUNCTION dbo.Del_DasteCheqe(Row_ID integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('20110503');
    PERFORM 1 FROM dbo.H_DCheqe h WHERE h.Row_ID = Row_ID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    -- The leaves locked first; the test then reads them as the payments that held them left them.
    PERFORM 1 FROM dbo.D_DCheqe l WHERE l.H_DCheqeID = Row_ID ORDER BY l.RowID FOR UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.D_DCheqe l WHERE l.H_DCheqeID = Row_ID AND l.UseStatuse <> 0) THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.D_DCheqe l WHERE l.H_DCheqeID = Row_ID;
    DELETE FROM dbo.H_DCheqe h WHERE h.Row_ID = Row_ID;
    RETURN 1;
END $$;

-- Void_DCheqeLeaf;1: voids the free leaf RowID of cheque book H_DCheqeID (UseStatuse 1,
-- LastStatuse '6'), under a lock of the leaf. 1 voided; -1 the leaf is used or voided;
-- -2 no such leaf. The right to void leaves (20110506).
CREATE OR REPLACE FUNCTION dbo.Void_DCheqeLeaf(H_DCheqeID integer DEFAULT NULL, RowID bigint DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    used smallint;
BEGIN
    PERFORM dbo.RequireRight('20110506');
    SELECT l.UseStatuse INTO used FROM dbo.D_DCheqe l WHERE l.H_DCheqeID = H_DCheqeID AND l.RowID = RowID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF used <> 0 THEN
        RETURN -1;
    END IF;
    UPDATE dbo.D_DCheqe l SET UseStatuse = 1, LastStatuse = '6' WHERE l.H_DCheqeID = H_DCheqeID AND l.RowID = RowID;
    RETURN 1;
END $$;
