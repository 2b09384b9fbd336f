-- Solar Hijri dates on the server, the same calendar as the program's (core/USolarDate):
-- months of 31 (1-6), 30 (7-11) and 29 days (12), 30 in a leap year, which is one with
-- (year * 8 + 29) mod 33 < 8; 1403/01/01 is 20 March 2024. Solar dates are texts
-- 'YYYY/MM/DD' of the years 1 to 9999. Functions give NULL for a text that is not a valid
-- Solar date; dbo.pdate refuses a day outside those years.
--
--   dbo.pdate(date | timestamp | timestamptz | text)  Solar text of a date
--   dbo.SolarInRange(date)                            whether the calendar writes the day
--   dbo.GDate(text)                                   the date of a Solar text
--   dbo.IsValidFarsiDate(text)                        valid Solar text (1402/1/5 too)
--   dbo.SolarDateArg(text, name)                      a whole date argument, or refused
--   dbo.SolarIsLeap(year), dbo.SolarDaysInMonth(year, month)
--   dbo.SolarStartOfMonth / SolarEndOfMonth / SolarStartOfYear / SolarEndOfYear(text)
--   dbo.SolarIncMonth(text, months)                   moved by months, day cut to the month

-- The small helpers are single SQL expressions, which the planner inlines into the
-- statements and procedures that call them.

CREATE OR REPLACE FUNCTION dbo.SolarIsLeap(y bigint)
RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT ((y * 8 + 29) % 33 + 33) % 33 < 8
$$;

CREATE OR REPLACE FUNCTION dbo.SolarDaysInMonth(y bigint, m integer)
RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN y = 0 OR m < 1 OR m > 12 THEN 0
        WHEN m <= 6 THEN 31
        WHEN m <= 11 THEN 30
        WHEN ((y * 8 + 29) % 33 + 33) % 33 < 8 THEN 30
        ELSE 29
    END
$$;

-- Days from 0000/01/01 (21 March 621) to the first day of the year: 365 a year and the
-- leap days before it, floor((8 × year + 21) / 33) by the 33-year rule.
CREATE OR REPLACE FUNCTION dbo.SolarDaysBeforeYear(y bigint)
RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT 365 * y + (8 * y + 21 - ((8 * y + 21) % 33 + 33) % 33) / 33
$$;

-- Days before the first day of the month within its year.
CREATE OR REPLACE FUNCTION dbo.SolarDaysBeforeMonth(m integer)
RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN m <= 7 THEN 31 * (m - 1) ELSE 186 + 30 * (m - 7) END
$$;

-- The i-th "/"-separated part of a Solar text that IsValidFarsiDate accepted.
CREATE OR REPLACE FUNCTION dbo.SolarPart(s text, i integer)
RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT split_part(s, '/', i)::integer
$$;

-- The Solar text of year, month and day (zero-padded month and day).
CREATE OR REPLACE FUNCTION dbo.SolarText(y bigint, m integer, d integer)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT left(y::text, 4) || '/' || lpad(m::text, 2, '0') || '/' || lpad(d::text, 2, '0')
$$;

-- Year, month and day are the parts before the first "/", between it and the second, and
-- after the second, each a whole number of digits of at most 65535 (leading zeros
-- allowed); 1402/1/5 is valid.
CREATE OR REPLACE FUNCTION dbo.IsValidFarsiDate(s text)
RETURNS boolean
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$ #variable_conflict use_variable
DECLARE
    y integer;
    m integer;
    d integer;
BEGIN
    IF s IS NULL OR s !~ '^0*[0-9]{1,5}/0*[0-9]{1,5}/0*[0-9]{1,5}$' THEN
        RETURN false;
    END IF;
    y := dbo.SolarPart(s, 1);
    m := dbo.SolarPart(s, 2);
    d := dbo.SolarPart(s, 3);
    RETURN y BETWEEN 1 AND 65535 AND m BETWEEN 1 AND 12 AND d BETWEEN 1 AND dbo.SolarDaysInMonth(y, m);
END $$;

-- Whether the calendar writes day g: Solar years 1 to 9999 (0001/01/01 is 21 March 622).
CREATE OR REPLACE FUNCTION dbo.SolarInRange(g date)
RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT g >= date '0622-03-21' AND g < date '0621-03-21' + (365 * 10000 + (8 * 10000 + 21) / 33)
$$;

-- A finite day outside the calendar's range is refused (22008), never written with its
-- year's digits cut.
CREATE OR REPLACE FUNCTION dbo.pdate(g date)
RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$ #variable_conflict use_variable
DECLARE
    n bigint;
    y bigint;
    doy integer;
    m integer;
BEGIN
    IF g IS NULL OR NOT isfinite(g) THEN
        RETURN NULL;
    END IF;
    IF NOT dbo.SolarInRange(g) THEN
        RAISE EXCEPTION 'the day % lies outside the Solar calendar''s years 1 to 9999', g USING ERRCODE = 'datetime_field_overflow';
    END IF;
    n := g - date '0621-03-21';
    y := n * 33 / 12053;   -- 12053 days in 33 years: the year or the one before it
    IF dbo.SolarDaysBeforeYear(y + 1) <= n THEN
        y := y + 1;
    END IF;
    doy := n - dbo.SolarDaysBeforeYear(y);   -- from 0
    m := CASE WHEN doy < 186 THEN doy / 31 + 1 ELSE least((doy - 186) / 30 + 7, 12) END;
    RETURN dbo.SolarText(y, m, doy - dbo.SolarDaysBeforeMonth(m) + 1);
END $$;

CREATE OR REPLACE FUNCTION dbo.pdate(t timestamp)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT dbo.pdate(t::date) $$;

-- The date in the session's time zone.
CREATE OR REPLACE FUNCTION dbo.pdate(t timestamptz)
RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT dbo.pdate(t::date) $$;

-- A Gregorian date text ('2024/03/20', '2024-03-20', a time may follow); NULL when it is
-- not one.
CREATE OR REPLACE FUNCTION dbo.pdate(g text)
RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$ #variable_conflict use_variable
DECLARE
    part text := substring(g FROM '^\s*([0-9]{1,4}[-/.][0-9]{1,2}[-/.][0-9]{1,2})');
BEGIN
    IF part IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN dbo.pdate(to_date(part, 'YYYY/MM/DD'));
EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
    RETURN NULL;
END $$;

-- Written in PL/pgSQL: its simple expressions inline the helpers above, which a plain SQL
-- function here would not when called with an expression.
CREATE OR REPLACE FUNCTION dbo.GDate(s text)
RETURNS date
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$ #variable_conflict use_variable
BEGIN
    IF NOT dbo.IsValidFarsiDate(s) THEN
        RETURN NULL;
    END IF;
    RETURN date '0621-03-21' + (dbo.SolarDaysBeforeYear(dbo.SolarPart(s, 1))
                                + dbo.SolarDaysBeforeMonth(dbo.SolarPart(s, 2)) + dbo.SolarPart(s, 3) - 1)::integer;
END $$;

-- First or last day of the month or the year of a Solar text.
CREATE OR REPLACE FUNCTION dbo.SolarBound(s text, ofYear boolean, atEnd boolean)
RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$ #variable_conflict use_variable
DECLARE
    y integer;
    m integer;
BEGIN
    IF NOT dbo.IsValidFarsiDate(s) THEN
        RETURN NULL;
    END IF;
    y := dbo.SolarPart(s, 1);
    m := CASE WHEN ofYear THEN CASE WHEN atEnd THEN 12 ELSE 1 END ELSE dbo.SolarPart(s, 2) END;
    RETURN dbo.SolarText(y, m, CASE WHEN atEnd THEN dbo.SolarDaysInMonth(y, m) ELSE 1 END);
END $$;

CREATE OR REPLACE FUNCTION dbo.SolarStartOfMonth(s text)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT dbo.SolarBound(s, false, false) $$;

CREATE OR REPLACE FUNCTION dbo.SolarEndOfMonth(s text)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT dbo.SolarBound(s, false, true) $$;

CREATE OR REPLACE FUNCTION dbo.SolarStartOfYear(s text)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT dbo.SolarBound(s, true, false) $$;

CREATE OR REPLACE FUNCTION dbo.SolarEndOfYear(s text)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT dbo.SolarBound(s, true, true) $$;

-- Moved by a signed number of months; the day is cut to the new month's length.
CREATE OR REPLACE FUNCTION dbo.SolarIncMonth(s text, months integer)
RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$ #variable_conflict use_variable
DECLARE
    total bigint;
    y bigint;
    m integer;
BEGIN
    IF months IS NULL OR NOT dbo.IsValidFarsiDate(s) THEN
        RETURN NULL;
    END IF;
    total := dbo.SolarPart(s, 1)::bigint * 12 + (dbo.SolarPart(s, 2) - 1) + months;
    y := floor(total / 12.0)::bigint;
    m := (total - y * 12)::integer + 1;
    IF y < 1 OR y > 9999 THEN
        RETURN NULL;
    END IF;
    RETURN dbo.SolarText(y, m, least(dbo.SolarPart(s, 3), dbo.SolarDaysInMonth(y, m)));
END $$;

-- A Solar date given to a procedure to be compared with the dates the database keeps as
-- text: only a whole, zero-padded 'YYYY/MM/DD' of a valid day is taken; anything else (a
-- part missing, a month or day without its zero, no date) is refused with the named
-- condition invalid_datetime_format (22007), naming the argument. Compared as text,
-- '1403/2/1' would come after '1403/12/20' and before '1403/05/10'.
CREATE OR REPLACE FUNCTION dbo.SolarDateArg(s text, what text DEFAULT 'date')
RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$ #variable_conflict use_variable
BEGIN
    IF s IS NULL OR s !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' OR NOT dbo.IsValidFarsiDate(s) THEN
        RAISE EXCEPTION '%: "%" is not a whole Solar date', what, coalesce(s, 'NULL')
            USING ERRCODE = 'invalid_datetime_format', HINT = 'A date is sent as YYYY/MM/DD, month and day of two digits.';
    END IF;
    RETURN s;
END $$;
