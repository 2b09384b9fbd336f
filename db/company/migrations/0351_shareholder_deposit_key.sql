-- The shareholders' deposit account's key takes the name the chart's refused deletion
-- tells by ("the account shareholders pay their cash into").
ALTER TABLE dbo.SahamDaran RENAME CONSTRAINT FK_SahamDaran_Variz TO FK_SahamDaran_Accounting_Code1;
