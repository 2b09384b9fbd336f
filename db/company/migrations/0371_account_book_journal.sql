-- The reconciliation tick of a line of the second voucher set (the account book's
-- "مغايرت گيري" in the second set), kept apart from the first set's ticks.
ALTER TABLE dbo.Sanad2 ADD COLUMN RecVerify boolean NOT NULL DEFAULT false;

-- A row of the comprehensive journal (dbo.usp_RepRozname by period): its columns bear the
-- names of two of the function's parameters, so the function returns this type.
CREATE TYPE dbo.RepRozname_Period AS (
    rID      bigint,
    S_Type   boolean,
    S_Date   text,
    GroupBy  text,
    Acc_Code text,
    S_Bed    dbo.money4,
    S_Bes    dbo.money4,
    Acc_Name text
);
