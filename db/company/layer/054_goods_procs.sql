-- Fiscal-year database: creating goods groups, sections and producers.

-- New_Kala_Group: a goods group (level 1) with a two-digit code: NewCode when given and
-- free, else the lowest free code from "01". Returns NewCode with the code used and the
-- status: 1 created, -1 no two-digit code is left, -2 the given code is taken or not two
-- digits. A duplicate name raises the IX_GI_Kala violation.
CREATE OR REPLACE FUNCTION dbo.New_Kala_Group(GI_Name text, Readonly boolean DEFAULT false, INOUT NewCode text DEFAULT NULL,
                                   GI_Pic bytea DEFAULT NULL, GI_PicType text DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    IF nullif(btrim(NewCode), '') IS NOT NULL THEN
        NewCode := btrim(NewCode);
        IF NewCode !~ '^[0-9]{2}$' OR EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_Code = NewCode) THEN
            return_value := -2;
            RETURN;
        END IF;
    ELSE
        SELECT min(s) INTO n FROM generate_series(1, 99) s
        WHERE NOT EXISTS (SELECT 1 FROM dbo.GI_Kala g WHERE g.GI_Code = lpad(s::text, 2, '0'));
        IF n IS NULL THEN
            return_value := -1;
            RETURN;
        END IF;
        NewCode := lpad(n::text, 2, '0');
    END IF;
    INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_ReadOnly, GI_Pic, GI_PicType)
    VALUES (NewCode, btrim(GI_Name), NULL, 1, coalesce(Readonly, false), GI_Pic, CASE WHEN GI_Pic IS NULL THEN NULL ELSE GI_PicType END);
    return_value := 1;
END $$;

-- New_Kala_Item: a section (level 2) of group KG_Code; its code is the group's code and
-- three digits, the lowest free from "001" (or NewCode when given and free). Returns
-- NewCode and the status: 1 created, -1 no such group, -2 the group has 1000 sections
-- (000 to 999 are used), -3 the given code is taken or not of the group.
CREATE OR REPLACE FUNCTION dbo.New_Kala_Item(KG_Code text, KI_Name text, INOUT NewCode text DEFAULT NULL, KI_Pic bytea DEFAULT NULL,
                                  KI_PicType text DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    grp text := btrim(coalesce(KG_Code, ''));
    n   integer;
BEGIN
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
    INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_Pic, GI_PicType)
    VALUES (NewCode, btrim(KI_Name), grp, 2, KI_Pic, CASE WHEN KI_Pic IS NULL THEN NULL ELSE KI_PicType END);
    return_value := 1;
END $$;

-- New_Sazandeh: a goods producer with its eight-character producer code M_Code (used to
-- build the goods' barcodes). 1 created, -1 the name exists (compared in the form
-- dbo.FarsiFold gives), -2 the code exists.
CREATE OR REPLACE FUNCTION dbo.New_Sazandeh(SZ_Name text, SZ_B_Name text DEFAULT NULL, M_Code text DEFAULT NULL,
                                 sz_Pic bytea DEFAULT NULL, sz_PicType text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Sazandeh s WHERE dbo.FarsiFold(s.SZ_Name) = dbo.FarsiFold(btrim(SZ_Name))) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Sazandeh s WHERE s.M_Code = btrim(M_Code)) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.Sazandeh (M_Code, SZ_Name, SZ_B_Name, sz_Pic, sz_PicType)
    VALUES (btrim(M_Code), btrim(SZ_Name), nullif(btrim(SZ_B_Name), ''), sz_Pic,
            CASE WHEN sz_Pic IS NULL THEN NULL ELSE sz_PicType END);
    RETURN 1;
END $$;
