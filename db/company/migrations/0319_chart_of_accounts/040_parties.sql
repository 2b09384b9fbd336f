-- Fiscal-year database: the detail accounts of parties and shareholders, one row per
-- account; P_Code is the heading the account lies under. An account belongs to one party
-- or shareholder at most.
CREATE TABLE dbo.Guys_Acc (
    G_Code   varchar(5)  NOT NULL CONSTRAINT FK_Guys_Acc_Guys REFERENCES dbo.Guys (Guy_Code),
    Acc_Code varchar(20) NOT NULL CONSTRAINT FK_Guys_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    P_Code   varchar(20) NOT NULL CONSTRAINT FK_Guys_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    Active   boolean     NOT NULL DEFAULT true,
    CONSTRAINT PK_Guys_Acc PRIMARY KEY (G_Code, Acc_Code),
    CONSTRAINT IX_Guys_Acc UNIQUE (Acc_Code)
);

CREATE TABLE dbo.Sahamdaran_Acc (
    Sh_Code  varchar(5)  NOT NULL CONSTRAINT FK_Sahamdaran_Acc_SahamDaran REFERENCES dbo.SahamDaran (Sh_Code),
    P_Code   varchar(20) NOT NULL CONSTRAINT FK_Sahamdaran_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    Acc_Code varchar(20) NOT NULL CONSTRAINT FK_Sahamdaran_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_Sahamdaran_Acc PRIMARY KEY (Sh_Code, Acc_Code),
    CONSTRAINT IX_Sahamdaran_Acc UNIQUE (Acc_Code)
);
