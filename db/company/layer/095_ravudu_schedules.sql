-- Fiscal-year database: the sale stations' work schedules and their slots, the cashiers'
-- work shifts, and the goods baskets and goods keys of the shortcut keys. The screens write
-- them only through these procedures, each after the user's right; the sets a dialog keeps
-- in memory (a schedule's new slots, a basket's goods) come as arrays.

-- The slot rule. A slot's times are "hh:nn:ss" texts; a slot whose end is earlier than its
-- start runs past midnight into the next day. Two slots collide when they share a moment,
-- both ends counting, on a line of 48 hours: each slot's end moved on a day when it is
-- before its start, and the other slot tried also a day earlier and a day later.
-- (ravudu/UPosSlots holds the same rule for the dialogs.)
CREATE OR REPLACE FUNCTION dbo._SlotSeconds(t text)
RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT split_part(t, ':', 1)::integer * 3600 + split_part(t, ':', 2)::integer * 60 + split_part(t, ':', 3)::integer
$$;

CREATE OR REPLACE FUNCTION dbo._IsSlotTime(t text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(t ~ '^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$', false)
$$;

CREATE OR REPLACE FUNCTION dbo.SlotsCollide(AzTime text, TaTime text, A text, T text)
RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$ #variable_conflict use_variable
DECLARE
    s integer := dbo._SlotSeconds(AzTime);
    e integer := dbo._SlotSeconds(TaTime);
    a0 integer := dbo._SlotSeconds(A);
    t0 integer := dbo._SlotSeconds(T);
    d integer;
BEGIN
    IF e < s THEN
        e := e + 86400;
    END IF;
    IF t0 < a0 THEN
        t0 := t0 + 86400;
    END IF;
    FOREACH d IN ARRAY ARRAY[-86400, 0, 86400] LOOP
        IF (a0 + d <= s AND s <= t0 + d) OR (a0 + d <= e AND e <= t0 + d)
           OR (s <= a0 + d AND t0 + d <= e AND t0 > a0) THEN
            RETURN true;
        END IF;
    END LOOP;
    RETURN false;
END $$;

-- Two date ranges collide when they share a day, both ends counting.
CREATE OR REPLACE FUNCTION dbo.ScheduleDatesCollide(AzDate date, TaDate date, A date, T date)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT (A <= AzDate AND AzDate <= T) OR (A <= TaDate AND TaDate <= T) OR (AzDate <= A AND TaDate >= T)
$$;

-- Whether a schedule other than Row_Id shares a day with [AzDate, TaDate].
CREATE OR REPLACE FUNCTION dbo._ScheduleDatesTaken(Row_Id integer, AzDate timestamp, TaDate timestamp)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.H_Pos_Schedule h
                   WHERE h.Row_Id IS DISTINCT FROM _ScheduleDatesTaken.Row_Id
                     AND dbo.ScheduleDatesCollide(AzDate::date, TaDate::date, h.PS_AzDate::date, h.PS_TaDate::date))
$$;

-- The new slots (three arrays of one length) of schedule P_RowId: -1 when a name is blank,
-- a time is not "hh:nn:ss" or the arrays differ in length; -2 when one collides with a
-- stored slot of the schedule (slot Excepted excepted) or with an earlier one of the arrays;
-- else 1.
CREATE OR REPLACE FUNCTION dbo._CheckNewSlots(P_RowId integer, Excepted integer, Names text[], AzTimes text[],
                                              TaTimes text[])
RETURNS integer
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    n integer := coalesce(cardinality(Names), 0);
BEGIN
    IF coalesce(cardinality(AzTimes), 0) <> n OR coalesce(cardinality(TaTimes), 0) <> n THEN
        RETURN -1;
    END IF;
    FOR i IN 1 .. n LOOP
        IF nullif(btrim(Names[i]), '') IS NULL OR NOT dbo._IsSlotTime(AzTimes[i]) OR NOT dbo._IsSlotTime(TaTimes[i]) THEN
            RETURN -1;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.D_Pos_Schedule d
                   WHERE d.P_RowId = P_RowId AND d.Row_Id IS DISTINCT FROM Excepted
                     AND dbo.SlotsCollide(AzTimes[i], TaTimes[i], d.PS_AzTime, d.Ps_TaTime)) THEN
            RETURN -2;
        END IF;
        FOR j IN 1 .. i - 1 LOOP
            IF dbo.SlotsCollide(AzTimes[i], TaTimes[i], AzTimes[j], TaTimes[j]) THEN
                RETURN -2;
            END IF;
        END LOOP;
    END LOOP;
    RETURN 1;
END $$;

-- New_Pos_Schedule: a schedule with its first slots. Returns 1; -3 when another schedule
-- shares a day with it; -2 when its slots collide; -1 a blank name, a missing date, the
-- last day before the first, or a slot not well formed.
CREATE OR REPLACE FUNCTION dbo.New_Pos_Schedule(PS_HName text, PS_Desc text, PS_AzDate timestamp, PS_TaDate timestamp,
                                                Slot_Names text[], Slot_AzTimes text[], Slot_TaTimes text[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id integer;
    checked integer;
BEGIN
    PERFORM dbo.RequireRight('80010401');
    IF nullif(btrim(PS_HName), '') IS NULL OR PS_AzDate IS NULL OR PS_TaDate IS NULL
       OR PS_TaDate::date < PS_AzDate::date THEN
        RETURN -1;
    END IF;
    checked := dbo._CheckNewSlots(NULL, NULL, Slot_Names, Slot_AzTimes, Slot_TaTimes);
    IF checked < 0 THEN
        RETURN checked;
    END IF;
    -- Two users saving at once must not both find the days free.
    LOCK TABLE dbo.H_Pos_Schedule IN SHARE ROW EXCLUSIVE MODE;
    IF dbo._ScheduleDatesTaken(NULL, PS_AzDate, PS_TaDate) THEN
        RETURN -3;
    END IF;
    INSERT INTO dbo.H_Pos_Schedule (PS_HName, PS_Desc, PS_AzDate, PS_TaDate)
    VALUES (btrim(PS_HName), btrim(PS_Desc), PS_AzDate::date, PS_TaDate::date)
    RETURNING Row_Id INTO id;
    INSERT INTO dbo.D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
    SELECT id, btrim(n), a, t FROM unnest(Slot_Names, Slot_AzTimes, Slot_TaTimes) WITH ORDINALITY AS s(n, a, t, o)
    ORDER BY o;
    RETURN 1;
END $$;

-- Edit_Pos_Schedule: the name, description and days of schedule Row_Id. Returns 1 (the
-- days are free: written); -3 when another schedule shares a day (nothing changed); 0
-- when there is no such schedule; -1 a blank name, a missing date, the last day before
-- the first.
CREATE OR REPLACE FUNCTION dbo.Edit_Pos_Schedule(Row_Id integer, PS_HName text, PS_Desc text, PS_AzDate timestamp,
                                                 PS_TaDate timestamp)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('80010402');
    IF nullif(btrim(PS_HName), '') IS NULL OR PS_AzDate IS NULL OR PS_TaDate IS NULL
       OR PS_TaDate::date < PS_AzDate::date THEN
        RETURN -1;
    END IF;
    LOCK TABLE dbo.H_Pos_Schedule IN SHARE ROW EXCLUSIVE MODE;
    IF NOT EXISTS (SELECT 1 FROM dbo.H_Pos_Schedule h WHERE h.Row_Id = Row_Id) THEN
        RETURN 0;
    END IF;
    IF dbo._ScheduleDatesTaken(Row_Id, PS_AzDate, PS_TaDate) THEN
        RETURN -3;
    END IF;
    UPDATE dbo.H_Pos_Schedule h
    SET PS_HName = btrim(PS_HName), PS_Desc = btrim(PS_Desc), PS_AzDate = PS_AzDate::date, PS_TaDate = PS_TaDate::date
    WHERE h.Row_Id = Row_Id;
    RETURN 1;
END $$;

-- New_Pos_ScheduleSlots: slots added to schedule P_RowId. Returns 1; -2 when one collides
-- with a stored slot or with another of them; 0 when there is no such schedule; -1 none
-- given or one not well formed.
CREATE OR REPLACE FUNCTION dbo.New_Pos_ScheduleSlots(P_RowId integer, Slot_Names text[], Slot_AzTimes text[],
                                                     Slot_TaTimes text[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    checked integer;
BEGIN
    PERFORM dbo.RequireRight('80010404');
    PERFORM 1 FROM dbo.H_Pos_Schedule h WHERE h.Row_Id = P_RowId FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF coalesce(cardinality(Slot_Names), 0) = 0 THEN
        RETURN -1;
    END IF;
    checked := dbo._CheckNewSlots(P_RowId, NULL, Slot_Names, Slot_AzTimes, Slot_TaTimes);
    IF checked < 0 THEN
        RETURN checked;
    END IF;
    INSERT INTO dbo.D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
    SELECT P_RowId, btrim(n), a, t FROM unnest(Slot_Names, Slot_AzTimes, Slot_TaTimes) WITH ORDINALITY AS s(n, a, t, o)
    ORDER BY o;
    RETURN 1;
END $$;

-- Edit_Pos_ScheduleSlot: the name and times of slot Row_Id. Returns 1; -2 when it collides
-- with another slot of its schedule; 0 when there is no such slot; -1 not well formed.
CREATE OR REPLACE FUNCTION dbo.Edit_Pos_ScheduleSlot(Row_Id integer, PS_DName text, PS_AzTime text, Ps_TaTime text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    parent integer;
    checked integer;
BEGIN
    PERFORM dbo.RequireRight('80010405');
    SELECT d.P_RowId INTO parent FROM dbo.D_Pos_Schedule d WHERE d.Row_Id = Row_Id;
    IF parent IS NULL THEN
        RETURN 0;
    END IF;
    PERFORM 1 FROM dbo.H_Pos_Schedule h WHERE h.Row_Id = parent FOR UPDATE;
    checked := dbo._CheckNewSlots(parent, Row_Id, ARRAY[PS_DName], ARRAY[PS_AzTime], ARRAY[Ps_TaTime]);
    IF checked < 0 THEN
        RETURN checked;
    END IF;
    UPDATE dbo.D_Pos_Schedule d SET PS_DName = btrim(PS_DName), PS_AzTime = PS_AzTime, Ps_TaTime = Ps_TaTime
    WHERE d.Row_Id = Row_Id;
    RETURN 1;
END $$;

-- Del_PSchedule: Type 1 removes schedule HRow with its slots, Type 0 slot DRow. Returns 1;
-- -4 a slot of the schedule is used by a work shift; -3 the slot is used by a work shift;
-- -2 the slot (a slot of the schedule) has a shift; -1 no such schedule or slot.
CREATE OR REPLACE FUNCTION dbo.Del_PSchedule(Type integer, HRow integer, DRow integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN Type = 1 THEN '80010403' ELSE '80010406' END);
    IF Type = 1 THEN
        PERFORM 1 FROM dbo.H_Pos_Schedule h WHERE h.Row_Id = HRow FOR UPDATE;
        IF NOT FOUND THEN
            RETURN -1;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Pos_WorkShift w JOIN dbo.D_Pos_Schedule d ON d.Row_Id = w.PS_DRowID
                   WHERE d.P_RowId = HRow) THEN
            RETURN -4;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Pos_ShiftH s JOIN dbo.D_Pos_Schedule d ON d.Row_Id = s.PS_DRowID
                   WHERE d.P_RowId = HRow) THEN
            RETURN -2;
        END IF;
        DELETE FROM dbo.H_Pos_Schedule h WHERE h.Row_Id = HRow;
        RETURN 1;
    END IF;
    PERFORM 1 FROM dbo.D_Pos_Schedule d WHERE d.Row_Id = DRow FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Pos_WorkShift w WHERE w.PS_DRowID = DRow) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Pos_ShiftH s WHERE s.PS_DRowID = DRow) THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.D_Pos_Schedule d WHERE d.Row_Id = DRow;
    RETURN 1;
END $$;

-- New_Pos_WorkShift: cashier Chr_Id works at station Ch_Id during slot PS_DRowID. Returns
-- 1; -3 when the assignment exists; -1 when the station, the slot or an active cashier of
-- the sale stations (kind "P") is missing.
CREATE OR REPLACE FUNCTION dbo.New_Pos_WorkShift(Ch_Id integer, Chr_Id integer, PS_DRowID integer,
                                                 PS_IsActive boolean)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('800105');
    IF NOT EXISTS (SELECT 1 FROM dbo.Cash c WHERE c.Ch_Id = Ch_Id FOR SHARE)
       OR NOT EXISTS (SELECT 1 FROM dbo.Cashier c WHERE c.Chr_Id = Chr_Id AND c.Chr_Kind = 'P' AND c.Chr_IsActive FOR SHARE)
       OR NOT EXISTS (SELECT 1 FROM dbo.D_Pos_Schedule d WHERE d.Row_Id = PS_DRowID FOR SHARE) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Pos_WorkShift (Ch_Id, Chr_Id, PS_DRowID, PS_IsActive)
    VALUES (Ch_Id, Chr_Id, PS_DRowID, coalesce(PS_IsActive, true))
    ON CONFLICT ON CONSTRAINT IX_Pos_WorkShift DO NOTHING;
    RETURN CASE WHEN FOUND THEN 1 ELSE -3 END;
END $$;

-- Del_PWorkShift: removes assignment Row_Id. Returns 100, -5 when there is none.
CREATE OR REPLACE FUNCTION dbo.Del_PWorkShift(Row_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('800105');
    DELETE FROM dbo.Pos_WorkShift w WHERE w.Row_Id = Row_Id;
    RETURN CASE WHEN FOUND THEN 100 ELSE -5 END;
END $$;

-- A basket's goods: codes, quantities and prices of one length, at least one; each goods
-- item the session's user sees, once; a quantity above 0 and at most 100, whole unless
-- the goods is sold by weight (then at most three decimals); a price above 0. False else.
CREATE OR REPLACE FUNCTION dbo._BasketLinesValid(Codes text[], Qtys numeric[], Prices numeric[])
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(cardinality(Codes), 0) > 0
       AND cardinality(Codes) = coalesce(cardinality(Qtys), 0) AND cardinality(Codes) = coalesce(cardinality(Prices), 0)
       AND (SELECT count(DISTINCT c) FROM unnest(Codes) c) = cardinality(Codes)
       AND NOT EXISTS (
           SELECT 1 FROM unnest(Codes, Qtys, Prices) AS l(c, q, p)
           LEFT JOIN dbo.KalaId k ON k.K_Code = l.c
           WHERE k.K_Code IS NULL OR NOT dbo.SessionSeesGoods(k.K_Code)
              OR q IS NULL OR q <= 0 OR q > 100 OR p IS NULL OR p <= 0
              OR q <> round(q, CASE WHEN k.Point_Flag THEN 3 ELSE 0 END))
$$;

-- A basket written on key Row_Id, its old goods replaced: a new basket wants the key free
-- (-3 otherwise, or when it is no basket key), an edit wants it holding one (0 otherwise).
-- Returns 1; -1 a blank name or goods lines not valid (dbo._BasketLinesValid).
CREATE OR REPLACE FUNCTION dbo._StoreBasket(Editing boolean, B_Name text, Row_Id integer, B_Takhfifable boolean,
                                            B_FormaulAble boolean, Codes text[], Qtys numeric[], Prices numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    isKey boolean;
    held boolean;
BEGIN
    PERFORM 1 FROM dbo.Pos_Key_Redifinition r WHERE r.Row_Id = Row_Id AND r.Pos_IsBasket FOR UPDATE;
    isKey := FOUND;
    held := isKey AND EXISTS (SELECT 1 FROM dbo.Pos_Basket b WHERE b.Pr_Row_Id = Row_Id);
    IF Editing AND NOT held THEN
        RETURN 0;
    END IF;
    IF NOT Editing AND (held OR NOT isKey) THEN
        RETURN -3;
    END IF;
    IF nullif(btrim(B_Name), '') IS NULL OR NOT dbo._BasketLinesValid(Codes, Qtys, Prices) THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.Pos_Basket b WHERE b.Pr_Row_Id = Row_Id;
    UPDATE dbo.Pos_Key_Redifinition r
    SET P_BasketName = btrim(B_Name), B_Takhfifable = coalesce(B_Takhfifable, false),
        B_FormaulAble = coalesce(B_FormaulAble, false)
    WHERE r.Row_Id = Row_Id;
    INSERT INTO dbo.Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price)
    SELECT Row_Id, c, q, p FROM unnest(Codes, Qtys, Prices) WITH ORDINALITY AS l(c, q, p, o) ORDER BY o;
    RETURN 1;
END $$;

-- New_PosKey: a basket named B_Name on the free basket key Row_Id, with its goods. Returns
-- 1; -3 when the key already holds a basket or is no basket key; -1 as dbo._StoreBasket.
CREATE OR REPLACE FUNCTION dbo.New_PosKey(B_Name text, Row_Id integer, B_Takhfifable boolean, B_FormaulAble boolean,
                                          Goods_Codes text[], Goods_Qtys numeric[], Goods_Prices numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['80010601', '920301']);
    RETURN dbo._StoreBasket(false, B_Name, Row_Id, B_Takhfifable, B_FormaulAble, Goods_Codes, Goods_Qtys, Goods_Prices);
END $$;

-- Edit_PosKey: the basket of key Row_Id gets the name, flags and goods given, its old goods
-- replaced in the one call. Returns 1; 0 when the key holds no basket (another user freed
-- it); -1 as dbo._StoreBasket.
CREATE OR REPLACE FUNCTION dbo.Edit_PosKey(B_Name text, Row_Id integer, B_Takhfifable boolean, B_FormaulAble boolean,
                                           Goods_Codes text[], Goods_Qtys numeric[], Goods_Prices numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['80010602', '920302']);
    RETURN dbo._StoreBasket(true, B_Name, Row_Id, B_Takhfifable, B_FormaulAble, Goods_Codes, Goods_Qtys, Goods_Prices);
END $$;

-- Del_PosBasket: frees basket key Row_Id (its goods, name and flags). Returns 100, -5 when
-- it holds no basket.
CREATE OR REPLACE FUNCTION dbo.Del_PosBasket(Row_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['80010603', '920303']);
    PERFORM 1 FROM dbo.Pos_Key_Redifinition r WHERE r.Row_Id = Row_Id AND r.Pos_IsBasket FOR UPDATE;
    DELETE FROM dbo.Pos_Basket b WHERE b.Pr_Row_Id = Row_Id;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    UPDATE dbo.Pos_Key_Redifinition r SET P_BasketName = NULL, B_Takhfifable = false, B_FormaulAble = false
    WHERE r.Row_Id = Row_Id;
    RETURN 100;
END $$;
