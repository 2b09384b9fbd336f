-- Fiscal-year database: the store's cash boxes of the retail options (CashSandogh).

-- New_CashSandogh: lists account Cs_AccCode, a cash box's (Sandogh.S_Acc_Code) or a bank
-- account's (Bank.B_Acc_Code), as a store cash box named Cs_Alias. The retail options and
-- the bank screen (a new bank) call it. Returns 1, -1 when the account is neither a cash
-- box's nor a bank account's or the alias is blank, -2 when the account is already listed.
CREATE OR REPLACE FUNCTION dbo.New_CashSandogh(Cs_AccCode text, Cs_Alias text, Cs_IsActive boolean)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    acc text := btrim(Cs_AccCode);
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['9201', '201101']);
    IF acc IS NULL OR nullif(btrim(Cs_Alias), '') IS NULL
       OR NOT (EXISTS (SELECT 1 FROM dbo.Sandogh s WHERE s.S_Acc_Code = acc)
               OR EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Acc_Code = acc)) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.CashSandogh c WHERE c.Cs_AccCode = acc) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive)
    VALUES (acc, btrim(Cs_Alias), coalesce(Cs_IsActive, true))
    ON CONFLICT ON CONSTRAINT IX_CashSandogh_Acc DO NOTHING;
    RETURN CASE WHEN FOUND THEN 1 ELSE -2 END;
END $$;

-- Whether the store cash box of account Cs_AccCode is in use, so that neither it nor its
-- bank account may go: the stations took money on it, paid returns from it or counted it
-- in a shift.
CREATE OR REPLACE FUNCTION dbo._CashSandoghInUse(Cs_AccCode text)
RETURNS boolean
LANGUAGE sql STABLE
AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Pos_Vajh v WHERE v.PV_DtAcc = _CashSandoghInUse.Cs_AccCode)
        OR EXISTS (SELECT 1 FROM dbo.Pos_BVajh b WHERE b.PBV_DtAcc = _CashSandoghInUse.Cs_AccCode)
        OR EXISTS (SELECT 1 FROM dbo.Pos_ShiftVajh s WHERE s.Cs_AccCode = _CashSandoghInUse.Cs_AccCode)
$$;

-- Del_CashSandogh: removes store cash box Cs_RowID. Returns 1, -2 when its account is in
-- use by the retail payments, -3 when there is no such row.
CREATE OR REPLACE FUNCTION dbo.Del_CashSandogh(Cs_RowID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    acc text;
BEGIN
    PERFORM dbo.RequireRight('9201');
    -- The row is held while its use is tested, so that the test and the delete are one step.
    SELECT c.Cs_AccCode INTO acc FROM dbo.CashSandogh c WHERE c.Cs_RowID = Cs_RowID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -3;
    END IF;
    IF dbo._CashSandoghInUse(acc) THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.CashSandogh c WHERE c.Cs_RowID = Cs_RowID;
    RETURN 1;
END $$;
