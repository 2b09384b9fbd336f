-- QX_MDB: the installation's business kind (0 to 12, the trade the program serves), held by
-- the server for every workstation; NULL until the first upgrade or build takes the value of
-- the workstation that runs it. The companies' databases keep a copy (InstallationOptions).
ALTER TABLE dbo.Options ADD COLUMN BusinessKind smallint CHECK (BusinessKind BETWEEN 0 AND 12);
