#include "WalletSession.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Launcher.h"
#include "ScriptRunner.h"
#include "art/SpriteLibrary.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "fx/SoundManager.h"
#include "net/DesktopDevice.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/templates/TemplateLibrary.h"
#include "sdk/bridge/NativeMethods.h"
#include "support/ServerReports.h"
#include "support/app/GuideAway.h"
#include "support/app/ScriptPlay.h"
#include "ui/settings/SettingView.h"
#include "ui/startup/GameScreens.h"
#include "ui/startup/LoadingUI.h"

namespace glorvin::test {

namespace {
// Start gives these to the server's options and to the client's configuration alike; the two ends
// have to agree on them.
constexpr const char* AES_KEY = "0123456789abcdef";
constexpr const char* AES_IV = "fedcba9876543210";
constexpr const char* ASSET_KEY = "wallet-asset-key";

std::string PathOf(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (start == std::string::npos) return "/";
  return url.substr(start, url.find('?', start) - start);
}
}  // namespace

// Every call goes on to the shared store. The runtime owns this wrapper and destroys it at a
// restart, while the session's own pointer keeps the values for the next wrapper.
int32_t KeptSettings::GetInt(std::string_view key, int32_t fallback) { return kept->GetInt(key, fallback); }
float KeptSettings::GetFloat(std::string_view key, float fallback) { return kept->GetFloat(key, fallback); }
std::string KeptSettings::GetString(std::string_view key, std::string_view fallback) {
  return kept->GetString(key, fallback);
}
bool KeptSettings::SetInt(std::string_view key, int32_t value) { return kept->SetInt(key, value); }
bool KeptSettings::SetFloat(std::string_view key, float value) { return kept->SetFloat(key, value); }
bool KeptSettings::SetString(std::string_view key, std::string_view value) { return kept->SetString(key, value); }
bool KeptSettings::HasKey(std::string_view key) { return kept->HasKey(key); }
bool KeptSettings::DeleteKey(std::string_view key) { return kept->DeleteKey(key); }

// Numbers are streamed with six significant digits: 100000 comes out in full, 1000000 as 1e+06,
// which is still a JSON number.
std::string WalletPlan(double usd, double coins, int dailyLimit) {
  std::ostringstream plan;
  plan << R"({"startBalances": [{"currency": "USD", "amount": )" << usd << R"(}, {"currency": "GOLD", "amount": )"
       << coins << R"(}], "withdraw": {"dailyLimit": )" << dailyLimit << "}}";
  return plan.str();
}

HttpClient::RequestId KeepingHttpClient::Send(HttpRequest request, Callback callback) {
  const std::string path = PathOf(request.url);
  // The hook runs before the request leaves, so a test can change something just ahead of it.
  if (beforeSend) beforeSend(path);
  // The body is copied here because the request is moved away below.
  sent.push_back({path, request.body});
  if (path != held_) return inner.Send(std::move(request), std::move(callback));
  // A request to the held path still reaches the server at once; only its answer is kept back, so
  // the server can be ahead of what the client knows.
  return inner.Send(std::move(request), [this, callback = std::move(callback)](HttpResponse response) {
    waiting_.push_back([callback, response = std::move(response)] { callback(response); });
  });
}

// The hold is lifted and the answers are moved to a local list before the first one runs, since a
// callback may send again: such a request then passes straight through and cannot change the list
// being walked.
void KeepingHttpClient::Release() {
  held_.clear();
  std::vector<std::function<void()>> answers = std::move(waiting_);
  waiting_.clear();
  for (auto& answer : answers) answer();
}

int KeepingHttpClient::CountOf(const std::string& path) const {
  int n = 0;
  for (const Sent& s : sent) n += s.path == path ? 1 : 0;
  return n;
}

WalletSession::WalletSession() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The folder is named after the suite and the test, and emptied at the start rather than the
  // end, so the database and pictures of the last run stay for a look.
  folder = std::filesystem::path(GLORVIN_BINARY_DIR) / "wallet-session" / info->test_suite_name() / info->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

WalletSession::~WalletSession() {
  // The client goes first, so no frame or request of its own meets a stopped server.
  StopClient();
  if (server) server->Stop();
}

void WalletSession::StopClient() {
  // The scene is cleared while the runtime's services still exist, because nodes may use them as
  // they go. The frame handlers, which use http and rt, and the screen, built on the runtime,
  // follow before the runtime itself; the plain pointers refer to services it owned and are set to
  // null.
  if (rt) rt->runtime().Get<Scene>().Clear();
  httpPoll_.Disconnect();
  clockFeed_.Disconnect();
  screen.reset();
  rt.reset();
  http = nullptr;
  audio = nullptr;
  sdk = nullptr;
  toasts = nullptr;
}

void WalletSession::Restart(const WalletOptions& options) {
  StopClient();
  Start(options);
}

void WalletSession::Start(const WalletOptions& options) {
  // A restart finds the server running and keeps its data, so planText counts only on the first
  // Start.
  if (!server) {
    server::ServerOptions serverOptions;
    serverOptions.databasePath = (folder / "server.db").string();
    serverOptions.keys = {AES_KEY, AES_IV, ASSET_KEY, "ab-key", "ab-secret"};
    serverOptions.planText = options.planText;
    serverOptions.faults = true;
    serverOptions.utcOffsetSeconds = 0;
    serverOptions.seed = 11;
    // The server reads the session's own copy of the time, not the runtime's clock, since it
    // outlives each runtime.
    serverOptions.clock = [this] { return serverNowMs.load(); };
    server = std::make_unique<server::GlorvinServer>(serverOptions);
    auto port = server->Start();
    // A failed ASSERT leaves only Start, not the test that called it.
    ASSERT_TRUE(port) << port.ErrorText();
  }
  if (options.storedSettings) {
    // Made once and then reused, which is how a choice stored before Restart is found after it.
    if (!kept_) kept_ = std::make_shared<MemorySettings>();
    rt = std::make_unique<TestRuntime>(12345, std::make_unique<KeptSettings>(kept_));
  } else {
    rt = std::make_unique<TestRuntime>();
  }
  Runtime& r = rt->runtime();
  // Set once by hand so that the server has this runtime's time before the first frame; the
  // handler below then keeps it in step.
  serverNowMs = rt->clock().UtcMilliseconds();
  clockFeed_ = r.OnFrame(FrameStage::PlatformEvents, [this] { serverNowMs = rt->clock().UtcMilliseconds(); });
  if (options.withSdk) {
    sdk = &r.Install<NativeSdk>(std::make_unique<ScriptedSdk>());
    // The native side's answers at start-up: the channel, the device's sign-in, the local
    // server's strategy.
    sdk->OnCall(native_method::GET_CHANNEL,
                [](ScriptedSdk& s, const NativeArgs&) { s.Send("ChannelInfo", "google_play"); });
    sdk->OnCall(native_method::GET_LOGIN_INFO,
                [&r](ScriptedSdk& s, const NativeArgs&) { s.Send("LoginInfo", DesktopDevice::LoginJson(r)); });
    sdk->OnCall(native_method::LOAD_MS, [](ScriptedSdk& s, const NativeArgs&) {
      std::ifstream in(std::string(GLORVIN_SOURCE_DIR) + "/assets/server/strategy.json");
      std::stringstream text;
      text << in.rdbuf();
      s.Send("MSSuccess", nlohmann::json::parse(text.str())["items"].dump());
    });
  } else {
    toasts = &r.Install<ToastPresenter>(std::make_unique<WalletToasts>());
  }
  // Any path yields a clip of twenty zero samples, so no sound file is read and only the recorded
  // events matter.
  audio = &r.Install<AudioDevice>(std::make_unique<SilentAudioDevice>([](std::string_view path) -> ClipPtr {
    return std::make_shared<AudioClip>(std::string(path), 100, 1, std::vector<int16_t>(20, 0));
  }));
  Configuration& config = r.Get<Configuration>();
  ASSERT_TRUE(config.LoadFile(AssetsFolder() + "/config/defaults.json"));
  // These follow the defaults file so that the local server's address and the keys replace what it
  // holds.
  for (const char* url : {"account_url", "game_url", "strategy_url"}) config.Set(url, server->Url());
  config.Set("aes_key", std::string(AES_KEY));
  config.Set("aes_iv", std::string(AES_IV));
  config.Set("asset_key", std::string(ASSET_KEY));
  config.Set("ab_test_key", std::string("ab-key"));
  config.Set("ab_test_secret", std::string("ab-secret"));
  r.Get<SpriteLibrary>().SetAssetsFolder(AssetsFolder());
  r.Get<TemplateLibrary>().SetFolder(AssetsFolder());
  screen = std::make_unique<OffscreenTarget>(r, options.width, options.height);
  ASSERT_TRUE(screen->Ok()) << screen->ErrorText();
  http = &r.Install<HttpClient>(std::make_unique<KeepingHttpClient>());
  httpPoll_ = r.OnFrame(FrameStage::Http, [this] { http->Poll(); });
  InstallGame(r);
  GameScreens::Open(r);
  ASSERT_EQ(Play("wait-for //card1//cover 20\nwait 1.5\n"), 0) << output;
  // A new visitor's guide is not what these tests are about.
  ASSERT_EQ(PutGuideAway(r, [this](const std::string& script) { return Play(script); }), 0) << output;
}

int WalletSession::Play(const std::string& script) {
  ScriptRunner::Options options;
  options.screenshotDir = (folder / "shots").string();
  options.saveScreenshot = [this](const std::string& png) { return screen->SaveScreenshot(png); };
  options.clock = &rt->clock();
  options.maxFrames = 20000;
  options.awaitNetwork = true;
  options.admin = [this](const std::vector<std::string>& command) { return server->Admin(command); };
  const int code = PlayScript(rt->runtime(), script, options, output);
  // Code 2 fails the test here for every caller; other codes are returned for the caller to judge.
  EXPECT_NE(code, 2) << output;
  return code;
}

// Time here is game time in steps of a thirtieth of a second, so 0.2 is about six frames. The
// condition is checked before each step and once more at the end, so what the last step brought
// about still counts.
bool WalletSession::RunUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / 30) {
    if (done()) return true;
    // The server answers in real time while the game's clock is stepped, so pending answers are
    // let in first, for up to two real seconds; otherwise the game time could run out before they
    // arrive.
    AnswerUntilIdle(*http, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    rt->Step(1.0 / 30);
  }
  return done();
}

void WalletSession::FailNext(const std::string& path, int status) {
  server::Fault fault;
  fault.path = path;
  fault.status = status;
  // One answer only: the next request to the path is served normally.
  fault.times = 1;
  auto set = server->Faults()->Set(fault);
  ASSERT_TRUE(set) << set.ErrorText();
}

SettingView* WalletSession::Drawer() { return SettingView::Instance(); }

std::string WalletSession::Text(const std::string& path) {
  auto found = ScriptRunner::Resolve(rt->runtime().Get<Scene>(), path);
  // The type needs its namespace because the method of the same name hides it here. A path without
  // a text gives a readable marker instead of a null access, so a failed comparison names the
  // path.
  const glorvin::Text* text = found.empty() ? nullptr : found.front()->GetComponent<glorvin::Text>();
  return text ? text->text : "<no text at " + path + ">";
}

bool WalletSession::Shown(const std::string& path) {
  auto found = ScriptRunner::Resolve(rt->runtime().Get<Scene>(), path);
  // A node that does not exist counts as not shown, so a false result does not prove that the path
  // is right.
  return !found.empty() && found.front()->ActiveInHierarchy();
}

std::string WalletSession::Uid() {
  const AppConfig& config = rt->runtime().Get<AppConfig>();
  return config.userInfo ? config.userInfo->uid : "";
}

std::string WalletSession::Admin(const std::vector<std::string>& command) {
  auto report = server->Admin(command);
  // A refusal comes back as text, so tests look for "refused" in it.
  return report ? *report : "refused: " + report.ErrorText();
}

// Read from the server's report, so it can differ from the client's label until the client
// refreshes.
double WalletSession::ServerBalance(const std::string& asset) { return BalanceInReport(Admin({"show", Uid()}), asset); }

std::vector<std::string> WalletSession::Toasts() const {
  // Without the SDK the installed presenter has the toasts; with it they are native calls whose
  // first argument is the message.
  if (toasts) return toasts->shown;
  std::vector<std::string> out;
  if (sdk) {
    for (const auto& call : sdk->CallsOf(native_method::SHOW_TOAST))
      out.push_back(std::get<std::string>(call.args.at(0)));
  }
  return out;
}

std::vector<std::string> WalletSession::Events() const {
  std::vector<std::string> out;
  if (!sdk) return out;
  for (const auto& call : sdk->CallsOf(native_method::TRACK_EVENT))
    out.push_back(std::get<std::string>(call.args.at(0)));
  return out;
}

int WalletSession::MusicPlays() const {
  int n = 0;
  // Start installs a new audio device, so after a restart the count begins at zero.
  for (const SilentAudioEvent& e : audio->Events()) {
    n += e.kind == SilentAudioEvent::Kind::Play && e.clip == LoadingUI::MAIN_MUSIC ? 1 : 0;
  }
  return n;
}

bool WalletSession::MusicPlaying() const {
  const SilentAudioSource* music = audio->FindSource("SoundManager");
  return music && music->VoicePlaying();
}

}  // namespace glorvin::test
