-- Fiscal-year database: the costing engine. One cost pool per goods item, company-wide,
-- over the valued ledger rows (Pool 'V') in the order (Value_Date, Ord0, Move_ID). Incoming
-- rows carry their frozen Unit_Cost; outgoing costs are derived here on demand. Four
-- methods, each one set-based statement for one goods item or for all goods at a moment:
--   A  weighted average over a window: FY every averaging row from the year's opening, LZ
--      those after the last row at which valued stock was zero or less;
--   F  FIFO: the n-th valued unit issued is the n-th received; a layer left at the moment
--      is clamp(received before it + its quantity - issued in all, 0, its quantity);
--   L  LIFO: a receipt occupies the stack heights [max(S before, 0), S after]; a height
--      survives while the stack never drops below it;
--   P  the last purchase's unit cost (the opening row's when there is no purchase).
-- Where there is no valued stock (or no average) the unit is the fallback of
-- CalcCostOnZeroKala: LK the last purchase's unit cost, PL the list purchase price K_PrKH,
-- ZE zero. A quantity of no valued stock is worth 0.
-- The functions plan each statement for its own arguments (plan_cache_mode
-- force_custom_plan: a cached generic plan recomputed the one-goods issue total per layer)
-- and leave JIT off (it spent more compiling the large statements than running them). The
-- valuation of every goods item plans no bitmap scan: over most of a year the range index
-- on Value_Date gives a lossy bitmap of nearly every page, slower than reading them in
-- order; one goods item's rows come by its btree ranges.

-- The valued rows with their sign (s_qty) and what the average window counts of them
-- (in_q, in_v): opening rows, purchases (a stock-take surplus too), production, conversion
-- and branch-return receipts enter at their frozen cost; a purchase return leaves at its
-- own landed unit price, kept in its Unit_Cost; sale returns and every other row change
-- only the stock.
CREATE OR REPLACE VIEW dbo.Stock_Move_Val AS
SELECT m.Move_ID, m.Id_Ghabz, m.K_Code, m.A_Code, m.Dir, m.K_Qty1, m.Value_Date, m.Ord0, m.Move_Kind, m.Origin,
       m.Unit_Price, m.Unit_Cost,
       CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END AS s_qty,
       CASE WHEN m.Dir = 1 AND (m.Ord0 = 0 OR m.Move_Kind IN ('BYM', 'KH', 'MFR', 'TBR', 'BRR')) THEN m.K_Qty1
            WHEN m.Dir = -1 AND m.Move_Kind = 'BKH' AND m.Unit_Cost IS NOT NULL THEN -m.K_Qty1
            ELSE 0 END AS in_q,
       CASE WHEN m.Dir = 1 AND (m.Ord0 = 0 OR m.Move_Kind IN ('BYM', 'KH', 'MFR', 'TBR', 'BRR'))
                THEN m.K_Qty1 * coalesce(m.Unit_Cost, 0)
            WHEN m.Dir = -1 AND m.Move_Kind = 'BKH' AND m.Unit_Cost IS NOT NULL THEN -m.K_Qty1 * m.Unit_Cost
            ELSE 0 END AS in_v
FROM dbo.Stock_Move m
WHERE m.Pool = 'V';

-- The company's costing options as the year database keeps them (Options, mirrored from
-- QX_MDB's Co_Options by the program): the method A, F, L or P (unset or empty: A), the
-- average's window FY or LZ (unset: FY), the fallback LK, PL or ZE (unset: ZE).
CREATE OR REPLACE FUNCTION dbo._CostOptions(OUT Kind text, OUT Base text, OUT Zero text)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN upper(btrim(o.Arzesh_Kind)) IN ('A', 'F', 'L', 'P') THEN upper(btrim(o.Arzesh_Kind)) ELSE 'A' END,
           CASE WHEN upper(btrim(o.BaseOfCalcKalaArzesh)) = 'LZ' THEN 'LZ' ELSE 'FY' END,
           CASE WHEN upper(btrim(o.CalcCostOnZeroKala)) IN ('LK', 'PL') THEN upper(btrim(o.CalcCostOnZeroKala)) ELSE 'ZE' END
    FROM (SELECT 1) one LEFT JOIN dbo.Options o ON o.rowID = 1
$$;

-- The fallback unit of one goods item for its valued rows before the moment Before.
CREATE OR REPLACE FUNCTION dbo._CostFallback(K_Code text, Before timestamp, Zero text)
RETURNS numeric
LANGUAGE sql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$
    SELECT CASE upper(Zero)
               WHEN 'LK' THEN coalesce((SELECT coalesce(m.Unit_Cost, 0) FROM dbo.Stock_Move m
                                        WHERE m.Pool = 'V' AND m.Move_Kind = 'KH' AND m.Origin IS DISTINCT FROM 'ST'
                                          AND m.K_Code = _CostFallback.K_Code AND m.Value_Date < _CostFallback.Before
                                        ORDER BY m.Value_Date DESC, m.Move_ID DESC LIMIT 1), 0)
               WHEN 'PL' THEN coalesce((SELECT k.K_PrKH FROM dbo.KalaId k WHERE k.K_Code = _CostFallback.K_Code), 0)
               ELSE 0 END
$$;

-- The goods whose month-end states of method CM at At were removed by a back-dated change
-- (never NULL; empty without a state).
CREATE OR REPLACE FUNCTION dbo._CheckpointStaleGoods(CM text, At date)
RETURNS text[]
LANGUAGE sql STABLE AS $$
    SELECT ARRAY(SELECT s.K_Code::text FROM dbo.Checkpoint_Stale s WHERE s.Method = CM AND s.From_Date <= At)
$$;

-- The rows a valuation before the moment $1 reads, for the goods $2 (all when NULL), as one
-- subquery text (Src) with the common table expressions it needs (Ctes, ending in a comma,
-- or empty). Without a checkpoint ($8 NULL) they are the valued rows from the year's
-- opening. From the month-end states of method $7 ('FY', 'LZ', 'F', 'L') at $8 ($9 the
-- moment after it) they are each goods item's state there as rows that sort before every
-- later row (CP_Date, Ord0 -1): the average's one row of stock and window sums, the FIFO or
-- LIFO layers left and an overdrawn stock as one issue; then the goods item's rows after it.
-- A goods item whose states were removed by a back-dated change (Checkpoint_Stale; $11 the
-- goods marked so at $8, dbo._CheckpointStaleGoods) starts from its latest state left, its
-- rows read by its own index range; the others leave them out by a hashed test against
-- the list (a statement planned right after the back-dated documents, before the table's
-- statistics know the marks, would otherwise compare every row with every mark). Src_ID
-- is the receipt a layer is left of (a row's own Move_ID). The layers and the states of the
-- stale goods are read by their keys, one goods item at a time (the OFFSET keeps the
-- layers' subquery a lookup per state), so that a plan made before the tables' statistics
-- know a month just built stays linear.
-- Rows is the goods items' rows after their states alone (from a checkpoint; without one,
-- NULL), which the FIFO and LIFO readers of all goods take with the states' running sums.
DROP FUNCTION IF EXISTS dbo._CostSource(boolean);
CREATE FUNCTION dbo._CostSource(FromCheckpoint boolean, OUT Ctes text, OUT Src text, OUT Rows text)
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN FromCheckpoint THEN
               'cp_s AS MATERIALIZED ('
               '  SELECT s.K_Code::varchar(15) AS K_Code, c.CP_Date, c.Qty, c.In_Q, c.In_V, c.Arzesh FROM unnest($11::text[]) s (K_Code) '
               '  LEFT JOIN LATERAL (SELECT c.CP_Date, c.Qty, c.In_Q, c.In_V, c.Arzesh FROM dbo.Cost_Checkpoint c '
               '                     WHERE c.Method = $7 AND c.K_Code = s.K_Code AND c.CP_Date <= $8 '
               '                     ORDER BY c.CP_Date DESC LIMIT 1) c ON true '
               '  WHERE ($2 IS NULL OR s.K_Code = ANY ($2))), '
               'cp_all AS MATERIALIZED ('
               '  SELECT c.K_Code, c.CP_Date, c.Qty, c.In_Q, c.In_V, c.Arzesh FROM dbo.Cost_Checkpoint c '
               '  WHERE c.Method = $7 AND c.CP_Date = $8 AND ($2 IS NULL OR c.K_Code = ANY ($2)) '
               '    AND c.K_Code::text <> ALL ($11::text[]) '
               '  UNION ALL SELECT s.* FROM cp_s s WHERE s.CP_Date IS NOT NULL), '
           ELSE '' END,
           CASE WHEN FromCheckpoint THEN r.Rows ||
               ' UNION ALL '
               'SELECT c.K_Code, CASE WHEN c.Qty < 0 THEN -1 ELSE 1 END::smallint, abs(c.Qty), NULL::numeric, c.CP_Date::timestamp, '
               '       -1::smallint, 0::bigint, 0::bigint, c.Qty, coalesce(c.In_Q, 0), coalesce(c.In_V, 0) '
               'FROM cp_all c WHERE $7 IN (''FY'', ''LZ'') OR c.Qty < 0 '
               'UNION ALL '
               'SELECT l.K_Code, 1::smallint, l.Qty, l.Unit_Cost, l.CP_Date::timestamp, -1::smallint, l.Layer_No::bigint, l.Move_ID, '
               '       l.Qty, 0::numeric, 0::numeric '
               'FROM cp_all c CROSS JOIN LATERAL (SELECT * FROM dbo.Cost_Checkpoint_Layer l '
               '                                  WHERE l.Method = $7 AND l.K_Code = c.K_Code AND l.CP_Date = c.CP_Date OFFSET 0) l '
               'WHERE $7 IN (''F'', ''L'')'
           ELSE
               'SELECT v.K_Code, v.Dir, v.K_Qty1, v.Unit_Cost, v.Value_Date, v.Ord0, v.Move_ID, v.Move_ID AS Src_ID, v.s_qty, '
               '       v.in_q, v.in_v '
               'FROM dbo.Stock_Move_Val v WHERE v.Value_Date < $1 AND ($2 IS NULL OR v.K_Code = ANY ($2))'
           END,
           r.Rows
    FROM (SELECT CASE WHEN FromCheckpoint THEN
               'SELECT v.K_Code, v.Dir::smallint AS Dir, v.K_Qty1::numeric AS K_Qty1, v.Unit_Cost::numeric AS Unit_Cost, '
               '       v.Value_Date, v.Ord0::smallint AS Ord0, v.Move_ID, v.Move_ID AS Src_ID, v.s_qty::numeric AS s_qty, '
               '       v.in_q::numeric AS in_q, v.in_v::numeric AS in_v '
               'FROM dbo.Stock_Move_Val v '
               'WHERE v.Value_Date >= $9 AND v.Value_Date < $1 AND ($2 IS NULL OR v.K_Code = ANY ($2)) '
               '  AND v.K_Code::text <> ALL ($11::text[]) '
               'UNION ALL '
               'SELECT v.K_Code, v.Dir, v.K_Qty1, v.Unit_Cost, v.Value_Date, v.Ord0, v.Move_ID, v.Move_ID, v.s_qty, v.in_q, v.in_v '
               'FROM cp_s s CROSS JOIN LATERAL (SELECT * FROM dbo.Stock_Move_Val v WHERE v.K_Code = s.K_Code '
               '     AND v.Value_Date >= coalesce(s.CP_Date + 1, ''-infinity''::timestamp) AND v.Value_Date < $1) v' END AS Rows) r
$$;

-- The checkpoint method of a costing method and window: 'FY', 'LZ', 'F', 'L' (P has none).
CREATE OR REPLACE FUNCTION dbo._CheckpointMethod(Kind text, Base text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE upper(coalesce(nullif(btrim(Kind), ''), 'A'))
               WHEN 'A' THEN CASE WHEN upper(coalesce(Base, 'FY')) = 'LZ' THEN 'LZ' ELSE 'FY' END
               WHEN 'F' THEN 'F' WHEN 'L' THEN 'L' END
$$;

-- The latest month-end state of method CM that a valuation before the moment Before may
-- start from: of the one goods item when Goods names one (its own latest), else the latest
-- of all goods (a goods item without a state there has no valued rows up to it or is
-- marked stale). NULL: none, from the year's opening.
CREATE OR REPLACE FUNCTION dbo._CheckpointBefore(CM text, Before timestamp, Goods text[])
RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN CM IS NULL THEN NULL
                WHEN cardinality(Goods) = 1 THEN
                    (SELECT max(c.CP_Date) FROM dbo.Cost_Checkpoint c
                     WHERE c.Method = CM AND c.K_Code = Goods[1] AND c.CP_Date <= (Before - interval '1 day')::date)
                ELSE (SELECT max(c.CP_Date) FROM dbo.Cost_Checkpoint c
                      WHERE c.Method = CM AND c.CP_Date <= (Before - interval '1 day')::date) END
$$;

-- The value of the goods (all of them when Goods is NULL) over their valued rows before the
-- moment Before, by method Kind ('A', 'F', 'L', 'P'), average window Base ('FY', 'LZ') and
-- fallback Zero ('LK', 'PL', 'ZE'): per goods item of KalaId its valued stock (Mojodi), its
-- unit (the pool's value over its stock, else the fallback) and its value (0 when the
-- stock is not above 0). The method's statement gives (K_Code, s, unit, val): the stock
-- and either the unit (A, P) or the value of the layers left (F, L). The averages, FIFO and
-- LIFO start from the latest month-end state (dbo._CostSource), P from the average's (for
-- its stock), which gives the same figures as the rows from the opening.
DROP FUNCTION IF EXISTS dbo._CostValue(timestamp, text, text, text, text[]);
CREATE FUNCTION dbo._CostValue(Before timestamp, Kind text, Base text, Zero text, Goods text[])
RETURNS TABLE (K_Code varchar(15), Mojodi numeric, Unit numeric, Arzesh numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off SET enable_bitmapscan = off
AS $$ #variable_conflict use_variable
DECLARE
    m text := upper(coalesce(nullif(btrim(Kind), ''), 'A'));
    z text := upper(coalesce(nullif(btrim(Zero), ''), 'ZE'));
    -- P starts from the average's states, which hold the valued stock too.
    cm text := coalesce(dbo._CheckpointMethod(Kind, Base), CASE WHEN upper(btrim(Kind)) = 'P' THEN 'FY' END);
    g date;
    st text[];
    s record;
    per text;
    lp text;
    zd timestamp := '-infinity';
    zo smallint := 0;
    zm bigint := 0;
BEGIN
    IF m NOT IN ('A', 'F', 'L', 'P') OR z NOT IN ('LK', 'PL', 'ZE') OR upper(coalesce(Base, 'FY')) NOT IN ('FY', 'LZ') THEN
        RAISE EXCEPTION 'costing: unknown method % / % / %', Kind, Base, Zero USING ERRCODE = '22023';
    END IF;
    IF m = 'A' AND upper(coalesce(Base, 'FY')) = 'LZ' THEN
        m := 'Z';
    END IF;
    g := dbo._CheckpointBefore(cm, Before, Goods);
    st := dbo._CheckpointStaleGoods(cm, g);
    s := dbo._CostSource(g IS NOT NULL);
    -- After a checkpoint the rows of all goods are a range of the ledger's dates, which its
    -- range index finds.
    IF g IS NOT NULL AND Goods IS NULL THEN
        PERFORM set_config('enable_bitmapscan', 'on', true);
    END IF;
    -- The last purchase per goods item, on the partial index of purchases.
    IF m = 'P' OR z = 'LK' THEN
        lp := 'SELECT DISTINCT ON (v.K_Code) v.K_Code, coalesce(v.Unit_Cost, 0) AS c FROM dbo.Stock_Move v '
              'WHERE v.Pool = ''V'' AND v.Move_Kind = ''KH'' AND v.Origin IS DISTINCT FROM ''ST'' AND '
              'v.Value_Date < $1 AND ($2 IS NULL OR v.K_Code = ANY ($2)) '
              'ORDER BY v.K_Code, v.Value_Date DESC, v.Move_ID DESC';
    ELSE
        lp := 'SELECT NULL::varchar AS K_Code, NULL::numeric AS c WHERE false';
    END IF;
    -- LZ for one goods item in two steps, which an index range makes cheaper than the
    -- one-pass form: the last row at which the stock was not above 0, then the grouped sums
    -- of the rows after it.
    IF m = 'Z' AND cardinality(Goods) = 1 THEN
        EXECUTE 'WITH ' || s.Ctes || ' src AS (' || s.Src || ') '
                'SELECT r.Value_Date, r.Ord0, r.Move_ID '
                'FROM (SELECT v.Value_Date, v.Ord0, v.Move_ID, '
                '             sum(v.s_qty) OVER (ORDER BY v.Value_Date, v.Ord0, v.Move_ID ROWS UNBOUNDED PRECEDING) AS s_after '
                '      FROM src v) r '
                'WHERE r.s_after <= 0 ORDER BY r.Value_Date DESC, r.Ord0 DESC, r.Move_ID DESC LIMIT 1'
            INTO zd, zo, zm USING Before, Goods, z, zd, zo, zm, cm, g, g + 1, NULL::date, st;
        IF zd IS NULL THEN
            zd := '-infinity';
            zo := 0;
            zm := 0;
        END IF;
        m := 'Z1';
    END IF;
    per := CASE m
        WHEN 'Z1' THEN
            'SELECT v.K_Code, sum(v.s_qty) AS s, '
            '       CASE WHEN sum(v.in_q) FILTER (WHERE w) > 0 THEN sum(v.in_v) FILTER (WHERE w) / sum(v.in_q) FILTER (WHERE w) END AS unit, '
            '       NULL::numeric AS val '
            'FROM (SELECT v.*, (v.Value_Date, v.Ord0, v.Move_ID) > ($4, $5, $6) AS w FROM (' || s.Src || ') v) v '
            'GROUP BY v.K_Code'
        -- FY: one grouped pass.
        WHEN 'A' THEN
            'SELECT v.K_Code, sum(v.s_qty) AS s, CASE WHEN sum(v.in_q) > 0 THEN sum(v.in_v) / sum(v.in_q) END AS unit, '
            'NULL::numeric AS val FROM (' || s.Src || ') v GROUP BY v.K_Code'
        -- LZ: one ordered pass carrying the running stock and the running sums of the
        -- window; the window's sums are the totals less those at the last row at which the
        -- stock was not above 0 (the greatest [row number, sums] among such rows).
        WHEN 'Z' THEN
            'SELECT r.K_Code, r.s, CASE WHEN r.tq - coalesce(r.z[2], 0) > 0 '
            '                           THEN (r.tv - coalesce(r.z[3], 0)) / (r.tq - coalesce(r.z[2], 0)) END AS unit, '
            '       NULL::numeric AS val '
            'FROM (SELECT c.K_Code, sum(c.s_qty) AS s, sum(c.in_q) AS tq, sum(c.in_v) AS tv, '
            '             max(ARRAY[c.rn, c.cq, c.cv]) FILTER (WHERE c.s_after <= 0) AS z '
            '      FROM (SELECT v.K_Code, v.s_qty, v.in_q, v.in_v, '
            '                   row_number() OVER w::numeric AS rn, sum(v.s_qty) OVER w AS s_after, '
            '                   sum(v.in_q) OVER w AS cq, sum(v.in_v) OVER w AS cv '
            '            FROM (' || s.Src || ') v '
            '            WINDOW w AS (PARTITION BY v.K_Code COLLATE "C" ORDER BY v.Value_Date, v.Ord0, v.Move_ID ROWS UNBOUNDED PRECEDING)) c '
            '      GROUP BY c.K_Code) r'
        -- F: the receipts' running total against the goods item's issue total.
        WHEN 'F' THEN
            'SELECT t.K_Code, t.s, NULL::numeric AS unit, '
            '       coalesce(sum(greatest(0, least(l.q, l.r_before + l.q - t.i)) * l.c), 0) AS val '
            'FROM (SELECT v.K_Code, sum(CASE WHEN v.Dir = 1 THEN v.K_Qty1 ELSE -v.K_Qty1 END) AS s, '
            '             coalesce(sum(v.K_Qty1) FILTER (WHERE v.Dir = -1), 0) AS i '
            '      FROM (' || s.Src || ') v GROUP BY v.K_Code) t '
            'LEFT JOIN (SELECT v.K_Code, v.K_Qty1 AS q, coalesce(v.Unit_Cost, 0) AS c, '
            '                  sum(v.K_Qty1) OVER (PARTITION BY v.K_Code ORDER BY v.Value_Date, v.Ord0, v.Move_ID '
            '                                      ROWS UNBOUNDED PRECEDING) - v.K_Qty1 AS r_before '
            '           FROM (' || s.Src || ') v WHERE v.Dir = 1) l ON l.K_Code = t.K_Code '
            'GROUP BY t.K_Code, t.s'
        -- L: the stack height after each row and its minimum from there to the moment.
        WHEN 'L' THEN
            'SELECT f.K_Code, sum(CASE WHEN f.Dir = 1 THEN f.q ELSE -f.q END) AS s, NULL::numeric AS unit, '
            '       coalesce(sum(greatest(0, f.min_future - greatest(f.s_after - f.q, 0)) * f.c) FILTER (WHERE f.Dir = 1), 0) AS val '
            'FROM (SELECT s.*, min(s.s_after) OVER (PARTITION BY s.K_Code ORDER BY s.Value_Date DESC, s.Ord0 DESC, s.Move_ID DESC '
            '                                       ROWS UNBOUNDED PRECEDING) AS min_future '
            '      FROM (SELECT v.K_Code, v.Dir, v.K_Qty1 AS q, coalesce(v.Unit_Cost, 0) AS c, v.Value_Date, v.Ord0, v.Move_ID, '
            '                   sum(v.s_qty) OVER (PARTITION BY v.K_Code ORDER BY v.Value_Date, v.Ord0, v.Move_ID '
            '                                      ROWS UNBOUNDED PRECEDING) AS s_after '
            '            FROM (' || s.Src || ') v) s) f '
            'GROUP BY f.K_Code'
        -- P: the stock, the opening rows' unit, the last purchase.
        ELSE
            'SELECT t.K_Code, t.s, coalesce(lp.c, t.o) AS unit, NULL::numeric AS val '
            'FROM (SELECT v.K_Code, sum(v.s_qty) AS s, '
            '             sum(v.K_Qty1 * coalesce(v.Unit_Cost, 0)) FILTER (WHERE v.Ord0 = 0 AND v.Dir = 1) '
            '               / nullif(sum(v.K_Qty1) FILTER (WHERE v.Ord0 = 0 AND v.Dir = 1), 0) AS o '
            '      FROM (' || s.Src || ') v GROUP BY v.K_Code) t '
            'LEFT JOIN lp ON lp.K_Code = t.K_Code'
    END;
    -- P after a month-end state: the stock from the state and the rows after it, the opening
    -- rows' unit from the opening rows themselves (their own index).
    IF g IS NOT NULL AND m = 'P' THEN
        per :=
            'SELECT t.K_Code, t.s, coalesce(lp.c, o.o) AS unit, NULL::numeric AS val '
            'FROM (SELECT v.K_Code, sum(v.s_qty) AS s FROM (' || s.Src || ') v GROUP BY v.K_Code) t '
            'LEFT JOIN lp ON lp.K_Code = t.K_Code '
            'LEFT JOIN (SELECT v.K_Code, sum(v.K_Qty1 * coalesce(v.Unit_Cost, 0)) / nullif(sum(v.K_Qty1), 0) AS o '
            '           FROM dbo.Stock_Move v '
            '           WHERE v.Pool = ''V'' AND v.Ord0 = 0 AND v.Dir = 1 AND v.Value_Date < $1 AND ($2 IS NULL OR v.K_Code = ANY ($2)) '
            '           GROUP BY v.K_Code) o ON o.K_Code = t.K_Code';
    END IF;
    -- FIFO and LIFO after a month-end state: the windows run over the rows after it only;
    -- the layers left there count by their running sums (their value whole, or up to the
    -- one layer that the issues since (F) or the lowest stack height since (L) reach into),
    -- which gives the sums the rows from the opening give.
    -- The one layer a state's value is cut in is looked up by its goods item's key, only
    -- where it is needed (reading every layer of the month end to join them cost more).
    IF g IS NOT NULL AND m = 'F' THEN
        per :=
            'WITH r AS MATERIALIZED (' || s.Rows || '), '
            't AS (SELECT r.K_Code, sum(r.s_qty) AS s, coalesce(sum(r.K_Qty1) FILTER (WHERE r.Dir = -1), 0) AS i '
            '      FROM r GROUP BY r.K_Code), '
            'g AS (SELECT coalesce(c.K_Code, t.K_Code) AS K_Code, c.CP_Date, coalesce(c.Qty, 0) + coalesce(t.s, 0) AS s, '
            '             greatest(coalesce(c.Qty, 0), 0) AS q0, coalesce(c.Arzesh, 0) AS v0, '
            '             coalesce(t.i, 0) + greatest(-coalesce(c.Qty, 0), 0) AS i '
            '      FROM cp_all c FULL JOIN t ON t.K_Code = c.K_Code WHERE t.K_Code IS NOT NULL OR c.Qty <> 0), '
            'n AS (SELECT l.K_Code, sum(greatest(0, least(l.q, g.q0 + l.r_before + l.q - g.i)) * l.c) AS v '
            '      FROM (SELECT r.K_Code, r.K_Qty1 AS q, coalesce(r.Unit_Cost, 0) AS c, '
            '                   sum(r.K_Qty1) OVER (PARTITION BY r.K_Code COLLATE "C" ORDER BY r.Value_Date, r.Ord0, r.Move_ID '
            '                                       ROWS UNBOUNDED PRECEDING) - r.K_Qty1 AS r_before '
            '            FROM r WHERE r.Dir = 1) l JOIN g ON g.K_Code = l.K_Code '
            '      GROUP BY l.K_Code) '
            'SELECT g.K_Code, g.s, NULL::numeric AS unit, '
            '       CASE WHEN g.i = 0 THEN g.v0 WHEN g.i >= g.q0 THEN 0 '
            '            ELSE g.v0 - l.Value_Before - (g.i - l.Qty_Before) * l.Unit_Cost END + coalesce(n.v, 0) AS val '
            'FROM g LEFT JOIN n ON n.K_Code = g.K_Code '
            'LEFT JOIN LATERAL (SELECT l.Qty_Before, l.Value_Before, l.Unit_Cost FROM dbo.Cost_Checkpoint_Layer l '
            '                   WHERE g.i > 0 AND g.i < g.q0 AND l.Method = $7 AND l.CP_Date = g.CP_Date '
            '                     AND l.K_Code = g.K_Code AND l.Qty_Before <= g.i AND l.Qty_Before + l.Qty > g.i LIMIT 1) l ON true';
    ELSIF g IS NOT NULL AND m = 'L' THEN
        -- One sort, newest first: the stack height after a row is the final height less
        -- the rows after it, and the states' stock enters as a row before their rows
        -- (Dir 0), so that no join comes before the windows.
        per :=
            'WITH r AS (' || s.Rows || ' UNION ALL '
            '  SELECT c.K_Code, 0::smallint, c.Qty, 0::numeric, c.CP_Date::timestamp, -1::smallint, 0::bigint, 0::bigint, '
            '         c.Qty, 0::numeric, 0::numeric FROM cp_all c), '
            'f AS (SELECT w.k COLLATE "default" AS K_Code, min(w.s_after) AS m, count(*) FILTER (WHERE w.Dir <> 0) AS n, '
            '             coalesce(sum(CASE WHEN w.Dir = 1 THEN w.q ELSE -w.q END) FILTER (WHERE w.Dir <> 0), 0) AS ds, '
            '             coalesce(sum(greatest(0, w.min_future - greatest(w.s_after - w.q, 0)) * w.c) FILTER (WHERE w.Dir = 1), 0) AS v '
            '      FROM (SELECT w.*, min(w.s_after) OVER (PARTITION BY w.k ORDER BY w.Value_Date DESC, w.Ord0 DESC, w.Move_ID DESC '
            '                                             ROWS UNBOUNDED PRECEDING) AS min_future '
            '            FROM (SELECT r.k, r.Dir, r.q, r.c, r.Value_Date, r.Ord0, r.Move_ID, '
            '                         sum(r.sq) OVER (PARTITION BY r.k) + r.sq '
            '                         - sum(r.sq) OVER (PARTITION BY r.k ORDER BY r.Value_Date DESC, r.Ord0 DESC, r.Move_ID DESC '
            '                                           ROWS UNBOUNDED PRECEDING) AS s_after '
            '                  FROM (SELECT r.K_Code COLLATE "C" AS k, r.Dir, r.K_Qty1 AS q, r.s_qty AS sq, '
            '                               coalesce(r.Unit_Cost, 0) AS c, r.Value_Date, r.Ord0, r.Move_ID FROM r) r) w) w '
            '      GROUP BY w.k), '
            'g AS (SELECT coalesce(c.K_Code, f.K_Code) AS K_Code, c.CP_Date, coalesce(c.Qty, 0) + coalesce(f.ds, 0) AS s, '
            '             coalesce(c.Qty, 0) AS s0, coalesce(c.Arzesh, 0) AS v0, '
            '             least(coalesce(c.Qty, 0), coalesce(f.m, c.Qty, 0)) AS m, coalesce(f.v, 0) AS v '
            '      FROM cp_all c FULL JOIN f ON f.K_Code = c.K_Code WHERE f.n > 0 OR c.Qty <> 0) '
            'SELECT g.K_Code, g.s, NULL::numeric AS unit, '
            '       CASE WHEN g.m >= g.s0 THEN g.v0 WHEN g.m <= 0 THEN 0 '
            '            ELSE l.Value_Before + (g.m - l.Qty_Before) * l.Unit_Cost END + g.v AS val '
            'FROM g LEFT JOIN LATERAL (SELECT l.Qty_Before, l.Value_Before, l.Unit_Cost FROM dbo.Cost_Checkpoint_Layer l '
            '                          WHERE g.m > 0 AND g.m < g.s0 AND l.Method = $7 AND l.CP_Date = g.CP_Date '
            '                            AND l.K_Code = g.K_Code AND l.Qty_Before < g.m AND l.Qty_Before + l.Qty >= g.m LIMIT 1) l ON true';
    END IF;
    RETURN QUERY EXECUTE
        'WITH ' || s.Ctes || ' lp AS (' || lp || '), x AS (' || per || ') '
        'SELECT k.K_Code, coalesce(x.s, 0)::numeric, u.unit::numeric, '
        '       CASE WHEN x.s > 0 THEN round(coalesce(x.val, x.s * u.unit), 4) ELSE 0 END::numeric '
        'FROM dbo.KalaId k '
        'LEFT JOIN x ON x.K_Code = k.K_Code '
        'LEFT JOIN lp ON lp.K_Code = k.K_Code '
        'CROSS JOIN LATERAL (SELECT CASE WHEN x.s > 0 AND coalesce(x.val / x.s, x.unit) IS NOT NULL THEN coalesce(x.val / x.s, x.unit) '
        '                                WHEN $3 = ''LK'' THEN coalesce(lp.c, 0) '
        '                                WHEN $3 = ''PL'' THEN coalesce(k.K_PrKH, 0) ELSE 0 END AS unit) u '
        'WHERE ($2 IS NULL OR k.K_Code = ANY ($2))'
        USING Before, Goods, z, zd, zo, zm, cm, g, g + 1, NULL::date, st;
END $$;

-- The value of the goods (all when Goods is NULL) at the end of day AtDate by method Kind
-- (NULL: the company's), the average's window and the fallback being the company's.
DROP FUNCTION IF EXISTS dbo._CostValueAt(date, text, text[]);
CREATE FUNCTION dbo._CostValueAt(AtDate date, Kind text DEFAULT NULL, Goods text[] DEFAULT NULL)
RETURNS TABLE (K_Code varchar(15), Mojodi numeric, Unit numeric, Arzesh numeric)
LANGUAGE sql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$
    SELECT c.* FROM dbo._CostOptions() o,
           dbo._CostValue(_CostValueAt.AtDate + interval '1 day', coalesce(_CostValueAt.Kind, o.Kind), o.Base, o.Zero,
                          _CostValueAt.Goods) c
$$;

-- The layers of one goods item's pool left before the moment Before by FIFO ('F') or LIFO
-- ('L'): per valued receipt with something left, the quantity left and its costs, Layer_No
-- counting from the oldest. F takes the oldest end, L the newest. From the goods item's
-- latest month-end state when it has one (dbo._CostSource).
DROP FUNCTION IF EXISTS dbo._CostLayers(text, timestamp, text);
CREATE FUNCTION dbo._CostLayers(K_Code text, Before timestamp, Method text)
RETURNS TABLE (Layer_No bigint, Move_ID bigint, Id_Ghabz integer, A_Code varchar(5), Value_Date timestamp, Qty numeric,
               Unit_Cost numeric, Unit_Price numeric, Unit_DisCount numeric, Unit_Expense numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    cm constant text := upper(Method);
    goods constant text[] := ARRAY[_CostLayers.K_Code];
    g date;
    s record;
    lft text;
BEGIN
    IF cm NOT IN ('F', 'L') THEN
        RAISE EXCEPTION 'costing layers: unknown method %', Method USING ERRCODE = '22023';
    END IF;
    g := dbo._CheckpointBefore(cm, Before, goods);
    s := dbo._CostSource(g IS NOT NULL);
    -- The windows read only what the valued rows' index holds; the rows of the layers left
    -- are read for their document, warehouse and prices.
    lft := CASE cm
        WHEN 'F' THEN
            'SELECT r.Src_ID, r.Value_Date, r.Ord0, r.Move_ID, '
            '       greatest(0, least(r.K_Qty1, r.r_before + r.K_Qty1 - (SELECT coalesce(sum(o.K_Qty1), 0) FROM src o WHERE o.Dir = -1))) AS lft '
            'FROM (SELECT v.*, sum(v.K_Qty1) OVER (ORDER BY v.Value_Date, v.Ord0, v.Move_ID ROWS UNBOUNDED PRECEDING) - v.K_Qty1 AS r_before '
            '      FROM src v WHERE v.Dir = 1) r'
        ELSE
            'SELECT f.Src_ID, f.Value_Date, f.Ord0, f.Move_ID, f.lft FROM '
            '(SELECT s.*, greatest(0, min(s.s_after) OVER (ORDER BY s.Value_Date DESC, s.Ord0 DESC, s.Move_ID DESC ROWS UNBOUNDED PRECEDING) '
            '                         - greatest(s.s_after - s.K_Qty1, 0)) AS lft '
            ' FROM (SELECT v.*, sum(v.s_qty) OVER (ORDER BY v.Value_Date, v.Ord0, v.Move_ID ROWS UNBOUNDED PRECEDING) AS s_after '
            '       FROM src v) s) f WHERE f.Dir = 1'
    END;
    RETURN QUERY EXECUTE
        'WITH ' || s.Ctes || ' src AS MATERIALIZED (' || s.Src || '), l AS (' || lft || ') '
        'SELECT row_number() OVER (ORDER BY l.Value_Date, l.Ord0, l.Move_ID), m.Move_ID, m.Id_Ghabz, m.A_Code, m.Value_Date, '
        '       l.lft, m.Unit_Cost::numeric, m.Unit_Price::numeric, m.Unit_DisCount::numeric, m.Unit_Expense::numeric '
        'FROM l JOIN dbo.Stock_Move m ON m.Move_ID = l.Src_ID '
        'WHERE l.lft > 0 '
        'ORDER BY l.Value_Date, l.Ord0, l.Move_ID'
        USING Before, goods, NULL::text, NULL::timestamp, NULL::smallint, NULL::bigint, cm, g, g + 1, NULL::date,
              dbo._CheckpointStaleGoods(cm, g);
END $$;

-- The purchase layers of a goods item at the end of a day with their FIFO remaining
-- quantity and their prices per unit, oldest first ('BF'; the only kind), of every
-- warehouse or of the warehouse a names (the layers received into it). The shortage
-- window's price flow page reads it.
DROP FUNCTION IF EXISTS dbo.WidgetInventory(text, date, text, text);
CREATE FUNCTION dbo.WidgetInventory(K text, D date, Kind text, A text)
RETURNS TABLE (receipt_nbr integer, purchase_date timestamp, qty_on_hand numeric, unit_price numeric, unit_DisCount numeric,
               unit_Expense numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off
AS $$ #variable_conflict use_variable
BEGIN
    IF upper(coalesce(Kind, '')) <> 'BF' THEN
        RAISE EXCEPTION 'WidgetInventory: unknown kind %', Kind USING ERRCODE = '22023';
    END IF;
    RETURN QUERY
    SELECT h.NuGhabz, l.Value_Date, l.Qty, coalesce(l.Unit_Price, l.Unit_Cost), coalesce(l.Unit_DisCount, 0),
           coalesce(l.Unit_Expense, 0)
    FROM dbo._CostLayers(K, D + interval '1 day', 'F') l
    JOIN dbo.H_Ghabz h ON h.Id_Ghabz = l.Id_Ghabz
    WHERE A IS NULL OR l.A_Code = A
    ORDER BY l.Layer_No;
END $$;

-- The value of each valued row of one goods item before the moment Till, by method Kind
-- ('A', 'F', 'L', 'P'), average window Base and fallback Zero, in the pool's order: an
-- incoming row its K_Qty1 × Unit_Cost; an outgoing row the engine's cost of it (A the
-- average of its window before it, a purchase return in A its own landed unit; F the
-- oldest units left, L the newest; P the last purchase before it, else the opening rows'
-- unit). Whatever an issue takes beyond the valued stock left is at the fallback of its
-- moment, and the receipts after it fill that hole first, as the closed forms count it.
-- Unit is the pool's unit after the row (value over stock, else the fallback), given on
-- each day's last row (NULL on the others): the valued kardex prices its transfer rows at
-- the unit at the end of their day.
-- One reading of the goods item's rows by its index range, with the running stock, the
-- average's window sums (LZ: since the last row at which the stock was not above 0), the
-- last purchase and the opening rows as window sums over it: A and P are that statement
-- alone. F and L walk the rows once more as arrays, taking each issue from the oldest or
-- the newest layers left (a receipt after an overdraw fills the hole first: what it puts
-- on the layers is its quantity less the stock missing before it). With SelfCheck the
-- LIFO and FIFO layers left at the end are compared with dbo._CostLayers, and a
-- difference is raised.
CREATE OR REPLACE FUNCTION dbo._CostOfRows(K text, Till timestamp, Kind text, Base text, Zero text, SelfCheck boolean DEFAULT false)
RETURNS TABLE (Move_ID bigint, Value_Date timestamp, Ord0 smallint, Cost numeric, Unit numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    m constant text := upper(coalesce(nullif(btrim(Kind), ''), 'A'));
    z constant text := upper(coalesce(nullif(btrim(Zero), ''), 'ZE'));
    lz constant boolean := upper(coalesce(Base, 'FY')) = 'LZ';
    pl numeric := 0;
    -- The rows in the pool's order, with the running stock after each (w.s), the average's
    -- window before it (w.wq, w.wv) and after it (w.aq, w.av), the last purchase's unit
    -- before and after it (w.lb, w.la) and the opening rows' quantity and value before and
    -- after it (w.ob_q, w.ob_v, w.oa_q, w.oa_v), each window only where the method or the
    -- fallback reads it.
    lp constant boolean := m = 'P' OR z = 'LK';
    rows constant text :=
        'WITH v AS (SELECT v.Move_ID, v.Value_Date, v.Ord0, v.Dir, v.K_Qty1::numeric AS q, v.Unit_Cost::numeric AS uc, '
        '                  v.Move_Kind, v.s_qty::numeric AS s_qty, v.in_q::numeric AS in_q, v.in_v::numeric AS in_v, '
        '                  (v.Dir = 1 AND v.Move_Kind = ''KH'' AND v.Origin IS DISTINCT FROM ''ST'') AS buy, '
        '                  (v.Dir = 1 AND v.Ord0 = 0) AS opening '
        '           FROM dbo.Stock_Move_Val v WHERE v.K_Code = $1 AND v.Value_Date < $2), '
        '     c AS (SELECT v.*, '
        || CASE WHEN (m = 'A' AND lz) OR lp THEN 'row_number() OVER o AS rn, ' ELSE 'NULL::bigint AS rn, ' END ||
        '                  sum(v.s_qty) OVER o AS s, '
        '                  lead(v.Value_Date::date) OVER o IS DISTINCT FROM v.Value_Date::date AS last'
        || CASE WHEN m = 'A' THEN ', sum(v.in_q) OVER o AS cq, sum(v.in_v) OVER o AS cv' ELSE ', NULL::numeric AS cq, NULL::numeric AS cv' END
        || CASE WHEN m = 'P' THEN ', sum(v.q) FILTER (WHERE v.opening) OVER o AS oq, '
                                  'sum(v.q * coalesce(v.uc, 0)) FILTER (WHERE v.opening) OVER o AS ov'
                ELSE ', NULL::numeric AS oq, NULL::numeric AS ov' END ||
        '           FROM v WINDOW o AS (ORDER BY v.Value_Date, v.Ord0, v.Move_ID ROWS UNBOUNDED PRECEDING)), '
        '     zc AS (SELECT c.*, '
        || CASE WHEN m = 'A' AND lz THEN 'max(ARRAY[c.rn::numeric, c.cq, c.cv]) FILTER (WHERE c.s <= 0) OVER p AS zb, '
                ELSE 'NULL::numeric[] AS zb, ' END
        || CASE WHEN lp THEN 'max(ARRAY[c.rn::numeric, coalesce(c.uc, 0)]) FILTER (WHERE c.buy) OVER p AS pb, '
                             'max(ARRAY[c.rn::numeric, coalesce(c.uc, 0)]) FILTER (WHERE c.buy) OVER o AS pa '
                ELSE 'NULL::numeric[] AS pb, NULL::numeric[] AS pa ' END ||
        '            FROM c WINDOW o AS (ORDER BY c.Value_Date, c.Ord0, c.Move_ID ROWS UNBOUNDED PRECEDING), '
        '                          p AS (ORDER BY c.Value_Date, c.Ord0, c.Move_ID ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)), '
        '     w AS (SELECT c.Move_ID, c.Value_Date, c.Ord0, c.Dir, c.q, c.uc, c.Move_Kind, c.s_qty, c.s, c.rn, c.last, '
        || CASE WHEN m = 'A' AND lz THEN
        '                  c.cq - c.in_q - coalesce(c.zb[2], 0) AS wq, c.cv - c.in_v - coalesce(c.zb[3], 0) AS wv, '
        '                  c.cq - coalesce(c.zb[2], 0) AS aq, c.cv - coalesce(c.zb[3], 0) AS av, '
           ELSE
        '                  c.cq - c.in_q AS wq, c.cv - c.in_v AS wv, c.cq AS aq, c.cv AS av, ' END ||
        '                  c.pb[2] AS lb, c.pa[2] AS la, '
        '                  c.oq - CASE WHEN c.opening THEN c.q ELSE 0 END AS ob_q, c.ov - CASE WHEN c.opening THEN c.q * coalesce(c.uc, 0) ELSE 0 END AS ob_v, '
        '                  c.oq AS oa_q, c.ov AS oa_v '
        '           FROM zc c) ';
    -- The fallback before (fb) and after (fa) the row.
    fb constant text := 'CASE $4 WHEN ''LK'' THEN coalesce(w.lb, 0) WHEN ''PL'' THEN $5 ELSE 0 END';
    fa constant text := 'CASE $4 WHEN ''LK'' THEN coalesce(w.la, 0) WHEN ''PL'' THEN $5 ELSE 0 END';
    r record;
    lv numeric := 0;       -- the layers' value
    lq numeric[] := '{}';  -- layers left (F oldest first, L newest last): quantity, unit, receipt
    lc numeric[] := '{}';
    li bigint[] := '{}';
    head integer := 1;     -- the oldest layer not used up (F) and the newest (top)
    top integer := 0;
    need numeric;
    v numeric;
    x integer;
    got text;
    want text;
BEGIN
    IF m NOT IN ('A', 'F', 'L', 'P') OR z NOT IN ('LK', 'PL', 'ZE') OR upper(coalesce(Base, 'FY')) NOT IN ('FY', 'LZ') THEN
        RAISE EXCEPTION 'costing: unknown method % / % / %', Kind, Base, Zero USING ERRCODE = '22023';
    END IF;
    IF z = 'PL' THEN
        pl := coalesce((SELECT k.K_PrKH FROM dbo.KalaId k WHERE k.K_Code = _CostOfRows.K), 0);
    END IF;
    IF m = 'A' THEN
        RETURN QUERY EXECUTE rows ||
            'SELECT w.Move_ID, w.Value_Date, w.Ord0, '
            '       round(CASE WHEN w.Dir = 1 THEN w.q * coalesce(w.uc, 0) '
            '                  WHEN w.Move_Kind = ''BKH'' AND w.uc IS NOT NULL THEN w.q * w.uc '
            '                  WHEN w.s - w.s_qty > 0 AND w.wq > 0 THEN w.q * w.wv / w.wq '
            '                  ELSE w.q * ' || fb || ' END, 4), '
            '       CASE WHEN w.last THEN coalesce(CASE WHEN w.s > 0 AND w.aq > 0 THEN w.av / w.aq END, ' || fa || ') END '
            'FROM w ORDER BY w.Value_Date, w.Ord0, w.Move_ID'
            USING K, Till, NULL::boolean, z, pl;
        RETURN;
    ELSIF m = 'P' THEN
        RETURN QUERY EXECUTE rows ||
            'SELECT w.Move_ID, w.Value_Date, w.Ord0, '
            '       round(CASE WHEN w.Dir = 1 THEN w.q * coalesce(w.uc, 0) '
            '                  ELSE w.q * coalesce(w.lb, CASE WHEN w.ob_q > 0 THEN w.ob_v / w.ob_q END, ' || fb || ') END, 4), '
            '       CASE WHEN w.last THEN coalesce(CASE WHEN w.s > 0 THEN coalesce(w.la, CASE WHEN w.oa_q > 0 THEN w.oa_v / w.oa_q END) END, ' || fa || ') END '
            'FROM w ORDER BY w.Value_Date, w.Ord0, w.Move_ID'
            USING K, Till, false, z, pl;
        RETURN;
    END IF;
    -- F and L: one pass over the rows with what each receipt puts on the layers, each
    -- issue's fallback, the stock after each row and the fallback after it on each day's
    -- last row; an issue takes from the oldest (F) or the newest (L) layer left.
    FOR r IN EXECUTE rows ||
        'SELECT w.Move_ID, w.Value_Date, w.Ord0, w.Dir, w.q, coalesce(w.uc, 0) AS u, '
        '       w.q - least(greatest(w.s_qty - w.s, 0), w.q) AS p, ' || fb || ' AS fb, w.s, '
        '       CASE WHEN w.last THEN ' || fa || ' END AS fa '
        'FROM w ORDER BY w.Value_Date, w.Ord0, w.Move_ID'
        USING K, Till, false, z, pl LOOP
        IF r.Dir = 1 THEN
            IF r.p > 0 THEN
                top := top + 1;
                lq[top] := r.p;
                lc[top] := r.u;
                li[top] := r.Move_ID;
                lv := lv + r.p * r.u;
            END IF;
            Cost := round(r.q * r.u, 4);
        ELSE
            need := r.q;
            v := 0;
            WHILE need > 0 AND head <= top LOOP
                x := CASE WHEN m = 'F' THEN head ELSE top END;
                IF lq[x] > need THEN
                    v := v + need * lc[x];
                    lq[x] := lq[x] - need;
                    need := 0;
                ELSE
                    v := v + lq[x] * lc[x];
                    need := need - lq[x];
                    IF m = 'F' THEN
                        head := head + 1;
                    ELSE
                        top := top - 1;
                    END IF;
                END IF;
            END LOOP;
            lv := lv - v;
            Cost := round(v + need * r.fb, 4);
        END IF;
        Move_ID := r.Move_ID;
        Value_Date := r.Value_Date;
        Ord0 := r.Ord0;
        Unit := CASE WHEN r.fa IS NULL THEN NULL WHEN r.s > 0 THEN lv / r.s ELSE r.fa END;
        RETURN NEXT;
    END LOOP;
    IF SelfCheck THEN
        SELECT string_agg(y.id::text || ':' || y.q::numeric(19, 4)::text, ',' ORDER BY y.o) INTO got
        FROM unnest(li[head:top], lq[head:top]) WITH ORDINALITY y (id, q, o) WHERE y.q > 0 AND top >= head;
        SELECT string_agg(l.Move_ID::text || ':' || l.Qty::numeric(19, 4)::text, ',' ORDER BY l.Layer_No) INTO want
        FROM dbo._CostLayers(K, Till, m) l;
        IF got IS DISTINCT FROM want THEN
            RAISE EXCEPTION 'costing: the % pass of % ends with layers % where the engine has %', m, K, got, want
                USING ERRCODE = 'XX000';
        END IF;
    END IF;
END $$;
