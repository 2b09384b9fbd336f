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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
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
