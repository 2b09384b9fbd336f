-- Fiscal-year database: the invoice screens that send the payment gateway's stored
-- password with a sale's payment link: the sale's issue (its "new" right) and the invoice
-- edit form (its "view" right, the action that opens it).

INSERT INTO dbo.SecretRights (AC_Code, Used_For) VALUES
    ('101001', 'the payment link sent after a sale''s issue from the invoice form'),
    ('101002', 'the payment link sent from the sale invoice edit form')
ON CONFLICT (AC_Code) DO NOTHING;
