-- The storage of the two rows every sale into the open voucher updates at its commit: the
-- voucher's (HeadS: its totals and balance) and its accounts' (Accounting_Code: their
-- running totals). Under many sessions each such row takes a new version a sale while the
-- waiting sessions' snapshots keep the last few seconds' versions alive; in full pages the
-- new versions went to other pages with index entries of their own, and a look-up of the
-- buyer's account or of the open voucher read 50 to 60 pages (1 to 10 ms) after ten
-- minutes of 50-line sales on 20 sessions, each sale reading them several times while it
-- held its goods. Half of each page is kept free for the new versions, so that they stay
-- in their page and are reclaimed there, and both tables are vacuumed after 500 changed
-- rows, at once.
ALTER TABLE dbo.HeadS SET (fillfactor = 50, autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 500,
                           autovacuum_vacuum_cost_delay = 0);
ALTER TABLE dbo.Accounting_Code SET (fillfactor = 50, autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 500,
                                     autovacuum_vacuum_cost_delay = 0);
-- The rows already there rewritten to those settings, each table in its key's order.
CLUSTER dbo.HeadS USING PK_HeadS;
CLUSTER dbo.Accounting_Code USING PK_Accounting_Code;
ANALYZE dbo.HeadS, dbo.Accounting_Code;
