#pragma once
// The company-shaped fiscal year the benchmarks share: the chart of four levels (lengths 1,
// 4, 8, 13) with 20,000 detail accounts in 40 subsidiaries (10 under '1002', 10 under
// '3001', 10 under '8001', 10 under '6001'), half of them parties' (Guys with Guys_Acc,
// codes '00001' on), 1,000,000 lines in 50,000 vouchers over the Solar year 1403
// (2024-03-20 .. 2025-03-20), each line's account drawn by a Zipf law (exponent 0.75), a
// year-end closing voucher in Special_Voucher, one voucher in ten final; VACUUM ANALYZE
// after. c is the superuser's connection to a company database the program's scripts made.

#include <QString>
#include <utility>

namespace db {
class Connection;
}

namespace bench {

// Returns the busiest subsidiary and detail account.
std::pair<QString, QString> CompanyYear(db::Connection& c);

} // namespace bench
