-- Fiscal-year database: the sections and shelves of a warehouse, and the stock rows that
-- link a goods item to a warehouse.

-- New_AnbarPart: a section of warehouse A_Code (AP_Parent NULL) or a shelf of section
-- AP_Parent of the same warehouse. Returns 1 created, -1 failed (no such warehouse, no
-- such section in it, a parent that is itself a shelf, an empty or too long name), -2 the
-- name is taken by another section (or shelf) of the warehouse in the comparison form of
-- names. Right 211105 (sections of warehouses).
CREATE OR REPLACE FUNCTION dbo.New_AnbarPart(A_Code text, AP_Name text, AP_Parent integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(New_AnbarPart.A_Code, ''));
    nm   text := btrim(coalesce(New_AnbarPart.AP_Name, ''));
BEGIN
    PERFORM dbo.RequireRight('211105');
    PERFORM 1 FROM dbo.AnbarID a WHERE a.A_Code = code FOR SHARE;
    IF NOT FOUND OR nm = '' OR length(nm) > 50 THEN
        RETURN -1;
    END IF;
    IF New_AnbarPart.AP_Parent IS NOT NULL THEN
        -- The section is held so that it cannot go while its shelf is made.
        PERFORM 1 FROM dbo.AnbarPart p
        WHERE p.AP_ID = New_AnbarPart.AP_Parent AND p.A_Code = code AND p.AP_Under IS NULL FOR UPDATE;
        IF NOT FOUND THEN
            RETURN -1;
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.AnbarPart p
               WHERE p.A_Code = code AND (p.AP_Under IS NULL) = (New_AnbarPart.AP_Parent IS NULL)
                 AND dbo.FarsiFold(p.AP_Name) = dbo.FarsiFold(nm)) THEN
        RETURN -2;
    END IF;
    BEGIN
        INSERT INTO dbo.AnbarPart (A_Code, AP_Name, AP_Under) VALUES (code, nm, New_AnbarPart.AP_Parent);
    EXCEPTION
        WHEN unique_violation THEN
            RETURN -2;
    END;
    RETURN 1;
END $$;

-- Del_AnbarPart: deletes a section or shelf. Returns 1 deleted (also when it is gone),
-- -1 failed (a reference of another table), -2 goods are placed on it (Inventory.AP_ID),
-- -3 the section still has shelves. Right 211105.
CREATE OR REPLACE FUNCTION dbo.Del_AnbarPart(AP_ID integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211105');
    PERFORM 1 FROM dbo.AnbarPart p WHERE p.AP_ID = Del_AnbarPart.AP_ID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.AnbarPart p WHERE p.AP_Under = Del_AnbarPart.AP_ID) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.AP_ID = Del_AnbarPart.AP_ID) THEN
        RETURN -2;
    END IF;
    BEGIN
        DELETE FROM dbo.AnbarPart p WHERE p.AP_ID = Del_AnbarPart.AP_ID;
    EXCEPTION
        WHEN foreign_key_violation THEN
            RETURN -1;
    END;
    RETURN 1;
END $$;

-- AP_HasChild says whether a section has shelves: kept by these triggers after every shelf
-- made, deleted or moved (the procedures never move one; a repair might).
CREATE OR REPLACE FUNCTION dbo.TA_AnbarPart_Move()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.AnbarPart p
    SET AP_HasChild = EXISTS (SELECT 1 FROM dbo.AnbarPart c WHERE c.AP_Under = p.AP_ID)
    WHERE p.AP_ID IN (OLD.AP_Under, NEW.AP_Under);
    RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION dbo.TA_AnbarPart_Insert()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.AnbarPart p SET AP_HasChild = true
    WHERE p.AP_ID IN (SELECT n.AP_Under FROM new_rows n WHERE n.AP_Under IS NOT NULL) AND NOT p.AP_HasChild;
    RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION dbo.TA_AnbarPart_Delete()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.AnbarPart p SET AP_HasChild = false
    WHERE p.AP_ID IN (SELECT o.AP_Under FROM old_rows o WHERE o.AP_Under IS NOT NULL) AND p.AP_HasChild
      AND NOT EXISTS (SELECT 1 FROM dbo.AnbarPart c WHERE c.AP_Under = p.AP_ID);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TA_AnbarPart_Insert
    AFTER INSERT ON dbo.AnbarPart REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TA_AnbarPart_Insert();
CREATE OR REPLACE TRIGGER TA_AnbarPart_Delete
    AFTER DELETE ON dbo.AnbarPart REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TA_AnbarPart_Delete();
CREATE OR REPLACE TRIGGER TA_AnbarPart_Move
    AFTER UPDATE OF AP_Under ON dbo.AnbarPart
    FOR EACH ROW WHEN (OLD.AP_Under IS DISTINCT FROM NEW.AP_Under) EXECUTE FUNCTION dbo.TA_AnbarPart_Move();

-- The shelf screen renames sections and shelves: the right to the sections of warehouses.
CREATE OR REPLACE TRIGGER TS_AnbarPart_Edit
    BEFORE UPDATE OF AP_Name ON dbo.AnbarPart
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('211105');

-- The goods-and-warehouses screen places a stock row on a section or shelf (Inventory.AP_ID,
-- the node of the row's own warehouse by FK_Inventory_AnbarPart): the right to goods and
-- warehouses.
CREATE OR REPLACE TRIGGER TS_Inventory_Shelf
    BEFORE UPDATE OF AP_ID ON dbo.Inventory
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('2119');

-- AssignKalaToAnbar: the stock row of goods item K_Code in warehouse A_Code, with the stock
-- rows of the models the goods item carries and of their colours (dbo._KalaModelRows), so
-- that the line pickers offer them there. Returns 1 done, -1 no such warehouse, -2 no such
-- goods item, -3 the row exists, -5 a row broke a rule of its table. The goods item and
-- the warehouse are held while the rows are made. Right 2119 (goods and warehouses).
CREATE OR REPLACE FUNCTION dbo.AssignKalaToAnbar(A_Code text, K_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    a  text := btrim(coalesce(AssignKalaToAnbar.A_Code, ''));
    k  text := btrim(coalesce(AssignKalaToAnbar.K_Code, ''));
    mc integer;
BEGIN
    PERFORM dbo.RequireRight('2119');
    PERFORM 1 FROM dbo.AnbarID x WHERE x.A_Code = a FOR SHARE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    PERFORM 1 FROM dbo.KalaId x WHERE x.K_Code = k FOR SHARE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = a AND i.K_Code = k) THEN
        RETURN -3;
    END IF;
    BEGIN
        INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES (a, k);
        FOR mc IN SELECT DISTINCT m.M_Code FROM dbo.Model_Inventory m WHERE m.K_Code = k ORDER BY 1 LOOP
            PERFORM dbo._KalaModelRows(k, mc);
        END LOOP;
    EXCEPTION
        WHEN unique_violation THEN
            RETURN -3;
        WHEN integrity_constraint_violation THEN
            RETURN -5;
    END;
    RETURN 1;
END $$;

-- RemoveKalaFromAnbar: removes the stock row of goods item K_Code in warehouse A_Code with
-- its model, colour, batch and serial rows. Refused, in this order:
--   -4 stock of the goods item in the warehouse in any dimension, as the shortage core
--      reads stock (V_StockLevel: goods, models, colours, batches, serials);
--   -1 the movement ledger holds rows of the goods item in the warehouse (Stock_Move);
--   -2 invoice lines of the goods item in the warehouse (D_FO, D_KH, D_BFO, D_BKH);
--   -3 the goods item is in work there: a temporary document line, or the row's year
--      counters (opening stock, received, issued) are not 0;
--   -5 the deletion broke a reference of another table.
-- 1 removed, also when there was no row. The goods item and then its stock row are held
-- in the order the stock documents take them. Right 2119.
CREATE OR REPLACE FUNCTION dbo.RemoveKalaFromAnbar(A_Code text, K_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    a text := btrim(coalesce(RemoveKalaFromAnbar.A_Code, ''));
    k text := btrim(coalesce(RemoveKalaFromAnbar.K_Code, ''));
    r record;
BEGIN
    PERFORM dbo.RequireRight('2119');
    PERFORM 1 FROM dbo.KalaId x WHERE x.K_Code = k FOR SHARE;
    SELECT i.BYearMojodi, i.Receive_Fa, i.Exit_Fa INTO r FROM dbo.Inventory i WHERE i.A_Code = a AND i.K_Code = k FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.V_StockLevel l WHERE l.A_Code = a AND l.K_Code = k AND l.Mojodi <> 0) THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.A_Code = a AND m.K_Code = k) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_FO d WHERE d.A_Code = a AND d.K_Code = k)
       OR EXISTS (SELECT 1 FROM dbo.D_KH d WHERE d.A_Code = a AND d.K_Code = k)
       OR EXISTS (SELECT 1 FROM dbo.D_BFO d WHERE d.A_Code = a AND d.K_Code = k)
       OR EXISTS (SELECT 1 FROM dbo.D_BKH d WHERE d.A_Code = a AND d.K_Code = k) THEN
        RETURN -2;
    END IF;
    IF r.BYearMojodi <> 0 OR r.Receive_Fa <> 0 OR r.Exit_Fa <> 0
       OR EXISTS (SELECT 1 FROM dbo.TmpDFactor t WHERE t.A_Code = a AND t.K_Code = k) THEN
        RETURN -3;
    END IF;
    BEGIN
        DELETE FROM dbo.Color_Model_Inventory x WHERE x.A_Code = a AND x.K_Code = k;
        DELETE FROM dbo.Model_Inventory x WHERE x.A_Code = a AND x.K_Code = k;
        DELETE FROM dbo.Exp_Inventory x WHERE x.A_Code = a AND x.K_Code = k;
        DELETE FROM dbo.S_Inventory x WHERE x.A_Code = a AND x.K_Code = k;
        DELETE FROM dbo.Inventory x WHERE x.A_Code = a AND x.K_Code = k;
    EXCEPTION
        WHEN foreign_key_violation THEN
            RETURN -5;
    END;
    RETURN 1;
END $$;
