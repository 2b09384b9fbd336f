-- The year rows' running totals (DT01 … DT12, CT01 … CT12) are kept by a row trigger of
-- the table (TB_AccYearMonths, db/company/layer/11B_reports_monthly.sql) instead of as
-- generated columns: the executor prepared the 24 generation expressions again at the start
-- of every statement that writes the table, about 0.08 ms a statement (each posting's year
-- rows take one), against a few microseconds a row for the trigger. The values stay as
-- they are; the trigger computes them the same way (the months' sum from the first, in
-- order) for every row inserted or updated from here.
ALTER TABLE dbo.Acc_YearMonths
    ALTER COLUMN DT01 DROP EXPRESSION, ALTER COLUMN DT02 DROP EXPRESSION,
    ALTER COLUMN DT03 DROP EXPRESSION, ALTER COLUMN DT04 DROP EXPRESSION,
    ALTER COLUMN DT05 DROP EXPRESSION, ALTER COLUMN DT06 DROP EXPRESSION,
    ALTER COLUMN DT07 DROP EXPRESSION, ALTER COLUMN DT08 DROP EXPRESSION,
    ALTER COLUMN DT09 DROP EXPRESSION, ALTER COLUMN DT10 DROP EXPRESSION,
    ALTER COLUMN DT11 DROP EXPRESSION, ALTER COLUMN DT12 DROP EXPRESSION,
    ALTER COLUMN CT01 DROP EXPRESSION, ALTER COLUMN CT02 DROP EXPRESSION,
    ALTER COLUMN CT03 DROP EXPRESSION, ALTER COLUMN CT04 DROP EXPRESSION,
    ALTER COLUMN CT05 DROP EXPRESSION, ALTER COLUMN CT06 DROP EXPRESSION,
    ALTER COLUMN CT07 DROP EXPRESSION, ALTER COLUMN CT08 DROP EXPRESSION,
    ALTER COLUMN CT09 DROP EXPRESSION, ALTER COLUMN CT10 DROP EXPRESSION,
    ALTER COLUMN CT11 DROP EXPRESSION, ALTER COLUMN CT12 DROP EXPRESSION;
