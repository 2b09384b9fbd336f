-- Fiscal-year database: the rights on its objects, given anew at every update (after every
-- other file of the layer, so that every object is there). The users' logins work through
-- this database's owner role, which dbo.QX_GrantDbAccess gives its rights at their first
-- login (objects made later by the installation login reach it by default privileges).
-- Rights of further roles belong here.

-- Only the installation login makes logins members of the owner role.
REVOKE EXECUTE ON FUNCTION dbo.QX_GrantDbAccess(text) FROM PUBLIC;
-- Not for PUBLIC: the users' logins reach it through the database's owner role.
REVOKE EXECUTE ON FUNCTION dbo.Del_User(text) FROM PUBLIC;
