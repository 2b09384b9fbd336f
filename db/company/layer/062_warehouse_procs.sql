-- Fiscal-year database: creating, changing and deleting warehouses, and linking every goods
-- item to a new one.

-- The transaction lock of a warehouse's stock control (AnbarID.CtrlMojodi) as a document
-- read it. A stock document that writes unlocked on the control it read (the stock
-- writer's late path, dbo._StockLockAndCheck) holds it shared, in key order, to its commit;
-- the change of control takes it alone (Edit_Anbar) and so waits for those documents, then
-- finds their stock, and the warehouse's deletion (Del_AnberID) refuses while one holds
-- it. A lock on the warehouse's code, not a key share of its row: every sale of a busy
-- warehouse would share that row with the others, each new sharer making the row's
-- multixact anew.
CREATE OR REPLACE FUNCTION dbo._WarehouseControlKey(A_Code text)
RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT hashtextextended('dbo.AnbarID.CtrlMojodi:' || A_Code, 0) $$;

-- Create_Anbar: a warehouse named A_Name with stock control Ctrl and keeper PCode_IM (the
-- AnbarID column M_PCode). A_Code given: that code (-2 when it exists; company creation
-- gives "100" and "999"; stored in the form dbo.CodeForm gives, so '۱۰۰' is "100"; a code
-- may hold letters). A_Code NULL: codes are compared as text and the lists show those
-- below '900', so new warehouses take three-digit codes from 100 to 899: the next after
-- the largest of them, 100 when there is none, -1 when 899 is taken. The table is locked
-- against other creations while the code is chosen (the primary key guards it anyway).
-- Returns A_Code with the code used and the status: 1 created, -5 the row breaks another
-- rule of the table than a unique key (an empty name, a text too long). A duplicate name
-- or code raises the IX_AnbarId or PK_AnbarId violation for the caller to report; any
-- other fault is raised as it is. Right 211101 (new warehouse).
CREATE OR REPLACE FUNCTION dbo.Create_Anbar(A_Name text, INOUT A_Code text DEFAULT NULL, Ctrl boolean DEFAULT false,
                                 PCode_IM text DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    last_code integer;
BEGIN
    PERFORM dbo.RequireRight('211101');
    IF coalesce(btrim(A_Name), '') = '' THEN
        return_value := -5;
        RETURN;
    END IF;
    LOCK TABLE dbo.AnbarID IN SHARE ROW EXCLUSIVE MODE;
    IF nullif(btrim(A_Code), '') IS NULL THEN
        SELECT max(a.A_Code)::integer INTO last_code FROM dbo.AnbarID a WHERE a.A_Code ~ '^[1-8][0-9][0-9]$';
        IF last_code >= 899 THEN
            A_Code := NULL;
            return_value := -1;
            RETURN;
        END IF;
        A_Code := coalesce(last_code + 1, 100)::text;
    ELSE
        A_Code := dbo.CodeForm(A_Code);
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.AnbarID a WHERE a.A_Code = A_Code) THEN
        return_value := -2;
        RETURN;
    END IF;
    BEGIN
        INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi, M_PCode)
        VALUES (A_Code, btrim(A_Name), coalesce(Ctrl, false), nullif(btrim(PCode_IM), ''));
    EXCEPTION
        WHEN unique_violation THEN
            RAISE;
        WHEN integrity_constraint_violation OR data_exception THEN
            return_value := -5;
            RETURN;
    END;
    return_value := 1;
END $$;

-- Edit_Anbar: writes a warehouse's name, keeper (NULL or empty: none) and stock control.
-- A change of the control is refused while any stock row of the warehouse is negative:
-- the test and the write are one transaction that holds the warehouse's row and its stock
-- rows (in goods order, as the issue procedures lock them), so no issue can make a row
-- negative in between. Returns 1 written, -1 no such warehouse, -2 a negative stock row
-- refuses the change of control (nothing written). A duplicate name raises IX_AnbarId, an
-- empty one is refused as a wrong argument.
-- Right 211102 (edit warehouse).
CREATE OR REPLACE FUNCTION dbo.Edit_Anbar(A_Code text, A_Name text, Ctrl boolean, M_PCode text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := coalesce(dbo.CodeForm(Edit_Anbar.A_Code), '');
    old_ctrl boolean;
    negative boolean;
BEGIN
    PERFORM dbo.RequireRight('211102');
    IF coalesce(btrim(Edit_Anbar.A_Name), '') = '' THEN
        RAISE EXCEPTION 'a warehouse has a name' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT a.CtrlMojodi INTO old_ctrl FROM dbo.AnbarID a WHERE a.A_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF coalesce(Edit_Anbar.Ctrl, false) IS DISTINCT FROM old_ctrl THEN
        -- After the documents that wrote stock on the control as they read it.
        PERFORM pg_advisory_xact_lock(dbo._WarehouseControlKey(code));
        SELECT coalesce(bool_or(l.Mojodi < 0), false) INTO negative
        FROM (SELECT i.Mojodi FROM dbo.Inventory i WHERE i.A_Code = code ORDER BY i.K_Code FOR UPDATE) l;
        IF negative THEN
            RETURN -2;
        END IF;
    END IF;
    UPDATE dbo.AnbarID a
    SET A_Name = btrim(Edit_Anbar.A_Name), M_PCode = nullif(btrim(Edit_Anbar.M_PCode), ''),
        CtrlMojodi = coalesce(Edit_Anbar.Ctrl, false)
    WHERE a.A_Code = code;
    RETURN 1;
END $$;

-- Del_AnberID: deletes a warehouse; with Del_Kala its goods rows (and their variant stock
-- rows and the warehouse's sections and shelves) go with it. Returns 1 deleted; -1 the
-- deletion broke a reference of another table; -2 the warehouse has goods rows, none with
-- a movement or stock (asked again with Del_Kala); -3 it is the only warehouse (below
-- '900'); -4 a goods item in it has movements; -5 a goods item in it has stock; -6 a goods
-- item in it is on a temporary invoice; -7 another session is working on it now; -8 it is
-- the default warehouse of a retail station. Right 211103 (delete warehouse).
CREATE OR REPLACE FUNCTION dbo.Del_AnberID(A_Code text, Del_Kala boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := coalesce(dbo.CodeForm(Del_AnberID.A_Code), '');
BEGIN
    PERFORM dbo.RequireRight('211103');
    BEGIN
        PERFORM 1 FROM dbo.AnbarID a WHERE a.A_Code = code FOR UPDATE NOWAIT;
        IF NOT FOUND THEN
            RETURN -1;
        END IF;
        IF NOT pg_try_advisory_xact_lock(dbo._WarehouseControlKey(code)) THEN
            RETURN -7;   -- a document is writing stock in it
        END IF;
        PERFORM 1 FROM dbo.Inventory i WHERE i.A_Code = code ORDER BY i.K_Code FOR UPDATE NOWAIT;
    EXCEPTION
        WHEN lock_not_available THEN
            RETURN -7;
    END;
    IF NOT EXISTS (SELECT 1 FROM dbo.AnbarID a WHERE a.A_Code < '900' AND a.A_Code <> code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Cash c WHERE btrim(c.Defult_A_Code) = code) THEN
        RETURN -8;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor t WHERE t.A_Code = code) THEN
        RETURN -6;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.A_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.D_FO d WHERE d.A_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.D_KH d WHERE d.A_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.D_BFO d WHERE d.A_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.D_BKH d WHERE d.A_Code = code) THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = code AND i.Mojodi <> 0) THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = code) AND NOT coalesce(Del_Kala, false) THEN
        RETURN -2;
    END IF;
    BEGIN
        DELETE FROM dbo.Color_Model_Inventory x WHERE x.A_Code = code;
        DELETE FROM dbo.Model_Inventory x WHERE x.A_Code = code;
        DELETE FROM dbo.Exp_Inventory x WHERE x.A_Code = code;
        DELETE FROM dbo.S_Inventory x WHERE x.A_Code = code;
        DELETE FROM dbo.Inventory x WHERE x.A_Code = code;
        DELETE FROM dbo.AnbarPart x WHERE x.A_Code = code AND x.AP_Under IS NOT NULL;
        DELETE FROM dbo.AnbarPart x WHERE x.A_Code = code;
        DELETE FROM dbo.AnbarID x WHERE x.A_Code = code;
    EXCEPTION
        WHEN foreign_key_violation THEN
            RETURN -1;
    END;
    RETURN 1;
END $$;

-- Create_All_Kala_in_Anbar: a stock row of every goods item in the warehouse. Returns 1
-- done, -1 no such warehouse, -2 no goods defined, -3 the warehouse already has goods, -5
-- a row broke a rule of the table. Right 211101 (new warehouse: it follows a creation).
CREATE OR REPLACE FUNCTION dbo.Create_All_Kala_in_Anbar(A_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(Create_All_Kala_in_Anbar.A_Code, ''));
BEGIN
    PERFORM dbo.RequireRight('211101');
    PERFORM 1 FROM dbo.AnbarID a WHERE a.A_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.KalaId) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = code) THEN
        RETURN -3;
    END IF;
    BEGIN
        INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT code, k.K_Code FROM dbo.KalaId k ORDER BY k.K_Code;
    EXCEPTION
        WHEN integrity_constraint_violation THEN
            RETURN -5;
    END;
    RETURN 1;
END $$;
