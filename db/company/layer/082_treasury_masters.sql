-- Fiscal-year database: cash boxes, expense and income headings and bank accounts.
--
-- Each record has an account of its own in the chart, made with it by its procedure under
-- its heading of the posting-account map (AutoCode.Acc_Sandogh, Acc_Hazine, Acc_Daramad,
-- Acc_Bank_Jary) by the chart's rules (dbo._NewAccount, coded by dbo.Last_Code), renamed
-- with it and deleted with it. A bank's accounts are its rows of Bank_Acc
-- (dbo._DetailAccount, owner kind 'Bank'): the current account (Bank.B_Acc_Code) under
-- Acc_Bank_Jary and, where those headings are set, its in-collection and charge accounts
-- under Acc_Bank_InFlow and Acc_Bank_Hazineh. A cash box's or bank's opening balance is
-- posted into the opening voucher under its own link (OPEN_CASH, OPEN_BANK; the code is
-- the link's DocId, so codes are digits) against the one opening counter-account
-- (dbo._PostOpening).
--
-- Every procedure checks the user's right on the server first and runs as the objects'
-- owner (990_grants.sql); a refusal writes nothing. Names are compared in the form
-- dbo.FarsiFold gives (the keys IX_Sandogh, IX_Hazineh, IX_Daramad, IX_Bank); codes are
-- taken in the form dbo.CodeForm gives. A heading's name and description are written by
-- its screen directly (the statement triggers below ask for the change right).

-- The code proposed for a new bank ('Bank'), cash box ('Sandogh'), expense heading
-- ('Hazineh') or income heading ('Daramad'): the kind's first code ("1000", "2000",
-- "25000", "30000") while its table holds none, else the greatest code of digits, taken by
-- its numeric value, plus one, whatever the user sees. The keys stay the guard.
CREATE OR REPLACE FUNCTION dbo.NextTreasuryCode(Kind text)
RETURNS text
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
DECLARE
    top numeric;
BEGIN
    CASE lower(btrim(Kind))
    WHEN 'bank' THEN
        SELECT max(b.B_Code::numeric) INTO top FROM dbo.Bank b WHERE b.B_Code ~ '^[0-9]+$';
        RETURN coalesce((top + 1)::text, '1000');
    WHEN 'sandogh' THEN
        SELECT max(s.S_Code::numeric) INTO top FROM dbo.Sandogh s WHERE s.S_Code ~ '^[0-9]+$';
        RETURN coalesce((top + 1)::text, '2000');
    WHEN 'hazineh' THEN
        SELECT max(h.H_Code::numeric) INTO top FROM dbo.Hazineh h WHERE btrim(h.H_Code) ~ '^[0-9]+$';
        RETURN coalesce((top + 1)::text, '25000');
    WHEN 'daramad' THEN
        SELECT max(d.D_Code::numeric) INTO top FROM dbo.Daramad d WHERE btrim(d.D_Code) ~ '^[0-9]+$';
        RETURN coalesce((top + 1)::text, '30000');
    ELSE
        RAISE EXCEPTION 'no codes are proposed for %', Kind USING ERRCODE = 'invalid_parameter_value';
    END CASE;
END $$;

-- A record's code in its stored form: digits after dbo.CodeForm, at most six; anything
-- else is a wrong argument (the screens propose digits only).
CREATE OR REPLACE FUNCTION dbo._TreasuryCode(Code text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE
AS $$ #variable_conflict use_variable
DECLARE
    c text := dbo.CodeForm(Code);
BEGIN
    IF coalesce(c, '') !~ '^[0-9]{1,6}$' THEN
        RAISE EXCEPTION 'a code here is one to six digits: %', coalesce(Code, 'NULL') USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN c;
END $$;

-- A record's own account under a heading: the next code under it (dbo.Last_Code) made by
-- dbo._NewAccount's rules and named as the record. NULL when the heading cannot take it.
CREATE OR REPLACE FUNCTION dbo._RecordAccount(Heading text, Name text)
RETURNS text
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    acc text;
BEGIN
    PERFORM 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = Heading FOR UPDATE;
    acc := dbo.Last_Code(Heading);
    IF acc IS NULL OR dbo._NewAccount(acc, Name, 0, 0, false, false, NULL, NULL) <> 0 THEN
        RETURN NULL;
    END IF;
    RETURN acc;
END $$;

-- Renames the accounts of a record after its own name changed.
CREATE OR REPLACE FUNCTION dbo._RenameAccounts(Accs text[], Name text)
RETURNS void
LANGUAGE sql
AS $$
    UPDATE dbo.Accounting_Code a SET Acc_Name = dbo.AccIndentedName(btrim(Name), a.Acc_Level)
    WHERE a.Acc_Code = ANY (Accs) AND a.Acc_Name IS DISTINCT FROM dbo.AccIndentedName(btrim(Name), a.Acc_Level)
$$;

-- New_Sandogh;1: a cash box, its account under AutoCode.Acc_Sandogh and its opening balance.
-- Status: 1 created; -1 an opening balance while the opening voucher is final; -2 an
-- opening balance without the opening counter-account; -3 the code is taken; -4 the name
-- is taken; -5 the heading is not set; -10 its account could not be made (the heading
-- takes no child, carries voucher lines or has no free code). A negative opening balance
-- and an empty name are wrong arguments.
CREATE OR REPLACE FUNCTION dbo.New_Sandogh(S_CODE text, S_NAME text, S_NOTE text DEFAULT NULL,
                                           S_BYMOJODY dbo.money4 DEFAULT 0, S_L_BALANCE dbo.money4 DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code    text;
    name    text := btrim(S_NAME);
    opening dbo.money4 := coalesce(S_BYMOJODY, 0);
    head    text;
    acc     text;
    st      integer;
BEGIN
    PERFORM dbo.RequireRight('201201');
    code := dbo._TreasuryCode(S_CODE);
    IF coalesce(name, '') = '' OR opening < 0 THEN
        RAISE EXCEPTION 'a cash box has a name and an opening balance that is not negative' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Sandogh s WHERE s.S_Code = code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Sandogh s WHERE dbo.FarsiFold(s.S_Name) = dbo.FarsiFold(name)) THEN
        RETURN -4;
    END IF;
    SELECT nullif(btrim(c.Acc_Sandogh), '') INTO head FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1;
    IF head IS NULL THEN
        RETURN -5;
    END IF;
    IF opening > 0 THEN
        IF (SELECT x.Acc FROM dbo._OpeningCounterAccount() x) IS NULL THEN
            RETURN -2;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = -1 AND coalesce(h.Fiexd, true)) THEN
            RETURN -1;
        END IF;
    END IF;
    BEGIN
        acc := dbo._RecordAccount(head, name);
        IF acc IS NULL THEN
            RAISE EXCEPTION USING ERRCODE = 'QX010';
        END IF;
        INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Note, S_BYMojody, S_Acc_Code)
        VALUES (code, name, nullif(btrim(S_NOTE), ''), opening, acc);
        st := dbo._PostOpening('OPEN_CASH', code, name, acc, opening, false);
        IF st <> 1 THEN
            RAISE EXCEPTION USING ERRCODE = 'QX01' || (-st)::text;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX010' THEN RETURN -10;
        WHEN SQLSTATE 'QX011' THEN RETURN -1;
        WHEN SQLSTATE 'QX012' THEN RETURN -2;
        WHEN SQLSTATE 'QX013' THEN RETURN -10;
    END;
    RETURN 1;
END $$;

-- Edit_Sandogh;1: a cash box's name, description and opening balance (its code and account
-- stay; the account is renamed with it). A changed balance is taken off the opening voucher
-- and posted again under the same link. Status: 1 changed; -1 the balance changes while
-- its articles or the opening voucher are final; -2 a balance without the opening
-- counter-account; -3 no such cash box; -4 the name is taken; -10 the balance could not
-- be posted.
CREATE OR REPLACE FUNCTION dbo.Edit_Sandogh(O_S_Code text, N_S_Name text, N_S_Note text DEFAULT '',
                                            N_S_BYMojody dbo.money4 DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code    text := dbo.CodeForm(O_S_Code);
    name    text := btrim(N_S_Name);
    opening dbo.money4 := coalesce(N_S_BYMojody, 0);
    cur     record;
    st      integer;
BEGIN
    PERFORM dbo.RequireRight('201202');
    IF coalesce(name, '') = '' OR opening < 0 THEN
        RAISE EXCEPTION 'a cash box has a name and an opening balance that is not negative' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO cur FROM dbo.Sandogh s WHERE s.S_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Sandogh s WHERE dbo.FarsiFold(s.S_Name) = dbo.FarsiFold(name) AND s.S_Code <> code) THEN
        RETURN -4;
    END IF;
    BEGIN
        UPDATE dbo.Sandogh s SET S_Name = name, S_Note = coalesce(btrim(N_S_Note), ''), S_BYMojody = opening
        WHERE s.S_Code = code;
        PERFORM dbo._RenameAccounts(ARRAY[cur.S_Acc_Code], name);
        IF opening <> cur.S_BYMojody THEN
            st := dbo._PostOpening('OPEN_CASH', code, name, cur.S_Acc_Code, opening, false);
            IF st <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX01' || (-st)::text;
            END IF;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX011' THEN RETURN -1;
        WHEN SQLSTATE 'QX012' THEN RETURN -2;
        WHEN SQLSTATE 'QX013' THEN RETURN -10;
    END;
    RETURN 1;
END $$;

-- del_Sandogh;1: a cash box with its opening balance, its link and its account. Status: 1
-- deleted; -1 its account carries voucher lines besides its opening balance; -2 its
-- opening balance lies in a final voucher; -3 a shareholder's share is kept there
-- (SahamDaran.Variz_Sahm_Be); -4 it pays the invoices' expenses (AutoHesab.Acc_Tarafe_H_FO,
-- Acc_Tarafe_H_KH); -5 no such cash box.
CREATE OR REPLACE FUNCTION dbo.del_Sandogh(S_CODE text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := dbo.CodeForm(S_CODE);
    acc  text;
    link bigint;
BEGIN
    PERFORM dbo.RequireRight('201203');
    SELECT s.S_Acc_Code INTO acc FROM dbo.Sandogh s WHERE s.S_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    link := dbo._OpeningLink('OPEN_CASH', code);
    IF acc IS NOT NULL AND dbo._AccountHasLines(acc, link) THEN
        RETURN -1;
    END IF;
    IF acc IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.SahamDaran h WHERE h.Variz_Sahm_Be = acc) THEN
        RETURN -3;
    END IF;
    IF acc IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.AutoHesab h WHERE acc IN (h.Acc_Tarafe_H_FO, h.Acc_Tarafe_H_KH)) THEN
        RETURN -4;
    END IF;
    IF link IS NOT NULL THEN
        IF dbo._Unpost(link) = -2 THEN
            RETURN -2;
        END IF;
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = link;
    END IF;
    DELETE FROM dbo.Sandogh s WHERE s.S_Code = code;
    DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Code = acc;
    RETURN 1;
END $$;

-- The two kinds of heading: their table, column prefix, heading of the map and rights.
CREATE OR REPLACE FUNCTION dbo._HeadingKind(Kind text, OUT Tbl text, OUT Px text, OUT MapCol text,
                                            OUT NewRight text, OUT DelRight text)
LANGUAGE sql IMMUTABLE
AS $$
    SELECT r.t, r.p, r.m, r.n, r.d
    FROM (VALUES ('hazineh', 'dbo.Hazineh', 'H', 'Acc_Hazine', '201401', '201403'),
                 ('daramad', 'dbo.Daramad', 'D', 'Acc_Daramad', '201301', '201303')) r(k, t, p, m, n, d)
    WHERE r.k = lower(btrim(Kind))
$$;

-- An expense or income heading and its account. Status as New_Hazineh;1.
CREATE OR REPLACE FUNCTION dbo._NewHeading(Kind text, Code text, Name text, Note text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    k    record;
    c    text;
    nm   text := btrim(Name);
    head text;
    acc  text;
    hit  boolean;
BEGIN
    SELECT * INTO k FROM dbo._HeadingKind(Kind);
    PERFORM dbo.RequireRight(k.NewRight);
    c := dbo._TreasuryCode(Code);
    IF coalesce(nm, '') = '' THEN
        RAISE EXCEPTION 'a heading has a name' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE btrim(%s_Code) = $1)', k.Tbl, k.Px) INTO hit USING c;
    IF hit THEN
        RETURN -3;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE dbo.FarsiFold(%s_Name) = dbo.FarsiFold($1))', k.Tbl, k.Px)
        INTO hit USING nm;
    IF hit THEN
        RETURN -4;
    END IF;
    EXECUTE format('SELECT nullif(btrim(%s), '''') FROM dbo.AutoCode ORDER BY R_ID LIMIT 1', k.MapCol) INTO head;
    IF head IS NULL THEN
        RETURN -5;
    END IF;
    acc := dbo._RecordAccount(head, nm);
    IF acc IS NULL THEN
        RETURN -10;
    END IF;
    EXECUTE format('INSERT INTO %s (%2$s_Code, %2$s_Name, %2$s_Note, %2$s_Acc_Code) VALUES ($1, $2, $3, $4)', k.Tbl, k.Px)
        USING c, nm, nullif(btrim(Note), ''), acc;
    RETURN 1;
END $$;

-- A heading with its account. Status as del_Hazineh;1.
CREATE OR REPLACE FUNCTION dbo._DelHeading(Kind text, Code text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    k   record;
    c   text := dbo.CodeForm(Code);
    acc text;
    n   integer;
BEGIN
    SELECT * INTO k FROM dbo._HeadingKind(Kind);
    PERFORM dbo.RequireRight(k.DelRight);
    EXECUTE format('SELECT %2$s_Acc_Code FROM %1$s WHERE btrim(%2$s_Code) = $1 FOR UPDATE', k.Tbl, k.Px) INTO acc USING c;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
        RETURN -5;
    END IF;
    IF acc IS NOT NULL AND dbo._AccountHasLines(acc) THEN
        RETURN -1;
    END IF;
    IF acc IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.OU o WHERE o.OU_AccCode = acc) THEN
        RETURN -2;
    END IF;
    EXECUTE format('DELETE FROM %1$s WHERE btrim(%2$s_Code) = $1', k.Tbl, k.Px) USING c;
    DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Code = acc;
    RETURN 1;
END $$;

-- New_Hazineh;1, New_Daramad;1: an expense or income heading and its account under
-- AutoCode.Acc_Hazine or Acc_Daramad. Status: 1 created; -3 the code is taken; -4 the
-- name is taken; -5 the heading of the map is not set; -10 the account could not be made.
CREATE OR REPLACE FUNCTION dbo.New_Hazineh(H_CODE text, H_NAME text, H_NOTE text DEFAULT NULL,
                                           H_L_BALANCE dbo.money4 DEFAULT NULL)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._NewHeading('hazineh', H_CODE, H_NAME, H_NOTE) $$;

CREATE OR REPLACE FUNCTION dbo.New_Daramad(D_CODE text, D_NAME text, D_NOTE text DEFAULT NULL,
                                           D_L_BALANCE dbo.money4 DEFAULT NULL)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._NewHeading('daramad', D_CODE, D_NAME, D_NOTE) $$;

-- del_Hazineh;1, del_Daramad;1: a heading with its account. Status: 1 deleted; -1 its
-- account carries voucher lines; -2 an invoice addition or deduction books on it (OU);
-- -5 no such heading.
CREATE OR REPLACE FUNCTION dbo.del_Hazineh(H_CODE text)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._DelHeading('hazineh', H_CODE) $$;

CREATE OR REPLACE FUNCTION dbo.del_Daramad(D_CODE text)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo._DelHeading('daramad', D_CODE) $$;

-- The screens write a heading's name and description directly: the statement trigger asks
-- for the change right (dbo.TS_CostCentre_Edit), and a renamed heading renames its account.
CREATE OR REPLACE TRIGGER TS_Hazineh_Edit
    BEFORE UPDATE ON dbo.Hazineh
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('201402');
CREATE OR REPLACE TRIGGER TS_Daramad_Edit
    BEFORE UPDATE ON dbo.Daramad
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('201302');

CREATE OR REPLACE FUNCTION dbo.TA_Heading_Rename()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF TG_TABLE_NAME = 'hazineh' THEN
        PERFORM dbo._RenameAccounts(ARRAY[NEW.H_Acc_Code::text], NEW.H_Name);
    ELSE
        PERFORM dbo._RenameAccounts(ARRAY[NEW.D_Acc_Code::text], NEW.D_Name);
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TA_Hazineh_Rename
    AFTER UPDATE OF H_Name ON dbo.Hazineh
    FOR EACH ROW WHEN (OLD.H_Name IS DISTINCT FROM NEW.H_Name) EXECUTE FUNCTION dbo.TA_Heading_Rename();
CREATE OR REPLACE TRIGGER TA_Daramad_Rename
    AFTER UPDATE OF D_Name ON dbo.Daramad
    FOR EACH ROW WHEN (OLD.D_Name IS DISTINCT FROM NEW.D_Name) EXECUTE FUNCTION dbo.TA_Heading_Rename();

-- The headings of a bank's accounts in the map: current, in collection, charges.
CREATE OR REPLACE FUNCTION dbo._BankHeadings(OUT Jary text, OUT InFlow text, OUT Charges text)
LANGUAGE sql STABLE
AS $$
    SELECT nullif(btrim(c.Acc_Bank_Jary), ''), nullif(btrim(c.Acc_Bank_InFlow), ''), nullif(btrim(c.Acc_Bank_Hazineh), '')
    FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1
$$;

-- New_Bank;1: a bank account, its accounts (Bank_Acc: under Acc_Bank_Jary, the bank's own
-- B_Acc_Code, and under Acc_Bank_InFlow and Acc_Bank_Hazineh where set) and its opening
-- balance. Texts are trimmed, empty ones stored as NULL. Status: 1 created; -1 an opening
-- balance while the opening voucher is final; -2 an opening balance without the opening
-- counter-account; -3 the code is taken; -4 a bank of that name, branch and account
-- number exists; -5 Acc_Bank_Jary is not set; -6 the card number, -7 the Sheba number
-- belongs to another bank; -8 a heading carries voucher lines or takes no child; -10 an
-- account could not be made (no free code). Name, branch and account number are required.
CREATE OR REPLACE FUNCTION dbo.New_Bank(B_CODE text, B_NAME text, B_SHOBE text, B_JARY text, B_NOTE text DEFAULT NULL,
                                        B_TEL text DEFAULT NULL, B_FAX text DEFAULT NULL, B_ADD text DEFAULT NULL,
                                        B_BYMOJODY dbo.money4 DEFAULT 0, B_L_BALANCE dbo.money4 DEFAULT NULL,
                                        B_NuCard text DEFAULT NULL, B_NuIBAN text DEFAULT NULL,
                                        B_Active integer DEFAULT 1)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code    text;
    name    text := btrim(B_NAME);
    shobe   text := btrim(B_SHOBE);
    jary    text := btrim(B_JARY);
    card    text := nullif(btrim(B_NuCard), '');
    iban    text := nullif(btrim(B_NuIBAN), '');
    opening dbo.money4 := coalesce(B_BYMOJODY, 0);
    h       record;
    acc     text;
    head    text;
    st      integer;
BEGIN
    PERFORM dbo.RequireRight('201101');
    code := dbo._TreasuryCode(B_CODE);
    IF coalesce(name, '') = '' OR coalesce(shobe, '') = '' OR coalesce(jary, '') = '' OR opening < 0 THEN
        RAISE EXCEPTION 'a bank account has a name, a branch and an account number, and no negative opening balance'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code = code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Bank b WHERE dbo.FarsiFold(b.B_Name) = dbo.FarsiFold(name)
                                          AND dbo.FarsiFold(b.B_Shobe) = dbo.FarsiFold(shobe) AND b.B_Jary = jary) THEN
        RETURN -4;
    END IF;
    IF card IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_NUCard = card) THEN
        RETURN -6;
    END IF;
    IF iban IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_NUIBAN = iban) THEN
        RETURN -7;
    END IF;
    SELECT * INTO h FROM dbo._BankHeadings();
    IF h.Jary IS NULL THEN
        RETURN -5;
    END IF;
    FOREACH head IN ARRAY ARRAY[h.Jary, h.InFlow, h.Charges] LOOP
        IF head IS NOT NULL AND (dbo._AccountHasLines(head)
                                 OR NOT coalesce((SELECT a.Can_Child FROM dbo.Accounting_Code a WHERE a.Acc_Code = head), false)) THEN
            RETURN -8;
        END IF;
    END LOOP;
    IF opening > 0 THEN
        IF (SELECT x.Acc FROM dbo._OpeningCounterAccount() x) IS NULL THEN
            RETURN -2;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.HeadS s WHERE s.A_Num = -1 AND coalesce(s.Fiexd, true)) THEN
            RETURN -1;
        END IF;
    END IF;
    BEGIN
        INSERT INTO dbo.Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Tel, B_Fax, B_Add, B_Note, B_NUCard, B_NUIBAN,
                              B_BYMojody, B_Active)
        VALUES (code, name, shobe, jary, nullif(btrim(B_TEL), ''), nullif(btrim(B_FAX), ''), nullif(btrim(B_ADD), ''),
                nullif(btrim(B_NOTE), ''), card, iban, opening, coalesce(B_Active, 1) <> 0);
        acc := dbo._DetailAccount(h.Jary, 'Bank', code, name, true);
        IF acc IS NULL
           OR (h.InFlow IS NOT NULL AND dbo._DetailAccount(h.InFlow, 'Bank', code, name, true) IS NULL)
           OR (h.Charges IS NOT NULL AND dbo._DetailAccount(h.Charges, 'Bank', code, name, true) IS NULL) THEN
            RAISE EXCEPTION USING ERRCODE = 'QX010';
        END IF;
        UPDATE dbo.Bank b SET B_Acc_Code = acc WHERE b.B_Code = code;
        st := dbo._PostOpening('OPEN_BANK', code, name, acc, opening, false);
        IF st <> 1 THEN
            RAISE EXCEPTION USING ERRCODE = 'QX01' || (-st)::text;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX010' THEN RETURN -10;
        WHEN SQLSTATE 'QX011' THEN RETURN -1;
        WHEN SQLSTATE 'QX012' THEN RETURN -2;
        WHEN SQLSTATE 'QX013' THEN RETURN -10;
    END;
    RETURN 1;
END $$;

-- Edit_Bank;1: a bank account's own columns (its code and accounts stay; the accounts are
-- renamed with it) and its opening balance (taken off and posted again under its link).
-- Return_Value: 1 changed; -1 the balance changes while its articles or the opening
-- voucher are final; -2 a balance without the opening counter-account; -3 no such bank;
-- -4 name, branch and account number belong to another bank; -6 the card number, -7 the
-- Sheba number belongs to another bank; -11 made inactive while its account has a
-- balance; -12 made inactive while a paid cheque drawn on it is not cleared (state 7);
-- -13 its account number changes while paid cheques are drawn on it; -14 made inactive
-- while a shareholder's share is kept there; -10 the balance could not be posted.
CREATE OR REPLACE FUNCTION dbo.Edit_Bank(B_Code text, N_B_Name text, N_B_Shobe text, N_B_Jary text,
                                         N_B_Tel text DEFAULT NULL, N_B_Fax text DEFAULT NULL,
                                         N_B_Add text DEFAULT NULL, N_B_Note text DEFAULT NULL,
                                         N_B_BYMojody dbo.money4 DEFAULT 0, N_B_L_Balance dbo.money4 DEFAULT 0,
                                         N_B_NuCard text DEFAULT NULL, N_B_NuIBAN text DEFAULT NULL,
                                         N_B_Active integer DEFAULT 1, OUT Return_Value integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code    text := dbo.CodeForm(Edit_Bank.B_Code);
    name    text := btrim(N_B_Name);
    shobe   text := btrim(N_B_Shobe);
    jary    text := btrim(N_B_Jary);
    card    text := nullif(btrim(N_B_NuCard), '');
    iban    text := nullif(btrim(N_B_NuIBAN), '');
    opening dbo.money4 := coalesce(N_B_BYMojody, 0);
    active  boolean := coalesce(N_B_Active, 1) <> 0;
    cur     record;
    st      integer;
BEGIN
    PERFORM dbo.RequireRight('201102');
    IF coalesce(name, '') = '' OR coalesce(shobe, '') = '' OR coalesce(jary, '') = '' OR opening < 0 THEN
        RAISE EXCEPTION 'a bank account has a name, a branch and an account number, and no negative opening balance'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO cur FROM dbo.Bank b WHERE b.B_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        Return_Value := -3;
        RETURN;
    END IF;
    Return_Value := CASE
        WHEN EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code <> code AND dbo.FarsiFold(b.B_Name) = dbo.FarsiFold(name)
                     AND dbo.FarsiFold(b.B_Shobe) = dbo.FarsiFold(shobe) AND b.B_Jary = jary) THEN -4
        WHEN card IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code <> code AND b.B_NUCard = card) THEN -6
        WHEN iban IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code <> code AND b.B_NUIBAN = iban) THEN -7
        WHEN cur.B_Active AND NOT active
             AND EXISTS (SELECT 1 FROM dbo.SahamDaran s WHERE s.Variz_Sahm_Be = cur.B_Acc_Code) THEN -14
        WHEN cur.B_Active AND NOT active
             AND EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = cur.B_Acc_Code AND a.Bedeh <> a.Bestan) THEN -11
        WHEN cur.B_Active AND NOT active
             AND EXISTS (SELECT 1 FROM dbo.Cheqe c WHERE c.Ch_P_AccBank = cur.B_Acc_Code AND c.Ch_Type = '1'
                         AND c.Ch_IsLastStatus AND c.Ch_Status = 7) THEN -12
        WHEN jary IS DISTINCT FROM cur.B_Jary
             AND EXISTS (SELECT 1 FROM dbo.Cheqe c WHERE c.Ch_P_AccBank = cur.B_Acc_Code AND c.Ch_Type = '1') THEN -13
        ELSE 1
    END;
    IF Return_Value <> 1 THEN
        RETURN;
    END IF;
    BEGIN
        UPDATE dbo.Bank b SET B_Name = name, B_Shobe = shobe, B_Jary = jary, B_Tel = nullif(N_B_Tel, ''),
                              B_Fax = nullif(N_B_Fax, ''), B_Add = nullif(N_B_Add, ''), B_Note = nullif(btrim(N_B_Note), ''),
                              B_NUCard = card, B_NUIBAN = iban, B_BYMojody = opening, B_Active = active
        WHERE b.B_Code = code;
        PERFORM dbo._RenameAccounts(ARRAY(SELECT x.Acc_Code::text FROM dbo.Bank_Acc x WHERE x.B_Code = code)
                                    || cur.B_Acc_Code::text, name);
        IF opening <> cur.B_BYMojody THEN
            st := dbo._PostOpening('OPEN_BANK', code, name, cur.B_Acc_Code, opening, false);
            IF st <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX01' || (-st)::text;
            END IF;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX011' THEN Return_Value := -1;
        WHEN SQLSTATE 'QX012' THEN Return_Value := -2;
        WHEN SQLSTATE 'QX013' THEN Return_Value := -10;
    END;
END $$;

-- del_Bank;1: a bank account with its accounts, its opening balance and link, its store
-- cash box (CashSandogh) and its gateways and instruments. Status: 1 deleted; -1 its own
-- account carries voucher lines besides its opening balance, or its store cash box is in
-- use (dbo._CashSandoghInUse); -2 paid cheques are drawn on it; -3 its opening balance
-- lies in a final voucher; -4 a shareholder's share is kept there (SahamDaran.Variz_Sahm_Be);
-- -5 no such bank. Its further accounts (Bank_Acc) leave the chart unless they carry lines.
-- Cheque books and cheque print layouts keep the bank (their keys refuse the delete).
CREATE OR REPLACE FUNCTION dbo.del_Bank(B_CODE text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := dbo.CodeForm(B_CODE);
    acc  text;
    accs text[];
    link bigint;
BEGIN
    PERFORM dbo.RequireRight('201103');
    SELECT b.B_Acc_Code INTO acc FROM dbo.Bank b WHERE b.B_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    link := dbo._OpeningLink('OPEN_BANK', code);
    IF acc IS NOT NULL AND (dbo._AccountHasLines(acc, link) OR dbo._CashSandoghInUse(acc)) THEN
        RETURN -1;
    END IF;
    IF acc IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Cheqe c WHERE c.Ch_P_AccBank = acc AND c.Ch_Type = '1') THEN
        RETURN -2;
    END IF;
    IF acc IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.SahamDaran h WHERE h.Variz_Sahm_Be = acc) THEN
        RETURN -4;
    END IF;
    IF link IS NOT NULL THEN
        IF dbo._Unpost(link) = -2 THEN
            RETURN -3;
        END IF;
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = link;
    END IF;
    accs := ARRAY(SELECT x.Acc_Code::text FROM dbo.Bank_Acc x WHERE x.B_Code = code);
    IF acc IS NOT NULL AND NOT acc = ANY (accs) THEN
        accs := accs || acc;
    END IF;
    DELETE FROM dbo.CashSandogh c WHERE c.Cs_AccCode = acc;
    DELETE FROM dbo.Bank_EPayment e WHERE e.B_Code = code;
    DELETE FROM dbo.Bank_Terminal t WHERE t.B_Code = code;
    DELETE FROM dbo.Bank_Acc x WHERE x.B_Code = code;
    DELETE FROM dbo.Bank b WHERE b.B_Code = code;
    DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Code = ANY (accs) AND NOT dbo._AccountHasLines(a.Acc_Code);
    RETURN 1;
END $$;

-- The reconciliation ticks of listed voucher lines, in one statement: RecVerify of each
-- line of Ids set to its value in Vals (the same length), also on a final voucher; lines
-- of other accounts are left alone. S_Type names the voucher set whose lines the ids are
-- (1 Sanad, 2 Sanad2: a tick of the second set never lands on a first-set line of the same
-- id). Kind names the screen and so the right and the lines:
--   NULL or ''     a statement of a record's account, that account's lines only, behind the
--                  reconciliation right of the account's kind: a bank account's 201106, a
--                  cash box's 201205, an
--                  income heading's 201305, an expense heading's 201405, a party's (the
--                  party statement's ticks) 30110101 (an account of no such record is a
--                  wrong argument);
--   'DaftarHesab'  the account book at the detail level: the lines of the account and the
--                  accounts under it, behind the bank reconciliation right 201106.
-- Returns the number of lines changed.
CREATE OR REPLACE FUNCTION dbo.Set_RecVerify(AccCode text, Ids bigint[], Vals boolean[], S_Type integer, Kind text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    acc   text := btrim(coalesce(AccCode, ''));
    k     text := nullif(btrim(coalesce(Kind, '')), '');
    book  boolean := false;
    need  text;
    n     integer;
BEGIN
    IF cardinality(coalesce(Ids, '{}')) <> cardinality(coalesce(Vals, '{}')) THEN
        RAISE EXCEPTION 'every line needs its value' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF k IS NULL THEN
        need := CASE
            WHEN EXISTS (SELECT 1 FROM dbo.Sandogh s WHERE s.S_Acc_Code = acc) THEN '201205'
            WHEN EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Acc_Code = acc) THEN '201106'
            WHEN EXISTS (SELECT 1 FROM dbo.Daramad d WHERE d.D_Acc_Code = acc) THEN '201305'
            WHEN EXISTS (SELECT 1 FROM dbo.Hazineh h WHERE h.H_Acc_Code = acc) THEN '201405'
            WHEN EXISTS (SELECT 1 FROM dbo.Guys_Acc g WHERE g.Acc_Code = acc) THEN '30110101'
        END;
        IF need IS NULL THEN
            RAISE EXCEPTION 'the account % is no cash box''s, heading''s or party''s', acc USING ERRCODE = 'invalid_parameter_value';
        END IF;
    ELSIF k = 'DaftarHesab' THEN
        need := '201106';
        book := true;
    ELSE
        RAISE EXCEPTION 'unknown reconciliation kind %', k USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF acc = '' THEN
        RAISE EXCEPTION 'no account given' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(need);
    IF coalesce(S_Type, 1) = 2 THEN
        UPDATE dbo.Sanad2 s SET RecVerify = coalesce(v.val, false)
        FROM unnest(Ids, Vals) v(id, val)
        WHERE s.ID = v.id AND CASE WHEN book THEN left(s.Acc_Code, length(acc)) = acc ELSE s.Acc_Code = acc END
          AND s.RecVerify IS DISTINCT FROM coalesce(v.val, false);
    ELSE
        UPDATE dbo.Sanad s SET RecVerify = coalesce(v.val, false)
        FROM unnest(Ids, Vals) v(id, val)
        WHERE s.ID = v.id AND CASE WHEN book THEN left(s.Acc_Code, length(acc)) = acc ELSE s.Acc_Code = acc END
          AND s.RecVerify IS DISTINCT FROM coalesce(v.val, false);
    END IF;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- One value for every line of a record's statement (the first set).
CREATE OR REPLACE FUNCTION dbo.Set_RecVerify(AccCode text, Ids bigint[], Value boolean)
RETURNS integer
LANGUAGE sql
AS $$ SELECT dbo.Set_RecVerify(AccCode, Ids, array_fill(coalesce(Value, false), ARRAY[cardinality(coalesce(Ids, '{}'))]), 1, NULL) $$;
