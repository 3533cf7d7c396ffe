#include "platform/curl/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/curl/LocalHttpServer.h"
#include "platform/curl/PollUntil.h"
#include "platform/curl/RawHttpServer.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

using namespace std::chrono_literals;
using test::PollFor;
using test::PollUntil;

const char* const UTF8_TEXT = "Grüße, 世界 ✓";

HttpRequest Get(std::string url, HttpHeaders headers = {}) {
  HttpRequest request;
  request.url = std::move(url);
  request.headers = std::move(headers);
  return request;
}

HttpRequest Post(std::string url, std::string body, HttpHeaders headers = {}) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers = std::move(headers);
  return request;
}

// Sends one request and polls until its callback has run.
std::optional<HttpResponse> Exchange(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> answer;
  client.Send(std::move(request), [&](HttpResponse response) { answer = std::move(response); });
  if (!PollUntil(client, [&] { return answer.has_value(); })) return std::nullopt;
  return answer;
}

// A loopback port that refuses connections: bound, never listening.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(UTF8_TEXT, "text/plain; charset=utf-8");
    });
    // Echoes the body, prefixed with the Content-Type the server saw.
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      const std::string type = req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "(none)";
      res.set_content(type + "|" + req.body, "application/octet-stream");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status " + std::string(req.matches[1]), "text/plain");
    });
    // Answers only once the test opens the gate.
    s.Get("/gated", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(gateMutex_);
      gateChanged_.wait_for(lock, 10s, [this] { return gateOpen_; });
      res.set_content("gated", "text/plain");
    });
    s.Get("/fast", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("fast " + req.get_param_value("n"), "text/plain");
    });
    // Tells the test it has arrived.
    s.Get("/seen", [this](const httplib::Request&, httplib::Response& res) {
      {
        std::lock_guard lock(gateMutex_);
        seen_ = true;
      }
      gateChanged_.notify_all();
      res.set_content("seen", "text/plain");
    });
    s.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::to_string(req.remote_port), "text/plain");
    });
    // A body that never ends, as a hostile or broken server streams it.
    s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(16 * 1024, 'x');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    s.Get("/large", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100 * 1024, 'y'), "application/octet-stream");
    });
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override { OpenGate(); }

  void OpenGate() {
    {
      std::lock_guard lock(gateMutex_);
      gateOpen_ = true;
    }
    gateChanged_.notify_all();
  }

  std::mutex gateMutex_;
  std::condition_variable gateChanged_;
  bool gateOpen_ = false;
  bool seen_ = false;
  test::LocalHttpServer server_;
  CurlHttpClient client_;  // after the server: closes its connections before the server stops
};

TEST_F(CurlHttpClientTest, BodiesTravelAsExactBytes) {
  const std::string binary("a\0b\xff\r\n", 6);
  struct Case {
    const char* name;
    HttpRequest request;
    std::string expected;
  };
  const Case cases[] = {
      {"GET with a UTF-8 reply", Get(server_.Url("/hello")), UTF8_TEXT},
      {"POST of UTF-8 JSON",
       Post(server_.Url("/echo"), R"({"name":"Zoë","city":"東京"})",
            {{"Content-Type", "application/json; charset=utf-8"}}),
       R"(application/json; charset=utf-8|{"name":"Zoë","city":"東京"})"},
      // No Content-Type given: none sent, not curl's form type.
      {"POST of bytes with NUL", Post(server_.Url("/echo"), binary), "(none)|" + binary},
      {"POST of nothing", Post(server_.Url("/echo"), "", {{"Content-Type", "text/plain"}}), "text/plain|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto response = Exchange(client_, c.request);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->ok) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_FALSE(response->timedOut);
    EXPECT_EQ(response->body, c.expected);
    EXPECT_EQ(response->error, "");
  }
}

TEST_F(CurlHttpClientTest, StatusFromFourHundredIsAFailureThatKeepsTheBody) {
  struct Case {
    int status;
    bool ok;
  };
  for (const Case c :
       {Case{201, true}, Case{399, true}, Case{400, false}, Case{404, false}, Case{500, false}, Case{503, false}}) {
    SCOPED_TRACE(c.status);
    auto response = Exchange(client_, Get(server_.Url("/status/" + std::to_string(c.status))));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->ok, c.ok);
    EXPECT_EQ(response->status, c.status);
    EXPECT_FALSE(response->timedOut);
    EXPECT_EQ(response->body, "status " + std::to_string(c.status));
    EXPECT_EQ(response->error, c.ok ? "" : "HTTP " + std::to_string(c.status));
  }
}

TEST_F(CurlHttpClientTest, TransportFailuresCarryCurlsTextButNotTheUrl) {
  RefusingPort refusing;
  const std::string secret = "token=S3CRET";
  struct Case {
    const char* name;
    std::string url;
  };
  const Case cases[] = {
      {"connection refused", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/account?" + secret},
      // file:// would read the disk and report success; only http and https are spoken.
      {"scheme other than http(s)", "file:///etc/passwd?" + secret},
      {"malformed URL", "http://[::1/account?" + secret},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto response = Exchange(client_, Get(c.url));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->ok);
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->timedOut);
    EXPECT_EQ(response->body, "");
    EXPECT_NE(response->error, "");
    EXPECT_EQ(response->error.find("S3CRET"), std::string::npos) << response->error;
  }
}

TEST_F(CurlHttpClientTest, AnswerLaterThanTheTimeOutIsATimedOutFailure) {
  test::RawHttpServer late({.answerDelay = 30s});
  ASSERT_TRUE(late.Start());
  // Zero means the time is already up, not "no limit" as it would to curl.
  for (int timeoutMs : {200, 0}) {
    SCOPED_TRACE(timeoutMs);
    HttpRequest request = Get(late.Url("/late"));
    request.timeoutMs = timeoutMs;
    auto response = Exchange(client_, request);
    ASSERT_TRUE(response) << "no answer before the server's";
    EXPECT_FALSE(response->ok);
    EXPECT_TRUE(response->timedOut);
    EXPECT_EQ(response->status, 0);
    EXPECT_NE(response->error, "");
  }
}

TEST_F(CurlHttpClientTest, AReplyPastTheSizeLimitIsAFailureWhetherItsLengthIsKnownOrNot) {
  CurlHttpClient::Options capping;
  capping.maxReplyBytes = 64 * 1024;
  CurlHttpClient capped(capping);
  for (const char* path : {"/endless", "/large"}) {
    SCOPED_TRACE(path);
    auto response = Exchange(capped, Get(server_.Url(path)));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->ok);
    EXPECT_EQ(response->error, "the reply is larger than 65536 bytes");
    EXPECT_EQ(response->body, "");
  }
  auto small = Exchange(capped, Get(server_.Url("/hello")));
  ASSERT_TRUE(small);
  EXPECT_TRUE(small->ok);
  EXPECT_EQ(small->body, UTF8_TEXT);
}

// The exact request text, which an HTTP library's sorted header map cannot show.
TEST(CurlHttpClientWire, HeadersGoOutInOrderWithNothingAddedThatChangesMeaning) {
  const std::string bigBody(2 * 1024 * 1024, 'x');  // large enough for curl to want 100-continue
  struct Case {
    const char* name;
    HttpRequest request;
    std::string requestLine;
    HttpHeaders expected;  // everything but Host and Content-Length, in order
  };
  const auto make = [](std::string method, HttpHeaders headers, std::string body) {
    HttpRequest r;
    r.method = std::move(method);
    r.headers = std::move(headers);
    r.body = std::move(body);
    return r;
  };
  const Case cases[] = {
      {"GET without headers", make("GET", {}, ""), "GET /path?a=1&b=2 HTTP/1.1", {}},
      {"GET with the caller's own Accept",
       make("GET", {{"X-Zeta", "1"}, {"Accept", "application/json"}, {"X-Alpha", "2"}}, ""),
       "GET /path?a=1&b=2 HTTP/1.1",
       {{"X-Zeta", "1"}, {"Accept", "application/json"}, {"X-Alpha", "2"}}},
      {"POST with a Content-Type in the middle",
       make("POST", {{"X-Sign", "ab12"}, {"Content-Type", "application/json; charset=utf-8"}, {"X-Time", "17"}},
            R"({"a":1})"),
       "POST /path?a=1&b=2 HTTP/1.1",
       {{"X-Sign", "ab12"}, {"Content-Type", "application/json; charset=utf-8"}, {"X-Time", "17"}}},
      {"POST without a Content-Type",
       make("POST", {{"X-Only", "1"}}, "k=v"),
       "POST /path?a=1&b=2 HTTP/1.1",
       {{"X-Only", "1"}}},
      {"header with an empty value",
       make("POST", {{"X-Empty", ""}, {"X-After", "z"}}, "k"),
       "POST /path?a=1&b=2 HTTP/1.1",
       {{"X-Empty", ""}, {"X-After", "z"}}},
      {"large POST without Expect",
       make("POST", {{"Content-Type", "text/plain"}}, bigBody),
       "POST /path?a=1&b=2 HTTP/1.1",
       {{"Content-Type", "text/plain"}}},
      {"other method with a body",
       make("PUT", {{"Content-Type", "text/plain"}}, "put"),
       "PUT /path?a=1&b=2 HTTP/1.1",
       {{"Content-Type", "text/plain"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::RawHttpServer raw;
    ASSERT_TRUE(raw.Start());
    CurlHttpClient client;
    HttpRequest request = c.request;
    request.url = raw.Url("/path?a=1&b=2");
    auto response = Exchange(client, request);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->ok) << response->error;
    EXPECT_EQ(response->body, "ok");

    const auto received = raw.Received();
    ASSERT_EQ(received.size(), 1u);
    const auto parsed = test::RawHttpServer::Parse(received[0]);
    EXPECT_EQ(parsed.requestLine, c.requestLine);
    HttpHeaders rest;
    std::optional<std::string> host, length;
    for (const auto& header : parsed.headers) {
      if (header.first == "Host") {
        host = header.second;
      } else if (header.first == "Content-Length") {
        length = header.second;
      } else {
        rest.push_back(header);
      }
    }
    EXPECT_EQ(rest, c.expected);
    EXPECT_EQ(host, "127.0.0.1:" + std::to_string(raw.port()));
    if (c.request.method == "GET") {
      EXPECT_EQ(length, std::nullopt);
    } else {
      EXPECT_EQ(length, std::to_string(c.request.body.size()));
    }
    EXPECT_TRUE(parsed.body == c.request.body) << "body of " << parsed.body.size() << " bytes";
  }
}

TEST(CurlHttpClientWire, HeadersThatWouldSplitTheRequestFailBeforeAnythingIsSent) {
  test::RawHttpServer raw;
  ASSERT_TRUE(raw.Start());
  CurlHttpClient client;
  struct Case {
    const char* name;
    std::string method;
    HttpHeaders headers;
  };
  const Case cases[] = {
      {"line break in a value", "GET", {{"X-Ok", "a\r\nX-Injected: 1"}}},
      {"bare newline in a value", "GET", {{"X-Ok", "a\nX-Injected: 1"}}},
      {"line break in a name", "GET", {{"X-Bad\r\nX-Injected", "1"}}},
      {"colon in a name", "GET", {{"X-Injected:", "1"}}},
      {"space in a name", "GET", {{"X Injected", "1"}}},
      {"empty name", "GET", {{"", "1"}}},
      {"space in the method", "GET /x HTTP/1.1\r\nX-Injected: 1\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request = Get(raw.Url("/x"), c.headers);
    request.method = c.method;
    std::optional<HttpResponse> answer;
    client.Send(request, [&](HttpResponse response) { answer = std::move(response); });
    EXPECT_FALSE(answer) << "callback ran inside Send";
    EXPECT_EQ(client.InFlight(), 1u);
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->status, 0);
    EXPECT_NE(answer->error, "");
    EXPECT_EQ(client.InFlight(), 0u);
  }
  // A good request after them is the first and only one the server sees.
  auto response = Exchange(client, Get(raw.Url("/good"), {{"X-Fine", "1"}}));
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->ok);
  const auto received = raw.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(test::RawHttpServer::Parse(received[0]).requestLine, "GET /good HTTP/1.1");
}

TEST_F(CurlHttpClientTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
  int ran = 0;
  bool inPoll = false;
  bool ranOutsidePoll = false;
  std::thread::id ranOn;
  client_.Send(Get(server_.Url("/hello")), [&](HttpResponse) {
    ++ran;
    ranOutsidePoll |= !inPoll;
    ranOn = std::this_thread::get_id();
  });
  // The exchange cannot end without Poll, and nothing runs behind the caller's back meanwhile.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(client_.InFlight(), 1u);
  for (int i = 0; i < 2000 && ran == 0; ++i) {
    inPoll = true;
    client_.Poll();
    inPoll = false;
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(ran, 1);
  PollFor(client_, 100ms);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(ranOutsidePoll);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, CancelledCallbackNeverRunsAndIsReleased) {
  struct Case {
    const char* name;
    HttpRequest request;
    std::chrono::milliseconds pollFirst;
  };
  const Case cases[] = {
      {"before the first Poll", Get(server_.Url("/gated")), 0ms},
      {"while the server works on it", Get(server_.Url("/gated")), 100ms},
      {"with its failure already queued", Get(server_.Url("/hello"), {{"X-Bad", "\n"}}), 0ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto token = std::make_shared<int>(0);
    bool ran = false;
    const auto id = client_.Send(c.request, [&ran, token](HttpResponse) { ran = true; });
    PollFor(client_, c.pollFirst);
    ASSERT_EQ(client_.InFlight(), 1u);
    client_.Cancel(id);
    EXPECT_EQ(client_.InFlight(), 0u);
    EXPECT_EQ(token.use_count(), 1) << "the cancelled callback is still held";
    client_.Cancel(id);  // twice, and an id never issued: both harmless
    client_.Cancel(id + 1000);
    PollFor(client_, 500ms);
    EXPECT_FALSE(ran);
  }
}

TEST_F(CurlHttpClientTest, CallbackMayCancelARequestThatEndedInTheSamePoll) {
  struct Case {
    const char* name;
    HttpHeaders headers;  // a bad header ends both requests before the same Poll, for certain
  };
  for (const Case& c : {Case{"two transfers", {}}, Case{"two queued failures", {{"X-Bad", "\r"}}}}) {
    SCOPED_TRACE(c.name);
    int ran = 0;
    HttpClient::RequestId first = 0, second = 0;
    first = client_.Send(Get(server_.Url("/hello"), c.headers), [&](HttpResponse) {
      ++ran;
      client_.Cancel(second);
    });
    second = client_.Send(Get(server_.Url("/hello"), c.headers), [&](HttpResponse) {
      ++ran;
      client_.Cancel(first);
    });
    ASSERT_TRUE(PollUntil(client_, [&] { return ran > 0; }));
    PollFor(client_, 200ms);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(client_.InFlight(), 0u);
  }
}

TEST_F(CurlHttpClientTest, CallbackMaySendAndItsRequestEndsInALaterPoll) {
  int poll = 0;
  int chainedSentIn = -1, chainedRanIn = -1;
  std::string chainedBody;
  client_.Send(Get(server_.Url("/hello")), [&](HttpResponse) {
    chainedSentIn = poll;
    // A bad header fails with no network at all: the earliest its callback could possibly run.
    client_.Send(Get(server_.Url("/hello"), {{"X-Bad", "\n"}}), [&](HttpResponse) { chainedRanIn = poll; });
    client_.Send(Get(server_.Url("/fast?n=2")), [&](HttpResponse r) { chainedBody = r.body; });
  });
  for (int i = 0; i < 2000 && (chainedBody.empty() || chainedRanIn < 0); ++i) {
    ++poll;
    client_.Poll();
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_GE(chainedRanIn, 0);
  EXPECT_GT(chainedRanIn, chainedSentIn);
  EXPECT_EQ(chainedBody, "fast 2");
  EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, RequestsInFlightTogetherEndInTheirOwnOrder) {
  std::vector<std::string> order;
  const auto record = [&](HttpResponse r) { order.push_back(r.ok ? r.body : r.error); };
  client_.Send(Get(server_.Url("/gated")), record);
  for (int n = 1; n <= 3; ++n) client_.Send(Get(server_.Url("/fast?n=" + std::to_string(n))), record);
  EXPECT_EQ(client_.InFlight(), 4u);
  // The later requests do not queue behind the one the server holds back.
  ASSERT_TRUE(PollUntil(client_, [&] { return order.size() == 3; }));
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<std::string>{"fast 1", "fast 2", "fast 3"}));
  EXPECT_EQ(client_.InFlight(), 1u);
  OpenGate();
  ASSERT_TRUE(PollUntil(client_, [&] { return order.size() == 4; }));
  EXPECT_EQ(order.back(), "gated");
  EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, OneConnectionServesRequestsOneAfterAnother) {
  auto first = Exchange(client_, Get(server_.Url("/port")));
  auto second = Exchange(client_, Get(server_.Url("/port")));
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->ok && second->ok);
  EXPECT_EQ(first->body, second->body) << "the second request opened a new connection";
}

TEST_F(CurlHttpClientTest, ARequestLeavesWhenSentAndItsAnswerWaitsForPoll) {
  // A first exchange leaves an open connection behind, as the game's requests find it.
  ASSERT_TRUE(Exchange(client_, Get(server_.Url("/hello"))));
  std::optional<HttpResponse> answer;
  client_.Send(Get(server_.Url("/seen")), [&](HttpResponse response) { answer = std::move(response); });
  {
    std::unique_lock lock(gateMutex_);
    EXPECT_TRUE(gateChanged_.wait_for(lock, 5s, [this] { return seen_; })) << "the request waited for a Poll to leave";
  }
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(PollUntil(client_, [&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->body, "seen");
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsEveryCallbackUnrun) {
  auto client = std::make_unique<CurlHttpClient>();
  auto token = std::make_shared<int>(0);
  bool ran = false;
  client->Send(Get(server_.Url("/gated")), [&ran, token](HttpResponse) { ran = true; });
  client->Send(Get(server_.Url("/gated")), [&ran, token](HttpResponse) { ran = true; });
  PollFor(*client, 50ms);
  client->Send(Get(server_.Url("/hello"), {{"X-Bad", "\n"}}), [&ran, token](HttpResponse) { ran = true; });
  client.reset();
  EXPECT_FALSE(ran);
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(CurlHttpClientTest, ThrowingCallbackLeavesTheOthersForTheNextPoll) {
  bool secondRan = false;
  client_.Send(Get(server_.Url("/hello"), {{"X-Bad", "\n"}}),
               [](HttpResponse) { throw std::runtime_error("callback failed"); });
  client_.Send(Get(server_.Url("/hello"), {{"X-Bad", "\n"}}), [&](HttpResponse) { secondRan = true; });
  EXPECT_THROW(client_.Poll(), std::runtime_error);
  EXPECT_FALSE(secondRan);
  EXPECT_EQ(client_.InFlight(), 1u);
  client_.Poll();
  EXPECT_TRUE(secondRan);
  EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, InstalledAsTheRuntimesClientAndLogsNoSecrets) {
  test::TestRuntime rt;
  rt.log().SetEchoDebug(false);
  CurlHttpClient& client = CurlHttpClient::Install(rt.runtime());
  EXPECT_EQ(&rt.runtime().Get<HttpClient>(), &client);

  RefusingPort refusing;
  const std::string secret = "S3CRET";
  const HttpRequest requests[] = {
      Post(server_.Url("/echo?token=" + secret), "{\"pass\":\"" + secret + "\"}", {{"X-Token", secret}}),
      Get(server_.Url("/status/500?token=" + secret), {{"X-Token", secret}}),
      Get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/?token=" + secret),
  };
  for (const auto& request : requests) ASSERT_TRUE(Exchange(client, request));
  for (const auto& line : rt.errors) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  for (const auto& line : rt.debugLines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
}  // namespace glorvin
