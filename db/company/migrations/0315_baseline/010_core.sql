-- The fiscal-year database's update level: the program checks that its version's latest
-- patch number equals its own AppDbPatchNumber. The rows are written by the program's
-- database builder, one per migration (see docs/architecture.md).

CREATE TABLE dbo.VerUpdH (
    UpdID   serial PRIMARY KEY,
    AppVer  text NOT NULL,
    DBVer   varchar(20),
    UpdDate timestamp NOT NULL DEFAULT now()
);

CREATE TABLE dbo.VerUpdD (
    RID         serial PRIMARY KEY,
    UpdHID      integer NOT NULL REFERENCES dbo.VerUpdH (UpdID),
    LastPatchID integer NOT NULL,
    PatchNu     text
);

-- General company options, one row (rowID 1), made here with every option empty except the
-- visibility defaults: "A" gives a newly created item to every user. Colours are the
-- invoice screens' colours per invoice kind; V*Def: "N" the creating user only, "A" every
-- user, "Q" ask.
CREATE TABLE dbo.Options (
    rowID                          integer NOT NULL DEFAULT 1 CONSTRAINT PK_Options PRIMARY KEY CHECK (rowID = 1),
    LastVerID                      integer,
    FirstSanadNum                  integer,
    LastSanadNum_P                 integer,
    LastSanadNum_T                 integer,
    RPBarcode_AlertOnMojodi        boolean,
    RPBarcode_AlertOnPrice         boolean,
    RP_SingleErrorOnNotFindBarcode boolean,
    DoRepGActionCharge             boolean,
    DoRepGActionFraction           boolean,
    GActionChargeNuPrint           smallint,
    GActionFractionNuPrint         smallint,
    F_Fo_Color                     integer,
    F_Fo_GridColor                 integer,
    F_Bfo_Color                    integer,
    F_Bfo_GridColor                integer,
    F_Kh_Color                     integer,
    F_Kh_GridColor                 integer,
    F_Bkh_Color                    integer,
    F_Bkh_GridColor                integer,
    PriceList_Def                  text,
    RepAccount_BdateKind           text,
    RepFinance_BdateKind           text,
    RepInventory_BdateKind         text,
    RepBuySale_BdateKind           text,
    RepAccount_DayAgo              integer,
    RepFinance_DayAgo              integer,
    RepInventory_DayAgo            integer,
    RepBuySale_DayAgo              integer,
    ActionOnIllegalCreadit         text,
    VisUserIsActive                boolean NOT NULL DEFAULT false,
    VGuysDef                       varchar(1) NOT NULL DEFAULT 'A',
    VKalaDef                       varchar(1) NOT NULL DEFAULT 'A',
    VAccDef                        varchar(1) NOT NULL DEFAULT 'A',
    VAnbarDef                      varchar(1) NOT NULL DEFAULT 'A',
    VBankDef                       varchar(1) NOT NULL DEFAULT 'A',
    VSandoghDef                    varchar(1) NOT NULL DEFAULT 'A',
    VHazinehDef                    varchar(1) NOT NULL DEFAULT 'A',
    VDaramadDef                    varchar(1) NOT NULL DEFAULT 'A',
    VDefAvarez                     numeric(9,4),
    VDefTax                        numeric(9,4),
    BuyerKind_DefShow              varchar(1),
    Send_PGatewayLink              boolean,
    PGetWayActiveID                integer,
    PGetWayWithKala                boolean,
    -- Which goods code and name the screens show: "AC" the goods code, "UC" the user
    -- code, "FC" the technical code, "BC" the barcode; "KN" the name, "FN" the full name.
    KalaCodeShow                   varchar(2) NOT NULL DEFAULT 'AC' CHECK (KalaCodeShow IN ('AC', 'UC', 'FC', 'BC')),
    KalaNameShow                   varchar(2) NOT NULL DEFAULT 'KN' CHECK (KalaNameShow IN ('KN', 'FN'))
);
INSERT INTO dbo.Options (rowID) VALUES (1);
