-- Account totals by month: per voucher set (S_Type 1 HeadS/Sanad, 2 HeadS2/Sanad2), the
-- account the lines lie on, the first day of the Solar month of the voucher date
-- (Month_Start; '-infinity' for a voucher without a date), the voucher's state (State 'F'
-- final, 'B' balanced and open, 'N' neither) and whether it is the opening or a closing
-- voucher (Special 'O' OpenAcc, 'C' CloseAcc, '' any other), the sums of the lines' debit
-- and credit. Kept by the totals triggers of db/company/layer/037_ledger_totals.sql and
-- read by dbo._AccPeriodTotals; written by nothing else. A rebuild of the totals fills it
-- (dbo._RebuildLedgerTotals).
CREATE TABLE dbo.Acc_MonthTotals (
    S_Type      smallint    NOT NULL CHECK (S_Type IN (1, 2)),
    Acc_Code    varchar(20) NOT NULL,
    Month_Start date        NOT NULL,
    State       char(1)     NOT NULL CHECK (State IN ('F', 'B', 'N')),
    Special     varchar(1)  NOT NULL DEFAULT '' CHECK (Special IN ('', 'O', 'C')),
    Bedeh       numeric     NOT NULL DEFAULT 0,
    Bestan      numeric     NOT NULL DEFAULT 0,
    CONSTRAINT PK_Acc_MonthTotals PRIMARY KEY (S_Type, Acc_Code, Month_Start, State, Special)
);

-- The vouchers of a period, for the lines of the part-months at a period's two ends.
CREATE INDEX IX_HeadS_User_Date ON dbo.HeadS (User_Date);
CREATE INDEX IX_HeadS2_User_Date ON dbo.HeadS2 (User_Date);
