-- Fiscal-year database: the sales and purchase reports over the issued invoices' lines,
-- one row a line (Tot 0) or summed per goods item and party (Tot 1), for one party (its
-- party code or its account code; NULL: all), one goods item (NULL: all) and a date range
-- (NULL: the year's own bounds). The further arguments of the reports' call shape (the
-- sales report's times and the ten that the callers pass as NULL) are taken and, for the
-- sales times, applied; the others are read by nothing yet. Amounts: PriceKoll the line's
-- gross amount, Takhfif its discount, Price the unit price, Qty the main-unit quantity
-- (the issued lines keep no tax yet: the trade reports add it with the issue's columns).

DROP FUNCTION IF EXISTS dbo.Rep_Forosh(integer, text, text, date, date, text, text, text, text, text, text, text, text,
                                       text, text, text, text);
CREATE FUNCTION dbo.Rep_Forosh(Tot integer, TCode text DEFAULT NULL, KCode text DEFAULT NULL, AzDate date DEFAULT NULL,
                               TaDate date DEFAULT NULL, AzTime text DEFAULT NULL, TaTime text DEFAULT NULL,
                               n1 text DEFAULT NULL, n2 text DEFAULT NULL, n3 text DEFAULT NULL, n4 text DEFAULT NULL,
                               n5 text DEFAULT NULL, n6 text DEFAULT NULL, n7 text DEFAULT NULL, n8 text DEFAULT NULL,
                               n9 text DEFAULT NULL, n10 text DEFAULT NULL)
RETURNS TABLE (PriceKoll numeric, Takhfif numeric, Price numeric, Qty numeric, T_Code text, T_Name text,
               K_Code text, K_Name text, A_Name text, shdate text, NuFactor integer, NuSanad integer, F_Kind text)
LANGUAGE sql STABLE AS $$
    WITH l AS (
        SELECT d.K_Qty1 * d.Price_FO AS gross, d.Price_Takhfif AS disc, d.Price_FO AS price, d.K_Qty1 AS qty,
               g.Guy_Code AS t_code, coalesce(g.G_Name, btrim(c.Acc_Name)) AS t_name, d.K_Code, k.K_Name1, a.A_Name,
               h.FO_Date, h.NuFO, h.IdLinkNumber
        FROM dbo.H_FO h
        JOIN dbo.D_FO d ON d.Id_FO = h.Id_FO AND d.K_Kind = 'F'
        LEFT JOIN dbo.Guys_Acc ga ON ga.Acc_Code = h.Debit_AccCode
        LEFT JOIN dbo.Guys g ON g.Guy_Code = ga.G_Code
        LEFT JOIN dbo.Accounting_Code c ON c.Acc_Code = h.Debit_AccCode
        LEFT JOIN dbo.KalaId k ON k.K_Code = d.K_Code
        LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code
        WHERE (Rep_Forosh.KCode IS NULL OR d.K_Code = btrim(Rep_Forosh.KCode))
          AND (Rep_Forosh.TCode IS NULL OR h.Debit_AccCode = btrim(Rep_Forosh.TCode) OR ga.G_Code = btrim(Rep_Forosh.TCode))
          AND (AzDate IS NULL OR h.FO_Date >= AzDate)
          AND (TaDate IS NULL OR h.FO_Date < TaDate + 1)
          AND (nullif(btrim(AzTime), '') IS NULL OR h.FO_Date::time >= btrim(AzTime)::time)
          AND (nullif(btrim(TaTime), '') IS NULL OR h.FO_Date::time <= btrim(TaTime)::time))
    SELECT l.gross, l.disc, l.price, l.qty, l.t_code::text, l.t_name::text, l.K_Code::text, l.K_Name1::text,
           l.A_Name::text, dbo.pdate(l.FO_Date), l.NuFO,
           (SELECT min(hs.M_Num) FROM dbo.Sanad s JOIN dbo.HeadS hs ON hs.A_Num = s.Num WHERE s.Act_Code = l.IdLinkNumber),
           'ف.عمده'::text
    FROM l WHERE Tot <> 1
    UNION ALL
    SELECT sum(l.gross), sum(l.disc), CASE WHEN sum(l.qty) <> 0 THEN round(sum(l.gross) / sum(l.qty), 4) ELSE 0 END,
           sum(l.qty), l.t_code, l.t_name, l.K_Code, l.K_Name1, NULL, NULL, NULL, NULL, NULL
    FROM l WHERE Tot = 1
    GROUP BY l.t_code, l.t_name, l.K_Code, l.K_Name1
$$;

DROP FUNCTION IF EXISTS dbo.Rep_KHarid(integer, text, text, date, date, text, text, text, text, text, text, text, text,
                                       text, text);
CREATE FUNCTION dbo.Rep_KHarid(Tot integer, TCode text DEFAULT NULL, KCode text DEFAULT NULL, AzDate date DEFAULT NULL,
                               TaDate date DEFAULT NULL, n1 text DEFAULT NULL, n2 text DEFAULT NULL, n3 text DEFAULT NULL,
                               n4 text DEFAULT NULL, n5 text DEFAULT NULL, n6 text DEFAULT NULL, n7 text DEFAULT NULL,
                               n8 text DEFAULT NULL, n9 text DEFAULT NULL, n10 text DEFAULT NULL)
RETURNS TABLE (PriceKoll numeric, Takhfif numeric, Price numeric, Qty numeric, T_Code text, T_Name text,
               K_Code text, K_Name text, A_Name text, shdate text, NuFactor integer, NuSanad integer)
LANGUAGE sql STABLE AS $$
    WITH l AS (
        SELECT d.K_Qty1 * d.Price_KH AS gross, d.Price_Takhfif AS disc, d.Price_KH AS price, d.K_Qty1 AS qty,
               g.Guy_Code AS t_code, coalesce(g.G_Name, btrim(c.Acc_Name)) AS t_name, d.K_Code, k.K_Name1, a.A_Name,
               h.KH_Date, h.NuKH
        FROM dbo.H_KH h
        JOIN dbo.D_KH d ON d.Id_KH = h.Id_KH
        LEFT JOIN dbo.Guys_Acc ga ON ga.Acc_Code = h.Credit_AccCode
        LEFT JOIN dbo.Guys g ON g.Guy_Code = ga.G_Code
        LEFT JOIN dbo.Accounting_Code c ON c.Acc_Code = h.Credit_AccCode
        LEFT JOIN dbo.KalaId k ON k.K_Code = d.K_Code
        LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code
        WHERE (Rep_KHarid.KCode IS NULL OR d.K_Code = btrim(Rep_KHarid.KCode))
          AND (Rep_KHarid.TCode IS NULL OR h.Credit_AccCode = btrim(Rep_KHarid.TCode) OR ga.G_Code = btrim(Rep_KHarid.TCode))
          AND (AzDate IS NULL OR h.KH_Date >= AzDate)
          AND (TaDate IS NULL OR h.KH_Date < TaDate + 1))
    SELECT l.gross, l.disc, l.price, l.qty, l.t_code::text, l.t_name::text, l.K_Code::text, l.K_Name1::text,
           l.A_Name::text, dbo.pdate(l.KH_Date), l.NuKH, NULL::integer
    FROM l WHERE Tot <> 1
    UNION ALL
    SELECT sum(l.gross), sum(l.disc), CASE WHEN sum(l.qty) <> 0 THEN round(sum(l.gross) / sum(l.qty), 4) ELSE 0 END,
           sum(l.qty), l.t_code, l.t_name, l.K_Code, l.K_Name1, NULL, NULL, NULL, NULL
    FROM l WHERE Tot = 1
    GROUP BY l.t_code, l.t_name, l.K_Code, l.K_Name1
$$;
