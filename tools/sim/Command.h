#pragma once
// The command line of glorvin-sim:
//
//   glorvin-sim --strategy FILE|builtin [--days N] [--players N] [--seed S] [--play-seconds S]
//
// The report goes to `out`; usage errors, every problem of a document and the progress of long
// runs go to `err`. Exit status: 0 when the report is written, 1 when the document cannot be read
// in full or the run fails, 2 for a usage error.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace glorvin {

class SimulatorCommand {
 public:
  // Runs of this many player-days or more report their progress.
  static constexpr int64_t PROGRESS_PLAYER_DAYS = 1000;

  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace glorvin
