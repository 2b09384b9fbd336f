-- The brought-forward of an account by entry date (the company's report-date option, which
-- the month totals do not follow) reads the account's lines up to a day by this index.
CREATE INDEX IX_Sanad_Acc_Tarikh ON dbo.Sanad (Acc_Code, tarikh);
