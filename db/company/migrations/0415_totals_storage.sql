-- The storage of the account totals that every posting updates and the trial balances read.
--
-- The day rows' key carries their amounts: a reader of a few days' rows (the part-months at
-- a period's two ends) takes them from the key alone, in the key's order, however the rows
-- lie in the table (a rebuild or a bulk change of vouchers leaves a day's rows scattered over
-- as many pages as it has rows). Every change of a day row's amounts then writes its key
-- anew, so the table keeps no room for updates within its pages; it is vacuumed after a
-- fiftieth of its rows have been added, so that the readers find its pages marked visible.
ALTER TABLE dbo.Acc_DayTotals DROP CONSTRAINT PK_Acc_DayTotals;
ALTER TABLE dbo.Acc_DayTotals ADD CONSTRAINT PK_Acc_DayTotals PRIMARY KEY (S_Type, Day, Acc_Code, State, Special)
    INCLUDE (Bedeh, Bestan);
ALTER TABLE dbo.Acc_DayTotals SET (autovacuum_vacuum_insert_scale_factor = 0.02, autovacuum_vacuum_scale_factor = 0.05);
-- The month rows and the year rows are updated in place by every posting on their accounts
-- (no indexed column changes): room is kept in each page for the new versions, so that the
-- updates stay within their pages and the old versions are reclaimed there, and they are
-- vacuumed after a twentieth of their rows have changed. The year rows, one an account and
-- year and every posting's, keep half of each page free.
ALTER TABLE dbo.Acc_MonthTotals SET (fillfactor = 80, autovacuum_vacuum_scale_factor = 0.05);
ALTER TABLE dbo.Acc_YearMonths SET (fillfactor = 50, autovacuum_vacuum_scale_factor = 0.05, autovacuum_vacuum_threshold = 500);
-- The rows already there rewritten to those settings, each table in its key's order.
CLUSTER dbo.Acc_DayTotals USING PK_Acc_DayTotals;
CLUSTER dbo.Acc_MonthTotals USING PK_Acc_MonthTotals;
CLUSTER dbo.Acc_YearMonths USING PK_Acc_YearMonths;
ANALYZE dbo.Acc_DayTotals, dbo.Acc_MonthTotals, dbo.Acc_YearMonths;
