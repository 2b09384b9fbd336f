-- Receipts and dispatch notes share one number series: a number names one warehouse
-- document whatever its type (the opening-stock receipt holds -1). The key was per type,
-- so a conversion's dispatch could take the number of a transfer's receipt.
ALTER TABLE dbo.H_Ghabz DROP CONSTRAINT IX_H_Ghabz;
ALTER TABLE dbo.H_Ghabz ADD CONSTRAINT IX_H_Ghabz UNIQUE (NuGhabz);
