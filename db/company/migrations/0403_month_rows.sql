-- The first voucher set's month totals laid side by side, the closing vouchers left out:
-- one row per account and Solar year (Year_Start, its first day, Farvardin 1) with the debit
-- and credit of each of its twelve months (D01, C01 Farvardin … D12, C12 Esfand), every
-- voucher state. Kept from the month totals (dbo.Acc_MonthTotals) by that table's own
-- triggers (db/company/layer/11B_reports_monthly.sql), rebuilt there by the layer, and read
-- by the monthly comparison of accounts (dbo.Acc_RepOfLevel); written by nothing else.
CREATE TABLE dbo.Acc_YearMonths (
    Acc_Code   varchar(20) NOT NULL,
    Year_Start date        NOT NULL,
    D01 numeric NOT NULL DEFAULT 0, C01 numeric NOT NULL DEFAULT 0,
    D02 numeric NOT NULL DEFAULT 0, C02 numeric NOT NULL DEFAULT 0,
    D03 numeric NOT NULL DEFAULT 0, C03 numeric NOT NULL DEFAULT 0,
    D04 numeric NOT NULL DEFAULT 0, C04 numeric NOT NULL DEFAULT 0,
    D05 numeric NOT NULL DEFAULT 0, C05 numeric NOT NULL DEFAULT 0,
    D06 numeric NOT NULL DEFAULT 0, C06 numeric NOT NULL DEFAULT 0,
    D07 numeric NOT NULL DEFAULT 0, C07 numeric NOT NULL DEFAULT 0,
    D08 numeric NOT NULL DEFAULT 0, C08 numeric NOT NULL DEFAULT 0,
    D09 numeric NOT NULL DEFAULT 0, C09 numeric NOT NULL DEFAULT 0,
    D10 numeric NOT NULL DEFAULT 0, C10 numeric NOT NULL DEFAULT 0,
    D11 numeric NOT NULL DEFAULT 0, C11 numeric NOT NULL DEFAULT 0,
    D12 numeric NOT NULL DEFAULT 0, C12 numeric NOT NULL DEFAULT 0,
    CONSTRAINT PK_Acc_YearMonths PRIMARY KEY (Acc_Code, Year_Start)
);
