-- Fiscal-year database: its objects belong to the role qx_owner, which nobody logs in as.
-- The installation login that made and owned the database in the earlier releases hands
-- it over, with everything it owns, and keeps only what a workstation needs
-- (db/common/layer/010_grants.sql). The role helper of those releases goes: company groups
-- and the users' logins are made by the functions of qx_security alone.

SELECT dbo.QX_RetireInstallationOwner();
DROP FUNCTION IF EXISTS dbo.QX_EnsureGroupRole(text);
