#include "net/DesktopDevice.h"

#include <cstdio>
#include <cstdlib>

#include "base/Clock.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/Configuration.h"
#include "platform/Settings.h"
#include "wire/LoginRequestModel.h"
#include "wire/Record.h"

namespace glorvin {

namespace {

// "ll_TT[.codeset][@modifier]": the two upper-case letters after "_". Region numbers ("es_419")
// are no country code.
std::string Territory(std::string_view locale) {
  const size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view rest = locale.substr(underscore + 1);
  const size_t end = rest.find_first_of(".@");
  if (end != std::string_view::npos) rest = rest.substr(0, end);
  if (rest.size() != 2) return {};
  for (char c : rest) {
    if (c < 'A' || c > 'Z') return {};
  }
  return std::string(rest);
}

std::string_view EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string DesktopDevice::CountryFromLocale(std::string_view lcAll, std::string_view lang) {
  // An empty LC_ALL does not override; a set one decides even when it names no territory.
  if (!lcAll.empty()) {
    std::string country = Territory(lcAll);
    return country.empty() ? "US" : country;
  }
  std::string country = Territory(lang);
  return country.empty() ? "US" : country;
}

std::string DesktopDevice::TimezoneText(int32_t offsetSeconds) {
  const char sign = offsetSeconds < 0 ? '-' : '+';
  const int64_t magnitude = offsetSeconds < 0 ? -int64_t{offsetSeconds} : int64_t{offsetSeconds};
  const int64_t minutes = magnitude / 60;
  char text[24];
  std::snprintf(text, sizeof text, "GMT%c%02lld:%02lld", sign, static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return text;
}

namespace {

std::string StoredUuid(Runtime& runtime, const std::string& settingsKey) {
  Settings& settings = runtime.Get<Settings>();
  std::string id = settings.GetString(settingsKey);
  if (id.empty()) {
    id = runtime.Get<Random>().Uuid();
    settings.SetString(settingsKey, id);
  }
  return id;
}

}  // namespace

std::string DesktopDevice::DeviceId(Runtime& runtime) { return StoredUuid(runtime, DEVICE_ID_KEY); }

std::string DesktopDevice::FixedId(Runtime& runtime, const std::string& key) {
  std::string configured = runtime.Get<Configuration>().Text(key);
  if (!configured.empty()) return configured;
  return StoredUuid(runtime, "desktop_" + key);
}

std::string DesktopDevice::LoginJson(Runtime& runtime) {
  LoginRequestModel device;
  device.country = CountryFromLocale(EnvOrEmpty("LC_ALL"), EnvOrEmpty("LANG"));
  device.gaid = DeviceId(runtime);
  device.aid = device.gaid;
  device.timezone = TimezoneText(runtime.Get<Clock>().LocalOffsetSeconds());
  return ToJsonText(device);
}

}  // namespace glorvin
