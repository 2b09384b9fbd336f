-- Fiscal-year database: the rights on its objects, given anew at every update (after every
-- other file of the layer, so that every object is there).
--
-- A RULE OF THE HOUSE: every table is granted to the users' role qx_users by its kind
-- through dbo.QX_GrantTable (db/common/layer/010_grants.sql), here and nowhere else:
--   read        the screens only read it; nobody writes it but the runner
--   screens     a screen writes it directly (db::Table, INSERT/UPDATE/DELETE statements)
--   procedures  only procedures write it; they are SECURITY DEFINER with their own
--               search_path (below), so that no user may write it around their checks
--   secret      only procedures read or write it (hashes, counters, keys)
-- A new table names its kind here when it is not written by screens (the last line gives
-- every other table the kind "screens"). Functions are EXECUTE for the users' role; the few
-- that only the owner may call, and the ones the installation logins may call before a
-- user is known, are named at the end.

-- Everything here belongs to qx_owner; the functions that make or change roles to
-- qx_security (db/common/layer/010_grants.sql).
SELECT dbo.QX_TakeOwnership(ARRAY['dbo.QX_EnsureCompanyGroup()', 'dbo.QX_CheckedUserLogin(text)',
                                  'dbo.QX_SetUserLogin(text, text)', 'dbo.QX_DisableUserLogin(text)']::regprocedure[]);
SELECT dbo.QX_SecureCompanyDatabase();

-- The users, groups and rights: only through New_User, Edit_User, Del_User, New_Group,
-- Edit_Group, Set_Group_Access, Del_GroupWorks and the login. The users' visibility lists are still
-- written by the visibility screen itself. The hash is read by no user.
SELECT dbo.QX_GrantTable('dbo.Users', 'procedures', '{User_Pass}',
                         '{Vi_Guys,Vi_Kala,Vi_Acc,Vi_Anbar,Vi_Bank,Vi_Sandogh,Vi_Hazineh,Vi_Daramad}');
SELECT dbo.QX_GrantTable('dbo.GroupWorks', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Group_Access', 'procedures');
-- The login's wrong-password counts: the login function alone.
SELECT dbo.QX_GrantTable('dbo.LoginFailures', 'secret');
-- The action catalogue and the update records: written by migrations only.
SELECT dbo.QX_GrantTable('dbo.ActionScript', 'read');
SELECT dbo.QX_GrantTable('dbo.VerUpdH', 'read');
SELECT dbo.QX_GrantTable('dbo.VerUpdD', 'read');
-- Every other table is written by screens.
SELECT dbo.QX_GrantOtherTables(ARRAY['dbo.Users', 'dbo.GroupWorks', 'dbo.Group_Access', 'dbo.LoginFailures',
                                     'dbo.ActionScript', 'dbo.VerUpdH', 'dbo.VerUpdD']::regclass[], 'screens');
-- The installation logins read the update level before a user is known (the company data
-- module's check), and nothing else.
GRANT SELECT ON dbo.VerUpdH, dbo.VerUpdD TO qx_entry;

-- The procedures that write the procedures-only tables run as the objects' owner.
ALTER FUNCTION dbo.New_User(text, text, text, text, text, text, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_User(text, text, text, text, text, text, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Group_Access(text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_GroupWorks(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Group(text, text, text, text, text, timestamp, timestamp, boolean, boolean, boolean, boolean,
                             boolean, boolean, boolean, boolean, boolean, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Group(text, text, text, text, text, timestamp, timestamp, boolean, boolean, boolean, boolean,
                              boolean, boolean, boolean, boolean, boolean, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;

-- Only the owner's functions (and the runner): the first user's account of a new company,
-- the rights of the database and of its users' logins. The installation logins: the
-- login's own functions.
SELECT dbo.QX_GrantRoutines(
    ARRAY['dbo.SetFirstUserLogin(text, text)', 'dbo.QX_SecureCompanyDatabase()', 'dbo.QX_EnsureCompanyGroup()',
          'dbo.QX_CheckedUserLogin(text)', 'dbo.QX_SetUserLogin(text, text)',
          'dbo.QX_DisableUserLogin(text)']::regprocedure[],
    ARRAY['dbo.QX_Login(text, text, text)', 'dbo.QX_FirstRunAccount(text, text)']::regprocedure[]);
