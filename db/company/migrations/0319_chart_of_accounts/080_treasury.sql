-- Fiscal-year database: the accounts of banks, cash boxes, expense and income headings and
-- of the receipt being prepared are chart accounts; a bank's further accounts (in
-- collection, service charges), one per heading.
ALTER TABLE dbo.Bank ADD CONSTRAINT FK_Bank_Accounting_Code1 FOREIGN KEY (B_Acc_Code) REFERENCES dbo.Accounting_Code (Acc_Code);
ALTER TABLE dbo.Sandogh ADD CONSTRAINT FK_Sandogh_Accounting_Code FOREIGN KEY (S_Acc_Code) REFERENCES dbo.Accounting_Code (Acc_Code);
ALTER TABLE dbo.Hazineh ADD CONSTRAINT FK_Hazineh_Accounting_Code FOREIGN KEY (H_Acc_Code) REFERENCES dbo.Accounting_Code (Acc_Code);
ALTER TABLE dbo.Daramad ADD CONSTRAINT FK_Daramad_Accounting_Code FOREIGN KEY (D_Acc_Code) REFERENCES dbo.Accounting_Code (Acc_Code);
ALTER TABLE dbo.TmpHVajh ADD CONSTRAINT FK_TmpHVajh_Acc_TarafHesab FOREIGN KEY (Acc_TarafHesab) REFERENCES dbo.Accounting_Code (Acc_Code);

CREATE TABLE dbo.Bank_Acc (
    B_Code   varchar(6)  NOT NULL CONSTRAINT FK_Bank_Acc_Bank REFERENCES dbo.Bank (B_Code),
    Acc_Code varchar(20) NOT NULL CONSTRAINT FK_Bank_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    P_Code   varchar(20) NOT NULL CONSTRAINT FK_Bank_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_Bank_Acc PRIMARY KEY (B_Code, Acc_Code),
    CONSTRAINT IX_Bank_Acc UNIQUE (Acc_Code)
);
