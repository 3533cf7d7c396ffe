/*
 * Gives the HTTP library timed, limited access to a connection's socket. read first hands out
 * bytes already received and only then polls and receives, while write polls for room before it
 * sends. A failure in either sets broken_, which stops further socket reads and writes and tells
 * the listener to close the connection.
 */
#include "server/http/ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace glorvin::server {
namespace {

bool Wait(int fd, short events, int timeoutMs) {
  pollfd entry{fd, events, 0};
  int ready = 0;
  do {
    ready = ::poll(&entry, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  // A hang-up or error counts as ready, so the recv or send that follows reports it; a time-out
  // gives false.
  return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

void Describe(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  // For another address family the text is still empty, and port keeps the caller's value.
  ip = text;
}

}  // namespace

int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int ConnectionStream::RemainingMs() const {
  const int64_t left = connection_.requestDeadlineMs - SteadyMilliseconds();
  // The lower bound matters because poll takes a negative time as waiting for ever; the upper one,
  // an hour, keeps the value within an int.
  return static_cast<int>(std::clamp<int64_t>(left, 0, 60 * 60 * 1000));
}

bool ConnectionStream::is_readable() const {
  return !connection_.Unread().empty() || Wait(connection_.fd, POLLIN, RemainingMs());
}

bool ConnectionStream::is_writable() const { return Wait(connection_.fd, POLLOUT, writeTimeoutMs_); }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (const std::string_view unread = connection_.Unread(); !unread.empty()) {
    const size_t count = std::min(size, unread.size());
    std::memcpy(ptr, unread.data(), count);
    connection_.Consume(count);
    return static_cast<ssize_t>(count);
  }
  // Past what the poller received (a body after "100 Continue", or one whose length the headers
  // did not give): the socket, within the request's time and bytes.
  if (broken_ || budget_ == 0 || size == 0 || !Wait(connection_.fd, POLLIN, RemainingMs())) {
    broken_ = true;
    return -1;
  }
  ssize_t count = 0;
  do {
    // The size is capped by budget_, so the subtraction below cannot wrap. Bytes served from the
    // buffer are not charged.
    count = ::recv(connection_.fd, ptr, std::min(size, budget_), 0);
  } while (count < 0 && errno == EINTR);
  // Zero means that the peer has closed, which ends the stream like an error.
  if (count <= 0) {
    broken_ = true;
    return -1;
  }
  budget_ -= static_cast<size_t>(count);
  return count;
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (broken_ || !Wait(connection_.fd, POLLOUT, writeTimeoutMs_)) {
    broken_ = true;
    return -1;
  }
  ssize_t count = 0;
  do {
    // Without MSG_NOSIGNAL, sending to a closed peer would raise SIGPIPE, which by default ends
    // the process. The count may be less than size, and the caller has to send the rest.
    count = ::send(connection_.fd, ptr, size, MSG_NOSIGNAL);
  } while (count < 0 && errno == EINTR);
  if (count < 0) broken_ = true;
  return count;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(connection_.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(connection_.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

}  // namespace glorvin::server
