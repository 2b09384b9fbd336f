-- Fiscal-year database: the whole personnel record with its work statuses, the whole
-- shareholder record, whose code is the account code of its capital, and the tick of a
-- voucher line that the account statements reconcile.

-- The personnel keys under the names the screens report (the code PK_Personal, the folded
-- name IX_Personal; the accounts stay IX_Personnel_Acc).
ALTER TABLE dbo.Personnel RENAME CONSTRAINT PK_Personnel TO PK_Personal;
ALTER INDEX dbo.IX_Personnel RENAME TO IX_Personal;

-- Work statuses of a member of staff (the end of work sets 1003).
CREATE TABLE dbo.P_LastStatusWork (
    LS_ID   integer      NOT NULL CONSTRAINT PK_P_LastStatusWork PRIMARY KEY,
    LS_Name varchar(100) NOT NULL,
    LS_Desc text
);
INSERT INTO dbo.P_LastStatusWork (LS_ID, LS_Name, LS_Desc) VALUES
    (1001, 'مشغول به کار', NULL),
    (1002, 'مرخصی', NULL),
    (1003, 'پایان کار', 'کار پرسنل با ثبت پایان کار به پایان رسیده است');

-- (The national codes and the shareholder's description came with the regions.)
-- P_EDate is a date and time: a reactivation that starts the work again today stores the
-- moment. P_S_Taahol true is single, P_Sex true is male.
ALTER TABLE dbo.Personnel
    ADD COLUMN P_Title             varchar(50),
    ADD COLUMN P_SalaryRate        dbo.money4 NOT NULL DEFAULT 0,
    ADD COLUMN P_BDate             date,
    ADD COLUMN P_EDate             timestamp,
    ADD COLUMN P_FWDate            date,
    ADD COLUMN P_S_Taahol          boolean NOT NULL DEFAULT false,
    ADD COLUMN P_S_TimeShift       boolean NOT NULL DEFAULT false,
    ADD COLUMN P_LastWorkStatus    integer CONSTRAINT FK_Personnel_LastWorkStatus REFERENCES dbo.P_LastStatusWork (LS_ID),
    ADD COLUMN P_IssueCode         varchar(30),
    ADD COLUMN P_ChildNo           integer NOT NULL DEFAULT 0,
    ADD COLUMN P_Sex               boolean NOT NULL DEFAULT false,
    ADD COLUMN P_Nation            varchar(50),
    ADD COLUMN P_IsMarketMan       boolean NOT NULL DEFAULT false,
    ADD COLUMN P_MarketManDefValue numeric(5, 2) NOT NULL DEFAULT 0
        CONSTRAINT CK_Personnel_MarketManDefValue CHECK (P_MarketManDefValue BETWEEN 0 AND 100),
    ADD COLUMN P_IsMessenger       boolean NOT NULL DEFAULT false,
    ADD COLUMN P_LastAgreeID       integer;

-- A shareholder's code is the account made for it under the capital heading
-- (AutoCode.Acc_Sarmayeh_Avaliyeh), as wide as an account code.
ALTER TABLE dbo.Sahamdaran_Acc DROP CONSTRAINT FK_Sahamdaran_Acc_SahamDaran;
ALTER TABLE dbo.SahamDaran ALTER COLUMN Sh_Code TYPE varchar(20);
ALTER TABLE dbo.Sahamdaran_Acc ALTER COLUMN Sh_Code TYPE varchar(20);
ALTER TABLE dbo.Sahamdaran_Acc ADD CONSTRAINT FK_Sahamdaran_Acc_SahamDaran
    FOREIGN KEY (Sh_Code) REFERENCES dbo.SahamDaran (Sh_Code);

ALTER TABLE dbo.SahamDaran
    ADD COLUMN Sh_Percent        smallint   NOT NULL DEFAULT 0
        CONSTRAINT CK_SahamDaran_Percent CHECK (Sh_Percent BETWEEN 0 AND 100),
    ADD COLUMN Sh_First_Price    dbo.money4 NOT NULL DEFAULT 0,
    ADD COLUMN Sh_BY_Price       dbo.money4 NOT NULL DEFAULT 0,
    ADD COLUMN Variz_Sahm_Be     varchar(20) CONSTRAINT FK_SahamDaran_Variz REFERENCES dbo.Accounting_Code (Acc_Code),
    ADD COLUMN Sh_MemberShipDate timestamp  NOT NULL DEFAULT localtimestamp(0),
    ADD COLUMN sh_BDate          date,
    ADD COLUMN Sh_Tel            varchar(30),
    ADD COLUMN Sh_Mobile         varchar(15),
    ADD COLUMN Sh_Add            text;

-- The reconciliation tick of a voucher line (the statements' "مغايرت گيري").
ALTER TABLE dbo.Sanad ADD COLUMN RecVerify boolean NOT NULL DEFAULT false;
