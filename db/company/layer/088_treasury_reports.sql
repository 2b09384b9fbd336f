-- Treasury reports: the table functions the treasury report windows read. Read functions:
-- they ask for no right of their own (the windows' rights open them), and each applies the
-- session's own visibility lists on the server.

-- The paid cheques' current rows (the paid cheques report, the payable cheques' analysis).
-- Each argument left at its DEFAULT filters nothing: Ch_Status 7, 8 or 9 (the current
-- state); AzDAte / TaDate the due date, both inclusive; BankCode the account of our bank
-- the cheque is drawn on (Ch_P_AccBank); Ch_Price_Money with Ch_Price_Status 4 less than,
-- 5 equal, 6 greater than (no amount, no condition); AccCodeTaraf the payee, the account
-- the payment credited (the first row's Ch_DtAcc). Only the cheques of the banks the
-- session's user sees.
CREATE OR REPLACE FUNCTION dbo.Rep_PCHeqe(Ch_Status integer DEFAULT NULL, AzDAte timestamp DEFAULT NULL,
                                          TaDate timestamp DEFAULT NULL, BankCode text DEFAULT NULL,
                                          Ch_Price_Money numeric DEFAULT NULL, Ch_Price_Status integer DEFAULT NULL,
                                          AccCodeTaraf text DEFAULT NULL)
RETURNS TABLE (Ch_AutoId bigint, CH_NO text, Ch_UserCode text, Ch_Status smallint, F_status text, shdate text,
               Ch_Date timestamp, Ch_Price numeric, Ch_Desc text, Ch_Sayad text, Ch_P_AccBank text, B_Name text,
               Ch_DtAcc text, Taraf_Na text, Nu_Vajh integer, HV_Date text)
LANGUAGE sql STABLE AS $$
    SELECT c.Ch_AutoId, c.Ch_No::text, c.Ch_UserCode::text, c.Ch_Status::smallint, s.Status_Name, c.Ch_ShDate::text,
           c.Ch_Date::timestamp, c.Ch_Price::numeric, c.Ch_Desc::text, c.Ch_Sayad::text, btrim(c.Ch_P_AccBank),
           btrim(b.B_Name), btrim(f.Ch_DtAcc), ltrim(t.Acc_Name)::text, hv.Nu_Vajh, dbo.pdate(hv.Tarikh_Vajh)
    FROM dbo.Cheqe c
    JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END
    LEFT JOIN LATERAL (SELECT x.B_Code, x.B_Name FROM dbo.Bank x WHERE btrim(x.B_Acc_Code) = btrim(c.Ch_P_AccBank)
                       ORDER BY x.B_Code LIMIT 1) b ON true
    LEFT JOIN dbo.Accounting_Code t ON t.Acc_Code = f.Ch_DtAcc
    LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id
    LEFT JOIN dbo.ChequeStatuses() s ON s.Ch_Status = c.Ch_Status
    -- The session's user's bank list, read once (a session that is no company user sees
    -- every bank; "ALL" every code; an empty list none).
    CROSS JOIN (SELECT dbo.QX_SessionUserCode() AS code) v
    LEFT JOIN dbo.V_Users u ON u.User_code = v.code
    WHERE c.Ch_Type = '1' AND c.Ch_IsLastStatus AND c.Ch_Status IN (7, 8, 9)
      AND (Rep_PCHeqe.Ch_Status IS NULL OR c.Ch_Status = Rep_PCHeqe.Ch_Status)
      AND (AzDAte IS NULL OR c.Ch_Date >= AzDAte::date)
      AND (TaDate IS NULL OR c.Ch_Date < TaDate::date + 1)
      AND (nullif(btrim(BankCode), '') IS NULL OR btrim(c.Ch_P_AccBank) = btrim(BankCode))
      AND (Ch_Price_Money IS NULL OR CASE coalesce(Ch_Price_Status, 5)
                                         WHEN 4 THEN c.Ch_Price < Ch_Price_Money
                                         WHEN 6 THEN c.Ch_Price > Ch_Price_Money
                                         ELSE c.Ch_Price = Ch_Price_Money END)
      AND (nullif(btrim(AccCodeTaraf), '') IS NULL OR btrim(f.Ch_DtAcc) = btrim(AccCodeTaraf))
      AND (v.code IS NULL OR (b.B_Code IS NOT NULL AND dbo.IsVisible(u.Vi_Bank, b.B_Code)))
    ORDER BY c.Ch_Date, c.Ch_AutoId
$$;
