-- QX_MDB: the rights on its objects, given anew at every update (after every other file of
-- the layer). The installation login owns the database; nobody else reads the secret or
-- makes and ends sessions and logins. Rights of further roles belong here.

REVOKE ALL ON TABLE dbo.LoginSecret FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.usp_KillUsers(text, integer) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.QX_UserLoginPassword(text) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo._AddQXUserLogin(integer, text) FROM PUBLIC;
