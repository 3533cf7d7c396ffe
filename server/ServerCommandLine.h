#pragma once
// The command line of glorvin-server:
//
//   glorvin-server --db FILE [--port N] [--host 127.0.0.1] [--workers N] [--config FILE]
//                  [--plan FILE] [--strategy FILE] [--faults] [--aes-key K] [--aes-iv V]
//                  [--asset-key K] [--ab-test-key K] [--ab-test-secret S]
//   glorvin-server admin --db FILE COMMAND [ARGUMENT]
//   glorvin-server --help
//
// Keys come from --config (the client's configuration file), then GLORVIN_AES_KEY, ... in the
// environment, then the flags. Port 0 (the default) takes any free port; the bound URL is
// printed on standard output.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "base/Result.h"
#include "server/GlorvinServer.h"
#include "server/config/ServerOptions.h"

namespace glorvin::server {

class ServerCommandLine {
 public:
  bool help = false;
  bool admin = false;
  std::vector<std::string> adminArgs;  // the admin command and its argument
  std::string databasePath;
  std::string host = "127.0.0.1";
  int port = 0;
  size_t workers = ServerOptions{}.workers;
  std::string configPath;
  std::string planPath;
  std::string strategyPath;
  bool faults = false;
  std::map<std::string, std::string> keyFlags;  // "aes_key" -> value

  // `args` without the program name.
  static Result<ServerCommandLine> Parse(const std::vector<std::string>& args);
  static const char* Usage();

  // The server's options: keys from the sources above, the plan and strategy files read.
  Result<ServerOptions> Options(const std::function<const char*(const char*)>& environment) const;

  // Parses and runs: an admin command, or the server until `waitForStop` returns. The exit code.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::function<const char*(const char*)>& environment,
                 const std::function<void(GlorvinServer&)>& waitForStop);
};

}  // namespace glorvin::server
