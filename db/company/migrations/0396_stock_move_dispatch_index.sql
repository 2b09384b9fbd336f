-- The receipt and dispatch reports of one goods item over a period: the ledger's rows of
-- one direction by date, carrying every column those reports read from the row, so the
-- period's rows come from the index alone instead of a heap page per row.
CREATE INDEX IX_Stock_Move_Dir ON dbo.Stock_Move (K_Code, Dir, Move_Date)
    INCLUDE (Ord0, A_Code, K_Qty1, Taraf_AccCode, Id_Ghabz, RowID, Doc_Kind, Doc_No);
