-- Base of every database of the program (QX_MDB and every fiscal-year database):
-- schemas, the money domain and the helpers that statements of every folder use.

CREATE SCHEMA IF NOT EXISTS dbo;
CREATE SCHEMA IF NOT EXISTS branch;

-- Money: four decimals, limited to the range of the program's 64-bit Currency.
CREATE DOMAIN dbo.money4 AS numeric(19,4)
    CHECK (VALUE BETWEEN -922337203685477.5808 AND 922337203685477.5807);

-- The items of a separated list, trimmed, empty items left out.
CREATE FUNCTION dbo.SpilitString(list text, sep text DEFAULT ',')
RETURNS TABLE (String text)
LANGUAGE sql IMMUTABLE AS $$
    SELECT btrim(x) FROM unnest(string_to_array(coalesce(list, ''), coalesce(sep, ','))) AS x
    WHERE btrim(x) <> ''
$$;

-- A visibility list lets a code through when it is "ALL" or names the code, letters
-- compared without case; an empty or missing list lets nothing through.
CREATE FUNCTION dbo.IsVisible(list text, code text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT upper(btrim(coalesce(list, ''))) = 'ALL'
        OR EXISTS (SELECT 1 FROM dbo.SpilitString(list) s WHERE upper(s.String) = upper(btrim(code)))
$$;
