-- The kardex's reading of one goods item's ledger: the physical index also carries every
-- column a kardex row shows or values by (the pool and its date, the warehouse document,
-- the movement kind, the invoice or production document and the party), so that a year's
-- rows of a busy goods item come from the index alone instead of a heap page per row.
DROP INDEX dbo.IX_Stock_Move_Physical;
CREATE INDEX IX_Stock_Move_Physical ON dbo.Stock_Move (K_Code, A_Code, Move_Date, Ord0, Move_ID)
    INCLUDE (Dir, K_Qty1, Pool, Value_Date, Id_Ghabz, Move_Kind, Doc_Kind, Doc_No, Taraf_AccCode);

-- The valued kardex's costing reads one goods item's valued rows with the purchases' origin
-- (a stock take's surplus is no purchase price): the valued index carries it too.
DROP INDEX dbo.IX_Stock_Move_Valued;
CREATE INDEX IX_Stock_Move_Valued ON dbo.Stock_Move (K_Code, Value_Date, Ord0, Move_ID)
    INCLUDE (Dir, K_Qty1, Move_Kind, Unit_Cost, Unit_Price, Origin) WHERE Pool = 'V';
