-- The rights check looks the user up at every call (dbo.RequireAnyRight,
-- 013_core_rights.sql): the key its transaction record was signed with is not needed.
DROP TABLE IF EXISTS dbo.QX_RightsKey;
