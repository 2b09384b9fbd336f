-- Fiscal-year database: the rows the invoice screens write themselves, each behind the
-- right of the screen that writes it (990_grants gives a user's login only those writes):
-- the shipment parts of a line (the line dialog's shipment window: parts added and
-- deleted), the items of additions and deductions (the picker: an item's amount and
-- description changed, an item deleted) and the headings (the headings' window: a
-- heading's description, active flag and automatic amount). The owner's own work (a
-- header deleted with everything under it, the sub-rows attached to their line) asks for
-- no right.

-- Refuses as dbo.RequireRight does unless the session is an active user of this company:
-- for a write that no right names (the cluster's superuser passes, as there).
CREATE OR REPLACE FUNCTION dbo.RequireActiveUser()
RETURNS void
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Users u JOIN dbo.GroupWorks g ON g.GW_Code = u.Gw_Code
                   WHERE u.User_code = dbo.QX_SessionUserCode() AND u.User_Active AND NOT u.User_IsDelete) THEN
        -- No group holds this name: the refusal with the program's message.
        PERFORM dbo.RequireRight('ActiveUser');
    END IF;
END $$;

CREATE OR REPLACE FUNCTION dbo.TS_RequireActiveUser()
RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT pg_has_role(current_user, (SELECT c.relowner FROM pg_class c WHERE c.oid = TG_RELID), 'MEMBER') THEN
        PERFORM dbo.RequireActiveUser();
    END IF;
    RETURN NULL;
END $$;

-- Shipment parts: a sale line's, entered in the line dialog of a new or corrected sale.
CREATE OR REPLACE TRIGGER TS_TmpGhabzErsal_Write
    BEFORE INSERT OR DELETE ON dbo.TmpGhabzErsal
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('101001', '101003');
-- Items of additions and deductions: chosen while an invoice of any kind is entered or
-- corrected.
CREATE OR REPLACE TRIGGER TS_TmpFOU_Write
    BEFORE UPDATE OR DELETE ON dbo.TmpFOU
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_CostCentre_Edit('101001', '101003', '101101', '101103', '101201',
                                                              '101203', '101301', '101303');
-- Headings: their window is open to every user of the company.
CREATE OR REPLACE TRIGGER TS_OU_Edit
    BEFORE UPDATE ON dbo.OU
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.TS_RequireActiveUser();
