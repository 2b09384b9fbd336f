-- Fiscal-year database: creating a party.

-- New_Guy: a party (person or company). Status: 1 created; -3 the code exists; -4 the
-- name exists (compared in the form dbo.FarsiFold gives); -15 the mobile number belongs to another party; with an opening balance
-- (BYPrice above 0): -2 the company's opening-capital account (AutoHesab.AccCode_Sarmayeh)
-- is not set, -1 the opening voucher (A_Num -1) is final. The code and name are stored as
-- given (the callers trim them); other empty texts are stored as NULL.
-- Not yet done here: the party's detail account, the opening-balance article and the
-- advertising-group memberships (the parties' own procedures add them).
CREATE OR REPLACE FUNCTION dbo.New_Guy(G_Code text, G_Name text, G_Kind integer DEFAULT 0, BuyerKind text DEFAULT NULL,
                            G_Credit dbo.money4 DEFAULT 0, Addr text DEFAULT NULL, Tel text DEFAULT NULL,
                            mobile text DEFAULT NULL, Note text DEFAULT NULL, BYPrice dbo.money4 DEFAULT 0,
                            Office_Name text DEFAULT NULL, Print_Title text DEFAULT NULL, BYKind boolean DEFAULT false,
                            G_Group integer DEFAULT NULL, G_Region integer DEFAULT NULL, GurantName text DEFAULT NULL,
                            GurantTel text DEFAULT NULL, GurantMobile text DEFAULT NULL, GurantAddr text DEFAULT NULL,
                            GurantDesc text DEFAULT NULL, Tax_GKind integer DEFAULT NULL, Tax_Skind integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$
#variable_conflict use_variable
DECLARE
    code text := G_Code;
    name text := G_Name;
    mob  text := nullif(btrim(mobile), '');
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.Guy_Code = code) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Guys g WHERE dbo.FarsiFold(g.G_Name) = dbo.FarsiFold(name)) THEN
        RETURN -4;
    END IF;
    IF mob IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Guys g WHERE g.mobile = mob) THEN
        RETURN -15;
    END IF;
    IF coalesce(BYPrice, 0) > 0 THEN
        IF (SELECT nullif(btrim(h.AccCode_Sarmayeh), '') FROM dbo.AutoHesab h ORDER BY h.R_ID LIMIT 1) IS NULL THEN
            RETURN -2;
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.HeadS s WHERE s.A_Num = -1 AND coalesce(s.Fiexd, true)) THEN
            RETURN -1;
        END IF;
    END IF;
    INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, BuyerKind, G_Credit, Addr, Tel, mobile, Note, BYPrice, BYKind,
                          Office_name, Print_Title, G_Group, G_Region, GurantName, GurantTel, GurantMobile, GurantAddr,
                          GurantDesc, Tax_GKind, Tax_Skind)
    VALUES (code, name, coalesce(G_Kind, 0), nullif(btrim(BuyerKind), ''), coalesce(G_Credit, 0), nullif(btrim(Addr), ''),
            nullif(btrim(Tel), ''), mob, nullif(btrim(Note), ''), coalesce(BYPrice, 0),
            CASE WHEN coalesce(BYPrice, 0) > 0 THEN coalesce(BYKind, false) ELSE false END,
            nullif(btrim(Office_Name), ''), nullif(btrim(Print_Title), ''), G_Group, G_Region,
            nullif(btrim(GurantName), ''), nullif(btrim(GurantTel), ''), nullif(btrim(GurantMobile), ''),
            nullif(btrim(GurantAddr), ''), nullif(btrim(GurantDesc), ''), Tax_GKind, Tax_Skind);
    RETURN 1;
END $$;
