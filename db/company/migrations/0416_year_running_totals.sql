-- The year rows carry each month's running totals from the year's first month (DT01 … DT12
-- the debit, CT01 … CT12 the credit of months 1 … k), kept by the database with every write
-- of the row: a reader of a span of months takes two columns and one subtraction instead of
-- adding up to twelve months' columns of every row. Adding them rewrites the table compactly
-- in place of the copy the layer's earlier rebuild left beside the rows.
DO $$
BEGIN
    EXECUTE (SELECT 'ALTER TABLE dbo.Acc_YearMonths '
                    || string_agg(format('ADD COLUMN %sT%s numeric GENERATED ALWAYS AS (%s) STORED', s, to_char(k, 'FM00'),
                                         (SELECT string_agg(s || to_char(m, 'FM00'), ' + ' ORDER BY m) FROM generate_series(1, k) m)),
                                  ', ' ORDER BY s DESC, k)
             FROM unnest('{D,C}'::text[]) s, generate_series(1, 12) k);
END $$;
CLUSTER dbo.Acc_YearMonths USING PK_Acc_YearMonths;
ANALYZE dbo.Acc_YearMonths;
