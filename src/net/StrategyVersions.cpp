#include "net/StrategyVersions.h"

#include "wire/ServerPaths.h"

namespace glorvin {

size_t StrategyVersions::VersionIndexOfGame(std::string_view gameCode) {
  if (gameCode == server_paths::GAME_CODE_TURNTABLE) return VERSION_TURNTABLE;
  if (gameCode == server_paths::GAME_CODE_BOX) return VERSION_BOX;
  if (gameCode == server_paths::GAME_CODE_SLOT) return VERSION_SLOT;
  return VERSION_SCRATCH;
}

}  // namespace glorvin
