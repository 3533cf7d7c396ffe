// The fake stands in for CurlHttpClient in the tests of every layer above, so it must keep the same
// promises: callbacks only from Poll, once, never after Cancel, responses of the same shape.

#include "support/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace glorvin::test {
namespace {

HttpRequest Request(std::string method, std::string url, HttpHeaders headers = {}, std::string body = {},
                    std::optional<int> timeoutMs = std::nullopt) {
  HttpRequest r;
  r.method = std::move(method);
  r.url = std::move(url);
  r.headers = std::move(headers);
  r.body = std::move(body);
  r.timeoutMs = timeoutMs;
  return r;
}

TEST(FakeHttpClient, RecordsEveryRequestAsSent) {
  FakeHttpClient fake;
  const auto first = fake.Send(Request("GET", "http://a/x", {{"X-B", "2"}, {"X-A", "1"}}), [](HttpResponse) {});
  const auto second =
      fake.Send(Request("POST", "http://a/y", {{"Content-Type", "application/json"}}, "{\"k\":\"ü\"}", 1500),
                [](HttpResponse) {});
  EXPECT_NE(first, second);
  ASSERT_EQ(fake.Requests().size(), 2u);
  const HttpRequest& get = fake.Request(0);
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(get.url, "http://a/x");
  EXPECT_EQ(get.headers, (HttpHeaders{{"X-B", "2"}, {"X-A", "1"}}));
  EXPECT_EQ(get.timeoutMs, std::nullopt);
  const HttpRequest& post = fake.LastRequest();
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.body, "{\"k\":\"ü\"}");
  EXPECT_EQ(post.timeoutMs, 1500);
  EXPECT_EQ(fake.PendingIds(), (std::vector<HttpClient::RequestId>{first, second}));
  EXPECT_EQ(fake.InFlight(), 2u);
}

TEST(FakeHttpClient, EveryWayOfAnsweringRunsTheCallbackOnceFromPoll) {
  struct Case {
    const char* name;
    std::function<void(FakeHttpClient&, HttpClient::RequestId, HttpResponse)> answer;
    bool viaResponder;
  };
  const Case cases[] = {
      {"by id", [](FakeHttpClient& f, auto id, HttpResponse r) { EXPECT_TRUE(f.Reply(id, r)); }, false},
      {"by index", [](FakeHttpClient& f, auto, HttpResponse r) { EXPECT_TRUE(f.ReplyAt(1, r)); }, false},
      {"the last", [](FakeHttpClient& f, auto, HttpResponse r) { EXPECT_TRUE(f.ReplyLast(r)); }, false},
      {"by responder", nullptr, true},
  };
  const HttpResponse reply = FakeHttpClient::Status(404, "missing");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHttpClient fake;
    if (c.viaResponder) {
      fake.SetResponder([&](const HttpRequest& r) -> std::optional<HttpResponse> {
        if (r.url == "http://a/answered") return reply;
        return std::nullopt;
      });
    }
    std::vector<HttpResponse> got;
    fake.Send(Request("GET", "http://a/other"), [](HttpResponse) { FAIL() << "the other request ran"; });
    const auto id = fake.Send(Request("GET", "http://a/answered"), [&](HttpResponse r) { got.push_back(r); });
    if (c.answer) c.answer(fake, id, reply);
    EXPECT_TRUE(got.empty()) << "ran before Poll";
    EXPECT_EQ(fake.InFlight(), 2u);

    fake.Poll();
    fake.Poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].ok);
    EXPECT_EQ(got[0].status, 404);
    EXPECT_EQ(got[0].body, "missing");
    EXPECT_EQ(got[0].error, "HTTP 404");
    EXPECT_FALSE(fake.Reply(id, reply)) << "answered twice";
    EXPECT_EQ(fake.PendingIds(), (std::vector<HttpClient::RequestId>{1}));
    EXPECT_EQ(fake.InFlight(), 1u);
  }
}

TEST(FakeHttpClient, CancelledRequestsNeverCallBack) {
  for (bool answeredFirst : {false, true}) {
    SCOPED_TRACE(answeredFirst ? "answered, not yet polled" : "pending");
    FakeHttpClient fake;
    auto token = std::make_shared<int>(0);
    bool ran = false;
    const auto id = fake.Send(Request("GET", "http://a/"), [&ran, token](HttpResponse) { ran = true; });
    if (answeredFirst) fake.Reply(id, FakeHttpClient::Ok("late"));
    fake.Cancel(id);
    fake.Cancel(id);
    fake.Cancel(999);
    EXPECT_EQ(fake.InFlight(), 0u);
    EXPECT_EQ(token.use_count(), 1) << "the cancelled callback is still held";
    EXPECT_FALSE(fake.Reply(id, FakeHttpClient::Ok("too late")));
    fake.Poll();
    EXPECT_FALSE(ran);
    EXPECT_EQ(fake.Requests()[0].state, FakeHttpClient::State::Cancelled);
  }
}

TEST(FakeHttpClient, CallbacksMaySendAndCancelWhilePollRuns) {
  FakeHttpClient fake;
  fake.SetResponder([](const HttpRequest& r) { return FakeHttpClient::Ok("re " + r.url); });
  std::vector<std::string> ran;
  HttpClient::RequestId second = 0;
  fake.Send(Request("GET", "a"), [&](HttpResponse r) {
    ran.push_back(r.body);
    fake.Cancel(second);  // answered in the same Poll, must not run
    fake.Send(Request("GET", "c"), [&](HttpResponse r) { ran.push_back(r.body); });
  });
  second = fake.Send(Request("GET", "b"), [&](HttpResponse r) { ran.push_back(r.body); });
  fake.Poll();
  EXPECT_EQ(ran, (std::vector<std::string>{"re a"})) << "a request sent by a callback answered in the same Poll";
  fake.Poll();
  EXPECT_EQ(ran, (std::vector<std::string>{"re a", "re c"}));
  EXPECT_EQ(fake.InFlight(), 0u);
}

TEST(FakeHttpClient, ThrowingCallbackLeavesTheOthersForTheNextPoll) {
  FakeHttpClient fake;
  bool secondRan = false;
  fake.Send(Request("GET", "a"), [](HttpResponse) { throw std::runtime_error("callback failed"); });
  fake.Send(Request("GET", "b"), [&](HttpResponse) { secondRan = true; });
  fake.ReplyAt(0, FakeHttpClient::TimedOut());
  fake.ReplyAt(1, FakeHttpClient::TransportError());
  EXPECT_THROW(fake.Poll(), std::runtime_error);
  EXPECT_FALSE(secondRan);
  fake.Poll();
  EXPECT_TRUE(secondRan);
}

TEST(FakeHttpClient, ResponsesHaveTheRealClientsShape) {
  struct Case {
    const char* name;
    HttpResponse response;
    bool ok;
    int status;
    bool timedOut;
    bool hasError;
  };
  const Case cases[] = {
      {"ok", FakeHttpClient::Ok("b"), true, 200, false, false},
      {"status below 400", FakeHttpClient::Status(302), true, 302, false, false},
      {"status 400", FakeHttpClient::Status(400), false, 400, false, true},
      {"transport error", FakeHttpClient::TransportError(), false, 0, false, true},
      {"timed out", FakeHttpClient::TimedOut(), false, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.response.ok, c.ok);
    EXPECT_EQ(c.response.status, c.status);
    EXPECT_EQ(c.response.timedOut, c.timedOut);
    EXPECT_EQ(!c.response.error.empty(), c.hasError);
  }
  EXPECT_EQ(FakeHttpClient::Status(400).error, "HTTP 400");
}

}  // namespace
}  // namespace glorvin::test
