#pragma once
// One accepted connection: its socket, the bytes received and not yet read by a request, and how
// many requests it has served. Owned by the poller while it waits and by a worker while one of
// its requests is answered, never by both.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glorvin::server {

struct Connection {
  explicit Connection(int fd) : fd(fd) {}

  std::string_view Unread() const { return std::string_view(received).substr(start); }
  void Consume(size_t count) { start += count; }
  // Drops what has been read, keeping what is still to come.
  void Compact() {
    received.erase(0, start);
    start = 0;
    frameLength = 0;
    headerSearchFrom = 0;
  }

  const int fd;
  std::string received;
  size_t start = 0;
  size_t served = 0;
  // Steady-clock milliseconds by which the next request must have arrived whole.
  int64_t requestDeadlineMs = 0;
  // When the connection rests with nothing received, it closes at this moment.
  int64_t idleDeadlineMs = 0;
  // The request handed to a worker ends the connection after its reply.
  bool closeAfterReply = false;
  // What earlier looks at the next request found: its whole length once its headers are in, and
  // how far the end of its headers has been looked for.
  size_t frameLength = 0;
  size_t headerSearchFrom = 0;
};

int64_t SteadyMilliseconds();

}  // namespace glorvin::server
