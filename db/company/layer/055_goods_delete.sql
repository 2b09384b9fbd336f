-- Del_Kala: deletes a goods item that nothing uses, with its stock rows, its accounts'
-- links, its secondary codes and its web row. The first use found refuses it:
--   -1 stock on hand (the total over the warehouses)   -2 stock in some warehouse
--   -3 a stock value                                    -4 a voucher line on its accounts
--   -5 the deletion itself failed                       -6 an invoice line
--   -7 a dispatch line (the movement ledger)            -8 a receipt line
--   -9 a draft's line (proformas, temporary invoices)   -10 a temporary document line
--   -11 .. -14 temporary expiry, model, colour, serial rows
--   -15 components of its own or a production formula  -16 a component of another item
--   -17 an award rule                                   -18 a branch document line
--   -19 a stock-taking tag line                         -20 a supplier agreement
-- 1 when deleted. The item is held (FOR UPDATE) while it is tested and deleted, so that no
-- document can take it in between. Right: delete goods (211403) or delete goods without
-- usage (211411).
CREATE OR REPLACE FUNCTION dbo.Del_Kala(K_Code text)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    code text := btrim(coalesce(Del_Kala.K_Code, ''));
BEGIN
    IF NOT dbo.QX_HasRight(dbo.QX_SessionUserCode(), '211411') THEN
        PERFORM dbo.RequireRight('211403');
    END IF;
    -- The stock rows before the goods item, as the stock writers lock them.
    PERFORM 1 FROM dbo.Inventory i WHERE i.K_Code = code ORDER BY i.A_Code FOR UPDATE;
    PERFORM 1 FROM dbo.KalaId k WHERE k.K_Code = code FOR UPDATE;
    IF NOT FOUND THEN
        RETURN -5;
    END IF;
    IF (SELECT k.All_Inventory <> 0 FROM dbo.KalaId k WHERE k.K_Code = code) THEN
        RETURN -1;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.K_Code = code AND i.Mojodi <> 0) THEN
        RETURN -2;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.K_Code = code AND (i.BYearArzesh <> 0 OR i.Arzesh_FIFO <> 0)) THEN
        RETURN -3;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Sanad s JOIN dbo.Kala_Acc a ON a.Acc_Code = s.Acc_Code WHERE a.K_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.Sanad2 s JOIN dbo.Kala_Acc a ON a.Acc_Code = s.Acc_Code WHERE a.K_Code = code) THEN
        RETURN -4;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_FO d WHERE d.K_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.D_KH d WHERE d.K_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.D_BFO d WHERE d.K_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.D_BKH d WHERE d.K_Code = code) THEN
        RETURN -6;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.K_Code = code AND m.Dir = -1) THEN
        RETURN -7;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Stock_Move m WHERE m.K_Code = code AND m.Dir = 1) THEN
        RETURN -8;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_Draft d WHERE d.K_Code = code) THEN
        RETURN -9;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.TmpDFactor t WHERE t.K_Code = code) THEN
        RETURN -10;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tmp_Exp t WHERE t.K_Code = code) THEN
        RETURN -11;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tmp_Model t WHERE t.K_Code = code) THEN
        RETURN -12;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tmp_Color t WHERE t.K_Code = code) THEN
        RETURN -13;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tmp_Serial t WHERE t.K_Code = code) THEN
        RETURN -14;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaSector s WHERE s.MasterCode = code)
       OR EXISTS (SELECT 1 FROM dbo.ManfFormula f WHERE f.MFF_MasterCode = code)
       OR EXISTS (SELECT 1 FROM dbo.ManfFormula_D f WHERE f.K_Code = code) THEN
        RETURN -15;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.KalaSector s WHERE s.SectorCode = code) THEN
        RETURN -16;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Kala_AwardH a WHERE a.Awh_K_Code = code)
       OR EXISTS (SELECT 1 FROM dbo.Kala_AwardD a WHERE a.Awd_K_Code = code) THEN
        RETURN -17;
    END IF;
    IF EXISTS (SELECT 1 FROM branch.BR_DHavaleh d WHERE d.K_Code = code)
       OR EXISTS (SELECT 1 FROM branch.BR_DResid d WHERE d.K_Code = code) THEN
        RETURN -18;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.D_StockTaking d WHERE d.K_Code = code) THEN
        RETURN -19;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.BoKala b WHERE b.K_Code = code) THEN
        RETURN -20;
    END IF;
    BEGIN
        DELETE FROM dbo.Color_Model_Inventory x WHERE x.K_Code = code;
        DELETE FROM dbo.Model_Inventory x WHERE x.K_Code = code;
        DELETE FROM dbo.Exp_Inventory x WHERE x.K_Code = code;
        DELETE FROM dbo.S_Inventory x WHERE x.K_Code = code;
        DELETE FROM dbo.Inventory x WHERE x.K_Code = code;
        DELETE FROM dbo.Kala_Acc x WHERE x.K_Code = code;
        DELETE FROM dbo.KalaId x WHERE x.K_Code = code;
    EXCEPTION
        WHEN foreign_key_violation THEN
            RETURN -5;
    END;
    RETURN 1;
END $$;
