-- Fiscal-year database: closing a stock take. A temporary document built for a tag's
-- shortage or surplus names the tag, so that the purchase invoice issued from it writes its
-- receipt rows as the stock take's (Origin 'ST': left out of the last purchase price and of
-- the last-purchase-price costing), and so that the tag's own documents are told from the
-- rest.
ALTER TABLE dbo.TmpHFactor ADD COLUMN StockTaking_Id integer;
