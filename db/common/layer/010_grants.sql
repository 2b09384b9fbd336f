-- The rights of the users' logins, the same in every database of the program.
--
-- Roles (made by the bootstrap of the installation, and here when missing):
--   qx_logins  every login of the program belongs to it; a network server admits no other
--   qx_users   the users' rights on the objects of every database (the grants below); each
--              company's group is a member of it
--   qxc_<key>  a company's group (NOLOGIN): CONNECT on that company's databases only
--   qxu_<key>_<code>  a user's own login: a member of qx_logins and of his company's group,
--              nothing else (db/company/layer/012_core_roles.sql makes it at his login)
-- Nobody but a database's owner has rights on the database itself or creates anything in
-- its schemas; PUBLIC may neither connect nor make temporary tables.

-- Makes a role that nobody logs in as, when it is missing.
CREATE OR REPLACE FUNCTION dbo.QX_EnsureGroupRole(RoleName text)
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = RoleName) THEN
        BEGIN
            EXECUTE format('CREATE ROLE %I NOLOGIN', RoleName);
        EXCEPTION WHEN duplicate_object THEN
            NULL;  -- made by another session at the same moment
        END;
    END IF;
END $$;

-- The rights on this database itself: nobody but its owner and the roles named later may
-- connect; nobody makes objects in its schemas; the users' role may use the schemas.
CREATE OR REPLACE FUNCTION dbo.QX_SecureDatabase()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM dbo.QX_EnsureGroupRole('qx_users');
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    REVOKE ALL ON SCHEMA dbo, branch FROM PUBLIC;
    REVOKE CREATE ON SCHEMA public FROM PUBLIC;
    GRANT USAGE ON SCHEMA dbo, branch TO qx_users;
END $$;

-- Grants a table to the users' role by its kind (every table of a database is granted by
-- this, from the kind's 990_grants.sql):
--   'read'        the screens only read it (catalogues, update records): SELECT
--   'screens'     screens write it directly: SELECT, INSERT, UPDATE, DELETE, and its own
--                 sequences
--   'procedures'  only procedures write it (SECURITY DEFINER, owned by the objects' owner):
--                 SELECT, less the columns in Hidden (hashes); the columns in Written may be
--                 updated by the screens
--   'secret'      only procedures read or write it: nothing
-- Never TRUNCATE, REFERENCES or TRIGGER, never with GRANT OPTION.
CREATE OR REPLACE FUNCTION dbo.QX_GrantTable(Tbl regclass, Kind text, Hidden text[] DEFAULT '{}',
                                             Written text[] DEFAULT '{}')
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    cols text;
    seq  record;
BEGIN
    IF Kind NOT IN ('read', 'screens', 'procedures', 'secret') THEN
        RAISE EXCEPTION 'unknown kind of table: %', Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format('REVOKE ALL ON %s FROM PUBLIC, qx_users', Tbl);
    FOR seq IN SELECT d.objid::regclass AS s FROM pg_depend d JOIN pg_class c ON c.oid = d.objid
               WHERE d.refobjid = Tbl AND d.classid = 'pg_class'::regclass AND c.relkind = 'S' LOOP
        EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM PUBLIC, qx_users', seq.s);
        IF Kind = 'screens' THEN
            EXECUTE format('GRANT USAGE, SELECT ON SEQUENCE %s TO qx_users', seq.s);
        END IF;
    END LOOP;
    IF Kind = 'read' OR (Kind = 'procedures' AND cardinality(Hidden) = 0) THEN
        EXECUTE format('GRANT SELECT ON %s TO qx_users', Tbl);
    ELSIF Kind = 'screens' THEN
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %s TO qx_users', Tbl);
    ELSIF Kind = 'procedures' THEN
        SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO cols
        FROM pg_attribute a
        WHERE a.attrelid = Tbl AND a.attnum > 0 AND NOT a.attisdropped
          AND lower(a.attname) <> ALL (SELECT lower(h) FROM unnest(Hidden) h);
        EXECUTE format('GRANT SELECT (%s) ON %s TO qx_users', cols, Tbl);
    END IF;
    IF Kind = 'procedures' AND cardinality(Written) > 0 THEN
        SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO cols
        FROM pg_attribute a
        WHERE a.attrelid = Tbl AND a.attnum > 0 AND NOT a.attisdropped
          AND lower(a.attname) = ANY (SELECT lower(w) FROM unnest(Written) w);
        EXECUTE format('GRANT UPDATE (%s) ON %s TO qx_users', cols, Tbl);
    END IF;
END $$;

-- Every table of the schemas dbo and branch that a list of (table, kind) pairs does not
-- name gets the kind Otherwise: the grants file names the exceptions and gives the rest
-- their common kind, so that no table is left without its grants.
CREATE OR REPLACE FUNCTION dbo.QX_GrantOtherTables(Named regclass[], Otherwise text)
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT c.oid::regclass AS tbl FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE n.nspname IN ('dbo', 'branch') AND c.relkind IN ('r', 'p', 'v') AND c.oid <> ALL (Named) LOOP
        PERFORM dbo.QX_GrantTable(t.tbl, Otherwise);
    END LOOP;
END $$;
