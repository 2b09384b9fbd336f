-- Stock taking: the tags, their lines and the lines' variant counts (migration
-- 0374_stock_taking). Every writer asks for the stock-taking right (1114) first, runs as the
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
AS $$
#variable_conflict use_column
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
AS $$
#variable_conflict use_column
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
    ON CONFLICT (St_ID, K_Code) DO NOTHING;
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
AS $$
#variable_conflict use_column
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
--   -3  the tag's surplus purchase invoice is issued.
CREATE OR REPLACE FUNCTION dbo.Del_StockTaking(ST_Num integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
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
AS $$
#variable_conflict use_column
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
AS $$
#variable_conflict use_column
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
AS $$
#variable_conflict use_column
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

-- The line Line_RowID of a counting tag, for the variant writers: the tag, warehouse and
-- goods; NULL tag when the line does not exist or its tag is not counting.
CREATE OR REPLACE FUNCTION dbo._StockTakingLine(Line_RowID bigint, OUT ST_Id integer, OUT A_Code varchar, OUT K_Code varchar)
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    SELECT d.St_ID, d.A_Code, d.K_Code INTO ST_Id, A_Code, K_Code FROM dbo.D_StockTaking d WHERE d.RowID = Line_RowID;
    IF ST_Id IS NULL OR NOT dbo._StockTakingCounting(ST_Id) THEN
        ST_Id := NULL;
    END IF;
END $$;

-- Before a line's variant dialog: its earlier serial rows (Kind 'S'), or its model rows
-- with every colour row of the tag's warehouse and goods (Kind 'M') removed.
--    1  done;  -2  no such line, or its tag is not counting.
CREATE OR REPLACE FUNCTION dbo.StockTaking_ClearVariants(Line_RowID bigint, Kind text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    l record;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO l FROM dbo._StockTakingLine(StockTaking_ClearVariants.Line_RowID);
    IF l.ST_Id IS NULL THEN
        RETURN -2;
    END IF;
    IF StockTaking_ClearVariants.Kind = 'S' THEN
        DELETE FROM dbo.S_StockTaking s WHERE s.D_ST_RowID = StockTaking_ClearVariants.Line_RowID;
    ELSIF StockTaking_ClearVariants.Kind = 'M' THEN
        DELETE FROM dbo.M_StockTaking m WHERE m.D_ST_RowID = StockTaking_ClearVariants.Line_RowID;
        DELETE FROM dbo.C_StockTaking c WHERE c.ST_Id = l.ST_Id AND c.A_Code = l.A_Code AND c.K_Code = l.K_Code;
    ELSE
        RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE = format('Kind %L is no variant kind', Kind);
    END IF;
    RETURN 1;
END $$;

-- The quantity Qty of model M_Code on line Line_RowID: the line's row of the model changed,
-- else a new row, which takes the colours chosen for it before (those of the tag's
-- warehouse, goods and model not attached yet). Out: the model row.
--    1  done;
--   -1  the model is not one the goods carries in the warehouse, or Qty is not above 0;
--   -2  no such line, or its tag is not counting.
CREATE OR REPLACE FUNCTION dbo.StockTaking_SetModel(Line_RowID bigint, M_Code integer, Qty numeric,
                                                    OUT return_value integer, OUT Model_RowID bigint)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    l record;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO l FROM dbo._StockTakingLine(StockTaking_SetModel.Line_RowID);
    IF l.ST_Id IS NULL THEN
        return_value := -2;
        RETURN;
    END IF;
    IF coalesce(StockTaking_SetModel.Qty, 0) <= 0
       OR NOT EXISTS (SELECT 1 FROM dbo.Model_Inventory mi
                      WHERE mi.A_Code = l.A_Code AND mi.K_Code = l.K_Code AND mi.M_Code = StockTaking_SetModel.M_Code) THEN
        return_value := -1;
        RETURN;
    END IF;
    UPDATE dbo.M_StockTaking m SET Qty = StockTaking_SetModel.Qty
    WHERE m.D_ST_RowID = StockTaking_SetModel.Line_RowID AND m.M_Code = StockTaking_SetModel.M_Code
    RETURNING m.RowID INTO Model_RowID;
    IF Model_RowID IS NULL THEN
        INSERT INTO dbo.M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code, Qty)
        VALUES (l.ST_Id, StockTaking_SetModel.Line_RowID, l.A_Code, l.K_Code, StockTaking_SetModel.M_Code,
                StockTaking_SetModel.Qty)
        RETURNING M_StockTaking.RowID INTO Model_RowID;
        UPDATE dbo.C_StockTaking c SET M_ST_RowID = Model_RowID
        WHERE c.ST_Id = l.ST_Id AND c.A_Code = l.A_Code AND c.K_Code = l.K_Code
          AND c.M_Code = StockTaking_SetModel.M_Code AND c.M_ST_RowID = 0;
    END IF;
    return_value := 1;
END $$;

-- Removes model row Model_RowID (its colour rows stay, as the dialog's delete leaves them).
--    1  done;  -2  no such row, or its tag is not counting.
CREATE OR REPLACE FUNCTION dbo.StockTaking_DelModel(Model_RowID bigint)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    line bigint;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT m.D_ST_RowID INTO line FROM dbo.M_StockTaking m WHERE m.RowID = StockTaking_DelModel.Model_RowID;
    IF line IS NULL OR (SELECT x.ST_Id FROM dbo._StockTakingLine(line) x) IS NULL THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.M_StockTaking m WHERE m.RowID = StockTaking_DelModel.Model_RowID;
    RETURN 1;
END $$;

-- The quantity Qty of colour C_Code of model M_Code for line Line_RowID's model row
-- Model_RowID (0: the model row is not saved yet): that colour's row changed, else a new
-- row.
--    1  done;
--   -1  the colour is not one of the model's for the goods in the warehouse, the model
--       row is not the line's model row of M_Code, or Qty is not above 0;
--   -2  no such line, or its tag is not counting.
CREATE OR REPLACE FUNCTION dbo.StockTaking_SetColor(Line_RowID bigint, Model_RowID bigint, M_Code integer, C_Code integer,
                                                    Qty numeric)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    l record;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO l FROM dbo._StockTakingLine(StockTaking_SetColor.Line_RowID);
    IF l.ST_Id IS NULL THEN
        RETURN -2;
    END IF;
    IF coalesce(StockTaking_SetColor.Qty, 0) <= 0
       OR NOT EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory ci
                      WHERE ci.A_Code = l.A_Code AND ci.K_Code = l.K_Code AND ci.M_Code = StockTaking_SetColor.M_Code
                        AND ci.C_Code = StockTaking_SetColor.C_Code)
       OR (StockTaking_SetColor.Model_RowID <> 0
           AND NOT EXISTS (SELECT 1 FROM dbo.M_StockTaking m
                           WHERE m.RowID = StockTaking_SetColor.Model_RowID AND m.D_ST_RowID = StockTaking_SetColor.Line_RowID
                             AND m.M_Code = StockTaking_SetColor.M_Code)) THEN
        RETURN -1;
    END IF;
    UPDATE dbo.C_StockTaking c SET Qty = StockTaking_SetColor.Qty
    WHERE c.ST_Id = l.ST_Id AND c.M_ST_RowID = StockTaking_SetColor.Model_RowID AND c.A_Code = l.A_Code
      AND c.K_Code = l.K_Code AND c.M_Code = StockTaking_SetColor.M_Code AND c.C_Code = StockTaking_SetColor.C_Code;
    IF NOT FOUND THEN
        INSERT INTO dbo.C_StockTaking (ST_Id, M_ST_RowID, A_Code, K_Code, M_Code, C_Code, Qty)
        VALUES (l.ST_Id, StockTaking_SetColor.Model_RowID, l.A_Code, l.K_Code, StockTaking_SetColor.M_Code,
                StockTaking_SetColor.C_Code, StockTaking_SetColor.Qty);
    END IF;
    RETURN 1;
END $$;

-- Removes colour rows of line Line_RowID: the row Color_RowID, or (Color_RowID NULL) the
-- rows of model M_Code not attached to a model row yet (a new model's colours given up).
--    1  done;  -2  no such line, or its tag is not counting.
CREATE OR REPLACE FUNCTION dbo.StockTaking_DelColor(Line_RowID bigint, Color_RowID bigint DEFAULT NULL,
                                                    M_Code integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    l record;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO l FROM dbo._StockTakingLine(StockTaking_DelColor.Line_RowID);
    IF l.ST_Id IS NULL THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.C_StockTaking c
    WHERE c.ST_Id = l.ST_Id AND c.A_Code = l.A_Code AND c.K_Code = l.K_Code
      AND CASE WHEN StockTaking_DelColor.Color_RowID IS NOT NULL THEN c.RowID = StockTaking_DelColor.Color_RowID
               ELSE c.M_Code = StockTaking_DelColor.M_Code AND c.M_ST_RowID = 0 END;
    RETURN 1;
END $$;

-- A batch of line Line_RowID: a new row (Edit_RowId 0), or row Edit_RowId changed to the
-- batch number, expiry date, quantity and note given (its manufacture date stays). When
-- another row of the line has the batch number, OnSame says what to do: NULL asks (-5);
-- 'A' adds the quantity to that row and gives it the note, 'K' keeps it as it is; an edited
-- row then goes (the two rows become one).
--    1  saved (made, changed or merged);
--   -1  no batch number, a quantity not above 0, or a manufacture date not before the
--       expiry date;
--   -2  no such line or row, or the tag is not counting;
--   -4  the goods has the batch with other dates in a warehouse;
--   -5  another row of the line has the batch number (OnSame NULL).
CREATE OR REPLACE FUNCTION dbo.StockTaking_SaveExp(Line_RowID bigint, Edit_RowId bigint, BatchNo text, Manu_Date timestamp,
                                                   Manu_Shdate text, Exp_Date timestamp, Exp_ShDate text, Qty numeric,
                                                   Exp_Note text DEFAULT NULL, OnSame text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    l     record;
    batch text := btrim(coalesce(StockTaking_SaveExp.BatchNo, ''));
    note  text := nullif(btrim(StockTaking_SaveExp.Exp_Note), '');
    same  bigint;
    manu  timestamp := StockTaking_SaveExp.Manu_Date;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT * INTO l FROM dbo._StockTakingLine(StockTaking_SaveExp.Line_RowID);
    IF l.ST_Id IS NULL OR (StockTaking_SaveExp.Edit_RowId <> 0
                           AND NOT EXISTS (SELECT 1 FROM dbo.Exp_StockTaking e WHERE e.RowId = StockTaking_SaveExp.Edit_RowId
                                             AND e.D_ST_RowID = StockTaking_SaveExp.Line_RowID)) THEN
        RETURN -2;
    END IF;
    IF StockTaking_SaveExp.Edit_RowId <> 0 THEN
        SELECT e.Manu_Date INTO manu FROM dbo.Exp_StockTaking e WHERE e.RowId = StockTaking_SaveExp.Edit_RowId;
    END IF;
    IF batch = '' OR coalesce(StockTaking_SaveExp.Qty, 0) <= 0 OR manu IS NULL OR StockTaking_SaveExp.Exp_Date IS NULL
       OR manu::date >= StockTaking_SaveExp.Exp_Date::date THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Exp_Inventory x
               WHERE x.K_Code = l.K_Code AND x.BatchNo = batch
                 AND (x.Manu_Date::date <> manu::date OR x.Exp_Date::date <> StockTaking_SaveExp.Exp_Date::date)) THEN
        RETURN -4;
    END IF;
    SELECT e.RowId INTO same FROM dbo.Exp_StockTaking e
    WHERE e.D_ST_RowID = StockTaking_SaveExp.Line_RowID AND e.BatchNo = batch AND e.RowId <> StockTaking_SaveExp.Edit_RowId
    ORDER BY e.RowId LIMIT 1;
    IF same IS NOT NULL THEN
        IF StockTaking_SaveExp.OnSame IS NULL THEN
            RETURN -5;
        END IF;
        IF StockTaking_SaveExp.OnSame = 'A' THEN
            UPDATE dbo.Exp_StockTaking e SET Qty = e.Qty + StockTaking_SaveExp.Qty, Exp_Note = note WHERE e.RowId = same;
        END IF;
        DELETE FROM dbo.Exp_StockTaking e WHERE e.RowId = StockTaking_SaveExp.Edit_RowId;
        RETURN 1;
    END IF;
    IF StockTaking_SaveExp.Edit_RowId <> 0 THEN
        UPDATE dbo.Exp_StockTaking e
        SET BatchNo = batch, Exp_Date = StockTaking_SaveExp.Exp_Date, Exp_ShDate = StockTaking_SaveExp.Exp_ShDate,
            Qty = StockTaking_SaveExp.Qty, Exp_Note = note
        WHERE e.RowId = StockTaking_SaveExp.Edit_RowId;
    ELSE
        INSERT INTO dbo.Exp_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date,
                                         Exp_ShDate, Qty, Exp_Note)
        VALUES (l.ST_Id, StockTaking_SaveExp.Line_RowID, l.A_Code, l.K_Code, batch, manu, StockTaking_SaveExp.Manu_Shdate,
                StockTaking_SaveExp.Exp_Date, StockTaking_SaveExp.Exp_ShDate, StockTaking_SaveExp.Qty, note);
    END IF;
    RETURN 1;
END $$;

-- Removes batch row Exp_RowId.
--    1  done;  -2  no such row, or its tag is not counting.
CREATE OR REPLACE FUNCTION dbo.StockTaking_DelExp(Exp_RowId bigint)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    line bigint;
BEGIN
    PERFORM dbo.RequireRight('1114');
    SELECT e.D_ST_RowID INTO line FROM dbo.Exp_StockTaking e WHERE e.RowId = StockTaking_DelExp.Exp_RowId;
    IF line IS NULL OR (SELECT x.ST_Id FROM dbo._StockTakingLine(line) x) IS NULL THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.Exp_StockTaking e WHERE e.RowId = StockTaking_DelExp.Exp_RowId;
    RETURN 1;
END $$;
