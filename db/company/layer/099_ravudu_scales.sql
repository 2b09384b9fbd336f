-- Fiscal-year database: label scales. The scales and their memory slots (written only by
-- the procedures below, each after the user's right), the price a scale gets for a goods
-- item, a scale's slot list as its PLU file and its screens show it, and the technical
-- codes the scales' goods are known by (five characters for the Radin scales' slots, six
-- for the Dibal scale database).
--
-- Rights: the scales and their slots are goods settings: the goods edit right 211402. The
-- code generator changes goods (211402); the six-character codes are the Dibal export's,
-- which also needs its sending right 211410.

-- Which goods price column the scales get: "RE" the retail price, or in the Store kind of
-- the installation ('S') the store's default sale price (Options_Store.PosFactorPrice:
-- "FO", "F2" .. "F5"; any other or empty value the retail price).
CREATE OR REPLACE FUNCTION dbo.ScalePriceColumn(Kind text DEFAULT 'R')
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN upper(btrim(coalesce(Kind, ''))) = 'S' THEN
                    coalesce((SELECT CASE upper(btrim(o.PosFactorPrice))
                                         WHEN 'FO' THEN 'FO' WHEN 'F2' THEN 'F2' WHEN 'F3' THEN 'F3'
                                         WHEN 'F4' THEN 'F4' WHEN 'F5' THEN 'F5' END
                              FROM dbo.Options_Store o WHERE o.R_ID = 1), 'RE')
                ELSE 'RE' END
$$;

CREATE OR REPLACE FUNCTION dbo._ScalePriceOf(PriceColumn text, K_PrRe numeric, K_PrFo numeric, P_Fo2 numeric,
                                             P_Fo3 numeric, P_Fo4 numeric, P_Fo5 numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE PriceColumn WHEN 'FO' THEN K_PrFo WHEN 'F2' THEN P_Fo2 WHEN 'F3' THEN P_Fo3
                            WHEN 'F4' THEN P_Fo4 WHEN 'F5' THEN P_Fo5 ELSE K_PrRe END
$$;

-- The scale price of a goods item (NULL for a code that is no goods item). Kind is the
-- installation's RavuduKind as the client holds it: 'S' the Store kind, else the Ravudu one.
CREATE OR REPLACE FUNCTION dbo.ScalePrice(K_Code text, Kind text DEFAULT 'R')
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT dbo._ScalePriceOf(pc.c, k.K_PrRe, k.K_PrFo, k.P_Fo2, k.P_Fo3, k.P_Fo4, k.P_Fo5)
    FROM dbo.KalaId k CROSS JOIN (SELECT dbo.ScalePriceColumn(ScalePrice.Kind) AS c) pc
    WHERE k.K_Code = ScalePrice.K_Code
$$;

-- The slots of scale S_ID in slot order (only slot Only_Plu when given), each with the
-- goods its ItemCode names: the goods of that barcode, else the goods of that technical
-- code; a slot whose code names no goods, and an empty slot, have no goods columns.
CREATE OR REPLACE FUNCTION dbo.ScaleSlots(S_ID integer, Kind text DEFAULT 'R', Only_Plu integer DEFAULT NULL)
RETURNS TABLE (Scale_ID integer, Plu_Num integer, ItemCode text, Prod_id text, K_Code text, K_Name1 text,
               HasTax boolean, Barcode text, KPrice numeric, Point_Flag boolean)
LANGUAGE sql STABLE AS $$
    SELECT p.Scale_ID, p.Plu_Num, p.ItemCode::text, g.K_CodeFani::text, g.K_Code::text, g.K_Name1::text, g.HasTax,
           g.Barcode::text, dbo._ScalePriceOf(pc.c, g.K_PrRe, g.K_PrFo, g.P_Fo2, g.P_Fo3, g.P_Fo4, g.P_Fo5),
           g.Point_Flag
    FROM dbo.Scale_PluList p
    CROSS JOIN (SELECT dbo.ScalePriceColumn(ScaleSlots.Kind) AS c) pc
    LEFT JOIN LATERAL (SELECT k.K_Code, k.K_CodeFani, k.K_Name1, k.HasTax, k.Barcode, k.K_PrRe, k.K_PrFo, k.P_Fo2,
                              k.P_Fo3, k.P_Fo4, k.P_Fo5, k.Point_Flag
                       FROM dbo.KalaId k
                       WHERE p.ItemCode IS NOT NULL AND (k.Barcode = p.ItemCode OR k.K_CodeFani = p.ItemCode)
                       ORDER BY (k.Barcode = p.ItemCode) DESC NULLS LAST
                       LIMIT 1) g ON true
    WHERE p.Scale_ID = ScaleSlots.S_ID AND (ScaleSlots.Only_Plu IS NULL OR p.Plu_Num = ScaleSlots.Only_Plu)
    ORDER BY p.Plu_Num
$$;

-- Whether an address is as the editor's mask gives it (four groups of three digits, each
-- at most 255).
CREATE OR REPLACE FUNCTION dbo._IsScaleAddress(a text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN coalesce(a ~ '^[0-9]{3}\.[0-9]{3}\.[0-9]{3}\.[0-9]{3}$', false)
                THEN split_part(a, '.', 1)::integer <= 255 AND split_part(a, '.', 2)::integer <= 255
                     AND split_part(a, '.', 3)::integer <= 255 AND split_part(a, '.', 4)::integer <= 255
                ELSE false END
$$;

-- Whether a scale's entries are well formed: a name of 1 to 128 characters, an address as
-- the mask gives it, a port not negative.
CREATE OR REPLACE FUNCTION dbo._IsScaleEntry(Scale_Name text, Scale_IP text, Scale_Port integer)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(btrim(Scale_Name), '') <> '' AND char_length(btrim(Scale_Name)) <= 128
       AND dbo._IsScaleAddress(Scale_IP) AND coalesce(Scale_Port >= 0, false)
$$;

-- The number of memory slots a new scale is made with.
CREATE OR REPLACE FUNCTION dbo.ScaleSlotCount()
RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 100 $$;

-- New_Scale;1: a scale with its empty slots 1 to dbo.ScaleSlotCount(). 1 made; -2 the name
-- is another scale's; -1 a blank name, an address not as the mask gives it, a negative port.
CREATE OR REPLACE FUNCTION dbo.New_Scale(Scale_Name text, Scale_IP text, S_Location text, Scale_Port integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id integer;
BEGIN
    PERFORM dbo.RequireRight('211402');
    IF NOT dbo._IsScaleEntry(Scale_Name, Scale_IP, Scale_Port) THEN
        RETURN -1;
    END IF;
    LOCK TABLE dbo.Scale IN SHARE ROW EXCLUSIVE MODE;
    IF EXISTS (SELECT 1 FROM dbo.Scale s WHERE dbo.FarsiFold(s.Scale_Name) = dbo.FarsiFold(btrim(Scale_Name))) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.Scale (Scale_Name, Scale_IP, S_Location, Scale_Port)
    VALUES (btrim(Scale_Name), Scale_IP, nullif(btrim(S_Location), ''), Scale_Port)
    RETURNING Scale.Scale_ID INTO id;
    INSERT INTO dbo.Scale_PluList (Scale_ID, Plu_Num)
    SELECT id, n FROM generate_series(1, dbo.ScaleSlotCount()) n ORDER BY n;
    RETURN 1;
END $$;

-- Edit_Scale;1: the name, address, location and port of scale Scale_ID. 1 written; -2 the
-- name is another scale's; 0 no such scale; -1 as New_Scale.
CREATE OR REPLACE FUNCTION dbo.Edit_Scale(Scale_ID integer, Scale_Name text, Scale_IP text, S_Location text,
                                          Scale_Port integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211402');
    IF NOT dbo._IsScaleEntry(Scale_Name, Scale_IP, Scale_Port) THEN
        RETURN -1;
    END IF;
    LOCK TABLE dbo.Scale IN SHARE ROW EXCLUSIVE MODE;
    IF NOT EXISTS (SELECT 1 FROM dbo.Scale s WHERE s.Scale_ID = Scale_ID) THEN
        RETURN 0;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Scale s WHERE dbo.FarsiFold(s.Scale_Name) = dbo.FarsiFold(btrim(Scale_Name))
                                          AND s.Scale_ID <> Scale_ID) THEN
        RETURN -2;
    END IF;
    UPDATE dbo.Scale s SET Scale_Name = btrim(Scale_Name), Scale_IP = Scale_IP,
                           S_Location = nullif(btrim(S_Location), ''), Scale_Port = Scale_Port
    WHERE s.Scale_ID = Scale_ID;
    RETURN 1;
END $$;

-- Del_Scale;1: scale S_ID with its slots. 1 deleted; -1 no such scale.
CREATE OR REPLACE FUNCTION dbo.Del_Scale(S_ID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211402');
    DELETE FROM dbo.Scale s WHERE s.Scale_ID = S_ID;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    RETURN 1;
END $$;

-- Set_ScaleSlot;1: slot Plu_Num of scale S_ID holds the goods ItemCode (a goods' barcode or
-- technical code), or is emptied (ItemCode NULL or blank). 1 written; -1 that goods is
-- already in a slot of this scale (by its barcode or its technical code); -3 the code is
-- no goods' barcode or technical code; 0 no such slot.
CREATE OR REPLACE FUNCTION dbo.Set_ScaleSlot(S_ID integer, Plu_Num integer, ItemCode text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := nullif(btrim(ItemCode), '');
    bc text;
    fc text;
BEGIN
    PERFORM dbo.RequireRight('211402');
    -- Two users filling slots of one scale at once must not both find the goods free.
    PERFORM 1 FROM dbo.Scale s WHERE s.Scale_ID = S_ID FOR UPDATE;
    IF NOT EXISTS (SELECT 1 FROM dbo.Scale_PluList p WHERE p.Scale_ID = S_ID AND p.Plu_Num = Plu_Num) THEN
        RETURN 0;
    END IF;
    IF code IS NOT NULL THEN
        SELECT k.Barcode, k.K_CodeFani INTO bc, fc FROM dbo.KalaId k
        WHERE k.Barcode = code OR k.K_CodeFani = code
        ORDER BY (k.Barcode = code) DESC NULLS LAST LIMIT 1;
        IF NOT FOUND THEN
            RETURN -3;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Scale_PluList p
                   WHERE p.Scale_ID = S_ID AND p.Plu_Num <> Plu_Num
                     AND (p.ItemCode = code OR p.ItemCode = nullif(btrim(bc), '') OR p.ItemCode = nullif(btrim(fc), ''))) THEN
            RETURN -1;
        END IF;
    END IF;
    UPDATE dbo.Scale_PluList p SET ItemCode = code WHERE p.Scale_ID = S_ID AND p.Plu_Num = Plu_Num;
    RETURN 1;
END $$;

-- Gen_ScaleCodes;1: technical codes of Code_Len characters for the scales' goods, in one
-- transaction. Length 5 (the Radin scales): the active weighed goods (Point_Flag) whose
-- technical code is not of five characters, from 10001. Length 6 (the Dibal scales): the
-- active weighed goods whose code is not of six characters, then the active counted goods
-- of kind 'PR', each pass from 100001. The goods take the counter in goods-code order, the
-- counter skipping codes that some goods holds; each goods changed is told to the branches,
-- and every slot that held its old technical code takes the new one. 1 done; -1 another
-- length.
CREATE OR REPLACE FUNCTION dbo.Gen_ScaleCodes(Code_Len integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    counter bigint;
    passes integer;
    g record;
    code text;
BEGIN
    PERFORM dbo.RequireRight('211402');
    IF Code_Len = 6 THEN
        PERFORM dbo.RequireRight('211410');
        passes := 2;
    ELSIF Code_Len = 5 THEN
        passes := 1;
    ELSE
        RETURN -1;
    END IF;
    -- One generator at a time: two would hand out the same counter.
    PERFORM pg_advisory_xact_lock(hashtext('dbo.Gen_ScaleCodes'));
    FOR pass IN 1 .. passes LOOP
        counter := CASE Code_Len WHEN 6 THEN 100001 ELSE 10001 END;
        FOR g IN SELECT k.K_Code, nullif(btrim(k.K_CodeFani), '') AS OldCode FROM dbo.KalaId k
                 WHERE k.Active AND char_length(coalesce(k.K_CodeFani, '')) <> Code_Len
                   AND CASE WHEN pass = 1 THEN k.Point_Flag ELSE NOT k.Point_Flag AND k.K_Type = 'PR' END
                 ORDER BY k.K_Code
                 FOR UPDATE
        LOOP
            WHILE EXISTS (SELECT 1 FROM dbo.KalaId x WHERE x.K_CodeFani = counter::text) LOOP
                counter := counter + 1;
            END LOOP;
            code := counter::text;
            UPDATE dbo.KalaId k SET K_CodeFani = code WHERE k.K_Code = g.K_Code;
            -- A slot names a goods by its technical code when the goods has no barcode; a
            -- code that is another goods' barcode names that goods, not this one.
            IF g.OldCode IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dbo.KalaId b WHERE b.Barcode = g.OldCode) THEN
                UPDATE dbo.Scale_PluList p SET ItemCode = code WHERE p.ItemCode = g.OldCode;
            END IF;
            INSERT INTO branch.CntEdObject (BrCode, EdtKind, ObjKind, ObjCode)
            SELECT b.BrCode, 'Edt', 'Kala', g.K_Code FROM branch.Branch b ORDER BY b.BrCode;
            counter := counter + 1;
        END LOOP;
    END LOOP;
    RETURN 1;
END $$;
