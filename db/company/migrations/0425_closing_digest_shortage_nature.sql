-- Fiscal-year database: mends of what earlier levels left.
--
-- A temporary closing of the balance-sheet wizard was made final without the fingerprint
-- of its articles that every final voucher keeps (Fixed_Digest): each such voucher gets it
-- now, computed as the voucher store computes it (md5 of its articles' ID, account, side
-- and amounts in ID order).
UPDATE dbo.HeadS h
SET Fixed_Digest = (SELECT md5(coalesce(string_agg(s.ID || ':' || s.Acc_Code || ':' || s.Type || ':' || s.BEDEH || ':'
                                                   || s.BESTAN, '|' ORDER BY s.ID), ''))
                    FROM dbo.Sanad s WHERE s.Num = h.A_Num)
WHERE h.Fiexd AND h.Fixed_Digest IS NULL
  AND EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num AND v.S_Type_Kind = 'tmp');

-- The account of the stock take's shortages and surpluses (AutoHesab.Acc_KMafghod_Hazineh)
-- nets both: it has no fixed nature (Status '2'), so that a month whose surpluses exceed
-- its shortages leaves a credit balance the balance sheet's nature check accepts.
UPDATE dbo.Accounting_Code a SET Status = '2'
WHERE a.Acc_Code IN (SELECT btrim(m.Acc_KMafghod_Hazineh) FROM dbo.AutoHesab m WHERE m.Acc_KMafghod_Hazineh IS NOT NULL);

-- Whether a day lies in the fiscal year is the one rule of every document's date now
-- (dbo._DocDateRefused, which refuses a missing date too).
DROP FUNCTION IF EXISTS dbo._InFiscalYear(timestamp);

-- Each account's day rows by account and day, so that the last day an account took
-- articles is one probe of its rows (the parties' list of their last activity reads it
-- for every party account instead of the year's lines).
CREATE INDEX IX_Acc_DayTotals_Acc ON dbo.Acc_DayTotals (S_Type, Acc_Code, Day);
