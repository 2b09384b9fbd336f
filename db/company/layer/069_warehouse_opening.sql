-- Fiscal-year database: the opening stock and the conversion of a goods item into its
-- components. Both write stock through the ledger's writers (dbo._StockIssue,
-- dbo._StockCorrect, dbo._StockDelete) and their articles through the posting layer; a
-- refusal anywhere leaves nothing written: the work runs in a block that a refusal leaves
-- with SQLSTATE QX200 and the status as its message, which rolls the block back.
--
-- Document kinds (H_Ghabz.GH_Kind) of these documents: 21 the opening-stock receipt
-- (number -1, the year's one), 31 the dispatch of a conversion's materials, 32 the receipt
-- of its products.

-- Leaves the working block with a status (caught by the procedure's own handler).
CREATE OR REPLACE FUNCTION dbo._Refuse(Status integer)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'QX200', MESSAGE = Status::text;
END $$;

-- The opening-stock receipt of the year (number -1), NULL when there is none.
CREATE OR REPLACE FUNCTION dbo._OpeningReceipt()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT g.Id_Ghabz FROM dbo.H_Ghabz g WHERE g.Type_ghabz = 0 AND g.NuGhabz = -1
$$;

-- The links of the opening-stock lines (DocKind OPEN_STOCK, DocId the line's RowID) follow
-- their lines after the receipt was written anew: Old holds the lines as they were
-- (RowID, warehouse, goods), and each link moves to the row of the same warehouse and goods.
CREATE OR REPLACE FUNCTION dbo._MoveOpeningLinks(Ghabz integer, Old_RowID bigint[], Old_A text[], Old_K text[])
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.LinkNumber l SET DocId = m.RowID
    FROM unnest(Old_RowID, Old_A, Old_K) AS o(RowID, A_Code, K_Code)
    JOIN dbo.Stock_Move m ON m.Id_Ghabz = Ghabz AND m.A_Code = o.A_Code AND m.K_Code = o.K_Code
    WHERE l.DocKind = 'OPEN_STOCK' AND l.DocId = o.RowID AND m.RowID <> o.RowID
$$;

-- Sodore_BY_Mojodi;1: issues the lines of temporary document TmpId as opening stock: each
-- line (a goods item in a warehouse, its quantity, its unit value as Price, with its model,
-- colour, batch and serial rows) joins the year's opening-stock receipt (number -1, pool V,
-- Ord0 0, made with the first line), which sets the stock row's BYearMojodi, BYearArzesh (the
-- opening unit value, as the ledger's triggers keep it) and the goods
-- item's Q_BYM; each line's value (quantity × unit value) is posted into the
-- opening voucher under a link of its own (OPEN_STOCK): Dr the goods item's account under
-- Acc_Mojodi_begin_year (made when missing) / Cr the opening counter-account
-- (dbo._OpeningCounterAccount: AccCode_Sarmayeh, or, when the company has more than one
-- shareholder, the opening balance TarazeEftetahi).
-- The temporary document is deleted once issued. SBYM_Kind is kept for the callers.
-- Status: 1 issued; 2 issued against the opening balance (several shareholders); -1 the
-- capital account, -2 the opening balance account, -3 the opening stock heading not set
-- (or the goods item's account cannot be made under it); -4 no such temporary document;
-- -5 no line to issue (or a line of no quantity or value, or whose rows do not sum to it);
-- -6 the opening voucher is final; -7 a goods item already has opening stock in the
-- warehouse (or twice in the document); -10 the issue failed (a serial already in stock,
-- the goods item not linked to the warehouse, a year that is not the company's first,
-- Options.First_Year). Right 211404 (the goods' opening stock). A line that was in the
-- receipt keeps its own origin and document fields when the receipt is written anew.
-- Opening-stock issues are serialised, since each writes the one receipt anew.
CREATE OR REPLACE FUNCTION dbo.Sodore_BY_Mojodi(TmpId integer, SBYM_Kind boolean DEFAULT true)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    codes      constant jsonb := '{"count_M": -5, "count_C": -5, "count_E": -5, "count_S": -5, "serial_known": -10,
                                   "serial_out": -10, "short_K": -10, "short_M": -10, "short_C": -10, "short_E": -10,
                                   "short_S": -10, "no_inventory": -10, "gone": -10}';
    stock_head text;
    counter    text;
    several    boolean;
    ghabz      integer;
    rc         integer;
    new_a      text[];
    new_k      text[];
    old_id     bigint[];
    old_a      text[];
    old_k      text[];
    old_rows   jsonb;
    r          record;
    acc        text;
    link       bigint;
    p          record;
    note       text;
    msg        text;
BEGIN
    PERFORM dbo.RequireRight('211404');
    PERFORM pg_advisory_xact_lock(hashtext('dbo.Sodore_BY_Mojodi'));
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = TmpId) THEN
        RETURN -4;
    END IF;
    SELECT array_agg(t.A_Code ORDER BY t.RowID), array_agg(t.K_Code ORDER BY t.RowID) INTO new_a, new_k
    FROM dbo.TmpDFactor t WHERE t.Id = TmpId AND t.K_Kind = 'F';
    IF new_a IS NULL OR EXISTS (SELECT 1 FROM dbo.TmpDFactor t
                                WHERE t.Id = TmpId AND t.K_Kind = 'F' AND (t.K_Qty1 <= 0 OR t.Price <= 0)) THEN
        RETURN -5;
    END IF;
    -- Opening stock is the first year's: a year carried over from another has its stock
    -- from that year's closing.
    IF NOT coalesce((SELECT o.First_Year FROM dbo.Options o ORDER BY o.rowID LIMIT 1), true) THEN
        RETURN -10;
    END IF;
    SELECT x.Acc, x.Several INTO counter, several FROM dbo._OpeningCounterAccount() x;
    IF counter IS NULL THEN
        RETURN CASE WHEN several THEN -2 ELSE -1 END;
    END IF;
    SELECT nullif(btrim(c.Acc_Mojodi_begin_year), '') INTO stock_head FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1;
    IF stock_head IS NULL THEN
        RETURN -3;
    END IF;
    PERFORM dbo._HoldVoucher(-1);   -- the opening voucher held alone before its row
    PERFORM 1 FROM dbo.HeadS h WHERE h.A_Num = -1 FOR NO KEY UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = -1 AND coalesce(h.Fiexd, true)) THEN
        RETURN -6;
    END IF;
    ghabz := dbo._OpeningReceipt();
    IF EXISTS (SELECT 1 FROM unnest(new_a, new_k) n(A_Code, K_Code) GROUP BY n.A_Code, n.K_Code HAVING count(*) > 1)
       OR EXISTS (SELECT 1 FROM unnest(new_a, new_k) n(A_Code, K_Code)
                  JOIN dbo.Inventory i ON i.A_Code = n.A_Code AND i.K_Code = n.K_Code
                  WHERE i.BYearMojodi <> 0 OR i.BYearArzesh <> 0)
       OR EXISTS (SELECT 1 FROM unnest(new_a, new_k) n(A_Code, K_Code)
                  JOIN dbo.Stock_Move m ON m.Id_Ghabz = ghabz AND m.A_Code = n.A_Code AND m.K_Code = n.K_Code) THEN
        RETURN -7;
    END IF;
    BEGIN
        IF ghabz IS NULL THEN
            rc := dbo._StockIssue(TmpId, 0::smallint, 21::smallint, -1, 'V', 'BYM', codes, Doc_Kind => 'BYM',
                                  Ord0 => 0::smallint);
        ELSE
            SELECT array_agg(m.RowID), array_agg(m.A_Code), array_agg(m.K_Code),
                   jsonb_agg(jsonb_build_object('A_Code', m.A_Code, 'K_Code', m.K_Code, 'Origin', m.Origin,
                                                'Doc_Kind', m.Doc_Kind, 'Doc_Id', m.Doc_Id, 'Doc_No', m.Doc_No,
                                                'Taraf_AccCode', m.Taraf_AccCode))
            INTO old_id, old_a, old_k, old_rows
            FROM dbo.Stock_Move m WHERE m.Id_Ghabz = ghabz;
            PERFORM dbo._GhabzToTmp(ghabz, TmpId);
            rc := dbo._StockCorrect(ghabz, TmpId, codes);
        END IF;
        IF rc < 0 THEN
            PERFORM dbo._Refuse(rc);
        END IF;
        ghabz := rc;
        IF old_id IS NOT NULL THEN
            PERFORM dbo._MoveOpeningLinks(ghabz, old_id, old_a, old_k);
            -- The writer gave every row the first row's origin and document: each line that
            -- was there takes its own back (a carried line stays carried), the new lines are
            -- entered ones.
            UPDATE dbo.Stock_Move m
            SET Origin = o.Origin, Doc_Kind = o.Doc_Kind, Doc_Id = o.Doc_Id, Doc_No = o.Doc_No,
                Taraf_AccCode = o.Taraf_AccCode
            FROM (SELECT n.A_Code, n.K_Code, NULL::varchar AS Origin, 'BYM'::varchar AS Doc_Kind, NULL::integer AS Doc_Id,
                         NULL::integer AS Doc_No, NULL::varchar AS Taraf_AccCode
                  FROM unnest(new_a, new_k) n(A_Code, K_Code)
                  UNION ALL
                  SELECT x.A_Code, x.K_Code, x.Origin, x.Doc_Kind, x.Doc_Id, x.Doc_No, x.Taraf_AccCode
                  FROM jsonb_to_recordset(old_rows) x(A_Code text, K_Code text, Origin varchar, Doc_Kind varchar,
                                                      Doc_Id integer, Doc_No integer, Taraf_AccCode varchar)) o
            WHERE m.Id_Ghabz = ghabz AND m.A_Code = o.A_Code AND m.K_Code = o.K_Code
              AND (m.Origin, m.Doc_Kind, m.Doc_Id, m.Doc_No, m.Taraf_AccCode)
                  IS DISTINCT FROM (o.Origin, o.Doc_Kind, o.Doc_Id, o.Doc_No, o.Taraf_AccCode);
        END IF;
        FOR r IN SELECT m.RowID, m.K_Code, round(m.K_Qty1 * m.Unit_Cost, 4) AS Amount, k.K_Name1, a.A_Name
                 FROM unnest(new_a, new_k) n(A_Code, K_Code)
                 JOIN dbo.Stock_Move m ON m.Id_Ghabz = ghabz AND m.A_Code = n.A_Code AND m.K_Code = n.K_Code
                 JOIN dbo.KalaId k ON k.K_Code = m.K_Code
                 JOIN dbo.AnbarID a ON a.A_Code = m.A_Code
                 ORDER BY m.Move_ID LOOP
            acc := dbo._DetailAccount(stock_head, 'kala', r.K_Code, r.K_Name1, true);
            IF acc IS NULL THEN
                PERFORM dbo._Refuse(-3);
            END IF;
            note := 'موجودی ابتدای دوره ' || r.K_Name1 || ' - ' || r.A_Name;
            link := dbo._NewLink('OPEN_STOCK', r.RowID, NULL, NULL, note);
            SELECT * INTO p FROM dbo._PostArticles(link, -1, NULL, ARRAY[
                ROW(acc, 0, r.Amount, note, NULL, 'stock')::dbo.PostLine,
                ROW(counter, 1, r.Amount, note, NULL, 'counter')::dbo.PostLine]);
            IF p.Status IN (-1, -2) THEN
                PERFORM dbo._Refuse(-6);
            ELSIF p.Status <> 1 THEN
                PERFORM dbo._Refuse(CASE WHEN p.BadRole = 'stock' THEN -3 WHEN several THEN -2 ELSE -1 END);
            END IF;
        END LOOP;
        DELETE FROM dbo.TmpHFactor h WHERE h.Id = TmpId;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN CASE WHEN several THEN 2 ELSE 1 END;
END $$;

-- Del_BY_M;1: deletes the opening stock of goods item K_Code in warehouse A_Code: its line
-- leaves the opening-stock receipt (the receipt goes with its last line), which takes its
-- stock and its BYearMojodi, BYearArzesh and Q_BYM back, and its articles and link leave
-- the opening voucher. Status: 1 deleted; -1 no opening stock recorded there; -2 the opening
-- voucher is final; -3 the opening stock was carried from the previous year; -4 the stock
-- would go below zero where it is controlled (by goods, model, colour, batch or serial);
-- -5 the deletion failed (also in a year that is not the company's first); -7 a model, -8 a colour, -9 a batch, -10 a serial of this opening
-- stock has left the warehouse in a dispatch note. Right 211404.
CREATE OR REPLACE FUNCTION dbo.Del_BY_M(A_Code text, K_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    codes  constant jsonb := '{"count_M": -5, "count_C": -5, "count_E": -5, "count_S": -5, "serial_known": -5,
                               "serial_out": -5, "short_K": -4, "short_M": -4, "short_C": -4, "short_E": -4,
                               "short_S": -4, "no_inventory": -5, "gone": -5}';
    a      text := btrim(A_Code);
    k      text := btrim(K_Code);
    ghabz  integer;
    line   record;
    link   bigint;
    rc     integer;
    msg    text;
BEGIN
    PERFORM dbo.RequireRight('211404');
    PERFORM pg_advisory_xact_lock(hashtext('dbo.Sodore_BY_Mojodi'));
    IF NOT coalesce((SELECT o.First_Year FROM dbo.Options o ORDER BY o.rowID LIMIT 1), true) THEN
        RETURN -5;
    END IF;
    ghabz := dbo._OpeningReceipt();
    SELECT m.Move_ID, m.RowID, m.Origin INTO line FROM dbo.Stock_Move m
    WHERE m.Id_Ghabz = ghabz AND m.A_Code = a AND m.K_Code = k;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    PERFORM dbo._HoldVoucher(-1);   -- the opening voucher held alone before its row
    PERFORM 1 FROM dbo.HeadS h WHERE h.A_Num = -1 FOR NO KEY UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = -1 AND coalesce(h.Fiexd, true)) THEN
        RETURN -2;
    END IF;
    IF line.Origin = 'YC' THEN
        RETURN -3;
    END IF;
    -- The variants of this opening stock that a dispatch note took out of the warehouse.
    -- (a model with colours is told by its colours: a dispatch of a colour takes its model too)
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move_MC o JOIN dbo.Stock_Move_MC d
                 ON d.K_Code = o.K_Code AND d.A_Code = o.A_Code AND d.M_Code = o.M_Code AND d.C_Code IS NULL AND d.Dir = -1
               WHERE o.Move_ID = line.Move_ID AND o.C_Code IS NULL
                 AND NOT EXISTS (SELECT 1 FROM dbo.Stock_Move_MC c WHERE c.MRowID = o.MC_RowID)) THEN
        RETURN -7;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move_MC o JOIN dbo.Stock_Move_MC d
                 ON d.K_Code = o.K_Code AND d.A_Code = o.A_Code AND d.M_Code = o.M_Code AND d.C_Code = o.C_Code AND d.Dir = -1
               WHERE o.Move_ID = line.Move_ID AND o.C_Code IS NOT NULL) THEN
        RETURN -8;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move_Exp o JOIN dbo.Stock_Move_Exp d
                 ON d.K_Code = o.K_Code AND d.A_Code = o.A_Code AND d.BatchNo = o.BatchNo AND d.Dir = -1
               WHERE o.Move_ID = line.Move_ID) THEN
        RETURN -9;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move_Serial o JOIN dbo.Stock_Move_Serial d
                 ON d.K_Code = o.K_Code AND d.A_Code = o.A_Code AND d.SerialNu = o.SerialNu AND d.Dir = -1
               WHERE o.Move_ID = line.Move_ID) THEN
        RETURN -10;
    END IF;
    BEGIN
        -- Only this goods item's rows in this warehouse leave the receipt (the header with its
        -- last row); the other lines keep their rows and links.
        rc := dbo._StockDelete(ghabz, codes, true, a, k);
        IF rc < 0 THEN
            PERFORM dbo._Refuse(rc);
        END IF;
        SELECT l.LinkId INTO link FROM dbo.LinkNumber l WHERE l.DocKind = 'OPEN_STOCK' AND l.DocId = line.RowID;
        IF link IS NOT NULL THEN
            IF dbo._Unpost(link) <> 1 THEN
                PERFORM dbo._Refuse(-2);
            END IF;
            DELETE FROM dbo.LinkNumber l WHERE l.LinkId = link;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN 1;
END $$;

-- The next conversion number: the largest Nu_ManF plus 1, 1001 for the first.
CREATE OR REPLACE FUNCTION dbo.Next_Nu_ManF()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(m.Nu_ManF), 1000) + 1 FROM dbo.ManFKala m
$$;

-- The articles of goods items under one heading: for each code, its own account (made when
-- missing) on Side (0 debit, 1 credit) for its amount, with the note and the role; refuses
-- with Refusal when the heading takes no account.
CREATE OR REPLACE FUNCTION dbo._KalaLines(Heading text, Codes text[], Amounts numeric[], Side integer, Note text,
                                          Role text, Refusal integer)
RETURNS dbo.PostLine[]
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    acc   text;
    known text[];
    lines dbo.PostLine[] := '{}';
BEGIN
    -- The goods' accounts under the heading in one look-up, as dbo._DetailAccountOf finds
    -- each (the lowest code); dbo._DetailAccount makes only the missing ones.
    known := ARRAY(SELECT (SELECT x.Acc_Code FROM dbo.Kala_Acc x
                           WHERE x.K_Code::text = btrim(u.k) AND x.P_Code = btrim(Heading) ORDER BY 1 LIMIT 1)
                   FROM unnest(Codes) WITH ORDINALITY u (k, n) ORDER BY u.n);
    FOR i IN 1 .. coalesce(cardinality(Codes), 0) LOOP
        acc := coalesce(known[i], dbo._DetailAccount(Heading, 'kala', Codes[i], (SELECT k.K_Name1 FROM dbo.KalaId k
                                                                                 WHERE k.K_Code = Codes[i]), true));
        IF acc IS NULL THEN
            PERFORM dbo._Refuse(Refusal);
        END IF;
        lines := lines || ROW(acc, Side, Amounts[i], Note, NULL, Role)::dbo.PostLine;
    END LOOP;
    RETURN lines;
END;
$$;

-- Sabte_TabdilKala;1, kind 'Tb': converts a quantity of a goods item into its components.
-- TmpId_Manf_H holds the issued goods (one line, of the source warehouse), TmpId_Manf_R the
-- components received (a line per component and warehouse, its Price the unit value the
-- user entered). The issued goods leave at their cost (dbo.usp_SK_Arzesh at the date); the
-- components come in worth that cost, shared by the entered values (quantity × Price) as
-- weights, each share rounded to 4 decimals and the residue given to the largest, so that
-- what comes in is worth exactly what went out; each component line's frozen unit cost is
-- its share over its quantity. Written: the ManFKala row (number Sg_Nu_ManF, or the next
-- when 0 or NULL), the dispatch note (kind 31) and the receipt (kind 32), numbered
-- Sg_NuManf_H and Sg_NuManf_R or, when 0, the next of the one series of receipts and
-- dispatch notes (the receipt above the dispatch), and under one link
-- (MANF) the articles: Dr the run's work in process (its detail account under
-- Acc_InManuf_Mojodi, ManF_Acc, made here; the heading itself only when it takes no child
-- and is postable) / Cr the goods item's account under Acc_ManuF_H : the cost; Dr each
-- component's account under Acc_ManuF_R : its share / Cr the run's work in process : the cost, into the voucher Sg_NuSanad chooses (dbo._ResolveVoucher).
-- The goods accounts are made when missing. The temporary documents are deleted once
-- recorded; a refusal leaves them and writes nothing.
-- Return_Value: 1 recorded; -1 no such temporary document; -2 nothing to issue or to
-- receive (or a line without quantity, a component without value); -3 the goods item is
-- short in the source warehouse (or not linked to it); -4 the dispatch number, -5 the
-- receipt number (or the dispatch's), -6 the conversion number is taken; -7 the work-in-process, -8 the
-- materials-sent, -9 the products-received heading is not set (or takes no account);
-- -10 the conversion failed (its voucher is final or missing, a component not linked to
-- its warehouse, another kind than 'Tb'); -11 a model short, -12 the lines do not match
-- their models or colours, -13 a colour short, -14 the lines do not match their batches,
-- -15 a batch short, -16 the lines do not match their serials (or a serial received is
-- already in stock), -17 a serial not in stock; -21 the issued goods have no cost.
-- Right 1110 (new conversion).
CREATE OR REPLACE FUNCTION dbo.Sabte_TabdilKala(Sg_NuManf_H integer, Sg_NuManf_R integer, Sg_NuSanad integer,
                                                TmpId_Manf_H integer, TmpId_Manf_R integer, Sg_Nu_ManF integer,
                                                Manf_Kind text, ManF_Desc text DEFAULT NULL,
                                                Manf_ShDate text DEFAULT NULL, Order_Note text DEFAULT NULL,
                                                Order_Num integer DEFAULT NULL, Order_Client text DEFAULT NULL,
                                                Order_FDate text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    out_codes constant jsonb := '{"count_M": -12, "count_C": -12, "count_E": -14, "count_S": -16, "serial_known": -16,
                                  "serial_out": -17, "short_K": -3, "short_M": -11, "short_C": -13, "short_E": -15,
                                  "short_S": -17, "no_inventory": -3}';
    in_codes  constant jsonb := '{"count_M": -12, "count_C": -12, "count_E": -14, "count_S": -16, "serial_known": -16,
                                  "serial_out": -17, "short_K": -10, "short_M": -11, "short_C": -13, "short_E": -15,
                                  "short_S": -17, "no_inventory": -10}';
    wip       text;
    wip_acc   text;
    sent_head text;
    recv_head text;
    sh_date   text;
    doc_date  timestamp;
    number    integer := nullif(Sg_Nu_ManF, 0);
    nu_h      integer := nullif(Sg_NuManf_H, 0);
    nu_r      integer := nullif(Sg_NuManf_R, 0);
    cost      numeric := 0;
    weight    numeric;
    manf      integer;
    gh_h      integer;
    gh_r      integer;
    link      bigint;
    lines     dbo.PostLine[] := '{}';
    share_k   text[];
    sent_k    text[] := '{}';
    sent_v    numeric[] := '{}';
    share_v   numeric[];
    r         record;
    p         record;
    note      text;
    msg       text;
BEGIN
    PERFORM dbo.RequireRight('1110');
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = TmpId_Manf_H)
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = TmpId_Manf_R) THEN
        RETURN -1;
    END IF;
    IF coalesce(Manf_Kind, '') <> 'Tb' THEN
        RETURN -10;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor t WHERE t.Id = TmpId_Manf_H AND t.K_Kind = 'F')
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor t WHERE t.Id = TmpId_Manf_R AND t.K_Kind = 'F')
       OR EXISTS (SELECT 1 FROM dbo.TmpDFactor t WHERE t.Id IN (TmpId_Manf_H, TmpId_Manf_R) AND t.K_Kind = 'F'
                  AND (t.K_Qty1 <= 0 OR (t.Id = TmpId_Manf_R AND t.Price <= 0))) THEN
        RETURN -2;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('dbo.Sabte_TabdilKala'));
    IF number IS NULL THEN
        number := dbo.Next_Nu_ManF();
    ELSIF EXISTS (SELECT 1 FROM dbo.ManFKala m WHERE m.Nu_ManF = number) THEN
        RETURN -6;
    END IF;
    -- The notes' numbers: refused here when a stored document has one, and taken in the
    -- series last, after the articles (dbo._NumberGhabz).
    IF nu_h IS NOT NULL AND dbo._GhabzNumberTaken(nu_h) THEN
        RETURN -4;
    END IF;
    IF nu_r IS NOT NULL AND (dbo._GhabzNumberTaken(nu_r) OR nu_r = nu_h) THEN
        RETURN -5;
    END IF;
    SELECT nullif(btrim(c.Acc_InManuf_Mojodi), ''), nullif(btrim(c.Acc_ManuF_H), ''), nullif(btrim(c.Acc_ManuF_R), '')
    INTO wip, sent_head, recv_head FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1;
    IF wip IS NULL THEN
        RETURN -7;
    ELSIF sent_head IS NULL THEN
        RETURN -8;
    ELSIF recv_head IS NULL THEN
        RETURN -9;
    END IF;
    sh_date := CASE WHEN dbo.IsValidFarsiDate(btrim(Manf_ShDate)) THEN btrim(Manf_ShDate)
                    ELSE dbo.pdate(localtimestamp) END;
    doc_date := dbo.GDate(sh_date)::timestamp;
    FOR r IN SELECT t.K_Code, sum(t.K_Qty1) AS Qty FROM dbo.TmpDFactor t
             WHERE t.Id = TmpId_Manf_H AND t.K_Kind = 'F' GROUP BY t.K_Code ORDER BY t.K_Code LOOP
        weight := coalesce((SELECT v.K_Arzesh FROM dbo.usp_SK_Arzesh(r.K_Code, r.Qty, doc_date) v), 0);
        IF weight <= 0 THEN
            RETURN -21;
        END IF;
        sent_k := sent_k || r.K_Code::text;
        sent_v := sent_v || weight;
        cost := cost + weight;
    END LOOP;
    SELECT sum(t.K_Qty1 * t.Price) INTO weight FROM dbo.TmpDFactor t WHERE t.Id = TmpId_Manf_R AND t.K_Kind = 'F';
    note := coalesce(nullif(btrim(Order_Note), ''), 'تبديل کالا') || ' - تبديل شماره ' || number;
    BEGIN
        -- The issued goods at their cost, the components at their shares of it (the
        -- residue of the rounding on the largest), each line's unit value its share over
        -- its quantity.
        UPDATE dbo.TmpDFactor t SET Price = round(s.Cost / s.Qty, 4), Takhfif = 0, Hazineh = 0
        FROM (SELECT x.K_Code, sum(x.K_Qty1) AS Qty, v.Cost FROM dbo.TmpDFactor x
              JOIN unnest(sent_k, sent_v) v(K_Code, Cost) ON v.K_Code = x.K_Code
              WHERE x.Id = TmpId_Manf_H AND x.K_Kind = 'F' GROUP BY x.K_Code, v.Cost) s
        WHERE t.Id = TmpId_Manf_H AND t.K_Kind = 'F' AND t.K_Code = s.K_Code;
        WITH share AS (
            SELECT t.RowID, t.K_Code, t.K_Qty1, round(cost * t.K_Qty1 * t.Price / weight, 4) AS Amount,
                   row_number() OVER (ORDER BY t.K_Qty1 * t.Price DESC, t.RowID) AS n
            FROM dbo.TmpDFactor t WHERE t.Id = TmpId_Manf_R AND t.K_Kind = 'F'),
        fixed AS (
            SELECT s.RowID, s.K_Code, s.K_Qty1,
                   s.Amount + CASE WHEN s.n = 1 THEN cost - (SELECT sum(x.Amount) FROM share x) ELSE 0 END AS Amount
            FROM share s),
        written AS (
            UPDATE dbo.TmpDFactor t SET Price = round(f.Amount / f.K_Qty1, 4), Takhfif = 0, Hazineh = 0
            FROM fixed f WHERE t.RowID = f.RowID
            RETURNING f.K_Code, f.Amount)
        SELECT array_agg(w.K_Code ORDER BY w.K_Code), array_agg(w.Amount ORDER BY w.K_Code) INTO share_k, share_v
        FROM (SELECT x.K_Code, sum(x.Amount) AS Amount FROM written x GROUP BY x.K_Code) w;
        INSERT INTO dbo.ManFKala (Nu_ManF, Manf_Kind, Manf_Date, Manf_ShDate, ManF_Desc, Order_Note, Order_Num,
                                  Order_Client, Order_FDate)
        VALUES (number, 'Tb', doc_date, sh_date, nullif(btrim(ManF_Desc), ''), nullif(btrim(Order_Note), ''),
                Order_Num, nullif(btrim(Order_Client), ''), nullif(btrim(Order_FDate), ''))
        RETURNING Id_ManF INTO manf;
        -- Work in process of this run on an account of its own under the heading (made
        -- here); a heading that takes no child account but is postable itself (it carries
        -- voucher lines of its own) keeps the run on itself.
        wip_acc := dbo._DetailAccount(wip, 'manf', manf::text, 'تبديل کالا شماره ' || number, true);
        IF wip_acc IS NULL AND dbo._IsPostable(wip) THEN
            wip_acc := wip;
        ELSIF wip_acc IS NULL THEN
            PERFORM dbo._Refuse(-7);
        END IF;
        gh_h := dbo._StockIssue(TmpId_Manf_H, 1::smallint, 31::smallint, dbo._ProvisionalGhabzNumber(0), 'V', 'TBH', out_codes, doc_date, sh_date,
                                note, Doc_Kind => 'MANF', Doc_Id => manf, Doc_No => number);
        IF gh_h < 0 THEN
            PERFORM dbo._Refuse(gh_h);
        END IF;
        gh_r := dbo._StockIssue(TmpId_Manf_R, 0::smallint, 32::smallint, dbo._ProvisionalGhabzNumber(1), 'V', 'TBR', in_codes, doc_date, sh_date,
                                note, Doc_Kind => 'MANF', Doc_Id => manf, Doc_No => number);
        IF gh_r < 0 THEN
            PERFORM dbo._Refuse(gh_r);
        END IF;
        -- Materials out: work in process against each issued goods item's account; products
        -- in: each component's account against work in process, at its share.
        lines := ROW(wip_acc, 0, cost, note, NULL, 'wip')::dbo.PostLine
                 || dbo._KalaLines(sent_head, sent_k, sent_v, 1, note, 'sent', -8)
                 || dbo._KalaLines(recv_head, share_k, share_v, 0, note, 'received', -9);
        lines := lines || ROW(wip_acc, 1, cost, note, NULL, 'wip')::dbo.PostLine;
        link := dbo._NewLink('MANF', manf, number::text, sh_date, note);
        SELECT * INTO p FROM dbo._PostArticles(link, Sg_NuSanad, doc_date, lines);
        IF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE p.BadRole WHEN 'wip' THEN -7 WHEN 'sent' THEN -8 ELSE -9 END);
        ELSIF p.Status <> 1 THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        UPDATE dbo.ManFKala m SET Id_Ghabz_H = gh_h, Id_Ghabz_R = gh_r, S_A_Num = p.A_Num, IdLinkNumber = link
        WHERE m.Id_ManF = manf;
        DELETE FROM dbo.TmpHFactor h WHERE h.Id IN (TmpId_Manf_H, TmpId_Manf_R);
        -- The notes' numbers last: the numbers given first, then for a note without one
        -- the next number of the one series above the numbers this transaction has taken
        -- (so the two are never equal; both without: the dispatch's, then the receipt's).
        PERFORM dbo._ClaimGhabzNumbers(ARRAY[nu_h, nu_r]);
        IF nu_h IS NOT NULL AND dbo._NumberGhabz(gh_h, nu_h) IS NULL THEN
            PERFORM dbo._Refuse(-4);
        END IF;
        IF nu_r IS NOT NULL AND dbo._NumberGhabz(gh_r, nu_r) IS NULL THEN
            PERFORM dbo._Refuse(-5);
        END IF;
        IF nu_h IS NULL THEN
            PERFORM dbo._NumberGhabz(gh_h);
        END IF;
        IF nu_r IS NULL THEN
            PERFORM dbo._NumberGhabz(gh_r);
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN 1;
END $$;
