/*
 * Writes the SQL that fills a stock ledger with a repeatable year of movements, and the SQL that
 * works out the stock figures from it. Nothing here touches a database: both functions return text
 * for the caller to run. The movements start as draft lines in bench.line, from which document
 * headers and ledger rows are both drawn, so the two agree on keys, dates and directions. The
 * totals are summed from dbo.Stock_Move alone. Each text sets session_replication_role to replica,
 * which keeps ordinary triggers from firing, and back to origin at its end, so each must run whole
 * in one session.
 */
#include "StockYear.h"

namespace bench {

// The generator's statements: the pseudo-random numbers are hashes of the row number and
// the seed, so that a run is the same whatever the plan.
QString StockYearMovements(const StockYearSize& s)
{
    // One document in twenty is a transfer (uk from 0.90 up to 0.95), and each of its five lines
    // gives an outgoing and an incoming row. The mean is 5 * 1.05 = 5.25 rows a document, so the
    // default 3,000,000 moves make 571,428 documents with 2,857,140 lines. The ledger's row count
    // is therefore close to moves, not equal to it, and the opening rows come on top: about
    // 180,000, from 600,000 stock rows at a chance of 0.3. A change to the share of 'TR' or to the
    // lines per document must be matched in this divisor.
    const qint64 docs = qint64(double(s.moves) / 5.25);  // transfers write two rows a line
    // bench.u stays strictly between 0 and 1, and its salt separates one draw for a row from
    // another. bench.zipf uses the fourth power, 1 / (1 - 0.75): with 60,000 goods, u = 0.5 gives
    // item 4804. Document 7 has key 14 for its receipt and 15 for its dispatch; key 1 stays free
    // for the opening receipt, whose rows take negative RowIDs. A transfer from warehouse 8 with
    // a2 = 5 goes to 1 + (7 + 5) % 10 = 3, and with two or more warehouses the destination always
    // differs. Keep the space between a modulo sign and a digit, which arg() could read as a
    // marker.
    return QStringLiteral(R"(
SET session_replication_role = replica;
CREATE SCHEMA bench;
CREATE FUNCTION bench.u(n bigint, salt integer) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ((hashint8extended(n, %1 * 1000 + salt) & 2147483647)::float8 + 0.5) / 2147483648.0 $$;
CREATE FUNCTION bench.zipf(u double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT least(%2, greatest(1, floor(power(u * (power(%2::float8, 0.25) - 1) + 1, 4))::integer)) $$;
CREATE FUNCTION bench.code(g integer) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT 'K' || lpad(g::text, 6, '0') $$;
INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) SELECT (100 + a)::text, 'انبار ' || a, false FROM generate_series(1, %3) a;
INSERT INTO dbo.KalaId (K_Code, K_Name1, K_PrKH, K_ProviderKind, CtrMojodi)
SELECT bench.code(g), 'کالا ' || g, round(1000 + bench.u(g, 1) * 99000), 'I', false FROM generate_series(1, %2) g;
INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT (100 + a)::text, bench.code(g) FROM generate_series(1, %2) g, generate_series(1, %3) a;
-- The documents' lines: five a document, its kind, date (1 % back-dated up to 60 days)
-- and each line's goods item, warehouse and quantity; a transfer line names its
-- destination, a production document's first three lines are materials, the last two
-- products.
CREATE UNLOGGED TABLE bench.line AS
WITH d AS (
    SELECT n, (n - 1) / 5 + 1 AS doc, (n - 1) % 5 AS j, bench.u((n - 1) / 5 + 1, 2) AS uk, bench.u((n - 1) / 5 + 1, 3) AS ub,
           bench.u((n - 1) / 5 + 1, 4) AS ud,
           '2024-03-20'::timestamp + (((n - 1) / 5) * (365.0 * 86400 / %4)) * interval '1 second' AS entry
    FROM generate_series(1, %4::bigint * 5) n
), k AS (
    SELECT d.*, CASE WHEN uk < 0.60 THEN 'FO' WHEN uk < 0.70 THEN 'RAV' WHEN uk < 0.85 THEN 'KH' WHEN uk < 0.88 THEN 'BFO'
                     WHEN uk < 0.90 THEN 'BKH' WHEN uk < 0.95 THEN 'TR' WHEN uk < 0.98 THEN 'FZ1' ELSE 'MF' END AS kind,
           greatest('2024-03-20'::timestamp, CASE WHEN ub < 0.01 THEN entry - (1 + floor(ud * 60)) * interval '1 day' ELSE entry END) AS dt,
           bench.zipf(bench.u(n, 5)) AS g, bench.u(n, 6) AS uw,
           1 + floor(bench.u(n, 8) * (%3 - 1))::integer AS a2, bench.u(n, 7) AS uq
    FROM d
), w AS (
    SELECT k.*, CASE WHEN uw < 0.8 THEN 1 + g % %3 ELSE 1 + floor(bench.u(n, 9) * %3)::integer END AS a FROM k
)
SELECT n, doc, j, kind, dt, g, a, uq,
       CASE WHEN kind IN ('KH', 'BFO') OR (kind = 'MF' AND j >= 3) THEN 1 ELSE -1 END AS dir,
       CASE kind WHEN 'KH' THEN 6 + floor(uq * 23) WHEN 'BFO' THEN 1 + floor(uq * 3) WHEN 'BKH' THEN 1 + floor(uq * 3)
                 WHEN 'MF' THEN 2 + floor(uq * 5) ELSE 1 + floor(uq * 5) END::numeric AS q,
       CASE WHEN kind = 'TR' THEN 1 + (a - 1 + a2) % %3 END AS a_in
FROM w;
-- One warehouse document per document and direction, numbered as its key (receipts and
-- dispatch notes share one series); the opening receipt -1.
INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
VALUES (1, -1, 0, 0, '2024-03-20', dbo.pdate('2024-03-20'));
INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
SELECT doc * 2 + CASE WHEN dir = 1 THEN 0 ELSE 1 END, doc * 2 + CASE WHEN dir = 1 THEN 0 ELSE 1 END,
       CASE WHEN dir = 1 THEN 0 ELSE 1 END,
       CASE kind WHEN 'FO' THEN 1 WHEN 'KH' THEN 2 WHEN 'RAV' THEN 3 WHEN 'BFO' THEN 4 WHEN 'BKH' THEN 5 WHEN 'TR' THEN 6
                 WHEN 'FZ1' THEN 9 ELSE 10 END, dt, dbo.pdate(dt)
FROM (SELECT DISTINCT doc, dir, kind, dt FROM bench.line UNION SELECT DISTINCT doc, 1, kind, dt FROM bench.line WHERE kind = 'TR') h;
SELECT setval(pg_get_serial_sequence('dbo.h_ghabz', 'id_ghabz'), (SELECT max(Id_Ghabz) FROM dbo.H_Ghabz));
-- The ledger, its secondary indexes built after the load.
CREATE TABLE bench.ix AS SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = 'dbo' AND tablename = 'stock_move'
    AND indexname NOT IN ('pk_stock_move', 'ix_stock_move_rowid', 'uq_stock_move_line');
DO $$ DECLARE r record; BEGIN FOR r IN SELECT * FROM bench.ix LOOP EXECUTE 'DROP INDEX dbo.' || r.indexname; END LOOP; END $$;
INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Ord0, Move_Kind,
                            Unit_Price, Unit_Cost, Ctrl)
SELECT 1, -n, bench.code(g), (100 + a)::text, 1, 10 + floor(bench.u(n, 21) * 41), '2024-03-20', 'V', '2024-03-20', 0, 'BYM',
       round(k.K_PrKH * (0.9 + 0.2 * bench.u(n, 22))), round(k.K_PrKH * (0.9 + 0.2 * bench.u(n, 22))), false
FROM (SELECT (g - 1) * %3 + a AS n, g, a FROM generate_series(1, %2) g, generate_series(1, %3) a) x
JOIN dbo.KalaId k ON k.K_Code = bench.code(g)
WHERE bench.u(n, 20) < 0.3
ORDER BY n;
INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Ord0, Move_Kind,
                            Unit_Price, Unit_Cost, Ctrl)
SELECT l.doc * 2 + CASE WHEN r.dir = 1 THEN 0 ELSE 1 END, l.n * 2 + CASE WHEN r.dir = 1 AND l.kind = 'TR' THEN 1 ELSE 0 END,
       bench.code(l.g), (100 + r.a)::text, r.dir, l.q, l.dt,
       CASE WHEN l.kind = 'TR' THEN 'N' ELSE 'V' END, CASE WHEN l.kind = 'TR' THEN NULL ELSE l.dt END, 1,
       CASE WHEN l.kind = 'TR' THEN CASE WHEN r.dir = 1 THEN 'TRR' ELSE 'TRH' END
            WHEN l.kind = 'MF' THEN CASE WHEN r.dir = 1 THEN 'MFR' ELSE 'MFH' END ELSE l.kind END,
       CASE WHEN l.kind = 'TR' THEN NULL WHEN l.kind IN ('FO', 'RAV') THEN round(k.K_PrKH * 1.3)
            ELSE round(k.K_PrKH * (0.85 + 0.3 * l.uq)) END,
       CASE WHEN l.kind IN ('KH', 'BFO', 'BKH') THEN round(k.K_PrKH * (0.85 + 0.3 * l.uq))
            WHEN l.kind = 'MF' AND r.dir = 1 THEN round(k.K_PrKH * 1.2) END,
       false
FROM bench.line l
CROSS JOIN LATERAL (SELECT l.dir, l.a UNION ALL SELECT 1, l.a_in WHERE l.kind = 'TR') r
JOIN dbo.KalaId k ON k.K_Code = bench.code(l.g)
ORDER BY l.doc, r.dir, l.j;
DO $$ DECLARE r record; BEGIN FOR r IN SELECT * FROM bench.ix LOOP EXECUTE r.indexdef; END LOOP; END $$;
SELECT setval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid'), (SELECT max(RowID) FROM dbo.Stock_Move));
DROP TABLE bench.line;
SET session_replication_role = origin;
)")
        .arg(s.seed)
        .arg(s.goods)
        .arg(s.warehouses)
        .arg(docs);
}

// The stock tables from the ledger, one pass each: the stock rows (stock, the year's
// incoming and outgoing quantities, the opening, the last purchase and sale prices) and
// the goods' totals and counters.
QString StockYearTotals()
{
    // Figures are assigned, not added to, so a second run over the same ledger gives the same
    // result; a row without movements is not joined and keeps its values. An opening of 20, a 'KH'
    // of 6 and an 'FO' of 4 give Mojodi 22, Receive_Fa 26 and Exit_Fa 4. BYearArzesh is the
    // opening cost weighted by quantity; nullif and coalesce make it 0 where there is no opening.
    // The last prices head arrays sorted newest first, with Move_ID breaking ties. FixInventory
    // counts pool 'V' only, All_Inventory every pool, where a transfer's two rows cancel out.
    return QStringLiteral(R"(
SET session_replication_role = replica;
UPDATE dbo.Inventory i SET Mojodi = x.s, Receive_Fa = x.r, Exit_Fa = x.e, BYearMojodi = x.bq, BYearArzesh = x.bv,
                           L_P_Kharid = coalesce(x.lk, 0), L_P_Forosh = coalesce(x.lf, 0)
FROM (SELECT A_Code, K_Code, sum(CASE WHEN Dir = 1 THEN K_Qty1 ELSE -K_Qty1 END) AS s,
             coalesce(sum(K_Qty1) FILTER (WHERE Dir = 1), 0) AS r, coalesce(sum(K_Qty1) FILTER (WHERE Dir = -1), 0) AS e,
             coalesce(sum(K_Qty1) FILTER (WHERE Ord0 = 0 AND Dir = 1), 0) AS bq,
             coalesce(round(sum(K_Qty1 * coalesce(Unit_Cost, 0)) FILTER (WHERE Ord0 = 0 AND Dir = 1)
                            / nullif(sum(K_Qty1) FILTER (WHERE Ord0 = 0 AND Dir = 1), 0), 4), 0) AS bv,
             (array_agg(Unit_Price ORDER BY Move_Date DESC, Ord0 DESC, Move_ID DESC)
                FILTER (WHERE Pool = 'V' AND Move_Kind = 'KH' AND Origin IS DISTINCT FROM 'ST'))[1] AS lk,
             (array_agg(Unit_Price ORDER BY Move_Date DESC, Ord0 DESC, Move_ID DESC)
                FILTER (WHERE Pool = 'V' AND Move_Kind IN ('FO', 'RAV')))[1] AS lf
      FROM dbo.Stock_Move GROUP BY A_Code, K_Code) x
WHERE i.A_Code = x.A_Code AND i.K_Code = x.K_Code;
UPDATE dbo.KalaId k SET All_Inventory = x.s, RealInventory = x.s, FixInventory = x.v, Q_KH = x.kh, Q_BFO = x.bfo, Q_BYM = x.bym,
                        Q_ManF_R = x.mfr, Q_FO = x.fo, Q_BKH = x.bkh, Q_ManF_H = x.mfh
FROM (SELECT K_Code, sum(CASE WHEN Dir = 1 THEN K_Qty1 ELSE -K_Qty1 END) AS s,
             coalesce(sum(CASE WHEN Dir = 1 THEN K_Qty1 ELSE -K_Qty1 END) FILTER (WHERE Pool = 'V'), 0) AS v,
             coalesce(sum(K_Qty1) FILTER (WHERE Move_Kind = 'KH'), 0) AS kh,
             coalesce(sum(K_Qty1) FILTER (WHERE Move_Kind IN ('BFO', 'RAVB')), 0) AS bfo,
             coalesce(sum(K_Qty1) FILTER (WHERE Move_Kind = 'BYM'), 0) AS bym,
             coalesce(sum(K_Qty1) FILTER (WHERE Move_Kind = 'MFR'), 0) AS mfr,
             coalesce(sum(K_Qty1) FILTER (WHERE Move_Kind IN ('FO', 'RAV')), 0) AS fo,
             coalesce(sum(K_Qty1) FILTER (WHERE Move_Kind = 'BKH'), 0) AS bkh,
             coalesce(sum(K_Qty1) FILTER (WHERE Move_Kind = 'MFH'), 0) AS mfh
      FROM dbo.Stock_Move GROUP BY K_Code) x
WHERE k.K_Code = x.K_Code;
SET session_replication_role = origin;
)");
}

} // namespace bench
