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

-- This database's company key.
CREATE OR REPLACE FUNCTION dbo.QX_CompanyKey()
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE WHEN length(k) <= 40 THEN k ELSE left(md5(k), 24) END
    FROM (SELECT regexp_replace(current_database(), '_[0-9]{4}$', '') AS k) x
$$;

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
-- user of this company.
CREATE OR REPLACE FUNCTION dbo.QX_SessionUserCode()
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE WHEN left(session_user, length(p)) = p AND substr(session_user, length(p) + 1) ~ '^[0-9]{1,10}$'
                THEN substr(session_user, length(p) + 1) END
    FROM (SELECT 'qxu_' || dbo.QX_CompanyKey() || '_' AS p) x
$$;

-- The rights on this database itself: its company's group may connect. Run by the
-- database's owner (the runner, company creation, the login function).
CREATE OR REPLACE FUNCTION dbo.QX_SecureCompanyDatabase()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    grp text := dbo.QX_CompanyGroup();
BEGIN
    PERFORM dbo.QX_SecureDatabase();
    PERFORM dbo.QX_EnsureGroupRole(grp);
    IF NOT pg_has_role(grp, 'qx_users', 'MEMBER') THEN
        EXECUTE format('GRANT qx_users TO %I', grp);
    END IF;
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), grp);
END $$;

-- The login of a user of this company. UserName is the scrambled login name, UserPass the
-- password as typed, Verifier the SCRAM verifier of the new server password the program
-- made. Result:
--    1  the password is right: the user's login LoginRole has the new password (made when
--       missing), the memberships of the rights of his group that use a stored secret
--       (dbo.QX_SyncSecretRoles), and his wrong-password count is cleared
--   -1  no user of that name (deleted users included)
--   -2  wrong password: Failures is the user's count of wrong passwords in a row
--   -3  the fourth wrong password in a row: the user is made inactive (Failures 4; the
--       count starts again once he is active again)
--  -10  the verifier is not a SCRAM verifier, or the server refused the login
-- Every other fault is raised.
CREATE OR REPLACE FUNCTION dbo.QX_Login(UserName text, UserPass text, Verifier text)
RETURNS TABLE (Result integer, User_code text, LoginRole text, Failures integer)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    code text;
    hash text;
    role_name text;
    grp text := dbo.QX_CompanyGroup();
    n integer;
BEGIN
    SELECT btrim(u.User_code), u.User_Pass INTO code, hash
    FROM dbo.Users u WHERE u.User_Name = QX_Login.UserName AND NOT u.User_IsDelete;
    IF code IS NULL THEN
        RETURN QUERY SELECT -1, NULL::text, NULL::text, 0;
        RETURN;
    END IF;
    IF coalesce(QX_Login.UserPass, '') = '' OR hash IS NULL OR hash !~ '^\$(2[abxy]?|1)\$'
       OR public.crypt(QX_Login.UserPass, hash) <> hash THEN
        INSERT INTO dbo.LoginFailures AS f (User_code, Failures, Last_Failure) VALUES (code, 1, localtimestamp)
        ON CONFLICT (User_code) DO UPDATE SET Failures = f.Failures + 1, Last_Failure = localtimestamp
        RETURNING f.Failures INTO n;
        IF n >= 4 THEN
            UPDATE dbo.Users u SET User_Active = false WHERE u.User_code = code;
            DELETE FROM dbo.LoginFailures f WHERE f.User_code = code;
            RETURN QUERY SELECT -3, code, NULL::text, n;
        ELSE
            RETURN QUERY SELECT -2, code, NULL::text, n;
        END IF;
        RETURN;
    END IF;
    DELETE FROM dbo.LoginFailures f WHERE f.User_code = code;
    IF coalesce(QX_Login.Verifier, '') !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$'
       OR code !~ '^[0-9]{1,10}$' THEN
        RETURN QUERY SELECT -10, code, NULL::text, 0;
        RETURN;
    END IF;
    role_name := dbo.QX_UserRole(code);
    BEGIN
        PERFORM dbo.QX_SecureCompanyDatabase();
        IF EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = role_name AND (r.rolsuper OR r.rolreplication OR r.rolbypassrls)) THEN
            RETURN QUERY SELECT -10, code, NULL::text, 0;  -- not a role this function made
            RETURN;
        ELSIF EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = role_name) THEN
            EXECUTE format('ALTER ROLE %I WITH LOGIN NOCREATEDB NOCREATEROLE INHERIT PASSWORD %L',
                           role_name, QX_Login.Verifier);
        ELSE
            EXECUTE format('CREATE ROLE %I WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS '
                           'INHERIT PASSWORD %L', role_name, QX_Login.Verifier);
        END IF;
        EXECUTE format('GRANT qx_logins, %I TO %I', grp, role_name);
        PERFORM dbo.QX_SyncSecretRoles(code);
    EXCEPTION
        WHEN insufficient_privilege OR duplicate_object OR invalid_password THEN
            RETURN QUERY SELECT -10, code, NULL::text, 0;
            RETURN;
    END;
    RETURN QUERY SELECT 1, code, role_name, 0;
END $$;

-- Whether the first-run account is untouched: no user but the built-in ones, and the
-- administrator's login name UserName still takes the password UserPass. The login offers
-- that account's name and password then.
CREATE OR REPLACE FUNCTION dbo.QX_FirstRunAccount(UserName text, UserPass text)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT NOT EXISTS (SELECT 1 FROM dbo.Users u WHERE u.User_code NOT IN ('4999', '5000', '5001'))
       AND EXISTS (SELECT 1 FROM dbo.Users u
                   WHERE u.User_Name = QX_FirstRunAccount.UserName AND NOT u.User_IsDelete
                     AND u.User_Pass ~ '^\$(2[abxy]?|1)\$'
                     AND public.crypt(QX_FirstRunAccount.UserPass, u.User_Pass) = u.User_Pass)
$$;

-- Takes a deleted user's login off this company: it may no longer log in nor connect, and
-- it holds none of the rights that use a stored secret (the user is marked deleted first).
-- Roles other than this company's users' are never touched.
CREATE OR REPLACE FUNCTION dbo.QX_DisableUserLogin(UserCode text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    role_name text := dbo.QX_UserRole(UserCode);
BEGIN
    IF btrim(coalesce(UserCode, '')) !~ '^[0-9]{1,10}$'
       OR NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = role_name) THEN
        RETURN;
    END IF;
    EXECUTE format('ALTER ROLE %I WITH NOLOGIN PASSWORD NULL', role_name);
    EXECUTE format('REVOKE %I FROM %I', dbo.QX_CompanyGroup(), role_name);
    PERFORM dbo.QX_SyncSecretRoles(UserCode);  -- a deleted user holds none
END $$;
