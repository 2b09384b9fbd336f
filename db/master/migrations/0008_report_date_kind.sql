-- QX_MDB: the date the account statements count by: 0 the voucher's date, otherwise the
-- date a line was entered.
ALTER TABLE dbo.Co_Options ADD COLUMN ViewRep_Date_Kind smallint NOT NULL DEFAULT 0;
