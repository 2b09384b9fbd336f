-- The kardex engine: every kardex reads the ledger through one reader here, by a
-- dimension (K goods; M goods + model [+ colour]; E goods + batch; S goods + serial), in
-- the ledger's one order (Move_Date, Ord0, Move_ID), every pool. ACode NULL is every
-- warehouse the session sees below '900'; a warehouse given is read as it is (the screens
-- hold the rights and offer only the warehouses the user sees). Dates are inclusive: from
-- the start of AzDate to the end of TaDate. Opening rows (Ord0 0) are never listed: they
-- belong to the balance brought forward, whatever the from-date. The functions only read
-- and check no right.

-- The ledger rows of one goods item (and variant) up to the end of TaDate, each with its
-- signed quantity and whether it lies before the period (the opening rows always do). Sub
-- orders the variant rows of one ledger row. A model's rows are its model rows (C_Code
-- NULL: the whole model, its colours included); a colour's are that colour's rows.
-- With Docs the ledger row's own columns the kardex rows show come along, read in the same
-- pass: the goods ledger is then read from the table (its index has the quantities only)
-- and the rows need no look-up of their Stock_Move row afterwards; without it (the
-- balances) they are NULL for the goods ledger.
DROP FUNCTION IF EXISTS dbo._Kardex(text, text, text, integer, integer, text, text, timestamp, timestamp);
DROP FUNCTION IF EXISTS dbo._KardexLedger(text, text, text, integer, integer, text, text, timestamp, timestamp);
CREATE OR REPLACE FUNCTION dbo._KardexLedger(Dim text, ACode text, KCode text, MCode integer, CCode integer,
                                             Batch text, Serial text, AzDate timestamp, TaDate timestamp,
                                             Docs boolean DEFAULT false)
RETURNS TABLE (Move_ID bigint, Move_Date timestamp, Ord0 smallint, Sub text, Qty numeric, Before boolean,
               Id_Ghabz integer, A_Code varchar, Dir smallint, Move_Kind varchar, Doc_Kind varchar, Doc_No integer,
               Taraf_AccCode varchar)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$
DECLARE
    till constant timestamp := TaDate::date + 1;
    -- The warehouses read: the one given, else those below '900' the session sees (the
    -- visibility asked once per warehouse, not per row).
    seen constant text[] := CASE WHEN ACode IS NOT NULL THEN ARRAY[ACode]
                                 ELSE ARRAY(SELECT w.A_Code FROM dbo.AnbarID w
                                            WHERE w.A_Code < '900' AND dbo.SessionSeesWarehouse(w.A_Code)) END;
BEGIN
    IF Dim = 'K' AND Docs THEN
        RETURN QUERY
        SELECT m.Move_ID, m.Move_Date, m.Ord0, ''::text, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric,
               m.Move_Date < AzDate OR m.Ord0 = 0,
               m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode
        FROM dbo.Stock_Move m
        WHERE m.K_Code = KCode AND m.Move_Date < till
          AND m.A_Code = ANY (seen);
    ELSIF Dim = 'K' THEN
        RETURN QUERY
        SELECT m.Move_ID, m.Move_Date, m.Ord0, ''::text, CASE WHEN m.Dir = 1 THEN m.K_Qty1 ELSE -m.K_Qty1 END::numeric,
               m.Move_Date < AzDate OR m.Ord0 = 0,
               NULL::integer, NULL::varchar, NULL::smallint, NULL::varchar, NULL::varchar, NULL::integer, NULL::varchar
        FROM dbo.Stock_Move m
        WHERE m.K_Code = KCode AND m.Move_Date < till
          AND m.A_Code = ANY (seen);
    ELSIF Dim = 'M' THEN
        RETURN QUERY
        SELECT c.Move_ID, c.Move_Date, m.Ord0, c.MC_RowID::text, CASE WHEN c.Dir = 1 THEN c.Qty ELSE -c.Qty END::numeric,
               c.Move_Date < AzDate OR m.Ord0 = 0,
               m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode
        FROM dbo.Stock_Move_MC c JOIN dbo.Stock_Move m ON m.Move_ID = c.Move_ID
        WHERE c.K_Code = KCode AND c.M_Code = MCode AND (CASE WHEN CCode IS NULL THEN c.C_Code IS NULL ELSE c.C_Code = CCode END) AND c.Move_Date < till
          AND c.A_Code = ANY (seen);
    ELSIF Dim = 'E' THEN
        RETURN QUERY
        SELECT e.Move_ID, e.Move_Date, m.Ord0, e.BatchNo::text, CASE WHEN e.Dir = 1 THEN e.Qty ELSE -e.Qty END::numeric,
               e.Move_Date < AzDate OR m.Ord0 = 0,
               m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode
        FROM dbo.Stock_Move_Exp e JOIN dbo.Stock_Move m ON m.Move_ID = e.Move_ID
        WHERE e.K_Code = KCode AND e.BatchNo = Batch AND e.Move_Date < till
          AND e.A_Code = ANY (seen);
    ELSIF Dim = 'S' THEN
        RETURN QUERY
        SELECT s.Move_ID, s.Move_Date, m.Ord0, s.SerialNu::text, s.Dir::numeric, s.Move_Date < AzDate OR m.Ord0 = 0,
               m.Id_Ghabz, m.A_Code, m.Dir, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Taraf_AccCode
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
CREATE OR REPLACE FUNCTION dbo._Kardex(Dim text, ACode text, KCode text, MCode integer, CCode integer,
                                       Batch text, Serial text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (Move_ID bigint, Qty numeric, RowID bigint, Mandeh numeric,
               Id_Ghabz integer, A_Code varchar, Dir smallint, Move_Kind varchar, Doc_Kind varchar, Doc_No integer,
               Taraf_AccCode varchar)
LANGUAGE sql STABLE AS $$
    WITH l AS MATERIALIZED (SELECT * FROM dbo._KardexLedger(Dim, ACode, KCode, MCode, CCode, Batch, Serial, AzDate, TaDate,
                                                            Docs => true)),
         b AS (SELECT coalesce(sum(l.Qty) FILTER (WHERE l.Before), 0) AS s FROM l)
    SELECT l.Move_ID, l.Qty, row_number() OVER w, b.s + sum(l.Qty) OVER w,
           l.Id_Ghabz, l.A_Code, l.Dir, l.Move_Kind, l.Doc_Kind, l.Doc_No, l.Taraf_AccCode
    FROM l CROSS JOIN b
    WHERE NOT l.Before
    WINDOW w AS (ORDER BY l.Move_Date, l.Ord0, l.Move_ID, l.Sub ROWS UNBOUNDED PRECEDING)
    ORDER BY l.Move_Date, l.Ord0, l.Move_ID, l.Sub
$$;

-- The balance before the period (opening included) and the period's receipts and
-- dispatches; the first non-NULL variant argument chooses the dimension.
CREATE OR REPLACE FUNCTION dbo.MandehKala(ACode text, KCode text, MCode integer, CCode integer, BatchNo text,
                                          AzDAte timestamp, TaDAte timestamp, SerialNu text DEFAULT NULL,
                                          OUT MandehAzGhabl numeric, OUT Sum_Enter numeric, OUT Sum_Exit numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(l.Qty) FILTER (WHERE l.Before), 0),
           coalesce(sum(l.Qty) FILTER (WHERE NOT l.Before AND l.Qty > 0), 0),
           coalesce(-sum(l.Qty) FILTER (WHERE NOT l.Before AND l.Qty < 0), 0)
    FROM dbo._KardexLedger(CASE WHEN MCode IS NOT NULL THEN 'M' WHEN BatchNo IS NOT NULL THEN 'E'
                                WHEN SerialNu IS NOT NULL THEN 'S' ELSE 'K' END,
                           ACode, KCode, MCode, CCode, BatchNo, SerialNu, AzDAte, TaDAte) l
$$;

-- One kardex row's document columns: the invoice, retail, production and warehouse
-- numbers (0 when the row has none), the note, the date, the direction and the party.
-- The ledger's columns come with the rows; the warehouse document is looked up by its key.
CREATE OR REPLACE FUNCTION dbo._KardexRows(Dim text, ACode text, KCode text, MCode integer, CCode integer,
                                           Batch text, Serial text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, NOTE text, ShDate varchar, NubFO integer, NuBKH integer,
               NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer, NuManF_H integer, NuManF_R integer,
               Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer)
LANGUAGE sql STABLE AS $$
    SELECT k.RowID,
           CASE WHEN k.Qty < 0 THEN -k.Qty ELSE 0 END, CASE WHEN k.Qty > 0 THEN k.Qty ELSE 0 END,
           h.Note, h.HG_ShDate,
           CASE WHEN k.Doc_Kind = 'BFO' THEN k.Doc_No ELSE 0 END, CASE WHEN k.Doc_Kind = 'BKH' THEN k.Doc_No ELSE 0 END,
           CASE WHEN k.Doc_Kind = 'FO' THEN k.Doc_No ELSE 0 END, CASE WHEN k.Doc_Kind = 'KH' THEN k.Doc_No ELSE 0 END,
           CASE WHEN k.Doc_Kind = 'RAV' THEN k.Doc_No ELSE 0 END, h.NuGhabz,
           CASE WHEN k.Doc_Kind = 'MANF' AND k.Dir = -1 THEN k.Doc_No ELSE 0 END,
           CASE WHEN k.Doc_Kind = 'MANF' AND k.Dir = 1 THEN k.Doc_No ELSE 0 END,
           k.Dir = -1, k.Taraf_AccCode, btrim(a.Acc_Name), k.Mandeh,
           k.Move_ID, k.Id_Ghabz, k.A_Code, k.Move_Kind, k.Doc_Kind, k.Doc_No
    FROM dbo._Kardex(Dim, ACode, KCode, MCode, CCode, Batch, Serial, AzDate, TaDate) k
    JOIN dbo.H_Ghabz h ON h.Id_Ghabz = k.Id_Ghabz
    LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = k.Taraf_AccCode
    ORDER BY k.RowID
$$;

-- The goods kardex. Valued (the default) adds the rows' values by the company's costing
-- method: a valued row (pool V) its engine value (dbo._CostOfRows: an incoming row at its
-- frozen cost, an outgoing row at the engine's cost of it), a transfer row (pool N) its
-- quantity at the pool's unit at the end of its date, a note not invoiced (pool U) 0;
-- receipts in P_Vorodi, dispatches in P_Khoroji. The quantity kardexes pass Valued =>
-- false and read no cost.
DROP FUNCTION IF EXISTS dbo._KardexQuantityOnly(boolean);
CREATE OR REPLACE FUNCTION dbo.Kardex_Kala(ACode text, KCode text, AzDate timestamp, TaDate timestamp, Valued boolean DEFAULT true)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, P_Khoroji numeric, P_Vorodi numeric, NOTE text, ShDate varchar,
               NubFO integer, NuBKH integer, NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer,
               NuManF_H integer, NuManF_R integer, Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer)
LANGUAGE sql STABLE AS $$
    WITH r AS MATERIALIZED (SELECT * FROM dbo._KardexRows('K', ACode, KCode, NULL, NULL, NULL, NULL, AzDate, TaDate)),
         -- The pool of each listed row (only when valued) and the moment up to which the
         -- valued rows are costed: the period's end, or a later invoice date of a note.
         -- (by the ledger's key, never a scan of the ledger).
         p AS MATERIALIZED (SELECT m.Move_ID, m.Pool, m.Value_Date, m.Move_Date FROM dbo.Stock_Move m
                            WHERE Valued AND m.Move_ID = ANY (ARRAY(SELECT r.Move_ID FROM r))),
         o AS (SELECT * FROM dbo._CostOptions() WHERE Valued),
         c AS MATERIALIZED (SELECT x.* FROM o CROSS JOIN LATERAL dbo._CostOfRows(
                                KCode, greatest(TaDate::date + 1, (SELECT max(p.Value_Date) + interval '1 microsecond' FROM p)),
                                o.Kind, o.Base, o.Zero) x
                            WHERE EXISTS (SELECT 1 FROM p WHERE p.Pool IN ('V', 'N'))),
         -- The pool's unit at the end of each day with valued rows, up to the next such day.
         d AS MATERIALIZED (SELECT e.day, e.Unit, lead(e.day) OVER (ORDER BY e.day) AS next_day
                            FROM (SELECT DISTINCT ON (c.Value_Date::date) c.Value_Date::date AS day, c.Unit
                                  FROM c ORDER BY c.Value_Date::date, c.Value_Date DESC, c.Ord0 DESC, c.Move_ID DESC) e
                            WHERE EXISTS (SELECT 1 FROM p WHERE p.Pool = 'N'))
    SELECT r.RowID, r.Khoroji, r.Vorodi,
           CASE WHEN NOT Valued THEN NULL WHEN r.Khoroji > 0 THEN coalesce(v.val, 0) ELSE 0 END,
           CASE WHEN NOT Valued THEN NULL WHEN r.Vorodi > 0 THEN coalesce(v.val, 0) ELSE 0 END,
           r.NOTE, r.ShDate, r.NubFO, r.NuBKH, r.NuFO, r.NuKH,
           r.NuRavudu, r.NuGhabz, r.NuManF_H, r.NuManF_R, r.Type, r.Taraf_AccCode, r.Taraf_AccName, r.Mandeh,
           r.Move_ID, r.Id_Ghabz, r.A_Code, r.Move_Kind, r.Doc_Kind, r.Doc_No
    FROM r
    LEFT JOIN p ON p.Move_ID = r.Move_ID
    LEFT JOIN c ON c.Move_ID = r.Move_ID AND p.Pool = 'V'
    LEFT JOIN d ON p.Pool = 'N' AND d.day <= p.Move_Date::date AND (d.next_day IS NULL OR d.next_day > p.Move_Date::date)
    CROSS JOIN LATERAL (
        SELECT CASE p.Pool
                   WHEN 'V' THEN c.Cost
                   WHEN 'N' THEN round((r.Khoroji + r.Vorodi) * coalesce(
                       d.Unit, (SELECT dbo._CostFallback(KCode, p.Move_Date::date + 1, o.Zero) FROM o)), 4)
                   ELSE 0 END AS val) v
    ORDER BY r.RowID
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
    SELECT * FROM dbo._KardexRows(CASE WHEN MCode IS NULL THEN 'K' ELSE 'M' END, ACode, KCode, MCode, CCode, NULL, NULL,
                                  AzDate, TaDate)
$$;

CREATE OR REPLACE FUNCTION dbo.Kardex_Exp(ACode text, KCode text, BatchNo text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, NOTE text, ShDate varchar, NubFO integer, NuBKH integer,
               NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer, NuManF_H integer, NuManF_R integer,
               Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo._KardexRows('E', ACode, KCode, NULL, NULL, BatchNo, NULL, AzDate, TaDate)
$$;

CREATE OR REPLACE FUNCTION dbo.Kardex_Serial(ACode text, KCode text, SerialNu text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (RowID bigint, Khoroji numeric, Vorodi numeric, NOTE text, ShDate varchar, NubFO integer, NuBKH integer,
               NuFO integer, NuKH integer, NuRavudu integer, NuGhabz integer, NuManF_H integer, NuManF_R integer,
               Type boolean, Taraf_AccCode varchar, Taraf_AccName text, Mandeh numeric,
               Move_ID bigint, Id_Ghabz integer, A_Code varchar, Move_Kind varchar, Doc_Kind varchar, Doc_No integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo._KardexRows('S', ACode, KCode, NULL, NULL, NULL, SerialNu, AzDate, TaDate)
$$;
