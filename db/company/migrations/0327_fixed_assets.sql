-- Fiscal-year database: the fixed-asset register, its depreciation rows and the operations
-- that changed an asset's status. How the procedures keep them is written in
-- db/company/layer/03C_ledger_assets.sql.

-- Every operation on an asset (its purchase or opening, each depreciation, each sale, gift
-- or putting aside) takes one number of this sequence: the ASSET link's DocId, the
-- depreciation row's ActionID, the operation row's RowId.
CREATE SEQUENCE dbo.Assets_Oper_Seq;

-- An asset: what it cost, what it is worth now, how it is depreciated and where it is.
-- A_LinkId is the operation that booked its value (purchase or opening). The remaining
-- life, the last computation and the book value are kept by the procedures.
ALTER TABLE dbo.Assets
    ADD COLUMN A_KH_Date          date,
    ADD COLUMN A_Sabte_date       date,
    ADD COLUMN A_BeginWork_Date   date,
    ADD COLUMN A_PriceKH          dbo.money4 NOT NULL DEFAULT 0,
    ADD COLUMN A_Arzesh_Now       dbo.money4 NOT NULL DEFAULT 0,
    ADD COLUMN A_Arzesh_Esghat    dbo.money4 NOT NULL DEFAULT 0,
    ADD COLUMN A_Teded            integer NOT NULL DEFAULT 1,
    ADD COLUMN A_Kind             boolean NOT NULL DEFAULT false,
    ADD COLUMN A_Ravesh_Estehlak  boolean NOT NULL DEFAULT false,
    ADD COLUMN A_Darsad           integer CONSTRAINT CK_Assets_Darsad CHECK (A_Darsad BETWEEN 0 AND 100),
    ADD COLUMN A_Modat_Karkerd    integer CONSTRAINT CK_Assets_Modat CHECK (A_Modat_Karkerd BETWEEN 1 AND 100),
    ADD COLUMN A_visibility       boolean NOT NULL DEFAULT true,
    ADD COLUMN A_Status           integer NOT NULL DEFAULT 1 CONSTRAINT CK_Assets_Status CHECK (A_Status BETWEEN 1 AND 5),
    ADD COLUMN A_Label            varchar(50),
    ADD COLUMN A_User             varchar(100),
    ADD COLUMN A_Place            varchar(100),
    ADD COLUMN A_ExpenseCenter    varchar(5) CONSTRAINT FK_Assets_ExpenseCenter REFERENCES dbo.ExpenseCenter (ExC_Code),
    ADD COLUMN A_OmrMofid_Day     integer NOT NULL DEFAULT 0,
    ADD COLUMN A_OmrMofid_Mandeh  integer NOT NULL DEFAULT 0,
    ADD COLUMN A_LastCalcEstehlak date,
    ADD COLUMN A_LinkId           bigint CONSTRAINT FK_Assets_LinkNumber REFERENCES dbo.LinkNumber (LinkId);

-- One row per depreciation posted for an asset, with what the asset held before it (so that
-- undoing the last one puts it back). An opening row (Is_Opening) records the reserve an
-- asset already owned came with; it belongs to the asset's opening and is never undone
-- on its own. LinkId is NULL for rows carried from an earlier year.
CREATE TABLE dbo.Assets_Detail (
    ActionID              bigint NOT NULL DEFAULT nextval('dbo.Assets_Oper_Seq') CONSTRAINT PK_Assets_Detail PRIMARY KEY,
    A_Code                varchar(10) NOT NULL CONSTRAINT FK_Assets_Detail_Assets REFERENCES dbo.Assets (A_Code),
    Astehlak_Date         date NOT NULL,
    Astehlak_Note         varchar(240),
    Price_Astehlak        dbo.money4 NOT NULL,
    Is_Opening            boolean NOT NULL DEFAULT false,
    Prev_Arzesh_Now       dbo.money4,
    Prev_OmrMofid_Mandeh  integer,
    Prev_LastCalcEstehlak date,
    LinkId                bigint CONSTRAINT FK_Assets_Detail_LinkNumber REFERENCES dbo.LinkNumber (LinkId)
);
CREATE INDEX IX_Assets_Detail_A_Code ON dbo.Assets_Detail (A_Code, ActionID);

-- One row per operation that changed an asset's status: Ac_Kind the status it gave (2 put
-- aside, 3 given away, 4 sold, 5 temporarily out of use), its date, price, counter-account
-- and description. LinkId is NULL for rows carried from an earlier year.
CREATE TABLE dbo.Assets_Action (
    RowId    bigint NOT NULL DEFAULT nextval('dbo.Assets_Oper_Seq') CONSTRAINT PK_Assets_Action PRIMARY KEY,
    A_Code   varchar(10) NOT NULL CONSTRAINT FK_Assets_Action_Assets REFERENCES dbo.Assets (A_Code),
    Ac_Kind  integer NOT NULL CONSTRAINT CK_Assets_Action_Kind CHECK (Ac_Kind BETWEEN 2 AND 5),
    Ac_Date  date NOT NULL,
    Ac_Price dbo.money4 NOT NULL DEFAULT 0,
    Ac_Acc   varchar(20),
    Ac_Note  varchar(240),
    LinkId   bigint CONSTRAINT FK_Assets_Action_LinkNumber REFERENCES dbo.LinkNumber (LinkId)
);
CREATE INDEX IX_Assets_Action_A_Code ON dbo.Assets_Action (A_Code, RowId);
