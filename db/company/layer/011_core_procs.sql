-- Fiscal-year database: procedures of the company data module.

-- The number of client sessions connected to a database (the company data module clears
-- the temporary documents only when it is alone on its database). The server shows a user
-- no kind of another role's session: a session of a role counts too (the server's own
-- workers have none).
CREATE OR REPLACE FUNCTION dbo.usp_DBConnectedUserCount(dbname text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer
    FROM pg_stat_activity a
    WHERE a.datname = lower(btrim(usp_DBConnectedUserCount.dbname))
      AND (a.backend_type = 'client backend' OR (a.backend_type IS NULL AND a.usesysid IS NOT NULL))
$$;

-- The temporary documents left over from earlier sessions, cleared by the start-up of the
-- company data module: invoice headers of days before today (the server's day), every
-- temporary money, cheque, goods, service and commission row, and receipt headers older
-- than three days. One call, one transaction. Only an active user of this company (or the
-- superuser) may clear them, and nothing is cleared while another user's login has a
-- session on the database (its open documents stay).
DROP FUNCTION IF EXISTS dbo.QX_ClearTemporaryDocuments(date);
CREATE OR REPLACE FUNCTION dbo.QX_ClearTemporaryDocuments()
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    today date := current_date;
BEGIN
    PERFORM dbo.RequireActiveUser();
    IF EXISTS (SELECT 1 FROM pg_stat_activity a
               WHERE a.datname = current_database() AND a.pid <> pg_backend_pid()
                 AND a.usename ~ ('^qxu_' || dbo.QX_CompanyKeyOf(current_database()) || '_[0-9]{1,10}$')) THEN
        RETURN;
    END IF;
    DELETE FROM dbo.TmpHFactor WHERE Tarikh_faktor < today;
    DELETE FROM dbo.TmpFo_Vajh;
    DELETE FROM dbo.TmpHVajh;
    DELETE FROM dbo.TmpDVajh;
    DELETE FROM dbo.TmpDCsc;
    TRUNCATE dbo.TmpDInFlow;
    DELETE FROM dbo.TmpHCsc;
    DELETE FROM dbo.TmpD_VB;
    DELETE FROM dbo.TmpH_VB;
    DELETE FROM dbo.TmpD_FS;
    DELETE FROM dbo.TmpH_FS;
    DELETE FROM dbo.TmpD_Porsant;
    DELETE FROM dbo.TmpFKarmozd;
    DELETE FROM dbo.TmpFSKarmozd;
    DELETE FROM dbo.TmpH_Porsant;
    DELETE FROM dbo.ReceiptHeader WHERE Receipt_time::date - today < -3;
END $$;

-- Ends the sessions of this company's users' logins on this database: all of them (but the
-- caller's own) when SelectedSpId is null, otherwise that one session. Returns 1. The
-- managers' right (the database maintenance is theirs); the sessions are ended by
-- qx_security's dbo.QX_EndSessions.
CREATE OR REPLACE FUNCTION dbo.usp_KillUsers(SelectedSpId integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('IsAdminGroup');
    PERFORM dbo.QX_EndSessions(usp_KillUsers.SelectedSpId);
    RETURN 1;
END $$;

-- The stored form of a record's code (goods and their bar, user and technical codes,
-- warehouses, accounts, parties): trimmed, and Persian (۰-۹) and Arabic-Indic (٠-٩) digits
-- written as Latin digits, as dbo.FarsiFold writes them. The procedures that create
-- records store this form and those that find or change one by its code look it up in this
-- form, so that '۱۰۰۱' and '1001' are one code. Letters stay as typed.
CREATE OR REPLACE FUNCTION dbo.CodeForm(code text)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT btrim(translate(code,
        E'\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9',
        '01234567890123456789'))
$$;

-- The highest number a document series takes (the documents' number columns are
-- integers): the issue procedures refuse a number beyond it with the number's own code.
CREATE OR REPLACE FUNCTION dbo._NumberBound()
RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT 2147483647::bigint $$;

-- Whether a document may not be dated D in this year's database: a NULL date, a day the
-- calendar does not write, or one outside the fiscal year's bounds (Options.Year_BeginDate
-- to Year_LastDate, written when the program first connects; while they are not known,
-- every day the calendar writes is in the year). Every issue, correction and posting
-- procedure asks it of its document's date and refuses with its own code; the posting
-- layer and the stock writer refuse such a date whatever called them.
CREATE OR REPLACE FUNCTION dbo._DocDateRefused(D timestamp)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    b date;
    e date;
BEGIN
    IF D IS NULL OR NOT isfinite(D) OR NOT dbo.SolarInRange(D::date) THEN
        RETURN true;
    END IF;
    SELECT o.Year_BeginDate, o.Year_LastDate INTO b, e FROM dbo.Options o ORDER BY o.rowID LIMIT 1;
    RETURN D::date < coalesce(b, D::date) OR D::date > coalesce(e, D::date);
END $$;

-- The posting layer's and the stock writer's refusal of a date dbo._DocDateRefused refuses
-- (a procedure that asks first never reaches it).
CREATE OR REPLACE FUNCTION dbo._RefuseDocDate(D timestamp)
RETURNS void
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    IF dbo._DocDateRefused(D) THEN
        RAISE EXCEPTION 'the document''s date % lies outside the fiscal year', coalesce(D::text, 'NULL')
            USING ERRCODE = 'datetime_field_overflow';
    END IF;
END $$;
