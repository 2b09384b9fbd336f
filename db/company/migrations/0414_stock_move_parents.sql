-- Fiscal-year database: a ledger row's stock row (Inventory), warehouse document (H_Ghabz)
-- and party account (Accounting_Code) are checked once per statement instead of by a
-- foreign-key lookup per row. The ledger's statement trigger counts the stock rows its
-- update reached (the writer holds them under its lock) and takes the documents' and the
-- accounts' key share in one statement each; the parents' delete triggers refuse while
-- ledger rows name them (063_warehouse_moves.sql).
ALTER TABLE dbo.Stock_Move DROP CONSTRAINT FK_Stock_Move_Inventory, DROP CONSTRAINT FK_Stock_Move_H_Ghabz,
    DROP CONSTRAINT FK_Stock_Move_Taraf_AccCode;
