-- Fiscal-year database: the sale plans. The tables are written by these procedures only
-- (990_grants); each checks its right on the server and is one transaction, so a refusal
-- writes nothing. A goods item sits in at most one active plan: a save locks the goods rows
-- it saves (FOR NO KEY UPDATE, in code order) before it tests the other active plans, so two
-- sessions saving the same goods item at once are taken one after the other.

-- NewSaleCondition;1: a plan with its goods, given as two arrays of one length (codes and
-- quantities). With Replaces_SCH_ID the old plan is deleted first (edit right): -4 it is
-- gone, -5 it has recorded sales; an inactive plan's replacement stays inactive, and a new
-- plan is always active. 123 saved; -3 the name is another plan's; -123 any other refusal
-- (no goods, a quantity not above 0, an unknown goods item, a goods item twice, a goods item
-- of another active plan, no name, no start date, a period outside -1 and 0 to 50).
DROP FUNCTION IF EXISTS dbo.NewSaleCondition(text, date, boolean, integer, text[], numeric[], integer);
CREATE FUNCTION dbo.NewSaleCondition(SCH_Name text DEFAULT NULL, SCH_AzDate date DEFAULT NULL,
                                     SCh_Active boolean DEFAULT true, SCH_Period integer DEFAULT -1,
                                     K_Codes text[] DEFAULT NULL, K_Qtys numeric[] DEFAULT NULL,
                                     Replaces_SCH_ID integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    active boolean := coalesce(SCh_Active, true);
    oldActive boolean;
    n integer := coalesce(cardinality(K_Codes), 0);
    newId integer;
BEGIN
    PERFORM dbo.RequireRight(CASE WHEN Replaces_SCH_ID IS NULL THEN '800901' ELSE '800902' END);
    IF Replaces_SCH_ID IS NOT NULL THEN
        SELECT h.SCh_Active INTO oldActive FROM dbo.SaleCondition_H h WHERE h.SCH_ID = Replaces_SCH_ID FOR UPDATE;
        IF NOT FOUND THEN
            RETURN -4;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.D_Ravudu_SC s WHERE s.SC_HID = Replaces_SCH_ID) THEN
            RETURN -5;
        END IF;
        active := active AND oldActive;
    ELSE
        active := true;
    END IF;
    IF coalesce(btrim(SCH_Name), '') = '' OR SCH_AzDate IS NULL
       OR NOT (coalesce(SCH_Period, -1) = -1 OR SCH_Period BETWEEN 0 AND 50)
       OR n = 0 OR n <> coalesce(cardinality(K_Qtys), 0)
       OR EXISTS (SELECT 1 FROM unnest(K_Codes, K_Qtys) g(c, q) WHERE c IS NULL OR q IS NULL OR q <= 0)
       OR (SELECT count(DISTINCT c) FROM unnest(K_Codes) c) <> n THEN
        RETURN -123;
    END IF;
    IF (SELECT count(*) FROM (SELECT 1 FROM dbo.KalaId k WHERE k.K_Code = ANY (K_Codes)
                              ORDER BY k.K_Code FOR NO KEY UPDATE) l) <> n THEN
        RETURN -123;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.SaleCondition_H h WHERE dbo.FarsiFold(h.SCH_Name) = dbo.FarsiFold(SCH_Name)
                                                   AND h.SCH_ID IS DISTINCT FROM Replaces_SCH_ID) THEN
        RETURN -3;
    END IF;
    IF active AND EXISTS (SELECT 1 FROM dbo.SaleCondition_D d JOIN dbo.SaleCondition_H h ON h.SCH_ID = d.HID
                          WHERE h.SCh_Active AND h.SCH_ID IS DISTINCT FROM Replaces_SCH_ID
                            AND d.K_Code = ANY (K_Codes)) THEN
        RETURN -123;
    END IF;
    IF Replaces_SCH_ID IS NOT NULL THEN
        DELETE FROM dbo.SaleCondition_D d WHERE d.HID = Replaces_SCH_ID;
        DELETE FROM dbo.SaleCondition_H h WHERE h.SCH_ID = Replaces_SCH_ID;
    END IF;
    INSERT INTO dbo.SaleCondition_H (SCH_Name, SCH_AzDate, SCH_Period, SCh_Active)
    VALUES (SCH_Name, SCH_AzDate, coalesce(SCH_Period, -1), active)
    RETURNING SaleCondition_H.SCH_ID INTO newId;
    INSERT INTO dbo.SaleCondition_D (HID, K_Code, Cs_Qty)
    SELECT newId, c, q FROM unnest(K_Codes, K_Qtys) g(c, q);
    RETURN 123;
END $$;

-- DelSaleCondition;1: deletes plan SCH_ID with its goods. 123 deleted; -3 it has recorded
-- sales; -123 no such plan.
CREATE OR REPLACE FUNCTION dbo.DelSaleCondition(SCH_ID integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('800903');
    PERFORM 1 FROM dbo.SaleCondition_H h WHERE h.SCH_ID = SCH_ID FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -123;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_Ravudu_SC s WHERE s.SC_HID = SCH_ID) THEN
        RETURN -3;
    END IF;
    DELETE FROM dbo.SaleCondition_D d WHERE d.HID = SCH_ID;
    DELETE FROM dbo.SaleCondition_H h WHERE h.SCH_ID = SCH_ID;
    RETURN 123;
END $$;

-- DeactivateSaleCondition;1: makes plan SCH_ID inactive, for good (edit right). 123 done;
-- -123 no such plan.
CREATE OR REPLACE FUNCTION dbo.DeactivateSaleCondition(SCH_ID integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
BEGIN
    PERFORM dbo.RequireRight('800902');
    UPDATE dbo.SaleCondition_H h SET SCh_Active = false WHERE h.SCH_ID = SCH_ID;
    IF NOT FOUND THEN
        RETURN -123;
    END IF;
    RETURN 123;
END $$;
