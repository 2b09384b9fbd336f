-- QX_MDB: the payment-link service's base address (https), beside the tax service's; the
-- request's path is the program's.
ALTER TABLE dbo.Options ADD COLUMN PayLinkServiceURL text;
