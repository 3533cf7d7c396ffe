#pragma once
// The main screen's counter events by name, in the order they are raised: for tests of who tells
// the coin, cash and token counters, and when.

#include <functional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"

namespace glorvin::test {

class CounterEvents {
 public:
  CounterEvents() {
    const struct {
      int32_t id;
      const char* name;
    } events[] = {{EventConst::ADD_COIN, "ADD_COIN"},
                  {EventConst::ADD_MONEY, "ADD_MONEY"},
                  {EventConst::SLOT_NUM_CHANGE, "SLOT_NUM_CHANGE"}};
    for (const auto& e : events) {
      listening_.push_back(EventCenter::StartListening(
          e.id, this, std::function<void()>([this, name = std::string(e.name)] { raised.push_back(name); })));
    }
  }
  CounterEvents(const CounterEvents&) = delete;
  CounterEvents& operator=(const CounterEvents&) = delete;

  std::vector<std::string> raised;

 private:
  std::vector<Connection> listening_;
};

}  // namespace glorvin::test
