-- What the session's own user sees: his visibility lists (Users.Vi_…; "ALL" every code, an
-- empty list nothing). The server always asks for the session's user
-- (dbo.QX_SessionUserCode()); a code or list the client sends never widens what he sees. A
-- session that is no company user (the owner, maintenance) sees everything, and so does
-- every session in the business kinds 0 and 1, whose users have no lists (the installation's
-- kind, dbo.InstallationOptions, which the superuser keeps from QX_MDB; a database without
-- it is taken as the default kind 8).

-- The installation's business kind as this database holds it.
CREATE OR REPLACE FUNCTION dbo.SessionBusinessKind()
RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT o.BusinessKind::integer FROM dbo.InstallationOptions o WHERE o.Id = 1), 8)
$$;

-- The superuser's copy of QX_MDB's kind (db::KeepBusinessKind); no user's session calls it.
CREATE OR REPLACE FUNCTION dbo.QX_KeepBusinessKind(Kind integer)
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF QX_KeepBusinessKind.Kind IS NULL OR QX_KeepBusinessKind.Kind NOT BETWEEN 0 AND 12 THEN
        RAISE EXCEPTION 'A business kind is 0 to 12, not %', QX_KeepBusinessKind.Kind USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO dbo.InstallationOptions (Id, BusinessKind) VALUES (1, QX_KeepBusinessKind.Kind)
    ON CONFLICT (Id) DO UPDATE SET BusinessKind = EXCLUDED.BusinessKind;
END $$;

-- A user's stored list of a kind (Kind: the column's name, Vi_Anbar, Vi_Guys, Vi_Kala,
-- Vi_Acc, Vi_Bank, Vi_Sandogh, Vi_Hazineh, Vi_Daramad, in any case): empty when he has
-- none (or there is no such kind), NULL when there is no such user. It runs as its caller:
-- a user's login may not read the list columns, so only the owner's and maintenance's
-- sessions (dbo.KeyList) and dbo._OwnList call it.
CREATE OR REPLACE FUNCTION dbo._UserList(User_code text, Kind text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(CASE lower(btrim(_UserList.Kind))
                        WHEN 'vi_anbar' THEN u.Vi_Anbar WHEN 'vi_guys' THEN u.Vi_Guys
                        WHEN 'vi_kala' THEN u.Vi_Kala WHEN 'vi_acc' THEN u.Vi_Acc
                        WHEN 'vi_bank' THEN u.Vi_Bank WHEN 'vi_sandogh' THEN u.Vi_Sandogh
                        WHEN 'vi_hazineh' THEN u.Vi_Hazineh WHEN 'vi_daramad' THEN u.Vi_Daramad END, '')
    FROM dbo.Users u WHERE u.User_code = btrim(_UserList.User_code)
$$;

-- The session's own user's stored list of a kind, NULL for a session that is no company
-- user, read as the owner (a user's login reads his own row's lists only so; dbo.V_Users,
-- which also gives them, costs some ten times more a call).
CREATE OR REPLACE FUNCTION dbo._OwnList(Kind text)
RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT dbo._UserList(dbo.QX_SessionUserCode(), _OwnList.Kind)
$$;

-- The session's own list of a kind: "ALL" when the lists do not hold for the session
-- (above), else the stored list, empty when there is none. A reader that tests many codes
-- reads it once a statement: dbo.IsVisible((SELECT dbo.SessionList(…)), code), or a join.
CREATE OR REPLACE FUNCTION dbo.SessionList(Kind text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN dbo.QX_SessionUserCode() IS NULL OR dbo.SessionBusinessKind() IN (0, 1) THEN 'ALL'
                ELSE coalesce(dbo._OwnList(SessionList.Kind), '')
           END
$$;

-- The list a key names, for the readers that pass one (a user's code, or "ALL";
-- dbo.UserAccList, dbo.UserGuyList, dbo.UserKalaList): a company user's session gets its
-- own list whatever the key. A session that is no company user (the owner, maintenance,
-- which read every row anyway) gets the key's: "ALL", the named user's list, everything
-- for a code that is no user's.
CREATE OR REPLACE FUNCTION dbo.KeyList(Kind text, ViKey text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN dbo.QX_SessionUserCode() IS NOT NULL OR dbo.SessionBusinessKind() IN (0, 1) THEN dbo.SessionList(KeyList.Kind)
                WHEN upper(btrim(coalesce(KeyList.ViKey, ''))) = 'ALL' THEN 'ALL'
                ELSE coalesce(dbo._UserList(KeyList.ViKey, KeyList.Kind), 'ALL')
           END
$$;

-- A code of a kind that a reader lets through: visible in the list the program passes (the
-- lists' own form, "ALL" or codes; a screen may pass a narrower one) and in the session's
-- own list of the kind. The program's "ALL" or another user's list never shows more than
-- the session's list.
CREATE OR REPLACE FUNCTION dbo.SessionSees(Kind text, List text, Code text)
RETURNS boolean
LANGUAGE sql STABLE
AS $$
    SELECT dbo.IsVisible(dbo.SessionList(SessionSees.Kind), SessionSees.Code) AND dbo.IsVisible(SessionSees.List, SessionSees.Code)
$$;

CREATE OR REPLACE FUNCTION dbo.SessionSeesGoods(K_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT dbo.IsVisible(dbo.SessionList('Vi_Kala'), SessionSeesGoods.K_Code)
$$;

CREATE OR REPLACE FUNCTION dbo.SessionSeesWarehouse(A_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT dbo.IsVisible(dbo.SessionList('Vi_Anbar'), SessionSeesWarehouse.A_Code)
$$;

-- The goods and warehouse lists at once, for a statement that tests many codes: read once
-- (a CROSS JOIN), then dbo.IsVisible per code. UserCode NULL: the lists do not hold for the
-- session (no company user, or the business kinds 0 and 1), it sees everything.
CREATE OR REPLACE FUNCTION dbo.SessionVisibility(OUT UserCode text, OUT Vi_Kala text, OUT Vi_Anbar text)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN dbo.SessionBusinessKind() NOT IN (0, 1) THEN s.code END,
           dbo.SessionList('Vi_Kala'), dbo.SessionList('Vi_Anbar')
    FROM (SELECT dbo.QX_SessionUserCode() AS code) s
$$;

-- The goods list of the session, for dbo.IsVisible, as dbo.UserAccList and dbo.UserGuyList
-- give the accounts and parties (dbo.KeyList).
CREATE OR REPLACE FUNCTION dbo.UserKalaList(ViKala text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT dbo.KeyList('Vi_Kala', UserKalaList.ViKala)
$$;
