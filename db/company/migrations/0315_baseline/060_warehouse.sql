-- Fiscal-year database: warehouses and the stock held in them, per goods item and per
-- model and colour.

-- Warehouses. Codes from "900" up (compared as text) are the system's own, not offered to
-- users; CtrlMojodi forbids negative stock in the warehouse.
CREATE TABLE dbo.AnbarID (
    A_Code     varchar(5) CONSTRAINT PK_AnbarId PRIMARY KEY,
    A_Name     varchar(50) NOT NULL,
    CtrlMojodi boolean NOT NULL DEFAULT false,
    PCode_IM   varchar(6),   -- the warehouse keeper (a personnel code)
    CONSTRAINT IX_AnbarId UNIQUE (A_Name)
);

-- Stock of a goods item in a warehouse, its minimum and maximum, and the last purchase
-- and sale prices there.
CREATE TABLE dbo.Inventory (
    A_Code     varchar(5) NOT NULL REFERENCES dbo.AnbarID (A_Code),
    K_Code     varchar(15) NOT NULL REFERENCES dbo.KalaId (K_Code),
    Mojodi     numeric(19,4) NOT NULL DEFAULT 0,
    L_P_Kharid dbo.money4 NOT NULL DEFAULT 0,
    L_P_Forosh dbo.money4 NOT NULL DEFAULT 0,
    kala_Min   numeric(19,4) NOT NULL DEFAULT 0,
    Kala_Max   numeric(19,4) NOT NULL DEFAULT 0,
    CONSTRAINT PK_Inventory PRIMARY KEY (A_Code, K_Code)
);
CREATE INDEX IX_Inventory_K_Code ON dbo.Inventory (K_Code);

-- Stock per model, and per model and colour.
CREATE TABLE dbo.Model_Inventory (
    A_Code varchar(5) NOT NULL,
    K_Code varchar(15) NOT NULL,
    M_Code integer NOT NULL REFERENCES dbo.Model (M_Code),
    Mojodi numeric(19,4) NOT NULL DEFAULT 0,
    CONSTRAINT PK_Model_Inventory PRIMARY KEY (A_Code, K_Code, M_Code),
    FOREIGN KEY (A_Code, K_Code) REFERENCES dbo.Inventory (A_Code, K_Code)
);

CREATE TABLE dbo.Color_Model_Inventory (
    A_Code varchar(5) NOT NULL,
    K_Code varchar(15) NOT NULL,
    M_Code integer NOT NULL,
    C_Code integer NOT NULL REFERENCES dbo.Color (C_Code),
    Mojodi numeric(19,4) NOT NULL DEFAULT 0,
    CONSTRAINT PK_Color_Model_Inventory PRIMARY KEY (A_Code, K_Code, M_Code, C_Code),
    FOREIGN KEY (A_Code, K_Code, M_Code) REFERENCES dbo.Model_Inventory (A_Code, K_Code, M_Code)
);
