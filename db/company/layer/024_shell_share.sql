-- Fiscal-year database: user-defined value lists.

-- The rights of the screens that keep the defined values of a list (Kind, Typ): making or
-- changing the documents, records and settings whose boxes offer it; with Kind NULL, those
-- of every list (the table's own trigger). A list no screen offers has none.
CREATE OR REPLACE FUNCTION dbo.DefinedValueRights(Kind integer, Typ integer)
RETURNS text[]
LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce(array_agg(DISTINCT r ORDER BY r), '{}')
    FROM (VALUES (0, 0, '201101'), (0, 0, '201102'),                                  -- banks
                 (1, 0, '201001'), (1, 0, '201002'), (14, 0, '201001'), (14, 0, '201002'), -- cities, party groups
                 (2, 0, '120301'), (2, 0, '120304'), (3, 0, '120305'), (3, 0, '120308'),  -- direct expenses, income
                 (4, 1, '120101'), (4, 1, '120103'), (4, 2, '120201'), (4, 2, '120203'),
                 (8, 1, '120101'), (8, 1, '120103'), (8, 2, '120201'), (8, 2, '120203'),  -- receipts, payments
                 (5, 1, '101401'), (5, 1, '101403'), (13, 1, '101401'), (13, 1, '101403'), -- services bought
                 (5, 2, '101501'), (5, 2, '101503'), (13, 2, '101501'), (13, 2, '101503'), -- services sold
                 (6, 1, '101101'), (6, 1, '101103'), (6, 2, '101001'), (6, 2, '101003'),  -- purchase, sale
                 (6, 3, '101201'), (6, 3, '101203'), (6, 4, '101301'), (6, 4, '101303'),  -- their returns
                 (7, 0, '7005'),                                                         -- reminders
                 (9, 1, '110101'), (9, 1, '110103'), (9, 2, '110201'), (9, 2, '110203'), (9, 3, '1103'), -- stock
                 (10, 0, '121001'), (10, 0, '121002'),                                   -- bank reconciliation
                 (11, 1, '110801'), (11, 1, '110802'), (11, 2, '110701'), (11, 2, '110702'),
                 (11, 3, '110901'), (11, 3, '110902'),                                   -- consumption, losses
                 (12, 0, '40020102'), (15, 0, '40020102'),                               -- articles, commitments
                 (16, 0, '120901'), (16, 0, '120902')) v (k, t, r)                       -- cheques' return reasons
    WHERE DefinedValueRights.Kind IS NULL
       OR (v.k = DefinedValueRights.Kind AND v.t = coalesce(DefinedValueRights.Typ, 0))
$$;

-- New_Defined_Value: a value Note at the end of the list (Kind, Typ); its Num is one above
-- the list's highest (1 for an empty list). Returns the new row's ID. A value the list
-- already holds (compared in the form dbo.FarsiFold gives: "كيك" is "کیک") raises the
-- IX_Defined_Value violation for the caller to report; an empty value is refused as a wrong
-- argument, one over 70 characters by the column.
CREATE OR REPLACE FUNCTION dbo.New_Defined_Value(Kind integer, Typ integer, Note text, GreaterThan double precision DEFAULT 0,
                                      LessThan double precision DEFAULT 0, Def double precision DEFAULT 0,
                                      ReadOnly boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    next_num integer;
    new_id   integer;
BEGIN
    PERFORM dbo.RequireAnyRight(dbo.DefinedValueRights(Kind, Typ));
    IF coalesce(btrim(Note), '') = '' THEN
        RAISE EXCEPTION 'a defined value is not empty' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- One writer per list at a time, so that two new values never get the same Num.
    PERFORM pg_advisory_xact_lock(hashtext('dbo.Defined_Value'), Kind * 1000 + Typ);
    SELECT coalesce(max(v.Num), 0) + 1 INTO next_num FROM dbo.Defined_Value v WHERE v.Kind = Kind AND v.Typ = Typ;
    INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ, GreaterThan, LessThan, Def, ReadOnly)
    VALUES (next_num, btrim(Note), Kind, Typ, coalesce(GreaterThan, 0), coalesce(LessThan, 0), coalesce(Def, 0),
            coalesce(ReadOnly, false))
    RETURNING ID INTO new_id;
    RETURN new_id;
END $$;

-- The defined values of a kind and type, by number.
CREATE OR REPLACE FUNCTION dbo.DefinedValues(Kind integer, Typ integer)
RETURNS TABLE (ID integer, Num integer, Note varchar)
LANGUAGE sql STABLE AS $$
    SELECT d.ID, d.Num, d.Note FROM dbo.Defined_Value d
    WHERE d.Kind = DefinedValues.Kind AND d.Typ = DefinedValues.Typ ORDER BY d.Num
$$;
