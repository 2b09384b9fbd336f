-- Fiscal-year database: the voucher store's procedures. Vouchers (HeadS) are made, dated,
-- described, finalised, unfinalised, deleted, moved, copied and renumbered here, and manual
-- articles (Sanad) written, changed and deleted: only here and in the posting layer, the
-- tables being procedures-only (990_grants.sql). The voucher
-- totals and the accounts' turnovers follow every article written, whoever writes it (the
-- triggers of 037_ledger_totals.sql, which also refuse any change to a final voucher's
-- articles); automatic articles come only through the posting layer (038_ledger_post.sql).
--
-- Numbers: A_Num is the key the database gives (-1 the opening voucher), M_Num the number
-- users see and type, 1 to 2147483600, unique (IX_HeadS_M_Num). A voucher is made (or, made
-- under a provisional number, numbered: dbo._NumberVoucher) by one session at a time (a
-- transaction-level advisory lock, dbo._LockVoucherNumbers), so that two sessions asking for
-- the next number never take the same one.
--
-- Every procedure that writes checks its right on the server first (dbo.RequireRight):
--   40020102 change vouchers: articles, finalising, deleting, moving, copying chosen
--            articles, the next voucher, a voucher's description; 40020103 a voucher's date;
--   400202   a voucher with a chosen number; 40020106 unfinalising; 400211 copying whole
--            vouchers; 400210 renumbering; 40020502 the opening voucher (full access).
-- They run as the objects' owner (990_grants.sql), because the vouchers, their lines, the
-- standard layout and the special vouchers are written by procedures only.
--
-- The second set's procedures (03A_ledger_second.sql) are the routines here with the set
-- (dbo._VoucherSet): 1 the accounting vouchers, 2 the substitute vouchers.

-- The highest number a voucher may carry.
CREATE OR REPLACE FUNCTION dbo._MaxVoucherNumber()
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$ SELECT 2147483600 $$;

-- The tables of a voucher set: 1 the accounting vouchers (HeadS, Sanad), 2 the substitute
-- vouchers (HeadS2, Sanad2); the right to change its vouchers, the right to change a
-- voucher's date, which of its lines are protected (automatic or marked: only their texts
-- may change), and the columns of the bank operations (D_VB) naming its voucher and line.
-- The routines that differ only by table take the set and read its tables here; any other
-- set is refused.
DROP FUNCTION IF EXISTS dbo._VoucherSet(integer);   -- its columns have grown: made anew
CREATE OR REPLACE FUNCTION dbo._VoucherSet(VoucherSet integer, OUT Heads text, OUT Lines text, OUT ChangeRight text,
                                           OUT DateRight text, OUT Protected text, OUT BankVoucher text,
                                           OUT BankLine text)
LANGUAGE plpgsql IMMUTABLE
AS $$ #variable_conflict use_variable
BEGIN
    CASE VoucherSet
    WHEN 1 THEN
        Heads := 'dbo.HeadS'; Lines := 'dbo.Sanad'; ChangeRight := '40020102'; DateRight := '40020103';
        Protected := '(s.Auto_Create OR s.Edit_FLag)'; BankVoucher := 'Nu_A_Sanad'; BankLine := 'Sanad_RowID';
    WHEN 2 THEN
        Heads := 'dbo.HeadS2'; Lines := 'dbo.Sanad2'; ChangeRight := '40020902'; DateRight := 'IsAdminGroup';
        Protected := 's.Edit_FLag'; BankVoucher := 'Nu_Sanad2'; BankLine := 'Sanad2_RowID';
    ELSE
        RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = format('No voucher set %s.', VoucherSet);
    END CASE;
END $$;

-- The advisory lock's first key of the vouchers' numbers (its second: the set).
CREATE OR REPLACE FUNCTION dbo._SetNumbersLockKey()
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$ SELECT 7100110 $$;

-- Serialises the making of a set's vouchers to the end of the transaction.
CREATE OR REPLACE FUNCTION dbo._LockSetNumbers(VoucherSet integer)
RETURNS void
LANGUAGE sql
AS $$ SELECT pg_catalog.pg_advisory_xact_lock(dbo._SetNumbersLockKey(), VoucherSet) $$;

-- Serialises the making of vouchers (the accounting vouchers) to the end of the transaction.
CREATE OR REPLACE FUNCTION dbo._LockVoucherNumbers()
RETURNS void
LANGUAGE sql
AS $$ SELECT dbo._LockSetNumbers(1) $$;

-- The hold of a voucher against what would change its key or take it away, and against
-- articles written into it at once, while a transaction's articles in it wait for their
-- commit (dbo._DeferLedgerTotals): those transactions share it (dbo._ShareVoucher) from the
-- voucher's choice to the commit; finalising, a new date, a deletion, the daily voucher's
-- date or finalising and every statement whose articles' totals are written at once
-- (dbo.TX_Voucher, and the procedures that lock a voucher's row before writing its
-- articles) take it alone (dbo._HoldVoucher, dbo._HoldVouchers) before the voucher's row,
-- and before the voucher-making lock where they take that. So the commit of a shared
-- posting, which takes the voucher's row last (dbo._ApplyPendingTotals), never waits for a
-- writer that holds the row and waits for that posting's accounts. The lock queue is fair,
-- so a waiting finalise is not passed by the postings that come after it, as it would be
-- on the row's shared locks alone; the row itself (FOR KEY SHARE by the waiting articles
-- against the FOR UPDATE of those paths) still keeps out a path that does not take the
-- hold.
-- (The key is named, as the other held numbers' are, so that no lock of a number of its
-- own, such as the reconciliation's (7100120, 1), meets a voucher's hold.)
CREATE OR REPLACE FUNCTION dbo._VoucherHoldKey()
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$ SELECT hashtext('dbo.HeadS hold') $$;

-- A statement that writes the totals of many vouchers at once (a bulk load, a rebuild, the
-- chart's account replacement) holds them all by one key (dbo._HoldVouchers) rather than one
-- lock a voucher, which tens of thousands of vouchers would take past the server's lock
-- table: a shared posting shares that key too, first.
CREATE OR REPLACE FUNCTION dbo._AllVouchersHoldKey()
RETURNS bigint
LANGUAGE sql IMMUTABLE
AS $$ SELECT hashtextextended('dbo.HeadS hold all', 0) $$;

-- (Both are called by every posting: _ShareVoucher is PL/pgSQL, whose two locks the session
-- keeps planned, and _HoldVoucher one expression, inlined where it is called, with no
-- clause of its own that would have its body planned again at each call; the lock
-- function takes no lock for a NULL voucher.)
CREATE OR REPLACE FUNCTION dbo._ShareVoucher(A_Num integer)
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM pg_catalog.pg_advisory_xact_lock_shared(dbo._AllVouchersHoldKey());
    PERFORM pg_catalog.pg_advisory_xact_lock_shared(dbo._VoucherHoldKey(), _ShareVoucher.A_Num);
END $$;

CREATE OR REPLACE FUNCTION dbo._HoldVoucher(A_Num integer)
RETURNS void
LANGUAGE sql
AS $$ SELECT pg_catalog.pg_advisory_xact_lock(dbo._VoucherHoldKey(), A_Num) $$;

-- The queue of the commits that write the voucher A_Num's row for postings shared into
-- it (dbo._ApplyPendingTotals), taken just before the row and held to the commit: a lock
-- queue hands the row on to one waiter at a time.
CREATE OR REPLACE FUNCTION dbo._QueueVoucherCommit(A_Num integer)
RETURNS void
LANGUAGE sql
AS $$ SELECT pg_catalog.pg_advisory_xact_lock(hashtext('dbo.HeadS commit'), A_Num) $$;

-- The vouchers Nums held alone, in key order (so that two such writers never wait on
-- each other in a ring); more than dbo._HoldVouchersEach() of them by the one key of all
-- vouchers (dbo._AllVouchersHoldKey), which waits for every shared posting.
CREATE OR REPLACE FUNCTION dbo._HoldVouchersEach()
RETURNS integer
LANGUAGE sql IMMUTABLE
AS $$ SELECT 32 $$;

CREATE OR REPLACE FUNCTION dbo._HoldVouchers(Nums integer[])
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    todo integer[] := ARRAY(SELECT DISTINCT x FROM unnest(Nums) x WHERE x IS NOT NULL ORDER BY x);
    n integer;
BEGIN
    IF cardinality(todo) > dbo._HoldVouchersEach() THEN
        PERFORM pg_catalog.pg_advisory_xact_lock(dbo._AllVouchersHoldKey());
        RETURN;
    END IF;
    FOREACH n IN ARRAY todo LOOP
        PERFORM pg_catalog.pg_advisory_xact_lock(dbo._VoucherHoldKey(), n);
    END LOOP;
END $$;

-- (The sale's try of that lock and its wait without it went when its totals moved to the
-- commit: it now waits for the lock in place.)
DROP FUNCTION IF EXISTS dbo._TryLockVoucherNumbers();
DROP FUNCTION IF EXISTS dbo._AwaitVoucherNumbers();

-- Makes an open voucher of the set numbered Number (0: the highest number + 1) dated
-- VoucherDate (today when NULL). Returns its key: the first set's the database gives, a
-- second-set voucher's its number; NULL when the number is outside 1 to 2147483600 or
-- taken.
CREATE OR REPLACE FUNCTION dbo._NewSetVoucher(VoucherSet integer, Number integer, VoucherDate timestamp)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t     record := dbo._VoucherSet(VoucherSet);   -- refuses a set that does not exist
    n     bigint := Number;
    d     timestamp := coalesce(VoucherDate, localtimestamp(0)::date::timestamp);
    key   integer;
BEGIN
    PERFORM dbo._LockSetNumbers(VoucherSet);
    -- Each set's statements written out (planned once for the session; every posting into
    -- a voucher of its own makes one here).
    IF coalesce(n, 0) = 0 THEN
        n := greatest(coalesce(CASE WHEN VoucherSet = 1 THEN (SELECT max(h.M_Num) FROM dbo.HeadS h)
                                    ELSE (SELECT max(h.M_Num) FROM dbo.HeadS2 h) END, 0), 0) + 1;
    END IF;
    IF n < 1 OR n > dbo._MaxVoucherNumber() THEN
        RETURN NULL;
    END IF;
    IF (CASE WHEN VoucherSet = 1 THEN EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.M_Num = n::integer)
             ELSE EXISTS (SELECT 1 FROM dbo.HeadS2 h WHERE h.M_Num = n::integer) END) THEN
        RETURN NULL;
    END IF;
    IF VoucherSet = 1 THEN
        INSERT INTO dbo.HeadS (M_Num, User_Date, User_FDate, T_BEDEH, T_BESTAN, Balance, Fiexd)
        VALUES (n::integer, d, dbo.pdate(d), 0, 0, true, false) RETURNING A_Num INTO key;
    ELSE
        INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, User_FDate, T_BEDEH, T_BESTAN, Balance, Fiexd)
        VALUES (n::integer, n::integer, d, dbo.pdate(d), 0, 0, true, false) RETURNING A_Num INTO key;
    END IF;
    RETURN key;
END $$;

-- Makes an open voucher (the accounting vouchers) numbered Number (0: the next) dated
-- VoucherDate (today when NULL). Returns its A_Num; NULL when the number is outside 1 to
-- 2147483600 or taken.
CREATE OR REPLACE FUNCTION dbo._NewVoucher(Number integer, VoucherDate timestamp)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._NewSetVoucher(1, Number, VoucherDate) $$;

-- A voucher numbered last. A posting that makes a voucher of its own can write it under a
-- number of the session's own (dbo._ProvisionalVoucherNumber, below every real number and
-- every number a caller gives) without the voucher-making lock, post its articles, and
-- only then take the next number (dbo._NumberVoucher): the lock is then held from the
-- number to the commit and not through the posting. Numbers stay the highest + 1 of the
-- vouchers committed, gapless and unique (IX_HeadS_M_Num); a voucher still under a
-- provisional number at the commit is refused (TC_HeadS_Numbered).
CREATE OR REPLACE FUNCTION dbo._ProvisionalVoucherNumber()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT -1000000000 - pg_backend_pid()
$$;

-- Whether n is a provisional voucher number (of any session).
CREATE OR REPLACE FUNCTION dbo._IsProvisionalVoucherNumber(n integer)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT n < -1000000000
$$;

-- Makes an open voucher (the accounting vouchers) dated VoucherDate (today when NULL)
-- under the session's provisional number, without the voucher-making lock. Returns its
-- A_Num.
CREATE OR REPLACE FUNCTION dbo._NewUnnumberedVoucher(VoucherDate timestamp)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    d   timestamp := coalesce(VoucherDate, localtimestamp(0)::date::timestamp);
    key integer;
BEGIN
    INSERT INTO dbo.HeadS (M_Num, User_Date, User_FDate, T_BEDEH, T_BESTAN, Balance, Fiexd)
    VALUES (dbo._ProvisionalVoucherNumber(), d, dbo.pdate(d), 0, 0, true, false) RETURNING A_Num INTO key;
    RETURN key;
END $$;

-- Gives the voucher A_Num, made under a provisional number, the next number (the highest
-- + 1) under the voucher-making lock, which stays held to the commit. Returns the number;
-- NULL when it would be beyond 2147483600 (nothing changed).
CREATE OR REPLACE FUNCTION dbo._NumberVoucher(A_Num integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n bigint;
BEGIN
    PERFORM dbo._LockVoucherNumbers();
    n := greatest(coalesce((SELECT max(h.M_Num) FROM dbo.HeadS h), 0), 0) + 1;
    IF n > dbo._MaxVoucherNumber() THEN
        RETURN NULL;
    END IF;
    UPDATE dbo.HeadS h SET M_Num = n::integer WHERE h.A_Num = _NumberVoucher.A_Num;
    RETURN n::integer;
END $$;

-- The guard of the provisional numbers: a voucher made under one has its real number by
-- the commit.
CREATE OR REPLACE FUNCTION dbo.TC_HeadS_Numbered()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = NEW.A_Num AND dbo._IsProvisionalVoucherNumber(h.M_Num)) THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation', CONSTRAINT = 'tc_heads_numbered',
            MESSAGE = 'a voucher is left without its number', DETAIL = format('The voucher %s.', NEW.A_Num);
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS TC_HeadS_Numbered ON dbo.HeadS;   -- a constraint trigger is not replaced in place
CREATE CONSTRAINT TRIGGER TC_HeadS_Numbered
    AFTER INSERT ON dbo.HeadS
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW WHEN (dbo._IsProvisionalVoucherNumber(NEW.M_Num))
    EXECUTE FUNCTION dbo.TC_HeadS_Numbered();

-- A new open voucher of the set, numbered Wanted (0: the next number, the highest + 1),
-- dated VoucherDate (today when NULL). Returns its M_Num; -3 a number outside 1 to
-- 2147483600, -2 a number in use, -1 the voucher could not be made (the next number is
-- beyond the range). The right: the set's change right, and for a chosen number of the
-- first set the right to a voucher with a chosen number.
CREATE OR REPLACE FUNCTION dbo._NewHeads(VoucherSet integer, Wanted integer, VoucherDate timestamp)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t      record := dbo._VoucherSet(VoucherSet);
    wanted integer := coalesce(Wanted, 0);
    taken  boolean;
    key    integer;
    m      integer;
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN VoucherSet = 1 AND wanted <> 0 THEN '400202' ELSE t.ChangeRight END);
    IF wanted <> 0 AND (wanted < 1 OR wanted > dbo._MaxVoucherNumber()) THEN
        RETURN -3;
    END IF;
    PERFORM dbo._LockSetNumbers(VoucherSet);
    IF wanted <> 0 THEN
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s h WHERE h.M_Num = $1)', t.Heads) INTO taken USING wanted;
        IF taken THEN
            RETURN -2;
        END IF;
    END IF;
    key := dbo._NewSetVoucher(VoucherSet, wanted, VoucherDate);
    IF key IS NULL THEN
        RETURN -1;
    END IF;
    EXECUTE format('SELECT h.M_Num FROM %s h WHERE h.A_Num = $1', t.Heads) INTO m USING key;
    RETURN m;
END $$;

-- New_Heads;1: a new open voucher (dbo._NewHeads on the accounting vouchers). Sg_NuSanad 0
-- gives the next number, otherwise the number wanted; Sg_Date_Sanad its date (today when
-- not sent). Returns the new voucher's M_Num, or -3, -2, -1.
CREATE OR REPLACE FUNCTION dbo.New_Heads(Sg_NuSanad integer DEFAULT 0, Sg_Date_Sanad date DEFAULT NULL)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._NewHeads(1, New_Heads.Sg_NuSanad, New_Heads.Sg_Date_Sanad::timestamp) $$;

-- Whether an account takes articles: it exists, lies at level 3 or deeper and has no
-- children.
-- (PL/pgSQL, whose plan a session keeps: an SQL function with a sub-select is not inlined,
-- and is parsed and planned again at every statement that calls it.)
CREATE OR REPLACE FUNCTION dbo._IsPostable(Code text)
RETURNS boolean
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    RETURN coalesce((SELECT a.Acc_Level >= 3 AND NOT a.Has_Child FROM dbo.Accounting_Code a WHERE a.Acc_Code = Code), false);
END $$;

-- Refuses, with an error that names it, a manual article (of either voucher set) on an
-- account that takes no articles, with a side that is neither 0 nor 1, or with an amount
-- not above 0.
CREATE OR REPLACE FUNCTION dbo._RequireArticle(Code text, Side integer, Amount numeric)
RETURNS void
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    IF NOT dbo._IsPostable(Code) THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation',
            MESSAGE = 'در حساب مورد نظر نمي توان آرتيکل ثبت نمود', DETAIL = format('The account %s takes no articles.', Code);
    END IF;
    IF Side IS NULL OR Side NOT IN (0, 1) OR coalesce(Amount, 0) <= 0 THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation',
            MESSAGE = 'مبلغ يا ماهيت آرتيکل معتبر نمي باشد', DETAIL = format('Side %s, amount %s.', Side, Amount);
    END IF;
END $$;

-- One manual line into an open voucher of the set: Num the voucher's key, Type 0 debit or 1
-- credit, price the amount (written on its side, 0 on the other), Comment (NULL when
-- empty), ExpenseCenter (trimmed, NULL when empty), NOTE (its first 240 characters).
-- Returns the line's ID. A missing or final voucher, an account that takes no articles, a
-- side that is neither 0 nor 1, or an amount not above 0 is refused with an error that
-- names it (the windows show the database's text).
CREATE OR REPLACE FUNCTION dbo._NewArticle(VoucherSet integer, Num integer, Acc_Code text, Type integer, price numeric,
                                           Comment text, ExpenseCenter text, NOTE text)
RETURNS bigint
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t     record := dbo._VoucherSet(VoucherSet);
    fixed boolean;
    code  text := btrim(_NewArticle.Acc_Code);
    id    bigint;
BEGIN
    PERFORM dbo.RequireRight(t.ChangeRight);
    IF VoucherSet = 1 THEN
        PERFORM dbo._HoldVoucher(_NewArticle.Num);   -- written at once: held alone before the row
    END IF;
    EXECUTE format('SELECT coalesce(h.Fiexd, true) FROM %s h WHERE h.A_Num = $1 FOR NO KEY UPDATE', t.Heads)
        INTO fixed USING _NewArticle.Num;
    IF fixed IS NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation',
            MESSAGE = 'سند مورد نظر در سيستم وجود ندارد', DETAIL = format('No voucher of %s has the key %s.', t.Heads, _NewArticle.Num);
    END IF;
    IF fixed THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation',
            MESSAGE = 'سند قطعي و غير قابل ويرايش مي باشد', DETAIL = format('The voucher %s of %s is final.', _NewArticle.Num, t.Heads);
    END IF;
    PERFORM dbo._RequireArticle(code, _NewArticle.Type, _NewArticle.price);
    EXECUTE format('INSERT INTO %s (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, Edit_FLag) '
                   'VALUES ($1, $2, $3 = 1, CASE WHEN $3 = 0 THEN $4 ELSE 0 END, CASE WHEN $3 = 1 THEN $4 ELSE 0 END, '
                   'left($5, 240), nullif($6, ''''), nullif(btrim($7), ''''), false) RETURNING ID', t.Lines)
        INTO id
        USING _NewArticle.Num, code, _NewArticle.Type, _NewArticle.price, _NewArticle.NOTE, _NewArticle.Comment,
              _NewArticle.ExpenseCenter;
    RETURN id;
END $$;

-- N_Sanad_Record;1: one manual article into an open voucher (dbo._NewArticle on the
-- accounting vouchers). Returns the article's ID; message is 1.
CREATE OR REPLACE FUNCTION dbo.N_Sanad_Record(Num integer, Acc_Code text, Type integer, price dbo.money4,
                                              Comment text DEFAULT NULL, ExpenseCenter text DEFAULT NULL,
                                              NOTE text DEFAULT NULL, INOUT message integer DEFAULT 0,
                                              OUT return_value bigint)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    return_value := dbo._NewArticle(1, N_Sanad_Record.Num, N_Sanad_Record.Acc_Code, N_Sanad_Record.Type,
                                    N_Sanad_Record.price, N_Sanad_Record.Comment, N_Sanad_Record.ExpenseCenter,
                                    N_Sanad_Record.NOTE);
    message := 1;
END $$;

-- Deletes one line of the set (ID). Returns 1 deleted; -1 no such line (deleted meanwhile
-- by someone else); -2 its voucher is final; -3 a protected line (automatic or marked); -4
-- the line is reconciled with the bank's statement; -10 the database refused the delete (a
-- row elsewhere still refers to the line). The voucher is locked before the line, as the
-- totals triggers lock it.
CREATE OR REPLACE FUNCTION dbo._DeleteArticle(VoucherSet integer, ID bigint)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t     record := dbo._VoucherSet(VoucherSet);
    num   integer;
    art   record;
    fixed boolean;
    n     integer;
    held  boolean;
BEGIN
    PERFORM dbo.RequireRight(t.ChangeRight);
    EXECUTE format('SELECT s.Num FROM %s s WHERE s.ID = $1', t.Lines) INTO num USING _DeleteArticle.ID;
    IF num IS NULL THEN
        RETURN -1;
    END IF;
    IF VoucherSet = 1 THEN
        PERFORM dbo._HoldVoucher(num);   -- written at once: held alone before the row
    END IF;
    EXECUTE format('SELECT coalesce(h.Fiexd, true) FROM %s h WHERE h.A_Num = $1 FOR NO KEY UPDATE', t.Heads)
        INTO fixed USING num;
    EXECUTE format('SELECT %s AS protected FROM %s s WHERE s.ID = $1 FOR UPDATE', t.Protected, t.Lines)
        INTO art USING _DeleteArticle.ID;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
        RETURN -1;
    END IF;
    IF fixed THEN
        RETURN -2;
    END IF;
    IF art.protected THEN
        RETURN -3;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM dbo.D_VB v WHERE v.%s = $1 AND v.Verified)', t.BankLine)
        INTO held USING _DeleteArticle.ID;
    IF held THEN
        RETURN -4;
    END IF;
    BEGIN
        EXECUTE format('DELETE FROM %s s WHERE s.ID = $1', t.Lines) USING _DeleteArticle.ID;
    EXCEPTION WHEN foreign_key_violation THEN
        RETURN -10;
    END;
    RETURN 1;
END $$;

-- D_Sanad_Record;1: deletes one manual article (ID, sent as a number): dbo._DeleteArticle on
-- the accounting vouchers (1, -1, -2, -3 an automatic or protected article, -4, -10).
CREATE OR REPLACE FUNCTION dbo.D_Sanad_Record(ID numeric)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._DeleteArticle(1, D_Sanad_Record.ID::bigint) $$;

-- Writes a line of the set in place, its account kept: side Type (0 debit, 1 credit), the
-- amount price on that side and 0 on the other, Comment (NULL when empty) and the trimmed
-- NOTE. A protected line takes only its description and comment. Returns 1 written; -1 no
-- such line (deleted meanwhile); -2 its voucher is final; -3 a protected line whose side
-- or amount would change. A side that is neither 0 nor 1 or an amount not above 0 is
-- refused as a new line's is. The voucher is locked before the line, as the totals
-- triggers lock it.
CREATE OR REPLACE FUNCTION dbo._EditArticle(VoucherSet integer, ID bigint, Type integer, price numeric, Comment text,
                                            NOTE text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t     record := dbo._VoucherSet(VoucherSet);
    num   integer;
    art   record;
    fixed boolean;
    n     integer;
BEGIN
    PERFORM dbo.RequireRight(t.ChangeRight);
    EXECUTE format('SELECT s.Num FROM %s s WHERE s.ID = $1', t.Lines) INTO num USING _EditArticle.ID;
    IF num IS NULL THEN
        RETURN -1;
    END IF;
    IF VoucherSet = 1 THEN
        PERFORM dbo._HoldVoucher(num);   -- written at once: held alone before the row
    END IF;
    EXECUTE format('SELECT coalesce(h.Fiexd, true) FROM %s h WHERE h.A_Num = $1 FOR NO KEY UPDATE', t.Heads)
        INTO fixed USING num;
    EXECUTE format('SELECT s.Acc_Code, s.Type, s.BEDEH, s.BESTAN, %s AS protected FROM %s s WHERE s.ID = $1 FOR UPDATE',
                   t.Protected, t.Lines) INTO art USING _EditArticle.ID;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
        RETURN -1;
    END IF;
    IF fixed THEN
        RETURN -2;
    END IF;
    IF art.protected THEN
        IF _EditArticle.Type IS DISTINCT FROM (CASE WHEN art.Type THEN 1 ELSE 0 END)
           OR _EditArticle.price IS DISTINCT FROM (CASE WHEN art.Type THEN art.BESTAN ELSE art.BEDEH END)::numeric THEN
            RETURN -3;
        END IF;
    ELSE
        PERFORM dbo._RequireArticle(art.Acc_Code, _EditArticle.Type, _EditArticle.price);
    END IF;
    EXECUTE format('UPDATE %s s SET Type = $2 = 1, BEDEH = CASE WHEN $2 = 0 THEN $3 ELSE 0 END, '
                   'BESTAN = CASE WHEN $2 = 1 THEN $3 ELSE 0 END, Comment = nullif($4, ''''), NOTE = left(btrim($5), 240) '
                   'WHERE s.ID = $1', t.Lines)
        USING _EditArticle.ID, _EditArticle.Type, _EditArticle.price, _EditArticle.Comment, _EditArticle.NOTE;
    RETURN 1;
END $$;

-- Edit_Sanad_Record;1: a manual article's side, amount, comment and description in place
-- (dbo._EditArticle on the accounting vouchers; an automatic or protected article takes
-- only its texts).
CREATE OR REPLACE FUNCTION dbo.Edit_Sanad_Record(ID numeric, Type integer, price dbo.money4, Comment text DEFAULT NULL,
                                                 NOTE text DEFAULT NULL)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._EditArticle(1, Edit_Sanad_Record.ID::bigint, Edit_Sanad_Record.Type, Edit_Sanad_Record.price,
                              Edit_Sanad_Record.Comment, Edit_Sanad_Record.NOTE) $$;

-- Dates the open voucher of the set whose key is A_Num (User_Date, and User_FDate as Solar
-- text), with the set's date right (the accounting vouchers: the right to change a
-- voucher's date; the substitute vouchers: the managers' group). Returns 1 dated; -1 no
-- such voucher; -2 it is final.
CREATE OR REPLACE FUNCTION dbo._SetVoucherDate(VoucherSet integer, A_Num integer, User_Date timestamp)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t     record := dbo._VoucherSet(VoucherSet);
    fixed boolean;
BEGIN
    PERFORM dbo.RequireRight(t.DateRight);
    IF VoucherSet = 1 THEN
        PERFORM dbo._HoldVoucher(_SetVoucherDate.A_Num);
    END IF;
    EXECUTE format('SELECT coalesce(h.Fiexd, true) FROM %s h WHERE h.A_Num = $1 FOR UPDATE', t.Heads)
        INTO fixed USING _SetVoucherDate.A_Num;
    IF fixed IS NULL THEN
        RETURN -1;
    END IF;
    IF fixed OR _SetVoucherDate.User_Date IS NULL THEN
        RETURN -2;
    END IF;
    EXECUTE format('UPDATE %s h SET User_Date = $2, User_FDate = dbo.pdate($2) WHERE h.A_Num = $1', t.Heads)
        USING _SetVoucherDate.A_Num, _SetVoucherDate.User_Date::date::timestamp;
    RETURN 1;
END $$;

-- Set_Voucher_Date;1: dates the open accounting voucher A_Num (dbo._SetVoucherDate).
CREATE OR REPLACE FUNCTION dbo.Set_Voucher_Date(A_Num integer, User_Date timestamp)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._SetVoucherDate(1, Set_Voucher_Date.A_Num, Set_Voucher_Date.User_Date) $$;

-- Set_Voucher_Note;1: the description and the accountant's name of the open accounting
-- voucher A_Num, trimmed (NULL when empty). Returns 1 written; -1 no such voucher; -2 it is
-- final.
CREATE OR REPLACE FUNCTION dbo.Set_Voucher_Note(A_Num integer, Note text, AccuntManName text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    fixed boolean;
BEGIN
    PERFORM dbo.RequireRight('40020102');
    SELECT coalesce(h.Fiexd, true) INTO fixed FROM dbo.HeadS h WHERE h.A_Num = Set_Voucher_Note.A_Num FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF fixed THEN
        RETURN -2;
    END IF;
    UPDATE dbo.HeadS h SET Note = nullif(btrim(Set_Voucher_Note.Note), ''),
                           AccuntManName = left(nullif(btrim(Set_Voucher_Note.AccuntManName), ''), 50)
    WHERE h.A_Num = Set_Voucher_Note.A_Num;
    RETURN 1;
END $$;

-- The standard layout of a set of vouchers (their A_Num), as one: per side (debit rows
-- first) and general account, a row of the general account with its total in BEDEH or
-- BESTAN, then per subsidiary account a row with its total in Moein, then per detail
-- account (level 4 and deeper) a row with its total in Tafzil; ordered by side and code
-- (a code sorts before the codes under it) and numbered from 1 in RADIF. The row of an
-- account that carries articles itself holds their descriptions when they share one.
-- S_Type: the voucher set the A_Num belong to (1 HeadS/Sanad, 2 HeadS2/Sanad2).
CREATE OR REPLACE FUNCTION dbo._StandardLayout(Vouchers integer[], S_Type integer)
RETURNS TABLE (RADIF integer, Type boolean, Acc_Code varchar(20), NOTE varchar(240), BEDEH numeric, BESTAN numeric,
               Moein numeric, Tafzil numeric)
LANGUAGE sql STABLE
AS $$
    WITH lv AS (
        SELECT max(l.Lvl_Len) FILTER (WHERE l.Acc_Lvl = 2) AS kol, max(l.Lvl_Len) FILTER (WHERE l.Acc_Lvl = 3) AS moein
        FROM dbo.Accounting_Lvl l
    ), art AS (
        SELECT s.Type, s.Acc_Code, s.BEDEH + s.BESTAN AS amount, s.NOTE
        FROM dbo.Sanad s WHERE coalesce(S_Type, 1) = 1 AND s.Num = ANY (Vouchers)
        UNION ALL
        SELECT s.Type, s.Acc_Code, s.BEDEH + s.BESTAN, s.NOTE
        FROM dbo.Sanad2 s WHERE S_Type = 2 AND s.Num = ANY (Vouchers)
    ), parts AS (
        SELECT a.Type, left(a.Acc_Code, lv.kol) AS code, 2 AS lvl, a.amount, NULL::text AS note
        FROM art a, lv
        UNION ALL
        SELECT a.Type, left(a.Acc_Code, lv.moein), 3, a.amount, CASE WHEN length(a.Acc_Code) = lv.moein THEN a.NOTE END
        FROM art a, lv WHERE length(a.Acc_Code) >= lv.moein
        UNION ALL
        SELECT a.Type, a.Acc_Code, 4, a.amount, a.NOTE
        FROM art a, lv WHERE length(a.Acc_Code) > lv.moein
    ), rows AS (
        SELECT p.Type, p.code, p.lvl, sum(p.amount) AS amount,
               CASE WHEN count(DISTINCT p.note) = 1 AND count(p.note) = count(*) THEN min(p.note) END AS note
        FROM parts p GROUP BY p.Type, p.code, p.lvl
    )
    SELECT (row_number() OVER (ORDER BY r.Type, r.code))::integer, r.Type, r.code::varchar(20), left(r.note, 240)::varchar(240),
           CASE WHEN r.lvl = 2 AND NOT r.Type THEN r.amount ELSE 0 END,
           CASE WHEN r.lvl = 2 AND r.Type THEN r.amount ELSE 0 END,
           CASE WHEN r.lvl = 3 THEN r.amount ELSE 0 END,
           CASE WHEN r.lvl = 4 THEN r.amount ELSE 0 END
    FROM rows r
    ORDER BY r.Type, r.code
$$;

-- The standard layout of vouchers of the first set.
CREATE OR REPLACE FUNCTION dbo._StandardLayout(Vouchers integer[])
RETURNS TABLE (RADIF integer, Type boolean, Acc_Code varchar(20), NOTE varchar(240), BEDEH numeric, BESTAN numeric,
               Moein numeric, Tafzil numeric)
LANGUAGE sql STABLE
AS $$ SELECT * FROM dbo._StandardLayout(Vouchers, 1) $$;

-- The fingerprint of a voucher's articles that a final voucher keeps (Fixed_Digest).
CREATE OR REPLACE FUNCTION dbo._VoucherDigest(Voucher integer)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT md5(coalesce(string_agg(s.ID || ':' || s.Acc_Code || ':' || s.Type || ':' || s.BEDEH || ':' || s.BESTAN, '|'
                                   ORDER BY s.ID), ''))
    FROM dbo.Sanad s WHERE s.Num = Voucher
$$;

-- Who finalises: the session's user's name, else the login.
CREATE OR REPLACE FUNCTION dbo._FinaliserName()
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT nullif(btrim(coalesce(u.User_Name, '') || ' ' || coalesce(u.User_famil, '')), '')
                     FROM dbo.Users u WHERE u.User_code = dbo.QX_SessionUserCode()), session_user::text)
$$;

-- Makes the voucher of the set whose key is Voucher (locked by the caller, balanced) final,
-- dated VoucherDate when one is given, with who finalised it and when; a voucher of the
-- first set also with its rows of the standard layout (EsSanad) and the fingerprint of its
-- articles.
CREATE OR REPLACE FUNCTION dbo._FinaliseSetVoucher(VoucherSet integer, Voucher integer, VoucherDate timestamp)
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t record := dbo._VoucherSet(VoucherSet);
BEGIN
    IF VoucherSet = 1 THEN
        PERFORM dbo._ApplyPendingTotals();   -- this transaction's articles left to its commit, first
        DELETE FROM dbo.EsSanad e WHERE e.Num = Voucher;
        INSERT INTO dbo.EsSanad (Num, RADIF, Type, Acc_Code, NOTE, BEDEH, BESTAN, Moein, Tafzil)
        SELECT Voucher, l.RADIF, l.Type, l.Acc_Code, l.NOTE, l.BEDEH, l.BESTAN, l.Moein, l.Tafzil
        FROM dbo._StandardLayout(ARRAY[Voucher]) l;
        UPDATE dbo.HeadS h SET Fixed_Digest = dbo._VoucherDigest(Voucher) WHERE h.A_Num = Voucher;
    END IF;
    EXECUTE format('UPDATE %s h SET Fiexd = true, Balance = true, User_Date = coalesce($2, h.User_Date), '
                   'User_FDate = dbo.pdate(coalesce($2, h.User_Date)), Locked_User = dbo._FinaliserName(), '
                   'Locked_Date = localtimestamp(0) WHERE h.A_Num = $1', t.Heads)
        USING Voucher, VoucherDate;
END $$;

-- The accounting voucher Voucher made final (dbo._FinaliseSetVoucher), for Sodore_Sanad and
-- the daily voucher.
CREATE OR REPLACE FUNCTION dbo._FinaliseVoucher(Voucher integer, VoucherDate timestamp)
RETURNS void
LANGUAGE sql
AS $$ SELECT dbo._FinaliseSetVoucher(1, Voucher, VoucherDate) $$;

-- Makes the open voucher of the set numbered M_Num final, dated S_Date (its own date when
-- not sent). Returns 1 finalised; -1 the voucher has no lines; -2 it is not balanced; -5
-- there is no such open voucher. The voucher is locked first, so that no line reaches it
-- meanwhile; the lines themselves decide, whatever form the totals triggers are in.
CREATE OR REPLACE FUNCTION dbo._FinaliseSet(VoucherSet integer, M_Num integer, S_Date timestamp)
RETURNS smallint
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t        record := dbo._VoucherSet(VoucherSet);
    key      integer;
    fixed    boolean;
    lines    bigint;
    balanced boolean;
BEGIN
    PERFORM dbo.RequireRight(t.ChangeRight);
    IF VoucherSet = 1 THEN
        PERFORM dbo._ApplyPendingTotals();   -- this transaction's own articles left to its commit, first
        PERFORM dbo._HoldVoucher((SELECT h.A_Num FROM dbo.HeadS h WHERE h.M_Num = _FinaliseSet.M_Num));
    END IF;
    EXECUTE format('SELECT h.A_Num, coalesce(h.Fiexd, true) FROM %s h WHERE h.M_Num = $1 FOR UPDATE', t.Heads)
        INTO key, fixed USING _FinaliseSet.M_Num;
    IF key IS NULL OR fixed THEN
        RETURN -5;
    END IF;
    EXECUTE format('SELECT count(*), coalesce(sum(s.BEDEH) = sum(s.BESTAN), true) FROM %s s WHERE s.Num = $1', t.Lines)
        INTO lines, balanced USING key;
    IF lines = 0 THEN
        RETURN -1;
    END IF;
    IF NOT balanced THEN
        RETURN -2;
    END IF;
    PERFORM dbo._FinaliseSetVoucher(VoucherSet, key, _FinaliseSet.S_Date);
    RETURN 1;
END $$;

-- Sodore_Sanad;1: makes the open voucher M_Num final (dbo._FinaliseSet on the accounting
-- vouchers). Mes: 1 finalised; -1 no articles; -2 not balanced; -5 no such open voucher.
CREATE OR REPLACE FUNCTION dbo.Sodore_Sanad(M_Num integer, S_Date timestamp DEFAULT NULL, INOUT Mes smallint DEFAULT 0)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    Mes := dbo._FinaliseSet(1, Sodore_Sanad.M_Num, Sodore_Sanad.S_Date);
END $$;

-- Makes the final voucher of the set numbered M_Num open again. Returns 1 open again (its
-- finaliser cleared; a first-set voucher's standard layout rows and fingerprint too); -2
-- (the first set) the accounts were closed by a closing voucher numbered after it; -3
-- there is no such final voucher; -4 it holds lines reconciled with the bank's statement
-- and Del_VB is false. With Del_VB true those lines are taken off the reconciled list
-- (Verified false, their document, bank details and note cleared).
CREATE OR REPLACE FUNCTION dbo._UnfinaliseSet(VoucherSet integer, M_Num integer, Del_VB boolean)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    t     record := dbo._VoucherSet(VoucherSet);
    key   integer;
    fixed boolean;
    held  boolean;
BEGIN
    PERFORM dbo.RequireRight('40020106');
    EXECUTE format('SELECT h.A_Num, coalesce(h.Fiexd, true) FROM %s h WHERE h.M_Num = $1 FOR UPDATE', t.Heads)
        INTO key, fixed USING _UnfinaliseSet.M_Num;
    IF key IS NULL OR NOT fixed THEN
        RETURN -3;
    END IF;
    IF VoucherSet = 1 AND EXISTS (SELECT 1 FROM dbo.Special_Voucher sv
                                  WHERE sv.S_Type = 'CloseAcc' AND sv.A_Num <> key AND sv.M_Num > _UnfinaliseSet.M_Num) THEN
        RETURN -2;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM dbo.D_VB v WHERE v.%s = $1 AND v.Verified)', t.BankVoucher)
        INTO held USING key;
    IF held THEN
        IF NOT coalesce(_UnfinaliseSet.Del_VB, false) THEN
            RETURN -4;
        END IF;
        -- Offered again whole: no document, no bank details (dbo._ResetBankOperations).
        EXECUTE format('SELECT dbo._ResetBankOperations(ARRAY(SELECT v.AutoId FROM dbo.D_VB v WHERE v.%s = $1 AND v.Verified))',
                       t.BankVoucher) USING key;
    END IF;
    IF VoucherSet = 1 THEN
        DELETE FROM dbo.EsSanad e WHERE e.Num = key;
        UPDATE dbo.HeadS h SET Fixed_Digest = NULL WHERE h.A_Num = key;
    END IF;
    EXECUTE format('UPDATE %s h SET Fiexd = false, Locked_User = NULL, Locked_Date = NULL WHERE h.A_Num = $1', t.Heads)
        USING key;
    RETURN 1;
END $$;

-- De_Sodore_Sanad;1: makes the final voucher M_Num open again (dbo._UnfinaliseSet on the
-- accounting vouchers). Msg: 1, -2, -3, -4; -1 (the standard layout could not be cleared)
-- is kept for the callers' table: the delete either happens or raises.
CREATE OR REPLACE FUNCTION dbo.De_Sodore_Sanad(M_Num integer, Del_VB boolean DEFAULT false, INOUT Msg integer DEFAULT 0)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    Msg := dbo._UnfinaliseSet(1, De_Sodore_Sanad.M_Num, De_Sodore_Sanad.Del_VB);
END $$;

-- Del_Sanad;1: deletes the voucher numbered Sanad_Nu with its manual articles. Returns 1
-- deleted; -1 there is no such voucher; -2 it holds an automatic or protected article
-- (only its operation's own cancellation removes that); -10 it is final, or it holds an
-- article reconciled with the bank's statement (which D_Sanad_Record refuses too). A
-- temporary closing voucher (registered 'tmp' in Special_Voucher) is the exception: it
-- goes whole, final or not, with its closing operation's articles and link, also for a
-- user who holds the balance sheet's right (301015) in place of the voucher delete right.
CREATE OR REPLACE FUNCTION dbo.Del_Sanad(Sanad_Nu integer)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    v     record;
    links bigint[];
BEGIN
    PERFORM dbo._HoldVoucher((SELECT h.A_Num FROM dbo.HeadS h WHERE h.M_Num = Del_Sanad.Sanad_Nu));
    SELECT h.A_Num, coalesce(h.Fiexd, true) AS fixed,
           coalesce((SELECT sv.S_Type = 'CloseAcc' AND sv.S_Type_Kind = 'tmp' FROM dbo.Special_Voucher sv
                     WHERE sv.A_Num = h.A_Num), false) AS tmpclose
    INTO v FROM dbo.HeadS h WHERE h.M_Num = Del_Sanad.Sanad_Nu FOR UPDATE;
    -- A temporary closing is undone by the balance sheet that made it, too.
    IF FOUND AND v.tmpclose THEN
        PERFORM dbo.RequireAnyRight(ARRAY['40020102', '301015']);
    ELSE
        PERFORM dbo.RequireRight('40020102');
    END IF;
    IF v.A_Num IS NULL THEN
        RETURN -1;
    END IF;
    IF NOT v.tmpclose THEN
        IF EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Num = v.A_Num AND (s.Auto_Create OR s.Edit_FLag)) THEN
            RETURN -2;
        END IF;
        IF v.fixed OR EXISTS (SELECT 1 FROM dbo.D_VB b WHERE b.Nu_A_Sanad = v.A_Num AND b.Verified) THEN
            RETURN -10;
        END IF;
    END IF;
    -- Opened first, so that the articles may go.
    UPDATE dbo.HeadS h SET Fiexd = false WHERE h.A_Num = v.A_Num AND coalesce(h.Fiexd, true);
    links := ARRAY(SELECT DISTINCT s.Act_Code FROM dbo.Sanad s WHERE s.Num = v.A_Num AND s.Act_Code IS NOT NULL
                   UNION SELECT sv.LinkId FROM dbo.Special_Voucher sv WHERE sv.A_Num = v.A_Num AND sv.LinkId IS NOT NULL);
    DELETE FROM dbo.D_VB b WHERE b.Nu_A_Sanad = v.A_Num;
    DELETE FROM dbo.Sanad s WHERE s.Num = v.A_Num;
    DELETE FROM dbo.EsSanad e WHERE e.Num = v.A_Num;
    DELETE FROM dbo.Special_Voucher sv WHERE sv.A_Num = v.A_Num;
    DELETE FROM dbo.LinkNumber l WHERE l.LinkId = ANY (links) AND l.DocKind = 'CLOSE'
        AND NOT EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Act_Code = l.LinkId);
    DELETE FROM dbo.HeadS h WHERE h.A_Num = v.A_Num;
    RETURN 1;
END $$;

-- The document headers that keep the voucher key of their operation's articles beside
-- their link: table, voucher-key column, link column. An area that adds a header adds its
-- row here; dbo._PresentVoucherKeyHolders passes over those not there yet.
CREATE OR REPLACE FUNCTION dbo._VoucherKeyHolders()
RETURNS TABLE (Tbl text, VoucherCol text, LinkCol text)
LANGUAGE sql IMMUTABLE
AS $$
    VALUES ('dbo.H_FO', 'S_A_Num', 'IdLinkNumber'), ('dbo.H_KH', 'S_A_Num', 'IdLinkNumber'),
           ('dbo.H_BFO', 'S_A_Num', 'IdLinkNumber'), ('dbo.H_BKH', 'S_A_Num', 'IdLinkNumber'),
           ('dbo.H_FS', 'H_FS_S_A_Num', 'IdLinkNumber'), ('dbo.H_Vajh', 'S_A_num', 'IdLinkNumber'),
           ('dbo.H_Csc', 'S_A_NUM', 'IdLinkNumber'), ('dbo.H_MF_H', 'S_A_Num', 'IdLinkNumber'),
           ('dbo.H_MF_R', 'S_A_Num', 'IdLinkNumber'), ('dbo.DirectInSanad', 'Sanad_A_Num', 'IdLinkNumber'),
           ('dbo.TGH_HGhest', 'HGh_Sanad_A_Num', 'IdLinkNumber'), ('dbo.TLo_HLoan', 'L_S_A_Num', 'IdLinkNumber'),
           ('dbo.CashierPeymant', 'Pay_NuSanad', 'IdLinkNumber'), ('dbo.Cheqe', 'CSC_S_A_Num', 'IdLinkNumber')
$$;

-- The headers of dbo._VoucherKeyHolders whose table and both columns are there.
CREATE OR REPLACE FUNCTION dbo._PresentVoucherKeyHolders()
RETURNS TABLE (Tbl text, VoucherCol text, LinkCol text)
LANGUAGE sql STABLE
AS $$
    SELECT k.Tbl, k.VoucherCol, k.LinkCol FROM dbo._VoucherKeyHolders() k
    WHERE to_regclass(k.Tbl) IS NOT NULL
      AND (SELECT count(*) FROM pg_catalog.pg_attribute a
           WHERE a.attrelid = to_regclass(k.Tbl) AND NOT a.attisdropped
             AND a.attname IN (lower(k.VoucherCol), lower(k.LinkCol))) = 2
$$;

-- Points the headers of the operations Links at the voucher Voucher.
CREATE OR REPLACE FUNCTION dbo._MoveVoucherKeys(Links bigint[], Voucher integer)
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    h record;
BEGIN
    IF coalesce(cardinality(Links), 0) = 0 THEN
        RETURN;
    END IF;
    FOR h IN SELECT * FROM dbo._PresentVoucherKeyHolders() LOOP
        EXECUTE format('UPDATE %s SET %s = $1 WHERE %s = ANY ($2)', h.Tbl, h.VoucherCol, h.LinkCol) USING Voucher, Links;
    END LOOP;
END $$;

-- The voucher a move or a copy writes into: the open voucher numbered Number, or, when
-- there is none and Build, a new one dated VoucherDate. Status 1 found or made, -1 final,
-- -2 missing, -3 it could not be made.
CREATE OR REPLACE FUNCTION dbo._DestinationVoucher(Number integer, Build boolean, VoucherDate timestamp,
                                                   OUT A_Num integer, OUT Status integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    fixed boolean;
BEGIN
    -- The articles come in at once: the voucher held alone before the voucher-making lock
    -- and its row.
    PERFORM dbo._HoldVoucher((SELECT h.A_Num FROM dbo.HeadS h WHERE h.M_Num = Number));
    PERFORM dbo._LockVoucherNumbers();
    SELECT h.A_Num, coalesce(h.Fiexd, true) INTO A_Num, fixed FROM dbo.HeadS h WHERE h.M_Num = Number FOR NO KEY UPDATE;
    IF FOUND THEN
        Status := CASE WHEN fixed THEN -1 ELSE 1 END;
        RETURN;
    END IF;
    IF NOT coalesce(Build, false) THEN
        Status := -2;
        RETURN;
    END IF;
    A_Num := dbo._NewVoucher(Number, VoucherDate);
    Status := CASE WHEN A_Num IS NULL THEN -3 ELSE 1 END;
END $$;

-- TransferSanad;1: moves every article of the voucher numbered SurcNum into the voucher
-- numbered DestNum (made, dated as the source, when missing and BuildDestIfNotExists).
-- The source stays, empty, until renumbering. The operations moved keep their documents'
-- voucher keys, and their bank operations their voucher. Returns 5 moved; -1 the source or
-- the destination is final; -2 the source (or, without BuildDestIfNotExists, the
-- destination) does not exist; -3 the destination could not be made; -4 a number below 1;
-- -5 the two numbers are one voucher.
CREATE OR REPLACE FUNCTION dbo.TransferSanad(SurcNum integer, DestNum integer, BuildDestIfNotExists boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    src  record;
    dest record;
BEGIN
    PERFORM dbo.RequireRight('40020102');
    IF TransferSanad.SurcNum < 1 OR TransferSanad.DestNum < 1 THEN
        RETURN -4;
    END IF;
    IF TransferSanad.SurcNum = TransferSanad.DestNum THEN
        RETURN -5;
    END IF;
    -- Both vouchers' articles move at once: held alone first, in key order, before the
    -- voucher-making lock and their rows.
    PERFORM dbo._HoldVouchers(ARRAY(SELECT h.A_Num FROM dbo.HeadS h
                                    WHERE h.M_Num IN (TransferSanad.SurcNum, TransferSanad.DestNum)));
    PERFORM dbo._LockVoucherNumbers();
    SELECT h.A_Num, coalesce(h.Fiexd, true) AS fixed, h.User_Date INTO src
    FROM dbo.HeadS h WHERE h.M_Num = TransferSanad.SurcNum FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF src.fixed THEN
        RETURN -1;
    END IF;
    SELECT * INTO dest FROM dbo._DestinationVoucher(TransferSanad.DestNum, TransferSanad.BuildDestIfNotExists, src.User_Date);
    IF dest.Status <> 1 THEN
        RETURN dest.Status;
    END IF;
    UPDATE dbo.Sanad s SET Num = dest.A_Num WHERE s.Num = src.A_Num;
    UPDATE dbo.D_VB v SET Nu_A_Sanad = dest.A_Num WHERE v.Nu_A_Sanad = src.A_Num;
    PERFORM dbo._MoveVoucherKeys(ARRAY(SELECT DISTINCT s.Act_Code FROM dbo.Sanad s
                                       WHERE s.Num = dest.A_Num AND s.Act_Code IS NOT NULL), dest.A_Num);
    RETURN 5;
END $$;

-- CopySanad;1: copies articles of the voucher numbered SurcNum into the voucher numbered
-- DestNum (made, dated as the source, when missing and BuildDestIfNotExists is 1). Which
-- articles: AutoCreateData NULL all, 1 the automatic ones, 0 the manual ones; SanadAllDate 1
-- every such article (the main window's copy of a whole voucher, right 400211), 0 only the
-- source's articles whose ID ArticleIds lists, in the list's order (the voucher window's
-- copy of the ticked articles, right 40020102; an empty or missing list copies nothing).
-- Copies are manual articles of their own: no link, not protected. Returns 5 copied; -1
-- the source or the destination is final; -2 the source (or, without building, the
-- destination) does not exist; -3 the destination could not be made; -4 a number below
-- 1; -6 source and destination are one number.
DROP FUNCTION IF EXISTS dbo.CopySanad(integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.CopySanad(SurcNum integer, DestNum integer, BuildDestIfNotExists integer DEFAULT 0,
                                         AutoCreateData integer DEFAULT NULL, SanadAllDate integer DEFAULT 1,
                                         ArticleIds bigint[] DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    src    record;
    dest   record;
    listed boolean := coalesce(CopySanad.SanadAllDate, 1) = 0;
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN listed THEN '40020102' ELSE '400211' END);
    IF CopySanad.SurcNum = CopySanad.DestNum THEN
        RETURN -6;
    END IF;
    IF CopySanad.SurcNum < 1 OR CopySanad.DestNum < 1 THEN
        RETURN -4;
    END IF;
    -- The copies come in at once: the destination held alone before the voucher-making lock.
    PERFORM dbo._HoldVoucher((SELECT h.A_Num FROM dbo.HeadS h WHERE h.M_Num = CopySanad.DestNum));
    PERFORM dbo._LockVoucherNumbers();
    SELECT h.A_Num, coalesce(h.Fiexd, true) AS fixed, h.User_Date INTO src FROM dbo.HeadS h WHERE h.M_Num = CopySanad.SurcNum;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF src.fixed THEN
        RETURN -1;
    END IF;
    SELECT * INTO dest FROM dbo._DestinationVoucher(CopySanad.DestNum, coalesce(CopySanad.BuildDestIfNotExists, 0) = 1,
                                                    src.User_Date);
    IF dest.Status <> 1 THEN
        RETURN dest.Status;
    END IF;
    INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, Auto_Create, Edit_FLag, Act_Code)
    SELECT dest.A_Num, s.Acc_Code, s.Type, s.BEDEH, s.BESTAN, s.NOTE, s.Comment, s.ExpenseCenter, false, false, NULL
    FROM dbo.Sanad s
    WHERE s.Num = src.A_Num
      AND (CopySanad.AutoCreateData IS NULL OR s.Auto_Create = (CopySanad.AutoCreateData = 1))
      AND (NOT listed OR s.ID = ANY (coalesce(CopySanad.ArticleIds, '{}')))
    ORDER BY CASE WHEN listed THEN array_position(CopySanad.ArticleIds, s.ID) END, s.ID;
    RETURN 5;
END $$;

-- SortSanad;1: deletes every voucher without articles (not the opening voucher nor a
-- special voucher), then numbers all vouchers above 0 again from the company's first
-- voucher number (1 when not set), in the order of their dates; vouchers of one date keep
-- the order of their old numbers, and a voucher without a date comes last.
CREATE OR REPLACE FUNCTION dbo.SortSanad()
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    first_num integer := greatest(coalesce((SELECT o.FirstSanadNum FROM dbo.Options o WHERE o.rowID = 1), 1), 1);
    low       integer;
BEGIN
    PERFORM dbo.RequireRight('400210');
    PERFORM dbo._LockVoucherNumbers();
    PERFORM 1 FROM dbo.HeadS h ORDER BY h.A_Num FOR UPDATE;
    DELETE FROM dbo.EsSanad e
    WHERE NOT EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Num = e.Num) AND e.Num <> -1
      AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher sv WHERE sv.A_Num = e.Num);
    DELETE FROM dbo.HeadS h
    WHERE h.A_Num <> -1 AND NOT EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Num = h.A_Num)
      AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher sv WHERE sv.A_Num = h.A_Num)
      AND NOT EXISTS (SELECT 1 FROM dbo.D_VB v WHERE v.Nu_A_Sanad = h.A_Num);
    -- Out of the way first (below every number in use), so that the unique number never
    -- meets itself halfway.
    low := least(coalesce((SELECT min(h.M_Num) FROM dbo.HeadS h), 0), 0) - 1;
    UPDATE dbo.HeadS h SET M_Num = low - t.rn
    FROM (SELECT x.A_Num, row_number() OVER (ORDER BY x.User_Date NULLS LAST, x.M_Num) AS rn
          FROM dbo.HeadS x WHERE x.M_Num > 0) t
    WHERE t.A_Num = h.A_Num;
    UPDATE dbo.HeadS h SET M_Num = first_num + (low - h.M_Num) - 1 WHERE h.M_Num < low;
    UPDATE dbo.Special_Voucher sv SET M_Num = h.M_Num FROM dbo.HeadS h WHERE h.A_Num = sv.A_Num AND sv.M_Num <> h.M_Num;
END $$;

-- Rep_Standard_Sanad;1: the standard layout of the chosen vouchers together (S_Num: their
-- keys idsanad), with the accounts' names.
CREATE OR REPLACE FUNCTION dbo.Rep_Standard_Sanad(S_Num dbo.sanadnumber[])
RETURNS TABLE (RADIF integer, Acc_Code varchar(20), Acc_Name text, NOTE varchar(240), BEDEH numeric, BESTAN numeric,
               Moein numeric, Tafzil numeric)
LANGUAGE sql STABLE
AS $$
    SELECT l.RADIF, l.Acc_Code, a.Acc_Name::text, l.NOTE, l.BEDEH, l.BESTAN, l.Moein, l.Tafzil
    FROM dbo._StandardLayout(ARRAY(SELECT DISTINCT (x).idsanad FROM unnest(S_Num) x)) l
    LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = l.Acc_Code
    ORDER BY l.RADIF
$$;

-- Makes the opening voucher (A_Num -1) when it is not there: numbered as the company's
-- first voucher (Options.FirstSanadNum, 1 when not set) or, when that number is taken,
-- the highest + 1; dated the first day of the Solar year of the earliest voucher (of today
-- when there is none); registered as 'OpenAcc'. Returns its M_Num.
CREATE OR REPLACE FUNCTION dbo._OpeningVoucher()
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    n integer;
    d timestamp;
BEGIN
    PERFORM dbo._LockVoucherNumbers();
    SELECT h.M_Num INTO n FROM dbo.HeadS h WHERE h.A_Num = -1;
    IF FOUND THEN
        RETURN n;
    END IF;
    n := greatest(coalesce((SELECT o.FirstSanadNum FROM dbo.Options o WHERE o.rowID = 1), 1), 1);
    IF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.M_Num = n) THEN
        n := (SELECT max(h.M_Num) FROM dbo.HeadS h) + 1;
    END IF;
    d := dbo.GDate(dbo.SolarStartOfYear(dbo.pdate(coalesce((SELECT min(h.User_Date) FROM dbo.HeadS h), localtimestamp))))::timestamp;
    INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, User_FDate, T_BEDEH, T_BESTAN, Balance, Fiexd)
    VALUES (-1, n, d, dbo.pdate(d), 0, 0, true, false);
    INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Date, S_Type) VALUES (-1, n, d, 'OpenAcc');
    RETURN n;
END $$;

-- CR_Heads_BeginYear;1: the opening voucher, made when it is not there (dbo._OpeningVoucher).
CREATE OR REPLACE FUNCTION dbo.CR_Heads_BeginYear()
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('40020502');
    RETURN dbo._OpeningVoucher();
END $$;
