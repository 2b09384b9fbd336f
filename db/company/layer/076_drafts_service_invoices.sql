-- Fiscal-year database: the service invoices. The temporary document (TmpH_FS with its
-- lines TmpD_FS, written by the entry screen, its sums kept here), its line writer, the
-- number proposal, the issue with its voucher and the receipt or payment taken after it.
-- FS_Kind "0" is a purchase, "1" a sale.

-- A line's gross amount: quantity times price, truncated to whole rials (a line written
-- without a quantity keeps the amount it was given).
CREATE OR REPLACE FUNCTION dbo._TmpD_FS_Line()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF NEW.Ks_Qty IS NOT NULL THEN
        NEW.Ks_SumPrice := trunc((NEW.Ks_Qty * NEW.Ks_Price)::numeric);
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS TmpD_FS_Line ON dbo.TmpD_FS;
CREATE TRIGGER TmpD_FS_Line BEFORE INSERT OR UPDATE OF Ks_Qty, Ks_Price, Ks_SumPrice ON dbo.TmpD_FS
    FOR EACH ROW EXECUTE FUNCTION dbo._TmpD_FS_Line();

-- The header's payable: gross less both discounts plus tax and duty.
CREATE OR REPLACE FUNCTION dbo._TmpH_FS_Total()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    NEW.FS_TotPrice := NEW.FS_SumPrice - NEW.FS_KTakhfif - NEW.FS_Takhfif + NEW.Fs_Sum_Tax;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS TmpH_FS_Total ON dbo.TmpH_FS;
CREATE TRIGGER TmpH_FS_Total BEFORE INSERT OR UPDATE ON dbo.TmpH_FS
    FOR EACH ROW EXECUTE FUNCTION dbo._TmpH_FS_Total();

-- The line sums of the headers whose lines a statement touched.
CREATE OR REPLACE FUNCTION dbo._TmpH_FS_Sums(ids integer[])
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.TmpH_FS h
    SET FS_Items = s.n, FS_SumPrice = s.p, FS_KTakhfif = s.t, Fs_Sum_Tax = s.x
    FROM (SELECT i.id, count(d.D_FS_RowId)::smallint AS n, coalesce(sum(d.Ks_SumPrice), 0) AS p,
                 coalesce(sum(d.Ks_Takhfif), 0) AS t, coalesce(sum(d.KS_Tax + d.KS_Duty), 0) AS x
          FROM unnest(ids) AS i(id) LEFT JOIN dbo.TmpD_FS d ON d.D_FS_Id = i.id
          GROUP BY i.id) s
    WHERE h.FS_Id = s.id
      AND (h.FS_Items, h.FS_SumPrice, h.FS_KTakhfif, h.Fs_Sum_Tax) IS DISTINCT FROM (s.n, s.p, s.t, s.x)
$$;
CREATE OR REPLACE FUNCTION dbo._TmpD_FS_Ins()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpH_FS_Sums(ARRAY(SELECT DISTINCT n.D_FS_Id FROM new_rows n));
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION dbo._TmpD_FS_Upd()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpH_FS_Sums(ARRAY(SELECT n.D_FS_Id FROM new_rows n UNION SELECT o.D_FS_Id FROM old_rows o));
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION dbo._TmpD_FS_Del()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpH_FS_Sums(ARRAY(SELECT DISTINCT o.D_FS_Id FROM old_rows o));
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS TmpD_FS_Ins ON dbo.TmpD_FS;
DROP TRIGGER IF EXISTS TmpD_FS_Upd ON dbo.TmpD_FS;
DROP TRIGGER IF EXISTS TmpD_FS_Del ON dbo.TmpD_FS;
CREATE TRIGGER TmpD_FS_Ins AFTER INSERT ON dbo.TmpD_FS REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpD_FS_Ins();
CREATE TRIGGER TmpD_FS_Upd AFTER UPDATE ON dbo.TmpD_FS REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpD_FS_Upd();
CREATE TRIGGER TmpD_FS_Del AFTER DELETE ON dbo.TmpD_FS REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpD_FS_Del();

-- N_TmpBillS_Record;1: a line of temporary service invoice D_FS_Id. 1 with Id_NIR its row
-- id; -1 not added (no such document or item, a negative amount). Runs as the caller.
CREATE OR REPLACE FUNCTION dbo.N_TmpBillS_Record(D_FS_Id integer DEFAULT NULL, Ks_Code text DEFAULT NULL,
                                                 Ks_Qty double precision DEFAULT NULL, Ks_Price numeric DEFAULT 0,
                                                 Ks_Takhfif numeric DEFAULT 0, Ks_Note text DEFAULT NULL,
                                                 Ks_Desc text DEFAULT NULL, Ks_Tax numeric DEFAULT 0,
                                                 Ks_Duty numeric DEFAULT 0, INOUT Id_NIR bigint DEFAULT 0,
                                                 OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpH_FS h WHERE h.FS_Id = D_FS_Id)
       OR NOT EXISTS (SELECT 1 FROM dbo.KalaS k WHERE k.Ks_Code = btrim(Ks_Code))
       OR coalesce(Ks_Qty, 0) < 0 OR coalesce(Ks_Price, 0) < 0 OR coalesce(Ks_Takhfif, 0) < 0
       OR coalesce(Ks_Tax, 0) < 0 OR coalesce(Ks_Duty, 0) < 0 THEN
        return_value := -1;
        RETURN;
    END IF;
    INSERT INTO dbo.TmpD_FS AS d (D_FS_Id, Ks_Code, Ks_Qty, Ks_Price, Ks_Takhfif, Ks_Note, Ks_Desc, KS_Tax, KS_Duty)
    VALUES (D_FS_Id, btrim(Ks_Code), coalesce(Ks_Qty, 0), coalesce(Ks_Price, 0), coalesce(Ks_Takhfif, 0),
            left(nullif(btrim(Ks_Note), ''), 100), nullif(btrim(Ks_Desc), ''), coalesce(Ks_Tax, 0), coalesce(Ks_Duty, 0))
    RETURNING d.D_FS_RowId INTO Id_NIR;
    return_value := 1;
END $$;

-- The next service invoice number of a kind ("0"/"1" or 0/1): the largest plus one, 1 for
-- the first.
CREATE OR REPLACE FUNCTION dbo.NextServiceInvoiceNumber(Kind text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(h.H_FS_Nu), 0) + 1 FROM dbo.H_FS h WHERE h.H_FS_Kind = btrim(Kind)
$$;

-- The voucher text of a service invoice: its kind's words, number and party.
CREATE OR REPLACE FUNCTION dbo._ServiceInvoiceNote(Kind text, Number integer, Party text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE Kind WHEN '1' THEN 'فاکتور فروش خدمات' ELSE 'فاکتور خريد خدمات' END
           || ' شماره ' || Number || coalesce(' - ' || (SELECT btrim(x.Acc_Name) FROM dbo.Accounting_Code x
                                                         WHERE x.Acc_Code = _ServiceInvoiceNote.Party), '')
$$;

-- The articles of temporary service invoice Doc (a sale or a purchase) against party account
-- PartyAcc, the purchase's item articles on cost centre Centre, noted Note: Status 1 with the
-- lines and the payable; -5 the kind's item heading unset, an item without its account or a
-- discount without its account; -10 the party, the cost centre, the tax or commission
-- accounts invalid, or a payable that differs from FS_TotPrice. The issue and the
-- correction post them.
CREATE OR REPLACE FUNCTION dbo._ServiceInvoiceArticles(Doc integer, ForSale boolean, PartyAcc text, Centre text, Note text,
                                                       OUT Status integer, OUT Lines dbo.PostLine[], OUT Payable numeric)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h         dbo.TmpH_FS%ROWTYPE;
    c         record;
    a         record;
    heading   text;
    disc_acc  text;
    tax_acc   text;
    l         record;
    item_acc  text;
    sum_d     numeric;
    m_acc     text;
    w_acc     text;
    party     text := PartyAcc;
    exc       text := Centre;
    sale      boolean := ForSale;
BEGIN
    Lines := '{}';
    SELECT * INTO h FROM dbo.TmpH_FS x WHERE x.FS_Id = _ServiceInvoiceArticles.Doc;
    SELECT * INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    SELECT * INTO a FROM dbo.AutoHesab x ORDER BY x.R_ID LIMIT 1;
    heading := nullif(btrim(CASE WHEN sale THEN c.Acc_FO_S_Kala ELSE c.Acc_KH_S_Kala END), '');
    disc_acc := nullif(btrim(CASE WHEN sale THEN a.Acc_Takh_FO_S ELSE a.Acc_Takh_Kh_S END), '');
    tax_acc := nullif(btrim(CASE WHEN sale THEN a.Acc_MaliatBarArzeshFO ELSE a.Acc_MaliatBarArzeshKH END), '');
    SELECT coalesce(sum(d.Ks_Takhfif), 0) INTO sum_d FROM dbo.TmpD_FS d WHERE d.D_FS_Id = _ServiceInvoiceArticles.Doc;
    IF heading IS NULL OR (sum_d + h.FS_Takhfif > 0 AND disc_acc IS NULL) THEN
        Status := -5;
        RETURN;
    END IF;
    IF party IS NULL OR NOT dbo._IsPostable(party)
       OR (exc IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dbo.ExpenseCenter e WHERE e.ExC_Code = exc))
       OR (h.Fs_Sum_Tax > 0 AND tax_acc IS NULL) THEN
        Status := -10;
        RETURN;
    END IF;

    -- The item lines, each on its item's account under the kind's heading.
    FOR l IN SELECT d.Ks_Code, sum(d.Ks_SumPrice) AS g, min(k.Ks_Name) AS nm
             FROM dbo.TmpD_FS d JOIN dbo.KalaS k ON k.Ks_Code = d.Ks_Code
             WHERE d.D_FS_Id = _ServiceInvoiceArticles.Doc GROUP BY d.Ks_Code ORDER BY d.Ks_Code LOOP
        item_acc := dbo._DetailAccount(heading, 'kalas', l.Ks_Code, l.nm, false);
        IF item_acc IS NULL THEN
            Status := -5;
            RETURN;
        END IF;
        Lines := Lines || ROW(item_acc, CASE WHEN sale THEN 1 ELSE 0 END, l.g, Note,
                              CASE WHEN sale THEN NULL ELSE exc END, 'line')::dbo.PostLine;
    END LOOP;
    SELECT coalesce(sum(d.Ks_SumPrice), 0) - coalesce(sum(d.Ks_Takhfif), 0) INTO Payable
    FROM dbo.TmpD_FS d WHERE d.D_FS_Id = _ServiceInvoiceArticles.Doc;
    Payable := payable - h.FS_Takhfif + h.Fs_Sum_Tax;
    IF Payable <> h.FS_TotPrice OR Payable < 0 THEN
        Status := -10;
        RETURN;
    END IF;
    Lines := lines
        || ROW(party, CASE WHEN sale THEN 0 ELSE 1 END, Payable, Note, NULL, 'party')::dbo.PostLine
        || ROW(disc_acc, CASE WHEN sale THEN 0 ELSE 1 END, sum_d + h.FS_Takhfif, Note, NULL, 'discount')::dbo.PostLine
        || ROW(tax_acc, CASE WHEN sale THEN 1 ELSE 0 END, h.Fs_Sum_Tax, Note, NULL, 'tax')::dbo.PostLine;
    -- A sale's marketer: his commission expense against his wages payable.
    IF sale AND h.MarketManPrice > 0 AND nullif(btrim(h.PCode_MarketMan), '') IS NOT NULL THEN
        m_acc := dbo._DetailAccount(c.Acc_KarmozdPersonnel, 'Personnel', btrim(h.PCode_MarketMan), NULL, false);
        w_acc := dbo._DetailAccount(c.Acc_HoghooghPardakti, 'Personnel', btrim(h.PCode_MarketMan), NULL, false);
        IF m_acc IS NULL OR w_acc IS NULL THEN
            Status := -10;
            RETURN;
        END IF;
        Lines := lines
            || ROW(m_acc, 0, h.MarketManPrice, coalesce(nullif(btrim(h.MarketManDesc), ''), Note), exc, 'commission')::dbo.PostLine
            || ROW(w_acc, 1, h.MarketManPrice, coalesce(nullif(btrim(h.MarketManDesc), ''), Note), NULL, 'commission')::dbo.PostLine;
    END IF;

    Status := 1;
END $$;

-- Sodore_F_S;1: issues temporary service invoice FS_Id of kind FS_Kind (0 purchase, right
-- 101401; 1 sale, right 101501) numbered FS_NU, against party account Acc_Taraf_FS, into
-- voucher Sg_Nu_Sanad (0 new or the last, -1 the opening voucher, n that voucher), with the
-- purchase's item articles on cost centre ExpenseCenter. The articles:
--   sale      Dr party payable, Dr Acc_Takh_FO_S ΣD + U; Cr each item's sale account Gᵢ,
--             Cr Acc_MaliatBarArzeshFO T; the marketer's commission Dr his commission
--             account, Cr his wages payable;
--   purchase  Dr each item's purchase account Gᵢ (cost centre), Dr Acc_MaliatBarArzeshKH T;
--             Cr Acc_Takh_Kh_S ΣD + U, Cr party payable.
-- Result, the first that holds: -2 no such temporary document; -1 the number is used in the
-- kind; -3 no lines; -6 a line with no quantity or price; -5 the item heading of the kind
-- unset, an item without its account, or a discount without its account; -10 the party
-- account, the cost centre, the voucher, the tax or commission accounts invalid, a date
-- outside the fiscal year or none, or a payable that differs from FS_TotPrice; else the
-- voucher's M_Num (above 0). The temporary document
-- is consumed; a refusal writes nothing.
CREATE OR REPLACE FUNCTION dbo.Sodore_F_S(FS_Id integer DEFAULT NULL, Acc_Taraf_FS text DEFAULT NULL,
                                          Sg_Nu_Sanad integer DEFAULT 0, FS_NU integer DEFAULT NULL,
                                          ExpenseCenter text DEFAULT NULL, FS_Kind integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind      text := FS_Kind::text;
    sale      boolean := FS_Kind = 1;
    h         dbo.TmpH_FS%ROWTYPE;
    party     text := nullif(btrim(Acc_Taraf_FS), '');
    exc       text := nullif(btrim(ExpenseCenter), '');
    note      text;
    lines     dbo.PostLine[] := '{}';
    doc_date  timestamp;
    link      bigint;
    header    integer;
    p         record;
    msg       text;
    cons      text;
    art       record;
BEGIN
    IF FS_Kind IS NULL OR FS_Kind NOT IN (0, 1) THEN
        RAISE EXCEPTION 'unknown service invoice kind %', FS_Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(CASE WHEN sale THEN '101501' ELSE '101401' END);
    SELECT * INTO h FROM dbo.TmpH_FS x WHERE x.FS_Id = Sodore_F_S.FS_Id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    -- One issue of a kind at a time: the number is checked and taken under the lock.
    PERFORM pg_advisory_xact_lock(hashtext('H_FS'), FS_Kind);
    IF FS_NU IS NULL OR FS_NU < 1 OR EXISTS (SELECT 1 FROM dbo.H_FS x WHERE x.H_FS_Kind = kind AND x.H_FS_Nu = FS_NU) THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpD_FS d WHERE d.D_FS_Id = Sodore_F_S.FS_Id) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpD_FS d WHERE d.D_FS_Id = Sodore_F_S.FS_Id
                                            AND (coalesce(d.Ks_Qty, 0) <= 0 OR d.Ks_Price <= 0)) THEN
        RETURN -6;
    END IF;
    IF dbo._DocDateRefused(h.FS_Date) THEN
        RETURN -10;
    END IF;
    note := dbo._ServiceInvoiceNote(kind, FS_NU, party);
    SELECT * INTO art FROM dbo._ServiceInvoiceArticles(Sodore_F_S.FS_Id, sale, party, exc, note);
    IF art.Status <> 1 THEN
        RETURN art.Status;
    END IF;
    lines := art.Lines;

    doc_date := coalesce(h.FS_Date, localtimestamp(0)::date::timestamp);
    BEGIN
        link := dbo._NewLink(CASE WHEN sale THEN 'FO_S' ELSE 'KH_S' END, FS_NU, h.RefNu, h.RefDate, h.RefNote);
        INSERT INTO dbo.H_FS (H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_AccTarafHesab, H_FS_Note, H_FS_Desc, H_FS_SumPrice,
                              H_FS_KTakhfif, H_FS_Takhfif, H_FS_Sum_Tax, ExC_Code, IdLinkNumber, MarketManPrice,
                              MarketManDesc, PCode_MarketMan, User_Code)
        VALUES (FS_NU, kind, doc_date, party, h.FS_Note, h.FS_Desc, h.FS_SumPrice, h.FS_KTakhfif, h.FS_Takhfif,
                h.Fs_Sum_Tax, exc, link, CASE WHEN sale THEN h.MarketManPrice ELSE 0 END, left(h.MarketManDesc, 260),
                CASE WHEN sale THEN nullif(btrim(h.PCode_MarketMan), '') END, dbo.QX_SessionUserCode())
        RETURNING H_FS_Id INTO header;
        INSERT INTO dbo.D_FS (De_FS_Id, De_FS_KsCode, De_FS_KQty, De_FS_KPrice, De_FS_Takhfif, De_FS_Tax, De_FS_Duty,
                              De_FS_Note, De_FS_Desc)
        SELECT header, d.Ks_Code, d.Ks_Qty, d.Ks_Price, d.Ks_Takhfif, d.KS_Tax, d.KS_Duty, d.Ks_Note, d.Ks_Desc
        FROM dbo.TmpD_FS d WHERE d.D_FS_Id = Sodore_F_S.FS_Id ORDER BY d.D_FS_RowId;

        SELECT * INTO p FROM dbo._PostArticles(link, Sg_Nu_Sanad, doc_date, lines);
        IF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE p.BadRole WHEN 'line' THEN -5 WHEN 'discount' THEN -5 ELSE -10 END);
        ELSIF p.Status <> 1 OR coalesce(p.M_Num, 0) = 0 THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        UPDATE dbo.H_FS x SET H_FS_S_A_Num = p.A_Num WHERE x.H_FS_Id = header;
        DELETE FROM dbo.TmpH_FS x WHERE x.FS_Id = Sodore_F_S.FS_Id;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
        WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS cons = CONSTRAINT_NAME;
            IF lower(cons) = 'ix_h_fs_nu' THEN
                RETURN -1;
            END IF;
            RAISE;
    END;
    RETURN p.M_Num;
END $$;

-- Set_FS_NuMoney;1: the receipt (sale) or payment (purchase) Nu_Money issued after service
-- invoice Nu_FS of kind FS_Kind (the kind's "new" right): 1 written; 0 no such invoice, or
-- no receipt or payment of that direction with the number.
CREATE OR REPLACE FUNCTION dbo.Set_FS_NuMoney(FS_Kind integer DEFAULT NULL, Nu_FS integer DEFAULT NULL,
                                              Nu_Money integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    IF FS_Kind IS NULL OR FS_Kind NOT IN (0, 1) THEN
        RAISE EXCEPTION 'unknown service invoice kind %', FS_Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(CASE WHEN FS_Kind = 1 THEN '101501' ELSE '101401' END);
    IF NOT EXISTS (SELECT 1 FROM dbo.H_Vajh v WHERE v.Nu_Vajh = Nu_Money AND v.Type_Vajh = CASE WHEN FS_Kind = 1 THEN 0 ELSE 1 END) THEN
        RETURN 0;
    END IF;
    UPDATE dbo.H_FS h SET H_FS_NuMoney = Nu_Money WHERE h.H_FS_Kind = FS_Kind::text AND h.H_FS_Nu = Nu_FS;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- The issued service invoice Number of kind Kind ("0"/"1") locked for a change, with its
-- voucher's state; no row when there is none.
CREATE OR REPLACE FUNCTION dbo._LockServiceInvoice(Kind text, Number integer)
RETURNS TABLE (Id integer, LinkId bigint, A_Num integer, Fixed boolean, Doc_Date timestamp)
LANGUAGE sql AS $$
    SELECT h.H_FS_Id, h.IdLinkNumber, h.H_FS_S_A_Num,
           EXISTS (SELECT 1 FROM dbo.HeadS v WHERE v.A_Num = h.H_FS_S_A_Num AND coalesce(v.Fiexd, true)),
           h.H_FS_Date
    FROM dbo.H_FS h WHERE h.H_FS_Kind = btrim(Kind) AND h.H_FS_Nu = Number FOR UPDATE
$$;

-- Create_View_FS;1: a copy of issued service invoice Nu_FS of kind FS_Kind ("0"/"1") in a new
-- temporary document (its header with the party, dates, notes, discount, tax, marketer and
-- the reference data of its link; its lines), for the correction (the kind's correct right,
-- 101503 / 101403). Result: the copy's id (above 0); -1 no such invoice; -2 an invoice without
-- lines; -3 its voucher is final, or the year takes no more changes; -5 the copy failed.
CREATE OR REPLACE FUNCTION dbo.Create_View_FS(Nu_FS integer DEFAULT NULL, FS_Kind text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind constant text := btrim(FS_Kind);
    inv  record;
    copy integer;
BEGIN
    IF kind IS NULL OR kind NOT IN ('0', '1') THEN
        RAISE EXCEPTION 'unknown service invoice kind %', FS_Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(CASE WHEN kind = '1' THEN '101503' ELSE '101403' END);
    SELECT * INTO inv FROM dbo._LockServiceInvoice(kind, Nu_FS);
    IF inv.Id IS NULL THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.D_FS d WHERE d.De_FS_Id = inv.Id) THEN
        RETURN -2;
    END IF;
    IF inv.Fixed OR dbo._YearClosedForVouchers() THEN
        RETURN -3;
    END IF;
    INSERT INTO dbo.TmpH_FS (FS_Kind, FS_Date, FS_Nu, FS_NuMoney, FS_AccTarafHesab, FS_Note, FS_Desc, FS_Takhfif,
                             MarketManPrice, PCode_MarketMan, MarketManDesc, RefNu, RefNote, RefDate)
    SELECT kind, h.H_FS_Date, h.H_FS_Nu, h.H_FS_NuMoney, h.H_FS_AccTarafHesab, h.H_FS_Note, h.H_FS_Desc, h.H_FS_Takhfif,
           h.MarketManPrice, h.PCode_MarketMan, h.MarketManDesc, l.RefNu, l.RefNote, l.RefShDate
    FROM dbo.H_FS h LEFT JOIN dbo.LinkNumber l ON l.LinkId = h.IdLinkNumber WHERE h.H_FS_Id = inv.Id
    RETURNING FS_Id INTO copy;
    INSERT INTO dbo.TmpD_FS (D_FS_Id, Ks_Code, Ks_Qty, Ks_Price, Ks_Takhfif, KS_Tax, KS_Duty, Ks_Note, Ks_Desc)
    SELECT copy, d.De_FS_KsCode, d.De_FS_KQty, d.De_FS_KPrice, d.De_FS_Takhfif, d.De_FS_Tax, d.De_FS_Duty, d.De_FS_Note,
           d.De_FS_Desc
    FROM dbo.D_FS d WHERE d.De_FS_Id = inv.Id ORDER BY d.De_FS_RowID;
    RETURN coalesce(copy, -5);
END $$;

-- Correction_F_S;1: issued service invoice Nu_FS of kind FS_Kind ("0"/"1") replaced by its
-- corrected copy FS_Id (the kind's correct right), against party Acc_Taraf_FS, the purchase's
-- item articles on ExpenseCenter. The articles are posted again under the invoice's own link
-- into its own voucher (the opening voucher's too; Nu_Sanad, the screen's, is not read), the
-- reference data into the link, the copy consumed. Result: the voucher's M_Num (above 0); -1
-- no such invoice or copy; -2 its voucher is final, or the year takes no more changes; -3 no
-- line; -5 and -10 as the issue's; -6 a line with no quantity or price. A refusal writes
-- nothing.
CREATE OR REPLACE FUNCTION dbo.Correction_F_S(FS_Id integer DEFAULT NULL, Nu_FS integer DEFAULT NULL,
                                              FS_Kind text DEFAULT NULL, Nu_Sanad text DEFAULT NULL,
                                              Acc_Taraf_FS text DEFAULT NULL, ExpenseCenter text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind    constant text := btrim(FS_Kind);
    sale    constant boolean := btrim(FS_Kind) = '1';
    party   text := nullif(btrim(Acc_Taraf_FS), '');
    exc     text := nullif(btrim(ExpenseCenter), '');
    inv     record;
    h       dbo.TmpH_FS%ROWTYPE;
    art     record;
    voucher integer;
    p       record;
    msg     text;
BEGIN
    IF kind IS NULL OR kind NOT IN ('0', '1') THEN
        RAISE EXCEPTION 'unknown service invoice kind %', FS_Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(CASE WHEN sale THEN '101503' ELSE '101403' END);
    SELECT * INTO inv FROM dbo._LockServiceInvoice(kind, Nu_FS);
    SELECT * INTO h FROM dbo.TmpH_FS x WHERE x.FS_Id = Correction_F_S.FS_Id AND x.FS_Kind = kind FOR UPDATE;
    IF inv.Id IS NULL OR h.FS_Id IS NULL THEN
        RETURN -1;
    END IF;
    IF inv.Fixed OR dbo._YearClosedForVouchers() THEN
        RETURN -2;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpD_FS d WHERE d.D_FS_Id = h.FS_Id) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpD_FS d WHERE d.D_FS_Id = h.FS_Id AND (coalesce(d.Ks_Qty, 0) <= 0 OR d.Ks_Price <= 0)) THEN
        RETURN -6;
    END IF;
    -- A copy dated anew: within the fiscal year.
    IF h.FS_Date IS NOT NULL AND dbo._DocDateRefused(h.FS_Date) THEN
        RETURN -10;
    END IF;
    SELECT * INTO art FROM dbo._ServiceInvoiceArticles(h.FS_Id, sale, party, exc, dbo._ServiceInvoiceNote(kind, Nu_FS, party));
    IF art.Status <> 1 THEN
        RETURN art.Status;
    END IF;
    -- The invoice keeps its voucher: its own, or the opening voucher.
    voucher := CASE WHEN inv.A_Num = -1 THEN -1
                    ELSE (SELECT v.M_Num FROM dbo.HeadS v WHERE v.A_Num = inv.A_Num ORDER BY v.M_Num LIMIT 1) END;
    BEGIN
        UPDATE dbo.H_FS x SET H_FS_Date = coalesce(h.FS_Date, x.H_FS_Date), H_FS_AccTarafHesab = party,
                              H_FS_Note = h.FS_Note, H_FS_Desc = h.FS_Desc, H_FS_SumPrice = h.FS_SumPrice,
                              H_FS_KTakhfif = h.FS_KTakhfif, H_FS_Takhfif = h.FS_Takhfif, H_FS_Sum_Tax = h.Fs_Sum_Tax,
                              ExC_Code = exc, MarketManPrice = CASE WHEN sale THEN h.MarketManPrice ELSE 0 END,
                              MarketManDesc = left(h.MarketManDesc, 260),
                              PCode_MarketMan = CASE WHEN sale THEN nullif(btrim(h.PCode_MarketMan), '') END
        WHERE x.H_FS_Id = inv.Id;
        DELETE FROM dbo.D_FS d WHERE d.De_FS_Id = inv.Id;
        INSERT INTO dbo.D_FS (De_FS_Id, De_FS_KsCode, De_FS_KQty, De_FS_KPrice, De_FS_Takhfif, De_FS_Tax, De_FS_Duty,
                              De_FS_Note, De_FS_Desc)
        SELECT inv.Id, d.Ks_Code, d.Ks_Qty, d.Ks_Price, d.Ks_Takhfif, d.KS_Tax, d.KS_Duty, d.Ks_Note, d.Ks_Desc
        FROM dbo.TmpD_FS d WHERE d.D_FS_Id = h.FS_Id ORDER BY d.D_FS_RowId;
        UPDATE dbo.LinkNumber l SET RefNu = nullif(btrim(h.RefNu), ''), RefNote = nullif(btrim(h.RefNote), ''),
                                    RefShDate = nullif(btrim(h.RefDate), '')
        WHERE l.LinkId = inv.LinkId;
        IF dbo._Unpost(inv.LinkId) <> 1 THEN
            PERFORM dbo._Refuse(-2);
        END IF;
        SELECT * INTO p FROM dbo._PostArticles(inv.LinkId, voucher, coalesce(h.FS_Date, inv.Doc_Date), art.Lines);
        IF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE p.BadRole WHEN 'line' THEN -5 WHEN 'discount' THEN -5 ELSE -10 END);
        ELSIF p.Status <> 1 OR coalesce(p.M_Num, 0) = 0 THEN
            PERFORM dbo._Refuse(CASE WHEN p.Status = -2 THEN -2 ELSE -10 END);
        END IF;
        UPDATE dbo.H_FS x SET H_FS_S_A_Num = p.A_Num WHERE x.H_FS_Id = inv.Id;
        DELETE FROM dbo.TmpH_FS x WHERE x.FS_Id = h.FS_Id;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN p.M_Num;
END $$;

-- Del_F_S;1: cancels issued service invoice NuF_S of kind FS_Kind ("0"/"1") (the kind's cancel
-- right, 101504 / 101404): its articles taken off, the invoice, its lines and its link deleted,
-- so the number may be used again. Result: 1; -1 no such invoice; -2 its voucher is final, or
-- the year takes no more changes; -5 the deletion failed.
CREATE OR REPLACE FUNCTION dbo.Del_F_S(NuF_S integer DEFAULT NULL, FS_Kind text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind constant text := btrim(FS_Kind);
    inv  record;
BEGIN
    IF kind IS NULL OR kind NOT IN ('0', '1') THEN
        RAISE EXCEPTION 'unknown service invoice kind %', FS_Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.RequireRight(CASE WHEN kind = '1' THEN '101504' ELSE '101404' END);
    SELECT * INTO inv FROM dbo._LockServiceInvoice(kind, NuF_S);
    IF inv.Id IS NULL THEN
        RETURN -1;
    END IF;
    IF inv.Fixed OR dbo._YearClosedForVouchers() OR dbo._Unpost(inv.LinkId) <> 1 THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.H_FS x WHERE x.H_FS_Id = inv.Id;
    DELETE FROM dbo.LinkNumber l WHERE l.LinkId = inv.LinkId;
    RETURN 1;
END $$;

-- Set_FS_Header;1: issued service invoice Nu_FS of kind FS_Kind ("0"/"1") changed in place
-- (NULL leaves a field as it is): its date with the kind's date-change right (101505 /
-- 101405), its note and the reference number, note and date of its link with the kind's
-- correct right; a year that takes changes for all. Result: 1; -1 no such invoice (or a
-- year that takes no more changes).
CREATE OR REPLACE FUNCTION dbo.Set_FS_Header(Nu_FS integer DEFAULT NULL, FS_Kind text DEFAULT NULL,
                                             H_FS_Date timestamp DEFAULT NULL, H_FS_Note text DEFAULT NULL,
                                             RefNu text DEFAULT NULL, RefNote text DEFAULT NULL,
                                             RefDate text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind constant text := btrim(FS_Kind);
    inv  record;
BEGIN
    IF kind IS NULL OR kind NOT IN ('0', '1') THEN
        RAISE EXCEPTION 'unknown service invoice kind %', FS_Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF H_FS_Date IS NOT NULL THEN
        PERFORM dbo.RequireRight(CASE WHEN kind = '1' THEN '101505' ELSE '101405' END);
    END IF;
    IF H_FS_Note IS NOT NULL OR RefNu IS NOT NULL OR RefNote IS NOT NULL OR RefDate IS NOT NULL THEN
        PERFORM dbo.RequireRight(CASE WHEN kind = '1' THEN '101503' ELSE '101403' END);
    END IF;
    SELECT * INTO inv FROM dbo._LockServiceInvoice(kind, Nu_FS);
    IF inv.Id IS NULL OR dbo._YearClosedForVouchers() THEN
        RETURN -1;
    END IF;
    UPDATE dbo.H_FS x SET H_FS_Date = coalesce(Set_FS_Header.H_FS_Date, x.H_FS_Date),
                          H_FS_Note = CASE WHEN Set_FS_Header.H_FS_Note IS NULL THEN x.H_FS_Note
                                           ELSE nullif(btrim(Set_FS_Header.H_FS_Note), '') END
    WHERE x.H_FS_Id = inv.Id;
    UPDATE dbo.LinkNumber l SET RefNu = CASE WHEN RefNu IS NULL THEN l.RefNu ELSE nullif(btrim(RefNu), '') END,
                                RefNote = CASE WHEN RefNote IS NULL THEN l.RefNote ELSE nullif(btrim(RefNote), '') END,
                                RefShDate = CASE WHEN RefDate IS NULL THEN l.RefShDate ELSE nullif(btrim(RefDate), '') END
    WHERE l.LinkId = inv.LinkId;
    RETURN 1;
END $$;

-- The lines of the issued service invoices of kind Kind ("0"/"1") dated AzDate … TaDate
-- (whole days), of party TCode (its code or its account), of item KCode and of item group
-- Ks_GCode; "DEFAULT" (or nothing) takes every one of a filter. The sale and purchase
-- reports' rows (Rep_ForoshS, Rep_KHaridS) and totals (Summary_Rep_FactorS).
CREATE OR REPLACE FUNCTION dbo._RepServiceLines(Kind text, TCode text, KCode text, AzDate timestamp, TaDate timestamp,
                                                Ks_GCode text)
RETURNS TABLE (NuFactor integer, NuSanad integer, shdate text, K_Code text, K_Name text, T_Code text, T_Name text,
               Note text, Qty double precision, Price numeric, Takhfif numeric, Tax numeric, PriceKoll numeric,
               LinkId bigint)
LANGUAGE sql STABLE AS $$
    SELECT h.H_FS_Nu, s.M_Num, dbo.pdate(h.H_FS_Date), d.De_FS_KsCode::text, k.Ks_Name::text,
           h.H_FS_AccTarafHesab::text, btrim(a.Acc_Name), coalesce(d.De_FS_Note, h.H_FS_Note)::text, d.De_FS_KQty,
           d.De_FS_KPrice, d.De_FS_Takhfif, d.De_FS_Tax + d.De_FS_Duty,
           trunc((d.De_FS_KQty * d.De_FS_KPrice)::numeric) - d.De_FS_Takhfif + d.De_FS_Tax + d.De_FS_Duty, h.IdLinkNumber
    FROM dbo.H_FS h
    JOIN dbo.D_FS d ON d.De_FS_Id = h.H_FS_Id
    JOIN dbo.KalaS k ON k.Ks_Code = d.De_FS_KsCode
    LEFT JOIN dbo.HeadS s ON s.A_Num = h.H_FS_S_A_Num
    LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = h.H_FS_AccTarafHesab
    WHERE h.H_FS_Kind = btrim(Kind)
      AND (AzDate IS NULL OR h.H_FS_Date >= AzDate::date)
      AND (TaDate IS NULL OR h.H_FS_Date < TaDate::date + 1)
      AND (coalesce(nullif(btrim(TCode), ''), 'DEFAULT') = 'DEFAULT' OR h.H_FS_AccTarafHesab = btrim(TCode)
           OR EXISTS (SELECT 1 FROM dbo.Guys_Acc ga WHERE ga.Acc_Code = h.H_FS_AccTarafHesab AND ga.G_Code = btrim(TCode)))
      AND (coalesce(nullif(btrim(KCode), ''), 'DEFAULT') = 'DEFAULT' OR d.De_FS_KsCode = btrim(KCode))
      AND (coalesce(nullif(btrim(_RepServiceLines.Ks_GCode), ''), 'DEFAULT') = 'DEFAULT'
           OR k.Ks_GCode::text = btrim(_RepServiceLines.Ks_GCode))
    ORDER BY h.H_FS_Date, h.H_FS_Nu, d.De_FS_RowID
$$;

CREATE OR REPLACE FUNCTION dbo.Rep_ForoshS(TCode text DEFAULT 'DEFAULT', KCode text DEFAULT 'DEFAULT',
                                           AzDate timestamp DEFAULT NULL, TaDate timestamp DEFAULT NULL,
                                           Ks_GCode text DEFAULT 'DEFAULT')
RETURNS TABLE (NuFactor integer, NuSanad integer, shdate text, K_Code text, K_Name text, T_Code text, T_Name text,
               Note text, Qty double precision, Price numeric, Takhfif numeric, Tax numeric, PriceKoll numeric,
               LinkId bigint)
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo._RepServiceLines('1', TCode, KCode, AzDate, TaDate, Ks_GCode)
$$;

CREATE OR REPLACE FUNCTION dbo.Rep_KHaridS(TCode text DEFAULT 'DEFAULT', KCode text DEFAULT 'DEFAULT',
                                           AzDate timestamp DEFAULT NULL, TaDate timestamp DEFAULT NULL,
                                           Ks_GCode text DEFAULT 'DEFAULT')
RETURNS TABLE (NuFactor integer, NuSanad integer, shdate text, K_Code text, K_Name text, T_Code text, T_Name text,
               Note text, Qty double precision, Price numeric, Takhfif numeric, Tax numeric, PriceKoll numeric,
               LinkId bigint)
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo._RepServiceLines('0', TCode, KCode, AzDate, TaDate, Ks_GCode)
$$;

-- The totals of those rows: F_Kind 1 the sales, 0 the purchases.
CREATE OR REPLACE FUNCTION dbo.Summary_Rep_FactorS(F_Kind integer DEFAULT 1, TCode text DEFAULT 'DEFAULT',
                                                   KCode text DEFAULT 'DEFAULT', AzDate timestamp DEFAULT NULL,
                                                   TaDate timestamp DEFAULT NULL, Ks_GCode text DEFAULT 'DEFAULT')
RETURNS TABLE (Tedad bigint, S_Qty double precision, S_Takhfif numeric, S_Tax numeric, S_Pricekoll numeric)
LANGUAGE sql STABLE AS $$
    SELECT count(*), coalesce(sum(r.Qty), 0), coalesce(sum(r.Takhfif), 0), coalesce(sum(r.Tax), 0),
           coalesce(sum(r.PriceKoll), 0)
    FROM dbo._RepServiceLines(F_Kind::text, TCode, KCode, AzDate, TaDate, Ks_GCode) r
$$;
