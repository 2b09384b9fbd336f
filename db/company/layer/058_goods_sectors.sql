-- Fiscal-year database: component goods. A master goods item is split into component
-- goods items (KalaSector: MasterCode, SectorCode, SectorRate, the number of components in
-- one master), which goods conversion uses. Only these procedures add and remove links;
-- the component screen writes a link's rate (a trigger asks for the right to change it).

-- AssignKalaSector: links component SectorCode to master MasterCode with rate SectorRate.
-- ChangeKind 'SE' (the default) a sub-unit, 'TO' a component of the master's production
-- formula (any case; the warehouse codes and MasterRate are for production and are not
-- read). Returns 1 linked, -2 the
-- master has this component already, -3 no such master, -4 no such component, or the
-- component is the master itself, -5 the row broke a rule of the table (a rate that is
-- not above 0 among them). Rights: a new component (21140701) or the link of an existing
-- goods item (21140704).
CREATE OR REPLACE FUNCTION dbo.AssignKalaSector(MasterCode text, SectorCode text, SectorRate numeric,
                                                ChangeKind text DEFAULT 'SE', MasterACode text DEFAULT NULL,
                                                SectorACode text DEFAULT NULL, MasterRate numeric DEFAULT 1)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    m text := btrim(coalesce(AssignKalaSector.MasterCode, ''));
    s text := btrim(coalesce(AssignKalaSector.SectorCode, ''));
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['21140701', '21140704']);
    PERFORM 1 FROM dbo.KalaId k WHERE k.K_Code = m FOR SHARE;
    IF NOT FOUND THEN
        RETURN -3;
    END IF;
    PERFORM 1 FROM dbo.KalaId k WHERE k.K_Code = s AND s <> m FOR SHARE;
    IF NOT FOUND THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaSector x WHERE x.MasterCode = m AND x.SectorCode = s) THEN
        RETURN -2;
    END IF;
    IF AssignKalaSector.SectorRate IS NULL OR AssignKalaSector.SectorRate <= 0 THEN
        RETURN -5;
    END IF;
    BEGIN
        INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind)
        VALUES (m, s, AssignKalaSector.SectorRate, upper(btrim(coalesce(AssignKalaSector.ChangeKind, 'SE'))));
    EXCEPTION
        WHEN unique_violation THEN
            RETURN -2;
        WHEN integrity_constraint_violation OR data_exception THEN
            RETURN -5;
    END;
    RETURN 1;
END $$;

-- RemoveAssignSector: removes the link of component SectorCode to master MasterCode (the
-- component goods item stays). Returns 1 removed, also when there was no link. Right
-- 21140703 (remove a component).
CREATE OR REPLACE FUNCTION dbo.RemoveAssignSector(MasterCode text, SectorCode text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('21140703');
    DELETE FROM dbo.KalaSector x
    WHERE x.MasterCode = btrim(coalesce(RemoveAssignSector.MasterCode, ''))
      AND x.SectorCode = btrim(coalesce(RemoveAssignSector.SectorCode, ''));
    RETURN 1;
END $$;

-- A link's rate, written by the component screen for one master's link: the right to
-- change a component's rate (21140702).
CREATE OR REPLACE TRIGGER TS_KalaSector_Edit
    BEFORE UPDATE ON dbo.KalaSector
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('21140702');
