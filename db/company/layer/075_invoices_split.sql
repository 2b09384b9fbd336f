-- Fiscal-year database: a sale issued split by settlement date (SodoreMultipleFactor).
--
-- The rule: the goods lines are grouped by their goods' sale period (KalaId.K_SalePeriod
-- in days; 0 and 1 count as cash), each award line going with the line that earned it.
-- Each group becomes one sale invoice, the cash group first and then by period, numbered
-- upwards from NuFO; a credit group's due date (Usance) is the invoice date plus its
-- period as a Solar date, the cash group keeps the due date typed on the header. Each
-- invoice has its own dispatch note and link, and all of them post into one voucher: the
-- first invoice's voucher is chosen by NuSanad as for a single sale, the others go into
-- that one. The header's overall discount, additions and deductions, freight and visitors'
-- commission belong to no single group: a temporary invoice carrying any of them is refused
-- (-10), as the payment step offers none of them for a split issue.
--
-- Result as Sodore_F_FO's (the voucher's M_Num, or the first refusal of any invoice, with
-- nothing written); OutPutNUFO the invoices' numbers joined by ",", Nu_Havaleh the first
-- invoice's dispatch note. A Nu_Havaleh given: the sale is issued on that dispatch note not
-- yet invoiced (dbo._IssueInvoice's On_Ghabz), whose rows the first invoice's lines
-- replace; the other invoices get dispatch notes of their own. The goods of every
-- invoice (and of the stored note) are taken first, in the stock writers' one order
-- (dbo._StockHoldDocument), so that no later invoice takes goods after an earlier one's
-- voucher and note numbers; in detail mode the goods' missing accounts are made before
-- that, as a single sale makes them.

-- Moves the given goods lines of a temporary document, with their award lines and every
-- sub-row attached to them, into another temporary document (one statement, so that the
-- keys between the lines and their sub-rows are checked once everything has moved).
CREATE OR REPLACE FUNCTION dbo._MoveTmpLines(FromId integer, ToId integer, Rows_ bigint[])
RETURNS void
LANGUAGE sql AS $$
    WITH lines AS (
        SELECT d.RowID FROM dbo.TmpDFactor d
        WHERE d.Id = FromId AND (d.RowID = ANY (Rows_) OR d.KAward_PId = ANY (Rows_))
    ), models AS (
        SELECT m.AutoId FROM dbo.Tmp_Model m WHERE m.TmpHeader_id = FromId AND m.TmpDetail_RowId IN (SELECT RowID FROM lines)
    ), d AS (
        UPDATE dbo.TmpDFactor x SET Id = ToId WHERE x.RowID IN (SELECT RowID FROM lines) RETURNING 1
    ), m AS (
        UPDATE dbo.Tmp_Model x SET TmpHeader_id = ToId WHERE x.AutoId IN (SELECT AutoId FROM models) RETURNING 1
    ), c AS (
        UPDATE dbo.Tmp_Color x SET TmpHeader_Id = ToId
        WHERE x.TmpHeader_Id = FromId AND x.Model_Ref IN (SELECT AutoId FROM models) RETURNING 1
    ), e AS (
        UPDATE dbo.Tmp_Exp x SET TmpHeader_id = ToId
        WHERE x.TmpHeader_id = FromId AND x.TmpDetail_RowId IN (SELECT RowID FROM lines) RETURNING 1
    ), s AS (
        UPDATE dbo.Tmp_Serial x SET TmpHeader_id = ToId
        WHERE x.TmpHeader_id = FromId AND x.TmpDetail_RowId IN (SELECT RowID FROM lines) RETURNING 1
    ), g AS (
        UPDATE dbo.TmpGhabzErsal x SET TmpHeader_ID = ToId
        WHERE x.TmpHeader_ID = FromId AND x.TmpDetail_RowID IN (SELECT RowID FROM lines) RETURNING 1
    )
    SELECT 1
$$;

CREATE OR REPLACE FUNCTION dbo.SodoreMultipleFactor(INOUT Nu_Havaleh integer DEFAULT NULL,
                                                    INOUT OutPutNUFO text DEFAULT NULL, TmpId integer DEFAULT NULL,
                                                    NuFO integer DEFAULT NULL, Debit_Acc text DEFAULT NULL,
                                                    T_Name text DEFAULT NULL, T_Addr text DEFAULT NULL,
                                                    T_Tel1 text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                                    OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    detail  boolean := NOT coalesce((SELECT o.Collaps FROM dbo.Options o WHERE o.rowID = 1), false);
    h       dbo.TmpHFactor%ROWTYPE;
    grp     record;
    part    integer;
    number  integer := NuFO;
    voucher integer := NuSanad;
    r       record;
    numbers text[] := '{}';
    first_gh integer;
    msg     text;
    columns text;
    on_note integer := Nu_Havaleh;
    note_id integer;
BEGIN
    PERFORM dbo.RequireRight('101001');
    Nu_Havaleh := NULL;
    OutPutNUFO := NULL;
    return_value := dbo._InvoiceRefusal('FO', TmpId, NuFO, detail);
    IF return_value IS NOT NULL THEN
        RETURN;
    END IF;
    SELECT * INTO h FROM dbo.TmpHFactor x WHERE x.Id = TmpId FOR UPDATE;
    IF h.Un_Takhfif <> 0 OR h.Pr_Haz_Haml <> 0 OR EXISTS (SELECT 1 FROM dbo.TmpFOU f WHERE f.H_Id = TmpId)
       OR EXISTS (SELECT 1 FROM dbo.TmpFKarmozd k WHERE k.H_Id = TmpId) THEN
        return_value := -10;
        RETURN;
    END IF;
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO columns
    FROM pg_catalog.pg_attribute a
    WHERE a.attrelid = 'dbo.tmphfactor'::regclass AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = ''
      AND a.attname <> 'id';
    BEGIN
        -- In detail mode the goods' accounts missing under the headings are made first, as
        -- a single sale makes them before it takes its goods (dbo._InvoiceArticles), so that
        -- no invoice waits for a heading while the split holds goods.
        IF detail THEN
            PERFORM dbo._InvoiceArticles('FO', TmpId, Debit_Acc, NULL, true, 0);
        END IF;
        -- Every invoice's goods before the first one's voucher and note (the stored dispatch
        -- note first, as the issue on a note takes it).
        IF on_note IS NOT NULL THEN
            note_id := dbo._InvoiceStoredNote(true, on_note);
        END IF;
        PERFORM dbo._StockHoldDocument(TmpId, note_id);
        FOR grp IN
            SELECT CASE WHEN k.K_SalePeriod > 1 THEN k.K_SalePeriod ELSE 0 END AS period, array_agg(d.RowID) AS rows_
            FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code
            WHERE d.Id = TmpId AND d.K_Kind = 'F'
            GROUP BY 1 ORDER BY 1
        LOOP
            -- Each group in a temporary document of its own, with the header's fields.
            EXECUTE format('INSERT INTO dbo.TmpHFactor (%1$s) SELECT %1$s FROM dbo.TmpHFactor WHERE Id = $1 RETURNING Id',
                           columns)
            INTO part USING TmpId;
            PERFORM dbo._MoveTmpLines(TmpId, part, grp.rows_);
            IF grp.period > 0 THEN
                UPDATE dbo.TmpHFactor x
                SET Usance = dbo.pdate((coalesce(h.Tarikh_faktor, localtimestamp(0))::date + grp.period)::timestamp)
                WHERE x.Id = part;
            END IF;
            SELECT * INTO r FROM dbo._IssueInvoice('FO', part, number, Debit_Acc, voucher, T_Name, T_Addr, T_Tel1,
                                                   CASE WHEN first_gh IS NULL THEN on_note END);
            IF r.Status IS NULL OR r.Status <= 0 THEN
                PERFORM dbo._Refuse(coalesce(r.Status, -10));
            END IF;
            voucher := r.Status;
            first_gh := coalesce(first_gh, r.NuGhabz);
            numbers := numbers || number::text;
            number := number + 1;
        END LOOP;
        DELETE FROM dbo.TmpHFactor x WHERE x.Id = TmpId;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            return_value := msg::integer;
            RETURN;
    END;
    return_value := voucher;
    Nu_Havaleh := first_gh;
    OutPutNUFO := array_to_string(numbers, ',');
END $$;
