-- Fiscal-year database: creating a warehouse.

-- Create_Anbar: a warehouse named A_Name with stock control Ctrl and keeper PCode_IM.
-- A_Code given: that code (-2 when it exists). A_Code NULL: the next number after the
-- highest all-digit code below 900, compared as numbers (the system's own codes start at
-- 900), from 1; -1 when that would reach 900. Returns A_Code with the code used and the
-- status: 1 created, -5 the row breaks another rule of the table than a unique key (an
-- empty name, a text too long). A duplicate name or code raises the IX_AnbarId or
-- PK_AnbarId violation for the caller to report; any other fault is raised as it is.
CREATE OR REPLACE FUNCTION dbo.Create_Anbar(A_Name text, INOUT A_Code text DEFAULT NULL, Ctrl boolean DEFAULT false,
                                 PCode_IM text DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    next_code integer;
BEGIN
    IF nullif(btrim(A_Code), '') IS NULL THEN
        SELECT coalesce(max(c.n), 0) + 1 INTO next_code
        FROM (SELECT CASE WHEN a.A_Code ~ '^[0-9]+$' THEN a.A_Code::integer END AS n FROM dbo.AnbarID a) c
        WHERE c.n < 900;
        IF next_code >= 900 THEN
            return_value := -1;
            RETURN;
        END IF;
        A_Code := next_code::text;
    ELSE
        A_Code := btrim(A_Code);
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.AnbarID a WHERE a.A_Code = A_Code) THEN
        return_value := -2;
        RETURN;
    END IF;
    BEGIN
        INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi, PCode_IM)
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
