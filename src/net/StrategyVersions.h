#pragma once
// The version id of the strategy in force per game. The strategy gateway and the game server's
// replies write it; analytics events of one game carry that game's version.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace glorvin {

class StrategyVersions {
 public:
  static constexpr size_t VERSION_SCRATCH = 0;
  static constexpr size_t VERSION_TURNTABLE = 1;
  static constexpr size_t VERSION_BOX = 2;
  static constexpr size_t VERSION_SLOT = 3;
  std::array<std::string, 4> versionList;

  // The versionList slot a game-server reply writes: scratch 0, wheel 1, box 2, slot 3, others 0.
  static size_t VersionIndexOfGame(std::string_view gameCode);
};

}  // namespace glorvin
