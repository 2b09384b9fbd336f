-- Fiscal-year database: the new-draft rights of the sales proforma and the sales order send
-- the payment gateway's stored password with the payment link of a stored draft.
INSERT INTO dbo.SecretRights (AC_Code, Used_For) VALUES
    ('10160101', 'the payment link of a stored sales proforma'),
    ('10160301', 'the payment link of a stored sales order')
ON CONFLICT (AC_Code) DO NOTHING;
