-- Fiscal-year database: money handed to a cashier during a shift ("P") or taken from his
-- drawer ("D") by hand (CashierPeymant). Each movement is posted at once: a direct
-- operation of kind "PV" (DirectInSanad, numbered in its kind) and a CASHIER link, "P" Dr
-- the cashier's account under AutoCode.Acc_Cashier / Cr the cash account AccCodeTaraf, "D"
-- the reverse.

-- Whether Acc may be the other side of a movement for the session's user: a postable
-- account right under the cash-box heading (AutoCode.Acc_Sandogh) that his account
-- visibility lets through.
CREATE OR REPLACE FUNCTION dbo._CashierPaymentAccount(Acc text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT a.P_Code = btrim(c.Acc_Sandogh) FROM dbo.Accounting_Code a, dbo.AutoCode c
                     WHERE a.Acc_Code = btrim(Acc) AND c.R_ID = 1), false)
       AND dbo._IsPostable(btrim(Acc))
       AND dbo.IsVisible((SELECT dbo.UserAccList(coalesce(dbo.QX_SessionUserCode(), 'ALL'))), btrim(Acc))
$$;

-- The lock a station's closing in a shift is decided under: a movement and the closing of
-- the same shift, station and cashier (Close_Cash) take it, so a movement never lands
-- after the closing it should have been in.
CREATE OR REPLACE FUNCTION dbo._LockPosClosing(PSh_ID integer, Ch_Code text, Chr_Code text)
RETURNS void
LANGUAGE sql AS $$
    SELECT pg_advisory_xact_lock(hashtext('dbo.Pos_ShiftD'), hashtext(PSh_ID::text || '/' || Ch_Code || '/' || Chr_Code))
$$;

-- Sabte_CashierPayment: one movement of PayValue of kind PayKind for cashier chr_Code at
-- station ch_code in shift PSh_HID against the cash account AccCodeTaraf, posted into a
-- new voucher (sg_NuSanad 0) or into voucher sg_NuSanad. Returns 100; -11 the cashier's
-- account under Acc_Cashier cannot be had; -12 the closing of that shift, station and
-- cashier is issued (or the shift is closed); -10 anything else (the kind, the amount, the
-- shift, station or cashier unknown, an account that is no visible cash account, the
-- voucher missing or final). Nothing is written on a refusal.
CREATE OR REPLACE FUNCTION dbo.Sabte_CashierPayment(PSh_HID integer, ch_code text, chr_Code text, PayKind text,
                                                    PayDesc text, PayValue numeric, AccCodeTaraf text,
                                                    sg_NuSanad integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    kind    text := upper(btrim(coalesce(PayKind, '')));
    station text := btrim(coalesce(ch_code, ''));
    cashier text := btrim(coalesce(chr_Code, ''));
    other   text := btrim(coalesce(AccCodeTaraf, ''));
    note    text := left(nullif(btrim(coalesce(PayDesc, '')), ''), 240);
    now_    timestamp := localtimestamp(0);
    who     record;
    cacc    text;
    number  integer;
    id      integer;
    link    bigint;
    lines   dbo.PostLine[];
    p       record;
    msg     text;
BEGIN
    PERFORM dbo.RequireRight('800802');
    BEGIN
        IF kind NOT IN ('P', 'D') OR PayValue IS NULL OR PayValue <= 0 OR coalesce(sg_NuSanad, 0) < 0
           OR NOT EXISTS (SELECT 1 FROM dbo.Cash c WHERE c.Ch_Code = station) THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        SELECT c.Chr_Code, btrim(btrim(c.Chr_Name) || ' ' || btrim(c.Chr_Famil)) AS Name INTO who
        FROM dbo.Cashier c WHERE c.Chr_Code = cashier;
        IF NOT FOUND THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        PERFORM dbo._LockPosClosing(PSh_HID, station, cashier);
        IF NOT EXISTS (SELECT 1 FROM dbo.Pos_ShiftH h WHERE h.PSh_ID = PSh_HID) THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Pos_ShiftH h WHERE h.PSh_ID = PSh_HID AND h.CloseAtDate IS NOT NULL)
           OR EXISTS (SELECT 1 FROM dbo.Pos_ShiftD d WHERE d.PSh_HID = PSh_HID AND d.Ch_Code = station
                      AND d.Chr_Code = cashier) THEN
            PERFORM dbo._Refuse(-12);
        END IF;
        IF NOT dbo._CashierPaymentAccount(other) THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        cacc := dbo._DetailAccount((SELECT a.Acc_Cashier FROM dbo.AutoCode a WHERE a.R_ID = 1), 'Cashier', cashier,
                                   who.Name, false);
        IF cacc IS NULL OR NOT dbo._IsPostable(cacc) THEN
            PERFORM dbo._Refuse(-11);
        END IF;
        note := coalesce(note, CASE kind WHEN 'P' THEN 'پرداخت وجه به صندوقدار ' ELSE 'دریافت وجه از صندوقدار ' END || who.Name);

        -- The direct operations of kind "PV" are numbered one session after the other, as
        -- dbo.Sabte_DirectInSanad numbers the other kinds.
        PERFORM pg_advisory_xact_lock(hashtext('dbo.DirectInSanad'), hashtext('PV'));
        SELECT coalesce(max(d.D_Nu), 0) + 1 INTO number FROM dbo.DirectInSanad d WHERE d.D_Kind = 'PV';
        INSERT INTO dbo.CashierPeymant (PSh_HID, ch_code, chr_Code, PayKind, PayDesc, PayValue, AccCodeTaraf, Pay_Date, PayTime)
        VALUES (PSh_HID, station, cashier, kind, note, PayValue, other, now_, to_char(now_, 'HH24:MI:SS'))
        RETURNING CashierPeymant.ChP_rId INTO id;
        link := dbo._NewLink('CASHIER', id, number::text);
        INSERT INTO dbo.DirectInSanad (D_Kind, D_Nu, D_Date, D_Price, D_Note, Acc_Bedeh, Acc_Bestan)
        VALUES ('PV', number, now_, PayValue, left(note, 250), CASE kind WHEN 'P' THEN cacc ELSE other END,
                CASE kind WHEN 'P' THEN other ELSE cacc END);
        lines := ARRAY[ROW(cacc, CASE kind WHEN 'P' THEN 0 ELSE 1 END, PayValue, note, NULL, 'cashier')::dbo.PostLine,
                       ROW(other, CASE kind WHEN 'P' THEN 1 ELSE 0 END, PayValue, note, NULL, 'cash')::dbo.PostLine];
        SELECT * INTO p FROM dbo._PostArticles(link, coalesce(sg_NuSanad, 0), now_, lines);
        IF p.Status = -3 THEN
            PERFORM dbo._Refuse(CASE p.BadRole WHEN 'cashier' THEN -11 ELSE -10 END);
        ELSIF p.Status <> 1 OR coalesce(p.M_Num, 0) = 0 THEN
            PERFORM dbo._Refuse(-10);
        END IF;
        UPDATE dbo.CashierPeymant c SET Pay_NuSanad = p.A_Num, Pay_DNuInSanad = number, IdLinkNumber = link
        WHERE c.ChP_rId = id;
        UPDATE dbo.DirectInSanad d SET Sanad_A_Num = p.A_Num, IdLinkNumber = link WHERE d.D_Kind = 'PV' AND d.D_Nu = number;
    EXCEPTION
        WHEN SQLSTATE 'QX200' THEN
            GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
            RETURN msg::integer;
    END;
    RETURN 100;
END $$;

-- Del_CashierPayment: takes movement CP_ID away with its articles, its direct operation and
-- its link. PSh_HID, Ch_Code and Chr_Code, when given, must be the movement's. Returns 10;
-- -1 no such movement; -2 its voucher is final (nothing deleted).
CREATE OR REPLACE FUNCTION dbo.Del_CashierPayment(CP_ID integer, PSh_HID integer DEFAULT NULL, Ch_Code text DEFAULT NULL,
                                                  Chr_Code text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    r record;
BEGIN
    PERFORM dbo.RequireRight('800804');
    SELECT c.ChP_rId, c.IdLinkNumber, c.Pay_NuSanad INTO r FROM dbo.CashierPeymant c
    WHERE c.ChP_rId = CP_ID AND (PSh_HID IS NULL OR c.PSh_HID = PSh_HID)
      AND dbo._PosCodeIs(c.ch_code, Ch_Code) AND dbo._PosCodeIs(c.chr_Code, Chr_Code)
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF dbo._UnpostDocument(r.IdLinkNumber, r.Pay_NuSanad) = -2 THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.CashierPeymant c WHERE c.ChP_rId = r.ChP_rId;
    IF r.IdLinkNumber IS NOT NULL THEN
        DELETE FROM dbo.DirectInSanad d WHERE d.IdLinkNumber = r.IdLinkNumber;
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = r.IdLinkNumber;
    END IF;
    RETURN 10;
END $$;
