-- Fiscal-year database: an issued invoice's party account is a chart account.
ALTER TABLE dbo.H_FO ADD CONSTRAINT FK_H_FO_Debit_AccCode FOREIGN KEY (Debit_AccCode) REFERENCES dbo.Accounting_Code (Acc_Code);
ALTER TABLE dbo.H_KH ADD CONSTRAINT FK_H_KH_Credit_AccCode FOREIGN KEY (Credit_AccCode) REFERENCES dbo.Accounting_Code (Acc_Code);
ALTER TABLE dbo.H_BFO ADD CONSTRAINT FK_H_BFO_Credit_AccCode FOREIGN KEY (Credit_AccCode) REFERENCES dbo.Accounting_Code (Acc_Code);
ALTER TABLE dbo.H_BKH ADD CONSTRAINT FK_H_BKH_Debit_AccCode FOREIGN KEY (Debit_AccCode) REFERENCES dbo.Accounting_Code (Acc_Code);
