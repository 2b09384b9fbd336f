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
