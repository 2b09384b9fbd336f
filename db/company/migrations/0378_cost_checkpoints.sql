-- Fiscal-year database: the month-end states of the costing engine and of the physical
-- stock, which the valuations and the stock at a date start from instead of the year's
-- opening. Each is derived data: a missing or removed state only costs time (the reader
-- falls back to the month before, or to the opening rows).

-- One goods item's cost pool at the end of a Solar month (CP_Date, its last day) by a
-- method: 'FY' the average over the year, 'LZ' the average since the valued stock was last
-- not above zero, 'F' FIFO, 'L' LIFO. Qty is the valued stock; In_Q and In_V the average's
-- window sums (FY, LZ); F and L keep their layers left apart.
CREATE TABLE dbo.Cost_Checkpoint (
    Method  varchar(2) NOT NULL CHECK (Method IN ('FY', 'LZ', 'F', 'L')),
    K_Code  varchar(15) NOT NULL,
    CP_Date date NOT NULL,
    Qty     numeric NOT NULL,
    In_Q    numeric,
    In_V    numeric,
    CONSTRAINT PK_Cost_Checkpoint PRIMARY KEY (Method, K_Code, CP_Date)
);
-- A month's states; with the goods item last, a lookup of one state by either index is one
-- probe (a plan made before the statistics know a month just built may take this one).
CREATE INDEX IX_Cost_Checkpoint_Date ON dbo.Cost_Checkpoint (Method, CP_Date, K_Code);

-- The FIFO or LIFO layers left at a checkpoint, oldest first (Layer_No), each with the
-- receipt it is left of (Move_ID) and its unit cost.
CREATE TABLE dbo.Cost_Checkpoint_Layer (
    Method    varchar(2) NOT NULL CHECK (Method IN ('F', 'L')),
    K_Code    varchar(15) NOT NULL,
    CP_Date   date NOT NULL,
    Layer_No  integer NOT NULL,
    Qty       numeric NOT NULL,
    Unit_Cost numeric NOT NULL,
    Move_ID   bigint NOT NULL,
    CONSTRAINT PK_Cost_Checkpoint_Layer PRIMARY KEY (Method, K_Code, CP_Date, Layer_No)
);
CREATE INDEX IX_Cost_Checkpoint_Layer_Date ON dbo.Cost_Checkpoint_Layer (Method, CP_Date, K_Code);

-- The physical stock of a warehouse and goods item (every pool) at the end of a Solar month.
CREATE TABLE dbo.Stock_Checkpoint (
    A_Code  varchar(5) NOT NULL,
    K_Code  varchar(15) NOT NULL,
    CP_Date date NOT NULL,
    Qty     numeric(19,4) NOT NULL,
    CONSTRAINT PK_Stock_Checkpoint PRIMARY KEY (K_Code, A_Code, CP_Date)
);
CREATE INDEX IX_Stock_Checkpoint_Date ON dbo.Stock_Checkpoint (CP_Date);

-- The goods items whose states of a kind ('FY', 'LZ', 'F', 'L'; 'Q' the physical stock)
-- were removed from From_Date on by a back-dated change, to be built again by the next
-- catch-up.
CREATE TABLE dbo.Checkpoint_Stale (
    Method    varchar(2) NOT NULL,
    K_Code    varchar(15) NOT NULL,
    From_Date date NOT NULL,
    CONSTRAINT PK_Checkpoint_Stale PRIMARY KEY (Method, K_Code)
);
