-- Fiscal-year database: the line tables of warehouse documents as the screens and reports
-- read them, over the movement ledger (dbo.Stock_Move and its rows per model and colour,
-- batch and serial). Receipt lines are the rows into a warehouse (Dir 1), dispatch lines
-- the rows out of one (Dir -1); a sub-row names its document (ID_Resid / ID_Havaleh, the
-- H_Ghabz key) and its line (Resid_RowID / Havaleh_RowID, the line's RowID).

CREATE OR REPLACE VIEW dbo.D_Resid AS
SELECT m.RowID, m.Id_Ghabz AS Id_Resid, m.A_Code, m.K_Code, m.K_Qty1, m.K_Qty2, m.K_Width, m.K_Height, m.K_Num,
       m.K_Desc, m.Move_ID
FROM dbo.Stock_Move m WHERE m.Dir = 1;

CREATE OR REPLACE VIEW dbo.D_Havaleh AS
SELECT m.RowID, m.Id_Ghabz AS Id_Havaleh, m.A_Code, m.K_Code, m.K_Qty1, m.K_Qty2, m.K_Width, m.K_Height, m.K_Num,
       m.K_Desc, m.Move_ID
FROM dbo.Stock_Move m WHERE m.Dir = -1;

-- Model rows: one per model of a line, also for a model with colours.
CREATE OR REPLACE VIEW dbo.M_Resid AS
SELECT x.MC_RowID AS RowID, m.Id_Ghabz AS ID_Resid, m.RowID AS Resid_RowID, x.A_Code, x.K_Code, x.M_Code, x.Qty
FROM dbo.Stock_Move_MC x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = 1 AND x.C_Code IS NULL;

CREATE OR REPLACE VIEW dbo.M_Havaleh AS
SELECT x.MC_RowID AS RowID, m.Id_Ghabz AS ID_Havaleh, m.RowID AS Havaleh_RowID, x.A_Code, x.K_Code, x.M_Code, x.Qty
FROM dbo.Stock_Move_MC x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = -1 AND x.C_Code IS NULL;

-- Colour rows: each names its model row.
CREATE OR REPLACE VIEW dbo.C_Resid AS
SELECT x.MC_RowID AS RowID, x.MRowID AS MResid_RowID, m.Id_Ghabz AS ID_Resid, m.RowID AS Resid_RowID, x.A_Code,
       x.K_Code, x.M_Code, x.C_Code, x.Qty
FROM dbo.Stock_Move_MC x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = 1 AND x.C_Code IS NOT NULL;

CREATE OR REPLACE VIEW dbo.C_Havaleh AS
SELECT x.MC_RowID AS RowID, x.MRowID AS MHavaleh_RowID, m.Id_Ghabz AS ID_Havaleh, m.RowID AS Havaleh_RowID, x.A_Code,
       x.K_Code, x.M_Code, x.C_Code, x.Qty
FROM dbo.Stock_Move_MC x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = -1 AND x.C_Code IS NOT NULL;

CREATE OR REPLACE VIEW dbo.Exp_Resid AS
SELECT x.Exp_RowID AS RowID, m.Id_Ghabz AS ID_Resid, m.RowID AS Resid_RowID, x.A_Code, x.K_Code, x.BatchNo,
       x.Manu_Date, x.Manu_ShDate, x.Exp_Date, x.Exp_ShDate, x.Qty, x.Exp_Note
FROM dbo.Stock_Move_Exp x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = 1;

CREATE OR REPLACE VIEW dbo.Exp_Havaleh AS
SELECT x.Exp_RowID AS RowID, m.Id_Ghabz AS ID_Havaleh, m.RowID AS Havaleh_RowID, x.A_Code, x.K_Code, x.BatchNo,
       x.Manu_Date, x.Manu_ShDate, x.Exp_Date, x.Exp_ShDate, x.Qty, x.Exp_Note
FROM dbo.Stock_Move_Exp x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = -1;

CREATE OR REPLACE VIEW dbo.S_Resid AS
SELECT x.S_RowID AS RowID, m.Id_Ghabz AS ID_Resid, m.RowID AS Resid_RowID, x.A_Code, x.K_Code, x.SerialNu, x.BWar,
       x.EWar
FROM dbo.Stock_Move_Serial x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = 1;

CREATE OR REPLACE VIEW dbo.S_Havaleh AS
SELECT x.S_RowID AS RowID, m.Id_Ghabz AS ID_Havaleh, m.RowID AS Havaleh_RowID, x.A_Code, x.K_Code, x.SerialNu, x.BWar,
       x.EWar
FROM dbo.Stock_Move_Serial x JOIN dbo.Stock_Move m ON m.Move_ID = x.Move_ID
WHERE x.Dir = -1;
