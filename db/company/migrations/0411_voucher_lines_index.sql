-- The readers of a few days' vouchers (the part-months of the month totals' reader, a ticked
-- selection) find each voucher's lines on the accounts they ask by the voucher index alone:
-- the voucher's lines lie in it by account, with their amounts, so that a voucher's other
-- lines and the table's pages are not read. It takes the place of the plain voucher index,
-- whose every use (a voucher's lines) it serves.
CREATE INDEX IX_Sanad_Num_Acc ON dbo.Sanad (Num, Acc_Code) INCLUDE (BEDEH, BESTAN);
DROP INDEX dbo.IX_Sanad_Num;
CREATE INDEX IX_Sanad2_Num_Acc ON dbo.Sanad2 (Num, Acc_Code) INCLUDE (BEDEH, BESTAN);
DROP INDEX dbo.IX_Sanad2_Num;
-- The month totals' reader finds the month rows dated before a year and the closing
-- vouchers' month rows of a period without reading every month row of the chart. The
-- amounts are in neither, so a posting's update of a month row stays within its page.
CREATE INDEX IX_Acc_MonthTotals_Month ON dbo.Acc_MonthTotals (S_Type, Month_Start);
CREATE INDEX IX_Acc_MonthTotals_Closing ON dbo.Acc_MonthTotals (S_Type, Month_Start, Acc_Code) WHERE Special = 'C';
