-- Fiscal-year database: the invoices of a party.

-- usp_RepFactor: the issued invoices of one kind (FactorKind 0 purchase, 1 sale, 2 purchase
-- return, 3 sale return) of the counter-party account Acc_Code (every party when NULL), dated
-- from AzDate to TaDate (either end open when NULL), in number order: number, Solar date,
-- the lines' total (quantity × price, to whole rials) and discounts, and the kind's text
-- ("ف.عمده" for the wholesale sale invoices kept here).
CREATE OR REPLACE FUNCTION dbo.usp_RepFactor(FactorKind integer, AzDate timestamp DEFAULT NULL, TaDate timestamp DEFAULT NULL,
                                  Acc_Code text DEFAULT NULL)
RETURNS TABLE (Id integer, NuFactor integer, FDate timestamp, ShDate text, AccCode varchar(20), SumPrice numeric(19,4),
               SumTakhfif numeric(19,4), kind text)
LANGUAGE sql STABLE AS $$
    WITH f AS (
        SELECT h.Id_KH AS id, h.NuKH AS nu, h.KH_Date AS d, h.Credit_AccCode AS acc, 'خريد'::text AS k,
               (SELECT coalesce(sum(round(l.K_Qty1 * l.Price_KH, 0)), 0) FROM dbo.D_KH l WHERE l.Id_KH = h.Id_KH) AS s,
               (SELECT coalesce(sum(l.Price_Takhfif), 0) FROM dbo.D_KH l WHERE l.Id_KH = h.Id_KH) AS t
        FROM dbo.H_KH h WHERE usp_RepFactor.FactorKind = 0
        UNION ALL
        SELECT h.Id_FO, h.NuFO, h.FO_Date, h.Debit_AccCode, 'ف.عمده',
               (SELECT coalesce(sum(round(l.K_Qty1 * l.Price_FO, 0)), 0) FROM dbo.D_FO l WHERE l.Id_FO = h.Id_FO),
               (SELECT coalesce(sum(l.Price_Takhfif), 0) FROM dbo.D_FO l WHERE l.Id_FO = h.Id_FO)
        FROM dbo.H_FO h WHERE usp_RepFactor.FactorKind = 1
        UNION ALL
        SELECT h.Id_BKH, h.NuBKH, h.BKH_Date, h.Debit_AccCode, 'ب.خريد',
               (SELECT coalesce(sum(round(l.K_Qty1 * l.Price_BKH, 0)), 0) FROM dbo.D_BKH l WHERE l.Id_BKH = h.Id_BKH),
               (SELECT coalesce(sum(l.Price_Takhfif), 0) FROM dbo.D_BKH l WHERE l.Id_BKH = h.Id_BKH)
        FROM dbo.H_BKH h WHERE usp_RepFactor.FactorKind = 2
        UNION ALL
        SELECT h.Id_BFO, h.NuBFO, h.BFO_Date, h.Credit_AccCode, 'ب.فروش',
               (SELECT coalesce(sum(round(l.K_Qty1 * l.Price_BFO, 0)), 0) FROM dbo.D_BFO l WHERE l.Id_BFO = h.Id_BFO),
               (SELECT coalesce(sum(l.Price_Takhfif), 0) FROM dbo.D_BFO l WHERE l.Id_BFO = h.Id_BFO)
        FROM dbo.H_BFO h WHERE usp_RepFactor.FactorKind = 3
    )
    SELECT f.id, f.nu, f.d, dbo.pdate(f.d), f.acc, f.s, f.t, f.k
    FROM f
    WHERE (usp_RepFactor.Acc_Code IS NULL OR f.acc = usp_RepFactor.Acc_Code)
      AND (usp_RepFactor.AzDate IS NULL OR f.d >= usp_RepFactor.AzDate)
      AND (usp_RepFactor.TaDate IS NULL OR f.d <= usp_RepFactor.TaDate)
    ORDER BY f.nu
$$;
