#include "server/config/ServerClock.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>

namespace glorvin::server {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

struct WallTime {
  int year;
  unsigned month, day, hour, minute, second;
};

WallTime Wall(int64_t localSeconds) {
  using namespace std::chrono;
  const int64_t days = FloorDiv(localSeconds, 86400);
  const int64_t rest = localSeconds - days * 86400;
  const year_month_day date{sys_days{std::chrono::days{days}}};
  return {static_cast<int>(date.year()),           static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()),       static_cast<unsigned>(rest / 3600),
          static_cast<unsigned>(rest % 3600 / 60), static_cast<unsigned>(rest % 60)};
}

}  // namespace

ServerClock::ServerClock(std::function<int64_t()> now, std::optional<int32_t> utcOffsetSeconds)
    : now_(std::move(now)), offset_(utcOffsetSeconds) {}

int64_t ServerClock::NowMs() const {
  if (now_) return now_();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t ServerClock::OffsetSeconds(int64_t utcMs) const {
  if (offset_) return *offset_;
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcMs, 1000));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

int64_t ServerClock::Day(int64_t utcMs) const { return FloorDiv(FloorDiv(utcMs, 1000) + OffsetSeconds(utcMs), 86400); }

int64_t ServerClock::NextDayMs(int64_t utcMs) const {
  const int64_t next = (Day(utcMs) + 1) * 86400;
  // The offset of the moment itself, which differs from `utcMs`'s on a daylight-saving night.
  int64_t guess = (next - OffsetSeconds(utcMs)) * 1000;
  guess = (next - OffsetSeconds(guess)) * 1000;
  return guess > utcMs ? guess : utcMs + 1000;
}

std::string ServerClock::DateTimeText(int64_t utcMs) const {
  const WallTime t = Wall(FloorDiv(utcMs, 1000) + OffsetSeconds(utcMs));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::string ServerClock::UtcCompactText(int64_t utcMs) {
  const WallTime t = Wall(FloorDiv(utcMs, 1000));
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u-%02u%02u%02u", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

int32_t SecondsUntil(int64_t fromMs, int64_t toMs) {
  if (toMs <= fromMs) return 0;
  const int64_t seconds = (toMs - fromMs + 999) / 1000;
  return seconds > INT32_MAX ? INT32_MAX : static_cast<int32_t>(seconds);
}

}  // namespace glorvin::server
