-- Fiscal-year database: cost centres, the free detail accounts and their assignments to
-- cost centres. How their accounts are made is written in
-- db/company/layer/034_ledger_costcentres.sql.

-- A cost centre: its description and its subsidiary account (made by New_ExpenseCenter
-- under the cost centres' heading). Names are one in their comparison form.
ALTER TABLE dbo.ExpenseCenter
    ADD COLUMN ExC_Desc    varchar(250),
    ADD COLUMN ExC_AccCode varchar(20)
        CONSTRAINT FK_ExpenseCenter_ExC_AccCode REFERENCES dbo.Accounting_Code (Acc_Code);
CREATE UNIQUE INDEX IX_ExpenseCenter ON dbo.ExpenseCenter (dbo.FarsiFold(ExC_Name));
CREATE UNIQUE INDEX IX_ExpenseCenter_AccCode ON dbo.ExpenseCenter (ExC_AccCode);

-- A free detail account: a detail heading of no party, with a code of digits.
CREATE TABLE dbo.FreeTafzil (
    FT_Code varchar(10)  CONSTRAINT PK_FreeTafzil PRIMARY KEY CONSTRAINT CK_FreeTafzil_Code CHECK (FT_Code ~ '^[0-9]+$'),
    FT_Name varchar(120) NOT NULL
);

-- A free detail account assigned to a cost centre, with the detail account it is booked
-- on there (made under the cost centre's account by AssignTafzilToExpense).
CREATE TABLE dbo.Expense_AccCode (
    ExC_Code varchar(5)  NOT NULL CONSTRAINT FK_Expense_AccCode_ExC_Code REFERENCES dbo.ExpenseCenter (ExC_Code),
    FT_Code  varchar(10) NOT NULL CONSTRAINT FK_Expense_AccCode_FT_Code REFERENCES dbo.FreeTafzil (FT_Code),
    Acc_Code varchar(20) NOT NULL CONSTRAINT FK_Expense_AccCode_Acc_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_Expense_AccCode PRIMARY KEY (ExC_Code, FT_Code),
    CONSTRAINT IX_Expense_AccCode_Acc_Code UNIQUE (Acc_Code)
);
CREATE INDEX IX_Expense_AccCode_FT_Code ON dbo.Expense_AccCode (FT_Code);

-- The general account under which the cost centres' subsidiary accounts are made.
ALTER TABLE dbo.Options
    ADD COLUMN Acc_ExpenseCenter varchar(20)
        CONSTRAINT FK_Options_Acc_ExpenseCenter REFERENCES dbo.Accounting_Code (Acc_Code);

-- The standard chart gets that heading under the expenses group (a chart of its own is
-- left as it is: its heading is chosen in the settings).
INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Can_Child, ReadOnly, Acc_Type, Status)
SELECT '8004', '    مراکز هزینه', 2, '8', true, false, g.Acc_Type, g.Status
FROM dbo.Accounting_Code g
WHERE g.Acc_Code = '8' AND btrim(g.Acc_Name) = 'هزینه‌ها'
  AND EXISTS (SELECT 1 FROM dbo.Accounting_Code f WHERE f.Acc_Code = '8003' AND btrim(f.Acc_Name) = 'هزینه‌های مالی')
  AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code x WHERE x.Acc_Code = '8004')
  AND (SELECT string_agg(l.Lvl_Len::text, ',' ORDER BY l.Acc_Lvl) FROM dbo.Accounting_Lvl l) = '1,4,8,13';
UPDATE dbo.Options SET Acc_ExpenseCenter = '8004'
WHERE EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = '8004' AND btrim(a.Acc_Name) = 'مراکز هزینه');

-- A row of the current trial balance (dbo.usp_TarazJari): an account under the heading
-- asked for, with its debit and credit totals.
CREATE TYPE dbo.TarazJariRow AS (
    Acc_Code varchar(20),
    Acc_Name varchar(120),
    Bedeh    dbo.money4,
    Bestan   dbo.money4
);
