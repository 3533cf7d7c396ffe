#pragma once
// A wall-clock date and time counted in whole seconds from 1970-01-01 00:00, with no time zone:
// the server's "2021-03-04 10:20:30" and the device's local time are both read as plain
// wall-clock values, so day arithmetic is plain second arithmetic.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glorvin {

class DateTime {
 public:
  constexpr DateTime() = default;
  static constexpr DateTime FromSeconds(int64_t seconds) { return DateTime(seconds); }
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // Reads "yyyy-MM-dd HH:mm:ss" (also "yyyy/MM/dd", a "T" separator, a missing time of day, and
  // trailing fractions or a "Z"); nullopt for anything else or an impossible date.
  static std::optional<DateTime> Parse(std::string_view text);

  constexpr int64_t Seconds() const { return seconds_; }
  // Midnight of the same day.
  DateTime Date() const;
  DateTime AddSeconds(int64_t s) const { return DateTime(seconds_ + s); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  // The one date-and-time text of the game: "yyyy-MM-dd HH:mm:ss". Dated settings keys start
  // with the text of the server day.
  std::string ToString() const;

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.seconds_ == b.seconds_; }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.seconds_ <=> b.seconds_; }

 private:
  constexpr explicit DateTime(int64_t seconds) : seconds_(seconds) {}
  int64_t seconds_ = 0;
};

// Floor division of seconds into days, correct for times before 1970.
constexpr int64_t FloorDays(int64_t seconds) { return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400); }

}  // namespace glorvin
