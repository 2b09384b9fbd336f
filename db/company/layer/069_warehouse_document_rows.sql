-- Fiscal-year database: what the warehouse document windows write and read of their
-- temporary documents and stored notes, as the caller (the tables are of the kinds the
-- screens write; the issue procedures check the documents' rights).

-- The temporary documents' headers go (their lines and sub-rows with them); the number of
-- headers removed.
CREATE OR REPLACE FUNCTION dbo.Del_TmpHeaders(Ids integer[], OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    DELETE FROM dbo.TmpHFactor h WHERE h.Id = ANY (Ids);
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A transfer's pair of temporary lines: the dispatch line Row_Id of Havaleh_Id and the
-- receipt line of Resid_Id that names it (its Takhfif holds the dispatch line's row id).
-- The number of lines removed.
CREATE OR REPLACE FUNCTION dbo.Del_TmpTransferPair(Havaleh_Id integer, Resid_Id integer, Row_Id bigint,
                                                   OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    DELETE FROM dbo.TmpDFactor d WHERE d.Id = Havaleh_Id AND d.RowID = Row_Id;
    GET DIAGNOSTICS return_value = ROW_COUNT;
    DELETE FROM dbo.TmpDFactor d WHERE d.Id = Resid_Id AND round(d.Takhfif::numeric)::bigint = Row_Id;
    GET DIAGNOSTICS n = ROW_COUNT;
    return_value := return_value + n;
END $$;

-- The shipment rows of a line (TmpGhabzErsal); the number removed.
CREATE OR REPLACE FUNCTION dbo.Del_TmpLineShipments(TmpHeader_ID integer, TmpDetail_RowID bigint, A_Code text, K_Code text,
                                                    OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['101001', '101003']);
    DELETE FROM dbo.TmpGhabzErsal e
    WHERE e.TmpHeader_ID = $1 AND e.TmpDetail_RowID = $2 AND e.A_Code = $3 AND e.K_Code = $4;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A temporary document's header as its window shows it: its number of lines (0 without the
-- header), the sum of its lines' values, its date and description (NULL without it).
CREATE OR REPLACE FUNCTION dbo.Tmp_HeaderFacts(Id integer, OUT Items integer, OUT Sum_Price dbo.money4,
                                               OUT Tarikh_faktor timestamp, OUT Note text)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(h.Items, 0)::integer, h.Sum_Price, h.Tarikh_faktor, h.Note
    FROM (SELECT 1) one LEFT JOIN dbo.TmpHFactor h ON h.Id = $1
$$;

-- The notes of documents as their viewers change them, as the caller (the users hold the
-- column rights), each after the kind's right to change its documents: the number of rows
-- changed.
-- A stored receipt's (Type_ghabz 0) or dispatch note's (1) description, and a dispatch
-- note's "sent whole" mark ('Y' or 'N').
CREATE OR REPLACE FUNCTION dbo.Set_GhabzNote(Type_ghabz integer, NuGhabz integer, Note text, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN $1 = 0 THEN '110103' ELSE '110203' END);
    UPDATE dbo.H_Ghabz h SET Note = $3 WHERE h.Type_ghabz = $1 AND h.NuGhabz = $2;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

CREATE OR REPLACE FUNCTION dbo.Set_GhabzErsalKamel(Type_ghabz integer, NuGhabz integer, ErsalKamel text,
                                                   OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN $1 = 0 THEN '110103' ELSE '110203' END);
    UPDATE dbo.H_Ghabz h SET ErsalKamel = $3 WHERE h.Type_ghabz = $1 AND h.NuGhabz = $2;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A stored consumption, waste or shortage document's description.
CREATE OR REPLACE FUNCTION dbo.Set_FzNote(NuFz integer, Note text, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight((dbo._FzKind(f.Fz_Kind)).Rights || '02') FROM dbo.H_FZ f WHERE f.NuFz = $1;
    UPDATE dbo.H_FZ f SET Note = $2 WHERE f.NuFz = $1;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A temporary document's description (an empty one as none), with Set_Trans its
-- recorder's name (Trans_Name, an empty one as none), and its date when one is given: what
-- the document windows write before their issue, and the viewers' note.
CREATE OR REPLACE FUNCTION dbo.Set_TmpHeaderNote(Id integer, Note text, Trans_Name text DEFAULT NULL,
                                                 Set_Trans boolean DEFAULT false, Tarikh timestamp DEFAULT NULL,
                                                 OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.TmpHFactor h
    SET Note = NULLIF($2, ''), Trans_Name = CASE WHEN $4 THEN NULLIF($3, '') ELSE h.Trans_Name END,
        Tarikh_faktor = coalesce($5, h.Tarikh_faktor)
    WHERE h.Id = $1;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A temporary document's lines as the goods-line entry changes them (warehouse/documents/
-- UGoodsLineEntry), as the caller inside the caller's unit of work: the number of lines
-- changed.
-- A line's quantities and, with With_Amounts, its price, discount, tax, duty, profit and
-- description (an empty one as none).
CREATE OR REPLACE FUNCTION dbo.Edit_TmpLine(Id integer, RowID bigint, K_Qty1 numeric, K_Qty2 numeric, K_Width numeric,
                                            K_Height numeric, K_Num numeric, With_Amounts boolean DEFAULT false,
                                            Price numeric DEFAULT 0, Takhfif numeric DEFAULT 0, K_Tax numeric DEFAULT 0,
                                            K_Duty numeric DEFAULT 0, K_Profit numeric DEFAULT 0, K_Desc text DEFAULT NULL,
                                            OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.TmpDFactor d
    SET K_Qty1 = $3, K_Qty2 = $4, K_Width = $5, K_Height = $6, K_Num = $7,
        Price = CASE WHEN $8 THEN $9 ELSE d.Price END, Takhfif = CASE WHEN $8 THEN $10 ELSE d.Takhfif END,
        K_Tax = CASE WHEN $8 THEN $11 ELSE d.K_Tax END, K_Duty = CASE WHEN $8 THEN $12 ELSE d.K_Duty END,
        K_Profit = CASE WHEN $8 THEN $13 ELSE d.K_Profit END,
        K_Desc = CASE WHEN $8 THEN (CASE WHEN btrim($14) = '' THEN NULL ELSE $14 END) ELSE d.K_Desc END
    WHERE d.Id = $1 AND d.RowID = $2;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A line moved to another warehouse.
CREATE OR REPLACE FUNCTION dbo.Move_TmpLine(Id integer, RowID bigint, A_Code text, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.TmpDFactor d SET A_Code = $3 WHERE d.Id = $1 AND d.RowID = $2;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A line goes (its sub-rows with it).
CREATE OR REPLACE FUNCTION dbo.Del_TmpLine(Id integer, RowID bigint, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    DELETE FROM dbo.TmpDFactor d WHERE d.Id = $1 AND d.RowID = $2;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A temporary document's number of lines.
CREATE OR REPLACE FUNCTION dbo.Tmp_LineCount(Id integer, OUT Lines integer)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.TmpDFactor d WHERE d.Id = $1
$$;

-- What the viewers read: the numbers of the stored consumption documents of a kind, in
-- order; whether a stored consumption document's voucher is fixed; the party an account
-- belongs to (NULL for none).
CREATE OR REPLACE FUNCTION dbo.Fz_Numbers(Fz_Kind integer)
RETURNS TABLE (NuFz integer)
LANGUAGE sql STABLE AS $$
    SELECT f.NuFz FROM dbo.H_FZ f WHERE f.Fz_Kind = $1 AND f.NuFz > 0 ORDER BY f.NuFz
$$;

CREATE OR REPLACE FUNCTION dbo.Fz_VoucherFixed(Id_FZ integer, OUT Fixed boolean)
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.HeadS v JOIN dbo.H_FZ f ON f.S_A_Num = v.A_Num WHERE f.Id_FZ = $1 AND v.Fiexd)
$$;

CREATE OR REPLACE FUNCTION dbo.Acc_Party(Acc_Code text, OUT G_Code text)
LANGUAGE sql STABLE AS $$
    SELECT (SELECT g.G_Code FROM dbo.Guys_Acc g WHERE g.Acc_Code = $1 LIMIT 1)::text
$$;
