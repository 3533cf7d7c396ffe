#include "support/session/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Launcher.h"
#include "ScriptRunner.h"
#include "core/AppConfig.h"
#include "integration/LocalClient.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "support/ServerReports.h"
#include "support/app/ScriptPlay.h"

namespace glorvin::test {

int RecordingToasts::Count(const std::string& text) const {
  return static_cast<int>(std::count(shown.begin(), shown.end(), text));
}

GameSession::GameSession() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = std::filesystem::path(GLORVIN_BINARY_DIR) / "session" / info->test_suite_name() / info->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

GameSession::~GameSession() {
  rt.runtime().Get<Scene>().Clear();
  if (server) server->Stop();
}

bool GameSession::Fail(const std::string& path, int status, int times) {
  server::Fault fault;
  fault.path = path;
  fault.status = status;
  fault.times = times;
  return static_cast<bool>(server->Faults()->Set(fault));
}

server::ServerOptions GameSession::ServerWith(const std::string& planText, const std::string& strategyText) {
  server::ServerOptions options;
  options.databasePath = (folder / "server.db").string();
  options.keys = {AES_KEY, AES_IV, "scratch-asset-key", "ab-key", "ab-secret"};
  options.planText = planText;
  options.strategyText = strategyText;
  options.faults = true;
  options.utcOffsetSeconds = 0;
  options.seed = 11;
  options.clock = [this] { return serverNowMs.load(); };
  return options;
}

void GameSession::StartClient(const std::string& planText, const std::string& strategyText) {
  StartClient(ServerWith(planText, strategyText));
}

void GameSession::StartClient(server::ServerOptions options) {
  server = std::make_unique<server::GlorvinServer>(options);
  auto port = server->Start();
  ASSERT_TRUE(port) << port.ErrorText();

  Runtime& r = rt.runtime();
  serverNowMs = rt.clock().UtcMilliseconds();
  clockFeed = r.OnFrame(FrameStage::PlatformEvents, [this] { serverNowMs = rt.clock().UtcMilliseconds(); });
  r.Install<ToastPresenter>(std::make_unique<RecordingToasts>());
  toasts = static_cast<RecordingToasts*>(r.Find<ToastPresenter>());
  ASSERT_NO_FATAL_FAILURE(StartClientOn(r, server->Url(), options.keys, screen, httpPoll, settings));
}

int GameSession::Play(const std::string& script) {
  ScriptRunner::Options options;
  options.screenshotDir = (folder / "shots").string();
  options.saveScreenshot = [this](const std::string& png) { return screen->SaveScreenshot(png); };
  options.clock = &rt.clock();
  options.maxFrames = maxFrames;
  options.awaitNetwork = true;
  const int code = PlayScript(rt.runtime(), script, options, output);
  EXPECT_NE(code, 2) << output;
  return code;
}

std::string GameSession::Text(const std::string& path) {
  Node* node = rt.runtime().Get<Scene>().RootCanvas().Find(path);
  if (!node) {
    auto found = ScriptRunner::Resolve(rt.runtime().Get<Scene>(), path);
    node = found.empty() ? nullptr : found.front();
  }
  const glorvin::Text* text = node ? node->GetComponent<glorvin::Text>() : nullptr;
  return text ? text->text : "<no text at " + path + ">";
}

std::string GameSession::ServerVisitor() {
  auto shown = server->Admin({"show", Uid()});
  return shown ? *shown : shown.ErrorText();
}

std::string GameSession::Uid() {
  const AppConfig& config = rt.runtime().Get<AppConfig>();
  return config.userInfo ? config.userInfo->uid : "";
}

double GameSession::ServerBalance(const std::string& asset) { return BalanceInReport(ServerVisitor(), asset); }

int GameSession::ServerLedgerCount(const std::string& kind) { return LedgerEntriesInReport(ServerVisitor(), kind); }

}  // namespace glorvin::test
