-- Fiscal-year database: the model/colour transfer and the serial transfer inside one
-- warehouse. Each is two temporary documents built side by side, paired line by line: a
-- dispatch side (the old model and colour, or the old serial) and a receipt side (the new
-- ones), the receipt line's Takhfif holding its partner's RowID. The issue writes a
-- dispatch note of the dispatch side and a receipt of the receipt side, of the same
-- warehouses and goods, with numbers of the one series of H_Ghabz, pool N (no value moves,
-- no voucher) and movement kinds TMH and TMR: the goods' own stock nets to 0 while their
-- models, colours or serials move. Both halves carry Doc_Kind 'TM' or 'TS' and the
-- dispatch number as Doc_No, which ties them.

-- The origins (GH_Kind) of the two transfers' documents.
CREATE OR REPLACE FUNCTION dbo.ModelTransferGhabzKind()
RETURNS smallint
LANGUAGE sql IMMUTABLE AS $$ SELECT 43::smallint $$;

CREATE OR REPLACE FUNCTION dbo.SerialTransferGhabzKind()
RETURNS smallint
LANGUAGE sql IMMUTABLE AS $$ SELECT 44::smallint $$;

-- The fiscal year's first and last day, as the program knows them from the company's list
-- of years (which a year database cannot read): written once, when the program first
-- connects to the year, and never changed after.
CREATE OR REPLACE FUNCTION dbo.Set_YearBounds(Begin_Date timestamp, Last_Date timestamp)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireActiveUser();
    IF Begin_Date IS NULL OR Last_Date IS NULL OR Last_Date < Begin_Date THEN
        RETURN;
    END IF;
    UPDATE dbo.Options o SET Year_BeginDate = Begin_Date::date, Year_LastDate = Last_Date::date
    WHERE o.rowID = 1 AND o.Year_BeginDate IS NULL AND o.Year_LastDate IS NULL;
END $$;

-- The checks and the writing both transfers share. Kind 'M' (models and colours) or 'S'
-- (serials); Codes_H and Codes_R are the writer's codes of the dispatch and of the receipt.
-- Returns 1 issued, or the transfer's code:
--   -1 / -2   no dispatch / receipt temporary header
--   -3 / -4   the dispatch / receipt side has no line
--   -10       the two numbers are equal
--   -11 / -12 the dispatch / receipt number is taken
--   -20       a number not above 0, a date outside the fiscal year, lines that do not pair
--             (every dispatch line has exactly one receipt partner of the same warehouse,
--             goods and quantity, and every receipt line is one's partner), and whatever
--             the writer's codes leave to it
--   the writer's codes otherwise.
CREATE OR REPLACE FUNCTION dbo._IssueVariantTransfer(Kind char(1), Sg_Nu_Havaleh integer, Sg_Nu_Resid integer,
                                                     Note text, TmpHavalehId integer, TmpResidId integer,
                                                     TransDate timestamp, Codes_H jsonb, Codes_R jsonb)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    moved timestamp := coalesce(TransDate, date_trunc('day', localtimestamp));
    note_text text := nullif(btrim(coalesce(Note, '')), '');
    gh_kind smallint := CASE Kind WHEN 'M' THEN dbo.ModelTransferGhabzKind() ELSE dbo.SerialTransferGhabzKind() END;
    doc_kind varchar(4) := CASE Kind WHEN 'M' THEN 'TM' ELSE 'TS' END;
    user_code text;
    answer integer;
    dispatched integer;
    code integer;
    stage char(1);
    cname text;
BEGIN
    PERFORM 1 FROM dbo.TmpHFactor h WHERE h.Id = TmpHavalehId FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    PERFORM 1 FROM dbo.TmpHFactor h WHERE h.Id = TmpResidId AND TmpResidId IS DISTINCT FROM TmpHavalehId FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = TmpHavalehId) THEN
        RETURN -3;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = TmpResidId) THEN
        RETURN -4;
    END IF;
    IF Sg_Nu_Havaleh = Sg_Nu_Resid THEN
        RETURN -10;
    END IF;
    IF coalesce(Sg_Nu_Havaleh, 0) <= 0 OR coalesce(Sg_Nu_Resid, 0) <= 0 OR dbo._DocDateRefused(TransDate) THEN
        RETURN -20;
    END IF;
    -- The pairs: each dispatch line with exactly one partner, each receipt line some
    -- dispatch line's, both of one warehouse, goods and quantity; lines of stock documents.
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor d
               WHERE d.Id IN (TmpHavalehId, TmpResidId) AND (d.K_Qty1 <= 0 OR d.K_Kind IS DISTINCT FROM 'F'
                                                             OR d.A_Code IS NULL OR d.K_Code IS NULL))
       OR EXISTS (SELECT 1 FROM dbo.TmpDFactor h
                  WHERE h.Id = TmpHavalehId
                    AND (SELECT count(*) FROM dbo.TmpDFactor r
                         WHERE r.Id = TmpResidId AND r.Takhfif::numeric = h.RowID
                           AND r.A_Code = h.A_Code AND r.K_Code = h.K_Code AND r.K_Qty1 = h.K_Qty1) <> 1)
       OR (SELECT count(*) FROM dbo.TmpDFactor r WHERE r.Id = TmpResidId)
          <> (SELECT count(*) FROM dbo.TmpDFactor h WHERE h.Id = TmpHavalehId) THEN
        RETURN -20;
    END IF;
    -- A serial coming in is a new one: none known in any warehouse, of any goods, before.
    IF Kind = 'S' AND EXISTS (
            SELECT 1 FROM dbo.Tmp_Serial s
            WHERE s.TmpHeader_id = TmpResidId AND s.Line_Ref IS NOT NULL
              AND (EXISTS (SELECT 1 FROM dbo.S_Inventory i WHERE i.SerialNu = s.SerialNu)
                   OR EXISTS (SELECT 1 FROM dbo.Kala_Serial k WHERE k.SerialNu = s.SerialNu))) THEN
        RETURN -20;
    END IF;

    -- The numbers: refused here when a stored document has one, and taken in the series
    -- last (dbo._NumberGhabz), when another session may have taken one meanwhile.
    IF dbo._GhabzNumberTaken(Sg_Nu_Havaleh) THEN
        RETURN -11;
    END IF;
    IF dbo._GhabzNumberTaken(Sg_Nu_Resid) THEN
        RETURN -12;
    END IF;

    user_code := nullif(dbo.QX_SessionUserCode(), '');
    BEGIN
        stage := 'H';
        answer := dbo._StockIssue(TempId => TmpHavalehId, Type_ghabz => 1::smallint, GH_Kind => gh_kind,
                                  NuGhabz => dbo._ProvisionalGhabzNumber(0), Pool => 'N', Move_Kind => 'TMH', Codes => Codes_H,
                                  GH_Date => moved, Note => note_text, User_Code => user_code, Doc_Kind => doc_kind,
                                  Doc_No => Sg_Nu_Havaleh);
        IF answer < 0 THEN
            code := answer;
            RAISE EXCEPTION USING ERRCODE = 'QX941', MESSAGE = 'transfer refused';
        END IF;
        dispatched := answer;
        stage := 'R';
        answer := dbo._StockIssue(TempId => TmpResidId, Type_ghabz => 0::smallint, GH_Kind => gh_kind,
                                  NuGhabz => dbo._ProvisionalGhabzNumber(1), Pool => 'N', Move_Kind => 'TMR', Codes => Codes_R,
                                  GH_Date => moved, Note => note_text, User_Code => user_code, Doc_Kind => doc_kind,
                                  Doc_No => Sg_Nu_Havaleh);
        IF answer < 0 THEN
            code := answer;
            RAISE EXCEPTION USING ERRCODE = 'QX941', MESSAGE = 'transfer refused';
        END IF;
        stage := dbo._NumberGhabzPair(dispatched, Sg_Nu_Havaleh, answer, Sg_Nu_Resid);
        IF stage IS NOT NULL THEN
            code := CASE stage WHEN 'H' THEN -11 ELSE -12 END;
            RAISE EXCEPTION USING ERRCODE = 'QX941', MESSAGE = 'transfer refused';
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX941' THEN
            -- The dispatch written before a refused receipt goes with the block.
            RETURN code;
        WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS cname = CONSTRAINT_NAME;
            IF lower(cname) = 'ix_h_ghabz' THEN
                RETURN CASE stage WHEN 'H' THEN -11 ELSE -12 END;
            END IF;
            RAISE;
    END;
    DELETE FROM dbo.TmpHFactor WHERE Id IN (TmpHavalehId, TmpResidId);
    RETURN 1;
END $$;

-- Sodore_TransModel: issues a model/colour transfer (right 1104). Codes: 1 issued; -1, -2
-- no dispatch or receipt header; -3, -4 an empty side; -5 goods short; -6 a model short;
-- -7 a colour short; -8 the dispatch side's models or colours do not add up to their
-- lines, -9 the receipt side's; -10 equal numbers; -11, -12 a number taken; -20 anything
-- else it refuses (numbers, date outside the year, lines that do not pair, batches or
-- serials of the goods, goods the warehouse does not hold).
DROP FUNCTION IF EXISTS dbo.Sodore_TransModel(integer, integer, text, integer, integer, timestamp);
CREATE OR REPLACE FUNCTION dbo.Sodore_TransModel(Sg_Nu_Havaleh integer, Sg_Nu_Resid integer, "Desc" text,
                                                 TmpHavalehId integer, TmpResidId integer, TransDate timestamp)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    other constant jsonb := jsonb_build_object('count_E', -20, 'count_S', -20, 'serial_known', -20, 'serial_out', -20,
                                               'short_E', -20, 'short_S', -20, 'no_inventory', -20);
BEGIN
    PERFORM dbo.RequireRight('1104');
    RETURN dbo._IssueVariantTransfer('M', Sg_Nu_Havaleh, Sg_Nu_Resid, "Desc", TmpHavalehId, TmpResidId, TransDate,
                                     other || jsonb_build_object('count_M', -8, 'count_C', -8, 'short_K', -5,
                                                                 'short_M', -6, 'short_C', -7),
                                     other || jsonb_build_object('count_M', -9, 'count_C', -9, 'short_K', -5,
                                                                 'short_M', -6, 'short_C', -7));
END $$;

-- Sodore_TransSerial: issues a serial transfer (right 1113). Codes as Sodore_TransModel's,
-- but never -7, -8 or -9: a serial that is not in stock, a serial coming in that is known
-- anywhere or twice, serials that do not match their lines' quantities and any model or
-- colour condition are -20; goods short -5.
DROP FUNCTION IF EXISTS dbo.Sodore_TransSerial(integer, integer, text, integer, integer, timestamp);
CREATE OR REPLACE FUNCTION dbo.Sodore_TransSerial(Sg_Nu_Havaleh integer, Sg_Nu_Resid integer, "Desc" text,
                                                  TmpHavalehId integer, TmpResidId integer, TransDate timestamp)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    codes constant jsonb := jsonb_build_object('count_M', -20, 'count_C', -20, 'count_E', -20, 'count_S', -20,
                                               'serial_known', -20, 'serial_out', -20, 'short_K', -5, 'short_M', -6,
                                               'short_C', -20, 'short_E', -20, 'short_S', -20, 'no_inventory', -20);
BEGIN
    PERFORM dbo.RequireRight('1113');
    RETURN dbo._IssueVariantTransfer('S', Sg_Nu_Havaleh, Sg_Nu_Resid, "Desc", TmpHavalehId, TmpResidId, TransDate,
                                     codes, codes);
END $$;
