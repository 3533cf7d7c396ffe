#pragma once
// The client's default run plays against the project's own server, started in-process on a free
// loopback port, when no server URL is configured. Its keys are generated on the first run and
// kept in the user's data folder (keys.json, readable by the user only) beside its database
// (server.db), so progress survives from one run to the next.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Result.h"

namespace glorvin {

class Configuration;
class Log;
class ManualClock;
namespace server {
class GlorvinServer;
}

// True when none of account_url, game_url and strategy_url is set.
bool NeedsEmbeddedServer(const Configuration& config);

// Reads `dataDir`/keys.json, or creates it with fresh random keys; puts every key the
// configuration does not already hold into it.
Result<void> LoadOrCreateLocalKeys(Configuration& config, const std::string& dataDir);

// What makes a run repeat: the game's seed seeds the server's draws too, and a game on a manual
// clock has the server read that clock (which must outlive the server), so that moving it moves
// the server's countdowns and days as well.
struct EmbeddedServerOptions {
  uint64_t seed = 0;  // 0: the server seeds itself
  const ManualClock* clock = nullptr;
};

// Starts the server on 127.0.0.1 with the configuration's keys and points the three server URLs
// of the configuration at it.
Result<std::unique_ptr<server::GlorvinServer>> StartEmbeddedServer(Configuration& config, const std::string& dataDir,
                                                                   Log& log, EmbeddedServerOptions options = {});

}  // namespace glorvin
