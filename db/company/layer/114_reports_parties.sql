-- Fiscal-year database: the party statement (reports/accounting/URepSoratHesabGuys): its
-- rows, its brought-forward and its closing totals, in the first voucher set.
--
-- A party's accounts are its Guys_Acc rows: RepKind 'ACC' (in any case) keeps those under
-- the debtors' and creditors' headings (AutoCode.Acc_Bedeh, Acc_Bestan), any other kind
-- every account of the party. The closing vouchers ("CloseAcc") are left out of the rows
-- and of every total while WithCloseVoucher is 0, which is what the statement sends. The
-- totals come from the month totals and the lines of the part-months (dbo._AccPeriodTotals),
-- never from a year of lines. BillWithAghsat is accepted for the instalment bills, which
-- this database does not keep yet: it changes nothing.

-- The statement's brought-forward: the party's debit and credit dated strictly before
-- AzDate (the rows begin on that day, so a document of the first day is counted once);
-- 0 and 0 when AzDate is NULL.
CREATE OR REPLACE FUNCTION dbo.GuysBroughtForward(GCode text, RepKind text, AzDate timestamp, WithCloseVoucher integer,
                                                  BillWithAghsat integer,
                                                  OUT S_Bedeh dbo.money4, OUT S_Bestan dbo.money4)
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN AzDate IS NULL THEN 0 ELSE t.Before_Bedeh END::dbo.money4,
           CASE WHEN AzDate IS NULL THEN 0 ELSE t.Before_Bestan END::dbo.money4
    FROM dbo._PartyStatementTotals(GCode, RepKind, AzDate, AzDate, coalesce(WithCloseVoucher, 0) <> 0) t
$$;

-- CalcGuyMandeForBillGuy;1: the party's debit and credit up to the end of the day TaDAte
-- (every voucher; NULL: the whole year).
CREATE OR REPLACE FUNCTION dbo.CalcGuyMandeForBillGuy(GCode text, RepKind text, TaDAte timestamp, WithCloseVoucher integer,
                                                      BillWithAghsat integer,
                                                      OUT S_Bedeh dbo.money4, OUT S_Bestan dbo.money4)
LANGUAGE sql STABLE
AS $$
    SELECT t.Bedeh, t.Bestan
    FROM dbo._PartyStatementTotals(GCode, RepKind, NULL, TaDAte, coalesce(WithCloseVoucher, 0) <> 0) t
$$;

-- rep_bill_Guy: the statement's rows, the lines of the party's accounts from AzDate to
-- TaDate (both days included; NULL: no bound), in statement order (voucher date, voucher
-- number, line), numbered by RowID:
--   SKind        0 every voucher, 1 balanced vouchers only (final ones included), 2 final
--                vouchers only;
--   SearchText   the lines whose description holds the text (the Persian comparison form;
--                empty or NULL: no filter);
--   SearchPrice  the lines whose debit or credit is the amount (0 or NULL: no filter);
--   FieldKind    the document behind the line (its link): 0 any line, 1 purchase, 2 sale,
--                3 purchase return, 4 sale return, 5 purchased services, 6 sold services,
--                7 retail sale, 8 receipt or payment;
--   VerifyKind   '2' every line, '1' the ticked ones, '0' the others.
-- The document numbers come from the line's LinkNumber row, 0 (texts: empty) where none.
-- The rows of both statements (the party's, the shareholder's) are those of one body over
-- the statement's accounts, dbo._StatementRows.
CREATE OR REPLACE FUNCTION dbo._StatementRows(Accounts text[], AzDate timestamp, TaDate timestamp, SKind integer,
                                              SearchText text, SearchPrice numeric, FieldKind integer, VerifyKind text)
RETURNS TABLE (RowID bigint, M_Num integer, S_Date text, Type boolean, Bedeh dbo.money4, Bestan dbo.money4, Note text,
               NuBFO integer, NuBKH integer, NuFO integer, NuKH integer, Nucsc integer, NuMoney integer,
               NuFoS integer, NuKhS integer, NuRavudu integer, RefNu text, RefNote text, RefShDate text,
               SRecID text, RecVerify boolean)
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
DECLARE
    accs   text[] := coalesce(Accounts, '{}');
    f      timestamp := date_trunc('day', AzDate);
    t      timestamp := date_trunc('day', TaDate) + interval '1 day';
    states text[] := CASE coalesce(SKind, 0) WHEN 1 THEN '{F,B}' WHEN 2 THEN '{F}' ELSE '{F,B,N}' END;
    txt    text := nullif(dbo.FarsiFold(btrim(coalesce(SearchText, ''))), '');
    price  numeric := nullif(coalesce(SearchPrice, 0), 0);
    fk     integer := coalesce(FieldKind, 0);
    vk     text := btrim(coalesce(VerifyKind, '2'));
BEGIN
    IF cardinality(accs) = 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
        WITH s AS MATERIALIZED (
            SELECT x.Num, x.Type, x.BEDEH, x.BESTAN, x.NOTE, x.RecVerify, x.ID, x.Act_Code
            FROM dbo.Sanad x
            WHERE x.Acc_Code = ANY (accs)
              AND (txt IS NULL OR strpos(dbo.FarsiFold(coalesce(x.NOTE, '')), txt) > 0)
              AND (price IS NULL OR x.BEDEH = price OR x.BESTAN = price)
              AND CASE vk WHEN '1' THEN x.RecVerify WHEN '0' THEN NOT x.RecVerify ELSE true END
        ), l AS MATERIALIZED (
            SELECT h.M_Num AS mn, h.User_Date AS ud, s.Type AS tp, s.BEDEH AS bd, s.BESTAN AS bs, s.NOTE::text AS nt,
                   s.RecVerify AS rv, s.ID AS id, k.*
            FROM s
            JOIN dbo.HeadS h ON h.A_Num = s.Num
            LEFT JOIN dbo.LinkNumber k ON k.LinkId = s.Act_Code
            WHERE (f IS NULL OR h.User_Date >= f) AND (t IS NULL OR h.User_Date < t)
              AND dbo._VoucherState(h.Fiexd, h.Balance) = ANY (states)
              AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc')
              AND CASE fk WHEN 1 THEN coalesce(k.NuKH, 0) <> 0 WHEN 2 THEN coalesce(k.NuFO, 0) <> 0
                          WHEN 3 THEN coalesce(k.NuBKH, 0) <> 0 WHEN 4 THEN coalesce(k.NuBFO, 0) <> 0
                          WHEN 5 THEN coalesce(k.NuKH_S, 0) <> 0 WHEN 6 THEN coalesce(k.NuFO_S, 0) <> 0
                          WHEN 7 THEN coalesce(k.NuRavudu, 0) <> 0 WHEN 8 THEN coalesce(k.NuMoney, 0) <> 0
                          ELSE true END
        ), days AS MATERIALIZED (
            SELECT d.ud, dbo.pdate(d.ud) AS sd FROM (SELECT DISTINCT l.ud FROM l) d
        )
        SELECT row_number() OVER (ORDER BY l.ud, l.mn, l.id), l.mn, days.sd, l.tp, l.bd, l.bs, coalesce(l.nt, ''),
               coalesce(l.NuBFO, 0), coalesce(l.NuBKH, 0), coalesce(l.NuFO, 0), coalesce(l.NuKH, 0),
               coalesce(l.NuCsc, 0), coalesce(l.NuMoney, 0), coalesce(l.NuFO_S, 0), coalesce(l.NuKH_S, 0),
               coalesce(l.NuRavudu, 0), coalesce(l.RefNu, '')::text, coalesce(l.RefNote, '')::text,
               coalesce(l.RefShDate, '')::text, l.id::text, l.rv
        FROM l JOIN days ON days.ud = l.ud
        ORDER BY l.ud, l.mn, l.id;
END $$;

CREATE OR REPLACE FUNCTION dbo.rep_bill_Guy(GCode text, AzDate timestamp, TaDate timestamp, SKind integer DEFAULT 0,
                                            SearchText text DEFAULT '', SearchPrice numeric DEFAULT 0,
                                            FieldKind integer DEFAULT 0, BillwithAghsat integer DEFAULT 0,
                                            VerifyKind text DEFAULT '2', RepKind text DEFAULT 'Acc')
RETURNS TABLE (RowID bigint, M_Num integer, S_Date text, Type boolean, Bedeh dbo.money4, Bestan dbo.money4, Note text,
               NuBFO integer, NuBKH integer, NuFO integer, NuKH integer, Nucsc integer, NuMoney integer,
               NuFoS integer, NuKhS integer, NuRavudu integer, RefNu text, RefNote text, RefShDate text,
               SRecID text, RecVerify boolean)
LANGUAGE sql STABLE
AS $$
    SELECT * FROM dbo._StatementRows(dbo._PartyStatementAccounts(GCode, RepKind), AzDate, TaDate, SKind, SearchText,
                                     SearchPrice, FieldKind, VerifyKind)
$$;

-- The shareholder's accounts the statement reads: its Sahamdaran_Acc accounts under the
-- debtors' and creditors' headings (AutoCode.Acc_Bedeh, Acc_Bestan), by code.
CREATE OR REPLACE FUNCTION dbo._ShareholderStatementAccounts(SH_Code text)
RETURNS text[]
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(array_agg(a.Acc_Code::text ORDER BY a.Acc_Code), '{}')
    FROM dbo.Sahamdaran_Acc a
    WHERE a.Sh_Code = btrim(coalesce(_ShareholderStatementAccounts.SH_Code, ''))
      AND a.P_Code IN (SELECT btrim(c.Acc_Bedeh) FROM dbo.AutoCode c WHERE c.Acc_Bedeh IS NOT NULL
                       UNION ALL
                       SELECT btrim(c.Acc_Bestan) FROM dbo.AutoCode c WHERE c.Acc_Bestan IS NOT NULL)
$$;

-- rep_Bill_Sahamdar: the shareholder statement's rows, the lines of the accounts its totals
-- read (dbo._ShareholderStatementAccounts; dbo.SahamdarTotals) from AzDate to TaDate (both
-- days included), the closing vouchers left out, by mode (S_Kind 0 every voucher, 1
-- balanced, 2 final), description (S_Text, the Persian comparison form; NULL or empty: no
-- filter) and amount (S_Price; 0 or NULL: no filter), in (voucher date, voucher number,
-- line) order with the document numbers of the line's LinkNumber row (0 where none). So
-- the running balance from the brought-forward ends on the closing totals.
CREATE OR REPLACE FUNCTION dbo.rep_Bill_Sahamdar(SH_Code text, AzDate timestamp, TaDate timestamp, S_Kind integer DEFAULT 0,
                                                 S_Text text DEFAULT NULL, S_Price numeric DEFAULT NULL)
RETURNS TABLE (RowID bigint, M_Num integer, S_Date text, Type boolean, Bedeh dbo.money4, Bestan dbo.money4, Note text,
               NuBFO integer, NuBKH integer, NuFO integer, NuKH integer, Nucsc integer, NuMoney integer,
               NuFoS integer, NuKhS integer, NuRavudu integer, RefNu text, RefNote text, RefShDate text,
               SRecID text, RecVerify boolean)
LANGUAGE sql STABLE
AS $$
    SELECT * FROM dbo._StatementRows(dbo._ShareholderStatementAccounts(SH_Code), AzDate, TaDate, S_Kind, S_Text, S_Price,
                                     0, '2')
$$;

-- RepBillGuys3: the detailed statement's rows (reports/accounting/UBillGuy_Detail), one per
-- line of the party's accounts under the debtors' and creditors' headings from AzDate to
-- TaDate (both days included), the closing vouchers left out: the same accounts and lines
-- as dbo.GuysBroughtForward and dbo.CalcGuyMandeForBillGuy with 'ACC', so the running
-- balance ends on the totals. In (voucher date, voucher number, line) order; the first line
-- of an invoice is followed by the invoice's goods lines (goods name as the company shows
-- it, quantity, unit price, discount, the invoice's due date), which carry no debit or
-- credit. ArticleKind and ArticleNu are the document behind the line (its LinkNumber row),
-- "سند" and the voucher number for a line without one.
CREATE OR REPLACE FUNCTION dbo.RepBillGuys3(G_Code text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (RowID integer, ArticleDate text, ArticleKind text, NuSanad integer, ArticleNu integer, ArticleName text,
               ArticleDesc text, SarResid text, Qty double precision, KPrice dbo.money4, KTakhfif dbo.money4,
               LinkID integer, RefNu text, RefNote text, RefDate text, Bedeh dbo.money4, Bestan dbo.money4)
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
DECLARE
    accs      text[] := dbo._PartyStatementAccounts(RepBillGuys3.G_Code, 'ACC');
    f         timestamp := date_trunc('day', AzDate);
    t         timestamp := date_trunc('day', TaDate) + interval '1 day';
    name_show text := dbo.WhichKalaName();
BEGIN
    IF cardinality(accs) = 0 OR f IS NULL OR t IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
        WITH s AS MATERIALIZED (
            SELECT x.Num, x.BEDEH, x.BESTAN, x.NOTE, x.ID, x.Act_Code
            FROM dbo.Sanad x
            WHERE x.Acc_Code = ANY (accs)
        ), l AS MATERIALIZED (
            SELECT h.M_Num AS mn, h.User_Date AS ud, s.BEDEH AS bd, s.BESTAN AS bs, coalesce(s.NOTE, '')::text AS nt,
                   s.ID AS id, s.Act_Code AS link, k.NuFO, k.NuKH, k.NuBFO, k.NuBKH, k.NuFO_S, k.NuKH_S, k.NuRavudu,
                   k.NuMoney, k.NuCsc, k.RefNu, k.RefNote, k.RefShDate,
                   row_number() OVER (PARTITION BY s.Act_Code ORDER BY h.User_Date, h.M_Num, s.ID) AS nth
            FROM s
            JOIN dbo.HeadS h ON h.A_Num = s.Num
            LEFT JOIN dbo.LinkNumber k ON k.LinkId = s.Act_Code
            WHERE h.User_Date >= f AND h.User_Date < t
              AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc')
        ), d AS MATERIALIZED (
            SELECT l.*, dbo.pdate(l.ud)::text AS sd,
                   CASE WHEN l.NuFO IS NOT NULL THEN 'فاکتور فروش'
                        WHEN l.NuKH IS NOT NULL THEN 'فاکتور خريد'
                        WHEN l.NuBFO IS NOT NULL THEN 'برگشت از فروش'
                        WHEN l.NuBKH IS NOT NULL THEN 'برگشت از خريد'
                        WHEN l.NuFO_S IS NOT NULL THEN 'فروش خدمات'
                        WHEN l.NuKH_S IS NOT NULL THEN 'خريد خدمات'
                        WHEN l.NuRavudu IS NOT NULL THEN 'فاکتور فروش خرده'
                        WHEN l.NuMoney IS NOT NULL THEN 'دريافت / پرداخت'
                        WHEN l.NuCsc IS NOT NULL THEN 'چک'
                        ELSE 'سند' END AS kind,
                   coalesce(l.NuFO, l.NuKH, l.NuBFO, l.NuBKH, l.NuFO_S, l.NuKH_S, l.NuRavudu, l.NuMoney, l.NuCsc,
                            l.mn) AS nu
            FROM l
        ), g AS MATERIALIZED (
            -- the goods lines of the invoices, after the invoice's first line in the period
            SELECT d.ud, d.mn, d.id, q.RowID AS sub, d.sd, d.kind, d.nu, d.link, q.K_Code, q.K_Qty1, q.Price,
                   q.Price_Takhfif, q.Usance
            FROM d
            CROSS JOIN LATERAL (
                SELECT x.RowID, x.K_Code, x.K_Qty1, x.Price_FO AS Price, x.Price_Takhfif, hh.Usance
                FROM dbo.H_FO hh JOIN dbo.D_FO x ON x.Id_FO = hh.Id_FO WHERE hh.NuFO = d.NuFO
                UNION ALL
                SELECT x.RowID, x.K_Code, x.K_Qty1, x.Price_KH, x.Price_Takhfif, hh.Usance
                FROM dbo.H_KH hh JOIN dbo.D_KH x ON x.Id_KH = hh.Id_KH WHERE hh.NuKH = d.NuKH
                UNION ALL
                SELECT x.RowID, x.K_Code, x.K_Qty1, x.Price_BFO, x.Price_Takhfif, hh.Usance
                FROM dbo.H_BFO hh JOIN dbo.D_BFO x ON x.Id_BFO = hh.Id_BFO WHERE hh.NuBFO = d.NuBFO
                UNION ALL
                SELECT x.RowID, x.K_Code, x.K_Qty1, x.Price_BKH, x.Price_Takhfif, hh.Usance
                FROM dbo.H_BKH hh JOIN dbo.D_BKH x ON x.Id_BKH = hh.Id_BKH WHERE hh.NuBKH = d.NuBKH
            ) q
            WHERE d.nth = 1 AND coalesce(d.NuFO, d.NuKH, d.NuBFO, d.NuBKH) IS NOT NULL
        ), r AS (
            SELECT d.ud, d.mn, d.id, 0::bigint AS sub, d.sd, d.kind, d.mn AS sanad, d.nu, d.nt AS aname, d.nt AS adesc,
                   ''::text AS due, 0::double precision AS qty, 0::dbo.money4 AS price, 0::dbo.money4 AS disc, d.link,
                   coalesce(d.RefNu, '')::text AS rn, coalesce(d.RefNote, '')::text AS rnote,
                   coalesce(d.RefShDate, '')::text AS rdate, d.bd, d.bs
            FROM d
            UNION ALL
            SELECT g.ud, g.mn, g.id, g.sub, g.sd, g.kind, g.mn, g.nu,
                   coalesce(CASE name_show WHEN 'FN' THEN dbo.KalaFullName(g.K_Code) ELSE kk.K_Name1 END, g.K_Code)::text,
                   ''::text, coalesce(g.Usance, '')::text, g.K_Qty1::double precision, g.Price, g.Price_Takhfif, g.link,
                   ''::text, ''::text, ''::text, 0::dbo.money4, 0::dbo.money4
            FROM g LEFT JOIN dbo.KalaId kk ON kk.K_Code = g.K_Code
        )
        SELECT (row_number() OVER (ORDER BY r.ud, r.mn, r.id, r.sub))::integer, r.sd, r.kind, r.sanad, r.nu, r.aname,
               r.adesc, r.due, r.qty, r.price, r.disc, r.link::integer, r.rn, r.rnote, r.rdate, r.bd, r.bs
        FROM r
        ORDER BY r.ud, r.mn, r.id, r.sub;
END $$;

-- The party account reports (a later screen): a party's accounts (every Guys_Acc row) in
-- the first set from AzDate to TaDate (both days included), the closing vouchers left out
-- as in the party statements.
-- RepGuyTafzilLines: the lines, read by the account index, in (voucher date, voucher
-- number, line) order, or by account code first (ByAccount, the grouped report's detail);
-- note ends in CHAR(254); P_Code and Acc_Name the parent account and its trimmed name.
CREATE OR REPLACE FUNCTION dbo.RepGuyTafzilLines(GCode text, AzDate timestamp, TaDate timestamp,
                                                 ByAccount boolean DEFAULT false)
RETURNS TABLE (ID bigint, M_Num integer, Type boolean, S_Date text, Acc_Code text, note text, BEDEH dbo.money4,
               BESTAN dbo.money4, P_Code text, Acc_Name text)
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
DECLARE
    accs text[] := dbo._PartyStatementAccounts(GCode, 'ALL');
    f    timestamp := date_trunc('day', AzDate);
    t    timestamp := date_trunc('day', TaDate) + interval '1 day';
BEGIN
    IF cardinality(accs) = 0 OR f IS NULL OR t IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
        WITH l AS MATERIALIZED (
            SELECT x.ID AS id, h.M_Num AS mn, x.Type AS tp, h.User_Date AS ud, x.Acc_Code::text AS acc,
                   coalesce(x.NOTE, '')::text || chr(8207) AS nt, x.BEDEH AS bd, x.BESTAN AS bs
            FROM dbo.Sanad x
            JOIN dbo.HeadS h ON h.A_Num = x.Num
            WHERE x.Acc_Code = ANY (accs) AND h.User_Date >= f AND h.User_Date < t
              AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc')
        ), p AS MATERIALIZED (
            SELECT a.Acc_Code::text AS acc, a.P_Code::text AS pc, btrim(c.Acc_Name)::text AS pn
            FROM dbo.Guys_Acc a LEFT JOIN dbo.Accounting_Code c ON c.Acc_Code = a.P_Code
            WHERE a.G_Code = btrim(GCode)
        ), days AS MATERIALIZED (
            SELECT d.ud, dbo.pdate(d.ud)::text AS sd FROM (SELECT DISTINCT l.ud FROM l) d
        )
        SELECT l.id, l.mn, l.tp, days.sd, l.acc, l.nt, l.bd, l.bs, p.pc, p.pn
        FROM l JOIN days ON days.ud = l.ud LEFT JOIN p ON p.acc = l.acc
        ORDER BY CASE WHEN ByAccount THEN l.acc END, l.ud, l.mn, l.id;
END $$;

-- RepGuyTafzilSums: per account of the party its debit and credit of the period from the
-- month totals (dbo._AccPeriodTotals) and Mande by the account's nature (Status 0 debit -
-- credit, 1 credit - debit, 2 the absolute difference), by parent and account code.
CREATE OR REPLACE FUNCTION dbo.RepGuyTafzilSums(GCode text, AzDate timestamp, TaDate timestamp)
RETURNS TABLE (P_Code text, Acc_Code text, S_Bedeh dbo.money4, S_Bestan dbo.money4, Acc_Name text, Mande dbo.money4)
LANGUAGE plpgsql STABLE
SET jit = off
AS $$ #variable_conflict use_variable
DECLARE
    accs text[] := dbo._PartyStatementAccounts(GCode, 'ALL');
BEGIN
    IF cardinality(accs) = 0 OR AzDate IS NULL OR TaDate IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
        SELECT a.P_Code::text, a.Acc_Code::text, s.Bedeh::dbo.money4, s.Bestan::dbo.money4, btrim(pc.Acc_Name)::text,
               (CASE btrim(coalesce(c.Status, '0')) WHEN '1' THEN s.Bestan - s.Bedeh WHEN '2' THEN abs(s.Bedeh - s.Bestan)
                                                      ELSE s.Bedeh - s.Bestan END)::dbo.money4
        FROM dbo.Guys_Acc a
        JOIN (SELECT t.Acc_Code, sum(t.Bedeh) AS Bedeh, sum(t.Bestan) AS Bestan
              FROM dbo._AccPeriodTotals(1, accs, AzDate, TaDate, 0, false) t
              WHERE t.Acc_Code = ANY (accs) GROUP BY t.Acc_Code) s ON s.Acc_Code = a.Acc_Code
        LEFT JOIN dbo.Accounting_Code c ON c.Acc_Code = a.Acc_Code
        LEFT JOIN dbo.Accounting_Code pc ON pc.Acc_Code = a.P_Code
        WHERE a.G_Code = btrim(GCode) AND (s.Bedeh <> 0 OR s.Bestan <> 0)
        ORDER BY a.P_Code, a.Acc_Code;
END $$;

-- The statement's party chooser: the active parties the session user may see (his
-- Vi_Guys, read here), by kind (0 buyers: buyers and colleagues; 1 sellers: sellers and
-- colleagues; 2 all; 3 colleagues), buyer kind ('M' wholesale, 'S' retail; NULL or empty:
-- any) and advertising group (NULL or 0: any), by name. GyuKind is the kind's caption.
CREATE OR REPLACE FUNCTION dbo.BillGuyList(GKind integer, BuyerKind text DEFAULT NULL, GroupId integer DEFAULT NULL)
RETURNS TABLE (Guy_Code text, G_Kind integer, GyuKind text, G_Name text, Addr text, Tel text, Note text, Mobile text,
               G_Credit dbo.money4, GurantName text, GurantTel text, GurantMobile text, GurantAddr text, GurantDesc text,
               Print_Title text, G_RFIDCode text)
LANGUAGE sql STABLE
AS $$
    SELECT g.Guy_Code::text, g.G_Kind::integer,
           CASE g.G_Kind WHEN 0 THEN 'خريدار' WHEN 1 THEN 'فروشنده' WHEN 2 THEN 'خريدار / فروشنده' WHEN 3 THEN 'همکار'
                         ELSE '' END,
           g.G_Name::text, g.Addr::text, g.Tel::text, g.Note::text, g.mobile::text, g.G_Credit, g.GurantName::text,
           g.GurantTel::text, g.GurantMobile::text, g.GurantAddr::text, g.GurantDesc::text, g.Print_Title::text,
           g.G_RFIDCode::text
    FROM dbo.Guys g
    WHERE g.G_Active
      AND CASE coalesce(GKind, 2) WHEN 0 THEN g.G_Kind IN (0, 2) WHEN 1 THEN g.G_Kind IN (1, 2) WHEN 3 THEN g.G_Kind = 2
                                  ELSE g.G_Kind IN (0, 1, 2) END
      AND (nullif(btrim(coalesce(BillGuyList.BuyerKind, '')), '') IS NULL OR g.BuyerKind = btrim(BillGuyList.BuyerKind))
      AND (coalesce(GroupId, 0) = 0
           OR EXISTS (SELECT 1 FROM dbo.Guy_Group_Member m WHERE m.Guy_Code = g.Guy_Code AND m.GG_ID = GroupId))
      AND dbo.IsVisible((SELECT dbo.UserGuyList(coalesce(dbo.QX_SessionUserCode(), 'ALL'))), g.Guy_Code)
    ORDER BY g.G_Name
$$;

-- The commitments (FutureCommiment), written only here. Dates are Solar texts; a code or a
-- type left empty is NULL, an empty description an empty text.

-- new_FutureCommiment;1: a new commitment, not done; its FC_RowID. PreID (the commitment
-- it follows) is accepted as the callers send it; the table keeps no such link.
CREATE OR REPLACE FUNCTION dbo.new_FutureCommiment(FC_RagDate text, FC_GCode text, FC_GName text, CommimentKind text,
                                                   CommimentType_DefValue integer, CommimentDesc text, CommimentDate text,
                                                   CommimentPrice dbo.money4, PreID integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    id integer;
BEGIN
    PERFORM dbo.RequireRight('500302');
    INSERT INTO dbo.FutureCommiment (FC_RagDate, FC_GCode, FC_GName, CommimentKind, CommimentType_DefValue, CommimentDesc,
                                     CommimentDate, CommimentPrice, DoState)
    VALUES (btrim(FC_RagDate), nullif(btrim(coalesce(FC_GCode, '')), ''), btrim(FC_GName),
            CASE WHEN upper(btrim(CommimentKind)) = 'TO' THEN 'TO' ELSE 'TU' END, CommimentType_DefValue,
            coalesce(CommimentDesc, ''), btrim(CommimentDate), coalesce(CommimentPrice, 0), 'N')
    RETURNING FC_RowID INTO id;
    RETURN id;
END $$;

-- Edit_FutureCommiment;1: the commitment's values anew; 1, or 0 when there is no such row.
CREATE OR REPLACE FUNCTION dbo.Edit_FutureCommiment(FC_RowID integer, FC_RagDate text, FC_GCode text, FC_GName text,
                                                    CommimentKind text, CommimentType_DefValue integer, CommimentDesc text,
                                                    CommimentDate text, CommimentPrice dbo.money4)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('500303');
    UPDATE dbo.FutureCommiment f
    SET FC_RagDate = btrim(FC_RagDate), FC_GCode = nullif(btrim(coalesce(FC_GCode, '')), ''), FC_GName = btrim(FC_GName),
        CommimentKind = CASE WHEN upper(btrim(CommimentKind)) = 'TO' THEN 'TO' ELSE 'TU' END,
        CommimentType_DefValue = CommimentType_DefValue, CommimentDesc = coalesce(CommimentDesc, ''),
        CommimentDate = btrim(CommimentDate), CommimentPrice = coalesce(CommimentPrice, 0)
    WHERE f.FC_RowID = FC_RowID;
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;

-- Del_FutureCommiment;1: deletes a commitment not done yet: 1; -1 a done commitment, which
-- stays; 0 no such row.
CREATE OR REPLACE FUNCTION dbo.Del_FutureCommiment(FC_RowID integer)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    st text;
BEGIN
    PERFORM dbo.RequireRight('500304');
    SELECT f.DoState INTO st FROM dbo.FutureCommiment f WHERE f.FC_RowID = FC_RowID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF st <> 'N' THEN
        RETURN -1;
    END IF;
    DELETE FROM dbo.FutureCommiment f WHERE f.FC_RowID = FC_RowID;
    RETURN 1;
END $$;

-- The commitments of a party registered from FromDate to ToDate (Solar texts, both days
-- included), with the party's name, the type's and the direction's and state's captions.
CREATE OR REPLACE FUNCTION dbo.GuyFutureCommiments(GCode text, FromDate text, ToDate text)
RETURNS TABLE (FC_RowID integer, FC_RagDate text, FC_GCode text, FC_GName text, CommimentKind text,
               CommimentType_DefValue integer, CommimentDate text, CommimentPrice dbo.money4, CommimentDesc text,
               DoState text, DoDate text, DoDesc text, G_Name text, Note text, CKind text, State text)
LANGUAGE sql STABLE
AS $$
    SELECT f.FC_RowID, f.FC_RagDate::text, f.FC_GCode::text, f.FC_GName::text, f.CommimentKind::text,
           f.CommimentType_DefValue, f.CommimentDate::text, f.CommimentPrice, f.CommimentDesc, f.DoState::text,
           f.DoDate::text, f.DoDesc, g.G_Name::text, d.Note::text,
           CASE f.CommimentKind WHEN 'TU' THEN ' نسبت به ما' WHEN 'TO' THEN ' نسبت به ديگران' END,
           CASE f.DoState WHEN 'N' THEN 'انجام نشده' WHEN 'D' THEN 'انجام شده' END
    FROM dbo.FutureCommiment f
    LEFT JOIN dbo.Guys g ON g.Guy_Code = f.FC_GCode
    LEFT JOIN dbo.Defined_Value d ON d.ID = f.CommimentType_DefValue
    WHERE f.FC_GCode = btrim(GCode) AND f.FC_RagDate >= btrim(FromDate) AND f.FC_RagDate <= btrim(ToDate)
    ORDER BY f.FC_RagDate, f.FC_RowID
$$;

-- ---- The balance lists: debtors and creditors, personnel -------------------------------

-- The whole year's debit and credit of each of the accounts (detail accounts) in the first
-- voucher set, every voucher state, the closing vouchers left out: the kept turnover
-- (Accounting_Code.Bedeh/Bestan) less the closing vouchers' own part, read from their lines
-- by the vouchers' index (the same figures as the 'C' rows of their months' totals: a few
-- vouchers, never the year's lines). While the light form of the totals triggers is on, the
-- turnover is stale: the month totals' reader sums the lines instead. Accounts without a
-- turnover give no row. A party's balance here is the one its statement ends on over the
-- year.
CREATE OR REPLACE FUNCTION dbo._AccYearBalances(Accounts text[])
RETURNS TABLE (Acc_Code text, Bedeh numeric, Bestan numeric)
LANGUAGE plpgsql STABLE
SET jit = off
SET plan_cache_mode = force_custom_plan
AS $$ #variable_conflict use_variable
BEGIN
    IF coalesce(cardinality(Accounts), 0) = 0 THEN
        RETURN;
    END IF;
    IF dbo._LightVoucherTriggers() THEN
        RETURN QUERY
            SELECT p.Acc_Code, p.Bedeh, p.Bestan
            FROM dbo._AccPeriodTotals(1, Accounts, NULL, NULL, 0, false) p
            WHERE p.Acc_Code = ANY (Accounts);
        RETURN;
    END IF;
    -- The accounts joined as a set, not as a list the plan weighs code by code (a custom
    -- plan of `= ANY` over 10,000 codes cost twice the read).
    RETURN QUERY
        WITH a AS MATERIALIZED (
            SELECT DISTINCT x AS code FROM unnest(Accounts) x
        ), c AS MATERIALIZED (
            SELECT s.Acc_Code::text AS code, sum(s.BEDEH) AS d, sum(s.BESTAN) AS k
            FROM dbo.Special_Voucher v
            JOIN dbo.Sanad s ON s.Num = v.A_Num
            WHERE v.S_Type = 'CloseAcc' AND s.Acc_Code IN (SELECT a.code FROM a)
            GROUP BY s.Acc_Code
        )
        SELECT t.Acc_Code::text, t.Bedeh - coalesce(c.d, 0), t.Bestan - coalesce(c.k, 0)
        FROM a JOIN dbo.Accounting_Code t ON t.Acc_Code = a.code
        LEFT JOIN c ON c.code = t.Acc_Code
        WHERE t.Bedeh <> 0 OR t.Bestan <> 0;
END $$;

-- Every party's year balance over its accounts of the kind (as dbo._PartyStatementAccounts
-- picks them: 'ACC' those under the debtors' and creditors' headings, any other kind all of
-- them), through dbo._AccYearBalances; parties without a turnover give no row.
CREATE OR REPLACE FUNCTION dbo._PartyYearBalances(RepKind text)
RETURNS TABLE (Guy_Code text, Bedeh numeric, Bestan numeric)
LANGUAGE sql STABLE
AS $$
    WITH heads AS (
        SELECT btrim(c.Acc_Bedeh) AS h FROM dbo.AutoCode c WHERE c.Acc_Bedeh IS NOT NULL
        UNION ALL
        SELECT btrim(c.Acc_Bestan) FROM dbo.AutoCode c WHERE c.Acc_Bestan IS NOT NULL
    ), a AS MATERIALIZED (
        SELECT g.G_Code::text AS gc, g.Acc_Code::text AS code
        FROM dbo.Guys_Acc g
        WHERE upper(btrim(coalesce(RepKind, ''))) <> 'ACC' OR g.P_Code IN (SELECT h FROM heads)
    )
    SELECT a.gc, sum(b.Bedeh), sum(b.Bestan)
    FROM dbo._AccYearBalances(ARRAY(SELECT a.code FROM a)) b
    JOIN a ON a.code = b.Acc_Code
    GROUP BY a.gc
$$;

-- usp_List_Hesab: the debtors' (List_Kind 0: a debit balance) or the creditors' (1: a credit
-- balance) list of the parties the session user may see (his Vi_Guys, read here), over the
-- party's accounts of RepKind ('ACC' its debtors' and creditors' accounts, 'All' every
-- account), the year's balance the party's statement ends on (dbo._PartyYearBalances: the
-- closing vouchers left out), mandeh unsigned, in code order. BillWithAghsat (the
-- instalment bills) is accepted and changes nothing: this database keeps no instalments
-- yet. Any other List_Kind gives no rows.
CREATE OR REPLACE FUNCTION dbo.usp_List_Hesab(List_Kind integer, RepKind text DEFAULT 'ACC',
                                              BillWithAghsat integer DEFAULT 0)
RETURNS TABLE (G_Code text, G_Name text, Tel text, mobile text, Addr text, mandeh dbo.money4, NOTE text)
LANGUAGE sql STABLE
AS $$
    WITH v AS MATERIALIZED (
        SELECT dbo.UserGuyList(coalesce(dbo.QX_SessionUserCode(), 'ALL')) AS list
    )
    SELECT g.Guy_Code::text, g.G_Name::text, g.Tel::text, g.mobile::text, g.Addr::text,
           abs(t.Bedeh - t.Bestan)::dbo.money4, g.Note::text
    FROM dbo._PartyYearBalances(RepKind) t
    JOIN dbo.Guys g ON g.Guy_Code = t.Guy_Code
    CROSS JOIN v
    WHERE CASE List_Kind WHEN 0 THEN t.Bedeh > t.Bestan WHEN 1 THEN t.Bedeh < t.Bestan ELSE false END
      AND dbo.IsVisible(v.list, g.Guy_Code)
    ORDER BY g.Guy_Code
$$;

-- Set_Guy_Note: the party's note (the debtors' and creditors' lists let every user of the
-- list change it: either list's right); an empty text clears it. 1, or 0 when there is no
-- such party.
CREATE OR REPLACE FUNCTION dbo.Set_Guy_Note(G_Code text, Note text)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['301301', '301302']);
    UPDATE dbo.Guys g SET Note = nullif(btrim(coalesce(Note, '')), '')
    WHERE g.Guy_Code = btrim(coalesce(G_Code, ''));
    RETURN CASE WHEN FOUND THEN 1 ELSE 0 END;
END $$;

-- usp_List_Personell: the personnel with the year's balance of their Personnel_Acc accounts
-- (dbo._AccYearBalances, as the parties' lists read theirs): Kind 0 the debtors, 1 the
-- creditors, 2 every member of staff (those without a turnover at 0). mandeh unsigned, tash
-- its nature ('بد', 'بس', '-'), in code order.
CREATE OR REPLACE FUNCTION dbo.usp_List_Personell(Kind integer)
RETURNS TABLE (P_Code text, P_Name text, P_FName text, P_Tel text, mandeh dbo.money4, tash text)
LANGUAGE sql STABLE
AS $$
    WITH a AS MATERIALIZED (
        SELECT x.Personnel_Code::text AS pc, x.Acc_Code::text AS code FROM dbo.Personnel_Acc x
    ), b AS (
        SELECT a.pc, sum(y.Bedeh) - sum(y.Bestan) AS d
        FROM dbo._AccYearBalances(ARRAY(SELECT a.code FROM a)) y JOIN a ON a.code = y.Acc_Code
        GROUP BY a.pc
    )
    SELECT p.P_Code::text, p.P_Name::text, p.P_FName::text, p.P_Tel::text, abs(coalesce(b.d, 0))::dbo.money4,
           CASE WHEN b.d > 0 THEN 'بد' WHEN b.d < 0 THEN 'بس' ELSE '-' END
    FROM dbo.Personnel p
    LEFT JOIN b ON b.pc = p.P_Code
    WHERE CASE Kind WHEN 0 THEN b.d > 0 WHEN 1 THEN b.d < 0 ELSE true END
    ORDER BY p.P_Code
$$;

-- ---- The shareholder statement (reports/accounting/URepSoratHesabSahamdar) -------------

-- SahamdarTotals: the statement's four sums in one call, from the month totals
-- (dbo._AccPeriodTotals), every voucher state, the closing vouchers left out: the debit and
-- credit brought forward (dated strictly before AzDate; 0 when AzDate is NULL) and the
-- closing totals (dated on or before TaDate, from the year's start; NULL: the whole year).
CREATE OR REPLACE FUNCTION dbo.SahamdarTotals(SH_Code text, AzDate timestamp, TaDate timestamp,
                                              OUT Before_Bedeh dbo.money4, OUT Before_Bestan dbo.money4,
                                              OUT Bedeh dbo.money4, OUT Bestan dbo.money4)
LANGUAGE plpgsql STABLE
AS $$ #variable_conflict use_variable
DECLARE
    accs text[] := dbo._ShareholderStatementAccounts(SH_Code);
BEGIN
    Before_Bedeh := 0; Before_Bestan := 0; Bedeh := 0; Bestan := 0;
    IF cardinality(accs) = 0 THEN
        RETURN;
    END IF;
    IF AzDate IS NOT NULL THEN
        SELECT coalesce(sum(p.Bedeh), 0), coalesce(sum(p.Bestan), 0) INTO Before_Bedeh, Before_Bestan
        FROM dbo._AccPeriodTotals(1, accs, NULL, date_trunc('day', AzDate) - interval '1 day', 0, false) p
        WHERE p.Acc_Code = ANY (accs);
    END IF;
    SELECT coalesce(sum(p.Bedeh), 0), coalesce(sum(p.Bestan), 0) INTO Bedeh, Bestan
    FROM dbo._AccPeriodTotals(1, accs, NULL, TaDate, 0, false) p
    WHERE p.Acc_Code = ANY (accs);
END $$;

-- AccBedBesNotInGuysACc: the detail accounts under the debtors' and creditors' headings
-- (AutoCode.Acc_Bedeh, Acc_Bestan) that no party holds (Guys_Acc), with their kept turnover
-- (Accounting_Code.Bedeh/Bestan: the whole year of the first set, every voucher); each
-- argument 1 also leaves out the accounts a member of staff (WithPerAcc, Personnel_Acc), a
-- shareholder (WithSahAcc, Sahamdaran_Acc) or a marketer (WithVisAcc, Visitor_Acc) holds, so
-- that with all three only the accounts nobody holds remain. By code.
CREATE OR REPLACE FUNCTION dbo.AccBedBesNotInGuysACc(WithPerAcc integer DEFAULT 0, WithSahAcc integer DEFAULT 0,
                                                     WithVisAcc integer DEFAULT 0)
RETURNS TABLE (Acc_Code text, Acc_Name text, Bedeh dbo.money4, Bestan dbo.money4)
LANGUAGE sql STABLE
AS $$
    SELECT a.Acc_Code::text, btrim(a.Acc_Name)::text, a.Bedeh::dbo.money4, a.Bestan::dbo.money4
    FROM dbo.Accounting_Code a
    WHERE a.P_Code IN (SELECT btrim(c.Acc_Bedeh) FROM dbo.AutoCode c WHERE c.Acc_Bedeh IS NOT NULL
                       UNION ALL
                       SELECT btrim(c.Acc_Bestan) FROM dbo.AutoCode c WHERE c.Acc_Bestan IS NOT NULL)
      AND NOT EXISTS (SELECT 1 FROM dbo.Guys_Acc g WHERE g.Acc_Code = a.Acc_Code)
      AND (coalesce(WithPerAcc, 0) = 0 OR NOT EXISTS (SELECT 1 FROM dbo.Personnel_Acc p WHERE p.Acc_Code = a.Acc_Code))
      AND (coalesce(WithSahAcc, 0) = 0 OR NOT EXISTS (SELECT 1 FROM dbo.Sahamdaran_Acc s WHERE s.Acc_Code = a.Acc_Code))
      AND (coalesce(WithVisAcc, 0) = 0 OR NOT EXISTS (SELECT 1 FROM dbo.Visitor_Acc v WHERE v.Acc_Code = a.Acc_Code))
    ORDER BY a.Acc_Code
$$;

-- GuyMandeh_AllCode: the parties' debit and credit totals over every account they hold
-- (Guys_Acc), the whole year of the first set, every voucher state, the closing vouchers
-- left out (dbo._AccYearBalances: what the parties' statements end on and the debtors' and
-- creditors' lists read). Kind 'S' one row per party (the account columns NULL); any other
-- kind ('D') one row per account of the party with its name and its parent's name, those
-- without a turnover at 0. GCode one party; NULL (DEFAULT) every party. By party and
-- account code.
CREATE OR REPLACE FUNCTION dbo.GuyMandeh_AllCode(Kind text, GCode text DEFAULT NULL)
RETURNS TABLE (Guy_Code text, Acc_Code text, Acc_Name text, P_Name text, SumBedeh dbo.money4, SumBestan dbo.money4)
LANGUAGE sql STABLE
AS $$
    WITH a AS MATERIALIZED (
        SELECT x.G_Code::text AS gc, x.Acc_Code::text AS code, x.P_Code::text AS pc
        FROM dbo.Guys_Acc x
        WHERE GuyMandeh_AllCode.GCode IS NULL OR x.G_Code = btrim(GuyMandeh_AllCode.GCode)
    ), b AS MATERIALIZED (
        SELECT y.Acc_Code AS code, y.Bedeh AS d, y.Bestan AS c
        FROM dbo._AccYearBalances(ARRAY(SELECT a.code FROM a)) y
    ), d AS (
        SELECT a.gc, a.code, btrim(n.Acc_Name)::text AS an, btrim(p.Acc_Name)::text AS pn, coalesce(b.d, 0) AS d,
               coalesce(b.c, 0) AS c
        FROM a
        LEFT JOIN b ON b.code = a.code
        LEFT JOIN dbo.Accounting_Code n ON n.Acc_Code = a.code
        LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = a.pc
    )
    SELECT d.gc, d.code, d.an, d.pn, d.d::dbo.money4, d.c::dbo.money4
    FROM d
    WHERE upper(btrim(coalesce(GuyMandeh_AllCode.Kind, 'D'))) <> 'S'
    UNION ALL
    SELECT d.gc, NULL, NULL, NULL, sum(d.d)::dbo.money4, sum(d.c)::dbo.money4
    FROM d
    WHERE upper(btrim(coalesce(GuyMandeh_AllCode.Kind, 'D'))) = 'S'
    GROUP BY d.gc
    ORDER BY 1, 2
$$;
