#pragma once
// The whole client against a glorvin-server on a loopback port, as the app installs it, for the
// lotto: the server's clock is the client's manual clock, its periods are short (60 s, then a
// 10 s draw) and start on a known second, and each period's winning numbers are the test's. The
// client starts up to the main screen; scripts then open the lotto and play it through the
// headless runner, as a player's taps would. The server's request lines are kept, with the game
// time at which each came in.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "platform/sdl/OffscreenTarget.h"
#include "sdk/ToastPresenter.h"
#include "server/GlorvinServer.h"
#include "support/TestRuntime.h"
#include "wire/LettoRecords.h"

namespace glorvin::test {

class LottoToasts final : public ToastPresenter {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  int Count(const std::string& text) const;
  std::vector<std::string> shown;
};

class LottoSession : public ::testing::Test {
 protected:
  static constexpr const char* AES_KEY = "0123456789abcdef";
  static constexpr const char* AES_IV = "fedcba9876543210";
  static constexpr const char* LOTTO_PATH = "/api/v1/ua/tracking/";
  static constexpr const char* HISTORY_PATH = "/api/v1/luckylotto";
  static constexpr int PERIOD_SECONDS = 60;
  static constexpr int DRAW_SECONDS = 10;
  // 2026-01-01 00:00:00 UTC, where a period starts.
  static constexpr int64_t PERIOD_START_MS = 1767225600000;
  static constexpr const char* PLAN = R"({"lotto": {"periodSeconds": 60, "drawSeconds": 10, "maxTickets": 2}})";

  LottoSession();
  ~LottoSession() override;

  // The server over the built-in plan and `planText`, the client started up to the main screen
  // `startSecond` seconds into a period.
  void Start(const std::string& planText = PLAN, int startSecond = 1);
  // The main screen's lotto tab, the lotto open and its first state shown.
  void OpenLotto();
  // Runs a script; 0 when it ran to its end. Its output is kept in `output`.
  int Play(const std::string& script);
  // Taps five blue and one red ball on the boards and the button between them.
  static std::string PickTicket(const std::vector<int>& blue, int red);

  // The winning numbers of every period from now on.
  void Draws(const LettoNumber& win);
  [[nodiscard]] bool Fault(server::Fault fault);

  std::string Text(const std::string& path);
  bool Shown(const std::string& path);
  std::string Uid();
  double ServerBalance(const std::string& asset);
  // Requests to `path` so far (faults included), and the game seconds at which they came.
  std::vector<double> RequestTimes(const std::string& path);
  double GameSeconds() const;

  std::filesystem::path folder;
  std::atomic<int64_t> serverNowMs{0};
  std::unique_ptr<server::GlorvinServer> server;
  TestRuntime rt;
  std::unique_ptr<OffscreenTarget> screen;
  LottoToasts* toasts = nullptr;
  Connection clockFeed;
  Connection httpPoll;
  std::string output;
  int64_t startMs = 0;

 private:
  std::mutex mutex_;
  LettoNumber win_;
  std::vector<std::pair<int64_t, std::string>> requests_;
};

}  // namespace glorvin::test
