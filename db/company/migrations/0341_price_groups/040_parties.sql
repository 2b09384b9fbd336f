-- Fiscal-year database: what the price groups and the advertising groups look up. A price
-- group's members are the parties whose G_Group is its id; an advertising section's
-- children name it in GGP_Id.
CREATE INDEX IX_Guys_Group ON dbo.Guys (G_Group);
CREATE INDEX IX_Guy_Group_Parent ON dbo.Guy_Group (GGP_Id);
