#include "support/ServerReports.h"

#include <sstream>
#include <vector>

namespace glorvin::test {

double BalanceInReport(const std::string& report, const std::string& asset) {
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("balances", 0) != 0) continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      if (word.rfind(asset + "=", 0) == 0) return std::stod(word.substr(asset.size() + 1));
    }
  }
  return 0;
}

int LedgerEntriesInReport(const std::string& report, const std::string& kind) {
  std::istringstream lines(report);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("ledger", 0) != 0) continue;
    std::istringstream words(line);
    std::vector<std::string> parts;
    std::string word;
    while (words >> word) parts.push_back(word);
    // ledger ID DATE TIME ASSET DELTA = BALANCE KIND [NOTE]
    if (parts.size() > 8 && parts[8] == kind) ++count;
  }
  return count;
}

}  // namespace glorvin::test
