/*
 * Turns the argument list into simulator options and a strategy document, runs the simulator on
 * them and writes its report. Arguments are read first, in name and value pairs, where a later
 * pair overwrites an earlier one. The document is then either the built-in one or read from a
 * file, and only the file's goes through the problem check. The report is written after the run
 * has succeeded, so a failure leaves `out` untouched.
 */
#include "sim/Command.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string_view>

#include "sim/StrategySimulator.h"

namespace glorvin {

namespace {

int Usage(std::ostream& err) {
  err << "usage: glorvin-sim --strategy FILE|builtin [--days N] [--players N] [--seed S] [--play-seconds S]\n";
  return 2;
}

template <class T>
bool ReadNumber(std::string_view text, T& out) {
  // from_chars stops at the first character that is no part of the number, so `end` must also
  // reach the end of the text: "7d" reads 7 and is still refused. A number out of T's range is an
  // error too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Every line of `text`, each after `prefix`.
void Lines(std::ostream& err, const std::string& prefix, const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) err << prefix << line << '\n';
}

}  // namespace

int SimulatorCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  StrategySimulator::Options options;
  std::string strategy;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (i + 1 >= args.size()) return Usage(err);
    const std::string_view value = args[++i];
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
      return Usage(err);
    }
    if (!ok) {
      err << "glorvin-sim: " << arg << " needs a whole number, not \"" << value << "\"\n";
      return 2;
    }
  }
  if (strategy.empty()) return Usage(err);

  std::vector<StrategyItem> document;
  const std::string prefix = "glorvin-sim: " + (strategy == "builtin" ? std::string() : strategy + ": ");
  if (strategy == "builtin") {
    document = StrategySimulator::BuiltInDocument();
  } else {
    std::ifstream file(strategy, std::ios::binary);
    if (!file) {
      err << "glorvin-sim: cannot read " << strategy << "\n";
      return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<std::string> problems;
    auto read = StrategySimulator::ReadDocument(text.str(), &problems);
    if (!read) {
      Lines(err, prefix, read.ErrorText());
      return 1;
    }
    document = std::move(*read);
    // Every problem at once, so that one round of fixes can mend them all.
    for (std::string& problem : StrategySimulator::Problems(document)) problems.push_back(std::move(problem));
    if (!problems.empty()) {
      for (const std::string& problem : problems) err << prefix << problem << '\n';
      return 1;
    }
  }

  // Widened before the multiplication, so that 50000 players over 50000 days give 2500000000
  // instead of overflowing 32 bits.
  if (int64_t{options.players} * options.days >= PROGRESS_PLAYER_DAYS) {
    options.progress = [&err, step = int32_t{-1}](std::string_view game, int32_t done, int32_t players) mutable {
      const int32_t tenth = static_cast<int32_t>(int64_t{done} * 10 / players);
      // A game's first player drops the tenth kept from the game before and holds back a line for
      // tenth 0. With 200 players the lines come at 20, 40 and so on up to 200; with 5 players, at
      // each one.
      if (done == 1) step = 0;
      if (tenth == step && done != players) return;
      step = tenth;
      err << "glorvin-sim: " << game << ": " << done << " of " << players << " players\n" << std::flush;
    };
  }
  auto reports = StrategySimulator::Run(document, options);
  if (!reports) {
    Lines(err, prefix, reports.ErrorText());
    return 1;
  }
  out << StrategySimulator::Format(*reports, options);
  return 0;
}

}  // namespace glorvin
