-- QX_MDB: the users' own server logins (the secret they are made from is made with the
-- database, db/master/migrations).

-- The server password of the login of a user code. Only the installation login may call it.
CREATE OR REPLACE FUNCTION dbo.QX_UserLoginPassword(LoginName text)
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT encode(public.hmac(convert_to(lower(btrim(LoginName)), 'UTF8'), s.Secret, 'sha256'), 'hex')
    FROM dbo.LoginSecret s
$$;

-- Creates the server login of a user of the company QX_CoID: a plain login (no superuser,
-- no database or role creation), named by the user code in lower case, with the password
-- above. Its rights in a year database come from that database's owner role
-- (dbo.QX_GrantDbAccess there). Results: 1 created; 0 the login was already there (it is
-- left as it is); -1 the name is not a user code; -2 no such company; -10 the server
-- refused (no right to make roles, or a password rule of the server). Any other fault is
-- raised.
CREATE OR REPLACE FUNCTION dbo._AddQXUserLogin(QX_CoID integer, LoginName text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    role_name text := lower(btrim(coalesce(LoginName, '')));
BEGIN
    IF role_name !~ '^[0-9]{1,10}$' THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Company c WHERE c.Co_Id = QX_CoID) THEN
        RETURN -2;
    END IF;
    -- An existing login gets the password of today's secret (a rebuilt QX_MDB has a new one).
    IF EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = role_name AND NOT r.rolsuper) THEN
        EXECUTE format('ALTER ROLE %I WITH LOGIN PASSWORD %L', role_name, dbo.QX_UserLoginPassword(role_name));
        RETURN 0;
    END IF;
    BEGIN
        EXECUTE format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION INHERIT PASSWORD %L',
                       role_name, dbo.QX_UserLoginPassword(role_name));
    EXCEPTION
        WHEN duplicate_object THEN
            RETURN 0;  -- made by another program at the same moment
        WHEN insufficient_privilege OR invalid_parameter_value OR invalid_password THEN
            RETURN -10;
    END;
    RETURN 1;
END $$;
