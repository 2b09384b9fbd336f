-- Fiscal-year database: the treasury's automatic postings (dbo.DirectInSanad).

-- The rights of a posting kind: its delete and its edit right (the group's access codes).
-- NULL for a kind the viewer and the edit dialog do not handle.
CREATE OR REPLACE FUNCTION dbo._DirectSanadRights(D_Kind text, OUT DelRight text, OUT EditRight text)
LANGUAGE sql IMMUTABLE
AS $$
    SELECT r.d, r.e FROM (VALUES ('TH', '120303', '120304'), ('TD', '120307', '120308'), ('SB', '120311', '120312'),
                                 ('BS', '120315', '120316'), ('BB', '120319', '120320'), ('SS', '120323', '120324'),
                                 ('HH', '120327', '120328')) r(k, d, e)
    WHERE r.k = upper(btrim(_DirectSanadRights.D_Kind))
$$;

-- Del_DirectSanad: takes the automatic posting D_Nu of kind D_Kind away with its articles
-- (through the posting layer, by the posting's link) and its link. The edit dialog calls
-- it before posting the corrected operation anew, so the kind's edit right serves as well
-- as its delete right. Returns 1; -1 no such posting (or a kind handled elsewhere); -2 its
-- voucher is final (nothing deleted). The refusal -3, a posting that credit-card
-- transactions rest on, comes with the tables of those transactions.
CREATE OR REPLACE FUNCTION dbo.Del_DirectSanad(D_Kind text, D_Nu integer)
RETURNS integer
LANGUAGE plpgsql
AS $$
DECLARE
    kind   text := upper(btrim(Del_DirectSanad.D_Kind));
    rights record;
    r      record;
BEGIN
    SELECT * INTO rights FROM dbo._DirectSanadRights(kind);
    IF rights.DelRight IS NULL THEN
        RETURN -1;
    END IF;
    IF NOT dbo.QX_HasRight(dbo.QX_SessionUserCode(), rights.EditRight) THEN
        PERFORM dbo.RequireRight(rights.DelRight);
    END IF;
    SELECT d.DS_ID, d.IdLinkNumber, d.Sanad_A_Num INTO r FROM dbo.DirectInSanad d
    WHERE d.D_Kind = kind AND d.D_Nu = Del_DirectSanad.D_Nu FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -1;
    END IF;
    IF r.IdLinkNumber IS NOT NULL THEN
        IF dbo._Unpost(r.IdLinkNumber) = -2 THEN
            RETURN -2;
        END IF;
    ELSIF EXISTS (SELECT 1 FROM dbo.HeadS h WHERE h.A_Num = r.Sanad_A_Num AND coalesce(h.Fiexd, true)) THEN
        RETURN -2;
    END IF;
    DELETE FROM dbo.DirectInSanad d WHERE d.DS_ID = r.DS_ID;
    IF r.IdLinkNumber IS NOT NULL THEN
        DELETE FROM dbo.LinkNumber l WHERE l.LinkId = r.IdLinkNumber;
    END IF;
    RETURN 1;
END $$;
