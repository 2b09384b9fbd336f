-- The year database's copy of the company's three costing options (QX_MDB's Co_Options,
-- which a year database cannot read), written by the program when it connects and when
-- the company's options are saved; the costing engine reads them here. Arzesh_Kind: A
-- average (NULL or empty reads A), F FIFO, L LIFO, P last purchase price;
-- BaseOfCalcKalaArzesh: FY (NULL) or LZ; CalcCostOnZeroKala: LK, PL or ZE (NULL).
ALTER TABLE dbo.Options
    ADD COLUMN Arzesh_Kind varchar(1),
    ADD COLUMN BaseOfCalcKalaArzesh varchar(2)
        CONSTRAINT CK_Options_BaseOfCalcKalaArzesh CHECK (BaseOfCalcKalaArzesh IN ('FY', 'LZ')),
    ADD COLUMN CalcCostOnZeroKala varchar(2)
        CONSTRAINT CK_Options_CalcCostOnZeroKala CHECK (CalcCostOnZeroKala IN ('LK', 'PL', 'ZE'));
