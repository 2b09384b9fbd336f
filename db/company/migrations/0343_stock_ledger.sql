-- The company-wide records of expiry batches and serials that the movement ledger keeps:
-- a batch of a goods item has one date pair in every warehouse (Kala_Batch), and a serial
-- belongs to one goods item over all warehouses (Kala_Serial). Both are kept by the
-- ledger's triggers: a row exists while the ledger has rows of its batch or serial.

CREATE TABLE dbo.Kala_Batch (
    K_Code      varchar(15) NOT NULL CONSTRAINT FK_Kala_Batch_KalaId REFERENCES dbo.KalaId (K_Code) ON DELETE CASCADE,
    BatchNo     varchar(50) NOT NULL,
    Manu_Date   timestamp,
    Manu_Shdate varchar(10),
    Exp_Date    timestamp,
    Exp_ShDate  varchar(10),
    CONSTRAINT PK_Kala_Batch PRIMARY KEY (K_Code, BatchNo)
);

CREATE TABLE dbo.Kala_Serial (
    SerialNu varchar(50) CONSTRAINT PK_Kala_Serial PRIMARY KEY,
    K_Code   varchar(15) NOT NULL CONSTRAINT FK_Kala_Serial_KalaId REFERENCES dbo.KalaId (K_Code) ON DELETE CASCADE,
    BWar     varchar(10) NOT NULL DEFAULT '0000/00/00',
    EWar     varchar(10) NOT NULL DEFAULT '0000/00/00'
);
CREATE INDEX IX_Kala_Serial_K_Code ON dbo.Kala_Serial (K_Code);

-- What the ledger holds already: the first dates written for each batch, the first goods
-- item and warranty of each serial.
INSERT INTO dbo.Kala_Batch (K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate)
SELECT DISTINCT ON (x.K_Code, x.BatchNo) x.K_Code, x.BatchNo, x.Manu_Date, x.Manu_ShDate, x.Exp_Date, x.Exp_ShDate
FROM dbo.Stock_Move_Exp x
ORDER BY x.K_Code, x.BatchNo, x.Dir DESC, x.Move_Date, x.Exp_RowID;

INSERT INTO dbo.Kala_Serial (SerialNu, K_Code, BWar, EWar)
SELECT DISTINCT ON (x.SerialNu) x.SerialNu, x.K_Code, x.BWar, x.EWar
FROM dbo.Stock_Move_Serial x
ORDER BY x.SerialNu, x.Dir DESC, x.Move_Date, x.S_RowID;
