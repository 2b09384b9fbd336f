-- The stock reports' readers over the maintained stock tables (Inventory and its model,
-- colour, batch and serial rows); none reads the ledger.

-- The goods tree picker's lists, by kind:
--   'Kala_Only'   the goods of the warehouse, flat;
--   'Kala_Model'  goods -> model -> colour, for the goods that have model rows there;
--   'Kala_Exp'    goods -> expiry batch, for the goods that have batches there;
--   'Kala_Serial' goods -> serial, for the goods that have serials there.
-- A_Code NULL is every warehouse below '900' that the session's user sees (the stocks
-- added up); a warehouse given is listed only when the user sees it. Active_Kala 1 lists
-- the active goods (Active null or true), 2 every goods item; only the goods the session's
-- user sees. Child_Code numbers the rows, Parent_Code is the parent row's Child_Code, -1 at
-- the top. `kind` and UserCode are accepted and play no part: the server uses the
-- session's own user, never a code the client sends.
CREATE OR REPLACE FUNCTION dbo.TreeListOfKala(List_Kind text, A_Code text, kind boolean DEFAULT NULL,
                                              Active_Kala integer DEFAULT 1, UserCode text DEFAULT NULL)
RETURNS TABLE (A_Id bigint, Child_Code bigint, Parent_Code bigint, K_Code varchar, K_UserCode varchar, Name text,
               Mojodi numeric, M_Code integer, C_Code integer, BatchNo varchar, Manu_Date timestamp, Exp_Date timestamp,
               SerialNu varchar, BWar varchar, EWar varchar)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT s.*, dbo.WhichKalaCode() AS code_show, dbo.WhichKalaName() AS name_show
                            FROM dbo.SessionVisibility() s),
    a AS (
        SELECT w.A_Code FROM dbo.AnbarID w CROSS JOIN v
        WHERE (CASE WHEN TreeListOfKala.A_Code IS NULL THEN w.A_Code < '900' ELSE w.A_Code = TreeListOfKala.A_Code END)
          AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Anbar, w.A_Code))
    ),
    g AS (
        SELECT k.K_Code,
               CASE v.code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                    ELSE k.K_Code END::varchar AS K_UserCode,
               CASE v.name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text AS Name,
               sum(i.Mojodi) AS Mojodi
        FROM dbo.Inventory i JOIN a ON a.A_Code = i.A_Code JOIN dbo.KalaId k ON k.K_Code = i.K_Code CROSS JOIN v
        WHERE (coalesce(Active_Kala, 1) = 2 OR coalesce(k.Active, true))
          AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Kala, k.K_Code))
        GROUP BY k.K_Code, v.code_show, v.name_show
    ),
    -- Every row with its own key, its parent's key and its order among its siblings.
    r AS (
        SELECT g.K_Code::text AS key, NULL::text AS pkey, g.Name AS gname, g.K_Code, g.K_UserCode, g.Name, g.Mojodi,
               NULL::integer AS M_Code, NULL::integer AS C_Code, NULL::varchar AS BatchNo, NULL::timestamp AS Manu_Date,
               NULL::timestamp AS Exp_Date, NULL::varchar AS SerialNu, NULL::varchar AS BWar, NULL::varchar AS EWar
        FROM g
        WHERE List_Kind = 'Kala_Only'
           OR (List_Kind = 'Kala_Model' AND EXISTS (SELECT FROM dbo.Model_Inventory x JOIN a ON a.A_Code = x.A_Code WHERE x.K_Code = g.K_Code))
           OR (List_Kind = 'Kala_Exp' AND EXISTS (SELECT FROM dbo.Exp_Inventory x JOIN a ON a.A_Code = x.A_Code WHERE x.K_Code = g.K_Code))
           OR (List_Kind = 'Kala_Serial' AND EXISTS (SELECT FROM dbo.S_Inventory x JOIN a ON a.A_Code = x.A_Code WHERE x.K_Code = g.K_Code))
        UNION ALL
        SELECT g.K_Code || '/' || m.M_Code, g.K_Code, g.Name, g.K_Code, g.K_UserCode, mo.M_Name, sum(m.Mojodi),
               m.M_Code, NULL, NULL, NULL, NULL, NULL, NULL, NULL
        FROM dbo.Model_Inventory m JOIN a ON a.A_Code = m.A_Code JOIN g ON g.K_Code = m.K_Code
        JOIN dbo.Model mo ON mo.M_Code = m.M_Code
        WHERE List_Kind = 'Kala_Model'
        GROUP BY g.K_Code, g.K_UserCode, g.Name, m.M_Code, mo.M_Name
        UNION ALL
        SELECT g.K_Code || '/' || c.M_Code || '/' || c.C_Code, g.K_Code || '/' || c.M_Code, g.Name, g.K_Code, g.K_UserCode,
               co.C_Name, sum(c.Mojodi), c.M_Code, c.C_Code, NULL, NULL, NULL, NULL, NULL, NULL
        FROM dbo.Color_Model_Inventory c JOIN a ON a.A_Code = c.A_Code JOIN g ON g.K_Code = c.K_Code
        JOIN dbo.Color co ON co.C_Code = c.C_Code
        WHERE List_Kind = 'Kala_Model'
        GROUP BY g.K_Code, g.K_UserCode, g.Name, c.M_Code, c.C_Code, co.C_Name
        UNION ALL
        SELECT g.K_Code || '|' || coalesce(max(e.Exp_ShDate), '') || '|' || e.BatchNo, g.K_Code, g.Name, g.K_Code, g.K_UserCode,
               coalesce(max(e.Exp_ShDate), e.BatchNo)::text, sum(e.Mojodi), NULL, NULL, e.BatchNo, max(e.Manu_Date),
               max(e.Exp_Date), NULL, NULL, NULL
        FROM dbo.Exp_Inventory e JOIN a ON a.A_Code = e.A_Code JOIN g ON g.K_Code = e.K_Code
        WHERE List_Kind = 'Kala_Exp'
        GROUP BY g.K_Code, g.K_UserCode, g.Name, e.BatchNo
        UNION ALL
        SELECT g.K_Code || '|' || s.SerialNu, g.K_Code, g.Name, g.K_Code, g.K_UserCode, s.SerialNu::text, sum(s.Mojodi),
               NULL, NULL, NULL, NULL, NULL, s.SerialNu, max(s.BWar), max(s.EWar)
        FROM dbo.S_Inventory s JOIN a ON a.A_Code = s.A_Code JOIN g ON g.K_Code = s.K_Code
        WHERE List_Kind = 'Kala_Serial'
        GROUP BY g.K_Code, g.K_UserCode, g.Name, s.SerialNu
    ),
    -- In the goods' order by name; each goods row before its own rows, a model before its
    -- colours. A row's parent is the first row of its goods item (a model, batch or serial)
    -- or of its model (a colour).
    n AS (SELECT r.*, row_number() OVER (ORDER BY r.gname, r.K_Code, r.key) AS id FROM r)
    SELECT n.id, n.id,
           CASE WHEN n.pkey IS NULL THEN -1
                WHEN n.C_Code IS NOT NULL THEN min(n.id) FILTER (WHERE n.C_Code IS NULL) OVER (PARTITION BY n.K_Code, n.M_Code)
                ELSE min(n.id) OVER (PARTITION BY n.K_Code) END,
           n.K_Code, n.K_UserCode, n.Name, n.Mojodi, n.M_Code, n.C_Code, n.BatchNo,
           n.Manu_Date, n.Exp_Date, n.SerialNu, n.BWar, n.EWar
    FROM n
    ORDER BY n.id
$$;

-- The receipt and dispatch reports over the ledger: one row per ledger row of a receipt
-- (Dir 1) or a dispatch note (Dir -1) of every origin, opening rows left out, dated by
-- whole days from AzDate to TaDate. The party is the row's own Taraf_AccCode (TCode is an
-- account code or a party's code, every account of that party). The goods filters read
-- KalaId: the producer (M_Code), the group (the first characters of K_GI), the section
-- (K_GI), the four property ids; ProKind 'I' the business's own goods, 'E' with ProCode
-- the goods of that supplier (BoKala), NULL no condition. Only the goods and warehouses
-- the session's user sees. Tot '1' sums one row per goods item and party, number 0 and no
-- warehouse, note or date. NuSanad is the voucher number of the purchase or sale-return
-- invoice behind a receipt.
CREATE OR REPLACE FUNCTION dbo._RepGhabzAnbar(Dir smallint, Tot text, TCode text, KCode text, AzDate timestamp,
                                              TaDate timestamp, K_Sazandeh text, K_Group text, K_GroupItem text,
                                              K_Prop1 integer, K_Prop2 integer, K_Prop3 integer, K_Prop4 integer,
                                              ProKind text, ProCode integer)
RETURNS TABLE (Qty numeric, Note text, T_Code text, T_Name text, K_Code text, K_Name text, A_Code text, A_Name text,
               shdate text, NuGhabz integer, NuSanad integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
-- plpgsql for its custom plans: a filter left empty drops out of the plan, and one goods
-- item is read by the ledger's goods index.
DECLARE
    u text;
    vk text;
    va text;
    name_show text := dbo.WhichKalaName();
    accs text[];
    v_kcode text := nullif(btrim(_RepGhabzAnbar.KCode), '');
    v_maker text := nullif(btrim(_RepGhabzAnbar.K_Sazandeh), '');
    v_grp text := nullif(btrim(_RepGhabzAnbar.K_Group), '');
    v_item text := nullif(btrim(_RepGhabzAnbar.K_GroupItem), '');
    v_prokind text := upper(nullif(btrim(_RepGhabzAnbar.ProKind), ''));
    d0 date := AzDate::date;
    d1 date := TaDate::date + 1;
    anbars text[];
BEGIN
    SELECT s.UserCode, s.Vi_Kala, s.Vi_Anbar INTO u, vk, va FROM dbo.SessionVisibility() s;
    IF nullif(btrim(TCode), '') IS NOT NULL THEN
        accs := array_append(ARRAY(SELECT ga.Acc_Code::text FROM dbo.Guys_Acc ga WHERE ga.G_Code = btrim(TCode)), btrim(TCode));
    END IF;
    -- The warehouses the user sees (none named: all of them).
    IF u IS NOT NULL AND upper(btrim(coalesce(va, ''))) <> 'ALL' THEN
        anbars := ARRAY(SELECT w.A_Code::text FROM dbo.AnbarID w WHERE dbo.IsVisible(va, w.A_Code));
    END IF;
    IF coalesce(Tot, '0') = '1' THEN
        -- Summed per goods item and party first, then the goods kept and named.
        RETURN QUERY
        WITH x AS (
            SELECT s.K_Code, s.Taraf_AccCode, sum(s.K_Qty1) AS q
            FROM dbo.Stock_Move s
            WHERE s.Dir = _RepGhabzAnbar.Dir AND s.Ord0 <> 0 AND s.Move_Date >= d0 AND s.Move_Date < d1
              AND (v_kcode IS NULL OR s.K_Code = v_kcode) AND (accs IS NULL OR s.Taraf_AccCode = ANY (accs))
              AND (anbars IS NULL OR s.A_Code = ANY (anbars))
            GROUP BY s.K_Code, s.Taraf_AccCode
        ),
        g AS (
            SELECT k.K_Code, CASE name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text AS K_Name
            FROM (SELECT DISTINCT x.K_Code FROM x) d JOIN dbo.KalaId k ON k.K_Code = d.K_Code
            WHERE (u IS NULL OR dbo.IsVisible(vk, k.K_Code))
              AND (v_maker IS NULL OR k.M_Code = v_maker)
              AND (v_grp IS NULL OR left(k.K_GI, length(v_grp)) = v_grp)
              AND (v_item IS NULL OR k.K_GI = v_item)
              AND (K_Prop1 IS NULL OR k.K_PropID1 = K_Prop1) AND (K_Prop2 IS NULL OR k.K_PropID2 = K_Prop2)
              AND (K_Prop3 IS NULL OR k.K_PropID3 = K_Prop3) AND (K_Prop4 IS NULL OR k.K_PropID4 = K_Prop4)
              AND (v_prokind IS NULL
                   OR (v_prokind = 'I' AND k.K_ProviderKind = 'I')
                   OR (v_prokind = 'E' AND EXISTS (SELECT FROM dbo.BoKala b WHERE b.K_Code = k.K_Code AND b.ExhId = ProCode)))
        )
        SELECT x.q, ''::text, coalesce(x.Taraf_AccCode, '')::text, coalesce(btrim(c.Acc_Name), '')::text, x.K_Code::text,
               g.K_Name, ''::text, ''::text, ''::text, 0, NULL::integer
        FROM x JOIN g ON g.K_Code = x.K_Code LEFT JOIN dbo.Accounting_Code c ON c.Acc_Code = x.Taraf_AccCode
        ORDER BY g.K_Name, x.K_Code, coalesce(btrim(c.Acc_Name), ''), x.Taraf_AccCode;
        RETURN;
    END IF;
    RETURN QUERY
    WITH m AS (
        SELECT s.RowID, s.K_Code, s.A_Code, s.K_Qty1, s.Move_Date, s.Taraf_AccCode, s.Doc_Kind, s.Doc_No, s.Id_Ghabz
        FROM dbo.Stock_Move s
        WHERE s.Dir = _RepGhabzAnbar.Dir AND s.Ord0 <> 0 AND s.Move_Date >= d0 AND s.Move_Date < d1
          AND (v_kcode IS NULL OR s.K_Code = v_kcode) AND (accs IS NULL OR s.Taraf_AccCode = ANY (accs))
          AND (anbars IS NULL OR s.A_Code = ANY (anbars))
    ),
    -- Materialized: the goods are read and tested once each, not once per ledger row.
    g AS MATERIALIZED (
        SELECT k.K_Code, CASE name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text AS K_Name
        FROM (SELECT DISTINCT m.K_Code FROM m) d JOIN dbo.KalaId k ON k.K_Code = d.K_Code
        WHERE (u IS NULL OR dbo.IsVisible(vk, k.K_Code))
          AND (v_maker IS NULL OR k.M_Code = v_maker)
          AND (v_grp IS NULL OR left(k.K_GI, length(v_grp)) = v_grp)
          AND (v_item IS NULL OR k.K_GI = v_item)
          AND (K_Prop1 IS NULL OR k.K_PropID1 = K_Prop1) AND (K_Prop2 IS NULL OR k.K_PropID2 = K_Prop2)
          AND (K_Prop3 IS NULL OR k.K_PropID3 = K_Prop3) AND (K_Prop4 IS NULL OR k.K_PropID4 = K_Prop4)
          AND (v_prokind IS NULL
               OR (v_prokind = 'I' AND k.K_ProviderKind = 'I')
               OR (v_prokind = 'E' AND EXISTS (SELECT FROM dbo.BoKala b WHERE b.K_Code = k.K_Code AND b.ExhId = ProCode)))
    ),
    -- The parties' names once each.
    t AS (SELECT p.acc, coalesce(btrim(c.Acc_Name), '')::text AS T_Name
          FROM (SELECT DISTINCT coalesce(m.Taraf_AccCode, '') AS acc FROM m) p
          LEFT JOIN dbo.Accounting_Code c ON c.Acc_Code = p.acc)
    SELECT m.K_Qty1, coalesce(h.Note, '')::text, coalesce(m.Taraf_AccCode, '')::text, coalesce(t.T_Name, '')::text,
           m.K_Code::text, g.K_Name, m.A_Code::text, a.A_Name::text, h.HG_ShDate::text, h.NuGhabz,
           CASE WHEN _RepGhabzAnbar.Dir = 1 THEN
                CASE m.Doc_Kind
                    WHEN 'KH' THEN (SELECT hs.M_Num FROM dbo.H_KH f JOIN dbo.HeadS hs ON hs.A_Num = f.S_A_Num WHERE f.NuKH = m.Doc_No)
                    WHEN 'BFO' THEN (SELECT hs.M_Num FROM dbo.H_BFO f JOIN dbo.HeadS hs ON hs.A_Num = f.S_A_Num WHERE f.NuBFO = m.Doc_No)
                END
           END::integer
    FROM m JOIN g ON g.K_Code = m.K_Code
    JOIN dbo.H_Ghabz h ON h.Id_Ghabz = m.Id_Ghabz
    JOIN dbo.AnbarID a ON a.A_Code = m.A_Code
    LEFT JOIN t ON t.acc = coalesce(m.Taraf_AccCode, '')
    ORDER BY m.Move_Date, h.NuGhabz, m.RowID;
END
$$;

CREATE OR REPLACE FUNCTION dbo.Rep_HavalehAnbar(Tot text, TCode text DEFAULT NULL, KCode text DEFAULT NULL,
                                                AzDate timestamp DEFAULT NULL, TaDate timestamp DEFAULT NULL,
                                                K_Sazandeh text DEFAULT NULL, K_Group text DEFAULT NULL,
                                                K_GroupItem text DEFAULT NULL, K_Prop1 integer DEFAULT NULL,
                                                K_Prop2 integer DEFAULT NULL, K_Prop3 integer DEFAULT NULL,
                                                K_Prop4 integer DEFAULT NULL, ProKind text DEFAULT NULL,
                                                ProCode integer DEFAULT NULL)
RETURNS TABLE (Qty numeric, Note text, T_Code text, T_Name text, K_Code text, K_Name text, A_Code text, A_Name text,
               shdate text, NuGhabz integer)
LANGUAGE sql STABLE AS $$
    SELECT r.Qty, r.Note, r.T_Code, r.T_Name, r.K_Code, r.K_Name, r.A_Code, r.A_Name, r.shdate, r.NuGhabz
    FROM dbo._RepGhabzAnbar(-1::smallint, Tot, TCode, KCode, AzDate, TaDate, K_Sazandeh, K_Group, K_GroupItem,
                            K_Prop1, K_Prop2, K_Prop3, K_Prop4, ProKind, ProCode) r
$$;

CREATE OR REPLACE FUNCTION dbo.Rep_ResidAnbar(Tot text, TCode text DEFAULT NULL, KCode text DEFAULT NULL,
                                              AzDate timestamp DEFAULT NULL, TaDate timestamp DEFAULT NULL,
                                              K_Sazandeh text DEFAULT NULL, K_Group text DEFAULT NULL,
                                              K_GroupItem text DEFAULT NULL, K_Prop1 integer DEFAULT NULL,
                                              K_Prop2 integer DEFAULT NULL, K_Prop3 integer DEFAULT NULL,
                                              K_Prop4 integer DEFAULT NULL, ProKind text DEFAULT NULL,
                                              ProCode integer DEFAULT NULL)
RETURNS TABLE (Qty numeric, Note text, T_Code text, T_Name text, K_Code text, K_Name text, A_Code text, A_Name text,
               shdate text, NuGhabz integer, NuSanad integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo._RepGhabzAnbar(1::smallint, Tot, TCode, KCode, AzDate, TaDate, K_Sazandeh, K_Group, K_GroupItem,
                                     K_Prop1, K_Prop2, K_Prop3, K_Prop4, ProKind, ProCode)
$$;

-- The stock of the goods per warehouse with a condition on the quantity, from the stock
-- rows (Inventory) only. A_Code NULL is every warehouse below '900' the session's user
-- sees, a warehouse given only when the user sees it; only the goods the user sees.
-- KalaGroup is a group code (the first characters of the goods' section K_GI), KalaItem a
-- section's three-character item (the last three characters of K_GI), KalaMaker a producer
-- (M_Code), K_Prop1 … K_Prop4 property ids. MeghdarKind 'M' more than, 'E' equal to, 'L' less
-- than Meghdar (either letter case; Meghdar NULL is 0), NULL no condition. The shown code
-- and name are the company's (dbo.WhichKalaCode(), dbo.WhichKalaName()).
CREATE OR REPLACE FUNCTION dbo._StockCondition(Mojodi numeric, MeghdarKind text, Meghdar numeric)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE upper(nullif(btrim(MeghdarKind), ''))
               WHEN 'M' THEN Mojodi > coalesce(Meghdar, 0)
               WHEN 'E' THEN Mojodi = coalesce(Meghdar, 0)
               WHEN 'L' THEN Mojodi < coalesce(Meghdar, 0)
               ELSE true
           END
$$;

CREATE OR REPLACE FUNCTION dbo._RptMojodi(p_anbar text, p_group text, p_item text, p_maker text, p_prop1 integer,
                                           p_prop2 integer, p_prop3 integer, p_prop4 integer, p_kind text, p_amount numeric)
RETURNS TABLE (L_P_Omdeh numeric, L_P_Forosh numeric, L_P_Kharid numeric, Mojodi numeric, K_Name1 text,
               KP4_Name text, KP3_Name text, KP2_Name text, KP1_Name text, K_UserCode text, A_Code text, K_Code text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan SET jit = off AS $$ #variable_conflict use_variable
-- plpgsql for its custom plans: the empty filters and the condition not asked drop out.
DECLARE
    u text;
    vk text;
    va text;
    code_show text := dbo.WhichKalaCode();
    name_show text := dbo.WhichKalaName();
    v_a text := nullif(btrim(p_anbar), '');
    v_grp text := nullif(btrim(p_group), '');
    v_item text := nullif(btrim(p_item), '');
    v_maker text := nullif(btrim(p_maker), '');
    v_kind text := upper(nullif(btrim(p_kind), ''));
    v_amount numeric := coalesce(p_amount, 0);
    all_goods boolean;
    anbars text[];
BEGIN
    SELECT s.UserCode, s.Vi_Kala, s.Vi_Anbar INTO u, vk, va FROM dbo.SessionVisibility() s;
    all_goods := u IS NULL OR upper(btrim(coalesce(vk, ''))) = 'ALL';
    anbars := ARRAY(SELECT w.A_Code::text FROM dbo.AnbarID w
                    WHERE (CASE WHEN v_a IS NULL THEN w.A_Code < '900' ELSE w.A_Code = v_a END)
                      AND (u IS NULL OR dbo.IsVisible(va, w.A_Code)));
    IF v_kind NOT IN ('M', 'E', 'L') THEN
        v_kind := NULL;
    END IF;
    RETURN QUERY
    SELECT i.L_P_Omdeh::numeric, i.L_P_Forosh::numeric, i.L_P_Kharid::numeric, i.Mojodi,
           CASE name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text,
           p4.KPr_Name::text, p3.KPr_Name::text, p2.KPr_Name::text, p1.KPr_Name::text,
           CASE code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                ELSE k.K_Code END::text,
           i.A_Code::text, k.K_Code::text
    FROM dbo.Inventory i JOIN dbo.KalaId k ON k.K_Code = i.K_Code
    LEFT JOIN dbo.Kala_Prop1 p1 ON p1.KPr1_ID = k.K_PropID1 LEFT JOIN dbo.Kala_Prop2 p2 ON p2.KPr2_ID = k.K_PropID2
    LEFT JOIN dbo.Kala_Prop3 p3 ON p3.KPr3_ID = k.K_PropID3 LEFT JOIN dbo.Kala_Prop4 p4 ON p4.KPr4_ID = k.K_PropID4
    WHERE i.A_Code = ANY (anbars)
      AND (all_goods OR dbo.IsVisible(vk, k.K_Code))
      AND (v_grp IS NULL OR left(k.K_GI, length(v_grp)) = v_grp)
      AND (v_item IS NULL OR right(k.K_GI, 3) = v_item)
      AND (v_maker IS NULL OR k.M_Code = v_maker)
      AND (p_prop1 IS NULL OR k.K_PropID1 = p_prop1)
      AND (p_prop2 IS NULL OR k.K_PropID2 = p_prop2)
      AND (p_prop3 IS NULL OR k.K_PropID3 = p_prop3)
      AND (p_prop4 IS NULL OR k.K_PropID4 = p_prop4)
      AND (v_kind IS NULL OR (v_kind = 'M' AND i.Mojodi > v_amount) OR (v_kind = 'E' AND i.Mojodi = v_amount)
           OR (v_kind = 'L' AND i.Mojodi < v_amount))
    ORDER BY i.A_Code, 5, k.K_Code;
END
$$;

CREATE OR REPLACE FUNCTION dbo.RPT_Mojodi(A_Code text DEFAULT NULL, KalaGroup text DEFAULT NULL, KalaItem text DEFAULT NULL,
                                          KalaMaker text DEFAULT NULL, K_Prop1 integer DEFAULT NULL,
                                          K_Prop2 integer DEFAULT NULL, K_Prop3 integer DEFAULT NULL,
                                          K_Prop4 integer DEFAULT NULL, MeghdarKind text DEFAULT NULL,
                                          Meghdar numeric DEFAULT NULL)
RETURNS TABLE (L_P_Omdeh numeric, L_P_Forosh numeric, L_P_Kharid numeric, Mojodi numeric, K_Name1 text,
               KP4_Name text, KP3_Name text, KP2_Name text, KP1_Name text, K_UserCode text, A_Code text, K_Code text)
LANGUAGE sql STABLE AS $$
    SELECT * FROM dbo._RptMojodi(A_Code, KalaGroup, KalaItem, KalaMaker, K_Prop1, K_Prop2, K_Prop3, K_Prop4, MeghdarKind, Meghdar)
$$;

-- The same per model and colour (Model_Inventory, Color_Model_Inventory): a colour's row
-- with the colour's stock, a model without colours as one row with the model's.
CREATE OR REPLACE FUNCTION dbo.RPT_Mojodi_Model(A_Code text DEFAULT NULL, KalaGroup text DEFAULT NULL,
                                                KalaItem text DEFAULT NULL, MeghdarKind text DEFAULT NULL,
                                                Meghdar numeric DEFAULT NULL)
RETURNS TABLE (Mojodi numeric, C_Name text, M_Name text, K_Name1 text, K_UserCode text, A_Code text, K_Code text,
               M_Code integer, C_Code integer)
LANGUAGE sql STABLE AS $$
    WITH v AS MATERIALIZED (SELECT s.*, dbo.WhichKalaCode() AS code_show, dbo.WhichKalaName() AS name_show
                            FROM dbo.SessionVisibility() s),
    a AS MATERIALIZED (
        SELECT w.A_Code FROM dbo.AnbarID w CROSS JOIN v
        WHERE (CASE WHEN nullif(btrim(RPT_Mojodi_Model.A_Code), '') IS NULL THEN w.A_Code < '900'
                    ELSE w.A_Code = btrim(RPT_Mojodi_Model.A_Code) END)
          AND (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Anbar, w.A_Code))
    ),
    r AS (
        SELECT coalesce(c.Mojodi, m.Mojodi) AS Mojodi, co.C_Name, mo.M_Name, m.K_Code, m.A_Code, m.M_Code, c.C_Code
        FROM dbo.Model_Inventory m JOIN a ON a.A_Code = m.A_Code JOIN dbo.Model mo ON mo.M_Code = m.M_Code
        LEFT JOIN dbo.Color_Model_Inventory c ON c.A_Code = m.A_Code AND c.K_Code = m.K_Code AND c.M_Code = m.M_Code
        LEFT JOIN dbo.Color co ON co.C_Code = c.C_Code
    )
    SELECT r.Mojodi, coalesce(r.C_Name, '')::text, r.M_Name::text,
           CASE v.name_show WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END::text,
           CASE v.code_show WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani WHEN 'BC' THEN k.Barcode
                ELSE k.K_Code END::text,
           r.A_Code::text, r.K_Code::text, r.M_Code, r.C_Code
    FROM r JOIN dbo.KalaId k ON k.K_Code = r.K_Code CROSS JOIN v
    WHERE (v.UserCode IS NULL OR dbo.IsVisible(v.Vi_Kala, k.K_Code))
      AND (nullif(btrim(KalaGroup), '') IS NULL OR left(k.K_GI, length(btrim(KalaGroup))) = btrim(KalaGroup))
      AND (nullif(btrim(KalaItem), '') IS NULL OR right(k.K_GI, 3) = btrim(KalaItem))
      AND dbo._StockCondition(r.Mojodi, MeghdarKind, Meghdar)
    ORDER BY r.A_Code, 4, r.K_Code, 3, 2
$$;

-- The sale invoices behind a negative stock: the outgoing sale rows of the goods item in
-- the warehouse, newest first (the ledger's order backwards), up to the row whose running
-- total (_Sum) covers the negative stock K_Request (its size; a request of 0 or above names
-- none). Credit_AccCode is the sale's party account, Fo_ShDate its Solar date, NuFo the
-- invoice's number. Read by the ledger's goods and warehouse index, stopping there.
CREATE OR REPLACE FUNCTION dbo.fn_NegativebalanceSource(A_Code text, K_Code text, K_Request numeric)
RETURNS TABLE (Credit_AccCode text, K_Qty1 numeric, Fo_ShDate text, NuFo integer, _Sum numeric)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    need numeric := -coalesce(K_Request, 0);
    total numeric := 0;
    r record;
BEGIN
    IF need <= 0 OR NOT dbo.SessionSeesWarehouse(A_Code) OR NOT dbo.SessionSeesGoods(K_Code) THEN
        RETURN;
    END IF;
    FOR r IN SELECT s.Taraf_AccCode, s.K_Qty1 AS q, s.Move_Date, s.Doc_No
             FROM dbo.Stock_Move s
             WHERE s.K_Code = fn_NegativebalanceSource.K_Code AND s.A_Code = fn_NegativebalanceSource.A_Code
               AND s.Dir = -1 AND s.Move_Kind = 'FO'
             ORDER BY s.Move_Date DESC, s.Ord0 DESC, s.Move_ID DESC
    LOOP
        total := total + r.q;
        Credit_AccCode := r.Taraf_AccCode;
        K_Qty1 := r.q;
        Fo_ShDate := dbo.pdate(r.Move_Date);
        NuFo := r.Doc_No;
        _Sum := total;
        RETURN NEXT;
        EXIT WHEN total >= need;
    END LOOP;
END
$$;
