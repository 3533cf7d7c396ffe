// How the server takes connections from clients that do not behave: slow senders, chunked and
// compressed uploads, idle keep-alive, and a stop while all of them are open.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "server/ServerFixture.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

// A raw TCP client: the test decides every byte and when it goes.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { ::close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connected() const { return connected_; }
  bool Send(std::string_view bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // What arrives until the server closes the connection or `timeoutMs` passes without a byte.
  std::string ReceiveUntilClosed(int timeoutMs = 10000) {
    std::string received;
    char buffer[4096];
    while (true) {
      pollfd entry{fd_, POLLIN, 0};
      if (::poll(&entry, 1, timeoutMs) <= 0) {
        timedOut_ = true;
        return received;
      }
      const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
      if (count <= 0) return received;
      received.append(buffer, static_cast<size_t>(count));
    }
  }
  bool TimedOut() const { return timedOut_; }

 private:
  int fd_ = -1;
  bool connected_ = false;
  bool timedOut_ = false;
};

class ServerConnectionTest : public ServerFixture {};

TEST_F(ServerConnectionTest, SlowSendersLeaveAWorkerForAFreshLogin) {
  options.workers = 2;
  Start();
  // Far more slow senders than workers, each keeping its request open with a header line now
  // and then, as a client that never finishes its headers does.
  constexpr int SLOW = 32;
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < SLOW; ++i) {
    slow.push_back(std::make_unique<RawClient>(server().Port()));
    ASSERT_TRUE(slow.back()->Connected());
    slow.back()->Send("POST /api/v1/login/visitor_qz HTTP/1.1\r\nHost: x\r\n");
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      for (auto& client : slow) client->Send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  const Session session = Login("gaid-fresh");
  EXPECT_FALSE(session.token.empty());
  EXPECT_EQ(Balance(session.token, "GOLD"), 0.0f);
  done = true;
  trickle.join();
}

TEST_F(ServerConnectionTest, ARequestThatDoesNotArriveWithinItsDeadlineIsCutOff) {
  options.requestDeadlineMs = 300;
  Start();
  RawClient client(server().Port());
  client.Send("POST /api/v1/login/visitor_qz HTTP/1.1\r\nHost: x\r\n");
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done && client.Send("X-Slow: 1\r\n")) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  });
  // However steadily it sends, the server closes it without a reply.
  EXPECT_EQ(client.ReceiveUntilClosed(), "");
  EXPECT_FALSE(client.TimedOut());
  done = true;
  trickle.join();
}

TEST_F(ServerConnectionTest, BodiesWithoutALengthOrCompressedAreRefusedBeforeTheyAreRead) {
  Start();
  struct Case {
    const char* name;
    const char* headers;
    const char* status;
  } cases[] = {
      {"chunked", "Transfer-Encoding: chunked\r\n", "HTTP/1.1 411"},
      {"gzip", "Content-Encoding: gzip\r\nContent-Length: 100000\r\n", "HTTP/1.1 415"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient client(server().Port());
    ASSERT_TRUE(client.Send(std::string("POST /api/v1/login/visitor_qz HTTP/1.1\r\nHost: x\r\n") + c.headers + "\r\n"));
    // The upload goes on; the refusal comes anyway, and the connection ends with it.
    std::atomic<bool> done{false};
    std::thread upload([&] {
      const std::string chunk = "1000\r\n" + std::string(0x1000, 'a') + "\r\n";
      while (!done && client.Send(chunk)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const std::string reply = client.ReceiveUntilClosed();
    done = true;
    upload.join();
    EXPECT_EQ(reply.rfind(c.status, 0), 0u) << reply.substr(0, 80);
    EXPECT_NE(reply.find("Connection: close"), std::string::npos);
  }
}

TEST_F(ServerConnectionTest, AKeepAliveConnectionServesABoundedNumberOfRequests) {
  Start();
  auto client = Client();
  client->set_keep_alive(true);
  std::string lastConnection;
  int answered = 0;
  for (int i = 0; i < 100; ++i) {
    auto result = client->Get(paths::NOW);
    if (!result) break;
    ++answered;
    lastConnection = result->get_header_value("Connection");
  }
  EXPECT_EQ(answered, 100);
  EXPECT_EQ(lastConnection, "close");
}

TEST_F(ServerConnectionTest, StopClosesEveryOpenConnectionAtOnce) {
  Start();
  // An idle keep-alive connection, a request still being sent, and one held back by a long delay.
  RawClient idle(server().Port());
  idle.Send("GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n");
  ASSERT_TRUE(server().Faults()->Set(Fault{.path = paths::NOW, .delayMs = 60000, .times = 1}));
  RawClient sending(server().Port());
  sending.Send("POST /api/v1/login/visitor_qz HTTP/1.1\r\nHost: x\r\n");
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done && sending.Send("X-Slow: 1\r\n")) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  });
  const Session session = Login("gaid-1");
  std::future<Reply> delayed =
      std::async(std::launch::async, [&] { return Post(paths::NOW, ToJsonText(BaseRequestModel{}), session.token); });
  // The delayed request is in its handler once the fault is used up.
  while (!server().Faults()->List().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  // Not a measure of speed: a stop that waited for its clients would wait for ever here.
  std::future<void> stopped = std::async(std::launch::async, [&] { Stop(); });
  const bool returned = stopped.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  done = true;
  trickle.join();
  ASSERT_TRUE(returned);
  EXPECT_EQ(delayed.get().status, -1) << "the held request ends with its connection, not with a reply";
  EXPECT_NE(idle.ReceiveUntilClosed().find("404"), std::string::npos);
  EXPECT_FALSE(idle.TimedOut());
  EXPECT_EQ(sending.ReceiveUntilClosed(), "");
  EXPECT_FALSE(sending.TimedOut());
}

}  // namespace
}  // namespace glorvin::server::test
