#pragma once
// One simulated player: a runtime of its own with a manual clock at the start of the first day,
// settings in memory, the strategy gateway in-process (it serves the document to every strategy
// request and refuses everything else, such as the roll-over's mirror uploads, whose replies are
// ignored anyway), and the economy started as the app starts it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Runtime.h"
#include "base/Signal.h"
#include "wire/StrategyDocument.h"

namespace glorvin {

class GameStrategyBase;
class HttpClient;
class ManualClock;

class PlayerRuntime {
 public:
  // 2026-01-05 00:00:00, device and server clocks alike.
  static constexpr int64_t FIRST_DAY_SECONDS = 1767571200;

  // The error lines the players' runtimes logged: a run that logs one is not trusted.
  struct ErrorLines {
    std::vector<std::string> first;  // up to three
    int64_t count = 0;
  };

  PlayerRuntime(const std::string& gatewayReply, uint64_t seed, ErrorLines& errors);

  Runtime& runtime() { return runtime_; }
  ManualClock& clock() { return *clock_; }

  // Start-up's strategy request, answered by the in-process gateway; true once it is applied.
  bool LoadStrategy();
  // Moves the clock to the midnight after day `dayIndex` and rolls the day over through `manager`.
  bool NextDay(GameStrategyBase& manager, int64_t dayIndex);

  // The gateway's reply carrying `document`.
  static std::string GatewayReply(const std::vector<StrategyItem>& document);

 private:
  // Runs frames until `done` holds (the in-process gateway answers in the next frame).
  bool Pump(const std::function<bool()>& done);

  Runtime runtime_;
  ManualClock* clock_ = nullptr;
  HttpClient* http_ = nullptr;
  Connection poll_;
  Connection logConnection_;
};

}  // namespace glorvin
