-- Fiscal-year database: the daily voucher the company data module asks for when it first
-- connects (company option AutoFixSanad).

-- ActionType "NS": at the start of a new day a new voucher takes the day's operations and
-- the last voucher stays open. "FL": the same, and the last voucher is made final first
-- when it is open and balanced. Any other ActionType does nothing (0).
-- The day has begun when the last voucher (highest M_Num above 0) is dated before today;
-- a last voucher that is open and still empty is given today's date instead of a new one.
-- Returns 1 when it dated or created a voucher, else 0.
CREATE OR REPLACE FUNCTION dbo.SetFixLastSanad(ActionType text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    kind   text := upper(btrim(coalesce(SetFixLastSanad.ActionType, '')));
    lastv  dbo.HeadS%ROWTYPE;
    today  date := current_date;
BEGIN
    IF kind NOT IN ('NS', 'FL') THEN
        RETURN 0;
    END IF;
    LOCK TABLE dbo.HeadS IN SHARE ROW EXCLUSIVE MODE;  -- one daily voucher even when two programs start at once
    SELECT * INTO lastv FROM dbo.HeadS h WHERE h.M_Num > 0 ORDER BY h.M_Num DESC LIMIT 1;
    IF FOUND AND lastv.User_Date IS NOT NULL AND lastv.User_Date::date >= today THEN
        RETURN 0;
    END IF;
    IF FOUND AND NOT coalesce(lastv.Fiexd, true) AND lastv.T_BEDEH = 0 AND lastv.T_BESTAN = 0 THEN
        UPDATE dbo.HeadS SET User_Date = today WHERE A_Num = lastv.A_Num;
        RETURN 1;
    END IF;
    IF FOUND AND kind = 'FL' AND NOT coalesce(lastv.Fiexd, true) AND lastv.T_BEDEH = lastv.T_BESTAN THEN
        UPDATE dbo.HeadS SET Fiexd = true, Balance = true WHERE A_Num = lastv.A_Num;
    END IF;
    INSERT INTO dbo.HeadS (M_Num, User_Date)
    VALUES (greatest(coalesce((SELECT max(h.M_Num) FROM dbo.HeadS h), 0), 0) + 1, today);
    RETURN 1;
END $$;
