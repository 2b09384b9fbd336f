-- The money taken with an invoice at its issue: after the receipt or payment of the
-- invoice's direction is issued, the invoice's header keeps its number (Nu_Money). A sale
-- and a purchase return take a receipt (right 120101), a purchase and a sale return pay
-- (right 120201); Nu_Vajh must be an issued document of that direction. Kind: 'FO', 'KH',
-- 'BFO', 'BKH'. Returns the rows changed (1, or 0 for no such pair).
CREATE OR REPLACE FUNCTION dbo.Set_Invoice_NuMoney(Kind text, Number integer, Nu_Vajh integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
    dir smallint := CASE upper(Kind) WHEN 'FO' THEN 0 WHEN 'BKH' THEN 0 WHEN 'KH' THEN 1 WHEN 'BFO' THEN 1 END;
BEGIN
    IF dir IS NULL THEN
        RAISE EXCEPTION 'unknown invoice kind %', Kind USING ERRCODE = '22023';
    END IF;
    PERFORM dbo.RequireAnyRight(ARRAY[CASE dir WHEN 0 THEN '120101' ELSE '120201' END]);
    IF NOT EXISTS (SELECT 1 FROM dbo.H_Vajh v WHERE v.Nu_Vajh = Set_Invoice_NuMoney.Nu_Vajh AND v.Type_Vajh = dir) THEN
        RETURN 0;
    END IF;
    CASE upper(Kind)
    WHEN 'FO' THEN
        UPDATE dbo.H_FO h SET Nu_Money = Set_Invoice_NuMoney.Nu_Vajh WHERE h.NuFO = Set_Invoice_NuMoney.Number;
    WHEN 'KH' THEN
        UPDATE dbo.H_KH h SET Nu_Money = Set_Invoice_NuMoney.Nu_Vajh WHERE h.NuKH = Set_Invoice_NuMoney.Number;
    WHEN 'BFO' THEN
        UPDATE dbo.H_BFO h SET Nu_Money = Set_Invoice_NuMoney.Nu_Vajh WHERE h.NuBFO = Set_Invoice_NuMoney.Number;
    ELSE
        UPDATE dbo.H_BKH h SET Nu_Money = Set_Invoice_NuMoney.Nu_Vajh WHERE h.NuBKH = Set_Invoice_NuMoney.Number;
    END CASE;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;
