-- Fiscal-year database: the fixed-asset register and its operations. Every procedure that
-- writes needs the user's right on the assets (dbo.RequireRight: 610101 create, 610102
-- edit, 610103 delete, 610201 depreciation of all assets, 610202 of one asset, 610203
-- sale, 610204 gift, 610205 putting aside, 610206 undoing the last operation, 610302
-- undoing the last depreciation) and runs as the objects' owner (990_grants.sql).
--
-- Each asset has three detail accounts (Asset_Acc), made when it is created under the
-- headings of the posting-account map (entity 103): its value under
-- AutoCode.Acc_Assets_Arzesh, its depreciation reserve under Acc_Assets_Zakhireh and its
-- depreciation expense under Acc_Assets_Hazineh. Every operation is one ASSET link (its
-- DocId a number of dbo.Assets_Oper_Seq) with its articles, written through the posting
-- layer (038_ledger_post.sql):
--   purchase      Dr value : A_PriceKH / Cr the seller
--   already owned (opening voucher) Dr value : A_PriceKH / Cr reserve : A_PriceKH -
--                 A_Arzesh_Now, Cr the opening counter-account (dbo._OpeningCounterAccount) :
--                 A_Arzesh_Now; an opening Assets_Detail row records that reserve
--   depreciation  Dr expense (with the asset's cost centre) / Cr reserve
--   sale, gift    Dr buyer or gift expense : the price, Dr reserve : accumulated
--                 depreciation / Cr value : A_PriceKH; the difference to the operations'
--                 income (gain, Cr) or expense (loss, Dr) account (AutoHesab)
--   put aside     Dr reserve : accumulated depreciation, Dr operations' expense : the
--                 book value / Cr value : A_PriceKH
-- Undoing an operation unposts its link and puts the asset's own state back in the same
-- transaction.

-- The code proposed for a new asset: "50000" for an empty register, otherwise the greatest
-- code of digits, taken by its numeric value, plus one (so "100000" follows "99999").
CREATE OR REPLACE FUNCTION dbo.NextAssetCode()
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT coalesce((max(a.A_Code::numeric) + 1)::text, '50000')
    FROM dbo.Assets a WHERE btrim(a.A_Code) ~ '^[0-9]+$'
$$;

-- The three headings of the assets' accounts, NULL where the map does not set one.
CREATE OR REPLACE FUNCTION dbo._AssetHeadings(OUT Arzesh text, OUT Zakhireh text, OUT Hazineh text)
LANGUAGE sql STABLE
AS $$
    SELECT nullif(btrim(c.Acc_Assets_Arzesh), ''), nullif(btrim(c.Acc_Assets_Zakhireh), ''),
           nullif(btrim(c.Acc_Assets_Hazineh), '')
    FROM (SELECT 1) one LEFT JOIN dbo.AutoCode c ON c.R_ID = 1
$$;

-- An asset's balance on its detail account under a heading, on its own nature's side:
-- debit less credit (Debit true) or credit less debit, over the first voucher set.
CREATE OR REPLACE FUNCTION dbo._AssetBalance(Code text, Heading text, Debit boolean)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(sum(CASE WHEN Debit THEN s.BEDEH - s.BESTAN ELSE s.BESTAN - s.BEDEH END), 0)
    FROM dbo.Asset_Acc x JOIN dbo.Sanad s ON s.Acc_Code = x.Acc_Code
    WHERE x.A_Code = Code AND x.P_Code = Heading
$$;

-- The depreciation of one asset at date D ("DateOfCalc"), whole rials:
--   straight-line (A_Ravesh_Estehlak false):
--       (A_PriceKH - A_Arzesh_Esghat) * Days / A_OmrMofid_Day, rounded, where Days is the
--       number of days from A_LastCalcEstehlak to D; the run that reaches the end of the
--       useful life (Days >= A_OmrMofid_Mandeh) takes the whole book value above salvage;
--   declining (true):
--       A_Arzesh_Now * A_Darsad / 100 * Days / 365, rounded;
--   both capped at A_Arzesh_Now - A_Arzesh_Esghat.
-- An asset is due at D when it is depreciable (A_Kind false), in use (A_Status 1), its
-- book value above salvage (rounded to whole rials, above 0), D more than one day after
-- A_LastCalcEstehlak, and for straight-line also D more than one day after
-- A_BeginWork_Date and its remaining life A_OmrMofid_Mandeh above 0; and the amount is
-- above 0 (a declining rate of 0 never depreciates). Assets_Code NULL: every asset.
-- What the window tests before it asks for a voucher, and what dbo.Sabte_Assets_Estehlak
-- posts.
CREATE OR REPLACE FUNCTION dbo.AssetsDueForDepreciation(Assets_Code text, DateOfCalc date)
RETURNS TABLE (A_Code varchar, A_Name text, A_PriceKH numeric, A_Darsad integer, A_Arzesh_Now numeric,
               A_OmrMofid_Day integer, A_Arzesh_Esghat numeric, A_ExpenseCenter varchar,
               A_OmrMofid_Mandeh integer, Days integer, Amount numeric)
LANGUAGE sql STABLE
AS $$
    SELECT a.A_Code, a.A_Name, a.A_PriceKH, a.A_Darsad, a.A_Arzesh_Now, a.A_OmrMofid_Day, a.A_Arzesh_Esghat,
           a.A_ExpenseCenter, a.A_OmrMofid_Mandeh, d.days, m.amount
    FROM dbo.Assets a
    CROSS JOIN LATERAL (SELECT (DateOfCalc - coalesce(a.A_LastCalcEstehlak, a.A_BeginWork_Date))::integer AS days,
                               round(a.A_Arzesh_Now - a.A_Arzesh_Esghat, 0) AS room) d
    CROSS JOIN LATERAL (
        SELECT least(d.room, CASE
            WHEN a.A_Ravesh_Estehlak THEN round(a.A_Arzesh_Now * coalesce(a.A_Darsad, 0) / 100.0 * d.days / 365.0, 0)
            WHEN d.days >= a.A_OmrMofid_Mandeh THEN d.room
            ELSE round((a.A_PriceKH - a.A_Arzesh_Esghat) * d.days / nullif(a.A_OmrMofid_Day, 0)::numeric, 0)
        END) AS amount) m
    WHERE (Assets_Code IS NULL OR a.A_Code = btrim(Assets_Code))
      AND NOT a.A_Kind AND a.A_Status = 1 AND d.room > 0 AND d.days > 1
      AND (a.A_Ravesh_Estehlak OR ((DateOfCalc - a.A_BeginWork_Date) > 1 AND a.A_OmrMofid_Mandeh > 0))
      AND coalesce(m.amount, 0) > 0
    ORDER BY a.A_Code
$$;

-- New_Asset;1: registers an asset, makes its three detail accounts and books its value.
-- A purchase (Acc_Code_Taraf_Arzesh, the seller's account, given) posts into the voucher
-- Sg_NuSanad chooses through the resolver (0 the company's own-voucher option), dated the
-- purchase date; an asset already owned (no seller) into the opening voucher against the
-- opening capital, its reserve recorded as depreciation already taken. The useful life in
-- days is 365 per year of A_Modat_Karkerd (0 without one), all of it remaining; the
-- depreciation starts at the start-of-use date.
-- Status: 1 created; -1 the asset headings (or, for an asset already owned, the opening
-- capital account) are not set; -2 the name exists (in its comparison form); -3 the code
-- exists; -8 a heading carries voucher lines; -10 anything else (the accounts could not be
-- made, the seller's account takes no articles, the voucher is missing or final).
-- Nothing is written unless it is 1. A code that is not one to ten digits is refused as
-- a wrong argument.
CREATE OR REPLACE FUNCTION dbo.New_Asset(A_Code text, A_Name text, A_Note text, A_KH_date date, A_Sabte_date date,
        A_PriceKH dbo.money4, A_Arzesh_Now dbo.money4, A_Ravesh_Estehlak boolean, A_Kind boolean,
        A_Darsad integer, A_Arzesh_Esghat dbo.money4, A_Modat_Karkerd integer, A_BeginWork_Date date,
        A_Label text DEFAULT NULL, A_User text DEFAULT NULL, A_Place text DEFAULT NULL,
        A_ExpenseCenter text DEFAULT NULL, Acc_Code_Taraf_Arzesh text DEFAULT NULL, A_Teded integer DEFAULT 1,
        A_visibility boolean DEFAULT true, Sg_NuSanad integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code    text := btrim(A_Code);
    name    text := btrim(A_Name);
    seller  text := nullif(btrim(Acc_Code_Taraf_Arzesh), '');
    h       record;
    capital text;
    accV    text;
    accZ    text;
    accH    text;
    days    integer := coalesce(A_Modat_Karkerd, 0) * 365;
    reserve numeric := coalesce(A_PriceKH, 0) - coalesce(A_Arzesh_Now, 0);
    opId    bigint;
    link    bigint;
    note    text;
    p       record;
BEGIN
    PERFORM dbo.RequireRight('610101');
    IF coalesce(code, '') !~ '^[0-9]{1,10}$' THEN
        RAISE EXCEPTION 'an asset code is one to ten digits: %', coalesce(code, 'NULL') USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Assets a WHERE a.A_Code = code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Assets a WHERE dbo.FarsiFold(a.A_Name) = dbo.FarsiFold(name)) THEN
        RETURN -2;
    END IF;
    SELECT * INTO h FROM dbo._AssetHeadings();
    IF h.Arzesh IS NULL OR h.Zakhireh IS NULL OR h.Hazineh IS NULL THEN
        RETURN -1;
    END IF;
    IF seller IS NULL THEN
        capital := (SELECT x.Acc FROM dbo._OpeningCounterAccount() x);
        IF capital IS NULL THEN
            RETURN -1;
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Acc_Code IN (h.Arzesh, h.Zakhireh, h.Hazineh))
       OR EXISTS (SELECT 1 FROM dbo.Sanad2 s WHERE s.Acc_Code IN (h.Arzesh, h.Zakhireh, h.Hazineh)) THEN
        RETURN -8;
    END IF;
    BEGIN
        opId := nextval('dbo.Assets_Oper_Seq');
        INSERT INTO dbo.Assets (A_Code, A_Name, A_Note, A_KH_Date, A_Sabte_date, A_BeginWork_Date, A_PriceKH,
                                A_Arzesh_Now, A_Arzesh_Esghat, A_Teded, A_Kind, A_Ravesh_Estehlak, A_Darsad,
                                A_Modat_Karkerd, A_visibility, A_Status, A_Label, A_User, A_Place, A_ExpenseCenter,
                                A_OmrMofid_Day, A_OmrMofid_Mandeh, A_LastCalcEstehlak)
        VALUES (code, name, nullif(btrim(A_Note), ''), A_KH_date, coalesce(A_Sabte_date, current_date),
                A_BeginWork_Date, coalesce(A_PriceKH, 0), coalesce(A_Arzesh_Now, 0), coalesce(A_Arzesh_Esghat, 0),
                coalesce(A_Teded, 1), coalesce(A_Kind, false), coalesce(A_Ravesh_Estehlak, false), A_Darsad,
                A_Modat_Karkerd, coalesce(A_visibility, true), 1, nullif(A_Label, ''), nullif(A_User, ''),
                nullif(A_Place, ''), nullif(btrim(A_ExpenseCenter), ''), days, days, A_BeginWork_Date);
        accV := dbo._DetailAccount(h.Arzesh, 'asset', code, name, true);
        accZ := dbo._DetailAccount(h.Zakhireh, 'asset', code, name, true);
        accH := dbo._DetailAccount(h.Hazineh, 'asset', code, name, true);
        IF accV IS NULL OR accZ IS NULL OR accH IS NULL THEN
            RAISE EXCEPTION USING ERRCODE = 'QX010';
        END IF;
        link := dbo._NewLink('ASSET', opId, code, NULL, name);
        UPDATE dbo.Assets a SET A_LinkId = link WHERE a.A_Code = code;
        IF seller IS NOT NULL THEN
            note := 'خريد دارايي ثابت ' || name;
            SELECT * INTO p FROM dbo._PostArticles(link, coalesce(Sg_NuSanad, 0), A_KH_date, ARRAY[
                ROW(accV, 0, A_PriceKH, note, NULL, 'asset')::dbo.PostLine,
                ROW(seller, 1, A_PriceKH, note, NULL, 'seller')::dbo.PostLine]);
        ELSE
            note := 'ثبت دارايي ثابت ' || name;
            SELECT * INTO p FROM dbo._PostArticles(link, -1, NULL, ARRAY[
                ROW(accV, 0, A_PriceKH, note, NULL, 'asset')::dbo.PostLine,
                ROW(accZ, 1, reserve, note, NULL, 'reserve')::dbo.PostLine,
                ROW(capital, 1, A_Arzesh_Now, note, NULL, 'capital')::dbo.PostLine]);
            IF reserve > 0 THEN
                INSERT INTO dbo.Assets_Detail (A_Code, Astehlak_Date, Astehlak_Note, Price_Astehlak, Is_Opening, LinkId)
                VALUES (code, coalesce(A_KH_date, A_BeginWork_Date), 'استهلاک انباشته پيش از ثبت', reserve, true, link);
            END IF;
        END IF;
        IF p.Status <> 1 THEN
            RAISE EXCEPTION USING ERRCODE = 'QX010';
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX010' THEN RETURN -10;
    END;
    RETURN 1;
END $$;

-- Del_Asset;1: deletes an asset that has had no operation, with its booking and its
-- accounts. Status: 1 deleted; -1 it has depreciation or operations (or its accounts carry
-- articles of their own); -2 the voucher holding its value is final; 0 no such asset.
CREATE OR REPLACE FUNCTION dbo.Del_Asset(A_CODE text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(A_CODE);
    link bigint;
    accs text[];
BEGIN
    PERFORM dbo.RequireRight('610103');
    SELECT a.A_LinkId INTO link FROM dbo.Assets a WHERE a.A_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    accs := ARRAY(SELECT x.Acc_Code FROM dbo.Asset_Acc x WHERE x.A_Code = code);
    IF EXISTS (SELECT 1 FROM dbo.Assets_Detail d WHERE d.A_Code = code AND NOT d.Is_Opening)
       OR EXISTS (SELECT 1 FROM dbo.Assets_Action x WHERE x.A_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Acc_Code = ANY (accs) AND s.Act_Code IS DISTINCT FROM link)
       OR EXISTS (SELECT 1 FROM dbo.Sanad2 s WHERE s.Acc_Code = ANY (accs)) THEN
        RETURN -1;
    END IF;
    IF link IS NOT NULL THEN
        IF dbo._Unpost(link) <> 1 THEN
            RETURN -2;
        END IF;
    END IF;
    DELETE FROM dbo.Assets_Detail d WHERE d.A_Code = code;
    DELETE FROM dbo.Asset_Acc x WHERE x.A_Code = code;
    DELETE FROM dbo.Accounting_Code c WHERE c.Acc_Code = ANY (accs);
    DELETE FROM dbo.Assets a WHERE a.A_Code = code;
    IF link IS NOT NULL THEN
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = link;
    END IF;
    RETURN 1;
END $$;

-- Sabte_Assets_Estehlak;1: posts the depreciation of one asset (Assets_Code) or of every
-- asset due (NULL) up to DateOfCalc, by the formulas of dbo.AssetsDueForDepreciation; an
-- asset not due is left alone. S_A_Num is the chosen voucher's key (A_Num; -1 the opening
-- voucher; NULL or 0 the company's own-voucher option). Each asset is an operation of its
-- own (its ASSET link and Assets_Detail row), so undoing one asset's depreciation leaves
-- the others'. Act_Code is not used. Status: 10 posted (also when nothing was due); -1
-- the reserve or expense heading is not set; -2 the posting failed (an asset's accounts
-- missing, the voucher missing or final); nothing is written unless it is 10.
CREATE OR REPLACE FUNCTION dbo.Sabte_Assets_Estehlak(S_A_Num integer, Act_Code integer, Assets_Code text,
                                                     DateOfCalc date)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    h      record;
    r      record;
    voucher integer;
    accZ   text;
    accH   text;
    opId   bigint;
    link   bigint;
    note   text;
    p      record;
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN Assets_Code IS NULL THEN '610201' ELSE '610202' END);
    SELECT * INTO h FROM dbo._AssetHeadings();
    IF h.Zakhireh IS NULL OR h.Hazineh IS NULL THEN
        RETURN -1;
    END IF;
    IF coalesce(S_A_Num, 0) IN (0, -1) THEN
        voucher := coalesce(S_A_Num, 0);
    ELSE
        SELECT v.M_Num INTO voucher FROM dbo.HeadS v WHERE v.A_Num = S_A_Num;
        IF NOT FOUND THEN
            RETURN -2;
        END IF;
    END IF;
    BEGIN
        PERFORM 1 FROM dbo.Assets a WHERE Assets_Code IS NULL OR a.A_Code = btrim(Assets_Code)
        ORDER BY a.A_Code FOR UPDATE;
        FOR r IN SELECT * FROM dbo.AssetsDueForDepreciation(Assets_Code, DateOfCalc) LOOP
            accZ := dbo._DetailAccount(h.Zakhireh, 'asset', r.A_Code, r.A_Name, false);
            accH := dbo._DetailAccount(h.Hazineh, 'asset', r.A_Code, r.A_Name, false);
            IF accZ IS NULL OR accH IS NULL THEN
                RAISE EXCEPTION USING ERRCODE = 'QX012';
            END IF;
            opId := nextval('dbo.Assets_Oper_Seq');
            note := 'استهلاک ' || r.A_Name || ' تا ' || dbo.pdate(DateOfCalc);
            link := dbo._NewLink('ASSET', opId, r.A_Code, dbo.pdate(DateOfCalc), r.A_Name);
            SELECT * INTO p FROM dbo._PostArticles(link, voucher, DateOfCalc, ARRAY[
                ROW(accH, 0, r.Amount, note, r.A_ExpenseCenter, 'expense')::dbo.PostLine,
                ROW(accZ, 1, r.Amount, note, NULL, 'reserve')::dbo.PostLine]);
            IF p.Status <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX012';
            END IF;
            -- One voucher for the whole run, also when the option makes one per operation.
            voucher := p.M_Num;
            INSERT INTO dbo.Assets_Detail (ActionID, A_Code, Astehlak_Date, Astehlak_Note, Price_Astehlak,
                                           Prev_Arzesh_Now, Prev_OmrMofid_Mandeh, Prev_LastCalcEstehlak, LinkId)
            SELECT opId, a.A_Code, DateOfCalc, left(note, 240), r.Amount, a.A_Arzesh_Now, a.A_OmrMofid_Mandeh,
                   a.A_LastCalcEstehlak, link
            FROM dbo.Assets a WHERE a.A_Code = r.A_Code;
            UPDATE dbo.Assets a
            SET A_Arzesh_Now = a.A_Arzesh_Now - r.Amount,
                A_OmrMofid_Mandeh = greatest(a.A_OmrMofid_Mandeh - r.Days, 0),
                A_LastCalcEstehlak = DateOfCalc
            WHERE a.A_Code = r.A_Code;
        END LOOP;
    EXCEPTION
        WHEN SQLSTATE 'QX012' THEN RETURN -2;
    END;
    RETURN 10;
END $$;

-- A sale (Kind 4), gift (3) or putting aside (2) of an asset in use, for the three
-- procedures below: Price and CounterAcc the buyer's price and account, or the customary
-- value and the gift expense account; none for putting aside. NuSanad in: the chosen
-- voucher's number (M_Num; 0 the company's own-voucher option), out: the voucher used.
-- Status, the first that holds:
--   -1 no such asset; -8 it is not in use (status other than 1);
--   -3 the operations' income or expense account (AutoHesab) is not set;
--   -5 the value or reserve heading is not set;
--   -4 the asset has no detail account under one of them;
--   -2 a depreciation up to today is missing (the asset is due today);
--   -6 the reserve in the vouchers differs from the depreciation rows (Σ Price_Astehlak);
--   -7 the book value differs from the vouchers (value less reserve);
--   -100 the posting failed (the counter-account takes no articles, the voucher is
--        missing or final);
--   100 done: the status set, an Assets_Action row and its link written.
CREATE OR REPLACE FUNCTION dbo._AssetDisposal(Kind integer, Code text, Price numeric, CounterAcc text, Note text,
                                              INOUT NuSanad integer, OUT Status integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    a      record;
    h      record;
    gain   text;
    loss   text;
    accV   text;
    accZ   text;
    accum  numeric;
    diff   numeric;
    opId   bigint;
    link   bigint;
    txt    text;
    p      record;
BEGIN
    SELECT * INTO a FROM dbo.Assets x WHERE x.A_Code = btrim(Code) FOR UPDATE;
    IF NOT FOUND THEN
        Status := -1;
        RETURN;
    END IF;
    IF a.A_Status <> 1 THEN
        Status := -8;
        RETURN;
    END IF;
    SELECT nullif(btrim(x.Acc_AssetsActionDaramad), ''), nullif(btrim(x.Acc_AssetsActionHazine), '') INTO gain, loss
    FROM dbo.AutoHesab x ORDER BY x.R_ID LIMIT 1;
    IF gain IS NULL OR loss IS NULL THEN
        Status := -3;
        RETURN;
    END IF;
    SELECT * INTO h FROM dbo._AssetHeadings();
    IF h.Arzesh IS NULL OR h.Zakhireh IS NULL THEN
        Status := -5;
        RETURN;
    END IF;
    accV := dbo._DetailAccount(h.Arzesh, 'asset', a.A_Code, a.A_Name, false);
    accZ := dbo._DetailAccount(h.Zakhireh, 'asset', a.A_Code, a.A_Name, false);
    IF accV IS NULL OR accZ IS NULL THEN
        Status := -4;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.AssetsDueForDepreciation(a.A_Code, current_date)) THEN
        Status := -2;
        RETURN;
    END IF;
    IF dbo._AssetBalance(a.A_Code, h.Zakhireh, false)
       <> (SELECT coalesce(sum(d.Price_Astehlak), 0) FROM dbo.Assets_Detail d WHERE d.A_Code = a.A_Code) THEN
        Status := -6;
        RETURN;
    END IF;
    IF a.A_Arzesh_Now <> dbo._AssetBalance(a.A_Code, h.Arzesh, true) - dbo._AssetBalance(a.A_Code, h.Zakhireh, false) THEN
        Status := -7;
        RETURN;
    END IF;
    accum := a.A_PriceKH - a.A_Arzesh_Now;
    diff := coalesce(Price, 0) - a.A_Arzesh_Now;    -- above 0 a gain, below 0 a loss
    txt := coalesce(nullif(btrim(Note), ''),
                    CASE Kind WHEN 4 THEN 'فروش' WHEN 3 THEN 'اهداء' ELSE 'کنارگذاري' END || ' دارايي ثابت ' || a.A_Name);
    opId := nextval('dbo.Assets_Oper_Seq');
    link := dbo._NewLink('ASSET', opId, a.A_Code, dbo.pdate(current_date), a.A_Name);
    SELECT * INTO p FROM dbo._PostArticles(link, coalesce(NuSanad, 0), current_date::timestamp, ARRAY[
        ROW(btrim(CounterAcc), 0, CASE WHEN Kind = 2 THEN 0 ELSE coalesce(Price, 0) END, txt, NULL, 'party')::dbo.PostLine,
        ROW(accZ, 0, accum, txt, NULL, 'reserve')::dbo.PostLine,
        ROW(accV, 1, a.A_PriceKH, txt, NULL, 'asset')::dbo.PostLine,
        ROW(gain, 1, CASE WHEN Kind <> 2 AND diff > 0 THEN diff ELSE 0 END, txt, NULL, 'gain')::dbo.PostLine,
        ROW(loss, 0, CASE WHEN Kind = 2 THEN a.A_Arzesh_Now WHEN diff < 0 THEN -diff ELSE 0 END, txt, NULL,
            'loss')::dbo.PostLine]);
    IF p.Status <> 1 THEN
        RAISE EXCEPTION USING ERRCODE = 'QX100';
    END IF;
    INSERT INTO dbo.Assets_Action (RowId, A_Code, Ac_Kind, Ac_Date, Ac_Price, Ac_Acc, Ac_Note, LinkId)
    VALUES (opId, a.A_Code, Kind, current_date, CASE WHEN Kind = 2 THEN 0 ELSE coalesce(Price, 0) END,
            nullif(btrim(CounterAcc), ''), left(nullif(btrim(Note), ''), 240), link);
    UPDATE dbo.Assets x SET A_Status = Kind WHERE x.A_Code = a.A_Code;
    NuSanad := p.M_Num;
    Status := 100;
END $$;

-- Runs dbo._AssetDisposal so that a refusal after the link was written leaves nothing.
CREATE OR REPLACE FUNCTION dbo._AssetDisposalRun(Kind integer, Code text, Price numeric, CounterAcc text, Note text,
                                                 INOUT NuSanad integer, OUT Status integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    BEGIN
        SELECT * INTO r FROM dbo._AssetDisposal(Kind, Code, Price, CounterAcc, Note, NuSanad);
        NuSanad := r.NuSanad;
        Status := r.Status;
    EXCEPTION
        WHEN SQLSTATE 'QX100' THEN
            Status := -100;
    END;
END $$;

-- Sabte_Assets_Sale;1: sells an asset (status 4). Statuses of dbo._AssetDisposal.
CREATE OR REPLACE FUNCTION dbo.Sabte_Assets_Sale(A_Code text, A_PrForosh dbo.money4, AccBedeh text, Sabt_Note text,
                                                 INOUT NuSanad integer, OUT RETURN_VALUE integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('610203');
    SELECT * INTO r FROM dbo._AssetDisposalRun(4, A_Code, A_PrForosh, AccBedeh, Sabt_Note, NuSanad);
    NuSanad := r.NuSanad;
    RETURN_VALUE := r.Status;
END $$;

-- Sabte_Assets_Gift;1: gives an asset away (status 3). Statuses of dbo._AssetDisposal.
CREATE OR REPLACE FUNCTION dbo.Sabte_Assets_Gift(A_Code text, ArzeshMotaaref dbo.money4, AccHazinehGift text,
                                                 Sabt_Note text, INOUT NuSanad integer, OUT RETURN_VALUE integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('610204');
    SELECT * INTO r FROM dbo._AssetDisposalRun(3, A_Code, ArzeshMotaaref, AccHazinehGift, Sabt_Note, NuSanad);
    NuSanad := r.NuSanad;
    RETURN_VALUE := r.Status;
END $$;

-- Sabte_Assets_KG;1: puts an asset aside (status 2). Statuses of dbo._AssetDisposal.
CREATE OR REPLACE FUNCTION dbo.Sabte_Assets_KG(A_Code text, Sabt_Note text, INOUT NuSanad integer,
                                               OUT RETURN_VALUE integer)
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('610205');
    SELECT * INTO r FROM dbo._AssetDisposalRun(2, A_Code, NULL, NULL, Sabt_Note, NuSanad);
    NuSanad := r.NuSanad;
    RETURN_VALUE := r.Status;
END $$;

-- del_Assets_Last_Estehlak;1: undoes an asset's last depreciation (RowID its ActionID):
-- its articles unposted, its link and row gone, the book value, remaining life and date of
-- the last computation put back. Status: 1 undone; -1 the asset has no depreciation of
-- its own (none, or only the reserve it came with); -2 the depreciation was not posted in
-- this fiscal year; -3 it is not the asset's last depreciation; -5 it cannot be undone
-- (its voucher is final, or the asset is no longer in use).
CREATE OR REPLACE FUNCTION dbo.del_Assets_Last_Estehlak(A_Code text, RowID bigint)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(A_Code);
    st   integer;
    d    record;
    last bigint;
BEGIN
    PERFORM dbo.RequireRight('610302');
    SELECT a.A_Status INTO st FROM dbo.Assets a WHERE a.A_Code = code FOR UPDATE;
    SELECT max(x.ActionID) INTO last FROM dbo.Assets_Detail x WHERE x.A_Code = code AND NOT x.Is_Opening;
    IF st IS NULL OR last IS NULL THEN
        RETURN -1;
    END IF;
    SELECT * INTO d FROM dbo.Assets_Detail x WHERE x.A_Code = code AND x.ActionID = RowID;
    IF NOT FOUND OR d.Is_Opening THEN
        RETURN -1;
    END IF;
    IF d.LinkId IS NULL THEN
        RETURN -2;
    END IF;
    IF d.ActionID <> last THEN
        RETURN -3;
    END IF;
    IF st <> 1 OR dbo._Unpost(d.LinkId) <> 1 THEN
        RETURN -5;
    END IF;
    DELETE FROM dbo.Assets_Detail x WHERE x.ActionID = d.ActionID;
    DELETE FROM dbo.LinkNumber l WHERE l.LinkId = d.LinkId;
    UPDATE dbo.Assets a
    SET A_Arzesh_Now = d.Prev_Arzesh_Now, A_OmrMofid_Mandeh = d.Prev_OmrMofid_Mandeh,
        A_LastCalcEstehlak = d.Prev_LastCalcEstehlak
    WHERE a.A_Code = code;
    RETURN 1;
END $$;

-- del_Assets_Last_Action;1: undoes an asset's last sale, gift or putting aside (RowID the
-- Assets_Action row, 0 when the window found none): its articles unposted, its link and
-- row gone, the asset in use again. Status: 1 undone; -1 the asset is in use; -2 the
-- operation was not posted in this fiscal year; -3 it is not the asset's last operation;
-- -5 it cannot be undone (its voucher is final, or there is no such asset).
CREATE OR REPLACE FUNCTION dbo.del_Assets_Last_Action(A_Code text, RowID bigint)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(A_Code);
    st   integer;
    x    record;
BEGIN
    PERFORM dbo.RequireRight('610206');
    SELECT a.A_Status INTO st FROM dbo.Assets a WHERE a.A_Code = code FOR UPDATE;
    IF st IS NULL THEN
        RETURN -5;
    ELSIF st = 1 THEN
        RETURN -1;
    END IF;
    SELECT * INTO x FROM dbo.Assets_Action r WHERE r.A_Code = code ORDER BY r.RowId DESC LIMIT 1;
    IF NOT FOUND OR x.RowId <> coalesce(RowID, 0) THEN
        RETURN -3;
    END IF;
    IF x.LinkId IS NULL THEN
        RETURN -2;
    END IF;
    IF dbo._Unpost(x.LinkId) <> 1 THEN
        RETURN -5;
    END IF;
    DELETE FROM dbo.Assets_Action r WHERE r.RowId = x.RowId;
    DELETE FROM dbo.LinkNumber l WHERE l.LinkId = x.LinkId;
    UPDATE dbo.Assets a SET A_Status = 1 WHERE a.A_Code = code;
    RETURN 1;
END $$;

-- The screens' direct edit of an asset (name, description, serial number, receiver,
-- location, cost centre) needs the right to edit assets; a renamed asset renames its
-- accounts.
CREATE OR REPLACE TRIGGER TS_Assets_Edit
    BEFORE UPDATE ON dbo.Assets
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('610102');

CREATE OR REPLACE FUNCTION dbo.TA_Assets_Rename()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.Accounting_Code a SET Acc_Name = dbo.AccIndentedName(NEW.A_Name, a.Acc_Level)
    WHERE a.Acc_Code IN (SELECT x.Acc_Code FROM dbo.Asset_Acc x WHERE x.A_Code = NEW.A_Code);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER TA_Assets_Rename
    AFTER UPDATE OF A_Name ON dbo.Assets
    FOR EACH ROW WHEN (OLD.A_Name IS DISTINCT FROM NEW.A_Name) EXECUTE FUNCTION dbo.TA_Assets_Rename();

-- The last action row of the asset A_Code of the kind Ac_Kind; 0 when there is none.
CREATE OR REPLACE FUNCTION dbo.LastAssetActionRow(A_Code text, Ac_Kind integer)
RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(a.RowId), 0) FROM dbo.Assets_Action a
    WHERE a.A_Code = LastAssetActionRow.A_Code AND a.Ac_Kind = LastAssetActionRow.Ac_Kind
$$;

-- Every asset, numeric codes in their number's order first.
CREATE OR REPLACE FUNCTION dbo.AssetList()
RETURNS SETOF dbo.Assets
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.Assets a ORDER BY CASE WHEN a.A_Code ~ '^[0-9]+$' THEN a.A_Code::numeric END, a.A_Code
$$;

-- The depreciation rows of the asset Asset_Code, in their actions' order.
CREATE OR REPLACE FUNCTION dbo.AssetDepreciations(Asset_Code text)
RETURNS TABLE (A_Code varchar, Astehlak_Date date, Astehlak_Note varchar, Price_Astehlak dbo.money4, ActionID bigint)
LANGUAGE sql STABLE AS $$
    SELECT d.A_Code, d.Astehlak_Date, d.Astehlak_Note, d.Price_Astehlak, d.ActionID FROM dbo.Assets_Detail d
    WHERE d.A_Code = AssetDepreciations.Asset_Code ORDER BY d.ActionID
$$;
