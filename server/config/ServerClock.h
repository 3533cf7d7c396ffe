#pragma once
// The server's time: UTC milliseconds from a replaceable source, and the wall clock of one time
// zone (the machine's own unless fixed), which sets the day of every daily game and the date
// texts the client reads as plain wall-clock values.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace glorvin::server {

class ServerClock {
 public:
  // `now`: UTC milliseconds (the system clock when empty). `utcOffsetSeconds`: a fixed zone, or
  // the machine's zone at each instant when absent.
  ServerClock(std::function<int64_t()> now, std::optional<int32_t> utcOffsetSeconds);

  int64_t NowMs() const;
  int32_t OffsetSeconds(int64_t utcMs) const;
  // Whole local days since 1970-01-01.
  int64_t Day(int64_t utcMs) const;
  // The UTC instant at which the local day after the one of `utcMs` begins.
  int64_t NextDayMs(int64_t utcMs) const;
  // "yyyy-MM-dd HH:mm:ss", local.
  std::string DateTimeText(int64_t utcMs) const;
  // "yyyyMMdd-HHmmss" in UTC, which never repeats (a local text does when clocks go back).
  static std::string UtcCompactText(int64_t utcMs);

 private:
  std::function<int64_t()> now_;
  std::optional<int32_t> offset_;
};

// Seconds from `fromMs` until `toMs`, rounded up, never negative.
int32_t SecondsUntil(int64_t fromMs, int64_t toMs);

}  // namespace glorvin::server
