#pragma once
// glorvin-server: the project's own account server, game server and strategy gateway on one
// HTTP port, with its state in SQLite. Started standalone by main.cpp, or embedded: the client's
// default run and the tests start it in-process on a free loopback port.
//
//   GlorvinServer server(options);
//   Result<int> port = server.Start();  // bound and listening when it returns
//   ...
//   server.Stop();                      // also on destruction
//
// Requests are served by a fixed pool of workers (HttpListener); every request takes the database
// mutex for one transaction, so requests of one visitor never interleave, and the requests of one
// session are answered in turn.

#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "server/config/FaultInjector.h"
#include "server/config/ServerOptions.h"

namespace glorvin::server {

class GlorvinServer {
 public:
  explicit GlorvinServer(ServerOptions options);
  GlorvinServer(const GlorvinServer&) = delete;
  GlorvinServer& operator=(const GlorvinServer&) = delete;
  ~GlorvinServer();

  // Reads the plan and strategy document, opens the database, binds and starts listening. The
  // bound port, or why the server could not start.
  Result<int> Start();
  void Stop();

  bool Running() const;
  int Port() const;
  // "http://HOST:PORT", the base URL of all three servers.
  std::string Url() const;

  // The fault injection of a server started with `faults`; null otherwise.
  FaultInjector* Faults();
  // An operator command (AdminCommands) on the running server's database.
  Result<std::string> Admin(const std::vector<std::string>& args);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorvin::server
