-- QX_MDB: the rights on the database itself. Every user of every company may connect (his
-- master connection after the login), and so may the installation logins (the login
-- dialog's lists). Run by the database's owner: the runner's grants, and after a copy of
-- the database is made.
CREATE OR REPLACE FUNCTION dbo.QX_SecureMasterDatabase()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.QX_SecureDatabase();
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO qx_users', current_database());
END $$;
