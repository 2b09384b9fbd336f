-- Fiscal-year database: a temporary document kept as a draft. Sabte_Draft copies the
-- header's totals and fields, the goods lines with their sub-rows and the additions and
-- deductions into H_Draft, D_Draft and D_Draft_OU, gives the draft its number and consumes
-- the temporary document, so that a kept invoice is listed once, among the drafts. It runs
-- as the owner (990_grants) and asks first for the user's right of the kind.
--
-- Kinds: D_Kind 0, a temporary invoice kept for later, D_Type its invoice kind ("1" sale,
-- "0" purchase, "2" sale return, "3" purchase return), numbered in one series; 1 a proforma
-- (type "1" sale, "0" purchase, each type its own series); 2 a sales order (type "0", "2"
-- a sale-return order from outside, one series over both); 3 a purchase inquiry (type "0").
-- Result
-- (return_value, NuDraft the number given):
--    1  kept
--   -1  no temporary header of that id
--   -2  no goods line
--   -3  a line's models, a model's colours, its batches or its serials do not make its
--       quantity
--   -4  a goods line without quantity or price
--   -5  a kind or type this procedure does not keep
--   -6  a proforma, a sales order or a purchase inquiry without its party's account
--   -7  the number asked for is taken (or taken meanwhile by a writer outside the series'
--       lock: the unique index answers)

-- The right a draft of a kind and type is kept under: a temporary invoice's, the new
-- invoice's of its type; a proforma's (kind 1: sale type 1, purchase type 0) and a sales
-- order's (kind 2) and a purchase inquiry's (kind 3, type 0), their own new-draft right.
CREATE OR REPLACE FUNCTION dbo._DraftRight(D_Kind integer, D_Type integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE D_Kind
               WHEN 0 THEN CASE D_Type WHEN 1 THEN '101001' WHEN 0 THEN '101101' WHEN 2 THEN '101201' WHEN 3 THEN '101301' END
               WHEN 1 THEN CASE D_Type WHEN 1 THEN '10160101' WHEN 0 THEN '10160201' END
               WHEN 2 THEN CASE WHEN D_Type IN (0, 2) THEN '10160301' END
               WHEN 3 THEN CASE D_Type WHEN 0 THEN '10160401' END
           END
$$;

-- The next number of a kind's series: the largest NuDraft plus one, 1 when there is none or
-- the result is not positive. Proformas count per type; sales orders over every type of
-- kind 2; the other kinds per kind. The entry forms propose it and Sabte_Draft assigns it,
-- so the two agree. Kind and type come as one-character texts.
CREATE OR REPLACE FUNCTION dbo.NextDraftNumber(D_Kind text, D_Type text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN n IS NULL OR n < 1 THEN 1 ELSE n END
    FROM (SELECT max(x.NuDraft)::bigint + 1 AS n
          FROM dbo.H_Draft x
          WHERE btrim(coalesce(NextDraftNumber.D_Kind, '')) ~ '^[0-9]$'
            AND x.D_Kind = btrim(NextDraftNumber.D_Kind)::smallint
            AND (x.D_Kind <> 1 OR x.D_Type::text = btrim(coalesce(NextDraftNumber.D_Type, '')))) m
$$;

-- The sub-rows of one temporary line as the draft keeps them.
CREATE OR REPLACE FUNCTION dbo._DraftSubRows(TmpId integer, RowID bigint)
RETURNS jsonb
LANGUAGE sql STABLE AS $$
    SELECT nullif(jsonb_strip_nulls(jsonb_build_object(
        'models', (SELECT jsonb_agg(jsonb_build_object(
                              'M_Code', m.M_Code, 'Qty', m.Qty,
                              'colors', (SELECT jsonb_agg(jsonb_build_object('C_Code', c.C_Code, 'Qty', c.Qty) ORDER BY c.RowId)
                                         FROM dbo.Tmp_Color c WHERE c.TmpHeader_Id = TmpId AND c.Model_RowId = m.AutoId))
                          ORDER BY m.AutoId)
                   FROM dbo.Tmp_Model m WHERE m.TmpHeader_id = TmpId AND m.TmpDetail_RowId = _DraftSubRows.RowID),
        'batches', (SELECT jsonb_agg(jsonb_build_object('BatchNo', e.BatchNo, 'Manu_Date', e.Manu_Date,
                                                        'Manu_Shdate', e.Manu_Shdate, 'Exp_Date', e.Exp_Date,
                                                        'Exp_ShDate', e.Exp_ShDate, 'Qty', e.Qty, 'Exp_Note', e.Exp_Note)
                                     ORDER BY e.AutoId)
                    FROM dbo.Tmp_Exp e WHERE e.TmpHeader_id = TmpId AND e.TmpDetail_RowId = _DraftSubRows.RowID),
        'serials', (SELECT jsonb_agg(jsonb_build_object('SerialNu', s.SerialNu, 'BWar', s.BWar, 'EWar', s.EWar)
                                     ORDER BY s.AutoID)
                    FROM dbo.Tmp_Serial s WHERE s.TmpHeader_id = TmpId AND s.TmpDetail_RowId = _DraftSubRows.RowID))),
        '{}'::jsonb)
$$;

-- The goods lines with their sub-rows and the additions and deductions of temporary
-- document TmpId written under draft DraftId (award lines are rebuilt from their rules when
-- the draft is taken up).
CREATE OR REPLACE FUNCTION dbo._TmpToDraftRows(TmpId integer, DraftId integer)
RETURNS void
LANGUAGE sql AS $$
INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price, Takhfif, Hazineh, Tax, K_Duty, K_Profit,
                         K_Desc, K_Height, K_Width, K_Num, SubRows)
SELECT DraftId, d.A_Code, d.K_Code, d.K_Qty1, d.K_Qty2, coalesce(k.K_NuInBox, 0), d.Price, d.Takhfif, d.Hazineh, d.K_Tax,
       d.K_Duty, d.K_Profit, d.K_Desc, d.K_Height, d.K_Width, d.K_Num, dbo._DraftSubRows(TmpId, d.RowID)
FROM dbo.TmpDFactor d
LEFT JOIN dbo.KalaId k ON k.K_Code = d.K_Code
WHERE d.Id = _TmpToDraftRows.TmpId AND d.K_Kind = 'F'
ORDER BY d.RowID;

INSERT INTO dbo.D_Draft_OU (HDraft_ID, OU_Id, OU_SanadDesc, OU_Price)
SELECT DraftId, f.OU_Id, f.OU_SanadDesc, f.OU_Price FROM dbo.TmpFOU f WHERE f.H_Id = _TmpToDraftRows.TmpId ORDER BY f.RowID;
$$;

-- A proforma's or sales order's terms (H_PreFactor), replacing those it had; empty texts
-- are kept as NULL.
CREATE OR REPLACE FUNCTION dbo._DraftTerms(DraftId integer, Title text, Addr text, Tel text, Place text, Garanty text,
                                           Descr text, ExpDate timestamp, Balance text)
RETURNS void
LANGUAGE sql AS $$
DELETE FROM dbo.H_PreFactor p WHERE p.D_Id = DraftId;
INSERT INTO dbo.H_PreFactor (D_Id, Customer_Title, Customer_Addr, Customer_Tel, PlaceOfKalaDelivery, GarantySharayet,
                             DescRiption, Exp_PreFactor_Date, KindOfBalance)
VALUES (DraftId, nullif(btrim(Title), ''), nullif(btrim(Addr), ''), nullif(btrim(Tel), ''), nullif(btrim(Place), ''),
        nullif(btrim(Garanty), ''), nullif(btrim(Descr), ''), ExpDate, nullif(btrim(Balance), ''));
$$;

CREATE OR REPLACE FUNCTION dbo.Sabte_Draft(INOUT NuDraft integer DEFAULT 0, TmpId integer DEFAULT NULL,
                                           D_Kind text DEFAULT NULL, D_Type text DEFAULT NULL,
                                           D_TarafAccCode text DEFAULT NULL, Exporter text DEFAULT 'APP',
                                           CustomerSign text DEFAULT NULL, Customer_Title text DEFAULT NULL,
                                           Customer_Addr text DEFAULT NULL, Customer_Tel text DEFAULT NULL,
                                           PlaceOfKalaDelivery text DEFAULT NULL, Exp_PreFactor_Date timestamp DEFAULT NULL,
                                           KindOfBalance text DEFAULT NULL, GarantySharayet text DEFAULT NULL,
                                           DescRiption text DEFAULT NULL, V_Code text DEFAULT NULL,
                                           PCode_MarketMan text DEFAULT NULL, PCode_Messenger text DEFAULT NULL,
                                           OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind smallint;
    dtype smallint;
    h dbo.TmpHFactor%ROWTYPE;
    draft integer;
    wanted integer := coalesce(Sabte_Draft.NuDraft, 0);
BEGIN
    kind := CASE WHEN btrim(coalesce(Sabte_Draft.D_Kind, '')) ~ '^[0-9]$' THEN btrim(Sabte_Draft.D_Kind)::smallint END;
    dtype := CASE WHEN btrim(coalesce(Sabte_Draft.D_Type, '')) ~ '^[0-9]$' THEN btrim(Sabte_Draft.D_Type)::smallint END;
    NuDraft := 0;
    IF dbo._DraftRight(kind, dtype) IS NULL THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(dbo._DraftRight(kind, dtype));

    SELECT * INTO h FROM dbo.TmpHFactor t WHERE t.Id = Sabte_Draft.TmpId FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF kind IN (1, 2, 3) AND nullif(btrim(Sabte_Draft.D_TarafAccCode), '') IS NULL THEN
        return_value := -6;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = h.Id AND d.K_Kind = 'F') THEN
        return_value := -2;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = h.Id AND d.K_Kind = 'F' AND (d.K_Qty1 <= 0 OR d.Price <= 0)) THEN
        return_value := -4;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d
               WHERE d.Id = h.Id
                 AND (EXISTS (SELECT 1 FROM dbo.Tmp_Model m WHERE m.TmpHeader_id = h.Id AND m.TmpDetail_RowId = d.RowID
                              HAVING sum(m.Qty) <> d.K_Qty1)
                      OR EXISTS (SELECT 1 FROM dbo.Tmp_Exp e WHERE e.TmpHeader_id = h.Id AND e.TmpDetail_RowId = d.RowID
                                 HAVING sum(e.Qty) <> d.K_Qty1)
                      OR EXISTS (SELECT 1 FROM dbo.Tmp_Serial s WHERE s.TmpHeader_id = h.Id AND s.TmpDetail_RowId = d.RowID
                                 HAVING count(*) > 0 AND count(*) <> d.K_Qty1)
                      OR EXISTS (SELECT 1 FROM dbo.Tmp_Model m
                                 WHERE m.TmpHeader_id = h.Id AND m.TmpDetail_RowId = d.RowID
                                   AND EXISTS (SELECT 1 FROM dbo.Tmp_Color c WHERE c.TmpHeader_Id = h.Id AND c.Model_RowId = m.AutoId
                                               HAVING sum(c.Qty) <> m.Qty)))) THEN
        return_value := -3;
        RETURN;
    END IF;

    -- The series is taken under a transaction lock; its unique index guards it too.
    PERFORM pg_advisory_xact_lock(hashtext('dbo.H_Draft'), kind);
    IF wanted > 0 THEN
        IF EXISTS (SELECT 1 FROM dbo.H_Draft x WHERE x.D_Kind = kind AND x.NuDraft = wanted
                                                 AND (kind <> 1 OR x.D_Type = dtype)) THEN
            return_value := -7;
            RETURN;
        END IF;
        draft := wanted;
    ELSE
        draft := dbo.NextDraftNumber(kind::text, dtype::text);
    END IF;

    -- The series is guarded by its unique index as well: a row written meanwhile outside the
    -- lock (an order from outside) makes the number taken.
    BEGIN
        INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Tarikh_Draft, Draft_ShDate, D_Tarikh, Items, Sum_Price, Sum_Takhfif, Un_Takhfif,
                                 Tot_Price, Sum_Afzayandeh, Sum_Kahandeh, Sum_Tax, Pr_Haz_Haml, Divided_Kind_Haz_Haml,
                                 AccCode_HazFactor, Usance, Note, TDesc, RefNu, RefNote, RefShDate, TaxRef, Recive_Name,
                                 Trans_Name, Number_bar, MarketManPrice, MarketManDesc, ExC_Code, Draftt_AccCode, V_Code,
                                 PCode_MarketMan, PCode_Messenger, User_id, Exporter, CustomerSign)
        VALUES (kind, dtype, draft, coalesce(h.Tarikh_faktor, localtimestamp),
                dbo.pdate(coalesce(h.Tarikh_faktor, localtimestamp)), coalesce(h.Tarikh_faktor, localtimestamp), h.Items, h.Sum_Price, h.Sum_Takhfif, h.Un_Takhfif,
                h.Tot_Price, h.Sum_Afzayandeh, h.Sum_Kahandeh, h.Sum_Tax, h.Pr_Haz_Haml, h.Divided_Kind_Haz_Haml,
                h.AccCode_HazFactor, h.Usance, h.Note, h.TDesc, h.RefNu, h.RefNote, h.RefShDate, h.TaxRef, h.Recive_Name,
                h.Trans_Name, h.Number_bar, h.MarketManPrice, h.MarketManDesc, h.ExC_Code,
                nullif(btrim(Sabte_Draft.D_TarafAccCode), ''), nullif(btrim(Sabte_Draft.V_Code), ''),
                coalesce(nullif(btrim(Sabte_Draft.PCode_MarketMan), ''), h.PCode_MarketMan),
                coalesce(nullif(btrim(Sabte_Draft.PCode_Messenger), ''), h.PCode_Messenger),
                dbo.QX_SessionUserCode(), coalesce(nullif(btrim(Sabte_Draft.Exporter), ''), 'APP'), Sabte_Draft.CustomerSign)
        RETURNING Id INTO draft;
    EXCEPTION WHEN unique_violation THEN
        return_value := -7;
        RETURN;
    END;

    PERFORM dbo._TmpToDraftRows(h.Id, draft);

    -- A proforma's or sales order's terms.
    IF kind IN (1, 2) THEN
        PERFORM dbo._DraftTerms(draft, Sabte_Draft.Customer_Title, Sabte_Draft.Customer_Addr, Sabte_Draft.Customer_Tel,
                                Sabte_Draft.PlaceOfKalaDelivery, Sabte_Draft.GarantySharayet, Sabte_Draft.DescRiption,
                                Sabte_Draft.Exp_PreFactor_Date, Sabte_Draft.KindOfBalance);
    END IF;

    SELECT x.NuDraft INTO NuDraft FROM dbo.H_Draft x WHERE x.Id = draft;
    DELETE FROM dbo.TmpHFactor t WHERE t.Id = h.Id;
    return_value := 1;
END $$;

-- The drafts a user views and corrects on the draft window: a sales order (D_Kind 2, D_Type
-- 0), a sales proforma (1, 1), a purchase proforma (1, 0). The right of an action on one
-- ('02' view, '03' cancel, '04' correct), NULL for another kind; a purchase inquiry (3, 0)
-- has its cancel right as well.
CREATE OR REPLACE FUNCTION dbo._DraftEditRight(D_Kind integer, D_Type integer, Action text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN D_Kind = 1 AND D_Type = 1 THEN '101601'
                WHEN D_Kind = 1 AND D_Type = 0 THEN '101602'
                WHEN D_Kind = 2 AND D_Type = 0 THEN '101603'
                WHEN D_Kind = 3 AND D_Type = 0 AND Action = '03' THEN '101604'
           END || Action
$$;

-- A kind given as a one-character text, NULL for anything else.
CREATE OR REPLACE FUNCTION dbo._DraftCode(Code text)
RETURNS smallint
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(Code, '')) ~ '^[0-9]$' THEN btrim(Code)::smallint END
$$;

-- Create_View_Draft;1: stored draft NuDraft of the kind into a new temporary invoice for its
-- correction (its date the draft's), the kind's correct right asked. Result: the temporary
-- invoice's id (above 0); -1 no such draft; -2 a draft without lines; -4 converted into
-- another document; -5 a kind that is not corrected here, or the copy failed (nothing
-- written). -3 (a dispatch note issued for the order) belongs to the dispatch of orders.
CREATE OR REPLACE FUNCTION dbo.Create_View_Draft(NuDraft text DEFAULT NULL, D_Kind text DEFAULT NULL,
                                                 D_Type text DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind constant smallint := dbo._DraftCode(D_Kind);
    dtype constant smallint := dbo._DraftCode(D_Type);
    nu constant integer := CASE WHEN btrim(coalesce(NuDraft, '')) ~ '^[0-9]{1,9}$' THEN btrim(NuDraft)::integer END;
    d dbo.H_Draft%ROWTYPE;
    tmp integer;
BEGIN
    IF dbo._DraftEditRight(kind, dtype, '04') IS NULL THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(dbo._DraftEditRight(kind, dtype, '04'));
    SELECT * INTO d FROM dbo.H_Draft x WHERE x.D_Kind = kind AND x.D_Type = dtype AND x.NuDraft = nu FOR SHARE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF d.NextStatusKind IS NOT NULL THEN
        return_value := -4;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.D_Draft x WHERE x.Id = d.Id) THEN
        return_value := -2;
        RETURN;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHFactor DEFAULT VALUES RETURNING Id INTO tmp;
        PERFORM dbo._DraftToTmp(d.Id, tmp, dbo._DraftEditRight(kind, dtype, '04'));
        UPDATE dbo.TmpHFactor h SET Tarikh_faktor = coalesce(d.D_Tarikh, d.Tarikh_Draft) WHERE h.Id = tmp;
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            return_value := -5;
            RETURN;
    END;
    return_value := tmp;
END $$;

-- Correction_Draft;1: the stored draft NuDraft of the kind replaced from temporary invoice
-- TmpId under the same number: header fields and totals, its dates (Tarikh_Draft, D_Tarikh,
-- Draft_ShDate) from the temporary date, the party, the visitor (a sales order's), lines,
-- sub-rows, additions and deductions and the terms; where it came from (Exporter) and who
-- wrote it are kept. The temporary invoice is consumed. The kind's correct right. Result:
-- the draft's number (above 0); -2 a goods line without quantity or price; -4 converted into
-- another document; -5 no such draft; -6 the rows could not be written; -10 a kind that is
-- not corrected here, no temporary invoice, no line or no party (nothing written). -3 (a
-- dispatch note issued for the order) belongs to the dispatch of orders.
CREATE OR REPLACE FUNCTION dbo.Correction_Draft(TmpId integer DEFAULT NULL, NuDraft integer DEFAULT NULL,
                                                D_Kind text DEFAULT NULL, D_Type text DEFAULT NULL,
                                                D_TarafAccCode text DEFAULT NULL, Customer_Title text DEFAULT NULL,
                                                Customer_Addr text DEFAULT NULL, Customer_Tel text DEFAULT NULL,
                                                PlaceOfKalaDelivery text DEFAULT NULL,
                                                Exp_PreFactor_Date timestamp DEFAULT NULL, KindOfBalance text DEFAULT NULL,
                                                GarantySharayet text DEFAULT NULL, DescRiption text DEFAULT NULL,
                                                V_Code text DEFAULT NULL, PCode_MarketMan text DEFAULT NULL,
                                                PCode_Messenger text DEFAULT NULL, Exporter text DEFAULT NULL,
                                                CustomerSign text DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind constant smallint := dbo._DraftCode(Correction_Draft.D_Kind);
    dtype constant smallint := dbo._DraftCode(Correction_Draft.D_Type);
    h dbo.TmpHFactor%ROWTYPE;
    d dbo.H_Draft%ROWTYPE;
    day timestamp;
BEGIN
    IF dbo._DraftEditRight(kind, dtype, '04') IS NULL THEN
        return_value := -10;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(dbo._DraftEditRight(kind, dtype, '04'));
    SELECT * INTO d FROM dbo.H_Draft x
    WHERE x.D_Kind = kind AND x.D_Type = dtype AND x.NuDraft = Correction_Draft.NuDraft FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -5;
        RETURN;
    END IF;
    IF d.NextStatusKind IS NOT NULL THEN
        return_value := -4;
        RETURN;
    END IF;
    SELECT * INTO h FROM dbo.TmpHFactor t WHERE t.Id = Correction_Draft.TmpId FOR UPDATE;
    IF NOT FOUND OR nullif(btrim(Correction_Draft.D_TarafAccCode), '') IS NULL
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor x WHERE x.Id = h.Id AND x.K_Kind = 'F') THEN
        return_value := -10;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor x WHERE x.Id = h.Id AND x.K_Kind = 'F' AND (x.K_Qty1 <= 0 OR x.Price <= 0)) THEN
        return_value := -2;
        RETURN;
    END IF;
    day := coalesce(h.Tarikh_faktor, d.D_Tarikh, localtimestamp);
    BEGIN
        UPDATE dbo.H_Draft x
        SET Tarikh_Draft = day, Draft_ShDate = dbo.pdate(day), D_Tarikh = day, Items = h.Items, Sum_Price = h.Sum_Price,
            Sum_Takhfif = h.Sum_Takhfif, Un_Takhfif = h.Un_Takhfif, Tot_Price = h.Tot_Price,
            Sum_Afzayandeh = h.Sum_Afzayandeh, Sum_Kahandeh = h.Sum_Kahandeh, Sum_Tax = h.Sum_Tax,
            Pr_Haz_Haml = h.Pr_Haz_Haml, Divided_Kind_Haz_Haml = h.Divided_Kind_Haz_Haml,
            AccCode_HazFactor = h.AccCode_HazFactor, Usance = h.Usance, Note = h.Note, TDesc = h.TDesc, RefNu = h.RefNu,
            RefNote = h.RefNote, RefShDate = h.RefShDate, TaxRef = h.TaxRef, Recive_Name = h.Recive_Name,
            Trans_Name = h.Trans_Name, Number_bar = h.Number_bar, MarketManPrice = h.MarketManPrice,
            MarketManDesc = h.MarketManDesc, ExC_Code = h.ExC_Code,
            Draftt_AccCode = btrim(Correction_Draft.D_TarafAccCode),
            V_Code = CASE WHEN kind = 2 THEN nullif(btrim(Correction_Draft.V_Code), '') ELSE x.V_Code END,
            PCode_MarketMan = coalesce(nullif(btrim(Correction_Draft.PCode_MarketMan), ''), h.PCode_MarketMan),
            PCode_Messenger = coalesce(nullif(btrim(Correction_Draft.PCode_Messenger), ''), h.PCode_Messenger),
            CustomerSign = coalesce(Correction_Draft.CustomerSign, x.CustomerSign)
        WHERE x.Id = d.Id;
        DELETE FROM dbo.D_Draft x WHERE x.Id = d.Id;
        DELETE FROM dbo.D_Draft_OU x WHERE x.HDraft_ID = d.Id;
        PERFORM dbo._TmpToDraftRows(h.Id, d.Id);
        PERFORM dbo._DraftTerms(d.Id, Correction_Draft.Customer_Title, Correction_Draft.Customer_Addr,
                                Correction_Draft.Customer_Tel, Correction_Draft.PlaceOfKalaDelivery,
                                Correction_Draft.GarantySharayet, Correction_Draft.DescRiption,
                                Correction_Draft.Exp_PreFactor_Date, Correction_Draft.KindOfBalance);
        DELETE FROM dbo.TmpHFactor t WHERE t.Id = h.Id;
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            return_value := -6;
            RETURN;
    END;
    return_value := d.NuDraft;
END $$;

-- Set_Draft_Header;1: the note, the long description and the date of stored draft NuDraft
-- of the kind changed in place (NULL leaves a field as it is; the date goes into
-- Tarikh_Draft, D_Tarikh and Draft_ShDate together), the kind's correct right asked and a
-- year not closed. Result: 1 changed; -1 no such draft (or a kind that is not corrected
-- here); -2 converted into another document; -4 the year is closed.
CREATE OR REPLACE FUNCTION dbo.Set_Draft_Header(NuDraft integer DEFAULT NULL, D_Kind text DEFAULT NULL,
                                                D_Type text DEFAULT NULL, Note text DEFAULT NULL, TDesc text DEFAULT NULL,
                                                Tarikh timestamp DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind constant smallint := dbo._DraftCode(Set_Draft_Header.D_Kind);
    dtype constant smallint := dbo._DraftCode(Set_Draft_Header.D_Type);
    d dbo.H_Draft%ROWTYPE;
BEGIN
    IF dbo._DraftEditRight(kind, dtype, '04') IS NULL THEN
        return_value := -1;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(dbo._DraftEditRight(kind, dtype, '04'));
    IF dbo._YearClosedForVouchers() THEN
        return_value := -4;
        RETURN;
    END IF;
    SELECT * INTO d FROM dbo.H_Draft x
    WHERE x.D_Kind = kind AND x.D_Type = dtype AND x.NuDraft = Set_Draft_Header.NuDraft FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF d.NextStatusKind IS NOT NULL THEN
        return_value := -2;
        RETURN;
    END IF;
    UPDATE dbo.H_Draft x
    SET Note = CASE WHEN Set_Draft_Header.Note IS NULL THEN x.Note ELSE nullif(Set_Draft_Header.Note, '') END,
        TDesc = CASE WHEN Set_Draft_Header.TDesc IS NULL THEN x.TDesc ELSE nullif(Set_Draft_Header.TDesc, '') END,
        Tarikh_Draft = coalesce(Set_Draft_Header.Tarikh, x.Tarikh_Draft),
        D_Tarikh = coalesce(Set_Draft_Header.Tarikh, x.D_Tarikh),
        Draft_ShDate = coalesce(dbo.pdate(Set_Draft_Header.Tarikh), x.Draft_ShDate)
    WHERE x.Id = d.Id;
    return_value := 1;
END $$;
