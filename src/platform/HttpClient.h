#pragma once
// The HTTP client the game's channels speak through. Requests are sent without blocking; `Poll`
// (once per frame, from the frame loop's Http stage) runs the callbacks of finished exchanges on
// the calling thread. A transport error, a time-out and an HTTP status of 400 or more are one
// failure kind: `ok` false, with the platform's error text.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glorvin {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  HttpHeaders headers;           // sent in this order
  std::string body;              // raw UTF-8 bytes
  std::optional<int> timeoutMs;  // whole exchange; absent: no limit beyond the connect time-out
};

struct HttpResponse {
  bool ok = false;
  int status = 0;  // the HTTP status when a reply arrived, else 0
  bool timedOut = false;
  std::string body;   // reply body as text
  std::string error;  // failure text when !ok
};

class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse)>;
  using RequestId = uint64_t;

  virtual ~HttpClient() = default;

  // Starts the exchange; the callback runs once from a later Poll, unless cancelled.
  virtual RequestId Send(HttpRequest request, Callback callback) = 0;
  // The callback of a cancelled request never runs.
  virtual void Cancel(RequestId id) = 0;
  // Advances the transfers and runs the callbacks of those that ended.
  virtual void Poll() = 0;
  virtual size_t InFlight() const = 0;
};

// Polls until nothing is in flight or `until` comes, resting briefly between polls: the answers
// of a chain of requests run on this thread between frames, as the frame's Http stage runs them,
// instead of one a frame.
void AnswerUntilIdle(HttpClient& http, std::chrono::steady_clock::time_point until);

}  // namespace glorvin
