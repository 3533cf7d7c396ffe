#pragma once
// The whole client against a glorvin-server on a loopback port, started up to the main screen as
// the app starts it (the scratch game open): the game's services and screens as InstallGame
// installs them, an offscreen screen, libcurl, and a server on the client's manual clock (a
// countdown passes with the game's time, `advance` moves both). Scripts then play the wheel and
// the treasure box through the headless runner, as a player's input would.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ToastPresenter.h"
#include "server/GlorvinServer.h"
#include "support/TestRuntime.h"

namespace glorvin {
class OffscreenTarget;
}

namespace glorvin::test {

class PrizeToasts final : public ToastPresenter {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class PrizeSession : public ::testing::Test {
 protected:
  PrizeSession();
  ~PrizeSession() override;

  // The built-in strategy document with the wheel's strategy replaced by `turntable` (a JSON
  // object) when it is not empty; the server's plan read over its built-in one.
  // `putGuideAway` false leaves the new visitor's guide up, as a script run on a fresh data folder meets it.
  void Start(const std::string& turntable = "", const std::string& planText = "", bool putGuideAway = true);
  // Runs a script; 0 when it ran to its end. Its output is kept in `output`.
  int Play(const std::string& script);
  // Requests to `path` fail with `status`: the next `times` of them, or all (-1).
  [[nodiscard]] bool Fail(const std::string& path, int status, int times);

  std::string Text(const std::string& path);
  double ServerBalance(const std::string& asset);
  int ServerLedgerCount(const std::string& kind);

  std::filesystem::path folder;
  std::atomic<int64_t> serverNowMs{0};
  std::unique_ptr<server::GlorvinServer> server;
  glorvin::test::TestRuntime rt;
  std::unique_ptr<OffscreenTarget> screen;
  PrizeToasts* toasts = nullptr;
  Connection clockFeed;
  Connection httpPoll;
  std::string output;

 private:
  std::string ServerVisitor();
  std::string StrategyWith(const std::string& turntable) const;
};

}  // namespace glorvin::test
