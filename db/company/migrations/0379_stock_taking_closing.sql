-- Fiscal-year database: closing a stock take. A temporary document built for a tag's
-- shortage or surplus names the tag, so that the purchase invoice issued from it writes its
-- receipt rows as the stock take's (Origin 'ST': left out of the last purchase price and of
-- the last-purchase-price costing), and so that the tag's own documents are told from the
-- rest.
ALTER TABLE dbo.TmpHFactor ADD COLUMN StockTaking_Id integer;

-- What a tag line gives each document: its quantity short and over and their unit values.
-- A line of goods kept by expiry batch may be short in one batch and over in another, and
-- then reaches both documents; any other line reaches one at most.
ALTER TABLE dbo.D_StockTaking
    ADD COLUMN Qty_Short  numeric(19,4),
    ADD COLUMN Qty_Over   numeric(19,4),
    ADD COLUMN Unit_Short dbo.money4,
    ADD COLUMN Unit_Over  dbo.money4;
