-- Accounts keep their own turnover only (the articles that lie on them); a heading's
-- turnover is rolled up when it is read (dbo._AccTurnover). Headings that carried their
-- children's turnover give it up here.
UPDATE dbo.Accounting_Code a
SET Bedeh = coalesce(t.d, 0), Bestan = coalesce(t.c, 0)
FROM dbo.Accounting_Code k
LEFT JOIN (SELECT s.Acc_Code, sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s GROUP BY s.Acc_Code) t
       ON t.Acc_Code = k.Acc_Code
WHERE k.Acc_Code = a.Acc_Code AND (a.Bedeh <> coalesce(t.d, 0) OR a.Bestan <> coalesce(t.c, 0));
