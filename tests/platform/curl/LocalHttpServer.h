#pragma once
// A cpp-httplib server (plain or TLS) on a free loopback port, run on its own thread for the
// length of one test. Routes are registered on server() before Start.

#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace glorvin::test {

class LocalHttpServer {
 public:
  LocalHttpServer();
  explicit LocalHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme = "http");
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& server() { return *server_; }
  // Binds, starts the listening thread and waits until it accepts; false if it never does.
  bool Start();
  void Stop();

  int port() const { return port_; }
  // "<scheme>://<host>:<port><path>"
  std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace glorvin::test
