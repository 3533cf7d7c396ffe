#pragma once
// The whole client against the local server (GameSession), for the lotto: the server's periods
// are short (60 s, then a 10 s draw) and start on a known second, and each period's winning
// numbers are the test's. The client starts up to the main screen; scripts then open the lotto
// and play it through the headless runner, as a player's taps would. The server's request lines
// are kept, with the game time at which each came in.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/session/GameSession.h"
#include "wire/LettoRecords.h"

namespace glorvin::test {

class LottoSession : public GameSession {
 protected:
  static constexpr const char* LOTTO_PATH = "/api/v1/ua/tracking/";
  static constexpr const char* HISTORY_PATH = "/api/v1/luckylotto";
  static constexpr int PERIOD_SECONDS = 60;
  static constexpr int DRAW_SECONDS = 10;
  // 2026-01-01 00:00:00 UTC, where a period starts.
  static constexpr int64_t PERIOD_START_MS = 1767225600000;
  static constexpr const char* PLAN = R"({"lotto": {"periodSeconds": 60, "drawSeconds": 10, "maxTickets": 2}})";

  LottoSession();

  // The server over the built-in plan and `planText`, the client started up to the main screen
  // `startSecond` seconds into a period.
  void Start(const std::string& planText = PLAN, int startSecond = 1);
  // The main screen's lotto tab, the lotto open and its first state shown.
  void OpenLotto();
  // Taps five blue and one red ball on the boards and the button between them.
  static std::string PickTicket(const std::vector<int>& blue, int red);

  // The winning numbers of every period from now on.
  void Draws(const LettoNumber& win);
  [[nodiscard]] bool Fault(server::Fault fault);

  bool Shown(const std::string& path);
  // Requests to `path` so far (faults included), and the game seconds at which they came.
  std::vector<double> RequestTimes(const std::string& path);
  double GameSeconds() const;

  int64_t startMs = 0;

 private:
  // What the server's threads read and write; shared with them, so it outlives this part of the
  // session, which is gone before the session's server stops.
  struct ServerSide {
    std::mutex mutex;
    LettoNumber win;
    std::vector<std::pair<int64_t, std::string>> requests;
  };
  std::shared_ptr<ServerSide> side_ = std::make_shared<ServerSide>();
};

}  // namespace glorvin::test
