-- Fiscal-year database: the drafts the branches sent to the centre (branch.Br_HDraft with
-- its lines in branch.BR_DDraft).

-- Del_BrDraft: deletes the branch draft of number NuDraft, kind D_Kind (0 temporary
-- invoice, 1 order) and type D_Type (0 goods to the branch, 1 goods back) with its lines.
-- Right 9805. Returns 1, -1 no such draft, -2 it became a document of the centre
-- (IsConverted), -10 a kind or type that is no branch draft's.
CREATE OR REPLACE FUNCTION branch.Del_BrDraft(NuDraft integer, D_Kind integer, D_Type integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h record;
BEGIN
    PERFORM dbo.RequireRight('9805');
    IF Del_BrDraft.D_Kind IS NULL OR Del_BrDraft.D_Kind NOT IN (0, 1)
       OR Del_BrDraft.D_Type IS NULL OR Del_BrDraft.D_Type NOT IN (0, 1) THEN
        RETURN -10;
    END IF;
    SELECT d.Br_IdD, d.IsConverted INTO h FROM branch.Br_HDraft d
    WHERE d.Br_DKind = Del_BrDraft.D_Kind AND d.Br_DType = Del_BrDraft.D_Type AND d.Br_NuD = Del_BrDraft.NuDraft
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF h.IsConverted THEN
        RETURN -2;
    END IF;
    DELETE FROM branch.BR_DDraft l WHERE l.Br_HDId = h.Br_IdD;
    DELETE FROM branch.Br_HDraft d WHERE d.Br_IdD = h.Br_IdD;
    RETURN 1;
END $$;
