-- Two small partial indexes for the goods kardex of one goods item in its warehouses:
-- the opening rows (Ord0 0, which the balance brought forward always counts, whatever the
-- period) and the transfer rows (pool N, which the valued kardex prices at the unit of
-- their day). Without them both were found by filtering every ledger entry of the goods
-- item and warehouse up to the period's end (some 30,000 for the busiest item, 4–5 ms
-- each); with them only the rows asked for are read.
CREATE INDEX IX_Stock_Move_OpeningRows ON dbo.Stock_Move (K_Code, A_Code)
    INCLUDE (Dir, K_Qty1, Move_Date) WHERE Ord0 = 0;
CREATE INDEX IX_Stock_Move_Transfer ON dbo.Stock_Move (K_Code, A_Code, Move_Date)
    INCLUDE (Ord0, Move_ID, K_Qty1) WHERE Pool = 'N';
