-- The touch keys of the sale stations (migration 0397): the groups and their keys, written
-- by these procedures alone, each after the touch keys' right (211416).

-- New_TouchGroup: a group named Group_Name with its 24 empty keys, in one step. Group_ID
-- NULL takes the next id; the group's id comes back in Group_ID. RETURN_VALUE 1; -1 the id
-- is taken; -2 six groups exist already (decided under the table's lock, so two users
-- cannot both make the sixth); -3 an empty name.
CREATE OR REPLACE FUNCTION dbo.New_TouchGroup(INOUT Group_ID integer, Group_Name text, OUT RETURN_VALUE integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211416');
    IF nullif(btrim(Group_Name), '') IS NULL THEN
        RETURN_VALUE := -3;
        RETURN;
    END IF;
    LOCK TABLE dbo.TouchKeyGroup IN SHARE ROW EXCLUSIVE MODE;
    IF (SELECT count(*) FROM dbo.TouchKeyGroup) >= 6 THEN
        RETURN_VALUE := -2;
        RETURN;
    END IF;
    IF Group_ID IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.TouchKeyGroup g WHERE g.tkg_GID = Group_ID) THEN
        RETURN_VALUE := -1;
        RETURN;
    END IF;
    INSERT INTO dbo.TouchKeyGroup (tkg_GID, tkg_GName)
    VALUES (coalesce(Group_ID, (SELECT coalesce(max(g.tkg_GID), 0) + 1 FROM dbo.TouchKeyGroup g)), btrim(Group_Name))
    RETURNING dbo.TouchKeyGroup.tkg_GID INTO Group_ID;
    INSERT INTO dbo.TouchKeyKala (Group_ID, tkk_RID, K_Code, K_Qty)
    SELECT Group_ID, k, NULL, 0 FROM generate_series(1, 24) k;
    RETURN_VALUE := 1;
END $$;

-- Edit_TouchGroup: the group's name. Returns 1; 0 no such group; -3 an empty name.
CREATE OR REPLACE FUNCTION dbo.Edit_TouchGroup(Group_ID integer, Group_Name text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211416');
    IF nullif(btrim(Group_Name), '') IS NULL THEN
        RETURN -3;
    END IF;
    UPDATE dbo.TouchKeyGroup g SET tkg_GName = btrim(Group_Name) WHERE g.tkg_GID = Group_ID;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;

-- Del_TouchGroup: the group with its keys. Returns 1; 0 no such group.
CREATE OR REPLACE FUNCTION dbo.Del_TouchGroup(Group_ID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211416');
    DELETE FROM dbo.TouchKeyKala k WHERE k.Group_ID = Group_ID;
    DELETE FROM dbo.TouchKeyGroup g WHERE g.tkg_GID = Group_ID;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;

-- Set_TouchKey: key tkk_RID of the group carries goods K_Code with quantity K_Qty, or
-- nothing (K_Code NULL: the quantity 0). Returns 1; -1 the goods is on another key of the
-- group; -2 a goods the session's user does not see or an active goods that is not there,
-- or a quantity out of 0 .. 2147483647; -3 no such key. The group's row is locked, so two
-- users cannot put one goods on two keys of it.
CREATE OR REPLACE FUNCTION dbo.Set_TouchKey(Group_ID integer, tkk_RID integer, K_Code text, K_Qty numeric)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := nullif(btrim(K_Code), '');
BEGIN
    PERFORM dbo.RequireRight('211416');
    PERFORM 1 FROM dbo.TouchKeyGroup g WHERE g.tkg_GID = Group_ID FOR UPDATE;
    IF NOT EXISTS (SELECT 1 FROM dbo.TouchKeyKala k WHERE k.Group_ID = Group_ID AND k.tkk_RID = tkk_RID) THEN
        RETURN -3;
    END IF;
    IF code IS NULL THEN
        UPDATE dbo.TouchKeyKala k SET K_Code = NULL, K_Qty = 0 WHERE k.Group_ID = Group_ID AND k.tkk_RID = tkk_RID;
        RETURN 1;
    END IF;
    IF K_Qty IS NULL OR K_Qty < 0 OR K_Qty > 2147483647
       OR NOT EXISTS (SELECT 1 FROM dbo.KalaId g WHERE g.K_Code = code AND g.Active)
       OR NOT dbo.SessionSeesGoods(code) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TouchKeyKala k
               WHERE k.Group_ID = Group_ID AND k.K_Code = code AND k.tkk_RID <> tkk_RID) THEN
        RETURN -1;
    END IF;
    UPDATE dbo.TouchKeyKala k SET K_Code = code, K_Qty = Set_TouchKey.K_Qty
    WHERE k.Group_ID = Group_ID AND k.tkk_RID = tkk_RID;
    RETURN 1;
END $$;
