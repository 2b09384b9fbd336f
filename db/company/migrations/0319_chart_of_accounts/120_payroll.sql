-- Fiscal-year database: the detail accounts of personnel, one per member of staff and
-- heading (salary expense, salaries payable, advances, ...).
CREATE TABLE dbo.Personnel_Acc (
    Personnel_Code varchar(6)  NOT NULL CONSTRAINT FK_Personnel_Acc_Personnel REFERENCES dbo.Personnel (P_Code),
    P_Code         varchar(20) NOT NULL CONSTRAINT FK_Personnel_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    Acc_Code       varchar(20) NOT NULL CONSTRAINT FK_Personnel_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_Personnel_Acc PRIMARY KEY (Personnel_Code, Acc_Code),
    CONSTRAINT IX_Personnel_Acc UNIQUE (Acc_Code)
);
