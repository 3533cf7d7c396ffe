#include "platform/sdl/GlyphStandIns.h"

#include <optional>

namespace glorvin {

namespace {

std::optional<std::string> StandIn(uint32_t cp) {
  if (cp == 0x3001 || cp == 0xFF0C) return ", ";
  if (cp == 0x3002 || cp == 0xFF0E) return ". ";
  if (cp == 0x3000) return " ";
  if (cp >= 0xFF01 && cp <= 0xFF5E) return std::string(1, static_cast<char>(cp - 0xFEE0));
  return std::nullopt;
}

// The length of the UTF-8 sequence at `i` and its code point; 1 and the byte for a broken one.
size_t Decode(std::string_view s, size_t i, uint32_t& cp) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    cp = lead;
    return 1;
  }
  cp = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 2) {
      cp = lead;
      return 1;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  return n;
}

}  // namespace

std::string WithGlyphStandIns(std::string_view utf8, const std::function<bool(uint32_t)>& provided) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    const size_t n = Decode(utf8, i, cp);
    std::optional<std::string> standIn = cp >= 0x80 && !provided(cp) ? StandIn(cp) : std::nullopt;
    if (standIn) {
      out += *standIn;
    } else {
      out.append(utf8.substr(i, n));
    }
    i += n;
  }
  return out;
}

}  // namespace glorvin
