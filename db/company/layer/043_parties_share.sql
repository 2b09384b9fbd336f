-- Fiscal-year database: regions of the customers' visiting routes, a tree under the top
-- regions (PGR_Id 0). The procedures check the user's rights to customer regions
-- (91010301 new, 91010303 delete); the region window's direct edit of a region (its name,
-- description, visitor, visit manager and interval; never its parent) asks for the edit
-- right (91010302), and its assignment of parties to regions (Guys.G_Region) for the right
-- to open the window (91010304), through the statement triggers below.

DROP FUNCTION IF EXISTS dbo.New_GuyRegion(text, integer, text);

-- A region's full name: the names of its path from its top region down to it, joined by
-- " - "; NULL for no region. A path that would loop stops where it meets itself.
CREATE OR REPLACE FUNCTION dbo.RegionFullName(GR_Id integer)
RETURNS text
LANGUAGE sql STABLE
AS $$
    WITH RECURSIVE up (id, parent, name, depth, seen) AS (
        SELECT r.GR_Id, r.PGR_Id, btrim(r.GR_Name), 0, ARRAY[r.GR_Id]
        FROM dbo.Guy_Region r WHERE r.GR_Id = RegionFullName.GR_Id
        UNION ALL
        SELECT r.GR_Id, r.PGR_Id, btrim(r.GR_Name), up.depth + 1, up.seen || r.GR_Id
        FROM up JOIN dbo.Guy_Region r ON r.GR_Id = up.parent
        WHERE up.parent <> 0 AND r.GR_Id <> ALL (up.seen)
    )
    SELECT string_agg(name, ' - ' ORDER BY depth DESC) FROM up
$$;

-- Creates a region. GR_Name is required; PGR_Id is the parent (0 or NULL: a top region),
-- which must exist; the visit manager and the visitor are codes or NULL for none; the
-- interval is the days between two visits (0 or NULL: none). Result: 1 created, -1 failed
-- (no name, or a parent that does not exist).
CREATE OR REPLACE FUNCTION dbo.New_GuyRegion(GR_Name text, PGR_Id integer DEFAULT 0, GR_Desc text DEFAULT NULL,
                                             GR_ManageOfVisit text DEFAULT NULL, GR_Visitor text DEFAULT NULL,
                                             GR_VisitSchID integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    parent integer := coalesce(PGR_Id, 0);
BEGIN
    PERFORM dbo.RequireRight('91010301');
    IF nullif(btrim(GR_Name), '') IS NULL THEN
        RETURN -1;
    END IF;
    IF parent <> 0 AND NOT EXISTS (SELECT 1 FROM dbo.Guy_Region r WHERE r.GR_Id = parent FOR KEY SHARE) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Guy_Region (GR_Name, GR_Desc, PGR_Id, GR_ManageOfVisit, GR_Visitor, GR_VisitSchID)
    VALUES (btrim(GR_Name), coalesce(GR_Desc, ''), parent, nullif(btrim(GR_ManageOfVisit), ''),
            nullif(btrim(GR_Visitor), ''), greatest(coalesce(GR_VisitSchID, 0), 0));
    IF parent <> 0 THEN
        UPDATE dbo.Guy_Region r SET GR_HaveChild = true WHERE r.GR_Id = parent AND NOT r.GR_HaveChild;
    END IF;
    RETURN 1;
END $$;

-- Deletes a region. Result: 1 deleted, -1 failed (no such region), -2 parties lie in it,
-- -3 it is the parent of other regions.
CREATE OR REPLACE FUNCTION dbo.Del_GuyRegion(GR_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    parent integer;
BEGIN
    PERFORM dbo.RequireRight('91010303');
    SELECT r.PGR_Id INTO parent FROM dbo.Guy_Region r WHERE r.GR_Id = GR_Id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.G_Region = GR_Id) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guy_Region r WHERE r.PGR_Id = GR_Id) THEN
        RETURN -3;
    END IF;
    DELETE FROM dbo.Guy_Region r WHERE r.GR_Id = GR_Id;
    UPDATE dbo.Guy_Region r SET GR_HaveChild = false
    WHERE r.GR_Id = parent AND NOT EXISTS (SELECT 1 FROM dbo.Guy_Region c WHERE c.PGR_Id = parent);
    RETURN 1;
END $$;

-- The screens' direct writes: a region's edit, a party's region.
CREATE OR REPLACE TRIGGER TS_Guy_Region_Edit
    BEFORE UPDATE ON dbo.Guy_Region
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('91010302');
CREATE OR REPLACE TRIGGER TS_Guys_Region
    BEFORE UPDATE OF G_Region ON dbo.Guys
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('91010304');

-- The party list a visibility key lets through, for dbo.IsVisible (dbo.KeyList): a
-- company user's session gets its own Vi_Guys whatever the key (his code, "ALL", another
-- user's); the owner's and maintenance's sessions the key's.
CREATE OR REPLACE FUNCTION dbo.UserGuyList(ViGuys text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT dbo.KeyList('Vi_Guys', UserGuyList.ViGuys)
$$;
