-- The year's choice of how stock control reads the stock: 'TL' on the timeline (an
-- outgoing quantity must be covered at every moment from its date on; NULL reads 'TL'),
-- 'NW' today's stock only.
ALTER TABLE dbo.Options
    ADD COLUMN CtrlMojodiKind varchar(2) CONSTRAINT CK_Options_CtrlMojodiKind CHECK (CtrlMojodiKind IN ('TL', 'NW'));
