-- Fiscal-year database: the stock checks. Both recompute from the movement ledger what the
-- aggregate tables must hold and return every row that differs; an empty result means the
-- stock invariants hold. The closing test and the tests call both after every document.
--
-- _CheckStock() → (Check, A_Code, K_Code, Item, Expected, Stored): Check names the
-- invariant, Item the variant or column (a model code, "model/colour", a batch, a serial,
-- a counter's name), Expected the ledger's figure, Stored the aggregate's.
--   I1 Inventory.Mojodi = Σ signed quantity of (a,k)'s rows, every pool
--   I2 KalaId.All_Inventory = Σ Mojodi over the warehouses, RealInventory = All_Inventory
--   I3 KalaId.FixInventory = Σ signed quantity of pool V
--   I4 All_Inventory − FixInventory = Σ signed quantity of pool U
--   I5 Model_Inventory (and Receive_M, Exit_M), Color_Model_Inventory = Σ their rows; a
--      model's colours sum to the model; a goods item kept by model: Σ models = Mojodi
--   I6 Exp_Inventory = Σ its rows, with its batch's dates of Kala_Batch; a goods item kept
--      by batch: Σ batches = Mojodi
--   I7 S_Inventory.Mojodi is 1 exactly while the serial's rows leave it in the warehouse;
--      a serial is in one warehouse at most, of one goods item (Kala_Serial); a goods item
--      kept by serial: the number of serials in = Mojodi. An outside supplier's goods, never
--      refused for stock, may take a serial out that never came in: below zero, it counts 0
--   I8 the Q_* counters by movement kind, Receive_Fa / Exit_Fa, BYearMojodi / BYearArzesh,
--      L_P_Kharid / L_P_Forosh (where the ledger has a valued purchase / sale)
CREATE OR REPLACE FUNCTION dbo._CheckStock()
RETURNS TABLE (Check_Name text, A_Code varchar(5), K_Code varchar(15), Item text, Expected numeric, Stored numeric)
LANGUAGE sql STABLE AS $$
    WITH ak AS (
        SELECT m.A_Code, m.K_Code, sum(m.Dir * m.K_Qty1) AS q,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Dir = 1), 0) AS q_in,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Dir = -1), 0) AS q_out,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Ord0 = 0 AND m.Dir = 1), 0) AS by_q,
               coalesce(sum(round(m.K_Qty1 * coalesce(m.Unit_Cost, 0), 4)) FILTER (WHERE m.Ord0 = 0 AND m.Dir = 1), 0) AS by_v
        FROM dbo.Stock_Move m GROUP BY m.A_Code, m.K_Code
    ), inv AS (
        SELECT i.A_Code, i.K_Code, i.Mojodi, i.Receive_Fa, i.Exit_Fa, i.BYearMojodi, i.BYearArzesh, i.L_P_Kharid, i.L_P_Forosh,
               coalesce(a.q, 0) AS q, coalesce(a.q_in, 0) AS q_in, coalesce(a.q_out, 0) AS q_out,
               coalesce(a.by_q, 0) AS by_q, coalesce(a.by_v, 0) AS by_v
        FROM dbo.Inventory i LEFT JOIN ak a ON a.A_Code = i.A_Code AND a.K_Code = i.K_Code
    ), k AS (
        SELECT m.K_Code,
               coalesce(sum(m.Dir * m.K_Qty1) FILTER (WHERE m.Pool = 'V'), 0) AS fix,
               coalesce(sum(m.Dir * m.K_Qty1) FILTER (WHERE m.Pool = 'U'), 0) AS pend,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Move_Kind = 'KH'), 0) AS kh,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Move_Kind IN ('BFO', 'RAVB')), 0) AS bfo,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Move_Kind = 'BYM'), 0) AS bym,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Move_Kind = 'MFR'), 0) AS mfr,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Move_Kind IN ('FO', 'RAV')), 0) AS fo,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Move_Kind = 'BKH'), 0) AS bkh,
               coalesce(sum(m.K_Qty1) FILTER (WHERE m.Move_Kind = 'MFH'), 0) AS mfh
        FROM dbo.Stock_Move m GROUP BY m.K_Code
    ), goods AS (
        SELECT g.K_Code, g.All_Inventory, g.RealInventory, g.FixInventory, g.Q_KH, g.Q_BFO, g.Q_BYM, g.Q_ManF_R, g.Q_FO, g.Q_BKH,
               g.Q_ManF_H, coalesce((SELECT sum(i.Mojodi) FROM dbo.Inventory i WHERE i.K_Code = g.K_Code), 0) AS held,
               coalesce(k.fix, 0) AS fix, coalesce(k.pend, 0) AS pend, coalesce(k.kh, 0) AS kh, coalesce(k.bfo, 0) AS bfo,
               coalesce(k.bym, 0) AS bym, coalesce(k.mfr, 0) AS mfr, coalesce(k.fo, 0) AS fo, coalesce(k.bkh, 0) AS bkh,
               coalesce(k.mfh, 0) AS mfh
        FROM dbo.KalaId g LEFT JOIN k ON k.K_Code = g.K_Code
    ), lp AS (
        SELECT DISTINCT ON (m.A_Code, m.K_Code, m.Move_Kind IN ('FO', 'RAV')) m.A_Code, m.K_Code,
               m.Move_Kind IN ('FO', 'RAV') AS sale, m.Unit_Price
        FROM dbo.Stock_Move m
        WHERE m.Pool = 'V' AND (m.Move_Kind IN ('FO', 'RAV') OR (m.Move_Kind = 'KH' AND m.Origin IS DISTINCT FROM 'ST'))
        ORDER BY m.A_Code, m.K_Code, m.Move_Kind IN ('FO', 'RAV'), m.Move_Date DESC, m.Ord0 DESC, m.Move_ID DESC
    ), mc AS (
        SELECT x.A_Code, x.K_Code, x.M_Code, x.C_Code, sum(x.Dir * x.Qty) AS q,
               coalesce(sum(x.Qty) FILTER (WHERE x.Dir = 1), 0) AS q_in, coalesce(sum(x.Qty) FILTER (WHERE x.Dir = -1), 0) AS q_out
        FROM dbo.Stock_Move_MC x GROUP BY x.A_Code, x.K_Code, x.M_Code, x.C_Code
    ), ex AS (
        SELECT x.A_Code, x.K_Code, x.BatchNo, sum(x.Dir * x.Qty) AS q FROM dbo.Stock_Move_Exp x
        GROUP BY x.A_Code, x.K_Code, x.BatchNo
    ), se AS (
        SELECT x.A_Code, x.K_Code, x.SerialNu, sum(x.Dir) AS n FROM dbo.Stock_Move_Serial x
        GROUP BY x.A_Code, x.K_Code, x.SerialNu
    )
    SELECT 'I1', i.A_Code, i.K_Code, 'Mojodi', i.q, i.Mojodi FROM inv i WHERE i.Mojodi <> i.q
    UNION ALL
    SELECT 'I1', a.A_Code, a.K_Code, 'Inventory', a.q, NULL FROM ak a
    WHERE NOT EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = a.A_Code AND i.K_Code = a.K_Code)
    UNION ALL
    SELECT 'I2', NULL, g.K_Code, 'All_Inventory', g.held, g.All_Inventory FROM goods g WHERE g.All_Inventory <> g.held
    UNION ALL
    SELECT 'I2', NULL, g.K_Code, 'RealInventory', g.All_Inventory, g.RealInventory FROM goods g
    WHERE g.RealInventory <> g.All_Inventory
    UNION ALL
    SELECT 'I3', NULL, g.K_Code, 'FixInventory', g.fix, g.FixInventory FROM goods g WHERE g.FixInventory <> g.fix
    UNION ALL
    SELECT 'I4', NULL, g.K_Code, 'All_Inventory - FixInventory', g.pend, g.All_Inventory - g.FixInventory FROM goods g
    WHERE g.All_Inventory - g.FixInventory <> g.pend
      AND g.All_Inventory = g.held AND g.FixInventory = g.fix  -- else I2 or I3 tells already
    UNION ALL
    SELECT 'I5', coalesce(s.A_Code, x.A_Code), coalesce(s.K_Code, x.K_Code), coalesce(s.M_Code, x.M_Code)::text,
           coalesce(x.q, 0), s.Mojodi
    FROM dbo.Model_Inventory s
    FULL JOIN (SELECT * FROM mc WHERE mc.C_Code IS NULL) x ON x.A_Code = s.A_Code AND x.K_Code = s.K_Code AND x.M_Code = s.M_Code
    WHERE s.Mojodi IS DISTINCT FROM coalesce(x.q, 0)
    UNION ALL
    SELECT 'I5', s.A_Code, s.K_Code, s.M_Code || ' Receive_M/Exit_M', coalesce(x.q_in, 0) - coalesce(x.q_out, 0),
           s.Receive_M - s.Exit_M
    FROM dbo.Model_Inventory s
    LEFT JOIN (SELECT * FROM mc WHERE mc.C_Code IS NULL) x ON x.A_Code = s.A_Code AND x.K_Code = s.K_Code AND x.M_Code = s.M_Code
    WHERE s.Receive_M <> coalesce(x.q_in, 0) OR s.Exit_M <> coalesce(x.q_out, 0)
    UNION ALL
    SELECT 'I5', coalesce(s.A_Code, x.A_Code), coalesce(s.K_Code, x.K_Code), coalesce(s.M_Code, x.M_Code) || '/' || coalesce(s.C_Code, x.C_Code),
           coalesce(x.q, 0), s.Mojodi
    FROM dbo.Color_Model_Inventory s
    FULL JOIN (SELECT * FROM mc WHERE mc.C_Code IS NOT NULL) x
        ON x.A_Code = s.A_Code AND x.K_Code = s.K_Code AND x.M_Code = s.M_Code AND x.C_Code = s.C_Code
    WHERE s.Mojodi IS DISTINCT FROM coalesce(x.q, 0)
    UNION ALL
    SELECT 'I5', c.A_Code, c.K_Code, c.M_Code || ' colours', m.Mojodi, sum(c.Mojodi)
    FROM dbo.Color_Model_Inventory c
    JOIN dbo.Model_Inventory m ON m.A_Code = c.A_Code AND m.K_Code = c.K_Code AND m.M_Code = c.M_Code
    GROUP BY c.A_Code, c.K_Code, c.M_Code, m.Mojodi HAVING sum(c.Mojodi) <> m.Mojodi
    UNION ALL
    SELECT 'I5', i.A_Code, i.K_Code, 'models', i.Mojodi, coalesce(sum(m.Mojodi), 0)
    FROM dbo.Inventory i JOIN dbo.KalaId g ON g.K_Code = i.K_Code AND g.Model_Flag
    LEFT JOIN dbo.Model_Inventory m ON m.A_Code = i.A_Code AND m.K_Code = i.K_Code
    GROUP BY i.A_Code, i.K_Code, i.Mojodi HAVING coalesce(sum(m.Mojodi), 0) <> i.Mojodi
    UNION ALL
    SELECT 'I6', coalesce(s.A_Code, x.A_Code), coalesce(s.K_Code, x.K_Code), coalesce(s.BatchNo, x.BatchNo)::text,
           coalesce(x.q, 0), s.Mojodi
    FROM dbo.Exp_Inventory s
    FULL JOIN ex x ON x.A_Code = s.A_Code AND x.K_Code = s.K_Code AND x.BatchNo = s.BatchNo
    WHERE s.Mojodi IS DISTINCT FROM coalesce(x.q, 0)
    UNION ALL
    SELECT 'I6', s.A_Code, s.K_Code, s.BatchNo || ' dates', NULL, NULL
    FROM dbo.Exp_Inventory s LEFT JOIN dbo.Kala_Batch b ON b.K_Code = s.K_Code AND b.BatchNo = s.BatchNo
    WHERE EXISTS (SELECT 1 FROM ex x WHERE x.A_Code = s.A_Code AND x.K_Code = s.K_Code AND x.BatchNo = s.BatchNo)
      AND (b.BatchNo IS NULL OR s.Manu_Date IS DISTINCT FROM b.Manu_Date OR s.Exp_Date IS DISTINCT FROM b.Exp_Date
           OR s.Exp_ShDate IS DISTINCT FROM b.Exp_ShDate OR s.Manu_Shdate IS DISTINCT FROM b.Manu_Shdate)
    UNION ALL
    SELECT 'I6', i.A_Code, i.K_Code, 'batches', i.Mojodi, coalesce(sum(e.Mojodi), 0)
    FROM dbo.Inventory i JOIN dbo.KalaId g ON g.K_Code = i.K_Code AND g.Exp_Flag
    LEFT JOIN dbo.Exp_Inventory e ON e.A_Code = i.A_Code AND e.K_Code = i.K_Code
    GROUP BY i.A_Code, i.K_Code, i.Mojodi HAVING coalesce(sum(e.Mojodi), 0) <> i.Mojodi
    UNION ALL
    SELECT 'I7', coalesce(s.A_Code, x.A_Code), coalesce(s.K_Code, x.K_Code), coalesce(s.SerialNu, x.SerialNu)::text,
           x.n, s.Mojodi
    FROM dbo.S_Inventory s
    FULL JOIN se x ON x.A_Code = s.A_Code AND x.K_Code = s.K_Code AND x.SerialNu = s.SerialNu
    LEFT JOIN dbo.KalaId g ON g.K_Code = coalesce(s.K_Code, x.K_Code)
    WHERE x.n IS NULL OR (x.n NOT IN (0, 1) AND g.K_ProviderKind IS DISTINCT FROM 'E')
       OR s.Mojodi IS DISTINCT FROM greatest(0, least(1, x.n))
    UNION ALL
    SELECT 'I7', NULL, NULL, x.SerialNu || ' warehouses', 1, sum(x.n) FROM se x GROUP BY x.SerialNu HAVING sum(x.n) > 1
    UNION ALL
    SELECT 'I7', NULL, min(x.K_Code), x.SerialNu || ' goods', 1, count(DISTINCT x.K_Code) FROM se x GROUP BY x.SerialNu
    HAVING count(DISTINCT x.K_Code) > 1
    UNION ALL
    SELECT 'I7', NULL, x.K_Code, x.SerialNu || ' Kala_Serial', NULL, NULL
    FROM (SELECT DISTINCT se.SerialNu, se.K_Code FROM se) x LEFT JOIN dbo.Kala_Serial ks ON ks.SerialNu = x.SerialNu
    WHERE ks.K_Code IS DISTINCT FROM x.K_Code
    UNION ALL
    SELECT 'I7', NULL, ks.K_Code, ks.SerialNu || ' Kala_Serial', NULL, NULL FROM dbo.Kala_Serial ks
    WHERE NOT EXISTS (SELECT 1 FROM se WHERE se.SerialNu = ks.SerialNu)
    UNION ALL
    SELECT 'I6', NULL, b.K_Code, b.BatchNo || ' Kala_Batch', NULL, NULL FROM dbo.Kala_Batch b
    WHERE NOT EXISTS (SELECT 1 FROM dbo.Exp_Inventory e WHERE e.K_Code = b.K_Code AND e.BatchNo = b.BatchNo)
    UNION ALL
    SELECT 'I7', i.A_Code, i.K_Code, 'serials', i.Mojodi, coalesce(sum(s.Mojodi), 0)
    FROM dbo.Inventory i JOIN dbo.KalaId g ON g.K_Code = i.K_Code AND g.Serial_flag
    LEFT JOIN dbo.S_Inventory s ON s.A_Code = i.A_Code AND s.K_Code = i.K_Code
    WHERE g.K_ProviderKind IS DISTINCT FROM 'E' OR i.Mojodi >= 0
    GROUP BY i.A_Code, i.K_Code, i.Mojodi HAVING coalesce(sum(s.Mojodi), 0) <> i.Mojodi
    UNION ALL
    SELECT 'I8', NULL, g.K_Code, c.name, c.expected, c.stored
    FROM goods g
    CROSS JOIN LATERAL (VALUES ('Q_KH', g.kh, g.Q_KH), ('Q_BFO', g.bfo, g.Q_BFO), ('Q_BYM', g.bym, g.Q_BYM),
                               ('Q_ManF_R', g.mfr, g.Q_ManF_R), ('Q_FO', g.fo, g.Q_FO), ('Q_BKH', g.bkh, g.Q_BKH),
                               ('Q_ManF_H', g.mfh, g.Q_ManF_H)) c (name, expected, stored)
    WHERE c.expected <> c.stored
    UNION ALL
    SELECT 'I8', i.A_Code, i.K_Code, c.name, c.expected, c.stored
    FROM inv i
    CROSS JOIN LATERAL (VALUES ('Receive_Fa', i.q_in, i.Receive_Fa), ('Exit_Fa', i.q_out, i.Exit_Fa),
                               ('BYearMojodi', i.by_q, i.BYearMojodi), ('BYearArzesh', i.by_v, i.BYearArzesh)) c (name, expected, stored)
    WHERE c.expected <> c.stored
    UNION ALL
    SELECT 'I8', i.A_Code, i.K_Code, CASE WHEN l.sale THEN 'L_P_Forosh' ELSE 'L_P_Kharid' END, l.Unit_Price,
           CASE WHEN l.sale THEN i.L_P_Forosh ELSE i.L_P_Kharid END
    FROM lp l JOIN dbo.Inventory i ON i.A_Code = l.A_Code AND i.K_Code = l.K_Code
    WHERE l.Unit_Price IS DISTINCT FROM CASE WHEN l.sale THEN i.L_P_Forosh ELSE i.L_P_Kharid END
    ORDER BY 1, 2, 3, 4
$$;

-- _CheckNegativeStock() → (Check_Name, A_Code, K_Code, Mojodi, Day): the stock rows that
-- break control.
--   I9  a controlled (a,k) (dbo.V_StockControl) below zero now, and under the timeline
--       (Options.CtrlMojodiKind 'TL' or NULL) below zero at the end of any day: Day is
--       the first such day, Mojodi the lowest balance
--   I10 a warehouse with CtrlMojodi whose stock row is below zero (but an outside
--       supplier's goods, which control never holds)
CREATE OR REPLACE FUNCTION dbo._CheckNegativeStock()
RETURNS TABLE (Check_Name text, A_Code varchar(5), K_Code varchar(15), Mojodi numeric, Day date)
LANGUAGE sql STABLE AS $$
    WITH daily AS (
        SELECT m.A_Code, m.K_Code, m.Move_Date::date AS d, sum(m.Dir * m.K_Qty1) AS q
        FROM dbo.Stock_Move m
        JOIN dbo.V_StockControl c ON c.A_Code = m.A_Code AND c.K_Code = m.K_Code AND c.Controlled
        WHERE coalesce((SELECT o.CtrlMojodiKind FROM dbo.Options o LIMIT 1), 'TL') <> 'NW'
        GROUP BY 1, 2, 3
    ), running AS (
        SELECT d.A_Code, d.K_Code, d.d, sum(d.q) OVER (PARTITION BY d.A_Code, d.K_Code ORDER BY d.d) AS bal FROM daily d
    )
    SELECT 'I9', i.A_Code, i.K_Code, i.Mojodi, NULL::date
    FROM dbo.Inventory i JOIN dbo.V_StockControl c ON c.A_Code = i.A_Code AND c.K_Code = i.K_Code AND c.Controlled
    WHERE i.Mojodi < 0
    UNION ALL
    SELECT 'I9', r.A_Code, r.K_Code, min(r.bal), min(r.d) FROM running r
    WHERE r.bal < 0 AND NOT EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = r.A_Code AND i.K_Code = r.K_Code AND i.Mojodi < 0)
    GROUP BY r.A_Code, r.K_Code
    UNION ALL
    SELECT 'I10', i.A_Code, i.K_Code, i.Mojodi, NULL::date
    FROM dbo.Inventory i JOIN dbo.AnbarID a ON a.A_Code = i.A_Code AND a.CtrlMojodi
    JOIN dbo.KalaId g ON g.K_Code = i.K_Code AND g.K_ProviderKind IS DISTINCT FROM 'E'
    WHERE i.Mojodi < 0
    ORDER BY 1, 2, 3
$$;
