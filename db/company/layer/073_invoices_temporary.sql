-- Fiscal-year database: the temporary document in which every invoice and stock document
-- is composed: the header's totals kept from its lines, the line writer, the attachment
-- of the sub-rows recorded before their line existed and the removal of the sub-rows of a
-- line that was abandoned. The tables are written by the screens themselves (990_grants),
-- so these functions run as the caller and add no right of their own; the issue
-- procedures check the rights of the documents.

-- Whether a goods item is stock-controlled in a warehouse: the rule of dbo.V_StockControl
-- (065_warehouse_shortage.sql) for one pair; false without a stock row.
CREATE OR REPLACE FUNCTION dbo.IsStockControlled(A_Code text, K_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT c.Controlled FROM dbo.V_StockControl c
                     WHERE c.A_Code = IsStockControlled.A_Code AND c.K_Code = IsStockControlled.K_Code), false)
$$;

-- The header's own totals: the whole discount and the amount payable.
CREATE OR REPLACE FUNCTION dbo._TmpHFactor_Totals()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    NEW.Tot_Takhfif := NEW.Sum_Takhfif + NEW.Un_Takhfif;
    NEW.Tot_Price := NEW.Sum_Price - NEW.Sum_Takhfif - NEW.Un_Takhfif + NEW.Sum_Tax
                     + NEW.Sum_Afzayandeh - NEW.Sum_Kahandeh;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS TmpHFactor_Totals ON dbo.TmpHFactor;
CREATE TRIGGER TmpHFactor_Totals BEFORE UPDATE OF Sum_Price, Sum_Takhfif, Un_Takhfif, Sum_Tax, Sum_Afzayandeh, Sum_Kahandeh
    ON dbo.TmpHFactor FOR EACH ROW EXECUTE FUNCTION dbo._TmpHFactor_Totals();

-- The line sums of the headers whose lines a statement touched: number of goods lines,
-- gross amount, line discounts, tax plus duty and profit of the goods lines ("F"; award
-- lines are free goods and count in none of them).
-- (plpgsql, whose statement plan a session keeps, where an SQL function's is made again at
-- each statement that fires it; a header deleted meanwhile, as the issue deletes its
-- temporary document, is not asked for.)
CREATE OR REPLACE FUNCTION dbo._TmpHFactor_Sums(ids integer[])
RETURNS void
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
BEGIN
    IF cardinality(ids) = 0 THEN
        RETURN;
    END IF;
    UPDATE dbo.TmpHFactor h
    SET Items = s.n, Sum_Price = s.p, Sum_Takhfif = s.t, Sum_Tax = s.x, Sum_Profit = s.r
    FROM (SELECT i.id,
                 count(d.RowID) FILTER (WHERE d.K_Kind = 'F') AS n,
                 coalesce(sum(d.Sum_Price) FILTER (WHERE d.K_Kind = 'F'), 0) AS p,
                 coalesce(sum(d.Takhfif) FILTER (WHERE d.K_Kind = 'F'), 0) AS t,
                 coalesce(sum(d.K_Tax + d.K_Duty) FILTER (WHERE d.K_Kind = 'F'), 0) AS x,
                 coalesce(sum(d.K_Profit) FILTER (WHERE d.K_Kind = 'F'), 0) AS r
          FROM unnest(ids) AS i(id)
          LEFT JOIN dbo.TmpDFactor d ON d.Id = i.id
          GROUP BY i.id) s
    WHERE h.Id = s.id
      AND (h.Items, h.Sum_Price, h.Sum_Takhfif, h.Sum_Tax, h.Sum_Profit) IS DISTINCT FROM (s.n, s.p, s.t, s.x, s.r);
END $$;

CREATE OR REPLACE FUNCTION dbo._TmpDFactor_Ins()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpHFactor_Sums(ARRAY(SELECT DISTINCT n.Id FROM new_rows n));
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION dbo._TmpDFactor_Upd()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpHFactor_Sums(ARRAY(SELECT n.Id FROM new_rows n UNION SELECT o.Id FROM old_rows o));
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION dbo._TmpDFactor_Del()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpHFactor_Sums(ARRAY(SELECT DISTINCT o.Id FROM old_rows o
                                       WHERE EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = o.Id)));
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS TmpDFactor_Ins ON dbo.TmpDFactor;
DROP TRIGGER IF EXISTS TmpDFactor_Upd ON dbo.TmpDFactor;
DROP TRIGGER IF EXISTS TmpDFactor_Del ON dbo.TmpDFactor;
CREATE TRIGGER TmpDFactor_Ins AFTER INSERT ON dbo.TmpDFactor REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDFactor_Ins();
CREATE TRIGGER TmpDFactor_Upd AFTER UPDATE ON dbo.TmpDFactor REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDFactor_Upd();
CREATE TRIGGER TmpDFactor_Del AFTER DELETE ON dbo.TmpDFactor REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDFactor_Del();

-- A new empty temporary document; its id is the result. (The temporary rows' writers
-- commit without waiting for the disk when they are a transaction alone:
-- 016_core_temporary_commit.sql.)
CREATE OR REPLACE FUNCTION dbo.New_TmpHFactor()
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    alone boolean := dbo._TmpCommitAlone();
    new_id integer;
BEGIN
    -- Dated the day it is made until its form writes the document's date.
    INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES (localtimestamp(0)::date::timestamp) RETURNING Id INTO new_id;
    IF alone THEN PERFORM dbo._TmpCommitLater(); END IF;
    RETURN new_id;
END $$;

-- Line ids stay at or below this bound, which every program reading them as a floating
-- number can still tell apart; at the bound nothing is written.
CREATE OR REPLACE FUNCTION dbo.TmpLineIdBound()
RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT 922337203685477580::bigint $$;

-- One line of a temporary document. Every argument but the document has a default, so the
-- screens that leave some out call it alike; an empty description is stored as NULL. The
-- line's stock control is the rule's (IsStockControlled). return_value 1 with the new
-- line's id in Id_NIR; -1 when the document does not exist, when no goods or warehouse is
-- given, or when the next line id would pass the bound (nothing written, Id_NIR 0).
CREATE OR REPLACE FUNCTION dbo.N_TmpBill_Record(Tmp_Id integer, A_Code text DEFAULT NULL, K_Code text DEFAULT NULL,
                                                K_Desc text DEFAULT NULL, K_Qty numeric DEFAULT 0, K_Qty2 numeric DEFAULT 0,
                                                Price dbo.money4 DEFAULT 0, Takhfif dbo.money4 DEFAULT 0,
                                                K_Profit dbo.money4 DEFAULT 0, K_Tax dbo.money4 DEFAULT 0,
                                                K_Duty dbo.money4 DEFAULT 0, Hazineh dbo.money4 DEFAULT 0,
                                                INOUT Id_NIR bigint DEFAULT 0, K_Kind text DEFAULT 'F',
                                                K_Width numeric DEFAULT 0, K_Height numeric DEFAULT 0,
                                                K_Num numeric DEFAULT 0, K_Weight numeric DEFAULT 0,
                                                KAward_PId numeric DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    alone boolean := dbo._TmpCommitAlone();
    next_id bigint;
BEGIN
    Id_NIR := 0;
    return_value := -1;
    IF N_TmpBill_Record.A_Code IS NULL OR N_TmpBill_Record.K_Code IS NULL
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = Tmp_Id) THEN
        RETURN;
    END IF;
    next_id := nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid'));
    IF next_id > dbo.TmpLineIdBound() THEN
        RETURN;
    END IF;
    INSERT INTO dbo.TmpDFactor (RowID, Id, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Takhfif, K_Profit, K_Tax,
                                K_Duty, Hazineh, CtrMojodi, K_Kind, KAward_PId, K_Width, K_Height, K_Num, K_Weight)
    VALUES (next_id, Tmp_Id, N_TmpBill_Record.A_Code, N_TmpBill_Record.K_Code, NULLIF(N_TmpBill_Record.K_Desc, ''),
            coalesce(K_Qty, 0), coalesce(N_TmpBill_Record.K_Qty2, 0), coalesce(N_TmpBill_Record.Price, 0),
            coalesce(N_TmpBill_Record.Takhfif, 0), coalesce(N_TmpBill_Record.K_Profit, 0),
            coalesce(N_TmpBill_Record.K_Tax, 0), coalesce(N_TmpBill_Record.K_Duty, 0),
            coalesce(N_TmpBill_Record.Hazineh, 0),
            dbo.IsStockControlled(N_TmpBill_Record.A_Code, N_TmpBill_Record.K_Code),
            coalesce(NULLIF(N_TmpBill_Record.K_Kind, ''), 'F'), N_TmpBill_Record.KAward_PId::bigint,
            coalesce(N_TmpBill_Record.K_Width, 0), coalesce(N_TmpBill_Record.K_Height, 0),
            coalesce(N_TmpBill_Record.K_Num, 0), coalesce(N_TmpBill_Record.K_Weight, 0));
    Id_NIR := next_id;
    return_value := 1;
    IF alone THEN PERFORM dbo._TmpCommitLater(); END IF;
END $$;

-- The sub-rows of one document, warehouse and goods item recorded while their line did
-- not exist yet (row id 0) are given the line just written. A line that is not this
-- document's own, or another warehouse's or goods item's, takes nothing.
CREATE OR REPLACE FUNCTION dbo.Set_TmpModelRowId_ToParent(TmpHeader_id integer, A_Code text, K_Code text, Parent_RowId numeric)
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.Tmp_Model m SET TmpDetail_RowId = Parent_RowId::bigint
    WHERE m.TmpHeader_id = Set_TmpModelRowId_ToParent.TmpHeader_id AND m.TmpDetail_RowId = 0
      AND m.A_Code = Set_TmpModelRowId_ToParent.A_Code AND m.K_Code = Set_TmpModelRowId_ToParent.K_Code
      AND EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = m.TmpHeader_id AND d.RowID = Parent_RowId::bigint
                  AND d.A_Code = m.A_Code AND d.K_Code = m.K_Code)
$$;
CREATE OR REPLACE FUNCTION dbo.Set_TmpExpRowId_ToParent(TmpHeader_id integer, A_Code text, K_Code text, Parent_RowId numeric)
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.Tmp_Exp m SET TmpDetail_RowId = Parent_RowId::bigint
    WHERE m.TmpHeader_id = Set_TmpExpRowId_ToParent.TmpHeader_id AND m.TmpDetail_RowId = 0
      AND m.A_Code = Set_TmpExpRowId_ToParent.A_Code AND m.K_Code = Set_TmpExpRowId_ToParent.K_Code
      AND EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = m.TmpHeader_id AND d.RowID = Parent_RowId::bigint
                  AND d.A_Code = m.A_Code AND d.K_Code = m.K_Code)
$$;
CREATE OR REPLACE FUNCTION dbo.Set_TmpSerialRowId_ToParent(TmpHeader_id integer, A_Code text, K_Code text, Parent_RowId numeric)
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.Tmp_Serial m SET TmpDetail_RowId = Parent_RowId::bigint
    WHERE m.TmpHeader_id = Set_TmpSerialRowId_ToParent.TmpHeader_id AND m.TmpDetail_RowId = 0
      AND m.A_Code = Set_TmpSerialRowId_ToParent.A_Code AND m.K_Code = Set_TmpSerialRowId_ToParent.K_Code
      AND EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = m.TmpHeader_id AND d.RowID = Parent_RowId::bigint
                  AND d.A_Code = m.A_Code AND d.K_Code = m.K_Code)
$$;

-- The sub-rows of an abandoned line (row id 0 for a line never written) go; a model row
-- takes its colours with it.
CREATE OR REPLACE FUNCTION dbo.Del_Non_Selected_Model(TmpHeader_id integer, TmpDetail_RowId numeric, A_Code text, K_Code text)
RETURNS void
LANGUAGE sql AS $$
    DELETE FROM dbo.Tmp_Model m
    WHERE m.TmpHeader_id = Del_Non_Selected_Model.TmpHeader_id AND m.TmpDetail_RowId = Del_Non_Selected_Model.TmpDetail_RowId
      AND m.A_Code = Del_Non_Selected_Model.A_Code AND m.K_Code = Del_Non_Selected_Model.K_Code
$$;
CREATE OR REPLACE FUNCTION dbo.Del_Non_Selected_Exp(TmpHeader_id integer, TmpDetail_RowId numeric, A_Code text, K_Code text)
RETURNS void
LANGUAGE sql AS $$
    DELETE FROM dbo.Tmp_Exp m
    WHERE m.TmpHeader_id = Del_Non_Selected_Exp.TmpHeader_id AND m.TmpDetail_RowId = Del_Non_Selected_Exp.TmpDetail_RowId
      AND m.A_Code = Del_Non_Selected_Exp.A_Code AND m.K_Code = Del_Non_Selected_Exp.K_Code
$$;
CREATE OR REPLACE FUNCTION dbo.Del_Non_Selected_Serial(TmpHeader_id integer, TmpDetail_RowId numeric, A_Code text, K_Code text)
RETURNS void
LANGUAGE sql AS $$
    DELETE FROM dbo.Tmp_Serial m
    WHERE m.TmpHeader_id = Del_Non_Selected_Serial.TmpHeader_id AND m.TmpDetail_RowId = Del_Non_Selected_Serial.TmpDetail_RowId
      AND m.A_Code = Del_Non_Selected_Serial.A_Code AND m.K_Code = Del_Non_Selected_Serial.K_Code
$$;

-- The additions and deductions of the headers whose items (TmpFOU) a statement touched;
-- the header's own trigger takes them into the amount payable.
CREATE OR REPLACE FUNCTION dbo._TmpHFactor_OUSums(ids integer[])
RETURNS void
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
BEGIN
    IF cardinality(ids) = 0 THEN
        RETURN;
    END IF;
    UPDATE dbo.TmpHFactor h
    SET Sum_Afzayandeh = s.a, Sum_Kahandeh = s.k
    FROM (SELECT i.id,
                 coalesce(sum(f.OU_Price) FILTER (WHERE o.OU_Kind), 0) AS a,
                 coalesce(sum(f.OU_Price) FILTER (WHERE NOT o.OU_Kind), 0) AS k
          FROM unnest(ids) AS i(id)
          LEFT JOIN dbo.TmpFOU f ON f.H_Id = i.id
          LEFT JOIN dbo.OU o ON o.OU_Id = f.OU_Id
          GROUP BY i.id) s
    WHERE h.Id = s.id AND (h.Sum_Afzayandeh, h.Sum_Kahandeh) IS DISTINCT FROM (s.a, s.k);
END $$;

CREATE OR REPLACE FUNCTION dbo._TmpFOU_Ins()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpHFactor_OUSums(ARRAY(SELECT DISTINCT n.H_Id FROM new_rows n));
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION dbo._TmpFOU_Upd()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpHFactor_OUSums(ARRAY(SELECT n.H_Id FROM new_rows n UNION SELECT o.H_Id FROM old_rows o));
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION dbo._TmpFOU_Del()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpHFactor_OUSums(ARRAY(SELECT DISTINCT o.H_Id FROM old_rows o
                                         WHERE EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = o.H_Id)));
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS TmpFOU_Ins ON dbo.TmpFOU;
DROP TRIGGER IF EXISTS TmpFOU_Upd ON dbo.TmpFOU;
DROP TRIGGER IF EXISTS TmpFOU_Del ON dbo.TmpFOU;
CREATE TRIGGER TmpFOU_Ins AFTER INSERT ON dbo.TmpFOU REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpFOU_Ins();
CREATE TRIGGER TmpFOU_Upd AFTER UPDATE ON dbo.TmpFOU REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpFOU_Upd();
CREATE TRIGGER TmpFOU_Del AFTER DELETE ON dbo.TmpFOU REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpFOU_Del();

-- The shipment parts of the line just written, as the other sub-rows are attached.
CREATE OR REPLACE FUNCTION dbo.Set_TmpGhabzErsalRowId_ToParent(TmpHeader_id integer, A_Code text, K_Code text,
                                                               Parent_RowId numeric)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    -- Runs as the owner: only a user who may enter a sale attaches a sale line's parts (the
    -- stock documents' lines, which have none, ask for nothing).
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpGhabzErsal m WHERE m.TmpHeader_ID = Set_TmpGhabzErsalRowId_ToParent.TmpHeader_id
                   AND m.TmpDetail_RowID = 0) THEN
        RETURN;
    END IF;
    PERFORM dbo.RequireAnyRight(ARRAY['101001', '101003']);
    UPDATE dbo.TmpGhabzErsal m SET TmpDetail_RowID = Parent_RowId::bigint
    WHERE m.TmpHeader_ID = Set_TmpGhabzErsalRowId_ToParent.TmpHeader_id AND m.TmpDetail_RowID = 0
      AND m.A_Code = Set_TmpGhabzErsalRowId_ToParent.A_Code AND m.K_Code = Set_TmpGhabzErsalRowId_ToParent.K_Code
      AND EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = m.TmpHeader_ID AND d.RowID = Parent_RowId::bigint
                  AND d.A_Code = m.A_Code AND d.K_Code = m.K_Code);
END $$;

-- The visitor's commission rows of a temporary invoice deleted (before its row is written
-- anew). Returns how many went.
CREATE OR REPLACE FUNCTION dbo.Del_TmpBill_Karmozd(Tmp_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    PERFORM dbo.RequireActiveUser();
    DELETE FROM dbo.TmpFKarmozd k WHERE k.H_Id = Del_TmpBill_Karmozd.Tmp_Id;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- A visitor's commission row of a temporary invoice (the screen deletes the document's
-- rows first, dbo.Del_TmpBill_Karmozd). 1 written; -1 when the document does not exist or no visitor is given. A
-- second row of the same visitor breaks IX_TmpFKarmozd_Unique, which the screen names.
CREATE OR REPLACE FUNCTION dbo.N_TmpBill_Karmozd(Tmp_Id integer, V_Code text, V_AgreeID integer DEFAULT NULL,
                                                 K_Price dbo.money4 DEFAULT 0, K_SanadDesc text DEFAULT NULL,
                                                 ShapeOfSabt text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireActiveUser();
    IF btrim(coalesce(N_TmpBill_Karmozd.V_Code, '')) = ''
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = Tmp_Id) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.TmpFKarmozd (H_Id, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)
    VALUES (Tmp_Id, btrim(N_TmpBill_Karmozd.V_Code), N_TmpBill_Karmozd.V_AgreeID, coalesce(N_TmpBill_Karmozd.K_Price, 0),
            N_TmpBill_Karmozd.K_SanadDesc, N_TmpBill_Karmozd.ShapeOfSabt);
    RETURN 1;
END $$;
