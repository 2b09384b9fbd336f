-- QX_MDB: the kind every table of the database is granted by (dbo.QX_GrantTable records it at each
-- update, db/common/layer/010_grants.sql): read, screens, procedures or secret; Named is
-- false for a table its grants file did not name, which gets the default kind (read), and
-- Rights holds the rights one of which a screens table's writer must hold.
CREATE TABLE dbo.QX_TableKind (
    Tbl    text    CONSTRAINT PK_QX_TableKind PRIMARY KEY,
    Kind   text    NOT NULL CONSTRAINT CK_QX_TableKind_Kind CHECK (Kind IN ('read', 'screens', 'procedures', 'secret')),
    Named  boolean NOT NULL,
    Rights text[]  NOT NULL DEFAULT '{}'
);
