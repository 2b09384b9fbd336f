-- Fiscal-year database: the secondary codes of goods and the goods' web-site fields.
--
-- Rights (dbo.RequireRight): a secondary code is a change of the goods item (211402); the
-- web-site fields 211413.

-- Add_KalaOCode: a secondary code for a goods item, kept apart from every code of every
-- goods item. Status: 1 added; the text (trimmed) is already -1 a goods code, -2 a
-- technical code, -3 a user code, -4 a barcode, -5 a secondary code (of any goods item);
-- -10 not added (no such goods item, an empty code or one longer than 30 characters).
CREATE OR REPLACE FUNCTION dbo.Add_KalaOCode(K_Code text, K_OCode text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code  text := coalesce(dbo.CodeForm(Add_KalaOCode.K_Code), '');
    ocode text := coalesce(dbo.CodeForm(Add_KalaOCode.K_OCode), '');
BEGIN
    PERFORM dbo.RequireRight('211402');
    IF ocode = '' OR length(ocode) > 30 OR NOT EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code = code) THEN
        RETURN -10;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code = ocode) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_CodeFani = ocode) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_CodeUser = ocode) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.Barcode = ocode) THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaOCode o WHERE o.K_OCode = ocode) THEN
        RETURN -5;
    END IF;
    INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES (ocode, code);
    RETURN 1;
EXCEPTION
    -- Another session added the same code meanwhile.
    WHEN unique_violation THEN
        RETURN -5;
END $$;

-- UpdateKalaProperty: the web-site fields of a goods item (Kind "WEB"): the description,
-- the small, medium and large pictures with their kinds (each NULL with its kind when
-- empty; a kind outside "jpg", "png", "gif", "bmp" is taken from the picture's bytes, a
-- picture of no known kind refused) and the day of the change. The row is made when the
-- goods item has none. Status: 1 saved; -1 not saved (no such goods item, another kind).
CREATE OR REPLACE FUNCTION dbo.UpdateKalaProperty(
    KCode text, Kind text, Date date DEFAULT NULL, K_WDesc text DEFAULT NULL, SPic bytea DEFAULT NULL,
    SPic_ImgType text DEFAULT NULL, MPic bytea DEFAULT NULL, MPic_ImgType text DEFAULT NULL, LPic bytea DEFAULT NULL,
    LPic_ImgType text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code  text := btrim(coalesce(UpdateKalaProperty.KCode, ''));
    skind text;
    mkind text;
    lkind text;
BEGIN
    PERFORM dbo.RequireRight('211413');
    skind := dbo._CheckedPictureKind(UpdateKalaProperty.SPic, UpdateKalaProperty.SPic_ImgType);
    mkind := dbo._CheckedPictureKind(UpdateKalaProperty.MPic, UpdateKalaProperty.MPic_ImgType);
    lkind := dbo._CheckedPictureKind(UpdateKalaProperty.LPic, UpdateKalaProperty.LPic_ImgType);
    IF upper(btrim(coalesce(UpdateKalaProperty.Kind, ''))) <> 'WEB'
       OR NOT EXISTS (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code = code) THEN
        RETURN -1;
    END IF;
    INSERT INTO dbo.Kala_WebProp AS w (K_Code, K_WDesc, K_SPic, K_SPic_ImgType, K_MPic, K_MPic_ImgType, K_LPic,
                                       K_LPic_ImgType, K_WDate)
    VALUES (code, UpdateKalaProperty.K_WDesc, UpdateKalaProperty.SPic, skind, UpdateKalaProperty.MPic, mkind,
            UpdateKalaProperty.LPic, lkind, coalesce(UpdateKalaProperty.Date, current_date))
    ON CONFLICT ON CONSTRAINT PK_Kala_WebProp DO UPDATE
        SET K_WDesc = excluded.K_WDesc, K_SPic = excluded.K_SPic, K_SPic_ImgType = excluded.K_SPic_ImgType,
            K_MPic = excluded.K_MPic, K_MPic_ImgType = excluded.K_MPic_ImgType, K_LPic = excluded.K_LPic,
            K_LPic_ImgType = excluded.K_LPic_ImgType, K_WDate = excluded.K_WDate;
    RETURN 1;
END $$;
