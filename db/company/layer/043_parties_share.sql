-- Fiscal-year database: regions of the customers' visiting routes.

-- New_GuyRegion: a region named GR_Name under the region PGR_Id (0 or NULL: a top
-- region). Returns the new region's GR_Id, or -1 for an empty name, -2 for a parent that
-- does not exist.
CREATE OR REPLACE FUNCTION dbo.New_GuyRegion(GR_Name text, PGR_Id integer DEFAULT 0, GR_Desc text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    parent integer := coalesce(PGR_Id, 0);
    new_id integer;
BEGIN
    IF nullif(btrim(GR_Name), '') IS NULL THEN
        RETURN -1;
    END IF;
    IF parent <> 0 AND NOT EXISTS (SELECT 1 FROM dbo.Guy_Region r WHERE r.GR_Id = parent) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.Guy_Region (GR_Name, GR_Desc, PGR_Id)
    VALUES (btrim(GR_Name), nullif(btrim(GR_Desc), ''), parent)
    RETURNING GR_Id INTO new_id;
    RETURN new_id;
END $$;
