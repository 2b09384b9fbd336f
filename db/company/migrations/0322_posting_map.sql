-- Fiscal-year database: the posting-account map completed, the entities whose records get
-- detail accounts automatically, the invoice posting mode, and the map and the entity
-- headings of the standard chart, so that a new company posts at once.

-- The map's further roles: the personnel advances' heading and the branches' heading, the
-- paying account of advances and the visitors' commission expense.
ALTER TABLE dbo.AutoCode
    ADD COLUMN Acc_MosaedePersonnel varchar(20)
        CONSTRAINT FK_AutoCode_MosaedePersonnel REFERENCES dbo.Accounting_Code (Acc_Code),
    ADD COLUMN Acc_BrCash varchar(20)
        CONSTRAINT FK_AutoCode_BrCash REFERENCES dbo.Accounting_Code (Acc_Code);
ALTER TABLE dbo.AutoHesab
    ADD COLUMN Acc_Mosaede_Pardakht varchar(20)
        CONSTRAINT FK_AutoHesab_Acc_Mosaede_Pardakht REFERENCES dbo.Accounting_Code (Acc_Code),
    ADD COLUMN Acc_KarmozdVisitor varchar(20)
        CONSTRAINT FK_AutoHesab_Acc_KarmozdVisitor REFERENCES dbo.Accounting_Code (Acc_Code);

-- How invoices are posted: true in summary (the summary accounts of AutoHesab), false or
-- NULL in detail (one account per goods item under the invoice headings).
ALTER TABLE dbo.Options ADD COLUMN Collaps boolean;

-- The entities the system relies on; a database that has them keeps its own names.
INSERT INTO dbo.Entity (E_Code, E_Name) VALUES
    (101, 'کالاها (سرفصل هاي فاکتور)'),
    (102, 'پرسنل'),
    (103, 'دارايي هاي ثابت'),
    (104, 'سهامداران'),
    (105, 'بانکها'),
    (106, 'کالاهاي خدماتي'),
    (108, 'صندوقداران')
ON CONFLICT (E_Code) DO NOTHING;

-- The standard chart's map: which account of 0319's chart plays each role, and under which
-- entity a heading is registered. It is written only into a database whose map is wholly
-- unset and that has no voucher line (a new company, or one whose chart was empty until
-- the standard chart came), and each column only when its account is there and of its
-- kind (a heading may have children; an account is a leaf that may have none).
CREATE TEMPORARY TABLE standard_map (tbl text, col text, code text, heading boolean, entity integer) ON COMMIT DROP;
INSERT INTO standard_map VALUES
    ('autocode', 'acc_bedeh', '10020001', true, NULL),
    ('autocode', 'acc_bestan', '30010001', true, NULL),
    ('autocode', 'acc_sandogh', '10010001', true, NULL),
    ('autocode', 'acc_asnaddaryafty', '10020002', true, NULL),
    ('autocode', 'acc_asnadpardakhty', '30010002', true, NULL),
    ('autocode', 'acc_hazine', '80020001', true, NULL),
    ('autocode', 'acc_daramad', '60020001', true, NULL),
    ('autocode', 'acc_hoghoghpersonnel', '80010001', true, 102),
    ('autocode', 'acc_karmozdpersonnel', '80010002', true, 102),
    ('autocode', 'acc_salaryinsurance', '80010003', true, 102),
    ('autocode', 'acc_salarytax', '80010004', true, 102),
    ('autocode', 'acc_salarymoreagent', '30020002', true, 102),
    ('autocode', 'acc_hoghooghpardakti', '30020001', true, 102),
    ('autocode', 'acc_mosaedepersonnel', '10030001', true, 102),
    ('autocode', 'acccodelap', '90020003', false, NULL),
    ('autocode', 'tarazeeftetahi', '90020001', false, NULL),
    ('autocode', 'tarazeekhtetami', '90020002', false, NULL),
    ('autocode', 'acc_sarmayeh_avaliyeh', '50010001', true, 104),
    ('autocode', 'acc_kh', '70010002', true, 101),
    ('autocode', 'acc_bkh', '70010003', true, 101),
    ('autocode', 'acc_kh_tkhafif', '70010004', true, 101),
    ('autocode', 'acc_kh_hazine', '70010005', true, 101),
    ('autocode', 'acc_fo', '60010001', true, 101),
    ('autocode', 'acc_bfo', '60010002', true, 101),
    ('autocode', 'acc_fo_takhfif', '60010003', true, 101),
    ('autocode', 'acc_fo_hazine', '70010006', true, 101),
    ('autocode', 'acc_mojodi_begin_year', '70010001', true, 101),
    ('autocode', 'acc_fo_s_kala', '60020002', true, 106),
    ('autocode', 'acc_kh_s_kala', '80020004', true, 106),
    ('autocode', 'acc_bank_jary', '10010002', true, 105),
    ('autocode', 'acc_bank_inflow', '10010003', true, 105),
    ('autocode', 'acc_bank_hazineh', '80020003', true, 105),
    ('autocode', 'acc_assets_arzesh', '20010001', true, 103),
    ('autocode', 'acc_assets_zakhireh', '20010002', true, 103),
    ('autocode', 'acc_assets_hazineh', '80020002', true, 103),
    ('autocode', 'acc_hazainehtovlid', '70020001', true, NULL),
    ('autocode', 'acc_manuf_h', '70010007', true, NULL),
    ('autocode', 'acc_manuf_r', '70010008', true, NULL),
    ('autocode', 'acc_inmanuf_mojodi', '10040001', true, NULL),
    ('autocode', 'acc_wagepardakhti', '30020006', true, NULL),
    ('autocode', 'acc_aghsatbedeh', '10020004', true, NULL),
    ('autocode', 'acc_controlloyalcard', '90010001', true, NULL),
    ('autocode', 'acc_tcontrolloyalcard', '90010002', true, NULL),
    ('autocode', 'acc_gcreditcard', '30020007', true, NULL),
    ('autocode', 'acc_gdebitcard', '10020005', true, NULL),
    ('autocode', 'acc_controlcreditcard', '90010003', true, NULL),
    ('autocode', 'acc_tcontrolcreditcard', '90010004', true, NULL),
    ('autocode', 'acc_vampardakhtani', '30030001', true, NULL),
    ('autocode', 'acc_makharejevam', '20020001', true, NULL),
    ('autocode', 'acc_hazinehvan', '80030001', true, NULL),
    ('autocode', 'acc_boexhbes', '30010003', true, NULL),
    ('autocode', 'acc_boexhdaramad', '60020007', true, NULL),
    ('autocode', 'acc_cashier', '10030003', true, 108),
    ('autocode', 'acc_cashiersubadd', '10030004', true, 108),
    ('autocode', 'acc_brcash', '10030002', true, NULL),
    ('autohesab', 'acc_bimepardakhti', '30020003', false, NULL),
    ('autohesab', 'acc_taxpardakhti', '30020004', false, NULL),
    ('autohesab', 'acccode_sarmayeh', '50010002', false, NULL),
    ('autohesab', 'acc_notdividesood', '50020001', false, NULL),
    ('autohesab', 'acc_tarafe_h_kh', '30020008', false, NULL),
    ('autohesab', 'acc_tarafe_h_fo', '30020009', false, NULL),
    ('autohesab', 'acc_takh_kh_s', '60020005', false, NULL),
    ('autohesab', 'acc_takh_fo_s', '80020013', false, NULL),
    ('autohesab', 'acc_assetsactiondaramad', '60020004', false, NULL),
    ('autohesab', 'acc_assetsactionhazine', '80020012', false, NULL),
    ('autohesab', 'acc_bkh_t_kolly', '70010014', false, NULL),
    ('autohesab', 'acc_bfo_t_kolly', '60010007', false, NULL),
    ('autohesab', 'acc_takh_dvajh', '80020014', false, NULL),
    ('autohesab', 'acc_takh_pvajh', '60020006', false, NULL),
    ('autohesab', 'acc_zayeat_hazineh', '80020005', false, NULL),
    ('autohesab', 'acc_hesabe_zayeat', '70010015', false, NULL),
    ('autohesab', 'acc_kmasraf_hazineh', '80020006', false, NULL),
    ('autohesab', 'acc_hesabe_masraf', '70010016', false, NULL),
    ('autohesab', 'acc_kmafghod_hazineh', '80020007', false, NULL),
    ('autohesab', 'acc_hesabe_mafghod', '70010017', false, NULL),
    ('autohesab', 'acc_award_hazineh', '80020008', false, NULL),
    ('autohesab', 'acc_hesabe_award', '70010018', false, NULL),
    ('autohesab', 'acc_maliatbararzeshkh', '10030005', false, NULL),
    ('autohesab', 'acc_maliatbararzeshfo', '30020005', false, NULL),
    ('autohesab', 'acc_daramad_aghsat', '60020003', false, NULL),
    ('autohesab', 'acc_hazineh_aghsat', '80020011', false, NULL),
    ('autohesab', 'acc_tovlid_hazineh', '70020002', false, NULL),
    ('autohesab', 'acc_cheqe_daryafty', '1002000200001', false, NULL),
    ('autohesab', 'acc_cheqe_pardakhty', '3001000200001', false, NULL),
    ('autohesab', 'acc_cheqe_bargashty', '10020003', false, NULL),
    ('autohesab', 'acc_loyaltihazineh', '80020009', false, NULL),
    ('autohesab', 'acc_giftcardhazineh', '80020010', false, NULL),
    ('autohesab', 'acc_kh_kolly', '70010009', false, NULL),
    ('autohesab', 'acc_bkh_kolly', '70010010', false, NULL),
    ('autohesab', 'acc_kh_t_kolly', '70010011', false, NULL),
    ('autohesab', 'acc_kh_h_kolly', '70010012', false, NULL),
    ('autohesab', 'acc_fo_kolly', '60010004', false, NULL),
    ('autohesab', 'acc_bfo_kolly', '60010005', false, NULL),
    ('autohesab', 'acc_fo_t_kolly', '60010006', false, NULL),
    ('autohesab', 'acc_fo_h_kolly', '70010013', false, NULL),
    ('autohesab', 'acc_mosaede_pardakht', '1001000100001', false, NULL),
    ('autohesab', 'acc_karmozdvisitor', '80010005', false, NULL);

DO $$
DECLARE
    m record;
    unset boolean := true;
    isset boolean;
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Sanad) THEN
        RETURN;
    END IF;
    FOR m IN SELECT DISTINCT tbl, col FROM standard_map LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM dbo.%I WHERE %I IS NOT NULL)', m.tbl, m.col) INTO isset;
        unset := unset AND NOT isset;
    END LOOP;
    IF NOT unset THEN
        RETURN;
    END IF;
    FOR m IN SELECT s.tbl, s.col, s.code
             FROM standard_map s JOIN dbo.Accounting_Code a ON a.Acc_Code = s.code
             WHERE CASE WHEN s.heading THEN a.Acc_Level >= 2 AND a.Can_Child
                        ELSE a.Acc_Level >= 3 AND NOT a.Can_Child AND NOT a.Has_Child END LOOP
        EXECUTE format('UPDATE dbo.%I SET %I = $1', m.tbl, m.col) USING m.code;
    END LOOP;
    -- The headings the system relies on, registered for their entities and not to be
    -- removed by the settings.
    INSERT INTO dbo.Jary (E_Code, J_Code, J_ReadOnly)
    SELECT DISTINCT s.entity, s.code, true
    FROM standard_map s JOIN dbo.Accounting_Code a ON a.Acc_Code = s.code AND a.Can_Child
    WHERE s.entity IS NOT NULL
    ON CONFLICT DO NOTHING;
END $$;
