-- Fiscal-year database: the retail set-up's cashier work groups (CashierGroup). The
-- screen writes them only through these procedures, each after the user's right.

-- New_CashierGroup: a group of kind ChrG_Kind ("P" or "R") with its two strings. Returns 1,
-- -1 when the name is blank or the kind unknown.
CREATE OR REPLACE FUNCTION dbo.New_CashierGroup(ChrG_Name text, ChrG_Capability text, ChrG_Accessibility text,
                                                ChrG_Kind text)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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

-- Del_CashierGroup: removes group ChrG_Id. Returns 100, -1 when a cashier belongs to it (the
-- cashiers' group column adds that test when it comes), -5 when there is no such group.
CREATE OR REPLACE FUNCTION dbo.Del_CashierGroup(ChrG_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    kind text;
BEGIN
    SELECT g.ChrG_Kind INTO kind FROM dbo.CashierGroup g WHERE g.ChrG_Id = ChrG_Id;
    PERFORM dbo.RequireRight(CASE WHEN kind = 'R' THEN '92020103' ELSE '80010303' END);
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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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

-- Del_Cash: removes station Ch_Id with its card terminals. Returns 100; -4 while a retail
-- invoice carries the station (the work shifts add their -3 when they come); -5 when
-- there is no such station.
CREATE OR REPLACE FUNCTION dbo.Del_Cash(Ch_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    code text;
BEGIN
    PERFORM dbo.RequireRight('80010103');
    SELECT c.Ch_Code INTO code FROM dbo.Cash c WHERE c.Ch_Id = Ch_Id FOR UPDATE;
    IF code IS NULL THEN
        RETURN -5;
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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('80010102');
    DELETE FROM dbo.Cash_P2P p WHERE p.Chp2p_rID = Chp2p_rID;
    RETURN CASE WHEN FOUND THEN 1 ELSE -5 END;
END $$;
