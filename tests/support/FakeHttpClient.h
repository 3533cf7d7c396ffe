#pragma once
// An in-memory HttpClient for the layers above the network. Every request is recorded as sent;
// the test answers it (by id, by index, or through a responder set in advance) and the callback
// runs from a later Poll, never from Send or Reply, as with the real client. Answers given while
// Poll runs callbacks wait for the next Poll.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace glorvin::test {

class FakeHttpClient final : public HttpClient {
 public:
  enum class State { Pending, Answered, Done, Cancelled };
  struct Sent {
    RequestId id = 0;
    HttpRequest request;
    State state = State::Pending;
  };
  // Answers a request as it is sent; nullopt leaves it pending for Reply.
  using Responder = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

  RequestId Send(HttpRequest request, Callback callback) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  size_t InFlight() const override;

  void SetResponder(Responder responder) { responder_ = std::move(responder); }

  // Every request in the order sent, whatever became of it.
  const std::vector<Sent>& Requests() const { return sent_; }
  const HttpRequest& Request(size_t index) const { return sent_.at(index).request; }
  const HttpRequest& LastRequest() const { return sent_.back().request; }
  std::vector<RequestId> PendingIds() const;

  // Answers a pending request; false when it is unknown, answered already or cancelled.
  bool Reply(RequestId id, HttpResponse response);
  bool ReplyAt(size_t index, HttpResponse response);
  bool ReplyLast(HttpResponse response);

  // Responses shaped as the real client makes them.
  static HttpResponse Ok(std::string body, int status = 200);
  static HttpResponse Status(int status, std::string body = {});  // 400 and above: a failure
  static HttpResponse TransportError(std::string error = "Couldn't connect to server");
  static HttpResponse TimedOut();

 private:
  struct Answer {
    uint64_t order;
    RequestId id;
    HttpResponse response;
  };
  Sent* Find(RequestId id);

  std::vector<Sent> sent_;
  std::vector<Callback> callbacks_;  // by index of sent_
  std::deque<Answer> answers_;
  Responder responder_;
  uint64_t nextOrder_ = 1;
};

}  // namespace glorvin::test
