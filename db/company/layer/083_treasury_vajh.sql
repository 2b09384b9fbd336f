-- Fiscal-year database: receipts and payments. The temporary document (header TmpHVajh,
-- lines TmpDVajh, invoice link rows TmpFo_Vajh) is written by the screens themselves
-- (990_grants), its header's sums kept here from its lines; the issue procedures turn it
-- into the issued voucher (H_Vajh, D_Vajh), its invoice settlement rows (D_Fo_Liqui, which
-- keep H_Fo_Liqui.Fo_Vajh) and its articles under one VAJH link, each in one unit of work.
--
-- Line kinds (V_kind): '0' cash or bank, '1' new cheque, '2' give-back, '3' assignment,
-- '4' card deduction; Se_Acc is the credited account, Dt_Acc the debited one. The issue
-- handles cash and bank lines, new cheques, give-backs and assignments (their cheque rows
-- through the cheque state engine, 084_treasury_cheques.sql) and a receipt's card
-- deductions (the card's transaction committed by the issue, 085_treasury_cards.sql).
--
-- Result codes of the issue (Sodore_vajh_Daryaftee, Sodore_vajh_Pardakhtee), the first
-- that applies; after every one but 1 nothing is written and the document stays:
--    1  issued: Nu_Vajh the number, Sg_Nu_Sanad the accounting voucher's M_Num
--   -3  no temporary document of this direction with this id
--   -5  no line
--   -1  a heading the lines need is not set (Acc_Bedeh, Acc_Bestan; Acc_Sandogh and
--       Acc_Bank_Jary with cash lines; Acc_Bank_Hazineh with a fee; Acc_AsnadDaryafty or
--       Acc_AsnadPardakhty with new cheques; Acc_ControlCreditCard and
--       Acc_TControlCreditCard with a prepaid card's line), or the bank's charge account
--       cannot be made under Acc_Bank_Hazineh
--   -6  the header's counter-party account is not postable
--   -4  a line's account is not valid: a cash line's cash side is not a cash box's account
--       or an active bank account's, or its other side is not the header's counter-party;
--       a new cheque's notes side is not a leaf under the direction's notes heading, its
--       other side not the counter-party, or a paid one is not drawn on an active bank; a
--       card line's debit account is not postable, or it names no deduction of its card
--       of its amount that no receipt has committed
--   -7  a give-back or assignment names a cheque row that is no longer the cheque's
--       current one, is named twice, is not of the line's amount or of the type and
--       state the kind takes, or
--       (a give-back) is not the counter-party's or its paired account's
--   -8  a discount without the direction's discount account (AutoHesab: receipt
--       Acc_Takh_DVajh, payment Acc_Takh_PVajh)
--   -2  the number is taken (by the unique key, also by a session issuing at the same
--       moment): Nu_Vajh the next free number
--   -9  (payment) a cash box or bank account would go below zero (dbo.LessPVajhMojodi,
--       tested under the accounts' locks, dbo._LockCashAccounts)
--  -10  any other refusal: a number of 0 or less, a negative amount, a line of a kind not
--       handled here, a voucher missing or final

-- The line sums of the headers whose lines a statement touched. The lines' triggers run as
-- the owner, so that the sums are the database's alone (the screens write only the
-- header's own fields).
-- (plpgsql, whose statement plan a session keeps, where an SQL function's is made again at
-- each line written.) One header at a time, in key order, each header and its lines by
-- their keys: a plan for a set of headers, kept for the session, reads every pending line
-- and header instead.
CREATE OR REPLACE FUNCTION dbo._TmpHVajh_Sums(ids integer[])
RETURNS void
LANGUAGE plpgsql
-- One plan for the session (the few lines of a header by key), not one per line written.
SET plan_cache_mode = force_generic_plan
AS $$ #variable_conflict use_variable
DECLARE
    one integer;
    todo integer[] := CASE WHEN cardinality(ids) = 1 THEN ids   -- a line written: its header
                           ELSE ARRAY(SELECT DISTINCT x FROM unnest(ids) x WHERE x IS NOT NULL ORDER BY 1) END;
BEGIN
    FOREACH one IN ARRAY todo LOOP
        -- A header deleted takes its lines with it (the issue's delete): nothing to sum.
        CONTINUE WHEN NOT EXISTS (SELECT 1 FROM dbo.TmpHVajh h WHERE h.Id_Vajh = one);
        UPDATE dbo.TmpHVajh h
        SET Sum_Naghd = s.k0, Sum_Cheqe = s.k1, Sum_Odat = s.k2, Sum_Vosol = s.k3, Sum_Credit = s.k4, Items_Vajh = s.n
        FROM (SELECT coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '0'), 0) AS k0,
                     coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '1'), 0) AS k1,
                     coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '2'), 0) AS k2,
                     coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '3'), 0) AS k3,
                     coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '4'), 0) AS k4,
                     count(*) AS n
              FROM dbo.TmpDVajh d WHERE d.V_Id = one) s
        WHERE h.Id_Vajh = one
          AND (h.Sum_Naghd, h.Sum_Cheqe, h.Sum_Odat, h.Sum_Vosol, h.Sum_Credit, h.Items_Vajh)
              IS DISTINCT FROM (s.k0, s.k1, s.k2, s.k3, s.k4, s.n);
    END LOOP;
END $$;

-- The lines' changes and deletions: the headers of the lines changed or deleted.
CREATE OR REPLACE FUNCTION dbo._TmpDVajh_Changed()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    ids integer[] := '{}';
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        ids := ids || ARRAY(SELECT n.V_Id FROM new_rows n);
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        ids := ids || ARRAY(SELECT o.V_Id FROM old_rows o);
    END IF;
    PERFORM dbo._TmpHVajh_Sums(ids);
    RETURN NULL;
END $$;
-- A line added (the line writer's one a call, the clerk confirming it): its amount and one
-- line added to its header's sums by one statement, with no transition table and no sum
-- over the header's lines; under the header's row lock, so that lines two sessions add to
-- one header at once both count (a sum read before the other's commit would miss its line).
-- The total moves with the sum the line adds to (a line's kind is one of the five, by the
-- table's check), so that the header's total trigger has nothing to do and is not called.
CREATE OR REPLACE FUNCTION dbo._TmpDVajh_Added()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    UPDATE dbo.TmpHVajh h
    SET Sum_Naghd = h.Sum_Naghd + CASE WHEN NEW.V_kind = '0' THEN NEW.V_Price ELSE 0 END,
        Sum_Cheqe = h.Sum_Cheqe + CASE WHEN NEW.V_kind = '1' THEN NEW.V_Price ELSE 0 END,
        Sum_Odat = h.Sum_Odat + CASE WHEN NEW.V_kind = '2' THEN NEW.V_Price ELSE 0 END,
        Sum_Vosol = h.Sum_Vosol + CASE WHEN NEW.V_kind = '3' THEN NEW.V_Price ELSE 0 END,
        Sum_Credit = h.Sum_Credit + CASE WHEN NEW.V_kind = '4' THEN NEW.V_Price ELSE 0 END,
        Tot_Vajh = h.Tot_Vajh + NEW.V_Price,
        Items_Vajh = h.Items_Vajh + 1
    WHERE h.Id_Vajh = NEW.V_Id;
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS TmpDVajh_Ins ON dbo.TmpDVajh;
DROP TRIGGER IF EXISTS TmpDVajh_Upd ON dbo.TmpDVajh;
DROP TRIGGER IF EXISTS TmpDVajh_Del ON dbo.TmpDVajh;
CREATE TRIGGER TmpDVajh_Ins AFTER INSERT ON dbo.TmpDVajh
    FOR EACH ROW EXECUTE FUNCTION dbo._TmpDVajh_Added();
CREATE TRIGGER TmpDVajh_Upd AFTER UPDATE ON dbo.TmpDVajh REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDVajh_Changed();
CREATE TRIGGER TmpDVajh_Del AFTER DELETE ON dbo.TmpDVajh REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._TmpDVajh_Changed();

-- The header's total: the five sums and the discount (an empty discount is 0), so that a
-- change of the discount alone keeps it right. Called only for a row whose total or
-- discount is not so already (its condition): a line added moves the total itself.
CREATE OR REPLACE FUNCTION dbo._TmpHVajh_Total()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    NEW.Takhfif := coalesce(NEW.Takhfif, 0);
    NEW.Tot_Vajh := NEW.Sum_Naghd + NEW.Sum_Cheqe + NEW.Sum_Odat + NEW.Sum_Vosol + NEW.Sum_Credit + NEW.Takhfif;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS TmpHVajh_Total ON dbo.TmpHVajh;
CREATE TRIGGER TmpHVajh_Total BEFORE INSERT OR UPDATE ON dbo.TmpHVajh
    FOR EACH ROW
    WHEN (NEW.Takhfif IS NULL
          OR NEW.Tot_Vajh IS DISTINCT FROM NEW.Sum_Naghd + NEW.Sum_Cheqe + NEW.Sum_Odat + NEW.Sum_Vosol + NEW.Sum_Credit
                                           + NEW.Takhfif)
    EXECUTE FUNCTION dbo._TmpHVajh_Total();

-- New_TmpH_Daryaft_Vajh;1, New_TmpH_Pardakhte_Vajh;1: a new empty receipt / payment; its
-- id is the result. (The temporary rows' writers commit without waiting for the disk when
-- they are a transaction alone, 016_core_temporary_commit.sql: asked by the called
-- function itself, so that the frames are the client's statement's.)
CREATE OR REPLACE FUNCTION dbo._NewTmpHVajh(Dir smallint, Alone boolean)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    new_id integer;
BEGIN
    -- Dated the day it is made until its form writes the document's date.
    INSERT INTO dbo.TmpHVajh (Type_Vajh, Tarikh_Vajh) VALUES (_NewTmpHVajh.Dir, localtimestamp(0)::date::timestamp)
    RETURNING Id_Vajh INTO new_id;
    IF _NewTmpHVajh.Alone THEN
        PERFORM dbo._TmpCommitLater();
    END IF;
    RETURN new_id;
END $$;
CREATE OR REPLACE FUNCTION dbo.New_TmpH_Daryaft_Vajh()
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN RETURN dbo._NewTmpHVajh(0::smallint, dbo._TmpCommitAlone()); END $$;
CREATE OR REPLACE FUNCTION dbo.New_TmpH_Pardakhte_Vajh()
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN RETURN dbo._NewTmpHVajh(1::smallint, dbo._TmpCommitAlone()); END $$;

-- N_TmpVajh_Record;1: one line of a temporary receipt or payment (every argument may be
-- left out; an empty text is stored as NULL, a missing fee as 0). return_value 1 when the
-- line was added (a cash line's reference in the one comparison form of codes,
-- dbo.CodeForm), -1 when it was not: no such document, a kind the direction does not use
-- (assignment in a receipt, card deduction in a payment) or not a kind at all, no amount
-- or a negative one.
CREATE OR REPLACE FUNCTION dbo.N_TmpVajh_Record(V_Id integer DEFAULT NULL, V_kind text DEFAULT NULL, V_No text DEFAULT NULL,
                                                V_Price numeric DEFAULT NULL, V_Date timestamp DEFAULT NULL,
                                                V_Desc text DEFAULT NULL, Se_Acc text DEFAULT NULL, Dt_Acc text DEFAULT NULL,
                                                Bank_Cost numeric DEFAULT NULL, Ch_Jary text DEFAULT NULL,
                                                Ch_Place text DEFAULT NULL, Ch_City text DEFAULT NULL,
                                                Ch_BrName text DEFAULT NULL, Ch_BrCode text DEFAULT NULL,
                                                Ch_UserCode text DEFAULT NULL, Ch_Sayad text DEFAULT NULL,
                                                Ch_P_AccBank text DEFAULT NULL,
                                                AutoId_SelectedExistsCheqe bigint DEFAULT NULL,
                                                T_PS_AutoId bigint DEFAULT NULL, T_FS_AutoId bigint DEFAULT NULL,
                                                OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    alone boolean := dbo._TmpCommitAlone();
    kind text := btrim(N_TmpVajh_Record.V_kind);
BEGIN
    return_value := -1;
    IF kind IS NULL OR kind NOT IN ('0', '1', '2', '3', '4') OR N_TmpVajh_Record.V_Price IS NULL
       OR N_TmpVajh_Record.V_Price < 0 OR coalesce(N_TmpVajh_Record.Bank_Cost, 0) < 0 THEN
        RETURN;
    END IF;
    -- The document and its direction are asked by the insert itself (no row when there is
    -- no such document or the direction does not use the kind): one look-up of the header.
    INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Date, V_Desc, Se_Acc, Dt_Acc, Bank_Cost, Ch_Jary, Ch_Place,
                              Ch_City, Ch_BrName, Ch_BrCode, Ch_UserCode, Ch_Sayad, Ch_P_AccBank,
                              AutoId_SelectedExistsCheqe, T_PS_AutoId, T_FS_AutoId)
    SELECT h.Id_Vajh, kind,
            nullif(CASE WHEN kind = '0' THEN dbo.CodeForm(N_TmpVajh_Record.V_No) ELSE btrim(N_TmpVajh_Record.V_No) END, ''),
            N_TmpVajh_Record.V_Price,
            N_TmpVajh_Record.V_Date, nullif(btrim(N_TmpVajh_Record.V_Desc), ''), nullif(btrim(N_TmpVajh_Record.Se_Acc), ''),
            nullif(btrim(N_TmpVajh_Record.Dt_Acc), ''), coalesce(N_TmpVajh_Record.Bank_Cost, 0),
            nullif(btrim(N_TmpVajh_Record.Ch_Jary), ''), nullif(btrim(N_TmpVajh_Record.Ch_Place), ''),
            nullif(btrim(N_TmpVajh_Record.Ch_City), ''), nullif(btrim(N_TmpVajh_Record.Ch_BrName), ''),
            nullif(btrim(N_TmpVajh_Record.Ch_BrCode), ''), nullif(btrim(N_TmpVajh_Record.Ch_UserCode), ''),
            nullif(btrim(N_TmpVajh_Record.Ch_Sayad), ''), nullif(btrim(N_TmpVajh_Record.Ch_P_AccBank), ''),
            N_TmpVajh_Record.AutoId_SelectedExistsCheqe, N_TmpVajh_Record.T_PS_AutoId, N_TmpVajh_Record.T_FS_AutoId
    FROM dbo.TmpHVajh h
    WHERE h.Id_Vajh = N_TmpVajh_Record.V_Id
      AND (h.Type_Vajh = 0 AND kind = '3') IS NOT TRUE AND (h.Type_Vajh = 1 AND kind = '4') IS NOT TRUE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    return_value := 1;
    IF alone THEN PERFORM dbo._TmpCommitLater(); END IF;
END $$;

-- Whether a reference number (of a cash or bank line) is used already: by an issued line or
-- by a pending temporary line, other than the temporary line Own_SysNo (the line being
-- changed; NULL for a new one) and the issued lines of voucher Own_Nu_Vajh (the voucher
-- being corrected; NULL for none). Compared in the form the line writer stores
-- (dbo.CodeForm: trimmed, Persian digits as Latin ones).
CREATE OR REPLACE FUNCTION dbo.VajhReferenceUsed(V_No text, Own_SysNo bigint DEFAULT NULL, Own_Nu_Vajh integer DEFAULT NULL)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.D_Vajh d JOIN dbo.H_Vajh h ON h.Id_Vajh = d.Id_Vajh
                   WHERE d.V_kind = '0' AND d.Ch_NO = dbo.CodeForm(VajhReferenceUsed.V_No)
                     AND h.Nu_Vajh IS DISTINCT FROM Own_Nu_Vajh)
        OR EXISTS (SELECT 1 FROM dbo.TmpDVajh t WHERE t.V_kind = '0' AND t.V_No = dbo.CodeForm(VajhReferenceUsed.V_No)
                   AND t.V_SysNo IS DISTINCT FROM Own_SysNo)
$$;

-- The next receipt or payment number (one range for both): the greatest positive number
-- plus one, 1 when there is none (opening cheques take negative numbers); beyond the
-- series' bound after a document numbered at it (which its issue refuses).
DROP FUNCTION IF EXISTS dbo.NextVajhNumber();
CREATE OR REPLACE FUNCTION dbo.NextVajhNumber()
RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT max(h.Nu_Vajh) FROM dbo.H_Vajh h WHERE h.Nu_Vajh > 0), 0)::bigint + 1
$$;

-- The transaction-level locks of the cash-box and bank accounts a payment takes money
-- from, in account order, so that two sessions that would together overdraw an account
-- test its balance one after the other. The direct treasury operations take the same locks.
CREATE OR REPLACE FUNCTION dbo._LockCashAccounts(Accounts text[])
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    a text;
BEGIN
    FOR a IN SELECT DISTINCT btrim(x) FROM unnest(Accounts) x WHERE nullif(btrim(x), '') IS NOT NULL ORDER BY 1 LOOP
        PERFORM pg_advisory_xact_lock(hashtext('dbo.CashBalance'), hashtext(a));
    END LOOP;
END $$;

-- The cash boxes and bank accounts a temporary payment TmpId would overdraw: what the
-- document takes from each (the bank fee included), its balance (debit less credit), its
-- name and account. For the copy of issued payment Number (LessVNaghd_OC_PVajh, the
-- correction's test) what that payment itself takes from each account counts back into
-- the balance; NULL Number for a new payment. A cash box (its account under Acc_Sandogh)
-- counts when Options.AlertOnNegativeChash is on, a current bank account (under
-- Acc_Bank_Jary) when AlertOnNegativeBank is on. A receipt takes nothing.
CREATE OR REPLACE FUNCTION dbo.LessVNaghd_OC_PVajh(TmpId integer, Number integer)
RETURNS TABLE (Request numeric, Mojodi numeric, B_Name text, B_Acc text)
LANGUAGE sql STABLE AS $$
    WITH o AS (SELECT coalesce(x.AlertOnNegativeChash, false) AS cash, coalesce(x.AlertOnNegativeBank, false) AS bank
               FROM dbo.Options x WHERE x.rowID = 1),
    c AS (SELECT x.Acc_Sandogh, x.Acc_Bank_Jary FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1),
    r AS (SELECT d.Se_Acc AS acc, sum(d.V_Price + d.Bank_Cost) AS req
          FROM dbo.TmpDVajh d JOIN dbo.TmpHVajh h ON h.Id_Vajh = d.V_Id
          WHERE d.V_Id = LessVNaghd_OC_PVajh.TmpId AND h.Type_Vajh = 1 AND d.V_kind = '0'
          GROUP BY d.Se_Acc),
    back AS (SELECT d.Se_Acc AS acc, sum(d.V_Price + d.Bank_Cost) AS amt
             FROM dbo.D_Vajh d JOIN dbo.H_Vajh v ON v.Id_Vajh = d.Id_Vajh
             WHERE v.Nu_Vajh = LessVNaghd_OC_PVajh.Number AND v.Type_Vajh = 1 AND d.V_kind = '0'
             GROUP BY d.Se_Acc)
    SELECT r.req::numeric, (a.Bedeh - a.Bestan + coalesce(k.amt, 0))::numeric, btrim(n.name), r.acc::text
    FROM r
    JOIN dbo.Accounting_Code a ON a.Acc_Code = r.acc
    LEFT JOIN back k ON k.acc = r.acc
    CROSS JOIN o CROSS JOIN c
    JOIN LATERAL (SELECT s.S_Name AS name FROM dbo.Sandogh s
                  WHERE s.S_Acc_Code = r.acc AND o.cash AND a.P_Code = c.Acc_Sandogh
                  UNION ALL
                  SELECT b.B_Name FROM dbo.Bank b
                  WHERE b.B_Acc_Code = r.acc AND o.bank AND a.P_Code = c.Acc_Bank_Jary
                  LIMIT 1) n ON true
    WHERE r.req > a.Bedeh - a.Bestan + coalesce(k.amt, 0)
    ORDER BY r.acc
$$;
-- (Kind 0: the temporary document.)
CREATE OR REPLACE FUNCTION dbo.LessPVajhMojodi(TmpId integer, Kind integer DEFAULT 0)
RETURNS TABLE (Request numeric, Mojodi numeric, B_Name text, B_Acc text)
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo.LessVNaghd_OC_PVajh(LessPVajhMojodi.TmpId, NULL) WHERE LessPVajhMojodi.Kind = 0
$$;

-- The effective amount of a settlement row: the extra amount added for 'Bed', subtracted
-- for 'Bes', left out otherwise.
CREATE OR REPLACE FUNCTION dbo.FoLiquiAmount(HowMoney numeric, InAdditionValue numeric, InAdditionKind text)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(HowMoney, 0) + CASE InAdditionKind WHEN 'Bed' THEN coalesce(InAdditionValue, 0)
                                                       WHEN 'Bes' THEN -coalesce(InAdditionValue, 0) ELSE 0 END
$$;

-- H_Fo_Liqui.Fo_Vajh of the invoices whose settlement rows a statement touched: the sum of
-- their rows' effective amounts. The rows' triggers run as the owner (the settlement
-- screens write the rows).
CREATE OR REPLACE FUNCTION dbo._FoLiqui_Sums(Invoices integer[])
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    IF cardinality(Invoices) = 0 THEN
        RETURN;
    END IF;
    UPDATE dbo.H_Fo_Liqui h
    SET Fo_Vajh = coalesce((SELECT sum(dbo.FoLiquiAmount(d.HowMoney, d.InAdditionValue, d.InAdditionKind))
                            FROM dbo.D_Fo_Liqui d WHERE d.Nu_Fo = h.Nu_Fo), 0)
    WHERE h.Nu_Fo IN (SELECT DISTINCT x FROM unnest(Invoices) x WHERE x IS NOT NULL);
END $$;
CREATE OR REPLACE FUNCTION dbo._D_Fo_Liqui_Changed()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    nus integer[] := '{}';
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        nus := nus || ARRAY(SELECT n.Nu_Fo FROM new_rows n);
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        nus := nus || ARRAY(SELECT o.Nu_Fo FROM old_rows o);
    END IF;
    PERFORM dbo._FoLiqui_Sums(nus);
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS D_Fo_Liqui_Ins ON dbo.D_Fo_Liqui;
DROP TRIGGER IF EXISTS D_Fo_Liqui_Upd ON dbo.D_Fo_Liqui;
DROP TRIGGER IF EXISTS D_Fo_Liqui_Del ON dbo.D_Fo_Liqui;
CREATE TRIGGER D_Fo_Liqui_Ins AFTER INSERT ON dbo.D_Fo_Liqui REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._D_Fo_Liqui_Changed();
CREATE TRIGGER D_Fo_Liqui_Upd AFTER UPDATE ON dbo.D_Fo_Liqui REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._D_Fo_Liqui_Changed();
CREATE TRIGGER D_Fo_Liqui_Del AFTER DELETE ON dbo.D_Fo_Liqui REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo._D_Fo_Liqui_Changed();

-- Whether an account is where a cash or bank line may take or put money: a cash box's
-- account, or an active bank account's.
-- (PL/pgSQL, its plans kept for the session: the issue's checks call it for every line.)
CREATE OR REPLACE FUNCTION dbo._IsCashAccount(Acc text)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
BEGIN
    RETURN EXISTS (SELECT 1 FROM dbo.Sandogh s WHERE s.S_Acc_Code = btrim(Acc))
        OR EXISTS (SELECT 1 FROM dbo.Bank b WHERE b.B_Acc_Code = btrim(Acc) AND b.B_Active);
END $$;

-- The counter-party and its paired account (the same party's debtor-side and
-- creditor-side accounts): the cheques a give-back may take.
CREATE OR REPLACE FUNCTION dbo._PartyAndPair(Party text)
RETURNS text[]
LANGUAGE sql STABLE AS $$
    SELECT ARRAY[btrim(Party)]
        || ARRAY(SELECT x.Acc_Code FROM dbo.AccBedehOneHesab(btrim(Party)) x)
        || ARRAY(SELECT x.Acc_Code FROM dbo.AccBestanOneHesab(btrim(Party)) x)
$$;

-- Whether a give-back or assignment line of the document names a cheque row that may not
-- be taken (-7): not the cheque's current row, named twice, not of the line's amount, not
-- of the type and state the kind takes (a receipt gives back a paid cheque not cleared, 7;
-- a payment gives back or assigns a received cheque on hand, 0), or, for a give-back, not
-- the counter-party's (or its pair's): a receipt's paid cheque must be one paid to it, a
-- payment's received cheque one it paid us.
CREATE OR REPLACE FUNCTION dbo._VajhChequesMovedOn(Dir smallint, TmpId integer, Party text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (
        SELECT 1 FROM dbo.TmpDVajh d
        LEFT JOIN dbo.Cheqe ch ON ch.Ch_AutoId = d.AutoId_SelectedExistsCheqe
        LEFT JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN ch.FS_AutoId = 0 THEN ch.Ch_AutoId ELSE ch.FS_AutoId END
        WHERE d.V_Id = TmpId AND d.V_kind IN ('2', '3')
          AND (ch.Ch_AutoId IS NULL OR NOT ch.Ch_IsLastStatus OR d.V_Price <> ch.Ch_Price
               OR ch.Ch_Type <> CASE WHEN Dir = 0 THEN '1' ELSE '0' END
               OR ch.Ch_Status <> CASE WHEN Dir = 0 THEN 7 ELSE 0 END
               OR (d.V_kind = '2' AND NOT btrim(CASE WHEN Dir = 0 THEN f.Ch_DtAcc ELSE f.Ch_SeAcc END)
                                          = ANY (dbo._PartyAndPair(Party)))))
        OR EXISTS (SELECT 1 FROM dbo.TmpDVajh d
                   WHERE d.V_Id = TmpId AND d.V_kind IN ('2', '3')
                   GROUP BY d.AutoId_SelectedExistsCheqe HAVING count(*) > 1)
$$;

-- The checks of the issue before anything is written, in the order of the codes above:
-- NULL when the document may be issued, else its code.
DROP FUNCTION IF EXISTS dbo._VajhRefusal(smallint, integer, integer);
CREATE OR REPLACE FUNCTION dbo._VajhRefusal(Dir smallint, TmpId integer, Number bigint)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h   dbo.TmpHVajh%ROWTYPE;
    c   dbo.AutoCode%ROWTYPE;
    a   dbo.AutoHesab%ROWTYPE;
    party text;
    n   integer;
    bad integer;
    cash boolean;
    fee  boolean;
    cheque boolean;
    moves  boolean;
    cards  boolean;
    notes text;
BEGIN
    SELECT * INTO h FROM dbo.TmpHVajh x WHERE x.Id_Vajh = TmpId;
    IF NOT FOUND OR h.Type_Vajh <> Dir THEN
        RETURN -3;
    END IF;
    -- A date outside the fiscal year, or none: the issue's error.
    IF dbo._DocDateRefused(h.Tarikh_Vajh) THEN
        RETURN -10;
    END IF;
    -- Kinds a direction takes: cash, new cheques and give-backs both ways, assignments in a
    -- payment, card deductions in a receipt.
    SELECT count(*),
           count(*) FILTER (WHERE d.V_kind NOT IN ('0', '1', '2', '3', '4') OR (d.V_kind = '3' AND Dir = 0)
                                  OR (d.V_kind = '4' AND Dir = 1) OR d.V_Price < 0
                                  OR d.Bank_Cost < 0 OR (d.V_kind <> '0' AND coalesce(d.Bank_Cost, 0) <> 0)
                                  OR (d.V_kind IN ('1', '4') AND d.V_Price = 0)),
           coalesce(bool_or(d.V_kind = '0'), false), coalesce(bool_or(d.Bank_Cost > 0), false) AND Dir = 1,
           coalesce(bool_or(d.V_kind = '1'), false), coalesce(bool_or(d.V_kind IN ('2', '3')), false),
           coalesce(bool_or(d.V_kind = '4'), false)
    INTO n, bad, cash, fee, cheque, moves, cards
    FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId;
    IF n = 0 THEN
        RETURN -5;
    END IF;
    SELECT * INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    SELECT * INTO a FROM dbo.AutoHesab x ORDER BY x.R_ID LIMIT 1;
    IF nullif(btrim(c.Acc_Bedeh), '') IS NULL OR nullif(btrim(c.Acc_Bestan), '') IS NULL
       OR (cash AND (nullif(btrim(c.Acc_Sandogh), '') IS NULL OR nullif(btrim(c.Acc_Bank_Jary), '') IS NULL))
       OR (fee AND nullif(btrim(c.Acc_Bank_Hazineh), '') IS NULL)
       OR (cheque AND nullif(btrim(CASE WHEN Dir = 0 THEN c.Acc_AsnadDaryafty ELSE c.Acc_AsnadPardakhty END), '') IS NULL)
       OR (cards AND (nullif(btrim(c.Acc_ControlCreditCard), '') IS NULL OR nullif(btrim(c.Acc_TControlCreditCard), '') IS NULL)
           AND EXISTS (SELECT 1 FROM dbo.TmpDVajh d JOIN dbo.GCard g ON g.CardSn = btrim(d.V_No)
                       WHERE d.V_Id = TmpId AND d.V_kind = '4' AND g.CardType = 'M')) THEN
        RETURN -1;
    END IF;
    party := nullif(btrim(h.Acc_TarafHesab), '');
    IF party IS NULL OR NOT dbo._IsPostable(party) THEN
        RETURN -6;
    END IF;
    -- A new cheque's notes side is a leaf under the direction's notes heading, its other
    -- side the counter-party; a paid one is drawn on an active bank account.
    notes := btrim(CASE WHEN Dir = 0 THEN c.Acc_AsnadDaryafty ELSE c.Acc_AsnadPardakhty END);
    IF cheque AND EXISTS (
           SELECT 1 FROM dbo.TmpDVajh d
           WHERE d.V_Id = TmpId AND d.V_kind = '1'
             AND (NOT coalesce(dbo._IsPostable(btrim(CASE WHEN Dir = 0 THEN d.Dt_Acc ELSE d.Se_Acc END)), false)
                  OR left(btrim(CASE WHEN Dir = 0 THEN d.Dt_Acc ELSE d.Se_Acc END), length(notes)) <> notes
                  OR btrim(coalesce(CASE WHEN Dir = 0 THEN d.Se_Acc ELSE d.Dt_Acc END, '')) <> party
                  OR (Dir = 1 AND NOT EXISTS (SELECT 1 FROM dbo.Bank b
                                              WHERE b.B_Acc_Code = btrim(d.Ch_P_AccBank) AND b.B_Active)))) THEN
        RETURN -4;
    END IF;
    -- (Each pair of sides once: a document's lines mostly share a cash box or bank account.)
    IF EXISTS (SELECT 1
               FROM (SELECT DISTINCT CASE WHEN Dir = 0 THEN d.Dt_Acc ELSE d.Se_Acc END AS cash,
                                     btrim(coalesce(CASE WHEN Dir = 0 THEN d.Se_Acc ELSE d.Dt_Acc END, '')) AS other
                     FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId AND d.V_kind = '0' OFFSET 0) x
               WHERE NOT coalesce(dbo._IsCashAccount(x.cash), false) OR x.other <> party) THEN
        RETURN -4;
    END IF;
    -- (The card lines' checks only for a document with card lines, told by the counts.)
    IF cards AND EXISTS (SELECT 1 FROM dbo.TmpDVajh d
               WHERE d.V_Id = TmpId AND d.V_kind = '4'
                 AND (NOT coalesce(dbo._IsPostable(btrim(d.Dt_Acc)), false)
                      OR NOT EXISTS (SELECT 1 FROM dbo.GCard_TAction t
                                     WHERE btrim(d.Ch_UserCode) ~ '^[0-9]{1,18}$' AND t.TA_NU = btrim(d.Ch_UserCode)::bigint
                                       AND t.CardSN = btrim(d.V_No) AND t.TA_ActionKind = 'F' AND t.TA_Value = d.V_Price
                                       AND (t.DVajh_LinkID IS NULL OR t.DVajh_LinkID = h.Nu_LinkId)))) THEN
        RETURN -4;
    END IF;
    -- (Asked only of a document that moves cheques: the look-up is planned at each call.)
    IF bad = 0 AND moves AND dbo._VajhChequesMovedOn(Dir, TmpId, party) THEN
        RETURN -7;
    END IF;
    IF h.Takhfif > 0 AND nullif(btrim(CASE WHEN Dir = 0 THEN a.Acc_Takh_DVajh ELSE a.Acc_Takh_PVajh END), '') IS NULL THEN
        RETURN -8;
    END IF;
    IF bad > 0 OR h.Takhfif < 0 OR Number IS NULL OR Number <= 0 OR Number > dbo._NumberBound() THEN
        RETURN -10;
    END IF;
    RETURN NULL;
END $$;

-- The amounts of a temporary document's lines by kind, their count and the total they
-- settle with the header's discount (never the header's own sums).
CREATE OR REPLACE FUNCTION dbo._TmpVajhLineSums(TmpId integer)
RETURNS TABLE (k0 numeric, k1 numeric, k2 numeric, k3 numeric, k4 numeric, n integer, Tot_Vajh numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.k0, s.k1, s.k2, s.k3, s.k4, s.n::integer,
           s.k0 + s.k1 + s.k2 + s.k3 + s.k4 + coalesce((SELECT h.Takhfif FROM dbo.TmpHVajh h WHERE h.Id_Vajh = TmpId), 0)
    FROM (SELECT coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '0'), 0) AS k0,
                 coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '1'), 0) AS k1,
                 coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '2'), 0) AS k2,
                 coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '3'), 0) AS k3,
                 coalesce(sum(d.V_Price) FILTER (WHERE d.V_kind = '4'), 0) AS k4, count(*) AS n
          FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId) s
$$;

-- The lines of temporary document TmpId written under issued header HeaderId (its amounts
-- already written) and link VajhLink: the lines, the new cheques (a paid one's leaf of its
-- bank's books used), the moves of the cheques its give-backs and assignments name, its
-- invoice settlement rows, and the articles in one posting into voucher NuSanad; the
-- header and the cheque rows take the voucher's key. A refusal leaves by dbo._Refuse with
-- the issue's code (its caller's block rolls back). M_Num: the voucher used.
CREATE OR REPLACE FUNCTION dbo._WriteVajhLines(Dir smallint, TmpId integer, HeaderId integer, VajhLink bigint,
                                               Number integer, NuSanad integer, OUT M_Num integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h        dbo.TmpHVajh%ROWTYPE;
    c        dbo.AutoCode%ROWTYPE;
    a        dbo.AutoHesab%ROWTYPE;
    party    text;
    doc_date timestamp;
    note     text;
    link     bigint := VajhLink;
    header   integer := HeaderId;
    lines    dbo.PostLine[] := '{}';
    fee_acc  text;
    fee_cash text;
    total    numeric;
    p        record;
    r        record;
    bank     record;
    memo     text;
    mv       record;
    new_cheques boolean;
    moves    boolean;
    cards    boolean;
BEGIN
    SELECT * INTO h FROM dbo.TmpHVajh x WHERE x.Id_Vajh = TmpId;
    -- The kinds of line present, asked once: most documents are cash lines alone, and the
    -- cheque and card steps are not run for them.
    SELECT coalesce(bool_or(d.V_kind = '1'), false), coalesce(bool_or(d.V_kind IN ('2', '3')), false),
           coalesce(bool_or(d.V_kind = '4'), false)
    INTO new_cheques, moves, cards
    FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId;
    SELECT * INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    SELECT * INTO a FROM dbo.AutoHesab x ORDER BY x.R_ID LIMIT 1;
    party := btrim(h.Acc_TarafHesab);
    doc_date := coalesce(h.Tarikh_Vajh, localtimestamp(0)::date::timestamp);
    note := CASE WHEN Dir = 0 THEN 'دريافت وجه' ELSE 'پرداخت وجه' END || ' شماره ' || Number
            || coalesce(' - ' || (SELECT btrim(x.Acc_Name) FROM dbo.Accounting_Code x WHERE x.Acc_Code = party), '');
    INSERT INTO dbo.D_Vajh (Id_Vajh, V_kind, Ch_NO, V_Price, V_Date, V_ShDate, V_Desc, Se_Acc, Dt_Acc, Bank_Cost,
                            Ch_Jary, Ch_Place, Ch_City, Ch_BrName, Ch_BrCode, Ch_UserCode, Ch_Sayad, Ch_P_AccBank,
                            AutoId_SelectedExistsCheqe, T_PS_AutoId, T_FS_AutoId)
    SELECT header, d.V_kind, d.V_No, d.V_Price, coalesce(d.V_Date, doc_date), dbo.pdate(coalesce(d.V_Date, doc_date)),
           d.V_Desc, d.Se_Acc, d.Dt_Acc, CASE WHEN Dir = 1 THEN d.Bank_Cost ELSE 0 END, d.Ch_Jary, d.Ch_Place, d.Ch_City,
           d.Ch_BrName, d.Ch_BrCode, d.Ch_UserCode, d.Ch_Sayad, d.Ch_P_AccBank, d.AutoId_SelectedExistsCheqe,
           d.T_PS_AutoId, d.T_FS_AutoId
    FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId ORDER BY d.V_SysNo;

    -- New cheques: a received one on hand (0) on its notes leaf from the payer, a paid
    -- one not cleared (7) from its notes-payable leaf to the receiver, drawn on its bank
    -- (a leaf of that bank's cheque books is used by it).
    IF new_cheques THEN
        PERFORM dbo._NewCheques(ARRAY(
            SELECT ROW(CASE WHEN Dir = 0 THEN '0' ELSE '1' END, CASE WHEN Dir = 0 THEN 0 ELSE 7 END,
                       (row_number() OVER (ORDER BY d.V_SysNo))::integer, d.V_No, coalesce(d.V_Date, doc_date), d.V_Price,
                       d.V_Desc, CASE WHEN Dir = 0 THEN party ELSE btrim(d.Se_Acc) END,
                       CASE WHEN Dir = 0 THEN btrim(d.Dt_Acc) ELSE party END, d.Ch_UserCode, d.Ch_Jary, d.Ch_Place,
                       d.Ch_City, d.Ch_BrName, d.Ch_BrCode, d.Ch_Sayad,
                       CASE WHEN Dir = 1 THEN btrim(d.Ch_P_AccBank) END)::dbo.NewCheque
            FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId AND d.V_kind = '1' ORDER BY d.V_SysNo), header, link, NULL);
        IF Dir = 1 THEN
            UPDATE dbo.D_DCheqe l SET UseStatuse = 1
            FROM dbo.TmpDVajh d JOIN dbo.Bank b ON b.B_Acc_Code = btrim(d.Ch_P_AccBank)
            WHERE d.V_Id = TmpId AND d.V_kind = '1' AND l.Bank_ID = b.B_Code AND l.SerialForm = btrim(d.V_No)
              AND l.UseStatuse = 0;
        END IF;
    END IF;

    -- Give-backs and assignments move the named cheques (refused, -7, when another
    -- session moved one meanwhile): a paid cheque given back to us 7 -> 9, Dr its notes-
    -- payable leaf / Cr the receiver of its first row; a received cheque given back to its
    -- payer 0 -> 4, Dr the account its first row was credited to / Cr its holder; an
    -- assignment 0 -> 6, Dr the payee / Cr the holder.
    IF moves THEN
        SELECT * INTO mv FROM dbo._MoveCheques(ARRAY(
            SELECT ROW(ch.Ch_AutoId, CASE WHEN d.V_kind = '3' THEN 6 WHEN Dir = 0 THEN 9 ELSE 4 END,
                       CASE WHEN d.V_kind = '3' THEN party WHEN Dir = 0 THEN ch.Ch_DtAcc ELSE f.Ch_SeAcc END,
                       CASE WHEN d.V_kind = '3' THEN ch.Ch_DtAcc WHEN Dir = 0 THEN ch.Ch_SeAcc ELSE ch.Ch_DtAcc END,
                       CASE WHEN d.V_kind = '3' THEN party WHEN Dir = 0 THEN ch.Ch_SeAcc ELSE f.Ch_SeAcc END,
                       CASE WHEN d.V_kind = '3' THEN ch.Ch_DtAcc WHEN Dir = 0 THEN f.Ch_DtAcc ELSE ch.Ch_DtAcc END,
                       CASE WHEN Dir = 0 THEN 'line' ELSE 'party' END, CASE WHEN Dir = 0 THEN 'party' ELSE 'line' END,
                       coalesce(d.V_Desc, nullif(btrim(h.Note_Vajh), ''), note))::dbo.ChequeMove
            FROM dbo.TmpDVajh d
            JOIN dbo.Cheqe ch ON ch.Ch_AutoId = d.AutoId_SelectedExistsCheqe
            JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN ch.FS_AutoId = 0 THEN ch.Ch_AutoId ELSE ch.FS_AutoId END
            WHERE d.V_Id = TmpId AND d.V_kind IN ('2', '3') ORDER BY d.V_SysNo), header, link, NULL, -7);
        IF mv.Status <> 1 THEN
            PERFORM dbo._Refuse(-7);
        END IF;
        lines := mv.Lines;
    END IF;

    -- The invoices the document settles. (Only a document with invoice link rows: the
    -- settlement rows' statement trigger is called even for an insert of no row.)
    IF EXISTS (SELECT 1 FROM dbo.TmpFo_Vajh f WHERE f.Id_Vajh = TmpId) THEN
        SELECT x.Tot_Vajh INTO total FROM dbo.H_Vajh x WHERE x.Id_Vajh = header;
        INSERT INTO dbo.D_Fo_Liqui (Nu_Vajh, LinkId, Nu_Fo, TmpFo_ID, PureVajh, HowMoney)
        SELECT Number, link, f.Nu_Fo, f.TmpFo_ID, total, f.HowMoney
        FROM dbo.TmpFo_Vajh f WHERE f.Id_Vajh = TmpId ORDER BY f.RowID;
    END IF;

    -- The articles: each line Dr its debited / Cr its credited account, the party side
    -- always the header's counter-party; a payment's bank fee on the bank's charge
    -- account under Acc_Bank_Hazineh against that bank; the discount against the party.
    -- A new cheque posts as a cash line does, on its notes leaf; a card deduction on the
    -- card's account (its Se_Acc, the creditors heading, is not posted).
    FOR r IN SELECT d.V_Price, CASE WHEN d.V_kind = '0' THEN d.Bank_Cost ELSE 0 END AS Bank_Cost,
                    btrim(CASE WHEN Dir = 0 THEN d.Dt_Acc ELSE d.Se_Acc END) AS cash,
                    coalesce(d.V_Desc, nullif(btrim(h.Note_Vajh), ''), note) AS txt
             FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId AND d.V_kind IN ('0', '1', '4') ORDER BY d.V_SysNo LOOP
        lines := lines || ROW(CASE WHEN Dir = 0 THEN r.cash ELSE party END, 0, r.V_Price, r.txt, NULL,
                              CASE WHEN Dir = 0 THEN 'line' ELSE 'party' END)::dbo.PostLine
                       || ROW(CASE WHEN Dir = 0 THEN party ELSE r.cash END, 1, r.V_Price, r.txt, NULL,
                              CASE WHEN Dir = 0 THEN 'party' ELSE 'line' END)::dbo.PostLine;
        IF Dir = 1 AND r.Bank_Cost > 0 THEN
            -- A fee is a bank's: on a cash box's line it is not valid. The charge account is
            -- looked up once for a run of lines of one bank account.
            IF fee_cash IS DISTINCT FROM r.cash THEN
                SELECT b.B_Code, btrim(b.B_Name) AS B_Name INTO bank FROM dbo.Bank b WHERE b.B_Acc_Code = btrim(r.cash);
                IF NOT FOUND THEN
                    PERFORM dbo._Refuse(-4);
                END IF;
                fee_acc := dbo._DetailAccount(c.Acc_Bank_Hazineh, 'Bank', bank.B_Code, bank.B_Name, true);
                IF fee_acc IS NULL THEN
                    PERFORM dbo._Refuse(-1);
                END IF;
                fee_cash := r.cash;
            END IF;
            lines := lines || ROW(fee_acc, 0, r.Bank_Cost, coalesce(nullif(btrim(h.Note_Vajh), ''), note), NULL, 'fee')::dbo.PostLine
                           || ROW(r.cash, 1, r.Bank_Cost, coalesce(nullif(btrim(h.Note_Vajh), ''), note), NULL, 'line')::dbo.PostLine;
        END IF;
    END LOOP;
    -- Spending a prepaid card also clears its memorandum pair: Dr the owner's account
    -- under Acc_TControlCreditCard / Cr the one under Acc_ControlCreditCard (made on
    -- demand). (Asked only of a receipt with card lines: the look-up is planned at each
    -- call.)
    IF Dir = 0 AND cards THEN
        FOR r IN SELECT d.V_Price, coalesce(d.V_Desc, nullif(btrim(h.Note_Vajh), ''), note) AS txt, g.GuyCode,
                        (SELECT btrim(x.G_Name) FROM dbo.Guys x WHERE x.Guy_Code = g.GuyCode) AS G_Name
                 FROM dbo.TmpDVajh d JOIN dbo.GCard g ON g.CardSn = btrim(d.V_No)
                 WHERE d.V_Id = TmpId AND d.V_kind = '4' AND g.CardType = 'M' ORDER BY d.V_SysNo LOOP
            fee_acc := dbo._DetailAccount(c.Acc_TControlCreditCard, 'guys', r.GuyCode, r.G_Name, true);
            memo := dbo._DetailAccount(c.Acc_ControlCreditCard, 'guys', r.GuyCode, r.G_Name, true);
            IF fee_acc IS NULL OR memo IS NULL THEN
                PERFORM dbo._Refuse(-1);
            END IF;
            lines := lines || ROW(fee_acc, 0, r.V_Price, r.txt, NULL, 'line')::dbo.PostLine
                           || ROW(memo, 1, r.V_Price, r.txt, NULL, 'line')::dbo.PostLine;
        END LOOP;
    END IF;
    IF h.Takhfif > 0 THEN
        lines := lines || ROW(CASE WHEN Dir = 0 THEN a.Acc_Takh_DVajh ELSE party END, 0, h.Takhfif,
                              coalesce(nullif(btrim(h.Note_Vajh), ''), note), NULL,
                              CASE WHEN Dir = 0 THEN 'discount' ELSE 'party' END)::dbo.PostLine
                       || ROW(CASE WHEN Dir = 0 THEN party ELSE a.Acc_Takh_PVajh END, 1, h.Takhfif,
                              coalesce(nullif(btrim(h.Note_Vajh), ''), note), NULL,
                              CASE WHEN Dir = 0 THEN 'party' ELSE 'discount' END)::dbo.PostLine;
    END IF;
    SELECT * INTO p FROM dbo._PostArticles(link, NuSanad, doc_date, lines);
    IF p.Status = -3 THEN
        PERFORM dbo._Refuse(CASE p.BadRole WHEN 'party' THEN -6 WHEN 'discount' THEN -8 WHEN 'fee' THEN -1 ELSE -4 END);
    ELSIF p.Status <> 1 OR coalesce(p.M_Num, 0) = 0 THEN
        PERFORM dbo._Refuse(-10);
    END IF;
    UPDATE dbo.H_Vajh x SET S_A_Num = p.A_Num, IdLinkNumber = link WHERE x.Id_Vajh = header;
    -- The cheque rows of the link are this issue's own (the link is new): its new cheques'
    -- and its moves'.
    IF new_cheques OR moves THEN
        UPDATE dbo.Cheqe x SET CSC_S_A_Num = p.A_Num WHERE x.IdLinkNumber = link;
    END IF;
    -- The card deductions are committed by the issued receipt.
    IF cards THEN
        UPDATE dbo.GCard_TAction t SET DVajh_LinkID = link
        FROM dbo.TmpDVajh d
        WHERE d.V_Id = TmpId AND d.V_kind = '4' AND t.TA_NU = btrim(d.Ch_UserCode)::bigint AND t.DVajh_LinkID IS NULL;
    END IF;
    M_Num := p.M_Num;
END $$;

-- The issue of temporary document TmpId of direction Dir (0 receipt, 1 payment) as voucher
-- Number into accounting voucher NuSanad (as the posting layer reads it). Status: 1 or a
-- code above; Number the number given (the next free one after -2); M_Num the accounting
-- voucher used. Runs inside its caller's unit of work (its rights checked by the caller).
DROP FUNCTION IF EXISTS dbo._IssueVajh(smallint, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo._IssueVajh(Dir smallint, TmpId integer, INOUT Number bigint, NuSanad integer,
                                          OUT Status integer, OUT M_Num integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h        dbo.TmpHVajh%ROWTYPE;
    party    text;
    doc_date timestamp;
    link     bigint;
    header   integer;
    msg      text;
    cons     text;
BEGIN
    Status := dbo._VajhRefusal(Dir, TmpId, Number);
    IF Status IS NOT NULL THEN
        RETURN;
    END IF;
    SELECT * INTO h FROM dbo.TmpHVajh x WHERE x.Id_Vajh = TmpId FOR UPDATE;
    party := btrim(h.Acc_TarafHesab);
    doc_date := coalesce(h.Tarikh_Vajh, localtimestamp(0)::date::timestamp);
    BEGIN
        -- A payment's balances, tested under the accounts' locks: a payment issued at the
        -- same moment from the same account is tested after this one's commit.
        IF Dir = 1 THEN
            PERFORM dbo._LockCashAccounts(ARRAY(SELECT d.Se_Acc FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId AND d.V_kind = '0'));
            IF EXISTS (SELECT 1 FROM dbo.LessPVajhMojodi(TmpId, 0)) THEN
                PERFORM dbo._Refuse(-9);
            END IF;
        END IF;

        -- The header, with the amounts of the lines (never the header's own sums), then
        -- the link (the number is guarded by IX_H_Vajh_Nu and IX_LinkNumber_Doc).
        INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh, Tot_Vajh, Takhfif_Vajh, Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol,
                                Sum_Credit, Items_Vajh, Acc_TarafHesab, Tarikh_Vajh, Note_Vajh, RefNu, RefShDate, RefNote,
                                User_Code)
        SELECT Number, Dir, s.Tot_Vajh, h.Takhfif, s.k0, s.k1, s.k2, s.k3, s.k4, s.n,
               party, doc_date, nullif(btrim(h.Note_Vajh), ''), nullif(btrim(h.RefNu), ''), nullif(btrim(h.RefShDate), ''),
               nullif(btrim(h.RefNote), ''), dbo.QX_SessionUserCode()
        FROM dbo._TmpVajhLineSums(TmpId) s
        RETURNING Id_Vajh INTO header;
        link := dbo._NewLink('VAJH', Number, h.RefNu, h.RefShDate, h.RefNote);
        M_Num := dbo._WriteVajhLines(Dir, TmpId, header, link, Number::integer, NuSanad);
        DELETE FROM dbo.TmpHVajh x WHERE x.Id_Vajh = TmpId;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            Status := msg::integer;
            M_Num := NULL;
            RETURN;
        WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS cons = CONSTRAINT_NAME;
            IF lower(cons) IN ('ix_h_vajh_nu', 'ix_linknumber_doc') THEN
                Status := -2;
                M_Num := NULL;
                Number := dbo.NextVajhNumber();
                RETURN;
            END IF;
            RAISE;
    END;
    Status := 1;
END $$;

-- Sodore_vajh_Daryaftee;1: a receipt (right 120101, or the bounced cheques' 1213 for a
-- returned cheque's money); Sodore_vajh_Pardakhtee;1: a payment
-- (right 120201). Nu_Vajh in: the number accepted, out: the number given (after -2 the
-- next free one); Sg_Nu_Sanad in: the accounting voucher (0 or NULL as the own-voucher
-- option chooses), out: the one used. return_value: the codes above.
DROP FUNCTION IF EXISTS dbo.Sodore_vajh_Daryaftee(integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Sodore_vajh_Daryaftee(TmpId integer DEFAULT NULL, INOUT Nu_Vajh bigint DEFAULT NULL,
                                                     INOUT Sg_Nu_Sanad integer DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['120101', '1213']);   -- 1213: a returned cheque's money
    SELECT * INTO r FROM dbo._IssueVajh(0::smallint, TmpId, Nu_Vajh, Sg_Nu_Sanad);
    return_value := r.Status;
    Nu_Vajh := r.Number;
    IF r.Status = 1 THEN
        Sg_Nu_Sanad := r.M_Num;
    END IF;
END $$;

DROP FUNCTION IF EXISTS dbo.Sodore_vajh_Pardakhtee(integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Sodore_vajh_Pardakhtee(TmpId integer DEFAULT NULL, INOUT Nu_Vajh bigint DEFAULT NULL,
                                                      INOUT Sg_Nu_Sanad integer DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['120201']);
    SELECT * INTO r FROM dbo._IssueVajh(1::smallint, TmpId, Nu_Vajh, Sg_Nu_Sanad);
    return_value := r.Status;
    Nu_Vajh := r.Number;
    IF r.Status = 1 THEN
        Sg_Nu_Sanad := r.M_Num;
    END IF;
END $$;

-- After a receipt that settles a sale invoice: the invoice's receipt number (right 120101;
-- Nu_Vajh must be an issued receipt). Returns the rows changed (1, or 0 for no such pair).
CREATE OR REPLACE FUNCTION dbo.Set_FO_NuMoney(NuFO integer, Nu_Vajh integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['120101']);
    UPDATE dbo.H_FO f SET Nu_Money = Set_FO_NuMoney.Nu_Vajh
    WHERE f.NuFO = Set_FO_NuMoney.NuFO
      AND EXISTS (SELECT 1 FROM dbo.H_Vajh v WHERE v.Nu_Vajh = Set_FO_NuMoney.Nu_Vajh AND v.Type_Vajh = 0);
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- Settlement of sale invoices by hand (the settlement list and the receipts-and-invoices
-- list write D_Fo_Liqui only through these; H_Fo_Liqui.Fo_Vajh follows by the rows'
-- triggers). Each takes its right first (the full and the capillary installation's code).
--
-- An invoice settled without money: one row with receipt number 0 for what remains of it,
-- the remainder computed here under the lock of its settlement header, so that a receipt
-- issued meanwhile cannot make it settle more than is left. 1 settled; -1 no such issued
-- sale invoice; -2 nothing remains; -3 no description.
CREATE OR REPLACE FUNCTION dbo.SettleFactorWithoutVajh(Nu_Fo integer, Description text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    h dbo.H_Fo_Liqui%ROWTYPE;
    remain numeric;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['12110201', '91020703']);
    IF nullif(btrim(coalesce(Description, '')), '') IS NULL THEN
        RETURN -3;
    END IF;
    SELECT * INTO h FROM dbo.H_Fo_Liqui l WHERE l.Nu_Fo = SettleFactorWithoutVajh.Nu_Fo FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    remain := h.Fo_Pure - h.Fo_Vajh;
    IF remain <= 0 THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.D_Fo_Liqui (Nu_Vajh, Nu_Fo, PureVajh, HowMoney, InAdditionValue, InAdditionKind, InAdditionDesc)
    VALUES (0, h.Nu_Fo, remain, remain, 0, NULL, left(btrim(Description), 240));
    RETURN 1;
END $$;

-- A receipt allocated by hand to one invoice: HowMoney of it, with an extra amount counted
-- on its side ('Bed' added, 'Bes' subtracted; 0 and NULL for none) and its note. Under the
-- lock of the receipt, so that two users allocating the same receipt at once come one after
-- the other. A receipt takes one allocation only. 1 allocated; -1 no such issued receipt;
-- -2 the receipt already has an allocation; -3 no such issued sale invoice; -4 no amount;
-- -5 an extra amount without its side (or a side without an amount); -6 the receipt's
-- total is below what its allocations would then come to.
CREATE OR REPLACE FUNCTION dbo.AllocateVajhToFactor(Nu_Vajh integer, Nu_Fo integer, HowMoney numeric,
                                                    InAdditionValue numeric, InAdditionKind text, InAdditionDesc text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    v record;
    extra numeric := coalesce(AllocateVajhToFactor.InAdditionValue, 0);
    side text := nullif(btrim(coalesce(AllocateVajhToFactor.InAdditionKind, '')), '');
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['12110201', '91020703']);
    SELECT h.Nu_Vajh, h.Tot_Vajh, h.IdLinkNumber INTO v
    FROM dbo.H_Vajh h WHERE h.Nu_Vajh = AllocateVajhToFactor.Nu_Vajh AND h.Type_Vajh = 0 FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_Fo_Liqui d WHERE d.Nu_Vajh = v.Nu_Vajh) THEN
        RETURN -2;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.H_Fo_Liqui l WHERE l.Nu_Fo = AllocateVajhToFactor.Nu_Fo) THEN
        RETURN -3;
    END IF;
    IF coalesce(AllocateVajhToFactor.HowMoney, 0) <= 0 THEN
        RETURN -4;
    END IF;
    IF (extra <> 0) <> (side IS NOT NULL) OR extra < 0 OR (side IS NOT NULL AND side NOT IN ('Bed', 'Bes')) THEN
        RETURN -5;
    END IF;
    IF v.Tot_Vajh < dbo.FoLiquiAmount(AllocateVajhToFactor.HowMoney, extra, side) THEN
        RETURN -6;
    END IF;
    INSERT INTO dbo.D_Fo_Liqui (Nu_Vajh, LinkId, Nu_Fo, PureVajh, HowMoney, InAdditionValue, InAdditionKind, InAdditionDesc)
    VALUES (v.Nu_Vajh, v.IdLinkNumber, AllocateVajhToFactor.Nu_Fo, round(v.Tot_Vajh), AllocateVajhToFactor.HowMoney, extra,
            side, CASE WHEN side IS NULL THEN NULL ELSE left(nullif(btrim(coalesce(AllocateVajhToFactor.InAdditionDesc, '')), ''), 240) END);
    RETURN 1;
END $$;

-- An allocation released: the settlement rows of the receipt and the invoice. 1 released;
-- -1 there was none.
CREATE OR REPLACE FUNCTION dbo.ReleaseVajhFromFactor(Nu_Vajh integer, Nu_Fo integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['12110202', '91020704']);
    DELETE FROM dbo.D_Fo_Liqui d WHERE d.Nu_Vajh = ReleaseVajhFromFactor.Nu_Vajh AND d.Nu_Fo = ReleaseVajhFromFactor.Nu_Fo;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN CASE WHEN n > 0 THEN 1 ELSE -1 END;
END $$;

-- An invoice's settlement due date (a Solar text; empty clears it), written to the invoice
-- header and to its settlement header in one statement, so that the two never drift apart.
-- 1 written; -1 no such issued sale invoice.
CREATE OR REPLACE FUNCTION dbo.Set_FactorUsance(Nu_Fo integer, Usance text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['121101', '91020701']);
    WITH f AS (
        UPDATE dbo.H_FO h SET Usance = nullif(btrim(coalesce(Set_FactorUsance.Usance, '')), '')
        WHERE h.NuFO = Set_FactorUsance.Nu_Fo
        RETURNING h.NuFO, h.Usance
    )
    UPDATE dbo.H_Fo_Liqui l SET Fo_Usance = f.Usance FROM f WHERE l.Nu_Fo = f.NuFO;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN CASE WHEN n > 0 THEN 1 ELSE -1 END;
END $$;

-- After a receipt of money a branch sent: the branch row is marked received ('A') by that
-- receipt (right 120101; Nu_Vajh must be an issued receipt). Returns the rows changed.
CREATE OR REPLACE FUNCTION dbo.Set_BrPVajh_Received(BrP_RowID integer, Nu_Vajh integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n integer;
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['120101']);
    UPDATE branch.BrPVajh b SET BrPv_LastState = 'A', cntDVajhID = Set_BrPVajh_Received.Nu_Vajh
    WHERE b.BrP_RowID = Set_BrPVajh_Received.BrP_RowID
      AND EXISTS (SELECT 1 FROM dbo.H_Vajh v WHERE v.Nu_Vajh = Set_BrPVajh_Received.Nu_Vajh AND v.Type_Vajh = 0);
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- The year database's copies of the company's balance options (Co_Options of QX_MDB),
-- written by the program when it connects and when the options are saved; as
-- dbo.Set_OwnVoucherOption, for an active user's session.
CREATE OR REPLACE FUNCTION dbo.Set_BalanceAlertOptions(Chash boolean, Bank boolean)
RETURNS void
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireActiveUser();
    UPDATE dbo.Options o SET AlertOnNegativeChash = Set_BalanceAlertOptions.Chash, AlertOnNegativeBank = Set_BalanceAlertOptions.Bank
    WHERE o.rowID = 1
      AND (o.AlertOnNegativeChash, o.AlertOnNegativeBank) IS DISTINCT FROM (Set_BalanceAlertOptions.Chash, Set_BalanceAlertOptions.Bank);
END $$;

-- The checks the screens make before they issue a document or hand it back to the screen
-- that opened them, the same conditions the issue refuses with -7, -8 and -9: 0 when they
-- pass; -7 a cheque a give-back or assignment line names has moved on to a newer state
-- (its row is no longer the cheque's last); -8 a discount without the direction's
-- discount account; -9 a payment that would overdraw a cash box or bank account
-- (dbo.LessPVajhMojodi); -3 no such document.
CREATE OR REPLACE FUNCTION dbo.VajhReadiness(TmpId integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT CASE
                   WHEN EXISTS (SELECT 1 FROM dbo.TmpDVajh d JOIN dbo.Cheqe c ON c.Ch_AutoId = d.AutoId_SelectedExistsCheqe
                                WHERE d.V_Id = h.Id_Vajh AND d.V_kind IN ('2', '3') AND NOT c.Ch_IsLastStatus) THEN -7
                   WHEN h.Takhfif > 0
                        AND nullif(btrim((SELECT CASE WHEN h.Type_Vajh = 0 THEN a.Acc_Takh_DVajh ELSE a.Acc_Takh_PVajh END
                                          FROM dbo.AutoHesab a ORDER BY a.R_ID LIMIT 1)), '') IS NULL THEN -8
                   WHEN EXISTS (SELECT 1 FROM dbo.LessPVajhMojodi(h.Id_Vajh, 0)) THEN -9
                   ELSE 0
               END
        FROM dbo.TmpHVajh h WHERE h.Id_Vajh = VajhReadiness.TmpId), -3)
$$;

-- ---------------------------------------------------------------------------------------
-- An issued receipt or payment viewed, corrected and cancelled. A correction never
-- changes the issued rows line by line: the voucher is copied into a temporary document
-- (Create_View_DVajh, Create_View_PVajh), the user edits the copy, and one correction
-- replaces the issued lines from it under the same link and accounting voucher, so that
-- what names the link (settlement rows, cheque rows of later operations, card
-- transactions) stays valid. Receipts and payments share one number range.
--
-- Rights by direction (receipt 1201.., payment 1202..): 03 view and correct, 04 cancel,
-- 06 change the date.

-- The direction's right of an action ('03', '04', '06').
CREATE OR REPLACE FUNCTION dbo._VajhRight(Dir smallint, Action text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE Dir WHEN 0 THEN '1201' WHEN 1 THEN '1202' END || Action
$$;

-- Whether the year's closing voucher has been issued (a permanent closing): the year then
-- takes no change of its vouchers.
CREATE OR REPLACE FUNCTION dbo._YearClosedForVouchers()
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.S_Type = 'CloseAcc' AND coalesce(v.S_Type_Kind, 'Per') = 'Per')
$$;

-- The leaves of the bank's cheque books that the issued payment's new cheques used, free
-- again (before the payment's lines go).
CREATE OR REPLACE FUNCTION dbo._FreeVajhLeaves(HeaderId integer)
RETURNS void
LANGUAGE sql AS $$
    UPDATE dbo.D_DCheqe l SET UseStatuse = 0
    FROM dbo.D_Vajh d JOIN dbo.H_Vajh v ON v.Id_Vajh = d.Id_Vajh JOIN dbo.Bank b ON b.B_Acc_Code = btrim(d.Ch_P_AccBank)
    WHERE d.Id_Vajh = _FreeVajhLeaves.HeaderId AND v.Type_Vajh = 1 AND d.V_kind = '1'
      AND l.Bank_ID = b.B_Code AND l.SerialForm = btrim(d.Ch_NO) AND l.UseStatuse = 1
$$;

-- dbo.CanEditResideVajh: whether the issued receipt or payment Number may be cancelled or
-- corrected as far as its later use goes (the second argument is not used: both
-- directions share the number range). 1 it may; -3 it has later use: a cheque row its lines
-- wrote is no longer the cheque's current one, or an article of its link is reconciled
-- with the bank (D_VB.Verified) or ticked in a statement (Sanad.RecVerify); -1 no such
-- voucher. (-5, a payment a branch sent to the centre, comes with the branch link.)
CREATE OR REPLACE FUNCTION dbo.CanEditResideVajh(Number integer, Kind integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    link bigint;
BEGIN
    PERFORM dbo.RequireActiveUser();
    SELECT v.IdLinkNumber INTO link FROM dbo.H_Vajh v WHERE v.Nu_Vajh = CanEditResideVajh.Number;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Cheqe c WHERE c.IdLinkNumber = link AND NOT c.Ch_IsLastStatus)
       OR EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Act_Code = link
                    AND (s.RecVerify OR EXISTS (SELECT 1 FROM dbo.D_VB b WHERE b.Sanad_RowID = s.ID AND b.Verified))) THEN
        RETURN -3;
    END IF;
    RETURN 1;
END $$;

-- Create_View_DVajh;1 (Nu_DVajh), Create_View_PVajh;1 (Nu_PVajh): the temporary copy of
-- an issued receipt / payment for its correction (right 120103 / 120203): its header
-- (with Nu_Vajh, S_A_Num, Nu_LinkId and the header's change stamp) and every line, a
-- give-back or assignment naming the cheque row it took. return_value: the copy's id, or
-- -1 no such voucher, -2 it has no line, -5 the copy could not be written (nothing kept).
CREATE OR REPLACE FUNCTION dbo._CreateVajhCopy(Dir smallint, Number integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    v   dbo.H_Vajh%ROWTYPE;
    tmp integer;
BEGIN
    PERFORM dbo.RequireRight(dbo._VajhRight(Dir, '03'));
    SELECT * INTO v FROM dbo.H_Vajh x WHERE x.Nu_Vajh = Number AND x.Type_Vajh = Dir;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.D_Vajh d WHERE d.Id_Vajh = v.Id_Vajh) THEN
        RETURN -2;
    END IF;
    BEGIN
        INSERT INTO dbo.TmpHVajh (Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, Note_Vajh, Takhfif, RefNu, RefShDate, RefNote,
                                  Nu_Vajh, S_A_Num, Nu_LinkId, Vajh_Stamp)
        VALUES (Dir, v.Acc_TarafHesab, v.Tarikh_Vajh, v.Note_Vajh, v.Takhfif_Vajh, v.RefNu, v.RefShDate, v.RefNote,
                v.Nu_Vajh, v.S_A_Num, v.IdLinkNumber, v.Vajh_Stamp)
        RETURNING Id_Vajh INTO tmp;
        INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Date, V_Desc, Se_Acc, Dt_Acc, Bank_Cost, Ch_Jary, Ch_Place,
                                  Ch_City, Ch_BrName, Ch_BrCode, Ch_UserCode, Ch_Sayad, Ch_P_AccBank,
                                  AutoId_SelectedExistsCheqe, T_PS_AutoId, T_FS_AutoId)
        SELECT tmp, d.V_kind, d.Ch_NO, d.V_Price, d.V_Date, d.V_Desc, d.Se_Acc, d.Dt_Acc, d.Bank_Cost, d.Ch_Jary, d.Ch_Place,
               d.Ch_City, d.Ch_BrName, d.Ch_BrCode, d.Ch_UserCode, d.Ch_Sayad, d.Ch_P_AccBank,
               d.AutoId_SelectedExistsCheqe, d.T_PS_AutoId, d.T_FS_AutoId
        FROM dbo.D_Vajh d WHERE d.Id_Vajh = v.Id_Vajh ORDER BY d.V_SysNo;
    EXCEPTION
        WHEN integrity_constraint_violation OR data_exception THEN
            RETURN -5;
    END;
    RETURN tmp;
END $$;
CREATE OR REPLACE FUNCTION dbo.Create_View_DVajh(Nu_DVajh integer, OUT return_value integer)
LANGUAGE sql AS $$ SELECT dbo._CreateVajhCopy(0::smallint, Create_View_DVajh.Nu_DVajh) $$;
CREATE OR REPLACE FUNCTION dbo.Create_View_PVajh(Nu_PVajh integer, OUT return_value integer)
LANGUAGE sql AS $$ SELECT dbo._CreateVajhCopy(1::smallint, Create_View_PVajh.Nu_PVajh) $$;

-- The correction of issued receipt / payment Number from its copy TmpId: in one unit of
-- work the old articles are taken off (dbo._Unpost), the cheque moves of the old lines
-- undone (dbo._UndoChequeMoves; the leaves its new paid cheques used freed), the old
-- lines removed, the copy checked as an issue checks a document, and the header, lines,
-- cheques and articles written again from the copy under the same link and into the same
-- accounting voucher (the stored one; the number a screen passes is not used). Status,
-- the first that applies, nothing changed after any but 1:
--    1  corrected: M_Num the accounting voucher
--   -1  no such voucher of the direction
--   -2  its accounting voucher is final
--   -3  the copy has no line with an amount
--   -4  a heading the lines need, or the discount's account, is not set
--   -5  a line's account is not valid
--   -6  the counter-party account is not postable
--   -7  a give-back or assignment of the copy names a cheque that is no longer where the
--       line may take it
--  -15  a cheque the voucher's lines wrote has moved on since (a later state), or the copy
--       drops or changes a card deduction the receipt committed
--  -10  any other refusal: TmpId is not a copy of this voucher, the voucher was corrected
--       by someone else after the copy was made, a payment would overdraw a cash box or
--       bank account (under the accounts' locks, the old payment's amounts counted back),
--       an opening cheques' voucher (number below 1, corrected by its own form)
CREATE OR REPLACE FUNCTION dbo._CorrectVajh(Dir smallint, TmpId integer, Number integer, OUT Status integer,
                                            OUT M_Num integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    v       dbo.H_Vajh%ROWTYPE;
    h       dbo.TmpHVajh%ROWTYPE;
    voucher integer;
    u       record;
    rc      integer;
    msg     text;
BEGIN
    SELECT * INTO v FROM dbo.H_Vajh x WHERE x.Nu_Vajh = Number AND x.Type_Vajh = Dir FOR UPDATE;
    IF NOT FOUND THEN
        Status := -1;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.HeadS s WHERE s.A_Num = v.S_A_Num AND coalesce(s.Fiexd, true)) THEN
        Status := -2;
        RETURN;
    END IF;
    SELECT * INTO h FROM dbo.TmpHVajh x WHERE x.Id_Vajh = TmpId FOR UPDATE;
    IF NOT FOUND OR h.Type_Vajh <> Dir OR h.Nu_Vajh IS DISTINCT FROM Number OR v.IdLinkNumber IS NULL OR Number < 1 THEN
        Status := -10;
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId AND d.V_Price > 0) THEN
        Status := -3;
        RETURN;
    END IF;
    IF h.Vajh_Stamp IS DISTINCT FROM v.Vajh_Stamp THEN
        Status := -10;
        RETURN;
    END IF;
    -- A card deduction the receipt committed stays on the card until the card is given its
    -- amount back: the copy must keep each one's line as it was.
    IF EXISTS (SELECT 1 FROM dbo.GCard_TAction t
               WHERE t.DVajh_LinkID = v.IdLinkNumber
                 AND NOT EXISTS (SELECT 1 FROM dbo.TmpDVajh d
                                 WHERE d.V_Id = TmpId AND d.V_kind = '4' AND btrim(d.V_No) = t.CardSN
                                   AND btrim(d.Ch_UserCode) = t.TA_NU::text AND d.V_Price = t.TA_Value)) THEN
        Status := -15;
        RETURN;
    END IF;
    voucher := CASE WHEN v.S_A_Num IS NULL THEN NULL WHEN v.S_A_Num = -1 THEN -1
                    ELSE (SELECT s.M_Num FROM dbo.HeadS s WHERE s.A_Num = v.S_A_Num) END;
    BEGIN
        -- The accounts a payment takes money from, the old lines' and the copy's, locked
        -- together in their order before anything moves.
        IF Dir = 1 THEN
            PERFORM dbo._LockCashAccounts(ARRAY(SELECT d.Se_Acc FROM dbo.TmpDVajh d WHERE d.V_Id = TmpId AND d.V_kind = '0'
                                                UNION SELECT d.Se_Acc FROM dbo.D_Vajh d WHERE d.Id_Vajh = v.Id_Vajh AND d.V_kind = '0'));
        END IF;
        IF dbo._Unpost(v.IdLinkNumber) <> 1 THEN
            PERFORM dbo._Refuse(-2);
        END IF;
        SELECT * INTO u FROM dbo._UndoChequeMoves(v.IdLinkNumber, -15);
        IF u.Status <> 1 THEN
            PERFORM dbo._Refuse(-15);
        END IF;
        PERFORM dbo._FreeVajhLeaves(v.Id_Vajh);
        DELETE FROM dbo.D_Vajh d WHERE d.Id_Vajh = v.Id_Vajh;

        -- The party side of cash lines and new cheques is always the header's counter-party:
        -- a counter-party changed in the copy takes them with it.
        UPDATE dbo.TmpDVajh d
        SET Se_Acc = CASE WHEN Dir = 0 THEN btrim(h.Acc_TarafHesab) ELSE d.Se_Acc END,
            Dt_Acc = CASE WHEN Dir = 1 THEN btrim(h.Acc_TarafHesab) ELSE d.Dt_Acc END
        WHERE d.V_Id = TmpId AND d.V_kind IN ('0', '1') AND nullif(btrim(h.Acc_TarafHesab), '') IS NOT NULL;
        -- The copy, checked as an issue checks a document, now that the old lines' cheques
        -- are back where they were.
        rc := dbo._VajhRefusal(Dir, TmpId, Number);
        IF rc IS NOT NULL THEN
            PERFORM dbo._Refuse(rc);
        END IF;
        IF Dir = 1 AND EXISTS (SELECT 1 FROM dbo.LessPVajhMojodi(TmpId, 0)) THEN
            PERFORM dbo._Refuse(-9);
        END IF;

        UPDATE dbo.H_Vajh x
        SET Tot_Vajh = s.Tot_Vajh, Takhfif_Vajh = h.Takhfif, Sum_Naghd = s.k0, Sum_Cheqe = s.k1, Sum_Odat = s.k2,
            Sum_Vosol = s.k3, Sum_Credit = s.k4, Items_Vajh = s.n, Acc_TarafHesab = btrim(h.Acc_TarafHesab),
            Tarikh_Vajh = coalesce(h.Tarikh_Vajh, x.Tarikh_Vajh), Note_Vajh = nullif(btrim(h.Note_Vajh), ''),
            RefNu = nullif(btrim(h.RefNu), ''), RefShDate = nullif(btrim(h.RefShDate), ''),
            RefNote = nullif(btrim(h.RefNote), ''), Vajh_Stamp = x.Vajh_Stamp + 1
        FROM dbo._TmpVajhLineSums(TmpId) s
        WHERE x.Id_Vajh = v.Id_Vajh;
        UPDATE dbo.LinkNumber l
        SET RefNu = nullif(btrim(h.RefNu), ''), RefShDate = nullif(btrim(h.RefShDate), ''), RefNote = nullif(btrim(h.RefNote), '')
        WHERE l.LinkId = v.IdLinkNumber;
        -- The settlement rows stay with the link; they record the voucher's new amount.
        UPDATE dbo.D_Fo_Liqui f SET PureVajh = (SELECT x.Tot_Vajh FROM dbo.H_Vajh x WHERE x.Id_Vajh = v.Id_Vajh)
        WHERE f.LinkId = v.IdLinkNumber;
        M_Num := dbo._WriteVajhLines(Dir, TmpId, v.Id_Vajh, v.IdLinkNumber, Number, voucher);
        DELETE FROM dbo.TmpHVajh x WHERE x.Id_Vajh = TmpId;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            -- The issue's codes (of the checks and of the writing) turned into the
            -- correction's; -2 and -15 are the correction's own.
            Status := CASE msg::integer WHEN -5 THEN -3 WHEN -1 THEN -4 WHEN -8 THEN -4 WHEN -4 THEN -5 WHEN -6 THEN -6
                                        WHEN -7 THEN -7 WHEN -2 THEN -2 WHEN -15 THEN -15 ELSE -10 END;
            M_Num := NULL;
            RETURN;
    END;
    Status := 1;
END $$;

-- Correction_vajh_Daryaftee;1 / Correction_vajh_Pardakhtee;1 (right 120103 / 120203):
-- the codes of dbo._CorrectVajh. Nu_Vajh in and out: the voucher's number; Sg_Nu_Sanad
-- out: its accounting voucher's number (the value passed in is not used).
CREATE OR REPLACE FUNCTION dbo.Correction_vajh_Daryaftee(TmpId integer DEFAULT NULL, INOUT Nu_Vajh integer DEFAULT NULL,
                                                         INOUT Sg_Nu_Sanad integer DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('120103');
    SELECT * INTO r FROM dbo._CorrectVajh(0::smallint, TmpId, Nu_Vajh);
    return_value := r.Status;
    Sg_Nu_Sanad := r.M_Num;
END $$;
CREATE OR REPLACE FUNCTION dbo.Correction_vajh_Pardakhtee(TmpId integer DEFAULT NULL, INOUT Nu_Vajh integer DEFAULT NULL,
                                                          INOUT Sg_Nu_Sanad integer DEFAULT NULL, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('120203');
    SELECT * INTO r FROM dbo._CorrectVajh(1::smallint, TmpId, Nu_Vajh);
    return_value := r.Status;
    Sg_Nu_Sanad := r.M_Num;
END $$;

-- The cancellation of issued receipt / payment Number, in one unit of work: its articles
-- (dbo._Unpost), its cheque moves undone (dbo._UndoChequeMoves; the leaves its new paid
-- cheques used freed), its settlement rows (H_Fo_Liqui.Fo_Vajh follows), a sale's receipt
-- number that named it, the header with its lines, and its link. Copies of it that no live
-- session holds go with it. Status, nothing changed after any but 1:
--    1  cancelled
--   -1  no such voucher of the direction
--   -2  its accounting voucher is final
--   -3  its lines have later use (dbo.CanEditResideVajh: a cheque moved on, a reconciled
--       article), or it committed a card deduction
--   -4  a copy of it is being edited (held by a live session)
--   -5  any other failure
CREATE OR REPLACE FUNCTION dbo._CancelVajh(Dir smallint, Number integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    v dbo.H_Vajh%ROWTYPE;
    u record;
    msg text;
BEGIN
    SELECT * INTO v FROM dbo.H_Vajh x WHERE x.Nu_Vajh = Number AND x.Type_Vajh = Dir FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.HeadS s WHERE s.A_Num = v.S_A_Num AND coalesce(s.Fiexd, true)) THEN
        RETURN -2;
    END IF;
    IF dbo.CanEditResideVajh(Number, 0) = -3 THEN
        RETURN -3;
    END IF;
    -- A receipt that committed a card deduction keeps it: the card would stay debited with
    -- no document.
    IF EXISTS (SELECT 1 FROM dbo.GCard_TAction t WHERE t.DVajh_LinkID = v.IdLinkNumber) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpHVajh t
               WHERE t.Nu_Vajh = Number AND t.Type_Vajh = Dir AND dbo.TmpDocHeld(t.Vajh_Session)) THEN
        RETURN -4;
    END IF;
    BEGIN
        IF v.IdLinkNumber IS NOT NULL THEN
            IF dbo._Unpost(v.IdLinkNumber) <> 1 THEN
                PERFORM dbo._Refuse(-2);
            END IF;
            SELECT * INTO u FROM dbo._UndoChequeMoves(v.IdLinkNumber, -3);
            IF u.Status <> 1 THEN
                PERFORM dbo._Refuse(-3);
            END IF;
            DELETE FROM dbo.D_Fo_Liqui f WHERE f.LinkId = v.IdLinkNumber;
        END IF;
        PERFORM dbo._FreeVajhLeaves(v.Id_Vajh);
        IF Dir = 0 THEN
            UPDATE dbo.H_FO f SET Nu_Money = NULL WHERE f.Nu_Money = Number;
        END IF;
        DELETE FROM dbo.TmpHVajh t WHERE t.Nu_Vajh = Number AND t.Type_Vajh = Dir;
        DELETE FROM dbo.H_Vajh x WHERE x.Id_Vajh = v.Id_Vajh;
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = v.IdLinkNumber;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
        WHEN foreign_key_violation THEN
            RETURN -5;
    END;
    RETURN 1;
END $$;

-- Del_D_Vajh;1 / Del_P_Vajh;1 (right 120104 / 120204; the invoice cancellation calls them
-- too): the codes of dbo._CancelVajh.
CREATE OR REPLACE FUNCTION dbo.Del_D_Vajh(Nu_Vajh integer, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('120104');
    return_value := dbo._CancelVajh(0::smallint, Del_D_Vajh.Nu_Vajh);
END $$;
CREATE OR REPLACE FUNCTION dbo.Del_P_Vajh(Nu_Vajh integer, OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('120204');
    return_value := dbo._CancelVajh(1::smallint, Del_P_Vajh.Nu_Vajh);
END $$;

-- The editor's two writes to an issued header. Edit_VajhNote: the description (right
-- 120103 / 120203 by the voucher's direction); Edit_VajhDate: the date (right 120106 /
-- 120206), inside the fiscal year. 1 written; -1 no such voucher; -2 the year's closing
-- voucher is issued; -3 (the date) outside the fiscal year.
CREATE OR REPLACE FUNCTION dbo.Edit_VajhNote(Nu_Vajh integer, Note text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    dir smallint;
BEGIN
    SELECT v.Type_Vajh INTO dir FROM dbo.H_Vajh v WHERE v.Nu_Vajh = Edit_VajhNote.Nu_Vajh;
    IF NOT FOUND THEN
        PERFORM dbo.RequireAnyRight(ARRAY['120103', '120203']);
        RETURN -1;
    END IF;
    PERFORM dbo.RequireRight(dbo._VajhRight(dir, '03'));
    IF dbo._YearClosedForVouchers() THEN
        RETURN -2;
    END IF;
    UPDATE dbo.H_Vajh v SET Note_Vajh = left(nullif(btrim(Edit_VajhNote.Note), ''), 256)
    WHERE v.Nu_Vajh = Edit_VajhNote.Nu_Vajh;
    RETURN 1;
END $$;
CREATE OR REPLACE FUNCTION dbo.Edit_VajhDate(Nu_Vajh integer, Tarikh timestamp)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    dir smallint;
BEGIN
    SELECT v.Type_Vajh INTO dir FROM dbo.H_Vajh v WHERE v.Nu_Vajh = Edit_VajhDate.Nu_Vajh;
    IF NOT FOUND THEN
        PERFORM dbo.RequireAnyRight(ARRAY['120106', '120206']);
        RETURN -1;
    END IF;
    PERFORM dbo.RequireRight(dbo._VajhRight(dir, '06'));
    IF dbo._YearClosedForVouchers() THEN
        RETURN -2;
    END IF;
    IF dbo._DocDateRefused(Edit_VajhDate.Tarikh) THEN
        RETURN -3;
    END IF;
    UPDATE dbo.H_Vajh v SET Tarikh_Vajh = Edit_VajhDate.Tarikh::date::timestamp WHERE v.Nu_Vajh = Edit_VajhDate.Nu_Vajh;
    RETURN 1;
END $$;
