#include "Launcher.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "EmbeddedServer.h"
#include "FrameLoop.h"
#include "LaunchReport.h"
#include "ScriptRunner.h"
#include "art/SpriteLibrary.h"
#include "audio/ClipLibrary.h"
#include "audio/PrefetchingLoader.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/TimerManager.h"
#include "economy/EconomyServices.h"
#include "fx/AudioManager.h"
#include "games/box/TreasureBoxModule.h"
#include "games/guide/GuideModule.h"
#include "games/lotto/LettoGameModule.h"
#include "games/scratch/ScratchGameModule.h"
#include "games/signin/SignModule.h"
#include "games/slot/SlotGameModule.h"
#include "games/wheel/TurntableGameModule.h"
#include "platform/AppEvents.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/headless/SilentAudioDevice.h"
#include "platform/posix/NetworkProbe.h"
#include "platform/posix/UserFolders.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteSettings.h"
#include "scene/EventSystem.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "sdk/PushManager.h"
#include "sdk/SdkNetBridge.h"
#include "server/GlorvinServer.h"
#include "ui/SpriteWarmUp.h"
#include "ui/dialogs/WinView.h"
#include "ui/settings/SettingsModule.h"
#include "ui/startup/GameScreens.h"
#include "ui/startup/LoadingUI.h"

namespace glorvin {

std::string AssetsFolder() {
  if (const char* env = std::getenv("GLORVIN_ASSETS"); env && *env) return env;
  return std::string(GLORVIN_SOURCE_DIR) + "/assets";
}

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* v = std::getenv(name); v && *v) return true;
  }
  return false;
}

// Headless runs open no links (the game then shows the address instead) and keep a clipboard
// of their own; quitting ends the run as closing the window would.
class HeadlessHost final : public Host {
 public:
  HeadlessHost(Runtime& runtime, Log& log) : runtime_(runtime), log_(log) {}
  bool OpenUrl(const std::string& url) override {
    log_.Debug("Headless run: not opening " + url);
    return false;
  }
  bool SetClipboardText(const std::string& text) override {
    clipboard_ = text;
    return true;
  }
  std::string GetClipboardText() override { return clipboard_; }
  void Quit() override { runtime_.RequestQuit(); }

 private:
  Runtime& runtime_;
  Log& log_;
  std::string clipboard_;
};

// Names this build of the game: pictures painted by another build may differ.
uint64_t BuildIdentity() {
  struct stat self {};
  if (stat("/proc/self/exe", &self) != 0) return 0;
  return static_cast<uint64_t>(self.st_size) * 0x9e3779b97f4a7c15ULL ^
         static_cast<uint64_t>(self.st_mtim.tv_sec) << 20 ^ static_cast<uint64_t>(self.st_mtim.tv_nsec);
}

}  // namespace

Result<void> LoadConfiguration(Runtime& runtime, const CommandLine& commandLine) {
  Configuration& config = runtime.Get<Configuration>();
  if (auto r = config.LoadFile(AssetsFolder() + "/config/defaults.json"); !r) return r;
  if (commandLine.configFile) {
    if (auto r = config.LoadFile(*commandLine.configFile); !r) return r;
  } else {
    const std::string userFile = ConfigFolder() + "/config.json";
    if (std::filesystem::exists(userFile)) {
      if (auto r = config.LoadFile(userFile); !r) return r;
    }
  }
  config.ApplyEnvironment();
  for (const auto& [key, value] : commandLine.settings) config.Set(key, value);
  return {};
}

void InstallGame(Runtime& runtime) {
  // Without a sound device of the host's (headless runs), sound plays nowhere.
  runtime.SetFallback<AudioDevice>([](Runtime&) { return std::make_unique<SilentAudioDevice>(); });
  runtime.Get<AppConfig>();
  runtime.Get<TimerManager>();
  ConnectSdkToNet(runtime);
  StartEconomy(runtime);
  GameScreens::Install(runtime);
  ScratchGameModule::Install(runtime);
  SettingsModule::Install(runtime);
  LettoGameModule::Install(runtime);
  SlotGameModule::Install(runtime);
  TurntableGameModule::Install(runtime);
  TreasureBoxModule::Install(runtime);
  GuideModule::Install(runtime);
  SignModule::Install(runtime);
  runtime.Get<PushManager>().Start();
}

int RunGame(const CommandLine& commandLine) {
  Runtime runtime;
  // Declared after the runtime, so it stops (closing the game's connections) while the clock it
  // may read still exists.
  std::unique_ptr<EmbeddedServer> localServer;
  Connection localServerLog;
  Log& log = runtime.Get<Log>();
  log.SetEchoDebug(commandLine.verbose);

  // Without a display (and without a script of its own) a run plays the bundled demo script.
  std::optional<std::string> scriptFile = commandLine.script;
  const bool demo = !scriptFile && !commandLine.headless && !HasDisplay();
  if (demo) scriptFile = AssetsFolder() + "/scripts/demo.txt";
  ParsedScript script;
  if (scriptFile) {
    auto parsed = ScriptRunner::ParseFile(*scriptFile);
    if (!parsed) {
      std::fprintf(stderr, "glorvin: %s\n", parsed.ErrorText().c_str());
      return 2;
    }
    for (const std::string& error : parsed->errors)
      std::fprintf(stderr, "%s: %s\n", scriptFile->c_str(), error.c_str());
    if (!parsed->Ok()) return 2;
    script = std::move(*parsed);
  }

  // Scripts move the wall clock (advance, background), so they run on a manual clock; without
  // --manual-clock the runner moves it by the real time that passes.
  ManualClock* manualClock = nullptr;
  if (commandLine.manualClock || scriptFile) {
    manualClock = &runtime.Install<Clock>(
        std::make_unique<ManualClock>(SystemClock().UtcMilliseconds(), SystemClock().LocalOffsetSeconds()));
  } else {
    runtime.Install<Clock>(std::make_unique<SystemClock>());
  }
  const uint64_t seed =
      commandLine.seed ? *commandLine.seed : static_cast<uint64_t>(runtime.Get<Clock>().UtcMilliseconds());
  runtime.Install<Random>(std::make_unique<Random>(seed));

  if (auto r = LoadConfiguration(runtime, commandLine); !r) {
    std::fprintf(stderr, "glorvin: %s\n", r.ErrorText().c_str());
    return 2;
  }

  // The demo plays a new visitor's first minutes, so without a data folder of its own it takes a
  // fresh one rather than the player's.
  std::string dataDir = commandLine.dataDir ? *commandLine.dataDir : DataFolder();
  if (demo && !commandLine.dataDir) {
    std::error_code error;
    const std::filesystem::path fresh = std::filesystem::temp_directory_path(error) /
                                        ("glorvin-demo-" + std::to_string(SystemClock().UtcMilliseconds()));
    if (!error) dataDir = fresh.string();
  }
  if (auto r = EnsureFolder(dataDir); !r) {
    std::fprintf(stderr, "glorvin: cannot use data folder %s: %s\n", dataDir.c_str(), r.ErrorText().c_str());
    return 2;
  }
  runtime.Install<Settings>(SqliteSettings::Open(dataDir + "/settings.db", log));

  // With no server configured, the game plays against the project's own server, in-process. It
  // starts (opening its database, binding its port) while the window opens.
  std::optional<StartingServer> startingServer;
  if (NeedsEmbeddedServer(runtime.Get<Configuration>())) {
    auto starting = BeginEmbeddedServer(runtime.Get<Configuration>(), dataDir, {seed, manualClock});
    if (!starting) {
      std::fprintf(stderr, "glorvin: %s\n", starting.ErrorText().c_str());
      return 2;
    }
    startingServer.emplace(std::move(*starting));
  }
  // The screen: a window when there is a display (and not --headless), otherwise an offscreen
  // target of the same size. Both draw with SDL's software renderer, so they show the same pixels.
  runtime.Get<SpriteLibrary>().SetAssetsFolder(AssetsFolder());
  runtime.Get<TemplateLibrary>().SetFolder(AssetsFolder());
  runtime.Get<EventSystem>();
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<OffscreenTarget> offscreen;
  if (!commandLine.headless && HasDisplay()) {
    window = std::make_unique<SdlWindow>(runtime, SdlWindow::Options{commandLine.width, commandLine.height});
    if (!window->Ok()) {
      std::fprintf(stderr, "glorvin: %s; running headless\n", window->ErrorText().c_str());
      window.reset();
    }
  }
  if (window) {
    runtime.Install<Host>(std::make_unique<SdlHost>(runtime));
  } else {
    runtime.Install<Host>(std::make_unique<HeadlessHost>(runtime, log));
    offscreen = std::make_unique<OffscreenTarget>(runtime, commandLine.width, commandLine.height);
    if (!offscreen->Ok()) {
      std::fprintf(stderr, "glorvin: %s\n", offscreen->ErrorText().c_str());
      return 2;
    }
  }
  if (startingServer) {
    auto started = startingServer->Finish(runtime.Get<Configuration>(), log);
    if (!started) {
      std::fprintf(stderr, "glorvin: %s\n", started.ErrorText().c_str());
      return 2;
    }
    localServer = std::move(*started);
    localServerLog = runtime.OnFrame(FrameStage::Http, [&localServer, &log] { localServer->ForwardLog(log); });
  }
  // Without a way to the servers, start-up shows its no-network panel.
  {
    const Configuration& config = runtime.Get<Configuration>();
    if (config.Text("sdk.app_key").empty()) {
      std::fprintf(stderr, "glorvin: the configuration has no sdk.app_key: logins will carry an empty app key\n");
    }
    runtime.Get<Application>().internetReachability =
        ProbeReachability({config.Text("account_url"), config.Text("game_url"), config.Text("strategy_url")});
  }

  bool quitNotified = false;
  Connection quitSeen = runtime.Get<AppEvents>().onQuit.Connect([&quitNotified] { quitNotified = true; });
  CurlHttpClient::Options httpOptions;
  {
    const int64_t cap =
        runtime.Get<Configuration>().Int("max_reply_bytes", static_cast<int64_t>(httpOptions.maxReplyBytes));
    if (cap > 0) httpOptions.maxReplyBytes = static_cast<size_t>(cap);
  }
  CurlHttpClient& http = CurlHttpClient::Install(runtime, httpOptions);
  Connection httpPoll = runtime.OnFrame(FrameStage::Http, [&http] { http.Poll(); });

  // The sound card is opened, and the main screen's music and the reward sounds (tens to hundreds
  // of milliseconds each to synthesise) are made, on threads once the first frame is out: none of
  // it is needed for that frame. Play asked for before the card is open starts when it is.
  SdlAudioDevice* sound = nullptr;
  Connection soundPoll;
  Connection soundAfterFirstFrame;
  if (window) {
    auto device = SdlAudioDevice::Deferred(log, ClipLibrary(AssetsFolder(), &log).Loader());
    sound = device.get();
    runtime.Install<AudioDevice>(std::move(device));
    soundPoll = runtime.OnFrame(FrameStage::PlatformEvents, [sound] { sound->Poll(); });
    soundAfterFirstFrame = runtime.OnFrame(FrameStage::EndOfFrame, [&] {
      if (window->Renderer().DrawnFrames() == 0) return;
      sound->OpenInBackground(
          PrefetchingLoader(ClipLibrary(AssetsFolder(), &log).Loader(), ClipLibrary(AssetsFolder()).Loader(),
                            {LoadingUI::MAIN_MUSIC, WinView::REWARD_SOUND, AudioManager::GOLDS_ANIMATION_CLIP}));
      soundAfterFirstFrame.Disconnect();
    });
  }
  InstallGame(runtime);
  // The start-up screen's pictures are kept on disk after the first launch, so that its first
  // frame reads them instead of painting them.
  if (const uint64_t build = BuildIdentity(); build != 0) {
    runtime.Get<SpriteLibrary>().KeepOnDisk(dataDir + "/cache/sprites", build,
                                            runtime.Get<SpriteWarmUp>().SpritesOf("UIViews/LoadingUI"));
  }
  // The start-up screen over the main screen; the main screen takes over when start-up ends.
  GameScreens::Open(runtime);
  std::unique_ptr<LaunchReport> launchReport;
  if (commandLine.launchReportFd) {
    SdlRenderer& drawn = window ? window->Renderer() : offscreen->Renderer();
    launchReport =
        std::make_unique<LaunchReport>(runtime, *commandLine.launchReportFd, [&drawn] { return drawn.DrawnFrames(); });
  }

  std::printf("glorvin %s: data folder %s, settings %s/settings.db, seed %llu\n",
              runtime.Get<AppConfig>().VERSION_NAME.c_str(), dataDir.c_str(), dataDir.c_str(),
              static_cast<unsigned long long>(seed));
  int status = 0;
  uint64_t frames = 0;
  if (scriptFile) {
    ScriptRunner::Options options;
    options.screenshotDir = commandLine.screenshotDir ? *commandLine.screenshotDir : dataDir + "/screenshots";
    options.saveScreenshot = [&](const std::string& png) {
      return window ? window->SaveScreenshot(png) : offscreen->SaveScreenshot(png);
    };
    options.clock = manualClock;
    options.realTime = !commandLine.manualClock && !demo;
    options.awaitNetwork = !options.realTime;
    options.maxFrames = commandLine.frames ? *commandLine.frames : 0;
    if (localServer) {
      options.admin = [&localServer](const std::vector<std::string>& command) {
        return localServer->Server().Admin(command);
      };
    }
    std::printf("glorvin: %sscript %s, screenshots in %s\n", demo ? "no display: running the demo " : "",
                scriptFile->c_str(), options.screenshotDir.c_str());
    ScriptRunner runner(runtime, std::move(script.steps), options);
    status = runner.Run();
    frames = runner.Frames();
  } else {
    FrameLoopOptions loop;
    loop.manualClock = manualClock;
    // Until the window closes (or the game quits), or for --frames N.
    loop.maxFrames = commandLine.frames ? *commandLine.frames : 0;
    frames = RunFrameLoop(runtime, loop);
  }
  std::printf("glorvin: ran %llu frames (%.2f s of game time)\n", static_cast<unsigned long long>(frames),
              runtime.Get<Clock>().UnscaledTime());
  if (commandLine.screenshotDir && EnsureFolder(*commandLine.screenshotDir)) {
    const std::string png = *commandLine.screenshotDir + "/last-frame.png";
    auto saved = window ? window->SaveScreenshot(png) : offscreen->SaveScreenshot(png);
    if (!saved) std::fprintf(stderr, "glorvin: %s\n", saved.ErrorText().c_str());
  }
  if (!quitNotified) runtime.Get<AppEvents>().onQuit.Emit();
  if (localServer) localServer->ForwardLog(log);
  // Scene hooks run while the services they use still exist.
  runtime.Get<Scene>().Clear();
  return status;
}

}  // namespace glorvin
