#include "Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "FrameLoop.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/TimerManager.h"
#include "platform/AppEvents.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/UserFolders.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/scene/Button.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpriteLibrary.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Text.h"
#include "platform/scene/UIImage.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteSettings.h"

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

Node& DemoImage(Node& parent, const char* name, SpriteLibrary& sprites, const char* sprite, Color fallback) {
  Node& n = parent.CreateChild(name);
  auto& image = n.AddComponent<UIImage>();
  if (sprites.Has(sprite)) {
    image.SetSprite(sprite);
    image.type = UIImage::Type::Sliced;
  } else {
    image.color = fallback;
  }
  return n;
}

Text& DemoText(Node& parent, const char* name, const char* text, int size, Color color) {
  Node& n = parent.CreateChild(name);
  n.SetAnchors({0, 0}, {1, 1});
  n.SetSizeDelta({0, 0});
  auto& t = n.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  t.alignment = TextAnchor::MiddleCenter;
  t.outlineColor = {0, 0, 0, 0.6f};
  t.outlineWidth = 3;
  t.raycastTarget = false;
  return t;
}

// Stands on screen until the view layer arrives: a background, a panel with a title, and a
// button that answers a click by changing its label.
void BuildDemo(Runtime& runtime) {
  SpriteLibrary& sprites = runtime.Get<SpriteLibrary>();
  Node& canvas = runtime.Get<Scene>().RootCanvas();
  Node& background = DemoImage(canvas, "Background", sprites, "bg/main", {0.12f, 0.25f, 0.55f, 1});
  background.SetAnchors({0, 0}, {1, 1});
  background.SetSizeDelta({0, 0});
  background.GetComponent<UIImage>()->type = UIImage::Type::Simple;

  Node& panel = DemoImage(canvas, "Panel", sprites, "ui/panel_popup", {0.95f, 0.93f, 0.86f, 1});
  panel.SetSizeDelta({860, 760});
  Node& ribbon = DemoImage(panel, "Ribbon", sprites, "ui/ribbon", {0.85f, 0.2f, 0.2f, 1});
  ribbon.GetComponent<UIImage>()->type = UIImage::Type::Simple;
  ribbon.SetAnchors({0.5f, 1}, {0.5f, 1});
  ribbon.SetSizeDelta({720, 190});
  ribbon.SetAnchoredPosition({0, -20});
  DemoText(ribbon, "Title", "Glorvin", 72, {1, 1, 1, 1}).GetNode().SetOffsetMin({0, 40});

  Node& buttonNode = DemoImage(panel, "Button", sprites, "ui/button_green", {0.2f, 0.7f, 0.25f, 1});
  buttonNode.SetSizeDelta({480, 150});
  buttonNode.SetAnchoredPosition({0, -150});
  auto& button = buttonNode.AddComponent<Button>();
  Text& label = DemoText(buttonNode, "Label", "Tap me", 56, {1, 1, 1, 1});
  Connection clicked = button.onClick.Connect([&label, count = 0]() mutable {
    ++count;
    label.text = "Tapped " + std::to_string(count) + (count == 1 ? " time" : " times");
  });
  // The button owns its signal, so the slot lives as long as the button.
  clicked.Release();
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

int RunGame(const CommandLine& commandLine) {
  Runtime runtime;
  Log& log = runtime.Get<Log>();
  log.SetEchoDebug(commandLine.verbose);

  ManualClock* manualClock = nullptr;
  if (commandLine.manualClock) {
    manualClock = &runtime.Install<Clock>(std::make_unique<ManualClock>(SystemClock().UtcMilliseconds(),
                                                                          SystemClock().LocalOffsetSeconds()));
  } else {
    runtime.Install<Clock>(std::make_unique<SystemClock>());
  }
  const uint64_t seed = commandLine.seed ? *commandLine.seed : static_cast<uint64_t>(runtime.Get<Clock>().UtcMilliseconds());
  runtime.Install<Random>(std::make_unique<Random>(seed));

  if (auto r = LoadConfiguration(runtime, commandLine); !r) {
    std::fprintf(stderr, "glorvin: %s\n", r.ErrorText().c_str());
    return 2;
  }

  const std::string dataDir = commandLine.dataDir ? *commandLine.dataDir : DataFolder();
  if (auto r = EnsureFolder(dataDir); !r) {
    std::fprintf(stderr, "glorvin: cannot use data folder %s: %s\n", dataDir.c_str(), r.ErrorText().c_str());
    return 2;
  }
  runtime.Install<Settings>(SqliteSettings::Open(dataDir + "/settings.db", log));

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
    runtime.Install<Host>(std::make_unique<RecordingHost>());
    offscreen = std::make_unique<OffscreenTarget>(runtime, commandLine.width, commandLine.height);
    if (!offscreen->Ok()) {
      std::fprintf(stderr, "glorvin: %s\n", offscreen->ErrorText().c_str());
      return 2;
    }
  }
  bool quitNotified = false;
  Connection quitSeen = runtime.Get<AppEvents>().onQuit.Connect([&quitNotified] { quitNotified = true; });
  CurlHttpClient& http = CurlHttpClient::Install(runtime);
  Connection httpPoll = runtime.OnFrame(FrameStage::Http, [&http] { http.Poll(); });

  runtime.Get<AppConfig>();
  runtime.Get<TimerManager>();
  BuildDemo(runtime);

  std::printf("glorvin %s: data folder %s, settings %s/settings.db, seed %llu\n",
              runtime.Get<AppConfig>().VERSION_NAME.c_str(), dataDir.c_str(), dataDir.c_str(),
              static_cast<unsigned long long>(seed));
  FrameLoopOptions loop;
  loop.manualClock = manualClock;
  // A window runs until it is closed; a headless run stops after a second unless told.
  loop.maxFrames = commandLine.frames ? *commandLine.frames : window ? 0 : 30;
  const uint64_t frames = RunFrameLoop(runtime, loop);
  std::printf("glorvin: ran %llu frames (%.2f s of game time)\n", static_cast<unsigned long long>(frames),
              runtime.Get<Clock>().UnscaledTime());
  if (commandLine.screenshotDir && EnsureFolder(*commandLine.screenshotDir)) {
    const std::string png = *commandLine.screenshotDir + "/last-frame.png";
    auto saved = window ? window->SaveScreenshot(png) : offscreen->SaveScreenshot(png);
    if (!saved) std::fprintf(stderr, "glorvin: %s\n", saved.ErrorText().c_str());
  }
  if (!quitNotified) runtime.Get<AppEvents>().onQuit.Emit();
  // Scene hooks run while the services they use still exist.
  runtime.Get<Scene>().Clear();
  return 0;
}

}  // namespace glorvin
