-- Fiscal-year database: an issued retail invoice deleted by the back office's viewer, and
-- the card transactions a retail invoice commits given back. The correction's copy and
-- save come beside them here.

-- _CardCancelTransaction: the cancelling transaction of card deduction TA_NU (kind "R",
-- TA_ParentNU the deduction, the same amount), its amount given back to the card's
-- balance, under the card's row lock. The cancelled deduction and its cancelling
-- transaction no longer hold the card (dbo.GCardNotCommitRec). Returns the new
-- transaction's number; -1 no such deduction; -2 cancelled already.
CREATE OR REPLACE FUNCTION dbo._CardCancelTransaction(TA_NU bigint, TA_User text, TA_Desc text)
RETURNS bigint
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    t dbo.GCard_TAction%ROWTYPE;
    made bigint;
BEGIN
    SELECT * INTO t FROM dbo.GCard_TAction a WHERE a.TA_NU = TA_NU;
    IF NOT FOUND OR t.TA_ActionKind <> 'F' THEN
        RETURN -1;
    END IF;
    PERFORM 1 FROM dbo.GCard g WHERE g.CardSn = t.CardSN FOR UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.GCard_TAction a WHERE a.TA_ParentNU = t.TA_NU AND a.TA_ActionKind = 'R') THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.GCard_TAction (CardSN, TA_ActionKind, TA_ActionType, TA_User, TA_Date, TA_Value, TA_Desc, TA_ParentNU)
    VALUES (t.CardSN, 'R', t.TA_ActionType, TA_User, localtimestamp(0), t.TA_Value, TA_Desc, t.TA_NU)
    RETURNING GCard_TAction.TA_NU INTO made;
    UPDATE dbo.GCard g SET LastValue = g.LastValue + t.TA_Value WHERE g.CardSn = t.CardSN;
    RETURN made;
END $$;

-- Del_F_Store: retail invoice R_Nu deleted (right 920103), decided on the locked invoice row
-- under the station's closing lock (dbo._LockPosClosing, which Close_Cash takes too), so
-- that a closing or a settlement landing between the viewer's check and this call is seen
-- here. Returns 1 deleted: its dispatch note through the stock writer, each card deduction
-- it committed given back (dbo._CardCancelTransaction; the deduction keeps its history,
-- without the invoice), its money lines, lines, additions and deductions with the header;
-- no article (a retail invoice has none before its settlement). With nothing changed: -1 no
-- invoice of that number; -2 its sales voucher is issued; -3 its money is settled with the
-- cashier; -4 the station's and cashier's closing of its shift is issued; -5 the stock
-- writer refused the dispatch note.
CREATE OR REPLACE FUNCTION dbo.Del_F_Store(R_Nu integer, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    inv  dbo.H_Ravudu%ROWTYPE;
    note integer;
    rc   integer;
    card bigint;
    who  text := dbo.QX_SessionUserCode()::text;
BEGIN
    PERFORM dbo.RequireRight('920103');
    SELECT * INTO inv FROM dbo.H_Ravudu r WHERE r.R_Nu = R_Nu FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF inv.WithSaveSanadForosh THEN
        return_value := -2;
        RETURN;
    END IF;
    IF inv.Is_Paid THEN
        return_value := -3;
        RETURN;
    END IF;
    PERFORM dbo._LockPosClosing(inv.PSh_ID, coalesce(inv.Cash_Code, ''), coalesce(inv.Cashier_Code, ''));
    IF EXISTS (SELECT 1 FROM dbo.Pos_ShiftD d
               WHERE d.PSh_HID = inv.PSh_ID AND d.Ch_Code = inv.Cash_Code AND d.Chr_Code = inv.Cashier_Code) THEN
        return_value := -4;
        RETURN;
    END IF;
    SELECT g.Id_Ghabz INTO note FROM dbo.H_Ghabz g WHERE g.Type_ghabz = 1 AND g.NuGhabz = inv.Nu_Havaleh;
    IF note IS NOT NULL THEN
        rc := dbo._StockDelete(note,
                               '{"count_M": -5, "count_C": -5, "count_E": -5, "count_S": -5, "serial_known": -5,
                                 "serial_out": -5, "short_K": -5, "short_M": -5, "short_C": -5, "short_E": -5,
                                 "short_S": -5, "no_inventory": -5, "gone": -5}'::jsonb,
                               false);
        IF rc IS NULL OR rc <> 1 THEN
            RAISE EXCEPTION 'the dispatch note of a retail invoice was refused' USING ERRCODE = 'QX200', HINT = '-5';
        END IF;
    END IF;
    FOR card IN SELECT t.TA_NU FROM dbo.GCard_TAction t
                WHERE t.Pos_RID = inv.R_ID AND t.TA_ActionKind = 'F' ORDER BY t.TA_NU LOOP
        PERFORM dbo._CardCancelTransaction(card, who, 'ابطال فاکتور خرده فروشي ' || inv.R_Nu);
    END LOOP;
    UPDATE dbo.GCard_TAction t SET Pos_RID = NULL WHERE t.Pos_RID = inv.R_ID;
    DELETE FROM dbo.Pos_Vajh v WHERE v.R_Id = inv.R_ID;
    DELETE FROM dbo.H_Ravudu r WHERE r.R_ID = inv.R_ID;
    return_value := 1;
EXCEPTION
    WHEN SQLSTATE 'QX200' THEN
        return_value := -5;
END $$;
