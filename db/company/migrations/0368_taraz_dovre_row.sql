-- A row of the periodic trial balance (dbo.usp_TarazDovre): an account under the heading
-- asked for, with its debit and credit brought forward (G_) and within the period (D_).
CREATE TYPE dbo.TarazDovreRow AS (
    Acc_Code varchar(20),
    AccName  varchar(120),
    G_Bedeh  dbo.money4,
    G_Bestan dbo.money4,
    D_Bedeh  dbo.money4,
    D_Bestan dbo.money4
);
