-- Fiscal-year database: numbers missing from the main voucher set.

-- FindMissSanad: the voucher numbers (tid) from the company's first voucher number (1
-- when not set) up to the highest M_Num of HeadS that no voucher carries, lowest first;
-- at most the first 1000 of them. Only the gaps between existing numbers are walked, so a
-- high number does not make the server count up to it.
CREATE OR REPLACE FUNCTION dbo.FindMissSanad()
RETURNS TABLE (tid integer)
LANGUAGE sql STABLE AS $$
    WITH first_num AS (
        SELECT greatest(coalesce((SELECT o.FirstSanadNum FROM dbo.Options o WHERE o.rowID = 1), 1), 1) AS n
    ), nums AS (
        SELECT h.M_Num FROM dbo.HeadS h, first_num f WHERE h.M_Num >= f.n
        UNION
        SELECT f.n - 1 FROM first_num f
    ), gaps AS (
        SELECT M_Num + 1 AS gap_from, lead(M_Num) OVER (ORDER BY M_Num) - 1 AS gap_to FROM nums
    )
    SELECT s::integer
    FROM gaps g, LATERAL generate_series(g.gap_from::bigint, least(g.gap_to::bigint, g.gap_from::bigint + 999)) s
    WHERE g.gap_to >= g.gap_from
    ORDER BY 1
    LIMIT 1000
$$;

-- The highest voucher number of the set (1 the main vouchers, 2 the second set), 0 when
-- the set has none.
CREATE OR REPLACE FUNCTION dbo.LastVoucherNumber(VoucherSet integer)
RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN LastVoucherNumber.VoucherSet = 2 THEN (SELECT coalesce(max(M_Num), 0) FROM dbo.HeadS2)
                ELSE (SELECT coalesce(max(M_Num), 0) FROM dbo.HeadS) END::bigint
$$;

-- Whether the main voucher numbered M_Num is final (a voucher whose state is not set
-- counts as final); NULL when there is no such voucher.
CREATE OR REPLACE FUNCTION dbo.VoucherIsFinal(M_Num bigint)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(h.Fiexd, true) FROM dbo.HeadS h WHERE h.M_Num = VoucherIsFinal.M_Num LIMIT 1
$$;

-- The Solar date of the main voucher A_Num; NULL when there is none.
CREATE OR REPLACE FUNCTION dbo.VoucherSolarDate(A_Num integer)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT dbo.pdate(h.User_Date) FROM dbo.HeadS h WHERE h.A_Num = VoucherSolarDate.A_Num LIMIT 1
$$;

-- Whether the opening voucher is final (a state not set counts as final); false when
-- there is no opening voucher.
CREATE OR REPLACE FUNCTION dbo.OpeningVoucherFinal()
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(bool_or(coalesce(h.Fiexd, true)), false) FROM dbo.HeadS h WHERE h.A_Num = -1
$$;

-- The kind of the receipt or payment Nu_Vajh (1 a payment); NULL when there is none.
CREATE OR REPLACE FUNCTION dbo.VajhKind(Nu_Vajh integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT v.Type_Vajh::integer FROM dbo.H_Vajh v WHERE v.Nu_Vajh = VajhKind.Nu_Vajh LIMIT 1
$$;

-- The number and kind of the cheque status change Id_Csc (no row when there is none).
CREATE OR REPLACE FUNCTION dbo.ChequeChangeDocument(Id_Csc integer)
RETURNS TABLE (Nu_Csc integer, CscKind smallint)
LANGUAGE sql STABLE AS $$
    SELECT h.Nu_Csc, h.CscKind FROM dbo.H_Csc h WHERE h.Id_Csc = ChequeChangeDocument.Id_Csc
$$;

-- What the standard voucher view reads: the final vouchers, the latest first.
CREATE OR REPLACE FUNCTION dbo.FinalVoucherHeads()
RETURNS TABLE (A_Num integer, M_Num integer, User_Date timestamp, Note text, Balance boolean, Fiexd boolean,
               T_BEDEH dbo.money4, T_BESTAN dbo.money4, Locked_Date timestamp, Locked_User text)
LANGUAGE sql STABLE AS $$
    SELECT h.A_Num, h.M_Num, h.User_Date, h.Note, h.Balance, h.Fiexd, h.T_BEDEH, h.T_BESTAN, h.Locked_Date, h.Locked_User
    FROM dbo.HeadS h WHERE h.Fiexd ORDER BY h.M_Num DESC
$$;

-- The final vouchers but the opening one, in number order, for stepping through them.
CREATE OR REPLACE FUNCTION dbo.FinalVoucherSteps()
RETURNS TABLE (A_Num integer, M_Num integer, Fiexd boolean, Balance boolean)
LANGUAGE sql STABLE AS $$
    SELECT h.A_Num, h.M_Num, h.Fiexd, h.Balance FROM dbo.HeadS h WHERE h.A_Num <> -1 AND h.Fiexd ORDER BY h.M_Num
$$;

-- The standard form's rows of the voucher Voucher: the account's name after its level's
-- four blanks, each amount only in its level's column, in the form's order.
CREATE OR REPLACE FUNCTION dbo.StandardVoucherRows(Voucher integer)
RETURNS TABLE (RADIF smallint, Acc_Code varchar, AccName text, NOTE varchar, BEDEH dbo.money4, BESTAN dbo.money4,
               Moein dbo.money4, Tafzil dbo.money4, Num integer)
LANGUAGE sql STABLE AS $$
    SELECT e.RADIF, e.Acc_Code, substr(a.Acc_Name, 5), e.NOTE, nullif(e.BEDEH, 0), nullif(e.BESTAN, 0), nullif(e.Moein, 0),
           nullif(e.Tafzil, 0), e.Num
    FROM dbo.EsSanad e LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = e.Acc_Code
    WHERE e.Num = StandardVoucherRows.Voucher ORDER BY e.Num, e.Type, e.Acc_Code, e.RADIF
$$;

-- The articles of the main voucher Num with their account's name, in their order.
CREATE OR REPLACE FUNCTION dbo.VoucherArticleLines(Num integer)
RETURNS TABLE (BESTAN dbo.money4, BEDEH dbo.money4, NOTE varchar, Acc_Name text, Acc_Code varchar)
LANGUAGE sql STABLE AS $$
    SELECT s.BESTAN, s.BEDEH, s.NOTE, btrim(a.Acc_Name), s.Acc_Code FROM dbo.Sanad s
    JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code WHERE s.Num = VoucherArticleLines.Num ORDER BY s.Type, s.ID
$$;
