-- QX_MDB: the rights on its objects, given anew at every update (after every other file of
-- the layer). The kinds of tables and the rule of the house are those of
-- db/company/layer/990_grants.sql (dbo.QX_GrantTable). Every user of every company may
-- connect here (his master connection after the login): he reads the companies, years and
-- options, and writes only what his screens write, of his own company alone: the report
-- catalogue, the active year, the company's options and letterheads; the active company
-- through dbo.Set_ActiveCompany.

-- Everything here belongs to qx_owner; ending sessions to qx_security.
SELECT dbo.QX_TakeOwnership(ARRAY['dbo.usp_KillUsers(text, integer)']::regprocedure[]);
SELECT dbo.QX_SecureMasterDatabase();
SELECT dbo.QX_ForgetTableKinds();

-- The company-scoped tables: a user's login sees and writes only his own company's rows
-- (row-level security, 014_core_companies.sql). The active company is written by
-- dbo.Set_ActiveCompany alone.
SELECT dbo.QX_GrantTable('dbo.RepGroup', 'screens');
SELECT dbo.QX_GrantTable('dbo.RepItem', 'screens');
SELECT dbo.QX_GrantTable('dbo.Active_Co', 'read');
SELECT dbo.QX_GrantTable('dbo.Active_Year', 'screens');
SELECT dbo.QX_GrantTable('dbo.Co_Options', 'screens');
SELECT dbo.QX_GrantTable('dbo.Co_POptions', 'screens');
SELECT dbo.QX_GrantTable('dbo.PHeader', 'screens');
-- The installation's key: only the owner and the superuser read it (db::KeepInstallationKey).
SELECT dbo.QX_GrantTable('dbo.InstallationKey', 'secret');
-- The companies and years (company and year creation write them through the owner), the
-- program's components, the options and the update records; the table of kinds. Every
-- table names its kind (one left out gets "read", and a test fails for it).
SELECT dbo.QX_GrantTable(t, 'read') FROM unnest(ARRAY['dbo.Company', 'dbo.Years', 'dbo.Co_Component', 'dbo.Options',
    'dbo.UpdH', 'dbo.UpdD', 'dbo.QX_TableKind']::regclass[]) t;
SELECT dbo.QX_GrantUnnamedTables();

-- The installation logins, before a user is known: the companies and years the login
-- dialog lists and the start-up loads (name, database, logo, telephone, financial
-- manager; the years whole), the active company and year, and the update level and the
-- tax and payment-link services' addresses the start-up reads. Nothing else.
GRANT SELECT (Co_Id, Co_Name, Co_DbName, Co_Logo, Co_Tel1, Co_ModirMali) ON dbo.Company TO qx_entry;
GRANT SELECT ON dbo.Years, dbo.Active_Co, dbo.Active_Year, dbo.UpdH, dbo.UpdD TO qx_entry;
GRANT SELECT (AppVer, CurVerID, CurrPatchID, VoskTaxServiceURL, VoskTaxServicePort, PayLinkServiceURL) ON dbo.Options TO qx_entry;
-- The installation's business kind, which the start-up reads.
GRANT SELECT (BusinessKind) ON dbo.Options TO qx_entry;
GRANT SELECT (IsBranchInApp) ON dbo.Co_Component TO qx_entry;

-- Only the owner (company creation, as the superuser): registering a company, the rights.
SELECT dbo.QX_GrantRoutines(
    ARRAY['dbo.RegisterNewCompany(text, text, text, text, boolean, text, text, text, text, text, text, text, text, text, '
          'text, boolean, boolean, boolean, boolean, text, text, text, bytea, integer, timestamp, timestamp, text)',
          'dbo.QX_SecureMasterDatabase()',
          -- Ending sessions: a year database's dbo.usp_KillUsers (the managers' right) does it.
          'dbo.usp_KillUsers(text, integer)',
          -- The installation's business kind: the superuser sets it.
          'dbo.QX_SetBusinessKind(integer)']::regprocedure[],
    '{}');
