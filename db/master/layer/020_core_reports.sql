-- The report catalogue of a company as one list for its tree: the groups first (Parent_Id
-- the parent group, 0 for a top-level group), then the templates under their groups
-- (Parent_Id the group; Name the template's file name), each by id.
CREATE OR REPLACE FUNCTION dbo._TreeListOfReport(Co_Id integer)
RETURNS TABLE (Rep_ID integer, Parent_Id integer, Name text, RepUserDesc text, RepFileSize integer, BaseOnID integer)
LANGUAGE sql STABLE AS $$
    SELECT t.Rep_ID, t.Parent_Id, t.Name, t.RepUserDesc, t.RepFileSize, t.BaseOnID
    FROM (
        SELECT 0 AS Part, g.RG_RowID AS Rep_ID, COALESCE(g.RG_ParentId, 0) AS Parent_Id, g.RG_Name AS Name,
               NULL::text AS RepUserDesc, NULL::integer AS RepFileSize, NULL::integer AS BaseOnID
        FROM dbo.RepGroup g
        WHERE g.Co_Id = $1
        UNION ALL
        SELECT 1, i.RepID, COALESCE(i.GroupID, 0), i.RepFileName, i.RepUserDesc, i.RepFileSize, i.BaseOnID
        FROM dbo.RepItem i
        WHERE i.Co_ID = $1
    ) t
    ORDER BY t.Part, t.Parent_Id, t.Rep_ID
$$;
