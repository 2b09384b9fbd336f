-- The goods the session's user sees, with the code and name the company shows: the goods
-- statement every list of the various goods reports reads (their conditions added by the
-- caller). K_UserCode is the code, barcode or technical code that dbo.WhichKalaCode()
-- chooses, K_Name1 the name or the full name that dbo.WhichKalaName() chooses. A session
-- that is no company user sees every goods item; the visibility is read once.
CREATE OR REPLACE FUNCTION dbo.VisibleGoods()
RETURNS TABLE (K_Code varchar, K_UserCode varchar, K_Name1 text, Barcode varchar, M_Code varchar,
               All_Inventory numeric, K_NuInBox numeric, K_GI varchar, Active boolean, Exp_Flag boolean)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT s.*, dbo.WhichKalaCode() AS code_show, dbo.WhichKalaName() AS name_show
                            FROM dbo.SessionVisibility() s)
    SELECT k.K_Code,
           CASE v.code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                ELSE k.K_Code END::varchar,
           CASE v.name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text,
           k.Barcode, k.M_Code, k.All_Inventory, k.K_NuInBox, k.K_GI, k.Active, k.Exp_Flag
    FROM dbo.KalaId k CROSS JOIN v
    WHERE v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Kala, k.K_Code)
$$;

-- The count in boxes of a quantity: Qty / InBox rounded half to even to two decimals; NULL
-- without a box size. One expression without a FROM, so that the planner inlines it into
-- the lists that call it once a row.
CREATE OR REPLACE FUNCTION dbo.BoxCount(Qty numeric, InBox numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN InBox > 0 THEN
                trim_scale(CASE WHEN abs(Qty * 100 / InBox - trunc(Qty * 100 / InBox)) = 0.5 AND mod(trunc(Qty * 100 / InBox), 2) = 0
                                THEN trunc(Qty * 100 / InBox) ELSE round(Qty * 100 / InBox) END / 100)
           END
$$;

-- The active goods the session sees with their stock: the sum of Inventory over the
-- warehouses below "900" that the session sees (never KalaId.All_Inventory, which counts
-- every warehouse), and its count in boxes.
CREATE OR REPLACE FUNCTION dbo.VisibleGoodsStock()
RETURNS TABLE (K_Code varchar, K_UserCode varchar, K_Name1 text, Barcode varchar, K_GI varchar, K_NuInBox numeric,
               All_Inventory numeric, NuBox numeric)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT * FROM dbo.SessionVisibility())
    SELECT g.K_Code, g.K_UserCode, g.K_Name1, g.Barcode, g.K_GI, g.K_NuInBox, st.Mojodi, dbo.BoxCount(st.Mojodi, g.K_NuInBox)
    FROM dbo.VisibleGoods() g CROSS JOIN v
    CROSS JOIN LATERAL (SELECT coalesce(sum(i.Mojodi), 0) AS Mojodi FROM dbo.Inventory i
                        WHERE i.K_Code = g.K_Code AND i.A_Code < '900'
                          AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Anbar, i.A_Code))) st
    WHERE g.Active IS TRUE
$$;

-- The total stock in all warehouses (TFRepAlInventory): every goods item the session sees
-- that is not inactive, with the company's code and name, its stock summed from Inventory
-- over the warehouses below "900" the session sees (one pass over Inventory, never
-- KalaId.All_Inventory) and its box size; NameSearch (NULL or empty: none) keeps the names
-- holding each of its words, as the screen's search box filters them.
DROP FUNCTION IF EXISTS dbo.Rep_AllInventoryByAnbar(text);
DROP FUNCTION IF EXISTS dbo.Rep_AllInventory(text);
CREATE FUNCTION dbo.Rep_AllInventory(NameSearch text DEFAULT NULL)
RETURNS TABLE (K_Code varchar(15), K_UserCode text, K_Name1 text, K_NuInBox numeric, Mojodi numeric)
LANGUAGE plpgsql STABLE SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    u text;
    vk text;
    code_show constant text := dbo.WhichKalaCode();
    name_show constant text := dbo.WhichKalaName();
    anbars constant text[] := ARRAY(SELECT w.A_Code::text FROM dbo.AnbarID w
                                    WHERE w.A_Code < '900' AND dbo.SessionSeesWarehouse(w.A_Code));
    look constant text[] := dbo._SearchWords(NameSearch);
    all_goods boolean;
BEGIN
    SELECT s.UserCode, s.Vi_Kala INTO u, vk FROM dbo.SessionVisibility() s;
    all_goods := u IS NULL OR upper(btrim(coalesce(vk, ''))) = 'ALL';
    RETURN QUERY
    WITH s AS (
        SELECT i.K_Code, sum(i.Mojodi) AS q FROM dbo.Inventory i WHERE i.A_Code = ANY (anbars) GROUP BY i.K_Code
    ), r AS (
        SELECT k.K_Code, k.K_NuInBox::numeric AS nb, coalesce(s.q, 0) AS q,
               CASE name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text AS nm,
               CASE code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                    ELSE k.K_Code END::text AS cd
        FROM dbo.KalaId k LEFT JOIN s ON s.K_Code = k.K_Code
        WHERE k.Active IS NOT FALSE AND (all_goods OR dbo.IsVisible(vk, k.K_Code))
    )
    SELECT r.K_Code, r.cd, r.nm, r.nb, r.q FROM r
    WHERE cardinality(look) = 0 OR dbo._HasSearchWords(r.nm, look)
    ORDER BY r.K_Code;
END $$;

-- The same goods with their stock in each of those warehouses (the print by warehouse):
-- one row per goods item and warehouse that has a stock row, in goods and warehouse order.
CREATE FUNCTION dbo.Rep_AllInventoryByAnbar(NameSearch text DEFAULT NULL)
RETURNS TABLE (K_Code varchar(15), K_UserCode text, K_Name1 text, K_NuInBox numeric, A_Code varchar, A_Name text, Mojodi numeric)
LANGUAGE sql STABLE AS $$
    SELECT g.K_Code, g.K_UserCode, g.K_Name1, g.K_NuInBox, w.A_Code, w.A_Name::text, i.Mojodi
    FROM dbo.Rep_AllInventory(NameSearch) g
    JOIN dbo.Inventory i ON i.K_Code = g.K_Code
    JOIN dbo.AnbarID w ON w.A_Code = i.A_Code
    WHERE w.A_Code < '900' AND dbo.SessionSeesWarehouse(w.A_Code)
    ORDER BY g.K_Code, w.A_Code
$$;
