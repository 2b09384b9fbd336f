-- Fiscal-year database: moving the articles of one account to another.
--
-- ReplaceAccKarkerd;1: the articles on the account sAccCode go to the account DAccCode, in
-- every voucher (NuSanad NULL) or only in the voucher whose A_Num is NuSanad. Articles of
-- final vouchers stay where they are (a final voucher takes no change). The codes come as
-- the user typed them and are trimmed here. The replacement must be an account that takes
-- articles (level 3 or deeper, without children) other than the source; anything else is
-- refused with check_violation and a text the window shows. The vouchers' totals stay (the
-- amounts do not change) and the two accounts' turnovers follow through the totals
-- triggers. Returns the number of articles moved. Needs the right to change an article's
-- account and side (40020104).
CREATE OR REPLACE FUNCTION dbo.ReplaceAccKarkerd(sAccCode text, DAccCode text, NuSanad integer DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql
AS $$ #variable_conflict use_variable
DECLARE
    src   text := btrim(ReplaceAccKarkerd.sAccCode);
    dst   text := btrim(ReplaceAccKarkerd.DAccCode);
    one   integer := ReplaceAccKarkerd.NuSanad;
    moved integer;
BEGIN
    PERFORM dbo.RequireRight('40020104');
    IF coalesce(dst, '') = '' OR NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code a WHERE a.Acc_Code = dst) THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation',
            MESSAGE = 'حساب جايگزين در سيستم وجود ندارد', DETAIL = format('No account has the code %L.', dst);
    END IF;
    IF dst = src THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation',
            MESSAGE = 'حساب جايگزين نمي تواند همان حساب مبدا باشد', DETAIL = format('Both codes are %L.', dst);
    END IF;
    IF NOT dbo._IsPostable(dst) THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation',
            MESSAGE = 'در حساب مورد نظر نمي توان آرتيکل ثبت نمود', DETAIL = format('The account %s takes no articles.', dst);
    END IF;
    -- The open vouchers concerned, held alone and locked in key order as the totals
    -- triggers hold and lock them.
    PERFORM dbo._HoldVouchers(ARRAY(SELECT h.A_Num FROM dbo.HeadS h
                                    WHERE NOT coalesce(h.Fiexd, false) AND (one IS NULL OR h.A_Num = one)
                                      AND EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Num = h.A_Num AND s.Acc_Code = src)));
    PERFORM 1 FROM dbo.HeadS h
    WHERE NOT coalesce(h.Fiexd, false) AND (one IS NULL OR h.A_Num = one)
      AND EXISTS (SELECT 1 FROM dbo.Sanad s WHERE s.Num = h.A_Num AND s.Acc_Code = src)
    ORDER BY h.A_Num FOR NO KEY UPDATE;
    UPDATE dbo.Sanad s SET Acc_Code = dst
    FROM dbo.HeadS h
    WHERE h.A_Num = s.Num AND NOT coalesce(h.Fiexd, false) AND s.Acc_Code = src AND (one IS NULL OR s.Num = one);
    GET DIAGNOSTICS moved = ROW_COUNT;
    RETURN moved;
END $$;
