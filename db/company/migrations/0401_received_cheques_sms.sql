-- The received cheques report's reminder text to the payers of on-hand cheques, its keys
-- between braces (GName, Tarikh, NuCheqe, Price, Bank, CoName, CoTel).
ALTER TABLE dbo.Options_SMS_AutoSend ADD COLUMN Rpt_DCheqe_SmsText text;
