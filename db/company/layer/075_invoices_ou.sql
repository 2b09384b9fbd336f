-- Fiscal-year database: the headings of invoice additions and deductions (dbo.OU) and the
-- items a temporary document carries (dbo.TmpFOU). The headings' window and the picker
-- are every user's: the three writers ask only for an active user of the company.

-- New_OU: a heading of one invoice kind (Use_Type 0 purchase, 1 sale, 2 purchase return,
-- 3 sale return) and kind (true an addition). 1 created, -1 the description exists for that
-- kind and use (in its comparison form), -2 the account code is not a posting account.
-- The automatic amount is a sale heading's only; for the others it is stored as none.
CREATE OR REPLACE FUNCTION dbo.New_OU(Use_Type integer, Kind boolean, AccCode text, Def_Desc text, IsActive boolean,
                                      OU_DefPercent numeric DEFAULT 0, OU_DefPrice numeric DEFAULT 0,
                                      OU_AutoCalc integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    auto boolean := coalesce(OU_AutoCalc, 0) = 1 AND Use_Type = 1;
BEGIN
    PERFORM dbo.RequireActiveUser();
    IF Use_Type NOT BETWEEN 0 AND 3 OR Kind IS NULL OR nullif(btrim(Def_Desc), '') IS NULL THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a
                   WHERE a.Acc_Code = btrim(AccCode) AND a.Acc_Level >= 3 AND NOT coalesce(a.Has_Child, false)) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.OU o WHERE o.OU_Use_Type = Use_Type AND o.OU_Kind = Kind
                                        AND dbo.FarsiFold(o.OU_Def_Desc) = dbo.FarsiFold(btrim(Def_Desc))) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive, OU_AutoCalc, OU_DefPercent, OU_DefPrice)
    VALUES (Use_Type, Kind, btrim(AccCode), btrim(Def_Desc), coalesce(IsActive, true), auto,
            CASE WHEN auto THEN greatest(coalesce(OU_DefPercent, 0), 0) ELSE 0 END,
            CASE WHEN auto THEN greatest(coalesce(OU_DefPrice, 0), 0) ELSE 0 END);
    RETURN 1;
EXCEPTION WHEN unique_violation THEN
    -- Two sessions making the same heading at once: the second is a duplicate.
    DECLARE
        c text;
    BEGIN
        GET STACKED DIAGNOSTICS c = CONSTRAINT_NAME;
        IF lower(c) = 'ix_ou' THEN
            RETURN -1;
        END IF;
        RAISE;
    END;
END $$;

-- Del_OU: deletes a heading. 1 deleted, -1 an issued invoice or a kept draft carries it,
-- -2 a temporary document carries it, -5 no such heading.
CREATE OR REPLACE FUNCTION dbo.Del_OU(OU_ID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    used boolean := false;
BEGIN
    PERFORM dbo.RequireActiveUser();
    PERFORM 1 FROM dbo.OU o WHERE o.OU_Id = OU_ID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    -- The issued invoices' items come with the issue; until their table exists no issued
    -- invoice carries one.
    IF to_regclass('dbo.D_OU_F') IS NOT NULL THEN
        EXECUTE 'SELECT EXISTS (SELECT 1 FROM dbo.D_OU_F d WHERE d.OU_Id = $1)' INTO used USING OU_ID;
    END IF;
    IF used OR EXISTS (SELECT 1 FROM dbo.D_Draft_OU d WHERE d.OU_Id = OU_ID) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpFOU f WHERE f.OU_Id = OU_ID) THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.OU o WHERE o.OU_Id = OU_ID;
    RETURN 1;
END $$;

-- N_TmpBill_OU: an item of a heading on the temporary document Tmp_Id. 1 added, -1 the
-- document or the heading is not there, or the amount is not above 0. A second item of the
-- heading with the same description raises the IX_TmpFOU_1 violation, for the picker to
-- name.
-- The retail payment form also keeps the item's default value and kind as chosen, and for a
-- points discount its scheme and the points used.
DROP FUNCTION IF EXISTS dbo.N_TmpBill_OU(integer, integer, numeric, text);
CREATE OR REPLACE FUNCTION dbo.N_TmpBill_OU(Tmp_Id integer, OU_Id integer, OU_Price numeric, OU_SanadDesc text,
                                            OU_DefKind text DEFAULT NULL, OU_DefValue numeric DEFAULT NULL,
                                            NPointID integer DEFAULT NULL, SUsedPoint numeric DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireActiveUser();
    IF coalesce(OU_Price, 0) <= 0
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = Tmp_Id)
       OR NOT EXISTS (SELECT 1 FROM dbo.OU o WHERE o.OU_Id = N_TmpBill_OU.OU_Id) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue, NPointID, SUsedPoint)
    VALUES (Tmp_Id, N_TmpBill_OU.OU_Id, OU_Price, left(nullif(btrim(OU_SanadDesc), ''), 240),
            left(nullif(btrim(OU_DefKind), ''), 1), OU_DefValue, NPointID, SUsedPoint);
    RETURN 1;
END $$;
