-- QX_MDB: the users' server logins are no longer derived from an installation secret; each
-- user's login gets a new password from the login function of his company's database, and
-- only after his own password was checked. The secret goes, and the old logins (named by
-- the bare user code, with a password derived from it) can no longer log in.

DROP FUNCTION IF EXISTS dbo._AddQXUserLogin(integer, text);
DROP FUNCTION IF EXISTS dbo.QX_UserLoginPassword(text);
DROP TABLE dbo.LoginSecret;

DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT rolname FROM pg_roles WHERE rolname ~ '^[0-9]{1,10}$' AND rolcanlogin AND NOT rolsuper LOOP
        EXECUTE format('ALTER ROLE %I WITH NOLOGIN PASSWORD NULL', r.rolname);
    END LOOP;
END $$;
