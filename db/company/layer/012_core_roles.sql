-- Fiscal-year database: the rights of the users' own server logins here.
--
-- The tables, sequences and functions belong to the installation login. Each year database
-- has an owner role of its own, "qxo_" followed by the database's name (or by the name's MD5
-- when the name is long), with every right a user's work needs: connecting, temporary
-- tables, use of and creation in the schemas dbo and branch, every right on their tables
-- and sequences, running their functions, and the same on what the installation login
-- creates there later (default privileges). A user's login is made a member of it at his
-- first login on the database. Roles are the server's, not the database's: a copy of this
-- database under another name gets an owner role of its own the first time somebody logs in.

-- The name of this database's owner role.
CREATE OR REPLACE FUNCTION dbo.QX_OwnerRoleName()
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE WHEN length(current_database()) <= 59 THEN 'qxo_' || current_database()
                ELSE 'qxo_' || md5(current_database()) END
$$;

-- Makes the login LoginName a member of this database's owner role, creating the role and
-- giving it its rights here when they are missing. Run by the installation login (it owns
-- the objects and may create roles); LoginName must be the code of a user of this database
-- that is not deleted. Results: 1 the login became a member; 0 it already was; -1 the name
-- is not a user code; -2 no such user here; -3 no such login on the server.
CREATE OR REPLACE FUNCTION dbo.QX_GrantDbAccess(LoginName text)
RETURNS integer
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    login      text := lower(btrim(coalesce(LoginName, '')));
    owner_role text := dbo.QX_OwnerRoleName();
BEGIN
    IF login !~ '^[0-9]{1,10}$' THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Users u WHERE lower(btrim(u.User_code)) = login AND NOT u.User_IsDelete) THEN
        RETURN -2;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = login) THEN
        RETURN -3;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = owner_role) THEN
        BEGIN
            EXECUTE format('CREATE ROLE %I NOLOGIN', owner_role);
        EXCEPTION WHEN duplicate_object THEN
            NULL;  -- made by another program at the same moment
        END;
    END IF;
    -- The role's rights on this database (missing in a new copy of it).
    IF NOT has_schema_privilege(owner_role, 'dbo', 'USAGE') THEN
        EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), owner_role);
        EXECUTE format('GRANT USAGE, CREATE ON SCHEMA dbo, branch TO %I', owner_role);
        EXECUTE format('GRANT ALL ON ALL TABLES IN SCHEMA dbo, branch TO %I', owner_role);
        EXECUTE format('GRANT ALL ON ALL SEQUENCES IN SCHEMA dbo, branch TO %I', owner_role);
        EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA dbo, branch TO %I', owner_role);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA dbo, branch GRANT ALL ON TABLES TO %I', owner_role);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA dbo, branch GRANT ALL ON SEQUENCES TO %I', owner_role);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA dbo, branch GRANT EXECUTE ON ROUTINES TO %I', owner_role);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA dbo, branch GRANT USAGE ON TYPES TO %I', owner_role);
    END IF;
    IF pg_has_role(login, owner_role, 'MEMBER') THEN
        RETURN 0;
    END IF;
    EXECUTE format('GRANT %I TO %I', owner_role, login);
    RETURN 1;
END $$;
