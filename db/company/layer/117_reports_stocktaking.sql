-- Stock taking: the tags and their lines (migration 0374_stock_taking); the lines' counts
-- by model, colour, batch and serial are kept by the sub-row store
-- (067_warehouse_variant_rows.sql, owner 'S'), which asks what a counting writer here asks
-- and holds the tag the same way. Every writer asks for the stock-taking right (1114) first, runs as the
-- objects' owner and is one transaction; the counting writers change a tag only while it is
-- counting (not ended, not confirmed) and answer -2 for any other tag. The lists the
-- window shows are the functions below, so that a write "of the listed lines" means the
-- same lines as the list.

-- Whether tag ST_Id is counting, holding it (FOR SHARE) so that closing it waits until the
-- write is done.
CREATE OR REPLACE FUNCTION dbo._StockTakingCounting(ST_Id integer)
RETURNS boolean
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM 1 FROM dbo.H_StockTaking h
    WHERE h.ST_Id = _StockTakingCounting.ST_Id AND NOT h.Finished AND h.FinishDate IS NULL
    FOR SHARE;
    RETURN FOUND;
END $$;

-- The lines of tag ST_Id that the counting page lists: goods active, with a stock row in the
-- tag's warehouse, seen by the session's user; narrowed by the goods group (the first two
-- characters of K_GI), the section (K_GI), the producer (KalaId.M_Code) and a part of the
-- name (in the Persian comparison form, case aside), each NULL or empty for all.
CREATE OR REPLACE FUNCTION dbo.StockTakingLines(ST_Id integer, GroupCode text DEFAULT NULL, PartCode text DEFAULT NULL,
                                                Maker text DEFAULT NULL, NameText text DEFAULT NULL)
RETURNS TABLE (RowID bigint, ST_ID integer, A_Code varchar, K_Code varchar, K_userCode varchar, K_Name1 varchar,
               RealMojodi numeric, Count1 numeric, Serial_flag boolean, Exp_Flag boolean, Color_Flag boolean,
               Model_Flag boolean, Point_Flag boolean, K_CodeFani varchar, K_CodeUser varchar, Barcode varchar,
               K_GI varchar, M_Code varchar)
LANGUAGE sql STABLE
AS $$
    SELECT d.RowID, d.St_ID, d.A_Code, d.K_Code,
           (CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                ELSE k.K_Code END)::varchar,
           k.K_Name1, d.RealMojodi, d.Count1, k.Serial_flag, k.Exp_Flag, k.Color_Flag, k.Model_Flag, k.Point_Flag,
           k.K_CodeFani, k.K_CodeUser, k.Barcode, k.K_GI, k.M_Code
    FROM dbo.D_StockTaking d
         JOIN dbo.KalaId k ON k.K_Code = d.K_Code
         JOIN dbo.Inventory i ON i.A_Code = d.A_Code AND i.K_Code = d.K_Code
         CROSS JOIN dbo.SessionVisibility() v
    WHERE d.St_ID = StockTakingLines.ST_Id AND k.Active
      AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Kala, k.K_Code))
      AND (coalesce(StockTakingLines.GroupCode, '') = '' OR left(k.K_GI, 2) = StockTakingLines.GroupCode)
      AND (coalesce(StockTakingLines.PartCode, '') = '' OR k.K_GI = StockTakingLines.PartCode)
      AND (coalesce(StockTakingLines.Maker, '') = '' OR k.M_Code = StockTakingLines.Maker)
      AND (coalesce(StockTakingLines.NameText, '') = ''
           OR strpos(lower(dbo.FarsiFold(k.K_Name1)), lower(dbo.FarsiFold(StockTakingLines.NameText))) > 0)
    ORDER BY d.RowID
$$;

-- The goods of warehouse A_Code to count (the count list and its print): a stock row in the
-- warehouse, active, the company's own (provider kind "I"), seen by the session's user;
-- narrowed by movement in the warehouse, stock above zero, the group, section and producer
-- as above and the four goods properties (NULL or empty for all).
CREATE OR REPLACE FUNCTION dbo.StockTakingGoods(A_Code text, Moving boolean DEFAULT false, AboveZero boolean DEFAULT false,
                                                GroupCode text DEFAULT NULL, PartCode text DEFAULT NULL,
                                                Maker text DEFAULT NULL, Prop1 integer DEFAULT NULL,
                                                Prop2 integer DEFAULT NULL, Prop3 integer DEFAULT NULL,
                                                Prop4 integer DEFAULT NULL)
RETURNS TABLE (K_Code varchar, K_UserCode varchar, K_Name1 varchar, Barcode varchar, K_CodeFani varchar,
               K_CodeUser varchar, Mojodi numeric)
LANGUAGE sql STABLE
AS $$
    SELECT k.K_Code,
           (CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                ELSE k.K_Code END)::varchar,
           k.K_Name1, k.Barcode, k.K_CodeFani, k.K_CodeUser, i.Mojodi
    FROM dbo.Inventory i
         JOIN dbo.KalaId k ON k.K_Code = i.K_Code
         CROSS JOIN dbo.SessionVisibility() v
    WHERE i.A_Code = StockTakingGoods.A_Code AND k.Active AND upper(k.K_ProviderKind) = 'I'
      AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Kala, k.K_Code))
      AND (NOT coalesce(StockTakingGoods.Moving, false) OR i.Receive_Fa > 0 OR i.Exit_Fa > 0)
      AND (NOT coalesce(StockTakingGoods.AboveZero, false) OR i.Mojodi > 0)
      AND (coalesce(StockTakingGoods.GroupCode, '') = '' OR left(k.K_GI, 2) = StockTakingGoods.GroupCode)
      AND (coalesce(StockTakingGoods.PartCode, '') = '' OR k.K_GI = StockTakingGoods.PartCode)
      AND (coalesce(StockTakingGoods.Maker, '') = '' OR k.M_Code = StockTakingGoods.Maker)
      AND (StockTakingGoods.Prop1 IS NULL OR k.K_PropID1 = StockTakingGoods.Prop1)
      AND (StockTakingGoods.Prop2 IS NULL OR k.K_PropID2 = StockTakingGoods.Prop2)
      AND (StockTakingGoods.Prop3 IS NULL OR k.K_PropID3 = StockTakingGoods.Prop3)
      AND (StockTakingGoods.Prop4 IS NULL OR k.K_PropID4 = StockTakingGoods.Prop4)
    ORDER BY k.K_Name1, k.K_Code
$$;

-- The lines a tag lacks: one per active goods item with a stock row in the tag's warehouse,
-- its current stock as the system's, no count. The number of lines made.
CREATE OR REPLACE FUNCTION dbo._StockTakingAddLines(ST_Id integer)
RETURNS integer
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    made integer;
BEGIN
    INSERT INTO dbo.D_StockTaking (St_ID, A_Code, K_Code, RealMojodi)
    SELECT h.ST_Id, i.A_Code, i.K_Code, i.Mojodi
    FROM dbo.H_StockTaking h
         JOIN dbo.Inventory i ON i.A_Code = h.Stock_ACode
         JOIN dbo.KalaId k ON k.K_Code = i.K_Code
    WHERE h.ST_Id = _StockTakingAddLines.ST_Id AND k.Active
    ORDER BY k.K_Name1, k.K_Code
    ON CONFLICT ON CONSTRAINT IX_D_StockTaking DO NOTHING;
    GET DIAGNOSTICS made = ROW_COUNT;
    RETURN made;
END $$;

-- A new tag numbered ST_Num for warehouse Stock_ACode, begun on BeginDate, counted by the
-- two keepers, with its lines. VisibilityUSer is the caller's account of who made it; the
-- tag records the session's own user instead.
--    1  made;
--   -1  the number is taken (or is not above 0);
--   -2  a tag of the year is not confirmed yet;
--   -3  no such warehouse, or one the session's user does not see.
CREATE OR REPLACE FUNCTION dbo.New_StockTacking(ST_Num integer, BeginDate timestamp, Stock_ACode text,
                                                WareHouseman1 text DEFAULT NULL, WareHouseman2 text DEFAULT NULL,
                                                VisibilityUSer text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    a  text := btrim(coalesce(New_StockTacking.Stock_ACode, ''));
    id integer;
BEGIN
    PERFORM dbo.RequireRight('1114');
    -- Makers of tags one after another: the open-tag and number checks see every tag made.
    LOCK TABLE dbo.H_StockTaking IN SHARE ROW EXCLUSIVE MODE;
    IF EXISTS (SELECT 1 FROM dbo.H_StockTaking h WHERE h.FinishDate IS NULL) THEN
        RETURN -2;
    END IF;
    IF New_StockTacking.ST_Num IS NULL OR New_StockTacking.ST_Num <= 0
       OR EXISTS (SELECT 1 FROM dbo.H_StockTaking h WHERE h.ST_Num = New_StockTacking.ST_Num) THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.AnbarID w WHERE w.A_Code = a) OR NOT dbo.SessionSeesWarehouse(a) THEN
        RETURN -3;
    END IF;
    INSERT INTO dbo.H_StockTaking (ST_Num, BeginDate, Stock_ACode, WareHouseman1, WareHouseman2, VisibilityUser)
    VALUES (New_StockTacking.ST_Num, New_StockTacking.BeginDate, a, nullif(btrim(New_StockTacking.WareHouseman1), ''),
            nullif(btrim(New_StockTacking.WareHouseman2), ''), dbo.QX_SessionUserCode())
    RETURNING H_StockTaking.ST_Id INTO id;
    PERFORM dbo._StockTakingAddLines(id);
    RETURN 1;
END $$;

-- Deletes tag ST_Num with its lines and their variant rows.
--    1  deleted;
--   -1  no such tag;
--   -2  the tag is confirmed;
--   -3  the tag's surplus purchase invoice is issued;
--   -4  the tag's shortage document is issued.
CREATE OR REPLACE FUNCTION dbo.Del_StockTaking(ST_Num integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    h dbo.H_StockTaking;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO h FROM dbo.H_StockTaking t WHERE t.ST_Num = Del_StockTaking.ST_Num FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF h.FinishDate IS NOT NULL THEN
        RETURN -2;
    END IF;
    IF h.NuFactorAdd IS NOT NULL THEN
        RETURN -3;
    END IF;
    IF h.NuFactorMiss IS NOT NULL THEN
        RETURN -4;
    END IF;
    DELETE FROM dbo.H_StockTaking t WHERE t.ST_Id = h.ST_Id;
    RETURN 1;
END $$;

-- Sets the count of goods K_Code on tag ST_Id: Count1 itself, or added to the count the
-- line has (none counts as 0) when AddToOld. Out: the line's RowID and its new count.
--    1  set;
--   -1  the tag has no line of the goods;
--   -2  the tag is not counting;
--   -3  a negative count, or a fraction of goods counted in whole units.
CREATE OR REPLACE FUNCTION dbo.StockTaking_SetCount(ST_Id integer, K_Code text, Count1 numeric, AddToOld boolean DEFAULT false,
                                                    OUT return_value integer, OUT Line_RowID bigint, OUT New_Count numeric)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    whole boolean;
BEGIN
    PERFORM dbo.RequireRight('1114');
    IF NOT dbo._StockTakingCounting(StockTaking_SetCount.ST_Id) THEN
        return_value := -2;
        RETURN;
    END IF;
    SELECT NOT coalesce(k.Point_Flag, false) INTO whole FROM dbo.KalaId k WHERE k.K_Code = StockTaking_SetCount.K_Code;
    IF StockTaking_SetCount.Count1 IS NULL OR StockTaking_SetCount.Count1 < 0
       OR (whole AND StockTaking_SetCount.Count1 <> trunc(StockTaking_SetCount.Count1)) THEN
        return_value := -3;
        RETURN;
    END IF;
    UPDATE dbo.D_StockTaking d
    SET Count1 = CASE WHEN StockTaking_SetCount.AddToOld THEN coalesce(d.Count1, 0) + StockTaking_SetCount.Count1
                      ELSE StockTaking_SetCount.Count1 END
    WHERE d.St_ID = StockTaking_SetCount.ST_Id AND d.K_Code = StockTaking_SetCount.K_Code
    RETURNING d.RowID, d.Count1 INTO Line_RowID, New_Count;
    return_value := CASE WHEN FOUND THEN 1 ELSE -1 END;
END $$;

-- Brings tag ST_Id's system stock up to date: a line for every goods item that came into
-- the warehouse since (no count), and every line's RealMojodi the warehouse's stock now.
-- Counts stay; other tags' lines are not touched.
--    1  done;  -2  the tag is not counting.
CREATE OR REPLACE FUNCTION dbo.StockTaking_Refresh(ST_Id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('1114');
    IF NOT dbo._StockTakingCounting(StockTaking_Refresh.ST_Id) THEN
        RETURN -2;
    END IF;
    PERFORM dbo._StockTakingAddLines(StockTaking_Refresh.ST_Id);
    UPDATE dbo.D_StockTaking d SET RealMojodi = i.Mojodi
    FROM dbo.Inventory i
    WHERE d.St_ID = StockTaking_Refresh.ST_Id AND i.A_Code = d.A_Code AND i.K_Code = d.K_Code
      AND d.RealMojodi IS DISTINCT FROM i.Mojodi;
    RETURN 1;
END $$;

-- Gives the uncounted lines that the counting page lists under its filters (the arguments
-- of dbo.StockTakingLines) the system stock (WithSystem) or 0.
--    1  done (also when no line was uncounted);  -2  the tag is not counting.
CREATE OR REPLACE FUNCTION dbo.StockTaking_FillUncounted(ST_Id integer, WithSystem boolean, GroupCode text DEFAULT NULL,
                                                         PartCode text DEFAULT NULL, Maker text DEFAULT NULL,
                                                         NameText text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('1114');
    IF NOT dbo._StockTakingCounting(StockTaking_FillUncounted.ST_Id) THEN
        RETURN -2;
    END IF;
    UPDATE dbo.D_StockTaking d
    SET Count1 = CASE WHEN StockTaking_FillUncounted.WithSystem THEN d.RealMojodi ELSE 0 END
    FROM dbo.StockTakingLines(StockTaking_FillUncounted.ST_Id, StockTaking_FillUncounted.GroupCode,
                              StockTaking_FillUncounted.PartCode, StockTaking_FillUncounted.Maker,
                              StockTaking_FillUncounted.NameText) l
    WHERE d.RowID = l.RowID AND d.Count1 IS NULL;
    RETURN 1;
END $$;

-- The line Line_RowID of a counting tag, for the sub-row store: the tag, warehouse and
-- goods; NULL tag when the line does not exist or its tag is not counting.
CREATE OR REPLACE FUNCTION dbo._StockTakingLine(Line_RowID bigint, OUT ST_Id integer, OUT A_Code varchar, OUT K_Code varchar)
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    SELECT d.St_ID, d.A_Code, d.K_Code INTO ST_Id, A_Code, K_Code FROM dbo.D_StockTaking d WHERE d.RowID = Line_RowID;
    IF ST_Id IS NULL OR NOT dbo._StockTakingCounting(ST_Id) THEN
        ST_Id := NULL;
    END IF;
END $$;

-- The counts of a line by model, colour, batch and serial are the sub-row store's
-- (067_warehouse_variant_rows.sql, owner 'S'); its writers before it:
DROP FUNCTION IF EXISTS dbo.StockTaking_ClearVariants(bigint, text);
DROP FUNCTION IF EXISTS dbo.StockTaking_SetModel(bigint, integer, numeric);
DROP FUNCTION IF EXISTS dbo.StockTaking_DelModel(bigint);
DROP FUNCTION IF EXISTS dbo.StockTaking_SetColor(bigint, bigint, integer, integer, numeric);
DROP FUNCTION IF EXISTS dbo.StockTaking_DelColor(bigint, bigint, integer);
DROP FUNCTION IF EXISTS dbo.StockTaking_SaveExp(bigint, bigint, text, timestamp, text, timestamp, text, numeric, text, text);
DROP FUNCTION IF EXISTS dbo.StockTaking_DelExp(bigint);
DROP FUNCTION IF EXISTS dbo.StockTaking_SaveSerial(bigint, bigint, text, text, text, boolean);
DROP FUNCTION IF EXISTS dbo.StockTaking_DelSerial(bigint);

-- Closing a tag: valued, ended, turned into its shortage document and its surplus
-- purchase invoice, sent back to counting, confirmed. The issue goes through the warehouse
-- and invoice procedures (Sodore_Fz_Mafghod, Sodore_F_KH and their cancellations), each
-- also asking for its own right; the number of an issued document is stored on the tag in
-- the same transaction as its issue.

-- The value of quantity q of goods K_Code short at moment At, as dbo.usp_SK_Arzesh gives
-- it: under FIFO and LIFO from the goods item's layers, under the average and the last
-- purchase price from the pool's stock and unit (Stock, Unit, of one dbo._CostValue pass)
-- with the fallback unit beyond the valued stock.
CREATE OR REPLACE FUNCTION dbo._StockTakingShortValue(K_Code text, q numeric, At timestamp, Kind text, Stock numeric,
                                                      Unit numeric, Fallback numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN Kind IN ('F', 'L') THEN dbo.usp_SK_Arzesh(K_Code, q, At)::numeric
                ELSE round(greatest(coalesce(c.covered * coalesce(Unit, Fallback) + (round(q, 3) - c.covered) * Fallback, 0), 0), 4)
           END
    FROM (SELECT least(round(q, 3), greatest(coalesce(Stock, 0), 0)) AS covered) c
$$;

-- Values the differences of counting tag StID at inDate: per line Difrrence =
-- |Count1 - RealMojodi|, DifKind 'K' (short) or 'E' (surplus) or NULL (equal), K_Arzesh the
-- unit and DiffPrice the line's value (0: goods without a value). A shortage is valued as
-- dbo.usp_SK_Arzesh values its quantity (DiffPrice is that value, K_Arzesh it over the
-- quantity); a surplus at the pool's unit. Qty_Short and Qty_Over are what the line gives
-- each document (for goods kept by batch the sums of the batches counted below and above
-- their stock, so a line may reach both), Unit_Short and Unit_Over their units, valued so.
-- One pass of the costing engine over the goods
-- with a difference gives the units and, under the average and the last purchase price,
-- the shortages; FIFO and LIFO shortages take their layers per goods item.
--    1  valued;  -2  the tag is not counting;  -3  a line is uncounted.
CREATE OR REPLACE FUNCTION dbo.CalcArzesh_DStocking(StID integer, inDate timestamp)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    opt    record;
    moment timestamp := coalesce(CalcArzesh_DStocking.inDate, localtimestamp);
    before timestamp := moment + interval '1 microsecond';
    goods  text[];
BEGIN
    PERFORM dbo.RequireRight('1114');
    IF NOT dbo._StockTakingCounting(CalcArzesh_DStocking.StID) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_StockTaking d WHERE d.St_ID = CalcArzesh_DStocking.StID AND d.Count1 IS NULL) THEN
        RETURN -3;
    END IF;
    opt := dbo._CostOptions();
    SELECT coalesce(array_agg(d.K_Code::text), '{}') INTO goods
    FROM dbo.D_StockTaking d
    WHERE d.St_ID = CalcArzesh_DStocking.StID
      AND (d.Count1 <> d.RealMojodi OR EXISTS (SELECT 1 FROM dbo.Exp_StockTaking e WHERE e.D_ST_RowID = d.RowID));
    UPDATE dbo.D_StockTaking d
    SET Difrrence = v.q, DifKind = v.kind, K_Arzesh = v.unit, DiffPrice = v.val, Qty_Short = v.qs, Qty_Over = v.qo,
        Unit_Short = v.unit_s, Unit_Over = v.unit_o
    FROM (SELECT l.RowID, l.q, l.kind, l.qs, l.qo,
                 CASE l.kind WHEN 'K' THEN round(s.val / l.q, 4) WHEN 'E' THEN round(u.unit, 4) ELSE 0 END AS unit,
                 CASE l.kind WHEN 'K' THEN s.val WHEN 'E' THEN round(l.q * round(u.unit, 4), 4) ELSE 0 END AS val,
                 CASE WHEN l.qs > 0 THEN round(vs.val / l.qs, 4) ELSE 0 END AS unit_s,
                 CASE WHEN l.qo > 0 THEN round(u.unit, 4) ELSE 0 END AS unit_o
          FROM (SELECT x.RowID, x.K_Code, x.q, x.kind,
                       -- Goods kept by batch, their batches counted: each batch's count against
                       -- its stock.
                       CASE WHEN b.batched THEN b.short ELSE greatest(-x.signed, 0) END AS qs,
                       CASE WHEN b.batched THEN b.over ELSE greatest(x.signed, 0) END AS qo
                FROM (SELECT y.RowID, y.K_Code, y.A_Code, y.Exp_Flag, abs(y.Count1 - y.RealMojodi) AS q,
                             y.Count1 - y.RealMojodi AS signed,
                             CASE WHEN y.RealMojodi > y.Count1 THEN 'K' WHEN y.Count1 > y.RealMojodi THEN 'E' END AS kind
                      FROM (SELECT dd.*, coalesce(k.Exp_Flag, false) AS Exp_Flag
                            FROM dbo.D_StockTaking dd JOIN dbo.KalaId k ON k.K_Code = dd.K_Code
                            WHERE dd.St_ID = CalcArzesh_DStocking.StID) y) x
                     CROSS JOIN LATERAL (
                         SELECT x.Exp_Flag AND count(bc.BatchNo) > 0 AS batched,
                                coalesce(sum(greatest(coalesce(bs.q, 0) - coalesce(bc.q, 0), 0)), 0) AS short,
                                coalesce(sum(greatest(coalesce(bc.q, 0) - coalesce(bs.q, 0), 0)), 0) AS over
                         FROM (SELECT i.BatchNo, sum(i.Mojodi) AS q FROM dbo.Exp_Inventory i
                               WHERE x.Exp_Flag AND i.A_Code = x.A_Code AND i.K_Code = x.K_Code AND i.Mojodi > 0
                               GROUP BY i.BatchNo) bs
                              FULL JOIN (SELECT e.BatchNo, sum(e.Qty) AS q FROM dbo.Exp_StockTaking e
                                         WHERE x.Exp_Flag AND e.D_ST_RowID = x.RowID GROUP BY e.BatchNo) bc
                                ON bc.BatchNo = bs.BatchNo) b) l
               LEFT JOIN dbo._CostValue(before, opt.Kind, opt.Base, opt.Zero, goods) c ON c.K_Code = l.K_Code
               CROSS JOIN LATERAL (SELECT CASE WHEN l.kind IS NOT NULL OR l.qs > 0 OR l.qo > 0
                                               THEN dbo._CostFallback(l.K_Code, before, opt.Zero) END AS fb) f
               CROSS JOIN LATERAL (SELECT greatest(coalesce(c.Unit, f.fb, 0), 0) AS unit) u
               -- A quantity q short valued as dbo.usp_SK_Arzesh values it.
               CROSS JOIN LATERAL (SELECT CASE WHEN l.kind IS DISTINCT FROM 'K' THEN NULL
                                               ELSE dbo._StockTakingShortValue(l.K_Code, l.q, moment, opt.Kind, c.Mojodi, c.Unit,
                                                                               f.fb) END AS val) s
               CROSS JOIN LATERAL (SELECT CASE WHEN l.qs <= 0 THEN NULL
                                               WHEN l.qs = l.q AND l.kind = 'K' THEN s.val
                                               ELSE dbo._StockTakingShortValue(l.K_Code, l.qs, moment, opt.Kind, c.Mojodi,
                                                                               c.Unit, f.fb) END AS val) vs) v
    WHERE d.RowID = v.RowID;
    RETURN 1;
END $$;

-- Ends the counting of tag ST_Id, checking again what the window checks first:
--    1  ended;
--   -1  no such tag;
--   -2  the tag is not counting;
--   -3  a line is uncounted;
--   -4  a line with a difference has no value;
--   -5  a line's system stock is no longer the warehouse's stock (refresh, count, value);
--   -6  a line's valuation is not that of its count and stock (value again).
CREATE OR REPLACE FUNCTION dbo.StockTaking_End(ST_Id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    h dbo.H_StockTaking;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO h FROM dbo.H_StockTaking t WHERE t.ST_Id = StockTaking_End.ST_Id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF h.Finished OR h.FinishDate IS NOT NULL THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_StockTaking d WHERE d.St_ID = h.ST_Id AND d.Count1 IS NULL) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_StockTaking d
               WHERE d.St_ID = h.ST_Id
                 AND (d.Difrrence IS DISTINCT FROM abs(d.Count1 - d.RealMojodi)
                      OR d.DifKind IS DISTINCT FROM CASE WHEN d.RealMojodi > d.Count1 THEN 'K'
                                                         WHEN d.Count1 > d.RealMojodi THEN 'E' END)) THEN
        RETURN -6;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_StockTaking d
               WHERE d.St_ID = h.ST_Id
                 AND ((d.DifKind IS NOT NULL AND coalesce(d.DiffPrice, 0) = 0)
                      OR (d.Qty_Short > 0 AND coalesce(d.Unit_Short, 0) = 0)
                      OR (d.Qty_Over > 0 AND coalesce(d.Unit_Over, 0) = 0))) THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_StockTaking d
                    LEFT JOIN dbo.Inventory i ON i.A_Code = d.A_Code AND i.K_Code = d.K_Code
               WHERE d.St_ID = h.ST_Id AND d.RealMojodi IS DISTINCT FROM coalesce(i.Mojodi, 0)) THEN
        RETURN -5;
    END IF;
    UPDATE dbo.H_StockTaking t SET Finished = true WHERE t.ST_Id = h.ST_Id;
    RETURN 1;
END $$;

-- Whether tag h has ended its counting and is not final.
CREATE OR REPLACE FUNCTION dbo._StockTakingEnded(h dbo.H_StockTaking)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT h.ST_Id IS NOT NULL AND h.Finished AND h.FinishDate IS NULL
$$;

-- Builds the temporary document of ended tag ST_Id's shortage (Shortage) or surplus,
-- through the temporary document's own writers: a header dated today naming the tag, and
-- one line per goods item whose count falls short of (exceeds) its system stock and that
-- has a value, its quantity short (over) at its unit value (Qty_Short and Unit_Short, or
-- Qty_Over and Unit_Over, as the valuation left them; the surplus's in whole rials), with
-- the line's sub-rows:
--   serials  the counted serials in the warehouse's stock (shortage), or not in it
--            (surplus), exactly the difference;
--   models   the line's model rows (shortage: of models in stock), their quantities making
--            up the difference; colours, where the goods has colours in the warehouse, the
--            tag's colour rows of the goods (shortage: of colours in stock) likewise, each
--            under its model's row;
--   batches  per batch the count against the warehouse's stock of it: those counted below
--            their stock (shortage) or above it (surplus), their differences making up the
--            line's.
-- Out TmpId and, when a line's sub-rows do not make up its difference, K_Code the goods;
-- a failed build leaves nothing, its header included.
--    1  built (a document without lines when no line takes part);
--   -1  serials, -2 models, -3 colours, -4 batches do not make up a line's difference;
--   -5  a temporary writer refused a row;
--   -6  no such tag, its counting has not ended, or it is final.
CREATE OR REPLACE FUNCTION dbo.StockTaking_Build(ST_Id integer, Shortage boolean,
                                                 OUT return_value integer, OUT TmpId integer, OUT K_Code varchar)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    h    dbo.H_StockTaking;
    short constant boolean := coalesce(Shortage, false);
    l    record;
    r    record;
    x    record;
    line bigint;
    q    numeric;
    tag  integer := ST_Id;
    msg  text;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO h FROM dbo.H_StockTaking t WHERE t.ST_Id = tag FOR UPDATE;
    IF NOT dbo._StockTakingEnded(h) THEN
        return_value := -6;
        RETURN;
    END IF;
    BEGIN
        TmpId := dbo.New_TmpHFactor();
        UPDATE dbo.TmpHFactor t SET Tarikh_faktor = localtimestamp(0)::date::timestamp, StockTaking_Id = tag,
                                    Note = format('انبارگردانی شماره %s', h.ST_Num)
        WHERE t.Id = TmpId;
        FOR l IN SELECT d.RowID, d.A_Code, d.K_Code, d.Count1 - d.RealMojodi AS net,
                        CASE WHEN short THEN d.Qty_Short ELSE d.Qty_Over END AS q,
                        -- The surplus invoice is priced in whole rials (half to even), as the
                        -- shortage document is: its lines and total are money of the books; the
                        -- part of a rial off the pool's unit goes into the stock's value with the
                        -- receipt's landed cost.
                        CASE WHEN short THEN d.Unit_Short ELSE dbo.RoundRial(d.Unit_Over) END AS K_Arzesh,
                        d.Qty_Over - d.Qty_Short AS sides,
                        coalesce(k.Serial_flag, false) AS serial, coalesce(k.Model_Flag, false) AS model,
                        coalesce(k.Exp_Flag, false) AS batch
                 FROM dbo.D_StockTaking d JOIN dbo.KalaId k ON k.K_Code = d.K_Code
                 WHERE d.St_ID = tag
                   AND CASE WHEN short THEN d.Qty_Short > 0 AND d.Unit_Short > 0 ELSE d.Qty_Over > 0 AND d.Unit_Over > 0 END
                 ORDER BY d.RowID
        LOOP
            K_Code := l.K_Code;
            SELECT * INTO r FROM dbo.N_TmpBill_Record(TmpId, l.A_Code, l.K_Code, NULL, l.q, 0, l.K_Arzesh, 0, 0, 0, 0, 0,
                                                      0, 'F', 0, 0, 0, 0, NULL);
            IF r.return_value <> 1 THEN
                PERFORM dbo._Refuse(-5);
            END IF;
            line := r.Id_NIR;

            IF l.serial THEN
                q := 0;
                FOR x IN SELECT s.SerialNu, s.BWar, s.EWar FROM dbo.S_StockTaking s
                         WHERE s.D_ST_RowID = l.RowID
                           AND EXISTS (SELECT 1 FROM dbo.S_Inventory i
                                       WHERE i.A_Code = l.A_Code AND i.K_Code = l.K_Code AND i.SerialNu = s.SerialNu
                                         AND i.Mojodi > 0) = short
                         ORDER BY s.RowID
                LOOP
                    IF (dbo.N_Tmp_FactorSerial(TmpId, line, l.A_Code, l.K_Code, x.SerialNu,
                                               coalesce(x.BWar, '0000/00/00'), coalesce(x.EWar, '0000/00/00'))) <> 1 THEN
                        PERFORM dbo._Refuse(-5);
                    END IF;
                    q := q + 1;
                END LOOP;
                IF q <> l.q THEN
                    PERFORM dbo._Refuse(-1);
                END IF;
            END IF;

            IF l.model THEN
                q := 0;
                FOR x IN SELECT m.M_Code, m.Qty FROM dbo.M_StockTaking m
                         WHERE m.D_ST_RowID = l.RowID
                           AND EXISTS (SELECT 1 FROM dbo.Model_Inventory i
                                       WHERE i.A_Code = l.A_Code AND i.K_Code = l.K_Code AND i.M_Code = m.M_Code
                                         AND (NOT short OR i.Mojodi > 0))
                         ORDER BY m.RowID
                LOOP
                    SELECT * INTO r FROM dbo.N_Tmp_FactorModel(TmpId, line, l.A_Code, l.K_Code, x.M_Code::text, x.Qty);
                    IF r.return_value <> 1 THEN
                        PERFORM dbo._Refuse(-5);
                    END IF;
                    q := q + x.Qty;
                END LOOP;
                -- A surplus counts every model row, also one the warehouse has no row of.
                IF NOT short THEN
                    q := coalesce((SELECT sum(m.Qty) FROM dbo.M_StockTaking m WHERE m.D_ST_RowID = l.RowID), 0);
                END IF;
                IF q <> l.q THEN
                    PERFORM dbo._Refuse(-2);
                END IF;
                IF EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory i WHERE i.A_Code = l.A_Code AND i.K_Code = l.K_Code) THEN
                    IF coalesce((SELECT sum(c.Qty) FROM dbo.C_StockTaking c
                                 WHERE c.ST_Id = tag AND c.A_Code = l.A_Code AND c.K_Code = l.K_Code
                                   AND (NOT short OR EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory i
                                                             WHERE i.A_Code = c.A_Code AND i.K_Code = c.K_Code
                                                               AND i.M_Code = c.M_Code AND i.C_Code = c.C_Code
                                                               AND i.Mojodi > 0))), 0) <> l.q THEN
                        PERFORM dbo._Refuse(-3);
                    END IF;
                    FOR x IN SELECT t.AutoId, c.M_Code, c.C_Code, c.Qty
                             FROM dbo.C_StockTaking c
                                  JOIN dbo.Tmp_Model t ON t.TmpHeader_id = TmpId AND t.TmpDetail_RowId = line
                                                      AND t.M_Code = c.M_Code::text
                             WHERE c.ST_Id = tag AND c.A_Code = l.A_Code AND c.K_Code = l.K_Code
                               AND EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory i
                                           WHERE i.A_Code = c.A_Code AND i.K_Code = c.K_Code AND i.M_Code = c.M_Code
                                             AND i.C_Code = c.C_Code AND (NOT short OR i.Mojodi > 0))
                             ORDER BY c.RowID
                    LOOP
                        IF (dbo.N_Tmp_FactorColor(TmpId, x.AutoId, l.A_Code, l.K_Code, x.M_Code::text, x.C_Code::text,
                                                  x.Qty)) <> 1 THEN
                            PERFORM dbo._Refuse(-5);
                        END IF;
                    END LOOP;
                END IF;
            END IF;

            IF l.batch THEN
                q := 0;
                FOR x IN SELECT b.BatchNo, b.Manu_Date, b.Exp_Date, b.d
                         FROM (SELECT coalesce(s.BatchNo, c.BatchNo) AS BatchNo,
                                      coalesce(s.Manu_Date, c.Manu_Date) AS Manu_Date,
                                      coalesce(s.Exp_Date, c.Exp_Date) AS Exp_Date,
                                      CASE WHEN short THEN coalesce(s.q, 0) - coalesce(c.q, 0)
                                           ELSE coalesce(c.q, 0) - coalesce(s.q, 0) END AS d
                               FROM (SELECT i.BatchNo, min(i.Manu_Date) AS Manu_Date, min(i.Exp_Date) AS Exp_Date,
                                            sum(i.Mojodi) AS q
                                     FROM dbo.Exp_Inventory i
                                     WHERE i.A_Code = l.A_Code AND i.K_Code = l.K_Code AND i.Mojodi > 0
                                     GROUP BY i.BatchNo) s
                                    FULL JOIN (SELECT e.BatchNo, min(e.Manu_Date) AS Manu_Date,
                                                      min(e.Exp_Date) AS Exp_Date, sum(e.Qty) AS q
                                               FROM dbo.Exp_StockTaking e WHERE e.D_ST_RowID = l.RowID
                                               GROUP BY e.BatchNo) c ON c.BatchNo = s.BatchNo) b
                         WHERE b.d > 0
                         ORDER BY b.BatchNo
                LOOP
                    IF (dbo.N_Tmp_FactorExp(TmpId, line, l.A_Code, l.K_Code, x.BatchNo,
                                            to_char(x.Manu_Date, 'YYYY/MM/DD'), dbo.pdate(x.Manu_Date::date),
                                            to_char(x.Exp_Date, 'YYYY/MM/DD'), dbo.pdate(x.Exp_Date::date), x.d)) <> 1 THEN
                        PERFORM dbo._Refuse(-5);
                    END IF;
                    q := q + x.d;
                END LOOP;
                -- The batches' sides make up the line's count against its stock.
                IF q <> l.q OR l.sides <> l.net THEN
                    PERFORM dbo._Refuse(-4);
                END IF;
            END IF;
        END LOOP;
        K_Code := NULL;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            return_value := msg::integer;
            TmpId := NULL;
            RETURN;
    END;
    return_value := 1;
END $$;

-- Issues ended tag ST_Id's shortage document (Shortage: kind 3, numbered Number) or its
-- surplus purchase invoice (no party: the expense account of shortages as its credit
-- side) from TmpId, the temporary document built for it, each into the voucher the company's
-- rule gives (0), and stores the number, the voucher and the document's total on the tag in
-- the same transaction. The account is AutoHesab's Acc_KMafghod_Hazineh.
-- return_value: the issue procedure's: the voucher's number (above 0), or its code with
-- nothing written and the temporary document gone; NewNum the next free number after -1.
-- And -5, nothing done: no such tag, its counting has not ended, it is final, it holds a
-- document of the kind already, or TmpId is not a document built for it.
DROP FUNCTION IF EXISTS dbo.StockTaking_Issue(integer, boolean, integer, integer);
CREATE OR REPLACE FUNCTION dbo.StockTaking_Issue(ST_Id integer, Shortage boolean, TmpId integer, Number bigint,
                                                 OUT return_value integer, OUT NuGhabz integer, OUT NewNum bigint)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    h     dbo.H_StockTaking;
    short constant boolean := coalesce(Shortage, false);
    tag   integer := ST_Id;
    acc   text;
    r     record;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO h FROM dbo.H_StockTaking t WHERE t.ST_Id = tag FOR UPDATE;
    IF NOT dbo._StockTakingEnded(h) OR (short AND h.NuFactorMiss IS NOT NULL) OR (NOT short AND h.NuFactorAdd IS NOT NULL)
       OR NOT EXISTS (SELECT 1 FROM dbo.TmpHFactor t WHERE t.Id = TmpId AND t.StockTaking_Id = tag) THEN
        return_value := -5;
        RETURN;
    END IF;
    acc := dbo._FzAutoAccount('Acc_KMafghod_Hazineh');
    IF short AND Number > dbo._NumberBound() THEN
        SELECT -10 AS return_value, NULL::integer AS NuGhabz INTO r;   -- beyond the series: the number refused
    ELSIF short THEN
        SELECT x.return_value, x.NuGhabz INTO r FROM dbo.Sodore_Fz_Mafghod(acc, NULL, TmpId, Number::integer, 0, 0) x;
    ELSE
        SELECT x.return_value, x.NuGhabz INTO r FROM dbo.Sodore_F_KH(TmpId, Number, acc, 0, NULL) x;
    END IF;
    return_value := r.return_value;
    IF return_value > 0 THEN
        NuGhabz := r.NuGhabz;
        IF short THEN
            UPDATE dbo.H_StockTaking t
            SET NuFactorMiss = Number, NuSanad = return_value,
                SumOfMissing = (SELECT f.SumPrice FROM dbo.H_FZ f WHERE f.NuFZ = Number AND f.Fz_Kind = 3)
            WHERE t.ST_Id = tag;
        ELSE
            UPDATE dbo.H_StockTaking t
            SET NuFactorAdd = Number, NuSanad = return_value,
                SumOfAdd = (SELECT k.Tot_Price FROM dbo.H_KH k WHERE k.NuKH = Number)
            WHERE t.ST_Id = tag;
        END IF;
    ELSE
        DELETE FROM dbo.TmpHFactor t WHERE t.Id = TmpId;
        IF return_value = -1 THEN
            NewNum := CASE WHEN short THEN coalesce((SELECT max(f.NuFZ) FROM dbo.H_FZ f), 0)::bigint + 1
                           ELSE dbo.NextInvoiceNumber('KH') END;
        END IF;
    END IF;
END $$;

-- Sends tag ST_Id back to counting: its surplus invoice cancelled (Del_F_KH, the copy
-- kept, the goods taken back checked), its shortage document voided (Del_F_Fz), both
-- numbers, the voucher and the sums cleared and Finished off; all or nothing.
--    1  counting again;
--   -1  no such tag;  -2  the tag is final;
--   -3  the surplus invoice's cancellation refused, -4 the shortage document's voiding
--       refused (Code the procedure's code), nothing changed.
CREATE OR REPLACE FUNCTION dbo.StockTaking_Back(ST_Id integer, OUT return_value integer, OUT Code integer)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    h   dbo.H_StockTaking;
    tag integer := ST_Id;
    msg text;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO h FROM dbo.H_StockTaking t WHERE t.ST_Id = tag FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF h.FinishDate IS NOT NULL THEN
        return_value := -2;
        RETURN;
    END IF;
    BEGIN
        IF h.NuFactorAdd IS NOT NULL THEN
            Code := (SELECT x.return_value FROM dbo.Del_F_KH(h.NuFactorAdd, true, true) x);
            IF Code IS DISTINCT FROM 1 THEN
                PERFORM dbo._Refuse(-3);
            END IF;
        END IF;
        IF h.NuFactorMiss IS NOT NULL THEN
            Code := dbo.Del_F_Fz(h.NuFactorMiss, 3);
            IF Code IS DISTINCT FROM 1 THEN
                PERFORM dbo._Refuse(-4);
            END IF;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            return_value := msg::integer;
            RETURN;
    END;
    UPDATE dbo.H_StockTaking t
    SET Finished = false, NuFactorAdd = NULL, NuFactorMiss = NULL, NuSanad = NULL, SumOfAdd = 0, SumOfMissing = 0
    WHERE t.ST_Id = tag;
    Code := NULL;
    return_value := 1;
END $$;

-- The goods K_Codes of ended tag ST_Id counted as their system stock (the count declared
-- right where a document line came out without quantity or price): RealMojodi := Count1,
-- no difference left.
--    1  done;  -2  no such tag, its counting has not ended, or it is final.
CREATE OR REPLACE FUNCTION dbo.StockTaking_AcceptCounts(ST_Id integer, K_Codes text[])
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    h   dbo.H_StockTaking;
    tag integer := ST_Id;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO h FROM dbo.H_StockTaking t WHERE t.ST_Id = tag FOR UPDATE;
    IF NOT dbo._StockTakingEnded(h) THEN
        RETURN -2;
    END IF;
    UPDATE dbo.D_StockTaking d SET RealMojodi = d.Count1, Difrrence = 0, DifKind = NULL, DiffPrice = 0
    WHERE d.St_ID = tag AND d.K_Code = ANY (K_Codes) AND d.Count1 IS NOT NULL;
    RETURN 1;
END $$;

-- The final confirmation of tag ST_Id: FinishDate the server's time now.
--    1  final;  -1  no such tag;  -2  final already;  -3  its counting has not ended.
CREATE OR REPLACE FUNCTION dbo.StockTaking_Confirm(ST_Id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    h   dbo.H_StockTaking;
    tag integer := ST_Id;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO h FROM dbo.H_StockTaking t WHERE t.ST_Id = tag FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF h.FinishDate IS NOT NULL THEN
        RETURN -2;
    END IF;
    IF NOT h.Finished THEN
        RETURN -3;
    END IF;
    UPDATE dbo.H_StockTaking t SET FinishDate = localtimestamp(0) WHERE t.ST_Id = tag;
    RETURN 1;
END $$;
