#pragma once
// The command line of the game. Flags of the game itself are read here; `--<key> VALUE` (or
// `--<key>=VALUE`) for a configuration key overrides that key (see core/Configuration.h).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Result.h"

namespace glorvin {

struct CommandLine {
  bool headless = false;
  bool manualClock = false;
  bool verbose = false;
  bool help = false;
  std::optional<std::string> script;
  std::optional<std::string> screenshotDir;
  std::optional<std::string> dataDir;
  std::optional<std::string> configFile;
  std::optional<uint64_t> seed;
  std::optional<uint64_t> frames;
  // Benchmarks: where the launch's moments are written (see LaunchReport.h).
  std::optional<int> launchReportFd;
  int width = 540;
  int height = 960;
  // Configuration keys set on the command line, in order.
  std::vector<std::pair<std::string, std::string>> settings;

  static Result<CommandLine> Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace glorvin
