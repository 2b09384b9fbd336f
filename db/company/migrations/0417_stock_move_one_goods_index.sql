-- Fiscal-year database: the receipt and dispatch reports of one goods item read its rows
-- from the physical index, which now carries the row's RowID as well (every other column
-- they read it had): the direction index they read before goes, so that a ledger row is
-- written into one index on random goods fewer. Their reading stays an index-only range
-- scan of the one goods item (both directions, the other left by the index's own column).
CREATE INDEX IX_Stock_Move_Physical_New ON dbo.Stock_Move (K_Code, A_Code, Move_Date, Ord0, Move_ID)
    INCLUDE (Dir, K_Qty1, Pool, Value_Date, Id_Ghabz, Move_Kind, Doc_Kind, Doc_No, Taraf_AccCode, RowID);
DROP INDEX dbo.IX_Stock_Move_Physical;
ALTER INDEX dbo.IX_Stock_Move_Physical_New RENAME TO IX_Stock_Move_Physical;
DROP INDEX dbo.IX_Stock_Move_Dir;
