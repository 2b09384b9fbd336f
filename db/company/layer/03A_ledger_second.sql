-- Fiscal-year database: the second (substitute) voucher set, HeadS2 and Sanad2. Lines come
-- by hand (the second set's window) or moved from the first set; no operation posts here,
-- and nothing here moves the accounts' turnovers, which belong to the first set (the
-- limits and balances of the accounts read them).
--
-- A second-set voucher's key is its number: A_Num = M_Num (CK_HeadS2_A_Num), so that the
-- callers that name a voucher by its number (the transfer from the first set, the
-- open-voucher choice, the bank operations' Nu_Sanad2) name its key. Vouchers are made by
-- one session at a time (dbo._LockVoucherNumbers2).
--
-- The totals: TI_Voucher2, TU_Voucher2 and TD_Voucher2 keep HeadS2.T_BEDEH, T_BESTAN and
-- Balance from the lines, which only the procedures below write (procedures-only tables),
-- and refuse any change to a final voucher's lines but their texts (check_violation
-- naming TG_Sanad2_Fixed).
--
-- Rights (dbo.RequireRight): 40020902 change second-set vouchers (lines, finalising, a new
-- voucher, the transfer of first-set articles); 40020106 unfinalising (the flag the first
-- set's unfinalising asks for); the managers' group a voucher's date.

-- A row written without its key (a screen's or a transfer's insert) takes its number as key.
CREATE OR REPLACE FUNCTION dbo.TB_HeadS2_Key()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    NEW.A_Num := coalesce(NEW.A_Num, NEW.M_Num);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER TB_HeadS2_Key
    BEFORE INSERT ON dbo.HeadS2
    FOR EACH ROW EXECUTE FUNCTION dbo.TB_HeadS2_Key();

-- Serialises the making of second-set vouchers to the end of the transaction.
CREATE OR REPLACE FUNCTION dbo._LockVoucherNumbers2()
RETURNS void
LANGUAGE sql
AS $$ SELECT pg_catalog.pg_advisory_xact_lock(7100110, 2) $$;

-- Makes an open second-set voucher numbered Number (0: the highest number + 1) dated
-- VoucherDate (today when NULL), its key equal to its number. Returns the number; NULL when
-- it is outside 1 to 2147483600 or taken.
CREATE OR REPLACE FUNCTION dbo._NewVoucher2(Number integer, VoucherDate timestamp)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    n bigint := Number;
    d timestamp := coalesce(VoucherDate, localtimestamp(0)::date::timestamp);
BEGIN
    PERFORM dbo._LockVoucherNumbers2();
    IF coalesce(n, 0) = 0 THEN
        n := greatest(coalesce((SELECT max(h.M_Num) FROM dbo.HeadS2 h), 0), 0) + 1;
    END IF;
    IF n < 1 OR n > dbo._MaxVoucherNumber() OR EXISTS (SELECT 1 FROM dbo.HeadS2 h WHERE h.M_Num = n) THEN
        RETURN NULL;
    END IF;
    INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, User_FDate, T_BEDEH, T_BESTAN, Balance, Fiexd)
    VALUES (n::integer, n::integer, d, dbo.pdate(d), 0, 0, true, false);
    RETURN n::integer;
END $$;

-- New_Heads2;1: a new open second-set voucher dated today. Sg_NuSanad2 0 gives the next
-- number (the highest + 1), otherwise the number wanted. Returns the new voucher's M_Num
-- (its A_Num too); -3 a number outside 1 to 2147483600, -2 a number in use, -1 the voucher
-- could not be made (the next number is beyond the range).
CREATE OR REPLACE FUNCTION dbo.New_Heads2(Sg_NuSanad2 integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    wanted integer := coalesce(New_Heads2.Sg_NuSanad2, 0);
    n      integer;
BEGIN
    PERFORM dbo.RequireRight('40020902');
    IF wanted <> 0 AND (wanted < 1 OR wanted > dbo._MaxVoucherNumber()) THEN
        RETURN -3;
    END IF;
    PERFORM dbo._LockVoucherNumbers2();
    IF wanted <> 0 AND EXISTS (SELECT 1 FROM dbo.HeadS2 h WHERE h.M_Num = wanted) THEN
        RETURN -2;
    END IF;
    n := dbo._NewVoucher2(wanted, NULL);
    RETURN coalesce(n, -1);
END $$;

-- N_Sanad_Record2;1: one line into an open second-set voucher. S_HID is the voucher's
-- A_Num (= M_Num), Type 0 debit or 1 credit, price the amount (written on its side, 0 on
-- the other). Returns the line's ID; message is 1. A missing or final voucher, an account
-- that takes no articles, a side that is neither 0 nor 1, or an amount not above 0 is
-- refused with an error that names it, as N_Sanad_Record refuses.
CREATE OR REPLACE FUNCTION dbo.N_Sanad_Record2(S_HID integer, Acc_Code text, Type integer, price dbo.money4,
                                               Comment text DEFAULT NULL, NOTE text DEFAULT NULL,
                                               INOUT message integer DEFAULT 0, OUT return_value bigint)
LANGUAGE plpgsql
AS $$
DECLARE
    fixed boolean;
    code  text := btrim(N_Sanad_Record2.Acc_Code);
BEGIN
    PERFORM dbo.RequireRight('40020902');
    SELECT coalesce(h.Fiexd, true) INTO fixed FROM dbo.HeadS2 h WHERE h.A_Num = N_Sanad_Record2.S_HID FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation',
            MESSAGE = 'سند مورد نظر در سيستم وجود ندارد', DETAIL = format('No second-set voucher has the key %s.', N_Sanad_Record2.S_HID);
    END IF;
    IF fixed THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation',
            MESSAGE = 'سند قطعي و غير قابل ويرايش مي باشد', DETAIL = format('The second-set voucher %s is final.', N_Sanad_Record2.S_HID);
    END IF;
    PERFORM dbo._RequireArticle(code, N_Sanad_Record2.Type, N_Sanad_Record2.price);
    INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, Edit_FLag)
    VALUES (N_Sanad_Record2.S_HID, code, N_Sanad_Record2.Type = 1,
            CASE WHEN N_Sanad_Record2.Type = 0 THEN N_Sanad_Record2.price ELSE 0 END,
            CASE WHEN N_Sanad_Record2.Type = 1 THEN N_Sanad_Record2.price ELSE 0 END,
            left(N_Sanad_Record2.NOTE, 240), nullif(N_Sanad_Record2.Comment, ''), false)
    RETURNING ID INTO return_value;
    message := 1;
END $$;

-- TransferToSanad2;1: copies the articles ArticleIds of the first-set voucher numbered
-- SurcNum into a second-set voucher, in one transaction: the voucher numbered DestNum, or,
-- with BuildDestIfNotExists and no such voucher, a new one of that number dated today. Each
-- line takes the article's account, side, amounts and description, no comment, unprotected,
-- dated as the article was entered (its day); in the list's order. The articles stay in the
-- first set. Returns the destination's number (its key); -1 the destination is final; -2
-- the source or (without building) the destination does not exist; -3 the destination
-- could not be made (a number outside 1 to 2147483600); -5 an article listed is not one of
-- the source's (deleted meanwhile); -6 no article is listed. An account that takes no
-- articles, or an amount not above 0, is refused as N_Sanad_Record2 refuses it.
CREATE OR REPLACE FUNCTION dbo.TransferToSanad2(SurcNum integer, ArticleIds bigint[], DestNum integer,
                                                BuildDestIfNotExists boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    ids   bigint[] := ARRAY(SELECT DISTINCT x FROM unnest(TransferToSanad2.ArticleIds) x WHERE x IS NOT NULL);
    src   integer;
    fixed boolean;
    art   record;
BEGIN
    PERFORM dbo.RequireRight('40020902');
    IF cardinality(ids) = 0 THEN
        RETURN -6;
    END IF;
    SELECT h.A_Num INTO src FROM dbo.HeadS h WHERE h.M_Num = TransferToSanad2.SurcNum;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF (SELECT count(*) FROM dbo.Sanad s WHERE s.Num = src AND s.ID = ANY (ids)) <> cardinality(ids) THEN
        RETURN -5;
    END IF;
    PERFORM dbo._LockVoucherNumbers2();
    SELECT coalesce(h.Fiexd, true) INTO fixed FROM dbo.HeadS2 h WHERE h.M_Num = TransferToSanad2.DestNum FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        IF NOT coalesce(TransferToSanad2.BuildDestIfNotExists, false) THEN
            RETURN -2;
        END IF;
        IF dbo._NewVoucher2(TransferToSanad2.DestNum, NULL) IS NULL THEN
            RETURN -3;
        END IF;
    ELSIF fixed THEN
        RETURN -1;
    END IF;
    FOR art IN SELECT s.Acc_Code, s.Type, s.BEDEH, s.BESTAN FROM dbo.Sanad s
               WHERE s.Num = src AND s.ID = ANY (ids) ORDER BY array_position(TransferToSanad2.ArticleIds, s.ID) LOOP
        PERFORM dbo._RequireArticle(art.Acc_Code, CASE WHEN art.Type THEN 1 ELSE 0 END,
                                    CASE WHEN art.Type THEN art.BESTAN ELSE art.BEDEH END);
    END LOOP;
    INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, Edit_FLag, tarikh)
    SELECT TransferToSanad2.DestNum, s.Acc_Code, s.Type, s.BEDEH, s.BESTAN, s.NOTE, NULL, false, s.tarikh::date::timestamp
    FROM dbo.Sanad s
    WHERE s.Num = src AND s.ID = ANY (ids)
    ORDER BY array_position(TransferToSanad2.ArticleIds, s.ID);
    RETURN TransferToSanad2.DestNum;
END $$;

-- D_Sanad_Record2;1: deletes one second-set line (ID, sent as a number). Returns 1
-- deleted; -1 no such line (deleted meanwhile by someone else); -2 its voucher is final;
-- -3 a protected line; -4 the line is reconciled with the bank's statement; -10 the
-- database refused the delete. The voucher is locked before the line, as the totals
-- triggers lock it.
CREATE OR REPLACE FUNCTION dbo.D_Sanad_Record2(ID numeric)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    key   bigint := D_Sanad_Record2.ID;
    art   record;
    fixed boolean;
BEGIN
    PERFORM dbo.RequireRight('40020902');
    SELECT s.Num INTO art FROM dbo.Sanad2 s WHERE s.ID = key;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    SELECT coalesce(h.Fiexd, true) INTO fixed FROM dbo.HeadS2 h WHERE h.A_Num = art.Num FOR NO KEY UPDATE;
    SELECT s.Num, s.Edit_FLag INTO art FROM dbo.Sanad2 s WHERE s.ID = key FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF fixed THEN
        RETURN -2;
    END IF;
    IF art.Edit_FLag THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_VB v WHERE v.Sanad2_RowID = key AND v.Verified) THEN
        RETURN -4;
    END IF;
    BEGIN
        DELETE FROM dbo.Sanad2 s WHERE s.ID = key;
    EXCEPTION WHEN foreign_key_violation THEN
        RETURN -10;
    END;
    RETURN 1;
END $$;

-- Edit_Sanad_Record2;1: a second-set line's side, amount, comment and description in place
-- (dbo._EditArticle on the substitute vouchers).
CREATE OR REPLACE FUNCTION dbo.Edit_Sanad_Record2(ID numeric, Type integer, price dbo.money4, Comment text DEFAULT NULL,
                                                  NOTE text DEFAULT NULL)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._EditArticle(2, Edit_Sanad_Record2.ID::bigint, Edit_Sanad_Record2.Type, Edit_Sanad_Record2.price,
                              Edit_Sanad_Record2.Comment, Edit_Sanad_Record2.NOTE) $$;

-- Set_Voucher_Date2;1: dates the open second-set voucher A_Num (its number); the managers'
-- group only (dbo._SetVoucherDate).
CREATE OR REPLACE FUNCTION dbo.Set_Voucher_Date2(A_Num integer, User_Date timestamp)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._SetVoucherDate(2, Set_Voucher_Date2.A_Num, Set_Voucher_Date2.User_Date) $$;

-- Sodore_Sanad2;1: makes the open second-set voucher M_Num final, dated S_Date (its own
-- date when not sent). Mes: 1 finalised; -1 the voucher has no lines; -2 it is not
-- balanced; -5 there is no such open voucher. Who finalised it and when are kept
-- (Locked_User, Locked_Date). The voucher is locked first, so that no line reaches it
-- meanwhile.
CREATE OR REPLACE FUNCTION dbo.Sodore_Sanad2(M_Num integer, S_Date timestamp DEFAULT NULL, INOUT Mes smallint DEFAULT 0)
LANGUAGE plpgsql
AS $$
DECLARE
    v record;
BEGIN
    PERFORM dbo.RequireRight('40020902');
    SELECT h.A_Num, coalesce(h.Fiexd, true) AS fixed INTO v FROM dbo.HeadS2 h WHERE h.M_Num = Sodore_Sanad2.M_Num FOR UPDATE;
    IF NOT FOUND OR v.fixed THEN
        Mes := -5;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Sanad2 s WHERE s.Num = v.A_Num) THEN
        Mes := -1;
        RETURN;
    END IF;
    IF (SELECT sum(s.BEDEH) <> sum(s.BESTAN) FROM dbo.Sanad2 s WHERE s.Num = v.A_Num) THEN
        Mes := -2;
        RETURN;
    END IF;
    UPDATE dbo.HeadS2 h
    SET Fiexd = true, Balance = true,
        User_Date = coalesce(Sodore_Sanad2.S_Date, h.User_Date),
        User_FDate = dbo.pdate(coalesce(Sodore_Sanad2.S_Date, h.User_Date)),
        Locked_User = coalesce((SELECT nullif(btrim(coalesce(u.User_Name, '') || ' ' || coalesce(u.User_famil, '')), '')
                                FROM dbo.Users u WHERE u.User_code = dbo.QX_SessionUserCode()), session_user::text),
        Locked_Date = localtimestamp(0)
    WHERE h.A_Num = v.A_Num;
    Mes := 1;
END $$;

-- De_Sodore_Sanad2;1: makes the final second-set voucher M_Num open again. Msg: 1 open
-- again; -3 there is no such final voucher; -4 it holds lines reconciled with the bank's
-- statement (the second set takes them off no list: the reconciliation must be undone
-- first). -1 and -2 (the accounts closed after it) are kept for the callers' table: the
-- second set has no closing voucher and the update below either happens or raises.
CREATE OR REPLACE FUNCTION dbo.De_Sodore_Sanad2(M_Num integer, INOUT Msg integer DEFAULT 0)
LANGUAGE plpgsql
AS $$
DECLARE
    key   integer;
    fixed boolean;
BEGIN
    PERFORM dbo.RequireRight('40020106');
    SELECT h.A_Num, coalesce(h.Fiexd, true) INTO key, fixed FROM dbo.HeadS2 h WHERE h.M_Num = De_Sodore_Sanad2.M_Num FOR UPDATE;
    IF NOT FOUND OR NOT fixed THEN
        Msg := -3;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_VB v WHERE v.Nu_Sanad2 = key AND v.Verified) THEN
        Msg := -4;
        RETURN;
    END IF;
    UPDATE dbo.HeadS2 h SET Fiexd = false, Locked_User = NULL, Locked_Date = NULL WHERE h.A_Num = key;
    Msg := 1;
END $$;

-- The body of the second set's totals triggers: the old rows a statement moved come off
-- their voucher, the new rows go on theirs (an update leaves out the rows whose voucher,
-- side and amounts it did not change); one update per voucher, in key order. A final
-- voucher among them refuses the statement.
CREATE OR REPLACE FUNCTION dbo.TX_Voucher2()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    moves text := CASE TG_OP
        WHEN 'INSERT' THEN 'SELECT r.Num, r.BEDEH AS d, r.BESTAN AS c FROM new_rows r'
        WHEN 'DELETE' THEN 'SELECT r.Num, -r.BEDEH AS d, -r.BESTAN AS c FROM old_rows r'
        ELSE 'SELECT g.Num, -g.BEDEH AS d, -g.BESTAN AS c FROM ('
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM old_rows r EXCEPT ALL '
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM new_rows r) g '
             'UNION ALL '
             'SELECT n.Num, n.BEDEH, n.BESTAN FROM ('
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM new_rows r EXCEPT ALL '
             '  SELECT r.ID, r.Num, r.Acc_Code, r.Type, r.BEDEH, r.BESTAN FROM old_rows r) n'
    END;
    t         record;
    final_num integer;
BEGIN
    FOR t IN EXECUTE format('SELECT m.Num, sum(m.d) AS d, sum(m.c) AS c FROM (%s) m GROUP BY m.Num ORDER BY m.Num', moves) LOOP
        UPDATE dbo.HeadS2 h
        SET T_BEDEH = h.T_BEDEH + t.d, T_BESTAN = h.T_BESTAN + t.c,
            Balance = (h.T_BEDEH + t.d) = (h.T_BESTAN + t.c)
        WHERE h.A_Num = t.Num
        RETURNING CASE WHEN coalesce(h.Fiexd, true) THEN h.M_Num END INTO final_num;
        IF final_num IS NOT NULL THEN
            RAISE EXCEPTION USING ERRCODE = 'check_violation', CONSTRAINT = 'tg_sanad2_fixed',
                MESSAGE = 'سند قطعي و غير قابل ويرايش مي باشد',
                DETAIL = format('The second-set voucher %s is final: its lines take no change.', final_num);
        END IF;
    END LOOP;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TI_Voucher2
    AFTER INSERT ON dbo.Sanad2 REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_Voucher2();
CREATE OR REPLACE TRIGGER TU_Voucher2
    AFTER UPDATE ON dbo.Sanad2 REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_Voucher2();
CREATE OR REPLACE TRIGGER TD_Voucher2
    AFTER DELETE ON dbo.Sanad2 REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TX_Voucher2();

-- The second-set vouchers whose totals or balance differ from their lines'. Empty when
-- the totals hold.
CREATE OR REPLACE FUNCTION dbo._CheckVoucherTotals2()
RETURNS TABLE (M_Num integer, Kept_Bedeh numeric, Kept_Bestan numeric, Real_Bedeh numeric, Real_Bestan numeric)
LANGUAGE sql STABLE
AS $$
    SELECT h.M_Num, h.T_BEDEH, h.T_BESTAN, coalesce(v.d, 0), coalesce(v.c, 0)
    FROM dbo.HeadS2 h
    LEFT JOIN (SELECT s.Num, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad2 s GROUP BY s.Num) v ON v.Num = h.A_Num
    WHERE h.T_BEDEH <> coalesce(v.d, 0) OR h.T_BESTAN <> coalesce(v.c, 0)
       OR coalesce(h.Balance, false) <> (coalesce(v.d, 0) = coalesce(v.c, 0))
$$;

-- The first set's vouchers the voucher finder offers for deletion as empty: numbered above
-- 0 and below the highest number (the newest voucher stays, empty or not), both totals
-- zero, open, no special voucher, no automatic or protected line and no bank operation.
-- Lines of zero amount may be there; they go with their voucher.
CREATE OR REPLACE FUNCTION dbo.EmptyVouchers()
RETURNS TABLE (A_Num integer, M_Num integer)
LANGUAGE sql STABLE
AS $$
    SELECT h.A_Num, h.M_Num FROM dbo.HeadS h
    WHERE h.M_Num > 0 AND h.M_Num < (SELECT max(x.M_Num) FROM dbo.HeadS x)
      AND h.T_BEDEH = 0 AND h.T_BESTAN = 0 AND NOT coalesce(h.Fiexd, true)
      AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher sv WHERE sv.A_Num = h.A_Num)
      AND NOT EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Num = h.A_Num AND (s.Auto_Create OR s.Edit_FLag OR s.BEDEH <> 0 OR s.BESTAN <> 0))
      AND NOT EXISTS (SELECT 1 FROM dbo.D_VB b WHERE b.Nu_A_Sanad = h.A_Num)
$$;

-- Del_EmptySanad;1: deletes, in one transaction, those of the vouchers numbered Numbers
-- (their numbers separated by commas, "12,13") that are empty as dbo.EmptyVouchers says
-- once they are locked, with their lines of zero amount. Returns how many were deleted
-- (the others were changed meanwhile and stay).
CREATE OR REPLACE FUNCTION dbo.Del_EmptySanad(Numbers text)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    nums integer[] := ARRAY(SELECT btrim(x)::integer FROM unnest(string_to_array(Del_EmptySanad.Numbers, ',')) x
                            WHERE CASE WHEN btrim(x) ~ '^[0-9]{1,10}$' THEN btrim(x)::bigint <= 2147483647 ELSE false END);
    keys integer[];
BEGIN
    PERFORM dbo.RequireRight('40020401');
    PERFORM dbo._LockVoucherNumbers();
    PERFORM 1 FROM dbo.HeadS h WHERE h.M_Num = ANY (nums) ORDER BY h.A_Num FOR UPDATE;
    keys := ARRAY(SELECT e.A_Num FROM dbo.EmptyVouchers() e WHERE e.M_Num = ANY (nums));
    DELETE FROM dbo.Sanad s WHERE s.Num = ANY (keys);
    DELETE FROM dbo.HeadS h WHERE h.A_Num = ANY (keys);
    RETURN coalesce(cardinality(keys), 0);
END $$;
