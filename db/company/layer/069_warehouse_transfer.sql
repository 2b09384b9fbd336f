-- Fiscal-year database: the transfer of goods from one warehouse to another. A transfer is
-- two warehouse documents written from one temporary document: a dispatch note out of the
-- source warehouse (Type_ghabz 1) and a receipt into the destination (Type_ghabz 0), each
-- with its own number of the one series of H_Ghabz (receipts and dispatch notes together), both of pool N (no
-- value moves: one cost pool per goods item) and with no voucher. The temporary lines
-- stand in the source warehouse; the receipt takes the same lines, with their model,
-- colour, batch and serial rows, into the destination through the writer's Into_A_Code.
-- Both halves carry Doc_Kind 'TR' and the dispatch number as Doc_No, which ties them.

-- The origin (GH_Kind) of both halves of a transfer.
CREATE OR REPLACE FUNCTION dbo.TransferGhabzKind()
RETURNS smallint
LANGUAGE sql IMMUTABLE AS $$ SELECT 9::smallint $$;

-- Sodore_TransKala: issues temporary document TmpId as a transfer from A_Code_Source to
-- A_Code_Dest, the dispatch note numbered Sg_Nu_Havaleh and the receipt Sg_Nu_Resid, the
-- date and description of the temporary header, the sender's and receiver's names as
-- given (empty: none). Right 1103 (transfer between warehouses). One transaction: either
-- both documents are written or nothing is. Returns 1 issued, or
--   -1  no temporary header TmpId
--   -2  no line to issue
--   -3  goods short in the source warehouse, and also a batch or serial short there (the
--       screen finds which in the shortage list of the temporary id)
--   -4  a model short
--   -5  a line's model rows, or a model's colour rows, do not add up to it
--   -6  a colour short
--   -7  the two numbers are equal
--   -8  the dispatch number is taken
--   -9  the receipt number is taken
--   -10 any other refusal: batches or serials that do not add up to their line, a serial
--       already standing elsewhere, a number not above 0, a date outside the fiscal year or
--       none, warehouses missing, equal or not
--       existing, a line of another warehouse or of no quantity, goods not kept in one of
--       the two warehouses
-- Any other fault is raised as it is.
CREATE OR REPLACE FUNCTION dbo.Sodore_TransKala(Sg_Nu_Havaleh integer, Sg_Nu_Resid integer, A_Code_Source text,
                                                A_Code_Dest text, TmpId integer, SenderName text DEFAULT NULL,
                                                ReceiverName text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    src text := btrim(coalesce(A_Code_Source, ''));
    dst text := btrim(coalesce(A_Code_Dest, ''));
    sender text := nullif(btrim(coalesce(SenderName, '')), '');
    receiver text := nullif(btrim(coalesce(ReceiverName, '')), '');
    hdr record;
    user_code text;
    goods text[];
    codes jsonb := jsonb_build_object(
        'count_M', -5, 'count_C', -5, 'count_E', -10, 'count_S', -10,
        'serial_known', -10, 'serial_out', -3,
        'short_K', -3, 'short_M', -4, 'short_C', -6, 'short_E', -3, 'short_S', -3,
        'no_inventory', -10);
    answer integer;
    dispatched integer;
    code integer;
    stage char(1);
    cname text;
BEGIN
    PERFORM dbo.RequireRight('1103');
    SELECT h.Id, h.Tarikh_faktor, h.Note INTO hdr FROM dbo.TmpHFactor h WHERE h.Id = TmpId FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = TmpId) THEN
        RETURN -2;
    END IF;
    IF Sg_Nu_Havaleh IS NOT NULL AND Sg_Nu_Havaleh = Sg_Nu_Resid THEN
        RETURN -7;
    END IF;
    IF coalesce(Sg_Nu_Havaleh, 0) <= 0 OR coalesce(Sg_Nu_Resid, 0) <= 0 OR src = '' OR dst = '' OR src = dst
       OR dbo._DocDateRefused(hdr.Tarikh_faktor)
       OR (SELECT count(*) FROM dbo.AnbarID a WHERE a.A_Code IN (src, dst)) <> 2
       OR EXISTS (SELECT 1 FROM dbo.TmpDFactor d
                  WHERE d.Id = TmpId AND (d.A_Code IS DISTINCT FROM src OR d.K_Qty1 <= 0 OR d.K_Kind <> 'F')) THEN
        RETURN -10;
    END IF;
    -- The numbers: refused here when a stored document has one, and taken in the series
    -- last (dbo._NumberGhabz), when another session may have taken one meanwhile.
    IF dbo._GhabzNumberTaken(Sg_Nu_Havaleh) THEN
        RETURN -8;
    END IF;
    IF dbo._GhabzNumberTaken(Sg_Nu_Resid) THEN
        RETURN -9;
    END IF;

    -- The locks of both warehouses' rows, then the goods', in the one order every stock
    -- writer takes, before the writer takes the source's: two transfers between the same
    -- warehouses in opposite directions then wait for each other instead of deadlocking.
    SELECT array_agg(DISTINCT d.K_Code ORDER BY d.K_Code) INTO goods FROM dbo.TmpDFactor d WHERE d.Id = TmpId;
    PERFORM 1 FROM dbo.Inventory i WHERE i.A_Code IN (src, dst) AND i.K_Code = ANY (goods)
    ORDER BY i.A_Code, i.K_Code FOR NO KEY UPDATE;
    PERFORM 1 FROM dbo.KalaId k WHERE k.K_Code = ANY (goods) ORDER BY k.K_Code FOR NO KEY UPDATE;

    user_code := nullif(dbo.QX_SessionUserCode(), '');
    BEGIN
        stage := 'H';
        answer := dbo._StockIssue(TempId => TmpId, Type_ghabz => 1::smallint, GH_Kind => dbo.TransferGhabzKind(),
                                  NuGhabz => dbo._ProvisionalGhabzNumber(0), Pool => 'N', Move_Kind => 'TRH', Codes => codes,
                                  GH_Date => hdr.Tarikh_faktor, Note => hdr.Note, SenderName => sender,
                                  ReceiverName => receiver, User_Code => user_code, Doc_Kind => 'TR',
                                  Doc_No => Sg_Nu_Havaleh);
        IF answer < 0 THEN
            code := answer;
            RAISE EXCEPTION USING ERRCODE = 'QX941', MESSAGE = 'transfer refused';
        END IF;
        dispatched := answer;
        stage := 'R';
        answer := dbo._StockIssue(TempId => TmpId, Type_ghabz => 0::smallint, GH_Kind => dbo.TransferGhabzKind(),
                                  NuGhabz => dbo._ProvisionalGhabzNumber(1), Pool => 'N', Move_Kind => 'TRR', Codes => codes,
                                  GH_Date => hdr.Tarikh_faktor, Note => hdr.Note, SenderName => sender,
                                  ReceiverName => receiver, User_Code => user_code, Doc_Kind => 'TR',
                                  Doc_No => Sg_Nu_Havaleh, Into_A_Code => dst);
        IF answer < 0 THEN
            code := answer;
            RAISE EXCEPTION USING ERRCODE = 'QX941', MESSAGE = 'transfer refused';
        END IF;
        stage := dbo._NumberGhabzPair(dispatched, Sg_Nu_Havaleh, answer, Sg_Nu_Resid);
        IF stage IS NOT NULL THEN
            code := CASE stage WHEN 'H' THEN -8 ELSE -9 END;
            RAISE EXCEPTION USING ERRCODE = 'QX941', MESSAGE = 'transfer refused';
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX941' THEN
            -- The dispatch written before a refused receipt goes with the block.
            RETURN code;
        WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS cname = CONSTRAINT_NAME;
            IF lower(cname) = 'ix_h_ghabz' THEN
                -- Another session took the number after the test above.
                RETURN CASE stage WHEN 'H' THEN -8 ELSE -9 END;
            END IF;
            RAISE;
    END;
    -- The temporary document is done with, as after a receipt or dispatch note.
    DELETE FROM dbo.TmpHFactor WHERE Id = TmpId;
    RETURN 1;
END $$;

-- The transfers between warehouses, one row per transfer: its dispatch note (T_Id, Ha_Nu)
-- out of the source warehouse (S_ACode, the dispatch's rows), its receipt (Re_Id, Re_Nu)
-- into the destination (D_ACode, the receipt's rows), the date and note of the dispatch.
-- The halves are tied by Doc_Kind 'TR' and the dispatch number as Doc_No on the ledger
-- rows (IX_Stock_Move_Doc). Transfers inside a warehouse carry GH_Kinds of their own and
-- are not listed.
CREATE OR REPLACE VIEW dbo.TransAnbar AS
SELECT h.Id_Ghabz AS T_Id, h.NuGhabz AS Ha_Nu, r.NuGhabz AS Re_Nu, r.Id_Ghabz AS Re_Id, h.HG_ShDate AS T_SabtDate,
       h.Note AS T_Note, hs.A_Code AS S_ACode, rs.A_Code AS D_ACode
FROM dbo.H_Ghabz h
CROSS JOIN LATERAL (SELECT m.A_Code FROM dbo.Stock_Move m WHERE m.Id_Ghabz = h.Id_Ghabz ORDER BY m.Move_ID LIMIT 1) hs
CROSS JOIN LATERAL (SELECT m.Id_Ghabz, m.A_Code FROM dbo.Stock_Move m
                    WHERE m.Doc_Kind = 'TR' AND m.Doc_No = h.NuGhabz AND m.Id_Ghabz <> h.Id_Ghabz
                      AND m.Dir > 0
                    ORDER BY m.Move_ID LIMIT 1) rs
JOIN dbo.H_Ghabz r ON r.Id_Ghabz = rs.Id_Ghabz AND r.Type_ghabz = 0 AND r.GH_Kind = dbo.TransferGhabzKind()
WHERE h.Type_ghabz = 1 AND h.GH_Kind = dbo.TransferGhabzKind();

-- Del_TransAnbar: deletes the transfer whose dispatch note is TransId, both halves with
-- their ledger rows, in one transaction. Right 110602. The receipt half goes first, its
-- goods checked in the destination warehouse when CHK_Ctrl holds, then the dispatch half.
-- Returns 1, or with nothing deleted: -1 no such transfer, -3 goods, -6 models, -7
-- colours, -8 batches, -9 serials short in the destination, -5 anything else the ledger
-- refuses.
CREATE OR REPLACE FUNCTION dbo.Del_TransAnbar(TransId integer, CHK_Ctrl boolean DEFAULT true)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    t record;
    goods text[];
    answer integer;
    code integer;
BEGIN
    PERFORM dbo.RequireRight('110602');
    SELECT ta.T_Id, ta.Re_Id, ta.S_ACode, ta.D_ACode INTO t FROM dbo.TransAnbar ta WHERE ta.T_Id = Del_TransAnbar.TransId;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    PERFORM 1 FROM dbo.H_Ghabz g WHERE g.Id_Ghabz IN (t.T_Id, t.Re_Id) ORDER BY g.Id_Ghabz FOR UPDATE;
    -- Both warehouses' stock rows, then the goods', in the one order of the stock writers.
    SELECT array_agg(DISTINCT m.K_Code ORDER BY m.K_Code) INTO goods
    FROM dbo.Stock_Move m WHERE m.Id_Ghabz IN (t.T_Id, t.Re_Id);
    PERFORM 1 FROM dbo.Inventory i WHERE i.A_Code IN (t.S_ACode, t.D_ACode) AND i.K_Code = ANY (goods)
    ORDER BY i.A_Code, i.K_Code FOR NO KEY UPDATE;
    PERFORM 1 FROM dbo.KalaId k WHERE k.K_Code = ANY (goods) ORDER BY k.K_Code FOR NO KEY UPDATE;
    BEGIN
        answer := dbo._StockDelete(t.Re_Id,
                                   '{"count_M": -5, "count_C": -5, "count_E": -5, "count_S": -5, "serial_known": -5,
                                     "serial_out": -5, "short_K": -3, "short_M": -6, "short_C": -7, "short_E": -8,
                                     "short_S": -9, "no_inventory": -5, "gone": -1}'::jsonb,
                                   coalesce(Del_TransAnbar.CHK_Ctrl, true));
        IF answer IS NULL OR answer <= 0 THEN
            code := CASE WHEN answer < 0 THEN answer ELSE -5 END;
            RAISE EXCEPTION USING ERRCODE = 'QX942', MESSAGE = 'transfer deletion refused';
        END IF;
        answer := dbo._StockDelete(t.T_Id,
                                   '{"count_M": -5, "count_C": -5, "count_E": -5, "count_S": -5, "serial_known": -5,
                                     "serial_out": -5, "short_K": -5, "short_M": -5, "short_C": -5, "short_E": -5,
                                     "short_S": -5, "no_inventory": -5, "gone": -1}'::jsonb,
                                   true);
        IF answer IS NULL OR answer <= 0 THEN
            code := CASE WHEN answer < 0 THEN answer ELSE -5 END;
            RAISE EXCEPTION USING ERRCODE = 'QX942', MESSAGE = 'transfer deletion refused';
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX942' THEN
            -- The receipt deleted before a refused dispatch comes back with the block.
            RETURN code;
    END;
    RETURN 1;
END $$;
