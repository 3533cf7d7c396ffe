#pragma once
// Helpers many screens share: wall-clock readings, the request digest, colours, the e-mail
// check of the withdrawal form, counting number animations, the support mail and the clipboard.
// The static calls reach the current runtime's clock, host and configuration.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Math.h"

namespace glorvin {

class Util {
 public:
  // UTC milliseconds since 1970-01-01 00:00.
  static int64_t GetTime();
  // Local wall-clock seconds since 1970-01-01 00:00 (no time-zone conversion), rounded to the
  // nearest second with halves to the even neighbour, as decimal digits.
  static std::string GetTimeStamp();
  static std::string TimeStampFromLocalMilliseconds(int64_t localMs);

  // Lower-case hexadecimal MD5 of the UTF-8 bytes; the empty text for an absent or empty source.
  static std::string md5(std::optional<std::string_view> source);

  // "62E07Aff": red, green, blue, alpha bytes, either letter case. Throws std::invalid_argument
  // on a text shorter than eight characters or a pair that is not hexadecimal.
  static Color HexToColor(std::string_view hex);

  static bool IsEmail(std::string_view text);
  // The text without the white space IsEmail allows around an address (ASCII and Unicode
  // spaces); a text that is not UTF-8 comes back as it is.
  static std::string TrimSpace(std::string_view text);

  // Animates a number on the frame clock with a linear curve, calling `onUpdate` after every
  // step; the last call carries `toNum`. The integer form rounds to the nearest integer.
  static void NumberRolling(int32_t fromNum, int32_t toNum, float duration, std::function<void(int32_t)> onUpdate);
  static void NumberRolling(float fromNum, float toNum, float duration, std::function<void(float)> onUpdate);

  // Opens a mail to the support address: subject "Glorvin_V" + version + "_" + extraTitle, body
  // "User ID:" + the visitor's id. On desktop this is a mailto: link handed to the system. False
  // when the host has no mail handler to give it to.
  static bool SendEmail(std::string_view extraTitle);
  static std::string SupportMailUrl(std::string_view extraTitle);
  // False when the host has no clipboard to put it on.
  static bool CopyToClipboard(std::string_view text);
  // Releases what nothing references; nothing is collected on this platform.
  static void ClearMemory();
  // The debug-log hook: writes nothing.
  static void Log(std::string_view) {}
};

}  // namespace glorvin
