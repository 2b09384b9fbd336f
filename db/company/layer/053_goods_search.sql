-- Fiscal-year database: finding a goods item by what a user typed or scanned.

-- uspLockUpKala: the active goods item a search text names, looked for in this order:
-- its barcode, its code, the user code, the technical code, then a secondary code
-- (KalaOCode); the text is compared trimmed, as typed or in its compared form (dbo.FarsiFold:
-- Persian digits typed for Latin ones find the code). With a warehouse code, only goods
-- that have a stock row in that warehouse count (the document lists of a warehouse show
-- no others). return_value 1 with the goods code in K_Code; -1 with no code when nothing
-- matches (also for an empty text).
CREATE OR REPLACE FUNCTION dbo.uspLockUpKala(A_Code text, EdSearch text, OUT return_value integer, OUT K_Code text)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    s text := btrim(coalesce(EdSearch, ''));
    f text := dbo.FarsiFold(btrim(coalesce(EdSearch, '')));
    a text := nullif(btrim(coalesce(uspLockUpKala.A_Code, '')), '');
BEGIN
    return_value := -1;
    uspLockUpKala.K_Code := NULL;
    IF s = '' THEN
        RETURN;
    END IF;
    SELECT c.code INTO uspLockUpKala.K_Code
    FROM (
        SELECT k.K_Code AS code, 1 AS rank FROM dbo.KalaId k WHERE k.Barcode IN (s, f)
        UNION ALL SELECT k.K_Code, 2 FROM dbo.KalaId k WHERE k.K_Code IN (s, f)
        UNION ALL SELECT k.K_Code, 3 FROM dbo.KalaId k WHERE k.K_CodeUser IN (s, f)
        UNION ALL SELECT k.K_Code, 4 FROM dbo.KalaId k WHERE k.K_CodeFani IN (s, f)
        UNION ALL SELECT o.K_Code, 5 FROM dbo.KalaOCode o WHERE o.K_OCode IN (s, f)
    ) c
    JOIN dbo.KalaId g ON g.K_Code = c.code AND g.Active
    WHERE a IS NULL OR EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = a AND i.K_Code = c.code)
    ORDER BY c.rank
    LIMIT 1;
    IF uspLockUpKala.K_Code IS NOT NULL THEN
        return_value := 1;
    END IF;
END $$;
