-- The installation's business kind, held by the server: the copy of QX_MDB's
-- (Options.BusinessKind) that this database's readers consult (dbo.SessionList: the users'
-- visibility lists hold except in kinds 0 and 1). One row; only the superuser writes it,
-- through dbo.QX_KeepBusinessKind at each upgrade, company creation and change of the kind.
CREATE TABLE dbo.InstallationOptions (
    Id           smallint PRIMARY KEY DEFAULT 1 CHECK (Id = 1),
    BusinessKind smallint NOT NULL CHECK (BusinessKind BETWEEN 0 AND 12)
);
