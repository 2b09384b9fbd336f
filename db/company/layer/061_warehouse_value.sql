-- Fiscal-year database: the cost value of stock.

-- usp_SK_Arzesh: the cost value (K_Arzesh) of a quantity of a goods item at a moment:
-- the quantity times the goods item's weighted average purchase price over the purchase
-- invoice lines dated up to that moment (sum of quantity × unit price over the sum of
-- quantities), or, when it has no such purchase, times its list purchase price K_PrKH;
-- rounded to four decimals. An unknown goods code or no quantity gives 0.
CREATE OR REPLACE FUNCTION dbo.usp_SK_Arzesh(K_Code text, K_Qty numeric, Fo_Date timestamp, OUT K_Arzesh dbo.money4)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    unit numeric;
BEGIN
    SELECT sum(d.K_Qty1 * d.Price_KH) / nullif(sum(d.K_Qty1), 0) INTO unit
    FROM dbo.D_KH d
    JOIN dbo.H_KH h ON h.Id_KH = d.Id_KH
    WHERE d.K_Code = usp_SK_Arzesh.K_Code
      AND h.KH_Date <= coalesce(usp_SK_Arzesh.Fo_Date, localtimestamp)
      AND d.K_Qty1 > 0;
    IF unit IS NULL THEN
        SELECT k.K_PrKH INTO unit FROM dbo.KalaId k WHERE k.K_Code = usp_SK_Arzesh.K_Code;
    END IF;
    K_Arzesh := round(coalesce(usp_SK_Arzesh.K_Qty, 0) * coalesce(unit, 0), 4);
END $$;
