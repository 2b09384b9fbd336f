-- A cheque-book leaf follows the paid cheque written on it: LastStatuse its state ('0'
-- free, '7' paid, '8' passed, '9' taken back, '6' voided) and CheqeLastAutoId the cheque's
-- current row. The leaves already used take their cheques' current rows.

ALTER TABLE dbo.D_DCheqe
    ADD COLUMN LastStatuse     char(1) NOT NULL DEFAULT '0'
        CONSTRAINT CK_D_DCheqe_Last CHECK (LastStatuse IN ('0', '6', '7', '8', '9')),
    ADD COLUMN CheqeLastAutoId bigint;

UPDATE dbo.D_DCheqe l
SET UseStatuse = 1, LastStatuse = c.Ch_Status::text, CheqeLastAutoId = c.Ch_AutoId
FROM (SELECT DISTINCT ON (b.B_Code, btrim(x.Ch_No)) b.B_Code, btrim(x.Ch_No) AS no, x.Ch_AutoId, x.Ch_Status
      FROM dbo.Cheqe x JOIN dbo.Bank b ON btrim(b.B_Acc_Code) = btrim(x.Ch_P_AccBank)
      WHERE x.Ch_Type = '1' AND x.Ch_IsLastStatus AND x.Ch_Status IN (7, 8, 9)
      ORDER BY b.B_Code, btrim(x.Ch_No), x.Ch_AutoId DESC) c
WHERE l.Bank_ID = c.B_Code AND l.SerialForm = c.no;
