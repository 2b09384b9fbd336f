-- QX_MDB: the installation's key for the secrets the program stores in the companies'
-- databases to send to peers later (dbo.InstallationKey, which no user reads).
--
-- The key is handed only to a session whose login is a user's own login ("qxu_<company>_
-- <code>": LOGIN, in qx_logins, with no other attribute) and a direct member of the role
-- "qxr_<Ac_Code>". His company's login function makes him one exactly when his group
-- holds the access code Ac_Code and that right uses a stored secret (dbo.SecretRights of
-- the company's databases, dbo.QX_SyncSecretRoles). Everybody else, the installation
-- login among them, is refused with insufficient_privilege.
CREATE OR REPLACE FUNCTION dbo.QX_SecretKey(Ac_Code text)
RETURNS bytea
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    k bytea;
BEGIN
    IF coalesce(QX_SecretKey.Ac_Code, '') !~ '^[0-9]{1,20}$'
       OR NOT EXISTS (
           SELECT 1 FROM pg_roles u
           JOIN pg_auth_members m ON m.member = u.oid
           JOIN pg_roles r ON r.oid = m.roleid
           WHERE u.rolname = session_user AND r.rolname = 'qxr_' || QX_SecretKey.Ac_Code
             AND u.rolname ~ '^qxu_[0-9a-z_]+_[0-9]{1,10}$' AND u.rolcanlogin
             AND NOT (u.rolsuper OR u.rolcreaterole OR u.rolcreatedb OR u.rolreplication OR u.rolbypassrls)
             AND EXISTS (SELECT 1 FROM pg_auth_members l JOIN pg_roles lr ON lr.oid = l.roleid
                         WHERE l.member = u.oid AND lr.rolname = 'qx_logins')) THEN
        RAISE EXCEPTION USING
            ERRCODE = 'insufficient_privilege',
            MESSAGE = 'کاربر محترم ، شما اختيار استفاده از رمزهای ذخیره شده را نداريد',
            DETAIL = format('The session''s login holds no right %s that uses a stored secret.', QX_SecretKey.Ac_Code);
    END IF;
    SELECT i.Key_Bytes INTO k FROM dbo.InstallationKey i WHERE i.Key_Id = 1;
    RETURN k;
END $$;
