-- Fiscal-year database: the hold on temporary documents. A temporary invoice (TmpHFactor,
-- kind 0) or money document (TmpHVajh, kind 1) carries the server process of the session
-- whose window holds it (TmpH_Session, Vajh_Session: set when the row is made, by the
-- column's default, and when a window takes the document up; cleared when a window keeps
-- it for later). A document is held while that process is a live session of this
-- database; the unfinished-documents chooser lists, takes up and deletes only documents
-- nobody holds, so that one window never takes or deletes what another is typing.

-- Whether a mark names a live session of this database (the server shows every session's
-- process to the owner).
CREATE OR REPLACE FUNCTION dbo.TmpDocHeld(Session integer)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT TmpDocHeld.Session IS NOT NULL
       AND EXISTS (SELECT 1 FROM pg_stat_activity a
                   WHERE a.pid = TmpDocHeld.Session AND a.datname = current_database())
$$;

-- The right to take up or delete a temporary document of the kind: one of the rights its
-- screens' own writes of the table need (the table's kind in the grants), or an active
-- user where the table names none.
CREATE OR REPLACE FUNCTION dbo._TmpDocRequireRight(DocKind integer)
RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    rights text[];
BEGIN
    IF DocKind NOT IN (0, 1) THEN
        RAISE EXCEPTION 'unknown kind of temporary document: %', DocKind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT k.Rights INTO rights FROM dbo.QX_TableKind k
    WHERE k.Tbl = CASE DocKind WHEN 0 THEN 'dbo.tmphfactor' ELSE 'dbo.tmphvajh' END;
    IF cardinality(rights) > 0 THEN
        PERFORM dbo.RequireAnyRight(rights);
    ELSE
        PERFORM dbo.RequireActiveUser();
    END IF;
END $$;

-- Takes the document up for the calling session: 1; -1 another live session holds it;
-- -2 it is gone.
CREATE OR REPLACE FUNCTION dbo.TmpDoc_TakeUp(DocKind integer, DocId integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    me integer := pg_backend_pid();
BEGIN
    PERFORM dbo._TmpDocRequireRight(DocKind);
    IF DocKind = 0 THEN
        UPDATE dbo.TmpHFactor h SET TmpH_Session = me
        WHERE h.Id = DocId AND (h.TmpH_Session IS NOT DISTINCT FROM me OR NOT dbo.TmpDocHeld(h.TmpH_Session));
        IF FOUND THEN RETURN 1; END IF;
        RETURN CASE WHEN EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = DocId) THEN -1 ELSE -2 END;
    END IF;
    UPDATE dbo.TmpHVajh h SET Vajh_Session = me
    WHERE h.Id_Vajh = DocId AND (h.Vajh_Session IS NOT DISTINCT FROM me OR NOT dbo.TmpDocHeld(h.Vajh_Session));
    IF FOUND THEN RETURN 1; END IF;
    RETURN CASE WHEN EXISTS (SELECT 1 FROM dbo.TmpHVajh h WHERE h.Id_Vajh = DocId) THEN -1 ELSE -2 END;
END $$;

-- Clears the calling session's mark on a document its window keeps for later (the
-- automatic lock): 1, or 0 when the session did not hold it. Only the session's own mark
-- goes, so an active user suffices.
CREATE OR REPLACE FUNCTION dbo.TmpDoc_Release(DocKind integer, DocId integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireActiveUser();
    IF DocKind = 0 THEN
        UPDATE dbo.TmpHFactor h SET TmpH_Session = NULL WHERE h.Id = DocId AND h.TmpH_Session = pg_backend_pid();
    ELSIF DocKind = 1 THEN
        UPDATE dbo.TmpHVajh h SET Vajh_Session = NULL WHERE h.Id_Vajh = DocId AND h.Vajh_Session = pg_backend_pid();
    ELSE
        RAISE EXCEPTION 'unknown kind of temporary document: %', DocKind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;

-- Deletes a document nobody holds, with its lines and every row under it (they go with
-- their header): 1; -1 a live session holds it; -2 it is gone.
CREATE OR REPLACE FUNCTION dbo.TmpDoc_Delete(DocKind integer, DocId integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo._TmpDocRequireRight(DocKind);
    IF DocKind = 0 THEN
        DELETE FROM dbo.TmpHFactor h WHERE h.Id = DocId AND NOT dbo.TmpDocHeld(h.TmpH_Session);
        IF FOUND THEN RETURN 1; END IF;
        RETURN CASE WHEN EXISTS (SELECT 1 FROM dbo.TmpHFactor h WHERE h.Id = DocId) THEN -1 ELSE -2 END;
    END IF;
    DELETE FROM dbo.TmpHVajh h WHERE h.Id_Vajh = DocId AND NOT dbo.TmpDocHeld(h.Vajh_Session);
    IF FOUND THEN RETURN 1; END IF;
    RETURN CASE WHEN EXISTS (SELECT 1 FROM dbo.TmpHVajh h WHERE h.Id_Vajh = DocId) THEN -1 ELSE -2 END;
END $$;
