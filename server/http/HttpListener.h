#pragma once
// cpp-httplib's server with connections handled the server's own way. The library parses
// requests, routes them and writes replies; which bytes reach it, when, and on which thread is
// decided here, because its own handling (one pooled thread per connection for the connection's
// whole life, per-read time-outs only, unbounded chunked bodies, a stop that waits for open
// connections) lets a few slow or idle clients hold every thread.
//
// Accepted connections go to one poller thread, which receives their bytes until a request is
// whole (HttpLimits: within its deadline and size) and only then hands the connection to a
// worker of a fixed pool; after the reply the connection goes back to the poller to rest, up to
// the idle time-out and the request count. A body without a length (chunked) is refused with 411
// and a compressed one with 415, before any of it is read. Shutdown() closes every connection at
// once.
//
//   HttpListener http(limits);
//   http.Post("/path", handler);                 // routes as with httplib::Server
//   int port = http.Bind("127.0.0.1", 0);
//   std::thread listener([&] { http.listen_after_bind(); });
//   ...
//   http.Shutdown();                             // then join the listener thread
//   http.JoinWorkers();

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "server/http/Connection.h"
#include "server/http/HttpLimits.h"
#include "server/http/RequestFraming.h"

namespace glorvin::server {

class HttpListener final : public httplib::Server {
 public:
  explicit HttpListener(HttpLimits limits);
  ~HttpListener() override;
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Binds to `host` and `port` (0: any free port) and listens with room for many connections
  // arriving at once (the library's own backlog is 5, and a burst past it waits out TCP's
  // retransmissions). The port, or -1.
  int Bind(const std::string& host, int port);

  // Stops accepting and closes every connection: waiting ones at once, those being answered as
  // soon as their handler returns (their reply may be cut short).
  void Shutdown();
  // After Shutdown and once the listening thread has returned: waits for the workers.
  void JoinWorkers();

  size_t OpenConnections() const;
  bool ShuttingDown() const { return shuttingDown_.load(); }

 private:
  class InlineQueue;

  // Called by the library's accept loop (on its thread, through InlineQueue) for every connection.
  bool process_and_close_socket(socket_t sock) override;

  void Park(std::unique_ptr<Connection> connection);
  void PollerLoop();
  // Receives what is there without waiting; false when the connection is to be closed.
  bool Receive(Connection& connection);
  // Where the connection's next request stands, remembering what it found.
  RequestFrame Frame(Connection& connection) const;
  // Hands the connection to a worker (or closes it) unless its next request is still arriving;
  // true when it did either.
  bool DispatchIfReady(std::unique_ptr<Connection>& connection);
  void Serve(std::unique_ptr<Connection> connection);
  void Close(std::unique_ptr<Connection> connection);
  void Wake();

  const HttpLimits limits_;
  std::atomic<bool> shuttingDown_{false};

  mutable std::mutex mutex_;
  std::unordered_set<int> open_;                        // every connection's socket, under mutex_
  std::vector<std::unique_ptr<Connection>> incoming_;   // to be parked, under mutex_

  int epoll_ = -1;
  int wake_ = -1;  // an eventfd
  std::thread poller_;
  httplib::ThreadPool workers_;
};

}  // namespace glorvin::server
