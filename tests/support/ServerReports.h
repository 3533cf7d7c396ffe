#pragma once
// Reading the local server's operator reports ("show VISITOR") in tests.

#include <string>

namespace glorvin::test {

// The amount of `asset` on the report's "balances" line; 0 when it has none.
double BalanceInReport(const std::string& report, const std::string& asset);
// The number of the report's "ledger" lines of `kind` (a game's or a transaction's).
int LedgerEntriesInReport(const std::string& report, const std::string& kind);

}  // namespace glorvin::test
