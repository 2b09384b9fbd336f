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
AS $$ #variable_conflict use_variable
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
AS $$ SELECT dbo._LockSetNumbers(2) $$;

-- Makes an open second-set voucher numbered Number (0: the highest number + 1) dated
-- VoucherDate (today when NULL), its key equal to its number (dbo._NewSetVoucher). Returns
-- the number; NULL when it is outside 1 to 2147483600 or taken.
CREATE OR REPLACE FUNCTION dbo._NewVoucher2(Number integer, VoucherDate timestamp)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._NewSetVoucher(2, Number, VoucherDate) $$;

-- New_Heads2;1: a new open second-set voucher dated today (dbo._NewHeads on the substitute
-- vouchers). Sg_NuSanad2 0 gives the next number, otherwise the number wanted. Returns the
-- new voucher's M_Num (its A_Num too); -3, -2, -1 as New_Heads.
CREATE OR REPLACE FUNCTION dbo.New_Heads2(Sg_NuSanad2 integer DEFAULT 0)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._NewHeads(2, New_Heads2.Sg_NuSanad2, NULL) $$;

-- N_Sanad_Record2;1: one line into an open second-set voucher (dbo._NewArticle on the
-- substitute vouchers, no cost centre). S_HID is the voucher's A_Num (= M_Num). Returns the
-- line's ID; message is 1.
CREATE OR REPLACE FUNCTION dbo.N_Sanad_Record2(S_HID integer, Acc_Code text, Type integer, price dbo.money4,
                                               Comment text DEFAULT NULL, NOTE text DEFAULT NULL,
                                               INOUT message integer DEFAULT 0, OUT return_value bigint)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    return_value := dbo._NewArticle(2, N_Sanad_Record2.S_HID, N_Sanad_Record2.Acc_Code, N_Sanad_Record2.Type,
                                    N_Sanad_Record2.price, N_Sanad_Record2.Comment, NULL, N_Sanad_Record2.NOTE);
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
AS $$ #variable_conflict use_variable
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

-- D_Sanad_Record2;1: deletes one second-set line (ID, sent as a number): dbo._DeleteArticle
-- on the substitute vouchers (1, -1, -2, -3 a protected line, -4, -10).
CREATE OR REPLACE FUNCTION dbo.D_Sanad_Record2(ID numeric)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._DeleteArticle(2, D_Sanad_Record2.ID::bigint) $$;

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

-- Sodore_Sanad2;1: makes the open second-set voucher M_Num final (dbo._FinaliseSet on the
-- substitute vouchers). Mes: 1 finalised; -1 no lines; -2 not balanced; -5 no such open
-- voucher.
CREATE OR REPLACE FUNCTION dbo.Sodore_Sanad2(M_Num integer, S_Date timestamp DEFAULT NULL, INOUT Mes smallint DEFAULT 0)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    Mes := dbo._FinaliseSet(2, Sodore_Sanad2.M_Num, Sodore_Sanad2.S_Date);
END $$;

-- De_Sodore_Sanad2;1: makes the final second-set voucher M_Num open again
-- (dbo._UnfinaliseSet on the substitute vouchers, which takes no line off the bank's
-- list: reconciled lines refuse it). Msg: 1; -3 no such final voucher; -4 reconciled
-- lines. -1 and -2 are kept for the callers' table.
CREATE OR REPLACE FUNCTION dbo.De_Sodore_Sanad2(M_Num integer, INOUT Msg integer DEFAULT 0)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    Msg := dbo._UnfinaliseSet(2, De_Sodore_Sanad2.M_Num, false);
END $$;

-- The body of the second set's totals triggers: the old rows a statement moved come off
-- their voucher, the new rows go on theirs (an update leaves out the rows whose voucher,
-- side and amounts it did not change); one update per voucher, in key order. A final
-- voucher among them refuses the statement.
CREATE OR REPLACE FUNCTION dbo.TX_Voucher2()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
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
AS $$ #variable_conflict use_variable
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
