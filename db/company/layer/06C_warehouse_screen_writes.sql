-- Fiscal-year database: the small changes the warehouse list screens declare (a shelf's new
-- name, a goods item's shelf in a warehouse, a transport company changed or removed), as the
-- caller: the users hold the column rights these tables' kinds give (990_grants.sql), as
-- they did for the screens' own statements, and each asks first for the right its table's
-- trigger asks for. Each returns the number of rows it changed.

-- A shelf's or section's name (trimmed).
CREATE OR REPLACE FUNCTION dbo.Rename_AnbarPart(AP_ID integer, AP_Name text, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211105');
    UPDATE dbo.AnbarPart p SET AP_Name = btrim($2) WHERE p.AP_ID = $1;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- The shelf (AP_ID; NULL for none) a goods item keeps in a warehouse.
CREATE OR REPLACE FUNCTION dbo.Set_InventoryShelf(AP_ID integer, A_Code text, K_Code text, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('2119');
    UPDATE dbo.Inventory i SET AP_ID = $1 WHERE i.A_Code = $2 AND i.K_Code = $3;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

-- A transport company's fields (each trimmed but the address).
CREATE OR REPLACE FUNCTION dbo.Edit_Transportation(RowID integer, TC_Name text, T_Code text, TM_Name text, T_Mobile text,
                                                   T_Tel1 text, T_Tel2 text, T_Web text, T_City text, T_Adrr text,
                                                   OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.Transportation t
    SET TC_Name = btrim($2), T_Code = btrim($3), TM_Name = btrim($4), T_Mobile = btrim($5), T_Tel1 = btrim($6),
        T_Tel2 = btrim($7), T_Web = btrim($8), T_City = btrim($9), T_Adrr = $10
    WHERE t.RowID = $1;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;

CREATE OR REPLACE FUNCTION dbo.Del_Transportation(RowID integer, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    DELETE FROM dbo.Transportation t WHERE t.RowID = $1;
    GET DIAGNOSTICS return_value = ROW_COUNT;
END $$;
