-- Account totals by day, beside the month totals (dbo.Acc_MonthTotals): per voucher set, the
-- day of the voucher date ('-infinity' for a voucher without a date), the account the lines
-- lie on, the voucher's state and special kind (as in the month totals), the sums of the
-- lines' debit and credit. The month totals' reader takes the part-months at a period's two
-- ends from them (a few days' rows of the accounts asked) instead of from those days'
-- vouchers and lines. Kept by the totals triggers of db/company/layer/037_ledger_totals.sql
-- with the month totals, rebuilt with them; written by nothing else. The day comes first in
-- the key: a reader takes each day's rows of a code range by one probe.
CREATE TABLE dbo.Acc_DayTotals (
    S_Type   smallint    NOT NULL CHECK (S_Type IN (1, 2)),
    Day      date        NOT NULL,
    Acc_Code varchar(20) NOT NULL,
    State    char(1)     NOT NULL CHECK (State IN ('F', 'B', 'N')),
    Special  varchar(1)  NOT NULL DEFAULT '' CHECK (Special IN ('', 'O', 'C')),
    Bedeh    numeric     NOT NULL DEFAULT 0,
    Bestan   numeric     NOT NULL DEFAULT 0,
    CONSTRAINT PK_Acc_DayTotals PRIMARY KEY (S_Type, Day, Acc_Code, State, Special)
);

-- Filled from the lines of both sets (the voucher state: final, NULL counting as final; else
-- balanced or not; the first set's opening and closing vouchers apart).
INSERT INTO dbo.Acc_DayTotals (S_Type, Day, Acc_Code, State, Special, Bedeh, Bestan)
SELECT 1, coalesce(h.User_Date::date, '-infinity'), s.Acc_Code,
       CASE WHEN coalesce(h.Fiexd, true) THEN 'F' WHEN coalesce(h.Balance, false) THEN 'B' ELSE 'N' END,
       CASE v.S_Type WHEN 'OpenAcc' THEN 'O' WHEN 'CloseAcc' THEN 'C' ELSE '' END,
       sum(s.BEDEH), sum(s.BESTAN)
FROM dbo.Sanad s
JOIN dbo.HeadS h ON h.A_Num = s.Num
LEFT JOIN dbo.Special_Voucher v ON v.A_Num = h.A_Num
GROUP BY 2, 3, 4, 5
HAVING sum(s.BEDEH) <> 0 OR sum(s.BESTAN) <> 0;
INSERT INTO dbo.Acc_DayTotals (S_Type, Day, Acc_Code, State, Special, Bedeh, Bestan)
SELECT 2, coalesce(h.User_Date::date, '-infinity'), s.Acc_Code,
       CASE WHEN coalesce(h.Fiexd, true) THEN 'F' WHEN coalesce(h.Balance, false) THEN 'B' ELSE 'N' END, '',
       sum(s.BEDEH), sum(s.BESTAN)
FROM dbo.Sanad2 s
JOIN dbo.HeadS2 h ON h.A_Num = s.Num
GROUP BY 2, 3, 4
HAVING sum(s.BEDEH) <> 0 OR sum(s.BESTAN) <> 0;
ANALYZE dbo.Acc_DayTotals;
