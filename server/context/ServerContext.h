#pragma once
// What every request handler shares: the options, plan and strategy document fixed at start, the
// clock, the sealed channel, and the database with the mutex that guards it (and the random
// source, which is used only under that mutex).

#include <memory>
#include <mutex>
#include <string_view>

#include "base/ControlEscape.h"
#include "server/config/ServerClock.h"
#include "server/config/ServerOptions.h"
#include "server/config/ServerRandom.h"
#include "server/config/StrategyDocument.h"
#include "server/economy/Plan.h"
#include "server/economy/TransactionBounds.h"
#include "server/protocol/SealedChannel.h"
#include "server/store/Database.h"

namespace glorvin::server {

struct ServerContext {
  ServerContext(ServerOptions options, Plan plan, StrategyDocument strategy, std::unique_ptr<Database> db,
                uint64_t seed)
      : options(std::move(options)),
        plan(std::move(plan)),
        strategy(std::move(strategy)),
        bounds(this->strategy),
        clock(this->options.clock, this->options.utcOffsetSeconds),
        channel(this->options.keys.aesKey, this->options.keys.aesIv),
        db(std::move(db)),
        random(seed) {}

  // Handler threads log outside the database mutex too; the sink sees one line at a time. Lines
  // quote clients' texts, so their control characters are written out.
  void Log(std::string_view line) const { Write(ServerLogLevel::Info, line); }
  // What the operator must see: the database failing, an internal error.
  void LogError(std::string_view line) const { Write(ServerLogLevel::Error, line); }
  void Write(ServerLogLevel level, std::string_view line) const {
    if (!options.log) return;
    const std::string escaped = EscapeControlCharacters(line);
    std::lock_guard lock(logMutex);
    options.log(level, escaped);
  }

  const ServerOptions options;
  const Plan plan;
  const StrategyDocument strategy;
  const TransactionBounds bounds;  // of the strategy above
  const ServerClock clock;
  const SealedChannel channel;
  std::mutex mutex;
  mutable std::mutex logMutex;
  std::unique_ptr<Database> db;  // under `mutex`
  ServerRandom random;           // under `mutex`
};

}  // namespace glorvin::server
