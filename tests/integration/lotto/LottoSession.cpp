#include "LottoSession.h"

#include <algorithm>

#include "ScriptRunner.h"
#include "core/AppConfig.h"
#include "integration/LocalClient.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "server/config/FaultInjector.h"
#include "support/ServerReports.h"
#include "support/app/GuideAway.h"
#include "support/app/ScriptPlay.h"

namespace glorvin::test {

int LottoToasts::Count(const std::string& text) const {
  return static_cast<int>(std::count(shown.begin(), shown.end(), text));
}

LottoSession::LottoSession() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = std::filesystem::path(GLORVIN_BINARY_DIR) / "lotto-session" / info->test_suite_name() / info->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  win_.blueNumbers = {1, 2, 3, 4, 5};
  win_.redNumber = 0;
}

LottoSession::~LottoSession() {
  rt.runtime().Get<Scene>().Clear();
  if (server) server->Stop();
}

void LottoSession::Draws(const LettoNumber& win) {
  std::lock_guard lock(mutex_);
  win_ = win;
}

bool LottoSession::Fault(server::Fault fault) {
  if (fault.path.empty()) fault.path = LOTTO_PATH;
  return static_cast<bool>(server->Faults()->Set(fault));
}

void LottoSession::Start(const std::string& planText, int startSecond) {
  startMs = PERIOD_START_MS + int64_t{startSecond} * 1000;
  rt.clock().SetUtcMilliseconds(startMs);
  serverNowMs = startMs;

  server::ServerOptions options;
  options.databasePath = (folder / "server.db").string();
  options.keys = {AES_KEY, AES_IV, "lotto-asset-key", "ab-key", "ab-secret"};
  options.planText = planText;
  options.faults = true;
  options.utcOffsetSeconds = 0;
  options.seed = 5;
  options.clock = [this] { return serverNowMs.load(); };
  options.lottoDraw = [this](const std::string&) {
    std::lock_guard lock(mutex_);
    return win_;
  };
  options.log = [this](server::ServerLogLevel, std::string_view line) {
    std::lock_guard lock(mutex_);
    requests_.emplace_back(serverNowMs.load(), std::string(line));
  };
  server = std::make_unique<server::GlorvinServer>(options);
  auto port = server->Start();
  ASSERT_TRUE(port) << port.ErrorText();

  Runtime& r = rt.runtime();
  clockFeed = r.OnFrame(FrameStage::PlatformEvents, [this] { serverNowMs = rt.clock().UtcMilliseconds(); });
  r.Install<ToastPresenter>(std::make_unique<LottoToasts>());
  toasts = static_cast<LottoToasts*>(r.Find<ToastPresenter>());
  ASSERT_NO_FATAL_FAILURE(StartClientOn(r, server->Url(), options.keys, screen, httpPoll));
  ASSERT_EQ(Play("wait-for //card1//cover 20\nwait 1\n"), 0) << output;
  // A new visitor's guide is not what these tests are about.
  ASSERT_EQ(PutGuideAway(r, [this](const std::string& script) { return Play(script); }), 0) << output;
}

void LottoSession::OpenLotto() {
  ASSERT_EQ(Play("click MainUI//lettoBtn\nwait-for //LettoGame 10\nwait 0.5\n"), 0) << output;
}

int LottoSession::Play(const std::string& script) {
  ScriptRunner::Options options;
  options.screenshotDir = (folder / "shots").string();
  options.saveScreenshot = [this](const std::string& png) { return screen->SaveScreenshot(png); };
  options.clock = &rt.clock();
  options.maxFrames = 30000;
  options.awaitNetwork = true;
  const int code = PlayScript(rt.runtime(), script, options, output);
  EXPECT_NE(code, 2) << output;
  return code;
}

std::string LottoSession::PickTicket(const std::vector<int>& blue, int red) {
  std::string script;
  for (int n : blue) script += "click //bluePanel/" + std::to_string(n) + "\n";
  script += "click //pickNumberPanel/btn\n";
  script += "click //redPanel/" + std::to_string(red) + "\n";
  return script;
}

std::string LottoSession::Text(const std::string& path) {
  auto found = ScriptRunner::Resolve(rt.runtime().Get<Scene>(), path);
  Node* node = found.empty() ? nullptr : found.front();
  const glorvin::Text* text = node ? node->GetComponent<glorvin::Text>() : nullptr;
  return text ? text->text : "<no text at " + path + ">";
}

bool LottoSession::Shown(const std::string& path) {
  auto found = ScriptRunner::Resolve(rt.runtime().Get<Scene>(), path);
  return !found.empty() && found.front()->ActiveInHierarchy();
}

std::string LottoSession::Uid() {
  const AppConfig& config = rt.runtime().Get<AppConfig>();
  return config.userInfo ? config.userInfo->uid : "";
}

double LottoSession::ServerBalance(const std::string& asset) {
  auto shown = server->Admin({"show", Uid()});
  return BalanceInReport(shown ? *shown : "", asset);
}

std::vector<double> LottoSession::RequestTimes(const std::string& path) {
  std::lock_guard lock(mutex_);
  std::vector<double> times;
  for (const auto& [ms, line] : requests_) {
    // One line per request: its answer, or the fault that replaced it.
    if (line.find(" " + path) == std::string::npos) continue;
    times.push_back(static_cast<double>(ms - startMs) / 1000);
  }
  return times;
}

double LottoSession::GameSeconds() const { return static_cast<double>(serverNowMs.load() - startMs) / 1000; }

}  // namespace glorvin::test
