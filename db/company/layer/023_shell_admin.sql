-- Fiscal-year database: the administrator account that company creation sets.

-- The server's one-way hash of a password, as the users' rows keep it.
CREATE OR REPLACE FUNCTION dbo._PasswordHash(Pass text)
RETURNS text
LANGUAGE sql AS $$
    SELECT public.crypt(Pass, public.gen_salt('bf', 10))
$$;

-- Gives the first user "5000" (the managers' group "70000") its scrambled login name and
-- the server's one-way hash of its password. Returns 1.
CREATE OR REPLACE FUNCTION dbo.SetFirstUserLogin(UserName text, UserPass text)
RETURNS integer
LANGUAGE sql AS $$
    UPDATE dbo.Users
    SET User_Name = SetFirstUserLogin.UserName, User_Pass = dbo._PasswordHash(SetFirstUserLogin.UserPass),
        Gw_Code = '70000', User_Active = true, User_IsDelete = false
    WHERE User_code = '5000';
    SELECT 1;
$$;
