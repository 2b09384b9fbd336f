-- Fiscal-year database: what other areas' queries ask of a party's accounts, and the
-- helpers of the party procedures (042_parties_procs.sql).

-- The heading under which a party of the nature keeps its first detail account: the
-- debtors heading (AutoCode.Acc_Bedeh) for a buyer (0) or a colleague (2), the creditors
-- heading (Acc_Bestan) for a seller (1); NULL for any other nature or when it is not set.
CREATE OR REPLACE FUNCTION dbo._PartyHeading(Kind integer)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT nullif(btrim(CASE WHEN Kind IN (0, 2) THEN c.Acc_Bedeh WHEN Kind = 1 THEN c.Acc_Bestan END), '')
    FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1
$$;

-- The party's detail account fitting the nature Kind (the one under its heading); with a
-- nature of no heading (NULL, or outside 0 to 2) its first account; a party none of whose
-- accounts lies under a party heading and that was made from a staff member's or a
-- shareholder's accounts (shared with Personnel_Acc or Sahamdaran_Acc) its first shared
-- account. NULL when it has none (an account under another heading does not fit).
CREATE OR REPLACE FUNCTION dbo.Guy_AccCode(G_Code text, Kind integer)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT a.Acc_Code FROM dbo.Guys_Acc a
    WHERE a.G_Code = btrim(Guy_AccCode.G_Code)
      AND (dbo._PartyHeading(Kind) IS NULL OR a.P_Code = dbo._PartyHeading(Kind)
           OR (NOT EXISTS (SELECT 1 FROM dbo.Guys_Acc b
                           WHERE b.G_Code = a.G_Code AND b.P_Code IN (dbo._PartyHeading(0), dbo._PartyHeading(1)))
               AND (EXISTS (SELECT 1 FROM dbo.Personnel_Acc p WHERE p.Acc_Code = a.Acc_Code)
                    OR EXISTS (SELECT 1 FROM dbo.Sahamdaran_Acc s WHERE s.Acc_Code = a.Acc_Code))))
    ORDER BY (a.P_Code = dbo._PartyHeading(Kind)) IS NOT TRUE, a.Acc_Code
    LIMIT 1
$$;

-- A staff member's first detail account under the heading P_Code; NULL when none is.
CREATE OR REPLACE FUNCTION dbo.Personnel_AccCode(Personnel_Code text, P_Code text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT a.Acc_Code FROM dbo.Personnel_Acc a
    WHERE a.Personnel_Code = Personnel_AccCode.Personnel_Code AND a.P_Code = Personnel_AccCode.P_Code
    ORDER BY a.Acc_Code LIMIT 1
$$;

-- The party that owns a detail account, NULL when no party does.
CREATE OR REPLACE FUNCTION dbo.GuysCode(Acc_Code text)
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT a.G_Code FROM dbo.Guys_Acc a WHERE a.Acc_Code = btrim(GuysCode.Acc_Code) LIMIT 1
$$;

-- The account under a heading (AutoCode.Acc_Bedeh or Acc_Bestan) of the party or the
-- employee that owns the given account: its code and trimmed name; a party's active account
-- first. No row for an account of no party or employee, or when the owner has none there.
CREATE OR REPLACE FUNCTION dbo._AccOneHesab(Account text, Heading text)
RETURNS TABLE (Acc_Code text, Acc_Name text)
LANGUAGE sql STABLE
AS $$
    SELECT x.Acc_Code::text, btrim(c.Acc_Name)::text
    FROM (SELECT a.Acc_Code, 0 AS o, NOT a.Active AS inactive
          FROM dbo.Guys_Acc a
          WHERE a.G_Code = (SELECT g.G_Code FROM dbo.Guys_Acc g WHERE g.Acc_Code = btrim(_AccOneHesab.Account))
            AND a.P_Code = _AccOneHesab.Heading
          UNION ALL
          SELECT p.Acc_Code, 1, false
          FROM dbo.Personnel_Acc p
          WHERE p.Personnel_Code = (SELECT e.Personnel_Code FROM dbo.Personnel_Acc e
                                    WHERE e.Acc_Code = btrim(_AccOneHesab.Account))
            AND p.P_Code = _AccOneHesab.Heading) x
    JOIN dbo.Accounting_Code c ON c.Acc_Code = x.Acc_Code
    ORDER BY x.o, x.inactive, x.Acc_Code
    LIMIT 1
$$;

-- The debtor-side account of the same party (or employee) as the given account.
CREATE OR REPLACE FUNCTION dbo.AccBedehOneHesab(Account text)
RETURNS TABLE (Acc_Code text, Acc_Name text)
LANGUAGE sql STABLE
AS $$
    SELECT * FROM dbo._AccOneHesab(AccBedehOneHesab.Account,
                                   (SELECT nullif(btrim(c.Acc_Bedeh), '') FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1))
$$;

-- The creditor-side account of the same party (or employee) as the given account.
CREATE OR REPLACE FUNCTION dbo.AccBestanOneHesab(Account text)
RETURNS TABLE (Acc_Code text, Acc_Name text)
LANGUAGE sql STABLE
AS $$
    SELECT * FROM dbo._AccOneHesab(AccBestanOneHesab.Account,
                                   (SELECT nullif(btrim(c.Acc_Bestan), '') FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1))
$$;

-- The parties' debit and credit totals over all their detail accounts, in the first
-- voucher set, up to the end of the day EndDate (every voucher when NULL); the closing
-- vouchers ("CloseAcc") count only when WithClosing. One party (G_Code), or every party
-- that has articles (NULL), in one pass over the month totals (dbo._AccPeriodTotals): a
-- list of parties joins it rather than asking per party.
CREATE OR REPLACE FUNCTION dbo._GuysTotals(G_Code text, EndDate timestamp, WithClosing boolean)
RETURNS TABLE (Guy_Code text, Bedeh numeric, Bestan numeric)
LANGUAGE sql STABLE
AS $$
    WITH acc AS (
        SELECT a.G_Code, a.Acc_Code::text AS code FROM dbo.Guys_Acc a
        WHERE _GuysTotals.G_Code IS NULL OR a.G_Code = btrim(_GuysTotals.G_Code)
    )
    SELECT a.G_Code::text, sum(p.Bedeh), sum(p.Bestan)
    FROM dbo._AccPeriodTotals(1, ARRAY(SELECT DISTINCT x.code FROM acc x), NULL, EndDate, 0, coalesce(WithClosing, false)) p
    JOIN acc a ON a.code = p.Acc_Code
    GROUP BY a.G_Code
$$;

-- One party's debit (Side 0) or credit (Side 1) total, as dbo._GuysTotals counts it.
-- (the credit check and the party lists: every account of the party).
CREATE OR REPLACE FUNCTION dbo._GuysTotal(G_Code text, Side integer, EndDate timestamp, WithClosing boolean)
RETURNS dbo.money4
LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT CASE WHEN Side = 0 THEN t.Bedeh ELSE t.Bestan END
                     FROM dbo._GuysTotals(G_Code, EndDate, WithClosing) t), 0)::dbo.money4
$$;

-- The party's accounts a statement of the kind reads, by code.
CREATE OR REPLACE FUNCTION dbo._PartyStatementAccounts(GCode text, RepKind text)
RETURNS text[]
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(array_agg(a.Acc_Code::text ORDER BY a.Acc_Code), '{}')
    FROM dbo.Guys_Acc a
    WHERE a.G_Code = btrim(coalesce(GCode, ''))
      AND (upper(btrim(coalesce(RepKind, ''))) <> 'ACC'
           OR a.P_Code IN (SELECT btrim(c.Acc_Bedeh) FROM dbo.AutoCode c WHERE c.Acc_Bedeh IS NOT NULL
                           UNION ALL
                           SELECT btrim(c.Acc_Bestan) FROM dbo.AutoCode c WHERE c.Acc_Bestan IS NOT NULL))
$$;

-- The party's debit and credit of the accounts of the kind: before FromDate (Before_*) and
-- within FromDate..ToDate (both whole days; NULL: no bound), every voucher, from the month
-- totals; zeros for a party without such accounts.
CREATE OR REPLACE FUNCTION dbo._PartyStatementTotals(GCode text, RepKind text, FromDate timestamp, ToDate timestamp,
                                                     WithClose boolean,
                                                     OUT Before_Bedeh dbo.money4, OUT Before_Bestan dbo.money4,
                                                     OUT Bedeh dbo.money4, OUT Bestan dbo.money4)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
DECLARE
    codes text[] := dbo._PartyStatementAccounts(GCode, RepKind);
BEGIN
    Before_Bedeh := 0; Before_Bestan := 0; Bedeh := 0; Bestan := 0;
    IF cardinality(codes) = 0 THEN
        RETURN;
    END IF;
    SELECT coalesce(sum(p.Before_Bedeh), 0), coalesce(sum(p.Before_Bestan), 0), coalesce(sum(p.Bedeh), 0),
           coalesce(sum(p.Bestan), 0)
    INTO Before_Bedeh, Before_Bestan, Bedeh, Bestan
    FROM dbo._AccPeriodTotals(1, codes, FromDate, ToDate, 0, coalesce(WithClose, false)) p
    WHERE p.Acc_Code = ANY (codes);
END $$;

-- The party's debit (credit) total up to the end of the day EndDate, over the accounts of
-- RepKind ('ACC': its debtors' and creditors' accounts; others: all of them).
CREATE OR REPLACE FUNCTION dbo.GuysBedeh(G_Code text, RepKind text, EndDate timestamp, WithClosing integer,
                                         WithGhest integer)
RETURNS dbo.money4
LANGUAGE sql STABLE
AS $$
    SELECT t.Bedeh FROM dbo._PartyStatementTotals(G_Code, RepKind, NULL, EndDate, coalesce(WithClosing, 0) <> 0) t
$$;

CREATE OR REPLACE FUNCTION dbo.GuysBestan(G_Code text, RepKind text, EndDate timestamp, WithClosing integer,
                                          WithGhest integer)
RETURNS dbo.money4
LANGUAGE sql STABLE
AS $$
    SELECT t.Bestan FROM dbo._PartyStatementTotals(G_Code, RepKind, NULL, EndDate, coalesce(WithClosing, 0) <> 0) t
$$;

-- Whether the party's credit allows a further debit of Amount on Today: a party without a
-- credit (G_Credit 0) has no limit; otherwise its debit balance up to that day with the new
-- amount must stay within it. An unknown party has none.
CREATE OR REPLACE FUNCTION dbo.G_HaveCredit(G_Code text, Today timestamp, Amount dbo.money4)
RETURNS boolean
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN g.G_Credit <= 0 THEN true
                ELSE dbo._GuysTotal(g.Guy_Code, 0, Today, true) - dbo._GuysTotal(g.Guy_Code, 1, Today, true)
                     + coalesce(Amount, 0) <= g.G_Credit END
    FROM dbo.Guys g WHERE g.Guy_Code = btrim(G_HaveCredit.G_Code)
$$;

-- Last_Guy_Code;1: the code proposed for the next party: the highest code of digits below
-- 99999 plus one ("1001" when there is none).
CREATE OR REPLACE FUNCTION dbo.Last_Guy_Code(OUT G_Code text)
LANGUAGE sql STABLE
AS $$
    SELECT coalesce((max(g.Guy_Code::integer) + 1)::text, '1001')
    FROM dbo.Guys g WHERE g.Guy_Code ~ '^[0-9]{1,5}$' AND g.Guy_Code::integer < 99998
$$;

-- usp_Guy_ReView;1: the party's summary: its debit and credit totals over the whole year
-- from the maintained totals, the closing vouchers left out; its received cheques not yet
-- collected (the chain's first row paid by one of its accounts, the current row on hand or
-- in collection), the paid cheques to it not yet cleared (first row's payee its account,
-- current row in state 7) and its bounced cheques (received, current state 2) with their
-- count. Status 0, or -1 when there is no such party.
DROP FUNCTION IF EXISTS dbo.usp_Guy_ReView(text);
CREATE OR REPLACE FUNCTION dbo.usp_Guy_ReView(Guy_Code text, OUT return_value integer, OUT _SumBedeh dbo.money4,
                                              OUT _SumBestan dbo.money4, OUT _SumCh_Dar dbo.money4,
                                              OUT _SumCh_Par dbo.money4, OUT _SumRCheqe dbo.money4,
                                              OUT _CountRCheqe integer)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(usp_Guy_ReView.Guy_Code, ''));
    accs text[];
BEGIN
    _SumBedeh := 0; _SumBestan := 0; _SumCh_Dar := 0; _SumCh_Par := 0; _SumRCheqe := 0; _CountRCheqe := 0;
    IF NOT EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.Guy_Code = code) THEN
        return_value := -1;
        RETURN;
    END IF;
    return_value := 0;
    SELECT coalesce(t.Bedeh, 0), coalesce(t.Bestan, 0) INTO _SumBedeh, _SumBestan
    FROM dbo._GuysTotals(code, NULL, false) t;
    _SumBedeh := coalesce(_SumBedeh, 0);
    _SumBestan := coalesce(_SumBestan, 0);
    SELECT coalesce(array_agg(a.Acc_Code::text), '{}') INTO accs FROM dbo.Guys_Acc a WHERE a.G_Code = code;
    WITH f AS (SELECT x.Ch_AutoId FROM dbo.Cheqe x
               WHERE x.FS_AutoId = 0 AND x.Ch_Type = '0' AND x.Ch_SeAcc = ANY (accs)
               UNION ALL
               SELECT x.Ch_AutoId FROM dbo.Cheqe x
               WHERE x.FS_AutoId = 0 AND x.Ch_Type = '1' AND x.Ch_DtAcc = ANY (accs)),
    cur AS (SELECT c.Ch_Type, c.Ch_Status, c.Ch_Price FROM f JOIN dbo.Cheqe c ON c.Ch_AutoId = f.Ch_AutoId
            WHERE c.Ch_IsLastStatus
            UNION ALL
            SELECT c.Ch_Type, c.Ch_Status, c.Ch_Price FROM f JOIN dbo.Cheqe c ON c.FS_AutoId = f.Ch_AutoId
            WHERE c.FS_AutoId <> 0 AND c.Ch_IsLastStatus)
    SELECT coalesce(sum(c.Ch_Price) FILTER (WHERE c.Ch_Type = '0' AND c.Ch_Status IN (0, 1)), 0),
           coalesce(sum(c.Ch_Price) FILTER (WHERE c.Ch_Type = '1' AND c.Ch_Status = 7), 0),
           coalesce(sum(c.Ch_Price) FILTER (WHERE c.Ch_Type = '0' AND c.Ch_Status = 2), 0),
           count(*) FILTER (WHERE c.Ch_Type = '0' AND c.Ch_Status = 2)
    INTO _SumCh_Dar, _SumCh_Par, _SumRCheqe, _CountRCheqe
    FROM cur c;
END $$;

-- Whether any of the party's accounts carries voucher lines (either set) other than the
-- articles of its own opening balance (the link OpeningLink).
CREATE OR REPLACE FUNCTION dbo._PartyHasLines(G_Code text, OpeningLink bigint)
RETURNS boolean
LANGUAGE sql STABLE
AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Guys_Acc a JOIN dbo.Sanad s ON s.Acc_Code = a.Acc_Code
                   WHERE a.G_Code = _PartyHasLines.G_Code
                     AND (OpeningLink IS NULL OR s.Act_Code IS DISTINCT FROM OpeningLink))
        OR EXISTS (SELECT 1 FROM dbo.Guys_Acc a JOIN dbo.Sanad2 s ON s.Acc_Code = a.Acc_Code
                   WHERE a.G_Code = _PartyHasLines.G_Code)
$$;

-- The link of a party's opening balance (DocKind OPEN_PARTY, DocId its code), NULL when it
-- has none.
CREATE OR REPLACE FUNCTION dbo._PartyOpeningLink(G_Code text)
RETURNS bigint
LANGUAGE sql STABLE
AS $$
    SELECT dbo._OpeningLink('OPEN_PARTY', G_Code)
$$;

-- Writes a party's memberships of advertising groups from a list of group ids joined with
-- "," (NULL or empty: none); ids of no advertising group are left out.
CREATE OR REPLACE FUNCTION dbo._SetPartyGroups(G_Code text, MemList text)
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    DELETE FROM dbo.Guy_Group_Member m WHERE m.Guy_Code = _SetPartyGroups.G_Code;
    INSERT INTO dbo.Guy_Group_Member (GG_ID, Guy_Code)
    SELECT DISTINCT g.GG_Id, _SetPartyGroups.G_Code
    FROM dbo.SpilitString(coalesce(MemList, ''), ',') s
    JOIN dbo.Guy_Group g ON btrim(s.String) ~ '^[0-9]{1,9}$' AND g.GG_Id = btrim(s.String)::integer
                         AND NOT g.GG_IsPriceGroup;
END $$;

-- Posts a party's opening balance into the opening voucher under its link (OPEN_PARTY,
-- made when missing): Amount owed by the party (Creditor false) or to it (true), as
-- dbo._PostOpening posts every record's opening balance, with its statuses.
CREATE OR REPLACE FUNCTION dbo._PostPartyOpening(G_Code text, G_Name text, PartyAcc text, Amount dbo.money4,
                                                 Creditor boolean)
RETURNS integer
LANGUAGE sql
AS $$
    SELECT dbo._PostOpening('OPEN_PARTY', G_Code, G_Name, PartyAcc, Amount, Creditor)
$$;
