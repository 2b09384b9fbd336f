-- Fiscal-year database: the commission of a visitor on the goods of an invoice.

-- The stepped rate of a commission kind for an amount: from the kind's first rate row
-- whose PricePercent is below 1, the value PPj of the first step j whose threshold STj is
-- not below the amount, or whose next threshold is 0 (the tenth step has none); 0 when
-- the kind has no such row.
CREATE OR REPLACE FUNCTION dbo.WageStepRate(WkID integer, amount numeric)
RETURNS numeric
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    w  dbo.WageFactor%ROWTYPE;
    st numeric[];
    pp numeric[];
BEGIN
    SELECT * INTO w FROM dbo.WageFactor f WHERE f.WkID = WageStepRate.WkID AND f.PricePercent < 1 ORDER BY f.RowID LIMIT 1;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    st := ARRAY[w.ST1, w.ST2, w.ST3, w.ST4, w.ST5, w.ST6, w.ST7, w.ST8, w.ST9, w.ST10];
    pp := ARRAY[w.PP1, w.PP2, w.PP3, w.PP4, w.PP5, w.PP6, w.PP7, w.PP8, w.PP9, w.PP10];
    FOR j IN 1 .. 10 LOOP
        IF st[j] >= amount OR j = 10 OR st[j + 1] = 0 THEN
            RETURN pp[j];
        END IF;
    END LOOP;
    RETURN 0;
END $$;

-- CalcVisitPrice: the commission of a visitor on a temporary invoice whose commission
-- kind is based on the goods ("K"). The kind is that of the visitor's agreement with
-- CalcType "OT" whose period (by date) holds the invoice date. It is worked out line by
-- line over the invoice's goods lines (TmpDFactor, K_Kind "F"), on each line's net amount
-- (quantity × unit price − discount): the rate is the single rate (first rate row with
-- PricePercent above 0; WK_KindOfCalc "Y") or the stepped rate for the line's net amount
-- ("P"); shape "D" takes that percentage of the net amount, shape "P" that amount for each
-- unit of the line. CalcValue is the sum, to four decimals, and return_value 5. An invoice
-- without goods lines gives -1; a visitor without such an agreement gives 0 (CalcValue 0).
CREATE OR REPLACE FUNCTION dbo.CalcVisitPrice(TmpFactorID integer, V_Code text, FactorDate timestamp,
                                   INOUT CalcValue dbo.money4, OUT return_value integer)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    wk    dbo.WageKind%ROWTYPE;
    single numeric;
    total numeric := 0;
    net   numeric;
    rate  numeric;
    l     record;
BEGIN
    CalcValue := 0;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = TmpFactorID AND d.K_Kind = 'F') THEN
        return_value := -1;
        RETURN;
    END IF;
    SELECT w.* INTO wk
    FROM dbo.Visitor_Agreement a JOIN dbo.WageKind w ON w.WK_ID = a.V_KindOfWageID
    WHERE a.V_Code = CalcVisitPrice.V_Code AND a.CalcType = 'OT'
      AND a.AzDate::date <= FactorDate::date AND FactorDate::date <= a.TaDate::date
    ORDER BY a.AgreeID LIMIT 1;
    IF NOT FOUND THEN
        return_value := 0;
        RETURN;
    END IF;
    SELECT f.PricePercent INTO single FROM dbo.WageFactor f
    WHERE f.WkID = wk.WK_ID AND f.PricePercent > 0 ORDER BY f.RowID LIMIT 1;
    FOR l IN SELECT d.K_Qty1, d.Price, d.Takhfif FROM dbo.TmpDFactor d
             WHERE d.Id = TmpFactorID AND d.K_Kind = 'F' ORDER BY d.RowID LOOP
        net := l.K_Qty1 * l.Price - l.Takhfif;
        rate := CASE WHEN upper(left(wk.WK_KindOfCalc, 1)) = 'P' THEN dbo.WageStepRate(wk.WK_ID, net)
                     ELSE coalesce(single, 0) END;
        total := total + CASE WHEN upper(left(wk.WK_ShapeOfCalc, 1)) = 'P' THEN rate * l.K_Qty1
                              ELSE net * rate / 100 END;
    END LOOP;
    CalcValue := round(total, 4);
    return_value := 5;
END $$;
