-- Fiscal-year database: the line tables of warehouse documents as the screens and reports
-- read them, over the movement ledger (dbo.Stock_Move and its rows per model and colour,
-- batch and serial). Receipt lines are the rows into a warehouse (Dir 1), dispatch lines
-- the rows out of one (Dir -1); a sub-row names its document (ID_Resid / ID_Havaleh, the
-- H_Ghabz key) and its line (Resid_RowID / Havaleh_RowID, the line's RowID).

CREATE OR REPLACE VIEW dbo.D_Resid AS
SELECT m.RowID, m.Id_Ghabz AS Id_Resid, m.A_Code, m.K_Code, m.K_Qty1, m.K_Qty2, m.K_Width, m.K_Height, m.K_Num,
       m.K_Desc, m.Move_ID
FROM dbo.Stock_Move m WHERE m.Dir = 1;

CREATE OR REPLACE VIEW dbo.D_Havaleh AS
SELECT m.RowID, m.Id_Ghabz AS Id_Havaleh, m.A_Code, m.K_Code, m.K_Qty1, m.K_Qty2, m.K_Width, m.K_Height, m.K_Num,
       m.K_Desc, m.Move_ID
FROM dbo.Stock_Move m WHERE m.Dir = -1;

-- Model rows: one per model of a line, also for a model with colours.
CREATE OR REPLACE VIEW dbo.M_Resid AS
SELECT x.MC_RowID AS RowID, m.Id_Ghabz AS ID_Resid, m.RowID AS Resid_RowID, x.A_Code, x.K_Code, x.M_Code, x.Qty
FROM dbo.Stock_Move_MC x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = 1 AND x.C_Code IS NULL;

CREATE OR REPLACE VIEW dbo.M_Havaleh AS
SELECT x.MC_RowID AS RowID, m.Id_Ghabz AS ID_Havaleh, m.RowID AS Havaleh_RowID, x.A_Code, x.K_Code, x.M_Code, x.Qty
FROM dbo.Stock_Move_MC x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = -1 AND x.C_Code IS NULL;

-- Colour rows: each names its model row.
CREATE OR REPLACE VIEW dbo.C_Resid AS
SELECT x.MC_RowID AS RowID, x.MRowID AS MResid_RowID, m.Id_Ghabz AS ID_Resid, m.RowID AS Resid_RowID, x.A_Code,
       x.K_Code, x.M_Code, x.C_Code, x.Qty
FROM dbo.Stock_Move_MC x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = 1 AND x.C_Code IS NOT NULL;

CREATE OR REPLACE VIEW dbo.C_Havaleh AS
SELECT x.MC_RowID AS RowID, x.MRowID AS MHavaleh_RowID, m.Id_Ghabz AS ID_Havaleh, m.RowID AS Havaleh_RowID, x.A_Code,
       x.K_Code, x.M_Code, x.C_Code, x.Qty
FROM dbo.Stock_Move_MC x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = -1 AND x.C_Code IS NOT NULL;

CREATE OR REPLACE VIEW dbo.Exp_Resid AS
SELECT x.Exp_RowID AS RowID, m.Id_Ghabz AS ID_Resid, m.RowID AS Resid_RowID, x.A_Code, x.K_Code, x.BatchNo,
       x.Manu_Date, x.Manu_ShDate, x.Exp_Date, x.Exp_ShDate, x.Qty, x.Exp_Note
FROM dbo.Stock_Move_Exp x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = 1;

CREATE OR REPLACE VIEW dbo.Exp_Havaleh AS
SELECT x.Exp_RowID AS RowID, m.Id_Ghabz AS ID_Havaleh, m.RowID AS Havaleh_RowID, x.A_Code, x.K_Code, x.BatchNo,
       x.Manu_Date, x.Manu_ShDate, x.Exp_Date, x.Exp_ShDate, x.Qty, x.Exp_Note
FROM dbo.Stock_Move_Exp x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = -1;

CREATE OR REPLACE VIEW dbo.S_Resid AS
SELECT x.S_RowID AS RowID, m.Id_Ghabz AS ID_Resid, m.RowID AS Resid_RowID, x.A_Code, x.K_Code, x.SerialNu, x.BWar,
       x.EWar
FROM dbo.Stock_Move_Serial x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = 1;

CREATE OR REPLACE VIEW dbo.S_Havaleh AS
SELECT x.S_RowID AS RowID, m.Id_Ghabz AS ID_Havaleh, m.RowID AS Havaleh_RowID, x.A_Code, x.K_Code, x.SerialNu, x.BWar,
       x.EWar
FROM dbo.Stock_Move_Serial x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = -1;

-- The stock the database keeps from the ledger. Statement triggers on Stock_Move and its
-- rows per model and colour, batch and serial group the rows a statement inserted, deleted
-- or changed and write each aggregate table once per statement:
--   Inventory   Mojodi (every pool), Receive_Fa / Exit_Fa (the quantities received and
--               issued, opening rows included, so Mojodi = Receive_Fa - Exit_Fa),
--               BYearMojodi / BYearArzesh (the opening rows, Ord0 0: their quantity and
--               unit value), L_P_Kharid /
--               L_P_Forosh (the document price of the last valued purchase / sale)
--   KalaId      All_Inventory = RealInventory (every pool), FixInventory (pool V), the
--               counters Q_* by movement kind (retail folded into the sales and returns)
--   Model_Inventory (Mojodi, Receive_M, Exit_M), Color_Model_Inventory, Exp_Inventory
--               (the batch's dates from Kala_Batch), rows made as needed
--   S_Inventory 1 while the serial is in the warehouse, 0 after it left; Kala_Batch and
--               Kala_Serial, which hold a batch's dates and a serial's goods item while the
--               ledger has rows of them
-- The writers (068_stock_writer.sql) hold the goods' and the stock rows' locks when they
-- fire these (or leave them to the ledger's routine, which takes them in their order); a quantity, goods item, warehouse, direction or date of a ledger row never
-- changes (a correction deletes the rows and writes them anew).

-- The routines are plpgsql, whose statement plans a session keeps (an SQL function's are
-- made again at every statement that fires them), planned generically (a few rows each, by
-- key); a sub-row table's routine is not called for a statement that wrote none of its rows.
-- The triggers themselves plan as the session does; the month-end states' invalidation they
-- call plans generically as well (06B_warehouse_checkpoints.sql).
--
-- The ledger's routine also holds its rows to their parents, once per statement: every
-- stock row (Inventory) the rows name is reached by its update (which holds it to the
-- commit), and the warehouse documents (H_Ghabz) and party accounts (Accounting_Code) they
-- name take a key share in one statement each; the parents' own triggers below refuse to
-- go while ledger rows name them. A name without its parent is refused as a foreign key
-- would refuse it (foreign_key_violation).
CREATE OR REPLACE FUNCTION dbo._StockMoveApply(added dbo.Stock_Move[], removed dbo.Stock_Move[])
RETURNS void
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    reached integer;
    docs integer[];
    accs varchar(20)[];
    a varchar(5);
    k varchar(15);
    late constant boolean := current_setting('qx.stock_lock_late', true) = '1';
BEGIN
    -- A writer that left its locks to this statement (_StockLockAndCheck): the stock rows,
    -- then the goods items below, each in key order, as the writers take them.
    IF late THEN
        PERFORM set_config('qx.stock_lock_late', '', true);
        PERFORM 1 FROM dbo.Inventory i
        WHERE (i.A_Code, i.K_Code) IN (SELECT x.A_Code, x.K_Code FROM unnest(added) x)
        ORDER BY i.A_Code, i.K_Code FOR NO KEY UPDATE OF i;
    END IF;
    WITH r AS (
        SELECT x.*, 1 AS s FROM unnest(added) x
        UNION ALL
        SELECT x.*, -1 FROM unnest(removed) x
    ), d AS (
        SELECT r.A_Code, r.K_Code, sum(r.s * r.Dir * r.K_Qty1) AS q,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Dir = 1), 0) AS q_in,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Dir = -1), 0) AS q_out,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Ord0 = 0 AND r.Dir = 1), 0) AS by_q,
               coalesce(sum(r.s * round(r.K_Qty1 * coalesce(r.Unit_Cost, 0), 4)) FILTER (WHERE r.Ord0 = 0 AND r.Dir = 1), 0) AS by_v,
               bool_or(r.Pool = 'V' AND r.Move_Kind = 'KH') AS kh, bool_or(r.Pool = 'V' AND r.Move_Kind IN ('FO', 'RAV')) AS fo
        FROM r GROUP BY r.A_Code, r.K_Code
    )
    UPDATE dbo.Inventory i
    SET Mojodi = i.Mojodi + d.q, Receive_Fa = i.Receive_Fa + d.q_in, Exit_Fa = i.Exit_Fa + d.q_out,
        BYearMojodi = i.BYearMojodi + d.by_q,
        BYearArzesh = CASE WHEN d.by_q = 0 AND d.by_v = 0 THEN i.BYearArzesh ELSE coalesce(
                          (SELECT round(sum(m.K_Qty1 * coalesce(m.Unit_Cost, 0)) / nullif(sum(m.K_Qty1), 0), 4)
                           FROM dbo.Stock_Move m
                           WHERE m.K_Code = d.K_Code AND m.A_Code = d.A_Code AND m.Ord0 = 0 AND m.Dir = 1), 0) END,
        L_P_Kharid = coalesce(CASE WHEN d.kh THEN
                         (SELECT m.Unit_Price FROM dbo.Stock_Move m
                          WHERE m.K_Code = d.K_Code AND m.A_Code = d.A_Code AND m.Pool = 'V' AND m.Move_Kind = 'KH'
                            AND m.Origin IS DISTINCT FROM 'ST'
                          ORDER BY m.Move_Date DESC, m.Ord0 DESC, m.Move_ID DESC LIMIT 1) END, i.L_P_Kharid),
        L_P_Forosh = coalesce(CASE WHEN d.fo THEN
                         (SELECT m.Unit_Price FROM dbo.Stock_Move m
                          WHERE m.K_Code = d.K_Code AND m.A_Code = d.A_Code AND m.Pool = 'V' AND m.Move_Kind IN ('FO', 'RAV')
                          ORDER BY m.Move_Date DESC, m.Ord0 DESC, m.Move_ID DESC LIMIT 1) END, i.L_P_Forosh)
    FROM d
    WHERE i.A_Code = d.A_Code AND i.K_Code = d.K_Code;
    GET DIAGNOSTICS reached = ROW_COUNT;
    IF reached < cardinality(added) + cardinality(removed) THEN
        SELECT g.A_Code, g.K_Code INTO a, k
        FROM (SELECT x.A_Code, x.K_Code FROM unnest(added) x UNION SELECT x.A_Code, x.K_Code FROM unnest(removed) x) g
        WHERE NOT EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = g.A_Code AND i.K_Code = g.K_Code)
        LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'a ledger row of goods item % names warehouse %, which holds no stock row of it', k, a
                USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    docs := ARRAY(SELECT DISTINCT x.Id_Ghabz FROM unnest(added) x);
    IF cardinality(docs) > 0
       AND (SELECT count(*) FROM (SELECT 1 FROM dbo.H_Ghabz h WHERE h.Id_Ghabz = ANY (docs) FOR KEY SHARE) s) < cardinality(docs) THEN
        RAISE EXCEPTION 'a ledger row names warehouse document %, which does not exist',
            (SELECT min(x) FROM unnest(docs) x WHERE NOT EXISTS (SELECT 1 FROM dbo.H_Ghabz h WHERE h.Id_Ghabz = x))
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    accs := ARRAY(SELECT DISTINCT x.Taraf_AccCode FROM unnest(added) x WHERE x.Taraf_AccCode IS NOT NULL);
    IF cardinality(accs) > 0
       AND (SELECT count(*) FROM (SELECT 1 FROM dbo.Accounting_Code c WHERE c.Acc_Code = ANY (accs) FOR KEY SHARE) s) < cardinality(accs) THEN
        RAISE EXCEPTION 'a ledger row names party account %, which does not exist',
            (SELECT min(x) FROM unnest(accs) x WHERE NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.Acc_Code = x))
            USING ERRCODE = 'foreign_key_violation';
    END IF;

    IF late THEN
        PERFORM 1 FROM dbo.KalaId g
        WHERE g.K_Code IN (SELECT x.K_Code FROM unnest(added) x)
        ORDER BY g.K_Code FOR NO KEY UPDATE OF g;
    END IF;
    WITH r AS (
        SELECT x.*, 1 AS s FROM unnest(added) x
        UNION ALL
        SELECT x.*, -1 FROM unnest(removed) x
    ), d AS (
        SELECT r.K_Code, sum(r.s * r.Dir * r.K_Qty1) AS q,
               coalesce(sum(r.s * r.Dir * r.K_Qty1) FILTER (WHERE r.Pool = 'V'), 0) AS fix,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Move_Kind = 'KH'), 0) AS kh,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Move_Kind IN ('BFO', 'RAVB')), 0) AS bfo,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Move_Kind = 'BYM'), 0) AS bym,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Move_Kind = 'MFR'), 0) AS mfr,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Move_Kind IN ('FO', 'RAV')), 0) AS fo,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Move_Kind = 'BKH'), 0) AS bkh,
               coalesce(sum(r.s * r.K_Qty1) FILTER (WHERE r.Move_Kind = 'MFH'), 0) AS mfh
        FROM r GROUP BY r.K_Code
    )
    UPDATE dbo.KalaId k
    SET All_Inventory = k.All_Inventory + d.q, RealInventory = k.RealInventory + d.q, FixInventory = k.FixInventory + d.fix,
        Q_KH = k.Q_KH + d.kh, Q_BFO = k.Q_BFO + d.bfo, Q_BYM = k.Q_BYM + d.bym, Q_ManF_R = k.Q_ManF_R + d.mfr,
        Q_FO = k.Q_FO + d.fo, Q_BKH = k.Q_BKH + d.bkh, Q_ManF_H = k.Q_ManF_H + d.mfh
    FROM d
    WHERE k.K_Code = d.K_Code;
END $$;

CREATE OR REPLACE FUNCTION dbo._StockMoveMCApply(added dbo.Stock_Move_MC[], removed dbo.Stock_Move_MC[])
RETURNS void
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
BEGIN
    -- Model rows; a colour row's model gets its stock row too, so that the colour's can hang on it.
    WITH r AS (
        SELECT x.*, 1 AS s FROM unnest(added) x
        UNION ALL
        SELECT x.*, -1 FROM unnest(removed) x
    )
    INSERT INTO dbo.Model_Inventory AS t (A_Code, K_Code, M_Code, Mojodi, Receive_M, Exit_M)
    SELECT r.A_Code, r.K_Code, r.M_Code,
           coalesce(sum(r.s * r.Dir * r.Qty) FILTER (WHERE r.C_Code IS NULL), 0),
           coalesce(sum(r.s * r.Qty) FILTER (WHERE r.C_Code IS NULL AND r.Dir = 1), 0),
           coalesce(sum(r.s * r.Qty) FILTER (WHERE r.C_Code IS NULL AND r.Dir = -1), 0)
    FROM r GROUP BY r.A_Code, r.K_Code, r.M_Code
    ON CONFLICT (A_Code, K_Code, M_Code) DO UPDATE
    SET Mojodi = t.Mojodi + EXCLUDED.Mojodi, Receive_M = t.Receive_M + EXCLUDED.Receive_M, Exit_M = t.Exit_M + EXCLUDED.Exit_M
    WHERE EXCLUDED.Mojodi <> 0 OR EXCLUDED.Receive_M <> 0 OR EXCLUDED.Exit_M <> 0;

    WITH r AS (
        SELECT x.*, 1 AS s FROM unnest(added) x
        UNION ALL
        SELECT x.*, -1 FROM unnest(removed) x
    )
    INSERT INTO dbo.Color_Model_Inventory AS t (A_Code, K_Code, M_Code, C_Code, Mojodi)
    SELECT r.A_Code, r.K_Code, r.M_Code, r.C_Code, sum(r.s * r.Dir * r.Qty)
    FROM r WHERE r.C_Code IS NOT NULL
    GROUP BY r.A_Code, r.K_Code, r.M_Code, r.C_Code
    ON CONFLICT (A_Code, K_Code, M_Code, C_Code) DO UPDATE SET Mojodi = t.Mojodi + EXCLUDED.Mojodi;
END $$;

CREATE OR REPLACE FUNCTION dbo._StockMoveExpApply(added dbo.Stock_Move_Exp[], removed dbo.Stock_Move_Exp[])
RETURNS void
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
BEGIN
    -- A batch first met takes the dates of its first row (an incoming one before an outgoing one).
    INSERT INTO dbo.Kala_Batch (K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate)
    SELECT DISTINCT ON (x.K_Code, x.BatchNo) x.K_Code, x.BatchNo, x.Manu_Date, x.Manu_ShDate, x.Exp_Date, x.Exp_ShDate
    FROM unnest(added) x
    ORDER BY x.K_Code, x.BatchNo, x.Dir DESC, x.Exp_RowID
    ON CONFLICT (K_Code, BatchNo) DO NOTHING;

    WITH r AS (
        SELECT x.A_Code, x.K_Code, x.BatchNo, x.Dir * x.Qty AS q FROM unnest(added) x
        UNION ALL
        SELECT x.A_Code, x.K_Code, x.BatchNo, -x.Dir * x.Qty FROM unnest(removed) x
    )
    INSERT INTO dbo.Exp_Inventory AS t (A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Mojodi)
    SELECT r.A_Code, r.K_Code, r.BatchNo, b.Manu_Date, b.Manu_Shdate, b.Exp_Date, b.Exp_ShDate, sum(r.q)
    FROM r LEFT JOIN dbo.Kala_Batch b ON b.K_Code = r.K_Code AND b.BatchNo = r.BatchNo
    GROUP BY r.A_Code, r.K_Code, r.BatchNo, b.Manu_Date, b.Manu_Shdate, b.Exp_Date, b.Exp_ShDate
    ON CONFLICT (A_Code, K_Code, BatchNo) DO UPDATE
    SET Mojodi = t.Mojodi + EXCLUDED.Mojodi,
        Manu_Date = coalesce(EXCLUDED.Manu_Date, t.Manu_Date), Manu_Shdate = coalesce(EXCLUDED.Manu_Shdate, t.Manu_Shdate),
        Exp_Date = coalesce(EXCLUDED.Exp_Date, t.Exp_Date), Exp_ShDate = coalesce(EXCLUDED.Exp_ShDate, t.Exp_ShDate);

    -- A batch whose rows are all gone leaves no stock row and no dates behind.
    DELETE FROM dbo.Exp_Inventory e
    USING (SELECT DISTINCT x.A_Code, x.K_Code, x.BatchNo FROM unnest(removed) x) g
    WHERE e.A_Code = g.A_Code AND e.K_Code = g.K_Code AND e.BatchNo = g.BatchNo AND e.Mojodi = 0
      AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_Exp x
                      WHERE x.K_Code = g.K_Code AND x.A_Code = g.A_Code AND x.BatchNo = g.BatchNo);
    DELETE FROM dbo.Kala_Batch b
    USING (SELECT DISTINCT x.K_Code, x.BatchNo FROM unnest(removed) x) g
    WHERE b.K_Code = g.K_Code AND b.BatchNo = g.BatchNo
      AND NOT EXISTS (SELECT 1 FROM dbo.Exp_Inventory e WHERE e.K_Code = g.K_Code AND e.BatchNo = g.BatchNo)
      AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_Exp x WHERE x.K_Code = g.K_Code AND x.BatchNo = g.BatchNo);
END $$;

CREATE OR REPLACE FUNCTION dbo._StockMoveSerialApply(added dbo.Stock_Move_Serial[], removed dbo.Stock_Move_Serial[])
RETURNS void
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
BEGIN
    INSERT INTO dbo.Kala_Serial (SerialNu, K_Code, BWar, EWar)
    SELECT DISTINCT ON (x.SerialNu) x.SerialNu, x.K_Code, x.BWar, x.EWar
    FROM unnest(added) x
    ORDER BY x.SerialNu, x.Dir DESC, x.S_RowID
    ON CONFLICT (SerialNu) DO NOTHING;

    -- Each serial a statement touched, in each warehouse: 1 while its rows there leave it
    -- in, else 0; the warranty of its last incoming row.
    WITH g AS (
        SELECT x.A_Code, x.K_Code, x.SerialNu FROM unnest(added) x
        UNION
        SELECT x.A_Code, x.K_Code, x.SerialNu FROM unnest(removed) x
    )
    INSERT INTO dbo.S_Inventory AS t (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar)
    SELECT g.A_Code, g.K_Code, g.SerialNu, CASE WHEN l.n > 0 THEN 1 ELSE 0 END, l.bwar, l.ewar
    FROM g
    CROSS JOIN LATERAL (
        SELECT sum(x.Dir) AS n,
               (array_agg(x.BWar ORDER BY x.Dir DESC, x.Move_Date DESC, x.S_RowID DESC))[1] AS bwar,
               (array_agg(x.EWar ORDER BY x.Dir DESC, x.Move_Date DESC, x.S_RowID DESC))[1] AS ewar
        FROM dbo.Stock_Move_Serial x
        WHERE x.K_Code = g.K_Code AND x.A_Code = g.A_Code AND x.SerialNu = g.SerialNu) l
    WHERE l.n IS NOT NULL
    ON CONFLICT (A_Code, K_Code, SerialNu) DO UPDATE SET Mojodi = EXCLUDED.Mojodi, BWar = EXCLUDED.BWar, EWar = EXCLUDED.EWar;

    DELETE FROM dbo.S_Inventory s
    USING (SELECT DISTINCT x.A_Code, x.K_Code, x.SerialNu FROM unnest(removed) x) g
    WHERE s.A_Code = g.A_Code AND s.K_Code = g.K_Code AND s.SerialNu = g.SerialNu
      AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_Serial x
                      WHERE x.K_Code = g.K_Code AND x.A_Code = g.A_Code AND x.SerialNu = g.SerialNu);
    DELETE FROM dbo.Kala_Serial k
    USING (SELECT DISTINCT x.SerialNu FROM unnest(removed) x) g
    WHERE k.SerialNu = g.SerialNu AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_Serial x WHERE x.SerialNu = g.SerialNu);
END $$;

-- The statement triggers: one function per table, written alike for the four (the
-- transition tables named new_rows and old_rows), each handing its rows to its routine.
-- The ledger's own also hands them to the month-end states' invalidation
-- (06B_warehouse_checkpoints.sql): an update is a revaluation, which moves no quantity.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('Stock_Move', 'dbo._StockMoveApply', 'dbo._CheckpointInvalidate'),
                                   ('Stock_Move_MC', 'dbo._StockMoveMCApply', NULL),
                                   ('Stock_Move_Exp', 'dbo._StockMoveExpApply', NULL),
                                   ('Stock_Move_Serial', 'dbo._StockMoveSerialApply', NULL))
                      x (tab, apply, also) LOOP
        EXECUTE format($f$
            CREATE OR REPLACE FUNCTION dbo._%1$s_Kept()
            RETURNS trigger
            LANGUAGE plpgsql
            SET plan_cache_mode = auto
            AS $b$ #variable_conflict use_variable
            DECLARE
                added dbo.%1$s[] := '{}';
                removed dbo.%1$s[] := '{}';
            BEGIN
                IF TG_OP <> 'DELETE' THEN
                    added := ARRAY(SELECT n::dbo.%1$s FROM new_rows n);
                END IF;
                IF TG_OP <> 'INSERT' THEN
                    removed := ARRAY(SELECT o::dbo.%1$s FROM old_rows o);
                END IF;
                IF cardinality(added) = 0 AND cardinality(removed) = 0 AND %4$L <> 'Stock_Move' THEN
                    RETURN NULL;
                END IF;
                %5$s
                PERFORM %2$s(added, removed);
                %3$s
                RETURN NULL;
            END $b$;$f$, t.tab, t.apply,
            CASE WHEN t.also IS NOT NULL THEN format('PERFORM %s(added, removed, TG_OP <> ''UPDATE'');', t.also) ELSE '' END,
            t.tab,
            -- A new document's rows that its writer leaves to the caller (dbo._StockIssue's
            -- Apply_Later, dbo._StockApplyPending): only their documents are kept.
            CASE WHEN t.tab = 'Stock_Move' THEN
                $p$IF TG_OP = 'INSERT' AND current_setting('qx.stock_apply_later', true) = '1' THEN
                    PERFORM set_config('qx.stock_apply_later', '', true), set_config('qx.stock_lock_late', '', true),
                            set_config('qx.stock_pending',
                                       concat_ws(',', nullif(current_setting('qx.stock_pending', true), ''),
                                                 (SELECT string_agg(DISTINCT x.Id_Ghabz::text, ',') FROM unnest(added) x)),
                                       true);
                    RETURN NULL;
                END IF;$p$
            ELSE '' END);
    END LOOP;
END $$;

-- What a ledger row is never changed in: only the pool, the valuation date, the kind, the
-- prices and costs and the document it belongs to move (an invoice issued on a note).
CREATE OR REPLACE FUNCTION dbo._Stock_Move_Fixed()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF (NEW.K_Code, NEW.A_Code, NEW.Dir, NEW.K_Qty1, NEW.Move_Date, NEW.Id_Ghabz)
       IS DISTINCT FROM (OLD.K_Code, OLD.A_Code, OLD.Dir, OLD.K_Qty1, OLD.Move_Date, OLD.Id_Ghabz) THEN
        RAISE EXCEPTION 'a ledger row keeps its goods item, warehouse, direction, quantity, date and document'
            USING HINT = 'a correction deletes the rows and writes them anew';
    END IF;
    RETURN NEW;
END $$;

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['Stock_Move', 'Stock_Move_MC', 'Stock_Move_Exp', 'Stock_Move_Serial'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS %1$s_Ins ON dbo.%1$s', t);
        EXECUTE format('DROP TRIGGER IF EXISTS %1$s_Del ON dbo.%1$s', t);
        EXECUTE format('DROP TRIGGER IF EXISTS %1$s_Upd ON dbo.%1$s', t);
        EXECUTE format('CREATE TRIGGER %1$s_Ins AFTER INSERT ON dbo.%1$s REFERENCING NEW TABLE AS new_rows '
                       'FOR EACH STATEMENT EXECUTE FUNCTION dbo._%1$s_Kept()', t);
        EXECUTE format('CREATE TRIGGER %1$s_Del AFTER DELETE ON dbo.%1$s REFERENCING OLD TABLE AS old_rows '
                       'FOR EACH STATEMENT EXECUTE FUNCTION dbo._%1$s_Kept()', t);
        EXECUTE format('CREATE TRIGGER %1$s_Upd AFTER UPDATE ON dbo.%1$s REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows '
                       'FOR EACH STATEMENT EXECUTE FUNCTION dbo._%1$s_Kept()', t);
    END LOOP;
END $$;
DROP TRIGGER IF EXISTS Stock_Move_Fixed ON dbo.Stock_Move;
CREATE TRIGGER Stock_Move_Fixed BEFORE UPDATE ON dbo.Stock_Move FOR EACH ROW EXECUTE FUNCTION dbo._Stock_Move_Fixed();

-- A stock row, warehouse document or party account that ledger rows name stays, and keeps
-- its key: the deleters refuse on foreign_key_violation as they did on the foreign keys. A
-- writer holds the stock row it writes (its lock, then the ledger routine's update) and the
-- document's and the account's key share to its commit, so a deletion waits for it and
-- then finds its rows.
CREATE OR REPLACE FUNCTION dbo._LedgerParentMoved()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    named boolean;
BEGIN
    IF TG_TABLE_NAME = 'inventory' THEN
        named := (TG_OP = 'DELETE' OR (NEW.A_Code, NEW.K_Code) IS DISTINCT FROM (OLD.A_Code, OLD.K_Code))
                 AND EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.K_Code = OLD.K_Code AND m.A_Code = OLD.A_Code);
    ELSIF TG_TABLE_NAME = 'h_ghabz' THEN
        named := (TG_OP = 'DELETE' OR NEW.Id_Ghabz IS DISTINCT FROM OLD.Id_Ghabz)
                 AND EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = OLD.Id_Ghabz);
    ELSE
        named := (TG_OP = 'DELETE' OR NEW.Acc_Code IS DISTINCT FROM OLD.Acc_Code)
                 AND EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Taraf_AccCode = OLD.Acc_Code);
    END IF;
    IF named THEN
        RAISE EXCEPTION 'a row of % that ledger rows name cannot go or change its key', TG_TABLE_NAME
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

DROP TRIGGER IF EXISTS Inventory_Moved ON dbo.Inventory;
CREATE TRIGGER Inventory_Moved BEFORE DELETE OR UPDATE OF A_Code, K_Code ON dbo.Inventory
    FOR EACH ROW EXECUTE FUNCTION dbo._LedgerParentMoved();
DROP TRIGGER IF EXISTS H_Ghabz_Moved ON dbo.H_Ghabz;
CREATE TRIGGER H_Ghabz_Moved BEFORE DELETE OR UPDATE OF Id_Ghabz ON dbo.H_Ghabz
    FOR EACH ROW EXECUTE FUNCTION dbo._LedgerParentMoved();
DROP TRIGGER IF EXISTS Accounting_Code_Moved ON dbo.Accounting_Code;
CREATE TRIGGER Accounting_Code_Moved BEFORE DELETE OR UPDATE OF Acc_Code ON dbo.Accounting_Code
    FOR EACH ROW EXECUTE FUNCTION dbo._LedgerParentMoved();
