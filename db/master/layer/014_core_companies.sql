-- QX_MDB: each company's rows are its own users'. A user's login ("qxu_<key>_<code>",
-- db/company/layer/012_core_roles.sql) belongs to the company whose database name has the
-- key <key>; row-level security lets it read and write only that company's rows of the
-- company-scoped tables (RepGroup, RepItem, Co_Options, Co_POptions, PHeader, Active_Year);
-- another company's rows are not there for it (an update or delete of them changes
-- nothing, an insert for it is refused). The installation logins read the active company
-- and years (the login dialog's list), as before; the owner and the superuser see every
-- row. The companies and years themselves stay readable by every login: the login dialog
-- lists them.

-- The company of the session's user's login (the company one of whose databases, its own
-- or a year's, has the login's key): NULL for any other login.
CREATE OR REPLACE FUNCTION dbo.QX_SessionCompanyId()
RETURNS integer
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT min(x.Co_Id)
    FROM (SELECT c.Co_Id, c.Co_DbName AS db FROM dbo.Company c
          UNION ALL SELECT y.Co_Id, y.Year_DbNAme FROM dbo.Years y) x
    WHERE session_user ~ '^qxu_.+_[0-9]{1,10}$' AND coalesce(x.db, '') <> ''
      AND dbo.QX_CompanyKeyOf(x.db) = substring(session_user FROM '^qxu_(.+)_[0-9]{1,10}$')
$$;

-- The active company (the one row), written after a user's login: only his own company
-- (the superuser, on the server computer, any).
CREATE OR REPLACE FUNCTION dbo.Set_ActiveCompany(Co_Id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF NOT (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user)
       AND dbo.QX_SessionCompanyId() IS DISTINCT FROM Set_ActiveCompany.Co_Id THEN
        RAISE EXCEPTION 'only a user of a company makes it the active one' USING ERRCODE = 'insufficient_privilege';
    END IF;
    DELETE FROM dbo.Active_Co;
    INSERT INTO dbo.Active_Co (Co_Id) VALUES (Set_ActiveCompany.Co_Id);
    RETURN Set_ActiveCompany.Co_Id;
END $$;

DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('dbo.repgroup', 'co_id'), ('dbo.repitem', 'co_id'), ('dbo.co_options', 'co_id'),
                                   ('dbo.co_poptions', 'co_id'), ('dbo.pheader', 'co_id'),
                                   ('dbo.active_year', 'co_id')) v (tbl, col) LOOP
        EXECUTE format('DROP POLICY IF EXISTS QX_OwnCompany ON %s', t.tbl);
        EXECUTE format('CREATE POLICY QX_OwnCompany ON %s FOR ALL TO qx_users USING (%I = dbo.QX_SessionCompanyId()) '
                       'WITH CHECK (%I = dbo.QX_SessionCompanyId())', t.tbl, t.col, t.col);
    END LOOP;
    FOR t IN SELECT * FROM (VALUES ('dbo.active_year'), ('dbo.active_co')) v (tbl) LOOP
        EXECUTE format('DROP POLICY IF EXISTS QX_EntryReads ON %s', t.tbl);
        EXECUTE format('CREATE POLICY QX_EntryReads ON %s FOR SELECT TO qx_entry USING (true)', t.tbl);
    END LOOP;
    DROP POLICY IF EXISTS QX_UsersRead ON dbo.Active_Co;
    CREATE POLICY QX_UsersRead ON dbo.Active_Co FOR SELECT TO qx_users USING (true);
END $$;
