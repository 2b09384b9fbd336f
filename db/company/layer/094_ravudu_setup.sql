-- Fiscal-year database: the retail set-up's cashier work groups (CashierGroup). The
-- screen writes them only through these procedures, each after the user's right.

-- New_CashierGroup: a group of kind ChrG_Kind ("P" or "R") with its two strings. Returns 1,
-- -1 when the name is blank or the kind unknown.
CREATE OR REPLACE FUNCTION dbo.New_CashierGroup(ChrG_Name text, ChrG_Capability text, ChrG_Accessibility text,
                                                ChrG_Kind text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN ChrG_Kind = 'R' THEN '92020101' ELSE '80010301' END);
    IF nullif(btrim(ChrG_Name), '') IS NULL OR ChrG_Kind IS NULL OR ChrG_Kind NOT IN ('P', 'R') THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind)
    VALUES (btrim(ChrG_Name), coalesce(ChrG_Capability, ''), coalesce(ChrG_Accessibility, ''), ChrG_Kind);
    RETURN 1;
END $$;

-- Edit_CashierGroup: the name and strings of group ChrG_Id (its kind stays). Returns 1, -1
-- when the name is blank, 0 when there is no such group.
CREATE OR REPLACE FUNCTION dbo.Edit_CashierGroup(ChrG_Id integer, ChrG_Name text, ChrG_Capability text,
                                                 ChrG_Accessibility text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind text;
BEGIN
    SELECT g.ChrG_Kind INTO kind FROM dbo.CashierGroup g WHERE g.ChrG_Id = ChrG_Id;
    PERFORM dbo.RequireRight(CASE WHEN kind = 'R' THEN '92020102' ELSE '80010302' END);
    IF kind IS NULL THEN
        RETURN 0;
    END IF;
    IF nullif(btrim(ChrG_Name), '') IS NULL THEN
        RETURN -1;
    END IF;
    UPDATE dbo.CashierGroup g
    SET ChrG_Name = btrim(ChrG_Name), ChrG_Capability = coalesce(ChrG_Capability, ''),
        ChrG_Accessibility = coalesce(ChrG_Accessibility, '')
    WHERE g.ChrG_Id = ChrG_Id;
    RETURN 1;
END $$;

-- Del_CashierGroup: removes group ChrG_Id. Returns 100, -1 when a cashier or retail user
-- belongs to it, -5 when there is no such group.
CREATE OR REPLACE FUNCTION dbo.Del_CashierGroup(ChrG_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind text;
BEGIN
    SELECT g.ChrG_Kind INTO kind FROM dbo.CashierGroup g WHERE g.ChrG_Id = ChrG_Id;
    PERFORM dbo.RequireRight(CASE WHEN kind = 'R' THEN '92020103' ELSE '80010303' END);
    IF EXISTS (SELECT 1 FROM dbo.Cashier c WHERE c.Chr_GroupId = ChrG_Id) THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.CashierGroup g WHERE g.ChrG_Id = ChrG_Id;
    RETURN CASE WHEN FOUND THEN 100 ELSE -5 END;
END $$;

-- The sale stations (Cash). A station's name (in the one comparison form), its computer's
-- name (without regard to case) and its address (dotted, without leading zeros) are each
-- one station's; a device or printer that is off keeps no name, copies, file or port.

-- Whether another station than Ch_Id already has the name, the computer name or the
-- address: 'N', 'C', 'A' (tested in that order), or NULL when none.
CREATE OR REPLACE FUNCTION dbo.Cash_TakenBy(Ch_Id integer, Ch_Name text, Ch_PcName text, Ch_Ip text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM dbo.Cash c WHERE c.Ch_Id IS DISTINCT FROM $1
                     AND dbo.FarsiFold(c.Ch_Name) = dbo.FarsiFold(btrim($2))) THEN 'N'
        WHEN EXISTS (SELECT 1 FROM dbo.Cash c WHERE c.Ch_Id IS DISTINCT FROM $1
                     AND lower(c.Ch_PcName) = lower(btrim($3))) THEN 'C'
        WHEN EXISTS (SELECT 1 FROM dbo.Cash c WHERE c.Ch_Id IS DISTINCT FROM $1 AND c.Ch_Ip = btrim($4)) THEN 'A'
    END
$$;

-- New_Cash: a new station, its code the next number. Returns 1; -4 the name, -5 the
-- address, -7 the computer name already a station's; -6 while the heading under which
-- the stations' cashiers are posted (AutoCode.Acc_Cashier) is not set; -1 a name,
-- computer name or address left blank.
CREATE OR REPLACE FUNCTION dbo.New_Cash(
    Ch_Name text, Ch_Place text, Ch_Ip text, Ch_Pcname text,
    P1_IsActive boolean, P1_Qty integer, P1_Name text, P1_FileName text,
    P2_IsActive boolean, P2_Qty integer, P2_Name text, P2_FileName text,
    MoneyBox_IsActive boolean, MoneyBox_Port text, Display_IsActive boolean, Display_Port text,
    Balance_IsActive boolean, Balance_Port text, Defult_A_Code text, Defult_G_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code integer;
BEGIN
    PERFORM dbo.RequireRight('80010101');
    IF nullif(btrim(Ch_Name), '') IS NULL OR nullif(btrim(Ch_Pcname), '') IS NULL
       OR nullif(btrim(Ch_Ip), '') IS NULL THEN
        RETURN -1;
    END IF;
    IF (SELECT nullif(btrim(a.Acc_Cashier), '') FROM dbo.AutoCode a WHERE a.R_ID = 1) IS NULL THEN
        RETURN -6;
    END IF;
    -- The code and the keys are decided one new station at a time.
    LOCK TABLE dbo.Cash IN SHARE ROW EXCLUSIVE MODE;
    CASE dbo.Cash_TakenBy(NULL, Ch_Name, Ch_Pcname, Ch_Ip)
        WHEN 'N' THEN RETURN -4;
        WHEN 'C' THEN RETURN -7;
        WHEN 'A' THEN RETURN -5;
        ELSE NULL;
    END CASE;
    SELECT coalesce(max(c.Ch_Code::integer), 0) + 1 INTO code
    FROM dbo.Cash c WHERE c.Ch_Code ~ '^[0-9]{1,9}$';
    INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Ch_Place, Ch_PcName, Ch_Ip, Defult_A_Code, Defult_G_Code,
                          P1_IsActive, P1_Name, P1_Qty, P1_FileName, P2_IsActive, P2_Name, P2_Qty, P2_FileName,
                          MoneyBox_IsActive, MoneyBox_Port, Display_IsActive, Display_Port, Balance_IsActive, Balance_Port)
    VALUES (code::text, btrim(Ch_Name), nullif(btrim(Ch_Place), ''), btrim(Ch_Pcname), btrim(Ch_Ip),
            nullif(btrim(Defult_A_Code), ''), nullif(btrim(Defult_G_Code), ''),
            coalesce(P1_IsActive, false),
            CASE WHEN P1_IsActive THEN P1_Name END, CASE WHEN P1_IsActive THEN P1_Qty END,
            CASE WHEN P1_IsActive THEN P1_FileName END,
            coalesce(P2_IsActive, false),
            CASE WHEN P2_IsActive THEN P2_Name END, CASE WHEN P2_IsActive THEN P2_Qty END,
            CASE WHEN P2_IsActive THEN P2_FileName END,
            coalesce(MoneyBox_IsActive, false), CASE WHEN MoneyBox_IsActive THEN MoneyBox_Port END,
            coalesce(Display_IsActive, false), CASE WHEN Display_IsActive THEN Display_Port END,
            coalesce(Balance_IsActive, false), CASE WHEN Balance_IsActive THEN Balance_Port END);
    RETURN 1;
END $$;

-- Edit_Cash: station Ch_Id's name, place, computer, address, defaults, printers and
-- devices. Returns 1; -1 when another station has the name, the computer name or the
-- address (nothing changed); 0 when there is no such station. A printer that is off
-- keeps 0 copies and empty name and file, a device that is off an empty port.
CREATE OR REPLACE FUNCTION dbo.Edit_Cash(
    Ch_Id integer, Ch_Name text, Ch_Place text, Ch_Ip text, Ch_Pcname text,
    P1_IsActive boolean, P1_Qty integer, P1_Name text, P1_FileName text,
    P2_IsActive boolean, P2_Qty integer, P2_Name text, P2_FileName text,
    MoneyBox_IsActive boolean, MoneyBox_Port text, Display_IsActive boolean, Display_Port text,
    Balance_IsActive boolean, Balance_Port text, Defult_A_Code text, Defult_G_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('80010102');
    IF nullif(btrim(Ch_Name), '') IS NULL OR nullif(btrim(Ch_Pcname), '') IS NULL
       OR nullif(btrim(Ch_Ip), '') IS NULL THEN
        RETURN -1;
    END IF;
    LOCK TABLE dbo.Cash IN SHARE ROW EXCLUSIVE MODE;
    IF NOT EXISTS (SELECT 1 FROM dbo.Cash c WHERE c.Ch_Id = Ch_Id) THEN
        RETURN 0;
    END IF;
    IF dbo.Cash_TakenBy(Ch_Id, Ch_Name, Ch_Pcname, Ch_Ip) IS NOT NULL THEN
        RETURN -1;
    END IF;
    UPDATE dbo.Cash c SET
        Ch_Name = btrim(Ch_Name), Ch_Place = coalesce(btrim(Ch_Place), ''), Ch_Ip = btrim(Ch_Ip),
        Ch_PcName = btrim(Ch_Pcname),
        Defult_A_Code = nullif(btrim(Defult_A_Code), ''), Defult_G_Code = nullif(btrim(Defult_G_Code), ''),
        P1_IsActive = coalesce(P1_IsActive, false),
        P1_Name = CASE WHEN P1_IsActive THEN coalesce(P1_Name, '') ELSE '' END,
        P1_Qty = CASE WHEN P1_IsActive THEN coalesce(P1_Qty, 0) ELSE 0 END,
        P1_FileName = CASE WHEN P1_IsActive THEN coalesce(P1_FileName, '') ELSE '' END,
        P2_IsActive = coalesce(P2_IsActive, false),
        P2_Name = CASE WHEN P2_IsActive THEN coalesce(P2_Name, '') ELSE '' END,
        P2_Qty = CASE WHEN P2_IsActive THEN coalesce(P2_Qty, 0) ELSE 0 END,
        P2_FileName = CASE WHEN P2_IsActive THEN coalesce(P2_FileName, '') ELSE '' END,
        MoneyBox_IsActive = coalesce(MoneyBox_IsActive, false),
        MoneyBox_Port = CASE WHEN MoneyBox_IsActive THEN coalesce(MoneyBox_Port, '') ELSE '' END,
        Display_IsActive = coalesce(Display_IsActive, false),
        Display_Port = CASE WHEN Display_IsActive THEN coalesce(Display_Port, '') ELSE '' END,
        Balance_IsActive = coalesce(Balance_IsActive, false),
        Balance_Port = CASE WHEN Balance_IsActive THEN coalesce(Balance_Port, '') ELSE '' END
    WHERE c.Ch_Id = Ch_Id;
    RETURN 1;
END $$;

-- Del_Cash: removes station Ch_Id with its card terminals. Returns 100; -3 while a work
-- shift names the station; -4 while a retail invoice carries it; -5 when there is no such
-- station.
CREATE OR REPLACE FUNCTION dbo.Del_Cash(Ch_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text;
BEGIN
    PERFORM dbo.RequireRight('80010103');
    SELECT c.Ch_Code INTO code FROM dbo.Cash c WHERE c.Ch_Id = Ch_Id FOR UPDATE;
    IF code IS NULL THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Pos_WorkShift w WHERE w.Ch_Id = Ch_Id) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.H_Ravudu r WHERE r.Cash_Code = code) THEN
        RETURN -4;
    END IF;
    DELETE FROM dbo.Cash c WHERE c.Ch_Id = Ch_Id;
    RETURN 100;
END $$;

-- The card terminals of a station (Cash_P2P): adding and removing one is a change of the
-- station (80010102).

-- New_CashP2P: binds the payments of bank account Bank_Acc at station Ch_Code to a
-- terminal. Returns the new row's key; -1 when the account is already bound at the
-- station; -2 when there is no such station or bank account.
CREATE OR REPLACE FUNCTION dbo.New_CashP2P(Ch_Code text, Bank_Acc text, P2P_Kind text, P2P_PortKind text,
                                           P2P_PortID text, P2P_BaudRate integer, P2P_IsActive boolean)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id integer;
BEGIN
    PERFORM dbo.RequireRight('80010102');
    IF NOT EXISTS (SELECT 1 FROM dbo.Cash c WHERE c.Ch_Code = Ch_Code)
       OR NOT EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Acc_Code = Bank_Acc) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.Cash_P2P (Ch_Code, B_AccCode, P2P_Kind, P2P_PortKind, P2P_PortID, P2P_BaudRate, P2P_IsActive)
    VALUES (Ch_Code, Bank_Acc, P2P_Kind, P2P_PortKind, btrim(P2P_PortID), coalesce(P2P_BaudRate, 0),
            coalesce(P2P_IsActive, true))
    ON CONFLICT ON CONSTRAINT IX_Cash_P2P_Station DO NOTHING
    RETURNING Chp2p_rID INTO id;
    RETURN coalesce(id, -1);
END $$;

-- Del_CashP2P: removes terminal row Chp2p_rID. Returns 1, -5 when there is no such row.
CREATE OR REPLACE FUNCTION dbo.Del_CashP2P(Chp2p_rID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('80010102');
    DELETE FROM dbo.Cash_P2P p WHERE p.Chp2p_rID = Chp2p_rID;
    RETURN CASE WHEN FOUND THEN 1 ELSE -5 END;
END $$;

-- The cashiers of the sale stations (kind "P") and the users of the retail program (kind
-- "R"), both in Cashier. The user name arrives scrambled as hexadecimal text (the program's
-- StoredCashierName) and is one person's over both kinds; the password arrives as typed
-- and is kept only as the server's one-way hash (dbo._PasswordHash), which no user reads.
-- Each person has two accounts (Cashier_Acc, dbo._DetailAccount): his debt for his sales
-- under AutoCode.Acc_Cashier (also Chr_AccCode) and his surpluses and shortages under
-- Acc_CashierSubAdd. Codes: kind "P" from "1", kind "R" from "100001" (the first retail
-- user, the store's manager, who is never deleted), so that the two never meet. Names and
-- the password are taken trimmed, on create and on edit alike.

-- The right of an operation on a person of a kind: 1 create, 2 change, 3 delete.
CREATE OR REPLACE FUNCTION dbo._CashierRight(Kind text, Op integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN Kind = 'R' THEN '920202' ELSE '800102' END || lpad(Op::text, 2, '0')
$$;

-- Whether a person's entries are whole: both names, a stored user name, a password, a
-- group of the kind, a percent from 0 to 100.
CREATE OR REPLACE FUNCTION dbo._CashierEntriesValid(Kind text, Chr_Name text, Chr_Famil text, Chr_Username text,
                                                    Chr_Pass text, Chr_GroupId integer, Max_FreeOf_Kala numeric)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(Kind IN ('P', 'R'), false)
       AND coalesce(btrim(Chr_Name), '') <> '' AND coalesce(btrim(Chr_Famil), '') <> ''
       AND dbo._UserNameAcceptable(btrim(Chr_Username))
       AND coalesce(btrim(Chr_Pass), '') <> ''
       AND coalesce(Max_FreeOf_Kala BETWEEN 0 AND 100, true)
       AND EXISTS (SELECT 1 FROM dbo.CashierGroup g WHERE g.ChrG_Id = Chr_GroupId AND g.ChrG_Kind = Kind)
$$;

-- New_Cashier: a cashier ("P") or retail user ("R") with his two accounts. Returns 1; -4 the
-- user name is a person's of either kind; -3 the cashiers' heading (Acc_Cashier), -5 the
-- cashiers' surpluses-and-shortages heading (Acc_CashierSubAdd) not set; -8 a heading
-- carries voucher lines or may have no child; -10 an account could not be made; -1 any
-- other failure (an entry missing, a group of another kind).
CREATE OR REPLACE FUNCTION dbo.New_Cashier(Chr_Name text, Chr_Famil text, Chr_Username text, Chr_Pass text,
                                           Chr_GroupId integer, Chr_IsActive boolean, Max_FreeOf_Kala numeric,
                                           Chr_Kind text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind  text := Chr_Kind;
    uname text := upper(btrim(Chr_Username));
    whole text := btrim(btrim(Chr_Name) || ' ' || btrim(Chr_Famil));
    head  text;
    sub   text;
    code  text;
    acc   text;
BEGIN
    PERFORM dbo.RequireRight(dbo._CashierRight(kind, 1));
    IF NOT dbo._CashierEntriesValid(kind, Chr_Name, Chr_Famil, uname, Chr_Pass, Chr_GroupId, Max_FreeOf_Kala) THEN
        RETURN -1;
    END IF;
    -- The code and the user name are decided one new person at a time.
    LOCK TABLE dbo.Cashier IN SHARE ROW EXCLUSIVE MODE;
    IF EXISTS (SELECT 1 FROM dbo.Cashier c WHERE c.Chr_Username = uname) THEN
        RETURN -4;
    END IF;
    SELECT nullif(btrim(a.Acc_Cashier), ''), nullif(btrim(a.Acc_CashierSubAdd), '') INTO head, sub
    FROM dbo.AutoCode a WHERE a.R_ID = 1;
    IF head IS NULL THEN
        RETURN -3;
    END IF;
    IF sub IS NULL THEN
        RETURN -5;
    END IF;
    IF dbo._AccountHasLines(head) OR dbo._AccountHasLines(sub)
       OR NOT coalesce((SELECT a.Can_Child FROM dbo.Accounting_Code a WHERE a.Acc_Code = head), false)
       OR NOT coalesce((SELECT a.Can_Child FROM dbo.Accounting_Code a WHERE a.Acc_Code = sub), false) THEN
        RETURN -8;
    END IF;
    IF kind = 'R' THEN
        SELECT greatest(100001, coalesce(max(c.Chr_Code::bigint), 0) + 1)::text INTO code
        FROM dbo.Cashier c WHERE c.Chr_Kind = 'R' AND c.Chr_Code ~ '^[0-9]{1,9}$';
    ELSE
        SELECT (coalesce(max(c.Chr_Code::bigint), 0) + 1)::text INTO code
        FROM dbo.Cashier c WHERE c.Chr_Kind = 'P' AND c.Chr_Code ~ '^[0-9]{1,9}$';
    END IF;
    BEGIN
        INSERT INTO dbo.Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Kind, Chr_IsActive, Chr_Username, Chr_Pass,
                                 Chr_GroupId, Max_FreeOf_Kala)
        VALUES (code, btrim(Chr_Name), btrim(Chr_Famil), kind, coalesce(Chr_IsActive, false), uname,
                dbo._PasswordHash(btrim(Chr_Pass)), Chr_GroupId, coalesce(Max_FreeOf_Kala, 0));
        acc := dbo._DetailAccount(head, 'Cashier', code, whole, true);
        IF acc IS NULL OR dbo._DetailAccount(sub, 'Cashier', code, whole, true) IS NULL THEN
            RAISE EXCEPTION USING ERRCODE = 'QX010';
        END IF;
        UPDATE dbo.Cashier c SET Chr_AccCode = acc WHERE c.Chr_Code = code;
    EXCEPTION
        WHEN SQLSTATE 'QX010' THEN RETURN -10;
    END;
    RETURN 1;
END $$;

-- Edit_Cashier: person Chr_Id's names, user name, password (always set anew), group, whether
-- active and the percent (NULL keeps it); his accounts are renamed with him. Returns 1; -4
-- the user name is another person's of either kind (nothing changed); 0 no such person; -1
-- an entry missing or a group of another kind.
CREATE OR REPLACE FUNCTION dbo.Edit_Cashier(Chr_Id integer, Chr_Name text, Chr_Famil text, Chr_Username text,
                                            Chr_Pass text, Chr_GroupId integer, Chr_IsActive boolean,
                                            Max_FreeOf_Kala numeric)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind  text;
    code  text;
    uname text := upper(btrim(Chr_Username));
BEGIN
    SELECT c.Chr_Kind, c.Chr_Code INTO kind, code FROM dbo.Cashier c WHERE c.Chr_Id = Chr_Id;
    PERFORM dbo.RequireRight(dbo._CashierRight(coalesce(kind, 'P'), 2));
    IF kind IS NULL THEN
        RETURN 0;
    END IF;
    IF NOT dbo._CashierEntriesValid(kind, Chr_Name, Chr_Famil, uname, Chr_Pass, Chr_GroupId, Max_FreeOf_Kala) THEN
        RETURN -1;
    END IF;
    LOCK TABLE dbo.Cashier IN SHARE ROW EXCLUSIVE MODE;
    IF NOT EXISTS (SELECT 1 FROM dbo.Cashier c WHERE c.Chr_Id = Chr_Id) THEN
        RETURN 0;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Cashier c WHERE c.Chr_Username = uname AND c.Chr_Id <> Chr_Id) THEN
        RETURN -4;
    END IF;
    UPDATE dbo.Cashier c
    SET Chr_Name = btrim(Chr_Name), Chr_Famil = btrim(Chr_Famil), Chr_Username = uname,
        Chr_Pass = dbo._PasswordHash(btrim(Chr_Pass)), Chr_GroupId = Chr_GroupId,
        Chr_IsActive = coalesce(Chr_IsActive, false), Max_FreeOf_Kala = coalesce(Max_FreeOf_Kala, c.Max_FreeOf_Kala)
    WHERE c.Chr_Id = Chr_Id;
    PERFORM dbo._RenameAccounts(ARRAY(SELECT a.Acc_Code FROM dbo.Cashier_Acc a WHERE a.Chr_Code = code)::text[],
                                btrim(btrim(Chr_Name) || ' ' || btrim(Chr_Famil)));
    RETURN 1;
END $$;

-- Del_Cashier: removes person Chr_Id with his accounts and, for a retail user, his access to
-- the ordering app (a later person given his code must not inherit it). Returns 1; -3 a
-- work shift names him; -4 a retail invoice carries him; -5 the first
-- retail user "100001", an account of his carries voucher lines, no such person, or any
-- other failure.
CREATE OR REPLACE FUNCTION dbo.Del_Cashier(Chr_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind text;
    code text;
    accs text[];
BEGIN
    SELECT c.Chr_Kind, c.Chr_Code INTO kind, code FROM dbo.Cashier c WHERE c.Chr_Id = Chr_Id FOR UPDATE;
    PERFORM dbo.RequireRight(dbo._CashierRight(coalesce(kind, 'P'), 3));
    IF kind IS NULL OR (kind = 'R' AND code = '100001') THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Pos_WorkShift w WHERE w.Chr_Id = Chr_Id) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.H_Ravudu r WHERE r.Cashier_Code = code) THEN
        RETURN -4;
    END IF;
    accs := ARRAY(SELECT a.Acc_Code FROM dbo.Cashier_Acc a WHERE a.Chr_Code = code);
    IF EXISTS (SELECT 1 FROM unnest(accs) x WHERE dbo._AccountHasLines(x)) THEN
        RETURN -5;
    END IF;
    BEGIN
        DELETE FROM dbo.Cashier_Acc a WHERE a.Chr_Code = code;
        IF kind = 'R' THEN
            DELETE FROM dbo.Apk_AppUser u WHERE u.AU_UCode = code AND u.AU_HostKind = 'R';
        END IF;
        DELETE FROM dbo.Cashier c WHERE c.Chr_Id = Chr_Id;
        DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Code = ANY (accs);
    EXCEPTION
        WHEN foreign_key_violation THEN RETURN -5;
    END;
    RETURN 1;
END $$;
