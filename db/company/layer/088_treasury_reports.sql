-- Treasury reports: the table functions the treasury report windows read. Read functions:
-- they ask for no right of their own (the windows' rights open them), and each applies the
-- session's own visibility lists on the server.

-- The paid cheques' current rows (the paid cheques report, the payable cheques' analysis).
-- Each argument left at its DEFAULT filters nothing: Ch_Status 7, 8 or 9 (the current
-- state); AzDAte / TaDate the due date, both inclusive; BankCode the account of our bank
-- the cheque is drawn on (Ch_P_AccBank); Ch_Price_Money with Ch_Price_Status 4 less than,
-- 5 equal, 6 greater than (no amount, no condition); AccCodeTaraf the payee, the account
-- the payment credited (the first row's Ch_DtAcc). Only the cheques of the banks the
-- session's user sees.
CREATE OR REPLACE FUNCTION dbo.Rep_PCHeqe(Ch_Status integer DEFAULT NULL, AzDAte timestamp DEFAULT NULL,
                                          TaDate timestamp DEFAULT NULL, BankCode text DEFAULT NULL,
                                          Ch_Price_Money numeric DEFAULT NULL, Ch_Price_Status integer DEFAULT NULL,
                                          AccCodeTaraf text DEFAULT NULL)
RETURNS TABLE (Ch_AutoId bigint, CH_NO text, Ch_UserCode text, Ch_Status smallint, F_status text, shdate text,
               Ch_Date timestamp, Ch_Price numeric, Ch_Desc text, Ch_Sayad text, Ch_P_AccBank text, B_Name text,
               Ch_DtAcc text, Taraf_Na text, Nu_Vajh integer, HV_Date text)
LANGUAGE sql STABLE AS $$
    SELECT c.Ch_AutoId, c.Ch_No::text, c.Ch_UserCode::text, c.Ch_Status::smallint, s.Status_Name, c.Ch_ShDate::text,
           c.Ch_Date::timestamp, c.Ch_Price::numeric, c.Ch_Desc::text, c.Ch_Sayad::text, btrim(c.Ch_P_AccBank),
           btrim(b.B_Name), btrim(f.Ch_DtAcc), ltrim(t.Acc_Name)::text, hv.Nu_Vajh, dbo.pdate(hv.Tarikh_Vajh)
    FROM dbo.Cheqe c
    JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END
    LEFT JOIN LATERAL (SELECT x.B_Code, x.B_Name FROM dbo.Bank x WHERE btrim(x.B_Acc_Code) = btrim(c.Ch_P_AccBank)
                       ORDER BY x.B_Code LIMIT 1) b ON true
    LEFT JOIN dbo.Accounting_Code t ON t.Acc_Code = f.Ch_DtAcc
    LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id
    LEFT JOIN dbo.ChequeStatuses() s ON s.Ch_Status = c.Ch_Status
    -- The session's bank list, read once (a session for which the lists do not hold sees
    -- every bank, dbo.SessionVisibility; "ALL" every code; an empty list none).
    CROSS JOIN (SELECT s.UserCode AS code, dbo.SessionList('Vi_Bank') AS Vi_Bank FROM dbo.SessionVisibility() s) u
    WHERE c.Ch_Type = '1' AND c.Ch_IsLastStatus AND c.Ch_Status IN (7, 8, 9)
      AND (Rep_PCHeqe.Ch_Status IS NULL OR c.Ch_Status = Rep_PCHeqe.Ch_Status)
      AND (AzDAte IS NULL OR c.Ch_Date >= AzDAte::date)
      AND (TaDate IS NULL OR c.Ch_Date < TaDate::date + 1)
      AND (nullif(btrim(BankCode), '') IS NULL OR btrim(c.Ch_P_AccBank) = btrim(BankCode))
      AND (Ch_Price_Money IS NULL OR CASE coalesce(Ch_Price_Status, 5)
                                         WHEN 4 THEN c.Ch_Price < Ch_Price_Money
                                         WHEN 6 THEN c.Ch_Price > Ch_Price_Money
                                         ELSE c.Ch_Price = Ch_Price_Money END)
      AND (nullif(btrim(AccCodeTaraf), '') IS NULL OR btrim(f.Ch_DtAcc) = btrim(AccCodeTaraf))
      AND (u.code IS NULL OR (b.B_Code IS NOT NULL AND dbo.IsVisible(u.Vi_Bank, b.B_Code)))
    ORDER BY c.Ch_Date, c.Ch_AutoId
$$;

-- The state names of the received cheques' report and of the search in every year (the
-- report's own spelling, kept apart from the lists' ChequeStatuses()).
CREATE OR REPLACE FUNCTION dbo.ReceivedChequeStateName(Status integer)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE Status WHEN 0 THEN 'وصـــول نشـده' WHEN 1 THEN 'در جريان وصول' WHEN 2 THEN 'برگـــشت شده'
                       WHEN 3 THEN 'وصــــول شـده' WHEN 4 THEN 'عــودت شـــده' WHEN 5 THEN 'نـــقد شـــده'
                       WHEN 6 THEN 'خــــرج شــده' ELSE Status::text END
$$;

-- The received cheques' current rows (the received cheques report). Each argument left at
-- its DEFAULT filters nothing: Ch_Status 0 to 6 the current state; AzDAte / TaDate the due
-- date, both inclusive; DahandehAcc the payer (the first row's Ch_SeAcc); Ch_Price with
-- Ch_Price_Status 4 less than, 5 equal, 6 greater than (no amount, no condition);
-- GirandehAcc the account the current row gave the cheque to (Ch_DtAcc). Daryaft_Az is the
-- payer's name, TarafMob the mobile of the party of that account, HV_Date the receipt's
-- Solar date; Pardakht_Be names the holder of a cheque given on (state 6).
CREATE OR REPLACE FUNCTION dbo.Rep_DCHeqe(Ch_Status integer DEFAULT NULL, AzDAte timestamp DEFAULT NULL,
                                          TaDate timestamp DEFAULT NULL, DahandehAcc text DEFAULT NULL,
                                          Ch_Price numeric DEFAULT NULL, Ch_Price_Status integer DEFAULT NULL,
                                          GirandehAcc text DEFAULT NULL)
RETURNS TABLE (Ch_AutoId bigint, Ch_No text, Ch_UserCode text, Ch_Status smallint, F_status text, shdate text,
               Ch_Date timestamp, BrName text, BrCode text, BCity text, Ch_Place text, Ch_Jary text, Ch_Price numeric,
               Ch_Sayad text, Ch_Desc text, Ch_SeAcc text, Daryaft_Az text, Ch_DtAcc text, Pardakht_Be text,
               TarafMob text, Nu_Vajh integer, HV_Date text)
LANGUAGE sql STABLE AS $$
    WITH r AS MATERIALIZED (
        SELECT c.Ch_AutoId, c.Ch_No, c.Ch_UserCode, c.Ch_Status, c.Ch_ShDate, c.Ch_Date, c.Ch_BrName, c.Ch_BrCode, c.Ch_City,
               c.Ch_Place, c.Ch_Jary, c.Ch_Price, c.Ch_Sayad, c.Ch_Desc, f.Ch_SeAcc, c.Ch_DtAcc, f.Vajh_Id
        FROM dbo.Cheqe c
        JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END
        WHERE c.Ch_Type = '0' AND c.Ch_IsLastStatus
          AND (Rep_DCHeqe.Ch_Status IS NULL OR c.Ch_Status = Rep_DCHeqe.Ch_Status)
          AND (AzDAte IS NULL OR c.Ch_Date >= AzDAte::date)
          AND (TaDate IS NULL OR c.Ch_Date < TaDate::date + 1)
          AND (nullif(btrim(DahandehAcc), '') IS NULL OR btrim(f.Ch_SeAcc) = btrim(DahandehAcc))
          AND (Rep_DCHeqe.Ch_Price IS NULL OR CASE coalesce(Ch_Price_Status, 5)
                                                  WHEN 4 THEN c.Ch_Price < Rep_DCHeqe.Ch_Price
                                                  WHEN 6 THEN c.Ch_Price > Rep_DCHeqe.Ch_Price
                                                  ELSE c.Ch_Price = Rep_DCHeqe.Ch_Price END)
          AND (nullif(btrim(GirandehAcc), '') IS NULL OR btrim(c.Ch_DtAcc) = btrim(GirandehAcc))
    ), v AS MATERIALIZED (
        -- The receipts of the rows with their Solar dates, each day converted once.
        SELECT h.Id_Vajh, h.Nu_Vajh, h.Tarikh_Vajh::date AS day FROM dbo.H_Vajh h
        WHERE h.Id_Vajh IN (SELECT DISTINCT r.Vajh_Id FROM r)
    ), d AS MATERIALIZED (
        SELECT x.day, dbo.pdate(x.day) AS solar FROM (SELECT DISTINCT v.day FROM v) x
    ), m AS MATERIALIZED (
        -- The payers' mobiles, the first party of each account.
        SELECT DISTINCT ON (ga.Acc_Code) ga.Acc_Code, nullif(btrim(g.mobile), '') AS mobile
        FROM dbo.Guys_Acc ga JOIN dbo.Guys g ON g.Guy_Code = ga.G_Code
        WHERE ga.Acc_Code IN (SELECT DISTINCT r.Ch_SeAcc FROM r)
        ORDER BY ga.Acc_Code, ga.G_Code
    )
    SELECT r.Ch_AutoId, r.Ch_No::text, r.Ch_UserCode::text, r.Ch_Status::smallint, dbo.ReceivedChequeStateName(r.Ch_Status),
           r.Ch_ShDate::text, r.Ch_Date::timestamp, r.Ch_BrName::text, r.Ch_BrCode::text, r.Ch_City::text,
           r.Ch_Place::text, r.Ch_Jary::text, r.Ch_Price::numeric, r.Ch_Sayad::text, r.Ch_Desc::text,
           btrim(r.Ch_SeAcc), ltrim(p.Acc_Name)::text, btrim(r.Ch_DtAcc),
           CASE WHEN r.Ch_Status = 6 THEN ltrim(t.Acc_Name)::text END, m.mobile::text, v.Nu_Vajh, d.solar
    FROM r
    LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = r.Ch_SeAcc
    LEFT JOIN dbo.Accounting_Code t ON t.Acc_Code = r.Ch_DtAcc
    LEFT JOIN v ON v.Id_Vajh = r.Vajh_Id
    LEFT JOIN d ON d.day = v.day
    LEFT JOIN m ON m.Acc_Code = r.Ch_SeAcc
    ORDER BY r.Ch_Date, r.Ch_AutoId
$$;

-- The received cheques of a number in this year's database (the search in every year; the
-- program asks each year's database and adds the year): the payer's party and the
-- cheque's current state.
CREATE OR REPLACE FUNCTION dbo.CheqeByNumber(ChNO text)
RETURNS TABLE (GName text, GTel text, GMobile text, Gaddr text, GCode text, ChDesc text, Chstatus integer,
               ChPlace text, ChJary text, ChPrice numeric, ChDate text)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(g.G_Name, ltrim(a.Acc_Name))::text, g.Tel::text, g.mobile::text, g.Addr::text, g.Guy_Code::text,
           c.Ch_Desc::text, c.Ch_Status::integer, c.Ch_Place::text, c.Ch_Jary::text, c.Ch_Price::numeric, c.Ch_ShDate::text
    FROM dbo.Cheqe c
    JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END
    LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = f.Ch_SeAcc
    LEFT JOIN LATERAL (SELECT x.G_Name, x.Tel, x.mobile, x.Addr, x.Guy_Code FROM dbo.Guys_Acc ga
                       JOIN dbo.Guys x ON x.Guy_Code = ga.G_Code WHERE ga.Acc_Code = f.Ch_SeAcc
                       ORDER BY ga.G_Code LIMIT 1) g ON true
    WHERE c.Ch_Type = '0' AND c.Ch_IsLastStatus AND btrim(c.Ch_No) = btrim(ChNO)
    ORDER BY c.Ch_Date, c.Ch_AutoId
$$;

-- The lines of the issued receipts (Type_Vajh 0) or payments (1), the money received and
-- paid report. V_kind -1 (or DEFAULT) every kind, else "0" cash … "4" credit; DateType 0
-- the range on the line's due date (a line without one: its document's date), 1 on the
-- document's date, both ends inclusive; TCode the counter-party (the line's party side or
-- the document's party); V_Price 0 (or DEFAULT) no amount condition, else V_Price_Status 4
-- at most, 5 equal, 6 at least. Acc_* is our side of the line (the account that received
-- a receipt's money, the one a payment was made from), AccT* the party's side.
-- It runs without JIT compilation: its row estimate made the server compile each read,
-- which cost more than the read itself (about a second over a year's lines). The other
-- report functions here stay inlinable (no SET), so that their arguments reach the planner
-- as constants.
CREATE OR REPLACE FUNCTION dbo.Rep_Vajh(Type_Vajh integer, AzDAte timestamp DEFAULT NULL, TaDate timestamp DEFAULT NULL,
                                        TCode text DEFAULT NULL, V_kind integer DEFAULT -1, V_Price numeric DEFAULT 0,
                                        V_Price_Status integer DEFAULT 5, DateType integer DEFAULT 0)
RETURNS TABLE (V_SysNo bigint, Nu_Vajh integer, Ch_No text, V_Price numeric, V_Desc text, V_ShDate text,
               ShDate_Vajh text, Ch_Place text, Acc_Name text, Acc_Code text, AccTName text, AccTCode text,
               Vajh_kind integer, Ch_City text, Ch_BrName text, Ch_BrCode text, Ch_UserCode text, Ch_Jary text,
               Note_VAjh text)
LANGUAGE sql STABLE SET jit = off AS $$
    SELECT d.V_SysNo, h.Nu_Vajh, d.Ch_NO::text, d.V_Price::numeric, d.V_Desc::text, d.V_ShDate::text,
           dbo.pdate(h.Tarikh_Vajh), d.Ch_Place::text, ltrim(o.Acc_Name)::text, btrim(x.own), ltrim(t.Acc_Name)::text,
           btrim(x.party), d.V_kind::integer, d.Ch_City::text, d.Ch_BrName::text, d.Ch_BrCode::text,
           d.Ch_UserCode::text, d.Ch_Jary::text, h.Note_Vajh::text
    FROM dbo.H_Vajh h
    JOIN dbo.D_Vajh d ON d.Id_Vajh = h.Id_Vajh
    CROSS JOIN LATERAL (SELECT CASE WHEN h.Type_Vajh = 0 THEN d.Dt_Acc ELSE d.Se_Acc END AS own,
                               CASE WHEN h.Type_Vajh = 0 THEN d.Se_Acc ELSE d.Dt_Acc END AS party,
                               CASE WHEN coalesce(Rep_Vajh.DateType, 0) = 1 THEN h.Tarikh_Vajh
                                    ELSE coalesce(d.V_Date, h.Tarikh_Vajh) END AS day) x
    LEFT JOIN dbo.Accounting_Code o ON o.Acc_Code = x.own
    LEFT JOIN dbo.Accounting_Code t ON t.Acc_Code = x.party
    WHERE h.Type_Vajh = Rep_Vajh.Type_Vajh
      AND (coalesce(Rep_Vajh.V_kind, -1) < 0 OR d.V_kind = Rep_Vajh.V_kind::text)
      AND (AzDAte IS NULL OR x.day >= AzDAte::date)
      AND (TaDate IS NULL OR x.day < TaDate::date + 1)
      AND (nullif(btrim(TCode), '') IS NULL OR btrim(x.party) = btrim(TCode) OR btrim(h.Acc_TarafHesab) = btrim(TCode))
      AND (coalesce(Rep_Vajh.V_Price, 0) <= 0 OR CASE coalesce(V_Price_Status, 5)
                                                     WHEN 4 THEN d.V_Price <= Rep_Vajh.V_Price
                                                     WHEN 6 THEN d.V_Price >= Rep_Vajh.V_Price
                                                     ELSE d.V_Price = Rep_Vajh.V_Price END)
    ORDER BY x.day, h.Nu_Vajh, d.V_SysNo
$$;

-- The returned cheques: received cheques whose chain went through the bounced state (2),
-- with the receipt that brought them, the payer (the first row's Ch_SeAcc), whether the
-- cheque has since been paid (collected, cashed, or its returned row settled by a receipt)
-- and where its paper is ('U' with us, 'C' with its owner: given back). AzDate / TaDate the
-- due dates as Solar texts (NULL or not a date: no bound). Kind 1 the register: GCode the
-- payer's account; Kind 0 the party statement's tab: GCode the party (Guys.Guy_Code), whose
-- cheques are those paid from any of its accounts. Both read the received cheques.
CREATE OR REPLACE FUNCTION dbo.Rep_ReturnCheqe(GCode text DEFAULT NULL, AzDate text DEFAULT NULL, TaDate text DEFAULT NULL,
                                               Kind integer DEFAULT 1)
RETURNS TABLE (Ch_AutoId bigint, Nu_Vajh integer, Ch_No text, Ch_UserCode text, Ch_ShDate text, Ch_Desc text,
               Ch_Price numeric, Ch_SeAcc text, T_Name text, Ch_Status smallint, RCheqeState boolean, Chr_Place text)
LANGUAGE sql STABLE AS $$
    SELECT c.Ch_AutoId, hv.Nu_Vajh, c.Ch_No::text, c.Ch_UserCode::text, c.Ch_ShDate::text, c.Ch_Desc::text,
           c.Ch_Price::numeric, btrim(f.Ch_SeAcc), ltrim(a.Acc_Name)::text, c.Ch_Status::smallint,
           c.Ch_Status IN (3, 5) OR EXISTS (SELECT 1 FROM dbo.CheqeReturns r WHERE r.ChR_Chain = f.Ch_AutoId AND r.ChR_Status = 1),
           CASE WHEN c.Ch_Status IN (4, 6) THEN 'C' ELSE 'U' END
    FROM dbo.Cheqe c
    JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END
    LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = f.Ch_SeAcc
    LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id
    WHERE c.Ch_Type = '0' AND c.Ch_IsLastStatus
      AND EXISTS (SELECT 1 FROM dbo.Cheqe b
                  WHERE b.Ch_Status = 2 AND (b.Ch_AutoId = f.Ch_AutoId OR b.FS_AutoId = f.Ch_AutoId))
      AND (nullif(btrim(GCode), '') IS NULL
           OR CASE WHEN Kind = 0 THEN btrim(f.Ch_SeAcc) = ANY (dbo._PartyStatementAccounts(GCode, 'All'))
                   ELSE btrim(f.Ch_SeAcc) = btrim(GCode) END)
      AND (NOT coalesce(dbo.IsValidFarsiDate(btrim(AzDate)), false) OR c.Ch_ShDate >= btrim(AzDate))
      AND (NOT coalesce(dbo.IsValidFarsiDate(btrim(TaDate)), false) OR c.Ch_ShDate <= btrim(TaDate))
    ORDER BY c.Ch_ShDate, c.Ch_AutoId
$$;

-- The paid cheques not yet cleared (state 7) by due day over AzDate..TaDate (the payable
-- cheques' analysis): BankKind 'D' one row per day, 'B' per day and bank; DayKind 'A' every
-- calendar day of the period (a day without cheques once, with zero), 'H' only the days
-- with cheques. DName is the day's English name, shDate its Solar text. The cheques are
-- those dbo.Rep_PCHeqe gives the session's user.
CREATE OR REPLACE FUNCTION dbo.usp_PCheqeAnalyze(BankKind text DEFAULT 'D', DayKind text DEFAULT 'A',
                                                 AzDate timestamp DEFAULT NULL, TaDate timestamp DEFAULT NULL)
RETURNS TABLE (rID bigint, GDate timestamp, DName text, BName text, shDate text, chCount integer, chPrice numeric)
LANGUAGE sql STABLE AS $$
    WITH ch AS (
        SELECT p.Ch_Date::date AS day, CASE WHEN upper(BankKind) = 'B' THEN p.B_Name END AS bank,
               count(*)::integer AS n, sum(p.Ch_Price) AS s
        FROM dbo.Rep_PCHeqe(7, AzDate, TaDate) p
        GROUP BY 1, 2
    ), days AS (
        SELECT g::date AS day FROM generate_series(AzDate::date, TaDate::date, interval '1 day') g
        WHERE upper(DayKind) <> 'H' AND AzDate IS NOT NULL AND TaDate IS NOT NULL
    ), rows AS (
        SELECT coalesce(ch.day, days.day) AS day, ch.bank, coalesce(ch.n, 0) AS n, coalesce(ch.s, 0) AS s
        FROM days FULL JOIN ch ON ch.day = days.day
    )
    SELECT row_number() OVER (ORDER BY r.day, r.bank NULLS FIRST), r.day::timestamp, to_char(r.day, 'FMDay'), r.bank,
           dbo.pdate(r.day::timestamp), r.n, r.s
    FROM rows r
    ORDER BY r.day, r.bank NULLS FIRST
$$;

-- Set_FutureCommimentDone;1 (the commitments register's "ثبت اجراي تعهد"): the commitment
-- marked done on DoDate (a Solar text as typed) with its note: 1; -1 it was done already
-- and nothing changed; 0 no such row.
CREATE OR REPLACE FUNCTION dbo.Set_FutureCommimentDone(FC_RowID integer, DoDate text, DoDesc text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    st text;
BEGIN
    PERFORM dbo.RequireRight('500301');
    SELECT f.DoState INTO st FROM dbo.FutureCommiment f WHERE f.FC_RowID = FC_RowID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF st <> 'N' THEN
        RETURN -1;
    END IF;
    UPDATE dbo.FutureCommiment f SET DoState = 'D', DoDate = btrim(coalesce(DoDate, '')), DoDesc = coalesce(DoDesc, '')
    WHERE f.FC_RowID = FC_RowID;
    RETURN 1;
END $$;

-- usp_VajhNaghd_ReView;1: the estimated cash position at a date (the status popup's bank
-- page). _BankMojodi the balance of the bank account AccCodeBAnk (every leaf under
-- AutoCode.Acc_Bank_Jary when NULL); _BankInFlow its received cheques in collection at
-- that bank (every bank when NULL) due by AtDAte; _SandoghMojodi the cash boxes' balance
-- (the leaves under Acc_Sandogh); _SumCh_Dar the received cheques on hand due by AtDAte;
-- _SumCh_Par the paid cheques not yet cleared (state 7) drawn on that bank account (every
-- one when NULL) due by AtDAte. Balances are debit less credit of the maintained totals.
-- 0, or -1 when AccCodeBAnk is not a bank account's leaf (then every amount 0).
CREATE OR REPLACE FUNCTION dbo.usp_VajhNaghd_ReView(AtDAte timestamp, AccCodeBAnk text, OUT return_value integer,
                                                    OUT _BankMojodi dbo.money4, OUT _BankInFlow dbo.money4,
                                                    OUT _SandoghMojodi dbo.money4, OUT _SumCh_Dar dbo.money4,
                                                    OUT _SumCh_Par dbo.money4)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    acc text := nullif(btrim(coalesce(AccCodeBAnk, '')), '');
    bank_head text;
    box_head text;
    bank_code text;
    until_day date := coalesce(AtDAte, localtimestamp)::date + 1;
BEGIN
    _BankMojodi := 0; _BankInFlow := 0; _SandoghMojodi := 0; _SumCh_Dar := 0; _SumCh_Par := 0;
    SELECT nullif(btrim(x.Acc_Bank_Jary), ''), nullif(btrim(x.Acc_Sandogh), '') INTO bank_head, box_head
    FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1;
    IF acc IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a
                                       WHERE a.Acc_Code = acc AND a.P_Code = bank_head AND NOT a.Has_Child) THEN
        return_value := -1;
        RETURN;
    END IF;
    return_value := 0;
    IF acc IS NOT NULL THEN
        SELECT b.B_Code INTO bank_code FROM dbo.Bank b WHERE btrim(b.B_Acc_Code) = acc ORDER BY b.B_Code LIMIT 1;
    END IF;
    SELECT coalesce(sum(a.Bedeh - a.Bestan), 0) INTO _BankMojodi FROM dbo.Accounting_Code a
    WHERE a.P_Code = bank_head AND NOT a.Has_Child AND (acc IS NULL OR a.Acc_Code = acc);
    SELECT coalesce(sum(a.Bedeh - a.Bestan), 0) INTO _SandoghMojodi FROM dbo.Accounting_Code a
    WHERE a.P_Code = box_head AND NOT a.Has_Child;
    SELECT coalesce(sum(c.Ch_Price), 0) INTO _BankInFlow FROM dbo.Cheqe c
    WHERE c.Ch_Type = '0' AND c.Ch_Status = 1 AND c.Ch_IsLastStatus AND c.Ch_Date < until_day
      AND (acc IS NULL OR EXISTS (SELECT 1 FROM dbo.InFlow i
                                  WHERE i.Ch_AutoId = c.Ch_AutoId AND i.ActionType = 1 AND i.BankCode = bank_code));
    SELECT coalesce(sum(c.Ch_Price), 0) INTO _SumCh_Dar FROM dbo.Cheqe c
    WHERE c.Ch_Type = '0' AND c.Ch_Status = 0 AND c.Ch_IsLastStatus AND c.Ch_Date < until_day;
    SELECT coalesce(sum(c.Ch_Price), 0) INTO _SumCh_Par FROM dbo.Cheqe c
    WHERE c.Ch_Type = '1' AND c.Ch_Status = 7 AND c.Ch_IsLastStatus AND c.Ch_Date < until_day
      AND (acc IS NULL OR btrim(c.Ch_P_AccBank) = acc);
END $$;
