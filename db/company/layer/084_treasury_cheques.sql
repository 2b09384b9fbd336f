-- Cheques: the state engine every cheque move goes through (receipts and payments, opening
-- cheques, status-change documents, their cancellation and correction), and the status
-- codes' texts.
--
-- A cheque is a chain of rows (dbo.Cheqe), one per state: the first row (PS_AutoId and
-- FS_AutoId 0), then each move's row naming its previous row (PS_AutoId) and the first
-- (FS_AutoId); exactly one row of a chain is the current one (Ch_IsLastStatus, guarded by
-- IX_Cheqe_Current). Every row records what wrote it: the receipt or payment (Vajh_Id), the
-- voucher (CSC_S_A_Num) and the operation's link (IdLinkNumber), by which an operation is
-- undone.

-- The status codes 0 to 9 with the texts the lists show (received cheques 0 to 6, paid
-- cheques 7 to 9).
CREATE OR REPLACE FUNCTION dbo.ChequeStatuses()
RETURNS TABLE (Ch_Status smallint, Ch_Type varchar(1), Status_Name text)
LANGUAGE sql IMMUTABLE AS $$
    SELECT s::smallint, CASE WHEN s < 7 THEN '0' ELSE '1' END::varchar(1), t
    FROM unnest(ARRAY['وصول نشده', 'در جريان وصول', 'برگشت شده', 'وصول شده', 'عودت شده', 'نقد شده', 'واگذار شده',
                      'پاس نشده', 'پاس شده', 'عودت شده']) WITH ORDINALITY AS x(t, n),
         LATERAL (SELECT (n - 1)::integer AS s) y
$$;
CREATE OR REPLACE FUNCTION dbo.ChequeStatusText(Status integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT s.Status_Name FROM dbo.ChequeStatuses() s WHERE s.Ch_Status = ChequeStatusText.Status
$$;

-- Writes the first rows of new cheques (state and accounts as given), brought by receipt or
-- payment VajhId (or none), under voucher VoucherNum and link LinkId. The new rows' ids,
-- in the order given.
CREATE OR REPLACE FUNCTION dbo._NewCheques(Cheques dbo.NewCheque[], VajhId integer, LinkId bigint, VoucherNum integer)
RETURNS bigint[]
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    ids bigint[];
BEGIN
    WITH made AS (
        INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_CanChangeStatus, Ch_SysNo, Ch_No, Ch_Date, Ch_ShDate,
                               Ch_Price, Ch_Desc, Ch_SeAcc, Ch_DtAcc, Ch_UserCode, Ch_Jary, Ch_Place, Ch_City, Ch_BrName,
                               Ch_BrCode, Ch_Sayad, Ch_P_AccBank, PS_AutoId, FS_AutoId, Vajh_Id, CSC_S_A_Num, IdLinkNumber)
        SELECT c.Ch_Type, c.Ch_Status, true, true, c.Ch_SysNo, c.Ch_No, c.Ch_Date, dbo.pdate(c.Ch_Date), c.Ch_Price,
               c.Ch_Desc, c.Ch_SeAcc, c.Ch_DtAcc, c.Ch_UserCode, c.Ch_Jary, c.Ch_Place, c.Ch_City, c.Ch_BrName, c.Ch_BrCode,
               nullif(btrim(c.Ch_Sayad), ''), c.Ch_P_AccBank, 0, 0, VajhId, VoucherNum, LinkId
        FROM unnest(Cheques) WITH ORDINALITY AS c
        ORDER BY c.ordinality
        RETURNING Ch_AutoId
    )
    SELECT array_agg(m.Ch_AutoId ORDER BY m.Ch_AutoId) INTO ids FROM made m;
    RETURN coalesce(ids, '{}');
END $$;

-- Moves the named cheques' current rows to new states, in one set: their rows are locked in
-- id order; a row that is missing or no longer its cheque's current one (another session
-- moved it meanwhile) refuses the whole set with Refusal (the caller's code), nothing
-- written. Otherwise each row stops being current and its move's row is written (state and
-- accounts as the move gives them, the cheque's own columns copied, PS_AutoId the row,
-- FS_AutoId the chain's first row), brought by VajhId under voucher VoucherNum and link
-- LinkId. Status 1 with the new rows' ids in the moves' order and the moves' articles for
-- the caller's one dbo._PostArticles call.
CREATE OR REPLACE FUNCTION dbo._MoveCheques(Moves dbo.ChequeMove[], VajhId integer, LinkId bigint, VoucherNum integer,
                                            Refusal integer, OUT Status integer, OUT NewIds bigint[],
                                            OUT Lines dbo.PostLine[])
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    wanted bigint[] := ARRAY(SELECT DISTINCT m.Ch_AutoId FROM unnest(Moves) m ORDER BY 1);
    current_rows integer;
BEGIN
    NewIds := '{}';
    Lines := '{}';
    IF cardinality(wanted) <> cardinality(Moves) OR array_position(wanted, NULL) IS NOT NULL THEN
        Status := Refusal;   -- a cheque named twice, or none
        RETURN;
    END IF;
    SELECT count(*) FILTER (WHERE l.Ch_IsLastStatus) INTO current_rows
    FROM (SELECT c.Ch_IsLastStatus FROM dbo.Cheqe c WHERE c.Ch_AutoId = ANY (wanted) ORDER BY c.Ch_AutoId FOR UPDATE) l;
    IF current_rows <> cardinality(wanted) THEN
        Status := Refusal;
        RETURN;
    END IF;
    UPDATE dbo.Cheqe c SET Ch_IsLastStatus = false WHERE c.Ch_AutoId = ANY (wanted);
    WITH made AS (
        INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_CanChangeStatus, Ch_SysNo, Ch_No, Ch_Date, Ch_ShDate,
                               Ch_Price, Ch_Desc, Ch_SeAcc, Ch_DtAcc, Ch_UserCode, Ch_Jary, Ch_Place, Ch_City, Ch_BrName,
                               Ch_BrCode, Ch_Sayad, Ch_P_AccBank, PS_AutoId, FS_AutoId, Vajh_Id, CSC_S_A_Num, IdLinkNumber)
        SELECT c.Ch_Type, m.Ch_Status, true, true, c.Ch_SysNo, c.Ch_No, c.Ch_Date, c.Ch_ShDate, c.Ch_Price, c.Ch_Desc,
               m.Ch_SeAcc, m.Ch_DtAcc, c.Ch_UserCode, c.Ch_Jary, c.Ch_Place, c.Ch_City, c.Ch_BrName, c.Ch_BrCode, c.Ch_Sayad,
               c.Ch_P_AccBank, c.Ch_AutoId, CASE WHEN c.FS_AutoId = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END, VajhId,
               VoucherNum, LinkId
        FROM unnest(Moves) WITH ORDINALITY AS m JOIN dbo.Cheqe c ON c.Ch_AutoId = m.Ch_AutoId
        ORDER BY m.ordinality
        RETURNING Ch_AutoId, PS_AutoId
    )
    SELECT array_agg(x.Ch_AutoId ORDER BY m.ordinality) INTO NewIds
    FROM made x JOIN unnest(Moves) WITH ORDINALITY AS m ON m.Ch_AutoId = x.PS_AutoId;
    SELECT coalesce(array_agg(v.l ORDER BY m.ordinality, (v.l).Side), '{}') INTO Lines
    FROM unnest(Moves) WITH ORDINALITY AS m
    JOIN dbo.Cheqe c ON c.Ch_AutoId = m.Ch_AutoId
    CROSS JOIN LATERAL (VALUES (ROW(m.DrAcc, 0, c.Ch_Price, m.Note, NULL, coalesce(m.DrRole, 'cheque'))::dbo.PostLine),
                               (ROW(m.CrAcc, 1, c.Ch_Price, m.Note, NULL, coalesce(m.CrRole, 'cheque'))::dbo.PostLine)) v(l);
    Status := 1;
END $$;

-- Undoes what operation LinkId wrote to cheques: its moves' rows are removed and their
-- previous rows become current again; the first rows it wrote (its new cheques) are
-- removed. Refused with Refusal, nothing changed, when a row of the operation is no longer
-- current (the cheque moved on since: that later operation is undone first). Status 1 and
-- the number of rows removed.
CREATE OR REPLACE FUNCTION dbo._UndoChequeMoves(LinkId bigint, Refusal integer, OUT Status integer, OUT Removed integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    rows_of bigint[];
    previous bigint[];
    moved_on integer;
BEGIN
    Removed := 0;
    SELECT array_agg(c.Ch_AutoId ORDER BY c.Ch_AutoId), count(*) FILTER (WHERE NOT c.Ch_IsLastStatus),
           array_agg(c.PS_AutoId ORDER BY c.Ch_AutoId) FILTER (WHERE c.PS_AutoId <> 0)
    INTO rows_of, moved_on, previous
    FROM (SELECT x.Ch_AutoId, x.Ch_IsLastStatus, x.PS_AutoId FROM dbo.Cheqe x
          WHERE x.IdLinkNumber = _UndoChequeMoves.LinkId ORDER BY x.Ch_AutoId FOR UPDATE) c;
    IF rows_of IS NULL THEN
        Status := 1;
        RETURN;
    END IF;
    IF moved_on > 0 THEN
        Status := Refusal;
        RETURN;
    END IF;
    PERFORM 1 FROM dbo.Cheqe c WHERE c.Ch_AutoId = ANY (coalesce(previous, '{}')) ORDER BY c.Ch_AutoId FOR UPDATE;
    DELETE FROM dbo.Cheqe c WHERE c.Ch_AutoId = ANY (rows_of);
    GET DIAGNOSTICS Removed = ROW_COUNT;
    UPDATE dbo.Cheqe c SET Ch_IsLastStatus = true WHERE c.Ch_AutoId = ANY (coalesce(previous, '{}'));
    Status := 1;
END $$;

-- A cheque-book leaf follows the paid cheque written on it (its bank's book, its number):
-- whenever a paid cheque's rows are written or removed, the leaf takes the state of the
-- chain's current row (LastStatuse), that row (CheqeLastAutoId) and UseStatuse 1; with no
-- current row left (the payment cancelled) it is free again ('0', UseStatuse 0). A voided
-- leaf ('6') is left alone. Runs for the engine's writers (the payments, the opening
-- cheques, the status-change documents and every undo) as the owner.
CREATE OR REPLACE FUNCTION dbo._Cheqe_LeafFollows()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    chains bigint[];
    accs   text[];
    nos    text[];
BEGIN
    -- The paid cheques' chains the statement wrote or removed, with their bank and number.
    IF TG_OP = 'DELETE' THEN
        SELECT array_agg(CASE WHEN coalesce(x.FS_AutoId, 0) = 0 THEN x.Ch_AutoId ELSE x.FS_AutoId END),
               array_agg(btrim(x.Ch_P_AccBank)), array_agg(btrim(x.Ch_No))
        INTO chains, accs, nos
        FROM old_rows x WHERE x.Ch_Type = '1' AND nullif(btrim(x.Ch_P_AccBank), '') IS NOT NULL;
    ELSE
        SELECT array_agg(CASE WHEN coalesce(x.FS_AutoId, 0) = 0 THEN x.Ch_AutoId ELSE x.FS_AutoId END),
               array_agg(btrim(x.Ch_P_AccBank)), array_agg(btrim(x.Ch_No))
        INTO chains, accs, nos
        FROM new_rows x WHERE x.Ch_Type = '1' AND nullif(btrim(x.Ch_P_AccBank), '') IS NOT NULL;
    END IF;
    IF chains IS NULL THEN
        RETURN NULL;
    END IF;
    WITH touched AS (
        SELECT DISTINCT t.chain, t.acc, t.no FROM unnest(chains, accs, nos) AS t(chain, acc, no)
    ), state AS (
        SELECT DISTINCT ON (l.RowID) l.RowID, cur.Ch_AutoId, cur.Ch_Status
        FROM touched t
        JOIN dbo.Bank b ON btrim(b.B_Acc_Code) = t.acc
        JOIN dbo.D_DCheqe l ON l.Bank_ID = b.B_Code AND l.SerialForm = t.no
        LEFT JOIN LATERAL (SELECT c.Ch_AutoId, c.Ch_Status FROM dbo.Cheqe c
                           WHERE (CASE WHEN c.FS_AutoId = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END) = t.chain
                             AND c.Ch_IsLastStatus) cur ON true
        WHERE l.LastStatuse <> '6'
        ORDER BY l.RowID, cur.Ch_AutoId DESC NULLS LAST
    )
    UPDATE dbo.D_DCheqe l
    SET UseStatuse = CASE WHEN s.Ch_AutoId IS NULL THEN 0 ELSE 1 END,
        LastStatuse = CASE WHEN s.Ch_AutoId IS NULL THEN '0' ELSE s.Ch_Status::text END,
        CheqeLastAutoId = s.Ch_AutoId
    FROM state s
    WHERE l.RowID = s.RowID
      -- a leaf another chain still holds is not freed by this one's removal
      AND (s.Ch_AutoId IS NOT NULL OR l.CheqeLastAutoId IS NULL
           OR NOT EXISTS (SELECT 1 FROM dbo.Cheqe o WHERE o.Ch_AutoId = l.CheqeLastAutoId AND o.Ch_IsLastStatus))
      AND (l.UseStatuse, l.LastStatuse, l.CheqeLastAutoId) IS DISTINCT FROM
          (CASE WHEN s.Ch_AutoId IS NULL THEN 0 ELSE 1 END, CASE WHEN s.Ch_AutoId IS NULL THEN '0' ELSE s.Ch_Status::text END,
           s.Ch_AutoId);
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS Cheqe_Leaf_Ins ON dbo.Cheqe;
DROP TRIGGER IF EXISTS Cheqe_Leaf_Upd ON dbo.Cheqe;
DROP TRIGGER IF EXISTS Cheqe_Leaf_Del ON dbo.Cheqe;
CREATE TRIGGER Cheqe_Leaf_Ins AFTER INSERT ON dbo.Cheqe REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._Cheqe_LeafFollows();
CREATE TRIGGER Cheqe_Leaf_Upd AFTER UPDATE ON dbo.Cheqe REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._Cheqe_LeafFollows();
CREATE TRIGGER Cheqe_Leaf_Del AFTER DELETE ON dbo.Cheqe REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._Cheqe_LeafFollows();

-- An amount in Persian words, as the printed documents say it (the words of the report
-- function SayNumberAtPersian): whole rials up to fifteen digits; "صفر" for 0; empty for a
-- negative amount, a fraction or more digits; NULL for NULL. Cheque prints and the
-- receipts' prints read it (dbo.SayFarsi(V_Price) AS DPrice).
CREATE OR REPLACE FUNCTION dbo.SayFarsi(Amount numeric)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$ #variable_conflict use_variable
DECLARE
    units    text[] := ARRAY['صفر', 'يک', 'دو', 'سه', 'چهار', 'پنج', 'شش', 'هفت', 'هشت', 'نه'];
    tens     text[] := ARRAY['', '', 'بيست', 'سي', 'چهل', 'پنجاه', 'شصت', 'هفتاد', 'هشتاد', 'نود'];
    hundreds text[] := ARRAY['', 'يکصد', 'دويست', 'سيصد', 'چهارصد', 'پانصد', 'ششصد', 'هفتصد', 'هشتصد', 'نهصد'];
    teens    text[] := ARRAY['ده', 'يازده', 'دوازده', 'سيزده', 'چهارده', 'پانزده', 'شانزده', 'هفده', 'هجده', 'نوزده'];
    groups   text[] := ARRAY['', 'هزار', 'ميليون', 'ميليارد', 'تریليون'];
    t     text;
    n     integer;
    v     integer;
    r     integer;
    part  text;
    s     text := '';
BEGIN
    IF Amount IS NULL THEN
        RETURN NULL;
    END IF;
    IF Amount < 0 OR Amount <> trunc(Amount) OR Amount >= 1e15 THEN
        RETURN '';
    END IF;
    IF Amount = 0 THEN
        RETURN 'صفر';
    END IF;
    t := Amount::bigint::text;
    t := lpad(t, ((length(t) + 2) / 3) * 3, '0');
    n := length(t) / 3;
    FOR g IN 1..n LOOP
        v := substr(t, (g - 1) * 3 + 1, 3)::integer;
        CONTINUE WHEN v = 0;
        r := v % 100;
        part := CASE WHEN v / 100 > 0 THEN hundreds[v / 100 + 1] || ' و ' ELSE '' END;
        IF r BETWEEN 10 AND 19 THEN
            part := part || teens[r - 9];
        ELSE
            IF r / 10 > 0 THEN
                part := part || tens[r / 10 + 1] || ' و ';
            END IF;
            IF r % 10 > 0 THEN
                part := part || units[r % 10 + 1] || ' و ';
            END IF;
            part := left(part, length(part) - 3);
        END IF;
        s := s || part || ' ' || groups[n - g + 1] || ' و ';
    END LOOP;
    RETURN left(s, length(s) - 3);
END $$;

-- New_DasteCheqe;1: a cheque book of bank account Bank_ID numbered DCheqeSerial_ID, with
-- the leaves of StrSerial (each leaf number preceded by '&', empty ones skipped), in their
-- order; PageNum is taken from the leaves themselves. A leaf number another book of the
-- bank already holds is not stored: RepetedSerial counts them. Right 20110501 (a new
-- cheque book). return_value 1; -1 no such bank, no book number, no leaf, or a leaf over
-- 20 characters; -2 the book number is the bank's already.
CREATE OR REPLACE FUNCTION dbo.New_DasteCheqe(Bank_ID text DEFAULT NULL, DCheqeSerial_ID text DEFAULT NULL,
                                             PageNum integer DEFAULT NULL, StrSerial text DEFAULT NULL,
                                             OUT RepetedSerial integer, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    bank   text := btrim(Bank_ID);
    book   text := nullif(btrim(DCheqeSerial_ID), '');
    leaves text[];
    head   integer;
    stored integer;
BEGIN
    PERFORM dbo.RequireRight('20110501');
    RepetedSerial := 0;
    leaves := ARRAY(SELECT btrim(u.l) FROM unnest(string_to_array(coalesce(StrSerial, ''), '&')) WITH ORDINALITY AS u(l, i)
                    WHERE btrim(u.l) <> '' ORDER BY u.i);
    IF book IS NULL OR length(book) > 30 OR cardinality(leaves) = 0
       OR NOT EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code = bank)
       OR EXISTS (SELECT 1 FROM unnest(leaves) x WHERE length(x) > 20) THEN
        return_value := -1;
        RETURN;
    END IF;
    BEGIN
        INSERT INTO dbo.H_DCheqe (Bank_ID, DCheqeSerial_ID, PageNum) VALUES (bank, book, cardinality(leaves))
        RETURNING Row_ID INTO head;
    EXCEPTION WHEN unique_violation THEN
        return_value := -2;
        RETURN;
    END;
    INSERT INTO dbo.D_DCheqe (H_DCheqeID, Bank_ID, SerialForm)
    SELECT head, bank, u.l FROM unnest(leaves) WITH ORDINALITY AS u(l, i) ORDER BY u.i
    ON CONFLICT ON CONSTRAINT IX_D_DCheqe_Serial DO NOTHING;
    GET DIAGNOSTICS stored = ROW_COUNT;
    RepetedSerial := cardinality(leaves) - stored;
    return_value := 1;
END $$;

-- New_SetCheqe;1: a cheque print layout of bank B_Code named C_Name (trimmed) with its
-- paper's size (mm), picture (a bitmap file's bytes, or NULL) and its elements' boxes
-- (length, top, left up to 210, 100, 210 mm; font name and size), after the bank change
-- right (201102). return_value 100 saved; -3 the name is a layout's already; -1 no name
-- or a name over 50 characters, no such bank, a size or distance out of its limits.
CREATE OR REPLACE FUNCTION dbo.New_SetCheqe(
    C_Name text, C_Length integer, C_Width integer, B_Code text, C_Pic bytea,
    T_Date integer, W_Date integer, L_Date integer, FN_Date text, FS_Date integer,
    T_Price integer, W_Price integer, L_Price integer, FN_Price text, FS_Price integer,
    T_DPrice integer, L_DPrice integer, W_DPrice integer, FN_DPrice text, FS_DPrice integer,
    T_DDate integer, L_DDate integer, W_DDate integer, FN_DDate text, FS_DDate integer,
    T_InVajh integer, L_InVajh integer, W_InVajh integer, FN_inVajh text, FS_inVajh integer,
    OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    name   text := btrim(coalesce(C_Name, ''));
    bank   text := btrim(B_Code);
    layout integer;
BEGIN
    PERFORM dbo.RequireRight('201102');
    IF name = '' OR length(name) > 50
       OR NOT EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code = bank)
       OR C_Length IS NULL OR C_Length NOT BETWEEN 0 AND 210 OR C_Width IS NULL OR C_Width NOT BETWEEN 0 AND 100
       OR EXISTS (SELECT 1 FROM unnest(ARRAY[T_Date, T_Price, T_DPrice, T_DDate, T_InVajh]) t WHERE t IS NULL OR t NOT BETWEEN 0 AND 100)
       OR EXISTS (SELECT 1 FROM unnest(ARRAY[W_Date, L_Date, W_Price, L_Price, W_DPrice, L_DPrice, W_DDate, L_DDate,
                                             W_InVajh, L_InVajh]) d WHERE d IS NULL OR d NOT BETWEEN 0 AND 210)
       OR EXISTS (SELECT 1 FROM unnest(ARRAY[FS_Date, FS_Price, FS_DPrice, FS_DDate, FS_inVajh]) f WHERE f IS NULL OR f < 0)
       OR greatest(length(FN_Date), length(FN_Price), length(FN_DPrice), length(FN_DDate), length(FN_inVajh)) > 100 THEN
        return_value := -1;
        RETURN;
    END IF;
    BEGIN   -- the layouts' names are unique (IX_H_CheqeChap)
        INSERT INTO dbo.H_CheqeChap (B_Code, C_Name, C_Length, C_Width, C_Pic)
        VALUES (bank, name, C_Length, C_Width, C_Pic) RETURNING CId INTO layout;
    EXCEPTION WHEN unique_violation THEN
        return_value := -3;
        RETURN;
    END;
    INSERT INTO dbo.D_CheqeChap (cid, W_invajh, T_invajh, L_invajh, FN_invajh, FS_invajh,
                                 W_date, T_date, L_date, FN_date, FS_date,
                                 W_price, T_price, L_price, FN_price, FS_price,
                                 W_dprice, T_dprice, L_dprice, FN_dprice, FS_dprice,
                                 W_ddate, T_ddate, L_ddate, FN_ddate, FS_ddate)
    VALUES (layout, W_InVajh, T_InVajh, L_InVajh, FN_inVajh, FS_inVajh,
            W_Date, T_Date, L_Date, FN_Date, FS_Date,
            W_Price, T_Price, L_Price, FN_Price, FS_Price,
            W_DPrice, T_DPrice, L_DPrice, FN_DPrice, FS_DPrice,
            W_DDate, T_DDate, L_DDate, FN_DDate, FS_DDate);
    return_value := 100;
END $$;

-- Del_SetCheqe;1: the layout cid and its elements, after the bank change right (201102).
-- return_value 1 removed, 0 no such layout (the list does not read it).
CREATE OR REPLACE FUNCTION dbo.Del_SetCheqe(cid integer, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('201102');
    DELETE FROM dbo.H_CheqeChap h WHERE h.CId = cid;
    return_value := CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;

-- The cheque line dialog's and the line editor's look-ups, every value bound. Numbers are
-- compared trimmed, names and drawer accounts in the one Persian comparison form; the
-- lines of temporary document TmpId count with the stored cheques, less line Own_SysNo
-- (the line being edited; NULL for a new one).
--
-- A paid cheque's number used on its bank: an uncleared paid cheque (the current row in
-- state 7) or a new cheque line of the document drawn on the same bank account.
CREATE OR REPLACE FUNCTION dbo.PaidChequeNumberUsed(No text, AccBank text, TmpId integer, Own_SysNo bigint DEFAULT NULL)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Cheqe c
                   WHERE c.Ch_No = btrim(No) AND c.Ch_P_AccBank = btrim(AccBank) AND c.Ch_Type = '1'
                     AND c.Ch_Status = 7 AND c.Ch_IsLastStatus)
        OR EXISTS (SELECT 1 FROM dbo.TmpDVajh d
                   WHERE d.V_Id = TmpId AND d.V_kind = '1' AND btrim(d.V_No) = btrim(No)
                     AND btrim(d.Ch_P_AccBank) = btrim(AccBank) AND d.V_SysNo IS DISTINCT FROM Own_SysNo)
$$;

-- A received cheque stored already with the same drawer account, number, due date (its
-- Solar text) and amount, or such a line in the document.
CREATE OR REPLACE FUNCTION dbo.ReceivedChequeRepeated(Jary text, No text, ShDate text, Price numeric, TmpId integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Cheqe c
                   WHERE c.Ch_Type = '0' AND c.FS_AutoId = 0 AND c.Ch_No = btrim(No)
                     AND dbo.FarsiFold(coalesce(c.Ch_Jary, '')) = dbo.FarsiFold(btrim(coalesce(Jary, '')))
                     AND c.Ch_ShDate = btrim(ShDate) AND c.Ch_Price = Price)
        OR EXISTS (SELECT 1 FROM dbo.TmpDVajh d
                   WHERE d.V_Id = TmpId AND d.V_kind = '1' AND btrim(d.V_No) = btrim(No)
                     AND dbo.FarsiFold(coalesce(d.Ch_Jary, '')) = dbo.FarsiFold(btrim(coalesce(Jary, '')))
                     AND dbo.pdate(d.V_Date) = btrim(ShDate) AND d.V_Price = Price)
$$;

-- A Sayad identifier used already: by a received cheque (in any state), an uncleared paid
-- one, or a line of the document. An empty identifier is never used.
CREATE OR REPLACE FUNCTION dbo.ChequeSayadUsed(Sayad text, TmpId integer, Own_SysNo bigint DEFAULT NULL)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(btrim(Sayad), '') <> ''
       AND (EXISTS (SELECT 1 FROM dbo.Cheqe c
                    WHERE c.Ch_Sayad = btrim(Sayad)
                      AND (c.Ch_Type = '0' OR (c.Ch_Status = 7 AND c.Ch_IsLastStatus)))
            OR EXISTS (SELECT 1 FROM dbo.TmpDVajh d
                       WHERE d.V_Id = TmpId AND d.Ch_Sayad = btrim(Sayad) AND d.V_SysNo IS DISTINCT FROM Own_SysNo))
$$;

-- Another uncleared paid cheque of the bank account due on the same day.
CREATE OR REPLACE FUNCTION dbo.OpenPaidChequeThatDay(AccBank text, ShDate text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Cheqe c
                   WHERE c.Ch_Type = '1' AND c.Ch_Status = 7 AND c.Ch_IsLastStatus
                     AND c.Ch_P_AccBank = btrim(AccBank) AND c.Ch_ShDate = btrim(ShDate))
$$;

-- A received cheque's endorsement number repeated: by a received cheque or a line of the
-- document; 0 (or no number) is never a repeat.
CREATE OR REPLACE FUNCTION dbo.ChequeUserCodeRepeated(UserCode text, TmpId integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(btrim(UserCode), '') !~ '^0*$'
       AND (EXISTS (SELECT 1 FROM dbo.Cheqe c
                    WHERE c.Ch_Type = '0' AND c.FS_AutoId = 0 AND dbo.CodeForm(c.Ch_UserCode) = dbo.CodeForm(UserCode))
            OR EXISTS (SELECT 1 FROM dbo.TmpDVajh d
                       WHERE d.V_Id = TmpId AND d.V_kind = '1' AND dbo.CodeForm(d.Ch_UserCode) = dbo.CodeForm(UserCode)))
$$;

-- Whether the drawer account of that bank is on the black list.
CREATE OR REPLACE FUNCTION dbo.ChequeBlackListed(Jary text, BankName text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.CheqeBlackListJary b
                   WHERE dbo.FarsiFold(btrim(b.JaryCode)) = dbo.FarsiFold(btrim(Jary))
                     AND dbo.FarsiFold(btrim(b.Ch_BankName)) = dbo.FarsiFold(btrim(BankName)))
$$;

-- The greatest endorsement number of the cheques of a type ('0' received, '1' paid) that
-- is a number; NULL when there is none.
CREATE OR REPLACE FUNCTION dbo.LastChequeUserCode(ChType text)
RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT max(dbo.CodeForm(c.Ch_UserCode)::bigint) FROM dbo.Cheqe c
    WHERE c.Ch_Type = btrim(ChType) AND c.FS_AutoId = 0 AND dbo.CodeForm(c.Ch_UserCode) ~ '^[0-9]{1,18}$'
$$;

-- The free leaves of the cheque books of the bank whose account is AccBank, in their
-- order, less those the document's lines name already.
CREATE OR REPLACE FUNCTION dbo.FreeChequeLeaves(AccBank text, TmpId integer)
RETURNS TABLE (SerialForm text, RowID bigint)
LANGUAGE sql STABLE AS $$
    SELECT l.SerialForm::text, l.RowID
    FROM dbo.Bank b
    JOIN dbo.D_DCheqe l ON l.Bank_ID = b.B_Code AND l.UseStatuse = 0
    WHERE b.B_Acc_Code = btrim(AccBank)
      AND NOT EXISTS (SELECT 1 FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId AND btrim(d.V_No) = l.SerialForm)
    ORDER BY l.RowID
$$;

-- Opening cheques: receipts and payments numbered below 0 (the issued ones from 1 up).
-- The number proposed: one below the smallest issued number, -11 while every number is
-- 0 or more (-12 with none issued); while numbers from -10 to -1 exist, one below the
-- smaller of the smallest and -10.
CREATE OR REPLACE FUNCTION dbo.ProposeOpeningVajhNumber()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN m >= 0 THEN -11 ELSE least(m, -10) - 1 END
    FROM (SELECT coalesce(min(h.Nu_Vajh), -11) AS m FROM dbo.H_Vajh h) x
$$;

-- Sabte_BYCheqe_Daryaftee;1 (received cheques on hand) and Sabte_BYCheqe_Pardakhti;1 (paid
-- cheques not cleared) when the books are opened: temporary document TmpId issued as
-- receipt or payment Nu_Vajh (below 0), its cheques' first rows written (received: state
-- 0 on its notes leaf from the opening counter-account; paid: state 7 from its
-- notes-payable leaf to the counter-account, drawn on an active bank, the bank's book leaf
-- used), posted into the opening voucher under one OPEN_CHEQUE link: received Dr the
-- leaf / Cr the counter-account, paid Dr the counter-account / Cr the leaf. The
-- counter-account is that of every opening item (dbo._OpeningCounterAccount), and the
-- document's counter-party. Right 40020502 (the opening voucher). SBYCheqe is kept for
-- the callers. return_value: 1 issued; -3 no such document of the direction; -5 no line;
-- -1 the notes heading or the counter-account not set; -6 the document's counter-party
-- is not the counter-account; -4 a line's accounts (its leaf, its other side, a paid
-- one's bank); -7 the opening voucher is final; -2 the number is used (Nu_Vajh the next
-- proposal); -10 the issue failed (a number of 0 or more, a line that is not a new
-- cheque or of no amount).
CREATE OR REPLACE FUNCTION dbo._IssueOpeningCheques(Dir smallint, TmpId integer, INOUT Number integer, OUT Status integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h       dbo.TmpHVajh%ROWTYPE;
    notes   text;
    counter text;
    header  integer;
    link    bigint;
    lines   dbo.PostLine[];
    p       record;
    msg     text;
    cons    text;
    note    text;
BEGIN
    SELECT * INTO h FROM dbo.TmpHVajh x WHERE x.Id_Vajh = TmpId FOR UPDATE;
    IF NOT FOUND OR h.Type_Vajh <> Dir THEN
        Status := -3;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId) THEN
        Status := -5;
        RETURN;
    END IF;
    SELECT nullif(btrim(CASE WHEN Dir = 0 THEN c.Acc_AsnadDaryafty ELSE c.Acc_AsnadPardakhty END), '') INTO notes
    FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1;
    counter := (SELECT x.Acc FROM dbo._OpeningCounterAccount() x);
    IF notes IS NULL OR counter IS NULL THEN
        Status := -1;
        RETURN;
    END IF;
    IF btrim(coalesce(h.Acc_TarafHesab, '')) <> counter THEN
        Status := -6;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDVajh d
               WHERE d.V_Id = TmpId AND d.V_kind = '1'
                 AND (NOT coalesce(dbo._IsPostable(btrim(CASE WHEN Dir = 0 THEN d.Dt_Acc ELSE d.Se_Acc END)), false)
                      OR left(btrim(CASE WHEN Dir = 0 THEN d.Dt_Acc ELSE d.Se_Acc END), length(notes)) <> notes
                      OR btrim(coalesce(CASE WHEN Dir = 0 THEN d.Se_Acc ELSE d.Dt_Acc END, '')) <> counter
                      OR (Dir = 1 AND NOT EXISTS (SELECT 1 FROM dbo.Bank b
                                                  WHERE b.B_Acc_Code = btrim(d.Ch_P_AccBank) AND b.B_Active)))) THEN
        Status := -4;
        RETURN;
    END IF;
    PERFORM dbo._HoldVoucher(-1);   -- the opening voucher held alone before its row
    PERFORM 1 FROM dbo.HeadS s WHERE s.A_Num = -1 FOR NO KEY UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.HeadS s WHERE s.A_Num = -1 AND coalesce(s.Fiexd, true)) THEN
        Status := -7;
        RETURN;
    END IF;
    IF Number IS NULL OR Number >= 0
       OR EXISTS (SELECT 1 FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId AND (d.V_kind <> '1' OR d.V_Price <= 0)) THEN
        Status := -10;
        RETURN;
    END IF;
    note := CASE WHEN Dir = 0 THEN 'ثبت چک افتتاحيه دريافتي' ELSE 'ثبت چک افتتاحيه پرداختي' END || ' شماره ' || Number;
    BEGIN
        INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh, Tot_Vajh, Takhfif_Vajh, Sum_Cheqe, Items_Vajh, Acc_TarafHesab,
                                Tarikh_Vajh, Note_Vajh, User_Code)
        SELECT Number, Dir, s.k1, 0, s.k1, s.n, counter, coalesce(h.Tarikh_Vajh, localtimestamp(0)::date::timestamp),
               coalesce(nullif(btrim(h.Note_Vajh), ''), note), dbo.QX_SessionUserCode()
        FROM (SELECT sum(d.V_Price) AS k1, count(*) AS n FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId) s
        RETURNING Id_Vajh INTO header;
        link := dbo._NewLink('OPEN_CHEQUE', Number, NULL, NULL, coalesce(nullif(btrim(h.Note_Vajh), ''), note));
        INSERT INTO dbo.D_Vajh (Id_Vajh, V_kind, Ch_NO, V_Price, V_Date, V_ShDate, V_Desc, Se_Acc, Dt_Acc, Bank_Cost,
                                Ch_Jary, Ch_Place, Ch_City, Ch_BrName, Ch_BrCode, Ch_UserCode, Ch_Sayad, Ch_P_AccBank)
        SELECT header, d.V_kind, d.V_No, d.V_Price, d.V_Date, dbo.pdate(d.V_Date), d.V_Desc, d.Se_Acc, d.Dt_Acc, 0,
               d.Ch_Jary, d.Ch_Place, d.Ch_City, d.Ch_BrName, d.Ch_BrCode, d.Ch_UserCode, d.Ch_Sayad, d.Ch_P_AccBank
        FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId ORDER BY d.V_SysNo;
        PERFORM dbo._NewCheques(ARRAY(
            SELECT ROW(CASE WHEN Dir = 0 THEN '0' ELSE '1' END, CASE WHEN Dir = 0 THEN 0 ELSE 7 END,
                       (row_number() OVER (ORDER BY d.V_SysNo))::integer, d.V_No, d.V_Date, d.V_Price, d.V_Desc,
                       CASE WHEN Dir = 0 THEN counter ELSE btrim(d.Se_Acc) END,
                       CASE WHEN Dir = 0 THEN btrim(d.Dt_Acc) ELSE counter END, d.Ch_UserCode, d.Ch_Jary, d.Ch_Place,
                       d.Ch_City, d.Ch_BrName, d.Ch_BrCode, d.Ch_Sayad,
                       CASE WHEN Dir = 1 THEN btrim(d.Ch_P_AccBank) END)::dbo.NewCheque
            FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId ORDER BY d.V_SysNo), header, link, -1);
        IF Dir = 1 THEN
            UPDATE dbo.D_DCheqe l SET UseStatuse = 1
            FROM dbo.TmpDVajh d JOIN dbo.Bank b ON b.B_Acc_Code = btrim(d.Ch_P_AccBank)
            WHERE d.V_Id = TmpId AND l.Bank_ID = b.B_Code AND l.SerialForm = btrim(d.V_No) AND l.UseStatuse = 0;
        END IF;
        SELECT array_agg(y.x ORDER BY y.o, y.s) INTO lines FROM (
            SELECT d.V_SysNo AS o, 0 AS s,
                   ROW(CASE WHEN Dir = 0 THEN btrim(d.Dt_Acc) ELSE counter END, 0, d.V_Price, coalesce(d.V_Desc, note), NULL,
                       CASE WHEN Dir = 0 THEN 'line' ELSE 'capital' END)::dbo.PostLine AS x
            FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId
            UNION ALL
            SELECT d.V_SysNo, 1,
                   ROW(CASE WHEN Dir = 0 THEN counter ELSE btrim(d.Se_Acc) END, 1, d.V_Price, coalesce(d.V_Desc, note), NULL,
                       CASE WHEN Dir = 0 THEN 'capital' ELSE 'line' END)::dbo.PostLine
            FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId) y(o, s, x);
        SELECT * INTO p FROM dbo._PostArticles(link, -1, coalesce(h.Tarikh_Vajh, localtimestamp(0)::date::timestamp), lines);
        IF p.Status IN (-1, -2) THEN
            PERFORM dbo._Refuse(-7);
        ELSIF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE WHEN p.BadRole = 'capital' THEN -1 ELSE -4 END);
        ELSIF p.Status <> 1 THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        UPDATE dbo.H_Vajh x SET S_A_Num = p.A_Num, IdLinkNumber = link WHERE x.Id_Vajh = header;
        UPDATE dbo.Cheqe x SET CSC_S_A_Num = p.A_Num WHERE x.IdLinkNumber = link;
        DELETE FROM dbo.TmpHVajh x WHERE x.Id_Vajh = TmpId;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            Status := msg::integer;
            RETURN;
        WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS cons = CONSTRAINT_NAME;
            IF lower(cons) IN ('ix_h_vajh_nu', 'ix_linknumber_doc') THEN
                Status := -2;
                Number := dbo.ProposeOpeningVajhNumber();
                RETURN;
            END IF;
            RAISE;
    END;
    Status := 1;
END $$;

CREATE OR REPLACE FUNCTION dbo.Sabte_BYCheqe_Daryaftee(TmpId integer DEFAULT NULL, INOUT Nu_Vajh integer DEFAULT NULL,
                                                       SBYCheqe boolean DEFAULT true, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('40020502');
    SELECT * INTO r FROM dbo._IssueOpeningCheques(0::smallint, TmpId, Nu_Vajh);
    return_value := r.Status;
    Nu_Vajh := r.Number;
END $$;

CREATE OR REPLACE FUNCTION dbo.Sabte_BYCheqe_Pardakhti(TmpId integer DEFAULT NULL, INOUT Nu_Vajh integer DEFAULT NULL,
                                                       SBYCheqe boolean DEFAULT true, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('40020502');
    SELECT * INTO r FROM dbo._IssueOpeningCheques(1::smallint, TmpId, Nu_Vajh);
    return_value := r.Status;
    Nu_Vajh := r.Number;
END $$;

-- UPD_D_Cheqe;1: corrects a received cheque on hand (its current row Ch_AutoId, of type '0'
-- in state 0): the number, the due date (Ch_Date with its Solar text), the drawer's account
-- number, the drawee bank and the back number, trimmed, on every row of the cheque (its
-- first row and the rows that name it), so that every list and report shows one cheque.
-- 1 done; -1 the row is no longer the cheque's current row on hand (another session moved
-- it meanwhile), nothing changed. Under the received cheques' right (1204).
CREATE OR REPLACE FUNCTION dbo.UPD_D_Cheqe(Ch_AutoId double precision DEFAULT NULL, N_Ch_No text DEFAULT NULL,
                                           N_Ch_Date timestamp DEFAULT NULL, N_Ch_Jary text DEFAULT NULL,
                                           N_Ch_Place text DEFAULT NULL, N_Ch_UserCode text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id    bigint := UPD_D_Cheqe.Ch_AutoId::bigint;
    chain bigint;
BEGIN
    PERFORM dbo.RequireRight('1204');
    IF nullif(btrim(N_Ch_No), '') IS NULL OR N_Ch_Date IS NULL THEN
        RAISE EXCEPTION 'UPD_D_Cheqe: the number and the due date are required' USING ERRCODE = 'check_violation';
    END IF;
    SELECT CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END INTO chain
    FROM dbo.Cheqe c
    WHERE c.Ch_AutoId = id AND c.Ch_Type = '0' AND c.Ch_Status = 0 AND c.Ch_IsLastStatus
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    UPDATE dbo.Cheqe c
    SET Ch_No = btrim(N_Ch_No), Ch_Date = N_Ch_Date::date::timestamp, Ch_ShDate = dbo.pdate(N_Ch_Date::date::timestamp),
        Ch_Jary = btrim(N_Ch_Jary), Ch_Place = btrim(N_Ch_Place), Ch_UserCode = nullif(btrim(N_Ch_UserCode), '')
    WHERE c.Ch_AutoId = chain OR (c.FS_AutoId = chain AND c.FS_AutoId <> 0);
    RETURN 1;
END $$;
