-- Fiscal-year database: the conversion of a proposed party into a party, and the users of
-- the Android apps with their mobiles.

-- The rights: converting a request is bit 1, deleting one bit 8 of the proposed parties'
-- entry, from the apps' menu (9704xx) or the branch centre's (2020xx). Making an app user
-- or a mobile is the app users' create or change right, or the conversion's.
CREATE OR REPLACE FUNCTION dbo._RequireDraftRight(Which integer)
RETURNS void
LANGUAGE sql STABLE AS $$
    SELECT dbo.RequireAnyRight(CASE Which WHEN 1 THEN ARRAY['970401', '202001'] ELSE ARRAY['970404', '202004'] END)
$$;

-- New_APKUsers;1: an app user for the party AU_GCode, its access period, active flag and
-- app ("VI" or "VS"). Returns 1 and the new user's id in NuApkUser; -3 when the party has
-- an app user already; -10 when the party does not exist or the app is neither.
DROP FUNCTION IF EXISTS dbo.New_APKUsers(text, timestamp, timestamp, boolean, text);
CREATE OR REPLACE FUNCTION dbo.New_APKUsers(AU_GCode text, AU_BDate timestamp, AU_EDate timestamp,
        AU_Active boolean, AU_KindApp text, OUT return_value integer, OUT NuApkUser integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(AU_GCode);
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['970101', '970401', '202001']);
    IF NOT EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.Guy_Code = code)
       OR upper(coalesce(AU_KindApp, '')) NOT IN ('VI', 'VS') THEN
        return_value := -10;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.APK_Users u WHERE u.AU_GCode = code) THEN
        return_value := -3;
        RETURN;
    END IF;
    INSERT INTO dbo.APK_Users (AU_GCode, AU_Active, AU_BDate, AU_EDate, AU_KindApp)
    VALUES (code, coalesce(AU_Active, true), AU_BDate, AU_EDate, upper(AU_KindApp))
    RETURNING RowID INTO NuApkUser;
    return_value := 1;
END $$;

-- New_APKMobiles;1: a mobile of the app user ApU_ID: its number (11 digits), device id,
-- login name and password, kept as a one-way hash. Returns 1; -3 when the device id is
-- another mobile's; -2 when the number is; -10 when the user does not exist or the number
-- or the device id is not one.
DROP FUNCTION IF EXISTS dbo.New_APKMobiles(integer, text, text, text, text, boolean);
CREATE OR REPLACE FUNCTION dbo.New_APKMobiles(ApU_ID integer, AM_Mobile text, AM_ImeCode text,
        AM_UserName text, AM_Pass text, AM_Active boolean)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    mob text := btrim(AM_Mobile);
    ime text := btrim(AM_ImeCode);
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['970101', '970102', '970401', '202001']);
    IF NOT EXISTS (SELECT 1 FROM dbo.APK_Users u WHERE u.RowID = ApU_ID)
       OR coalesce(mob, '') !~ '^[0-9]{11}$' OR coalesce(ime, '') = '' OR length(ime) > 20 THEN
        RETURN -10;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.APK_Mobiles m WHERE m.AM_ImeCode = ime) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.APK_Mobiles m WHERE m.AM_Mobile = mob) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.APK_Mobiles (APuser_ID, AM_Mobile, AM_ImeCode, AM_UserName, AM_Password, AM_Active)
    VALUES (ApU_ID, mob, ime, AM_UserName, dbo._PasswordHash(coalesce(AM_Pass, '')), coalesce(AM_Active, true));
    RETURN 1;
END $$;

-- Convert_GuyDraft: the request GD_RID becomes the party G_Code (a buyer named by the
-- request's name immediately followed by its mobile, with its address, phones, mail, web
-- site, postal and national codes), in one unit: the party through New_Guy (whose status
-- is returned as it is: nothing is written unless it is 1), the party's app details from
-- the request (pictures empty), and the request marked converted. -20 for a deleted
-- request, -21 for one converted already; -22 when there is no such request.
CREATE OR REPLACE FUNCTION dbo.Convert_GuyDraft(GD_RID integer, G_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    d  dbo.Guy_Draft;
    st integer;
BEGIN
    PERFORM dbo._RequireDraftRight(1);
    SELECT * INTO d FROM dbo.Guy_Draft g WHERE g.GD_RID = GD_RID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -22;
    ELSIF d.Status = 'D' THEN
        RETURN -20;
    ELSIF coalesce(btrim(d.ConvertedCode), '') <> '' OR d.Status = 'C' THEN
        RETURN -21;
    END IF;
    st := dbo.New_Guy(G_Code => G_Code, G_Name => d.G_Name || coalesce(d.G_Mobile, ''), G_Kind => 0,
                      G_Credit => 0, Addr => d.G_Addr, Tel => d.G_Tel, Mail => d.G_Mail, Web => d.G_Web,
                      Postal_Code => d.G_PostalCode, National_Code => d.G_NCode, mobile => d.G_Mobile,
                      BYPrice => 0, BYKind => false);
    IF st <> 1 THEN
        RETURN st;
    END IF;
    INSERT INTO dbo.Guys_Info (G_Code, G_FPic, G_SPic, G_FPicType, G_SPicType, G_LatPoint, G_LongPoint, G_ShopArea)
    VALUES (btrim(G_Code), NULL, NULL, d.G_FPicType, d.G_SPicType, d.G_LatPoint, d.G_LongPoint, d.G_ShopArea)
    ON CONFLICT ON CONSTRAINT PK_Guys_Info DO UPDATE
        SET G_FPic = NULL, G_SPic = NULL, G_FPicType = EXCLUDED.G_FPicType, G_SPicType = EXCLUDED.G_SPicType,
            G_LatPoint = EXCLUDED.G_LatPoint, G_LongPoint = EXCLUDED.G_LongPoint, G_ShopArea = EXCLUDED.G_ShopArea;
    UPDATE dbo.Guy_Draft g SET ConvertedCode = btrim(G_Code), Status = 'C' WHERE g.GD_RID = GD_RID;
    RETURN 1;
END $$;

-- Del_GuyDraft: the request is marked deleted (it stays listed). Returns 1; -22 when
-- there is no such request.
CREATE OR REPLACE FUNCTION dbo.Del_GuyDraft(GD_RID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._RequireDraftRight(8);
    UPDATE dbo.Guy_Draft g SET Status = 'D' WHERE g.GD_RID = GD_RID;
    RETURN CASE WHEN FOUND THEN 1 ELSE -22 END;
END $$;
