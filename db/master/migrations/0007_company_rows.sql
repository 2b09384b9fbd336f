-- QX_MDB: the rows of each company are its own users' alone (the policies are in the layer,
-- db/master/layer/014_core_companies.sql): a user's login reads and writes only his own
-- company's report catalogue, options, letterheads and active year.
ALTER TABLE dbo.RepGroup ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.RepItem ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.Co_Options ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.Co_POptions ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.PHeader ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.Active_Year ENABLE ROW LEVEL SECURITY;
ALTER TABLE dbo.Active_Co ENABLE ROW LEVEL SECURITY;
