-- Fiscal-year database: the retail discount rules' writers (the list and editor of
-- ravudu/URavuduDiscount). The rule in force: 091_ravudu_discount.sql.
--
-- Kind is the installation's RavuduKind: 'R' the retail program (no two rules share a day),
-- 'S' the sale stations (goods rules may share days with one another, an invoice rule with
-- nothing; rules carry hours). The goods of a goods rule come as three arrays of one length:
-- goods codes, kinds (0 an amount in rials off each unit, 1 a percentage) and amounts.

-- RavuduDiscountCollision: 5 when the days FromDate..ToDate meet those of a stored rule
-- (the rule RD_ID itself left out; in kind 'S' a goods rule is compared with invoice rules
-- only), 6 when in kind 'S' an invoice rule's hours FromTime..ToTime meet those of a stored
-- rule whose days meet its own, 0 otherwise. Both ends count; empty hours stand for
-- "00:01:00" and "23:59:00".
CREATE OR REPLACE FUNCTION dbo.RavuduDiscountCollision(Kind text, RD_ID integer, KindOfKala text, FromDate date,
                                                       ToDate date, FromTime text, ToTime text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    WITH n AS (
        SELECT coalesce(nullif(btrim(RavuduDiscountCollision.FromTime), ''), '00:01:00') AS az,
               coalesce(nullif(btrim(RavuduDiscountCollision.ToTime), ''), '23:59:00') AS ta
    ), meeting AS (
        SELECT h.Dis_KindOfKala, h.Dis_FromTime, h.Dis_ToTime
        FROM dbo.RavuduDiscount_H h
        WHERE h.RD_ID <> coalesce(RavuduDiscountCollision.RD_ID, 0)
          AND ((h.Dis_FromDate::date <= RavuduDiscountCollision.FromDate AND RavuduDiscountCollision.FromDate <= h.Dis_ToDate::date)
            OR (h.Dis_FromDate::date <= RavuduDiscountCollision.ToDate AND RavuduDiscountCollision.ToDate <= h.Dis_ToDate::date)
            OR (RavuduDiscountCollision.FromDate <= h.Dis_FromDate::date AND h.Dis_ToDate::date <= RavuduDiscountCollision.ToDate))
    )
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM meeting m
                     WHERE RavuduDiscountCollision.Kind <> 'S' OR RavuduDiscountCollision.KindOfKala <> 'L'
                        OR m.Dis_KindOfKala = 'A') THEN 5
        WHEN RavuduDiscountCollision.Kind = 'S' AND RavuduDiscountCollision.KindOfKala = 'A'
         AND EXISTS (SELECT 1 FROM meeting m, n
                     WHERE (m.Dis_FromTime <= n.az AND n.az <= m.Dis_ToTime)
                        OR (m.Dis_FromTime <= n.ta AND n.ta <= m.Dis_ToTime)
                        OR (n.az <= m.Dis_FromTime AND m.Dis_ToTime <= n.ta)) THEN 6
        ELSE 0
    END
$$;

-- _RavuduDiscountCheck: the common checks of a rule to be saved under the lock: -1 a value
-- not well formed (description, dates, hours, kinds, the invoice rule's amount, the goods
-- arrays), -2 the days collide, -3 the hours, -4 a goods rule without goods; 0 when it may
-- be saved.
CREATE OR REPLACE FUNCTION dbo._RavuduDiscountCheck(Kind text, RD_ID integer, Dis_FromDate timestamp,
                                                    Dis_ToDate timestamp, Dis_FromTime text, Dis_ToTime text,
                                                    Dis_Note text, Dis_KindOfKala text, Dis_FreeKind integer,
                                                    Dis_FreeQty numeric, K_Codes text[], K_Kinds integer[],
                                                    K_Amounts numeric[])
RETURNS integer
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    hhmmss constant text := '^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$';
    n integer := coalesce(cardinality(K_Codes), 0);
    collision integer;
BEGIN
    IF Kind IS NULL OR Kind NOT IN ('R', 'S') OR btrim(coalesce(Dis_Note, '')) = ''
       OR Dis_FromDate IS NULL OR Dis_ToDate IS NULL OR Dis_FromDate::date > Dis_ToDate::date
       OR coalesce(Dis_FromTime, '') !~ hhmmss OR coalesce(Dis_ToTime, '') !~ hhmmss
       OR Dis_KindOfKala IS NULL OR Dis_KindOfKala NOT IN ('A', 'L') THEN
        RETURN -1;
    END IF;
    IF Dis_KindOfKala = 'A' AND (Dis_FreeKind IS NULL OR Dis_FreeKind NOT IN (0, 1) OR Dis_FreeQty IS NULL
                                 OR Dis_FreeQty <= 0 OR (Dis_FreeKind = 1 AND Dis_FreeQty > 100)
                                 OR n > 0) THEN
        RETURN -1;
    END IF;
    collision := dbo.RavuduDiscountCollision(Kind, coalesce(RD_ID, 0), Dis_KindOfKala, Dis_FromDate::date,
                                             Dis_ToDate::date, Dis_FromTime, Dis_ToTime);
    IF collision = 5 THEN
        RETURN -2;
    ELSIF collision = 6 THEN
        RETURN -3;
    END IF;
    IF Dis_KindOfKala = 'L' THEN
        IF n = 0 THEN
            RETURN -4;
        END IF;
        IF coalesce(cardinality(K_Kinds), 0) <> n OR coalesce(cardinality(K_Amounts), 0) <> n THEN
            RETURN -1;
        END IF;
        -- Each code once, an active goods item, the kind 0 or 1, a percentage 0 to 100, an
        -- amount not negative.
        IF EXISTS (SELECT 1 FROM unnest(K_Codes, K_Kinds, K_Amounts) g(c, k, a)
                   WHERE c IS NULL OR k IS NULL OR a IS NULL OR k NOT IN (0, 1) OR a < 0 OR (k = 1 AND a > 100)
                      OR NOT EXISTS (SELECT 1 FROM dbo.KalaId ka WHERE ka.K_Code = g.c AND ka.Active))
           OR (SELECT count(DISTINCT c) FROM unnest(K_Codes) c) <> n THEN
            RETURN -1;
        END IF;
    END IF;
    RETURN 0;
END $$;

-- _RavuduDiscountPutGoods: the goods lines of rule RD_ID replaced by the arrays' (none for
-- an invoice rule), in their order. Called by the writers after their checks.
CREATE OR REPLACE FUNCTION dbo._RavuduDiscountPutGoods(RD_ID integer, Dis_KindOfKala text, K_Codes text[],
                                                       K_Kinds integer[], K_Amounts numeric[])
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    DELETE FROM dbo.RavuduDiscount_D d WHERE d.RD_ID = RD_ID;
    INSERT INTO dbo.RavuduDiscount_D (RD_ID, RD_KCode, RD_FreeKind, RD_FreeQty)
    SELECT RD_ID, c, k, a FROM unnest(K_Codes, K_Kinds, K_Amounts) WITH ORDINALITY AS g(c, k, a, o)
    WHERE Dis_KindOfKala = 'L'
    ORDER BY o;
END $$;

-- New_RavuduDiscount: a new rule (SugRD_ID is not used: the server numbers the rules).
-- Empty hours are "00:01:00" and "23:59:00". A goods rule gets the priority one above the
-- highest goods rule's (it heads the list and wins in dbo.CalcRavuduTakhfif), an invoice
-- rule 0, with Dis_FreeKind 2 and Dis_FreeQty 0 for a goods rule. Returns 1; -2 the days
-- collide, -3 the hours, -4 a goods rule without goods; -1 otherwise.
CREATE OR REPLACE FUNCTION dbo.New_RavuduDiscount(SugRD_ID integer, Dis_FromDate timestamp, Dis_ToDate timestamp,
                                                  Dis_FromTime text, Dis_ToTime text, Dis_Note text,
                                                  Dis_KindOfKala text, Dis_FreeKind integer, Dis_FreeQty numeric,
                                                  Kind text, K_Codes text[], K_Kinds integer[], K_Amounts numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    az text := coalesce(nullif(btrim(Dis_FromTime), ''), '00:01:00');
    ta text := coalesce(nullif(btrim(Dis_ToTime), ''), '23:59:00');
    checked integer;
    id integer;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['920401', '800401']);
    LOCK TABLE dbo.RavuduDiscount_H IN SHARE ROW EXCLUSIVE MODE;
    checked := dbo._RavuduDiscountCheck(Kind, 0, Dis_FromDate, Dis_ToDate, az, ta, Dis_Note, Dis_KindOfKala,
                                        Dis_FreeKind, Dis_FreeQty, K_Codes, K_Kinds, K_Amounts);
    IF checked < 0 THEN
        RETURN checked;
    END IF;
    INSERT INTO dbo.RavuduDiscount_H (Dis_Note, Dis_FromDate, Dis_ToDate, Dis_FromTime, Dis_ToTime, Dis_KindOfKala,
                                      Dis_FreeKind, Dis_FreeQty, Dis_Priority)
    VALUES (btrim(Dis_Note), Dis_FromDate::date, Dis_ToDate::date, az, ta, Dis_KindOfKala,
            CASE WHEN Dis_KindOfKala = 'L' THEN 2 ELSE Dis_FreeKind END,
            CASE WHEN Dis_KindOfKala = 'L' THEN 0 ELSE Dis_FreeQty END,
            CASE WHEN Dis_KindOfKala = 'L'
                 THEN coalesce((SELECT max(h.Dis_Priority) FROM dbo.RavuduDiscount_H h WHERE h.Dis_KindOfKala = 'L'), 0) + 1
                 ELSE 0 END)
    RETURNING RavuduDiscount_H.RD_ID INTO id;
    PERFORM dbo._RavuduDiscountPutGoods(id, Dis_KindOfKala, K_Codes, K_Kinds, K_Amounts);
    RETURN 1;
END $$;

-- Edit_RavuduDiscount: rule RD_ID changed, its goods lines replaced by the arrays'. Returns
-- 1; -2, -3, -4 as New_RavuduDiscount; -5 the invoice/goods kind changed (fixed once the
-- rule is made); -1 otherwise (no such rule included).
CREATE OR REPLACE FUNCTION dbo.Edit_RavuduDiscount(RD_ID integer, Dis_FromDate timestamp, Dis_ToDate timestamp,
                                                   Dis_Note text, Dis_FromTime text, Dis_ToTime text,
                                                   Dis_KindOfKala text, Dis_FreeKind integer, Dis_FreeQty numeric,
                                                   Kind text, K_Codes text[], K_Kinds integer[], K_Amounts numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    az text := coalesce(nullif(btrim(Dis_FromTime), ''), '00:01:00');
    ta text := coalesce(nullif(btrim(Dis_ToTime), ''), '23:59:00');
    stored text;
    checked integer;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['920402', '800402']);
    LOCK TABLE dbo.RavuduDiscount_H IN SHARE ROW EXCLUSIVE MODE;
    SELECT h.Dis_KindOfKala INTO stored FROM dbo.RavuduDiscount_H h WHERE h.RD_ID = RD_ID;
    IF stored IS NULL THEN
        RETURN -1;
    END IF;
    IF stored IS DISTINCT FROM Dis_KindOfKala THEN
        RETURN -5;
    END IF;
    checked := dbo._RavuduDiscountCheck(Kind, RD_ID, Dis_FromDate, Dis_ToDate, az, ta, Dis_Note, Dis_KindOfKala,
                                        Dis_FreeKind, Dis_FreeQty, K_Codes, K_Kinds, K_Amounts);
    IF checked < 0 THEN
        RETURN checked;
    END IF;
    UPDATE dbo.RavuduDiscount_H h
    SET Dis_Note = btrim(Dis_Note), Dis_FromDate = Dis_FromDate::date, Dis_ToDate = Dis_ToDate::date,
        Dis_FromTime = az, Dis_ToTime = ta,
        Dis_FreeKind = CASE WHEN Dis_KindOfKala = 'L' THEN 2 ELSE Dis_FreeKind END,
        Dis_FreeQty = CASE WHEN Dis_KindOfKala = 'L' THEN 0 ELSE Dis_FreeQty END
    WHERE h.RD_ID = RD_ID;
    PERFORM dbo._RavuduDiscountPutGoods(RD_ID, Dis_KindOfKala, K_Codes, K_Kinds, K_Amounts);
    RETURN 1;
END $$;

-- Del_RavuduDiscount: rule RD_ID with its goods lines. Returns 1; -1 no such rule.
CREATE OR REPLACE FUNCTION dbo.Del_RavuduDiscount(RD_ID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['920403', '800404']);
    LOCK TABLE dbo.RavuduDiscount_H IN SHARE ROW EXCLUSIVE MODE;
    DELETE FROM dbo.RavuduDiscount_H h WHERE h.RD_ID = RD_ID;
    RETURN CASE WHEN FOUND THEN 1 ELSE -1 END;
END $$;

-- Swap_RavuduDiscountPriority: the priorities of goods rules RD_ID1 and RD_ID2 exchanged
-- (equal ones change nothing). Returns 1; -1 when either is not a goods rule.
CREATE OR REPLACE FUNCTION dbo.Swap_RavuduDiscountPriority(RD_ID1 integer, RD_ID2 integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    p1 integer;
    p2 integer;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['920402', '800402']);
    LOCK TABLE dbo.RavuduDiscount_H IN SHARE ROW EXCLUSIVE MODE;
    SELECT h.Dis_Priority INTO p1 FROM dbo.RavuduDiscount_H h WHERE h.RD_ID = RD_ID1 AND h.Dis_KindOfKala = 'L';
    SELECT h.Dis_Priority INTO p2 FROM dbo.RavuduDiscount_H h WHERE h.RD_ID = RD_ID2 AND h.Dis_KindOfKala = 'L';
    IF p1 IS NULL OR p2 IS NULL THEN
        RETURN -1;
    END IF;
    UPDATE dbo.RavuduDiscount_H h SET Dis_Priority = p2 WHERE h.RD_ID = RD_ID1;
    UPDATE dbo.RavuduDiscount_H h SET Dis_Priority = p1 WHERE h.RD_ID = RD_ID2;
    RETURN 1;
END $$;
