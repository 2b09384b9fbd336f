-- Fiscal-year database: the rights that use a secret the program stores to send to a peer
-- later (a payment gateway's or a terminal's password; the card and site passwords add
-- their rights here). The installation's key that enciphers those secrets is handed by
-- the server (QX_MDB, dbo.QX_SecretKey) only to a user whose group holds one of these
-- rights: at his login he is made a member of the role "qxr_<code>" of each of them
-- (dbo.QX_SyncSecretRoles). A later issue whose screen sends a stored secret adds the
-- right of that screen's action by a migration of its own.

CREATE TABLE dbo.SecretRights (
    AC_Code  varchar(20) NOT NULL CONSTRAINT PK_SecretRights PRIMARY KEY CHECK (AC_Code ~ '^[0-9]{1,20}$'),
    Used_For text        NOT NULL
);

INSERT INTO dbo.SecretRights (AC_Code, Used_For) VALUES
    ('201101', 'the gateway and terminal pages of the shared dialog, opened for a new bank account'),
    ('201102', 'the gateway and terminal pages of the shared dialog, opened for a changed bank account');
