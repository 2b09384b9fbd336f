-- Fiscal-year database: the correction and the cancellation of receipts (Type_ghabz 0) and
-- dispatch notes (1) entered without an invoice (GH_Kind 8 and 7). A correction copies the
-- stored document into a temporary document (its lines and their model, colour, batch and
-- serial rows), the screen changes the copy, and the correction writes it back through the
-- ledger's writer (dbo._StockCorrect); a cancellation deletes the document through
-- dbo._StockDelete. The writers check counts, serials and shortages before they write and
-- answer the codes given here; none of these documents carries a voucher.
--
-- Rights: receipts 110103 (correct) and 110104 (cancel), dispatch notes 110203 and 110204
-- (a cancellation also 1105);
-- the copy of a correction needs the correction's right.

-- The GH_Kind a document of the type must have to be corrected or cancelled here.
CREATE OR REPLACE FUNCTION dbo._GhabzOwnKind(Type_ghabz integer)
RETURNS smallint
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE _GhabzOwnKind.Type_ghabz WHEN 0 THEN 8 WHEN 1 THEN 7 END::smallint
$$;

-- The right of an action (3 correct, 4 cancel) on a document of the type.
CREATE OR REPLACE FUNCTION dbo._GhabzRight(Type_ghabz integer, Action integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE _GhabzRight.Type_ghabz WHEN 0 THEN '11010' ELSE '11020' END || _GhabzRight.Action::text
$$;

-- Checks the right of an action (3 correct, 4 cancel) and locks the stored document of the
-- type and number for it: its Id_Ghabz, or -1 no such document, -2 issued by another
-- operation (its GH_Kind is not the type's own). A cancellation is also the right of the
-- clean-up of receipts and dispatch notes without invoice (1105).
CREATE OR REPLACE FUNCTION dbo._GhabzLock(Type_ghabz integer, NuGhabz integer, Action integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h record;
BEGIN
    IF _GhabzLock.Action = 4 THEN
        PERFORM dbo.RequireAnyRight(ARRAY[dbo._GhabzRight(_GhabzLock.Type_ghabz, 4), '1105']);
    ELSE
        PERFORM dbo.RequireRight(dbo._GhabzRight(_GhabzLock.Type_ghabz, _GhabzLock.Action));
    END IF;
    SELECT g.Id_Ghabz, g.GH_Kind INTO h
    FROM dbo.H_Ghabz g WHERE g.Type_ghabz = _GhabzLock.Type_ghabz AND g.NuGhabz = _GhabzLock.NuGhabz
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF h.GH_Kind IS DISTINCT FROM dbo._GhabzOwnKind(_GhabzLock.Type_ghabz) THEN
        RETURN -2;
    END IF;
    RETURN h.Id_Ghabz;
END $$;

-- Copies the stored document of the type and number into a new temporary document: the
-- header's date, note and number into TmpHFactor, each ledger line into TmpDFactor (a new
-- row id; the line's stock-control flag as the rule reads it now), its model rows into
-- Tmp_Model with their colour rows under them in Tmp_Color, its batches into Tmp_Exp and
-- its serials into Tmp_Serial, each attached to the new line. Returns the temporary
-- document's id, -1 no such document, -2 a document without lines, -5 a row the temporary
-- tables refuse (nothing is left of the copy then).
CREATE OR REPLACE FUNCTION dbo._GhabzToTemp(Type_ghabz integer, NuGhabz integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h record;
    tmp integer;
BEGIN
    PERFORM dbo.RequireRight(dbo._GhabzRight(_GhabzToTemp.Type_ghabz, 3));
    SELECT g.Id_Ghabz, g.GH_Date, g.Note, g.NuGhabz INTO h
    FROM dbo.H_Ghabz g WHERE g.Type_ghabz = _GhabzToTemp.Type_ghabz AND g.NuGhabz = _GhabzToTemp.NuGhabz;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = h.Id_Ghabz) THEN
        RETURN -2;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHFactor (Tarikh_faktor, Note, NuGhabz) VALUES (h.GH_Date, h.Note, h.NuGhabz)
        RETURNING Id INTO tmp;
        PERFORM dbo._GhabzToTmp(h.Id_Ghabz, tmp);
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            RETURN -5;
    END;
    RETURN tmp;
END $$;

CREATE OR REPLACE FUNCTION dbo.Create_View_Resid_Kala(NuResid integer)
RETURNS integer
LANGUAGE sql AS $$ SELECT dbo._GhabzToTemp(0, Create_View_Resid_Kala.NuResid) $$;

CREATE OR REPLACE FUNCTION dbo.Create_View_Havaleh_Kala(NuHavaleh integer)
RETURNS integer
LANGUAGE sql AS $$ SELECT dbo._GhabzToTemp(1, Create_View_Havaleh_Kala.NuHavaleh) $$;

-- Writes temporary document TmpId back as the stored document of the type and number: its
-- lines and sub-rows replace the document's ledger rows (the shortage check counting the
-- old rows as available), the header takes the counter-party, the sender and receiver and
-- the temporary header's note; the temporary document is then spent and deleted. Returns
-- the document's Id_Ghabz (above 0), or, with nothing written:
--   -1 no such document              -2 issued by another operation (GH_Kind not 8 / 7)
--   -3 the copy has no lines         -4 models or colours do not add up to their line
--   -5 goods short                   -6 a model short        -7 a colour short
--   -8 an expiry batch short         -10 anything else the document cannot take (a line
--      without quantity, a counter-party account that does not exist, goods not linked to
--      the warehouse)
--   -18 batches do not add up        -21 a serial short (not in the warehouse)
--   -22 serials do not match the line's quantity, or an incoming serial is already in stock
CREATE OR REPLACE FUNCTION dbo._GhabzCorrect(Type_ghabz integer, TmpId integer, NuGhabz integer, Taraf_Acc text,
                                             Sender text, Reciver text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    ghabz integer;
    new_note text;
    party text := nullif(btrim(coalesce(_GhabzCorrect.Taraf_Acc, '')), '');
    r integer;
BEGIN
    ghabz := dbo._GhabzLock(_GhabzCorrect.Type_ghabz, _GhabzCorrect.NuGhabz, 3);
    IF ghabz < 0 THEN
        RETURN ghabz;
    END IF;
    SELECT t.Note INTO new_note FROM dbo.TmpHFactor t WHERE t.Id = _GhabzCorrect.TmpId;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = _GhabzCorrect.TmpId AND d.K_Kind = 'F') THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = _GhabzCorrect.TmpId AND (d.K_Qty1 <= 0 OR d.K_Kind <> 'F'))
       OR (party IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = party)) THEN
        RETURN -10;
    END IF;
    r := dbo._StockCorrect(ghabz, _GhabzCorrect.TmpId,
                           '{"count_M": -4, "count_C": -4, "count_E": -18, "count_S": -22, "serial_known": -22,
                             "serial_out": -21, "short_K": -5, "short_M": -6, "short_C": -7, "short_E": -8,
                             "short_S": -21, "no_inventory": -10, "gone": -1}'::jsonb,
                           NULL, NULL, new_note, party, true);
    IF r IS NULL OR r <= 0 THEN
        -- The writer wrote nothing; an answer that is not one of its codes is no success.
        RETURN CASE WHEN r < 0 THEN r ELSE -10 END;
    END IF;
    UPDATE dbo.H_Ghabz g
    SET Taraf_AccCode = party, Note = new_note,
        SenderName = left(nullif(btrim(coalesce(_GhabzCorrect.Sender, '')), ''), 100),
        ReceiverName = left(nullif(btrim(coalesce(_GhabzCorrect.Reciver, '')), ''), 100),
        Items = (SELECT count(*) FROM dbo.Stock_Move m WHERE m.Id_Ghabz = ghabz)
    WHERE g.Id_Ghabz = ghabz;
    DELETE FROM dbo.TmpHFactor t WHERE t.Id = _GhabzCorrect.TmpId;
    RETURN ghabz;
END $$;

CREATE OR REPLACE FUNCTION dbo.Correction_ResidAnbar(TmpId integer, NuResid integer, Taraf_Acc text DEFAULT NULL,
                                                     Sender text DEFAULT NULL, Reciver text DEFAULT NULL)
RETURNS integer
LANGUAGE sql AS $$
    SELECT dbo._GhabzCorrect(0, Correction_ResidAnbar.TmpId, Correction_ResidAnbar.NuResid, Correction_ResidAnbar.Taraf_Acc,
                             Correction_ResidAnbar.Sender, Correction_ResidAnbar.Reciver)
$$;

CREATE OR REPLACE FUNCTION dbo.Correction_HavalehAnbar(TmpId integer, NuHavaleh integer, Taraf_Acc text DEFAULT NULL,
                                                       Sender text DEFAULT NULL, Reciver text DEFAULT NULL)
RETURNS integer
LANGUAGE sql AS $$
    SELECT dbo._GhabzCorrect(1, Correction_HavalehAnbar.TmpId, Correction_HavalehAnbar.NuHavaleh,
                             Correction_HavalehAnbar.Taraf_Acc, Correction_HavalehAnbar.Sender,
                             Correction_HavalehAnbar.Reciver)
$$;

-- Deletes the stored document of the type and number with its ledger rows. Deleting a
-- receipt takes its goods out of stock and is checked when CHK_Ctrl holds. Returns 1, or,
-- with nothing deleted: -1 no such document, -2 issued by another operation, -3 goods
-- short, -6 a model, -7 a colour, -8 an expiry batch, -9 a serial short, -5 anything else
-- the ledger refuses (a dispatched serial that is in stock again, goods no longer linked
-- to the warehouse).
CREATE OR REPLACE FUNCTION dbo._GhabzDelete(Type_ghabz integer, NuGhabz integer, CHK_Ctrl boolean)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    ghabz integer;
    r integer;
BEGIN
    ghabz := dbo._GhabzLock(_GhabzDelete.Type_ghabz, _GhabzDelete.NuGhabz, 4);
    IF ghabz < 0 THEN
        RETURN ghabz;
    END IF;
    r := dbo._StockDelete(ghabz,
                          '{"count_M": -5, "count_C": -5, "count_E": -5, "count_S": -5, "serial_known": -5,
                            "serial_out": -5, "short_K": -3, "short_M": -6, "short_C": -7, "short_E": -8,
                            "short_S": -9, "no_inventory": -5, "gone": -1}'::jsonb,
                          coalesce(_GhabzDelete.CHK_Ctrl, true));
    IF r IS NULL OR r <= 0 THEN
        RETURN CASE WHEN r < 0 THEN r ELSE -5 END;
    END IF;
    RETURN 1;
END $$;

CREATE OR REPLACE FUNCTION dbo.Del_ResidAnbar(NuResid integer, CHK_Ctrl boolean DEFAULT true)
RETURNS integer
LANGUAGE sql AS $$ SELECT dbo._GhabzDelete(0, Del_ResidAnbar.NuResid, Del_ResidAnbar.CHK_Ctrl) $$;

CREATE OR REPLACE FUNCTION dbo.Del_HavalehAnbar(NuHavaleh integer)
RETURNS integer
LANGUAGE sql AS $$ SELECT dbo._GhabzDelete(1, Del_HavalehAnbar.NuHavaleh, true) $$;
