-- Fiscal-year database: the issue of a temporary invoice as a sale, purchase, sales-return
-- or purchase-return invoice, each in one unit of work: the invoice's header and lines,
-- its warehouse document through the ledger's writer (dbo._StockIssue), its articles
-- through the posting layer under one link, the additions and deductions and the
-- visitors' commission kept by that link, a sale's settlement row; the temporary document
-- is consumed. A refusal anywhere leaves nothing written (dbo._Refuse, SQLSTATE QX200,
-- caught by the procedure; a duplicate number taken meanwhile by another session ends in
-- the same refusal as one taken before).
--
-- Warehouse documents of the invoices (H_Ghabz.GH_Kind): 1 the sale's dispatch, 2 the
-- purchase's receipt, 3 the sales return's receipt, 4 the purchase return's dispatch; all
-- of pool V, movement kind FO, KH, BFO, BKH, numbered from the one series of receipts and
-- dispatch notes, each ledger row keeping the temporary line's RowID, which the invoice
-- line keeps too.
--
-- Result codes (every kind alike, the first that applies):
--   M_Num of the voucher used (the opening voucher's too), above 0, on success
--   -1  the number is taken              -2  no such temporary document
--   -3  no goods line                    -12 a goods line of no quantity or no price
--   -5  the kind's heading is not set (detail: Acc_FO/KH/BFO/BKH, with Acc_FO_Takhfif /
--       Acc_KH_Tkhafif for line discounts; summary: the kind's Kolly account), or a goods
--       item's account cannot be made under it
--   -9  freight without its heading      -11 freight without its payer
--   -13 freight that cannot be spread (less than a rial a line, or a share of 0)
--   -16 a commission without its accounts
--   -17 the overall-discount account is not set while it is needed
--   -40 goods of an outside supplier without a valid agreement (sale and sales return)
--   -7 / -14 / -18  the lines do not match their models or colours / batches / serials
--   -4 / -6 / -8 / -15 / -19  goods / a model / a colour / a batch / a serial short
--       (a serial: also one not in the warehouse)
--   -31 a serial received is already known
--   -10 any other refusal: a payable that differs from the lines and header (Tot_Price),
--       freight on a return, tax or award lines without their accounts, the party's account
--       not postable, a voucher that is missing or final, goods not kept in the warehouse
--       (on a receipt), booth goods, whose exhibitors have no accounts yet.

-- The issue's own refusal codes for the writer's conditions, by direction.
CREATE OR REPLACE FUNCTION dbo._InvoiceStockCodes(Outgoing boolean)
RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$
    SELECT jsonb_build_object('count_M', -7, 'count_C', -7, 'count_E', -14, 'count_S', -18, 'serial_known', -31,
                              'serial_out', -19, 'short_K', -4, 'short_M', -6, 'short_C', -8, 'short_E', -15,
                              'short_S', -19, 'no_inventory', CASE WHEN Outgoing THEN -4 ELSE -10 END)
$$;

-- The refusal codes of an issue on a stored note (the note's rows counted as available):
-- goods, model, colour, expiry and serial short -18 … -21, -23; serials that do not match
-- the lines -22, a serial received already known -31, models or colours that do not add
-- up -7, batches -14; goods the warehouse does not hold count as short on the way out.
CREATE OR REPLACE FUNCTION dbo._InvoiceOnNoteCodes(Outgoing boolean)
RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$
    SELECT jsonb_build_object('count_M', -7, 'count_C', -7, 'count_E', -14, 'count_S', -22, 'serial_known', -31,
                              'serial_out', -23, 'short_K', -18, 'short_M', -19, 'short_C', -20, 'short_E', -21,
                              'short_S', -23, 'no_inventory', CASE WHEN Outgoing THEN -18 ELSE -10 END, 'gone', -10)
$$;

-- The stored note not yet invoiced that an invoice is issued on: dispatch note (outgoing)
-- or receipt number Number, locked; NULL when there is none.
CREATE OR REPLACE FUNCTION dbo._InvoiceStoredNote(Outgoing boolean, Number integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    id integer;
BEGIN
    SELECT g.Id_Ghabz INTO id FROM dbo.H_Ghabz g
    WHERE g.Type_ghabz = CASE WHEN Outgoing THEN 1 ELSE 0 END AND g.NuGhabz = _InvoiceStoredNote.Number
      AND g.GH_Kind = CASE WHEN Outgoing THEN 7 ELSE 8 END
    FOR UPDATE;
    RETURN id;
END $$;

-- The invoice's articles of one kind from a temporary document, as postings-to-be. The
-- caller has checked the headings; a goods item's account missing under a heading is made
-- (detail mode) or refuses with the heading's code.
CREATE OR REPLACE FUNCTION dbo._InvoiceArticles(Kind text, TmpId integer, Party text, Note text, Detail boolean,
                                                Pay numeric)
RETURNS dbo.PostLine[]
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    c  dbo.AutoCode%ROWTYPE;
    a  dbo.AutoHesab%ROWTYPE;
    h  dbo.TmpHFactor%ROWTYPE;
    sale   constant boolean := Kind IN ('FO', 'BKH');    -- the party owes: party on the debit side
    ret    constant boolean := Kind IN ('BFO', 'BKH');
    -- The side of the goods' gross amounts: credit for a sale and a purchase return.
    gs     constant integer := CASE WHEN sale THEN 1 ELSE 0 END;
    exc    text;
    lines  dbo.PostLine[] := '{}';
    codes  text[];
    gross  numeric[];
    disc   numeric[];
    freight numeric[];
    sum_d  numeric;
    award  numeric;
    acc    text;
    other  text;
    r      record;
BEGIN
    SELECT * INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    SELECT * INTO a FROM dbo.AutoHesab x ORDER BY x.R_ID LIMIT 1;
    SELECT * INTO h FROM dbo.TmpHFactor x WHERE x.Id = TmpId;
    exc := nullif(btrim(h.ExC_Code), '');
    SELECT array_agg(s.K_Code ORDER BY s.K_Code), array_agg(s.G ORDER BY s.K_Code), array_agg(s.D ORDER BY s.K_Code),
           array_agg(s.H ORDER BY s.K_Code), coalesce(sum(s.D), 0)
    INTO codes, gross, disc, freight, sum_d
    FROM (SELECT d.K_Code, sum(d.Sum_Price) AS G, sum(d.Takhfif) AS D, sum(d.Hazineh) AS H
          FROM dbo.TmpDFactor d WHERE d.Id = TmpId AND d.K_Kind = 'F' GROUP BY d.K_Code) s;

    -- The party.
    lines := lines || ROW(Party, CASE WHEN sale THEN 0 ELSE 1 END, Pay, Note, NULL, 'party')::dbo.PostLine;

    -- The goods' gross amounts.
    IF Detail THEN
        lines := lines || dbo._KalaLines(CASE Kind WHEN 'FO' THEN c.Acc_FO WHEN 'KH' THEN c.Acc_KH
                                                   WHEN 'BFO' THEN c.Acc_BFO ELSE c.Acc_BKH END,
                                         codes, gross, gs, Note, 'line', -5);
    ELSE
        lines := lines || ROW(CASE Kind WHEN 'FO' THEN a.Acc_Fo_Kolly WHEN 'KH' THEN a.Acc_Kh_Kolly
                                        WHEN 'BFO' THEN a.Acc_Bfo_Kolly ELSE a.Acc_Bkh_Kolly END,
                              gs, (SELECT sum(x) FROM unnest(gross) x), Note, exc, 'line')::dbo.PostLine;
    END IF;

    -- Discounts: a sale's and a purchase's line discounts on their goods' discount accounts
    -- (detail) or the kind's overall-discount account (summary), the overall discount on
    -- the latter; a return's discounts all on its overall-discount account.
    IF ret THEN
        lines := lines || ROW(CASE Kind WHEN 'BFO' THEN a.Acc_Bfo_T_Kolly ELSE a.Acc_Bkh_T_Kolly END, 1 - gs,
                              sum_d + h.Un_Takhfif, Note, exc, 'overall')::dbo.PostLine;
    ELSE
        IF sum_d > 0 THEN
            IF Detail THEN
                lines := lines || dbo._KalaLines(CASE Kind WHEN 'FO' THEN c.Acc_FO_Takhfif ELSE c.Acc_KH_Tkhafif END,
                                                 ARRAY(SELECT u.k FROM unnest(codes, disc) u(k, v) WHERE u.v > 0),
                                                 ARRAY(SELECT u.v FROM unnest(codes, disc) u(k, v) WHERE u.v > 0),
                                                 1 - gs, Note, 'discount', -5);
            ELSE
                lines := lines || ROW(CASE Kind WHEN 'FO' THEN a.Acc_Fo_T_Kolly ELSE a.Acc_Kh_T_Kolly END, 1 - gs,
                                      sum_d, Note, exc, 'overall')::dbo.PostLine;
            END IF;
        END IF;
        lines := lines || ROW(CASE Kind WHEN 'FO' THEN a.Acc_Fo_T_Kolly ELSE a.Acc_Kh_T_Kolly END, 1 - gs,
                              h.Un_Takhfif, Note, exc, 'overall')::dbo.PostLine;
    END IF;

    -- Additions and deductions, each on its heading's account with its own text: an
    -- addition on the goods' side, a deduction on the other.
    FOR r IN SELECT o.OU_AccCode, o.OU_Kind, f.OU_Price, coalesce(nullif(btrim(f.OU_SanadDesc), ''), o.OU_Def_Desc) AS Txt
             FROM dbo.TmpFOU f JOIN dbo.OU o ON o.OU_Id = f.OU_Id WHERE f.H_Id = TmpId ORDER BY f.RowID LOOP
        lines := lines || ROW(r.OU_AccCode, CASE WHEN r.OU_Kind THEN gs ELSE 1 - gs END, r.OU_Price,
                              r.Txt || ' - ' || Note, exc, CASE WHEN r.OU_Kind THEN 'addition' ELSE 'deduction' END)::dbo.PostLine;
    END LOOP;

    -- Tax: owed on a sale and a purchase return, receivable on a purchase and a sales return.
    lines := lines || ROW(CASE WHEN Kind IN ('FO', 'BFO') THEN a.Acc_MaliatBarArzeshFO ELSE a.Acc_MaliatBarArzeshKH END,
                          gs, h.Sum_Tax, Note, NULL, 'tax')::dbo.PostLine;

    -- Freight (a sale and a purchase): each line's share on its goods' freight account
    -- (detail) or the kind's freight account (summary), against the payer.
    IF NOT ret AND h.Pr_Haz_Haml > 0 THEN
        IF Detail THEN
            lines := lines || dbo._KalaLines(CASE Kind WHEN 'FO' THEN c.Acc_FO_Hazine ELSE c.Acc_KH_Hazine END,
                                             codes, freight, 0, Note, 'freight', -9);
        ELSE
            lines := lines || ROW(CASE Kind WHEN 'FO' THEN a.Acc_Fo_H_Kolly ELSE a.Acc_Kh_H_Kolly END, 0, h.Pr_Haz_Haml,
                                  Note, exc, 'freight')::dbo.PostLine;
        END IF;
        lines := lines || ROW(coalesce(nullif(btrim(h.AccCode_HazFactor), ''),
                                       CASE Kind WHEN 'FO' THEN a.Acc_Tarafe_H_FO ELSE a.Acc_Tarafe_H_KH END),
                              1, h.Pr_Haz_Haml, Note, NULL, 'payer')::dbo.PostLine;
    END IF;

    -- Visitors' commission (a sale, mirrored on a sales return): the expense against each
    -- visitor's account under the wages payable.
    IF Kind IN ('FO', 'BFO') THEN
        FOR r IN SELECT k.V_Code, k.K_Price, coalesce(nullif(btrim(k.K_SanadDesc), ''), Note) AS Txt,
                        (SELECT v.V_Name FROM dbo.Visitor v WHERE v.V_Code = k.V_Code) AS V_Name
                 FROM dbo.TmpFKarmozd k WHERE k.H_Id = TmpId AND k.ShapeOfSabt = 'F' AND k.K_Price > 0 ORDER BY k.RowID LOOP
            acc := coalesce(dbo._DetailAccount(c.Acc_WagePardakhti, 'Visitor', r.V_Code, coalesce(r.V_Name, r.V_Code), true), '');
            IF acc = '' THEN
                PERFORM dbo._Refuse(-16);
            END IF;
            lines := lines || ROW(a.Acc_KarmozdVisitor, CASE WHEN Kind = 'FO' THEN 0 ELSE 1 END, r.K_Price, r.Txt, exc,
                                  'commission')::dbo.PostLine
                           || ROW(acc, CASE WHEN Kind = 'FO' THEN 1 ELSE 0 END, r.K_Price, r.Txt, NULL,
                                  'commission')::dbo.PostLine;
        END LOOP;
        -- The marketer: his commission expense against his wages payable.
        IF h.MarketManPrice > 0 AND nullif(btrim(h.PCode_MarketMan), '') IS NOT NULL THEN
            acc := dbo._DetailAccount(c.Acc_KarmozdPersonnel, 'Personnel', btrim(h.PCode_MarketMan), NULL, false);
            other := dbo._DetailAccount(c.Acc_HoghooghPardakti, 'Personnel', btrim(h.PCode_MarketMan), NULL, false);
            IF acc IS NULL OR other IS NULL THEN
                PERFORM dbo._Refuse(-16);
            END IF;
            -- The cost centre goes with the expense, on whichever side a return puts it.
            lines := lines || ROW(CASE WHEN Kind = 'FO' THEN acc ELSE other END, 0, h.MarketManPrice,
                                  coalesce(nullif(btrim(h.MarketManDesc), ''), Note), CASE WHEN Kind = 'FO' THEN exc END,
                                  'commission')::dbo.PostLine
                           || ROW(CASE WHEN Kind = 'FO' THEN other ELSE acc END, 1, h.MarketManPrice,
                                  coalesce(nullif(btrim(h.MarketManDesc), ''), Note), CASE WHEN Kind = 'FO' THEN NULL ELSE exc END,
                                  'commission')::dbo.PostLine;
        END IF;
    END IF;

    -- Award goods of a sale, at their unit cost.
    IF Kind = 'FO' THEN
        SELECT coalesce(sum(d.Sum_Price), 0) INTO award FROM dbo.TmpDFactor d WHERE d.Id = TmpId AND d.K_Kind = 'A';
        lines := lines || ROW(a.Acc_Award_Hazineh, 0, award, Note, exc, 'award')::dbo.PostLine
                       || ROW(a.Acc_Hesabe_Award, 1, award, Note, NULL, 'award')::dbo.PostLine;
    END IF;
    RETURN lines;
END $$;

-- Whether temporary document TmpId holds goods of an outside supplier (K_ProviderKind 'E')
-- without an agreement in force on OnDate.
CREATE OR REPLACE FUNCTION dbo._OutsideGoodsWithoutAgreement(TmpId integer, OnDate date)
RETURNS boolean
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
BEGIN
    RETURN EXISTS (
        SELECT 1 FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code
        WHERE d.Id = _OutsideGoodsWithoutAgreement.TmpId AND k.K_ProviderKind = 'E'
          AND NOT EXISTS (SELECT 1 FROM dbo.BoKala b JOIN dbo.BoAgree g ON g.BoAg_Id = b.BoAg_Id
                          WHERE b.K_Code = d.K_Code
                            AND _OutsideGoodsWithoutAgreement.OnDate BETWEEN g.AgAzDate::date AND g.AgTaDate::date));
END $$;

-- The invoice's checks before anything is written, in the order of the codes above: NULL
-- when it may be issued, else its code. Correcting: the invoice numbered Number exists and
-- is being written anew (its number is not checked).
DROP FUNCTION IF EXISTS dbo._InvoiceRefusal(text, integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo._InvoiceRefusal(Kind text, TmpId integer, Number integer, Detail boolean,
                                               Correcting boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql
-- Generic plans: look-ups of the temporary document's few rows by key.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    c  dbo.AutoCode%ROWTYPE;
    a  dbo.AutoHesab%ROWTYPE;
    h  dbo.TmpHFactor%ROWTYPE;
    ret   constant boolean := Kind IN ('BFO', 'BKH');
    sum_d numeric;
    sum_g numeric;
    sum_t numeric;
    adds  numeric;
    subs  numeric;
    n     integer;
    bad_line boolean;
    award    boolean;
    outside  boolean;
BEGIN
    SELECT * INTO h FROM dbo.TmpHFactor x WHERE x.Id = TmpId;
    IF NOT FOUND THEN
        RETURN -2;
    END IF;
    -- A date outside the fiscal year, or none: the issue's error.
    IF dbo._DocDateRefused(h.Tarikh_faktor) THEN
        RETURN -10;
    END IF;
    -- What the checks below read of the lines, in one pass: the goods lines' count, sums
    -- and a line without quantity or price, an award line with an amount, goods of an
    -- outside supplier.
    SELECT count(*) FILTER (WHERE d.K_Kind = 'F'), coalesce(sum(d.Sum_Price) FILTER (WHERE d.K_Kind = 'F'), 0),
           coalesce(sum(d.Takhfif) FILTER (WHERE d.K_Kind = 'F'), 0),
           coalesce(sum(d.K_Tax + d.K_Duty) FILTER (WHERE d.K_Kind = 'F'), 0),
           coalesce(bool_or(d.K_Qty1 <= 0 OR d.Price <= 0) FILTER (WHERE d.K_Kind = 'F'), false),
           coalesce(bool_or(d.Sum_Price > 0) FILTER (WHERE d.K_Kind = 'A'), false),
           coalesce(bool_or(k.K_ProviderKind = 'E'), false)
    INTO n, sum_g, sum_d, sum_t, bad_line, award, outside
    FROM dbo.TmpDFactor d LEFT JOIN dbo.KalaId k ON k.K_Code = d.K_Code
    WHERE d.Id = TmpId;
    IF n = 0 THEN
        RETURN -3;
    END IF;
    IF bad_line THEN
        RETURN -12;
    END IF;
    IF Number IS NULL OR Number <= 0 THEN
        RETURN -10;
    END IF;
    IF NOT Correcting AND (CASE Kind WHEN 'FO' THEN EXISTS (SELECT 1 FROM dbo.H_FO x WHERE x.NuFO = Number)
                 WHEN 'KH' THEN EXISTS (SELECT 1 FROM dbo.H_KH x WHERE x.NuKH = Number)
                 WHEN 'BFO' THEN EXISTS (SELECT 1 FROM dbo.H_BFO x WHERE x.NuBFO = Number)
                 ELSE EXISTS (SELECT 1 FROM dbo.H_BKH x WHERE x.NuBKH = Number) END) THEN
        RETURN -1;
    END IF;
    -- The payable from the lines and the header's parts, against the header's total.
    SELECT coalesce(sum(f.OU_Price) FILTER (WHERE o.OU_Kind), 0), coalesce(sum(f.OU_Price) FILTER (WHERE NOT o.OU_Kind), 0)
    INTO adds, subs FROM dbo.TmpFOU f JOIN dbo.OU o ON o.OU_Id = f.OU_Id WHERE f.H_Id = TmpId;
    IF sum_g - sum_d - h.Un_Takhfif + adds - subs + h.Sum_Tax <> h.Tot_Price
       OR sum_t <> h.Sum_Tax
       OR h.Tot_Price < 0 OR (ret AND h.Pr_Haz_Haml > 0) THEN
        RETURN -10;
    END IF;

    SELECT * INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    SELECT * INTO a FROM dbo.AutoHesab x ORDER BY x.R_ID LIMIT 1;
    IF Detail THEN
        IF (nullif(btrim(CASE Kind WHEN 'FO' THEN c.Acc_FO WHEN 'KH' THEN c.Acc_KH WHEN 'BFO' THEN c.Acc_BFO
                                  ELSE c.Acc_BKH END), '') IS NULL
           OR (sum_d > 0 AND NOT ret
               AND nullif(btrim(CASE Kind WHEN 'FO' THEN c.Acc_FO_Takhfif ELSE c.Acc_KH_Tkhafif END), '') IS NULL)) THEN
            RETURN -5;
        END IF;
    ELSIF (nullif(btrim(CASE Kind WHEN 'FO' THEN a.Acc_Fo_Kolly WHEN 'KH' THEN a.Acc_Kh_Kolly WHEN 'BFO' THEN a.Acc_Bfo_Kolly
                             ELSE a.Acc_Bkh_Kolly END), '') IS NULL) THEN
        RETURN -5;
    END IF;
    IF h.Pr_Haz_Haml > 0 THEN
        IF (nullif(btrim(CASE WHEN Detail AND Kind = 'FO' THEN c.Acc_FO_Hazine WHEN Detail THEN c.Acc_KH_Hazine
                              WHEN Kind = 'FO' THEN a.Acc_Fo_H_Kolly ELSE a.Acc_Kh_H_Kolly END), '') IS NULL) THEN
            RETURN -9;
        END IF;
        IF (nullif(btrim(h.AccCode_HazFactor), '') IS NULL
            AND nullif(btrim(CASE Kind WHEN 'FO' THEN a.Acc_Tarafe_H_FO ELSE a.Acc_Tarafe_H_KH END), '') IS NULL) THEN
            RETURN -11;
        END IF;
        IF h.Pr_Haz_Haml < n THEN
            RETURN -13;
        END IF;
    END IF;
    IF Kind IN ('FO', 'BFO')
       AND ((EXISTS (SELECT 1 FROM dbo.TmpFKarmozd k WHERE k.H_Id = TmpId AND k.ShapeOfSabt = 'F' AND k.K_Price > 0)
             AND (nullif(btrim(a.Acc_KarmozdVisitor), '') IS NULL OR nullif(btrim(c.Acc_WagePardakhti), '') IS NULL))
            OR (h.MarketManPrice > 0 AND nullif(btrim(h.PCode_MarketMan), '') IS NOT NULL
                AND (nullif(btrim(c.Acc_KarmozdPersonnel), '') IS NULL OR nullif(btrim(c.Acc_HoghooghPardakti), '') IS NULL))) THEN
        RETURN -16;
    END IF;
    IF (nullif(btrim(CASE Kind WHEN 'FO' THEN a.Acc_Fo_T_Kolly WHEN 'KH' THEN a.Acc_Kh_T_Kolly WHEN 'BFO' THEN a.Acc_Bfo_T_Kolly
                          ELSE a.Acc_Bkh_T_Kolly END), '') IS NULL
        AND (h.Un_Takhfif > 0 OR ((ret OR NOT Detail) AND sum_d > 0))) THEN
        RETURN -17;
    END IF;
    IF outside AND Kind IN ('FO', 'BFO')
       AND dbo._OutsideGoodsWithoutAgreement(TmpId, coalesce(h.Tarikh_faktor, localtimestamp)::date) THEN
        RETURN -40;
    END IF;
    -- Booth goods with their agreement post on their exhibitor's accounts, which the
    -- exhibitors do not have yet.
    IF outside THEN
        RETURN -10;
    END IF;
    IF ((h.Sum_Tax > 0 AND nullif(btrim(CASE WHEN Kind IN ('FO', 'BFO') THEN a.Acc_MaliatBarArzeshFO
                                            ELSE a.Acc_MaliatBarArzeshKH END), '') IS NULL)
       OR (Kind = 'FO' AND award
           AND (nullif(btrim(a.Acc_Award_Hazineh), '') IS NULL OR nullif(btrim(a.Acc_Hesabe_Award), '') IS NULL))) THEN
        RETURN -10;
    END IF;
    RETURN NULL;
END $$;

-- The articles' description of invoice Number of Kind for the party account Party.
-- (PL/pgSQL, so that the session keeps the account's look-up planned: an SQL function
-- with a sub-select is not inlined and plans its statement again at every call.)
CREATE OR REPLACE FUNCTION dbo._InvoiceNote(Kind text, Number integer, Party text)
RETURNS text
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    RETURN CASE _InvoiceNote.Kind WHEN 'FO' THEN 'فاکتور فروش' WHEN 'KH' THEN 'فاکتور خريد'
                                  WHEN 'BFO' THEN 'فاکتور برگشت از فروش' ELSE 'فاکتور برگشت از خريد' END
           || ' شماره ' || _InvoiceNote.Number
           || coalesce(' - ' || (SELECT btrim(x.Acc_Name) FROM dbo.Accounting_Code x WHERE x.Acc_Code = _InvoiceNote.Party), '');
END $$;

-- Spreads the header's freight over the goods lines of a temporary document into their
-- Hazineh, by quantity (Divided_Kind_Haz_Haml false) or by gross amount (true), in whole
-- rials with the remainder on the last line (a single line takes it whole); false when a
-- line's share would be 0.
CREATE OR REPLACE FUNCTION dbo._SpreadFreight(TmpId integer)
RETURNS boolean
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    bad boolean;
BEGIN
    WITH h AS (SELECT x.Pr_Haz_Haml AS F, x.Divided_Kind_Haz_Haml AS ByPrice FROM dbo.TmpHFactor x WHERE x.Id = TmpId),
    w AS (SELECT d.RowID, CASE WHEN h.ByPrice THEN d.Sum_Price ELSE d.K_Qty1 END AS W, h.F,
                 row_number() OVER (ORDER BY d.RowID DESC) AS back
          FROM dbo.TmpDFactor d CROSS JOIN h WHERE d.Id = TmpId AND d.K_Kind = 'F'),
    s AS (SELECT w.RowID, w.back, w.F, floor(w.F * w.W / nullif(sum(w.W) OVER (), 0)) AS Share FROM w),
    f AS (SELECT s.RowID, CASE WHEN s.back = 1 THEN s.F - coalesce((SELECT sum(x.Share) FROM s x WHERE x.back <> 1), 0) ELSE s.Share END
                 AS Share FROM s),
    u AS (UPDATE dbo.TmpDFactor d SET Hazineh = f.Share FROM f WHERE d.RowID = f.RowID RETURNING f.Share)
    SELECT coalesce(bool_or(u.Share IS NULL OR u.Share <= 0), true) INTO bad FROM u;
    RETURN NOT bad;
END $$;

-- The issue of temporary document TmpId as an invoice of Kind ('FO', 'KH', 'BFO', 'BKH')
-- numbered Number for the party account Party into voucher NuSanad (as the posting layer
-- reads it); the walk-in buyer's name, address and phone on a sale. Status: the voucher's
-- M_Num, or the refusal code; NuGhabz the warehouse document's number, the invoice's link
-- in LinkId. Runs inside its caller's unit of work (its rights checked by the caller).
--
-- On_Ghabz: the invoice is issued on that stored note not yet invoiced (a dispatch note,
-- GH_Kind 7, for a sale or a purchase return; a receipt, 8, for a purchase or a sales
-- return): no new warehouse document is made, the note's rows are replaced by the
-- invoice's lines (valued, of the invoice's movement kind, what the note held counted as
-- available) and the note becomes the invoice's, of its GH_Kind, keeping its number. A
-- note that is not there or no longer of GH_Kind 7 / 8 refuses with -10; the writer's
-- refusals are those of an issue on a note (dbo._InvoiceOnNoteCodes).
-- The issued lines of a kind's invoice `Header` from the temporary document, each with the
-- RowID of its row in the warehouse document `Gh` (its ledger rows carry the temporary
-- lines' RowIDs in Doc_RowID), an award line with its goods line's. The document's rows
-- are read once (by their document's index) and matched to the lines and awards in
-- memory, not looked up again for each line and each award. The sale by a static
-- statement the session keeps planned, the other kinds by the same statement built for
-- their tables.
CREATE OR REPLACE FUNCTION dbo._InvoiceLinesFromTmp(Kind text, Header integer, Gh integer, TmpId integer)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF Kind = 'FO' THEN
        INSERT INTO dbo.D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, K_Qty2, K_Width, K_Height, K_Num, K_Weight,
                              Price_FO, Price_Takhfif, Sum_Price, K_Tax, K_Duty, Hazineh, K_Profit, K_Desc, K_Kind,
                              KAward_PId)
        WITH m AS MATERIALIZED (SELECT x.RowID, x.Doc_RowID FROM dbo.Stock_Move x WHERE x.Id_Ghabz = Gh)
        SELECT m.RowID, Header, d.A_Code, d.K_Code, d.K_Qty1, d.K_Qty2, d.K_Width, d.K_Height, d.K_Num, d.K_Weight,
               d.Price, d.Takhfif, d.Sum_Price, d.K_Tax, d.K_Duty, d.Hazineh, d.K_Profit, d.K_Desc, d.K_Kind, aw.RowID
        FROM dbo.TmpDFactor d JOIN m ON m.Doc_RowID = d.RowID
        LEFT JOIN m aw ON aw.Doc_RowID = d.KAward_PId
        WHERE d.Id = TmpId ORDER BY m.RowID;
    ELSE
        EXECUTE format(
            'INSERT INTO dbo.%1$I (RowID, %2$I, A_Code, K_Code, K_Qty1, K_Qty2, K_Width, K_Height, K_Num, K_Weight, %3$I, '
            '  Price_Takhfif, Sum_Price, K_Tax, K_Duty, Hazineh, K_Profit, K_Desc, K_Kind, KAward_PId) '
            'WITH m AS MATERIALIZED (SELECT x.RowID, x.Doc_RowID FROM dbo.Stock_Move x WHERE x.Id_Ghabz = $2) '
            'SELECT m.RowID, $1, d.A_Code, d.K_Code, d.K_Qty1, d.K_Qty2, d.K_Width, d.K_Height, d.K_Num, d.K_Weight, '
            '  d.Price, d.Takhfif, d.Sum_Price, d.K_Tax, d.K_Duty, d.Hazineh, d.K_Profit, d.K_Desc, d.K_Kind, aw.RowID '
            'FROM dbo.TmpDFactor d JOIN m ON m.Doc_RowID = d.RowID LEFT JOIN m aw ON aw.Doc_RowID = d.KAward_PId '
            'WHERE d.Id = $3 ORDER BY m.RowID',
            'd_' || lower(Kind), 'id_' || lower(Kind), 'price_' || lower(Kind))
        USING Header, Gh, TmpId;
    END IF;
END $$;

DROP FUNCTION IF EXISTS dbo._IssueInvoice(text, integer, integer, text, integer, text, text, text);
CREATE OR REPLACE FUNCTION dbo._IssueInvoice(Kind text, TmpId integer, Number integer, Party text, NuSanad integer,
                                             T_Name text DEFAULT NULL, T_Addr text DEFAULT NULL, T_Tel1 text DEFAULT NULL,
                                             On_Ghabz integer DEFAULT NULL,
                                             OUT Status integer, OUT NuGhabz integer, OUT LinkId bigint)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    out_going constant boolean := Kind IN ('FO', 'BKH');
    h        dbo.TmpHFactor%ROWTYPE;
    detail   boolean := NOT coalesce((SELECT o.Collaps FROM dbo.Options o WHERE o.rowID = 1), false);
    party_acc text := nullif(btrim(Party), '');
    doc_date timestamp;
    sh_date  text;
    note     text;
    gh       integer;
    nu_gh    integer;
    link     bigint;
    header   integer;
    pay      numeric;
    p        record;
    lines    dbo.PostLine[];
    refused  integer;
    msg      text;
    cons     text;
    user_code text;
    posted   boolean := false;
BEGIN
    Status := dbo._InvoiceRefusal(Kind, TmpId, Number, detail);
    IF Status IS NOT NULL THEN
        RETURN;
    END IF;
    IF party_acc IS NULL OR NOT dbo._IsPostable(party_acc) THEN
        Status := -10;
        RETURN;
    END IF;
    user_code := dbo.QX_SessionUserCode();
    note := dbo._InvoiceNote(Kind, Number, party_acc);
    BEGIN
        -- The temporary header is locked in the block that deletes it: a row locked by the
        -- transaction and deleted by its sub-transaction would take a multixact (a shared
        -- store every session queues on) to keep both.
        SELECT * INTO h FROM dbo.TmpHFactor x WHERE x.Id = TmpId FOR UPDATE;
        doc_date := coalesce(h.Tarikh_faktor, localtimestamp(0)::date::timestamp);
        sh_date := dbo.pdate(doc_date);
        pay := h.Tot_Price;
        IF h.Pr_Haz_Haml > 0 AND NOT dbo._SpreadFreight(TmpId) THEN
            PERFORM dbo._Refuse(-13);
        END IF;
        -- What needs neither the goods nor the warehouse document comes before the writer,
        -- which holds the goods it moves to the commit: the articles to be posted (in
        -- detail mode a goods item's missing account is made here), the link and the rows
        -- kept under it.
        lines := dbo._InvoiceArticles(Kind, TmpId, party_acc, note, detail, pay);
        link := dbo._NewLink(Kind, Number, h.RefNu, h.RefShDate, h.RefNote);
        IF nullif(btrim(h.TaxRef), '') IS NOT NULL THEN   -- a new link has none
            UPDATE dbo.LinkNumber l SET TaxRef = nullif(btrim(h.TaxRef), '') WHERE l.LinkId = link;
        END IF;
        INSERT INTO dbo.D_OU_F (LinkNumber, OU_Id, OU_Kind, OU_AccCode, OU_Price, OU_Desc, OU_SanadDesc)
        SELECT link, f.OU_Id, o.OU_Kind, o.OU_AccCode, f.OU_Price, o.OU_Def_Desc, f.OU_SanadDesc
        FROM dbo.TmpFOU f JOIN dbo.OU o ON o.OU_Id = f.OU_Id WHERE f.H_Id = TmpId ORDER BY f.RowID;
        IF Kind IN ('FO', 'BFO') THEN
            INSERT INTO dbo.D_Wage (F_LinkID, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)
            SELECT link, k.V_Code, k.V_AgreeID, k.K_Price, k.K_SanadDesc, k.ShapeOfSabt
            FROM dbo.TmpFKarmozd k WHERE k.H_Id = TmpId ORDER BY k.RowID;
        END IF;

        -- A new note is written under a number of this session's own, below every real
        -- one, and numbered in the series last, after the articles: the series is held
        -- only from there to the commit. Its rows are written without the goods' locks when
        -- no check needs them (an outgoing line of controlled stock, a serial) and no row
        -- per model or batch comes with them: their update waits for the header, lines and
        -- the temporary document's delete below (dbo._StockApplyPending).
        IF On_Ghabz IS NULL THEN
            gh := dbo._StockIssue(TmpId, CASE WHEN out_going THEN 1 ELSE 0 END::smallint,
                                  CASE Kind WHEN 'FO' THEN 1 WHEN 'KH' THEN 2 WHEN 'BFO' THEN 3 ELSE 4 END::smallint,
                                  dbo._ProvisionalGhabzNumber(), 'V',
                                  Kind, dbo._InvoiceStockCodes(out_going), doc_date, sh_date, note, party_acc,
                                  SenderName => nullif(btrim(h.Trans_Name), ''),
                                  ReceiverName => nullif(btrim(h.Recive_Name), ''),
                                  User_Code => user_code, Doc_Kind => Kind, Doc_Id => Number,
                                  Doc_No => Number,
                                  -- A stock take's surplus: its receipt rows are the stock take's.
                                  Origin => CASE WHEN Kind = 'KH' AND h.StockTaking_Id IS NOT NULL THEN 'ST' END,
                                  Apply_Later => true);
        ELSE
            gh := dbo._InvoiceStoredNote(out_going, On_Ghabz);
            IF gh IS NULL THEN
                PERFORM dbo._Refuse(-10);
            END IF;
            gh := dbo._StockCorrect(gh, TmpId, dbo._InvoiceOnNoteCodes(out_going), doc_date, sh_date, note, party_acc,
                                    true, 'V', Kind, Doc_Kind => Kind, Doc_Id => Number, Doc_No => Number);
            IF gh > 0 THEN
                UPDATE dbo.H_Ghabz g
                SET GH_Kind = CASE Kind WHEN 'FO' THEN 1 WHEN 'KH' THEN 2 WHEN 'BFO' THEN 3 ELSE 4 END,
                    SenderName = coalesce(nullif(btrim(h.Trans_Name), ''), g.SenderName),
                    ReceiverName = coalesce(nullif(btrim(h.Recive_Name), ''), g.ReceiverName)
                WHERE g.Id_Ghabz = gh;
            END IF;
        END IF;
        IF gh < 0 THEN
            PERFORM dbo._Refuse(gh);
        END IF;
        -- The driver: a new note's with its number below; a stored note's now (it may
        -- have had one).
        IF On_Ghabz IS NOT NULL THEN
            UPDATE dbo.H_Ghabz g SET ShiperId = nullif(btrim(h.PCode_Messenger), '') WHERE g.Id_Ghabz = gh;
        END IF;

        -- The header, with the link the articles hang on. (A sale's and a purchase's freight and its payer in the same statement.) The sale,
        -- the kind issued most, by static statements the session keeps planned; the other
        -- kinds by the same statements built for their tables.
        IF Kind = 'FO' THEN
            INSERT INTO dbo.H_FO (NuFO, FO_Date, Debit_AccCode, FO_ShDate, FO_Desc, Items, Sum_Price, Sum_Takhfif,
                                  UnTakhfif, Tot_Takhfif, Sum_Tax, Tot_Af, Tot_Ka, Tot_Price, Sum_Profit, Sum_Karmozd,
                                  Divided_Kind_Haz_Haml, Note, Usance, RefNu, RefNote, RefShDate, TaxRef, Recive_Name,
                                  Trans_Name, Number_bar, MarketManPrice, PCode_MarketMan, MarketManDesc,
                                  PCode_Messenger, ExC_Code, Id_Ghabz, IdLinkNumber, User_Code, Pr_Haz_Haml_FO,
                                  Acc_Tarafe_H_FO, Fo_T_Name, Fo_T_Tel1, Fo_T_Addr)
            SELECT Number, doc_date, party_acc, sh_date, t.TDesc, t.Items, t.Sum_Price, t.Sum_Takhfif,
                   t.Un_Takhfif, t.Sum_Takhfif + t.Un_Takhfif, t.Sum_Tax, t.Sum_Afzayandeh, t.Sum_Kahandeh, t.Tot_Price,
                   t.Sum_Profit, t.Sum_Karmozd, t.Divided_Kind_Haz_Haml, t.Note, nullif(btrim(t.Usance), ''), t.RefNu,
                   t.RefNote, t.RefShDate, t.TaxRef, t.Recive_Name, t.Trans_Name, t.Number_bar, t.MarketManPrice,
                   nullif(btrim(t.PCode_MarketMan), ''), t.MarketManDesc, nullif(btrim(t.PCode_Messenger), ''),
                   nullif(btrim(t.ExC_Code), ''), gh, link, user_code, h.Pr_Haz_Haml,
                   CASE WHEN h.Pr_Haz_Haml > 0
                        THEN coalesce(nullif(btrim(h.AccCode_HazFactor), ''),
                                      (SELECT a.Acc_Tarafe_H_FO FROM dbo.AutoHesab a ORDER BY a.R_ID LIMIT 1)) END,
                   nullif(btrim(T_Name), ''), nullif(btrim(T_Tel1), ''), nullif(btrim(T_Addr), '')
            FROM dbo.TmpHFactor t WHERE t.Id = TmpId
            RETURNING Id_FO INTO header;
        ELSE
            EXECUTE format(
                'INSERT INTO dbo.%1$I (%2$I, %3$I, %4$I, %5$I, %6$I, Items, Sum_Price, Sum_Takhfif, UnTakhfif, Tot_Takhfif, '
                '  Sum_Tax, Tot_Af, Tot_Ka, Tot_Price, Sum_Profit, Sum_Karmozd, Divided_Kind_Haz_Haml, Note, Usance, RefNu, '
                '  RefNote, RefShDate, TaxRef, Recive_Name, Trans_Name, Number_bar, MarketManPrice, PCode_MarketMan, '
                '  MarketManDesc, PCode_Messenger, ExC_Code, Id_Ghabz, IdLinkNumber, User_Code%8$s) '
                'SELECT $1, $2, $3, dbo.pdate($2), h.TDesc, h.Items, h.Sum_Price, h.Sum_Takhfif, h.Un_Takhfif, '
                '  h.Sum_Takhfif + h.Un_Takhfif, h.Sum_Tax, h.Sum_Afzayandeh, h.Sum_Kahandeh, h.Tot_Price, h.Sum_Profit, '
                '  h.Sum_Karmozd, h.Divided_Kind_Haz_Haml, h.Note, nullif(btrim(h.Usance), ''''), h.RefNu, h.RefNote, '
                '  h.RefShDate, h.TaxRef, h.Recive_Name, h.Trans_Name, h.Number_bar, h.MarketManPrice, '
                '  nullif(btrim(h.PCode_MarketMan), ''''), h.MarketManDesc, nullif(btrim(h.PCode_Messenger), ''''), '
                '  nullif(btrim(h.ExC_Code), ''''), $4, $5, dbo.QX_SessionUserCode()%9$s '
                'FROM dbo.TmpHFactor h WHERE h.Id = $6 RETURNING %7$I',
                'h_' || lower(Kind), 'nu' || lower(Kind), lower(Kind) || '_date',
                CASE WHEN out_going THEN 'debit_acccode' ELSE 'credit_acccode' END, lower(Kind) || '_shdate',
                lower(Kind) || '_desc', 'id_' || lower(Kind),
                CASE WHEN Kind IN ('FO', 'KH') THEN format(', %I, %I', 'pr_haz_haml_' || lower(Kind), 'acc_tarafe_h_' || lower(Kind))
                     ELSE '' END,
                CASE WHEN Kind IN ('FO', 'KH') THEN ', $7, $8' ELSE '' END)
            INTO header
            USING Number, doc_date, party_acc, gh, link, TmpId, h.Pr_Haz_Haml,
                  CASE WHEN h.Pr_Haz_Haml > 0
                       THEN coalesce(nullif(btrim(h.AccCode_HazFactor), ''),
                                     (SELECT CASE Kind WHEN 'FO' THEN a.Acc_Tarafe_H_FO ELSE a.Acc_Tarafe_H_KH END
                                      FROM dbo.AutoHesab a ORDER BY a.R_ID LIMIT 1)) END;

        END IF;
        PERFORM dbo._InvoiceLinesFromTmp(Kind, header, gh, TmpId);

        -- A sale line's shipment parts become shipments of its dispatch note (each takes
        -- the goods first when they are still to be taken: dbo._WriteShipment).
        IF Kind = 'FO' AND NOT dbo._ShipmentPartsToNote(TmpId, gh) THEN
            PERFORM dbo._Refuse(-41);
        END IF;

        IF Kind = 'FO' THEN
            INSERT INTO dbo.H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh, Fo_Usance)
            VALUES (Number, pay, 0, nullif(btrim(h.Usance), ''));
        END IF;

        -- The temporary document is consumed; what follows holds the rows every issue
        -- shares (the voucher's row, the voucher-making lock, then the note series) to the
        -- commit, and does no more under them than it must.
        DELETE FROM dbo.TmpHFactor x WHERE x.Id = TmpId;
        -- The goods are taken here, before the voucher's and the series' locks, as every
        -- writer takes them, and held from their update to the commit.
        PERFORM dbo._StockApplyPending();
        -- The accounts' totals and their month, year and day rows, which every sale
        -- shares, are written at the commit rather than here (dbo._DeferLedgerTotals).
        PERFORM dbo._DeferLedgerTotals();
        -- A voucher of its own (the voucher parameter 0 under the own-voucher option) is
        -- made unnumbered and numbered after the articles: the voucher-making lock is held
        -- only from the number to the commit. Waiting for that lock the issue holds none of
        -- the rows the holder may still take (the shared totals wait for the commit), so it
        -- waits in place.
        IF coalesce(NuSanad, 0) = 0 AND lines IS NOT NULL
           AND coalesce((SELECT o.SaveEachActionAtSelfSanad FROM dbo.Options o WHERE o.rowID = 1), false) THEN
            PERFORM dbo._NewUnnumberedVoucher(doc_date);
            SELECT * INTO p FROM dbo._PostArticles(link, dbo._ProvisionalVoucherNumber(), doc_date, lines);
            IF p.Status = 1 AND coalesce(p.M_Num, 0) <> 0 THEN
                p.M_Num := dbo._NumberVoucher(p.A_Num);
            END IF;
            posted := true;
        END IF;
        IF NOT posted THEN
            SELECT * INTO p FROM dbo._PostArticles(link, NuSanad, doc_date, lines);
        END IF;
        IF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE p.BadRole WHEN 'line' THEN -5 WHEN 'discount' THEN -5 WHEN 'freight' THEN -9
                                               WHEN 'payer' THEN -11 WHEN 'commission' THEN -16 WHEN 'overall' THEN -17
                                               ELSE -10 END);
        ELSIF p.Status <> 1 OR coalesce(p.M_Num, 0) = 0 THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        -- The note's number, the last lock an issue takes (dbo._NumberGhabz), then the
        -- number and the voucher on the header in one statement.
        IF On_Ghabz IS NULL THEN
            nu_gh := dbo._NumberGhabz(gh, Shiper => nullif(btrim(h.PCode_Messenger), ''));
        ELSE
            nu_gh := On_Ghabz;
        END IF;
        IF Kind = 'FO' THEN
            UPDATE dbo.H_FO x SET Nu_Havaleh = nu_gh, S_A_Num = p.A_Num WHERE x.Id_FO = header;
        ELSE
            EXECUTE format('UPDATE dbo.%1$I SET %2$I = $1, S_A_Num = $2 WHERE %3$I = $3', 'h_' || lower(Kind),
                           CASE WHEN out_going THEN 'nu_havaleh' ELSE 'nu_resid' END, 'id_' || lower(Kind))
            USING nu_gh, p.A_Num, header;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            Status := msg::integer;
            RETURN;
        WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS cons = CONSTRAINT_NAME;
            IF lower(cons) = 'pk_h_' || lower(Kind) THEN
                Status := -1;
                RETURN;
            END IF;
            RAISE;
    END;
    Status := p.M_Num;
    NuGhabz := nu_gh;
    LinkId := link;
END $$;

-- The invoices' numbers were integers in the parameters: a number beyond the series is now
-- refused with the number's code rather than by the cast.
DROP FUNCTION IF EXISTS dbo.Sodore_F_FO(integer, integer, integer, text, text, text, text, integer);
DROP FUNCTION IF EXISTS dbo.Sodore_F_KH(integer, integer, text, integer, integer);
DROP FUNCTION IF EXISTS dbo.Sodore_F_BFO(integer, integer, text, integer, integer);
DROP FUNCTION IF EXISTS dbo.Sodore_F_BKH(integer, integer, text, integer, integer);

-- Sodore_F_FO;1: a sale invoice (right 101001). T_Name, T_Addr, T_Tel1: the walk-in
-- buyer's, NULL for another party. The codes above, and -41: the shipment parts of a line
-- exceed its quantity; NuGhabz the dispatch note's number.
CREATE OR REPLACE FUNCTION dbo.Sodore_F_FO(INOUT NuGhabz integer DEFAULT NULL, TmpId integer DEFAULT NULL,
                                           NuFO bigint DEFAULT NULL, Debit_Acc text DEFAULT NULL, T_Name text DEFAULT NULL,
                                           T_Addr text DEFAULT NULL, T_Tel1 text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                           OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('101001');
    IF NuFO > dbo._NumberBound() THEN
        return_value := -10;   -- beyond the series: the number's refusal
        RETURN;
    END IF;
    SELECT * INTO r FROM dbo._IssueInvoice('FO', TmpId, NuFO::integer, Debit_Acc, NuSanad, T_Name, T_Addr, T_Tel1);
    return_value := r.Status;
    NuGhabz := r.NuGhabz;
END $$;

-- Sodore_F_KH;1: a purchase invoice (right 101101); NuGhabz the receipt's number.
CREATE OR REPLACE FUNCTION dbo.Sodore_F_KH(TmpId integer DEFAULT NULL, NuKH bigint DEFAULT NULL,
                                           Credit_Acc text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                           INOUT NuGhabz integer DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('101101');
    IF NuKH > dbo._NumberBound() THEN
        return_value := -10;   -- beyond the series: the number's refusal
        RETURN;
    END IF;
    SELECT * INTO r FROM dbo._IssueInvoice('KH', TmpId, NuKH::integer, Credit_Acc, NuSanad);
    return_value := r.Status;
    NuGhabz := r.NuGhabz;
END $$;

-- Sodore_F_BFO;1: a sales-return invoice (right 101201); NuGhabz the receipt's number.
CREATE OR REPLACE FUNCTION dbo.Sodore_F_BFO(TmpId integer DEFAULT NULL, NuBFO bigint DEFAULT NULL,
                                            Credit_Acc text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                            INOUT NuGhabz integer DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('101201');
    IF NuBFO > dbo._NumberBound() THEN
        return_value := -10;   -- beyond the series: the number's refusal
        RETURN;
    END IF;
    SELECT * INTO r FROM dbo._IssueInvoice('BFO', TmpId, NuBFO::integer, Credit_Acc, NuSanad);
    return_value := r.Status;
    NuGhabz := r.NuGhabz;
END $$;

-- Sodore_F_BKH;1: a purchase-return invoice (right 101301); NuGhabz the dispatch note's number.
CREATE OR REPLACE FUNCTION dbo.Sodore_F_BKH(TmpId integer DEFAULT NULL, NuBKH bigint DEFAULT NULL,
                                            Debit_Acc text DEFAULT NULL, NuSanad integer DEFAULT 0,
                                            INOUT NuGhabz integer DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('101301');
    IF NuBKH > dbo._NumberBound() THEN
        return_value := -10;   -- beyond the series: the number's refusal
        RETURN;
    END IF;
    SELECT * INTO r FROM dbo._IssueInvoice('BKH', TmpId, NuBKH::integer, Debit_Acc, NuSanad);
    return_value := r.Status;
    NuGhabz := r.NuGhabz;
END $$;

-- The next free number of an invoice kind ('FO', 'KH', 'BFO', 'BKH'): the highest + 1,
-- beyond the series' bound after a document numbered at it (which its issue refuses).
DROP FUNCTION IF EXISTS dbo.NextInvoiceNumber(text);
CREATE OR REPLACE FUNCTION dbo.NextInvoiceNumber(Kind text)
RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT coalesce(CASE upper(btrim(Kind))
                        WHEN 'FO' THEN (SELECT max(x.NuFO) FROM dbo.H_FO x)
                        WHEN 'KH' THEN (SELECT max(x.NuKH) FROM dbo.H_KH x)
                        WHEN 'BFO' THEN (SELECT max(x.NuBFO) FROM dbo.H_BFO x)
                        WHEN 'BKH' THEN (SELECT max(x.NuBKH) FROM dbo.H_BKH x) END, 0)::bigint + 1
$$;

-- The print counter of an issued invoice ('FO', 'KH', 'BFO', 'BKH'), raised by one after
-- each print: by whoever may issue, view or edit the kind. Returns the new count, 0 when
-- no such invoice exists.
CREATE OR REPLACE FUNCTION dbo.IncInvoicePrintNu(Kind text, Number integer)
RETURNS integer
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    k text := upper(btrim(IncInvoicePrintNu.Kind));
    n integer;
BEGIN
    PERFORM dbo.RequireAnyRight(CASE k WHEN 'FO' THEN ARRAY['101001', '101002', '101003']
                                       WHEN 'KH' THEN ARRAY['101101', '101102', '101103']
                                       WHEN 'BFO' THEN ARRAY['101201', '101202', '101203']
                                       ELSE ARRAY['101301', '101302', '101303'] END);
    CASE k
    WHEN 'FO' THEN
        UPDATE dbo.H_FO SET Fo_PrintNU = coalesce(Fo_PrintNU, 0) + 1 WHERE NuFO = Number RETURNING Fo_PrintNU INTO n;
    WHEN 'KH' THEN
        UPDATE dbo.H_KH SET Kh_PrintNU = coalesce(Kh_PrintNU, 0) + 1 WHERE NuKH = Number RETURNING Kh_PrintNU INTO n;
    WHEN 'BFO' THEN
        UPDATE dbo.H_BFO SET BFo_PrintNU = coalesce(BFo_PrintNU, 0) + 1 WHERE NuBFO = Number RETURNING BFo_PrintNU INTO n;
    WHEN 'BKH' THEN
        UPDATE dbo.H_BKH SET BKH_PrintNU = coalesce(BKH_PrintNU, 0) + 1 WHERE NuBKH = Number RETURNING BKH_PrintNU INTO n;
    ELSE
        n := 0;
    END CASE;
    RETURN coalesce(n, 0);
END $$;
