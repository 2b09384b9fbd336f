-- Fiscal-year database: creating, changing and deleting a shareholder. Each needs the
-- user's right on the shareholders (201801 create, 201802 change, 201803 delete) and runs
-- as the objects' owner (990_grants.sql). Texts are stored as the client trimmed them; an
-- empty text is stored as NULL.
--
-- A shareholder's code is the detail account made for it under the capital heading
-- (AutoCode.Acc_Sarmayeh_Avaliyeh); its capital is posted Dr the deposit account
-- (Variz_Sahm_Be) / Cr that account under the link SHARE (DocId the code): into the
-- opening voucher when the membership date is the first day of its Solar year (the
-- opening capital), else into the voucher of the membership date as the company's
-- own-voucher option chooses.
--
-- Share movements: the dialog collects the new percentages of other shareholders
-- (percentage points taken from them, or given to them on an edit). A user's login may
-- make no temporary tables, so they come as two arrays of one length, the codes
-- (Move_Codes) and their new percentages (Move_Percents); a code of no shareholder, and
-- the shareholder's own code, are passed over.

-- The other shareholders' new percentages.
CREATE OR REPLACE FUNCTION dbo._ApplyShareMoves(Own text, Move_Codes text[], Move_Percents integer[])
RETURNS void
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(cardinality(Move_Codes), 0) <> coalesce(cardinality(Move_Percents), 0) THEN
        RAISE EXCEPTION 'the share movements need a percentage for each code' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    UPDATE dbo.SahamDaran s SET Sh_Percent = m.p
    FROM unnest(Move_Codes, Move_Percents) AS m(c, p)
    WHERE s.Sh_Code = btrim(m.c) AND s.Sh_Code IS DISTINCT FROM Own;
END $$;

-- The link of a shareholder's capital, NULL when it has none.
CREATE OR REPLACE FUNCTION dbo._ShareLink(Sh_Code text)
RETURNS bigint
LANGUAGE sql STABLE
AS $$
    SELECT l.LinkId FROM dbo.LinkNumber l
    WHERE l.DocKind = 'SHARE' AND Sh_Code ~ '^[0-9]{1,18}$' AND l.DocId = Sh_Code::bigint
$$;

DROP FUNCTION IF EXISTS dbo.New_Sahamdar(text, dbo.money4, smallint, text, text, text, text, text, text, date, timestamp,
                                         text, text, text[], integer[]);

-- New_Sahamdar;1: the shareholder, its account under the capital heading (its code), the
-- accounts of its template shared (D_G_Code a party's, D_P_Code a staff member's; an
-- account that is another shareholder's already breaks IX_Sahamdaran_Acc), the share
-- movements and the capital's posting. Status: 1 created; -1 the capital goes into the
-- opening voucher, which is final; -2 the capital heading is not set; -5 no detail account
-- can be made under it (it takes no children, no free code, an account that takes no
-- articles); -8 the heading carries voucher lines. Nothing is written unless it is 1.
CREATE OR REPLACE FUNCTION dbo.New_Sahamdar(Sh_Name text, Sh_First_Price dbo.money4, Sh_Percent smallint,
        Variz_Sahm_Be text, Sh_NCode text DEFAULT NULL, Sh_Tel text DEFAULT NULL, Sh_Mobile text DEFAULT NULL,
        Sh_Add text DEFAULT NULL, Sh_Desc text DEFAULT NULL, sh_BDate date DEFAULT NULL,
        sh_MemberShipDate timestamp DEFAULT NULL, D_G_Code text DEFAULT NULL, D_P_Code text DEFAULT NULL,
        Move_Codes text[] DEFAULT '{}', Move_Percents integer[] DEFAULT '{}')
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    head    text;
    code    text;
    acc     text;
    joined  timestamp := coalesce(sh_MemberShipDate, localtimestamp(0));
    opening boolean;
    price   dbo.money4 := greatest(coalesce(Sh_First_Price, 0), 0);
    link    bigint;
    p       record;
    note    text := 'سرمایه اولیه ' || btrim(Sh_Name);
BEGIN
    PERFORM dbo.RequireRight('201801');
    SELECT nullif(btrim(c.Acc_Sarmayeh_Avaliyeh), '') INTO head FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1;
    IF head IS NULL THEN
        RETURN -2;
    END IF;
    PERFORM 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = head FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF dbo._AccountHasLines(head) THEN
        RETURN -8;
    END IF;
    code := dbo.Last_Code(head);
    IF code IS NULL OR NOT coalesce((SELECT a.Can_Child FROM dbo.Accounting_Code a WHERE a.Acc_Code = head), false) THEN
        RETURN -5;
    END IF;
    opening := joined::date = dbo.GDate(dbo.SolarStartOfYear(dbo.pdate(joined)));
    IF price > 0 AND opening AND EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = -1 AND coalesce(h.Fiexd, false)) THEN
        RETURN -1;
    END IF;
    BEGIN
        INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name, Sh_Percent, Sh_First_Price, Variz_Sahm_Be, Sh_MemberShipDate, sh_BDate,
                                    Sh_NCode, Sh_Tel, Sh_Mobile, Sh_Add, Sh_Desc)
        VALUES (code, btrim(Sh_Name), coalesce(Sh_Percent, 0), price, nullif(btrim(Variz_Sahm_Be), ''), joined, sh_BDate,
                nullif(btrim(Sh_NCode), ''), nullif(btrim(Sh_Tel), ''), nullif(btrim(Sh_Mobile), ''),
                nullif(btrim(Sh_Add), ''), nullif(btrim(Sh_Desc), ''));
        acc := dbo._DetailAccount(head, 'sahamdaran', code, btrim(Sh_Name), true);
        IF acc IS DISTINCT FROM code THEN
            RAISE EXCEPTION USING ERRCODE = 'QX015';
        END IF;
        IF nullif(btrim(D_G_Code), '') IS NOT NULL THEN
            INSERT INTO dbo.Sahamdaran_Acc (Sh_Code, Acc_Code, P_Code)
            SELECT code, g.Acc_Code, g.P_Code FROM dbo.Guys_Acc g WHERE g.G_Code = btrim(D_G_Code);
        ELSIF nullif(btrim(D_P_Code), '') IS NOT NULL THEN
            INSERT INTO dbo.Sahamdaran_Acc (Sh_Code, Acc_Code, P_Code)
            SELECT code, x.Acc_Code, x.P_Code FROM dbo.Personnel_Acc x WHERE x.Personnel_Code = btrim(D_P_Code);
        END IF;
        PERFORM dbo._ApplyShareMoves(code, Move_Codes, Move_Percents);
        IF price > 0 THEN
            link := dbo._NewLink('SHARE', code::bigint, code, dbo.pdate(joined), btrim(Sh_Name));
            SELECT * INTO p FROM dbo._PostArticles(link, CASE WHEN opening THEN -1 ELSE 0 END, joined, ARRAY[
                ROW(nullif(btrim(Variz_Sahm_Be), ''), 0, price, note, NULL, 'deposit')::dbo.PostLine,
                ROW(code, 1, price, note, NULL, 'shareholder')::dbo.PostLine]);
            IF p.Status IN (-1, -2) THEN
                RAISE EXCEPTION USING ERRCODE = 'QX011';
            ELSIF p.Status <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX015';
            END IF;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX011' THEN RETURN -1;
        WHEN SQLSTATE 'QX015' THEN RETURN -5;
    END;
    RETURN 1;
END $$;

DROP FUNCTION IF EXISTS dbo.Edit_Sahamdar(text, text, smallint, text, text, text, text, text, date, text[], integer[]);

-- Edit_Sahamdar;1: rewrites the shareholder's name, percentage, contact data and birth
-- date, with the share movements of the edit; its capital, deposit account and membership
-- date never change. Status: 1 changed; -1 no such shareholder (another user deleted it).
CREATE OR REPLACE FUNCTION dbo.Edit_Sahamdar(Sh_Code text, Sh_Name text, Sh_Percent smallint, Sh_NCode text DEFAULT NULL,
        Sh_Tel text DEFAULT NULL, Sh_Mobile text DEFAULT NULL, Sh_Add text DEFAULT NULL, Sh_Desc text DEFAULT NULL,
        sh_BDate date DEFAULT NULL, Move_Codes text[] DEFAULT '{}', Move_Percents integer[] DEFAULT '{}')
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(Sh_Code);
BEGIN
    PERFORM dbo.RequireRight('201802');
    PERFORM 1 FROM dbo.SahamDaran s WHERE s.Sh_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    UPDATE dbo.SahamDaran s SET
        Sh_Name = btrim(Sh_Name), Sh_Percent = coalesce(Sh_Percent, 0), Sh_NCode = nullif(btrim(Sh_NCode), ''),
        Sh_Tel = nullif(btrim(Sh_Tel), ''), Sh_Mobile = nullif(btrim(Sh_Mobile), ''), Sh_Add = nullif(btrim(Sh_Add), ''),
        Sh_Desc = nullif(btrim(Sh_Desc), ''), sh_BDate = sh_BDate
    WHERE s.Sh_Code = code;
    PERFORM dbo._ApplyShareMoves(code, Move_Codes, Move_Percents);
    RETURN 1;
END $$;

-- Del_Sahamdar;1: deletes a shareholder with its capital's posting and its own accounts
-- (accounts it shares with a party or a staff member stay theirs). Status: 1 deleted; -1
-- its accounts carry voucher lines besides its capital; -2 its capital lies in a final
-- voucher; -5 it holds shares, there is no such shareholder, or a row of another table
-- refers to it. Nothing is written unless it is 1.
CREATE OR REPLACE FUNCTION dbo.Del_Sahamdar(Sh_Code text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(Sh_Code);
    pct  integer;
    link bigint;
    accs text[];
BEGIN
    PERFORM dbo.RequireRight('201803');
    SELECT s.Sh_Percent INTO pct FROM dbo.SahamDaran s WHERE s.Sh_Code = code FOR UPDATE;
    IF NOT FOUND OR pct > 0 THEN
        RETURN -5;
    END IF;
    link := dbo._ShareLink(code);
    IF EXISTS (SELECT 1 FROM dbo.Sahamdaran_Acc a JOIN dbo.Sanad s ON s.Acc_Code = a.Acc_Code
               WHERE a.Sh_Code = code AND s.Act_Code IS DISTINCT FROM link)
       OR EXISTS (SELECT 1 FROM dbo.Sahamdaran_Acc a JOIN dbo.Sanad2 s ON s.Acc_Code = a.Acc_Code WHERE a.Sh_Code = code) THEN
        RETURN -1;
    END IF;
    BEGIN
        IF link IS NOT NULL THEN
            IF dbo._Unpost(link) <> 1 THEN
                RAISE EXCEPTION USING ERRCODE = 'QX012';
            END IF;
            DELETE FROM dbo.LinkNumber l WHERE l.LinkId = link;
        END IF;
        WITH gone AS (DELETE FROM dbo.Sahamdaran_Acc a WHERE a.Sh_Code = code RETURNING a.Acc_Code)
        SELECT array_agg(gone.Acc_Code) INTO accs FROM gone;
        PERFORM dbo._DropRecordAccounts(accs);
        DELETE FROM dbo.SahamDaran s WHERE s.Sh_Code = code;
    EXCEPTION
        WHEN SQLSTATE 'QX012' THEN RETURN -2;
        WHEN foreign_key_violation THEN RETURN -5;
    END;
    RETURN 1;
END $$;

-- Whether another shareholder than Except_Code has the name (in the Persian comparison form).
CREATE OR REPLACE FUNCTION dbo.ShareholderNameTaken(Name text, Except_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.SahamDaran s
                   WHERE dbo.FarsiFold(s.Sh_Name) = dbo.FarsiFold(ShareholderNameTaken.Name)
                     AND s.Sh_Code <> ShareholderNameTaken.Except_Code)
$$;

-- Whether the opening voucher is marked final (a state not set does not count).
CREATE OR REPLACE FUNCTION dbo.OpeningVoucherMarkedFinal()
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = -1 AND coalesce(h.Fiexd, false))
$$;

-- The shareholders to choose from: code, name, national code and description, by code.
CREATE OR REPLACE FUNCTION dbo.ShareholderChoices()
RETURNS TABLE (Sh_Code varchar, Sh_Name varchar, Sh_NCode varchar, Sh_Desc text)
LANGUAGE sql STABLE AS $$
    SELECT s.Sh_Code, s.Sh_Name, s.Sh_NCode, s.Sh_Desc FROM dbo.SahamDaran s ORDER BY s.Sh_Code
$$;

-- The shareholders but Own, with their share, by code.
CREATE OR REPLACE FUNCTION dbo.OtherShareholders(Own text)
RETURNS TABLE (Sh_Code varchar, Sh_Name varchar, Sh_Percent smallint)
LANGUAGE sql STABLE AS $$
    SELECT s.Sh_Code, s.Sh_Name, s.Sh_Percent FROM dbo.SahamDaran s WHERE s.Sh_Code <> OtherShareholders.Own ORDER BY s.Sh_Code
$$;

-- Every shareholder with the Solar date of joining and the name of the account the
-- capital is paid into, by code.
CREATE OR REPLACE FUNCTION dbo.ShareholderList()
RETURNS TABLE (Sh_Code varchar, Sh_Name varchar, Sh_Percent smallint, Sh_First_Price dbo.money4, Sh_BY_Price dbo.money4,
               Variz_Sahm_Be varchar, Sh_MemberShipDate timestamp, MemberShipFDate text, sh_BDate date, Sh_NCode varchar,
               Sh_Tel varchar, Sh_Mobile varchar, Sh_Add text, Sh_Desc text, Variz_Name text)
LANGUAGE sql STABLE AS $$
    SELECT s.Sh_Code, s.Sh_Name, s.Sh_Percent, s.Sh_First_Price, s.Sh_BY_Price, s.Variz_Sahm_Be, s.Sh_MemberShipDate,
           dbo.pdate(s.Sh_MemberShipDate), s.sh_BDate, s.Sh_NCode, s.Sh_Tel, s.Sh_Mobile, s.Sh_Add, s.Sh_Desc,
           (SELECT ltrim(a.Acc_Name) FROM dbo.Accounting_Code a WHERE a.Acc_Code = s.Variz_Sahm_Be)
    FROM dbo.SahamDaran s ORDER BY s.Sh_Code
$$;

-- The accounts a shareholder's capital may be paid into: accounts of level 2 or below
-- with nothing under them and none allowed, outside the headings of the parties, by code.
CREATE OR REPLACE FUNCTION dbo.CapitalDepositAccounts()
RETURNS TABLE (Acc_Code varchar, Acc_Name text)
LANGUAGE sql STABLE AS $$
    SELECT a.Acc_Code, ltrim(a.Acc_Name) FROM dbo.Accounting_Code a
    WHERE a.Acc_Level >= 2 AND NOT a.Has_Child AND NOT a.Can_Child
      AND a.P_Code NOT IN (SELECT j.J_Code FROM dbo.Jary j WHERE j.E_Code = '101')
    ORDER BY a.Acc_Code
$$;
