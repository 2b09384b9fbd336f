-- Fiscal-year database: the cashier work group of the sale stations every new company
-- database starts with (group 2, kind "P", every capability).
INSERT INTO dbo.CashierGroup (ChrG_Id, ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind)
VALUES (2, 'صندوقداران', '11111111111111111111', '', 'P');
SELECT setval(pg_get_serial_sequence('dbo.cashiergroup', 'chrg_id'), 2);
