-- Fiscal-year database: the account code levels every new company database starts with
-- (final code lengths: group 1, general 4, subsidiary 8, detail 13 characters).
INSERT INTO dbo.Accounting_Lvl (Acc_Lvl, Lvl_Name, Lvl_Len, Parent_len) VALUES
    (1, 'گروه', 1, 0),
    (2, 'کل', 4, 1),
    (3, 'معين', 8, 4),
    (4, 'تفصيلي', 13, 8);
