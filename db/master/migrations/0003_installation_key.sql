-- QX_MDB: the installation's key for the secrets the program stores in the companies'
-- databases to send to peers later (gateway, terminal, card and site passwords). One key
-- for every workstation of the installation, kept here and not in any workstation's
-- settings, so that each workstation reads what another stored and a lost settings file
-- loses nothing. Nobody reads the table but its owner; dbo.QX_SecretKey hands the key out.

CREATE TABLE dbo.InstallationKey (
    Key_Id    smallint NOT NULL DEFAULT 1 CONSTRAINT PK_InstallationKey PRIMARY KEY CHECK (Key_Id = 1),
    Key_Bytes bytea    NOT NULL CHECK (length(Key_Bytes) = 32)
);

INSERT INTO dbo.InstallationKey (Key_Bytes) VALUES (public.gen_random_bytes(32));
