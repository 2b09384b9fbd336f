-- Fiscal-year database: goods rates of the centre's documents for branches.

-- Usp_BrKalaRate: the last unit price of a goods item between the centre and a branch.
-- F_Kind "Snd": goods the centre sent to the branch (Br_HResid of kind "KH" or "BYM");
-- "Get": goods the branch returned (Br_HHavaleh of kind "BKH"); latest document date,
-- then the highest document id, then the last line. Without a branch code (NULL) the
-- documents of every branch count. Any other or no kind, or no such line: 0.
CREATE OR REPLACE FUNCTION dbo.Usp_BrKalaRate(K_Code text, BrCode smallint, F_Kind text, OUT SK_Price dbo.money4)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    SK_Price := NULL;
    IF F_Kind = 'Snd' THEN
        SELECT d.K_Price INTO SK_Price
        FROM branch.BR_DResid d JOIN branch.Br_HResid h ON h.Br_IdR = d.Id_HR
        WHERE d.K_Code = Usp_BrKalaRate.K_Code AND h.Br_RKind IN ('KH', 'BYM')
          AND (Usp_BrKalaRate.BrCode IS NULL OR h.BrCode = Usp_BrKalaRate.BrCode)
        ORDER BY h.Br_RDate DESC NULLS LAST, h.Br_IdR DESC, d.RowID DESC LIMIT 1;
    ELSIF F_Kind = 'Get' THEN
        SELECT d.K_Price INTO SK_Price
        FROM branch.BR_DHavaleh d JOIN branch.Br_HHavaleh h ON h.Br_IdH = d.Id_HH
        WHERE d.K_Code = Usp_BrKalaRate.K_Code AND h.Br_HKind = 'BKH'
          AND (Usp_BrKalaRate.BrCode IS NULL OR h.BrCode = Usp_BrKalaRate.BrCode)
        ORDER BY h.Br_HDate DESC NULLS LAST, h.Br_IdH DESC, d.RowID DESC LIMIT 1;
    END IF;
    SK_Price := coalesce(SK_Price, 0);
END $$;
