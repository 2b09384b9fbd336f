-- Fiscal-year database: the writers of the movement ledger. Every stock document (receipts
-- and dispatch notes, invoices, transfers, opening stock, consumption, production, stock
-- taking) writes stock only through these three, inside its own procedure's transaction:
--   _StockIssue    issues a temporary document as one warehouse document
--   _StockCorrect  replaces a stored document's rows by a temporary document's lines
--   _StockDelete   deletes a stored document
-- Each takes the locks of the stock protocol, runs its checks and writes nothing when one
-- refuses: it answers the caller's own code for the condition (Codes, a jsonb of condition
-- → code; a condition that arises without a code of the caller's is a fault of the caller
-- and raises). The aggregates follow from the ledger's triggers (063_warehouse_moves.sql).
--
-- Lock protocol: (1) the stock rows (Inventory) in (warehouse, goods) order, (2) their
-- goods items (KalaId) in code order, both FOR NO KEY UPDATE, (3) the serials the
-- document names (a transaction lock per serial, in one fixed order), then the checks on
-- what is locked and the writes. Every writer takes them in that one order, so two
-- documents holding the same goods in opposite orders wait for each other and never
-- deadlock, and a check cannot be overtaken by another session's write of the same stock.
-- A new document that no check can refuse for stock (nothing controlled goes out) and
-- that names no serial takes (1) and (2) only in its ledger statement, after its rows are
-- in (the warehouses' control held shared first, so that it stays as read): the goods
-- are then held from their update to the commit, not through the checks and the insert.
-- Such a document without rows per model, batch or serial can leave even that update to
-- its caller (_StockIssue's Apply_Later): the rows are written without any goods lock and
-- the caller applies them (_StockApplyPending) after its own writes that need no goods,
-- and before any lock a writer takes after the goods (a voucher's, the note series).
--
-- Checks, in order (the first that refuses decides):
--   count_M, count_C, count_E, count_S  a line's model rows do not sum to the line, a
--       model's colour rows to the model (a model with colours; a model without colours
--       has no colour rows),
--       the batch rows to the line, the number of serials to the line's quantity; only
--       for goods items with the dimension's flag (the others have no rows of it, and
--       none are written); colours for the models of goods kept by model whose Model
--       row has colours (Has_Color), the one rule of "this goods has colours"
--   serial_known  a serial coming in that is already in a warehouse, twice in the
--       document, or known for another goods item; also a serial that the deletion of a
--       dispatch would bring back while it is in a warehouse
--   serial_out    a serial going out that is not in the line's warehouse (but an outside
--       supplier's goods, which are never refused for stock)
--   short_K, short_M, short_C, short_E, short_S  dbo._StockShortage(…, OnlyShort) per
--       dimension: for outgoing lines, and for the correction or deletion of a receipt
--       (its reduction); Check_Stock false leaves out K, M, C and E, never serials
--   no_inventory  a line whose goods item the warehouse does not hold (no Inventory row)
--   gone          (correction and deletion) the stored document is not there

-- The code the caller gave for a condition.
CREATE OR REPLACE FUNCTION dbo._StockCode(Codes jsonb, Name text)
RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$ #variable_conflict use_variable
DECLARE
    v integer := (Codes ->> Name)::integer;
BEGIN
    IF v IS NULL THEN
        RAISE EXCEPTION 'the stock document gave no code for the condition "%"', Name USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN v;
END $$;

-- A temporary document the writers can take: it exists, and each of its lines names a
-- goods item, a warehouse (or the document goes to Into_A_Code) and a quantity above 0.
CREATE OR REPLACE FUNCTION dbo._StockTakesDocument(TempId integer, Into_A_Code varchar(5))
RETURNS void
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = _StockTakesDocument.TempId) THEN
        RAISE EXCEPTION 'no temporary document %', TempId USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d
               WHERE d.Id = _StockTakesDocument.TempId
                 AND (d.K_Code IS NULL OR coalesce(_StockTakesDocument.Into_A_Code, d.A_Code) IS NULL OR d.K_Qty1 <= 0)) THEN
        RAISE EXCEPTION 'a line of temporary document % names no goods item, no warehouse or no quantity', TempId
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
END $$;

-- The lock protocol's (1) stock rows, (2) goods items, whose counters every document of
-- the goods updates (taken last, so that they are held the shortest), and (3) serials, each
-- in key order, for temporary document TempId's lines (to or from Into_A_Code when given)
-- and the stored rows Old_Moves; with the dimensions the locked goods keep (a check of a
-- dimension none of them keeps has no row to find).
CREATE OR REPLACE FUNCTION dbo._StockLockRows(TempId integer, Into_A_Code varchar(5), Old_Moves bigint[],
                                              OUT Kept_M boolean, OUT Kept_E boolean, OUT Kept_S boolean)
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    tmp constant integer := _StockLockRows.TempId;
    into_a constant varchar(5) := _StockLockRows.Into_A_Code;
    moves constant bigint[] := coalesce(_StockLockRows.Old_Moves, '{}');
BEGIN
    PERFORM 1 FROM dbo.Inventory i
    WHERE (i.A_Code, i.K_Code) IN (SELECT coalesce(into_a, d.A_Code), d.K_Code FROM dbo.TmpDFactor d WHERE d.Id = tmp
                                   UNION SELECT m.A_Code, m.K_Code FROM dbo.Stock_Move m WHERE m.Move_ID = ANY (moves))
    ORDER BY i.A_Code, i.K_Code FOR NO KEY UPDATE OF i;
    SELECT coalesce(bool_or(k.Model_Flag), false), coalesce(bool_or(k.Exp_Flag), false),
           coalesce(bool_or(k.Serial_flag), false)
    INTO _StockLockRows.Kept_M, _StockLockRows.Kept_E, _StockLockRows.Kept_S
    FROM (SELECT k.Model_Flag, k.Exp_Flag, k.Serial_flag FROM dbo.KalaId k
          WHERE k.K_Code IN (SELECT d.K_Code FROM dbo.TmpDFactor d WHERE d.Id = tmp
                             UNION SELECT m.K_Code FROM dbo.Stock_Move m WHERE m.Move_ID = ANY (moves))
          ORDER BY k.K_Code FOR NO KEY UPDATE OF k) k;
    PERFORM pg_advisory_xact_lock(x.h)
    FROM (SELECT DISTINCT hashtextextended('Kala_Serial:' || s.SerialNu, 0) AS h
          FROM (SELECT t.SerialNu FROM dbo.Tmp_Serial t WHERE t.TmpHeader_id = tmp AND t.Line_Ref IS NOT NULL
                UNION SELECT x.SerialNu FROM dbo.Stock_Move_Serial x WHERE x.Move_ID = ANY (moves)) s
          ORDER BY 1) x;
END $$;

-- Takes the lock protocol's locks for every line of temporary document TempId at once and
-- in the protocol's order (the warehouses' control shared, then dbo._StockLockRows; with
-- Old_Id those of that stored document's rows too), for a caller that writes one
-- temporary document as several documents in one transaction (the sale split by
-- settlement date). Its later documents would otherwise take their goods after the
-- earlier ones' voucher and note numbers, against every other writer's order, and a sale
-- holding those goods and waiting for the numbers would deadlock with it. Each
-- document's writer then finds its locks held.
CREATE OR REPLACE FUNCTION dbo._StockHoldDocument(TempId integer, Old_Id integer DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM pg_advisory_xact_lock_shared(w.k)
    FROM (SELECT DISTINCT dbo._WarehouseControlKey(d.A_Code) AS k FROM dbo.TmpDFactor d
          WHERE d.Id = _StockHoldDocument.TempId) w
    ORDER BY w.k;
    PERFORM dbo._StockLockRows(TempId, NULL,
                               ARRAY(SELECT m.Move_ID FROM dbo.Stock_Move m WHERE m.Id_Ghabz = _StockHoldDocument.Old_Id));
END $$;

-- Locks and checks for writing temporary document TempId (its lines in direction NewDir,
-- to or from Into_A_Code when given, dated NewDate) in place of stored document Old_Id's
-- rows (either may be NULL; Old_Rows: only those rows of it). NULL when every check
-- passes, else the caller's code.
DROP FUNCTION IF EXISTS dbo._StockLockAndCheck(integer, smallint, varchar, timestamp, integer, jsonb, boolean);
CREATE OR REPLACE FUNCTION dbo._StockLockAndCheck(TempId integer, NewDir smallint, Into_A_Code varchar(5),
                                                  NewDate timestamp, Old_Id integer, Codes jsonb, Check_Stock boolean,
                                                  Old_Rows bigint[] DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql
-- Generic plans: the locks and checks are look-ups by key of a few rows, which planning them
-- anew for each document (as the plan cache would, for the arrays of rows) costs more than
-- running; the shortage function plans its timeline for its arguments itself.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    tmp constant integer := _StockLockAndCheck.TempId;
    into_a constant varchar(5) := _StockLockAndCheck.Into_A_Code;
    new_dir constant smallint := _StockLockAndCheck.NewDir;
    old_moves bigint[] := '{}';
    old_kind varchar(12);
    old_no integer;
    dim text;
    controlled boolean;
    kept_m boolean;
    kept_e boolean;
    kept_s boolean;
    late boolean;
BEGIN
    IF _StockLockAndCheck.Old_Id IS NOT NULL THEN
        SELECT h.NuGhabz, CASE h.Type_ghabz WHEN 1 THEN 'H' ELSE 'R' END INTO old_no, old_kind
        FROM dbo.H_Ghabz h WHERE h.Id_Ghabz = _StockLockAndCheck.Old_Id;
        old_moves := ARRAY(SELECT m.Move_ID FROM dbo.Stock_Move m
                           WHERE m.Id_Ghabz = _StockLockAndCheck.Old_Id
                             AND (_StockLockAndCheck.Old_Rows IS NULL OR m.Move_ID = ANY (_StockLockAndCheck.Old_Rows)));
    END IF;

    -- A new document without serials whose checks decide nothing on the stock (no outgoing
    -- line of a controlled stock row) needs no lock before it is written: its one ledger
    -- statement takes the same locks in the same order in the ledger's routine
    -- (_StockMoveApply), after the rows are in, so that the goods are held from their
    -- update to the commit only. A document that can be refused for stock, one with
    -- serials, and a correction or deletion (which deletes rows and then writes others)
    -- take them here, before the checks. The warehouses' control is held shared as read
    -- until the commit (dbo._WarehouseControlKey: switching it waits, then finds this
    -- document's stock).
    late := _StockLockAndCheck.Old_Id IS NULL
            AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Serial t WHERE t.TmpHeader_id = tmp AND t.Line_Ref IS NOT NULL);
    IF late THEN
        PERFORM pg_advisory_xact_lock_shared(w.k)
        FROM (SELECT DISTINCT dbo._WarehouseControlKey(coalesce(into_a, d.A_Code)) AS k
              FROM dbo.TmpDFactor d WHERE d.Id = tmp) w
        ORDER BY w.k;
        -- Whether an outgoing line's stock row is controlled (dbo.V_StockControl) and the
        -- dimensions the goods keep, in one pass over the lines: each goods item and stock
        -- row is looked up once.
        SELECT coalesce(bool_or(i.K_Code IS NOT NULL AND k.K_ProviderKind = 'I' AND (a.CtrlMojodi OR k.CtrMojodi)), false),
               coalesce(bool_or(k.Model_Flag), false), coalesce(bool_or(k.Exp_Flag), false),
               coalesce(bool_or(k.Serial_flag), false)
        INTO controlled, kept_m, kept_e, kept_s
        FROM (SELECT DISTINCT coalesce(into_a, d.A_Code) AS A_Code, d.K_Code FROM dbo.TmpDFactor d WHERE d.Id = tmp) l
        JOIN dbo.KalaId k ON k.K_Code = l.K_Code
        LEFT JOIN (dbo.Inventory i JOIN dbo.AnbarID a ON a.A_Code = i.A_Code)
               ON i.A_Code = l.A_Code AND i.K_Code = l.K_Code;
        controlled := new_dir = -1 AND coalesce(Check_Stock, true) AND controlled;
        late := NOT controlled;
    END IF;
    IF NOT late THEN
        SELECT l.Kept_M, l.Kept_E, l.Kept_S INTO kept_m, kept_e, kept_s
        FROM dbo._StockLockRows(tmp, into_a, old_moves) l;
    END IF;

    -- Variant rows against their line.
    IF kept_m THEN
        IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d JOIN dbo.KalaId g ON g.K_Code = d.K_Code AND g.Model_Flag
                   WHERE d.Id = tmp
                     AND d.K_Qty1 <> coalesce((SELECT sum(m.Qty) FROM dbo.Tmp_Model m
                                               WHERE m.TmpHeader_id = d.Id AND m.Line_Ref = d.RowID), 0)) THEN
            RETURN dbo._StockCode(Codes, 'count_M');
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d
                   JOIN dbo.KalaId g ON g.K_Code = d.K_Code AND g.Model_Flag
                   JOIN dbo.Tmp_Model m ON m.TmpHeader_id = d.Id AND m.Line_Ref = d.RowID
                   LEFT JOIN dbo.Model md ON md.M_Code::text = m.M_Code
                   WHERE d.Id = tmp
                     AND CASE WHEN coalesce(md.Has_Color, false)
                              THEN m.Qty <> coalesce((SELECT sum(c.Qty) FROM dbo.Tmp_Color c WHERE c.Model_Ref = m.AutoId), 0)
                              ELSE EXISTS (SELECT 1 FROM dbo.Tmp_Color c WHERE c.Model_Ref = m.AutoId AND c.Qty > 0) END) THEN
            RETURN dbo._StockCode(Codes, 'count_C');
        END IF;
    END IF;
    IF kept_e THEN
        IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d JOIN dbo.KalaId g ON g.K_Code = d.K_Code AND g.Exp_Flag
                   WHERE d.Id = tmp
                     AND d.K_Qty1 <> coalesce((SELECT sum(e.Qty) FROM dbo.Tmp_Exp e
                                               WHERE e.TmpHeader_id = d.Id AND e.Line_Ref = d.RowID), 0)) THEN
            RETURN dbo._StockCode(Codes, 'count_E');
        END IF;
    END IF;
    IF kept_s THEN
        IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d JOIN dbo.KalaId g ON g.K_Code = d.K_Code AND g.Serial_flag
                   WHERE d.Id = tmp
                     AND d.K_Qty1 <> (SELECT count(*) FROM dbo.Tmp_Serial s
                                      WHERE s.TmpHeader_id = d.Id AND s.Line_Ref = d.RowID)) THEN
            RETURN dbo._StockCode(Codes, 'count_S');
        END IF;
    END IF;

    -- Serials: where each one the document touches would be after it (its rows outside the
    -- stored document, with the new lines'); none when no goods item is kept by serial and
    -- no stored rows are replaced.
    IF kept_s OR cardinality(old_moves) > 0 THEN
        WITH nw AS (
            SELECT coalesce(into_a, d.A_Code) AS A_Code, d.K_Code, s.SerialNu, count(*) * new_dir AS n,
                   bool_or(g.K_ProviderKind = 'E') AS outside
            FROM dbo.Tmp_Serial s
            JOIN dbo.TmpDFactor d ON d.Id = s.TmpHeader_id AND d.RowID = s.Line_Ref
            JOIN dbo.KalaId g ON g.K_Code = d.K_Code AND g.Serial_flag
            WHERE s.TmpHeader_id = tmp
            GROUP BY 1, 2, 3
        ), touched AS (
            SELECT nw.SerialNu FROM nw
            UNION SELECT x.SerialNu FROM dbo.Stock_Move_Serial x WHERE x.Move_ID = ANY (old_moves)
        ), cur AS (
            SELECT x.A_Code, x.K_Code, x.SerialNu, sum(x.Dir) AS n
            FROM dbo.Stock_Move_Serial x
            WHERE x.SerialNu IN (SELECT t.SerialNu FROM touched t) AND x.Move_ID <> ALL (old_moves)
            GROUP BY 1, 2, 3
        ), aft AS (
            SELECT coalesce(c.K_Code, w.K_Code) AS K_Code, coalesce(c.SerialNu, w.SerialNu) AS SerialNu,
                   coalesce(c.n, 0) + coalesce(w.n, 0) AS n, coalesce(w.n, 0) AS new_n, coalesce(w.outside, false) AS outside
            FROM cur c
            FULL JOIN nw w ON w.A_Code = c.A_Code AND w.K_Code = c.K_Code AND w.SerialNu = c.SerialNu
        )
        SELECT CASE
            WHEN EXISTS (SELECT 1 FROM aft a GROUP BY a.SerialNu
                         HAVING max(a.n) > 1 OR sum(greatest(a.n, 0)) > 1
                             OR (bool_or(a.new_n > 0) AND count(DISTINCT a.K_Code) > 1)) THEN 'serial_known'
            WHEN EXISTS (SELECT 1 FROM aft a WHERE a.new_n < 0 AND a.n < 0 AND NOT a.outside) THEN 'serial_out'
        END INTO dim;
        IF dim IS NOT NULL THEN
            RETURN dbo._StockCode(Codes, dim);
        END IF;
    END IF;

    -- Shortages: what goes out, and what a receipt's correction or deletion takes back;
    -- quantities only where the warehouse or the goods controls stock (no other stock row
    -- is refused, so the timeline is not read for it), serials always.
    IF (new_dir = -1 OR old_kind = 'R') AND NOT late THEN
        controlled := coalesce(Check_Stock, true) AND EXISTS (
            SELECT 1 FROM dbo.V_StockControl c
            WHERE c.Controlled
              AND (c.A_Code, c.K_Code) IN (SELECT coalesce(into_a, d.A_Code), d.K_Code FROM dbo.TmpDFactor d WHERE d.Id = tmp
                                           UNION SELECT m.A_Code, m.K_Code FROM dbo.Stock_Move m WHERE m.Move_ID = ANY (old_moves)));
        FOREACH dim IN ARRAY ARRAY['K', 'M', 'C', 'E', 'S'] LOOP
            CONTINUE WHEN dim <> 'S' AND NOT controlled;
            -- A dimension neither side has rows of cannot fall short.
            CONTINUE WHEN dim = 'M' AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Model m WHERE m.TmpHeader_id = tmp AND m.Line_Ref IS NOT NULL)
                                    AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_MC x WHERE x.Move_ID = ANY (old_moves));
            CONTINUE WHEN dim = 'C' AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Color c
                                                    JOIN dbo.Tmp_Model m ON m.AutoId = c.Model_Ref AND m.Line_Ref IS NOT NULL
                                                    WHERE c.TmpHeader_Id = tmp)
                                    AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_MC x
                                                    WHERE x.Move_ID = ANY (old_moves) AND x.C_Code IS NOT NULL);
            CONTINUE WHEN dim = 'E' AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Exp e WHERE e.TmpHeader_id = tmp AND e.Line_Ref IS NOT NULL)
                                    AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_Exp x WHERE x.Move_ID = ANY (old_moves));
            CONTINUE WHEN dim = 'S' AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Serial t WHERE t.TmpHeader_id = tmp AND t.Line_Ref IS NOT NULL)
                                    AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_Serial x WHERE x.Move_ID = ANY (old_moves));
            IF EXISTS (SELECT 1 FROM dbo._StockShortage(dim, tmp, CASE WHEN tmp IS NOT NULL THEN new_dir END, old_kind, old_no,
                                                        true, into_a, NewDate, old_moves)) THEN
                RETURN dbo._StockCode(Codes, 'short_' || dim);
            END IF;
        END LOOP;
    END IF;

    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d
               WHERE d.Id = tmp
                 AND NOT EXISTS (SELECT 1 FROM dbo.Inventory i
                                 WHERE i.A_Code = coalesce(into_a, d.A_Code) AND i.K_Code = d.K_Code)) THEN
        RETURN dbo._StockCode(Codes, 'no_inventory');
    END IF;
    IF late THEN
        PERFORM set_config('qx.stock_lock_late', '1', true);
    END IF;
    RETURN NULL;
END $$;

-- Writes temporary document TempId's lines as document Id_Ghabz's ledger rows with their
-- rows per model and colour, batch and serial (one statement each), in the order the lines
-- were entered: the lines copied from a stored document (Src_Move_ID) as they stood there,
-- then the others by RowID, so that Move_ID (the costing's order within a day) follows the
-- entry even when the copies were made after the new lines. A row keeps its
-- line's RowID unless the ledger has it already (a second document from the same lines):
-- then it draws a fresh one from the lines' sequence. A valued incoming row freezes its
-- landed unit cost: (quantity × price − the line's discount − its share of the overall
-- discount by line amount + its expense) / quantity; a purchase return keeps the same in
-- its outgoing row. Pending and neutral rows carry no prices.
CREATE OR REPLACE FUNCTION dbo._StockWriteLines(Id_Ghabz integer, TempId integer, Dir smallint, Into_A_Code varchar(5),
                                                Move_Date timestamp, Pool char(1), Move_Kind varchar(4), Ord0 smallint,
                                                Origin varchar(2), Doc_Kind varchar(4), Doc_Id integer, Doc_No integer,
                                                Taraf_AccCode varchar(20))
RETURNS void
LANGUAGE plpgsql
-- Generic plans, as the checks above (the ledger's triggers plan for themselves).
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    tmp constant integer := _StockWriteLines.TempId;
    p_dir constant smallint := _StockWriteLines.Dir;
    moved constant timestamp := _StockWriteLines.Move_Date;
    valued constant boolean := _StockWriteLines.Pool = 'V';
    tmp_ids bigint[];
    row_ids bigint[];
    model_ids bigint[];
    mc_ids bigint[];
    has_m boolean;
    has_e boolean;
    has_s boolean;
BEGIN
    -- No stock moves outside the fiscal year, whatever document writes them.
    PERFORM dbo._RefuseDocDate(moved);
    SELECT array_agg(l.RowID ORDER BY l.Src_Move_ID NULLS LAST, l.RowID),
           array_agg(CASE WHEN EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.RowID = l.RowID)
                          THEN nextval(pg_get_serial_sequence('dbo.TmpDFactor', 'rowid')) ELSE l.RowID END
                     ORDER BY l.Src_Move_ID NULLS LAST, l.RowID)
    INTO tmp_ids, row_ids
    FROM dbo.TmpDFactor l WHERE l.Id = tmp;
    IF tmp_ids IS NULL THEN
        RETURN;
    END IF;

    INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, K_Qty2, K_Width, K_Height, K_Num, K_Desc,
                                Move_Date, Pool, Value_Date, Ord0, Move_Kind, Origin, Doc_Kind, Doc_Id, Doc_No, Doc_RowID,
                                Taraf_AccCode, Unit_Price, Unit_DisCount, Unit_Expense, Unit_Cost, Ctrl)
    SELECT _StockWriteLines.Id_Ghabz, map.row_id, l.K_Code, l.A_Code, p_dir, l.K_Qty1, l.K_Qty2, l.K_Width, l.K_Height, l.K_Num,
           l.K_Desc, moved, _StockWriteLines.Pool, CASE WHEN valued THEN moved END, coalesce(_StockWriteLines.Ord0, 1),
           _StockWriteLines.Move_Kind, _StockWriteLines.Origin, _StockWriteLines.Doc_Kind, _StockWriteLines.Doc_Id,
           _StockWriteLines.Doc_No, CASE WHEN _StockWriteLines.Doc_Kind IS NOT NULL THEN l.RowID END,
           _StockWriteLines.Taraf_AccCode,
           CASE WHEN valued THEN l.Price END,
           CASE WHEN valued THEN round((l.Takhfif + l.share) / l.K_Qty1, 4) END,
           CASE WHEN valued THEN round(l.Hazineh / l.K_Qty1, 4) END,
           CASE WHEN valued AND (p_dir = 1 OR _StockWriteLines.Move_Kind = 'BKH')
                THEN round((l.K_Qty1 * l.Price - l.Takhfif - l.share + l.Hazineh) / l.K_Qty1, 4) END,
           coalesce(c.Controlled, false)
    FROM (SELECT d.RowID, d.Src_Move_ID, d.K_Code, coalesce(_StockWriteLines.Into_A_Code, d.A_Code)::varchar(5) AS A_Code, d.K_Qty1,
                 d.K_Qty2, nullif(d.K_Width, 0) AS K_Width, nullif(d.K_Height, 0) AS K_Height, nullif(d.K_Num, 0) AS K_Num,
                 d.K_Desc, d.Price, d.Takhfif, d.Hazineh,
                 CASE WHEN sum(d.Sum_Price) OVER () <> 0 THEN h.Un_Takhfif * d.Sum_Price / sum(d.Sum_Price) OVER () ELSE 0 END
                     AS share
          FROM dbo.TmpDFactor d JOIN dbo.TmpHFactor h ON h.Id = d.Id
          WHERE d.Id = tmp) l
    JOIN unnest(tmp_ids, row_ids) map (tmp_id, row_id) ON map.tmp_id = l.RowID
    LEFT JOIN dbo.V_StockControl c ON c.A_Code = l.A_Code AND c.K_Code = l.K_Code
    ORDER BY l.Src_Move_ID NULLS LAST, l.RowID;

    -- Which sub-row tables the document has rows of, in one statement (each is written
    -- only then).
    SELECT EXISTS (SELECT 1 FROM dbo.Tmp_Model m WHERE m.TmpHeader_id = tmp AND m.Qty > 0),
           EXISTS (SELECT 1 FROM dbo.Tmp_Exp e WHERE e.TmpHeader_id = tmp AND e.Qty > 0),
           EXISTS (SELECT 1 FROM dbo.Tmp_Serial s WHERE s.TmpHeader_id = tmp)
    INTO has_m, has_e, has_s;

    -- Models (of goods kept by model), then the colours under them (of a model with colours).
    IF has_m THEN
        SELECT array_agg(m.AutoId ORDER BY m.AutoId),
               array_agg(nextval(pg_get_serial_sequence('dbo.Stock_Move_MC', 'mc_rowid')) ORDER BY m.AutoId)
        INTO model_ids, mc_ids
        FROM dbo.Tmp_Model m
        JOIN dbo.TmpDFactor d ON d.Id = m.TmpHeader_id AND d.RowID = m.Line_Ref
        JOIN dbo.KalaId g ON g.K_Code = d.K_Code AND g.Model_Flag
        WHERE m.TmpHeader_id = tmp AND m.Qty > 0;
    END IF;
    IF model_ids IS NOT NULL THEN
        INSERT INTO dbo.Stock_Move_MC (MC_RowID, Move_ID, K_Code, A_Code, M_Code, Qty, Move_Date, Dir) OVERRIDING SYSTEM VALUE
        SELECT x.mc_id, mv.Move_ID, mv.K_Code, mv.A_Code, m.M_Code::integer, m.Qty, moved, p_dir
        FROM unnest(model_ids, mc_ids) x (auto_id, mc_id)
        JOIN dbo.Tmp_Model m ON m.AutoId = x.auto_id
        JOIN unnest(tmp_ids, row_ids) map (tmp_id, row_id) ON map.tmp_id = m.Line_Ref
        JOIN dbo.Stock_Move mv ON mv.RowID = map.row_id
        ORDER BY x.mc_id;
        INSERT INTO dbo.Stock_Move_MC (Move_ID, MRowID, K_Code, A_Code, M_Code, C_Code, Qty, Move_Date, Dir)
        SELECT mc.Move_ID, mc.MC_RowID, mc.K_Code, mc.A_Code, mc.M_Code, c.C_Code::integer, sum(c.Qty), moved, p_dir
        FROM unnest(model_ids, mc_ids) x (auto_id, mc_id)
        JOIN dbo.Stock_Move_MC mc ON mc.MC_RowID = x.mc_id
        JOIN dbo.Model md ON md.M_Code = mc.M_Code AND md.Has_Color
        JOIN dbo.Tmp_Color c ON c.Model_Ref = x.auto_id AND c.Qty > 0
        GROUP BY mc.Move_ID, mc.MC_RowID, mc.K_Code, mc.A_Code, mc.M_Code, c.C_Code
        ORDER BY mc.MC_RowID, c.C_Code;
    END IF;

    -- Batches (of goods kept by batch): a batch the goods item has keeps its dates.
    IF has_e THEN
        INSERT INTO dbo.Stock_Move_Exp (Move_ID, K_Code, A_Code, BatchNo, Manu_Date, Manu_ShDate, Exp_Date, Exp_ShDate, Qty,
                                        Exp_Note, Move_Date, Dir)
        SELECT mv.Move_ID, mv.K_Code, mv.A_Code, e.BatchNo,
               CASE WHEN b.BatchNo IS NOT NULL THEN b.Manu_Date ELSE max(e.Manu_Date) END,
               CASE WHEN b.BatchNo IS NOT NULL THEN b.Manu_Shdate ELSE max(e.Manu_Shdate) END,
               CASE WHEN b.BatchNo IS NOT NULL THEN b.Exp_Date ELSE max(e.Exp_Date) END,
               CASE WHEN b.BatchNo IS NOT NULL THEN b.Exp_ShDate ELSE max(e.Exp_ShDate) END,
               sum(e.Qty), string_agg(e.Exp_Note, ' ' ORDER BY e.AutoId), moved, p_dir
        FROM dbo.Tmp_Exp e
        JOIN unnest(tmp_ids, row_ids) map (tmp_id, row_id) ON map.tmp_id = e.Line_Ref
        JOIN dbo.Stock_Move mv ON mv.RowID = map.row_id
        JOIN dbo.KalaId g ON g.K_Code = mv.K_Code AND g.Exp_Flag
        LEFT JOIN dbo.Kala_Batch b ON b.K_Code = mv.K_Code AND b.BatchNo = e.BatchNo
        WHERE e.TmpHeader_id = tmp AND e.Qty > 0
        GROUP BY mv.Move_ID, mv.K_Code, mv.A_Code, e.BatchNo, b.BatchNo, b.Manu_Date, b.Manu_Shdate, b.Exp_Date, b.Exp_ShDate
        ORDER BY mv.Move_ID, e.BatchNo;
    END IF;

    -- Serials (of goods kept by serial); one going out keeps the warranty it came in with
    -- unless the line gives one.
    IF has_s THEN
        INSERT INTO dbo.Stock_Move_Serial (Move_ID, K_Code, A_Code, SerialNu, BWar, EWar, Move_Date, Dir)
        SELECT mv.Move_ID, mv.K_Code, mv.A_Code, s.SerialNu,
               coalesce(nullif(s.BWar, '0000/00/00'), si.BWar, '0000/00/00'),
               coalesce(nullif(s.EWar, '0000/00/00'), si.EWar, '0000/00/00'), moved, p_dir
        FROM dbo.Tmp_Serial s
        JOIN unnest(tmp_ids, row_ids) map (tmp_id, row_id) ON map.tmp_id = s.Line_Ref
        JOIN dbo.Stock_Move mv ON mv.RowID = map.row_id
        JOIN dbo.KalaId g ON g.K_Code = mv.K_Code AND g.Serial_flag
        LEFT JOIN dbo.S_Inventory si ON si.A_Code = mv.A_Code AND si.K_Code = mv.K_Code AND si.SerialNu = s.SerialNu
        WHERE s.TmpHeader_id = tmp
        ORDER BY mv.Move_ID, s.AutoID;
    END IF;
END $$;

-- The rows of stored document Id_Ghabz (Only_Rows: those of them) out of the ledger: the
-- variant rows first, each table in one statement, then the lines.
DROP FUNCTION IF EXISTS dbo._StockDeleteRows(integer);
CREATE OR REPLACE FUNCTION dbo._StockDeleteRows(Id_Ghabz integer, Only_Rows bigint[] DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    moves bigint[] := ARRAY(SELECT m.Move_ID FROM dbo.Stock_Move m
                            WHERE m.Id_Ghabz = _StockDeleteRows.Id_Ghabz
                              AND (_StockDeleteRows.Only_Rows IS NULL OR m.Move_ID = ANY (_StockDeleteRows.Only_Rows)));
BEGIN
    DELETE FROM dbo.Stock_Move_Serial x WHERE x.Move_ID = ANY (moves);
    DELETE FROM dbo.Stock_Move_Exp x WHERE x.Move_ID = ANY (moves);
    DELETE FROM dbo.Stock_Move_MC x WHERE x.Move_ID = ANY (moves);
    DELETE FROM dbo.Stock_Move m WHERE m.Move_ID = ANY (moves);
END $$;

-- Issues temporary document TempId as one warehouse document: Type_ghabz 0 a receipt (its
-- lines come in), 1 a dispatch (they go out), of origin GH_Kind and number NuGhabz, its
-- rows of pool Pool ('V' valued, 'U' a note not yet invoiced, 'N' neutral) and movement
-- kind Move_Kind. GH_Date NULL takes the temporary header's date; HG_ShDate NULL the Solar
-- text of the date. Into_A_Code: every line goes to (or from) that warehouse instead of its
-- own. Check_Stock false leaves out the shortage check of goods, models, colours and
-- batches. Apply_Later: a document that takes its locks late and has no rows per model,
-- batch or serial leaves its stock rows' update, with the goods' locks, to the caller's
-- dbo._StockApplyPending in the same transaction (any other is applied here). The new
-- Id_Ghabz, or the caller's code of the first check that refuses.
DROP FUNCTION IF EXISTS dbo._StockIssue(integer, smallint, smallint, integer, char, varchar, jsonb, timestamp, varchar, text,
                                        varchar, varchar, varchar, varchar, varchar, integer, integer, smallint, varchar,
                                        varchar, boolean);
CREATE OR REPLACE FUNCTION dbo._StockIssue(TempId integer, Type_ghabz smallint, GH_Kind smallint, NuGhabz integer,
                                           Pool char(1), Move_Kind varchar(4), Codes jsonb,
                                           GH_Date timestamp DEFAULT NULL, HG_ShDate varchar(10) DEFAULT NULL,
                                           Note text DEFAULT NULL, Taraf_AccCode varchar(20) DEFAULT NULL,
                                           SenderName varchar(100) DEFAULT NULL, ReceiverName varchar(100) DEFAULT NULL,
                                           User_Code varchar(4) DEFAULT NULL, Doc_Kind varchar(4) DEFAULT NULL,
                                           Doc_Id integer DEFAULT NULL, Doc_No integer DEFAULT NULL,
                                           Ord0 smallint DEFAULT 1, Origin varchar(2) DEFAULT NULL,
                                           Into_A_Code varchar(5) DEFAULT NULL, Check_Stock boolean DEFAULT true,
                                           Apply_Later boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    dir smallint;
    moved timestamp;
    refused integer;
    new_id integer;
BEGIN
    IF _StockIssue.Type_ghabz IS NULL OR _StockIssue.Type_ghabz NOT IN (0, 1)
       OR _StockIssue.Pool IS NULL OR _StockIssue.Pool NOT IN ('V', 'U', 'N')
       OR coalesce(_StockIssue.Move_Kind, '') = '' OR _StockIssue.NuGhabz IS NULL OR _StockIssue.GH_Kind IS NULL THEN
        RAISE EXCEPTION 'a warehouse document needs its type (0 or 1), kind, number, pool (V, U or N) and movement kind'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo._StockTakesDocument(_StockIssue.TempId, _StockIssue.Into_A_Code);
    dir := CASE _StockIssue.Type_ghabz WHEN 0 THEN 1 ELSE -1 END;
    moved := coalesce(_StockIssue.GH_Date, (SELECT h.Tarikh_faktor FROM dbo.TmpHFactor h WHERE h.Id = _StockIssue.TempId),
                      localtimestamp(0)::date::timestamp);

    refused := dbo._StockLockAndCheck(_StockIssue.TempId, dir, _StockIssue.Into_A_Code, moved, NULL, _StockIssue.Codes,
                                      _StockIssue.Check_Stock);
    IF refused IS NOT NULL THEN
        RETURN refused;
    END IF;

    INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items, SenderName, ReceiverName, Note,
                             Taraf_AccCode, User_Code)
    VALUES (_StockIssue.NuGhabz, _StockIssue.Type_ghabz, _StockIssue.GH_Kind, moved,
            coalesce(_StockIssue.HG_ShDate, dbo.pdate(moved)),
            (SELECT count(*) FROM dbo.TmpDFactor d WHERE d.Id = _StockIssue.TempId), _StockIssue.SenderName,
            _StockIssue.ReceiverName, _StockIssue.Note, _StockIssue.Taraf_AccCode, _StockIssue.User_Code)
    RETURNING Id_Ghabz INTO new_id;
    IF _StockIssue.Apply_Later AND current_setting('qx.stock_lock_late', true) = '1'
       AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Model m WHERE m.TmpHeader_id = _StockIssue.TempId AND m.Qty > 0)
       AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Exp e WHERE e.TmpHeader_id = _StockIssue.TempId AND e.Qty > 0)
       AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Serial x WHERE x.TmpHeader_id = _StockIssue.TempId) THEN
        PERFORM set_config('qx.stock_apply_later', '1', true);
    END IF;
    PERFORM dbo._StockWriteLines(new_id, _StockIssue.TempId, dir, _StockIssue.Into_A_Code, moved, _StockIssue.Pool,
                                 _StockIssue.Move_Kind, _StockIssue.Ord0, _StockIssue.Origin, _StockIssue.Doc_Kind,
                                 _StockIssue.Doc_Id, _StockIssue.Doc_No, _StockIssue.Taraf_AccCode);
    PERFORM set_config('qx.stock_apply_later', '', true);
    RETURN new_id;
END $$;

-- Applies the stock rows of the documents this transaction's _StockIssue left to it
-- (Apply_Later): the stock rows' and goods items' locks in their order and the aggregates,
-- then the month-end states they lie under, as the ledger's statement would have. Nothing
-- when none is left.
CREATE OR REPLACE FUNCTION dbo._StockApplyPending()
RETURNS void
LANGUAGE plpgsql
-- As the ledger's statement trigger: the month-end states' invalidation plans for its rows
-- (the aggregates' routine plans generically by itself).
SET plan_cache_mode = auto
AS $$ #variable_conflict use_variable
DECLARE
    docs constant integer[] := string_to_array(nullif(current_setting('qx.stock_pending', true), ''), ',')::integer[];
    rows dbo.Stock_Move[];
BEGIN
    IF docs IS NULL THEN
        RETURN;
    END IF;
    PERFORM set_config('qx.stock_pending', '', true);
    rows := ARRAY(SELECT m FROM dbo.Stock_Move m WHERE m.Id_Ghabz = ANY (docs) ORDER BY m.Move_ID);
    PERFORM set_config('qx.stock_lock_late', '1', true);
    PERFORM dbo._StockMoveApply(rows, '{}');
    PERFORM dbo._CheckpointInvalidate(rows, '{}', true);
END $$;

-- Replaces stored document Id_Ghabz's rows by temporary document TempId's lines: the same
-- header with the new date, Solar date, note and party when given; the rows keep the
-- document's pool, movement kind, opening mark, origin and invoice (Pool and Move_Kind
-- for a document that has no rows left). Pool, Move_Kind and Doc_Kind, Doc_Id, Doc_No,
-- when given, replace the rows' own: an invoice issued on a note not yet invoiced makes
-- the note's rows its valued lines. The shortage checks count what the document holds as
-- available. Id_Ghabz, or the caller's code.
DROP FUNCTION IF EXISTS dbo._StockCorrect(integer, integer, jsonb, timestamp, varchar, text, varchar, boolean, char, varchar,
                                          varchar);
CREATE OR REPLACE FUNCTION dbo._StockCorrect(Id_Ghabz integer, TempId integer, Codes jsonb,
                                             GH_Date timestamp DEFAULT NULL, HG_ShDate varchar(10) DEFAULT NULL,
                                             Note text DEFAULT NULL, Taraf_AccCode varchar(20) DEFAULT NULL,
                                             Check_Stock boolean DEFAULT true, Pool char(1) DEFAULT NULL,
                                             Move_Kind varchar(4) DEFAULT NULL, Into_A_Code varchar(5) DEFAULT NULL,
                                             Doc_Kind varchar(4) DEFAULT NULL, Doc_Id integer DEFAULT NULL,
                                             Doc_No integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h dbo.H_Ghabz;
    r record;
    dir smallint;
    moved timestamp;
    refused integer;
BEGIN
    PERFORM dbo._StockTakesDocument(_StockCorrect.TempId, _StockCorrect.Into_A_Code);
    SELECT * INTO h FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = _StockCorrect.Id_Ghabz FOR UPDATE;
    IF NOT FOUND THEN
        RETURN dbo._StockCode(_StockCorrect.Codes, 'gone');
    END IF;
    SELECT m.Pool, m.Move_Kind, m.Ord0, m.Origin, m.Doc_Kind, m.Doc_Id, m.Doc_No, m.Taraf_AccCode INTO r
    FROM dbo.Stock_Move m WHERE m.Id_Ghabz = h.Id_Ghabz ORDER BY m.Move_ID LIMIT 1;
    IF coalesce(_StockCorrect.Pool, r.Pool) IS NULL OR coalesce(_StockCorrect.Move_Kind, r.Move_Kind) IS NULL THEN
        RAISE EXCEPTION 'warehouse document % has no rows: its correction needs the pool and the movement kind', h.Id_Ghabz
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    dir := CASE h.Type_ghabz WHEN 0 THEN 1 ELSE -1 END;
    moved := coalesce(_StockCorrect.GH_Date, h.GH_Date);

    refused := dbo._StockLockAndCheck(_StockCorrect.TempId, dir, _StockCorrect.Into_A_Code, moved, h.Id_Ghabz,
                                      _StockCorrect.Codes, _StockCorrect.Check_Stock);
    IF refused IS NOT NULL THEN
        RETURN refused;
    END IF;

    PERFORM dbo._StockDeleteRows(h.Id_Ghabz);
    UPDATE dbo.H_Ghabz g
    SET GH_Date = moved,
        HG_ShDate = coalesce(_StockCorrect.HG_ShDate, CASE WHEN _StockCorrect.GH_Date IS NOT NULL THEN dbo.pdate(moved) END,
                             g.HG_ShDate),
        Note = coalesce(_StockCorrect.Note, g.Note), Taraf_AccCode = coalesce(_StockCorrect.Taraf_AccCode, g.Taraf_AccCode),
        Items = (SELECT count(*) FROM dbo.TmpDFactor d WHERE d.Id = _StockCorrect.TempId)
    WHERE g.Id_Ghabz = h.Id_Ghabz;
    PERFORM dbo._StockWriteLines(h.Id_Ghabz, _StockCorrect.TempId, dir, _StockCorrect.Into_A_Code, moved,
                                 coalesce(_StockCorrect.Pool, r.Pool), coalesce(_StockCorrect.Move_Kind, r.Move_Kind),
                                 r.Ord0, r.Origin, coalesce(_StockCorrect.Doc_Kind, r.Doc_Kind),
                                 coalesce(_StockCorrect.Doc_Id, r.Doc_Id), coalesce(_StockCorrect.Doc_No, r.Doc_No),
                                 coalesce(_StockCorrect.Taraf_AccCode, r.Taraf_AccCode, h.Taraf_AccCode));
    RETURN h.Id_Ghabz;
END $$;

-- Deletes stored document Id_Ghabz, its ledger rows and its header; with Only_A_Code and
-- Only_K_Code only the rows of that goods item in that warehouse (one goods item's opening
-- stock out of the opening receipt), the header going with its last row. Deleting a
-- receipt takes its rows out of stock and is checked (Check_Stock false: serials only);
-- deleting a dispatch brings its serials back, which must not be in a warehouse meanwhile.
-- 1, or the caller's code (gone also when the document has no rows of that goods item).
DROP FUNCTION IF EXISTS dbo._StockDelete(integer, jsonb, boolean);
CREATE OR REPLACE FUNCTION dbo._StockDelete(Id_Ghabz integer, Codes jsonb, Check_Stock boolean DEFAULT true,
                                            Only_A_Code varchar(5) DEFAULT NULL, Only_K_Code varchar(15) DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h dbo.H_Ghabz;
    rows_of bigint[];
    refused integer;
BEGIN
    IF (_StockDelete.Only_A_Code IS NULL) <> (_StockDelete.Only_K_Code IS NULL) THEN
        RAISE EXCEPTION 'a part of a warehouse document is named by its warehouse and its goods item'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO h FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = _StockDelete.Id_Ghabz FOR UPDATE;
    IF NOT FOUND THEN
        RETURN dbo._StockCode(_StockDelete.Codes, 'gone');
    END IF;
    IF _StockDelete.Only_K_Code IS NOT NULL THEN
        rows_of := ARRAY(SELECT m.Move_ID FROM dbo.Stock_Move m
                         WHERE m.Id_Ghabz = h.Id_Ghabz AND m.A_Code = _StockDelete.Only_A_Code
                           AND m.K_Code = _StockDelete.Only_K_Code);
        IF cardinality(rows_of) = 0 THEN
            RETURN dbo._StockCode(_StockDelete.Codes, 'gone');
        END IF;
    END IF;
    refused := dbo._StockLockAndCheck(NULL, NULL, NULL, NULL, h.Id_Ghabz, _StockDelete.Codes, _StockDelete.Check_Stock,
                                      rows_of);
    IF refused IS NOT NULL THEN
        RETURN refused;
    END IF;
    PERFORM dbo._StockDeleteRows(h.Id_Ghabz, rows_of);
    IF rows_of IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = h.Id_Ghabz) THEN
        DELETE FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = h.Id_Ghabz;
    ELSE
        UPDATE dbo.H_Ghabz g SET Items = (SELECT count(*) FROM dbo.Stock_Move m WHERE m.Id_Ghabz = h.Id_Ghabz)
        WHERE g.Id_Ghabz = h.Id_Ghabz;
    END IF;
    RETURN 1;
END $$;

-- Copies the lines of stored warehouse document Id_Ghabz, with their model, colour, batch
-- and serial rows, into temporary document TempId as new lines. The copies carry the rows'
-- frozen unit cost as their price, so that correcting the document by the copy keeps every
-- row's value (rows without one carry their document price, or 0), and the row they came
-- from (Src_Move_ID), so that the document written anew keeps their order. The viewer's
-- correction and the opening stock read a stored document back through it. Returns the
-- lines copied.
DROP FUNCTION IF EXISTS dbo._GhabzToTmp(integer, integer, text, text);
CREATE OR REPLACE FUNCTION dbo._GhabzToTmp(Id_Ghabz integer, TempId integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    moves  bigint[];
    lines  bigint[];
    mcs    bigint[];
    models bigint[];
BEGIN
    -- One statement a table (the temporary tables' totals are kept by statement): the row
    -- ids drawn in the rows' order, then the rows written under them.
    moves := ARRAY(SELECT m.Move_ID FROM dbo.Stock_Move m WHERE m.Id_Ghabz = _GhabzToTmp.Id_Ghabz ORDER BY m.Move_ID);
    IF cardinality(moves) = 0 THEN
        RETURN 0;
    END IF;
    lines := ARRAY(SELECT nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')) FROM generate_series(1, cardinality(moves)));
    INSERT INTO dbo.TmpDFactor (RowID, Src_Move_ID, Id, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Takhfif, K_Profit, K_Tax,
                                K_Duty, Hazineh, CtrMojodi, K_Kind, K_Width, K_Height, K_Num, K_Weight)
    SELECT g.Line, r.Move_ID, TempId, r.A_Code, r.K_Code, r.K_Desc, r.K_Qty1, coalesce(r.K_Qty2, 0),
           coalesce(r.Unit_Cost, r.Unit_Price, 0), 0, 0, 0, 0, 0, coalesce(dbo.IsStockControlled(r.A_Code, r.K_Code), false), 'F',
           coalesce(r.K_Width, 0), coalesce(r.K_Height, 0), coalesce(r.K_Num, 0), 0
    FROM unnest(moves, lines) g(Move_ID, Line) JOIN dbo.Stock_Move r ON r.Move_ID = g.Move_ID ORDER BY g.Line;
    mcs := ARRAY(SELECT c.MC_RowID FROM dbo.Stock_Move_MC c WHERE c.Move_ID = ANY (moves) AND c.C_Code IS NULL
                 ORDER BY c.Move_ID, c.MC_RowID);
    IF cardinality(mcs) > 0 THEN
        models := ARRAY(SELECT nextval(pg_get_serial_sequence('dbo.tmp_model', 'autoid')) FROM generate_series(1, cardinality(mcs)));
        INSERT INTO dbo.Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
        SELECT x.AutoId, TempId, g.Line, r.A_Code, r.K_Code, c.M_Code::text, c.Qty
        FROM unnest(mcs, models) x(MC_RowID, AutoId) JOIN dbo.Stock_Move_MC c ON c.MC_RowID = x.MC_RowID
        JOIN unnest(moves, lines) g(Move_ID, Line) ON g.Move_ID = c.Move_ID JOIN dbo.Stock_Move r ON r.Move_ID = c.Move_ID
        ORDER BY x.AutoId;
        INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty)
        SELECT TempId, x.AutoId, r.A_Code, r.K_Code, c.M_Code::text, c.C_Code::text, c.Qty
        FROM unnest(mcs, models) x(MC_RowID, AutoId) JOIN dbo.Stock_Move_MC c ON c.MRowID = x.MC_RowID
        JOIN dbo.Stock_Move r ON r.Move_ID = c.Move_ID
        ORDER BY x.AutoId, c.MC_RowID;
    END IF;
    INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date,
                             Exp_ShDate, Qty, Exp_Note)
    SELECT TempId, g.Line, r.A_Code, r.K_Code, e.BatchNo, e.Manu_Date, e.Manu_ShDate, e.Exp_Date, e.Exp_ShDate, e.Qty, e.Exp_Note
    FROM unnest(moves, lines) g(Move_ID, Line) JOIN dbo.Stock_Move r ON r.Move_ID = g.Move_ID
    JOIN dbo.Stock_Move_Exp e ON e.Move_ID = g.Move_ID
    ORDER BY g.Line, e.Exp_RowID;
    INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
    SELECT TempId, g.Line, r.A_Code, r.K_Code, s.SerialNu, s.BWar, s.EWar
    FROM unnest(moves, lines) g(Move_ID, Line) JOIN dbo.Stock_Move r ON r.Move_ID = g.Move_ID
    JOIN dbo.Stock_Move_Serial s ON s.Move_ID = g.Move_ID
    ORDER BY g.Line, s.S_RowID;
    RETURN cardinality(moves);
END $$;
