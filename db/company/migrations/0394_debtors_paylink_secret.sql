-- Fiscal-year database: the debtors' list sends the payment gateway's stored password with
-- the payment links it asks for its ticked parties, under the list's right.

INSERT INTO dbo.SecretRights (AC_Code, Used_For) VALUES
    ('301301', 'the payment links sent from the debtors'' list')
ON CONFLICT (AC_Code) DO NOTHING;
