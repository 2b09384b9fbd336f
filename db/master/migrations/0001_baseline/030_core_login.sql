-- QX_MDB: the users' own server logins.
--
-- Every user of a company logs in to the database server under a login of his own, named by
-- his user code (digits, so the same in any letter case). Its password is never typed by
-- anybody: it is HMAC-SHA256 of the user code keyed with the installation's secret, in
-- lower-case hexadecimal. The secret is made when QX_MDB is built and only the installation
-- login (the owner of this database) can read it; so nobody can derive a user's server
-- password from his code, and the program, connected as the installation login, builds the
-- same password as the function that creates the login.

-- The installation's secret: one row, never readable by anybody but the owner.
CREATE TABLE dbo.LoginSecret (
    Id     integer NOT NULL DEFAULT 1 CONSTRAINT PK_LoginSecret PRIMARY KEY CHECK (Id = 1),
    Secret bytea NOT NULL CHECK (length(Secret) >= 32)
);
INSERT INTO dbo.LoginSecret (Secret) VALUES (public.gen_random_bytes(32));
