-- Fiscal-year database: payment gateways and payment terminals of bank accounts. The
-- passwords they are given are already enciphered by the program with the installation
-- key; they are stored as given and never deciphered here. Only these procedures write
-- the two tables, each after the bank change right (201102) of the calling user.

-- New_BankEPaymenr: a payment gateway of bank account B_Code. Returns the new RowID, or
-- -1 for a bank account that does not exist or an empty gateway code, -2 for a code the
-- account already has.
CREATE OR REPLACE FUNCTION dbo.New_BankEPaymenr(B_Code text, PayLinkID text, PayLinkName text DEFAULT NULL,
                                     PayLinkKind text DEFAULT 'ESP', UserName text DEFAULT NULL, Pass text DEFAULT NULL,
                                     PayLinkDesc text DEFAULT NULL, Active boolean DEFAULT true)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    new_id integer;
BEGIN
    PERFORM dbo.RequireRight('201102');
    IF NOT EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code = btrim(B_Code)) OR nullif(btrim(PayLinkID), '') IS NULL THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Bank_EPayment e WHERE e.B_Code = btrim(B_Code) AND e.PayLinkID = btrim(PayLinkID)) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.Bank_EPayment (B_Code, PayLinkID, PayLinkName, PayLinkKind, UserName, Pass, PayLinkDesc, Active)
    VALUES (btrim(B_Code), btrim(PayLinkID), nullif(btrim(PayLinkName), ''), coalesce(nullif(btrim(PayLinkKind), ''), 'ESP'),
            nullif(btrim(UserName), ''), Pass, nullif(btrim(PayLinkDesc), ''), coalesce(Active, true))
    ON CONFLICT ON CONSTRAINT IX_Bank_EPayment DO NOTHING
    RETURNING RowID INTO new_id;
    RETURN coalesce(new_id, -2);
END $$;

-- Edit_BankEPayment: changes gateway RowID of bank account B_Code. A NULL Pass keeps the
-- stored password. Returns 1, or -1 for a gateway of the account that does not exist or an
-- empty code, -2 for a code another gateway of the account has.
CREATE OR REPLACE FUNCTION dbo.Edit_BankEPayment(RowID integer, B_Code text, PayLinkID text, PayLinkName text DEFAULT NULL,
                                                 PayLinkKind text DEFAULT 'ESP', UserName text DEFAULT NULL,
                                                 Pass text DEFAULT NULL, PayLinkDesc text DEFAULT NULL,
                                                 Active boolean DEFAULT true)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('201102');
    IF nullif(btrim(PayLinkID), '') IS NULL
       OR NOT EXISTS (SELECT 1 FROM dbo.Bank_EPayment e WHERE e.RowID = RowID AND e.B_Code = btrim(B_Code)) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Bank_EPayment e
               WHERE e.B_Code = btrim(B_Code) AND e.PayLinkID = btrim(PayLinkID) AND e.RowID <> RowID) THEN
        RETURN -2;
    END IF;
    UPDATE dbo.Bank_EPayment e
    SET PayLinkID = btrim(PayLinkID), PayLinkName = nullif(btrim(PayLinkName), ''),
        PayLinkKind = coalesce(nullif(btrim(PayLinkKind), ''), 'ESP'), UserName = nullif(btrim(UserName), ''),
        Pass = coalesce(Pass, e.Pass), PayLinkDesc = nullif(btrim(PayLinkDesc), ''), Active = coalesce(Active, true)
    WHERE e.RowID = RowID;
    RETURN 1;
END $$;

-- Del_BankEPayment: deletes gateway RowID of bank account B_Code. Returns 1, or -1 when
-- the account has no such gateway.
CREATE OR REPLACE FUNCTION dbo.Del_BankEPayment(B_Code text, RowID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('201102');
    DELETE FROM dbo.Bank_EPayment e WHERE e.RowID = RowID AND e.B_Code = btrim(B_Code);
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END $$;

-- The terminal number checks of New_Bank_Terminal and Edit_Bank_Terminal: -2 an empty
-- number, -3 another terminal of bank account Bank than Except_Row has it; else 1.
CREATE OR REPLACE FUNCTION dbo._BankTerminalCheck(Bank text, TID text, Except_Row integer DEFAULT NULL)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN nullif(btrim(_BankTerminalCheck.TID), '') IS NULL THEN -2
        WHEN EXISTS (SELECT 1 FROM dbo.Bank_Terminal t
                     WHERE t.B_Code = _BankTerminalCheck.Bank AND t.TID = btrim(_BankTerminalCheck.TID)
                       AND (_BankTerminalCheck.Except_Row IS NULL OR t.RowID <> _BankTerminalCheck.Except_Row)) THEN -3
        ELSE 1
    END
$$;

-- New_Bank_Terminal: a payment terminal of bank account B_Code. Returns the new RowID, or
-- -1 for a bank account that does not exist, -2 for an empty terminal number, -3 when
-- the account already has that terminal.
CREATE OR REPLACE FUNCTION dbo.New_Bank_Terminal(B_Code text, TID text, TIinn text DEFAULT NULL, TAcceptorNu text DEFAULT NULL,
                                      TKind integer DEFAULT 0, TUserName text DEFAULT NULL, TPass text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    new_id integer;
    r      integer;
BEGIN
    PERFORM dbo.RequireRight('201102');
    IF NOT EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Code = btrim(B_Code)) THEN
        RETURN -1;
    END IF;
    r := dbo._BankTerminalCheck(btrim(B_Code), TID);
    IF r <> 1 THEN
        RETURN r;
    END IF;
    INSERT INTO dbo.Bank_Terminal (B_Code, TID, TIinn, TAcceptorNu, TKind, TUserName, TPass)
    VALUES (btrim(B_Code), btrim(TID), nullif(btrim(TIinn), ''), nullif(btrim(TAcceptorNu), ''), coalesce(TKind, 0),
            nullif(btrim(TUserName), ''), TPass)
    RETURNING RowID INTO new_id;
    RETURN new_id;
END $$;

-- Edit_Bank_Terminal: changes terminal RowID. A NULL TPass keeps the stored password.
-- Returns 1, or -1 for a terminal that does not exist, -2 for an empty terminal number,
-- -3 when another terminal of the account has that number.
CREATE OR REPLACE FUNCTION dbo.Edit_Bank_Terminal(RowID integer, TID text, TIinn text DEFAULT NULL, TAcceptorNu text DEFAULT NULL,
                                       TKind integer DEFAULT 0, TUserName text DEFAULT NULL, TPass text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    bank text;
    r    integer;
BEGIN
    PERFORM dbo.RequireRight('201102');
    SELECT t.B_Code INTO bank FROM dbo.Bank_Terminal t WHERE t.RowID = RowID;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    r := dbo._BankTerminalCheck(bank, TID, RowID);
    IF r <> 1 THEN
        RETURN r;
    END IF;
    UPDATE dbo.Bank_Terminal t
    SET TID = btrim(TID), TIinn = nullif(btrim(TIinn), ''), TAcceptorNu = nullif(btrim(TAcceptorNu), ''),
        TKind = coalesce(TKind, 0), TUserName = nullif(btrim(TUserName), ''), TPass = coalesce(TPass, t.TPass)
    WHERE t.RowID = RowID;
    RETURN 1;
END $$;

-- Del_Bank_Terminal: deletes terminal TID of bank account B_Code. Returns 1, or -1 when the
-- account has no such terminal.
CREATE OR REPLACE FUNCTION dbo.Del_Bank_Terminal(B_Code text, TID text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('201102');
    DELETE FROM dbo.Bank_Terminal t WHERE t.B_Code = btrim(B_Code) AND t.TID = btrim(TID);
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END $$;
