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
