-- The fiscal year's first and last day in the year database itself (the company's list of
-- years is in QX_MDB, which a year database cannot read): the program writes them once
-- when it connects (dbo.Set_YearBounds); documents dated outside them are refused by the
-- procedures that check it. NULL: not known yet, nothing refused for it.
ALTER TABLE dbo.Options ADD COLUMN Year_BeginDate date;
ALTER TABLE dbo.Options ADD COLUMN Year_LastDate date;
