-- Fiscal-year database: what the shift model reads of the retail invoices (H_Ravudu and
-- its lines, money lines and additions and deductions; Pos_ShiftVajh the money declared in
-- a shift).

-- PosUnsettledShift: the last shift before PSh_ID in which cashier Chr_Code at station
-- Ch_Code issued an invoice not yet posted, when that shift has no declared money of the
-- two; NULL otherwise.
CREATE OR REPLACE FUNCTION dbo.PosUnsettledShift(PSh_ID integer, Ch_Code text, Chr_Code text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT p.Prev
    FROM (SELECT max(r.PSh_ID) AS Prev FROM dbo.H_Ravudu r
          WHERE r.PSh_ID < PosUnsettledShift.PSh_ID AND r.Cashier_Code = PosUnsettledShift.Chr_Code
            AND r.Cash_Code = PosUnsettledShift.Ch_Code AND NOT r.WithSaveSanadForosh) p
    WHERE p.Prev IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM dbo.Pos_ShiftVajh v WHERE v.PSh_HID = p.Prev
                      AND v.Ch_Code = PosUnsettledShift.Ch_Code AND v.Chr_Code = PosUnsettledShift.Chr_Code)
$$;

-- The shift functions: what one shift holds, per station and cashier. Each takes the shift,
-- the station or NULL and the cashier or NULL (an empty code counts as NULL: all of them).
-- An invoice's total is SumPrice - (UnTakhfif + SumTakhfif) + Sum_Tax + Tot_Af - Tot_Ka,
-- everywhere; a return's likewise from its sale-return invoice.

-- Whether a row's code is the one asked for (NULL or empty: every code).
CREATE OR REPLACE FUNCTION dbo._PosCodeIs(Code text, Wanted text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(btrim(coalesce(Wanted, '')), '') IS NULL OR Code = btrim(Wanted)
$$;

-- An invoice's total by its sums.
CREATE OR REPLACE FUNCTION dbo._RavuduTotal(SumPrice numeric, UnTakhfif numeric, SumTakhfif numeric, Sum_Tax numeric,
                                            Tot_Af numeric, Tot_Ka numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT SumPrice - (UnTakhfif + SumTakhfif) + Sum_Tax + Tot_Af - Tot_Ka
$$;

-- Pos_FO: the sales of the shift per station and cashier: the invoices' count and sums.
CREATE OR REPLACE FUNCTION dbo.Pos_FO(PSh_ID integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL)
RETURNS TABLE (Cash_Code text, Cashier_Code text, _Count integer, SumPrice numeric, TotTakhfif numeric, Sum_Tax numeric,
               Tot_Af numeric, Tot_Ka numeric, Tot_Fo numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.Cash_Code, r.Cashier_Code, count(*)::integer, sum(r.SumPrice), sum(r.UnTakhfif + r.SumTakhfif), sum(r.Sum_Tax),
           sum(r.Tot_Af), sum(r.Tot_Ka),
           sum(dbo._RavuduTotal(r.SumPrice, r.UnTakhfif, r.SumTakhfif, r.Sum_Tax, r.Tot_Af, r.Tot_Ka))
    FROM dbo.H_Ravudu r
    WHERE r.PSh_ID = Pos_FO.PSh_ID AND dbo._PosCodeIs(r.Cash_Code, Pos_FO.Ch_Code)
      AND dbo._PosCodeIs(r.Cashier_Code, Pos_FO.Chr_Code)
    GROUP BY r.Cash_Code, r.Cashier_Code
$$;

-- The returns paid out in the shift, one row each, with the station and cashier that paid.
CREATE OR REPLACE FUNCTION dbo._PosReturns(PSh_ID integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL)
RETURNS TABLE (Id_BFO integer, NuBFO integer, Cash_Code text, Cashier_Code text, Tot_BFo numeric)
LANGUAGE sql STABLE AS $$
    SELECT h.Id_BFO, h.NuBFO, min(b.PBV_Cash_Code), min(b.PBV_Cashier_Code),
           dbo._RavuduTotal(h.Sum_Price, h.UnTakhfif, h.Sum_Takhfif, h.Sum_Tax, h.Tot_Af, h.Tot_Ka)
    FROM dbo.Pos_BVajh b JOIN dbo.H_BFO h ON h.Id_BFO = b.HBFO_Id
    WHERE b.PSh_ID = _PosReturns.PSh_ID AND dbo._PosCodeIs(b.PBV_Cash_Code, _PosReturns.Ch_Code)
      AND dbo._PosCodeIs(b.PBV_Cashier_Code, _PosReturns.Chr_Code)
    GROUP BY h.NuBFO
$$;

-- Pos_BFO: the returns paid out in the shift per station and cashier: their count and total.
CREATE OR REPLACE FUNCTION dbo.Pos_BFO(PSh_ID integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL)
RETURNS TABLE (Cash_Code text, Cashier_Code text, _Count integer, Tot_BFo numeric)
LANGUAGE sql STABLE AS $$
    SELECT x.Cash_Code, x.Cashier_Code, count(*)::integer, sum(x.Tot_BFo)
    FROM dbo._PosReturns(Pos_BFO.PSh_ID, Pos_BFO.Ch_Code, Pos_BFO.Chr_Code) x
    GROUP BY x.Cash_Code, x.Cashier_Code
$$;

-- Pos_SumFO: each invoice of the shift with its total.
CREATE OR REPLACE FUNCTION dbo.Pos_SumFO(PSh_ID integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL)
RETURNS TABLE (R_ID integer, R_Nu integer, R_NuOnDate integer, Cash_Code text, Cashier_Code text, Debit_AccCode text,
               Tot_Fo numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.R_ID, r.R_Nu, r.R_NuOnDate, r.Cash_Code, r.Cashier_Code, r.Debit_AccCode,
           dbo._RavuduTotal(r.SumPrice, r.UnTakhfif, r.SumTakhfif, r.Sum_Tax, r.Tot_Af, r.Tot_Ka)
    FROM dbo.H_Ravudu r
    WHERE r.PSh_ID = Pos_SumFO.PSh_ID AND dbo._PosCodeIs(r.Cash_Code, Pos_SumFO.Ch_Code)
      AND dbo._PosCodeIs(r.Cashier_Code, Pos_SumFO.Chr_Code)
$$;

-- Pos_SumVajh: each invoice of the shift that took money, with the money (every kind).
CREATE OR REPLACE FUNCTION dbo.Pos_SumVajh(PSh_ID integer, Ch_Code text DEFAULT NULL, Chr_Code text DEFAULT NULL)
RETURNS TABLE (R_ID integer, Tot_Vajh numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.R_ID, sum(v.PV_Price)
    FROM dbo.H_Ravudu r JOIN dbo.Pos_Vajh v ON v.R_Id = r.R_ID
    WHERE r.PSh_ID = Pos_SumVajh.PSh_ID AND dbo._PosCodeIs(r.Cash_Code, Pos_SumVajh.Ch_Code)
      AND dbo._PosCodeIs(r.Cashier_Code, Pos_SumVajh.Chr_Code)
    GROUP BY r.R_ID
$$;

-- Set_PosVajhCheck: the supervisor's tick on money line PV_RowID (reconciled or not), behind
-- the shift-closing right. Returns 1; 0 no such line.
CREATE OR REPLACE FUNCTION dbo.Set_PosVajhCheck(PV_RowID bigint, PV_Check boolean)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('8005');
    UPDATE dbo.Pos_Vajh v SET PV_Check = coalesce(PV_Check, false) WHERE v.PV_RowID = PV_RowID;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;

-- Move_PosVajhLine: cash line PV_RowID goes to the store cash box on account Cs_AccCode
-- with the description PV_Desc, behind the shift-closing right, before the station is
-- posted. The invoice's row is locked first and the closing's row shared, so a settlement
-- that posts the invoice (it locks the invoice) or numbers the closing at the same moment
-- either comes first, and is seen here, or waits. Returns 1 moved; -1 the station's closing
-- in the shift has its voucher numbers; -2 the invoice's sales voucher is issued; -3 the
-- target is not an active store cash box (or the line's own account); 0 no such cash line
-- or no description.
CREATE OR REPLACE FUNCTION dbo.Move_PosVajhLine(PV_RowID bigint, Cs_AccCode text, PV_Desc text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    line record;
    inv  record;
    target text := btrim(coalesce(Cs_AccCode, ''));
    note text := nullif(btrim(coalesce(PV_Desc, '')), '');
BEGIN
    PERFORM dbo.RequireRight('8005');
    SELECT v.R_Id, v.PV_DtAcc, v.PV_kind INTO line FROM dbo.Pos_Vajh v WHERE v.PV_RowID = PV_RowID;
    IF NOT FOUND OR line.PV_kind <> 0 OR note IS NULL THEN
        RETURN 0;
    END IF;
    SELECT r.R_ID, r.PSh_ID, r.Cash_Code, r.Cashier_Code, r.WithSaveSanadForosh, r.S_A_Num INTO inv
    FROM dbo.H_Ravudu r WHERE r.R_ID = line.R_Id FOR UPDATE;
    PERFORM 1 FROM dbo.Pos_ShiftD d
    WHERE d.PSh_HID = inv.PSh_ID AND d.Ch_Code = inv.Cash_Code AND d.Chr_Code = inv.Cashier_Code FOR SHARE;
    IF EXISTS (SELECT 1 FROM dbo.Pos_ShiftD d
               WHERE d.PSh_HID = inv.PSh_ID AND d.Ch_Code = inv.Cash_Code AND d.Chr_Code = inv.Cashier_Code
                 AND (d.Fo_NuDInSanad IS NOT NULL OR d.BFO_NuDInSanad IS NOT NULL)) THEN
        RETURN -1;
    END IF;
    IF inv.WithSaveSanadForosh AND inv.S_A_Num IS NOT NULL THEN
        RETURN -2;
    END IF;
    IF target = coalesce(line.PV_DtAcc, '')
       OR NOT EXISTS (SELECT 1 FROM dbo.CashSandogh s WHERE s.Cs_AccCode = target AND s.Cs_IsActive) THEN
        RETURN -3;
    END IF;
    UPDATE dbo.Pos_Vajh v SET PV_DtAcc = target, PV_Desc = note WHERE v.PV_RowID = PV_RowID;
    RETURN 1;
END $$;
