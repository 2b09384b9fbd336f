-- Fiscal-year database: the detail accounts of goods, one per goods item and trading
-- heading (the invoice headings of the detail posting mode, production's headings).
CREATE TABLE dbo.Kala_Acc (
    K_Code   varchar(15) NOT NULL CONSTRAINT FK_Kala_Acc_KalaId REFERENCES dbo.KalaId (K_Code),
    P_Code   varchar(20) NOT NULL CONSTRAINT FK_Kala_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    Acc_Code varchar(20) NOT NULL CONSTRAINT FK_Kala_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_Kala_Acc PRIMARY KEY (K_Code, Acc_Code),
    CONSTRAINT IX_Kala_Acc UNIQUE (Acc_Code)
);
