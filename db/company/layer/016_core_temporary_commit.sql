-- Fiscal-year database: the commit of a temporary document's rows. A temporary document
-- (an invoice's or stock document's TmpHFactor and its lines and sub-rows, a receipt's or
-- payment's TmpHVajh and its lines) is the working copy the user types, each line stored
-- when he confirms it, and checked again whole by the issue that consumes it. Its rows are
-- written one statement at a time, and each statement is a transaction of its own whose
-- commit would wait for the write-ahead log to reach the disk: for a ten-line payment that
-- was most of its time. Such a transaction commits without that wait (synchronous_commit
-- off for it alone): the row is there for every session at once, and the next commit that
-- does wait (the issue's, or any other document's) brings it to the disk too, since the
-- log is written in order. A crash of the server can lose the last confirmed temporary
-- rows, nothing else: every issued or final document is on disk before its user is told
-- (a document issue commits without the wait under its locks and waits after them:
-- db::CommitFlush::AfterLocks in platform/db).
--
-- Which transactions commit so:
--   - a writer of temporary rows only (dbo.N_TmpVajh_Record, dbo.N_TmpBill_Record, the new
--     headers) asks dbo._TmpCommitAlone() first and, when the answer was true, calls
--     dbo._TmpCommitLater() once its rows are written;
--   - a plain INSERT, UPDATE or DELETE the screens send to a temporary table itself (as
--     db::Table and the dialogs' statements write) is judged by the table's statement
--     triggers (dbo.TS_QX_TmpCommit, before and after). Such a statement calls no writer of
--     other rows.
-- "Alone" means: nothing was written earlier in the transaction; the writer is called by
-- the client's statement itself, not from another function or trigger (which may write
-- final rows after it); and the session is a user's login, not the owner's. Whatever
-- writes in the same transaction afterwards (a later statement of the same unit of work)
-- passes dbo.RequireRight or dbo.RequireAnyRight first, as every user's write does (the
-- procedures, and the screens' tables through their rights trigger), and they give the
-- transaction its own setting back (dbo._TmpCommitBack): the issue, and every final
-- document, commits as the session is set.

-- Whether the calling writer of temporary rows (a function, or the tables' trigger) writes
-- alone (see above): its frame and this function's are the only ones on the stack.
CREATE OR REPLACE FUNCTION dbo._TmpCommitAlone()
RETURNS boolean
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    ctx text;
BEGIN
    IF pg_current_xact_id_if_assigned() IS NOT NULL THEN
        RETURN false;
    END IF;
    GET DIAGNOSTICS ctx = PG_CONTEXT;
    IF array_length(string_to_array(ctx, E'\n'), 1) <> 2 THEN
        RETURN false;
    END IF;
    RETURN NOT pg_has_role(session_user, 'qx_owner', 'MEMBER');
END $$;

-- The transaction's commit need not wait for the disk (its own setting kept to give back).
CREATE OR REPLACE FUNCTION dbo._TmpCommitLater()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF current_setting('synchronous_commit') <> 'off' THEN
        PERFORM set_config('qx.tmp_commit', current_setting('synchronous_commit'), true);
        PERFORM set_config('synchronous_commit', 'off', true);
    END IF;
END $$;

-- The transaction's own setting back, when a temporary writer had changed it.
CREATE OR REPLACE FUNCTION dbo._TmpCommitBack()
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(current_setting('qx.tmp_commit', true), '') <> '' THEN
        PERFORM set_config('synchronous_commit', current_setting('qx.tmp_commit'), true);
        PERFORM set_config('qx.tmp_commit', '', true);
    END IF;
END $$;

-- The temporary tables' statement trigger, before and after a statement: before, whether a
-- statement of the client's own (no function or trigger between) is a transaction alone
-- (a plain INSERT, UPDATE or DELETE of this table); after, the commit without the wait for
-- such a statement. A statement run inside a function or trigger changes nothing. The
-- triggers' conditions call the function only where it has work: before, a statement
-- outside any trigger, in a transaction that has written nothing yet, of a client whose
-- own statement is an INSERT, UPDATE or DELETE; after, once the before trigger found the
-- statement alone. The line writers' statements (inside dbo.N_TmpVajh_Record and the
-- like, which judge their own commit) and the issues' deletes never call it.
CREATE OR REPLACE FUNCTION dbo.TS_QX_TmpCommit()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    ctx text;
    alone boolean;
BEGIN
    GET DIAGNOSTICS ctx = PG_CONTEXT;
    IF position(E'\n' IN ctx) > 0 THEN
        RETURN NULL;
    END IF;
    IF TG_WHEN = 'BEFORE' THEN
        alone := current_query() ~* '^\s*(INSERT|UPDATE|DELETE)\s' AND dbo._TmpCommitAlone();
        PERFORM set_config('qx.tmp_statement', CASE WHEN alone THEN '1' ELSE '' END, true);
    ELSIF current_setting('qx.tmp_statement', true) = '1' THEN
        PERFORM set_config('qx.tmp_statement', '', true);
        PERFORM dbo._TmpCommitLater();
    END IF;
    RETURN NULL;
END $$;

DO $$
DECLARE
    t regclass;
BEGIN
    FOREACH t IN ARRAY ARRAY['dbo.TmpHFactor', 'dbo.TmpDFactor', 'dbo.Tmp_Model', 'dbo.Tmp_Color', 'dbo.Tmp_Exp',
                             'dbo.Tmp_Serial', 'dbo.TmpHVajh', 'dbo.TmpDVajh']::regclass[] LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER TS_QX_TmpCommit_Before BEFORE INSERT OR UPDATE OR DELETE ON %s '
                       'FOR EACH STATEMENT WHEN (pg_catalog.pg_trigger_depth() = 0 '
                       'AND pg_catalog.pg_current_xact_id_if_assigned() IS NULL '
                       'AND pg_catalog.current_query() OPERATOR(pg_catalog.~*) ''^\s*(INSERT|UPDATE|DELETE)\s'') '
                       'EXECUTE FUNCTION dbo.TS_QX_TmpCommit()', t);
        EXECUTE format('CREATE OR REPLACE TRIGGER TS_QX_TmpCommit_After AFTER INSERT OR UPDATE OR DELETE ON %s '
                       'FOR EACH STATEMENT WHEN (pg_catalog.pg_trigger_depth() = 0 '
                       'AND pg_catalog.current_setting(''qx.tmp_statement'', true) = ''1'') '
                       'EXECUTE FUNCTION dbo.TS_QX_TmpCommit()', t);
    END LOOP;
END $$;

-- The planner's estimate of one temporary document's rows. The tables are small and change
-- fast (every issue inserts a document's lines and deletes them), so between two vacuums
-- their heaps grow with dead rows and the estimate of "the rows of one document" (the
-- tables' rows at the last analysis, scaled to the heap's present size, over the few
-- documents it held then) ran to a thousand lines and more. A generic plan made so (the
-- writers' look-ups keep theirs for the session) read the whole goods table once instead of
-- looking up a document's ten lines in it: some 5 ms a statement, six statements an issue,
-- for as long as the session lives. The number of distinct documents is given as a share
-- of the rows instead (a document's lines, sub-rows and items: about ten, its additions,
-- deductions and commissions: about two), so that the estimate stays a document's whatever
-- the heap's size. (Taken at the tables' next analysis, made here.)
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT * FROM (VALUES ('dbo.TmpDFactor', 'Id', -0.1), ('dbo.Tmp_Model', 'TmpHeader_id', -0.1),
                                   ('dbo.Tmp_Color', 'TmpHeader_Id', -0.1), ('dbo.Tmp_Exp', 'TmpHeader_id', -0.1),
                                   ('dbo.Tmp_Serial', 'TmpHeader_id', -0.1), ('dbo.TmpGhabzErsal', 'TmpHeader_ID', -0.1),
                                   ('dbo.TmpDVajh', 'V_Id', -0.1), ('dbo.TmpFOU', 'H_Id', -0.5),
                                   ('dbo.TmpFKarmozd', 'H_Id', -0.5)) v(tbl, col, share) LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_attribute a
                       WHERE a.attrelid = c.tbl::regclass AND lower(a.attname) = lower(c.col)
                         AND a.attoptions @> ARRAY['n_distinct=' || c.share]) THEN
            EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET (n_distinct = %s)', c.tbl, lower(c.col), c.share);
            EXECUTE format('ANALYZE %s', c.tbl);
        END IF;
    END LOOP;
END $$;
