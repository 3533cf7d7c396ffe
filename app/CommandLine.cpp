#include "CommandLine.h"

#include <cstdlib>

#include "core/Configuration.h"

namespace glorvin {

namespace {
std::optional<uint64_t> ParseCount(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (*end != '\0' || text[0] == '-') return std::nullopt;
  return v;
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: glorvin [--headless] [--script FILE] [--screenshot-dir DIR] [--data-dir DIR]\n"
         "               [--config FILE] [--seed N] [--manual-clock] [--frames N] [--size WxH]\n"
         "               [--verbose] [--launch-report FD] [--<configuration-key> VALUE ...]\n";
}

Result<CommandLine> CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine out;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    auto need = [&](std::optional<std::string>& into) -> Result<void> {
      into = value();
      if (!into) return MakeError(flag + " needs a value");
      return {};
    };

    if (flag == "--headless") {
      out.headless = true;
    } else if (flag == "--manual-clock") {
      out.manualClock = true;
    } else if (flag == "--verbose") {
      out.verbose = true;
    } else if (flag == "--help" || flag == "-h") {
      out.help = true;
    } else if (flag == "--script") {
      if (auto r = need(out.script); !r) return Error{r.ErrorText()};
    } else if (flag == "--screenshot-dir") {
      if (auto r = need(out.screenshotDir); !r) return Error{r.ErrorText()};
    } else if (flag == "--data-dir") {
      if (auto r = need(out.dataDir); !r) return Error{r.ErrorText()};
    } else if (flag == "--config") {
      if (auto r = need(out.configFile); !r) return Error{r.ErrorText()};
    } else if (flag == "--seed" || flag == "--frames") {
      const auto text = value();
      const auto n = text ? ParseCount(*text) : std::nullopt;
      if (!n) return MakeError(flag + " needs a whole number");
      (flag == "--seed" ? out.seed : out.frames) = n;
    } else if (flag == "--launch-report") {
      const auto text = value();
      const auto fd = text ? ParseCount(*text) : std::nullopt;
      if (!fd || *fd > 65535) return MakeError(flag + " needs a file descriptor");
      out.launchReportFd = static_cast<int>(*fd);
    } else if (flag == "--size") {
      const auto text = value();
      int w = 0, h = 0;
      char x = 0;
      if (!text || std::sscanf(text->c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 64 || h < 64 || w > 8192 ||
          h > 8192) {
        return MakeError("--size needs WIDTHxHEIGHT, for example 540x960");
      }
      out.width = w;
      out.height = h;
    } else if (auto key = Configuration::KeyForFlag(flag)) {
      const auto text = value();
      if (!text) return MakeError(flag + " needs a value");
      out.settings.emplace_back(*key, *text);
    } else {
      return MakeError("unknown option " + args[i]);
    }
  }
  return out;
}

}  // namespace glorvin
