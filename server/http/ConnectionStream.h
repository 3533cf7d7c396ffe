#pragma once
// cpp-httplib's view of a connection while a worker answers one request: reads come from the
// bytes the poller received, and only past them from the socket, never beyond the request's
// deadline or byte budget; writes wait at most the write time-out for room in the socket.

#include <httplib.h>

#include <cstddef>
#include <cstdint>

#include "server/http/Connection.h"

namespace glorvin::server {

class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(Connection& connection, size_t byteBudget, int writeTimeoutMs)
      : connection_(connection), budget_(byteBudget), writeTimeoutMs_(writeTimeoutMs) {}

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return connection_.fd; }

  // A read or write failed, ran out of time or of budget: the connection cannot go on.
  bool Broken() const { return broken_; }

 private:
  // Milliseconds left until the request's deadline, at least 0.
  int RemainingMs() const;

  Connection& connection_;
  size_t budget_;
  int writeTimeoutMs_;
  bool broken_ = false;
};

}  // namespace glorvin::server
