#pragma once
// The device description of a desktop login, where no SDK supplies one: a random device id made
// once and kept in stored settings (both the advertising id and the Android id), the country of
// the process locale, the clock's UTC offset, and every device flag false; and the other fixed
// ids of a desktop build, made the same way when the configuration has none.

#include <cstdint>
#include <string>
#include <string_view>

namespace glorvin {

class Runtime;

class DesktopDevice {
 public:
  // Stored-settings key of the device id.
  static constexpr const char* DEVICE_ID_KEY = "desktop_device_id";

  // The JSON text that NetworkManager::Login takes.
  static std::string LoginJson(Runtime& runtime);
  // The device id, created on first use.
  static std::string DeviceId(Runtime& runtime);
  // A fixed id of the desktop build that the configuration may leave unset (the strategy
  // request's google_id, bat_id and white_list): the configured text, else an id made once in
  // UUID form and kept in stored settings under "desktop_" + `key`, as the device id is.
  static std::string FixedId(Runtime& runtime, const std::string& key);
  // The territory of a locale name ("en_US.UTF-8" -> "US"); LC_ALL wins over LANG, as in POSIX.
  // "US" when neither names one.
  static std::string CountryFromLocale(std::string_view lcAll, std::string_view lang);
  // "GMT+08:00" for eight hours east of UTC, "GMT-03:30", "GMT+00:00".
  static std::string TimezoneText(int32_t offsetSeconds);
};

}  // namespace glorvin
