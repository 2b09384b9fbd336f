-- Fiscal-year database: the correction of an issued receipt or payment. The issued
-- header's change stamp, which every correction raises, and on a temporary copy the stamp
-- of the header it was made from, so that a copy made before another user's correction is
-- not saved over that correction.
ALTER TABLE dbo.H_Vajh ADD COLUMN Vajh_Stamp integer NOT NULL DEFAULT 0;
ALTER TABLE dbo.TmpHVajh ADD COLUMN Vajh_Stamp integer;
-- The copies of an issued voucher (the cancellation refuses while one is held).
CREATE INDEX IX_TmpHVajh_Nu ON dbo.TmpHVajh (Nu_Vajh) WHERE Nu_Vajh IS NOT NULL;
