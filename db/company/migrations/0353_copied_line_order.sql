-- A temporary line copied from a stored warehouse document keeps the ledger row it came
-- from, so that the document written anew keeps its rows in the order they were entered
-- (the copied lines first, as they stood, then the lines entered since): the costing takes
-- same-day rows in that order. NULL for a line entered on a screen.
ALTER TABLE dbo.TmpDFactor ADD COLUMN Src_Move_ID bigint;
