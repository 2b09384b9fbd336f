-- Fiscal-year database: the server's check of the calling user's right, as the writing
-- procedures call it (PERFORM dbo.RequireRight('<access code>') first of all).
--
-- A stand-in until the rights helper of the users' logins takes its place: a session of a
-- user of this company (dbo.QX_SessionUserCode) must belong to a group that holds the
-- access code, or the call is refused with insufficient_privilege; any other session (the
-- database's owner, the installation login) passes.
CREATE OR REPLACE FUNCTION dbo.RequireRight(code text)
RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    usr text := dbo.QX_SessionUserCode();
BEGIN
    IF usr IS NULL THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Users u JOIN dbo.Group_Access g ON g.GW_Code = u.Gw_Code
                   WHERE btrim(u.User_code) = usr AND NOT u.User_IsDelete AND g.AC_Code = RequireRight.code) THEN
        RAISE EXCEPTION 'the user % does not hold the right %', usr, RequireRight.code
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
