#pragma once
// The whole client in one test, headless, against the project's local server started in-process
// on a loopback port: the real HTTP client, the game's wiring as the app does it (InstallGame),
// and the first screens. Frames move the manual clock by 1/30 s and let real time pass for the
// network. Every request goes through a spy that can arm a server fault just before one request
// leaves, so a fault hits exactly the stage it is meant for.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "core/Configuration.h"
#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/headless/SilentAudioDevice.h"
#include "scene/EventSystem.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/templates/TemplateLibrary.h"
#include "server/GlorvinServer.h"
#include "support/TestRuntime.h"
#include "support/sdk/ScriptedSdk.h"
#include "ui/dialogs/ToastView.h"
#include "ui/startup/GameScreens.h"

namespace glorvin::test {

// The centre of a node's rect on the screen.
inline Vec2 UiCentre(const Node& node) {
  Vec2 corners[4];
  node.GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Forwards to the real client, keeping every request's path and how long its answer took.
class SpyHttpClient final : public HttpClient {
 public:
  struct Exchange {
    std::string path;  // without the query
    bool ok = false;
    double milliseconds = -1;  // -1 while in flight
  };

  RequestId Send(HttpRequest request, Callback callback) override {
    const std::string path = PathOf(request.url);
    if (beforeSend) beforeSend(path, CountOf(path) + 1);
    const size_t index = exchanges.size();
    exchanges.push_back({path});
    const auto sent = std::chrono::steady_clock::now();
    return inner.Send(std::move(request),
                      [this, index, path, sent, callback = std::move(callback)](HttpResponse response) {
                        if (onResponse) onResponse(path, response);
                        exchanges[index].ok = response.ok;
                        exchanges[index].milliseconds =
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
                        callback(std::move(response));
                      });
  }
  void Cancel(RequestId id) override { inner.Cancel(id); }
  void Poll() override { inner.Poll(); }
  size_t InFlight() const override { return inner.InFlight(); }

  int CountOf(const std::string& path) const {
    int n = 0;
    for (const Exchange& e : exchanges) n += e.path == path ? 1 : 0;
    return n;
  }
  static std::string PathOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    return url.substr(start, url.find('?', start) - start);
  }

  // Called with the path and its count (1 for the first request to it) before each request.
  std::function<void(const std::string& path, int nth)> beforeSend;
  // May change each answer before the game sees it.
  std::function<void(const std::string& path, HttpResponse& response)> onResponse;
  std::vector<Exchange> exchanges;
  CurlHttpClient inner;
};

struct BootOptions {
  std::string planText = {};      // over the built-in plan
  std::string strategyText = {};  // replaces the built-in document
  bool network = true;
  bool openScreens = true;
  // A scripted native SDK (the phone's start-up path) instead of none (the desktop's).
  bool withSdk = false;
  // Configuration set over the defaults.
  std::vector<std::pair<std::string, std::string>> settings = {};
  // The server reads the client's manual clock, so moving it on moves both (a lotto draw).
  bool serverOnGameClock = false;
  // The server's lotto numbers of each period; random when empty.
  std::function<LettoNumber(const std::string& period)> lottoDraw = {};
};

class GameBoot {
 public:
  static constexpr const char* PRIVACY_URL = "https://content.glorvin.example/public/PrivacyPolicy.html";
  static constexpr const char* TERMS_URL = "https://content.glorvin.example/public/TermsofUse.html";

  explicit GameBoot(const BootOptions& options = {}) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(GLORVIN_BINARY_DIR) / "startup" /
             (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    server::ServerOptions serverOptions;
    serverOptions.databasePath = (folder / "server.db").string();
    serverOptions.keys = {"0123456789abcdef", "fedcba9876543210", "gl-asset-test", "AB0123456789TESTKEYAB01",
                          "SECRET0123456789SECRET0123456789"};
    serverOptions.planText = options.planText;
    serverOptions.strategyText = options.strategyText;
    serverOptions.faults = true;
    serverOptions.seed = 7;
    if (options.serverOnGameClock) serverOptions.clock = [this] { return serverNowMs.load(); };
    serverOptions.lottoDraw = options.lottoDraw;
    server = std::make_unique<server::GlorvinServer>(serverOptions);
    auto port = server->Start();
    EXPECT_TRUE(port) << port.ErrorText();

    Runtime& r = rt.runtime();
    // The client's clock reads the same day as the server's.
    rt.clock().SetUtcMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    serverNowMs = rt.clock().UtcMilliseconds();
    Configuration& config = r.Get<Configuration>();
    auto defaults = config.LoadFile(std::string(GLORVIN_SOURCE_DIR) + "/assets/config/defaults.json");
    EXPECT_TRUE(defaults) << defaults.ErrorText();
    for (const char* url : {"account_url", "game_url", "strategy_url"}) config.Set(url, server->Url());
    config.Set("aes_key", serverOptions.keys.aesKey);
    config.Set("aes_iv", serverOptions.keys.aesIv);
    config.Set("asset_key", serverOptions.keys.assetKey);
    config.Set("ab_test_key", serverOptions.keys.abTestKey);
    config.Set("ab_test_secret", serverOptions.keys.abTestSecret);
    for (const auto& [key, value] : options.settings) config.Set(key, value);

    http = &r.Install<HttpClient>(std::make_unique<SpyHttpClient>());
    poll = r.OnFrame(FrameStage::Http, [this] { http->Poll(); });
    audio = &r.Install<AudioDevice>(std::make_unique<SilentAudioDevice>([](std::string_view path) -> ClipPtr {
      return std::make_shared<AudioClip>(std::string(path), 100, 1, std::vector<int16_t>(20, 0));
    }));
    r.Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    r.Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    if (!options.network) r.Get<Application>().internetReachability = NetworkReachability::NotReachable;
    if (options.withSdk) sdk = &r.Install<NativeSdk>(std::make_unique<ScriptedSdk>());
    InstallGame(r);
    if (options.openScreens) GameScreens::Open(r);
  }
  ~GameBoot() {
    rt.runtime().Get<Scene>().Clear();
    poll.Disconnect();
  }

  Runtime& runtime() { return rt.runtime(); }
  template <class T>
  T& Get() {
    return rt.runtime().Get<T>();
  }
  server::FaultInjector& faults() { return *server->Faults(); }

  // Runs frames until `done` or `gameSeconds` of game time; false on the time-out.
  bool RunUntil(const std::function<bool()>& done, double gameSeconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (double t = 0; t < gameSeconds; t += 1.0 / 30) {
      if (done()) return true;
      Frame();
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return done();
  }
  void Run(double gameSeconds) {
    RunUntil([] { return false; }, gameSeconds);
  }
  void Frame() {
    serverNowMs = rt.clock().UtcMilliseconds();
    // The game's time stands still while the network answers (up to two seconds of real time a
    // frame), so a loaded machine slows a test down but does not change what the game sees.
    AnswerUntilIdle(*http, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    rt.Step(1.0 / 30);
  }

  Node* Find(const std::string& path) { return Get<Scene>().RootCanvas().Find(path); }
  bool Shown(const std::string& path) {
    Node* node = Find(path);
    return node && node->ActiveInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    Node* node = Find(path);
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }
  // The toast on screen now, or "" without one.
  std::string Toast() {
    auto* toast = dynamic_cast<ToastView*>(rt.runtime().Find<ToastPresenter>());
    if (!toast || !toast->Visible() || !toast->Root()) return "";
    Text* text = toast->Root()->GetComponentInChildren<Text>();
    return text ? text->text : "";
  }
  bool OnMainScreen() { return !Find("LoadingUI") && Shown("MainUI"); }

  // Presses and releases over the node in two frames.
  void Tap(const std::string& path) {
    Node* node = Find(path);
    ASSERT_NE(node, nullptr) << path;
    const Vec2 at = UiCentre(*node);
    Get<EventSystem>().PushScreenPointer(EventSystem::PointerAction::Down, 1, at);
    Frame();
    Get<EventSystem>().PushScreenPointer(EventSystem::PointerAction::Up, 1, at);
    Frame();
  }

  // A new visitor's guide put away with the back key (its award stays untaken) and the hint it
  // leaves dismissed, for the tests about the main screen itself.
  void PutGuideAway() {
    RunUntil([this] { return Shown("GuideView"); }, 5);
    Run(1.5);
    if (Shown("GuideView")) {
      Get<EventSystem>().PushBackKey();
      Run(1);
    }
    EXPECT_FALSE(Shown("GuideView")) << "the back key closes the guide";
    Node* close = Find("MainUI/GuideHints/Guid1/Bubble/Closebtn");
    if (close && close->ActiveInHierarchy()) {
      Tap("MainUI/GuideHints/Guid1/Bubble/Closebtn");
      Run(0.5);
    }
  }

  // Arms `fault` on its path just before the `nth` request to that path goes out.
  void FailRequest(const std::string& path, int nth, server::Fault fault) {
    fault.path = path;
    fault.times = 1;
    http->beforeSend = [this, path, nth, fault](const std::string& sent, int count) {
      if (sent == path && count == nth) {
        auto set = faults().Set(fault);
        EXPECT_TRUE(set) << set.ErrorText();
      }
    };
  }

  std::filesystem::path folder;
  // The game's wall clock as the server reads it (serverOnGameClock), fed each frame: a copy
  // that outlives the server's workers, which the runtime's clock does not.
  std::atomic<int64_t> serverNowMs{0};
  // Outlives the runtime: the client's connections close first, so the server's workers are not
  // left waiting out their keep-alive time when it stops.
  std::unique_ptr<server::GlorvinServer> server;
  TestRuntime rt;
  SpyHttpClient* http = nullptr;
  SilentAudioDevice* audio = nullptr;
  ScriptedSdk* sdk = nullptr;
  Connection poll;
};

}  // namespace glorvin::test
