-- Fiscal-year database: temporary invoices filled from other documents, and invoices issued
-- on a stored note not yet invoiced.
--
-- The copies fill an empty temporary invoice (CDF_HavalehAnbar, CDF_ResidAnbar, CDF_Draft)
-- or a new one (createtmpFromFactor) from a dispatch note or receipt entered without an
-- invoice, a draft (a kept temporary invoice, a cancelled invoice, a proforma, a sales
-- order) or an issued invoice, each line with its model, colour, batch and serial rows.
-- Each asks for the "new" right of the invoice kind it fills (the kind the form has open)
-- and runs as its caller: it writes only the temporary document, as the form could. Each
-- is one unit of work: a refusal or a fault leaves the temporary document as it was.
--
-- Invoice kinds: 'fo' sale (right 101001), 'kh' purchase (101101), 'bfo' sales return
-- (101201), 'bkh' purchase return (101301); the database numbering of invoice kinds (0
-- purchase, 1 sale, 2 purchase return, 3 sales return) for createtmpFromFactor.

-- The "new" right of an invoice kind by its letters, NULL for another text.
CREATE OR REPLACE FUNCTION dbo._InvoiceNewRight(F_Kind text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE lower(btrim(coalesce(F_Kind, '')))
               WHEN 'fo' THEN '101001' WHEN 'kh' THEN '101101' WHEN 'bfo' THEN '101201' WHEN 'bkh' THEN '101301' END
$$;

-- The temporary document a copy fills: NULL when it exists (locked) and has no line, else
-- -3 (no such document) or -4 (it has lines).
CREATE OR REPLACE FUNCTION dbo._TmpTakesCopy(TmpId integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM 1 FROM dbo.TmpHFactor h WHERE h.Id = _TmpTakesCopy.TmpId FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = _TmpTakesCopy.TmpId) THEN
        RETURN -4;
    END IF;
    RETURN NULL;
END $$;

-- A stored note not yet invoiced (Type_ghabz 1 dispatch, GH_Kind 7; 0 receipt, 8) into
-- temporary document TmpId: its lines with their sub-rows, priced at the last price of
-- the invoice kind to the party (0 without a party, or without an earlier invoice). The
-- note must be of that party or of none. Result: 1 copied; -1 no such note (or one already
-- invoiced, or another party's); -2 a note without lines; -3 / -4 as dbo._TmpTakesCopy;
-- -5 the copy failed (nothing written).
CREATE OR REPLACE FUNCTION dbo._NoteToTmp(Type_ghabz integer, TmpId integer, NuGhabz integer, Party text, F_Kind text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    party_acc constant text := nullif(btrim(coalesce(Party, '')), '');
    g record;
    r integer;
BEGIN
    r := dbo._TmpTakesCopy(TmpId);
    IF r IS NOT NULL THEN
        RETURN r;
    END IF;
    SELECT x.Id_Ghabz, x.Taraf_AccCode INTO g FROM dbo.H_Ghabz x
    WHERE x.Type_ghabz = Type_ghabz AND x.NuGhabz = NuGhabz AND x.GH_Kind = CASE WHEN Type_ghabz = 1 THEN 7 ELSE 8 END;
    IF NOT FOUND OR (party_acc IS NOT NULL AND nullif(btrim(g.Taraf_AccCode), '') IS DISTINCT FROM party_acc
                     AND nullif(btrim(g.Taraf_AccCode), '') IS NOT NULL) THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = g.Id_Ghabz) THEN
        RETURN -2;
    END IF;
    BEGIN
        PERFORM dbo._GhabzToTmp(g.Id_Ghabz, TmpId);
        UPDATE dbo.TmpDFactor d
        SET Price = CASE WHEN party_acc IS NULL THEN 0
                         ELSE coalesce((SELECT p.SK_Price FROM dbo.Usp_KalaRate(d.K_Code, party_acc, lower(btrim(F_Kind))) p), 0)
                    END,
            Src_Move_ID = NULL
        WHERE d.Id = TmpId;
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            RETURN -5;
    END;
    RETURN 1;
END $$;

-- CDF_HavalehAnbar;1: a dispatch note into a sale ('fo') or a purchase return ('bkh');
-- Girande_AccCode the party (NULL: none chosen yet).
CREATE OR REPLACE FUNCTION dbo.CDF_HavalehAnbar(TmpId integer DEFAULT NULL, NuHavaleh integer DEFAULT NULL,
                                                Girande_AccCode text DEFAULT NULL, F_Kind text DEFAULT NULL,
                                                OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF lower(btrim(coalesce(F_Kind, ''))) NOT IN ('fo', 'bkh') THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(dbo._InvoiceNewRight(F_Kind));
    return_value := dbo._NoteToTmp(1, TmpId, NuHavaleh, Girande_AccCode, F_Kind);
END $$;

-- CDF_ResidAnbar;1: a receipt into a purchase ('kh') or a sales return ('bfo').
CREATE OR REPLACE FUNCTION dbo.CDF_ResidAnbar(TmpId integer DEFAULT NULL, NuResid integer DEFAULT NULL,
                                              Dahande_AccCode text DEFAULT NULL, F_Kind text DEFAULT NULL,
                                              OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF lower(btrim(coalesce(F_Kind, ''))) NOT IN ('kh', 'bfo') THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(dbo._InvoiceNewRight(F_Kind));
    return_value := dbo._NoteToTmp(0, TmpId, NuResid, Dahande_AccCode, F_Kind);
END $$;

-- The sub-rows a draft keeps for a line (dbo._DraftSubRows) back under temporary line
-- RowID of document TmpId.
CREATE OR REPLACE FUNCTION dbo._DraftSubRowsToTmp(TmpId integer, RowID bigint, A_Code text, K_Code text, SubRows jsonb)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    m jsonb;
    model bigint;
BEGIN
    IF SubRows IS NULL THEN
        RETURN;
    END IF;
    FOR m IN SELECT x FROM jsonb_array_elements(coalesce(SubRows -> 'models', '[]')) x LOOP
        INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
        VALUES (TmpId, RowID, A_Code, K_Code, m ->> 'M_Code', (m ->> 'Qty')::numeric)
        RETURNING AutoId INTO model;
        INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty)
        SELECT TmpId, model, A_Code, K_Code, m ->> 'M_Code', c ->> 'C_Code', (c ->> 'Qty')::numeric
        FROM jsonb_array_elements(coalesce(m -> 'colors', '[]')) c;
    END LOOP;
    INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date,
                             Exp_ShDate, Qty, Exp_Note)
    SELECT TmpId, RowID, A_Code, K_Code, e ->> 'BatchNo', (e ->> 'Manu_Date')::timestamp, e ->> 'Manu_Shdate',
           (e ->> 'Exp_Date')::timestamp, e ->> 'Exp_ShDate', (e ->> 'Qty')::numeric, e ->> 'Exp_Note'
    FROM jsonb_array_elements(coalesce(SubRows -> 'batches', '[]')) e;
    INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
    SELECT TmpId, RowID, A_Code, K_Code, s ->> 'SerialNu', s ->> 'BWar', s ->> 'EWar'
    FROM jsonb_array_elements(coalesce(SubRows -> 'serials', '[]')) s;
END $$;

-- Draft DraftId (its header's fields, goods lines with their sub-rows, additions and
-- deductions) into the empty temporary document TmpId; award lines are left to the form.
-- The caller checks the draft and catches a fault; the right it copies under is asked
-- again, so that the copy is never run without one.
CREATE OR REPLACE FUNCTION dbo._DraftToTmp(DraftId integer, TmpId integer, Ac_Code text)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    d dbo.H_Draft%ROWTYPE;
    l record;
    line bigint;
BEGIN
    PERFORM dbo.RequireRight(Ac_Code);
    SELECT * INTO d FROM dbo.H_Draft x WHERE x.Id = DraftId;
    UPDATE dbo.TmpHFactor h
    SET Note = d.Note, TDesc = d.TDesc, Un_Takhfif = d.Un_Takhfif, Pr_Haz_Haml = d.Pr_Haz_Haml,
        Divided_Kind_Haz_Haml = d.Divided_Kind_Haz_Haml, AccCode_HazFactor = d.AccCode_HazFactor, Usance = d.Usance,
        RefNu = d.RefNu, RefNote = d.RefNote, RefShDate = d.RefShDate, TaxRef = d.TaxRef, Recive_Name = d.Recive_Name,
        Trans_Name = d.Trans_Name, Number_bar = d.Number_bar, MarketManPrice = d.MarketManPrice,
        MarketManDesc = d.MarketManDesc, ExC_Code = d.ExC_Code, PCode_MarketMan = d.PCode_MarketMan,
        PCode_Messenger = d.PCode_Messenger
    WHERE h.Id = TmpId;
    FOR l IN SELECT x.*, coalesce(dbo.IsStockControlled(x.A_Code, x.K_Code), false) AS ctrl
             FROM dbo.D_Draft x WHERE x.Id = d.Id ORDER BY x.RowID LOOP
        INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Takhfif, K_Profit, K_Tax, K_Duty,
                                    Hazineh, CtrMojodi, K_Kind, K_Width, K_Height, K_Num, K_Weight)
        VALUES (TmpId, l.A_Code, l.K_Code, l.K_Desc, l.K_Qty1, l.K_Qty2, l.Price, l.Takhfif, l.K_Profit, l.Tax, l.K_Duty,
                l.Hazineh, l.ctrl, 'F', l.K_Width, l.K_Height, l.K_Num, 0)
        RETURNING RowID INTO line;
        PERFORM dbo._DraftSubRowsToTmp(TmpId, line, l.A_Code, l.K_Code, l.SubRows);
    END LOOP;
    INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_SanadDesc, OU_Price)
    SELECT TmpId, o.OU_Id, o.OU_SanadDesc, o.OU_Price FROM dbo.D_Draft_OU o WHERE o.HDraft_ID = d.Id ORDER BY o.RowID;
END $$;

-- CDF_Draft;1: a draft into temporary document TmpId: D_Kind "0" a kept temporary invoice,
-- "4" a cancelled invoice (D_Type the invoice kind: "1" sale, "0" purchase, "2" sales
-- return, "3" purchase return), "1" a proforma (D_Type "1" sale, "0" purchase), "2" a
-- sales order (any type). F_Kind the kind of the invoice filled ('fo', 'kh', 'bfo', 'bkh'),
-- whose "new" right is asked; without it the kind the draft names (a proforma's and an
-- order's: its own side). The header's fields (descriptions, overall discount, freight,
-- due date, references, hand-over names, marketer and messenger), the goods lines with
-- their sub-rows and the additions and deductions are copied; award lines are rebuilt by
-- the form. A sales order once converted into an invoice is not taken again; proformas
-- stay reusable. Result: 1 copied; -1 no such draft; -2 a draft without lines; -3 / -4 as
-- dbo._TmpTakesCopy; -5 an unknown kind, or the copy failed (nothing written); -6 a sales
-- order already converted.
CREATE OR REPLACE FUNCTION dbo.CDF_Draft(TmpId integer DEFAULT NULL, NuDraft integer DEFAULT NULL,
                                         D_Kind text DEFAULT NULL, D_Type text DEFAULT NULL, F_Kind text DEFAULT NULL,
                                         OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind smallint := CASE WHEN btrim(coalesce(D_Kind, '')) ~ '^[0-9]$' THEN btrim(D_Kind)::smallint END;
    dtype smallint := CASE WHEN btrim(coalesce(D_Type, '')) ~ '^[0-9]$' THEN btrim(D_Type)::smallint END;
    right_ text;
    d dbo.H_Draft%ROWTYPE;
    r integer;
BEGIN
    right_ := coalesce(dbo._InvoiceNewRight(F_Kind),
                       CASE WHEN F_Kind IS NULL THEN
                           CASE WHEN kind IN (0, 4) THEN CASE dtype WHEN 1 THEN '101001' WHEN 0 THEN '101101'
                                                                    WHEN 2 THEN '101201' WHEN 3 THEN '101301' END
                                WHEN kind = 1 THEN CASE dtype WHEN 1 THEN '101001' WHEN 0 THEN '101101' END
                                WHEN kind = 2 THEN '101001' END
                       END);
    IF right_ IS NULL OR kind NOT IN (0, 1, 2, 4) OR (kind <> 2 AND dtype IS NULL) THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(right_);
    r := dbo._TmpTakesCopy(TmpId);
    IF r IS NOT NULL THEN
        return_value := r;
        RETURN;
    END IF;
    -- The draft is locked for the copy, so that an order being converted meanwhile is seen
    -- converted.
    SELECT * INTO d FROM dbo.H_Draft x
    WHERE x.D_Kind = kind AND x.NuDraft = CDF_Draft.NuDraft AND (kind = 2 OR x.D_Type = dtype)
    ORDER BY x.Id LIMIT 1
    FOR SHARE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF kind = 2 AND d.NextStatusKind IS NOT NULL THEN
        return_value := -6;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.D_Draft x WHERE x.Id = d.Id) THEN
        return_value := -2;
        RETURN;
    END IF;
    BEGIN
        PERFORM dbo._DraftToTmp(d.Id, TmpId, right_);
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            return_value := -5;
            RETURN;
    END;
    return_value := 1;
END $$;

-- createtmpFromFactor;1: issued invoice NuFactor of kind SourceKind into a new temporary
-- invoice of kind DestKind (0 purchase, 1 sale, 2 purchase return, 3 sales return), whose
-- id comes back in TmpFactorID: the goods lines as the invoice has them (quantities,
-- prices, discounts, tax, descriptions) with the model, colour, batch and serial rows of
-- its warehouse document; award lines are left to the form, which computes them anew.
-- Result: 10 copied; -1 no such invoice; -5 an unknown kind, or the copy failed (nothing
-- written).
CREATE OR REPLACE FUNCTION dbo.createtmpFromFactor(NuFactor integer DEFAULT NULL, SourceKind integer DEFAULT NULL,
                                                   DestKind integer DEFAULT NULL, INOUT TmpFactorID integer DEFAULT NULL,
                                                   OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    src constant text := CASE SourceKind WHEN 0 THEN 'kh' WHEN 1 THEN 'fo' WHEN 2 THEN 'bkh' WHEN 3 THEN 'bfo' END;
    dst constant text := CASE DestKind WHEN 0 THEN 'kh' WHEN 1 THEN 'fo' WHEN 2 THEN 'bkh' WHEN 3 THEN 'bfo' END;
    ghabz integer;
    tmp integer;
BEGIN
    TmpFactorID := NULL;
    IF src IS NULL OR dst IS NULL THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(dbo._InvoiceNewRight(dst));
    EXECUTE format('SELECT Id_Ghabz FROM dbo.%I WHERE %I = $1', 'h_' || src, 'nu' || src) INTO ghabz USING NuFactor;
    IF ghabz IS NULL THEN
        return_value := -1;
        RETURN;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHFactor DEFAULT VALUES RETURNING Id INTO tmp;
        PERFORM dbo._GhabzToTmp(ghabz, tmp);
        EXECUTE format(
            'UPDATE dbo.TmpDFactor t SET Price = d.%1$I, Takhfif = d.Price_Takhfif, K_Tax = d.K_Tax, K_Duty = d.K_Duty, '
            '  K_Desc = d.K_Desc, K_Kind = d.K_Kind, K_Weight = coalesce(d.K_Weight, 0), Src_Move_ID = NULL '
            'FROM dbo.Stock_Move m JOIN dbo.%2$I d ON d.RowID = m.RowID '
            'WHERE t.Id = $1 AND m.Move_ID = t.Src_Move_ID', 'price_' || src, 'd_' || src)
        USING tmp;
        DELETE FROM dbo.TmpDFactor t WHERE t.Id = tmp AND (t.K_Kind <> 'F' OR t.Src_Move_ID IS NOT NULL);
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            return_value := -5;
            RETURN;
    END;
    TmpFactorID := tmp;
    return_value := 10;
END $$;

-- The issue of an invoice on a stored note not yet invoiced (dbo._IssueInvoice's On_Ghabz),
-- each asking for its kind's right to make an invoice: results as the kind's plain issue,
-- -10 also for a note that is not there or already invoiced (or none named), -18 … -23 the
-- refusals of the note's correction (dbo._InvoiceOnNoteCodes).
CREATE OR REPLACE FUNCTION dbo._IssueInvoiceOnNote(Kind text, TmpId integer, Number integer, Party text, NuSanad integer,
                                                   Note integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight(dbo._InvoiceNewRight(Kind));
    IF Note IS NULL THEN
        RETURN -10;
    END IF;
    RETURN (dbo._IssueInvoice(upper(Kind), TmpId, Number, Party, NuSanad, On_Ghabz => Note)).Status;
END $$;

CREATE OR REPLACE FUNCTION dbo.Sodore_F_FO_OnHavaleh(TmpId integer DEFAULT NULL, NuFO integer DEFAULT NULL,
                                                     Debit_Acc text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                                     Nu_Havaleh integer DEFAULT NULL, OUT return_value integer)
LANGUAGE sql AS $$ SELECT dbo._IssueInvoiceOnNote('fo', TmpId, NuFO, Debit_Acc, NuSanad, Nu_Havaleh) $$;

CREATE OR REPLACE FUNCTION dbo.Sodore_F_KH_OnResid(TmpId integer DEFAULT NULL, NuKH integer DEFAULT NULL,
                                                   Credit_Acc text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                                   Nu_Resid integer DEFAULT NULL, OUT return_value integer)
LANGUAGE sql AS $$ SELECT dbo._IssueInvoiceOnNote('kh', TmpId, NuKH, Credit_Acc, NuSanad, Nu_Resid) $$;

CREATE OR REPLACE FUNCTION dbo.Sodore_F_BFO_OnResid(TmpId integer DEFAULT NULL, NuBFO integer DEFAULT NULL,
                                                    Credit_Acc text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                                    Nu_Resid integer DEFAULT NULL, OUT return_value integer)
LANGUAGE sql AS $$ SELECT dbo._IssueInvoiceOnNote('bfo', TmpId, NuBFO, Credit_Acc, NuSanad, Nu_Resid) $$;

CREATE OR REPLACE FUNCTION dbo.Sodore_F_BKH_On_Havaleh(TmpId integer DEFAULT NULL, NuBKH integer DEFAULT NULL,
                                                       Debit_Acc text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                                       Nu_Havaleh integer DEFAULT NULL, OUT return_value integer)
LANGUAGE sql AS $$ SELECT dbo._IssueInvoiceOnNote('bkh', TmpId, NuBKH, Debit_Acc, NuSanad, Nu_Havaleh) $$;

-- CreateNewDraftFromLessKala;1: the goods of temporary invoice TmpId that are short in stock
-- (dbo.Less_Mojodi) split off into a new sales order (D_Kind 2, D_Type 0) of the party
-- D_TarafAccCode, at the lines' prices: each short quantity leaves the temporary invoice
-- (its last lines first; a line left without quantity goes with its sub-rows), so that the
-- invoice keeps what the stock covers. SourceID and SourceKind name what the order follows
-- (1 a sales order loaded into the invoice, 2 an invoice being issued), in its note. The
-- sales order's right is asked; D_Kind and D_Type must be "2" and "0". Result: 1 with NuDraft and IdDraft; -5 nothing short, no
-- party, or no such temporary invoice (nothing written).
CREATE OR REPLACE FUNCTION dbo.CreateNewDraftFromLessKala(TmpId integer DEFAULT NULL, SourceID integer DEFAULT NULL,
                                                          SourceKind integer DEFAULT NULL, D_Kind text DEFAULT '2',
                                                          D_Type text DEFAULT '0', D_TarafAccCode text DEFAULT NULL,
                                                          INOUT NuDraft integer DEFAULT NULL, INOUT IdDraft integer DEFAULT NULL,
                                                          OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    party constant text := nullif(btrim(coalesce(D_TarafAccCode, '')), '');
    s record;
    l record;
    left_ numeric;
    draft integer;
    number integer;
BEGIN
    PERFORM dbo.RequireRight('10160301');
    NuDraft := NULL;
    IdDraft := NULL;
    IF party IS NULL OR btrim(coalesce(D_Kind, '')) <> '2' OR btrim(coalesce(D_Type, '')) <> '0'
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = TmpId) THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM 1 FROM dbo.TmpHFactor h WHERE h.Id = TmpId FOR UPDATE;
    IF NOT EXISTS (SELECT 1 FROM dbo.Less_Mojodi(TmpId) x WHERE x.Less > 0) THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('dbo.H_Draft'), 2);
    SELECT greatest(coalesce(max(x.NuDraft), 0), 0) + 1 INTO number FROM dbo.H_Draft x WHERE x.D_Kind = 2;
    INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Tarikh_Draft, Draft_ShDate, Draftt_AccCode, Note, User_id, Exporter)
    VALUES (2, 0, number, localtimestamp, dbo.pdate(localtimestamp), party,
            CASE SourceKind WHEN 1 THEN 'کسري سفارش شماره ' WHEN 2 THEN 'کسري فاکتور شماره ' ELSE 'کسري ' END
                || coalesce(SourceID::text, ''),
            dbo.QX_SessionUserCode(), 'APP')
    RETURNING Id INTO draft;
    FOR s IN SELECT x.A_Code, x.K_Code, x.Less FROM dbo.Less_Mojodi(TmpId) x WHERE x.Less > 0 ORDER BY x.A_Code, x.K_Code LOOP
        left_ := s.Less;
        INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, R_Unit1_2, Price)
        SELECT draft, s.A_Code, s.K_Code, s.Less, coalesce(k.K_NuInBox, 0),
               coalesce((SELECT d.Price FROM dbo.TmpDFactor d WHERE d.Id = TmpId AND d.A_Code = s.A_Code AND d.K_Code = s.K_Code
                         AND d.K_Kind = 'F' ORDER BY d.RowID DESC LIMIT 1), 0)
        FROM dbo.KalaId k WHERE k.K_Code = s.K_Code;
        FOR l IN SELECT d.RowID, d.K_Qty1 FROM dbo.TmpDFactor d
                 WHERE d.Id = TmpId AND d.A_Code = s.A_Code AND d.K_Code = s.K_Code AND d.K_Kind = 'F'
                 ORDER BY d.RowID DESC LOOP
            EXIT WHEN left_ <= 0;
            IF l.K_Qty1 <= left_ THEN
                DELETE FROM dbo.TmpDFactor d WHERE d.RowID = l.RowID;
                left_ := left_ - l.K_Qty1;
            ELSE
                UPDATE dbo.TmpDFactor d SET K_Qty1 = d.K_Qty1 - left_ WHERE d.RowID = l.RowID;
                left_ := 0;
            END IF;
        END LOOP;
    END LOOP;
    UPDATE dbo.H_Draft h
    SET Items = (SELECT count(*) FROM dbo.D_Draft d WHERE d.Id = draft),
        Sum_Price = (SELECT coalesce(sum(d.Sum_Price), 0) FROM dbo.D_Draft d WHERE d.Id = draft),
        Tot_Price = (SELECT coalesce(sum(d.Sum_Price), 0) FROM dbo.D_Draft d WHERE d.Id = draft)
    WHERE h.Id = draft;
    NuDraft := number;
    IdDraft := draft;
    return_value := 1;
END $$;
