-- The ledger totals a transaction leaves to its commit: one row per statement of articles
-- (or per move of a voucher's lines to another key) with the keys its lines had then, and
-- one row that opens the transaction's deferral. Rows live only inside their transaction:
-- the commit's deferred trigger applies them and deletes them, a rollback takes them away,
-- so the table needs no log.
CREATE UNLOGGED TABLE dbo.Ledger_PendingTotals (
    Seq      bigint GENERATED ALWAYS AS IDENTITY,
    Xact     xid8 NOT NULL DEFAULT pg_current_xact_id(),
    Kind     char(1) NOT NULL,     -- 'D' the deferral's own row, 'A' articles added, 'M' lines moved
    Codes    text[],
    Debit    numeric[],
    Credit   numeric[],
    Months   date[],
    Days     date[],
    States   char(1)[],
    Specials varchar[],
    CONSTRAINT PK_Ledger_PendingTotals PRIMARY KEY (Xact, Seq),
    CONSTRAINT CK_Ledger_PendingTotals_Kind CHECK (Kind IN ('D', 'A', 'M'))
) WITH (autovacuum_vacuum_threshold = 1000, autovacuum_vacuum_scale_factor = 0);
