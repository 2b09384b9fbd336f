-- The key the rights check signs its transaction's record with (dbo.RequireAnyRight): one
-- row of random text, made here, read by the owner's functions alone.
CREATE TABLE dbo.QX_RightsKey (
    Key_Id   smallint NOT NULL DEFAULT 1 CONSTRAINT PK_QX_RightsKey PRIMARY KEY CHECK (Key_Id = 1),
    Key_Text text NOT NULL
);
INSERT INTO dbo.QX_RightsKey (Key_Text)
VALUES (replace(gen_random_uuid()::text || gen_random_uuid()::text || gen_random_uuid()::text, '-', ''));
