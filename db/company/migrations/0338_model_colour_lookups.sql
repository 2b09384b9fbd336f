-- Models and colours: the look-ups their assignment and deletion make. A model's stock rows
-- by model (its colours, the goods that carry it), a goods item's models, a colour's rows,
-- and the movement ledger's rows by model and colour (which the foreign keys to Model and
-- Color also read when one is deleted).
CREATE INDEX IX_Model_Inventory_Model ON dbo.Model_Inventory (M_Code);
CREATE INDEX IX_Model_Inventory_Kala ON dbo.Model_Inventory (K_Code, M_Code);
CREATE INDEX IX_Color_Model_Inventory_Model ON dbo.Color_Model_Inventory (M_Code, C_Code);
CREATE INDEX IX_Color_Model_Inventory_Color ON dbo.Color_Model_Inventory (C_Code);
CREATE INDEX IX_Stock_Move_MC_Variant ON dbo.Stock_Move_MC (M_Code, C_Code);
