-- The cheques in collection read by action and bank (the in-collection list, a bank's count
-- of cheques held).
CREATE INDEX IX_InFlow_ActionBank ON dbo.InFlow (ActionType, BankCode);
