-- Fiscal-year database: shipments of dispatch notes (H_Ghabz_Ersal, D_Havaleh_Ersal) and
-- the transport companies (Transportation).
--
-- What a shipment may carry is counted per goods item of a warehouse: the note's lines of
-- that pair together, less what its shipments carried. The writers lock the note's row, so
-- two users shipping the same note at once are taken one after the other and the second is
-- counted against what the first recorded. H_Ghabz.ErsalKamel follows: 'Y' once nothing of
-- the note is left unsent, 'N' otherwise.

-- What the shipments of dispatch note Id_Havaleh carried, per warehouse and goods item.
CREATE OR REPLACE FUNCTION dbo.Havaleh_SendItem(Id_Havaleh integer)
RETURNS TABLE (A_Code varchar, K_Code varchar, SendItm_Qty numeric)
LANGUAGE sql STABLE AS $$
    SELECT d.A_Code, d.K_Code, sum(d.K_Qty1)
    FROM dbo.H_Ghabz_Ersal h JOIN dbo.D_Havaleh_Ersal d ON d.Ersal_ID = h.Id_Ersal
    WHERE h.Id_Havaleh = Havaleh_SendItem.Id_Havaleh
    GROUP BY d.A_Code, d.K_Code
$$;

-- The goods of dispatch note Id_Havaleh not yet shipped in full: per warehouse and goods
-- item the note's quantity, what was shipped and what is left (NotSendItm_Qty > 0).
CREATE OR REPLACE FUNCTION dbo.Havaleh_NotSendItem(Id_Havaleh integer)
RETURNS TABLE (A_Code varchar, K_Code varchar, K_Qty1 numeric, SendItm_Qty numeric, NotSendItm_Qty numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.A_Code, l.K_Code, l.qty, coalesce(s.SendItm_Qty, 0), l.qty - coalesce(s.SendItm_Qty, 0)
    FROM (SELECT d.A_Code, d.K_Code, sum(d.K_Qty1) AS qty FROM dbo.D_Havaleh d
          WHERE d.Id_Havaleh = Havaleh_NotSendItem.Id_Havaleh GROUP BY d.A_Code, d.K_Code) l
    LEFT JOIN dbo.Havaleh_SendItem(Havaleh_NotSendItem.Id_Havaleh) s ON s.A_Code = l.A_Code AND s.K_Code = l.K_Code
    WHERE l.qty - coalesce(s.SendItm_Qty, 0) > 0
    ORDER BY l.A_Code, l.K_Code
$$;

-- The note's sending state kept in H_Ghabz.ErsalKamel.
CREATE OR REPLACE FUNCTION dbo._KeepErsalKamel(Id_Havaleh integer)
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.H_Ghabz g
    SET ErsalKamel = CASE WHEN EXISTS (SELECT 1 FROM dbo.Havaleh_NotSendItem(_KeepErsalKamel.Id_Havaleh)) THEN 'N' ELSE 'Y' END
    WHERE g.Id_Ghabz = _KeepErsalKamel.Id_Havaleh
$$;

-- Writes one shipment of note Note_Id (whose row the caller locked) carrying, per
-- warehouse and goods item, the sum of Qty of the pairs given; the shipment's number, or
-- -1 (nothing written) when a quantity is not above 0 or a pair's sum exceeds what is
-- left of it on the note. Shipments are numbered one after another under the table's lock.
CREATE OR REPLACE FUNCTION dbo._WriteShipment(Note_Id integer, ShDate text, Driver text, Car text, CarNumber text,
                                              Descr text, Baskoll text, Ex1 text, Ex2 text, Ex3 text,
                                              Pair_A text[], Pair_K text[], Pair_Qty numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id integer;
BEGIN
    IF cardinality(Pair_Qty) = 0 OR cardinality(Pair_A) <> cardinality(Pair_Qty) OR cardinality(Pair_K) <> cardinality(Pair_Qty)
       OR EXISTS (SELECT 1 FROM unnest(Pair_Qty) q WHERE q IS NULL OR q <= 0) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1
               FROM (SELECT c.a, c.k, sum(c.q) AS q FROM unnest(Pair_A, Pair_K, Pair_Qty) AS c(a, k, q) GROUP BY c.a, c.k) c
               LEFT JOIN dbo.Havaleh_NotSendItem(Note_Id) n ON n.A_Code = c.a AND n.K_Code = c.k
               WHERE c.q > coalesce(n.NotSendItm_Qty, 0)) THEN
        RETURN -1;
    END IF;
    -- The goods of stock rows left to this transaction's writer first (dbo._StockApplyPending):
    -- the numbering lock comes after the goods, as for every writer.
    PERFORM dbo._StockApplyPending();
    LOCK TABLE dbo.H_Ghabz_Ersal IN SHARE ROW EXCLUSIVE MODE;
    id := coalesce((SELECT max(e.Id_Ersal) FROM dbo.H_Ghabz_Ersal e), 0) + 1;
    INSERT INTO dbo.H_Ghabz_Ersal (Id_Ersal, Id_Havaleh, Ersal_ShDate, DriverName, CarName, CarNu, Note, Baskoll_Nu,
                                   Extra1, Extra2, Extra3)
    VALUES (id, Note_Id, dbo.SolarDateArg(btrim(ShDate), 'Ersal_ShDate'), btrim(Driver), btrim(Car), btrim(CarNumber),
            btrim(Descr), btrim(Baskoll), btrim(Ex1), btrim(Ex2), btrim(Ex3));
    INSERT INTO dbo.D_Havaleh_Ersal (Ersal_ID, A_Code, K_Code, K_Qty1)
    SELECT id, c.a, c.k, sum(c.q) FROM unnest(Pair_A, Pair_K, Pair_Qty) WITH ORDINALITY AS c(a, k, q, o)
    GROUP BY c.a, c.k ORDER BY min(c.o);
    PERFORM dbo._KeepErsalKamel(Note_Id);
    RETURN id;
END $$;

-- New_SendGhabz;1: a shipment of dispatch note Id_Havaleh (right 111201) with the header's
-- texts (trimmed) and the chosen lines of the note: Line_RowID the D_Havaleh.RowID of each
-- and Line_Qty its quantity (a line may come several times). The new shipment's number, or
-- -1 with nothing written: no such dispatch note, a line not of it, a quantity not above 0,
-- or more of a goods item than is left unsent.
CREATE OR REPLACE FUNCTION dbo.New_SendGhabz(Id_Havaleh integer, Ersal_ShDate text, DriverName text, CarName text,
                                             CarNu text, Note text, Baskoll_Nu text, Extra1 text, Extra2 text,
                                             Extra3 text, Line_RowID bigint[], Line_Qty numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    a text[];
    k text[];
BEGIN
    PERFORM dbo.RequireRight('111201');
    PERFORM 1 FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = New_SendGhabz.Id_Havaleh AND g.Type_ghabz = 1 FOR UPDATE;
    IF NOT FOUND OR cardinality(Line_RowID) IS DISTINCT FROM cardinality(Line_Qty) THEN
        RETURN -1;
    END IF;
    SELECT array_agg(d.A_Code ORDER BY c.o), array_agg(d.K_Code ORDER BY c.o), count(d.RowID) = count(*)
    INTO a, k
    FROM unnest(Line_RowID) WITH ORDINALITY AS c(r, o)
    LEFT JOIN dbo.D_Havaleh d ON d.RowID = c.r AND d.Id_Havaleh = New_SendGhabz.Id_Havaleh;
    IF cardinality(a) IS DISTINCT FROM cardinality(Line_Qty) OR array_position(a, NULL) IS NOT NULL THEN
        RETURN -1;
    END IF;
    RETURN dbo._WriteShipment(New_SendGhabz.Id_Havaleh, Ersal_ShDate, DriverName, CarName, CarNu, Note, Baskoll_Nu,
                              Extra1, Extra2, Extra3, a, k, Line_Qty);
END $$;

-- Del_SendGhabz;1: shipment Id_Ersal deleted with its lines (right 111202); its goods are
-- unsent again. 1, or -1 when there is no such shipment.
CREATE OR REPLACE FUNCTION dbo.Del_SendGhabz(Id_Ersal integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    note_id integer;
BEGIN
    PERFORM dbo.RequireRight('111202');
    note_id := (SELECT e.Id_Havaleh FROM dbo.H_Ghabz_Ersal e WHERE e.Id_Ersal = Del_SendGhabz.Id_Ersal);
    IF note_id IS NULL THEN
        RETURN -1;
    END IF;
    PERFORM 1 FROM dbo.H_Ghabz g WHERE g.Id_Ghabz = note_id FOR UPDATE;
    DELETE FROM dbo.D_Havaleh_Ersal d WHERE d.Ersal_ID = Del_SendGhabz.Id_Ersal;
    DELETE FROM dbo.H_Ghabz_Ersal e WHERE e.Id_Ersal = Del_SendGhabz.Id_Ersal;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    PERFORM dbo._KeepErsalKamel(note_id);
    RETURN 1;
END $$;

-- A sale's issue: the shipment parts of the temporary invoice's lines (TmpGhabzErsal, each
-- on its line) become shipments of the sale's dispatch note Note_Id, one a part with its
-- date and texts and one line of its quantity. True when done (also with no parts); false
-- with nothing written when the parts of a line exceed its quantity.
CREATE OR REPLACE FUNCTION dbo._ShipmentPartsToNote(TmpId integer, Note_Id integer)
RETURNS boolean
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    p record;
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.TmpGhabzErsal e JOIN dbo.TmpDFactor d ON d.Id = e.TmpHeader_ID AND d.RowID = e.TmpDetail_RowID
               WHERE e.TmpHeader_ID = TmpId
               GROUP BY d.RowID, d.K_Qty1 HAVING sum(e.K_Qty1) > d.K_Qty1) THEN
        RETURN false;
    END IF;
    FOR p IN SELECT e.* FROM dbo.TmpGhabzErsal e JOIN dbo.TmpDFactor d ON d.Id = e.TmpHeader_ID AND d.RowID = e.TmpDetail_RowID
             WHERE e.TmpHeader_ID = TmpId AND e.K_Qty1 > 0 ORDER BY e.AutoID LOOP
        IF dbo._WriteShipment(Note_Id, dbo.pdate(coalesce(p.HDate, localtimestamp(0))), p.DriverName, p.CarName, p.CarNu,
                              p.Note, p.Baskoll_Nu, p.Extra1, p.Extra2, p.Extra3,
                              ARRAY[p.A_Code], ARRAY[p.K_Code], ARRAY[p.K_Qty1]) < 0 THEN
            RETURN false;
        END IF;
    END LOOP;
    RETURN true;
END $$;

-- New_Transportation: a transport company (right 111201: its list is reached from the
-- shipment dialog only). 1 created; -3 a registration code already used (trimmed; an empty
-- code is none); -4 a name already used (in its comparison form).
CREATE OR REPLACE FUNCTION dbo.New_Transportation(TC_Name text, T_Code text, TM_Name text, T_Mobile text, T_Tel1 text,
                                                  T_Tel2 text, T_Web text, T_City text, T_Adrr text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(New_Transportation.T_Code, ''));
    name text := btrim(coalesce(New_Transportation.TC_Name, ''));
BEGIN
    PERFORM dbo.RequireRight('111201');
    IF code <> '' AND EXISTS (SELECT 1 FROM dbo.Transportation t WHERE btrim(t.T_Code) = code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Transportation t WHERE dbo.FarsiFold(btrim(t.TC_Name)) = dbo.FarsiFold(name)) THEN
        RETURN -4;
    END IF;
    INSERT INTO dbo.Transportation (T_Code, TC_Name, TM_Name, T_Mobile, T_Tel1, T_Tel2, T_City, T_Adrr, T_Web)
    VALUES (code, name, btrim(New_Transportation.TM_Name), btrim(New_Transportation.T_Mobile),
            btrim(New_Transportation.T_Tel1), btrim(New_Transportation.T_Tel2), btrim(New_Transportation.T_City),
            New_Transportation.T_Adrr, btrim(New_Transportation.T_Web));
    RETURN 1;
END $$;
