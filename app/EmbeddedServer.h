#pragma once
// The client's default run plays against the project's own server, started in-process on a free
// loopback port, when no server URL is configured. Its keys are generated on the first run and
// kept in the user's data folder (keys.json, readable by the user only) beside its database
// (server.db), so progress survives from one run to the next.

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "base/Result.h"

namespace glorvin {

class Configuration;
class Log;
class ManualClock;
class ServerLogRelay;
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

// The running server and its log lines on their way to the game's log. Stops the server when
// destroyed.
class EmbeddedServer {
 public:
  EmbeddedServer(std::unique_ptr<server::GlorvinServer> server, std::shared_ptr<ServerLogRelay> relay);
  ~EmbeddedServer();
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  server::GlorvinServer& Server() { return *server_; }
  // The lines the server logged since the last call (on the main thread, once a frame).
  void ForwardLog(Log& log);

 private:
  std::unique_ptr<server::GlorvinServer> server_;
  std::shared_ptr<ServerLogRelay> relay_;
};

// A server starting on a thread of its own (opening its database, binding its port), so that the
// game opens its window meanwhile.
class StartingServer {
 public:
  StartingServer(std::unique_ptr<server::GlorvinServer> server, std::shared_ptr<ServerLogRelay> relay);
  ~StartingServer();
  StartingServer(StartingServer&&) noexcept;
  StartingServer& operator=(StartingServer&&) noexcept;

  // Waits for the start to end and points the three server URLs of the configuration at the
  // server. A damaged database is named in the error, with what to do.
  Result<std::unique_ptr<EmbeddedServer>> Finish(Configuration& config, Log& log);

 private:
  struct Start;
  std::unique_ptr<Start> start_;
};

// Reads or makes the keys (on this thread: they go into the configuration) and starts the server
// on 127.0.0.1 beside the caller.
Result<StartingServer> BeginEmbeddedServer(Configuration& config, const std::string& dataDir,
                                           EmbeddedServerOptions options = {});

// Both at once: the server is listening when this returns.
Result<std::unique_ptr<EmbeddedServer>> StartEmbeddedServer(Configuration& config, const std::string& dataDir, Log& log,
                                                            EmbeddedServerOptions options = {});

}  // namespace glorvin
