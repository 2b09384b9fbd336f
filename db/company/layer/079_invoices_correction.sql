-- Fiscal-year database: the correction of an issued invoice through a temporary copy.
-- Create_View_FO / _KH / _BFO / _BKH copy the invoice into a new temporary document (its
-- header fields, its goods and award lines with their prices from the invoice and their
-- model, colour, batch and serial rows from its warehouse document, its commission rows
-- and its additions and deductions); the screen changes the copy; Correction_F_FO / _KH /
-- _BFO / _BKH write it back in one unit of work: the invoice's header and lines, its
-- warehouse document's rows through the ledger's writer (dbo._StockCorrect, the old rows
-- counted as available), its additions, deductions and commission rows, a sale's
-- settlement row, and its articles unposted and posted again under the same link into the
-- invoice's own voucher, whatever voucher the screen names. The copy is consumed.
--
-- Rights by kind: the edit right (101003, 101103, 101203, 101303), for the copy too.

-- The copy of the issued invoice of Kind numbered Number: its id, or -1 no such invoice,
-- -2 it has no line (or no warehouse document), -3 a sales return issued at the retail
-- cash box, -5 a row the temporary tables refuse (nothing of the copy is left then).
CREATE OR REPLACE FUNCTION dbo._InvoiceToTmp(Kind text, Number integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k text := lower(Kind);
    h record;
    tmp integer;
BEGIN
    PERFORM dbo.RequireRight(dbo._InvoiceRight(Kind, '03'));
    EXECUTE format(
        'SELECT x.%1$I AS Id, x.%2$I AS Doc_Date, x.%3$I AS TDesc, x.%4$I AS NuGhabz, x.Id_Ghabz, x.IdLinkNumber, '
        '  x.S_A_Num, x.Nu_Money, x.Note, x.UnTakhfif, x.Divided_Kind_Haz_Haml, x.Usance, x.Recive_Name, x.Trans_Name, '
        '  x.Number_bar, x.MarketManPrice, x.PCode_MarketMan, x.MarketManDesc, x.PCode_Messenger, x.ExC_Code, '
        '  %5$s AS Freight, %6$s AS Payer, l.RefNu, l.RefNote, l.RefShDate, l.TaxRef, '
        '  EXISTS (SELECT 1 FROM dbo.H_Ravudu r WHERE r.R_Nu = l.NuRavudu) AS Retail '
        'FROM dbo.%7$I x LEFT JOIN dbo.LinkNumber l ON l.LinkId = x.IdLinkNumber WHERE x.%8$I = $1',
        'id_' || k, k || '_date', k || '_desc', CASE WHEN k IN ('fo', 'bkh') THEN 'nu_havaleh' ELSE 'nu_resid' END,
        CASE WHEN k IN ('fo', 'kh') THEN 'x.pr_haz_haml_' || k ELSE '0::dbo.money4' END,
        CASE WHEN k IN ('fo', 'kh') THEN 'x.acc_tarafe_h_' || k ELSE 'NULL::varchar' END, 'h_' || k, 'nu' || k)
    INTO h USING Number;
    IF h.Id IS NULL THEN
        RETURN -1;
    END IF;
    IF k = 'bfo' AND h.Retail THEN
        RETURN -3;
    END IF;
    IF h.Id_Ghabz IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = h.Id_Ghabz) THEN
        RETURN -2;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHFactor (Tarikh_faktor, Note, TDesc, Un_Takhfif, Pr_Haz_Haml, AccCode_HazFactor,
                                    Divided_Kind_Haz_Haml, RefNu, RefNote, RefShDate, TaxRef, Usance, Recive_Name, Trans_Name,
                                    Number_bar, MarketManPrice, PCode_MarketMan, MarketManDesc, PCode_Messenger, ExC_Code,
                                    NuMoney, NuFactor, NuGhabz, S_A_Num)
        VALUES (h.Doc_Date, h.Note, h.TDesc, coalesce(h.UnTakhfif, 0), coalesce(h.Freight, 0),
                CASE WHEN coalesce(h.Freight, 0) > 0 THEN h.Payer END, coalesce(h.Divided_Kind_Haz_Haml, false), h.RefNu,
                h.RefNote, h.RefShDate, h.TaxRef, h.Usance, h.Recive_Name, h.Trans_Name, h.Number_bar,
                coalesce(h.MarketManPrice, 0), h.PCode_MarketMan, h.MarketManDesc, h.PCode_Messenger, h.ExC_Code, h.Nu_Money,
                Number, h.NuGhabz, h.S_A_Num)
        RETURNING Id INTO tmp;
        PERFORM dbo._GhabzToTmp(h.Id_Ghabz, tmp);
        -- The invoice's own values of each line (its ledger row has its RowID); the award
        -- lines under the copy of the line that earned them.
        EXECUTE format(
            'UPDATE dbo.TmpDFactor t SET Price = d.%1$I, Takhfif = d.Price_Takhfif, K_Tax = coalesce(d.K_Tax, 0), '
            '  K_Duty = coalesce(d.K_Duty, 0), K_Profit = coalesce(d.K_Profit, 0), K_Desc = coalesce(d.K_Desc, t.K_Desc), '
            '  K_Qty2 = coalesce(d.K_Qty2, 0), K_Kind = coalesce(d.K_Kind, ''F''), K_Weight = coalesce(d.K_Weight, 0) '
            'FROM dbo.Stock_Move m JOIN dbo.%2$I d ON d.RowID = m.RowID '
            'WHERE t.Id = $1 AND m.Move_ID = t.Src_Move_ID AND d.%3$I = $2',
            'price_' || k, 'd_' || k, 'id_' || k)
        USING tmp, h.Id;
        EXECUTE format(
            'UPDATE dbo.TmpDFactor t SET KAward_PId = p.RowID '
            'FROM dbo.Stock_Move m JOIN dbo.%1$I d ON d.RowID = m.RowID '
            'JOIN dbo.Stock_Move pm ON pm.RowID = d.KAward_PId JOIN dbo.TmpDFactor p ON p.Id = $1 AND p.Src_Move_ID = pm.Move_ID '
            'WHERE t.Id = $1 AND m.Move_ID = t.Src_Move_ID AND d.%2$I = $2',
            'd_' || k, 'id_' || k)
        USING tmp, h.Id;
        INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc)
        SELECT tmp, o.OU_Id, o.OU_Price, o.OU_SanadDesc FROM dbo.D_OU_F o
        WHERE o.LinkNumber = h.IdLinkNumber AND o.OU_Price > 0 ORDER BY o.RowID;
        INSERT INTO dbo.TmpFKarmozd (H_Id, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)
        SELECT tmp, w.V_Code, w.V_AgreeID, w.K_Price, w.K_SanadDesc, w.ShapeOfSabt FROM dbo.D_Wage w
        WHERE w.F_LinkID = h.IdLinkNumber ORDER BY w.RowID;
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            RETURN -5;
    END;
    RETURN tmp;
END $$;

CREATE OR REPLACE FUNCTION dbo.Create_View_FO(NuFO integer) RETURNS integer
LANGUAGE sql AS $$ SELECT dbo._InvoiceToTmp('FO', Create_View_FO.NuFO) $$;
CREATE OR REPLACE FUNCTION dbo.Create_View_KH(NuKH integer) RETURNS integer
LANGUAGE sql AS $$ SELECT dbo._InvoiceToTmp('KH', Create_View_KH.NuKH) $$;
CREATE OR REPLACE FUNCTION dbo.Create_View_BFO(NuBFO integer) RETURNS integer
LANGUAGE sql AS $$ SELECT dbo._InvoiceToTmp('BFO', Create_View_BFO.NuBFO) $$;
CREATE OR REPLACE FUNCTION dbo.Create_View_BKH(NuBKH integer) RETURNS integer
LANGUAGE sql AS $$ SELECT dbo._InvoiceToTmp('BKH', Create_View_BKH.NuBKH) $$;

-- The correction's refusal codes for the writer's conditions.
CREATE OR REPLACE FUNCTION dbo._InvoiceCorrectionStockCodes(Outgoing boolean)
RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$
    SELECT jsonb_build_object('count_M', -7, 'count_C', -7, 'count_E', -18, 'count_S', -22, 'serial_known', -22,
                              'serial_out', -21, 'short_K', -12, 'short_M', -13, 'short_C', -14, 'short_E', -17,
                              'short_S', -21, 'no_inventory', CASE WHEN Outgoing THEN -12 ELSE -10 END, 'gone', -1)
$$;

-- The correction of issued invoice Number of Kind from temporary document TmpId for the
-- party account Party (the walk-in buyer's name, address and phone on a sale). The result:
-- the M_Num of the invoice's voucher (the opening voucher's too), or, with nothing written:
--   -1 no such invoice                     -2 its voucher is final
--   -3 the copy has no goods line (or is gone)
--   -4 the kind's heading is not set       -5 freight without its heading
--   -6 freight without its payer           -7 models or colours do not add up
--   -10 any other refusal (a payable that differs from the lines and header, freight on a
--       return, tax or award lines without their accounts, the party's account not
--       postable, booth goods)
--   -12 goods, -13 a model, -14 a colour, -17 a batch, -21 a serial would go short (the
--       invoice's own rows counted as available)
--   -15 a goods line without quantity or price
--   -16 freight that cannot be spread      -18 batches, -22 serials do not add up
--   -19 a commission without its accounts  -20 the overall-discount account not set
--   -40 goods of an outside supplier without a valid agreement
CREATE OR REPLACE FUNCTION dbo._CorrectInvoice(Kind text, TmpId integer, Number integer, Party text,
                                               T_Name text DEFAULT NULL, T_Addr text DEFAULT NULL,
                                               T_Tel1 text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k        text := lower(Kind);
    out_going constant boolean := Kind IN ('FO', 'BKH');
    detail   boolean := NOT coalesce((SELECT o.Collaps FROM dbo.Options o WHERE o.rowID = 1), false);
    party_acc text := nullif(btrim(Party), '');
    inv      record;
    h        dbo.TmpHFactor%ROWTYPE;
    voucher  integer;
    note     text;
    pay      numeric;
    rc       integer;
    p        record;
    msg      text;
BEGIN
    PERFORM dbo.RequireRight(dbo._InvoiceRight(Kind, '03'));
    SELECT * INTO inv FROM dbo._LockInvoice(Kind, Number);
    IF inv.Id IS NULL THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.HeadS v WHERE v.A_Num = inv.S_A_Num AND coalesce(v.Fiexd, true)) THEN
        RETURN -2;
    END IF;
    rc := dbo._InvoiceRefusal(Kind, TmpId, Number, detail, true);
    IF rc IS NOT NULL THEN
        -- The issue's codes in the correction's numbering.
        RETURN CASE rc WHEN -2 THEN -3 WHEN -12 THEN -15 WHEN -5 THEN -4 WHEN -9 THEN -5 WHEN -11 THEN -6
                       WHEN -13 THEN -16 WHEN -16 THEN -19 WHEN -17 THEN -20 ELSE rc END;
    END IF;
    SELECT * INTO h FROM dbo.TmpHFactor x WHERE x.Id = TmpId FOR UPDATE;
    IF party_acc IS NULL OR NOT dbo._IsPostable(party_acc) OR inv.Id_Ghabz IS NULL THEN
        RETURN -10;
    END IF;
    -- The invoice keeps its voucher: its own, the opening voucher, or, when it has none, as
    -- a new document would.
    voucher := CASE WHEN inv.S_A_Num = -1 THEN -1
                    ELSE (SELECT v.M_Num FROM dbo.HeadS v WHERE v.A_Num = inv.S_A_Num ORDER BY v.M_Num LIMIT 1) END;
    pay := h.Tot_Price;
    note := dbo._InvoiceNote(Kind, Number, party_acc);
    BEGIN
        IF h.Pr_Haz_Haml > 0 AND NOT dbo._SpreadFreight(TmpId) THEN
            PERFORM dbo._Refuse(-16);
        END IF;
        rc := dbo._StockCorrect(inv.Id_Ghabz, TmpId, dbo._InvoiceCorrectionStockCodes(out_going), Note => note,
                                Taraf_AccCode => party_acc, Pool => 'V', Move_Kind => Kind, Doc_Kind => Kind,
                                Doc_Id => Number, Doc_No => Number);
        IF rc IS NULL OR rc <= 0 THEN
            PERFORM dbo._Refuse(coalesce(rc, -10));
        END IF;
        UPDATE dbo.H_Ghabz g
        SET SenderName = coalesce(nullif(btrim(h.Trans_Name), ''), g.SenderName),
            ReceiverName = coalesce(nullif(btrim(h.Recive_Name), ''), g.ReceiverName),
            ShiperId = nullif(btrim(h.PCode_Messenger), '')
        WHERE g.Id_Ghabz = inv.Id_Ghabz;
        -- The shipments recorded on the dispatch note stay with it; whether it is sent in
        -- full follows the corrected lines (a line added leaves something to send).
        IF out_going AND EXISTS (SELECT 1 FROM dbo.H_Ghabz_Ersal e WHERE e.Id_Havaleh = inv.Id_Ghabz) THEN
            PERFORM dbo._KeepErsalKamel(inv.Id_Ghabz);
        END IF;

        -- The header from the copy; its number, date, warehouse document, link, voucher and
        -- issuing user stay.
        EXECUTE format(
            'UPDATE dbo.%1$I x SET %2$I = $1, %3$I = h.TDesc, Items = h.Items, Sum_Price = h.Sum_Price, '
            '  Sum_Takhfif = h.Sum_Takhfif, UnTakhfif = h.Un_Takhfif, Tot_Takhfif = h.Sum_Takhfif + h.Un_Takhfif, '
            '  Sum_Tax = h.Sum_Tax, Tot_Af = h.Sum_Afzayandeh, Tot_Ka = h.Sum_Kahandeh, Tot_Price = h.Tot_Price, '
            '  Sum_Profit = h.Sum_Profit, Sum_Karmozd = h.Sum_Karmozd, Divided_Kind_Haz_Haml = h.Divided_Kind_Haz_Haml, '
            '  Note = h.Note, Usance = nullif(btrim(h.Usance), ''''), RefNu = h.RefNu, RefNote = h.RefNote, '
            '  RefShDate = h.RefShDate, TaxRef = h.TaxRef, Recive_Name = h.Recive_Name, Trans_Name = h.Trans_Name, '
            '  Number_bar = h.Number_bar, MarketManPrice = h.MarketManPrice, '
            '  PCode_MarketMan = nullif(btrim(h.PCode_MarketMan), ''''), MarketManDesc = h.MarketManDesc, '
            '  PCode_Messenger = nullif(btrim(h.PCode_Messenger), ''''), ExC_Code = nullif(btrim(h.ExC_Code), '''') '
            'FROM dbo.TmpHFactor h WHERE h.Id = $2 AND x.%4$I = $3',
            'h_' || k, CASE WHEN out_going THEN 'debit_acccode' ELSE 'credit_acccode' END, k || '_desc', 'id_' || k)
        USING party_acc, TmpId, inv.Id;
        IF Kind IN ('FO', 'KH') THEN
            EXECUTE format('UPDATE dbo.%1$I SET %2$I = $1, %3$I = $2 WHERE %4$I = $3', 'h_' || k,
                           'pr_haz_haml_' || k, 'acc_tarafe_h_' || k, 'id_' || k)
            USING h.Pr_Haz_Haml,
                  CASE WHEN h.Pr_Haz_Haml > 0
                       THEN coalesce(nullif(btrim(h.AccCode_HazFactor), ''),
                                     (SELECT CASE Kind WHEN 'FO' THEN a.Acc_Tarafe_H_FO ELSE a.Acc_Tarafe_H_KH END
                                      FROM dbo.AutoHesab a ORDER BY a.R_ID LIMIT 1)) END,
                  inv.Id;
        END IF;
        IF Kind = 'FO' THEN
            UPDATE dbo.H_FO x SET Fo_T_Name = nullif(btrim(T_Name), ''), Fo_T_Tel1 = nullif(btrim(T_Tel1), ''),
                                  Fo_T_Addr = nullif(btrim(T_Addr), '')
            WHERE x.Id_FO = inv.Id;
        END IF;

        -- The lines written anew, each with the RowID of its new ledger row.
        EXECUTE format('DELETE FROM dbo.%1$I d WHERE d.%2$I = $1', 'd_' || k, 'id_' || k) USING inv.Id;
        PERFORM dbo._InvoiceLinesFromTmp(Kind, inv.Id, inv.Id_Ghabz, TmpId);

        -- The link's reference data, additions and deductions, commission rows, settlement.
        UPDATE dbo.LinkNumber l SET RefNu = h.RefNu, RefNote = h.RefNote, RefShDate = h.RefShDate,
                                    TaxRef = nullif(btrim(h.TaxRef), '')
        WHERE l.LinkId = inv.LinkId;
        DELETE FROM dbo.D_OU_F o WHERE o.LinkNumber = inv.LinkId;
        INSERT INTO dbo.D_OU_F (LinkNumber, OU_Id, OU_Kind, OU_AccCode, OU_Price, OU_Desc, OU_SanadDesc)
        SELECT inv.LinkId, f.OU_Id, o.OU_Kind, o.OU_AccCode, f.OU_Price, o.OU_Def_Desc, f.OU_SanadDesc
        FROM dbo.TmpFOU f JOIN dbo.OU o ON o.OU_Id = f.OU_Id WHERE f.H_Id = TmpId ORDER BY f.RowID;
        IF Kind IN ('FO', 'BFO') THEN
            DELETE FROM dbo.D_Wage w WHERE w.F_LinkID = inv.LinkId;
            INSERT INTO dbo.D_Wage (F_LinkID, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)
            SELECT inv.LinkId, x.V_Code, x.V_AgreeID, x.K_Price, x.K_SanadDesc, x.ShapeOfSabt
            FROM dbo.TmpFKarmozd x WHERE x.H_Id = TmpId ORDER BY x.RowID;
        END IF;
        IF Kind = 'FO' THEN
            UPDATE dbo.H_Fo_Liqui x SET Fo_Pure = pay, Fo_Usance = nullif(btrim(h.Usance), '') WHERE x.Nu_Fo = Number;
            IF NOT FOUND THEN
                INSERT INTO dbo.H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh, Fo_Usance)
                VALUES (Number, pay, 0, nullif(btrim(h.Usance), ''));
            END IF;
        END IF;

        -- The articles, last, under the same link into the invoice's voucher.
        IF dbo._Unpost(inv.LinkId) <> 1 THEN
            PERFORM dbo._Refuse(-2);
        END IF;
        SELECT * INTO p FROM dbo._PostArticles(inv.LinkId, voucher, inv.Doc_Date,
                                               dbo._InvoiceArticles(Kind, TmpId, party_acc, note, detail, pay));
        IF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE p.BadRole WHEN 'line' THEN -4 WHEN 'discount' THEN -4 WHEN 'freight' THEN -5
                                               WHEN 'payer' THEN -6 WHEN 'commission' THEN -19 WHEN 'overall' THEN -20
                                               ELSE -10 END);
        ELSIF p.Status <> 1 OR coalesce(p.M_Num, 0) = 0 THEN
            PERFORM dbo._Refuse(CASE WHEN p.Status = -2 THEN -2 ELSE -10 END);
        END IF;
        EXECUTE format('UPDATE dbo.%1$I SET S_A_Num = $1 WHERE %2$I = $2', 'h_' || k, 'id_' || k) USING p.A_Num, inv.Id;
        DELETE FROM dbo.TmpHFactor x WHERE x.Id = TmpId;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN p.M_Num;
END $$;

-- Correction_F_FO;1 … Correction_F_BKH;1: the correction of each kind. Nu_Sanad and the
-- warehouse document's number are the screen's and not read: the invoice keeps both.
CREATE OR REPLACE FUNCTION dbo.Correction_F_FO(TmpId integer, NuFO integer, Debit_Acc text, Nu_Sanad text DEFAULT NULL,
                                               Nu_Havaleh integer DEFAULT NULL, T_Name text DEFAULT NULL,
                                               T_Addr text DEFAULT NULL, T_Tel1 text DEFAULT NULL)
RETURNS integer
LANGUAGE sql AS $$
    SELECT dbo._CorrectInvoice('FO', Correction_F_FO.TmpId, Correction_F_FO.NuFO, Correction_F_FO.Debit_Acc,
                               Correction_F_FO.T_Name, Correction_F_FO.T_Addr, Correction_F_FO.T_Tel1)
$$;
CREATE OR REPLACE FUNCTION dbo.Correction_F_KH(TmpId integer, NuKH integer, Credit_Acc text, Nu_Sanad text DEFAULT NULL,
                                               Nu_Resid integer DEFAULT NULL)
RETURNS integer
LANGUAGE sql AS $$
    SELECT dbo._CorrectInvoice('KH', Correction_F_KH.TmpId, Correction_F_KH.NuKH, Correction_F_KH.Credit_Acc)
$$;
CREATE OR REPLACE FUNCTION dbo.Correction_F_BFO(TmpId integer, NuBFO integer, Credit_Acc text, Nu_Sanad text DEFAULT NULL,
                                                Nu_Resid integer DEFAULT NULL)
RETURNS integer
LANGUAGE sql AS $$
    SELECT dbo._CorrectInvoice('BFO', Correction_F_BFO.TmpId, Correction_F_BFO.NuBFO, Correction_F_BFO.Credit_Acc)
$$;
CREATE OR REPLACE FUNCTION dbo.Correction_F_BKH(TmpId integer, NuBKH integer, Debit_Acc text, Nu_Sanad text DEFAULT NULL,
                                                Nu_Havaleh integer DEFAULT NULL)
RETURNS integer
LANGUAGE sql AS $$
    SELECT dbo._CorrectInvoice('BKH', Correction_F_BKH.TmpId, Correction_F_BKH.NuBKH, Correction_F_BKH.Debit_Acc)
$$;
