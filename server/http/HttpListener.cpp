/*
 * Serves HTTP by passing connections between one poller thread and a pool of workers. An accepted
 * socket is entered in open_ and parked; the poller receives its bytes until a request is framed,
 * then gives the connection to a worker, whose Serve answers and parks it again or closes it.
 * mutex_ guards open_ and incoming_, and Wake ends the poller's wait when a connection is parked
 * or the listener shuts down. Shutdown must come before JoinWorkers, as the poller ends only once
 * shuttingDown_ is set.
 */
#include "server/http/HttpListener.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "server/http/ConnectionStream.h"
#include "server/http/RequestFraming.h"

namespace glorvin::server {

// The library's accept loop hands each connection to a queue; this one passes it straight to
// process_and_close_socket, which only parks it, so accepting never waits for a worker.
class HttpListener::InlineQueue final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

namespace {

httplib::Server::HandlerResponse RefuseUnframedBodies(const httplib::Request& request, httplib::Response& response) {
  // The library would read a chunked body whole, whatever its size, and inflate a compressed one
  // past any limit; the game always sends a plain body with its length.
  if (request.has_header("Transfer-Encoding")) {
    response.status = 411;
    response.set_content("a request body needs a Content-Length", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  }
  if (request.has_header("Content-Encoding") && request.get_header_value("Content-Encoding") != "identity") {
    response.status = 415;
    response.set_content("request bodies are not taken compressed", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

}  // namespace

HttpListener::HttpListener(HttpLimits limits) : limits_(limits), workers_(std::max<size_t>(1, limits.workers)) {
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  new_task_queue = [] { return new InlineQueue(); };
  set_payload_max_length(limits_.maxBodyBytes);
  set_keep_alive_max_count(limits_.requestsPerConnection);
  set_keep_alive_timeout(std::max(1, limits_.idleTimeoutMs / 1000));
  set_pre_routing_handler(RefuseUnframedBodies);
  // Started last, because the loop uses epoll_ and wake_ at once.
  poller_ = std::thread([this] { PollerLoop(); });
}

HttpListener::~HttpListener() {
  Shutdown();
  JoinWorkers();
  ::close(wake_);
  ::close(epoll_);
}

int HttpListener::Bind(const std::string& host, int port) {
  constexpr int BACKLOG = 1024;
  int bound = port;
  if (port == 0) {
    bound = bind_to_any_port(host);
  } else if (!bind_to_port(host, port)) {
    bound = -1;
  }
  // Listening again on a listening socket only changes its backlog.
  if (bound > 0) ::listen(svr_sock_, BACKLOG);
  return bound;
}

void HttpListener::Shutdown() {
  {
    // Close takes a descriptor out of open_ under this lock before closing it, so none shut down
    // here can already have been reused for another socket.
    std::lock_guard lock(mutex_);
    if (shuttingDown_) return;
    shuttingDown_ = true;
    // A worker blocked on a connection's socket returns at once.
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
  }
  // The flag is set before the wake, so the woken poller finds it and ends.
  Wake();
  stop();
}

void HttpListener::JoinWorkers() {
  if (poller_.joinable()) {
    poller_.join();
    // The poller hands nothing over any more; queued and running requests end on closed sockets.
    workers_.shutdown();
  }
}

size_t HttpListener::OpenConnections() const {
  std::lock_guard lock(mutex_);
  return open_.size();
}

void HttpListener::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

bool HttpListener::process_and_close_socket(socket_t sock) {
  {
    std::lock_guard lock(mutex_);
    // This function owns sock, so it closes a refused one itself, without a reply. With a limit of
    // 512, the 513th open connection is turned away.
    if (shuttingDown_ || open_.size() >= limits_.maxConnections) {
      ::close(sock);
      return false;
    }
    open_.insert(sock);
  }
  auto connection = std::make_unique<Connection>(sock);
  connection->idleDeadlineMs = SteadyMilliseconds() + limits_.idleTimeoutMs;
  Park(std::move(connection));
  return true;
}

void HttpListener::Park(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    if (!shuttingDown_) {
      incoming_.push_back(std::move(connection));
    }
  }
  // Still set only if the listener is shutting down. Close locks mutex_ itself, so it is called
  // after the block has released it.
  if (connection) {
    Close(std::move(connection));
    return;
  }
  Wake();
}

void HttpListener::Close(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    open_.erase(connection->fd);
  }
  ::shutdown(connection->fd, SHUT_RDWR);
  ::close(connection->fd);
}

bool HttpListener::Receive(Connection& connection) {
  const size_t budget = limits_.maxHeaderBytes + limits_.maxBodyBytes;
  std::array<char, 16 * 1024> buffer;
  while (true) {
    const size_t room = budget > connection.received.size() ? budget - connection.received.size() : 0;
    // A full budget holds a whole request, or the connection has sent more than one may.
    if (room == 0) return Frame(connection).kind != RequestFrame::Kind::Incomplete;
    const ssize_t count = ::recv(connection.fd, buffer.data(), std::min(room, buffer.size()), MSG_DONTWAIT);
    if (count > 0) {
      // Only the first bytes of a request set the deadline, so later ones cannot extend it. The
      // test must come before the append.
      if (connection.Unread().empty()) connection.requestDeadlineMs = SteadyMilliseconds() + limits_.requestDeadlineMs;
      connection.received.append(buffer.data(), static_cast<size_t>(count));
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // The peer closed (or failed): a request already whole is still answered.
    connection.closeAfterReply = true;
    return Frame(connection).kind != RequestFrame::Kind::Incomplete;
  }
}

RequestFrame HttpListener::Frame(Connection& connection) const {
  const std::string_view unread = connection.Unread();
  // Once the headers have given the length, the size alone decides: 200 bytes of headers and 1000
  // of body wait for 1200 bytes without another scan.
  if (connection.frameLength != 0) {
    return unread.size() >= connection.frameLength ? RequestFrame{RequestFrame::Kind::Complete, connection.frameLength}
                                                   : RequestFrame{};
  }
  const RequestFrame frame =
      FrameRequest(unread, limits_.maxHeaderBytes, limits_.maxBodyBytes, connection.headerSearchFrom);
  if (frame.kind == RequestFrame::Kind::Incomplete) {
    if (frame.length != 0) {
      connection.frameLength = frame.length;
    } else {
      // Up to three of the four bytes that end the headers may be here already, so after 100 bytes
      // the next search starts at 97.
      connection.headerSearchFrom = unread.size() > 3 ? unread.size() - 3 : 0;
    }
  }
  return frame;
}

// True means that the connection has been handed over or closed and the pointer is empty; on false
// the caller still owns it.
bool HttpListener::DispatchIfReady(std::unique_ptr<Connection>& connection) {
  if (connection->Unread().empty()) return false;
  switch (Frame(*connection).kind) {
    case RequestFrame::Kind::Incomplete:
      return false;
    case RequestFrame::Kind::TooLarge:
      Close(std::move(connection));
      return true;
    case RequestFrame::Kind::HeadersOnly:
      // Only the headers are framed, so any body is read through the worker's stream and the
      // connection is not used again.
      connection->closeAfterReply = true;
      break;
    case RequestFrame::Kind::Complete:
      break;
  }
  // The pool takes copyable jobs; the job owns the connection from here.
  Connection* handed = connection.release();
  // The raw pointer gets an owner again when the job runs, so each job must run exactly once.
  workers_.enqueue([this, handed] { Serve(std::unique_ptr<Connection>(handed)); });
  return true;
}

void HttpListener::Serve(std::unique_ptr<Connection> connection) {
  if (shuttingDown_) {
    Close(std::move(connection));
    return;
  }
  ConnectionStream stream(*connection, limits_.maxHeaderBytes + limits_.maxBodyBytes, limits_.writeTimeoutMs);
  // With 100 requests allowed, served is 99 before the last one.
  const bool last = connection->closeAfterReply || connection->served + 1 >= limits_.requestsPerConnection;
  bool closedByClient = false;
  const bool ok = process_request(stream, last, closedByClient, nullptr);
  ++connection->served;
  if (!ok || last || closedByClient || stream.Broken() || shuttingDown_) {
    Close(std::move(connection));
    return;
  }
  // The frame length found for the answered request must be forgotten, or the next request would
  // be measured by it.
  connection->Compact();
  const int64_t now = SteadyMilliseconds();
  connection->idleDeadlineMs = now + limits_.idleTimeoutMs;
  // Bytes of the next request already here: its time runs from now.
  connection->requestDeadlineMs = now + limits_.requestDeadlineMs;
  // After this the poller may already own the connection, so nothing here may touch it.
  Park(std::move(connection));
}

void HttpListener::PollerLoop() {
  std::unordered_map<int, std::unique_ptr<Connection>> parked;
  std::array<epoll_event, 64> events;
  // The descriptor leaves epoll together with its map entry, so the poller gets no events for a
  // connection that a worker holds.
  auto unpark = [&](int fd) {
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    auto node = parked.extract(fd);
    return std::move(node.mapped());
  };
  auto park = [&](std::unique_ptr<Connection> connection) {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = connection->fd;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, connection->fd, &event);
    parked.emplace(connection->fd, std::move(connection));
  };
  while (true) {
    std::vector<std::unique_ptr<Connection>> fresh;
    bool stopping = false;
    {
      std::lock_guard lock(mutex_);
      fresh.swap(incoming_);
      stopping = shuttingDown_;
    }
    if (stopping) {
      for (auto& connection : fresh) Close(std::move(connection));
      for (auto& [fd, connection] : parked) Close(std::move(connection));
      return;
    }
    for (auto& connection : fresh) {
      // A connection back from a worker may already hold its next request. epoll reports only what
      // is still in the socket, so this has to be checked before parking.
      if (!DispatchIfReady(connection)) park(std::move(connection));
    }

    int64_t next = SteadyMilliseconds() + 1000;
    for (const auto& [fd, connection] : parked) {
      next = std::min(next, connection->Unread().empty() ? connection->idleDeadlineMs : connection->requestDeadlineMs);
    }
    // A deadline 250 ms away gives a wait of 250; one already past gives 0, where a negative value
    // would wait without end.
    const int timeout = static_cast<int>(std::clamp<int64_t>(next - SteadyMilliseconds(), 0, 1000));
    const int ready = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout);
    for (int i = 0; i < ready; ++i) {
      const int fd = events[i].data.fd;
      if (fd == wake_) {
        uint64_t count = 0;
        // Reading resets the counter; otherwise epoll would report wake_ again at once.
        [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
        continue;
      }
      auto found = parked.find(fd);
      if (found == parked.end()) continue;
      Connection& connection = *found->second;
      if (!Receive(connection)) {
        Close(unpark(fd));
      } else if (Frame(connection).kind != RequestFrame::Kind::Incomplete) {
        std::unique_ptr<Connection> whole = unpark(fd);
        // Unparked first, since the worker may close the descriptor. The frame is not incomplete,
        // so this call takes the connection.
        DispatchIfReady(whole);
      } else if (connection.closeAfterReply) {
        Close(unpark(fd));  // the peer is gone before its request was whole
      }
    }

    const int64_t now = SteadyMilliseconds();
    std::vector<int> expired;
    for (const auto& [fd, connection] : parked) {
      const int64_t deadline = connection->Unread().empty() ? connection->idleDeadlineMs : connection->requestDeadlineMs;
      if (now >= deadline) expired.push_back(fd);
    }
    // Closed in a second pass, because unpark removes entries from the map that the loop above
    // walks.
    for (int fd : expired) Close(unpark(fd));
  }
}

}  // namespace glorvin::server
