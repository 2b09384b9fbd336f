-- Fiscal-year database: the financial statements. Their layout is the lines of Rpt_Bill_H
-- and the accounts of Rpt_Bill_D (migration 0386); the figures are computed per call and
-- handed back, never stored on those shared rows:
--   dbo.usp_Calc_Rpt_Bill   each layout row's balance and each line's total, read from the
--                           month totals through dbo._AccPeriodTotals (never a year of lines)
--   dbo.Set_Rpt_Bill        the standard layout of a statement
--   dbo.Sodore_Sanad_CloseTmpAcc  the temporary closing of the balance-sheet wizard (the
--                           year closing's step 2 alone, dated as asked); its voucher goes
--                           again through dbo.Del_Sanad

-- The group digits of the accounts a statement line takes, by the company's chart kind
-- (Co_Options.Accountingkind, which the program holds): the lines of the seven-group chart
-- one group each; of the five-group chart assets 1 (line 2 also the groups 1 and 2),
-- liabilities 2, equity 3, income 4, expenses 5.
CREATE OR REPLACE FUNCTION dbo.StatementLineGroups(Line integer, ChartKind boolean DEFAULT false)
RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN coalesce(ChartKind, false) THEN
               CASE Line WHEN 1 THEN '{1}'::text[] WHEN 2 THEN '{1,2}'::text[] WHEN 3 THEN '{2}'::text[]
                         WHEN 4 THEN '{2}'::text[] WHEN 5 THEN '{3}'::text[] WHEN 6 THEN '{4}'::text[]
                         WHEN 7 THEN '{5}'::text[] END
           WHEN Line BETWEEN 1 AND 7 THEN ARRAY[Line::text]
           END
$$;

-- The first Item_Code of a line that has no rows yet (a new row takes the line's highest
-- code, or this, plus one).
CREATE OR REPLACE FUNCTION dbo.StatementLineBase(Rep_Kind text, Line integer)
RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE upper(btrim(Rep_Kind)) || Line::text
               WHEN 'T1' THEN 1110 WHEN 'T2' THEN 2100 WHEN 'T3' THEN 3110 WHEN 'T4' THEN 4100
               WHEN 'T5' THEN 5110 WHEN 'S6' THEN 6110 WHEN 'S7' THEN 7110 END
$$;

-- Set_Rpt_Bill;1: the standard layout of the statement Rep_Kind ('T' or 'S'): its account
-- rows replaced by the general accounts of each line's groups (ChartKind, the company's
-- chart kind, as dbo.StatementLineGroups; on the five-group chart lines 2 and 4 stay
-- empty, their groups standing on lines 1 and 3), in code order, removable. Returns 1;
-- -1 an unknown kind. Writes as its caller (the layout table's right).
CREATE OR REPLACE FUNCTION dbo.Set_Rpt_Bill(Rep_Kind text, ChartKind boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    k constant text := upper(btrim(Rep_Kind));
BEGIN
    IF k IS NULL OR k NOT IN ('T', 'S') THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.Rpt_Bill_D d WHERE d.Rep_Kind = k;
    INSERT INTO dbo.Rpt_Bill_D (Rep_Kind, Item_Code, Item_PCode, Acc_Code, Item_Name, Kind_Mandeh, Can_Del, Sort_Nu)
    SELECT k, dbo.StatementLineBase(k, h.Item_PCode) + a.n, h.Item_PCode, a.Acc_Code, a.name,
           CASE WHEN h.Mandeh_Kind THEN 1 ELSE 0 END, true, a.n + 1
    FROM dbo.Rpt_Bill_H h
    CROSS JOIN LATERAL (
        SELECT c.Acc_Code, left(btrim(c.Acc_Name), 100) AS name, row_number() OVER (ORDER BY c.Acc_Code)::integer AS n
        FROM dbo.Accounting_Code c
        WHERE c.Acc_Level = 2
          AND left(c.Acc_Code, 1) = ANY (dbo.StatementLineGroups(h.Item_PCode, ChartKind))
          -- on the five-group chart the two asset lines share group 1: it stands on line 1
          AND NOT (coalesce(ChartKind, false) AND h.Item_PCode IN (2, 4))) a
    WHERE h.RepKind = k;
    RETURN 1;
END $$;

-- usp_Calc_Rpt_Bill;1: the figures of the statement RepKind on its layout, for the voucher
-- set S_Type (1 the main set, 2 the second): the balance sheet ('T') each account's
-- balance at the end of TaDate (from the year's start, the closing vouchers counted); the
-- profit and loss ('S') the account's turnover within AzDate..TaDate (NULL: the year's
-- start), the closing vouchers left out. Each figure on its line's natural side (a credit
-- line credit less debit), an account with those under it. One row per account row
-- (Item_Code) and one per line without rows (Item_Code NULL), each with its line's total
-- Sum_Mandeh, so that the lines add up to the statement's totals. Calc_Kind is accepted
-- and selects nothing. Every figure comes with the call: two users computing at two
-- dates each read their own. A balance sheet of the main set at a date no voucher lies
-- after (the year's end) is the accounts' kept turnover (dbo._AccTurnover), which holds
-- every article of the set, as the month totals up to that date do; at an earlier date,
-- for the second set and while the light form of the voucher triggers is on it is read
-- through dbo._AccPeriodTotals.
CREATE OR REPLACE FUNCTION dbo.usp_Calc_Rpt_Bill(RepKind text, Calc_Kind integer DEFAULT 0, AzDate timestamp DEFAULT NULL,
                                                 TaDate timestamp DEFAULT NULL, S_Type integer DEFAULT 1)
RETURNS TABLE (Item_PCode integer, Item_Code integer, Acc_Code text, Item_Name text, Sort_Nu integer,
               Kind_Mandeh smallint, Can_Del boolean, Calc_Mandeh numeric, Sum_Mandeh numeric)
LANGUAGE sql STABLE AS $$
    WITH k AS (
        SELECT upper(btrim(RepKind)) AS kind,
               -- the kept turnover holds the balance at TaDate: the main set, the full form
               -- of the triggers, no voucher dated after TaDate
               coalesce(S_Type, 1) = 1 AND NOT dbo._LightVoucherTriggers()
                   AND NOT EXISTS (SELECT 1 FROM dbo.HeadS h
                                   WHERE h.User_Date >= date_trunc('day', TaDate) + interval '1 day') AS kept
    ), rows AS MATERIALIZED (
        SELECT d.* FROM dbo.Rpt_Bill_D d, k WHERE d.Rep_Kind = k.kind
    ), sums AS MATERIALIZED (
        SELECT p.Acc_Code, p.Bedeh AS d, p.Bestan AS c
        FROM k, dbo._AccTurnover(ARRAY(SELECT DISTINCT btrim(r.Acc_Code) FROM rows r)) p
        WHERE k.kind = 'T' AND k.kept
        UNION ALL
        SELECT p.Acc_Code, p.Before_Bedeh + p.Bedeh AS d, p.Before_Bestan + p.Bestan AS c
        FROM k, dbo._AccPeriodTotals(coalesce(S_Type, 1), ARRAY(SELECT DISTINCT btrim(r.Acc_Code) FROM rows r),
                                     CASE WHEN k.kind = 'S' THEN AzDate END, TaDate, 0, k.kind <> 'S') p
        WHERE k.kind = 'T' AND NOT k.kept
        UNION ALL
        SELECT p.Acc_Code, p.Bedeh, p.Bestan
        FROM k, dbo._AccPeriodTotals(coalesce(S_Type, 1), ARRAY(SELECT DISTINCT btrim(r.Acc_Code) FROM rows r),
                                     AzDate, TaDate, 0, false) p
        WHERE k.kind = 'S'
    ), figures AS (
        SELECT r.Item_PCode, r.Item_Code, btrim(r.Acc_Code) AS Acc_Code, r.Item_Name::text AS Item_Name, r.Sort_Nu,
               r.Kind_Mandeh, r.Can_Del,
               coalesce(CASE WHEN h.Mandeh_Kind THEN s.c - s.d ELSE s.d - s.c END, 0)::dbo.money4::numeric AS Calc_Mandeh
        FROM rows r
        JOIN dbo.Rpt_Bill_H h ON h.RepKind = r.Rep_Kind AND h.Item_PCode = r.Item_PCode
        LEFT JOIN sums s ON s.Acc_Code = btrim(r.Acc_Code)
    )
    SELECT h.Item_PCode, f.Item_Code, f.Acc_Code, f.Item_Name, f.Sort_Nu, f.Kind_Mandeh, f.Can_Del,
           f.Calc_Mandeh, coalesce(sum(f.Calc_Mandeh) OVER (PARTITION BY h.Item_PCode), 0)
    FROM k JOIN dbo.Rpt_Bill_H h ON h.RepKind = k.kind
    LEFT JOIN figures f ON f.Item_PCode = h.Item_PCode
    ORDER BY h.Item_PCode, f.Sort_Nu, f.Item_Code
$$;

-- The temporary closing's checks and articles at the end of day Close (the main set,
-- every voucher, the closing vouchers counted), as the year closing's step 2 makes them:
-- every leaf account of temporary type (its own Acc_Type, else its nearest ancestor's;
-- the stock accounts under Acc_Mojodi_begin_year and the two closing accounts left out)
-- closed into Lap; the company's own stock (goods of an outside supplier left out) at
-- its value by the company's method less the balance of its account under the stock
-- heading, against Lap; Lap into NotDivide. Amounts debit positive per account.
CREATE OR REPLACE FUNCTION dbo._TmpClosingBalances(Close date)
RETURNS TABLE (Acc_Code text, Balance numeric, Nature text)
LANGUAGE sql STABLE AS $$
    SELECT a.Acc_Code::text, p.Before_Bedeh + p.Bedeh - p.Before_Bestan - p.Bestan,
           (SELECT x.Status FROM dbo.Accounting_Code x
            WHERE x.Acc_Code IN (SELECT left(a.Acc_Code, l.Lvl_Len) FROM dbo.Accounting_Lvl l) AND nullif(btrim(x.Status), '') IS NOT NULL
            ORDER BY length(x.Acc_Code) DESC LIMIT 1)::text
    FROM dbo._AccPeriodTotals(1, NULL, NULL, Close::timestamp, 0, true) p
    JOIN dbo.Accounting_Code a ON a.Acc_Code = p.Acc_Code AND NOT a.Has_Child
    WHERE p.Before_Bedeh + p.Bedeh <> p.Before_Bestan + p.Bestan
      AND (SELECT x.Acc_Type FROM dbo.Accounting_Code x
           WHERE x.Acc_Code IN (SELECT left(a.Acc_Code, l.Lvl_Len) FROM dbo.Accounting_Lvl l) AND x.Acc_Type IS NOT NULL
           ORDER BY length(x.Acc_Code) DESC LIMIT 1) = 2
      AND NOT EXISTS (SELECT 1 FROM dbo.AutoCode c
                      WHERE nullif(btrim(c.Acc_Mojodi_begin_year), '') IS NOT NULL
                        AND a.Acc_Code LIKE btrim(c.Acc_Mojodi_begin_year) || '%')
      AND a.Acc_Code NOT IN (SELECT btrim(c.AccCodeLAP) FROM dbo.AutoCode c WHERE c.AccCodeLAP IS NOT NULL
                             UNION SELECT btrim(h.Acc_NotDivideSood) FROM dbo.AutoHesab h WHERE h.Acc_NotDivideSood IS NOT NULL)
$$;

-- The temporary accounts whose balance at the end of day Close runs against their nature
-- (a debit nature with a credit balance, or a credit nature with a debit one; an account of
-- no fixed nature, Status '2', never does), by code, with their names: what the temporary
-- closing refuses with -9, and what the balance-sheet wizard lists under that refusal.
CREATE OR REPLACE FUNCTION dbo.TmpClosingNatureConflicts(Close date)
RETURNS TABLE (Acc_Code text, Acc_Name text, Balance numeric)
LANGUAGE sql STABLE AS $$
    SELECT b.Acc_Code, btrim(a.Acc_Name), b.Balance
    FROM dbo._TmpClosingBalances(Close) b JOIN dbo.Accounting_Code a ON a.Acc_Code = b.Acc_Code
    WHERE (b.Nature = '0' AND b.Balance < 0) OR (b.Nature = '1' AND b.Balance > 0)
    ORDER BY b.Acc_Code
$$;

-- Sodore_Sanad_CloseTmpAcc;1: closes the temporary accounts at the end of Close_Sanad_Date
-- into a voucher of its own dated that day, final, registered as the temporary closing
-- ('CloseAcc', 'tmp') with its CLOSE link, and gives its number in NuSanad. Status, the
-- first that holds (nothing written on a refusal):
--   -5 the profit and loss summary account (AutoCode.AccCodeLAP) is not set
--   -6 it has a balance
--   -8 the retained earnings account (AutoHesab.Acc_NotDivideSood) is not set
--   -9 a temporary account's balance runs against its nature (Accounting_Code.Status)
--   -2 a voucher with articles is not final
--   -3 a receipt or dispatch note dated up to the day is not yet invoiced
--   -4 a voucher is dated after the day
--   -7 the vouchers' debits and credits differ
--   -1 the stock has a value and the stock heading (Acc_Mojodi_begin_year) is not set
--   -20 the closing could not be written (an account that takes no articles, a goods
--       item whose stock account cannot be made)
--   1 closed (also when nothing was to be closed: an empty voucher is not made, NuSanad 0).
-- Right 301015 (the balance sheet). Closings are serialised.
CREATE OR REPLACE FUNCTION dbo.Sodore_Sanad_CloseTmpAcc(Close_Sanad_Date timestamp, INOUT NuSanad integer DEFAULT 0,
                                                        OUT RETURN_VALUE integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    close      constant date := Close_Sanad_Date::date;
    lap        text;
    keep       text;
    stock_head text;
    lines      dbo.PostLine[] := '{}';
    lap_d      numeric := 0;   -- what Lap takes on its debit side, and on its credit side
    lap_c      numeric := 0;
    r          record;
    acc        text;
    a_num      integer;
    m_num      integer;
    link       bigint;
    p          record;
    txt        constant text := 'بستن حسابهاي موقت تا تاريخ ' || dbo.pdate(Close_Sanad_Date);
    msg        text;
BEGIN
    PERFORM dbo.RequireRight('301015');
    PERFORM pg_advisory_xact_lock(hashtext('dbo.Sodore_Sanad_CloseTmpAcc'));
    NuSanad := 0;
    IF close IS NULL THEN
        RETURN_VALUE := -1;
        RETURN;
    END IF;
    SELECT nullif(btrim(c.AccCodeLAP), ''), nullif(btrim(c.Acc_Mojodi_begin_year), '') INTO lap, stock_head
    FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1;
    IF lap IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = lap) THEN
        RETURN_VALUE := -5;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo._AccPeriodTotals(1, ARRAY[lap], NULL, close::timestamp, 0, true) t
               WHERE t.Before_Bedeh + t.Bedeh <> t.Before_Bestan + t.Bestan) THEN
        RETURN_VALUE := -6;
        RETURN;
    END IF;
    SELECT nullif(btrim(h.Acc_NotDivideSood), '') INTO keep FROM dbo.AutoHesab h ORDER BY h.R_ID LIMIT 1;
    IF keep IS NULL OR NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = keep) THEN
        RETURN_VALUE := -8;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpClosingNatureConflicts(close)) THEN
        RETURN_VALUE := -9;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.HeadS h
               WHERE NOT coalesce(h.Fiexd, false) AND EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Num = h.A_Num)) THEN
        RETURN_VALUE := -2;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.Pool = 'U' AND m.Move_Date < close + 1) THEN
        RETURN_VALUE := -3;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.User_Date >= close + 1) THEN
        RETURN_VALUE := -4;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE coalesce(h.T_BEDEH, 0) <> coalesce(h.T_BESTAN, 0)) THEN
        RETURN_VALUE := -7;
        RETURN;
    END IF;
    BEGIN
        -- The temporary accounts into Lap.
        FOR r IN SELECT * FROM dbo._TmpClosingBalances(close) b ORDER BY b.Acc_Code LOOP
            lines := lines || ROW(r.Acc_Code, 1, r.Balance, txt, NULL, 'temporary')::dbo.PostLine;
            IF r.Balance > 0 THEN
                lap_d := lap_d + r.Balance;
            ELSE
                lap_c := lap_c - r.Balance;
            END IF;
        END LOOP;
        -- The closing stock: each own goods item's value less its stock account's balance.
        FOR r IN
            WITH v AS (
                SELECT x.K_Code, sum(x.Arzesh) AS value
                FROM dbo._StockValueAt(ARRAY(SELECT w.A_Code::text FROM dbo.AnbarID w WHERE w.A_Code < '900'),
                                       ARRAY(SELECT k.K_Code::text FROM dbo.KalaId k
                                             WHERE k.K_ProviderKind IS DISTINCT FROM 'E'),
                                       close, NULL, false) x
                GROUP BY x.K_Code
            ), held AS (
                SELECT l.K_Code::text AS K_Code, sum(b.Before_Bedeh + b.Bedeh - b.Before_Bestan - b.Bestan) AS balance
                FROM dbo.Kala_Acc l
                JOIN dbo._AccPeriodTotals(1, ARRAY(SELECT x.Acc_Code::text FROM dbo.Kala_Acc x WHERE x.P_Code = stock_head),
                                          NULL, close::timestamp, 0, true) b ON b.Acc_Code = l.Acc_Code
                WHERE l.P_Code = stock_head
                GROUP BY l.K_Code
            )
            SELECT coalesce(v.K_Code, h.K_Code)::text AS K_Code, k.K_Name1,
                   round(coalesce(v.value, 0) - coalesce(h.balance, 0), 4) AS diff
            FROM v FULL JOIN held h ON h.K_Code = v.K_Code
            JOIN dbo.KalaId k ON k.K_Code = coalesce(v.K_Code, h.K_Code)
            WHERE round(coalesce(v.value, 0) - coalesce(h.balance, 0), 4) <> 0
            ORDER BY 1
        LOOP
            IF stock_head IS NULL THEN
                PERFORM dbo._Refuse(-1);
            END IF;
            acc := dbo._DetailAccount(stock_head, 'kala', r.K_Code, r.K_Name1, true);
            IF acc IS NULL THEN
                PERFORM dbo._Refuse(-20);
            END IF;
            lines := lines || ROW(acc, 0, r.diff, txt, NULL, 'stock')::dbo.PostLine;
            IF r.diff > 0 THEN
                lap_c := lap_c + r.diff;
            ELSE
                lap_d := lap_d - r.diff;
            END IF;
        END LOOP;
        IF cardinality(lines) = 0 THEN
            RETURN_VALUE := 1;
            RETURN;
        END IF;
        -- Lap takes both sides, then goes into the retained earnings.
        lines := lines || ROW(lap, 0, lap_d, txt, NULL, 'summary')::dbo.PostLine
                       || ROW(lap, 1, lap_c, txt, NULL, 'summary')::dbo.PostLine
                       || ROW(lap, 0, lap_c - lap_d, txt, NULL, 'result')::dbo.PostLine
                       || ROW(keep, 1, lap_c - lap_d, txt, NULL, 'result')::dbo.PostLine;
        PERFORM dbo._LockVoucherNumbers();
        a_num := dbo._NewVoucher(0, close::timestamp);
        IF a_num IS NULL THEN
            PERFORM dbo._Refuse(-20);
        END IF;
        SELECT h.M_Num INTO m_num FROM dbo.HeadS h WHERE h.A_Num = a_num;
        link := dbo._NewLink('CLOSE', a_num, m_num::text, dbo.pdate(Close_Sanad_Date), txt);
        SELECT * INTO p FROM dbo._PostArticles(link, m_num, close::timestamp, lines,
                                               ARRAY['temporary', 'stock', 'result']);
        IF p.Status <> 1 THEN
            PERFORM dbo._Refuse(-20);
        END IF;
        UPDATE dbo.HeadS h SET Note = txt WHERE h.A_Num = a_num;
        INSERT INTO dbo.Special_Voucher (A_Num, M_Num, LinkId, S_Date, S_Desc, S_Type, S_Type_Kind)
        VALUES (a_num, m_num, link, close::timestamp, txt, 'CloseAcc', 'tmp');
        -- Final through the voucher store's own path (its standard layout and the
        -- fingerprint of its articles with it).
        PERFORM dbo._FinaliseVoucher(a_num, NULL);
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN_VALUE := msg::integer;
            NuSanad := 0;
            RETURN;
    END;
    NuSanad := m_num;
    RETURN_VALUE := 1;
END $$;

-- usp_Calc_Profit;1: the trading figures of the period AzDate..TaDate (whole days) for the
-- goods the filters leave (one goods item, a group, a section, a maker; NULL filters
-- nothing), every warehouse below '900': the opening and closing stock by the company's
-- method once per date (dbo._StockValueAt: the month-end states and the rows after them),
-- the opening stock before the start with the year's opening rows counted; the other
-- figures the valued stock rows' document amounts by Value_Date: sales (invoices and
-- retail) and their returns, the sales' line discounts and charged costs, purchases with
-- their discounts and charged costs, purchase returns, goods sent to branches and
-- returned from them. _H_Masraf, the consumption at its cost, is kept for the callers.
-- Every figure is in whole rials (half to even): each document's, and each stock value.
-- The income and expense lines of the profit and loss come from dbo.usp_Calc_Rpt_Bill('S').
CREATE OR REPLACE FUNCTION dbo.usp_Calc_Profit(AzDate timestamp, TaDate timestamp, K_Code text DEFAULT NULL,
                                               K_Group text DEFAULT NULL, K_Item text DEFAULT NULL, K_Sazandeh text DEFAULT NULL,
                                               INOUT "_Fo" numeric DEFAULT 0, INOUT "_Bfo" numeric DEFAULT 0,
                                               INOUT "_T_Fo" numeric DEFAULT 0, INOUT "_H_Fo" numeric DEFAULT 0,
                                               INOUT "_Bkh" numeric DEFAULT 0, INOUT "_T_Kh" numeric DEFAULT 0,
                                               INOUT "_Kh" numeric DEFAULT 0, INOUT "_H_Kh" numeric DEFAULT 0,
                                               INOUT "_BY_Mojodi" numeric DEFAULT 0, INOUT "_EY_Mojodi" numeric DEFAULT 0,
                                               INOUT "_ErsalToBr" numeric DEFAULT 0, INOUT "_ReturnAzBr" numeric DEFAULT 0,
                                               INOUT "_H_Masraf" numeric DEFAULT 0)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
DECLARE
    goods  constant text[] := dbo._StockReportGoods(nullif(btrim(K_Code), ''), nullif(btrim(K_Group), ''),
                                                    nullif(btrim(K_Item), ''), nullif(btrim(K_Sazandeh), ''),
                                                    NULL, NULL, NULL, NULL, NULL, NULL);
    stores constant text[] := ARRAY(SELECT w.A_Code::text FROM dbo.AnbarID w WHERE w.A_Code < '900');
    f      constant date := AzDate::date;
    t      constant date := TaDate::date;
    first  constant date := (SELECT o.Year_BeginDate::date FROM dbo.Options o WHERE o.rowID = 1);
BEGIN
    -- Each document's amounts summed from its rows' quantities and units, in whole rials
    -- (the part of a rial a unit carries, times the quantity, is no money of the document),
    -- then the documents' amounts summed.
    SELECT coalesce(sum(dbo.RoundRial(d.fo)), 0), coalesce(sum(dbo.RoundRial(d.bfo)), 0), coalesce(sum(dbo.RoundRial(d.t_fo)), 0),
           coalesce(sum(dbo.RoundRial(d.h_fo)), 0), coalesce(sum(dbo.RoundRial(d.bkh)), 0), coalesce(sum(dbo.RoundRial(d.t_kh)), 0),
           coalesce(sum(dbo.RoundRial(d.kh)), 0), coalesce(sum(dbo.RoundRial(d.h_kh)), 0), coalesce(sum(dbo.RoundRial(d.brs)), 0),
           coalesce(sum(dbo.RoundRial(d.brr)), 0)
    INTO "_Fo", "_Bfo", "_T_Fo", "_H_Fo", "_Bkh", "_T_Kh", "_Kh", "_H_Kh", "_ErsalToBr", "_ReturnAzBr"
    FROM (SELECT sum(m.K_Qty1 * m.Unit_Price) FILTER (WHERE m.Move_Kind IN ('FO', 'RAV')) AS fo,
                 sum(m.K_Qty1 * m.Unit_Price) FILTER (WHERE m.Move_Kind IN ('BFO', 'RAVB')) AS bfo,
                 sum(m.K_Qty1 * coalesce(m.Unit_DisCount, 0)) FILTER (WHERE m.Move_Kind IN ('FO', 'RAV')) AS t_fo,
                 sum(m.K_Qty1 * coalesce(m.Unit_Expense, 0)) FILTER (WHERE m.Move_Kind IN ('FO', 'RAV')) AS h_fo,
                 sum(m.K_Qty1 * m.Unit_Price) FILTER (WHERE m.Move_Kind = 'BKH') AS bkh,
                 sum(m.K_Qty1 * coalesce(m.Unit_DisCount, 0)) FILTER (WHERE m.Move_Kind = 'KH') AS t_kh,
                 sum(m.K_Qty1 * m.Unit_Price) FILTER (WHERE m.Move_Kind = 'KH') AS kh,
                 sum(m.K_Qty1 * coalesce(m.Unit_Expense, 0)) FILTER (WHERE m.Move_Kind = 'KH') AS h_kh,
                 sum(m.K_Qty1 * m.Unit_Price) FILTER (WHERE m.Move_Kind = 'BRS') AS brs,
                 sum(m.K_Qty1 * m.Unit_Price) FILTER (WHERE m.Move_Kind = 'BRR') AS brr
          FROM dbo.Stock_Move m
          WHERE m.Pool = 'V' AND m.Ord0 <> 0 AND m.Value_Date >= f AND m.Value_Date < t + 1
            AND m.A_Code = ANY (stores) AND (goods IS NULL OR m.K_Code = ANY (goods))
          GROUP BY m.Id_Ghabz) d;
    -- The stock's values in whole rials. Before the start: the day before it, and on the
    -- year's first day its opening rows.
    "_BY_Mojodi" := coalesce((SELECT sum(v.Arzesh) FROM dbo._StockValueAt(stores, goods, f - 1, NULL, false) v), 0);
    IF f <= first THEN
        "_BY_Mojodi" := "_BY_Mojodi" + coalesce((
            SELECT sum(round(m.K_Qty1 * coalesce(m.Unit_Cost, 0), 4)) FROM dbo.Stock_Move m
            WHERE m.Pool = 'V' AND m.Ord0 = 0 AND m.Dir = 1 AND m.Value_Date < f + 1
              AND m.A_Code = ANY (stores) AND (goods IS NULL OR m.K_Code = ANY (goods))), 0);
    END IF;
    "_BY_Mojodi" := dbo.RoundRial("_BY_Mojodi");
    "_EY_Mojodi" := dbo.RoundRial(coalesce((SELECT sum(v.Arzesh) FROM dbo._StockValueAt(stores, goods, t, NULL, false) v), 0));
    "_H_Masraf" := 0;
END $$;

-- The service firm's profit and loss: the income accounts ('D') and the expense accounts
-- ('H') with their turnover within AzDate..TaDate over the final vouchers of the main set,
-- the closing vouchers left out, in the standard voucher's columns: one row per account and
-- side (Type true credit) of a general account carrying Bedeh or Bestan, of a subsidiary
-- Moein, of a detail account Tafzil, down to the level Level (2 general, 3 subsidiary, 4
-- detail). The sets by the company's chart kind (ChartKind, Co_Options.Accountingkind):
-- the five-group chart income "4…" and expenses "5…"; otherwise the accounts of the sales
-- account's group (AutoCode.Acc_FO) not under its parent, and of the purchase account's
-- group (Acc_KH) not under its parent. Read from the month totals (dbo._AccPeriodTotals).
CREATE OR REPLACE FUNCTION dbo.usp_Lap_Services(AzDate timestamp, TaDate timestamp, ChartKind boolean DEFAULT false,
                                                Level integer DEFAULT 4)
RETURNS TABLE (Kind text, Acc_Code text, Acc_Name text, Acc_Level integer, Type boolean, Bedeh numeric, Bestan numeric,
               Moein numeric, Tafzil numeric)
LANGUAGE sql STABLE AS $$
    WITH heads AS (
        SELECT nullif(btrim(c.Acc_FO), '') AS fo, nullif(btrim(c.Acc_KH), '') AS kh FROM dbo.AutoCode c ORDER BY c.R_ID LIMIT 1
    ), sets AS (
        SELECT 'D'::text AS kind, CASE WHEN ChartKind THEN '4' ELSE left(h.fo, 1) END AS digit,
               CASE WHEN ChartKind THEN NULL ELSE (SELECT a.P_Code FROM dbo.Accounting_Code a WHERE a.Acc_Code = h.fo) END AS skip
        FROM (SELECT 1) one LEFT JOIN heads h ON true
        UNION ALL
        SELECT 'H', CASE WHEN ChartKind THEN '5' ELSE left(h.kh, 1) END,
               CASE WHEN ChartKind THEN NULL ELSE (SELECT a.P_Code FROM dbo.Accounting_Code a WHERE a.Acc_Code = h.kh) END
        FROM (SELECT 1) one LEFT JOIN heads h ON true
    ), accs AS MATERIALIZED (
        SELECT s.kind, a.Acc_Code::text AS code, btrim(a.Acc_Name) AS name, a.Acc_Level::integer AS lvl
        FROM sets s JOIN dbo.Accounting_Code a ON left(a.Acc_Code, 1) = s.digit
        WHERE s.digit IS NOT NULL AND a.Acc_Level BETWEEN 2 AND least(coalesce(Level, 4), 4)
          AND (s.skip IS NULL OR s.skip IN ('', '0') OR a.Acc_Code NOT LIKE btrim(s.skip) || '%')
    ), t AS (
        SELECT p.Acc_Code, p.Bedeh, p.Bestan
        FROM dbo._AccPeriodTotals(1, ARRAY(SELECT x.code FROM accs x), AzDate, TaDate, 1, false) p
    )
    SELECT a.kind, a.code, left(a.name, 60), a.lvl, side.credit,
           CASE WHEN a.lvl = 2 AND NOT side.credit THEN side.amount ELSE 0 END,
           CASE WHEN a.lvl = 2 AND side.credit THEN side.amount ELSE 0 END,
           CASE WHEN a.lvl = 3 THEN side.amount ELSE 0 END,
           CASE WHEN a.lvl = 4 THEN side.amount ELSE 0 END
    FROM accs a JOIN t ON t.Acc_Code = a.code
    CROSS JOIN LATERAL (VALUES (false, t.Bedeh), (true, t.Bestan)) side(credit, amount)
    WHERE side.amount <> 0
    ORDER BY a.kind, a.code, side.credit
$$;
