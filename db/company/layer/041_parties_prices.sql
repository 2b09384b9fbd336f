-- Fiscal-year database: the prices of a party's price group.
--
-- A price formula is written with the tokens {PKH} (purchase price), {PFO1} (wholesale),
-- {PRE} (retail), {PFO2} .. {PFO5} (further sale prices), numbers, the operators + - * /
-- and % (a % b is b percent of a, as strong as * and /), parentheses, and the rounding
-- markers "$n" (n decimals) and "^n" (n integer places) just before a ")", which round the
-- value enclosed by that pair of parentheses. Nothing of the text ever becomes SQL: it is
-- read by the small parser below.

-- The parser, by recursive descent over the formula text s, from position pos; each part
-- gives the position after what it read and the value.
--   expr   := term { ("+" | "-") term }
--   term   := factor { ("*" | "/" | "%") factor }
--   factor := number | "-" factor | "(" expr [ ("$" | "^") digits ] ")"
-- Tokens have been replaced by numbers before. A malformed text raises an error.
CREATE OR REPLACE FUNCTION dbo.PriceFormulaFactor(s text, INOUT pos integer, OUT val numeric)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    c     text := substr(s, pos, 1);
    start integer;
    n     integer;
BEGIN
    IF c = '-' THEN
        SELECT f.pos, f.val INTO pos, val FROM dbo.PriceFormulaFactor(s, pos + 1) f;
        val := -val;
        RETURN;
    END IF;
    IF c = '(' THEN
        SELECT e.pos, e.val INTO pos, val FROM dbo.PriceFormulaExpr(s, pos + 1) e;
        c := substr(s, pos, 1);
        IF c IN ('$', '^') THEN
            start := pos + 1;
            pos := start;
            WHILE substr(s, pos, 1) ~ '^[0-9]$' LOOP
                pos := pos + 1;
            END LOOP;
            IF pos = start OR pos - start > 3 THEN
                RAISE EXCEPTION 'price formula: a rounding marker needs its digits at %', start;
            END IF;
            n := substr(s, start, pos - start)::integer;
            val := round(val, CASE c WHEN '$' THEN n ELSE -n END);
        END IF;
        IF substr(s, pos, 1) <> ')' THEN
            RAISE EXCEPTION 'price formula: ")" expected at %', pos;
        END IF;
        pos := pos + 1;
        RETURN;
    END IF;
    start := pos;
    WHILE substr(s, pos, 1) ~ '^[0-9.]$' LOOP
        pos := pos + 1;
    END LOOP;
    IF pos = start OR substr(s, start, pos - start) !~ '^[0-9]+(\.[0-9]*)?$|^\.[0-9]+$' THEN
        RAISE EXCEPTION 'price formula: a number expected at %', start;
    END IF;
    val := substr(s, start, pos - start)::numeric;
END $$;

CREATE OR REPLACE FUNCTION dbo.PriceFormulaTerm(s text, INOUT pos integer, OUT val numeric)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    c text;
    r numeric;
BEGIN
    SELECT f.pos, f.val INTO pos, val FROM dbo.PriceFormulaFactor(s, pos) f;
    LOOP
        c := substr(s, pos, 1);
        EXIT WHEN c NOT IN ('*', '/', '%');
        SELECT f.pos, f.val INTO pos, r FROM dbo.PriceFormulaFactor(s, pos + 1) f;
        val := CASE c WHEN '*' THEN val * r WHEN '/' THEN val / r ELSE val * r / 100 END;
    END LOOP;
END $$;

CREATE OR REPLACE FUNCTION dbo.PriceFormulaExpr(s text, INOUT pos integer, OUT val numeric)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    c text;
    r numeric;
BEGIN
    SELECT t.pos, t.val INTO pos, val FROM dbo.PriceFormulaTerm(s, pos) t;
    LOOP
        c := substr(s, pos, 1);
        EXIT WHEN c NOT IN ('+', '-');
        SELECT t.pos, t.val INTO pos, r FROM dbo.PriceFormulaTerm(s, pos + 1) t;
        val := CASE c WHEN '+' THEN val + r ELSE val - r END;
    END LOOP;
END $$;

-- The value of a price formula for the seven prices of one goods item.
CREATE OR REPLACE FUNCTION dbo.EvalPriceFormula(formula text, PKH numeric, PFO1 numeric, PRE numeric, PFO2 numeric,
                                     PFO3 numeric, PFO4 numeric, PFO5 numeric)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    s   text := replace(coalesce(formula, ''), ' ', '');
    pos integer;
    val numeric;
BEGIN
    s := replace(s, '{PKH}', '(' || coalesce(PKH, 0)::text || ')');
    s := replace(s, '{PFO1}', '(' || coalesce(PFO1, 0)::text || ')');
    s := replace(s, '{PRE}', '(' || coalesce(PRE, 0)::text || ')');
    s := replace(s, '{PFO2}', '(' || coalesce(PFO2, 0)::text || ')');
    s := replace(s, '{PFO3}', '(' || coalesce(PFO3, 0)::text || ')');
    s := replace(s, '{PFO4}', '(' || coalesce(PFO4, 0)::text || ')');
    s := replace(s, '{PFO5}', '(' || coalesce(PFO5, 0)::text || ')');
    IF s = '' OR s !~ '^[0-9.+*/%()$^-]+$' THEN
        RAISE EXCEPTION 'price formula: "%" is not a price formula', formula;
    END IF;
    SELECT e.pos, e.val INTO pos, val FROM dbo.PriceFormulaExpr(s, 1) e;
    IF pos <= length(s) THEN
        RAISE EXCEPTION 'price formula: unexpected "%" at %', substr(s, pos, 1), pos;
    END IF;
    RETURN val;
END $$;

-- CalcPriceForGuy: the price of a goods item for a party, by the party's price group
-- (Guys.G_Group). The formula is the group's row for the goods item ("KC"), else its row
-- for the goods item's section ("KI", group and section), else its row for the goods
-- item's group ("KG"), else the group's formula for all goods; the row's (or group's)
-- after-calculation rounding is then applied (RndDigit integer digits, "U" up, "D" down).
-- {PKH} is the goods item's last purchase price now, or its list purchase price when it
-- has no purchase. RetValue is the price rounded to four decimals; 0 for a party without
-- a price group, an unknown goods item, or a group without a formula for it.
CREATE OR REPLACE FUNCTION dbo.CalcPriceForGuy(GuyCode text, KalaCode text, OUT RetValue dbo.money4)
LANGUAGE plpgsql STABLE AS $$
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
    -- The goods item's section and group: K_GI is a section (level 2, its group in
    -- GI_PCode) or a group itself (level 1).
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
    IF rnd AND coalesce(rdigit, 0) > 0 THEN
        unit := power(10::numeric, rdigit);
        v := CASE WHEN upper(rkind) = 'D' THEN floor(v / unit) ELSE ceil(v / unit) END * unit;
    END IF;
    RetValue := round(v, 4);
END $$;
