-- Fiscal-year database: the procedures of the users, groups, visibility, activity-log and
-- Android-access screens.
--
-- Login names arrive already scrambled (hexadecimal text, see dbo.Users); passwords arrive
-- as typed and are stored only as the server's one-way hash.
--
-- The users, groups, rights and visibility screens are the items of the users-settings
-- menu, which the group switch GW_SeeUserOption opens: every procedure here that changes
-- users, groups, rights or visibility lists requires that right of the calling user
-- (dbo.RequireRight, 013_core_rights.sql) before anything else, and changes nothing when
-- it is refused.

-- The code proposed for a new user: one more than the highest code in use (built-in users
-- included, so never "5000" or below), at least "5001"; when that passes "9999", the
-- lowest free code from "5001" on. NULL when every code is taken.
CREATE OR REPLACE FUNCTION dbo.NextUserCode()
RETURNS text
LANGUAGE sql STABLE AS $$
    WITH used AS (
        SELECT u.User_code::integer AS c FROM dbo.Users u WHERE u.User_code ~ '^[0-9]{1,4}$'
    ), candidate AS (
        SELECT greatest(5001, coalesce((SELECT max(c) FROM used), 0) + 1) AS c
    )
    SELECT CASE
        WHEN (SELECT c FROM candidate) <= 9999 THEN (SELECT c FROM candidate)::text
        ELSE (SELECT min(g)::text FROM generate_series(5001, 9999) g WHERE g NOT IN (SELECT c FROM used))
    END
$$;

-- Whether a scrambled login name is one the server accepts: not empty, hexadecimal text of
-- whole bytes, at most 50 characters (100 digits).
CREATE OR REPLACE FUNCTION dbo._UserNameAcceptable(UserName text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(UserName, '') ~ '^([0-9A-Fa-f]{2}){1,50}$'
$$;

-- The checks New_User and Edit_User share, in their order: -3 the login name is not
-- acceptable; -2 the login name is used by another user than Except_Code, by a deleted user
-- too; -10 no password or one shorter than four characters (the users screen asks as much),
-- or no such group; else 1.
CREATE OR REPLACE FUNCTION dbo._UserCheck(User_Name text, User_Pass text, Gw_Code text, Except_Code text DEFAULT NULL)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN NOT dbo._UserNameAcceptable(_UserCheck.User_Name) THEN -3
        WHEN EXISTS (SELECT 1 FROM dbo.Users u WHERE upper(u.User_Name) = upper(_UserCheck.User_Name)
                                                AND (_UserCheck.Except_Code IS NULL OR u.User_code <> _UserCheck.Except_Code)) THEN -2
        WHEN length(coalesce(_UserCheck.User_Pass, '')) < 4
             OR (_UserCheck.Gw_Code IS NOT NULL
                 AND NOT EXISTS (SELECT 1 FROM dbo.GroupWorks g WHERE g.GW_Code = _UserCheck.Gw_Code)) THEN -10
        ELSE 1
    END
$$;

-- Creates a user. Results: 1 created; -1 the code is already used (or is not a four-digit
-- code); -2 the login name is already used, by a deleted user too; -3 the login name is not
-- acceptable; -10 other failure (no password or one under four characters, no such group).
CREATE OR REPLACE FUNCTION dbo.New_User(User_code text, User_famil text, User_Name text, User_Pass text,
                             Gw_Code text DEFAULT NULL, User_Note text DEFAULT NULL, User_Active boolean DEFAULT true)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(New_User.User_code, ''));
    r    integer;
BEGIN
    PERFORM dbo.RequireRight('GW_SeeUserOption');
    IF code !~ '^[0-9]{4}$' OR EXISTS (SELECT 1 FROM dbo.Users u WHERE u.User_code = code) THEN
        RETURN -1;
    END IF;
    r := dbo._UserCheck(New_User.User_Name, New_User.User_Pass, New_User.Gw_Code);
    IF r <> 1 THEN
        RETURN r;
    END IF;
    INSERT INTO dbo.Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, User_Note, User_Active, User_IsDelete)
    VALUES (code, left(btrim(New_User.User_famil), 50), upper(New_User.User_Name),
            dbo._PasswordHash(New_User.User_Pass), New_User.Gw_Code,
            nullif(btrim(coalesce(New_User.User_Note, '')), ''), coalesce(New_User.User_Active, true), false);
    RETURN 1;
EXCEPTION
    WHEN unique_violation THEN
        RETURN -2;
END $$;

-- Changes a user. The login name must stay unique over every row, deleted users included.
-- The first user "5000" keeps his group and stays active. Results: 1 changed; -1 no such
-- user, or the user is deleted; -2 the login name belongs to another user; -3 the login name
-- is not acceptable; -10 other failure (no password or one under four characters, no such
-- group).
CREATE OR REPLACE FUNCTION dbo.Edit_User(User_code text, User_famil text, User_Name text, User_Pass text,
                              Gw_Code text DEFAULT NULL, User_Note text DEFAULT NULL, User_Active boolean DEFAULT true)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(Edit_User.User_code, ''));
    r    integer;
BEGIN
    PERFORM dbo.RequireRight('GW_SeeUserOption');
    IF NOT EXISTS (SELECT 1 FROM dbo.Users u WHERE u.User_code = code AND NOT u.User_IsDelete) THEN
        RETURN -1;
    END IF;
    r := dbo._UserCheck(Edit_User.User_Name, Edit_User.User_Pass, Edit_User.Gw_Code, code);
    IF r <> 1 THEN
        RETURN r;
    END IF;
    UPDATE dbo.Users u
    SET User_famil = left(btrim(Edit_User.User_famil), 50),
        User_Name = upper(Edit_User.User_Name),
        User_Pass = dbo._PasswordHash(Edit_User.User_Pass),
        Gw_Code = CASE WHEN code = '5000' THEN u.Gw_Code ELSE Edit_User.Gw_Code END,
        User_Active = CASE WHEN code = '5000' THEN true ELSE coalesce(Edit_User.User_Active, true) END,
        User_Note = nullif(btrim(coalesce(Edit_User.User_Note, '')), '')
    WHERE u.User_code = code;
    -- A user made inactive loses his server login at once; his next login once he is
    -- active again gives it back.
    IF code <> '5000' AND NOT coalesce(Edit_User.User_Active, true) THEN
        PERFORM dbo.QX_DisableUserLogin(code);
    END IF;
    RETURN 1;
EXCEPTION
    WHEN unique_violation THEN
        RETURN -2;
END $$;

-- Deletes a user: the row stays, marked deleted (his activity keeps its name and his login
-- name stays taken), and his server login of this company can no longer log in nor
-- connect (dbo.QX_DisableUserLogin). Results: 0 deleted; -1 failure (no such user, already
-- deleted, the first user "5000"). Any other fault is raised.
CREATE OR REPLACE FUNCTION dbo.Del_User(User_Code text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(Del_User.User_Code, ''));
BEGIN
    PERFORM dbo.RequireRight('GW_SeeUserOption');
    IF code = '5000' OR NOT EXISTS (SELECT 1 FROM dbo.Users u WHERE u.User_code = code AND NOT u.User_IsDelete) THEN
        RETURN -1;
    END IF;
    UPDATE dbo.Users u SET User_IsDelete = true, User_Active = false WHERE u.User_code = code;
    PERFORM dbo.QX_DisableUserLogin(code);
    RETURN 0;
END $$;

-- Stores one of a user's visibility lists (the visibility screen's save): Vi_Column names
-- the list (Vi_Anbar, Vi_Guys, Vi_Kala, Vi_Acc, Vi_Bank, Vi_Sandogh, Vi_Hazineh,
-- Vi_Daramad, in any case), Vi_List is "ALL", the codes joined by ",", or empty. The
-- screen edits neither deleted users nor the built-in "5000" and "4999". Results: 1
-- stored; -1 no such user, or a deleted or built-in one; -10 no such list.
CREATE OR REPLACE FUNCTION dbo.Set_User_Visibility(User_code text, Vi_Column text, Vi_List text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(Set_User_Visibility.User_code, ''));
    col  text := lower(coalesce(Set_User_Visibility.Vi_Column, ''));
BEGIN
    PERFORM dbo.RequireRight('GW_SeeUserOption');
    IF col NOT IN ('vi_anbar', 'vi_guys', 'vi_kala', 'vi_acc', 'vi_bank', 'vi_sandogh', 'vi_hazineh', 'vi_daramad') THEN
        RETURN -10;
    END IF;
    IF code IN ('5000', '4999')
       OR NOT EXISTS (SELECT 1 FROM dbo.Users u WHERE u.User_code = code AND NOT u.User_IsDelete) THEN
        RETURN -1;
    END IF;
    UPDATE dbo.Users u
    SET Vi_Anbar = CASE WHEN col = 'vi_anbar' THEN Set_User_Visibility.Vi_List ELSE u.Vi_Anbar END,
        Vi_Guys = CASE WHEN col = 'vi_guys' THEN Set_User_Visibility.Vi_List ELSE u.Vi_Guys END,
        Vi_Kala = CASE WHEN col = 'vi_kala' THEN Set_User_Visibility.Vi_List ELSE u.Vi_Kala END,
        Vi_Acc = CASE WHEN col = 'vi_acc' THEN Set_User_Visibility.Vi_List ELSE u.Vi_Acc END,
        Vi_Bank = CASE WHEN col = 'vi_bank' THEN Set_User_Visibility.Vi_List ELSE u.Vi_Bank END,
        Vi_Sandogh = CASE WHEN col = 'vi_sandogh' THEN Set_User_Visibility.Vi_List ELSE u.Vi_Sandogh END,
        Vi_Hazineh = CASE WHEN col = 'vi_hazineh' THEN Set_User_Visibility.Vi_List ELSE u.Vi_Hazineh END,
        Vi_Daramad = CASE WHEN col = 'vi_daramad' THEN Set_User_Visibility.Vi_List ELSE u.Vi_Daramad END
    WHERE u.User_code = code;
    RETURN 1;
END $$;

-- Gives a newly created code to users' visibility lists: the list of the kind (Acc, Guys,
-- Kala, Anbar, Bank, Sandogh, Hazineh, Daramad) of the user User_code, or of every user
-- when it is empty. A list "ALL"
-- stays, a list that holds the code stays, an empty list becomes the code alone, any other
-- list gets "," and the code. The caller must hold the kind's create right (the screens
-- grant right after they created the code) and the code must exist, so nobody widens his
-- own lists with codes he did not make. Returns the number of users changed; -1 an
-- unknown kind, -2 no such code.
CREATE OR REPLACE FUNCTION dbo.Grant_New_Code(Kind text, Code text, User_code text DEFAULT '')
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k    text := lower(btrim(coalesce(Grant_New_Code.Kind, '')));
    c    text := btrim(coalesce(Grant_New_Code.Code, ''));
    u    text := btrim(coalesce(Grant_New_Code.User_code, ''));
    n    integer;
BEGIN
    IF k NOT IN ('acc', 'guys', 'kala', 'anbar', 'bank', 'sandogh', 'hazineh', 'daramad') THEN
        RETURN -1;
    END IF;
    PERFORM dbo.RequireRight(CASE k WHEN 'acc' THEN '201601' WHEN 'guys' THEN '201001'
                                    WHEN 'kala' THEN '211401' WHEN 'anbar' THEN '211101' WHEN 'bank' THEN '201101'
                                    WHEN 'sandogh' THEN '201201' WHEN 'hazineh' THEN '201401' ELSE '201301' END);
    IF c = '' OR NOT (CASE k
            WHEN 'acc' THEN EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = c)
            WHEN 'guys' THEN EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.Guy_Code = c)
            WHEN 'kala' THEN EXISTS (SELECT 1 FROM dbo.KalaId g WHERE g.K_Code = c)
            WHEN 'anbar' THEN EXISTS (SELECT 1 FROM dbo.AnbarID g WHERE g.A_Code = c)
            WHEN 'bank' THEN EXISTS (SELECT 1 FROM dbo.Bank g WHERE g.B_Code = c)
            WHEN 'sandogh' THEN EXISTS (SELECT 1 FROM dbo.Sandogh g WHERE g.S_Code = c)
            WHEN 'hazineh' THEN EXISTS (SELECT 1 FROM dbo.Hazineh g WHERE btrim(g.H_Code) = c)
            ELSE EXISTS (SELECT 1 FROM dbo.Daramad g WHERE btrim(g.D_Code) = c) END) THEN
        RETURN -2;
    END IF;
    UPDATE dbo.Users us
    SET Vi_Acc = CASE WHEN k = 'acc' THEN dbo._AddToList(us.Vi_Acc, c) ELSE us.Vi_Acc END,
        Vi_Guys = CASE WHEN k = 'guys' THEN dbo._AddToList(us.Vi_Guys, c) ELSE us.Vi_Guys END,
        Vi_Kala = CASE WHEN k = 'kala' THEN dbo._AddToList(us.Vi_Kala, c) ELSE us.Vi_Kala END,
        Vi_Anbar = CASE WHEN k = 'anbar' THEN dbo._AddToList(us.Vi_Anbar, c) ELSE us.Vi_Anbar END,
        Vi_Bank = CASE WHEN k = 'bank' THEN dbo._AddToList(us.Vi_Bank, c) ELSE us.Vi_Bank END,
        Vi_Sandogh = CASE WHEN k = 'sandogh' THEN dbo._AddToList(us.Vi_Sandogh, c) ELSE us.Vi_Sandogh END,
        Vi_Hazineh = CASE WHEN k = 'hazineh' THEN dbo._AddToList(us.Vi_Hazineh, c) ELSE us.Vi_Hazineh END,
        Vi_Daramad = CASE WHEN k = 'daramad' THEN dbo._AddToList(us.Vi_Daramad, c) ELSE us.Vi_Daramad END
    WHERE (u = '' OR us.User_code = u)
      AND NOT dbo.IsVisible(CASE k WHEN 'acc' THEN us.Vi_Acc WHEN 'guys' THEN us.Vi_Guys WHEN 'kala' THEN us.Vi_Kala
                                   WHEN 'anbar' THEN us.Vi_Anbar WHEN 'bank' THEN us.Vi_Bank
                                   WHEN 'sandogh' THEN us.Vi_Sandogh WHEN 'hazineh' THEN us.Vi_Hazineh
                                   ELSE us.Vi_Daramad END, c);
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- A visibility list with one code more ("ALL" and a list that holds it stay as they are).
CREATE OR REPLACE FUNCTION dbo._AddToList(List text, Code text)
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE WHEN btrim(coalesce(List, '')) = '' THEN Code
                WHEN dbo.IsVisible(List, Code) THEN List
                ELSE List || ',' || Code END
$$;

-- Replaces a group's rights as a whole: AC_Codes holds the codes joined by ",". The
-- ancestors of every code (as the action catalogue knows them) are stored too, so the rows
-- of a group always hold the parents of its actions. Returns the number of rows stored, -1
-- when there is no such group.
CREATE OR REPLACE FUNCTION dbo.Set_Group_Access(GW_Code text, AC_Codes text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    PERFORM dbo.RequireRight('GW_SeeUserOption');
    IF NOT EXISTS (SELECT 1 FROM dbo.GroupWorks g WHERE g.GW_Code = Set_Group_Access.GW_Code) THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.Group_Access a WHERE a.GW_Code = Set_Group_Access.GW_Code;
    WITH RECURSIVE given AS (
        SELECT DISTINCT s.String AS code FROM dbo.SpilitString(AC_Codes, ',') s
    ), up AS (
        SELECT g.code FROM given g
        UNION
        SELECT p.Ac_P_Code::text FROM up
        JOIN dbo.ActionScript p ON p.Ac_Code = CASE WHEN up.code ~ '^[0-9]{1,9}$' THEN up.code::integer END
        WHERE p.Ac_P_Code <> 0
    )
    INSERT INTO dbo.Group_Access (GW_Code, AC_Code)
    SELECT Set_Group_Access.GW_Code, code FROM up
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- Deletes a group with its rights. Results: 1 deleted; -1 the managers' group "70000";
-- -2 a user (deleted users included) belongs to it; -3 no such group.
CREATE OR REPLACE FUNCTION dbo.Del_GroupWorks(GW_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('GW_SeeUserOption');
    IF Del_GroupWorks.GW_Code = '70000' THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.GroupWorks g WHERE g.GW_Code = Del_GroupWorks.GW_Code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Users u WHERE u.Gw_Code = Del_GroupWorks.GW_Code) THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.Group_Access a WHERE a.GW_Code = Del_GroupWorks.GW_Code;
    DELETE FROM dbo.GroupWorks g WHERE g.GW_Code = Del_GroupWorks.GW_Code;
    RETURN 1;
END $$;

-- The code of a new group: "70000" for the first group, else the highest code plus one.
CREATE OR REPLACE FUNCTION dbo.NextGroupCode()
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(g.GW_Code::bigint) + 1, 70000)::text FROM dbo.GroupWorks g WHERE g.GW_Code ~ '^[0-9]{1,10}$'
$$;

-- Purges the activity log from one Solar date to another, both included, for every user.
-- The dates are compared as the texts they are kept as, so only whole 'YYYY/MM/DD' dates
-- are taken (dbo.SolarDateArg refuses others with invalid_datetime_format). Returns the
-- number of rows deleted. The activity log's right (7003); runs as the owner (the log is
-- written by procedures only).
CREATE OR REPLACE FUNCTION dbo.Del_UsersActivity(FromDate text, ToDate text)
RETURNS integer
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    from_day text := dbo.SolarDateArg(FromDate, 'FromDate');
    to_day   text := dbo.SolarDateArg(ToDate, 'ToDate');
    n        integer;
BEGIN
    PERFORM dbo.RequireRight('7003');
    DELETE FROM dbo.UsersActivity a WHERE a.Ac_Date >= from_day AND a.Ac_Date <= to_day;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- Android ordering-app access. Results shared by both: -2 the holder already has a grant
-- (new) or has none (edit); -3 another holder has the device; -4 another holder has the
-- mobile number; -10 failure (missing or malformed values, end not after start); 1 done.
CREATE OR REPLACE FUNCTION dbo._APKAppUserCheck(AU_UCode text, AU_BDate timestamp, AU_EDate timestamp, AU_Mobile text,
                                     AU_ImeCode text, AU_ActionKind text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN coalesce(btrim(AU_UCode), '') = '' OR AU_BDate IS NULL OR AU_EDate IS NULL OR AU_BDate >= AU_EDate
             OR coalesce(AU_Mobile, '') !~ '^[0-9]{11}$' OR coalesce(AU_ImeCode, '') !~ '^[0-9A-Za-z]{10,30}$'
             OR coalesce(AU_ActionKind, '') NOT IN ('D', 'F') THEN -10
        WHEN EXISTS (SELECT 1 FROM dbo.Apk_AppUser a WHERE a.AU_ImeCode = _APKAppUserCheck.AU_ImeCode
                                                        AND a.AU_UCode <> btrim(_APKAppUserCheck.AU_UCode)) THEN -3
        WHEN EXISTS (SELECT 1 FROM dbo.Apk_AppUser a WHERE a.AU_Mobile = _APKAppUserCheck.AU_Mobile
                                                        AND a.AU_UCode <> btrim(_APKAppUserCheck.AU_UCode)) THEN -4
        ELSE 1
    END
$$;

CREATE OR REPLACE FUNCTION dbo.New_APKAppUser(AU_UCode text, AU_HostKind text, AU_BDate timestamp, AU_EDate timestamp,
                                   AU_Active boolean, AU_Mobile text, AU_ImeCode text, AU_ActionKind text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r integer;
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Apk_AppUser a WHERE a.AU_UCode = btrim(New_APKAppUser.AU_UCode)) THEN
        RETURN -2;
    END IF;
    IF coalesce(New_APKAppUser.AU_HostKind, '') NOT IN ('A', 'R') THEN
        RETURN -10;
    END IF;
    r := dbo._APKAppUserCheck(New_APKAppUser.AU_UCode, New_APKAppUser.AU_BDate, New_APKAppUser.AU_EDate,
                              New_APKAppUser.AU_Mobile, New_APKAppUser.AU_ImeCode, New_APKAppUser.AU_ActionKind);
    IF r <> 1 THEN
        RETURN r;
    END IF;
    INSERT INTO dbo.Apk_AppUser (AU_UCode, AU_HostKind, AU_Active, AU_BDate, AU_EDate, AU_Mobile, AU_ImeCode, AU_ActionKind)
    VALUES (btrim(New_APKAppUser.AU_UCode), New_APKAppUser.AU_HostKind, coalesce(New_APKAppUser.AU_Active, true),
            New_APKAppUser.AU_BDate, New_APKAppUser.AU_EDate, New_APKAppUser.AU_Mobile, New_APKAppUser.AU_ImeCode,
            New_APKAppUser.AU_ActionKind);
    RETURN 1;
EXCEPTION
    WHEN unique_violation THEN
        RETURN -10;
END $$;

CREATE OR REPLACE FUNCTION dbo.Edit_APKAppUser(AU_UCode text, AU_HostKind text, AU_BDate timestamp, AU_EDate timestamp,
                                    AU_Active boolean, AU_Mobile text, AU_ImeCode text, AU_ActionKind text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Apk_AppUser a WHERE a.AU_UCode = btrim(Edit_APKAppUser.AU_UCode)) THEN
        RETURN -2;
    END IF;
    r := dbo._APKAppUserCheck(Edit_APKAppUser.AU_UCode, Edit_APKAppUser.AU_BDate, Edit_APKAppUser.AU_EDate,
                              Edit_APKAppUser.AU_Mobile, Edit_APKAppUser.AU_ImeCode, Edit_APKAppUser.AU_ActionKind);
    IF r <> 1 THEN
        RETURN r;
    END IF;
    UPDATE dbo.Apk_AppUser a
    SET AU_HostKind = coalesce(nullif(Edit_APKAppUser.AU_HostKind, ''), a.AU_HostKind),
        AU_Active = coalesce(Edit_APKAppUser.AU_Active, true), AU_BDate = Edit_APKAppUser.AU_BDate,
        AU_EDate = Edit_APKAppUser.AU_EDate, AU_Mobile = Edit_APKAppUser.AU_Mobile,
        AU_ImeCode = Edit_APKAppUser.AU_ImeCode, AU_ActionKind = Edit_APKAppUser.AU_ActionKind
    WHERE a.AU_UCode = btrim(Edit_APKAppUser.AU_UCode);
    RETURN 1;
EXCEPTION
    WHEN unique_violation THEN
        RETURN -10;
END $$;

-- The users as a session may read them. Every user's login reads what the login and the
-- lists naming who registered a document need (code, name, login name, group, active,
-- deleted, the confirmation limit) in dbo.Users itself; the note and the visibility lists
-- are his own row's alone here, every row's for the users-settings right (the users and
-- visibility screens) and for the superuser; NULL otherwise.
CREATE OR REPLACE VIEW dbo.V_Users WITH (security_barrier) AS
    SELECT u.User_code, u.User_famil, u.User_Name, u.Gw_Code, u.User_Active, u.User_IsDelete, u.CU_MaxValueToConfirm,
           CASE WHEN s.Reads THEN u.User_Note END AS User_Note,
           CASE WHEN s.Reads THEN u.Vi_Anbar END AS Vi_Anbar,
           CASE WHEN s.Reads THEN u.Vi_Guys END AS Vi_Guys,
           CASE WHEN s.Reads THEN u.Vi_Kala END AS Vi_Kala,
           CASE WHEN s.Reads THEN u.Vi_Acc END AS Vi_Acc,
           CASE WHEN s.Reads THEN u.Vi_Bank END AS Vi_Bank,
           CASE WHEN s.Reads THEN u.Vi_Sandogh END AS Vi_Sandogh,
           CASE WHEN s.Reads THEN u.Vi_Hazineh END AS Vi_Hazineh,
           CASE WHEN s.Reads THEN u.Vi_Daramad END AS Vi_Daramad
    FROM dbo.Users u
    CROSS JOIN LATERAL (SELECT u.User_code = dbo.QX_SessionUserCode() OR dbo.SessionReads(ARRAY['GW_SeeUserOption']) AS Reads) s;

-- What the users, groups and visibility screens read, one function each.

-- Whether another user than Except_Code has the (scrambled) login name: NULL when none
-- does, else whether the one found (a live user before a deleted one) is deleted.
CREATE OR REPLACE FUNCTION dbo.UserNameHolderDeleted(User_Name text, Except_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT u.User_IsDelete FROM dbo.Users u
    WHERE upper(u.User_Name) = upper(UserNameHolderDeleted.User_Name) AND u.User_code <> UserNameHolderDeleted.Except_Code
    ORDER BY u.User_IsDelete LIMIT 1
$$;

-- Whether a user (a deleted one too) has the code.
CREATE OR REPLACE FUNCTION dbo.UserCodeUsed(User_code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Users u WHERE u.User_code = UserCodeUsed.User_code)
$$;

-- The access codes the group GW_Code holds, by code.
CREATE OR REPLACE FUNCTION dbo.GroupAccessCodes(GW_Code text)
RETURNS TABLE (AC_Code varchar)
LANGUAGE sql STABLE AS $$
    SELECT a.AC_Code FROM dbo.Group_Access a WHERE a.GW_Code = GroupAccessCodes.GW_Code ORDER BY a.AC_Code
$$;

-- The visible actions whose component is like Pattern, in the rights tree's order.
CREATE OR REPLACE FUNCTION dbo.RightsTreeActions(Pattern text)
RETURNS TABLE (Ac_Code integer, ac_name text, Ac_P_Code integer)
LANGUAGE sql STABLE AS $$
    SELECT a.Ac_Code, a.ac_name, a.Ac_P_Code FROM dbo.ActionScript a
    WHERE a.Ac_Visible AND coalesce(a.Ac_Component, '') LIKE RightsTreeActions.Pattern
    ORDER BY a.Ac_Component, a.Ac_Code
$$;

-- The company's visibility switch and the default of each list kind ("N", "A" or other).
CREATE OR REPLACE FUNCTION dbo.VisibilityDefaults()
RETURNS TABLE (VisUserIsActive boolean, VAnbarDef varchar, VGuysDef varchar, VKalaDef varchar, VAccDef varchar,
               VBankDef varchar, VSandoghDef varchar, VDaramadDef varchar, VHazinehDef varchar)
LANGUAGE sql STABLE AS $$
    SELECT o.VisUserIsActive, o.VAnbarDef, o.VGuysDef, o.VKalaDef, o.VAccDef, o.VBankDef, o.VSandoghDef,
           o.VDaramadDef, o.VHazinehDef FROM dbo.Options o WHERE o.rowID = 1
$$;

-- Whether another shortcut than ShortID has the key with the same Shift and Ctrl.
CREATE OR REPLACE FUNCTION dbo.ShortCutKeyTaken(ShortID integer, KeyChar text, IsShift boolean, IsCtrl boolean)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.ShortCut s
                   WHERE s.ShortID <> ShortCutKeyTaken.ShortID AND s.KeyChar = ShortCutKeyTaken.KeyChar
                     AND s.IsShift = ShortCutKeyTaken.IsShift AND s.IsCtrl = ShortCutKeyTaken.IsCtrl)
$$;

-- The user groups, every column, by code.
CREATE OR REPLACE FUNCTION dbo.GroupList()
RETURNS SETOF dbo.GroupWorks
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.GroupWorks g ORDER BY g.GW_Code
$$;

-- The users' Android access rows.
CREATE OR REPLACE FUNCTION dbo.ApkAppUsers()
RETURNS SETOF dbo.Apk_AppUser
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.Apk_AppUser
$$;

-- The users but the first and the program's own, with their group's name, by code.
CREATE OR REPLACE FUNCTION dbo.UserList()
RETURNS TABLE (User_code varchar, User_famil varchar, User_Name varchar, Gw_Code varchar, User_Active boolean,
               User_Note varchar, User_IsDelete boolean, GW_Name varchar)
LANGUAGE sql STABLE AS $$
    SELECT u.User_code, u.User_famil, u.User_Name, u.Gw_Code, u.User_Active, u.User_Note, u.User_IsDelete, g.GW_Name
    FROM dbo.V_Users u JOIN dbo.GroupWorks g ON g.GW_Code = u.Gw_Code
    WHERE u.User_code NOT IN ('5000', '4999') ORDER BY u.User_code
$$;

-- Every shortcut with its key's text (the letter, then +Ctrl, +Alt, +Shift), by number.
CREATE OR REPLACE FUNCTION dbo.ShortCutList()
RETURNS TABLE (ShortID integer, MenuName text, KeyChar varchar, KeyValue integer, IsCtrl boolean, IsAlt boolean,
               IsShift boolean, IsReadOnly boolean, KeyText text)
LANGUAGE sql STABLE AS $$
    SELECT s.ShortID, s.MenuName, s.KeyChar, s.KeyValue, s.IsCtrl, s.IsAlt, s.IsShift, s.IsReadOnly,
           trim(coalesce(s.KeyChar, '')) || CASE WHEN s.IsCtrl THEN '+Ctrl' ELSE '' END
           || CASE WHEN s.IsAlt THEN '+Alt' ELSE '' END || CASE WHEN s.IsShift THEN '+Shift' ELSE '' END
    FROM dbo.ShortCut s ORDER BY s.ShortID
$$;

-- The users whose visibility lists the visibility screen sets: the live ones but the
-- first and the program's own, with their lists, by code.
CREATE OR REPLACE FUNCTION dbo.VisibilityUsers()
RETURNS TABLE (User_code varchar, Gw_Code varchar, User_famil varchar, User_Note varchar, Vi_Anbar text, Vi_Guys text,
               Vi_Kala text, Vi_Acc text, Vi_Bank text, Vi_Sandogh text, Vi_Hazineh text, Vi_Daramad text)
LANGUAGE sql STABLE AS $$
    SELECT u.User_code, u.Gw_Code, u.User_famil, u.User_Note, u.Vi_Anbar, u.Vi_Guys, u.Vi_Kala, u.Vi_Acc, u.Vi_Bank,
           u.Vi_Sandogh, u.Vi_Hazineh, u.Vi_Daramad FROM dbo.V_Users u
    WHERE NOT u.User_IsDelete AND u.User_code NOT IN ('5000', '4999') ORDER BY u.User_code
$$;
