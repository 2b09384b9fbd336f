-- Award rules as the invoices use them: the dates a rule holds (both inclusive), its kind
-- ('re' rules are not used on invoices) and, for a rule without a target, the range of
-- the earning quantity each award row answers.
ALTER TABLE dbo.Kala_AwardH
    ADD COLUMN Awh_AzDate timestamp,
    ADD COLUMN Awh_TaDate timestamp,
    ADD COLUMN Awh_FoKind varchar(2);
ALTER TABLE dbo.Kala_AwardD
    ADD COLUMN Awh_BOFRange numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN Awh_EOFRange numeric(19,4) NOT NULL DEFAULT 0;
