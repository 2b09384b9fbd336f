-- Fiscal-year database: creating, changing and deleting a party. Each needs the user's
-- right on the parties (201001 create, 201002 change, 201003 delete) and runs as the
-- objects' owner (990_grants.sql). Texts are stored as the client prepared them (trimmed,
-- or as typed for the club fields; the code is trimmed here); an empty text is stored as
-- NULL, except Tax_PreTelCode.
-- Names are compared in the form dbo.FarsiFold gives (the key IX_Guys).

DROP FUNCTION IF EXISTS dbo.New_Guy(text, text, integer, text, dbo.money4, text, text, text, text, dbo.money4, text,
                                    text, boolean, integer, integer, text, text, text, text, text, integer, integer);

-- New_Guy;1: a party, its first detail account, its opening balance and its advertising
-- groups. The account is made under the heading of its nature (dbo._PartyHeading) by the
-- chart's rules, or, with a template (D_P_Code a staff member, D_SH_Code a shareholder),
-- the template's accounts are shared instead (an account that belongs to another party
-- breaks IX_Guys_Acc). An opening balance (BYPrice above 0) is an article of the opening
-- voucher (made when missing) against the opening counter-account
-- (dbo._OpeningCounterAccount), under the party's own link (OPEN_PARTY). Status: 1
-- created; -1 an opening balance, and the opening voucher is final; -2 an opening balance
-- without the counter-account; -3 the code exists; -4 the name exists; -5 the club membership code belongs to
-- another party; -8 the heading carries voucher lines; -10 the account could not be made
-- (no heading for the nature, a heading that takes no child, no free code, a template
-- without accounts); -15 the mobile number belongs to another party. Nothing is written
-- unless it is 1. The code is stored in the form dbo.CodeForm gives ('۱۰۲۱' is '1021'); one
-- that is not then one to five digits, and a negative opening balance, are refused as wrong
-- arguments; an address over 150 characters or a printed title over 100 (the party editor's
-- lengths) as a text too long, as the columns of fixed length refuse theirs.
CREATE OR REPLACE FUNCTION dbo.New_Guy(G_Code text, G_Name text, G_Kind integer DEFAULT 0, BuyerKind text DEFAULT 'M',
        G_Credit dbo.money4 DEFAULT 0, D_P_Code text DEFAULT NULL, D_SH_Code text DEFAULT NULL,
        Addr text DEFAULT NULL, Tel text DEFAULT NULL, Tax_Code text DEFAULT NULL, Office_Adr text DEFAULT NULL,
        Office_Tel1 text DEFAULT NULL, Office_Tel2 text DEFAULT NULL, Fax text DEFAULT NULL, Mail text DEFAULT NULL,
        Web text DEFAULT NULL, Postal_Code text DEFAULT NULL, National_Code text DEFAULT NULL,
        mobile text DEFAULT NULL, Note text DEFAULT NULL, BYPrice dbo.money4 DEFAULT 0, Office_Name text DEFAULT NULL,
        Print_Title text DEFAULT NULL, BYKind boolean DEFAULT false, G_Group integer DEFAULT NULL,
        G_Region integer DEFAULT NULL, GurantName text DEFAULT NULL, GurantTel text DEFAULT NULL,
        GurantMobile text DEFAULT NULL, GurantAddr text DEFAULT NULL, GurantDesc text DEFAULT NULL,
        G_RFIDCode text DEFAULT NULL, G_RFIDPass text DEFAULT NULL, LuyalitySitePass text DEFAULT NULL,
        G_SMSNumber text DEFAULT NULL, RecommenderID text DEFAULT NULL, Tax_GKind integer DEFAULT NULL,
        Tax_Skind integer DEFAULT NULL, Tax_OstanCode integer DEFAULT NULL, Tax_CityCode integer DEFAULT NULL,
        Tax_PreTelCode text DEFAULT '', PersonelCode text DEFAULT NULL, GG_MemList text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code    text := dbo.CodeForm(G_Code);
    name    text := G_Name;
    kind    integer := coalesce(G_Kind, 0);
    mob     text := nullif(btrim(mobile), '');
    club    text := CASE WHEN btrim(G_RFIDCode) <> '' THEN G_RFIDCode END;   -- as typed
    opening dbo.money4 := coalesce(BYPrice, 0);
    head    text := dbo._PartyHeading(kind);
    acc     text;
    st      integer;
BEGIN
    PERFORM dbo.RequireRight('201001');
    IF coalesce(code, '') !~ '^[0-9]{1,5}$' THEN
        RAISE EXCEPTION 'a party code is one to five digits: %', coalesce(code, 'NULL') USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF opening < 0 THEN
        RAISE EXCEPTION 'an opening balance is not negative (its side is BYKind): %', opening
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF length(Addr) > 150 OR length(Print_Title) > 100 THEN
        RAISE EXCEPTION 'a party''s address is at most 150 characters, its printed title at most 100'
            USING ERRCODE = 'string_data_right_truncation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.Guy_Code = code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guys g WHERE dbo.FarsiFold(g.G_Name) = dbo.FarsiFold(name)) THEN
        RETURN -4;
    END IF;
    IF club IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.G_RFIDCode = club) THEN
        RETURN -5;
    END IF;
    IF mob IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.mobile = mob) THEN
        RETURN -15;
    END IF;
    IF opening > 0 THEN
        IF (SELECT x.Acc FROM dbo._OpeningCounterAccount() x) IS NULL THEN
            RETURN -2;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.HeadS s WHERE s.A_Num = -1 AND coalesce(s.Fiexd, true)) THEN
            RETURN -1;
        END IF;
    END IF;
    IF nullif(btrim(D_P_Code), '') IS NULL AND nullif(btrim(D_SH_Code), '') IS NULL AND head IS NOT NULL
       AND dbo._AccountHasLines(head) THEN
        RETURN -8;
    END IF;
    BEGIN
        INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, BuyerKind, G_Credit, G_Active, Addr, Tel, Tax_Code, Office_Adr,
                              Office_Tel1, Office_Tel2, Fax, Mail, Web, Postal_Code, National_Code, mobile, Note, BYPrice,
                              BYKind, Office_name, Print_Title, G_Group, G_Region, GurantName, GurantTel, GurantMobile,
                              GurantAddr, GurantDesc, G_RFIDCode, G_RFIDPass, LoyaltySitePass, G_SMSNumber, RecommenderID,
                              Tax_GKind, Tax_Skind, Tax_OstanCode, Tax_CityCode, Tax_PreTelCode, PersonelCode, User_id,
                              Tarikh)
        VALUES (code, name, kind, CASE WHEN kind = 0 AND upper(btrim(BuyerKind)) = 'S' THEN 'S' ELSE 'M' END,
                coalesce(G_Credit, 0), true, nullif(Addr, ''), nullif(Tel, ''), nullif(Tax_Code, ''),
                nullif(Office_Adr, ''), nullif(Office_Tel1, ''), nullif(Office_Tel2, ''), nullif(Fax, ''),
                nullif(Mail, ''), nullif(Web, ''), nullif(Postal_Code, ''), nullif(National_Code, ''), mob,
                nullif(Note, ''), opening, CASE WHEN opening > 0 THEN coalesce(BYKind, false) ELSE false END,
                nullif(Office_Name, ''), nullif(Print_Title, ''), nullif(G_Group, 0), nullif(G_Region, 0),
                nullif(GurantName, ''), nullif(GurantTel, ''), nullif(GurantMobile, ''), nullif(GurantAddr, ''),
                nullif(GurantDesc, ''), club, nullif(G_RFIDPass, ''), nullif(LuyalitySitePass, ''),
                nullif(G_SMSNumber, ''), nullif(RecommenderID, ''), Tax_GKind, Tax_Skind, Tax_OstanCode, Tax_CityCode,
                coalesce(Tax_PreTelCode, ''), nullif(btrim(PersonelCode), ''), dbo.QX_SessionUserCode(),
                localtimestamp(0));
        IF nullif(btrim(D_P_Code), '') IS NOT NULL THEN
            INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code)
            SELECT code, p.Acc_Code, p.P_Code FROM dbo.Personnel_Acc p WHERE p.Personnel_Code = btrim(D_P_Code);
        ELSIF nullif(btrim(D_SH_Code), '') IS NOT NULL THEN
            INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code)
            SELECT code, s.Acc_Code, s.P_Code FROM dbo.Sahamdaran_Acc s WHERE s.Sh_Code = btrim(D_SH_Code);
        ELSIF head IS NOT NULL THEN
            PERFORM dbo._DetailAccount(head, 'guys', code, name, true);
        END IF;
        acc := dbo.Guy_AccCode(code, kind);
        IF acc IS NULL THEN
            RAISE EXCEPTION USING ERRCODE = 'QX010';
        END IF;
        PERFORM dbo._SetPartyGroups(code, GG_MemList);
        st := dbo._PostPartyOpening(code, name, acc, opening, BYKind);
        IF st <> 1 THEN
            RAISE EXCEPTION USING ERRCODE = 'QX01' || (-st)::text;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX010' THEN RETURN -10;
        WHEN SQLSTATE 'QX011' THEN RETURN -1;
        WHEN SQLSTATE 'QX012' THEN RETURN -2;
        WHEN SQLSTATE 'QX013' THEN RETURN -10;
    END;
    RETURN 1;
END $$;

-- Edit_Guys;1: rewrites a party (its code never changes). A change of nature keeps the
-- party's first account fitting it: an account under the new nature's heading is made
-- when the party has none there, and its own account under the old heading goes; this
-- only while its accounts carry no voucher lines but its opening balance. The opening
-- balance is posted again from N_BYPrice and N_BYKind when they or the account changed.
-- Status: 1 changed; -1 no such party (another user deleted it); -2 the opening voucher is
-- final and the opening balance would change; -3 the club membership code,
-- -4 the mobile, -5 the telephone, -6 the fax number belongs to another party; -7 the
-- nature would change while the accounts carry voucher lines; -123 the opening balance
-- could not be changed (no capital account, no account for the nature). Nothing is
-- written unless it is 1. The code is looked up in the form dbo.CodeForm gives; a negative
-- opening balance, an address or printed title over the editor's lengths are refused as
-- New_Guy refuses them.
CREATE OR REPLACE FUNCTION dbo.Edit_Guys(O_G_Code text, N_G_Name text, N_BYPrice dbo.money4 DEFAULT 0,
        N_BYKind boolean DEFAULT false, BuyerKind text DEFAULT 'M', Tax_Code text DEFAULT NULL, Tel text DEFAULT NULL,
        mobile text DEFAULT NULL, Fax text DEFAULT NULL, Addr text DEFAULT NULL, National_Code text DEFAULT NULL,
        Postal_Code text DEFAULT NULL, Office_Tel1 text DEFAULT NULL, Office_Tel2 text DEFAULT NULL,
        Office_Adr text DEFAULT NULL, Web text DEFAULT NULL, Mail text DEFAULT NULL, Note text DEFAULT NULL,
        G_Credit dbo.money4 DEFAULT NULL, Office_Name text DEFAULT NULL, Print_Title text DEFAULT NULL,
        G_Kind integer DEFAULT 0, G_Group integer DEFAULT NULL, G_Region integer DEFAULT NULL,
        PersonelCode text DEFAULT NULL, G_Active boolean DEFAULT true, GurantName text DEFAULT NULL,
        GurantTel text DEFAULT NULL, GurantMobile text DEFAULT NULL, GurantAddr text DEFAULT NULL,
        GurantDesc text DEFAULT NULL, G_RFIDCode text DEFAULT NULL, G_RFIDPass text DEFAULT NULL,
        LoyaltySitePass text DEFAULT NULL, G_SMSNumber text DEFAULT NULL, RecommenderID text DEFAULT NULL,
        Tax_GKind integer DEFAULT NULL, Tax_Skind integer DEFAULT NULL, Tax_OstanCode integer DEFAULT NULL,
        Tax_CityCode integer DEFAULT NULL, Tax_PreTelCode text DEFAULT '', GG_MemList text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code    text := dbo.CodeForm(O_G_Code);
    old     record;
    kind    integer := coalesce(G_Kind, 0);
    opening dbo.money4 := coalesce(N_BYPrice, 0);
    side    boolean := opening > 0 AND coalesce(N_BYKind, false);
    link    bigint;
    oldHead text;
    newHead text;
    acc     text;
    moved   boolean := false;
    st      integer;
BEGIN
    PERFORM dbo.RequireRight('201002');
    IF opening < 0 THEN
        RAISE EXCEPTION 'an opening balance is not negative (its side is N_BYKind): %', opening
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF length(Addr) > 150 OR length(Print_Title) > 100 THEN
        RAISE EXCEPTION 'a party''s address is at most 150 characters, its printed title at most 100'
            USING ERRCODE = 'string_data_right_truncation';
    END IF;
    SELECT * INTO old FROM dbo.Guys g WHERE g.Guy_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF btrim(G_RFIDCode) <> ''
       AND EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.G_RFIDCode = G_RFIDCode AND g.Guy_Code <> code) THEN
        RETURN -3;
    END IF;
    IF nullif(btrim(mobile), '') IS NOT NULL
       AND EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.mobile = nullif(btrim(mobile), '') AND g.Guy_Code <> code) THEN
        RETURN -4;
    END IF;
    IF nullif(Tel, '') IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.Tel = Tel AND g.Guy_Code <> code) THEN
        RETURN -5;
    END IF;
    IF nullif(Fax, '') IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.Fax = Fax AND g.Guy_Code <> code) THEN
        RETURN -6;
    END IF;
    link := dbo._PartyOpeningLink(code);
    oldHead := dbo._PartyHeading(old.G_Kind);
    newHead := dbo._PartyHeading(kind);
    IF kind <> old.G_Kind AND newHead IS DISTINCT FROM oldHead
       AND NOT EXISTS (SELECT 1 FROM dbo.Guys_Acc a WHERE a.G_Code = code AND a.P_Code = newHead) THEN
        IF dbo._PartyHasLines(code, link) THEN
            RETURN -7;
        END IF;
        moved := true;
    END IF;
    BEGIN
        IF moved OR opening <> old.BYPrice OR side <> old.BYKind THEN
            IF link IS NOT NULL AND dbo._Unpost(link) <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX012';
            END IF;
        END IF;
        IF moved THEN
            IF newHead IS NULL OR dbo._DetailAccount(newHead, 'guys', code, N_G_Name, true) IS NULL THEN
                RAISE EXCEPTION USING ERRCODE = 'QX123';
            END IF;
            WITH gone AS (
                DELETE FROM dbo.Guys_Acc a
                WHERE a.G_Code = code AND a.P_Code = oldHead
                  AND NOT EXISTS (SELECT 1 FROM dbo.Personnel_Acc p WHERE p.Acc_Code = a.Acc_Code)
                  AND NOT EXISTS (SELECT 1 FROM dbo.Sahamdaran_Acc s WHERE s.Acc_Code = a.Acc_Code)
                RETURNING a.Acc_Code)
            DELETE FROM dbo.Accounting_Code c USING gone WHERE c.Acc_Code = gone.Acc_Code;
        END IF;
        UPDATE dbo.Guys g SET
            G_Name = N_G_Name, BYPrice = opening, BYKind = side,
            BuyerKind = CASE WHEN kind = 0 AND upper(btrim(BuyerKind)) = 'S' THEN 'S' ELSE 'M' END,
            Tax_Code = nullif(Tax_Code, ''), Tel = nullif(Tel, ''), mobile = nullif(btrim(mobile), ''),
            Fax = nullif(Fax, ''), Addr = nullif(Addr, ''), National_Code = nullif(National_Code, ''),
            Postal_Code = nullif(Postal_Code, ''), Office_Tel1 = nullif(Office_Tel1, ''),
            Office_Tel2 = nullif(Office_Tel2, ''), Office_Adr = nullif(Office_Adr, ''), Web = nullif(Web, ''),
            Mail = nullif(Mail, ''), Note = nullif(Note, ''), G_Credit = coalesce(G_Credit, 0),
            Office_name = nullif(Office_Name, ''), Print_Title = nullif(Print_Title, ''), G_Kind = kind,
            G_Group = nullif(G_Group, 0), G_Region = nullif(G_Region, 0),
            PersonelCode = nullif(btrim(PersonelCode), ''), G_Active = coalesce(G_Active, true),
            GurantName = nullif(GurantName, ''), GurantTel = nullif(GurantTel, ''),
            GurantMobile = nullif(GurantMobile, ''), GurantAddr = nullif(GurantAddr, ''),
            GurantDesc = nullif(GurantDesc, ''), G_RFIDCode = CASE WHEN btrim(G_RFIDCode) <> '' THEN G_RFIDCode END,
            G_RFIDPass = nullif(G_RFIDPass, ''), LoyaltySitePass = nullif(LoyaltySitePass, ''),
            G_SMSNumber = nullif(G_SMSNumber, ''), RecommenderID = nullif(RecommenderID, ''),
            Tax_GKind = Tax_GKind, Tax_Skind = Tax_Skind, Tax_OstanCode = Tax_OstanCode, Tax_CityCode = Tax_CityCode,
            Tax_PreTelCode = coalesce(Tax_PreTelCode, '')
        WHERE g.Guy_Code = code;
        PERFORM dbo._SetPartyGroups(code, GG_MemList);
        IF moved OR opening <> old.BYPrice OR side <> old.BYKind THEN
            st := dbo._PostPartyOpening(code, btrim(N_G_Name), dbo.Guy_AccCode(code, kind), opening, side);
            IF st = -1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX012';
            ELSIF st <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX123';
            END IF;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX012' THEN RETURN -2;
        WHEN SQLSTATE 'QX123' THEN RETURN -123;
    END;
    RETURN 1;
END $$;

-- Del_Guy;1: deletes a party with its memberships, its opening balance and its own
-- detail accounts (accounts it shares with a staff member or a shareholder stay theirs).
-- Status: 1 deleted; -1 its accounts carry voucher lines (besides its opening balance);
-- -3 its opening balance lies in the opening voucher, which is final; -5 it is used
-- elsewhere (a row of another table refers to it). Nothing is written unless it is 1.
CREATE OR REPLACE FUNCTION dbo.Del_Guy(G_Code text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := dbo.CodeForm(G_Code);
    link bigint;
    accs text[];
BEGIN
    PERFORM dbo.RequireRight('201003');
    PERFORM 1 FROM dbo.Guys g WHERE g.Guy_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    link := dbo._PartyOpeningLink(code);
    IF dbo._PartyHasLines(code, link) THEN
        RETURN -1;
    END IF;
    BEGIN
        IF link IS NOT NULL THEN
            IF dbo._Unpost(link) <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX013';
            END IF;
            DELETE FROM dbo.LinkNumber l WHERE l.LinkId = link;
        END IF;
        WITH gone AS (DELETE FROM dbo.Guys_Acc a WHERE a.G_Code = code RETURNING a.Acc_Code)
        SELECT array_agg(gone.Acc_Code) INTO accs FROM gone;
        PERFORM dbo._DropRecordAccounts(accs);
        DELETE FROM dbo.Guys g WHERE g.Guy_Code = code;
    EXCEPTION
        WHEN SQLSTATE 'QX013' THEN RETURN -3;
        WHEN foreign_key_violation THEN RETURN -5;
    END;
    RETURN 1;
END $$;

-- What the party screens ask of one party, one function each.

-- Whether the party's balance was carried into a year (LinkNewItem names it).
CREATE OR REPLACE FUNCTION dbo.PartyCarried(G_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.LinkNewItem l WHERE l.G_Code = PartyCarried.G_Code)
$$;

-- Whether a voucher article is on one of the party's accounts.
CREATE OR REPLACE FUNCTION dbo.PartyHasArticles(G_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Sanad s JOIN dbo.Guys_Acc a ON a.Acc_Code = s.Acc_Code WHERE a.G_Code = PartyHasArticles.G_Code)
$$;

-- The advertising groups (and sections) the party is a member of.
CREATE OR REPLACE FUNCTION dbo.PartyAdvertisingGroups(Guy_Code text)
RETURNS TABLE (GG_ID integer)
LANGUAGE sql STABLE AS $$
    SELECT m.GG_ID FROM dbo.Guy_Group_Member m WHERE m.Guy_Code = PartyAdvertisingGroups.Guy_Code
$$;

-- How many phone book rows the party's code has.
CREATE OR REPLACE FUNCTION dbo.PartyPhoneBookRows(Guys_Code text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.Telephone t WHERE t.Guys_Code = PartyPhoneBookRows.Guys_Code
$$;

-- The provinces of the tax offices' cities, by name.
CREATE OR REPLACE FUNCTION dbo.TaxProvinces()
RETURNS TABLE (CityCode integer, CityName varchar)
LANGUAGE sql STABLE AS $$
    SELECT c.CityCode, c.CityName FROM dbo.TaxCity c WHERE c.OstanCode IS NULL ORDER BY c.CityName
$$;

-- The cities of the province Ostan, by name.
CREATE OR REPLACE FUNCTION dbo.TaxCities(Ostan integer)
RETURNS TABLE (CityCode integer, CityName varchar)
LANGUAGE sql STABLE AS $$
    SELECT c.CityCode, c.CityName FROM dbo.TaxCity c WHERE c.OstanCode = TaxCities.Ostan ORDER BY c.CityName
$$;

-- Whether the party is active (one whose state is not set counts as active); NULL when
-- there is no such party.
CREATE OR REPLACE FUNCTION dbo.PartyActive(Guy_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(g.G_Active, true) FROM dbo.Guys g WHERE g.Guy_Code = PartyActive.Guy_Code
$$;

-- Who owns the detail account Acc_Code, the first of: a party (kind 1, with its credit
-- and loyalty score), a staff member (2), a shareholder (3), the account itself (4, with
-- its opening debit as the credit); no row for an unknown account.
CREATE OR REPLACE FUNCTION dbo.AccountOwner(Acc_Code text)
RETURNS TABLE (k integer, code text, name text, tel text, addr text, credit text, score integer)
LANGUAGE sql STABLE AS $$
    SELECT x.k, x.code, x.name, x.tel, x.addr, x.credit, x.score FROM (
        SELECT 1 AS k, g.Guy_Code::text AS code, g.G_Name::text AS name, g.Tel::text AS tel, g.Addr::text AS addr,
               g.G_Credit::numeric::text AS credit, g.LoyaltyScore::integer AS score
        FROM dbo.Guys_Acc a JOIN dbo.Guys g ON g.Guy_Code = a.G_Code WHERE a.Acc_Code = AccountOwner.Acc_Code
        UNION ALL SELECT 2, p.P_Code, p.P_Name, p.P_Tel, p.P_Add, NULL, 0
        FROM dbo.Personnel_Acc a JOIN dbo.Personnel p ON p.P_Code = a.Personnel_Code WHERE a.Acc_Code = AccountOwner.Acc_Code
        UNION ALL SELECT 3, s.Sh_Code, s.Sh_Name, s.Sh_Tel, s.Sh_Add, NULL, 0
        FROM dbo.Sahamdaran_Acc a JOIN dbo.SahamDaran s ON s.Sh_Code = a.Sh_Code WHERE a.Acc_Code = AccountOwner.Acc_Code
        UNION ALL SELECT 4, NULL, btrim(c.Acc_Name), NULL, NULL, c.L_Bedeh::numeric::text, 0
        FROM dbo.Accounting_Code c WHERE c.Acc_Code = AccountOwner.Acc_Code
    ) x ORDER BY x.k LIMIT 1
$$;

-- The headings (levels 2 and 3) that may have detail accounts, have no articles of their
-- own, that the party G_Code has no account under and the user may see (ViAcc), by code.
CREATE OR REPLACE FUNCTION dbo.PartyFreeHeadings(G_Code text, ViAcc text)
RETURNS TABLE (Acc_Code varchar, Acc_Name text, Acc_Level smallint)
LANGUAGE sql STABLE AS $$
    SELECT a.Acc_Code, ltrim(a.Acc_Name), a.Acc_Level FROM dbo.Accounting_Code a
    WHERE a.Acc_Level IN (2, 3) AND a.Can_Child
      AND NOT EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Acc_Code = a.Acc_Code)
      AND NOT EXISTS (SELECT 1 FROM dbo.Guys_Acc g WHERE g.G_Code = PartyFreeHeadings.G_Code AND g.P_Code = a.Acc_Code)
      AND dbo.IsVisible((SELECT dbo.UserAccList(PartyFreeHeadings.ViAcc)), a.Acc_Code)
    ORDER BY a.Acc_Code
$$;

-- The party's detail accounts with their heading, by code.
CREATE OR REPLACE FUNCTION dbo.PartyAccountList(G_Code text)
RETURNS TABLE (Acc_Code varchar, Acc_Name text, P_Name text, P_Code varchar)
LANGUAGE sql STABLE AS $$
    SELECT g.Acc_Code, ltrim(a.Acc_Name), ltrim(p.Acc_Name), a.P_Code
    FROM dbo.Guys_Acc g JOIN dbo.Accounting_Code a ON a.Acc_Code = g.Acc_Code
    LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = a.P_Code WHERE g.G_Code = PartyAccountList.G_Code ORDER BY g.Acc_Code
$$;

-- The detail accounts of the party Guy_Code with their heading, by code.
CREATE OR REPLACE FUNCTION dbo.PartyDetailAccounts(Guy_Code text)
RETURNS TABLE (Acc_Code varchar, Acc_Name text, P_Code varchar, PName text)
LANGUAGE sql STABLE AS $$
    SELECT a.Acc_Code, btrim(c.Acc_Name), a.P_Code, btrim(p.Acc_Name)
    FROM dbo.Guys_Acc a JOIN dbo.Guys g ON g.Guy_Code = a.G_Code
    JOIN dbo.Accounting_Code c ON c.Acc_Code = a.Acc_Code LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = a.P_Code
    WHERE g.Guy_Code = PartyDetailAccounts.Guy_Code ORDER BY a.Acc_Code
$$;
