-- Fiscal-year database: creating and deleting a member of staff. New_Personnel needs the
-- right 600101, del_personnel 600103; both run as the objects' owner (990_grants.sql). The
-- personnel register and the reactivation write a member's row directly (the columns
-- 990_grants.sql opens), under the right 600102 (the trigger below).
--
-- A member's detail accounts lie under the personnel headings of the posting-account map:
-- the debtors (AutoCode.Acc_Bedeh), the creditors (Acc_Bestan) and the salaries payable
-- (Acc_HoghooghPardakti), one under each heading that is set (dbo._PersonnelHeadings).
-- With a template (a party or a shareholder) the template's account under a heading is
-- the member's too, so that the person's statement reads the same in both places.

-- The personnel headings that are set, each once.
CREATE OR REPLACE FUNCTION dbo._PersonnelHeadings()
RETURNS SETOF text
LANGUAGE sql STABLE
AS $$
    SELECT DISTINCT h FROM (
        SELECT unnest(ARRAY[nullif(btrim(c.Acc_Bedeh), ''), nullif(btrim(c.Acc_Bestan), ''),
                            nullif(btrim(c.Acc_HoghooghPardakti), '')]) AS h
        FROM (SELECT * FROM dbo.AutoCode a ORDER BY a.R_ID LIMIT 1) c) x
    WHERE h IS NOT NULL
$$;

-- The code proposed for a new member: the highest plus one, "100001" for the first.
CREATE OR REPLACE FUNCTION dbo.NextPersonnelCode()
RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT (coalesce(max(p.P_Code::integer), 100000) + 1)::text FROM dbo.Personnel p WHERE p.P_Code ~ '^[0-9]{1,6}$'
$$;

DROP FUNCTION IF EXISTS dbo.New_Personnel(text, text, text, text, text, text, text, text, text, text, dbo.money4, date, date,
                                          timestamp, boolean, boolean, boolean, integer, text, integer, boolean, text, boolean,
                                          numeric, boolean);

-- New_Personnel;1: the member and its detail accounts. Status: 1 created; -1 an account
-- could not be made (a heading that takes no children or has no free code); -2 the name
-- is taken (in the folded form); -3 the code is taken; -8 a heading under which an account
-- is to be made carries voucher lines. A template's account that belongs to another member
-- breaks IX_Personnel_Acc. Nothing is written unless it is 1. A code that is not one to six
-- digits is refused as a wrong argument.
CREATE OR REPLACE FUNCTION dbo.New_Personnel(P_CODE text, D_G_Code text DEFAULT NULL, D_Sh_Code text DEFAULT NULL,
        P_NAME text DEFAULT NULL, P_FNAME text DEFAULT NULL, P_NCode text DEFAULT NULL, P_TEL text DEFAULT NULL,
        P_MOBILe text DEFAULT NULL, P_ADD text DEFAULT NULL, P_TITLE text DEFAULT NULL, P_SalaryRate dbo.money4 DEFAULT 0,
        P_FWDate date DEFAULT NULL, P_BDATE date DEFAULT NULL, P_EDATE timestamp DEFAULT NULL,
        P_S_TAAHOL boolean DEFAULT false, P_S_TIMESHIFT boolean DEFAULT false, P_IsActive boolean DEFAULT true,
        P_LastWorkStatus integer DEFAULT NULL, P_IssueCode text DEFAULT NULL, P_ChildNo integer DEFAULT 0,
        P_Sex boolean DEFAULT false, P_Nation text DEFAULT NULL, P_IsMarketMan boolean DEFAULT false,
        P_MarketManDefValue numeric DEFAULT 0, P_IsMessenger boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code  text := btrim(P_CODE);
    name  text := btrim(P_NAME);
    guy   text := nullif(btrim(D_G_Code), '');
    share text := nullif(btrim(D_Sh_Code), '');
    head  text;
    acc   text;
BEGIN
    PERFORM dbo.RequireRight('600101');
    IF coalesce(code, '') !~ '^[0-9]{1,6}$' THEN
        RAISE EXCEPTION 'a personnel code is one to six digits: %', coalesce(code, 'NULL') USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Personnel p WHERE p.P_Code = code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Personnel p WHERE dbo.FarsiFold(p.P_Name) = dbo.FarsiFold(name)) THEN
        RETURN -2;
    END IF;
    FOR head IN SELECT * FROM dbo._PersonnelHeadings() LOOP
        IF NOT EXISTS (SELECT 1 FROM dbo.Guys_Acc g WHERE guy IS NOT NULL AND g.G_Code = guy AND g.P_Code = head)
           AND NOT EXISTS (SELECT 1 FROM dbo.Sahamdaran_Acc s WHERE share IS NOT NULL AND s.Sh_Code = share AND s.P_Code = head)
           AND dbo._AccountHasLines(head) THEN
            RETURN -8;
        END IF;
    END LOOP;
    BEGIN
        INSERT INTO dbo.Personnel (P_Code, P_Name, P_FName, P_NCode, P_Tel, P_Mobile, P_Add, P_Title, P_SalaryRate, P_BDate,
                                   P_EDate, P_FWDate, P_S_Taahol, P_S_TimeShift, P_IsActice, P_LastWorkStatus, P_IssueCode,
                                   P_ChildNo, P_Sex, P_Nation, P_IsMarketMan, P_MarketManDefValue, P_IsMessenger)
        VALUES (code, name, nullif(btrim(P_FNAME), ''), nullif(btrim(P_NCode), ''), nullif(btrim(P_TEL), ''),
                nullif(btrim(P_MOBILe), ''), nullif(btrim(P_ADD), ''), nullif(btrim(P_TITLE), ''),
                coalesce(P_SalaryRate, 0), P_BDATE, coalesce(P_EDATE, localtimestamp(0)::date), P_FWDate,
                coalesce(P_S_TAAHOL, false), coalesce(P_S_TIMESHIFT, false), coalesce(P_IsActive, true), P_LastWorkStatus,
                nullif(btrim(P_IssueCode), ''), coalesce(P_ChildNo, 0), coalesce(P_Sex, false), nullif(btrim(P_Nation), ''),
                coalesce(P_IsMarketMan, false),
                CASE WHEN coalesce(P_IsMarketMan, false) THEN coalesce(P_MarketManDefValue, 0) ELSE 0 END,
                coalesce(P_IsMessenger, false));
        FOR head IN SELECT * FROM dbo._PersonnelHeadings() LOOP
            acc := coalesce((SELECT g.Acc_Code FROM dbo.Guys_Acc g WHERE guy IS NOT NULL AND g.G_Code = guy AND g.P_Code = head
                             ORDER BY g.Acc_Code LIMIT 1),
                            (SELECT s.Acc_Code FROM dbo.Sahamdaran_Acc s
                             WHERE share IS NOT NULL AND s.Sh_Code = share AND s.P_Code = head ORDER BY s.Acc_Code LIMIT 1));
            IF acc IS NOT NULL THEN
                INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES (code, head, acc);
            ELSIF dbo._DetailAccount(head, 'personnel', code, name, true) IS NULL THEN
                RAISE EXCEPTION USING ERRCODE = 'QX011';
            END IF;
        END LOOP;
    EXCEPTION
        WHEN SQLSTATE 'QX011' THEN RETURN -1;
    END;
    RETURN 1;
END $$;

-- del_personnel;1: deletes a member with its own detail accounts (accounts it shares with a
-- party or a shareholder stay theirs). Status: 1 deleted; 0 no such member; -1 its accounts
-- carry voucher lines; -2 salary lines were recorded for it; -4 a party names it or shares
-- its accounts; -6 it manages the visitors of a region. The refusals -3 (an agreement), -5
-- (a warehouse keeper), -7 (a visitor) and -8 (a courier) come with the tables of those
-- records, which this database does not keep yet (TODO: add each check with its table).
-- Nothing is written unless it is 1.
CREATE OR REPLACE FUNCTION dbo.del_personnel(P_CODE text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(P_CODE);
    accs text[];
BEGIN
    PERFORM dbo.RequireRight('600103');
    PERFORM 1 FROM dbo.Personnel p WHERE p.P_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Personnel_Acc a JOIN dbo.Sanad s ON s.Acc_Code = a.Acc_Code WHERE a.Personnel_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.Personnel_Acc a JOIN dbo.Sanad2 s ON s.Acc_Code = a.Acc_Code WHERE a.Personnel_Code = code) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.P_Detail d WHERE d.P_Code = code) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.PersonelCode = code)
       OR EXISTS (SELECT 1 FROM dbo.Personnel_Acc a JOIN dbo.Guys_Acc g ON g.Acc_Code = a.Acc_Code WHERE a.Personnel_Code = code) THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guy_Region r WHERE r.GR_ManageOfVisit::text = code) THEN
        RETURN -6;
    END IF;
    WITH gone AS (DELETE FROM dbo.Personnel_Acc a WHERE a.Personnel_Code = code RETURNING a.Acc_Code)
    SELECT array_agg(gone.Acc_Code) INTO accs FROM gone;
    PERFORM dbo._DropRecordAccounts(accs);
    DELETE FROM dbo.Personnel p WHERE p.P_Code = code;
    RETURN 1;
END $$;

-- A direct change of a member's row (the register's edit, the reactivation) needs the
-- right to change personnel; the objects' owner (the procedures) passes.
CREATE OR REPLACE TRIGGER TS_Personnel_Edit
    BEFORE UPDATE ON dbo.Personnel
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('600102');

-- The personnel as a user's session may read them: every column, the base salary only for
-- a session whose group holds a right that reads pay (recording, paying, settling or
-- deleting salaries, their detail report); NULL for any other. The table's own salary
-- column is read by no user (990_grants.sql).
CREATE OR REPLACE FUNCTION dbo.ReadsPay()
RETURNS boolean
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT dbo.SessionReads(ARRAY['600201', '600204', '600205', '600206', '600302'])
$$;

CREATE OR REPLACE VIEW dbo.V_Personnel AS
    SELECT (jsonb_populate_record(NULL::dbo.Personnel,
                                  to_jsonb(p) || jsonb_build_object('p_salaryrate', CASE WHEN dbo.ReadsPay() THEN p.P_SalaryRate END))).*
    FROM dbo.Personnel p;
