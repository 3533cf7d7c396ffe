#include "ScratchSession.h"

#include <sstream>

#include "core/AppConfig.h"
#include "support/ServerReports.h"

namespace glorvin::test {

std::string ScratchSession::Uid() {
  const AppConfig& config = rt.runtime().Get<AppConfig>();
  return config.userInfo ? config.userInfo->uid : "";
}

double ScratchSession::ServerBalance(const std::string& asset) { return BalanceInReport(ServerVisitor(), asset); }

int ScratchSession::ServerLedgerCount(const std::string& kind) {
  std::istringstream lines(ServerVisitor());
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
