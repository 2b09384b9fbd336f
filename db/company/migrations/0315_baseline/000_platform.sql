-- The money domain every database has: four decimals, limited to the range of the
-- program's 64-bit Currency.
CREATE DOMAIN dbo.money4 AS numeric(19,4)
    CHECK (VALUE BETWEEN -922337203685477.5808 AND 922337203685477.5807);
