-- Fiscal-year database: the statement of one account (the cash boxes', banks', headings'
-- and shareholders' statement pages), in the first voucher set.

-- usp_RepSpecialAccCode: the account's voucher lines from FromDate to ToDate (both days
-- included; NULL for no bound), by the voucher's date, or, ByEntryDate (the company's
-- report-date option), by the line's entry day (Sanad.tarikh), in statement order (that
-- date, voucher number, line). VerifyKind filters by the reconciliation tick: '2' every
-- line, '1' the ticked ones, '0' the others. The screens read the columns by position:
--   0 M_Num, 1 NuMoney (the receipt or payment behind the line, empty when none),
--   2 A_Num, 3 ShDate (the voucher's Solar date), 4 Acc_Code, 5 Type (the side),
--   6 Bedeh, 7 Bestan, 8 Note, 9 Fiexd (the voucher is final), 10 Act_Code (the link),
--   11 RecVerify (the tick), 12 SRecID (the line's ID as text).
DROP FUNCTION IF EXISTS dbo.usp_RepSpecialAccCode(text, timestamp, timestamp, text);
CREATE OR REPLACE FUNCTION dbo.usp_RepSpecialAccCode(AccCode text, FromDate timestamp, ToDate timestamp,
                                                     VerifyKind text DEFAULT '2', ByEntryDate boolean DEFAULT false)
RETURNS TABLE (M_Num integer, NuMoney text, A_Num integer, ShDate text, Acc_Code text, Type boolean, Bedeh dbo.money4,
               Bestan dbo.money4, Note text, Fiexd boolean, Act_Code bigint, RecVerify boolean, SRecID text)
LANGUAGE sql STABLE
AS $$
    -- The bounds compare the dates themselves (a day's start and the next day's), so that the
    -- planner estimates them from the dates' statistics: on a cast of the voucher date it
    -- guessed a handful of vouchers and read every voucher of the year with its lines by
    -- voucher number. The Solar date is worked out once a day of the year, not once a line.
    WITH days AS MATERIALIZED (
        SELECT d.day, dbo.pdate(d.day) AS sd
        FROM (SELECT DISTINCT h.User_Date::date AS day FROM dbo.HeadS h
              WHERE coalesce(ByEntryDate, false)
                 OR ((FromDate IS NULL OR h.User_Date >= date_trunc('day', FromDate))
                     AND (ToDate IS NULL OR h.User_Date < date_trunc('day', ToDate) + interval '1 day'))) d
    )
    SELECT h.M_Num, coalesce(l.NuMoney::text, ''), h.A_Num, days.sd, s.Acc_Code::text, s.Type, s.BEDEH,
           s.BESTAN, s.NOTE::text, coalesce(h.Fiexd, false), s.Act_Code, s.RecVerify, s.ID::text
    FROM dbo.Sanad s
    JOIN dbo.HeadS h ON h.A_Num = s.Num
    LEFT JOIN days ON days.day = h.User_Date::date
    LEFT JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code
    WHERE s.Acc_Code = btrim(AccCode)
      AND CASE WHEN coalesce(ByEntryDate, false)
               THEN (FromDate IS NULL OR s.tarikh >= date_trunc('day', FromDate))
                    AND (ToDate IS NULL OR s.tarikh < date_trunc('day', ToDate) + interval '1 day')
               ELSE (FromDate IS NULL OR h.User_Date >= date_trunc('day', FromDate))
                    AND (ToDate IS NULL OR h.User_Date < date_trunc('day', ToDate) + interval '1 day') END
      AND CASE btrim(coalesce(VerifyKind, '2')) WHEN '1' THEN s.RecVerify WHEN '0' THEN NOT s.RecVerify ELSE true END
    ORDER BY CASE WHEN coalesce(ByEntryDate, false) THEN s.tarikh::date ELSE h.User_Date::date END, h.M_Num, s.ID
$$;

-- The brought-forward of one account, dbo.AccBroughtForward, is in 113_reports_ledgers.sql
-- beside the ledgers' sums it is computed by.

-- The account's debit and credit within FromDate..ToDate (both days included), every line
-- whatever its tick, by the same date as the statement's rows: the statement's period
-- totals.
CREATE OR REPLACE FUNCTION dbo.AccPeriodSums(AccCode text, FromDate timestamp, ToDate timestamp,
                                             ByEntryDate boolean DEFAULT false,
                                             OUT Bedeh dbo.money4, OUT Bestan dbo.money4)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(ByEntryDate, false) THEN
        SELECT coalesce(sum(s.BEDEH), 0), coalesce(sum(s.BESTAN), 0) INTO Bedeh, Bestan
        FROM dbo.Sanad s
        WHERE s.Acc_Code = btrim(AccCode) AND (FromDate IS NULL OR s.tarikh >= FromDate::date)
          AND (ToDate IS NULL OR s.tarikh < ToDate::date + 1);
    ELSE
        SELECT coalesce(sum(p.Bedeh), 0), coalesce(sum(p.Bestan), 0) INTO Bedeh, Bestan
        FROM dbo._AccPeriodTotals(1, ARRAY[btrim(AccCode)], FromDate, ToDate, 0, true) p
        WHERE p.Acc_Code = btrim(AccCode);
    END IF;
END $$;

-- The statement's four sums in one reading: the brought-forward (dbo.AccBroughtForward) and
-- the period totals (dbo.AccPeriodSums), by the same date. By voucher date both come from
-- one pass over the month totals, whose part-months at the period's ends are read once.
CREATE OR REPLACE FUNCTION dbo.AccStatementSums(AccCode text, FromDate timestamp, ToDate timestamp,
                                                ByEntryDate boolean DEFAULT false,
                                                OUT Before_Bedeh dbo.money4, OUT Before_Bestan dbo.money4,
                                                OUT Bedeh dbo.money4, OUT Bestan dbo.money4)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(ByEntryDate, false) THEN
        SELECT b.Bedeh, b.Bestan, p.Bedeh, p.Bestan INTO Before_Bedeh, Before_Bestan, Bedeh, Bestan
        FROM dbo.AccBroughtForward(AccCode, FromDate, true) b, dbo.AccPeriodSums(AccCode, FromDate, ToDate, true) p;
    ELSE
        SELECT x.Before_Bedeh, x.Before_Bestan, x.Bedeh, x.Bestan INTO Before_Bedeh, Before_Bestan, Bedeh, Bestan
        FROM dbo.AccLedgerSums(AccCode, FromDate, ToDate) x;
    END IF;
END $$;
