-- Notices of the main window.

-- Whether a birthday falls in the days from `from_day` to `from_day` + `days`, both ends
-- included, compared on month and day. A window that runs over the end of the year goes
-- on from the first of January (from 25 December for ten days takes in 1 to 4 January).
CREATE OR REPLACE FUNCTION dbo.IsBirthdayWithin(birth timestamp, from_day date, days integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN birth IS NULL OR from_day IS NULL OR days IS NULL OR days < 0 THEN false
        WHEN days >= 365 THEN true
        WHEN to_char(from_day, 'MM-DD') <= to_char(from_day + days, 'MM-DD')
            THEN to_char(birth, 'MM-DD') BETWEEN to_char(from_day, 'MM-DD') AND to_char(from_day + days, 'MM-DD')
        ELSE to_char(birth, 'MM-DD') >= to_char(from_day, 'MM-DD')
          OR to_char(birth, 'MM-DD') <= to_char(from_day + days, 'MM-DD')
    END
$$;

-- The counts behind the main window's notices, one function each (the window names the
-- function; every count is the calling user's own read of the tables).

-- The web and app retail invoices not yet sent on.
CREATE OR REPLACE FUNCTION dbo.Notice_UnsentWebInvoices()
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(R_Nu)::integer FROM dbo.H_Ravudu
    WHERE R_Nu NOT IN (SELECT R_Nu FROM dbo.H_Ravudu_SendItem WHERE R_Nu IS NOT NULL)
      AND Cash_Code IN ('Web', 'APK') AND Cashier_Code IN ('Web', 'APK')
$$;

-- The number of the last voucher when it is balanced, not fixed, has amounts and was
-- entered before `today`; else 0.
CREATE OR REPLACE FUNCTION dbo.Notice_LastUnfixedVoucher(today date)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT h.M_Num FROM (SELECT M_Num, Fiexd, User_Date, Balance, T_BEDEH, T_BESTAN
                                           FROM dbo.HeadS ORDER BY M_Num DESC LIMIT 1) h
                     WHERE NOT coalesce(h.Fiexd, true) AND h.User_Date < Notice_LastUnfixedVoucher.today
                       AND coalesce(h.Balance, false) AND h.T_BEDEH + h.T_BESTAN > 0), 0)::integer
$$;

-- The cheques of a kind ('0' received, '1' paid) in a status, still open to change, due
-- by `today` + `days`.
CREATE OR REPLACE FUNCTION dbo.Notice_ChequesDue(kind text, status integer, today date, days integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.Cheqe
    WHERE Ch_Type = Notice_ChequesDue.kind AND Ch_Status = Notice_ChequesDue.status
      AND Ch_IsLastStatus AND Ch_CanChangeStatus
      AND Ch_Date < Notice_ChequesDue.today + Notice_ChequesDue.days + 1
$$;

-- The cheques sent for collection and not settled `days` after their date.
CREATE OR REPLACE FUNCTION dbo.Notice_ChequesLateInCollection(days integer, now_at timestamp)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.InFlow i JOIN dbo.Cheqe ch ON ch.Ch_AutoId = i.Ch_AutoId
    WHERE i.ActionType = 1 AND i.ActionDate IS NULL AND i.Action_S_A_Num IS NULL
      AND ch.Ch_Date + make_interval(days => Notice_ChequesLateInCollection.days) <= Notice_ChequesLateInCollection.now_at
$$;

-- The stock rows above their maximum (`maximum`) or below their minimum.
CREATE OR REPLACE FUNCTION dbo.Notice_StockOutside(maximum boolean)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.Inventory i JOIN dbo.KalaId k ON k.K_Code = i.K_Code
    JOIN dbo.AnbarId a ON a.A_Code = i.A_Code
    WHERE CASE WHEN Notice_StockOutside.maximum THEN i.Kala_Max < i.Mojodi AND i.Kala_Max <> 0
               ELSE i.kala_Min > i.Mojodi END
$$;

-- The vouchers marked unbalanced.
CREATE OR REPLACE FUNCTION dbo.Notice_UnbalancedVouchers()
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.HeadS WHERE Balance IS NOT DISTINCT FROM false
$$;

-- The sale invoices past their due day and not wholly paid.
CREATE OR REPLACE FUNCTION dbo.Notice_OverdueInvoices(today date)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.H_FO f JOIN dbo.H_Fo_Liqui l ON f.NuFO = l.Nu_Fo
    WHERE trim(coalesce(f.Usance, '')) <> '' AND f.Usance < dbo.PDate(Notice_OverdueInvoices.today)
      AND l.Fo_Pure > l.Fo_Vajh
$$;

-- The instalments not paid and due by `today` + `days`.
CREATE OR REPLACE FUNCTION dbo.Notice_InstalmentsDue(today date, days integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.TGH_DGhest
    WHERE Gh_GhestStatus = 'NP' AND Gh_GhestDate < Notice_InstalmentsDue.today + Notice_InstalmentsDue.days + 1
$$;

-- The loan instalments not paid and due by `today` + `days`.
CREATE OR REPLACE FUNCTION dbo.Notice_LoanInstalmentsDue(today date, days integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.TLo_DLoan
    WHERE L_GhestStatus = 'NP' AND L_GhestDate < Notice_LoanInstalmentsDue.today + Notice_LoanInstalmentsDue.days + 1
$$;

-- The commitments not done and due by `today` + `days`.
CREATE OR REPLACE FUNCTION dbo.Notice_CommitmentsDue(today date, days integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.FutureCommiment
    WHERE DoState = 'N' AND trim(coalesce(CommimentDate, '')) <> ''
      AND dbo.GDate(CommimentDate) < Notice_CommitmentsDue.today + Notice_CommitmentsDue.days + 1
$$;

-- The phone book's birthdays from `today` to `today` + `days`.
CREATE OR REPLACE FUNCTION dbo.Notice_Birthdays(today date, days integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.Telephone
    WHERE dbo.IsBirthdayWithin(BierthDate, Notice_Birthdays.today, Notice_Birthdays.days)
$$;

-- The sale invoices whose last day to be sent for tax is `days` from `today`, neither
-- sent nor cancelled by a sent return.
CREATE OR REPLACE FUNCTION dbo.Notice_InvoicesToSendForTax(today date, days integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM dbo.H_FO f
    WHERE NOT EXISTS (SELECT 1 FROM dbo.LinkNumberTax t WHERE t.LinkId = f.IdLinkNumber)
      AND f.NuFO NOT IN (SELECT d.NuDelFactor FROM dbo.H_Draft d
                         WHERE d.D_Kind = 6 AND d.NuDelFactor IS NOT NULL
                           AND d.ID_LinkNumberTax IN (SELECT rID FROM dbo.LinkNumberTax))
      AND f.FO_Date::date + (7 - Notice_InvoicesToSendForTax.days) = Notice_InvoicesToSendForTax.today
$$;
