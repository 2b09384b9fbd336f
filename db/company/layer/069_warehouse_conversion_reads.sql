-- Fiscal-year database: what the goods conversion window (warehouse/UConvertUnit) reads, as
-- the caller (every table read here is readable by the users' role).

-- The warehouses a sector may go to: every warehouse below 900 but those chosen already
-- (Chosen: their codes, comma separated).
CREATE OR REPLACE FUNCTION dbo.Conv_Warehouses(Chosen text)
RETURNS TABLE (A_Code text, A_Name text)
LANGUAGE sql STABLE AS $$
    SELECT a.A_Code, a.A_Name FROM dbo.AnbarID a
    WHERE a.A_Code < '900' AND NOT (a.A_Code = ANY (string_to_array($1, ','))) ORDER BY a.A_Code
$$;

-- Whether the goods item is kept in the warehouse.
CREATE OR REPLACE FUNCTION dbo.Kala_InWarehouse(A_Code text, K_Code text, OUT Held boolean)
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = $1 AND i.K_Code = $2)
$$;

-- The goods that are made of other goods (their MasterCode and name), by name.
CREATE OR REPLACE FUNCTION dbo.Conv_Masters()
RETURNS TABLE (MasterCode text, K_Name1 text)
LANGUAGE sql STABLE AS $$
    SELECT DISTINCT s.MasterCode, k.K_Name1 FROM dbo.KalaSector s
    JOIN dbo.KalaId k ON k.K_Code = s.MasterCode ORDER BY k.K_Name1
$$;

-- A master goods item: its code, name and its highest sector rate (all NULL when it is no
-- such item; the rate NULL when it has no sectors).
CREATE OR REPLACE FUNCTION dbo.Conv_Master(Goods text, OUT K_Code text, OUT K_Name1 text, OUT Top_Rate numeric)
LANGUAGE sql STABLE AS $$
    SELECT k.K_Code, k.K_Name1, (SELECT max(s.SectorRate) FROM dbo.KalaSector s WHERE s.MasterCode = k.K_Code)
    FROM dbo.KalaId k WHERE k.K_Code = $1
$$;

-- The units a master item converts from: itself (rate 1) and each of its sectors, named
-- "unit (rate)", the smallest rate first.
CREATE OR REPLACE FUNCTION dbo.Conv_Units(M text)
RETURNS TABLE (K_Code text, U_Name text, Rate numeric)
LANGUAGE sql STABLE AS $$
    SELECT u.K_Code, coalesce(n.Name, k.K_Name1) || ' (' || trim_scale(u.Rate)::text || ')', u.Rate
    FROM (SELECT s.SectorCode AS K_Code, s.SectorRate AS Rate FROM dbo.KalaSector s WHERE s.MasterCode = $1
          UNION ALL SELECT CAST($1 AS varchar), 1) u
    JOIN dbo.KalaId k ON k.K_Code = u.K_Code LEFT JOIN dbo.Unit1 n ON n.U_Code1 = k.U_Code1
    ORDER BY u.Rate, u.K_Code
$$;

-- The warehouses the session sees that keep the unit's goods item, with its stock there.
CREATE OR REPLACE FUNCTION dbo.Conv_Sources(K text, ViAnbar text)
RETURNS TABLE (A_Code text, A_Name text, Mojodi numeric)
LANGUAGE sql STABLE AS $$
    SELECT a.A_Code, a.A_Name, i.Mojodi FROM dbo.Inventory i JOIN dbo.AnbarID a ON a.A_Code = i.A_Code
    WHERE i.K_Code = $1 AND dbo.SessionSees('Vi_Anbar', $2, a.A_Code) ORDER BY a.A_Code
$$;

-- The sectors finer than the rate a master item converts into.
CREATE OR REPLACE FUNCTION dbo.Conv_Sectors(M text, Rate numeric)
RETURNS TABLE (SectorCode text, K_Name1 text, SectorRate numeric, K_PrKH dbo.money4)
LANGUAGE sql STABLE AS $$
    SELECT s.SectorCode, k.K_Name1, s.SectorRate, k.K_PrKH FROM dbo.KalaSector s
    JOIN dbo.KalaId k ON k.K_Code = s.SectorCode WHERE s.MasterCode = $1 AND s.SectorRate > $2
    ORDER BY s.SectorRate, s.SectorCode
$$;

-- The value of a quantity of the goods item at a Solar date ("yyyy/mm/dd"; now when it is
-- no valid date).
CREATE OR REPLACE FUNCTION dbo.Conv_Value(Goods text, Qty numeric, On_Date text, OUT K_Arzesh dbo.money4)
LANGUAGE sql STABLE AS $$
    SELECT v.K_Arzesh FROM dbo.usp_SK_Arzesh($1, $2, CASE WHEN dbo.IsValidFarsiDate($3) THEN dbo.GDate($3)::timestamp
                                                          ELSE localtimestamp END) v
$$;
