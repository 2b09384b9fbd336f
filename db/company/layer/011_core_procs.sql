-- Fiscal-year database: procedures of the company data module.

-- The number of client sessions connected to a database (the company data module clears
-- the temporary documents only when it is alone on its database).
CREATE OR REPLACE FUNCTION dbo.usp_DBConnectedUserCount(dbname text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer
    FROM pg_stat_activity a
    WHERE a.datname = lower(btrim(usp_DBConnectedUserCount.dbname))
      AND a.backend_type = 'client backend'
$$;
