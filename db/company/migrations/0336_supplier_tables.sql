-- The outside suppliers of consignment goods (exhibitors), the booths they rent, their
-- agreements and the goods each agreement covers with the store's share. The goods editor
-- lists the suppliers that have an agreement and the agreements valid today, and links a
-- goods item to one agreement; the channels screens keep the rest.

CREATE TABLE dbo.BoExhibitors (
    ExhRID    serial CONSTRAINT PK_BoExhibitors PRIMARY KEY,
    ExhCode   integer NOT NULL CONSTRAINT IX_BoExhibitors_Code UNIQUE,
    ExhName   varchar(100) NOT NULL
);

CREATE TABLE dbo.Booth (
    Bo_ID     serial CONSTRAINT PK_Booth PRIMARY KEY,
    BoNu      integer NOT NULL CONSTRAINT IX_Booth_Nu UNIQUE,
    BoName    varchar(100) NOT NULL
);

-- BoAgKind: 'F' a fixed amount, 'P' a percent of the sales, 'B' both. PayPeriodUnit: 'M'
-- monthly, 'D' daily.
CREATE TABLE dbo.BoAgree (
    BoAg_Id          serial CONSTRAINT PK_BoAgree PRIMARY KEY,
    BoAg_Num         integer NOT NULL CONSTRAINT IX_BoAgree_Num UNIQUE,
    ExhID            integer NOT NULL CONSTRAINT FK_BoAgree_Exh REFERENCES dbo.BoExhibitors (ExhRID),
    Bo_ID            integer NOT NULL CONSTRAINT FK_BoAgree_Booth REFERENCES dbo.Booth (Bo_ID),
    AgAzDate         timestamp NOT NULL,
    AgTaDate         timestamp NOT NULL,
    BoAgKind         varchar(1) NOT NULL DEFAULT 'F' CHECK (BoAgKind IN ('F', 'P', 'B')),
    PayPeriodUnit    varchar(1) NOT NULL DEFAULT 'M' CHECK (PayPeriodUnit IN ('M', 'D')),
    BoAg_AccDaramad  varchar(20)
);
CREATE INDEX IX_BoAgree_Exh ON dbo.BoAgree (ExhID);

-- K_ShareKind 'P' a percent of the sale (above 0, at most 100), 'F' a fixed amount.
CREATE TABLE dbo.BoKala (
    ExhId        integer NOT NULL CONSTRAINT FK_BoKala_Exh REFERENCES dbo.BoExhibitors (ExhRID),
    BoAg_Id      integer NOT NULL CONSTRAINT FK_BoKala_Agree REFERENCES dbo.BoAgree (BoAg_Id),
    K_Code       varchar(15) NOT NULL CONSTRAINT FK_BoKala_Kala REFERENCES dbo.KalaId (K_Code) ON DELETE CASCADE,
    K_ShareKind  varchar(1) NOT NULL DEFAULT 'F' CHECK (K_ShareKind IN ('F', 'P')),
    K_Share      dbo.money4 NOT NULL DEFAULT 0,
    CONSTRAINT PK_BoKala PRIMARY KEY (BoAg_Id, ExhId, K_Code)
);
CREATE INDEX IX_BoKala_Kala ON dbo.BoKala (K_Code);
