-- Fiscal-year database: goods, their groups and sections, and producers.
--
-- Rights (dbo.RequireRight): goods 211401 create, 211402 change; groups and sections
-- 211201 create, 211202 rename, 211203 delete; producers 211001 create, 211002 change,
-- 211003 delete.

-- The kind of a picture from its first bytes: "jpg", "png", "gif", "bmp"; NULL for any
-- other (and for no picture).
CREATE OR REPLACE FUNCTION dbo.PictureKind(pic bytea)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN pic IS NULL THEN NULL
        WHEN substr(pic, 1, 3) = '\xffd8ff'::bytea THEN 'jpg'
        WHEN substr(pic, 1, 8) = '\x89504e470d0a1a0a'::bytea THEN 'png'
        WHEN substr(pic, 1, 4) = '\x47494638'::bytea THEN 'gif'
        WHEN substr(pic, 1, 2) = '\x424d'::bytea THEN 'bmp'
    END
$$;

-- The kind stored beside a picture: the one given when it is one of the four, else the
-- kind its bytes show; a picture of no known kind is refused.
CREATE OR REPLACE FUNCTION dbo._CheckedPictureKind(pic bytea, given text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$ #variable_conflict use_variable
DECLARE
    k text := lower(btrim(coalesce(given, '')));
BEGIN
    IF pic IS NULL THEN
        RETURN NULL;
    END IF;
    IF k NOT IN ('jpg', 'png', 'gif', 'bmp') THEN
        k := dbo.PictureKind(pic);
    END IF;
    IF k IS NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = 'Cannot save unsupported image type to DB';
    END IF;
    RETURN k;
END $$;

-- FnFindKala: the goods item that uses the text as one of its codes (goods code, barcode,
-- user code, technical code or a secondary code); empty text when none.
CREATE OR REPLACE FUNCTION dbo.FnFindKala(code text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
        (SELECT k.K_Code::text FROM dbo.KalaId k
         WHERE dbo.CodeForm(FnFindKala.code) IN (k.K_Code, k.Barcode, k.K_CodeUser, k.K_CodeFani)
         ORDER BY k.K_Code LIMIT 1),
        (SELECT o.K_Code::text FROM dbo.KalaOCode o WHERE o.K_OCode = dbo.CodeForm(FnFindKala.code)),
        '')
$$;

-- Whether the text is a code (goods, bar, user or technical code) of a goods item other
-- than `self`.
CREATE OR REPLACE FUNCTION dbo._KalaCodeTaken(code text, self text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT code IS NOT NULL AND EXISTS (
        SELECT 1 FROM dbo.KalaId k
        WHERE k.K_Code IS DISTINCT FROM self AND code IN (k.K_Code, k.Barcode, k.K_CodeUser, k.K_CodeFani))
$$;

-- Whether the text is a secondary code of a goods item other than `self`.
CREATE OR REPLACE FUNCTION dbo._KalaOCodeTaken(code text, self text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT code IS NOT NULL AND EXISTS (
        SELECT 1 FROM dbo.KalaOCode o WHERE o.K_OCode = code AND o.K_Code IS DISTINCT FROM self)
$$;

-- Last_Kala_Code: the next serial (eight digits) of goods codes in a section: one more than
-- the largest serial of the section's goods ("00000001" for the first), "00000000" when
-- the section has no serial left. A goods code is the group code, "-", the section's last
-- three characters, "-" and the serial.
CREATE OR REPLACE FUNCTION dbo.Last_Kala_Code(GI_Code text)
RETURNS varchar(8)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    sec    text := btrim(coalesce(Last_Kala_Code.GI_Code, ''));
    prefix text;
    top    bigint;
BEGIN
    prefix := left(sec, 2) || '-' || right(sec, 3) || '-';
    SELECT max(substr(k.K_Code, 8)::bigint) INTO top
    FROM dbo.KalaId k
    WHERE starts_with(k.K_Code, prefix) AND length(k.K_Code) = 15 AND substr(k.K_Code, 8) ~ '^[0-9]{8}$';
    IF coalesce(top, 0) >= 99999999 THEN
        RETURN '00000000';
    END IF;
    RETURN lpad((coalesce(top, 0) + 1)::text, 8, '0');
END $$;

-- New_Kala: a goods item, its stock rows in the warehouses of AnbarList (codes joined by
-- ",") and its picture (Kala_WebProp.K_Pic; its kind ImgType, or the one its bytes show).
-- Every parameter but the code, the name, the first unit and the section has a default,
-- so that every caller passes what it has. R_Unit1_2 left out is 1 / K_NuInBox to three
-- decimals (0 without a second unit).
-- Codes (the goods, bar, user and technical codes and the section's) are stored in the form
-- dbo.CodeForm gives ('۱۲-۰۰۴-…' is '12-004-…'); they may hold letters.
-- Status: 1 created; -1 not created (no such section or unit, an empty name or code, a
-- name over 100 characters, a code that does not begin with its section's group and number);
-- -2 the name exists (in its comparison form); -3 the code is another goods item's code,
-- barcode, user or technical code; -4 the barcode, -5 the user code, -6 the technical code
-- is another goods item's code of any kind or a secondary code; -7 the code is a secondary
-- code of another goods item.
CREATE OR REPLACE FUNCTION dbo.New_Kala(
    AnbarList text DEFAULT NULL, K_Code text DEFAULT NULL, Barcode text DEFAULT NULL, K_Name1 text DEFAULT NULL,
    K_Name2 text DEFAULT NULL, M_Code text DEFAULT NULL, U_Code1 integer DEFAULT NULL, K_GI text DEFAULT NULL,
    K_Desc text DEFAULT NULL, U_Code2 integer DEFAULT NULL, K_NuInBox numeric DEFAULT 0, R_Unit1_2 numeric DEFAULT NULL,
    Point_Flag boolean DEFAULT false, CtrMojodi boolean DEFAULT false, K_Active boolean DEFAULT true,
    VisibilityOnFactorSearch boolean DEFAULT true, Exp_Flag boolean DEFAULT false, Model_Flag boolean DEFAULT false,
    Serial_flag boolean DEFAULT false, K_Pic bytea DEFAULT NULL, K_CodeFani text DEFAULT NULL,
    K_CodeUser text DEFAULT NULL, Karmozd_Per numeric DEFAULT 0, K_PriceKh dbo.money4 DEFAULT 0,
    K_PriceFo dbo.money4 DEFAULT 0, K_PriceOmdeh dbo.money4 DEFAULT 0, HasTax boolean DEFAULT false,
    TaxRate numeric DEFAULT 0, DutyRate numeric DEFAULT 0, K_Type text DEFAULT 'GO', K_ProviderKind text DEFAULT 'I',
    K_ProviderCode integer DEFAULT NULL, P_Fo2 dbo.money4 DEFAULT 0, P_Fo3 dbo.money4 DEFAULT 0,
    P_Fo4 dbo.money4 DEFAULT 0, P_Fo5 dbo.money4 DEFAULT 0, K_PropID1 integer DEFAULT NULL,
    K_PropID2 integer DEFAULT NULL, K_PropID3 integer DEFAULT NULL, K_PropID4 integer DEFAULT NULL,
    K_PropID5 integer DEFAULT NULL, K_Thickness numeric DEFAULT NULL, K_HasDimension integer DEFAULT 0,
    K_SalePeriod integer DEFAULT 0, K_WebView boolean DEFAULT false, K_Note text DEFAULT NULL,
    K_Weight dbo.money4 DEFAULT 0, K_Class text DEFAULT 'P', K_TaxCode text DEFAULT '', K_TaxName text DEFAULT '',
    ImgType text DEFAULT NULL, Price2Percent numeric DEFAULT 0, K_WebRate numeric DEFAULT 1)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code  text := coalesce(dbo.CodeForm(New_Kala.K_Code), '');
    name  text := btrim(coalesce(New_Kala.K_Name1, ''));
    bar   text := nullif(dbo.CodeForm(New_Kala.Barcode), '');
    ucode text := nullif(dbo.CodeForm(New_Kala.K_CodeUser), '');
    fcode text := nullif(dbo.CodeForm(New_Kala.K_CodeFani), '');
    box   numeric := CASE WHEN New_Kala.U_Code2 IS NULL THEN 0 ELSE coalesce(New_Kala.K_NuInBox, 0) END;
    ratio numeric;
    kind  text;
BEGIN
    PERFORM dbo.RequireRight('211401');
    IF code = '' OR name = '' OR length(name) > 100
       OR NOT EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_Code = dbo.CodeForm(New_Kala.K_GI) AND g.GI_Lvl = 2)
       OR NOT EXISTS (SELECT 1 FROM dbo.Unit1 u WHERE u.U_Code1 = New_Kala.U_Code1) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE dbo.FarsiFold(k.K_Name1) = dbo.FarsiFold(name)) THEN
        RETURN -2;
    END IF;
    IF dbo._KalaCodeTaken(code, NULL) THEN
        RETURN -3;
    END IF;
    IF dbo._KalaCodeTaken(bar, code) OR dbo._KalaOCodeTaken(bar, NULL) THEN
        RETURN -4;
    END IF;
    IF dbo._KalaCodeTaken(ucode, code) OR dbo._KalaOCodeTaken(ucode, NULL) THEN
        RETURN -5;
    END IF;
    IF dbo._KalaCodeTaken(fcode, code) OR dbo._KalaOCodeTaken(fcode, NULL) THEN
        RETURN -6;
    END IF;
    IF dbo._KalaOCodeTaken(code, NULL) THEN
        RETURN -7;
    END IF;
    -- The code begins with its section's group and number ("12-004-" for section 12004 of
    -- group 12): a goods item is never stored under one section with another's code.
    IF left(code, 7) IS DISTINCT FROM left(dbo.CodeForm(New_Kala.K_GI), 2) || '-' || right(dbo.CodeForm(New_Kala.K_GI), 3) || '-' THEN
        RETURN -1;
    END IF;
    ratio := CASE WHEN box > 0 THEN coalesce(New_Kala.R_Unit1_2, round(1 / box, 3)) ELSE 0 END;
    kind := dbo._CheckedPictureKind(New_Kala.K_Pic, New_Kala.ImgType);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, K_Name2, K_Desc, K_Note, Barcode, K_CodeUser, K_CodeFani, K_GI, M_Code,
                            U_Code1, U_Code2, K_NuInBox, R_Unit1_2, Point_Flag, CtrMojodi, Active,
                            VisibilityOnFactorSearch, Exp_Flag, Model_Flag, Serial_flag, Karmozd_Per, K_PrKH, K_PrFo,
                            K_PrRe, HasTax, TaxRate, DutyRate, K_Type, K_ProviderKind, K_ProviderCode, P_Fo2, P_Fo3,
                            P_Fo4, P_Fo5, Price2Percent, K_PropID1, K_PropID2, K_PropID3, K_PropID4, K_PropID5,
                            K_Thickness, K_HasDimension, K_SalePeriod, K_WebView, K_WebRate, K_Weight, K_Class,
                            K_TaxCode, K_TaxName)
    VALUES (code, name, nullif(btrim(New_Kala.K_Name2), ''), nullif(btrim(New_Kala.K_Desc), ''),
            nullif(New_Kala.K_Note, ''), bar, ucode, fcode, dbo.CodeForm(New_Kala.K_GI), nullif(btrim(New_Kala.M_Code), ''),
            New_Kala.U_Code1, CASE WHEN box > 0 THEN New_Kala.U_Code2 END, box, ratio,
            coalesce(New_Kala.Point_Flag, false), coalesce(New_Kala.CtrMojodi, false), coalesce(New_Kala.K_Active, true),
            coalesce(New_Kala.VisibilityOnFactorSearch, true), coalesce(New_Kala.Exp_Flag, false),
            coalesce(New_Kala.Model_Flag, false), coalesce(New_Kala.Serial_flag, false),
            greatest(coalesce(New_Kala.Karmozd_Per, 0), 0), greatest(coalesce(New_Kala.K_PriceKh, 0), 0),
            greatest(coalesce(New_Kala.K_PriceFo, 0), 0), greatest(coalesce(New_Kala.K_PriceOmdeh, 0), 0),
            coalesce(New_Kala.HasTax, false),
            CASE WHEN New_Kala.HasTax THEN coalesce(New_Kala.TaxRate, 0) ELSE 0 END,
            CASE WHEN New_Kala.HasTax THEN coalesce(New_Kala.DutyRate, 0) ELSE 0 END,
            coalesce(nullif(btrim(New_Kala.K_Type), ''), 'GO'), coalesce(nullif(btrim(New_Kala.K_ProviderKind), ''), 'I'),
            CASE WHEN New_Kala.K_ProviderKind = 'E' THEN New_Kala.K_ProviderCode END,
            coalesce(New_Kala.P_Fo2, 0), coalesce(New_Kala.P_Fo3, 0), coalesce(New_Kala.P_Fo4, 0),
            coalesce(New_Kala.P_Fo5, 0), coalesce(New_Kala.Price2Percent, 0), New_Kala.K_PropID1, New_Kala.K_PropID2,
            New_Kala.K_PropID3, New_Kala.K_PropID4, New_Kala.K_PropID5, nullif(New_Kala.K_Thickness, 0),
            coalesce(New_Kala.K_HasDimension, 0), greatest(coalesce(New_Kala.K_SalePeriod, 0), 0),
            coalesce(New_Kala.K_WebView, false), coalesce(New_Kala.K_WebRate, 1),
            greatest(coalesce(New_Kala.K_Weight, 0), 0), coalesce(nullif(btrim(New_Kala.K_Class), ''), 'P'),
            coalesce(btrim(New_Kala.K_TaxCode), ''), coalesce(btrim(New_Kala.K_TaxName), ''));
    INSERT INTO dbo.Inventory (A_Code, K_Code)
    SELECT DISTINCT btrim(s.String), code FROM dbo.SpilitString(coalesce(New_Kala.AnbarList, ''), ',') s
    WHERE btrim(s.String) <> '';
    IF New_Kala.K_Pic IS NOT NULL THEN
        INSERT INTO dbo.Kala_WebProp (K_Code, K_Pic, K__PicImgType) VALUES (code, New_Kala.K_Pic, kind);
    END IF;
    RETURN 1;
END $$;

-- Edit_Kala: changes a goods item (its code, section, warehouses and picture stay).
-- Status: 1 changed; -1 no such goods item; -2 the name exists; -3 the barcode, -4 the user
-- code, -5 the technical code is another goods item's code of any kind; -13 the barcode,
-- -14 the user code, -15 the technical code is another goods item's secondary code;
-- -123 not changed (an empty name or one over 100 characters, no such unit). The codes are
-- looked up and stored in the form dbo.CodeForm gives.
CREATE OR REPLACE FUNCTION dbo.Edit_Kala(
    K_Code text, K_Name1 text, U_Code1 integer, M_Code text DEFAULT NULL, K_Name2 text DEFAULT NULL,
    Barcode text DEFAULT NULL, K_Desc text DEFAULT NULL, K_Note text DEFAULT NULL, K_NuInBox numeric DEFAULT 0,
    R_Unit1_2 numeric DEFAULT NULL, U_Code2 integer DEFAULT NULL, Point_Flag boolean DEFAULT false,
    CtrMojodi boolean DEFAULT false, Exp_Flag boolean DEFAULT false, Serial_flag boolean DEFAULT false,
    Model_Flag boolean DEFAULT false, Active boolean DEFAULT true, K_CodeFani text DEFAULT NULL,
    K_CodeUser text DEFAULT NULL, Karmozd_Per numeric DEFAULT 0, K_PrKH dbo.money4 DEFAULT 0,
    K_PrFo dbo.money4 DEFAULT 0, K_PrRe dbo.money4 DEFAULT 0, Price2Percent numeric DEFAULT 0,
    HasTax boolean DEFAULT false, TaxRate numeric DEFAULT 0, DutyRate numeric DEFAULT 0, K_Class text DEFAULT 'P',
    K_TaxCode text DEFAULT '', K_TaxName text DEFAULT '', K_ProviderKind text DEFAULT 'I', K_Type text DEFAULT 'GO',
    K_ProviderCode integer DEFAULT NULL, P_Fo2 dbo.money4 DEFAULT 0, P_Fo3 dbo.money4 DEFAULT 0,
    P_Fo4 dbo.money4 DEFAULT 0, P_Fo5 dbo.money4 DEFAULT 0, K_PropId1 integer DEFAULT NULL,
    K_PropId2 integer DEFAULT NULL, K_PropId3 integer DEFAULT NULL, K_PropId4 integer DEFAULT NULL,
    K_PropId5 integer DEFAULT NULL, K_Thickness numeric DEFAULT 0, K_HasDimension integer DEFAULT 0,
    K_SalePeriod integer DEFAULT 0, K_WebView boolean DEFAULT false, K_Weight dbo.money4 DEFAULT 0,
    UserCode text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code  text := coalesce(dbo.CodeForm(Edit_Kala.K_Code), '');
    name  text := btrim(coalesce(Edit_Kala.K_Name1, ''));
    bar   text := nullif(dbo.CodeForm(Edit_Kala.Barcode), '');
    ucode text := nullif(dbo.CodeForm(Edit_Kala.K_CodeUser), '');
    fcode text := nullif(dbo.CodeForm(Edit_Kala.K_CodeFani), '');
    box   numeric := CASE WHEN Edit_Kala.U_Code2 IS NULL THEN 0 ELSE coalesce(Edit_Kala.K_NuInBox, 0) END;
BEGIN
    PERFORM dbo.RequireRight('211402');
    IF NOT EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code = code) THEN
        RETURN -1;
    END IF;
    IF name = '' OR length(name) > 100 OR NOT EXISTS (SELECT 1 FROM dbo.Unit1 u WHERE u.U_Code1 = Edit_Kala.U_Code1) THEN
        RETURN -123;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code <> code AND dbo.FarsiFold(k.K_Name1) = dbo.FarsiFold(name)) THEN
        RETURN -2;
    END IF;
    IF dbo._KalaCodeTaken(bar, code) THEN
        RETURN -3;
    END IF;
    IF dbo._KalaCodeTaken(ucode, code) THEN
        RETURN -4;
    END IF;
    IF dbo._KalaCodeTaken(fcode, code) THEN
        RETURN -5;
    END IF;
    IF dbo._KalaOCodeTaken(bar, code) THEN
        RETURN -13;
    END IF;
    IF dbo._KalaOCodeTaken(ucode, code) THEN
        RETURN -14;
    END IF;
    IF dbo._KalaOCodeTaken(fcode, code) THEN
        RETURN -15;
    END IF;
    UPDATE dbo.KalaId k SET
        K_Name1 = name, U_Code1 = Edit_Kala.U_Code1, M_Code = nullif(btrim(Edit_Kala.M_Code), ''),
        K_Name2 = nullif(btrim(Edit_Kala.K_Name2), ''), Barcode = bar, K_Desc = nullif(btrim(Edit_Kala.K_Desc), ''),
        K_Note = nullif(Edit_Kala.K_Note, ''), K_NuInBox = box,
        R_Unit1_2 = CASE WHEN box > 0 THEN coalesce(Edit_Kala.R_Unit1_2, round(1 / box, 3)) ELSE 0 END,
        U_Code2 = CASE WHEN box > 0 THEN Edit_Kala.U_Code2 END,
        Point_Flag = coalesce(Edit_Kala.Point_Flag, false), CtrMojodi = coalesce(Edit_Kala.CtrMojodi, false),
        Exp_Flag = coalesce(Edit_Kala.Exp_Flag, false), Serial_flag = coalesce(Edit_Kala.Serial_flag, false),
        Model_Flag = coalesce(Edit_Kala.Model_Flag, false), Active = coalesce(Edit_Kala.Active, true),
        K_CodeFani = fcode, K_CodeUser = ucode, Karmozd_Per = greatest(coalesce(Edit_Kala.Karmozd_Per, 0), 0),
        K_PrKH = greatest(coalesce(Edit_Kala.K_PrKH, 0), 0), K_PrFo = greatest(coalesce(Edit_Kala.K_PrFo, 0), 0),
        K_PrRe = greatest(coalesce(Edit_Kala.K_PrRe, 0), 0), Price2Percent = coalesce(Edit_Kala.Price2Percent, 0),
        HasTax = coalesce(Edit_Kala.HasTax, false),
        TaxRate = CASE WHEN Edit_Kala.HasTax THEN coalesce(Edit_Kala.TaxRate, 0) ELSE 0 END,
        DutyRate = CASE WHEN Edit_Kala.HasTax THEN coalesce(Edit_Kala.DutyRate, 0) ELSE 0 END,
        K_Class = coalesce(nullif(btrim(Edit_Kala.K_Class), ''), 'P'), K_TaxCode = coalesce(btrim(Edit_Kala.K_TaxCode), ''),
        K_TaxName = coalesce(btrim(Edit_Kala.K_TaxName), ''),
        K_ProviderKind = coalesce(nullif(btrim(Edit_Kala.K_ProviderKind), ''), 'I'),
        K_Type = coalesce(nullif(btrim(Edit_Kala.K_Type), ''), 'GO'),
        K_ProviderCode = CASE WHEN Edit_Kala.K_ProviderKind = 'E' THEN Edit_Kala.K_ProviderCode END,
        P_Fo2 = coalesce(Edit_Kala.P_Fo2, 0), P_Fo3 = coalesce(Edit_Kala.P_Fo3, 0), P_Fo4 = coalesce(Edit_Kala.P_Fo4, 0),
        P_Fo5 = coalesce(Edit_Kala.P_Fo5, 0), K_PropID1 = Edit_Kala.K_PropId1, K_PropID2 = Edit_Kala.K_PropId2,
        K_PropID3 = Edit_Kala.K_PropId3, K_PropID4 = Edit_Kala.K_PropId4, K_PropID5 = Edit_Kala.K_PropId5,
        K_Thickness = coalesce(Edit_Kala.K_Thickness, 0), K_HasDimension = coalesce(Edit_Kala.K_HasDimension, 0),
        K_SalePeriod = greatest(coalesce(Edit_Kala.K_SalePeriod, 0), 0), K_WebView = coalesce(Edit_Kala.K_WebView, false),
        K_Weight = greatest(coalesce(Edit_Kala.K_Weight, 0), 0)
    WHERE k.K_Code = code;
    RETURN 1;
END $$;

-- The goods editor's picture of a goods item after a change: the picture and its kind (the
-- one given, else the one its bytes show), or none.
CREATE OR REPLACE FUNCTION dbo.Set_Kala_Pic(K_Code text, K_Pic bytea DEFAULT NULL, ImgType text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind text := dbo._CheckedPictureKind(Set_Kala_Pic.K_Pic, Set_Kala_Pic.ImgType);
BEGIN
    PERFORM dbo.RequireRight('211402');
    IF NOT EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code = Set_Kala_Pic.K_Code) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Kala_WebProp AS w (K_Code, K_Pic, K__PicImgType) VALUES (Set_Kala_Pic.K_Code, Set_Kala_Pic.K_Pic, kind)
    ON CONFLICT ON CONSTRAINT PK_Kala_WebProp DO UPDATE SET K_Pic = excluded.K_Pic, K__PicImgType = excluded.K__PicImgType;
    RETURN 1;
END $$;

-- New_Kala_Group: a goods group (level 1) with a two-digit code: NewCode when given, else
-- the next code after the largest of the role's range ("01" for the first). BranchRole
-- (0 none, 1 central office, 2 branch, 3 independent branch) gives the range: a central
-- office makes the codes 01 to 94, an independent branch 95 to 99 (its first group is 95),
-- others 01 to 99. Returns NewCode with the code used and the status: 1 created; -1 the codes have
-- passed 99 (no role's range); -2 the code could not be made: a given code that is taken,
-- not two digits or outside the role's range, or a range with no code left after its
-- largest. A duplicate name raises the IX_GI_Kala violation.
DROP FUNCTION IF EXISTS dbo.New_Kala_Group(text, boolean, text, bytea, text);
CREATE OR REPLACE FUNCTION dbo.New_Kala_Group(GI_Name text, Readonly boolean DEFAULT false, INOUT NewCode text DEFAULT NULL,
                                   GI_Pic bytea DEFAULT NULL, GI_PicType text DEFAULT NULL,
                                   BranchRole integer DEFAULT 0, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    lo  integer := CASE WHEN BranchRole = 3 THEN 95 ELSE 1 END;
    hi  integer := CASE WHEN BranchRole = 1 THEN 94 ELSE 99 END;
    n   integer;
BEGIN
    PERFORM dbo.RequireRight('211201');
    IF nullif(btrim(NewCode), '') IS NOT NULL THEN
        NewCode := btrim(NewCode);
        IF NewCode !~ '^[0-9]{2}$' OR NewCode::integer NOT BETWEEN lo AND hi
           OR EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_Code = NewCode) THEN
            return_value := -2;
            RETURN;
        END IF;
    ELSE
        SELECT coalesce(max(g.GI_Code::integer) + 1, lo) INTO n
        FROM dbo.GI_Kala g
        WHERE g.GI_Lvl = 1 AND g.GI_Code ~ '^[0-9]{2}$' AND g.GI_Code::integer BETWEEN lo AND hi;
        n := greatest(n, lo);
        IF n > hi THEN
            return_value := CASE WHEN BranchRole IN (1, 3) THEN -2 ELSE -1 END;
            RETURN;
        END IF;
        NewCode := lpad(n::text, 2, '0');
    END IF;
    INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_ReadOnly, GI_Pic, GI_PicType, GI_User, GI_Tarikh)
    VALUES (NewCode, btrim(GI_Name), NULL, 1, coalesce(Readonly, false), GI_Pic, dbo._CheckedPictureKind(GI_Pic, GI_PicType),
            dbo.QX_SessionUserCode(), localtimestamp);
    return_value := 1;
END $$;

-- New_Kala_Item: a section (level 2) of group KG_Code; its code is the group's code and
-- three digits, the lowest free from "001" ("000" last), or NewCode when given and free.
-- Returns NewCode and the status: 1 created, -1 no such group, -2 the group has 1000
-- sections, -3 the given code is taken or not of the group. A duplicate name raises the
-- IX_GI_Kala violation.
CREATE OR REPLACE FUNCTION dbo.New_Kala_Item(KG_Code text, KI_Name text, INOUT NewCode text DEFAULT NULL, KI_Pic bytea DEFAULT NULL,
                                  KI_PicType text DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    grp text := btrim(coalesce(KG_Code, ''));
    n   integer;
BEGIN
    PERFORM dbo.RequireRight('211201');
    IF NOT EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_Code = grp AND g.GI_Lvl = 1) THEN
        return_value := -1;
        RETURN;
    END IF;
    IF nullif(btrim(NewCode), '') IS NOT NULL THEN
        NewCode := btrim(NewCode);
        IF length(NewCode) <> length(grp) + 3 OR NOT starts_with(NewCode, grp)
           OR substr(NewCode, length(grp) + 1) !~ '^[0-9]{3}$' OR EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_Code = NewCode) THEN
            return_value := -3;
            RETURN;
        END IF;
    ELSE
        SELECT min(s) INTO n FROM generate_series(1, 999) s
        WHERE NOT EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_Code = grp || lpad(s::text, 3, '0'));
        IF n IS NULL AND NOT EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_Code = grp || '000') THEN
            n := 0;
        END IF;
        IF n IS NULL THEN
            return_value := -2;
            RETURN;
        END IF;
        NewCode := grp || lpad(n::text, 3, '0');
    END IF;
    INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_Pic, GI_PicType, GI_User, GI_Tarikh)
    VALUES (NewCode, btrim(KI_Name), grp, 2, KI_Pic, dbo._CheckedPictureKind(KI_Pic, KI_PicType), dbo.QX_SessionUserCode(),
            localtimestamp);
    return_value := 1;
END $$;

-- Edit_Kala_Group: renames a group or a section and replaces its picture. 1 changed, -1 no
-- such row, -3 a read-only row (its name stays). A duplicate name raises the IX_GI_Kala
-- violation.
CREATE OR REPLACE FUNCTION dbo.Edit_Kala_Group(GI_Code text, GI_Name text, GI_Pic bytea DEFAULT NULL, GI_PicType text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    ro boolean;
BEGIN
    PERFORM dbo.RequireRight('211202');
    SELECT g.GI_ReadOnly INTO ro FROM dbo.GI_Kala g WHERE g.GI_Code = btrim(GI_Code) FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF ro THEN
        RETURN -3;
    END IF;
    UPDATE dbo.GI_Kala g SET GI_Name = btrim(Edit_Kala_Group.GI_Name), GI_Pic = Edit_Kala_Group.GI_Pic,
                             GI_PicType = dbo._CheckedPictureKind(Edit_Kala_Group.GI_Pic, Edit_Kala_Group.GI_PicType),
                             GI_User = dbo.QX_SessionUserCode(), GI_Tarikh = localtimestamp
    WHERE g.GI_Code = btrim(Edit_Kala_Group.GI_Code);
    RETURN 1;
END $$;

-- Del_GI_Kala: deletes a group or a section. 1 deleted; -1 the group still has sections;
-- -2 goods name the section (or a section of the group); -5 not deleted (no such row, a
-- read-only row).
CREATE OR REPLACE FUNCTION dbo.Del_GI_Kala(GI_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    c  text := btrim(coalesce(GI_Code, ''));
    ro boolean;
BEGIN
    PERFORM dbo.RequireRight('211203');
    SELECT g.GI_ReadOnly INTO ro FROM dbo.GI_Kala g WHERE g.GI_Code = c FOR UPDATE;
    IF NOT FOUND OR ro THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_PCode = c AND g.GI_Lvl = 2) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_GI = c) THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.GI_Kala g WHERE g.GI_Code = c;
    RETURN 1;
END $$;

-- New_Sazandeh: a goods producer with its eight-character producer code M_Code (the first
-- eight digits of the goods' barcodes). 1 created, -1 the name exists (compared in the form
-- dbo.FarsiFold gives), -2 the code exists.
CREATE OR REPLACE FUNCTION dbo.New_Sazandeh(SZ_Name text, SZ_B_Name text DEFAULT NULL, M_Code text DEFAULT NULL,
                                 sz_Pic bytea DEFAULT NULL, sz_PicType text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211001');
    IF EXISTS (SELECT 1 FROM dbo.Sazandeh s WHERE dbo.FarsiFold(s.SZ_Name) = dbo.FarsiFold(btrim(SZ_Name))) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Sazandeh s WHERE s.M_Code = btrim(M_Code)) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.Sazandeh (M_Code, SZ_Name, SZ_B_Name, sz_Pic, sz_PicType)
    VALUES (btrim(M_Code), btrim(SZ_Name), nullif(btrim(SZ_B_Name), ''), sz_Pic, dbo._CheckedPictureKind(sz_Pic, sz_PicType));
    RETURN 1;
END $$;

-- Edit_Kala_sazande: changes a producer (SZ_Code: its Sz_ID as text). 1 changed; -1 no
-- such producer; -2 its code would change while goods or models name it. Duplicates raise
-- the IX_Sazandeh and IX_MCode violations.
CREATE OR REPLACE FUNCTION dbo.Edit_Kala_sazande(SZ_Code text, SZ_Name text, SZ_BName text DEFAULT NULL, M_Code text DEFAULT NULL,
                                      sz_Pic bytea DEFAULT NULL, sz_PicType text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id  integer;
    old text;
BEGIN
    PERFORM dbo.RequireRight('211002');
    IF btrim(coalesce(SZ_Code, '')) !~ '^[0-9]+$' THEN
        RETURN -1;
    END IF;
    SELECT s.Sz_ID, s.M_Code INTO id, old FROM dbo.Sazandeh s WHERE s.Sz_ID = btrim(SZ_Code)::integer FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF old IS DISTINCT FROM btrim(M_Code)
       AND (EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.M_Code = old) OR EXISTS (SELECT 1 FROM dbo.Model m WHERE m.Maker_Code = old)) THEN
        RETURN -2;
    END IF;
    UPDATE dbo.Sazandeh s SET SZ_Name = btrim(Edit_Kala_sazande.SZ_Name), SZ_B_Name = nullif(btrim(SZ_BName), ''),
                              M_Code = btrim(Edit_Kala_sazande.M_Code), sz_Pic = Edit_Kala_sazande.sz_Pic,
                              sz_PicType = dbo._CheckedPictureKind(Edit_Kala_sazande.sz_Pic, Edit_Kala_sazande.sz_PicType)
    WHERE s.Sz_ID = id;
    RETURN 1;
END $$;

-- Del_Sazandeh: deletes a producer. 1 deleted; -1 goods name it (KalaId.M_Code); -2 models
-- name it (Model.Maker_Code); -123 no such producer.
CREATE OR REPLACE FUNCTION dbo.Del_Sazandeh(Sz_ID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text;
BEGIN
    PERFORM dbo.RequireRight('211003');
    SELECT s.M_Code INTO code FROM dbo.Sazandeh s WHERE s.Sz_ID = Del_Sazandeh.Sz_ID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -123;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.M_Code = code) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Model m WHERE m.Maker_Code = code) THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.Sazandeh s WHERE s.Sz_ID = Del_Sazandeh.Sz_ID;
    RETURN 1;
END $$;

-- What the goods screens ask for one value of, one function each.

-- The code of the group (Lvl 1) or section (Lvl 2) of that name, in the Persian
-- comparison form; NULL when there is none.
CREATE OR REPLACE FUNCTION dbo.GoodsGroupCodeByName(Name text, Lvl smallint)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT g.GI_Code FROM dbo.GI_Kala g
    WHERE dbo.FarsiFold(g.GI_Name) = dbo.FarsiFold(btrim(GoodsGroupCodeByName.Name)) AND g.GI_Lvl = GoodsGroupCodeByName.Lvl
    LIMIT 1
$$;

-- The code a new group is proposed: one above the highest numeric group code (1 to 99).
CREATE OR REPLACE FUNCTION dbo.NextGoodsGroupCode()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(g.GI_Code::integer), 0) + 1 FROM dbo.GI_Kala g WHERE g.GI_Lvl = 1 AND g.GI_Code ~ '^[0-9]{1,2}$'
$$;

-- The name of the unit U_Code1; NULL when there is none.
CREATE OR REPLACE FUNCTION dbo.UnitName(U_Code1 integer)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT u.Name FROM dbo.Unit1 u WHERE u.U_Code1 = UnitName.U_Code1
$$;

-- Whether a goods item or a model names the producer M_Code.
CREATE OR REPLACE FUNCTION dbo.ProducerInUse(M_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.M_Code = ProducerInUse.M_Code)
        OR EXISTS (SELECT 1 FROM dbo.Model m WHERE m.Maker_Code = ProducerInUse.M_Code)
$$;

-- The highest barcode of the producer M_Code's goods that begins with its code.
CREATE OR REPLACE FUNCTION dbo.LargestProducerBarcode(M_Code text)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT max(k.Barcode) FROM dbo.KalaId k
    WHERE k.M_Code IS NOT NULL AND left(k.Barcode, length(k.M_Code)) = LargestProducerBarcode.M_Code
$$;

-- The highest technical code of the goods.
CREATE OR REPLACE FUNCTION dbo.LargestTechnicalCode()
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT max(k.K_CodeFani) FROM dbo.KalaId k
$$;

-- A goods item's state as its editors lock their boxes by it: the quantities dispatched
-- and received, whether it has stock rows and stock, its source ("E" bought from an
-- exhibitor), whether it is active, its warehouses (an array's text, by code) and
-- whether an exhibitor's agreement names it. No row's values for an unknown code but
-- the zero quantities.
CREATE OR REPLACE FUNCTION dbo.GoodsItemState(K_Code text)
RETURNS TABLE (Dispatched float8, Received float8, Moved boolean, Held boolean, HasStock boolean, Source varchar,
               Active boolean, Warehouses text, HasLink boolean)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    -- plpgsql: the line views are made by a later file of the layer.
    RETURN QUERY
    SELECT d.q, r.q, d.q <> 0 OR r.q <> 0,
           EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.K_Code = GoodsItemState.K_Code),
           EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.K_Code = GoodsItemState.K_Code AND i.Mojodi <> 0),
           (SELECT k.K_ProviderKind FROM dbo.KalaId k WHERE k.K_Code = GoodsItemState.K_Code)::varchar,
           (SELECT k.Active FROM dbo.KalaId k WHERE k.K_Code = GoodsItemState.K_Code),
           ARRAY(SELECT i.A_Code FROM dbo.Inventory i WHERE i.K_Code = GoodsItemState.K_Code ORDER BY i.A_Code)::text,
           EXISTS (SELECT 1 FROM dbo.BoKala b WHERE b.K_Code = GoodsItemState.K_Code)
    FROM (SELECT coalesce(sum(h.K_Qty1), 0)::float8 AS q FROM dbo.D_Havaleh h WHERE h.K_Code = GoodsItemState.K_Code) d,
         (SELECT coalesce(sum(s.K_Qty1), 0)::float8 AS q FROM dbo.D_Resid s WHERE s.K_Code = GoodsItemState.K_Code) r;
END $$;

-- Whether there is a goods item of the code.
CREATE OR REPLACE FUNCTION dbo.GoodsItemExists(K_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code = GoodsItemExists.K_Code)
$$;

-- The group of a goods item (the first two characters of its section); NULL for no item.
CREATE OR REPLACE FUNCTION dbo.GoodsItemGroup(K_Code text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT left(k.K_GI, 2) FROM dbo.KalaId k WHERE k.K_Code = GoodsItemGroup.K_Code
$$;

-- What the goods screens read as lists, one function each.

-- The producers with their pictures, by code.
CREATE OR REPLACE FUNCTION dbo.ProducerList()
RETURNS TABLE (Sz_ID integer, M_Code varchar, SZ_Name varchar, SZ_B_Name varchar, sz_Pic bytea, sz_PicType varchar)
LANGUAGE sql STABLE AS $$
    SELECT s.Sz_ID, s.M_Code, s.SZ_Name, s.SZ_B_Name, s.sz_Pic, s.sz_PicType FROM dbo.Sazandeh s ORDER BY s.M_Code
$$;

-- The secondary codes of the goods item K_Code (with the grid's delete caption), by code.
CREATE OR REPLACE FUNCTION dbo.GoodsOtherCodes(K_Code text)
RETURNS TABLE (Del text, K_OCode varchar)
LANGUAGE sql STABLE AS $$
    SELECT 'حذف'::text, o.K_OCode FROM dbo.KalaOCode o WHERE o.K_Code = GoodsOtherCodes.K_Code ORDER BY o.K_OCode
$$;

-- Every secondary code with its goods item, by the item's name.
CREATE OR REPLACE FUNCTION dbo.AllGoodsOtherCodes()
RETURNS TABLE (K_Code varchar, K_Name1 varchar, K_OCode varchar)
LANGUAGE sql STABLE AS $$
    SELECT k.K_Code, k.K_Name1, o.K_OCode FROM dbo.KalaId k JOIN dbo.KalaOCode o ON o.K_Code = k.K_Code
    ORDER BY k.K_Name1, o.K_OCode
$$;

-- The units but Except_Code, by name.
CREATE OR REPLACE FUNCTION dbo.OtherUnits(Except_Code integer)
RETURNS TABLE (U_Code integer, U_Name varchar)
LANGUAGE sql STABLE AS $$
    SELECT u.U_Code1, u.Name FROM dbo.Unit1 u WHERE u.U_Code1 <> OtherUnits.Except_Code ORDER BY u.Name
$$;

-- The seven list prices of the goods item K_Code (no row for an unknown code).
CREATE OR REPLACE FUNCTION dbo.GoodsListPrices(K_Code text)
RETURNS TABLE (K_PrKH dbo.money4, K_PrFo dbo.money4, K_PrRe dbo.money4, P_Fo2 dbo.money4, P_Fo3 dbo.money4,
               P_Fo4 dbo.money4, P_Fo5 dbo.money4)
LANGUAGE sql STABLE AS $$
    SELECT k.K_PrKH, k.K_PrFo, k.K_PrRe, k.P_Fo2, k.P_Fo3, k.P_Fo4, k.P_Fo5 FROM dbo.KalaId k
    WHERE k.K_Code = GoodsListPrices.K_Code
$$;

-- The goods item whose secondary code is K_OCode; NULL when none.
CREATE OR REPLACE FUNCTION dbo.GoodsByOtherCode(K_OCode text)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT o.K_Code FROM dbo.KalaOCode o WHERE o.K_OCode = GoodsByOtherCode.K_OCode LIMIT 1
$$;

-- The exhibitor's agreement that names the goods item K_Code, with its share (no row when
-- none does).
CREATE OR REPLACE FUNCTION dbo.GoodsAgreementLink(K_Code text)
RETURNS TABLE (ExhId integer, BoAg_Id integer, K_ShareKind varchar, K_Share dbo.money4)
LANGUAGE sql STABLE AS $$
    SELECT b.ExhId, b.BoAg_Id, b.K_ShareKind, b.K_Share FROM dbo.BoKala b WHERE b.K_Code = GoodsAgreementLink.K_Code
$$;

-- The values of one of the goods properties (Kind 1 to 5), by name.
CREATE OR REPLACE FUNCTION dbo.GoodsPropertyChoices(Kind integer)
RETURNS TABLE (Id integer, KPr_Name text)
LANGUAGE sql STABLE AS $$
    SELECT p.Id, p.KPr_Name FROM (
        SELECT 1 AS k, KPr1_ID AS Id, KPr_Name FROM dbo.Kala_Prop1
        UNION ALL SELECT 2, KPr2_ID, KPr_Name FROM dbo.Kala_Prop2
        UNION ALL SELECT 3, KPr3_ID, KPr_Name FROM dbo.Kala_Prop3
        UNION ALL SELECT 4, KPr4_ID, KPr_Name FROM dbo.Kala_Prop4
        UNION ALL SELECT 5, KPr5_ID, KPr_Name FROM dbo.Kala_Prop5) p
    WHERE p.k = GoodsPropertyChoices.Kind
    ORDER BY p.KPr_Name
$$;

-- The warehouses the session's user may see (ViAnbar), with "کنترل" where their stock
-- is controlled; with Sales only the selling ones (code below 900).
CREATE OR REPLACE FUNCTION dbo.GoodsLimitWarehouses(ViAnbar text, Sales boolean)
RETURNS TABLE (A_Code varchar, A_Name varchar, Ctrl text)
LANGUAGE sql STABLE AS $$
    SELECT a.A_Code, a.A_Name, CASE WHEN a.CtrlMojodi THEN 'کنترل' ELSE '' END FROM dbo.AnbarID a
    WHERE dbo.SessionSees('Vi_Anbar', GoodsLimitWarehouses.ViAnbar, a.A_Code)
      AND (NOT GoodsLimitWarehouses.Sales OR a.A_Code < '900')
    ORDER BY a.A_Code
$$;

-- The goods the user may see (ViKala) with their section, by code.
CREATE OR REPLACE FUNCTION dbo.UserVisibleGoods(ViKala text)
RETURNS TABLE (K_Code varchar, K_GI varchar)
LANGUAGE sql STABLE AS $$
    WITH p AS (SELECT dbo.UserKalaList(UserVisibleGoods.ViKala) AS Vis),
         v AS (SELECT s.String AS K_Code FROM p CROSS JOIN dbo.SpilitString(p.Vis, ',') s)
    SELECT k.K_Code, k.K_GI FROM p CROSS JOIN dbo.KalaId k
    WHERE (upper(btrim(p.Vis)) = 'ALL' OR k.K_Code IN (SELECT v.K_Code FROM v)) ORDER BY k.K_Code
$$;

-- The active goods the user may see (ViKala) with the code and the name the company
-- shows (dbo.WhichKalaCode, dbo.WhichKalaName), by name.
CREATE OR REPLACE FUNCTION dbo.UserActiveGoodsChoices(ViKala text)
RETURNS TABLE (K_Code varchar, KCode varchar, KName text, K_Name1 varchar)
LANGUAGE sql STABLE AS $$
    WITH p AS (SELECT dbo.UserKalaList(UserActiveGoodsChoices.ViKala) AS Vis)
    SELECT k.K_Code,
           (CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani
                                     WHEN 'BC' THEN k.Barcode ELSE k.K_Code END)::varchar,
           CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END, k.K_Name1
    FROM dbo.KalaId k, p WHERE coalesce(k.Active, true) AND dbo.IsVisible(p.Vis, k.K_Code) ORDER BY k.K_Name1, k.K_Code
$$;

-- The second units, by code.
CREATE OR REPLACE FUNCTION dbo.SecondUnits()
RETURNS TABLE (U_Code2 integer, Name varchar)
LANGUAGE sql STABLE AS $$
    SELECT u.U_Code2, u.Name FROM dbo.Unit2 u ORDER BY u.U_Code2
$$;

-- The exhibitors that have an agreement, by code.
CREATE OR REPLACE FUNCTION dbo.ExhibitorsWithAgreements()
RETURNS TABLE (ExhRID integer, ExhCode integer, ExhName varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.ExhRID, e.ExhCode, e.ExhName FROM dbo.BoExhibitors e
    WHERE EXISTS (SELECT 1 FROM dbo.BoAgree a WHERE a.ExhID = e.ExhRID) ORDER BY e.ExhCode
$$;

-- The exhibitor ExhRID's agreements in force now, with their booth and dates, by number.
CREATE OR REPLACE FUNCTION dbo.ExhibitorCurrentAgreements(ExhRID integer)
RETURNS TABLE (BoAg_Id integer, BoAg_Num integer, BoAgKind varchar, PayPeriodUnit varchar, BoAg_AccDaramad varchar,
               BoName varchar, BoNu integer, ExhName varchar, AzDate text, TaDate text, Caption text)
LANGUAGE sql STABLE AS $$
    SELECT a.BoAg_Id, a.BoAg_Num, a.BoAgKind, a.PayPeriodUnit, a.BoAg_AccDaramad, b.BoName, b.BoNu, e.ExhName,
           dbo.Pdate(a.AgAzDate), dbo.Pdate(a.AgTaDate), b.BoName || ' - ' || a.BoAg_Num
    FROM dbo.BoAgree a JOIN dbo.Booth b ON b.Bo_ID = a.Bo_ID JOIN dbo.BoExhibitors e ON e.ExhRID = a.ExhID
    WHERE a.ExhID = ExhibitorCurrentAgreements.ExhRID AND now() BETWEEN a.AgAzDate AND a.AgTaDate ORDER BY a.BoAg_Num
$$;

-- The goods item Item_Code's web state and its web pictures (the picture columns NULL when
-- it has no web row); no row for an unknown code.
CREATE OR REPLACE FUNCTION dbo.GoodsWebProperties(Item_Code text)
RETURNS TABLE (K_Code varchar, K_Name1 varchar, K_WebView boolean, K_WebRate numeric, WebRow varchar, K_WDesc text,
               K_SPic bytea, K_SPic_ImgType varchar, K_MPic bytea, K_MPic_ImgType varchar, K_LPic bytea,
               K_LPic_ImgType varchar)
LANGUAGE sql STABLE AS $$
    SELECT k.K_Code, k.K_Name1, k.K_WebView, k.K_WebRate, w.K_Code, w.K_WDesc, w.K_SPic, w.K_SPic_ImgType, w.K_MPic,
           w.K_MPic_ImgType, w.K_LPic, w.K_LPic_ImgType
    FROM dbo.KalaId k LEFT JOIN dbo.Kala_WebProp w ON w.K_Code = k.K_Code WHERE k.K_Code = GoodsWebProperties.Item_Code
$$;
