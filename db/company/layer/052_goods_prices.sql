-- Fiscal-year database: changing a goods item's list prices and keeping their history.

-- UpdateKPriceByOne: sets the seven list prices of one goods item (purchase K_PrKH,
-- wholesale K_PrFo, retail K_PrRe, further sale prices P_Fo2 .. P_Fo5). A negative new
-- price (callers pass -1) leaves that price as it is; NULL does the same. Returns 1 when
-- the goods item was changed, -1 when there is no goods item of that code. The user code
-- names who asked; the price history (Pr_HistoryLog) records it.
-- Rights: one of the five ways to change one goods item's prices: the goods screen's price
-- correction (211408), the change of the chosen goods (211418), the price list's change
-- (30141901), the sale price on a purchase line (900210), the retail prices of the
-- warehouses (8003).
CREATE OR REPLACE FUNCTION dbo.UpdateKPriceByOne(UserCode text, K_Code text,
                                      NewPrKh dbo.money4, NewPrFo dbo.money4, NewPrRe dbo.money4,
                                      NewPrF2 dbo.money4, NewPrF3 dbo.money4, NewPrF4 dbo.money4,
                                      NewPrF5 dbo.money4)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['211408', '211418', '30141901', '900210', '8003']);
    UPDATE dbo.KalaId k SET
        K_PrKH = CASE WHEN NewPrKh >= 0 THEN NewPrKh ELSE k.K_PrKH END,
        K_PrFo = CASE WHEN NewPrFo >= 0 THEN NewPrFo ELSE k.K_PrFo END,
        K_PrRe = CASE WHEN NewPrRe >= 0 THEN NewPrRe ELSE k.K_PrRe END,
        P_Fo2  = CASE WHEN NewPrF2 >= 0 THEN NewPrF2 ELSE k.P_Fo2 END,
        P_Fo3  = CASE WHEN NewPrF3 >= 0 THEN NewPrF3 ELSE k.P_Fo3 END,
        P_Fo4  = CASE WHEN NewPrF4 >= 0 THEN NewPrF4 ELSE k.P_Fo4 END,
        P_Fo5  = CASE WHEN NewPrF5 >= 0 THEN NewPrF5 ELSE k.P_Fo5 END
    WHERE k.K_Code = UpdateKPriceByOne.K_Code;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    RETURN 1;
END $$;

-- Pr_HistoryLog: after a price change, records the goods item's prices before it (the
-- Old* values) against its prices now: one price-change document (PHistory_H, by the
-- user UCode, now, not approved) with one PHistory_D row per price that differs. When no
-- price differs nothing is written. A goods code that does not exist is an error.
CREATE OR REPLACE FUNCTION dbo.Pr_HistoryLog(K_Code text, UCode text,
                                  OldPrKh dbo.money4, OldPrFo dbo.money4, OldPrRe dbo.money4,
                                  OldPrF2 dbo.money4, OldPrF3 dbo.money4, OldPrF4 dbo.money4,
                                  OldPrF5 dbo.money4)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k   dbo.KalaId%ROWTYPE;
    hid integer;
BEGIN
    SELECT * INTO k FROM dbo.KalaId WHERE KalaId.K_Code = Pr_HistoryLog.K_Code;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pr_HistoryLog: goods % does not exist', Pr_HistoryLog.K_Code;
    END IF;
    INSERT INTO dbo.PHistory_H (PrH_User, PrH_Date) VALUES (UCode, localtimestamp) RETURNING PrH_ID INTO hid;
    INSERT INTO dbo.PHistory_D (ph_ID, K_Code, PrKind, OldPr, NewPr)
    SELECT hid, k.K_Code, c.kind, coalesce(c.old, 0), c.new
    FROM (VALUES ('KH', OldPrKh, k.K_PrKH), ('FO', OldPrFo, k.K_PrFo), ('RE', OldPrRe, k.K_PrRe),
                 ('F2', OldPrF2, k.P_Fo2), ('F3', OldPrF3, k.P_Fo3), ('F4', OldPrF4, k.P_Fo4),
                 ('F5', OldPrF5, k.P_Fo5)) AS c(kind, old, new)
    WHERE c.old IS DISTINCT FROM c.new;
    IF NOT FOUND THEN
        DELETE FROM dbo.PHistory_H WHERE PrH_ID = hid;
    END IF;
END $$;

-- The price a change by group gives one tier: the old price raised (Op '+') or lowered
-- ('-') by Percent of itself when Percent is above 0, else by the amount Amount; then
-- rounded: RoundNum 1 to 4 rounds the part below 10, 100, 1,000 or 10,000 up (RoundKind
-- 'UP', to the next multiple) or down ('DN', to the multiple below), a multiple staying as
-- it is; RoundNum 0 keeps the result to 1/10000 of a rial (half away from zero). A result
-- below 0 is 0. 12,345 raised by 10 percent: 13,579.5; rounded below 10 up 13,580, down
-- 13,570; below 100 up 13,600. 1,000 lowered by 100 percent: 0.
CREATE OR REPLACE FUNCTION dbo._ChangedPrice(Old dbo.money4, Op text, Percent integer, Amount dbo.money4,
                                             RoundNum integer, RoundKind text)
RETURNS dbo.money4
LANGUAGE sql IMMUTABLE AS $$
    SELECT greatest(0, CASE WHEN RoundNum BETWEEN 1 AND 4 THEN
                                CASE WHEN RoundKind = 'UP' THEN ceil(v / 10 ^ RoundNum::numeric) * 10 ^ RoundNum::numeric
                                     ELSE floor(v / 10 ^ RoundNum::numeric) * 10 ^ RoundNum::numeric END
                            ELSE round(v, 4) END)::dbo.money4
    FROM (SELECT coalesce(Old, 0)::numeric
                 + CASE WHEN Op = '-' THEN -1 ELSE 1 END
                   * CASE WHEN coalesce(Percent, 0) > 0 THEN coalesce(Old, 0)::numeric * Percent / 100
                          ELSE coalesce(Amount, 0)::numeric END AS v) x
$$;

-- UpdateKPriceByGroup: raises or lowers chosen list prices of a set of goods at once, and
-- keeps the history of every goods item it changes.
--   FilterKid, FilterValue  which goods: 'AL' every goods item (FilterValue unused); 'KG'
--       the goods of the group FilterValue (the first two characters of K_GI); 'KI' of the
--       section FilterValue (K_GI); 'KN' those whose name holds FilterValue trimmed (in
--       the comparison form, dbo.FarsiFold, without regard to letter case); 'KC' the goods
--       item of the code FilterValue (K_Code).
--   PriceKind  the tiers: the codes KH (K_PrKH), FO (K_PrFo), RE (K_PrRe), F3, F4, F5
--       (P_Fo3 .. P_Fo5) separated by commas, blanks and letter case aside, as the screens
--       write them ("  Fo", " KH,  Re"); any other part is ignored. The text is only ever
--       compared with the six codes.
--   OPKind '+' or '-'; RValue_Percent 0 to 100 (a change by percentage when above 0),
--       else RValue_Price (not below 0); RoundNum 0 to 4 and RoundKind 'UP' or 'DN': the
--       arithmetic of dbo._ChangedPrice, tier by tier.
-- Returns the number of goods items changed, or -1 an unknown filter or no value for it,
-- -2 no tier named or another argument outside its values, -10 no goods item to change.
-- The price history: one price-change document (PHistory_H, by UserCode, now) with a
-- PHistory_D row per goods item and tier whose price it changed (none when nothing
-- changed). Rights: the group price change (211409) or the change of the chosen goods
-- (211418).
CREATE OR REPLACE FUNCTION dbo.UpdateKPriceByGroup(FilterKid text, FilterValue text, PriceKind text, OPKind text,
                                                   RoundNum integer, RoundKind text, RValue_Percent integer,
                                                   RValue_Price dbo.money4, UserCode text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind  text := upper(btrim(coalesce(FilterKid, '')));
    val   text := btrim(coalesce(FilterValue, ''));
    tiers text[];
    op    text := btrim(coalesce(OPKind, ''));
    rkind text := upper(btrim(coalesce(RoundKind, '')));
    n     integer;
    nd    integer;
    hid   integer;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['211409', '211418']);
    IF kind NOT IN ('AL', 'KG', 'KI', 'KN', 'KC') OR (kind <> 'AL' AND val = '') THEN
        RETURN -1;
    END IF;
    SELECT coalesce(array_agg(DISTINCT t), '{}') INTO tiers
    FROM (SELECT upper(btrim(p)) AS t FROM unnest(string_to_array(coalesce(PriceKind, ''), ',')) p) x
    WHERE t IN ('KH', 'FO', 'RE', 'F3', 'F4', 'F5');
    IF cardinality(tiers) = 0 OR op NOT IN ('+', '-') OR coalesce(RoundNum, -1) NOT BETWEEN 0 AND 4
       OR (RoundNum > 0 AND rkind NOT IN ('UP', 'DN'))
       OR coalesce(RValue_Percent, 0) NOT BETWEEN 0 AND 100 OR coalesce(RValue_Price, 0) < 0 THEN
        RETURN -2;
    END IF;

    INSERT INTO dbo.PHistory_H (PrH_User, PrH_Date) VALUES (UserCode, localtimestamp) RETURNING PrH_ID INTO hid;
    WITH old AS (
        SELECT k.K_Code, k.K_PrKH, k.K_PrFo, k.K_PrRe, k.P_Fo3, k.P_Fo4, k.P_Fo5
        FROM dbo.KalaId k
        WHERE kind = 'AL'
           OR (kind = 'KG' AND left(k.K_GI, 2) = val)
           OR (kind = 'KI' AND k.K_GI = val)
           OR (kind = 'KN' AND strpos(lower(dbo.FarsiFold(k.K_Name1)), lower(dbo.FarsiFold(val))) > 0)
           OR (kind = 'KC' AND k.K_Code = val)
        ORDER BY k.K_Code
        FOR UPDATE
    ), changed AS (
        UPDATE dbo.KalaId k SET
            K_PrKH = CASE WHEN 'KH' = ANY(tiers) THEN dbo._ChangedPrice(k.K_PrKH, op, RValue_Percent, RValue_Price, RoundNum, rkind) ELSE k.K_PrKH END,
            K_PrFo = CASE WHEN 'FO' = ANY(tiers) THEN dbo._ChangedPrice(k.K_PrFo, op, RValue_Percent, RValue_Price, RoundNum, rkind) ELSE k.K_PrFo END,
            K_PrRe = CASE WHEN 'RE' = ANY(tiers) THEN dbo._ChangedPrice(k.K_PrRe, op, RValue_Percent, RValue_Price, RoundNum, rkind) ELSE k.K_PrRe END,
            P_Fo3  = CASE WHEN 'F3' = ANY(tiers) THEN dbo._ChangedPrice(k.P_Fo3, op, RValue_Percent, RValue_Price, RoundNum, rkind) ELSE k.P_Fo3 END,
            P_Fo4  = CASE WHEN 'F4' = ANY(tiers) THEN dbo._ChangedPrice(k.P_Fo4, op, RValue_Percent, RValue_Price, RoundNum, rkind) ELSE k.P_Fo4 END,
            P_Fo5  = CASE WHEN 'F5' = ANY(tiers) THEN dbo._ChangedPrice(k.P_Fo5, op, RValue_Percent, RValue_Price, RoundNum, rkind) ELSE k.P_Fo5 END
        FROM old o WHERE k.K_Code = o.K_Code
        RETURNING k.K_Code, o.K_PrKH AS o_kh, o.K_PrFo AS o_fo, o.K_PrRe AS o_re, o.P_Fo3 AS o_f3, o.P_Fo4 AS o_f4,
                  o.P_Fo5 AS o_f5, k.K_PrKH AS n_kh, k.K_PrFo AS n_fo, k.K_PrRe AS n_re, k.P_Fo3 AS n_f3,
                  k.P_Fo4 AS n_f4, k.P_Fo5 AS n_f5
    ), history AS (
        INSERT INTO dbo.PHistory_D (ph_ID, K_Code, PrKind, OldPr, NewPr)
        SELECT hid, c.K_Code, v.kind, coalesce(v.old, 0), v.new
        FROM changed c
        CROSS JOIN LATERAL (VALUES (1, 'KH', c.o_kh, c.n_kh), (2, 'FO', c.o_fo, c.n_fo), (3, 'RE', c.o_re, c.n_re),
                                   (4, 'F3', c.o_f3, c.n_f3), (5, 'F4', c.o_f4, c.n_f4), (6, 'F5', c.o_f5, c.n_f5))
             AS v(ord, kind, old, new)
        WHERE v.old IS DISTINCT FROM v.new
        ORDER BY c.K_Code, v.ord
        RETURNING 1
    )
    SELECT (SELECT count(*) FROM changed), (SELECT count(*) FROM history) INTO n, nd;
    IF nd = 0 THEN
        DELETE FROM dbo.PHistory_H WHERE PrH_ID = hid;
    END IF;
    IF n = 0 THEN
        RETURN -10;
    END IF;
    RETURN n;
END $$;

-- How many goods items' names hold the text (in the Persian comparison form, any case).
CREATE OR REPLACE FUNCTION dbo.GoodsNamesHolding(Name text)
RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT count(*) FROM dbo.KalaId k WHERE strpos(lower(dbo.FarsiFold(k.K_Name1)), lower(dbo.FarsiFold(GoodsNamesHolding.Name))) > 0
$$;
