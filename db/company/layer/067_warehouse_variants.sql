-- Fiscal-year database: the writers of the line pickers (warehouse/variants): one sub-row of
-- a temporary line per model, colour, expiry batch or serial, and the attachment and removal
-- of the colour rows a model row did not have yet. Like the temporary document's own
-- functions (073_invoices_temporary.sql) they run as the caller: the sub-row tables are of
-- kind "screens", and the issue procedures check the documents' rights.
--
-- Each writer returns 1 when it wrote its row and -1 with nothing written when the
-- document is not there, the line or model row named (an id other than 0) is not that
-- document's own of the same warehouse and goods item (and model), a code is missing or
-- the quantity is not above 0. Quantities are exact (numeric).

-- Whether a sub-row may be written for the line: the document is there, the warehouse and
-- goods item are given, and a line named (an id other than 0) is that document's own of the
-- same warehouse and goods item.
CREATE OR REPLACE FUNCTION dbo._TmpLine_Takes(doc integer, line_id bigint, a text, k text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT a IS NOT NULL AND k IS NOT NULL
       AND EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = doc)
       AND (line_id = 0 OR EXISTS (SELECT 1 FROM dbo.TmpDFactor d
                                   WHERE d.Id = doc AND d.RowID = line_id AND d.A_Code = a AND d.K_Code = k))
$$;

-- A model row of a line. The model must be one the goods item carries in the warehouse
-- (Model_Inventory). Id_NIR: the new row's AutoId (0 when nothing was written).
CREATE OR REPLACE FUNCTION dbo.N_Tmp_FactorModel(TmpHeader_id integer, TmpDetail_RowId numeric, A_Code text, K_Code text,
                                                 M_Code text, Qty numeric, INOUT Id_NIR bigint DEFAULT 0,
                                                 OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    doc integer := N_Tmp_FactorModel.TmpHeader_id;
    line_id bigint := coalesce(N_Tmp_FactorModel.TmpDetail_RowId, 0)::bigint;
    a text := N_Tmp_FactorModel.A_Code;
    k text := N_Tmp_FactorModel.K_Code;
    m text := btrim(N_Tmp_FactorModel.M_Code);
BEGIN
    Id_NIR := 0;
    return_value := -1;
    IF NOT dbo._TmpLine_Takes(doc, line_id, a, k) OR m IS NULL OR m !~ '^[0-9]+$'
       OR coalesce(N_Tmp_FactorModel.Qty, 0) <= 0
       OR NOT EXISTS (SELECT 1 FROM dbo.Model_Inventory mi
                      WHERE mi.A_Code = a AND mi.K_Code = k AND mi.M_Code = m::integer) THEN
        RETURN;
    END IF;
    INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
    VALUES (doc, line_id, a, k, m, N_Tmp_FactorModel.Qty)
    RETURNING AutoId INTO Id_NIR;
    return_value := 1;
END $$;

-- A colour row of a model row (Model_RowId 0 while the model has no row yet). The colour
-- must be one the model carries for the goods item in the warehouse (Color_Model_Inventory).
CREATE OR REPLACE FUNCTION dbo.N_Tmp_FactorColor(TmpHeader_id integer, Model_RowId numeric, A_Code text, K_Code text,
                                                 M_Code text, C_Code text, Qty numeric, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    doc integer := N_Tmp_FactorColor.TmpHeader_id;
    model_row bigint := coalesce(N_Tmp_FactorColor.Model_RowId, 0)::bigint;
    a text := N_Tmp_FactorColor.A_Code;
    k text := N_Tmp_FactorColor.K_Code;
    m text := btrim(N_Tmp_FactorColor.M_Code);
    c text := btrim(N_Tmp_FactorColor.C_Code);
BEGIN
    return_value := -1;
    IF NOT dbo._TmpLine_Takes(doc, 0, a, k) OR m IS NULL OR c IS NULL OR m !~ '^[0-9]+$' OR c !~ '^[0-9]+$'
       OR coalesce(N_Tmp_FactorColor.Qty, 0) <= 0
       OR NOT EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory ci
                      WHERE ci.A_Code = a AND ci.K_Code = k AND ci.M_Code = m::integer AND ci.C_Code = c::integer)
       OR (model_row <> 0 AND NOT EXISTS (SELECT 1 FROM dbo.Tmp_Model t
                                          WHERE t.AutoId = model_row AND t.TmpHeader_id = doc AND t.A_Code = a
                                            AND t.K_Code = k AND t.M_Code = m)) THEN
        RETURN;
    END IF;
    INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty)
    VALUES (doc, model_row, a, k, m, c, N_Tmp_FactorColor.Qty);
    return_value := 1;
END $$;

-- The colour rows of one document, warehouse, goods item and model entered while the model
-- had no row (Model_RowId 0) are given the model row just written; a row that is not that
-- document's model row of the same warehouse, goods item and model takes nothing.
CREATE OR REPLACE FUNCTION dbo.Set_TmpColorRowId_ToModel(TmpHeader_id integer, A_Code text, K_Code text, M_Code text,
                                                         Parent_RowId numeric)
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.Tmp_Color c SET Model_RowId = Parent_RowId::bigint
    WHERE c.TmpHeader_Id = Set_TmpColorRowId_ToModel.TmpHeader_id AND c.Model_RowId = 0
      AND c.A_Code = Set_TmpColorRowId_ToModel.A_Code AND c.K_Code = Set_TmpColorRowId_ToModel.K_Code
      AND c.M_Code = Set_TmpColorRowId_ToModel.M_Code
      AND EXISTS (SELECT 1 FROM dbo.Tmp_Model t WHERE t.AutoId = Parent_RowId::bigint AND t.TmpHeader_id = c.TmpHeader_Id
                  AND t.A_Code = c.A_Code AND t.K_Code = c.K_Code AND t.M_Code = c.M_Code)
$$;

-- The colour rows of one document, warehouse, goods item and model that belong to no model
-- row go (the model's quantity dialog was left without a model row).
CREATE OR REPLACE FUNCTION dbo.Del_Non_Selected_Color(TmpHeader_id integer, A_Code text, K_Code text, M_Code text)
RETURNS void
LANGUAGE sql AS $$
    DELETE FROM dbo.Tmp_Color c
    WHERE c.TmpHeader_Id = Del_Non_Selected_Color.TmpHeader_id AND c.Model_RowId = 0
      AND c.A_Code = Del_Non_Selected_Color.A_Code AND c.K_Code = Del_Non_Selected_Color.K_Code
      AND c.M_Code = Del_Non_Selected_Color.M_Code
$$;

-- An expiry batch of a line: the batch number trimmed, the two Gregorian dates as
-- "yyyy/MM/dd" text with their Solar texts, the production before the expiry, and dates that
-- a batch of the same number of the goods item keeps in any warehouse (a batch has one pair
-- of dates everywhere).
CREATE OR REPLACE FUNCTION dbo.N_Tmp_FactorExp(TmpHeader_id integer, TmpDetail_RowId numeric, A_Code text, K_Code text,
                                               BatchNo text, Manu_Date text, Manu_Shdate text, Exp_Date text,
                                               Exp_ShDate text, Qty numeric, Exp_Note text DEFAULT NULL,
                                               OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    doc integer := N_Tmp_FactorExp.TmpHeader_id;
    line_id bigint := coalesce(N_Tmp_FactorExp.TmpDetail_RowId, 0)::bigint;
    a text := N_Tmp_FactorExp.A_Code;
    k text := N_Tmp_FactorExp.K_Code;
    batch text := btrim(N_Tmp_FactorExp.BatchNo);
    made timestamp;
    expires timestamp;
BEGIN
    return_value := -1;
    IF NOT dbo._TmpLine_Takes(doc, line_id, a, k) OR coalesce(batch, '') = '' OR coalesce(N_Tmp_FactorExp.Qty, 0) <= 0 THEN
        RETURN;
    END IF;
    made := to_date(NULLIF(btrim(N_Tmp_FactorExp.Manu_Date), ''), 'YYYY/MM/DD')::timestamp;
    expires := to_date(NULLIF(btrim(N_Tmp_FactorExp.Exp_Date), ''), 'YYYY/MM/DD')::timestamp;
    IF made IS NULL OR expires IS NULL OR made >= expires
       OR EXISTS (SELECT 1 FROM dbo.Exp_Inventory e
                  WHERE e.K_Code = k AND e.BatchNo = batch
                    AND (e.Manu_Date::date IS DISTINCT FROM made::date OR e.Exp_Date::date IS DISTINCT FROM expires::date)) THEN
        RETURN;
    END IF;
    INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date,
                             Exp_ShDate, Qty, Exp_Note)
    VALUES (doc, line_id, a, k, batch, made, N_Tmp_FactorExp.Manu_Shdate, expires, N_Tmp_FactorExp.Exp_ShDate,
            N_Tmp_FactorExp.Qty, NULLIF(btrim(N_Tmp_FactorExp.Exp_Note), ''));
    return_value := 1;
END $$;

-- A serial of a line, with its warranty as Solar text ("0000/00/00" for none); a serial the
-- line holds already is not written twice.
CREATE OR REPLACE FUNCTION dbo.N_Tmp_FactorSerial(TmpHeader_id integer, TmpDetail_RowId numeric, A_Code text, K_Code text,
                                                  SerialNu text, BWar text DEFAULT '0000/00/00',
                                                  EWar text DEFAULT '0000/00/00', OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    doc integer := N_Tmp_FactorSerial.TmpHeader_id;
    line_id bigint := coalesce(N_Tmp_FactorSerial.TmpDetail_RowId, 0)::bigint;
    a text := N_Tmp_FactorSerial.A_Code;
    k text := N_Tmp_FactorSerial.K_Code;
    serial_no text := btrim(N_Tmp_FactorSerial.SerialNu);
BEGIN
    return_value := -1;
    IF NOT dbo._TmpLine_Takes(doc, line_id, a, k) OR coalesce(serial_no, '') = ''
       OR EXISTS (SELECT 1 FROM dbo.Tmp_Serial s
                  WHERE s.TmpHeader_id = doc AND s.TmpDetail_RowId = line_id AND s.A_Code = a AND s.K_Code = k
                    AND s.SerialNu = serial_no) THEN
        RETURN;
    END IF;
    INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
    VALUES (doc, line_id, a, k, serial_no, coalesce(NULLIF(N_Tmp_FactorSerial.BWar, ''), '0000/00/00'),
            coalesce(NULLIF(N_Tmp_FactorSerial.EWar, ''), '0000/00/00'));
    return_value := 1;
END $$;
