-- Fiscal-year database: what the invoice edit form does to an issued invoice in place.
-- Its cancellation (Del_F_FO, Del_F_KH, Del_F_BFO, Del_F_BKH; CanED_Factor first), which
-- takes the invoice, its warehouse document (through dbo._StockDelete), its articles
-- (dbo._Unpost), its link with the additions, deductions and commission rows and a sale's
-- settlement row away in one unit of work and keeps a cancelled copy in H_Draft (D_Kind 4);
-- the change of its date, which moves the warehouse document and its ledger rows (the
-- voucher keeps its date); the change of its reference data and due date.
--
-- Rights by kind (FO 1010.., KH 1011.., BFO 1012.., BKH 1013..): 04 cancel, 03 change
-- (the reference), 06 the date.

-- The kind's right of an action ('04' cancel, '03' change, '06' the date).
CREATE OR REPLACE FUNCTION dbo._InvoiceRight(Kind text, Action text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE upper(_InvoiceRight.Kind) WHEN 'FO' THEN '1010' WHEN 'KH' THEN '1011' WHEN 'BFO' THEN '1012'
                                          WHEN 'BKH' THEN '1013' END || _InvoiceRight.Action
$$;

-- The issued header of the kind and number, locked: its id, warehouse document, link,
-- voucher and date; no row when there is none.
CREATE OR REPLACE FUNCTION dbo._LockInvoice(Kind text, Number integer,
                                            OUT Id integer, OUT Id_Ghabz integer, OUT LinkId bigint, OUT S_A_Num integer,
                                            OUT Doc_Date timestamp)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k text := lower(Kind);
BEGIN
    IF k NOT IN ('fo', 'kh', 'bfo', 'bkh') THEN
        RAISE EXCEPTION 'unknown invoice kind: %', Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format('SELECT %1$I, Id_Ghabz, IdLinkNumber, S_A_Num, %2$I FROM dbo.%3$I WHERE %4$I = $1 FOR UPDATE',
                   'id_' || k, k || '_date', 'h_' || k, 'nu' || k)
    INTO Id, Id_Ghabz, LinkId, S_A_Num, Doc_Date USING Number;
END $$;

-- CanED_Factor;1: whether the issued invoice of server kind F_Kind (1 sale, 0 purchase,
-- 3 sales return, 2 purchase return) numbered Nu_factor may be cancelled or corrected.
-- CanED false with: -1 no such invoice, -3 its voucher is final, -4 it is the reference of
-- a branch's receipt or dispatch note. (-2, commission documents of the invoice, comes with
-- the commission documents.) 1 with CanED true otherwise. F_Kind 4, a retail invoice
-- (R_Nu), has no commission documents and is no branch's reference: -1 none, -3 its sales
-- voucher is issued at its settlement.
CREATE OR REPLACE FUNCTION dbo.CanED_Factor(F_Kind integer, Nu_factor integer, OUT CanED boolean,
                                            OUT return_value integer)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    kind text := CASE F_Kind WHEN 1 THEN 'FO' WHEN 0 THEN 'KH' WHEN 3 THEN 'BFO' WHEN 2 THEN 'BKH' END;
    voucher integer;
    found_it boolean;
BEGIN
    CanED := false;
    IF F_Kind = 4 THEN
        SELECT CASE WHEN r.WithSaveSanadForosh THEN -3 ELSE 1 END INTO return_value
        FROM dbo.H_Ravudu r WHERE r.R_Nu = Nu_factor;
        return_value := coalesce(return_value, -1);
        CanED := return_value = 1;
        RETURN;
    END IF;
    IF kind IS NULL THEN
        return_value := -1;
        RETURN;
    END IF;
    EXECUTE format('SELECT true, S_A_Num FROM dbo.%I WHERE %I = $1', 'h_' || lower(kind), 'nu' || lower(kind))
    INTO found_it, voucher USING Nu_factor;
    IF NOT coalesce(found_it, false) THEN
        return_value := -1;
    ELSIF EXISTS (SELECT 1 FROM dbo.HeadS v WHERE v.A_Num = voucher AND coalesce(v.Fiexd, true)) THEN
        return_value := -3;
    ELSIF EXISTS (SELECT 1 FROM branch.Br_HResid r WHERE r.CntKind = kind AND r.CntNum = Nu_factor)
       OR EXISTS (SELECT 1 FROM branch.Br_HHavaleh h WHERE h.CntKind = kind AND h.CntNum = Nu_factor) THEN
        return_value := -4;
    ELSE
        CanED := true;
        return_value := 1;
    END IF;
END $$;

-- Cancels the issued invoice of the kind and number. SaveDelFactor: keep the cancelled copy
-- in H_Draft (D_Kind 4, D_Type the kind's draft type, NuDelFactor the number, the latest
-- tax-system row of its link, its lines and additions and deductions); DraftId its id.
-- CHK_Ctrl: a purchase's or sales return's goods taken back out of stock are checked.
-- Status 1, or, with nothing changed: -1 no such invoice, -2 its voucher is final, -3 goods,
-- -6 a model, -7 a colour, -8 a batch, -9 a serial short, -11 issued by the retail sale,
-- -5 anything else the ledger refuses.
CREATE OR REPLACE FUNCTION dbo._CancelInvoice(Kind text, Number integer, SaveDelFactor boolean, CHK_Ctrl boolean,
                                              OUT Status integer, OUT DraftId integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k text := lower(Kind);
    inv record;
    party text;
    rc integer;
    msg text;
BEGIN
    PERFORM dbo.RequireRight(dbo._InvoiceRight(Kind, '04'));
    SELECT * INTO inv FROM dbo._LockInvoice(Kind, Number);
    IF inv.Id IS NULL THEN
        Status := -1;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.LinkNumber l JOIN dbo.H_Ravudu r ON r.R_Nu = l.NuRavudu WHERE l.LinkId = inv.LinkId) THEN
        Status := -11;
        RETURN;
    END IF;
    BEGIN
        IF coalesce(SaveDelFactor, true) THEN
            EXECUTE format('SELECT %I FROM dbo.%I WHERE %I = $1',
                           CASE WHEN k IN ('fo', 'bkh') THEN 'debit_acccode' ELSE 'credit_acccode' END, 'h_' || k, 'id_' || k)
            INTO party USING inv.Id;
            EXECUTE format(
                'INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, NuDelFactor, Tarikh_Draft, Draft_ShDate, ID_LinkNumberTax, '
                '  Items, Sum_Price, Sum_Takhfif, Un_Takhfif, Tot_Price, Sum_Afzayandeh, Sum_Kahandeh, Sum_Tax, Note, TDesc, '
                '  Usance, RefNu, RefNote, RefShDate, TaxRef, Recive_Name, Trans_Name, Number_bar, MarketManPrice, '
                '  MarketManDesc, ExC_Code, Draftt_AccCode, PCode_MarketMan, PCode_Messenger, User_id) '
                'SELECT 4, $1, $2, $2, h.%1$I, dbo.pdate(h.%1$I), '
                '  (SELECT max(t.rID) FROM dbo.LinkNumberTax t WHERE t.LinkId = h.IdLinkNumber), '
                '  h.Items, h.Sum_Price, h.Sum_Takhfif, h.UnTakhfif, h.Tot_Price, h.Tot_Af, h.Tot_Ka, h.Sum_Tax, h.Note, '
                '  h.%2$I, h.Usance, l.RefNu, l.RefNote, l.RefShDate, l.TaxRef, h.Recive_Name, h.Trans_Name, h.Number_bar, '
                '  h.MarketManPrice, h.MarketManDesc, h.ExC_Code, $3, h.PCode_MarketMan, h.PCode_Messenger, '
                '  dbo.QX_SessionUserCode() '
                'FROM dbo.%3$I h LEFT JOIN dbo.LinkNumber l ON l.LinkId = h.IdLinkNumber WHERE h.%4$I = $4 RETURNING Id',
                k || '_date', k || '_desc', 'h_' || k, 'id_' || k)
            INTO DraftId USING CASE k WHEN 'fo' THEN 1 WHEN 'kh' THEN 0 WHEN 'bfo' THEN 2 ELSE 3 END, Number, party, inv.Id;
            EXECUTE format(
                'INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, K_Qty2, Price, Takhfif, Hazineh, Tax, K_Duty, K_Profit, '
                '  K_Desc, K_Height, K_Width, K_Num) '
                'SELECT $1, d.A_Code, d.K_Code, d.K_Qty1, d.K_Qty2, d.%1$I, d.Price_Takhfif, d.Hazineh, d.K_Tax, d.K_Duty, '
                '  d.K_Profit, d.K_Desc, d.K_Height, d.K_Width, d.K_Num FROM dbo.%2$I d WHERE d.%3$I = $2 ORDER BY d.RowID',
                'price_' || k, 'd_' || k, 'id_' || k)
            USING DraftId, inv.Id;
            INSERT INTO dbo.D_Draft_OU (HDraft_ID, OU_Id, OU_SanadDesc, OU_Price)
            SELECT DraftId, o.OU_Id, o.OU_SanadDesc, o.OU_Price FROM dbo.D_OU_F o WHERE o.LinkNumber = inv.LinkId
            ORDER BY o.RowID;
        END IF;
        IF inv.Id_Ghabz IS NOT NULL THEN
            rc := dbo._StockDelete(inv.Id_Ghabz,
                                   '{"count_M": -5, "count_C": -5, "count_E": -5, "count_S": -5, "serial_known": -5,
                                     "serial_out": -9, "short_K": -3, "short_M": -6, "short_C": -7, "short_E": -8,
                                     "short_S": -9, "no_inventory": -5, "gone": -5}'::jsonb,
                                   coalesce(CHK_Ctrl, true));
            IF rc IS NULL OR rc <> 1 THEN
                PERFORM dbo._Refuse(CASE WHEN rc < 0 THEN rc ELSE -5 END);
            END IF;
        END IF;
        IF inv.LinkId IS NOT NULL AND dbo._Unpost(inv.LinkId) <> 1 THEN
            PERFORM dbo._Refuse(-2);
        END IF;
        IF k = 'fo' THEN
            DELETE FROM dbo.H_Fo_Liqui x WHERE x.Nu_Fo = Number;
        END IF;
        EXECUTE format('DELETE FROM dbo.%I WHERE %I = $1', 'h_' || k, 'id_' || k) USING inv.Id;
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = inv.LinkId;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            Status := msg::integer;
            DraftId := NULL;
            RETURN;
    END;
    Status := 1;
END $$;

-- Del_F_FO;1 … Del_F_BKH;1: the cancellation of each kind (right 101004, 101104, 101204,
-- 101304), the codes of dbo._CancelInvoice.
CREATE OR REPLACE FUNCTION dbo.Del_F_FO(NuFO integer, SaveDelFactor boolean DEFAULT true, CHK_Ctrl boolean DEFAULT false,
                                        OUT DraftID_DeletedFactor integer, OUT return_value integer)
LANGUAGE sql AS $$
    SELECT c.DraftId, c.Status FROM dbo._CancelInvoice('FO', Del_F_FO.NuFO, Del_F_FO.SaveDelFactor, Del_F_FO.CHK_Ctrl) c
$$;
CREATE OR REPLACE FUNCTION dbo.Del_F_KH(NuKH integer, SaveDelFactor boolean DEFAULT true, CHK_Ctrl boolean DEFAULT true,
                                        OUT DraftID_DeletedFactor integer, OUT return_value integer)
LANGUAGE sql AS $$
    SELECT c.DraftId, c.Status FROM dbo._CancelInvoice('KH', Del_F_KH.NuKH, Del_F_KH.SaveDelFactor, Del_F_KH.CHK_Ctrl) c
$$;
CREATE OR REPLACE FUNCTION dbo.Del_F_BFO(NuBFO integer, SaveDelFactor boolean DEFAULT true, CHK_Ctrl boolean DEFAULT true,
                                         OUT DraftID_DeletedFactor integer, OUT return_value integer)
LANGUAGE sql AS $$
    SELECT c.DraftId, c.Status FROM dbo._CancelInvoice('BFO', Del_F_BFO.NuBFO, Del_F_BFO.SaveDelFactor, Del_F_BFO.CHK_Ctrl) c
$$;
CREATE OR REPLACE FUNCTION dbo.Del_F_BKH(NuBKH integer, SaveDelFactor boolean DEFAULT true, CHK_Ctrl boolean DEFAULT false,
                                         OUT DraftID_DeletedFactor integer, OUT return_value integer)
LANGUAGE sql AS $$
    SELECT c.DraftId, c.Status FROM dbo._CancelInvoice('BKH', Del_F_BKH.NuBKH, Del_F_BKH.SaveDelFactor, Del_F_BKH.CHK_Ctrl) c
$$;

-- Change_Invoice_Date: moves the issued invoice of the kind and number to New_Date with
-- its warehouse document, whose rows are written anew at the new date (their goods checked
-- for stock there); the invoice lines follow their ledger rows; the voucher keeps its date.
-- 1, or, with nothing changed: -1 no such invoice, -12 stock would go short at the new
-- date, -10 anything else the ledger refuses. Right: the kind's date change.
CREATE OR REPLACE FUNCTION dbo.Change_Invoice_Date(Kind text, Number integer, New_Date timestamp)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k text := lower(Kind);
    inv record;
    tmp integer;
    olds bigint[];
    news bigint[];
    rc integer;
    msg text;
BEGIN
    PERFORM dbo.RequireRight(dbo._InvoiceRight(Kind, '06'));
    SELECT * INTO inv FROM dbo._LockInvoice(Kind, Number);
    IF inv.Id IS NULL THEN
        RETURN -1;
    END IF;
    IF dbo._DocDateRefused(New_Date) OR inv.Id_Ghabz IS NULL THEN
        RETURN -10;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES (New_Date) RETURNING Id INTO tmp;
        PERFORM dbo._GhabzToTmp(inv.Id_Ghabz, tmp);
        SELECT array_agg(m.RowID ORDER BY d.RowID), array_agg(d.RowID ORDER BY d.RowID) INTO olds, news
        FROM dbo.TmpDFactor d JOIN dbo.Stock_Move m ON m.Move_ID = d.Src_Move_ID WHERE d.Id = tmp;
        rc := dbo._StockCorrect(inv.Id_Ghabz, tmp,
                                '{"count_M": -10, "count_C": -10, "count_E": -10, "count_S": -10, "serial_known": -10,
                                  "serial_out": -12, "short_K": -12, "short_M": -12, "short_C": -12, "short_E": -12,
                                  "short_S": -12, "no_inventory": -10, "gone": -1}'::jsonb,
                                GH_Date => New_Date);
        IF rc IS NULL OR rc <= 0 THEN
            PERFORM dbo._Refuse(coalesce(rc, -10));
        END IF;
        -- The lines keep the ids of their ledger rows, which the rows written anew changed.
        EXECUTE format('UPDATE dbo.%1$I x SET RowID = n.RowID FROM unnest($1, $2) p (old_row, tmp_row) '
                       'JOIN dbo.Stock_Move n ON n.Id_Ghabz = $3 AND n.Doc_RowID = p.tmp_row WHERE x.RowID = p.old_row',
                       'd_' || k)
        USING olds, news, inv.Id_Ghabz;
        EXECUTE format('UPDATE dbo.%1$I x SET KAward_PId = n.RowID FROM unnest($1, $2) p (old_row, tmp_row) '
                       'JOIN dbo.Stock_Move n ON n.Id_Ghabz = $3 AND n.Doc_RowID = p.tmp_row WHERE x.KAward_PId = p.old_row',
                       'd_' || k)
        USING olds, news, inv.Id_Ghabz;
        EXECUTE format('UPDATE dbo.%1$I SET %2$I = $1, %3$I = dbo.pdate($1) WHERE %4$I = $2',
                       'h_' || k, k || '_date', k || '_shdate', 'id_' || k)
        USING New_Date, inv.Id;
        DELETE FROM dbo.TmpHFactor x WHERE x.Id = tmp;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN 1;
END $$;

-- Set_Invoice_Reference: the reference number, date and note of the issued invoice's link
-- and its due date (a sale's settlement row too); a blank or invalid due date is stored as
-- NULL, so that the invoice still counts as unsettled. 1, or -1 no such invoice. Right:
-- the kind's change.
CREATE OR REPLACE FUNCTION dbo.Set_Invoice_Reference(Kind text, Number integer, RefNu text, RefShDate text, RefNote text,
                                                     Usance text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k text := lower(Kind);
    inv record;
    due text := nullif(btrim(Usance), '');
BEGIN
    PERFORM dbo.RequireRight(dbo._InvoiceRight(Kind, '03'));
    SELECT * INTO inv FROM dbo._LockInvoice(Kind, Number);
    IF inv.Id IS NULL THEN
        RETURN -1;
    END IF;
    IF due !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        due := NULL;
    END IF;
    UPDATE dbo.LinkNumber l SET RefNu = left(RefNu, 30), RefShDate = left(coalesce(RefShDate, ''), 10),
                                RefNote = left(RefNote, 200)
    WHERE l.LinkId = inv.LinkId;
    EXECUTE format('UPDATE dbo.%1$I SET Usance = $1, RefNu = $2, RefShDate = $3, RefNote = $4 WHERE %2$I = $5',
                   'h_' || k, 'id_' || k)
    USING due, RefNu, RefShDate, RefNote, inv.Id;
    IF k = 'fo' THEN
        UPDATE dbo.H_Fo_Liqui x SET Fo_Usance = due WHERE x.Nu_Fo = Number;
    END IF;
    RETURN 1;
END $$;
