-- Fiscal-year database: the FIFO and LIFO month-end states carry their running sums, so that
-- a valuation after a state reads only the rows after it and, per goods item, the one layer
-- its issues (FIFO) or its lowest stack height (LIFO) reach into, instead of every layer left.
-- Cost_Checkpoint.Arzesh is the value of the layers left (F, L); Cost_Checkpoint_Layer's
-- Qty_Before and Value_Before the quantity and value of the layers before it (oldest first).
ALTER TABLE dbo.Cost_Checkpoint ADD COLUMN Arzesh numeric;
ALTER TABLE dbo.Cost_Checkpoint_Layer ADD COLUMN Qty_Before numeric, ADD COLUMN Value_Before numeric;

UPDATE dbo.Cost_Checkpoint_Layer l
SET Qty_Before = s.qb, Value_Before = s.vb
FROM (SELECT x.Method, x.K_Code, x.CP_Date, x.Layer_No,
             sum(x.Qty) OVER w - x.Qty AS qb, sum(x.Qty * x.Unit_Cost) OVER w - x.Qty * x.Unit_Cost AS vb
      FROM dbo.Cost_Checkpoint_Layer x
      WINDOW w AS (PARTITION BY x.Method, x.K_Code, x.CP_Date ORDER BY x.Layer_No ROWS UNBOUNDED PRECEDING)) s
WHERE s.Method = l.Method AND s.K_Code = l.K_Code AND s.CP_Date = l.CP_Date AND s.Layer_No = l.Layer_No;

UPDATE dbo.Cost_Checkpoint c SET Arzesh = 0 WHERE c.Method IN ('F', 'L');
UPDATE dbo.Cost_Checkpoint c
SET Arzesh = s.v
FROM (SELECT l.Method, l.K_Code, l.CP_Date, sum(l.Qty * l.Unit_Cost) AS v FROM dbo.Cost_Checkpoint_Layer l
      GROUP BY l.Method, l.K_Code, l.CP_Date) s
WHERE s.Method = c.Method AND s.K_Code = c.K_Code AND s.CP_Date = c.CP_Date;

ALTER TABLE dbo.Cost_Checkpoint_Layer ALTER COLUMN Qty_Before SET NOT NULL, ALTER COLUMN Value_Before SET NOT NULL;

-- The opening rows' unit, which the last-purchase valuation falls back to, read from the
-- opening rows alone when it starts from a month-end state.
CREATE INDEX IX_Stock_Move_Opening ON dbo.Stock_Move (K_Code) INCLUDE (K_Qty1, Unit_Cost, Value_Date)
    WHERE Pool = 'V' AND Ord0 = 0 AND Dir = 1;
