-- Fiscal-year database: the changes and removals of a temporary line's sub-rows (models,
-- colours, expiry batches, serials) and what the line pickers read of them, beside the
-- writers of 067_warehouse_variants.sql. Like those writers they run as the caller: the
-- sub-row tables are of kind "screens", and the issue procedures check the documents'
-- rights. Each change returns 1 when it changed its row and -1 with nothing changed when
-- the row is not there (or a required value is missing).

-- A model row's (Kind 'M') or colour row's (Kind 'C') quantity.
CREATE OR REPLACE FUNCTION dbo.Edit_Tmp_SubRowQty(Kind text, Row_Id bigint, Qty numeric, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    return_value := -1;
    IF Qty IS NULL THEN
        RETURN;
    END IF;
    IF Kind = 'M' THEN
        UPDATE dbo.Tmp_Model t SET Qty = Edit_Tmp_SubRowQty.Qty WHERE t.AutoId = Row_Id;
    ELSIF Kind = 'C' THEN
        UPDATE dbo.Tmp_Color t SET Qty = Edit_Tmp_SubRowQty.Qty WHERE t.RowId = Row_Id;
    ELSE
        RETURN;
    END IF;
    IF FOUND THEN
        return_value := 1;
    END IF;
END $$;

-- An expiry batch row's quantity and note (an empty note as none).
CREATE OR REPLACE FUNCTION dbo.Edit_Tmp_ExpQty(AutoId bigint, Qty numeric, Exp_Note text, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    return_value := -1;
    IF Qty IS NULL THEN
        RETURN;
    END IF;
    UPDATE dbo.Tmp_Exp t SET Qty = Edit_Tmp_ExpQty.Qty, Exp_Note = NULLIF(Edit_Tmp_ExpQty.Exp_Note, '')
    WHERE t.AutoId = Edit_Tmp_ExpQty.AutoId;
    IF FOUND THEN
        return_value := 1;
    END IF;
END $$;

-- An expiry batch row as a whole: its number, the two Gregorian dates as "yyyy/MM/dd" text
-- with their Solar texts, its quantity and note.
CREATE OR REPLACE FUNCTION dbo.Edit_Tmp_Exp(AutoId bigint, BatchNo text, Manu_Date text, Manu_Shdate text, Exp_Date text,
                                            Exp_ShDate text, Qty numeric, Exp_Note text, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    return_value := -1;
    IF coalesce(btrim(BatchNo), '') = '' OR Qty IS NULL THEN
        RETURN;
    END IF;
    UPDATE dbo.Tmp_Exp t
    SET Qty = Edit_Tmp_Exp.Qty, Manu_Date = to_date(Edit_Tmp_Exp.Manu_Date, 'YYYY/MM/DD'), Manu_Shdate = Edit_Tmp_Exp.Manu_Shdate,
        Exp_Date = to_date(Edit_Tmp_Exp.Exp_Date, 'YYYY/MM/DD'), Exp_ShDate = Edit_Tmp_Exp.Exp_ShDate,
        Exp_Note = NULLIF(Edit_Tmp_Exp.Exp_Note, ''), BatchNo = Edit_Tmp_Exp.BatchNo
    WHERE t.AutoId = Edit_Tmp_Exp.AutoId;
    IF FOUND THEN
        return_value := 1;
    END IF;
END $$;

-- A serial row: the serial and its warranty as Solar text.
CREATE OR REPLACE FUNCTION dbo.Edit_Tmp_Serial(AutoID bigint, SerialNu text, BWar text, EWar text, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    return_value := -1;
    IF coalesce(btrim(SerialNu), '') = '' THEN
        RETURN;
    END IF;
    UPDATE dbo.Tmp_Serial t SET BWar = Edit_Tmp_Serial.BWar, EWar = Edit_Tmp_Serial.EWar, SerialNu = Edit_Tmp_Serial.SerialNu
    WHERE t.AutoID = Edit_Tmp_Serial.AutoID;
    IF FOUND THEN
        return_value := 1;
    END IF;
END $$;

-- A sub-row goes: Kind 'M' a model row (its colour rows with it), 'C' a colour row, 'E' an
-- expiry batch row, 'S' a serial row.
CREATE OR REPLACE FUNCTION dbo.Del_Tmp_SubRow(Kind text, Row_Id bigint, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    return_value := -1;
    CASE Kind
    WHEN 'M' THEN DELETE FROM dbo.Tmp_Model t WHERE t.AutoId = Row_Id;
    WHEN 'C' THEN DELETE FROM dbo.Tmp_Color t WHERE t.RowId = Row_Id;
    WHEN 'E' THEN DELETE FROM dbo.Tmp_Exp t WHERE t.AutoId = Row_Id;
    WHEN 'S' THEN DELETE FROM dbo.Tmp_Serial t WHERE t.AutoID = Row_Id;
    ELSE RETURN;
    END CASE;
    IF FOUND THEN
        return_value := 1;
    END IF;
END $$;

-- The sums of a line's sub-rows (the document, the line's row id, 0 for a line not yet
-- written, its warehouse and goods item), and the quantity the line itself holds (0 while
-- it is not written).
CREATE OR REPLACE FUNCTION dbo.Tmp_LineSubTotals(TmpHeader_id integer, TmpDetail_RowId bigint, A_Code text, K_Code text,
                                                 OUT Model_Qty numeric, OUT Batch_Qty numeric, OUT Serial_Count integer,
                                                 OUT Line_Qty numeric)
LANGUAGE sql STABLE AS $$
    SELECT (SELECT coalesce(sum(t.Qty), 0) FROM dbo.Tmp_Model t
            WHERE t.TmpHeader_id = $1 AND t.TmpDetail_RowId = $2 AND t.A_Code = $3 AND t.K_Code = $4),
           (SELECT coalesce(sum(t.Qty), 0) FROM dbo.Tmp_Exp t
            WHERE t.TmpHeader_id = $1 AND t.TmpDetail_RowId = $2 AND t.A_Code = $3 AND t.K_Code = $4),
           (SELECT count(*)::integer FROM dbo.Tmp_Serial t
            WHERE t.TmpHeader_id = $1 AND t.TmpDetail_RowId = $2 AND t.A_Code = $3 AND t.K_Code = $4),
           coalesce((SELECT d.K_Qty1 FROM dbo.TmpDFactor d
                     WHERE d.Id = $1 AND d.RowID = $2 AND d.A_Code = $3 AND d.K_Code = $4), 0)
$$;

-- A model row's colours (Model_RowId 0: the colours of the model that has no row yet) and
-- the quantity the model row holds (0 without that row).
CREATE OR REPLACE FUNCTION dbo.Tmp_ModelRowTotals(TmpHeader_id integer, Model_RowId bigint, A_Code text, K_Code text,
                                                  M_Code text, OUT Color_Qty numeric, OUT Model_Qty numeric)
LANGUAGE sql STABLE AS $$
    SELECT (SELECT coalesce(sum(c.Qty), 0) FROM dbo.Tmp_Color c
            WHERE c.TmpHeader_Id = $1 AND c.Model_RowId = $2 AND c.A_Code = $3 AND c.K_Code = $4 AND c.M_Code = $5),
           coalesce((SELECT t.Qty FROM dbo.Tmp_Model t
                     WHERE t.AutoId = $2 AND t.TmpHeader_id = $1 AND t.A_Code = $3 AND t.K_Code = $4 AND t.M_Code = $5), 0)
$$;

-- Whether an issued dispatch note took the goods item with the model (Kind 'M': Code the
-- model), the colour of the model (Kind 'C': Code the model, Code2 the colour), the batch
-- (Kind 'E': Code the batch) or the serial (Kind 'S': Code the serial, any warehouse); Kind
-- 'R', a serial taken back: dispatched from the warehouse A_Code and its stock there 0.
CREATE OR REPLACE FUNCTION dbo.Variant_Dispatched(Kind text, A_Code text, K_Code text, Code text, Code2 text DEFAULT NULL,
                                                  OUT Used boolean)
LANGUAGE sql STABLE AS $$
    SELECT CASE $1
        WHEN 'M' THEN EXISTS (SELECT 1 FROM dbo.M_Havaleh h WHERE h.K_Code = $3 AND h.M_Code::text = $4)
        WHEN 'C' THEN EXISTS (SELECT 1 FROM dbo.C_Havaleh h WHERE h.K_Code = $3 AND h.M_Code::text = $4 AND h.C_Code::text = $5)
        WHEN 'E' THEN EXISTS (SELECT 1 FROM dbo.Exp_Havaleh h WHERE h.K_Code = $3 AND h.BatchNo = $4)
        WHEN 'S' THEN EXISTS (SELECT 1 FROM dbo.S_Havaleh h WHERE h.SerialNu = $4 AND h.K_Code = $3)
        WHEN 'R' THEN EXISTS (SELECT 1 FROM dbo.S_Havaleh h WHERE h.SerialNu = $4 AND h.A_Code = $2 AND h.K_Code = $3)
                  AND coalesce((SELECT s.Mojodi FROM dbo.S_Inventory s
                                WHERE s.A_Code = $2 AND s.K_Code = $3 AND s.SerialNu = $4), 0) = 0
        ELSE false
    END
$$;

-- What the stock knows of a serial: in any goods item, in the goods item K_Code, and there
-- with no stock left.
CREATE OR REPLACE FUNCTION dbo.Serial_Known(SerialNu text, K_Code text, OUT Anywhere boolean, OUT OfGoods boolean,
                                            OUT OfGoodsNone boolean)
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.S_Inventory s WHERE s.SerialNu = $1),
           EXISTS (SELECT 1 FROM dbo.S_Inventory s WHERE s.SerialNu = $1 AND s.K_Code = $2),
           EXISTS (SELECT 1 FROM dbo.S_Inventory s WHERE s.SerialNu = $1 AND s.K_Code = $2 AND s.Mojodi = 0)
$$;

-- Another row of the line (not Except_Id) that holds the serial.
CREATE OR REPLACE FUNCTION dbo.Tmp_LineHoldsSerial(TmpHeader_id integer, TmpDetail_RowId bigint, A_Code text, K_Code text,
                                                   SerialNu text, Except_Id bigint, OUT Held boolean)
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Tmp_Serial t
                   WHERE t.TmpHeader_id = $1 AND t.TmpDetail_RowId = $2 AND t.A_Code = $3 AND t.K_Code = $4
                     AND t.SerialNu = $5 AND t.AutoID <> $6)
$$;

-- The first other row of the line (not Except_Id) of the batch: its id (0 for none) and
-- quantity.
CREATE OR REPLACE FUNCTION dbo.Tmp_LineBatchRow(TmpHeader_id integer, TmpDetail_RowId bigint, A_Code text, K_Code text,
                                                BatchNo text, Except_Id bigint, OUT Row_Id bigint, OUT Qty numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT t.AutoId FROM dbo.Tmp_Exp t
                     WHERE t.TmpHeader_id = $1 AND t.TmpDetail_RowId = $2 AND t.A_Code = $3 AND t.K_Code = $4
                       AND t.BatchNo = $5 AND t.AutoId <> $6 ORDER BY t.AutoId LIMIT 1), 0),
           coalesce((SELECT t.Qty FROM dbo.Tmp_Exp t
                     WHERE t.TmpHeader_id = $1 AND t.TmpDetail_RowId = $2 AND t.A_Code = $3 AND t.K_Code = $4
                       AND t.BatchNo = $5 AND t.AutoId <> $6 ORDER BY t.AutoId LIMIT 1), 0)
$$;

-- What the stock knows of batches of the goods item: the highest batch number in the
-- warehouse (the one proposed), and whether the batch is kept anywhere with other dates
-- than the two given ("yyyy/MM/dd").
CREATE OR REPLACE FUNCTION dbo.Batch_Facts(A_Code text, K_Code text, BatchNo text, Manu_Date text, Exp_Date text,
                                           OUT Last_BatchNo text, OUT Dates_Differ boolean)
LANGUAGE sql STABLE AS $$
    SELECT (SELECT max(e.BatchNo) FROM dbo.Exp_Inventory e WHERE e.A_Code = $1 AND e.K_Code = $2)::text,
           EXISTS (SELECT 1 FROM dbo.Exp_Inventory e
                   WHERE e.K_Code = $2 AND e.BatchNo = $3
                     AND (e.Manu_Date::date <> to_date($4, 'YYYY/MM/DD') OR e.Exp_Date::date <> to_date($5, 'YYYY/MM/DD')))
$$;

-- The line detail viewer's rows (warehouse/variants/USeletedKala_Detail): the models,
-- colours, batches and serials of a line of a source: 'Tmp' a temporary document's line
-- (Header_Id the document, Row_Id the line, 0 for one being entered), 'Draft' a stored
-- draft's line (from the sub-rows it keeps; a model's number is its line's and its place
-- there, so that its colours find it), 'Havaleh' and 'Resid' an issued dispatch note's or
-- receipt's line (Header_Id the H_Ghabz key), 'Opening' the goods item Goods's line of the
-- opening-stock receipt (number -1). Colours are all of the document's (the viewer filters
-- them by their model row).
CREATE OR REPLACE FUNCTION dbo.LineDetail_Models(Source text, Header_Id integer, Row_Id bigint, Goods text)
RETURNS TABLE (AutoID bigint, KalaRowId bigint, A_Code text, K_Code text, M_Code text, Qty numeric, M_Name text,
               M_Desc text)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    IF $1 = 'Tmp' THEN
        RETURN QUERY SELECT t.AutoId::bigint, t.TmpDetail_RowId::bigint, t.A_Code::text, t.K_Code::text, t.M_Code::text, t.Qty::numeric,
                            m.M_Name::text, m.M_Desc::text
                     FROM dbo.Tmp_Model t LEFT JOIN dbo.Model m ON m.M_Code::text = t.M_Code
                     WHERE t.TmpHeader_id = $2 AND t.TmpDetail_RowId = $3 ORDER BY t.AutoId;
    ELSIF $1 = 'Draft' THEN
        RETURN QUERY SELECT (d.RowID * 1000 + m.n)::bigint, d.RowID::bigint, d.A_Code::text, d.K_Code::text, (m.x->>'M_Code')::text,
                            (m.x->>'Qty')::numeric, md.M_Name::text, md.M_Desc::text
                     FROM dbo.D_Draft d
                     CROSS JOIN LATERAL jsonb_array_elements(coalesce(d.SubRows->'models', '[]')) WITH ORDINALITY m(x, n)
                     LEFT JOIN dbo.Model md ON md.M_Code::text = m.x->>'M_Code'
                     WHERE d.Id = $2 AND d.RowID = $3 ORDER BY m.n;
    ELSIF $1 = 'Havaleh' THEN
        RETURN QUERY SELECT x.RowID::bigint, x.Havaleh_RowID::bigint, x.A_Code::text, x.K_Code::text, x.M_Code::text, x.Qty::numeric,
                            m.M_Name::text, m.M_Desc::text
                     FROM dbo.M_Havaleh x LEFT JOIN dbo.Model m ON m.M_Code = x.M_Code
                     WHERE x.ID_Havaleh = $2 AND x.Havaleh_RowID = $3 ORDER BY x.RowID;
    ELSIF $1 = 'Resid' THEN
        RETURN QUERY SELECT x.RowID::bigint, x.Resid_RowID::bigint, x.A_Code::text, x.K_Code::text, x.M_Code::text, x.Qty::numeric,
                            m.M_Name::text, m.M_Desc::text
                     FROM dbo.M_Resid x LEFT JOIN dbo.Model m ON m.M_Code = x.M_Code
                     WHERE x.ID_Resid = $2 AND x.Resid_RowID = $3 ORDER BY x.RowID;
    ELSIF $1 = 'Opening' THEN
        RETURN QUERY SELECT x.RowID::bigint, x.Resid_RowID::bigint, x.A_Code::text, x.K_Code::text, x.M_Code::text, x.Qty::numeric,
                            m.M_Name::text, m.M_Desc::text
                     FROM dbo.M_Resid x JOIN dbo.H_Ghabz h ON h.Id_Ghabz = x.ID_Resid AND h.NuGhabz = -1
                     LEFT JOIN dbo.Model m ON m.M_Code = x.M_Code
                     WHERE x.K_Code = $4 AND x.Resid_RowID = $3 ORDER BY x.RowID;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION dbo.LineDetail_Colours(Source text, Header_Id integer, Goods text)
RETURNS TABLE (C_ColorRowId bigint, C_ModelRowId bigint, A_Code text, K_Code text, M_Code text, C_Code text, Qty numeric,
               C_Name text, C_Desc text)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    IF $1 = 'Tmp' THEN
        RETURN QUERY SELECT t.RowId::bigint, t.Model_RowId::bigint, t.A_Code::text, t.K_Code::text, t.M_Code::text, t.C_Code::text,
                            t.Qty::numeric, c.C_Name::text, c.C_Desc::text
                     FROM dbo.Tmp_Color t LEFT JOIN dbo.Color c ON c.C_Code::text = t.C_Code
                     WHERE t.TmpHeader_Id = $2 ORDER BY t.Model_RowId, t.RowId;
    ELSIF $1 = 'Draft' THEN
        RETURN QUERY SELECT c.n::bigint, (d.RowID * 1000 + m.n)::bigint, d.A_Code::text, d.K_Code::text, (m.x->>'M_Code')::text,
                            (c.y->>'C_Code')::text, (c.y->>'Qty')::numeric, cl.C_Name::text, cl.C_Desc::text
                     FROM dbo.D_Draft d
                     CROSS JOIN LATERAL jsonb_array_elements(coalesce(d.SubRows->'models', '[]')) WITH ORDINALITY m(x, n)
                     CROSS JOIN LATERAL jsonb_array_elements(coalesce(m.x->'colors', '[]')) WITH ORDINALITY c(y, n)
                     LEFT JOIN dbo.Color cl ON cl.C_Code::text = c.y->>'C_Code'
                     WHERE d.Id = $2 ORDER BY 2, 1;
    ELSIF $1 = 'Havaleh' THEN
        RETURN QUERY SELECT x.RowID::bigint, x.MHavaleh_RowID::bigint, x.A_Code::text, x.K_Code::text, x.M_Code::text,
                            x.C_Code::text, x.Qty::numeric, c.C_Name::text, c.C_Desc::text
                     FROM dbo.C_Havaleh x LEFT JOIN dbo.Color c ON c.C_Code = x.C_Code
                     WHERE x.ID_Havaleh = $2 ORDER BY x.MHavaleh_RowID, x.RowID;
    ELSIF $1 = 'Resid' THEN
        RETURN QUERY SELECT x.RowID::bigint, x.MResid_RowID::bigint, x.A_Code::text, x.K_Code::text, x.M_Code::text,
                            x.C_Code::text, x.Qty::numeric, c.C_Name::text, c.C_Desc::text
                     FROM dbo.C_Resid x LEFT JOIN dbo.Color c ON c.C_Code = x.C_Code
                     WHERE x.ID_Resid = $2 ORDER BY x.MResid_RowID, x.RowID;
    ELSIF $1 = 'Opening' THEN
        RETURN QUERY SELECT x.RowID::bigint, x.MResid_RowID::bigint, x.A_Code::text, x.K_Code::text, x.M_Code::text,
                            x.C_Code::text, x.Qty::numeric, c.C_Name::text, c.C_Desc::text
                     FROM dbo.C_Resid x JOIN dbo.H_Ghabz h ON h.Id_Ghabz = x.ID_Resid AND h.NuGhabz = -1
                     LEFT JOIN dbo.Color c ON c.C_Code = x.C_Code
                     WHERE x.K_Code = $3 ORDER BY x.MResid_RowID, x.RowID;
    END IF;
END $$;

-- Dates as "yyyy/MM/dd" text.
CREATE OR REPLACE FUNCTION dbo.LineDetail_Batches(Source text, Header_Id integer, Row_Id bigint, Goods text)
RETURNS TABLE (BatchNo text, Manu_Date text, Manu_ShDate text, Exp_Date text, Exp_ShDate text, Qty numeric, Exp_Note text)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    IF $1 = 'Tmp' THEN
        RETURN QUERY SELECT t.BatchNo::text, to_char(t.Manu_Date, 'YYYY/MM/DD'), t.Manu_Shdate::text,
                            to_char(t.Exp_Date, 'YYYY/MM/DD'), t.Exp_ShDate::text, t.Qty::numeric, t.Exp_Note::text
                     FROM dbo.Tmp_Exp t WHERE t.TmpHeader_id = $2 AND t.TmpDetail_RowId = $3 ORDER BY t.Exp_ShDate;
    ELSIF $1 = 'Draft' THEN
        RETURN QUERY SELECT (e.x->>'BatchNo')::text, to_char((e.x->>'Manu_Date')::timestamp, 'YYYY/MM/DD'),
                            (e.x->>'Manu_Shdate')::text, to_char((e.x->>'Exp_Date')::timestamp, 'YYYY/MM/DD'),
                            (e.x->>'Exp_ShDate')::text, (e.x->>'Qty')::numeric, (e.x->>'Exp_Note')::text
                     FROM dbo.D_Draft d
                     CROSS JOIN LATERAL jsonb_array_elements(coalesce(d.SubRows->'batches', '[]')) WITH ORDINALITY e(x, n)
                     WHERE d.Id = $2 AND d.RowID = $3 ORDER BY e.n;
    ELSIF $1 = 'Havaleh' THEN
        RETURN QUERY SELECT x.BatchNo::text, to_char(x.Manu_Date, 'YYYY/MM/DD'), x.Manu_ShDate::text,
                            to_char(x.Exp_Date, 'YYYY/MM/DD'), x.Exp_ShDate::text, x.Qty::numeric, x.Exp_Note::text
                     FROM dbo.Exp_Havaleh x WHERE x.ID_Havaleh = $2 AND x.Havaleh_RowID = $3;
    ELSIF $1 = 'Resid' THEN
        RETURN QUERY SELECT x.BatchNo::text, to_char(x.Manu_Date, 'YYYY/MM/DD'), x.Manu_ShDate::text,
                            to_char(x.Exp_Date, 'YYYY/MM/DD'), x.Exp_ShDate::text, x.Qty::numeric, x.Exp_Note::text
                     FROM dbo.Exp_Resid x WHERE x.ID_Resid = $2 AND x.Resid_RowID = $3;
    ELSIF $1 = 'Opening' THEN
        RETURN QUERY SELECT x.BatchNo::text, to_char(x.Manu_Date, 'YYYY/MM/DD'), x.Manu_ShDate::text,
                            to_char(x.Exp_Date, 'YYYY/MM/DD'), x.Exp_ShDate::text, x.Qty::numeric, x.Exp_Note::text
                     FROM dbo.Exp_Resid x JOIN dbo.H_Ghabz h ON h.Id_Ghabz = x.ID_Resid AND h.NuGhabz = -1
                     WHERE x.K_Code = $4 AND x.Resid_RowID = $3;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION dbo.LineDetail_Serials(Source text, Header_Id integer, Row_Id bigint, Goods text)
RETURNS TABLE (SerialNu text, BWar text, EWar text, K_Code text, A_Code text)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    IF $1 = 'Tmp' THEN
        RETURN QUERY SELECT t.SerialNu::text, t.BWar::text, t.EWar::text, t.K_Code::text, t.A_Code::text
                     FROM dbo.Tmp_Serial t WHERE t.TmpHeader_id = $2 AND t.TmpDetail_RowId = $3 ORDER BY t.BWar;
    ELSIF $1 = 'Draft' THEN
        RETURN QUERY SELECT (s.x->>'SerialNu')::text, (s.x->>'BWar')::text, (s.x->>'EWar')::text, d.K_Code::text, d.A_Code::text
                     FROM dbo.D_Draft d
                     CROSS JOIN LATERAL jsonb_array_elements(coalesce(d.SubRows->'serials', '[]')) WITH ORDINALITY s(x, n)
                     WHERE d.Id = $2 AND d.RowID = $3 ORDER BY s.n;
    ELSIF $1 = 'Havaleh' THEN
        RETURN QUERY SELECT x.SerialNu::text, x.BWar::text, x.EWar::text, x.K_Code::text, x.A_Code::text
                     FROM dbo.S_Havaleh x WHERE x.ID_Havaleh = $2 AND x.Havaleh_RowID = $3;
    ELSIF $1 = 'Resid' THEN
        RETURN QUERY SELECT x.SerialNu::text, x.BWar::text, x.EWar::text, x.K_Code::text, x.A_Code::text
                     FROM dbo.S_Resid x WHERE x.ID_Resid = $2 AND x.Resid_RowID = $3;
    ELSIF $1 = 'Opening' THEN
        RETURN QUERY SELECT x.SerialNu::text, x.BWar::text, x.EWar::text, x.K_Code::text, x.A_Code::text
                     FROM dbo.S_Resid x JOIN dbo.H_Ghabz h ON h.Id_Ghabz = x.ID_Resid AND h.NuGhabz = -1
                     WHERE x.K_Code = $4 AND x.Resid_RowID = $3;
    END IF;
END $$;

-- The names of a goods item's five properties.
CREATE OR REPLACE FUNCTION dbo.Kala_PropertyNames(Goods text)
RETURNS TABLE (PName1 text, PName2 text, PName3 text, PName4 text, PName5 text)
LANGUAGE sql STABLE AS $$
    SELECT p1.KPr_Name::text, p2.KPr_Name::text, p3.KPr_Name::text, p4.KPr_Name::text, p5.KPr_Name::text
    FROM dbo.KalaId k
    LEFT JOIN dbo.Kala_Prop1 p1 ON p1.KPr1_ID = k.K_PropID1 LEFT JOIN dbo.Kala_Prop2 p2 ON p2.KPr2_ID = k.K_PropID2
    LEFT JOIN dbo.Kala_Prop3 p3 ON p3.KPr3_ID = k.K_PropID3 LEFT JOIN dbo.Kala_Prop4 p4 ON p4.KPr4_ID = k.K_PropID4
    LEFT JOIN dbo.Kala_Prop5 p5 ON p5.KPr5_ID = k.K_PropID5
    WHERE k.K_Code = $1
$$;
