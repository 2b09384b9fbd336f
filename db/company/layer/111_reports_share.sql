-- Fiscal-year database: creating a stock-taking tag.

-- New_StockTacking: a tag numbered ST_Num for warehouse A_Code, begun on ST_BDate (a
-- Solar date "YYYY/MM/DD"), counted by the two keepers. Returns the new tag's id, or -1
-- for a number below 1, -2 for a date that is no Solar date, -3 for a warehouse that does
-- not exist, -4 when the warehouse already has a tag of that number.
CREATE OR REPLACE FUNCTION dbo.New_StockTacking(ST_Num integer, ST_BDate text, A_Code text, ST_WareHouseman1 text DEFAULT NULL,
                                     ST_WareHouseman2 text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    new_id integer;
BEGIN
    IF ST_Num IS NULL OR ST_Num < 1 THEN
        RETURN -1;
    END IF;
    IF NOT dbo.IsValidFarsiDate(ST_BDate) THEN
        RETURN -2;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.AnbarID a WHERE a.A_Code = btrim(A_Code)) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.StockTacking s WHERE s.A_Code = btrim(A_Code) AND s.ST_Num = ST_Num) THEN
        RETURN -4;
    END IF;
    INSERT INTO dbo.StockTacking (ST_Num, ST_BDate, A_Code, ST_WareHouseman1, ST_WareHouseman2)
    VALUES (ST_Num, dbo.GDate(ST_BDate), btrim(A_Code), nullif(btrim(ST_WareHouseman1), ''),
            nullif(btrim(ST_WareHouseman2), ''))
    RETURNING ST_Id INTO new_id;
    RETURN new_id;
END $$;
