-- The stock over several warehouses, the value of one warehouse, the goods of a warehouse
-- section and the consumption, waste and shortage lines. Stock is read from the
-- maintained stock tables (Inventory, Model_Inventory, Color_Model_Inventory); values
-- through the one valuation at a date of 119_reports_stock_value.sql; the consumption
-- lines from the issued documents (H_FZ, D_FZ). Every reader lists only the warehouses
-- (below '900') and goods the session's user sees; a warehouse list handed in never widens
-- what the session sees.

-- The words of a name search in the comparison form, without letter case: split at blanks,
-- "+" and "-", as the screens' own search filter splits them; empty for none.
CREATE OR REPLACE FUNCTION dbo._SearchWords(NameSearch text)
RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(array_remove(regexp_split_to_array(lower(dbo.FarsiFold(btrim(NameSearch))), '[[:space:]+-]+'), ''), '{}')
$$;

-- Whether a name holds every word of a search (dbo._SearchWords).
CREATE OR REPLACE FUNCTION dbo._HasSearchWords(Name text, Words text[])
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT NOT EXISTS (SELECT 1 FROM unnest(Words) w WHERE strpos(lower(dbo.FarsiFold(coalesce(Name, ''))), w) = 0)
$$;

-- The warehouses of a list handed in that a stock report may read: those below '900' the
-- session sees, in code order; nothing for an empty list.
CREATE OR REPLACE FUNCTION dbo._SeenWarehousesOf(Warehouses text[])
RETURNS text[]
LANGUAGE sql STABLE AS $$
    SELECT ARRAY(SELECT w.A_Code::text FROM dbo.AnbarID w CROSS JOIN dbo.SessionVisibility() v
                 WHERE w.A_Code = ANY (coalesce(Warehouses, '{}')) AND w.A_Code < '900'
                   AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Anbar, w.A_Code))
                 ORDER BY w.A_Code)
$$;

-- The stock of every active goods item the session sees summed over the warehouses
-- Warehouses (those of them it may read), for the goods that have a stock row in at least
-- one of them; OnlyPositive keeps the sums above 0; NameSearch (NULL or empty: none) keeps
-- the names holding each of its words in the comparison form, without letter case, as the
-- screen's search box filters them. The shown code and name are the company's.
CREATE OR REPLACE FUNCTION dbo.Rep_MojodiInAnbars(Warehouses text[], OnlyPositive boolean DEFAULT false,
                                                  NameSearch text DEFAULT NULL)
RETURNS TABLE (K_Code varchar(15), K_NuInBox numeric, mojodi numeric, K_Name1 text, K_UserCode text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    u text;
    vk text;
    va text;
    code_show constant text := dbo.WhichKalaCode();
    name_show constant text := dbo.WhichKalaName();
    anbars constant text[] := dbo._SeenWarehousesOf(Warehouses);
    look constant text[] := dbo._SearchWords(NameSearch);
    all_goods boolean;
BEGIN
    SELECT s.UserCode, s.Vi_Kala, s.Vi_Anbar INTO u, vk, va FROM dbo.SessionVisibility() s;
    all_goods := u IS NULL OR upper(btrim(coalesce(vk, ''))) = 'ALL';
    RETURN QUERY
    WITH s AS (
        SELECT i.K_Code, sum(i.Mojodi) AS q FROM dbo.Inventory i WHERE i.A_Code = ANY (anbars) GROUP BY i.K_Code
    ), r AS (
        SELECT k.K_Code, k.K_NuInBox::numeric AS nb, s.q,
               CASE name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text AS nm,
               CASE code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                    ELSE k.K_Code END::text AS cd
        FROM s JOIN dbo.KalaId k ON k.K_Code = s.K_Code
        WHERE k.Active AND (all_goods OR dbo.IsVisible(vk, k.K_Code))
          AND (NOT coalesce(OnlyPositive, false) OR s.q > 0)
    )
    SELECT r.K_Code, r.nb, r.q, r.nm, r.cd FROM r
    WHERE dbo._HasSearchWords(r.nm, look)
    ORDER BY r.nm, r.K_Code;
END $$;

-- The same stock per model and colour of the goods (the print of the stock by goods
-- design): a colour's stock, a model without colours as one row with the model's stock,
-- summed over the warehouses read; NameSearch as above.
CREATE OR REPLACE FUNCTION dbo.Rep_MojodiModelInAnbars(Warehouses text[], NameSearch text DEFAULT NULL)
RETURNS TABLE (K_Code varchar(15), K_UserCode text, K_Name1 text, M_Name text, C_Name text, Mojodi numeric)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT s.*, dbo.WhichKalaCode() AS code_show, dbo.WhichKalaName() AS name_show,
                                   dbo._SearchWords(NameSearch) AS look
                            FROM dbo.SessionVisibility() s),
    a AS MATERIALIZED (SELECT unnest(dbo._SeenWarehousesOf(Warehouses)) AS A_Code),
    r AS (
        SELECT m.K_Code, m.M_Code, c.C_Code, sum(coalesce(c.Mojodi, m.Mojodi)) AS q
        FROM dbo.Model_Inventory m JOIN a ON a.A_Code = m.A_Code
        LEFT JOIN dbo.Color_Model_Inventory c ON c.A_Code = m.A_Code AND c.K_Code = m.K_Code AND c.M_Code = m.M_Code
        GROUP BY m.K_Code, m.M_Code, c.C_Code
    ), n AS (
        SELECT r.*, CASE v.name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text AS nm,
               CASE v.code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                    ELSE k.K_Code END::text AS cd, v.look
        FROM r JOIN dbo.KalaId k ON k.K_Code = r.K_Code CROSS JOIN v
        WHERE k.Active AND (v.UserCode IS NULL OR upper(btrim(v.Vi_Kala)) = 'ALL' OR dbo.IsVisible(v.Vi_Kala, k.K_Code))
    )
    SELECT n.K_Code, n.cd, n.nm, mo.M_Name::text, coalesce(co.C_Name, '')::text, n.q
    FROM n JOIN dbo.Model mo ON mo.M_Code = n.M_Code LEFT JOIN dbo.Color co ON co.C_Code = n.C_Code
    WHERE dbo._HasSearchWords(n.nm, n.look)
    ORDER BY n.nm, n.K_Code, mo.M_Name, co.C_Name
$$;

-- The stock of every active goods item the session sees in each warehouse below '900' it
-- sees, in the long form (one row per stock row; the screen makes one column per
-- warehouse): of the group K_Group and its section K_Item when given (NULL: no filter).
CREATE OR REPLACE FUNCTION dbo.CrossAnbarMojodi(K_Group text DEFAULT NULL, K_Item text DEFAULT NULL)
RETURNS TABLE (K_Code varchar(15), K_CodeUser text, K_Name1 text, A_Code varchar(5), A_Name text, Mojodi numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    u text;
    vk text;
    name_show constant text := dbo.WhichKalaName();
    anbars constant text[] := dbo._StockReportWarehouses(NULL);
    goods constant text[] := dbo._StockReportGoods(NULL, nullif(btrim(K_Group), ''), nullif(btrim(K_Item), ''), NULL,
                                                  NULL, NULL, NULL, NULL, NULL, NULL);
    all_goods boolean;
BEGIN
    SELECT s.UserCode, s.Vi_Kala INTO u, vk FROM dbo.SessionVisibility() s;
    all_goods := u IS NULL OR upper(btrim(coalesce(vk, ''))) = 'ALL';
    RETURN QUERY
    SELECT k.K_Code, k.K_CodeUser::text,
           CASE name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text,
           i.A_Code, w.A_Name::text, i.Mojodi::numeric
    FROM dbo.Inventory i JOIN dbo.KalaId k ON k.K_Code = i.K_Code JOIN dbo.AnbarID w ON w.A_Code = i.A_Code
    WHERE i.A_Code = ANY (anbars) AND (goods IS NULL OR i.K_Code = ANY (goods))
      AND k.Active AND (all_goods OR dbo.IsVisible(vk, k.K_Code))
    ORDER BY k.K_Code, i.A_Code;
END $$;

-- The value of the stock of one warehouse at the end of a date per goods item by the
-- valuation kind Arzesh_Kind ('A', 'F', 'L', 'P'; NULL the company's): the warehouse's
-- physical quantity times the company-wide pool's unit at the date, as dbo.Arzesh_Kala
-- values it (the same function, one row per stock row). The warehouse is required: none
-- given, or one the session does not see, lists nothing. Today plays no part; the four
-- property arguments filter by the goods' properties 1 to 4.
CREATE OR REPLACE FUNCTION dbo.Arzesh_Anbar(A_Code text, K_Code text DEFAULT NULL, InDate date DEFAULT NULL,
                                            Arzesh_Kind text DEFAULT NULL, Today date DEFAULT NULL,
                                            K_Group text DEFAULT NULL, K_GroupItem text DEFAULT NULL,
                                            K_Sazandeh text DEFAULT NULL, Prop1 integer DEFAULT NULL,
                                            Prop2 integer DEFAULT NULL, Prop3 integer DEFAULT NULL,
                                            Prop4 integer DEFAULT NULL)
RETURNS TABLE (A_Code varchar(5), K_Code varchar(15), Mojodi numeric(18,3), Arzesh numeric)
LANGUAGE sql STABLE AS $$
    SELECT x.A_Code, x.K_Code, round(x.Mojodi, 3)::numeric(18,3), x.Arzesh
    FROM dbo.SessionVisibility() v,
         dbo._StockValueAt(CASE WHEN nullif(btrim(Arzesh_Anbar.A_Code), '') IS NULL THEN '{}'::text[]
                                ELSE dbo._StockReportWarehouses(btrim(Arzesh_Anbar.A_Code)) END,
                           dbo._StockReportGoods(Arzesh_Anbar.K_Code, K_Group, K_GroupItem, K_Sazandeh,
                                                 Prop1, Prop2, Prop3, Prop4, NULL, NULL),
                           coalesce(InDate, current_date), nullif(upper(btrim(Arzesh_Kind)), ''), true) x
    WHERE v.UserCode IS NULL OR upper(btrim(v.Vi_Kala)) = 'ALL' OR dbo.IsVisible(v.Vi_Kala, x.K_Code)
$$;

-- The goods of a warehouse section or shelf: the stock rows placed on the part AP_ID or on
-- one of its direct children (a shelf's shelves are not followed), of a warehouse and
-- goods the session sees, with the company's shown code and name and the shelf's name.
CREATE OR REPLACE FUNCTION dbo.Rep_PartKala(AP_ID integer)
RETURNS TABLE (K_Code varchar(15), K_UserCode text, K_Name1 text, Mojodi numeric, A_Code varchar(5), A_Name text,
               AP_Name text)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT s.*, dbo.WhichKalaCode() AS code_show, dbo.WhichKalaName() AS name_show
                            FROM dbo.SessionVisibility() s)
    SELECT k.K_Code,
           CASE v.code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                ELSE k.K_Code END::text,
           CASE v.name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text,
           i.Mojodi::numeric, i.A_Code, w.A_Name::text, p.AP_Name::text
    FROM dbo.AnbarPart p JOIN dbo.Inventory i ON i.AP_ID = p.AP_ID
    JOIN dbo.AnbarID w ON w.A_Code = i.A_Code JOIN dbo.KalaId k ON k.K_Code = i.K_Code CROSS JOIN v
    WHERE (p.AP_ID = Rep_PartKala.AP_ID OR p.AP_Under = Rep_PartKala.AP_ID)
      AND (v.UserCode IS NULL OR (dbo.IsVisible(v.Vi_Anbar, i.A_Code) AND dbo.IsVisible(v.Vi_Kala, k.K_Code)))
    ORDER BY p.AP_Under NULLS FIRST, p.AP_Name, 3, k.K_Code
$$;

-- The lines of the issued consumption (Fz_Kind 1), waste (2) and shortage (3; the
-- stock-take shortages too) documents dated within AzDAte .. TaDate (NULL: open), of every
-- kind for 0 or NULL: the frozen unit cost and the line's value, the warehouse, the
-- document's account (its expense account) and its number and dispatch note's. TOT '1'
-- sums per goods item and account (the line's own columns empty). TCode the account,
-- KCode the goods item, K_Sazandeh, K_Group, K_GroupItem, K_Prop1..4 the goods filters,
-- ProKind 'I' / 'E' the supplier kind with ProCode the outside supplier (ExhRID); NULL
-- filters nothing. Only the warehouses and goods the session sees.
CREATE OR REPLACE FUNCTION dbo.Rep_FZ(TOT text DEFAULT '0', TCode text DEFAULT NULL, KCode text DEFAULT NULL,
                                      AzDAte date DEFAULT NULL, TaDate date DEFAULT NULL,
                                      K_Sazandeh text DEFAULT NULL, K_Group text DEFAULT NULL,
                                      K_GroupItem text DEFAULT NULL, K_Prop1 integer DEFAULT NULL,
                                      K_Prop2 integer DEFAULT NULL, K_Prop3 integer DEFAULT NULL,
                                      K_Prop4 integer DEFAULT NULL, ProKind text DEFAULT NULL,
                                      ProCode integer DEFAULT NULL, Fz_Kind integer DEFAULT 0)
RETURNS TABLE (PriceKoll numeric, Price numeric, Qty numeric, K_Name text, A_Name text, T_Name text, shdate text,
               FzKind text, NuFactor integer, NuGhabz integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    u text;
    vk text;
    va text;
    name_show constant text := dbo.WhichKalaName();
    goods constant text[] := dbo._StockReportGoods(nullif(btrim(KCode), ''), nullif(btrim(K_Group), ''),
                                                  nullif(btrim(K_GroupItem), ''), nullif(btrim(K_Sazandeh), ''),
                                                  K_Prop1, K_Prop2, K_Prop3, K_Prop4, ProKind, ProCode);
    acc constant text := nullif(btrim(TCode), '');
    kind constant integer := nullif(Fz_Kind, 0);
    summed constant boolean := btrim(coalesce(TOT, '0')) = '1';
BEGIN
    SELECT s.UserCode, s.Vi_Kala, s.Vi_Anbar INTO u, vk, va FROM dbo.SessionVisibility() s;
    RETURN QUERY
    WITH l AS (
        SELECT d.K_Code, d.A_Code, d.K_Qty1, d.Price_Vahed, d.Sum_Price, h.Acc_Hazineh, h.FZ_Date, h.FZ_ShDate,
               h.Fz_Kind AS fk, h.NuFZ, h.Nu_Havaleh
        FROM dbo.H_FZ h JOIN dbo.D_FZ d ON d.Id_FZ = h.Id_FZ
        WHERE (AzDAte IS NULL OR h.FZ_Date >= AzDAte) AND (TaDate IS NULL OR h.FZ_Date < TaDate + 1)
          AND (kind IS NULL OR h.Fz_Kind = kind)
          AND (acc IS NULL OR h.Acc_Hazineh = acc)
          AND (goods IS NULL OR d.K_Code = ANY (goods))
          AND (u IS NULL OR (dbo.IsVisible(va, d.A_Code) AND dbo.IsVisible(vk, d.K_Code)))
    ), r AS (
        SELECT l.K_Code, l.Acc_Hazineh, sum(l.Sum_Price) AS pk, NULL::numeric AS pr, sum(l.K_Qty1) AS q,
               NULL::text AS an, NULL::text AS sd, NULL::text AS fz, NULL::integer AS nf, NULL::integer AS ng,
               NULL::timestamp AS dt
        FROM l WHERE summed GROUP BY l.K_Code, l.Acc_Hazineh
        UNION ALL
        SELECT l.K_Code, l.Acc_Hazineh, l.Sum_Price, l.Price_Vahed, l.K_Qty1, w.A_Name::text, l.FZ_ShDate::text,
               CASE l.fk WHEN 1 THEN 'مصرف' WHEN 2 THEN 'ضايعات' ELSE 'کسري' END, l.NuFZ, l.Nu_Havaleh, l.FZ_Date
        FROM l LEFT JOIN dbo.AnbarID w ON w.A_Code = l.A_Code WHERE NOT summed
    )
    SELECT r.pk::numeric, r.pr::numeric, r.q::numeric,
           CASE name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text,
           r.an, a.Acc_Name::text, r.sd, r.fz, r.nf, r.ng
    FROM r JOIN dbo.KalaId k ON k.K_Code = r.K_Code
    LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = r.Acc_Hazineh
    ORDER BY r.dt NULLS FIRST, r.nf, 4, r.Acc_Hazineh;
END $$;
