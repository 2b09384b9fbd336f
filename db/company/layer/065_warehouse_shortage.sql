-- Fiscal-year database: the one shortage core behind every shortage function. It tells,
-- for one dimension of stock (K goods in a warehouse, M a model, C a colour of a model, E
-- an expiry batch, S a serial), what a document would leave: the temporary document's
-- lines (the new effect) in place of a stored document's ledger rows (the old effect).
-- The issue, correction and deletion procedures call it to decide (OnlyShort: the rows
-- that refuse), and the named functions the shortage list shows are thin wrappers over it,
-- so that what refuses a document and what the list shows are the same rows.
--
-- Stored documents are named by kind and number: 'H' a dispatch note, 'R' and
-- 'ResidAnbar' a receipt (H_Ghabz by Type_ghabz 1 / 0 and NuGhabz); 'FO', 'KH', 'BFO',
-- 'BKH', 'FZ' an invoice or a consumption document (the ledger rows whose Doc_Kind is that
-- kind and Doc_No the number).

-- Whether stock of a goods item in a warehouse is controlled, as a set the shortage core
-- joins: the company's own goods (provider kind 'I') held by the warehouse (an Inventory
-- row) where the warehouse or the goods item asks for control. An outside supplier's
-- goods never is. dbo.IsStockControlled reads the same rule for one pair.
CREATE OR REPLACE VIEW dbo.V_StockControl AS
SELECT i.A_Code, i.K_Code, coalesce(k.K_ProviderKind = 'I' AND (a.CtrlMojodi OR k.CtrMojodi), false) AS Controlled
FROM dbo.Inventory i
JOIN dbo.AnbarID a ON a.A_Code = i.A_Code
JOIN dbo.KalaId k ON k.K_Code = i.K_Code;

-- The three sides of a shortage in one shape per dimension (Dim), so that one statement
-- serves all five: the keys a dimension does not have are 0 or ''. A reader names its
-- dimension and the other branches are not read.
--   V_StockLevel   the stock now (the aggregate tables)
--   V_StockMoveDim the ledger's rows, signed (+ into the warehouse, - out of it)
--   V_TmpStockLine the temporary documents' lines and their sub-rows; a sub-row counts
--                  once it is attached to its line (a colour row: to a model row of a line)
CREATE OR REPLACE VIEW dbo.V_StockLevel AS
SELECT 'K'::char(1) AS Dim, i.A_Code, i.K_Code, 0 AS M_Code, 0 AS C_Code, ''::varchar(50) AS BatchNo,
       ''::varchar(50) AS SerialNu, i.Mojodi, NULL::timestamp AS Exp_Date, NULL::varchar(10) AS Exp_ShDate,
       NULL::varchar(10) AS BWar, NULL::varchar(10) AS EWar
FROM dbo.Inventory i
UNION ALL
SELECT 'M', m.A_Code, m.K_Code, m.M_Code, 0, '', '', m.Mojodi, NULL, NULL, NULL, NULL FROM dbo.Model_Inventory m
UNION ALL
SELECT 'C', c.A_Code, c.K_Code, c.M_Code, c.C_Code, '', '', c.Mojodi, NULL, NULL, NULL, NULL FROM dbo.Color_Model_Inventory c
UNION ALL
SELECT 'E', e.A_Code, e.K_Code, 0, 0, e.BatchNo, '', e.Mojodi, e.Exp_Date, e.Exp_ShDate, NULL, NULL FROM dbo.Exp_Inventory e
UNION ALL
SELECT 'S', s.A_Code, s.K_Code, 0, 0, '', s.SerialNu, s.Mojodi, NULL, NULL, s.BWar, s.EWar FROM dbo.S_Inventory s;

CREATE OR REPLACE VIEW dbo.V_StockMoveDim AS
SELECT 'K'::char(1) AS Dim, m.Move_ID, m.A_Code, m.K_Code, 0 AS M_Code, 0 AS C_Code, ''::varchar(50) AS BatchNo,
       ''::varchar(50) AS SerialNu, m.Move_Date, (m.Dir * m.K_Qty1)::numeric(19,4) AS Qty,
       NULL::timestamp AS Exp_Date, NULL::varchar(10) AS Exp_ShDate, NULL::varchar(10) AS BWar, NULL::varchar(10) AS EWar
FROM dbo.Stock_Move m
UNION ALL
SELECT 'M', x.Move_ID, x.A_Code, x.K_Code, x.M_Code, 0, '', '', x.Move_Date, x.Dir * x.Qty, NULL, NULL, NULL, NULL
FROM dbo.Stock_Move_MC x WHERE x.C_Code IS NULL
UNION ALL
SELECT 'C', x.Move_ID, x.A_Code, x.K_Code, x.M_Code, x.C_Code, '', '', x.Move_Date, x.Dir * x.Qty, NULL, NULL, NULL, NULL
FROM dbo.Stock_Move_MC x WHERE x.C_Code IS NOT NULL
UNION ALL
SELECT 'E', x.Move_ID, x.A_Code, x.K_Code, 0, 0, x.BatchNo, '', x.Move_Date, x.Dir * x.Qty, x.Exp_Date, x.Exp_ShDate,
       NULL, NULL
FROM dbo.Stock_Move_Exp x
UNION ALL
SELECT 'S', x.Move_ID, x.A_Code, x.K_Code, 0, 0, '', x.SerialNu, x.Move_Date, x.Dir, NULL, NULL, x.BWar, x.EWar
FROM dbo.Stock_Move_Serial x;

CREATE OR REPLACE VIEW dbo.V_TmpStockLine AS
SELECT 'K'::char(1) AS Dim, d.Id AS Tmp_Id, d.A_Code, d.K_Code, 0 AS M_Code, 0 AS C_Code, ''::varchar(50) AS BatchNo,
       ''::varchar(50) AS SerialNu, d.K_Qty1 AS Qty, NULL::timestamp AS Exp_Date, NULL::varchar(10) AS Exp_ShDate,
       NULL::varchar(10) AS BWar, NULL::varchar(10) AS EWar
FROM dbo.TmpDFactor d WHERE d.A_Code IS NOT NULL AND d.K_Code IS NOT NULL
UNION ALL
SELECT 'M', m.TmpHeader_id, m.A_Code, m.K_Code, m.M_Code::integer, 0, '', '', m.Qty, NULL, NULL, NULL, NULL
FROM dbo.Tmp_Model m WHERE m.Line_Ref IS NOT NULL
UNION ALL
SELECT 'C', c.TmpHeader_Id, c.A_Code, c.K_Code, c.M_Code::integer, c.C_Code::integer, '', '', c.Qty, NULL, NULL, NULL, NULL
FROM dbo.Tmp_Color c JOIN dbo.Tmp_Model m ON m.AutoId = c.Model_Ref AND m.Line_Ref IS NOT NULL
UNION ALL
SELECT 'E', e.TmpHeader_id, e.A_Code, e.K_Code, 0, 0, e.BatchNo, '', e.Qty, e.Exp_Date, e.Exp_ShDate, NULL, NULL
FROM dbo.Tmp_Exp e WHERE e.Line_Ref IS NOT NULL
UNION ALL
SELECT 'S', s.TmpHeader_id, s.A_Code, s.K_Code, 0, 0, '', s.SerialNu, 1, NULL, NULL, s.BWar, s.EWar
FROM dbo.Tmp_Serial s WHERE s.Line_Ref IS NOT NULL;

-- _StockShortage: per key of dimension Dim touched by either side,
--   New_Qty   the temporary document NewTmp's quantity times NewDir (-1 its lines leave the
--             warehouse, +1 they enter it); 0 without NewTmp
--   Old_Qty   the signed quantity of the stored document's ledger rows (OldKind, OldNo);
--             0 without one
--   Mojodi    the stock now
--   Koll      what stock would be: Mojodi - Old_Qty + New_Qty, at its lowest on the timeline
--             (below)
--   Shortage  by how much it would fall short: greatest(0, -Koll)
--   Controlled whether the rule of control holds the key (V_StockControl); serials always,
--             but an outside supplier's (provider kind 'E')
-- with the key's codes, dates, warranty and names (A_Name, K_Name the goods' K_Name1,
-- M_Name, C_Name). OnlyShort keeps the rows with a shortage that control refuses.
--
-- The timeline (Options.CtrlMojodiKind 'TL', also when it is NULL): stock must hold at the
-- end of every day from the first day the change touches (the earlier of the new
-- document's date, Tarikh_faktor, and the stored document's) to the last row of the
-- ledger; today's stock is one of those moments. So a sale dated before the purchase that
-- covers it falls short though stock is enough today. Documents are dated by the day:
-- within a day every movement of that day counts. The balance at the end of a day is
-- today's less what came after it, so the lowest is Koll_now - greatest(0, the largest
-- sum of the rows after some day), read by one reverse running sum over the key's rows
-- after the first day (the stored document's own rows left out, the new quantity placed
-- on its own day). 'NW': today's stock only.
--
-- A correction counts what the stored document took as available: a dispatch of 10 with
-- stock 4 may become one of 14, not 15.
--
-- The stock writers (068_stock_writer.sql) pass what they will write: NewA_Code, the
-- warehouse every new line goes to or from instead of its own (the receipt side of a
-- transfer), NewDate, the document's date when it is not the temporary header's, and
-- OldMoves, the stored rows themselves (Move_ID) in place of OldKind and OldNo: a document
-- named by its key, or only some of its rows (one goods item's opening stock).
DROP FUNCTION IF EXISTS dbo._StockShortage(char, integer, smallint, varchar, integer, boolean);
DROP FUNCTION IF EXISTS dbo._StockShortage(char, integer, smallint, varchar, integer, boolean, varchar, timestamp);
CREATE OR REPLACE FUNCTION dbo._StockShortage(Dim char(1), NewTmp integer, NewDir smallint, OldKind varchar(12),
                                              OldNo integer, OnlyShort boolean DEFAULT true,
                                              NewA_Code varchar(5) DEFAULT NULL, NewDate timestamp DEFAULT NULL,
                                              OldMoves bigint[] DEFAULT NULL)
RETURNS TABLE (A_Code varchar(5), K_Code varchar(15), M_Code integer, C_Code integer, BatchNo varchar(50),
               Exp_Date timestamp, Exp_ShDate varchar(10), SerialNu varchar(50), BWar varchar(10), EWar varchar(10),
               Mojodi numeric(19,4), Old_Qty numeric(19,4), New_Qty numeric(19,4), Koll numeric(19,4),
               Shortage numeric(19,4), Controlled boolean, A_Name varchar(50), K_Name text, M_Name text, C_Name text)
LANGUAGE plpgsql STABLE
-- Planned for its arguments also when a writer that plans generically calls it.
SET plan_cache_mode = auto
AS $$ #variable_conflict use_variable
DECLARE
    dimension char(1) := upper(_StockShortage.Dim);
    timeline  boolean;
    listed    boolean;
    new_day   date;
    old_moves bigint[];
BEGIN
    IF dimension IS NULL OR dimension NOT IN ('K', 'M', 'C', 'E', 'S') THEN
        RAISE EXCEPTION 'unknown stock dimension: %', _StockShortage.Dim USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF _StockShortage.OldKind IS NOT NULL
       AND _StockShortage.OldKind NOT IN ('H', 'R', 'ResidAnbar', 'FO', 'KH', 'BFO', 'BKH', 'FZ') THEN
        RAISE EXCEPTION 'unknown stored document kind: %', _StockShortage.OldKind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF _StockShortage.NewTmp IS NOT NULL AND _StockShortage.NewDir IS DISTINCT FROM 1
       AND _StockShortage.NewDir IS DISTINCT FROM -1 THEN
        RAISE EXCEPTION 'the direction of the new lines must be 1 or -1' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    timeline := coalesce((SELECT o.CtrlMojodiKind FROM dbo.Options o), 'TL') <> 'NW';
    -- The later days' rows are read only where control refuses on them, unless every
    -- shortage is listed (a row control does not refuse is never short for the writers).
    listed := NOT coalesce(_StockShortage.OnlyShort, true);
    old_moves := CASE
        WHEN _StockShortage.OldMoves IS NOT NULL THEN _StockShortage.OldMoves
        WHEN _StockShortage.OldKind IS NULL THEN '{}'::bigint[]
        WHEN _StockShortage.OldKind IN ('H', 'R', 'ResidAnbar') THEN
            ARRAY(SELECT m.Move_ID FROM dbo.H_Ghabz h JOIN dbo.Stock_Move m ON m.Id_Ghabz = h.Id_Ghabz
                  WHERE h.Type_ghabz = CASE _StockShortage.OldKind WHEN 'H' THEN 1 ELSE 0 END
                    AND h.NuGhabz = _StockShortage.OldNo)
        ELSE ARRAY(SELECT m.Move_ID FROM dbo.Stock_Move m
                   WHERE m.Doc_Kind = _StockShortage.OldKind AND m.Doc_No = _StockShortage.OldNo)
    END;
    new_day := coalesce(_StockShortage.NewDate, (SELECT h.Tarikh_faktor FROM dbo.TmpHFactor h WHERE h.Id = _StockShortage.NewTmp))::date;

    RETURN QUERY
    WITH nw AS (
        SELECT coalesce(_StockShortage.NewA_Code, t.A_Code)::varchar(5) AS A_Code, t.K_Code, t.M_Code, t.C_Code, t.BatchNo,
               t.SerialNu, sum(t.Qty) * _StockShortage.NewDir AS q,
               max(t.Exp_Date) AS Exp_Date, max(t.Exp_ShDate) AS Exp_ShDate, max(t.BWar) AS BWar, max(t.EWar) AS EWar
        FROM dbo.V_TmpStockLine t
        WHERE t.Dim = dimension AND t.Tmp_Id = _StockShortage.NewTmp
        GROUP BY coalesce(_StockShortage.NewA_Code, t.A_Code), t.K_Code, t.M_Code, t.C_Code, t.BatchNo, t.SerialNu
    ), od AS (
        SELECT v.A_Code, v.K_Code, v.M_Code, v.C_Code, v.BatchNo, v.SerialNu, sum(v.Qty) AS q, min(v.Move_Date)::date AS d,
               max(v.Exp_Date) AS Exp_Date, max(v.Exp_ShDate) AS Exp_ShDate, max(v.BWar) AS BWar, max(v.EWar) AS EWar
        FROM dbo.V_StockMoveDim v
        WHERE v.Dim = dimension AND v.Move_ID = ANY (old_moves)
        GROUP BY v.A_Code, v.K_Code, v.M_Code, v.C_Code, v.BatchNo, v.SerialNu
    ), keyed AS (
        SELECT coalesce(n.A_Code, o.A_Code) AS A_Code, coalesce(n.K_Code, o.K_Code) AS K_Code,
               coalesce(n.M_Code, o.M_Code) AS M_Code, coalesce(n.C_Code, o.C_Code) AS C_Code,
               coalesce(n.BatchNo, o.BatchNo) AS BatchNo, coalesce(n.SerialNu, o.SerialNu) AS SerialNu,
               coalesce(n.q, 0) AS new_q, coalesce(o.q, 0) AS old_q,
               coalesce(new_day, o.d, current_date) AS new_d,
               least(CASE WHEN coalesce(n.q, 0) <> 0 THEN coalesce(new_day, o.d, current_date) END, o.d) AS first_d,
               coalesce(n.Exp_Date, o.Exp_Date) AS Exp_Date, coalesce(n.Exp_ShDate, o.Exp_ShDate) AS Exp_ShDate,
               coalesce(n.BWar, o.BWar) AS BWar, coalesce(n.EWar, o.EWar) AS EWar
        FROM nw n
        FULL JOIN od o ON o.A_Code = n.A_Code AND o.K_Code = n.K_Code AND o.M_Code = n.M_Code AND o.C_Code = n.C_Code
                      AND o.BatchNo = n.BatchNo AND o.SerialNu = n.SerialNu
    ), figured AS (
        SELECT k.*, coalesce(l.Mojodi, 0) AS now_q,
               coalesce(l.Mojodi, 0) - k.old_q + k.new_q - greatest(0, coalesce(p.peak, 0)) AS koll_q,
               coalesce(l.Exp_Date, k.Exp_Date) AS exp_d, coalesce(l.Exp_ShDate, k.Exp_ShDate) AS exp_sh,
               coalesce(l.BWar, k.BWar) AS bwar_v, coalesce(l.EWar, k.EWar) AS ewar_v,
               CASE WHEN dimension = 'S' THEN g.K_ProviderKind IS DISTINCT FROM 'E'
                    ELSE coalesce(c.Controlled, false) END AS ctrl
        FROM keyed k
        LEFT JOIN dbo.V_StockLevel l ON l.Dim = dimension AND l.A_Code = k.A_Code AND l.K_Code = k.K_Code
                                    AND l.M_Code = k.M_Code AND l.C_Code = k.C_Code AND l.BatchNo = k.BatchNo
                                    AND l.SerialNu = k.SerialNu
        LEFT JOIN dbo.V_StockControl c ON c.A_Code = k.A_Code AND c.K_Code = k.K_Code
        LEFT JOIN dbo.KalaId g ON g.K_Code = k.K_Code
        LEFT JOIN LATERAL (
            SELECT max(s.suffix) AS peak
            FROM (SELECT sum(r.q) OVER (ORDER BY r.d DESC) AS suffix
                  FROM (SELECT v.Move_Date::date AS d, v.Qty AS q
                        FROM dbo.V_StockMoveDim v
                        WHERE v.Dim = dimension AND v.K_Code = k.K_Code AND v.A_Code = k.A_Code
                          AND v.M_Code = k.M_Code AND v.C_Code = k.C_Code AND v.BatchNo = k.BatchNo
                          AND v.SerialNu = k.SerialNu AND v.Move_Date >= k.first_d + 1
                          AND v.Move_ID <> ALL (old_moves)
                          AND (listed OR CASE WHEN dimension = 'S' THEN g.K_ProviderKind IS DISTINCT FROM 'E'
                                              ELSE coalesce(c.Controlled, false) END)
                        UNION ALL
                        SELECT k.new_d, k.new_q WHERE k.new_q <> 0 AND k.new_d > k.first_d) r) s
        ) p ON timeline
    )
    SELECT f.A_Code, f.K_Code, nullif(f.M_Code, 0), nullif(f.C_Code, 0), nullif(f.BatchNo, '')::varchar(50),
           f.exp_d, f.exp_sh, nullif(f.SerialNu, '')::varchar(50), f.bwar_v, f.ewar_v,
           f.now_q::numeric(19,4), f.old_q::numeric(19,4), f.new_q::numeric(19,4), f.koll_q::numeric(19,4),
           greatest(0, -f.koll_q)::numeric(19,4), f.ctrl, a.A_Name, g.K_Name1::text, md.M_Name, cl.C_Name
    FROM figured f
    LEFT JOIN dbo.AnbarID a ON a.A_Code = f.A_Code
    LEFT JOIN dbo.KalaId g ON g.K_Code = f.K_Code
    LEFT JOIN dbo.Model md ON md.M_Code = f.M_Code
    LEFT JOIN dbo.Color cl ON cl.C_Code = f.C_Code
    WHERE NOT coalesce(_StockShortage.OnlyShort, true) OR (f.koll_q < 0 AND f.ctrl)
    ORDER BY f.A_Code, f.K_Code, f.M_Code, f.C_Code, f.BatchNo, f.SerialNu;
END $$;

-- The named shortage functions the shortage list and the document screens read, each one
-- call of the core with its columns renamed (the columns are those of the list's tabs,
-- with the codes the screens read back; Kasry and Less are both the shortage):
--   before issue, TempId and the document's date (NULL: the temporary header's):
--                             Less_Mojodi, Less_ModelMojodi, Less_ColorMojodi,
--                             Less_ExpMojodi, Less_SerialMojodi (codes only: the list
--                             names the warehouse and goods itself)
--                             → Less, Kasry, request (what the document takes), Mojodi
--   deleting a receipt:       LessK_OD_ResidAnbar(NuResid, CHK_Ctrl) and its M, C, E, S
--                             twins → Less, Kasry, requestToDel, Mojodi
--   correcting a receipt or a dispatch note (or issuing an invoice on one):
--                             LessK_OC_R(TempId, NuResid, CHK_Ctrl),
--                             LessK_OC_H(TempId, NuHavaleh, CHK_Ctrl) and their twins
--   correcting a consumption, waste or shortage document:
--                             LessK_OC_FZ(TempId, NuFz, CHK_Ctrl) and its twins
--                             → Kasry, Less, New_Factor, Koll_Mojodi, Del_Factor, Mojodi
-- CHK_Ctrl (default true) lists what control refuses, as the deletion procedures' own
-- CHK_Ctrl asks; false lists every shortage, controlled or not. Cancelling a purchase or a
-- sales return: LessK_OD_KH(NuKH, CHK_Ctrl), LessK_OD_BFO(NuBFO, CHK_Ctrl) and their twins.
-- Correcting an issued invoice: LessK_OC_FO(TempId, NuFO, CHK_Ctrl), LessK_OC_KH(TempId, NuKH,
-- CHK_Ctrl), LessK_OC_BFO(TempId, NuBFO, CHK_Ctrl), LessK_OC_BKH(TempId, NuBKH, CHK_Ctrl) and
-- their twins (a sale and a purchase return take goods out, a purchase and a sales return
-- bring them in).
DO $$
DECLARE
    f record;
    dims constant jsonb := jsonb_build_object(
        'K', jsonb_build_array('A_Code varchar(5)', 's.A_Code', 'K_Code varchar(15)', 's.K_Code'),
        'M', jsonb_build_array('A_Code varchar(5)', 's.A_Code', 'K_Code varchar(15)', 's.K_Code', 'M_Code integer', 's.M_Code',
                               'M_Name text', 's.M_Name'),
        'C', jsonb_build_array('A_Code varchar(5)', 's.A_Code', 'K_Code varchar(15)', 's.K_Code', 'M_Code integer', 's.M_Code',
                               'C_Code integer', 's.C_Code', 'C_Name text', 's.C_Name', 'M_Name text', 's.M_Name'),
        'E', jsonb_build_array('A_Code varchar(5)', 's.A_Code', 'K_Code varchar(15)', 's.K_Code', 'BatchNo varchar(50)',
                               's.BatchNo', 'Exp_Date timestamp', 's.Exp_Date', 'Exp_ShDate varchar(10)', 's.Exp_ShDate'),
        'S', jsonb_build_array('A_Code varchar(5)', 's.A_Code', 'K_Code varchar(15)', 's.K_Code', 'SerialNu varchar(50)',
                               's.SerialNu', 'BWar varchar(10)', 's.BWar', 'EWar varchar(10)', 's.EWar'));
    names constant jsonb := jsonb_build_array('KName1 text', 's.K_Name', 'K_Name text', 's.K_Name', 'K_Name1 text', 's.K_Name',
                                              'A_Name varchar(50)', 's.A_Name');
    measures constant jsonb := jsonb_build_object(
        'OnForosh', jsonb_build_array('Less numeric', 's.Shortage', 'Kasry numeric', 's.Shortage', 'request numeric', '-s.New_Qty',
                                      'Mojodi numeric', 's.Mojodi'),
        'OnDel', jsonb_build_array('Less numeric', 's.Shortage', 'Kasry numeric', 's.Shortage', 'requestToDel numeric', 's.Old_Qty',
                                   'Mojodi numeric', 's.Mojodi'),
        'OnCorrection', jsonb_build_array('Kasry numeric', 's.Shortage', 'Less numeric', 's.Shortage', 'New_Factor numeric',
                                          'abs(s.New_Qty)', 'Koll_Mojodi numeric', 's.Koll', 'Del_Factor numeric',
                                          'abs(s.Old_Qty)', 'Mojodi numeric', 's.Mojodi'));
    cols jsonb;
    outs text;
    sels text;
BEGIN
    -- The before-issue members took the temporary id alone; they take the document's date
    -- too now (a refused issue rolls the date it wrote into the temporary header back).
    DROP FUNCTION IF EXISTS dbo.Less_Mojodi(integer);
    DROP FUNCTION IF EXISTS dbo.Less_ModelMojodi(integer);
    DROP FUNCTION IF EXISTS dbo.Less_ColorMojodi(integer);
    DROP FUNCTION IF EXISTS dbo.Less_ExpMojodi(integer);
    DROP FUNCTION IF EXISTS dbo.Less_SerialMojodi(integer);
    FOR f IN
        SELECT x.dim, x.family, x.fname, x.args, x.call, x.named
        FROM (VALUES
            -- dimension, family, name, arguments, the core's arguments, with names
            ('K', 'OnForosh', 'Less_Mojodi', 'TempId integer, DocDate timestamp DEFAULT NULL',
             '''K'', TempId, -1::smallint, NULL, NULL, true, NULL, DocDate', true),
            ('M', 'OnForosh', 'Less_ModelMojodi', 'TempId integer, DocDate timestamp DEFAULT NULL',
             '''M'', TempId, -1::smallint, NULL, NULL, true, NULL, DocDate', true),
            ('C', 'OnForosh', 'Less_ColorMojodi', 'TempId integer, DocDate timestamp DEFAULT NULL',
             '''C'', TempId, -1::smallint, NULL, NULL, true, NULL, DocDate', true),
            ('E', 'OnForosh', 'Less_ExpMojodi', 'TempId integer, DocDate timestamp DEFAULT NULL',
             '''E'', TempId, -1::smallint, NULL, NULL, true, NULL, DocDate', true),
            ('S', 'OnForosh', 'Less_SerialMojodi', 'TempId integer, DocDate timestamp DEFAULT NULL',
             '''S'', TempId, -1::smallint, NULL, NULL, true, NULL, DocDate', false)
        ) x (dim, family, fname, args, call, named)
        UNION ALL
        SELECT d.dim, 'OnDel', 'Less' || d.dim || '_OD_ResidAnbar', 'NuResid integer, CHK_Ctrl boolean DEFAULT true',
               format('%L, NULL, NULL, ''ResidAnbar'', NuResid, CHK_Ctrl', d.dim), true
        FROM unnest(ARRAY['K', 'M', 'C', 'E', 'S']) d (dim)
        UNION ALL
        -- cancelling a purchase or a sales return: LessK_OD_KH(NuKH, CHK_Ctrl), LessK_OD_BFO(NuBFO, CHK_Ctrl), twins
        SELECT d.dim, 'OnDel', 'Less' || d.dim || '_OD_' || o.kind, format('%s integer, CHK_Ctrl boolean DEFAULT true', o.arg),
               format('%L, NULL, NULL, %L, %s, CHK_Ctrl', d.dim, o.kind, o.arg), true
        FROM unnest(ARRAY['K', 'M', 'C', 'E', 'S']) d (dim)
        CROSS JOIN (VALUES ('KH', 'NuKH'), ('BFO', 'NuBFO')) o (kind, arg)
        UNION ALL
        SELECT d.dim, 'OnCorrection', 'Less' || d.dim || '_OC_' || o.kind,
               format('TempId integer, %s integer, CHK_Ctrl boolean DEFAULT true', o.arg),
               format('%L, TempId, %s::smallint, %L, %s, CHK_Ctrl', d.dim, o.dir, o.kind, o.arg), true
        FROM unnest(ARRAY['K', 'M', 'C', 'E', 'S']) d (dim)
        CROSS JOIN (VALUES ('R', 'NuResid', 1), ('H', 'NuHavaleh', -1), ('FZ', 'NuFz', -1), ('FO', 'NuFO', -1),
                           ('KH', 'NuKH', 1), ('BFO', 'NuBFO', 1), ('BKH', 'NuBKH', -1)) o (kind, arg, dir)
    LOOP
        cols := (dims -> f.dim) || CASE WHEN f.named THEN names ELSE '[]'::jsonb END || (measures -> f.family);
        SELECT string_agg(cols ->> (2 * i), ', ' ORDER BY i),
               string_agg(format('%s AS %s', cols ->> (2 * i + 1), split_part(cols ->> (2 * i), ' ', 1)), ', ' ORDER BY i)
        INTO outs, sels
        FROM generate_series(0, jsonb_array_length(cols) / 2 - 1) i;
        EXECUTE format('CREATE OR REPLACE FUNCTION dbo.%s(%s) RETURNS TABLE (%s) LANGUAGE sql STABLE AS '
                       '$f$ SELECT %s FROM dbo._StockShortage(%s) s WHERE s.Shortage > 0 $f$',
                       f.fname, f.args, outs, sels, f.call);
    END LOOP;
END $$;
