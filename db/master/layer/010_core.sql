-- QX_MDB: ending the sessions on a database.

-- Ends the sessions of the program's logins on a company's database: all of them (but the
-- caller's own) when SelectedSpId is null, otherwise that one session. Returns 1. It runs
-- as qx_security (which may end sessions) and only for a user of that database's own
-- company, or the superuser: anyone else is refused with insufficient_privilege. Sessions
-- of other roles (the superuser's, the server's own) are never ended.
CREATE OR REPLACE FUNCTION dbo.usp_KillUsers(dbname text, SelectedSpId integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    db text := lower(btrim(coalesce(usp_KillUsers.dbname, '')));
    prefix text := 'qxu_' || dbo.QX_CompanyKeyOf(db) || '_';
    grp text := 'qxc_' || dbo.QX_CompanyKeyOf(db);
    allowed boolean := (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user);
BEGIN
    IF NOT allowed AND left(session_user, length(prefix)) = prefix
       AND substr(session_user, length(prefix) + 1) ~ '^[0-9]{1,10}$'
       AND EXISTS (SELECT 1 FROM pg_roles g WHERE g.rolname = grp) THEN
        allowed := pg_has_role(session_user, grp, 'MEMBER');
    END IF;
    IF NOT allowed THEN
        RAISE EXCEPTION 'only a user of its company may end the sessions on database %', db
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM pg_terminate_backend(a.pid)
    FROM pg_stat_activity a
    JOIN pg_roles r ON r.oid = a.usesysid
    WHERE a.datname = db
      AND a.pid <> pg_backend_pid()
      AND NOT r.rolsuper
      AND pg_has_role(r.oid, 'qx_logins', 'MEMBER')
      AND (usp_KillUsers.SelectedSpId IS NULL OR a.pid = usp_KillUsers.SelectedSpId);
    RETURN 1;
END $$;
