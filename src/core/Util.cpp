#include "core/Util.h"

#include <locale.h>

#include <cstring>
#include <cwctype>
#include <stdexcept>
#include <vector>

#include "anim/TweenManager.h"
#include "anim/ValueRolling.h"
#include "base/Clock.h"
#include "base/HexText.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "platform/Host.h"
#include "wire/Crypto.h"

namespace glorvin {

int64_t Util::GetTime() { return Runtime::Current().Get<Clock>().UtcMilliseconds(); }

std::string Util::GetTimeStamp() {
  return TimeStampFromLocalMilliseconds(Runtime::Current().Get<Clock>().LocalMilliseconds());
}

std::string Util::TimeStampFromLocalMilliseconds(int64_t localMs) {
  int64_t seconds = localMs / 1000;
  int64_t rest = localMs % 1000;
  if (rest < 0) {
    rest += 1000;
    --seconds;
  }
  if (rest > 500 || (rest == 500 && (seconds % 2 != 0))) ++seconds;
  return std::to_string(seconds);
}

std::string Util::md5(std::optional<std::string_view> source) {
  if (!source || source->empty()) return {};
  return Md5Hex(*source);
}

Color Util::HexToColor(std::string_view hex) {
  if (hex.size() < 8) throw std::invalid_argument("colour text shorter than eight characters");
  const std::optional<Color> color = ParseHexColor(hex.substr(0, 8));
  if (!color) throw std::invalid_argument("colour text is not hexadecimal");
  return *color;
}

void Util::NumberRolling(int32_t fromNum, int32_t toNum, float duration, std::function<void(int32_t)> onUpdate) {
  glorvin::NumberRolling(Runtime::Current().Get<TweenManager>(), fromNum, toNum, duration, std::move(onUpdate));
}

void Util::NumberRolling(float fromNum, float toNum, float duration, std::function<void(float)> onUpdate) {
  glorvin::NumberRolling(Runtime::Current().Get<TweenManager>(), fromNum, toNum, duration, std::move(onUpdate));
}

namespace {
// RFC 3986 percent-encoding of a mailto: header value.
std::string MailEscape(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

std::string Util::SupportMailUrl(std::string_view extraTitle) {
  const AppConfig& config = AppConfig::Instance();
  const std::string subject = "Glorvin_V" + config.VERSION_NAME + "_" + std::string(extraTitle);
  const std::string body = "User ID:" + (config.userInfo ? config.userInfo->uid : std::string());
  return "mailto:" + MailEscape(config.EMAIL) + "?subject=" + MailEscape(subject) + "&body=" + MailEscape(body);
}

bool Util::SendEmail(std::string_view extraTitle) {
  return Runtime::Current().Get<Host>().OpenUrl(SupportMailUrl(extraTitle));
}

bool Util::CopyToClipboard(std::string_view text) {
  return Runtime::Current().Get<Host>().SetClipboardText(std::string(text));
}

void Util::ClearMemory() {}

}  // namespace glorvin

// The withdrawal form's address check, the same as matching
// ^\s*([A-Za-z0-9_-]+(\.\w+)*@(\w+\.)+\w{2,5})\s*$ with \w a Unicode letter, digit or underscore.

namespace glorvin {
namespace {

std::vector<char32_t> DecodeUtf8(std::string_view s, bool& ok) {
  std::vector<char32_t> out;
  ok = true;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ok = false;
      return out;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        return out;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

locale_t Utf8Locale() {
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return loc;
}

bool IsWord(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  return iswalnum_l(static_cast<wint_t>(c), Utf8Locale()) != 0;
}

bool IsSpace(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  return iswspace_l(static_cast<wint_t>(c), Utf8Locale()) != 0 || c == 0x85 || c == 0xA0;
}

bool IsLocalHead(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::string Util::TrimSpace(std::string_view text) {
  bool ok = false;
  const std::vector<char32_t> s = DecodeUtf8(text, ok);
  if (!ok) return std::string(text);
  // Byte offsets of the first and past the last character that is not space.
  size_t begin = 0, end = text.size(), at = 0;
  bool seen = false;
  for (char32_t c : s) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t len = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    if (!IsSpace(c)) {
      if (!seen) begin = at;
      seen = true;
      end = at + len;
    }
    at += len;
  }
  return seen ? std::string(text.substr(begin, end - begin)) : std::string();
}

bool Util::IsEmail(std::string_view text) {
  bool ok = false;
  const std::vector<char32_t> s = DecodeUtf8(text, ok);
  if (!ok) return false;
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;

  size_t at = b;
  while (at < e && s[at] != U'@') ++at;
  if (at == e) return false;

  // Local part: [A-Za-z0-9_-]+ then any number of "." + \w+.
  size_t i = b;
  if (i == at || !IsLocalHead(s[i])) return false;
  while (i < at && IsLocalHead(s[i])) ++i;
  while (i < at) {
    if (s[i] != U'.') return false;
    ++i;
    const size_t start = i;
    while (i < at && IsWord(s[i])) ++i;
    if (i == start) return false;
  }

  // Domain: one or more "\w+." then a last label of 2 to 5 word characters.
  size_t labels = 0, lastLength = 0;
  i = at + 1;
  while (true) {
    const size_t start = i;
    while (i < e && IsWord(s[i])) ++i;
    if (i == start) return false;
    ++labels;
    lastLength = i - start;
    if (i == e) break;
    if (s[i] != U'.') return false;
    ++i;
  }
  return labels >= 2 && lastLength >= 2 && lastLength <= 5;
}

}  // namespace glorvin
