-- A new service item's user code is proposed as its six-digit code: the column takes six
-- characters (a user still types at most five of his own).

ALTER TABLE dbo.KalaS ALTER COLUMN Ks_UserCode TYPE varchar(6);
