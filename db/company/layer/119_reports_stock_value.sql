-- The stock and value at a date, the comparison of the costing methods and the cost list.
-- Stock is read from the nearer end: the month-end physical stock before the date and the
-- rows between (06B_warehouse_checkpoints.sql), or today's stock less the rows after the
-- date; values are the company-wide pool's unit at the date (064_warehouse_cost.sql) times
-- the quantity. Every reader lists only the warehouses and goods the session's user sees;
-- no figure depends on it. A user who sees every goods item ('ALL') is told at once, not by
-- a dbo.IsVisible call a row (some 2 s over 600,000 stock rows). An argument left DEFAULT (NULL) filters nothing.

-- The warehouses a stock report reads: the one given when the session sees it, else those
-- below '900' the session sees.
CREATE OR REPLACE FUNCTION dbo._StockReportWarehouses(A_Code text)
RETURNS text[]
LANGUAGE sql STABLE AS $$
    SELECT ARRAY(SELECT w.A_Code::text FROM dbo.AnbarID w CROSS JOIN dbo.SessionVisibility() v
                 WHERE CASE WHEN _StockReportWarehouses.A_Code IS NULL THEN w.A_Code < '900'
                            ELSE w.A_Code = _StockReportWarehouses.A_Code END
                   AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Anbar, w.A_Code))
                 ORDER BY w.A_Code)
$$;

-- The goods a stock report reads: the goods item given, the group (a section's parent, or
-- a goods item's own level-1 group), the section, the producer, the four goods properties
-- and the supplier kind ('I' own goods, 'E' an outside supplier's, of supplier ProCode when
-- given). NULL when nothing filters, or when the filters leave every goods item (own goods
-- only where there are no others), which the readers take as no filter at once.
CREATE OR REPLACE FUNCTION dbo._StockReportGoods(K_Code text, K_Group text, K_GroupItem text, K_Sazandeh text,
                                                 Prop1 integer, Prop2 integer, Prop3 integer, Prop4 integer,
                                                 ProKind text, ProCode integer)
RETURNS text[]
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN cardinality(f.a) < (SELECT count(*) FROM dbo.KalaId) THEN f.a END
    FROM (SELECT CASE WHEN num_nonnulls(K_Code, K_Group, K_GroupItem, K_Sazandeh, Prop1, Prop2, Prop3, Prop4,
                                  nullif(btrim(ProKind), ''), ProCode) > 0 THEN ARRAY(
        SELECT k.K_Code::text
        FROM dbo.KalaId k
        LEFT JOIN dbo.GI_Kala gi ON gi.GI_Code = k.K_GI
        WHERE (_StockReportGoods.K_Code IS NULL OR k.K_Code = _StockReportGoods.K_Code)
          AND (K_Group IS NULL OR CASE WHEN gi.GI_Lvl = 2 THEN gi.GI_PCode ELSE gi.GI_Code END = K_Group)
          AND (K_GroupItem IS NULL OR (gi.GI_Lvl = 2 AND gi.GI_Code = K_GroupItem))
          AND (K_Sazandeh IS NULL OR k.M_Code = K_Sazandeh)
          AND (Prop1 IS NULL OR k.K_PropID1 = Prop1) AND (Prop2 IS NULL OR k.K_PropID2 = Prop2)
          AND (Prop3 IS NULL OR k.K_PropID3 = Prop3) AND (Prop4 IS NULL OR k.K_PropID4 = Prop4)
          AND (nullif(btrim(ProKind), '') IS NULL OR k.K_ProviderKind = upper(btrim(ProKind)))
          AND (ProCode IS NULL OR (k.K_ProviderKind = 'E' AND k.K_ProviderCode = ProCode))) END AS a) f
$$;

-- How the stock at the end of day AtDate is read most shortly: from the month-end stock
-- at Cp with the rows From_At <= Move_Date < Till_At added (Sign 1: the nearest month end
-- before the date, or none and the rows from the first) or taken off (Sign -1: the nearest
-- month end after it), or, Cp NULL and Sign -1, from today's stock (Inventory) less the
-- rows after the date; whichever lies fewer days away. A goods item whose month-end stock
-- at Cp is marked stale (a back-dated row removes its month ends from that date on) is read
-- by dbo._StockStale.
CREATE OR REPLACE FUNCTION dbo._StockReading(AtDate date, OUT Cp date, OUT From_At timestamp, OUT Till_At timestamp,
                                             OUT Sign integer)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    till constant timestamp := AtDate + 1;
    g constant date := (SELECT max(c.CP_Date) FROM dbo.Stock_Checkpoint c WHERE c.CP_Date <= AtDate);
    n constant date := (SELECT min(c.CP_Date) FROM dbo.Stock_Checkpoint c WHERE c.CP_Date > AtDate);
    before constant integer := AtDate - coalesce(g, (SELECT o.Year_BeginDate FROM dbo.Options o WHERE o.rowID = 1), AtDate - 366);
    after constant integer := n - AtDate;
    today constant integer := current_date - AtDate;
BEGIN
    IF before <= today AND (after IS NULL OR before <= after) THEN
        Cp := g; From_At := coalesce(g + 1, '-infinity'::timestamp); Till_At := till; Sign := 1;
    ELSIF after < today THEN
        Cp := n; From_At := till; Till_At := n + 1; Sign := -1;
    ELSE
        Cp := NULL; From_At := till; Till_At := 'infinity'; Sign := -1;
    END IF;
END $$;

-- The goods items whose month-end stock at Cp (the reading's month end for AtDate) is
-- marked stale, each with its reading: from its latest month end P left before the first
-- date it lost (NULL: from the opening) and its own rows after P up to the date, or, when
-- the last day rows are expected on (today, within the fiscal year) lies nearer (Back),
-- from today's stock less its rows after the date. After a back-dated document the goods
-- items it touched are mostly the busiest ones, whose months since it are most of the rows.
CREATE OR REPLACE FUNCTION dbo._StockStale(Cp date, AtDate date)
RETURNS TABLE (K_Code varchar(15), P date, Back boolean)
LANGUAGE sql STABLE AS $$
    -- The month ends built, a dozen index probes (a goods item's latest one left looked up
    -- in the index instead walks past the month ends removed from the other stale goods).
    WITH RECURSIVE e (d) AS (
        SELECT min(c.CP_Date) FROM dbo.Stock_Checkpoint c
        UNION ALL
        SELECT (SELECT min(c.CP_Date) FROM dbo.Stock_Checkpoint c WHERE c.CP_Date > e.d) FROM e WHERE e.d IS NOT NULL)
    SELECT s.K_Code, s.p,
           least(current_date, coalesce(o.Year_LastDate, current_date)) - AtDate
               < AtDate - coalesce(s.p, o.Year_BeginDate, AtDate - 366)
    FROM (SELECT s.K_Code, (SELECT max(e.d) FROM e WHERE e.d < s.From_Date AND e.d <= AtDate) AS p
          FROM dbo.Checkpoint_Stale s WHERE s.Method = 'Q' AND s.From_Date <= Cp) s
    LEFT JOIN dbo.Options o ON o.rowID = 1
$$;

-- The physical stock (every pool) of the stock rows of the warehouses Warehouses and the
-- goods Goods (all when NULL) at the end of day AtDate, read as dbo._StockReading says.
-- Every stock row (Inventory) of the sets is listed.
CREATE OR REPLACE FUNCTION dbo._StockOnDate(Warehouses text[], Goods text[], AtDate date)
RETURNS TABLE (A_Code varchar(5), K_Code varchar(15), Qty numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off SET enable_nestloop = on
AS $$ #variable_conflict use_variable
DECLARE
    r record := dbo._StockReading(AtDate);
    cp constant date := r.Cp;
    lo constant timestamp := r.From_At;
    hi constant timestamp := r.Till_At;
    sg constant integer := r.Sign;
    till constant timestamp := AtDate + 1;
    now_stock constant boolean := r.Cp IS NULL AND r.Sign < 0;
    -- Left out of the month end's reading by a hashed test (see dbo._CostSource); those
    -- read back from today's stock take it from their stock rows.
    stale constant text[] := ARRAY(SELECT s.K_Code::text FROM dbo._StockStale(r.Cp, AtDate) s);
    back constant text[] := ARRAY(SELECT s.K_Code::text FROM dbo._StockStale(r.Cp, AtDate) s WHERE s.Back);
BEGIN
    -- The month-end rows and the rows between are joined to the stock rows apart (no sum
    -- over some 300,000 month-end rows first).
    RETURN QUERY
    WITH st AS MATERIALIZED (SELECT * FROM dbo._StockStale(cp, AtDate)),
    c AS (
        SELECT c.A_Code, c.K_Code, c.Qty FROM dbo.Stock_Checkpoint c
        WHERE c.CP_Date = cp AND c.A_Code = ANY (Warehouses) AND (Goods IS NULL OR c.K_Code = ANY (Goods))
          AND c.K_Code::text <> ALL (stale)
        UNION ALL
        SELECT c.A_Code, c.K_Code, c.Qty FROM st JOIN dbo.Stock_Checkpoint c ON c.K_Code = st.K_Code AND c.CP_Date = st.p
        WHERE NOT st.Back AND c.A_Code = ANY (Warehouses) AND (Goods IS NULL OR c.K_Code = ANY (Goods))
),
    d AS (
        SELECT x.A_Code, x.K_Code, sum(x.q) AS q
        FROM (SELECT m.A_Code, m.K_Code, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END * sg AS q
              FROM dbo.Stock_Move m
              WHERE m.Move_Date >= lo AND m.Move_Date < hi
                AND m.A_Code = ANY (Warehouses) AND (Goods IS NULL OR m.K_Code = ANY (Goods))
                AND m.K_Code::text <> ALL (stale)
              UNION ALL
              SELECT m.A_Code, m.K_Code, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END
              FROM st JOIN dbo.Stock_Move m ON m.K_Code = st.K_Code
              WHERE NOT st.Back AND m.Move_Date >= coalesce(st.p + 1, '-infinity'::timestamp) AND m.Move_Date < till
                AND m.A_Code = ANY (Warehouses) AND (Goods IS NULL OR m.K_Code = ANY (Goods))
              UNION ALL
              SELECT m.A_Code, m.K_Code, CASE WHEN m.Dir = 1 THEN -m.K_Qty1 ELSE m.K_Qty1 END
              FROM st JOIN dbo.Stock_Move m ON m.K_Code = st.K_Code
              WHERE st.Back AND m.Move_Date >= till
                AND m.A_Code = ANY (Warehouses) AND (Goods IS NULL OR m.K_Code = ANY (Goods))) x
        GROUP BY x.A_Code, x.K_Code)
    SELECT i.A_Code, i.K_Code,
           (CASE WHEN now_stock OR i.K_Code::text = ANY (back) THEN i.Mojodi ELSE coalesce(c.Qty, 0) END + coalesce(d.q, 0))::numeric
    FROM dbo.Inventory i
    LEFT JOIN c ON c.A_Code = i.A_Code AND c.K_Code = i.K_Code
    LEFT JOIN d ON d.A_Code = i.A_Code AND d.K_Code = i.K_Code
    WHERE i.A_Code = ANY (Warehouses) AND (Goods IS NULL OR i.K_Code = ANY (Goods));
END $$;

-- The same stock summed per goods item over the warehouses Warehouses, for the goods that
-- have a stock row in one of them: the month-end stock rows and the ledger's rows summed per
-- goods item at once, without a figure per stock row first (every ledger row has its stock
-- row, so the sums are those of dbo._StockOnDate).
CREATE OR REPLACE FUNCTION dbo._StockOnDateByGoods(Warehouses text[], Goods text[], AtDate date)
RETURNS TABLE (K_Code varchar(15), Qty numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    r record := dbo._StockReading(AtDate);
    cp constant date := r.Cp;
    lo constant timestamp := r.From_At;
    hi constant timestamp := r.Till_At;
    sg constant integer := r.Sign;
    till constant timestamp := AtDate + 1;
    now_stock constant boolean := r.Cp IS NULL AND r.Sign < 0;
    -- Left out of the month end's reading by a hashed test (see dbo._CostSource); those
    -- read back from today's stock take it from their stock rows.
    stale constant text[] := ARRAY(SELECT s.K_Code::text FROM dbo._StockStale(r.Cp, AtDate) s);
    back constant text[] := ARRAY(SELECT s.K_Code::text FROM dbo._StockStale(r.Cp, AtDate) s WHERE s.Back);
BEGIN
    RETURN QUERY
    WITH st AS MATERIALIZED (SELECT * FROM dbo._StockStale(cp, AtDate)),
    x AS (
        SELECT c.K_Code, c.Qty AS q FROM dbo.Stock_Checkpoint c
        WHERE c.CP_Date = cp AND c.A_Code = ANY (Warehouses) AND (Goods IS NULL OR c.K_Code = ANY (Goods))
          AND c.K_Code::text <> ALL (stale)
        UNION ALL
        SELECT m.K_Code, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END * sg
        FROM dbo.Stock_Move m
        WHERE m.Move_Date >= lo AND m.Move_Date < hi
          AND m.A_Code = ANY (Warehouses) AND (Goods IS NULL OR m.K_Code = ANY (Goods))
          AND m.K_Code::text <> ALL (stale)
        UNION ALL
        SELECT c.K_Code, c.Qty FROM st JOIN dbo.Stock_Checkpoint c ON c.K_Code = st.K_Code AND c.CP_Date = st.p
        WHERE NOT st.Back AND c.A_Code = ANY (Warehouses) AND (Goods IS NULL OR c.K_Code = ANY (Goods))
        UNION ALL
        SELECT m.K_Code, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END
        FROM st JOIN dbo.Stock_Move m ON m.K_Code = st.K_Code
        WHERE NOT st.Back AND m.Move_Date >= coalesce(st.p + 1, '-infinity'::timestamp) AND m.Move_Date < till
          AND m.A_Code = ANY (Warehouses) AND (Goods IS NULL OR m.K_Code = ANY (Goods))
        UNION ALL
        SELECT m.K_Code, CASE WHEN m.Dir = 1 THEN -m.K_Qty1 ELSE m.K_Qty1 END
        FROM st JOIN dbo.Stock_Move m ON m.K_Code = st.K_Code
        WHERE st.Back AND m.Move_Date >= till
          AND m.A_Code = ANY (Warehouses) AND (Goods IS NULL OR m.K_Code = ANY (Goods))
    ), s AS (SELECT x.K_Code, sum(x.q) AS q FROM x GROUP BY x.K_Code),
    i AS (SELECT i.K_Code, sum(i.Mojodi) AS q FROM dbo.Inventory i
          WHERE i.A_Code = ANY (Warehouses) AND (Goods IS NULL OR i.K_Code = ANY (Goods)) GROUP BY i.K_Code)
    SELECT i.K_Code, CASE WHEN now_stock OR i.K_Code::text = ANY (back) THEN (i.q + coalesce(s.q, 0))::numeric
                          ELSE coalesce(s.q, 0)::numeric END
    FROM i LEFT JOIN s ON s.K_Code = i.K_Code;
END $$;

-- The stock at the end of a date per warehouse and goods item. Today is the client's date
-- and plays no part (the server's own day decides which end is nearer); the four property
-- arguments filter by the goods' properties 1 to 4; ProKind 'I' or 'E' the supplier kind,
-- ProCode the outside supplier (BoExhibitors.ExhRID).
CREATE OR REPLACE FUNCTION dbo.D_Mojodi_OnDate(A_Code text DEFAULT NULL, K_Code text DEFAULT NULL,
                                               Requested_Date date DEFAULT NULL, Today date DEFAULT NULL,
                                               K_Group text DEFAULT NULL, K_GroupItem text DEFAULT NULL,
                                               K_Sazandeh text DEFAULT NULL, Prop1 integer DEFAULT NULL,
                                               Prop2 integer DEFAULT NULL, Prop3 integer DEFAULT NULL,
                                               Prop4 integer DEFAULT NULL, ProKind text DEFAULT NULL,
                                               ProCode integer DEFAULT NULL)
RETURNS TABLE (A_Code varchar(5), K_Code varchar(15), Mojodi_Qty numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.A_Code, s.K_Code, s.Qty
    FROM dbo.SessionVisibility() v,
         dbo._StockOnDate(dbo._StockReportWarehouses(D_Mojodi_OnDate.A_Code),
                          dbo._StockReportGoods(D_Mojodi_OnDate.K_Code, K_Group, K_GroupItem, K_Sazandeh,
                                                Prop1, Prop2, Prop3, Prop4, ProKind, ProCode),
                          coalesce(Requested_Date, current_date)) s
    WHERE v.UserCode IS NULL OR upper(btrim(v.Vi_Kala)) = 'ALL' OR dbo.IsVisible(v.Vi_Kala, s.K_Code)
$$;

-- The stock at a date as the stock window lists it: dbo.D_Mojodi_OnDate's rows with the
-- names of the warehouse, the goods item and its shelf and the count in boxes (two
-- decimals; none without a box size), by warehouse, goods name and code; the arguments
-- are D_Mojodi_OnDate's (Anbar its A_Code, Kala its K_Code). Without a goods
-- filter they are every stock row, which the names are joined to by hashing: the planner
-- cannot tell how many rows the stock function gives and would look each one up.
CREATE OR REPLACE FUNCTION dbo.Rep_MojodiOnDate(Anbar text DEFAULT NULL, Kala text DEFAULT NULL,
                                                Requested_Date date DEFAULT NULL, Today date DEFAULT NULL,
                                                K_Group text DEFAULT NULL, K_GroupItem text DEFAULT NULL,
                                                K_Sazandeh text DEFAULT NULL, Prop1 integer DEFAULT NULL,
                                                Prop2 integer DEFAULT NULL, Prop3 integer DEFAULT NULL,
                                                Prop4 integer DEFAULT NULL, ProKind text DEFAULT NULL,
                                                ProCode integer DEFAULT NULL)
RETURNS TABLE (A_Code varchar(5), A_Name varchar(50), K_Code varchar(15), K_Name1 varchar(100), Mojodi_Qty numeric,
               K_NuInBox numeric, AP_Name varchar(50), NuBox numeric)
LANGUAGE plpgsql STABLE SET enable_nestloop = on SET jit = off
AS $$ #variable_conflict use_variable
BEGIN
    IF dbo._StockReportGoods(Kala, K_Group, K_GroupItem, K_Sazandeh, Prop1, Prop2, Prop3, Prop4,
                             ProKind, ProCode) IS NULL THEN
        PERFORM set_config('enable_nestloop', 'off', true);
    END IF;
    RETURN QUERY
    SELECT s.A_Code, a.A_Name, s.K_Code, k.K_Name1, s.Mojodi_Qty, k.K_NuInBox::numeric, p.AP_Name,
           CASE WHEN k.K_NuInBox > 0 THEN trim_scale(round(s.Mojodi_Qty / k.K_NuInBox, 2)) END
    FROM dbo.D_Mojodi_OnDate(Anbar, Kala, Requested_Date, Today, K_Group, K_GroupItem,
                             K_Sazandeh, Prop1, Prop2, Prop3, Prop4, ProKind, ProCode) s
    JOIN dbo.AnbarID a ON a.A_Code = s.A_Code JOIN dbo.KalaId k ON k.K_Code = s.K_Code
    JOIN dbo.Inventory i ON i.A_Code = s.A_Code AND i.K_Code = s.K_Code
    LEFT JOIN dbo.AnbarPart p ON p.AP_ID = i.AP_ID
    ORDER BY s.A_Code, k.K_Name1, s.K_Code;
END $$;

-- The value at the end of AtDate per goods item of the goods Goods (all when NULL) in the
-- warehouses Warehouses: their physical stock together times the pool's unit at the date
-- by method Kind (NULL: the company's; the average's window and the fallback are the
-- company's), 0 when the stock is not above 0. The one valuation at a date of the stock
-- reports; per warehouse (ByWarehouse) each stock row on its own, the same unit.
CREATE OR REPLACE FUNCTION dbo._StockValueAt(Warehouses text[], Goods text[], AtDate date, Kind text, ByWarehouse boolean)
RETURNS TABLE (A_Code varchar(5), K_Code varchar(15), Mojodi numeric, Unit numeric, Arzesh numeric)
LANGUAGE sql STABLE AS $$
    WITH q AS (
        SELECT s.A_Code, s.K_Code, sum(s.Qty) AS Qty
        FROM dbo._StockOnDate(Warehouses, Goods, AtDate) s
        WHERE ByWarehouse
        GROUP BY 1, 2
        UNION ALL
        SELECT NULL, s.K_Code, s.Qty FROM dbo._StockOnDateByGoods(Warehouses, Goods, AtDate) s WHERE NOT ByWarehouse
    ), u AS (
        SELECT c.K_Code, CASE WHEN c.Mojodi > 0 THEN c.Arzesh / c.Mojodi ELSE c.Unit END AS unit
        FROM dbo._CostValueAt(AtDate, Kind, Goods) c
    )
    SELECT q.A_Code::varchar(5), q.K_Code, q.Qty, u.unit,
           CASE WHEN q.Qty > 0 THEN round(q.Qty * coalesce(u.unit, 0), 4) ELSE 0 END
    FROM q LEFT JOIN u ON u.K_Code = q.K_Code
$$;

-- The value of the stock at the end of a date per goods item by the valuation kind
-- Arzesh_Kind ('A', 'F', 'L', 'P'; NULL the company's), of one warehouse or of every
-- warehouse below '900' the session sees. Today plays no part; the four property
-- arguments filter by the goods' properties 1 to 4.
CREATE OR REPLACE FUNCTION dbo.Arzesh_Kala(A_Code text DEFAULT NULL, K_Code text DEFAULT NULL, InDate date DEFAULT NULL,
                                           Arzesh_Kind text DEFAULT NULL, Today date DEFAULT NULL,
                                           K_Group text DEFAULT NULL, K_GroupItem text DEFAULT NULL,
                                           K_Sazandeh text DEFAULT NULL, Prop1 integer DEFAULT NULL,
                                           Prop2 integer DEFAULT NULL, Prop3 integer DEFAULT NULL,
                                           Prop4 integer DEFAULT NULL)
RETURNS TABLE (K_Code varchar(15), Mojodi numeric, Arzesh numeric)
LANGUAGE sql STABLE AS $$
    SELECT x.K_Code, x.Mojodi, x.Arzesh
    FROM dbo.SessionVisibility() v,
         dbo._StockValueAt(dbo._StockReportWarehouses(Arzesh_Kala.A_Code),
                           dbo._StockReportGoods(Arzesh_Kala.K_Code, K_Group, K_GroupItem, K_Sazandeh,
                                                 Prop1, Prop2, Prop3, Prop4, NULL, NULL),
                           coalesce(InDate, current_date), nullif(upper(btrim(Arzesh_Kind)), ''), false) x
    WHERE v.UserCode IS NULL OR upper(btrim(v.Vi_Kala)) = 'ALL' OR dbo.IsVisible(v.Vi_Kala, x.K_Code)
$$;

-- The valued stock of every goods item the session sees at the end of today with its
-- value by the average (the company's window), FIFO and LIFO, over the company-wide pool;
-- Mojodi the stock of every warehouse. ArzeshKind is accepted and selects nothing.
CREATE OR REPLACE FUNCTION dbo.Arzesh_List(ArzeshKind text DEFAULT NULL)
RETURNS TABLE (K_Code varchar(15), Mojodi numeric, Ave numeric, Fifo numeric, Lifo numeric)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT * FROM dbo.SessionVisibility()),
    a AS (SELECT * FROM dbo._CostValueAt(current_date, 'A')),
    f AS (SELECT * FROM dbo._CostValueAt(current_date, 'F')),
    l AS (SELECT * FROM dbo._CostValueAt(current_date, 'L'))
    SELECT k.K_Code, k.All_Inventory::numeric, a.Arzesh, f.Arzesh, l.Arzesh
    FROM dbo.KalaId k
    JOIN a ON a.K_Code = k.K_Code JOIN f ON f.K_Code = k.K_Code JOIN l ON l.K_Code = k.K_Code
    CROSS JOIN v
    WHERE (k.All_Inventory <> 0 OR a.Mojodi <> 0)
      AND (v.UserCode IS NULL OR upper(btrim(v.Vi_Kala)) = 'ALL' OR dbo.IsVisible(v.Vi_Kala, k.K_Code))
$$;

-- The cost of the valued stock of every goods item the session sees at the end of today
-- by the company's method: the landed unit costs of its layers carry the purchase
-- expenses less the purchase discounts.
CREATE OR REPLACE FUNCTION dbo.usp_KalaCostList()
RETURNS TABLE (K_Code varchar(15), K_Name1 varchar(100), FixInventory numeric, arzesh numeric)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT * FROM dbo.SessionVisibility())
    SELECT k.K_Code, k.K_Name1, k.FixInventory::numeric, c.Arzesh
    FROM dbo.KalaId k
    JOIN dbo._CostValueAt(current_date) c ON c.K_Code = k.K_Code
    CROSS JOIN v
    WHERE k.FixInventory <> 0
      AND (v.UserCode IS NULL OR upper(btrim(v.Vi_Kala)) = 'ALL' OR dbo.IsVisible(v.Vi_Kala, k.K_Code))
$$;
