-- QX_MDB: the installation's business kind (Options.BusinessKind), which every workstation
-- reads at start-up. Set only by the superuser on the server computer (the upgrade, the
-- building of QX_MDB, the server settings dialog there; db::SetBusinessKind), which then
-- copies it into every company and year database (db::KeepBusinessKind). No user's or
-- installation login's session may call it (990_grants.sql).
CREATE OR REPLACE FUNCTION dbo.QX_SetBusinessKind(Kind integer)
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF QX_SetBusinessKind.Kind IS NULL OR QX_SetBusinessKind.Kind NOT BETWEEN 0 AND 12 THEN
        RAISE EXCEPTION 'A business kind is 0 to 12, not %', QX_SetBusinessKind.Kind USING ERRCODE = 'check_violation';
    END IF;
    UPDATE dbo.Options SET BusinessKind = QX_SetBusinessKind.Kind;
END $$;
