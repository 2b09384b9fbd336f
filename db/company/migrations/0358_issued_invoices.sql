-- The issued invoices whole: every header and line field the issue writes and the edit
-- form, the view, the print counter and the transfer file read; the additions and
-- deductions of an issued invoice and its visitors' commission rows (both by the invoice's
-- link); the driver of a warehouse document; the visit orders answered by an issue.
--
-- Header columns by kind: date / Solar date / description / print counter / warehouse
-- document number; freight amount and its payer for a sale and a purchase (returns carry
-- no freight); the walk-in buyer's name, phone and address on a sale.

ALTER TABLE dbo.H_FO
    ADD COLUMN FO_ShDate        varchar(10),
    ADD COLUMN FO_Desc          text,
    ADD COLUMN Fo_PrintNU       integer NOT NULL DEFAULT 0,
    ADD COLUMN Nu_Havaleh       integer,
    ADD COLUMN Pr_Haz_Haml_FO   dbo.money4 NOT NULL DEFAULT 0,
    ADD COLUMN Acc_Tarafe_H_FO  varchar(20) CONSTRAINT FK_H_FO_Acc_Tarafe REFERENCES dbo.Accounting_Code (Acc_Code),
    ADD COLUMN Fo_T_Name        varchar(100),
    ADD COLUMN Fo_T_Tel1        varchar(50),
    ADD COLUMN Fo_T_Addr        text;
ALTER TABLE dbo.H_KH
    ADD COLUMN KH_ShDate        varchar(10),
    ADD COLUMN KH_Desc          text,
    ADD COLUMN Kh_PrintNU       integer NOT NULL DEFAULT 0,
    ADD COLUMN Nu_Resid         integer,
    ADD COLUMN Pr_Haz_Haml_KH   dbo.money4 NOT NULL DEFAULT 0,
    ADD COLUMN Acc_Tarafe_H_KH  varchar(20) CONSTRAINT FK_H_KH_Acc_Tarafe REFERENCES dbo.Accounting_Code (Acc_Code),
    ADD COLUMN Usance           varchar(10),
    ADD COLUMN IdLinkNumber     bigint;
ALTER TABLE dbo.H_BFO
    ADD COLUMN BFO_ShDate       varchar(10),
    ADD COLUMN BFO_Desc         text,
    ADD COLUMN BFo_PrintNU      integer NOT NULL DEFAULT 0,
    ADD COLUMN Nu_Resid         integer,
    ADD COLUMN Usance           varchar(10),
    ADD COLUMN IdLinkNumber     bigint;
ALTER TABLE dbo.H_BKH
    ADD COLUMN BKH_ShDate       varchar(10),
    ADD COLUMN BKH_Desc         text,
    ADD COLUMN BKH_PrintNU      integer NOT NULL DEFAULT 0,
    ADD COLUMN Nu_Havaleh       integer,
    ADD COLUMN Usance           varchar(10),
    ADD COLUMN IdLinkNumber     bigint;

-- What every kind's header holds alike: the totals (gross, line and overall discount,
-- tax, additions, deductions, payable, profit), the freight's spread, the reference and
-- tax data, the hand-over names, the marketer, messenger and cost centre, the warehouse
-- document, the voucher and link, the receipt or payment taken with it, who issued it.
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['H_FO', 'H_KH', 'H_BFO', 'H_BKH'] LOOP
        EXECUTE format($f$
            ALTER TABLE dbo.%1$I
                ADD COLUMN Items                 smallint NOT NULL DEFAULT 0,
                ADD COLUMN Sum_Price             dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Sum_Takhfif           dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN UnTakhfif             dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Tot_Takhfif           dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Sum_Tax               dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Tot_Af                dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Tot_Ka                dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Tot_Price             dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Sum_Profit            dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Sum_Karmozd           dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Divided_Kind_Haz_Haml boolean NOT NULL DEFAULT false,
                ADD COLUMN Note                  text,
                ADD COLUMN RefNu                 varchar(50),
                ADD COLUMN RefNote               text,
                ADD COLUMN RefShDate             varchar(10),
                ADD COLUMN TaxRef                varchar(100),
                ADD COLUMN Recive_Name           varchar(100),
                ADD COLUMN Trans_Name            varchar(100),
                ADD COLUMN Number_bar            integer,
                ADD COLUMN MarketManPrice        dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN PCode_MarketMan       varchar(10),
                ADD COLUMN MarketManDesc         text,
                ADD COLUMN PCode_Messenger       varchar(10),
                ADD COLUMN ExC_Code              varchar(10),
                ADD COLUMN Id_Ghabz              integer,
                ADD COLUMN S_A_Num               integer,
                ADD COLUMN Nu_Money              integer,
                ADD COLUMN User_Code             varchar(4),
                ADD COLUMN Issued_At             timestamp NOT NULL DEFAULT localtimestamp(0)
            $f$, lower(t));
        EXECUTE format('ALTER TABLE dbo.%s ADD CONSTRAINT %s CHECK (%s > 0)', t, 'CK_' || t || '_Number',
                       'Nu' || substr(t, 3));
        EXECUTE format('CREATE UNIQUE INDEX %s ON dbo.%s (IdLinkNumber) WHERE IdLinkNumber IS NOT NULL',
                       'IX_' || t || '_Link', t);
        EXECUTE format('CREATE INDEX %s ON dbo.%s (%s)', 'IX_' || t || '_Date', t, substr(t, 3) || '_Date');
    END LOOP;
END $$;

-- The lines of every kind: the temporary line's RowID is kept (the warehouse document's
-- ledger row has the same), with the line's quantities, sizes, tax, duty, expense share,
-- profit and description; award lines ("A") hang on the goods line that earned them.
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['D_FO', 'D_KH', 'D_BFO', 'D_BKH'] LOOP
        EXECUTE format($f$
            ALTER TABLE dbo.%1$I
                ADD COLUMN K_Qty2     numeric(19,4) NOT NULL DEFAULT 0,
                ADD COLUMN K_Width    numeric(19,4) NOT NULL DEFAULT 0,
                ADD COLUMN K_Height   numeric(19,4) NOT NULL DEFAULT 0,
                ADD COLUMN K_Num      numeric(19,4) NOT NULL DEFAULT 0,
                ADD COLUMN K_Weight   numeric(19,4) NOT NULL DEFAULT 0,
                ADD COLUMN Sum_Price  dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN K_Tax      dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN K_Duty     dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN Hazineh    dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN K_Profit   dbo.money4 NOT NULL DEFAULT 0,
                ADD COLUMN K_Desc     text,
                ADD COLUMN KAward_PId bigint
            $f$, lower(t));
    END LOOP;
    FOREACH t IN ARRAY ARRAY['D_KH', 'D_BFO', 'D_BKH'] LOOP
        EXECUTE format('ALTER TABLE dbo.%s ADD COLUMN K_Kind varchar(1) NOT NULL DEFAULT ''F''', t);
    END LOOP;
    FOREACH t IN ARRAY ARRAY['D_FO', 'D_KH', 'D_BFO', 'D_BKH'] LOOP
        EXECUTE format('ALTER TABLE dbo.%s ADD CONSTRAINT %s CHECK (K_Kind IN (''F'', ''A''))', t, 'CK_' || t || '_Kind');
    END LOOP;
END $$;

-- The additions and deductions of an issued invoice (OU_Kind true an addition), by the
-- invoice's link, each with the heading's account it was posted to.
CREATE TABLE dbo.D_OU_F (
    RowID        bigint GENERATED BY DEFAULT AS IDENTITY CONSTRAINT PK_D_OU_F PRIMARY KEY,
    LinkNumber   bigint NOT NULL CONSTRAINT FK_D_OU_F_Link REFERENCES dbo.LinkNumber (LinkId) ON DELETE CASCADE,
    OU_Id        integer NOT NULL CONSTRAINT FK_D_OU_F_OU REFERENCES dbo.OU (OU_Id),
    OU_Kind      boolean NOT NULL,
    OU_AccCode   varchar(20) NOT NULL,
    OU_Price     dbo.money4 NOT NULL CONSTRAINT CK_D_OU_F_Price CHECK (OU_Price > 0),
    OU_Desc      varchar(240),
    OU_SanadDesc varchar(240)
);
CREATE INDEX IX_D_OU_F_Link ON dbo.D_OU_F (LinkNumber);

-- The visitors' commission of an issued invoice, by the invoice's link.
CREATE TABLE dbo.D_Wage (
    RowID       bigint GENERATED BY DEFAULT AS IDENTITY CONSTRAINT PK_D_Wage PRIMARY KEY,
    F_LinkID    bigint NOT NULL CONSTRAINT FK_D_Wage_Link REFERENCES dbo.LinkNumber (LinkId) ON DELETE CASCADE,
    V_Code      varchar(10) NOT NULL,
    V_AgreeID   integer,
    K_Price     dbo.money4 NOT NULL DEFAULT 0,
    K_SanadDesc text,
    ShapeOfSabt text,
    CONSTRAINT IX_D_Wage_Unique UNIQUE (F_LinkID, V_Code)
);

-- The driver (messenger) who carries a warehouse document's goods.
ALTER TABLE dbo.H_Ghabz ADD COLUMN ShiperId varchar(10);

-- A sale's settlement row is its invoice's: it goes with it.
ALTER TABLE dbo.H_Fo_Liqui
    ADD CONSTRAINT FK_H_Fo_Liqui_H_FO FOREIGN KEY (Nu_Fo) REFERENCES dbo.H_FO (NuFO) ON DELETE CASCADE;

-- The parties of a visitor's visit order and what answered each (an invoice: kind "FO"
-- and its number), written by the outside sales channels and answered by an issue.
CREATE TABLE dbo.VisitorOrder_D (
    VOD_ID       integer GENERATED BY DEFAULT AS IDENTITY CONSTRAINT PK_VisitorOrder_D PRIMARY KEY,
    VO_ID        integer NOT NULL,
    Guy_Code     varchar(10) NOT NULL,
    AnswerKind   varchar(4),
    AnswerNu     integer,
    AnswerID     integer,
    AnswerDesc   text,
    answerShDate varchar(10),
    CONSTRAINT IX_VisitorOrder_D UNIQUE (VO_ID, Guy_Code)
);
