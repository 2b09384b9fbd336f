-- Fiscal-year database: service items and their groups. Each procedure checks its right on
-- the server and writes in one transaction; the tables are written by these procedures only
-- (990_grants). A service item of kind "1" (sale) has an account under AutoCode.Acc_FO_S_Kala,
-- of kind "0" (purchase) under Acc_KH_S_Kala, of kind "2" (or NULL) under both, linked in
-- KalaS_Acc; an account is opened only while its heading is set.

DROP FUNCTION IF EXISTS dbo.New_KalaS_Group(text);

-- New_KalaS_Group;1: a group named Ks_GName, numbered Ks_GCode or the next free number.
--  1 created; -1 the number is used; -2 the name is used; -3 above 10000; -5 not created.
CREATE OR REPLACE FUNCTION dbo.New_KalaS_Group(Ks_GName text DEFAULT NULL, Ks_GCode integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    nm   text := btrim(Ks_GName);
    code integer := Ks_GCode;
BEGIN
    PERFORM dbo.RequireRight('220101');
    IF coalesce(nm, '') = '' THEN
        RETURN -5;
    END IF;
    LOCK TABLE dbo.Ks_Group IN SHARE ROW EXCLUSIVE MODE;
    IF code IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Ks_Group g WHERE g.Ks_GCode = code) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Ks_Group g WHERE dbo.FarsiFold(g.Ks_GName) = dbo.FarsiFold(nm)) THEN
        RETURN -2;
    END IF;
    IF code IS NULL THEN
        code := coalesce((SELECT max(g.Ks_GCode) FROM dbo.Ks_Group g), 0) + 1;
    END IF;
    IF code > 10000 OR code < 1 THEN
        RETURN -3;
    END IF;
    INSERT INTO dbo.Ks_Group (Ks_GCode, Ks_GName) VALUES (code, left(nm, 60));
    RETURN 1;
END $$;

-- Edit_KalaS_Group;1: renames group Ks_GCode. 1 renamed; -1 no such group; -2 the name is
-- another group's.
CREATE OR REPLACE FUNCTION dbo.Edit_KalaS_Group(Ks_GCode integer DEFAULT NULL, Ks_GName text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    nm text := btrim(Ks_GName);
BEGIN
    PERFORM dbo.RequireRight('220102');
    IF coalesce(nm, '') = '' THEN
        RAISE EXCEPTION 'a group needs a name' USING ERRCODE = 'null_value_not_allowed';
    END IF;
    PERFORM 1 FROM dbo.Ks_Group g WHERE g.Ks_GCode = Ks_GCode FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Ks_Group g WHERE dbo.FarsiFold(g.Ks_GName) = dbo.FarsiFold(nm) AND g.Ks_GCode <> Ks_GCode) THEN
        RETURN -2;
    END IF;
    UPDATE dbo.Ks_Group g SET Ks_GName = left(nm, 60) WHERE g.Ks_GCode = Ks_GCode;
    RETURN 1;
END $$;

-- Del_KalaS_Group;1: deletes group Ks_GCode. 1 deleted; -1 no such group; -3 it has items.
CREATE OR REPLACE FUNCTION dbo.Del_KalaS_Group(Ks_GCode integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('220103');
    PERFORM 1 FROM dbo.Ks_Group g WHERE g.Ks_GCode = Ks_GCode FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaS k WHERE k.Ks_GCode = Del_KalaS_Group.Ks_GCode) THEN
        RETURN -3;
    END IF;
    DELETE FROM dbo.Ks_Group g WHERE g.Ks_GCode = Ks_GCode;
    RETURN 1;
END $$;

-- Last_KalaS_Code;1: the next free six-digit item code, "000000" when none is left.
CREATE OR REPLACE FUNCTION dbo.Last_KalaS_Code(INOUT LastCode text DEFAULT NULL)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    top integer;
BEGIN
    SELECT max(k.Ks_Code::integer) INTO top FROM dbo.KalaS k WHERE k.Ks_Code ~ '^[0-9]{6}$';
    top := coalesce(top, 0) + 1;
    LastCode := CASE WHEN top > 999999 THEN '000000' ELSE lpad(top::text, 6, '0') END;
END $$;

-- The headings a service item of the kind needs: sale for "1", purchase for "0", both for
-- "2" or NULL; each with the heading set on AutoCode (NULL where unset).
CREATE OR REPLACE FUNCTION dbo._KalaSHeadings(Kind text)
RETURNS TABLE (Heading text)
LANGUAGE sql STABLE AS $$
    SELECT nullif(btrim(h), '')
    FROM (SELECT c.Acc_FO_S_Kala AS fo, c.Acc_KH_S_Kala AS kh FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1) c,
         LATERAL (VALUES (CASE WHEN coalesce(Kind, '2') IN ('1', '2') THEN c.fo END),
                         (CASE WHEN coalesce(Kind, '2') IN ('0', '2') THEN c.kh END)) v(h)
    WHERE nullif(btrim(h), '') IS NOT NULL
$$;

-- Opens the item's missing accounts under the headings of its kind: false when a heading
-- cannot take it (voucher lines on it, no child allowed, no free code).
CREATE OR REPLACE FUNCTION dbo._KalaSAccounts(Code text, Name text, Kind text)
RETURNS boolean
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h text;
BEGIN
    FOR h IN SELECT x.Heading FROM dbo._KalaSHeadings(Kind) x LOOP
        IF dbo._AccountHasLines(h)
           OR dbo._DetailAccount(h, 'kalas', Code, Name, true) IS NULL THEN
            RETURN false;
        END IF;
    END LOOP;
    RETURN true;
END $$;

-- New_KalaS;1: a service item with every column of its record and its accounts.
--  1 created; -1 not created (no code, no name, a bad kind); -2 the name is used; -3 the
--  code is used; -4 the user code is used; -8 a heading it needs carries voucher lines or
--  cannot take a child (nothing written).
CREATE OR REPLACE FUNCTION dbo.New_KalaS(Ks_Code text DEFAULT NULL, Ks_Name text DEFAULT NULL, Ks_UCode integer DEFAULT NULL,
                                         Ks_GCode integer DEFAULT NULL, Ks_Desc text DEFAULT NULL,
                                         Ks_PrFO numeric DEFAULT 0, Ks_PrKH numeric DEFAULT 0,
                                         Ks_PKarmozd numeric DEFAULT 0, Ks_CodeUser text DEFAULT NULL,
                                         Ks_Kind text DEFAULT '2', Ks_IsActive boolean DEFAULT true,
                                         Ks_HasTax boolean DEFAULT false, Ks_TaxRate numeric DEFAULT 0,
                                         Ks_DutyRate numeric DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(Ks_Code);
    nm   text := btrim(Ks_Name);
    uc   text := nullif(btrim(Ks_CodeUser), '');
BEGIN
    PERFORM dbo.RequireRight('220201');
    IF code IS NULL OR code !~ '^[0-9]{6}$' OR code = '000000' OR coalesce(nm, '') = ''
       OR coalesce(Ks_Kind, '2') NOT IN ('0', '1', '2') THEN
        RETURN -1;
    END IF;
    LOCK TABLE dbo.KalaS IN SHARE ROW EXCLUSIVE MODE;
    IF EXISTS (SELECT 1 FROM dbo.KalaS k WHERE dbo.FarsiFold(k.Ks_Name) = dbo.FarsiFold(nm)) THEN
        RETURN -2;
    ELSIF EXISTS (SELECT 1 FROM dbo.KalaS k WHERE k.Ks_Code = code) THEN
        RETURN -3;
    ELSIF uc IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.KalaS k WHERE dbo.FarsiFold(k.Ks_UserCode) = dbo.FarsiFold(uc)) THEN
        RETURN -4;
    END IF;
    BEGIN
        INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_Desc, Ks_PrFo, Ks_PrKh, Ks_UserCode, Ks_PKarmozd,
                               Ks_Kind, Ks_HasTax, Ks_TaxRate, Ks_DutyRate, Ks_IsActive)
        VALUES (code, left(nm, 52), Ks_GCode, Ks_UCode, left(nullif(btrim(Ks_Desc), ''), 52), coalesce(Ks_PrFO, 0),
                coalesce(Ks_PrKH, 0), uc, coalesce(Ks_PKarmozd, 0), coalesce(Ks_Kind, '2'), coalesce(Ks_HasTax, false),
                CASE WHEN Ks_HasTax THEN coalesce(Ks_TaxRate, 0) ELSE 0 END,
                CASE WHEN Ks_HasTax THEN coalesce(Ks_DutyRate, 0) ELSE 0 END, coalesce(Ks_IsActive, true));
        IF NOT dbo._KalaSAccounts(code, nm, coalesce(Ks_Kind, '2')) THEN
            PERFORM dbo._Refuse(-8);
        END IF;
    EXCEPTION WHEN SQLSTATE 'QX200' THEN
        RETURN -8;
    END;
    RETURN 1;
END $$;

-- Edit_KalaS;1: changes item Ks_Code (its code stays). 1 changed; -1 no such item; -2 the
-- name is another item's; -4 the user code is another item's; -8 a wider kind needs an
-- account its heading cannot take (nothing written).
CREATE OR REPLACE FUNCTION dbo.Edit_KalaS(Ks_Code text DEFAULT NULL, Ks_Name text DEFAULT NULL, Ks_UCode integer DEFAULT NULL,
                                          Ks_GCode integer DEFAULT NULL, Ks_Desc text DEFAULT NULL,
                                          Ks_PrFO numeric DEFAULT 0, Ks_PrKH numeric DEFAULT 0,
                                          Ks_PKarmozd numeric DEFAULT 0, Ks_CodeUser text DEFAULT NULL,
                                          Ks_Kind text DEFAULT '2', Ks_IsActive boolean DEFAULT true,
                                          Ks_HasTax boolean DEFAULT false, Ks_TaxRate numeric DEFAULT 0,
                                          Ks_DutyRate numeric DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(Ks_Code);
    nm   text := btrim(Ks_Name);
    uc   text := nullif(btrim(Ks_CodeUser), '');
BEGIN
    PERFORM dbo.RequireRight('220202');
    IF coalesce(nm, '') = '' OR coalesce(Ks_Kind, '2') NOT IN ('0', '1', '2') THEN
        RAISE EXCEPTION 'a service item needs a name and a kind' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM 1 FROM dbo.KalaS k WHERE k.Ks_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaS k WHERE dbo.FarsiFold(k.Ks_Name) = dbo.FarsiFold(nm) AND k.Ks_Code <> code) THEN
        RETURN -2;
    ELSIF uc IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.KalaS k WHERE dbo.FarsiFold(k.Ks_UserCode) = dbo.FarsiFold(uc)
                                                                AND k.Ks_Code <> code) THEN
        RETURN -4;
    END IF;
    BEGIN
        UPDATE dbo.KalaS k
        SET Ks_Name = left(nm, 52), Ks_GCode = Edit_KalaS.Ks_GCode, Ks_UCode = Edit_KalaS.Ks_UCode,
            Ks_Desc = left(nullif(btrim(Edit_KalaS.Ks_Desc), ''), 52), Ks_PrFo = coalesce(Ks_PrFO, 0),
            Ks_PrKh = coalesce(Ks_PrKH, 0), Ks_UserCode = uc, Ks_PKarmozd = coalesce(Edit_KalaS.Ks_PKarmozd, 0),
            Ks_Kind = coalesce(Edit_KalaS.Ks_Kind, '2'), Ks_HasTax = coalesce(Edit_KalaS.Ks_HasTax, false),
            Ks_TaxRate = CASE WHEN Edit_KalaS.Ks_HasTax THEN coalesce(Edit_KalaS.Ks_TaxRate, 0) ELSE 0 END,
            Ks_DutyRate = CASE WHEN Edit_KalaS.Ks_HasTax THEN coalesce(Edit_KalaS.Ks_DutyRate, 0) ELSE 0 END,
            Ks_IsActive = coalesce(Edit_KalaS.Ks_IsActive, true)
        WHERE k.Ks_Code = code;
        IF NOT dbo._KalaSAccounts(code, nm, coalesce(Ks_Kind, '2')) THEN
            PERFORM dbo._Refuse(-8);
        END IF;
    EXCEPTION WHEN SQLSTATE 'QX200' THEN
        RETURN -8;
    END;
    RETURN 1;
END $$;

-- Del_KalaS;1: deletes item Ks_Code with its accounts. 1 deleted; -1 an account of the item
-- has voucher lines; -2 it is on a line of a temporary service invoice; -3 it is on an
-- issued service invoice; -5 no such item.
CREATE OR REPLACE FUNCTION dbo.Del_KalaS(Ks_Code text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(Ks_Code);
    accs text[];
BEGIN
    PERFORM dbo.RequireRight('220203');
    PERFORM 1 FROM dbo.KalaS k WHERE k.Ks_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    accs := ARRAY(SELECT x.Acc_Code FROM dbo.KalaS_Acc x WHERE x.Ks_Code = code);
    IF EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Acc_Code = ANY (accs))
       OR EXISTS (SELECT 1 FROM dbo.Sanad2 s WHERE s.Acc_Code = ANY (accs)) THEN
        RETURN -1;
    ELSIF EXISTS (SELECT 1 FROM dbo.TmpD_FS d WHERE d.Ks_Code = code) THEN
        RETURN -2;
    ELSIF EXISTS (SELECT 1 FROM dbo.D_FS d WHERE d.De_FS_KsCode = code) THEN
        RETURN -3;
    END IF;
    DELETE FROM dbo.KalaS k WHERE k.Ks_Code = code;
    DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Code = ANY (accs);
    RETURN 1;
END $$;
