-- Fiscal-year database: the bank account's own columns, the name keys of banks, expense and
-- income headings (in the one comparison form, as IX_Sandogh), unique card and Sheba
-- numbers where given, codes of digits for cash boxes and banks (their opening balances
-- are linked by the code: OPEN_CASH, OPEN_BANK; NOT VALID: a code already stored otherwise
-- stays, every new or changed row is checked), and the bank account a paid cheque is
-- drawn on.
ALTER TABLE dbo.Bank
    ADD COLUMN B_Shobe    varchar(15),
    ADD COLUMN B_Jary     varchar(15),
    ADD COLUMN B_Tel      varchar(13),
    ADD COLUMN B_Fax      varchar(15),
    ADD COLUMN B_Add      varchar(245),
    ADD COLUMN B_Note     varchar(245),
    ADD COLUMN B_NUCard   varchar(30),
    ADD COLUMN B_NUIBAN   varchar(30),
    ADD COLUMN B_BYMojody dbo.money4 NOT NULL DEFAULT 0,
    ADD CONSTRAINT CK_Bank_Code CHECK (B_Code ~ '^[0-9]+$') NOT VALID;
CREATE UNIQUE INDEX IX_Bank ON dbo.Bank (dbo.FarsiFold(B_Name), dbo.FarsiFold(B_Shobe), B_Jary);
CREATE UNIQUE INDEX IX_Bank_NuCard ON dbo.Bank (B_NUCard) WHERE B_NUCard IS NOT NULL;
CREATE UNIQUE INDEX IX_Bank_NuIBAN ON dbo.Bank (B_NUIBAN) WHERE B_NUIBAN IS NOT NULL;

ALTER TABLE dbo.Sandogh ADD CONSTRAINT CK_Sandogh_Code CHECK (S_Code ~ '^[0-9]+$') NOT VALID;

CREATE UNIQUE INDEX IX_Hazineh ON dbo.Hazineh (dbo.FarsiFold(H_Name));
CREATE UNIQUE INDEX IX_Daramad ON dbo.Daramad (dbo.FarsiFold(D_Name));

ALTER TABLE dbo.Cheqe
    ADD COLUMN Ch_P_AccBank varchar(20) CONSTRAINT FK_Cheqe_P_AccBank REFERENCES dbo.Accounting_Code (Acc_Code);
CREATE INDEX IX_Cheqe_P_AccBank ON dbo.Cheqe (Ch_P_AccBank) WHERE Ch_P_AccBank IS NOT NULL;

-- The statements by entry date read an account's lines by their entry time: the index
-- IX_Sanad_Acc_Tarikh of migration 0361, which the ledgers read too.
