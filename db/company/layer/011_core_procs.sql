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

-- The temporary documents left over from earlier sessions, cleared when the company data
-- module connects and nobody else works on the database: invoice headers of days before
-- Today, every temporary money, cheque, goods, service and commission row, and receipt
-- headers older than three days. One call, one transaction. Only a user of this company
-- (or the superuser) may clear them.
CREATE OR REPLACE FUNCTION dbo.QX_ClearTemporaryDocuments(Today date)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF dbo.QX_SessionUserCode() IS NULL AND NOT (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user) THEN
        RAISE EXCEPTION 'only a user of this company clears its temporary documents' USING ERRCODE = 'insufficient_privilege';
    END IF;
    DELETE FROM dbo.TmpHFactor WHERE Tarikh_faktor < Today;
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
    DELETE FROM dbo.ReceiptHeader WHERE Receipt_time::date - current_date < -3;
END $$;
