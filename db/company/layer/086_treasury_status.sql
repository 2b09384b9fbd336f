-- Fiscal-year database: cheque status-change documents. A screen stages a batch (header
-- TmpHCsc made by NewHeadTemp, one line per cheque in TmpDCsc by N_TmpCsc_Record, a
-- collection line in TmpDInFlow by N_TmpInFlow_Record; the screens delete lines and write
-- the header's date and note themselves), then one issuing procedure turns it into the
-- document (H_Csc, D_Csc), the cheques' new rows (the cheque state engine,
-- 084_treasury_cheques.sql), the collection rows (InFlow), the returned cheques
-- (CheqeReturns) and the articles under one CSC link, in one unit of work. Del_Csc undoes
-- a document.
--
-- Nothing staged is trusted: every line's cheque is checked against its current row and
-- the list's state, every target against the move it is staged for.
--
-- Received cheques (Sodore_Csc_Daryaftee, CscD_Kind 0 on hand, 1 assigned, 2 bounced):
--   from 0: 6 a postable account; 2 Acc_Cheqe_Bargashty or the payer's debtor account
--           (dbo.AccBedehOneHesab of the first row's Ch_SeAcc); 1 a bank's in-collection
--           account (its Bank_Acc row under Acc_Bank_InFlow); 4 the first row's Ch_SeAcc;
--           5 a cash box's S_Acc_Code; 3 a bank's B_Acc_Code
--   from 6: 2 as from 0; 0 the assigned row's Ch_SeAcc (the holder it was assigned from)
--   from 2: 5, 3, 1, 6, 4 as from 0
-- Cheques in collection (Sodore_Csc_InFlow, each line with its action): 2 bounced to the
-- payer's debtor account, 3 collected into the bank of its InFlow row (B_Acc_Code), 0
-- taken back to a leaf under Acc_AsnadDaryafty; a charge Dr the bank's account under
-- Acc_Bank_Hazineh (made on demand) / Cr the bank's current account.
-- Paid cheques (Sodore_Csc_Pardakhty) from 7: 8 passed to Ch_P_AccBank; 9 taken back to
-- the first row's Ch_DtAcc (the receiver the payment credited).
-- A received move posts Dr the target / Cr the current holder (none when they are the
-- same); a paid one Dr the current row's Ch_SeAcc / Cr the target. The new row of a
-- received cheque holds the target (Ch_DtAcc) from the holder it leaves (Ch_SeAcc); a paid
-- one keeps its notes-payable leaf (Ch_SeAcc) with the target as Ch_DtAcc.
--
-- Result codes (1 issued; after every other nothing is written and the batch stays):
--                           Daryaftee / Pardakhty   InFlow
--   a cheque changed                  -1              -5
--   the number is used                -2              -4
--   no such batch                     -3              -1
--   a line's account or move invalid  -4              -3
--   nothing staged                    -5              -2
--   passed cheques over the balance   -6 (Pardakhty)  —
--   a charge without its heading      —               -6
--   any other failure (the voucher missing or final) -10

-- The staged lines' sums on their header. Runs as the owner (the screens write only the
-- header's date and note).
CREATE OR REPLACE FUNCTION dbo._TmpDCsc_Changed()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    ids integer[] := '{}';
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        ids := ids || ARRAY(SELECT n.CscID FROM new_rows n);
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        ids := ids || ARRAY(SELECT o.CscID FROM old_rows o);
    END IF;
    UPDATE dbo.TmpHCsc h
    SET Csc_Items = s.n, SumPrice = s.total
    FROM (SELECT i.id, count(d.ch_AutoId)::smallint AS n, coalesce(sum(c.Ch_Price), 0) AS total
          FROM (SELECT DISTINCT x AS id FROM unnest(ids) x) i
          LEFT JOIN dbo.TmpDCsc d ON d.CscID = i.id
          LEFT JOIN dbo.Cheqe c ON c.Ch_AutoId = d.ch_AutoId
          GROUP BY i.id) s
    WHERE h.Id_Csc = s.id AND (h.Csc_Items, h.SumPrice) IS DISTINCT FROM (s.n, s.total);
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS TmpDCsc_Ins ON dbo.TmpDCsc;
DROP TRIGGER IF EXISTS TmpDCsc_Upd ON dbo.TmpDCsc;
DROP TRIGGER IF EXISTS TmpDCsc_Del ON dbo.TmpDCsc;
CREATE TRIGGER TmpDCsc_Ins AFTER INSERT ON dbo.TmpDCsc REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDCsc_Changed();
CREATE TRIGGER TmpDCsc_Upd AFTER UPDATE ON dbo.TmpDCsc REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDCsc_Changed();
CREATE TRIGGER TmpDCsc_Del AFTER DELETE ON dbo.TmpDCsc REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDCsc_Changed();

-- NewHeadTemp;1: a new temporary header of kind KindofTmp (4 a cheque status change, 5 a
-- service invoice of kind TypeTemp: 0 purchase, 1 sale, 6 a bank reconciliation) for
-- screen kind TypeTemp; its id. Runs as the caller (the table's screens' rights).
CREATE OR REPLACE FUNCTION dbo.NewHeadTemp(KindofTmp integer DEFAULT NULL, TypeTemp integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id integer;
BEGIN
    IF KindofTmp = 5 AND TypeTemp IN (0, 1) THEN
        INSERT INTO dbo.TmpH_FS (FS_Kind, FS_Date) VALUES (TypeTemp::text, localtimestamp(0)::date::timestamp)
        RETURNING FS_Id INTO id;
        RETURN id;
    END IF;
    IF KindofTmp = 6 THEN
        INSERT INTO dbo.TmpH_VB (Type_BankVerify, Date_BankVerify) VALUES (coalesce(TypeTemp, 0), localtimestamp(0)::date::timestamp)
        RETURNING Id_BankVerify INTO id;
        RETURN id;
    END IF;
    IF KindofTmp IS DISTINCT FROM 4 THEN
        RAISE EXCEPTION 'no temporary header of kind % is kept', KindofTmp USING ERRCODE = 'invalid_parameter_value';
    END IF;
    INSERT INTO dbo.TmpHCsc (TypeTemp, CscDate) VALUES (TypeTemp, localtimestamp(0)::date::timestamp) RETURNING Id_Csc INTO id;
    RETURN id;
END $$;

-- N_TmpCsc_Record;1: stages cheque row ch_AutoId of batch CscID for state New_Status to
-- account Ch_DtAccCode with the voucher note and the charge; a line the cheque has in the
-- batch already is replaced (its collection line stays). 1 stored; -1 no such batch or
-- cheque row, no state, or a negative charge. Runs as the caller.
CREATE OR REPLACE FUNCTION dbo.N_TmpCsc_Record(CscID integer DEFAULT NULL, ch_AutoId bigint DEFAULT NULL,
                                               New_Status integer DEFAULT NULL, Ch_DtAccCode text DEFAULT NULL,
                                               ch_CSC_Note text DEFAULT NULL, CscCostPrice numeric DEFAULT NULL,
                                               CscCostDesc text DEFAULT NULL, CscCostAcc text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF New_Status IS NULL OR New_Status NOT BETWEEN 0 AND 9 OR coalesce(CscCostPrice, 0) < 0
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpHCsc h WHERE h.Id_Csc = CscID)
       OR NOT EXISTS (SELECT 1 FROM dbo.Cheqe c WHERE c.Ch_AutoId = ch_AutoId) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.TmpDCsc AS d (CscID, ch_AutoId, New_Status, Ch_DtAccCode, ch_CSC_Note, CscCostPrice, CscCostDesc, CscCostAcc)
    VALUES (CscID, ch_AutoId, New_Status, nullif(btrim(Ch_DtAccCode), ''), nullif(btrim(ch_CSC_Note), ''),
            coalesce(CscCostPrice, 0), nullif(btrim(CscCostDesc), ''), nullif(btrim(CscCostAcc), ''))
    ON CONFLICT ON CONSTRAINT PK_TmpDCsc DO UPDATE
        SET New_Status = EXCLUDED.New_Status, Ch_DtAccCode = EXCLUDED.Ch_DtAccCode, ch_CSC_Note = EXCLUDED.ch_CSC_Note,
            CscCostPrice = EXCLUDED.CscCostPrice, CscCostDesc = EXCLUDED.CscCostDesc, CscCostAcc = EXCLUDED.CscCostAcc;
    RETURN 1;
END $$;

-- N_TmpInFlow_Record;1: the collection line of a staged cheque: handing it to bank
-- BankCode (IF_NuResid, IF_Date, Ch_Place) or acting on it in collection (ActionType '2'
-- bounced, '3' collected, '4' taken back, with ActionExpense, ExpenseDesc, ActionDate);
-- replaces the cheque's earlier one. 1 stored; -1 no such staged line, no such bank, an
-- action that is none of the three, a negative charge, or neither set given.
CREATE OR REPLACE FUNCTION dbo.N_TmpInFlow_Record(CscID integer DEFAULT NULL, ch_AutoId bigint DEFAULT NULL,
                                                  IF_NuResid text DEFAULT NULL, IF_Date timestamp DEFAULT NULL,
                                                  BankCode text DEFAULT NULL, Ch_Place boolean DEFAULT NULL,
                                                  ActionType text DEFAULT NULL, ActionExpense numeric DEFAULT NULL,
                                                  ExpenseDesc text DEFAULT NULL, ActionDate timestamp DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    action smallint;
    bank   text := nullif(btrim(BankCode), '');
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDCsc d WHERE d.CscID = CscID AND d.ch_AutoId = ch_AutoId) THEN
        RETURN -1;
    END IF;
    IF ActionType IS NOT NULL THEN
        IF btrim(ActionType) NOT IN ('2', '3', '4') OR coalesce(ActionExpense, 0) < 0 OR bank IS NOT NULL THEN
            RETURN -1;
        END IF;
        action := btrim(ActionType)::smallint;
    ELSIF bank IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code = bank) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.TmpDInFlow AS t (Tmp_Id, Ch_AutoId, IF_NuResid, IF_Date, BankCode, Ch_Place, ActionType, ActionExpense,
                                     ExpenseDesc, ActionDate)
    VALUES (CscID, ch_AutoId, CASE WHEN action IS NULL THEN nullif(btrim(IF_NuResid), '') END,
            CASE WHEN action IS NULL THEN IF_Date END, bank, CASE WHEN action IS NULL THEN coalesce(Ch_Place, false) END,
            action, CASE WHEN action IS NOT NULL THEN coalesce(ActionExpense, 0) END,
            CASE WHEN action IS NOT NULL THEN nullif(btrim(ExpenseDesc), '') END, CASE WHEN action IS NOT NULL THEN ActionDate END)
    ON CONFLICT ON CONSTRAINT IX_TmpDInFlow DO UPDATE
        SET IF_NuResid = EXCLUDED.IF_NuResid, IF_Date = EXCLUDED.IF_Date, BankCode = EXCLUDED.BankCode,
            Ch_Place = EXCLUDED.Ch_Place, ActionType = EXCLUDED.ActionType, ActionExpense = EXCLUDED.ActionExpense,
            ExpenseDesc = EXCLUDED.ExpenseDesc, ActionDate = EXCLUDED.ActionDate;
    RETURN 1;
END $$;

-- The staged lines of batch TmpId with what their checks need: the cheque's row as staged
-- (its state, type, whether it is current, its holder and source), the chain's first row,
-- the collection line, the cheque's open collection row, and the target's kind (the bank
-- of an in-collection account, a cash box's or bank's account).
CREATE OR REPLACE FUNCTION dbo._CscStaged(TmpId integer)
RETURNS TABLE (Ch_AutoId bigint, New_Status smallint, Target text, Note text, CostPrice numeric, CostDesc text, CostAcc text,
               Cur_Type text, Cur_Status smallint, Cur_Last boolean, Holder text, Cur_SeAcc text, Price numeric, Ch_No text,
               P_AccBank text, Chain bigint, First_SeAcc text, First_DtAcc text, Payer_Debtor text,
               S_IF_NuResid text, S_IF_Date timestamp, S_BankCode text, S_Ch_Place boolean, S_ActionType smallint,
               S_ActionExpense numeric, S_ExpenseDesc text, S_ActionDate timestamp,
               Open_IF bigint, Open_Bank text, InFlow_Bank text, Is_Box boolean, Is_Bank boolean, Is_Postable boolean,
               Is_NotesLeaf boolean)
LANGUAGE sql STABLE AS $$
    SELECT d.ch_AutoId, d.New_Status, btrim(d.Ch_DtAccCode), d.ch_CSC_Note, coalesce(d.CscCostPrice, 0), d.CscCostDesc,
           d.CscCostAcc, c.Ch_Type, c.Ch_Status, c.Ch_IsLastStatus, btrim(c.Ch_DtAcc), btrim(c.Ch_SeAcc), c.Ch_Price, c.Ch_No,
           btrim(c.Ch_P_AccBank), f.Ch_AutoId, btrim(f.Ch_SeAcc), btrim(f.Ch_DtAcc),
           (SELECT b.Acc_Code FROM dbo.AccBedehOneHesab(f.Ch_SeAcc) b),
           t.IF_NuResid, t.IF_Date, t.BankCode, t.Ch_Place, t.ActionType, t.ActionExpense, t.ExpenseDesc, t.ActionDate,
           o.IF_ID, o.BankCode,
           (SELECT ba.B_Code FROM dbo.Bank_Acc ba
            WHERE ba.Acc_Code = btrim(d.Ch_DtAccCode)
              AND ba.P_Code = (SELECT nullif(btrim(x.Acc_Bank_InFlow), '') FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1)),
           EXISTS (SELECT 1 FROM dbo.Sandogh s WHERE s.S_Acc_Code = btrim(d.Ch_DtAccCode)),
           EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Acc_Code = btrim(d.Ch_DtAccCode)),
           coalesce(dbo._IsPostable(btrim(d.Ch_DtAccCode)), false),
           coalesce(dbo._IsPostable(btrim(d.Ch_DtAccCode)), false)
               AND EXISTS (SELECT 1 FROM dbo.Accounting_Code a
                           WHERE a.Acc_Code = btrim(d.Ch_DtAccCode)
                             AND a.P_Code = (SELECT nullif(btrim(x.Acc_AsnadDaryafty), '') FROM dbo.AutoCode x
                                             ORDER BY x.R_ID LIMIT 1))
    FROM dbo.TmpDCsc d
    LEFT JOIN dbo.Cheqe c ON c.Ch_AutoId = d.ch_AutoId
    LEFT JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN c.FS_AutoId = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END
    LEFT JOIN dbo.TmpDInFlow t ON t.Tmp_Id = d.CscID AND t.Ch_AutoId = d.ch_AutoId
    LEFT JOIN LATERAL (SELECT i.IF_ID, i.BankCode FROM dbo.InFlow i
                       WHERE i.Ch_AutoId = d.ch_AutoId AND i.ActionType = 1 ORDER BY i.IF_ID DESC LIMIT 1) o ON true
    WHERE d.CscID = TmpId
$$;

-- Whether a staged line's move and target are valid for the side ('D' received, 'I' in
-- collection, 'P' paid), the cheque's current state taken as it is staged.
CREATE OR REPLACE FUNCTION dbo._CscMoveValid(Side text, s record, Bargashty text)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    IF s.Target IS NULL THEN
        RETURN false;
    END IF;
    IF Side = 'P' THEN
        RETURN s.CostPrice = 0 AND ((s.New_Status = 8 AND s.Target = s.P_AccBank) OR (s.New_Status = 9 AND s.Target = s.First_DtAcc));
    END IF;
    IF Side = 'I' THEN
        RETURN (s.S_ActionType = 2 AND s.New_Status = 2 AND s.Target = s.Payer_Debtor)
            OR (s.S_ActionType = 3 AND s.New_Status = 3
                AND s.Target = (SELECT btrim(b.B_Acc_Code) FROM dbo.Bank b WHERE b.B_Code = s.Open_Bank))
            OR (s.S_ActionType = 4 AND s.New_Status = 0 AND s.Is_NotesLeaf);
    END IF;
    IF s.CostPrice > 0 OR s.S_ActionType IS NOT NULL THEN
        RETURN false;
    END IF;
    IF s.Cur_Status = 6 THEN
        RETURN (s.New_Status = 2 AND s.Target IN (Bargashty, s.Payer_Debtor))
            OR (s.New_Status = 0 AND s.Target = s.Cur_SeAcc);
    END IF;
    RETURN CASE s.New_Status
        WHEN 6 THEN s.Is_Postable
        WHEN 2 THEN s.Cur_Status = 0 AND s.Target IN (Bargashty, s.Payer_Debtor)
        WHEN 1 THEN s.InFlow_Bank IS NOT NULL AND (s.S_BankCode IS NULL OR s.S_BankCode = s.InFlow_Bank)
        WHEN 4 THEN s.Target = s.First_SeAcc
        WHEN 5 THEN s.Is_Box
        WHEN 3 THEN s.Is_Bank
        ELSE false
    END;
END $$;

-- The next document number: one range over every kind, after the greatest.
CREATE OR REPLACE FUNCTION dbo.NextCscNumber()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT max(h.Nu_Csc) FROM dbo.H_Csc h WHERE h.Nu_Csc > 0), 0) + 1
$$;

-- The passed cheques (7 -> 8) of batch TmpId that their bank accounts cannot carry: per
-- account the shortage, the cheques' sum, the balance (debit less credit), the account and
-- the bank's name.
CREATE OR REPLACE FUNCTION dbo.LessB_O_CSC(TmpId integer)
RETURNS TABLE (B_Kasry numeric, Sum_Cheqe numeric, B_Mandeh numeric, B_Acc text, B_Name text)
LANGUAGE sql STABLE AS $$
    SELECT (r.total - (a.Bedeh - a.Bestan))::numeric, r.total::numeric, (a.Bedeh - a.Bestan)::numeric, r.acc,
           (SELECT btrim(b.B_Name) FROM dbo.Bank b WHERE b.B_Acc_Code = r.acc ORDER BY b.B_Code LIMIT 1)
    FROM (SELECT btrim(c.Ch_P_AccBank) AS acc, sum(c.Ch_Price) AS total
          FROM dbo.TmpDCsc d JOIN dbo.Cheqe c ON c.Ch_AutoId = d.ch_AutoId
          WHERE d.CscID = LessB_O_CSC.TmpId AND d.New_Status = 8 AND c.Ch_Type = '1'
          GROUP BY btrim(c.Ch_P_AccBank)) r
    JOIN dbo.Accounting_Code a ON a.Acc_Code = r.acc
    WHERE r.total > a.Bedeh - a.Bestan
    ORDER BY r.acc
$$;

-- The issue of batch TmpId for side Side ('D' received cheques of list CscDKind, 'I' in
-- collection, 'P' paid) as document Number (0 or NULL: the next) into voucher NuSanad.
-- Reason: NULL issued, else 'nohead', 'empty', 'changed', 'account', 'number', 'balance',
-- 'charge' or 'error' (the callers give their codes). M_Num the voucher used (0: none).
CREATE OR REPLACE FUNCTION dbo._IssueCsc(Side text, TmpId integer, CscDKind integer, INOUT Number integer, NuSanad integer,
                                         OUT Reason text, OUT M_Num integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h         dbo.TmpHCsc%ROWTYPE;
    c         dbo.AutoCode%ROWTYPE;
    bargashty text;
    state     smallint;
    doc_date  timestamp;
    kind      smallint;
    header    integer;
    link      bigint;
    lines     dbo.PostLine[] := '{}';
    charges   dbo.PostLine[] := '{}';
    mv        record;
    p         record;
    s         record;
    fee_acc   text;
    bank      record;
    note      text;
    msg       text;
    cons      text;
BEGIN
    SELECT * INTO h FROM dbo.TmpHCsc x WHERE x.Id_Csc = TmpId FOR UPDATE;
    IF NOT FOUND THEN
        Reason := 'nohead';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDCsc d WHERE d.CscID = TmpId) THEN
        Reason := 'empty';
        RETURN;
    END IF;
    SELECT * INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    bargashty := (SELECT nullif(btrim(a.Acc_Cheqe_Bargashty), '') FROM dbo.AutoHesab a ORDER BY a.R_ID LIMIT 1);
    state := CASE Side WHEN 'P' THEN 7 WHEN 'I' THEN 1 ELSE CASE CscDKind WHEN 0 THEN 0 WHEN 1 THEN 6 WHEN 2 THEN 2 END END;
    IF state IS NULL THEN
        Reason := 'error';
        RETURN;
    END IF;
    -- Each cheque as staged: its current row, of the side's type, in the list's state (in
    -- collection with its open collection row).
    IF EXISTS (SELECT 1 FROM dbo._CscStaged(TmpId) x
               WHERE x.Cur_Status IS NULL OR NOT x.Cur_Last OR x.Cur_Status <> state
                  OR x.Cur_Type <> CASE Side WHEN 'P' THEN '1' ELSE '0' END
                  OR (Side = 'I' AND x.Open_IF IS NULL)) THEN
        Reason := 'changed';
        RETURN;
    END IF;
    FOR s IN SELECT * FROM dbo._CscStaged(TmpId) LOOP
        IF NOT coalesce(dbo._CscMoveValid(Side, s, bargashty), false) THEN
            Reason := 'account';
            RETURN;
        END IF;
    END LOOP;
    -- The put-in screen's batch (TypeTemp 2, on-hand list): a cheque staged for collection
    -- without its collection line would be issued without its bank and form number.
    IF Side = 'D' AND CscDKind = 0 AND h.TypeTemp = 2
       AND EXISTS (SELECT 1 FROM dbo.TmpDCsc d
                   WHERE d.CscID = TmpId AND d.New_Status = 1
                     AND NOT EXISTS (SELECT 1 FROM dbo.TmpDInFlow t WHERE t.Tmp_Id = d.CscID AND t.Ch_AutoId = d.ch_AutoId)) THEN
        Reason := 'account';
        RETURN;
    END IF;
    IF Side = 'I' AND EXISTS (SELECT 1 FROM dbo.TmpDCsc d WHERE d.CscID = TmpId AND d.CscCostPrice > 0)
       AND nullif(btrim(c.Acc_Bank_Hazineh), '') IS NULL THEN
        Reason := 'charge';
        RETURN;
    END IF;
    IF coalesce(Number, 0) > 0 AND EXISTS (SELECT 1 FROM dbo.H_Csc x WHERE x.Nu_Csc = Number) THEN
        Reason := 'number';
        RETURN;
    END IF;
    -- A date outside the fiscal year, or none: the document's error.
    IF dbo._DocDateRefused(h.CscDate) THEN
        Reason := 'error';
        RETURN;
    END IF;
    doc_date := h.CscDate;
    kind := CASE WHEN Side = 'P' THEN 5
                 WHEN Side = 'I' THEN 2
                 WHEN EXISTS (SELECT 1 FROM dbo.TmpDInFlow t WHERE t.Tmp_Id = TmpId AND t.BankCode IS NOT NULL) THEN 1
                 ELSE CASE CscDKind WHEN 0 THEN 3 WHEN 1 THEN 4 ELSE 6 END END;
    BEGIN
        -- The passed cheques' banks, tested under the accounts' locks (as payments are).
        IF Side = 'P' THEN
            PERFORM dbo._LockCashAccounts(ARRAY(SELECT x.P_AccBank FROM dbo._CscStaged(TmpId) x WHERE x.New_Status = 8));
            IF EXISTS (SELECT 1 FROM dbo.LessB_O_CSC(TmpId)) THEN
                PERFORM dbo._Refuse(-6);
            END IF;
        END IF;
        IF coalesce(Number, 0) <= 0 THEN
            PERFORM pg_advisory_xact_lock(hashtext('dbo.H_Csc'));
            Number := dbo.NextCscNumber();
        END IF;
        INSERT INTO dbo.H_Csc (Nu_Csc, CscKind, CscDesc, CscDate, Csc_ShDate, SumPrice, Csc_Items, User_Code)
        SELECT Number, kind, nullif(btrim(h.CscDesc), ''), doc_date, dbo.pdate(doc_date), coalesce(sum(x.Price), 0), count(*),
               dbo.QX_SessionUserCode()
        FROM dbo._CscStaged(TmpId) x
        RETURNING Id_Csc INTO header;
        link := dbo._NewLink('CSC', header);
        note := 'تغيير وضعيت چک شماره ' || Number;

        -- The charges of the collection actions, on the bank of the cheque's open
        -- collection row.
        FOR s IN SELECT x.CostPrice, coalesce(x.CostDesc, x.Note, note) AS txt, x.Open_Bank
                 FROM dbo._CscStaged(TmpId) x WHERE Side = 'I' AND x.CostPrice > 0 ORDER BY x.Ch_AutoId LOOP
            SELECT b.B_Code, btrim(b.B_Name) AS B_Name, btrim(b.B_Acc_Code) AS B_Acc_Code INTO bank
            FROM dbo.Bank b WHERE b.B_Code = s.Open_Bank;
            fee_acc := dbo._DetailAccount(c.Acc_Bank_Hazineh, 'Bank', bank.B_Code, bank.B_Name, true);
            IF fee_acc IS NULL OR bank.B_Acc_Code IS NULL THEN
                PERFORM dbo._Refuse(-6);
            END IF;
            charges := charges || ROW(fee_acc, 0, s.CostPrice, s.txt, NULL, 'charge')::dbo.PostLine
                           || ROW(bank.B_Acc_Code, 1, s.CostPrice, s.txt, NULL, 'charge')::dbo.PostLine;
        END LOOP;

        -- The moves, through the engine (a cheque another session moved meanwhile refuses).
        SELECT * INTO mv FROM dbo._MoveCheques(ARRAY(
            SELECT ROW(x.Ch_AutoId, x.New_Status,
                       CASE WHEN Side = 'P' THEN x.Target ELSE x.Target END,
                       CASE WHEN Side = 'P' THEN x.Cur_SeAcc ELSE x.Holder END,
                       NULL, NULL, NULL, NULL, NULL)::dbo.ChequeMove
            FROM dbo._CscStaged(TmpId) x ORDER BY x.Ch_AutoId), NULL, link, NULL, -1);
        IF mv.Status <> 1 THEN
            PERFORM dbo._Refuse(-1);
        END IF;
        INSERT INTO dbo.D_Csc (CscId, Ch_AutoId, Ch_OldAutoId, Ch_NewAutoId, New_Status, Ch_DtAccCode, Ch_CSC_Note,
                               CscCostPrice, CscCostDesc, CscCostAcc)
        SELECT header, x.Ch_AutoId, x.Ch_AutoId, n.Ch_AutoId, x.New_Status, x.Target, x.Note, x.CostPrice, x.CostDesc, x.CostAcc
        FROM dbo._CscStaged(TmpId) x JOIN dbo.Cheqe n ON n.PS_AutoId = x.Ch_AutoId AND n.IdLinkNumber = link;

        -- Collection: a cheque handed in gets its row (the staged form data, else the
        -- change date); an action completes the cheque's open row.
        INSERT INTO dbo.InFlow (Ch_AutoId, ActionType, BankCode, IF_NuResid, IF_Date, Ch_Place, IF_CscId)
        SELECT n.Ch_AutoId, 1, x.InFlow_Bank, x.S_IF_NuResid, coalesce(x.S_IF_Date, doc_date), coalesce(x.S_Ch_Place, false),
               header
        FROM dbo._CscStaged(TmpId) x JOIN dbo.Cheqe n ON n.PS_AutoId = x.Ch_AutoId AND n.IdLinkNumber = link
        WHERE x.New_Status = 1 AND Side = 'D';
        UPDATE dbo.InFlow i
        SET ActionType = x.S_ActionType, ActionDate = coalesce(x.S_ActionDate, doc_date), ActionExpense = x.CostPrice,
            ExpenseDesc = coalesce(x.S_ExpenseDesc, x.CostDesc), Action_CscId = header
        FROM dbo._CscStaged(TmpId) x
        WHERE Side = 'I' AND i.IF_ID = x.Open_IF;

        -- A bounced cheque put back on its payer: its money is due from him (one open row
        -- per cheque).
        IF Side <> 'P' THEN
            INSERT INTO dbo.CheqeReturns (Ch_AutoId, ChR_Chain, ChR_Place, ChR_Status, ChR_ChangeStatusDate, ChR_CscId)
            SELECT n.Ch_AutoId, x.Chain, 'C', 0, doc_date, header
            FROM dbo._CscStaged(TmpId) x JOIN dbo.Cheqe n ON n.PS_AutoId = x.Ch_AutoId AND n.IdLinkNumber = link
            WHERE (x.New_Status = 4 AND x.Cur_Status = 2) OR (x.New_Status = 2 AND x.Target = x.Payer_Debtor)
            ON CONFLICT (ChR_Chain) WHERE ChR_Status = 0 DO NOTHING;
        END IF;

        -- The articles: each move (none where the holder stays), then the charges.
        SELECT coalesce(array_agg(y.l ORDER BY y.o, (y.l).Side), '{}') INTO lines FROM (
            SELECT x.Ch_AutoId AS o, v.l
            FROM dbo._CscStaged(TmpId) x
            CROSS JOIN LATERAL (VALUES
                (ROW(CASE WHEN Side = 'P' THEN x.Cur_SeAcc ELSE x.Target END, 0, x.Price, coalesce(x.Note, note), NULL,
                     CASE WHEN Side = 'P' THEN 'holder' ELSE 'target' END)::dbo.PostLine),
                (ROW(CASE WHEN Side = 'P' THEN x.Target ELSE x.Holder END, 1, x.Price, coalesce(x.Note, note), NULL,
                     CASE WHEN Side = 'P' THEN 'target' ELSE 'holder' END)::dbo.PostLine)) v(l)
            WHERE CASE WHEN Side = 'P' THEN x.Cur_SeAcc ELSE x.Target END
                  IS DISTINCT FROM CASE WHEN Side = 'P' THEN x.Target ELSE x.Holder END) y;
        SELECT * INTO p FROM dbo._PostArticles(link, NuSanad, doc_date, lines || charges);
        IF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE WHEN p.BadRole = 'charge' THEN -6 ELSE -4 END);
        ELSIF p.Status <> 1 THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        UPDATE dbo.H_Csc x SET S_A_NUM = p.A_Num, IdLinkNumber = link WHERE x.Id_Csc = header;
        UPDATE dbo.Cheqe x SET CSC_S_A_Num = p.A_Num WHERE x.IdLinkNumber = link;
        UPDATE dbo.InFlow x SET Action_S_A_Num = p.A_Num WHERE x.Action_CscId = header;
        DELETE FROM dbo.TmpHCsc x WHERE x.Id_Csc = TmpId;
        M_Num := coalesce(p.M_Num, 0);
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            Reason := CASE msg WHEN '-6' THEN CASE WHEN Side = 'P' THEN 'balance' ELSE 'charge' END
                               WHEN '-1' THEN 'changed' WHEN '-4' THEN 'account' ELSE 'error' END;
            M_Num := NULL;
            RETURN;
        WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS cons = CONSTRAINT_NAME;
            IF lower(cons) IN ('ix_h_csc_nu', 'ix_linknumber_doc') THEN
                Reason := 'number';
                M_Num := NULL;
                RETURN;
            END IF;
            RAISE;
    END;
END $$;

-- The codes of the received and paid cheques' issue, and of the collection actions'.
CREATE OR REPLACE FUNCTION dbo._CscCode(Reason text, InFlow boolean)
RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN Reason IS NULL THEN 1
                WHEN InFlow THEN CASE Reason WHEN 'nohead' THEN -1 WHEN 'empty' THEN -2 WHEN 'account' THEN -3
                                             WHEN 'number' THEN -4 WHEN 'changed' THEN -5 WHEN 'charge' THEN -6 ELSE -10 END
                ELSE CASE Reason WHEN 'changed' THEN -1 WHEN 'number' THEN -2 WHEN 'nohead' THEN -3 WHEN 'account' THEN -4
                                 WHEN 'empty' THEN -5 WHEN 'balance' THEN -6 ELSE -10 END
           END
$$;

-- One issue as its procedure answers it: return_value the side's code, Nu_Csc the number,
-- Sg_Nu_Sanad the voucher used after a success (as given otherwise).
CREATE OR REPLACE FUNCTION dbo._IssueCscAnswer(Side text, TmpId integer, CscDKind integer, INOUT Nu_Csc integer,
                                               INOUT Sg_Nu_Sanad integer, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    SELECT * INTO r FROM dbo._IssueCsc(Side, TmpId, CscDKind, Nu_Csc, Sg_Nu_Sanad);
    return_value := dbo._CscCode(r.Reason, Side = 'I');
    Nu_Csc := r.Number;
    IF r.Reason IS NULL THEN
        Sg_Nu_Sanad := r.M_Num;
    END IF;
END $$;

-- Sodore_Csc_Daryaftee;1: received cheques on hand (CscD_Kind 0; right 1204, or 1206 for
-- a batch that only puts cheques into collection), assigned (1; 1204) or bounced (2; the
-- bounced cheques' right 1213). Nu_Csc in 0 or a proposal, out the number given;
-- Sg_Nu_Sanad in 0 or the voucher to add to, out the one used.
CREATE OR REPLACE FUNCTION dbo.Sodore_Csc_Daryaftee(TmpCscID integer DEFAULT NULL, INOUT Nu_Csc integer DEFAULT 0,
                                                    INOUT Sg_Nu_Sanad integer DEFAULT 0, CscD_Kind integer DEFAULT 0,
                                                    OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(CASE
        WHEN CscD_Kind = 2 THEN ARRAY['1213']
        WHEN CscD_Kind = 0 AND EXISTS (SELECT 1 FROM dbo.TmpDCsc d WHERE d.CscID = TmpCscID)
             AND NOT EXISTS (SELECT 1 FROM dbo.TmpDCsc d WHERE d.CscID = TmpCscID AND d.New_Status IS DISTINCT FROM 1)
            THEN ARRAY['1204', '1206']
        ELSE ARRAY['1204'] END);
    SELECT a.Nu_Csc, a.Sg_Nu_Sanad, a.return_value INTO Nu_Csc, Sg_Nu_Sanad, return_value
    FROM dbo._IssueCscAnswer('D', TmpCscID, CscD_Kind, Nu_Csc, Sg_Nu_Sanad) a;
END $$;

-- Sodore_Csc_Pardakhty;1: paid cheques (right 1205).
CREATE OR REPLACE FUNCTION dbo.Sodore_Csc_Pardakhty(TmpCscID integer DEFAULT NULL, INOUT Nu_Csc integer DEFAULT 0,
                                                    INOUT Sg_Nu_Sanad integer DEFAULT 0, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['1205']);
    SELECT a.Nu_Csc, a.Sg_Nu_Sanad, a.return_value INTO Nu_Csc, Sg_Nu_Sanad, return_value
    FROM dbo._IssueCscAnswer('P', TmpCscID, NULL, Nu_Csc, Sg_Nu_Sanad) a;
END $$;

-- Sodore_Csc_InFlow;1: actions on cheques in collection (right 1207).
CREATE OR REPLACE FUNCTION dbo.Sodore_Csc_InFlow(TmpCscID integer DEFAULT NULL, INOUT Nu_Csc integer DEFAULT 0,
                                                 INOUT Sg_Nu_Sanad integer DEFAULT 0, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['1207']);
    SELECT a.Nu_Csc, a.Sg_Nu_Sanad, a.return_value INTO Nu_Csc, Sg_Nu_Sanad, return_value
    FROM dbo._IssueCscAnswer('I', TmpCscID, NULL, Nu_Csc, Sg_Nu_Sanad) a;
END $$;

-- Del_Csc;1: cancels document NuCSC (the delete right of the documents' browser, 120901):
-- its cheques back in their earlier rows, its collection rows undone (a row it made
-- removed, an action it took cleared back to "in collection"), its returned-cheque rows
-- removed, its articles and link deleted. 1 done; -1 a cheque it moved has moved on since,
-- or a returned-cheque row it wrote was settled by a receipt; -2 its voucher is final;
-- -5 no such document.
CREATE OR REPLACE FUNCTION dbo.Del_Csc(NuCSC integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h   record;
    u   record;
    msg text;
BEGIN
    PERFORM dbo.RequireRight('120901');
    SELECT x.Id_Csc, x.IdLinkNumber INTO h FROM dbo.H_Csc x WHERE x.Nu_Csc = NuCSC FOR UPDATE;
    IF NOT FOUND OR h.IdLinkNumber IS NULL THEN
        RETURN -5;
    END IF;
    PERFORM 1 FROM dbo.CheqeReturns r WHERE r.ChR_CscId = h.Id_Csc ORDER BY r.ChR_RowID FOR UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.Cheqe c WHERE c.IdLinkNumber = h.IdLinkNumber AND NOT c.Ch_IsLastStatus)
       OR EXISTS (SELECT 1 FROM dbo.CheqeReturns r WHERE r.ChR_CscId = h.Id_Csc AND r.ChR_Status <> 0) THEN
        RETURN -1;
    END IF;
    BEGIN
        IF dbo._Unpost(h.IdLinkNumber) <> 1 THEN
            PERFORM dbo._Refuse(-2);
        END IF;
        DELETE FROM dbo.CheqeReturns r WHERE r.ChR_CscId = h.Id_Csc;
        DELETE FROM dbo.InFlow i WHERE i.IF_CscId = h.Id_Csc;
        UPDATE dbo.InFlow i
        SET ActionType = 1, ActionDate = NULL, ActionExpense = 0, ExpenseDesc = NULL, Action_S_A_Num = NULL, Action_CscId = NULL
        WHERE i.Action_CscId = h.Id_Csc;
        SELECT * INTO u FROM dbo._UndoChequeMoves(h.IdLinkNumber, -1);
        IF u.Status <> 1 THEN
            PERFORM dbo._Refuse(-1);
        END IF;
        DELETE FROM dbo.H_Csc x WHERE x.Id_Csc = h.Id_Csc;
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = h.IdLinkNumber;
    EXCEPTION WHEN SQLSTATE 'QX200' THEN
        GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
        RETURN msg::integer;
    END;
    RETURN 1;
END $$;

-- The name of an account, for the document's lines.
CREATE OR REPLACE FUNCTION dbo._CscAccName(Acc text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT btrim(a.Acc_Name) FROM dbo.Accounting_Code a WHERE a.Acc_Code = btrim(Acc)
$$;

-- usp_ReviewCsc;1: the lines of document Nu_Csc (none for NULL): the cheque, its new
-- state's text, the names of the holder it left (Source) and the one it went to (DesT),
-- the line's note.
CREATE OR REPLACE FUNCTION dbo.usp_ReviewCsc(Nu_Csc integer DEFAULT NULL)
RETURNS TABLE (Ch_No text, Ch_Price numeric, F_status text, Source text, DesT text, Ch_CSC_Note text, Ch_Jary text,
               Ch_ShDate text, Ch_Desc text, CscId integer, Ch_AutoId bigint, Ch_NewAutoId bigint)
LANGUAGE sql STABLE AS $$
    SELECT o.Ch_No::text, o.Ch_Price::numeric, s.Status_Name,
           dbo._CscAccName(CASE WHEN o.Ch_Type = '1' THEN o.Ch_SeAcc ELSE o.Ch_DtAcc END),
           dbo._CscAccName(coalesce(n.Ch_DtAcc, d.Ch_DtAccCode)), d.Ch_CSC_Note, o.Ch_Jary::text, o.Ch_ShDate::text,
           o.Ch_Desc::text, h.Id_Csc, o.Ch_AutoId, d.Ch_NewAutoId
    FROM dbo.H_Csc h
    JOIN dbo.D_Csc d ON d.CscId = h.Id_Csc
    JOIN dbo.Cheqe o ON o.Ch_AutoId = d.Ch_OldAutoId
    LEFT JOIN dbo.Cheqe n ON n.Ch_AutoId = d.Ch_NewAutoId
    LEFT JOIN dbo.ChequeStatuses() s ON s.Ch_Status = d.New_Status
    WHERE h.Nu_Csc = usp_ReviewCsc.Nu_Csc
    ORDER BY o.Ch_ShDate, o.Ch_AutoId
$$;

-- The cheques of document Nu_Csc that have moved on since: its new rows that are no
-- longer current.
CREATE OR REPLACE FUNCTION dbo.CscLaterChanges(Nu_Csc integer)
RETURNS TABLE (Ch_No text, Ch_ShDate text, Ch_Price numeric, Ch_Place text, Ch_Jary text, Ch_UserCode text, Ch_Desc text)
LANGUAGE sql STABLE AS $$
    SELECT c.Ch_No::text, c.Ch_ShDate::text, c.Ch_Price::numeric, c.Ch_Place::text, c.Ch_Jary::text, c.Ch_UserCode::text,
           c.Ch_Desc::text
    FROM dbo.H_Csc h
    JOIN dbo.D_Csc d ON d.CscId = h.Id_Csc
    JOIN dbo.Cheqe c ON c.PS_AutoId = d.Ch_OldAutoId AND NOT c.Ch_IsLastStatus
    WHERE h.Nu_Csc = CscLaterChanges.Nu_Csc
    ORDER BY c.Ch_ShDate, c.Ch_AutoId
$$;

-- A returned cheque's settlement undone (the receipt that settled it cancelled, its link
-- set NULL by the key): the row is open again.
CREATE OR REPLACE FUNCTION dbo._CheqeReturns_Reopen()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    NEW.ChR_Status := 0;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS TB_CheqeReturns_Reopen ON dbo.CheqeReturns;
CREATE TRIGGER TB_CheqeReturns_Reopen BEFORE UPDATE OF ChR_GetMoneyLinkID ON dbo.CheqeReturns
    FOR EACH ROW WHEN (OLD.ChR_GetMoneyLinkID IS NOT NULL AND NEW.ChR_GetMoneyLinkID IS NULL AND NEW.ChR_Status = 1)
    EXECUTE FUNCTION dbo._CheqeReturns_Reopen();

-- Sodore_ReturnCheqe_Vajh;1: the receipt of a returned cheque's money (the bounced cheques'
-- right, 1213) and the settlement of its CheqeReturns row ChR_RowID in one unit of work:
-- the row must still be open (under its lock; settled meanwhile by another clerk:
-- return_value -10 and nothing issued); then temporary receipt TmpId is issued as
-- Sodore_vajh_Daryaftee issues it (its codes; nothing settled after a refusal), and the row
-- takes the receipt's link, its date and the description ChR_Desc. 1 issued and settled.
DROP FUNCTION IF EXISTS dbo.Sodore_ReturnCheqe_Vajh(integer, integer, integer, integer, text);
CREATE OR REPLACE FUNCTION dbo.Sodore_ReturnCheqe_Vajh(TmpId integer DEFAULT NULL, INOUT Nu_Vajh bigint DEFAULT NULL,
                                                       INOUT Sg_Nu_Sanad integer DEFAULT NULL, ChR_RowID integer DEFAULT NULL,
                                                       ChR_Desc text DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['1213']);
    PERFORM 1 FROM dbo.CheqeReturns x WHERE x.ChR_RowID = ChR_RowID AND x.ChR_Status = 0 FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -10;
        RETURN;
    END IF;
    SELECT * INTO r FROM dbo._IssueVajh(0::smallint, TmpId, Nu_Vajh, Sg_Nu_Sanad);
    return_value := r.Status;
    Nu_Vajh := r.Number;
    IF r.Status <> 1 THEN
        RETURN;
    END IF;
    Sg_Nu_Sanad := r.M_Num;
    UPDATE dbo.CheqeReturns x
    SET ChR_Status = 1, ChR_GetMoneyLinkID = v.IdLinkNumber, ChR_ChangeStatusDate = v.Tarikh_Vajh,
        ChR_Desc = coalesce(nullif(btrim(ChR_Desc), ''), x.ChR_Desc)
    FROM dbo.H_Vajh v
    WHERE x.ChR_RowID = ChR_RowID AND v.Nu_Vajh = r.Number AND v.Type_Vajh = 0;
END $$;
