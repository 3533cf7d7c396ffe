#pragma once
// The whole client against the local server, as ScratchSession starts it, with the slot machine
// opened from its tab on the main screen. The server serves its shipped strategy document with
// the slot's strategy replaced by the test's (or taken out), so the outcome of every spin is the
// test's to choose: a hit rate of 100 always wins, 0 never does.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// First: the strategies' helpers name a function Card, which the session's scratch card is.
#include "integration/scratch/ScratchSession.h"

#include "economy/TestStrategies.h"
#include "games/slot/SlotGame.h"
#include "games/slot/SlotMachine.h"
#include "wire/Record.h"

namespace glorvin::test {

// The shipped strategy document with `slot` as its slot strategy, or without the slot.
inline std::string SlotDocument(const std::optional<SlotStrategy>& slot, const std::string& version = "slot-test") {
  std::ifstream file(AssetsFolder() + "/server/strategy.json");
  std::stringstream text;
  text << file.rdbuf();
  nlohmann::json document = nlohmann::json::parse(text.str());
  nlohmann::json items = nlohmann::json::array();
  for (nlohmann::json& item : document["items"]) {
    if (item["business_code"] != "slot_cash") {
      items.push_back(item);
    } else if (slot) {
      item["version_id"] = version;
      item["variables"] = {{{"var_key", "slot_cash"}, {"var_value", ToJsonText(*slot)}}};
      items.push_back(item);
    }
  }
  document["items"] = items;
  return document.dump();
}

class SlotSession : public ScratchSession {
 protected:
  // Starts the client and opens the slot machine from its tab.
  void OpenSlot(const std::optional<SlotStrategy>& slot, const std::string& planText = "") {
    Start(planText, SlotDocument(slot));
    ASSERT_EQ(Play("click MainUI//SlotBtn\nwait 1\n"), 0) << output;
    ASSERT_NE(Machine(), nullptr);
  }
  SlotGame* Machine() { return SlotGame::Instance(); }
  // The symbols in the reels' middle row, left to right.
  std::vector<int> Middle() {
    std::vector<int> symbols;
    for (SlotMachine* reel : Machine()->slotCtrs) symbols.push_back(reel->MiddleSymbol());
    return symbols;
  }
  bool Shown(const std::string& path) {
    auto found = ScriptRunner::Resolve(rt.runtime().Get<Scene>(), path);
    return !found.empty() && found.front()->ActiveInHierarchy();
  }
  bool Toasted(const std::string& text) const {
    return std::find(toasts->shown.begin(), toasts->shown.end(), text) != toasts->shown.end();
  }

  // A spin from the free button, to the reward view or, for a miss, to the reels' landing.
  static constexpr const char* FREE_SPIN_TO_REWARD =
      "click //SlotGame//freeBtn\n"
      "wait-for WinView 8\n"
      "wait 2\n";
};

}  // namespace glorvin::test
