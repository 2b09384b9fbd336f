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
-- without a box size.
CREATE OR REPLACE FUNCTION dbo.BoxCount(Qty numeric, InBox numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN InBox > 0 THEN
                trim_scale(CASE WHEN abs(x - trunc(x)) = 0.5 AND mod(trunc(x), 2) = 0 THEN trunc(x) ELSE round(x) END / 100)
           END
    FROM (SELECT Qty * 100 / nullif(InBox, 0) AS x) s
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
