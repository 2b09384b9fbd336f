-- Fiscal-year database: the parties' whole record, their advertising-group memberships,
-- the parties that may get an opening balance in any year, the tax system's provinces and
-- cities, and the personnel columns the counter-party picker shows.

-- Contact, tax and customer-club data. The card and site passwords (G_RFIDPass,
-- LoyaltySitePass) are kept enciphered with the installation's key (core/USecrets), never
-- in clear; LoyaltyScore is written by the club's procedures only.
ALTER TABLE dbo.Guys
    ADD COLUMN Fax            varchar(30),
    ADD COLUMN Postal_Code    varchar(20),
    ADD COLUMN National_Code  varchar(20),
    ADD COLUMN Tax_Code       varchar(20),
    ADD COLUMN Office_Adr     text,
    ADD COLUMN Office_Tel1    varchar(30),
    ADD COLUMN Office_Tel2    varchar(30),
    ADD COLUMN Mail           varchar(100),
    ADD COLUMN Web            varchar(100),
    ADD COLUMN PersonelCode   varchar(6) CONSTRAINT FK_Guys_PersonelCode REFERENCES dbo.Personnel (P_Code),
    ADD COLUMN G_RFIDCode     varchar(50),
    ADD COLUMN G_RFIDPass     text,
    ADD COLUMN LoyaltySitePass text,
    ADD COLUMN LoyaltyScore   numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN G_SMSNumber    varchar(30),
    ADD COLUMN RecommenderID  varchar(5),
    ADD COLUMN Tax_OstanCode  integer,
    ADD COLUMN Tax_CityCode   integer,
    ADD COLUMN Tax_PreTelCode varchar(10),
    ADD COLUMN User_id        varchar(20),
    ADD COLUMN Tarikh         timestamp NOT NULL DEFAULT localtimestamp(0),
    ADD COLUMN G_Ref          varchar(20),
    ADD COLUMN GRef_BrCode    smallint;
CREATE INDEX IX_Guys_RFIDCode ON dbo.Guys (G_RFIDCode);
CREATE INDEX IX_Guys_Mobile ON dbo.Guys (mobile);

-- A party's advertising groups (Guy_Group rows with GG_IsPriceGroup false).
CREATE TABLE dbo.Guy_Group_Member (
    GG_ID    integer    NOT NULL CONSTRAINT FK_Guy_Group_Member_Group REFERENCES dbo.Guy_Group (GG_Id) ON DELETE CASCADE,
    Guy_Code varchar(5) NOT NULL CONSTRAINT FK_Guy_Group_Member_Guys REFERENCES dbo.Guys (Guy_Code) ON DELETE CASCADE,
    CONSTRAINT PK_Guy_Group_Member PRIMARY KEY (GG_ID, Guy_Code)
);
CREATE INDEX IX_Guy_Group_Member_Guy ON dbo.Guy_Group_Member (Guy_Code);

-- Parties that may be given an opening balance in any fiscal year, not only the first.
CREATE TABLE dbo.LinkNewItem (
    G_Code varchar(5) NOT NULL CONSTRAINT PK_LinkNewItem PRIMARY KEY
        CONSTRAINT FK_LinkNewItem_Guys REFERENCES dbo.Guys (Guy_Code) ON DELETE CASCADE
);

-- The tax system's provinces (OstanCode NULL) and their cities (OstanCode the province's
-- CityCode). The rows come with the tax system's data.
CREATE TABLE dbo.TaxCity (
    CityCode  integer      NOT NULL CONSTRAINT PK_TaxCity PRIMARY KEY,
    CityName  varchar(100) NOT NULL,
    OstanCode integer      CONSTRAINT FK_TaxCity_Ostan REFERENCES dbo.TaxCity (CityCode)
);
CREATE INDEX IX_TaxCity_Ostan ON dbo.TaxCity (OstanCode);

-- The staff member's father's name, telephone, address and mobile.
ALTER TABLE dbo.Personnel
    ADD COLUMN P_FName  varchar(50),
    ADD COLUMN P_Tel    varchar(30),
    ADD COLUMN P_Add    text,
    ADD COLUMN P_Mobile varchar(15);

-- The party's create and change rights store the card and site passwords (a secret kept
-- to be sent to the card and the club's site).
INSERT INTO dbo.SecretRights (AC_Code, Used_For) VALUES
    ('201001', 'the card and site passwords of a new party'),
    ('201002', 'the card and site passwords of a changed party');
