-- The general level's journal of a period reads its rows kept, not the period's lines: one
-- row per voucher set, voucher, general account (the line's code cut to the general
-- level's Accounting_Lvl length) and side (the lines' Type), with the debit and credit
-- totals of its lines and their description when every line has the same one (else NULL).
-- Kept by the voucher lines' own statement triggers (db/company/layer/037_ledger_journal_rows.sql)
-- and built there by the layer; written by nothing else. The key's order is the order of a
-- voucher's rows in the journal (side, then code bytewise).
CREATE TABLE dbo.Acc_JournalRows (
    S_Type   smallint    NOT NULL CHECK (S_Type IN (1, 2)),
    Num      integer     NOT NULL,
    Type     boolean     NOT NULL,
    Acc_Code varchar(20) COLLATE "C" NOT NULL,
    Bedeh    numeric     NOT NULL DEFAULT 0,
    Bestan   numeric     NOT NULL DEFAULT 0,
    Note     text,
    CONSTRAINT PK_Acc_JournalRows PRIMARY KEY (S_Type, Num, Type, Acc_Code)
);
