-- QX_MDB: the installation's key for the passwords the program stores in the companies'
-- databases to send to peers later (dbo.InstallationKey, which no user reads). No session
-- is handed the key: the superuser copies it into each company and year database
-- (db::KeepInstallationKey), whose server enciphers and opens those passwords itself
-- (dbo.SealSecret, dbo.OpenSecret there). The function that once handed it to a right's
-- holders is gone.
DROP FUNCTION IF EXISTS dbo.QX_SecretKey(text);
