#pragma once
// Reading the local server's operator reports ("show VISITOR") in tests.

#include <string>

namespace glorvin::test {

// The amount of `asset` on the report's "balances" line; 0 when it has none.
double BalanceInReport(const std::string& report, const std::string& asset);

}  // namespace glorvin::test
