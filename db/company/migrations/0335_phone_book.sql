-- Fiscal-year database: the phone book's whole contact (the second telephone, fax, site,
-- mail, the workplace and home, the job group and title, the note), which the party list
-- copies its parties into.

ALTER TABLE dbo.Telephone
    ALTER COLUMN Name TYPE varchar(62),
    ADD COLUMN Tel_2       varchar(15),
    ADD COLUMN Fax         varchar(15),
    ADD COLUMN Site        varchar(50),
    ADD COLUMN Mail        varchar(50),
    ADD COLUMN Company     varchar(62),
    ADD COLUMN Title       varchar(50),
    ADD COLUMN Job_Title   varchar(100),
    ADD COLUMN Tel_Comany  varchar(15),
    ADD COLUMN Company_Add varchar(220),
    ADD COLUMN Tel_Home    varchar(15),
    ADD COLUMN Home_Add    varchar(220),
    ADD COLUMN Note        varchar(245);
CREATE INDEX IX_Telephone_Guys ON dbo.Telephone (Guys_Code);
