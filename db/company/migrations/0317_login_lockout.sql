-- Fiscal-year database: the login's wrong-password counts, kept here per user so that
-- restarting the program does not reset them, and the end of the shared owner role the
-- users' logins used to work through (each user now has a login of his own company,
-- db/company/layer/012_core_roles.sql).

CREATE TABLE dbo.LoginFailures (
    User_code    varchar(10) NOT NULL CONSTRAINT PK_LoginFailures PRIMARY KEY,
    Failures     integer     NOT NULL DEFAULT 0 CHECK (Failures >= 0),
    Last_Failure timestamp   NOT NULL DEFAULT localtimestamp
);

-- The old owner role of this database ("qxo_" and the name, or its MD5) loses every right
-- here, and the logins lose it; the role itself goes when no other database holds rights
-- of it.
DO $$
DECLARE
    owner_role text := CASE WHEN length(current_database()) <= 59 THEN 'qxo_' || current_database()
                            ELSE 'qxo_' || md5(current_database()) END;
    m record;
BEGIN
    IF EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = owner_role) THEN
        EXECUTE format('REVOKE ALL ON DATABASE %I FROM %I', current_database(), owner_role);
        EXECUTE format('REVOKE ALL ON SCHEMA dbo, branch FROM %I', owner_role);
        EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA dbo, branch FROM %I', owner_role);
        EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA dbo, branch FROM %I', owner_role);
        EXECUTE format('REVOKE ALL ON ALL ROUTINES IN SCHEMA dbo, branch FROM %I', owner_role);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA dbo, branch REVOKE ALL ON TABLES FROM %I', owner_role);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA dbo, branch REVOKE ALL ON SEQUENCES FROM %I', owner_role);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA dbo, branch REVOKE ALL ON ROUTINES FROM %I', owner_role);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA dbo, branch REVOKE ALL ON TYPES FROM %I', owner_role);
        FOR m IN SELECT u.rolname FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid
                 JOIN pg_roles u ON u.oid = a.member WHERE g.rolname = owner_role LOOP
            EXECUTE format('REVOKE %I FROM %I', owner_role, m.rolname);
        END LOOP;
        BEGIN
            EXECUTE format('DROP ROLE %I', owner_role);
        EXCEPTION WHEN dependent_objects_still_exist THEN
            NULL;  -- another copy of the database still names it
        END;
    END IF;
END $$;

DROP FUNCTION IF EXISTS dbo.QX_GrantDbAccess(text);
DROP FUNCTION IF EXISTS dbo.QX_OwnerRoleName();
