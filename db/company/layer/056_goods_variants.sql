-- Models and colours of goods and their assignment: a model belongs to one producer
-- (Maker_Code) and says whether it comes in colours; a goods item carries a model, and a
-- model has a colour, through the stock rows (Model_Inventory, Color_Model_Inventory) these
-- procedures make in every warehouse that holds the goods item. Models and colours are
-- made and deleted by their procedures alone; the screens write a model's name,
-- description and colour switch and a colour's name and description (triggers ask for the
-- rights to edit them). Each procedure checks its right first and runs as the objects'
-- owner; its statuses are written above it.

-- Whether a model's colour switch is fixed: it has colours, or goods have moved in it (the
-- year's received or issued quantity over its stock rows, rounded to a whole number with
-- halves to even, is not zero, that is: lies beyond one half).
CREATE OR REPLACE FUNCTION dbo.ModelColourLocked(M_Code integer)
RETURNS boolean
LANGUAGE sql STABLE
AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory c WHERE c.M_Code = ModelColourLocked.M_Code)
        OR coalesce((SELECT abs(sum(i.Exit_M)) > 0.5 OR abs(sum(i.Receive_M)) > 0.5
                     FROM dbo.Model_Inventory i WHERE i.M_Code = ModelColourLocked.M_Code), false)
$$;

-- The stock rows of goods item K_Code's model M_Code in every warehouse that holds the goods
-- item (its Inventory rows), with a row for each colour the model has; rows already there
-- stay. For the procedures that give a goods item a model or a warehouse, which hold the
-- goods item's Inventory rows first.
CREATE OR REPLACE FUNCTION dbo._KalaModelRows(K_Code text, M_Code integer)
RETURNS void
LANGUAGE sql
AS $$
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code)
    SELECT i.A_Code, i.K_Code, _KalaModelRows.M_Code FROM dbo.Inventory i WHERE i.K_Code = _KalaModelRows.K_Code
    ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code)
    SELECT i.A_Code, i.K_Code, _KalaModelRows.M_Code, c.C_Code
    FROM dbo.Inventory i
         CROSS JOIN (SELECT DISTINCT x.C_Code FROM dbo.Color_Model_Inventory x WHERE x.M_Code = _KalaModelRows.M_Code) c
    WHERE i.K_Code = _KalaModelRows.K_Code
    ON CONFLICT DO NOTHING;
$$;

-- A new model of the producer Maker_code (Sazandeh.M_Code; the producer is held while the
-- model is made, so that its code cannot change meanwhile). Right 211501.
--    1  created;
--   -1  no code is left for a model;
--   -5  no name, or no such producer.
-- A second model of one name for the producer breaks IX_Model.
CREATE OR REPLACE FUNCTION dbo.New_Model(Maker_code text, M_Name text, M_Desc text DEFAULT NULL, Has_Color boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    maker text := btrim(coalesce(New_Model.Maker_code, ''));
    nm    text := btrim(coalesce(New_Model.M_Name, ''));
BEGIN
    PERFORM dbo.RequireRight('211501');
    IF nm = '' THEN
        RETURN -5;
    END IF;
    PERFORM 1 FROM dbo.Sazandeh s WHERE s.M_Code = maker FOR SHARE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    BEGIN
        INSERT INTO dbo.Model (M_Name, M_Desc, Has_Color, Maker_Code)
        VALUES (nm, nullif(btrim(New_Model.M_Desc), ''), coalesce(New_Model.Has_Color, false), maker);
    EXCEPTION WHEN sequence_generator_limit_exceeded THEN
        RETURN -1;
    END;
    RETURN 1;
END $$;

-- Deletes a model (held while it is tested). Right 211503.
--    1  deleted;
--   -1  goods carry it (its stock rows) or the movement ledger holds it;
--   -2  it has colours;
--   -5  no such model, or another record refers to it.
CREATE OR REPLACE FUNCTION dbo.Del_Model(M_Code integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code integer := Del_Model.M_Code;
BEGIN
    PERFORM dbo.RequireRight('211503');
    PERFORM 1 FROM dbo.Model m WHERE m.M_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory c WHERE c.M_Code = code) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Model_Inventory i WHERE i.M_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.Stock_Move_MC x WHERE x.M_Code = code) THEN
        RETURN -1;
    END IF;
    BEGIN
        DELETE FROM dbo.Model m WHERE m.M_Code = code;
    EXCEPTION WHEN foreign_key_violation THEN
        RETURN -5;
    END;
    RETURN 1;
END $$;

-- A new colour. Right 211601.
--    1  created;
--   -1  no code is left for a colour;
--   -5  no name.
-- A second colour of one name breaks IX_Color.
CREATE OR REPLACE FUNCTION dbo.New_Color(C_Name text, C_Desc text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    nm text := btrim(coalesce(New_Color.C_Name, ''));
BEGIN
    PERFORM dbo.RequireRight('211601');
    IF nm = '' THEN
        RETURN -5;
    END IF;
    BEGIN
        INSERT INTO dbo.Color (C_Name, C_Desc) VALUES (nm, nullif(btrim(New_Color.C_Desc), ''));
    EXCEPTION WHEN sequence_generator_limit_exceeded THEN
        RETURN -1;
    END;
    RETURN 1;
END $$;

-- Deletes a colour (held while it is tested). Right 211603.
--    1  deleted;
--   -1  goods in this colour have stock, or the movement ledger holds it;
--   -2  models have it;
--   -5  no such colour, or another record refers to it.
CREATE OR REPLACE FUNCTION dbo.Del_Color(C_Code integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code integer := Del_Color.C_Code;
BEGIN
    PERFORM dbo.RequireRight('211603');
    PERFORM 1 FROM dbo.Color c WHERE c.C_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory c WHERE c.C_Code = code AND c.Mojodi <> 0)
       OR EXISTS (SELECT 1 FROM dbo.Stock_Move_MC x WHERE x.C_Code = code) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory c WHERE c.C_Code = code) THEN
        RETURN -2;
    END IF;
    BEGIN
        DELETE FROM dbo.Color c WHERE c.C_Code = code;
    EXCEPTION WHEN foreign_key_violation THEN
        RETURN -5;
    END;
    RETURN 1;
END $$;

-- The stock rows of the goods that carry model M_Code, held (in the stock documents' order)
-- while the model's colours change; false when no goods item carries it.
CREATE OR REPLACE FUNCTION dbo._HoldModelStock(M_Code integer)
RETURNS boolean
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM 1 FROM dbo.Inventory i
    WHERE EXISTS (SELECT 1 FROM dbo.Model_Inventory x
                  WHERE x.M_Code = _HoldModelStock.M_Code AND x.A_Code = i.A_Code AND x.K_Code = i.K_Code)
    ORDER BY i.A_Code, i.K_Code
    FOR NO KEY UPDATE;
    RETURN FOUND;
END $$;

-- Gives model M_Code the colour C_Code: a colour stock row beside each of the model's stock
-- rows (every goods item that carries it, in every warehouse). Right 2118.
--    1  done (also when the model had the colour already);
--   -1  no such colour;
--   -2  no such model, or a model without colours;
--   -3  no goods item carries the model.
CREATE OR REPLACE FUNCTION dbo.Create_Model_Color(M_Code integer, C_Code integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    mc integer := Create_Model_Color.M_Code;
    cc integer := Create_Model_Color.C_Code;
    coloured boolean;
BEGIN
    PERFORM dbo.RequireRight('2118');
    PERFORM 1 FROM dbo.Color c WHERE c.C_Code = cc FOR KEY SHARE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    SELECT m.Has_Color INTO coloured FROM dbo.Model m WHERE m.M_Code = mc FOR KEY SHARE;
    IF NOT FOUND OR NOT coloured THEN
        RETURN -2;
    END IF;
    IF NOT dbo._HoldModelStock(mc) THEN
        RETURN -3;
    END IF;
    INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code)
    SELECT x.A_Code, x.K_Code, x.M_Code, cc FROM dbo.Model_Inventory x WHERE x.M_Code = mc
    ON CONFLICT DO NOTHING;
    RETURN 1;
END $$;

-- Takes colour C_Code from model M_Code: its stock rows of every goods item and warehouse.
-- Right 2118.
--    1  removed (also when the model did not have it);
--   -1  the colour has movements with the model: stock in a row, or rows of the movement
--       ledger.
CREATE OR REPLACE FUNCTION dbo.RemoveAssignColorFromModel(M_Code integer, C_Code integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    mc integer := RemoveAssignColorFromModel.M_Code;
    cc integer := RemoveAssignColorFromModel.C_Code;
BEGIN
    PERFORM dbo.RequireRight('2118');
    PERFORM dbo._HoldModelStock(mc);
    IF EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory c WHERE c.M_Code = mc AND c.C_Code = cc AND c.Mojodi <> 0)
       OR EXISTS (SELECT 1 FROM dbo.Stock_Move_MC x WHERE x.M_Code = mc AND x.C_Code = cc) THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.Color_Model_Inventory c WHERE c.M_Code = mc AND c.C_Code = cc;
    RETURN 1;
END $$;

-- Gives goods item K_Code the model M_Code: the model's stock rows, with its colours', in
-- every warehouse that holds the goods item (dbo._KalaModelRows). Right 2117.
--    1  done (also when the goods item carried the model already);
--   -1  no such goods item;
--   -2  no warehouse holds the goods item;
--   -3  no such model.
CREATE OR REPLACE FUNCTION dbo.Create_Kala_Model(K_Code text, M_Code integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    kc text := btrim(coalesce(Create_Kala_Model.K_Code, ''));
    mc integer := Create_Kala_Model.M_Code;
BEGIN
    PERFORM dbo.RequireRight('2117');
    PERFORM 1 FROM dbo.KalaId k WHERE k.K_Code = kc FOR KEY SHARE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    PERFORM 1 FROM dbo.Inventory i WHERE i.K_Code = kc ORDER BY i.A_Code FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    PERFORM 1 FROM dbo.Model m WHERE m.M_Code = mc FOR KEY SHARE;
    IF NOT FOUND THEN
        RETURN -3;
    END IF;
    PERFORM dbo._KalaModelRows(kc, mc);
    RETURN 1;
END $$;

-- Takes model M_Code from goods item K_Code: its stock rows and its colours' in every
-- warehouse. Right 2117.
--    1  removed (also when the goods item did not carry it);
--   -1  the model has movements for the goods item: stock, a quantity received or issued
--       in the year, a colour's stock, or rows of the movement ledger.
CREATE OR REPLACE FUNCTION dbo.RemoveAssignModel(K_Code text, M_Code integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    kc text := btrim(coalesce(RemoveAssignModel.K_Code, ''));
    mc integer := RemoveAssignModel.M_Code;
BEGIN
    PERFORM dbo.RequireRight('2117');
    PERFORM 1 FROM dbo.Inventory i WHERE i.K_Code = kc ORDER BY i.A_Code FOR NO KEY UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.Model_Inventory i
               WHERE i.K_Code = kc AND i.M_Code = mc AND (i.Mojodi <> 0 OR i.Receive_M <> 0 OR i.Exit_M <> 0))
       OR EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory c WHERE c.K_Code = kc AND c.M_Code = mc AND c.Mojodi <> 0)
       OR EXISTS (SELECT 1 FROM dbo.Stock_Move_MC x WHERE x.K_Code = kc AND x.M_Code = mc) THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.Color_Model_Inventory c WHERE c.K_Code = kc AND c.M_Code = mc;
    DELETE FROM dbo.Model_Inventory i WHERE i.K_Code = kc AND i.M_Code = mc;
    RETURN 1;
END $$;

-- The screens' direct edits: a model's name, description and colour switch need the right
-- to edit models (211502), a colour's name and description the right to edit colours
-- (211602). A model's colour switch stays while dbo.ModelColourLocked holds.
CREATE OR REPLACE TRIGGER TS_Model_Edit
    BEFORE UPDATE ON dbo.Model
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('211502');
CREATE OR REPLACE TRIGGER TS_Color_Edit
    BEFORE UPDATE ON dbo.Color
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('211602');

CREATE OR REPLACE FUNCTION dbo.TB_Model_ColourSwitch()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF dbo.ModelColourLocked(OLD.M_Code) THEN
        RAISE EXCEPTION USING
            ERRCODE = 'check_violation',
            CONSTRAINT = 'tg_model_colour_switch',
            MESSAGE = 'رنگ بندي طرحي که رنگ يا گردش کالا دارد تغيير نمي کند';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER TB_Model_ColourSwitch
    BEFORE UPDATE OF Has_Color ON dbo.Model
    FOR EACH ROW WHEN (OLD.Has_Color IS DISTINCT FROM NEW.Has_Color)
    EXECUTE FUNCTION dbo.TB_Model_ColourSwitch();

-- The code of the model of that name (in the Persian comparison form) of the producer
-- Maker ('' for none); NULL when there is none.
CREATE OR REPLACE FUNCTION dbo.ModelCodeByName(Name text, Maker text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT m.M_Code FROM dbo.Model m
    WHERE dbo.FarsiFold(m.M_Name) = dbo.FarsiFold(btrim(ModelCodeByName.Name))
      AND coalesce(m.Maker_Code, '') = ModelCodeByName.Maker
    LIMIT 1
$$;

-- The code of the colour of that name (in the Persian comparison form); NULL when none.
CREATE OR REPLACE FUNCTION dbo.ColorCodeByName(Name text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT c.C_Code FROM dbo.Color c WHERE dbo.FarsiFold(c.C_Name) = dbo.FarsiFold(btrim(ColorCodeByName.Name)) LIMIT 1
$$;

-- How many colours of the model M_Code the goods item K_Code has stock rows of.
CREATE OR REPLACE FUNCTION dbo.GoodsModelColourCount(K_Code text, M_Code integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.Color_Model_Inventory i
    WHERE i.K_Code = GoodsModelColourCount.K_Code AND i.M_Code = GoodsModelColourCount.M_Code
$$;

-- What the model and colour screens read, one function each.

-- The models with their producer ('' Maker: every producer's), by code.
CREATE OR REPLACE FUNCTION dbo.ModelList(Maker text)
RETURNS TABLE (M_Code integer, M_Name text, M_Desc text, Has_Color boolean, Maker_Code varchar, SZ_Name varchar)
LANGUAGE sql STABLE AS $$
    SELECT m.M_Code, m.M_Name, m.M_Desc, m.Has_Color, m.Maker_Code, s.SZ_Name
    FROM dbo.Model m JOIN dbo.Sazandeh s ON s.M_Code = m.Maker_Code
    WHERE (ModelList.Maker = '' OR m.Maker_Code = ModelList.Maker)
    ORDER BY m.M_Code
$$;

-- The models that have colours ('' Maker: every producer's), by code.
CREATE OR REPLACE FUNCTION dbo.ColouredModels(Maker text)
RETURNS TABLE (M_Code integer, M_Name text, M_Desc text)
LANGUAGE sql STABLE AS $$
    SELECT m.M_Code, m.M_Name, m.M_Desc FROM dbo.Model m
    WHERE m.Has_Color AND (ColouredModels.Maker = '' OR m.Maker_Code = ColouredModels.Maker)
    ORDER BY m.M_Code
$$;

-- The colours the model M_Code has (Given) or has not, by code.
CREATE OR REPLACE FUNCTION dbo.ModelColours(M_Code integer, Given boolean)
RETURNS TABLE (C_Code integer, C_Name text)
LANGUAGE sql STABLE AS $$
    SELECT c.C_Code, c.C_Name FROM dbo.Color c
    WHERE EXISTS (SELECT 1 FROM dbo.Color_Model_Inventory x WHERE x.M_Code = ModelColours.M_Code AND x.C_Code = c.C_Code)
          = ModelColours.Given
    ORDER BY c.C_Code
$$;

-- The producer Maker's models the goods item K_Code has not, by name.
CREATE OR REPLACE FUNCTION dbo.GoodsFreeModels(Maker text, K_Code text)
RETURNS TABLE (M_Code integer, M_Name text, Has_Color boolean)
LANGUAGE sql STABLE AS $$
    SELECT m.M_Code, m.M_Name, m.Has_Color FROM dbo.Model m
    WHERE m.Maker_Code = GoodsFreeModels.Maker
      AND NOT EXISTS (SELECT 1 FROM dbo.Model_Inventory i WHERE i.K_Code = GoodsFreeModels.K_Code AND i.M_Code = m.M_Code)
    ORDER BY m.M_Name
$$;

-- The models of the goods item K_Code with their stock over all warehouses, by name.
CREATE OR REPLACE FUNCTION dbo.GoodsModels(K_Code text)
RETURNS TABLE (M_Code integer, M_Name text, Mojodi numeric)
LANGUAGE sql STABLE AS $$
    SELECT i.M_Code, m.M_Name, sum(i.Mojodi) FROM dbo.Model_Inventory i JOIN dbo.Model m ON m.M_Code = i.M_Code
    WHERE i.K_Code = GoodsModels.K_Code
    GROUP BY i.M_Code, m.M_Name ORDER BY m.M_Name
$$;
