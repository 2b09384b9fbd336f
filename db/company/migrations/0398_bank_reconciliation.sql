-- Bank reconciliation: the bank operations (D_VB) carry their line's side, amount and date
-- and the bank's details written by a reconciliation document (H_VB); the temporary
-- document's lines (TmpD_VB) hold those details until the document is issued.

-- A reconciliation document: its number is its key (ID_VB = Nu_VB).
CREATE TABLE dbo.H_VB (
    ID_VB   integer     NOT NULL CONSTRAINT PK_H_VB PRIMARY KEY,
    Nu_VB   integer     NOT NULL CONSTRAINT IX_H_VB_Nu UNIQUE,
    Date_VB timestamp   NOT NULL,
    Desc_VB varchar(250),
    User_VB varchar(20),
    CONSTRAINT CK_H_VB_Nu CHECK (ID_VB = Nu_VB AND Nu_VB > 0)
);

-- Type_Sanad 0 a deposit (a debit line on the bank's account), 1 a withdrawal (credit);
-- Price_Sanad the line's amount; Date_Sanad/ShDate_Sanad its voucher's date. The bank's
-- date, document number and description and the reconciliation's note come with H_ID.
ALTER TABLE dbo.D_VB
    ADD COLUMN Type_Sanad    smallint,
    ADD COLUMN Price_Sanad   dbo.money4,
    ADD COLUMN ShDate_Sanad  varchar(10),
    ADD COLUMN Date_Sanad    timestamp,
    ADD COLUMN Bank_ShDate   varchar(10),
    ADD COLUMN Bank_Sanad_Nu varchar(50),
    ADD COLUMN Bank_Desc     varchar(250),
    ADD COLUMN Verify_Desc   varchar(250),
    ADD COLUMN H_ID          integer CONSTRAINT FK_D_VB_H_VB REFERENCES dbo.H_VB (ID_VB);

-- A line has one operation at most: extra rows of a line (none is expected) go, the
-- reconciled one kept.
DELETE FROM dbo.D_VB v
WHERE v.Sanad_RowID IS NOT NULL
  AND EXISTS (SELECT 1 FROM dbo.D_VB w
              WHERE w.Sanad_RowID = v.Sanad_RowID AND (w.Verified, -w.AutoId) > (v.Verified, -v.AutoId));
DROP INDEX dbo.IX_D_VB_Sanad_RowID;
CREATE UNIQUE INDEX IX_D_VB_Sanad_RowID ON dbo.D_VB (Sanad_RowID);
-- The operations of a bank account by state and date (the reconciliation screen's views).
CREATE INDEX IX_D_VB_Acc_Bank ON dbo.D_VB (Acc_Bank, Verified, Date_Sanad);
CREATE INDEX IX_D_VB_H_ID ON dbo.D_VB (H_ID) WHERE H_ID IS NOT NULL;

-- The rows kept so far take their lines' figures; every first-set line on a bank's
-- account that has none gets its row.
UPDATE dbo.D_VB v
SET Acc_Bank = s.Acc_Code, Type_Sanad = CASE WHEN s.Type THEN 1 ELSE 0 END, Price_Sanad = s.BEDEH + s.BESTAN,
    Date_Sanad = h.User_Date, ShDate_Sanad = dbo.pdate(h.User_Date)
FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num
WHERE s.ID = v.Sanad_RowID;
INSERT INTO dbo.D_VB (Acc_Bank, Nu_A_Sanad, Sanad_RowID, Verified, Type_Sanad, Price_Sanad, Date_Sanad, ShDate_Sanad)
SELECT s.Acc_Code, s.Num, s.ID, false, CASE WHEN s.Type THEN 1 ELSE 0 END, s.BEDEH + s.BESTAN, h.User_Date,
       dbo.pdate(h.User_Date)
FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num
WHERE s.Acc_Code IN (SELECT b.B_Acc_Code FROM dbo.Bank b WHERE b.B_Acc_Code IS NOT NULL)
  AND NOT EXISTS (SELECT 1 FROM dbo.D_VB v WHERE v.Sanad_RowID = s.ID);

-- The temporary document: its count may pass a smallint; a line per operation, with the
-- bank's details.
ALTER TABLE dbo.TmpH_VB ALTER COLUMN Items_BankVerify TYPE integer;
ALTER TABLE dbo.TmpD_VB
    ADD COLUMN Bank_ShDate   varchar(10),
    ADD COLUMN Bank_Sanad_Nu varchar(50),
    ADD COLUMN Bank_Desc     varchar(250),
    ADD COLUMN Verify_Desc   varchar(250),
    ADD CONSTRAINT IX_TmpD_VB_Item UNIQUE (H_ID, AutoID_ItemVB);
