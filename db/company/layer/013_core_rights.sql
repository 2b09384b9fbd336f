-- Fiscal-year database: the rights are held by the server. A procedure that changes users,
-- groups, rights or visibility lists, and every procedure that creates, issues, corrects or
-- deletes a document, first calls dbo.RequireRight with its action's right:
--
--     PERFORM dbo.RequireRight('101001');            -- an access code: a new sale invoice
--     PERFORM dbo.RequireRight('GW_SeeUserOption');  -- a switch of the user's group
--
-- The right is read as the rights record of the program reads it at the login: the user is
-- the session's own login (session_user, dbo.QX_SessionUserCode), active and not deleted,
-- in a group that exists; an access code is held when the group has its row in
-- Group_Access; a switch (a Boolean column of GroupWorks: GW_SeeAccReport,
-- GW_SeeOptionMenu, GW_CanExporteport, GW_SeeExportData, GW_SeeChangeYear,
-- GW_SeeUserOption, GW_CanChangeTarafFactor, GW_CanEditDefalutPriceFo) when it is on;
-- "IsAdminGroup" when the group is the managers' group "70000"; "IsActiveUser" for any such
-- user. The managers' group holds
-- every code and switch from the database's first rows and no procedure changes it, so the
-- first user "5000", who is always in it, keeps every right. Any other session but the cluster's superuser (the
-- installation login, the objects' owner) holds no right: company creation writes its
-- first rows through the migrations and dbo.SetFirstUserLogin, which need none.

-- Whether the user UserCode holds the right Ac_Code (an access code, a switch's column
-- name, or "IsAdminGroup"). (plpgsql, as the two functions it rests on: a session keeps
-- its plan, where an SQL function with settings of its own is planned again at each
-- transaction that asks.)
CREATE OR REPLACE FUNCTION dbo.QX_HasRight(UserCode text, Ac_Code text)
RETURNS boolean
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    RETURN coalesce((
        SELECT CASE
            WHEN QX_HasRight.Ac_Code ~ '^[0-9]{1,20}$' THEN
                EXISTS (SELECT 1 FROM dbo.Group_Access a WHERE a.GW_Code = g.GW_Code AND a.AC_Code = QX_HasRight.Ac_Code)
            WHEN QX_HasRight.Ac_Code = 'IsAdminGroup' THEN g.GW_Code = '70000'
            WHEN QX_HasRight.Ac_Code = 'IsActiveUser' THEN true
            ELSE CASE lower(QX_HasRight.Ac_Code)
                WHEN 'gw_seeaccreport' THEN g.GW_SeeAccReport
                WHEN 'gw_seeoptionmenu' THEN g.GW_SeeOptionMenu
                WHEN 'gw_canexporteport' THEN g.GW_CanExporteport
                WHEN 'gw_seeexportdata' THEN g.GW_SeeExportData
                WHEN 'gw_seechangeyear' THEN g.GW_SeeChangeYear
                WHEN 'gw_seeuseroption' THEN g.GW_SeeUserOption
                WHEN 'gw_canchangetaraffactor' THEN g.GW_CanChangeTarafFactor
                WHEN 'gw_caneditdefalutpricefo' THEN g.GW_CanEditDefalutPriceFo
            END
        END
        FROM dbo.Users u JOIN dbo.GroupWorks g ON g.GW_Code = u.Gw_Code
        WHERE u.User_code = btrim(QX_HasRight.UserCode) AND u.User_Active AND NOT u.User_IsDelete), false);
END $$;

DROP FUNCTION IF EXISTS dbo._SessionHoldsAccess(text[]);

-- Refuses, with insufficient_privilege and the program's operation refusal, unless the
-- session's user holds the right Ac_Code.
CREATE OR REPLACE FUNCTION dbo.RequireRight(Ac_Code text)
RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN PERFORM dbo.RequireAnyRight(ARRAY[RequireRight.Ac_Code]); END $$;

-- Refuses as dbo.RequireRight does unless the session is an active user's (not deleted, in
-- a group that exists: the pseudo-right "IsActiveUser"): for the few writers every user may
-- call (his own activity, the copies of his company's options, the start-up clean-up).
CREATE OR REPLACE FUNCTION dbo.RequireActiveUser()
RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN PERFORM dbo.RequireRight('IsActiveUser'); END $$;

-- The checks keep no record of the rights a transaction found (a signed setting once did):
-- the look-up below costs no more than verifying one, and without it a change of the user
-- or of his group refuses the very next statement.
DROP FUNCTION IF EXISTS dbo._RightsRecordSignature(text, text);

-- Refuses as dbo.RequireRight does unless the session's user holds at least one of the
-- rights: for the screens that one of two entries of the rights record opens (a list
-- reached from the apps' menu and from the branch centre's). Every check looks the user up
-- again, in one statement over the session's user and every code named: active, not
-- deleted, his group's row for a code; so that a user made inactive, deleted or moved out
-- of his group, or a code taken from the group, is refused at the next statement after the
-- change commits, also inside a transaction that passed a check before it. Only if no code
-- is held do the superuser, the switches and the pseudo-rights follow through
-- dbo.QX_HasRight. (A group's access rows exist only with their group, by their key; an
-- access code is digits alone, told without a regular expression, which on a row's column
-- cost ten times the look-up.) The look-up keeps one plan for the session: left to the
-- plan cache's choice, which follows the session's history, a session could end up
-- planning it again at nearly every call, 40 to 100 µs a check against some 15 µs with the
-- kept plan, and every statement a user writes with passes here once or more. Runs as the
-- owner, who reads every user's row.
CREATE OR REPLACE FUNCTION dbo.RequireAnyRight(Ac_Codes text[])
RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    me text;
    c  text;
BEGIN
    -- What writes after a temporary document's rows in one transaction commits as the
    -- session is set (016_core_temporary_commit.sql).
    IF current_setting('qx.tmp_commit', true) <> '' THEN
        PERFORM dbo._TmpCommitBack();
    END IF;
    me := dbo.QX_SessionUserCode();
    IF me IS NOT NULL
       AND EXISTS (SELECT 1 FROM dbo.Users u JOIN dbo.Group_Access a ON a.GW_Code = u.Gw_Code
                   WHERE u.User_code = me AND u.User_Active AND NOT u.User_IsDelete
                     AND a.AC_Code = ANY (RequireAnyRight.Ac_Codes)
                     AND a.AC_Code <> '' AND translate(a.AC_Code, '0123456789', '') = '') THEN
        RETURN;
    END IF;
    -- The cluster's superuser (the server computer's own path: building a company and its
    -- first rows) may do everything anyway; the check is for the people's logins.
    IF (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user) THEN
        RETURN;
    END IF;
    FOREACH c IN ARRAY RequireAnyRight.Ac_Codes LOOP
        IF dbo.QX_HasRight(me, c) THEN
            RETURN;
        END IF;
    END LOOP;
    RAISE EXCEPTION USING
        ERRCODE = 'insufficient_privilege',
        MESSAGE = E'کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد',
        DETAIL = format('The right %s is not held by the session''s user.', RequireAnyRight.Ac_Codes[1]);
END $$;

-- Whether the session may read what only some rights read (the views that hide columns
-- from the others): the superuser, or a user holding one of the codes.
CREATE OR REPLACE FUNCTION dbo.SessionReads(Ac_Codes text[])
RETURNS boolean
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user)
        OR EXISTS (SELECT 1 FROM unnest(SessionReads.Ac_Codes) c WHERE dbo.QX_HasRight(dbo.QX_SessionUserCode(), c))
$$;

-- The rights that use a stored secret (dbo.SecretRights), as memberships of the user's own
-- login: a member of "qxr_<code>" exactly for each such code his group holds (none once he
-- is deleted or inactive). The master database hands the installation's key to those
-- members only (dbo.QX_SecretKey there). Run by the login function at each login; like the
-- rights record, a change of the group takes effect at the user's next login. The
-- memberships themselves are made by qx_security's dbo.QX_SetSecretRoles
-- (012_core_roles.sql); a deleted user's are taken by dbo.QX_DisableUserLogin.
CREATE OR REPLACE FUNCTION dbo.QX_SyncSecretRoles(UserCode text)
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF btrim(coalesce(UserCode, '')) !~ '^[0-9]{1,10}$' THEN
        RETURN;
    END IF;
    PERFORM dbo.QX_SetSecretRoles(UserCode, ARRAY(SELECT a.AC_Code::text FROM dbo.SecretRights a
                                                  WHERE dbo.QX_HasRight(UserCode, a.AC_Code) ORDER BY a.AC_Code));
END $$;
