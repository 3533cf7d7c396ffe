#pragma once
// How one glorvin-server runs: where it listens, its database, its keys, its plan and strategy
// document, and the seams tests use (clock, time zone, seed, lotto draw, fault injection).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/config/ServerKeys.h"
#include "wire/LettoRecords.h"

namespace glorvin::server {

enum class ServerLogLevel { Info, Error };

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  std::string databasePath;
  ServerKeys keys;
  std::string planText;      // JSON read over the built-in plan; empty: the built-in plan
  std::string strategyText;  // replaces the built-in strategy document when not empty
  bool faults = false;       // fault injection and its /admin/faults endpoint
  size_t workers = 0;        // threads that answer requests (0: one a core); waiting connections take none
  // A request's headers and body arrive within this time of its first byte, or it is cut off.
  int requestDeadlineMs = 10000;
  // A connection between requests closes after this long.
  int idleTimeoutMs = 5000;
  // UTC milliseconds; the system clock when empty. Called from the handler threads.
  std::function<int64_t()> clock;
  // The zone of the server's days and date texts; the machine's own when absent.
  std::optional<int32_t> utcOffsetSeconds;
  uint64_t seed = 0;  // of the prize draws; 0: a fresh one each start
  // The winning numbers of a period; random when empty.
  std::function<LettoNumber(const std::string& period)> lottoDraw;
  // One line per request and per failure, control characters written out; silent when empty.
  // Never sees keys, tokens or accounts. Called from the handler threads, one line at a time.
  std::function<void(ServerLogLevel level, std::string_view line)> log;
};

}  // namespace glorvin::server
