#pragma once
// The reference year of the stock benchmarks, generated set-based in SQL straight into the
// ledger of a company database the program's scripts made: N goods ('K000001' on) in W
// warehouses ('101' on), M movements in documents of five lines drawn by a Zipf law, the
// opening rows of a third of the stock rows, then the stock tables brought in line with the
// ledger. bench/stock/README.md describes the data. Run both as the superuser, in order,
// then VACUUM ANALYZE.

#include <QString>

namespace bench {

struct StockYearSize {
    int goods = 60000, warehouses = 10, seed = 1;
    qint64 moves = 3000000;
};

// The movements, their documents and the goods and warehouses they name.
QString StockYearMovements(const StockYearSize& s);
// The stock rows and the goods' totals from the ledger, one pass each.
QString StockYearTotals();

} // namespace bench
