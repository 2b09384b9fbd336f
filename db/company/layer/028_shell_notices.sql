-- Notices of the main window.

-- Whether a birthday falls in the days from `from_day` to `from_day` + `days`, both ends
-- included, compared on month and day. A window that runs over the end of the year goes
-- on from the first of January (from 25 December for ten days takes in 1 to 4 January).
CREATE OR REPLACE FUNCTION dbo.IsBirthdayWithin(birth timestamp, from_day date, days integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN birth IS NULL OR from_day IS NULL OR days IS NULL OR days < 0 THEN false
        WHEN days >= 365 THEN true
        WHEN to_char(from_day, 'MM-DD') <= to_char(from_day + days, 'MM-DD')
            THEN to_char(birth, 'MM-DD') BETWEEN to_char(from_day, 'MM-DD') AND to_char(from_day + days, 'MM-DD')
        ELSE to_char(birth, 'MM-DD') >= to_char(from_day, 'MM-DD')
          OR to_char(birth, 'MM-DD') <= to_char(from_day + days, 'MM-DD')
    END
$$;
