-- The party statement's balance text to the party, its keys between braces (GName, Tarikh,
-- Note: the last three lines of the statement, Mandeh, Tash, CoName, CoTel).
ALTER TABLE dbo.Options_SMS_AutoSend ADD COLUMN Rpt_BillGuys_SmsText text;
