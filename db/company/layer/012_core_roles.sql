-- Fiscal-year database: the users' own server logins and the login function.
--
-- A company's databases are named "<company>" and "<company>_<year>"; the company's key is
-- that name (its MD5's first 24 digits when long). Its group role "qxc_<key>" may connect
-- to the company's databases and is a member of qx_users, which holds the rights on the
-- objects (db/common/layer/010_grants.sql, 990_grants.sql). A user's login is
-- "qxu_<key>_<code>": one company's user "5000" is not another's. The login has no
-- attribute but LOGIN and no membership but qx_logins and its company's group.
--
-- A login's password is made anew at every login: the program makes a random one, sends
-- only its SCRAM verifier, and dbo.QX_Login sets it only after checking the user's own
-- password against his hash. Nobody can obtain a user's server password without his.
--
-- QX_Login belongs to the objects' owner (it reads the hashes); the roles themselves are
-- made and changed only by the functions of qx_security below, which the owner's functions
-- alone may call.

-- This database's company key (db/common/layer/010_grants.sql). It and the session user's
-- code below are plpgsql: every right checked on the server asks for them, and a plpgsql
-- function keeps its plans for the session, where a SQL one with settings of its own is
-- planned again at each call.
CREATE OR REPLACE FUNCTION dbo.QX_CompanyKey()
RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN RETURN dbo.QX_CompanyKeyOf(current_database()); END $$;

CREATE OR REPLACE FUNCTION dbo.QX_CompanyGroup()
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ SELECT 'qxc_' || dbo.QX_CompanyKey() $$;

-- The server login of a user code of this company.
CREATE OR REPLACE FUNCTION dbo.QX_UserRole(UserCode text)
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ SELECT 'qxu_' || dbo.QX_CompanyKey() || '_' || lower(btrim(UserCode)) $$;

-- The user code of the session's own login (session_user), NULL when the session is not a
-- user of this company. (The key straight from the database's name: every rights check
-- asks for the code, and each function between costs a call with its own settings.)
CREATE OR REPLACE FUNCTION dbo.QX_SessionUserCode()
RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    p text := 'qxu_' || dbo.QX_CompanyKeyOf(current_database()) || '_';
BEGIN
    RETURN CASE WHEN left(session_user, length(p)) = p AND substr(session_user, length(p) + 1) ~ '^[0-9]{1,10}$'
                THEN substr(session_user, length(p) + 1) END;
END $$;

-- The functions below that make or change roles belong to qx_security (CREATEROLE): only the
-- owner's functions may call them (990_grants.sql), they name only this company's group and
-- the logins "qxu_<key>_<digits>" of its users, computed from the database's own name, and
-- they touch no role with more than LOGIN and those two memberships.

-- A group role of this program that logs in nowhere: "qxc_<key>" of a company or
-- "qxr_<code>" of a right that uses a stored secret, and no other name. Made NOLOGIN when
-- missing; raised when the role of that name holds any attribute or a membership other
-- than of Within (NULL: none), so that nobody's login is made a member of a role someone
-- else prepared. Returns its name.
CREATE OR REPLACE FUNCTION dbo.QX_EnsureGroup(RoleName text, Within text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    r pg_roles;
BEGIN
    IF coalesce(RoleName, '') !~ '^(qxc_[a-z0-9_]{1,59}|qxr_[0-9]{1,20})$' THEN
        RAISE EXCEPTION 'not a group of the program: %', RoleName USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO r FROM pg_roles WHERE rolname = RoleName;
    IF NOT FOUND THEN
        BEGIN
            EXECUTE format('CREATE ROLE %I NOLOGIN', RoleName);
        EXCEPTION WHEN duplicate_object THEN
            NULL;  -- made by another session at the same moment
        END;
    ELSIF r.rolcanlogin OR r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls
          OR EXISTS (SELECT 1 FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid
                     WHERE a.member = r.oid AND g.rolname IS DISTINCT FROM Within) THEN
        RAISE EXCEPTION 'role % is not a group of the program', RoleName USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF Within IS NOT NULL AND NOT pg_has_role(RoleName, Within, 'MEMBER') THEN
        EXECUTE format('GRANT %I TO %I', Within, RoleName);
    END IF;
    RETURN RoleName;
END $$;

-- This company's group "qxc_<key>", made when missing and a member of qx_users. Returns its
-- name.
CREATE OR REPLACE FUNCTION dbo.QX_EnsureCompanyGroup()
RETURNS text
LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ SELECT dbo.QX_EnsureGroup('qxc_' || dbo.QX_CompanyKeyOf(current_database()), 'qx_users') $$;

-- A user's login of this company, as the login function finds it: NULL when there is none,
-- raised when the role of that name is not such a login (more than LOGIN, or memberships
-- other than qx_logins, the company's group and the roles of the rights that use a stored
-- secret).
CREATE OR REPLACE FUNCTION dbo.QX_CheckedUserLogin(UserCode text)
RETURNS pg_roles
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    key text := dbo.QX_CompanyKeyOf(current_database());
    code text := btrim(coalesce(UserCode, ''));
    r pg_roles;
BEGIN
    IF code !~ '^[0-9]{1,10}$' THEN
        RAISE EXCEPTION 'not a user code: %', code USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO r FROM pg_roles WHERE rolname = 'qxu_' || key || '_' || code;
    IF FOUND AND (r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls
                  OR EXISTS (SELECT 1 FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid
                             WHERE a.member = r.oid AND g.rolname NOT IN ('qx_logins', 'qxc_' || key)
                               AND g.rolname !~ '^qxr_[0-9]{1,20}$')) THEN
        RAISE EXCEPTION 'role % is not a user''s login', r.rolname USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN r;
END $$;

-- Gives the login of a user of this company the password whose SCRAM verifier is Verifier
-- (made when missing: LOGIN and nothing else, a member of qx_logins and the company's group).
-- Returns the login's name.
CREATE OR REPLACE FUNCTION dbo.QX_SetUserLogin(UserCode text, Verifier text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    role_name text := 'qxu_' || dbo.QX_CompanyKeyOf(current_database()) || '_' || btrim(coalesce(UserCode, ''));
    grp text;
BEGIN
    IF coalesce(Verifier, '') !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
        RAISE EXCEPTION 'not a SCRAM verifier' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF (dbo.QX_CheckedUserLogin(UserCode)).rolname IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I WITH LOGIN INHERIT PASSWORD %L', role_name, Verifier);
        -- What the login may have set for itself (ALTER ROLE … SET, which PostgreSQL lets
        -- every role do) goes with its old password.
        EXECUTE format('ALTER ROLE %I RESET ALL', role_name);
        FOR grp IN SELECT d.datname FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
                   WHERE s.setrole = (SELECT r.oid FROM pg_roles r WHERE r.rolname = role_name) LOOP
            EXECUTE format('ALTER ROLE %I IN DATABASE %I RESET ALL', role_name, grp);
        END LOOP;
    ELSE
        EXECUTE format('CREATE ROLE %I WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS '
                       'INHERIT PASSWORD %L', role_name, Verifier);
    END IF;
    grp := dbo.QX_EnsureCompanyGroup();
    EXECUTE format('GRANT qx_logins, %I TO %I', grp, role_name);
    RETURN role_name;
END $$;

-- The role "qxr_<code>" of a right that uses a stored secret (dbo.SecretRights): NOLOGIN,
-- holding nothing and a member of nothing; made when missing. Returns its name.
CREATE OR REPLACE FUNCTION dbo.QX_EnsureSecretRole(Ac_Code text)
RETURNS text
LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ SELECT dbo.QX_EnsureGroup('qxr_' || btrim(coalesce(Ac_Code, '')), NULL) $$;

-- Makes the login of a user of this company a member of exactly the roles "qxr_<code>" of
-- the codes in Codes (the rights of his group that use a stored secret, as the owner's
-- dbo.QX_SyncSecretRoles finds them); nothing when he has no login.
CREATE OR REPLACE FUNCTION dbo.QX_SetSecretRoles(UserCode text, Codes text[])
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    r pg_roles := dbo.QX_CheckedUserLogin(UserCode);
    wanted text[];
    s record;
BEGIN
    IF r.rolname IS NULL THEN
        RETURN;
    END IF;
    SELECT coalesce(array_agg(dbo.QX_EnsureSecretRole(c)), '{}') INTO wanted FROM unnest(coalesce(Codes, '{}')) c;
    FOR s IN SELECT g.rolname FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
             WHERE m.member = r.oid AND g.rolname ~ '^qxr_[0-9]+$' AND g.rolname <> ALL (wanted) LOOP
        EXECUTE format('REVOKE %I FROM %I', s.rolname, r.rolname);
    END LOOP;
    FOR s IN SELECT w AS rolname FROM unnest(wanted) w
             WHERE NOT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                               WHERE m.member = r.oid AND g.rolname = w) LOOP
        EXECUTE format('GRANT %I TO %I', s.rolname, r.rolname);
    END LOOP;
END $$;

-- Ends the sessions of this company's users' logins on this database but the caller's own
-- (all, or the one SelectedSpId); never another role's. For the owner's dbo.usp_KillUsers.
CREATE OR REPLACE FUNCTION dbo.QX_EndSessions(SelectedSpId integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM pg_terminate_backend(a.pid)
    FROM pg_stat_activity a
    JOIN pg_roles r ON r.oid = a.usesysid
    WHERE a.datname = current_database()
      AND a.pid <> pg_backend_pid()
      AND NOT r.rolsuper
      AND r.rolname ~ ('^qxu_' || dbo.QX_CompanyKeyOf(current_database()) || '_[0-9]{1,10}$')
      AND (QX_EndSessions.SelectedSpId IS NULL OR a.pid = QX_EndSessions.SelectedSpId);
END $$;

-- The rights on this database itself: its company's group may connect. Run by the
-- database's owner (the runner, company creation, the login function).
CREATE OR REPLACE FUNCTION dbo.QX_SecureCompanyDatabase()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.QX_SecureDatabase();
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), dbo.QX_EnsureCompanyGroup());
END $$;

-- A wrong password of the user Code, counted (dbo.LoginFailures keeps the count and the
-- time of the last one): the count now.
CREATE OR REPLACE FUNCTION dbo._LoginFailed(Code text)
RETURNS integer
LANGUAGE sql
SET search_path = pg_catalog, pg_temp
AS $$
    INSERT INTO dbo.LoginFailures AS f (User_code, Failures, Last_Failure) VALUES (Code, 1, localtimestamp)
    ON CONFLICT (User_code) DO UPDATE SET Failures = f.Failures + 1, Last_Failure = localtimestamp
    RETURNING f.Failures
$$;

-- Whether the user Code must wait before his password is tried again: the built-in
-- administrator "5000", whom wrong passwords never make inactive, waits after the fourth
-- wrong password in a row 2 seconds, doubled at each further one up to a minute, from the
-- last one.
CREATE OR REPLACE FUNCTION dbo._LoginWaits(Code text)
RETURNS boolean
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce((SELECT f.Failures >= 4
                            AND localtimestamp < f.Last_Failure + make_interval(secs => least(60, 2 ^ least(f.Failures - 3, 6)))
                     FROM dbo.LoginFailures f WHERE f.User_code = Code), false)
$$;

-- The login of a user of this company. UserName is the scrambled login name, UserPass the
-- password as typed, Verifier the SCRAM verifier of the new server password the program
-- made. Result:
--    1  the password is right and the user may work now: the user's login LoginRole has
--       the new password (made when missing; its role settings reset), the memberships of
--       the rights of his group that use a stored secret (dbo.QX_SyncSecretRoles), and his
--       wrong-password count is cleared
--   -1  no user of that name (deleted users included)
--   -2  wrong password: Failures is the user's count of wrong passwords in a row (for the
--       built-in administrator at most 2: he is never made inactive)
--   -3  the fourth wrong password in a row: the user is made inactive and his server login
--       disabled at once (Failures 4; the count starts again once he is active again)
--   -4  the password is right but the user is inactive (his server login stays disabled)
--   -5  the password is right but his group's time window does not hold today
--   -6  the password is right but his group does not exist
--   -7  the built-in administrator must wait after wrong passwords (dbo._LoginWaits): the
--       password was not tried
--  -10  the verifier is not a SCRAM verifier, or the server refused the login
-- Every other fault is raised.
CREATE OR REPLACE FUNCTION dbo.QX_Login(UserName text, UserPass text, Verifier text)
RETURNS TABLE (Result integer, User_code text, LoginRole text, Failures integer)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code text;
    hash text;
    active boolean;
    grp text;
    role_name text;
    n integer;
    g record;
BEGIN
    SELECT btrim(u.User_code), u.User_Pass, u.User_Active, btrim(u.Gw_Code) INTO code, hash, active, grp
    FROM dbo.Users u WHERE u.User_Name = QX_Login.UserName AND NOT u.User_IsDelete;
    IF code IS NULL THEN
        RETURN QUERY SELECT -1, NULL::text, NULL::text, 0;
        RETURN;
    END IF;
    IF code = '5000' AND dbo._LoginWaits(code) THEN
        RETURN QUERY SELECT -7, code, NULL::text, 0;
        RETURN;
    END IF;
    IF coalesce(QX_Login.UserPass, '') = '' OR hash IS NULL OR hash !~ '^\$(2[abxy]?|1)\$'
       OR public.crypt(QX_Login.UserPass, hash) <> hash THEN
        n := dbo._LoginFailed(code);
        IF code = '5000' THEN
            RETURN QUERY SELECT -2, code, NULL::text, least(n, 2);
        ELSIF n >= 4 THEN
            UPDATE dbo.Users u SET User_Active = false WHERE u.User_code = code;
            DELETE FROM dbo.LoginFailures f WHERE f.User_code = code;
            PERFORM dbo.QX_DisableUserLogin(code);
            RETURN QUERY SELECT -3, code, NULL::text, n;
        ELSE
            RETURN QUERY SELECT -2, code, NULL::text, n;
        END IF;
        RETURN;
    END IF;
    DELETE FROM dbo.LoginFailures f WHERE f.User_code = code;
    IF NOT coalesce(active, false) THEN
        RETURN QUERY SELECT -4, code, NULL::text, 0;
        RETURN;
    END IF;
    SELECT w.GW_Code, w.GW_STARTDATE, w.GW_ENDDATE INTO g FROM dbo.GroupWorks w WHERE w.GW_Code = grp;
    IF NOT FOUND THEN
        RETURN QUERY SELECT -6, code, NULL::text, 0;
        RETURN;
    END IF;
    IF grp <> '70000' AND NOT (g.GW_STARTDATE IS NOT NULL AND g.GW_ENDDATE IS NOT NULL
                               AND g.GW_STARTDATE <= current_date::timestamp AND current_date::timestamp <= g.GW_ENDDATE) THEN
        RETURN QUERY SELECT -5, code, NULL::text, 0;
        RETURN;
    END IF;
    BEGIN
        PERFORM dbo.QX_SecureCompanyDatabase();
        role_name := dbo.QX_SetUserLogin(code, QX_Login.Verifier);
        PERFORM dbo.QX_SyncSecretRoles(code);
    EXCEPTION
        WHEN insufficient_privilege OR invalid_parameter_value OR duplicate_object OR invalid_password THEN
            RETURN QUERY SELECT -10, code, NULL::text, 0;
            RETURN;
    END;
    RETURN QUERY SELECT 1, code, role_name, 0;
END $$;

-- Whether the first-run account is untouched: no user but the built-in ones, and the
-- administrator's login name UserName still takes the password UserPass. The login offers
-- that account's name and password then. A password that does not match is counted for
-- that user and makes him wait as the login does (dbo._LoginWaits: while he waits the
-- answer is false and the password is not tried).
CREATE OR REPLACE FUNCTION dbo.QX_FirstRunAccount(UserName text, UserPass text)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    code text;
    hash text;
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Users u WHERE u.User_code NOT IN ('4999', '5000', '5001')) THEN
        RETURN false;
    END IF;
    SELECT btrim(u.User_code), u.User_Pass INTO code, hash
    FROM dbo.Users u WHERE u.User_Name = QX_FirstRunAccount.UserName AND NOT u.User_IsDelete;
    IF code IS NULL OR dbo._LoginWaits(code) THEN
        RETURN false;
    END IF;
    IF hash ~ '^\$(2[abxy]?|1)\$' AND public.crypt(coalesce(QX_FirstRunAccount.UserPass, ''), hash) = hash THEN
        RETURN true;
    END IF;
    PERFORM dbo._LoginFailed(code);
    RETURN false;
END $$;

-- Takes a deleted or deactivated user's login off this company: it may no longer log in
-- nor connect, and it holds none of the rights that use a stored secret (the user is marked
-- deleted or inactive first; the login function gives it back at his next login once he
-- is active).
-- Roles other than this company's users' are never touched.
CREATE OR REPLACE FUNCTION dbo.QX_DisableUserLogin(UserCode text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    r pg_roles;
BEGIN
    IF btrim(coalesce(UserCode, '')) !~ '^[0-9]{1,10}$' THEN
        RETURN;
    END IF;
    r := dbo.QX_CheckedUserLogin(UserCode);
    IF r.rolname IS NULL THEN
        RETURN;
    END IF;
    EXECUTE format('ALTER ROLE %I WITH NOLOGIN PASSWORD NULL', r.rolname);
    IF pg_has_role(r.rolname, 'qxc_' || dbo.QX_CompanyKeyOf(current_database()), 'MEMBER') THEN
        EXECUTE format('REVOKE %I FROM %I', 'qxc_' || dbo.QX_CompanyKeyOf(current_database()), r.rolname);
    END IF;
    PERFORM dbo.QX_SetSecretRoles(UserCode, '{}');  -- a deleted user holds none
END $$;
