-- What the session's own user sees of goods and warehouses: his visibility lists
-- (Users.Vi_Kala, Users.Vi_Anbar; "ALL" every code, an empty list nothing). The server
-- always asks for the session's user (dbo.QX_SessionUserCode()); a code the client sends is
-- never used. A session that is no company user (the owner, maintenance) sees everything.

CREATE OR REPLACE FUNCTION dbo.SessionSeesGoods(K_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN dbo.QX_SessionUserCode() IS NULL THEN true
                ELSE coalesce((SELECT dbo.IsVisible(u.Vi_Kala, SessionSeesGoods.K_Code) FROM dbo.V_Users u
                               WHERE u.User_code = dbo.QX_SessionUserCode()), false)
           END
$$;

CREATE OR REPLACE FUNCTION dbo.SessionSeesWarehouse(A_Code text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN dbo.QX_SessionUserCode() IS NULL THEN true
                ELSE coalesce((SELECT dbo.IsVisible(u.Vi_Anbar, SessionSeesWarehouse.A_Code) FROM dbo.V_Users u
                               WHERE u.User_code = dbo.QX_SessionUserCode()), false)
           END
$$;

-- The session user's code and both lists at once, for a statement that tests many codes:
-- read once (a CROSS JOIN), then dbo.IsVisible per code; UserCode NULL sees everything.
CREATE OR REPLACE FUNCTION dbo.SessionVisibility(OUT UserCode text, OUT Vi_Kala text, OUT Vi_Anbar text)
LANGUAGE sql STABLE AS $$
    SELECT s.code, coalesce(u.Vi_Kala, ''), coalesce(u.Vi_Anbar, '')
    FROM (SELECT dbo.QX_SessionUserCode() AS code) s
    LEFT JOIN dbo.V_Users u ON u.User_code = s.code
$$;
