-- Fiscal-year database: card deductions as receipts take them. A deduction is one card
-- transaction (GCard_NewAction) and the receipt line that carries it; the receipt's issue
-- commits the transaction by writing its link into DVajh_LinkID (083_treasury_vajh.sql).
-- The customer club charges and issues cards.

-- GCard_NewAction;1: one card transaction; a deduction ("F") takes its amount from the
-- balance in the same statement, under the card's row lock, so that two deductions at
-- once cannot both pass on one balance. TA_NU in: 0 (or a number to repeat a given one),
-- out: the new transaction's number. return_value: 1 done; -1 no such card; -2 the card is
-- not active; -3 the balance does not cover the amount (or the amount is not above 0);
-- -4 the transaction number is taken. Right: a new receipt (120101) or the retail invoice
-- correction (920102), whose payment form deducts from a card.
CREATE OR REPLACE FUNCTION dbo.GCard_NewAction(CardSN text DEFAULT NULL, INOUT TA_NU bigint DEFAULT 0,
                                               TA_ActionKind text DEFAULT 'F', TA_ActionType text DEFAULT 'C',
                                               TA_User text DEFAULT NULL, TA_Date timestamp DEFAULT NULL,
                                               TA_Value numeric DEFAULT 0, TA_Desc text DEFAULT NULL,
                                               TA_ParentNU bigint DEFAULT NULL, LinkID bigint DEFAULT NULL,
                                               OUT return_value integer)
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    card dbo.GCard%ROWTYPE;
    kind text := upper(btrim(coalesce(TA_ActionKind, '')));
BEGIN
    PERFORM dbo.RequireAnyRight(ARRAY['120101', '920102']);
    SELECT * INTO card FROM dbo.GCard g WHERE g.CardSn = btrim(CardSN) FOR UPDATE;
    IF NOT FOUND THEN
        return_value := -1;
        RETURN;
    END IF;
    IF card.LastStatus <> 'A' THEN
        return_value := -2;
        RETURN;
    END IF;
    IF TA_Value IS NULL OR TA_Value <= 0 OR (kind = 'F' AND card.LastValue < TA_Value) THEN
        return_value := -3;
        RETURN;
    END IF;
    IF coalesce(TA_NU, 0) > 0 AND EXISTS (SELECT 1 FROM dbo.GCard_TAction t WHERE t.TA_NU = TA_NU) THEN
        return_value := -4;
        RETURN;
    END IF;
    IF coalesce(TA_NU, 0) > 0 THEN
        INSERT INTO dbo.GCard_TAction (TA_NU, CardSN, TA_ActionKind, TA_ActionType, TA_User, TA_Date, TA_Value, TA_Desc,
                                       TA_ParentNU, LinkID)
        VALUES (TA_NU, card.CardSn, kind, TA_ActionType, TA_User, coalesce(TA_Date, localtimestamp(0)), TA_Value, TA_Desc,
                TA_ParentNU, LinkID);
    ELSE
        INSERT INTO dbo.GCard_TAction (CardSN, TA_ActionKind, TA_ActionType, TA_User, TA_Date, TA_Value, TA_Desc,
                                       TA_ParentNU, LinkID)
        VALUES (card.CardSn, kind, TA_ActionType, TA_User, coalesce(TA_Date, localtimestamp(0)), TA_Value, TA_Desc,
                TA_ParentNU, LinkID)
        RETURNING GCard_TAction.TA_NU INTO TA_NU;
    END IF;
    IF kind = 'F' THEN
        UPDATE dbo.GCard g SET LastValue = g.LastValue - TA_Value WHERE g.CardSn = card.CardSn;
    END IF;
    return_value := 1;
END $$;

-- The card's deductions neither a receipt (DVajh_LinkID) nor a retail invoice (Pos_RID) has
-- committed yet (a card with one is not used again until it is issued or given back); a
-- cancelling transaction ("R") and the deduction it names (TA_ParentNU) hold nothing. The
-- two further arguments are the club's filters (a date range).
CREATE OR REPLACE FUNCTION dbo.GCardNotCommitRec(Serial text, FromDate timestamp DEFAULT NULL, ToDate timestamp DEFAULT NULL)
RETURNS TABLE (TA_NU bigint, TA_Date timestamp, TA_Value numeric, TA_Desc text)
LANGUAGE sql STABLE AS $$
    SELECT t.TA_NU, t.TA_Date, t.TA_Value, t.TA_Desc FROM dbo.GCard_TAction t
    WHERE t.CardSN = btrim(Serial) AND t.DVajh_LinkID IS NULL AND t.Pos_RID IS NULL AND t.TA_ActionKind = 'F'
      AND NOT EXISTS (SELECT 1 FROM dbo.GCard_TAction c WHERE c.TA_ParentNU = t.TA_NU AND c.TA_ActionKind = 'R')
      AND (FromDate IS NULL OR t.TA_Date >= FromDate) AND (ToDate IS NULL OR t.TA_Date <= ToDate)
    ORDER BY t.TA_NU
$$;

-- A card's debit account for a deduction line: a credit card's owner's account under
-- Acc_GCreditCard (type "N") or Acc_GDebitCard (type "M"); a gift card's expense
-- Acc_GiftCardHazineh. NULL when there is none (the line is refused before any
-- transaction). Gift: true for a gift card.
CREATE OR REPLACE FUNCTION dbo.GCardLineAccount(Serial text, Gift boolean)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN Gift THEN (SELECT nullif(btrim(a.Acc_GiftCardHazineh), '') FROM dbo.AutoHesab a ORDER BY a.R_ID LIMIT 1)
                ELSE (SELECT min(ga.Acc_Code) FROM dbo.GCard g
                      JOIN dbo.AutoCode c ON true
                      JOIN dbo.Guys_Acc ga ON ga.G_Code = g.GuyCode
                                          AND ga.P_Code = btrim(CASE WHEN g.CardType = 'N' THEN c.Acc_GCreditCard ELSE c.Acc_GDebitCard END)
                      WHERE g.CardSn = btrim(Serial))
           END
$$;
