-- The status popup and the party summary: a party's cheques are found from the chains'
-- first rows by the payer (received) or the payee (paid), and a cheque's last
-- status-change document by the row the document wrote.
CREATE INDEX IX_Cheqe_FirstPayer ON dbo.Cheqe (Ch_SeAcc) WHERE FS_AutoId = 0 AND Ch_Type = '0';
CREATE INDEX IX_Cheqe_FirstPayee ON dbo.Cheqe (Ch_DtAcc) WHERE FS_AutoId = 0 AND Ch_Type = '1';
CREATE INDEX IX_D_Csc_New ON dbo.D_Csc (Ch_NewAutoId) WHERE Ch_NewAutoId IS NOT NULL;
