-- Fiscal-year database: the cost value of stock.

-- usp_SK_Arzesh: the cost value (K_Arzesh) of a quantity (to 3 decimals) of a goods item
-- at a moment, by the company's costing method (064_warehouse_cost.sql): average and last
-- purchase price the quantity times the pool's unit; FIFO the oldest layers left at the
-- moment, LIFO the newest; whatever exceeds the valued stock at the fallback unit
-- (CalcCostOnZeroKala). Never negative; rounded to four decimals. An unknown goods code or
-- no quantity gives 0.
CREATE OR REPLACE FUNCTION dbo.usp_SK_Arzesh(K_Code text, K_Qty numeric, Fo_Date timestamp, OUT K_Arzesh dbo.money4)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    opt record;
    q numeric := round(coalesce(usp_SK_Arzesh.K_Qty, 0), 3);
    before timestamp := coalesce(usp_SK_Arzesh.Fo_Date, localtimestamp) + interval '1 microsecond';
    fallback numeric;
    stock numeric;
    unit numeric;
    covered numeric;
    value numeric;
BEGIN
    K_Arzesh := 0;
    IF q <= 0 OR NOT EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code = usp_SK_Arzesh.K_Code) THEN
        RETURN;
    END IF;
    opt := dbo._CostOptions();
    fallback := dbo._CostFallback(usp_SK_Arzesh.K_Code, before, opt.Zero);
    IF opt.Kind IN ('A', 'P') THEN
        SELECT c.Mojodi, c.Unit INTO stock, unit
        FROM dbo._CostValue(before, opt.Kind, opt.Base, opt.Zero, ARRAY[usp_SK_Arzesh.K_Code]) c;
        covered := least(q, greatest(coalesce(stock, 0), 0));
        value := covered * coalesce(unit, fallback) + (q - covered) * fallback;
    ELSE
        SELECT coalesce(sum(least(l.Qty, greatest(0, q - l.taken)) * coalesce(l.Unit_Cost, 0)), 0), coalesce(sum(l.Qty), 0)
        INTO value, covered
        FROM (SELECT c.Qty, c.Unit_Cost,
                     coalesce(sum(c.Qty) OVER (ORDER BY CASE WHEN opt.Kind = 'F' THEN c.Layer_No ELSE -c.Layer_No END
                                               ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS taken
              FROM dbo._CostLayers(usp_SK_Arzesh.K_Code, before, opt.Kind) c) l;
        value := value + greatest(0, q - covered) * fallback;
    END IF;
    K_Arzesh := round(greatest(coalesce(value, 0), 0), 4);
END $$;
