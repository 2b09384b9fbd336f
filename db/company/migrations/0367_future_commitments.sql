-- Fiscal-year database: the commitments of and to a party (the party statement's tab and
-- the commitments register): the registration day, the party (its code and the name as
-- typed or picked), the direction ('TU' the party's to the company, 'TO' the company's to
-- the party), the type (a defined value of kind 15) and when and how it was done. Dates
-- are Solar texts.
ALTER TABLE dbo.FutureCommiment
    ADD COLUMN FC_RagDate             varchar(10),
    ADD COLUMN FC_GCode               varchar(5),
    ADD COLUMN FC_GName               varchar(60),
    ADD COLUMN CommimentKind          varchar(2) NOT NULL DEFAULT 'TU' CONSTRAINT CK_FutureCommiment_Kind CHECK (CommimentKind IN ('TU', 'TO')),
    ADD COLUMN CommimentType_DefValue integer,
    ADD COLUMN DoDate                 varchar(10),
    ADD COLUMN DoDesc                 text;
CREATE INDEX IX_FutureCommiment_Guy ON dbo.FutureCommiment (FC_GCode, FC_RagDate);
