-- Fiscal-year database: the posting-account map (AutoCode, AutoHesab: which heading or
-- leaf account plays each role of the automatic postings) and the headings under which the
-- records of an entity get their detail accounts (Entity, Jary). What the accounting
-- settings offer and write.
--
--   heading  a chart row of level 2 or deeper that may have children (Can_Child);
--   account  a leaf of level 3 or deeper (postable) that has and may have no children,
--            whose parent is none of the nine invoice headings that are set: the goods
--            items' own accounts under those headings are never offered.
--
-- Only the two built-in users "5000" and "4999" change the map and the registrations:
-- every writer below asks dbo._RequireMapUser first.

-- Refuses, as dbo.RequireRight does, unless the session's user is one of the two built-in
-- users (in the managers' group); the cluster's superuser passes.
CREATE OR REPLACE FUNCTION dbo._RequireMapUser()
RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('IsAdminGroup');
    IF NOT (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user)
       AND coalesce(dbo.QX_SessionUserCode(), '') NOT IN ('5000', '4999') THEN
        RAISE EXCEPTION USING
            ERRCODE = 'insufficient_privilege',
            MESSAGE = E'کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد',
            DETAIL = 'Only the built-in users change the posting-account map.';
    END IF;
END $$;

-- The headings a heading column may take: every heading, or (Entity given) only those
-- registered for the entity. Names without their indentation.
CREATE OR REPLACE FUNCTION dbo.MapHeadings(Entity integer DEFAULT NULL)
RETURNS TABLE (Acc_Code varchar, Acc_Name text)
LANGUAGE sql STABLE
AS $$
    SELECT a.Acc_Code, btrim(a.Acc_Name)
    FROM dbo.Accounting_Code a
    WHERE a.Acc_Level >= 2 AND a.Can_Child
      AND (MapHeadings.Entity IS NULL
           OR EXISTS (SELECT 1 FROM dbo.Jary j WHERE j.E_Code = MapHeadings.Entity AND j.J_Code = a.Acc_Code))
    ORDER BY a.Acc_Code
$$;

-- The nine invoice headings that are set (their children are the goods items' accounts).
CREATE OR REPLACE VIEW dbo.V_InvoiceHeadings AS
SELECT h.Acc_Code
FROM dbo.AutoCode c
CROSS JOIN LATERAL (VALUES (c.Acc_KH), (c.Acc_FO), (c.Acc_BKH), (c.Acc_BFO), (c.Acc_Mojodi_begin_year),
                           (c.Acc_FO_Takhfif), (c.Acc_KH_Tkhafif), (c.Acc_KH_Hazine), (c.Acc_FO_Hazine)) h (Acc_Code)
WHERE nullif(btrim(h.Acc_Code), '') IS NOT NULL;

-- The accounts a leaf column may take.
CREATE OR REPLACE VIEW dbo.V_MapAccounts AS
SELECT a.Acc_Code, btrim(a.Acc_Name) AS Acc_Name
FROM dbo.Accounting_Code a
WHERE a.Acc_Level >= 3 AND NOT a.Has_Child AND NOT a.Can_Child
  AND NOT EXISTS (SELECT 1 FROM dbo.V_InvoiceHeadings h WHERE h.Acc_Code = a.P_Code);

-- The headings that may be registered for an entity: general and subsidiary accounts that
-- may have children, not registered for it yet, with no voucher line.
CREATE OR REPLACE FUNCTION dbo.EntityCandidates(Entity integer)
RETURNS TABLE (Acc_Code varchar, AccName text, Acc_Level smallint)
LANGUAGE sql STABLE
AS $$
    SELECT a.Acc_Code, btrim(a.Acc_Name), a.Acc_Level
    FROM dbo.Accounting_Code a
    WHERE a.Acc_Level IN (2, 3) AND a.Can_Child
      AND NOT EXISTS (SELECT 1 FROM dbo.Jary j WHERE j.E_Code = EntityCandidates.Entity AND j.J_Code = a.Acc_Code)
      AND NOT EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Acc_Code = a.Acc_Code)
    ORDER BY a.Acc_Code
$$;

-- The headings registered for an entity.
CREATE OR REPLACE FUNCTION dbo.EntityHeadings(Entity integer)
RETURNS TABLE (E_Code integer, J_Code varchar, JaryName text, J_ReadOnly boolean)
LANGUAGE sql STABLE
AS $$
    SELECT j.E_Code, j.J_Code, btrim(a.Acc_Name), j.J_ReadOnly
    FROM dbo.Jary j JOIN dbo.Accounting_Code a ON a.Acc_Code = j.J_Code
    WHERE j.E_Code = EntityHeadings.Entity
    ORDER BY j.J_Code
$$;

-- Writes columns of one of the map's two rows: the columns named in Cols take the codes
-- in Codes, both lists joined by commas (account codes are digits), an empty code NULL.
-- Only the account columns of the table (not R_ID); a code no account has breaks the
-- column's foreign key. The account set as Acc_KMafghod_Hazineh is given no fixed nature
-- (Status '2'). 1 written; 0 the row is missing.
CREATE OR REPLACE FUNCTION dbo.Set_PostingAccounts(Tbl text, Cols text, Codes text)
RETURNS integer
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    t text := lower(btrim(Tbl));
    c text[] := regexp_split_to_array(lower(coalesce(Cols, '')), ',');
    v text[] := regexp_split_to_array(coalesce(Codes, ''), ',');
    sets text;
    n integer;
BEGIN
    PERFORM dbo._RequireMapUser();
    IF t NOT IN ('autocode', 'autohesab') OR array_length(c, 1) <> array_length(v, 1) THEN
        RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value',
            MESSAGE = 'Set_PostingAccounts: a table of the map, and as many codes as columns';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(c) x (name)
               WHERE btrim(x.name) = 'r_id'
                  OR NOT EXISTS (SELECT 1 FROM information_schema.columns i
                                 WHERE i.table_schema = 'dbo' AND i.table_name = t AND i.column_name = btrim(x.name))) THEN
        RAISE EXCEPTION USING ERRCODE = 'undefined_column', MESSAGE = 'Set_PostingAccounts: a column the map does not have';
    END IF;
    SELECT string_agg(format('%I = nullif(btrim($1[%s]), '''')', btrim(x.name), x.i), ', ')
    INTO sets
    FROM unnest(c) WITH ORDINALITY x (name, i);
    EXECUTE format('UPDATE dbo.%I SET %s WHERE R_ID = 1', t, sets) USING v;
    GET DIAGNOSTICS n = ROW_COUNT;
    -- The stock take's shortages and surpluses both post to the shortage expense account,
    -- which nets them: the account chosen for it takes no fixed nature.
    IF t = 'autohesab' AND 'acc_kmafghod_hazineh' = ANY (ARRAY(SELECT btrim(x) FROM unnest(c) x)) THEN
        UPDATE dbo.Accounting_Code a SET Status = '2'
        WHERE a.Acc_Code = (SELECT btrim(m.Acc_KMafghod_Hazineh) FROM dbo.AutoHesab m WHERE m.R_ID = 1)
          AND a.Status IS DISTINCT FROM '2';
    END IF;
    RETURN n;
END $$;

-- Registers a heading for an entity. 1 registered; -1 the account is no candidate (not a
-- general or subsidiary account that may have children, or it has voucher lines); a
-- registration already there breaks PK_Jary.
CREATE OR REPLACE FUNCTION dbo.New_Jary(E_Code integer, J_Code text)
RETURNS integer
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._RequireMapUser();
    PERFORM 1 FROM dbo.Accounting_Code a
    WHERE a.Acc_Code = btrim(New_Jary.J_Code) AND a.Acc_Level IN (2, 3) AND a.Can_Child;
    IF NOT FOUND OR EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Acc_Code = btrim(New_Jary.J_Code)) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Jary (E_Code, J_Code) VALUES (New_Jary.E_Code, btrim(New_Jary.J_Code));
    RETURN 1;
END $$;

-- Removes a registration. 1 removed; -1 it is one the system needs (J_ReadOnly); 0 none.
CREATE OR REPLACE FUNCTION dbo.Del_Jary(E_Code integer, J_Code text)
RETURNS integer
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    ro boolean;
BEGIN
    PERFORM dbo._RequireMapUser();
    SELECT j.J_ReadOnly INTO ro FROM dbo.Jary j
    WHERE j.E_Code = Del_Jary.E_Code AND j.J_Code = btrim(Del_Jary.J_Code)
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    ELSIF ro THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.Jary j WHERE j.E_Code = Del_Jary.E_Code AND j.J_Code = btrim(Del_Jary.J_Code);
    RETURN 1;
END $$;

-- The one counter-account of every opening item of the first year (stock, cash box, bank,
-- party, cheque, an asset already owned) in the opening voucher: the opening capital
-- AutoHesab.AccCode_Sarmayeh while the company has at most one shareholder, else the
-- opening balance AutoCode.TarazeEftetahi, which the accountant then moves to the
-- shareholders' accounts. Acc is NULL when the chosen account is not set or takes no
-- articles; Several tells which of the two was chosen (each caller's own code for it).
CREATE OR REPLACE FUNCTION dbo._OpeningCounterAccount(OUT Acc text, OUT Several boolean)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    Several := (SELECT count(*) FROM dbo.SahamDaran) > 1;
    IF Several THEN
        SELECT nullif(btrim(c.TarazeEftetahi), '') INTO Acc FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1;
    ELSE
        SELECT nullif(btrim(h.AccCode_Sarmayeh), '') INTO Acc FROM dbo.AutoHesab h ORDER BY h.R_ID LIMIT 1;
    END IF;
    IF Acc IS NOT NULL AND NOT dbo._IsPostable(Acc) THEN
        Acc := NULL;
    END IF;
END $$;

-- The link of a record's opening balance in the opening voucher (DocKind OPEN_PARTY,
-- OPEN_CASH, OPEN_BANK; DocId the record's code, digits only), NULL when it has none.
CREATE OR REPLACE FUNCTION dbo._OpeningLink(DocKind text, Code text)
RETURNS bigint
LANGUAGE sql STABLE
AS $$
    SELECT l.LinkId FROM dbo.LinkNumber l
    WHERE l.DocKind = upper(btrim(_OpeningLink.DocKind)) AND Code ~ '^[0-9]{1,18}$' AND l.DocId = Code::bigint
$$;

-- Posts a record's opening balance into the opening voucher (made when missing) under the
-- record's own link (DocKind, the code; made when missing), after taking off what the link
-- posted before: Amount on the record's account Acc (Creditor false: Dr Acc / Cr the
-- opening counter-account, dbo._OpeningCounterAccount; true: the reverse). An amount of 0
-- leaves the link without articles. Status: 1 posted (or nothing to post); -1 the opening
-- voucher is final (also when the articles to take off lie in a final voucher); -2 the
-- counter-account is not set; -3 an account takes no articles. Nothing is changed unless
-- it is 1.
CREATE OR REPLACE FUNCTION dbo._PostOpening(DocKind text, Code text, Name text, Acc text, Amount dbo.money4,
                                            Creditor boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    counter text;
    link    bigint := dbo._OpeningLink(DocKind, Code);
    p       record;
    side    integer := CASE WHEN coalesce(Creditor, false) THEN 1 ELSE 0 END;
    note    text := 'مانده افتتاحیه ' || Name;
BEGIN
    IF coalesce(Amount, 0) > 0 THEN
        counter := (SELECT x.Acc FROM dbo._OpeningCounterAccount() x);
        IF counter IS NULL THEN
            RETURN -2;
        END IF;
        -- A missing opening voucher is made by the posting (dbo._ResolveVoucher); a final one refuses.
        IF EXISTS (SELECT 1 FROM dbo.HeadS s WHERE s.A_Num = -1 AND coalesce(s.Fiexd, true)) THEN
            RETURN -1;
        END IF;
        IF Acc IS NULL THEN
            RETURN -3;
        END IF;
    END IF;
    IF link IS NOT NULL AND dbo._Unpost(link) = -2 THEN
        RETURN -1;
    END IF;
    IF coalesce(Amount, 0) <= 0 THEN
        RETURN 1;
    END IF;
    IF link IS NULL THEN
        link := dbo._NewLink(DocKind, Code::bigint, Code, NULL, Name);
    END IF;
    SELECT * INTO p FROM dbo._PostArticles(link, -1, NULL, ARRAY[
        ROW(Acc, side, Amount, note, NULL, 'record')::dbo.PostLine,
        ROW(counter, 1 - side, Amount, note, NULL, 'capital')::dbo.PostLine]);
    IF p.Status = 1 THEN
        RETURN 1;
    END IF;
    RETURN CASE WHEN p.Status IN (-1, -2) THEN -1 ELSE -3 END;
END $$;
