-- Fiscal-year database: the end of a shift at a station: the closing of a station and
-- cashier (Close_Cash, Pos_ShiftD), the system's side of its money (UpdatePos_ShiftVajh,
-- Pos_ShiftVajh), the amounts counted with the cashier (Set_PosShiftCounted), the state of
-- a station and cashier, and the close of the whole shift (Close_PosShift). The closing
-- writes no articles; the settlement's posting (GetPosVajh) comes after it.

-- The money lines received in the shift per station and cashier: the cash ones (Cash) or
-- the deferred ones, their count and total.
CREATE OR REPLACE FUNCTION dbo._PosMoneyLines(PSh_ID integer, Ch_Code text, Chr_Code text, Cash boolean)
RETURNS TABLE (Cash_Code text, Cashier_Code text, _Count integer, Total numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.Cash_Code, r.Cashier_Code, count(*)::integer, sum(v.PV_Price)
    FROM dbo.H_Ravudu r JOIN dbo.Pos_Vajh v ON v.R_Id = r.R_ID
    WHERE (v.PV_kind = 0) = _PosMoneyLines.Cash AND r.PSh_ID = _PosMoneyLines.PSh_ID
      AND dbo._PosCodeIs(r.Cash_Code, _PosMoneyLines.Ch_Code) AND dbo._PosCodeIs(r.Cashier_Code, _PosMoneyLines.Chr_Code)
    GROUP BY r.Cash_Code, r.Cashier_Code
$$;

-- Pos_VNaghd: the cash received in the shift per station and cashier (count and total).
CREATE OR REPLACE FUNCTION dbo.Pos_VNaghd(PSh_ID integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL)
RETURNS TABLE (Cash_Code text, Cashier_Code text, _Count integer, Tot_Naghd numeric)
LANGUAGE sql STABLE AS $$ SELECT * FROM dbo._PosMoneyLines(PSh_ID, Ch_Code, Chr_Code, true) $$;

-- Pos_VCheqe: the cheques and other deferred money received in the shift per station and
-- cashier (count and total).
CREATE OR REPLACE FUNCTION dbo.Pos_VCheqe(PSh_ID integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL)
RETURNS TABLE (Cash_Code text, Cashier_Code text, _Count integer, Tot_Cheqe numeric)
LANGUAGE sql STABLE AS $$ SELECT * FROM dbo._PosMoneyLines(PSh_ID, Ch_Code, Chr_Code, false) $$;

-- The state of a station and cashier in a shift: 'NotClose' without a closing row,
-- 'Ghatee' once posted (its voucher numbers, or the money's voucher, are set), else
-- 'NotSanad'. The closing screen's colours, its station closing and the whole-shift close
-- read it.
CREATE OR REPLACE FUNCTION dbo.PosStationState(PSh_ID integer, Ch_Code text, Chr_Code text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT CASE WHEN bool_or(d.Fo_NuDInSanad IS NOT NULL OR d.BFO_NuDInSanad IS NOT NULL
                                              OR d.Fo_NuGetVajh IS NOT NULL) THEN 'Ghatee' ELSE 'NotSanad' END
                     FROM dbo.Pos_ShiftD d
                     WHERE d.PSh_HID = PosStationState.PSh_ID AND d.Ch_Code = PosStationState.Ch_Code
                       AND d.Chr_Code = PosStationState.Chr_Code
                     HAVING count(*) > 0), 'NotClose')
$$;

-- The system's side of the money of a station and cashier in a shift, per account: the cash
-- lines of its invoices not yet posted (count, amount), the returns paid out that are not
-- waste (count, amount), the manual movements taken from ("D") and handed to ("P") the
-- cashier.
CREATE OR REPLACE FUNCTION dbo._PosStationMoney(PSh_ID integer, Ch_Code text, Chr_Code text)
RETURNS TABLE (Acc text, GetN integer, GetA numeric, PayN integer, PayA numeric, HGet numeric, HPay numeric)
LANGUAGE sql STABLE AS $$
    SELECT m.Acc, sum(m.GetN)::integer, sum(m.GetA), sum(m.PayN)::integer, sum(m.PayA), sum(m.HGet), sum(m.HPay)
    FROM (SELECT v.PV_DtAcc AS Acc, 1 AS GetN, v.PV_Price AS GetA, 0 AS PayN, 0::numeric AS PayA, 0::numeric AS HGet,
                 0::numeric AS HPay
          FROM dbo.H_Ravudu r JOIN dbo.Pos_Vajh v ON v.R_Id = r.R_ID
          WHERE v.PV_kind = 0 AND r.PSh_ID = _PosStationMoney.PSh_ID AND r.Cash_Code = _PosStationMoney.Ch_Code
            AND r.Cashier_Code = _PosStationMoney.Chr_Code AND NOT r.WithSaveSanadForosh
          UNION ALL
          SELECT b.PBV_DtAcc, 0, 0, 1, b.PBV_Price, 0, 0 FROM dbo.Pos_BVajh b
          WHERE b.PSh_ID = _PosStationMoney.PSh_ID AND b.PBV_Cash_Code = _PosStationMoney.Ch_Code
            AND b.PBV_Cashier_Code = _PosStationMoney.Chr_Code AND NOT b.Is_Waste
          UNION ALL
          SELECT p.AccCodeTaraf, 0, 0, 0, 0, CASE WHEN p.PayKind = 'D' THEN p.PayValue ELSE 0 END,
                 CASE WHEN p.PayKind = 'P' THEN p.PayValue ELSE 0 END
          FROM dbo.CashierPeymant p
          WHERE p.PSh_HID = _PosStationMoney.PSh_ID AND p.ch_code = _PosStationMoney.Ch_Code
            AND p.chr_Code = _PosStationMoney.Chr_Code) m
    WHERE m.Acc IS NOT NULL
    GROUP BY m.Acc
$$;

-- UpdatePos_ShiftVajh: the system's side of the money of station Ch_Code and cashier Chr_Code
-- in shift PSh_ID (dbo._PosStationMoney), one Pos_ShiftVajh row per account that holds any;
-- a missing row is made with nothing declared, a row whose account holds none keeps its
-- declared amounts with the system's at 0. SysFinalValue is what the cashier should hold,
-- SysAmountGetVajh - (HandyGetAzChr + SysAmountPayVajh) + HandyPayToChr; DiffValue the
-- counted amount less it. Returns 1.
CREATE OR REPLACE FUNCTION dbo.UpdatePos_ShiftVajh(Ch_Code text, Chr_Code text, PSh_ID integer)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    station text := btrim(coalesce(Ch_Code, ''));
    cashier text := btrim(coalesce(Chr_Code, ''));
BEGIN
    PERFORM dbo.RequireRight('8005');
    INSERT INTO dbo.Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode)
    SELECT PSh_ID, station, cashier, m.Acc FROM dbo._PosStationMoney(PSh_ID, station, cashier) m
    ON CONFLICT ON CONSTRAINT IX_Pos_ShiftVajh_Key DO NOTHING;
    UPDATE dbo.Pos_ShiftVajh x
    SET SysNumberGetVajh = coalesce(m.GetN, 0), SysAmountGetVajh = coalesce(m.GetA, 0),
        SysNumberPayVajh = coalesce(m.PayN, 0), SysAmountPayVajh = coalesce(m.PayA, 0),
        HandyGetAzChr = coalesce(m.HGet, 0), HandyPayToChr = coalesce(m.HPay, 0),
        SysFinalValue = coalesce(m.GetA, 0) - (coalesce(m.HGet, 0) + coalesce(m.PayA, 0)) + coalesce(m.HPay, 0),
        DiffValue = x.ChrRealVajh - (coalesce(m.GetA, 0) - (coalesce(m.HGet, 0) + coalesce(m.PayA, 0)) + coalesce(m.HPay, 0))
    FROM dbo.Pos_ShiftVajh y LEFT JOIN dbo._PosStationMoney(PSh_ID, station, cashier) m ON m.Acc = y.Cs_AccCode
    WHERE x.PSV_RowID = y.PSV_RowID AND y.PSh_HID = PSh_ID AND y.Ch_Code = station AND y.Chr_Code = cashier;
    RETURN 1;
END $$;

-- Close_Cash: the closing of station Ch_Code and cashier Chr_Code in shift PSh_ID
-- (SayByCashier is not read): the Pos_ShiftD row with the server's time, the sales total of
-- the station and cashier by the invoice formula and, nothing being received yet, all of it
-- unpaid; then the system's side of its money (UpdatePos_ShiftVajh), so that the settlement
-- has a row for every account that took money. No article. Decided under the station's
-- closing lock (dbo._LockPosClosing), which the cashiers' manual movements take too.
-- Returns 123; -1 already issued; -123 anything else (no such shift).
CREATE OR REPLACE FUNCTION dbo.Close_Cash(PSh_ID integer, Chr_Code text, Ch_Code text, SayByCashier numeric DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    station text := btrim(coalesce(Ch_Code, ''));
    cashier text := btrim(coalesce(Chr_Code, ''));
    total   numeric;
BEGIN
    PERFORM dbo.RequireRight('8005');
    IF NOT EXISTS (SELECT 1 FROM dbo.Pos_ShiftH h WHERE h.PSh_ID = PSh_ID) OR station = '' OR cashier = '' THEN
        RETURN -123;
    END IF;
    PERFORM dbo._LockPosClosing(PSh_ID, station, cashier);
    IF EXISTS (SELECT 1 FROM dbo.Pos_ShiftD d WHERE d.PSh_HID = PSh_ID AND d.Ch_Code = station AND d.Chr_Code = cashier) THEN
        RETURN -1;
    END IF;
    SELECT coalesce(sum(f.Tot_Fo), 0) INTO total FROM dbo.Pos_FO(PSh_ID, station, cashier) f;
    INSERT INTO dbo.Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code, CloseTime, Tot_FO, P_Bedehkar)
    VALUES (PSh_ID, station, cashier, localtimestamp(0), total, total);
    PERFORM dbo.UpdatePos_ShiftVajh(station, cashier, PSh_ID);
    RETURN 123;
END $$;

-- Set_PosShiftCounted: the amounts counted with cashier Chr_Code of station Ch_Code in
-- shift PSh_ID, per account (two arrays of equal length), in one unit: every row of the
-- station's money gets 0 first, then each account its amount, and DiffValue follows.
-- Returns 1; -1 the arrays differ in length, an amount is negative or NULL, an account twice
-- or one without a row of the station's money; -2 the station is posted already (nothing
-- written either way).
CREATE OR REPLACE FUNCTION dbo.Set_PosShiftCounted(PSh_ID integer, Ch_Code text, Chr_Code text, Accounts text[],
                                                   Amounts numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    station text := btrim(coalesce(Ch_Code, ''));
    cashier text := btrim(coalesce(Chr_Code, ''));
    written integer;
BEGIN
    PERFORM dbo.RequireRight('8005');
    IF coalesce(cardinality(Accounts), 0) <> coalesce(cardinality(Amounts), 0)
       OR EXISTS (SELECT 1 FROM unnest(Amounts) a WHERE a IS NULL OR a < 0)
       OR (SELECT count(DISTINCT a) FROM unnest(Accounts) a) <> coalesce(cardinality(Accounts), 0) THEN
        RETURN -1;
    END IF;
    PERFORM dbo._LockPosClosing(PSh_ID, station, cashier);
    IF dbo.PosStationState(PSh_ID, station, cashier) = 'Ghatee' THEN
        RETURN -2;
    END IF;
    BEGIN
        UPDATE dbo.Pos_ShiftVajh x SET ChrRealVajh = 0, DiffValue = -x.SysFinalValue
        WHERE x.PSh_HID = PSh_ID AND x.Ch_Code = station AND x.Chr_Code = cashier;
        UPDATE dbo.Pos_ShiftVajh x SET ChrRealVajh = c.Amount, DiffValue = c.Amount - x.SysFinalValue
        FROM unnest(Accounts, Amounts) AS c(Acc, Amount)
        WHERE x.PSh_HID = PSh_ID AND x.Ch_Code = station AND x.Chr_Code = cashier AND x.Cs_AccCode = btrim(c.Acc);
        GET DIAGNOSTICS written = ROW_COUNT;
        IF written <> coalesce(cardinality(Accounts), 0) THEN
            PERFORM dbo._Refuse(-1);
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN RETURN -1;
    END;
    RETURN 1;
END $$;

-- Close_PosShift: the close of the whole shift PSh_ID with the server's date and time, once
-- every station and cashier that sold or took returns in it has its closing row. Returns 1;
-- -1 already closed (or no such shift); -2 a station without its closing, named in Ch_Code
-- and Chr_Code. The shift's row is locked first.
CREATE OR REPLACE FUNCTION dbo.Close_PosShift(PSh_ID integer, OUT return_value integer, OUT Ch_Code text,
                                              OUT Chr_Code text)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    open_ boolean;
    s      record;
BEGIN
    PERFORM dbo.RequireRight('8005');
    SELECT h.CloseAtDate IS NULL INTO open_ FROM dbo.Pos_ShiftH h WHERE h.PSh_ID = PSh_ID FOR UPDATE;
    IF NOT coalesce(open_, false) THEN
        return_value := -1;
        RETURN;
    END IF;
    SELECT x.Cash_Code, x.Cashier_Code INTO s
    FROM (SELECT f.Cash_Code, f.Cashier_Code FROM dbo.Pos_FO(PSh_ID) f
          UNION SELECT b.Cash_Code, b.Cashier_Code FROM dbo.Pos_BFO(PSh_ID) b) x
    WHERE dbo.PosStationState(PSh_ID, x.Cash_Code, x.Cashier_Code) = 'NotClose'
    ORDER BY x.Cash_Code, x.Cashier_Code LIMIT 1;
    IF FOUND THEN
        return_value := -2;
        Ch_Code := s.Cash_Code;
        Chr_Code := s.Cashier_Code;
        RETURN;
    END IF;
    UPDATE dbo.Pos_ShiftH h SET CloseAtDate = current_date, CloseAtTime = to_char(localtimestamp, 'HH24:MI:SS')
    WHERE h.PSh_ID = PSh_ID;
    return_value := 1;
END $$;

-- The articles of several operations of one posting in one call: Lines[i] belongs to the
-- operation of link Links[i]. As dbo._PostArticles does for one operation: lines of 0 are
-- dropped, a negative amount flips its side for a role of SignedRoles and raises
-- otherwise, every account must take articles (else Status -3 with the first such line's
-- role in BadRole, nothing written), each operation's articles must balance on their own
-- (else it raises), the voucher is chosen, locked and open (dbo._ResolveVoucher), and all
-- articles go in by one insert. Status 1 with the voucher's A_Num and M_Num; lines that are
-- all 0 choose no voucher (M_Num 0).
CREATE OR REPLACE FUNCTION dbo._PostLinkedArticles(Links bigint[], NuSanad integer, DocDate timestamp,
                                                   Lines dbo.PostLine[], SignedRoles text[] DEFAULT '{}',
                                                   OUT A_Num integer, OUT M_Num integer, OUT Status integer,
                                                   OUT BadRole text)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    v      record;
    wrong  text;
    bad    text;
    uneven bigint;
    norm   dbo.PostLine[];
    kept   bigint[];
BEGIN
    IF coalesce(cardinality(Links), 0) <> coalesce(cardinality(Lines), 0)
       OR EXISTS (SELECT 1 FROM unnest(Links) k WHERE k IS NULL) THEN
        RAISE EXCEPTION 'every posting line needs its link' USING ERRCODE = 'null_value_not_allowed';
    END IF;
    SELECT x.Role INTO wrong
    FROM unnest(Lines) WITH ORDINALITY AS x(Acc_Code, Side, Amount, Note, ExpenseCenter, Role, n)
    WHERE coalesce(x.Amount, 0) <> 0
      AND (x.Side IS NULL OR x.Side NOT IN (0, 1) OR (x.Amount < 0 AND NOT coalesce(x.Role = ANY (SignedRoles), false)))
    ORDER BY x.n LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'a posting line of role % has a negative amount or no side', coalesce(wrong, '?')
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    norm := ARRAY(
        SELECT ROW(btrim(x.Acc_Code), CASE WHEN x.Amount < 0 THEN 1 - x.Side ELSE x.Side END, abs(x.Amount), x.Note,
                   nullif(btrim(x.ExpenseCenter), ''), x.Role)::dbo.PostLine
        FROM unnest(Lines) WITH ORDINALITY AS x(Acc_Code, Side, Amount, Note, ExpenseCenter, Role, n)
        WHERE coalesce(x.Amount, 0) <> 0 ORDER BY x.n);
    kept := ARRAY(SELECT k.Link FROM unnest(Lines, Links) WITH ORDINALITY AS k(Acc_Code, Side, Amount, Note, ExpenseCenter,
                                                                                 Role, Link, n)
                  WHERE coalesce(k.Amount, 0) <> 0 ORDER BY k.n);
    IF cardinality(norm) = 0 THEN
        M_Num := 0;
        Status := 1;
        RETURN;
    END IF;
    SELECT l.Role INTO bad
    FROM unnest(norm) WITH ORDINALITY AS l(Acc_Code, Side, Amount, Note, ExpenseCenter, Role, n)
    LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = l.Acc_Code
    WHERE NOT coalesce(a.Acc_Level >= 3 AND NOT a.Has_Child, false)
    ORDER BY l.n LIMIT 1;
    IF FOUND THEN
        Status := -3;
        BadRole := bad;
        RETURN;
    END IF;
    SELECT l.Link INTO uneven FROM unnest(norm, kept) AS l(Acc_Code, Side, Amount, Note, ExpenseCenter, Role, Link)
    GROUP BY l.Link HAVING sum(CASE WHEN l.Side = 0 THEN l.Amount ELSE -l.Amount END) <> 0 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'the articles of operation % do not balance', uneven USING ERRCODE = 'check_violation';
    END IF;
    SELECT * INTO v FROM dbo._ResolveVoucher(NuSanad, DocDate);
    IF v.Status <> 1 THEN
        Status := v.Status;
        RETURN;
    END IF;
    INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, ExpenseCenter, Auto_Create, Edit_FLag, Act_Code, tarikh)
    SELECT v.A_Num, l.Acc_Code, l.Side = 1, CASE WHEN l.Side = 0 THEN l.Amount ELSE 0 END,
           CASE WHEN l.Side = 1 THEN l.Amount ELSE 0 END, left(l.Note, 240), l.ExpenseCenter, true, false, l.Link,
           localtimestamp(0)
    FROM unnest(norm, kept) WITH ORDINALITY AS l(Acc_Code, Side, Amount, Note, ExpenseCenter, Role, Link, n) ORDER BY l.n;
    A_Num := v.A_Num;
    M_Num := v.M_Num;
    Status := 1;
END $$;

-- The retail documents of a station and cashier in a shift that do not add up: the
-- invoices not yet posted whose goods, discount, additions or deductions differ from their
-- lines and items, or whose money lines exceed their total (their R_Nu); the returns paid
-- out not yet posted whose payable differs from their lines and sums ('برگشت ' and NuBFO).
CREATE OR REPLACE FUNCTION dbo._PosSettlementFaults(PSh_ID integer, Ch_Code text, Chr_Code text)
RETURNS text[]
LANGUAGE sql STABLE AS $$
    SELECT coalesce(array_agg(x.Doc ORDER BY x.Kind, x.Nu), '{}')
    FROM (SELECT 0 AS Kind, r.R_Nu AS Nu, r.R_Nu::text AS Doc
          FROM dbo.H_Ravudu r
          LEFT JOIN LATERAL (SELECT coalesce(sum(d.Sum_Price), 0) AS G, coalesce(sum(d.Sum_Takhfif), 0) AS D
                             FROM dbo.D_Ravudu d WHERE d.Id_R = r.R_ID) l ON true
          LEFT JOIN LATERAL (SELECT coalesce(sum(f.OU_Price) FILTER (WHERE o.OU_Kind), 0) AS A,
                                    coalesce(sum(f.OU_Price) FILTER (WHERE NOT o.OU_Kind), 0) AS K
                             FROM dbo.D_OU_Ravudu f JOIN dbo.OU o ON o.OU_Id = f.OU_Id WHERE f.R_ID = r.R_ID) u ON true
          LEFT JOIN LATERAL (SELECT coalesce(sum(v.PV_Price), 0) AS Paid FROM dbo.Pos_Vajh v WHERE v.R_Id = r.R_ID) m ON true
          WHERE r.PSh_ID = _PosSettlementFaults.PSh_ID AND r.Cash_Code = _PosSettlementFaults.Ch_Code
            AND r.Cashier_Code = _PosSettlementFaults.Chr_Code AND NOT r.WithSaveSanadForosh
            AND (l.G <> r.SumPrice OR l.D <> r.SumTakhfif OR u.A <> r.Tot_Af OR u.K <> r.Tot_Ka
                 OR m.Paid > dbo._RavuduTotal(r.SumPrice, r.UnTakhfif, r.SumTakhfif, r.Sum_Tax, r.Tot_Af, r.Tot_Ka))
          UNION ALL
          SELECT 1, h.NuBFO, 'برگشت ' || h.NuBFO
          FROM dbo.H_BFO h
          LEFT JOIN LATERAL (SELECT coalesce(sum(d.Sum_Price), 0) AS G FROM dbo.D_BFO d
                             WHERE d.Id_BFO = h.Id_BFO AND d.K_Kind = 'F') l ON true
          WHERE h.IdLinkNumber IS NULL
            AND h.Id_BFO IN (SELECT b.HBFO_Id FROM dbo.Pos_BVajh b
                             WHERE b.PSh_ID = _PosSettlementFaults.PSh_ID AND b.PBV_Cash_Code = _PosSettlementFaults.Ch_Code
                               AND b.PBV_Cashier_Code = _PosSettlementFaults.Chr_Code AND NOT b.Is_Waste)
            AND (l.G <> h.Sum_Price OR h.Tot_Price <> h.Sum_Price - h.Sum_Takhfif - h.UnTakhfif + h.Sum_Tax
                 OR (SELECT coalesce(sum(b.PBV_Price), 0) FROM dbo.Pos_BVajh b
                     WHERE b.HBFO_Id = h.Id_BFO AND NOT b.Is_Waste) > h.Tot_Price)) x
$$;

-- GetPosVajh: the settlement of station Ch_Code and cashier Chr_Code in shift PSH_ID, in one
-- unit, into a new voucher (Sg_Nu_Sanad 0) or voucher Sg_Nu_Sanad:
--   every invoice of the station not yet posted gets its sale articles under its own RAV
--   link: Cr its goods (each goods item's account under Acc_FO, or Acc_Fo_Kolly in the
--   summary mode), Dr its line discounts (Acc_FO_Takhfif / Acc_Fo_T_Kolly) and overall
--   discount (Acc_Fo_T_Kolly), its additions Cr and deductions Dr each on its item's
--   account, Cr its tax (Acc_MaliatBarArzeshFO); the debit split between the cashier's
--   account under Acc_Cashier for what its money lines brought and its party for the rest;
--   every return paid out (Pos_BVajh, not waste) not yet posted gets the sales-return
--   articles under its BFO link, its credit on the cashier's account for what he paid and
--   on its party for the rest;
--   the money under one SHIFT link (DocId the closing row Psh_RowID; none without money): Dr each account its
--   counted ChrRealVajh, Dr each deferred line's account its amount, Cr the cashier what
--   he should hold (SysFinalValue over the accounts) and the deferred lines, the
--   difference on his account under Acc_CashierSubAdd (a shortage Dr, a surplus Cr);
--   every cheque line becomes a received cheque on hand (state 0) on its account from the
--   invoice's party, written under the SHIFT link;
--   then the invoices WithSaveSanadForosh and Is_Paid with their voucher and link, the
--   returns with theirs, and on the closing row the unpaid part (P_Bedehkar) and the
--   voucher's number (Fo_NuDInSanad, BFO_NuDInSanad when returns were posted, Fo_NuGetVajh).
-- All articles go in by one call. return_value 1 with the voucher's number in Sg_Nu_Sanad;
-- -10 nothing to post (no closing row, posted already, or no document and no money);
-- -11 the cashier's account under Acc_Cashier (or, for a difference, under
-- Acc_CashierSubAdd) cannot be had; -12 documents that do not add up, named in BadDocs
-- (dbo._PosSettlementFaults); -13 the posting is refused: a heading not set, an account that
-- takes no articles, the voucher missing or final. Nothing is written unless 1.
CREATE OR REPLACE FUNCTION dbo.GetPosVajh(Ch_Code text, Chr_Code text, PSH_ID integer, INOUT Sg_Nu_Sanad integer,
                                          OUT return_value integer, OUT BadDocs text[])
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    station  text := btrim(coalesce(Ch_Code, ''));
    cashier  text := btrim(coalesce(Chr_Code, ''));
    shift    integer := PSH_ID;
    c        dbo.AutoCode%ROWTYPE;
    a        dbo.AutoHesab%ROWTYPE;
    detail   boolean := NOT coalesce((SELECT o.Collaps FROM dbo.Options o WHERE o.rowID = 1), false);
    closing  record;
    who      record;
    doc_date timestamp;
    cacc     text;
    sacc     text;
    diff     numeric;
    inv      integer[];
    rets     integer[];
    links    bigint[];
    rlinks   bigint[];
    slink    bigint;
    gkeys    text[] := '{}';
    gaccs    text[] := '{}';
    g        record;
    acc      text;
    lines    dbo.PostLine[];
    owners   bigint[];
    p        record;
BEGIN
    PERFORM dbo.RequireRight('8005');
    BadDocs := '{}';
    Sg_Nu_Sanad := coalesce(Sg_Nu_Sanad, 0);
    IF Sg_Nu_Sanad < 0 THEN
        return_value := -13;
        RETURN;
    END IF;
    PERFORM dbo._LockPosClosing(shift, station, cashier);
    SELECT d.Psh_RowID INTO closing FROM dbo.Pos_ShiftD d
    WHERE d.PSh_HID = shift AND d.Ch_Code = station AND d.Chr_Code = cashier ORDER BY d.Psh_RowID LIMIT 1 FOR UPDATE;
    IF NOT FOUND OR dbo.PosStationState(shift, station, cashier) = 'Ghatee' THEN
        return_value := -10;
        RETURN;
    END IF;
    SELECT h.ShiftDate::timestamp INTO doc_date FROM dbo.Pos_ShiftH h WHERE h.PSh_ID = shift;

    -- The documents, locked (a correction or deletion of an invoice locks its row too).
    inv := ARRAY(SELECT r.R_ID FROM dbo.H_Ravudu r
                 WHERE r.PSh_ID = shift AND r.Cash_Code = station AND r.Cashier_Code = cashier AND NOT r.WithSaveSanadForosh
                 ORDER BY r.R_ID FOR UPDATE);
    rets := ARRAY(SELECT h.Id_BFO FROM dbo.H_BFO h
                  WHERE h.IdLinkNumber IS NULL
                    AND h.Id_BFO IN (SELECT b.HBFO_Id FROM dbo.Pos_BVajh b
                                     WHERE b.PSh_ID = shift AND b.PBV_Cash_Code = station AND b.PBV_Cashier_Code = cashier
                                       AND NOT b.Is_Waste)
                  ORDER BY h.Id_BFO FOR UPDATE);
    PERFORM dbo.UpdatePos_ShiftVajh(station, cashier, shift);
    IF cardinality(inv) = 0 AND cardinality(rets) = 0
       AND NOT EXISTS (SELECT 1 FROM dbo.Pos_ShiftVajh x WHERE x.PSh_HID = shift AND x.Ch_Code = station
                       AND x.Chr_Code = cashier AND (x.ChrRealVajh <> 0 OR x.SysFinalValue <> 0)) THEN
        return_value := -10;
        RETURN;
    END IF;
    BadDocs := dbo._PosSettlementFaults(shift, station, cashier);
    IF cardinality(BadDocs) > 0 THEN
        return_value := -12;
        RETURN;
    END IF;

    SELECT * INTO c FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    SELECT * INTO a FROM dbo.AutoHesab x ORDER BY x.R_ID LIMIT 1;
    SELECT btrim(btrim(x.Chr_Name) || ' ' || btrim(x.Chr_Famil)) AS Name INTO who FROM dbo.Cashier x WHERE x.Chr_Code = cashier;
    cacc := dbo._DetailAccount(c.Acc_Cashier, 'Cashier', cashier, who.Name, false);
    IF who.Name IS NULL OR cacc IS NULL OR NOT dbo._IsPostable(cacc) THEN
        return_value := -11;
        RETURN;
    END IF;
    SELECT coalesce(sum(x.ChrRealVajh - x.SysFinalValue), 0) INTO diff FROM dbo.Pos_ShiftVajh x
    WHERE x.PSh_HID = shift AND x.Ch_Code = station AND x.Chr_Code = cashier;
    IF diff <> 0 THEN
        sacc := dbo._DetailAccount(c.Acc_CashierSubAdd, 'Cashier', cashier, who.Name, false);
        IF sacc IS NULL OR NOT dbo._IsPostable(sacc) THEN
            return_value := -11;
            RETURN;
        END IF;
    END IF;

    -- The goods items' own accounts in the detail mode (made when missing), once per item
    -- and heading: the sales (and their line discounts) under Acc_FO (Acc_FO_Takhfif), the
    -- returns under Acc_BFO.
    IF detail THEN
        FOR g IN SELECT DISTINCT y.Head, y.K_Code FROM (
                     SELECT c.Acc_FO AS Head, d.K_Code FROM dbo.D_Ravudu d WHERE d.Id_R = ANY (inv) AND d.Sum_Price <> 0
                     UNION ALL
                     SELECT c.Acc_FO_Takhfif, d.K_Code FROM dbo.D_Ravudu d WHERE d.Id_R = ANY (inv) AND d.Sum_Takhfif <> 0
                     UNION ALL
                     SELECT c.Acc_BFO, d.K_Code FROM dbo.D_BFO d WHERE d.Id_BFO = ANY (rets) AND d.K_Kind = 'F'
                       AND d.Sum_Price <> 0) y LOOP
            acc := CASE WHEN nullif(btrim(g.Head), '') IS NOT NULL
                        THEN dbo._DetailAccount(btrim(g.Head), 'kala', g.K_Code,
                                                (SELECT k.K_Name1 FROM dbo.KalaId k WHERE k.K_Code = g.K_Code), true) END;
            gkeys := gkeys || (coalesce(g.Head, '') || '/' || g.K_Code);
            gaccs := gaccs || acc;
        END LOOP;
    END IF;

    -- The links: one RAV per invoice, one BFO per return, the SHIFT link of the money.
    WITH made AS (
        INSERT INTO dbo.LinkNumber (DocKind, DocId, NuRavudu, RefNu, RefShDate)
        SELECT 'RAV', r.R_ID, r.R_ID, r.R_Nu::text, left(r.R_FDate, 10)
        FROM dbo.H_Ravudu r WHERE r.R_ID = ANY (inv) ORDER BY r.R_ID
        RETURNING LinkId, DocId)
    SELECT coalesce(array_agg(m.LinkId ORDER BY m.DocId), '{}') INTO links FROM made m;
    WITH made AS (
        INSERT INTO dbo.LinkNumber (DocKind, DocId, NuBFO, RefNu, RefShDate)
        SELECT 'BFO', h.NuBFO, h.NuBFO, h.NuBFO::text, h.BFO_ShDate
        FROM dbo.H_BFO h WHERE h.Id_BFO = ANY (rets) ORDER BY h.Id_BFO
        RETURNING LinkId, DocId)
    SELECT coalesce(array_agg(m.LinkId ORDER BY m.DocId), '{}') INTO rlinks FROM made m;
    IF diff <> 0 OR EXISTS (SELECT 1 FROM dbo.Pos_ShiftVajh x WHERE x.PSh_HID = shift AND x.Ch_Code = station
                            AND x.Chr_Code = cashier AND (x.ChrRealVajh <> 0 OR x.SysFinalValue <> 0))
       OR EXISTS (SELECT 1 FROM dbo.Pos_Vajh v WHERE v.R_Id = ANY (inv) AND v.PV_kind <> 0 AND v.PV_Price <> 0) THEN
        slink := dbo._NewLink('SHIFT', closing.Psh_RowID, shift::text, dbo.pdate(doc_date));
    END IF;

    -- Every article, with its link beside it.
    WITH ri AS (
        SELECT r.*, l.Link, 'فروش فروشگاهی شماره ' || r.R_Nu || ' - ' || who.Name AS Txt,
               coalesce((SELECT sum(v.PV_Price) FROM dbo.Pos_Vajh v WHERE v.R_Id = r.R_ID), 0) AS Paid,
               dbo._RavuduTotal(r.SumPrice, r.UnTakhfif, r.SumTakhfif, r.Sum_Tax, r.Tot_Af, r.Tot_Ka) AS Pay
        FROM unnest(inv, links) AS l(Id, Link) JOIN dbo.H_Ravudu r ON r.R_ID = l.Id
    ), bi AS (
        SELECT h.*, l.Link, 'برگشت از فروش فروشگاهی شماره ' || h.NuBFO || ' - ' || who.Name AS Txt,
               (SELECT coalesce(sum(b.PBV_Price), 0) FROM dbo.Pos_BVajh b WHERE b.HBFO_Id = h.Id_BFO AND NOT b.Is_Waste) AS Paid
        FROM unnest(rets, rlinks) AS l(Id, Link) JOIN dbo.H_BFO h ON h.Id_BFO = l.Id
    ), goods AS (
        SELECT d.Id_R, d.K_Code, sum(d.Sum_Price) AS G, sum(d.Sum_Takhfif) AS D
        FROM dbo.D_Ravudu d WHERE d.Id_R = ANY (inv) GROUP BY d.Id_R, d.K_Code
    ), rgoods AS (
        SELECT d.Id_BFO, d.K_Code, sum(d.Sum_Price) AS G
        FROM dbo.D_BFO d WHERE d.Id_BFO = ANY (rets) AND d.K_Kind = 'F' GROUP BY d.Id_BFO, d.K_Code
    ), gacc AS (
        SELECT k.Key, k.Acc FROM unnest(gkeys, gaccs) AS k(Key, Acc)
    ), arts AS (
        -- Sales: the cashier and the party, the goods, the discounts, the items, the tax.
        SELECT ri.Link, 1 AS o, cacc AS Acc, 0 AS Side, ri.Paid AS Amount, ri.Txt, 'cashier' AS Role FROM ri
        UNION ALL SELECT ri.Link, 2, ri.Debit_AccCode, 0, ri.Pay - ri.Paid, ri.Txt, 'party' FROM ri
        UNION ALL
        SELECT ri.Link, 3, CASE WHEN detail THEN (SELECT x.Acc FROM gacc x WHERE x.Key = coalesce(c.Acc_FO, '') || '/' || gd.K_Code)
                                ELSE a.Acc_Fo_Kolly END, 1, gd.G, ri.Txt, 'line'
        FROM ri JOIN goods gd ON gd.Id_R = ri.R_ID
        UNION ALL
        SELECT ri.Link, 4, CASE WHEN detail
                                THEN (SELECT x.Acc FROM gacc x WHERE x.Key = coalesce(c.Acc_FO_Takhfif, '') || '/' || gd.K_Code)
                                ELSE a.Acc_Fo_T_Kolly END, 0, gd.D, ri.Txt, 'discount'
        FROM ri JOIN goods gd ON gd.Id_R = ri.R_ID
        UNION ALL SELECT ri.Link, 5, a.Acc_Fo_T_Kolly, 0, ri.UnTakhfif, ri.Txt, 'overall' FROM ri
        UNION ALL
        SELECT ri.Link, 6, o.OU_AccCode, CASE WHEN o.OU_Kind THEN 1 ELSE 0 END, f.OU_Price,
               coalesce(nullif(btrim(f.OU_SanadDesc), ''), o.OU_Def_Desc) || ' - ' || ri.Txt,
               CASE WHEN o.OU_Kind THEN 'addition' ELSE 'deduction' END
        FROM ri JOIN dbo.D_OU_Ravudu f ON f.R_ID = ri.R_ID JOIN dbo.OU o ON o.OU_Id = f.OU_Id
        UNION ALL SELECT ri.Link, 7, a.Acc_MaliatBarArzeshFO, 1, ri.Sum_Tax, ri.Txt, 'tax' FROM ri
        -- Returns paid out: the goods, the discounts, the tax, the cashier and the party.
        UNION ALL
        SELECT bi.Link, 1, CASE WHEN detail THEN (SELECT x.Acc FROM gacc x WHERE x.Key = coalesce(c.Acc_BFO, '') || '/' || gd.K_Code)
                                ELSE a.Acc_Bfo_Kolly END, 0, gd.G, bi.Txt, 'line'
        FROM bi JOIN rgoods gd ON gd.Id_BFO = bi.Id_BFO
        UNION ALL SELECT bi.Link, 2, a.Acc_Bfo_T_Kolly, 1, bi.Sum_Takhfif + bi.UnTakhfif, bi.Txt, 'overall' FROM bi
        UNION ALL SELECT bi.Link, 3, a.Acc_MaliatBarArzeshFO, 0, bi.Sum_Tax, bi.Txt, 'tax' FROM bi
        UNION ALL SELECT bi.Link, 4, cacc, 1, bi.Paid, bi.Txt, 'cashier' FROM bi
        UNION ALL SELECT bi.Link, 5, bi.Credit_AccCode, 1, bi.Tot_Price - bi.Paid, bi.Txt, 'party' FROM bi
        -- The money: what was counted and the deferred lines against the cashier.
        UNION ALL
        SELECT slink, 1, x.Cs_AccCode, 0, x.ChrRealVajh, 'وجوه دریافتی از صندوقدار ' || who.Name, 'cash'
        FROM dbo.Pos_ShiftVajh x WHERE x.PSh_HID = shift AND x.Ch_Code = station AND x.Chr_Code = cashier
        UNION ALL
        SELECT slink, 2, v.PV_DtAcc, 0, v.PV_Price,
               coalesce(nullif(btrim(v.PV_Desc), ''), 'وجه مدتی') || ' - ' || ri.Txt, 'deferred'
        FROM ri JOIN dbo.Pos_Vajh v ON v.R_Id = ri.R_ID WHERE v.PV_kind <> 0
        UNION ALL
        SELECT slink, 3, cacc, 1,
               coalesce((SELECT sum(x.SysFinalValue) FROM dbo.Pos_ShiftVajh x WHERE x.PSh_HID = shift
                         AND x.Ch_Code = station AND x.Chr_Code = cashier), 0)
               + coalesce((SELECT sum(v.PV_Price) FROM dbo.Pos_Vajh v WHERE v.R_Id = ANY (inv) AND v.PV_kind <> 0), 0),
               'تسویه صندوقدار ' || who.Name, 'cashier'
        UNION ALL
        SELECT slink, 4, sacc, CASE WHEN diff < 0 THEN 0 ELSE 1 END, abs(diff),
               CASE WHEN diff < 0 THEN 'کسر صندوق ' ELSE 'اضافه صندوق ' END || who.Name, 'difference'
        WHERE diff <> 0
    )
    SELECT array_agg(ROW(x.Acc, x.Side, x.Amount, x.Txt, NULL, x.Role)::dbo.PostLine ORDER BY x.Link, x.o),
           array_agg(x.Link ORDER BY x.Link, x.o)
    INTO lines, owners
    FROM arts x WHERE coalesce(x.Amount, 0) <> 0;

    SELECT * INTO p FROM dbo._PostLinkedArticles(owners, Sg_Nu_Sanad, doc_date, lines, ARRAY['cashier', 'cash']);
    IF p.Status = -3 AND p.BadRole = 'cashier' THEN
        PERFORM dbo._Refuse(-11);
    ELSIF p.Status <> 1 OR coalesce(p.M_Num, 0) = 0 THEN
        PERFORM dbo._Refuse(CASE WHEN p.Status = 1 THEN -10 ELSE -13 END);
    END IF;

    -- The cheque lines: received cheques on hand, drawn from the invoice's party.
    IF EXISTS (SELECT 1 FROM dbo.Pos_Vajh v WHERE v.R_Id = ANY (inv) AND v.PV_kind = 1) THEN
        PERFORM dbo._NewCheques(ARRAY(
            SELECT ROW('0', 0, (row_number() OVER (ORDER BY v.PV_RowID))::integer, v.PV_Serial,
                       coalesce(v.PV_Date, r.R_Date), v.PV_Price, left(v.PV_Desc, 240), btrim(r.Debit_AccCode),
                       btrim(v.PV_DtAcc), NULL, v.PV_Jary, left(v.PV_Place, 50), NULL, NULL, NULL, NULL, NULL)::dbo.NewCheque
            FROM dbo.Pos_Vajh v JOIN dbo.H_Ravudu r ON r.R_ID = v.R_Id
            WHERE v.R_Id = ANY (inv) AND v.PV_kind = 1 ORDER BY v.PV_RowID), NULL, slink, p.A_Num);
    END IF;

    UPDATE dbo.H_Ravudu r SET WithSaveSanadForosh = true, Is_Paid = true, S_A_Num = p.A_Num, IdLinkNumber = l.Link
    FROM unnest(inv, links) AS l(Id, Link) WHERE r.R_ID = l.Id;
    UPDATE dbo.H_BFO h SET S_A_Num = p.A_Num, IdLinkNumber = l.Link
    FROM unnest(rets, rlinks) AS l(Id, Link) WHERE h.Id_BFO = l.Id;
    UPDATE dbo.Pos_ShiftD d
    SET P_Bedehkar = coalesce((SELECT sum(dbo._RavuduTotal(r.SumPrice, r.UnTakhfif, r.SumTakhfif, r.Sum_Tax, r.Tot_Af, r.Tot_Ka)
                                          - coalesce((SELECT sum(v.PV_Price) FROM dbo.Pos_Vajh v WHERE v.R_Id = r.R_ID), 0))
                               FROM dbo.H_Ravudu r WHERE r.R_ID = ANY (inv)), 0),
        Fo_NuDInSanad = CASE WHEN cardinality(inv) > 0 THEN p.M_Num END,
        BFO_NuDInSanad = CASE WHEN cardinality(rets) > 0 THEN p.M_Num END,
        Fo_NuGetVajh = p.M_Num
    WHERE d.Psh_RowID = closing.Psh_RowID;
    Sg_Nu_Sanad := p.M_Num;
    return_value := 1;
EXCEPTION
    WHEN SQLSTATE 'QX200' THEN
        GET STACKED DIAGNOSTICS acc = MESSAGE_TEXT;
        return_value := acc::integer;
END $$;
