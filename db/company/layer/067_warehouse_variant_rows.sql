-- Fiscal-year database: the sub-row store. The sub-rows of a line (its models, the colours
-- of its model rows, its expiry batches, its serials) are written by one pair of writers,
-- SubRow_Save and SubRow_Delete, and read by one set of functions, for both owners of such
-- lines:
--   'T'  a temporary document's line: Header_Id the TmpHFactor id, Line_RowId the line's
--        TmpDFactor RowID (0 for the line being entered); rows in Tmp_Model, Tmp_Color,
--        Tmp_Exp, Tmp_Serial, chosen by the line pickers of every document
--        (warehouse/variants). Right: one of those the temporary document's screens need
--        (dbo._TmpDocRequireRight).
--   'S'  a stock-taking tag's line: Header_Id the tag (H_StockTaking.ST_Id), Line_RowId its
--        D_StockTaking RowID; rows in M_StockTaking, C_StockTaking, Exp_StockTaking,
--        S_StockTaking, entered by the count dialogs (reports/inventory/UStockTaking*).
--        Right: stock taking (1114), and only while the tag is counting, which the write
--        holds (FOR SHARE) so that closing the tag waits for it.
-- Kinds: 'M' a model row, 'C' a colour row of a model row (Model_RowId 0 while the model has
-- no row yet; the model row takes it when it is saved), 'E' an expiry batch row, 'S' a
-- serial row. A colour row belongs to its document (or tag), warehouse, goods item and
-- model row, not to a line: a temporary colour row is written without asking for its line.
-- Whatever a call names (line, row, model row) must be the line's own, of the same header,
-- warehouse and goods item.
--
-- The writers run as the owner of the objects (the stock-taking tables are of kind
-- "procedures") and ask for the right themselves; the temporary document's own writers
-- (N_Tmp_FactorModel and its peers, 067_warehouse_variants.sql) stay for the procedures
-- that build a document's lines (the stock taking's shortage and surplus documents).

-- Either owner's sub-rows with one set of names, one view a kind.
CREATE OR REPLACE VIEW dbo.V_SubRow_Model AS
SELECT 'T'::text AS Owner, t.AutoId AS Row_Id, t.TmpHeader_id AS Header_Id, t.TmpDetail_RowId AS Line_RowId,
       t.A_Code::text AS A_Code, t.K_Code::text AS K_Code, t.M_Code::text AS M_Code, t.Qty
FROM dbo.Tmp_Model t
UNION ALL
SELECT 'S', s.RowID, s.ST_Id, s.D_ST_RowID, s.A_Code::text, s.K_Code::text, s.M_Code::text, s.Qty
FROM dbo.M_StockTaking s;

CREATE OR REPLACE VIEW dbo.V_SubRow_Color AS
SELECT 'T'::text AS Owner, t.RowId AS Row_Id, t.TmpHeader_Id AS Header_Id, t.Model_RowId, t.A_Code::text AS A_Code,
       t.K_Code::text AS K_Code, t.M_Code::text AS M_Code, t.C_Code::text AS C_Code, t.Qty
FROM dbo.Tmp_Color t
UNION ALL
SELECT 'S', s.RowID, s.ST_Id, s.M_ST_RowID, s.A_Code::text, s.K_Code::text, s.M_Code::text, s.C_Code::text, s.Qty
FROM dbo.C_StockTaking s;

CREATE OR REPLACE VIEW dbo.V_SubRow_Exp AS
SELECT 'T'::text AS Owner, t.AutoId AS Row_Id, t.TmpHeader_id AS Header_Id, t.TmpDetail_RowId AS Line_RowId,
       t.A_Code::text AS A_Code, t.K_Code::text AS K_Code, t.BatchNo::text AS BatchNo, t.Manu_Date,
       t.Manu_Shdate::text AS Manu_Shdate, t.Exp_Date, t.Exp_ShDate::text AS Exp_ShDate, t.Qty, t.Exp_Note::text AS Exp_Note
FROM dbo.Tmp_Exp t
UNION ALL
SELECT 'S', s.RowId, s.ST_Id, s.D_ST_RowID, s.A_Code::text, s.K_Code::text, s.BatchNo::text, s.Manu_Date, s.Manu_Shdate::text,
       s.Exp_Date, s.Exp_ShDate::text, s.Qty, s.Exp_Note::text
FROM dbo.Exp_StockTaking s;

CREATE OR REPLACE VIEW dbo.V_SubRow_Serial AS
SELECT 'T'::text AS Owner, t.AutoID AS Row_Id, t.TmpHeader_id AS Header_Id, t.TmpDetail_RowId AS Line_RowId,
       t.A_Code::text AS A_Code, t.K_Code::text AS K_Code, t.SerialNu::text AS SerialNu, t.BWar::text AS BWar,
       t.EWar::text AS EWar
FROM dbo.Tmp_Serial t
UNION ALL
SELECT 'S', s.RowID, s.ST_Id, s.D_ST_RowID, s.A_Code::text, s.K_Code::text, s.SerialNu::text, s.BWar::text, s.EWar::text
FROM dbo.S_StockTaking s;

-- The ids of the line's rows of a kind: of a model, batch or serial kind the line's own; of
-- colours those of the header, warehouse and goods item (a tag has one line a goods item).
CREATE OR REPLACE FUNCTION dbo._SubRowIds(Owner text, Kind text, Header_Id integer, Line_RowId bigint, A_Code text,
                                          K_Code text)
RETURNS SETOF bigint
LANGUAGE sql STABLE AS $$
    SELECT v.Row_Id FROM dbo.V_SubRow_Model v
    WHERE $2 = 'M' AND v.Owner = $1 AND v.Header_Id = $3 AND v.Line_RowId = $4 AND v.A_Code = $5 AND v.K_Code = $6
    UNION ALL
    SELECT v.Row_Id FROM dbo.V_SubRow_Color v
    WHERE $2 = 'C' AND v.Owner = $1 AND v.Header_Id = $3 AND v.A_Code = $5 AND v.K_Code = $6
    UNION ALL
    SELECT v.Row_Id FROM dbo.V_SubRow_Exp v
    WHERE $2 = 'E' AND v.Owner = $1 AND v.Header_Id = $3 AND v.Line_RowId = $4 AND v.A_Code = $5 AND v.K_Code = $6
    UNION ALL
    SELECT v.Row_Id FROM dbo.V_SubRow_Serial v
    WHERE $2 = 'S' AND v.Owner = $1 AND v.Header_Id = $3 AND v.Line_RowId = $4 AND v.A_Code = $5 AND v.K_Code = $6
$$;

-- Whether a write may touch the line: the right of its owner first (a refusal raises), then
-- the line there (for 'S' its tag counting and held). An owner or kind that is none raises.
CREATE OR REPLACE FUNCTION dbo._RequireSubRowLine(Owner text, Kind text, Header_Id integer, Line_RowId bigint, A_Code text,
                                           K_Code text)
RETURNS boolean
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    l record;
BEGIN
    IF Kind IS NULL OR Kind NOT IN ('M', 'C', 'E', 'S') THEN
        RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = format('%L is no kind of sub-row', Kind);
    END IF;
    IF Owner = 'T' THEN
        PERFORM dbo._TmpDocRequireRight(0);
        RETURN coalesce(dbo._TmpLine_Takes(Header_Id, CASE WHEN Kind = 'C' THEN 0 ELSE coalesce(Line_RowId, 0) END, A_Code,
                                           K_Code), false);
    ELSIF Owner = 'S' THEN
        PERFORM dbo.RequireRight('1114');
        SELECT * INTO l FROM dbo._StockTakingLine(Line_RowId);
        RETURN coalesce(l.ST_Id = Header_Id AND l.A_Code = A_Code AND l.K_Code = K_Code, false);
    END IF;
    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = format('%L owns no sub-rows', Owner);
END $$;

-- Removes rows of the owner's table of the kind by their ids.
CREATE OR REPLACE FUNCTION dbo._SubRowDrop(Owner text, Kind text, Ids bigint[])
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    CASE Owner || Kind
    WHEN 'TM' THEN DELETE FROM dbo.Tmp_Model t WHERE t.AutoId = ANY (Ids);
    WHEN 'TC' THEN DELETE FROM dbo.Tmp_Color t WHERE t.RowId = ANY (Ids);
    WHEN 'TE' THEN DELETE FROM dbo.Tmp_Exp t WHERE t.AutoId = ANY (Ids);
    WHEN 'TS' THEN DELETE FROM dbo.Tmp_Serial t WHERE t.AutoID = ANY (Ids);
    WHEN 'SM' THEN DELETE FROM dbo.M_StockTaking t WHERE t.RowID = ANY (Ids);
    WHEN 'SC' THEN DELETE FROM dbo.C_StockTaking t WHERE t.RowID = ANY (Ids);
    WHEN 'SE' THEN DELETE FROM dbo.Exp_StockTaking t WHERE t.RowId = ANY (Ids);
    WHEN 'SS' THEN DELETE FROM dbo.S_StockTaking t WHERE t.RowID = ANY (Ids);
    END CASE;
END $$;

-- Saves one sub-row of a line and gives its id (Saved_RowId). Row_Id: the row changed, 0
-- for none; the values a kind takes:
--   'M'  M_Code, Qty. With no Row_Id the line's row of the model changes, else a new row
--        is made, which takes the colour rows chosen for the model before it.
--   'C'  Model_RowId, M_Code, C_Code, Qty. With no Row_Id the model row's row of the colour
--        changes, else a new row is made. A changed row keeps its model and colour.
--   'E'  BatchNo, Manu_Date and Exp_Date ("yyyy/MM/dd" text) with their Solar texts, Qty,
--        Exp_Note (empty as none). When another row of the line has the batch number,
--        OnSame says what becomes of it: NULL asks (-5), 'A' adds the quantity to it, 'R'
--        replaces its quantity (both give it the note), 'K' keeps it; a changed row then
--        goes, the two rows becoming one. A changed stock-taking row keeps the
--        manufacture date it was counted with.
--   'S'  SerialNu, BWar and EWar (Solar text, empty or "0000/00/00" for none), and Stock:
--        'N' a serial the serial stock must not know (any warehouse, goods, stock), 'I'
--        one in the warehouse's stock of the goods, NULL not asked.
--    1  saved;
--   -1  a value missing or refused: no code, a quantity not above 0, a model or colour the
--       goods item does not carry in the warehouse, a model row that is not the line's of
--       the model, a batch made on or after its expiry;
--   -2  no such line or row (for 'S': or the tag is not counting);
--   -3  a serial the stock check refuses;
--   -4  a batch the stock keeps with other dates in a warehouse, or another row of the
--       line has the serial;
--   -5  another row of the line has the batch number (OnSame NULL).
CREATE OR REPLACE FUNCTION dbo.SubRow_Save(Owner text, Kind text, Header_Id integer, Line_RowId bigint, A_Code text,
                                           K_Code text, Row_Id bigint DEFAULT 0, M_Code text DEFAULT NULL,
                                           C_Code text DEFAULT NULL, Model_RowId bigint DEFAULT 0,
                                           Qty numeric DEFAULT NULL, BatchNo text DEFAULT NULL,
                                           Manu_Date text DEFAULT NULL, Manu_Shdate text DEFAULT NULL,
                                           Exp_Date text DEFAULT NULL, Exp_ShDate text DEFAULT NULL,
                                           Exp_Note text DEFAULT NULL, OnSame text DEFAULT NULL,
                                           SerialNu text DEFAULT NULL, BWar text DEFAULT NULL, EWar text DEFAULT NULL,
                                           Stock text DEFAULT NULL, OUT return_value integer, OUT Saved_RowId bigint)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    own   constant text := Owner;
    head  constant integer := Header_Id;
    line  constant bigint := coalesce(Line_RowId, 0);
    a     constant text := A_Code;
    k     constant text := K_Code;
    q     constant numeric := Qty;
    rid   bigint := coalesce(Row_Id, 0);
    m     text := nullif(btrim(M_Code), '');
    c     text := nullif(btrim(C_Code), '');
    mrow  bigint := coalesce(Model_RowId, 0);
    batch constant text := nullif(btrim(BatchNo), '');
    note  constant text := nullif(btrim(Exp_Note), '');
    sn    constant text := nullif(btrim(SerialNu), '');
    made  date := to_date(nullif(btrim(Manu_Date), ''), 'YYYY/MM/DD');
    madeSolar text := Manu_Shdate;
    expires constant date := to_date(nullif(btrim(Exp_Date), ''), 'YYYY/MM/DD');
    same  bigint;
BEGIN
    return_value := -2;
    IF NOT dbo._RequireSubRowLine(own, Kind, head, line, a, k)
       OR (rid <> 0 AND rid NOT IN (SELECT x FROM dbo._SubRowIds(own, Kind, head, line, a, k) x)) THEN
        RETURN;
    END IF;
    return_value := -1;

    IF Kind = 'M' THEN
        IF rid <> 0 THEN
            SELECT v.M_Code INTO m FROM dbo.V_SubRow_Model v WHERE v.Owner = own AND v.Row_Id = rid;
        END IF;
        IF m IS NULL OR m !~ '^[0-9]+$' OR coalesce(q, 0) <= 0
           OR NOT EXISTS (SELECT 1 FROM dbo.Model_Inventory i WHERE i.A_Code = a AND i.K_Code = k AND i.M_Code = m::integer) THEN
            RETURN;
        END IF;
        rid := coalesce(nullif(rid, 0), (SELECT v.Row_Id FROM dbo.V_SubRow_Model v
                                         WHERE v.Owner = own AND v.Header_Id = head AND v.Line_RowId = line AND v.A_Code = a
                                           AND v.K_Code = k AND v.M_Code = m ORDER BY v.Row_Id LIMIT 1), 0);
        IF rid <> 0 AND own = 'T' THEN
            UPDATE dbo.Tmp_Model t SET Qty = q WHERE t.AutoId = rid;
        ELSIF rid <> 0 THEN
            UPDATE dbo.M_StockTaking t SET Qty = q WHERE t.RowID = rid;
        ELSIF own = 'T' THEN
            INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
            VALUES (head, line, a, k, m, q) RETURNING AutoId INTO rid;
            UPDATE dbo.Tmp_Color t SET Model_RowId = rid
            WHERE t.TmpHeader_Id = head AND t.Model_RowId = 0 AND t.A_Code = a AND t.K_Code = k AND t.M_Code = m;
        ELSE
            INSERT INTO dbo.M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code, Qty)
            VALUES (head, line, a, k, m::integer, q) RETURNING RowID INTO rid;
            UPDATE dbo.C_StockTaking t SET M_ST_RowID = rid
            WHERE t.ST_Id = head AND t.M_ST_RowID = 0 AND t.A_Code = a AND t.K_Code = k AND t.M_Code = m::integer;
        END IF;

    ELSIF Kind = 'C' THEN
        IF rid <> 0 THEN
            SELECT v.Model_RowId, v.M_Code, v.C_Code INTO mrow, m, c FROM dbo.V_SubRow_Color v
            WHERE v.Owner = own AND v.Row_Id = rid;
        END IF;
        IF m IS NULL OR c IS NULL OR m !~ '^[0-9]+$' OR c !~ '^[0-9]+$' OR coalesce(q, 0) <= 0
           OR NOT EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory i
                          WHERE i.A_Code = a AND i.K_Code = k AND i.M_Code = m::integer AND i.C_Code = c::integer)
           OR (mrow <> 0 AND NOT EXISTS (SELECT 1 FROM dbo.V_SubRow_Model v
                                         WHERE v.Owner = own AND v.Row_Id = mrow AND v.Header_Id = head AND v.A_Code = a
                                           AND v.K_Code = k AND v.M_Code = m AND (own = 'T' OR v.Line_RowId = line))) THEN
            RETURN;
        END IF;
        rid := coalesce(nullif(rid, 0), (SELECT v.Row_Id FROM dbo.V_SubRow_Color v
                                         WHERE v.Owner = own AND v.Header_Id = head AND v.Model_RowId = mrow AND v.A_Code = a
                                           AND v.K_Code = k AND v.M_Code = m AND v.C_Code = c ORDER BY v.Row_Id LIMIT 1), 0);
        IF rid <> 0 AND own = 'T' THEN
            UPDATE dbo.Tmp_Color t SET Qty = q WHERE t.RowId = rid;
        ELSIF rid <> 0 THEN
            UPDATE dbo.C_StockTaking t SET Qty = q WHERE t.RowID = rid;
        ELSIF own = 'T' THEN
            INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty)
            VALUES (head, mrow, a, k, m, c, q) RETURNING RowId INTO rid;
        ELSE
            INSERT INTO dbo.C_StockTaking (ST_Id, M_ST_RowID, A_Code, K_Code, M_Code, C_Code, Qty)
            VALUES (head, mrow, a, k, m::integer, c::integer, q) RETURNING RowID INTO rid;
        END IF;

    ELSIF Kind = 'E' THEN
        IF rid <> 0 AND own = 'S' THEN
            SELECT v.Manu_Date::date, v.Manu_Shdate INTO made, madeSolar FROM dbo.V_SubRow_Exp v
            WHERE v.Owner = own AND v.Row_Id = rid;
        END IF;
        IF batch IS NULL OR coalesce(q, 0) <= 0 OR made IS NULL OR expires IS NULL OR made >= expires THEN
            RETURN;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Exp_Inventory e
                   WHERE e.K_Code = k AND e.BatchNo = batch
                     AND (e.Manu_Date::date IS DISTINCT FROM made OR e.Exp_Date::date IS DISTINCT FROM expires)) THEN
            return_value := -4;
            RETURN;
        END IF;
        SELECT v.Row_Id INTO same FROM dbo.V_SubRow_Exp v
        WHERE v.Owner = own AND v.Header_Id = head AND v.Line_RowId = line AND v.A_Code = a AND v.K_Code = k
          AND v.BatchNo = batch AND v.Row_Id <> rid
        ORDER BY v.Row_Id LIMIT 1;
        IF same IS NOT NULL THEN
            IF OnSame IS NULL THEN
                return_value := -5;
                RETURN;
            ELSIF OnSame NOT IN ('A', 'R', 'K') THEN
                RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = format('%L is no answer', OnSame);
            ELSIF OnSame <> 'K' AND own = 'T' THEN
                UPDATE dbo.Tmp_Exp t SET Qty = CASE OnSame WHEN 'A' THEN t.Qty + q ELSE q END, Exp_Note = note
                WHERE t.AutoId = same;
            ELSIF OnSame <> 'K' THEN
                UPDATE dbo.Exp_StockTaking t SET Qty = CASE OnSame WHEN 'A' THEN t.Qty + q ELSE q END, Exp_Note = note
                WHERE t.RowId = same;
            END IF;
            PERFORM dbo._SubRowDrop(own, Kind, ARRAY[rid]);
            rid := same;
        ELSIF rid <> 0 AND own = 'T' THEN
            UPDATE dbo.Tmp_Exp t SET BatchNo = batch, Manu_Date = made, Manu_Shdate = madeSolar, Exp_Date = expires,
                                     Exp_ShDate = SubRow_Save.Exp_ShDate, Qty = q, Exp_Note = note
            WHERE t.AutoId = rid;
        ELSIF rid <> 0 THEN
            UPDATE dbo.Exp_StockTaking t SET BatchNo = batch, Exp_Date = expires, Exp_ShDate = SubRow_Save.Exp_ShDate, Qty = q,
                                             Exp_Note = note
            WHERE t.RowId = rid;
        ELSIF own = 'T' THEN
            INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date,
                                     Exp_ShDate, Qty, Exp_Note)
            VALUES (head, line, a, k, batch, made, madeSolar, expires, SubRow_Save.Exp_ShDate, q, note) RETURNING AutoId INTO rid;
        ELSE
            INSERT INTO dbo.Exp_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date,
                                             Exp_ShDate, Qty, Exp_Note)
            VALUES (head, line, a, k, batch, made, madeSolar, expires, SubRow_Save.Exp_ShDate, q, note) RETURNING RowId INTO rid;
        END IF;

    ELSE
        IF sn IS NULL THEN
            RETURN;
        END IF;
        IF (CASE Stock
                WHEN 'N' THEN EXISTS (SELECT 1 FROM dbo.S_Inventory i WHERE i.SerialNu = sn)
                WHEN 'I' THEN NOT EXISTS (SELECT 1 FROM dbo.S_Inventory i
                                          WHERE i.A_Code = a AND i.K_Code = k AND i.SerialNu = sn AND i.Mojodi > 0)
                ELSE false END) THEN
            return_value := -3;
            RETURN;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.V_SubRow_Serial v
                   WHERE v.Owner = own AND v.Header_Id = head AND v.Line_RowId = line AND v.A_Code = a AND v.K_Code = k
                     AND v.SerialNu = sn AND v.Row_Id <> rid) THEN
            return_value := -4;
            RETURN;
        END IF;
        IF rid <> 0 AND own = 'T' THEN
            UPDATE dbo.Tmp_Serial t SET SerialNu = sn, BWar = dbo._WarrantyDate(BWar), EWar = dbo._WarrantyDate(EWar)
            WHERE t.AutoID = rid;
        ELSIF rid <> 0 THEN
            UPDATE dbo.S_StockTaking t SET SerialNu = sn, BWar = dbo._WarrantyDate(BWar), EWar = dbo._WarrantyDate(EWar)
            WHERE t.RowID = rid;
        ELSIF own = 'T' THEN
            INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
            VALUES (head, line, a, k, sn, dbo._WarrantyDate(BWar), dbo._WarrantyDate(EWar)) RETURNING AutoID INTO rid;
        ELSE
            INSERT INTO dbo.S_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, SerialNu, BWar, EWar)
            VALUES (head, line, a, k, sn, dbo._WarrantyDate(BWar), dbo._WarrantyDate(EWar)) RETURNING RowID INTO rid;
        END IF;
    END IF;
    Saved_RowId := rid;
    return_value := 1;
END $$;

-- A warranty date as the serial rows keep it: "0000/00/00" for none.
CREATE OR REPLACE FUNCTION dbo._WarrantyDate(Solar text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(nullif(btrim($1), ''), '0000/00/00') $$;

-- Removes sub-rows of a line: Row_Id the line's row of the kind (a model row with its
-- colour rows on a temporary document; a stock-taking model row leaves them, as its count
-- dialog does); no Row_Id, of colours the rows of model M_Code that have no model row yet
-- (its quantity dialog left), of another kind every row of the line (a model row with its
-- colours: on a tag every colour row of the goods item, so that a count starts afresh).
--    1  done;  -1  colours without a row or a model;  -2  no such line or row (for 'S': or
--   the tag is not counting).
CREATE OR REPLACE FUNCTION dbo.SubRow_Delete(Owner text, Kind text, Header_Id integer, Line_RowId bigint, A_Code text,
                                             K_Code text, Row_Id bigint DEFAULT NULL, M_Code text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    own  constant text := Owner;
    line constant bigint := coalesce(Line_RowId, 0);
    ids  bigint[];
BEGIN
    IF NOT dbo._RequireSubRowLine(own, Kind, Header_Id, line, A_Code, K_Code) THEN
        RETURN -2;
    END IF;
    IF Row_Id IS NULL AND Kind = 'C' THEN
        IF nullif(btrim(M_Code), '') IS NULL THEN
            RETURN -1;
        END IF;
        ids := ARRAY(SELECT v.Row_Id FROM dbo.V_SubRow_Color v
                     WHERE v.Owner = own AND v.Header_Id = Header_Id AND v.Model_RowId = 0 AND v.A_Code = A_Code
                       AND v.K_Code = K_Code AND v.M_Code = btrim(M_Code));
    ELSE
        ids := ARRAY(SELECT x FROM dbo._SubRowIds(own, Kind, Header_Id, line, A_Code, K_Code) x
                     WHERE Row_Id IS NULL OR x = Row_Id);
        IF Row_Id IS NOT NULL AND cardinality(ids) = 0 THEN
            RETURN -2;
        END IF;
    END IF;
    PERFORM dbo._SubRowDrop(own, Kind, ids);
    IF Row_Id IS NULL AND Kind = 'M' AND own = 'S' THEN
        PERFORM dbo._SubRowDrop(own, 'C', ARRAY(SELECT x FROM dbo._SubRowIds(own, 'C', Header_Id, line, A_Code, K_Code) x));
    END IF;
    RETURN 1;
END $$;

-- What the pickers read of a line's sub-rows (the same names for both owners): its model
-- rows, the colour rows of its document or tag (Model_Row and Model narrow them to one
-- model row), its batch rows (dates as "yyyy/MM/dd" text) and its serial rows, each in the
-- order they were made.
CREATE OR REPLACE FUNCTION dbo.SubRow_Models(Owner text, Header_Id integer, Line_RowId bigint, A_Code text, K_Code text)
RETURNS TABLE (AutoId bigint, M_Code text, Qty numeric, M_Name text, M_Desc text, Has_Color boolean)
LANGUAGE sql STABLE AS $$
    SELECT v.Row_Id, v.M_Code, v.Qty, m.M_Name::text, m.M_Desc::text, m.Has_Color
    FROM dbo.V_SubRow_Model v LEFT JOIN dbo.Model m ON m.M_Code::text = v.M_Code
    WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.Line_RowId = $3 AND v.A_Code = $4 AND v.K_Code = $5
    ORDER BY v.Row_Id
$$;

CREATE OR REPLACE FUNCTION dbo.SubRow_Colours(Owner text, Header_Id integer, Line_RowId bigint, A_Code text, K_Code text,
                                              Model_Row bigint DEFAULT NULL, Model text DEFAULT NULL)
RETURNS TABLE (RowId bigint, Model_RowId bigint, M_Code text, C_Code text, Qty numeric, C_Name text, C_Desc text)
LANGUAGE sql STABLE AS $$
    SELECT v.Row_Id, v.Model_RowId, v.M_Code, v.C_Code, v.Qty, c.C_Name::text, c.C_Desc::text
    FROM dbo.V_SubRow_Color v LEFT JOIN dbo.Color c ON c.C_Code::text = v.C_Code
    WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.A_Code = $4 AND v.K_Code = $5
      AND ($6 IS NULL OR v.Model_RowId = $6) AND ($7 IS NULL OR v.M_Code = $7)
    ORDER BY v.Row_Id
$$;

CREATE OR REPLACE FUNCTION dbo.SubRow_Batches(Owner text, Header_Id integer, Line_RowId bigint, A_Code text, K_Code text)
RETURNS TABLE (AutoId bigint, BatchNo text, Manu_Date text, Manu_Shdate text, Exp_Date text, Exp_ShDate text, Qty numeric,
               Exp_Note text)
LANGUAGE sql STABLE AS $$
    SELECT v.Row_Id, v.BatchNo, to_char(v.Manu_Date, 'YYYY/MM/DD'), v.Manu_Shdate, to_char(v.Exp_Date, 'YYYY/MM/DD'),
           v.Exp_ShDate, v.Qty, v.Exp_Note
    FROM dbo.V_SubRow_Exp v
    WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.Line_RowId = $3 AND v.A_Code = $4 AND v.K_Code = $5
    ORDER BY v.Row_Id
$$;

CREATE OR REPLACE FUNCTION dbo.SubRow_Serials(Owner text, Header_Id integer, Line_RowId bigint, A_Code text, K_Code text)
RETURNS TABLE (AutoID bigint, SerialNu text, BWar text, EWar text)
LANGUAGE sql STABLE AS $$
    SELECT v.Row_Id, v.SerialNu, v.BWar, v.EWar
    FROM dbo.V_SubRow_Serial v
    WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.Line_RowId = $3 AND v.A_Code = $4 AND v.K_Code = $5
    ORDER BY v.Row_Id
$$;

-- The sums of a line's sub-rows: its models', its batches', the number of its serials, and
-- the quantity the line holds itself (a temporary line's K_Qty1, 0 while it is not
-- written; a tag line's count); with a model (Model_RowId 0: the model that has no row
-- yet), the colour rows of that model row and the quantity the model row holds.
CREATE OR REPLACE FUNCTION dbo.SubRow_Totals(Owner text, Header_Id integer, Line_RowId bigint, A_Code text, K_Code text,
                                             Model_RowId bigint DEFAULT NULL, M_Code text DEFAULT NULL,
                                             OUT Model_Qty numeric, OUT Batch_Qty numeric, OUT Serial_Count integer,
                                             OUT Line_Qty numeric, OUT Color_Qty numeric, OUT ModelRow_Qty numeric)
LANGUAGE sql STABLE AS $$
    SELECT (SELECT coalesce(sum(v.Qty), 0) FROM dbo.V_SubRow_Model v
            WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.Line_RowId = $3 AND v.A_Code = $4 AND v.K_Code = $5),
           (SELECT coalesce(sum(v.Qty), 0) FROM dbo.V_SubRow_Exp v
            WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.Line_RowId = $3 AND v.A_Code = $4 AND v.K_Code = $5),
           (SELECT count(*)::integer FROM dbo.V_SubRow_Serial v
            WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.Line_RowId = $3 AND v.A_Code = $4 AND v.K_Code = $5),
           coalesce(CASE $1 WHEN 'T' THEN (SELECT d.K_Qty1 FROM dbo.TmpDFactor d
                                            WHERE d.Id = $2 AND d.RowID = $3 AND d.A_Code = $4 AND d.K_Code = $5)
                            ELSE (SELECT d.Count1 FROM dbo.D_StockTaking d
                                  WHERE d.St_ID = $2 AND d.RowID = $3 AND d.A_Code = $4 AND d.K_Code = $5) END, 0),
           (SELECT coalesce(sum(v.Qty), 0) FROM dbo.V_SubRow_Color v
            WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.Model_RowId = $6 AND v.A_Code = $4 AND v.K_Code = $5
              AND v.M_Code = $7),
           coalesce((SELECT v.Qty FROM dbo.V_SubRow_Model v
                     WHERE v.Owner = $1 AND v.Row_Id = $6 AND v.Header_Id = $2 AND v.A_Code = $4 AND v.K_Code = $5
                       AND v.M_Code = $7), 0)
$$;

-- The serials a line may be given from the stock: the warehouse's serials of the goods item
-- in stock that the line does not hold (a temporary line: that no line of its document
-- holds); Sold, for a sale return, the goods item's serials whose stock is 0 in every
-- warehouse and that the document does not hold. Serial narrows it to that serial.
CREATE OR REPLACE FUNCTION dbo.SubRow_SerialOffer(Owner text, Header_Id integer, Line_RowId bigint, A_Code text, K_Code text,
                                                  Sold boolean DEFAULT false, Serial text DEFAULT NULL)
RETURNS TABLE (SerialNu text, BWar text, EWar text)
LANGUAGE sql STABLE AS $$
    SELECT s.SerialNu::text, s.BWar::text, s.EWar::text
    FROM dbo.S_Inventory s
    WHERE NOT coalesce($6, false) AND s.A_Code = $4 AND s.K_Code = $5 AND s.Mojodi > 0 AND ($7 IS NULL OR s.SerialNu = $7)
      AND NOT EXISTS (SELECT 1 FROM dbo.V_SubRow_Serial v
                      WHERE v.Owner = $1 AND v.Header_Id = $2 AND ($1 = 'T' OR v.Line_RowId = $3) AND v.A_Code = s.A_Code
                        AND v.K_Code = s.K_Code AND v.SerialNu = s.SerialNu)
    UNION ALL
    SELECT s.SerialNu::text, s.BWar::text, s.EWar::text
    FROM dbo.S_Inventory s
    WHERE coalesce($6, false) AND s.K_Code = $5 AND ($7 IS NULL OR s.SerialNu = $7)
      AND NOT EXISTS (SELECT 1 FROM dbo.V_SubRow_Serial v
                      WHERE v.Owner = $1 AND v.Header_Id = $2 AND v.K_Code = s.K_Code AND v.SerialNu = s.SerialNu)
    GROUP BY s.K_Code, s.SerialNu, s.BWar, s.EWar
    HAVING sum(s.Mojodi) = 0
    ORDER BY 1
$$;

-- The changes and removals that came before the store, and the line reads it took over.
DROP FUNCTION IF EXISTS dbo.Edit_Tmp_SubRowQty(text, bigint, numeric);
DROP FUNCTION IF EXISTS dbo.Edit_Tmp_ExpQty(bigint, numeric, text);
DROP FUNCTION IF EXISTS dbo.Edit_Tmp_Exp(bigint, text, text, text, text, text, numeric, text);
DROP FUNCTION IF EXISTS dbo.Edit_Tmp_Serial(bigint, text, text, text);
DROP FUNCTION IF EXISTS dbo.Del_Tmp_SubRow(text, bigint);
DROP FUNCTION IF EXISTS dbo.Tmp_LineSubTotals(integer, bigint, text, text);
DROP FUNCTION IF EXISTS dbo.Tmp_ModelRowTotals(integer, bigint, text, text, text);
DROP FUNCTION IF EXISTS dbo.Tmp_LineHoldsSerial(integer, bigint, text, text, text, bigint);
DROP FUNCTION IF EXISTS dbo.Tmp_LineBatchRow(integer, bigint, text, text, text, bigint);
DROP FUNCTION IF EXISTS dbo.Batch_Facts(text, text, text, text, text);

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

-- The batch number the create page proposes: the highest of the goods item's batches in the
-- warehouse.
CREATE OR REPLACE FUNCTION dbo.Batch_LastNo(A_Code text, K_Code text, OUT Last_BatchNo text)
LANGUAGE sql STABLE AS $$
    SELECT max(e.BatchNo)::text FROM dbo.Exp_Inventory e WHERE e.A_Code = $1 AND e.K_Code = $2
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
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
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
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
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
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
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
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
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
