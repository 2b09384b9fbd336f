-- Fiscal-year database: the goods code and name the company shows, and the goods' full
-- name. The choice is kept in Options (KalaCodeShow, KalaNameShow).

-- "AC" goods code, "UC" user code, "FC" technical code, "BC" barcode.
CREATE OR REPLACE FUNCTION dbo.WhichKalaCode()
RETURNS varchar(2)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT o.KalaCodeShow FROM dbo.Options o WHERE o.rowID = 1), 'AC')::varchar(2)
$$;

-- "KN" the name, "FN" the full name (dbo.KalaFullName).
CREATE OR REPLACE FUNCTION dbo.WhichKalaName()
RETURNS varchar(2)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT o.KalaNameShow FROM dbo.Options o WHERE o.rowID = 1), 'KN')::varchar(2)
$$;

-- The full name of a goods item: its name followed by the values of its properties 1 to
-- 5 that it has, separated by blanks. NULL for a code that is no goods item.
CREATE OR REPLACE FUNCTION dbo.KalaFullName(code text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT concat_ws(' ', btrim(k.K_Name1), btrim(p1.KPr_Name), btrim(p2.KPr_Name), btrim(p3.KPr_Name),
                     btrim(p4.KPr_Name), btrim(p5.KPr_Name))
    FROM dbo.KalaId k
    LEFT JOIN dbo.Kala_Prop1 p1 ON p1.KPr1_ID = k.K_PropID1
    LEFT JOIN dbo.Kala_Prop2 p2 ON p2.KPr2_ID = k.K_PropID2
    LEFT JOIN dbo.Kala_Prop3 p3 ON p3.KPr3_ID = k.K_PropID3
    LEFT JOIN dbo.Kala_Prop4 p4 ON p4.KPr4_ID = k.K_PropID4
    LEFT JOIN dbo.Kala_Prop5 p5 ON p5.KPr5_ID = k.K_PropID5
    WHERE k.K_Code = KalaFullName.code
$$;
