-- Fiscal-year database: writing the user activity log.

-- N_UserActivity: one UsersActivity row saying that the user (his code as a number) did
-- an activity of kind 1 create, 2 edit, 3 delete or 4 view, with a description and a
-- reference (document number, goods code, report level; a missing reference is stored
-- as an empty text). Date (Solar) and time are the server's. A kind outside 1..4 is
-- refused with an error, so a wrong call never leaves an unreadable row. The log is written
-- by procedures only (it runs as the owner): a user's session records only its own user,
-- active and not deleted (insufficient_privilege otherwise).
CREATE OR REPLACE FUNCTION dbo.N_UserActivity(UserID integer, Ac_Kind integer, Ac_Desc text, Ref_Nu text)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF N_UserActivity.UserID IS NULL THEN
        RAISE EXCEPTION 'N_UserActivity: no user';
    END IF;
    IF NOT (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user) THEN
        PERFORM dbo.RequireActiveUser();
        IF dbo.QX_SessionUserCode() IS DISTINCT FROM N_UserActivity.UserID::text THEN
            RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege',
                MESSAGE = 'N_UserActivity: a session records only its own user''s activity';
        END IF;
    END IF;
    IF N_UserActivity.Ac_Kind IS NULL OR N_UserActivity.Ac_Kind NOT BETWEEN 1 AND 4 THEN
        RAISE EXCEPTION 'N_UserActivity: % is not an activity kind', N_UserActivity.Ac_Kind;
    END IF;
    INSERT INTO dbo.UsersActivity (Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu)
    VALUES (N_UserActivity.UserID::text, N_UserActivity.Ac_Kind, N_UserActivity.Ac_Desc,
            coalesce(N_UserActivity.Ref_Nu, ''));
END $$;
