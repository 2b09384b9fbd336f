-- Fiscal-year database: the daily voucher the company data module asks for when it first
-- connects (company option AutoFixSanad).

-- ActionType "NS": at the start of a new day a new voucher takes the day's operations and
-- the last voucher stays open. "FL": the same, and the last voucher is made final first
-- when it is open and balanced. Any other ActionType does nothing (0).
-- The day has begun when the last voucher (highest M_Num above 0) is dated before today;
-- a last voucher that is open and still empty is given today's date (and its Solar text)
-- instead of a new one.
-- A voucher made final here is finalised as Sodore_Sanad does it (dbo._FinaliseVoucher);
-- vouchers are made under the voucher-making lock (dbo._LockVoucherNumbers).
-- Returns 1 when it dated or created a voucher, else 0. The right to change vouchers.
CREATE OR REPLACE FUNCTION dbo.SetFixLastSanad(ActionType text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind   text := upper(btrim(coalesce(SetFixLastSanad.ActionType, '')));
    lastv  dbo.HeadS%ROWTYPE;
    today  date := current_date;
BEGIN
    IF kind NOT IN ('NS', 'FL') THEN
        RETURN 0;
    END IF;
    PERFORM dbo.RequireRight('40020102');  -- the vouchers' change right: a user without it leaves it to one with it
    -- The last voucher held first (its date or finalising waits for the articles on their
    -- way into it), then the voucher-making lock.
    PERFORM dbo._HoldVoucher((SELECT h.A_Num FROM dbo.HeadS h WHERE h.M_Num > 0 ORDER BY h.M_Num DESC LIMIT 1));
    PERFORM dbo._LockVoucherNumbers();  -- one daily voucher even when two programs start at once
    SELECT * INTO lastv FROM dbo.HeadS h WHERE h.M_Num > 0 ORDER BY h.M_Num DESC LIMIT 1 FOR UPDATE;
    IF FOUND AND lastv.User_Date IS NOT NULL AND lastv.User_Date::date >= today THEN
        RETURN 0;
    END IF;
    IF FOUND AND NOT coalesce(lastv.Fiexd, true) AND lastv.T_BEDEH = 0 AND lastv.T_BESTAN = 0 THEN
        UPDATE dbo.HeadS SET User_Date = today, User_FDate = dbo.pdate(today) WHERE A_Num = lastv.A_Num;
        RETURN 1;
    END IF;
    IF FOUND AND kind = 'FL' AND NOT coalesce(lastv.Fiexd, true) AND lastv.T_BEDEH = lastv.T_BESTAN THEN
        PERFORM dbo._FinaliseVoucher(lastv.A_Num, NULL);
    END IF;
    PERFORM dbo._NewVoucher(0, today::timestamp);
    RETURN 1;
END $$;
