-- QX_MDB: companies, fiscal years, the active ones, the update level, company options,
-- the letterhead layout and the report catalogue.

CREATE TABLE dbo.Company (
    Co_Id       serial PRIMARY KEY,
    Co_Name     text NOT NULL DEFAULT '',
    Co_DbName   text NOT NULL DEFAULT '',
    Co_Logo     bytea,
    Co_Desc     text,
    Co_TaxCode  text,
    Co_Tel1     text,
    Co_Tel2     text,
    Co_Fax      text,
    Co_Add1     text,
    Co_www      text,
    Co_Email    text,
    Co_NCode        text,
    Co_PostalCode   text,
    Co_ProvinceName text,
    Co_RegionName   text,
    Co_CityNAme     text,
    -- The company's financial manager, shown beside its name in the login's company list.
    Co_ModirMali    text
);

CREATE TABLE dbo.Years (
    Year_Id          serial PRIMARY KEY,
    Co_Id            integer NOT NULL REFERENCES dbo.Company (Co_Id) ON DELETE CASCADE,
    Year_Name        text NOT NULL DEFAULT '',
    Year_Sall        integer,
    Year_DbNAme      text NOT NULL,
    Year_BeginDate   timestamp,
    Year_LastDate    timestamp,
    Next_Year_Id     integer,
    Trans_Hesab      boolean NOT NULL DEFAULT false,
    Create_Next_Year boolean NOT NULL DEFAULT false,
    Trans_Kala       boolean NOT NULL DEFAULT false,
    Trans_Cheqe      boolean NOT NULL DEFAULT false,
    Close_TmpAcc     boolean NOT NULL DEFAULT false,
    Close_PerAcc     boolean NOT NULL DEFAULT false,
    CONSTRAINT UQ_Years_DbName UNIQUE (Year_DbNAme)
);

-- The active company (one row).
CREATE TABLE dbo.Active_Co (
    Co_Id integer REFERENCES dbo.Company (Co_Id) ON DELETE SET NULL
);

-- Per company: its active year and its last year.
CREATE TABLE dbo.Active_Year (
    Co_Id  integer PRIMARY KEY REFERENCES dbo.Company (Co_Id) ON DELETE CASCADE,
    A_Year integer,
    L_Year integer
);

CREATE TABLE dbo.Co_Component (
    IsBranchInApp boolean NOT NULL DEFAULT false
);
INSERT INTO dbo.Co_Component (IsBranchInApp) VALUES (false);

-- Update level of the master database: the program checks that its version's latest
-- patch number equals its own AppPatchNumber. The rows are written by the program's
-- database builder, one per migration (see docs/architecture.md).
CREATE TABLE dbo.UpdH (
    UpdID   serial PRIMARY KEY,
    AppVer  text NOT NULL,
    UpdDate timestamp NOT NULL DEFAULT now()
);

CREATE TABLE dbo.UpdD (
    UpdHID  integer NOT NULL REFERENCES dbo.UpdH (UpdID),
    PatchID integer NOT NULL,
    PatchNu text,
    PRIMARY KEY (UpdHID, PatchID)
);

CREATE TABLE dbo.Options (
    AppVer             text NOT NULL,
    CurVerID           integer,
    CurrPatchID        integer,
    VoskTaxServiceURL  text,
    VoskTaxServicePort text
);

INSERT INTO dbo.Options (AppVer, CurVerID, CurrPatchID, VoskTaxServiceURL, VoskTaxServicePort)
VALUES ('4.0.4.6', 1, 1, '127.0.0.1', '8085');

-- Company options (one row per company).
CREATE TABLE dbo.Co_Options (
    Co_Id                       integer PRIMARY KEY REFERENCES dbo.Company (Co_Id) ON DELETE CASCADE,
    P_ShowPrintOption           boolean NOT NULL DEFAULT false,
    P_PrinterOutPut             text,
    P_WithR2                    boolean NOT NULL DEFAULT false,
    KindOfKalaTakhfif           text,
    DefaultKalaTakhfif          text,
    KindOfSearchKala            text,
    SysActionOnRepeatKala       text,
    SearchKalaForm              text,
    Def_G_Code                  text,
    Def_A_Code                  text,
    Profit_Label_Name           text,
    TimeToLock                  integer NOT NULL DEFAULT 0,
    PriceStatusOfP2toP1         text,
    DefaultGridStyleName        text,
    Fo_DefPriceList             text,
    Fo_DefKindKalaPrice         text,
    Fo_DefValueKalaPrice        text,
    Kh_DefKindKalaPrice         text,
    Sanad_DefSort               text,
    CalcMandeInSelectTaraf      boolean NOT NULL DEFAULT false,
    ShowAutoUpdateOnStart       boolean,
    TaxSys_ActiveMemID          text,
    TaxSys_AutoSendAfterInvoice boolean NOT NULL DEFAULT false,
    TaxSys_AutoSendWithAlarm    boolean NOT NULL DEFAULT false,
    DB_Ver                      text,
    Accountingkind              boolean,
    TaxIsActive                 boolean,
    CalcProfitOnFO              boolean,
    SaveEachActionAtSelfSanad   boolean,
    DoCheckMifareDevice         boolean,
    AutoFixSanad                text,
    AutoBackUp                  boolean NOT NULL DEFAULT false,
    AutoBackDay                 smallint NOT NULL DEFAULT 0,
    BackupDefaultPath           text,
    LastAutoBackDate            timestamp,
    -- Set at creation: stock valuation ("f" FIFO, "a" average, "l" LIFO, "P" last purchase
    -- price) and the features the installation has.
    Arzesh_Kind                 varchar(1),
    IsModelInApp                boolean NOT NULL DEFAULT false,
    IsExpInApp                  boolean NOT NULL DEFAULT false,
    IsSerialInApp               boolean NOT NULL DEFAULT false,
    IsBranchInApp               boolean NOT NULL DEFAULT false,
    -- Alerts of the treasury screens and the task reminder.
    AlertOnEtebar               boolean NOT NULL DEFAULT false,
    AlertOnRepeririveCheqe      boolean NOT NULL DEFAULT false,
    AlertOnNegativeChash        boolean NOT NULL DEFAULT false,
    AlertOnNegativeBank         boolean NOT NULL DEFAULT false,
    TaskReminderIsActive        boolean NOT NULL DEFAULT false,
    CanRepeatBNCheqe            boolean NOT NULL DEFAULT false,
    -- The texts above and below goods labels, and whether they are printed.
    PLabelUpDesc_Visible        boolean NOT NULL DEFAULT false,
    PLabelUpDesc_Text           text,
    PLabelDownDesc_Visible      boolean NOT NULL DEFAULT false,
    PLabelDownDesc_Text         text,
    -- The main window's menu font ("B", "I", "U" in the style) and background picture.
    MenuFontName                text,
    MenuFontSize                smallint NOT NULL DEFAULT 0,
    MenuFontStyle               text,
    BG_Index                    smallint NOT NULL DEFAULT 0
);

-- Print options of a company: the letterhead's switches and labels.
CREATE TABLE dbo.Co_POptions (
    Co_Id          integer PRIMARY KEY REFERENCES dbo.Company (Co_Id) ON DELETE CASCADE,
    Co_HeaderV     boolean,
    Co_VoskLogoV   boolean,
    Co_HBandHeight smallint,
    Co_TaxV        boolean NOT NULL DEFAULT false,
    Co_HDescV      boolean NOT NULL DEFAULT false,
    Co_Tel1V       boolean NOT NULL DEFAULT false,
    Co_Tel2V       boolean NOT NULL DEFAULT false,
    Co_TelFaxV     boolean NOT NULL DEFAULT false,
    Co_AddrV       boolean NOT NULL DEFAULT false,
    Co_WebV        boolean NOT NULL DEFAULT false,
    Co_EmailV      boolean NOT NULL DEFAULT false,
    Co_Tel1Lbl     text,
    Co_Tel2Lbl     text,
    Co_TelFaxLbl   text,
    Co_TaxLbl      text,
    Co_AddrLbl     text
);

-- Letterhead layout: per item top, left, width, height, font name and size, alignment,
-- bold; the logo has position and size only.
CREATE TABLE dbo.PHeader (
    Co_Id integer PRIMARY KEY REFERENCES dbo.Company (Co_Id) ON DELETE CASCADE,
    T_Code integer, L_Code float8, W_Code integer, H_Code integer, FN_Code text, FS_Code integer, A_Code text, B_Code boolean,
    T_Name integer, L_Name float8, W_Name integer, H_Name integer, FN_Name text, FS_Name integer, A_Name text, B_Name boolean,
    T_Desc integer, L_Desc float8, W_Desc integer, H_Desc integer, FN_Desc text, FS_Desc integer, A_Desc text, B_Desc boolean,
    T_Tel1 integer, L_Tel1 float8, W_Tel1 integer, H_Tel1 integer, FN_Tel1 text, FS_Tel1 integer, A_Tel1 text, B_Tel1 boolean,
    T_Tel2 integer, L_Tel2 float8, W_Tel2 integer, H_Tel2 integer, FN_Tel2 text, FS_Tel2 integer, A_Tel2 text, B_Tel2 boolean,
    T_Fax integer, L_Fax float8, W_Fax integer, H_Fax integer, FN_Fax text, FS_Fax integer, A_Fax text, B_Fax boolean,
    T_Add integer, L_Add float8, W_Add integer, H_Add integer, FN_Add text, FS_Add integer, A_Add text, B_Add boolean,
    T_Web integer, L_Web float8, W_Web integer, H_Web integer, FN_Web text, FS_Web integer, A_Web text, B_Web boolean,
    T_Mail integer, L_Mail float8, W_Mail integer, H_Mail integer, FN_Mail text, FS_Mail integer, A_Mail text, B_Mail boolean,
    T_Image integer, L_Image float8, W_Image integer, H_Image integer
);

-- Report catalogue.
CREATE TABLE dbo.RepGroup (
    RG_RowID      serial PRIMARY KEY,
    Co_Id         integer NOT NULL REFERENCES dbo.Company (Co_Id) ON DELETE CASCADE,
    RG_Name       text NOT NULL DEFAULT '',
    RG_ParentId   integer REFERENCES dbo.RepGroup (RG_RowID),
    IsSystemGroup boolean NOT NULL DEFAULT false
);

CREATE TABLE dbo.RepItem (
    RepID       serial PRIMARY KEY,
    Co_ID       integer NOT NULL REFERENCES dbo.Company (Co_Id) ON DELETE CASCADE,
    GroupID     integer REFERENCES dbo.RepGroup (RG_RowID),
    RepFileName text NOT NULL,
    RepUserName text,
    RepUserDesc text,
    RepFileSize integer,
    RepFileData bytea,
    IsReadOnly  boolean NOT NULL DEFAULT false,
    BaseOnName  text,
    BaseOnID    integer
);
CREATE INDEX IX_RepItem_Co_File ON dbo.RepItem (Co_ID, RepFileName);
