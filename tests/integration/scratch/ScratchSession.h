#pragma once
// The whole client against a glorvin-server on a loopback port: the game's services and screens
// as the app installs them, an offscreen screen, libcurl, and a server whose clock is the client's
// manual clock (so a countdown passes with the game's own time) and whose plan each test may
// adjust. Start-up runs to the main screen and opens the scratch game; scripts then play it
// through the headless runner, as a player's input would.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScriptRunner.h"
#include "base/Random.h"
#include "games/scratch/Card.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/Scratchers.h"
#include "integration/LocalClient.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "sdk/ToastPresenter.h"
#include "server/GlorvinServer.h"
#include "support/TestRuntime.h"
#include "support/app/ScriptPlay.h"
#include "ui/main/MainUI.h"

namespace glorvin::test {

// A plan for the scratch deck that pays the same every time: regular cards with 1,500 coins
// each (the big prize of 50,000 coins is never won unless a card is listed in hitCards).
inline std::string DeckPlan(int cards, const std::string& locked = "[]", int refillSeconds = 120, int extraCards = 1,
                            const std::string& hits = "[]", int interstitialEvery = 0) {
  return R"({"scratch": {"cards": )" + std::to_string(cards) + R"(, "lockedCards": )" + locked + R"(, "hitCards": )" +
         hits + R"(, "hitPercent": 0, "interstitialEvery": )" + std::to_string(interstitialEvery) +
         R"(, "refillSeconds": )" + std::to_string(refillSeconds) + R"(, "extraCards": )" + std::to_string(extraCards) +
         R"(, "doubled": true,
         "bigPrizes": [{"currency": "GOLD", "amount": 50000, "weight": 1}],
         "smallPrizes": [{"currency": "GOLD", "amount": 1500, "weight": 1}]}})";
}

class RecordingToasts final : public ToastPresenter {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class ScratchSession : public ::testing::Test {
 protected:
  static constexpr const char* AES_KEY = "0123456789abcdef";
  static constexpr const char* AES_IV = "fedcba9876543210";

  ScratchSession() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(GLORVIN_BINARY_DIR) / "scratch-session" / info->test_suite_name() / info->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~ScratchSession() override {
    rt.runtime().Get<Scene>().Clear();
    if (server) server->Stop();
  }

  // Requests to `path` fail with `status`: the next `times` of them, or all (-1). False when the
  // server refused the fault.
  [[nodiscard]] bool Fail(const std::string& path, int status, int times) {
    server::Fault fault;
    fault.path = path;
    fault.status = status;
    fault.times = times;
    return static_cast<bool>(server->Faults()->Set(fault));
  }
  // The server with `planText` over its built-in plan (and `strategyText` for its strategy
  // document, when given), and the client started up to the open scratch game.
  void Start(const std::string& planText = "", const std::string& strategyText = "") {
    server::ServerOptions options;
    options.databasePath = (folder / "server.db").string();
    options.keys = {AES_KEY, AES_IV, "scratch-asset-key", "ab-key", "ab-secret"};
    options.planText = planText;
    options.strategyText = strategyText;
    options.faults = true;
    options.utcOffsetSeconds = 0;
    options.seed = 11;
    options.clock = [this] { return serverNowMs.load(); };
    server = std::make_unique<server::GlorvinServer>(options);
    auto port = server->Start();
    ASSERT_TRUE(port) << port.ErrorText();

    Runtime& r = rt.runtime();
    serverNowMs = rt.clock().UtcMilliseconds();
    clockFeed = r.OnFrame(FrameStage::PlatformEvents, [this] { serverNowMs = rt.clock().UtcMilliseconds(); });
    r.Install<ToastPresenter>(std::make_unique<RecordingToasts>());
    toasts = static_cast<RecordingToasts*>(r.Find<ToastPresenter>());
    ASSERT_NO_FATAL_FAILURE(StartClientOn(r, server->Url(), options.keys, screen, httpPoll, settings));
    ASSERT_EQ(Play("wait-for //card1//cover 20\nwait 1.5\n"), 0) << output;
    ASSERT_NE(Game(), nullptr);
  }

  // Runs a script; 0 when it ran to its end. Its output is kept in `output`.
  int Play(const std::string& script) {
    ScriptRunner::Options options;
    options.screenshotDir = (folder / "shots").string();
    options.saveScreenshot = [this](const std::string& png) { return screen->SaveScreenshot(png); };
    options.clock = &rt.clock();
    options.maxFrames = 20000;
    options.awaitNetwork = true;
    const int code = PlayScript(rt.runtime(), script, options, output);
    EXPECT_NE(code, 2) << output;
    return code;
  }

  // Two strokes across the front card's cover, enough to open it, and the reward view shown.
  static constexpr const char* SCRATCH_OPEN =
      "drag //card1//cover 0.05,0.8 0.95,0.8 12\n"
      "drag //card1//cover 0.95,0.45 0.05,0.45 12\n"
      "wait-for WinView 5\n"
      "wait 2\n";

  ScratchGame* Game() { return ScratchGame::Instance(); }
  Card* Front() {
    ScratchGame* game = Game();
    return game ? game->FaceOf(game->CardNamed(ScratchGame::FRONT)) : nullptr;
  }
  Scratchers* Surface() {
    Card* card = Front();
    return card ? card->scratcher : nullptr;
  }
  // Mask pixels scratched on the front card.
  int Scratched() {
    Scratchers* s = Surface();
    if (!s || !s->renderTexture) return -1;
    int count = 0;
    for (uint8_t v : s->renderTexture->Data()) count += v != 0;
    return count;
  }
  std::string Text(const std::string& path) {
    Node* node = rt.runtime().Get<Scene>().RootCanvas().Find(path);
    if (!node) {
      auto found = ScriptRunner::Resolve(rt.runtime().Get<Scene>(), path);
      node = found.empty() ? nullptr : found.front();
    }
    const glorvin::Text* text = node ? node->GetComponent<glorvin::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }

  // The visitor as the server knows it: "GOLD=..." amounts, and its scratch rewards.
  std::string ServerVisitor() {
    auto shown = server->Admin({"show", Uid()});
    return shown ? *shown : shown.ErrorText();
  }
  std::string Uid();
  double ServerBalance(const std::string& asset);
  int ServerLedgerCount(const std::string& kind);

  // Configuration set over the defaults by Start().
  std::vector<std::pair<std::string, std::string>> settings;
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
