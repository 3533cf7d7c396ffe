#include "ScratchSession.h"

#include "core/AppConfig.h"
#include "support/ServerReports.h"

namespace glorvin::test {

std::string ScratchSession::Uid() {
  const AppConfig& config = rt.runtime().Get<AppConfig>();
  return config.userInfo ? config.userInfo->uid : "";
}

double ScratchSession::ServerBalance(const std::string& asset) { return BalanceInReport(ServerVisitor(), asset); }

int ScratchSession::ServerLedgerCount(const std::string& kind) { return LedgerEntriesInReport(ServerVisitor(), kind); }

}  // namespace glorvin::test
