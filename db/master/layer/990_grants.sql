-- QX_MDB: the rights on its objects, given anew at every update (after every other file of
-- the layer). The kinds of tables and the rule of the house are those of
-- db/company/layer/990_grants.sql (dbo.QX_GrantTable). Every user of every company may
-- connect here (his master connection after the login): he reads the companies, years and
-- options, and writes only what his screens write: the report catalogue, the active
-- company and year, the company's options and letterheads.

SELECT dbo.QX_SecureMasterDatabase();

SELECT dbo.QX_GrantTable('dbo.RepGroup', 'screens');
SELECT dbo.QX_GrantTable('dbo.RepItem', 'screens');
SELECT dbo.QX_GrantTable('dbo.Active_Co', 'screens');
SELECT dbo.QX_GrantTable('dbo.Active_Year', 'screens');
SELECT dbo.QX_GrantTable('dbo.Co_Options', 'screens');
SELECT dbo.QX_GrantTable('dbo.Co_POptions', 'screens');
SELECT dbo.QX_GrantTable('dbo.PHeader', 'screens');
-- The installation's key: dbo.QX_SecretKey alone reads it.
SELECT dbo.QX_GrantTable('dbo.InstallationKey', 'secret');
-- The companies and years (company and year creation write them through the owner), the
-- program's components and the update records.
SELECT dbo.QX_GrantOtherTables(ARRAY['dbo.RepGroup', 'dbo.RepItem', 'dbo.Active_Co', 'dbo.Active_Year',
                                     'dbo.Co_Options', 'dbo.Co_POptions', 'dbo.PHeader', 'dbo.InstallationKey']::regclass[],
                            'read');

-- Only the installation's owner: ending sessions, registering a company, the rights.
REVOKE EXECUTE ON FUNCTION dbo.usp_KillUsers(text, integer) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.RegisterNewCompany(text, text, text, text, boolean, text, text, text, text, text, text,
                                                  text, text, text, text, boolean, boolean, boolean, boolean, text,
                                                  text, text, bytea, integer, timestamp, timestamp, text) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.QX_SecureDatabase() FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.QX_SecureMasterDatabase() FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.QX_EnsureGroupRole(text) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.QX_GrantTable(regclass, text, text[], text[]) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.QX_GrantOtherTables(regclass[], text) FROM PUBLIC;
