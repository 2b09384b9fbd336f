-- Fiscal-year database: the group editor's writes. A group's row and its rights are
-- written by one call, so they are stored together or not at all. Each requires the
-- users-settings right of the calling user (dbo.RequireRight('GW_SeeUserOption')).
--
-- Group names: a new group's trimmed name may not be another group's trimmed name (compared
-- in the comparison form of Persian text, dbo.FarsiFold); a
-- change may give a group another group's name (the editor accepts it). New_Group locks
-- the table against other writers while it checks and inserts, so two creations of one
-- name cannot both pass the check.

-- Creates a group with its rights (AC_Codes: the codes joined by ",", stored with their
-- ancestors by Set_Group_Access). Results: 1 created; -1 the code is used; -2 the name is
-- used; -10 other failure (no code, no name, a code that is not a number).
CREATE OR REPLACE FUNCTION dbo.New_Group(GW_Code text, GW_Name text, GW_Note text DEFAULT NULL,
                                         GW_STARTTIME text DEFAULT '00:00:00', GW_ENDTIME text DEFAULT '23:59:59',
                                         GW_STARTDATE timestamp DEFAULT NULL, GW_ENDDATE timestamp DEFAULT NULL,
                                         GW_SeeAccReport boolean DEFAULT false, GW_SeeOptionMenu boolean DEFAULT false,
                                         GW_CanExporteport boolean DEFAULT false, GW_SeeExportData boolean DEFAULT false,
                                         GW_SeeChangeYear boolean DEFAULT false, GW_SeeUserOption boolean DEFAULT false,
                                         GW_CanChangeTarafFactor boolean DEFAULT false,
                                         GW_CanEditDefalutPriceFo boolean DEFAULT false,
                                         GW_SortFactor boolean DEFAULT false, AC_Codes text DEFAULT '')
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(New_Group.GW_Code, ''));
    gname text := btrim(coalesce(New_Group.GW_Name, ''));
BEGIN
    PERFORM dbo.RequireRight('GW_SeeUserOption');
    IF code !~ '^[0-9]{1,10}$' OR gname = '' THEN
        RETURN -10;
    END IF;
    LOCK TABLE dbo.GroupWorks IN SHARE ROW EXCLUSIVE MODE;
    IF EXISTS (SELECT 1 FROM dbo.GroupWorks g WHERE dbo.FarsiFold(btrim(g.GW_Name)) = dbo.FarsiFold(gname)) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.GroupWorks g WHERE g.GW_Code = code) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.GroupWorks (GW_Code, GW_Name, GW_Note, GW_STARTTIME, GW_ENDTIME, GW_STARTDATE, GW_ENDDATE,
                                GW_SeeAccReport, GW_SeeOptionMenu, GW_CanExporteport, GW_SeeExportData,
                                GW_SeeChangeYear, GW_SeeUserOption, GW_CanChangeTarafFactor,
                                GW_CanEditDefalutPriceFo, GW_SortFactor)
    VALUES (code, left(gname, 50), nullif(btrim(coalesce(New_Group.GW_Note, '')), ''),
            coalesce(btrim(New_Group.GW_STARTTIME), '00:00:00'), coalesce(btrim(New_Group.GW_ENDTIME), '23:59:59'),
            New_Group.GW_STARTDATE, New_Group.GW_ENDDATE,
            coalesce(New_Group.GW_SeeAccReport, false), coalesce(New_Group.GW_SeeOptionMenu, false),
            coalesce(New_Group.GW_CanExporteport, false), coalesce(New_Group.GW_SeeExportData, false),
            coalesce(New_Group.GW_SeeChangeYear, false), coalesce(New_Group.GW_SeeUserOption, false),
            coalesce(New_Group.GW_CanChangeTarafFactor, false), coalesce(New_Group.GW_CanEditDefalutPriceFo, false),
            coalesce(New_Group.GW_SortFactor, false));
    PERFORM dbo.Set_Group_Access(code, coalesce(New_Group.AC_Codes, ''));
    RETURN 1;
END $$;

-- Changes a group and replaces its rights as a whole. The managers' group "70000" is not
-- changed here. Results: 1 changed; -1 no such group; -3 the managers' group; -10 other
-- failure (no name).
CREATE OR REPLACE FUNCTION dbo.Edit_Group(GW_Code text, GW_Name text, GW_Note text DEFAULT NULL,
                                          GW_STARTTIME text DEFAULT '00:00:00', GW_ENDTIME text DEFAULT '23:59:59',
                                          GW_STARTDATE timestamp DEFAULT NULL, GW_ENDDATE timestamp DEFAULT NULL,
                                          GW_SeeAccReport boolean DEFAULT false, GW_SeeOptionMenu boolean DEFAULT false,
                                          GW_CanExporteport boolean DEFAULT false, GW_SeeExportData boolean DEFAULT false,
                                          GW_SeeChangeYear boolean DEFAULT false, GW_SeeUserOption boolean DEFAULT false,
                                          GW_CanChangeTarafFactor boolean DEFAULT false,
                                          GW_CanEditDefalutPriceFo boolean DEFAULT false,
                                          GW_SortFactor boolean DEFAULT false, AC_Codes text DEFAULT '')
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(Edit_Group.GW_Code, ''));
    gname text := btrim(coalesce(Edit_Group.GW_Name, ''));
BEGIN
    PERFORM dbo.RequireRight('GW_SeeUserOption');
    IF code = '70000' THEN
        RETURN -3;
    END IF;
    IF gname = '' THEN
        RETURN -10;
    END IF;
    UPDATE dbo.GroupWorks g
    SET GW_Name = left(gname, 50),
        GW_Note = nullif(btrim(coalesce(Edit_Group.GW_Note, '')), ''),
        GW_STARTTIME = coalesce(btrim(Edit_Group.GW_STARTTIME), '00:00:00'),
        GW_ENDTIME = coalesce(btrim(Edit_Group.GW_ENDTIME), '23:59:59'),
        GW_STARTDATE = Edit_Group.GW_STARTDATE,
        GW_ENDDATE = Edit_Group.GW_ENDDATE,
        GW_SeeAccReport = coalesce(Edit_Group.GW_SeeAccReport, false),
        GW_SeeOptionMenu = coalesce(Edit_Group.GW_SeeOptionMenu, false),
        GW_CanExporteport = coalesce(Edit_Group.GW_CanExporteport, false),
        GW_SeeExportData = coalesce(Edit_Group.GW_SeeExportData, false),
        GW_SeeChangeYear = coalesce(Edit_Group.GW_SeeChangeYear, false),
        GW_SeeUserOption = coalesce(Edit_Group.GW_SeeUserOption, false),
        GW_CanChangeTarafFactor = coalesce(Edit_Group.GW_CanChangeTarafFactor, false),
        GW_CanEditDefalutPriceFo = coalesce(Edit_Group.GW_CanEditDefalutPriceFo, false),
        GW_SortFactor = coalesce(Edit_Group.GW_SortFactor, false)
    WHERE g.GW_Code = code;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    PERFORM dbo.Set_Group_Access(code, coalesce(Edit_Group.AC_Codes, ''));
    RETURN 1;
END $$;
