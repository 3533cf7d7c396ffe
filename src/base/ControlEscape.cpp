/*
 * Copies a text byte by byte and writes its control characters as printable escapes.
 */
#include "base/ControlEscape.h"

#include <algorithm>

namespace glorvin {

std::string EscapeControlCharacters(std::string_view text) {
  // The cast is needed where char is signed: UTF-8 bytes from 0x80 up would be negative there and
  // count as control characters.
  auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
  if (std::none_of(text.begin(), text.end(), isControl)) return std::string(text);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (!isControl(c)) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xf];
    }
  }
  return out;
}

}  // namespace glorvin
