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
-- every writer of a warehouse document holds the series while it tests and takes a number,
-- tests it against every document whatever its type, and proposes the highest above 0 + 1.
CREATE OR REPLACE FUNCTION dbo._HoldGhabzNumbers()
RETURNS void
LANGUAGE sql AS $$
    SELECT pg_advisory_xact_lock(hashtext('dbo.H_Ghabz.NuGhabz'))
$$;

CREATE OR REPLACE FUNCTION dbo._GhabzNumberTaken(NuGhabz integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.H_Ghabz g WHERE g.NuGhabz = _GhabzNumberTaken.NuGhabz)
$$;

CREATE OR REPLACE FUNCTION dbo._NextGhabzNumber()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(g.NuGhabz), 0) + 1 FROM dbo.H_Ghabz g WHERE g.NuGhabz > 0
$$;

-- Sodore_GhabzKala: issues temporary document TmpId as receipt (Ghabz_Type false, H_Ghabz
-- Type_ghabz 0, GH_Kind 8) or dispatch note (true, 1, 7) number Sg_Nu_Ghabz, dated by the
-- temporary header, to or from the counter-party account Taraf_Acc. The number is one of
-- the series of receipts and dispatch notes. The temporary document is consumed.
-- return_value: 1 issued; -1 no such temporary header; -2 it has no lines; -7 the number
-- is taken; -3, -4, -5, -6 and -10 as the writer answers (dbo._NoteCodes); -10 also for a
-- number that is not above 0, a header without a date, or an account that does not exist.
-- Rights: 110101 (receipt) or 110201 (dispatch note).
CREATE OR REPLACE FUNCTION dbo.Sodore_GhabzKala(Sg_Nu_Ghabz integer, TmpId integer, Taraf_Acc text DEFAULT NULL,
                                                SenderName text DEFAULT NULL, ReceiverName text DEFAULT NULL,
                                                Ghabz_Type boolean DEFAULT false, OUT return_value integer)
LANGUAGE plpgsql AS $$
DECLARE
    t smallint := CASE WHEN Ghabz_Type THEN 1 ELSE 0 END;
    h record;
    got integer;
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
    IF Sg_Nu_Ghabz IS NULL OR Sg_Nu_Ghabz <= 0 OR h.Tarikh_faktor IS NULL
       OR (nullif(btrim(Taraf_Acc), '') IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = btrim(Taraf_Acc))) THEN
        return_value := -10;
        RETURN;
    END IF;
    -- The number series: held while this note takes its number, so that two sessions
    -- cannot take the same one (the unique key IX_H_Ghabz holds it in any case).
    PERFORM dbo._HoldGhabzNumbers();
    IF dbo._GhabzNumberTaken(Sg_Nu_Ghabz) THEN
        return_value := -7;
        RETURN;
    END IF;
    got := dbo._StockIssue(TempId => Sodore_GhabzKala.TmpId, Type_ghabz => t,
                           GH_Kind => CASE WHEN Ghabz_Type THEN 7 ELSE 8 END::smallint,
                           NuGhabz => Sg_Nu_Ghabz, Pool => 'U',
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
    return_value := 1;
END $$;
