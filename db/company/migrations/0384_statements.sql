-- Fiscal-year database: the layouts of the financial statements. Rpt_Bill_H holds the lines
-- of a statement (RepKind 'T' the balance sheet, lines 1 to 5; 'S' the profit and loss,
-- lines 6 income and 7 expenses), each with its natural side (Mandeh_Kind true credit);
-- Rpt_Bill_D the accounts that make up a line (any level from general down), numbered
-- within the statement (Item_Code) and ordered within the line (Sort_Nu). The tables hold
-- the layout only: the figures are computed per call (dbo.usp_Calc_Rpt_Bill) and never
-- stored here, so that two users computing at two dates never read each other's figures.
CREATE TABLE dbo.Rpt_Bill_H (
    RepKind     varchar(1)   NOT NULL CONSTRAINT CK_Rpt_Bill_H_Kind CHECK (RepKind IN ('T', 'S')),
    Item_PCode  integer      NOT NULL,
    Item_Name   varchar(100) NOT NULL,
    Mandeh_Kind boolean      NOT NULL DEFAULT false,
    visible     boolean      NOT NULL DEFAULT true,
    CONSTRAINT PK_Rpt_Bill_H PRIMARY KEY (RepKind, Item_PCode)
);

CREATE TABLE dbo.Rpt_Bill_D (
    Rep_Kind    varchar(1)   NOT NULL,
    Item_Code   integer      NOT NULL,
    Item_PCode  integer      NOT NULL,
    Acc_Code    varchar(20)  NOT NULL CONSTRAINT FK_Rpt_Bill_D_Acc REFERENCES dbo.Accounting_Code (Acc_Code)
                                      ON UPDATE CASCADE,
    Item_Name   varchar(100),
    Kind_Mandeh smallint     NOT NULL DEFAULT 0 CONSTRAINT CK_Rpt_Bill_D_Side CHECK (Kind_Mandeh IN (0, 1)),
    Can_Del     boolean      NOT NULL DEFAULT true,
    Sort_Nu     integer      NOT NULL DEFAULT 1,
    CONSTRAINT PK_Rpt_Bill_D PRIMARY KEY (Rep_Kind, Item_Code),
    CONSTRAINT IX_Rpt_Bill_D_Acc UNIQUE (Rep_Kind, Item_PCode, Acc_Code),
    CONSTRAINT FK_Rpt_Bill_D_Line FOREIGN KEY (Rep_Kind, Item_PCode) REFERENCES dbo.Rpt_Bill_H (RepKind, Item_PCode)
);

INSERT INTO dbo.Rpt_Bill_H (RepKind, Item_PCode, Item_Name, Mandeh_Kind, visible) VALUES
    ('T', 1, 'دارايي هاي جاري', false, true),
    ('T', 2, 'دارايي هاي غير جاري', false, true),
    ('T', 3, 'بدهي هاي جاري', true, true),
    ('T', 4, 'بدهي هاي غير جاري', true, true),
    ('T', 5, 'حقوق صاحبان سهام', true, true),
    ('S', 6, 'درآمد هاي عملياتي و غير عملياتي', true, true),
    ('S', 7, 'هزينه هاي عملياتي و غير عملياتي', false, true);
