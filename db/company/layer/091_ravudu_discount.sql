-- Fiscal-year database: the retail discount rule in force and the discount of a goods line.

-- RavuduNow: the moment the retail discount rules are compared with, to the minute, 30
-- seconds and more rounding up (At the server's present time unless given).
CREATE OR REPLACE FUNCTION dbo.RavuduNow(At timestamp DEFAULT localtimestamp)
RETURNS timestamp
LANGUAGE sql STABLE AS $$
    SELECT date_trunc('minute', RavuduNow.At + interval '30 seconds')
$$;

-- RavuduRuleCovers: whether a rule of the days FromDate..ToDate (their dates) and the hours
-- FromTime..ToTime ("hh:nn:ss", of each day) is in force at the moment At (already to the
-- minute): the day within the days and the time of day within the hours, both ends counting.
CREATE OR REPLACE FUNCTION dbo.RavuduRuleCovers(FromDate timestamp, ToDate timestamp, FromTime text, ToTime text,
                                                At timestamp)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT RavuduRuleCovers.At::date BETWEEN RavuduRuleCovers.FromDate::date AND RavuduRuleCovers.ToDate::date
       AND RavuduRuleCovers.At::time BETWEEN coalesce(nullif(btrim(RavuduRuleCovers.FromTime), ''), '00:01:00')::time
                                         AND coalesce(nullif(btrim(RavuduRuleCovers.ToTime), ''), '23:59:00')::time
$$;

-- CalcRavuduTakhfifAt: the discount of a retail line of a goods item at a unit price and a
-- quantity, by the goods rule in force at the moment At (rounded by dbo.RavuduNow; active,
-- covering it by dbo.RavuduRuleCovers) that names the goods item, the rule of highest
-- Dis_Priority first (then the newest rule): RD_FreeKind 0 takes RD_FreeQty rials off each
-- unit, 1 takes RD_FreeQty percent of the line. Never more than the line itself, never
-- negative; 0 without such a rule. Not rounded beyond four decimals.
CREATE OR REPLACE FUNCTION dbo.CalcRavuduTakhfifAt(K_Code text, K_UPrice numeric, K_Qty numeric, At timestamp)
RETURNS dbo.money4
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    line numeric := coalesce(K_UPrice, 0) * coalesce(K_Qty, 0);
    now_ timestamp := dbo.RavuduNow(At);
    d    record;
    off  numeric;
BEGIN
    SELECT dd.RD_FreeKind, dd.RD_FreeQty INTO d
    FROM dbo.RavuduDiscount_H h
    JOIN dbo.RavuduDiscount_D dd ON dd.RD_ID = h.RD_ID
    WHERE dd.RD_KCode = CalcRavuduTakhfifAt.K_Code
      AND h.Dis_KindOfKala = 'L' AND h.Dis_IsActive
      AND dbo.RavuduRuleCovers(h.Dis_FromDate, h.Dis_ToDate, h.Dis_FromTime, h.Dis_ToTime, now_)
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

-- CalcRavuduTakhfif: the same at the server's present time.
CREATE OR REPLACE FUNCTION dbo.CalcRavuduTakhfif(K_Code text, K_UPrice numeric, K_Qty numeric)
RETURNS dbo.money4
LANGUAGE sql STABLE AS $$
    SELECT dbo.CalcRavuduTakhfifAt(CalcRavuduTakhfif.K_Code, CalcRavuduTakhfif.K_UPrice, CalcRavuduTakhfif.K_Qty,
                                   localtimestamp)
$$;

-- RavuduDiscountInForce: the rule in force at the moment At (the server's present time
-- unless given), rounded by dbo.RavuduNow: an invoice rule when one covers it (the saving
-- rules allow one at most), otherwise the goods rule of highest priority; no row when none
-- is. dbo.CalcRavuduTakhfif decides the goods lines' discounts.
CREATE OR REPLACE FUNCTION dbo.RavuduDiscountInForce(At timestamp DEFAULT localtimestamp)
RETURNS TABLE (RD_ID integer, Dis_KindOfKala varchar(1), Dis_FreeKind smallint, Dis_FreeQty numeric)
LANGUAGE sql STABLE AS $$
    SELECT h.RD_ID, h.Dis_KindOfKala, h.Dis_FreeKind, h.Dis_FreeQty::numeric
    FROM dbo.RavuduDiscount_H h
    WHERE h.Dis_IsActive
      AND dbo.RavuduRuleCovers(h.Dis_FromDate, h.Dis_ToDate, h.Dis_FromTime, h.Dis_ToTime, dbo.RavuduNow(RavuduDiscountInForce.At))
    ORDER BY h.Dis_KindOfKala = 'A' DESC, h.Dis_Priority DESC, h.RD_ID DESC
    LIMIT 1
$$;
