-- Fiscal-year database: party groups (Guy_Group): price groups (GG_IsPriceGroup, their
-- formula for all goods or their formula rows in Guy_Group_Detail, their members by
-- Guys.G_Group) and advertising groups with their sections (GGP_Id the group's id, members
-- in Guy_Group_Member). The prices themselves: 041_parties_prices.sql.
--
-- Rights, on the server as on the screens: price groups 201701 new (a group, a formula
-- row), 201702 change, 201703 delete, 201704 view; advertising groups 630301 new (a group
-- or a section), 630302 change, 630303 delete, 630304 the membership window. The windows'
-- own statements are held by the triggers below: a group's change (its name, description,
-- formulas and rounding) by its kind's change right, a formula row's change by 201702, its
-- deletion and a party's price group (Guys.G_Group) by any right to price groups (the
-- window's own). The procedures run as the objects' owner and are not asked again.

-- Creates a party group. A price group (GG_IsPriceGroup) is a top group (GGP_Id 0) with
-- its formula for all goods (GG_FOrmula and its display text GG_PFUrmula, NULL when it
-- has formula rows instead) and its rounding after the calculation (RndAfterCalcValue,
-- RndKind "U" up or "D" down, RndDigit the integer digits, 0 when it does not round). An
-- advertising group is a group (GGP_Id 0) or a section of one (GGP_Id the group's id; a
-- section is never a parent), without formulas or rounding. GG_ID is the id to give it
-- (the branch link passes the centre's), or NULL for the next one; it is given back.
-- Result: 1 created, -1 failed (no name, a parent that is no advertising group, the id
-- taken).
CREATE OR REPLACE FUNCTION dbo.New_GuyGroup(INOUT GG_ID integer, GG_Name text, GG_PFUrmula text DEFAULT NULL,
                                            GG_FOrmula text DEFAULT NULL, GG_Desc text DEFAULT NULL,
                                            GGP_Id integer DEFAULT 0, GG_IsPriceGroup boolean DEFAULT true,
                                            RndAfterCalcValue boolean DEFAULT false, RndKind text DEFAULT 'U',
                                            RndDigit integer DEFAULT 0, OUT RETURN_VALUE integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    price  boolean := coalesce(GG_IsPriceGroup, true);
    parent integer := CASE WHEN coalesce(GG_IsPriceGroup, true) THEN 0 ELSE coalesce(GGP_Id, 0) END;
    rnd    boolean := price AND coalesce(RndAfterCalcValue, false);
    given  integer := GG_ID;
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN price THEN '201701' ELSE '630301' END);
    RETURN_VALUE := -1;
    IF nullif(btrim(GG_Name), '') IS NULL THEN
        RETURN;
    END IF;
    IF parent <> 0 AND NOT EXISTS (SELECT 1 FROM dbo.Guy_Group g
                                   WHERE g.GG_Id = parent AND NOT g.GG_IsPriceGroup AND g.GGP_Id = 0 FOR KEY SHARE) THEN
        RETURN;
    END IF;
    BEGIN
        INSERT INTO dbo.Guy_Group (GG_Id, GG_Name, GG_Desc, GG_Formula, GG_PFurmula, GGP_Id, GG_IsPriceGroup,
                                   RndAfterCalcValue, RndKind, RndDigit)
        VALUES (coalesce(given, nextval(pg_get_serial_sequence('dbo.guy_group', 'gg_id'))::integer), btrim(GG_Name),
                GG_Desc, CASE WHEN price THEN nullif(GG_FOrmula, '') END, CASE WHEN price THEN nullif(GG_PFUrmula, '') END,
                parent, price, rnd, CASE WHEN upper(btrim(coalesce(RndKind, ''))) = 'D' AND price THEN 'D' ELSE 'U' END,
                CASE WHEN rnd THEN greatest(coalesce(RndDigit, 0), 0) ELSE 0 END)
        RETURNING Guy_Group.GG_Id INTO GG_ID;
    EXCEPTION WHEN unique_violation THEN
        GG_ID := given;
        RETURN;
    END;
    IF given IS NOT NULL THEN
        -- An id given from outside (the centre's): the next one made here comes after the
        -- highest.
        PERFORM setval(pg_get_serial_sequence('dbo.guy_group', 'gg_id'), (SELECT max(g.GG_Id) FROM dbo.Guy_Group g));
    END IF;
    RETURN_VALUE := 1;
END $$;

-- Adds a formula row to a price group: GGD_DecisionBase "KC" for the goods item
-- GGD_K_Code, "KG" for the goods group GGD_K_G, "KI" for the section GGD_K_I of the goods
-- group GGD_K_G; the scope's other codes are kept NULL. The formula text (GG_FOrmula) and
-- its display text (GG_PFUrmula) and the row's rounding as in New_GuyGroup. Result: 1
-- added, -1 failed (no formula, or the group has a formula for all goods), -2 no such
-- price group, -3 the scope or its codes are missing.
CREATE OR REPLACE FUNCTION dbo.AssignFurmulaToGuyGroup(GGD_Id integer, GGD_DecisionBase text, GGD_K_Code text DEFAULT NULL,
                                                       GGD_K_I text DEFAULT NULL, GGD_K_G text DEFAULT NULL,
                                                       GG_PFUrmula text DEFAULT NULL, GG_FOrmula text DEFAULT NULL,
                                                       RndAfterCalcValue boolean DEFAULT false, RndKind text DEFAULT 'U',
                                                       RndDigit integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    base  text := upper(btrim(coalesce(GGD_DecisionBase, '')));
    kcode text := nullif(btrim(GGD_K_Code), '');
    kg    text := nullif(btrim(GGD_K_G), '');
    ki    text := nullif(btrim(GGD_K_I), '');
    whole text;
    rnd   boolean := coalesce(RndAfterCalcValue, false);
BEGIN
    PERFORM dbo.RequireRight('201701');
    SELECT g.GG_Formula INTO whole FROM dbo.Guy_Group g WHERE g.GG_Id = GGD_Id AND g.GG_IsPriceGroup FOR KEY SHARE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF NOT ((base = 'KC' AND kcode IS NOT NULL) OR (base = 'KG' AND kg IS NOT NULL)
            OR (base = 'KI' AND kg IS NOT NULL AND ki IS NOT NULL)) THEN
        RETURN -3;
    END IF;
    IF nullif(btrim(GG_FOrmula), '') IS NULL OR nullif(btrim(whole), '') IS NOT NULL THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Guy_Group_Detail (GGD_Id, GGD_DecisionBase, GGD_K_Code, GGD_K_G, GGD_K_I, GGD_Formula, GGD_PFurmula,
                                      RndAfterCalcValue, RndKind, RndDigit)
    VALUES (GGD_Id, base, CASE WHEN base = 'KC' THEN kcode END, CASE WHEN base <> 'KC' THEN kg END,
            CASE WHEN base = 'KI' THEN ki END, GG_FOrmula, GG_PFUrmula, rnd,
            CASE WHEN upper(btrim(coalesce(RndKind, ''))) = 'D' THEN 'D' ELSE 'U' END,
            CASE WHEN rnd THEN greatest(coalesce(RndDigit, 0), 0) ELSE 0 END);
    RETURN 1;
END $$;

-- Deletes a party group. Result: 1 deleted, -1 failed (no such group), -2 parties have it
-- as their price group, -3 it is the parent of other groups, -4 a settlement method of
-- capillary invoices names it, -5 a capillary invoice discount, -6 a capillary goods
-- discount, -7 parties are assigned to it (advertising memberships).
CREATE OR REPLACE FUNCTION dbo.Del_GuyGroup(GG_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    price boolean;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['201703', '630303']);
    SELECT g.GG_IsPriceGroup INTO price FROM dbo.Guy_Group g WHERE g.GG_Id = GG_Id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    PERFORM dbo.RequireRight(CASE WHEN price THEN '201703' ELSE '630303' END);
    IF EXISTS (SELECT 1 FROM dbo.Guys p WHERE p.G_Group = GG_Id) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guy_Group c WHERE c.GGP_Id = GG_Id) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Cap_BalanceKind b WHERE b.GG_ID = GG_Id) THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Cap_FactorDiscount d WHERE d.GG_ID = GG_Id) THEN
        RETURN -5;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Cap_KalaDiscount d WHERE d.GG_ID = GG_Id) THEN
        RETURN -6;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guy_Group_Member m WHERE m.GG_ID = GG_Id) THEN
        RETURN -7;
    END IF;
    DELETE FROM dbo.Guy_Group g WHERE g.GG_Id = GG_Id;
    RETURN 1;
END $$;

-- Assigns a party to an advertising section (a Guy_Group row that is no price group and
-- has a parent); a party may sit in several sections, and assigning it again changes
-- nothing. Result: 1 assigned, -1 failed (no such section or party).
CREATE OR REPLACE FUNCTION dbo.New_GuyGroup_Member(GG_Id integer, Guy_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('630304');
    IF NOT EXISTS (SELECT 1 FROM dbo.Guy_Group g WHERE g.GG_Id = GG_Id AND NOT g.GG_IsPriceGroup AND g.GGP_Id <> 0
                   FOR KEY SHARE)
       OR NOT EXISTS (SELECT 1 FROM dbo.Guys p WHERE p.Guy_Code = btrim(Guy_Code) FOR KEY SHARE) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Guy_Group_Member (GG_ID, Guy_Code) VALUES (GG_Id, btrim(Guy_Code)) ON CONFLICT DO NOTHING;
    RETURN 1;
END $$;

-- Takes a party out of an advertising group or section. Result: 1 removed, -5 failed (it
-- was not in it).
CREATE OR REPLACE FUNCTION dbo.RemoveGuyGroupMember(Guy_Code text, GG_Id integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('630304');
    DELETE FROM dbo.Guy_Group_Member m WHERE m.GG_ID = GG_Id AND m.Guy_Code = btrim(Guy_Code);
    RETURN CASE WHEN FOUND THEN 1 ELSE -5 END;
END $$;

-- The windows' own statements. A group's change asks for the change right of its kind.
CREATE OR REPLACE FUNCTION dbo.TR_Guy_Group_Edit()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF NOT pg_has_role(current_user, (SELECT c.relowner FROM pg_class c WHERE c.oid = TG_RELID), 'MEMBER') THEN
        PERFORM dbo.RequireRight(CASE WHEN OLD.GG_IsPriceGroup THEN '201702' ELSE '630302' END);
    END IF;
    RETURN NEW;
END $$;
CREATE OR REPLACE TRIGGER TR_Guy_Group_Edit
    BEFORE UPDATE ON dbo.Guy_Group
    FOR EACH ROW EXECUTE FUNCTION dbo.TR_Guy_Group_Edit();

-- A formula row: made by AssignFurmulaToGuyGroup (the new right), changed by the change
-- right, deleted by the window's right.
CREATE OR REPLACE FUNCTION dbo.TS_Guy_Group_Detail()
RETURNS trigger
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF NOT pg_has_role(current_user, (SELECT c.relowner FROM pg_class c WHERE c.oid = TG_RELID), 'MEMBER') THEN
        IF TG_OP = 'INSERT' THEN
            PERFORM dbo.RequireRight('201701');
        ELSIF TG_OP = 'UPDATE' THEN
            PERFORM dbo.RequireRight('201702');
        ELSE
            PERFORM dbo.RequireAnyRight(ARRAY['201701', '201702', '201703', '201704']);
        END IF;
    END IF;
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER TS_Guy_Group_Detail
    BEFORE INSERT OR UPDATE OR DELETE ON dbo.Guy_Group_Detail
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_Guy_Group_Detail();

-- A party's price group, set and cleared by the price-group window and its bulk window.
CREATE OR REPLACE TRIGGER TS_Guys_Group
    BEFORE UPDATE OF G_Group ON dbo.Guys
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('201701', '201702', '201703', '201704');

-- What the price groups' window reads, one function each.

-- The price groups with their formula and rounding, by id.
CREATE OR REPLACE FUNCTION dbo.PriceGroupList()
RETURNS TABLE (GG_Id integer, GG_Name varchar, GG_Desc varchar, GG_Formula varchar, GG_PFurmula varchar,
               RndAfterCalcValue boolean, RndKind varchar, RndDigit integer)
LANGUAGE sql STABLE AS $$
    SELECT g.GG_Id, g.GG_Name, g.GG_Desc, g.GG_Formula, g.GG_PFurmula, g.RndAfterCalcValue, g.RndKind, g.RndDigit
    FROM dbo.Guy_Group g WHERE g.GG_IsPriceGroup ORDER BY g.GG_Id
$$;

-- Every price group's formula rows with what each names (the goods item, group or
-- section) and its kind's caption, by group and row.
CREATE OR REPLACE FUNCTION dbo.PriceGroupRows()
RETURNS TABLE (GGD_Id integer, GGD_RowID integer, GGD_DecisionBase varchar, GGD_K_Code varchar, GGD_K_G varchar,
               GGD_K_I varchar, GGD_Formula varchar, GGD_PFurmula varchar, RndAfterCalcValue boolean, RndKind varchar,
               RndDigit integer, K_Name1 varchar, GName varchar, IName varchar, Kind text)
LANGUAGE sql STABLE AS $$
    SELECT d.GGD_Id, d.GGD_RowID, d.GGD_DecisionBase, d.GGD_K_Code, d.GGD_K_G, d.GGD_K_I, d.GGD_Formula,
           d.GGD_PFurmula, d.RndAfterCalcValue, d.RndKind, d.RndDigit, k.K_Name1, g.GI_Name, i.GI_Name,
           CASE d.GGD_DecisionBase WHEN 'KC' THEN 'کالاي خاص' WHEN 'KG' THEN 'گروه خاص' WHEN 'KI' THEN 'بخش خاص' END
    FROM dbo.Guy_Group_Detail d LEFT JOIN dbo.KalaId k ON k.K_Code = d.GGD_K_Code
    LEFT JOIN dbo.GI_Kala g ON lower(g.GI_Code) = lower(d.GGD_K_G)
    LEFT JOIN dbo.GI_Kala i ON lower(i.GI_Code) = lower(d.GGD_K_I)
    ORDER BY d.GGD_Id, d.GGD_RowID
$$;

-- The members of the price group GG_Id that the user may see (ViGuys), by code.
CREATE OR REPLACE FUNCTION dbo.PriceGroupMembers(GG_Id integer, ViGuys text)
RETURNS TABLE (Guy_Code varchar, G_Name varchar, Addr text, Tel varchar, Fax varchar, mobile varchar)
LANGUAGE sql STABLE AS $$
    SELECT g.Guy_Code, g.G_Name, g.Addr, g.Tel, g.Fax, g.mobile FROM dbo.Guys g
    WHERE g.G_Group = PriceGroupMembers.GG_Id
      AND dbo.IsVisible((SELECT dbo.UserGuyList(PriceGroupMembers.ViGuys)), g.Guy_Code)
    ORDER BY g.Guy_Code
$$;

-- The active parties in no price group that the user may see (ViGuys), by name.
CREATE OR REPLACE FUNCTION dbo.PriceGroupCandidates(ViGuys text)
RETURNS TABLE (Guy_Code varchar, G_Kind smallint, G_Name varchar, Addr text, Tel varchar, Note text, mobile varchar,
               G_Credit dbo.money4, GurantName varchar, GurantTel varchar, GurantMobile varchar, GurantAddr varchar,
               GurantDesc text, Print_Title text)
LANGUAGE sql STABLE AS $$
    SELECT g.Guy_Code, g.G_Kind, g.G_Name, g.Addr, g.Tel, g.Note, g.mobile, g.G_Credit, g.GurantName, g.GurantTel,
           g.GurantMobile, g.GurantAddr, g.GurantDesc, g.Print_Title FROM dbo.Guys g
    WHERE g.G_Active AND coalesce(g.G_Group, 0) = 0
      AND dbo.IsVisible((SELECT dbo.UserGuyList(PriceGroupCandidates.ViGuys)), g.Guy_Code)
    ORDER BY g.G_Name, g.Guy_Code
$$;

-- What the regions' and advertising groups' windows read, one function each.

-- The regions with their full name, visitor and visit manager, by id.
CREATE OR REPLACE FUNCTION dbo.RegionList()
RETURNS TABLE (GR_Id integer, FullName text, GR_Name varchar, GR_Desc text, PGR_Id integer, GR_VisitSchID integer,
               GR_VisitPointID integer, GR_Visitor varchar, GR_ManageOfVisit varchar, P_Name varchar, V_Name varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.GR_Id, dbo.RegionFullName(r.GR_Id), r.GR_Name, r.GR_Desc, r.PGR_Id, r.GR_VisitSchID,
           r.GR_VisitPointID, r.GR_Visitor, r.GR_ManageOfVisit, p.P_Name, v.V_Name
    FROM dbo.Guy_Region r LEFT JOIN dbo.Personnel p ON p.P_Code = r.GR_ManageOfVisit
    LEFT JOIN dbo.Visitor v ON v.V_Code = r.GR_Visitor ORDER BY r.GR_Id
$$;

-- The regions to choose from with their parent and full name, by id.
CREATE OR REPLACE FUNCTION dbo.RegionChoices()
RETURNS TABLE (GR_Name varchar, GR_Id integer, PGR_Id integer, FullName text)
LANGUAGE sql STABLE AS $$
    SELECT r.GR_Name, r.GR_Id, r.PGR_Id, dbo.RegionFullName(r.GR_Id) FROM dbo.Guy_Region r ORDER BY r.GR_Id
$$;

-- The advertising groups (not their sections), by id.
CREATE OR REPLACE FUNCTION dbo.AdvertisingGroupTops()
RETURNS TABLE (GG_Id integer, GG_Name varchar)
LANGUAGE sql STABLE AS $$
    SELECT g.GG_Id, g.GG_Name FROM dbo.Guy_Group g WHERE NOT g.GG_IsPriceGroup AND g.GGP_Id = 0 ORDER BY g.GG_Id
$$;

-- The advertising groups and sections with their level (1 a group, 2 a section), by id.
CREATE OR REPLACE FUNCTION dbo.AdvertisingGroupTree()
RETURNS TABLE (GG_Id integer, GG_Name varchar, GG_Desc varchar, GGP_Id integer, level integer)
LANGUAGE sql STABLE AS $$
    SELECT g.GG_Id, g.GG_Name, g.GG_Desc, g.GGP_Id, CASE WHEN g.GGP_Id = 0 THEN 1 ELSE 2 END
    FROM dbo.Guy_Group g WHERE NOT g.GG_IsPriceGroup ORDER BY g.GG_Id
$$;

-- The members of the advertising group or section GG_Id that the user may see (ViGuys).
CREATE OR REPLACE FUNCTION dbo.AdvertisingGroupMembers(GG_Id integer, ViGuys text)
RETURNS TABLE (Guy_Code varchar, G_Name varchar, Tel varchar, Mobile varchar, Office_name text)
LANGUAGE sql STABLE AS $$
    SELECT g.Guy_Code, g.G_Name, g.Tel, g.Mobile, g.Office_name FROM dbo.Guys g
    JOIN dbo.Guy_Group_Member m ON m.Guy_Code = g.Guy_Code
    WHERE m.GG_Id = AdvertisingGroupMembers.GG_Id
      AND dbo.IsVisible((SELECT dbo.UserGuyList(AdvertisingGroupMembers.ViGuys)), g.Guy_Code)
    ORDER BY g.Guy_Code
$$;

-- The parties the user may see (ViGuys), every column, by code.
CREATE OR REPLACE FUNCTION dbo.VisibleParties(ViGuys text)
RETURNS SETOF dbo.Guys
LANGUAGE sql STABLE AS $$
    SELECT g.* FROM dbo.Guys g WHERE dbo.IsVisible((SELECT dbo.UserGuyList(VisibleParties.ViGuys)), g.Guy_Code)
    ORDER BY g.Guy_Code
$$;

-- The price groups to choose from, by name.
CREATE OR REPLACE FUNCTION dbo.PriceGroupChoices()
RETURNS TABLE (GG_Id integer, GG_Name varchar)
LANGUAGE sql STABLE AS $$
    SELECT g.GG_Id, g.GG_Name FROM dbo.Guy_Group g WHERE g.GG_IsPriceGroup ORDER BY g.GG_Name
$$;

-- The active parties the user may see (ViGuys) that may introduce a party, with their
-- kind's caption, by name.
CREATE OR REPLACE FUNCTION dbo.IntroducerChoices(ViGuys text)
RETURNS TABLE (Guy_Code varchar, G_Kind smallint, KindText text, G_Name varchar, G_Credit dbo.money4, Addr text,
               Tel varchar, mobile varchar, Note text, Print_Title text, GurantName varchar, GurantTel varchar,
               GurantMobile varchar, GurantAddr varchar, GurantDesc text)
LANGUAGE sql STABLE AS $$
    SELECT g.Guy_Code, g.G_Kind,
           CASE g.G_Kind WHEN 0 THEN 'خريدار' WHEN 1 THEN 'فروشنده' WHEN 2 THEN 'خريدار / فروشنده' WHEN 3 THEN 'همکار' END,
           g.G_Name, g.G_Credit, g.Addr, g.Tel, g.mobile, g.Note, g.Print_Title, g.GurantName, g.GurantTel,
           g.GurantMobile, g.GurantAddr, g.GurantDesc FROM dbo.Guys g
    WHERE g.G_Active AND dbo.IsVisible((SELECT dbo.UserGuyList(IntroducerChoices.ViGuys)), g.Guy_Code)
    ORDER BY g.G_Name
$$;
