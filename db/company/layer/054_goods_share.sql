-- Fiscal-year database: creating units of measure and service-goods groups.

-- New_Unit: a unit of measure. Sn_UnitID a suggested code (0 or NULL: the server's next);
-- U_PointFlag true when quantities in it may have decimals; Tax_UnitID its identifier in
-- the tax system (NULL when blank). Returns the new unit's U_Code1 (0 and above), or
-- -123 an empty name, -3 the name exists (in its comparison form), -2 the suggested code
-- is taken.
DROP FUNCTION IF EXISTS dbo.New_Unit(text, boolean, text);
CREATE OR REPLACE FUNCTION dbo.New_Unit(Sn_UnitID integer DEFAULT 0, U_Name text DEFAULT NULL, U_PointFlag boolean DEFAULT false,
                                        Tax_UnitID text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    new_code integer;
BEGIN
    PERFORM dbo.RequireRight('211301');
    IF nullif(btrim(U_Name), '') IS NULL THEN
        RETURN -123;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Unit1 u WHERE dbo.FarsiFold(u.Name) = dbo.FarsiFold(btrim(U_Name))) THEN
        RETURN -3;
    END IF;
    IF coalesce(Sn_UnitID, 0) > 0 THEN
        IF EXISTS (SELECT 1 FROM dbo.Unit1 u WHERE u.U_Code1 = Sn_UnitID) THEN
            RETURN -2;
        END IF;
        INSERT INTO dbo.Unit1 (U_Code1, Name, PointFlag, Tax_UnitID)
        VALUES (Sn_UnitID, btrim(U_Name), coalesce(U_PointFlag, false), nullif(btrim(Tax_UnitID), ''))
        RETURNING U_Code1 INTO new_code;
    ELSE
        -- The next code after the largest, so that a suggested code never meets the
        -- sequence later.
        INSERT INTO dbo.Unit1 (U_Code1, Name, PointFlag, Tax_UnitID)
        VALUES ((SELECT coalesce(max(u.U_Code1), 0) + 1 FROM dbo.Unit1 u), btrim(U_Name), coalesce(U_PointFlag, false),
                nullif(btrim(Tax_UnitID), ''))
        RETURNING U_Code1 INTO new_code;
    END IF;
    RETURN new_code;
END $$;

-- Del_Unit: deletes a unit of measure. 1 deleted; -2 a goods item's first unit, -3 a goods
-- item's second unit, -4 a service item's unit; -123 no such unit.
CREATE OR REPLACE FUNCTION dbo.Del_Unit(UnitID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211303');
    PERFORM 1 FROM dbo.Unit1 u WHERE u.U_Code1 = UnitID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -123;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.U_Code1 = UnitID) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.U_Code2 = UnitID) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaS s WHERE s.Ks_UCode = UnitID) THEN
        RETURN -4;
    END IF;
    DELETE FROM dbo.Unit1 u WHERE u.U_Code1 = UnitID;
    RETURN 1;
END $$;

