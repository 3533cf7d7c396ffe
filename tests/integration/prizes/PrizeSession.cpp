#include "PrizeSession.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "Launcher.h"
#include "ScriptRunner.h"
#include "core/AppConfig.h"
#include "integration/LocalClient.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "server/config/FaultInjector.h"
#include "support/ServerReports.h"
#include "support/app/GuideAway.h"
#include "support/app/ScriptPlay.h"

namespace glorvin::test {

namespace {
constexpr const char* AES_KEY = "0123456789abcdef";
constexpr const char* AES_IV = "fedcba9876543210";
}  // namespace

PrizeSession::PrizeSession() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = std::filesystem::path(GLORVIN_BINARY_DIR) / "prize-session" / info->test_suite_name() / info->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

PrizeSession::~PrizeSession() {
  rt.runtime().Get<Scene>().Clear();
  if (server) server->Stop();
}

std::string PrizeSession::StrategyWith(const std::string& turntable) const {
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
  server::ServerOptions options;
  options.databasePath = (folder / "server.db").string();
  options.keys = {AES_KEY, AES_IV, "prize-asset-key", "ab-key", "ab-secret"};
  options.planText = planText;
  options.strategyText = StrategyWith(turntable);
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
  r.Install<ToastPresenter>(std::make_unique<PrizeToasts>());
  toasts = static_cast<PrizeToasts*>(r.Find<ToastPresenter>());
  ASSERT_NO_FATAL_FAILURE(StartClientOn(r, server->Url(), options.keys, screen, httpPoll));
  ASSERT_EQ(Play("wait-for //card1//cover 20\nwait 1.5\n"), 0) << output;
  if (!putGuideAway) return;
  // A new visitor's guide is not what these tests are about.
  ASSERT_EQ(PutGuideAway(r, [this](const std::string& script) { return Play(script); }), 0) << output;
  ASSERT_EQ(Play("wait 0.5\n"), 0) << output;
}

int PrizeSession::Play(const std::string& script) {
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

bool PrizeSession::Fail(const std::string& path, int status, int times) {
  server::Fault fault;
  fault.path = path;
  fault.status = status;
  fault.times = times;
  return static_cast<bool>(server->Faults()->Set(fault));
}

std::string PrizeSession::Text(const std::string& path) {
  auto found = ScriptRunner::Resolve(rt.runtime().Get<Scene>(), path);
  const glorvin::Text* text = found.empty() ? nullptr : found.front()->GetComponent<glorvin::Text>();
  return text ? text->text : "<no text at " + path + ">";
}

std::string PrizeSession::ServerVisitor() {
  const AppConfig& config = rt.runtime().Get<AppConfig>();
  auto shown = server->Admin({"show", config.userInfo ? config.userInfo->uid : ""});
  return shown ? *shown : shown.ErrorText();
}

double PrizeSession::ServerBalance(const std::string& asset) { return BalanceInReport(ServerVisitor(), asset); }

int PrizeSession::ServerLedgerCount(const std::string& kind) { return LedgerEntriesInReport(ServerVisitor(), kind); }

}  // namespace glorvin::test
