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

-- The year database's copies of the company's options kept in QX_MDB (which a year
-- database cannot read), written by the program when it connects and when the company's
-- options are saved: the own-voucher switch and the three costing options (an empty text
-- is NULL). Options is written by procedures only: these run as the owner, for an active
-- user's session (the options themselves are his company's, which he writes there).
CREATE OR REPLACE FUNCTION dbo.Set_OwnVoucherOption(Value boolean)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireActiveUser();
    UPDATE dbo.Options o SET SaveEachActionAtSelfSanad = Set_OwnVoucherOption.Value
    WHERE o.rowID = 1 AND o.SaveEachActionAtSelfSanad IS DISTINCT FROM Set_OwnVoucherOption.Value;
END $$;

CREATE OR REPLACE FUNCTION dbo.Set_CostingOptions(Kind text, Base text, Zero text)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    k text := NULLIF(Set_CostingOptions.Kind, '');
    b text := NULLIF(Set_CostingOptions.Base, '');
    z text := NULLIF(Set_CostingOptions.Zero, '');
BEGIN
    PERFORM dbo.RequireActiveUser();
    UPDATE dbo.Options o SET Arzesh_Kind = k, BaseOfCalcKalaArzesh = b, CalcCostOnZeroKala = z
    WHERE o.rowID = 1 AND (o.Arzesh_Kind, o.BaseOfCalcKalaArzesh, o.CalcCostOnZeroKala) IS DISTINCT FROM (k, b, z);
END $$;
