#pragma once
// Drives a client the way the frame loop does. The short sleeps live here, in the tests: the client
// itself never waits.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/HttpClient.h"

namespace glorvin::test {

// Polls until `done` holds; false if `limit` passed first.
inline bool PollUntil(HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Polls for `span` whatever happens, to show that something does not.
inline void PollFor(HttpClient& client, std::chrono::milliseconds span) {
  PollUntil(
      client, [] { return false; }, span);
}

}  // namespace glorvin::test
