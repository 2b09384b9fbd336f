-- Fiscal-year database: what becomes of a draft (a temporary invoice kept for later, a
-- proforma, a sales order, a cancelled invoice's copy) once an invoice built from it is
-- issued: it is deleted, or marked converted with the invoice's number and link.

-- The access code that lets a user delete or convert a draft of kind D_Kind (0 temporary
-- invoice, 1 proforma, 2 sales order, 4 cancelled invoice) and type D_Type (1 sale, 0
-- purchase, 2 sale return, 3 purchase return; a sales order is a sale's): the new-invoice
-- right of the invoice kind it is made into.
CREATE OR REPLACE FUNCTION dbo._DraftIssueRight(D_Kind integer, D_Type integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN D_Kind = 2 THEN '101001'
                WHEN D_Kind IN (0, 1, 4) THEN
                    CASE D_Type WHEN 1 THEN '101001' WHEN 0 THEN '101101' WHEN 2 THEN '101201' WHEN 3 THEN '101301' END
           END
$$;

-- Del_Draft;1: deletes draft NuDraft of kind D_Kind and type D_Type with its lines and
-- items. 1 deleted; -1 no such draft; -2 it was converted into another document already;
-- -10 a kind or type that is not a draft's. -3 (a dispatch note issued for the order)
-- belongs to the dispatch of orders. The right is the cancel right of the draft's own kind:
-- a proforma's, a sales order's or a purchase inquiry's (dbo._DraftEditRight), a kept
-- temporary invoice's (101802, or the new right of the invoice kind that continues it, so
-- that the invoice form deletes the draft it issued), a cancelled invoice's copy's (101902).
CREATE OR REPLACE FUNCTION dbo.Del_Draft(NuDraft integer DEFAULT NULL, D_Kind integer DEFAULT NULL,
                                         D_Type integer DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id integer;
    converted text;
    rights constant text[] := CASE D_Kind WHEN 0 THEN ARRAY['101802', dbo._DraftIssueRight(D_Kind, D_Type)]
                                          WHEN 4 THEN ARRAY['101902']
                                          WHEN 2 THEN ARRAY['10160303']
                                          ELSE ARRAY[dbo._DraftEditRight(D_Kind, D_Type, '03')] END;
BEGIN
    IF rights IS NULL OR array_position(rights, NULL) IS NOT NULL OR dbo._DraftIssueRight(D_Kind, D_Type) IS NULL
       AND D_Kind IN (0, 4) OR D_Kind = 2 AND D_Type NOT IN (0, 2) THEN
        return_value := -10;
        RETURN;
    END IF;
    PERFORM dbo.RequireAnyRight(rights);
    SELECT x.Id, x.NextStatusKind INTO id, converted FROM dbo.H_Draft x
    WHERE x.D_Kind = Del_Draft.D_Kind AND x.NuDraft = Del_Draft.NuDraft
      AND (Del_Draft.D_Kind = 2 OR x.D_Type = Del_Draft.D_Type)
    FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF converted IS NOT NULL THEN
        return_value := -2;
        RETURN;
    END IF;
    DELETE FROM dbo.H_Draft x WHERE x.Id = id;
    return_value := 1;
END $$;

-- Set_Draft_Converted;1: marks draft NuDraft (kind, type) converted into the issued invoice
-- of Kind ('FO', 'KH', 'BFO', 'BKH') numbered Number: its number, the kind's tag, the
-- invoice's link, today's Solar date, the user, and the visitor given (also as marketer).
-- 1 marked; -1 no such draft; -2 no such invoice; -6 a sales order converted already (it
-- is never converted twice); -10 a kind or type that is not a draft's.
CREATE OR REPLACE FUNCTION dbo.Set_Draft_Converted(NuDraft integer DEFAULT NULL, D_Kind integer DEFAULT NULL,
                                                   D_Type integer DEFAULT NULL, Kind text DEFAULT NULL,
                                                   Number integer DEFAULT NULL, V_Code text DEFAULT NULL,
                                                   OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    tag  constant text := upper(btrim(coalesce(Kind, '')));
    id   integer;
    done text;
    link bigint;
BEGIN
    IF dbo._DraftIssueRight(D_Kind, D_Type) IS NULL OR tag NOT IN ('FO', 'KH', 'BFO', 'BKH') THEN
        return_value := -10;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(dbo._DraftIssueRight(D_Kind, D_Type));
    SELECT x.Id, x.NextStatusKind INTO id, done FROM dbo.H_Draft x
    WHERE x.D_Kind = Set_Draft_Converted.D_Kind AND x.NuDraft = Set_Draft_Converted.NuDraft
      AND (Set_Draft_Converted.D_Kind = 2 OR x.D_Type = Set_Draft_Converted.D_Type)
    FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF D_Kind = 2 AND done IS NOT NULL THEN
        return_value := -6;
        RETURN;
    END IF;
    link := CASE tag WHEN 'FO' THEN (SELECT h.IdLinkNumber FROM dbo.H_FO h WHERE h.NuFO = Number)
                     WHEN 'KH' THEN (SELECT h.IdLinkNumber FROM dbo.H_KH h WHERE h.NuKH = Number)
                     WHEN 'BFO' THEN (SELECT h.IdLinkNumber FROM dbo.H_BFO h WHERE h.NuBFO = Number)
                     ELSE (SELECT h.IdLinkNumber FROM dbo.H_BKH h WHERE h.NuBKH = Number) END;
    IF link IS NULL THEN
        return_value := -2;
        RETURN;
    END IF;
    UPDATE dbo.H_Draft x
    SET NuLastStatus = Number, NextStatusKind = tag, NextStatusLinkId = link, ConvertDate = dbo.pdate(localtimestamp),
        Convert_UserID = dbo.QX_SessionUserCode(),
        V_Code = coalesce(nullif(btrim(Set_Draft_Converted.V_Code), ''), x.V_Code),
        PCode_MarketMan = coalesce(nullif(btrim(Set_Draft_Converted.V_Code), ''), x.PCode_MarketMan)
    WHERE x.Id = id;
    return_value := 1;
END $$;
