-- The passwords the program sends to peers, kept by the server: enciphered with the
-- installation's key, whose copy in this database no user reads, and opened one at a time
-- (dbo.OpenSecret) for a user whose group holds a right that sends it.
--
-- The copy of the installation's key (QX_MDB's dbo.InstallationKey). It is put here by the
-- superuser (dbo.QX_KeepInstallationKey, at company creation and at every upgrade of the
-- installation); a backup leaves its row out.
CREATE TABLE dbo.SecretKey (
    Key_Id    smallint NOT NULL DEFAULT 1 CONSTRAINT PK_SecretKey PRIMARY KEY CHECK (Key_Id = 1),
    Key_Bytes bytea    NOT NULL CHECK (octet_length(Key_Bytes) = 32)
);

-- Each column that holds such a password: its table (schema.table, lower case), the column
-- that names its row, and each right that sends it (an access code of dbo.ActionScript).
-- A later column of this sort adds its rows here by a migration of its own.
CREATE TABLE dbo.SecretColumns (
    Tbl     text        NOT NULL CHECK (Tbl = lower(Tbl) AND Tbl ~ '^(dbo|branch)\.\w+$'),
    Col     text        NOT NULL CHECK (Col = lower(Col) AND Col ~ '^\w+$'),
    Row_Col text        NOT NULL CHECK (Row_Col = lower(Row_Col) AND Row_Col ~ '^\w+$'),
    AC_Code varchar(20) NOT NULL CHECK (AC_Code ~ '^[0-9]{1,20}$'),
    CONSTRAINT PK_SecretColumns PRIMARY KEY (Tbl, Col, AC_Code)
);

INSERT INTO dbo.SecretColumns (Tbl, Col, Row_Col, AC_Code) VALUES
    -- The SMS gateway's password: the sender.
    ('dbo.options_sms', 'g_pass', 'r_id', '6302'),
    -- The branch's password at the centre's web service: the branch's exchanges with the
    -- centre (payments, their state, its account, requests, receipts, dispatches, shifts).
    ('branch.br_option', 'brpass', 'rid', '1302'),
    ('branch.br_option', 'brpass', 'rid', '1303'),
    ('branch.br_option', 'brpass', 'rid', '1304'),
    ('branch.br_option', 'brpass', 'rid', '1305'),
    ('branch.br_option', 'brpass', 'rid', '1306'),
    ('branch.br_option', 'brpass', 'rid', '1307'),
    ('branch.br_option', 'brpass', 'rid', '1308'),
    -- A proposed party's password for the app: the conversion that makes his app user, from
    -- the apps' requests or from a branch's.
    ('dbo.guy_draft', 'g_sugpass', 'gd_rid', '970401'),
    ('dbo.guy_draft', 'g_sugpass', 'gd_rid', '202001');

-- The enciphered form is longer than the password. Whether a request carries one is read
-- by the requests' screen, which shows it masked.
ALTER TABLE dbo.Guy_Draft ALTER COLUMN G_SugPass TYPE text;
ALTER TABLE dbo.Guy_Draft ADD COLUMN G_HasSugPass boolean GENERATED ALWAYS AS (coalesce(G_SugPass, '') <> '') STORED;
