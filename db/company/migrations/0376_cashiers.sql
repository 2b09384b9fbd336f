-- The cashiers of the sale stations (kind "P") and the retail program's users (kind "R"):
-- the user name, stored scrambled as hexadecimal text and one person's over both kinds; the
-- password, kept only as the server's one-way hash; the work group, of the person's own
-- kind; the largest discount percent a retail user may give when receiving money; the
-- account under the cashiers' heading (also his row of Cashier_Acc).
UPDATE dbo.Cashier SET Chr_Kind = 'P' WHERE Chr_Kind IS DISTINCT FROM 'R' AND Chr_Kind IS DISTINCT FROM 'P';

-- A group and its kind, for the cashiers' reference that holds the two kinds apart.
ALTER TABLE dbo.CashierGroup ADD CONSTRAINT IX_CashierGroup_Kind UNIQUE (ChrG_Id, ChrG_Kind);

ALTER TABLE dbo.Cashier
    ADD COLUMN Chr_Username    text,
    ADD COLUMN Chr_Pass        text,
    ADD COLUMN Chr_GroupId     integer,
    ADD COLUMN Max_FreeOf_Kala numeric(5, 2) NOT NULL DEFAULT 0,
    ADD COLUMN Chr_AccCode     varchar(20),
    ADD CONSTRAINT CK_Cashier_Kind CHECK (Chr_Kind IN ('P', 'R')),
    ADD CONSTRAINT CK_Cashier_MaxFree CHECK (Max_FreeOf_Kala BETWEEN 0 AND 100),
    ADD CONSTRAINT IX_Cashier_Username UNIQUE (Chr_Username),
    ADD CONSTRAINT FK_Cashier_Group FOREIGN KEY (Chr_GroupId, Chr_Kind)
        REFERENCES dbo.CashierGroup (ChrG_Id, ChrG_Kind),
    ADD CONSTRAINT FK_Cashier_AccCode FOREIGN KEY (Chr_AccCode) REFERENCES dbo.Accounting_Code (Acc_Code);
CREATE INDEX IX_Cashier_GroupId ON dbo.Cashier (Chr_GroupId);
