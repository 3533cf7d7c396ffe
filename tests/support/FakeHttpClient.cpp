#include "support/FakeHttpClient.h"

#include <algorithm>
#include <utility>

namespace glorvin::test {

HttpClient::RequestId FakeHttpClient::Send(HttpRequest request, Callback callback) {
  const RequestId id = sent_.size() + 1;
  sent_.push_back(Sent{id, std::move(request), State::Pending});
  callbacks_.push_back(std::move(callback));
  if (responder_) {
    if (auto response = responder_(sent_.back().request)) Reply(id, std::move(*response));
  }
  return id;
}

void FakeHttpClient::Cancel(RequestId id) {
  Sent* sent = Find(id);
  if (!sent || (sent->state != State::Pending && sent->state != State::Answered)) return;
  sent->state = State::Cancelled;
  Callback dropped = std::move(callbacks_[id - 1]);
  callbacks_[id - 1] = nullptr;
}

void FakeHttpClient::Poll() {
  const uint64_t last = nextOrder_ - 1;
  while (!answers_.empty() && answers_.front().order <= last) {
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    Sent* sent = Find(answer.id);
    if (sent->state != State::Answered) continue;  // cancelled after the answer
    sent->state = State::Done;
    Callback callback = std::move(callbacks_[answer.id - 1]);
    callbacks_[answer.id - 1] = nullptr;
    if (callback) callback(std::move(answer.response));
  }
}

size_t FakeHttpClient::InFlight() const {
  return static_cast<size_t>(std::count_if(sent_.begin(), sent_.end(), [](const Sent& s) {
    return s.state == State::Pending || s.state == State::Answered;
  }));
}

std::vector<HttpClient::RequestId> FakeHttpClient::PendingIds() const {
  std::vector<RequestId> ids;
  for (const auto& s : sent_) {
    if (s.state == State::Pending) ids.push_back(s.id);
  }
  return ids;
}

bool FakeHttpClient::Reply(RequestId id, HttpResponse response) {
  Sent* sent = Find(id);
  if (!sent || sent->state != State::Pending) return false;
  sent->state = State::Answered;
  answers_.push_back(Answer{nextOrder_++, id, std::move(response)});
  return true;
}

bool FakeHttpClient::ReplyAt(size_t index, HttpResponse response) {
  if (index >= sent_.size()) return false;
  return Reply(sent_[index].id, std::move(response));
}

bool FakeHttpClient::ReplyLast(HttpResponse response) {
  if (sent_.empty()) return false;
  return Reply(sent_.back().id, std::move(response));
}

FakeHttpClient::Sent* FakeHttpClient::Find(RequestId id) {
  if (id == 0 || id > sent_.size()) return nullptr;
  return &sent_[id - 1];
}

HttpResponse FakeHttpClient::Ok(std::string body, int status) {
  HttpResponse response;
  response.ok = true;
  response.status = status;
  response.body = std::move(body);
  return response;
}

HttpResponse FakeHttpClient::Status(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  response.ok = status < 400;
  if (!response.ok) response.error = "HTTP " + std::to_string(status);
  return response;
}

HttpResponse FakeHttpClient::TransportError(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

HttpResponse FakeHttpClient::TimedOut() {
  HttpResponse response;
  response.timedOut = true;
  response.error = "Operation timed out";
  return response;
}

}  // namespace glorvin::test
