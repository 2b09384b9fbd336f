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
AS $$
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
