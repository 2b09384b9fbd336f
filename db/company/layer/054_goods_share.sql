-- Fiscal-year database: creating units of measure and service-goods groups.

-- New_Unit: a unit named Name; PointFlag true when quantities in it may have decimals;
-- Tax_UnitID its tax identifier. Returns the new unit's U_Code1, or -1 for an empty name.
-- A duplicate name raises the IX_Unit1 violation for the caller to report.
CREATE OR REPLACE FUNCTION dbo.New_Unit(Name text, PointFlag boolean DEFAULT false, Tax_UnitID text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    new_code integer;
BEGIN
    IF nullif(btrim(Name), '') IS NULL THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Unit1 (Name, PointFlag, Tax_UnitID)
    VALUES (btrim(Name), coalesce(PointFlag, false), nullif(btrim(Tax_UnitID), ''))
    RETURNING U_Code1 INTO new_code;
    RETURN new_code;
END $$;

-- New_KalaS_Group: a service-goods group named Ks_GName. Returns the new Ks_GCode, or -1
-- for an empty name. A duplicate name raises the IX_Ks_Group violation.
CREATE OR REPLACE FUNCTION dbo.New_KalaS_Group(Ks_GName text)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    new_code integer;
BEGIN
    IF nullif(btrim(Ks_GName), '') IS NULL THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Ks_Group (Ks_GName) VALUES (btrim(Ks_GName)) RETURNING Ks_GCode INTO new_code;
    RETURN new_code;
END $$;
