-- The kardexes show each row's warehouse document (its number, date and note): they read
-- them from this index alone instead of a table page a row. A note longer than 2,000
-- bytes stays out of it (an index entry's size is limited); such a document is read from
-- the table.
CREATE INDEX IX_H_Ghabz_Kardex ON dbo.H_Ghabz (Id_Ghabz) INCLUDE (NuGhabz, HG_ShDate, Note)
    WHERE Note IS NULL OR octet_length(Note) <= 2000;
