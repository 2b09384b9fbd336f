-- Fiscal-year database: the month-end states the valuations and the stock at a date start
-- from (migration 0380): Cost_Checkpoint and Cost_Checkpoint_Layer by costing method ('FY',
-- 'LZ', 'F', 'L'), Stock_Checkpoint the physical stock per warehouse and goods item ('Q').
-- A state is kept at the last day of each Solar month that ended at least a day ago (so
-- that no document still open can fall into a month being built), within the fiscal year;
-- each month is built from the one before. They are derived data only: the ledger's
-- statement trigger removes a goods item's states from the date of a row it writes, deletes
-- or revalues that lies on or before them and marks the goods item in Checkpoint_Stale; the
-- next catch-up builds them again. Every existing state is right; a missing one only
-- costs time (the readers go back to the month before it, or to the year's opening).
--
-- One builder at a time: dbo.Cost_Checkpoint_CatchUp holds an exclusive transaction
-- advisory lock, which a writer of rows dated within the buildable months holds shared, so
-- that a month is never built from a snapshot without a document that is being written
-- into it. The catch-up does not wait for the lock: it builds nothing when another holds
-- it. Readers take no lock.

-- The advisory lock's key.
CREATE OR REPLACE FUNCTION dbo._CheckpointLockKey()
RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT 7380100380::bigint $$;

-- The last day of the last Solar month that ended before yesterday, within the fiscal year.
-- (Every stock statement asks for it: the start of yesterday's Solar month is kept for the
-- session's day, not converted again at each call.)
CREATE OR REPLACE FUNCTION dbo._CheckpointLimit()
RETURNS date
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    today constant text := current_date::text;
BEGIN
    IF current_setting('qx.checkpoint_day', true) IS DISTINCT FROM today THEN
        PERFORM set_config('qx.checkpoint_month', dbo._SolarMonthStart((current_date - 1)::timestamp)::text, false),
                set_config('qx.checkpoint_day', today, false);
    END IF;
    RETURN least(current_setting('qx.checkpoint_month')::date - 1,
                 (SELECT o.Year_LastDate FROM dbo.Options o WHERE o.rowID = 1));
END $$;

-- The month ends after the month end After (NULL: from the month of First), up to UpTo, at
-- most twelve of them.
CREATE OR REPLACE FUNCTION dbo._CheckpointMonths(After date, First date, UpTo date)
RETURNS SETOF date
LANGUAGE sql STABLE AS $$
    WITH RECURSIVE m (s, n) AS (
        SELECT CASE WHEN After IS NOT NULL THEN After + 1 ELSE dbo._SolarMonthStart(First::timestamp) END, 1
        WHERE coalesce(After, First) IS NOT NULL
        UNION ALL
        SELECT dbo._SolarNextMonth(m.s), m.n + 1 FROM m WHERE m.n < 12
    )
    SELECT dbo._SolarNextMonth(m.s) - 1 FROM m WHERE dbo._SolarNextMonth(m.s) - 1 <= UpTo ORDER BY 1
$$;

-- Builds the states of method CM at the month end E for the goods Goods (all when NULL),
-- from the states at the month end P (NULL: from the year's opening) and the rows after it
-- (dbo._CostSource, whose parameters the statements share: $1 the moment after E, $2 the
-- goods, $7 the method, $8 P, $9 the moment after P, $10 E, $11 the goods stale at P).
CREATE OR REPLACE FUNCTION dbo._CostCheckpointBuild(CM text, E date, P date, Goods text[])
RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    s record := dbo._CostSource(P IS NOT NULL);
    st constant text[] := dbo._CheckpointStaleGoods(CM, P);
    w constant text := 'WITH ' || s.Ctes || ' src AS MATERIALIZED (' || s.Src || ') ';
BEGIN
    DELETE FROM dbo.Cost_Checkpoint_Layer c
    WHERE c.Method = CM AND c.CP_Date = E AND (Goods IS NULL OR c.K_Code = ANY (Goods));
    DELETE FROM dbo.Cost_Checkpoint c
    WHERE c.Method = CM AND c.CP_Date = E AND (Goods IS NULL OR c.K_Code = ANY (Goods));
    IF CM = 'FY' THEN
        EXECUTE 'INSERT INTO dbo.Cost_Checkpoint (Method, K_Code, CP_Date, Qty, In_Q, In_V) ' || w ||
                'SELECT $7, v.K_Code, $10, sum(v.s_qty), sum(v.in_q), sum(v.in_v) FROM src v GROUP BY v.K_Code'
            USING (E + 1)::timestamp, Goods, NULL, NULL, NULL, NULL, CM, P, P + 1, E, st;
    ELSIF CM = 'LZ' THEN
        -- The window's sums: the totals less those at the last row at which the stock was
        -- not above 0.
        EXECUTE 'INSERT INTO dbo.Cost_Checkpoint (Method, K_Code, CP_Date, Qty, In_Q, In_V) ' || w ||
                'SELECT $7, r.K_Code, $10, r.s, r.tq - coalesce(r.z[2], 0), r.tv - coalesce(r.z[3], 0) '
                'FROM (SELECT c.K_Code, sum(c.s_qty) AS s, sum(c.in_q) AS tq, sum(c.in_v) AS tv, '
                '             max(ARRAY[c.rn, c.cq, c.cv]) FILTER (WHERE c.s_after <= 0) AS z '
                '      FROM (SELECT v.K_Code, v.s_qty, v.in_q, v.in_v, row_number() OVER w::numeric AS rn, '
                '                   sum(v.s_qty) OVER w AS s_after, sum(v.in_q) OVER w AS cq, sum(v.in_v) OVER w AS cv '
                '            FROM src v '
                '            WINDOW w AS (PARTITION BY v.K_Code ORDER BY v.Value_Date, v.Ord0, v.Move_ID ROWS UNBOUNDED PRECEDING)) c '
                '      GROUP BY c.K_Code) r'
            USING (E + 1)::timestamp, Goods, NULL, NULL, NULL, NULL, CM, P, P + 1, E, st;
    ELSIF CM = 'F' THEN
        EXECUTE w || ', t AS (SELECT v.K_Code, sum(v.s_qty) AS s, coalesce(sum(v.K_Qty1) FILTER (WHERE v.Dir = -1), 0) AS i '
                '           FROM src v GROUP BY v.K_Code), '
                'lf AS (SELECT l.K_Code, l.Src_ID, l.c, l.Value_Date, l.Ord0, l.Move_ID, '
                '              greatest(0, least(l.q, l.r_before + l.q - t.i)) AS lft '
                '       FROM (SELECT v.K_Code, v.Src_ID, v.K_Qty1 AS q, coalesce(v.Unit_Cost, 0) AS c, v.Value_Date, v.Ord0, v.Move_ID, '
                '                    sum(v.K_Qty1) OVER (PARTITION BY v.K_Code ORDER BY v.Value_Date, v.Ord0, v.Move_ID '
                '                                        ROWS UNBOUNDED PRECEDING) - v.K_Qty1 AS r_before '
                '             FROM src v WHERE v.Dir = 1) l JOIN t ON t.K_Code = l.K_Code), '
                'ins AS (INSERT INTO dbo.Cost_Checkpoint_Layer (Method, K_Code, CP_Date, Layer_No, Qty, Unit_Cost, Move_ID, '
                '                                                Qty_Before, Value_Before) '
                '        SELECT $7, lf.K_Code, $10, row_number() OVER w, lf.lft, lf.c, lf.Src_ID, '
                '               sum(lf.lft) OVER w - lf.lft, sum(lf.lft * lf.c) OVER w - lf.lft * lf.c '
                '        FROM lf WHERE lf.lft > 0 '
                '        WINDOW w AS (PARTITION BY lf.K_Code ORDER BY lf.Value_Date, lf.Ord0, lf.Move_ID ROWS UNBOUNDED PRECEDING)) '
                'INSERT INTO dbo.Cost_Checkpoint (Method, K_Code, CP_Date, Qty, Arzesh) '
                'SELECT $7, t.K_Code, $10, t.s, coalesce(v.a, 0) '
                'FROM t LEFT JOIN (SELECT lf.K_Code, sum(lf.lft * lf.c) AS a FROM lf GROUP BY lf.K_Code) v ON v.K_Code = t.K_Code'
            USING (E + 1)::timestamp, Goods, NULL, NULL, NULL, NULL, CM, P, P + 1, E, st;
    ELSIF CM = 'L' THEN
        EXECUTE w || ', f AS MATERIALIZED ('
                '  SELECT s.*, min(s.s_after) OVER (PARTITION BY s.K_Code ORDER BY s.Value_Date DESC, s.Ord0 DESC, s.Move_ID DESC '
                '                                   ROWS UNBOUNDED PRECEDING) AS min_future '
                '  FROM (SELECT v.K_Code, v.Dir, v.K_Qty1 AS q, coalesce(v.Unit_Cost, 0) AS c, v.Src_ID, v.Value_Date, v.Ord0, v.Move_ID, '
                '               sum(v.s_qty) OVER (PARTITION BY v.K_Code ORDER BY v.Value_Date, v.Ord0, v.Move_ID '
                '                                  ROWS UNBOUNDED PRECEDING) AS s_after, '
                '               sum(v.s_qty) OVER (PARTITION BY v.K_Code) AS s_tot '
                '        FROM src v) s), '
                'ins AS (INSERT INTO dbo.Cost_Checkpoint_Layer (Method, K_Code, CP_Date, Layer_No, Qty, Unit_Cost, Move_ID, '
                '                                                Qty_Before, Value_Before) '
                '        SELECT $7, l.K_Code, $10, row_number() OVER w, l.lft, l.c, l.Src_ID, '
                '               sum(l.lft) OVER w - l.lft, sum(l.lft * l.c) OVER w - l.lft * l.c '
                '        FROM (SELECT f.*, greatest(0, f.min_future - greatest(f.s_after - f.q, 0)) AS lft FROM f WHERE f.Dir = 1) l '
                '        WHERE l.lft > 0 '
                '        WINDOW w AS (PARTITION BY l.K_Code ORDER BY l.Value_Date, l.Ord0, l.Move_ID ROWS UNBOUNDED PRECEDING)) '
                'INSERT INTO dbo.Cost_Checkpoint (Method, K_Code, CP_Date, Qty, Arzesh) '
                'SELECT $7, f.K_Code, $10, max(f.s_tot), '
                '       coalesce(sum(greatest(0, f.min_future - greatest(f.s_after - f.q, 0)) * f.c) FILTER (WHERE f.Dir = 1), 0) '
                'FROM f GROUP BY f.K_Code'
            USING (E + 1)::timestamp, Goods, NULL, NULL, NULL, NULL, CM, P, P + 1, E, st;
    ELSE
        RAISE EXCEPTION 'checkpoints: unknown method %', CM USING ERRCODE = '22023';
    END IF;
END $$;

-- Builds the physical stock per warehouse and goods item (all goods when Goods is NULL)
-- at the month end E from the states at P (NULL: from the year's opening) and every row
-- after it. A goods item marked stale before P has been built at P first.
CREATE OR REPLACE FUNCTION dbo._StockCheckpointBuild(E date, P date, Goods text[])
RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
BEGIN
    DELETE FROM dbo.Stock_Checkpoint c WHERE c.CP_Date = E AND (Goods IS NULL OR c.K_Code = ANY (Goods));
    INSERT INTO dbo.Stock_Checkpoint (A_Code, K_Code, CP_Date, Qty)
    SELECT x.A_Code, x.K_Code, E, sum(x.q)
    FROM (SELECT c.A_Code, c.K_Code, c.Qty AS q FROM dbo.Stock_Checkpoint c
          WHERE P IS NOT NULL AND c.CP_Date = P AND (Goods IS NULL OR c.K_Code = ANY (Goods))
          UNION ALL
          SELECT m.A_Code, m.K_Code, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END
          FROM dbo.Stock_Move m
          WHERE m.Move_Date >= coalesce(P + 1, '-infinity'::timestamp) AND m.Move_Date < E + 1
            AND (Goods IS NULL OR m.K_Code = ANY (Goods))) x
    GROUP BY x.A_Code, x.K_Code;
END $$;

-- The latest month end built of a kind ('Q' the physical stock).
CREATE OR REPLACE FUNCTION dbo._CheckpointLatest(CM text)
RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN CM = 'Q' THEN (SELECT max(c.CP_Date) FROM dbo.Stock_Checkpoint c)
                ELSE (SELECT max(c.CP_Date) FROM dbo.Cost_Checkpoint c WHERE c.Method = CM) END
$$;

-- The first day of the fiscal year as the states of a kind see it: the year's first day
-- when the database knows it, else the month of the first state built, else the first
-- row's date.
CREATE OR REPLACE FUNCTION dbo._CheckpointFirst(CM text)
RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT o.Year_BeginDate FROM dbo.Options o WHERE o.rowID = 1),
                    (SELECT dbo._SolarMonthStart(b.d::timestamp)
                     FROM (SELECT CASE WHEN CM = 'Q' THEN (SELECT min(c.CP_Date) FROM dbo.Stock_Checkpoint c)
                                       ELSE (SELECT min(c.CP_Date) FROM dbo.Cost_Checkpoint c WHERE c.Method = CM) END AS d) b
                     WHERE b.d IS NOT NULL),
                    (CASE WHEN CM = 'Q' THEN (SELECT min(m.Move_Date) FROM dbo.Stock_Move m)
                          ELSE (SELECT min(m.Value_Date) FROM dbo.Stock_Move m WHERE m.Pool = 'V') END)::date)
$$;

-- The last month end a kind's states are built up to: the last complete month
-- (dbo._CheckpointLimit), within the fiscal year (its last day, else twelve Solar months
-- from its first).
CREATE OR REPLACE FUNCTION dbo._CheckpointTarget(CM text)
RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN f.d IS NOT NULL THEN
               least(dbo._CheckpointLimit(), dbo.GDate(dbo.SolarIncMonth(dbo.pdate(dbo._SolarMonthStart(f.d::timestamp)), 12)) - 1) END
    FROM (SELECT dbo._CheckpointFirst(CM) AS d) f
$$;

-- One kind's catch-up under the builder's lock: first the goods items marked stale, month
-- by month from the first month they lost, then the months after the latest built up to
-- the target. The number of month ends built (for all goods or for the stale ones).
CREATE OR REPLACE FUNCTION dbo._CheckpointCatchUp(CM text)
RETURNS integer
LANGUAGE plpgsql SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    built constant date := dbo._CheckpointLatest(CM);
    stale_from constant date := (SELECT min(s.From_Date) FROM dbo.Checkpoint_Stale s WHERE s.Method = CM);
    upto constant date := dbo._CheckpointTarget(CM);
    e date;
    p date;
    n integer := 0;
BEGIN
    IF stale_from IS NOT NULL AND built IS NOT NULL THEN
        FOR e IN SELECT * FROM dbo._CheckpointMonths(NULL, stale_from, built) LOOP
            p := CASE WHEN CM = 'Q' THEN (SELECT max(c.CP_Date) FROM dbo.Stock_Checkpoint c WHERE c.CP_Date < e)
                      ELSE (SELECT max(c.CP_Date) FROM dbo.Cost_Checkpoint c WHERE c.Method = CM AND c.CP_Date < e) END;
            IF CM = 'Q' THEN
                PERFORM dbo._StockCheckpointBuild(e, p, ARRAY(SELECT s.K_Code FROM dbo.Checkpoint_Stale s
                                                              WHERE s.Method = CM AND s.From_Date <= e));
            ELSE
                PERFORM dbo._CostCheckpointBuild(CM, e, p, ARRAY(SELECT s.K_Code FROM dbo.Checkpoint_Stale s
                                                                 WHERE s.Method = CM AND s.From_Date <= e));
            END IF;
            n := n + 1;
        END LOOP;
    END IF;
    DELETE FROM dbo.Checkpoint_Stale s WHERE s.Method = CM;
    p := built;
    FOR e IN SELECT * FROM dbo._CheckpointMonths(built, dbo._CheckpointFirst(CM), upto) LOOP
        IF CM = 'Q' THEN
            PERFORM dbo._StockCheckpointBuild(e, p, NULL);
        ELSE
            PERFORM dbo._CostCheckpointBuild(CM, e, p, NULL);
        END IF;
        p := e;
        n := n + 1;
    END LOOP;
    -- The readers' plans see the months built.
    IF n > 0 AND CM = 'Q' THEN
        ANALYZE dbo.Stock_Checkpoint;
    ELSIF n > 0 THEN
        ANALYZE dbo.Cost_Checkpoint, dbo.Cost_Checkpoint_Layer;
    END IF;
    RETURN n;
END $$;

-- Builds the missing month-end states up to the last complete month: of the costing method
-- Method ('FY', 'LZ', 'F', 'L'; 'A' both averages; 'Q' the physical stock; NULL every
-- kind). Run by the stock and value screen before it computes.
-- Returns the number of month ends built, 0 when nothing was missing or another session is
-- building (whose work this one's readers do not wait for). For an active user.
CREATE OR REPLACE FUNCTION dbo.Cost_Checkpoint_CatchUp(Method text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    kinds constant text[] := CASE upper(btrim(coalesce(Method, '')))
                                 WHEN '' THEN ARRAY['Q', 'FY', 'LZ', 'F', 'L']
                                 WHEN 'A' THEN ARRAY['FY', 'LZ']
                                 ELSE ARRAY[upper(btrim(Method))] END;
    k text;
    n integer := 0;
BEGIN
    PERFORM dbo.RequireActiveUser();
    IF NOT kinds <@ ARRAY['Q', 'FY', 'LZ', 'F', 'L'] THEN
        RAISE EXCEPTION 'checkpoints: unknown method %', Method USING ERRCODE = '22023';
    END IF;
    -- Nothing to do: no lock asked.
    IF NOT EXISTS (SELECT 1 FROM unnest(kinds) x (k)
                   WHERE coalesce(dbo._CheckpointLatest(x.k) < dbo._CheckpointTarget(x.k), dbo._CheckpointTarget(x.k) IS NOT NULL)
                      OR EXISTS (SELECT 1 FROM dbo.Checkpoint_Stale s WHERE s.Method = x.k)) THEN
        RETURN 0;
    END IF;
    IF NOT pg_try_advisory_xact_lock(dbo._CheckpointLockKey()) THEN
        RETURN 0;
    END IF;
    FOREACH k IN ARRAY kinds LOOP
        n := n + dbo._CheckpointCatchUp(k);
    END LOOP;
    RETURN n;
END $$;

-- The ledger's statement trigger's part: the rows a statement wrote, deleted or revalued
-- (Added, Removed) take away the states they lie under. Valued rows (of either side) touch
-- the costing states from their Value_Date; inserted and deleted rows of every pool the
-- physical stock's from their Move_Date (an update changes no quantity or date of a row).
-- Returns at once when every row is later than the buildable months.
CREATE OR REPLACE FUNCTION dbo._CheckpointInvalidate(Added dbo.Stock_Move[], Removed dbo.Stock_Move[], Physical boolean)
RETURNS void
LANGUAGE plpgsql
-- Generic plans, made once a session: each statement reaches the states and marks by key
-- from the statement's goods (nested loops over the passed rows, whatever their number);
-- a custom plan of the statement below cost a third of a millisecond at every document.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    upto date;
    first_v date;    -- the earliest valuation date of a valued row the statement touched
    first_q date;    -- the earliest date of a row whose quantity it moved
    kinds text[];
    latest date[];
BEGIN
    SELECT min(r.Value_Date) FILTER (WHERE r.Pool = 'V')::date, min(r.Move_Date) FILTER (WHERE Physical)::date
    INTO first_v, first_q
    FROM (SELECT x.Pool, x.Value_Date, x.Move_Date FROM unnest(Added) x
          UNION ALL SELECT x.Pool, x.Value_Date, x.Move_Date FROM unnest(Removed) x) r;
    IF first_v IS NULL AND first_q IS NULL THEN
        RETURN;
    END IF;
    upto := dbo._CheckpointLimit();
    IF upto IS NULL OR NOT (first_v <= upto OR first_q <= upto) IS TRUE THEN
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock_shared(dbo._CheckpointLockKey());
    -- The latest month end of each kind, read under the lock; a kind whose latest is before
    -- every touched date has nothing to take away. The goods of every kind that has are
    -- taken away and marked in one statement. A goods item already marked from the date or
    -- before has no state left there to take away (its states from the mark on were taken
    -- away by the writer that marked it, and the catch-up builds them again and clears the
    -- marks in one transaction, under the lock held exclusive), so it is passed by: no
    -- state probed, no mark locked or written again. The busy goods are marked by the first
    -- document after a catch-up and every later one leaves their marks alone.
    -- (_CheckpointLatest of each kind, written out so that the statement is planned once.)
    SELECT array_agg(k.m ORDER BY k.m), array_agg(k.latest ORDER BY k.m) INTO kinds, latest
    FROM (VALUES ('FY', (SELECT max(c.CP_Date) FROM dbo.Cost_Checkpoint c WHERE c.Method = 'FY')),
                 ('LZ', (SELECT max(c.CP_Date) FROM dbo.Cost_Checkpoint c WHERE c.Method = 'LZ')),
                 ('F', (SELECT max(c.CP_Date) FROM dbo.Cost_Checkpoint c WHERE c.Method = 'F')),
                 ('L', (SELECT max(c.CP_Date) FROM dbo.Cost_Checkpoint c WHERE c.Method = 'L')),
                 ('Q', (SELECT max(c.CP_Date) FROM dbo.Stock_Checkpoint c))) k (m, latest)
    WHERE CASE WHEN k.m = 'Q' THEN first_q ELSE first_v END <= k.latest;
    IF kinds IS NULL THEN
        RETURN;
    END IF;
    WITH r AS (SELECT x.K_Code, x.Pool, x.Move_Date, x.Value_Date FROM unnest(Added) x
               UNION ALL SELECT x.K_Code, x.Pool, x.Move_Date, x.Value_Date FROM unnest(Removed) x),
    g AS MATERIALIZED (
        SELECT k.m, r.K_Code, min(CASE WHEN k.m = 'Q' THEN r.Move_Date ELSE r.Value_Date END)::date AS d
        FROM unnest(kinds, latest) k (m, latest)
        JOIN r ON CASE WHEN k.m = 'Q' THEN Physical ELSE r.Pool = 'V' END
        GROUP BY k.m, k.latest, r.K_Code
        HAVING min(CASE WHEN k.m = 'Q' THEN r.Move_Date ELSE r.Value_Date END)::date <= k.latest
           AND NOT EXISTS (SELECT 1 FROM dbo.Checkpoint_Stale s
                           WHERE s.Method = k.m AND s.K_Code = r.K_Code
                             AND s.From_Date <= min(CASE WHEN k.m = 'Q' THEN r.Move_Date ELSE r.Value_Date END)::date)),
    dl AS (DELETE FROM dbo.Cost_Checkpoint_Layer c USING g
           WHERE g.m IN ('F', 'L') AND c.Method = g.m AND c.K_Code = g.K_Code AND c.CP_Date >= g.d),
    dc AS (DELETE FROM dbo.Cost_Checkpoint c USING g
           WHERE g.m <> 'Q' AND c.Method = g.m AND c.K_Code = g.K_Code AND c.CP_Date >= g.d),
    ds AS (DELETE FROM dbo.Stock_Checkpoint c USING g
           WHERE g.m = 'Q' AND c.K_Code = g.K_Code AND c.CP_Date >= g.d)
    INSERT INTO dbo.Checkpoint_Stale AS s (Method, K_Code, From_Date)
    SELECT g.m, g.K_Code, g.d FROM g
    ON CONFLICT (Method, K_Code) DO UPDATE SET From_Date = least(s.From_Date, EXCLUDED.From_Date);
END $$;
