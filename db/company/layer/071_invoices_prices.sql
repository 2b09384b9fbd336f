-- Fiscal-year database: prices taken from issued invoices.

-- Whether receipt Id_Ghabz is a stock take's surplus (its rows of Origin 'ST'): such a
-- purchase invoice sets no last purchase price.
CREATE OR REPLACE FUNCTION dbo._IsStockTakingReceipt(Id_Ghabz integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = _IsStockTakingReceipt.Id_Ghabz AND m.Origin = 'ST')
$$;

-- LastPr_KhAtDate: the last purchase unit price of a goods item at a moment: the unit
-- price of the purchase invoice line of the latest purchase invoice dated up to that
-- moment (latest date, then the highest invoice number, then the last line). With a
-- party's account code (T_Code) only that seller's invoices count. 0 when there is none.
CREATE OR REPLACE FUNCTION dbo.LastPr_KhAtDate(K_Code text, T_Code text, AtDate timestamp)
RETURNS dbo.money4
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    p dbo.money4;
BEGIN
    SELECT d.Price_KH INTO p
    FROM dbo.D_KH d
    JOIN dbo.H_KH h ON h.Id_KH = d.Id_KH
    WHERE d.K_Code = LastPr_KhAtDate.K_Code
      AND h.KH_Date <= coalesce(LastPr_KhAtDate.AtDate, localtimestamp)
      AND NOT dbo._IsStockTakingReceipt(h.Id_Ghabz)
      AND (nullif(btrim(LastPr_KhAtDate.T_Code), '') IS NULL OR h.Credit_AccCode = btrim(LastPr_KhAtDate.T_Code))
    ORDER BY h.KH_Date DESC, h.NuKH DESC, d.RowID DESC
    LIMIT 1;
    RETURN coalesce(p, 0);
END $$;

-- LastPr_Kh, LastPr_FO: the last purchase and the last sale unit price of a goods item,
-- from the issued invoices: the price of the goods line of the latest purchase (sale)
-- invoice (latest date, then the highest number, then the last line), taken in the
-- warehouse A_Code, or in any warehouse when it is NULL or empty. 0 when there is none.
-- The stock row's L_P_Kharid and L_P_Forosh keep the same prices per warehouse once the
-- issue procedures write them; these read the invoices, so that a price list over all
-- warehouses needs no stock row.
CREATE OR REPLACE FUNCTION dbo.LastPr_Kh(K_Code text, A_Code text DEFAULT NULL)
RETURNS dbo.money4
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT d.Price_KH
        FROM dbo.D_KH d JOIN dbo.H_KH h ON h.Id_KH = d.Id_KH
        WHERE d.K_Code = LastPr_Kh.K_Code
          AND NOT dbo._IsStockTakingReceipt(h.Id_Ghabz)
          AND (nullif(btrim(LastPr_Kh.A_Code), '') IS NULL OR d.A_Code = btrim(LastPr_Kh.A_Code))
        ORDER BY h.KH_Date DESC NULLS LAST, h.NuKH DESC, d.RowID DESC
        LIMIT 1), 0)::dbo.money4
$$;

CREATE OR REPLACE FUNCTION dbo.LastPr_FO(K_Code text, A_Code text DEFAULT NULL)
RETURNS dbo.money4
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT d.Price_FO
        FROM dbo.D_FO d JOIN dbo.H_FO h ON h.Id_FO = d.Id_FO
        WHERE d.K_Code = LastPr_FO.K_Code AND d.K_Kind = 'F'
          AND (nullif(btrim(LastPr_FO.A_Code), '') IS NULL OR d.A_Code = btrim(LastPr_FO.A_Code))
        ORDER BY h.FO_Date DESC NULLS LAST, h.NuFO DESC, d.RowID DESC
        LIMIT 1), 0)::dbo.money4
$$;

-- Usp_KalaRate: the price a document line of a goods item starts with when the company
-- takes the party's last price. F_Kind "fo" sale, "kh" purchase, "bfo" sale return, "bkh"
-- purchase return: the unit price of the goods line of the latest issued invoice of that
-- kind (latest date, highest number, last line) with that party's account (AccHesab; any
-- party's invoices when it is NULL or empty). "foR" (retail edition): the goods item's
-- retail list price K_PrRe. Any other or no kind, or no such invoice: 0.
CREATE OR REPLACE FUNCTION dbo.Usp_KalaRate(K_Code text, AccHesab text, F_Kind text, OUT SK_Price dbo.money4)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    acc  text := nullif(btrim(coalesce(AccHesab, '')), '');
    kind text := coalesce(F_Kind, '');
BEGIN
    SK_Price := NULL;
    IF kind = 'fo' THEN
        SELECT d.Price_FO INTO SK_Price
        FROM dbo.D_FO d JOIN dbo.H_FO h ON h.Id_FO = d.Id_FO
        WHERE d.K_Code = Usp_KalaRate.K_Code AND d.K_Kind = 'F' AND (acc IS NULL OR h.Debit_AccCode = acc)
        ORDER BY h.FO_Date DESC NULLS LAST, h.NuFO DESC, d.RowID DESC LIMIT 1;
    ELSIF kind = 'kh' THEN
        SELECT d.Price_KH INTO SK_Price
        FROM dbo.D_KH d JOIN dbo.H_KH h ON h.Id_KH = d.Id_KH
        WHERE d.K_Code = Usp_KalaRate.K_Code AND (acc IS NULL OR h.Credit_AccCode = acc)
        ORDER BY h.KH_Date DESC NULLS LAST, h.NuKH DESC, d.RowID DESC LIMIT 1;
    ELSIF kind = 'bfo' THEN
        SELECT d.Price_BFO INTO SK_Price
        FROM dbo.D_BFO d JOIN dbo.H_BFO h ON h.Id_BFO = d.Id_BFO
        WHERE d.K_Code = Usp_KalaRate.K_Code AND (acc IS NULL OR h.Credit_AccCode = acc)
        ORDER BY h.BFO_Date DESC NULLS LAST, h.NuBFO DESC, d.RowID DESC LIMIT 1;
    ELSIF kind = 'bkh' THEN
        SELECT d.Price_BKH INTO SK_Price
        FROM dbo.D_BKH d JOIN dbo.H_BKH h ON h.Id_BKH = d.Id_BKH
        WHERE d.K_Code = Usp_KalaRate.K_Code AND (acc IS NULL OR h.Debit_AccCode = acc)
        ORDER BY h.BKH_Date DESC NULLS LAST, h.NuBKH DESC, d.RowID DESC LIMIT 1;
    ELSIF kind = 'foR' THEN
        SELECT k.K_PrRe INTO SK_Price FROM dbo.KalaId k WHERE k.K_Code = Usp_KalaRate.K_Code;
    END IF;
    SK_Price := coalesce(SK_Price, 0);
END $$;
