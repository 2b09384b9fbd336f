-- The session whose window holds a temporary invoice or money document: the server
-- process of the connection that made it or took it up (as TmpPrintLabel.L_Session), NULL
-- once a window keeps it for later. A document counts as held while that process lives;
-- the unfinished-documents chooser lists and deletes only the others. Rows made before
-- this change are held by nobody.
ALTER TABLE dbo.TmpHFactor ADD COLUMN TmpH_Session integer;
ALTER TABLE dbo.TmpHFactor ALTER COLUMN TmpH_Session SET DEFAULT pg_backend_pid();
ALTER TABLE dbo.TmpHVajh ADD COLUMN Vajh_Session integer;
ALTER TABLE dbo.TmpHVajh ALTER COLUMN Vajh_Session SET DEFAULT pg_backend_pid();
