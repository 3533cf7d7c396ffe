#include "platform/HttpClient.h"

#include <algorithm>
#include <thread>

namespace glorvin {

void AnswerUntilIdle(HttpClient& http, std::chrono::steady_clock::time_point until) {
  constexpr std::chrono::steady_clock::duration REST = std::chrono::microseconds(200);
  while (http.InFlight() > 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return;
    http.Poll();
    if (http.InFlight() > 0) std::this_thread::sleep_for(std::min(REST, until - now));
  }
}

}  // namespace glorvin
