-- The local update file upd.db (SQLite), made beside the program when it is missing: the
-- program versions the update service offers.
CREATE TABLE IF NOT EXISTS UpdateVer (
    rID           INTEGER,
    VerID         NUMERIC,
    VerName       TEXT,
    Description   TEXT,
    DescUrl       TEXT,
    HaveNewDll    BOOLEAN,
    HaveNewExe    BOOLEAN,
    HaveNewReport BOOLEAN,
    HaveNewScript BOOLEAN,
    ParentID      INTEGER,
    Priority      INTEGER,
    rDate         DATETIME
);
