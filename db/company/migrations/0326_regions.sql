-- Fiscal-year database: what the regions keep of their visits, the visitors of capillary
-- distribution, and the columns the template party picker shows of shareholders and
-- personnel.

-- A region's visit manager (a member of staff, Personnel.P_Code), its visitor
-- (Visitor.V_Code), the days between two visits (0 for none) and its visit point; whether
-- it has children is carried by the branch link.
ALTER TABLE dbo.Guy_Region
    ADD COLUMN GR_HaveChild     boolean NOT NULL DEFAULT false,
    ADD COLUMN GR_ManageOfVisit varchar(6),
    ADD COLUMN GR_Visitor       varchar(6),
    ADD COLUMN GR_VisitSchID    integer NOT NULL DEFAULT 0,
    ADD COLUMN GR_VisitPointID  integer;
CREATE INDEX IX_Guy_Region_Parent ON dbo.Guy_Region (PGR_Id);
CREATE INDEX IX_Guys_Region ON dbo.Guys (G_Region);

-- The visitors (field marketers) of capillary distribution.
CREATE TABLE dbo.Visitor (
    V_Code varchar(10)  CONSTRAINT PK_Visitor PRIMARY KEY,
    V_Name varchar(100) NOT NULL
);
CREATE UNIQUE INDEX IX_Visitor ON dbo.Visitor (dbo.FarsiFold(V_Name));

-- A shareholder's description and national code; a member of staff's national code.
ALTER TABLE dbo.SahamDaran
    ADD COLUMN Sh_Desc  text,
    ADD COLUMN Sh_NCode varchar(20);
ALTER TABLE dbo.Personnel
    ADD COLUMN P_NCode varchar(20);
