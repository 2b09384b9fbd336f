-- Who owns what, and the rights of the program's logins, the same in every database.
--
-- Roles (made by the bootstrap of the installation, platform/localserver):
--   qx_owner     NOLOGIN: owns every database of the program (QX_MDB, every company and
--                fiscal-year database, the templates) and every object in them. Nobody logs
--                in as it and nobody is a member of it: builds, upgrades and company creation
--                run as the cluster's superuser, on the server computer.
--   qx_security  NOLOGIN, CREATEROLE, a member of pg_signal_backend: owns the few functions
--                that make or change logins and end sessions. EXECUTE on them is the owner's
--                alone (they are reached only through the owner's functions: the login,
--                Del_User) or they check who calls them (usp_KillUsers); each names only
--                roles of the database's own company. They call no function of the owner.
--   qx_entry     the installation logins, the one every workstation keeps in its INI: they
--                may connect to the program's databases (not the templates), read the
--                companies and years the login dialog lists and the update levels, and call
--                the login's functions (company/layer/990_grants.sql); nothing else
--   qx_logins    every login of the program; a network server admits no other
--   qx_users     the users' rights on the objects of every database (the grants below);
--                each company's group is a member of it
--   qxc_<key>    a company's group (NOLOGIN): CONNECT on that company's databases only
--   qxu_<key>_<code>  a user's own login: a member of qx_logins and of his company's group,
--                nothing else (company/layer/012_core_roles.sql makes it at his login)
-- PUBLIC may neither connect nor make temporary tables, uses no schema and runs no function
-- of the program.

-- The company key of a database name: the name without its "_<year>" (its MD5's first 24
-- digits when long). Owned by qx_security, so that the functions that name roles by it rely
-- on nothing the owner could change.
-- (plpgsql: every right checked asks for it, and an SQL function with settings of its own
-- is planned again at each call.)
CREATE OR REPLACE FUNCTION dbo.QX_CompanyKeyOf(DbName text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    k text := regexp_replace(lower(DbName), '_[0-9]{4}$', '');
BEGIN
    RETURN CASE WHEN length(k) <= 40 THEN k ELSE left(md5(k), 24) END;
END $$;

-- Every database, schema and object of the program belongs to qx_owner; the functions in
-- Security (and QX_CompanyKeyOf) to qx_security. Run by the superuser at every build and
-- upgrade (990_grants.sql), so that what a migration or the layer made is the owner's too.
CREATE OR REPLACE FUNCTION dbo.QX_TakeOwnership(Security regprocedure[])
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    o record;
    keep regprocedure[] := Security || 'dbo.qx_companykeyof(text)'::regprocedure;
    want text;
BEGIN
    IF (SELECT d.datdba FROM pg_database d WHERE d.datname = current_database()) <> 'qx_owner'::regrole THEN
        EXECUTE format('ALTER DATABASE %I OWNER TO qx_owner', current_database());
    END IF;
    FOR o IN SELECT n.nspname FROM pg_namespace n
             WHERE n.nspname IN ('dbo', 'branch') AND n.nspowner <> 'qx_owner'::regrole LOOP
        EXECUTE format('ALTER SCHEMA %I OWNER TO qx_owner', o.nspname);
    END LOOP;
    -- Tables take their indexes and their columns' sequences with them.
    FOR o IN SELECT c.oid::regclass AS obj,
                    CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE'
                                   WHEN 'f' THEN 'FOREIGN TABLE' ELSE 'TABLE' END AS kind
             FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE n.nspname IN ('dbo', 'branch') AND c.relowner <> 'qx_owner'::regrole
               AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
               AND NOT (c.relkind = 'S' AND EXISTS (SELECT 1 FROM pg_depend d
                                                    WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid
                                                      AND d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i'))) LOOP
        EXECUTE format('ALTER %s %s OWNER TO qx_owner', o.kind, o.obj);
    END LOOP;
    -- Domains, enumerations, ranges and free composite types (array types follow theirs).
    FOR o IN SELECT t.oid::regtype AS typ, CASE t.typtype WHEN 'd' THEN 'DOMAIN' ELSE 'TYPE' END AS kind
             FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
             WHERE n.nspname IN ('dbo', 'branch') AND t.typowner <> 'qx_owner'::regrole
               AND (t.typtype IN ('d', 'e', 'r')
                    OR (t.typtype = 'c' AND (SELECT c.relkind FROM pg_class c WHERE c.oid = t.typrelid) = 'c')) LOOP
        EXECUTE format('ALTER %s %s OWNER TO qx_owner', o.kind, o.typ);
    END LOOP;
    FOR o IN SELECT p.oid::regprocedure AS fn, p.proowner FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             WHERE n.nspname IN ('dbo', 'branch') LOOP
        want := CASE WHEN o.fn = ANY (keep) THEN 'qx_security' ELSE 'qx_owner' END;
        IF o.proowner <> want::regrole THEN
            EXECUTE format('ALTER ROUTINE %s OWNER TO %I', o.fn, want);
        END IF;
    END LOOP;
END $$;

-- A database the installation login made and owned (the program's earlier releases) goes to
-- qx_owner with everything that login owns, and the login keeps only what a workstation
-- needs: it can no longer create databases or roles nor end sessions, nor connect to the
-- server's own database. Only a login of the program is so treated (a member of qx_logins
-- or qx_entry, never a superuser). Run by the upgrade's migrations.
CREATE OR REPLACE FUNCTION dbo.QX_RetireInstallationOwner()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    former pg_roles;
BEGIN
    SELECT r.* INTO former FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba WHERE d.datname = current_database();
    IF NOT FOUND OR former.rolsuper OR former.rolname = 'qx_owner'
       OR NOT (pg_has_role(former.oid, 'qx_logins', 'MEMBER') OR pg_has_role(former.oid, 'qx_entry', 'MEMBER')) THEN
        RETURN;
    END IF;
    EXECUTE format('REASSIGN OWNED BY %I TO qx_owner', former.rolname);
    EXECUTE format('ALTER ROLE %I WITH NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS', former.rolname);
    IF EXISTS (SELECT 1 FROM pg_auth_members a WHERE a.member = former.oid AND a.roleid = 'pg_signal_backend'::regrole) THEN
        EXECUTE format('REVOKE pg_signal_backend FROM %I', former.rolname);
    END IF;
    EXECUTE format('REVOKE ALL ON DATABASE postgres FROM %I', former.rolname);
    EXECUTE format('GRANT qx_logins, qx_entry TO %I', former.rolname);
END $$;

-- The rights on this database itself: nobody but its owner and the roles named later may
-- connect; nobody makes objects in its schemas; the users' role may use the schemas, the
-- installation logins may connect and use dbo (for the login's functions), and qx_security
-- may use dbo (its functions call one another there).
CREATE OR REPLACE FUNCTION dbo.QX_SecureDatabase()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    REVOKE ALL ON SCHEMA dbo, branch FROM PUBLIC;
    REVOKE CREATE ON SCHEMA public FROM PUBLIC;
    GRANT USAGE ON SCHEMA dbo, branch TO qx_users;
    GRANT USAGE ON SCHEMA dbo TO qx_entry, qx_security;
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO qx_entry', current_database());
END $$;

-- Grants a table to the users' role by its kind (every table of a database is granted by
-- this, from the kind's 990_grants.sql; db/company/layer/README.md holds the table of kinds):
--   'read'        the screens only read it (catalogues, update records, what the runner
--                 or the owner's procedures write): SELECT
--   'screens'     screens write it directly: SELECT, INSERT and UPDATE (of the columns in
--                 Written when it names any), DELETE, and its own sequences; a statement
--                 that writes it needs one of Rights (the trigger TS_QX_ScreenRight: the
--                 company layer's dbo.TS_CostCentre_Edit, which asks dbo.RequireAnyRight
--                 unless the statement runs inside a procedure of the owner)
--   'procedures'  only procedures write it (SECURITY DEFINER, owned by the objects' owner):
--                 SELECT, less the columns in Hidden (hashes); the columns in Written may be
--                 updated by the screens, asking for one of Rights when it names any (or
--                 a trigger of the table's own asks for the right)
--   'secret'      only procedures read or write it: nothing
-- Never TRUNCATE, REFERENCES or TRIGGER, never with GRANT OPTION. The installation logins
-- get nothing here; the few columns they read are granted by name after the kinds. The
-- kind is recorded in dbo.QX_TableKind, from which dbo.QX_GrantUnnamedTables finds the
-- tables nobody named.
DROP FUNCTION IF EXISTS dbo.QX_GrantTable(regclass, text, text[], text[]);
DROP FUNCTION IF EXISTS dbo.QX_GrantOtherTables(regclass[], text);
CREATE OR REPLACE FUNCTION dbo.QX_GrantTable(Tbl regclass, Kind text, Hidden text[] DEFAULT '{}',
                                             Written text[] DEFAULT '{}', Rights text[] DEFAULT '{}',
                                             Named boolean DEFAULT true)
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    cols text;
    seq  record;
    rel  text := (SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                  WHERE c.oid = Tbl);
    isTable boolean := (SELECT c.relkind IN ('r', 'p') FROM pg_class c WHERE c.oid = Tbl);
BEGIN
    IF Kind NOT IN ('read', 'screens', 'procedures', 'secret') THEN
        RAISE EXCEPTION 'unknown kind of table: %', Kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format('REVOKE ALL ON %s FROM PUBLIC, qx_users, qx_entry', Tbl);
    FOR seq IN SELECT d.objid::regclass AS s FROM pg_depend d JOIN pg_class c ON c.oid = d.objid
               WHERE d.refobjid = Tbl AND d.classid = 'pg_class'::regclass AND c.relkind = 'S' LOOP
        EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM PUBLIC, qx_users, qx_entry', seq.s);
        IF Kind = 'screens' THEN
            EXECUTE format('GRANT USAGE, SELECT ON SEQUENCE %s TO qx_users', seq.s);
        END IF;
    END LOOP;
    -- The columns that hold a password for a peer (a company database's dbo.SecretColumns)
    -- are hidden whatever the table's kind, but for those whose stored text stays in their
    -- table's whole-row reads (Readable): dbo.OpenSecret opens them.
    IF to_regclass('dbo.secretcolumns') IS NOT NULL THEN
        EXECUTE 'SELECT coalesce(array_agg(s.Col), ''{}'') FROM (SELECT DISTINCT Col FROM dbo.SecretColumns '
                'WHERE Tbl = $1 AND NOT Readable) s'
            INTO cols USING lower(rel);
        Hidden := Hidden || cols::text[];
    END IF;
    IF Kind IN ('read', 'procedures', 'screens') AND cardinality(Hidden) = 0 THEN
        EXECUTE format('GRANT SELECT ON %s TO qx_users', Tbl);
    ELSIF Kind IN ('read', 'procedures', 'screens') THEN
        SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO cols
        FROM pg_attribute a
        WHERE a.attrelid = Tbl AND a.attnum > 0 AND NOT a.attisdropped
          AND lower(a.attname) <> ALL (SELECT lower(h) FROM unnest(Hidden) h);
        EXECUTE format('GRANT SELECT (%s) ON %s TO qx_users', cols, Tbl);
    END IF;
    IF cardinality(Written) > 0 THEN
        SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO cols
        FROM pg_attribute a
        WHERE a.attrelid = Tbl AND a.attnum > 0 AND NOT a.attisdropped
          AND lower(a.attname) = ANY (SELECT lower(w) FROM unnest(Written) w);
        IF cols IS NULL OR (SELECT count(*) FROM unnest(Written)) <> (SELECT count(*) FROM unnest(string_to_array(cols, ', '))) THEN
            RAISE EXCEPTION 'a written column of % is not one of its columns: %', Tbl, Written USING ERRCODE = 'undefined_column';
        END IF;
    END IF;
    IF Kind = 'screens' THEN
        IF cardinality(Written) > 0 THEN
            EXECUTE format('GRANT INSERT (%s), UPDATE (%s), DELETE ON %s TO qx_users', cols, cols, Tbl);
        ELSE
            EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO qx_users', Tbl);
        END IF;
    ELSIF Kind = 'procedures' AND cardinality(Written) > 0 THEN
        EXECUTE format('GRANT UPDATE (%s) ON %s TO qx_users', cols, Tbl);
    END IF;
    -- The right a screen's write needs: one statement trigger of the table's own (for a
    -- procedures table, on the update of the columns its screens write). A statement the
    -- table's owner runs (inside one of its procedures or their triggers) does not even
    -- call the trigger's function: its condition asks the role, the function asks again.
    -- Made anew at every update, after anything that hands the tables to another owner.
    IF isTable THEN
        EXECUTE format('DROP TRIGGER IF EXISTS TS_QX_ScreenRight ON %s', Tbl);
        IF Kind IN ('screens', 'procedures') AND cardinality(Rights) > 0 THEN
            EXECUTE format('CREATE TRIGGER TS_QX_ScreenRight BEFORE %s ON %s '
                           'FOR EACH STATEMENT WHEN (NOT pg_catalog.pg_has_role(current_user, %s::oid, ''MEMBER'')) '
                           'EXECUTE FUNCTION dbo.TS_CostCentre_Edit(%s)',
                           CASE Kind WHEN 'screens' THEN 'INSERT OR UPDATE OR DELETE' ELSE 'UPDATE' END, Tbl,
                           (SELECT c.relowner FROM pg_class c WHERE c.oid = Tbl),
                           (SELECT string_agg(quote_literal(r), ', ') FROM unnest(Rights) r));
        END IF;
    END IF;
    INSERT INTO dbo.QX_TableKind (Tbl, Kind, Named, Rights)
    VALUES (lower(rel), Kind, QX_GrantTable.Named, CASE WHEN Kind IN ('screens', 'procedures') THEN Rights ELSE '{}' END)
    ON CONFLICT ON CONSTRAINT PK_QX_TableKind DO UPDATE SET Kind = EXCLUDED.Kind, Named = EXCLUDED.Named, Rights = EXCLUDED.Rights;
END $$;

-- The start of a database's grants: the kinds recorded by the previous update are
-- forgotten, so that a table dropped since leaves none behind.
CREATE OR REPLACE FUNCTION dbo.QX_ForgetTableKinds()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    DELETE FROM dbo.QX_TableKind;
END $$;

-- Every table and view of the schemas dbo and branch that no dbo.QX_GrantTable of this
-- update named gets the default kind, read, recorded as not named (a test lists such
-- tables: every table names its kind).
CREATE OR REPLACE FUNCTION dbo.QX_GrantUnnamedTables()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    t record;
BEGIN
    FOR t IN SELECT c.oid::regclass AS tbl FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE n.nspname IN ('dbo', 'branch') AND c.relkind IN ('r', 'p', 'v')
               AND lower(format('%I.%I', n.nspname, c.relname)) NOT IN (SELECT k.Tbl FROM dbo.QX_TableKind k) LOOP
        PERFORM dbo.QX_GrantTable(t.tbl, 'read', Named => false);
    END LOOP;
END $$;

-- EXECUTE on the functions and procedures of dbo and branch: every one for the users' role
-- but those in OwnerOnly (and this file's own, which only the runner calls); the functions
-- of qx_security for the owner, whose functions call them; for the installation logins
-- only those in Entry; for PUBLIC none.
CREATE OR REPLACE FUNCTION dbo.QX_GrantRoutines(OwnerOnly regprocedure[], Entry regprocedure[])
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    f record;
    runner regprocedure[] := ARRAY['dbo.qx_takeownership(regprocedure[])', 'dbo.qx_retireinstallationowner()',
                                   'dbo.qx_securedatabase()', 'dbo.qx_granttable(regclass, text, text[], text[], text[], boolean)',
                                   'dbo.qx_grantunnamedtables()', 'dbo.qx_forgettablekinds()',
                                   'dbo.qx_grantroutines(regprocedure[], regprocedure[])']::regprocedure[];
BEGIN
    REVOKE ALL ON ALL ROUTINES IN SCHEMA dbo, branch FROM PUBLIC, qx_entry;
    GRANT EXECUTE ON ALL ROUTINES IN SCHEMA dbo, branch TO qx_users;
    FOR f IN SELECT p.oid::regprocedure AS fn, p.proowner = 'qx_security'::regrole AS security
             FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname IN ('dbo', 'branch') LOOP
        IF f.fn = ANY (OwnerOnly || runner) THEN
            EXECUTE format('REVOKE ALL ON ROUTINE %s FROM qx_users', f.fn);
        END IF;
        IF f.security THEN
            EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO qx_owner', f.fn);
        END IF;
        IF f.fn = ANY (Entry) THEN
            EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO qx_entry', f.fn);
        END IF;
    END LOOP;
END $$;
