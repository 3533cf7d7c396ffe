#pragma once
// A bare TCP server on a free loopback port that keeps the exact bytes of every request it gets
// (header order, spelling and all, which an HTTP library's header map loses) and answers each with
// a fixed response, optionally late. One connection at a time, on its own thread.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"

namespace glorvin::test {

class RawHttpServer {
 public:
  struct Options {
    // Held back until then, or until the server stops.
    std::chrono::milliseconds answerDelay{0};
    std::string response = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
  };
  struct Request {
    std::string requestLine;
    HttpHeaders headers;  // as received, in order
    std::string body;
  };

  RawHttpServer();
  explicit RawHttpServer(Options options);
  ~RawHttpServer();
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;

  bool Start();
  void Stop();
  int port() const { return port_; }
  std::string Url(std::string_view path) const;

  // Raw text of every request so far.
  std::vector<std::string> Received() const;
  bool WaitForRequests(size_t count, std::chrono::milliseconds limit) const;
  static Request Parse(const std::string& raw);

 private:
  void Serve();
  void Handle(int fd);

  Options options_;
  int listenFd_ = -1;
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  std::vector<std::string> received_;
};

}  // namespace glorvin::test
