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
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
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
-- without the invoice), the loyalty points spent on it given back, its money lines, lines, additions and deductions with the header;
-- no article (a retail invoice has none before its settlement). With nothing changed: -1 no
-- invoice of that number; -2 its sales voucher is issued; -3 its money is settled with the
-- cashier; -4 the station's and cashier's closing of its shift is issued; -5 the stock
-- writer refused the dispatch note.
CREATE OR REPLACE FUNCTION dbo.Del_F_Store(R_Nu integer, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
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
    PERFORM dbo._RavuduSpentPoints(inv.R_Nu, NULL, NULL, 0);
    DELETE FROM dbo.Pos_Vajh v WHERE v.R_Id = inv.R_ID;
    DELETE FROM dbo.H_Ravudu r WHERE r.R_ID = inv.R_ID;
    return_value := 1;
EXCEPTION
    WHEN SQLSTATE 'QX200' THEN
        return_value := -5;
END $$;

-- Create_View_Ravudu: issued retail invoice R_Nu copied into a new temporary invoice for its
-- correction at station Ch_Code by cashier Chr_Code (right 920102): the header (date,
-- overall discount, tax, the dispatch note's number), the lines of its dispatch note with
-- their model, colour, batch and serial rows (dbo._GhabzToTmp), each carrying the invoice
-- line's own price, discount, tax and duty, and the additions and deductions item by item.
-- A line pairs with the note's row of its RowID, else goods by goods in their order. Returns
-- the copy's id; -1 no such invoice, -2 the invoice has no line (or no dispatch note),
-- -3 its money is settled with the cashier, -5 a row the temporary tables refuse (nothing
-- of the copy is left then). CallForBfo is the stations' switch for a return and not read.
CREATE OR REPLACE FUNCTION dbo.Create_View_Ravudu(R_Nu integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL,
                                                  CallForBfo integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    inv  dbo.H_Ravudu%ROWTYPE;
    note integer;
    tmp  integer;
BEGIN
    PERFORM dbo.RequireRight('920102');
    SELECT * INTO inv FROM dbo.H_Ravudu r WHERE r.R_Nu = R_Nu;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF inv.Is_Paid THEN
        RETURN -3;
    END IF;
    SELECT g.Id_Ghabz INTO note FROM dbo.H_Ghabz g WHERE g.Type_ghabz = 1 AND g.NuGhabz = inv.Nu_Havaleh;
    IF note IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.D_Ravudu d WHERE d.Id_R = inv.R_ID)
       OR NOT EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = note) THEN
        RETURN -2;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHFactor (Tarikh_faktor, Un_Takhfif, NuFactor, NuGhabz)
        VALUES (inv.R_Date, inv.UnTakhfif, inv.R_Nu, inv.Nu_Havaleh)
        RETURNING Id INTO tmp;
        PERFORM dbo._GhabzToTmp(note, tmp);
        UPDATE dbo.TmpDFactor t
        SET Price = d.Price_Ravudu, Takhfif = d.Sum_Takhfif, K_Tax = d.Tax, K_Duty = d.Duty, K_Qty2 = d.K_Qty2
        FROM (SELECT x.RowID, row_number() OVER (PARTITION BY x.K_Code ORDER BY x.RowID) AS n, x.K_Code
              FROM dbo.TmpDFactor x WHERE x.Id = tmp) c
        JOIN (SELECT y.*, row_number() OVER (PARTITION BY y.K_Code ORDER BY y.RowID) AS n
              FROM dbo.D_Ravudu y WHERE y.Id_R = inv.R_ID) d ON d.K_Code = c.K_Code AND d.n = c.n
        WHERE t.RowID = c.RowID;
        -- A line whose RowID is its note's row is its own pair, whatever the order.
        UPDATE dbo.TmpDFactor t
        SET Price = d.Price_Ravudu, Takhfif = d.Sum_Takhfif, K_Tax = d.Tax, K_Duty = d.Duty, K_Qty2 = d.K_Qty2
        FROM dbo.Stock_Move m JOIN dbo.D_Ravudu d ON d.RowID = m.RowID AND d.Id_R = inv.R_ID
        WHERE t.Id = tmp AND m.Move_ID = t.Src_Move_ID;
        INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue, NPointID, SUsedPoint)
        SELECT tmp, o.OU_Id, o.OU_Price, o.OU_SanadDesc, o.OU_DefKind, o.OU_DefValue, o.NPointID, o.SUsedPoint
        FROM dbo.D_OU_Ravudu o WHERE o.R_ID = inv.R_ID ORDER BY o.RowID;
        -- The invoice's own tax and duty (the lines' sums when they carry them).
        UPDATE dbo.TmpHFactor h SET Sum_Tax = inv.Sum_Tax WHERE h.Id = tmp AND h.Sum_Tax <> inv.Sum_Tax;
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            RETURN -5;
    END;
    RETURN tmp;
END $$;

-- New_TmpH_Daryaft_VajhPOS: the temporary receipt of the correction whose copy is TmpHFoID
-- (right 920102), for the invoice's party and date, holding the invoice's money lines so
-- that the payment form counts what was taken already: cash (kind 0) on its cash box or
-- bank account, cheques (kind 1) with their serial, account number and place, card lines
-- (kind 4) with the card's serial and the number of the deduction the invoice committed
-- (Ch_UserCode). Returns its id; -1 no such copy of a retail invoice.
CREATE OR REPLACE FUNCTION dbo.New_TmpH_Daryaft_VajhPOS(TmpHFoID integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    inv dbo.H_Ravudu%ROWTYPE;
    made integer;
BEGIN
    PERFORM dbo.RequireRight('920102');
    SELECT r.* INTO inv FROM dbo.TmpHFactor h JOIN dbo.H_Ravudu r ON r.R_Nu = h.NuFactor WHERE h.Id = TmpHFoID;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.TmpHVajh (Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, Note_Vajh)
    VALUES (0, nullif(btrim(inv.Debit_AccCode), ''), inv.R_Date, 'دريافت وجه فاکتور خرده فروشي ' || inv.R_Nu)
    RETURNING Id_Vajh INTO made;
    INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Date, V_Desc, Se_Acc, Dt_Acc, Ch_Jary, Ch_Place, Ch_UserCode)
    SELECT made, CASE v.PV_kind WHEN 0 THEN '0' WHEN 1 THEN '1' ELSE '4' END,
           CASE v.PV_kind WHEN 0 THEN NULL WHEN 1 THEN v.PV_Serial ELSE v.PV_Barcode END, v.PV_Price,
           coalesce(v.PV_Date, inv.R_Date), left(v.PV_Desc, 240), nullif(btrim(inv.Debit_AccCode), ''), v.PV_DtAcc,
           CASE WHEN v.PV_kind = 1 THEN v.PV_Jary END, CASE WHEN v.PV_kind = 1 THEN left(v.PV_Place, 50) END,
           CASE WHEN v.PV_kind NOT IN (0, 1) THEN
               (SELECT t.TA_NU::text
                FROM (SELECT a.TA_NU, row_number() OVER (PARTITION BY a.CardSN, a.TA_Value ORDER BY a.TA_NU) AS n
                      FROM dbo.GCard_TAction a WHERE a.Pos_RID = inv.R_ID AND a.TA_ActionKind = 'F'
                        AND a.CardSN = v.PV_Barcode AND a.TA_Value = v.PV_Price) t
                WHERE t.n = (SELECT count(*) FROM dbo.Pos_Vajh w
                             WHERE w.R_Id = inv.R_ID AND w.PV_kind NOT IN (0, 1) AND w.PV_Barcode = v.PV_Barcode
                               AND w.PV_Price = v.PV_Price AND w.PV_RowID <= v.PV_RowID)) END
    FROM dbo.Pos_Vajh v WHERE v.R_Id = inv.R_ID AND v.PV_Price > 0 ORDER BY v.PV_RowID;
    RETURN made;
END $$;

-- The loyalty points spent on retail invoice R_Nu set to Points of scheme Scheme (none when
-- 0 or NULL) for party Guy: its earlier row replaced (dbo.LuSpendPoint, SPointNuRe the
-- number), the party's score changed by the difference, an earlier party given its points
-- back.
CREATE OR REPLACE FUNCTION dbo._RavuduSpentPoints(R_Nu integer, Guy text, Scheme integer, Points numeric)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    was record;
BEGIN
    FOR was IN DELETE FROM dbo.LuSpendPoint p WHERE p.SPointNuRe = R_Nu RETURNING p.Guy_Code, p.SUsedPoint LOOP
        UPDATE dbo.Guys g SET LoyaltyScore = g.LoyaltyScore + was.SUsedPoint WHERE g.Guy_Code = was.Guy_Code;
    END LOOP;
    IF coalesce(Points, 0) > 0 AND Guy IS NOT NULL THEN
        INSERT INTO dbo.LuSpendPoint (NPointID, Guy_Code, SPoint_Date, SPointDesc, SUsedPoint, SPointNuRe)
        VALUES (Scheme, Guy, localtimestamp(0), 'امتياز مصرف شده در فاکتور خرده فروشي ' || R_Nu, round(Points)::integer, R_Nu);
        UPDATE dbo.Guys g SET LoyaltyScore = g.LoyaltyScore - round(Points) WHERE g.Guy_Code = Guy;
    END IF;
END $$;

-- Correction_F_Store: issued retail invoice R_Nu written again from its temporary copy
-- F_TmpID and temporary receipt V_TmpID (right 920102), in one unit of work under the lock
-- of the invoice's row: the header's sums and date from the copy, its lines, additions and
-- deductions, its dispatch note through the stock writer (movement kind RAV, the note's own
-- date kept, the invoice's rows counted as available), its money lines from the receipt's
-- lines, and its card deductions: every deduction of a card line committed to the invoice,
-- every earlier one no longer among the lines given back (dbo._CardCancelTransaction). No
-- article: the invoice is posted at its settlement. The points the copy's points discount
-- used are recorded as the invoice's one spent row (dbo._RavuduSpentPoints). Both
-- temporary documents are consumed. Returns 0 (no voucher yet), or with nothing written:
--   -1 no such invoice                 -2 its sales voucher is issued, or its money settled
--   -3 the copy has no goods line      -4 the sale heading (AutoCode.Acc_FO) is not set
--   -7 models or colours do not add up -10 any other refusal (a card line without its
--      deduction, a money line of a kind the invoice does not keep, no dispatch note)
--   -12 goods, -13 a model, -14 a colour, -17 a batch, -21 a serial would go short
--   -15 a goods line without quantity or price
--   -18 batches, -22 serials do not add up
--   -20 an overall discount without the overall-discount account
--   -23 no such temporary receipt      -24 a money line's account is not postable
--   -25 the temporary receipt has no party
--   -26 a goods line above the quantity of its active sale plan
--   -40 goods of an outside supplier without an agreement in force
CREATE OR REPLACE FUNCTION dbo.Correction_F_Store(R_Nu integer, F_TmpID integer, V_TmpID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    inv   dbo.H_Ravudu%ROWTYPE;
    h     dbo.TmpHFactor%ROWTYPE;
    v     dbo.TmpHVajh%ROWTYPE;
    note  integer;
    rc    integer;
    kept  bigint[];
    card  bigint;
    who   text := dbo.QX_SessionUserCode()::text;
    msg   text;
BEGIN
    PERFORM dbo.RequireRight('920102');
    SELECT * INTO inv FROM dbo.H_Ravudu r WHERE r.R_Nu = R_Nu FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF inv.WithSaveSanadForosh OR inv.Is_Paid THEN
        RETURN -2;
    END IF;
    SELECT * INTO h FROM dbo.TmpHFactor x WHERE x.Id = F_TmpID FOR UPDATE;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = F_TmpID AND d.K_Kind = 'F') THEN
        RETURN -3;
    END IF;
    IF nullif(btrim((SELECT a.Acc_FO FROM dbo.AutoCode a LIMIT 1)), '') IS NULL THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = F_TmpID AND d.K_Kind = 'F' AND (d.K_Qty1 <= 0 OR d.Price <= 0)) THEN
        RETURN -15;
    END IF;
    IF h.Un_Takhfif > 0
       AND nullif(btrim((SELECT a.Acc_Fo_T_Kolly FROM dbo.AutoHesab a ORDER BY a.R_ID LIMIT 1)), '') IS NULL THEN
        RETURN -20;
    END IF;
    IF dbo._OutsideGoodsWithoutAgreement(F_TmpID, coalesce(h.Tarikh_faktor, localtimestamp)::date) THEN
        RETURN -40;
    END IF;
    -- The quantity of a goods item under an active plan in force on the present date.
    IF EXISTS (SELECT 1 FROM (SELECT d.K_Code, sum(d.K_Qty1) AS q FROM dbo.TmpDFactor d
                              WHERE d.Id = F_TmpID AND d.K_Kind = 'F' GROUP BY d.K_Code) s
               JOIN dbo.SaleCondition_D c ON c.K_Code = s.K_Code
               JOIN dbo.SaleCondition_H p ON p.SCH_ID = c.HID AND p.SCh_Active AND p.SCH_AzDate <= current_date
               WHERE s.q > c.Cs_Qty) THEN
        RETURN -26;
    END IF;
    SELECT * INTO v FROM dbo.TmpHVajh x WHERE x.Id_Vajh = V_TmpID AND x.Type_Vajh = 0 FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -23;
    END IF;
    IF nullif(btrim(v.Acc_TarafHesab), '') IS NULL THEN
        RETURN -25;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDVajh d WHERE d.V_Id = V_TmpID AND d.V_Price > 0
                 AND (nullif(btrim(d.Dt_Acc), '') IS NULL OR NOT dbo._IsPostable(d.Dt_Acc))) THEN
        RETURN -24;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDVajh d WHERE d.V_Id = V_TmpID AND d.V_Price > 0 AND d.V_kind NOT IN ('0', '1', '4')) THEN
        RETURN -10;
    END IF;
    -- Each card line names a deduction of its card that is the invoice's or held by no one.
    kept := ARRAY(SELECT a.TA_NU FROM dbo.TmpDVajh d
                  JOIN dbo.GCard_TAction a ON d.Ch_UserCode ~ '^[0-9]{1,18}$' AND a.TA_NU = d.Ch_UserCode::bigint
                  WHERE d.V_Id = V_TmpID AND d.V_kind = '4' AND d.V_Price > 0 AND a.TA_ActionKind = 'F'
                    AND a.CardSN = btrim(d.V_No) AND (a.Pos_RID IS NULL OR a.Pos_RID = inv.R_ID)
                    AND a.DVajh_LinkID IS NULL
                    AND NOT EXISTS (SELECT 1 FROM dbo.GCard_TAction c WHERE c.TA_ParentNU = a.TA_NU AND c.TA_ActionKind = 'R'));
    IF cardinality(kept) <> (SELECT count(*) FROM dbo.TmpDVajh d WHERE d.V_Id = V_TmpID AND d.V_kind = '4' AND d.V_Price > 0)
       OR cardinality(kept) <> (SELECT count(DISTINCT k) FROM unnest(kept) k) THEN
        RETURN -10;
    END IF;
    SELECT g.Id_Ghabz INTO note FROM dbo.H_Ghabz g WHERE g.Type_ghabz = 1 AND g.NuGhabz = inv.Nu_Havaleh;
    IF note IS NULL THEN
        RETURN -10;
    END IF;
    BEGIN
        rc := dbo._StockCorrect(note, F_TmpID, dbo._InvoiceCorrectionStockCodes(true) || '{"gone": -10}'::jsonb,
                                Pool => 'V', Move_Kind => 'RAV', Doc_Kind => 'RAV', Doc_Id => inv.R_ID, Doc_No => inv.R_Nu);
        IF rc IS NULL OR rc <= 0 THEN
            PERFORM dbo._Refuse(coalesce(rc, -10));
        END IF;
        UPDATE dbo.H_Ravudu r
        SET SumPrice = h.Sum_Price, SumTakhfif = h.Sum_Takhfif, UnTakhfif = h.Un_Takhfif, Sum_Tax = h.Sum_Tax,
            Tot_Af = h.Sum_Afzayandeh, Tot_Ka = h.Sum_Kahandeh, R_Date = coalesce(h.Tarikh_faktor, r.R_Date),
            R_FDate = coalesce(dbo.pdate(h.Tarikh_faktor), r.R_FDate)
        WHERE r.R_ID = inv.R_ID;
        DELETE FROM dbo.D_Ravudu d WHERE d.Id_R = inv.R_ID;
        -- Each line takes its note row's RowID (the viewer reads its variants by it), unless
        -- a line of another invoice holds that number.
        INSERT INTO dbo.D_Ravudu (RowID, Id_R, A_Code, K_Code, K_Qty1, K_Qty2, Price_Ravudu, Price_Takhfif, Sum_Price,
                                  Sum_Takhfif, Tax, Duty)
        SELECT CASE WHEN EXISTS (SELECT 1 FROM dbo.D_Ravudu x WHERE x.RowID = m.RowID)
                    THEN nextval(pg_get_serial_sequence('dbo.d_ravudu', 'rowid')) ELSE m.RowID END,
               inv.R_ID, d.A_Code, d.K_Code, d.K_Qty1, coalesce(d.K_Qty2, 0), d.Price,
               CASE WHEN d.K_Qty1 > 0 THEN round(d.Takhfif / d.K_Qty1, 4) ELSE 0 END, d.Sum_Price, d.Takhfif,
               coalesce(d.K_Tax, 0), coalesce(d.K_Duty, 0)
        FROM dbo.TmpDFactor d JOIN dbo.Stock_Move m ON m.Id_Ghabz = note AND m.Doc_RowID = d.RowID
        WHERE d.Id = F_TmpID AND d.K_Kind = 'F' ORDER BY m.Move_ID;
        -- The lines' own numbering goes on above the numbers taken.
        PERFORM setval(x.seq, greatest(x.top, coalesce(pg_sequence_last_value(x.seq), 1)))
        FROM (SELECT pg_get_serial_sequence('dbo.d_ravudu', 'rowid')::regclass AS seq,
                     (SELECT max(d.RowID) FROM dbo.D_Ravudu d) AS top) x;
        DELETE FROM dbo.D_OU_Ravudu o WHERE o.R_ID = inv.R_ID;
        INSERT INTO dbo.D_OU_Ravudu (R_ID, OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue, NPointID, SUsedPoint)
        SELECT inv.R_ID, f.OU_Id, f.OU_Price, f.OU_SanadDesc, f.OU_DefKind, f.OU_DefValue, f.NPointID, f.SUsedPoint
        FROM dbo.TmpFOU f WHERE f.H_Id = F_TmpID ORDER BY f.RowID;
        DELETE FROM dbo.Pos_Vajh p WHERE p.R_Id = inv.R_ID;
        INSERT INTO dbo.Pos_Vajh (R_Id, PV_kind, PV_DtAcc, PV_Price, PV_Desc, PV_Serial, PV_Jary, PV_Place, PV_Date,
                                  PV_ShDate, PV_Barcode)
        SELECT inv.R_ID, CASE d.V_kind WHEN '0' THEN 0 WHEN '1' THEN 1 ELSE 2 END, d.Dt_Acc, d.V_Price, d.V_Desc,
               CASE WHEN d.V_kind = '1' THEN d.V_No END, CASE WHEN d.V_kind = '1' THEN d.Ch_Jary END,
               CASE WHEN d.V_kind = '1' THEN d.Ch_Place END, coalesce(d.V_Date, inv.R_Date),
               dbo.pdate(coalesce(d.V_Date, inv.R_Date)), CASE WHEN d.V_kind = '4' THEN btrim(d.V_No) END
        FROM dbo.TmpDVajh d WHERE d.V_Id = V_TmpID AND d.V_Price > 0 ORDER BY d.V_SysNo;
        FOR card IN SELECT t.TA_NU FROM dbo.GCard_TAction t
                    WHERE t.Pos_RID = inv.R_ID AND t.TA_ActionKind = 'F' AND NOT (t.TA_NU = ANY (kept)) ORDER BY t.TA_NU LOOP
            PERFORM dbo._CardCancelTransaction(card, who, 'اصلاح فاکتور خرده فروشي ' || inv.R_Nu);
            UPDATE dbo.GCard_TAction t SET Pos_RID = NULL WHERE t.TA_NU = card;
        END LOOP;
        UPDATE dbo.GCard_TAction t SET Pos_RID = inv.R_ID WHERE t.TA_NU = ANY (kept);
        -- The points spent: the points discount's row of the copy, for the invoice's party.
        PERFORM dbo._RavuduSpentPoints(inv.R_Nu,
                                       (SELECT g.G_Code FROM dbo.Guys_Acc g WHERE g.Acc_Code = inv.Debit_AccCode
                                        ORDER BY g.G_Code LIMIT 1),
                                       f.NPointID, f.SUsedPoint)
        FROM (SELECT max(o.NPointID) AS NPointID, sum(o.SUsedPoint) AS SUsedPoint FROM dbo.TmpFOU o
              WHERE o.H_Id = F_TmpID AND o.SUsedPoint > 0) f;
        DELETE FROM dbo.TmpHFactor x WHERE x.Id = F_TmpID;
        DELETE FROM dbo.TmpHVajh x WHERE x.Id_Vajh = V_TmpID;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN 0;
END $$;

-- _RavuduReceiptCardsBack: every card deduction of the card lines of temporary receipt
-- V_TmpID (held by the calling session) that no invoice committed (dbo.GCardNotCommitRec
-- would list it) given back, so that the customer's card is neither left debited nor
-- blocked for the next deduction. Returns the number given back.
CREATE OR REPLACE FUNCTION dbo._RavuduReceiptCardsBack(V_TmpID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    card bigint;
    given integer := 0;
    who  text := dbo.QX_SessionUserCode()::text;
BEGIN
    FOR card IN SELECT a.TA_NU FROM dbo.TmpHVajh h JOIN dbo.TmpDVajh d ON d.V_Id = h.Id_Vajh
                JOIN dbo.GCard_TAction a ON d.Ch_UserCode ~ '^[0-9]{1,18}$' AND a.TA_NU = d.Ch_UserCode::bigint
                WHERE h.Id_Vajh = V_TmpID AND h.Vajh_Session = pg_backend_pid() AND d.V_kind = '4'
                  AND a.CardSN = btrim(d.V_No) AND a.TA_ActionKind = 'F' AND a.Pos_RID IS NULL AND a.DVajh_LinkID IS NULL
                ORDER BY a.TA_NU LOOP
        IF dbo._CardCancelTransaction(card, who, 'انصراف از اصلاح فاکتور خرده فروشي') > 0 THEN
            given := given + 1;
        END IF;
    END LOOP;
    RETURN given;
END $$;

-- Drop_RavuduCorrection: an abandoned correction's temporary copy TmpHFoID and temporary
-- receipt V_TmpID deleted (right 920102), and the card deductions taken on the receipt
-- and not committed given back (dbo._RavuduReceiptCardsBack). Only a receipt and copy the
-- calling session holds are read and deleted. Returns the number of deductions given back.
CREATE OR REPLACE FUNCTION dbo.Drop_RavuduCorrection(TmpHFoID integer, V_TmpID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    given integer;
BEGIN
    PERFORM dbo.RequireRight('920102');
    given := dbo._RavuduReceiptCardsBack(V_TmpID);
    DELETE FROM dbo.TmpHVajh h WHERE h.Id_Vajh = V_TmpID AND h.Vajh_Session = pg_backend_pid();
    DELETE FROM dbo.TmpHFactor h WHERE h.Id = TmpHFoID AND h.TmpH_Session = pg_backend_pid();
    RETURN given;
END $$;

-- Clear_RavuduCorrectionMoney: the money lines of a correction's temporary receipt
-- V_TmpID emptied before the whole payable is settled in cash (right 920102): a card
-- deduction taken on one of them and not committed is given back first, so that no line
-- that goes leaves the card debited. Only a receipt the calling session holds. Returns the
-- number of deductions given back.
CREATE OR REPLACE FUNCTION dbo.Clear_RavuduCorrectionMoney(V_TmpID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    given integer;
BEGIN
    PERFORM dbo.RequireRight('920102');
    given := dbo._RavuduReceiptCardsBack(V_TmpID);
    DELETE FROM dbo.TmpDVajh d
    WHERE d.V_Id = V_TmpID
      AND EXISTS (SELECT 1 FROM dbo.TmpHVajh h WHERE h.Id_Vajh = V_TmpID AND h.Vajh_Session = pg_backend_pid());
    RETURN given;
END $$;
