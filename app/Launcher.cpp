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
#include "platform/sqlite/SqliteSettings.h"

namespace glorvin {

std::string AssetsFolder() {
  if (const char* env = std::getenv("GLORVIN_ASSETS"); env && *env) return env;
  return std::string(GLORVIN_SOURCE_DIR) + "/assets";
}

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
  runtime.Install<Host>(std::make_unique<RecordingHost>());
  CurlHttpClient& http = CurlHttpClient::Install(runtime);
  Connection httpPoll = runtime.OnFrame(FrameStage::Http, [&http] { http.Poll(); });

  runtime.Get<AppConfig>();
  runtime.Get<TimerManager>();

  std::printf("glorvin %s: data folder %s, settings %s/settings.db, seed %llu\n",
              runtime.Get<AppConfig>().VERSION_NAME.c_str(), dataDir.c_str(), dataDir.c_str(),
              static_cast<unsigned long long>(seed));
  FrameLoopOptions loop;
  loop.manualClock = manualClock;
  loop.maxFrames = commandLine.frames ? *commandLine.frames : 30;
  const uint64_t frames = RunFrameLoop(runtime, loop);
  std::printf("glorvin: ran %llu frames (%.2f s of game time)\n", static_cast<unsigned long long>(frames),
              runtime.Get<Clock>().UnscaledTime());
  runtime.Get<AppEvents>().onQuit.Emit();
  return 0;
}

}  // namespace glorvin
