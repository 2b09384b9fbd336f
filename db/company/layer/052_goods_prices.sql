-- Fiscal-year database: changing a goods item's list prices and keeping their history.

-- UpdateKPriceByOne: sets the seven list prices of one goods item (purchase K_PrKH,
-- wholesale K_PrFo, retail K_PrRe, further sale prices P_Fo2 .. P_Fo5). A negative new
-- price (callers pass -1) leaves that price as it is; NULL does the same. Returns 1 when
-- the goods item was changed, -1 when there is no goods item of that code. The user code
-- names who asked; the price history (Pr_HistoryLog) records it.
CREATE OR REPLACE FUNCTION dbo.UpdateKPriceByOne(UserCode text, K_Code text,
                                      NewPrKh dbo.money4, NewPrFo dbo.money4, NewPrRe dbo.money4,
                                      NewPrF2 dbo.money4, NewPrF3 dbo.money4, NewPrF4 dbo.money4,
                                      NewPrF5 dbo.money4)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE dbo.KalaId k SET
        K_PrKH = CASE WHEN NewPrKh >= 0 THEN NewPrKh ELSE k.K_PrKH END,
        K_PrFo = CASE WHEN NewPrFo >= 0 THEN NewPrFo ELSE k.K_PrFo END,
        K_PrRe = CASE WHEN NewPrRe >= 0 THEN NewPrRe ELSE k.K_PrRe END,
        P_Fo2  = CASE WHEN NewPrF2 >= 0 THEN NewPrF2 ELSE k.P_Fo2 END,
        P_Fo3  = CASE WHEN NewPrF3 >= 0 THEN NewPrF3 ELSE k.P_Fo3 END,
        P_Fo4  = CASE WHEN NewPrF4 >= 0 THEN NewPrF4 ELSE k.P_Fo4 END,
        P_Fo5  = CASE WHEN NewPrF5 >= 0 THEN NewPrF5 ELSE k.P_Fo5 END
    WHERE k.K_Code = UpdateKPriceByOne.K_Code;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    RETURN 1;
END $$;

-- Pr_HistoryLog: after a price change, records the goods item's prices before it (the
-- Old* values) against its prices now: one price-change document (PHistory_H, by the
-- user UCode, now, not approved) with one PHistory_D row per price that differs. When no
-- price differs nothing is written. A goods code that does not exist is an error.
CREATE OR REPLACE FUNCTION dbo.Pr_HistoryLog(K_Code text, UCode text,
                                  OldPrKh dbo.money4, OldPrFo dbo.money4, OldPrRe dbo.money4,
                                  OldPrF2 dbo.money4, OldPrF3 dbo.money4, OldPrF4 dbo.money4,
                                  OldPrF5 dbo.money4)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    k   dbo.KalaId%ROWTYPE;
    hid integer;
BEGIN
    SELECT * INTO k FROM dbo.KalaId WHERE KalaId.K_Code = Pr_HistoryLog.K_Code;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pr_HistoryLog: goods % does not exist', Pr_HistoryLog.K_Code;
    END IF;
    INSERT INTO dbo.PHistory_H (PrH_User, PrH_Date) VALUES (UCode, localtimestamp) RETURNING PrH_ID INTO hid;
    INSERT INTO dbo.PHistory_D (ph_ID, K_Code, PrKind, OldPr, NewPr)
    SELECT hid, k.K_Code, c.kind, coalesce(c.old, 0), c.new
    FROM (VALUES ('KH', OldPrKh, k.K_PrKH), ('FO', OldPrFo, k.K_PrFo), ('RE', OldPrRe, k.K_PrRe),
                 ('F2', OldPrF2, k.P_Fo2), ('F3', OldPrF3, k.P_Fo3), ('F4', OldPrF4, k.P_Fo4),
                 ('F5', OldPrF5, k.P_Fo5)) AS c(kind, old, new)
    WHERE c.old IS DISTINCT FROM c.new;
    IF NOT FOUND THEN
        DELETE FROM dbo.PHistory_H WHERE PrH_ID = hid;
    END IF;
END $$;
