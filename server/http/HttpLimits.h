#pragma once
// What one connection and one request may take from the server. A request's header block and
// body must both arrive within `requestDeadlineMs` of its first byte, however the client spaces
// its bytes; between requests a connection may rest `idleTimeoutMs`, and it serves at most
// `requestsPerConnection` requests. Idle connections and requests still arriving wait in one
// poller thread, so only requests that have fully arrived reach the `workers`.

#include <cstddef>

namespace glorvin::server {

struct HttpLimits {
  int requestDeadlineMs = 10000;
  int idleTimeoutMs = 5000;
  size_t requestsPerConnection = 100;
  size_t maxHeaderBytes = 16 * 1024;
  size_t maxBodyBytes = 1 << 20;
  size_t maxConnections = 512;
  size_t workers = 8;
  int writeTimeoutMs = 5000;
};

}  // namespace glorvin::server
