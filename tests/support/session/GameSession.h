#pragma once
// The whole client against a glorvin-server on a loopback port: the game's services and screens
// as the app installs them, an offscreen screen, libcurl, and a server whose clock is the client's
// manual clock (so a countdown passes with the game's own time) and whose plan each test may
// adjust. Start-up runs to the main screen, where a new visitor meets the new-user guide; scripts
// then play through the headless runner, as a player's input would.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Signal.h"
#include "platform/sdl/OffscreenTarget.h"
#include "sdk/ToastPresenter.h"
#include "server/GlorvinServer.h"
#include "support/GuideScripts.h"
#include "support/TestRuntime.h"

namespace glorvin::test {

class RecordingToasts final : public ToastPresenter {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  int Count(const std::string& text) const;
  std::vector<std::string> shown;
};

class GameSession : public ::testing::Test {
 protected:
  static constexpr const char* AES_KEY = "0123456789abcdef";
  static constexpr const char* AES_IV = "fedcba9876543210";
  // A new visitor's welcome card scratched open and collected, the guide closed with its play-now
  // button and the hint it leaves on the scratch card dismissed.
  static inline const std::string PASS_GUIDE = std::string(PLAY_GUIDE) +
                                               "wait-for //Guid1//Closebtn 5\n"
                                               "click //Guid1//Closebtn\n";

  GameSession();
  ~GameSession() override;

  // Requests to `path` fail with `status`: the next `times` of them, or all (-1). False when the
  // server refused the fault.
  [[nodiscard]] bool Fail(const std::string& path, int status, int times);
  // The server with `planText` over its built-in plan (and `strategyText` for its strategy
  // document, when given), and the client started; start-up runs on in the scripts played next.
  void StartClient(const std::string& planText = "", const std::string& strategyText = "");
  // The server options the call above uses, for a session to adjust and start with the call below.
  server::ServerOptions ServerWith(const std::string& planText, const std::string& strategyText = "");
  void StartClient(server::ServerOptions options);
  // Runs a script; 0 when it ran to its end. Its output is kept in `output`.
  int Play(const std::string& script);
  // The text of the node at `path` (a script's PATH too).
  std::string Text(const std::string& path);

  // The visitor as the server knows it: "GOLD=..." amounts, and its ledger.
  std::string ServerVisitor();
  std::string Uid();
  double ServerBalance(const std::string& asset);
  int ServerLedgerCount(const std::string& kind);

  // Configuration set over the defaults by StartClient().
  std::vector<std::pair<std::string, std::string>> settings;
  // Frames a script may take.
  int maxFrames = 20000;
  std::filesystem::path folder;
  std::atomic<int64_t> serverNowMs{0};
  // Outlives the runtime: the client's connections close first, so the server's workers are not
  // left waiting out their keep-alive time when it stops.
  std::unique_ptr<server::GlorvinServer> server;
  glorvin::test::TestRuntime rt;
  std::unique_ptr<OffscreenTarget> screen;
  RecordingToasts* toasts = nullptr;
  Connection clockFeed;
  Connection httpPoll;
  std::string output;
};

}  // namespace glorvin::test
