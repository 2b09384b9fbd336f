-- Fiscal-year database: the accounts of visitors (their commissions payable), one per
-- visitor and heading.
CREATE TABLE dbo.Visitor_Acc (
    V_Code   varchar(10) NOT NULL,
    P_Code   varchar(20) NOT NULL CONSTRAINT FK_Visitor_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    Acc_Code varchar(20) NOT NULL CONSTRAINT FK_Visitor_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_Visitor_Acc PRIMARY KEY (V_Code, Acc_Code),
    CONSTRAINT IX_Visitor_Acc UNIQUE (Acc_Code)
);
