-- Fiscal-year database: user-defined value lists.

-- New_Defined_Value: a value Note at the end of the list (Kind, Typ); its Num is one above
-- the list's highest (1 for an empty list). Returns the new row's ID. A value the list
-- already holds (compared in the form dbo.FarsiFold gives: "كيك" is "کیک") raises the
-- IX_Defined_Value violation for the caller to report.
CREATE OR REPLACE FUNCTION dbo.New_Defined_Value(Kind integer, Typ integer, Note text, GreaterThan double precision DEFAULT 0,
                                      LessThan double precision DEFAULT 0, Def double precision DEFAULT 0,
                                      ReadOnly boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    next_num integer;
    new_id   integer;
BEGIN
    -- One writer per list at a time, so that two new values never get the same Num.
    PERFORM pg_advisory_xact_lock(hashtext('dbo.Defined_Value'), Kind * 1000 + Typ);
    SELECT coalesce(max(v.Num), 0) + 1 INTO next_num FROM dbo.Defined_Value v WHERE v.Kind = Kind AND v.Typ = Typ;
    INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ, GreaterThan, LessThan, Def, ReadOnly)
    VALUES (next_num, btrim(Note), Kind, Typ, coalesce(GreaterThan, 0), coalesce(LessThan, 0), coalesce(Def, 0),
            coalesce(ReadOnly, false))
    RETURNING ID INTO new_id;
    RETURN new_id;
END $$;
