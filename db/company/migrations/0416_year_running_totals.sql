-- The year rows carry each month's running totals from the year's first month (DT01 … DT12
-- the debit, CT01 … CT12 the credit of months 1 … k), kept by the database with every write
-- of the row: a reader of a span of months takes two columns and one subtraction instead of
-- adding up to twelve months' columns of every row. Adding them rewrites the table compactly
-- in place of the copy the layer's earlier rebuild left beside the rows.
ALTER TABLE dbo.Acc_YearMonths
    ADD COLUMN DT01 numeric GENERATED ALWAYS AS (D01) STORED,
    ADD COLUMN DT02 numeric GENERATED ALWAYS AS (D01 + D02) STORED,
    ADD COLUMN DT03 numeric GENERATED ALWAYS AS (D01 + D02 + D03) STORED,
    ADD COLUMN DT04 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04) STORED,
    ADD COLUMN DT05 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04 + D05) STORED,
    ADD COLUMN DT06 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04 + D05 + D06) STORED,
    ADD COLUMN DT07 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04 + D05 + D06 + D07) STORED,
    ADD COLUMN DT08 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04 + D05 + D06 + D07 + D08) STORED,
    ADD COLUMN DT09 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04 + D05 + D06 + D07 + D08 + D09) STORED,
    ADD COLUMN DT10 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04 + D05 + D06 + D07 + D08 + D09 + D10) STORED,
    ADD COLUMN DT11 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04 + D05 + D06 + D07 + D08 + D09 + D10 + D11) STORED,
    ADD COLUMN DT12 numeric GENERATED ALWAYS AS (D01 + D02 + D03 + D04 + D05 + D06 + D07 + D08 + D09 + D10 + D11 + D12) STORED,
    ADD COLUMN CT01 numeric GENERATED ALWAYS AS (C01) STORED,
    ADD COLUMN CT02 numeric GENERATED ALWAYS AS (C01 + C02) STORED,
    ADD COLUMN CT03 numeric GENERATED ALWAYS AS (C01 + C02 + C03) STORED,
    ADD COLUMN CT04 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04) STORED,
    ADD COLUMN CT05 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04 + C05) STORED,
    ADD COLUMN CT06 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04 + C05 + C06) STORED,
    ADD COLUMN CT07 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04 + C05 + C06 + C07) STORED,
    ADD COLUMN CT08 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04 + C05 + C06 + C07 + C08) STORED,
    ADD COLUMN CT09 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04 + C05 + C06 + C07 + C08 + C09) STORED,
    ADD COLUMN CT10 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04 + C05 + C06 + C07 + C08 + C09 + C10) STORED,
    ADD COLUMN CT11 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04 + C05 + C06 + C07 + C08 + C09 + C10 + C11) STORED,
    ADD COLUMN CT12 numeric GENERATED ALWAYS AS (C01 + C02 + C03 + C04 + C05 + C06 + C07 + C08 + C09 + C10 + C11 + C12) STORED;
CLUSTER dbo.Acc_YearMonths USING PK_Acc_YearMonths;
ANALYZE dbo.Acc_YearMonths;
