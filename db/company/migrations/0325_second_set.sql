-- Fiscal-year database: the second (substitute) voucher set keyed by its own number, and
-- the bank operations of its lines.

-- A second-set voucher's key is its number: the lines (Sanad2.Num), the bank operations,
-- the transfer from the first set and the open-voucher choice all name a second-set
-- voucher by its M_Num. The key is no longer given by the database; the check keeps the
-- two equal (New_Heads2 writes both). Vouchers already there take their number as key.
ALTER TABLE dbo.Sanad2 DROP CONSTRAINT FK_Sanad2_HeadS2;
UPDATE dbo.Sanad2 s SET Num = h.M_Num FROM dbo.HeadS2 h WHERE h.A_Num = s.Num AND h.A_Num <> h.M_Num;
ALTER TABLE dbo.HeadS2 DROP CONSTRAINT PK_HeadS2;
ALTER TABLE dbo.HeadS2 ALTER COLUMN A_Num DROP IDENTITY IF EXISTS;
UPDATE dbo.HeadS2 SET A_Num = M_Num WHERE A_Num <> M_Num;
ALTER TABLE dbo.HeadS2
    ADD CONSTRAINT PK_HeadS2 PRIMARY KEY (A_Num),
    ADD CONSTRAINT CK_HeadS2_A_Num CHECK (A_Num = M_Num);
ALTER TABLE dbo.Sanad2 ADD CONSTRAINT FK_Sanad2_HeadS2 FOREIGN KEY (Num) REFERENCES dbo.HeadS2 (A_Num);

-- A bank operation belongs to a line of either set: a first-set line (Nu_A_Sanad the
-- voucher's A_Num, Sanad_RowID the line) or a second-set line (Nu_Sanad2 the voucher's
-- M_Num, which is its key, Sanad2_RowID the line); never both.
ALTER TABLE dbo.D_VB
    ALTER COLUMN Nu_A_Sanad DROP NOT NULL,
    ALTER COLUMN Sanad_RowID DROP NOT NULL,
    ADD COLUMN Nu_Sanad2 integer CONSTRAINT FK_D_VB_HeadS2 REFERENCES dbo.HeadS2 (A_Num),
    ADD COLUMN Sanad2_RowID bigint CONSTRAINT FK_D_VB_Sanad2 REFERENCES dbo.Sanad2 (ID) ON DELETE CASCADE,
    ADD CONSTRAINT CK_D_VB_Line CHECK (
        (Nu_A_Sanad IS NOT NULL AND Sanad_RowID IS NOT NULL AND Nu_Sanad2 IS NULL AND Sanad2_RowID IS NULL)
        OR (Nu_A_Sanad IS NULL AND Sanad_RowID IS NULL AND Nu_Sanad2 IS NOT NULL AND Sanad2_RowID IS NOT NULL));
CREATE INDEX IX_D_VB_Nu_Sanad2 ON dbo.D_VB (Nu_Sanad2);
CREATE INDEX IX_D_VB_Sanad2_RowID ON dbo.D_VB (Sanad2_RowID);

-- Who finalised a second-set voucher is kept as for the first set (Locked_User,
-- Locked_Date, added with the chart); the totals follow the lines (03A_ledger_second.sql).
