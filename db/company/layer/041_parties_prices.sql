-- Fiscal-year database: the prices of a party's price group.
--
-- A price formula is the text the formula editor of the price-group window builds from its
-- buttons (parties/UPriceFormula.h), stored wrapped in one outer pair of parentheses:
--   the seven prices of the goods item  {PKH} purchase, {PFO1} wholesale, {PRE} retail,
--                                       {PFO2} .. {PFO5} the further sale prices;
--   numbers                             digits with at most one ".";
--   operators                           + - * / with the usual precedence, and %, as strong
--                                       as * and /: a % b is b percent of a (a * b / 100);
--   parentheses;
--   rounding markers                    "$" n just before a ")" rounds the value enclosed by
--                                       that pair to n decimals, Round(x, n); "^" n to n
--                                       integer places, Round(x, -n): Round(150.754, -1) is
--                                       150, Round(150.754, 2) 150.75, Round(154561, -5)
--                                       200000, Round(154561, -6) 0 (half away from zero).
-- Nothing of the text ever becomes SQL: it is read by the small parser below. The editor's
-- check lets through some texts that cannot be read (one that ends with an operator,
-- parentheses that do not pair up, a number after a ")"): such a text, and one that divides
-- by zero, is no price, and its value is NULL, never an error.

-- The parser, by recursive descent over the formula text s, from position pos; each part
-- gives the position after what it read and the value, or a NULL position when the text
-- cannot be read there.
--   expr   := term { ("+" | "-") term }
--   term   := factor { ("*" | "/" | "%") factor }
--   factor := number | "-" factor | "(" expr [ ("$" | "^") digits ] ")"
-- Tokens have been replaced by their numbers in parentheses before.
CREATE OR REPLACE FUNCTION dbo.PriceFormulaFactor(s text, INOUT pos integer, OUT val numeric)
LANGUAGE plpgsql IMMUTABLE AS $$ #variable_conflict use_variable
DECLARE
    c     text := substr(s, pos, 1);
    start integer;
    n     numeric;
BEGIN
    IF c = '-' THEN
        SELECT f.pos, f.val INTO pos, val FROM dbo.PriceFormulaFactor(s, pos + 1) f;
        val := -val;
        RETURN;
    END IF;
    IF c = '(' THEN
        SELECT e.pos, e.val INTO pos, val FROM dbo.PriceFormulaExpr(s, pos + 1) e;
        IF pos IS NULL THEN
            RETURN;
        END IF;
        c := substr(s, pos, 1);
        IF c IN ('$', '^') THEN
            start := pos + 1;
            pos := start;
            WHILE substr(s, pos, 1) ~ '^[0-9]$' LOOP
                pos := pos + 1;
            END LOOP;
            IF pos = start THEN
                pos := NULL;
                RETURN;
            END IF;
            -- More places than a price has round it to nothing, or leave it as it is.
            n := least(substr(s, start, pos - start)::numeric, 1000);
            val := round(val, CASE c WHEN '$' THEN n ELSE -n END::integer);
        END IF;
        IF substr(s, pos, 1) <> ')' THEN
            pos := NULL;
            RETURN;
        END IF;
        pos := pos + 1;
        RETURN;
    END IF;
    start := pos;
    WHILE substr(s, pos, 1) ~ '^[0-9.]$' LOOP
        pos := pos + 1;
    END LOOP;
    IF pos = start OR substr(s, start, pos - start) !~ '^[0-9]+(\.[0-9]*)?$|^\.[0-9]+$' THEN
        pos := NULL;
        RETURN;
    END IF;
    val := substr(s, start, pos - start)::numeric;
END $$;

CREATE OR REPLACE FUNCTION dbo.PriceFormulaTerm(s text, INOUT pos integer, OUT val numeric)
LANGUAGE plpgsql IMMUTABLE AS $$ #variable_conflict use_variable
DECLARE
    c text;
    r numeric;
BEGIN
    SELECT f.pos, f.val INTO pos, val FROM dbo.PriceFormulaFactor(s, pos) f;
    WHILE pos IS NOT NULL LOOP
        c := substr(s, pos, 1);
        EXIT WHEN c NOT IN ('*', '/', '%');
        SELECT f.pos, f.val INTO pos, r FROM dbo.PriceFormulaFactor(s, pos + 1) f;
        EXIT WHEN pos IS NULL;
        IF c = '/' AND r = 0 THEN
            pos := NULL;
            EXIT;
        END IF;
        val := CASE c WHEN '*' THEN val * r WHEN '/' THEN val / r ELSE val * r / 100 END;
    END LOOP;
END $$;

CREATE OR REPLACE FUNCTION dbo.PriceFormulaExpr(s text, INOUT pos integer, OUT val numeric)
LANGUAGE plpgsql IMMUTABLE AS $$ #variable_conflict use_variable
DECLARE
    c text;
    r numeric;
BEGIN
    SELECT t.pos, t.val INTO pos, val FROM dbo.PriceFormulaTerm(s, pos) t;
    WHILE pos IS NOT NULL LOOP
        c := substr(s, pos, 1);
        EXIT WHEN c NOT IN ('+', '-');
        SELECT t.pos, t.val INTO pos, r FROM dbo.PriceFormulaTerm(s, pos + 1) t;
        EXIT WHEN pos IS NULL;
        val := CASE c WHEN '+' THEN val + r ELSE val - r END;
    END LOOP;
END $$;

-- The value of a price formula for the seven prices of one goods item (NULL counts as 0);
-- NULL for a text that is no price (above).
CREATE OR REPLACE FUNCTION dbo.EvalPriceFormula(formula text, PKH numeric, PFO1 numeric, PRE numeric, PFO2 numeric,
                                     PFO3 numeric, PFO4 numeric, PFO5 numeric)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$ #variable_conflict use_variable
DECLARE
    s     text := replace(coalesce(formula, ''), ' ', '');
    pos   integer;
    val   numeric;
    depth integer := 0;
    c     text;
BEGIN
    s := replace(s, '{PKH}', '(' || coalesce(PKH, 0)::text || ')');
    s := replace(s, '{PFO1}', '(' || coalesce(PFO1, 0)::text || ')');
    s := replace(s, '{PRE}', '(' || coalesce(PRE, 0)::text || ')');
    s := replace(s, '{PFO2}', '(' || coalesce(PFO2, 0)::text || ')');
    s := replace(s, '{PFO3}', '(' || coalesce(PFO3, 0)::text || ')');
    s := replace(s, '{PFO4}', '(' || coalesce(PFO4, 0)::text || ')');
    s := replace(s, '{PFO5}', '(' || coalesce(PFO5, 0)::text || ')');
    IF s = '' OR s !~ '^[0-9.+*/%()$^-]+$' THEN
        RETURN NULL;
    END IF;
    -- Parentheses nested deeper than any price needs are no price either (the parser
    -- would go as deep).
    FOREACH c IN ARRAY regexp_split_to_array(regexp_replace(s, '[^()]', '', 'g'), '') LOOP
        depth := depth + CASE c WHEN '(' THEN 1 ELSE -1 END;
        IF depth > 100 THEN
            RETURN NULL;
        END IF;
    END LOOP;
    SELECT e.pos, e.val INTO pos, val FROM dbo.PriceFormulaExpr(s, 1) e;
    IF pos IS NULL OR pos <= length(s) THEN
        RETURN NULL;
    END IF;
    RETURN val;
END $$;

-- CalcPriceForGuy: the price of a goods item for a party, by the party's price group
-- (Guys.G_Group, a Guy_Group row with GG_IsPriceGroup).
--
-- Which formula applies: the group's row for the goods item itself ("KC", GGD_K_Code),
-- else its row for the goods item's section ("KI", GGD_K_G and GGD_K_I), else its row for
-- the goods item's group ("KG", GGD_K_G), else the group's formula for all goods
-- (GG_Formula); among rows of one scope the first made (GGD_RowID). The goods item's
-- section is its K_GI when that is a section (GI_Lvl 2, its group in GI_PCode), its group
-- K_GI itself when that is a group (level 1). A row or group without formula text does not
-- apply.
--
-- Where each price of the formula comes from (KalaId of the goods item, NULL as 0): {PKH}
-- the goods item's last purchase price now (dbo.LastPr_KhAtDate), or its list purchase
-- price K_PrKH when it has none; {PFO1} K_PrFo; {PRE} K_PrRe; {PFO2} .. {PFO5} P_Fo2 ..
-- P_Fo5.
--
-- The rounding after the calculation, of the row (or the group) that gave the formula:
-- with RndAfterCalcValue set and RndDigit n above 0 the value is rounded to a multiple of
-- 10^n, upwards for RndKind "U" and downwards for "D": with one digit 1666 becomes 1670
-- upwards and 1660 downwards, a multiple stays as it is.
--
-- RetValue is the price rounded to four decimals; 0 for a party without a price group, an
-- unknown goods item, a group without a formula for it, and a formula that is no price
-- (EvalPriceFormula NULL): the sale screens then take the list price (GetPriceForGuy).
CREATE OR REPLACE FUNCTION dbo.CalcPriceForGuy(GuyCode text, KalaCode text, OUT RetValue dbo.money4)
LANGUAGE plpgsql STABLE AS $$ #variable_conflict use_variable
DECLARE
    grp     dbo.Guy_Group%ROWTYPE;
    k       record;
    sect    text;
    kgroup  text;
    formula text;
    rnd     boolean;
    rkind   text;
    rdigit  integer;
    pkh     numeric;
    v       numeric;
    unit    numeric;
BEGIN
    RetValue := 0;
    SELECT g.* INTO grp
    FROM dbo.Guys p JOIN dbo.Guy_Group g ON g.GG_Id = p.G_Group AND g.GG_IsPriceGroup
    WHERE p.Guy_Code = CalcPriceForGuy.GuyCode;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT * INTO k FROM dbo.KalaId WHERE KalaId.K_Code = CalcPriceForGuy.KalaCode;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT CASE WHEN gi.GI_Lvl = 2 THEN gi.GI_Code END, CASE WHEN gi.GI_Lvl = 2 THEN gi.GI_PCode ELSE gi.GI_Code END
    INTO sect, kgroup
    FROM dbo.GI_Kala gi WHERE gi.GI_Code = k.K_GI;

    SELECT d.GGD_Formula, d.RndAfterCalcValue, d.RndKind, d.RndDigit INTO formula, rnd, rkind, rdigit
    FROM dbo.Guy_Group_Detail d
    WHERE d.GGD_Id = grp.GG_Id
      AND nullif(btrim(d.GGD_Formula), '') IS NOT NULL
      AND ((d.GGD_DecisionBase = 'KC' AND d.GGD_K_Code = k.K_Code)
        OR (d.GGD_DecisionBase = 'KI' AND d.GGD_K_I = sect AND d.GGD_K_G = kgroup)
        OR (d.GGD_DecisionBase = 'KG' AND d.GGD_K_G = kgroup))
    ORDER BY CASE d.GGD_DecisionBase WHEN 'KC' THEN 1 WHEN 'KI' THEN 2 ELSE 3 END, d.GGD_RowID
    LIMIT 1;
    IF NOT FOUND THEN
        formula := nullif(btrim(grp.GG_Formula), '');
        rnd := grp.RndAfterCalcValue;
        rkind := grp.RndKind;
        rdigit := grp.RndDigit;
    END IF;
    IF formula IS NULL THEN
        RETURN;
    END IF;

    pkh := nullif(dbo.LastPr_KhAtDate(k.K_Code, NULL, localtimestamp), 0);
    v := dbo.EvalPriceFormula(formula, coalesce(pkh, k.K_PrKH), k.K_PrFo, k.K_PrRe, k.P_Fo2, k.P_Fo3, k.P_Fo4, k.P_Fo5);
    IF v IS NULL THEN
        RETURN;
    END IF;
    IF rnd AND coalesce(rdigit, 0) > 0 THEN
        unit := power(10::numeric, rdigit);
        v := CASE WHEN upper(rkind) = 'D' THEN floor(v / unit) ELSE ceil(v / unit) END * unit;
    END IF;
    RetValue := round(v, 4);
END $$;
