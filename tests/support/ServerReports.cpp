#include "support/ServerReports.h"

#include <sstream>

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

}  // namespace glorvin::test
