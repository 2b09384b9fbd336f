-- The kardex engine: every kardex reads the ledger here (the goods ledger's rows by its
-- physical index, a variant's through one reader), by a dimension (K goods; M goods +
-- model [+ colour]; E goods + batch; S goods + serial), in the ledger's one order
-- (Move_Date, Ord0, Move_ID), every pool. ACode NULL is every
-- warehouse the session sees below '900'; a warehouse given is read as it is (the screens
-- hold the rights and offer only the warehouses the user sees). Dates are inclusive: from
-- the start of AzDate to the end of TaDate. Opening rows (Ord0 0) are never listed: they
-- belong to the balance brought forward, whatever the from-date. The functions only read
-- and check no right.

-- The warehouses a kardex reads: the one given, else those below '900' the session sees
-- (the visibility asked once per warehouse, not per row).
CREATE OR REPLACE FUNCTION dbo._KardexWarehouses(ACode text)
RETURNS text[]
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN ACode IS NOT NULL THEN ARRAY[ACode]
                ELSE ARRAY(SELECT w.A_Code FROM dbo.AnbarID w
                           WHERE w.A_Code < '900' AND dbo.SessionSeesWarehouse(w.A_Code)) END
$$;

-- The ledger rows of one goods item (and variant) up to the end of TaDate, each with its
-- signed quantity and whether it lies before the period (the opening rows always do). Sub
-- orders the variant rows of one ledger row. A model's rows are its model rows (C_Code
-- NULL: the whole model, its colours included); a colour's are that colour's rows.
-- With Docs the ledger row's own columns the kardex rows show or value by come along, read
-- in the same pass: for the goods ledger from its physical index, which carries them (the
-- rows need no look-up of their Stock_Move row afterwards); without it (the balances) they
-- are NULL for the goods ledger.
DROP FUNCTION IF EXISTS dbo._Kardex(text, text, text, integer, integer, text, text, timestamp, timestamp);
DROP FUNCTION IF EXISTS dbo._KardexRows(text, text, text, integer, integer, text, text, timestamp, timestamp);
DROP FUNCTION IF EXISTS dbo._KardexLedger(text, text, text, integer, integer, text, text, timestamp, timestamp);
DROP FUNCTION IF EXISTS dbo._KardexLedger(text, text, text, integer, integer, text, text, timestamp, timestamp, boolean);
CREATE FUNCTION dbo._KardexLedger(Dim text, ACode text, KCode text, MCode integer, CCode integer,
                                  Batch text, Serial text, AzDate timestamp, TaDate timestamp,
                                  Docs boolean DEFAULT false)
RETURNS TABLE (Move_ID bigint, Move_Date timestamp, Ord0 smallint, Sub text, Qty numeric, Before boolean,
               Id_Ghabz integer, A_Code varchar, Dir smallint, Move_Kind varchar, Doc_Kind varchar, Doc_No integer,
               Taraf_AccCode varchar, Pool char(1), Value_Date timestamp)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    till constant timestamp := TaDate::date + 1;
    seen constant text[] := dbo._KardexWarehouses(ACode);
BEGIN
    IF Dim = 'K' AND Docs THEN
        RETURN QUERY
        SELECT m.Move_ID, m.Move_Date, m.Ord0, ''::text, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric,
               m.Move_Date < AzDate OR m.Ord0 = 0,
               m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode, m.Pool, m.Value_Date
        FROM dbo.Stock_Move m
        WHERE m.K_Code = KCode AND m.Move_Date < till
          AND m.A_Code = ANY (seen);
    ELSIF Dim = 'K' THEN
        RETURN QUERY
        SELECT m.Move_ID, m.Move_Date, m.Ord0, ''::text, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric,
               m.Move_Date < AzDate OR m.Ord0 = 0,
               NULL::integer, NULL::varchar, NULL::smallint, NULL::varchar, NULL::varchar, NULL::integer, NULL::varchar,
               NULL::char(1), NULL::timestamp
        FROM dbo.Stock_Move m
        WHERE m.K_Code = KCode AND m.Move_Date < till
          AND m.A_Code = ANY (seen);
    ELSIF Dim = 'M' THEN
        RETURN QUERY
        SELECT c.Move_ID, c.Move_Date, m.Ord0, c.MC_RowID::text, CASE WHEN c.Dir = 1 THEN c.Qty ELSE -c.Qty END::numeric,
               c.Move_Date < AzDate OR m.Ord0 = 0,
               m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode, m.Pool, m.Value_Date
        FROM dbo.Stock_Move_MC c JOIN dbo.Stock_Move m ON m.Move_ID = c.Move_ID
        WHERE c.K_Code = KCode AND c.M_Code = MCode AND (CASE WHEN CCode IS NULL THEN c.C_Code IS NULL ELSE c.C_Code = CCode END) AND c.Move_Date < till
          AND c.A_Code = ANY (seen);
    ELSIF Dim = 'E' THEN
        RETURN QUERY
        SELECT e.Move_ID, e.Move_Date, m.Ord0, e.BatchNo::text, CASE WHEN e.Dir = 1 THEN e.Qty ELSE -e.Qty END::numeric,
               e.Move_Date < AzDate OR m.Ord0 = 0,
               m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode, m.Pool, m.Value_Date
        FROM dbo.Stock_Move_Exp e JOIN dbo.Stock_Move m ON m.Move_ID = e.Move_ID
        WHERE e.K_Code = KCode AND e.BatchNo = Batch AND e.Move_Date < till
          AND e.A_Code = ANY (seen);
    ELSIF Dim = 'S' THEN
        RETURN QUERY
        SELECT s.Move_ID, s.Move_Date, m.Ord0, s.SerialNu::text, s.Dir::numeric, s.Move_Date < AzDate OR m.Ord0 = 0,
               m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode, m.Pool, m.Value_Date
        FROM dbo.Stock_Move_Serial s JOIN dbo.Stock_Move m ON m.Move_ID = s.Move_ID
        WHERE s.K_Code = KCode AND s.SerialNu = Serial AND s.Move_Date < till
          AND s.A_Code = ANY (seen);
    ELSE
        RAISE EXCEPTION 'unknown kardex dimension %', Dim USING ERRCODE = '22023';
    END IF;
END $$;

-- The period's rows with their balance: RowID 1, 2, … in the ledger's order, Mandeh the
-- balance before the period plus the running sum, at the ledger's precision (a screen
-- rounds each row's balance; it does not add them up), with the ledger row's columns.
-- The rows come in the window's order, which is RowID's (the order's keys are unique), so
-- that they are not sorted twice.
-- The goods ledger is read straight from its physical index: the balance before first
-- (the rows before the period there, the opening rows from IX_Stock_Move_OpeningRows, so
-- that the period's own rows are not read for it), then the period's rows with the
-- window over them in the index's order. For one warehouse that order is the ledger's
-- (the warehouse is an equality on the index), so the window sorts nothing; the rows are
-- neither handed through the ledger reader nor stored between the two. The estimate of
-- 500 rows is what the planner took for the rows before (half a ledger reader's default):
-- a reader's statement that joins the rows (the valued kardex) stays under the planner's
-- JIT threshold, whose compiling costs more than the rows.
CREATE FUNCTION dbo._Kardex(Dim text, ACode text, KCode text, MCode integer, CCode integer,
                            Batch text, Serial text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (Move_ID bigint, Qty numeric, RowID bigint, Mandeh numeric,
               Id_Ghabz integer, A_Code varchar, Dir smallint, Move_Kind varchar, Doc_Kind varchar, Doc_No integer,
               Taraf_AccCode varchar, Pool char(1), Move_Date timestamp, Value_Date timestamp)
LANGUAGE plpgsql STABLE ROWS 500 SET plan_cache_mode = force_custom_plan SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    till constant timestamp := TaDate::date + 1;
    seen text[];
    b numeric;
    -- $1 the goods item, $2 the warehouses, $3 the period's start, $4 the day after its
    -- end, $5 the balance before; %s the warehouse condition.
    rows constant text :=
        'SELECT m.Move_ID, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric, row_number() OVER w, '
        '       $5 + sum(CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric) OVER w, '
        '       m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode, m.Pool, m.Move_Date, m.Value_Date '
        'FROM dbo.Stock_Move m '
        'WHERE m.K_Code = $1 AND %s AND m.Move_Date >= $3 AND m.Move_Date < $4 AND m.Ord0 <> 0 '
        'WINDOW w AS (ORDER BY m.Move_Date, m.Ord0, m.Move_ID ROWS UNBOUNDED PRECEDING) '
        'ORDER BY m.Move_Date, m.Ord0, m.Move_ID';
BEGIN
    IF Dim = 'K' THEN
        seen := dbo._KardexWarehouses(ACode);
        -- The rows before the period by the physical index, the opening rows (wherever
        -- their date lies up to the period's end) by their own index.
        SELECT (SELECT coalesce(sum(CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric), 0)
                FROM dbo.Stock_Move m
                WHERE m.K_Code = KCode AND m.A_Code = ANY (seen) AND m.Move_Date < AzDate AND m.Move_Date < till
                  AND m.Ord0 <> 0)
             + (SELECT coalesce(sum(CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric), 0)
                FROM dbo.Stock_Move m
                WHERE m.K_Code = KCode AND m.A_Code = ANY (seen) AND m.Ord0 = 0 AND m.Move_Date < till)
        INTO b;
        RETURN QUERY EXECUTE format(rows, CASE WHEN ACode IS NOT NULL THEN 'm.A_Code = $2[1]' ELSE 'm.A_Code = ANY ($2)' END)
            USING KCode, seen, AzDate, till, b;
        RETURN;
    END IF;
    RETURN QUERY
    WITH l AS MATERIALIZED (SELECT * FROM dbo._KardexLedger(Dim, ACode, KCode, MCode, CCode, Batch, Serial, AzDate, TaDate,
                                                            Docs => true)),
         s AS (SELECT coalesce(sum(l.Qty) FILTER (WHERE l.Before), 0) AS s FROM l)
    SELECT l.Move_ID, l.Qty, row_number() OVER w, s.s + sum(l.Qty) OVER w,
           l.Id_Ghabz, l.A_Code, l.Dir, l.Move_Kind, l.Doc_Kind, l.Doc_No, l.Taraf_AccCode, l.Pool, l.Move_Date, l.Value_Date
    FROM l CROSS JOIN s
    WHERE NOT l.Before
    WINDOW w AS (ORDER BY l.Move_Date, l.Ord0, l.Move_ID, l.Sub ROWS UNBOUNDED PRECEDING)
    ORDER BY l.Move_Date, l.Ord0, l.Move_ID, l.Sub;
END $$;

-- The balance before the period (opening included) and the period's receipts and
-- dispatches; the first non-NULL variant argument chooses the dimension.
CREATE OR REPLACE FUNCTION dbo.MandehKala(ACode text, KCode text, MCode integer, CCode integer, BatchNo text,
                                          AzDAte timestamp, TaDAte timestamp, SerialNu text DEFAULT NULL,
                                          OUT MandehAzGhabl numeric, OUT Sum_Enter numeric, OUT Sum_Exit numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    goods constant boolean := MCode IS NULL AND BatchNo IS NULL AND SerialNu IS NULL;
BEGIN
    -- The goods ledger's rows straight from its physical index, a variant's through its
    -- ledger reader.
    SELECT coalesce(sum(l.Qty) FILTER (WHERE l.Before), 0),
           coalesce(sum(l.Qty) FILTER (WHERE NOT l.Before AND l.Qty > 0), 0),
           coalesce(-sum(l.Qty) FILTER (WHERE NOT l.Before AND l.Qty < 0), 0)
    INTO MandehAzGhabl, Sum_Enter, Sum_Exit
    FROM (SELECT CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric AS Qty,
                 m.Move_Date < AzDAte OR m.Ord0 = 0 AS Before
          FROM dbo.Stock_Move m
          WHERE goods AND m.K_Code = KCode AND m.Move_Date < TaDAte::date + 1
            AND m.A_Code = ANY (dbo._KardexWarehouses(ACode))
          UNION ALL
          SELECT v.Qty, v.Before
          FROM dbo._KardexLedger(CASE WHEN MCode IS NOT NULL THEN 'M' WHEN BatchNo IS NOT NULL THEN 'E' ELSE 'S' END,
                                 ACode, KCode, MCode, CCode, BatchNo, SerialNu, AzDAte, TaDAte) v
          WHERE NOT goods) l;
END $$;

-- One kardex row's document columns: the invoice, retail, production and warehouse
-- numbers (0 when the row has none), the note, the date, the direction and the party.
-- The ledger's columns come with the rows; the warehouse document is looked up by its key
-- in the index that carries its number, date and note (IX_H_Ghabz_Kardex, migration 0408),
-- a document whose note that index leaves out (a long one) in the table; a row whose
-- document is not there is not listed. The rows come in no order: the readers order them
-- by RowID.
CREATE FUNCTION dbo._KardexRows(Dim text, ACode text, KCode text, MCode integer, CCode integer,
                                Batch text, Serial text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, NOTE text, ShDate varchar, NubFO integer, NuBKH integer,
               NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer, NuManF_H integer, NuManF_R integer,
               Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer,
               Pool char(1), Move_Date timestamp, Value_Date timestamp)
LANGUAGE sql STABLE AS $$
    SELECT k.RowID,
           CASE WHEN k.Qty < 0 THEN -k.Qty ELSE 0 END, CASE WHEN k.Qty > 0 THEN k.Qty ELSE 0 END,
           CASE WHEN h.Id_Ghabz IS NOT NULL THEN h.Note
                ELSE (SELECT x.Note FROM dbo.H_Ghabz x WHERE x.Id_Ghabz = k.Id_Ghabz) END,
           CASE WHEN h.Id_Ghabz IS NOT NULL THEN h.HG_ShDate
                ELSE (SELECT x.HG_ShDate FROM dbo.H_Ghabz x WHERE x.Id_Ghabz = k.Id_Ghabz) END,
           CASE WHEN k.Doc_Kind = 'BFO' THEN k.Doc_No ELSE 0 END, CASE WHEN k.Doc_Kind = 'BKH' THEN k.Doc_No ELSE 0 END,
           CASE WHEN k.Doc_Kind = 'FO' THEN k.Doc_No ELSE 0 END, CASE WHEN k.Doc_Kind = 'KH' THEN k.Doc_No ELSE 0 END,
           CASE WHEN k.Doc_Kind = 'RAV' THEN k.Doc_No ELSE 0 END,
           CASE WHEN h.Id_Ghabz IS NOT NULL THEN h.NuGhabz
                ELSE (SELECT x.NuGhabz FROM dbo.H_Ghabz x WHERE x.Id_Ghabz = k.Id_Ghabz) END,
           CASE WHEN k.Doc_Kind = 'MANF' AND k.Dir = -1 THEN k.Doc_No ELSE 0 END,
           CASE WHEN k.Doc_Kind = 'MANF' AND k.Dir = 1 THEN k.Doc_No ELSE 0 END,
           k.Dir = -1, k.Taraf_AccCode, btrim(a.Acc_Name), k.Mandeh,
           k.Move_ID, k.Id_Ghabz, k.A_Code, k.Move_Kind, k.Doc_Kind, k.Doc_No, k.Pool, k.Move_Date, k.Value_Date
    FROM dbo._Kardex(Dim, ACode, KCode, MCode, CCode, Batch, Serial, AzDate, TaDate) k
    LEFT JOIN LATERAL (SELECT x.Id_Ghabz, x.NuGhabz, x.HG_ShDate, x.Note FROM dbo.H_Ghabz x
                       WHERE x.Id_Ghabz = k.Id_Ghabz AND (x.Note IS NULL OR octet_length(x.Note) <= 2000)) h ON true
    LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = k.Taraf_AccCode
    WHERE h.Id_Ghabz IS NOT NULL OR EXISTS (SELECT 1 FROM dbo.H_Ghabz x WHERE x.Id_Ghabz = k.Id_Ghabz)
$$;

-- The values of the valued kardex's rows (dbo.Kardex_Kala with Valued) by Move_ID, by the
-- company's costing method: a valued row its dbo._CostOfRows cost (given for every valued
-- row costed), a listed transfer its quantity at the pool's unit at the end of its day, a
-- note not invoiced none (the kardex shows 0). Worked out on the listed ledger rows' pool,
-- quantity and dates alone, read from the ledger's index; the kardex joins them to its rows
-- by Move_ID. The valued rows are costed up
-- to the period's end, or a later invoice date of a note listed. The unit of a transfer's
-- day is the unit of the last day up to it with valued rows, carried forward over the days
-- in order (a day with valued rows sorts before the transfer days of the same date), else
-- the fallback of that day. A function of its own, narrow, so that its statement runs
-- without JIT (the planner's estimates of the costing call switched it on, and compiling
-- took longer than reading the rows) while the kardex's own statement is planned with the
-- reader's, which computes only the columns it asks for.
DROP FUNCTION IF EXISTS dbo._KardexValued(text, text, timestamp, timestamp);
DROP FUNCTION IF EXISTS dbo._KardexValues(text, text, timestamp, timestamp);
CREATE FUNCTION dbo._KardexValues(ACode text, KCode text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (Move_ID bigint, Val numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    o record;
    seen constant text[] := dbo._KardexWarehouses(ACode);
    till constant timestamp := TaDate::date + 1;
    latest timestamp;   -- the latest pool date of a row listed (a note invoiced later)
    valued boolean;   -- a valued or transfer row is listed
BEGIN
    o := dbo._CostOptions();
    -- The costing reads the valued rows up to the period's end or the latest pool date of
    -- a row listed, whichever is later. A row's cost and a day's unit depend only on the
    -- rows before them in the pool's order, so when no valued row of the goods item lies
    -- at or after the period's end (the kardex up to the year's end) every bound from there
    -- on costs the same rows: the listed rows' latest date is not needed, and whether any
    -- listed row is valued or a transfer is asked by the first one found. Else the listed
    -- rows (those of the period, opening rows left out) are read from the ledger's physical
    -- index for both. The listed transfers come from their own index
    -- (IX_Stock_Move_Transfer).
    IF coalesce((SELECT max(m.Value_Date) FROM dbo.Stock_Move m WHERE m.K_Code = KCode AND m.Pool = 'V') < till, true) THEN
        valued := EXISTS (SELECT 1 FROM dbo.Stock_Move m
                          WHERE m.K_Code = KCode AND m.A_Code = ANY (seen) AND m.Move_Date >= AzDate AND m.Move_Date < till
                            AND m.Ord0 <> 0 AND m.Pool IN ('V', 'N'));
    ELSE
        SELECT max(m.Value_Date), coalesce(bool_or(m.Pool IN ('V', 'N')), false) INTO latest, valued
        FROM dbo.Stock_Move m
        WHERE m.K_Code = KCode AND m.A_Code = ANY (seen) AND m.Move_Date >= AzDate AND m.Move_Date < till AND m.Ord0 <> 0;
    END IF;
    IF NOT valued THEN
        RETURN;
    END IF;
    -- Without a listed transfer (asked of the transfers' index) the costed rows are all:
    -- handed on as the costing returns them, not stored once more for the days' units.
    IF NOT EXISTS (SELECT 1 FROM dbo.Stock_Move m
                   WHERE m.K_Code = KCode AND m.A_Code = ANY (seen) AND m.Move_Date >= AzDate AND m.Move_Date < till
                     AND m.Ord0 <> 0 AND m.Pool = 'N') THEN
        RETURN QUERY
        SELECT x.Move_ID, x.Cost
        FROM dbo._CostOfRows(KCode, greatest(till, latest + interval '1 microsecond'), o.Kind, o.Base, o.Zero) x;
        RETURN;
    END IF;
    RETURN QUERY
    WITH r AS MATERIALIZED (SELECT m.Move_ID, m.Move_Date, m.K_Qty1::numeric AS q
                            FROM dbo.Stock_Move m
                            WHERE m.K_Code = KCode AND m.A_Code = ANY (seen) AND m.Move_Date >= AzDate AND m.Move_Date < till
                              AND m.Ord0 <> 0 AND m.Pool = 'N'),
         c AS MATERIALIZED (SELECT x.Move_ID, x.Cost, x.Value_Date, x.Unit
                            FROM dbo._CostOfRows(KCode, greatest(till, latest + interval '1 microsecond'), o.Kind, o.Base, o.Zero) x),
         -- The days with valued rows (their unit at the end of the day) and the transfer
         -- days, in order; g numbers the valued days up to each.
         d AS (SELECT t.day, t.tr, t.Unit, count(t.Unit) OVER (ORDER BY t.day, t.tr ROWS UNBOUNDED PRECEDING) AS g
               FROM (SELECT c.Value_Date::date AS day, false AS tr, c.Unit FROM c
                     WHERE c.Unit IS NOT NULL AND EXISTS (SELECT 1 FROM r)
                     UNION ALL
                     SELECT DISTINCT r.Move_Date::date, true, NULL::numeric FROM r) t),
         n AS (SELECT u.day, coalesce(u.Unit, dbo._CostFallback(KCode, u.day + 1, o.Zero)) AS Unit
               FROM (SELECT d.day, d.tr, CASE WHEN d.g > 0 THEN max(d.Unit) OVER (PARTITION BY d.g) END AS Unit FROM d) u
               WHERE u.tr)
    -- Every costed row's cost (the kardex picks its own rows' by Move_ID) and the listed
    -- transfers' values; a note not invoiced has none (0).
    SELECT c.Move_ID, c.Cost FROM c
    UNION ALL
    SELECT r.Move_ID, round(r.q * n.Unit, 4) FROM r JOIN n ON n.day = r.Move_Date::date;
END $$;

-- The goods kardex. Valued (the default) adds the rows' values by the company's costing
-- method (dbo._KardexValues): receipts in P_Vorodi, dispatches in P_Khoroji, the other 0.
-- The quantity kardexes pass Valued => false and read no cost.
DROP FUNCTION IF EXISTS dbo._KardexQuantityOnly(boolean);
CREATE OR REPLACE FUNCTION dbo.Kardex_Kala(ACode text, KCode text, AzDate timestamp, TaDate timestamp, Valued boolean DEFAULT true)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, P_Khoroji numeric, P_Vorodi numeric, NOTE text, ShDate varchar,
               NubFO integer, NuBKH integer, NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer,
               NuManF_H integer, NuManF_R integer, Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM (
        SELECT r.RowID, r.Khoroji, r.Vorodi, NULL::numeric AS P_Khoroji, NULL::numeric AS P_Vorodi, r.NOTE, r.ShDate, r.NubFO,
               r.NuBKH, r.NuFO, r.NuKH, r.NuRavudu, r.NuGhabz, r.NuManF_H, r.NuManF_R, r.Type, r.Taraf_AccCode, r.Taraf_AccName,
               r.Mandeh, r.Move_ID, r.Id_Ghabz, r.A_Code, r.Move_Kind, r.Doc_Kind, r.Doc_No
        FROM dbo._KardexRows('K', ACode, KCode, NULL, NULL, NULL, NULL, AzDate, TaDate) r
        WHERE NOT coalesce(Valued, false)
        UNION ALL
        SELECT r.RowID, r.Khoroji, r.Vorodi,
               CASE WHEN r.Khoroji > 0 THEN coalesce(v.Val, 0) ELSE 0 END, CASE WHEN r.Vorodi > 0 THEN coalesce(v.Val, 0) ELSE 0 END,
               r.NOTE, r.ShDate, r.NubFO, r.NuBKH, r.NuFO, r.NuKH, r.NuRavudu, r.NuGhabz, r.NuManF_H, r.NuManF_R, r.Type,
               r.Taraf_AccCode, r.Taraf_AccName, r.Mandeh, r.Move_ID, r.Id_Ghabz, r.A_Code, r.Move_Kind, r.Doc_Kind, r.Doc_No
        FROM dbo._KardexRows('K', ACode, KCode, NULL, NULL, NULL, NULL, AzDate, TaDate) r
        LEFT JOIN dbo._KardexValues(ACode, KCode, AzDate, TaDate) v ON v.Move_ID = r.Move_ID
        WHERE coalesce(Valued, false)) k
    ORDER BY k.RowID
$$;

-- The variant kardexes: the same rows over the model/colour, batch and serial rows. The
-- model/colour kardex without a model (its default) is the goods item's own ledger, as
-- MandehKala reads it without a variant.
CREATE OR REPLACE FUNCTION dbo.Kardex_Model_Color(ACode text, KCode text, MCode integer, CCode integer,
                                                  AzDate timestamp, TaDate timestamp)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, NOTE text, ShDate varchar, NubFO integer, NuBKH integer,
               NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer, NuManF_H integer, NuManF_R integer,
               Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer)
LANGUAGE sql STABLE AS $$
    SELECT RowID, Khoroji, Vorodi, NOTE, ShDate, NubFO, NuBKH, NuFO, NuKH, NuRavudu, NuGhabz, NuManF_H, NuManF_R, Type,
           Taraf_AccCode, Taraf_AccName, Mandeh, Move_ID, Id_Ghabz, A_Code, Move_Kind, Doc_Kind, Doc_No
    FROM dbo._KardexRows(CASE WHEN MCode IS NULL THEN 'K' ELSE 'M' END, ACode, KCode, MCode, CCode, NULL, NULL,
                                  AzDate, TaDate)
    ORDER BY RowID
$$;

CREATE OR REPLACE FUNCTION dbo.Kardex_Exp(ACode text, KCode text, BatchNo text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, NOTE text, ShDate varchar, NubFO integer, NuBKH integer,
               NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer, NuManF_H integer, NuManF_R integer,
               Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer)
LANGUAGE sql STABLE AS $$
    SELECT RowID, Khoroji, Vorodi, NOTE, ShDate, NubFO, NuBKH, NuFO, NuKH, NuRavudu, NuGhabz, NuManF_H, NuManF_R, Type,
           Taraf_AccCode, Taraf_AccName, Mandeh, Move_ID, Id_Ghabz, A_Code, Move_Kind, Doc_Kind, Doc_No
    FROM dbo._KardexRows('E', ACode, KCode, NULL, NULL, BatchNo, NULL, AzDate, TaDate)
    ORDER BY RowID
$$;

CREATE OR REPLACE FUNCTION dbo.Kardex_Serial(ACode text, KCode text, SerialNu text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, NOTE text, ShDate varchar, NubFO integer, NuBKH integer,
               NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer, NuManF_H integer, NuManF_R integer,
               Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer)
LANGUAGE sql STABLE AS $$
    SELECT RowID, Khoroji, Vorodi, NOTE, ShDate, NubFO, NuBKH, NuFO, NuKH, NuRavudu, NuGhabz, NuManF_H, NuManF_R, Type,
           Taraf_AccCode, Taraf_AccName, Mandeh, Move_ID, Id_Ghabz, A_Code, Move_Kind, Doc_Kind, Doc_No
    FROM dbo._KardexRows('S', ACode, KCode, NULL, NULL, NULL, SerialNu, AzDate, TaDate)
    ORDER BY RowID
$$;
