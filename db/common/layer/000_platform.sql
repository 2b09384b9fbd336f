-- Base of every database of the program (QX_MDB and every fiscal-year database): its
-- schemas and the helpers that statements of every folder use. This layer runs first, in
-- every build and upgrade, before the migrations: they may use what it makes.

CREATE SCHEMA IF NOT EXISTS dbo;
CREATE SCHEMA IF NOT EXISTS branch;

-- The items of a separated list, trimmed, empty items left out.
CREATE OR REPLACE FUNCTION dbo.SpilitString(list text, sep text DEFAULT ',')
RETURNS TABLE (String text)
LANGUAGE sql IMMUTABLE AS $$
    SELECT btrim(x) FROM unnest(string_to_array(coalesce(list, ''), coalesce(sep, ','))) AS x
    WHERE btrim(x) <> ''
$$;

-- A visibility list lets a code through when it is "ALL" or names the code, letters
-- compared without case; an empty or missing list lets nothing through.
CREATE OR REPLACE FUNCTION dbo.IsVisible(list text, code text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT upper(btrim(coalesce(list, ''))) = 'ALL'
        OR EXISTS (SELECT 1 FROM dbo.SpilitString(list) s WHERE upper(s.String) = upper(btrim(code)))
$$;

-- An amount in whole rials, rounded half to even (as the program's Currency rounds:
-- 2.5 → 2, 3.5 → 4).
CREATE OR REPLACE FUNCTION dbo.RoundRial(Amount numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN abs(Amount - trunc(Amount)) = 0.5 AND mod(trunc(Amount), 2) = 0 THEN trunc(Amount) ELSE round(Amount) END
$$;
