/*
 * Queues log lines under a mutex until Forward takes the whole batch and writes it out.
 */
#include "ServerLogRelay.h"

#include "base/Log.h"

namespace glorvin {

void ServerLogRelay::Push(server::ServerLogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(level, std::string(line));
}

void ServerLogRelay::Forward(Log& log) {
  std::vector<std::pair<server::ServerLogLevel, std::string>> lines;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties lines_ within a short lock, so Push is not held up while log.Write runs
    // below.
    lines.swap(lines_);
  }
  for (const auto& [level, line] : lines) {
    log.Write(level == server::ServerLogLevel::Error ? LogLevel::Error : LogLevel::Debug, "local server: " + line);
  }
}

}  // namespace glorvin
