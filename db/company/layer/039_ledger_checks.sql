-- Fiscal-year database: checks of what the voucher store and the posting layer hold true.
-- Each returns the rows that break its rule, so an empty result means the rule holds; the
-- tests of every posting area call them after their cases (with dbo._CheckLedgerTotals of
-- 037_ledger_totals.sql).

-- Debits equal credits: an operation's articles that do not balance (Kind 'link', Code its
-- LinkId), and final vouchers that are not balanced (Kind 'final', Code the M_Num).
CREATE OR REPLACE FUNCTION dbo._CheckVoucherBalance()
RETURNS TABLE (Kind text, Code text, Debit numeric, Credit numeric)
LANGUAGE sql STABLE
AS $$
    SELECT 'link', s.Act_Code::text, sum(s.BEDEH), sum(s.BESTAN)
    FROM dbo.Sanad s WHERE s.Act_Code IS NOT NULL
    GROUP BY s.Act_Code HAVING sum(s.BEDEH) <> sum(s.BESTAN)
    UNION ALL
    SELECT 'final', h.M_Num::text, coalesce(sum(s.BEDEH), 0), coalesce(sum(s.BESTAN), 0)
    FROM dbo.HeadS h LEFT JOIN dbo.Sanad s ON s.Num = h.A_Num
    WHERE h.Fiexd
    GROUP BY h.M_Num HAVING coalesce(sum(s.BEDEH), 0) <> coalesce(sum(s.BESTAN), 0)
$$;

-- A final voucher is never changed: final vouchers whose articles no longer give the
-- fingerprint they were finalised with.
CREATE OR REPLACE FUNCTION dbo._CheckFinalVouchers()
RETURNS TABLE (M_Num integer, Kept text, Now text)
LANGUAGE sql STABLE
AS $$
    SELECT h.M_Num, h.Fixed_Digest, dbo._VoucherDigest(h.A_Num)
    FROM dbo.HeadS h
    WHERE h.Fiexd AND h.Fixed_Digest IS DISTINCT FROM dbo._VoucherDigest(h.A_Num)
$$;

-- Automatic articles belong to their operation: ones on an account that takes no articles
-- ('account', the article's ID), operations whose articles lie in more than one voucher
-- ('vouchers', the LinkId), and document headers whose voucher key differs from their
-- operation's articles ('header', table and link).
CREATE OR REPLACE FUNCTION dbo._CheckAutoArticles()
RETURNS TABLE (Kind text, Code text)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
DECLARE
    h record;
BEGIN
    RETURN QUERY
        SELECT 'account', s.ID::text FROM dbo.Sanad s WHERE s.Auto_Create AND NOT dbo._IsPostable(s.Acc_Code)
        UNION ALL
        SELECT 'vouchers', s.Act_Code::text FROM dbo.Sanad s WHERE s.Act_Code IS NOT NULL
        GROUP BY s.Act_Code HAVING count(DISTINCT s.Num) > 1;
    FOR h IN SELECT * FROM dbo._PresentVoucherKeyHolders() LOOP
        RETURN QUERY EXECUTE format(
            'SELECT ''header'', %L || '' '' || d.%s FROM %s d '
            'WHERE EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Act_Code = d.%s AND s.Num IS DISTINCT FROM d.%s)',
            h.Tbl, h.LinkCol, h.Tbl, h.LinkCol, h.VoucherCol);
    END LOOP;
END $$;

-- The issued documents that post under one link each, with the party article their total
-- must equal: kind, number, link, party account, the party's side (0 debit, 1 credit) and
-- the total. An area that issues documents of a kind adds its branch here.
CREATE OR REPLACE FUNCTION dbo._IssuedDocuments()
RETURNS TABLE (DocKind text, DocNo bigint, LinkId bigint, PartyAcc text, Side integer, Total numeric)
LANGUAGE sql STABLE
AS $$
    SELECT 'FO', x.NuFO, x.IdLinkNumber, x.Debit_AccCode, 0, x.Tot_Price FROM dbo.H_FO x
    UNION ALL
    SELECT 'KH', x.NuKH, x.IdLinkNumber, x.Credit_AccCode, 1, x.Tot_Price FROM dbo.H_KH x
    UNION ALL
    SELECT 'BFO', x.NuBFO, x.IdLinkNumber, x.Credit_AccCode, 1, x.Tot_Price FROM dbo.H_BFO x
    UNION ALL
    SELECT 'BKH', x.NuBKH, x.IdLinkNumber, x.Debit_AccCode, 0, x.Tot_Price FROM dbo.H_BKH x
    UNION ALL
    -- Service invoices: a sale debits its party, a purchase credits it, with the payable.
    SELECT CASE x.H_FS_Kind WHEN '1' THEN 'FO_S' ELSE 'KH_S' END, x.H_FS_Nu, x.IdLinkNumber, x.H_FS_AccTarafHesab,
           CASE x.H_FS_Kind WHEN '1' THEN 0 ELSE 1 END,
           x.H_FS_SumPrice - x.H_FS_KTakhfif - x.H_FS_Takhfif + x.H_FS_Sum_Tax
    FROM dbo.H_FS x
    UNION ALL
    -- Receipts credit the counter-party, payments debit it.
    SELECT 'VAJH', x.Nu_Vajh, x.IdLinkNumber, x.Acc_TarafHesab, CASE WHEN x.Type_Vajh = 0 THEN 1 ELSE 0 END, x.Tot_Vajh
    FROM dbo.H_Vajh x WHERE x.Nu_Vajh > 0
    UNION ALL
    -- Opening cheques, against the opening counter-account: received ones credit it, paid
    -- ones debit it.
    SELECT 'OPEN_CHEQUE', x.Nu_Vajh, x.IdLinkNumber, x.Acc_TarafHesab, CASE WHEN x.Type_Vajh = 0 THEN 1 ELSE 0 END,
           x.Tot_Vajh
    FROM dbo.H_Vajh x WHERE x.Nu_Vajh < 0
    UNION ALL
    -- A direct treasury operation debits Acc_Bedeh and credits Acc_Bestan (never the same
    -- account) with D_Price; a bank charge is credited to the same (bank) account.
    SELECT 'DS', x.DS_ID, x.IdLinkNumber, x.Acc_Bedeh, 0, x.D_Price FROM dbo.DirectInSanad x WHERE x.D_Kind <> 'PV'
    UNION ALL
    SELECT 'DS', x.DS_ID, x.IdLinkNumber, x.Acc_Bestan, 1, x.D_Price + coalesce(x.Bank_Cost, 0) FROM dbo.DirectInSanad x
    WHERE x.D_Kind <> 'PV'
    UNION ALL
    -- A cashier's movement (CashierPeymant) posts under its own CASHIER link, which its
    -- direct operation of kind "PV" shares: Dr Acc_Bedeh / Cr Acc_Bestan with the amount.
    SELECT 'CASHIER', x.ChP_rId, x.IdLinkNumber, d.Acc_Bedeh, 0, x.PayValue
    FROM dbo.CashierPeymant x LEFT JOIN dbo.DirectInSanad d ON d.IdLinkNumber = x.IdLinkNumber
    UNION ALL
    SELECT 'CASHIER', x.ChP_rId, x.IdLinkNumber, d.Acc_Bestan, 1, x.PayValue
    FROM dbo.CashierPeymant x LEFT JOIN dbo.DirectInSanad d ON d.IdLinkNumber = x.IdLinkNumber
$$;

-- Each issued document matches its articles: documents without a link or whose link is
-- another document's ('link'), links of a document kind with no document ('orphan'), and
-- party articles that differ from the document's total ('party'). A receipt's or payment's
-- party articles include those on the counter-party's paired account (its debtor-side and
-- creditor-side accounts, dbo._PartyAndPair): a cheque given back to the party may have come
-- from, or gone to, the pair. plpgsql, so that it may name the later layers' functions.
CREATE OR REPLACE FUNCTION dbo._CheckDocumentArticles()
RETURNS TABLE (Kind text, Code text, Expected numeric, Found numeric)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    RETURN QUERY
    WITH docs AS (
        SELECT d.*, CASE WHEN d.DocKind = 'VAJH' THEN dbo._PartyAndPair(d.PartyAcc) ELSE ARRAY[d.PartyAcc] END AS Accs
        FROM dbo._IssuedDocuments() d
    )
    SELECT 'link', d.DocKind || ' ' || d.DocNo, NULL::numeric, NULL::numeric
    FROM docs d
    LEFT JOIN dbo.LinkNumber l ON l.LinkId = d.LinkId
    WHERE l.LinkId IS NULL OR l.DocKind IS DISTINCT FROM d.DocKind OR l.DocId IS DISTINCT FROM d.DocNo
    UNION ALL
    SELECT 'orphan', l.DocKind || ' ' || l.DocId, NULL, NULL
    FROM dbo.LinkNumber l
    WHERE l.DocKind IN (SELECT DISTINCT i.DocKind FROM docs i)
      AND NOT EXISTS (SELECT 1 FROM docs i WHERE i.LinkId = l.LinkId)
    UNION ALL
    SELECT 'party', p.DocKind || ' ' || p.DocNo, p.Total, p.Found
    FROM (SELECT d.DocKind, d.DocNo, d.Total,
                 coalesce((SELECT sum(CASE WHEN d.Side = 0 THEN s.BEDEH - s.BESTAN ELSE s.BESTAN - s.BEDEH END)
                           FROM dbo.Sanad s WHERE s.Act_Code = d.LinkId AND s.Acc_Code = ANY (d.Accs)), 0)::numeric AS Found
          FROM docs d WHERE d.LinkId IS NOT NULL) p
    WHERE p.Total <> p.Found;
END $$;

-- A cheque's former holders net to zero and its current holder carries its amount, as far
-- as the articles tell it: they name no cheque, so the check is made on the notes accounts
-- (the leaves under AutoCode.Acc_AsnadDaryafty and Acc_AsnadPardakhty), which only cheque
-- moves post to. A cheque row leaves its amount on its holder (Ch_DtAcc) and owing on its
-- chain's source (the first row's Ch_SeAcc), a paid cheque passed (8) or given back (9)
-- nothing; each operation that wrote rows posts, on every notes leaf, what its rows
-- changed of that ('notes', the link and the leaf, expected and found). Chains with no
-- current row, or more than one ('current', the chain's first row).
CREATE OR REPLACE FUNCTION dbo._CheckChequeHolders()
RETURNS TABLE (Kind text, Code text, Expected numeric, Found numeric)
LANGUAGE sql STABLE
AS $$
    WITH notes AS (
        SELECT a.Acc_Code::text AS acc FROM dbo.Accounting_Code a
        WHERE a.P_Code IN (SELECT btrim(x) FROM dbo.AutoCode c, unnest(ARRAY[c.Acc_AsnadDaryafty, c.Acc_AsnadPardakhty]) x
                           WHERE nullif(btrim(x), '') IS NOT NULL)
    ), chained AS (
        SELECT r.Ch_AutoId, r.IdLinkNumber AS link, r.PS_AutoId, r.Ch_IsLastStatus, f.Ch_AutoId AS chain,
               r.Ch_Type, r.Ch_Status, r.Ch_Price, r.Ch_DtAcc::text AS holder, f.Ch_SeAcc::text AS source
        FROM dbo.Cheqe r JOIN dbo.Cheqe f ON f.Ch_AutoId = coalesce(nullif(r.FS_AutoId, 0), r.Ch_AutoId)
    ), held AS (
        SELECT x.Ch_AutoId, v.acc, v.amount
        FROM chained x CROSS JOIN LATERAL (VALUES (x.holder, x.Ch_Price::numeric), (x.source, -x.Ch_Price::numeric)) v(acc, amount)
        WHERE NOT (x.Ch_Type = '1' AND x.Ch_Status IN (8, 9))
    ), moved AS (
        SELECT m.link, m.acc, sum(m.amount) AS amount
        FROM (SELECT x.link, h.acc, h.amount FROM chained x JOIN held h ON h.Ch_AutoId = x.Ch_AutoId
              UNION ALL
              SELECT x.link, h.acc, -h.amount FROM chained x JOIN held h ON h.Ch_AutoId = x.PS_AutoId) m
        WHERE m.link IS NOT NULL AND m.acc IN (SELECT n.acc FROM notes n)
        GROUP BY m.link, m.acc
    ), posted AS (
        SELECT s.Act_Code AS link, s.Acc_Code::text AS acc, sum(s.BEDEH - s.BESTAN)::numeric AS amount
        FROM dbo.Sanad s
        WHERE s.Act_Code IN (SELECT x.link FROM chained x) AND s.Acc_Code IN (SELECT n.acc FROM notes n)
        GROUP BY s.Act_Code, s.Acc_Code
    )
    SELECT 'notes', coalesce(m.link, p.link) || ' ' || coalesce(m.acc, p.acc), coalesce(m.amount, 0), coalesce(p.amount, 0)
    FROM moved m FULL JOIN posted p ON p.link = m.link AND p.acc = m.acc
    WHERE coalesce(m.amount, 0) <> coalesce(p.amount, 0)
    UNION ALL
    SELECT 'current', x.chain::text, 1, count(*) FILTER (WHERE x.Ch_IsLastStatus)
    FROM chained x
    GROUP BY x.chain
    HAVING count(*) FILTER (WHERE x.Ch_IsLastStatus) <> 1
$$;
