-- Fiscal-year database: the posting layer, the one way every issue, correction and
-- cancellation procedure of the other areas writes automatic articles.
--
-- A posting procedure, in the transaction of its document rows:
--   link := dbo._NewLink('FO', invoice_number, ref_no, ref_date, ref_note);    -- one per operation
--   SELECT * INTO p FROM dbo._PostArticles(link, NuSanad, doc_date, ARRAY[
--       ROW(party_acc, 0, pay, note, NULL, 'party')::dbo.PostLine,
--       ROW(sales_acc, 1, pay, note, NULL, 'line')::dbo.PostLine]);
--   IF p.Status <> 1 THEN RETURN <its own code for p.Status / p.BadRole>; END IF;  -- nothing written
--   UPDATE <its header> SET S_A_Num = p.A_Num, IdLinkNumber = link ...; RETURN p.M_Num;
-- a correction: dbo._Unpost(link), then dbo._PostArticles(link, <its stored voucher>, ...)
-- with the same link; a cancellation: dbo._Unpost(link), then it deletes the link.
-- These routines run with their caller's rights: only the procedures, which run as the
-- objects' owner, call them (990_grants.sql).

-- Chooses the voucher an operation posts into. NuSanad, the issue procedure's voucher
-- parameter as the screen sent it:
--   0 or NULL  the company's own-voucher option (Options.SaveEachActionAtSelfSanad, the
--              program's mirror of the company option; NULL reads false): true, a new
--              voucher; false, the last voucher (highest M_Num above 0 that is no special
--              voucher) when it is open, else a new one;
--   -1         the opening voucher (A_Num -1), made when missing (dbo._OpeningVoucher);
--   n >= 1     the voucher numbered n (the opening voucher's number is the opening voucher);
--   the session's provisional number (dbo._ProvisionalVoucherNumber)
--              the voucher this transaction made under it, to be numbered before the
--              commit (dbo._NumberVoucher);
--   below -1   else no voucher.
-- A new voucher takes the highest number + 1 and the document's date (today when NULL).
-- Status 1 with the voucher's A_Num and M_Num, held to the end of the transaction and
-- open; -1 no such voucher; -2 it is final. The last open voucher chosen by 0, which every
-- session posting with 0 shares, is only shared (dbo._TakeVoucher), and the transaction
-- leaves its totals to the commit (dbo._DeferLedgerTotals), so that sessions posting into
-- it do not wait for each other until then; a voucher named by its number, the opening
-- voucher, a voucher made here and the transaction's own provisional one are held alone
-- and locked (FOR NO KEY UPDATE) and written at once (a posting's deferral costs its one
-- session more than the wait it saves where the voucher is seldom shared).
-- A voucher taken by 0 that another session finalised meanwhile is chosen again. A new
-- voucher is made under the voucher-making lock (dbo._LockVoucherNumbers) after looking
-- again, so two sessions posting with 0 at once make one voucher.
-- Takes the voucher A_Num for the articles about to be written into it and gives whether
-- it is final (NULL when there is none) and its number. Shared: held against finalising,
-- a new date, a deletion and articles written at once (dbo._ShareVoucher, then the row
-- FOR KEY SHARE), and, when it is open, this transaction's totals left to its commit;
-- else the row FOR NO KEY UPDATE.
CREATE OR REPLACE FUNCTION dbo._TakeVoucher(A_Num integer, Shared boolean, OUT Fixed boolean, OUT M_Num integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF Shared THEN
        PERFORM dbo._ShareVoucher(_TakeVoucher.A_Num);
        SELECT coalesce(h.Fiexd, true), h.M_Num INTO Fixed, M_Num FROM dbo.HeadS h
        WHERE h.A_Num = _TakeVoucher.A_Num FOR KEY SHARE;
        IF NOT Fixed THEN
            PERFORM dbo._DeferLedgerTotals();
        END IF;
    ELSE
        PERFORM dbo._HoldVoucher(_TakeVoucher.A_Num);   -- written at once: held alone before the row
        SELECT coalesce(h.Fiexd, true), h.M_Num INTO Fixed, M_Num FROM dbo.HeadS h
        WHERE h.A_Num = _TakeVoucher.A_Num FOR NO KEY UPDATE;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION dbo._ResolveVoucher(NuSanad integer, DocDate timestamp,
                                               OUT A_Num integer, OUT M_Num integer, OUT Status integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    wanted integer := coalesce(NuSanad, 0);
    fixed  boolean;
    own    boolean;
    locked boolean := false;
BEGIN
    IF wanted < -1 AND wanted <> dbo._ProvisionalVoucherNumber() THEN
        Status := -1;
        RETURN;
    END IF;
    IF wanted = 0 THEN
        own := coalesce((SELECT o.SaveEachActionAtSelfSanad FROM dbo.Options o WHERE o.rowID = 1), false);
        LOOP
            A_Num := NULL;
            IF NOT own THEN
                SELECT h.A_Num INTO A_Num FROM dbo.HeadS h
                WHERE h.M_Num > 0 AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher sv WHERE sv.A_Num = h.A_Num)
                ORDER BY h.M_Num DESC LIMIT 1;
            END IF;
            IF A_Num IS NOT NULL THEN
                SELECT t.Fixed, t.M_Num INTO fixed, M_Num FROM dbo._TakeVoucher(A_Num, true) t;
                IF fixed IS NOT NULL AND NOT fixed THEN
                    Status := 1;
                    RETURN;
                END IF;
            END IF;
            -- A new voucher is due (none, a final one, or one finalised meanwhile): made
            -- under the lock, after looking once more.
            IF NOT locked THEN
                PERFORM dbo._LockVoucherNumbers();
                locked := true;
                CONTINUE;
            END IF;
            A_Num := dbo._NewVoucher(0, DocDate);
            IF A_Num IS NULL THEN
                Status := -1;
                RETURN;
            END IF;
            SELECT t.M_Num INTO M_Num FROM dbo._TakeVoucher(A_Num, false) t;
            Status := 1;
            RETURN;
        END LOOP;
    END IF;
    IF wanted = -1 OR EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = -1 AND h.M_Num = wanted) THEN
        PERFORM dbo._OpeningVoucher();
        A_Num := -1;
    ELSE
        SELECT h.A_Num INTO A_Num FROM dbo.HeadS h WHERE h.M_Num = wanted;
        IF NOT FOUND THEN
            Status := -1;
            RETURN;
        END IF;
    END IF;
    SELECT t.Fixed, t.M_Num INTO fixed, M_Num FROM dbo._TakeVoucher(A_Num, false) t;
    IF fixed IS NULL THEN
        Status := -1;
    ELSIF fixed THEN
        Status := -2;
    ELSE
        Status := 1;
    END IF;
END $$;

-- The number column of LinkNumber that names a document of the kind, where there is one.
CREATE OR REPLACE FUNCTION dbo._LinkNumberColumn(DocKind text)
RETURNS text
LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE upper(DocKind)
        WHEN 'FO' THEN 'NuFO' WHEN 'KH' THEN 'NuKH' WHEN 'BFO' THEN 'NuBFO' WHEN 'BKH' THEN 'NuBKH'
        WHEN 'FO_S' THEN 'NuFO_S' WHEN 'KH_S' THEN 'NuKH_S' WHEN 'RAV' THEN 'NuRavudu' WHEN 'VAJH' THEN 'NuMoney'
        WHEN 'CSC' THEN 'NuCsc' WHEN 'DS' THEN 'DS_ID' WHEN 'PAY' THEN 'ID_P_Hoghogh' WHEN 'DRAFT' THEN 'DraftID'
    END
$$;

-- One link per operation: the LinkNumber row of the document (DocKind, DocId; unique,
-- IX_LinkNumber_Doc) with its reference data, the document's number also in the column of
-- its kind. Written also when no article is posted. Returns its LinkId.
CREATE OR REPLACE FUNCTION dbo._NewLink(DocKind text, DocId bigint, RefNu text DEFAULT NULL, RefShDate text DEFAULT NULL,
                                        RefNote text DEFAULT NULL)
RETURNS bigint
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    kind text := upper(btrim(DocKind));
    col  text := dbo._LinkNumberColumn(kind);
    link bigint;
BEGIN
    IF coalesce(kind, '') = '' OR DocId IS NULL THEN
        RAISE EXCEPTION 'a link needs the kind and the id of its document' USING ERRCODE = 'null_value_not_allowed';
    END IF;
    -- One insert with the number in its kind's column (a statement planned once for the
    -- session; the column named by the kind, dbo._LinkNumberColumn).
    INSERT INTO dbo.LinkNumber (DocKind, DocId, RefNu, RefShDate, RefNote, NuFO, NuKH, NuBFO, NuBKH, NuFO_S, NuKH_S,
                                NuRavudu, NuMoney, NuCsc, DS_ID, ID_P_Hoghogh, DraftID)
    VALUES (kind, DocId, left(RefNu, 30), left(RefShDate, 10), left(RefNote, 200),
            CASE col WHEN 'NuFO' THEN DocId END, CASE col WHEN 'NuKH' THEN DocId END,
            CASE col WHEN 'NuBFO' THEN DocId END, CASE col WHEN 'NuBKH' THEN DocId END,
            CASE col WHEN 'NuFO_S' THEN DocId END, CASE col WHEN 'NuKH_S' THEN DocId END,
            CASE col WHEN 'NuRavudu' THEN DocId END, CASE col WHEN 'NuMoney' THEN DocId END,
            CASE col WHEN 'NuCsc' THEN DocId END, CASE col WHEN 'DS_ID' THEN DocId END,
            CASE col WHEN 'ID_P_Hoghogh' THEN DocId END, CASE col WHEN 'DraftID' THEN DocId END)
    RETURNING LinkId INTO link;
    RETURN link;
END $$;

-- Writes one operation's articles, in the caller's transaction:
--   1. lines of amount 0 are dropped; a negative amount flips the line's side when its
--      role is one of SignedRoles (a stock change, a gain or loss, an opening balance),
--      and raises otherwise (a wrong side upstream);
--   2. every account must take articles (level 3 or deeper, no children): else Status -3
--      and the first such line's role in BadRole, nothing written;
--   3. debits must equal credits, else it raises (a fault of the caller, not a refusal);
--   4. the voucher is chosen (dbo._ResolveVoucher: Status -1 missing, -2 final, nothing
--      written), locked and open;
--   5. one insert of all articles: automatic (Auto_Create), linked (Act_Code = LinkId), not
--      protected, the description cut to 240 characters.
-- Status 1 with the voucher's A_Num and M_Num. Lines that are all 0 post nothing and
-- choose no voucher: Status 1, M_Num 0. A link whose articles lie in another voucher
-- already raises (a correction unposts first).
CREATE OR REPLACE FUNCTION dbo._PostArticles(LinkId bigint, NuSanad integer, DocDate timestamp, Lines dbo.PostLine[],
                                             SignedRoles text[] DEFAULT '{}',
                                             OUT A_Num integer, OUT M_Num integer, OUT Status integer, OUT BadRole text)
LANGUAGE plpgsql
-- Planned once for the session: a few lines, each account by its key.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    v      record;
    c      record;
BEGIN
    -- The lines looked at once: the first line of a wrong sign or side, the lines kept
    -- (amount not 0, the side a negative amount of a signed role flips), the first of
    -- those whose account takes no articles, and the two sides' sums.
    SELECT EXISTS (SELECT 1 FROM dbo.LinkNumber l WHERE l.LinkId = _PostArticles.LinkId) AS linked,
           (array_agg(x.Role ORDER BY x.n) FILTER (WHERE x.wrong))[1] AS wrong_role,
           bool_or(x.wrong) AS wrong,
           (array_agg(x.Role ORDER BY x.n) FILTER (WHERE NOT x.wrong AND NOT x.postable))[1] AS bad_role,
           bool_or(NOT x.wrong AND NOT x.postable) AS bad,
           coalesce(sum(x.amt) FILTER (WHERE x.side = 0), 0) AS debit,
           coalesce(sum(x.amt) FILTER (WHERE x.side = 1), 0) AS credit,
           count(*) AS kept,
           array_agg(ROW(x.code, x.side, x.amt, x.Note, x.centre, x.Role)::dbo.PostLine ORDER BY x.n) AS norm
    INTO c
    FROM (SELECT l.n, l.Role, l.Note, btrim(l.Acc_Code) AS code, nullif(btrim(l.ExpenseCenter), '') AS centre,
                 abs(l.Amount) AS amt, CASE WHEN l.Amount < 0 THEN 1 - l.Side ELSE l.Side END AS side,
                 (l.Side IS NULL OR l.Side NOT IN (0, 1)
                  OR (l.Amount < 0 AND NOT coalesce(l.Role = ANY (SignedRoles), false))) AS wrong,
                 coalesce(a.Acc_Level >= 3 AND NOT a.Has_Child, false) AS postable
          FROM unnest(Lines) WITH ORDINALITY AS l(Acc_Code, Side, Amount, Note, ExpenseCenter, Role, n)
          LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = btrim(l.Acc_Code)
          WHERE coalesce(l.Amount, 0) <> 0) x;
    IF LinkId IS NULL OR NOT c.linked THEN
        RAISE EXCEPTION 'the articles'' link % does not exist', LinkId USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF c.wrong THEN
        RAISE EXCEPTION 'a posting line of role % has a negative amount or no side', coalesce(c.wrong_role, '?')
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF c.kept = 0 THEN
        M_Num := 0;
        Status := 1;
        RETURN;
    END IF;
    IF c.bad THEN
        Status := -3;
        BadRole := c.bad_role;
        RETURN;
    END IF;
    IF c.debit <> c.credit THEN
        RAISE EXCEPTION 'an operation''s articles do not balance: debit %, credit %', c.debit, c.credit
            USING ERRCODE = 'check_violation';
    END IF;
    -- No article outside the fiscal year (the operation's own voucher date).
    IF DocDate IS NOT NULL THEN
        PERFORM dbo._RefuseDocDate(DocDate);
    END IF;
    SELECT * INTO v FROM dbo._ResolveVoucher(NuSanad, DocDate);
    IF v.Status <> 1 THEN
        Status := v.Status;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Act_Code = _PostArticles.LinkId AND s.Num <> v.A_Num) THEN
        RAISE EXCEPTION 'the operation % has articles in another voucher', LinkId USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, ExpenseCenter, Auto_Create, Edit_FLag, Act_Code, tarikh)
    SELECT v.A_Num, l.Acc_Code, l.Side = 1,
           CASE WHEN l.Side = 0 THEN l.Amount ELSE 0 END, CASE WHEN l.Side = 1 THEN l.Amount ELSE 0 END,
           left(l.Note, 240), l.ExpenseCenter, true, false, _PostArticles.LinkId, localtimestamp(0)
    FROM unnest(c.norm) WITH ORDINALITY AS l(Acc_Code, Side, Amount, Note, ExpenseCenter, Role, n) ORDER BY l.n;
    A_Num := v.A_Num;
    M_Num := v.M_Num;
    Status := 1;
END $$;

-- Takes an operation's articles off its voucher: -2 when that voucher is final (nothing
-- deleted), else 1 (also when it had none). The link stays: a correction posts again under
-- it, a cancellation deletes it afterwards. An emptied voucher stays until renumbering.
CREATE OR REPLACE FUNCTION dbo._Unpost(LinkId bigint)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    -- The vouchers held alone first, then their rows (dbo._HoldVouchers): the articles are
    -- taken off at once.
    PERFORM dbo._HoldVouchers(ARRAY(SELECT DISTINCT s.Num FROM dbo.Sanad s WHERE s.Act_Code = _Unpost.LinkId));
    PERFORM 1 FROM dbo.HeadS h
    WHERE h.A_Num IN (SELECT s.Num FROM dbo.Sanad s WHERE s.Act_Code = _Unpost.LinkId)
    ORDER BY h.A_Num FOR NO KEY UPDATE;
    IF EXISTS (SELECT 1 FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num
               WHERE s.Act_Code = _Unpost.LinkId AND coalesce(h.Fiexd, true)) THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.Sanad s WHERE s.Act_Code = _Unpost.LinkId;
    RETURN 1;
END $$;

-- The same for a document header that keeps its link and its voucher key: by the link when
-- it has one, else (a header written before links) -2 when the voucher A_Num is final.
CREATE OR REPLACE FUNCTION dbo._UnpostDocument(LinkId bigint, A_Num integer)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF LinkId IS NOT NULL THEN
        RETURN dbo._Unpost(LinkId);
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = _UnpostDocument.A_Num AND coalesce(h.Fiexd, true)) THEN
        RETURN -2;
    END IF;
    RETURN 1;
END $$;
