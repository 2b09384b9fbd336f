-- Fiscal-year database: cost centres, free detail accounts and their assignments.
--
-- Where the accounts come from (these windows never write the chart themselves):
--   a cost centre's ExC_AccCode  a subsidiary account made by New_ExpenseCenter under the
--                                cost centres' heading Options.Acc_ExpenseCenter (the
--                                standard chart's 8004 "مراکز هزینه"), coded by
--                                dbo.Last_Code, named as the cost centre and renamed with
--                                it; it may have children;
--   an assignment's Acc_Code     a detail account made by AssignTafzilToExpense under the
--                                cost centre's account, coded by dbo.Last_Code, named as
--                                the free detail account and renamed with it; a free
--                                detail account assigned to several cost centres is
--                                booked on a separate account in each.
-- Both are made by the chart's own rules (dbo._NewAccount) and go again with what they
-- were made for: deleting a cost centre deletes its account, removing an assignment
-- deletes the assignment's account. A cost centre with no postings and no assignments can
-- always be deleted.
--
-- Codes proposed as the greatest plus one are taken by numeric value (a code of digits
-- past "9999" is greater than "9999"), and guarded by the keys PK_ExpenseCenter and
-- PK_FreeTafzil. Each procedure checks the user's right on the server first; the screens'
-- direct edits (a cost centre's name and description, a free detail account's name) are
-- checked by the statement triggers below. Rows are locked parent before child: the cost
-- centre before its account, the heading before the account under it, as the chart's
-- writers do.

-- The code proposed for a new cost centre: "7500" for the first, else the greatest code
-- (by number) plus one.
CREATE OR REPLACE FUNCTION dbo.NextExpenseCenterCode()
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT coalesce((max(e.ExC_Code::numeric) + 1)::text, '7500')
    FROM dbo.ExpenseCenter e WHERE e.ExC_Code ~ '^[0-9]+$'
$$;

-- The code proposed for a new free detail account: "10001" for the first, else the
-- greatest code (by number) plus one.
CREATE OR REPLACE FUNCTION dbo.NextFreeTafzilCode()
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT coalesce((max(f.FT_Code::numeric) + 1)::text, '10001')
    FROM dbo.FreeTafzil f WHERE f.FT_Code ~ '^[0-9]+$'
$$;

-- An account's full name: the trimmed names of its path from its group down, joined by
-- " - "; NULL for no account.
CREATE OR REPLACE FUNCTION dbo.AccFullName(Acc_Code text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(btrim(a.Acc_Name), ' - ' ORDER BY length(a.Acc_Code))
    FROM dbo.Accounting_Code a
    WHERE a.Acc_Code IN (SELECT left(dbo.CodeForm(AccFullName.Acc_Code), l.Lvl_Len) FROM dbo.Accounting_Lvl l
                         WHERE l.Lvl_Len <= length(dbo.CodeForm(AccFullName.Acc_Code)))
$$;

-- Whether voucher lines of either set lie on the account or under it.
CREATE OR REPLACE FUNCTION dbo._HasPostingsUnder(Code text)
RETURNS boolean
LANGUAGE sql STABLE
AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Acc_Code LIKE Code || '%')
        OR EXISTS (SELECT 1 FROM dbo.Sanad2 s WHERE s.Acc_Code LIKE Code || '%')
$$;

-- Creates a cost centre with its subsidiary account; needs the right to create cost
-- centres. Result:
--    1  created;
--   -1  the code is taken;
--   -2  the name is taken (in its comparison form);
--  -10  the entries are refused (a code not of 1 to 5 digits, no name, a name over 60 or a
--       description over 250 characters), or no account can be made for it: no cost
--       centres' heading is set, or it may take no child (no free code, voucher lines on
--       it).
-- A code or name taken meanwhile by another session breaks PK_ExpenseCenter or
-- IX_ExpenseCenter (raised as it is).
CREATE OR REPLACE FUNCTION dbo.New_ExpenseCenter(ExC_Code text, ExC_Name text, ExC_Desc text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(New_ExpenseCenter.ExC_Code);
    nm   text := btrim(New_ExpenseCenter.ExC_Name);
    descr text := nullif(btrim(New_ExpenseCenter.ExC_Desc), '');
    head text;
    acc  text;
BEGIN
    PERFORM dbo.RequireRight('230101');
    IF coalesce(code, '') !~ '^[0-9]{1,5}$' OR coalesce(nm, '') = '' OR length(nm) > 60 OR length(descr) > 250 THEN
        RETURN -10;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.ExpenseCenter e WHERE e.ExC_Code = code) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.ExpenseCenter e WHERE dbo.FarsiFold(e.ExC_Name) = dbo.FarsiFold(nm)) THEN
        RETURN -2;
    END IF;
    SELECT o.Acc_ExpenseCenter INTO head FROM dbo.Options o ORDER BY o.rowID LIMIT 1;
    PERFORM 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = head FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -10;
    END IF;
    acc := dbo.Last_Code(head);
    IF acc IS NULL OR dbo._NewAccount(acc, nm, 0, 0, true, false, NULL, NULL) <> 0 THEN
        RETURN -10;
    END IF;
    INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name, ExC_Desc, ExC_AccCode) VALUES (code, nm, descr, acc);
    RETURN 1;
END $$;

-- Deletes a cost centre and its account; needs the right to delete cost centres. Result,
-- the first that holds:
--   -5  there is no such cost centre;
--   -1  it has postings: voucher lines of either set marked with it, or on its account or
--       under it;
--   -2  free detail accounts are assigned to it;
--   -3  its account is used otherwise: it has accounts under it that are no assignment's,
--       or another record refers to it (the posting-account map, an entity heading, ...);
--    1  deleted.
CREATE OR REPLACE FUNCTION dbo.Del_ExpenseCenter(ExC_Code text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(Del_ExpenseCenter.ExC_Code);
    acc  text;
BEGIN
    PERFORM dbo.RequireRight('230103');
    SELECT e.ExC_AccCode INTO acc FROM dbo.ExpenseCenter e WHERE e.ExC_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    PERFORM 1 FROM dbo.Accounting_Code p
    WHERE p.Acc_Code = (SELECT a.P_Code FROM dbo.Accounting_Code a WHERE a.Acc_Code = acc) FOR UPDATE;
    PERFORM 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = acc FOR UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.ExpenseCenter = code)
       OR EXISTS (SELECT 1 FROM dbo.Sanad2 s WHERE s.ExpenseCenter = code)
       OR (acc IS NOT NULL AND dbo._HasPostingsUnder(acc)) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Expense_AccCode x WHERE x.ExC_Code = code) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.P_Code = acc) THEN
        RETURN -3;
    END IF;
    BEGIN
        DELETE FROM dbo.ExpenseCenter e WHERE e.ExC_Code = code;
        DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Code = acc;
    EXCEPTION WHEN foreign_key_violation THEN
        RETURN -3;
    END;
    RETURN 1;
END $$;

-- Creates a free detail account; needs the right to create free detail accounts. A NULL
-- or blank code takes the next one (dbo.NextFreeTafzilCode, chosen under a lock of the
-- table so that two sessions never choose one code). Result:
--    1  created;
--   -1  no name, or a name over 120 characters;
--   -2  the code is taken;
--   -3  a code not of 1 to 10 digits.
CREATE OR REPLACE FUNCTION dbo.New_FreeTafzil(FT_Code text, FT_Name text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code text := nullif(btrim(New_FreeTafzil.FT_Code), '');
    nm   text := btrim(New_FreeTafzil.FT_Name);
BEGIN
    PERFORM dbo.RequireRight('230201');
    IF coalesce(nm, '') = '' OR length(nm) > 120 THEN
        RETURN -1;
    END IF;
    IF code IS NULL THEN
        LOCK TABLE dbo.FreeTafzil IN SHARE ROW EXCLUSIVE MODE;
        code := dbo.NextFreeTafzilCode();
    END IF;
    IF code !~ '^[0-9]{1,10}$' THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.FreeTafzil f WHERE f.FT_Code = code) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.FreeTafzil (FT_Code, FT_Name) VALUES (code, nm);
    RETURN 1;
END $$;

-- Deletes a free detail account; needs the right to delete free detail accounts. Result:
--   -5  there is no such free detail account;
--   -1  it is assigned to a cost centre (the assignment is to be removed first);
--    1  deleted.
CREATE OR REPLACE FUNCTION dbo.Del_FreeTafzil(FT_Code text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(Del_FreeTafzil.FT_Code);
BEGIN
    PERFORM dbo.RequireRight('230203');
    PERFORM 1 FROM dbo.FreeTafzil f WHERE f.FT_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Expense_AccCode x WHERE x.FT_Code = code) THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.FreeTafzil f WHERE f.FT_Code = code;
    RETURN 1;
END $$;

-- The two sides of an assignment, for AssignTafzilToExpense and RemoveAssignFreeTafzil:
-- Status -1 when there is no such free detail account, -2 when there is no such cost
-- centre, else 0 with the free detail account's name and the cost centre's account; the
-- free detail account is held (FOR KEY SHARE) and the cost centre locked (FOR UPDATE).
CREATE OR REPLACE FUNCTION dbo._AssignmentSides(FT_Code text, ExC_Code text, OUT Status integer, OUT FtName text,
                                                OUT CentreAcc text)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    SELECT f.FT_Name INTO FtName FROM dbo.FreeTafzil f WHERE f.FT_Code = btrim(_AssignmentSides.FT_Code) FOR KEY SHARE;
    IF NOT FOUND THEN
        Status := -1;
        RETURN;
    END IF;
    SELECT e.ExC_AccCode INTO CentreAcc FROM dbo.ExpenseCenter e WHERE e.ExC_Code = btrim(_AssignmentSides.ExC_Code) FOR UPDATE;
    Status := CASE WHEN FOUND THEN 0 ELSE -2 END;
END $$;

-- Assigns a free detail account to a cost centre with its own detail account under the
-- cost centre's account; needs the right to assign. Result:
--    1  assigned;
--   -1  there is no such free detail account;
--   -2  there is no such cost centre;
--   -3  it is assigned to that cost centre already (by another session since the list
--       was read);
--  -10  no account can be made under the cost centre's account: it has none, it has
--       voucher lines of its own, or no free code is left.
CREATE OR REPLACE FUNCTION dbo.AssignTafzilToExpense(FT_Code text, ExC_Code text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    ft   text := btrim(AssignTafzilToExpense.FT_Code);
    exc  text := btrim(AssignTafzilToExpense.ExC_Code);
    side record;
    head text;
    acc  text;
BEGIN
    PERFORM dbo.RequireRight('230301');
    SELECT * INTO side FROM dbo._AssignmentSides(ft, exc);
    IF side.Status <> 0 THEN
        RETURN side.Status;
    END IF;
    head := side.CentreAcc;
    IF EXISTS (SELECT 1 FROM dbo.Expense_AccCode x WHERE x.ExC_Code = exc AND x.FT_Code = ft) THEN
        RETURN -3;
    END IF;
    PERFORM 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = head FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -10;
    END IF;
    acc := dbo.Last_Code(head);
    IF acc IS NULL OR dbo._NewAccount(acc, side.FtName, 0, 0, false, false, NULL, NULL) <> 0 THEN
        RETURN -10;
    END IF;
    INSERT INTO dbo.Expense_AccCode (ExC_Code, FT_Code, Acc_Code) VALUES (exc, ft, acc);
    RETURN 1;
END $$;

-- Removes an assignment and its account; needs the right to remove assignments. Result:
--    1  removed;
--   -1  there is no such free detail account;
--   -2  there is no such cost centre;
--   -3  the assignment's account has voucher lines (either set);
--   -5  the free detail account is not assigned to the cost centre, or its account is
--       used otherwise (another record refers to it).
CREATE OR REPLACE FUNCTION dbo.RemoveAssignFreeTafzil(FT_Code text, ExC_Code text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    ft   text := btrim(RemoveAssignFreeTafzil.FT_Code);
    exc  text := btrim(RemoveAssignFreeTafzil.ExC_Code);
    side record;
    acc  text;
BEGIN
    PERFORM dbo.RequireRight('230302');
    SELECT * INTO side FROM dbo._AssignmentSides(ft, exc);
    IF side.Status <> 0 THEN
        RETURN side.Status;
    END IF;
    SELECT x.Acc_Code INTO acc FROM dbo.Expense_AccCode x WHERE x.ExC_Code = exc AND x.FT_Code = ft FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    PERFORM 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = side.CentreAcc FOR UPDATE;
    PERFORM 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = acc FOR UPDATE;
    IF dbo._HasPostingsUnder(acc) THEN
        RETURN -3;
    END IF;
    BEGIN
        DELETE FROM dbo.Expense_AccCode x WHERE x.ExC_Code = exc AND x.FT_Code = ft;
        DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Code = acc;
    EXCEPTION WHEN foreign_key_violation THEN
        RETURN -5;
    END;
    RETURN 1;
END $$;

-- The screens' direct edits: a cost centre's name and description need the right to edit
-- cost centres, a free detail account's name the right to edit free detail accounts (the
-- procedures above, which run as the objects' owner, are not asked). Given several rights,
-- the trigger asks for any one of them. (The screens tables' rights trigger,
-- TS_QX_ScreenRight, asks the owner's role in its own condition: it calls this only for
-- the statements of others, and it is told by its name alone: the owner's look-up, a
-- statement planned anew at each call, is left to the tables' own edit triggers.)
CREATE OR REPLACE FUNCTION dbo.TS_CostCentre_Edit()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF TG_NAME = 'ts_qx_screenright' THEN
        PERFORM dbo.RequireAnyRight(TG_ARGV[0:TG_NARGS - 1]);
    ELSIF NOT pg_has_role(current_user, (SELECT c.relowner FROM pg_class c WHERE c.oid = TG_RELID), 'MEMBER') THEN
        PERFORM dbo.RequireAnyRight(TG_ARGV[0:TG_NARGS - 1]);
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TS_ExpenseCenter_Edit
    BEFORE UPDATE ON dbo.ExpenseCenter
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('230102');
CREATE OR REPLACE TRIGGER TS_FreeTafzil_Edit
    BEFORE UPDATE ON dbo.FreeTafzil
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('230202');

-- A renamed cost centre or free detail account renames the accounts made for it.
CREATE OR REPLACE FUNCTION dbo.TA_CostCentre_Rename()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF TG_TABLE_NAME = 'expensecenter' THEN
        UPDATE dbo.Accounting_Code a SET Acc_Name = dbo.AccIndentedName(NEW.ExC_Name, a.Acc_Level)
        WHERE a.Acc_Code = NEW.ExC_AccCode;
    ELSE
        UPDATE dbo.Accounting_Code a SET Acc_Name = dbo.AccIndentedName(NEW.FT_Name, a.Acc_Level)
        WHERE a.Acc_Code IN (SELECT x.Acc_Code FROM dbo.Expense_AccCode x WHERE x.FT_Code = NEW.FT_Code);
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TA_ExpenseCenter_Rename
    AFTER UPDATE OF ExC_Name ON dbo.ExpenseCenter
    FOR EACH ROW WHEN (OLD.ExC_Name IS DISTINCT FROM NEW.ExC_Name) EXECUTE FUNCTION dbo.TA_CostCentre_Rename();
CREATE OR REPLACE TRIGGER TA_FreeTafzil_Rename
    AFTER UPDATE OF FT_Name ON dbo.FreeTafzil
    FOR EACH ROW WHEN (OLD.FT_Name IS DISTINCT FROM NEW.FT_Name) EXECUTE FUNCTION dbo.TA_CostCentre_Rename();

-- What the cost centre and free detail screens read, one function each.

-- The cost centres with their account's full name, by number.
CREATE OR REPLACE FUNCTION dbo.CostCentreList()
RETURNS TABLE (ExC_AccCode varchar, ExC_Desc varchar, ExC_Name text, ExC_Code varchar, Full_AccName text)
LANGUAGE sql STABLE AS $$
    SELECT e.ExC_AccCode, e.ExC_Desc, e.ExC_Name, e.ExC_Code, dbo.AccFullName(e.ExC_AccCode)
    FROM dbo.ExpenseCenter e ORDER BY e.ExC_Code::numeric
$$;

-- Every free detail account, by number.
CREATE OR REPLACE FUNCTION dbo.FreeTafzilList()
RETURNS SETOF dbo.FreeTafzil
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.FreeTafzil f ORDER BY f.FT_Code::numeric
$$;

-- The free detail accounts assigned to the cost centre ExC_Code (Assigned, with the
-- account of each) or not assigned to it (the account NULL), by number.
CREATE OR REPLACE FUNCTION dbo.CostCentreFreeDetails(ExC_Code text, Assigned boolean)
RETURNS TABLE (FT_Code varchar, FT_Name varchar, Acc_Code varchar)
LANGUAGE sql STABLE AS $$
    SELECT u.FT_Code, u.FT_Name, u.Acc_Code FROM (
        SELECT f.FT_Code, f.FT_Name, x.Acc_Code FROM dbo.FreeTafzil f
        JOIN dbo.Expense_AccCode x ON x.FT_Code = f.FT_Code
        WHERE CostCentreFreeDetails.Assigned AND x.ExC_Code = CostCentreFreeDetails.ExC_Code
        UNION ALL
        SELECT f.FT_Code, f.FT_Name, NULL FROM dbo.FreeTafzil f
        WHERE NOT CostCentreFreeDetails.Assigned
          AND NOT EXISTS (SELECT 1 FROM dbo.Expense_AccCode x
                          WHERE x.FT_Code = f.FT_Code AND x.ExC_Code = CostCentreFreeDetails.ExC_Code)) u
    ORDER BY u.FT_Code::numeric
$$;

-- The detail accounts of the cost centre Centre with their free detail, by account.
CREATE OR REPLACE FUNCTION dbo.CostCentreDetailAccounts(Centre text)
RETURNS TABLE (Acc_Code varchar, Acc_Name text, ExC_Code varchar, FT_Name varchar, FT_Code varchar)
LANGUAGE sql STABLE AS $$
    SELECT x.Acc_Code, btrim(a.Acc_Name), x.ExC_Code, f.FT_Name, f.FT_Code
    FROM dbo.Expense_AccCode x JOIN dbo.Accounting_Code a ON a.Acc_Code = x.Acc_Code
    JOIN dbo.FreeTafzil f ON f.FT_Code = x.FT_Code WHERE x.ExC_Code = CostCentreDetailAccounts.Centre
    ORDER BY x.Acc_Code
$$;
