-- Fiscal-year database: the invoices of a party.

-- usp_RepFactor: the issued invoices of one kind (FactorKind 0 purchase, 1 sale, 2 purchase
-- return, 3 sale return) of the counter-party account Acc_Code (every party when NULL), dated
-- from AzDate to TaDate (either end open when NULL), in number order: number, Solar date,
-- the lines' total (quantity × price, to whole rials) and discounts, the kind's text
-- ("ف.عمده" for the wholesale sale invoices kept here), the warehouse document's number,
-- the account's name (60 characters), the voucher's number, the additions, deductions and
-- tax. Kind 1 also gives the retail invoices ("ف.خرده"): their header's sums, the discount
-- being the lines' and the invoice's together, their dispatch note and voucher number.
DROP FUNCTION IF EXISTS dbo.usp_RepFactor(integer, timestamp, timestamp, text);
CREATE OR REPLACE FUNCTION dbo.usp_RepFactor(FactorKind integer, AzDate timestamp DEFAULT NULL, TaDate timestamp DEFAULT NULL,
                                  Acc_Code text DEFAULT NULL)
RETURNS TABLE (Id integer, NuFactor integer, FDate timestamp, ShDate text, AccCode varchar(20), SumPrice numeric(19,4),
               SumTakhfif numeric(19,4), kind text, NuGhabz integer, TarafFactor varchar(60), NuSanad integer,
               Ezafat numeric(19,4), Kosorat numeric(19,4), Sum_Tax numeric(19,4))
LANGUAGE sql STABLE AS $$
    WITH f AS (
        SELECT h.Id_KH AS id, h.NuKH AS nu, h.KH_Date AS d, h.Credit_AccCode AS acc, 'خريد'::text AS k,
               (SELECT coalesce(sum(round(l.K_Qty1 * l.Price_KH, 0)), 0) FROM dbo.D_KH l WHERE l.Id_KH = h.Id_KH) AS s,
               (SELECT coalesce(sum(l.Price_Takhfif), 0) FROM dbo.D_KH l WHERE l.Id_KH = h.Id_KH) AS t,
               (SELECT g.NuGhabz FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = h.Id_Ghabz) AS gh,
               (SELECT v.M_Num FROM dbo.HeadS v WHERE v.A_Num = h.S_A_Num) AS sn, h.Tot_Af AS af, h.Tot_Ka AS ka, h.Sum_Tax AS tx,
               dbo.pdate(h.KH_Date) AS sd
        FROM dbo.H_KH h WHERE usp_RepFactor.FactorKind = 0
        UNION ALL
        SELECT h.Id_FO, h.NuFO, h.FO_Date, h.Debit_AccCode, 'ف.عمده',
               (SELECT coalesce(sum(round(l.K_Qty1 * l.Price_FO, 0)), 0) FROM dbo.D_FO l WHERE l.Id_FO = h.Id_FO),
               (SELECT coalesce(sum(l.Price_Takhfif), 0) FROM dbo.D_FO l WHERE l.Id_FO = h.Id_FO),
               (SELECT g.NuGhabz FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = h.Id_Ghabz),
               (SELECT v.M_Num FROM dbo.HeadS v WHERE v.A_Num = h.S_A_Num), h.Tot_Af, h.Tot_Ka, h.Sum_Tax, dbo.pdate(h.FO_Date)
        FROM dbo.H_FO h WHERE usp_RepFactor.FactorKind = 1
        UNION ALL
        SELECT r.R_ID, r.R_Nu, r.R_Date, r.Debit_AccCode, 'ف.خرده', r.SumPrice, r.SumTakhfif + r.UnTakhfif, r.Nu_Havaleh,
               r.NuSanad, r.Tot_Af, r.Tot_Ka, r.Sum_Tax, coalesce(r.R_FDate, dbo.pdate(r.R_Date))
        FROM dbo.H_Ravudu r WHERE usp_RepFactor.FactorKind = 1
        UNION ALL
        SELECT h.Id_BKH, h.NuBKH, h.BKH_Date, h.Debit_AccCode, 'ب.خريد',
               (SELECT coalesce(sum(round(l.K_Qty1 * l.Price_BKH, 0)), 0) FROM dbo.D_BKH l WHERE l.Id_BKH = h.Id_BKH),
               (SELECT coalesce(sum(l.Price_Takhfif), 0) FROM dbo.D_BKH l WHERE l.Id_BKH = h.Id_BKH),
               (SELECT g.NuGhabz FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = h.Id_Ghabz),
               (SELECT v.M_Num FROM dbo.HeadS v WHERE v.A_Num = h.S_A_Num), h.Tot_Af, h.Tot_Ka, h.Sum_Tax, dbo.pdate(h.BKH_Date)
        FROM dbo.H_BKH h WHERE usp_RepFactor.FactorKind = 2
        UNION ALL
        SELECT h.Id_BFO, h.NuBFO, h.BFO_Date, h.Credit_AccCode, 'ب.فروش',
               (SELECT coalesce(sum(round(l.K_Qty1 * l.Price_BFO, 0)), 0) FROM dbo.D_BFO l WHERE l.Id_BFO = h.Id_BFO),
               (SELECT coalesce(sum(l.Price_Takhfif), 0) FROM dbo.D_BFO l WHERE l.Id_BFO = h.Id_BFO),
               (SELECT g.NuGhabz FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = h.Id_Ghabz),
               (SELECT v.M_Num FROM dbo.HeadS v WHERE v.A_Num = h.S_A_Num), h.Tot_Af, h.Tot_Ka, h.Sum_Tax, dbo.pdate(h.BFO_Date)
        FROM dbo.H_BFO h WHERE usp_RepFactor.FactorKind = 3
    )
    SELECT f.id, f.nu, f.d, f.sd::text, f.acc, f.s, f.t, f.k, f.gh, left(a.Acc_Name, 60)::varchar(60), f.sn, f.af, f.ka, f.tx
    FROM f LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = f.acc
    WHERE (usp_RepFactor.Acc_Code IS NULL OR f.acc = usp_RepFactor.Acc_Code)
      AND (usp_RepFactor.AzDate IS NULL OR f.d >= usp_RepFactor.AzDate)
      AND (usp_RepFactor.TaDate IS NULL OR f.d <= usp_RepFactor.TaDate)
    ORDER BY f.nu
$$;
