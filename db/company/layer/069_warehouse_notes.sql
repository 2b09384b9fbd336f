-- Receipts and dispatch notes entered without an invoice (H_Ghabz kinds 8 and 7): issued
-- from a temporary document through the stock ledger's writer (dbo._StockIssue), pending
-- valuation (pool 'U') until an invoice is issued on them; they post no voucher.

-- The writer's codes of a note: model counts -5; goods, batch and serial shortages -3 (a
-- serial that is not in the warehouse is short too); model shortages -4, colour shortages
-- -6; everything else that does not add up (colours, batches, serials), a serial received
-- twice, goods the warehouse does not hold: -10.
CREATE OR REPLACE FUNCTION dbo._NoteCodes()
RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$
    SELECT jsonb_build_object('count_M', -5, 'count_C', -10, 'count_E', -10, 'count_S', -10,
                              'serial_known', -10, 'serial_out', -3,
                              'short_K', -3, 'short_M', -4, 'short_C', -6, 'short_E', -3, 'short_S', -3,
                              'no_inventory', -10)
$$;

-- The one number series of receipts and dispatch notes (H_Ghabz.NuGhabz, key IX_H_Ghabz):
-- a number is tested against every document whatever its type, and the next one proposed
-- is the highest above 0 + 1. Each number a writer takes is claimed by a transaction lock
-- of its own (the series' key with the number), held to the commit: a writer naming a
-- number waits for the transaction that claimed it, then finds it free or taken; a writer
-- taking the next number passes over the numbers that others hold and have not committed
-- yet, and so waits for none of them. (Released only after its commit is seen, a claim
-- once taken says whether its number is taken by the next statement's reading.)
DROP FUNCTION IF EXISTS dbo._HoldGhabzNumbers();

CREATE OR REPLACE FUNCTION dbo._GhabzNumberTaken(NuGhabz integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.H_Ghabz g WHERE g.NuGhabz = _GhabzNumberTaken.NuGhabz)
$$;

-- (PL/pgSQL, so that the session keeps its statement planned.)
CREATE OR REPLACE FUNCTION dbo._NextGhabzNumber()
RETURNS integer
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    RETURN (SELECT coalesce(max(g.NuGhabz), 0) + 1 FROM dbo.H_Ghabz g WHERE g.NuGhabz > 0);
END $$;

-- Claims number NuGhabz of the series for this transaction (waiting for another
-- transaction's claim when Wait, else false at once when another holds it); whether the
-- number is free for this transaction's document.
CREATE OR REPLACE FUNCTION dbo._ClaimGhabzNumber(NuGhabz integer, Wait boolean)
RETURNS boolean
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF Wait THEN
        PERFORM pg_advisory_xact_lock(hashtext('dbo.H_Ghabz.NuGhabz'), _ClaimGhabzNumber.NuGhabz);
    ELSIF NOT pg_try_advisory_xact_lock(hashtext('dbo.H_Ghabz.NuGhabz'), _ClaimGhabzNumber.NuGhabz) THEN
        RETURN false;
    END IF;
    -- A statement of its own: it sees the commit of the claim's last holder.
    RETURN NOT dbo._GhabzNumberTaken(_ClaimGhabzNumber.NuGhabz);
END $$;

-- Waits for the claims of the numbers Numbers (NULLs left out) in ascending order, so that
-- two writers naming the same numbers in other orders never wait for each other.
CREATE OR REPLACE FUNCTION dbo._ClaimGhabzNumbers(Numbers integer[])
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    FOR n IN SELECT DISTINCT x FROM unnest(Numbers) x WHERE x IS NOT NULL ORDER BY x LOOP
        PERFORM dbo._ClaimGhabzNumber(n, true);
    END LOOP;
END $$;

-- Numbers warehouse document Id_Ghabz, written under a number of its session's own
-- (dbo._ProvisionalGhabzNumber), with Number when given (NULL when another document has
-- it; nothing changed) or else the next number of the series that no other transaction
-- holds, and gives it its driver Shiper when one is named; returns the number. The claim
-- is the last lock a writer takes before its commit: the goods, the voucher and the
-- accounts the writer takes at once are all held before it.
CREATE OR REPLACE FUNCTION dbo._NumberGhabz(Id_Ghabz integer, Number integer DEFAULT NULL, Shiper text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer := _NumberGhabz.Number;
BEGIN
    IF n IS NULL THEN
        n := dbo._NextGhabzNumber();
        WHILE NOT dbo._ClaimGhabzNumber(n, false) LOOP
            n := n + 1;
        END LOOP;
    ELSIF NOT dbo._ClaimGhabzNumber(n, true) THEN
        RETURN NULL;
    END IF;
    UPDATE dbo.H_Ghabz g SET NuGhabz = n, ShiperId = coalesce(_NumberGhabz.Shiper, g.ShiperId)
    WHERE g.Id_Ghabz = _NumberGhabz.Id_Ghabz;
    RETURN n;
END $$;

-- Numbers the two notes of a transfer, Dispatch as Dispatch_No and Receipt as Receipt_No
-- (dbo._NumberGhabz): NULL when both are numbered, 'H' when the dispatch's number is
-- taken, 'R' when the receipt's is (the caller rolls back what it wrote).
CREATE OR REPLACE FUNCTION dbo._NumberGhabzPair(Dispatch integer, Dispatch_No integer, Receipt integer, Receipt_No integer)
RETURNS char(1)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._ClaimGhabzNumbers(ARRAY[Dispatch_No, Receipt_No]);
    IF dbo._NumberGhabz(Dispatch, Dispatch_No) IS NULL THEN
        RETURN 'H';
    ELSIF dbo._NumberGhabz(Receipt, Receipt_No) IS NULL THEN
        RETURN 'R';
    END IF;
    RETURN NULL;
END $$;

-- A number of this session's own for a warehouse document written before its number is
-- taken: below every real one (and every opening receipt's -1), unique to the session and
-- to Part (0 to 3: the documents one call writes before numbering them).
CREATE OR REPLACE FUNCTION dbo._ProvisionalGhabzNumber(Part integer DEFAULT 0)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT -1000000000 - pg_backend_pid() * 4 - Part
$$;

-- Sodore_GhabzKala: issues temporary document TmpId as receipt (Ghabz_Type false, H_Ghabz
-- Type_ghabz 0, GH_Kind 8) or dispatch note (true, 1, 7) number Sg_Nu_Ghabz, dated by the
-- temporary header, to or from the counter-party account Taraf_Acc. The number is one of
-- the series of receipts and dispatch notes. The temporary document is consumed.
-- return_value: 1 issued; -1 no such temporary header; -2 it has no lines; -7 the number
-- is taken; -3, -4, -5, -6 and -10 as the writer answers (dbo._NoteCodes); -10 also for a
-- number that is not above 0, a header without a date or dated outside the fiscal year, or
-- an account that does not exist.
-- Rights: 110101 (receipt) or 110201 (dispatch note).
CREATE OR REPLACE FUNCTION dbo.Sodore_GhabzKala(Sg_Nu_Ghabz integer, TmpId integer, Taraf_Acc text DEFAULT NULL,
                                                SenderName text DEFAULT NULL, ReceiverName text DEFAULT NULL,
                                                Ghabz_Type boolean DEFAULT false, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    t smallint := CASE WHEN Ghabz_Type THEN 1 ELSE 0 END;
    h record;
    got integer;
    msg text;
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN Ghabz_Type THEN '110201' ELSE '110101' END);
    SELECT * INTO h FROM dbo.TmpHFactor WHERE Id = Sodore_GhabzKala.TmpId FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = Sodore_GhabzKala.TmpId) THEN
        return_value := -2;
        RETURN;
    END IF;
    IF Sg_Nu_Ghabz IS NULL OR Sg_Nu_Ghabz <= 0 OR dbo._DocDateRefused(h.Tarikh_faktor)
       OR (nullif(btrim(Taraf_Acc), '') IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = btrim(Taraf_Acc))) THEN
        return_value := -10;
        RETURN;
    END IF;
    -- The number: refused here when a stored document has it, and taken in the series
    -- last (dbo._NumberGhabz), when another session may have taken it meanwhile.
    IF dbo._GhabzNumberTaken(Sg_Nu_Ghabz) THEN
        return_value := -7;
        RETURN;
    END IF;
    BEGIN
        got := dbo._StockIssue(TempId => Sodore_GhabzKala.TmpId, Type_ghabz => t,
                               GH_Kind => CASE WHEN Ghabz_Type THEN 7 ELSE 8 END::smallint,
                               NuGhabz => dbo._ProvisionalGhabzNumber(), Pool => 'U',
                               Move_Kind => CASE WHEN Ghabz_Type THEN 'GH7' ELSE 'GH8' END,
                               Codes => dbo._NoteCodes(),
                               Note => h.Note,
                               Taraf_AccCode => nullif(btrim(Taraf_Acc), ''),
                               SenderName => nullif(btrim(Sodore_GhabzKala.SenderName), ''),
                               ReceiverName => nullif(btrim(Sodore_GhabzKala.ReceiverName), ''),
                               User_Code => dbo.QX_SessionUserCode(),
                               Check_Stock => Ghabz_Type);
        IF got IS NULL OR got <= 0 THEN
            return_value := coalesce(got, -10);
            RETURN;
        END IF;
        DELETE FROM dbo.TmpHFactor WHERE Id = Sodore_GhabzKala.TmpId;
        IF dbo._NumberGhabz(got, Sg_Nu_Ghabz) IS NULL THEN
            PERFORM dbo._Refuse(-7);
        END IF;
    EXCEPTION WHEN SQLSTATE 'QX200' THEN
        -- The note goes with the block: nothing of it stays.
        GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
        return_value := msg::integer;
        RETURN;
    END;
    return_value := 1;
END $$;
