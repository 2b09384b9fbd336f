-- Fiscal-year database: barcode labels: the label sheet layouts (LabelPrint), the saved
-- label patterns (H_PatternLabel, D_PatternLabel) made from the pattern editor's lines of
-- the session (TmpKalaBarcode), and the symbology a printed code takes.
--
-- Rights (dbo.RequireRight): the label screen's right 211417.

-- Whether the code is an EAN-13 number: thirteen digits whose last is the check digit of
-- the twelve before it. The label sheet draws such codes as EAN-13, every other as Code 128.
CREATE OR REPLACE FUNCTION dbo.IsEan13(code text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(code ~ '^[0-9]{13}$', false)
       AND (SELECT (10 - sum(substr(code, i, 1)::int * CASE WHEN i % 2 = 0 THEN 3 ELSE 1 END) % 10) % 10
            FROM generate_series(1, 12) AS i) = substr(code, 13, 1)::int
$$;

-- New_LabelPrint: a label sheet layout (millimetres and points, as the dialog rounded
-- them). Status: 1 made; -3 the name is another layout's (in its comparison form); -1 not
-- made (an empty name, a page, label or row count that no sheet has).
CREATE OR REPLACE FUNCTION dbo.New_LabelPrint(
    L_WPage integer, L_HPage integer, L_Name text, L_Witdh numeric, L_Height numeric, L_FTop numeric,
    L_FLeft numeric, L_DecTFont text DEFAULT NULL, L_DecTSize integer DEFAULT 0, L_DecBFont text DEFAULT NULL,
    L_DecBSize integer DEFAULT 0, L_ColumnNo integer DEFAULT 1, L_ColumnGap numeric DEFAULT 0,
    L_RowGap numeric DEFAULT 0, L_KNFont text DEFAULT NULL, L_KNSize integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    name text := btrim(coalesce(New_LabelPrint.L_Name, ''));
BEGIN
    PERFORM dbo.RequireRight('211417');
    IF name = '' OR coalesce(New_LabelPrint.L_WPage, 0) <= 0 OR coalesce(New_LabelPrint.L_ColumnNo, 0) <= 0
       OR coalesce(New_LabelPrint.L_Witdh, 0) <= 0 OR coalesce(New_LabelPrint.L_Height, 0) <= 0
       OR (coalesce(New_LabelPrint.L_HPage, 0) <= 0 AND New_LabelPrint.L_HPage IS DISTINCT FROM -1)
       OR greatest(New_LabelPrint.L_WPage, New_LabelPrint.L_HPage, New_LabelPrint.L_ColumnNo) > 32767 THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.LabelPrint l WHERE dbo.FarsiFold(l.L_Name) = dbo.FarsiFold(name)) THEN
        RETURN -3;
    END IF;
    INSERT INTO dbo.LabelPrint (L_Name, L_WPage, L_HPage, L_ColumnNo, L_ColumnGap, L_RowGap, L_Witdh, L_Height, L_FTop,
                                L_FLeft, L_KNFont, L_KNSize, L_DecTFont, L_DecTSize, L_DecBFont, L_DecBSize)
    VALUES (name, New_LabelPrint.L_WPage, New_LabelPrint.L_HPage, New_LabelPrint.L_ColumnNo,
            coalesce(New_LabelPrint.L_ColumnGap, 0), coalesce(New_LabelPrint.L_RowGap, 0), New_LabelPrint.L_Witdh,
            New_LabelPrint.L_Height, coalesce(New_LabelPrint.L_FTop, 0), coalesce(New_LabelPrint.L_FLeft, 0),
            New_LabelPrint.L_KNFont, coalesce(New_LabelPrint.L_KNSize, 0), New_LabelPrint.L_DecTFont,
            coalesce(New_LabelPrint.L_DecTSize, 0), New_LabelPrint.L_DecBFont, coalesce(New_LabelPrint.L_DecBSize, 0));
    RETURN 1;
EXCEPTION
    -- Another session took the name meanwhile (IX_LabelPrint).
    WHEN unique_violation THEN
        RETURN -3;
END $$;

-- Del_LabelPrint: deletes a layout. Status: 100 deleted; -5 no such layout.
CREATE OR REPLACE FUNCTION dbo.Del_LabelPrint("Row" integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211417');
    DELETE FROM dbo.LabelPrint l WHERE l.Row_Id = Del_LabelPrint."Row";
    RETURN CASE WHEN FOUND THEN 100 ELSE -5 END;
END $$;

-- New_PatternLabel: a label pattern with the lines the pattern editor holds for this
-- session (TmpKalaBarcode), in the order they were added; empty descriptions are kept
-- NULL. Status: 1 saved; -1 not saved (an empty name, no line).
CREATE OR REPLACE FUNCTION dbo.New_PatternLabel(
    Pat_Name text, Act_Name boolean DEFAULT true, Act_DescT boolean DEFAULT false, Act_DescB boolean DEFAULT false,
    Pat_DescT text DEFAULT NULL, Pat_DescB text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    name text := btrim(coalesce(New_PatternLabel.Pat_Name, ''));
    id   integer;
BEGIN
    PERFORM dbo.RequireRight('211417');
    IF name = '' OR NOT EXISTS (SELECT 1 FROM dbo.TmpKalaBarcode t WHERE t.T_Session = pg_backend_pid()) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.H_PatternLabel (Pat_Name, Act_Name, Act_DescT, Act_DescB, Pat_DescT, Pat_DescB)
    VALUES (name, coalesce(New_PatternLabel.Act_Name, true), coalesce(New_PatternLabel.Act_DescT, false),
            coalesce(New_PatternLabel.Act_DescB, false), nullif(New_PatternLabel.Pat_DescT, ''),
            nullif(New_PatternLabel.Pat_DescB, ''))
    RETURNING Row_Id INTO id;
    INSERT INTO dbo.D_PatternLabel (P_Id, L_KCode, L_Barcode, L_Num)
    SELECT id, t.K_Code, t.Barcode, t.Num FROM dbo.TmpKalaBarcode t
    WHERE t.T_Session = pg_backend_pid() ORDER BY t.RowId;
    RETURN 1;
END $$;

-- Del_ParrentLabel: deletes a pattern with its lines. Status: 100 deleted; -5 no such
-- pattern.
CREATE OR REPLACE FUNCTION dbo.Del_ParrentLabel("Row" integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('211417');
    DELETE FROM dbo.H_PatternLabel p WHERE p.Row_Id = Del_ParrentLabel."Row";
    RETURN CASE WHEN FOUND THEN 100 ELSE -5 END;
END $$;

-- What the label screens read, one function each.

-- Every layout, by number.
CREATE OR REPLACE FUNCTION dbo.LabelLayouts()
RETURNS SETOF dbo.LabelPrint
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.LabelPrint l ORDER BY l.Row_Id
$$;

-- The layout numbered Row_Id (no row when there is none).
CREATE OR REPLACE FUNCTION dbo.LabelLayout(Row_Id integer)
RETURNS SETOF dbo.LabelPrint
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.LabelPrint l WHERE l.Row_Id = LabelLayout.Row_Id
$$;

-- The layouts to choose from: number, name, labels a row and page size, by name.
CREATE OR REPLACE FUNCTION dbo.LabelLayoutChoices()
RETURNS TABLE (Row_Id integer, L_Name text, L_ColumnNo smallint, L_WPage smallint, L_HPage smallint)
LANGUAGE sql STABLE AS $$
    SELECT l.Row_Id, l.L_Name, l.L_ColumnNo, l.L_WPage, l.L_HPage FROM dbo.LabelPrint l ORDER BY l.L_Name, l.Row_Id
$$;

-- Every saved pattern, by number.
CREATE OR REPLACE FUNCTION dbo.LabelPatterns()
RETURNS SETOF dbo.H_PatternLabel
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.H_PatternLabel p ORDER BY p.Row_Id
$$;

-- The pattern numbered Row_Id (no row when there is none).
CREATE OR REPLACE FUNCTION dbo.LabelPattern(Row_Id integer)
RETURNS SETOF dbo.H_PatternLabel
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.H_PatternLabel p WHERE p.Row_Id = LabelPattern.Row_Id
$$;

-- The patterns to choose from, by name.
CREATE OR REPLACE FUNCTION dbo.LabelPatternChoices()
RETURNS TABLE (Row_Id integer, Pat_Name text)
LANGUAGE sql STABLE AS $$
    SELECT p.Row_Id, p.Pat_Name FROM dbo.H_PatternLabel p ORDER BY p.Pat_Name, p.Row_Id
$$;

-- The lines of the pattern P_Id, in their order.
CREATE OR REPLACE FUNCTION dbo.LabelPatternLines(P_Id integer)
RETURNS TABLE (RowID integer, L_KCode varchar, L_Barcode varchar, L_Num integer)
LANGUAGE sql STABLE AS $$
    SELECT d.RowID, d.L_KCode, d.L_Barcode, d.L_Num FROM dbo.D_PatternLabel d
    WHERE d.P_Id = LabelPatternLines.P_Id ORDER BY d.RowID
$$;

-- How many lines the session's pattern editor holds.
CREATE OR REPLACE FUNCTION dbo.PatternLineCount()
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.TmpKalaBarcode t WHERE t.T_Session = pg_backend_pid()
$$;

-- Whether another layout than Row_Id has the name (in the Persian comparison form).
CREATE OR REPLACE FUNCTION dbo.LabelLayoutNameTaken(Name text, Row_Id integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.LabelPrint l
                   WHERE dbo.FarsiFold(l.L_Name) = dbo.FarsiFold(LabelLayoutNameTaken.Name)
                     AND l.Row_Id <> LabelLayoutNameTaken.Row_Id)
$$;
