-- The sale stations' keys: a station's name (in the one comparison form), its computer's
-- name (without regard to case) and its network address are each one station's.
CREATE UNIQUE INDEX IX_Cash_Name ON dbo.Cash (dbo.FarsiFold(Ch_Name));
CREATE UNIQUE INDEX IX_Cash_PcName ON dbo.Cash (lower(Ch_PcName));
CREATE UNIQUE INDEX IX_Cash_Ip ON dbo.Cash (Ch_Ip);

-- A station has at most one terminal row per bank account.
DROP INDEX dbo.IX_Cash_P2P_Station;
ALTER TABLE dbo.Cash_P2P ADD CONSTRAINT IX_Cash_P2P_Station UNIQUE (Ch_Code, B_AccCode);

-- Cashier work groups are of two kinds only: "P" the sale stations' groups, "R" the retail
-- program's user groups (each with its own layout of the capability string).
UPDATE dbo.CashierGroup SET ChrG_Kind = 'P' WHERE ChrG_Kind IS DISTINCT FROM 'R' AND ChrG_Kind IS DISTINCT FROM 'P';
ALTER TABLE dbo.CashierGroup ADD CONSTRAINT CK_CashierGroup_Kind CHECK (ChrG_Kind IN ('P', 'R'));
