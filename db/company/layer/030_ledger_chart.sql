-- Fiscal-year database: the chart of accounts. How the rows are kept, the level views,
-- creating and deleting an account, the next free code under a heading, and the detail
-- account of a record (a party, a bank, a goods item, ...) under a heading.
--
-- What the database keeps for every row, whoever writes it (the procedures below, the
-- rename of the chart window, company creation, a migration):
--   Acc_Level and P_Code  from the code's length: the level whose Lvl_Len it is, and the
--                         first Parent_len characters ('0' for a group), when not given;
--   Can_Child             always true for groups and general accounts (levels 1 and 2),
--                         always false for detail accounts (level 4 and deeper), as given
--                         for a subsidiary account;
--   Has_Child             whether any row names the account as its parent, after every
--                         insert and delete (and a changed parent);
--   the name's indentation by level (dbo.AccIndentedName): the procedures and the rename
--                         store the trimmed name after 4 blanks for a general account, 8
--                         for a subsidiary account and 13 for a detail account.
-- Writers lock a parent (FOR UPDATE) before its child, so that a new child and a voucher
-- line on its parent, or a new child and the parent's last child going, never cross.

-- A name as the chart stores it: trimmed, after its level's blanks.
CREATE OR REPLACE FUNCTION dbo.AccIndentedName(Name text, Level integer)
RETURNS text
LANGUAGE sql IMMUTABLE
AS $$
    SELECT repeat(' ', CASE WHEN Level <= 1 THEN 0 WHEN Level = 2 THEN 4 WHEN Level = 3 THEN 8 ELSE 13 END)
           || btrim(Name)
$$;

-- Before a row is written: its level and parent from the code when not given, and
-- Can_Child as its level allows.
CREATE OR REPLACE FUNCTION dbo.TB_Accounting_Code()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    lv record;
BEGIN
    IF TG_OP = 'INSERT' AND (NEW.Acc_Level IS NULL OR NEW.P_Code IS NULL) THEN
        SELECT l.Acc_Lvl, l.Parent_len INTO lv
        FROM dbo.Accounting_Lvl l WHERE l.Lvl_Len = length(NEW.Acc_Code) ORDER BY l.Acc_Lvl LIMIT 1;
        IF FOUND THEN
            NEW.Acc_Level := coalesce(NEW.Acc_Level, lv.Acc_Lvl);
            NEW.P_Code := coalesce(NEW.P_Code, CASE WHEN lv.Acc_Lvl = 1 THEN '0' ELSE left(NEW.Acc_Code, lv.Parent_len) END);
        END IF;
    END IF;
    IF NEW.Acc_Level <= 2 THEN
        NEW.Can_Child := true;
    ELSIF NEW.Acc_Level >= 4 THEN
        NEW.Can_Child := false;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER TB_Accounting_Code
    BEFORE INSERT OR UPDATE OF Can_Child, Acc_Level ON dbo.Accounting_Code
    FOR EACH ROW EXECUTE FUNCTION dbo.TB_Accounting_Code();

-- After a row came, went or changed its parent: the parents' Has_Child.
CREATE OR REPLACE FUNCTION dbo.TA_Accounting_Code()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF TG_OP <> 'DELETE' THEN
        UPDATE dbo.Accounting_Code p SET Has_Child = true WHERE p.Acc_Code = NEW.P_Code AND NOT p.Has_Child;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        UPDATE dbo.Accounting_Code p
        SET Has_Child = EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.P_Code = p.Acc_Code)
        WHERE p.Acc_Code = OLD.P_Code;
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TA_Accounting_Code
    AFTER INSERT OR DELETE OR UPDATE OF P_Code ON dbo.Accounting_Code
    FOR EACH ROW EXECUTE FUNCTION dbo.TA_Accounting_Code();

-- The rename (the chart window's update of Acc_Name and Can_Child) needs the right to
-- change accounts; the procedures that rename an owner's account run as the objects'
-- owner and are not asked.
CREATE OR REPLACE FUNCTION dbo.TS_Accounting_Code_Rename()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF NOT pg_has_role(current_user, (SELECT c.relowner FROM pg_class c WHERE c.oid = TG_RELID), 'MEMBER') THEN
        PERFORM dbo.RequireRight('201602');
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TS_Accounting_Code_Rename
    BEFORE UPDATE OF Acc_Name, Can_Child ON dbo.Accounting_Code
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_Accounting_Code_Rename();

-- The accounts of each level (V_Groh, V_Koll, V_Moein, V_Tafzil) are in 037_ledger_totals.sql,
-- beside the turnover they show.

-- The account list a visibility key lets through, for dbo.IsVisible (dbo.KeyList): a
-- company user's session gets its own Vi_Acc whatever the key (his code, "ALL", another
-- user's); the owner's and maintenance's sessions the key's.
CREATE OR REPLACE FUNCTION dbo.UserAccList(ViAcc text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT dbo.KeyList('Vi_Acc', UserAccList.ViAcc)
$$;

-- The next free code under a heading: the heading's code and the own part of its last
-- child (by number) plus one, zero-padded to the width of the level below; the own part
-- 1 for a heading without children. When the width is used up (…999), the smallest free
-- own part; NULL when there is none, no level below, or no such heading.
CREATE OR REPLACE FUNCTION dbo.Last_Code(Heading text)
RETURNS text
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
DECLARE
    head text;
    lvl  integer;
    own  integer;
    nxt  numeric;
BEGIN
    SELECT a.Acc_Code, a.Acc_Level INTO head, lvl FROM dbo.Accounting_Code a WHERE a.Acc_Code = btrim(Last_Code.Heading);
    IF head IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT l.Lvl_Len - length(head) INTO own FROM dbo.Accounting_Lvl l WHERE l.Acc_Lvl = lvl + 1;
    IF own IS NULL OR own <= 0 THEN
        RETURN NULL;
    END IF;
    -- The last child by number: among own parts of one width that are all digits the byte
    -- order is the numeric order, so the children index (IX_Accounting_Code_Child) gives
    -- it as its last entry under the heading and width, whatever the heading's size.
    SELECT coalesce((SELECT substr(c.Acc_Code, length(c.P_Code) + 1)::numeric
                     FROM dbo.Accounting_Code c
                     WHERE c.P_Code = head AND length(c.Acc_Code) = length(head) + own
                       AND substr(c.Acc_Code, length(c.P_Code) + 1) ~ '^[0-9]+$'
                     ORDER BY substr(c.Acc_Code, length(c.P_Code) + 1) COLLATE "C" DESC
                     LIMIT 1), 0) + 1 INTO nxt;
    IF length(nxt::text) > own THEN
        SELECT min(x.n + 1) INTO nxt
        FROM (SELECT 0::numeric AS n
              UNION ALL
              SELECT substr(c.Acc_Code, length(head) + 1)::numeric FROM dbo.Accounting_Code c
              WHERE c.P_Code = head AND length(c.Acc_Code) = length(head) + own
                AND substr(c.Acc_Code, length(head) + 1) ~ '^[0-9]+$') x
        WHERE length((x.n + 1)::text) <= own
          AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.Acc_Code = head || lpad((x.n + 1)::text, own, '0'));
        IF nxt IS NULL THEN
            RETURN NULL;
        END IF;
    END IF;
    RETURN head || lpad(nxt::text, own, '0');
END $$;

-- Whether voucher lines of either set lie on the account, other than the articles of the
-- link ExceptLink (a record's own opening balance). Planned for the values of each call: a
-- plan made once for any account reads the test as a scan of all lines whenever a few
-- accounts hold most of them (as the sale's summary accounts do), and an account without
-- lines is then read to the end.
CREATE OR REPLACE FUNCTION dbo._AccountHasLines(Acc text, ExceptLink bigint DEFAULT NULL)
RETURNS boolean
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
BEGIN
    RETURN EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Acc_Code = _AccountHasLines.Acc
                   AND (_AccountHasLines.ExceptLink IS NULL OR s.Act_Code IS DISTINCT FROM _AccountHasLines.ExceptLink))
        OR EXISTS (SELECT 1 FROM dbo.Sanad2 s WHERE s.Acc_Code = _AccountHasLines.Acc);
END $$;

-- Creates one account by the chart's rules, for New_Acc_Code and for the detail accounts
-- of records (dbo._DetailAccount). Refusals, in this order:
--   -3  no code, a code that is not all digits (Persian and Arabic-Indic digits count as
--       their Latin digits: the code is stored in the form dbo.CodeForm gives), no name or
--       a name over 100 characters;
--   -1  the code's length is the final length of no level below the groups (groups come
--       with the company database);
--   -4  the parent (the code's first Parent_len characters) does not exist;
--   -2  the parent has voucher lines in either voucher set (the caller may offer a new
--       subsidiary account instead);
--   -5  the parent may not have children (Can_Child);
--    0  created: the name indented by its level, the parent's Acc_Type and Status when
--       none is given, no limits when none are given. A code that exists already breaks
--       the key PK_Accounting_Code (raised as it is).
-- The parent is locked first, so that no voucher line reaches it meanwhile.
-- Each statement is planned for the codes of its call: a plan made once for any parent
-- reads the test for the parent's voucher lines as a scan of all lines whenever a few
-- accounts hold most of them (as the sale's summary accounts do), which a heading without
-- lines reads to the end.
CREATE OR REPLACE FUNCTION dbo._NewAccount(Code text, Name text, LBedeh dbo.money4, LBestan dbo.money4,
                                           CanChild boolean, IsReadOnly boolean, AccStatus text, AccType smallint)
RETURNS integer
LANGUAGE plpgsql
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
DECLARE
    acc    text := dbo.CodeForm(Code);
    nm     text := btrim(Name);
    lvl    integer;
    plen   integer;
    parent record;
BEGIN
    IF coalesce(acc, '') !~ '^[0-9]+$' OR coalesce(nm, '') = '' OR length(nm) > 100 THEN
        RETURN -3;
    END IF;
    SELECT l.Acc_Lvl, l.Parent_len INTO lvl, plen
    FROM dbo.Accounting_Lvl l WHERE l.Lvl_Len = length(acc) AND l.Acc_Lvl >= 2 ORDER BY l.Acc_Lvl LIMIT 1;
    IF lvl IS NULL THEN
        RETURN -1;
    END IF;
    SELECT a.Acc_Code, a.Can_Child, a.Acc_Type, a.Status INTO parent
    FROM dbo.Accounting_Code a WHERE a.Acc_Code = left(acc, plen) AND plen > 0
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -4;
    END IF;
    IF dbo._AccountHasLines(parent.Acc_Code) THEN
        RETURN -2;
    END IF;
    IF NOT parent.Can_Child THEN
        RETURN -5;
    END IF;
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Can_Child, ReadOnly, Acc_Type, Status,
                                     L_Bedeh, L_Bestan)
    VALUES (acc, dbo.AccIndentedName(nm, lvl), lvl, parent.Acc_Code, coalesce(CanChild, false),
            coalesce(IsReadOnly, false), coalesce(AccType, parent.Acc_Type),
            coalesce(nullif(btrim(AccStatus), ''), parent.Status), coalesce(LBedeh, 0), coalesce(LBestan, 0));
    RETURN 0;
END $$;

-- Creates an account (the chart window, the account editor's other callers): needs the
-- right to create accounts; Message is dbo._NewAccount's status (0, -1 to -5), a
-- duplicate code breaks PK_Accounting_Code.
CREATE OR REPLACE FUNCTION dbo.New_Acc_Code(Acc_Code text, Acc_Name text, L_Bedeh dbo.money4 DEFAULT 0,
                                            L_Bestan dbo.money4 DEFAULT 0, Can_Child boolean DEFAULT false,
                                            ReadOnly boolean DEFAULT false, Status text DEFAULT NULL,
                                            Acc_Type smallint DEFAULT NULL, OUT Message integer)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('201601');
    Message := dbo._NewAccount(New_Acc_Code.Acc_Code, New_Acc_Code.Acc_Name, New_Acc_Code.L_Bedeh,
                               New_Acc_Code.L_Bestan, New_Acc_Code.Can_Child, New_Acc_Code.ReadOnly,
                               New_Acc_Code.Status, New_Acc_Code.Acc_Type);
END $$;

-- The link tables of the records that own detail accounts: the kind a caller names, the
-- table, its record and account columns, and Del_Acc_Code's status for an account of such
-- a record. The names are the program's own (unquoted, so they fold as written elsewhere).
CREATE OR REPLACE FUNCTION dbo._AccountOwners()
RETURNS TABLE (Kind text, Tbl text, OwnerCol text, AccCol text, DelStatus integer)
LANGUAGE sql IMMUTABLE
AS $$
    VALUES ('guys', 'dbo.Guys_Acc', 'G_Code', 'Acc_Code', -4),
           ('personnel', 'dbo.Personnel_Acc', 'Personnel_Code', 'Acc_Code', -5),
           ('sahamdaran', 'dbo.Sahamdaran_Acc', 'Sh_Code', 'Acc_Code', -6),
           ('bank', 'dbo.Bank_Acc', 'B_Code', 'Acc_Code', -7),
           ('kala', 'dbo.Kala_Acc', 'K_Code', 'Acc_Code', -8),
           ('asset', 'dbo.Asset_Acc', 'A_Code', 'Acc_Code', -9),
           ('visitor', 'dbo.Visitor_Acc', 'V_Code', 'Acc_Code', -10),
           ('cashier', 'dbo.Cashier_Acc', 'Chr_Code', 'Acc_Code', -11),
           ('branch', 'branch.Branch_Acc', 'BrCode', 'AccCode', -12),
           ('kalas', 'dbo.KalaS_Acc', 'Ks_Code', 'Acc_Code', -13),
           -- A run's work in process: its account is used by the recorded run (-1, as an
           -- account with voucher lines).
           ('manf', 'dbo.ManF_Acc', 'Id_ManF', 'Acc_Code', -1)
$$;

-- Deletes an account: needs the right to delete accounts. Message, the first that holds:
--   -1  the account has voucher lines (either voucher set);
--   -2  it has children;
--   -3  it was created not deletable (ReadOnly);
--   -4 .. -13  it is the account of a record, which is to be deleted instead: a party,
--       personnel, a shareholder, a bank (its own account Bank.B_Acc_Code too), a goods
--       item, a fixed asset, a visitor, a cashier, a branch, a service item (their link tables, from
--       dbo._AccountOwners);
--    0  there is no such account (nothing deleted);
--  123  deleted (the parent's Has_Child follows).
-- Any other use of the account (the posting-account map, the entity headings, cash boxes,
-- expense and income headings, documents) refuses the delete by its foreign key, raised as
-- it is so that the caller names the key's reason. The parent is locked before the account,
-- and the account before its checks, so that no child, voucher line or owner reaches it
-- meanwhile.
CREATE OR REPLACE FUNCTION dbo.Del_Acc_Code(Acc_Code text, OUT Message integer)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code   text := dbo.CodeForm(Del_Acc_Code.Acc_Code);
    parent text;
    ro     boolean;
    o      record;
    owned  boolean;
BEGIN
    PERFORM dbo.RequireRight('201603');
    SELECT a.P_Code INTO parent FROM dbo.Accounting_Code a WHERE a.Acc_Code = code;
    IF NOT FOUND THEN
        Message := 0;
        RETURN;
    END IF;
    PERFORM 1 FROM dbo.Accounting_Code p WHERE p.Acc_Code = parent FOR UPDATE;
    SELECT a.ReadOnly INTO ro FROM dbo.Accounting_Code a WHERE a.Acc_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        Message := 0;
        RETURN;
    END IF;
    Message := CASE
        WHEN dbo._AccountHasLines(code) THEN -1
        WHEN EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.P_Code = code) THEN -2
        WHEN ro THEN -3
        ELSE 123
    END;
    IF Message = 123 THEN
        FOR o IN SELECT * FROM dbo._AccountOwners() x ORDER BY x.DelStatus DESC LOOP
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %s = $1)', o.Tbl, o.AccCol) INTO owned USING code;
            -- A bank's own account (Bank.B_Acc_Code) is the bank's as much as its further ones.
            IF owned OR (o.Kind = 'bank' AND EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Acc_Code = code)) THEN
                Message := o.DelStatus;
                EXIT;
            END IF;
        END LOOP;
    END IF;
    IF Message = 123 THEN
        DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Code = code;
    END IF;
END $$;

-- Drops the detail accounts a party, a member of staff or a shareholder let go of (its rows
-- of the record's account table already deleted), unless another of them still holds one:
-- a template's accounts are shared and stay with their other holder.
CREATE OR REPLACE FUNCTION dbo._DropRecordAccounts(Codes text[])
RETURNS void
LANGUAGE sql
AS $$
    DELETE FROM dbo.Accounting_Code c
    WHERE c.Acc_Code = ANY (_DropRecordAccounts.Codes)
      AND NOT EXISTS (SELECT 1 FROM dbo.Guys_Acc g WHERE g.Acc_Code = c.Acc_Code)
      AND NOT EXISTS (SELECT 1 FROM dbo.Personnel_Acc p WHERE p.Acc_Code = c.Acc_Code)
      AND NOT EXISTS (SELECT 1 FROM dbo.Sahamdaran_Acc s WHERE s.Acc_Code = c.Acc_Code)
$$;

-- The account of record Code of link-table kind Kind (as dbo._AccountOwners names them)
-- under heading Head, the lowest code when it has several; NULL when it has none. One
-- statement of each kind, so that each is planned once a session (the posting layer asks
-- for a fee's or a party's account at every document).
CREATE OR REPLACE FUNCTION dbo._DetailAccountOf(Kind text, Code text, Head text)
RETURNS text
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
DECLARE
    acc text;
BEGIN
    CASE Kind
    WHEN 'guys' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.Guys_Acc x WHERE x.G_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'personnel' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.Personnel_Acc x WHERE x.Personnel_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'sahamdaran' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.Sahamdaran_Acc x WHERE x.Sh_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'bank' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.Bank_Acc x WHERE x.B_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'kala' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.Kala_Acc x WHERE x.K_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'asset' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.Asset_Acc x WHERE x.A_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'visitor' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.Visitor_Acc x WHERE x.V_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'cashier' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.Cashier_Acc x WHERE x.Chr_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'branch' THEN
        SELECT x.AccCode INTO acc FROM branch.Branch_Acc x WHERE x.BrCode::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'kalas' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.KalaS_Acc x WHERE x.Ks_Code::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    WHEN 'manf' THEN
        SELECT x.Acc_Code INTO acc FROM dbo.ManF_Acc x WHERE x.Id_ManF::text = Code AND x.P_Code = Head ORDER BY 1 LIMIT 1;
    END CASE;
    RETURN acc;
END $$;

-- The detail account of a record under a heading, for the procedures that make records
-- (parties, personnel, shareholders, banks, goods, assets, visitors, cashiers, branches)
-- and for the posting layer. OwnerKind names the record's link table: 'Guys', 'Personnel',
-- 'Sahamdaran', 'Bank', 'Kala', 'Asset', 'Visitor', 'Cashier', 'Branch', 'ManF' (a
-- production or conversion run, its Id_ManF) (letter case aside); OwnerCode is the
-- record's code.
-- Returns the record's account under the heading from its link table. When it has none:
-- NULL, or with CreateMissing a new account by dbo._NewAccount's rules, coded by
-- dbo.Last_Code under the heading and named OwnerName, with its link row; NULL when the
-- heading cannot take it (no such heading, no child allowed, voucher lines on it, no free
-- code, no name). The heading is locked before the link is looked at again, so that two
-- sessions make one account. Runs with its caller's rights: only procedures that run as
-- the objects' owner call it.
CREATE OR REPLACE FUNCTION dbo._DetailAccount(Heading text, OwnerKind text, OwnerCode text, OwnerName text,
                                              CreateMissing boolean DEFAULT false)
RETURNS text
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    wanted text := lower(btrim(OwnerKind));
    head   text := btrim(Heading);
    tbl    text;
    ocol   text;
    acol   text;
    acc    text;
    look   text;
BEGIN
    SELECT o.Tbl, o.OwnerCol, o.AccCol INTO tbl, ocol, acol FROM dbo._AccountOwners() o WHERE o.Kind = wanted;
    IF tbl IS NULL THEN
        RAISE EXCEPTION 'no detail accounts are kept for %', OwnerKind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    look := format('SELECT %s FROM %s WHERE %s::text = $1 AND P_Code = $2 ORDER BY 1 LIMIT 1', acol, tbl, ocol);
    acc := dbo._DetailAccountOf(wanted, btrim(OwnerCode), head);
    IF acc IS NOT NULL OR NOT coalesce(CreateMissing, false) THEN
        RETURN acc;
    END IF;
    PERFORM 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = head FOR UPDATE;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    EXECUTE look INTO acc USING btrim(OwnerCode), head;
    IF acc IS NOT NULL THEN
        RETURN acc;
    END IF;
    acc := dbo.Last_Code(head);
    IF acc IS NULL OR dbo._NewAccount(acc, OwnerName, 0, 0, false, false, NULL, NULL) <> 0 THEN
        RETURN NULL;
    END IF;
    EXECUTE format('INSERT INTO %s (%s, %s, P_Code) VALUES (CAST($1 AS %s), $2, $3)', tbl, ocol, acol,
                   CASE wanted WHEN 'branch' THEN 'smallint' WHEN 'manf' THEN 'integer' ELSE 'text' END)
        USING btrim(OwnerCode), acc, head;
    RETURN acc;
END $$;

-- The highest code under the account P_Code; NULL when it has none.
CREATE OR REPLACE FUNCTION dbo.LastChildAccCode(P_Code text)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT max(a.Acc_Code) FROM dbo.Accounting_Code a WHERE a.P_Code = LastChildAccCode.P_Code
$$;

-- Whether the account may have accounts under it; NULL when there is no such account.
CREATE OR REPLACE FUNCTION dbo.AccCanChild(Acc_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT a.Can_Child FROM dbo.Accounting_Code a WHERE a.Acc_Code = AccCanChild.Acc_Code
$$;

-- The account's name without its surrounding blanks; NULL when there is no such account.
CREATE OR REPLACE FUNCTION dbo.AccountName(Acc_Code text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT btrim(a.Acc_Name) FROM dbo.Accounting_Code a WHERE a.Acc_Code = AccountName.Acc_Code
$$;

-- The account's debit and credit totals (0 when not set); no row for an unknown code.
CREATE OR REPLACE FUNCTION dbo.AccountTotals(Acc_Code text)
RETURNS TABLE (Bedeh dbo.money4, Bestan dbo.money4)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(a.Bedeh, 0)::dbo.money4, coalesce(a.Bestan, 0)::dbo.money4 FROM dbo.Accounting_Code a
    WHERE a.Acc_Code = AccountTotals.Acc_Code
$$;

-- The account guide: the accounts the user may see (ViAcc) of level N alone (Trimmed,
-- their names without the leading blanks) or down to level N (names as stored); N 0:
-- every level. By code.
CREATE OR REPLACE FUNCTION dbo.AccountGuide(N integer, Trimmed boolean, ViAcc text)
RETURNS TABLE (Acc_Code varchar, Acc_Name text, Acc_Level smallint)
LANGUAGE sql STABLE AS $$
    SELECT a.Acc_Code, CASE WHEN AccountGuide.Trimmed THEN ltrim(a.Acc_Name) ELSE a.Acc_Name END, a.Acc_Level
    FROM dbo.Accounting_Code a
    WHERE dbo.IsVisible((SELECT dbo.UserAccList(AccountGuide.ViAcc)), a.Acc_Code)
      AND CASE WHEN AccountGuide.N = 0 THEN true WHEN AccountGuide.Trimmed THEN a.Acc_Level = AccountGuide.N
               ELSE a.Acc_Level <= AccountGuide.N END
    ORDER BY a.Acc_Code
$$;
