-- QX_MDB: the company's costing options beside its costing method (Arzesh_Kind: A average,
-- F FIFO, L LIFO, P last purchase price). BaseOfCalcKalaArzesh is the window of the
-- average: FY every valued receipt from the start of the fiscal year, LZ those since the
-- goods item's valued stock was last zero (NULL reads FY). CalcCostOnZeroKala is the unit
-- cost where there is no valued stock: LK the last purchase, PL the list purchase price,
-- ZE zero (NULL reads ZE). The year databases keep a copy in their Options row.
ALTER TABLE dbo.Co_Options
    ADD COLUMN BaseOfCalcKalaArzesh varchar(2)
        CONSTRAINT CK_Co_Options_BaseOfCalcKalaArzesh CHECK (BaseOfCalcKalaArzesh IN ('FY', 'LZ')),
    ADD COLUMN CalcCostOnZeroKala varchar(2)
        CONSTRAINT CK_Co_Options_CalcCostOnZeroKala CHECK (CalcCostOnZeroKala IN ('LK', 'PL', 'ZE'));
