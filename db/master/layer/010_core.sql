-- QX_MDB: ending the sessions on a database.

-- Ends the sessions on a database: all of them (but the caller's own and a superuser's)
-- when SelectedSpId is null, otherwise that one session. Returns 1.
CREATE OR REPLACE FUNCTION dbo.usp_KillUsers(dbname text, SelectedSpId integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_terminate_backend(a.pid)
    FROM pg_stat_activity a
    JOIN pg_roles r ON r.oid = a.usesysid
    WHERE a.datname = lower(usp_KillUsers.dbname)
      AND a.pid <> pg_backend_pid()
      AND NOT r.rolsuper
      AND (usp_KillUsers.SelectedSpId IS NULL OR a.pid = usp_KillUsers.SelectedSpId);
    RETURN 1;
END $$;
