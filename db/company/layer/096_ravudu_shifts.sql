-- Fiscal-year database: the shop's shifts (Pos_ShiftH), made ahead by the back office from
-- a schedule's slot, one a day, and deleted while nothing uses them.

-- What holds shift PSh_ID: -1 it is closed, -2 a retail invoice is in it, -3 a return paid
-- out in it, 0 nothing (also for no such shift).
CREATE OR REPLACE FUNCTION dbo.PosShiftInUse(PSh_ID integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM dbo.Pos_ShiftH h WHERE h.PSh_ID = PosShiftInUse.PSh_ID AND h.CloseAtDate IS NOT NULL) THEN -1
        WHEN EXISTS (SELECT 1 FROM dbo.H_Ravudu r WHERE r.PSh_ID = PosShiftInUse.PSh_ID) THEN -2
        WHEN EXISTS (SELECT 1 FROM dbo.Pos_BVajh b WHERE b.PSh_ID = PosShiftInUse.PSh_ID) THEN -3
        ELSE 0
    END
$$;

-- new_PosShift: the shift of slot PS_DRowID on ShiftDate, opened now by the server's clock,
-- with the next code (Sg_PShCode is not read). Returns the new shift's code; -1 when the
-- slot has a shift that day.
CREATE OR REPLACE FUNCTION dbo.new_PosShift(Sg_PShCode integer, PS_DRowID integer, ShiftDate timestamp, Psh_Desc text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code integer;
BEGIN
    PERFORM dbo.RequireRight('8006');
    -- The next code, one session at a time (the code's unique key guards it too).
    LOCK TABLE dbo.Pos_ShiftH IN SHARE ROW EXCLUSIVE MODE;
    IF EXISTS (SELECT 1 FROM dbo.Pos_ShiftH h WHERE h.PS_DRowID = PS_DRowID AND h.ShiftDate = ShiftDate::date) THEN
        RETURN -1;
    END IF;
    code := coalesce((SELECT max(h.PSh_Code) FROM dbo.Pos_ShiftH h), 0) + 1;
    INSERT INTO dbo.Pos_ShiftH (PSh_Code, PSh_Desc, PS_DRowID, ShiftDate, OpentAtDate, OpenAtTime)
    VALUES (code, Psh_Desc, PS_DRowID, ShiftDate::date, current_date, to_char(localtimestamp, 'HH24:MI:SS'));
    RETURN code;
END $$;

-- Del_PosShift: removes the shift of code PSh_Code. Returns 1; -1 it is closed, -2 a retail
-- invoice is in it, -3 a return paid out in it; 0 no such shift. The shift's row is locked
-- first, so that a station cannot put an invoice into it between the test and the delete.
CREATE OR REPLACE FUNCTION dbo.Del_PosShift(PSh_Code integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id integer;
    used integer;
BEGIN
    PERFORM dbo.RequireRight('8006');
    SELECT h.PSh_ID INTO id FROM dbo.Pos_ShiftH h WHERE h.PSh_Code = PSh_Code FOR UPDATE;
    IF id IS NULL THEN
        RETURN 0;
    END IF;
    used := dbo.PosShiftInUse(id);
    IF used < 0 THEN
        RETURN used;
    END IF;
    DELETE FROM dbo.Pos_ShiftH h WHERE h.PSh_ID = id;
    RETURN 1;
END $$;
