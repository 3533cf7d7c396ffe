#include "PrizeSession.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "Launcher.h"
#include "support/app/GuideAway.h"

namespace glorvin::test {

std::string PrizeSession::StrategyWith(const std::string& turntable) {
  std::ifstream file(AssetsFolder() + "/server/strategy.json");
  nlohmann::json document = nlohmann::json::parse(file);
  if (turntable.empty()) return document.dump();
  for (auto& item : document["items"]) {
    if (item["business_code"] != "turntable_cash") continue;
    // The document carries each strategy as a JSON string inside a JSON string.
    item["variables"][0]["var_value"] = nlohmann::json(turntable).dump();
  }
  return document.dump();
}

void PrizeSession::Start(const std::string& turntable, const std::string& planText, bool putGuideAway) {
  ASSERT_NO_FATAL_FAILURE(StartClient(planText, StrategyWith(turntable)));
  ASSERT_EQ(Play("wait-for //card1//cover 20\nwait 1.5\n"), 0) << output;
  if (!putGuideAway) return;
  // A new visitor's guide is not what these tests are about.
  ASSERT_EQ(PutGuideAway(rt.runtime(), [this](const std::string& script) { return Play(script); }), 0) << output;
  ASSERT_EQ(Play("wait 0.5\n"), 0) << output;
}

}  // namespace glorvin::test
