-- Fiscal-year database: the retail discount of a goods line.

-- CalcRavuduTakhfif: the discount of a retail line of a goods item at a unit price and a
-- quantity, by the goods rule in force now (Dis_KindOfKala "L", active, its first day and
-- time not after now and its last day and time not before it) that names the goods item,
-- the rule of highest Dis_Priority first (then the newest rule): RD_FreeKind 0 takes
-- RD_FreeQty rials off each unit, 1 takes RD_FreeQty percent of the line. Never more than
-- the line itself, never negative; 0 without such a rule. Not rounded beyond four decimals.
CREATE OR REPLACE FUNCTION dbo.CalcRavuduTakhfif(K_Code text, K_UPrice numeric, K_Qty numeric)
RETURNS dbo.money4
LANGUAGE plpgsql STABLE AS $$
DECLARE
    line numeric := coalesce(K_UPrice, 0) * coalesce(K_Qty, 0);
    d    record;
    off  numeric;
BEGIN
    SELECT dd.RD_FreeKind, dd.RD_FreeQty INTO d
    FROM dbo.RavuduDiscount_H h
    JOIN dbo.RavuduDiscount_D dd ON dd.RD_ID = h.RD_ID
    WHERE dd.RD_KCode = CalcRavuduTakhfif.K_Code
      AND h.Dis_KindOfKala = 'L' AND h.Dis_IsActive
      AND h.Dis_FromDate::date + h.Dis_FromTime::time <= localtimestamp
      AND h.Dis_ToDate::date + h.Dis_ToTime::time >= localtimestamp
    ORDER BY h.Dis_Priority DESC, h.RD_ID DESC, dd.RowID
    LIMIT 1;
    IF NOT FOUND OR line <= 0 THEN
        RETURN 0;
    END IF;
    IF d.RD_FreeKind = 1 THEN
        off := line * d.RD_FreeQty / 100;
    ELSE
        off := d.RD_FreeQty * K_Qty;
    END IF;
    RETURN round(greatest(0, least(off, line)), 4);
END $$;
