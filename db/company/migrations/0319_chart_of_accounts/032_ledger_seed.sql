-- Fiscal-year database: the standard chart of accounts every new company starts with, for
-- the level lengths 1, 4, 8 and 13 (group, general, subsidiary, detail). A database that
-- already has accounts, or other level lengths, keeps its own chart.
--
-- It holds a heading (an account that may have children) or a leaf for every column of
-- the posting-account map (AutoCode, AutoHesab), named in the comment of its row. The
-- accounts of goods trading, and nothing else, lie under the general accounts 6001 (the
-- sales headings) and 7001 (the purchase and stock headings), so that the account
-- picker's flat list, which leaves out what lies under the parents of Acc_FO and Acc_KH,
-- leaves out exactly them. 10010001 is the cash boxes' heading and 1001000100001 the
-- first cash box, the retail options' default (Options_Ravudu.S_DefCode).
--
-- Columns: code, name, heading (may have children; groups and general accounts always
-- may), Acc_Type (NULL: its group's), Status (NULL: its group's). Groups are not
-- deletable (ReadOnly).
WITH chart (code, name, heading, kind, nature) AS (VALUES
    ('1', 'دارایی‌های جاری', true, 1, '0'),
    ('1001', 'موجودی نقد و بانک', true, NULL, NULL),
    ('10010001', 'صندوق', true, NULL, NULL),                                   -- Acc_Sandogh
    ('1001000100001', 'صندوق مرکزی', false, NULL, NULL),                       -- Acc_Mosaede_Pardakht
    ('10010002', 'بانک‌ها', true, NULL, NULL),                                  -- Acc_Bank_Jary
    ('10010003', 'اسناد در جریان وصول', true, NULL, NULL),                     -- Acc_Bank_InFlow
    ('1002', 'حساب‌ها و اسناد دریافتنی تجاری', true, NULL, NULL),
    ('10020001', 'حساب‌های دریافتنی', true, NULL, NULL),                       -- Acc_Bedeh
    ('10020002', 'اسناد دریافتنی', true, NULL, NULL),                          -- Acc_AsnadDaryafty
    ('1002000200001', 'چک‌های دریافتنی مدت‌دار', false, NULL, NULL),          -- Acc_Cheqe_Daryafty
    ('10020003', 'چک‌های برگشتی', false, NULL, NULL),                          -- Acc_Cheqe_Bargashty
    ('10020004', 'اقساط دریافتنی', true, NULL, NULL),                          -- Acc_AghsatBedeh
    ('10020005', 'بدهکاران کارت‌های خرید', true, NULL, NULL),                  -- Acc_GDebitCard
    ('1003', 'سایر حساب‌ها و اسناد دریافتنی', true, NULL, NULL),
    ('10030001', 'مساعده کارکنان', true, NULL, NULL),                          -- Acc_MosaedePersonnel
    ('10030002', 'حساب جاری شعب', true, NULL, NULL),                           -- Acc_BrCash
    ('10030003', 'حساب صندوقداران', true, NULL, NULL),                         -- Acc_Cashier
    ('10030004', 'کسر و اضافه صندوقداران', true, NULL, NULL),                  -- Acc_CashierSubAdd
    ('10030005', 'مالیات و عوارض ارزش افزوده خرید', false, NULL, NULL),        -- Acc_MaliatBarArzeshKH
    ('1004', 'موجودی مواد و کالا', true, NULL, NULL),
    ('10040001', 'کالای در جریان ساخت', true, NULL, NULL),                     -- Acc_InManuf_Mojodi
    ('2', 'دارایی‌های غیرجاری', true, 1, '0'),
    ('2001', 'دارایی‌های ثابت مشهود', true, NULL, NULL),
    ('20010001', 'بهای تمام شده دارایی‌های ثابت', true, NULL, NULL),           -- Acc_Assets_Arzesh
    ('20010002', 'استهلاک انباشته دارایی‌های ثابت', true, NULL, '1'),          -- Acc_Assets_Zakhireh
    ('2002', 'سایر دارایی‌ها', true, NULL, NULL),
    ('20020001', 'هزینه‌های انتقالی وام به دوره‌های آتی', true, NULL, NULL),   -- Acc_MakharejeVam
    ('3', 'بدهی‌های جاری', true, 1, '1'),
    ('3001', 'حساب‌ها و اسناد پرداختنی تجاری', true, NULL, NULL),
    ('30010001', 'حساب‌های پرداختنی', true, NULL, NULL),                       -- Acc_Bestan
    ('30010002', 'اسناد پرداختنی', true, NULL, NULL),                          -- Acc_AsnadPardakhty
    ('3001000200001', 'چک‌های پرداختنی مدت‌دار', false, NULL, NULL),          -- Acc_Cheqe_Pardakhty
    ('30010003', 'بستانکاران غرفه‌داران', true, NULL, NULL),                   -- Acc_BoExhBes
    ('3002', 'سایر حساب‌ها و اسناد پرداختنی', true, NULL, NULL),
    ('30020001', 'حقوق و دستمزد پرداختنی', true, NULL, NULL),                  -- Acc_HoghooghPardakti
    ('30020002', 'سایر کسورات حقوق پرداختنی', true, NULL, NULL),               -- Acc_SalaryMoreAgent
    ('30020003', 'بیمه پرداختنی', false, NULL, NULL),                          -- Acc_BimePardakhti
    ('30020004', 'مالیات حقوق پرداختنی', false, NULL, NULL),                   -- Acc_TaxPardakhti
    ('30020005', 'مالیات و عوارض ارزش افزوده فروش', false, NULL, NULL),        -- Acc_MaliatBarArzeshFO
    ('30020006', 'کمیسیون پرداختنی بازاریابان', true, NULL, NULL),             -- Acc_WagePardakhti
    ('30020007', 'بستانکاران کارت‌های خرید', true, NULL, NULL),                -- Acc_GCreditCard
    ('30020008', 'کرایه حمل پرداختنی خرید', false, NULL, NULL),                -- Acc_Tarafe_H_KH
    ('30020009', 'کرایه حمل پرداختنی فروش', false, NULL, NULL),                -- Acc_Tarafe_H_FO
    ('3003', 'تسهیلات مالی دریافتی', true, NULL, NULL),
    ('30030001', 'وام‌های پرداختنی', true, NULL, NULL),                        -- Acc_VamPardakhtani
    ('4', 'بدهی‌های غیرجاری', true, 1, '1'),
    ('4001', 'تسهیلات مالی بلندمدت', true, NULL, NULL),
    ('4002', 'ذخیره مزایای پایان خدمت کارکنان', true, NULL, NULL),
    ('5', 'حقوق صاحبان سهام', true, 1, '1'),
    ('5001', 'سرمایه', true, NULL, NULL),
    ('50010001', 'سرمایه سهامداران', true, NULL, NULL),                        -- Acc_Sarmayeh_Avaliyeh
    ('50010002', 'سرمایه اولیه', false, NULL, NULL),                           -- AccCode_Sarmayeh
    ('5002', 'سود و زیان', true, NULL, NULL),
    ('50020001', 'سود و زیان انباشته', false, NULL, NULL),                     -- Acc_NotDivideSood
    ('6', 'درآمدها', true, 2, '1'),
    ('6001', 'فروش کالا', true, NULL, NULL),
    ('60010001', 'فروش کالا', true, NULL, NULL),                               -- Acc_FO
    ('60010002', 'برگشت از فروش و تخفیفات', true, NULL, '0'),                  -- Acc_BFO
    ('60010003', 'تخفیفات نقدی فروش', true, NULL, '0'),                        -- Acc_FO_Takhfif
    ('60010004', 'فروش کالا - جمعی', false, NULL, NULL),                       -- Acc_Fo_Kolly
    ('60010005', 'برگشت از فروش - جمعی', false, NULL, '0'),                    -- Acc_Bfo_Kolly
    ('60010006', 'تخفیفات فروش - جمعی', false, NULL, '0'),                     -- Acc_Fo_T_Kolly
    ('60010007', 'تخفیف برگشت از فروش', false, NULL, NULL),                    -- Acc_Bfo_T_Kolly
    ('6002', 'سایر درآمدها', true, NULL, NULL),
    ('60020001', 'درآمدهای متفرقه', true, NULL, NULL),                         -- Acc_Daramad
    ('60020002', 'درآمد فروش خدمات', true, NULL, NULL),                        -- Acc_FO_S_Kala
    ('60020003', 'درآمد فروش اقساطی', false, NULL, NULL),                      -- Acc_Daramad_Aghsat
    ('60020004', 'سود عملیات دارایی‌های ثابت', false, NULL, NULL),             -- Acc_AssetsActionDaramad
    ('60020005', 'تخفیفات خرید خدمات', false, NULL, NULL),                     -- Acc_Takh_Kh_S
    ('60020006', 'تخفیفات دریافتی', false, NULL, NULL),                        -- Acc_Takh_PVajh
    ('60020007', 'درآمد غرفه‌ها', true, NULL, NULL),                           -- Acc_BoExhDaramad
    ('7', 'بهای تمام شده', true, 2, '0'),
    ('7001', 'بهای تمام شده کالای فروش رفته', true, NULL, NULL),
    ('70010001', 'موجودی کالای ابتدای دوره', true, 1, NULL),                   -- Acc_Mojodi_begin_year
    ('70010002', 'خرید کالا', true, NULL, NULL),                               -- Acc_KH
    ('70010003', 'برگشت از خرید و تخفیفات', true, NULL, '1'),                  -- Acc_BKH
    ('70010004', 'تخفیفات نقدی خرید', true, NULL, '1'),                        -- Acc_KH_Tkhafif
    ('70010005', 'هزینه حمل کالای خریداری شده', true, NULL, NULL),             -- Acc_KH_Hazine
    ('70010006', 'هزینه حمل کالای فروش رفته', true, NULL, NULL),               -- Acc_FO_Hazine
    ('70010007', 'مواد ارسالی به تولید', true, NULL, '1'),                     -- Acc_ManuF_H
    ('70010008', 'محصولات دریافتی از تولید', true, NULL, NULL),                -- Acc_ManuF_R
    ('70010009', 'خرید کالا - جمعی', false, NULL, NULL),                       -- Acc_Kh_Kolly
    ('70010010', 'برگشت از خرید - جمعی', false, NULL, '1'),                    -- Acc_Bkh_Kolly
    ('70010011', 'تخفیفات خرید - جمعی', false, NULL, '1'),                     -- Acc_Kh_T_Kolly
    ('70010012', 'هزینه حمل خرید - جمعی', false, NULL, NULL),                  -- Acc_Kh_H_Kolly
    ('70010013', 'هزینه حمل فروش - جمعی', false, NULL, NULL),                  -- Acc_Fo_H_Kolly
    ('70010014', 'تخفیف برگشت از خرید', false, NULL, NULL),                    -- Acc_Bkh_T_Kolly
    ('70010015', 'کالای ضایعاتی', false, NULL, '1'),                           -- Acc_Hesabe_Zayeat
    ('70010016', 'کالای مصرف داخلی', false, NULL, '1'),                        -- Acc_Hesabe_Masraf
    ('70010017', 'کسری کالا', false, NULL, '1'),                               -- Acc_Hesabe_Mafghod
    ('70010018', 'کالای جایزه', false, NULL, '1'),                             -- Acc_Hesabe_Award
    ('7002', 'بهای تمام شده تولید', true, NULL, NULL),
    ('70020001', 'هزینه‌های تولید', true, NULL, NULL),                         -- Acc_HazainehTovlid
    ('70020002', 'هزینه‌های جذب شده تولید', false, NULL, NULL),                -- Acc_Tovlid_Hazineh
    ('8', 'هزینه‌ها', true, 2, '0'),
    ('8001', 'هزینه‌های حقوق و دستمزد', true, NULL, NULL),
    ('80010001', 'حقوق و دستمزد', true, NULL, NULL),                           -- Acc_HoghoghPersonnel
    ('80010002', 'کارمزد و پورسانت کارکنان', true, NULL, NULL),                -- Acc_KarmozdPersonnel
    ('80010003', 'بیمه سهم کارفرما', true, NULL, NULL),                        -- Acc_SalaryInsurance
    ('80010004', 'مالیات حقوق', true, NULL, NULL),                             -- Acc_SalaryTax
    ('80010005', 'کمیسیون بازاریابان', false, NULL, NULL),                     -- Acc_KarmozdVisitor
    ('8002', 'هزینه‌های عمومی و اداری', true, NULL, NULL),
    ('80020001', 'هزینه‌های عمومی', true, NULL, NULL),                         -- Acc_Hazine
    ('80020002', 'هزینه استهلاک دارایی‌های ثابت', true, NULL, NULL),           -- Acc_Assets_Hazineh
    ('80020003', 'کارمزد خدمات بانکی', true, NULL, NULL),                      -- Acc_Bank_Hazineh
    ('80020004', 'هزینه خرید خدمات', true, NULL, NULL),                        -- Acc_KH_S_Kala
    ('80020005', 'هزینه ضایعات کالا', false, NULL, NULL),                      -- Acc_Zayeat_Hazineh
    ('80020006', 'هزینه مصرف داخلی کالا', false, NULL, NULL),                  -- Acc_KMasraf_Hazineh
    ('80020007', 'هزینه کسری کالا', false, NULL, NULL),                        -- Acc_KMafghod_Hazineh
    ('80020008', 'هزینه کالای جایزه', false, NULL, NULL),                      -- Acc_Award_Hazineh
    ('80020009', 'هزینه امتیاز مشتریان', false, NULL, NULL),                   -- Acc_LoyaltiHazineh
    ('80020010', 'هزینه کارت‌های هدیه', false, NULL, NULL),                    -- Acc_GiftCardHazineh
    ('80020011', 'هزینه فروش اقساطی', false, NULL, NULL),                      -- Acc_Hazineh_Aghsat
    ('80020012', 'زیان عملیات دارایی‌های ثابت', false, NULL, NULL),            -- Acc_AssetsActionHazine
    ('80020013', 'تخفیفات فروش خدمات', false, NULL, NULL),                     -- Acc_Takh_FO_S
    ('80020014', 'تخفیفات اعطایی', false, NULL, NULL),                         -- Acc_Takh_DVajh
    ('8003', 'هزینه‌های مالی', true, NULL, NULL),
    ('80030001', 'هزینه وام‌های دریافتی', true, NULL, NULL),                   -- Acc_HazinehVan
    ('9', 'حساب‌های انتظامی و واسط', true, 3, NULL),
    ('9001', 'حساب‌های انتظامی', true, NULL, NULL),
    ('90010001', 'کارت‌های امتیاز نزد مشتریان', true, NULL, '0'),              -- Acc_ControlLoyalCard
    ('90010002', 'طرف حساب کارت‌های امتیاز', true, NULL, '1'),                 -- Acc_TControlLoyalCard
    ('90010003', 'کارت‌های اعتباری نزد مشتریان', true, NULL, '0'),             -- Acc_ControlCreditCard
    ('90010004', 'طرف حساب کارت‌های اعتباری', true, NULL, '1'),                -- Acc_TControlCreditCard
    ('9002', 'حساب‌های واسط', true, 4, NULL),
    ('90020001', 'تراز افتتاحیه', false, 4, NULL),                             -- TarazeEftetahi
    ('90020002', 'تراز اختتامیه', false, 4, NULL),                             -- TarazeEkhtetami
    ('90020003', 'خلاصه سود و زیان', false, 4, NULL)                           -- AccCodeLAP
)
INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Can_Child, ReadOnly, Acc_Type, Status)
SELECT c.code,
       repeat(' ', CASE l.Acc_Lvl WHEN 1 THEN 0 WHEN 2 THEN 4 WHEN 3 THEN 8 ELSE 13 END) || c.name,
       l.Acc_Lvl,
       CASE WHEN l.Acc_Lvl = 1 THEN '0' ELSE left(c.code, l.Parent_len) END,
       c.heading AND l.Acc_Lvl < 4,
       l.Acc_Lvl = 1,
       coalesce(c.kind, g.kind),
       coalesce(c.nature, g.nature)
FROM chart c
JOIN dbo.Accounting_Lvl l ON l.Lvl_Len = length(c.code)
JOIN chart g ON g.code = left(c.code, 1)
WHERE NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code)
  AND (SELECT string_agg(x.Lvl_Len::text, ',' ORDER BY x.Acc_Lvl) FROM dbo.Accounting_Lvl x) = '1,4,8,13'
ORDER BY c.code;

UPDATE dbo.Accounting_Code a
SET Has_Child = true
WHERE EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.P_Code = a.Acc_Code);
