-- The ledgers and the statements read an account's lines (or those of the accounts under a
-- code) from the account index alone: the line's voucher, id, side, amounts, tick,
-- description and document link ride in it, so that a busy account's lines, spread over
-- the whole table, are not fetched one page a line. It takes the place of the plain
-- account index, whose every use (equality and ranges on Acc_Code) it serves.
CREATE INDEX IX_Sanad_Acc_Lines ON dbo.Sanad (Acc_Code) INCLUDE (Num, ID, Type, BEDEH, BESTAN, RecVerify, Act_Code, NOTE);
DROP INDEX dbo.IX_Sanad_Acc_Code;
