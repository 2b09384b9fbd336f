-- The stock reports' readers over the maintained stock tables (Inventory and its model,
-- colour, batch and serial rows); none reads the ledger.

-- The goods tree picker's lists, by kind:
--   'Kala_Only'   the goods of the warehouse, flat;
--   'Kala_Model'  goods -> model -> colour, for the goods that have model rows there;
--   'Kala_Exp'    goods -> expiry batch, for the goods that have batches there;
--   'Kala_Serial' goods -> serial, for the goods that have serials there.
-- A_Code NULL is every warehouse below '900' that the session's user sees (the stocks
-- added up); a warehouse given is listed only when the user sees it. Active_Kala 1 lists
-- the active goods (Active null or true), 2 every goods item; only the goods the session's
-- user sees. Child_Code numbers the rows, Parent_Code is the parent row's Child_Code, -1 at
-- the top. `kind` and UserCode are accepted and play no part: the server uses the
-- session's own user, never a code the client sends.
CREATE OR REPLACE FUNCTION dbo.TreeListOfKala(List_Kind text, A_Code text, kind boolean DEFAULT NULL,
                                              Active_Kala integer DEFAULT 1, UserCode text DEFAULT NULL)
RETURNS TABLE (A_Id bigint, Child_Code bigint, Parent_Code bigint, K_Code varchar, K_UserCode varchar, Name text,
               Mojodi numeric, M_Code integer, C_Code integer, BatchNo varchar, Manu_Date timestamp, Exp_Date timestamp,
               SerialNu varchar, BWar varchar, EWar varchar)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT s.*, dbo.WhichKalaCode() AS code_show, dbo.WhichKalaName() AS name_show
                            FROM dbo.SessionVisibility() s),
    a AS (
        SELECT w.A_Code FROM dbo.AnbarID w CROSS JOIN v
        WHERE (CASE WHEN TreeListOfKala.A_Code IS NULL THEN w.A_Code < '900' ELSE w.A_Code = TreeListOfKala.A_Code END)
          AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Anbar, w.A_Code))
    ),
    g AS (
        SELECT k.K_Code,
               CASE v.code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                    ELSE k.K_Code END::varchar AS K_UserCode,
               CASE v.name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text AS Name,
               sum(i.Mojodi) AS Mojodi
        FROM dbo.Inventory i JOIN a ON a.A_Code = i.A_Code JOIN dbo.KalaId k ON k.K_Code = i.K_Code CROSS JOIN v
        WHERE (coalesce(Active_Kala, 1) = 2 OR coalesce(k.Active, true))
          AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Kala, k.K_Code))
        GROUP BY k.K_Code, v.code_show, v.name_show
    ),
    -- Every row with its own key, its parent's key and its order among its siblings.
    r AS (
        SELECT g.K_Code::text AS key, NULL::text AS pkey, g.Name AS gname, g.K_Code, g.K_UserCode, g.Name, g.Mojodi,
               NULL::integer AS M_Code, NULL::integer AS C_Code, NULL::varchar AS BatchNo, NULL::timestamp AS Manu_Date,
               NULL::timestamp AS Exp_Date, NULL::varchar AS SerialNu, NULL::varchar AS BWar, NULL::varchar AS EWar
        FROM g
        WHERE List_Kind = 'Kala_Only'
           OR (List_Kind = 'Kala_Model' AND EXISTS (SELECT FROM dbo.Model_Inventory x JOIN a ON a.A_Code = x.A_Code WHERE x.K_Code = g.K_Code))
           OR (List_Kind = 'Kala_Exp' AND EXISTS (SELECT FROM dbo.Exp_Inventory x JOIN a ON a.A_Code = x.A_Code WHERE x.K_Code = g.K_Code))
           OR (List_Kind = 'Kala_Serial' AND EXISTS (SELECT FROM dbo.S_Inventory x JOIN a ON a.A_Code = x.A_Code WHERE x.K_Code = g.K_Code))
        UNION ALL
        SELECT g.K_Code || '/' || m.M_Code, g.K_Code, g.Name, g.K_Code, g.K_UserCode, mo.M_Name, sum(m.Mojodi),
               m.M_Code, NULL, NULL, NULL, NULL, NULL, NULL, NULL
        FROM dbo.Model_Inventory m JOIN a ON a.A_Code = m.A_Code JOIN g ON g.K_Code = m.K_Code
        JOIN dbo.Model mo ON mo.M_Code = m.M_Code
        WHERE List_Kind = 'Kala_Model'
        GROUP BY g.K_Code, g.K_UserCode, g.Name, m.M_Code, mo.M_Name
        UNION ALL
        SELECT g.K_Code || '/' || c.M_Code || '/' || c.C_Code, g.K_Code || '/' || c.M_Code, g.Name, g.K_Code, g.K_UserCode,
               co.C_Name, sum(c.Mojodi), c.M_Code, c.C_Code, NULL, NULL, NULL, NULL, NULL, NULL
        FROM dbo.Color_Model_Inventory c JOIN a ON a.A_Code = c.A_Code JOIN g ON g.K_Code = c.K_Code
        JOIN dbo.Color co ON co.C_Code = c.C_Code
        WHERE List_Kind = 'Kala_Model'
        GROUP BY g.K_Code, g.K_UserCode, g.Name, c.M_Code, c.C_Code, co.C_Name
        UNION ALL
        SELECT g.K_Code || '|' || coalesce(max(e.Exp_ShDate), '') || '|' || e.BatchNo, g.K_Code, g.Name, g.K_Code, g.K_UserCode,
               coalesce(max(e.Exp_ShDate), e.BatchNo)::text, sum(e.Mojodi), NULL, NULL, e.BatchNo, max(e.Manu_Date),
               max(e.Exp_Date), NULL, NULL, NULL
        FROM dbo.Exp_Inventory e JOIN a ON a.A_Code = e.A_Code JOIN g ON g.K_Code = e.K_Code
        WHERE List_Kind = 'Kala_Exp'
        GROUP BY g.K_Code, g.K_UserCode, g.Name, e.BatchNo
        UNION ALL
        SELECT g.K_Code || '|' || s.SerialNu, g.K_Code, g.Name, g.K_Code, g.K_UserCode, s.SerialNu::text, sum(s.Mojodi),
               NULL, NULL, NULL, NULL, NULL, s.SerialNu, max(s.BWar), max(s.EWar)
        FROM dbo.S_Inventory s JOIN a ON a.A_Code = s.A_Code JOIN g ON g.K_Code = s.K_Code
        WHERE List_Kind = 'Kala_Serial'
        GROUP BY g.K_Code, g.K_UserCode, g.Name, s.SerialNu
    ),
    -- In the goods' order by name; each goods row before its own rows, a model before its
    -- colours. A row's parent is the first row of its goods item (a model, batch or serial)
    -- or of its model (a colour).
    n AS (SELECT r.*, row_number() OVER (ORDER BY r.gname, r.K_Code, r.key) AS id FROM r)
    SELECT n.id, n.id,
           CASE WHEN n.pkey IS NULL THEN -1
                WHEN n.C_Code IS NOT NULL THEN min(n.id) FILTER (WHERE n.C_Code IS NULL) OVER (PARTITION BY n.K_Code, n.M_Code)
                ELSE min(n.id) OVER (PARTITION BY n.K_Code) END,
           n.K_Code, n.K_UserCode, n.Name, n.Mojodi, n.M_Code, n.C_Code, n.BatchNo,
           n.Manu_Date, n.Exp_Date, n.SerialNu, n.BWar, n.EWar
    FROM n
    ORDER BY n.id
$$;
