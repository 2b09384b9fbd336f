-- The children of a heading by their own part (the code after the heading's), of one width
-- each: the next free code under a heading (dbo.Last_Code) reads the last of them alone
-- instead of every child. Byte order ("C"), so that equal-width digit parts lie in their
-- numeric order.
CREATE INDEX IX_Accounting_Code_Child
    ON dbo.Accounting_Code (P_Code, length(Acc_Code), (substr(Acc_Code, length(P_Code) + 1) COLLATE "C"));
