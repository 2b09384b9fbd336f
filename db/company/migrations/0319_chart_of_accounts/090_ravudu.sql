-- Fiscal-year database: the retail options' default cash box and cheque accounts are chart
-- accounts; a cashier's accounts (his sales, his surpluses and shortages), one per heading.
ALTER TABLE dbo.Options_Ravudu
    ADD CONSTRAINT FK_Options_Ravudu_S_DefCode FOREIGN KEY (S_DefCode) REFERENCES dbo.Accounting_Code (Acc_Code),
    ADD CONSTRAINT FK_Options_Ravudu_CH_DefCode FOREIGN KEY (CH_DefCode) REFERENCES dbo.Accounting_Code (Acc_Code);

CREATE TABLE dbo.Cashier_Acc (
    Chr_Code varchar(10) NOT NULL CONSTRAINT FK_Cashier_Acc_Cashier REFERENCES dbo.Cashier (Chr_Code),
    P_Code   varchar(20) NOT NULL CONSTRAINT FK_Cashier_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    Acc_Code varchar(20) NOT NULL CONSTRAINT FK_Cashier_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_Cashier_Acc PRIMARY KEY (Chr_Code, Acc_Code),
    CONSTRAINT IX_Cashier_Acc UNIQUE (Acc_Code)
);
