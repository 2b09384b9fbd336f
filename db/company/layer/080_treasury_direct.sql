-- Fiscal-year database: the treasury's automatic postings (dbo.DirectInSanad).

-- The rights of a posting kind: its new, delete and edit right (the group's access codes).
-- NULL for a kind the automatic operations, the viewer and the edit dialog do not handle
-- (PV, the cashiers' receipts, has procedures of its own).
DROP FUNCTION IF EXISTS dbo._DirectSanadRights(text);
CREATE FUNCTION dbo._DirectSanadRights(D_Kind text, OUT NewRight text, OUT DelRight text, OUT EditRight text)
LANGUAGE sql IMMUTABLE
AS $$
    SELECT r.n, r.d, r.e FROM (VALUES ('TH', '120301', '120303', '120304'), ('TD', '120305', '120307', '120308'),
                                      ('SB', '120309', '120311', '120312'), ('BS', '120313', '120315', '120316'),
                                      ('BB', '120317', '120319', '120320'), ('SS', '120321', '120323', '120324'),
                                      ('HH', '120325', '120327', '120328')) r(k, n, d, e)
    WHERE r.k = upper(btrim(_DirectSanadRights.D_Kind))
$$;

-- Whether account Acc lies under heading Heading (at any depth below it; not the heading
-- itself).
CREATE OR REPLACE FUNCTION dbo._IsUnderHeading(Acc text, Heading text)
RETURNS boolean
LANGUAGE sql STABLE
AS $$
    WITH RECURSIVE up(code, depth) AS (
        SELECT a.P_Code, 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = btrim(_IsUnderHeading.Acc)
        UNION ALL
        SELECT a.P_Code, up.depth + 1 FROM up JOIN dbo.Accounting_Code a ON a.Acc_Code = up.code
        WHERE up.depth < 20 AND a.P_Code IS NOT NULL
    )
    SELECT nullif(btrim(_IsUnderHeading.Heading), '') IS NOT NULL
       AND EXISTS (SELECT 1 FROM up WHERE up.code = btrim(_IsUnderHeading.Heading))
$$;

-- The balance test of a direct operation that takes Amount from account Acc: when the
-- account is a cash box's (under Acc_Sandogh) and Options.AlertOnNegativeChash is on, or a
-- current bank account's (under Acc_Bank_Jary) and AlertOnNegativeBank is on, its balance
-- (debit less credit) must be above 0 and not below the amount. Takes the account's lock
-- (dbo._LockCashAccounts, the one payments take) before it reads, so that two sessions
-- taking from one account are tested one after the other. True when the operation may go.
CREATE OR REPLACE FUNCTION dbo._DirectBalanceAllows(Acc text, Amount numeric)
RETURNS boolean
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    o record;
    c record;
    balance numeric;
BEGIN
    SELECT coalesce(x.AlertOnNegativeChash, false) AS cash, coalesce(x.AlertOnNegativeBank, false) AS bank
    INTO o FROM dbo.Options x WHERE x.rowID = 1;
    SELECT x.Acc_Sandogh, x.Acc_Bank_Jary INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    IF NOT ((coalesce(o.cash, false) AND dbo._IsUnderHeading(Acc, c.Acc_Sandogh))
            OR (coalesce(o.bank, false) AND dbo._IsUnderHeading(Acc, c.Acc_Bank_Jary))) THEN
        RETURN true;
    END IF;
    PERFORM dbo._LockCashAccounts(ARRAY[Acc]);
    PERFORM dbo._ApplyPendingTotals();   -- a sale's totals in the same transaction, first
    SELECT a.Bedeh - a.Bestan INTO balance FROM dbo.Accounting_Code a WHERE a.Acc_Code = btrim(Acc);
    RETURN coalesce(balance, 0) > 0 AND coalesce(balance, 0) >= Amount;
END $$;

-- Sabte_DirectInSanad;1: one direct operation of kind D_Kind (TH expense, TD income, SB
-- cash box to bank, BS bank to cash box, BB bank to bank, SS cash box to cash box, HH
-- account to account) posted into a voucher, in one unit of work: its DirectInSanad row,
-- its DS link and its articles, Dr AccCode_Bedehkar / Cr AccCode_Bestankar : Price_Sanad,
-- and with Bank_Cost above 0 Dr the credited bank's account under Acc_Bank_Hazineh / Cr
-- that bank; every article noted with the trimmed Note_Sanad.
--   Sg_Nu_Sanad  in: the voucher (M_Num; 0 as the own-voucher option chooses), out: the
--                voucher used
--   D_Nu_Sg      in: 0 or NULL for a new operation (the kind's next number, the kind's
--                new right), or the number to post under again (the edit dialog, which
--                has deleted the operation in the same transaction; the kind's edit
--                right); out: the number given
--   DS_ID        out: the row's identity
-- return_value, the first that applies; after every one but 1 nothing is written:
--    1  posted
--   -5  a kind not handled here, a number already taken, an amount not above 0, no date or
--       one outside the fiscal year, one account on both sides, a voucher missing or final
--   -1  the debit account does not take articles; -2 the credit account
--   -6  a bank charge without Acc_Bank_Hazineh, on an account that is not a bank's, or
--       whose charge account cannot be made under Acc_Bank_Hazineh
--   -9  the credited cash box or current bank account holds less than the amount
--       (dbo._DirectBalanceAllows; not for an income or an account-to-account transfer,
--       whose credited side is no cash box or bank account of the form's)
-- A user without the kind's right is refused with insufficient_privilege.
CREATE OR REPLACE FUNCTION dbo.Sabte_DirectInSanad(INOUT Sg_Nu_Sanad integer DEFAULT 0, INOUT D_Nu_Sg integer DEFAULT 0,
                                                   INOUT DS_ID integer DEFAULT NULL, D_Kind text DEFAULT NULL,
                                                   AccCode_Bedehkar text DEFAULT NULL, AccCode_Bestankar text DEFAULT NULL,
                                                   Price_Sanad numeric DEFAULT NULL, D_NuBarge text DEFAULT NULL,
                                                   D_Date timestamp DEFAULT NULL, Note_Sanad text DEFAULT NULL,
                                                   ExpenseCenter text DEFAULT NULL, Bank_Cost numeric DEFAULT NULL,
                                                   OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind    text := upper(btrim(coalesce(D_Kind, '')));
    rights  record;
    debit   text := btrim(coalesce(AccCode_Bedehkar, ''));
    credit  text := btrim(coalesce(AccCode_Bestankar, ''));
    fee     numeric := CASE WHEN Bank_Cost > 0 THEN Bank_Cost END;
    note    text := nullif(btrim(coalesce(Note_Sanad, '')), '');
    number  integer := coalesce(D_Nu_Sg, 0);
    c       dbo.AutoCode%ROWTYPE;
    bank    record;
    fee_acc text;
    id      integer;
    link    bigint;
    lines   dbo.PostLine[];
    p       record;
    msg     text;
BEGIN
    SELECT * INTO rights FROM dbo._DirectSanadRights(kind);
    IF rights.NewRight IS NULL THEN
        return_value := -5;
        RETURN;
    END IF;
    PERFORM dbo.RequireRight(CASE WHEN number = 0 THEN rights.NewRight ELSE rights.EditRight END);
    BEGIN
        IF Price_Sanad IS NULL OR Price_Sanad <= 0 OR dbo._DocDateRefused(D_Date) OR number < 0 OR debit = credit THEN
            PERFORM dbo._Refuse(-5);
        END IF;
        IF NOT dbo._IsPostable(debit) THEN
            PERFORM dbo._Refuse(-1);
        END IF;
        IF NOT dbo._IsPostable(credit) THEN
            PERFORM dbo._Refuse(-2);
        END IF;
        SELECT * INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
        IF fee IS NOT NULL THEN
            SELECT b.B_Code, btrim(b.B_Name) AS B_Name INTO bank FROM dbo.Bank b WHERE b.B_Acc_Code = credit;
            IF NOT FOUND OR nullif(btrim(c.Acc_Bank_Hazineh), '') IS NULL THEN
                PERFORM dbo._Refuse(-6);
            END IF;
        END IF;

        -- The kind's numbers one session after the other; a number given back by the edit
        -- dialog must be free (it deleted the operation in this transaction).
        PERFORM pg_advisory_xact_lock(hashtext('dbo.DirectInSanad'), hashtext(kind));
        IF number = 0 THEN
            SELECT coalesce(max(d.D_Nu), 0) + 1 INTO number FROM dbo.DirectInSanad d WHERE d.D_Kind = kind;
        ELSIF EXISTS (SELECT 1 FROM dbo.DirectInSanad d WHERE d.D_Kind = kind AND d.D_Nu = number) THEN
            PERFORM dbo._Refuse(-5);
        END IF;

        IF kind NOT IN ('TD', 'HH') AND NOT dbo._DirectBalanceAllows(credit, Price_Sanad) THEN
            PERFORM dbo._Refuse(-9);
        END IF;

        INSERT INTO dbo.DirectInSanad (D_Kind, D_Nu, D_Date, D_Price, Bank_Cost, D_Note, D_Nubarge, Acc_Bedeh, Acc_Bestan)
        VALUES (kind, number, D_Date, Price_Sanad, fee, left(note, 250), left(nullif(D_NuBarge, ''), 50), debit, credit)
        RETURNING DirectInSanad.DS_ID INTO id;
        link := dbo._NewLink('DS', id, number::text);
        lines := ARRAY[ROW(debit, 0, Price_Sanad, note, NULL, 'debit')::dbo.PostLine,
                       ROW(credit, 1, Price_Sanad, note, NULL, 'credit')::dbo.PostLine];
        IF fee IS NOT NULL THEN
            fee_acc := dbo._DetailAccount(c.Acc_Bank_Hazineh, 'Bank', bank.B_Code, bank.B_Name, true);
            IF fee_acc IS NULL THEN
                PERFORM dbo._Refuse(-6);
            END IF;
            lines := lines || ROW(fee_acc, 0, fee, note, NULL, 'fee')::dbo.PostLine
                           || ROW(credit, 1, fee, note, NULL, 'credit')::dbo.PostLine;
        END IF;
        SELECT * INTO p FROM dbo._PostArticles(link, Sg_Nu_Sanad, D_Date, lines);
        IF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE p.BadRole WHEN 'debit' THEN -1 WHEN 'credit' THEN -2 ELSE -6 END);
        ELSIF p.Status <> 1 OR coalesce(p.M_Num, 0) = 0 THEN
            PERFORM dbo._Refuse(-5);
        END IF;
        UPDATE dbo.DirectInSanad d SET Sanad_A_Num = p.A_Num, IdLinkNumber = link WHERE d.DS_ID = id;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            return_value := msg::integer;
            RETURN;
        WHEN unique_violation THEN
            return_value := -5;
            RETURN;
    END;
    Sg_Nu_Sanad := p.M_Num;
    D_Nu_Sg := number;
    DS_ID := id;
    return_value := 1;
END $$;

-- Del_DirectSanad: takes the automatic posting D_Nu of kind D_Kind away with its articles
-- (through the posting layer, by the posting's link) and its link. The edit dialog calls
-- it before posting the corrected operation anew, so the kind's edit right serves as well
-- as its delete right. Returns 1; -1 no such posting (or a kind handled elsewhere); -2 its
-- voucher is final (nothing deleted). The refusal -3, a posting that credit-card
-- transactions rest on, comes with the tables of those transactions.
CREATE OR REPLACE FUNCTION dbo.Del_DirectSanad(D_Kind text, D_Nu integer)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    kind   text := upper(btrim(Del_DirectSanad.D_Kind));
    rights record;
    r      record;
BEGIN
    SELECT * INTO rights FROM dbo._DirectSanadRights(kind);
    IF rights.DelRight IS NULL THEN
        RETURN -1;
    END IF;
    IF NOT dbo.QX_HasRight(dbo.QX_SessionUserCode(), rights.EditRight) THEN
        PERFORM dbo.RequireRight(rights.DelRight);
    END IF;
    SELECT d.DS_ID, d.IdLinkNumber, d.Sanad_A_Num INTO r FROM dbo.DirectInSanad d
    WHERE d.D_Kind = kind AND d.D_Nu = Del_DirectSanad.D_Nu FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF dbo._UnpostDocument(r.IdLinkNumber, r.Sanad_A_Num) = -2 THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.DirectInSanad d WHERE d.DS_ID = r.DS_ID;
    IF r.IdLinkNumber IS NOT NULL THEN
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = r.IdLinkNumber;
    END IF;
    RETURN 1;
END $$;
