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
