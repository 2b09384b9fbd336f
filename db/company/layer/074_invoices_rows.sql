-- Fiscal-year database: the rows the invoice screens write themselves, each behind the
-- right of the screen that writes it (990_grants gives a user's login only those writes):
-- the shipment parts of a line (the line dialog's shipment window: parts added and
-- deleted), the items of additions and deductions (the picker: an item's amount and
-- description changed, an item deleted) and the headings (the headings' window: a
-- heading's description, active flag and automatic amount). The owner's own work (a
-- header deleted with everything under it, the sub-rows attached to their line) asks for
-- no right.

-- An active user of this company (dbo.RequireActiveUser, 013_core_rights.sql) for the
-- writes no right names.
CREATE OR REPLACE FUNCTION dbo.TS_RequireActiveUser()
RETURNS trigger
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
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
