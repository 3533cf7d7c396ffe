// glorvin-sim: what a strategy document gives a player per day, game by game, computed exactly
// from its weights and progress rules and by playing simulated player-days through the game's
// own managers.
//
//   glorvin-sim --strategy FILE|builtin [--days N] [--players N] [--seed S] [--play-seconds S]
//
// FILE holds the gateway's reply, its {"items": [...]} document or the bare item list; "builtin"
// asks for the four built-in strategies.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "sim/StrategySimulator.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: glorvin-sim --strategy FILE|builtin [--days N] [--players N] [--seed S] "
               "[--play-seconds S]\n");
  return 2;
}

template <class T>
bool ReadNumber(std::string_view text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  using glorvin::StrategySimulator;
  StrategySimulator::Options options;
  std::string strategy;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string_view value = argv[++i];
    bool ok = true;
    if (arg == "--strategy") {
      strategy = value;
    } else if (arg == "--days") {
      ok = ReadNumber(value, options.days);
    } else if (arg == "--players") {
      ok = ReadNumber(value, options.players);
    } else if (arg == "--seed") {
      ok = ReadNumber(value, options.seed);
    } else if (arg == "--play-seconds") {
      ok = ReadNumber(value, options.playSeconds);
    } else {
      return Usage();
    }
    if (!ok) {
      std::fprintf(stderr, "glorvin-sim: %s needs a whole number, not \"%.*s\"\n", argv[i - 1],
                   static_cast<int>(value.size()), value.data());
      return 2;
    }
  }
  if (strategy.empty()) return Usage();

  std::vector<glorvin::StrategyItem> document;
  if (strategy == "builtin") {
    document = StrategySimulator::BuiltInDocument();
  } else {
    std::ifstream file(strategy, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "glorvin-sim: cannot read %s\n", strategy.c_str());
      return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto read = StrategySimulator::ReadDocument(text.str());
    if (!read) {
      std::fprintf(stderr, "glorvin-sim: %s: %s\n", strategy.c_str(), read.ErrorText().c_str());
      return 1;
    }
    document = std::move(*read);
  }

  auto reports = StrategySimulator::Run(document, options);
  if (!reports) {
    std::fprintf(stderr, "glorvin-sim: %s\n", reports.ErrorText().c_str());
    return 1;
  }
  if (reports->empty()) {
    std::fprintf(stderr, "glorvin-sim: the document names none of the four games\n");
    return 1;
  }
  std::fputs(StrategySimulator::Format(*reports, options).c_str(), stdout);
  return 0;
}
