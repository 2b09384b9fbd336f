-- Whether this fiscal year is the company's first (QX_MDB's Years, which a year database
-- cannot read): a year made by carrying the previous one over is not. Opening stock is
-- entered only in the first year. The program writes it when it connects (one way: a
-- year that is not the first never becomes it again).
ALTER TABLE dbo.Options ADD COLUMN First_Year boolean NOT NULL DEFAULT true;
