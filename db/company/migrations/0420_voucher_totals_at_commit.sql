-- The articles a transaction leaves to its commit keep their vouchers: the lines of kind
-- 'V' (by voucher and account, without keys) are put under their vouchers' keys and added
-- to the vouchers' totals only at the commit, and those of kind 'J' (by voucher, side and
-- general account, with their shared description) to the general level's journal rows.
ALTER TABLE dbo.Ledger_PendingTotals ADD COLUMN Nums integer[], ADD COLUMN Types boolean[], ADD COLUMN Notes text[];
ALTER TABLE dbo.Ledger_PendingTotals DROP CONSTRAINT CK_Ledger_PendingTotals_Kind;
ALTER TABLE dbo.Ledger_PendingTotals ADD CONSTRAINT CK_Ledger_PendingTotals_Kind CHECK (Kind IN ('D', 'A', 'M', 'V', 'J'));
