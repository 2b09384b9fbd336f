-- Fiscal-year database: consumption, waste and shortage documents (H_FZ, D_FZ; Fz_Kind 1
-- internal consumption, 2 waste, 3 goods found missing). Issuing one takes its goods out
-- of their warehouses at cost: a dispatch note of GH_Kind 41 (pool V, movement kind
-- FZ1/FZ2/FZ3, Doc_Kind 'FZ' with the document's id and number) through the ledger's
-- writer, each line's unit cost frozen at the costing engine's cost at the document's date
-- (the price a screen showed is only a display), and one voucher under the document's link
-- (DocKind 'FZ'): Dr the expense account (the one chosen, else the kind's default of
-- AutoHesab) with the cost centre / Cr the kind's contra goods account. Correcting writes
-- the document, its dispatch note and its articles anew under the same link and voucher;
-- voiding deletes all three. A refusal anywhere leaves nothing written (dbo._Refuse rolls
-- the working block back). Frozen prices are never rewritten: a date change moves the
-- dispatch note and keeps the prices and the voucher as they are.
--
-- Rights (the kind's entry: consumption 1108, waste 1109, shortage 1107): 01 issue, 02
-- correct (also the copy for a correction and the note), 03 void, 05 change the date.

-- What differs between the kinds.
CREATE OR REPLACE FUNCTION dbo._FzKind(Kind_Fz integer, OUT Rights text, OUT Expense text, OUT Contra text,
                                       OUT Word text)
LANGUAGE sql IMMUTABLE AS $$
    SELECT x.r, x.e, x.c, x.w
    FROM (VALUES (1, '1108', 'Acc_KMasraf_Hazineh', 'Acc_Hesabe_Masraf', 'فاکتور مصرف'),
                 (2, '1109', 'Acc_Zayeat_Hazineh', 'Acc_Hesabe_Zayeat', 'فاکتور ضایعات'),
                 (3, '1107', 'Acc_KMafghod_Hazineh', 'Acc_Hesabe_Mafghod', 'فاکتور کسری')) x (k, r, e, c, w)
    WHERE x.k = _FzKind.Kind_Fz
$$;

-- The dispatch notes of these documents.
CREATE OR REPLACE FUNCTION dbo.FzGhabzKind()
RETURNS smallint
LANGUAGE sql IMMUTABLE AS $$ SELECT 41::smallint $$;

-- A posting account of AutoHesab by its column's name, NULL when not set.
CREATE OR REPLACE FUNCTION dbo._FzAutoAccount(Col text)
RETURNS text
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    v text;
BEGIN
    EXECUTE format('SELECT nullif(btrim(h.%I), '''') FROM dbo.AutoHesab h ORDER BY h.R_ID LIMIT 1', lower(Col)) INTO v;
    RETURN v;
END $$;

-- Prices the lines of temporary document TmpId that have no frozen price yet (all of them,
-- or, with Only_New, those not copied from a stored document) at the costing engine's cost
-- at DocDate: one unit per goods item, the value of all its lines' quantity over that
-- quantity, to whole rials. False when a line is left without value.
CREATE OR REPLACE FUNCTION dbo._FzPrice(TmpId integer, DocDate timestamp, Only_New boolean)
RETURNS boolean
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.TmpDFactor d SET Price = u.unit
    FROM (SELECT g.K_Code, round(dbo.usp_SK_Arzesh(g.K_Code, g.q, DocDate) / g.q, 0) AS unit
          FROM (SELECT t.K_Code, sum(t.K_Qty1) AS q FROM dbo.TmpDFactor t
                WHERE t.Id = _FzPrice.TmpId AND (NOT Only_New OR t.Src_Move_ID IS NULL) AND t.K_Qty1 > 0
                GROUP BY t.K_Code) g) u
    WHERE d.Id = _FzPrice.TmpId AND d.K_Code = u.K_Code AND (NOT Only_New OR d.Src_Move_ID IS NULL);
    RETURN NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor t WHERE t.Id = _FzPrice.TmpId AND (t.K_Qty1 <= 0 OR t.Price <= 0));
END $$;

-- The document's lines as its dispatch note holds them (a line's RowID is its ledger
-- row's), at the price the row carries; the header's total follows.
CREATE OR REPLACE FUNCTION dbo._FzLines(Id_FZ integer, Id_Ghabz integer)
RETURNS void
LANGUAGE sql AS $$
    DELETE FROM dbo.D_FZ d WHERE d.Id_FZ = _FzLines.Id_FZ;
    INSERT INTO dbo.D_FZ (RowID, Id_FZ, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price_Vahed, Sum_Price, K_Height,
                          K_Width, K_Num)
    SELECT m.RowID, _FzLines.Id_FZ, m.A_Code, m.K_Code, m.K_Qty1, coalesce(m.K_Qty2, 0), coalesce(k.R_Unit1_2, 0),
           m.Unit_Price, round(m.K_Qty1 * m.Unit_Price, 4), coalesce(m.K_Height, 0), coalesce(m.K_Width, 0),
           coalesce(m.K_Num, 0)
    FROM dbo.Stock_Move m JOIN dbo.KalaId k ON k.K_Code = m.K_Code
    WHERE m.Id_Ghabz = _FzLines.Id_Ghabz
    ORDER BY m.Move_ID;
    UPDATE dbo.H_FZ h SET SumPrice = coalesce((SELECT sum(d.Sum_Price) FROM dbo.D_FZ d WHERE d.Id_FZ = h.Id_FZ), 0)
    WHERE h.Id_FZ = _FzLines.Id_FZ;
$$;

-- Posts the document's articles under its link into the voucher NuSanad chooses (the
-- resolver's rule): Dr Expense with the cost centre / Cr Contra, each the document's
-- total. Refuses with Bad_Voucher for a voucher the resolver refuses, with Bad_Expense or
-- Bad_Contra for an account that takes no articles. The voucher's M_Num.
CREATE OR REPLACE FUNCTION dbo._FzPost(Id_FZ integer, Link bigint, NuSanad integer, Expense text, Contra text,
                                       Bad_Voucher integer, Bad_Expense integer, Bad_Contra integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h record;
    p record;
    note text;
BEGIN
    SELECT x.NuFZ, x.Fz_Kind, x.FZ_Date, x.ExC_Code, x.SumPrice INTO h FROM dbo.H_FZ x WHERE x.Id_FZ = _FzPost.Id_FZ;
    note := (dbo._FzKind(h.Fz_Kind)).Word || ' شماره ' || h.NuFZ;
    SELECT * INTO p FROM dbo._PostArticles(Link, NuSanad, h.FZ_Date, ARRAY[
        ROW(Expense, 0, h.SumPrice, note, h.ExC_Code, 'expense')::dbo.PostLine,
        ROW(Contra, 1, h.SumPrice, note, NULL, 'contra')::dbo.PostLine]);
    IF p.Status IN (-1, -2) THEN
        PERFORM dbo._Refuse(Bad_Voucher);
    ELSIF p.Status <> 1 THEN
        PERFORM dbo._Refuse(CASE WHEN p.BadRole = 'contra' THEN Bad_Contra ELSE Bad_Expense END);
    END IF;
    UPDATE dbo.H_FZ x SET S_A_Num = p.A_Num, IdLinkNumber = Link WHERE x.Id_FZ = _FzPost.Id_FZ;
    RETURN p.M_Num;
END $$;

-- Locks the goods' stock rows and the goods items of temporary document TmpId in the
-- writers' one order, so that the prices read before the writer stand until it writes.
CREATE OR REPLACE FUNCTION dbo._FzLockGoods(TmpId integer)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM 1 FROM dbo.Inventory i
    WHERE (i.A_Code, i.K_Code) IN (SELECT d.A_Code, d.K_Code FROM dbo.TmpDFactor d WHERE d.Id = _FzLockGoods.TmpId)
    ORDER BY i.A_Code, i.K_Code FOR NO KEY UPDATE;
    PERFORM 1 FROM dbo.KalaId k
    WHERE k.K_Code IN (SELECT d.K_Code FROM dbo.TmpDFactor d WHERE d.Id = _FzLockGoods.TmpId)
    ORDER BY k.K_Code FOR NO KEY UPDATE;
END $$;

-- Issues temporary document TmpId as the document of kind Kind_Fz numbered NuFz. The
-- expense account: Acc (chosen on the screen) or the kind's default; ExpenseCenter the
-- cost centre of the expense article or NULL; NuSanad the voucher (0: the company's rule;
-- n: voucher n). The temporary header gives the date, the note and the recorder's name
-- (Trans_Name); the dispatch note takes the next number of the one series of receipts
-- and dispatch notes (out in NuGhabz) and the account's name as its receiver. The
-- temporary document is consumed.
-- return_value: the voucher's number (above 0) when issued, or, with nothing written:
--   -1 the number is taken (by any kind)    -2 no such temporary document
--   -3 it has no line                        -4 goods short
--   -5 no expense account (or one that takes no articles)
--   -6 a model short       -7 models or colours do not add up to their line
--   -8 a colour short      -10 anything else (a number not above 0, no date or one outside
--                              the fiscal year, an unknown cost centre, goods the
--                              warehouse does not hold)
--   -11 the kind's contra account not set (or it takes no articles)
--   -12 a line without value (no cost at the date)
--   -14 batches do not add up                -15 a batch short
--   -16 the dispatch note's number was taken meanwhile
--   -17 the voucher named does not exist or is final
--   -18 serials do not add up (or one twice) -19 a serial short (not in the warehouse)
CREATE OR REPLACE FUNCTION dbo._FzIssue(Kind_Fz integer, Acc text, ExpenseCenter text, TmpId integer, NuFz integer,
                                        NuSanad integer, OUT NuGhabz integer, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    codes  constant jsonb := '{"count_M": -7, "count_C": -7, "count_E": -14, "count_S": -18, "serial_known": -18,
                               "serial_out": -19, "short_K": -4, "short_M": -6, "short_C": -8, "short_E": -15,
                               "short_S": -19, "no_inventory": -10}';
    kind   record;
    h      record;
    expense text;
    contra text;
    centre text := nullif(btrim(coalesce(ExpenseCenter, '')), '');
    fz     integer;
    ng     integer;
    ghabz  integer;
    link   bigint;
    msg    text;
    con    text;
BEGIN
    NuGhabz := 0;
    SELECT * INTO kind FROM dbo._FzKind(Kind_Fz);
    IF kind.Rights IS NULL THEN
        RAISE EXCEPTION 'unknown kind of consumption document: %', Kind_Fz USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(kind.Rights || '01');
    SELECT * INTO h FROM dbo.TmpHFactor t WHERE t.Id = _FzIssue.TmpId FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -2;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = _FzIssue.TmpId) THEN
        return_value := -3;
        RETURN;
    END IF;
    IF NuFz IS NULL OR NuFz <= 0 OR dbo._DocDateRefused(h.Tarikh_faktor)
       OR EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = _FzIssue.TmpId AND (d.K_Kind <> 'F' OR d.A_Code IS NULL))
       OR (centre IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dbo.ExpenseCenter c WHERE c.ExC_Code = centre)) THEN
        return_value := -10;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.H_FZ x WHERE x.NuFZ = _FzIssue.NuFz) THEN
        return_value := -1;
        RETURN;
    END IF;
    expense := coalesce(nullif(btrim(coalesce(Acc, '')), ''), dbo._FzAutoAccount(kind.Expense));
    IF expense IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = expense) THEN
        return_value := -5;
        RETURN;
    END IF;
    contra := dbo._FzAutoAccount(kind.Contra);
    IF contra IS NULL THEN
        return_value := -11;
        RETURN;
    END IF;
    PERFORM dbo._FzLockGoods(TmpId);
    BEGIN
        IF NOT dbo._FzPrice(TmpId, h.Tarikh_faktor, false) THEN
            PERFORM dbo._Refuse(-12);
        END IF;
        INSERT INTO dbo.H_FZ (NuFZ, Fz_Kind, FZ_Date, FZ_ShDate, Acc_Hazineh, ExC_Code, Note, User_Code)
        VALUES (NuFz, Kind_Fz, h.Tarikh_faktor, dbo.pdate(h.Tarikh_faktor::date), expense, centre, h.Note,
                dbo.QX_SessionUserCode())
        RETURNING Id_FZ INTO fz;
        -- The dispatch note is written under a number of this session's own and numbered
        -- in the series last, after the articles (dbo._NumberGhabz).
        ghabz := dbo._StockIssue(TempId => TmpId, Type_ghabz => 1::smallint, GH_Kind => dbo.FzGhabzKind(),
                                 NuGhabz => dbo._ProvisionalGhabzNumber(), Pool => 'V', Move_Kind => 'FZ' || Kind_Fz, Codes => codes,
                                 Note => h.Note, SenderName => left(nullif(btrim(h.Trans_Name), ''), 100),
                                 ReceiverName => (SELECT left(btrim(a.Acc_Name), 100) FROM dbo.Accounting_Code a
                                                  WHERE a.Acc_Code = expense),
                                 User_Code => dbo.QX_SessionUserCode(), Doc_Kind => 'FZ', Doc_Id => fz, Doc_No => NuFz);
        IF ghabz IS NULL OR ghabz <= 0 THEN
            PERFORM dbo._Refuse(coalesce(ghabz, -10));
        END IF;
        PERFORM dbo._FzLines(fz, ghabz);
        link := dbo._NewLink('FZ', fz, NuFz::text, dbo.pdate(h.Tarikh_faktor::date), h.Note);
        return_value := dbo._FzPost(fz, link, coalesce(NuSanad, 0), expense, contra, -17, -5, -11);
        DELETE FROM dbo.TmpHFactor t WHERE t.Id = _FzIssue.TmpId;
        ng := dbo._NumberGhabz(ghabz);
        UPDATE dbo.H_FZ x SET Id_Ghabz = ghabz, Nu_Havaleh = ng WHERE x.Id_FZ = fz;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            return_value := msg::integer;
            RETURN;
        WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS con = CONSTRAINT_NAME;
            return_value := CASE lower(con) WHEN 'ix_h_fz' THEN -1 WHEN 'ix_h_ghabz' THEN -16 ELSE -10 END;
            RETURN;
    END;
    NuGhabz := ng;
END $$;

CREATE OR REPLACE FUNCTION dbo.Sodore_Fz_Masraf(Acc_Haz_MAsraf text, ExpenseCenter text, TmpId integer, NuFz integer,
                                                NuSanad integer DEFAULT 0, INOUT NuGhabz integer DEFAULT 0,
                                                OUT return_value integer)
LANGUAGE sql AS $$
    SELECT x.NuGhabz, x.return_value FROM dbo._FzIssue(1, Acc_Haz_MAsraf, ExpenseCenter, TmpId, NuFz, NuSanad) x
$$;

CREATE OR REPLACE FUNCTION dbo.Sodore_Fz_Zayeat(Acc_Haz_Zayeat text, ExpenseCenter text, TmpId integer, NuFz integer,
                                                NuSanad integer DEFAULT 0, INOUT NuGhabz integer DEFAULT 0,
                                                OUT return_value integer)
LANGUAGE sql AS $$
    SELECT x.NuGhabz, x.return_value FROM dbo._FzIssue(2, Acc_Haz_Zayeat, ExpenseCenter, TmpId, NuFz, NuSanad) x
$$;

CREATE OR REPLACE FUNCTION dbo.Sodore_Fz_Mafghod(Acc_Haz_Mafghod text, ExpenseCenter text, TmpId integer, NuFz integer,
                                                 NuSanad integer DEFAULT 0, INOUT NuGhabz integer DEFAULT 0,
                                                 OUT return_value integer)
LANGUAGE sql AS $$
    SELECT x.NuGhabz, x.return_value FROM dbo._FzIssue(3, Acc_Haz_Mafghod, ExpenseCenter, TmpId, NuFz, NuSanad) x
$$;

-- Checks the kind's right (Action: 02 correct, 03 void, 05 change the date) and locks the
-- document of the kind and number: the row, or NULL when there is none.
CREATE OR REPLACE FUNCTION dbo._RequireFzDocument(NuFz integer, Kind_Fz integer, Action text)
RETURNS dbo.H_FZ
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r text := (dbo._FzKind(Kind_Fz)).Rights;
    h dbo.H_FZ;
BEGIN
    IF r IS NULL THEN
        RAISE EXCEPTION 'unknown kind of consumption document: %', Kind_Fz USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(r || Action);
    SELECT * INTO h FROM dbo.H_FZ x WHERE x.NuFZ = _RequireFzDocument.NuFz AND x.Fz_Kind = _RequireFzDocument.Kind_Fz FOR UPDATE;
    RETURN h;
END $$;

-- Whether the document's voucher is final (a document without a voucher has none).
CREATE OR REPLACE FUNCTION dbo._FzVoucherFinal(S_A_Num integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.HeadS v WHERE v.A_Num = _FzVoucherFinal.S_A_Num AND coalesce(v.Fiexd, true))
$$;

-- Create_View_FZ;1: copies the document of the kind and number into a new temporary
-- document for its correction: the date, note, recorder, cost centre and number into the
-- header, each line with its model, colour, batch and serial rows (dbo._GhabzToTmp) at the
-- unit cost frozen in D_FZ. The copy's id, or -1 no such document, -2 it has no line, -5
-- a row the temporary tables refuse (nothing is left of the copy then). Right: the kind's
-- correction.
CREATE OR REPLACE FUNCTION dbo.Create_View_FZ(NuFZ integer, Kind_Fz integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r text := (dbo._FzKind(Kind_Fz)).Rights;
    h record;
    tmp integer;
BEGIN
    IF r IS NULL THEN
        RAISE EXCEPTION 'unknown kind of consumption document: %', Kind_Fz USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(r || '02');
    SELECT x.*, g.SenderName, g.ReceiverName INTO h
    FROM dbo.H_FZ x LEFT JOIN dbo.H_Ghabz g ON g.Id_Ghabz = x.Id_Ghabz
    WHERE x.NuFZ = Create_View_FZ.NuFZ AND x.Fz_Kind = Create_View_FZ.Kind_Fz;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF h.Id_Ghabz IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Id_Ghabz = h.Id_Ghabz) THEN
        RETURN -2;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHFactor (Tarikh_faktor, Note, Trans_Name, Recive_Name, ExC_Code, NuFactor, NuGhabz)
        VALUES (h.FZ_Date, h.Note, h.SenderName, h.ReceiverName, h.ExC_Code, h.NuFZ, h.Nu_Havaleh)
        RETURNING Id INTO tmp;
        PERFORM dbo._GhabzToTmp(h.Id_Ghabz, tmp);
        UPDATE dbo.TmpDFactor t SET Price = d.Price_Vahed
        FROM dbo.Stock_Move m JOIN dbo.D_FZ d ON d.RowID = m.RowID
        WHERE t.Id = tmp AND m.Move_ID = t.Src_Move_ID AND d.Id_FZ = h.Id_FZ;
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            RETURN -5;
    END;
    RETURN tmp;
END $$;

-- Correction_F_FZ;1: writes temporary document TmpId (the copy Create_View_FZ made, as the
-- screen changed it) back as the document of kind Kind_Fz numbered NuFz: its lines replace
-- the dispatch note's rows (the shortage check counting what the document took as
-- available), the lines copied keep their frozen unit cost and the new ones are priced at
-- the engine's cost at the document's date, the expense account Acc_Haz_Factor (else the
-- document's), the cost centre, the note and the recorder are the copy's, and the
-- articles are written anew under the document's link into its own voucher. Nu_Sanad and
-- Nu_Havaleh are the screen's and not read: the document keeps its voucher and dispatch
-- note. The copy is spent. The voucher's number, or, with nothing written:
--   -1 no such document of the kind      -2 its voucher is final
--   -3 the copy has no line              -4 no expense account (or one that takes no articles)
--   -7 models or colours do not add up   -10 anything else (an unknown cost centre, goods the
--                                            warehouse does not hold)
--   -11 the kind's contra account not set
--   -12 goods, -13 a model, -14 a colour, -17 a batch, -21 a serial would go short
--   -15 a line without quantity or value -18 batches do not add up
--   -22 serials do not add up
-- Right: the kind's correction.
CREATE OR REPLACE FUNCTION dbo.Correction_F_FZ(TmpId integer, NuFz integer, Nu_Sanad integer, Nu_Havaleh integer,
                                               Acc_Haz_Factor text, ExpenseCenter text, Kind_Fz integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    codes  constant jsonb := '{"count_M": -7, "count_C": -7, "count_E": -18, "count_S": -22, "serial_known": -22,
                               "serial_out": -21, "short_K": -12, "short_M": -13, "short_C": -14, "short_E": -17,
                               "short_S": -21, "no_inventory": -10, "gone": -1}';
    kind   record;
    h      dbo.H_FZ;
    t      record;
    expense text;
    contra text;
    centre text := nullif(btrim(coalesce(ExpenseCenter, '')), '');
    voucher integer;
    link   bigint;
    rc     integer;
    msg    text;
BEGIN
    h := dbo._RequireFzDocument(NuFz, Kind_Fz, '02');
    IF h.Id_FZ IS NULL THEN
        RETURN -1;
    END IF;
    IF dbo._FzVoucherFinal(h.S_A_Num) THEN
        RETURN -2;
    END IF;
    SELECT * INTO kind FROM dbo._FzKind(Kind_Fz);
    SELECT * INTO t FROM dbo.TmpHFactor x WHERE x.Id = Correction_F_FZ.TmpId FOR UPDATE;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = Correction_F_FZ.TmpId) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = Correction_F_FZ.TmpId AND (d.K_Qty1 <= 0 OR d.K_Kind <> 'F')) THEN
        RETURN -15;
    END IF;
    IF h.Id_Ghabz IS NULL
       OR EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = Correction_F_FZ.TmpId AND d.A_Code IS NULL)
       OR (centre IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dbo.ExpenseCenter c WHERE c.ExC_Code = centre)) THEN
        RETURN -10;
    END IF;
    expense := coalesce(nullif(btrim(coalesce(Acc_Haz_Factor, '')), ''), h.Acc_Hazineh, dbo._FzAutoAccount(kind.Expense));
    IF expense IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = expense) THEN
        RETURN -4;
    END IF;
    contra := dbo._FzAutoAccount(kind.Contra);
    IF contra IS NULL THEN
        RETURN -11;
    END IF;
    -- The voucher the document is in: its own, or, when it has none, as for a new document.
    voucher := CASE WHEN h.S_A_Num = -1 THEN -1
                    ELSE (SELECT v.M_Num FROM dbo.HeadS v WHERE v.A_Num = h.S_A_Num ORDER BY v.M_Num LIMIT 1) END;
    PERFORM dbo._FzLockGoods(TmpId);
    BEGIN
        IF NOT dbo._FzPrice(TmpId, h.FZ_Date, true) THEN
            PERFORM dbo._Refuse(-15);
        END IF;
        rc := dbo._StockCorrect(h.Id_Ghabz, TmpId, codes, Note => t.Note);
        IF rc IS NULL OR rc <= 0 THEN
            PERFORM dbo._Refuse(coalesce(rc, -10));
        END IF;
        UPDATE dbo.H_Ghabz g
        SET Note = t.Note, SenderName = left(nullif(btrim(t.Trans_Name), ''), 100),
            ReceiverName = (SELECT left(btrim(a.Acc_Name), 100) FROM dbo.Accounting_Code a WHERE a.Acc_Code = expense)
        WHERE g.Id_Ghabz = h.Id_Ghabz;
        UPDATE dbo.H_FZ x SET Acc_Hazineh = expense, ExC_Code = centre, Note = t.Note WHERE x.Id_FZ = h.Id_FZ;
        PERFORM dbo._FzLines(h.Id_FZ, h.Id_Ghabz);
        link := h.IdLinkNumber;
        IF link IS NULL THEN
            link := dbo._NewLink('FZ', h.Id_FZ, h.NuFZ::text, h.FZ_ShDate, t.Note);
        ELSIF dbo._Unpost(link) <> 1 THEN
            PERFORM dbo._Refuse(-2);
        END IF;
        rc := dbo._FzPost(h.Id_FZ, link, voucher, expense, contra, -10, -4, -11);
        DELETE FROM dbo.TmpHFactor x WHERE x.Id = Correction_F_FZ.TmpId;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN rc;
END $$;

-- Del_F_Fz;1: voids the document of kind Kind_Fz numbered NuFz: its dispatch note leaves
-- the ledger (its goods come back), its articles leave its voucher and its link and lines
-- go. 1 voided, or, with nothing changed: -1 no such document of the kind, -2 its voucher
-- is final, -5 anything the ledger refuses (a serial of it that is in a warehouse again).
-- Right: the kind's voiding.
CREATE OR REPLACE FUNCTION dbo.Del_F_Fz(NuFz integer, Kind_Fz integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h   dbo.H_FZ;
    rc  integer;
    msg text;
BEGIN
    h := dbo._RequireFzDocument(NuFz, Kind_Fz, '03');
    IF h.Id_FZ IS NULL THEN
        RETURN -1;
    END IF;
    IF dbo._FzVoucherFinal(h.S_A_Num) THEN
        RETURN -2;
    END IF;
    BEGIN
        DELETE FROM dbo.H_FZ x WHERE x.Id_FZ = h.Id_FZ;
        IF h.Id_Ghabz IS NOT NULL THEN
            rc := dbo._StockDelete(h.Id_Ghabz,
                                   '{"count_M": -5, "count_C": -5, "count_E": -5, "count_S": -5, "serial_known": -5,
                                     "serial_out": -5, "short_K": -5, "short_M": -5, "short_C": -5, "short_E": -5,
                                     "short_S": -5, "no_inventory": -5, "gone": -5}'::jsonb);
            IF rc IS NULL OR rc <> 1 THEN
                PERFORM dbo._Refuse(CASE WHEN rc < 0 THEN rc ELSE -5 END);
            END IF;
        END IF;
        IF h.IdLinkNumber IS NOT NULL THEN
            IF dbo._Unpost(h.IdLinkNumber) <> 1 THEN
                PERFORM dbo._Refuse(-2);
            END IF;
            DELETE FROM dbo.LinkNumber l WHERE l.LinkId = h.IdLinkNumber;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN 1;
END $$;

-- Change_FZ_Date: moves the document of kind Kind_Fz numbered NuFz and its dispatch note to
-- FZ_Date. The dispatch note is written anew at the new date (its goods checked for stock
-- there, on the timeline from the earlier of the two dates); the lines keep their frozen
-- unit cost and the voucher stays as it is, date included. 1 changed, or, with nothing
-- changed: -1 no such document of the kind, -12 stock would go short at the new date,
-- -10 anything else the ledger refuses. Right: the kind's date change.
CREATE OR REPLACE FUNCTION dbo.Change_FZ_Date(NuFz integer, Kind_Fz integer, FZ_Date timestamp)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h   dbo.H_FZ;
    tmp integer;
    rc  integer;
    msg text;
BEGIN
    h := dbo._RequireFzDocument(NuFz, Kind_Fz, '05');
    IF h.Id_FZ IS NULL THEN
        RETURN -1;
    END IF;
    IF dbo._DocDateRefused(FZ_Date) OR h.Id_Ghabz IS NULL THEN
        RETURN -10;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHFactor (Tarikh_faktor, Note) VALUES (Change_FZ_Date.FZ_Date, h.Note) RETURNING Id INTO tmp;
        PERFORM dbo._GhabzToTmp(h.Id_Ghabz, tmp);
        rc := dbo._StockCorrect(h.Id_Ghabz, tmp,
                                '{"count_M": -10, "count_C": -10, "count_E": -10, "count_S": -10, "serial_known": -10,
                                  "serial_out": -12, "short_K": -12, "short_M": -12, "short_C": -12, "short_E": -12,
                                  "short_S": -12, "no_inventory": -10, "gone": -1}'::jsonb,
                                GH_Date => Change_FZ_Date.FZ_Date);
        IF rc IS NULL OR rc <= 0 THEN
            PERFORM dbo._Refuse(coalesce(rc, -10));
        END IF;
        UPDATE dbo.H_FZ x SET FZ_Date = Change_FZ_Date.FZ_Date, FZ_ShDate = dbo.pdate(Change_FZ_Date.FZ_Date::date)
        WHERE x.Id_FZ = h.Id_FZ;
        PERFORM dbo._FzLines(h.Id_FZ, h.Id_Ghabz);
        DELETE FROM dbo.TmpHFactor x WHERE x.Id = tmp;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN 1;
END $$;

-- The screens write a document's note (the viewer's note button): the kind's correction
-- right.
CREATE OR REPLACE FUNCTION dbo.TS_H_FZ_Note()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight((dbo._FzKind(NEW.Fz_Kind)).Rights || '02');
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER TS_H_FZ_Note
    BEFORE UPDATE OF Note ON dbo.H_FZ
    FOR EACH ROW WHEN (OLD.Note IS DISTINCT FROM NEW.Note) EXECUTE FUNCTION dbo.TS_H_FZ_Note();
