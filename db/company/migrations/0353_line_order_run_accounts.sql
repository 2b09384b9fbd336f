-- A temporary line copied from a stored warehouse document keeps the ledger row it came
-- from, so that the document written anew keeps its rows in the order they were entered
-- (the copied lines first, as they stood, then the lines entered since): the costing takes
-- same-day rows in that order. NULL for a line entered on a screen.
ALTER TABLE dbo.TmpDFactor ADD COLUMN Src_Move_ID bigint;

-- The detail accounts of production and conversion runs: work in process of each run is
-- kept on an account of its own under the work-in-process heading.
CREATE TABLE dbo.ManF_Acc (
    Id_ManF  integer NOT NULL CONSTRAINT FK_ManF_Acc_ManFKala REFERENCES dbo.ManFKala (Id_ManF),
    P_Code   varchar(20) NOT NULL CONSTRAINT FK_ManF_Acc_P_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    Acc_Code varchar(20) NOT NULL CONSTRAINT FK_ManF_Acc_Accounting_Code REFERENCES dbo.Accounting_Code (Acc_Code),
    CONSTRAINT PK_ManF_Acc PRIMARY KEY (Id_ManF, Acc_Code),
    CONSTRAINT IX_ManF_Acc UNIQUE (Acc_Code)
);
