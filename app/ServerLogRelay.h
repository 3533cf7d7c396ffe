#pragma once
// Carries the embedded server's log lines into the game's log. The server logs on its handler
// threads and the game's log belongs to the main thread, so lines wait here until the frame loop
// forwards them: errors (the database failing) as errors, the rest as debug lines.

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/config/ServerOptions.h"

namespace glorvin {

class Log;

class ServerLogRelay {
 public:
  // Any thread.
  void Push(server::ServerLogLevel level, std::string_view line);
  // The main thread: every line pushed so far, in order, each as "local server: " + line.
  void Forward(Log& log);

 private:
  std::mutex mutex_;
  std::vector<std::pair<server::ServerLogLevel, std::string>> lines_;
};

}  // namespace glorvin
