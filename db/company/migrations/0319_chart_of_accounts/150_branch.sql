-- Fiscal-year database: the accounts of the branches known at the centre, one per branch
-- and heading.
CREATE TABLE branch.Branch_Acc (
    BrCode  smallint    NOT NULL CONSTRAINT FK_Branch_Acc_Branch REFERENCES branch.Branch (BrCode),
    AccCode varchar(20) NOT NULL CONSTRAINT FK_Branch_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    P_Code  varchar(20) NOT NULL CONSTRAINT FK_Branch_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_Branch_Acc PRIMARY KEY (BrCode, AccCode),
    CONSTRAINT IX_Branch_Acc UNIQUE (AccCode)
);
